/*
 * Checks the container's derived and streamed values against a real local database: a test writes
 * rows or swaps the session, lets the event loop run and reads the value that results. The Streams
 * fixture supplies the container, a fixed session and a clock that moves only when told to.
 * Because values arrive asynchronously, tests either hold a provider and wait for a condition, or
 * drain the loop through settled. Two fakes take the place of the sync service at different
 * depths, one feeding finished statuses and the other acting as the client beneath the service
 * database. Plain tests cover the pure rules in tables.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>

#include "core/providers/provider_container.h"
#include "core/providers/reread_source.h"
#include "core/ocr/ocr_providers.h"
#include "core/ocr/tesseract_engine.h"
#include "core/providers/admin_providers.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_views.h"
#include "core/providers/venue_providers.h"
#include "core/util/pending_work.h"
#include "core/settings/preference_store.h"
#include "core/util/clock.h"
#include "support/event_loop.h"

namespace kx::providers {
namespace {

// Rows inserted without an organisation are listed for a user of this one, which lets the
// fixture's rows leave the column out.
const QString kOrg = QStringLiteral("00000000-0000-0000-0000-000000000001");
// Values: id, tournament, challenger, opponent, played, created.
const QString kGame = QStringLiteral(
    "INSERT INTO games (id, tournament_id, challenger_id, opponent_id, played_at, created_at, updated_at, "
    "score_challenger, score_opponent, winner_id, pos_challenger_before, pos_opponent_before, "
    "pos_challenger_after, pos_opponent_after) SELECT column1, column2, column3, column4, column5, column6, "
    "column6, 13, 7, column3, 2, 1, 1, 2 FROM (VALUES ");

// A container over a fresh database with a fixed session, the seen and
// selection controllers installed, and a few rows to list.
struct Streams : ::testing::Test {
  QTemporaryDir dir;
  ProviderContainer c;
  std::shared_ptr<FixedSession> session = std::make_shared<FixedSession>();
  // 1000 days after the epoch in microseconds; the LL suffix keeps the product from overflowing an
  // int. Time stands still until a test calls advanceSeconds.
  std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Timestamp::utc(1000LL * 86400 * 1000000));
  std::shared_ptr<PreferenceStore> prefs;
  std::shared_ptr<GamesSeenController> gamesSeen;
  std::shared_ptr<ChatSeenController> chatSeen;

  void SetUp() override {
    // Installed before the seen controllers load, so their starting mark and the ?1 of the
    // inserted rows are the same instant.
    Clock::setInstance(clock);
    c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
    c.overrideAuthService(session);
    prefs = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c.overrideSelectedTournamentController(SelectedTournamentController::load(prefs));
    gamesSeen = GamesSeenController::load(prefs);
    chatSeen = ChatSeenController::load(prefs);
    c.overrideGamesSeenController(gamesSeen);
    c.overrideChatSeenController(chatSeen);
    c.overrideListFiltersController(ListFiltersController::load(prefs));
    adminProviders(c).overrideAdminToolsController(std::make_shared<AdminToolsController>(prefs));

    exec(
        "INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at) "
        "VALUES ('t1', 't1', ?1, 2, ?1, ?1)");
    // p1 is the player that user() signs in by default. Only p1 is entered in t1 below, which the
    // player count relies on.
    exec(
        "INSERT INTO players (id, first_name, last_name, created_at, updated_at) VALUES "
        "('p1', 'p1', 'X', ?1, ?1), ('p2', 'p2', 'X', ?1, ?1), ('p3', 'p3', 'X', ?1, ?1), "
        "('ward', 'ward', 'X', ?1, ?1)");
    exec(
        "INSERT INTO tournament_players (id, tournament_id, player_id, start_position, current_position, "
        "created_at, updated_at) VALUES ('tp1', 't1', 'p1', 1, 1, ?1, ?1)");
  }
  // The clock is shared by the whole process; left in place, this fixed one would carry over into
  // the next test.
  void TearDown() override { Clock::setInstance(nullptr); }

  // Statements over fixed texts; ?1 is the current time, ?2 a minute later.
  void exec(const QString& sql) {
    db::SqlArgs args;
    // ?2 is looked for first because a text may hold both markers and then needs both values. A
    // text without markers is executed with none.
    if (sql.contains(QLatin1String("?2"))) args = {now(), later()};
    else if (sql.contains(QLatin1String("?1"))) args = {now()};
    c.databaseProvider().execute(sql, args);
  }
  void exec(const char* sql) { exec(QString::fromUtf8(sql)); }
  QString now() const { return clock->nowUtc().toStorageText(); }
  QString later() const { return clock->nowUtc().addSeconds(60).toStorageText(); }

  static db::User user(int role, std::optional<QString> playerId = QStringLiteral("p1"),
                       std::optional<QString> org = kOrg) {
    db::User u;
    u.id = QStringLiteral("u1");
    u.role = role;
    u.playerId = std::move(playerId);
    u.organizationId = std::move(org);
    return u;
  }
  template <class P>
  static auto settled(const std::shared_ptr<P>& p) {
    // The caller's shared pointer, even a temporary one, keeps the provider alive while the loop
    // runs, and the value is returned as a copy that survives it. A value that is still loading
    // afterwards is returned as it is.
    test::drainEvents(30);
    return p->value();
  }
};

TEST_F(Streams, OrganisationAndPlayerGuardsGiveEmptyLists) {
  // One row per list, so a closed guard shows as size 0 and an open one as size 1.
  exec("INSERT INTO club_events (id, title, created_at, updated_at) VALUES ('e1', 'Training', ?1, ?1)");
  exec("INSERT INTO event_polls (id, title, created_at, updated_at) VALUES ('poll', 'Wann?', ?1, ?1)");
  exec(
      "INSERT INTO player_friends (id, requester_id, addressee_id, status, created_at, updated_at) "
      "VALUES ('f1', 'p1', 'p2', 1, ?1, ?1)");
  exec("INSERT INTO club_challenges (id, title, created_at, updated_at) VALUES ('cc', 'Schuss', ?1, ?1)");
  exec(
      "INSERT INTO player_guardians (id, guardian_player_id, child_player_id, created_at, updated_at) "
      "VALUES ('g1', 'p1', 'ward', ?1, ?1)");
  exec(
      "INSERT INTO messages (id, player_id, kind, title, body, created_at, updated_at) "
      "VALUES ('m1', 'p1', 1, 'Ergebnis', 'x', ?1, ?1)");

  struct Case {
    const char* name;
    std::function<size_t()> size;
  };
  const std::vector<Case> cases = {
      {"clubEvents", [&] { return settled(clubLifeProviders(c).clubEventsProvider()).valueOr({}).size(); }},
      {"eventPolls", [&] { return settled(clubLifeProviders(c).eventPollsProvider()).valueOr({}).size(); }},
      {"playerFriends", [&] { return settled(clubChallengeProviders(c).playerFriendsProvider()).valueOr({}).size(); }},
      {"clubChallenges",
       [&] { return settled(clubChallengeProviders(c).clubChallengesProvider()).valueOr({}).size(); }},
      {"playerGuardians", [&] { return settled(masterDataProviders(c).playerGuardiansProvider()).valueOr({}).size(); }},
      {"playerMessages", [&] { return settled(clubLifeProviders(c).playerMessagesProvider()).valueOr({}).size(); }},
      {"unreadMessages", [&] { return settled(clubLifeProviders(c).unreadMessagesProvider()).valueOr({}).size(); }},
  };
  // Matched to cases by index; a new case needs its flag at the same position. The first five
  // lists open with an organisation, the two message lists with a player.
  const bool orgGuarded[] = {true, true, true, true, true, false, false};

  // hasOrg and hasPlayer state which guards should open. An empty player id counts as no player,
  // so that session sees events but no messages; the one without an organisation sees messages but
  // no events.
  struct Session {
    const char* name;
    std::optional<db::User> user;
    bool hasOrg, hasPlayer;
  } sessions[] = {
      {"nobody", std::nullopt, false, false},
      {"no organisation", user(0, QStringLiteral("p1"), std::nullopt), false, true},
      {"empty player id", user(0, QString(), kOrg), true, false},
      {"member", user(0), true, true},
  };
  for (const auto& s : sessions) {
    session->setUser(s.user);
    for (size_t i = 0; i < cases.size(); ++i) {
      const bool open = orgGuarded[i] ? s.hasOrg : s.hasPlayer;
      EXPECT_EQ(cases[i].size(), open ? 1u : 0u) << cases[i].name << " for " << s.name;
    }
  }
}

// Another club's players on the same device and deleted ones never reach the
// master-data screens; switching club switches the list.
TEST_F(Streams, CurrentClubPlayersFollowTheOrganisationAndWrites) {
  const QString other = QStringLiteral("00000000-0000-0000-0000-0000000000ff");
  c.databaseProvider().execute(
      QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES (?1, 'B', ?2, ?2)"),
      {other, now()});
  exec(
      "INSERT INTO players (id, first_name, last_name, deleted_at, created_at, updated_at) "
      "VALUES ('gone', 'gone', 'X', ?1, ?1, ?1)");
  c.databaseProvider().execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, "
                                              "created_at, updated_at) VALUES ('b1', ?1, 'b1', 'Y', ?2, ?2)"),
                               {other, now()});
  auto ids = [&] {
    QStringList out;
    // valueOr turns a list that has not arrived into an empty one, and sorting makes the
    // comparison independent of the list's order.
    for (const auto& p : settled(masterDataProviders(c).currentOrgPlayersProvider()).valueOr({})) out << p.id;
    out.sort();
    return out;
  };
  session->setUser(std::nullopt);
  EXPECT_TRUE(ids().isEmpty());
  session->setUser(user(1));
  EXPECT_EQ(ids(), (QStringList{"p1", "p2", "p3", "ward"}));
  session->setUser(user(1, std::nullopt, other));
  EXPECT_EQ(ids(), QStringList{"b1"});
  c.databaseProvider().execute(QStringLiteral("INSERT INTO players (id, organization_id, first_name, last_name, "
                                              "created_at, updated_at) VALUES ('b2', ?1, 'b2', 'Y', ?2, ?2)"),
                               {other, now()});
  EXPECT_EQ(ids(), (QStringList{"b1", "b2"}));
}

TEST_F(Streams, GuardedListFollowsWritesAndKeptFamiliesStay) {
  session->setUser(user(0));
  // Held in a variable so the same provider lives through the insert; a fresh one would simply
  // read the row and prove nothing about following writes.
  auto events = clubLifeProviders(c).clubEventsProvider();
  ASSERT_TRUE(test::waitUntil([&] { return events->value().isData(); }));
  EXPECT_TRUE(events->value().data->empty());
  exec("INSERT INTO club_events (id, title, created_at, updated_at) VALUES ('e1', 'Training', ?1, ?1)");
  ASSERT_TRUE(test::waitUntil([&] { return events->value().data->size() == 1; }));

  // Kept families outlive their holders; an ordinary family does not.
  const auto* slotList = clubLifeProviders(c).helperSlotsProvider(QStringLiteral("t1")).get();
  // Each pointer comes from a holder that is gone at the end of its statement. The pointers are
  // only compared, never dereferenced; asking again must give the same address for a family that
  // is kept.
  const auto* signups = clubLifeProviders(c).helperSlotSignupsProvider(QStringLiteral("t1")).get();
  const auto* summary = clubLifeProviders(c).tournamentSummaryEventsProvider(QStringLiteral("t1")).get();
  EXPECT_EQ(clubLifeProviders(c).helperSlotsProvider(QStringLiteral("t1")).get(), slotList);
  EXPECT_EQ(clubLifeProviders(c).helperSlotSignupsProvider(QStringLiteral("t1")).get(), signups);
  EXPECT_EQ(clubLifeProviders(c).tournamentSummaryEventsProvider(QStringLiteral("t1")).get(), summary);
  // A QPointer clears itself when its object is destroyed. The provider here is a temporary, so at
  // the end of this statement its watch should be gone too.
  QPointer<const db::WatchBase> deadlines =
      tournamentProviders(c).tournamentDeadlinesStreamProvider(QStringLiteral("t1"))->watch();
  EXPECT_TRUE(deadlines.isNull());
}

TEST_F(Streams, TournamentListsHeadToHeadAndPlayerCounts) {
  // Three tournaments separate the lists: t1 in progress, done finished, bin deleted. Only t1 is
  // in the header list, done joins it in the full list, and bin appears in the trash alone
  // although its status is 2 as well.
  exec(
      "INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at) "
      "VALUES ('done', 'done', ?1, 3, ?1, ?1)");
  exec(
      "INSERT INTO tournaments (id, name, start_date, status, created_at, updated_at, deleted_at) "
      "VALUES ('bin', 'bin', ?1, 2, ?1, ?1, ?1)");
  exec(kGame + "('g1', 't1', 'p1', 'p2', ?1, ?1))");
  auto ids = [](const std::vector<db::Tournament>& l) {
    QStringList out;
    for (const auto& t : l) out << t.id;
    out.sort();
    return out;
  };
  EXPECT_EQ(ids(settled(tournamentProviders(c).headerTournamentsProvider()).valueOr({})), QStringList({"t1"}));
  EXPECT_EQ(ids(settled(tournamentProviders(c).tournamentsStreamProvider()).valueOr({})), QStringList({"done", "t1"}));
  EXPECT_EQ(ids(settled(tournamentProviders(c).tournamentTrashProvider()).valueOr({})), QStringList({"bin"}));

  const auto counts = settled(tournamentProviders(c).tournamentPlayerCountsProvider()).valueOr({});
  EXPECT_EQ(counts.at(QStringLiteral("t1")), 1);
  EXPECT_EQ(counts.count(QStringLiteral("done")), 0u);  // no entry rather than a zero

  const auto ab =
      settled(tournamentProviders(c).headToHeadProvider(QStringLiteral("p1"), QStringLiteral("p2"))).valueOr({});
  const auto ba =
      settled(tournamentProviders(c).headToHeadProvider(QStringLiteral("p2"), QStringLiteral("p1"))).valueOr({});
  ASSERT_EQ(ab.size(), 1u);
  ASSERT_EQ(ba.size(), 1u);
  EXPECT_EQ(ab[0].game.id, ba[0].game.id);
  // p2 is not entered in any tournament, so his id can come only from the game g1; p3 has neither
  // an entry nor a game and is missing.
  EXPECT_EQ(settled(tournamentProviders(c).activePlayerIdsProvider()).valueOr({}), QSet<QString>({"p1", "p2"}));
}

TEST_F(Streams, BadgesCountForTheCurrentPlayerInTheActiveTournament) {
  session->setUser(user(1));  // an admin sees the tournament whether or not he plays
  // Seen at "now"; everything below is created a minute later.
  exec(kGame + "('own', 't1', 'p1', 'p2', ?1, ?2), ('others', 't1', 'p2', 'p3', ?1, ?2))");
  // For p1 only c2 and c3 are unread: c1 is his own, and c0 was created exactly at the seen mark
  // rather than after it. c3 shows that a message without an author counts as someone else's.
  exec(
      "INSERT INTO tournament_chat_messages (id, tournament_id, author_player_id, author_name, body, created_at, "
      "updated_at) VALUES ('c1', 't1', 'p1', 'Ich', 'hallo', ?2, ?2), ('c2', 't1', 'p2', 'Du', 'hallo', ?2, ?2), "
      "('c3', 't1', NULL, 'System', 'hallo', ?2, ?2), ('c0', 't1', 'p2', 'Du', 'alt', ?1, ?1)");
  // ch1 is open and directed at p1, ch2 has status 1, and ch3 is open but between two others. What
  // counts is status 0 with the current player as opponent.
  exec(
      "INSERT INTO challenges (id, tournament_id, challenger_id, opponent_id, status, created_at, updated_at) "
      "VALUES ('ch1', 't1', 'p2', 'p1', 0, ?1, ?1), ('ch2', 't1', 'p1', 'p3', 1, ?1, ?1), "
      "('ch3', 't1', 'p2', 'p3', 0, ?1, ?1)");

  auto games = tournamentProviders(c).newGamesCountProvider();
  auto chat = clubLifeProviders(c).unreadChatCountProvider();
  auto open = tournamentProviders(c).openChallengeCountProvider();
  ASSERT_TRUE(test::waitUntil([&] { return games->value().data == 1 && chat->value().data == 2; }));
  EXPECT_EQ(settled(open).data, 1);  // only ch1: open and his; ch2 is accepted

  // Acting for a ward counts for the ward's player.
  c.activePlayerOverrideProvider().set(QStringLiteral("p3"));
  // p3 wrote none of the messages, so c1 joins c2 and c3 and the count rises from 2 to 3; c0 stays
  // seen.
  ASSERT_TRUE(test::waitUntil([&] { return chat->value().data == 3; }));
  EXPECT_EQ(settled(games).data, 1);  // "own" now counts, "others" is his
  EXPECT_EQ(open->value().data, 1);   // ch3

  // Marking the chat seen drops its count.
  clock->advanceSeconds(120);
  chatSeen->markSeen();
  ASSERT_TRUE(test::waitUntil([&] { return chat->value().data == 0; }));

  // Without an active tournament every count is 0.
  exec("UPDATE tournaments SET status = 3");
  ASSERT_TRUE(
      test::waitUntil([&] { return games->value().data == 0 && chat->value().data == 0 && open->value().data == 0; }));
}

TEST_F(Streams, PersonalSetsAndWards) {
  exec(
      "INSERT INTO player_guardians (id, guardian_player_id, child_player_id, created_at, updated_at) "
      "VALUES ('g1', 'p1', 'ward', ?1, ?1)");
  // p1 is the requester in f1 and the addressee in f2, so friendship must be read in both
  // directions. f3 has status 0 and does not make the ward a friend.
  exec(
      "INSERT INTO player_friends (id, requester_id, addressee_id, status, created_at, updated_at) "
      "VALUES ('f1', 'p1', 'p2', 1, ?1, ?1), ('f2', 'p3', 'p1', 1, ?1, ?1), ('f3', 'p1', 'ward', 0, ?1, ?1)");
  // p2 leads the group and the ward is its only member, so p1 has no tie to the event aimed at it
  // until he acts for the ward.
  exec(
      "INSERT INTO player_groups (id, name, leader_player_id, created_at, updated_at) "
      "VALUES ('grp', 'Jugend', 'p2', ?1, ?1)");
  exec("INSERT INTO player_group_members (id, group_id, player_id, created_at) VALUES ('gm', 'grp', 'ward', ?1)");
  exec(
      "INSERT INTO club_events (id, title, target_group_ids, created_at, updated_at) "
      "VALUES ('youth', 'Jugend', 'grp', ?1, ?1)");

  session->setUser(user(0));
  auto wards = masterDataProviders(c).myWardIdsProvider();
  auto friends = clubChallengeProviders(c).myFriendIdsProvider();
  auto mine = clubLifeProviders(c).myEventIdsProvider();
  auto groups = masterDataProviders(c).playerGroupsByPlayerProvider();
  ASSERT_TRUE(test::waitUntil([&] { return wards->value().data == QSet<QString>({"ward"}); }));
  ASSERT_TRUE(test::waitUntil([&] { return friends->value().data == QSet<QString>({"p2", "p3"}); }));
  EXPECT_TRUE(settled(mine).data->isEmpty());
  // The map is keyed by member, and a player without a group has no key at all rather than an
  // empty list.
  EXPECT_EQ(settled(groups).data->value(QStringLiteral("ward")).size(), 1u);
  EXPECT_FALSE(groups->value().data->contains(QStringLiteral("p1")));

  // Friends and events follow the acting player, the ward set does not. If it did, it would be
  // empty now, as the ward has no wards of his own.
  c.activePlayerOverrideProvider().set(QStringLiteral("ward"));
  ASSERT_TRUE(test::waitUntil([&] { return mine->value().data == QSet<QString>({"youth"}); }));
  EXPECT_TRUE(settled(friends).data->isEmpty());            // the ward's friends: only a pending request
  EXPECT_EQ(wards->value().data, QSet<QString>({"ward"}));  // stays with the signed-in user's own player
}

TEST(PersonalSets, MyEventsTable) {
  // He leads this group but is not in memberIds, so leading has to count by itself.
  PlayerGroupWithMembers led;
  led.group.id = QStringLiteral("led");
  led.group.leaderPlayerId = QStringLiteral("me");
  PlayerGroupWithMembers member;
  member.group.id = QStringLiteral("member");
  member.memberIds = {QStringLiteral("me")};
  PlayerGroupWithMembers other;
  other.group.id = QStringLiteral("other");
  other.memberIds = {QStringLiteral("you")};
  const std::vector<PlayerGroupWithMembers> groups = {led, member, other};

  // An event is his when it names no group, when he leads or belongs to one of the named groups,
  // or when he created it or signed up. Target ids are split at commas and trimmed: 'other,
  // member' matches through member, and ' , ,' leaves no id and so is open to everybody. A group
  // that no longer exists matches nobody, which keeps the event closed unless he created it or
  // signed up.
  struct Case {
    const char* name;
    std::optional<QString> targets;
    std::optional<QString> createdBy;
    bool signedUp;
    bool mine;
  } cases[] = {
      {"open to everybody", std::nullopt, std::nullopt, false, true},
      {"only commas and blanks", QStringLiteral(" , ,"), std::nullopt, false, true},
      {"a group he leads", QStringLiteral("led"), std::nullopt, false, true},
      {"a group he belongs to", QStringLiteral("other, member"), std::nullopt, false, true},
      {"another group", QStringLiteral("other"), std::nullopt, false, false},
      {"a deleted group", QStringLiteral("gone"), std::nullopt, false, false},
      {"a deleted group he created", QStringLiteral("gone"), QStringLiteral("me"), false, true},
      {"a deleted group he signed up for", QStringLiteral("gone"), std::nullopt, true, true},
  };
  for (const auto& k : cases) {
    db::ClubEvent e;
    e.id = QStringLiteral("e");
    e.targetGroupIds = k.targets;
    e.createdBy = k.createdBy;
    std::vector<db::ClubEventSignup> signups;
    if (k.signedUp) {
      db::ClubEventSignup s;
      s.eventId = e.id;
      s.playerId = QStringLiteral("me");
      signups.push_back(s);
    }
    EXPECT_EQ(myEventIds({e}, signups, groups, QStringLiteral("me")).contains(e.id), k.mine) << k.name;
  }
}

TEST_F(Streams, VenueListsAndWeatherFollowTheSwitches) {
  session->setUser(user(1));
  exec("INSERT INTO venues (id, name, latitude, created_at, updated_at) VALUES ('v1', 'Platz', 48.1, ?1, ?1)");
  exec("INSERT INTO venue_lanes (id, venue_id, label, created_at, updated_at) VALUES ('l1', 'v1', 'Bahn 1', ?1, ?1)");
  exec("UPDATE organizations SET main_venue_id = 'v1', venues_enabled = 0");

  auto lanes = venueProviders(c).venueLanesProvider(QStringLiteral("v1"));
  auto labels = venueProviders(c).laneLabelsProvider();
  auto main = venueProviders(c).mainVenueIdProvider();
  ASSERT_TRUE(test::waitUntil([&] { return main->value().data == std::optional<QString>(QStringLiteral("v1")); }));
  EXPECT_TRUE(settled(lanes).data->empty());
  EXPECT_TRUE(settled(labels).data->isEmpty());

  exec("UPDATE organizations SET venues_enabled = 1");
  ASSERT_TRUE(test::waitUntil([&] { return lanes->value().data && lanes->value().data->size() == 1; }));
  ASSERT_TRUE(test::waitUntil([&] { return labels->value().data->value(QStringLiteral("l1")) == "Bahn 1"; }));

  // A venue with a latitude but no longitude has no weather, and nobody is asked.
  auto weather = venueProviders(c).venueWeatherProvider(QStringLiteral("v1"));
  // Waiting for data first separates a finished answer without weather from one that is still
  // loading.
  ASSERT_TRUE(test::waitUntil([&] { return weather->value().isData(); }));
  EXPECT_FALSE(weather->value().data->has_value());
  struct Case {
    const char* name;
    std::optional<QString> venue;
    bool weatherOn;
  } cases[] = {{"no venue", std::nullopt, true},
               {"no longitude", QStringLiteral("v1"), true},
               {"unknown venue", QStringLiteral("nope"), true},
               {"weather switched off", QStringLiteral("v1"), false}};
  auto enabled = featureProviders(c).weatherFeatureEnabledProvider();
  for (const auto& k : cases) {
    exec(k.weatherOn ? "UPDATE organizations SET weather_enabled = 1" : "UPDATE organizations SET weather_enabled = 0");
    // The switch reaches the provider only through the event loop; calling attachVenueWeather
    // earlier could run it under the previous case's setting.
    ASSERT_TRUE(test::waitUntil([&] { return enabled->value().data == k.weatherOn; }));
    // Nothing is asked, nothing waits, nothing is attached.
    bool attached = false;
    venueProviders(c).attachVenueWeather(k.venue, [&](const QString&) { attached = true; });
    // The callback not having run yet proves little on its own; with no pending weather work
    // either, nothing is left that would run it later.
    EXPECT_EQ(PendingWork::instance().count(PendingKind::weather), 0) << k.name;
    EXPECT_FALSE(attached) << k.name;
  }
}

TEST(ScoreboardRules, EffectiveConfiguration) {
  // The organisation's row differs from the defaults in showClock, so a result shows which source
  // was used.
  db::Organization org;
  org.scoreboardConfig = QStringLiteral(R"({"showClock":false})");
  ScoreboardConfig noClock;
  noClock.showClock = false;
  ScoreboardConfig noRotation;
  noRotation.rotatePanel = false;
  const ScoreboardConfig& d = ScoreboardConfig::defaults();
  // An absent cloud text and an empty one are different. With none, the organisation's row applies
  // and the clock is hidden; with an empty, blank or unreadable one, the defaults apply and the
  // row is ignored. A text that turns rotatePanel off changes that setting and leaves the clock at
  // its default.
  struct Case {
    const char* name;
    std::optional<QString> cloud;
    bool withOrg;
    ScoreboardConfig settings;
  } cases[] = {
      {"no beamer: the local row", std::nullopt, true, noClock},
      {"no beamer, no organisation", std::nullopt, false, d},
      {"backend row without configuration", QString(), true, d},
      {"backend text", QStringLiteral(R"({"rotatePanel":false})"), true, noRotation},
      {"not JSON", QStringLiteral("{broken"), true, d},
      {"not an object", QStringLiteral("[1,2]"), true, d},
      {"blank", QStringLiteral("  "), true, d},
  };
  for (const auto& k : cases) {
    const auto text =
        effectiveScoreboardConfigText(k.cloud, k.withOrg ? std::optional<db::Organization>(org) : std::nullopt);
    EXPECT_TRUE(ScoreboardConfig::parse(text) == k.settings) << k.name;
  }
}

TEST_F(Streams, ScoreboardConfigFollowsTheBeamerAndControlNeedsTheRight) {
  session->setUser(user(1));
  exec(R"(UPDATE organizations SET scoreboard_config = '{"showClock":false}')");
  auto config = scoreboardProviders(c).scoreboardConfigProvider();
  ASSERT_TRUE(test::waitUntil([&] { return !config->value().data->showClock; }));
  scoreboardProviders(c).scoreboardConfigCloudProvider().set(
      QString());  // a beamer polls a backend row without configuration
  ASSERT_TRUE(test::waitUntil([&] { return *config->value().data == ScoreboardConfig::defaults(); }));
  scoreboardProviders(c).scoreboardConfigCloudProvider().set(std::nullopt);  // the beamer closed
  ASSERT_TRUE(test::waitUntil([&] { return !config->value().data->showClock; }));

  auto& control = scoreboardProviders(c).scoreboardControlAllowedProvider();
  EXPECT_TRUE(*control.value().data);
  session->setUser(user(0));
  ASSERT_TRUE(test::waitUntil([&] { return !*control.value().data; }));
}

TEST_F(Streams, FeatureProvidersAndAdminTools) {
  session->setUser(user(1));
  exec("UPDATE organizations SET events_enabled = 1, helpers_enabled = 1");
  exec("UPDATE players SET events_opt_out = 1 WHERE id = 'p1'");
  auto events = featureProviders(c).eventsFeatureEnabledProvider();
  auto tab = featureProviders(c).eventsTabVisibleProvider();
  auto optOut = featureProviders(c).playerEventsOptOutProvider();
  auto helpers = featureProviders(c).helpersFeatureEnabledProvider();
  ASSERT_TRUE(test::waitUntil([&] { return events->value().data == true && helpers->value().data == true; }));
  ASSERT_TRUE(test::waitUntil([&] { return optOut->value().data == true; }));
  EXPECT_FALSE(*settled(tab).data);  // his own opt-out hides the tab even for an admin
  // The opt-out hides the tab but does not take away the admin's right to write events.
  EXPECT_TRUE(*settled(featureProviders(c).eventsWritableProvider()).data);

  auto viewer = user(4);
  // helpers_enabled is still 1, so the refusal comes from role 4 and not from the feature switch.
  session->setUser(viewer);
  auto writable = featureProviders(c).helpersWritableProvider();
  EXPECT_FALSE(*settled(writable).data);

  // The partner club's admins see the tools only while the switch is on.
  session->setUser(user(1));
  auto& tools = adminProviders(c).adminToolsVisibleProvider();
  ASSERT_TRUE(test::waitUntil([&] { return tools.value().data == true; }));
  // The first true above rests on the switch, which starts on. With it off, the tools vanish only
  // for an admin of the partner club, so renaming the organisation brings them back with the
  // switch still off.
  adminProviders(c).adminToolsControllerProvider().setEnabled(false);
  ASSERT_TRUE(test::waitUntil([&] { return tools.value().data == false; }));
  exec("UPDATE organizations SET name = 'Anderer Verein'");
  ASSERT_TRUE(test::waitUntil([&] { return tools.value().data == true; }));
}

TEST(AdminTools, VisibilityTable) {
  db::Organization partner;
  // Surrounding blanks and letter case do not matter: this spelling is still taken for the
  // partner.
  partner.name = QStringLiteral("  velmora ");
  db::Organization other;
  other.name = QStringLiteral("Andere");
  // Hiding takes three things at once: role 1 or 3, the partner club and the switch off. Role 1
  // without any organisation sees the tools, and roles 0 and 2 get true as well, so true here is
  // not itself a sign of admin rights.
  struct Case {
    int role;
    std::optional<db::Organization> org;
    bool on, visible;
  } cases[] = {{0, partner, false, true},     {2, partner, false, true}, {1, partner, false, false},
               {3, partner, false, false},    {1, partner, true, true},  {1, other, false, true},
               {1, std::nullopt, false, true}};
  for (const auto& k : cases) {
    db::User u;
    u.role = k.role;
    EXPECT_EQ(adminToolsVisible(auth::Permissions(u), k.org, k.on), k.visible) << k.role;
  }
}

// A sync service whose status the test sets.
class FakeSyncService : public SyncServiceDatabase {
 public:
  std::optional<SyncServiceStatus> status() const override { return status_; }
  sync::SyncServiceClient& client() override { throw StateError(QStringLiteral("no client")); }
  std::shared_ptr<sync::SupabaseConnector> newConnector() override { return nullptr; }
  void set(std::optional<SyncServiceStatus> s) {
    // Stored before the signal goes out, because a directly connected slot may read status() while
    // emit is still running.
    status_ = s;
    emit changed();
  }

 private:
  std::optional<SyncServiceStatus> status_;
};

TEST_F(Streams, StalledCheckTicksAndFollowsTheStatus) {
  auto service = std::make_shared<FakeSyncService>();
  c.overridePowerSyncDatabase(service);
  auto stalled = c.powerSyncStalledProvider();
  auto offline = c.offlineProvider();
  EXPECT_TRUE(c.syncStatusProvider()->value().isLoading());
  EXPECT_FALSE(*settled(offline).data);  // status not known yet

  service->set(SyncServiceStatus{true, false, false, std::nullopt});  // connected, never synchronised
  // The advances add up: 80, 90 and 91 seconds since the connection. The limit has to be exceeded,
  // not merely reached.
  struct Step {
    int advance;
    bool stalled;
  } steps[] = {{80, false}, {10, false}, {1, true}};  // exactly 90 s is not stalled
  for (const auto& k : steps) {
    clock->advanceSeconds(k.advance);
    // Moving the fixed clock notifies nobody, so the check is run by hand.
    stalled->tick();
    test::drainEvents(10);
    EXPECT_EQ(*stalled->value().data, k.stalled) << k.advance;
  }
  service->set(SyncServiceStatus{false, false, false, std::nullopt});  // reflected without a tick
  ASSERT_TRUE(test::waitUntil([&] { return stalled->value().data == false && offline->value().data == true; }));

  const Timestamp t = clock->nowUtc();
  // Once a synchronisation is on record, its age decides instead: 240 seconds are accepted and 360
  // are stalled, so the 90 second limit no longer applies.
  service->set(SyncServiceStatus{true, false, true, t.addSeconds(-240)});
  ASSERT_TRUE(test::waitUntil([&] { return stalled->value().data == false; }));
  service->set(SyncServiceStatus{true, false, true, t.addSeconds(-360)});
  ASSERT_TRUE(test::waitUntil([&] { return stalled->value().data == true; }));
}

TEST_F(Streams, WithoutASyncServiceNothingIsStalledOrOffline) {
  auto stalled = c.powerSyncStalledProvider();
  // An hour is far beyond the limits of the previous test, so a check that ignored the missing
  // service would report a stall.
  clock->advanceSeconds(3600);
  stalled->tick();
  EXPECT_FALSE(*settled(stalled).data);
  EXPECT_FALSE(*settled(c.offlineProvider()).data);
  EXPECT_TRUE(c.syncStatusProvider()->value().isLoading());
  EXPECT_EQ(c.supabaseDirectSyncProvider(), nullptr);
  EXPECT_EQ(c.powerSyncDatabaseProvider(), nullptr);
  bool refreshed = false;
  // The callback has to come even without a service, and before refresh returns, or whoever waits
  // for the end of a refresh would go on waiting.
  c.powerSyncRefreshServiceProvider().refresh([&] { refreshed = true; });
  EXPECT_TRUE(refreshed);
}

// A sync service client that reports what the test tells it.
class FakeClient : public sync::SyncServiceClient {
 public:
  bool isConnected() const override { return connected; }
  void connect(std::shared_ptr<sync::SupabaseConnector>) override { ++connects; }
  void disconnect(std::function<void()> done) override { done(); }
  void close(std::function<void()> done) override { done(); }
  std::unique_ptr<sync::CrudBatch> nextCrudBatch() override { return nullptr; }
  void setStatusListener(std::function<void(const sync::SyncServiceStatus&)> l) override { listener = std::move(l); }
  bool connected = false;
  int connects = 0;
  std::function<void(const sync::SyncServiceStatus&)> listener;
};

TEST_F(Streams, ClientStatusCountsACompletedDownloadAsASynchronisation) {
  // Declared before the database that refers to it, so it is destroyed later than this function's
  // own hold on that database. The container lives longer still, which is why the override is
  // taken back at the end.
  FakeClient client;
  auto database = std::make_shared<ClientSyncServiceDatabase>(client, nullptr);
  c.overridePowerSyncDatabase(database);
  auto status = c.syncStatusProvider();
  EXPECT_TRUE(status->value().isLoading());
  // hasSynced turns true only when downloading falls back to false after having been true: not in
  // step 2 while it runs, but in step 3. Losing the connection in step 4 does not undo it.
  struct Step {
    bool connected, downloading, hasSynced;
  } steps[] = {{true, false, false}, {true, true, false}, {true, false, true}, {false, false, true}};
  for (const auto& k : steps) {
    client.listener({k.connected, k.downloading});
    test::drainEvents(10);
    ASSERT_TRUE(status->value().isData());
    EXPECT_EQ(status->value().data->connected, k.connected);
    EXPECT_EQ(status->value().data->hasSynced, k.hasSynced);
  }
  // The status sent by the client carries no time, so the moment comes from the fixed clock when
  // the download ended.
  EXPECT_EQ(status->value().data->lastSyncedAt, clock->nowUtc());
  // Both owners must let go, this variable and the container, before the service database is
  // destroyed and clears its listener. Otherwise it would still refer to client after this
  // function returns.
  database.reset();
  c.overridePowerSyncDatabase(nullptr);
  EXPECT_FALSE(bool(client.listener));  // released with the database
}

TEST(ContainerWiring, RealServicesWithoutOverrides) {
  QTemporaryDir dir;
  ProviderContainer c;
  c.overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::localOnly(dir.path())));
  // The authentication service is the real one, over the users repository.
  auth::AuthService* service = c.authService();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(c.authService(), service);
  EXPECT_FALSE(c.authServiceProvider().currentUser().has_value());
  auto& perms = c.permissionsProvider();
  // The fresh database holds no session to restore; the service still has to count as initialised,
  // with no user.
  service->restoreSession();
  EXPECT_TRUE(service->isInitialized());
  EXPECT_FALSE(perms.value().data->user().has_value());
  // Without a backend client the master-data repositories see no cloud.
  EXPECT_FALSE(masterDataProviders(c).backendAccessProvider().isCloudEnabled());
  EXPECT_EQ(c.backendClientProvider(), nullptr);
  // Every store is built once.
  EXPECT_EQ(&masterDataProviders(c).usersRepositoryProvider(), &masterDataProviders(c).usersRepositoryProvider());
  EXPECT_EQ(&venueProviders(c).venuesRepositoryProvider(), &venueProviders(c).venuesRepositoryProvider());
  EXPECT_EQ(&clubLifeProviders(c).messagesRepositoryProvider(), &clubLifeProviders(c).messagesRepositoryProvider());
  EXPECT_EQ(&venueProviders(c).weatherServiceProvider(), &venueProviders(c).weatherServiceProvider());
  c.overrideOcrEngineController(
      OcrEngineController::load(std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")))));
  // The scan actions and the container name the same recogniser; "cloud" has none.
  EXPECT_EQ(c.ocrEngineProvider(), ocrEngineOf(c));
  // Whether a recogniser exists depends on the build, so the expectation is asked for and not
  // written down.
  EXPECT_EQ(c.ocrAvailableProvider(), TesseractOcrEngine::available());
  c.ocrEngineControllerProvider().setPref(OcrEnginePref::cloud);
  EXPECT_EQ(c.ocrEngineProvider(), nullptr);
  EXPECT_FALSE(c.ocrAvailableProvider());
  EXPECT_EQ(&c.errorLogProvider(), &ErrorLog::instance());
  auto battery = scoreboardProviders(c).batteryLevelProvider();
  ASSERT_TRUE(test::waitUntil([&] { return battery->value().isData(); }));
  EXPECT_FALSE(battery->value().data->has_value());  // unknown on this build
}

TEST(SharedUiState, TabTextsAndSequenceNumbers) {
  const std::pair<HomeTab, const char*> tabs[] = {{HomeTab::games, "HomeTab.games"},
                                                  {HomeTab::helpers, "HomeTab.helpers"},
                                                  {HomeTab::challenges, "HomeTab.challenges"},
                                                  {HomeTab::events, "HomeTab.events"},
                                                  {HomeTab::clubChallenges, "HomeTab.clubChallenges"},
                                                  {HomeTab::chat, "HomeTab.chat"},
                                                  {HomeTab::messages, "HomeTab.messages"}};
  for (int i = 0; i < 7; ++i) {
    // Both the number and the text of a tab are pinned, so reordering or renaming the enum shows
    // up here.
    EXPECT_EQ(int(tabs[i].first), i);
    EXPECT_EQ(toText(tabs[i].first), QString::fromUtf8(tabs[i].second));
  }
  EXPECT_EQ(nextSeq<PageJump>(std::nullopt), 1);
  EXPECT_EQ(nextSeq<PageJump>(PageJump{2, 4}), 5);
}

TEST(ChampionshipViews, GroupStandingsFromTheGroupStage) {
  auto participant = [](const char* id, std::optional<int64_t> group) {
    TournamentWithPlayer p;
    p.participant.playerId = QString::fromUtf8(id);
    p.participant.groupNo = group;
    p.player.id = p.participant.playerId;
    p.player.firstName = QString::fromUtf8(id);
    p.player.lastName = QStringLiteral("X");
    return p;
  };
  auto match = [](int64_t phase, int64_t group, const char* a, const char* b, int64_t sa, int64_t sb) {
    db::TournamentMatch m;
    m.phase = phase;
    m.groupNo = group;
    m.playerAId = QString::fromUtf8(a);
    m.playerBId = QString::fromUtf8(b);
    m.scoreA = sa;
    m.scoreB = sb;
    m.winnerId = QString::fromUtf8(sa > sb ? a : b);
    return m;
  };
  const std::vector<TournamentWithPlayer> people = {participant("a", 1), participant("b", 1), participant("c", 2),
                                                    participant("d", 2), participant("e", std::nullopt)};
  // b beats a 13 to 7 in the group; a's 13 to 0 in phase 1 would give each of them one win if it
  // counted. The third match is in group 3, which none of the participants belongs to.
  const std::vector<db::TournamentMatch> matches = {match(0, 1, "a", "b", 7, 13), match(1, 1, "a", "b", 13, 0),
                                                    match(0, 3, "x", "y", 13, 1)};
  const auto groups = championshipStandings(matches, people, std::nullopt);
  ASSERT_EQ(groups.size(), 2u);  // group 3 has only results
  EXPECT_EQ(groups.at(1).front().id, "b");
  EXPECT_EQ(groups.at(1).front().wins, 1);  // the knock-out match does not count
  ASSERT_EQ(groups.at(2).size(), 2u);       // no decided match: still listed, all zero
  EXPECT_EQ(groups.at(2)[0].played, 0);
  // e has no group and so appears in no standing, but is still among the names.
  EXPECT_EQ(championshipPlayerNames(people).size(), 5);
}

// A pull to refresh runs the query a derived value names, the latest one set.
TEST(RereadSource, RunsTheLatestQuery) {
  Derived<int> value([](Scope&) { return AsyncValue<int>::ofData(1); });
  int runs = 0;
  rereadWithSource(value);  // none named: only derives again
  setRereadSource(value, [&] { ++runs; });
  rereadWithSource(value);
  // Replaces the first query rather than joining it: 1 from the first run plus 10 from the second
  // make 11, whereas running both would give 12.
  setRereadSource(value, [&] { runs += 10; });
  rereadWithSource(value);
  EXPECT_EQ(runs, 11);
}

// A value still held when the program exits (a static set up before any
// reread query was named) goes without touching anything already gone.
TEST(RereadSourceDeathTest, AValueHeldUntilExitGoesCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: nothing set up before the static
  // Exit handlers run in reverse order of registration. held is set up first, then the handler,
  // and last whatever setRereadSource creates on its first use; so that goes first, the handler
  // overwrites freed memory next, and held is destroyed last. The child process must still end
  // with code 0.
  EXPECT_EXIT(
      {
        static std::unique_ptr<Derived<int>> held;
        held = std::make_unique<Derived<int>>([](Scope&) { return AsyncValue<int>::ofData(2); });
        // Runs at exit between what is set up below and the value: fills
        // freed memory, so a read of anything gone shows.
        std::atexit([] {
          // Held by a static, so that the leak check sees them kept on purpose.
          static void* filled[9 * 64];
          // Nine sizes from 16 to 4096 bytes, doubling, with 64 blocks each fill the 576 slots of
          // the array. The range of sizes makes it likely that blocks freed moments earlier are
          // handed out again and overwritten.
          size_t k = 0;
          for (size_t n = 16; n <= 4096; n *= 2)
            for (int i = 0; i < 64; ++i) std::memset(filled[k++] = std::malloc(n), 0xa5, n);
        });
        setRereadSource(*held, [] {});
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace kx::providers
