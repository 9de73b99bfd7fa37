#include "core/repositories/games_repository.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstring>

#include "core/db/display_names.h"
#include "core/db/raw_row.h"
#include "core/repositories/award_games.h"
#include "core/repositories/kept_game_reads.h"
#include "core/repositories/game_history_reads.h"
#include "core/repositories/season_games.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/store_support.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/texts/turnier_run_texts.h"

namespace kx {

using namespace kx::db;

namespace {

QString nameOf(const std::optional<Player>& p) { return p ? PlayerDisplayName::displayName(*p) : QString(); }

void writeSeat(AppDatabase& db, const TournamentPlayer& p, int64_t row, int64_t slot, const Timestamp& now,
               std::optional<int64_t> position = std::nullopt) {
  TournamentPlayersCompanion c;
  c.currentRow = row;
  c.currentSlot = slot;
  if (position) c.currentPosition = *position;
  c.updatedAt = now;
  db.update(c, QStringLiteral("id = ?"), {p.id});
}
}  // namespace

bool GamesRepository::isValidScore(int64_t a, int64_t b, int64_t target) {
  if (a < 0 || b < 0 || a == b) return false;
  const int64_t hi = std::max(a, b);
  const int64_t lo = std::min(a, b);
  return hi == target && lo < target;
}

PositionHistoryRepository& GamesRepository::history() {
  if (!history_) history_ = std::make_unique<PositionHistoryRepository>(db_);
  return *history_;
}

QString GamesRepository::recordGame(const RecordGameArgs& a) {
  return db_.transaction([&]() -> QString {
    const auto t = db_.byId<Tournament>(a.tournamentId);
    if (!t) throw refuse("tournament_not_found");
    const int64_t target = t->pointsToWin.value_or(13);
    if (!isValidScore(a.scoreChallenger, a.scoreOpponent, target)) throw refuse("invalid_score");
    if (t->endDate && Clock::instance().nowUtc().isAfter(store::closingMoment(*t->endDate)))
      throw refuse("tournament_ended");
    const QString where = QStringLiteral("tournament_id = ? AND player_id = ?");
    const auto ch = db_.selectFirst<TournamentPlayer>(where, {a.tournamentId, a.challengerId});
    const auto op = db_.selectFirst<TournamentPlayer>(where, {a.tournamentId, a.opponentId});
    if (!ch || !op) throw refuse("player_not_in_tournament");
    if (ch->playerId == op->playerId) throw refuse("challenge_not_allowed");
    const bool bagTag = t->type == TournamentType::bagTag;
    if (bagTag) {
      if (!(op->currentPosition < ch->currentPosition)) throw refuse("challenge_not_allowed");
    } else {
      const int64_t d = ch->currentRow - op->currentRow;
      if (d != 0 && d != 1) throw refuse("challenge_not_allowed");
    }
    const bool challengerWon = a.scoreChallenger > a.scoreOpponent;
    const Timestamp now = Clock::instance().nowUtc();
    const QString gameId = uuidV7(now.millis());

    const auto beforeRows = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {a.tournamentId});
    const SeatMap before = PositionHistoryRepository::seatMap(beforeRows);
    const int64_t rowC = ch->currentRow, slotC = ch->currentSlot, posC = ch->currentPosition;
    const int64_t rowO = op->currentRow, slotO = op->currentSlot, posO = op->currentPosition;

    if (!bagTag) {
      int64_t newRowC = rowC, newSlotC = slotC, newRowO = rowO, newSlotO = slotO;
      if (rowC == rowO) {
        const int64_t above = rowC - 1;
        if (above < 1) throw refuse("challenge_not_allowed");
        QSet<int64_t> used;
        int64_t inAbove = 0;
        for (const auto& p : beforeRows)
          if (p.currentRow == above) {
            ++inAbove;
            used.insert(p.currentSlot);
          }
        if (inAbove >= above) throw refuse("challenge_not_allowed");
        int64_t free = 1;
        while (used.contains(free)) ++free;
        if (challengerWon) {
          newRowC = above;
          newSlotC = free;
        } else {
          newRowO = above;
          newSlotO = free;
        }
      } else if (challengerWon) {
        newRowC = rowO;
        newSlotC = slotO;
        newRowO = rowC;
        newSlotO = slotC;
      }
      writeSeat(db_, *ch, newRowC, newSlotC, now);
      writeSeat(db_, *op, newRowO, newSlotO, now);
      _recomputePositions(a.tournamentId, now);
    } else if (challengerWon) {
      const auto cellO = store::cellOf(posO);
      const auto cellC = store::cellOf(posC);
      writeSeat(db_, *ch, cellO.first, cellO.second, now, posO);
      writeSeat(db_, *op, cellC.first, cellC.second, now, posC);
    }

    const auto afterRows = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {a.tournamentId});
    const SeatMap after = PositionHistoryRepository::seatMap(afterRows);
    const SeatRecord* cAfter = after.find(a.challengerId);
    const SeatRecord* oAfter = after.find(a.opponentId);

    GamesCompanion g;
    g.id = gameId;
    g.organizationId = t->organizationId;
    g.tournamentId = a.tournamentId;
    g.playedAt = a.playedAt;
    g.challengerId = a.challengerId;
    g.opponentId = a.opponentId;
    g.scoreChallenger = a.scoreChallenger;
    g.scoreOpponent = a.scoreOpponent;
    g.winnerId = challengerWon ? a.challengerId : a.opponentId;
    g.posChallengerBefore = posC;
    g.posOpponentBefore = posO;
    g.posChallengerAfter = cAfter ? cAfter->position : posC;
    g.posOpponentAfter = oAfter ? oAfter->position : posO;
    g.rowChallengerBefore = std::optional<int64_t>(rowC);
    g.slotChallengerBefore = std::optional<int64_t>(slotC);
    g.rowOpponentBefore = std::optional<int64_t>(rowO);
    g.slotOpponentBefore = std::optional<int64_t>(slotO);
    g.notes = a.notes;
    g.venueId = a.venueId;
    g.laneId = a.laneId;
    g.weather = a.weather;
    g.createdAt = now;
    g.updatedAt = now;
    db_.insert(g);

    db_.execute(QStringLiteral("UPDATE challenges SET status = 4, updated_at = ?1 WHERE tournament_id = ?2 "
                               "AND status IN (0, 1) AND ((challenger_id = ?3 AND opponent_id = ?4) "
                               "OR (challenger_id = ?4 AND opponent_id = ?3))"),
                {now.toStorageText(), a.tournamentId, a.challengerId, a.opponentId});

    const QString challengerName = nameOf(db_.byId<Player>(a.challengerId));
    const QString opponentName = nameOf(db_.byId<Player>(a.opponentId));
    QString enteredByName;
    const QString entered = a.enteredByPlayerId.value_or(QString());
    if (!entered.isEmpty()) {
      if (entered == a.challengerId) enteredByName = challengerName;
      else if (entered == a.opponentId) enteredByName = opponentName;
      else enteredByName = nameOf(db_.byId<Player>(entered));
    }

    const QString sc = QString::number(a.scoreChallenger), so = QString::number(a.scoreOpponent);
    history().recordChanges(
        after, now, before, QStringLiteral("game"),
        [&](const QString& pid, const SeatRecord&, const SeatRecord&) {
          if (pid == a.challengerId)
            return QStringLiteral("Spiel gegen ") + opponentName + QStringLiteral(" (") + sc + QLatin1Char(':') + so +
                   QStringLiteral(") — ") + (challengerWon ? QStringLiteral("gewonnen") : QStringLiteral("verloren"));
          if (pid == a.opponentId)
            return QStringLiteral("Spiel gegen ") + challengerName + QStringLiteral(" (") + so + QLatin1Char(':') + sc +
                   QStringLiteral(") — ") + (challengerWon ? QStringLiteral("verloren") : QStringLiteral("gewonnen"));
          return QStringLiteral("Platzierung verschoben durch das Spiel ") + challengerName +
                 QStringLiteral(" gegen ") + opponentName;
        },
        a.tournamentId, gameId);

    // Stored as what they say, so that each player reads them in his own language.
    const QString title = storedText(texts::turnierRun::resultNoticeTitle);
    auto resultBody = [&](bool won, const QString& other, const QString& own, const QString& theirs) {
      StoredLines lines;
      lines.add(won ? texts::notices::youWonAgainst : texts::notices::youLostAgainst, {other})
          .plain(QStringLiteral("\n\n"));
      lines.add(texts::notices::resultLine, {own, theirs});
      if (!enteredByName.isEmpty())
        lines.plain(QStringLiteral("\n")).add(texts::notices::enteredByLine, {enteredByName});
      return lines.stored();
    };
    if (entered != a.challengerId)
      store::insertNotice(db_, t->organizationId, a.challengerId, a.tournamentId, 1, title,
                          resultBody(challengerWon, opponentName, sc, so), now);
    if (entered != a.opponentId)
      store::insertNotice(db_, t->organizationId, a.opponentId, a.tournamentId, 1, title,
                          resultBody(!challengerWon, challengerName, so, sc), now);

    std::optional<QString> fannyTo;
    QString winnerName;
    if (a.scoreChallenger == target && a.scoreOpponent == 0) {
      fannyTo = a.opponentId;
      winnerName = challengerName;
    } else if (a.scoreOpponent == target && a.scoreChallenger == 0) {
      fannyTo = a.challengerId;
      winnerName = opponentName;
    }
    if (fannyTo)
      store::insertNotice(db_, t->organizationId, *fannyTo, a.tournamentId, 4, storedText(texts::notices::fannyTitle),
                          storedText(texts::notices::fannyBody, {winnerName, QStringLiteral("13")}), now);
    return gameId;
  });
}

