// What a manager edits on a challenge's page (awards, results, pictures) and
// what every member sees under the ranking (reactions, crews), on the real
// store.
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "cc_screens_fixture.h"
#include "core/db/tables/club_challenge_images.h"
#include "core/db/tables/club_challenge_reactions.h"
#include "features/club_challenges/challenge_crew_ranking.h"
#include "features/club_challenges/challenge_detail_editing.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_reaction_bar.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {
namespace {

using namespace clubchallenges;

// Runs a challenge's page through its own widgets and then reads the database rows that result.
// The tests share one rhythm: add players, sign one in, create the challenge, open the page,
// click, call settle(), then query the table or the rebuilt widgets. The helpers cover the steps
// that repeat: reading rows, filling in the open dialog and finding a button in an award's row.
// Reads go back to the database each time, so a vector fetched before a click is a snapshot and
// has to be fetched again.
struct DetailEditingTest : test::ChallengeScreensFixture {
  // The caller owns the page. In an expression such as open(id)->findChild(...) it lives until the
  // end of that statement, so no pointer into it may be kept.
  std::unique_ptr<ChallengeDetailScreen> open(const QString& id) {
    return openScreen<ChallengeDetailScreen>(QSize(1100, 720), id);
  }
  // Sorted by tier, so an index stands for a place in the order as long as no two awards share a
  // tier.
  std::vector<db::ClubChallengeAward> awards(const QString& id) {
    return db().selectRows<db::ClubChallengeAward>(QStringLiteral("challenge_id = ?"), {id}, QStringLiteral("tier"));
  }
  // Writes through the store, past the dialog, so a test can start from tiers and points of its
  // own choosing. settle() runs before the return, so the row can be relied on afterwards.
  QString award(const QString& challengeId, const QString& title, int64_t tier, int64_t points = 0) {
    AddAwardArgs a;
    a.challengeId = challengeId;
    a.organizationId = org;
    a.title = title;
    a.tier = tier;
    a.minPoints = points;
    const QString id = store().addAward(a);
    settle();
    return id;
  }
  // The query names no order. Index 0 is meaningful only while there is a single picture; with
  // more, the tests count the rows or select by sort order.
  std::vector<db::ClubChallengeImage> images(const QString& id) {
    return db().selectRows<db::ClubChallengeImage>(QStringLiteral("challenge_id = ?"), {id});
  }
  // Fills the open form's fields by object name and presses its button.
  void answer(const QString& dialog, const std::vector<std::pair<QString, QString>>& fields,
              const QString& button = QStringLiteral("ConfirmButton"), std::optional<bool> confirmed = {}) {
    // The ASSERTs here end answer(), not the test that called it, so after a failure the test
    // carries on with its next line.
    auto* d = AppDialog::current();
    ASSERT_TRUE(d);
    ASSERT_EQ(d->objectName(), dialog);
    // Fields that aren't listed keep what they show, and an empty QString clears one. setText
    // doesn't consult a validator, so what a user can type has to be tested with key events
    // instead.
    for (const auto& [name, text] : fields) {
      auto* e = d->findChild<QLineEdit*>(name);
      ASSERT_TRUE(e) << name.toStdString();
      e->setText(text);
    }
    // Without a value the check box stays as the dialog set it. Pass one only for a dialog that
    // has a ConfirmedSwitch, since the result of findChild is used unchecked.
    if (confirmed) d->findChild<QCheckBox*>(QStringLiteral("ConfirmedSwitch"))->setChecked(*confirmed);
    auto* b = d->findChild<QPushButton*>(button);
    ASSERT_TRUE(b) << button.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
    settle();
  }
  // Finds the row by its title, because each row's buttons carry the same object names. With equal
  // titles the first row wins; nullptr means that no row has this title or that the row lacks the
  // button.
  QToolButton* rowButton(QWidget* s, const QString& rowTitle, const QString& button) {
    for (auto* row : s->findChildren<QWidget*>(QStringLiteral("AwardRow")))
      for (auto* l : row->findChildren<ElidedLabel*>())
        if (l->text() == rowTitle) return row->findChild<QToolButton*>(button);
    return nullptr;
  }
};

TEST_F(DetailEditingTest, AwardsMoveInOneTransactionAndTheEndsCannotMove) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("boss"));
  const QString id = challenge(QStringLiteral("Legen"));
  // The gaps in 0, 4, 9 are deliberate: they tell renumbering from swapping. Moving B up by a swap
  // would leave 0, 4, 9, while the test expects 0, 1, 2.
  award(id, QStringLiteral("A"), 0);
  award(id, QStringLiteral("B"), 4);
  award(id, QStringLiteral("C"), 9);
  auto s = open(id);
  EXPECT_FALSE(rowButton(s.get(), QStringLiteral("A"), QStringLiteral("AwardUpButton"))->isEnabled());
  EXPECT_FALSE(rowButton(s.get(), QStringLiteral("C"), QStringLiteral("AwardDownButton"))->isEnabled());
  // B goes from 4 to 0, A from 0 to 1 and C from 9 to 2, so the move also writes an award that
  // keeps its place.
  QTest::mouseClick(rowButton(s.get(), QStringLiteral("B"), QStringLiteral("AwardUpButton")), Qt::LeftButton);
  settle();
  auto now = awards(id);
  ASSERT_EQ(now.size(), 3u);
  EXPECT_EQ((QStringList{now[0].title, now[1].title, now[2].title}), (QStringList{"B", "A", "C"}));
  EXPECT_EQ((std::vector<int64_t>{now[0].tier, now[1].tier, now[2].tier}), (std::vector<int64_t>{0, 1, 2}));

  // C up: C to 1, then A to 2 fails; C's change goes back with it, so no two
  // awards share a tier, and the failure is shown instead of passed on.
  db().execute(
      QStringLiteral("CREATE TRIGGER no_a BEFORE UPDATE ON club_challenge_awards WHEN NEW.title = 'A' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  // The rows should show the order B, A, C before C's button is looked up.
  s->rebuildNow();
  QTest::mouseClick(rowButton(s.get(), QStringLiteral("C"), QStringLiteral("AwardUpButton")), Qt::LeftButton);
  settle();
  // Had C's write survived alone, C and A would both hold 1 and the tiers would read 0, 1, 1.
  now = awards(id);
  EXPECT_EQ((std::vector<int64_t>{now[0].tier, now[1].tier, now[2].tier}), (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(now[2].title, QStringLiteral("C"));
  EXPECT_TRUE(KugelixSnackBar::current(s.get()));
}

TEST_F(DetailEditingTest, AwardDialogStoresNewEditsAndDeletes) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("boss"));
  const QString id = challenge(QStringLiteral("Legen"));
  auto s = open(id);
  // A blank title stores nothing; emptied tier and points fields give 0.
  for (const auto& [title, count] : std::vector<std::pair<QString, size_t>>{{"   ", 0}, {" Gold ", 1}}) {
    QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("AddAwardButton")), Qt::LeftButton);
    settle();
    // A new award has no row yet, so its dialog offers nothing to delete.
    EXPECT_FALSE(AppDialog::current()->findChild<QPushButton*>(QStringLiteral("DeleteButton")));
    // The title is trimmed before it is judged: three spaces become empty and are refused, " Gold
    // " is stored as "Gold".
    answer(QStringLiteral("AwardDialog"), {{QStringLiteral("AwardTitleField"), title},
                                           {QStringLiteral("AwardTierField"), QString()},
                                           {QStringLiteral("AwardPointsField"), QString()}});
    // An ASSERT, because front() below must not be called on an empty vector.
    ASSERT_EQ(awards(id).size(), count);
  }
  auto a = awards(id).front();
  EXPECT_EQ(a.title, QStringLiteral("Gold"));
  EXPECT_EQ(a.tier, 0);
  EXPECT_EQ(a.minPoints, 0);
  // A description left blank is stored as no value, not as an empty string.
  EXPECT_FALSE(a.description.has_value());
  EXPECT_EQ(a.organizationId, org);
  // The tier field takes digits only.
  QTest::mouseClick(rowButton(s.get(), QStringLiteral("Gold"), QStringLiteral("AwardEditButton")), Qt::LeftButton);
  settle();
  // Typed key by key, as setText would let "-2x" through. The field drops "-" and "x" and keeps
  // the 2.
  auto* tier = AppDialog::current()->findChild<QLineEdit*>(QStringLiteral("AwardTierField"));
  // Emptied first, or the typed digit would join the text already in the field.
  tier->clear();
  QTest::keyClicks(tier, QStringLiteral("-2x"));
  EXPECT_EQ(tier->text(), QStringLiteral("2"));
  // Title and tier aren't listed, so "Gold" and the typed 2 are saved along with the new
  // description and points.
  answer(QStringLiteral("AwardDialog"), {{QStringLiteral("AwardDescriptionField"), QStringLiteral(" Bester Wurf ")},
                                         {QStringLiteral("AwardPointsField"), QStringLiteral("25")}});
  a = awards(id).front();
  EXPECT_EQ(a.tier, 2);
  EXPECT_EQ(a.minPoints, 25);
  EXPECT_EQ(a.description, QStringLiteral("Bester Wurf"));
  // The button is looked up again instead of reusing a pointer from before the edit, whose row may
  // have been replaced.
  QTest::mouseClick(rowButton(s.get(), QStringLiteral("Gold"), QStringLiteral("AwardEditButton")), Qt::LeftButton);
  settle();
  answer(QStringLiteral("AwardDialog"), {}, QStringLiteral("DeleteButton"));
  EXPECT_TRUE(awards(id).empty());
}

