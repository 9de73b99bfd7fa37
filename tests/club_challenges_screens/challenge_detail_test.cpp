// The challenge page and the attempts panel on the real store: who gets the
// manager actions and the own result, activation with its notices, the
// ranking's values, the progress block and every check of an attempt.
#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "cc_screens_fixture.h"
#include "shared/widgets/kit_page.h"
#include "core/db/tables/messages.h"
#include "features/club_challenges/challenge_detail_screen.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "shared/widgets/confetti_emitter.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/scale_pop.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/simple_markdown.h"
#include "l10n/texts/club_challenge_texts.h"
#include "support/animation_clock.h"
#include "support/layout_checks.h"
#include "support/event_loop.h"
#include "l10n/stored_text.h"

namespace kx {
namespace {

using clubchallenges::ChallengeDetailScreen;
using clubchallenges::MyAttemptsPanel;
using test::localAt;

// Adds three helpers to the shared fixture. The tests seed through the fixture, sign in, open a
// screen or panel, and then compare both the widgets and the stored rows.
struct ChallengeDetailTest : test::ChallengeScreensFixture {
  // Ownership goes to the caller. Where a test calls open(id)->menuActions() directly, the screen
  // lives until the end of that statement and is destroyed there, so nothing may keep a pointer
  // into it.
  std::unique_ptr<ChallengeDetailScreen> open(const QString& id, QSize size = QSize(1100, 720)) {
    return openScreen<ChallengeDetailScreen>(size, id);
  }
  // Reads the rows from the database at each call, newest first, so front() and [0] are the latest
  // attempt. A result fetched before a save or delete does not follow the change; call it again.
  std::vector<db::ClubChallengeAttempt> attempts(const QString& challengeId) {
    return db().selectRows<db::ClubChallengeAttempt>(QStringLiteral("challenge_id = ?"), {challengeId},
                                                     QStringLiteral("recorded_at DESC"));
  }
  // Finishes dialogs until none is current, because a save can leave a completion dialog on top of
  // others. The empty QVariant closes them without a result, and settle() lets the closing run
  // before the next one is looked up. With no dialog open it does nothing, so tests may call it
  // after any save.
  void closeDialogs() {
    while (auto* d = AppDialog::current()) {
      d->finish(QVariant());
      settle();
    }
  }
};

// Checks the actions twice: first as the screen's own list, then as the widgets that present it.
// The lists are compared as QStringList, so the order counts as well as the content. A finished
// challenge has neither "activate" nor "finish".
TEST_F(ChallengeDetailTest, ManagerActionsFollowStatusLevelAndReadOnlyMode) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  const QString draft = challenge(QStringLiteral("Entwurf"), 0);
  const QString active = challenge(QStringLiteral("Aktiv"), 1);
  const QString done = challenge(QStringLiteral("Fertig"), 2);
  signInAs(1, QStringLiteral("p1"));
  EXPECT_EQ(open(draft)->menuActions(),
            (QStringList{"edit", "activate", "saveTemplate", "duplicate", "pdf", "certificate", "delete"}));
  EXPECT_EQ(open(active)->menuActions(),
            (QStringList{"edit", "finish", "saveTemplate", "duplicate", "pdf", "certificate", "delete"}));
  EXPECT_EQ(open(done)->menuActions(),
            (QStringList{"edit", "saveTemplate", "duplicate", "pdf", "certificate", "delete"}));
  // Edit and the status step are app-bar buttons; the rest sits in the "Mehr" menu.
  struct Bar {
    QString id;
    QStringList buttons;
  };
  // The seven actions of a draft must split without overlap: "edit" and "activate" as buttons, the
  // other five in the menu. The menu is expected to be the same for all three statuses.
  for (const Bar& b : {Bar{draft, {"edit", "activate"}}, Bar{active, {"edit", "finish"}}, Bar{done, {"edit"}}}) {
    auto s = open(b.id);
    QStringList buttons;
    // All three possible buttons are looked up by object name, and those found are collected in
    // this fixed order. A button that should be absent for the status therefore makes the
    // comparison fail just as a missing one does.
    for (const char* k : {"edit", "activate", "finish"})
      if (auto* t = s->findChild<QToolButton*>(QStringLiteral("ChallengeAction-") + QLatin1String(k))) {
        buttons << QString::fromLatin1(k);
        EXPECT_FALSE(t->toolTip().isEmpty());
      }
    EXPECT_EQ(buttons, b.buttons);
    auto* more = s->findChild<QToolButton*>(QStringLiteral("ManagerMenuButton"));
    ASSERT_TRUE(more);
    EXPECT_EQ(more->toolTip(), QStringLiteral("Mehr"));
    QStringList entries;
    // Separators are actions of the menu too but carry no entry, so they are left out before the
    // order is compared.
    for (QAction* a : more->menu()->actions())
      if (!a->isSeparator()) entries << a->objectName();
    EXPECT_EQ(entries,
              (QStringList{"menu-saveTemplate", "menu-duplicate", "menu-pdf", "menu-certificate", "menu-delete"}));
  }
  // Neither pair of role and level may manage. The list must be empty even for the active
  // challenge, on which role 1 got seven actions above.
  for (const auto& [role, level] : std::vector<std::pair<int, int>>{{0, 2}, {4, 3}}) {
    signInAs(role, QStringLiteral("p1"), level);
    EXPECT_TRUE(open(active)->menuActions().isEmpty()) << role;
  }
}

// Unreadable tiers must not pass silently for someone who can repair them, while a member who only
// plays gets no notice about it.
TEST_F(ChallengeDetailTest, MalformedSyncedTiersAreShownToManagersOnly) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  const QString id = challenge(QStringLiteral("Stufen"));
  // Written by SQL, past the store's methods, to stand for a value that arrived by sync. The text
  // '[{' is JSON that breaks off, so parsing it fails.
  db().execute(QStringLiteral("UPDATE club_challenges SET score_tiers = '[{' WHERE id = ?"), {id});
  signInAs(1, QStringLiteral("p1"));
  auto manager = open(id);
  auto* notice = manager->findChild<QLabel*>(QStringLiteral("TiersMalformedNotice"));
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->text(),
            QStringLiteral("Die Punktestufen dieser Challenge sind unlesbar und werden nicht angewandt. "
                           "Bitte im Editor neu festlegen."));
  testing::saveScreenshot(manager.get(), QStringLiteral("ChallengeDetailScreen_tiersMalformed"), false);
  // Level 2 may record attempts, as the next test shows, so the notice depends on managing the
  // challenge and not on write access.
  signInAs(0, QStringLiteral("p1"), 2);
  EXPECT_FALSE(open(id)->findChild<QLabel*>(QStringLiteral("TiersMalformedNotice")));
}

