/*
 * Builds a modal layer as a child widget stretched over its host window. An application-wide event
 * filter turns away shortcuts, keys and focus meant for anything under the topmost layer, and
 * records which keys are held so that a closing key does not leak. Content is collected on a
 * surface in a column; the button row is assembled late, when the layer is shown or when a button
 * is added to a visible one. Showing lays out, covers, raises and then queues the choice of focus;
 * hiding hands over the held keys and gives the focus back. The filter and the layers share state
 * through a dynamic property and a few function-local statics.
 */
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/dialog_room.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {

// The same property the navigator uses, so pages it pushes and dialogs count alike when the top
// layer is looked up.
const char* const kLayer = nav::kLayerProperty;
constexpr double kDimOpacity = 0.54;
constexpr int kWindowMargin = Spacing::xl;
// The usual limit, not a hard one: coverWindow lets content with a larger minimum width exceed it
// while the window has room.
constexpr int kMaxSurfaceWidth = 560;
constexpr int kMinSurfaceWidth = 280;
constexpr int kCupertinoRadius = 14;
constexpr int kShadowSteps = 6;

// Asks the application's theme even when the dialog has its own colours: setOwnColours changes the
// palette, not the platform form.
bool cupertino() { return currentAppTheme().platform == UiPlatform::ios; }

// Qt keeps children in stacking order and raise() moves a widget to the end of the list, so the
// first match from the back is the topmost layer. Hidden layers and real windows parented here are
// passed over.
QWidget* topLayerOf(const QWidget* window) {
  if (!window) return nullptr;
  const QObjectList& kids = window->children();
  for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
    auto* w = qobject_cast<QWidget*>(*it);
    if (w && !w->isWindow() && w->isVisible() && w->property(kLayer).toBool()) return w;
  }
  return nullptr;
}

// The top layer of `w`'s window when `w` lies below it, else none.
QWidget* layerAbove(const QWidget* w) {
  // A window lies neither above nor below its own layers, so it gets none here; the Shortcut case
  // of the guard therefore asks topLayerOf for windows itself.
  if (!w || w->isWindow()) return nullptr;
  QWidget* layer = topLayerOf(w->window());
  if (!layer || layer == w || layer->isAncestorOf(w)) return nullptr;
  return layer;
}

// Tests the Tab bit of the policy, so widgets that take focus by click alone are left out of the
// Tab chain and of the initial focus.
bool focusable(const QWidget* w) {
  return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->isWindow();
}

// Prefers the child that last had focus in the layer, so that a diverted key or click does not
// throw the user back to the first field. Next comes the first focusable child, and last the layer
// itself, so that focus does not stay below.
void focusInto(QWidget* layer) {
  if (!layer) return;
  if (QWidget* f = layer->focusWidget(); f && f != layer && layer->isAncestorOf(f) && focusable(f)) {
    f->setFocus(Qt::OtherFocusReason);
    return;
  }
  for (QWidget* c : layer->findChildren<QWidget*>())
    if (focusable(c)) {
      c->setFocus(Qt::OtherFocusReason);
      return;
    }
  layer->setFocus(Qt::OtherFocusReason);
}

// A shortcut event goes to a QShortcut, a QAction or a widget, and the guard needs a widget to
// place it in the window. An action is judged by the first widget it is attached to; with none the
// result is null and the guard lets the event pass.
QWidget* widgetOfShortcut(QObject* o) {
  if (auto* s = qobject_cast<QShortcut*>(o)) return qobject_cast<QWidget*>(s->parent());
  if (auto* a = qobject_cast<QAction*>(o)) {
    for (QObject* x : a->associatedObjects())
      if (auto* w = qobject_cast<QWidget*>(x)) return w;
    return nullptr;
  }
  return qobject_cast<QWidget*>(o);
}

bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Keys held down in a dialog, and those still held when one closed: the
// repeats and the release of the key that closed a dialog reach nothing.
QSet<int>& heldInDialog() {
  static QSet<int> keys;
  return keys;
}
QSet<int>& heldAtClose() {
  static QSet<int> keys;
  return keys;
}
// The widget an Enter was pressed in, before its own handlers moved the focus.
QPointer<QWidget>& enterOrigin() {
  static QPointer<QWidget> w;
  return w;
}