TEST_F(DetailEditingTest, AwardScalePlacesDotsAndMarker) {
  // Sets nothing but the points, so the scale's results below rest on those alone.
  auto at = [](std::initializer_list<int64_t> points) {
    std::vector<db::ClubChallengeAward> v;
    for (auto p : points) {
      db::ClubChallengeAward a;
      a.minPoints = p;
      v.push_back(a);
    }
    return v;
  };
  // The scale ends at the larger of the highest award and the member's own points: 50 against 40
  // here, and 40 when there is no result.
  EXPECT_EQ(AwardScale::maximum(at({10, 20, 40}), 50), 50);
  EXPECT_EQ(AwardScale::maximum(at({10, 20, 40}), std::nullopt), 40);
  // Never below 1, so a position can be divided by the maximum even when the awards all ask for 0
  // points.
  EXPECT_EQ(AwardScale::maximum(at({0, 0}), std::nullopt), 1);
  // The marker's left edge stops 2 short of the width of 300, which keeps it inside the bar at
  // full score.
  EXPECT_EQ(AwardScale::markerLeft(50, 50, 300), 298);  // at the right end
  EXPECT_EQ(AwardScale::dotLeft(0, 1, 300), 0);         // clamped, not −7
  // A dot is centred on its share of the width and then kept inside: 40 of 40 gives 300 − 7 = 293,
  // clamped to 286, which is 300 − 14.
  EXPECT_EQ(AwardScale::dotLeft(40, 40, 300), 286);
  // Nothing to clamp halfway: 20 of 40 is 150, less 7 gives 143.
  EXPECT_EQ(AwardScale::dotLeft(20, 40, 300), 143);
}

