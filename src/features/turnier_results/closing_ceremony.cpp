#include "features/turnier_results/closing_ceremony.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::turnierresults {

using kit::l10n;
using kit::theme;

namespace {

}  // namespace

double closingScale(double w) { return std::clamp(w / 900.0, 0.45, 1.0); }

double closingNameAppear(int i, int n, double reveal) {
  if (n <= 0) return 0;
  const double b = 0.1 + 0.6 * i / n;
  return std::clamp((reveal - b) / 0.08, 0.0, 1.0);
}

ClosingNameStyle closingNameStyle(int rank) {
  ClosingNameStyle s;
  if (rank >= 1 && rank <= 3) {
    static const QRgb colours[3] = {0xFFFFC107, 0xFFCFD8DC, 0xFFCD7F32};
    s.color = QColor::fromRgba(colours[rank - 1]);
    s.baseSize = rank == 1 ? 42 : 32;
    s.weight = 800;
    s.trophy = true;
  } else {
    s.color = QColor(255, 255, 255, 179);
  }
  return s;
}

ClosingCeremonyView::ClosingCeremonyView(QStringList names, QString title, std::function<void()> onExit,
                                         QWidget* parent)
    : QWidget(parent), names_(std::move(names)), title_(std::move(title)) {
  setObjectName(QStringLiteral("ClosingCeremonyView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  tap_ = new KioskExitTap(new KugelixLogo(40, themeOf(this)), std::move(onExit), {},
                          [](QWidget* w) { return confirmKioskExit(w, l10n()); }, this);
  tap_->setGeometry(12, 12, 40, 40);
  clock_.start();
  connect(&tick_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
  tick_.start(33);
}

void ClosingCeremonyView::setNames(const QStringList& names) {
  names_ = names;
  update();
}

void ClosingCeremonyView::resizeEvent(QResizeEvent*) { tap_->setGeometry(12, 12, 40, 40); }

ClosingCeremonyView::Layout ClosingCeremonyView::layout() const {
  Layout L;
  L.k = closingScale(width());
  const double k = L.k;
  const auto& th = themeOf(this);
  L.pad = 16 + 16 * k;
  // Hands, 20k, title, 28k, names in wrapping centred lines.
  L.hand.setFamily(QStringLiteral("Noto Color Emoji"));
  L.hand.setPixelSize(std::max(1, int(std::lround(64 * k))));
  const QFontMetricsF hm(L.hand);
  L.handW = hm.horizontalAdvance(QStringLiteral("👋")) + 12 * k;
  L.handH = hm.height();
  L.title = th.text.bodyLarge.toFont(th.fontFamily);
  L.title.setPixelSize(std::max(1, int(std::lround(44 * k))));
  L.title.setWeight(QFont::ExtraBold);
  L.titleH = QFontMetricsF(L.title).height();
  const double maxW = std::min(1000.0, width() - 2 * L.pad);
  L.lines.resize(1);
  double lineW = 0;
  for (int i = 0; i < names_.size(); ++i) {
    Item it{i + 1, names_[i], L.title, closingNameStyle(i + 1), 0, 0};
    it.font.setPixelSize(std::max(1, int(std::lround(it.style.baseSize * k))));
    it.font.setWeight(it.style.weight >= 800 ? QFont::ExtraBold : QFont::Medium);
    const QFontMetricsF fm(it.font);
    it.w = fm.horizontalAdvance(it.name) + (it.style.trophy ? 0.8 * it.font.pixelSize() + 6 * k : 0);
    it.h = fm.height();
    if (!L.lines.back().empty() && lineW + 22 * k + it.w > maxW) {
      L.lines.emplace_back();
      lineW = 0;
    }
    lineW += (L.lines.back().empty() ? 0 : 22 * k) + it.w;
    L.lines.back().push_back(it);
  }
  double namesH = 0;
  for (const auto& l : L.lines) {
    double h = 0;
    for (const auto& it : l) h = std::max(h, it.h);
    namesH += h;
  }
  namesH += std::max<size_t>(0, L.lines.size() - 1) * 14 * k;
  L.total = L.handH + 20 * k + L.titleH + 28 * k + namesH;
  return L;
}

int ClosingCeremonyView::maxScroll() const {
  const Layout L = layout();
  return std::max(0, int(std::ceil(L.total + 2 * L.pad)) - height());
}

void ClosingCeremonyView::scrollTo(int y) {
  const int next = std::clamp(y, 0, maxScroll());
  if (next == scroll_) return;
  scroll_ = next;
  update();
}

void ClosingCeremonyView::wheelEvent(QWheelEvent* e) {
  scrollTo(scroll_ - e->angleDelta().y() / 2);
  e->accept();
}

void ClosingCeremonyView::mousePressEvent(QMouseEvent* e) { dragFrom_ = int(e->position().y()) + scroll_; }

void ClosingCeremonyView::mouseMoveEvent(QMouseEvent* e) {
  if (dragFrom_) scrollTo(*dragFrom_ - int(e->position().y()));
}

void ClosingCeremonyView::mouseReleaseEvent(QMouseEvent*) { dragFrom_.reset(); }

void ClosingCeremonyView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), QColor(0x14, 0x10, 0x1F));
  const Layout L = layout();
  const double k = L.k, pad = L.pad, handW = L.handW;
  const qint64 ms = now();
  const double wave = double(ms % kWaveMs) / kWaveMs;
  const double reveal = std::clamp(double(ms) / kNamesRevealMs, 0.0, 1.0);
  const double phi = double(ms % kFloatMs) / kFloatMs * 2 * M_PI;
  // Centred while it fits; taller than the screen it scrolls.
  scroll_ = std::clamp(scroll_, 0, std::max(0, int(std::ceil(L.total + 2 * pad)) - height()));
  double y = std::max(pad, (height() - L.total) / 2) - scroll_;

  // The hands, each turned about the bottom centre of its glyph.
  double x = (width() - 5 * handW) / 2;
  p.setFont(L.hand);
  for (int i = 0; i < 5; ++i) {
    const double angle = 0.4 * std::sin(0.7 * i + 4 * M_PI * wave);
    p.save();
    p.translate(x + handW / 2, y + L.handH);
    p.rotate(angle * 180 / M_PI);
    p.drawText(QRectF(-handW / 2, -L.handH, handW, L.handH), Qt::AlignCenter, QStringLiteral("👋"));
    p.restore();
    x += handW;
  }
  y += L.handH + 20 * k;
  p.setFont(L.title);
  p.setPen(Qt::white);
  p.drawText(QRectF(pad, y, width() - 2 * pad, L.titleH), Qt::AlignCenter, title_);
  y += L.titleH + 28 * k;

  int index = 0;
  for (const auto& l : L.lines) {
    double w = 0, h = 0;
    for (const auto& it : l) w += it.w, h = std::max(h, it.h);
    w += (l.size() - 1) * 22 * k;
    double lx = (width() - w) / 2;
    for (const auto& it : l) {
      const double appear = closingNameAppear(index, int(names_.size()), reveal);
      const double e = index * 1.7;
      if (appear > 0) {
        p.save();
        p.setOpacity(appear);
        const double dx = 8 * k * std::sin(phi + e);
        const double dy = 6 * k * std::sin(2 * phi + e) + 12 * k * (1 - appear);
        const double sc = 1 + 0.06 * std::sin(phi + e + 1);
        const QPointF c(lx + it.w / 2 + dx, y + h / 2 + dy);
        p.translate(c);
        p.scale(sc, sc);
        p.translate(-it.w / 2, -it.h / 2);
        double tx = 0;
        if (it.style.trophy) {
          p.setFont(materialIconFont(std::max(1, int(0.8 * it.font.pixelSize()))));
          p.setPen(it.style.color);
          p.drawText(QRectF(0, 0, 0.8 * it.font.pixelSize(), it.h), Qt::AlignCenter, materialIconText(kit::icons::trophy));
          tx = 0.8 * it.font.pixelSize() + 6 * k;
        }
        p.setFont(it.font);
        p.setPen(it.style.color);
        p.drawText(QRectF(tx, 0, it.w - tx + 2, it.h), Qt::AlignVCenter | Qt::AlignLeft, it.name);
        p.restore();
      }
      lx += it.w + 22 * k;
      ++index;
    }
    y += h + 14 * k;
  }
}

}  // namespace kx::turnierresults
