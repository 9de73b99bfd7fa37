#include "shared/style/kugelix_style.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "shared/style/palette.h"

namespace kx {

namespace {

enum class ButtonKind { filled, tonal, text };

ButtonKind buttonKind(const QStyleOption* option) {
  if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
    if (b->features & QStyleOptionButton::Flat) return ButtonKind::text;
    if (b->features & (QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton)) {
      // Only the button that is the default right now is filled.
      if (b->features & QStyleOptionButton::DefaultButton) return ButtonKind::filled;
    }
  }
  return ButtonKind::tonal;
}

QColor overlay(const QColor& base, const QColor& on, double opacity) {
  return alphaBlend(withOpacity(on, opacity), base);
}

// A value field under a wheel that scrolls a long form must not change:
// combo boxes, spin boxes and sliders take the wheel only while focused and
// otherwise pass it on to what scrolls around them.
class WheelGuard : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // The window's focus, also while another window is active.
    const QWidget* focus = w->window()->focusWidget();
    if (focus && (focus == w || w->isAncestorOf(focus))) return false;
    // Ignored and filtered: the application hands it to the parent.
    event->ignore();
    return true;
  }
};

bool guardsWheel(const QWidget* w) {
  return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         (qobject_cast<const QAbstractSlider*>(w) && !w->inherits("QScrollBar"));
}

QObject* wheelGuard() {
  static QPointer<WheelGuard> guard;
  if (!guard) guard = new WheelGuard(QCoreApplication::instance());
  return guard;
}

void keepPopupInside(QWidget* popup, const QRect& area) {
  QRect g = popup->geometry();
  // A list can scroll: it gets no taller than the window. A menu keeps its
  // height and, when taller, starts at the window's top.
  if (!qobject_cast<QMenu*>(popup) && g.height() > area.height()) g.setHeight(area.height());
  const auto clampAxis = [](int pos, int size, int lo, int hi) {
    return size >= hi - lo ? lo : std::clamp(pos, lo, hi - size);
  };
  g.moveTo(clampAxis(g.x(), g.width(), area.left(), area.right() + 1),
           clampAxis(g.y(), g.height(), area.top(), area.bottom() + 1));
  if (g != popup->geometry()) popup->setGeometry(g);
}

// The window a popup belongs to: the first one up its parents that is no
// popup itself (a submenu belongs to its menu's window).
QWidget* ownerWindow(const QWidget* popup) {
  for (const QWidget* p = popup->parentWidget(); p; p = p->parentWidget()) {
    QWidget* win = p->window();
    if (win->windowType() != Qt::Popup) return win;
    p = win;
  }
  QWidget* active = QApplication::activeWindow();
  return active && active->windowType() != Qt::Popup ? active : nullptr;
}

// Menus, a combo box's list and a completer's list open inside the window
// they belong to, not merely inside the screen: on a large screen a small
// window's menu at its right or lower edge would otherwise hang out past it.
class PopupPlacement : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    auto* popup = qobject_cast<QWidget*>(watched);
    if (!popup || !popup->isWindow() || popup->windowType() != Qt::Popup) return false;
    const QWidget* owner = ownerWindow(popup);
    if (!owner || !owner->isVisible()) return false;
    keepPopupInside(popup, QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size()));
    return false;
  }
};

QObject* popupPlacement() {
  static QPointer<PopupPlacement> placement;
  if (!placement) placement = new PopupPlacement(QCoreApplication::instance());
  return placement;
}

}  // namespace

KugelixStyle::KugelixStyle(AppThemeData theme)
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), theme_(std::move(theme)) {}

int KugelixStyle::controlHeight() const { return theme_.platform == UiPlatform::ios ? 44 : 40; }

void KugelixStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QLineEdit*>(widget)) {
    widget->setAttribute(Qt::WA_Hover, true);
  }
  if (widget->isWindow() && widget->windowType() == Qt::Popup) widget->installEventFilter(popupPlacement());
  if (guardsWheel(widget)) {
    // Reached by Tab or a click, never by the wheel alone.
    if (widget->focusPolicy() == Qt::WheelFocus) widget->setFocusPolicy(Qt::StrongFocus);
    widget->installEventFilter(wheelGuard());
  }
  // Keep the text clear of the rounded ends of the field.
  if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && edit->hasFrame()) {
    edit->setTextMargins(Spacing::m, 0, Spacing::m, 0);
  }
}

