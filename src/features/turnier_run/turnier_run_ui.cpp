/*
 * Builds the small pieces the tournament screens share: buttons, chips, a dialog frame with a
 * yes/no question in it, failure texts and the glowing wrapper of a closing chip. Colours are read
 * from the theme when a widget is made and written into its style sheet, so a widget shows a later
 * theme only once it is built again. confirm hands openDialog a builder that fills a
 * makeDialogFrame with makeButton buttons, and the answer comes back as an optional QVariant.
 * GoldReveal runs by itself: a delayed animation drives one progress value, from which opacity,
 * margins and glow are derived.
 */
#include "features/turnier_run/turnier_run_ui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/util/errors.h"
#include "features/shell/error_boundary.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

// Falls back to German while no localization is installed, so texts can be looked up before one
// is.
const AppLocalizations& l10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

const AppThemeData& theme() { return themeOf(nullptr); }

namespace {
// Gives #AARRGGBB with the alpha first, so translucent colours keep their opacity in a style
// sheet; Qt::transparent becomes #00000000.
QString css(const QColor& c) { return c.name(QColor::HexArgb); }
}  // namespace

QPushButton* makeButton(const QString& text, ButtonKind kind, char32_t icon, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  const auto& t = theme();
  const auto& s = t.scheme;
  // The border is transparent except for the outlined kind, but it still takes its pixel, so the
  // kinds come out equally large for the same text.
  QColor bg, fg, border = Qt::transparent;
  switch (kind) {
    case ButtonKind::filled: bg = s.primary, fg = s.onPrimary; break;
    case ButtonKind::danger: bg = s.error, fg = s.onError; break;
    case ButtonKind::outlined: bg = Qt::transparent, fg = s.primary, border = s.outline; break;
    case ButtonKind::text: bg = Qt::transparent, fg = s.primary; break;
  }
  if (icon) {
    b->setIcon(glyphIcon(icon, fg));
    b->setIconSize(QSize(18, 18));
  }
  b->setCursor(Qt::PointingHandCursor);
  b->setMinimumHeight(36);
  // The radius of 18 is half the minimum height of 36, which gives fully round ends. A disabled
  // text button gets no fill, since it has none when enabled either.
  b->setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:1px solid %3;border-radius:18px;"
                                  "padding:6px 16px;font-weight:600;}"
                                  "QPushButton:disabled{background:%4;color:%5;border-color:transparent;}")
                       .arg(css(bg), css(fg), css(border),
                            css(kind == ButtonKind::text ? QColor(Qt::transparent) : withOpacity(s.onSurface, 0.12)),
                            css(withOpacity(s.onSurface, 0.38))));
  return b;
}

QPushButton* makeIconButton(char32_t icon, const QString& tooltip, bool filled, QWidget* parent) {
  auto* b = new QPushButton(parent);
  const auto& s = theme().scheme;
  b->setIcon(glyphIcon(icon, filled ? s.onPrimary : onSurfaceVariantOf(theme())));
  b->setIconSize(QSize(22, 22));
  // The button has no text, so the tooltip doubles as the name a screen reader speaks.
  b->setToolTip(tooltip);
  b->setAccessibleName(tooltip);
  b->setFixedSize(40, 40);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:20px;}"
                                  "QPushButton:hover{background:%2;}QPushButton:disabled{background:%3;}")
                       .arg(css(filled ? s.primary : QColor(Qt::transparent)),
                            css(filled ? s.primary.lighter(110) : withOpacity(s.onSurface, 0.08)),
                            css(filled ? withOpacity(s.onSurface, 0.12) : QColor(Qt::transparent))));
  return b;
}

// The returned root has no parent: it owns the rows and labels inside, and the caller has to put
// it into a dialog or delete it. The body takes the spare height, which keeps the button row at
// the bottom.
DialogFrame makeDialogFrame(const QString& title, int width) {
  const auto& t = theme();
  DialogFrame f;
  f.root = new QWidget;
  f.root->setFixedWidth(width);
  auto* col = new QVBoxLayout(f.root);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  f.titleRow = new QHBoxLayout;
  f.title = styledLabel(title, t.text.titleLarge, t, t.textColor);
  f.title->setWordWrap(true);
  f.titleRow->addWidget(f.title, 1);
  col->addLayout(f.titleRow);
  f.body = new QVBoxLayout;
  f.body->setSpacing(Spacing::m);
  col->addLayout(f.body, 1);
  f.buttons = new QHBoxLayout;
  f.buttons->setSpacing(Spacing::s);
  col->addLayout(f.buttons);
  return f;
}

