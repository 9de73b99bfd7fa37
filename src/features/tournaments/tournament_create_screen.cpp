/*
 * Builds the four-tab form for a new tournament, keeps its values in form_ and turns them into a
 * CreationRequest on saving. Input callbacks write to form_ and then report the change;
 * scheduleRebuild gathers such reports into one later rebuild() that makes the visible tab anew
 * and marks the others stale until they are selected. A few text fields, the search field and the
 * player list are created once and moved from page to page, with the hidden holder_ as their
 * resting place. guard_ tracks unsaved changes and drives the save button through updateAppBar.
 * save() checks name and organization, runs the creation and records createdId_, after which
 * another save merely closes and the destructor keeps the guests.
 */
#include "features/tournaments/tournament_create_screen.h"

#include "features/tournaments/leave_asking_first.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shared/text/friendly_error.h"
#include "core/auth/action_offers.h"
#include "core/turnier/system_table.h"
#include "core/db/display_names.h"
#include "core/guides/tournament_systems.h"
#include "core/turnier/turnier_logic.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/name_order.h"
#include "core/tournament_config/entry_fee_format.h"
#include "features/tournaments/lane_selection_field.h"
#include "features/tournaments/participant_picker.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "features/tournaments/tournament_config_dialogs.h"
#include "features/tournaments/tournament_creation.h"
#include "features/tournaments/tournament_docs.h"
#include "features/tournaments/tournament_form_fields.h"
#include "core/tournament_config/tournament_labels.h"
#include "shared/turnier_setup/add_team_dialog.h"
#include "shared/turnier_setup/random_teams.h"
#include "shared/turnier_setup/registration_edit_sheet.h"
#include "shared/turnier_setup/team_composition_step.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/date_time_pickers.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/masterdata_providers.h"
#include "core/diagnostics/error_log.h"
#include "core/players/name_matcher.h"
#include "shared/widgets/name_choice_dialog.h"
#include "core/providers/venue_providers.h"
#include "core/providers/feature_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx {

namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

namespace {

// Handed to each tab's scroll page as its width limit.
constexpr int kMaxPageWidth = 700;
// From this screen width on, the text beside the advanced switch is shown; below it the switch
// stands alone.
constexpr int kAdvancedLabelMinWidth = 480;

// Reads the date through Clock, the same source the start date uses, so that the year in the
// default name and the start date come from one clock.
QDate today() { return Clock::instance().nowLocal().toQDateTime().date(); }

// The name for printed drafts: a name of nothing but spaces counts as empty and gives way to the
// screen's title, so a printed sheet has a heading even before a name is typed.
QString draftName(const AppLocalizations& l, const CreateForm& f) {
  const QString n = f.name.trimmed();
  return n.isEmpty() ? l(ct::title) : n;
}

}  // namespace

// ---------------------------------------------------------------------------

TournamentCreateScreen::TournamentCreateScreen(providers::ProviderContainer& c, Presets presets, QWidget* parent)
    : QWidget(parent), c_(c), presets_(presets), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("TournamentCreateScreen"));
  const auto& l = l10n();
  // Start: the main venue is read once.
  form_.venueId = venueProviders(c_).mainVenueIdProvider()->value().valueOr(std::nullopt);
  // The default name is the type word, a space and the current year, so in 2031 it ends in "
  // 2031". autoName starts as the same text, which marks the name as one the form made itself.
  form_.name = l(lt::typeTournament) + QLatin1Char(' ') + QString::number(today().year());
  form_.autoName = form_.name;
  form_.startDate = Clock::instance().nowLocal().toQDateTime();
  // A preset system or variant implies type 4, and a preset system also brings its default number
  // of rounds. An explicitly preset type is applied after this block and therefore wins over the
  // 4.
  if (presets_.system || presets_.variant) {
    form_.type = 4;
    if (presets_.variant) form_.variant = *presets_.variant;
    if (presets_.system) {
      form_.system = *presets_.system;
      form_.rounds = CreateForm::defaultRoundsFor(*presets_.system);
    }
  }
  if (presets_.type) form_.type = *presets_.type;

  // The providers are held as members, because the page builders read their value() again at each
  // rebuild and the connections below need them alive.
  players_ = masterDataProviders(c_).playersStreamProvider();
  groups_ = masterDataProviders(c_).playerGroupsStreamProvider();
  groupsByPlayer_ = masterDataProviders(c_).playerGroupsByPlayerProvider();
  venues_ = venueProviders(c_).venuesStreamProvider();
  venuesEnabled_ = featureProviders(c_).venuesFeatureEnabledProvider();
  helpersEnabled_ = featureProviders(c_).helpersFeatureEnabledProvider();
  chatEnabled_ = featureProviders(c_).chatFeatureEnabledProvider();
  users_ = masterDataProviders(c_).usersStreamProvider();

  // The guard has to exist before buildFrame(): the field handlers made there call it, and
  // buildFrame() ends with updateAppBar(), which asks it for unsaved changes.
  guard_ = new UnsavedChangesGuard(this, l);
  buildFrame();
  auto onData = [this] { scheduleRebuild(); };
  // A new player list goes into the model at once, while the pages follow in the deferred rebuild.
  // These connections come after buildFrame() because model_ is created there.
  connect(players_.get(), &providers::Observable::changed, this, [this] {
    model_->setPlayers(loadedPlayers());
    filterKey_.clear();
    applyFilter();
    scheduleRebuild();
  });
  for (providers::Observable* o : std::initializer_list<providers::Observable*>{
           groups_.get(), groupsByPlayer_.get(), venues_.get(), venuesEnabled_.get(), helpersEnabled_.get(),
           chatEnabled_.get(), users_.get(), &c_.permissionsProvider()})
    connect(o, &providers::Observable::changed, this, onData);
  // This is a second listener on the same provider: the one above schedules the rebuild, this one
  // hands the new groups to the model so that its rows are right before that rebuild runs.
  connect(groupsByPlayer_.get(), &providers::Observable::changed, this, [this] {
    model_->setGroups(groupsByPlayer_->value().valueOr({}));
    model_->refreshRows();
  });
  connect(guard_, &UnsavedChangesGuard::changed, this, [this] { updateAppBar(); });
  // The connections report later changes, so whatever the providers hold already is passed to the
  // model by hand before the first rebuild.
  model_->setPlayers(loadedPlayers());
  model_->setGroups(groupsByPlayer_->value().valueOr({}));
  applyFilter();
  rebuild();
  // With presets the automatic name may have to change with the type. This waits for the event
  // loop, so the constructor has finished by then, and changed(false) refreshes the pages without
  // itself marking the form as unsaved.
  if (presets_.type || presets_.system || presets_.variant) {
    QPointer<TournamentCreateScreen> self(this);
    QTimer::singleShot(0, this, [self] {
      if (!self) return;
      if (self->form_.applyAutoTypeName(l10n(), today())) self->syncNameField();
      self->changed(false);
    });
  }
  // Focus is set in a later turn of the event loop, after construction. With nameEdit_ as the
  // timer's context, the call is dropped if the field is destroyed first.
  QTimer::singleShot(0, nameEdit_, [e = QPointer<QLineEdit>(nameEdit_)] {
    if (e) e->setFocus();
  });
}

