/*
 * Shows a short message bar at the bottom of a window, at most one registered per top-level
 * window. The static entry points dismiss the bar recorded in a window property, then create,
 * record and place its successor. The widget runs its own clock, follows the parent's size through
 * an event filter and paints itself completely. The clock, a click, the loss of the offering
 * screen and a successor all end in dismiss, which unregisters the bar and deletes it later.
 */
#include "shared/widgets/kugelix_snack_bar.h"

#include "shared/style/appearance_change.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextLayout>
#include <QTextOption>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "shared/style/app_style.h"

namespace kx {

namespace {

constexpr char kCurrentProperty[] = "kxSnackBar";
constexpr int kRadius = 14;
constexpr int kGap = 12;
// Width kept free for the action. Measuring, text layout, height and hit testing all count on the
// same amount, so they must change together.
constexpr int kActionExtra = 88;

QFont snackFont(const QString& family) {
  QFont f(family.isEmpty() ? QFont().family() : family);
  f.setPixelSize(14);
  f.setWeight(QFont::Medium);
  return f;
}

double lineWidth(const QString& text, const QFont& f, double scale) {
  return QFontMetricsF(f).horizontalAdvance(text) * scale;
}

QColor shade(const QColor& c, double towardsBlack) {
  // Each channel keeps the share 1 - towardsBlack: 0.55 leaves 45 percent of it. The result is
  // opaque whatever the alpha of c.
  return QColor::fromRgbF(float(c.redF() * (1 - towardsBlack)), float(c.greenF() * (1 - towardsBlack)),
                          float(c.blueF() * (1 - towardsBlack)), 1.0f);
}

// ax and ay run from -1 to 1 across the box, with 0 at its middle: ax = -0.4 on a box 20 wide
// moves the centre 4 to the left.
QRadialGradient gradientAt(const QRectF& box, double ax, double ay) {
  const QPointF centre(box.center().x() + ax * box.width() / 2, box.center().y() + ay * box.height() / 2);
  // The gradient spans the box: its radius reaches the farthest corner from
  // the centre as the toolkit's "over the bounding square" form does.
  QRadialGradient g(centre, box.width() / 2);
  return g;
}

}  // namespace

QColor KugelixSnackBar::kindColor(KugelixSnackBarKind kind) {
  switch (kind) {
    case KugelixSnackBarKind::success: return QColor::fromRgba(0xFFB6F1B6);
    case KugelixSnackBarKind::error: return QColor::fromRgba(0xFFFFB4B4);
    case KugelixSnackBarKind::info: break;
  }
  return QColor::fromRgba(0xFFE0E5EC);
}

void paintKugelixMark(QPainter& p, const QRectF& rect, KugelixSnackBarKind kind) {
  const double s = std::min(rect.width(), rect.height());
  const QPointF o = rect.topLeft();
  const QColor c = KugelixSnackBar::kindColor(kind);
  const QColor d = shade(c, 0.55);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);

  const double r = 0.35 * s;
  const QPointF ball = o + QPointF(0.35 * s, 0.55 * s);
  const QRectF ballBox(ball.x() - r, ball.y() - r, 2 * r, 2 * r);
  QRadialGradient bg = gradientAt(ballBox, -0.4, -0.5);
  bg.setColorAt(0, Qt::white);
  bg.setColorAt(0.55, c);
  bg.setColorAt(1, d);
  p.setBrush(bg);
  p.drawEllipse(ballBox);
  p.setBrush(QColor(255, 255, 255, 178));
  p.drawEllipse(ball + QPointF(-0.35 * r, -0.4 * r), 0.3 * r, 0.3 * r);
  QPen groove(QColor(0, 0, 0, 64));
  groove.setWidthF(0.08 * r);
  p.setPen(groove);
  p.setBrush(Qt::NoBrush);
  // An upright ellipse as tall as the ball but only 0.675 as wide, so the line meets the rim at
  // top and bottom and reads as a curved groove.
  p.drawEllipse(ball, 1.35 * r / 2, r);

  p.setPen(Qt::NoPen);
  // With s = 100 the ball has radius 35 around (35, 55) and the jack radius 16 around (78, 32).
  // Their centres are about 48.8 apart, less than the 51 of both radii, so they overlap slightly
  // and the jack, painted last, lies in front.
  const double j = 0.16 * s;
  const QPointF jack = o + QPointF(0.78 * s, 0.32 * s);
  const QRectF jackBox(jack.x() - j, jack.y() - j, 2 * j, 2 * j);
  QRadialGradient jg = gradientAt(jackBox, -0.4, -0.4);
  jg.setColorAt(0, QColor::fromRgba(0xFFFFE082));
  jg.setColorAt(1, QColor::fromRgba(0xFFB8860B));
  p.setBrush(jg);
  p.drawEllipse(jackBox);
  p.setBrush(QColor(255, 255, 255, 178));
  p.drawEllipse(jack + QPointF(-0.3 * j, -0.3 * j), 0.3 * j, 0.3 * j);
  p.restore();
}

