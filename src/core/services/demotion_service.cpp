/*
 * Moves ladder players down one row when a deadline's interval passes without a game of theirs,
 * then renumbers the whole ladder. Both entry points select unprocessed deadlines and pass them to
 * processDue, which runs _processDeadline on those that are due. Inside one transaction that
 * method works out the interval, plans the seats in memory, stamps the deadline, writes the seats,
 * and derives history and notices from the seats before and after. The processed_at stamp keeps a
 * deadline from being applied twice.
 */
#include "core/services/demotion_service.h"
#include "core/services/ladder_demotion_run.h"

#include <QDebug>
#include <QHash>
#include <QSet>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/db/tables/games.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/store_support.h"
#include "core/util/clock.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

using namespace kx::db;

namespace {
// One player's move under a deadline, from the stored seat to the planned one. toSlot stays 0
// until the plan is sorted, because slots are counted off in that order, starting at 1.
struct PlannedSeat {
  QString playerId;
  int64_t fromRow = 0;
  int64_t fromSlot = 0;
  int64_t toRow = 0;
  int64_t toSlot = 0;
};
}  // namespace

// Built on first use and then kept, so a run with nothing due never creates the repository.
PositionHistoryRepository& DemotionService::history() {
  if (!history_) history_ = std::make_unique<PositionHistoryRepository>(db_);
  return *history_;
}

Timestamp DemotionService::_atMidnight(const Timestamp& t) { return store::localMidnight(t); }

// Sets the stamp that both the selection of open deadlines and the re-check in _processDeadline go
// by.
void DemotionService::_markProcessed(const QString& deadlineId, const Timestamp& at) {
  TournamentDeadlinesCompanion c;
  c.processedAt = std::optional<Timestamp>(at);
  c.updatedAt = at;
  db_.update(c, QStringLiteral("id = ?"), {deadlineId});
}

namespace {

// Due means deadline_at not after now, compared as instants (stored texts
// may carry different offsets); each in its own transaction, oldest first.
int processDue(DemotionService& service, std::vector<TournamentDeadline> open, const Timestamp& now) {
  std::vector<TournamentDeadline> due;
  for (auto& d : open)
    if (!d.deadlineAt.isAfter(now)) due.push_back(std::move(d));
  // Each deadline demotes from the seats the one before it left, so the order changes the result.
  // Equal instants keep the order they were read in.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& x, const auto& y) { return x.deadlineAt.isBefore(y.deadlineAt); });
  int processed = 0;
  for (const auto& d : due) {
    // False means the deadline was not applied, so it is not counted. An exception is not caught
    // here: it ends the run and leaves the later deadlines open.
    const bool ok = service._processDeadline(d, now);
    qDebug().noquote() << "[DEMO]   processed=" + d.id + " -> ok=" + (ok ? "true" : "false");
    if (ok) ++processed;
  }
  qDebug().noquote() << "[DEMO] processDueDeadlines done, processed=" + QString::number(processed);
  return processed;
}

}  // namespace

int DemotionService::processDueDeadlines() {
  const Timestamp now = Clock::instance().nowUtc();
  return processDue(*this, db_.selectRows<TournamentDeadline>(QStringLiteral("processed_at IS NULL")), now);
}

// The deadlines are selected through db but processed through the service's own database, so both
// must be the same one.
int processDueDeadlinesOf(DemotionService& service, db::AppDatabase& db, const QString& tournamentId) {
  const Timestamp now = Clock::instance().nowUtc();
  return processDue(
      service,
      db.selectRows<TournamentDeadline>(QStringLiteral("processed_at IS NULL AND tournament_id = ?"), {tournamentId}),
      now);
}