// The three conditions are taken away in turn around one challenge: first the level is missing,
// then everything is met, then the date has passed.
TEST_F(ChallengeDetailTest, OwnResultNeedsWriteLevelAnOpenWindowAndAnActiveChallenge) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  // The end lies on 2 April at 8:00. The date set further down is 3 April, the first day on which
  // the window counts as closed.
  const QString id =
      challenge(QStringLiteral("Legen"), 1, 2, [](CreateChallengeArgs& a) { a.endsAt = localAt(2026, 4, 2, 8); });
  signInAs(0, QStringLiteral("p1"));
  // Signed in without a level argument, this member can open the page, but gets no start, no panel
  // and no heading for an own result.
  auto reader = open(id);
  EXPECT_FALSE(reader->startOffered());
  EXPECT_FALSE(reader->attemptsPanel());
  EXPECT_FALSE(reader->findChild<QLabel*>(QStringLiteral("MyResultHeading")));
  signInAs(0, QStringLiteral("p1"), 2);
  auto writer = open(id);
  EXPECT_TRUE(writer->startOffered());
  EXPECT_TRUE(writer->attemptsPanel());
  // From the day after the end date the window is closed.
  setToday(2026, 4, 3);
  // The same open screen is rebuilt after the date moves, which shows that the window is judged
  // anew at a rebuild and not just once when the screen is made.
  writer->rebuildNow();
  EXPECT_FALSE(writer->startOffered());
  EXPECT_FALSE(writer->attemptsPanel());
  EXPECT_TRUE(writer->findChild<QLabel*>(QStringLiteral("WindowEndedText")));
}

