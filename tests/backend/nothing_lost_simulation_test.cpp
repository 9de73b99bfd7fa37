// Three devices of one club against the local gateway, driven by a seeded
// random sequence: each goes offline and online, runs with a clock off by up
// to a day either way (the times it notes and the rows' own stamps alike), is
// restarted, and edits, deletes and makes rows of every kind (players,
// events, polls with dates and votes, helper shifts and sign-ups, messages,
// attempts at club challenges that another device may end meanwhile, and
// ladder games with rematches), while the rows they name may be deleted
// elsewhere. After every cycle the devices' word is checked against the
// server's: nothing lost unheard, no time on the server after its now, no row
// naming one that is gone, every game counted once; at the end all hold the
// same rows. KX_SIM_SEED=<n> replays one seed.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QSet>
#include <random>

#include "backend_fixture.h"
#include "core/db/row_links.h"
#include "core/diagnostics/error_log.h"
#include "core/repositories/games_repository.h"
#include "core/services/demotion_service.h"
#include "core/util/clock.h"
#include "core/sync/refused_changes.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::sync;
using namespace kx::test;

namespace {

// The rows of each kind the simulation makes, with the text field it edits.
struct Kind {
  QString table;
  QString field;         // edited; empty: the kind is only made and deleted
  QStringList compared;  // besides id, compared between devices and server
};
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> k = {
      {"players", "first_name", {"first_name", "last_name"}},
      {"club_events", "title", {"title", "location"}},
      {"event_polls", "title", {"title"}},
      {"event_poll_options", "", {"poll_id"}},
      {"event_poll_votes", "", {"option_id", "player_id"}},
      {"helper_slots", "title", {"title"}},
      {"helper_slot_signups", "", {"slot_id", "player_id"}},
      {"messages", "title", {"title", "player_id"}},
      {"club_challenge_attempts", "", {"challenge_id", "value"}},
  };
  return k;
}
// Rows the ladders move; compared, never edited by hand.
const std::vector<Kind>& ladderKinds() {
  static const std::vector<Kind> k = {
      {"games", "", {"challenger_id", "opponent_id", "score_challenger", "score_opponent"}},
      {"tournament_players", "", {"current_position", "current_row", "current_slot"}},
  };
  return k;
}

// Whether the simulation follows this field's changes one by one.
bool compared(const QString& table, const QString& field) {
  for (const auto* list : {&kinds(), &ladderKinds()})
    for (const Kind& k : *list)
      if (k.table == table && (k.field == field || k.compared.contains(field))) return true;
  return false;
}

QString select(const Kind& k) {
  QString cols = QStringLiteral("id");
  for (const QString& c : k.compared) cols += QStringLiteral(" || '|' || coalesce(\"%1\" || '', '~')").arg(c);
  return cols;
}

// The system clock off by a number of seconds.
class SkewedClock : public Clock {
 public:
  explicit SkewedClock(int seconds) : seconds_(seconds) {}
  Timestamp nowUtc() const override { return SystemClock().nowUtc().addSeconds(seconds_); }

 private:
  int seconds_;
};

// One device whose database lives on across restarts.
struct SimDevice {
  QTemporaryDir dir;
  std::unique_ptr<db::AppDatabase> db;
  backend::BackendClient client{LocalBackend::config()};
  BackendSyncRemote remote{client};
  QtSyncScheduler scheduler;
  std::unique_ptr<SupabaseDirectSync> sync;
  QString org;
  int skewSeconds = 0;
  bool online = true;

