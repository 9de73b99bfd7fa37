#pragma once
// Shows one screen at a time; a new screen cross-fades in over the old one
// (400 ms, the incoming one on ease-out cubic), then the old one is deleted.
// The incoming screen draws itself in place below a cover that holds the
// outgoing screen's picture, so nothing is moved, grabbed or drawn twice while
// the fade runs.
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QPainter;

namespace kx::nav {

class CrossFadeSwitcher : public QWidget {
  Q_OBJECT
 public:
  explicit CrossFadeSwitcher(QWidget* parent = nullptr);

  // Takes `screen` and fades it in; the previous screen fades out and goes.
  void setScreen(QWidget* screen);
  // The same for a screen that `build` makes; the fade (when there is one)
  // has started from the old screen's picture before `build` runs.
  void setScreen(const std::function<QWidget*()>& build);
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
  friend class FadeLayer;
  void finish();
  void catchUp();
  void paintCover(QPainter& p, double t) const;
  QPixmap pictureOf(QWidget* w) const;

  QPointer<QWidget> current_;
  QPointer<QWidget> outgoing_;
  class FadeLayer* layer_;
  QPixmap outgoingPicture_;
  QVariantAnimation anim_;
  QElapsedTimer sinceStart_;
};

}  // namespace kx::nav
