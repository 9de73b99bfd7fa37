/*
 * Builds labels, switches, framed boxes, dropdowns, a scrolling page and an information dialog
 * from plain Qt widgets, and helps a screen replace its content in place. A tap on a tile goes
 * through its switch to a callback, and the switch itself goes on showing the value it was built
 * with until the tile is built anew. For a rebuild, a FocusKeeper is made before the old widgets
 * go and destroyed once the new ones stand; clearLayout may empty the old layout in between. The
 * keeper records the focused widget and its path below the window, then gives the focus back to
 * that widget or to its successor on the same path.
 */
#include "shared/widgets/kit_blocks.h"

#include "shared/style/appearance_change.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QPainter>
#include <QScrollBar>

#include "core/design/kugelix_colors.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/theme_scope.h"

namespace kx::kit {

QWidget* column(QWidget* parent, int spacing) {
  auto* w = new QWidget(parent);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(spacing);
  return w;
}

// Null when the widget has no layout or one of another kind, so it suits what column() returns.
// The widget itself must not be null.
QVBoxLayout* colOf(QWidget* w) { return qobject_cast<QVBoxLayout*>(w->layout()); }

QLabel* text(const QString& s, const TextStyle& style, const AppThemeData& theme, const QColor& color, bool wrap,
             QWidget* parent) {
  auto* l = styledLabel(s, style, theme, color, parent);
  l->setWordWrap(wrap);
  return l;
}

QLabel* text(const QString& s, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color, bool wrap,
             QWidget* parent) {
  auto* l = styledLabel(s, style, theme, color, parent);
  l->setWordWrap(wrap);
  return l;
}

QLabel* muted(const QString& s, const AppThemeData& theme, bool wrap, QWidget* parent) {
  return text(s, theme.text.bodySmall, theme, onSurfaceVariantOf, wrap, parent);
}

// ---- ToggleSwitch ----

ToggleSwitch::ToggleSwitch(const AppThemeData& theme, QWidget* parent) : QAbstractButton(parent), theme_(theme) {
  followTheme(this, theme_);
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& s = theme_.scheme;
  // For a 52 by 32 widget the track is 50 by 30 with end radius 15. Switched on, the knob is 24
  // wide with its centre at x = 51 - 3 - 12 = 36; switched off it is 20 wide with its centre at x
  // = 1 + 5 + 10 = 16.
  const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double r = track.height() / 2;
  const bool on = isChecked();
  p.setPen(on ? QPen(Qt::NoPen) : QPen(s.outline, 1.5));
  p.setBrush(on ? (isEnabled() ? s.primary : withOpacity(s.onSurface, 0.12)) : surfaceHighestOf(theme_));
  p.drawRoundedRect(track, r, r);
  const double d = on ? track.height() - 6 : track.height() - 10;
  const double cx = on ? track.right() - 3 - d / 2 : track.left() + 5 + d / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(on ? s.onPrimary : s.outline);
  p.drawEllipse(QPointF(cx, track.center().y()), d / 2, d / 2);
}

// ---- SwitchTile ----

SwitchTile::SwitchTile(const QString& title, const QString& explanation, bool on, std::function<void(bool)> onToggle,
                       const AppThemeData& theme, char32_t leading, QWidget* parent)
    : QWidget(parent), title_(title) {
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, Spacing::s, 0, Spacing::s);
  row->setSpacing(Spacing::l);
  if (leading) row->addWidget(iconLabel(leading, 22, onSurfaceVariantOf, theme, this), 0, Qt::AlignTop);
  auto* col = new QVBoxLayout;
  col->setSpacing(Spacing::xxs);
  col->addWidget(text(title, theme.text.bodyLarge, theme, &ColorScheme::onSurface, true, this));
  if (!explanation.isEmpty()) col->addWidget(muted(explanation, theme, true, this));
  row->addLayout(col, 1);
  switch_ = new ToggleSwitch(theme, this);
  switch_->setChecked(on);
  switch_->setAccessibleName(title);
  row->addWidget(switch_, 0, Qt::AlignVCenter);
  // A click has already flipped the checkable button, so it is set back to the built value and
  // only the wish for the opposite is reported. The owner accepts it by building the tile with the
  // new value; until then another click reports the same wish again. setChecked does not emit
  // clicked, so this does not call itself.
  connect(switch_, &QAbstractButton::clicked, this, [this, on, onToggle] {
    switch_->setChecked(on);
    if (onToggle) onToggle(!on);
  });
}