// Each kind of player who must get no notice is added once: muted for this kind, notices switched
// off, inactive, opted out of challenges, and in another club. The expected number then follows
// from those who remain.
TEST_F(ChallengeDetailTest, ActivationNotifiesActiveMembersWhoHaveNotOptedOut) {
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  // Eleven members, m0 to m10. Without m0 and m1 nine remain, and the expected 10 is reached with
  // "boss", so the one who activates is notified too.
  for (int i = 0; i < 11; ++i)
    addPlayer(QStringLiteral("m%1").arg(i), QStringLiteral("M%1").arg(i), QStringLiteral("X"));
  // The muted kinds are a bit mask indexed by the kind's number: bit 17 belongs to the kind 17
  // that is queried below. The shift is done in 64 bits to match the value bound to the column.
  db().execute(QStringLiteral("UPDATE players SET notif_internal_muted_kinds = ? WHERE id = 'm0'"), {int64_t(1) << 17});
  db().execute(QStringLiteral("UPDATE players SET notif_internal_enabled = 0 WHERE id = 'm1'"));
  addPlayer(QStringLiteral("gone"), QStringLiteral("In"), QStringLiteral("Aktiv"));
  db().execute(QStringLiteral("UPDATE players SET active = 0 WHERE id = 'gone'"));
  addPlayer(QStringLiteral("out"), QStringLiteral("Opt"), QStringLiteral("Out"));
  db().execute(QStringLiteral("UPDATE players SET challenge_opt_out = 1 WHERE id = 'out'"));
  // A member of another club held on the same device is not this club's to notify.
  db().execute(
      QStringLiteral("INSERT INTO organizations (id, name, created_at, updated_at) VALUES ('o2', 'O2', "
                     "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')"));
  // The player is first added like the others and then moved to the second club, so the club is
  // the one thing that sets this row apart from a member who is notified.
  addPlayer(QStringLiteral("foreign"), QStringLiteral("Fremd"), QStringLiteral("Club"));
  db().execute(QStringLiteral("UPDATE players SET organization_id = 'o2' WHERE id = 'foreign'"));
  signInAs(1, QStringLiteral("boss"));
  const QString id = challenge(QStringLiteral("Neu"), 0);
  auto s = open(id);
  // Goes through the screen's action and not straight to the store, because the notices and the
  // snack bar are part of what is checked. settle() must come before either is read.
  s->runMenuAction(QStringLiteral("activate"));
  settle();
  EXPECT_EQ(store()._challenge(id)->status, 1);
  auto* bar = KugelixSnackBar::current(s.get());
  ASSERT_TRUE(bar);
  // The count is of those who got the notice: the muted and the switched-off one are not among them.
  EXPECT_EQ(bar->message(), QStringLiteral("Challenge aktiviert – 10 Mitglieder benachrichtigt."));
  const auto rows = db().selectRows<db::Message>(QStringLiteral("kind = 17"), {});
  QSet<QString> to;
  // A set counts different recipients, so a member with two messages would count once. Its size is
  // compared with the number the snack bar names.
  for (const auto& m : rows) to.insert(m.playerId);
  EXPECT_EQ(to.size(), 10);
  EXPECT_FALSE(to.contains(QStringLiteral("m0")));
  EXPECT_FALSE(to.contains(QStringLiteral("m1")));
  EXPECT_FALSE(to.contains(QStringLiteral("gone")));
  EXPECT_FALSE(to.contains(QStringLiteral("foreign")));
  EXPECT_FALSE(to.contains(QStringLiteral("out")));
  ASSERT_FALSE(rows.empty());
  // Each member reads it in his own language, whichever the sender spoke.
  EXPECT_EQ(shownText(rows.front().title, Language::de), QStringLiteral("Neue Challenge verfügbar"));
  EXPECT_EQ(
      shownText(rows.front().body, Language::de),
      QStringLiteral("Die Challenge „Neu\" ist jetzt aktiv – stell dich der Aufgabe und kämpf um die Auszeichnungen!"));
  // The same stored title is rendered again in a second language. A title stored as finished
  // German text could not pass both checks.
  EXPECT_EQ(shownText(rows.front().title, Language::fr), QStringLiteral("Nouveau défi disponible"));
}

