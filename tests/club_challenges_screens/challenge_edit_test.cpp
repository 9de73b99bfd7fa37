// The challenge form and the boules catalogue on the real store: what a blank
// form, a template and an edit save, the checks before saving, tiers,
// presets, seasons, activation with its notices, and what a failed save
// leaves behind.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "cc_screens_fixture.h"
#include "core/challenges/boule_catalog.h"
#include "core/db/tables/messages.h"
#include "features/club_challenges/boule_catalog_screen.h"
#include "features/club_challenges/challenge_edit_screen.h"
#include "features/club_challenges/challenge_pages.h"
#include "core/challenges/challenge_tiers.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {
namespace {

using clubchallenges::BouleCatalogScreen;
using clubchallenges::ChallengeEditScreen;
using clubchallenges::EditorStart;
using clubchallenges::PeriodPreset;

// Screens run here without a window on the desktop, and the helpers let pending work finish, so a
// test reads the state after loading and saving.
struct ChallengeEditTest : test::ChallengeScreensFixture {
  // The attribute has to be set before show(), which then lays the form out and settles child
  // visibility without putting a window up. The isHidden() checks rely on that. The caller owns
  // the form, so it is gone when the test or its inner block ends.
  std::unique_ptr<ChallengeEditScreen> open(const EditorStart& start = {}, QSize size = QSize(1100, 720)) {
    auto s = std::make_unique<ChallengeEditScreen>(*c, start);
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(size);
    s->show();
    settle();
    return s;
  }
  // An empty filter selects the whole table, read past the form and the store. Tests that take
  // all()[0] count on having a single challenge.
  std::vector<db::ClubChallenge> all() { return db().selectRows<db::ClubChallenge>(QString(), {}); }
  // With no bar showing this gives an empty string, so a missing message fails the comparison
  // instead of dereferencing null.
  QString snack(QWidget* w) {
    auto* bar = KugelixSnackBar::current(w);
    return bar ? bar->message() : QString();
  }
  // Needs the dialog already open, so callers settle after newSeason(). A failed ASSERT leaves
  // only this helper; the test itself carries on and fails at its next check.
  void answerText(const QString& text) {
    auto* d = AppDialog::current();
    ASSERT_TRUE(d);
    d->findChild<QLineEdit*>(QStringLiteral("TextField"))->setText(text);
    d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
    settle();
  }
  // The id "boss" comes back later as createdBy and among the receivers of the activation notice.
  void signInManager() {
    addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
    signInAs(1, QStringLiteral("boss"));
  }
};

TEST_F(ChallengeEditTest, TitleOnlyMakesADraftWithTheDefaults) {
  signInManager();
  auto s = open();
  EXPECT_FALSE(s->isEdit());
  s->titleField()->setText(QStringLiteral("  Legen auf 6 m  "));
  s->save(false);
  settle();
  const auto rows = all();
  ASSERT_EQ(rows.size(), 1u);
  const auto& r = rows[0];
  EXPECT_EQ(r.title, QStringLiteral("Legen auf 6 m"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.difficulty, 1);
  EXPECT_EQ(r.cadence, 0);
  EXPECT_EQ(r.scoringMode, 0);
  // Untouched fields must be stored as unset, not as empty strings or zeros.
  EXPECT_FALSE(r.seasonId || r.startsAt || r.endsAt || r.scoreTiers || r.performanceClasses || r.targetGroupIds ||
               r.description || r.tip || r.displayPoints);
  EXPECT_FALSE(r.requireWitness || r.requirePhoto);
  EXPECT_EQ(r.createdBy, QStringLiteral("boss"));
  // A successful save closes the form, once.
  ASSERT_EQ(popped.size(), 1u);
}

TEST_F(ChallengeEditTest, RefusesAnEmptyTitleAndAnEndBeforeTheStart) {
  signInManager();
  auto s = open();
  // The title is trimmed before the check, so blanks alone count as no title.
  s->titleField()->setText(QStringLiteral("   "));
  s->save(false);
  // Read without settling: the refusal comes within save() itself.
  EXPECT_EQ(snack(s.get()), QStringLiteral("Bitte einen Titel eingeben."));
  s->titleField()->setText(QStringLiteral("Zeitfahren"));
  s->setStart(QDate(2026, 4, 10));
  s->setEnd(QDate(2026, 4, 9));
  s->save(false);
  EXPECT_EQ(snack(s.get()), QStringLiteral("Das Ende darf nicht vor dem Start liegen."));
  // Neither refused attempt may have written a row.
  EXPECT_TRUE(all().empty());
  // The same form must stay usable after a refusal, as the next save relies on it.
  EXPECT_TRUE(s->saveButton()->isEnabled());
  // The same day for both is fine, at local midnight.
  s->setEnd(QDate(2026, 4, 10));
  s->save(false);
  settle();
  ASSERT_EQ(all().size(), 1u);
  EXPECT_TRUE(all()[0].startsAt->isAtSameMomentAs(test::localAt(2026, 4, 10)));
  EXPECT_TRUE(all()[0].endsAt->isAtSameMomentAs(test::localAt(2026, 4, 10)));
}

TEST_F(ChallengeEditTest, TierRowsReadAsNumbersAndKeepUnchangedLabels) {
  signInManager();
  {
    auto s = open();
    s->titleField()->setText(QStringLiteral("Stufen"));
    // A decimal comma is accepted: "2,5" is stored as the number 2.5.
    s->addTierRow(QStringLiteral("2,5"), QStringLiteral("10"));
    s->addTierRow(QStringLiteral("7"), QString());  // no points: dropped
    // The counter counts rows on the form, not tiers that will be saved, so the incomplete row is
    // included.
    EXPECT_EQ(s->tierCounter()->text(), QStringLiteral("2/10"));
    s->save(false);
    settle();
    // Compared as text, which also pins that a tier without a label writes no label key.
    EXPECT_EQ(all()[0].scoreTiers, QStringLiteral("[{\"value\":2.5,\"points\":10}]"));
  }
  const QString id = challenge(QStringLiteral("Mit Namen"), 1, 2, [](CreateChallengeArgs& a) {
    a.scoreTiers = QStringLiteral(
        "[{\"value\":5,\"points\":10,\"label\":\"Bronze\"},{\"value\":8,\"points\":20,\"label\":\"Gold\"}]");
  });
  EditorStart start;
  start.challengeId = id;
  auto s = open(start);
  // Must stop here on a wrong count, since tierRow(1) is used below.
  ASSERT_EQ(s->tierRowCount(), 2);
  EXPECT_EQ(s->tierRow(0).first->text(), QStringLiteral("5"));
  // Only the second tier changes, from 20 to 25 points; the first must come through as loaded.
  s->tierRow(1).second->setText(QStringLiteral("25"));
  // Eight blank rows on top of the two loaded ones reach the limit of ten.
  for (int i = 2; i < 10; ++i) s->addTierRow();
  EXPECT_EQ(s->tierCounter()->text(), QStringLiteral("10/10"));
  EXPECT_TRUE(s->addTierButton()->isHidden());
  // An eleventh row is ignored, even when it is filled in and added past the hidden button.
  s->addTierRow(QStringLiteral("1"), QStringLiteral("1"));
  EXPECT_EQ(s->tierRowCount(), 10);
  s->save(false);
  settle();
  const auto tiers = parseScoreTiers(store()._challenge(id)->scoreTiers);
  // The eight blank rows are dropped on saving.
  ASSERT_EQ(tiers.size(), 2u);
  EXPECT_EQ(tiers[0], (ScoreTier{5, 10, QStringLiteral("Bronze")}));
  // A label belongs to its exact value and points: 8 for 20 was "Gold", but 8 for 25 is a new tier
  // and loses the name.
  EXPECT_EQ(tiers[1], (ScoreTier{8, 25, std::nullopt}));
}

TEST_F(ChallengeEditTest, PeriodPresets) {
  using P = PeriodPreset;
  struct Case {
    P preset;
    QDate today, first, last;
  };
  // Both ends are inclusive, so fourteen days from 1 April end on the 14th, and the block starting
  // in fourteen days runs from the 15th to the 28th. Weeks go from Monday to Sunday. The month
  // cases cross a year end and hit a leap February.
  const Case cases[] = {
      {P::nextMonth, QDate(2026, 12, 15), QDate(2027, 1, 1), QDate(2027, 1, 31)},
      {P::thisWeek, QDate(2026, 4, 5), QDate(2026, 3, 30), QDate(2026, 4, 5)},  // a Sunday
      {P::nextWeek, QDate(2026, 4, 1), QDate(2026, 4, 6), QDate(2026, 4, 12)},
      {P::fourteenDays, QDate(2026, 4, 1), QDate(2026, 4, 1), QDate(2026, 4, 14)},
      {P::inFourteenDays, QDate(2026, 4, 1), QDate(2026, 4, 15), QDate(2026, 4, 28)},
      {P::thisMonth, QDate(2028, 2, 10), QDate(2028, 2, 1), QDate(2028, 2, 29)},
  };
  for (const auto& c : cases) {
    // The current day is passed in, so the results don't depend on the clock.
    const auto [a, b] = clubchallenges::presetRange(c.preset, c.today);
    EXPECT_EQ(a, c.first) << int(c.preset);
    EXPECT_EQ(b, c.last) << int(c.preset);
  }
}

TEST_F(ChallengeEditTest, NewSeasonIsChosenAndADuplicateNameIsRefused) {
  signInManager();
  store().createSeason(QStringLiteral("Sommer"), org);
  settle();
  auto s = open();
  s->newSeason();
  settle();
  // Differs from the stored name only by spaces and case, which still makes it a duplicate; the
  // message quotes the stored spelling.
  answerText(QStringLiteral(" sommer "));
  EXPECT_EQ(snack(s.get()), QStringLiteral("Es gibt bereits eine Saison „Sommer“ mit diesem Namen."));
  // A refused name leaves the selection where it was.
  EXPECT_EQ(s->seasonBox()->currentIndex(), 0);
  EXPECT_EQ(s->seasonBox()->itemText(0), QStringLiteral("Noch keine Saison angelegt."));
  s->newSeason();
  settle();
  answerText(QStringLiteral("Herbst"));
  EXPECT_EQ(s->seasonBox()->currentText(), QStringLiteral("Herbst"));
  s->titleField()->setText(QStringLiteral("Mit Saison"));
  s->save(false);
  settle();
  const auto seasons = db().selectRows<db::ClubChallengeSeason>(QStringLiteral("name = 'Herbst'"), {});
  ASSERT_EQ(seasons.size(), 1u);
  // The challenge refers to the new season by its id, not its name.
  EXPECT_EQ(all()[0].seasonId, seasons[0].id);
}

TEST_F(ChallengeEditTest, ActivatingACatalogueEntryAddsItsAwardAndTellsTheClub) {
  signInManager();
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Out"), QStringLiteral("O"));
  addPlayer(QStringLiteral("p3"), QStringLiteral("Gone"), QStringLiteral("G"));
  // One player has opted out of challenges and the next is inactive; both must be missing from the
  // receivers below.
  db().execute(QStringLiteral("UPDATE players SET challenge_opt_out = 1 WHERE id = 'p2'"));
  db().execute(QStringLiteral("UPDATE players SET active = 0 WHERE id = 'p3'"));
  const auto& catalog = loadBouleCatalog();
  // Picked by its points rather than by title: an entry from 200 up to 299 is expected to give
  // difficulty 4 and an award from 24 points.
  const auto it =
      std::find_if(catalog.begin(), catalog.end(), [](const auto& e) { return e.points >= 200 && e.points < 300; });
  ASSERT_NE(it, catalog.end());
  auto cat = openScreen<BouleCatalogScreen>(QSize(1100, 720));
  cat->choose(*it);
  settle();
  // Choosing an entry closes the catalogue and opens the prefilled form in its place.
  ASSERT_EQ(popped.size(), 1u);
  EXPECT_EQ(popped[0], cat.get());
  auto* form = qobject_cast<ChallengeEditScreen*>(pushed.back().data());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->difficulty(), 4);
  EXPECT_EQ(form->titleField()->text(), it->title);
  EXPECT_FALSE(form->diagram()->isHidden());
  form->activateButton()->click();
  settle();
  const auto rows = all();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].status, 1);
  EXPECT_EQ(rows[0].diagramAsset, it->mainSvg);
  EXPECT_EQ(rows[0].catalogType, it->type);
  const auto awards = db().selectRows<db::ClubChallengeAward>(QString(), {});
  ASSERT_EQ(awards.size(), 1u);
  EXPECT_EQ(awards[0].minPoints, 24);
  EXPECT_EQ(awards[0].tier, 0);
  QStringList to;
  for (const auto& m : db().selectRows<db::Message>(QStringLiteral("kind = 17"), {})) to << m.playerId;
  // Sorted because the query asks for no order.
  to.sort();
  // The manager who activates the challenge is notified too.
  EXPECT_EQ(to, (QStringList{"boss", "p1"}));
}