void GamesRepository::_recomputePositions(const QString& tournamentId, const Timestamp& now) {
  store::recomputePositions(db_, tournamentId, now);
}

void GamesRepository::clearHistory(const QString& tournamentId) {
  db_.transaction([&] {
    const Timestamp now = Clock::instance().nowUtc();
    for (const auto& p : db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId})) {
      if (p.currentRow == p.startRow && p.currentSlot == p.startSlot && p.currentPosition == p.startPosition) continue;
      writeSeat(db_, p, p.startRow, p.startSlot, now, p.startPosition);
    }
    history().deleteForTournament(tournamentId);
    db_.deleteWhere<Game>(QStringLiteral("tournament_id = ?"), {tournamentId});
    db_.execute(QStringLiteral("DELETE FROM challenge_slots WHERE challenge_id IN "
                               "(SELECT id FROM challenges WHERE tournament_id = ?1)"),
                {tournamentId});
    db_.deleteWhere<Challenge>(QStringLiteral("tournament_id = ?"), {tournamentId});
  });
}

struct GamesRepository::JoinedQuery {
  QString where;
  SqlArgs args;
  SortKeys order;

  // Ties end in rowid order, so a changed row goes back where a fresh read puts it.
  static JoinedQuery make(QString where, SqlArgs args, SortKeys order) {
    order.push_back({QStringLiteral("rowid"), false});
    return {std::move(where), std::move(args), std::move(order)};
  }

  QString filter() const { return where.isEmpty() ? QString() : QStringLiteral(" WHERE (") + where + QLatin1Char(')'); }
  // The rowid and the stored sort values come first, so a watched list can
  // place changed rows without asking SQLite to sort again.
  QString select(bool withKeys = true) const {
    if (!withKeys) return QStringLiteral("SELECT games.* FROM games");
    QString sql = QStringLiteral("SELECT games.rowid AS kx_rowid");
    for (size_t i = 0; i < order.size(); ++i) sql += QStringLiteral(", games.%1 AS kx_k%2").arg(order[i].column).arg(i);
    return sql + QStringLiteral(", games.* FROM games");
  }
  QString orderBy() const {
    QStringList parts;
    for (const auto& k : order)
      parts << QStringLiteral("games.") + k.column + (k.descending ? QStringLiteral(" DESC") : QString());
    return parts.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + parts.join(QStringLiteral(", "));
  }
  // <0 when sort values `a` come before `b` in the list.
  int compare(const std::vector<SqlValue>& a, const std::vector<SqlValue>& b) const {
    for (size_t i = 0; i < order.size(); ++i) {
      const int c = compareSql(a[i], b[i]);
      if (c != 0) return order[i].descending ? -c : c;
    }
    return 0;
  }
};

// What a watched list keeps beside its entries to apply later changes.
struct GamesRepository::JoinedState {
  std::vector<qint64> rowids;                             // per entry
  std::vector<std::vector<SqlValue>> keys;                // per entry, the stored sort values
  QHash<QString, std::shared_ptr<const Player>> players;  // every player a read named; null when missing
  QHash<qint64, QString> playerIds;                       // rowid of each player found
};

namespace {
constexpr int kRowidColumn = 0;

QString jsonArrayOf(const QStringList& values) {
  return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

// Looks up the named players not read yet (null when the row is missing), in
// one statement: one per player cost a long ladder's read its own parse and
// column mapping for each of hundreds of players.
void resolvePlayers(AppDatabase& db, QHash<QString, std::shared_ptr<const Player>>& players,
                    QHash<qint64, QString>& playerIds, const QStringList& ids) {
  static const QString sql = QStringLiteral(
      "SELECT players.rowid AS kx_rowid, players.* FROM players WHERE players.id IN (SELECT value FROM json_each(?1))");
  QStringList missing;
  for (const auto& id : ids)
    if (!players.contains(id)) {
      players.insert(id, nullptr);
      missing << id;
    }
  if (missing.isEmpty()) return;
  const auto& pt = Player::table();
  std::vector<int> columns;
  db.forEach(sql, {jsonArrayOf(missing)}, [&](const RowSource& src) {
    if (columns.empty()) columns = pt.mapColumns(src);
    auto found = std::make_shared<const Player>(pt.readRow(src, columns));
    const auto it = players.find(found->id);
    if (it == players.end()) return;
    playerIds.insert(toInt(src.value(kRowidColumn)), found->id);
    it.value() = std::move(found);
  });
}
}  // namespace

std::vector<GameWithPlayers> GamesRepository::joined(const JoinedQuery& q, JoinedState* state) {
  // Each player the games name is read once and shared by all their games: a
  // three-way join repeated (and sorted along) both players' full rows in
  // every game row, and copying them into every entry dominated the re-run of
  // a long ladder's list. The players are looked up by id after the games are
  // read: selecting them by a sub-query over the games read every game twice
  // more. The reads run in one read transaction, so they see the same state
  // of the file.
  const QString gamesSql = q.select(state != nullptr) + q.filter() + q.orderBy();
  const QString countSql = QStringLiteral("SELECT COUNT(*) FROM games") + q.filter();
  JoinedState local;
  JoinedState& st = state ? *state : local;
  st = JoinedState{};
  return db_.transaction([&] {
    std::vector<GameWithPlayers> out;
    const size_t expected = size_t(std::max<int64_t>(0, toInt(db_.select(countSql, q.args).scalar())));
    out.reserve(expected);
    std::vector<qint64> rowids;
    std::vector<std::vector<SqlValue>> keys;
    if (state) {
      rowids.reserve(expected);
      keys.reserve(expected);
    }
    const auto& gt = Game::table();
    std::vector<int> map;
    bool mapped = false;
    db_.forEach(gamesSql, q.args, [&](const RowSource& src) {
      if (!mapped) {
        map = gt.mapColumns(src);
        mapped = true;
      }
      out.emplace_back();
      Game& g = out.back().game;
      g = gt.readRow(src, map);
      st.players.insert(g.challengerId, nullptr);
      st.players.insert(g.opponentId, nullptr);
      if (state) {
        rowids.push_back(toInt(src.value(kRowidColumn)));
        std::vector<SqlValue> k;
        k.reserve(q.order.size());
        for (size_t i = 0; i < q.order.size(); ++i) k.push_back(src.value(int(i) + 1));
        keys.push_back(std::move(k));
      }
    });
    const QStringList named = st.players.keys();
    st.players.clear();
    resolvePlayers(db_, st.players, st.playerIds, named);
    // As an inner join: a game whose player row is missing is not listed.
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      auto& e = out[i];
      e.challenger = st.players.value(e.game.challengerId);
      e.opponent = st.players.value(e.game.opponentId);
      if (!e.challenger || !e.opponent) {
        continue;
      }
      if (kept != i) {
        out[kept] = std::move(e);
        if (state) {
          rowids[kept] = rowids[i];
          keys[kept] = std::move(keys[i]);
        }
      }
      ++kept;
    }
    out.resize(kept);
    if (state) {
      rowids.resize(kept);
      keys.resize(kept);
      st.rowids = std::move(rowids);
      st.keys = std::move(keys);
    }
    return out;
  });
}

