/*
 * Covers entering, changing and clearing results and what follows from them: notices, locks, the
 * removal of later rounds and the live view of the matches. Most tests draw a small tournament and
 * play it through the repository; the lock table instead inserts single matches to reach an exact
 * situation. Refusals are compared by their code, where an empty text means the call was accepted.
 * Matches fetched before a write are kept as snapshots, and the state after it is always read
 * anew. Several expected message counts rest on teams of two, which put four players into a game.
 */
#include "turnier_fixture.h"
#include "l10n/stored_text.h"
#include "support/event_loop.h"

namespace kx::test {
using namespace kx::db;

class Results : public TurnierFixture {
 protected:
  // Swiss of 4 two-player teams, round 1 drawn.
  void swiss4(std::optional<int64_t> rounds = 3) {
    addTournament(TournamentSystem::swiss);
    TournamentsCompanion tc;
    tc.rounds = rounds;
    setTournament(tc);
    std::vector<TeamDraft> drafts;
    for (int i = 0; i < 4; ++i) {
      TeamDraft d;
      d.name = QStringLiteral("T%1").arg(i);
      d.playerIds = {addPlayer(QStringLiteral("a%1").arg(i)), addPlayer(QStringLiteral("b%1").arg(i))};
      drafts.push_back(d);
    }
    repo->createTurnierTeams(clock->nowUtc(), kOrg, drafts, QStringLiteral("t1"));
    repo->generateFirstRound(QStringLiteral("t1"));
  }
};

TEST_F(Results, ScoreRuleUsesTheRoundsPointsToWin) {
  struct Case {
    std::optional<QString> roundParams;
    std::optional<bool> bump;
    int64_t a, b;
    bool ok;
  };
  // Sets only a time limit for round 1, so the target remains at 13.
  const QString limit = QStringLiteral("{\"1\":{\"tl\":45}}");
  // Without a limit one side must have exactly the target: 12:10 falls short and 14:12 goes over.
  // With a limit and bump switched off, 9:7 stands as it is, but a tie or a score above 13 is
  // still refused. With bump on or not set, the winner must reach the target, limit or no limit.
  const std::vector<Case> cases{
      {std::nullopt, std::nullopt, 13, 7, true},
      {std::nullopt, std::nullopt, 7, 13, true},
      {std::nullopt, std::nullopt, 13, 13, false},
      {std::nullopt, std::nullopt, 14, 12, false},
      {std::nullopt, std::nullopt, 12, 10, false},
      {std::nullopt, std::nullopt, -1, 13, false},
      {QStringLiteral("{\"1\":{\"pw\":11}}"), std::nullopt, 11, 6, true},
      {QStringLiteral("{\"1\":{\"pw\":11}}"), std::nullopt, 13, 6, false},
      {limit, false, 9, 7, true},
      {limit, false, 9, 9, false},
      {limit, false, 14, 3, false},
      {limit, false, 13, 12, true},
      {limit, true, 9, 7, false},
      {limit, std::nullopt, 9, 7, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("c%1").arg(++n);
    addTournament(TournamentSystem::knockout, 0, tid);
    TournamentsCompanion tc;
    tc.roundParams = c.roundParams;
    tc.bumpToTargetOnTimeLimit = c.bump;
    setTournament(tc, tid);
    // Two teams in a knock-out make a single match, so the first entry is the one under test.
    addTeams(2, tid);
    repo->generateFirstRound(tid);
    const auto m = matches(tid)[0];
    const QString code = codeOf([&] { repo->recordRoundResult(m.id, c.a, c.b); });
    // The code must be exactly this one, since a refusal for some other reason would hide a gap in
    // the score rule.
    EXPECT_EQ(code, c.ok ? QString() : QStringLiteral("invalid_score")) << n;
    const auto after = *db->byId<TournamentRoundMatch>(m.id);
    EXPECT_EQ(after.winnerTeamId.has_value(), c.ok) << n;
  }
}

TEST_F(Results, NoticesForResultsAndZeroGames) {
  swiss4();
  const auto m = matches()[0];
  const auto teams = repo->getTeamsWithMembers(QStringLiteral("t1"));
  auto membersOf = [&](const QString& id) {
    for (const auto& t : teams)
      if (t.team.id == id) return t;
    return teams[0];
  };
  const auto a = membersOf(*m.teamAId);
  const auto b = membersOf(*m.teamBId);
  // The last argument names the person entering the result. That player is left out of the result
  // notice, so 4 - 1 = 3 are sent.
  repo->recordRoundResult(m.id, 0, 13, std::nullopt, std::nullopt, a.members[0].id);
  const auto results = messages(MessageKind::gameResult);
  ASSERT_EQ(results.size(), 3u);
  for (const auto& r : results) EXPECT_NE(r.playerId, a.members[0].id);
  EXPECT_EQ(shownText(results[0].title, Language::de), QStringLiteral("Spielergebnis eingetragen"));
  EXPECT_EQ(shownText(results[0].title, Language::en), QStringLiteral("Game result recorded"));
  EXPECT_EQ(shownText(results[0].body, Language::de),
            QStringLiteral("Runde 1\n") + a.displayName() + QStringLiteral(" gegen ") + b.displayName() +
                QStringLiteral("\n\nErgebnis: 0:13\nSieger: ") + b.displayName());
  const auto fanny = messages(MessageKind::lostZeroThirteen);
  // The notice for losing 0:13 goes to both members of the losing team, including the one who
  // entered the score.
  ASSERT_EQ(fanny.size(), 2u);
  EXPECT_EQ(fanny[0].playerId, a.members[0].id);
  EXPECT_EQ(shownText(fanny[0].title, Language::de), QStringLiteral("Küss die Fany"));
  EXPECT_EQ(shownText(fanny[0].body, Language::de),
            QStringLiteral("Du hast gegen ") + b.displayName() +
                QStringLiteral(" mit 0:13 verloren — Tradition verpflichtet: Küss die Fany!"));
  EXPECT_EQ(shownText(fanny[0].body, Language::fr), QStringLiteral("Tu as perdu 0:13 contre ") + b.displayName() +
                                                        QStringLiteral(" — la tradition l'exige : embrasse Fanny !"));
  // A refused result leaves neither score nor notice.
  EXPECT_EQ(codeOf([&] { repo->recordRoundResult(matches()[1].id, 0, 0); }), QStringLiteral("invalid_score"));
  EXPECT_EQ(messages(MessageKind::gameResult).size(), 3u);
}

TEST_F(Results, AFailureWhileNotifyingLeavesNoTrace) {
  // More rounds than are played here, so that round 2 can be drawn and later removed.
  swiss4(4);
  playOpen();
  repo->generateNextRound(QStringLiteral("t1"));
  // Full copies of both rounds. Comparing whole rows afterwards catches any field left altered,
  // not only the score.
  const auto r1 = round(1);
  const auto r2 = round(2);
  const auto notices = db->selectRows<Message>().size();
  // The first notice of the result fails: score, teardown and notices roll back together.
  db->execute(
      QStringLiteral("CREATE TEMP TRIGGER fail_notice BEFORE INSERT ON messages "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
  EXPECT_THROW(repo->recordRoundResult(r1[0].id, 2, 13), SqlError);
  EXPECT_EQ(round(1), r1);
  EXPECT_EQ(round(2), r2);
  EXPECT_EQ(db->selectRows<Message>().size(), notices);
  // Phase 2 means round 2 is still announced; the rollback must cover this field on the tournament
  // as well.
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(2));
  db->execute(QStringLiteral("DROP TRIGGER fail_notice"));
  repo->recordRoundResult(r1[0].id, 2, 13);
  EXPECT_TRUE(round(2).empty());
  // The same call now removes round 2 and notifies all four players of the match. Nobody is left
  // out this time, because no entering person was given.
  EXPECT_EQ(db->selectRows<Message>().size(), notices + 4);
}

TEST_F(Results, LockThenReadinessThenScore) {
  addTournament(TournamentSystem::swiss);
  TournamentsCompanion tc;
  tc.rounds = std::optional<int64_t>(3);
  setTournament(tc);
  addTeams(5);
  repo->generateFirstRound(QStringLiteral("t1"));
  const auto all = matches();
  const auto bye = *std::find_if(all.begin(), all.end(), [](const auto& m) { return !m.teamBId; });
  // 13:20 is an impossible score as well, so this code shows that readiness is tested before the
  // score.
  EXPECT_EQ(codeOf([&] { repo->recordRoundResult(bye.id, 13, 20); }), QStringLiteral("match_not_ready"));
  playOpen();
  repo->generateNextRound(QStringLiteral("t1"));
  // The running timer of round 2 is what locks round 1. A round that is only drawn would not do
  // so.
  repo->startRoundTimer(QStringLiteral("t1"), 2);
  // Locked wins over both other refusals.
  EXPECT_EQ(codeOf([&] { repo->recordRoundResult(bye.id, 13, 20); }), QStringLiteral("round_locked"));
  const auto r1 = round(1);
  const auto real = *std::find_if(r1.begin(), r1.end(), [](const auto& m) { return m.teamBId.has_value(); });
  // On a real match the bad score would give invalid_score, so the lock is seen to be tested first
  // here too.
  EXPECT_EQ(codeOf([&] { repo->recordRoundResult(real.id, 13, 20); }), QStringLiteral("round_locked"));
  EXPECT_EQ(codeOf([&] { repo->clearMatchResult(real.id); }), QStringLiteral("round_locked"));
  EXPECT_TRUE(db->byId<TournamentRoundMatch>(real.id)->winnerTeamId.has_value());
}

TEST_F(Results, WhichLaterMatchesLockAResult) {
  // How far the other match has come: decided has a score, timer has a start time only, drawnOnly
  // has neither, and bye has no opponent.
  enum Active { decided, timer, drawnOnly, bye };
  struct Case {
    int64_t system;
    int64_t round, bracket;            // the edited match
    int64_t otherRound, otherBracket;  // the other match
    Active how;
    bool locked;
  };
  const auto sw = TournamentSystem::swiss, ko = TournamentSystem::knockout, ob = TournamentSystem::ostbayerisch,
             po = TournamentSystem::poule, dk = TournamentSystem::doubleElimination;
  // Later play locks a result, and mere drawing or a bye does not. In plain systems any later
  // round counts, while the same or an earlier round never does. For example, round 1 of a Swiss
  // tournament is locked by a running timer in round 2 but not by a round 2 that is only drawn.
  const std::vector<Case> cases{
      {sw, 1, 0, 2, 0, decided, true},
      {sw, 1, 0, 2, 0, timer, true},
      {sw, 1, 0, 2, 0, drawnOnly, false},
      {sw, 1, 0, 2, 0, bye, false},
      {sw, 2, 0, 2, 0, decided, false},
      {sw, 2, 0, 1, 0, decided, false},
      {ko, 1, 0, 2, 0, timer, true},
      // Bracketed systems: preliminaries freeze once any final bracket has started.
      {ob, 3, 0, 4, 1, timer, true},
      {ob, 3, 0, 4, 2, decided, true},
      {ob, 4, 1, 5, 1, decided, true},
      {ob, 4, 1, 5, 2, decided, false},
      {ob, 4, 1, 3, 0, decided, false},
      // Poules and the double knock-out: a bracket freezes by its own later rounds or the final stage.
      {po, 1, 2, 2, 2, decided, true},
      {po, 1, 2, 2, 1, decided, false},
      {po, 1, 2, 4, 0, timer, true},
      {po, 4, 0, 5, 0, decided, true},
      {po, 4, 0, 3, 1, decided, false},
      {dk, 1, 1, 2, 1, decided, true},
      {dk, 1, 1, 2, 2, decided, false},
      {dk, 2, 2, 3, 0, decided, true},
      {dk, 3, 0, 2, 1, timer, false},
  };
  int n = 0;
  for (const auto& c : cases) {
    const QString tid = QStringLiteral("l%1").arg(++n);
    addTournament(c.system, 0, tid);
    const auto t = addTeams(4, tid);
    // The edited match and the other one share no team, so a lock can come only from round and
    // bracket.
    const QString edited = addMatch(c.round, t[0], t[1], {}, {}, tid, c.bracket);
    if (c.how == bye) {
      addMatch(c.otherRound, t[2], std::nullopt, {}, {}, tid, c.otherBracket);
    } else {
      const QString other = c.how == decided ? addMatch(c.otherRound, t[2], t[3], 13, 1, tid, c.otherBracket)
                                             : addMatch(c.otherRound, t[2], t[3], {}, {}, tid, c.otherBracket);
      if (c.how == timer) {
        TournamentRoundMatchesCompanion tc;
        // Written straight into the row, so the one match has a start time without any other
        // effect of starting a round.
        tc.timerStartedAt = std::optional<Timestamp>(clock->nowUtc());
        db->update(tc, QStringLiteral("id = ?"), {other});
      }
    }
    // 13:5 is a valid score on a ready match, so the lock is the only refusal that can occur.
    EXPECT_EQ(codeOf([&] { repo->recordRoundResult(edited, 13, 5); }),
              c.locked ? QStringLiteral("round_locked") : QString())
        << n;
  }
}

// Later Swiss pairings depend on the earlier results, so changing or clearing one removes the
// rounds drawn from it. This is possible while round 2 has been drawn but not played.
TEST_F(Results, ChangingOrClearingASwissResultTearsDownLaterRounds) {
  swiss4(4);
  playOpen();
  repo->generateNextRound(QStringLiteral("t1"));
  const auto r1 = round(1);
  repo->recordRoundResult(r1[0].id, 5, 13);
  EXPECT_TRUE(round(2).empty());
  // The phase must fall back together with the round, otherwise the tournament would point to an
  // announced round that no longer exists.
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(0));
  repo->generateNextRound(QStringLiteral("t1"));
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(2));
  // The snapshot from before the first change still serves, because round 1 keeps its rows and ids
  // while round 2 is drawn anew.
  repo->clearMatchResult(r1[1].id);
  EXPECT_TRUE(round(2).empty());
  EXPECT_FALSE(db->byId<TournamentRoundMatch>(r1[1].id)->winnerTeamId.has_value());
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->roundPhase, std::optional<int64_t>(0));
}