void KugelixStyle::polish(QPalette& palette) { palette = paletteFor(theme_); }

int KugelixStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_LayoutLeftMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutBottomMargin: return Spacing::l;
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing: return Spacing::s;
    case PM_ButtonMargin: return Spacing::xl;
    case PM_DefaultFrameWidth: return 1;
    case PM_ButtonIconSize:
    case PM_SmallIconSize: return 18;
    case PM_ToolBarIconSize: return 24;
    // A tab bar's arrows are buttons a finger must hit; the toolkit's own
    // are a sliver that a long tab label runs under.
    case PM_TabBarScrollButtonWidth: return kTabScrollButtonWidth;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical: return 0;
    default: return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int KugelixStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_DialogButtonLayout:
      return theme_.platform == UiPlatform::ios ? QDialogButtonBox::MacLayout : QDialogButtonBox::GnomeLayout;
    case SH_UnderlineShortcut:
    case SH_EtchDisabledText: return 0;
    case SH_ItemView_ShowDecorationSelected: return 1;
    default: return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

QSize KugelixStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
  QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
  switch (type) {
    case CT_PushButton:
      s.setHeight(std::max(s.height(), controlHeight()));
      s.setWidth(std::max(s.width(), size.width() + 2 * Spacing::xl));
      break;
    case CT_LineEdit: s.setHeight(std::max(s.height(), controlHeight() + Spacing::s)); break;
    case CT_ComboBox:
      s.setHeight(std::max(s.height(), controlHeight() + Spacing::s));
      // The room subControlRect puts before the text: without it the longest entry is cut.
      s.setWidth(s.width() + Spacing::s);
      break;
    default: break;
  }
  return s;
}

void KugelixStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  const ColorScheme& cs = theme_.scheme;
  switch (element) {
    case PE_PanelButtonCommand: {
      const ButtonKind kind = buttonKind(option);
      const bool enabled = option->state & State_Enabled;
      const bool pressed = option->state & (State_Sunken | State_On);
      const bool hover = option->state & State_MouseOver;
      QColor fill;
      QColor on;
      switch (kind) {
        case ButtonKind::filled:
          fill = cs.primary;
          on = cs.onPrimary;
          break;
        case ButtonKind::tonal:
          fill = cs.secondaryContainer;
          on = cs.onSecondaryContainer;
          break;
        case ButtonKind::text:
          fill = QColor(0, 0, 0, 0);
          on = cs.primary;
          break;
      }
      if (!enabled) {
        fill = kind == ButtonKind::text ? QColor(0, 0, 0, 0) : withOpacity(cs.onSurface, 0.12);
      } else if (pressed) {
        fill = overlay(fill, on, 0.12);
      } else if (hover) {
        fill = overlay(fill, on, 0.08);
      }
      const QRectF r = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
      const qreal radius = std::min<qreal>(theme_.radius, r.height() / 2.0);
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(Qt::NoPen);
      painter->setBrush(fill);
      painter->drawRoundedRect(r, radius, radius);
      if (enabled && (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange)) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(cs.primary, 2));
        painter->drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
      }
      painter->restore();
      return;
    }
    case PE_FrameLineEdit:
    case PE_PanelLineEdit: {
      const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      const bool frameless = frame && frame->lineWidth <= 0;  // e.g. the editor inside a spin box
      if (frameless || (widget && !qobject_cast<const QLineEdit*>(widget))) {
        // Spin boxes and combo boxes keep the base style's frames around their buttons.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
      }
      const bool focus = option->state & State_HasFocus;
      const bool enabled = option->state & State_Enabled;
      const QRectF r = QRectF(option->rect).adjusted(1, 1, -1, -1);
      const qreal radius = std::min<qreal>(theme_.radius, r.height() / 2.0);
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      if (element == PE_PanelLineEdit) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(option->palette.brush(QPalette::Base));
        painter->drawRoundedRect(r, radius, radius);
      }
      QColor border = focus ? cs.primary : cs.outline;
      if (!enabled) border = withOpacity(cs.onSurface, 0.12);
      painter->setBrush(Qt::NoBrush);
      painter->setPen(QPen(border, focus ? 2 : 1));
      painter->drawRoundedRect(r, radius, radius);
      painter->restore();
      return;
    }
    case PE_IndicatorCheckBox: {
      // The base style's box is dark on dark in the dark schemes: an outlined
      // box that fills with the primary colour when checked.
      const bool enabled = option->state & State_Enabled;
      const bool on = option->state & (State_On | State_NoChange);
      const QRectF r = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
      const QColor ink = enabled ? cs.primary : withOpacity(cs.onSurface, 0.38);
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawRoundedRect(r.adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
        painter->setPen(QPen(enabled ? cs.onPrimary : cs.surface, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (option->state & State_NoChange) {
          painter->drawLine(QPointF(r.left() + r.width() * 0.25, r.center().y()),
                            QPointF(r.right() - r.width() * 0.25, r.center().y()));
        } else {
          const QPointF tick[] = {{r.left() + r.width() * 0.22, r.top() + r.height() * 0.52},
                                  {r.left() + r.width() * 0.42, r.top() + r.height() * 0.72},
                                  {r.left() + r.width() * 0.78, r.top() + r.height() * 0.30}};
          painter->drawPolyline(tick, 3);
        }
      } else {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(enabled ? cs.onSurfaceVariant : withOpacity(cs.onSurface, 0.38), 2));
        painter->drawRoundedRect(r, 2, 2);
      }
      painter->restore();
      return;
    }
    case PE_FrameFocusRect: {
      // Buttons, fields and drop-downs show the focus in their own border;
      // the rest (icon buttons, check boxes, tabs) get a ring once the
      // keyboard moves it, never for a click alone.
      // A button drawn by its own style sheet (the pills) gets the ring in
      // its text colour, inside its fill.
      const bool sheetButton = qobject_cast<const QPushButton*>(widget) && !widget->styleSheet().isEmpty();
      if ((qobject_cast<const QPushButton*>(widget) && !sheetButton) || qobject_cast<const QLineEdit*>(widget) ||
          qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget))
        return;
      if (!(option->state & State_KeyboardFocusChange)) return;
      QRectF r = QRectF(qobject_cast<const QToolButton*>(widget) || sheetButton ? widget->rect() : option->rect);
      r.adjust(1, 1, -1, -1);
      const auto* bar = qobject_cast<const QTabBar*>(widget);
      const bool tight = sheetButton && widget->property(kTightLabelMark).toBool();
      if (bar && bar->tabAt(option->rect.center()) >= 0) {
        // The sheet hands in the tight text box: the ring goes round the
        // whole tab instead, above its indicator line.
        r = QRectF(bar->tabRect(bar->tabAt(option->rect.center()))).adjusted(2, 2, -2, -5);
      } else if (tight) {
        // Text in a tight box: the ring stands in the box's padding, round
        // the label only, not inset into its letters.
        r.setWidth(std::min(r.width(), qreal(widget->sizeHint().width() - 2)));
      } else if (sheetButton) {
        r.adjust(2, 2, -2, -2);
      }
      // A tight label's ring has small corners, clear of its first and last letters.
      const qreal radius = std::min<qreal>(theme_.radius, r.height() / (tight ? 4.0 : 2.0));
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setBrush(Qt::NoBrush);
      painter->setPen(QPen(sheetButton ? option->palette.color(QPalette::ButtonText) : cs.primary, 2));
      painter->drawRoundedRect(r, radius, radius);
      painter->restore();
      return;
    }
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
}

void KugelixStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element == CE_PushButtonLabel) {
    if (const auto* b = qstyleoption_cast<const QStyleOptionButton*>(option)) {
      QStyleOptionButton copy(*b);
      const ColorScheme& cs = theme_.scheme;
      QColor on;
      switch (buttonKind(option)) {
        case ButtonKind::filled: on = cs.onPrimary; break;
        case ButtonKind::tonal: on = cs.onSecondaryContainer; break;
        case ButtonKind::text: on = cs.primary; break;
      }
      if (!(option->state & State_Enabled)) on = withOpacity(cs.onSurface, 0.38);
      copy.palette.setColor(QPalette::ButtonText, on);
      QProxyStyle::drawControl(element, &copy, painter, widget);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

QRect KugelixStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                   const QWidget* widget) const {
  QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
  // The rounded field needs room before the text, as line edits have.
  if (control == CC_ComboBox && sub == SC_ComboBoxEditField) r.adjust(Spacing::s, 0, 0, 0);
  return r;
}

}  // namespace kx

#include "moc_kugelix_style.cpp"