// Keeps keys, focus and shortcuts away from whatever lies below a window's
// top layer: a layer is part of its window, so Qt's own modality (which
// works on windows) does not cover it.
class LayerGuard : public QObject {
 public:
  // One for the application, and gone with it.
  static void install() {
    // The guard is a child of qApp, so the QPointer turns null when the application object goes,
    // and a later application gets a new guard.
    static QPointer<LayerGuard> guard;
    if (guard) return;
    guard = new LayerGuard(qApp);
    qApp->installEventFilter(guard);
  }
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Shortcut: {
        // A shortcut of the window itself, or of anything below its top layer.
        QWidget* w = widgetOfShortcut(o);
        if (!w) return false;
        // A shortcut owned by the window is blocked while any layer is visible, whereas one owned
        // by a widget is blocked only if that widget lies below the top layer.
        if (w->isWindow()) return topLayerOf(w) != nullptr;
        return layerAbove(w) != nullptr;
      }
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool press = e->type() == QEvent::KeyPress;
        // Example: Escape closes a dialog on its press, and hideEvent puts it into this set. Its
        // auto-repeats are swallowed below, and the real release is swallowed too and takes the
        // key out, so the next Escape works normally.
        if (heldAtClose().contains(k->key())) {
          if (!k->isAutoRepeat() && !press) {
            heldAtClose().remove(k->key());
            return true;
          }
          if (k->isAutoRepeat()) return true;
          // A press that is no repeat means the release was never seen here, for instance because
          // it went to another program. The entry is dropped and the press handled as usual, or
          // the key would lose a stroke.
          heldAtClose().remove(k->key());  // pressed anew
        }
        if (!k->isAutoRepeat() && o->isWidgetType()) {
          auto* w = static_cast<QWidget*>(o);
          // Only presses inside a dialog are noted, but a release anywhere clears the key, since
          // the focus may have moved in between.
          if (press && AppDialog::of(w)) heldInDialog().insert(k->key());
          if (!press) heldInDialog().remove(k->key());
          // Qt offers an unused key to the parents in turn and this filter sees each offer. Only
          // the one to the focus widget names the origin; keyPressEvent reads it later.
          if (press && isEnterKey(k->key()) && w == QApplication::focusWidget()) enterOrigin() = w;
        }
        // A key for a widget below the top layer is treated like a shortcut override: it is
        // consumed, not passed on, and the focus moves into the layer so the next key arrives
        // there.
        [[fallthrough]];
      }
      case QEvent::ShortcutOverride:
        if (QWidget* layer = o->isWidgetType() ? layerAbove(static_cast<QWidget*>(o)) : nullptr) {
          focusInto(layer);
          return true;
        }
        return false;
      case QEvent::FocusIn:
        if (QWidget* layer = o->isWidgetType() ? layerAbove(static_cast<QWidget*>(o)) : nullptr) {
          // Queued because Qt is still in the middle of the focus change that sent this event. The
          // layer is the context object and also held by a QPointer, so nothing runs on a layer
          // deleted in the meantime.
          QPointer<QWidget> l(layer);
          QMetaObject::invokeMethod(
              layer, [l] { focusInto(l); }, Qt::QueuedConnection);
        }
        return false;
      default: return false;
    }
  }
};

// Set once a dialog opened with openOver has answered its close, and cleared by showEvent. It
// tells a dialog waiting for its deletion from one still in use.
constexpr const char* kClosed = "kxDialogClosed";

// Set on construction and again on each show, so it can name a dialog that is not on screen yet;
// current() uses it as its last resort.
QPointer<AppDialog>& lastOpened() {
  static QPointer<AppDialog> d;
  return d;
}

}  // namespace

const char* AppDialog::layerProperty() { return kLayer; }

// Call this after the scroll area has its widget: QScrollArea::setWidget switches the widget's
// background fill on, which would cover the surface again.
void clearScrollBackground(QScrollArea* scroll) {
  if (!scroll) return;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setAutoFillBackground(false);
  scroll->viewport()->setAutoFillBackground(false);
  if (QWidget* w = scroll->widget()) w->setAutoFillBackground(false);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
}

// Without an opener the dialog starts as a window without a parent and becomes a layer when
// attachTo is given a widget in a visible window.
AppDialog::AppDialog(QWidget* opener) : QDialog(opener ? opener->window() : nullptr) {
  LayerGuard::install();
  // Marks the dialog for topLayerOf; without it the guard would not hold anything back below it.
  setProperty(kLayer, true);
  setFocusPolicy(Qt::StrongFocus);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(kWindowMargin, kWindowMargin, kWindowMargin, kWindowMargin);
  if (opener) attachTo(opener);
  lastOpened() = this;
}

// The saving note lies in the surface, which goes after this dialog's own
// part: its end must not reach back into that part.
AppDialog::~AppDialog() {
  if (savingNote_) disconnect(savingNote_, &QObject::destroyed, this, nullptr);
}

