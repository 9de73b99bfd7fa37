// The edit screen's sections that write at once: the participants of
// ladders and club championships with their draws, and the directors.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/auth/action_offers.h"
#include "core/db/display_names.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/util/errors.h"
#include "features/tournaments/list_load_state.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "features/tournaments/tournament_form_fields.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/side_sheet.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace st = texts::tadminSections;
namespace et = texts::tadminEdit;
namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

// One match with a winner is enough. With winners none, none, X the third match makes it true;
// with no matches it is false.
bool TournamentEditScreen::hasResults() const {
  // Without the handle, and likewise while the matches are loading or failed, the answer is false.
  // It can thus enable a draw too early, which is why the draw handlers still catch the
  // repository's refusal.
  if (!matches_) return false;
  for (const auto& m : matches_->value().valueOr({}))
    if (m.winnerId) return true;
  return false;
}

bool TournamentEditScreen::offers(const QString& id, bool processed) const {
  // Until the permissions have arrived there is no user to judge, so no action is offered.
  const auto& u = c_.permissionsProvider().value().data;
  if (!u) return false;
  return auth::offers(id, u->user(), {.managesTournament = manager(), .processed = processed});
}

// ---- participants ----

std::vector<QWidget*> TournamentEditScreen::participantsSection() {
  const auto& l = l10n();
  const bool champ = form_.championship();
  const bool locked = form_.locked();
  // A championship is closed by status 2 as well as by the lock, while a ladder looks at the lock
  // alone. Closed stops adding and removing; drawing depends on canDraw below, which ignores the
  // status.
  const bool closed = locked || (champ && form_.cur.status == 2);
  // The whole value is kept beside the plain list, because the list is empty while loading and
  // after an error too, and the code further down must tell these cases apart.
  const auto value = participants_->value();
  const auto list = value.data.value_or(std::vector<TournamentWithPlayer>{});
  int64_t groupCount = 0;
  // The number of groups is derived from the highest group number among the participants, with an
  // undrawn player counting as 0. Groups 1, 3, none and 2 give 3; if nobody has a group the result
  // is 0, which means not drawn yet.
  for (const auto& p : list) groupCount = std::max(groupCount, p.participant.groupNo.value_or(0));
  const bool groupsDrawn = groupCount > 0;
  // The result check here spares the user a draw that would be refused; the repository still has
  // the last word.
  const bool canDraw = !busy_ && !locked && !hasResults();
  // Moving a player needs groups to move between, so the picker appears after a first draw and
  // goes again once a match has a winner.
  const bool picker = champ && manager() && canDraw && groupCount > 0;
  std::vector<QWidget*> out;

  auto* head = new QWidget;
  auto* hh = new QHBoxLayout(head);
  hh->setContentsMargins(0, 0, 0, 0);
  hh->addWidget(kit::text(l(ct::selectPlayers), theme_.text.titleSmall, theme_, &ColorScheme::onSurface, false, head),
                1);
  auto* count = kit::text(
      l.countPluralWithZero(int(list.size()), ct::participantsNone, ct::participantsOne, ct::participantsOther),
      theme_.text.labelMedium, theme_, &ColorScheme::outline, false, head);
  count->setObjectName(QStringLiteral("participantCount"));
  hh->addWidget(count);
  out.push_back(head);

  // Who may not change the tournament is offered none of its actions.
  const bool mgr = manager();
  auto* buttons = new QWidget;
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, buttons);
  // Names, enables, wires and places one button. The name serves to look the widget up, and the
  // screen is the context of the connection, so the handler cannot run after the screen is gone.
  auto add = [&](QPushButton* b, const char* name, bool enabled, std::function<void()> run) {
    b->setObjectName(QLatin1String(name));
    b->setEnabled(enabled);
    connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    flow->addWidget(b);
  };
  add(kit::makeButton(kit::ButtonKind::tonal, l(st::addPlayer),
                      {.icon = kit::icons::personAdd, .parent = buttons, .theme = &theme_}),
      "addPlayer", !closed, [this] { openAddPlayerSheet(); });
  add(kit::makeButton(kit::ButtonKind::outlined, l(lt::quickAdd),
                      {.icon = kit::icons::flash, .parent = buttons, .theme = &theme_}),
      "quickAdd", !closed, [this] { quickAddParticipants(); });
  // Groups that are still loading count as none, so the button is missing until a build that finds
  // some.
  if (!groups_->value().valueOr({}).empty())
    add(kit::makeButton(kit::ButtonKind::outlined, l(lt::addGroup),
                        {.icon = kit::icons::groups, .parent = buttons, .theme = &theme_}),
        "addGroup", !closed, [this] { addGroupParticipants(); });
  // A championship draws groups and a ladder redraws positions, so exactly one of the two buttons
  // is made. The first captures groupsDrawn as it was at this build, keeping the question in step
  // with the label the user clicked.
  if (champ)
    add(kit::makeButton(kit::ButtonKind::outlined, groupsDrawn ? l(st::redrawGroups) : l(st::drawGroups),
                        {.icon = kit::icons::shuffle, .parent = buttons, .theme = &theme_}),
        "drawGroups", canDraw, [this, groupsDrawn] { drawGroups(groupsDrawn); });
  else
    add(kit::makeButton(kit::ButtonKind::outlined, l(st::redrawPositions),
                        {.icon = kit::icons::shuffle, .parent = buttons, .theme = &theme_}),
        "redrawPositions", !busy_ && !locked, [this] { redrawPositions(); });
  // The row has no parent at this point. It either passes to the caller or is deleted here, which
  // takes its buttons and their connections with it.
  if (mgr) out.push_back(buttons);
  else delete buttons;

  if (!value.hasData()) {
    // The retry callback belongs to another widget, so it holds a guarded pointer and does nothing
    // if the screen has been destroyed.
    QPointer<TournamentEditScreen> self(this);
    out.push_back(tsetup::listLoadState(value.isError(), theme_, [self] {
      if (self) self->participants_->reread();
    }));
  } else if (list.empty()) {
    // Reached only with data present, so the text really means that nobody takes part and not that
    // the list is still on its way.
    auto* none = kit::text(l(ct::participantsNone), theme_.text.bodyMedium, theme_, onSurfaceVariantOf);
    none->setObjectName(QStringLiteral("noParticipants"));
    out.push_back(none);
  } else {
    auto* rows = kit::column(nullptr, Spacing::xs);
    rows->setObjectName(QStringLiteral("participantList"));
    for (const auto& p : list) kit::colOf(rows)->addWidget(participantTile(p, closed, picker, groupCount, mgr));
    out.push_back(rows);
  }

  auto* actions = kit::column(nullptr, Spacing::s);
  kit::colOf(actions)->addSpacing(Spacing::xl);
  const ThemeColor err = &ColorScheme::error;
  // Resetting is for championships and clearing the history for ladders. The second branch does
  // not ask for the manager because the whole column is dropped below for anyone else.
  if (champ && manager()) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, l(st::reset),
                              {.icon = kit::icons::restore, .parent = actions, .color = err, .theme = &theme_});
    b->setObjectName(QStringLiteral("resetChampionship"));
    b->setEnabled(!busy_);
    connect(b, &QPushButton::clicked, this, [this] { resetChampionship(); });
    kit::colOf(actions)->addWidget(b, 0, Qt::AlignLeft);
  } else if (!champ) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, l(st::clearHistory),
                              {.icon = kit::icons::cleaning, .parent = actions, .color = err, .theme = &theme_});
    b->setObjectName(QStringLiteral("clearHistory"));
    b->setEnabled(!busy_);
    connect(b, &QPushButton::clicked, this, [this] { clearHistory(); });
    kit::colOf(actions)->addWidget(b, 0, Qt::AlignLeft);
  }
  // The width is read once per build, so after a resize the button appears or disappears with the
  // next build.
  if (!locked && !narrow()) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, l(st::archive),
                              {.icon = kit::icons::archive, .parent = actions, .theme = &theme_});
    b->setObjectName(QStringLiteral("archive"));
    b->setEnabled(!busy_);
    connect(b, &QPushButton::clicked, this, [this] { archive(); });
    kit::colOf(actions)->addWidget(b, 0, Qt::AlignLeft);
  }
  kit::colOf(actions)->addSpacing(Spacing::xl);
  // Same ownership rule as for the buttons above: handed over or deleted, or the column would
  // leak.
  if (mgr) out.push_back(actions);
  else delete actions;
  return out;
}

