/*
 * Supplies the frame of a screen and what goes with it: a page with one of three bars, a column
 * that builds its rows as they come near the view, a scheduler for rebuilds, and the picker
 * dialogs. The bar look is fixed when a page is made and decides which of its parts exist, so
 * later calls branch on it. The scheduler folds change signals into one rebuild per turn and puts
 * the keyboard focus back afterwards. The column starts with setRows() and grows from scroll,
 * show, layout and resize events, which end in buildMore(). The pickers sit in one shared,
 * replaceable set and answer through callbacks.
 */
#include "shared/widgets/kit_page.h"

#include <QApplication>
#include <QPointer>

#include "shared/widgets/live_text.h"

#include "shared/widgets/date_time_pickers.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/event_colors.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/settings/settings_controller.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "l10n/texts/picker_texts.h"
#include "shared/navigation/navigator.h"
#include "shared/navigation/screen_host.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/app_dialog.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/error_boundary.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

namespace evx = texts::events;

// The owner becomes the QObject parent, so the scheduler dies with it, and rebuildNow() finds the
// owner again through parent().
RebuildScheduler::RebuildScheduler(QObject* owner, std::function<void()> rebuild)
    : QObject(owner), rebuild_(std::move(rebuild)) {
  // A new theme, text size or language builds the owner again.
  if (auto* w = qobject_cast<QWidget*>(owner)) followAppearance(w, [this] { schedule(); });
}

// Null entries are passed over; an object of any other type throws std::logic_error, so a wrong
// argument shows at once instead of never causing a rebuild.
void RebuildScheduler::watch(std::initializer_list<QObject*> observables) {
  // A provider's value or a settings controller, each by its own signal.
  for (QObject* o : observables) {
    if (auto* value = qobject_cast<providers::Observable*>(o))
      connect(value, &providers::Observable::changed, this, &RebuildScheduler::schedule);
    else if (auto* setting = qobject_cast<SettingsController*>(o))
      connect(setting, &SettingsController::changed, this, &RebuildScheduler::schedule);
    else if (o) throw std::logic_error(std::string("nothing to watch on a ") + o->metaObject()->className());
  }
}

void RebuildScheduler::schedule() {
  // Three changes in one turn give one rebuild: the first sets the flag and starts the timer, the
  // other two return here.
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // A direct rebuildNow() may have done the work before the timer fires; the cleared flag then
    // makes the timer do nothing. With `this` as its context the timer also lapses when the
    // scheduler is deleted.
    if (scheduled_) rebuildNow();
  });
}

void RebuildScheduler::rebuildNow() {
  // Cleared before rebuild_() runs, so a change signalled during the rebuild schedules another one
  // instead of being swallowed.
  scheduled_ = false;
  // The keyboard stays where it was: on the control of the same name that
  // the rebuild made in place of the focused one, not on the window's first.
  auto* owner = qobject_cast<QWidget*>(parent());
  // The rebuild may delete the focused widget, hence the guarded pointer.
  QPointer<QWidget> focused = QApplication::focusWidget();
  const bool inside = owner && focused && owner->isAncestorOf(focused);
  // The name is the only link between the old control and its successor, and it must be read
  // before the rebuild. A control without an object name gets no focus back.
  const QString name = inside ? focused->objectName() : QString();
  rebuild_();
  if (name.isEmpty() || !owner) return;
  // After the new controls have shown (the layouts show them queued).
  QPointer<QWidget> self(owner);
  QMetaObject::invokeMethod(
      owner,
      [self, focused, name] {
        // Nothing to do if the focused widget survived the rebuild and still has the focus.
        if (!self || (focused && focused->isVisible() && focused->hasFocus())) return;
        // Where several controls share the name, the first one that is visible, enabled and
        // reachable by Tab takes the focus.
        for (auto* w : self->findChildren<QWidget*>(name))
          if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
          }
      },
      Qt::QueuedConnection);
}

Page::Page(const QString& objectName, bool backButton, QWidget* parent)
    : Page(PageOptions{.objectName = objectName, .back = backButton}, parent) {}

