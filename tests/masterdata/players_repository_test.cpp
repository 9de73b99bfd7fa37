/*
 * Exercises PlayersRepository from creation through update, deletion and merging, plus
 * checkIncomingNames, against temporary databases. Tests on the PlayersTest fixture start with one
 * club and no players, create players through the repository and write the rows that refer to them
 * directly with insertAny. They then read the tables back to see which rows were kept, moved or
 * removed. Player numbers follow the order of creation, so an extra add() early in a test shifts
 * the numbers expected later.
 */
#include <gtest/gtest.h>

#include "core/db/tables/messages.h"
#include "core/db/tables/tournament_teams.h"
#include "core/players/incoming_names.h"
#include "core/repositories/players_repository.h"
#include "masterdata/masterdata_fixture.h"
#include "l10n/stored_text.h"

using namespace kx;
using kx::test::countRows;
using kx::test::insertAny;

namespace {
const QString kOrg = QStringLiteral("org-1");

}  // namespace

struct PlayersTest : ::testing::Test {
  test::TempDb db;
  PlayersRepository repo{*db};
  void SetUp() override {
    // The padding is deliberate input: the welcome title is expected to carry the trimmed name.
    test::addOrganization(*db, kOrg, QStringLiteral("  BC Kugel  "));
    // insertAny puts "x" into a required text column that gets no value, so a row inserted without
    // its tournament can still point at an existing one.
    insertAny(*db, "tournaments", {{"id", "x"}, {"organization_id", kOrg}, {"status", int64_t(4)}});
  }
  // Waits for the create to finish and returns the new player's id; result() rethrows if the
  // create failed. The last name is the same for everyone, so players differ by first name.
  QString add(const QString& first, bool guest = false, std::optional<QString> nickname = std::nullopt) {
    NewPlayer p{first, QStringLiteral("Muster"), kOrg};
    p.isGuest = guest;
    p.nickname = nickname;
    return repo.create(p).result();
  }
};

TEST_F(PlayersTest, NumbersAndWelcomeNotice) {
  // A nickname of blanks counts as none, so the greeting below says Anna; " Gasti " is trimmed and
  // used in place of the first name.
  const QString a = add("Anna", false, QStringLiteral("  "));
  const QString guest = add("Gast", true, QStringLiteral(" Gasti "));
  const QString b = add("Bert");
  // A guest gets no number and uses none up: Anna has 1, the guest nothing, Bert 2.
  EXPECT_EQ(repo.findById(a)->playerNumber, 1);
  EXPECT_EQ(repo.findById(guest)->playerNumber, std::nullopt);
  EXPECT_EQ(repo.findById(b)->playerNumber, 2);

  const auto notices = db->selectRows<db::Message>("player_id = ?", {a});
  ASSERT_EQ(notices.size(), 1u);
  // The title is rendered per language from one stored value, which is why the same notice can be
  // read in German here and in French below.
  EXPECT_EQ(shownText(notices[0].title, Language::de), QString::fromUtf8("Herzlich willkommen bei BC Kugel!"));
  EXPECT_TRUE(notices[0].body.startsWith(QString::fromUtf8("Hallo Anna, schön dass du dabei bist!")));
  // Each member reads it in his own language.
  EXPECT_EQ(shownText(notices[0].title, Language::fr), QString::fromUtf8("Bienvenue chez BC Kugel !"));
  EXPECT_TRUE(
      shownText(notices[0].body, Language::en).startsWith(QStringLiteral("Hi Anna, great to have you on board!")));
  EXPECT_EQ(notices[0].kind, 5);
  EXPECT_FALSE(notices[0].readAt.has_value());
  EXPECT_TRUE(db->selectRows<db::Message>("player_id = ?", {guest})[0].body.startsWith("Hallo Gasti,"));

  // A soft-deleted player keeps its number out of reach.
  insertAny(*db, "games", {{"challenger_id", b}, {"opponent_id", a}, {"winner_id", b}});
  // The game just inserted refers to Bert, so his row is only marked as deleted and still holds
  // number 2; Cleo therefore gets 3.
  repo.deletePlayer(b);
  EXPECT_TRUE(repo.findById(b)->deletedAt.has_value());
  EXPECT_EQ(repo.findById(add("Cleo"))->playerNumber, 3);
  // The first call gives the guest the next number, the second finds it already there and returns
  // it instead of moving on to 5.
  EXPECT_EQ(repo.assignPlayerNumber(kOrg, guest), 4);
  EXPECT_EQ(repo.assignPlayerNumber(kOrg, guest), 4);

  // An organisation without a name (or none at all) gives the short title.
  EXPECT_EQ(shownText(PlayersRepository::welcomeTitle(std::nullopt), Language::de), "Herzlich willkommen!");
}

