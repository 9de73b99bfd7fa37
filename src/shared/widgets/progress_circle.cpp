/*
 * Paints a turning arc and puts it in place of a button's label while work runs. The angle comes
 * from a looping motion and is read at each paint, so the widget keeps no rotation itself. A
 * button's busy state is not stored either: it is the presence of a direct child circle with the
 * expected object name, while the idle text, icon and minimum size wait in dynamic properties on
 * the button.
 */
#include "shared/widgets/progress_circle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QPainter>

#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/motion.h"

namespace kx {

namespace {
constexpr int kTurnMs = 1100;
// A small arc: at thirty frames it moves a few pixels a frame.
constexpr int kFps = 30;
const char* const kIdleText = "kxIdleText";
const char* const kIdleIcon = "kxIdleIcon";
const char* const kIdleMinSize = "kxIdleMinSize";
const char* const kCircleName = "progressCircle";
}  // namespace

ProgressCircle::ProgressCircle(int size, double stroke, std::optional<QColor> color, QWidget* parent)
    : ProgressCircle(size, stroke, ThemeColor::fixed(color.value_or(QColor())), currentAppTheme(), parent) {
  // The delegated constructor has stored a copy of the theme; without it paintEvent reads the
  // current app theme at every paint.
  theme_.reset();
}

ProgressCircle::ProgressCircle(int size, double stroke, ThemeColor color, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), size_(size), stroke_(stroke), color_(color), theme_(theme) {
  keepApplied(this, [this] {
    if (theme_ && appearanceChangeInProgress() && !keepsOwnColours(this)) *theme_ = followedColours(*theme_);
  });
  setObjectName(QString::fromLatin1(kCircleName));
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  turn_ = new LoopMotion(this, kFps, LoopMotion::Reduced::runs);
}

double ProgressCircle::angle() const { return 360 * turn_->phase(kTurnMs); }

void ProgressCircle::centreOnParent() {
  // Without a parent the flag stays unset, so a call after reparenting can still take effect.
  if (centred_ || !parentWidget()) return;
  centred_ = true;
  parentWidget()->installEventFilter(this);
  place();
}

void ProgressCircle::place() {
  if (QWidget* p = parentWidget()) move((p->width() - width()) / 2, (p->height() - height()) / 2);
}

bool ProgressCircle::eventFilter(QObject* watched, QEvent* event) {
  if (centred_ && watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

void ProgressCircle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const AppThemeData& t = theme_ ? *theme_ : currentAppTheme();
  QPen pen(color_.orElse(t, t.scheme.primary), stroke_);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  // A pen is centred on its path, so half the stroke is inset on each side: size 18 with stroke 2
  // leaves a 16-pixel square at (1, 1).
  const QRectF r = QRectF(rect()).adjusted(stroke_ / 2, stroke_ / 2, -stroke_ / 2, -stroke_ / 2);
  // Angles are in sixteenths of a degree and count anticlockwise, so the minus turns the arc
  // clockwise: 90 degrees starts at -1440.
  p.drawArc(r, int(-angle() * 16), 270 * 16);
}

ProgressCircle* buttonProgressCircle(const QAbstractButton* button) {
  return button ? button->findChild<ProgressCircle*>(QString::fromLatin1(kCircleName), Qt::FindDirectChildrenOnly)
                : nullptr;
}

bool buttonBusy(const QAbstractButton* button) { return buttonProgressCircle(button) != nullptr; }

void setButtonBusy(QAbstractButton* button, bool busy, int size) {
  // Saving again while busy would overwrite the idle text and icon with the emptied ones, so a
  // repeated call only sets the enabled state.
  if (!button || busy == buttonBusy(button)) {
    if (button) button->setEnabled(!busy);
    return;
  }
  if (busy) {
    button->setProperty(kIdleText, button->text());
    button->setProperty(kIdleIcon, button->icon());
    button->setProperty(kIdleMinSize, button->minimumSize());
    // Must come before the text and icon are cleared, as the size hint then no longer covers them.
    button->setMinimumSize(button->minimumSize().expandedTo(button->sizeHint()));
    button->setText(QString());
    button->setIcon(QIcon());
    button->setEnabled(false);
    auto* circle = new ProgressCircle(size, 2, std::nullopt, button);
    circle->centreOnParent();
    circle->show();
  } else {
    // Deleted at once, not later, so that buttonBusy is false as soon as this returns.
    delete buttonProgressCircle(button);
    button->setText(button->property(kIdleText).toString());
    button->setIcon(button->property(kIdleIcon).value<QIcon>());
    button->setMinimumSize(button->property(kIdleMinSize).toSize());
    button->setEnabled(true);
  }
}

}  // namespace kx

#include "moc_progress_circle.cpp"