void openDialog(QWidget* from, const QString& name, std::function<QWidget*(AppDialog&)> build,
                std::function<void(std::optional<QVariant>)> done) {
  showAppDialogAsync<QVariant>(
      from,
      [name, build](AppDialog& d) -> QWidget* {
        // Named before build runs, so build finds the name set and may still replace it.
        d.setObjectName(name);
        return build(d);
      },
      [done](std::optional<QVariant> v) {
        // An empty done is allowed for callers that need no answer.
        if (done) done(std::move(v));
      });
}

// Only the yes button leads to done(true); a dialog that ends without a value counts as no. Unlike
// in openDialog, done must not be empty here, because calling an empty std::function throws.
void confirm(QWidget* from, const QString& title, const QString& text, const QString& yes, bool destructive,
             std::function<void(bool)> done) {
  openDialog(
      from, QStringLiteral("confirmDialog"),
      [title, text, yes, destructive](AppDialog& d) -> QWidget* {
        auto f = makeDialogFrame(title, 420);
        auto* msg = styledLabel(text, theme().text.bodyMedium, theme(), theme().textColor);
        msg->setWordWrap(true);
        f.body->addWidget(msg);
        f.buttons->addStretch(1);
        auto* no = makeButton(l10n()(tx::cancel), ButtonKind::text);
        no->setObjectName(QStringLiteral("confirmNo"));
        auto* ok = makeButton(yes, destructive ? ButtonKind::danger : ButtonKind::filled);
        ok->setObjectName(QStringLiteral("confirmYes"));
        f.buttons->addWidget(no);
        f.buttons->addWidget(ok);
        QPointer<AppDialog> dp(&d);
        QObject::connect(no, &QPushButton::clicked, &d, [dp] {
          if (dp) dp->finish(false);
        });
        QObject::connect(ok, &QPushButton::clicked, &d, [dp] {
          if (dp) dp->finish(true);
        });
        return f.root;
      },
      [done](std::optional<QVariant> v) { done(v && v->toBool()); });
}

// Call it after the scroll area has its widget: without one only the frame and the viewport become
// transparent.
void transparentScroll(QScrollArea* scroll) {
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;border:none;}"));
  scroll->viewport()->setAutoFillBackground(false);
  if (auto* w = scroll->widget()) {
    w->setAutoFillBackground(false);
    w->setAttribute(Qt::WA_TranslucentBackground);
  }
}

void reportFailure(std::exception_ptr e, const QString& where) { shell::reportEscapedFailure(e, where); }

// Rethrows the stored exception to sort it by type. Handlers are tried from top to bottom, so the
// special types stand before std::exception. A null pointer and a thrown value of a foreign type
// both end at the last line.
QString failureText(std::exception_ptr e) {
  try {
    if (e) std::rethrow_exception(e);
  } catch (const StateError& s) {
    return QStringLiteral("Bad state: ") + s.code();
  } catch (const KxError& k) {
    return k.message();
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what());
  } catch (...) {
  }
  return QStringLiteral("unknown exception");
}

}  // namespace kx::turnierrun

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"