// createdId_ is set in save() after a successful creation, so a screen closed by a finished save
// skips the clean-up and its guests remain.
TournamentCreateScreen::~TournamentCreateScreen() {
  // Left unsaved: the guests made for its teams go, unless something stored names them.
  if (!createdId_) dropCreatedGuests(createdGuests_);
}

bool TournamentCreateScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

// Falls back to an empty list when the provider has no value, so callers can loop without checking
// the loading state.
std::vector<db::Player> TournamentCreateScreen::loadedPlayers() const { return players_->value().valueOr({}); }

// A player whose guest flag is not set counts as no guest. The set goes to chooseKind and
// chooseType, which get no access to the player list themselves.
QSet<QString> TournamentCreateScreen::guestIds() const {
  QSet<QString> out;
  for (const auto& p : loadedPlayers())
    if (p.isGuest.value_or(false)) out.insert(p.id);
  return out;
}

// Searches the list from the start at each call and gives "?" for an id that is not in the loaded
// data, for example while the players are still loading.
QString TournamentCreateScreen::playerName(const QString& id) const {
  for (const auto& p : players_->value().data.value_or(std::vector<db::Player>{}))
    if (p.id == id) return db::PlayerDisplayName::displayName(p);
  return QStringLiteral("?");
}

// Empty while there is no permission data or no user in it, so callers must tell "unknown" from a
// real role number.
std::optional<int> TournamentCreateScreen::role() const {
  const auto& u = c_.permissionsProvider().value().data;
  if (!u || !u->user()) return std::nullopt;
  return int(u->user()->role);
}

// Roles 1 and 3 count here, and an unknown role does not. The test switch on the options page uses
// a wider set that also includes 2.
bool TournamentCreateScreen::isAdminRole() const {
  const auto r = role();
  return r && (*r == 1 || *r == 3);
}

// ---- frame ----

void TournamentCreateScreen::buildFrame() {
  const auto& l = l10n();
  // The hidden parent of the fields that outlive the pages. A page builder takes a field out of
  // it, and gives back a field that the current settings do not show, so the field, with its text
  // and connections, does not depend on the old page's life.
  holder_ = new QWidget(this);
  holder_->hide();
  auto* page = kit::fillWithPage(this,
                                 {.bar = kit::PageBar::tool,
                                  .back = true,
                                  .backName = QStringLiteral("createBack"),
                                  .title = l(ct::title),
                                  .theme = &theme_},
                                 [this] { requestBack(); });
  QWidget* bar = page->bar();
  // The label is provisional: updateAppBar() sets text and icon to fit the kind of tournament and
  // the number of participants.
  save_ = kit::makeButton(kit::ButtonKind::filled, l(ct::saveDraft),
                          {.icon = kit::icons::save, .parent = bar, .theme = &theme_});
  save_->setObjectName(QStringLiteral("createSave"));
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  page->addAction(save_);
  docs_ = kit::makeIconButton(kit::icons::description, l(ct::docsTip),
                              {.parent = bar, .size = 22, .color = &ColorScheme::onSurface, .theme = &theme_});
  docs_->setObjectName(QStringLiteral("createDocs"));
  connect(docs_, &QToolButton::clicked, this, [this] { printDraftDocs(); });
  page->addAction(docs_);
  // The menu actions hold a guarded pointer instead of a bare this, so choosing an entry does
  // nothing once the screen is gone.
  QPointer<TournamentCreateScreen> self(this);
  templates_ = tsetup::templatesButton(
      theme_, bar,
      [self] {
        if (self) self->loadTemplate();
      },
      [self] {
        if (self) self->saveTemplate();
      });
  templates_->setObjectName(QStringLiteral("createTemplates"));
  page->addAction(templates_);
  QVBoxLayout* root = page->bodyLayout();

  auto* tabRow = new QWidget(this);
  auto* th = new QHBoxLayout(tabRow);
  th->setContentsMargins(Spacing::s, 0, Spacing::l, 0);
  tabs_ = new QTabBar(tabRow);
  tabs_->setObjectName(QStringLiteral("createTabs"));
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  tabs_->addTab(glyphIcon(kit::icons::infoFilled, theme_.scheme.onSurfaceVariant, 18), l(ct::tabGeneral));
  // A single "&" in a tab text marks a shortcut letter in Qt and is not drawn, so it is doubled:
  // "A & B" goes in as "A && B" and is shown as "A & B".
  tabs_->addTab(glyphIcon(kit::icons::place, theme_.scheme.onSurfaceVariant, 18),
                QString(l(ct::tabVenue)).replace(QLatin1Char('&'), QStringLiteral("&&")));
  tabs_->addTab(glyphIcon(kit::icons::tune, theme_.scheme.onSurfaceVariant, 18), l(ct::tabOptions));
  tabs_->addTab(glyphIcon(kit::icons::groups, theme_.scheme.onSurfaceVariant, 18), l(ct::tabParticipants));
  th->addWidget(tabs_, 1);
  const auto toggle = makeAdvancedToggle(theme_, tabRow);
  advancedToggle_ = toggle.widget;
  advancedLabel_ = toggle.label;
  advancedSwitch_ = toggle.toggle;
  // Listens to clicked, not toggled. rebuild() sets the switch from the form with setChecked(),
  // which emits toggled but not clicked, so the flag is not flipped back by the refresh.
  connect(advancedSwitch_, &QAbstractButton::clicked, this, [this] {
    form_.advanced = !form_.advanced;
    changed(false);  // advanced mode is no change of the tournament
  });
  th->addWidget(advancedToggle_);
  root->addWidget(tabRow);

  summary_ = new QWidget(this);
  summary_->setObjectName(QStringLiteral("configSummaryBar"));
  summaryHost_ = new QVBoxLayout(summary_);
  summaryHost_->setContentsMargins(0, 0, 0, 0);
  root->addWidget(summary_);

  pages_ = new QStackedWidget(this);
  // One scroll page for each tab, in tab order. The tab index also addresses scrollPages_, stale_
  // and the switch in rebuildPage(), so a new or moved tab means changing all of these together.
  for (int i = 0; i < 4; ++i) {
    auto* sp = new kit::ScrollPage(kMaxPageWidth, pages_);
    scrollPages_.push_back(sp);
    pages_->addWidget(sp);
  }
  root->addWidget(pages_, 1);
  // A tab is rebuilt on being selected if something changed since it was last built. The
  // connection is made after the tabs were added, because QTabBar already reports a current tab
  // when the first one goes in, and the frame is not complete at that point.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    pages_->setCurrentIndex(i);
    if (stale_[size_t(i)]) rebuildPage(i);
  });

  participantLine_ = new QWidget(this);
  participantLine_->setObjectName(QStringLiteral("participantLine"));
  participantLineHost_ = new QVBoxLayout(participantLine_);
  participantLineHost_->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  root->addWidget(participantLine_);

  // The persistent fields, built once.
  nameEdit_ = new QLineEdit(form_.name, holder_);
  nameEdit_->setObjectName(QStringLiteral("createName"));
  kit::boundText(nameEdit_, "tournaments", "name");
  nameEdit_->setAccessibleName(l(lt::nameLabel));
  // Typing updates the form and the guard but asks for no rebuild, so the page stays as it is
  // under the cursor. The error text and the tab's badge follow the typing once save() has
  // rejected an empty name and set nameInvalid_; before that an empty field is not complained
  // about.
  connect(nameEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.name = t;
    guard_->markUnsaved();
    if (nameInvalid_) {
      nameError_->setVisible(t.trimmed().isEmpty());
      updateTabBadge();
    }
  });
  connect(nameEdit_, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  nameError_ = kit::text(l(ct::required), theme_.text.bodySmall, theme_, &ColorScheme::error, false, holder_);
  nameError_->setObjectName(QStringLiteral("createNameError"));
  nameError_->hide();
  descriptionEdit_ = new QPlainTextEdit(holder_);
  descriptionEdit_->setObjectName(QStringLiteral("createDescription"));
  kit::boundText(descriptionEdit_, "tournaments", "description");
  descriptionEdit_->setFixedHeight(64);
  // As with the name, the text goes straight into the form without a rebuild. The guard still
  // hears of it, so the save button can become available.
  connect(descriptionEdit_, &QPlainTextEdit::textChanged, this, [this] {
    form_.description = descriptionEdit_->toPlainText();
    guard_->markUnsaved();
  });
  feeEdit_ = new QLineEdit(holder_);
  feeEdit_->setObjectName(QStringLiteral("createFee"));
  restrictToFeeInput(feeEdit_);
  connect(feeEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    form_.entryFee = t;
    guard_->markUnsaved();
  });
  cateringNoteEdit_ = new QPlainTextEdit(holder_);
  cateringNoteEdit_->setObjectName(QStringLiteral("createCateringNote"));
  cateringNoteEdit_->setFixedHeight(64);
  connect(cateringNoteEdit_, &QPlainTextEdit::textChanged, this, [this] {
    form_.cateringNote = cateringNoteEdit_->toPlainText();
    guard_->markUnsaved();
  });
  minTeamsEdit_ = new QLineEdit(QString::number(form_.ostbayerischMinTeams), holder_);
  minTeamsEdit_->setObjectName(QStringLiteral("createMinTeams"));
  minTeamsEdit_->setInputMethodHints(Qt::ImhDigitsOnly);
  // A text that is no number, or a number below 2, leaves the last good value in the form. Typing
  // "12" shows why: after "1" the old value stays, after the "2" it becomes 12, and clearing the
  // field keeps 12. Each edit marks the form as unsaved, even one whose value is not taken over.
  connect(minTeamsEdit_, &QLineEdit::textChanged, this, [this](const QString& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    if (ok && v >= 2) form_.ostbayerischMinTeams = v;
    guard_->markUnsaved();
  });
  search_ = new SearchField(
      l(ct::searchHint),
      [this](const QString& q) {
        filters_.query = q;
        applyFilter();
      },
      theme_, l, holder_);
  search_->setObjectName(QStringLiteral("createSearch"));
  model_ = new PlayerPickerModel(this);
  // The model asks here for the state of a row, so the selection lives in form_ and not in the
  // model. After form_ changes, refreshRows() is needed for the rows to show it.
  model_->setRowInfo([this](const db::Player& p) {
    PlayerPickerModel::RowInfo info;
    // A selected player of a team tournament gets the registration subtitle; otherwise "inactive"
    // appears for an inactive player who is not selected. A selected player outside a team
    // tournament has neither.
    info.selected = form_.selectedPlayerIds.contains(p.id);
    info.teamTournament = form_.teamTournament();
    if (info.teamTournament && info.selected) {
      // A selected player's registration data starts when the row is first shown.
      const RegistrationDraft& d = form_.draftFor(p.id);
      info.present = d.present.value_or(false);
      info.subtitle = registrationSubtitle(l10n(), d);
    } else if (!info.selected && !p.active) {
      info.subtitle = l10n()(ct::inactive);
    }
    return info;
  });
  list_ = new PlayerPickerView(model_, theme_, holder_);
  connect(list_, &PlayerPickerView::tapped, this, [this](const QString& id, PickerZone z) { tapPlayer(id, int(z)); });
  kit::setKeyItemField(list_, search_->edit());

  // Must come before updateAppBar(), which gives the shortcut its action or takes it away.
  shortcut_ = new SaveShortcut(this);
  updateAppBar();
}

