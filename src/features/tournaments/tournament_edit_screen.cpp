/*
 * Shows a stored tournament as a tabbed form and writes the edits back. Fields put their values
 * into form_.cur and then mostly call changed(), which tells the guard whether the form is dirty
 * and queues a rebuild; changes of the watched providers join the same queue. rebuild() marks the
 * tabs stale and builds the visible one, while the others wait until they are shown. Four text
 * fields are made once and moved from page to page, so that typing survives a rebuild. save()
 * writes settings, status and test flag in that order and closes the screen once they have gone
 * through.
 */
#include "features/tournaments/tournament_edit_screen.h"

#include "features/tournaments/leave_asking_first.h"

#include "core/turnier/system_table.h"
#include "shared/navigation/tournament_routes.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/status_visuals.h"
#include "core/guides/tournament_systems.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/errors.h"
#include "core/tournament_config/entry_fee_format.h"
#include "features/tournaments/lane_selection_field.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/notice_row.h"
#include "features/tournaments/setup_looks.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "features/tournaments/tournament_form_fields.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/date_time_pickers.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/text_bound.h"

namespace kx {

namespace et = texts::tadminEdit;
namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

namespace {

constexpr int kEditPageWidth = 700;
constexpr int kNarrowWidth = 600;

// Converts to local time before taking the day, because the day can differ between zones: 22:30
// UTC on 30 April is already 1 May where the clock runs two hours ahead.
QDate dayOf(const Timestamp& t) { return t.toLocal().toQDateTime().date(); }

}  // namespace

// The order of the body matters. The providers come first, since the tabs read them, then the
// guard, since the frame's text handlers and updateAppBar() use it, then the frame, and last the
// first rebuild, which needs all three.
TournamentEditScreen::TournamentEditScreen(providers::ProviderContainer& c, db::Tournament row, QWidget* parent)
    : QWidget(parent), c_(c), theme_(currentAppTheme()), form_(row) {
  setObjectName(QStringLiteral("TournamentEditScreen"));
  const auto& l = l10n();
  auto& tp = providers::tournamentProviders(c_);
  if (form_.teamRun()) form_.drawn = providers::turnierProviders(c_).turnierRepositoryProvider().turnierIsDrawn(row.id);
  canManage_ = tp.canManageTournamentProvider(row.id);
  participants_ = tp.participantsStreamProvider(row.id);
  groups_ = masterDataProviders(c_).playerGroupsStreamProvider();
  venues_ = venueProviders(c_).venuesStreamProvider();
  venuesEnabled_ = featureProviders(c_).venuesFeatureEnabledProvider();
  helpersEnabled_ = featureProviders(c_).helpersFeatureEnabledProvider();
  chatEnabled_ = featureProviders(c_).chatFeatureEnabledProvider();
  players_ = masterDataProviders(c_).playersStreamProvider();
  users_ = masterDataProviders(c_).usersStreamProvider();
  directors_ = tp.tournamentDirectorsProvider(row.id);
  // A provider has to be in this list for its change to redraw the form. The raw pointers stay
  // valid because the members filled above hold the providers.
  std::vector<providers::Observable*> watched{
      canManage_.get(),      participants_.get(), groups_.get(), venues_.get(),    venuesEnabled_.get(),
      helpersEnabled_.get(), chatEnabled_.get(),  users_.get(),  directors_.get(), &c_.permissionsProvider()};
  // The dates tab shows deadlines for type 0 and round dates for type 1, so just the providers
  // behind that one tab are fetched. For the other types these members stay empty and must not be
  // read without a check.
  if (row.type == 0) watched.push_back((deadlines_ = tp.tournamentDeadlinesStreamProvider(row.id)).get());
  if (row.type == 1) {
    watched.push_back((matches_ = tp.championshipMatchesProvider(row.id)).get());
    watched.push_back((phaseDates_ = tp.championshipPhaseDatesProvider(row.id)).get());
  }
  if (row.type == 4) teams_ = providers::turnierProviders(c_).turnierTeamsProvider(row.id);

  // Created before buildFrame(), whose text handlers call markUnsaved() and markSaved() on it. Its
  // signal refreshes just the app bar, so typing a name enables the save button without rebuilding
  // the tab.
  guard_ = new UnsavedChangesGuard(this, l);
  connect(guard_, &UnsavedChangesGuard::changed, this, [this] { updateAppBar(); });
  buildFrame();
  // The providers go through the queue instead of calling rebuild() directly, so several of them
  // changing in one go cost a single rebuild.
  for (providers::Observable* o : watched)
    connect(o, &providers::Observable::changed, this, [this] { scheduleRebuild(); });
  rebuild();
}

TournamentEditScreen::~TournamentEditScreen() = default;

bool TournamentEditScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

// While the provider has no value yet this is false, so the form starts read-only and opens up
// when the right has been confirmed.
bool TournamentEditScreen::manager() const { return canManage_->value().valueOr(false); }

// Every write asks again: the right may have gone since the screen was built.
bool TournamentEditScreen::mayWrite() {
  if (manager()) return true;
  KugelixSnackBar::show(this, l10n()(ct::noRight), 4000, KugelixSnackBarKind::error);
  return false;
}

// Empty while the permissions have not loaded or nobody is signed in; callers must treat that as
// an unknown role, not as the lowest one.
std::optional<int> TournamentEditScreen::role() const {
  const auto& u = c_.permissionsProvider().value().data;
  if (!u || !u->user()) return std::nullopt;
  return int(u->user()->role);
}

// Measures the whole window, not this widget, and takes a width of 0 as wide. A window of 599 is
// narrow, one of 600 is not.
bool TournamentEditScreen::narrow() const {
  const int w = window() ? window()->width() : width();
  return w > 0 && w < kNarrowWidth;
}

// ---- frame ----

void TournamentEditScreen::buildFrame() {
  const auto& l = l10n();
  // Hidden parent for the long-lived text fields. They start here and come back when a tab leaves
  // them out, so that they are not left as children of a page that is being replaced.
  holder_ = new QWidget(this);
  holder_->hide();
  auto* page = page_ = kit::fillWithPage(this,
                                         {.bar = kit::PageBar::tool,
                                          .back = true,
                                          .backName = QStringLiteral("editBack"),
                                          .title = l(et::title),
                                          .theme = &theme_},
                                         [this] { requestBack(); });
  QWidget* bar = page->bar();
  // The box stays hidden until updateAppBar() finds a playing time above zero to show in it.
  playingTimeBox_ = new QWidget(bar);
  playingTimeBox_->setObjectName(QStringLiteral("playingTime"));
  playingTimeBox_->setToolTip(l(et::playingTimeTip));
  auto* ph = new QHBoxLayout(playingTimeBox_);
  ph->setContentsMargins(0, 0, Spacing::s, 0);
  ph->setSpacing(Spacing::xs);
  ph->addWidget(iconLabel(kit::icons::schedule, 18, onSurfaceVariantOf, theme_, playingTimeBox_));
  playingTime_ = kit::text(QString(), theme_.text.labelLarge.withWeight(600), theme_, &ColorScheme::onSurface, false,
                           playingTimeBox_);
  ph->addWidget(playingTime_);
  page->addAction(playingTimeBox_);
  duplicate_ = kit::makeIconButton(kit::icons::copy, l(et::duplicateTip),
                                   {.parent = bar, .size = 22, .color = &ColorScheme::onSurface, .theme = &theme_});
  duplicate_->setObjectName(QStringLiteral("editDuplicate"));
  connect(duplicate_, &QToolButton::clicked, this, [this] { duplicateTournament(); });
  page->addAction(duplicate_);
  delete_ = kit::makeIconButton(kit::icons::deleteForever, l(et::deleteTip),
                                {.parent = bar, .size = 22, .color = deleteIconColor, .theme = &theme_});
  delete_->setObjectName(QStringLiteral("editDelete"));
  connect(delete_, &QToolButton::clicked, this, [this] { deleteTournament(); });
  page->addAction(delete_);
  save_ = kit::makeButton(kit::ButtonKind::filled, l(et::save),
                          {.icon = kit::icons::save, .parent = bar, .theme = &theme_});
  save_->setObjectName(QStringLiteral("editSave"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  page->addAction(save_);
  more_ = kit::makeIconButton(kit::icons::moreVert, l(et::moreTip),
                              {.parent = bar, .size = 22, .color = &ColorScheme::onSurface, .theme = &theme_});
  more_->setObjectName(QStringLiteral("editMore"));
  // The menu is asked for anew on each click, so it can reflect the state at that moment. exec()
  // blocks until it is closed, and only then is it handed over for deletion.
  connect(more_, &QToolButton::clicked, this, [this] {
    QMenu* m = buildMoreMenu();
    m->exec(more_->mapToGlobal(QPoint(0, more_->height())));
    m->deleteLater();
  });
  page->addAction(more_);
  QVBoxLayout* root = page->bodyLayout();

  auto* tabRow = new QWidget(this);
  tabRow->setObjectName(QStringLiteral("editTabRow"));
  tabRow->setMinimumHeight(72);
  auto* th = new QHBoxLayout(tabRow);
  th->setContentsMargins(Spacing::s, 0, Spacing::l, 0);
  tabBar_ = new QTabBar(tabRow);
  tabBar_->setObjectName(QStringLiteral("editTabs"));
  tabBar_->setExpanding(false);
  tabBar_->setUsesScrollButtons(true);
  th->addWidget(tabBar_, 1);
  const auto toggle = makeAdvancedToggle(theme_, tabRow);
  advancedToggle_ = toggle.widget;
  advancedSwitch_ = toggle.toggle;
  // Listens to clicked and not to toggled, because updateAppBar() sets the switch with
  // setChecked(). That call emits toggled but not clicked, so the code cannot flip form_.advanced
  // back by itself.
  connect(advancedSwitch_, &QAbstractButton::clicked, this, [this] {
    form_.advanced = !form_.advanced;
    scheduleRebuild();  // showing more fields is no change of the tournament
  });
  th->addWidget(advancedToggle_);
  root->addWidget(tabRow);
  // Those who may only look are told so, and why, before the form.
  viewNotice_ = new QWidget(this);
  auto* vn = new QVBoxLayout(viewNotice_);
  vn->setContentsMargins(Spacing::l, 0, Spacing::l, Spacing::s);
  vn->addWidget(kit::noticeRow(kit::icons::lock, l(et::viewOnly), theme_, viewNotice_));
  viewNotice_->hide();
  root->addWidget(viewNotice_);

  // The tabs follow from the stored type, which never changes here.
  tabs_ = {Tab::general, Tab::venue, Tab::options};
  // A team run gets the registration desk in the place where the other types have their
  // participants list, so page() and showTab() find only one of the two.
  if (form_.teamRun()) tabs_.push_back(Tab::registrations);
  else tabs_.push_back(Tab::participants);
  // Must agree with the types for which the constructor fetches deadlines, matches and phase
  // dates; the sections of this tab read those providers.
  if (form_.type() == 0 || form_.type() == 1) tabs_.push_back(Tab::dates);
  pages_ = new QStackedWidget(this);
  // tabs_, tabPages_, stale_, the tab bar and the stack share one index. Each pass adds one entry
  // to the last four, so an entry must never be added to or taken from one of them alone.
  for (Tab t : tabs_) {
    QWidget* p = nullptr;
    // The registration page gets a bare layout without margins instead of a ScrollPage.
    // rebuildTab() and page() cast on the strength of this choice, so the three places have to
    // change together.
    if (t == Tab::registrations) {
      p = new QWidget(pages_);
      auto* v = new QVBoxLayout(p);
      v->setContentsMargins(0, 0, 0, 0);
    } else {
      p = new kit::ScrollPage(kEditPageWidth, pages_);
    }
    tabPages_.push_back(p);
    stale_.push_back(true);
    pages_->addWidget(p);
    // Added without a title, because updateTabs() sets text and icon on every rebuild; the venue
    // title depends on the window width.
    tabBar_->addTab(QString());
  }
  root->addWidget(pages_, 1);
  // Connected after the tabs were added. The first addTab() on an empty bar already makes that tab
  // current and emits this signal, which would build the general tab before nameEdit_ exists.
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    if (i < 0) return;
    pages_->setCurrentIndex(i);
    // A tab that is still fresh is shown as it is. Only one that went stale while hidden is built
    // again, so switching back and forth costs nothing.
    if (stale_[size_t(i)]) rebuildTab(i);
  });

  // The persistent text fields, built once.
  nameEdit_ = new QLineEdit(form_.cur.name, holder_);
  nameEdit_->setObjectName(QStringLiteral("editName"));
  kit::boundText(nameEdit_, "tournaments", "name");
  nameEdit_->setAccessibleName(l(lt::nameLabel));
  // The start text went in through the constructor, before this connection, so filling the field
  // does not count as an edit.
  connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.cur.name = t;
    // The error follows the typing only after a save was refused for an empty name. Until then an
    // emptied field shows no complaint.
    if (nameInvalid_) nameError_->setVisible(t.trimmed().isEmpty());
    // Compares with the baseline instead of just marking unsaved, so typing a letter and deleting
    // it again leaves the screen clean. No rebuild is queued, as nothing else in the form depends
    // on the name.
    form_.dirty() ? guard_->markUnsaved() : guard_->markSaved();
  });
  nameError_ = kit::text(l(ct::required), theme_.text.bodySmall, theme_, &ColorScheme::error, false, holder_);
  nameError_->setObjectName(QStringLiteral("editNameError"));
  nameError_->hide();
  descriptionEdit_ = new QPlainTextEdit(form_.cur.description, holder_);
  descriptionEdit_->setObjectName(QStringLiteral("editDescription"));
  kit::boundText(descriptionEdit_, "tournaments", "description");
  descriptionEdit_->setFixedHeight(64);
  connect(descriptionEdit_, &QPlainTextEdit::textChanged, this, [this] {
    form_.cur.description = descriptionEdit_->toPlainText();
    form_.dirty() ? guard_->markUnsaved() : guard_->markSaved();
  });
  feeEdit_ = new QLineEdit(form_.cur.entryFee, holder_);
  feeEdit_->setObjectName(QStringLiteral("editFee"));
  restrictToFeeInput(feeEdit_);
  connect(feeEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.cur.entryFee = t;
    // Unlike the name and the notes, the fee queues a rebuild. The focus survives it because
    // feeEdit_ itself is moved to the new page and not made again.
    changed();  // the quick amounts follow the text
  });
  cateringNoteEdit_ = new QPlainTextEdit(form_.cur.cateringNote, holder_);
  cateringNoteEdit_->setObjectName(QStringLiteral("editCateringNote"));
  cateringNoteEdit_->setFixedHeight(64);
  connect(cateringNoteEdit_, &QPlainTextEdit::textChanged, this, [this] {
    form_.cur.cateringNote = cateringNoteEdit_->toPlainText();
    form_.dirty() ? guard_->markUnsaved() : guard_->markSaved();
  });
  shortcut_ = new SaveShortcut(this);
}