// Builds one row whose texts depend on the kind of tournament. A ladder player at position 4, row
// 3, slot 1 gets the name after "4. " and a subtitle with row 3 and slot 1; a championship player
// gets the bare name and the group, or a note that the draw is still to come.
QWidget* TournamentEditScreen::participantTile(const TournamentWithPlayer& p, bool closed, bool picker,
                                               int64_t groupCount, bool removable) {
  const auto& l = l10n();
  const bool champ = form_.championship();
  auto* tile = new QWidget;
  tile->setObjectName(QStringLiteral("participantTile"));
  auto* row = new QHBoxLayout(tile);
  row->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  row->setSpacing(Spacing::m);
  const auto& pl = p.player;
  row->addWidget(new PlayerInitialsAvatar(pl.firstName, pl.lastName, pl.nickname, pl.photoData, pl.photoPath,
                                          pl.photoStoragePath, 20, theme_, PlayerPhotoSource::standard(), tile));
  auto* texts = kit::column(tile, 0);
  const QString name = db::PlayerDisplayName::listName(pl);
  auto* title = new ElidedLabel(
      champ ? name : QString::number(p.participant.currentPosition) + QStringLiteral(". ") + name, texts);
  title->setObjectName(QStringLiteral("participantTitle"));
  title->setFont(theme_.text.bodyLarge.toFont(theme_.fontFamily));
  kit::colOf(texts)->addWidget(title);
  QString sub;
  if (champ)
    sub = p.participant.groupNo ? l(st::groupPre) + QString::number(*p.participant.groupNo) : l(st::notDrawnYet);
  else
    sub = l(st::rowPre) + QString::number(p.participant.currentRow) + l(st::slotPre) +
          QString::number(p.participant.currentSlot);
  auto* subtitle = new ElidedLabel(sub, texts);
  subtitle->setObjectName(QStringLiteral("participantSubtitle"));
  subtitle->setFont(theme_.text.bodySmall.toFont(theme_.fontFamily));
  kit::colOf(texts)->addWidget(subtitle);
  row->addWidget(texts, 1);
  // Copied because p refers to an element of the section's local list, which is gone by the time a
  // handler runs.
  const QString playerId = pl.id;
  if (picker) {
    auto* combo = new QComboBox(tile);
    combo->setObjectName(QStringLiteral("groupPicker"));
    combo->setPlaceholderText(l(st::groupHint));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Reserves room for the prefix plus three characters, the space and digits of a group number:
    // a prefix of 7 characters gives a minimum of 10.
    combo->setMinimumContentsLength(int(l(st::groupPre).size()) + 3);
    // The number is stored as item data in the same type that the lookup below searches for, so
    // the handler reads the group from the data and need not parse the translated label.
    for (int64_t g = 1; g <= groupCount; ++g) combo->addItem(l(st::groupPre) + QString::number(g), qint64(g));
    // Index -1 selects nothing, which lets the placeholder show for a player without a group.
    combo->setCurrentIndex(p.participant.groupNo ? combo->findData(qint64(*p.participant.groupNo)) : -1);
    // The activated signal comes from the user's choice and not from setCurrentIndex(), so
    // building the tile writes nothing. It also fires when the same entry is chosen again, which
    // then writes the same group once more.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo, playerId](int i) {
      if (i >= 0) setPlayerGroup(playerId, combo->itemData(i).toLongLong());
    });
    row->addWidget(combo);
  }
  // Without the right to remove, the tile ends here with no button at all, whereas a closed list
  // keeps the button and disables it.
  if (!removable) return tile;
  auto* remove = kit::makeIconButton(kit::icons::removeCircle, l(ct::removeTip), {.parent = tile, .theme = &theme_});
  remove->setObjectName(QStringLiteral("removeParticipant"));
  remove->setEnabled(!closed);
  connect(remove, &QToolButton::clicked, this, [this, playerId] { removeParticipant(playerId); });
  row->addWidget(remove);
  return tile;
}