TEST_F(DetailEditingTest, ResultsAreEnteredCorrectedAndAddedPlayerByPlayer) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  addPlayer(QStringLiteral("p3"), QStringLiteral("Cem"), QStringLiteral("Carreau"));
  signInAs(1, QStringLiteral("boss"));
  const QString id = challenge(QStringLiteral("Legen"));
  // Stored before the page opens, so p1 has to be missing from the very first picker.
  score(id, QStringLiteral("p1"), 3);
  auto scoreOf = [&](const QString& player) {
    return db().selectRows<db::ClubChallengeScore>(QStringLiteral("challenge_id = ? AND player_id = ?"), {id, player});
  };
  auto s = open(id);
  // The chain: the picker never offers those with a result; a stored one
  // leaves the next picker, a cancelled dialog leads back to it.
  std::vector<QStringList> offered;
  // One answer for each time the picker opens. p3 appears twice because the first attempt stores
  // nothing; the null string at the end stands for a cancelled picker.
  std::vector<QString> choices{QStringLiteral("p2"), QStringLiteral("p3"), QStringLiteral("p3"), QString()};
  // Stands in for the player picker and answers at once through done. It captures the test's
  // locals by reference, so they must outlive the picker's last use.
  kit::pickers().pickPlayer = [&](QWidget*, providers::ProviderContainer&, const QString& title,
                                  std::function<bool(const db::Player&)> filter,
                                  std::function<void(std::optional<db::Player>)> done) {
    EXPECT_EQ(title, QStringLiteral("Ergebnis eintragen"));
    QStringList ids;
    // Runs the page's own filter over all stored players, sorted by id so that the lists can be
    // compared directly.
    for (const auto& p : db().selectRows<db::Player>(QStringLiteral("1"), {}, QStringLiteral("id")))
      if (filter(p)) ids << p.id;
    // Appended before the choice is read, so size() − 1 is the index of the current call: the
    // first call reads choices[0], p2. choices therefore needs an entry for each opening.
    offered.push_back(ids);
    const QString pick = choices[offered.size() - 1];
    // No player ends the chain.
    if (pick.isEmpty()) return done(std::nullopt);
    done(db().selectRows<db::Player>(QStringLiteral("id = ?"), {pick}).front());
  };
  QTest::mouseClick(s->findChild<QAbstractButton*>(QStringLiteral("AddResultButton")), Qt::LeftButton);
  settle();
  // p2: "12,5" confirmed.
  answer(QStringLiteral("ScoreDialog"), {{QStringLiteral("ScoreValueField"), QStringLiteral("12,5")}},
         QStringLiteral("ConfirmButton"), true);
  // p3: not a number stores nothing; then cancelled, back to the picker, then "7".
  answer(QStringLiteral("ScoreDialog"), {{QStringLiteral("ScoreValueField"), QStringLiteral("abc")}});
  // Belongs to the second p3 in choices, after the refused "abc" has led back to the picker.
  answer(QStringLiteral("ScoreDialog"), {{QStringLiteral("ScoreValueField"), QStringLiteral("7")}});
  // Four openings: at the start, after p2's result, after "abc" and after p3's 7. Checked before
  // the lists are indexed.
  ASSERT_EQ(offered.size(), 4u);
  // The manager is offered too, since having no result is what counts.
  EXPECT_EQ(offered[0], (QStringList{"boss", "p2", "p3"}));
  EXPECT_EQ(offered[1], (QStringList{"boss", "p3"}));
  EXPECT_EQ(offered[2], (QStringList{"boss", "p3"}));
  EXPECT_EQ(offered[3], (QStringList{"boss"}));
  // The cancelled picker leaves no score dialog behind.
  EXPECT_EQ(AppDialog::current(), nullptr);
  const auto p2 = scoreOf(QStringLiteral("p2"));
  ASSERT_EQ(p2.size(), 1u);
  // The comma was read as a decimal separator. 12.5 has an exact binary form, so comparing with ==
  // is sound here.
  EXPECT_EQ(p2[0].value, 12.5);
  EXPECT_TRUE(p2[0].confirmed);
  // Both names come from the signed-in player; the dialog was given neither.
  EXPECT_EQ(p2[0].confirmedBy, QStringLiteral("boss"));
  EXPECT_EQ(p2[0].recordedBy, QStringLiteral("boss"));
  ASSERT_EQ(scoreOf(QStringLiteral("p3")).size(), 1u);
  EXPECT_EQ(scoreOf(QStringLiteral("p3"))[0].value, 7.0);

  // A ranking entry's edit button: the existing score, with "Löschen".
  s->rebuildNow();
  s->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeDetailScroll"))
      ->buildAll();  // the ranking below the view too
  auto edits = s->findChildren<QToolButton*>(QStringLiteral("ScoreEditButton"));
  // p1 with 3, p2 with 12.5 and p3 with 7, each with an edit button for the manager.
  ASSERT_EQ(edits.size(), 3);
  QTest::mouseClick(edits.front(), Qt::LeftButton);  // rank 1: p2 with 12.5
  settle();
  auto* d = AppDialog::current();
  ASSERT_TRUE(d);
  // The stored value comes back with a point, although it was entered with a comma.
  EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("ScoreValueField"))->text(), QStringLiteral("12.5"));
  EXPECT_TRUE(d->findChild<QCheckBox*>(QStringLiteral("ConfirmedSwitch"))->isChecked());
  answer(QStringLiteral("ScoreDialog"), {}, QStringLiteral("DeleteButton"));
  EXPECT_TRUE(scoreOf(QStringLiteral("p2")).empty());
}