bool GamesRepository::applyChanges(const JoinedQuery& q, JoinedState& st, std::vector<GameWithPlayers>& list,
                                   const ChangeSet& changes) {
  const auto playersChanged = changes.constFind(QStringLiteral("players"));
  const auto gamesChanged = changes.constFind(QStringLiteral("games"));
  if ((playersChanged != changes.constEnd() && playersChanged->all) ||
      (gamesChanged != changes.constEnd() && gamesChanged->all))
    return false;
  return db_.transaction([&] {
    if (playersChanged != changes.constEnd()) {
      static const QString sql = QStringLiteral(
          "SELECT players.rowid AS kx_rowid, players.* FROM players "
          "WHERE players.rowid IN (SELECT value FROM json_each(?1))");
      const auto& pt = Player::table();
      QSet<qint64> found;
      bool whole = false;
      db_.forEach(sql, {playersChanged->rowidArray()}, [&](const RowSource& src) {
        if (whole) return;
        const qint64 rowid = toInt(src.value(kRowidColumn));
        found.insert(rowid);
        Player p = pt.readRow(src, pt.mapColumns(src));
        const auto known = st.playerIds.constFind(rowid);
        if (known != st.playerIds.constEnd() && *known != p.id) {
          whole = true;  // the rowid now holds another player
          return;
        }
        auto it = st.players.find(p.id);
        if (it == st.players.end()) return;  // no listed game names this player
        st.playerIds.insert(rowid, p.id);
        if (!it.value()) {
          whole = true;  // a missing player arrived: hidden games come back
          return;
        }
        auto fresh = std::make_shared<const Player>(std::move(p));
        const Player* old = it.value().get();
        for (auto& e : list) {
          if (e.challenger.get() == old) e.challenger = fresh;
          if (e.opponent.get() == old) e.opponent = fresh;
        }
        it.value() = std::move(fresh);
      });
      if (whole) return false;
      for (qint64 r : playersChanged->rowids)
        if (!found.contains(r) && st.playerIds.contains(r)) return false;  // a listed player was deleted
    }
    if (gamesChanged == changes.constEnd()) return true;

    struct Fresh {
      qint64 rowid;
      std::vector<SqlValue> keys;
      Game game;
    };
    std::vector<Fresh> fresh;
    const QString sql = q.select() + q.filter() +
                        (q.where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                        QStringLiteral("games.rowid IN (SELECT value FROM json_each(?%1))").arg(q.args.size() + 1);
    SqlArgs args = q.args;
    args.push_back(gamesChanged->rowidArray());
    const auto& gt = Game::table();
    QSet<QString> freshIds;
    db_.forEach(sql, args, [&](const RowSource& src) {
      Fresh f{toInt(src.value(kRowidColumn)), {}, gt.readRow(src, gt.mapColumns(src))};
      for (size_t i = 0; i < q.order.size(); ++i) f.keys.push_back(src.value(int(i) + 1));
      freshIds.insert(f.game.id);
      fresh.push_back(std::move(f));
    });
    // Out go the changed rows (and a row that came back under another rowid).
    const QSet<qint64>& changed = gamesChanged->rowids;
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      if (changed.contains(st.rowids[i]) || freshIds.contains(list[i].game.id)) continue;
      if (kept != i) {
        list[kept] = std::move(list[i]);
        st.rowids[kept] = st.rowids[i];
        st.keys[kept] = std::move(st.keys[i]);
      }
      ++kept;
    }
    list.resize(kept);
    st.rowids.resize(kept);
    st.keys.resize(kept);
    QStringList named;
    for (const auto& f : fresh) named << f.game.challengerId << f.game.opponentId;
    resolvePlayers(db_, st.players, st.playerIds, named);
    for (auto& f : fresh) {
      auto challenger = st.players.value(f.game.challengerId);
      auto opponent = st.players.value(f.game.opponentId);
      if (!challenger || !opponent) continue;  // listed once its player arrives
      GameWithPlayers e{std::move(f.game), std::move(challenger), std::move(opponent)};
      const auto at = std::upper_bound(st.keys.begin(), st.keys.end(), f.keys,
                                       [&](const auto& a, const auto& b) { return q.compare(a, b) < 0; });
      const auto idx = at - st.keys.begin();
      st.keys.insert(at, std::move(f.keys));
      st.rowids.insert(st.rowids.begin() + idx, f.rowid);
      list.insert(list.begin() + idx, std::move(e));
    }
    return true;
  });
}

std::shared_ptr<Watch<std::vector<GameWithPlayers>>> GamesRepository::watchJoined(const QString& where, SqlArgs args,
                                                                                  SortKeys order) {
  // A long ladder's list is updated from the rows a write touched instead of
  // being read and sorted whole after every recorded game.
  auto q = std::make_shared<const JoinedQuery>(JoinedQuery::make(where, std::move(args), std::move(order)));
  auto st = std::make_shared<JoinedState>();
  return db_.watch<std::vector<GameWithPlayers>>(
      {QStringLiteral("games"), QStringLiteral("players")}, [this, q, st] { return joined(*q, st.get()); },
      [this, q, st](std::vector<GameWithPlayers>& list, const ChangeSet& changes) {
        return applyChanges(*q, *st, list, changes);
      });
}

namespace {
const QString kPlayedAt = QStringLiteral("played_at");
}

std::vector<GameWithPlayers> GamesRepository::getForTournament(const QString& tournamentId) {
  return joined(JoinedQuery::make(QStringLiteral("games.tournament_id = ?1"), {tournamentId},
                                  {{kPlayedAt, true}, {QStringLiteral("created_at"), true}}));
}

std::shared_ptr<Watch<std::vector<GameWithPlayers>>> GamesRepository::watchForTournament(const QString& tournamentId) {
  return watchJoined(QStringLiteral("games.tournament_id = ?1"), {tournamentId},
                     {{kPlayedAt, true}, {QStringLiteral("created_at"), true}});
}

std::shared_ptr<Watch<std::vector<GameWithPlayers>>> GamesRepository::watchAllWithPlayers() {
  return watchJoined({}, {}, {{kPlayedAt, true}});
}

std::shared_ptr<Watch<std::vector<GameWithPlayers>>> GamesRepository::watchForPlayer(const QString& playerId,
                                                                                     const QString& tournamentId) {
  // Through the two player indexes (the unary plus keeps SQLite off the
  // tournament's): a player's few hundred games, not the tournament's thousands.
  return watchJoined(
      QStringLiteral("+games.tournament_id = ?1 AND (games.challenger_id = ?2 OR games.opponent_id = ?2)"),
      {tournamentId, playerId}, {{kPlayedAt, true}});
}

std::shared_ptr<Watch<std::vector<GameWithPlayers>>> GamesRepository::watchHeadToHead(const QString& a,
                                                                                      const QString& b) {
  return watchJoined(QStringLiteral("(games.challenger_id = ?1 AND games.opponent_id = ?2) OR "
                                    "(games.challenger_id = ?2 AND games.opponent_id = ?1)"),
                     {a, b}, {{kPlayedAt, true}});
}