// False is for changes that need a fresh display but are nothing to save, such as the advanced
// switch or the list of directors.
void TournamentCreateScreen::changed(bool markUnsaved) {
  if (markUnsaved) guard_->markUnsaved();
  scheduleRebuild();
}

// Several changes in one turn of the event loop lead to one rebuild. The delay also matters for
// the callers: a chip or dropdown reports from its own handler, and rebuilding at once would
// replace that widget while its code is still running.
void TournamentCreateScreen::scheduleRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  QPointer<TournamentCreateScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->rebuild();
  });
}

// Rebuilds at once, unlike changed(), so it must not be called from a handler of a widget on one
// of the pages.
void TournamentCreateScreen::refresh() { rebuild(); }

void TournamentCreateScreen::rebuild() {
  // A named object on purpose: it lives until the function returns and so spans the replacement of
  // the page widgets.
  kit::FocusKeeper keep;
  // Cleared at the start, so that a change reported while the pages are being built can schedule
  // another rebuild instead of being lost.
  rebuildScheduled_ = false;
  applyFilter();  // a change of kind shows or hides guests
  // All four tabs become stale, but just the visible one is built below. The others wait for
  // currentChanged, which saves building pages nobody looks at.
  std::fill(stale_.begin(), stale_.end(), true);
  updateAppBar();
  updateTabBadge();
  rebuildSummary();
  rebuildParticipantLine();
  rebuildPage(tabs_->currentIndex());
  advancedSwitch_->setChecked(form_.advanced);
  // A width of 0 counts as wide, so the label is not hidden before the screen has a size;
  // resizeEvent() then applies the same limit.
  advancedLabel_->setVisible(width() >= kAdvancedLabelMinWidth || width() == 0);
  model_->refreshRows();
}

// at() checks the index, so a wrong tab number throws instead of reading past the pages.
QWidget* TournamentCreateScreen::page(int tab) const { return scrollPages_.at(size_t(tab))->content(); }

void TournamentCreateScreen::showTab(int tab) { tabs_->setCurrentIndex(tab); }

void TournamentCreateScreen::rebuildPage(int tab) {
  // QTabBar gives -1 when it has no current tab, and that ends here before it is used as an index.
  if (tab < 0 || tab > 3) return;
  stale_[size_t(tab)] = false;
  QWidget* content = nullptr;
  switch (tab) {
    case 0: content = generalPage(); break;
    case 1: content = venuePage(); break;
    case 2: content = optionsPage(); break;
    case 3: content = participantsPage(); break;
  }
  // The new content is complete before the old one is replaced. By then the builder has moved the
  // lasting fields into the new page or back to holder_, so none of them is still a child of the
  // outgoing page. Keep this order when adding such a field.
  scrollPages_[size_t(tab)]->setContent(content);
}

