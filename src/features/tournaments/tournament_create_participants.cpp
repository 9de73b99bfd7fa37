// The create screen's participants tab: the player picker, the teams, the
// composition, the deadlines and the guest players made on the way.
#include "features/tournaments/tournament_create_screen.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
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

namespace kx {

namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

// ---- tab 4 ----

void TournamentCreateScreen::applyFilter() {
  // Groups that have not arrived yet count as an empty list, so the filter can be built before
  // they load. Their number is part of the key below, so their arrival alters the key and filters
  // again.
  const auto groups = groups_->value().valueOr({});
  const PickerFilters f = filters_;
  const bool multi = form_.multiDayType();
  // Re-filter only when something the filter reads changed, so the list keeps its place.
  const QString key = QStringList{f.query,
                                  f.gender.value_or(QStringLiteral("-")),
                                  f.guest ? QString::number(*f.guest) : QStringLiteral("-"),
                                  f.letter.value_or(QStringLiteral("-")),
                                  f.groupId.value_or(QStringLiteral("-")),
                                  QString::number(multi),
                                  QString::number(groups.size()),
                                  QString::number(players_->value().data ? players_->value().data->size() : 0)}
                          .join(QChar(0x1F));
  // Equal keys leave the model and its scroll position alone, which makes it cheap to call this
  // after any change. A new criterion in PickerFilters must be added to the key as well, or
  // changing it would stop here without effect.
  if (key == filterKey_) return;
  filterKey_ = key;
  // The lambda holds its own copies of the filters and groups, so the model keeps judging rows by
  // this snapshot until applyFilter() installs a new one.
  model_->setFilter([f, multi, groups](const db::Player& p) { return pickerKeeps(p, f, multi, groups); });
  // The number of rows may have changed, so the list's height is fitted again.
  list_->fitHeight();
}

// Builds a fresh page around a few long-lived widgets: the search field, the player list and the
// composition step. They move to `holder_` first, so they do not die with a previous page they
// were children of. Qt hides a widget when its parent changes, which is why whoever places one
// again must also show it.
QWidget* TournamentCreateScreen::participantsPage() {
  const auto& l = l10n();
  auto* page = kit::column();
  auto* col = kit::colOf(page);
  // The persistent picker parts are parked unless placed below.
  search_->setParent(holder_);
  list_->setParent(holder_);
  // May be null: compositionSection() creates the step when needed and drops it below two
  // candidates.
  if (composition_) composition_->setParent(holder_);
  // With fixed teams the page consists of the team cards alone, and the picker parts stay parked
  // in `holder_`.
  if (form_.fixedTeams()) {
    col->addWidget(teamsManager());
    col->addStretch(1);
    return page;
  }
  const auto players = players_->value();
  // Empty both while nothing has arrived and when there are no players; either way there is
  // nothing to select and the button below is left out.
  const std::vector<db::Player> loaded = players.data.value_or(std::vector<db::Player>{});
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text(l(ct::selectPlayers), theme_.text.titleSmall, theme_, &ColorScheme::onSurface, false, page),
                  1);
  if (players.hasData() && !loaded.empty()) {
    // The state is taken once per build and captured by the handler, so a click does what the
    // button's label says. The players to select are fetched at the click instead, and the
    // picker's filters play no part in this handler.
    const bool all = form_.allSelected(loaded);
    auto* b =
        kit::makeButton(kit::ButtonKind::text, all ? l(ct::deselectAll) : l(ct::selectAll),
                        {.icon = all ? kit::icons::deselect : kit::icons::selectAll, .parent = page, .theme = &theme_});
    b->setObjectName(QStringLiteral("selectAll"));
    connect(b, &QPushButton::clicked, this, [this, all] {
      if (all) form_.deselectAll();
      else form_.selectAll(loadedPlayers());
      changed();
    });
    head->addWidget(b);
  }
  auto* count = kit::muted(l.countPluralWithZero(form_.selectedPlayerIds.size(), ct::participantsNone,
                                                 ct::participantsOne, ct::participantsOther),
                           theme_, false, page);
  count->setObjectName(QStringLiteral("pickerCount"));
  head->addWidget(count);
  col->addLayout(head);
  // The hint starts with the nineteenth player: 18 selected show nothing, 19 show it.
  if (form_.type == 2 && form_.selectedPlayerIds.size() > 18) {
    auto* hint = kit::text(l(ct::miniHint), theme_.text.bodySmall, theme_, &ColorScheme::tertiary, true, page);
    hint->setObjectName(QStringLiteral("miniHint"));
    col->addWidget(hint);
  }
  // Data already in hand wins over the state of the request: during a reload, or after a failed
  // one, the picker stays usable. The dots and the error view appear just when there is nothing to
  // show instead.
  if (players.isLoading() && !players.hasData()) {
    col->addWidget(kit::muted(QStringLiteral("…"), theme_, false, page));
  } else if (players.isError() && !players.hasData()) {
    col->addWidget(new ErrorState(theme_, l, page));
  } else {
    col->addWidget(pickerSection());
  }
  // Both sections below hang on the form's current type, so they come and go when the page is
  // built anew.
  if (form_.teamTournament() && form_.variant == 0 && form_.teamSize == 1) col->addWidget(compositionSection());
  if (form_.type == 0) col->addWidget(deadlinesSection());
  col->addStretch(1);
  return page;
}

