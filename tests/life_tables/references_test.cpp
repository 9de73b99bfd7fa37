// The references of the club challenge and club life tables, where foreign
// keys are enforced (the local-only database).
#include <gtest/gtest.h>

#include "support.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {

// Each test makes its own fixture, so ids such as "p1" can repeat between tests. Parents outside
// the group come in through need, rows of the group through add, and remove then leaves it to the
// database to apply its delete rules.
struct Fixture {
  test::TempDb db;  // local-only: foreign keys on

  // A row of any table with every field set, the given references overriding.
  void add(const QString& table, const QString& id, std::initializer_list<std::pair<const char*, QString>> refs) {
    const test::LifeTable* lt = nullptr;
    for (const auto& t : test::lifeTables())
      if (t.info->sqlName == table) lt = &t;
    // The assertion leaves only add, not the calling test: an unknown table name is recorded as a
    // failure and the test runs on without that row.
    ASSERT_TRUE(lt) << table.toStdString();
    // fullRow fills reference columns with text that names no row, so a column with an enforced
    // reference has to be overridden through refs or the insert throws. The keys are JSON field
    // names such as "seasonId", not column names, and a null QString becomes JSON null.
    Json j = test::fullRow(*lt->info, id);
    for (const auto& [field, value] : refs) j[field] = value.isNull() ? Json(nullptr) : Json(value.toStdString());
    lt->insertJson(*db, j);
  }
  // A row of a table outside this group (players, groups, tournaments), from
  // its definition alone; false when that table is not part of the schema yet.
  bool addOther(const QString& table, const QString& id) {
    const TableInfo* t = schemaTable(table);
    if (!t) return false;
    // The three lists grow in step, so the n-th value binds to the n-th column.
    QStringList cols, marks;
    SqlArgs args;
    for (const auto& c : t->columns) {
      cols << "\"" + c.sqlName + "\"";
      marks << "?";
      // The two name checks come first so that a constraint on id or organization_id does not turn
      // the value into null.
      if (c.sqlName == "id") args.push_back(id);
      else if (c.sqlName == "organization_id") args.push_back(AppDatabase::kDefaultOrganizationId);
      else if (!c.constraint.isEmpty()) args.push_back(sqlNull());  // other references stay empty
      else if (c.kind == ColKind::Text) args.push_back(QStringLiteral("x"));
      else if (c.kind == ColKind::Real) args.push_back(1.5);
      else if (c.kind == ColKind::Timestamp) args.push_back(Timestamp::utc(1741370709120000).toStorageText());
      else args.push_back(int64_t(1));
    }
    db->execute("INSERT INTO \"" + table + "\" (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")", args);
    return true;
  }
  // Goes on after a missing table so that the skip message names them all; a table asked for twice
  // appears twice, as in "players, players, player_groups". Callers check missing before adding
  // rows that refer to these parents.
  void need(std::initializer_list<std::pair<const char*, const char*>> rows) {
    for (const auto& [table, id] : rows)
      if (!addOther(table, id)) missing << table;
  }
  QStringList missing;
  // Counts the whole table, so an expected number depends on what the test has added and deleted
  // up to that point.
  int64_t rows(const QString& table) { return toInt(db->select("SELECT COUNT(*) FROM \"" + table + "\"").scalar()); }
  // Throws SqlError when a remaining reference forbids the delete. An id that is not there deletes
  // nothing and raises no error.
  void remove(const QString& table, const QString& id) {
    db->execute("DELETE FROM \"" + table + "\" WHERE id = ?", {id});
  }
};

}  // namespace

