// The member's own stores (event answers, poll votes, challenge attempts and
// scores, friendships, duels and reactions) judge each write by the session in force at that
// moment: write level for his own player or a ward's, manage level for
// anyone else's. A refused write stores nothing.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "core/auth/action_offers.h"
#include "core/auth/permissions.h"
#include "core/auth/table_write_rules.h"
#include "core/db/tables/player_guardians.h"
#include "core/db/tables/players.h"
#include "core/providers/auth_session.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/provider_container.h"
#include "core/repositories/member_rights.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "shared/text/friendly_error.h"
#include "support/event_loop.h"
#include "support/unchecked_store_writes.h"

namespace kx {
namespace {

// Seeds one database with players, a guardianship, an event, a poll and a challenge, and lets a
// test swap the signed-in user through session. The directory is declared before the container, so
// it is destroyed after it and the database files stay in place while the container is torn down.
struct StoreRightsTest : ::testing::Test {
  QTemporaryDir dir;
  providers::ProviderContainer c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  const QString org = db::AppDatabase::kDefaultOrganizationId;
  QString eventId, occurrence, poll, option, challenge;

  // Seeding goes through the repositories themselves while no user has been set on the session, so
  // these writes are not judged. Signing in earlier would subject them to the same checks the
  // tests measure.
  void SetUp() override {
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
    // me is the signed-in user's own player, kid becomes his ward below, and other has no tie to
    // him. z is the counterpart in friend requests, duels and reactions and is never the player a
    // case writes for, so it does not blur a count.
    for (const char* id : {"me", "kid", "other", "z"}) {
      db::PlayersCompanion p;
      p.id = QString::fromLatin1(id);
      p.organizationId = org;
      p.firstName = p.id.value;
      p.lastName = QStringLiteral("L");
      p.createdAt = Timestamp::utc(0);
      p.updatedAt = Timestamp::utc(0);
      db().insert(p);
    }
    db::PlayerGuardiansCompanion g;
    g.id = QStringLiteral("g1");
    g.organizationId = org;
    g.guardianPlayerId = QStringLiteral("me");
    g.childPlayerId = QStringLiteral("kid");
    g.createdAt = Timestamp::utc(0);
    g.updatedAt = Timestamp::utc(0);
    db().insert(g);
    ClubEventValues v;
    v.title = QStringLiteral("Training");
    // The timestamp counts microseconds, so 1900000000 seconds are multiplied by 1000000. The LL
    // suffix makes the product 64 bits wide, as it would overflow an int. The end lies 7200
    // seconds, two hours, later.
    v.firstStart = Timestamp::utc(1900000000LL * 1000000);
    v.firstEnd = v.firstStart.addSeconds(7200);
    v.organizationId = org;
    eventId = events().createEvent(v, std::nullopt);
    occurrence = db().selectFirst<db::ClubEventOccurrence>(QStringLiteral("event_id = ?"), {eventId})->id;
    poll = polls().createPoll(std::nullopt, std::nullopt, std::nullopt, {v.firstStart}, org, QStringLiteral("Wann?"));
    option = db().selectFirst<db::EventPollOption>(QStringLiteral("poll_id = ?"), {poll})->id;
    CreateChallengeArgs a;
    a.organizationId = org;
    a.title = QStringLiteral("Zielwurf");
    a.status = 1;
    challenge = challenges().createChallenge(a);
  }

  db::AppDatabase& db() { return c.databaseProvider(); }
  ClubEventsRepository& events() { return providers::clubLifeProviders(c).clubEventsRepositoryProvider(); }
  EventPollsRepository& polls() { return providers::clubLifeProviders(c).eventPollsRepositoryProvider(); }
  ClubChallengesRepository& challenges() {
    return providers::clubChallengeProviders(c).clubChallengesRepositoryProvider();
  }
  FriendsRepository& friends() { return providers::clubChallengeProviders(c).friendsRepositoryProvider(); }