void TournamentCreateScreen::updateAppBar() {
  const auto& l = l10n();
  // Three labels are possible: a championship has its own, a team tournament with too few
  // participants is saved as a draft, and the rest are saved and drawn. That is why a change in
  // the selection has to reach this method.
  const bool champ = form_.championship();
  const bool draft = form_.teamTournament() && form_.tooFew();
  if (champ) kit::setButtonContent(save_, kit::ButtonKind::filled, l(ct::saveChampionship), kit::icons::save, theme_);
  else if (draft) kit::setButtonContent(save_, kit::ButtonKind::filled, l(ct::saveDraft), kit::icons::save, theme_);
  else kit::setButtonContent(save_, kit::ButtonKind::filled, l(ct::saveDraw), kit::icons::shuffle, theme_);
  // Saving needs unsaved changes and no save in progress. Too few participants block it for kinds
  // that are not team tournaments, while a team tournament may still be stored as a draft.
  save_->setEnabled(!saving_ && guard_->hasUnsavedChanges() && !form_.tooFewForNonTeam());
  kit::setButtonContent(save_, kit::ButtonKind::filled, save_->text(),
                        champ || draft ? kit::icons::save : kit::icons::shuffle, theme_);
  // The button is there for types 4, 2 and 1 and hidden for others. It needs no unsaved changes,
  // since printing works from the form's current values.
  docs_->setVisible(form_.type == 4 || form_.type == 2 || form_.type == 1);
  docs_->setEnabled(!saving_);
  // The shortcut does not look at the participant count.
  if (!saving_ && guard_->hasUnsavedChanges()) shortcut_->setSaveAction([this] { save(); });
  else shortcut_->setSaveAction({});
}

void TournamentCreateScreen::updateTabBadge() {
  // Both conditions count: the flag stays set after a failed save, and the badge goes as soon as
  // the name has a visible character.
  const bool badge = nameInvalid_ && form_.name.trimmed().isEmpty();
  if (!badge) {
    tabs_->setTabIcon(0, glyphIcon(kit::icons::infoFilled, theme_.scheme.onSurfaceVariant, 18));
    return;
  }
  // 36 pixels at a ratio of 2 make an icon of 18 by 18 logical units. The coordinates below are
  // logical: the dot starts at x = 12 and is 6 wide, so it ends at 18, in the top right corner.
  QPixmap pm(36, 36);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(materialIconFont(18));
  p.setPen(theme_.scheme.onSurfaceVariant);
  p.drawText(QRectF(0, 0, 18, 18), Qt::AlignCenter, materialIconText(kit::icons::infoFilled));
  p.setPen(Qt::NoPen);
  p.setBrush(theme_.scheme.error);
  p.drawEllipse(QRectF(12, 0, 6, 6));
  // Painting is ended before the pixmap is handed to the icon, since a pixmap should not be copied
  // while a painter is active on it.
  p.end();
  tabs_->setTabIcon(0, QIcon(pm));
}

void TournamentCreateScreen::rebuildSummary() {
  // The strip is made anew each time. Clearing comes before the early return, so a kind without a
  // summary leaves no old strip behind.
  kit::clearLayout(summaryHost_);
  summary_->setVisible(form_.teamTournament());
  if (!form_.teamTournament()) return;
  const auto& l = l10n();
  auto* strip = new QWidget(summary_);
  strip->setObjectName(QStringLiteral("summaryStrip"));
  strip->setAutoFillBackground(true);
  QPalette pal = strip->palette();
  pal.setColor(QPalette::Window, theme_.scheme.surfaceContainerLow);
  strip->setPalette(pal);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  row->setSpacing(Spacing::s);
  row->addWidget(iconLabel(kit::icons::tune, 18, onSurfaceVariantOf, theme_, strip));
  QStringList parts{tournamentTypeLabel(l, form_.type), teamSizeLabel(l, form_.teamSize)};
  // With teams of one player the variant says nothing, so it is left out of the line.
  if (form_.teamSize > 1) parts << tournamentVariantLabel(l, form_.variant);
  // Named as the system field names it ("Standard" for a supermêlée's system 0).
  parts << systemName(l, form_.system, form_.variant == 1);
  auto* line = new ElidedLabel(parts.join(QStringLiteral("  ·  ")), strip);
  line->setObjectName(QStringLiteral("summaryLine"));
  line->setFont(theme_.text.bodyMedium.toFont(theme_.fontFamily));
  row->addWidget(line, 1);
  // A system without an entry in the table gives no pointer, and the strip then simply has no
  // phase badge.
  if (const auto* info = tournamentSystemInfoForSystem(int(form_.system))) {
    const bool two = info->phases == 2;
    auto* badge = new QWidget(strip);
    badge->setObjectName(QStringLiteral("phaseBadge"));
    auto* bh = new QHBoxLayout(badge);
    bh->setContentsMargins(Spacing::s, Spacing::xxs, Spacing::s, Spacing::xxs);
    bh->setSpacing(Spacing::xs);
    bh->addWidget(iconLabel(two ? kit::icons::layers : kit::icons::looksOne, 14,
                            two ? ThemeColor(&ColorScheme::tertiary) : ThemeColor(&ColorScheme::primary), theme_,
                            badge));
    auto* bt = kit::text(two ? l(ct::phaseTwo) : l(ct::phaseOne), theme_.text.labelSmall, theme_,
                         two ? ThemeColor(&ColorScheme::tertiary) : ThemeColor(&ColorScheme::primary), false, badge);
    bt->setObjectName(QStringLiteral("phaseBadgeText"));
    bh->addWidget(bt);
    row->addWidget(badge);
  }
  // An estimate of 0 means there is nothing to show. Otherwise minutes become hours with one
  // decimal in the user's number format: 150 minutes give 150 / 60 = 2.5, shown as "≈ 2.5 h" or "≈
  // 2,5 h".
  const int minutes = form_.durationMinutes();
  if (minutes > 0) {
    row->addWidget(iconLabel(kit::icons::schedule, 16, onSurfaceVariantOf, theme_, strip));
    auto* d = kit::text(QStringLiteral("≈ ") + l.locale().toString(minutes / 60.0, 'f', 1) + QStringLiteral(" h"),
                        theme_.text.labelLarge.withWeight(600), theme_, &ColorScheme::onSurface, false, strip);
    d->setObjectName(QStringLiteral("durationEstimate"));
    row->addWidget(d);
  }
  summaryHost_->addWidget(strip);
}

