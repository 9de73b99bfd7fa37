#include "core/repositories/ranking_repository.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <optional>
#include <tuple>

#include "core/db/kept_reads.h"
#include "core/db/raw_row.h"

namespace kx {

using namespace kx::db;

// A watched aggregate keeps each game's share, so a write adds and removes
// the shares of the rows it touched instead of summing every game again.
struct RankingRepository::Tally {
  struct Share {
    int challenger = -1;  // player indexes
    int opponent = -1;
    int winner = -1;  // -1: none
    std::optional<int64_t> scoreChallenger;
    std::optional<int64_t> scoreOpponent;
  };
  struct Sums {
    int64_t games = 0, wins = 0, losses = 0, pf = 0, pa = 0;
  };
  QHash<QString, int> index;  // player id -> slot in sums
  // The same, found from the id's bytes as the games hold them: a string per
  // id and game cost as much as the read.
  db::TextIndex ids;
  std::vector<Sums> sums;
  QHash<qint64, Share> shares;  // by game rowid
  QStringList participants;     // in player id order, as the query lists them
  std::string scratch;

  int slot(std::string_view id) {
    if (const int at = ids.find(id); at >= 0) return at;
    const int at = ids.insert(id);
    index.insert(QString::fromUtf8(id.data(), qsizetype(id.size())), at);
    sums.emplace_back();
    return at;
  }
  void read(const db::RowSource& src);  // one games row of kGamesSql
  void add(const Share& s, int sign) {
    for (const auto& [self, own, other] : {std::tuple{s.challenger, s.scoreChallenger, s.scoreOpponent},
                                           std::tuple{s.opponent, s.scoreOpponent, s.scoreChallenger}}) {
      Sums& x = sums[size_t(self)];
      x.games += sign;
      // A game without a winner counts as played, neither won nor lost.
      if (s.winner >= 0) (s.winner == self ? x.wins : x.losses) += sign;
      if (own) x.pf += sign * *own;
      if (other) x.pa += sign * *other;
    }
  }
};

namespace {
const QString kGamesSql = QStringLiteral(
    "SELECT rowid, challenger_id, opponent_id, winner_id, score_challenger, score_opponent FROM games "
    "WHERE tournament_id = ?1");
const QString kParticipantsSql =
    QStringLiteral("SELECT player_id FROM tournament_players WHERE tournament_id = ?1 ORDER BY player_id");
}  // namespace

void RankingRepository::Tally::read(const RowSource& src) {
  const RawRow& row = RawRow::of(src);
  Share s;
  s.challenger = slot(row.textKey(1, scratch));
  s.opponent = slot(row.textKey(2, scratch));
  if (!row.isNull(3)) s.winner = slot(row.textKey(3, scratch));
  if (!row.isNull(4)) s.scoreChallenger = row.isInteger(4) ? row.integer(4) : toInt(row.value(4));
  if (!row.isNull(5)) s.scoreOpponent = row.isInteger(5) ? row.integer(5) : toInt(row.value(5));
  add(s, 1);
  shares.insert(row.integer(0), s);
}

RankingRepository::RankingRepository(db::AppDatabase& db)
    : db_(db), kept_(std::make_shared<db::KeptReads<QString, Tally>>(2)) {}

RankingRepository::~RankingRepository() = default;

void RankingRepository::readAll(const QString& tournamentId, Tally& t) {
  t = Tally{};
  db_.transaction([&] {
    db_.forEach(kParticipantsSql, {tournamentId},
                [&](const RowSource& src) { t.participants << toText(src.value(0)); });
    db_.forEach(kGamesSql, {tournamentId}, [&](const RowSource& src) { t.read(src); });
  });
}

bool RankingRepository::applyChanges(const QString& tournamentId, Tally& t, const ChangeSet& changes) {
  const auto games = changes.constFind(QStringLiteral("games"));
  if (games != changes.constEnd() && games->all) return false;
  db_.transaction([&] {
    if (changes.contains(QStringLiteral("tournament_players"))) {
      // Seat moves change these rows on every recorded game; the list is short.
      t.participants.clear();
      db_.forEach(kParticipantsSql, {tournamentId},
                  [&](const RowSource& src) { t.participants << toText(src.value(0)); });
    }
    if (games == changes.constEnd()) return;
    for (qint64 r : games->rowids) {
      auto it = t.shares.find(r);
      if (it == t.shares.end()) continue;
      t.add(*it, -1);
      t.shares.erase(it);
    }
    static const QString changedSql = kGamesSql + QStringLiteral(" AND rowid IN (SELECT value FROM json_each(?2))");
    db_.forEach(changedSql, {tournamentId, games->rowidArray()}, [&](const RowSource& src) { t.read(src); });
  });
  return true;
}

PlayerStats RankingRepository::statsOf(const Tally& t, const QString& id) {
  PlayerStats s;
  s.id = id;
  const auto it = t.index.constFind(id);
  if (it != t.index.constEnd()) {
    const auto& x = t.sums[size_t(*it)];
    s.played = int(x.games);
    s.wins = int(x.wins);
    s.losses = int(x.losses);
    s.pointsFor = int(x.pf);
    s.pointsAgainst = int(x.pa);
  }
  return s;
}

StatsMap RankingRepository::statsOf(const Tally& t) {
  StatsMap out;
  out.entries.reserve(size_t(t.participants.size()));
  for (const auto& id : t.participants) out.entries.emplace_back(id, statsOf(t, id));
  return out;
}

void RankingRepository::restatePlayers(StatsMap& stats, const QString& tournamentId, const QStringList& playerIds) {
  // Through the two player indexes (the unary plus keeps SQLite off the
  // tournament's index): a few hundred games, not the tournament's thousands.
  static const QString sql = QStringLiteral(
      "SELECT rowid, challenger_id, opponent_id, winner_id, score_challenger, score_opponent FROM games "
      "WHERE +tournament_id = ?1 AND (challenger_id IN (SELECT value FROM json_each(?2)) OR "
      "opponent_id IN (SELECT value FROM json_each(?2)))");
  const QString ids =
      QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(playerIds)).toJson(QJsonDocument::Compact));
  Tally t;
  db_.forEach(sql, {tournamentId, ids}, [&](const RowSource& src) { t.read(src); });
  for (auto& [id, s] : stats.entries)
    if (playerIds.contains(id)) s = statsOf(t, id);
}

StatsMap RankingRepository::statsForTournament(const QString& tournamentId) {
  // Summing the games in one pass here is faster than SQLite grouping both
  // sides of every game, and it is the same code the watched aggregate uses.
  Tally t;
  readAll(tournamentId, t);
  return statsOf(t);
}

std::shared_ptr<Watch<StatsMap>> RankingRepository::watchStatsForTournament(const QString& tournamentId) {
  // Re-runs on any change of games or participants.
  auto tally = std::make_shared<Tally>();
  return db_.watch<StatsMap>(
      {QStringLiteral("games"), QStringLiteral("tournament_players")},
      [this, tournamentId, tally, kept = kept_] {
        *tally = kept->get(
            db_, tournamentId,
            [&] {
              Tally t;
              readAll(tournamentId, t);
              return t;
            },
            [&](Tally& t, const ChangeSet& changes) { return applyChanges(tournamentId, t, changes); });
        return statsOf(*tally);
      },
      [this, tournamentId, tally](StatsMap& stats, const ChangeSet& changes) {
        if (!applyChanges(tournamentId, *tally, changes)) return false;
        stats = statsOf(*tally);
        return true;
      });
}

}  // namespace kx