TEST_F(ChallengeEditTest, EditingAnActiveChallengeKeepsItsStatusAndClearsATip) {
  signInManager();
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  addGroup(QStringLiteral("g1"), QStringLiteral("Jugend"), {QStringLiteral("p1")});
  const QString id = challenge(QStringLiteral("Aktiv"), 1, 2, [](CreateChallengeArgs& a) {
    a.tip = QStringLiteral("Tief gehen");
    // The blank entry is dropped on loading, while "x", which matches no group added here, is kept
    // and written back.
    a.targetGroupIds = QStringLiteral("g1, ,x");
    a.performanceClasses = QStringLiteral("3,1");
    a.displayPoints = 12;
  });
  EditorStart start;
  start.challengeId = id;
  auto s = open(start);
  EXPECT_TRUE(s->isEdit());
  // When editing, the button does not exist at all, rather than being hidden.
  EXPECT_FALSE(s->activateButton());
  EXPECT_EQ(s->groupIds(), (QStringList{"g1", "x"}));
  EXPECT_EQ(s->classes(), (QList<int>{3, 1}));
  EXPECT_EQ(s->pointsField()->text(), QStringLiteral("12"));
  EXPECT_FALSE(s->groupsSection()->isHidden());
  s->tipField()->clear();
  // Class 1 is already chosen, so toggling removes it and leaves "3".
  s->toggleClass(1);
  s->save(true);
  settle();
  const auto r = *store()._challenge(id);
  EXPECT_EQ(r.status, 1);
  // An emptied field must clear the stored value, not leave the old tip standing.
  EXPECT_FALSE(r.tip);
  EXPECT_EQ(r.performanceClasses, QStringLiteral("3"));
  EXPECT_EQ(r.targetGroupIds, QStringLiteral("g1,x"));
  // The challenge was active before, so saving it tells nobody again.
  EXPECT_TRUE(db().selectRows<db::Message>(QStringLiteral("kind = 17"), {}).empty());
}