void TournamentCreateScreen::rebuildParticipantLine() {
  kit::clearLayout(participantLineHost_);
  // With fixed teams the single players are not what is counted, so the whole line is hidden and
  // stays empty.
  participantLine_->setVisible(!form_.fixedTeams());
  if (form_.fixedTeams()) return;
  const auto& l = l10n();
  auto* row = new QHBoxLayout;
  row->addWidget(iconLabel(kit::icons::groups, 18, onSurfaceVariantOf, theme_, participantLine_));
  auto* count = kit::text(l.countPluralWithZero(form_.selectedPlayerIds.size(), ct::participantsNone,
                                                ct::participantsOne, ct::participantsOther),
                          theme_.text.labelLarge, theme_, &ColorScheme::onSurface, false, participantLine_);
  count->setObjectName(QStringLiteral("participantCount"));
  row->addWidget(count, 1);
  participantLineHost_->addLayout(row);
  // The minimum's line keeps its room once enough are ticked: the picker
  // below must not move under the pointer between two clicks.
  const QString msg =
      form_.championship() ? l(ct::champMinPre) + QStringLiteral("12") + l(ct::champMinPost) : l(ct::twoPlayerMin);
  auto* m = kit::text(msg, theme_.text.bodySmall, theme_, &ColorScheme::error, true, participantLine_);
  m->setObjectName(QStringLiteral("participantMinimum"));
  QSizePolicy keep = m->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  m->setSizePolicy(keep);
  // Hiding keeps the reserved space because of the size policy set just before; the text itself is
  // chosen by kind, with 12 as the minimum for a championship.
  m->setVisible(form_.tooFewForNonTeam());
  participantLineHost_->addWidget(m);
}

// ---- shared field pieces ----

QWidget* TournamentCreateScreen::numberChips(const QString& help, char32_t ic, const QString& label,
                                             std::function<void(int)> pick, std::optional<int> selected,
                                             const std::vector<int>& values) {
  // "Nothing selected" is passed on as the smallest int, a number that none of the chip lists in
  // this screen contains, so no chip appears chosen.
  return new NumberChipsField(label, values, selected.value_or(std::numeric_limits<int>::min()), std::move(pick), help,
                              ic, true, theme_);
}

QWidget* TournamentCreateScreen::dateField(const QString& label, const std::optional<QDate>& date,
                                           std::function<void()> onTap, std::function<void()> onClear) {
  // Without a date the field shows a placeholder and gets no clear action. The start date passes
  // an empty clear action for the same effect, as a tournament must have a start.
  const auto& l = l10n();
  const QString shown = date ? formatDate(u"yMMMd", l.language(), *date) : l(lt::notFound);
  auto* f = new PickerField(label, kit::icons::calendar, shown, std::move(onTap), !date.has_value(),
                            date ? std::move(onClear) : std::function<void()>(), theme_, l);
  // The clear button may be absent, so it is checked before it gets its tooltip.
  if (f->clearButton()) f->clearButton()->setToolTip(l(ct::clearDate));
  return f;
}

// ---- tab 1 ----

QWidget* TournamentCreateScreen::kindTypeRow() {
  const auto& l = l10n();
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::m);
  // The order in the callback matters: the form adapts its dependent values and perhaps its name
  // first, then the name field follows, then the rebuild is requested.
  auto* kind = new kit::DropdownField(
      l(ct::kindField), {{l(ct::kindMulti), 0, {}}, {l(ct::kindSingle), 1, {}}}, form_.kind,
      [this](const QVariant& v) {
        form_.chooseKind(v.toInt(), l10n(), today(), guestIds());
        syncNameField();
        changed();
      },
      theme_);
  kind->setObjectName(QStringLiteral("kindField"));
  row->addWidget(kind, 1);
  const auto offered = TournamentKind::offeredTypesOf(form_.kind);
  // With a single offered type there is nothing to choose, so the second dropdown is left out.
  if (offered.size() > 1) {
    std::vector<kit::DropdownField::Entry> entries;
    // Entries and current value are both cast to qint64. int64_t can be a different C++ type on
    // some platforms, and QVariant would then hold two types for the same number.
    for (int64_t t : offered) entries.push_back({tournamentTypeLabel(l, t), qint64(t), {}});
    auto* type = new kit::DropdownField(
        l(ct::typeField), entries, qint64(form_.type),
        [this](const QVariant& v) {
          form_.chooseType(v.toLongLong(), l10n(), today(), guestIds());
          syncNameField();
          changed();
        },
        theme_);
    type->setObjectName(QStringLiteral("typeField"));
    row->addWidget(type, 1);
  }
  return w;
}

void TournamentCreateScreen::syncNameField() {
  // Equal text is left alone, because setText() would move the cursor to the end. A real
  // difference fires textChanged, whose handler writes the name back to the form and marks it as
  // unsaved.
  if (nameEdit_->text() != form_.name) nameEdit_->setText(form_.name);
}

QWidget* TournamentCreateScreen::generalPage() {
  const auto& l = l10n();
  auto* page = kit::column();
  auto* col = kit::colOf(page);
  // Name and start date.
  auto* top = new QHBoxLayout;
  top->setSpacing(Spacing::m);
  auto* nameBox = kit::column(nullptr, Spacing::xs);
  kit::colOf(nameBox)->addWidget(
      kit::text(l(lt::nameLabel) + QStringLiteral(" *"), theme_.text.bodySmall, theme_, onSurfaceVariantOf));
  // Qt hides a widget when setParent() moves it, so the show() after adding it to the layout is
  // needed. The same pair recurs for the other lasting fields.
  nameEdit_->setParent(nameBox);
  kit::colOf(nameBox)->addWidget(nameEdit_);
  nameEdit_->show();
  nameError_->setParent(nameBox);
  kit::colOf(nameBox)->addWidget(nameError_);
  nameError_->setVisible(nameInvalid_ && form_.name.trimmed().isEmpty());
  top->addWidget(nameBox, 3);
  // A kind that takes one day has a single date, so the label names the event's day and the end
  // date field further down is left out.
  auto* start = dateField(form_.singleDayKindChosen() ? l(ct::dateEvent) : l(ct::dateStart), form_.startDate.date(),
                          [this] { pickStartDate(); }, {});
  start->setObjectName(QStringLiteral("startDateField"));
  top->addWidget(start, 2, Qt::AlignTop);
  col->addLayout(top);
  if (form_.advanced) {
    auto* d = kit::column(nullptr, Spacing::xs);
    kit::colOf(d)->addWidget(kit::text(l(ct::description), theme_.text.bodySmall, theme_, onSurfaceVariantOf));
    descriptionEdit_->setParent(d);
    kit::colOf(d)->addWidget(descriptionEdit_);
    descriptionEdit_->show();
    col->addWidget(d);
  } else {
    // In simple mode the field goes back to holder_ before the old page is replaced. Its text and
    // the form's description stay as they are and reappear with the advanced mode.
    descriptionEdit_->setParent(holder_);
  }
  if (!form_.singleDayKindChosen()) {
    auto* end = dateField(
        l(ct::dateEnd), form_.endDate, [this] { pickEndDate(); },
        [this] {
          // Clearing makes the end date absent again, and the rebuilt field then shows its
          // placeholder without a clear action.
          form_.endDate.reset();
          changed();
        });
    end->setObjectName(QStringLiteral("endDateField"));
    col->addWidget(end);
  }
  col->addWidget(kindTypeRow());
  if (form_.teamTournament()) {
    col->addWidget(turnierOptions());
  } else {
    // turnierOptions() places or puts away this field itself; without that block it has to be done
    // here.
    minTeamsEdit_->setParent(holder_);
  }
  // The tie-break choice applies to championships and to team tournaments of variant 0, and it
  // counts as an advanced setting.
  if (form_.advanced && (form_.championship() || (form_.teamTournament() && form_.variant == 0))) {
    auto* tb = new TieBreakField(
        int(form_.tieBreak),
        [this](int code) {
          form_.tieBreak = code;
          changed();
        },
        true, form_.teamTournament() && form_.variant == 0 && form_.row().buchholz == true, theme_);
    col->addWidget(tb);
  }
  if (form_.advanced) {
    col->addWidget(numberChips(l(ct::pointsToWinHelp), kit::icons::flag, l(lt::pointsToWin),
                               [this](int n) {
                                 // The form keeps the points as text, so the chip's number is
                                 // converted. pointsToWinChip() supplies the matching chip on the
                                 // way back.
                                 form_.pointsToWin = QString::number(n);
                                 changed();
                               },
                               form_.pointsToWinChip(), {7, 8, 9, 10, 11, 12, 13}));
  }
  if (form_.type == 4)
    col->addWidget(maxTeamsField(
        form_.maxTeams, true,
        [this](std::optional<int64_t> n) {
          form_.maxTeams = n;
          changed();
        },
        theme_));
  const auto& perms = c_.permissionsProvider().value().data;
  // The data pointer is checked first, since permissions may not be loaded yet. Their provider is
  // among those that trigger a rebuild, so the card can appear later.
  if (perms && auth::offers(QStringLiteral("tournaments.addDirector"), perms->user()))
    col->addWidget(directorsSection());
  col->addStretch(1);
  return page;
}