// The deletes run p2, a1, s1, c1, p1, g1, and later counts build on earlier ones. Moving a delete
// up could empty a table before the reference under test gets its turn.
TEST(LifeReferences, ClubChallengeRowsGoWithTheirParents) {
  Fixture f;
  f.need({{"players", "p1"}, {"players", "p2"}, {"player_groups", "g1"}});
  if (!f.missing.isEmpty()) GTEST_SKIP() << "not in the schema yet: " << f.missing.join(", ").toStdString();
  f.add("club_challenge_seasons", "s1", {});
  f.add("club_challenges", "c1", {{"seasonId", "s1"}});
  f.add("club_challenge_awards", "a1", {{"challengeId", "c1"}});
  f.add("club_challenge_trophies", "t1", {{"challengeId", "c1"}, {"playerId", "p1"}, {"awardId", "a1"}});
  f.add("club_challenge_scores", "sc1", {{"challengeId", "c1"}, {"playerId", "p1"}, {"witnessPlayerId", "p2"}});
  f.add("club_challenge_attempts", "at1", {{"challengeId", "c1"}, {"playerId", "p1"}, {"recordedBy", "p2"}});
  f.add("club_challenge_images", "i1", {{"challengeId", "c1"}});
  // c9 names no row, yet the insert has to succeed: the challengeIds list is not checked as a
  // reference.
  f.add("club_challenge_duels", "d1",
        {{"challengeId", "c1"}, {"challengeIds", "c1,c9"}, {"challengerId", "p1"}, {"opponentId", "p2"}});
  f.add("club_challenge_reactions", "r1", {{"challengeId", "c1"}, {"targetPlayerId", "p1"}, {"reactorId", "p2"}});
  f.add("club_challenge_artifacts", "ar1", {{"playerId", "p1"}, {"challengeId", "c1"}, {"seasonId", "s1"}});
  f.add("club_challenge_legends", "l1", {{"playerId", "p1"}});
  f.add("club_challenge_team_achievements", "ta1", {{"groupId", "g1"}, {"challengeId", "c1"}, {"seasonId", "s1"}});
  f.add("club_challenge_season_awards", "sa1", {{"seasonId", "s1"}, {"playerId", "p1"}});

  // References that name no row are refused.
  EXPECT_THROW(f.add("club_challenge_scores", "sc2", {{"challengeId", "nope"}, {"playerId", "p2"}}), SqlError);
  // Only the group can be the cause here: the last test adds the same kind of row with group g1
  // and no other reference, and that one has to be accepted.
  EXPECT_THROW(f.add("club_challenge_team_achievements", "ta2", {{"groupId", "nope"}}), SqlError);
  EXPECT_THROW(f.add("club_challenges", "c2", {{"organizationId", "nope"}}), SqlError);

  // Deleting a player named only as witness or recorder changes nothing.
  f.remove("players", "p2");
  EXPECT_EQ(f.rows("club_challenge_scores"), 1);
  EXPECT_EQ(f.rows("club_challenge_attempts"), 1);
  // c1 and p1 are still there, so the loss of p2 alone accounts for d1 and r1. Both tables are
  // empty from here on, which is why the delete of c1 below does not check them.
  EXPECT_EQ(f.rows("club_challenge_duels"), 0) << "the opponent went";
  EXPECT_EQ(f.rows("club_challenge_reactions"), 0) << "the reactor went";

  // c1 and p1 still exist, so t1 can only have gone through its awardId.
  f.remove("club_challenge_awards", "a1");
  EXPECT_EQ(f.rows("club_challenge_trophies"), 0);

  // The challenge outlives its season with season_id set to null, while the season award is
  // deleted.
  f.remove("club_challenge_seasons", "s1");
  EXPECT_EQ(f.db->select("SELECT season_id FROM club_challenges WHERE id = 'c1'").scalar(), sqlNull());
  EXPECT_EQ(f.rows("club_challenge_season_awards"), 0);

  f.remove("club_challenges", "c1");
  for (const char* t : {"club_challenge_scores", "club_challenge_attempts", "club_challenge_images"})
    EXPECT_EQ(f.rows(t), 0) << t;
  // Artifacts and team achievements name their challenge and season without a reference.
  EXPECT_EQ(f.rows("club_challenge_artifacts"), 1);
  EXPECT_EQ(f.rows("club_challenge_team_achievements"), 1);

  // The challenge and season named by ar1 are already gone, so the player is the last parent that
  // holds it.
  f.remove("players", "p1");
  EXPECT_EQ(f.rows("club_challenge_artifacts"), 0);
  EXPECT_EQ(f.rows("club_challenge_legends"), 0);
  f.remove("player_groups", "g1");
  EXPECT_EQ(f.rows("club_challenge_team_achievements"), 0);
}