  SimDevice(const QString& organization, const QString& email, int skew) : org(organization), skewSeconds(skew) {
    open();
    bool done = false;
    client.auth().signInWithPassword(email, kPassword, [&](auto&&, auto&&) { done = true; });
    waitUntil([&] { return done; }, 15000);
    EXPECT_TRUE(client.auth().session());
  }
  // Opens the file as a start of the program does, with this device's clock:
  // the times it notes for its changes and sends as its now are off by the skew.
  void open() {
    db = std::make_unique<db::AppDatabase>(db::AppDatabase::directSync(dir.path()));
    db->open();
    SyncTrackingSchema::ensureInstalled(*db);
    sync = std::make_unique<SupabaseDirectSync>(*db, remote, scheduler);
    skewDeviceClock(*db, *sync, skewSeconds);
  }
  void restart() {
    sync.reset();
    db.reset();
    open();
  }
  SupabaseSyncStatus cycle() {
    bool done = false;
    sync->syncNow([&] { done = true; });
    EXPECT_TRUE(waitUntil([&] { return done; }, 60000));
    return sync->status();
  }
  // The device's clock now, as its repositories stamp rows.
  QString now() const {
    return QDateTime::currentDateTimeUtc().addSecs(skewSeconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
  }
  void insert(const QString& table, const QString& id, QHash<QString, db::SqlValue> values) {
    for (const db::ColumnInfo& c : db::schemaTable(table)->columns)
      if (c.kind == db::ColKind::Timestamp && !values.contains(c.sqlName) && !c.nullable &&
          !db::isChosenTime(table, c.sqlName))
        values.insert(c.sqlName, now());
    insertRow(*db, org, table, id, values);
  }
  QStringList ids(const QString& table) {
    QStringList out;
    for (const auto& r : db->select(QStringLiteral("SELECT id FROM \"%1\" ORDER BY id").arg(table)).rows_)
      out << db::toText(r[0]);
    return out;
  }
  QStringList rows(const Kind& k) {
    QStringList out;
    for (const auto& r :
         db->select(
               QStringLiteral("SELECT %1 FROM \"%2\" WHERE organization_id = ? ORDER BY id").arg(select(k), k.table),
               {org})
             .rows_)
      out << db::toText(r[0]);
    return out;
  }
  // The changes not sent yet, as table/row/field = value.
  struct Pending {
    QString table, row, field, value;
  };
  std::vector<Pending> pending() {
    std::vector<Pending> out;
    for (const auto& r : db->select(QStringLiteral("SELECT tbl, row_id, col FROM _sync_fields")).rows_) {
      Pending p{db::toText(r[0]), db::toText(r[1]), db::toText(r[2]), {}};
      if (p.field.startsWith(QLatin1Char('_'))) continue;
      p.value = db::toText(
          db->select(
                QStringLiteral("SELECT coalesce(\"%1\" || '', '~') FROM \"%2\" WHERE id = ?").arg(p.field, p.table),
                {p.row})
              .scalar());
      out.push_back(std::move(p));
    }
    return out;
  }
};

QStringList serverRows(const Kind& k, const QString& org) {
  const QString sql = QStringLiteral(
                          "SELECT coalesce(string_agg(%1, E'\\n' ORDER BY id), '') FROM public.\"%2\" WHERE "
                          "organization_id = $1")
                          .arg(select(k), k.table);
  const QString all = LocalBackend::sqlValue(sql, {org});
  return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
}
QString serverField(const QString& table, const QString& field, const QString& id) {
  return LocalBackend::sqlValue(
      QStringLiteral("SELECT coalesce(\"%1\" || '', '~') FROM public.\"%2\" WHERE id = $1").arg(field, table), {id});
}
// What the devices were told, by row: the codes and the fields named.
QHash<QString, QStringList> notices(SimDevice& d) {
  QHash<QString, QStringList> out;
  for (const auto& c : RefusedChanges::list(*d.db)) out[c.table + '/' + c.rowId] << c.code + ':' + c.message;
  return out;
}

struct Ladder {
  QString id;
  int type = 0;  // 0 pyramid, 3 bag tag
  QString top, low;
};

class Simulation {
 public:
  Simulation(uint32_t seed, Club& club) : seed_(seed), rng_(seed), club_(club) {}

  void run(int steps) {
    setUp();
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
      SCOPED_TRACE(QStringLiteral("step %1").arg(step).toStdString());
      act(*devices_[pick(3)]);
    }
    settle();
  }
  QHash<QString, int> seen;  // what happened, for the record

 private:
  uint32_t seed_;
  std::mt19937 rng_;
  Club& club_;
  std::vector<std::unique_ptr<SimDevice>> devices_;
  std::vector<Ladder> ladders_;
  QString player_;
  QString challenge_;      // a club challenge that a device may end
  QString started_;        // the server's now when the simulation began
  QSet<QString> deleted_;  // table/id deleted on some device
  // Of each field, the changes the server took: its time for it and the value.
  QHash<QString, std::vector<std::pair<QString, QString>>> taken_;
  int serial_ = 0;