QWidget* TournamentCreateScreen::turnierOptions() {
  const auto& l = l10n();
  auto* box = kit::column(nullptr, Spacing::m);
  box->setObjectName(QStringLiteral("turnierOptions"));
  auto* col = kit::colOf(box);
  // A snapshot of the form for drawing the block. Changes do not come back through it but through
  // the callbacks of systemChoices(), and the next rebuild fills a new snapshot.
  tsetup::SystemBlockValues v;
  v.teamSize = form_.teamSize;
  v.variant = form_.variant;
  v.system = form_.system;
  v.mini = form_.type == 2;
  v.showsRounds = form_.showsRounds();
  v.rounds = form_.currentRounds();
  v.roundTimeLimit = form_.roundTimeLimit;
  v.endsAfterTimeLimit = form_.endsAfterTimeLimit;
  v.variantBesideSystem = true;
  for (QWidget* w : tsetup::systemBlock(
           this, v, systemChoices(), form_.bumpToTargetOnTimeLimit, [this] { changed(); }, theme_))
    col->addWidget(w);
  if (form_.advanced) {
    // A system with its own scoring has no use for points per win, so the chips are left out for
    // it.
    if (!form_.row().ownScoring)
      col->addWidget(numberChips(l(ct::pointsPerWinHelp), kit::icons::medal, l(ct::pointsPerWin),
                                 [this](int v) {
                                   form_.pointsWin = v;
                                   changed();
                                 },
                                 int(form_.pointsWin), {1, 2, 3, 4, 5}));
    // The options in this block need both variant 0 and a system with the swiss settings. The
    // field for the minimum number of teams is one level deeper, so each of the branches that does
    // not show it must return it to holder_; a new branch has to do the same.
    if (form_.variant == 0 && form_.row().swissSettings) {
      col->addWidget(new kit::SwitchTile(
          l(ct::buchholz), tsetup::buchholzExplanation(form_.system), form_.swissBuchholz,
          [this](bool on) {
            form_.swissBuchholz = on;
            changed();
          },
          theme_));
      if (form_.row().minTeamsAndBAwards) {
        auto* mt = kit::column(nullptr, Spacing::xs);
        kit::colOf(mt)->addWidget(kit::text(l(ct::minTeams), theme_.text.bodySmall, theme_, onSurfaceVariantOf));
        minTeamsEdit_->setParent(mt);
        kit::colOf(mt)->addWidget(minTeamsEdit_);
        minTeamsEdit_->show();
        auto* help = kit::muted(l(ct::minTeamsHelp), theme_);
        kit::colOf(mt)->addWidget(help);
        col->addWidget(mt);
        // A bound switch gets the form's field itself, so its callback has nothing to store and
        // just reports the change.
        col->addWidget(kit::boundSwitch(
            l(ct::bAwards), l(ct::bAwardsExpl), form_.ostbayerischBAwards, [this] { changed(); }, theme_));
      } else {
        minTeamsEdit_->setParent(holder_);
      }
      col->addWidget(tsetup::pairingPatternField(
          form_.swissPairingPattern, true,
          [this](int64_t x) {
            form_.swissPairingPattern = x;
            changed();
          },
          theme_));
      col->addWidget(kit::boundSwitch(
          l(ct::avoidRepeats), l(ct::avoidRepeatsExpl), form_.swissAvoidRepeats, [this] { changed(); }, theme_));
      col->addWidget(kit::boundSwitch(
          l(ct::avoidByes), l(ct::avoidByesExpl), form_.swissAvoidDoubleByes, [this] { changed(); }, theme_));
    } else {
      minTeamsEdit_->setParent(holder_);
    }
    if (form_.row().manualPairing)
      col->addWidget(kit::boundSwitch(
          l(ct::manualPairing), l(ct::manualPairingExpl), form_.manualPairing, [this] { changed(); }, theme_));
  } else {
    minTeamsEdit_->setParent(holder_);
  }
  return box;
}

QWidget* TournamentCreateScreen::directorsSection() {
  const auto users = users_->value().valueOr({});
  std::vector<DirectorRow> rows;
  // The form keeps ids alone; names are looked up at each rebuild, so they follow when the user
  // list arrives or changes.
  for (const QString& id : form_.directorIds) rows.push_back({id, directorName(users, id)});
  return directorsCard(
      rows, true, [this] { addDirector(); },
      [this](const QString& id) {
        form_.directorIds.removeAll(id);
        changed(false);  // directors alone are no change of the form
      },
      theme_);
}

void TournamentCreateScreen::addDirector() {
  // The dialog runs its own event loop, in which this screen can be destroyed. The guarded pointer
  // is therefore checked before any member is touched; the date pickers follow the same pattern.
  QPointer<TournamentCreateScreen> self(this);
  auto picked = pickDirector(this, directorCandidates(users_->value().valueOr({}), form_.directorIds), theme_);
  if (!picked || !self) return;
  form_.directorIds << *picked;
  changed(false);
}

// ---- tab 2 ----

QWidget* TournamentCreateScreen::swissRoundsRecommendation() {
  // Gives no widget unless the system pairs by record and a team limit above 1 is set; the caller
  // tests for that. The limit is checked for presence before it is read.
  if (!form_.row().engine().pairsByRecord() || !form_.maxTeams || *form_.maxTeams <= 1) return nullptr;
  const auto& l = l10n();
  // The recommendation rests on the maximum number of teams, not on the players ticked so far, so
  // it does not change while the selection grows.
  const int n = TurnierLogic::recommendedSwissRounds(int(*form_.maxTeams));
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("swissRecommendation"));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(Spacing::xs, 0, 0, 0);
  row->addWidget(iconLabel(kit::icons::infoFilled, 16, onSurfaceVariantOf, theme_, w));
  auto* t =
      kit::muted(l(ct::recommendPre) + l.countPlural(n, ct::recommendPostOne, ct::recommendPost), theme_, false, w);
  t->setObjectName(QStringLiteral("swissRecommendationText"));
  row->addWidget(t, 1);
  // The button appears when the recommendation differs from the rounds in force. n is captured by
  // value because the click comes long after this function has returned.
  if (n != form_.currentRounds()) {
    auto* apply = kit::makeButton(kit::ButtonKind::text, l(ct::apply), {.parent = w, .theme = &theme_});
    apply->setObjectName(QStringLiteral("applyRecommendation"));
    connect(apply, &QPushButton::clicked, this, [this, n] {
      form_.rounds = n;
      changed();
    });
    row->addWidget(apply);
  }
  return w;
}