TEST(LifeReferences, ClubLifeRowsGoWithTheirParents) {
  Fixture f;
  // The voter is a separate player because votes block the delete of whoever cast them; p1 casts
  // none and can be deleted further down.
  f.need({{"players", "p1"}, {"players", "voter"}, {"tournaments", "t1"}});
  if (!f.missing.isEmpty()) GTEST_SKIP() << "not in the schema yet: " << f.missing.join(", ").toStdString();
  f.add("messages", "m1", {{"playerId", "p1"}, {"tournamentId", "t1"}});
  // The null QString stores no tournament, so m2 must survive the delete of t1 and go only with
  // p1.
  f.add("messages", "m2", {{"playerId", "p1"}, {"tournamentId", QString()}});
  f.add("helper_slots", "h1", {{"tournamentId", "t1"}});
  f.add("helper_slot_signups", "hs1", {{"tournamentId", "t1"}, {"slotId", "h1"}, {"playerId", "p1"}});
  f.add("club_events", "e1", {});
  f.add("club_event_occurrences", "o1", {{"eventId", "e1"}});
  // Two occurrences with one signup each let the test delete o1 and see that es2, on o2, stays.
  f.add("club_event_occurrences", "o2", {{"eventId", "e1"}});
  f.add("club_event_signups", "es1", {{"eventId", "e1"}, {"occurrenceId", "o1"}, {"playerId", "p1"}});
  f.add("club_event_signups", "es2", {{"eventId", "e1"}, {"occurrenceId", "o2"}, {"playerId", "p1"}});
  f.add("event_polls", "q1", {});
  f.add("event_poll_options", "qo1", {{"pollId", "q1"}});
  f.add("event_poll_options", "qo2", {{"pollId", "q1"}});
  f.add("event_poll_votes", "v1", {{"pollId", "q1"}, {"optionId", "qo1"}, {"playerId", "voter"}});
  f.add("event_poll_votes", "v2", {{"pollId", "q1"}, {"optionId", "qo2"}, {"playerId", "voter"}});

  EXPECT_THROW(f.add("club_event_occurrences", "o3", {{"eventId", "nope"}}), SqlError);
  EXPECT_THROW(f.add("helper_slots", "h2", {{"tournamentId", "nope"}}), SqlError);

  // A player who has answered a poll cannot be deleted.
  EXPECT_THROW(f.remove("players", "voter"), SqlError);
  // v1 goes with its option; v2 on qo2 stays and is left for the delete of the poll.
  f.remove("event_poll_options", "qo1");
  EXPECT_EQ(f.rows("event_poll_votes"), 1);

  f.remove("club_event_occurrences", "o1");
  EXPECT_EQ(f.rows("club_event_signups"), 1);
  // t1 still exists, so hs1 goes through its slot and not through the tournament.
  f.remove("helper_slots", "h1");
  EXPECT_EQ(f.rows("helper_slot_signups"), 0);

  f.remove("tournaments", "t1");
  EXPECT_EQ(f.rows("messages"), 1) << "the message about no tournament stays";
  // Takes m2 and es2, the last rows of their tables; the occurrence and the event of es2 are still
  // there.
  f.remove("players", "p1");
  EXPECT_EQ(f.rows("messages"), 0);
  EXPECT_EQ(f.rows("club_event_signups"), 0);

  f.remove("club_events", "e1");
  EXPECT_EQ(f.rows("club_event_occurrences"), 0);
  f.remove("event_polls", "q1");
  EXPECT_EQ(f.rows("event_poll_options"), 0);
  EXPECT_EQ(f.rows("event_poll_votes"), 0);
  // With its votes gone the player can go.
  EXPECT_NO_THROW(f.remove("players", "voter"));
}