std::shared_ptr<Watch<QStringList>> GamesRepository::watchActivePlayerIds(const Timestamp& since) {
  // Stored texts may carry different offsets: compare instants, not texts.
  // Three columns, not whole rows: a club's game history is tens of thousands
  // of rows and this runs whenever a list of players opens.
  return db_.watch<QStringList>({QStringLiteral("games")}, [this, since] {
    QStringList ids;
    QSet<QString> seen;
    db_.forEach(QStringLiteral("SELECT challenger_id, opponent_id, played_at FROM games"), {},
                [&](const db::RowSource& row) {
                  if (FieldTraits<Timestamp>::fromSql(row.value(2)).isBefore(since)) return;
                  for (int c : {0, 1}) {
                    const QString id = toText(row.value(c));
                    if (!seen.contains(id)) {
                      seen.insert(id);
                      ids << id;
                    }
                  }
                });
    return ids;
  });
}

namespace {
// A game's time as stored, ordered as SQLite orders stored values: null,
// then numbers, then texts by their bytes. The text is a view.
struct StoredTime {
  int rank = 0;  // 0 null, 1 number, 2 text
  double number = 0;
  std::string_view text;
};

int storedOrder(const StoredTime& a, const StoredTime& b) {
  if (a.rank != b.rank) return a.rank < b.rank ? -1 : 1;
  if (a.rank == 2) {
    const int c = a.text.compare(b.text);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  if (a.rank == 0) return 0;
  return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
}

// `type` is row.type(i), taken once where the value is looked at twice.
StoredTime storedTime(const RawRow& row, int i, int type) {
  switch (type) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return {1, double(row.integer(i)), {}};
    case SQLITE_FLOAT: return {1, row.real(i), {}};
    default: return {2, 0, row.text(i)};
  }
}

StoredTime storedTime(const RawRow& row, int i) { return storedTime(row, i, row.type(i)); }

// Sorts `order` by `before` (a strict order), merging the runs that already
// stand in order: as few comparisons as there are items where it is sorted,
// no more than a sort's where it is not.
template <class Before>
void sortRuns(std::vector<uint32_t>& order, const Before& before) {
  std::vector<size_t> starts{0};
  for (size_t i = 1; i < order.size(); ++i)
    if (before(order[i], order[i - 1])) starts.push_back(i);
  starts.push_back(order.size());
  std::vector<uint32_t> merged(starts.size() > 2 ? order.size() : 0);
  while (starts.size() > 2) {
    std::vector<size_t> next{0};
    size_t k = 0;
    for (; k + 2 < starts.size(); k += 2) {
      const auto a = order.begin() + qsizetype(starts[k]), b = order.begin() + qsizetype(starts[k + 1]),
                 e = order.begin() + qsizetype(starts[k + 2]);
      std::merge(a, b, b, e, merged.begin() + qsizetype(starts[k]), before);
      next.push_back(starts[k + 2]);
    }
    if (k + 1 < starts.size()) {  // an odd run out stays as it is
      std::copy(order.begin() + qsizetype(starts[k]), order.end(), merged.begin() + qsizetype(starts[k]));
      next.push_back(starts.back());
    }
    order.swap(merged);
    starts = std::move(next);
  }
}

// The award form of the games `filter` selects (on one argument), in the
// list's order, without those whose player row is missing.
std::vector<AwardGame> readAwardGames(AppDatabase& db_, const QString& filter, const SqlArgs& args) {
  // The rows come in the table's order and are put in the list's order here
  // (newest first, then last created, then row), on the two times' bytes:
  // SQLite's sorter copied every game's whole record into memory it grew
  // step by step, which cost a ladder's read more than reading the rows.
  const QString sql = QStringLiteral(
                          "SELECT id, challenger_id, opponent_id, score_challenger, score_opponent, "
                          "winner_id = challenger_id, winner_id = opponent_id, winner_id, weather, "
                          "played_at, created_at, rowid FROM games WHERE ") +
                      filter;
  return db_.transaction([&] {
    // Grown as read: counting the rows first walked the index once more.
    std::vector<AwardGame> out;
    // Both times of each game: a number, or the place of its text in one
    // buffer; and the players as numbers into `named`. Memory first touched
    // costs more here than the reading itself, so this is kept small.
    struct Key {
      uint32_t playedAt = 0, createdAt = 0;  // into `times`
      int64_t rowid = 0;
      int challenger = 0, opponent = 0;
    };
    std::vector<Key> keys;
    std::string times;
    // A time in `times`: its rank, then a number or a text's length and bytes.
    auto keep = [&times](const StoredTime& t) {
      const auto at = uint32_t(times.size());
      times.push_back(char(t.rank));
      if (t.rank == 1) {
        times.append(reinterpret_cast<const char*>(&t.number), sizeof t.number);
      } else if (t.rank == 2) {
        const auto size = uint32_t(t.text.size());
        times.append(reinterpret_cast<const char*>(&size), sizeof size);
        times.append(t.text);
      }
      return at;
    };
    auto time = [&times](uint32_t at) {
      StoredTime t;
      t.rank = times[at];
      if (t.rank == 1) {
        std::memcpy(&t.number, times.data() + at + 1, sizeof t.number);
      } else if (t.rank == 2) {
        uint32_t size = 0;
        std::memcpy(&size, times.data() + at + 1, sizeof size);
        t.text = std::string_view(times).substr(at + 1 + sizeof size, size);
      }
      return t;
    };
    // Ids repeat across thousands of games: one shared string per player.
    TextIndex ids;
    QStringList named;
    std::string scratch;
    auto player = [&](const RawRow& row, int i) {
      const std::string_view key = row.textKey(i, scratch);
      const int at = ids.insert(key);
      if (at == named.size()) named << QString::fromUtf8(key.data(), qsizetype(key.size()));
      return at;
    };
    db_.forEach(sql, args, [&](const RowSource& src) {
      const RawRow& row = RawRow::of(src);
      Key k;
      k.challenger = player(row, 1);
      k.opponent = player(row, 2);
      k.playedAt = keep(storedTime(row, 9));
      k.createdAt = keep(storedTime(row, 10));
      k.rowid = row.integer(11);
      out.emplace_back();
      AwardGame& g = out.back();
      g.id = toText(row.value(0));
      g.challengerId = named[k.challenger];
      g.scoreChallenger = toInt(row.value(3));
      g.scoreOpponent = toInt(row.value(4));
      // The winner is nearly always one of the two: no third text to convert.
      g.winnerId = row.integer(5) ? g.challengerId : row.integer(6) ? named[k.opponent] : toText(row.value(7));
      if (!row.isNull(8)) g.weather = toText(row.value(8));
      g.rowid = k.rowid;
      keys.push_back(k);
    });
    QHash<QString, std::shared_ptr<const Player>> players;
    QHash<qint64, QString> playerIds;
    resolvePlayers(db_, players, playerIds, named);
    std::vector<std::shared_ptr<const Player>> byNumber;
    byNumber.reserve(size_t(named.size()));
    for (const auto& id : named) byNumber.push_back(players.value(id));
    for (size_t i = 0; i < out.size(); ++i) {
      out[i].challenger = byNumber[size_t(keys[i].challenger)];
      out[i].opponent = byNumber[size_t(keys[i].opponent)];
    }
    // The table's order is mostly the order the games were played in: the
    // list's is mostly that backwards, taken in the runs it already stands in.
    std::vector<uint32_t> order(out.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = uint32_t(order.size() - 1 - i);
    sortRuns(order, [&](uint32_t a, uint32_t b) {
      const Key &x = keys[a], &y = keys[b];
      if (const int c = storedOrder(time(x.playedAt), time(y.playedAt))) return c > 0;
      if (const int c = storedOrder(time(x.createdAt), time(y.createdAt))) return c > 0;
      return x.rowid < y.rowid;
    });
    // Into that order in place, one cycle of the permutation at a time.
    for (size_t k = 0; k < order.size(); ++k) {
      if (order[k] == k) continue;
      AwardGame first = std::move(out[k]);
      size_t j = k;
      while (order[j] != k) {
        const size_t from = order[j];
        out[j] = std::move(out[from]);
        order[j] = uint32_t(j);
        j = from;
      }
      out[j] = std::move(first);
      order[j] = uint32_t(j);
    }
    // As the full list: no game without its players.
    std::erase_if(out, [](const AwardGame& g) { return !g.challenger || !g.opponent; });
    return out;
  });
}
}  // namespace

std::vector<AwardGame> awardGamesForTournament(AppDatabase& db, const QString& tournamentId) {
  return readAwardGames(db, QStringLiteral("tournament_id = ?1"), {tournamentId});
}

namespace {
const QSet<QString>& awardGameTables() {
  static const QSet<QString> tables{QStringLiteral("games"), QStringLiteral("players")};
  return tables;
}

bool sameAwardFacts(const AwardGame& a, const AwardGame& b) {
  return a.id == b.id && a.challengerId == b.challengerId && a.winnerId == b.winnerId &&
         a.scoreChallenger == b.scoreChallenger && a.scoreOpponent == b.scoreOpponent && a.weather == b.weather &&
         a.challenger->id == b.challenger->id && a.opponent->id == b.opponent->id;
}

// Brings a tournament's award list up to date from the game rows changed
// since it was read: the rows as they are now take the place of those they
// were, found among the others as the database orders them, so that a game
// recorded or corrected costs a few small reads, not the ladder's games. A
// change of players reads it anew (a name, or a row gone that takes its
// games out of the list).
bool catchUpAwardGames(AppDatabase& db, const QString& tournamentId, AwardGameList& list, const ChangeSet& changes) {
  if (changes.contains(QStringLiteral("players"))) return false;
  const auto games = changes.constFind(QStringLiteral("games"));
  if (games == changes.constEnd()) return true;
  if (games->all) return false;
  return db.transaction([&] {
    // Those of other tournaments and those gone are not among them.
    std::vector<AwardGame> now =
        readAwardGames(db, QStringLiteral("tournament_id = ?1 AND rowid IN (SELECT value FROM json_each(?2))"),
                       {tournamentId, games->rowidArray()});
    // Whether game `a` comes before game `b` in the list's order.
    static const QString orderSql = QStringLiteral(
        "SELECT rowid FROM games WHERE rowid IN (?1, ?2) ORDER BY played_at DESC, created_at DESC, rowid LIMIT 1");
    auto before = [&](int64_t a, int64_t b) { return toInt(db.select(orderSql, {a, b}).scalar()) == a; };
    const auto& rows = list.rows();
    QHash<int64_t, size_t> at;  // the changed rows' places in the list as it was
    for (size_t i = 0; i < rows.size(); ++i)
      if (games->rowids.contains(rows[i].rowid)) at.insert(rows[i].rowid, i);
    // Nothing the list shows changed (a note, the synchroniser's columns): it stays as it is.
    bool same = size_t(at.size()) == now.size();
    for (size_t j = 0; same && j < now.size(); ++j) {
      const auto it = at.constFind(now[j].rowid);
      if (it == at.constEnd() || !sameAwardFacts(rows[*it], now[j])) {
        same = false;
        break;
      }
      const size_t i = *it;
      same = (i == 0 || before(rows[i - 1].rowid, now[j].rowid)) &&
             (i + 1 == rows.size() || before(now[j].rowid, rows[i + 1].rowid));
    }
    if (same) return true;
    std::vector<AwardGame> others;
    others.reserve(rows.size());
    for (const auto& g : rows)
      if (!games->rowids.contains(g.rowid)) others.push_back(g);
    // `now` is in the list's order: each one's place among the others is
    // at or after the one before it.
    std::vector<AwardGame> out;
    out.reserve(others.size() + now.size());
    size_t from = 0;
    for (auto& g : now) {
      size_t lo = from, hi = others.size();
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (before(others[mid].rowid, g.rowid)) lo = mid + 1;
        else hi = mid;
      }
      for (; from < lo; ++from) out.push_back(std::move(others[from]));
      out.push_back(std::move(g));
    }
    for (; from < others.size(); ++from) out.push_back(std::move(others[from]));
    list = AwardGameList(std::move(out));
    return true;
  });
}
}  // namespace