void SwitchTile::mouseReleaseEvent(QMouseEvent* e) {
  // A press dragged off the tile before release does nothing. click() takes the same path as a
  // click on the switch, and does nothing while the switch is disabled.
  if (e->button() == Qt::LeftButton && rect().contains(e->pos())) switch_->click();
}

SwitchTile* boundSwitch(const QString& title, const QString& explanation, bool& flag, std::function<void()> after,
                        const AppThemeData& theme, char32_t leading) {
  // The tile keeps this address and writes through it on a later click, so the flag must outlive
  // the tile. The flag is written before `after` runs, so a rebuild started there reads the new
  // value.
  bool* f = &flag;
  return new SwitchTile(
      title, explanation, flag,
      [f, after](bool on) {
        *f = on;
        if (after) after();
      },
      theme, leading);
}

// ---- OutlinedBox ----

OutlinedBox::OutlinedBox(const QString& caption, char32_t ic, QWidget* content, const AppThemeData& theme,
                         const QString& help, QWidget* parent)
    : QWidget(parent), theme_(theme), caption_(caption) {
  followTheme(this, theme_);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::m, Spacing::l, Spacing::m, Spacing::m);
  col->setSpacing(Spacing::s);
  if (ic || !caption.isEmpty()) {
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::s);
    if (ic) head->addWidget(iconLabel(ic, 18, onSurfaceVariantOf, theme, this));
    head->addWidget(text(caption, theme.text.bodySmall, theme, onSurfaceVariantOf, false, this), 1);
    col->addLayout(head);
  }
  if (content) {
    content->setParent(this);
    col->addWidget(content);
  }
  if (!help.isEmpty()) col->addWidget(muted(help, theme, true, this));
}

void OutlinedBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(theme_.scheme.outline, 1));
  p.setBrush(Qt::NoBrush);
  // The half pixels put the 1 px line on pixel centres, which keeps it sharp. The top edge lies 6
  // px lower than the others: a 100 by 60 box gets a frame from (0.5, 6.5) to (99.5, 59.5).
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 6.5, -0.5, -0.5), 12, 12);
}

// ---- DropdownField ----

DropdownField::DropdownField(const QString& caption, std::vector<Entry> entries, const QVariant& current,
                             std::function<void(const QVariant&)> onChosen, const AppThemeData& theme, char32_t ic,
                             const QString& help, QWidget* parent)
    : QWidget(parent), caption_(caption), entries_(std::move(entries)), onChosen_(std::move(onChosen)) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::xs);
  if (ic) head->addWidget(iconLabel(ic, 16, onSurfaceVariantOf, theme, this));
  head->addWidget(text(caption, theme.text.bodySmall, theme, onSurfaceVariantOf, false, this), 1);
  col->addLayout(head);
  combo_ = new QComboBox(this);
  combo_->setAccessibleName(caption);
  combo_->setMinimumHeight(40);
  // The width hint follows six characters and the icon instead of the longest entry, so a long
  // text cannot force the form wider.
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  combo_->setMinimumContentsLength(6);
  int index = -1;
  for (size_t i = 0; i < entries_.size(); ++i) {
    combo_->addItem(entries_[i].icon, entries_[i].text, entries_[i].value);
    if (entries_[i].value == current) index = int(i);
  }
  // Adding the first entry to an empty combo box selects it, so -1 must be set to show that no
  // entry equals `current`. With duplicate values the last one is selected here, while choose()
  // takes the first.
  combo_->setCurrentIndex(index);
  col->addWidget(combo_);
  if (!help.isEmpty()) col->addWidget(muted(help, theme, true, this));
  // activated comes from the user's choice only, also when the same entry is picked again; setting
  // the index in code does not run the callback.
  connect(combo_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
    if (i >= 0 && i < int(entries_.size()) && onChosen_) onChosen_(entries_[size_t(i)].value);
  });
}