void AppDialog::attachTo(QWidget* from) {
  if (!from) return;
  opener_ = from;
  // A dialog opened from inside another layer attaches to the window of both, so stacked dialogs
  // are siblings. topLayerOf and openDialogsOver rely on this, as they look at direct children
  // only.
  QWidget* w = from->window();
  // A widget inside this dialog, when the dialog is a window itself, would make it its own parent.
  if (w == this || AppDialog::of(w) == this) return;
  if (!w->isVisible()) {
    // A window not on screen cannot show a layer: a dialog window of its own.
    if (parentWidget() != w || !isWindow()) setParent(w, Qt::Dialog);
    return;
  }
  // Nothing happens when the dialog is already a layer of this window, which matters because
  // setParent hides a widget.
  if (window_ != w || isWindow()) {
    if (window_) window_->removeEventFilter(this);
    window_ = w;
    // Qt::Widget takes away the window flag QDialog sets, which turns the dialog into a plain
    // child. The change of parent hides it, so attaching comes before opening.
    setParent(w, Qt::Widget);
    w->installEventFilter(this);
  }
}

// Every method of the standard form calls this first, so they may come in any order; later calls
// return at once.
void AppDialog::ensureSurface() {
  if (surface_) return;
  auto* surface = new QWidget(this);
  surface->setObjectName(QStringLiteral("DialogSurface"));
  column_ = new QVBoxLayout(surface);
  column_->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l);
  column_->setSpacing(Spacing::l);
  surface_ = surface;
  surface->setMinimumWidth(kMinSurfaceWidth);
  // The dialog watches its surface for LayoutRequest, so that content growing while it is open has
  // the size limits worked out again.
  surface->installEventFilter(this);
  // The cast relies on the grid the constructor installs; another layout on the dialog would break
  // it.
  static_cast<QGridLayout*>(layout())->addWidget(surface, 0, 0, Qt::AlignCenter);
}

void AppDialog::setSurfacePadding(const QMargins& m) {
  ensureSurface();
  column_->setContentsMargins(m);
}

void AppDialog::setTitle(const QString& title, char32_t icon) {
  ensureSurface();
  setWindowTitle(title);
  const auto& theme = surfaceTheme();
  // The icon, the style and the row are fixed by the first call; later calls change only the text.
  if (!title_) {
    QWidget* row = nullptr;
    if (icon) {
      row = new QWidget(surface_);
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(Spacing::m);
      h->addWidget(iconLabel(icon, 26, &ColorScheme::primary, theme, row));
    }
    const TextStyle style = cupertino() ? theme.text.titleMedium.withWeight(600) : theme.text.headlineSmall;
    title_ = styledLabel(title, style, theme, &ColorScheme::onSurface, row ? row : surface_.data());
    title_->setObjectName(QStringLiteral("DialogTitle"));
    title_->setWordWrap(true);
    if (cupertino()) title_->setAlignment(Qt::AlignHCenter);
    if (row) static_cast<QHBoxLayout*>(row->layout())->addWidget(title_, 1);
    // Inserted at the front, so the title stands on top even if the body was set before it.
    column_->insertWidget(0, row ? row : static_cast<QWidget*>(title_));
  }
  title_->setText(title);
}

QLabel* AppDialog::setMessage(const QString& text) {
  const auto& theme = surfaceTheme();
  auto* label = styledLabel(text, theme.text.bodyMedium, theme, onSurfaceVariantOf, nullptr);
  label->setObjectName(QStringLiteral("DialogMessage"));
  label->setWordWrap(true);
  if (cupertino()) label->setAlignment(Qt::AlignHCenter);
  setBody(label);
  // The label belongs to the dialog as its body: a later setBody or setMessage deletes it, so a
  // caller should not keep the pointer beyond that.
  return label;
}

void AppDialog::setBody(QWidget* body) {
  ensureSurface();
  if (body_) {
    column_->removeWidget(body_);
    // Deleted later, not at once, since the new body may be set from a handler of the old one.
    body_->deleteLater();
  }
  body_ = body;
  body->setParent(surface_);
  // A fixed place right after the title, so the body stays above the buttons even when it is
  // replaced while the dialog is open.
  column_->insertWidget(title_ ? 1 : 0, body);
}

const AppThemeData& AppDialog::surfaceTheme() const { return ownTheme_ ? *ownTheme_ : currentAppTheme(); }

// Keeps a copy, so the caller's theme need not outlive the call. The surface is painted from it
// each time, but the title, message and buttons take their colours when made, so those made
// earlier keep the old ones.
void AppDialog::setOwnColours(const AppThemeData& theme) {
  ownTheme_ = std::make_unique<AppThemeData>(theme);
  setProperty(kOwnColoursProperty, true);
  update();
}