// The common end of nearly every edit. The value must already be in form_.cur when this is called,
// because both the dirty check and the rebuilt widgets read it from there.
void TournamentEditScreen::changed() {
  form_.dirty() ? guard_->markUnsaved() : guard_->markSaved();
  scheduleRebuild();
}

// Collects requests into one rebuild. It runs from the event loop and not from the caller, which
// is often a signal handler of a widget that the rebuild replaces; rebuilding at once would pull
// that widget away under its own signal.
void TournamentEditScreen::scheduleRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  QPointer<TournamentEditScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

// Rebuilds at once, without the queue. It must therefore not be called from a handler of a widget
// inside a tab.
void TournamentEditScreen::refresh() { rebuild(); }

void TournamentEditScreen::rebuild() {
  // Declared first so that it covers the whole rebuild: it is set up before the old widgets go and
  // destroyed after the new ones are in place.
  kit::FocusKeeper keep;
  // Cleared before the work starts, so a change that arrives during the rebuild can queue another
  // one instead of being lost.
  rebuildScheduled_ = false;
  // Hidden tabs are only marked here. currentChanged or page() builds them when they are needed,
  // which keeps a rebuild as cheap as one tab.
  std::fill(stale_.begin(), stale_.end(), true);
  updateTabs();
  updateAppBar();
  rebuildTab(tabBar_->currentIndex());
}

