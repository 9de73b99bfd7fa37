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

#include "features/tournaments/setup_ui.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"

namespace kx {

namespace rt = texts::turnierRegistration;

namespace {

using tsetup::l10n;

// The lamps of the draw animation: 40 lights, 5 rows of 8, a fresh random
// pattern every 120 ms.
class DrawLamps : public QWidget {
 public:
  explicit DrawLamps(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawAnimation"));
    setFixedSize(8 * 26 + 2 * Spacing::l, 5 * 26 + 2 * Spacing::l + 28);
    randomize();
    timer_.setInterval(120);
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
    const QColor panel = QColor::fromRgba(0xFF0A0E14u);
    p.setPen(QPen(QColor(255, 255, 255, 61), 1));
    p.setBrush(panel);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    for (int i = 0; i < 40; ++i) {
      const int r = i / 8, c = i % 8;
      const QRectF lamp(Spacing::l + c * 26 + 4, Spacing::l + r * 26 + 4, 18, 18);
      const QColor col = lamps_[size_t(i)];
      if (col.isValid()) {
        QColor glow = col;
        glow.setAlphaF(0.7);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(glow, 0.35));
        p.drawEllipse(lamp.adjusted(-3, -3, 3, 3));
        p.setBrush(col);
      } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 26));
      }
      p.drawEllipse(lamp);
    }
    QFont f(QStringLiteral("monospace"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(11);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(f);
    p.setPen(QColor::fromRgba(0xFF00E676u));
    p.drawText(QRectF(0, height() - Spacing::l - 20, width(), 20), Qt::AlignCenter, l10n()(rt::drawing).toUpper());
  }

 private:
  void randomize() {
    static const QColor colors[3] = {QColor::fromRgba(0xFF00E676u), QColor::fromRgba(0xFFFF1744u), QColor(Qt::white)};
    auto* g = QRandomGenerator::global();
    for (auto& lamp : lamps_) lamp = g->generateDouble() < 0.55 ? colors[g->bounded(3)] : QColor();
  }
  std::array<QColor, 40> lamps_;
  QTimer timer_;
};

}  // namespace

void playDrawAnimation(QWidget* from, int durationMs, std::function<void()> done) {
  QWidget* host = from ? from->window() : nullptr;
  QPointer<QWidget> layer;
  if (host) {
    layer = new QWidget(host);
    layer->setObjectName(QStringLiteral("drawAnimationLayer"));
    layer->setAttribute(Qt::WA_StyledBackground, true);
    layer->setStyleSheet(QStringLiteral("#drawAnimationLayer{background:rgba(0,0,0,140);}"));
    layer->setGeometry(host->rect());
    auto* ll = new QVBoxLayout(layer);
    ll->addWidget(new DrawLamps(layer), 0, Qt::AlignCenter);
    layer->show();
    layer->raise();
  }
  QTimer::singleShot(std::max(0, durationMs), Qt::PreciseTimer, qApp, [layer, done = std::move(done)] {
    if (layer) layer->deleteLater();
    if (done) done();
  });
}

}  // namespace kx