// Covers how raw values become text: whole numbers without decimals, the best attempt per player,
// the progress held at its target, and a title that looks like markup.
TEST_F(ChallengeDetailTest, RankingValuesProgressAndTitlesShowAsStored) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(0, QStringLiteral("p1"), 2);
  // The title would be rendered as rich text by a label that detects its format. The measure label
  // is the only place in this setup that names a 20, the target expected in the progress text.
  const QString id = challenge(QStringLiteral("<b>x</b><img src=a>"), 1, 2,
                               [](CreateChallengeArgs& a) { a.measureLabel = QStringLiteral("Treffer von 20"); });
  // p1 has 25 and 7.5, p2 has 12. The better value ranks a player, so p1 comes first with 25 and
  // two attempts, although the later attempt was the weaker one.
  score(id, QStringLiteral("p2"), 12.0);
  score(id, QStringLiteral("p1"), 25);
  score(id, QStringLiteral("p1"), 7.5);
  auto s = open(id);
  // The column builds its parts lazily. Without this call the subtitles further down might not
  // exist yet, and findChildren would return too few.
  s->findChild<kit::LazyColumn*>(QStringLiteral("ChallengeDetailScroll"))
      ->buildAll();  // the ranking below the view too
  // The own best is 25 against a target of 20, and the text must read 20/20 and not 25/20.
  EXPECT_EQ(s->progressText(), QStringLiteral("20/20"));
  const auto subs = s->findChildren<QLabel*>(QStringLiteral("RankingSubtitle"));
  ASSERT_EQ(subs.size(), 2);
  // Start and end are checked separately, which leaves the part between the two dots open. The
  // value 25 must appear without a decimal point.
  EXPECT_TRUE(subs[0]->text().startsWith(QStringLiteral("Ergebnis 25 · "))) << subs[0]->text().toStdString();
  EXPECT_TRUE(subs[0]->text().endsWith(QStringLiteral(" · 2 Versuche")));
  EXPECT_TRUE(subs[1]->text().startsWith(QStringLiteral("Ergebnis 12 · "))) << subs[1]->text().toStdString();
  // Both checks are needed: text() returns the raw string in any format, and only the plain format
  // makes the tags show as characters.
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("PageTitle"))->textFormat(), Qt::PlainText);
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("PageTitle"))->text(), QStringLiteral("<b>x</b><img src=a>"));
}

// Three panels are driven without a screen around them. Each refused save must leave its reason in
// lastMessage() and store no row, and the order of the checks decides which reason the player
// reads first.
TEST_F(ChallengeDetailTest, AttemptChecksRunInOrderAndParseCommaDecimals) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  const QString free = challenge(QStringLiteral("Frei"));
  const QString strict = challenge(QStringLiteral("Streng"), 1, 2, [](CreateChallengeArgs& a) {
    a.requireWitness = true;
    a.requirePhoto = true;
  });
  const QString tiered = challenge(QStringLiteral("Stufen"), 1, 2, [](CreateChallengeArgs& a) {
    a.scoreTiers = QStringLiteral(R"([{"value":10.0,"points":5},{"value":20.0,"points":10}])");
  });
  MyAttemptsPanel panel(*c, *store()._challenge(free), QStringLiteral("p1"));
  // Text that is no number and an empty entry get the same message. An empty field is not taken as
  // 0, unlike in bump(), where it counts as 0.
  for (const auto& [text, error] : std::vector<std::pair<QString, QString>>{
           {QStringLiteral("abc"), QStringLiteral("Bitte einen gültigen Zahlenwert eingeben.")},
           {QString(), QStringLiteral("Bitte einen gültigen Zahlenwert eingeben.")}}) {
    panel.setEntry(text);
    panel.save();
    EXPECT_EQ(panel.lastMessage(), error);
  }
  EXPECT_TRUE(attempts(free).empty());
  // The comma is read as the decimal sign, giving 12.5. That number is exact in binary, so
  // comparing the stored double for equality is sound.
  panel.setEntry(QStringLiteral("12,5"));
  panel.save();
  closeDialogs();
  ASSERT_EQ(attempts(free).size(), 1u);
  EXPECT_EQ(attempts(free)[0].value, 12.5);
  EXPECT_EQ(attempts(free)[0].recordedBy, QStringLiteral("p1"));
  // A successful save empties the entry, so saving again does not record the same value twice.
  EXPECT_EQ(panel.entry(), QString());

  MyAttemptsPanel strictPanel(*c, *store()._challenge(strict), QStringLiteral("p1"));
  // The value is valid, so the save gets past the number check and stops at the witness. Once a
  // witness is set, the same entry stops at the photo. That the entry is not typed again shows a
  // refused save keeps it.
  strictPanel.setEntry(QStringLiteral("3"));
  strictPanel.save();
  EXPECT_EQ(strictPanel.lastMessage(), QStringLiteral("Für diese Challenge ist ein Zeuge erforderlich."));
  strictPanel.setWitness(QStringLiteral("p9"));
  strictPanel.save();
  EXPECT_EQ(strictPanel.lastMessage(), QStringLiteral("Für diese Challenge ist ein Foto erforderlich."));
  EXPECT_TRUE(attempts(strict).empty());

  // With tiers the player chooses a step and types nothing, so the value field must not exist at
  // all.
  MyAttemptsPanel tierPanel(*c, *store()._challenge(tiered), QStringLiteral("p1"));
  EXPECT_TRUE(tierPanel.tiered());
  EXPECT_FALSE(tierPanel.findChild<QLineEdit*>(QStringLiteral("ValueField")));
  auto* combo = tierPanel.findChild<QComboBox*>(QStringLiteral("TierChoice"));
  ASSERT_TRUE(combo);
  // The tiers are stored ascending, 10 before 20, but offered with the highest first: item 0 is
  // the one worth 10 points from a value of 20.
  EXPECT_EQ(combo->itemText(0), QStringLiteral("10 Pkt. · ≥ 20"));
  tierPanel.save();
  EXPECT_EQ(tierPanel.lastMessage(), QStringLiteral("Bitte eine Stufe wählen."));
  // A tier is chosen by its value, 20, and not by its points, 10. The stored attempt holds the
  // value as well, so the points are not what gets recorded.
  tierPanel.chooseTier(20.0);
  tierPanel.save();
  closeDialogs();
  ASSERT_EQ(attempts(tiered).size(), 1u);
  EXPECT_EQ(attempts(tiered)[0].value, 20.0);
}

