#pragma once
// A beat at a fixed interval (the pairing reveal's pace). In the program each
// beat comes from a timer; a test holds a Cadence::Hand and moves the beats
// on itself, so that it sees each one at its moment without waiting for it.
#include <QObject>
#include <QTimer>
#include <chrono>

namespace kx {

class Cadence : public QObject {
  Q_OBJECT
 public:
  explicit Cadence(std::chrono::milliseconds interval, QObject* parent = nullptr);
  ~Cadence() override;

  // The first beat comes one interval from now; a running cadence starts over.
  void start();
  void stop();
  bool isActive() const { return active_; }

  // While a hand is held, the cadences started under it beat only as it moves
  // them on; let go, they go back to their timers.
  class Hand {
   public:
    Hand();
    ~Hand();
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;
    // Every beat due within `span` comes now, in the order of their moments.
    void moveOn(std::chrono::milliseconds span);
  };

 signals:
  void beat();

 private:
  std::chrono::milliseconds interval_;
  QTimer timer_;
  bool active_ = false;
  bool byHand_ = false;
  std::chrono::milliseconds dueAt_{0};  // on the hand's time
};

}  // namespace kx
