/*
 * Plays a championship of twelve players from the groups to the final on the fixture's database,
 * then corrects a semifinal to see the later rounds removed and drawn again. The steps depend on
 * their order: a round is advanced only after its results are recorded, and each advance writes
 * the next phase's rows. TournamentsRepository holds the tournament's status and placements while
 * ChampionshipRepository draws and scores, and both work on the same tables.
 */
#include "core/db/display_names.h"
#include "core/db/tables/tournament_matches.h"
#include "core/repositories/championship_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "l10n/stored_text.h"
#include "store_fixture.h"

namespace kx::test {
using namespace kx::db;

using ChampionshipTest = StoreFixture;

TEST_F(ChampionshipTest, RunsEndToEndAndCorrectionRedraws) {
  const auto ids = addPlayers(12);
  TournamentsRepository repo(*db);
  ChampionshipRepository champ(*db);
  const QString t =
      repo.createAndDraw(QStringLiteral("Meister"), AppDatabase::kDefaultOrganizationId, ids, clock->nowUtc(), 1);
  repo.setStatus(t, 2);
  // Reads the table afresh on each call, so it shows what the last step wrote or removed. A row is
  // one leg, not one tie: 4 rows in phase 3 are two semifinals of two legs.
  auto count = [&](int64_t phase) {
    return db->selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = ?"), {t, phase}).size();
  };
  EXPECT_FALSE(ChampionshipRepository::canAdvance(champ.getMatches(t)));
  for (int g = 1; g <= 3; ++g) champ.fillGroupRandomResults(g, t);
  ASSERT_TRUE(ChampionshipRepository::canAdvance(champ.getMatches(t)));
  champ.startNextRoundDraw(t);
  EXPECT_EQ(count(2), 8u);
  // The draw and its announcement are separate steps: roundPhase goes to 1 when drawn and to 2
  // when announced.
  EXPECT_EQ(repo.findById(t)->roundPhase, 1);
  champ.announceDrawnRound(t);
  EXPECT_EQ(repo.findById(t)->roundPhase, 2);
  champ.fillPhaseRandomResults(t, {2});
  champ.advanceToNextRound(t);
  EXPECT_EQ(count(3), 4u);
  // Decide semifinals with proper scores so each tie has a clear winner.
  for (const auto& m : db->selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = 3"), {t}))
    champ.recordMatchResult(std::nullopt, m.id, 13, 4);
  // Each player reads the result notice line by line in his own language.
  const auto notices = messages(t, 1);
  ASSERT_FALSE(notices.empty());
  // One stored body is rendered in two languages, so the labels must follow the reader and not the
  // time of writing.
  const QString de = shownText(notices.back().body, Language::de), fr = shownText(notices.back().body, Language::fr);
  EXPECT_TRUE(de.contains(QStringLiteral("\n\nErgebnis: 13:4\nSieger: "))) << de.toStdString();
  EXPECT_TRUE(de.contains(QStringLiteral("\nWann: "))) << de.toStdString();
  EXPECT_TRUE(fr.contains(QStringLiteral("\n\nRésultat : 13:4\nVainqueur : "))) << fr.toStdString();
  EXPECT_TRUE(fr.contains(QStringLiteral("\nQuand : "))) << fr.toStdString();
  EXPECT_EQ(shownText(notices.back().title, Language::en), QStringLiteral("Game result recorded"));
  champ.advanceToNextRound(t);
  EXPECT_EQ(count(4), 2u);
  EXPECT_EQ(count(5), 2u);
  // A 13:13 result is refused.
  const auto semi = db->selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = 3"), {t});
  try {
    champ.recordMatchResult(std::nullopt, semi[0].id, 13, 13);
    // Reached only if the 13:13 was accepted.
    FAIL();
  } catch (const StateError& e) {
    EXPECT_EQ(e.code(), QStringLiteral("invalid_score"));
  }
  // Correcting a semifinal leg tears down final and third place.
  champ.recordMatchResult(std::nullopt, semi[0].id, 9, 13);
  EXPECT_EQ(count(4), 0u);
  EXPECT_EQ(count(5), 0u);
  // Back to 0, so the next advance starts from a round that is neither drawn nor announced.
  EXPECT_EQ(repo.findById(t)->roundPhase, 0);
  // The corrected leg is set to 13:2, which gives both legs of the tie to one side again before
  // the final is redrawn.
  for (const auto& m : db->selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = 3"), {t}))
    if (m.id == semi[0].id) champ.recordMatchResult(std::nullopt, m.id, 13, 2);
  champ.advanceToNextRound(t);
  EXPECT_EQ(count(4), 2u);
  for (const auto& m : db->selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase IN (4, 5)"), {t}))
    champ.recordMatchResult(std::nullopt, m.id, 13, 1);
  const auto places = repo._placements(*repo.findById(t));
  EXPECT_EQ(places.size(), 12);
  // places maps player ids to places, so the champion is the key whose value is 1.
  QString champion;
  for (auto it = places.begin(); it != places.end(); ++it)
    if (it.value() == 1) champion = it.key();
  const auto finals = db->selectRows<TournamentMatch>(QStringLiteral("tournament_id = ? AND phase = 4"), {t});
  EXPECT_EQ(champion, *finals[0].winnerId);  // both legs won by the same side (player A 13:1)
  repo.setStatus(t, 5);
  const auto ends = messages(t, 9);
  // One closing message for each of the twelve players, not only for the finalists.
  ASSERT_EQ(ends.size(), 12u);
  const auto p = db->byId<Player>(champion);
  EXPECT_TRUE(ends[0].body.contains(QStringLiteral("Sieger: ") + PlayerDisplayName::displayName(*p) + QLatin1Char('.')))
      << ends[0].body.toStdString();
}

}  // namespace kx::test