TEST_F(ChallengeDetailTest, StepsRecentValuesAndTheThirdAttemptsCompletion) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  const QString id = challenge(QStringLiteral("Punkte"), 1, 2, [](CreateChallengeArgs& a) { a.displayPoints = 10; });
  MyAttemptsPanel panel(*c, *store()._challenge(id), QStringLiteral("p1"));
  // bump() adds to what is in the field: "7.5" + 10 gives "17.5". Empty or unreadable text counts
  // as 0, so "x" + 5 gives "5". A result below 0 is raised to 0, as with "" - 1, and a comma on
  // input comes back as a point: "2,5" - 1 gives "1.5".
  for (const auto& [start, step, result] : std::vector<std::tuple<QString, double, QString>>{
           {"7.5", 10, "17.5"}, {"4", 1, "5"}, {"", -1, "0"}, {"x", 5, "5"}, {"2,5", -1, "1.5"}}) {
    panel.setEntry(start);
    panel.bump(step);
    EXPECT_EQ(panel.entry(), result) << start.toStdString() << " " << step;
  }
  // Oldest first, so that the newest-first walk meets 5, 7, 5, 9, 3, 8, 6, 2.
  for (double v : {2, 6, 8, 3, 9, 5, 7, 5}) score(id, QStringLiteral("p1"), v);
  // The attempts went to the store behind the panel's back, so it is rebuilt first. Walking from
  // the newest, the second 5 is dropped as a repeat and the list stops at six values, so the
  // oldest, 2, falls off.
  panel.rebuildNow();
  EXPECT_EQ(panel.recentValues(), (QStringList{"5", "7", "9", "3", "8", "6"}));

  // Two attempts are seeded so that the one saved through the panel is the third. The dialog must
  // then show that count and the challenge's 10 points.
  const QString three = challenge(QStringLiteral("Dritte"), 1, 2, [](CreateChallengeArgs& a) { a.displayPoints = 10; });
  score(three, QStringLiteral("p1"), 1);
  score(three, QStringLiteral("p1"), 2);
  auto s = open(three);
  ASSERT_TRUE(s->attemptsPanel());
  s->attemptsPanel()->setEntry(QStringLiteral("4"));
  s->attemptsPanel()->save();
  settle();
  auto* done = AppDialog::current();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->objectName(), QStringLiteral("ChallengeCompletionDialog"));
  EXPECT_EQ(done->findChild<ElidedLabel*>(QStringLiteral("CompletionAttempts"))->text(), QStringLiteral("3"));
  EXPECT_EQ(done->findChild<QLabel*>(QStringLiteral("CompletionPoints"))->text(), QStringLiteral("+10 Pkt."));
  // The trophy's pop ends with the disc standing at its size, without its effect.
  auto* trophy = done->findChild<QLabel*>(QStringLiteral("CompletionTrophy"));
  ASSERT_TRUE(trophy);
  // The animation runs over time, so the end is waited for, with 5 seconds as the limit. Checking
  // the size earlier could catch the disc in mid-scale.
  ASSERT_TRUE(test::waitUntil([&] { return !isPopping(trophy); }, 5000));
  EXPECT_EQ(trophy->graphicsEffect(), nullptr);
  EXPECT_EQ(trophy->size(), QSize(110, 110));
  // The burst falls from the window's top centre, beneath the card.
  auto* confetti = done->findChild<ConfettiEmitter*>(QStringLiteral("CompletionConfetti"));
  ASSERT_TRUE(confetti);
  EXPECT_TRUE(confetti->isRunning());
  EXPECT_EQ(confetti->emitMs(), 1200);
  EXPECT_EQ(confetti->geometry(), done->rect());
  const auto kids = done->children();
  // Sibling widgets are painted in the order of children(), so the lower index puts the confetti
  // behind the card.
  EXPECT_LT(kids.indexOf(confetti), kids.indexOf(done->surface()));
  // A click beside the card leaves it open; only its button closes it.
  QTest::mouseClick(done, Qt::LeftButton, {}, QPoint(2, 2));
  settle();
  ASSERT_EQ(AppDialog::current(), done);
  EXPECT_TRUE(done->isVisible());
  QTest::mouseClick(done->findChild<QPushButton*>(QStringLiteral("ContinueButton")), Qt::LeftButton);
  settle();
  EXPECT_EQ(AppDialog::current(), nullptr);
  closeDialogs();
}