// Assembles the picker from top to bottom: search, filter chips, actions, letter bar, list. Chips
// and buttons are made anew from `filters_` and the form, while `search_` and `list_` are the
// persistent widgets moved in from `holder_`. The filters therefore survive a rebuild because they
// live in the screen and not in the chips.
QWidget* TournamentCreateScreen::pickerSection() {
  const auto& l = l10n();
  const auto loaded = loadedPlayers();
  auto* w = kit::column(nullptr, Spacing::s);
  auto* col = kit::colOf(w);
  // Returns before the search field and the list are placed, so both remain parked.
  if (loaded.empty()) {
    auto* none = kit::text(l(ct::noPlayersYet), theme_.text.bodyMedium, theme_, onSurfaceVariantOf, true, w);
    none->setObjectName(QStringLiteral("noPlayersYet"));
    col->addWidget(none);
    return w;
  }
  search_->setParent(w);
  col->addWidget(search_);
  // Needed because the change of parent above has hidden the field.
  search_->show();
  col->addWidget(new PlayerFilterChips(
      filters_.gender, filters_.guest,
      [this](std::optional<QString> g) {
        // The three steps keep their order here and in the group and letter chips: store the
        // choice, filter the model, then report the change. Whatever is built afterwards reads the
        // model's row count, which must already be the new one.
        filters_.gender = g;
        applyFilter();
        changed(false);
      },
      [this](std::optional<bool> g) {
        filters_.guest = g;
        applyFilter();
        changed(false);
      },
      false, theme_, l, w));
  const auto groups = groups_->value().valueOr({});
  if (!groups.empty()) {
    std::vector<ChoiceChips::Chip> chips;
    for (const auto& g : groups)
      chips.push_back({g.group.name, g.group.id, g.group.color ? groupColor(g.group.color, theme_) : QColor(), 0, {}});
    auto* gc = new ChoiceChips(
        chips, filters_.groupId ? std::optional<QVariant>(*filters_.groupId) : std::nullopt, true,
        [this](std::optional<QVariant> v) {
          // No value means the chosen chip was released, which lifts the group filter.
          filters_.groupId = v ? std::optional<QString>(v->toString()) : std::nullopt;
          applyFilter();
          changed(false);
        },
        theme_);
    gc->setObjectName(QStringLiteral("groupChips"));
    col->addWidget(gc);
  }
  auto* actions = new QWidget(w);
  auto* flow = new FlowLayout(Spacing::s, Spacing::xs, actions);
  flow->setContentsMargins(0, 0, 0, 0);
  auto* quick = kit::makeButton(kit::ButtonKind::outlined, l(lt::quickAdd),
                                {.icon = kit::icons::flash, .parent = actions, .theme = &theme_});
  quick->setObjectName(QStringLiteral("quickAdd"));
  connect(quick, &QPushButton::clicked, this, [this] { quickAddPlayers(); });
  flow->addWidget(quick);
  // Multi-day types take no guests by this way; addGroupMembers() leaves guests out for them too.
  if (!form_.multiDayType()) {
    auto* guest = kit::makeButton(kit::ButtonKind::outlined, l(ct::addGuest),
                                  {.icon = kit::icons::personAdd, .parent = actions, .theme = &theme_});
    guest->setObjectName(QStringLiteral("addGuest"));
    connect(guest, &QPushButton::clicked, this, [this] { createGuestPlayer(); });
    flow->addWidget(guest);
  }
  // Without groups there would be nothing to pick from in the dialog.
  if (!groups.empty()) {
    auto* grp = kit::makeButton(kit::ButtonKind::outlined, l(lt::addGroup),
                                {.icon = kit::icons::groups, .parent = actions, .theme = &theme_});
    grp->setObjectName(QStringLiteral("addGroupMembers"));
    connect(grp, &QPushButton::clicked, this, [this] { addGroupMembers(); });
    flow->addWidget(grp);
  }
  col->addWidget(actions);
  // The letters come from the loaded players and not from the filtered rows, so choosing one
  // letter does not make the others vanish from the bar.
  QStringList letters;
  for (const auto& p : loaded) {
    const QString f = playerFirstLetter(p);
    // Players without a first letter add nothing, and repeats are dropped: A, B, A gives A, B.
    if (!f.isEmpty() && !letters.contains(f)) letters << f;
  }
  sortNames(letters);  // Ö beside O, as the language sorts
  // A single letter would not narrow anything, so the bar needs at least two different ones.
  if (letters.size() >= 2) {
    std::vector<ChoiceChips::Chip> chips;
    for (const QString& f : letters) chips.push_back({f, f, {}, 0, {}});
    auto* bar = new ChoiceChips(
        chips, filters_.letter ? std::optional<QVariant>(*filters_.letter) : std::nullopt, true,
        [this](std::optional<QVariant> v) {
          filters_.letter = v ? std::optional<QString>(v->toString()) : std::nullopt;
          applyFilter();
          changed(false);
        },
        theme_, ChoiceChips::Layout::singleLine);
    bar->setObjectName(QStringLiteral("letterBar"));
    auto* strip = new kit::ScrollStrip(w);
    strip->row()->addWidget(bar);
    strip->row()->addStretch(1);
    col->addWidget(strip);
  }
  // There are players, but the filters let none through. This is a different message from the one
  // for an empty player list above.
  if (model_->rowCount() == 0) {
    auto* none = kit::text(l(ct::noMatch), theme_.text.bodyMedium, theme_, onSurfaceVariantOf, false, w);
    none->setObjectName(QStringLiteral("noMatch"));
    col->addWidget(none);
  }
  list_->setParent(w);
  list_->fitHeight();
  // Shows the list again after the change of parent hid it, unless it has no rows and the message
  // above stands in its place.
  list_->setVisible(model_->rowCount() > 0);
  col->addWidget(list_);
  return w;
}