TEST_F(DetailEditingTest, GalleryAddsRemovesAndUndoes) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  const QString id = challenge(QStringLiteral("Legen"));
  signInAs(0, QStringLiteral("boss"));
  // findChild must still return a gallery here, so with no pictures it is built but hidden from
  // this sign-in. The same player signed in with 1 gets the add button below.
  EXPECT_FALSE(open(id)->findChild<ChallengeGallery*>()->isVisibleTo(nullptr));
  signInAs(1, QStringLiteral("boss"));
  auto s = open(id);
  EXPECT_TRUE(s->findChild<QPushButton*>(QStringLiteral("AddImageButton")));
  EXPECT_TRUE(s->findChildren<QWidget*>(QStringLiteral("GalleryThumb")).isEmpty());
  // Picked from a file, encoded on a worker, stored with sort order 0.
  QImage img(60, 40, QImage::Format_RGB32);
  // A real PNG is built in memory, so the encoding step has a picture it can decode and no file is
  // needed.
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  // Hands over the bytes at once in place of a file dialog; png is captured by reference and must
  // stay alive until the click has been handled.
  kit::pickers().pickImage = [&](QWidget*, std::function<void(std::optional<QByteArray>)> done) { done(png); };
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("AddImageButton")), Qt::LeftButton);
  // The worker finishes in its own time, so the test polls for the row for up to 5 seconds rather
  // than relying on settle().
  ASSERT_TRUE(test::waitUntil([&] { return images(id).size() == 1; }, 5000));
  EXPECT_EQ(images(id)[0].sortOrder, 0);
  EXPECT_EQ(images(id)[0].organizationId, org);

  // Removed and undone: back at its place in the order under a new id; a
  // picture without data can be removed but offers no undo.
  const QString kept = images(id)[0].data.value();
  // Sort orders 5 and 7 let the test find each row again without its id, which matters because
  // undo assigns a new one.
  store().addImage(id, kept, org, 5);
  store().addImage(id, std::nullopt, org, 7);
  settle();
  s->rebuildNow();
  // The picture without data gets a thumbnail as well; otherwise it couldn't be removed from the
  // page.
  EXPECT_EQ(s->findChildren<QWidget*>(QStringLiteral("GalleryThumb")).size(), 3);
  auto* gallery = s->findChild<ChallengeGallery*>();
  // A copy taken before the removal, as the row is gone afterwards and its id and data are
  // compared with the restored one.
  auto five = db().selectRows<db::ClubChallengeImage>(QStringLiteral("sort_order = 5"), {}).front();
  gallery->removeWithUndo(five);
  settle();
  auto* bar = KugelixSnackBar::current(s.get());
  ASSERT_TRUE(bar && bar->hasAction());
  EXPECT_EQ(bar->message(), QStringLiteral("Bild entfernt"));
  // The click goes to the bar itself, at the centre of the rectangle it reports for its action.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
  settle();
  const auto back = db().selectRows<db::ClubChallengeImage>(QStringLiteral("sort_order = 5"), {});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NE(back[0].id, five.id);
  EXPECT_EQ(back[0].data, five.data);
  s->rebuildNow();
  // Fetched again after the rebuild, which may have replaced the gallery.
  gallery = s->findChild<ChallengeGallery*>();
  gallery->removeWithUndo(db().selectRows<db::ClubChallengeImage>(QStringLiteral("sort_order = 7"), {}).front());
  settle();
  // Sort orders 0 and 5 remain.
  EXPECT_EQ(images(id).size(), 2u);
  bar = KugelixSnackBar::current(s.get());
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->hasAction());
}