std::shared_ptr<Watch<AwardGameList>> watchAwardGamesForTournament(AppDatabase& db, const QString& tournamentId) {
  AppDatabase* d = &db;
  return db.watch<AwardGameList>(
      awardGameTables(), [d, tournamentId] { return AwardGameList(awardGamesForTournament(*d, tournamentId)); },
      [d, tournamentId](AwardGameList& list, const ChangeSet& changes) {
        return catchUpAwardGames(*d, tournamentId, list, changes);
      });
}

std::shared_ptr<Watch<AwardGameList>> watchAwardGamesForTournament(AppDatabase& db, const QString& tournamentId,
                                                                   std::shared_ptr<KeptAwardGames> kept) {
  AppDatabase* d = &db;
  // A run after a write catches the kept list up as well.
  return db.watch<AwardGameList>(awardGameTables(), [d, tournamentId, kept] {
    return kept->get(
        *d, tournamentId, [d, &tournamentId] { return AwardGameList(awardGamesForTournament(*d, tournamentId)); },
        [d, &tournamentId](AwardGameList& list, const ChangeSet& changes) {
          return catchUpAwardGames(*d, tournamentId, list, changes);
        });
  });
}

int64_t countGamesForTournament(AppDatabase& db_, const QString& tournamentId) {
  return toInt(
      db_.select(QStringLiteral("SELECT COUNT(*) FROM games WHERE tournament_id = ?1"), {tournamentId}).scalar());
}

namespace {
// Full game rows with their players; games whose player row is missing are
// left out, as in the joined lists.
std::vector<GameWithPlayers> readWithPlayers(AppDatabase& db, const QString& sql, const SqlArgs& args) {
  return db.transaction([&] {
    std::vector<GameWithPlayers> out;
    QHash<QString, std::shared_ptr<const Player>> players;
    QHash<qint64, QString> playerIds;
    const auto& gt = Game::table();
    std::vector<int> map;
    bool mapped = false;
    QStringList named;
    db.forEach(sql, args, [&](const RowSource& src) {
      if (!mapped) {
        map = gt.mapColumns(src);
        mapped = true;
      }
      out.emplace_back();
      out.back().game = gt.readRow(src, map);
      named << out.back().game.challengerId << out.back().game.opponentId;
    });
    resolvePlayers(db, players, playerIds, named);
    size_t kept = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      auto& e = out[i];
      e.challenger = players.value(e.game.challengerId);
      e.opponent = players.value(e.game.opponentId);
      if (!e.challenger || !e.opponent) continue;
      if (kept != i) out[kept] = std::move(e);
      ++kept;
    }
    out.resize(kept);
    return out;
  });
}

}  // namespace

bool isUnseenGame(const Timestamp& createdAt, const QString& challengerId, const QString& opponentId,
                  const Timestamp& lastSeen, const std::optional<QString>& viewerId) {
  if (!createdAt.isAfter(lastSeen)) return false;
  return !viewerId || (challengerId != *viewerId && opponentId != *viewerId);
}

namespace {
const QString kHistoryColumns =
    QStringLiteral("SELECT g.id, g.played_at, g.created_at, g.challenger_id, g.opponent_id ");
const QString kListOrder = QStringLiteral(" ORDER BY g.played_at DESC, g.created_at DESC, g.rowid");

// The games of the full list: the tournament's (?1), with both player rows.
// Each game's players are looked up only where some are missing: that costs
// more than the rest of the read.
QString listedWhere(const GameListSize& size) {
  static const QString plain = QStringLiteral(" g.tournament_id = ?1 ");
  static const QString checked = plain + QStringLiteral(
                                             "AND EXISTS (SELECT 1 FROM players p WHERE p.id = g.challenger_id) "
                                             "AND EXISTS (SELECT 1 FROM players p WHERE p.id = g.opponent_id) ");
  return size.playersMissing ? checked : plain;
}

// SQLite compares instants only to the millisecond: it narrows the rows by a
// second's margin (and keeps texts it cannot read), the exact test is ours.
double julianDay(const Timestamp& t) { return double(t.micros()) / 86400e6 + 2440587.5; }
constexpr double kMarginDays = 1.0 / 86400;
SqlValue viewerArg(const std::optional<QString>& viewer) { return viewer ? SqlValue(*viewer) : sqlNull(); }
const QString kNotTheViewers = QStringLiteral("(?3 IS NULL OR (g.challenger_id <> ?3 AND g.opponent_id <> ?3))");

struct HistoryRow {
  QString id;
  Timestamp playedAt, createdAt;
  QString challengerId, opponentId;
  static HistoryRow read(const RowSource& src) {
    return {toText(src.value(0)), FieldTraits<Timestamp>::fromSql(src.value(1)),
            FieldTraits<Timestamp>::fromSql(src.value(2)), toText(src.value(3)), toText(src.value(4))};
  }
  bool unseen(const Timestamp& lastSeen, const std::optional<QString>& viewer) const {
    return isUnseenGame(createdAt, challengerId, opponentId, lastSeen, viewer);
  }
};
}  // namespace