// Decides what a tap on a row means. The present and edit zones count just for a selected player
// in a team tournament; in every other case a tap anywhere on the row toggles the selection.
void TournamentCreateScreen::tapPlayer(const QString& id, int zone) {
  const auto z = PickerZone(zone);
  const bool selected = form_.selectedPlayerIds.contains(id);
  if (form_.teamTournament() && selected && z == PickerZone::present) {
    auto& d = form_.draftFor(id);
    // An unset presence counts as absent, so the first tap marks the player present and the next
    // one absent.
    d.present = !d.present.value_or(false);
    // The selection is unchanged here, so redrawing the rows is enough and changed() is not
    // called. The unsaved mark therefore has to be set by hand.
    guard_->markUnsaved();
    model_->refreshRows();
    return;
  }
  if (form_.teamTournament() && selected && z == PickerZone::edit) {
    editDraft(id, playerName(id));
    return;
  }
  form_.setSelected(id, !selected);
  changed();
}

// Edits one player's registration details, both from the picker's edit zone and from a member row
// in teamsManager(). The dialog works towards a new draft, and the form is written just when one
// comes back.
void TournamentCreateScreen::editDraft(const QString& playerId, const QString& name) {
  QPointer<TournamentCreateScreen> self(this);
  auto next =
      editRegistrationDraft(this, form_.draftFor(playerId), name, form_.bySuggestions(), form_.teamSuggestions());
  // The screen can be destroyed while the dialog is open. The QPointer is then null, and no member
  // may be touched any more.
  if (!next || !self) return;
  form_.draftFor(playerId) = *next;
  changed();
}