QWidget* TournamentCreateScreen::venuePage() {
  const auto& l = l10n();
  auto* page = kit::column();
  auto* col = kit::colOf(page);
  // The builder gets the form itself together with the number of lanes it needs. Without a loaded
  // value the venue feature counts as switched off.
  for (QWidget* w : venueAndLanesOf(
           c_, venues_->value().valueOr({}), venuesEnabled_->value().valueOr(false), form_, form_.neededLanes(),
           [this] { changed(); }, theme_))
    col->addWidget(w);
  if (form_.teamTournament())
    col->addWidget(kit::boundSwitch(
        l(lt::drawLanes), l(lt::drawLanesExpl), form_.assignLanesOnDraw, [this] { changed(); }, theme_));
  auto* fee = kit::column(nullptr, Spacing::xs);
  auto* fh = new QHBoxLayout;
  fh->addWidget(iconLabel(kit::icons::payments, 16, onSurfaceVariantOf, theme_, fee));
  fh->addWidget(kit::text(l(lt::feeLabel), theme_.text.bodySmall, theme_, onSurfaceVariantOf, false, fee), 1);
  kit::colOf(fee)->addLayout(fh);
  // The fee field belongs to this page for all kinds, so unlike the catering note it has no branch
  // that returns it to holder_.
  feeEdit_->setParent(fee);
  kit::colOf(fee)->addWidget(feeEdit_);
  feeEdit_->show();
  kit::colOf(fee)->addWidget(kit::muted(l(ct::feeHelp), theme_, true, fee));
  col->addWidget(fee);
  if (form_.type == 4)
    if (auto* rec = swissRoundsRecommendation()) col->addWidget(rec);
  // Catering is offered for kinds that take one day. For the others the note field goes back to
  // holder_ and keeps its text.
  if (form_.singleDayKindChosen()) {
    col->addWidget(cateringKindRow(
        form_.cateringType, true,
        [this](int64_t v) {
          form_.cateringType = v;
          changed();
        },
        [this](const QString& w) { searchCateringNearby(w); }, theme_));
    auto* notes = kit::column(nullptr, Spacing::xs);
    auto* nh = new QHBoxLayout;
    nh->addWidget(iconLabel(kit::icons::notes, 16, onSurfaceVariantOf, theme_, notes));
    nh->addWidget(kit::text(l(ct::cateringNotes), theme_.text.bodySmall, theme_, onSurfaceVariantOf, false, notes), 1);
    kit::colOf(notes)->addLayout(nh);
    cateringNoteEdit_->setParent(notes);
    kit::colOf(notes)->addWidget(cateringNoteEdit_);
    cateringNoteEdit_->show();
    col->addWidget(notes);
  } else {
    cateringNoteEdit_->setParent(holder_);
  }
  col->addStretch(1);
  return page;
}

void TournamentCreateScreen::searchCateringNearby(const QString& word) {
  searchCateringNear(this, venues_->value().valueOr({}), form_.venueId, word);
}

// ---- tab 3 ----

QWidget* TournamentCreateScreen::optionsPage() {
  const auto& l = l10n();
  auto* page = kit::column(nullptr, 0);
  auto* col = kit::colOf(page);
  // Builds one switch whose click first stores the value through set and then reports the change.
  // The tile outlives this function, so its lambda holds set by value, while add itself may
  // capture by reference as it is used just during the build.
  auto add = [&](const QString& title, const QString& expl, bool on, std::function<void(bool)> set, char32_t lead = 0) {
    auto* tile = new kit::SwitchTile(
        title, expl, on,
        [this, set](bool v) {
          set(v);
          changed();
        },
        theme_, lead);
    col->addWidget(tile);
  };
  const bool team = form_.teamTournament();
  if (team)
    add(l(lt::scoreboard), l(lt::scoreboardExpl), form_.showOnScoreboard,
        [this](bool v) { form_.showOnScoreboard = v; });
  // Helpers count as off until their feature flag is loaded, whereas the chat switch below counts
  // as on.
  if (team && helpersEnabled_->value().valueOr(false))
    add(
        l(ct::helpers), l(ct::helpersExpl), form_.helpersEnabled, [this](bool v) { form_.helpersEnabled = v; },
        kit::icons::volunteer);
  const auto groups = groups_->value().valueOr({});
  // Keeping groups together makes sense where the draw mixes single players, in a championship or
  // in variant 1, and needs at least one group to exist.
  if ((form_.championship() || (team && form_.variant == 1)) && !groups.empty())
    add(l(ct::keepGroups), l(ct::keepGroupsExpl), form_.keepGroupsTogether,
        [this](bool v) { form_.keepGroupsTogether = v; });
  if (chatEnabled_->value().valueOr(true))
    add(l(ct::chat), l(ct::chatExpl), form_.chatAllowPlayerPosts, [this](bool v) { form_.chatAllowPlayerPosts = v; });
  add(l(ct::resultEntry), l(ct::resultEntryExpl), form_.resultEntryByPlayers,
      [this](bool v) { form_.resultEntryByPlayers = v; });
  auto* line = new QFrame(page);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  col->addWidget(line);
  add(l(lt::autoDelete), l(lt::autoDeleteExpl), form_.autoDelete, [this](bool v) { form_.autoDelete = v; });
  const auto r = role();
  // Without a known role the switch is not shown; the rebuild after the permissions arrive adds
  // it.
  if (r && (*r == 1 || *r == 2 || *r == 3))
    add(l(ct::testTournament), l(ct::testExpl), form_.isTest, [this](bool v) { form_.isTest = v; });
  col->addStretch(1);
  return page;
}

// ---- dates ----

void TournamentCreateScreen::pickStartDate() {
  QPointer<TournamentCreateScreen> self(this);
  auto day = pickDate(this, form_.startDate.date(), QDate(2000, 1, 1), QDate(2100, 1, 1), l10n());
  if (!day || !self) return;
  // The form takes the new day itself, since the start carries a time of day as well and the
  // picker returns a date alone.
  form_.pickStartDay(*day);
  changed();
}

void TournamentCreateScreen::pickEndDate() {
  QPointer<TournamentCreateScreen> self(this);
  const QDate first = form_.startDate.date();
  // Without an end date the picker opens at 2,592,000 seconds, or 30 days of 86,400, after the
  // start: 1 June leads to 1 July. This is just the opening position; the form changes when a day
  // is picked. Days before the start cannot be chosen, as the start is the lower limit.
  const QDate initial = form_.endDate.value_or(form_.startDate.addSecs(2592000).date());
  auto day = pickDate(this, initial, first, QDate(2100, 1, 1), l10n());
  if (!day || !self) return;
  form_.endDate = *day;
  changed();
}