  int pick(int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng_)); }
  bool chance(int percent) { return pick(100) < percent; }

  void setUp() {
    // ladders of two players each: every game is between the same pair
    for (int type : {0, 3}) {
      Ladder l{newId(), type, newId(), newId()};
      LocalBackend::sql(
          QStringLiteral("INSERT INTO tournaments (id, organization_id, name, start_date, status, type, "
                         "created_at, updated_at) VALUES ($1, $2, 'Leiter', now(), 2, $3::int, now(), now())"),
          {l.id, club_.org, QString::number(type)});
      for (const auto& [player, pos, row, slot] : {std::tuple{l.top, 1, 1, 1}, std::tuple{l.low, 2, 2, 1}}) {
        LocalBackend::sql(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, created_at, "
                                         "updated_at) VALUES ($1, $2, 'Spieler', $1, now(), now())"),
                          {player, club_.org});
        LocalBackend::sql(
            QStringLiteral("INSERT INTO tournament_players (id, organization_id, tournament_id, player_id, "
                           "start_position, current_position, start_row, current_row, start_slot, "
                           "current_slot, created_at, updated_at) VALUES ($1, $2, $3, $4, $5::int, $5::int, "
                           "$6::int, $6::int, $7::int, $7::int, now(), now())"),
            {newId(), club_.org, l.id, player, QString::number(pos), QString::number(row), QString::number(slot)});
      }
      ladders_.push_back(l);
    }
    player_ = ladders_[0].top;
    challenge_ = newId();
    LocalBackend::sql(QStringLiteral("INSERT INTO club_challenges (id, organization_id, title, status, created_at, "
                                     "updated_at) VALUES ($1, $2, 'Zielwurf', 1, now(), now())"),
                      {challenge_, club_.org});
    started_ = LocalBackend::sqlValue(QStringLiteral("SELECT (now() - interval '5 minutes')::text"));
    const QStringList mails = {club_.email,
                               club_.addAccount(QStringLiteral("sim-b-") + newId().left(8), 1, std::nullopt),
                               club_.addAccount(QStringLiteral("sim-c-") + newId().left(8), 1, std::nullopt)};
    for (const QString& mail : mails) {
      const int skew = int(std::uniform_int_distribution<int>(-86400, 86400)(rng_));
      devices_.push_back(std::make_unique<SimDevice>(club_.org, mail, skew));
      cycle(*devices_.back());
    }
  }

  QString text() { return QStringLiteral("v%1-%2").arg(seed_).arg(++serial_); }

  void act(SimDevice& d) {
    const int r = pick(100);
    if (r < 10) {
      d.online = !d.online;
    } else if (r < 14) {
      ++seen["restart"];
      d.restart();
    } else if (r < 40) {
      if (d.online) cycle(d);
    } else if (r < 58) {
      make(d);
    } else if (r < 80) {
      edit(d);
    } else if (r < 89) {
      remove(d);
    } else if (r < 90) {
      end(d);
    } else if (r < 94) {
      play(d);
    } else if (r < 96) {
      deadlineFalls();
    } else {
      runDeadlines(d);
    }
  }

  // A deadline of the pyramid falls due (due by every device's clock): every
  // device that pulls it may run it.
  void deadlineFalls() {
    LocalBackend::sql(QStringLiteral("INSERT INTO tournament_deadlines (id, organization_id, tournament_id, "
                                     "deadline_at, created_at, updated_at) VALUES ($1, $2, $3, now() - interval '2 "
                                     "days', now(), now())"),
                      {newId(), club_.org, ladders_[0].id});
    ++seen["deadline"];
  }
  // The device runs the deadlines due by its clock, as its start-up does;
  // another device may have run them unseen.
  void runDeadlines(SimDevice& d) {
    Clock::setInstance(std::make_shared<SkewedClock>(d.skewSeconds));
    seen["deadline runs"] += DemotionService(*d.db).processDueDeadlines();
    Clock::setInstance(nullptr);
  }

  void make(SimDevice& d) {
    const Kind& k = kinds()[size_t(pick(int(kinds().size())))];
    const QString id = newId();
    QHash<QString, db::SqlValue> values;
    if (!k.field.isEmpty()) values.insert(k.field, text());
    if (k.table == QLatin1String("helper_slots")) values.insert("tournament_id", ladders_[0].id);
    if (k.table == QLatin1String("messages")) values.insert("player_id", player_);
    if (k.table == QLatin1String("helper_slot_signups")) {
      const QStringList shifts = d.ids("helper_slots");
      if (shifts.isEmpty()) return;
      values.insert("slot_id", shifts[pick(int(shifts.size()))]);
      values.insert("tournament_id", ladders_[0].id);
      values.insert("player_id", player_);
    }
    if (k.table == QLatin1String("club_challenge_attempts")) {
      // as the record sheet saves: only while this device sees it running
      if (d.ids("club_challenges").isEmpty() ||
          db::toInt(
              d.db->select(QStringLiteral("SELECT status FROM club_challenges WHERE id = ?"), {challenge_}).scalar()) !=
              1)
        return;
      values.insert("challenge_id", challenge_);
      values.insert("player_id", player_);
      values.insert("value", pick(30) + 0.5);  // printed alike by both databases
    }
    if (k.table == QLatin1String("event_poll_options")) {
      const QStringList polls = d.ids("event_polls");
      if (polls.isEmpty()) return;
      values.insert("poll_id", polls[pick(int(polls.size()))]);
    }
    if (k.table == QLatin1String("event_poll_votes")) {
      const auto r = d.db->select(QStringLiteral("SELECT id, poll_id FROM event_poll_options ORDER BY id"));
      if (r.rows_.empty()) return;
      const auto& o = r.rows_[size_t(pick(int(r.rows_.size())))];
      values.insert("option_id", db::toText(o[0]));
      values.insert("poll_id", db::toText(o[1]));
      values.insert("player_id", player_);
    }
    try {
      d.insert(k.table, id, values);
      ++seen["made"];
    } catch (const KxError&) {
      // a vote given already: the device's own rule refuses it
    }
  }

  void edit(SimDevice& d) {
    const Kind& k = kinds()[size_t(pick(int(kinds().size())))];
    if (k.field.isEmpty()) return;
    const QStringList ids = d.ids(k.table);
    if (ids.isEmpty()) return;
    const QString id = ids[pick(int(ids.size()))];
    d.db->execute(QStringLiteral("UPDATE \"%1\" SET \"%2\" = ? WHERE id = ?").arg(k.table, k.field), {text(), id});
    ++seen["edited"];
  }

  void remove(SimDevice& d) {
    const Kind& k = kinds()[size_t(pick(int(kinds().size())))];
    const QStringList ids = d.ids(k.table);
    if (ids.isEmpty()) return;
    const QString id = ids[pick(int(ids.size()))];
    // The ladders' players stay: what was played is never deleted.
    for (const auto& l : ladders_)
      if (id == l.top || id == l.low) return;
    // what goes with it here
    QStringList gone = {k.table + '/' + id};
    const QString children =
        k.table == QLatin1String("event_polls")
            ? QStringLiteral(
                  "SELECT 'event_poll_options/' || id FROM event_poll_options WHERE poll_id = ?1 "
                  "UNION ALL SELECT 'event_poll_votes/' || id FROM event_poll_votes WHERE poll_id = ?1")
        : k.table == QLatin1String("event_poll_options")
            ? QStringLiteral("SELECT 'event_poll_votes/' || id FROM event_poll_votes WHERE option_id = ?1")
        : k.table == QLatin1String("helper_slots")
            ? QStringLiteral("SELECT 'helper_slot_signups/' || id FROM helper_slot_signups WHERE slot_id = ?1")
            : QString();
    if (!children.isEmpty())
      for (const auto& r : d.db->select(children, {id}).rows_) gone << db::toText(r[0]);
    try {
      // as the screens do: a poll with its dates and votes, a date with its votes
      d.db->transaction([&] {
        if (k.table == QLatin1String("event_polls")) {
          d.db->execute(QStringLiteral("DELETE FROM event_poll_votes WHERE poll_id = ?"), {id});
          d.db->execute(QStringLiteral("DELETE FROM event_poll_options WHERE poll_id = ?"), {id});
        }
        if (k.table == QLatin1String("event_poll_options"))
          d.db->execute(QStringLiteral("DELETE FROM event_poll_votes WHERE option_id = ?"), {id});
        if (k.table == QLatin1String("helper_slots"))
          d.db->execute(QStringLiteral("DELETE FROM helper_slot_signups WHERE slot_id = ?"), {id});
        d.db->execute(QStringLiteral("DELETE FROM \"%1\" WHERE id = ?").arg(k.table), {id});
      });
    } catch (const KxError&) {
      return;  // still referenced here
    }
    for (const QString& g : gone) deleted_.insert(g);
    ++seen["deleted"];
  }

  // The board ends the club challenge while others may be entering attempts.
  void end(SimDevice& d) {
    if (d.db->execute(QStringLiteral("UPDATE club_challenges SET status = 2 WHERE id = ? AND status = 1"),
                      {challenge_}) > 0)
      ++seen["challenge ended"];
  }

  // A game between the pair of a ladder as the device sees it: a rematch
  // when the device holds their earlier game, the same challenge twice when
  // another device entered it unseen.
  void play(SimDevice& d) {
    const Ladder& l = ladders_[size_t(pick(2))];
    const auto seats = d.db->select(QStringLiteral("SELECT player_id FROM tournament_players WHERE tournament_id = ? "
                                                   "ORDER BY current_position"),
                                    {l.id});
    if (seats.rows_.size() != 2) return;
    const QString top = db::toText(seats.rows_[0][0]), low = db::toText(seats.rows_[1][0]);
    const bool lowWins = chance(50);
    // the device's clock, for every time the game's writes note
    Clock::setInstance(std::make_shared<SkewedClock>(d.skewSeconds));
    try {
      GamesRepository(*d.db).recordGame(
          {l.id, low, top, lowWins ? 13 : pick(12), lowWins ? pick(12) : 13, Clock::instance().nowUtc()});
      ++seen["played"];
    } catch (const KxError&) {
    }
    Clock::setInstance(nullptr);
  }

  // One cycle of `d`, and what it says of the changes it sent.
  void cycle(SimDevice& d) {
    const auto before = d.pending();
    const auto told = notices(d);
    const auto s = d.cycle();
    ASSERT_FALSE(s.lastError) << s.lastError.value_or(QString()).toStdString();
    const auto after = notices(d);
    // What a refused game or deadline run wrote goes with it (its seats,
    // notices, history).
    bool gameRefused = false;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
      gameRefused = gameRefused || ((it.key().startsWith(QLatin1String("games/")) ||
                                     it.key().startsWith(QLatin1String("tournament_deadlines/"))) &&
                                    it->size() > told.value(it.key()).size());
    const QStringList withTheGame = {"tournament_players", "position_history", "challenges", "messages"};
    for (const auto& p : before) {
      if (!compared(p.table, p.field)) continue;
      const QString key = p.table + '/' + p.row;
      QStringList fresh = after.value(key);
      for (const QString& t : told.value(key)) fresh.removeOne(t);
      bool heard = false;
      for (const QString& n : fresh) {
        const QString code = n.section(':', 0, 0), message = n.section(':', 1, -1);
        // overruled names its fields; a deletion or a refusal takes the whole row
        heard = heard || code != RefusedChanges::kOverruled || message.split(QStringLiteral(", ")).contains(p.field);
      }
      if (heard) {
        ++seen[fresh.join(',').contains(RefusedChanges::kDeleted) ? "told deleted" : "told overruled or refused"];
        continue;
      }
      const QString at = LocalBackend::sqlValue(
          QStringLiteral("SELECT field_times ->> $2 FROM public.\"%1\" WHERE id = $1").arg(p.table), {p.row, p.field});
      // what a refused game wrote is the server's again (the same value, when
      // the server never took a time for it); the rest counts
      if (gameRefused && withTheGame.contains(p.table) &&
          (serverField(p.table, p.field, p.row) != p.value || at.isEmpty()))
        continue;
      // not told: the server holds the change, or the row is gone
      if (LocalBackend::sqlValue(QStringLiteral("SELECT count(*)::text FROM public.\"%1\" WHERE id = $1").arg(p.table),
                                 {p.row}) == QLatin1String("0")) {
        EXPECT_TRUE(deleted_.contains(key)) << key.toStdString() << " vanished unheard";
        continue;
      }
      ASSERT_EQ(serverField(p.table, p.field, p.row).toStdString(), p.value.toStdString())
          << key.toStdString() << '.' << p.field.toStdString() << ": a change neither kept nor reported overruled";
      ASSERT_FALSE(at.isEmpty()) << key.toStdString() << '.' << p.field.toStdString() << ": kept without its time";
      taken_[key + '.' + p.field].emplace_back(at, p.value);
      ++seen["kept"];
    }
    // no time the server holds is later than its now
    for (const Kind& k : kinds())
      EXPECT_EQ(LocalBackend::sqlValue(
                    QStringLiteral("SELECT count(*)::text FROM public.\"%1\" t, jsonb_each_text(t.field_times) e "
                                   "WHERE t.organization_id = $1 AND e.value > to_char(now() AT TIME ZONE "
                                   "'UTC' + interval '1 second', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"')")
                        .arg(k.table),
                    {club_.org}),
                QStringLiteral("0"))
          << k.table.toStdString();
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
      if (it.key().startsWith(QLatin1String("games/")) && it->size() > told.value(it.key()).size())
        ++seen["result twice"];
      if (it.key().startsWith(QLatin1String("tournament_deadlines/")) && it->size() > told.value(it.key()).size())
        ++seen["deadline run twice"];
    }
    serverHoldsItsWord();
  }

  // What holds of the server's rows whatever the devices sent.
  void serverHoldsItsWord() {
    std::vector<Kind> all = kinds();
    for (const Kind& k : ladderKinds()) all.push_back(k);
    QSet<QString> tables;
    for (const Kind& k : all) tables.insert(k.table);
    for (const QString& table : tables) {
      SCOPED_TRACE(table.toStdString());
      // no stamp later than the server's now, none of a clock a day behind
      QStringList stamps = db::writeStampColumns(*db::schemaTable(table));
      stamps << QStringLiteral("updated_at");
      for (const QString& c : stamps)
        EXPECT_EQ(
            LocalBackend::sqlValue(QStringLiteral("SELECT count(*)::text FROM public.\"%1\" WHERE organization_id = $1 "
                                                  "AND \"%2\" > now() + interval '1 second'")
                                       .arg(table, c),
                                   {club_.org}),
            QStringLiteral("0"))
            << c.toStdString() << " after the server's now";
      EXPECT_EQ(
          LocalBackend::sqlValue(QStringLiteral("SELECT count(*)::text FROM public.\"%1\" WHERE organization_id = $1 "
                                                "AND created_at < $2::timestamptz")
                                     .arg(table),
                                 {club_.org, started_}),
          QStringLiteral("0"))
          << "made before the simulation began";
    }
    // no row names one that is gone
    for (const auto& r : db::rowReferences()) {
      if (!tables.contains(r.table)) continue;
      EXPECT_EQ(LocalBackend::sqlValue(
                    QStringLiteral("SELECT count(*)::text FROM public.\"%1\" t WHERE t.organization_id = $1 "
                                   "AND t.\"%2\" IS NOT NULL AND NOT EXISTS (SELECT 1 FROM public.\"%3\" p "
                                   "WHERE p.id = t.\"%2\")")
                        .arg(r.table, r.column, r.target),
                    {club_.org}),
                QStringLiteral("0"))
          << r.table.toStdString() << '.' << r.column.toStdString() << " names a row that is gone";
    }
    // each ladder's seats are one plan, on the server and on every device
    for (const auto& l : ladders_) {
      const auto faults = seatPlanFaults(serverSeatsOf(l.id));
      EXPECT_TRUE(faults.isEmpty()) << "server: " << faults.join(", ").toStdString();
      for (auto& d : devices_) {
        const auto own = seatPlanFaults(deviceSeatsOf(*d->db, l.id));
        EXPECT_TRUE(own.isEmpty()) << "device: " << own.join(", ").toStdString();
      }
    }
    // a deadline is run once: one notice of each kind per player and run
    EXPECT_EQ(LocalBackend::sqlValue(
                  QStringLiteral("SELECT count(*)::text FROM (SELECT 1 FROM position_history WHERE organization_id = "
                                 "$1 AND deadline_id IS NOT NULL GROUP BY deadline_id, player_id HAVING count(*) > 1) "
                                 "x"),
                  {club_.org}),
              QStringLiteral("0"))
        << "a deadline's history twice";
    // every game counts once: no two of one challenge (the same game before, the same day)
    EXPECT_EQ(LocalBackend::sqlValue(
                  QStringLiteral("SELECT count(*)::text FROM games a JOIN games b ON b.tournament_id = "
                                 "a.tournament_id AND b.id > a.id AND b.after_game_id IS NOT DISTINCT FROM "
                                 "a.after_game_id AND (b.played_at AT TIME ZONE 'UTC')::date = "
                                 "(a.played_at AT TIME ZONE 'UTC')::date WHERE a.organization_id = $1"),
                  {club_.org}),
              QStringLiteral("0"))
        << "a game counted twice";
    // no attempt came in after its challenge had ended
    EXPECT_EQ(LocalBackend::sqlValue(
                  QStringLiteral("SELECT count(*)::text FROM club_challenge_attempts a JOIN club_challenges c "
                                 "ON c.id = a.challenge_id WHERE a.organization_id = $1 AND c.status <> 1 "
                                 "AND a.synced_at > c.synced_at"),
                  {club_.org}),
              QStringLiteral("0"))
        << "an attempt taken after the challenge ended";
  }

  void settle() {
    if (::testing::Test::HasFailure()) return;
    for (auto& d : devices_) d->online = true;
    for (int round = 0; round < 4; ++round)
      for (auto& d : devices_) cycle(*d);
    for (auto& d : devices_) ASSERT_EQ(SyncTrackingSchema::pendingCount(*d->db), 0);
    std::vector<Kind> all = kinds();
    for (const Kind& k : ladderKinds()) all.push_back(k);
    for (const Kind& k : all) {
      SCOPED_TRACE(k.table.toStdString());
      const QStringList server = serverRows(k, club_.org);
      for (auto& d : devices_) EXPECT_EQ(d->rows(k).join('\n').toStdString(), server.join('\n').toStdString());
      // no deleted row lives
      for (const QString& row : server)
        EXPECT_FALSE(deleted_.contains(k.table + '/' + row.section('|', 0, 0))) << row.toStdString();
    }
    // every change the server took stays unless a later one took its place
    for (auto it = taken_.constBegin(); it != taken_.constEnd(); ++it) {
      const QString table = it.key().section('/', 0, 0);
      const QString row = it.key().section('/', 1).section('.', 0, 0), field = it.key().section('.', 1);
      if (deleted_.contains(table + '/' + row)) continue;
      // the latest by the server's time; of equal times the last to come, as the server takes it
      auto latest = it->begin();
      for (auto e = it->begin(); e != it->end(); ++e)
        if (!(e->first < latest->first)) latest = e;
      const QString now = serverField(table, field, row);
      if (now == QLatin1String("")) continue;
      EXPECT_EQ(now.toStdString(), latest->second.toStdString()) << it.key().toStdString();
    }
    // a rematch counts: every game the devices entered after seeing the one
    // before is on the server
    for (auto& d : devices_)
      for (const auto& r : d->db->select(QStringLiteral("SELECT game_id, after_game_id FROM _sync_games")).rows_) {
        const QString game = db::toText(r[0]);
        if (LocalBackend::sqlValue("SELECT count(*)::text FROM public.games WHERE id = $1", {game}) == "1") {
          ++seen[db::isNull(r[1]) ? "first games" : "rematches kept"];
          continue;
        }
        // refused: another game of the same challenge, entered against the same game before
        EXPECT_EQ(LocalBackend::sqlValue(
                      "SELECT count(*)::text FROM public.games WHERE after_game_id IS NOT DISTINCT "
                      "FROM $1 AND id <> $2",
                      {db::isNull(r[1]) ? std::optional<QString>() : std::optional<QString>(db::toText(r[1])), game}),
                  "1")
            << game.toStdString();
      }
  }
};

