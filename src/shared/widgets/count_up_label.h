#pragma once
// A number that counts up from 0 to its value on ease-out-cubic, shown with
// a prefix, a fixed number of decimals and a suffix at every frame. With
// reduced motion it shows its value at once.
#include <QLabel>
#include <QVariantAnimation>

namespace kx {

class CountUpLabel : public QLabel {
  Q_OBJECT
 public:
  static constexpr int kDefaultMs = 1100;
  CountUpLabel(double value, int decimals, QString prefix = {}, QString suffix = {}, int durationMs = kDefaultMs,
               QWidget* parent = nullptr);
  // The text at a share (0..1) of the count.
  QString textAt(double progress) const;
  QString finalText() const { return textAt(1); }
  bool isCounting() const { return anim_.state() == QAbstractAnimation::Running; }
  // Jumps to the end (a picture of the settled screen).
  void finish();
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 private:
  double value_;
  int decimals_;
  QString prefix_, suffix_;
  QVariantAnimation anim_;
};

}  // namespace kx
