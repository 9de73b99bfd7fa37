#include "features/turnier/team_import.h"

#include <QRegularExpression>

#include "core/db/display_names.h"
#include "core/ocr/name_match.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/turnier_repository.h"
#include "core/util/text.h"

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
  if (!forcedNew.erase(row)) forcedNew.insert(row);
}

void TeamImportDraft::removeForceNew(int row) {
  std::set<int> next;
  for (int r : forcedNew) {
    if (r < row) next.insert(r);
    else if (r > row) next.insert(r - 1);
  }
  forcedNew = std::move(next);
}

void TeamImportDraft::addPlayer(const QString& text) {
  players << text;
  createdGuests.emplace_back();
}

void TeamImportDraft::removePlayer(int row) {
  if (row < 0 || row >= players.size()) return;
  players.removeAt(row);
  if (size_t(row) < createdGuests.size()) createdGuests.erase(createdGuests.begin() + row);
  removeForceNew(row);
}

std::optional<QString> TeamImportDraft::createdGuest(int row) const {
  if (row < 0 || size_t(row) >= createdGuests.size() || row >= players.size()) return std::nullopt;
  const auto& g = createdGuests[size_t(row)];
  if (!g || g->first != trimText(players[row])) return std::nullopt;
  return g->second;
}

std::vector<TeamImportDraft> draftsFrom(const std::vector<import::ImportedTeam>& teams) {
  std::vector<TeamImportDraft> out;
  for (const auto& t : teams) out.push_back(TeamImportDraft::from(t));
  if (out.empty()) out.push_back(TeamImportDraft::empty());
  return out;
}

int importPlayerCount(const std::vector<TeamImportDraft>& drafts) {
  int n = 0;
  for (const auto& d : drafts)
    for (const QString& p : d.players)
      if (!isBlank(p)) ++n;
  return n;
}

std::pair<QString, QString> splitImportedPlayerName(const QString& text) {
  static const QRegularExpression runs(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
  QString s = trimText(text);
  s.replace(runs, QStringLiteral(" "));
  const int at = int(s.lastIndexOf(QLatin1Char(' ')));
  if (at < 0) return {s, QString()};
  return {s.left(at), s.mid(at + 1)};
}

ImportCandidates::ImportCandidates(const std::vector<db::Player>& players) {
  for (const auto& p : players)
    if (!p.deletedAt) add(p);
}

void ImportCandidates::add(const db::Player& p) {
  players_.push_back(p);
  normalized_ << normalizeMatchName(db::PlayerDisplayName::displayName(p));
}

std::optional<db::Player> ImportCandidates::match(const QString& line) const {
  const QString t = trimText(line);
  if (t.isEmpty()) return std::nullopt;
  const auto i = bestNormalizedNameMatch(normalizeMatchName(t), normalized_);
  if (!i) return std::nullopt;
  return players_[size_t(*i)];
}

std::optional<db::Player> ImportCandidates::match(const QString& line, const QSet<QString>& skip) const {
  if (skip.isEmpty()) return match(line);
  const QString t = trimText(line);
  if (t.isEmpty()) return std::nullopt;
  QStringList names;
  std::vector<size_t> at;
  for (size_t i = 0; i < players_.size(); ++i) {
    if (skip.contains(players_[i].id)) continue;
    names << normalized_[qsizetype(i)];
    at.push_back(i);
  }
  const auto i = bestNormalizedNameMatch(normalizeMatchName(t), names);
  if (!i) return std::nullopt;
  return players_[at[size_t(*i)]];
}

int applyTeamImport(std::vector<TeamImportDraft>& drafts, const TeamImportTarget& target,
                    ImportCandidates& candidates, PlayersRepository& players, TurnierRepository& turnier) {
  // A guest this file created is taken again only for the same name: "Erna
  // Gast" must not fuzzy-match the "Karl Gast" created a line before.
  QHash<QString, QString> guestByName;
  QSet<QString> guests;
  for (const auto& d : drafts)
    for (size_t row = 0; row < d.createdGuests.size(); ++row)
      if (const auto& g = d.createdGuests[row]) {
        if (!d.forceNewFor(int(row))) guestByName.insert(normalizeMatchName(g->first), g->second);
        guests.insert(g->second);
      }
  int imported = 0;
  for (auto& d : drafts) {
    if (d.imported) {
      ++imported;
      continue;
    }
    d.createdGuests.resize(size_t(d.players.size()));
    QStringList ids;
    for (int row = 0; row < d.players.size(); ++row) {
      const QString text = trimText(d.players[row]);
      if (text.isEmpty()) continue;
      std::optional<QString> id = d.createdGuest(row);
      if (!id && !d.forceNewFor(row)) {
        const QString key = normalizeMatchName(text);
        if (guestByName.contains(key)) id = guestByName.value(key);
        else if (const auto m = candidates.match(text, guests)) id = m->id;
      }
      if (!id) {
        const auto [first, last] = splitImportedPlayerName(text);
        NewPlayer np;
        np.firstName = first;
        np.lastName = last;
        np.organizationId = target.organizationId;
        np.isGuest = true;
        id = players.create(np).result();
        d.createdGuests[size_t(row)] = std::make_pair(text, *id);
        guests.insert(*id);
        if (!d.forceNewFor(row)) guestByName.insert(normalizeMatchName(text), *id);
      }
      if (!ids.contains(*id)) ids << *id;
    }
    if (ids.isEmpty()) continue;
    turnier.registerPlayers(target.organizationId, ids, target.tournamentId, std::nullopt, target.registeredBy);
    if (target.namedTeams) turnier.createNamedTeam(trimText(d.name), target.organizationId, ids, target.tournamentId);
    d.imported = true;
    ++imported;
  }
  return imported;
}

}  // namespace kx
