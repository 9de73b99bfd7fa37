// The win/loss overview: groups per round, exclusive sort slots, their
// defaults and the stored choice, and its document.
#include <QComboBox>
#include <QLabel>
#include <QTabBar>

#include "features/turnier_results/win_loss.h"
#include "pdf/pdf_support.h"
#include "results_fixture.h"
#include "shared/pdf/pdf_export_service.h"

namespace kx::test {
namespace {

using turnierresults::SortSlots;
using turnierresults::WinLossCriterion;
using turnierresults::WinLossGroupsScreen;
using C = WinLossCriterion;
using namespace kx::pdftest;

// Shows the win/loss screen over a prepared tournament and compares its groups, its sort fields
// and its exported document with known results. The screen groups teams by their record up to the
// chosen round and orders each group by five sort slots. A slot change is followed by settle()
// before the groups are read. The choice of slots is kept in the preference store under one key,
// so tests that change it read either the screen or that store.
struct WinLossFixture : DocumentsFixture {
  std::unique_ptr<WinLossGroupsScreen> screen() { return show(std::make_unique<WinLossGroupsScreen>(*c, tid)); }
  static QStringList headings(const WinLossGroupsScreen& s) {
    QStringList out;
    // The number of names goes into the heading, so one comparison checks the record, the order of
    // the groups and their size.
    for (const auto& [h, names] : s.shownGroups()) out << h + QStringLiteral(" (%1)").arg(names.size());
    return out;
  }
  static QStringList offered(QComboBox* f) {
    QStringList out;
    // The position in the list says nothing about the criterion, as the offer changes with the
    // other fields; the item's data holds its number.
    for (int i = 0; i < f->count(); ++i) out << turnierresults::criterionName(WinLossCriterion(f->itemData(i).toInt()));
    return out;
  }
};

TEST_F(WinLossFixture, GroupsByRecordPerRound) {
  swissOfEight();
  auto s = screen();
  ASSERT_EQ(s->tabs()->count(), 3);
  EXPECT_EQ(s->tabs()->tabText(0), "Runde 1");
  // The screen opens on the last round, here index 2 of three.
  EXPECT_EQ(s->tabs()->currentIndex(), 2);
  EXPECT_EQ(headings(*s), (QStringList{"3 Siege · 0 Niederlagen (1)", "2 Siege · 1 Niederlage (3)",
                                       "1 Sieg · 2 Niederlagen (3)", "0 Siege · 3 Niederlagen (1)"}));
  // Inside 2:1 by Buchholz first: T5 (6) before T3 (5) and T6 (3).
  EXPECT_EQ(s->shownGroups()[1].second, (QStringList{"T5", "T3", "T6"}));
  // Going back to round 1 leaves the later results out: each of the eight teams then has one game,
  // four won and four lost.
  s->tabs()->setCurrentIndex(0);
  settle();
  EXPECT_EQ(headings(*s), (QStringList{"1 Sieg · 0 Niederlagen (4)", "0 Siege · 1 Niederlage (4)"}));
}

TEST_F(WinLossFixture, ByesUndecidedRoundsAndNoMatches) {
  addTournament(2, 3);
  teams = addTeams(3);
  {
    auto s = screen();
    ASSERT_NE(s->findChild<QLabel*>("noResults"), nullptr);
    EXPECT_EQ(s->findChild<QLabel*>("noResults")->text(), "Noch keine Ergebnisse.");
  }
  addMatch(1, teams[0], teams[1], 13, 4);
  addMatch(1, teams[2], std::nullopt);  // a bye is a win
  addMatch(2, teams[1], teams[2]);      // drawn, not played
  settle();
  auto s = screen();
  // Three rounds are planned but two have matches, and only those get a tab. The open match of
  // round 2 adds nothing, so the counts are those of round 1: two wins, one of them the bye, and
  // one defeat.
  EXPECT_EQ(s->tabs()->count(), 2);
  EXPECT_EQ(headings(*s), (QStringList{"1 Sieg · 0 Niederlagen (2)", "0 Siege · 1 Niederlage (1)"}));
}

TEST_F(WinLossFixture, SortOrderFollowsTheSlots) {
  addTournament(2, 3);
  teams = addTeams(4);  // T1..T4; all win once, same Buchholz, different differences
  addMatch(1, teams[0], teams[1], 13, 12);
  addMatch(1, teams[3], teams[2], 13, 1);
  settle();
  auto s = screen();
  s->setSlot(0, C::buchholz);
  s->setSlot(1, C::diff);
  settle();
  // Buchholz is equal, so the second slot decides: T4 won 13:1 and has +12, T1 won 13:12 and has
  // +1.
  EXPECT_EQ(s->shownGroups()[0].second, (QStringList{"T4", "T1"}));
  for (int i = 0; i < 5; ++i) s->setSlot(i, C::none);
  settle();
  EXPECT_EQ(s->shownGroups()[0].second, (QStringList{"T1", "T4"}));
}

TEST_F(WinLossFixture, DefaultsExclusiveFieldsResetAndRestart) {
  // The criteria fill the slots from the front and the rest become none, so the result has five
  // entries even where only two criteria apply.
  const std::pair<std::vector<C>, SortSlots> defaults[] = {
      {turnierresults::rankingCriteria(true, false),
       {C::buchholz, C::fineBuchholz, C::schoch, C::progressive, C::diff}},
      {turnierresults::rankingCriteria(false, true), {C::diff, C::ballsFor, C::quotient, C::none, C::none}},
      {turnierresults::rankingCriteria(false, false), {C::diff, C::ballsFor, C::none, C::none, C::none}},
  };
  for (const auto& [criteria, expected] : defaults) EXPECT_EQ(turnierresults::defaultSortSlots(criteria), expected);

  swissOfEight();
  auto s = screen();
  EXPECT_EQ(s->effectiveSlots(), defaults[0].second);
  // Slot 2 holds fine Buchholz: no other field offers it.
  EXPECT_FALSE(offered(s->slotField(0)).contains("fineBuchholz"));
  EXPECT_TRUE(offered(s->slotField(1)).contains("fineBuchholz"));
  // None is exempt from the exclusive choice, as several slots may be empty at once.
  EXPECT_TRUE(offered(s->slotField(0)).contains("none"));
  EXPECT_TRUE(offered(s->slotField(0)).contains("quotient"));
  // Replacing a criterion works both ways: fine Buchholz is free for the other fields again, and
  // quotient is taken from them.
  s->setSlot(1, C::quotient);
  settle();
  EXPECT_TRUE(offered(s->slotField(0)).contains("fineBuchholz"));
  EXPECT_FALSE(offered(s->slotField(0)).contains("quotient"));
  // The slots are stored by name and in slot order.
  EXPECT_EQ(store->getStringList("win_loss_sort_slots"),
            (QStringList{"buchholz", "quotient", "schoch", "progressive", "diff"}));
  // The choice survives a restart (a fresh store over the same file).
  PreferenceStore::setShared(std::make_shared<PreferenceStore>(store->filePath()));
  auto again = screen();
  EXPECT_EQ(again->effectiveSlots()[1], C::quotient);
  // The reset removes the key instead of writing the defaults, so the slots follow the
  // tournament's own criteria again. The check asks the shared store, as the fixture's object is
  // no longer the one in use.
  again->resetSlots();
  EXPECT_FALSE(PreferenceStore::shared()->contains("win_loss_sort_slots"));
  EXPECT_EQ(again->effectiveSlots(), defaults[0].second);
  // Stored names that name nothing become none.
  PreferenceStore::shared()->setStringList("win_loss_sort_slots", {"diff", "bogus"});
  // A short list is filled up as well: two stored names still give five slots.
  EXPECT_EQ(turnierresults::loadSortSlots(), (SortSlots{C::diff, C::none, C::none, C::none, C::none}));
}

TEST_F(WinLossFixture, DocumentHasEveryRoundCumulatively) {
  swissOfEight();
  auto s = screen();
  // With only these two slots set, a team's line in the document names just Buchholz and the
  // difference.
  for (int i = 0; i < 5; ++i) s->setSlot(i, i == 0 ? C::buchholz : i == 1 ? C::diff : C::none);
  s->pdfButton()->click();
  ASSERT_TRUE(awaitDocuments(1));
  EXPECT_TRUE(documents[0].fileName.startsWith("Frühjahrscup-Sieg")) << documents[0].fileName.toStdString();
  const auto f = facts(documents[0]);
  EXPECT_TRUE(f.pageSize.contains("A4")) << f.pageSize.toStdString();
  EXPECT_GE(f.pages, 3);
  EXPECT_TRUE(inOrder(f.text, {"Runde 1", "1 Sieg · 0 Niederlagen", "Runde 2", "Runde 3", "3 Siege · 0 Niederlagen"}));
  EXPECT_TRUE(textHas(f, "T1  (Buchholz 5, Diff +21)"));
  // With no criterion a line is the name alone.
  for (int i = 0; i < 5; ++i) s->setSlot(i, C::none);
  const auto rounds =
      turnierresults::winLossRounds(matches(), repo().getTeams(tid),
                                    providers::turnierProviders(*c).turnierTeamNamesProvider(tid)->value().valueOr({}),
                                    tournament(), s->effectiveSlots());
  // Three rounds come back, and the first group of the last one is the record 3:0, held by T1
  // alone.
  ASSERT_EQ(rounds.size(), 3u);
  EXPECT_EQ(rounds[2].groups[0].teams, QStringList{"T1"});
}

}  // namespace
}  // namespace kx::test