// Runs on every rebuild, as crossing the narrow width shortens the venue title. The tabs
// themselves stay the same; only text and icon are set.
void TournamentEditScreen::updateTabs() {
  const auto& l = l10n();
  const QColor ic = onSurfaceVariantOf(theme_);
  for (int i = 0; i < int(tabs_.size()); ++i) {
    QString title;
    char32_t glyphCode = kit::icons::infoFilled;
    switch (tabs_[size_t(i)]) {
      case Tab::general: title = l(ct::tabGeneral); break;
      case Tab::venue:
        title = narrow() ? l(et::tabVenueNarrow) : l(ct::tabVenue);
        glyphCode = kit::icons::place;
        break;
      case Tab::options:
        title = l(ct::tabOptions);
        glyphCode = kit::icons::tune;
        break;
      case Tab::registrations:
        title = l(et::tabRegistrations);
        glyphCode = kit::icons::appRegistration;
        break;
      case Tab::participants:
        title = l(ct::tabParticipants);
        glyphCode = kit::icons::groups;
        break;
      case Tab::dates:
        title = l(et::tabDates);
        glyphCode = kit::icons::event;
        break;
    }
    // QTabBar takes a single ampersand as the mark of a shortcut letter. Doubled it is drawn as
    // one, so "A & B" is stored as "A && B" and appears as "A & B".
    tabBar_->setTabText(i, QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    tabBar_->setTabIcon(i, glyphIcon(glyphCode, ic, 18));
  }
}

// Gives the titles as the user reads them, undoing the doubled ampersands that updateTabs() put
// in.
QStringList TournamentEditScreen::tabTitles() const {
  QStringList out;
  for (int i = 0; i < tabBar_->count(); ++i)
    out << tabBar_->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
  return out;
}

// Builds a stale tab on request without switching to it, so the caller gets current widgets even
// from a hidden tab. Returns null when this tournament does not have the tab. Apart from the
// registrations, the result is good only until the next rebuild.
QWidget* TournamentEditScreen::page(Tab tab) {
  for (size_t i = 0; i < tabs_.size(); ++i) {
    if (tabs_[i] != tab) continue;
    if (stale_[i]) rebuildTab(int(i));
    if (tab == Tab::registrations) return registrations_;
    return static_cast<kit::ScrollPage*>(tabPages_[i])->content();
  }
  return nullptr;
}

// Selecting another tab emits currentChanged, which also builds it if it is stale. A tab that this
// tournament does not have is silently ignored.
void TournamentEditScreen::showTab(Tab tab) {
  for (size_t i = 0; i < tabs_.size(); ++i)
    if (tabs_[i] == tab) tabBar_->setCurrentIndex(int(i));
}

void TournamentEditScreen::rebuildTab(int index) {
  // QTabBar reports -1 when it has no current tab, so the index is checked before it reaches the
  // vectors.
  if (index < 0 || index >= int(tabs_.size())) return;
  stale_[size_t(index)] = false;
  const Tab tab = tabs_[size_t(index)];
  if (tab == Tab::registrations) {
    // The registration desk keeps itself up to date; it is built once.
    if (!registrations_) {
      registrations_ = nav::makeTournamentView(QStringLiteral("TurnierRegistrationView"), c_, form_.stored.id,
                                               tabPages_[size_t(index)]);
      // A plain widget stands in when no view could be made. registrations_ is then set all the
      // same, so page() does not return null for this tab and the attempt is not repeated on each
      // rebuild.
      if (!registrations_) registrations_ = new QWidget(tabPages_[size_t(index)]);
      static_cast<QVBoxLayout*>(tabPages_[size_t(index)]->layout())->addWidget(registrations_);
    }
    return;
  }
  // buildTab() finishes before setContent() starts, so the long-lived text fields have already
  // moved to the new content when the old one is replaced. The cast is valid because the
  // registrations returned above.
  static_cast<kit::ScrollPage*>(tabPages_[size_t(index)])->setContent(buildTab(tab));
}

// Brings the bar in line with right, busy state and unsaved edits. It is cheap and replaces no
// widgets, so it can be called directly where a rebuild has to be queued.
void TournamentEditScreen::updateAppBar() {
  const bool mgr = manager();
  const int minutes = form_.playingMinutes();
  playingTimeBox_->setVisible(minutes > 0);
  // Minutes are shown as hours with one decimal in the form of the language: 150 minutes give 2.5,
  // or 2,5 in German.
  if (minutes > 0)
    playingTime_->setText(QStringLiteral("≈ ") + l10n().locale().toString(minutes / 60.0, 'f', 1) +
                          QStringLiteral(" h"));
  page_->setTitle(mgr ? l10n()(et::title) : l10n()(et::titleView));
  viewNotice_->setVisible(!mgr);
  // One condition drives both button and shortcut, so the keyboard cannot save when the button is
  // disabled. An empty action switches the shortcut off.
  const bool canSave = mgr && !busy_ && guard_->hasUnsavedChanges();
  save_->setVisible(mgr);
  save_->setEnabled(canSave);
  if (canSave) shortcut_->setSaveAction([this] { save(); });
  else shortcut_->setSaveAction({});
  more_->setVisible(mgr);
  duplicate_->setVisible(mgr);
  delete_->setVisible(mgr);
  duplicate_->setEnabled(!busy_);
  delete_->setEnabled(!busy_);
  // A narrow window has no room for the toggle beside the tabs. form_.advanced keeps its value
  // meanwhile, so the fields it opened stay visible.
  advancedToggle_->setVisible(!narrow());
  advancedSwitch_->setChecked(form_.advanced);
}

// ---- building blocks ----

QWidget* TournamentEditScreen::scrollBody(const std::vector<QWidget*>& groups) {
  auto* page = kit::column(nullptr, 0);
  auto* col = kit::colOf(page);
  for (QWidget* g : groups)
    if (g) col->addWidget(g);
  col->addStretch(1);
  // Read-only for those who may not manage the tournament.
  if (!manager()) page->setEnabled(false);
  return page;
}

// Returns null when no child is left, so a caption is never shown without fields under it;
// scrollBody() relies on this.
QWidget* TournamentEditScreen::group(const QString& caption, const std::vector<QWidget*>& children) {
  std::vector<QWidget*> present;
  for (QWidget* w : children)
    if (w) present.push_back(w);
  if (present.empty()) return nullptr;
  auto* g = kit::column(nullptr, Spacing::m);
  auto* col = kit::colOf(g);
  col->addSpacing(20 - Spacing::m);
  auto* cap = kit::text(caption, theme_.text.titleSmall.withWeight(700), theme_, &ColorScheme::primary, false, g);
  cap->setObjectName(QStringLiteral("groupCaption"));
  col->addWidget(cap);
  col->addSpacing(8 - Spacing::m);
  for (QWidget* w : present) col->addWidget(w);
  return g;
}

// The tile works on value by reference, so what is passed in must outlive it. The callers pass
// members of form_.cur, which live as long as the screen; a local variable would not do.
QWidget* TournamentEditScreen::switchTile(const QString& title, const QString& explanation, bool& value, bool enabled,
                                          char32_t leading) {
  auto* tile = kit::boundSwitch(
      title, explanation, value, [this] { changed(); }, theme_, leading);
  tile->setEnabled(enabled);
  return tile;
}

QWidget* TournamentEditScreen::numberChips(const QString& label, const std::vector<int>& values,
                                           std::optional<int> selected, std::function<void(int)> pick,
                                           const QString& help, char32_t ic, bool enabled) {
  // With nothing selected the smallest int is passed, a value that is on no chip, so none is
  // highlighted.
  return new NumberChipsField(label, values, selected.value_or(std::numeric_limits<int>::min()), std::move(pick), help,
                              ic, enabled, theme_);
}

// Takes any field, including the long-lived ones, which move here from their former parent. An
// icon of 0 and an empty help text leave out their part.
QWidget* TournamentEditScreen::labelled(const QString& label, char32_t ic, QWidget* field, const QString& help) {
  auto* box = kit::column(nullptr, Spacing::xs);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::xs);
  if (ic) head->addWidget(iconLabel(ic, 16, onSurfaceVariantOf, theme_, box));
  head->addWidget(kit::text(label, theme_.text.bodySmall, theme_, onSurfaceVariantOf, false, box), 1);
  kit::colOf(box)->addLayout(head);
  field->setParent(box);
  kit::colOf(box)->addWidget(field);
  // Changing the parent hides a Qt widget. Without this call a text field that has moved from
  // another page would stay invisible.
  field->show();
  if (!help.isEmpty()) kit::colOf(box)->addWidget(kit::muted(help, theme_, true, box));
  return box;
}