GameListSize gameListSize(AppDatabase& db, const QString& tournamentId) {
  static const QString sql = QStringLiteral(
      "SELECT COUNT(*), SUM(g.challenger_id IN (SELECT id FROM players) AND g.opponent_id IN (SELECT id FROM players)) "
      "FROM games g WHERE g.tournament_id = ?1");
  const auto r = db.select(sql, {tournamentId});
  const int64_t all = r.empty() ? 0 : toInt(r.rows_[0][0]);
  const int64_t listed = r.empty() ? 0 : toInt(r.rows_[0][1]);
  return {listed, listed != all};
}

std::shared_ptr<Watch<GameListSize>> watchGameListSize(AppDatabase& db, const QString& tournamentId) {
  AppDatabase* d = &db;
  return db.watch<GameListSize>({QStringLiteral("games"), QStringLiteral("players")},
                                [d, tournamentId] { return gameListSize(*d, tournamentId); });
}

GameHistoryPick pickGameHistory(AppDatabase& db, const QString& tournamentId, const GameListSize& size,
                                const HistoryViewer& viewer, int extraOlder) {
  extraOlder = std::max(0, extraOlder);
  const QString where = listedWhere(size);
  // Shown whatever their place: the new games and those played since the cutoff.
  const QString anyPlaceSql = kHistoryColumns + QStringLiteral("FROM games g WHERE") + where +
                              QStringLiteral("AND (IFNULL(julianday(g.played_at) >= ?2, 1) OR (") + kNotTheViewers +
                              QStringLiteral(" AND IFNULL(julianday(g.created_at) >= ?4, 1)))") + kListOrder;
  const QString headSql =
      QStringLiteral("SELECT g.id FROM games g WHERE") + where + kListOrder + QStringLiteral(" LIMIT ?2");
  return db.transaction([&] {
    GameHistoryPick pick;
    pick.total =
        toInt(db.select(QStringLiteral("SELECT COUNT(*) FROM games g WHERE") + where, {tournamentId}).scalar());
    if (pick.total == 0) return pick;
    std::vector<HistoryRow> anyPlace;
    QHash<QString, bool> anyPlaceNew;
    db.forEach(anyPlaceSql,
               {tournamentId, julianDay(viewer.cutoff) - kMarginDays, viewerArg(viewer.playerId),
                julianDay(viewer.lastSeen) - kMarginDays},
               [&](const RowSource& src) {
                 HistoryRow r = HistoryRow::read(src);
                 const bool fresh = r.unseen(viewer.lastSeen, viewer.playerId);
                 if (!fresh && r.playedAt.isBefore(viewer.cutoff)) return;
                 anyPlaceNew.insert(r.id, fresh);
                 anyPlace.push_back(std::move(r));
               });
    // The head of the list holds the latest games and, after them, at least
    // `extraOlder` older ones (or all there are).
    std::vector<std::pair<QString, bool>> shown;
    QSet<QString> inHead;
    int64_t latest = 0, latestAlsoAnyPlace = 0, older = 0;
    const int64_t headSize = kLatestGamesShown + extraOlder + int64_t(anyPlace.size());
    db.forEach(headSql, {tournamentId, headSize}, [&](const RowSource& src) {
      const QString id = toText(src.value(0));
      inHead.insert(id);
      const auto it = anyPlaceNew.constFind(id);
      if (latest < kLatestGamesShown) {
        ++latest;
        if (it != anyPlaceNew.constEnd()) ++latestAlsoAnyPlace;
        shown.emplace_back(id, false);
      } else if (it != anyPlaceNew.constEnd()) {
        shown.emplace_back(id, *it);
      } else if (older < extraOlder) {
        ++older;
        shown.emplace_back(id, false);
      }
    });
    // The rest of the new and recent games lie beyond the head, in list order.
    for (const auto& r : anyPlace)
      if (!inHead.contains(r.id)) shown.emplace_back(r.id, anyPlaceNew.value(r.id));
    pick.olderCount = pick.total - latest - (int64_t(anyPlace.size()) - latestAlsoAnyPlace);
    pick.olderShown = older;
    QStringList ids;
    for (const auto& s : shown) ids << s.first;
    auto rows = gamesWithPlayersByIds(db, ids);
    // Every new game is among those shown whatever their place.
    pick.shown.reserve(rows.size());
    for (auto& g : rows) {
      const bool fresh = anyPlaceNew.value(g.game.id);
      pick.shown.push_back({std::move(g), fresh});
    }
    return pick;
  });
}

int countUnseenGames(AppDatabase& db, const QString& tournamentId, const GameListSize& size, const Timestamp& lastSeen,
                     const std::optional<QString>& viewerId) {
  const QString sql = kHistoryColumns + QStringLiteral("FROM games g WHERE") + listedWhere(size) +
                      QStringLiteral("AND ") + kNotTheViewers +
                      QStringLiteral(" AND IFNULL(julianday(g.created_at) >= ?2, 1)");
  int n = 0;
  db.forEach(sql, {tournamentId, julianDay(lastSeen) - kMarginDays, viewerArg(viewerId)}, [&](const RowSource& src) {
    if (HistoryRow::read(src).unseen(lastSeen, viewerId)) ++n;
  });
  return n;
}

bool playedBetween(AppDatabase& db, const QString& tournamentId, const GameListSize& size, const QString& playerId,
                   const Timestamp& from, const Timestamp& to) {
  const QString sql = kHistoryColumns + QStringLiteral("FROM games g WHERE") + listedWhere(size) +
                      QStringLiteral(
                          "AND (g.challenger_id = ?2 OR g.opponent_id = ?2) "
                          "AND IFNULL(julianday(g.played_at) BETWEEN ?3 AND ?4, 1)");
  bool found = false;
  db.forEach(sql, {tournamentId, playerId, julianDay(from) - kMarginDays, julianDay(to) + kMarginDays},
             [&](const RowSource& src) {
               const Timestamp at = FieldTraits<Timestamp>::fromSql(src.value(1));
               if (!at.isBefore(from) && !at.isAfter(to)) found = true;
             });
  return found;
}

std::optional<PlacedAwardGame> awardGameInList(AppDatabase& db, const QString& tournamentId, const QString& gameId) {
  return db.transaction([&]() -> std::optional<PlacedAwardGame> {
    auto rows = readAwardGames(db, QStringLiteral("id = ?1"), {gameId});
    if (rows.empty()) return std::nullopt;
    const auto key =
        db.select(QStringLiteral("SELECT played_at, created_at, rowid FROM games WHERE id = ?1"), {gameId});
    if (key.empty()) return std::nullopt;
    // The games before it in the list's order (played_at DESC, created_at DESC, rowid).
    const SqlArgs args{tournamentId, key.rows_[0][0], key.rows_[0][1], key.rows_[0][2]};
    // Players are looked up only for those: none when the game is the latest.
    static const QString sql = QStringLiteral(
        "SELECT SUM(g.challenger_id IN (SELECT id FROM players) AND g.opponent_id IN (SELECT id FROM players)) "
        "FROM games g WHERE g.tournament_id = ?1 AND (g.played_at > ?2 OR (g.played_at = ?2 AND "
        "(g.created_at > ?3 OR (g.created_at = ?3 AND g.rowid < ?4))))");
    const int64_t before = toInt(db.select(sql, args).scalar());
    return PlacedAwardGame{size_t(std::max<int64_t>(0, before)), std::move(rows.front())};
  });
}