// The undo inserts the attempt as a new row, with a new id, but with the time and value of the
// deleted one, so its place in the history does not change.
TEST_F(ChallengeDetailTest, UndoOfADeletedAttemptKeepsItsTime) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  const QString id = challenge(QStringLiteral("Legen"));
  score(id, QStringLiteral("p1"), 9);
  // Kept as a copy on purpose: attempts() returns a temporary, and a reference to its front()
  // would dangle after this statement.
  const auto before = attempts(id).front();
  auto s = open(id);
  auto* panel = s->attemptsPanel();
  ASSERT_TRUE(panel);
  QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("DeleteAttemptButton")), Qt::LeftButton);
  settle();
  EXPECT_TRUE(attempts(id).empty());
  EXPECT_EQ(panel->lastMessage(), QStringLiteral("Versuch entfernt"));
  // An hour passes between deletion and undo. If the restored row took the current time, it would
  // differ from the original and the check below would notice.
  clock->advanceSeconds(3600);
  auto* bar = KugelixSnackBar::current(s.get());
  ASSERT_TRUE(bar && bar->hasAction());
  // The action is an area within the bar and not a button of its own, so the click is aimed at the
  // centre of its rectangle.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
  settle();
  ASSERT_EQ(attempts(id).size(), 1u);
  EXPECT_NE(attempts(id)[0].id, before.id);
  EXPECT_TRUE(attempts(id)[0].recordedAt.isAtSameMomentAs(before.recordedAt));
  EXPECT_EQ(attempts(id)[0].value, 9.0);
}

// An undo acts on the state it was offered for: once the challenge has
// ended, "Rückgängig" restores no attempt onto it and says why; and the
// offer goes after its 4 s.
TEST_F(ChallengeDetailTest, AnUndoNeverActsOnAChallengeThatEndedMeanwhile) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  const QString id = challenge(QStringLiteral("Legen"));
  score(id, QStringLiteral("p1"), 9);
  auto s = open(id);
  // QPointer turns null when its widget is destroyed. Ending the challenge may remove this panel
  // and the bar while the test still holds them, and a plain pointer would then dangle.
  QPointer<MyAttemptsPanel> panel = s->attemptsPanel();
  ASSERT_TRUE(panel);
  QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("DeleteAttemptButton")), Qt::LeftButton);
  settle();
  QPointer<KugelixSnackBarWidget> bar(KugelixSnackBar::current(s.get()));
  ASSERT_TRUE(bar && bar->hasAction());
  EXPECT_EQ(bar->durationMs(), 4000);
  // The status is changed in the store and not through the screen, as a change from elsewhere
  // would be. settle() gives the open screen time to react to it.
  store().setStatus(id, db::ClubChallengeStatus::finished);
  settle();
  // The panel that offered it went with the ended challenge, and its offer
  // with it; where it still stands, pressing it restores nothing.
  if (bar) QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
  settle();
  EXPECT_TRUE(attempts(id).empty());
  EXPECT_TRUE(bar.isNull());
  if (panel) {
    EXPECT_EQ(panel->lastMessage(), clubchallenges::ccL10n()(texts::clubChallenges::windowEnded));
  }

  // Left alone, the offer goes after its time.
  if (bar) {
    test::advanceAnimations(4100);
    EXPECT_TRUE(bar.isNull());
  }
}