// Returns a fresh tree each time; nothing is reused but the long-lived text fields. The
// registrations fall to the default, which rebuildTab() never reaches because it deals with them
// first.
QWidget* TournamentEditScreen::buildTab(Tab tab) {
  const auto& l = l10n();
  switch (tab) {
    case Tab::general:
      return scrollBody({group(l(et::groupGeneral), generalFields()), group(l(et::groupFormat), formatFields())});
    case Tab::venue:
      return scrollBody({group(l(et::groupVenue), venueFields()), group(l(et::groupCatering), cateringFields()),
                         group(l(et::groupFee), feeFields())});
    case Tab::options:
      return scrollBody({group(l(et::groupOptions), optionFields()), group(l(et::groupAdmin), adminFields())});
    case Tab::participants: return scrollBody(participantsSection());
    // Only types 0 and 1 have this tab, so anything but type 1 means deadlines here.
    case Tab::dates: return scrollBody(form_.type() == 1 ? roundDatesSection() : deadlinesSection());
    default: return nullptr;
  }
}

// ---- general ----

std::vector<QWidget*> TournamentEditScreen::generalFields() {
  const auto& l = l10n();
  const bool locked = form_.locked();
  std::vector<QWidget*> out;
  auto* name = kit::column(nullptr, Spacing::xs);
  kit::colOf(name)->addWidget(kit::text(l(lt::nameLabel), theme_.text.bodySmall, theme_, onSurfaceVariantOf));
  nameEdit_->setParent(name);
  kit::colOf(name)->addWidget(nameEdit_);
  // Needed after setParent(), which hides the field, just as in labelled().
  nameEdit_->show();
  nameError_->setParent(name);
  kit::colOf(name)->addWidget(nameError_);
  // The label is moved too, so its visibility has to be worked out again on each rebuild, by the
  // same rule as in the text handler: a save was refused and the name is still blank.
  nameError_->setVisible(nameInvalid_ && form_.cur.name.trimmed().isEmpty());
  out.push_back(name);
  // The description is an advanced field. When it is not shown it goes back to holder_ and keeps
  // its text, which still belongs to form_.cur and is saved with the rest.
  if (form_.advanced) out.push_back(labelled(l(ct::description), 0, descriptionEdit_));
  else descriptionEdit_->setParent(holder_);
  out.push_back(statusField());
  out.push_back(datesRow());
  if (form_.type() == 4)
    out.push_back(maxTeamsField(
        form_.maxTeamsChip(), !locked,
        [this](std::optional<int64_t> n) {
          form_.cur.maxTeams = n;
          changed();
        },
        theme_));
  if (offers(QStringLiteral("tournaments.addDirector"))) out.push_back(directorsSection());
  return out;
}