std::vector<GameWithPlayers> gamesWithPlayersByIds(AppDatabase& db, const QStringList& ids) {
  static const QString sql =
      QStringLiteral("SELECT games.* FROM games WHERE games.id IN (SELECT value FROM json_each(?1))");
  if (ids.isEmpty()) return {};
  auto rows = readWithPlayers(db, sql, {jsonArrayOf(ids)});
  QHash<QString, size_t> at;
  for (size_t i = 0; i < rows.size(); ++i) at.insert(rows[i].game.id, i);
  std::vector<GameWithPlayers> out;
  out.reserve(rows.size());
  for (const auto& id : ids) {
    const auto it = at.constFind(id);
    if (it != at.constEnd()) out.push_back(rows[*it]);
  }
  return out;
}

std::vector<GameWithPlayers> playerGamesInTournament(AppDatabase& db, const QString& tournamentId,
                                                     const QString& playerId) {
  static const QString sql = QStringLiteral(
      "SELECT games.* FROM games WHERE +games.tournament_id = ?1 AND "
      "(games.challenger_id = ?2 OR games.opponent_id = ?2) ORDER BY played_at DESC, created_at DESC, rowid");
  return readWithPlayers(db, sql, {tournamentId, playerId});
}

namespace {
// One game in the totals of its two players.
void countSeasonGame(SeasonTotal& ch, SeasonTotal& op, bool challengerWon, int64_t scoreChallenger,
                     int64_t scoreOpponent) {
  ch.games += 1;
  op.games += 1;
  ch.pointsFor += scoreChallenger;
  ch.pointsAgainst += scoreOpponent;
  op.pointsFor += scoreOpponent;
  op.pointsAgainst += scoreChallenger;
  (challengerWon ? ch : op).wins += 1;
}
}  // namespace

size_t SeasonSums::of(int year, const std::shared_ptr<const Player>& p) {
  const auto key = std::make_pair(p.get(), year);
  auto it = at_.constFind(key);
  if (it == at_.constEnd()) {
    it = at_.insert(key, totals_.size());
    SeasonTotal t;
    t.localYear = year;
    t.player = p;
    totals_.push_back(std::move(t));
  }
  return *it;
}

void SeasonSums::add(int localYear, const std::shared_ptr<const Player>& challenger,
                     const std::shared_ptr<const Player>& opponent, bool challengerWon, int64_t scoreChallenger,
                     int64_t scoreOpponent) {
  // Both first, then the references: a new total may move the others.
  const size_t ci = of(localYear, challenger), oi = of(localYear, opponent);
  countSeasonGame(totals_[ci], totals_[oi], challengerWon, scoreChallenger, scoreOpponent);
}

std::vector<SeasonTotal> seasonTotalsOf(const std::vector<const GameWithPlayers*>& newestFirst) {
  QHash<QString, std::shared_ptr<const Player>> players;
  auto one = [&](const std::shared_ptr<const Player>& p) {
    auto it = players.constFind(p->id);
    if (it == players.constEnd()) it = players.insert(p->id, p);
    return *it;
  };
  SeasonSums sums;
  for (const auto* g : newestFirst)
    sums.add(int(g->game.playedAt.toLocal().fields().year), one(g->challenger), one(g->opponent),
             g->game.winnerId == g->game.challengerId, g->game.scoreChallenger, g->game.scoreOpponent);
  return sums.take();
}

namespace {

// Where a total first shows in the newest-first order of the games: the
// game's time, its row number, challenger (0) before opponent (1).
struct Show {
  StoredTime playedAt;
  int64_t rowid = 0;
  int side = 0;
};

bool showsBefore(const Show& a, const Show& b) {
  if (const int c = storedOrder(a.playedAt, b.playedAt)) return c > 0;  // newest first
  if (a.rowid != b.rowid) return a.rowid < b.rowid;
  return a.side < b.side;
}

}  // namespace

// A Show kept beyond its row: it owns the text. Outside the anonymous
// namespace, as SeasonTally (named in a header) holds it.
namespace season_tally {

struct FirstShow {
  int rank = 0;
  double number = 0;
  std::string text;
  int64_t rowid = 0;
  int side = 0;

  void operator=(const Show& s) {
    rank = s.playedAt.rank;
    number = s.playedAt.number;
    text.assign(s.playedAt.text);
    rowid = s.rowid;
    side = s.side;
  }
  Show view() const { return {{rank, number, text}, rowid, side}; }
};

}  // namespace season_tally

namespace {

// The local calendar year of a game's stored time. Away from New Year the
// year written is the local one (no two offsets lie two days apart); the
// games from 30 December to 2 January are read exactly. Any other value
// than a text that starts as a date is judged by the database: its first
// four characters as a number when the next six lie between those two
// dates, else the time it reads as. `type` and `at` are the value's type
// and storedTime().
int localYear(AppDatabase& db, const RawRow& row, int i, int type, const StoredTime& at) {
  static const QString exact = QStringLiteral(
      "SELECT CASE WHEN substr(?1, 5, 6) BETWEEN '-01-03' AND '-12-29' "
      "THEN CAST(substr(?1, 1, 4) AS INTEGER) ELSE ?1 END");
  SqlValue when;
  if (type == SQLITE_TEXT) {
    const std::string_view t = at.text;
    auto digit = [&t](size_t k) { return t[k] >= '0' && t[k] <= '9'; };
    const bool dated = t.size() >= 10 && digit(0) && digit(1) && digit(2) && digit(3) &&
                       std::all_of(t.begin() + 4, t.begin() + 10, [](char c) { return uchar(c) < 0x80; });
    if (!dated) {
      when = db.select(exact, {row.value(i)}).scalar();
    } else if (const std::string_view day = t.substr(4, 6); day >= "-01-03" && day <= "-12-29") {
      return (t[0] - '0') * 1000 + (t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0');
    } else {
      when = row.value(i);
    }
  } else if (type != SQLITE_NULL) {
    when = db.select(exact, {row.value(i)}).scalar();
  }
  if (const auto* y = std::get_if<int64_t>(&when)) return int(*y);
  return int((isNull(when) ? Timestamp::utc(0) : FieldTraits<Timestamp>::fromSql(when)).toLocal().fields().year);
}

}  // namespace

namespace {

// Every recorded game counts, of whichever tournament or club, as long as
// both players are on file. The year is found as localYear() says. Summing
// in SQLite (a sort per side) cost more than reading these narrow rows. The
// rows come unsorted: the order the totals keep (where each first shows
// among the games newest first) is found from each total's newest game, so
// SQLite sorts none of the games. The ids and times are read as SQLite's
// bytes: a string per value and game cost more than the rest of the read.
const QString kSeasonGamesSql = QStringLiteral(
    "SELECT g.challenger_id, g.opponent_id, g.played_at, "
    "COALESCE(g.winner_id = g.challenger_id, 0), g.score_challenger, g.score_opponent, g.rowid "
    "FROM games g");

}  // namespace

// The season totals with what they were summed from: the players in one
// read, found again by their id (a hash here costs less than SQLite's two
// index searches per game), each with the places of its totals, one per year
// (a handful); and, where the totals are kept for later, each game's share,
// so that the games written since can be counted out and in again.
struct SeasonTally {
  struct Known {
    std::shared_ptr<const Player> player;
    std::vector<std::pair<int, size_t>> years;
  };
  struct Share {
    int year = 0;
    int challenger = 0, opponent = 0;  // into `players`
    bool challengerWon = false;
    int64_t scoreChallenger = 0, scoreOpponent = 0;
    bool operator==(const Share&) const = default;
  };
  TextIndex ids;
  std::vector<Known> players;
  std::vector<SeasonTotal> totals;             // in the order first met
  std::vector<season_tally::FirstShow> first;  // of each total
  bool keepShares = false;
  QHash<qint64, Share> shares;  // by game rowid
  SeasonTotalList list;         // the totals in their order
  std::string scratch[2];