TEST_F(DetailEditingTest, ReactionsCountToggleAndStayInertForReaders) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  addPlayer(QStringLiteral("p3"), QStringLiteral("Cem"), QStringLiteral("Carreau"));
  const QString id = challenge(QStringLiteral("Legen"));
  score(id, QStringLiteral("p2"), 5);
  // Reacts as another member to p2's result. It toggles, so giving the same emoji twice would take
  // it back.
  auto give = [&](const QString& from, const QString& emoji) {
    arrange([&] { store().toggleReaction({id, emoji, org, from, QStringLiteral("p2")}); });
    settle();
  };
  signInAs(0, QStringLiteral("p1"));
  {
    ChallengeReactionBar reader(*c, id, QStringLiteral("p2"));
    settle();
    // A reader sees a dash when there are no reactions, so the bar isn't blank.
    EXPECT_EQ(reader.chipLabels(), (QStringList{"—"}));
  }
  give(QStringLiteral("p3"), QStringLiteral("👍"));
  give(QStringLiteral("p3"), QStringLiteral("🔥"));
  give(QStringLiteral("p2"), QStringLiteral("🔥"));  // on one's own score too
  {
    ChallengeReactionBar reader(*c, id, QStringLiteral("p2"));
    settle();
    // Ordered by count, not by time: 👍 was given first but has 1 against 2.
    EXPECT_EQ(reader.chipLabels(), (QStringList{"🔥 2", "👍 1"}));
    EXPECT_FALSE(reader.active());
    for (auto* b : reader.findChildren<QPushButton*>()) EXPECT_FALSE(b->isEnabled());
  }
  // The same member with a third argument of 2 may react, where the sign-in without it gave an
  // inert bar.
  signInAs(0, QStringLiteral("p1"), 2);
  ChallengeReactionBar bar(*c, id, QStringLiteral("p2"));
  settle();
  bar.rebuildNow();
  ASSERT_TRUE(bar.active());
  // The "＋" chip comes last and belongs to the active bar; the reader's list above has none.
  EXPECT_EQ(bar.chipLabels(), (QStringList{"🔥 2", "👍 1", "＋"}));
  // Another member's emoji: adds mine; ties keep the first occurrence's order.
  QPushButton* thumbs = nullptr;
  // Found by its label, because a chip's position shifts with the counts.
  for (auto* b : bar.findChildren<QPushButton*>(QStringLiteral("ReactionChip")))
    if (b->text() == QStringLiteral("👍 1")) thumbs = b;
  ASSERT_TRUE(thumbs);
  QTest::mouseClick(thumbs, Qt::LeftButton);
  settle();
  bar.rebuildNow();
  // 👍 rises from 1 to 2 and ties with 🔥. It was given first, so it moves ahead.
  EXPECT_EQ(bar.chipLabels(), (QStringList{"👍 2", "🔥 2", "＋"}));
  // From the sheet: a new one, then the same again takes it back.
  for (const auto& expected : {QStringList{"👍 2", "🔥 2", "🎯 1", "＋"}, QStringList{"👍 2", "🔥 2", "＋"}}) {
    // Two rounds on the same last tile: the first adds 🎯 with a count of 1, the second removes it,
    // and the chip goes with it instead of staying at 0.
    bar.pick();
    settle();
    auto* sheet = AppDialog::current();
    ASSERT_TRUE(sheet);
    auto tiles = sheet->findChildren<QPushButton*>(QStringLiteral("EmojiTile"));
    ASSERT_EQ(tiles.size(), 6);
    QTest::mouseClick(tiles.last(), Qt::LeftButton);
    settle();
    bar.rebuildNow();
    EXPECT_EQ(bar.chipLabels(), expected);
  }
  auto chips = bar.findChildren<QPushButton*>(QStringLiteral("ReactionChip"));
  // 👍 includes p1's own reaction and is marked; 🔥 came from p3 and p2 alone.
  EXPECT_TRUE(chips[0]->property("selected").toBool());
  EXPECT_FALSE(chips[1]->property("selected").toBool());
}