// A text 200 wide gives 280 in the plain form and 368 with an action; the prominent form scales it
// to about 235.7 and gives 330. Short texts are raised to 140, long ones capped at 560 or 1000.
int KugelixSnackBar::measureWidth(const QString& message, bool hasAction, bool prominent, const QString& family) {
  const QFont f = snackFont(family);
  // Measured at 14, scaled to 16.5 for the prominent form.
  const double w = lineWidth(message, f, prominent ? 16.5 / 14.0 : 1.0);
  double total = w + (prominent ? 94 : 80);
  if (hasAction) total += kActionExtra;
  return int(std::ceil(std::clamp(total, 140.0, prominent ? 1000.0 : 560.0)));
}

// Any widget of the window finds the same bar. The answer is null without a host or while no bar
// is registered.
KugelixSnackBarWidget* KugelixSnackBar::current(QWidget* host) {
  if (!host) return nullptr;
  QWidget* window = host->window();
  auto* w = qobject_cast<KugelixSnackBarWidget*>(window->property(kCurrentProperty).value<QObject*>());
  return w;
}

// Makes a bar without an action that is neither registered, placed nor shown. Its clock starts at
// once all the same.
KugelixSnackBarWidget* KugelixSnackBar::build(const QString& message, KugelixSnackBarKind kind, int durationMs,
                                              bool prominent, QWidget* parent) {
  return new KugelixSnackBarWidget(message, kind, durationMs, prominent, std::nullopt, currentAppTheme(), parent);
}

static KugelixSnackBarWidget* showBar(QWidget* host, const QString& message, int durationMs, KugelixSnackBarKind kind,
                                      bool prominent, std::optional<SnackBarAction> action) {
  if (!host) return nullptr;
  QWidget* window = host->window();
  // Must come before the property is overwritten below, since that property is the only way to
  // reach the old bar here.
  if (auto* old = KugelixSnackBar::current(window)) old->dismiss();
  // The window is the parent, not the host, so a bar without an action outlives the screen that
  // asked for it.
  auto* bar =
      new KugelixSnackBarWidget(message, kind, durationMs, prominent, std::move(action), currentAppTheme(), window);
  window->setProperty(kCurrentProperty, QVariant::fromValue<QObject*>(bar));
  // An action belongs to the screen that offered it.
  if (bar->hasAction() && host != window)
    QObject::connect(host, &QObject::destroyed, bar, &KugelixSnackBarWidget::dismiss);
  bar->placeInParent();
  bar->show();
  bar->raise();
  return bar;
}

KugelixSnackBarWidget* KugelixSnackBar::show(QWidget* host, const QString& message, int durationMs,
                                             KugelixSnackBarKind kind, bool prominent) {
  return showBar(host, message, durationMs, kind, prominent, std::nullopt);
}

KugelixSnackBarWidget* KugelixSnackBar::showOnMessenger(QWidget* host, const QString& message,
                                                        std::optional<SnackBarAction> action, int durationMs,
                                                        KugelixSnackBarKind kind) {
  return showBar(host, message, durationMs, kind, false, std::move(action));
}

KugelixSnackBarWidget::KugelixSnackBarWidget(const QString& message, KugelixSnackBarKind kind, int durationMs,
                                             bool prominent, std::optional<SnackBarAction> action,
                                             const AppThemeData& theme, QWidget* parent)
    : QWidget(parent),
      message_(message),
      kind_(kind),
      durationMs_(durationMs),
      prominent_(prominent),
      action_(std::move(action)),
      theme_(theme),
      width_(KugelixSnackBar::measureWidth(message, action_.has_value(), prominent, theme.fontFamily)) {
  followTheme(this, theme_);
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TranslucentBackground);
  // Used purely as a clock: the values 0 to 1 drive nothing here, only the elapsed time and the
  // finished signal count. A duration of zero or less becomes 1 ms, as Qt refuses negative ones.
  life_ = new QVariantAnimation(this);
  life_->setStartValue(0);
  life_->setEndValue(1);
  life_->setDuration(std::max(1, durationMs_));
  // With an action the bar waits for the user: its clock runs, but does not close it.
  if (!action_) connect(life_, &QVariantAnimation::finished, this, &KugelixSnackBarWidget::dismiss);
  life_->start();
  if (parent) parent->installEventFilter(this);
}

int KugelixSnackBarWidget::shownMs() const { return life_ ? life_->currentTime() : 0; }

QFont KugelixSnackBarWidget::textFont() const {
  QFont f = theme_.text.bodyMedium.toFont(theme_.fontFamily);
  f.setWeight(QFont::Medium);
  if (prominent_) f.setPixelSize(17);  // 16.5 rounded: QFont pixel sizes are whole
  return f;
}