  // A member (role 0) of his own player "me" with this level on events and
  // challenges; role 1 manages everything.
  void signIn(int role, int level) {
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("user");
    u.role = role;
    u.playerId = QStringLiteral("me");
    u.organizationId = org;
    // A negative level leaves modulePermissions unset, so the role's defaults decide. Any other
    // value, 0 included, is written for both areas.
    if (level >= 0)
      u.modulePermissions =
          auth::encodeModulePermissions({{QStringLiteral("events"), level}, {QStringLiteral("challenges"), level}});
    session->setUser(u);
  }
  int64_t count(const QString& sql, const QString& player) { return db::toInt(db().select(sql, {player}).scalar()); }
  // Writes through the store, so under a signed-in user this is itself a judged write; the prepare
  // steps therefore run it inside test::unchecked.
  QString duel(const QString& challenger, const QString& opponent) {
    CreateDuelArgs d;
    d.challengeId = challenge;
    d.organizationId = org;
    d.challengerId = challenger;
    d.opponentId = opponent;
    return challenges().createDuel(d);
  }
  // Finds the duel by its opponent alone. That is unambiguous because the table is emptied before
  // each case and a case creates one duel.
  QString duelAgainst(const QString& opponent) {
    return db().selectFirst<db::ClubChallengeDuel>(QStringLiteral("opponent_id = ?"), {opponent})->id;
  }
};

// Crosses 11 kinds of write with 7 sessions. Each of the 77 runs checks both the error code and
// the difference in row count.
TEST_F(StoreRightsTest, MembersRecordForThemselvesAndTheirWardsAtWriteLevel) {
  struct Write {
    const char* name;
    QString rows;                                 // rows naming the player
    std::function<void(const QString&)> prepare;  // run unchecked before the write
    std::function<void(const QString&)> write;
    // Expected difference in the count when the write is taken: 1 for a row that appears, -1 for
    // one that goes. It need not be an insert: when a duel is answered, the row exists already and
    // starts to match status = 1.
    int64_t change;
  };
  const std::vector<Write> writes = {
      {"event answer",
       QStringLiteral("SELECT count(*) FROM club_event_signups WHERE player_id = ?"),
       {},
       [&](const QString& p) { events().setResponse(eventId, occurrence, org, p, 0); },
       1},
      {"poll vote",
       QStringLiteral("SELECT count(*) FROM event_poll_votes WHERE player_id = ?"),
       {},
       [&](const QString& p) { polls().setVote(option, org, p, poll, 1); },
       1},
      {"challenge attempt",
       QStringLiteral("SELECT count(*) FROM club_challenge_attempts WHERE player_id = ?"),
       {},
       [&](const QString& p) {
         RecordAttemptArgs a;
         a.challengeId = challenge;
         a.organizationId = org;
         a.playerId = p;
         a.value = 7;
         challenges().recordAttempt(a);
       },
       1},
      {"score entered",
       QStringLiteral("SELECT count(*) FROM club_challenge_scores WHERE player_id = ?"),
       {},
       [&](const QString& p) {
         RecordScoreArgs s;
         s.challengeId = challenge;
         s.organizationId = org;
         s.playerId = p;
         s.value = 5;
         challenges().recordScore(s);
       },
       1},
      {"score removed", QStringLiteral("SELECT count(*) FROM club_challenge_scores WHERE player_id = ?"),
       [&](const QString& p) {
         // A score has to exist first, or the deletion would have nothing to remove and the count
         // could not fall from 1 to 0.
         RecordScoreArgs s;
         s.challengeId = challenge;
         s.organizationId = org;
         s.playerId = p;
         s.value = 5;
         challenges().recordScore(s);
       },
       [&](const QString& p) { challenges().deleteScore(challenge, p); }, -1},
      {"friend request",
       QStringLiteral("SELECT count(*) FROM player_friends WHERE requester_id = ?"),
       {},
       [&](const QString& p) { friends().sendRequest(QStringLiteral("z"), org, p); },
       1},
      {"duel challenged",
       QStringLiteral("SELECT count(*) FROM club_challenge_duels WHERE challenger_id = ?"),
       {},
       [&](const QString& p) { duel(p, QStringLiteral("z")); },
       1},
      {"duel answered",
       QStringLiteral("SELECT count(*) FROM club_challenge_duels WHERE opponent_id = ? AND status = 1"),
       [&](const QString& p) { duel(QStringLiteral("z"), p); },
       [&](const QString& p) { challenges().respondToDuel(duelAgainst(p), true, p); }, 1},
      {"duel value entered",
       QStringLiteral("SELECT count(*) FROM club_challenge_duels WHERE opponent_id = ? AND status = 3"),
       [&](const QString& p) {
         // Brings the duel to the point where one value is missing: z challenges, the player
         // accepts, z enters 3. The player's 4 is then the second value and moves the row to
         // status 3, which the query counts.
         const QString d = duel(QStringLiteral("z"), p);
         challenges().respondToDuel(d, true, p);
         challenges().recordDuelChallengeValue(challenge, d, QStringLiteral("z"), 3);
       },
       [&](const QString& p) { challenges().recordDuelChallengeValue(challenge, duelAgainst(p), p, 4); }, 1},
      {"duel withdrawn", QStringLiteral("SELECT count(*) FROM club_challenge_duels WHERE challenger_id = ?"),
       [&](const QString& p) { duel(p, QStringLiteral("z")); },
       [&](const QString&) { challenges().deleteDuel(duelAgainst(QStringLiteral("z"))); }, -1},
      {"reaction",
       QStringLiteral("SELECT count(*) FROM club_challenge_reactions WHERE reactor_id = ?"),
       {},
       [&](const QString& p) {
         ToggleReactionArgs r;
         r.challengeId = challenge;
         r.emoji = QStringLiteral("🔥");
         r.organizationId = org;
         r.reactorId = p;
         r.targetPlayerId = QStringLiteral("z");
         challenges().toggleReaction(r);
       },
       1},
  };
  // Level 2 is enough for me and kid, level 3 for other as well, while the admin needs no level
  // set. The last row gives a view-only account level 2 and still expects a refusal: the role caps
  // what the level would allow.
  const struct {
    const char* name;
    int role;
    int level;  // -1: the role's default
    const char* player;
    bool written;
  } cases[] = {
      {"member at the default read level, own player", 0, -1, "me", false},
      {"member at write level, own player", 0, 2, "me", true},
      {"member at write level, his ward", 0, 2, "kid", true},
      {"member at write level, another player", 0, 2, "other", false},
      {"member at manage level, another player", 0, 3, "other", true},
      {"admin, another player", 1, -1, "other", true},
      {"view-only account, own player", 4, 2, "me", false},
  };
  for (const auto& w : writes) {
    for (const auto& k : cases) {
      const QString player = QString::fromLatin1(k.player);
      // Each case starts from no rows of the player.
      test::unchecked(db(), [&] {
        // The previous case's session is still in force here and could refuse the preparation,
        // hence the unchecked block. The preparation has to come after the deletes, which would
        // otherwise remove its rows.
        db().execute(QStringLiteral("DELETE FROM club_event_signups"));
        db().execute(QStringLiteral("DELETE FROM event_poll_votes"));
        db().execute(QStringLiteral("DELETE FROM club_challenge_attempts"));
        db().execute(QStringLiteral("DELETE FROM club_challenge_scores"));
        db().execute(QStringLiteral("DELETE FROM player_friends"));
        db().execute(QStringLiteral("DELETE FROM club_challenge_duels"));
        db().execute(QStringLiteral("DELETE FROM club_challenge_reactions"));
        if (w.prepare) w.prepare(player);
      });
      // Signed in after the preparation, and counted only then, so that rows made by prepare
      // belong to the starting figure. For a withdrawn duel, before is 1, the count afterwards 0
      // and the difference the expected -1.
      signIn(k.role, k.level);
      const int64_t before = count(w.rows, player);
      QString refusal;
      try {
        w.write(player);
      } catch (const StateError& e) {
        // Only a StateError is read as a refusal; another exception type leaves the loop and fails
        // the test. An empty code means the write went through.
        refusal = e.code();
      }
      EXPECT_EQ(refusal.isEmpty(), k.written) << w.name << ": " << k.name << " " << refusal.toStdString();
      if (!k.written) {
        EXPECT_EQ(refusal, QStringLiteral("permission_denied")) << w.name << ": " << k.name;
      }
      // A refused write must leave the count untouched, so an error raised after a row was already
      // stored would fail here even though the code is right.
      EXPECT_EQ(count(w.rows, player) - before, k.written ? w.change : 0) << w.name << ": " << k.name;
    }
  }
}

// The check follows the session at the write, not one the providers saw
// earlier on the event loop, and the refusal reads in the member's language.
TEST_F(StoreRightsTest, TheSessionAtTheWriteCountsAndTheRefusalIsTold) {
  signIn(0, 2);
  // Gives derived providers the chance to take in level 2. A store that relied on their value
  // instead of asking the session would still see 2 at the attempt below and record it.
  test::drainEvents();
  signIn(0, 1);  // lowered, and no event loop turn since
  RecordAttemptArgs a;
  a.challengeId = challenge;
  a.organizationId = org;
  a.playerId = QStringLiteral("me");
  QString failure;
  try {
    challenges().recordAttempt(a);
  } catch (const StateError& e) {
    // The message, not the code, is kept, because friendlyErrorText works from the error's text.
    failure = e.message();
  }
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM club_challenge_attempts WHERE player_id = ?"), a.playerId), 0);
  EXPECT_EQ(friendlyErrorText(AppLocalizations::forLanguage(Language::de), failure),
            QStringLiteral("Dafür fehlt dir die Berechtigung."));
  EXPECT_EQ(friendlyErrorText(AppLocalizations::forLanguage(Language::en), failure),
            QStringLiteral("You don't have permission to do that."));
  EXPECT_EQ(friendlyErrorText(AppLocalizations::forLanguage(Language::fr), failure),
            QStringLiteral("Tu n'as pas l'autorisation de faire cela."));
  // Nobody signed in: a local database without accounts checks nothing.
  session->setUser(std::nullopt);
  EXPECT_NO_THROW(challenges().recordAttempt(a));
}

// A user of role `role` acting for player "me", with `level` in every area
// (none: the role's defaults).
db::User userOf(int role, std::optional<int> level) {
  db::User u;
  u.id = QStringLiteral("u1");
  u.role = role;
  u.playerId = QStringLiteral("me");
  // No level and level 0 are different inputs: without one the field stays unset and the role
  // decides, while 0 is encoded explicitly for each area.
  if (level) {
    std::vector<std::pair<QString, int>> levels;
    for (const char* a : {"masterdata", "tournaments", "venues", "scoreboard", "helpers", "events", "challenges"})
      levels.emplace_back(QString::fromLatin1(a), *level);
    u.modulePermissions = auth::encodeModulePermissions(levels);
  }
  return u;
}

// Whether the stores over `db` take a write of `table` with `op` for `player`
// from `user`.
bool storesTake(db::AppDatabase& db, const db::User& user, const QString& table, QChar op, const QString& player) {
  setStoreActor(db, [user] { return std::optional<db::User>(user); });
  bool taken = true;
  try {
    requireRowRight(db, table, op, {player});
  } catch (const StateError&) {
    taken = false;
  }
  // Reached after a refusal too, since the catch above swallows it; the next caller then starts
  // without an actor.
  setStoreActor(db, {});
  return taken;
}

// The stores and the screens decide by one rule: for every action that
// writes a table of no tournament, a member's own row or anybody's, each
// role at each level (and at its defaults) is taken by the stores exactly
// when the screens offer it.
TEST(StoreRights, TheStoresTakeWhatTheScreensOffer) {
  QTemporaryDir dir;
  // No players or guardians are inserted, so other has no tie to me and can serve as anyone else's
  // row.
  db::AppDatabase db(db::AppDatabase::localOnly(dir.path()));
  int compared = 0;
  for (const auth::ActionOffer& a : auth::actionOffers()) {
    const auth::TableWriteRule* rule = auth::tableWriteRule(a.table);
    // Tables without a rule are passed over, as are rules that depend on a tournament or carry a
    // special condition: storesTake hands over just a player id, which could not settle those.
    if (!rule || a.tournamentRow || !rule->tournamentColumn.isEmpty() || !rule->special.isEmpty()) continue;
    for (int role = 0; role <= 6; ++role)
      for (std::optional<int> level : {std::optional<int>(), std::optional<int>(0), std::optional<int>(1),
                                       std::optional<int>(2), std::optional<int>(3)}) {
        const db::User user = userOf(role, level);
        SCOPED_TRACE(a.id.toStdString() + " role " + std::to_string(role) + " level " +
                     (level ? std::to_string(*level) : std::string("default")));
        const bool offered = auth::offers(a.id, user, {.own = a.ownRow});
        const QString player = a.ownRow ? QStringLiteral("me") : QStringLiteral("other");
        EXPECT_EQ(storesTake(db, user, a.table, a.op, player), offered);
        if (a.ownRow) {
          EXPECT_EQ(mayWriteOwnRow(user, a.table, a.op), offered);
        }
        ++compared;
      }
  }
  // If the filter above skipped every action, the loops would pass without a single check; this
  // makes that a failure.
  EXPECT_GT(compared, 0);
}

// What the rule gives each role, as the stores always gave it: a member
// records his own attempt from the write level and anybody's at the manage
// level, edits his own player row at any level; a director manages unless
// lowered; a senior has the read level; read-only sessions write nothing.
TEST(StoreRights, EachRoleKeepsWhatItWrote) {
  const QString attempts = QStringLiteral("club_challenge_attempts"), players = QStringLiteral("players");
  // own is the expected answer for a row of me, any for a row of other. Role 0 at level 2 records
  // an attempt for me but not for other, and at level 0 still edits his own player row. Level 0
  // does not lower role 1, while level 1 does lower role 2; roles 4 and 5 are refused even at
  // level 3.
  const struct {
    int role;
    std::optional<int> level;
    QString table;
    QChar op;
    bool own, any;
  } cases[] = {
      {0, 1, attempts, u'i', false, false},  {0, 2, attempts, u'i', true, false},  {0, 3, attempts, u'i', true, true},
      {0, 2, attempts, u'd', true, false},   {0, 0, players, u'u', true, false},   {0, 2, players, u'u', true, true},
      {0, 3, players, u'd', true, true},     {2, {}, attempts, u'i', true, true},  {2, 1, attempts, u'i', false, false},
      {6, {}, attempts, u'i', false, false}, {4, 3, attempts, u'i', false, false}, {5, 3, players, u'u', false, false},
      {1, 0, attempts, u'd', true, true},    {3, {}, players, u'd', true, true},
  };
  QTemporaryDir dir;
  db::AppDatabase db(db::AppDatabase::localOnly(dir.path()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table.toStdString() + " " + QString(c.op).toStdString() + " role " + std::to_string(c.role));
    const db::User user = userOf(c.role, c.level);
    // The answer for an own row is checked on two paths, the direct question and the stores' check
    // with me, so the two cannot drift apart unnoticed.
    EXPECT_EQ(mayWriteOwnRow(user, c.table, c.op), c.own);
    EXPECT_EQ(storesTake(db, user, c.table, c.op, QStringLiteral("me")), c.own);
    EXPECT_EQ(storesTake(db, user, c.table, c.op, QStringLiteral("other")), c.any);
  }
}

}  // namespace
}  // namespace kx