// `closes` is false for aside buttons: without `onClick` they do nothing, and they keep the text
// look even when destructive. A given `onClick` replaces the default answer entirely, so it must
// close the dialog itself if the dialog is to close.
QPushButton* AppDialog::makeRowButton(const QString& text, Button kind, std::function<void()> onClick, bool closes) {
  ensureSurface();
  const auto& theme = surfaceTheme();
  QString label = text;
  // Qt reads a single & as the mark of a mnemonic, which would vanish from the label and set up a
  // shortcut. "A & B" is passed as "A && B" and shows as written.
  auto* b = new QPushButton(label.replace(QLatin1Char('&'), QStringLiteral("&&")), surface_);
  b->setCursor(Qt::PointingHandCursor);
  // Otherwise QDialog would make one of its buttons the default for Enter, next to the choice
  // keyPressEvent makes itself.
  b->setAutoDefault(false);
  if (cupertino()) {
    b->setFlat(true);
    QFont f = theme.text.bodyLarge.withWeight(kind == Button::plain ? 400 : 600).toFont(theme.fontFamily);
    b->setFont(f);
    const QColor fg = kind == Button::destructive ? theme.scheme.error : theme.scheme.primary;
    // Greyed while a save waits, as every other button of the kit.
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: %2px; }"
                                    "QPushButton:hover { background: %3; }"
                                    "QPushButton:disabled { color: %4; }")
                         .arg(cssColor(fg))
                         .arg(Spacing::m)
                         .arg(cssColor(withOpacity(theme.scheme.onSurface, 0.06)),
                              cssColor(withOpacity(theme.scheme.onSurface, 0.38))));
  } else if (kind == Button::plain || !closes) {
    const QColor fg = kind == Button::destructive ? theme.scheme.error : theme.scheme.primary;
    b->setFlat(true);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: transparent; border: none; "
                       "border-radius: 20px; padding: 8px 12px; min-height: 24px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:disabled { color: %3; }")
            .arg(cssColor(fg), cssColor(withOpacity(fg, 0.08)), cssColor(withOpacity(theme.scheme.onSurface, 0.38))));
  } else {
    applyButtonStyle(b,
                     kind == Button::destructive ? deleteButtonStyle(theme)
                                                 : ButtonStyle{true, theme.scheme.primary, theme.scheme.onPrimary},
                     theme);
  }
  const bool accepts = kind != Button::plain;
  connect(b, &QPushButton::clicked, this, [this, onClick = std::move(onClick), accepts, closes] {
    if (onClick) onClick();
    else if (!closes) return;
    else if (accepts) accept();
    else reject();
  });
  // Only marks the row as stale. The button gets its place in layoutButtons, which showEvent
  // calls, or the adding method if the dialog is already visible.
  buttonsLaidOut_ = false;
  return b;
}

void AppDialog::placeButtonRow(QBoxLayout* layout) {
  rowPlace_ = layout;
  buttonsLaidOut_ = false;
  if (isVisible()) layoutButtons();
}

QPushButton* AppDialog::addButton(const QString& text, Button kind, std::function<void()> onClick) {
  auto* b = makeRowButton(text, kind, std::move(onClick), true);
  buttons_.push_back(b);
  // The first button that is not plain becomes the one Enter presses. Later ones do not replace
  // it, nor one set before through setPrimaryButton.
  if (kind != Button::plain && !primary_) primary_ = b;
  if (isVisible()) layoutButtons();
  return b;
}

QPushButton* AppDialog::addAsideButton(const QString& text, std::function<void()> onClick, bool destructive) {
  auto* b = makeRowButton(text, destructive ? Button::destructive : Button::plain, std::move(onClick), false);
  asideButtons_.push_back(b);
  if (isVisible()) layoutButtons();
  return b;
}

