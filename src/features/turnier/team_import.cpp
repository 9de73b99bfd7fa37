#include "features/turnier/team_import.h"

#include <QRegularExpression>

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
}

int TeamImportDraft::repeatOf(int row) const {
  if (row <= 0 || row >= players.size()) return -1;
  const QString key = normalizeMatchName(players[row]);
  if (key.isEmpty()) return -1;
  for (int r = 0; r < row; ++r)
    if (normalizeMatchName(players[r]) == key) return r;
  return -1;
}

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
    for (int row = 0; row < d.players.size(); ++row)
      if (!isBlank(d.players[row]) && !d.samePersonFor(row)) ++n;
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

namespace {

QStringList matchWords(const QString& text) {
  return normalizeMatchName(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Two first names of one person: the same, or one of them its initial.
bool sameFirstName(const QStringList& a, const QStringList& b) {
  if (a.isEmpty() || b.isEmpty()) return false;
  if (a == b) return true;
  auto initialOf = [](const QStringList& initial, const QStringList& full) {
    return initial.size() == 1 && initial[0].size() == 1 && full[0].startsWith(initial[0]);
  };
  return initialOf(a, b) || initialOf(b, a);
}

}  // namespace

ImportCandidates::ImportCandidates(const std::vector<db::Player>& players) {
  for (const auto& p : players)
    if (!p.deletedAt) add(p);
}

void ImportCandidates::add(const db::Player& p) {
  players_.push_back(p);
  Names n;
  n.first = matchWords(p.firstName);
  n.last = matchWords(p.lastName);
  n.whole = (n.first + n.last).join(QLatin1Char(' '));
  n.swapped = (n.last + n.first).join(QLatin1Char(' '));
  if (p.nickname) n.nickname = normalizeMatchName(*p.nickname);
  names_.push_back(std::move(n));
}

std::optional<db::Player> ImportCandidates::match(const QString& line) const { return match(line, {}); }

std::optional<db::Player> ImportCandidates::match(const QString& line, const QSet<QString>& skip) const {
  const QStringList words = matchWords(line);
  if (words.isEmpty()) return std::nullopt;
  const QString whole = words.join(QLatin1Char(' '));
  // 2: the whole name or the nickname; 1: last name and first name or initial.
  auto level = [&](const Names& n) {
    if (whole == n.whole || whole == n.swapped || (!n.nickname.isEmpty() && whole == n.nickname)) return 2;
    const qsizetype k = n.last.size();
    if (k == 0 || n.first.isEmpty() || words.size() <= k) return 0;
    if (words.mid(words.size() - k) == n.last && sameFirstName(words.mid(0, words.size() - k), n.first)) return 1;
    if (words.mid(0, k) == n.last && sameFirstName(words.mid(k), n.first)) return 1;
    return 0;
  };
  int bestLevel = 0;
  std::optional<size_t> best;
  bool tied = false;
  for (size_t i = 0; i < players_.size(); ++i) {
    if (skip.contains(players_[i].id)) continue;
    const int l = level(names_[i]);
    if (l == 0 || l < bestLevel) continue;
    if (l == bestLevel) {
      tied = true;
      continue;
    }
    bestLevel = l;
    best = i;
    tied = false;
  }
  if (!best || tied) return std::nullopt;
  return players_[*best];
}

TeamImportCount applyTeamImport(std::vector<TeamImportDraft>& drafts, const TeamImportTarget& target,
                                ImportCandidates& candidates, PlayersRepository& players, TurnierRepository& turnier) {
  // A guest this file created is taken again only for the same name: "Erna
  // Gast" must not be taken for the "Karl Gast" created a line before.
  QHash<QString, QString> guestByName;
  QSet<QString> guests;
  for (const auto& d : drafts)
    for (size_t row = 0; row < d.createdGuests.size(); ++row)
      if (const auto& g = d.createdGuests[row]) {
        if (!d.forceNewFor(int(row)) && d.repeatOf(int(row)) < 0)
          guestByName.insert(normalizeMatchName(g->first), g->second);
        guests.insert(g->second);
      }
  TeamImportCount count;
  for (auto& d : drafts) {
    if (d.imported) {
      ++count.teams;
      count.players += d.registered;
      continue;
    }
    d.createdGuests.resize(size_t(d.players.size()));
    QStringList ids;
    for (int row = 0; row < d.players.size(); ++row) {
      const QString text = trimText(d.players[row]);
      if (text.isEmpty()) continue;
      // A name repeated in one team is a second person of that name, unless
      // the member marked the line as the same one.
      const bool repeat = d.repeatOf(row) >= 0;
      if (repeat && d.samePersonFor(row)) continue;
      std::optional<QString> id = d.createdGuest(row);
      if (!id && !d.forceNewFor(row)) {
        const QString key = normalizeMatchName(text);
        QSet<QString> skip = guests;
        for (const auto& taken : ids) skip.insert(taken);
        if (!repeat && guestByName.contains(key)) id = guestByName.value(key);
        else if (const auto m = candidates.match(text, skip)) id = m->id;
      }
      if (!id || ids.contains(*id)) {
        const auto [first, last] = splitImportedPlayerName(text);
        NewPlayer np;
        np.firstName = first;
        np.lastName = last;
        np.organizationId = target.organizationId;
        np.isGuest = true;
        id = players.create(np).result();
        d.createdGuests[size_t(row)] = std::make_pair(text, *id);
        guests.insert(*id);
        if (!d.forceNewFor(row) && !repeat) guestByName.insert(normalizeMatchName(text), *id);
      }
      ids << *id;
    }
    if (ids.isEmpty()) continue;
    turnier.registerPlayers(target.organizationId, ids, target.tournamentId, std::nullopt, target.registeredBy);
    if (target.namedTeams) turnier.createNamedTeam(trimText(d.name), target.organizationId, ids, target.tournamentId);
    d.imported = true;
    d.registered = int(ids.size());
    ++count.teams;
    count.players += d.registered;
  }
  return count;
}

}  // namespace kx