// Many at once are what one create after the other makes: the same numbers
// (guests without, after the numbers already held), names and notices; and a
// failing one takes the whole call back.
TEST_F(PlayersTest, CreateManyIsCreateOneAfterTheOther) {
  const QString first = add("Anna");
  std::vector<NewPlayer> many;
  for (int i = 0; i < 5; ++i) {
    NewPlayer p{QStringLiteral("P%1").arg(i), QStringLiteral("Muster"), kOrg};
    p.isGuest = i == 2;
    p.nickname = i == 3 ? std::optional<QString>(QStringLiteral("Dreier")) : std::nullopt;
    many.push_back(p);
  }
  const QStringList ids = repo.createMany(many);
  ASSERT_EQ(ids.size(), 5);
  // Anna already holds 1, so the batch starts at 2. The guest at index 2 is passed over without
  // leaving a gap, and Zoe, added afterwards, continues with 6.
  const std::vector<std::optional<int64_t>> numbers = {2, 3, std::nullopt, 4, 5};
  for (int i = 0; i < 5; ++i) {
    const auto p = repo.findById(ids[i]);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->firstName, many[size_t(i)].firstName);
    EXPECT_EQ(p->nickname, many[size_t(i)].nickname);
    EXPECT_EQ(p->playerNumber, numbers[size_t(i)]) << i;
    EXPECT_EQ(db->selectRows<db::Message>("player_id = ?", {ids[i]}).size(), 1u);
  }
  EXPECT_EQ(repo.findById(add("Zoe"))->playerNumber, 6);
  EXPECT_NE(first, ids[0]);

  // Makes the database itself refuse one row, a failure that comes later than any check of the
  // names. Ok stands before Boom in the list, so an unchanged row count shows that the valid entry
  // is taken back as well.
  db->execute(
      QStringLiteral("CREATE TEMP TRIGGER boom BEFORE INSERT ON players WHEN NEW.first_name = 'Boom' "
                     "BEGIN SELECT RAISE(ABORT, 'boom'); END"));
  const auto before = countRows(*db, "players");
  std::vector<NewPlayer> failing = {NewPlayer{QStringLiteral("Ok"), QString(), kOrg},
                                    NewPlayer{QStringLiteral("Boom"), QString(), kOrg}};
  EXPECT_ANY_THROW(repo.createMany(failing));
  EXPECT_EQ(countRows(*db, "players"), before);
  // a name the rule refuses, as create refuses it
  const std::vector<NewPlayer> hidden = {NewPlayer{QStringLiteral("Ok"), QString(), kOrg},
                                         NewPlayer{QStringLiteral("Ev\u200Ba"), QString(), kOrg}};
  // Caught by hand because the error code matters here, not just the type. The zero-width space in
  // the second name is what gets refused, and Ok must again leave no row.
  try {
    repo.createMany(hidden);
    ADD_FAILURE() << "a hidden character passed";
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("invalid_name"));
  }
  EXPECT_EQ(countRows(*db, "players"), before);
}

TEST_F(PlayersTest, UpdateWritesOnlyWhatItShould) {
  NewPlayer p{"Ida", "Ost", kOrg};
  p.gender = QStringLiteral("w");
  p.birthYear = 1990;
  p.nickname = QStringLiteral("Idi");
  p.isTrainer = true;
  p.photoData = QStringLiteral("AAAA");
  const QString id = repo.create(p).result();
  // Gender, birth year and trainer flag are left unset here and must survive, whereas an unset
  // nickname empties the stored one. A caller changing only the last name has to pass the nickname
  // along to keep it.
  PlayerUpdate u{id, "Ida", "West"};
  // Set together with new photo data to show which wins: the flag does, and the photo ends up
  // empty.
  u.clearPhotoData = true;
  u.photoData = QStringLiteral("BBBB");
  repo.update(u).waitForFinished();
  const auto row = *repo.findById(id);
  EXPECT_EQ(row.lastName, "West");
  EXPECT_EQ(row.gender, QStringLiteral("w"));
  EXPECT_EQ(row.birthYear, 1990);
  EXPECT_EQ(row.isTrainer, true);
  EXPECT_EQ(row.nickname, std::nullopt);  // absent clears
  EXPECT_EQ(row.photoData, std::nullopt);
}

