#pragma once
// The countdown above a round's pairings. The start lives in the round's match
// rows, so every device counts from the same moment; the time left is worked
// out from the clock on every paint, and a one-second ticker only repaints
// while the window is in the foreground (neither minimised nor hidden).
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/util/timestamp.h"

class QLabel;
class QPushButton;

namespace kx::turnierrun {

class RoundTimer : public QWidget {
  Q_OBJECT
 public:
  RoundTimer(int timeLimitMinutes, std::optional<Timestamp> startedAt, bool canControl, std::function<void()> onStart,
             std::function<void()> onReset, QWidget* parent = nullptr);
  // New inputs after the matches were read again.
  void setInputs(int timeLimitMinutes, std::optional<Timestamp> startedAt, bool canControl);

  int64_t remaining() const;
  bool tickerRunning() const { return ticker_.isActive(); }
  bool foreground() const { return foreground_; }
  QString timeText() const;
  bool warningShown() const;
  QPushButton* button() const { return button_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void showEvent(QShowEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void syncTicker();
  void refresh();
  void watchWindow();
  void relayout();

  int limit_;
  std::optional<Timestamp> start_;
  bool canControl_;
  std::function<void()> onStart_, onReset_;
  bool foreground_ = true;
  QTimer ticker_;
  QPointer<QWidget> watchedWindow_;
  QWidget* strip_ = nullptr;
  QWidget* warning_ = nullptr;
  QLabel* icon_ = nullptr;
  QLabel* time_ = nullptr;
  QLabel* startNote_ = nullptr;
  QLabel* endNote_ = nullptr;
  QPushButton* button_ = nullptr;
  bool wide_ = true;
};

}  // namespace kx::turnierrun
