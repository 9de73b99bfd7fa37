#pragma once
// The way on from a sign-in held back by another account's unsent changes,
// as every screen that signs in offers it: the refusal naming how many wait,
// a button under it, and the question before they are thrown away.
#include <QObject>
#include <QPointer>
#include <cstdint>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace kx {
struct AppThemeData;
}

namespace kx::authui {

class OthersWaitingOffer : public QObject {
  Q_OBJECT
 public:
  // The button is made in `buttonParent`, hidden; the question opens over `screen`.
  OthersWaitingOffer(QWidget* screen, QWidget* buttonParent, const AppThemeData& theme);

  QPushButton* button() const { return button_; }
  // The changes the standing offer names (0: none stands).
  int64_t waiting() const { return waiting_; }

  // The refusal for `waiting` changes into `error`, and the button, brought
  // into view in `scroll` (on a small window it lies below the fold).
  void offer(int64_t waiting, QLabel* error, QScrollArea* scroll);
  void withdraw();
  // The question; `confirmed` only when the member agreed while the same offer stood.
  void ask();

 signals:
  void confirmed(int64_t waiting);

 private:
  QPointer<QWidget> screen_;
  QPushButton* button_;
  int64_t waiting_ = 0;
};

}  // namespace kx::authui