QWidget* TournamentEditScreen::statusField() {
  const auto& l = l10n();
  std::vector<kit::DropdownField::Entry> entries;
  // This list sets the order in the menu, which is not the numeric one. A status missing from it,
  // such as 3, cannot be chosen here.
  for (int s : {0, 6, 1, 2, 5, 4}) {
    const auto v = tournamentStatusVisual(theme_, s);
    entries.push_back({tournamentStatusLabel(l, s), qint64(s), glyphIcon(v.icon.codePoint, v.color, 18)});
  }
  auto* f = new kit::DropdownField(
      l(et::status), entries, qint64(form_.cur.status),
      [this](const QVariant& v) { changeStatus(v.isValid() ? std::optional<int64_t>(v.toLongLong()) : std::nullopt); },
      theme_);
  f->setObjectName(QStringLiteral("statusField"));
  // Carries the counter that is raised whenever a chosen status was refused, so a field built
  // after a refusal can be told from the one before.
  f->setProperty("version", statusFieldVersion_);
  f->setEnabled(!busy_);
  return f;
}

// Only stages the status; save() writes it. Choosing the status that is already staged, or
// nothing, returns early and does not mark the form as changed.
void TournamentEditScreen::changeStatus(std::optional<int64_t> status) {
  if (!status || *status == form_.cur.status) return;
  // A championship may take status 2 only when at least one participant has a group number. A list
  // that has not loaded counts as not drawn, so the choice is refused and not let through on a
  // guess.
  if (*status == 2 && form_.championship()) {
    const auto list = participants_->value();
    bool grouped = false;
    for (const auto& p : list.data.value_or(std::vector<TournamentWithPlayer>{}))
      grouped = grouped || p.participant.groupNo.has_value();
    if (!list.hasData() || !grouped) {
      KugelixSnackBar::show(this, l10n()(et::notDrawn), 4000, KugelixSnackBarKind::error);
      ++statusFieldVersion_;  // the field shows the staged status again
      scheduleRebuild();
      return;
    }
  }
  form_.cur.status = *status;
  changed();
}

// Has two layouts. Without an end date the row offers start day, start time and a button to add an
// end; with one it shows two equal halves, start and end, and the start time is left out.
QWidget* TournamentEditScreen::datesRow() {
  const auto& l = l10n();
  const bool locked = form_.locked();
  const bool n = narrow();
  const QString startLabel = (n ? l(et::startShort) : l(ct::dateStart)) + QLatin1Char(':');
  const QString endLabel = (n ? l(et::endShort) : l(ct::dateEnd)) + QLatin1Char(':');
  const QString fmtDay = QStringLiteral("yMMMd");
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("datesRow"));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::s);
  // The helper captures locals by reference and must not leave this function. The click action is
  // different: it is moved into the connection, because it runs long after this function has
  // returned.
  auto dateButton = [&](const QString& shown, const QString& objectName, std::function<void()> run) {
    auto* b =
        kit::makeButton(kit::ButtonKind::text, shown, {.icon = kit::icons::calendar, .parent = w, .theme = &theme_});
    b->setObjectName(objectName);
    b->setEnabled(!locked);
    connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    return b;
  };
  auto label = [&](const QString& s) {
    auto* t = new ElidedLabel(s, w);
    t->setFont(theme_.text.bodyMedium.toFont(theme_.fontFamily));
    return t;
  };
  const QString startDay = formatDate(fmtDay, l.language(), form_.cur.startDate);
  if (!form_.cur.endDate) {
    row->addWidget(label(startLabel));
    row->addWidget(dateButton(startDay, QStringLiteral("startDateButton"), [this] { pickStartDate(); }));
    auto* time = kit::makeButton(kit::ButtonKind::text, formatDate(u"Hm", l.language(), form_.cur.startDate),
                                 {.icon = kit::icons::schedule, .parent = w, .theme = &theme_});
    time->setObjectName(QStringLiteral("startTimeButton"));
    time->setEnabled(!locked);
    connect(time, &QPushButton::clicked, this, [this] { pickStartTime(); });
    row->addWidget(time);
    if (!locked) {
      auto* add = kit::makeIconButton(kit::icons::event, l(et::addEndDate), {.parent = w, .theme = &theme_});
      add->setObjectName(QStringLiteral("addEndDate"));
      connect(add, &QToolButton::clicked, this, [this] { pickEndDate(); });
      row->addWidget(add);
    }
    row->addStretch(1);
    return w;
  }
  // The label takes the spare width and is cut short when space runs out, while the buttons keep
  // their size. The third widget may be null.
  auto half = [&](QWidget* a, QWidget* b, QWidget* c) {
    auto* h = new QWidget(w);
    auto* hl = new QHBoxLayout(h);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(Spacing::xs);
    hl->addWidget(a, 1);
    hl->addWidget(b);
    if (c) hl->addWidget(c);
    return h;
  };
  row->addWidget(half(label(startLabel),
                      dateButton(startDay, QStringLiteral("startDateButton"), [this] { pickStartDate(); }), nullptr),
                 1);
  QWidget* clear = nullptr;
  if (!locked) {
    auto* cb = kit::makeIconButton(kit::icons::clear, l(ct::clearDate), {.parent = w, .theme = &theme_});
    cb->setObjectName(QStringLiteral("clearEndDate"));
    connect(cb, &QToolButton::clicked, this, [this] {
      // Emptying the end date also brings the one-day layout back on the next rebuild, and with it
      // the start time button.
      form_.cur.endDate.reset();
      changed();
    });
    clear = cb;
  }
  row->addWidget(half(label(endLabel),
                      dateButton(formatDate(fmtDay, l.language(), *form_.cur.endDate), QStringLiteral("endDateButton"),
                                 [this] { pickEndDate(); }),
                      clear),
                 1);
  return w;
}