// Returns true once the deadline is stamped, even when nobody moved, and false when the deadline
// or its tournament is gone or the stamp is already there.
bool DemotionService::_processDeadline(const TournamentDeadline& deadline, const Timestamp& now) {
  return db_.transaction([&]() -> bool {
    // Read again inside the transaction, because the caller's copy may be out of date by now.
    const auto d = db_.byId<TournamentDeadline>(deadline.id);
    if (!d || d->processedAt) return false;
    const auto t = db_.byId<Tournament>(d->tournamentId);
    if (!t) return false;
    // The latest deadline of this tournament strictly before this one, processed or not. Without
    // one, the interval begins with the tournament's start date.
    std::optional<Timestamp> previous;
    for (const auto& o : db_.selectRows<TournamentDeadline>(QStringLiteral("tournament_id = ?"), {d->tournamentId}))
      if (o.deadlineAt.isBefore(d->deadlineAt) && (!previous || o.deadlineAt.isAfter(*previous)))
        previous = o.deadlineAt;
    // Going back to midnight lets games from earlier on the day of the previous deadline count
    // here too. If that deadline was on the 1st at 18:00, a game on the 1st at 10:00 counts for
    // both intervals.
    const Timestamp start = _atMidnight(previous ? *previous : t->startDate);
    // Games after the deadline belong to the next one's interval, also when
    // several deadlines fell due before this run.
    const Timestamp end = d->deadlineAt.isAfter(now) ? now : d->deadlineAt;

    const auto rows = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {d->tournamentId});
    qDebug().noquote() << "[DEMO]   tournament=" + d->tournamentId + " intervalStart=" + start.toIso8601() +
                              " intervalEnd=" + end.toIso8601() + " participants=" + QString::number(rows.size());
    if (rows.empty()) {
      qDebug().noquote() << "[DEMO]   no participants — marking processed, no messages will be written";
      // Stamped even with an empty ladder, otherwise every later run would pick it up again.
      _markProcessed(d->id, now);
      return true;
    }
    // Must be taken before the seats are written, since history and notices compare against it.
    const SeatMap before = PositionHistoryRepository::seatMap(rows);

    QSet<QString> played;
    for (const auto& g : db_.selectRows<Game>(QStringLiteral("tournament_id = ?"), {d->tournamentId})) {
      // The interval includes its start and excludes its end. One game is enough, and it counts
      // for challenger and opponent alike, whatever the score.
      if (g.playedAt.isBefore(start) || !g.playedAt.isBefore(end)) continue;
      played.insert(g.challengerId);
      played.insert(g.opponentId);
    }
    qDebug().noquote() << "[DEMO]   playedIds in interval=" + QString::number(played.size()) + " (" +
                              QStringList(played.begin(), played.end()).join(QStringLiteral(", ")) + ")";
    // Row numbers grow downwards, so the largest one is the bottom row, and its players have no
    // row to drop into.
    int64_t bottom = 0;
    for (const auto& r : rows) bottom = std::max(bottom, r.currentRow);
    qDebug().noquote() << "[DEMO]   bottomRow=" + QString::number(bottom) + " — players there are immune";

    std::vector<PlannedSeat> plan;
    for (const auto& r : rows) {
      // Judged by the stored rows alone, so a player drops at most one row per deadline.
      const bool demoted = !played.contains(r.playerId) && r.currentRow < bottom;
      plan.push_back({r.playerId, r.currentRow, r.currentSlot, demoted ? r.currentRow + 1 : r.currentRow, 0});
    }
    // Within a target row, those who stayed come before those who arrive, each group by former
    // slot. With A in row 1, B and C in row 2, D in row 3, and A and B idle, row 2 becomes C, A
    // and row 3 becomes D, B. Row 1 is left empty, as nobody moves up.
    std::stable_sort(plan.begin(), plan.end(), [](const PlannedSeat& x, const PlannedSeat& y) {
      if (x.toRow != y.toRow) return x.toRow < y.toRow;
      const bool xArr = x.toRow != x.fromRow, yArr = y.toRow != y.fromRow;
      if (xArr != yArr) return !xArr;
      return x.fromSlot < y.fromSlot;
    });
    // Counts slots from 1 within each row, which closes the gaps left by demoted players. The -1
    // makes the first seat open a new row.
    int64_t rowNow = -1, slot = 0;
    for (auto& s : plan) {
      if (s.toRow != rowNow) {
        rowNow = s.toRow;
        slot = 0;
      }
      s.toSlot = ++slot;
    }
    // The processing first: its row goes to the server before the seats, so
    // that a server which had it processed already refuses it (and with it
    // this seat plan) before any seat of the plan is merged into its own.
    _markProcessed(d->id, now);
    // Positions run on across all rows without gaps, so in the example above C, A, D, B get 1 to 4
    // although row 1 is empty.
    int64_t pos = 0;
    for (const auto& s : plan) {
      TournamentPlayersCompanion c;
      c.currentRow = s.toRow;
      c.currentSlot = s.toSlot;
      c.currentPosition = ++pos;
      c.updatedAt = now;
      db_.update(c, QStringLiteral("tournament_id = ? AND player_id = ?"), {d->tournamentId, s.playerId});
    }

    // Read back from the database, so that history and notices follow the stored seats rather than
    // the plan.
    const auto afterRows = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {d->tournamentId});
    const SeatMap after = PositionHistoryRepository::seatMap(afterRows);
    history().recordChanges(
        after, now, before, QStringLiteral("demotion"),
        [](const QString&, const SeatRecord& b, const SeatRecord& a) {
          return a.row > b.row ? QStringLiteral("Abstieg um eine Reihe — kein Spiel bis zur Deadline-Frist")
                               : QStringLiteral("Platzierung durch Deadline verschoben");
        },
        d->tournamentId, std::nullopt, d->id);

    QStringList demoted;
    // Only a larger row number counts as a demotion; a player whose slot or position merely
    // shifted gets no notice.
    for (const auto& [pid, a] : after.entries) {
      const SeatRecord* b = before.find(pid);
      if (b && a.row > b->row) demoted << pid;
    }
    qDebug().noquote() << "[DEMO]   demotedIds=" + QString::number(demoted.size()) + " (" +
                              demoted.join(QStringLiteral(", ")) + ")";
    if (demoted.isEmpty()) {
      qDebug().noquote() << "[DEMO]   -> no message inserts (no row drops)";
      return true;
    }
    QHash<QString, Player> players;
    for (const auto& r : afterRows)
      if (auto p = db_.byId<Player>(r.playerId)) players.insert(r.playerId, *p);
    QHash<int64_t, int> perRow;
    for (const auto& r : afterRows) perRow[r.currentRow] += 1;
    QHash<QString, int64_t> rowOf;
    for (const auto& r : afterRows) rowOf.insert(r.playerId, r.currentRow);

    for (const auto& pid : demoted) {
      const int64_t newRow = rowOf.value(pid);
      const int64_t above = newRow - 1;
      // A row has room while it holds fewer players than its own number. For a player now in row
      // 3, one player in row 2 gives 1 < 2, so the others in row 3 are listed as opponents too;
      // with two players in row 2 only those two are listed.
      const bool aboveFree = above >= 1 && perRow.value(above) < above;
      QStringList opponents;
      for (const auto& r : afterRows) {
        if (above >= 1 && rowOf.value(r.playerId) == above && players.contains(r.playerId))
          opponents << PlayerDisplayName::displayName(players.value(r.playerId));
      }
      if (aboveFree)
        for (const auto& r : afterRows)
          if (r.playerId != pid && rowOf.value(r.playerId) == newRow && players.contains(r.playerId))
            opponents << PlayerDisplayName::displayName(players.value(r.playerId));
      // Without a player record or with a blank first name the greeting is left out.
      const QString name = players.contains(pid) ? players.value(pid).firstName.trimmed() : QString();
      // Stored as what it says, so that each player reads it in his own language.
      StoredLines body;
      if (!name.isEmpty()) body.add(texts::notices::demotedGreeting, {name}).plain(QStringLiteral("\n\n"));
      body.add(texts::notices::demotedBody).plain(QStringLiteral("\n"));
      if (!opponents.isEmpty()) {
        body.plain(QStringLiteral("\n")).add(texts::notices::demotedOpponents).plain(QStringLiteral("\n"));
        for (const auto& o : opponents) body.plain(QStringLiteral("  • ") + o + QLatin1Char('\n'));
      }
      body.plain(QStringLiteral("\n")).add(texts::notices::demotedClosing);
      qDebug().noquote() << "[DEMO]   inserting demotion message for playerId=" + pid;
      // Written in the same transaction as the seats, so the notice and the demotion are committed
      // together.
      store::insertNotice(db_, t->organizationId, pid, d->tournamentId, 0, storedText(texts::notices::demotedTitle),
                          body.stored(), now, std::nullopt, /*own=*/false);  // the deadline's doing, news to the member
    }
    return true;
  });
}

}  // namespace kx