// Takes one player out through the call that fits the kind of tournament. A StateError is the
// repository's refusal and becomes a message; any other exception goes on to the caller.
void TournamentEditScreen::removeParticipant(const QString& playerId) {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  auto& repo = providers::tournamentProviders(c_).tournamentsRepositoryProvider();
  try {
    if (form_.championship()) repo.removeChampionshipParticipant(playerId, form_.stored.id);
    else repo.removeParticipant(playerId, form_.stored.id);
  } catch (const StateError&) {
    // The write may have led to the screen's destruction, so the guarded pointer is tested before
    // this is used as a parent.
    if (self) KugelixSnackBar::show(this, l(st::removeRefused), 4000, KugelixSnackBarKind::error);
    return;
  }
  if (self) KugelixSnackBar::show(this, l(st::removed), 4000, KugelixSnackBarKind::success);
}

// Moves one player to another group. Success and refusal both run to the shared end, because after
// a refusal the picker still shows the rejected choice, and building the tile again from the
// stored group puts it right.
void TournamentEditScreen::setPlayerGroup(const QString& playerId, int64_t group) {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  busy_ = true;
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().setChampionshipPlayerGroup(group, playerId,
                                                                                                  form_.stored.id);
  } catch (const StateError&) {
    if (!self) return;
    KugelixSnackBar::show(this, l(st::resultsExist), 4000, KugelixSnackBarKind::error);
  } catch (...) {
    // An unexpected exception skips the shared end, so the flag is cleared here before it is
    // passed on; otherwise the draw buttons would stay disabled.
    if (self) {
      busy_ = false;
      scheduleRebuild();
    }
    throw;
  }
  // No member may be touched once the screen is gone, and busy_ is one.
  if (!self) return;
  busy_ = false;
  scheduleRebuild();
}