// Builds the bar for the chosen look, then the body below it. Only the standard look gets
// actions_, and the form look has no title_ until setTitle() makes one; methods used on every look
// have to allow for both.
Page::Page(const PageOptions& o, QWidget* parent)
    : QWidget(parent), look_(o.bar), theme_(o.theme ? *o.theme : currentAppTheme()) {
  followTheme(this, theme_);
  setObjectName(o.objectName);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  bar_ = new QWidget(this);
  row_ = new QHBoxLayout(bar_);
  switch (look_) {
    case PageBar::standard:
      bar_->setObjectName(QStringLiteral("AppBar"));
      bar_->setFixedHeight(EventMetrics::appBarHeight);
      row_->setContentsMargins(o.back ? Spacing::xs : Spacing::l, 0, Spacing::s, 0);
      row_->setSpacing(Spacing::xs);
      if (o.back) addBack(o.backName);
      title_ = new QLabel(o.title, bar_);
      title_->setObjectName(QStringLiteral("PageTitle"));
      title_->setFont(theme_.text.titleLarge.toFont(theme_.fontFamily));
      row_->addWidget(title_, 1);
      actions_ = new QHBoxLayout;
      actions_->setSpacing(Spacing::xs);
      row_->addLayout(actions_);
      break;
    case PageBar::tool:
      bar_->setObjectName(QStringLiteral("AppBar"));
      bar_->setFixedHeight(EventMetrics::appBarHeight);
      row_->setContentsMargins(Spacing::xs, 0, Spacing::s, 0);
      if (o.back) addBack(o.backName);
      title_ = styledLabel(o.title, theme_.text.titleLarge, theme_, &ColorScheme::onSurface, bar_);
      row_->addWidget(title_, 1);
      break;
    case PageBar::form: {
      bar_->setObjectName(QStringLiteral("appBar"));
      // Without this the bar would let its parent show through and the Window colour set below
      // would not be painted.
      bar_->setAutoFillBackground(true);
      QPalette pal = bar_->palette();
      pal.setColor(QPalette::Window,
                   theme_.appBar.background.isValid() ? theme_.appBar.background : theme_.scheme.surface);
      bar_->setPalette(pal);
      row_->setContentsMargins(Spacing::l, Spacing::s, Spacing::s, Spacing::s);
      row_->setSpacing(Spacing::s);
      // Added first, so that the back button and the title are inserted before the stretch and
      // actions appended behind it: back, title, free room, actions.
      row_->addStretch(1);
      if (o.back) addBack(o.backName);
      if (!o.title.isEmpty()) setTitle(o.title);
      break;
    }
  }
  col->addWidget(bar_);
  bodyWidget_ = new QWidget(this);
  body_ = new QVBoxLayout(bodyWidget_);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(0);
  col->addWidget(bodyWidget_, 1);
  if (o.columnWidth > 0) addColumnBody(o.columnWidth);
}

// The screen must not have a layout yet, as it gets one here. With `onBack` the back button calls
// it instead of closing the screen; with an empty one nothing is connected here and Page::back()
// is left to close it.
Page* fillWithPage(QWidget* screen, const PageOptions& options, std::function<void()> onBack) {
  auto* frame = new QVBoxLayout(screen);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->setSpacing(0);
  auto* page = new Page(options, screen);
  if (onBack) QObject::connect(page, &Page::backRequested, screen, std::move(onBack));
  frame->addWidget(page);
  return page;
}

void Page::addBack(const QString& name) {
  // A second call changes nothing, so showBackButton() is harmless on a page that already has the
  // button, and the first name stays.
  if (back_) return;
  switch (look_) {
    case PageBar::standard:
      back_ = makeIconButton(icons::back, QString(), {.parent = bar_, .size = 24, .look = IconButtonLook::glyph});
      // Repeats the margins the constructor picks for a page with a back button, so a button added
      // later through showBackButton() sits in the same place.
      row_->setContentsMargins(Spacing::xs, 0, Spacing::s, 0);
      break;
    case PageBar::tool:
      back_ = makeIconButton(icons::back, QString(),
                             {.parent = bar_, .size = 24, .color = &ColorScheme::onSurface, .theme = &theme_});
      break;
    case PageBar::form: back_ = makeIconButton(icons::back, QString(), {.parent = bar_, .theme = &theme_}); break;
  }
  // The two fallback names differ in their first letter, and object names compare
  // case-sensitively: a lookup has to use the spelling of its look.
  back_->setObjectName(!name.isEmpty()          ? name
                       : look_ == PageBar::form ? QStringLiteral("backButton")
                                                : QStringLiteral("BackButton"));
  row_->insertWidget(0, back_);
  connect(back_, &QToolButton::clicked, this, &Page::back);
}