TEST_F(PlayersTest, DeleteKeepsEveryReferencedPlayer) {
  // Each of these rows keeps its player: a hard delete would break or orphan it.
  const QString poll = QStringLiteral("poll-1"), option = QStringLiteral("opt-1");
  insertAny(*db, "event_polls", {{"id", poll}, {"organization_id", kOrg}});
  insertAny(*db, "event_poll_options", {{"id", option}, {"organization_id", kOrg}, {"poll_id", poll}});
  struct Case {
    const char* what;
    std::function<void(const QString&)> reference;
  };
  // Each entry writes one kind of row that names the player. A new kind of reference that must
  // keep its player can be covered by adding an entry here.
  const std::vector<Case> cases = {
      {"poll vote",
       [&](const QString& p) {
         insertAny(*db, "event_poll_votes",
                   {{"organization_id", kOrg}, {"poll_id", poll}, {"option_id", option}, {"player_id", p}});
       }},
      {"event creator",
       [&](const QString& p) {
         insertAny(*db, "club_events", {{"organization_id", kOrg}, {"created_by", p}});
       }},
      {"poll creator",
       [&](const QString& p) {
         insertAny(*db, "event_polls", {{"organization_id", kOrg}, {"created_by", p}});
       }},
      {"group leader",
       [&](const QString& p) {
         insertAny(*db, "player_groups", {{"organization_id", kOrg}, {"leader_player_id", p}});
       }},
      {"games",
       [&](const QString& p) {
         // One player fills all three roles, as this case only needs a game that refers to him.
         insertAny(*db, "games", {{"challenger_id", p}, {"opponent_id", p}, {"winner_id", p}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString id = add("Ref");
    c.reference(id);
    repo.deletePlayer(id);
    ASSERT_TRUE(repo.findById(id).has_value());
    EXPECT_TRUE(repo.findById(id)->deletedAt.has_value());
  }
  // Nothing but the welcome notice from create() refers to this player. That does not count as a
  // reason to keep him, so the row really goes and the notice goes with it.
  const QString free = add("Frei");
  repo.deletePlayer(free);
  EXPECT_FALSE(repo.findById(free).has_value());
  EXPECT_EQ(countRows(*db, "messages", "player_id = ?", {free}), 0);
}

// A synchronised database enforces no foreign keys: the rows that only name
// a deleted player go with him, those of others stay.
TEST(PlayersDelete, RowsNamingTheDeletedPlayerGoInASyncedDatabase) {
  // With no foreign keys enforced there is no cascade to rely on, so deletePlayer has to remove
  // the dependent rows itself.
  test::TempDb db{&db::AppDatabase::directSync};
  test::addOrganization(*db, kOrg, QStringLiteral("BC Kugel"));
  PlayersRepository repo{*db};
  const QString gone = repo.create(NewPlayer{"Gerd", "Weg", kOrg}).result();
  const QString stays = repo.create(NewPlayer{"Sina", "Da", kOrg}).result();
  struct Row {
    const char* table;
    std::map<QString, db::SqlValue> values;
  };
  // In the friend and guardian rows the deleted player is only one of two people named; such a row
  // goes even though the other one stays.
  const std::vector<Row> rows = {
      {"messages", {{"player_id", gone}}},
      {"player_group_members", {{"player_id", gone}}},
      {"player_friends", {{"requester_id", stays}, {"addressee_id", gone}}},
      {"player_guardians", {{"guardian_player_id", gone}, {"child_player_id", stays}}},
      {"helper_slot_signups", {{"player_id", gone}}},
      {"club_event_signups", {{"player_id", gone}}},
  };
  for (const auto& r : rows) insertAny(*db, r.table, r.values);
  insertAny(*db, "messages", {{"player_id", stays}});
  // Taken before the delete, so it covers both the welcome notice and the message inserted above.
  const int64_t staysMessages = countRows(*db, "messages", "player_id = ?", {stays});
  repo.deletePlayer(gone);
  ASSERT_FALSE(repo.findById(gone).has_value());
  // Looks only at columns that held the deleted id, so a row is checked through whichever side
  // named him.
  for (const auto& r : rows)
    for (const auto& [column, value] : r.values)
      if (value == db::SqlValue(gone)) {
        EXPECT_EQ(countRows(*db, r.table, column + " = ?", {gone}), 0) << r.table;
      }
  EXPECT_EQ(countRows(*db, "messages", "player_id = ?", {stays}), staysMessages);
}

TEST_F(PlayersTest, GuestsOfOpenTournamentsStay) {
  const QString running = add("Lauf", true), done = add("Fertig", true), plain = add("Frei", true);
  insertAny(*db, "tournaments", {{"id", "t-run"}, {"organization_id", kOrg}, {"status", int64_t(2)}});
  insertAny(*db, "tournaments", {{"id", "t-done"}, {"organization_id", kOrg}, {"status", int64_t(4)}});
  insertAny(*db, "tournament_players", {{"tournament_id", "t-run"}, {"player_id", running}});
  insertAny(*db, "tournament_players", {{"tournament_id", "t-done"}, {"player_id", done}});
  // Soft and hard deletes both count: the guest of t-done is marked as deleted, the one without a
  // tournament is removed, and the one in t-run is left alone, giving 2.
  EXPECT_EQ(repo.deleteAllGuests(kOrg), 2);
  EXPECT_FALSE(repo.findById(running)->deletedAt.has_value());
  EXPECT_TRUE(repo.findById(done)->deletedAt.has_value());  // referenced: soft
  EXPECT_FALSE(repo.findById(plain).has_value());
}

TEST_F(PlayersTest, MergeMovesHistoryToTheKeeper) {
  NewPlayer k{"Karl", "Kern", kOrg};
  // A blank e-mail counts as missing, so the merge fills it from the duplicate just as it does the
  // absent birth year.
  k.email = QStringLiteral("   ");
  const QString keep = repo.create(k).result();
  NewPlayer d{"Karl", "Kern", kOrg};
  d.email = QStringLiteral("karl@x.de");
  d.birthYear = 1970;
  const QString dup = repo.create(d).result();
  const QString other = add("Olga");

  insertAny(*db, "tournaments", {{"id", "t1"}, {"organization_id", kOrg}, {"status", int64_t(2)}});
  insertAny(*db, "tournament_players", {{"tournament_id", "t1"}, {"player_id", keep}});
  insertAny(*db, "tournament_players", {{"tournament_id", "t1"}, {"player_id", dup}});
  // The list mixes the keeper twice, the duplicate, a blank entry and Olga. After the merge the
  // duplicate's id becomes the keeper's, the blank is dropped and repeats collapse, which leaves
  // keeper and Olga in that order.
  insertAny(*db, "tournament_teams",
            {{"id", "team1"}, {"tournament_id", "t1"}, {"member_ids", keep + "," + dup + ", ," + keep + "," + other}});
  insertAny(*db, "games", {{"challenger_id", dup}, {"opponent_id", other}, {"winner_id", dup}});
  // Unlike games and polls, this friendship is not handed to the keeper; the table is expected to
  // be empty afterwards.
  insertAny(*db, "player_friends", {{"organization_id", kOrg}, {"requester_id", dup}, {"addressee_id", other}});
  insertAny(*db, "event_polls", {{"id", "p1"}, {"organization_id", kOrg}, {"created_by", dup}});
  insertAny(*db, "event_poll_options", {{"id", "o1"}, {"organization_id", kOrg}, {"poll_id", "p1"}});
  // Keeper and duplicate voted for the same option. Moving the second vote over would count one
  // person twice, so a single vote must remain.
  insertAny(*db, "event_poll_votes",
            {{"organization_id", kOrg}, {"poll_id", "p1"}, {"option_id", "o1"}, {"player_id", keep}});
  insertAny(*db, "event_poll_votes",
            {{"organization_id", kOrg}, {"poll_id", "p1"}, {"option_id", "o1"}, {"player_id", dup}});
  insertAny(*db, "player_groups", {{"id", "g1"}, {"organization_id", kOrg}, {"leader_player_id", dup}});
  insertAny(*db, "tournament_chat_messages",
            {{"organization_id", kOrg}, {"tournament_id", "t1"}, {"author_player_id", dup}});

  // The keeper among the duplicates must not lead to his own deletion, and naming the duplicate
  // twice must have the same effect as naming him once.
  repo.mergePlayers(keep, {dup, keep, dup});

  EXPECT_FALSE(repo.findById(dup).has_value());
  const auto kept = *repo.findById(keep);
  EXPECT_EQ(kept.email, QStringLiteral("karl@x.de"));
  EXPECT_EQ(kept.birthYear, 1970);
  // The keeper's own number stands; the duplicate's 2 is not taken over, as only missing details
  // are filled in.
  EXPECT_EQ(kept.playerNumber, 1);
  EXPECT_EQ(countRows(*db, "tournament_players", "tournament_id = 't1'"), 1);
  EXPECT_EQ(db->byId<db::TournamentTeam>("team1")->memberIds, keep + "," + other);
  EXPECT_EQ(countRows(*db, "games", "challenger_id = ? AND winner_id = ?", {keep, keep}), 1);
  EXPECT_EQ(countRows(*db, "player_friends"), 0);
  EXPECT_EQ(countRows(*db, "event_poll_votes", "player_id = ?", {keep}), 1);
  EXPECT_EQ(countRows(*db, "event_polls", "created_by = ?", {keep}), 1);
  EXPECT_EQ(countRows(*db, "player_groups", "leader_player_id = ?", {keep}), 1);
  EXPECT_EQ(countRows(*db, "tournament_chat_messages", "author_player_id = ?", {keep}), 1);
  EXPECT_EQ(countRows(*db, "messages", "player_id = ?", {keep}), 2);  // both welcome notices
}

TEST_F(PlayersTest, MergeRefusesADuplicateWithAnAccount) {
  const QString keep = add("Karl"), dup = add("Karl");
  // A user account tied to the duplicate is what blocks the merge.
  insertAny(*db, "users",
            {{"id", "u1"}, {"username", "k"}, {"email", "k@x"}, {"role", int64_t(0)}, {"player_id", dup}});
  try {
    repo.mergePlayers(keep, {dup});
    FAIL() << "merged";
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), "merge_user_conflict");
  }
  // The refusal leaves the duplicate in place.
  EXPECT_TRUE(repo.findById(dup).has_value());
  repo.mergePlayers(keep, {keep});  // nothing to do
  EXPECT_TRUE(repo.findById(keep).has_value());
}

TEST_F(PlayersTest, Activity) {
  const QString a = add("A"), b = add("B");
  EXPECT_EQ(repo.activity(a).games, 0);
  EXPECT_FALSE(repo.activity(a).lastGameAt.has_value());
  // Player a is challenger and winner in one game, opponent and loser in the other. Games must
  // count from both sides, 2 in total with 1 win, and the last date is that of the later game
  // although it was lost.
  insertAny(*db, "games",
            {{"challenger_id", a}, {"opponent_id", b}, {"winner_id", a}, {"played_at", "2026-05-01 10:00:00.000Z"}});
  insertAny(*db, "games",
            {{"challenger_id", b}, {"opponent_id", a}, {"winner_id", b}, {"played_at", "2026-06-01 10:00:00.000Z"}});
  const auto act = repo.activity(a);
  EXPECT_EQ(act.games, 2);
  EXPECT_EQ(act.wins, 1);
  ASSERT_TRUE(act.lastGameAt.has_value());
  EXPECT_EQ(act.lastGameAt->toStorageText(), Timestamp::fromStorageText(u"2026-06-01 10:00:00.000Z").toStorageText());
}

// No player is made whose name the server refuses; a list of new names is
// judged as the server will judge it, before anything is said to be created.
TEST_F(PlayersTest, NewNamesAreJudgedAsTheServerJudgesThem) {
  // Three refused kinds of name: one of 101 characters, one with a NUL inside and one ending in an
  // invisible character.
  for (const QString& bad : {QString(101, QLatin1Char('x')), QStringLiteral("An") + QChar(0) + QStringLiteral("na"),
                             QStringLiteral("Anna\u200B")}) {
    NewPlayer p{bad, QString(), kOrg};
    EXPECT_THROW(repo.create(p).result(), StateError);
  }
  EXPECT_EQ(countRows(*db, "players"), 0);
  add("Jürgen");  // shown as "Jürgen Muster"
  // A username of the same club blocks a new name too, not only the names of its players.
  insertAny(*db, "users", {{"organization_id", kOrg}, {"username", "Kugelkönig"}, {"email", "k@club.test"}});
  // Case makes no difference when comparing with existing names, so "jürgen MUSTER" clashes with
  // Jürgen Muster. For the long entry neither part reaches 101 characters, but joined with a space
  // they make 99 + 1 + 2 = 102.
  const std::vector<IncomingName> names = {
      {"Ada", "Lovelace", {}},          {"jürgen", "MUSTER", {}}, {"Kugelkönig", "", {}},
      {"Ada", "Lovelace", {}},          {"", "Leer", {}},         {QString(99, QLatin1Char('a')), "bc", {}},
      {"Bob", "Bauer", {"Kugelkönig"}}, {"Zoë", "Ångström", {}},
  };
  using V = IncomingNameVerdict;
  // Verdicts come in input order. Of the two Adas only the later is reported as twice, a missing
  // first name is empty even with a last name present, and Bob is taken because of the extra name
  // he brings along.
  EXPECT_EQ(checkIncomingNames(*db, kOrg, names),
            (std::vector<V>{V::ok, V::taken, V::taken, V::twice, V::empty, V::invalid, V::taken, V::ok}));
  // Another club's names are no clash.
  EXPECT_EQ(checkIncomingNames(*db, QStringLiteral("org-2"), {{"Jürgen", "Muster", {}}}), std::vector<V>{V::ok});
}