// ---- adding players ----

void TournamentEditScreen::openAddPlayerSheet() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  auto* body = kit::column(nullptr, Spacing::s);
  auto* col = kit::colOf(body);
  // Returns the button so that the group button can be kept and hidden later; the other two
  // results are ignored.
  auto button = [&](const QString& label, char32_t ic, const char* name, std::function<void()> run) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, label, {.icon = ic, .parent = body, .theme = &theme_});
    b->setObjectName(QLatin1String(name));
    connect(b, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
    col->addWidget(b);
    return b;
  };
  // The three buttons run the screen's ordinary handlers and do not close the sheet themselves, so
  // the count below them can follow each addition.
  button(l(ct::selectPlayers), kit::icons::personAdd, "sheetPick", [this] { addExistingParticipants(); });
  button(l(lt::quickAdd), kit::icons::flash, "sheetQuickAdd", [this] { quickAddParticipants(); });
  auto* group = button(l(lt::addGroup), kit::icons::groups, "sheetGroup", [this] { addGroupParticipants(); });
  auto* count = kit::text(QString(), theme_.text.bodyMedium, theme_, onSurfaceVariantOf, false, body);
  count->setObjectName(QStringLiteral("sheetCount"));
  col->addWidget(count);
  col->addStretch(1);
  // The sheet follows the groups and the participants while it is open.
  auto sync = [this, group = QPointer<QPushButton>(group), count = QPointer<QLabel>(count)] {
    // Both widgets live in the sheet's body, so they are reached through guarded pointers in case
    // a change arrives after they were deleted.
    if (group) group->setVisible(!groups_->value().valueOr({}).empty());
    if (count)
      count->setText(l10n().countPluralWithZero(int(participants_->value().valueOr({}).size()), ct::participantsNone,
                                                ct::participantsOne, ct::participantsOther));
  };
  // Run once by hand, since the connections below report later changes and not the values already
  // there.
  sync();
  auto* sheet = new SideSheet(this, l(st::addPlayer), body, l(lt::close), 460);
  // The sheet is the context of both connections, so they end with it and do not pile up on the
  // screen each time a sheet is opened.
  connect(participants_.get(), &providers::Observable::changed, sheet, sync);
  connect(groups_.get(), &providers::Observable::changed, sheet, sync);
  sheet->openOver(this);
}

