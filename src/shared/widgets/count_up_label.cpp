/*
 * Drives a label's text from zero to a value. The animation runs a share from 0 to 1, turns it
 * into text at each step and writes the exact end text when it finishes. The size hint measures
 * that end text throughout.
 */
#include "shared/widgets/count_up_label.h"

#include <algorithm>

#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"

namespace kx {

CountUpLabel::CountUpLabel(double value, int decimals, QString prefix, QString suffix, int durationMs, QWidget* parent)
    : QLabel(parent), value_(value), decimals_(decimals), prefix_(std::move(prefix)), suffix_(std::move(suffix)) {
  setText(finalText());
  // The final text set above stays when there is nothing to animate.
  if (MotionPreference::reducedMotion() || durationMs <= 0 || value_ == 0) return;
  setText(textAt(0));
  anim_.setStartValue(0.0);
  anim_.setEndValue(1.0);
  anim_.setDuration(durationMs);
  anim_.setEasingCurve(easeOutCubicCurve());
  connect(&anim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setText(textAt(v.toDouble())); });
  connect(&anim_, &QVariantAnimation::finished, this, [this] { setText(finalText()); });
  anim_.start();
}

void CountUpLabel::finish() {
  // stop() does not emit finished, so the end text is written here.
  anim_.stop();
  setText(finalText());
}

QSize CountUpLabel::sizeHint() const {
  // The final text holds its place from the start, so the row does not jump.
  QSize s = QLabel::sizeHint();
  const QMargins m = contentsMargins();
  s.setWidth(std::max(s.width(), fontMetrics().horizontalAdvance(finalText()) + 2 * margin() + m.left() + m.right()));
  return s;
}

QSize CountUpLabel::minimumSizeHint() const { return sizeHint(); }

QString CountUpLabel::textAt(double progress) const {
  // Value 50 with one decimal at progress 0.5 gives "25.0" between prefix and suffix.
  const double shown = value_ * std::clamp(progress, 0.0, 1.0);
  return prefix_ + QString::number(shown, 'f', decimals_) + suffix_;
}

}  // namespace kx

#include "moc_count_up_label.cpp"