  void readPlayers(AppDatabase& db) {
    const auto& table = Player::table();
    std::vector<int> columns;
    db.forEach(QStringLiteral("SELECT * FROM players"), {}, [&](const RowSource& src) {
      if (columns.empty()) columns = table.mapColumns(src);
      auto p = std::make_shared<const Player>(table.readRow(src, columns));
      const size_t at = size_t(ids.insert(p->id.toStdString()));
      if (at == players.size()) players.emplace_back();
      players[at] = Known{std::move(p), {}};
    });
  }
  // The total of a player's year, made when new; `show` moves its first show ahead.
  size_t totalOf(Known& k, int year, const Show& show, bool& moved) {
    for (const auto& [y, at] : k.years)
      if (y == year) {
        if (showsBefore(show, first[at].view())) {
          first[at] = show;
          moved = true;
        }
        return at;
      }
    k.years.emplace_back(year, totals.size());
    first.emplace_back() = show;
    SeasonTotal t;
    t.localYear = year;
    t.player = k.player;
    totals.push_back(std::move(t));
    moved = true;
    return totals.size() - 1;
  }
  size_t totalAt(const Share& s, bool challenger) const {
    for (const auto& [y, at] : players[size_t(challenger ? s.challenger : s.opponent)].years)
      if (y == s.year) return at;
    return 0;  // not reached: a share's totals are made with it
  }
  void count(const Share& s, int sign) {
    SeasonTotal& ch = totals[totalAt(s, true)];
    SeasonTotal& op = totals[totalAt(s, false)];
    ch.games += sign;
    op.games += sign;
    ch.pointsFor += sign * s.scoreChallenger;
    ch.pointsAgainst += sign * s.scoreOpponent;
    op.pointsFor += sign * s.scoreOpponent;
    op.pointsAgainst += sign * s.scoreChallenger;
    (s.challengerWon ? ch : op).wins += sign;
  }
  // One row of kSeasonGamesSql into the totals; false when a player is not on file.
  bool add(AppDatabase& db, const RawRow& row, bool& moved) {
    const int challenger = ids.find(row.textKey(0, scratch[0]));
    if (challenger < 0) return false;
    const int opponent = ids.find(row.textKey(1, scratch[1]));
    if (opponent < 0) return false;
    const int type = row.type(2);
    const StoredTime at = storedTime(row, 2, type);
    Share s{localYear(db, row, 2, type, at), challenger, opponent, row.integer(3) != 0, row.integer(4), row.integer(5)};
    Show show{at, row.integer(6), 0};
    // Both first, then the counts: a new total may move the others.
    totalOf(players[size_t(challenger)], s.year, show, moved);
    show.side = 1;
    totalOf(players[size_t(opponent)], s.year, show, moved);
    count(s, 1);
    if (keepShares) shares.insert(row.integer(6), s);
    return true;
  }
  void readAll(AppDatabase& db) {
    db.transaction([&] {
      readPlayers(db);
      totals.reserve(players.size() * 2);
      bool moved = false;
      db.forEach(kSeasonGamesSql, {}, [&](const RowSource& src) { add(db, RawRow::of(src), moved); });
    });
    order();
  }
  void order() {
    std::vector<size_t> order(totals.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [this](size_t a, size_t b) { return showsBefore(first[a].view(), first[b].view()); });
    std::vector<SeasonTotal> out;
    out.reserve(totals.size());
    for (size_t i : order) out.push_back(totals[i]);
    list = SeasonTotalList(std::move(out));
  }

  // Counts the games changed since the totals were read out and in again. A
  // change of players, or a game gone that was the newest of
  // a player's year, reads them anew.
  bool catchUp(AppDatabase& db, const ChangeSet& changes) {
    if (changes.contains(QStringLiteral("players"))) return false;
    const auto games = changes.constFind(QStringLiteral("games"));
    if (games == changes.constEnd()) return true;
    if (games->all) return false;
    return db.transaction([&] {
      struct Now {
        Share share;
        int rank = 0;
        double number = 0;
        std::string text;
        Show show(int side) const { return {{rank, number, text}, 0, side}; }
      };
      QHash<qint64, Now> now;
      static const QString sql =
          kSeasonGamesSql + QStringLiteral(" WHERE g.rowid IN (SELECT value FROM json_each(?1))");
      db.forEach(sql, {games->rowidArray()}, [&](const RowSource& src) {
        const RawRow& row = RawRow::of(src);
        const int challenger = ids.find(row.textKey(0, scratch[0]));
        const int opponent = challenger < 0 ? -1 : ids.find(row.textKey(1, scratch[1]));
        if (opponent < 0) return;
        const int type = row.type(2);
        const StoredTime at = storedTime(row, 2, type);
        now.insert(row.integer(6), Now{{localYear(db, row, 2, type, at), challenger, opponent, row.integer(3) != 0,
                                        row.integer(4), row.integer(5)},
                                       at.rank,
                                       at.number,
                                       std::string(at.text)});
      });
      bool moved = false;
      for (const qint64 rowid : games->rowids) {
        const auto old = shares.constFind(rowid);
        const auto fresh = now.constFind(rowid);
        if (old == shares.constEnd()) continue;
        // A total's first show stays only where its game stays in that total at the same time.
        for (const bool challenger : {true, false}) {
          const size_t at = totalAt(*old, challenger);
          if (first[at].rowid != rowid) continue;
          if (fresh == now.constEnd() || fresh->share.year != old->year ||
              (challenger ? fresh->share.challenger != old->challenger : fresh->share.opponent != old->opponent))
            return false;
          const Show mine = fresh->show(challenger ? 0 : 1);
          const Show kept = first[at].view();
          if (storedOrder(mine.playedAt, kept.playedAt) != 0 || kept.side != (challenger ? 0 : 1)) return false;
        }
        if (fresh != now.constEnd() && fresh->share == *old) continue;
        count(*old, -1);
        shares.remove(rowid);
        moved = true;
      }
      for (auto it = now.cbegin(); it != now.cend(); ++it) {
        const Share& s = it->share;
        Show show = it->show(0);
        show.rowid = it.key();
        totalOf(players[size_t(s.challenger)], s.year, show, moved);
        show.side = 1;
        totalOf(players[size_t(s.opponent)], s.year, show, moved);
        // One still counted as it was: only its time may have moved it ahead.
        if (shares.contains(it.key())) continue;
        count(s, 1);
        shares.insert(it.key(), s);
        moved = true;
      }
      if (moved) order();
      return true;
    });
  }
};

std::vector<SeasonTotal> seasonTotals(AppDatabase& db) {
  SeasonTally t;
  t.readAll(db);
  return t.list.rows();
}

namespace {
const QSet<QString>& seasonTotalTables() {
  static const QSet<QString> tables{QStringLiteral("games"), QStringLiteral("players")};
  return tables;
}
}  // namespace

std::shared_ptr<Watch<SeasonTotalList>> watchSeasonTotals(AppDatabase& db) {
  AppDatabase* d = &db;
  return db.watch<SeasonTotalList>(seasonTotalTables(), [d] { return SeasonTotalList(seasonTotals(*d)); });
}

std::shared_ptr<Watch<SeasonTotalList>> watchSeasonTotals(AppDatabase& db, std::shared_ptr<KeptSeasonTotals> kept) {
  AppDatabase* d = &db;
  // A run after a write catches the kept totals up as well.
  return db.watch<SeasonTotalList>(seasonTotalTables(), [d, kept] {
    const auto tally = kept->get(
        *d, 0,
        [d] {
          auto t = std::make_shared<SeasonTally>();
          t->keepShares = true;
          t->readAll(*d);
          return t;
        },
        [d](std::shared_ptr<SeasonTally>& t, const ChangeSet& changes) { return t->catchUp(*d, changes); });
    return tally->list;
  });
}

}  // namespace kx