// The attempt sheet fits its dialog from the smallest window up: the row's
// "Versuch eintragen" and the steps up to "+10" are whole and reachable.
TEST_F(ChallengeDetailTest, TheAttemptSheetFitsItsDialog) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  const QString id = challenge(QStringLiteral("Legen"), 1, 2,
                               [](CreateChallengeArgs& a) { a.measureLabel = QStringLiteral("Treffer von 10"); });
  // The narrow window is where buttons are most likely to be cut. The larger one shows that the
  // layout holds with room to spare as well.
  for (QSize size : {QSize(800, 540), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    QWidget window;
    // Qt lays the window out and reports it as visible without putting it on the screen, which is
    // enough for isVisible() and the geometry checks.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(size);
    window.show();
    clubchallenges::showChallengeRecordSheet(&window, *c, *store()._challenge(id), QStringLiteral("p1"));
    settle();
    AppDialog* d = AppDialog::current();
    ASSERT_TRUE(d && d->isVisible());
    for (const char* name : {"RecordAttemptButton", "Step10", "Step-1"}) {
      auto* b = d->findChild<QPushButton*>(QLatin1String(name));
      ASSERT_TRUE(b) << name;
      EXPECT_TRUE(b->isVisible()) << name;
    }
    // The faults come back as texts, so an empty list means a clean layout and a failure prints
    // what was found, one per line.
    const QStringList faults = test::layoutFaults(d);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    // The dialog has to go before the window it was opened for leaves scope at the end of this
    // pass. The next pass also relies on current() being its own dialog.
    closeDialogs();
  }
}

// In the attempt sheet Enter records the attempt, also once the sheet is
// built anew after the first one and its completion.
TEST_F(ChallengeDetailTest, EnterInTheAttemptSheetRecordsTheAttempt) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(0, QStringLiteral("p1"), 2);
  const QString id = challenge(QStringLiteral("Legen"));
  QWidget window;
  window.resize(1100, 720);
  window.show();
  window.activateWindow();
  // Key events and focus need an active window, so this test shows a real one and waits for it
  // before typing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kx::test::patientMs()));
  clubchallenges::showChallengeRecordSheet(&window, *c, *store()._challenge(id), QStringLiteral("p1"));
  settle();
  AppDialog* d = AppDialog::current();
  ASSERT_TRUE(d && d->isVisible());
  for (const QString& value : {QStringLiteral("5"), QStringLiteral("7")}) {
    QLineEdit* field = nullptr;
    // After the first attempt the sheet is built anew, and a field of the earlier build may still
    // be among the children. Only a visible one is typed into, looked up again in each pass.
    for (auto* f : d->findChildren<QLineEdit*>(QStringLiteral("ValueField")))
      if (f->isVisible()) field = f;
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, value);
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    ASSERT_FALSE(attempts(id).empty()) << "Enter recorded nothing";
    EXPECT_EQ(attempts(id).front().value, value.toDouble());
    // Back from the completion to the sheet.
    if (AppDialog* done = AppDialog::current(); done && done != d) {
      QTest::mouseClick(done->findChild<QPushButton*>(QStringLiteral("ContinueButton")), Qt::LeftButton);
      settle();
    }
    ASSERT_EQ(AppDialog::current(), d);
    // The rows are sorted by time. A minute between the saves makes the 7 clearly newer than the
    // 5, so front() is the attempt just typed.
    clock->advanceSeconds(60);
  }
  EXPECT_EQ(attempts(id).size(), 2u);
  closeDialogs();
}

// A description of several sentences wraps to as many lines as it needs.
TEST_F(ChallengeDetailTest, TheDescriptionWrapsWhole) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  signInAs(1, QStringLiteral("p1"));
  const QString text = QStringLiteral(
      "Stell dich auf 7 Meter und schieße zehn Kugeln nacheinander auf die Zielkugel. Zähle jeden Treffer, "
      "der die Zielkugel bewegt, und trage danach die Zahl der Treffer ein. Wer zweimal übertritt, beginnt neu.");
  const QString id = challenge(QStringLiteral("Schießen"), 1, 2, [&](CreateChallengeArgs& a) { a.description = text; });
  // The small window makes the column narrow, so this long text cannot fit on one line and has to
  // wrap.
  auto s = open(id, QSize(800, 540));
  settle();
  settle();  // the wrapped height asks for a second layout pass
  auto* md = s->findChild<SimpleMarkdown*>();
  ASSERT_TRUE(md);
  auto* label = md->findChild<QLabel*>();
  ASSERT_TRUE(label);
  const int line = label->fontMetrics().lineSpacing();
  EXPECT_GE(label->height(), 2 * line) << "one clipped line";
  // The label must be as tall as its text needs at its actual width. The two-line check before it
  // would still pass for a text cut after the second line.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));
  EXPECT_GE(md->height(), label->y() + label->height()) << "the text's frame cuts it";
}