TEST_F(ChallengeEditTest, WithoutGroupsTheGroupsSectionIsAbsent) {
  signInManager();
  auto s = open();
  EXPECT_TRUE(s->groupsSection()->isHidden());
}

TEST_F(ChallengeEditTest, AFailedAwardLeavesNoChallengeAndAFailedNoticeNoSecondOne) {
  signInManager();
  ChallengeTemplateData t;
  t.title = QStringLiteral("Vorlage");
  t.awards.push_back({QStringLiteral("Meister"), std::nullopt, 0, 10});
  EditorStart start;
  start.templateData = t;
  {
    auto s = open(start);
    // With its table renamed, the award insert fails although the challenge could be written.
    db().execute(QStringLiteral("ALTER TABLE club_challenge_awards RENAME TO awards_away"));
    s->save(false);
    settle();
    // Challenge and award are one transaction.
    EXPECT_TRUE(all().empty());
    EXPECT_TRUE(popped.empty());
    EXPECT_TRUE(s->saveButton()->isEnabled());
    EXPECT_EQ(s->titleField()->text(), QStringLiteral("Vorlage"));
    db().execute(QStringLiteral("ALTER TABLE awards_away RENAME TO club_challenge_awards"));
  }
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("M"));
  auto s = open(start);
  // Now only the notices fail, after the challenge and its award are stored.
  db().execute(QStringLiteral("ALTER TABLE messages RENAME TO messages_away"));
  s->activateButton()->click();
  settle();
  ASSERT_EQ(all().size(), 1u);
  EXPECT_TRUE(popped.empty());
  // The form has become an edit of the stored row, so the next save updates it instead of adding a
  // second challenge or award.
  EXPECT_TRUE(s->isEdit());
  db().execute(QStringLiteral("ALTER TABLE messages_away RENAME TO messages"));
  s->titleField()->setText(QStringLiteral("Vorlage 2"));
  s->save(false);
  settle();
  ASSERT_EQ(all().size(), 1u);
  EXPECT_EQ(all()[0].title, QStringLiteral("Vorlage 2"));
  EXPECT_EQ(db().selectRows<db::ClubChallengeAward>(QString(), {}).size(), 1u);
  EXPECT_EQ(popped.size(), 1u);
}