// Builds one card per team from the form as it stands. The cards hold no state of their own beyond
// being open or closed: the buttons alter the form through the handlers and then call changed().
QWidget* TournamentCreateScreen::teamsManager() {
  const auto& l = l10n();
  auto* w = kit::column(nullptr, Spacing::s);
  w->setObjectName(QStringLiteral("teamsManager"));
  auto* col = kit::colOf(w);
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text(l(lt::teams), theme_.text.titleSmall, theme_, &ColorScheme::onSurface, false, w), 1);
  auto* count =
      kit::text(QString::number(form_.teams.size()), theme_.text.bodySmall, theme_, &ColorScheme::outline, false, w);
  count->setObjectName(QStringLiteral("teamsCount"));
  head->addWidget(count);
  col->addLayout(head);
  for (int i = 0; i < int(form_.teams.size()); ++i) {
    const TeamEntry team = form_.teams[size_t(i)];
    QStringList names;
    // The names follow the order of the ids in the team.
    for (const QString& id : team.playerIds) names << playerName(id);
    const QString members = names.join(QStringLiteral(" / "));
    const QString teamName = team.name.value_or(QString()).trimmed();
    // A team without a name is titled by its members, "A / B". With the name "Adler" the title is
    // "Adler" and "A / B" moves to the subtitle, followed by club and home town where given: "A /
    // B · Club · Town". The members thus never appear twice.
    const QString title = teamName.isEmpty() ? members : teamName;
    QStringList sub;
    if (!teamName.isEmpty() && !members.isEmpty()) sub << members;
    if (const QString c = team.clubName.value_or(QString()).trimmed(); !c.isEmpty()) sub << c;
    if (const QString h = team.homeTown.value_or(QString()).trimmed(); !h.isEmpty()) sub << h;
    auto* cardBox = kit::column(nullptr, Spacing::xs);
    cardBox->setObjectName(QStringLiteral("teamCard"));
    auto* top = new QHBoxLayout;
    // Teams are numbered from 1 in list order, so the numbers close up after a removal.
    auto* badge = kit::text(QString::number(i + 1), theme_.text.labelLarge, theme_, &ColorScheme::onPrimaryContainer,
                            false, cardBox);
    badge->setAlignment(Qt::AlignCenter);
    // A radius of 14 on a square of 28 makes the badge a circle.
    badge->setFixedSize(28, 28);
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 14px;").arg(theme_.scheme.primaryContainer.name()));
    top->addWidget(badge);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* t = new ElidedLabel(title, cardBox);
    t->setObjectName(QStringLiteral("teamTitle"));
    t->setFont(theme_.text.bodyLarge.toFont(theme_.fontFamily));
    texts->addWidget(t);
    if (!sub.isEmpty()) {
      auto* s = kit::muted(sub.join(QStringLiteral(" · ")), theme_, false, cardBox);
      s->setObjectName(QStringLiteral("teamSubtitle"));
      texts->addWidget(s);
    }
    top->addLayout(texts, 1);
    auto* expand = kit::makeIconButton(kit::icons::expandMore, QString(), {.parent = cardBox, .theme = &theme_});
    top->addWidget(expand);
    auto* remove =
        kit::makeIconButton(kit::icons::removeCircle, l(ct::removeTip), {.parent = cardBox, .theme = &theme_});
    remove->setObjectName(QStringLiteral("removeTeam"));
    // The captured index is the position at the time of building. It fits as long as the cards
    // mirror `form_.teams`, so whoever reorders or removes teams must have the page built again.
    connect(remove, &QToolButton::clicked, this, [this, i] { removeTeam(i); });
    top->addWidget(remove);
    kit::colOf(cardBox)->addLayout(top);
    // A team size of 0 sets no limit. With size 2, three ids bring the message and two do not.
    if (form_.teamSize > 0 && team.playerIds.size() > form_.teamSize) {
      // A team the format cannot seat (three names in a doublette) is said before saving.
      auto* tooLarge = kit::text(l(ct::teamTooLarge).arg(team.playerIds.size()).arg(form_.teamSize),
                                 theme_.text.bodySmall, theme_, &ColorScheme::error, true, cardBox);
      tooLarge->setObjectName(QStringLiteral("teamTooLarge"));
      kit::colOf(cardBox)->addWidget(tooLarge);
    }
    auto* membersBox = kit::column(cardBox, 0);
    // The member rows start closed on every build, so an opened card is closed again after a
    // rebuild.
    membersBox->hide();
    for (const QString& id : team.playerIds) {
      // Drafts are looked up by player id and not stored in the team, so these rows and
      // editDraft() work on the same record.
      const RegistrationDraft& d = form_.draftFor(id);
      auto* row = new QHBoxLayout;
      row->addWidget(iconLabel(kit::icons::person, 18, onSurfaceVariantOf, theme_, membersBox));
      auto* mt = new QVBoxLayout;
      mt->setSpacing(0);
      mt->addWidget(
          kit::text(playerName(id), theme_.text.bodyMedium, theme_, &ColorScheme::onSurface, false, membersBox));
      mt->addWidget(kit::muted(registrationSubtitle(l, d), theme_, true, membersBox));
      row->addLayout(mt, 1);
      auto* present = kit::makeIconButton(
          d.present.value_or(false) ? kit::icons::personCheck : kit::icons::personOutline, l(lt::present),
          {.parent = membersBox,
           .color = d.present.value_or(false) ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::outline),
           .theme = &theme_});
      present->setObjectName(QStringLiteral("memberPresent"));
      connect(present, &QToolButton::clicked, this, [this, id] {
        auto& dd = form_.draftFor(id);
        dd.present = !dd.present.value_or(false);
        // Unlike in tapPlayer(), the icon and its colour were fixed when this row was built and no
        // model redraws them, so the full change is reported.
        changed();
      });
      row->addWidget(present);
      auto* edit = kit::makeIconButton(kit::icons::editNote, l(ct::edit), {.parent = membersBox, .theme = &theme_});
      edit->setObjectName(QStringLiteral("memberEdit"));
      connect(edit, &QToolButton::clicked, this, [this, id] { editDraft(id, playerName(id)); });
      row->addWidget(edit);
      kit::colOf(membersBox)->addLayout(row);
    }
    kit::colOf(cardBox)->addWidget(membersBox);
    // The box is the receiver of the connection, so the lambda cannot run once the box it captures
    // is gone.
    connect(expand, &QToolButton::clicked, membersBox,
            [membersBox] { membersBox->setVisible(!membersBox->isVisible()); });
    col->addWidget(new kit::OutlinedBox(QString(), 0, cardBox, theme_));
  }
  auto* add = kit::makeButton(kit::ButtonKind::outlined, l(ct::addTeam),
                              {.icon = kit::icons::groupAdd, .parent = w, .theme = &theme_});
  add->setObjectName(QStringLiteral("addTeam"));
  connect(add, &QPushButton::clicked, this, [this] { addTeam(); });
  col->addWidget(add, 0, Qt::AlignLeft);
  // Offered to admins in test tournaments alone, and disabled while `saving_` is set, which
  // addRandomTeams() itself does during its run.
  if (isAdminRole() && form_.isTest) {
    auto* random = kit::makeButton(kit::ButtonKind::text, l(ct::randomTeams),
                                   {.icon = kit::icons::dice, .parent = w, .theme = &theme_});
    random->setObjectName(QStringLiteral("randomTeams"));
    random->setEnabled(!saving_);
    connect(random, &QPushButton::clicked, this, [this] { addRandomTeams(); });
    col->addWidget(random, 0, Qt::AlignLeft);
  }
  return w;
}