TEST_F(Results, RoundAdministration) {
  swiss4(std::nullopt);
  playOpen();
  // Round 1 is already drawn, so there is no undrawn round to give up.
  EXPECT_EQ(codeOf([&] { repo->shortenByOneRound(QStringLiteral("t1")); }), QStringLiteral("cannot_shorten"));
  TournamentsCompanion done;
  done.status = int64_t(5);
  setTournament(done);
  // No number of rounds was set, so counting starts from the one drawn round: 1 + 1 = 2. Extending
  // also takes the tournament from status 5 back to 2.
  EXPECT_EQ(repo->extendByOneRound(QStringLiteral("t1")), std::optional<int64_t>(2));
  EXPECT_EQ(db->byId<Tournament>(QStringLiteral("t1"))->status, 2);
  EXPECT_EQ(repo->extendByOneRound(QStringLiteral("t1")), std::optional<int64_t>(3));
  EXPECT_EQ(repo->shortenByOneRound(QStringLiteral("t1")), std::optional<int64_t>(2));
  // Shortening stops at the rounds already drawn: 3 goes to 2 and 1, and the next call is refused.
  EXPECT_EQ(repo->shortenByOneRound(QStringLiteral("t1")), std::optional<int64_t>(1));
  EXPECT_EQ(codeOf([&] { repo->shortenByOneRound(QStringLiteral("t1")); }), QStringLiteral("cannot_shorten"));

  // Back to two rounds, so that the draw below has a round left to make.
  repo->extendByOneRound(QStringLiteral("t1"));
  // Swapping is refused once round 2 has a real result; a round with no matches has nothing to swap.
  repo->generateNextRound(QStringLiteral("t1"));
  const auto r2 = round(2);
  EXPECT_EQ(codeOf([&] { repo->swapRoundCompetitors(7, *r2[0].teamAId, *r2[1].teamAId, QStringLiteral("t1")); }),
            QStringLiteral("no_matches"));
  // Trades the two A teams between the games. The snapshot r2 still holds the old pairing and
  // therefore gives the expected team.
  repo->swapRoundCompetitors(2, *r2[0].teamAId, *r2[1].teamAId, QStringLiteral("t1"));
  EXPECT_EQ(round(2)[0].teamAId, r2[1].teamAId);
  repo->recordRoundResult(r2[0].id, 13, 2);
  EXPECT_EQ(codeOf([&] { repo->swapRoundCompetitors(2, *r2[0].teamBId, *r2[1].teamBId, QStringLiteral("t1")); }),
            QStringLiteral("round_started"));

  // Random fills use the round's target.
  repo->setRoundParams(QStringLiteral("t1"), 2, RoundParams{std::nullopt, 2, 11});
  // Removes the 13:2 entered above, which would break the check for 11 if it stayed.
  repo->clearRoundResults(QStringLiteral("t1"), 2);
  // The last argument is stored unchanged as the weather of each filled match.
  repo->fillRoundRandomResults(QStringLiteral("t1"), 2, QStringLiteral("3|18"));
  for (const auto& m : round(2)) {
    ASSERT_TRUE(m.winnerTeamId.has_value());
    EXPECT_EQ(std::max(*m.scoreA, *m.scoreB), 11);
    EXPECT_LT(std::min(*m.scoreA, *m.scoreB), 11);
    EXPECT_EQ(m.weather, std::optional<QString>(QStringLiteral("3|18")));
  }
}