void TournamentEditScreen::pickStartDate() {
  QPointer<TournamentEditScreen> self(this);
  auto day = pickDate(this, dayOf(form_.cur.startDate), QDate(2000, 1, 1), QDate(2100, 1, 1), l10n());
  // The picker blocks, and the screen may be gone when it returns, so self is checked before any
  // member is used. An empty result means that the choice was cancelled and nothing changes.
  if (!day || !self) return;
  form_.pickStartDay(*day);
  changed();
}

void TournamentEditScreen::pickStartTime() {
  QPointer<TournamentEditScreen> self(this);
  const QTime was = form_.cur.startDate.toLocal().toQDateTime().time();
  // The picker starts from hours and minutes only, so 18:30:45 is offered as 18:30.
  auto t = pickTime(this, QTime(was.hour(), was.minute()), l10n());
  if (!t || !self) return;
  form_.pickStartTime(t->hour(), t->minute());
  changed();
}

void TournamentEditScreen::pickEndDate() {
  QPointer<TournamentEditScreen> self(this);
  const QDate first = dayOf(form_.cur.startDate);
  // Without an end date the picker opens 30 days after the start, for example on 31 May for a
  // start on 1 May. The start day is also the earliest choice, so an end before the start cannot
  // be picked here.
  const QDate initial = form_.cur.endDate ? dayOf(*form_.cur.endDate) : first.addDays(30);
  auto day = pickDate(this, initial, first, QDate(2100, 1, 1), l10n());
  if (!day || !self) return;
  form_.pickEndDay(*day);
  changed();
}

// ---- format and scoring ----

std::vector<QWidget*> TournamentEditScreen::formatFields() {
  const auto& l = l10n();
  const bool locked = form_.locked();
  const bool team = form_.teamRun();
  const bool champ = form_.championship();
  auto& v = form_.cur;
  std::vector<QWidget*> out;
  auto* type = new QLineEdit(tournamentTypeLabel(l, form_.type()));
  type->setObjectName(QStringLiteral("typeField"));
  type->setReadOnly(true);
  out.push_back(labelled(l(ct::typeField), 0, type));
  if (team)
    for (QWidget* w : turnierFormatFields()) out.push_back(w);
  // Hides fields, not values: advanced settings that were changed before the switch went off stay
  // in form_.cur and are saved.
  if (!form_.advanced) return out;
  // The tie-break appears for championships and for team runs with variant 0. The same variant
  // together with the system table row decides on the settings further down, so a change of system
  // or variant changes which fields the next rebuild shows.
  if (champ || (team && v.variant == 0)) {
    out.push_back(new TieBreakField(
        int(v.tieBreak),
        [this](int code) {
          form_.cur.tieBreak = code;
          changed();
        },
        !locked, team && v.variant == 0 && form_.row().buchholz == true, theme_));
  }
  if (champ) {
    auto* fd = new kit::DropdownField(
        l(et::finalDraw), {{l(et::finalDraw0), qint64(0), {}}, {l(et::finalDraw1), qint64(1), {}}},
        qint64(v.finalRoundDrawPattern),
        [this](const QVariant& x) {
          if (!x.isValid()) return;
          form_.cur.finalRoundDrawPattern = x.toLongLong();
          changed();
        },
        theme_, 0, l(et::finalDrawHelp));
    fd->setObjectName(QStringLiteral("finalDrawField"));
    fd->setEnabled(!locked);
    out.push_back(fd);
  }
  // The Swiss settings wherever the create screen offers them (the
  // Ostbayerisch qualifying rounds too).
  if (team && v.variant == 0 && form_.row().swissSettings) {
    out.push_back(switchTile(l(ct::buchholz), tsetup::buchholzExplanation(v.system), v.swissBuchholz, !locked));
    out.push_back(tsetup::pairingPatternField(
        v.swissPairingPattern, !locked,
        [this](int64_t x) {
          form_.cur.swissPairingPattern = x;
          changed();
        },
        theme_));
    out.push_back(switchTile(l(ct::avoidRepeats), l(ct::avoidRepeatsExpl), v.swissAvoidRepeats, !locked));
    out.push_back(switchTile(l(ct::avoidByes), l(ct::avoidByesExpl), v.swissAvoidDoubleByes, !locked));
  }
  if (champ || (team && form_.row().manualPairing))
    out.push_back(switchTile(l(ct::manualPairing), l(ct::manualPairingExpl), v.manualPairing, !locked));
  // Systems that bring their own scoring get no choice of points per win; the stored value is then
  // left as it is.
  if (team && !form_.row().ownScoring)
    out.push_back(numberChips(
        l(ct::pointsPerWin), {1, 2, 3, 4, 5}, int(v.pointsWin),
        [this](int n) {
          form_.cur.pointsWin = n;
          changed();
        },
        l(ct::pointsPerWinHelp), kit::icons::medal, !locked));
  // The form holds this value as text, so a chip writes its number as a string: 13 becomes "13". A
  // value that is not among the chips leaves them without a selection.
  out.push_back(numberChips(
      l(lt::pointsToWin), {7, 8, 9, 10, 11, 12, 13}, form_.pointsToWinChip(),
      [this](int n) {
        form_.cur.pointsToWin = QString::number(n);
        changed();
      },
      l(ct::pointsToWinHelp), kit::icons::flag, !locked));
  return out;
}

std::vector<QWidget*> TournamentEditScreen::turnierFormatFields() {
  auto& v = form_.cur;
  // A snapshot for drawing the block. Edits come back through systemChoices(), and the rebuild
  // that follows takes a new snapshot. Whether the block can be edited is decided by
  // formatEditable(), not by locked() as for the other fields.
  tsetup::SystemBlockValues shown;
  shown.teamSize = v.teamSize;
  shown.variant = v.variant;
  shown.system = v.system;
  shown.mini = form_.type() == 2;
  shown.editable = form_.formatEditable();
  shown.showsRounds = form_.showsRounds();
  shown.rounds = form_.shownRounds();
  shown.roundTimeLimit = v.roundTimeLimit;
  shown.endsAfterTimeLimit = v.endsAfterTimeLimit;
  return tsetup::systemBlock(
      this, shown, systemChoices(), v.bumpToTarget, [this] { changed(); }, theme_);
}