// Hands the dialog what it must know of the form, then takes over the finished team. A cancelled
// dialog leaves the form untouched.
void TournamentCreateScreen::addTeam() {
  AddTeamArgs args;
  for (const auto& t : form_.teams)
    if (const QString n = t.name.value_or(QString()).trimmed(); !n.isEmpty()) args.usedNames.insert(n);
  args.teamSize = int(form_.teamSize);
  args.isTest = form_.isTest;
  args.excludePlayerIds = QSet<QString>(form_.selectedPlayerIds.begin(), form_.selectedPlayerIds.end());
  QPointer<TournamentCreateScreen> self(this);
  auto r = AddTeamDialog::show(this, c_, args);
  if (!r || !self) return;
  // Remembered so that removeTeam() can later delete the guests that were made for this team.
  for (const QString& id : r->createdGuestIds) createdGuests_.insert(id);
  form_.addTeam(r->draft);
  changed();
}

// Takes the team out and cleans up after it. The guests are examined after the removal, so the
// team itself no longer counts as a place where they are needed.
void TournamentCreateScreen::removeTeam(int index) {
  if (index < 0 || index >= int(form_.teams.size())) return;
  // A copy, since the entry it comes from is gone after the next call.
  const QStringList members = form_.teams[size_t(index)].playerIds;
  form_.removeTeam(index);
  // The guests made for this team go too, unless another team, the
  // selection or anything stored names them.
  QSet<QString> still(form_.selectedPlayerIds.begin(), form_.selectedPlayerIds.end());
  for (const auto& t : form_.teams)
    for (const QString& id : t.playerIds) still.insert(id);
  // Say the team has G1, made here, and P7, a known player. If another team also lists G1, the
  // difference is just P7, which dropCreatedGuests() discards as not created here, and nobody is
  // deleted. Without that other team G1 passes on and can be deleted.
  dropCreatedGuests(QSet<QString>(members.begin(), members.end()) - still);
  changed();
}

// Deletes players from the repository for good, so two checks come first: the id must be among
// those created in this screen, and nothing stored may refer to it.
void TournamentCreateScreen::dropCreatedGuests(QSet<QString> ids) {
  ids &= createdGuests_;
  if (ids.isEmpty()) return;
  try {
    auto& players = masterDataProviders(c_).playersRepositoryProvider();
    for (const QString& id : ids) {
      // A guest still in use stays in `createdGuests_` too, so a later call can try again.
      if (players.isReferenced(id)) continue;
      players.deletePlayer(id);
      // Forgotten after the deletion went through. If deletePlayer() throws, the id is kept, the
      // remaining ids are not tried in this call, and the error goes to the log without a message
      // to the member.
      createdGuests_.remove(id);
    }
  } catch (const std::exception& e) {
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("TournamentCreateScreen · guests"));
  }
}