// Builds the row anew from both button lists. The flag makes repeated calls free, so a new button
// or a new place must clear it first.
void AppDialog::layoutButtons() {
  if (buttonsLaidOut_ || (buttons_.empty() && asideButtons_.empty()) || !column_) return;
  buttonsLaidOut_ = true;
  const auto& theme = surfaceTheme();
  std::vector<QPushButton*> all = asideButtons_;
  all.insert(all.end(), buttons_.begin(), buttons_.end());
  if (buttonRow_) {
    if (rowPlace_) rowPlace_->removeWidget(buttonRow_);
    column_->removeWidget(buttonRow_);
    // The buttons are children of the old row and would be deleted with it, so they move to the
    // surface before the row goes.
    for (QPushButton* b : all) b->setParent(surface_);
    buttonRow_->deleteLater();
  }
  QBoxLayout* place = rowPlace_ ? rowPlace_.data() : column_;
  // A layout not yet installed on a widget has no parent widget; the surface then hosts the row.
  QWidget* host = place->parentWidget() ? place->parentWidget() : surface_.data();
  buttonRow_ = new QWidget(host);
  buttonRow_->setObjectName(QStringLiteral("DialogButtons"));
  auto* row = new QHBoxLayout(buttonRow_);
  row->setContentsMargins(0, 0, 0, 0);
  if (cupertino()) {
    // The iOS alert: the actions side by side in equal parts under a hairline.
    row->setSpacing(0);
    auto* wrap = new QWidget(host);
    wrap->setObjectName(QStringLiteral("DialogButtonsFrame"));
    auto* col = new QVBoxLayout(wrap);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* line = new QFrame(wrap);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(theme.scheme.outlineVariant)));
    col->addWidget(line);
    col->addWidget(buttonRow_);
    bool first = true;
    for (QPushButton* b : all) {
      if (!first) {
        auto* sep = new QFrame(buttonRow_);
        sep->setFixedWidth(1);
        sep->setStyleSheet(QStringLiteral("background: %1;").arg(cssColor(theme.scheme.outlineVariant)));
        row->addWidget(sep);
      }
      first = false;
      b->setParent(buttonRow_);
      // Equal stretch gives each action the same share of the width, apart from the one-pixel
      // separators between them.
      row->addWidget(b, 1);
    }
    place->addWidget(wrap);
    // From here on the row means the whole frame with its hairline. A later rebuild then removes
    // both, and beginSave finds the item that really lies in the layout.
    buttonRow_ = wrap;
    buttonRow_->show();  // a layout shows a late child only on the next turn: no frame without the row
    return;
  }
  row->setSpacing(Spacing::s);
  for (QPushButton* b : asideButtons_) {
    b->setParent(buttonRow_);
    row->addWidget(b);
  }
  // The stretch takes the spare width, which keeps the aside buttons at the start and the answers
  // at the end.
  row->addStretch(1);
  for (QPushButton* b : buttons_) {
    b->setParent(buttonRow_);
    row->addWidget(b);
  }
  place->addWidget(buttonRow_);
  buttonRow_->show();
}

// The room inside the padding of a dialog of usual width. With no window, a margin of 24 and a
// padding of 24: the width is min(560, 800 - 48) = 560, less 48 gives 512; the height is 540 - 48
// = 492, less 48 gives 444.
QSize usualDialogContentRoom(const QWidget* window, int padding) {
  const QSize w = window ? window->size() : QSize(800, 540);
  const int surfaceW = std::min(kMaxSurfaceWidth, std::max(kMinSurfaceWidth, w.width() - 2 * kWindowMargin));
  const int surfaceH = std::max(0, w.height() - 2 * kWindowMargin);
  return {std::max(0, surfaceW - 2 * padding), std::max(0, surfaceH - 2 * padding)};
}

void AppDialog::setContent(QWidget* content, int padding) {
  if (!content) return;
  // Made here without the minimum width ensureSurface sets, so free-form content may be narrower.
  // A surface that already exists is kept, and the content goes at the end of its column.
  if (!surface_) {
    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("DialogSurface"));
    column_ = new QVBoxLayout(surface);
    surface_ = surface;
    surface->installEventFilter(this);
    static_cast<QGridLayout*>(layout())->addWidget(surface, 0, 0, Qt::AlignCenter);
  }
  column_->setContentsMargins(padding, padding, padding, padding);
  column_->addWidget(content);
}

void AppDialog::setPrimaryButton(QPushButton* button) {
  // Null clears the choice: Enter then presses only a focused button, until addButton supplies a
  // new primary one.
  primary_ = button;
  if (button) button->setAutoDefault(false);
}

// Affects painting alone: the surface keeps its geometry, so a click on it still does not dismiss
// the dialog.
void AppDialog::setSurfaceHidden(bool hidden) {
  surfaceHidden_ = hidden;
  update();
}

bool AppDialog::beginSave(const QString& text) {
  ensureSurface();
  if (!savingNote_) {
    // Made on the first save and reused by later ones; endSave ends the wait but keeps the note.
    savingNote_ = new kit::SavingNote(surface_);
    savingNote_->setScope(surface_);
    // Placed in a body's own row, it goes when that body is built anew.
    connect(savingNote_, &QObject::destroyed, this, [this] { savingNote_ = nullptr; });
  }
  // Just above the buttons (wherever they are laid out by then).
  if (rowPlace_) rowPlace_->removeWidget(savingNote_);
  // The note must be out before the row's index is read. With title, body, note and row, the row
  // is at 3; without the note it is at 2, and inserting at 2 puts the note right above the row,
  // while 3 would put it below.
  column_->removeWidget(savingNote_);
  QBoxLayout* place = column_;
  int row = -1;
  if (buttonRow_ && rowPlace_ && rowPlace_->indexOf(buttonRow_) >= 0) {
    place = rowPlace_.data();
    row = rowPlace_->indexOf(buttonRow_);
  } else if (buttonRow_) {
    row = column_->indexOf(buttonRow_);
  }
  // With no button row found the note goes at the end of the column.
  place->insertWidget(row >= 0 ? row : place->count(), savingNote_);
  return savingNote_->begin(text);
}