TEST_F(DetailEditingTest, CrewsSumTheirScoringMembers) {
  auto group = [](const QString& name, QStringList members) {
    PlayerGroupWithMembers g;
    g.group.name = name;
    g.memberIds = QSet<QString>(members.begin(), members.end());
    return g;
  };
  auto scored = [](std::initializer_list<std::pair<const char*, int64_t>> v) {
    // Carries just player and points, the inputs these rankings are checked on.
    std::vector<db::ClubChallengeScore> out;
    for (auto [p, pts] : v) {
      db::ClubChallengeScore s;
      s.playerId = QString::fromLatin1(p);
      s.points = pts;
      out.push_back(s);
    }
    return out;
  };
  // c belongs to both Nord and Süd, and y in Leer never gets a result, so overlap and an idle crew
  // are covered by one set.
  const std::vector<PlayerGroupWithMembers> groups{group("Nord", {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}),
                                                   group("Süd", {"c", "x"}), group("Leer", {"y"}),
                                                   group("Null", {"z"})};
  EXPECT_TRUE(rankCrews({}, scored({{"a", 5}})).empty());
  EXPECT_TRUE(rankCrews(groups, {}).empty());
  EXPECT_TRUE(rankCrews(groups, scored({{"q", 5}})).empty());  // only players outside every group
  // Nord has 5 + 6 + 10 = 21, Süd 10 + 4 = 14 and Null 0. Leer drops out because it has no scoring
  // member, which differs from having scored 0.
  const auto crews = rankCrews(groups, scored({{"a", 5}, {"b", 6}, {"c", 10}, {"x", 4}, {"z", 0}}));
  ASSERT_EQ(crews.size(), 3u);
  EXPECT_EQ(crews[0].name, QStringLiteral("Nord"));  // three of ten scored
  // Counts the members with a result, not the size of the group, which is ten.
  EXPECT_EQ(crews[0].members, 3);
  EXPECT_EQ(crews[0].points, 21);
  EXPECT_EQ(crews[1].name, QStringLiteral("Süd"));  // c counts in both
  EXPECT_EQ(crews[1].points, 14);
  EXPECT_EQ(crews[2].name, QStringLiteral("Null"));  // 0 points stays
  EXPECT_EQ(crews[2].members, 1);

  // On the page: one scoring member reads "1 Mitglied · ".
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  const QString id = challenge(QStringLiteral("Legen"));
  signInAs(0, QStringLiteral("p1"));
  // No group exists yet, so the section is present in the page but hidden.
  EXPECT_FALSE(open(id)->findChild<ChallengeCrewRanking*>()->isVisibleTo(nullptr));
  addGroup(QStringLiteral("g1"), QStringLiteral("Boulisten"), {QStringLiteral("p1"), QStringLiteral("p2")});
  // p2 is in the group without a result, so the subtitle must say 1 and not 2.
  score(id, QStringLiteral("p1"), 5);
  auto s = open(id);
  auto* crew = s->findChild<ChallengeCrewRanking*>();
  crew->rebuildNow();
  ASSERT_EQ(crew->entries().size(), 1u);
  auto* sub = crew->findChild<QLabel*>(QStringLiteral("CrewSubtitle"));
  ASSERT_TRUE(sub);
  EXPECT_TRUE(sub->text().startsWith(QStringLiteral("1 Mitglied · "))) << sub->text().toStdString();
}