TEST_F(ChallengeEditTest, UnitChipsWriteAndClearTheMeasure) {
  signInManager();
  auto s = open();
  s->tapUnit(QStringLiteral("cm"));
  EXPECT_EQ(s->measureField()->text(), QStringLiteral("cm"));
  // Tapping the unit already set clears it.
  s->tapUnit(QStringLiteral("cm"));
  EXPECT_EQ(s->measureField()->text(), QString());
}

TEST_F(ChallengeEditTest, CatalogueColumnsFollowTheWidth) {
  // 276 and 277 sit on either side of the step from one column to two.
  for (const auto& [w, cols] : std::vector<std::pair<int, int>>{{500, 2}, {1000, 4}, {200, 1}, {276, 1}, {277, 2}})
    EXPECT_EQ(clubchallenges::catalogColumns(w), cols) << w;
  auto s = openScreen<BouleCatalogScreen>(QSize(1000, 700));
  EXPECT_EQ(s->cards().size(), loadBouleCatalog().size());
  EXPECT_FALSE(s->loading());
}

TEST_F(ChallengeEditTest, Screenshots) {
  signInManager();
  // Without a group the form would hide its groups section in the picture.
  addGroup(QStringLiteral("g1"), QStringLiteral("Jugend"), {QStringLiteral("boss")});
  store().createSeason(QStringLiteral("Sommer 2026"), org);
  settle();
  const auto& entry = loadBouleCatalog().front();
  EditorStart start;
  start.templateData = entry.toTemplateData();
  start.diagramAsset = entry.mainSvg;
  start.catalogType = entry.type;
  shoot(QStringLiteral("ChallengeEditScreen"), [&] {
    auto* s = new ChallengeEditScreen(*c, start);
    s->addTierRow(QStringLiteral("5"), QStringLiteral("10"));
    s->applyPreset(PeriodPreset::thisMonth);
    return s;
  });
  shoot(QStringLiteral("BouleCatalogScreen"), [&] { return new BouleCatalogScreen(*c); });
}

}  // namespace
}  // namespace kx