void AppDialog::endSave() {
  if (savingNote_) savingNote_->end();
}

bool AppDialog::saving() const { return savingNote_ && savingNote_->saving(); }

void AppDialog::finish(QVariant result) {
  // Stored before accept(), because the handlers of finished run inside that call and read the
  // result.
  result_ = std::move(result);
  accept();
}

void AppDialog::openOver(QWidget* from, std::function<void(int)> done) {
  attachTo(from);
  connect(this, &QDialog::finished, this, [this, done = std::move(done)](int r) {
    // A closed dialog waiting for its deletion answers no second close: its
    // opener heard the result once and may be gone.
    if (property(kClosed).toBool()) return;
    setProperty(kClosed, true);
    if (done) done(r);
    // Deferred because the dialog is still sending its own signal, and because `done` and other
    // listeners may still read the result.
    deleteLater();
  });
  open();
}

AppDialog* AppDialog::current() {
  // The top dialog of the active window, else of any window, else the last made.
  QWidget* windows[] = {QApplication::activeWindow(), lastOpened() ? lastOpened()->window() : nullptr};
  for (QWidget* w : windows) {
    const auto open = openDialogsOver(w);
    if (!open.empty()) return open.back();
  }
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const auto open = openDialogsOver(w);
    if (!open.empty()) return open.back();
  }
  // May be a dialog made but not yet shown; one that has answered its close and only waits for
  // deletion does not count.
  return lastOpened() && !lastOpened()->property(kClosed).toBool() ? lastOpened().data() : nullptr;
}

// Unlike usualDialogContentRoom this does not stop at the usual width: 800 x 540 with a padding of
// 24 and a margin of 24 gives 752 - 48 = 704 by 492 - 48 = 444. It suits content that asks for
// more width.
QSize dialogContentRoom(const QSize& size, int padding) {
  return QSize(std::max(kMinSurfaceWidth, size.width() - 2 * kWindowMargin) - 2 * padding,
               std::max(0, size.height() - 2 * kWindowMargin) - 2 * padding);
}

// A dialog counts as lying in itself, and null gives none. From nested widgets the innermost
// dialog is found first.
AppDialog* AppDialog::of(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (auto* d = qobject_cast<const AppDialog*>(p)) return const_cast<AppDialog*>(d);
  return nullptr;
}

std::vector<AppDialog*> AppDialog::openDialogsOver(const QWidget* window) {
  std::vector<AppDialog*> out;
  if (!window) return out;
  // A dialog that is a window of its own comes first, as the bottom of whatever is open over it.
  if (auto* self = qobject_cast<const AppDialog*>(window); self && self->isVisible())
    out.push_back(const_cast<AppDialog*>(self));
  for (QObject* o : window->children())
    if (auto* d = qobject_cast<AppDialog*>(o); d && d->isVisible() && !d->isWindow()) out.push_back(d);
  return out;
}

void AppDialog::coverWindow() {
  // Does nothing for a dialog window of its own, which keeps the size the window system gives it.
  if (window_ && !isWindow()) {
    setGeometry(window_->rect());
    QWidget* s = surface_;
    if (s) {
      // Content that asks for more than the usual width gets it while the
      // window has room: a surface narrower than its content cuts it off.
      const int room = std::max(kMinSurfaceWidth, width() - 2 * kWindowMargin);
      const int wants = s->layout() ? s->layout()->minimumSize().width() : 0;
      // In a window 1000 wide with a margin of 24 the room is 952: content wanting 700 gets 700,
      // content wanting 300 keeps the limit of 560. In a window 300 wide the room is held at 280,
      // so the surface is no wider than that.
      s->setMaximumSize(std::min(room, std::max(kMaxSurfaceWidth, wants)), std::max(0, height() - 2 * kWindowMargin));
    }
  }
}

void AppDialog::showEvent(QShowEvent* e) {
  // A dialog shown again must be able to answer its next close.
  setProperty(kClosed, false);
  if (!isWindow() && window_ != window()) {
    // Parented to a window by someone else (the navigator).
    if (window_) window_->removeEventFilter(this);
    window_ = window();
    window_->installEventFilter(this);
  }
  // Before coverWindow, which reads the minimum width of the surface and needs the buttons counted
  // in it.
  layoutButtons();
  coverWindow();
  // Makes it the last child of the window, which is what topLayerOf takes for the top.
  raise();
  lastOpened() = this;
  // Only a focus outside the dialog is remembered, since hideEvent gives it back.
  if (QWidget* f = QApplication::focusWidget(); f && f != this && !isAncestorOf(f)) previousFocus_ = f;
  // A dialog the navigator does not know yet is reported to the opener's navigator, else to the
  // root one, provided that one sits in the same window.
  if (!nav::Navigator::routeOf(this)) {
    nav::Navigator* nav = opener_ ? nav::Navigator::of(opener_) : nullptr;
    if (!nav && nav::Navigator::root() && nav::Navigator::root()->window() == window()) nav = nav::Navigator::root();
    if (nav) nav->trackDialog(this, objectName());
  }
  QDialog::showEvent(e);
  // Again, because QDialog::showEvent may move the dialog to a position of its own.
  coverWindow();
  QPointer<AppDialog> self(this);
  // Queued so that a focus the caller sets right after opening is already there; placeFocus then
  // leaves it alone.
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (self && self->isVisible()) self->placeFocus();
      },
      Qt::QueuedConnection);
}