// Creates the asked number of teams with new players. Cancelling or a count of 0 or less ends it
// before anything is created.
void TournamentCreateScreen::addRandomTeams() {
  const auto& l = l10n();
  QPointer<TournamentCreateScreen> self(this);
  auto n = askRandomTeamCount(this);
  if (!n || *n <= 0 || !self) return;
  // The generated players need an organization, so without one this stops before `saving_` is set.
  const auto org = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
  if (!org || org->isEmpty()) {
    KugelixSnackBar::show(this, l(lt::noClub), 4000, KugelixSnackBarKind::error);
    return;
  }
  // Set before the generating starts and cleared on the common path after the try block, so a
  // failure also frees the screen again.
  saving_ = true;
  updateAppBar();
  try {
    auto drafts =
        generateRandomTeams(*n, *org, masterDataProviders(c_).playersRepositoryProvider(), int(form_.teamSize));
    if (!self) return;
    for (const auto& d : drafts) {
      // Every generated player is recorded as created here, so removing a random team can delete
      // its players as well.
      for (const QString& id : d.playerIds) createdGuests_.insert(id);
      form_.addTeam(d);
    }
    guard_->markUnsaved();
  } catch (const std::exception& e) {
    if (self) KugelixSnackBar::show(this, friendlyError(kit::l10n(), e), 4000, KugelixSnackBarKind::error);
  }
  // Covers both ways out of the try block: a destroyed screen has no flag left to reset.
  if (!self) return;
  saving_ = false;
  changed(false);
}

// Returns the step in which the selected players are put into teams, or a hint while fewer than
// two are selected. The step is kept across page builds so that its arrangement is not lost when
// something else on the page changes.
QWidget* TournamentCreateScreen::compositionSection() {
  const auto& l = l10n();
  std::vector<CompositionCandidate> candidates;
  // Walks the loaded players, so the candidates have their order and a selected id that is not
  // loaded is left out.
  for (const auto& p : loadedPlayers())
    if (form_.selectedPlayerIds.contains(p.id)) candidates.push_back({p.id, db::PlayerDisplayName::displayName(p)});
  if (candidates.size() < 2) {
    // Stale one-player teams would keep deselected players in the draw.
    if (!form_.teams.empty()) {
      form_.teams.clear();
      // This runs in the middle of building the page, so the app bar and the summary are refreshed
      // once control is back in the event loop. The pointer check covers a screen that is gone by
      // then.
      QTimer::singleShot(0, this, [self = QPointer<TournamentCreateScreen>(this)] {
        if (self) {
          self->updateAppBar();
          self->rebuildSummary();
        }
      });
    }
    compositionKey_.clear();
    if (composition_) {
      // Deleted later and not at once; the member is cleared right away so that participantsPage()
      // does not park a dying widget.
      composition_->deleteLater();
      composition_ = nullptr;
    }
    auto* t = kit::text(l(ct::compositionNeeds), theme_.text.bodySmall, theme_, &ColorScheme::outline, false);
    t->setObjectName(QStringLiteral("compositionNeeds"));
    return t;
  }
  // For team size 1 and six candidates the key is "teamcomp_1_6". A seventh candidate gives
  // "teamcomp_1_7" and with it a new step, while an equal key brings back the existing one.
  const QString key = QStringLiteral("teamcomp_%1_%2").arg(form_.teamSize).arg(candidates.size());
  if (!composition_ || key != compositionKey_) {
    if (composition_) composition_->deleteLater();
    compositionKey_ = key;
    QPointer<TournamentCreateScreen> self(this);
    composition_ = new TeamCompositionStep(
        candidates, int(form_.teamSize),
        [self](std::vector<TeamEntry> teams) {
          if (!self) return;
          // Teams flow from the step into the form. Just the app bar and the summary are
          // refreshed, not the page, because the page contains the very widget that is reporting.
          self->form_.setComposedTeams(std::move(teams));
          self->updateAppBar();
          self->rebuildSummary();
        },
        theme_);
  }
  // Parking in participantsPage() has hidden a reused step.
  composition_->show();
  return composition_;
}

