/*
 * Turns parsed team lists into editable drafts, decides for each line which player or guest it
 * means, and writes the registrations and teams. planTeamImport only computes; applyTeamImport
 * runs that plan against the current teams, refuses undecided names, and then works through the
 * drafts in order. The row marks, picks and created guests are all tied to positions in `players`,
 * so rows have to be removed through removePlayer to keep them aligned. Progress is recorded in
 * the drafts themselves, so a retry has to be given the same drafts again.
 */
#include "features/turnier/team_import.h"

#include "core/ocr/name_match.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/errors.h"
#include "core/util/text.h"

#include <algorithm>

namespace kx {

TeamImportDraft TeamImportDraft::from(const import::ImportedTeam& team) {
  TeamImportDraft d;
  d.name = team.name.value_or(QString());
  d.players = team.players;
  d.createdGuests.resize(size_t(d.players.size()));
  return d;
}

TeamImportDraft TeamImportDraft::empty() {
  TeamImportDraft d;
  d.addPlayer();
  return d;
}

void TeamImportDraft::toggleForceNew(int row) {
  // erase returns 0 when there was no mark, and only then is one set. A pick in `chosen` survives,
  // but the plan looks at forcedNew first.
  if (!forcedNew.erase(row)) forcedNew.insert(row);
}

// Shifts all three mark sets and the picks, not just forcedNew. Removing row 1 turns the marks {0,
// 1, 3} into {0, 2}.
void TeamImportDraft::removeForceNew(int row) {
  auto shift = [row](std::set<int>& marks) {
    std::set<int> next;
    for (int r : marks) {
      if (r < row) next.insert(r);
      else if (r > row) next.insert(r - 1);
    }
    marks = std::move(next);
  };
  shift(forcedNew);
  shift(samePerson);
  shift(moveHere);
  std::map<int, QString> picks;
  for (const auto& [r, id] : chosen) {
    if (r < row) picks[r] = id;
    else if (r > row) picks[r - 1] = id;
  }
  chosen = std::move(picks);
}

// The first match wins: equal names in rows 0, 2 and 4 give 0 for both later rows. A name that
// normalizes to nothing repeats no other.
int TeamImportDraft::repeatOf(int row) const {
  if (row <= 0 || row >= players.size()) return -1;
  const QString key = normalizeMatchName(players[row]);
  if (key.isEmpty()) return -1;
  for (int r = 0; r < row; ++r)
    if (normalizeMatchName(players[r]) == key) return r;
  return -1;
}

// A mark on a row without an earlier namesake has no effect, because samePersonFor asks repeatOf
// as well.
void TeamImportDraft::toggleSamePerson(int row) {
  if (!samePerson.erase(row)) samePerson.insert(row);
}

void TeamImportDraft::addPlayer(const QString& text) {
  players << text;
  createdGuests.emplace_back();
}

void TeamImportDraft::removePlayer(int row) {
  if (row < 0 || row >= players.size()) return;
  players.removeAt(row);
  // createdGuests may be shorter than `players`, hence its own bounds check.
  if (size_t(row) < createdGuests.size()) createdGuests.erase(createdGuests.begin() + row);
  removeForceNew(row);
}

std::optional<QString> TeamImportDraft::createdGuest(int row) const {
  if (row < 0 || size_t(row) >= createdGuests.size() || row >= players.size()) return std::nullopt;
  const auto& g = createdGuests[size_t(row)];
  // The guest belongs to the text he was created for. Once the line is edited, apart from outer
  // blanks, he no longer counts for this row.
  if (!g || g->first != trimText(players[row])) return std::nullopt;
  return g->second;
}

std::vector<TeamImportDraft> draftsFrom(const std::vector<import::ImportedTeam>& teams) {
  std::vector<TeamImportDraft> out;
  for (const auto& t : teams) out.push_back(TeamImportDraft::from(t));
  if (out.empty()) out.push_back(TeamImportDraft::empty());
  return out;
}

// Lines marked as the same person as an earlier line are left out; drafts already imported still
// count.
int importPlayerCount(const std::vector<TeamImportDraft>& drafts) {
  int n = 0;
  for (const auto& d : drafts)
    for (int row = 0; row < d.players.size(); ++row)
      if (!isBlank(d.players[row]) && !d.samePersonFor(row)) ++n;
  return n;
}

std::pair<QString, QString> splitImportedPlayerName(const QString& text) {
  const SplitName n = splitWholeName(text);
  return {n.first, n.last};
}

void TeamImportDraft::toggleMoveHere(int row) {
  if (!moveHere.erase(row)) moveHere.insert(row);
}

// A pick and a forced new guest exclude each other, so both are cleared before one is set.
void TeamImportDraft::choose(int row, const std::optional<QString>& playerId) {
  chosen.erase(row);
  forcedNew.erase(row);
  if (playerId) chosen[row] = *playerId;
  else forcedNew.insert(row);
}

ImportTeams ImportTeams::of(const std::vector<TurnierTeamWithMembers>& teams) {
  ImportTeams out;
  for (const auto& t : teams) {
    Team team{t.team.id, trimText(t.team.name.value_or(QString())), {}};
    for (const auto& m : t.members) team.members.insert(m.id);
    out.teams.push_back(std::move(team));
  }
  return out;
}

// The pointer leads into `teams` and holds only while that vector is unchanged.
const ImportTeams::Team* ImportTeams::ofPlayer(const QString& playerId) const {
  for (const auto& t : teams)
    if (t.members.contains(playerId)) return &t;
  return nullptr;
}

const ImportTeams::Team* ImportTeams::named(const QString& name) const {
  const QString key = typedNameKey(name);
  // Without this check a draft with no name could match a tournament team that has none either.
  if (key.isEmpty()) return nullptr;
  for (const auto& t : teams)
    if (typedNameKey(t.name) == key) return &t;
  return nullptr;
}

std::vector<ImportDraftPlan> planTeamImport(const std::vector<TeamImportDraft>& drafts, const PlayerNameMatcher& club,
                                            const ImportTeams& teams, const TeamImportTarget& target) {
  // Where each person is so far: a team of the tournament, or a draft before.
  struct Place {
    QString key;
    QString name;
  };
  // Filled up as the drafts are planned, so their order affects the result. Without named teams it
  // stays empty and `registered` does the work.
  QHash<QString, Place> placed;  // player id or guest key → place
  if (target.namedTeams)
    for (const auto& t : teams.teams)
      for (const auto& m : t.members) placed.insert(m, {t.id, t.name});
  QSet<QString> registered = target.registered;
  std::vector<ImportDraftPlan> out;
  for (size_t di = 0; di < drafts.size(); ++di) {
    const auto& d = drafts[di];
    ImportDraftPlan plan;
    const ImportTeams::Team* same = target.namedTeams ? teams.named(d.name) : nullptr;
    if (same) plan.teamId = same->id;
    // A draft that matches no existing team gets a key from its index, so later drafts can tell
    // that a person was already placed in it.
    const QString here = same ? same->id : QStringLiteral("draft:") + QString::number(di);
    QSet<QString> taken;  // two lines of one team never take one person
    for (int row = 0; row < d.players.size(); ++row) {
      ImportLinePlan line;
      const QString text = trimText(d.players[row]);
      if (text.isEmpty()) {
        // Blank lines get an entry too, because applyTeamImport uses the same row index for the
        // plan and for `players`.
        plan.lines.push_back(line);
        continue;
      }
      const bool repeat = d.repeatOf(row) >= 0;
      if (repeat && d.samePersonFor(row)) {
        line.kind = ImportLinePlan::Kind::samePerson;
        plan.lines.push_back(line);
        continue;
      }
      line.fits = club.match(text, taken).players;
      QString who;
      // The order of the cases decides. A forced guest or an unmarked repeat beats a pick, and a
      // pick counts only while its player is among the fits. Otherwise the number of fits settles
      // it: one is taken, several are ambiguous, none makes a guest.
      if (d.forceNewFor(row) || repeat) {
        // Someone else of that name, or a second person of one name in one team.
        line.kind = ImportLinePlan::Kind::newGuest;
        line.guestKey = QStringLiteral("row:%1:%2").arg(di).arg(row);
      } else if (const auto it = d.chosen.find(row);
                 it != d.chosen.end() && std::any_of(line.fits.begin(), line.fits.end(),
                                                     [&](const db::Player& p) { return p.id == it->second; })) {
        line.kind = ImportLinePlan::Kind::player;
        for (const auto& p : line.fits)
          if (p.id == it->second) line.player = p;
      } else if (line.fits.size() == 1) {
        line.kind = ImportLinePlan::Kind::player;
        line.player = line.fits.front();
      } else if (line.fits.size() > 1) {
        line.kind = ImportLinePlan::Kind::ambiguous;
      } else {
        line.kind = ImportLinePlan::Kind::newGuest;
        // Keyed by name, so the same unknown name in two drafts becomes one guest, whereas the
        // "row:" key above keeps a guest to his own line.
        line.guestKey = QStringLiteral("name:") + typedNameKey(text);
      }
      if (line.kind == ImportLinePlan::Kind::player) who = line.player->id;
      else if (line.kind == ImportLinePlan::Kind::newGuest) who = line.guestKey;
      // Ambiguous lines have no identity yet, so they claim no place.
      if (!who.isEmpty()) {
        if (!target.namedTeams) {
          // Looked up before the insert: the first line naming an unregistered person is written,
          // and later ones find him there.
          line.there = registered.contains(who);
          registered.insert(who);
        } else if (const auto at = placed.constFind(who); at != placed.constEnd()) {
          if (at->key == here) {
            line.there = true;
          } else {
            line.elsewhere = at->name;
            // Needed beside `elsewhere`, which is empty when the other team has no name.
            line.otherTeam = true;
            line.stays = d.moveHere.count(row) == 0;
          }
        }
        // Inserting replaces the old place, so after a move from team A to B a later draft finds
        // the player in B. One who stays keeps his entry.
        if (target.namedTeams && !line.stays) placed.insert(who, {here, trimText(d.name)});
        if (line.kind == ImportLinePlan::Kind::player) taken.insert(who);
      }
      plan.lines.push_back(std::move(line));
    }
    out.push_back(std::move(plan));
  }
  return out;
}

TeamImportCount applyTeamImport(std::vector<TeamImportDraft>& drafts, const TeamImportTarget& target,
                                const PlayerNameMatcher& club, PlayersRepository& players, TurnierRepository& turnier) {
  // Read at the start of each run, so a retry also finds the teams a failed run had already made.
  const ImportTeams teams =
      target.namedTeams ? ImportTeams::of(turnier.getTeamsWithMembers(target.tournamentId)) : ImportTeams{};
  const auto plans = planTeamImport(drafts, club, teams, target);
  // All unfinished drafts are checked before the first write, so an undecided name in the last
  // draft also stops the first from being written.
  for (size_t di = 0; di < drafts.size(); ++di)
    if (!drafts[di].imported)
      for (const auto& line : plans[di].lines)
        if (line.kind == ImportLinePlan::Kind::ambiguous) throw StateError(QStringLiteral("import_name_ambiguous"));
  // A guest made for a line (now or by a failed run before) serves every line
  // that shares its key.
  QHash<QString, QString> guests;
  // Gathered over all drafts before writing, so a line in an early draft can reuse a guest
  // recorded in a later one.
  for (size_t di = 0; di < drafts.size(); ++di)
    for (int row = 0; row < int(plans[di].lines.size()); ++row)
      if (const auto id = drafts[di].createdGuest(row); id && !plans[di].lines[size_t(row)].guestKey.isEmpty())
        guests.insert(plans[di].lines[size_t(row)].guestKey, *id);
  TeamImportCount count;
  for (size_t di = 0; di < drafts.size(); ++di) {
    auto& d = drafts[di];
    const auto& plan = plans[di];
    if (d.imported) {
      if (d.unchanged) ++count.unchanged;
      else {
        ++count.teams;
        count.players += d.registered;
      }
      continue;
    }
    // Rows are indexed directly below, so the vector has to match `players` in length.
    d.createdGuests.resize(size_t(d.players.size()));
    QStringList ids;
    for (int row = 0; row < int(plan.lines.size()); ++row) {
      const auto& line = plan.lines[size_t(row)];
      if (line.stays) ++count.stayed;
      if (line.stays || line.there) continue;
      std::optional<QString> id;
      if (line.kind == ImportLinePlan::Kind::player) id = line.player->id;
      else if (line.kind != ImportLinePlan::Kind::newGuest) continue;
      // The row's own guest comes first, then one sharing its key, and only then is a new one
      // created. Lines of kind player already have their id.
      if (!id) id = d.createdGuest(row);
      if (!id && guests.contains(line.guestKey)) id = guests.value(line.guestKey);
      if (!id) {
        const QString text = trimText(d.players[row]);
        const auto [first, last] = splitImportedPlayerName(text);
        NewPlayer np;
        np.firstName = first;
        np.lastName = last;
        np.organizationId = target.organizationId;
        np.isGuest = true;
        id = players.create(np).result();
        // Recorded at once, so that if a later step throws, the retry finds this guest instead of
        // creating a second.
        d.createdGuests[size_t(row)] = std::make_pair(text, *id);
        guests.insert(line.guestKey, *id);
      }
      // Different lines can lead to one id, for instance through a shared guest key; each person
      // is passed on once.
      if (!ids.contains(*id)) ids << *id;
    }
    if (ids.isEmpty()) {
      // Everyone was there already (or stays in his team): nothing to write.
      d.imported = true;
      d.unchanged = true;
      d.registered = 0;
      ++count.unchanged;
      continue;
    }
    // `imported` is set only after this and the team step succeed, so a failure between them
    // leaves the draft open for the retry.
    turnier.registerPlayers(target.organizationId, ids, target.tournamentId, std::nullopt, target.registeredBy);
    if (target.namedTeams) {
      // An existing team receives only the new ids; its present members were skipped above as
      // `there`.
      if (plan.teamId)
        for (const auto& id : ids) turnier.setPlayerTeam(id, *plan.teamId, target.tournamentId);
      else turnier.createNamedTeam(trimText(d.name), target.organizationId, ids, target.tournamentId);
    }
    d.imported = true;
    d.registered = int(ids.size());
    ++count.teams;
    count.players += d.registered;
  }
  return count;
}

}  // namespace kx