void AppDialog::placeFocus() {
  QWidget* f = QApplication::focusWidget();
  // Focus on a child of the dialog stays; focus on the dialog itself counts as not yet placed.
  if (f && (f == this || isAncestorOf(f)) && f != this) return;
  // A text field first, then the primary button, then the dialog itself.
  for (QWidget* c : findChildren<QWidget*>())
    if (focusable(c) && c->testAttribute(Qt::WA_InputMethodEnabled)) return c->setFocus(Qt::OtherFocusReason);
  if (primary_ && focusable(primary_)) return primary_->setFocus(Qt::OtherFocusReason);
  setFocus(Qt::OtherFocusReason);
}

void AppDialog::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  // The keys still down now belong to the closed dialog, and the guard swallows their repeats and
  // releases. With Enter held down, the repeats do not press anything in the window below.
  heldAtClose().unite(heldInDialog());
  heldInDialog().clear();
  QWidget* below = window_ ? topLayerOf(window_) : nullptr;
  // With another layer still open the focus goes there, since the remembered widget may lie below
  // that layer.
  if (below && below != this) return focusInto(below);
  if (previousFocus_ && previousFocus_->isVisible()) previousFocus_->setFocus(Qt::OtherFocusReason);
}

bool AppDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) coverWindow();
  // New content may want another width, so the limits are set again. Neither case consumes the
  // event.
  if (watched == surface_ && event->type() == QEvent::LayoutRequest) coverWindow();
  return QDialog::eventFilter(watched, event);
}