// Lists the form's deadlines by date, with a button to delete each and one to add another.
QWidget* TournamentCreateScreen::deadlinesSection() {
  const auto& l = l10n();
  auto* w = kit::column(nullptr, Spacing::s);
  w->setObjectName(QStringLiteral("deadlinesSection"));
  auto* col = kit::colOf(w);
  col->addWidget(kit::text(l(ct::deadlines), theme_.text.titleSmall, theme_, &ColorScheme::onSurface, false, w));
  col->addWidget(kit::text(l(ct::deadlinesExpl), theme_.text.bodySmall, theme_, &ColorScheme::outline, true, w));
  for (int i = 0; i < int(form_.deadlines.size()); ++i) {
    const QDateTime at = form_.deadlines[size_t(i)];
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::eventBusy, 18, onSurfaceVariantOf, theme_, w));
    auto* d = kit::text(formatDate(u"yMMMEd", l.language(), at.date()), theme_.text.bodyMedium, theme_,
                        &ColorScheme::onSurface, false, w);
    d->setObjectName(QStringLiteral("deadlineDate"));
    row->addWidget(d, 1);
    auto* del = kit::makeIconButton(kit::icons::del, l(lt::deleteTip),
                                    {.parent = w, .color = deleteIconColor, .theme = &theme_});
    del->setObjectName(QStringLiteral("deleteDeadline"));
    connect(del, &QToolButton::clicked, this, [this, i] {
      // The bounds check keeps the erase valid if the list has become shorter since the row was
      // built.
      if (i < int(form_.deadlines.size())) form_.deadlines.erase(form_.deadlines.begin() + i);
      changed();
    });
    row->addWidget(del);
    col->addLayout(row);
  }
  auto* add = kit::makeButton(kit::ButtonKind::outlined, l(ct::addDeadline),
                              {.icon = kit::icons::add, .parent = w, .theme = &theme_});
  add->setObjectName(QStringLiteral("addDeadline"));
  connect(add, &QPushButton::clicked, this, [this] { addDeadline(); });
  col->addWidget(add, 0, Qt::AlignLeft);
  return w;
}

void TournamentCreateScreen::addDeadline() {
  QPointer<TournamentCreateScreen> self(this);
  const QDate t = Clock::instance().nowLocal().toQDateTime().date();
  // Offers today up to 730 days ahead and starts 14 days ahead: opened on 1 March, the picker
  // proposes 15 March. Today comes from the app's Clock and not from Qt's own, so both ends follow
  // the same time source.
  auto day = pickDate(this, t.addDays(14), t, t.addDays(730), l10n());
  if (!day || !self) return;
  form_.addDeadline(*day);
  changed();
}

// Adds the members of a chosen group to the selection, whatever the picker's filters currently
// show.
void TournamentCreateScreen::addGroupMembers() {
  QPointer<TournamentCreateScreen> self(this);
  const auto groups = groups_->value().valueOr({});
  auto chosen = showPickPlayerGroupDialog(this, groups, theme_, l10n());
  if (!chosen || !self) return;
  QStringList add;
  for (const auto& p : loadedPlayers()) {
    // A player whose guest flag is unset counts as a regular one and is kept.
    if (form_.multiDayType() && p.isGuest.value_or(false)) continue;
    // Matching runs over the loaded players, so a member id that is not among them is passed over.
    if (chosen->memberIds.contains(p.id)) add << p.id;
  }
  form_.addToSelection(add);
  changed();
}

void TournamentCreateScreen::quickAddPlayers() {
  QPointer<TournamentCreateScreen> self(this);
  // The result comes through a callback, so it holds the guarded pointer and reaches the screen
  // through it alone. No result or an empty one changes nothing.
  setupServices().quickAddPlayers(this, c_, [self](std::optional<QStringList> ids) {
    if (!self || !ids || ids->isEmpty()) return;
    self->form_.addToSelection(*ids);
    self->changed();
  });
}