// Collects the players the picker must not offer: those taking part and all guests. With a and b
// taking part and c a guest, the set is a, b, c. The right to write is checked later, in
// addParticipantIds().
void TournamentEditScreen::addExistingParticipants() {
  QSet<QString> exclude;
  for (const auto& p : participants_->value().valueOr({})) exclude.insert(p.player.id);
  for (const auto& p : players_->value().valueOr({}))
    if (p.isGuest.value_or(false)) exclude.insert(p.id);
  QPointer<TournamentEditScreen> self(this);
  setupServices().pickExistingPlayers(this, c_, exclude, [self](std::optional<QStringList> ids) {
    // A missing result and an empty choice are treated alike: nothing is written and no message
    // appears.
    if (self && ids && !ids->isEmpty()) self->addParticipantIds(*ids);
  });
}

// Passes no exclusions, unlike picking existing players; the ids that come back go straight to the
// common write.
void TournamentEditScreen::quickAddParticipants() {
  if (!mayWrite()) return;
  QPointer<TournamentEditScreen> self(this);
  setupServices().quickAddPlayers(this, c_, [self](std::optional<QStringList> ids) {
    if (self && ids && !ids->isEmpty()) self->addParticipantIds(*ids);
  });
}

void TournamentEditScreen::addGroupParticipants() {
  if (!mayWrite()) return;
  const auto groups = groups_->value().valueOr({});
  if (groups.empty()) return;
  QPointer<TournamentEditScreen> self(this);
  // The screen can be destroyed while the dialog is open, so the pointer is tested together with
  // the answer.
  auto chosen = showPickPlayerGroupDialog(this, groups, theme_, l10n());
  if (!chosen || !self) return;
  // Members already taking part are skipped, as on the create screen.
  QSet<QString> already;
  // Read after the dialog has closed, so a player who joined in the meantime is skipped as well.
  for (const auto& p : participants_->value().valueOr({})) already.insert(p.player.id);
  QStringList ids;
  // Goes through the known players and not the group's member ids, so the result follows the order
  // of the player list and leaves out ids that are not in it. With members a, b, c, players in the
  // order c, b, a, d and b taking part, it gives c, a.
  for (const auto& p : players_->value().valueOr({}))
    if (chosen->memberIds.contains(p.id) && !already.contains(p.id)) ids << p.id;
  addParticipantIds(ids);
}

// Writes the ids in order, each with its own call, and stops at the first refusal. For a, b, c
// with b refused, a stays added, c is not tried and added ends at 1.
void TournamentEditScreen::addParticipantIds(const QStringList& ids) {
  if (ids.isEmpty() || !mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  auto& repo = providers::tournamentProviders(c_).tournamentsRepositoryProvider();
  int added = 0;
  for (const QString& id : ids) {
    try {
      if (form_.championship()) repo.addChampionshipParticipant(id, form_.stored.id);
      else repo.addParticipant(id, form_.stored.id);
      ++added;
    } catch (const StateError& e) {
      // The text comes from the exception itself, as a refusal here can have different reasons.
      if (self) KugelixSnackBar::show(this, friendlyError(l, e), 4000, KugelixSnackBarKind::error);
      break;
    }
  }
  if (!self) return;
  // Just ladders report success, and only if at least one player got in; an empty or wholly
  // refused run shows no such message.
  if (!form_.championship() && added > 0)
    KugelixSnackBar::show(this, l(st::appended), 4000, KugelixSnackBarKind::success);
}

// ---- draws ----

void TournamentEditScreen::redrawPositions() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  // Asked before busy_ is set, so cancelling leaves no state to restore.
  if (!kit::confirmNow(this, {l(st::redrawPositions), l(st::redrawQuestion), l(lt::cancel), l(st::confirm)}) || !self)
    return;
  busy_ = true;
  // The sections are not built again until the end, so the app bar is updated now to take in the
  // busy state during the write.
  updateAppBar();
  // Expected refusals are collected as text so that they reach the same cleanup as success.
  // StateError means games exist already, ArgumentError that there are too few players.
  QString error;
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().redraw(form_.stored.id);
  } catch (const StateError&) {
    error = l(st::gamesExist);
  } catch (const ArgumentError&) {
    error = l(ct::twoPlayerMin);
  } catch (...) {
    if (self) {
      busy_ = false;
      changed();
    }
    throw;
  }
  if (!self) return;
  if (!error.isEmpty()) KugelixSnackBar::show(this, error, 4000, KugelixSnackBarKind::error);
  // Cleared before changed(), because the sections read the flag while being built and would
  // otherwise come out disabled.
  busy_ = false;
  changed();
}