QRect KugelixSnackBarWidget::textRect() const {
  const int left = padH() + markSize() + kGap;
  const int right = width_ - padH() - (action_ ? kActionExtra : 0);
  return QRect(left, padV(), std::max(10, right - left), height() - 2 * padV());
}

QRect KugelixSnackBarWidget::actionRect() const {
  if (!action_) return {};
  return QRect(width_ - padH() - kActionExtra + 8, 0, kActionExtra, height());
}

QSize KugelixSnackBarWidget::sizeHint() const {
  const int textW = width_ - 2 * padH() - markSize() - kGap - (action_ ? kActionExtra : 0);
  const QFontMetrics fm(textFont());
  // The prominent form stays on one line and is elided when painted, so one font height is enough.
  // The plain form wraps, and the 10000 is merely headroom for measuring its lines.
  int textH = fm.height();
  if (!prominent_)
    textH = fm.boundingRect(QRect(0, 0, std::max(10, textW), 10000), Qt::TextWordWrap, message_).height();
  return QSize(width_, std::max(markSize(), textH) + 2 * padV());
}

void KugelixSnackBarWidget::placeInParent() {
  QWidget* p = parentWidget();
  const QSize s = sizeHint();
  if (!p) {
    resize(s);
    return;
  }
  // Never below 140: the measured width is at least that, and so is the limit taken from the
  // parent.
  const int w = std::min(s.width(), std::max(140, p->width() - 2 * Spacing::l));
  setGeometry((p->width() - w) / 2, p->height() - s.height() - Spacing::m, w, s.height());
}

void KugelixSnackBarWidget::dismiss() {
  // Several triggers can arrive for one bar, for example a click and then the destroyed signal of
  // its host. The flag makes sure that closed is emitted once.
  if (dismissed_) return;
  dismissed_ = true;
  if (life_) life_->stop();
  if (QWidget* p = parentWidget()) {
    // Cleared only while it names this bar, so that a bar which was never registered cannot
    // unregister another. The property holds a bare pointer and has to be emptied before the
    // deletion.
    if (p->window()->property(kCurrentProperty).value<QObject*>() == this)
      p->window()->setProperty(kCurrentProperty, QVariant());
  }
  emit closed();
  hide();
  // The call may come from the bar's own mouse handler or from its child animation's signal, so
  // the object has to survive until control is back in the event loop.
  deleteLater();
}

bool KugelixSnackBarWidget::eventFilter(QObject* o, QEvent* e) {
  // Only watches: the resize still reaches the parent, and the bar is measured and centred again.
  if (o == parentWidget() && e->type() == QEvent::Resize) placeInParent();
  return QWidget::eventFilter(o, e);
}

void KugelixSnackBarWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (action_ && actionRect().contains(e->position().toPoint())) {
    // Copied first and called last: by then the bar is unregistered, so the callback can show a
    // new one without this one being dismissed again. An empty callback just closes the bar.
    auto cb = action_->onPressed;
    dismiss();
    if (cb) cb();
    return;
  }
  // A click on the message puts it away, as a swipe would.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
    dismiss();
    return;
  }
  QWidget::mouseReleaseEvent(e);
}

void KugelixSnackBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // A soft shadow stands in for elevation 8.
  for (int i = 3; i >= 1; --i) {
    // The layers run from alpha 36 at the bar's own width to alpha 12 at two pixels more on either
    // side. Where they overlap they add up, which makes the edge fade.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 12 * i));
    p.drawRoundedRect(r.adjusted(i - 3, i - 1, 3 - i, 3 - i), kRadius, kRadius);
  }
  p.setBrush(theme_.scheme.inverseSurface);
  // Relies on the NoPen left by the loop. The body stops 2 pixels above the lower edge to let the
  // shadow show, and the mark, text and action label subtract the same 2 to stay centred on it.
  p.drawRoundedRect(r.adjusted(0, 0, 0, -2), kRadius, kRadius);

  const int ms = markSize();
  const QRectF mark(padH(), (height() - 2 - ms) / 2.0, ms, ms);
  paintKugelixMark(p, mark, kind_);

  p.setPen(theme_.scheme.onInverseSurface);
  p.setFont(textFont());
  QRect tr = textRect();
  tr.setHeight(height() - 2 - 2 * padV());
  if (prominent_) {
    const QFontMetrics fm(textFont());
    const QString shown =
        fm.horizontalAdvance(message_) > tr.width() ? fm.elidedText(message_, Qt::ElideRight, tr.width()) : message_;
    p.drawText(tr, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shown);
  } else {
    p.drawText(tr, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, message_);
  }
  if (action_) {
    QFont af = theme_.text.labelLarge.toFont(theme_.fontFamily);
    p.setFont(af);
    p.setPen(theme_.scheme.inversePrimary);
    p.drawText(actionRect().adjusted(0, 0, 0, -2), Qt::AlignCenter, action_->label);
  }
}

}  // namespace kx

#include "moc_kugelix_snack_bar.cpp"