bool AppDialog::focusNextPrevChild(bool next) {
  // Tab stays inside the dialog.
  QList<QWidget*> chain;
  for (QWidget* c : findChildren<QWidget*>())
    if (focusable(c)) chain.append(c);
  if (chain.isEmpty()) return false;
  // findChildren is not the focus order: walk Qt's chain, keeping ours.
  QWidget* start = QApplication::focusWidget();
  // Also the case when the dialog itself has the focus, as it is not among its own children: Tab
  // then starts at the first widget, Shift+Tab at the last.
  if (!start || !chain.contains(start)) {
    (next ? chain.first() : chain.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  QWidget* w = start;
  // Qt's chain is a ring through the whole window, so the walk passes widgets outside the dialog
  // and skips them. The count bounds it should the ring not lead back to the start.
  for (int guard = 0; guard < 1000; ++guard) {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == start) break;
    if (chain.contains(w)) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  // Reported as handled even when no other widget was found, so that the focus cannot leave a
  // dialog with a single one.
  return true;
}

void AppDialog::keyPressEvent(QKeyEvent* e) {
  // Enter on the keypad carries the keypad modifier; without removing it that key would not count
  // as unmodified.
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  if (saving() && (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
    return e->accept();
  if (mods == Qt::NoModifier) {
    if (e->key() == Qt::Key_Escape) {
      // A value stored earlier must not pass for an answer when the dialog is dismissed.
      result_.reset();
      reject();
      return e->accept();
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      // Enter in a text field typed into moves on to the next field of the
      // dialog; in the last one, or in a field left as it was (the dialog as
      // opened), it presses the primary button. A field whose own Enter moved
      // the focus (or closed the dialog) has used the key.
      QWidget* origin = enterOrigin();
      enterOrigin() = nullptr;
      if (auto* field = qobject_cast<QLineEdit*>(origin); field && isAncestorOf(field)) {
        if (QApplication::focusWidget() != field || !isVisible()) return e->accept();
      }
      // isModified tells typing from text set by the program, as setText clears it.
      if (auto* field = qobject_cast<QLineEdit*>(origin); field && isAncestorOf(field) && field->isModified()) {
        // The dialog's fields in focus order, from the dialog on: no wrapping round.
        QList<QLineEdit*> fields;
        QWidget* w = this;
        for (int guard = 0; guard < 10000; ++guard) {
          w = w->nextInFocusChain();
          if (!w || w == this) break;
          auto* f = qobject_cast<QLineEdit*>(w);
          if (f && isAncestorOf(f) && focusable(f) && !f->isReadOnly() && !fields.contains(f)) fields.append(f);
        }
        // Of three fields, the first (0) moves on to 1 and the second to 2; for the third 2 + 1 <
        // 3 fails, and Enter goes on to the button.
        if (const qsizetype at = fields.indexOf(field); at >= 0 && at + 1 < fields.size()) {
          fields[at + 1]->setFocus(Qt::TabFocusReason);
          return e->accept();
        }
      }
      // A focused button of the dialog is pressed; otherwise the primary one.
      auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
      // A focused button outside the dialog does not count. A hidden or disabled target is not
      // pressed, yet the key is still used up.
      QPushButton* target = focused && isAncestorOf(focused) ? focused : primary_.data();
      if (target && target->isVisible() && target->isEnabled()) target->click();
      return e->accept();
    }
  }
  QDialog::keyPressEvent(e);
  // Keys a dialog does not use do not reach the screen below.
  e->accept();
}

void AppDialog::paintEvent(QPaintEvent*) {
  const AppThemeData& t = surfaceTheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor surfaceColor =
      t.scheme.surfaceContainerHigh.isValid() ? t.scheme.surfaceContainerHigh : t.scheme.surface;
  if (isWindow()) {
    // Outside any window (nothing to open over): a plain dialog window.
    p.fillRect(rect(), surfaceColor);
    return;
  }
  // Painted here, not left to a compositor: the window below stays visible.
  const QColor scrim = t.scheme.scrim.isValid() ? t.scheme.scrim : t.scheme.shadow;
  p.fillRect(rect(), withOpacity(scrim.isValid() ? scrim : QColor(Qt::black), kDimOpacity));
  if (!surface_ || surfaceHidden_) return;
  const double radius = cupertino() ? kCupertinoRadius : t.dialogRadius;
  // QRect::right() is left + width - 1, so a surface flush with the right edge of an 800 wide
  // dialog ends at 799, which is what the tests against width() - 1 expect. The floating-point box
  // ends at 800 and is used for drawing.
  const QRect g = surface_->geometry();
  const QRectF box(g);
  // A panel or sheet on the window's edge is square where it meets the edge
  // and casts no shadow: along its whole height (or width) the shadow would
  // stand in the dimmed screen as a dark line.
  const bool left = g.left() <= 0, top = g.top() <= 0, right = g.right() >= width() - 1,
             bottom = g.bottom() >= height() - 1;
  p.setPen(Qt::NoPen);
  if (!(left || top || right || bottom)) {
    // A soft shadow sets the surface apart from the dimmed screen.
    const QColor shadow = t.scheme.shadow.isValid() ? t.scheme.shadow : scrim;
    // Six faint rounded boxes from large to small, each shifted down by 2. The largest reaches 4
    // above, 6 to the sides and 8 below; near the surface all six overlap and add up to about 19
    // percent.
    for (int i = kShadowSteps; i > 0; --i) {
      p.setBrush(withOpacity(shadow, 0.035));
      p.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), radius + i, radius + i);
    }
  }
  QPainterPath path;
  // Goes round the box clockwise, one corner per call. arcTo draws the straight edge up to the
  // start of the arc itself, and -90 is a clockwise quarter turn, since Qt counts angles
  // counter-clockwise.
  const auto corner = [&](bool round, QPointF at, double startAngle, QPointF arcCentre) {
    if (!round) {
      path.lineTo(at);
      return;
    }
    path.arcTo(QRectF(arcCentre.x() - radius, arcCentre.y() - radius, 2 * radius, 2 * radius), startAngle, -90);
  };
  const double r = radius;
  // Starts where the top left arc will end: a box at 100 with a radius of 14 starts at 114, a
  // square corner at 100.
  path.moveTo(box.left() + (!left && !top ? r : 0), box.top());
  corner(!right && !top, box.topRight(), 90, QPointF(box.right() - r, box.top() + r));
  corner(!right && !bottom, box.bottomRight(), 0, QPointF(box.right() - r, box.bottom() - r));
  corner(!left && !bottom, box.bottomLeft(), 270, QPointF(box.left() + r, box.bottom() - r));
  corner(!left && !top, box.topLeft(), 180, QPointF(box.left() + r, box.top() + r));
  path.closeSubpath();
  p.fillPath(path, surfaceColor);
}

void AppDialog::mousePressEvent(QMouseEvent* e) {
  // The dimmed area: anywhere outside the surface.
  if (!isWindow() && surface_ && !surface_->geometry().contains(e->position().toPoint())) {
    // While a save waits, or when the dialog is not dismissible, the click is still consumed, so
    // it does not reach the window below.
    if (dismissible_ && !saving()) {
      result_.reset();
      reject();
    }
    return e->accept();
  }
  QDialog::mousePressEvent(e);
}

}  // namespace kx

#include "moc_app_dialog.cpp"