namespace kx::turnierrun {

GoldReveal::GoldReveal(QWidget* child, const QColor& color, int delayMs, QWidget* parent)
    : QWidget(parent), child_(child), color_(color) {
  setObjectName(QStringLiteral("goldReveal"));
  auto* l = new QHBoxLayout(this);
  l->setContentsMargins(6, 6, 6, 6);
  l->addWidget(child);
  auto* fx = new QGraphicsOpacityEffect(child);
  fx->setOpacity(0);
  child->setGraphicsEffect(fx);
  auto* a = new QVariantAnimation(this);
  a->setDuration(1100);
  a->setStartValue(0.0);
  a->setEndValue(1.0);
  connect(a, &QVariantAnimation::valueChanged, this, [this, fx](const QVariant& v) {
    v_ = v.toDouble();
    QEasingCurve out(QEasingCurve::BezierSpline);
    out.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    // Tripling the progress ends the fade after a third of the time: at 0.2 the curve is read at
    // 0.6, and from about 0.334 on the child is opaque.
    fx->setOpacity(std::clamp(out.valueForProgress(std::min(3 * v_, 1.0)), 0.0, 1.0));
    const double scale = 0.6 + 0.4 * elasticOutFormula(v_, 0.4);
    // The growth is shown through the side margins, not by a transform: a scale of 0.6 gives 6 +
    // 0.4 * 12 = 10.8, cut to 10, and a scale of 1 or more gives 6. Top and bottom stay at 6, so
    // the height does not move.
    const int m = int(6 + (1 - std::min(scale, 1.0)) * 12);
    layout()->setContentsMargins(m, 6, m, 6);
    update();
  });
  QPointer<QVariantAnimation> ap(a);
  // The timer belongs to this widget, so deleting it during the delay cancels the start.
  QTimer::singleShot(delayMs, this, [ap] {
    if (ap) ap->start();
  });
}

// The 12 are the resting margins of 6 on both sides.
QSize GoldReveal::sizeHint() const { return child_->sizeHint() + QSize(12, 12); }

// The pulse climbs until half time and falls again. At 0.5 it is 1 and alpha is 0.09 + 0.6 = 0.69;
// at 1 it is 0 and alpha rests at 0.18.
void GoldReveal::paintEvent(QPaintEvent*) {
  const double v = v_;
  const double x = v < 0.5 ? v / 0.5 : (1 - v) / 0.5;
  QEasingCurve io(QEasingCurve::BezierSpline);
  io.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  const double pulse = io.valueForProgress(std::clamp(x, 0.0, 1.0));
  const double alpha = std::clamp(0.18 * v + 0.6 * pulse, 0.0, 0.8);
  if (v <= 0) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double spread = 1 + 4 * pulse, blur = 4 + 22 * pulse;
  const QRectF r = QRectF(child_->geometry()).adjusted(-spread, -spread, spread, spread);
  // Three layers, the widest and faintest first: it grows by half the blur at a quarter of alpha,
  // the last one by a sixth at half of alpha. They overlap, so the glow is densest next to the
  // chip.
  for (int i = 3; i >= 1; --i) {
    QPainterPath path;
    const double grow = blur * i / 6.0;
    path.addRoundedRect(r.adjusted(-grow, -grow, grow, grow), 40, 40);
    p.fillPath(path, withOpacity(color_, alpha / (i + 1)));
  }
}

// Takes the old widgets out at once (no lookup finds them), deleting them later.
void discardChildren(QWidget* w) {
  // The loop walks a list of its own, so taking children out does not disturb it. Deletion waits
  // for the event loop because the call may come from a click handler of one of these children.
  for (auto* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->hide();
    child->setParent(nullptr);
    child->deleteLater();
  }
}

// A chip of the header row: an optional leading icon, the label, selected or not.
QPushButton* chipButton(const QString& label, char32_t icon, const QColor& iconColor, bool selected, bool enabled,
                        const std::optional<QColor>& selectedFill) {
  const auto& t = theme();
  const auto& s = t.scheme;
  auto* b = new QPushButton(label);
  if (icon) {
    b->setIcon(glyphIcon(icon, iconColor));
    b->setIconSize(QSize(18, 18));
  }
  b->setCheckable(true);
  b->setChecked(selected);
  b->setEnabled(enabled);
  b->setCursor(Qt::PointingHandCursor);
  // Only the fill of a selected chip can be replaced; its label keeps onSecondaryContainer, so a
  // passed fill has to be readable under that colour.
  const QColor fill = selectedFill.value_or(s.secondaryContainer);
  b->setStyleSheet(QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %2;border-radius:8px;"
                                  "padding:5px 12px;font-weight:500;}"
                                  "QPushButton:checked{background:%3;color:%4;border-color:%3;}"
                                  "QPushButton:disabled{color:%5;border-color:%6;}")
                       .arg(css(t.textColor), css(s.outlineVariant), css(fill), css(s.onSecondaryContainer),
                            css(withOpacity(s.onSurface, 0.38)), css(withOpacity(s.onSurface, 0.12))));
  return b;
}

}  // namespace kx::turnierrun
