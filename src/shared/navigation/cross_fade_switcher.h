#pragma once
// Shows one screen at a time; a new screen cross-fades in over the old one
// (400 ms, the incoming one on ease-out cubic), then the old one is deleted.
// The fade is painted from pictures of both screens in place, so neither is
// moved or drawn twice while it runs.
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace kx::nav {

class CrossFadeSwitcher : public QWidget {
  Q_OBJECT
 public:
  explicit CrossFadeSwitcher(QWidget* parent = nullptr);

  // Takes `screen` and fades it in; the previous screen fades out and goes.
  void setScreen(QWidget* screen);
  QWidget* screen() const { return current_; }
  bool fading() const { return anim_.state() == QAbstractAnimation::Running; }
  // Opacities of the incoming and outgoing screen at progress t (0..1).
  static double incomingOpacity(double t);
  static double outgoingOpacity(double t);
  // The picture of the fade at progress t (for tests and screenshots).
  QPixmap fadeFrame(double t);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void finish();

  QPointer<QWidget> current_;
  QPointer<QWidget> outgoing_;
  class FadeLayer* layer_;
  QPixmap outgoingPicture_;
  QVariantAnimation anim_;
};

}  // namespace kx::nav
