/*
 * Keeps the choices made while setting up a tournament consistent and turns them into the options
 * for saving it. The handlers change a field and then adjust others that depend on it, while the
 * derived queries compute their answers from the current fields when asked. Selected players,
 * their registration drafts, the draft order and the teams are shared state, and
 * teamsMatchSelection tells whether the teams still fit the selection. On saving, createOptions
 * reads the form without changing it and registrationMetadata supplies an entry per selected
 * player. currentConfig and applyConfig carry the reusable settings to and from a template.
 */
#include "features/tournaments/create_form.h"

#include <algorithm>
#include <cmath>

#include "core/db/display_names.h"
#include "core/turnier/lane_planning.h"
#include "core/tournament_config/entry_fee_format.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/tournament_setup_texts.h"

namespace kx {

namespace lt = texts::tsetupLabels;

QString playerFirstLetter(const db::Player& p) {
  const QString n = db::PlayerDisplayName::listName(p).trimmed();
  return n.isEmpty() ? QString() : n.left(1).toUpper();
}

// A player must pass every filter that is set. An unset guest flag counts as no guest, and a
// multi-day tournament rejects guests even when the guest filter asks for them.
bool pickerKeeps(const db::Player& p, const PickerFilters& f, bool multiDay,
                 const std::vector<PlayerGroupWithMembers>& groups) {
  if (!db::PlayerDisplayName::matchesQuery(p, f.query)) return false;
  const bool guest = p.isGuest.value_or(false);
  if (multiDay && guest) return false;
  if (f.gender && p.gender != f.gender) return false;
  if (f.guest && guest != *f.guest) return false;
  // Only the group with the wanted id decides. If no group has that id, the loop ends without
  // rejecting anyone.
  if (f.groupId) {
    for (const auto& g : groups)
      if (g.group.id == *f.groupId) {
        if (!g.memberIds.contains(p.id)) return false;
        break;
      }
  }
  if (f.letter && playerFirstLetter(p) != *f.letter) return false;
  return true;
}

// Joins wished team, date, recorder and waiting list in that order. Blank values are skipped, but
// the date is always there, so the subtitle is never empty.
QString registrationSubtitle(const AppLocalizations& l, const RegistrationDraft& d) {
  QStringList parts;
  const QString team = d.registeredTeam.value_or(QString()).trimmed();
  if (!team.isEmpty()) parts << l(lt::wishedTeam) + QStringLiteral(": ") + team;
  parts << l(lt::dateLabel) + QStringLiteral(": ") + formatDate(u"yMd", l.language(), d.registeredAt);
  const QString by = d.registeredBy.value_or(QString()).trimmed();
  if (!by.isEmpty()) parts << l(lt::recordedBy) + QStringLiteral(": ") + by;
  if (d.waitlisted) parts << l(lt::waitingList);
  return parts.join(QStringLiteral(" · "));
}

// Trims, drops blanks and treats spellings that differ only in case as one, keeping the first:
// "Anna ", "anna", "Bert" gives "Anna", "Bert". The final sort is case-sensitive, so "Zoe" comes
// before "adam".
QStringList distinctSorted(const QStringList& values) {
  QStringList out;
  QSet<QString> seen;
  for (const QString& v : values) {
    const QString t = v.trimmed();
    if (t.isEmpty()) continue;
    const QString key = t.toLower();
    if (seen.contains(key)) continue;
    seen.insert(key);
    out << t;
  }
  std::sort(out.begin(), out.end());
  return out;
}

// ---- derived ----

bool CreateForm::tooFew() const {
  // Without teams the selected players count. With teams, variant 0 counts the teams entered, and
  // other variants need four selected players.
  if (!teamTournament()) return selectedPlayerIds.size() < (championship() ? 12 : 2);
  if (variant == 0) return teams.size() < 2;
  return selectedPlayerIds.size() < 4;
}

// Two sides share a lane, and remainders are dropped: 7 players with variant 1 and team size 2
// make 3 teams, which need 1 lane.
int CreateForm::neededLanes() const {
  qsizetype count = 0;
  if (!teamTournament()) count = selectedPlayerIds.size();
  else if (variant == 1) count = teamSize < 1 ? 0 : selectedPlayerIds.size() / teamSize;
  else count = qsizetype(teams.size());
  return count >= 2 ? int(count / 2) : 0;
}

// Adds a fifth to the pure playing time: 4 rounds of 45 minutes give 180 * 1.2 = 216. Returns 0
// while either value is unset or below 1.
int CreateForm::durationMinutes() const {
  if (!rounds || *rounds < 1 || !roundTimeLimit || *roundTimeLimit < 1) return 0;
  return int(std::lround(double(*rounds) * double(*roundTimeLimit) * 1.2));
}

int64_t CreateForm::pointsToWinValue() const { return pointsToWinChip().value_or(13); }

// Empty when the text is not a whole number; pointsToWinValue then falls back to 13. Zero and
// negative numbers parse and are passed on.
std::optional<int> CreateForm::pointsToWinChip() const {
  bool ok = false;
  const int v = pointsToWin.trimmed().toInt(&ok);
  return ok ? std::optional<int>(v) : std::nullopt;
}

// True when the teams hold exactly the selected players, whatever the order. With no teams and
// nobody selected it is also true, so createOptions checks for empty teams itself.
bool CreateForm::teamsMatchSelection() const {
  QSet<QString> inTeams;
  qsizetype members = 0;
  for (const auto& t : teams)
    for (const QString& id : t.playerIds) {
      inTeams.insert(id);
      ++members;
    }
  // A player in two teams counts twice as a member but once in the set: teams A, B and B, C give 4
  // against 3.
  if (members != inTeams.size()) return false;
  const QSet<QString> selected(selectedPlayerIds.begin(), selectedPlayerIds.end());
  return inTeams == selected;
}

// Looks drafts up without creating them, so a selected player who has none counts as not
// waitlisted.
bool CreateForm::anyWaitlisted() const {
  for (const QString& id : selectedPlayerIds) {
    auto it = drafts.constFind(id);
    if (it != drafts.constEnd() && it->waitlisted) return true;
  }
  return false;
}

// The order of the checks matters: type 1 never draws, and a tournament without teams draws
// regardless of waitlisted players. With teams, one waitlisted player is enough to hold the draw
// back.
bool CreateForm::drawFlag() const {
  if (type == 1) return false;
  if (!teamTournament()) return true;
  if (anyWaitlisted()) return false;
  if (variant == 1) return selectedPlayerIds.size() >= 4;
  if (!teamsMatchSelection()) return false;
  // A negative minimum is raised to 0 first, since converting it to size_t would give a huge
  // number that no team count reaches.
  const size_t need = row().minTeamsAndBAwards ? size_t(std::max<int64_t>(ostbayerischMinTeams, 0)) : 2;
  return teams.size() >= need;
}

// ---- handlers ----

bool CreateForm::applyAutoTypeName(const AppLocalizations& l, const QDate& today) {
  // Replaces the name only while it is blank or still the one generated last, so a name typed by
  // the user survives a change of type. Returns whether the name was set.
  const QString current = name.trimmed();
  if (!current.isEmpty() && current != autoName) return false;
  name = tournamentTypeLabel(l, type) + QLatin1Char(' ') + formatDate(u"yMMMM", l.language(), today);
  autoName = name;
  return true;
}

namespace {
// Walks the guests rather than the selection, because setSelected removes entries from
// selectedPlayerIds during the loop. It drops their drafts as well.
void dropGuests(CreateForm& f, const QSet<QString>& guests) {
  if (!f.multiDayType()) return;
  for (const QString& g : guests)
    if (f.selectedPlayerIds.contains(g)) f.setSelected(g, false);
}
}  // namespace

void CreateForm::chooseKind(int k, const AppLocalizations& l, const QDate& today, const QSet<QString>& guests) {
  kind = k;
  // The type is kept if the new kind offers it; otherwise the kind's first type is taken, which
  // needs a non-empty list.
  const auto types = TournamentKind::typesOf(k);
  if (std::find(types.begin(), types.end(), type) == types.end()) {
    type = types.front();
    applyAutoTypeName(l, today);
  }
  if (k == 1) endDate.reset();
  dropGuests(*this, guests);
}

void CreateForm::chooseType(int64_t t, const AppLocalizations& l, const QDate& today, const QSet<QString>& guests) {
  type = t;
  applyAutoTypeName(l, today);
  dropGuests(*this, guests);
}

void CreateForm::chooseTeamSize(int64_t n) {
  teamSize = n;
  // Must come before the next check, which then sees the corrected variant: a size below 2 ends up
  // with variant 0 and keeps its system.
  if (teamSize < 2) variant = 0;
  if (variant == 1 && !row().withSupermelee) system = db::TournamentSystem::roundRobin;
}

void CreateForm::chooseSystem(int64_t s) {
  system = s;
  applySystemPresets();
}

// Reads the row for the current choices, so the callers set system first. Preset rounds replace
// both the rounds and the time limit; the Buchholz switch is only cleared for a row without preset
// rounds.
void CreateForm::applySystemPresets() {
  const auto& r = row();
  if (r.presetRounds) {
    rounds = *r.presetRounds;
    roundTimeLimit = r.presetTimeLimit;
  } else if (r.buchholz == false) {
    swissBuchholz = false;
  }
}

void CreateForm::chooseVariant(int64_t v) {
  variant = v;
  if (v == 1) {
    // The counterpart of chooseTeamSize, which resets the variant for sizes below 2: here the
    // variant wins and the size is raised.
    if (teamSize < 2) teamSize = 2;
    if (!row().withSupermelee) system = db::TournamentSystem::roundRobin;
  }
}

// Variant and system are stored before the row and the default rounds are asked for. A pick of
// variant 1 without a system means round robin.
void CreateForm::applyAdvisorPick(std::optional<int64_t> pickSystem, std::optional<int64_t> pickVariant) {
  if (pickVariant) variant = *pickVariant;
  if (pickSystem) system = *pickSystem;
  else if (pickVariant == 1) system = db::TournamentSystem::roundRobin;
  // The advisor's pick sets the chosen system's presets, else its default rounds.
  if (!pickSystem || !row().presetRounds) rounds = defaultRounds();
  if (pickSystem) applySystemPresets();
}

void CreateForm::pickStartDay(const QDate& day) {
  startDate = QDateTime(day, QTime(0, 0));
  // An end before the new start would make an impossible tournament.
  if (endDate && *endDate < day) endDate = day;
}

void CreateForm::chooseVenue(const std::optional<QString>& id) {
  if (id != venueId) laneIds.clear();  // lane ids of another venue would match no lane
  venueId = id;
}

// Selecting twice changes nothing. Deselecting also discards the registration draft, so a player
// selected again later starts with a new one.
void CreateForm::setSelected(const QString& playerId, bool on) {
  if (on) {
    if (!selectedPlayerIds.contains(playerId)) selectedPlayerIds << playerId;
  } else {
    selectedPlayerIds.removeAll(playerId);
    dropDraft(playerId);
  }
}

namespace {
// The pointers refer to elements of the given vector and hold only while it is unchanged; both
// callers use them up within their own call.
std::vector<const db::Player*> eligible(const CreateForm& f, const std::vector<db::Player>& players) {
  std::vector<const db::Player*> out;
  for (const auto& p : players)
    if (!(f.multiDayType() && p.isGuest.value_or(false))) out.push_back(&p);
  return out;
}
}  // namespace

void CreateForm::selectAll(const std::vector<db::Player>& players) {
  for (const db::Player* p : eligible(*this, players))
    if (!selectedPlayerIds.contains(p->id)) selectedPlayerIds << p->id;
}

// Players selected beyond the given list do no harm, and a list without eligible players counts as
// fully selected. The size comparison only saves building the set.
bool CreateForm::allSelected(const std::vector<db::Player>& players) const {
  const auto all = eligible(*this, players);
  if (selectedPlayerIds.size() < qsizetype(all.size())) return false;
  const QSet<QString> sel(selectedPlayerIds.begin(), selectedPlayerIds.end());
  for (const db::Player* p : all)
    if (!sel.contains(p->id)) return false;
  return true;
}

// Drafts and their order are emptied together, as both must list the same players. The teams stay
// untouched.
void CreateForm::deselectAll() {
  selectedPlayerIds.clear();
  drafts.clear();
  draftOrder.clear();
}

void CreateForm::addToSelection(const QStringList& ids) {
  for (const QString& id : ids)
    if (!selectedPlayerIds.contains(id)) selectedPlayerIds << id;
}

// The members leave the selection along with their team and lose their drafts. An index out of
// range is ignored.
void CreateForm::removeTeam(int index) {
  if (index < 0 || index >= int(teams.size())) return;
  const TeamEntry gone = teams[size_t(index)];
  std::vector<TeamEntry> next;
  for (int i = 0; i < int(teams.size()); ++i)
    if (i != index) next.push_back(teams[size_t(i)]);
  for (const QString& id : gone.playerIds) {
    selectedPlayerIds.removeAll(id);
    dropDraft(id);
  }
  teams = std::move(next);
}

void CreateForm::addTeam(const TeamEntry& team) {
  std::vector<TeamEntry> next = teams;
  next.push_back(team);
  teams = std::move(next);
  // Without this the new members would be missing from the selection and teamsMatchSelection would
  // fail.
  addToSelection(team.playerIds);
}

// Creates the draft on first request and notes its place in draftOrder. Use the returned reference
// before drafts changes again; dropDraft, for one, removes the entry it refers to.
RegistrationDraft& CreateForm::draftFor(const QString& playerId) {
  auto it = drafts.find(playerId);
  if (it == drafts.end()) {
    it = drafts.insert(playerId, RegistrationDraft(playerId));
    draftOrder << playerId;
  }
  return *it;
}

void CreateForm::dropDraft(const QString& playerId) {
  drafts.remove(playerId);
  draftOrder.removeAll(playerId);
}

// Sets the deadline to noon of the day and keeps the list in time order. Adding the same day twice
// leaves two entries.
void CreateForm::addDeadline(const QDate& day) {
  deadlines.push_back(QDateTime(day, QTime(12, 0)));
  std::stable_sort(deadlines.begin(), deadlines.end());
}

QStringList CreateForm::bySuggestions() const {
  QStringList values;
  for (const QString& id : draftOrder) values << drafts.value(id).registeredBy.value_or(QString());
  return distinctSorted(values);
}

QStringList CreateForm::teamSuggestions() const {
  QStringList values;
  // Team names go in before the drafts' wishes, so their spelling wins: team "Foxes" and wish
  // "foxes" suggest "Foxes".
  for (const auto& t : teams) values << t.name.value_or(QString());
  for (const QString& id : draftOrder) values << drafts.value(id).registeredTeam.value_or(QString());
  return distinctSorted(values);
}

// ---- templates ----

TournamentConfig CreateForm::currentConfig() const {
  // Points and entry fee are kept as typed text in the form and converted to numbers here;
  // applyConfig turns them back into text.
  TournamentConfig c;
  c.type = type;
  c.teamSize = teamSize;
  c.tournamentSystem = system;
  c.variant = variant;
  c.tieBreak = tieBreak;
  c.rounds = rounds;
  c.roundTimeLimit = roundTimeLimit;
  c.endsAfterTimeLimit = endsAfterTimeLimit;
  c.pointsToWin = pointsToWinValue();
  c.pointsWin = pointsWin;
  c.entryFeeCents = entryFeeCentsFromInput(entryFee);
  c.maxTeams = maxTeams;
  c.maxParticipants = std::nullopt;
  c.assignLanesOnDraw = assignLanesOnDraw;
  c.keepGroupsTogether = keepGroupsTogether;
  c.showOnScoreboard = showOnScoreboard;
  c.autoDelete = autoDelete;
  c.swissBuchholz = swissBuchholz;
  c.swissPairingPattern = swissPairingPattern;
  c.swissAvoidRepeats = swissAvoidRepeats;
  c.swissAvoidDoubleByes = swissAvoidDoubleByes;
  c.manualPairing = manualPairing;
  c.helpersEnabled = helpersEnabled;
  return c;
}

// Sets the fields directly instead of through the choose handlers, so no preset overwrites the
// template's own rounds or time limit.
void CreateForm::applyConfig(const TournamentConfig& c) {
  type = c.type;
  teamSize = c.teamSize;
  system = c.tournamentSystem;
  variant = c.variant;
  tieBreak = c.tieBreak;
  rounds = c.rounds;
  roundTimeLimit = c.roundTimeLimit;
  endsAfterTimeLimit = std::clamp<int64_t>(c.endsAfterTimeLimit, 0, 2);
  pointsToWin = QString::number(c.pointsToWin);
  pointsWin = c.pointsWin;
  entryFee = entryFeeInputFromCents(c.entryFeeCents);
  static const std::vector<int64_t> offered{4, 8, 16, 32, 64, 128};
  // Only the offered sizes are taken over: 16 stays, while 12 becomes no limit.
  maxTeams = (c.maxTeams && std::find(offered.begin(), offered.end(), *c.maxTeams) != offered.end()) ? c.maxTeams
                                                                                                     : std::nullopt;
  assignLanesOnDraw = c.assignLanesOnDraw;
  keepGroupsTogether = c.keepGroupsTogether;
  showOnScoreboard = c.showOnScoreboard;
  autoDelete = c.autoDelete;
  swissBuchholz = c.swissBuchholz;
  swissPairingPattern = c.swissPairingPattern;
  swissAvoidRepeats = c.swissAvoidRepeats;
  swissAvoidDoubleByes = c.swissAvoidDoubleByes;
  manualPairing = c.manualPairing;
  helpersEnabled = c.helpersEnabled;
}

// ---- saving ----

CreateTournamentOptions CreateForm::createOptions(const std::optional<QString>& createdByUserId) const {
  // Settings that apply only to team tournaments are guarded by this flag. Where a condition below
  // fails and nothing is assigned, the option keeps its default.
  const bool team = teamTournament();
  CreateTournamentOptions o;
  const QString desc = description.trimmed();
  if (!desc.isEmpty()) o.description = desc;
  if (endDate) o.endDate = Timestamp::fromQDateTime(QDateTime(*endDate, QTime(0, 0)));
  for (const QDateTime& d : deadlines) o.demotionDeadlines.push_back(Timestamp::fromQDateTime(d));
  o.createdByUserId = createdByUserId;
  o.venueId = venueId;
  o.teamSize = teamSize;
  o.tournamentSystem = system;
  o.variant = variant;
  o.tieBreak = tieBreak;
  if (team && (variant == 1 || row().storesRounds)) o.rounds = currentRounds();
  if (team) o.roundTimeLimit = roundTimeLimit;
  // The rule for the end of time is passed on only with a positive time limit; an unset limit
  // counts as 0.
  if (team && roundTimeLimit.value_or(0) > 0) o.endsAfterTimeLimit = endsAfterTimeLimit;
  o.resultEntryByPlayers = resultEntryByPlayers;
  o.bumpToTargetOnTimeLimit = bumpToTargetOnTimeLimit;
  o.chatAllowPlayerPosts = chatAllowPlayerPosts;
  o.autoDelete = autoDelete;
  o.entryFee = entryFeeCentsFromInput(entryFee);
  if (type == 4) o.maxTeams = maxTeams;
  o.pointsToWin = pointsToWinValue();
  o.assignLanesOnDraw = team ? assignLanesOnDraw : false;
  o.laneIds = encodeLaneIds(laneIds);
  o.keepGroupsTogether = keepGroupsTogether;
  o.showOnScoreboard = team ? showOnScoreboard : false;
  o.cateringType = cateringType;
  const QString note = cateringNote.trimmed();
  if (!note.isEmpty()) o.cateringNote = note;
  o.isTest = isTest;
  o.pointsWin = pointsWin;
  if (team && variant == 0 && row().swissSettings) {
    o.swissBuchholz = swissBuchholz;
    o.swissPairingPattern = swissPairingPattern;
    o.swissAvoidRepeats = swissAvoidRepeats;
    o.swissAvoidDoubleByes = swissAvoidDoubleByes;
  }
  if (team && row().manualPairing) o.manualPairing = manualPairing;
  if (team) o.helpersEnabled = helpersEnabled;
  // Teams go to the store only while they hold exactly the chosen players;
  // otherwise the players are registered without teams, so nobody chosen is
  // left out and nobody deselected is drawn.
  if (team && variant == 0 && teamsMatchSelection() && !teams.empty()) o.teams = teams;
  if (row().minTeamsAndBAwards) {
    o.ostbayerischMinTeams = ostbayerischMinTeams;
    o.ostbayerischBAwards = ostbayerischBAwards;
  }
  o.draw = drawFlag();
  return o;
}

// Not const, because draftFor creates a draft for a selected player who has none yet. That way
// everybody selected gets an entry.
std::map<QString, RegistrationMetadata> CreateForm::registrationMetadata() {
  std::map<QString, RegistrationMetadata> out;
  for (const QString& id : selectedPlayerIds) {
    const RegistrationDraft& d = draftFor(id);
    out[id] = d.metadata();
  }
  return out;
}

}  // namespace kx