// Asks for name and gender, checks the name against known players, and then selects either one of
// those or a newly created guest. The organization is checked first, so nobody fills in a form
// that could not be saved.
void TournamentCreateScreen::createGuestPlayer() {
  const auto& l = l10n();
  const auto org = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
  if (!org || org->isEmpty()) {
    KugelixSnackBar::show(this, l(lt::noClub), 4000, KugelixSnackBarKind::error);
    return;
  }
  QPointer<TournamentCreateScreen> self(this);
  // The dialog's buttons and chips write into these locals by reference. That holds because
  // showAppDialog() delivers its answer before this function goes on.
  QString first, last;
  std::optional<QString> gender;
  auto ok = showAppDialog<bool>(this, [&](AppDialog& d) -> QWidget* {
    auto* w = kit::column(nullptr, Spacing::m);
    w->setObjectName(QStringLiteral("GuestPlayerDialog"));
    w->setMinimumWidth(340);
    kit::colOf(w)->addWidget(
        kit::text(l(ct::addGuest), theme_.text.headlineSmall, theme_, &ColorScheme::onSurface, true, w));
    auto* f = new QLineEdit(w);
    f->setObjectName(QStringLiteral("guestFirst"));
    f->setPlaceholderText(l(ct::firstName));
    auto* la = new QLineEdit(w);
    la->setObjectName(QStringLiteral("guestLast"));
    la->setPlaceholderText(l(ct::lastName));
    connect(f, &QLineEdit::returnPressed, la, [la] { la->setFocus(); });
    kit::colOf(w)->addWidget(f);
    kit::colOf(w)->addWidget(la);
    auto* gbox = new QWidget(w);
    auto* gl = new QHBoxLayout(gbox);
    gl->setContentsMargins(0, 0, 0, 0);
    // Shared, because the function has to reach itself: it builds the chips, and their callback
    // runs it again to show the new choice.
    auto fill = std::make_shared<std::function<void()>>();
    *fill = [=, &gender, this]() {
      kit::clearLayout(gl);
      gl->addWidget(new ChoiceChips(
          {{l10n()(ct::male), QStringLiteral("m"), {}, 0, {}}, {l10n()(ct::female), QStringLiteral("f"), {}, 0, {}}},
          gender ? std::optional<QVariant>(*gender) : std::nullopt, true,
          [=, &gender](std::optional<QVariant> v) {
            gender = v ? std::optional<QString>(v->toString()) : std::nullopt;
            // Rebuilding at once would clear away the chips whose callback is still running. The
            // zero timer waits until it has returned, and with `gbox` as context it does not fire
            // once the box is gone.
            QTimer::singleShot(0, gbox, [fill] { (*fill)(); });
          },
          theme_, ChoiceChips::Layout::singleLine, gbox));
    };
    (*fill)();
    // The chips' callback holds the function that makes them: the box's end
    // breaks the ring.
    QObject::connect(gbox, &QObject::destroyed, [fill] { *fill = {}; });
    kit::colOf(w)->addWidget(gbox);
    d.placeButtonRow(kit::colOf(w));
    d.addButton(l(lt::cancel), AppDialog::Button::plain, [&d, f, la, &first, &last] {
      first = f->text().trimmed();
      last = la->text().trimmed();
      d.finish(false);
    });
    d.addButton(l(ct::create), AppDialog::Button::primary, [&d, f, la, &first, &last] {
       first = f->text().trimmed();
       last = la->text().trimmed();
       d.finish(true);
     })->setObjectName(QStringLiteral("guestCreate"));
    return w;
  });
  if (!ok || !*ok || !self) return;
  // The first name is required; the last name may stay empty. Both arrive trimmed, so blanks alone
  // count as empty.
  if (first.isEmpty()) {
    KugelixSnackBar::show(this, l(ct::required), 4000, KugelixSnackBarKind::error);
    return;
  }
  try {
    // A typed name of known players asks, as "Team hinzufügen" does: one of
    // them, or someone else of that name (a real guest).
    auto& repo = masterDataProviders(c_).playersRepositoryProvider();
    // Known players are sought within the current organization alone, so a namesake elsewhere
    // raises no question.
    const NameFits fits =
        PlayerNameMatcher(providers::playersOfOrganization(repo.all(), *org)).match(first, last, QString());
    if (!fits.none()) {
      // The trim matters without a last name: "Anna" plus a space plus nothing becomes "Anna".
      const auto choice = askWhichPlayer(this, (first + QLatin1Char(' ') + last).trimmed(), fits.players);
      // Dismissing the question ends the whole action: nobody is selected and no guest is created.
      if (!choice || !self) return;
      // With an id, the known player is selected and no new record is made. Without one, the
      // member means someone else of that name, and the code goes on to create the guest.
      if (choice->playerId) {
        for (const auto& known : fits.players) {
          // Finds the full record of the chosen id, since the message needs the player's display
          // name.
          if (known.id != *choice->playerId) continue;
          form_.addToSelection({known.id});
          changed();
          KugelixSnackBar::show(this, l(ct::existingTaken).arg(db::PlayerDisplayName::displayName(known)), 4000,
                                KugelixSnackBarKind::info);
        }
        return;
      }
    }
    NewPlayer p;
    p.firstName = first;
    p.lastName = last;
    p.organizationId = *org;
    p.gender = gender;
    p.isGuest = true;
    const QString id = masterDataProviders(c_).playersRepositoryProvider().create(p).result();
    // The guest is already stored at this point; if the screen is gone, just the selection and the
    // message fall away.
    if (!self) return;
    form_.addToSelection({id});
    changed();
    KugelixSnackBar::show(this, l(ct::guestCreated), 4000, KugelixSnackBarKind::success);
  } catch (const std::exception&) {
    // Errors thrown by the search, the question or the saving all end here with one general
    // message, and the selection gets no new guest.
    if (self) KugelixSnackBar::show(this, l(lt::somethingWrong), 4000, KugelixSnackBarKind::error);
  }
}

}  // namespace kx