// The watched round matches re-read only the rows a write touched: after
// each kind of write the day shows exactly what a fresh read gives, in its
// order (rounds, then creation, then row; the fixed clock makes every
// creation time the same, so the row decides).
TEST_F(Results, TheWatchedMatchesFollowEveryWriteAsAFreshReadShowsThem) {
  swiss4(4);
  auto watch = repo->watchRoundMatches(QStringLiteral("t1"));
  // Reads the starting state before the counter is connected, so the updates counted below come
  // from the writes.
  watch->current();
  int updates = 0;
  QObject::connect(watch.get(), &WatchBase::updated, [&] { ++updates; });
  const QString t = QStringLiteral("t1");
  // The order matters, as each write needs the state left by the ones before: round 2 is drawn,
  // rearranged, torn down by a changed result, drawn again, played and at last deleted. The
  // functions fetch their matches when they run, because rows fetched now would be out of date by
  // then.
  const std::vector<std::pair<const char*, std::function<void()>>> writes{
      {"a result", [&] { repo->recordRoundResult(round(1)[0].id, 13, 4); }},
      {"the rest of the round", [&] { playOpen(); }},
      {"the next round drawn", [&] { repo->generateNextRound(t); }},
      {"a pairing swapped", [&] { repo->swapRoundCompetitors(2, *round(2)[0].teamAId, *round(2)[1].teamAId, t); }},
      {"a match's teams swapped", [&] { repo->swapMatchTeams(round(2)[1].id); }},
      {"a match inserted before others", [&] { addMatch(1, *round(1)[0].teamAId, std::nullopt); }},
      {"an earlier result changed, later rounds torn down", [&] { repo->recordRoundResult(round(1)[1].id, 2, 13); }},
      {"round 2 drawn again", [&] { repo->generateNextRound(t); }},
      {"round 2 played", [&] { playOpen(); }},
      {"a result of the latest round cleared", [&] { repo->clearMatchResult(round(2)[0].id); }},
      {"a round deleted", [&] { repo->deleteRound(t, 2); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    // The counter is remembered before the write, so an update is noticed whether it arrives
    // during the write or later.
    const int before = updates;
    write();
    // Updates may come through the event loop, so the test waits for one and does not compare at
    // once. If none comes, the test ends here instead of comparing old rows.
    ASSERT_TRUE(waitUntil([&] { return updates > before; }));
    // One write can cause several updates; the remaining ones are let through first so that the
    // final state is compared.
    drainEvents();
    // Compares complete rows in their order, so a row that was patched correctly but put in the
    // wrong place fails too.
    EXPECT_EQ(watch->value(), matches()) << what;
  }
}

}  // namespace kx::test