void Page::showBackButton() { addBack(QString()); }

void Page::back() {
  // Any connection to backRequested hands over the decision: the page then does not close itself,
  // and the receiver has to leave the screen.
  if (isSignalConnected(QMetaMethod::fromSignal(&Page::backRequested))) emit backRequested();
  else close();
}

// Scroll rather than squeeze: a resizable scroll area gives its content no
// more than the minimum height once it is taller than the view.
void Page::addColumnBody(int maxWidth) {
  scroll_ = new QScrollArea(bodyWidget_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll_);
  // Minimum makes the size hint the least height, which is what lets the content overflow and
  // scroll.
  inner->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto* h = new QHBoxLayout(inner);
  h->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
  h->addStretch(1);
  auto* mid = new QWidget(inner);
  outer_ = new QVBoxLayout(mid);
  outer_->setContentsMargins(0, 0, 0, 0);
  columnWidget_ = new QWidget(mid);
  column_ = new QVBoxLayout(columnWidget_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(Spacing::m);
  outer_->addWidget(columnWidget_);
  outer_->addStretch(1);
  // The weight of 100 against 1 on either side gives the column nearly all of a narrow view: about
  // 500 of 510 pixels. Once it reaches its maximum width, the side stretches share what is left:
  // at 600 of 1000, about 200 each.
  h->addWidget(mid, 100);
  h->addStretch(1);
  mid->setMaximumWidth(maxWidth);
  scroll_->setWidget(inner);
  body_->addWidget(scroll_, 1);
}

void Page::setMaxWidth(int w) {
  // The limit sits on the widget around the column, the one addColumnBody() capped. A page without
  // a column body ignores the call.
  if (columnWidget_) columnWidget_->parentWidget()->setMaximumWidth(w);
}

void Page::setVerticallyCentred(bool on) {
  // outer_ exists only on a page with a column body; others stay as they are.
  if (!outer_) return;
  delete outer_->takeAt(outer_->count() - 1);  // the trailing stretch, added anew below
  if (on) outer_->insertStretch(0, 1);
  outer_->addStretch(1);
}

void Page::setTitle(const Text& title) {
  // The text goes in first because on the form bar this call creates the label; binding before it
  // would tie the translation to a label about to be replaced.
  setTitle(l10n()(title));
  if (title_) bindText(title_, title);
}

void Page::setTitle(const QString& title) {
  // These bars keep one label for life and change its text. The form bar below gets a new label
  // with every title, so a pointer to the old one must not be kept.
  if (look_ != PageBar::form) {
    title_->setText(title);
    return;
  }
  auto* l = styledLabel(title, theme_.text.titleLarge, theme_, &ColorScheme::onSurface, nullptr);
  l->setObjectName(QStringLiteral("pageTitle"));
  setTitleWidget(l);
  title_ = l;
}

// The widget returned has no layout; the caller gives it one. It grows with the view up to
// maxWidth.
QWidget* Page::addFormColumn(int maxWidth) {
  auto* scroll = new QScrollArea(bodyWidget_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* outer = new QWidget;
  auto* row = new QHBoxLayout(outer);
  auto* form = new QWidget(outer);
  form->setMaximumWidth(maxWidth);
  row->addWidget(form, 1);
  scroll->setWidget(outer);
  body_->addWidget(scroll, 1);
  return form;
}

LazyColumn* Page::addLazyColumn(int maxWidth) {
  auto* column = new LazyColumn(bodyWidget_);
  // Zero or less leaves the column as wide as the view.
  if (maxWidth > 0) column->setMaxContentWidth(maxWidth);
  body_->addWidget(column, 1);
  return column;
}

QLabel* Page::addEmptyText(const QString& objectName, const QString& text) {
  auto* label = new QLabel(text, bodyWidget_);
  label->setObjectName(objectName);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  setLabelColor(label, onSurfaceVariantOf, currentAppTheme());
  body_->addWidget(label, 1);
  return label;
}

void Page::setTitleWidget(QWidget* w) {
  if (look_ != PageBar::form) {
    w->setParent(bar_);
    row_->insertWidget(row_->indexOf(title_), w, 1);
    // Hidden, not deleted: setTitle() writes to this label on these bars without checking for
    // null.
    title_->hide();
    return;
  }
  if (titleWidget_) {
    // Out of the row at once, so the positions below count right, while deleteLater() allows the
    // old widget to finish an event it is handling. title_ is cleared if it pointed there, or it
    // would dangle.
    row_->removeWidget(titleWidget_);
    titleWidget_->deleteLater();
    if (titleWidget_ == title_) title_ = nullptr;
  }
  titleWidget_ = w;
  w->setParent(bar_);
  const int at = back_ ? 1 : 0;
  if (theme_.platform == UiPlatform::ios) {
    // The iOS-like look centres the bar's title.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setAlignment(Qt::AlignCenter);
    row_->insertWidget(at, w, 1);
    // The item after the title is the constructor's stretch. With a back button the row is back 0,
    // title 1, stretch 2, so item 2 gives up its share and the label can centre its text in the
    // whole free width.
    row_->setStretch(at + 1, 0);  // the title takes the free width
    return;
  }
  row_->insertWidget(at, w);
}

void Page::addAction(QWidget* w) {
  if (look_ == PageBar::standard) w->setParent(this);
  else if (look_ == PageBar::form) w->setParent(bar_);
  // Only the standard bar collects its actions in a layout of their own. On the other two they
  // join the row itself, so clearActions() does not reach them.
  if (actions_) actions_->addWidget(w, 0, Qt::AlignVCenter);
  else row_->addWidget(w);
}

void Page::clearActions() {
  if (!actions_) return;
  while (auto* item = actions_->takeAt(0)) {
    // The account menu outlives the rebuilds of its page.
    if (item->widget() && !item->widget()->property("kxKeepAction").toBool()) discardLater(item->widget());
    delete item;
  }
}

// The page sits in its screen; closing pops the screen.
void Page::close() {
  // A page is pushed itself or inside the screen that owns it: pop whichever is on top.
  QWidget* screen = this;
  if (auto* nav = nav::Navigator::of(this)) {
    // Climbs from the page until it meets the navigator's top page. If that page is not among its
    // ancestors, `screen` remains the page itself.
    for (QWidget* w = this; w; w = w->parentWidget())
      if (w == nav->topPage()) {
        screen = w;
        break;
      }
  } else if (parentWidget()) {
    // With no navigator around, the direct parent is taken to be the screen.
    screen = parentWidget();
  }
  nav::screenHost().popScreen(screen);
}

// Appends the bar and then the tab row to `column`, so both land below whatever it already holds.
// `title` is taken over by the bar; the tabs and the actions layout come back empty for the caller
// to fill.
TabScreenBar addTabScreenBar(QWidget* owner, QVBoxLayout* column, QWidget* title, const QString& tabsName) {
  TabScreenBar b;
  b.bar = new QWidget(owner);
  b.bar->setObjectName(QStringLiteral("AppBar"));
  b.bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(b.bar);
  row->setContentsMargins(Spacing::l, 0, Spacing::s, 0);
  title->setParent(b.bar);
  row->addWidget(title, 0, Qt::AlignVCenter);
  row->addStretch(1);
  b.actions = new QHBoxLayout;
  b.actions->setSpacing(0);
  row->addLayout(b.actions);
  column->addWidget(b.bar);
  b.tabs = new QTabBar(owner);
  b.tabs->setObjectName(tabsName);
  b.tabs->setDocumentMode(true);
  b.tabs->setDrawBase(false);
  column->addWidget(b.tabs);
  return b;
}

QLabel* headingLabel(const QString& text, const AppThemeData& theme, QWidget* parent, bool muted) {
  auto* l = new QLabel(text, parent);
  l->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  if (muted) setLabelColor(l, onSurfaceVariantOf, theme);
  return l;
}

// The dialog is made without a parent, so the caller has to pass it on to something that shows and
// owns it, as the pickers do with the screen host.
LayerDialog makeLayerDialog(const QString& objectName) {
  auto* dlg = new AppDialog;
  dlg->setObjectName(objectName);
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  dlg->setContent(body);
  return {dlg, col};
}

void showFailure(QWidget* from, const std::exception& e) {
  KugelixSnackBar::showOnMessenger(from, friendlyError(l10n(), e), std::nullopt, 4000, KugelixSnackBarKind::error);
}

void showInfo(QWidget* from, const QString& text) { KugelixSnackBar::showOnMessenger(from, text); }

void reportFailure(std::exception_ptr e, const QString& where) { kx::reportEscapedFailure(e, where); }

// Rethrows the exception to find out its type. The handlers run from the particular to the
// general, because one for std::exception placed first would also take the types derived from it.
// A null pointer throws nothing and ends, like a foreign type, at the fixed text.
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

namespace {

// Holds the player picker that defaultPickers() copies. Until one is registered it answers "none"
// at once, so a caller waiting for `done` is not left hanging. As a function's static it is ready
// on first use, whatever the order of static initialisation.
decltype(Pickers::pickPlayer)& defaultPlayerPicker() {
  static decltype(Pickers::pickPlayer) pick = [](QWidget*, providers::ProviderContainer&, const QString&,
                                                 std::function<bool(const db::Player&)>,
                                                 std::function<void(std::optional<db::Player>)> done) {
    if (done) done(std::nullopt);
  };
  return pick;
}

// A cancelled choice arrives as std::nullopt. The date, time and image pickers call `done`
// unchecked, so it must not be an empty function.
Pickers defaultPickers() {
  Pickers p;
  p.pickDate = [](QWidget* from, QDate initial, QDate first, QDate last,
                  std::function<void(std::optional<QDate>)> done) {
    const LayerDialog layer = makeLayerDialog(QStringLiteral("DatePickerDialog"));
    AppDialog* dlg = layer.dialog;
    QVBoxLayout* col = layer.column;
    auto* cal = makeCalendar(dlg);
    cal->setFirstDayOfWeek(Qt::Monday);
    cal->setDateRange(first, last);
    // An invalid `initial` starts the calendar on today's date.
    cal->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());
    col->addWidget(cal);
    dlg->addButton(l10n()(texts::pickers::cancel), AppDialog::Button::plain);
    dlg->addButton(l10n()(texts::pickers::ok), AppDialog::Button::primary);
    // Double-clicking a day or pressing Enter on it counts as OK.
    QObject::connect(cal, &QCalendarWidget::activated, dlg, &QDialog::accept);
    // The callback reads the calendar when the dialog closes; should the widget be gone by then,
    // the answer is the same as for a cancel.
    QPointer<QCalendarWidget> c(cal);
    nav::screenHost().showDialog(from, dlg, [c, done = std::move(done)](int r) {
      done(r == QDialog::Accepted && c ? std::optional<QDate>(c->selectedDate()) : std::nullopt);
    });
  };
  p.pickTime = [](QWidget* from, QTime initial, std::function<void(std::optional<QTime>)> done) {
    const LayerDialog layer = makeLayerDialog(QStringLiteral("TimePickerDialog"));
    AppDialog* dlg = layer.dialog;
    QVBoxLayout* col = layer.column;
    auto* edit = makeTimeEdit(initial, dlg);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    col->addWidget(edit);
    dlg->addButton(l10n()(texts::pickers::cancel), AppDialog::Button::plain);
    dlg->addButton(l10n()(texts::pickers::ok), AppDialog::Button::primary);
    QPointer<QTimeEdit> e(edit);
    nav::screenHost().showDialog(from, dlg, [e, done = std::move(done)](int r) {
      done(r == QDialog::Accepted && e ? std::optional<QTime>(e->time()) : std::nullopt);
    });
  };
  p.pickImage = [](QWidget* from, std::function<void(std::optional<QByteArray>)> done) {
    // The file dialog blocks here, so `done` runs before pickImage returns. The filter looks only
    // at the ending of the name; the bytes are passed on undecoded and may be no image.
    const QString path = QFileDialog::getOpenFileName(from, QString(), QString(),
                                                      QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp)"));
    if (path.isEmpty()) return done(std::nullopt);
    QFile f(path);
    // A file that cannot be opened gives the same answer as a cancel, with no message.
    if (!f.open(QIODevice::ReadOnly)) return done(std::nullopt);
    done(f.readAll());
  };
  p.pickPlayer = defaultPlayerPicker();
  return p;
}

}  // namespace

// One set for the whole program, handed out by reference: replacing an entry changes it for every
// later caller.
Pickers& pickers() {
  static Pickers instance = defaultPickers();
  return instance;
}

// Undoes replaced entries but keeps a registered player picker, because defaultPickers() reads
// that one anew.
void resetPickers() { pickers() = defaultPickers(); }

void setDefaultPlayerPicker(decltype(Pickers::pickPlayer) pick) {
  if (pick) {
    // Both places need it: the default for later resets, the current set for calls from now on.
    // The copy comes before the move, which leaves `pick` without a usable value. An empty
    // function is ignored.
    defaultPlayerPicker() = pick;
    pickers().pickPlayer = std::move(pick);
  }
}

namespace {
// Tells its column a turn after it was shown or its content laid out anew:
// the scroll area works out its new range while the event is delivered.
class LayoutFollower : public QObject {
 public:
  LayoutFollower(QObject* parent, std::function<void()> laidOut) : QObject(parent), laidOut_(std::move(laidOut)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if ((e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show) && !queued_) {
      queued_ = true;
      QMetaObject::invokeMethod(
          this,
          [this] {
            // Cleared before the callback, so the layout request caused by newly built rows queues
            // another check. The rounds go on until the rows reach past the view.
            queued_ = false;
            laidOut_();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  std::function<void()> laidOut_;
  bool queued_ = false;
};

// Whether the rows built end in the view or less than an eighth of a view
// below it, once the layouts waiting to run have placed them.
bool endsInView(QScrollArea& area, QWidget& content, const QWidget& end) {
  for (QObject* o :
       {static_cast<QObject*>(&content), static_cast<QObject*>(area.widget()), static_cast<QObject*>(area.viewport())})
    QCoreApplication::sendPostedEvents(o, QEvent::LayoutRequest);
  const int bottom = area.verticalScrollBar()->value() + area.viewport()->height();
  // With a view 800 high scrolled to 400, the bottom is 1200 and the limit 1300: rows ending at
  // 1250 ask for more, rows ending at 1300 do not.
  return end.y() < bottom + area.viewport()->height() / 8;
}
}  // namespace

LazyColumn::LazyColumn(QWidget* parent) : QScrollArea(parent) {
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* outer = new QWidget;
  auto* row = new QHBoxLayout(outer);
  row->setContentsMargins(0, 0, 0, 0);
  content_ = new QWidget(outer);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::l);
  column_->setSpacing(Spacing::s);
  // The two zero stretches take room only once the content has reached its maximum width, and then
  // centre it; with no such limit the content fills the row.
  row->addStretch(0);
  row->addWidget(content_, 1);
  row->addStretch(0);
  setWidget(outer);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
    // Starts one view height before the end: with a maximum of 3000 and a view of 800, from 2200
    // on.
    if (built_ < count_ && v >= verticalScrollBar()->maximum() - viewport()->height()) buildMore();
  });
  // Shown and laid out with its real sizes, the rows built may end in view
  // (a header taller than thought): more are built.
  auto fill = [this] {
    // spacer_ is still null before the first setRows(), and events can arrive by then.
    if (built_ < count_ && isVisible() && spacer_ && endsInView(*this, *content_, *spacer_)) buildMore();
  };
  auto* follower = new LayoutFollower(this, fill);
  // One follower listens to both widgets, so a show and a layout in the same turn lead to a single
  // check.
  viewport()->installEventFilter(follower);
  installEventFilter(follower);
}

void LazyColumn::setMaxContentWidth(int w) {
  maxWidth_ = w;
  content_->setMaximumWidth(w > 0 ? w : QWIDGETSIZE_MAX);
}

// Empties the column, then builds only the first rows. `build` is kept and called again on later
// scrolling, so whatever it captures must live until the next setRows() or the end of the column.
// `header` passes to the column and is cleared away with the rows next time.
void LazyColumn::setRows(int count, std::function<QWidget*(int, QWidget*)> build, QWidget* header, int bottomSpace) {
  while (auto* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      // recycle_ is asked about every widget in the column, the old header and spacer included, so
      // it has to recognise its own rows. True means it keeps the widget, which is only hidden
      // here.
      if (recycle_ && recycle_(w)) w->hide();
      else discardLater(w);
    }
    delete item;
  }
  count_ = count;
  built_ = 0;
  build_ = std::move(build);
  if (header) {
    header->setParent(content_);
    column_->addWidget(header);
  }
  // The spacer marks the end of the rows built, as new ones are inserted before it and its
  // position tells how far they reach. It also keeps bottomSpace free below the last row.
  spacer_ = new QWidget(content_);
  spacer_->setFixedHeight(bottomSpace);
  column_->addWidget(spacer_);
  // Takes up spare height, so a few rows stay at the top instead of spreading out.
  column_->addStretch(1);
  buildMore();
}

void LazyColumn::buildMore() {
  // The rows that fill the view below those built and a quarter of a view
  // more, at least one and at most kPage. Before the column has its size,
  // those of a usual view below the header (whose size is the one its layout
  // works out anyway).
  const int view = isVisible() ? viewport()->height() : std::max(viewport()->height(), EventMetrics::appBarHeight * 10);
  // The index counts the items before the spacer: the rows built, plus one if there is a header.
  // That is why `at > built_` below means a header is present.
  const int at = column_->indexOf(spacer_);
  int end = column_->contentsMargins().top();
  if (isVisible() && built_ > 0) {
    end = spacer_->y();
  } else if (at > built_) {
    if (QWidget* header = column_->itemAt(0)->widget())
      end += std::max(header->sizeHint().height(), header->minimumHeight()) + column_->spacing();
  }
  // With a view of 800 scrolled to 400 and rows ending at 1100, 400 + 1000 - 1100 leaves 300 to
  // fill. Rows of 80 with their spacing make that four, as long as kPage allows.
  const int height = verticalScrollBar()->value() + view * 5 / 4 - end;
  int built = 0;
  // The first row is built even when `height` is zero or negative. buildAll() depends on this:
  // each call makes progress, so its loop ends.
  for (int n = 0; built_ < count_ && n < kPage && (n == 0 || built < height); ++n, ++built_) {
    QWidget* row = build_(built_, content_);
    column_->insertWidget(at + n, row);
    // A row that recycle_ kept was hidden explicitly, and the layout does not show such a widget
    // by itself.
    if (row->isHidden()) row->show();
    // The new row has not been laid out, so its height is estimated from its hint and its minimum.
    built += std::max(row->sizeHint().height(), row->minimumHeight()) + column_->spacing();
  }
}

// Builds the remaining rows at once, wherever the view stands, and so gives up the saving for this
// set of rows.
void LazyColumn::buildAll() {
  while (built_ < count_) buildMore();
}

void LazyColumn::resizeEvent(QResizeEvent* e) {
  QScrollArea::resizeEvent(e);
  // A taller view asks for the rows that come into it, once laid out.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (built_ < count_ && isVisible() && spacer_ && endsInView(*this, *content_, *spacer_)) buildMore();
      },
      Qt::QueuedConnection);
}

}  // namespace kx::kit

#include "moc_kit_page.cpp"
