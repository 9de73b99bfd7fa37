/*
 * Covers a window with a veil and a panel of flickering lamps for a set time, then calls back.
 * playDrawAnimation builds a layer as a child of the window and puts DrawLamps and a KeyBlocker
 * under it, so deleting the layer ends the timers, the fade and the key filter together. Inside
 * DrawLamps a timer picks a new pattern, and an animation moves t_ from 0 to 1 to blend the old
 * looks into it.
 */
#include "shared/turnier/draw_animation.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>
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

// The lamps of the draw animation: a fresh random pattern every flicker, each
// light fading into its new look.
class DrawLamps : public QWidget {
 public:
  using S = DrawLampStyle;
  // One grid step: the lamp with its margin on both sides, so neighbouring lamps stand two margins
  // apart.
  static constexpr int cell = S::lamp + 2 * S::lampMargin;
  static constexpr int captionHeight = 16;

  explicit DrawLamps(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawAnimation"));
    setFixedSize(S::columns * cell + 2 * S::padding, S::rows * cell + S::captionGap + captionHeight + 2 * S::padding);
    randomize();
    for (size_t i = 0; i < lamps_.size(); ++i) from_[i] = lookOf(lamps_[i]);
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    fade_.setDuration(kDrawLampFadeMs);
    QObject::connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      t_ = v.toDouble();
      update();
    });
    timer_.setInterval(S::flickerMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      // The fade starts from wherever the lights stand now.
      for (size_t i = 0; i < lamps_.size(); ++i) from_[i] = look(i);
      // Must come after the copy into from_ and before t_ is reset: look() blends with lamps_ and
      // t_, so changing either first would make the lights jump.
      randomize();
      t_ = 0;
      // start() does nothing on an animation that is still running, so a fade not yet over has to
      // be stopped to begin again at 0.
      fade_.stop();
      fade_.start();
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
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::radius, S::radius);
    p.setPen(Qt::NoPen);
    // Lamps are numbered row by row: with n columns, lamp n is the first of the second row.
    for (int i = 0; i < S::rows * S::columns; ++i) {
      const int r = i / S::columns, c = i % S::columns;
      const QRectF lamp(S::padding + c * cell + S::lampMargin, S::padding + r * cell + S::lampMargin, S::lamp, S::lamp);
      const Look l = look(size_t(i));
      // The glow is painted before the lamp so that the lamp lies on top of it; an unlit lamp has
      // none.
      if (l.glow > 0) {
        p.setBrush(withOpacity(l.color, S::glowOpacity * l.glow));
        p.drawEllipse(lamp.adjusted(-S::glowSpread, -S::glowSpread, S::glowSpread, S::glowSpread));
      }
      p.setBrush(l.color);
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
  // A light as drawn: its colour and how strong its glow is (0 unlit, 1 lit).
  struct Look {
    QColor color;
    double glow = 0;
  };
  // An invalid colour is the mark for an unlit lamp; randomize() stores it as a default QColor.
  static Look lookOf(const QColor& lit) { return lit.isValid() ? Look{lit, 1} : Look{S::unlit(), 0}; }
  Look look(size_t i) const {
    const Look to = lookOf(lamps_[i]);
    if (t_ >= 1) return to;
    const Look& from = from_[i];
    // Blends one colour channel: from 0 to 200 at t_ = 0.25 gives 50.
    const auto mix = [this](int a, int b) { return int(std::lround(a + (b - a) * t_)); };
    return {QColor(mix(from.color.red(), to.color.red()), mix(from.color.green(), to.color.green()),
                   mix(from.color.blue(), to.color.blue()), mix(from.color.alpha(), to.color.alpha())),
            from.glow + (to.glow - from.glow) * t_};
  }
  void randomize() {
    const auto colors = S::lights();
    auto* g = QRandomGenerator::global();
    // bounded(3) gives 0, 1 or 2, so lights() must supply at least three colours.
    for (auto& lamp : lamps_) lamp = g->generateDouble() < S::litChance ? colors[g->bounded(3)] : QColor();
  }
  std::array<QColor, size_t(DrawLampStyle::rows* DrawLampStyle::columns)> lamps_;
  std::array<Look, size_t(DrawLampStyle::rows* DrawLampStyle::columns)> from_{};
  // Starts at 1, so the first pattern stands fully drawn until the first flicker.
  double t_ = 1;
  QVariantAnimation fade_;
  QTimer timer_;
};

// Keeps keys away from the window under the lamps while they play.
class KeyBlocker : public QObject {
 public:
  // The filter sits on the application because keys go to the focused widget of the window and not
  // to the layer.
  KeyBlocker(QWidget* window, QObject* parent) : QObject(parent), window_(window) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut: {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only widgets inside the covered window lose their keys; a dialog is a window of its own
        // and keeps them.
        if (w && window_ && w->window() == window_) {
          e->accept();
          return true;
        }
        break;
      }
      default: break;
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
};

}  // namespace

void playDrawAnimation(QWidget* from, int durationMs, std::function<void()> done) {
  QWidget* host = from ? from->window() : nullptr;
  QPointer<QWidget> layer;
  if (host) {
    layer = new QWidget(host);
    layer->setObjectName(QStringLiteral("drawAnimationLayer"));
    layer->setAttribute(Qt::WA_StyledBackground, true);
    layer->setStyleSheet(
        QStringLiteral("#drawAnimationLayer{background:%1;}").arg(DrawLampStyle::veil().name(QColor::HexArgb)));
    layer->setGeometry(host->rect());
    auto* ll = new QVBoxLayout(layer);
    ll->addWidget(new DrawLamps(layer), 0, Qt::AlignCenter);
    new KeyBlocker(host, layer);
    layer->show();
    layer->raise();
  }
  // The timer hangs on the application and not on `from`, so `done` runs even when the window is
  // gone or was never there; the QPointer is null by then. A negative duration counts as 0, and
  // even then `done` comes through the event loop, after this function has returned.
  QTimer::singleShot(std::max(0, durationMs), Qt::PreciseTimer, qApp, [layer, done = std::move(done)] {
    // The deletion waits for the event loop, so the layer and its key filter still exist while
    // `done` runs.
    if (layer) layer->deleteLater();
    if (done) done();
  });
}

}  // namespace kx