// Puts exactly one row into each table of lifeTables() and then deletes a single organisation row.
// A table newly listed there needs its own add here, or the check before the delete fails.
TEST(LifeReferences, DeletingTheOrganisationEmptiesEveryTable) {
  Fixture f;
  f.need({{"players", "p1"}, {"player_groups", "g1"}, {"tournaments", "t1"}});
  if (!f.missing.isEmpty()) GTEST_SKIP() << "not in the schema yet: " << f.missing.join(", ").toStdString();
  f.add("messages", "m1", {{"playerId", "p1"}, {"tournamentId", "t1"}});
  f.add("helper_slots", "h1", {{"tournamentId", "t1"}});
  f.add("helper_slot_signups", "hs1", {{"tournamentId", "t1"}, {"slotId", "h1"}, {"playerId", "p1"}});
  f.add("club_events", "e1", {});
  f.add("club_event_occurrences", "o1", {{"eventId", "e1"}});
  f.add("club_event_signups", "es1", {{"eventId", "e1"}, {"occurrenceId", "o1"}, {"playerId", "p1"}});
  f.add("club_event_templates", "et1", {});
  f.add("event_polls", "q1", {});
  f.add("event_poll_options", "qo1", {{"pollId", "q1"}});
  // The vote holds the player without a delete action; both go with the organisation.
  f.add("event_poll_votes", "v1", {{"pollId", "q1"}, {"optionId", "qo1"}, {"playerId", "p1"}});
  f.add("club_challenge_seasons", "s1", {});
  f.add("club_challenges", "c1", {{"seasonId", "s1"}});
  f.add("club_challenge_images", "i1", {{"challengeId", "c1"}});
  f.add("club_challenge_awards", "a1", {{"challengeId", "c1"}});
  f.add("club_challenge_scores", "sc1", {{"challengeId", "c1"}, {"playerId", "p1"}});
  f.add("club_challenge_trophies", "t1", {{"challengeId", "c1"}, {"playerId", "p1"}, {"awardId", "a1"}});
  f.add("club_challenge_attempts", "at1", {{"challengeId", "c1"}, {"playerId", "p1"}});
  f.add("club_challenge_templates", "ct1", {});
  f.add("club_challenge_artifacts", "ar1", {{"playerId", "p1"}});
  f.add("club_challenge_legends", "l1", {{"playerId", "p1"}});
  f.add("club_challenge_team_achievements", "ta1", {{"groupId", "g1"}});
  f.add("club_challenge_season_awards", "sa1", {{"seasonId", "s1"}, {"playerId", "p1"}});
  // One player on both sides is enough, since this test looks only at the path through the
  // organisation.
  f.add("club_challenge_duels", "d1", {{"challengeId", "c1"}, {"challengerId", "p1"}, {"opponentId", "p1"}});
  f.add("club_challenge_reactions", "r1", {{"challengeId", "c1"}, {"targetPlayerId", "p1"}, {"reactorId", "p1"}});
  // Stops the test if a table is not filled, because a count of 0 after the delete would then
  // prove nothing.
  for (const auto& lt : test::lifeTables()) ASSERT_EQ(f.rows(lt.info->sqlName), 1) << lt.info->sqlName.toStdString();

  // The rows above all carry this organisation's id, set by fullRow and addOther. SQLite checks a
  // reference without a delete action at the end of the statement, when the vote has gone along
  // with its player.
  f.remove("organizations", AppDatabase::kDefaultOrganizationId);
  for (const auto& lt : test::lifeTables()) EXPECT_EQ(f.rows(lt.info->sqlName), 0) << lt.info->sqlName.toStdString();
}