// Acts as if the user had picked the value: the callback is called directly because
// setCurrentIndex does not emit activated. A value not among the entries changes nothing and calls
// nothing.
void DropdownField::choose(const QVariant& value) {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].value == value) {
      combo_->setCurrentIndex(int(i));
      if (onChosen_) onChosen_(value);
      return;
    }
}

// ---- ScrollPage ----

ScrollPage::ScrollPage(int maxWidth, QWidget* parent) : QScrollArea(parent), maxWidth_(maxWidth) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ScrollPage::setContent(QWidget* content) {
  // Read before the old widget is taken out, since the scroll range changes with it. Setting it
  // again at the end is limited to the range the bar has by then.
  const int pos = verticalScrollBar()->value();
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("ScrollPageHolder"));
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  row->addStretch(1);
  content->setMaximumWidth(maxWidth_);
  content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  // The large stretch gives the content nearly all the width until its maximum stops it, and the
  // equal stretches then centre it. Of 1020 px inside the margins, a maximum of 600 leaves about
  // 210 on either side.
  row->addWidget(content, 100);
  row->addStretch(1);
  auto* outer = new QWidget;
  auto* col = new QVBoxLayout(outer);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(holder);
  // Takes up the spare height of a tall viewport, so short content stays at the top instead of
  // being stretched.
  col->addStretch(1);
  // setWidget would delete the previous widget at once. Taken out first and deleted later, it
  // survives until a handler running inside it, such as the click that caused the rebuild, has
  // returned.
  QWidget* old = takeWidget();
  setWidget(outer);
  content_ = content;
  if (old) old->deleteLater();
  verticalScrollBar()->setValue(pos);
}

// ---- dialogs ----