void runSimulation(uint32_t seed) {
  ErrorLog::instance().resetForTests();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (replay: KX_SIM_SEED=" + std::to_string(seed) + ")");
  Club club;
  Simulation sim(seed, club);
  sim.run(90);
  std::printf("seed %u: %s\n", seed, countsText(sim.seen).toUtf8().constData());
  if (::testing::Test::HasFailure()) std::printf("failing seed: %u (replay with KX_SIM_SEED=%u)\n", seed, seed);
}

}  // namespace

// Each seed a test of its own, so that the program's shards share them out.
class NothingLostSimulation : public ::testing::TestWithParam<uint32_t> {};

TEST_P(NothingLostSimulation, ThreeDevicesWithSkewedClocksEndAlikeAndLoseNothing) {
  if (qEnvironmentVariableIsSet("KX_SIM_SEED")) GTEST_SKIP() << "KX_SIM_SEED replays its seed alone";
  runSimulation(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, NothingLostSimulation, ::testing::Values(11u, 23u, 37u, 41u, 102u, 105u));

// The seed KX_SIM_SEED names, alone.
TEST(NothingLostSimulationReplay, ThreeDevicesWithSkewedClocksEndAlikeAndLoseNothing) {
  if (!qEnvironmentVariableIsSet("KX_SIM_SEED")) GTEST_SKIP() << "KX_SIM_SEED=<n> replays one seed";
  runSimulation(uint32_t(qEnvironmentVariableIntValue("KX_SIM_SEED")));
}