void TournamentEditScreen::openSystemRules() { tsetup::openSystemRulesOf(this, form_.cur.system, form_.cur.variant); }

void TournamentEditScreen::openSystemAdvisor() {
  // The answer comes through a callback. System and variant may each be empty, and it is left to
  // the form to apply the two together.
  tsetup::askSystemAdvisor(this, [this](std::optional<int64_t> system, std::optional<int64_t> variant) {
    form_.applyAdvisorPick(system, variant);
    changed();
  });
}

tsetup::SystemBlockChoices TournamentEditScreen::systemChoices() {
  // Hands over form_ and form_.cur along with callbacks that use this screen, so the block can
  // stage its choices directly and needs to know nothing of rebuilds.
  return tsetup::systemChoicesOf(
      form_, form_.cur, [this] { changed(); }, [this] { openSystemAdvisor(); }, [this] { openSystemRules(); });
}

// ---- venue, catering, fee ----

std::vector<QWidget*> TournamentEditScreen::venueFields() {
  const auto& l = l10n();
  const bool locked = form_.locked();
  const auto venues = venues_->value().valueOr({});
  const bool venuesOn = venuesEnabled_->value().valueOr(false);
  // Venues count only when the feature is on and the list is not empty. While either provider is
  // still loading the answer is no, and the rebuild after its arrival corrects that.
  const bool withVenue = venuesOn && !venues.empty();
  std::vector<QWidget*> out;
  // An empty result makes group() drop the whole section. A team run goes on even without venues,
  // because it still has lanes to choose.
  if (!withVenue && !form_.teamRun()) return out;
  // The number of participants goes into the count of needed lanes, so a registration that arrives
  // while the form is open can change it on the next rebuild.
  const int rows = int(participants_->value().valueOr({}).size());
  out = venueAndLanes(
      c_, venues, venuesOn, form_.cur.venueId, form_.cur.laneIds, form_.neededLanes(rows), !locked,
      [this](std::optional<QString> id) {
        form_.chooseVenue(id);
        changed();
      },
      [this](const QStringList& ids) {
        form_.cur.laneIds = ids;
        changed();
      },
      theme_);
  if (form_.teamRun())
    out.push_back(switchTile(l(lt::drawLanes), l(lt::drawLanesExpl), form_.cur.assignLanesOnDraw, !locked));
  return out;
}

std::vector<QWidget*> TournamentEditScreen::cateringFields() {
  const auto& l = l10n();
  std::vector<QWidget*> out;
  if (!form_.teamRun()) {
    // Without a team run the note is not shown. It goes back to holder_ so that it does not stay
    // behind in the page that is being replaced.
    cateringNoteEdit_->setParent(holder_);
    return out;
  }
  const bool locked = form_.locked();
  out.push_back(cateringKindRow(
      form_.cur.cateringType, !locked,
      [this](int64_t k) {
        form_.cur.cateringType = k;
        changed();
      },
      [this](const QString& w) { searchCateringNearby(w); }, theme_));
  cateringNoteEdit_->setEnabled(!locked);
  out.push_back(labelled(l(ct::cateringNotes), kit::icons::notes, cateringNoteEdit_));
  return out;
}

void TournamentEditScreen::searchCateringNearby(const QString& word) {
  searchCateringNear(this, venues_->value().valueOr({}), form_.cur.venueId, word);
}

std::vector<QWidget*> TournamentEditScreen::feeFields() {
  const auto& l = l10n();
  const bool locked = form_.locked();
  std::vector<QWidget*> out;
  // Locking is set on the field itself each time, as it is not made anew and would otherwise keep
  // the state of an earlier rebuild.
  feeEdit_->setEnabled(!locked);
  out.push_back(labelled(l(lt::feeLabel), kit::icons::payments, feeEdit_, l(ct::feeHelp)));
  if (!locked) {
    std::vector<ChoiceChips::Chip> chips;
    for (int n : {2, 3, 5, 10, 15, 20}) chips.push_back({QString::number(n) + QStringLiteral(" €"), n, {}, 0, {}});
    std::optional<QVariant> selected;
    // Compares in cents, so a fee of 500 selects the chip 5. An amount without a chip, such as
    // 700, or text that gives no amount selects none.
    if (const auto cents = form_.feeCents())
      for (int n : {2, 3, 5, 10, 15, 20})
        if (*cents == int64_t(n) * 100) selected = n;
    auto* quick = new ChoiceChips(
        chips, selected, false,
        [this](std::optional<QVariant> x) {
          // Writes into the text field and not into the form. The field's textChanged then stages
          // the fee and queues the rebuild, so typed and chosen amounts take the same path.
          if (x) feeEdit_->setText(QString::number(x->toInt()));
        },
        theme_);
    quick->setObjectName(QStringLiteral("feeQuickAmounts"));
    out.push_back(quick);
  }
  // Goes by the stored fee, not the staged one: the button appears only after a fee has been
  // saved.
  if (form_.stored.entryFee.value_or(0) > 0) {
    auto* manage =
        kit::makeButton(kit::ButtonKind::outlined, l(et::manageFee), {.icon = kit::icons::factCheck, .theme = &theme_});
    manage->setObjectName(QStringLiteral("manageFee"));
    connect(manage, &QPushButton::clicked, this, [this] { openEntryFee(); });
    auto* wrap = new QWidget;
    auto* wh = new QHBoxLayout(wrap);
    wh->setContentsMargins(0, 0, 0, 0);
    manage->setParent(wrap);
    wh->addWidget(manage);
    wh->addStretch(1);
    out.push_back(wrap);
  }
  return out;
}

// ---- options ----