// ---- systems catalogue ----

void TournamentCreateScreen::openSystemRules() { tsetup::openSystemRulesOf(this, form_.system, form_.variant); }

void TournamentCreateScreen::openSystemAdvisor() {
  tsetup::askSystemAdvisor(this, [this](std::optional<int64_t> system, std::optional<int64_t> variant) {
    // System and variant are passed on together, so the form sees the whole pick before the
    // rebuild is asked for.
    form_.applyAdvisorPick(system, variant);
    changed();
  });
}

tsetup::SystemBlockChoices TournamentCreateScreen::systemChoices() {
  // Joins the form with the three ways out of the system block: report a change, open the advisor,
  // open the rules. The lambdas hold this, so the choices must not outlive the screen.
  return tsetup::systemChoicesOf(
      form_, form_, [this] { changed(); }, [this] { openSystemAdvisor(); }, [this] { openSystemRules(); });
}

// ---- templates ----

void TournamentCreateScreen::saveTemplate() {
  // The settings are read when the callback runs, not when the menu is opened.
  saveSettingsAsTemplate(this, [this] { return form_.currentConfig(); });
}

void TournamentCreateScreen::loadTemplate() {
  applyPickedTemplate(this, [this](const TournamentConfig& config) {
    // Most controls are made anew from the form by the rebuild, but the fee field is a lasting one
    // and must be given the new text directly.
    form_.applyConfig(config);
    feeEdit_->setText(form_.entryFee);
    changed();
  });
}

// ---- saving ----

void TournamentCreateScreen::save() {
  const auto& l = l10n();
  // Stops a second call while a creation is running, whichever way it comes in: button, shortcut
  // or the question on leaving.
  if (saving_) return;
  // The tournament is stored already, so all that is left to do is to close.
  if (createdId_) {
    close();
    return;
  }
  if (form_.name.trimmed().isEmpty()) {
    // The flag is set before the rebuild, which then shows the error text and the badge on the
    // first tab. Focus comes last, because the rebuild moves the name field to a new parent.
    nameInvalid_ = true;
    if (tabs_->currentIndex() != 0) tabs_->setCurrentIndex(0);
    rebuild();
    nameEdit_->setFocus();
    return;
  }
  // From here on each way out has to release saving_ again, or the button would stay disabled.
  saving_ = true;
  updateAppBar();
  QPointer<TournamentCreateScreen> self(this);
  const auto org = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
  // A provider without a value and an empty id are treated alike: the lock is released, the
  // message is shown and the form stays open with its contents.
  if (!org || org->isEmpty()) {
    saving_ = false;
    updateAppBar();
    KugelixSnackBar::show(this, l(lt::noOrgOnboarding), 4000, KugelixSnackBarKind::error);
    return;
  }
  const auto user = c_.authServiceProvider().currentUser();
  CreationRequest req;
  req.name = form_.name.trimmed();
  req.organizationId = *org;
  req.playerIds = form_.selectedPlayerIds;
  req.startDate = Timestamp::fromQDateTime(form_.startDate);
  req.type = form_.type;
  // Without a signed-in user the options are made with no user id instead of an empty one.
  req.options = form_.createOptions(user ? std::optional<QString>(user->id) : std::nullopt);
  req.directorIds = form_.directorIds;
  const bool team = form_.teamTournament();
  // Registration data exists for team tournaments alone, so other kinds leave the request's
  // metadata untouched.
  if (team) req.metadata = form_.registrationMetadata();
  // A drawn team tournament starts at once: the button says so, and its
  // results can only be entered while it runs.
  if (req.options.draw && form_.type != 1) req.status = team ? 2 : 1;
  else if (team) req.status = 6;
  // Traced for a team tournament: with a draw it gets status 2 and the reveal, without one status
  // 6 and no reveal. Another kind with a draw gets 1, and a kind that meets neither condition
  // keeps the request's default status.
  req.reveal = req.options.draw && team;
  const auto out = runCreationTelling(this, c_, req, [this] {
    saving_ = false;
    updateAppBar();
  });
  // An empty result ends here without touching saving_; releasing the form is left to the callback
  // above. If the screen is gone, no member may be used any more.
  if (!out || !self) return;
  // From here on the tournament exists: whatever happens, no second one is made.
  createdId_ = out->id;
  guard_->markSaved();
  saving_ = false;
  // The director goes on at the running round.
  if (req.status == 2 && !out->notStored.contains(QStringLiteral("status")))
    c_.pendingTabProvider().set(providers::HomeTab::games);
  // Closing comes last because it gives up the page; the pending tab is set before, and just when
  // the running status was really stored.
  close();
}

void TournamentCreateScreen::printDraftDocs() {
  // Printing uses a row made from the form as it stands, so nothing has to be saved first.
  const db::Tournament row = draftTournamentRow();
  printTournamentDocs(this, c_, row);
}

db::Tournament TournamentCreateScreen::draftTournamentRow() const {
  const auto& l = l10n();
  db::Tournament t;
  // A fixed id for a row that exists in memory alone; this function stores nothing.
  t.id = QStringLiteral("draft");
  t.organizationId = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt).value_or(QString());
  t.name = draftName(l, form_);
  t.startDate = Timestamp::fromQDateTime(form_.startDate);
  // The same status that save() requests for a team tournament without a draw.
  t.status = 6;
  t.type = form_.type;
  t.venueId = form_.venueId;
  t.teamSize = form_.teamSize;
  t.tournamentSystem = form_.system;
  t.variant = form_.variant;
  // The rounds the created tournament would plan, the default ones included.
  t.rounds = form_.createOptions(std::nullopt).rounds;
  t.roundTimeLimit = form_.roundTimeLimit;
  t.tieBreak = form_.tieBreak;
  t.pointsToWin = form_.pointsToWinValue();
  t.swissBuchholz = form_.swissBuchholz;
  t.createdAt = Clock::instance().nowLocal();
  // Copied from createdAt instead of reading the clock again, so both times are equal.
  t.updatedAt = t.createdAt;
  return t;
}

// ---- leaving ----

void TournamentCreateScreen::close() {
  // Listeners are told while the screen is still in place, and the page is popped afterwards.
  // Callers do nothing with the screen after close(), and that should stay so.
  emit closed();
  setupServices().popPage(this);
}

void TournamentCreateScreen::requestBack() {
  // Passes on the two ways to leave. save() closes by itself on success, and with an empty name it
  // stays on the form and shows the error.
  leaveAskingFirst(
      this, guard_, [this] { save(); }, [this] { close(); });
}

void TournamentCreateScreen::keyPressEvent(QKeyEvent* e) {
  // Escape takes the same path as the back button, question about unsaved changes included. Other
  // keys go on to the base class.
  if (e->key() == Qt::Key_Escape) {
    requestBack();
    return;
  }
  QWidget::keyPressEvent(e);
}

void TournamentCreateScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A resize can arrive before buildFrame() has made the label, hence the check.
  if (advancedLabel_) advancedLabel_->setVisible(width() >= kAdvancedLabelMinWidth);
}

}  // namespace kx

#include "moc_tournament_create_screen.cpp"