// Draws the groups of a championship, for the first time or again. The repository decides whether
// it is allowed, and its two kinds of refusal lead to different messages below.
void TournamentEditScreen::drawGroups(bool groupsDrawn) {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  if (!kit::confirmNow(this, {groupsDrawn ? l(st::redrawGroups) : l(st::drawGroups), l(st::groupsQuestion),
                              l(lt::cancel), l(st::confirm)}) ||
      !self)
    return;
  busy_ = true;
  updateAppBar();
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().drawChampionship(form_.stored.id);
    KugelixSnackBar::show(this, l(st::groupsDrawn), 4000, KugelixSnackBarKind::success);
  } catch (const StateError&) {
    // Can happen although the button was enabled, for instance when the matches had not loaded as
    // the section was built.
    if (self) KugelixSnackBar::show(this, l(st::resultsExist), 4000, KugelixSnackBarKind::error);
  } catch (const ArgumentError&) {
    // The 12 is merely part of the message. The limit itself is enforced by the draw call, so a
    // change there must be repeated here.
    if (self)
      KugelixSnackBar::show(this, l(ct::champMinPre) + QStringLiteral("12") + l(ct::champMinPost), 4000,
                            KugelixSnackBarKind::error);
  } catch (...) {
    if (self) {
      busy_ = false;
      changed();
    }
    throw;
  }
  if (!self) return;
  busy_ = false;
  changed();
}

// ---- directors ----

QWidget* TournamentEditScreen::directorsSection() {
  const auto users = users_->value().valueOr({});
  std::vector<DirectorRow> rows;
  // The stored link holds just a user id, so the name is looked up in the user list, which counts
  // as empty while it is loading.
  for (const auto& d : directors_->value().valueOr({})) rows.push_back({d.userId, directorName(users, d.userId)});
  // The second argument allows editing and is worked out at build time; both handlers check again
  // through mayWrite() when they run.
  return directorsCard(
      rows, manager() && !busy_ && !form_.locked(), [this] { addDirector(); },
      [this](const QString& id) { removeDirector(id); }, theme_);
}

void TournamentEditScreen::addDirector() {
  if (!mayWrite()) return;
  // The link to a director is stored with the organization, so without a current one there is
  // nothing to write and the dialog does not open.
  const auto org = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
  if (!org || org->isEmpty()) return;
  // Users who are directors already are handed to the candidate search, which takes them into
  // account when making the list.
  QStringList linked;
  for (const auto& d : directors_->value().valueOr({})) linked << d.userId;
  QPointer<TournamentEditScreen> self(this);
  auto picked = pickDirector(this, directorCandidates(users_->value().valueOr({}), linked), theme_);
  // The right to write is asked a second time because it may have changed while the dialog was
  // open.
  if (!picked || !self || !mayWrite()) return;
  providers::tournamentProviders(c_).tournamentsRepositoryProvider().assignDirector(*org, form_.stored.id, *picked);
}

// Writes at once without a question. The repository takes the tournament's id first and the user's
// second; both are strings, so the compiler would not notice a swap.
void TournamentEditScreen::removeDirector(const QString& userId) {
  if (!mayWrite()) return;
  providers::tournamentProviders(c_).tournamentsRepositoryProvider().removeDirector(form_.stored.id, userId);
}

}  // namespace kx