void showInfoDialog(QWidget* parent, const QString& title, QWidget* content, int width, const QString& closeText) {
  const auto& theme = currentAppTheme();
  // Captures copies, the theme included, so it does not depend on this function's locals when it
  // runs. It hands `content` over to the scroll area, so it can serve one dialog only.
  auto build = [=](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("InfoDialogContent"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::l);
    col->addWidget(text(title, theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    auto* scroll = new QScrollArea(w);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->setFixedWidth(width);
    scroll->setWidget(content);
    // Room for the scroll bar beside the fixed-width content, which would otherwise be cut off
    // with horizontal scrolling switched off.
    scroll->setFixedWidth(width + scroll->verticalScrollBar()->sizeHint().width());
    QWidget* win = parent ? parent->window() : nullptr;
    // An 800 px window at text scale 1.25 leaves 800 - 275 = 525; a 400 px window at scale 1 would
    // leave 180 and gets 200.
    const int maxH = win ? std::max(200, win->height() - int(220 * appTextScale())) : 480;
    scroll->setMinimumHeight(std::min(content->sizeHint().height(), maxH));
    scroll->setMaximumHeight(maxH);
    col->addWidget(scroll, 1);
    d.addButton(closeText, AppDialog::Button::plain, [&d] {
       d.finish(true);
     })->setObjectName(QStringLiteral("infoClose"));
    return w;
  };
  showAppDialogAsync<bool>(parent, build, {});
}

namespace {

QString placeKey(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The shown children of `parent` with the key `key`, in their order.
QList<QWidget*> shownNamed(const QWidget* parent, const QString& key) {
  QList<QWidget*> out;
  // Direct children only, in the order of the child list, which need not be the layout's order.
  // Hidden widgets are not counted, so old ones awaiting deletion do not shift the index of their
  // successors.
  for (QObject* o : parent->children())
    if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisible() && placeKey(c) == key) out << c;
  return out;
}

// "key#index" per level below the window.
QStringList placeOf(QWidget* w) {
  QStringList out;
  for (; w && !w->isWindow(); w = w->parentWidget()) {
    const QString key = placeKey(w);
    // The second shown unnamed line edit in a child named "form" gives "form#0", "QLineEdit#1". A
    // hidden widget gets index -1, which widgetAtPlace refuses.
    out.prepend(key + QLatin1Char('#') + QString::number(shownNamed(w->parentWidget(), key).indexOf(w)));
  }
  return out;
}

QWidget* widgetAtPlace(QWidget* window, const QStringList& place) {
  QWidget* at = window;
  for (const QString& step : place) {
    // The last '#' is the separator, as an object name may hold one too: "a#b#2" is key "a#b" with
    // index 2.
    const int hash = step.lastIndexOf(QLatin1Char('#'));
    const auto named = shownNamed(at, step.left(hash));
    const int index = step.mid(hash + 1).toInt();
    if (index < 0 || index >= named.size()) return nullptr;
    at = named[index];
  }
  return at;
}

}  // namespace

FocusKeeper::FocusKeeper() : focused_(QApplication::focusWidget()) {
  if (auto* e = qobject_cast<QLineEdit*>(focused_.data())) cursor_ = e->cursorPosition();
  if (focused_) {
    window_ = focused_->window();
    place_ = placeOf(focused_);
    // Otherwise Qt would pass the focus to the next widget when this one is hidden or deleted.
    // With the focus empty, the destructor can also tell whether something else has taken it
    // since.
    focused_->clearFocus();
  }
}

FocusKeeper::~FocusKeeper() {
  // Nothing to do when the widget has the focus again, or when it is gone and no window is left
  // either, which includes the case that nothing was focused at the start.
  if (focused_ ? focused_->hasFocus() : !window_) return;
  // Holds copies of the members, because the queued call runs after this object is gone.
  auto restore = [w = focused_, window = window_, place = place_, cursor = cursor_] {
    // A focus set during the rebuild, by a new dialog for instance, wins over the old one.
    if (QApplication::focusWidget()) return;
    QPointer<QWidget> to = w;
    // Built anew: the one in its place, when it takes the focus the same way.
    if ((!to || !to->isVisible()) && window) {
      QWidget* there = widgetAtPlace(window, place);
      // While the old widget still exists its successor must be of the same class; once it is
      // gone, the path and a focus policy have to do.
      if (there && there->focusPolicy() != Qt::NoFocus && (!w || there->metaObject() == w->metaObject())) to = there;
    }
    if (!to || !to->isVisible() || to->hasFocus()) return;
    to->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(to.data()); e && cursor >= 0) e->setCursorPosition(cursor);
  };
  // Shown again only once its new layout shows it: then. The window waits,
  // as the field itself may be gone by then.
  if (focused_ && focused_->isVisible()) restore();
  else QMetaObject::invokeMethod(window_.data(), restore, Qt::QueuedConnection);
}

void clearLayout(QLayout* layout, const std::vector<QWidget*>& keep, QWidget* holder) {
  // takeAt hands the item over, so it must be deleted here; index 0 is taken again and again
  // because the rest move up.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      if (std::find(keep.begin(), keep.end(), w) != keep.end()) {
        w->hide();
        // A kept widget stays explicitly hidden, so the caller must show it after laying it out
        // again. With a null holder it has no parent and the caller must own it.
        w->setParent(holder);
      } else {
        // Out of the tree at once, so nothing finds it before it is deleted.
        w->hide();
        w->setParent(nullptr);
        w->deleteLater();
      }
    } else if (QLayout* l = item->layout()) {
      // Widgets in a nested layout are children of the widget around it, not of the layout, so
      // deleting the layout alone would leave them on screen.
      clearLayout(l, keep, holder);
      delete l;  // the item is the layout itself
      continue;
    }
    delete item;
  }
}

}  // namespace kx::kit

#include "moc_kit_blocks.cpp"