std::vector<QWidget*> TournamentEditScreen::optionFields() {
  const auto& l = l10n();
  const bool locked = form_.locked();
  const bool team = form_.teamRun();
  auto& v = form_.cur;
  std::vector<QWidget*> out;
  if (team) out.push_back(switchTile(l(lt::scoreboard), l(lt::scoreboardExpl), v.showOnScoreboard, !locked));
  if (team && helpersEnabled_->value().valueOr(false))
    out.push_back(switchTile(l(ct::helpers), l(ct::helpersExpl), v.helpersEnabled, !locked, kit::icons::volunteer));
  // Keeping groups together makes sense only when player groups exist, so the switch is left out
  // while there are none or the list is still loading.
  const bool anyGroup = !groups_->value().valueOr({}).empty();
  if (anyGroup && (form_.championship() || (team && form_.stored.variant.value_or(0) == 1)))
    out.push_back(switchTile(l(ct::keepGroups), l(ct::keepGroupsExpl), v.keepGroupsTogether, !locked));
  // Chat counts as enabled until its provider says otherwise, while helpers count as disabled. The
  // chat switch can therefore vanish shortly after opening, and the helpers switch can appear.
  if (chatEnabled_->value().valueOr(true))
    out.push_back(switchTile(l(ct::chat), l(ct::chatExpl), v.chatAllowPlayerPosts, !locked && !busy_));
  out.push_back(switchTile(l(ct::resultEntry), l(ct::resultEntryExpl), v.resultEntryByPlayers, !locked));
  out.push_back(switchTile(l(lt::autoDelete), l(lt::autoDeleteExpl), v.autoDelete, !locked));
  return out;
}

std::vector<QWidget*> TournamentEditScreen::adminFields() {
  const auto& l = l10n();
  std::vector<QWidget*> out;
  // For those without the right the list stays empty, so the admin group disappears with its
  // caption instead of being shown disabled.
  if (!manager()) return out;
  // Depends on the busy state alone, so the test flag can still be changed when the tournament is
  // locked.
  out.push_back(switchTile(l(ct::testTournament), l(ct::testExpl), form_.cur.isTest, !busy_));
  return out;
}

// ---- saving ----

void TournamentEditScreen::save() {
  const auto& l = l10n();
  if (busy_) return;
  if (!mayWrite()) return;
  // A name of blanks only counts as empty. The general tab is shown before rebuild(), because only
  // the current tab is built, and the field must be on a visible page before it can take the
  // focus.
  if (form_.cur.name.trimmed().isEmpty()) {
    nameInvalid_ = true;
    showTab(Tab::general);
    rebuild();
    nameEdit_->setFocus();
    return;
  }
  if (form_.cur.status != form_.stored.status &&
      db::TournamentStatus::setsBack(form_.stored.status, form_.cur.status)) {
    namespace tt = texts::tsetupTab;
    // The question blocks, and the screen may be gone when it is answered. A no leaves the staged
    // status and all other edits as they were.
    QPointer<TournamentEditScreen> asking(this);
    const bool yes = kit::confirmNow(
        this, {l(tt::statusConfirmPre) + tournamentStatusLabel(l, form_.cur.status) + l(tt::statusConfirmPost),
               l(tt::statusBackText), l(lt::cancel), l(tt::confirm), false, QStringLiteral("ConfirmStatusBack")});
    if (!yes || !asking) return;
  }
  // From here on a second save() returns at once. Each way out below has to clear this flag while
  // the screen still exists, or the save button would stay disabled for good.
  busy_ = true;
  updateAppBar();
  // Checked after each repository call, since the screen may not outlive it. Without the check the
  // next line would touch a deleted object.
  QPointer<TournamentEditScreen> self(this);
  auto& repo = providers::tournamentProviders(c_).tournamentsRepositoryProvider();
  // A copy, so the later calls do not depend on what happens to form_.stored in between.
  const QString id = form_.stored.id;
  // A failure leaves the screen open with what was entered, and says why.
  auto fail = [&](const std::exception& e) {
    if (!self) return;
    // Cleared before changed(), so that the rebuild it queues finds the screen idle and enables
    // the fields again.
    busy_ = false;
    KugelixSnackBar::show(this, friendlyError(l, e), 4000, KugelixSnackBarKind::error);
    changed();
  };
  try {
    repo.updateMeta(id, form_.updateMetaArgs());
  } catch (const std::exception& e) {
    fail(e);
    return;
  }
  if (!self) return;
  // Called right after the settings are written and not at the end, since the two steps below can
  // still fail.
  form_.markWritten();
  if (form_.cur.status != form_.stored.status) {
    try {
      repo.setStatus(id, form_.cur.status);
    } catch (const StateError& e) {
      if (!self) return;
      // StateError is also a std::exception, so its handler has to stand before the general one.
      // Of its codes only this one gets a text of its own, which depends on type and system; the
      // rest go the common way through fail().
      if (e.code() == QStringLiteral("not_drawn")) {
        // The settings are written; only the start was refused.
        busy_ = false;
        // Puts the staged status back to the baseline, so the form no longer asks for the refused
        // start and the rebuilt field shows the old status.
        form_.cur.status = form_.orig.status;
        ++statusFieldVersion_;
        KugelixSnackBar::show(this, notDrawnText(l, form_.type(), form_.cur.system), 4000, KugelixSnackBarKind::error);
        changed();
        return;
      }
      fail(e);
      return;
    } catch (const std::exception& e) {
      fail(e);
      return;
    }
  }
  if (!self) return;
  if (form_.cur.isTest != form_.orig.isTest) {
    try {
      repo.setTestFlag(id, form_.cur.isTest);
    } catch (const std::exception& e) {
      fail(e);
      return;
    }
    // Moves the baseline together with the write, so the form does not count the flag as changed
    // any more.
    form_.orig.isTest = form_.cur.isTest;
  }
  if (!self) return;
  // Everything has been written, so the baseline is moved and the guard cleared before the screen
  // closes itself.
  form_.orig.status = form_.cur.status;
  guard_->markSaved();
  busy_ = false;
  close();
}

// ---- leaving ----

void TournamentEditScreen::close() {
  // The signal goes out before the page is popped, while the screen is still in place for those
  // who listen.
  emit closed();
  setupServices().popPage(this);
}

// Shared by the back button and Escape. The save path needs no close of its own: save() closes the
// screen after success and leaves it open after a refusal or failure, so nothing entered is lost.
void TournamentEditScreen::requestBack() {
  leaveAskingFirst(
      this, guard_, [this] { save(); }, [this] { close(); });
}

void TournamentEditScreen::keyPressEvent(QKeyEvent* e) {
  // Escape ends here and is not passed on, so a parent widget does not react to the same key press
  // as well.
  if (e->key() == Qt::Key_Escape) {
    requestBack();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TournamentEditScreen::resizeEvent(QResizeEvent* e) {
  // The last known state is kept in a dynamic property. Unset it reads as false, so a first narrow
  // size queues a rebuild and a first wide one does not.
  const bool was = property("narrow").toBool();
  QWidget::resizeEvent(e);
  // Only crossing the limit matters: going from 620 to 580 queues a rebuild, going from 800 to 700
  // does not. Dragging the window edge therefore does not rebuild the form at every step.
  if (was != narrow()) {
    setProperty("narrow", narrow());
    scheduleRebuild();
  }
}

}  // namespace kx

#include "moc_tournament_edit_screen.cpp"
