/*
 * Covers a window with a veil and a panel of flickering lamps for a given time, then calls back.
 * The lamps are pure decoration: their pattern is random and has no link to the result of a draw.
 * playDrawAnimation returns at once; a single-shot timer later removes the layer and runs the
 * callback, whether or not a layer could be shown.
 */
#include "features/turnier/draw_animation.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <array>

#include "core/design/draw_lamp_style.h"
#include "core/design/kugelix_colors.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"

namespace kx {

namespace rt = texts::turnierRegistration;

namespace {

using kit::l10n;

// The lamps of the draw animation: a fresh random pattern every flicker.
class DrawLamps : public QWidget {
 public:
  using S = DrawLampStyle;
  // A lamp plus its margin on both sides; the fixed size and the lamp positions in paintEvent both
  // build on it, so they stay in step.
  static constexpr int cell = S::lamp + 2 * S::lampMargin;
  static constexpr int captionHeight = 16;

  explicit DrawLamps(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawAnimation"));
    setFixedSize(S::columns * cell + 2 * S::padding,
                 S::rows * cell + S::captionGap + captionHeight + 2 * S::padding);
    // Fills the pattern before the first paint; otherwise all lamps would be unlit until the first
    // flicker.
    randomize();
    timer_.setInterval(S::flickerMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      randomize();
      update();
    });
    timer_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(S::border(), 1));
    p.setBrush(S::panel());
    // The half-pixel inset puts the 1 px border on pixel centres, so it is drawn sharp and not cut
    // off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::radius, S::radius);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < S::rows * S::columns; ++i) {
      // Lamps are stored row by row: index S::columns is the first lamp of the second row.
      const int r = i / S::columns, c = i % S::columns;
      const QRectF lamp(S::padding + c * cell + S::lampMargin, S::padding + r * cell + S::lampMargin, S::lamp, S::lamp);
      const QColor col = lamps_[size_t(i)];
      // An invalid colour marks an unlit lamp. A lit one gets its wider glow first, so that the
      // lamp itself lies on top.
      if (col.isValid()) {
        p.setBrush(withOpacity(col, S::glowOpacity));
        p.drawEllipse(lamp.adjusted(-S::glowSpread, -S::glowSpread, S::glowSpread, S::glowSpread));
        p.setBrush(col);
      } else {
        p.setBrush(S::unlit());
      }
      p.drawEllipse(lamp);
    }
    QFont f(QStringLiteral("monospace"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(S::captionSize);
    f.setWeight(QFont::Weight(S::captionWeight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, S::captionLetterSpacing);
    p.setFont(f);
    p.setPen(S::caption());
    p.drawText(QRectF(0, height() - S::padding - captionHeight, width(), captionHeight), Qt::AlignCenter,
               l10n()(rt::drawing).toUpper());
  }

 private:
  void randomize() {
    const auto colors = S::lights();
    auto* g = QRandomGenerator::global();
    // bounded(3) yields 0 to 2, so S::lights() must offer at least three colours.
    for (auto& lamp : lamps_) lamp = g->generateDouble() < S::litChance ? colors[g->bounded(3)] : QColor();
  }
  std::array<QColor, size_t(DrawLampStyle::rows * DrawLampStyle::columns)> lamps_;
  QTimer timer_;
};

}  // namespace

void playDrawAnimation(QWidget* from, int durationMs, std::function<void()> done) {
  QWidget* host = from ? from->window() : nullptr;
  // The layer is a child of the window and dies with it, which may happen before the time is up;
  // the QPointer then turns null.
  QPointer<QWidget> layer;
  if (host) {
    layer = new QWidget(host);
    layer->setObjectName(QStringLiteral("drawAnimationLayer"));
    layer->setAttribute(Qt::WA_StyledBackground, true);
    layer->setStyleSheet(QStringLiteral("#drawAnimationLayer{background:%1;}")
                             .arg(DrawLampStyle::veil().name(QColor::HexArgb)));
    layer->setGeometry(host->rect());
    auto* ll = new QVBoxLayout(layer);
    ll->addWidget(new DrawLamps(layer), 0, Qt::AlignCenter);
    layer->show();
    layer->raise();
  }
  // Bound to qApp and not to the window, so done runs even if the window is gone; the callback
  // must check its own captures. A duration of 0 or less still goes through the event loop, so
  // done never runs inside this call.
  QTimer::singleShot(std::max(0, durationMs), Qt::PreciseTimer, qApp, [layer, done = std::move(done)] {
    if (layer) layer->deleteLater();
    if (done) done();
  });
}

}  // namespace kx