// Seeds one challenge with every block the page can be given here, then captures it from the top,
// half-way and at the end, and the attempt panel by itself.
TEST_F(ChallengeDetailTest, Screenshots) {
  addPlayer(QStringLiteral("p1"), QStringLiteral("Mia"), QStringLiteral("Member"));
  addPlayer(QStringLiteral("p2"), QStringLiteral("Bea"), QStringLiteral("Boule"));
  signInAs(1, QStringLiteral("p1"));
  const QString id = challenge(QStringLiteral("Schießen auf 7 Meter"), 1, 2, [](CreateChallengeArgs& a) {
    a.displayPoints = 25;
    a.measureLabel = QStringLiteral("Treffer von 10");
    a.description = QStringLiteral("Stell dich auf 7 Meter. Schieße zehn Kugeln! Zähle die Treffer.");
    a.tip = QStringLiteral("Locker aus dem Handgelenk.");
    a.difficulty = 3;
  });
  AddAwardArgs award;
  award.challengeId = id;
  award.organizationId = org;
  award.title = QStringLiteral("Scharfschütze");
  award.minPoints = 10;
  store().addAward(award);
  // The same argument object is used again: challenge and club carry over from the first award,
  // while title, tier and least points are replaced.
  award.title = QStringLiteral("Meisterschütze");
  award.tier = 1;
  award.minPoints = 20;
  store().addAward(award);
  score(id, QStringLiteral("p2"), 8);
  score(id, QStringLiteral("p1"), 6);
  store().toggleReaction({id, QStringLiteral("🔥"), org, QStringLiteral("p1"), QStringLiteral("p2")});
  addGroup(QStringLiteral("g1"), QStringLiteral("Boulisten"), {QStringLiteral("p1"), QStringLiteral("p2")});
  QImage pic(320, 200, QImage::Format_RGB32);
  pic.fill(QColor(0x2F, 0x80, 0xED));
  QByteArray jpg;
  QBuffer buf(&jpg);
  // The buffer must be open for writing before the image is saved into it. The bytes land directly
  // in jpg, which is then stored as Base64 text.
  buf.open(QIODevice::WriteOnly);
  pic.save(&buf, "JPEG");
  store().addImage(id, QString::fromLatin1(jpg.toBase64()), org);
  // A second picture whose text holds no image, so the captured page also includes an entry that
  // cannot be decoded.
  store().addImage(id, QStringLiteral("kaputt"), org);
  shoot(QStringLiteral("ChallengeDetailScreen"), [&] { return new ChallengeDetailScreen(*c, id); });
  shootEach<ChallengeDetailScreen>(id, [&](ChallengeDetailScreen& screen, bool dark) {
    auto* scroll = screen.findChild<QScrollArea*>(QStringLiteral("ChallengeDetailScroll"));
    ASSERT_TRUE(scroll);
    // The pictures and awards half-way, the ranking and crews at the end.
    for (const auto& [part, at] : {std::pair{"Middle", 0.5}, {"Lower", 1.0}}) {
      // The maximum is read again for each part, since its value can change as more of the page is
      // built. The fraction picks the place: of a maximum of 900, 0.5 scrolls to 450 and 1.0 to
      // the end.
      scroll->verticalScrollBar()->setValue(int(scroll->verticalScrollBar()->maximum() * at));
      settle();
      testing::saveScreenshot(&screen, QStringLiteral("ChallengeDetailScreen") + QLatin1String(part), dark);
    }
  });
  MyAttemptsPanel* panel = nullptr;
  shoot(QStringLiteral("ChallengeRecordSheet"), [&] {
    panel = new MyAttemptsPanel(*c, *store()._challenge(id), QStringLiteral("p1"));
    return new clubchallenges::KugelixTheme(panel);
  });
}

}  // namespace
}  // namespace kx