TEST_F(DetailEditingTest, AResultReReadSwapsOnlyItsRankingEntryAndUpdatesTheCrews) {
  for (const char* p : {"p1", "p2", "p3"})
    addPlayer(QString::fromLatin1(p), QString::fromLatin1(p), QStringLiteral("X"));
  addGroup(QStringLiteral("g1"), QStringLiteral("Boulisten"),
           {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")});
  const QString id = challenge(QStringLiteral("Legen"));
  // 9, 5 and 2 give ranks 1 to 3. Raising p2 to 7 keeps that order, so the middle entry is the one
  // whose content changes.
  score(id, QStringLiteral("p1"), 9);
  score(id, QStringLiteral("p2"), 5);
  score(id, QStringLiteral("p3"), 2);
  signInAs(0, QStringLiteral("p1"));
  auto s = open(id);
  auto* scroll = s->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeDetailScroll"));
  ASSERT_TRUE(scroll);
  // Maps the number shown in each rank circle to its entry. Entries that show the same rank would
  // overwrite one another, which the size checks would reveal.
  auto byRank = [&] {
    std::map<QString, QWidget*> out;
    for (auto* e : s->findChildren<QWidget*>(QStringLiteral("RankingEntry")))
      out[e->findChild<QLabel*>(QStringLiteral("RankCircle"))->text()] = e;
    return out;
  };
  auto before = byRank();
  ASSERT_EQ(before.size(), 3u);
  // A QPointer turns null when its widget is destroyed, which is how the test tells a kept entry
  // from a replaced one. The size check comes first because operator[] would add a null entry for
  // a missing rank.
  QPointer<QWidget> first(before["1"]), second(before["2"]), third(before["3"]);
  QPointer<ChallengeCrewRanking> crews(s->findChild<ChallengeCrewRanking*>());
  // Another member's better result that keeps its place.
  score(id, QStringLiteral("p2"), 7);
  settle();
  // The same scroll area means the page wasn't rebuilt as a whole, which would also have lost the
  // reader's scroll position.
  EXPECT_EQ(s->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeDetailScroll")), scroll);
  EXPECT_TRUE(first);
  EXPECT_TRUE(third);
  EXPECT_FALSE(second);
  auto after = byRank();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_TRUE(after["2"]->findChild<QLabel*>(QStringLiteral("RankingSubtitle"))->text().contains(QStringLiteral("7")));
  // The crews stay and take the new figures in place.
  ASSERT_TRUE(crews);
  EXPECT_EQ(s->findChild<ChallengeCrewRanking*>(), crews.data());
  // The expected sum is taken from the stored rows, since the test sets values and not points. It
  // matches the crew because all three players belong to g1.
  int64_t points = 0;
  for (const auto& sc : db().selectRows<db::ClubChallengeScore>(QStringLiteral("challenge_id = ?"), {id}))
    points += sc.points;
  ASSERT_EQ(crews->entries().size(), 1u);
  EXPECT_EQ(crews->entries()[0].points, points);
  EXPECT_TRUE(crews->findChild<QLabel*>(QStringLiteral("CrewSubtitle"))->text().contains(QString::number(points)));
}

TEST_F(DetailEditingTest, DialogScreenshots) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signInAs(1, QStringLiteral("boss"));
  const QString id = challenge(QStringLiteral("Legen"));
  award(id, QStringLiteral("Gold"), 0, 20);
  score(id, QStringLiteral("boss"), 7.5);
  // Pairs the object name a dialog must have with the step that opens it. Each step takes the
  // screen as an argument, because the screens are created later, inside shootEach.
  const std::vector<std::pair<QString, std::function<void(ChallengeDetailScreen&)>>> dialogs{
      {QStringLiteral("AwardDialog"),
       [&](ChallengeDetailScreen& s) {
         QTest::mouseClick(rowButton(&s, QStringLiteral("Gold"), QStringLiteral("AwardEditButton")), Qt::LeftButton);
       }},
      {QStringLiteral("ScoreDialog"),
       [&](ChallengeDetailScreen& s) {
         QTest::mouseClick(s.findChild<QToolButton*>(QStringLiteral("ScoreEditButton")), Qt::LeftButton);
       }},
      {QStringLiteral("EmojiPickerSheet"),
       [&](ChallengeDetailScreen& s) { s.findChild<ChallengeReactionBar*>()->pick(); }}};
  // name and openIt are copied into the lambda by init-capture, as capturing structured bindings
  // directly isn't allowed before C++20.
  for (const auto& [name, openIt] : dialogs)
    shootEach<ChallengeDetailScreen>(id, [&, name = name, openIt = openIt](ChallengeDetailScreen& screen, bool dark) {
      openIt(screen);
      settle();
      auto* d = AppDialog::current();
      ASSERT_TRUE(d);
      EXPECT_EQ(d->objectName(), name);
      // The check boxes and fields sit on the area's dark content in either mode.
      if (auto* body = d->findChild<KugelixTheme*>()) {
        const QColor bg = body->palette().color(QPalette::Window);
        // 4.5 to 1 is the WCAG AA minimum for normal text. A check box draws no background for its
        // label, so it is measured against the window colour of the body around it.
        for (auto* box : d->findChildren<QCheckBox*>())
          EXPECT_GE(test::contrast(box->palette().color(QPalette::WindowText), bg), 4.5) << name.toStdString();
        // A field paints its own background, so its text is measured against Base instead of the
        // window colour.
        for (auto* edit : d->findChildren<QLineEdit*>())
          EXPECT_GE(test::contrast(edit->palette().color(QPalette::Text), edit->palette().color(QPalette::Base)), 4.5)
              << name.toStdString();
      }
      testing::saveScreenshot(&screen, name, dark);
      // Closed with an empty result, after the picture is taken and before the next screen opens,
      // so AppDialog::current() can't return this dialog in the next round.
      d->finish(QVariant());
      settle();
    });
}

}  // namespace
}  // namespace kx
