// The helpers tab and the roster: who sees and may press what, the figures
// on the cards, signing up through the conflict question, run sheets, the
// assignment dialog, the slot editor, notices and the printed roster.
#include "l10n/stored_text.h"
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "core/db/tables/messages.h"
#include "core/helpers/helper_runsheets.h"
#include "features/helpers/helper_dialogs.h"
#include "helper_screens/helper_screens_fixture.h"
#include "helpers/helpers_fixture.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/search_field.h"

using namespace kx;
using namespace kx::helpers;

namespace {

// Starts each test with Anna Berg, Bert Vogel and one tournament on 14 June 2025. Most shifts lie
// on that day or the next, so times and group titles can be compared with fixed texts.
struct HelperScreens : test::HelperScreensFixture {
  const QString t = QStringLiteral("t1");
  void SetUp() override {
    HelperScreensFixture::SetUp();
    addPlayer(QStringLiteral("p-anna"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    addPlayer(QStringLiteral("p-bert"), QStringLiteral("Bert"), QStringLiteral("Vogel"));
    addTournamentOn(t, QStringLiteral("Sommerturnier"), test::localAt(2025, 6, 14, 9));
  }
  // Lays the roster out as if shown, but without a window on the screen. rebuildNow comes after
  // settle, so the view is rebuilt from data that has already arrived. The caller owns the view,
  // and a local variable lets it go before TearDown.
  std::unique_ptr<HelperView> view(QSize size = {1100, 720}) {
    auto v = std::make_unique<HelperView>(*c, t);
    v->setAttribute(Qt::WA_DontShowOnScreen);
    v->resize(size);
    v->show();
    settle();
    v->rebuildNow();
    return v;
  }
  // Looks for the source alone, not for the text, so a test can tell that a failed background
  // write reached the error log without knowing the database's wording.
  static bool loggedAsync() {
    const auto e = ErrorLog::instance().entries();
    return std::any_of(e.begin(), e.end(), [](const ErrorEntry& x) { return x.source == QStringLiteral("async"); });
  }
  // The tab with the active tournament's roster on screen.
  std::unique_ptr<HelperScreen> shownScreen(QSize size) {
    auto screen = std::make_unique<HelperScreen>(*c);
    screen->setAttribute(Qt::WA_DontShowOnScreen);
    screen->resize(size);
    screen->show();
    // The view exists once the active tournament is known, which may take a few turns of the event
    // loop; each poll therefore rebuilds the screen before it looks.
    test::waitUntil(
        [&] {
          screen->rebuildNow();
          return screen->view() != nullptr;
        },
        5000);
    settle();
    screen->view()->rebuildNow();
    return screen;
  }
  // Oldest first, by the time of signing up.
  std::vector<db::HelperSlotSignup> signups() {
    return db().selectRows<db::HelperSlotSignup>(QString(), {}, QStringLiteral("created_at"));
  }
};

// ---------------------------------------------------------------- rights

TEST_F(HelperScreens, WhoSeesAndMayPressWhat) {
  // Needed for the director who directs a tournament other than the one on screen.
  addTournament(QStringLiteral("t2"), QStringLiteral("Herbstturnier"));
  const QString shift = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2);
  // A level of -1 leaves the role its own rights in the helpers area, and a null directs means no
  // tournament at all. manager covers running the roster, editor also changing it.
  struct Case {
    const char* who;
    int role;
    int level;
    const char* directs;
    bool signUpShown, signUpEnabled, manager, editor;
  };
  // The two director rights part in one row: with level 1 the director of t1 still manages the
  // roster, but can neither change it nor sign up. Directing t2 gives nothing on t1 beyond what a
  // member who may write has.
  const Case cases[] = {
      {"member who may write", 0, 2, nullptr, true, true, false, false},
      {"member who may only read", 0, -1, nullptr, true, false, false, false},
      {"view only", 4, 2, nullptr, true, false, false, false},
      {"director of this tournament", 2, -1, "t1", true, true, true, true},
      {"director of another tournament", 2, -1, "t2", true, true, false, false},
      {"director who may only read helpers", 2, 1, "t1", true, false, true, false},
      {"admin", 1, -1, nullptr, true, true, true, true},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.who);
    // Each case directs only what it says.
    signInWith(cs.role, QStringLiteral("p-anna"), cs.level);
    // signInWith updates u1 in place and keeps his director rows. Left alone, the t1 row of the
    // fourth case would make him a manager in the fifth, where he directs t2.
    db().execute(QStringLiteral("DELETE FROM tournament_directors"));
    if (cs.directs) addDirector(QString::fromLatin1(cs.directs), QStringLiteral("u1"));
    auto v = view();
    // The tournaments a director manages arrive from the database's worker.
    test::waitUntil([&] { return v->manager() == cs.manager; }, 3000);
    v->rebuildNow();
    auto* card = v->card(shift);
    ASSERT_TRUE(card);
    // Stops the case here on a mismatch, since the next lines use the button; each row of the
    // table expects one, enabled or not.
    ASSERT_EQ(card->mainButton() != nullptr, cs.signUpShown);
    EXPECT_EQ(card->mainButton()->objectName(), QStringLiteral("SignUpButton"));
    EXPECT_EQ(card->mainButton()->isEnabled(), cs.signUpEnabled);
    EXPECT_TRUE(v->content()->findChild<QPushButton*>(QStringLiteral("ChipMine")));
    EXPECT_EQ(v->menuButton() != nullptr, cs.manager);
    // Printing needs a manager, while notifying, saving and loading change or send something and
    // need an editor.
    QStringList menu = cs.manager ? (cs.editor ? QStringList{"pdfList", "pdfTimetable", "notify", "save", "load"}
                                               : QStringList{"pdfList", "pdfTimetable"})
                                  : QStringList{};
    // Administrators who may write also fill the roster with test data.
    if (cs.editor && cs.role == 1) menu << QStringLiteral("testData");
    EXPECT_EQ(v->menuValues(), menu);
    EXPECT_EQ(v->content()->findChild<QPushButton*>(QStringLiteral("NewSlotButton")) != nullptr, cs.editor);
    EXPECT_EQ(card->assignButton() != nullptr, cs.editor);
    const QStringList cardMenu = cs.editor ? QStringList{"edit", "duplicate", "copy", "delete"} : QStringList{};
    EXPECT_EQ(card->menuValues(), cardMenu);
    EXPECT_EQ(v->content()->findChild<QLabel*>(QStringLiteral("RosterIntro"))->text(),
              cs.manager ? QStringLiteral("Lege Tätigkeiten mit Zeit und Bedarf an. Helfer tragen sich selbst ein.")
                         : QStringLiteral("Trage dich in die Tätigkeiten ein, bei denen du helfen möchtest."));
  }
  // Without a player of one's own: no sign-up buttons and no "Meine Schichten".
  signInWith(1, std::nullopt);
  auto v = view();
  EXPECT_FALSE(v->card(shift)->mainButton());
  EXPECT_FALSE(v->content()->findChild<QPushButton*>(QStringLiteral("ChipMine")));
}

TEST_F(HelperScreens, EmptyRosterAndNoTournament) {
  signInWith(0, QStringLiteral("p-anna"), 2);
  {
    // This view ends with its block, before the account changes below.
    auto v = view();
    EXPECT_EQ(v->emptyText()->text(), QStringLiteral("Noch keine Helfer-Tätigkeiten angelegt."));
    EXPECT_FALSE(v->content()->findChild<QPushButton*>(QStringLiteral("NewSlotButton")));
  }
  signInWith(1, QStringLiteral("p-anna"));
  auto v = view();
  EXPECT_EQ(v->emptyText()->text(),
            QStringLiteral("Noch keine Tätigkeiten. Lege welche an, in die sich Helfer eintragen können."));
  EXPECT_TRUE(v->content()->findChild<QPushButton*>(QStringLiteral("NewSlotButton")));
  EXPECT_TRUE(v->content()->findChild<QPushButton*>(QStringLiteral("LoadRunsheetButton")));

  // The active tournament's title sits over the app bar, below 520 pixels in a band of its own.
  {
    auto tab = shownScreen({1100, 720});
    EXPECT_TRUE(tab->tournamentTitle());
    EXPECT_FALSE(tab->tournamentBand());
    // One pixel under the limit, so title and band must have changed places.
    tab->resize(519, 720);
    settle();
    EXPECT_FALSE(tab->tournamentTitle());
    ASSERT_TRUE(tab->tournamentBand());
    EXPECT_TRUE(tab->tournamentBand()->isVisible());
  }

  db().execute(QStringLiteral("DELETE FROM tournaments"));
  // Never shown: rebuildNow is enough to build the text for a screen without tournaments.
  HelperScreen screen(*c);
  settle();
  screen.rebuildNow();
  EXPECT_FALSE(screen.view());
  EXPECT_FALSE(screen.tournamentTitle());
  EXPECT_FALSE(screen.tournamentBand());
  // Nothing sits above the text to choose from: it says when a plan will show.
  EXPECT_EQ(screen.noTournamentText()->text(),
            QStringLiteral("Noch kein Turnier zu sehen. Sobald es eines gibt, erscheint hier seine Helferplanung."));
  // The same screen object follows the change of account. An administrator reads that there is no
  // tournament yet, a member that he takes part in none.
  signInWith(0, QStringLiteral("p-anna"), 2);
  screen.rebuildNow();
  EXPECT_EQ(screen.noTournamentText()->text(),
            QStringLiteral("Du nimmst an keinem Turnier teil. Sobald du für eines angemeldet bist, erscheint hier "
                           "seine Helferplanung."));
}

TEST_F(HelperScreens, AMemberWhoCannotSignUpIsToldWhatHeLacksAndWhoGivesIt) {
  const QString shift = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2);
  const QString both = QStringLiteral(
      "Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil und das "
      "Recht dazu. Beides vergibt ein Administrator deines Vereins.");
  const QString player = QStringLiteral(
      "Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil. Ein "
      "Administrator deines Vereins kann es verknüpfen.");
  const QString right = QStringLiteral(
      "Du kannst hier nur mitlesen. Das Recht zum Mitmachen vergibt ein Administrator "
      "deines Vereins.");
  // Two things can be missing, the linked player and the right to write, and each combination has
  // a text of its own.
  struct Case {
    const char* who;
    int role;
    bool hasPlayer;
    int level;
    QString hint;  // empty: none shown
  };
  // Level 1 reads and level 2 writes. The last two rows show no hint: the view-only account gets
  // none although it can't sign up, and the administrator gets none although he has no player.
  const Case cases[] = {
      {"joined by code: no player, read only", 0, false, 1, both},
      {"no player, may write", 0, false, 2, player},
      {"player, read only", 0, true, 1, right},
      {"player, may write", 0, true, 2, {}},
      {"view-only account", 4, true, -1, {}},
      {"admin without a player", 1, false, -1, {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.who);
    signInWith(cs.role, cs.hasPlayer ? std::optional<QString>(QStringLiteral("p-anna")) : std::nullopt, cs.level);
    auto v = view();
    ASSERT_TRUE(v->card(shift));
    auto* hint = v->content()->findChild<QWidget*>(QStringLiteral("TakePartHint"));
    // Checks both ways, so a hint that appears where none belongs fails as well.
    ASSERT_EQ(hint != nullptr, !cs.hint.isEmpty());
    if (hint) {
      EXPECT_EQ(hint->findChild<QLabel*>(QStringLiteral("noticeText"))->text(), cs.hint);
    }
  }
}

// Two helpers of one name are told apart on the roster, as everywhere else.
TEST_F(HelperScreens, NamesakesOnTheRosterAreToldApart) {
  signInWith(1, QStringLiteral("p-bert"));
  addPlayer(QStringLiteral("a1"), QStringLiteral("Anna"), QStringLiteral("Bauer"));
  addPlayer(QStringLiteral("a2"), QStringLiteral("Anna"), QStringLiteral("Bauer"));
  // Both players are called Anna Bauer, and the home town is what the roster adds in brackets to
  // tell them apart.
  db().execute(QStringLiteral("UPDATE players SET home_town = 'Bonn' WHERE id = 'a1'"));
  db().execute(QStringLiteral("UPDATE players SET home_town = 'Trier' WHERE id = 'a2'"));
  const QString shift =
      addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 3, 0, QStringLiteral("Kasse"));
  enroll(t, shift, QStringLiteral("a1"));
  enroll(t, shift, QStringLiteral("a2"));
  auto v = view();
  QStringList names;
  for (auto* chip : v->card(shift)->findChildren<QFrame*>(QStringLiteral("HelperChip")))
    names << chip->property("helperName").toString();
  // The order of the chips is not the subject here, so it is evened out before comparing.
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("Anna Bauer (Bonn)"), QStringLiteral("Anna Bauer (Trier)")}));
}

TEST_F(HelperScreens, TakingAHelperOffAsksFirstAndTellsHim) {
  signInWith(1, QStringLiteral("p-anna"));
  const QString shift =
      addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 3, 0, QStringLiteral("Kasse"));
  enroll(t, shift, QStringLiteral("p-bert"));
  enroll(t, shift, QStringLiteral("p-anna"));
  auto v = view();
  // Rebuilds the roster, then searches the chips by name; null if the helper has no chip or his
  // chip has no remove button. The pointer may not outlive the next rebuild, which is why each
  // click looks the button up again.
  auto removeOf = [&](const QString& name) -> QAbstractButton* {
    v->rebuildNow();
    for (auto* chip : v->card(shift)->findChildren<QFrame*>(QStringLiteral("HelperChip")))
      if (chip->property("helperName").toString() == name)
        return chip->findChild<QAbstractButton*>(QStringLiteral("RemoveHelper"));
    return nullptr;
  };
  const QString signups = QStringLiteral("SELECT COUNT(*) FROM helper_slot_signups WHERE player_id = ?");
  ASSERT_TRUE(removeOf(QStringLiteral("Bert Vogel")));
  removeOf(QStringLiteral("Bert Vogel"))->click();
  ASSERT_TRUE(topDialog());
  EXPECT_EQ(topDialog()->objectName(), QStringLiteral("TakeOffHelperDialog"));
  EXPECT_EQ(inDialog<QLabel>(QStringLiteral("ChoiceText"))->text(),
            QStringLiteral("Bert Vogel erhält darüber eine Nachricht."));
  ASSERT_TRUE(press(QStringLiteral("Choice_no")));
  // Answering no changes nothing: the sign-up stays and no message is written.
  EXPECT_EQ(count(signups, {QStringLiteral("p-bert")}), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 0);

  removeOf(QStringLiteral("Bert Vogel"))->click();
  ASSERT_TRUE(press(QStringLiteral("Choice_yes")));
  EXPECT_EQ(count(signups, {QStringLiteral("p-bert")}), 0);
  // The same kind of message that the roster's notify entry writes.
  const auto notes = db().selectRows<db::Message>(QStringLiteral("kind = 15"));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].playerId, QStringLiteral("p-bert"));
  // The stored text isn't tied to a language: one row gives an English title here and a German
  // body below.
  EXPECT_EQ(shownText(notes[0].title, Language::en), QStringLiteral("Helper assignment"));
  EXPECT_TRUE(shownText(notes[0].body, Language::de)
                  .startsWith(QStringLiteral("Du bist nicht mehr als Helfer eingeteilt:\n• Kasse — ")))
      << notes[0].body.toStdString();

  // Taking oneself off is one's own choice: no question, no message.
  ASSERT_TRUE(removeOf(QStringLiteral("Anna Berg")));
  removeOf(QStringLiteral("Anna Berg"))->click();
  settle();
  EXPECT_FALSE(topDialog());
  EXPECT_EQ(count(signups, {QStringLiteral("p-anna")}), 0);
  // Still the one message from taking Bert off.
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 1);
}

// ---------------------------------------------------------------- figures

TEST_F(HelperScreens, CardsBannerGroupsAndColumns) {
  // Three shifts cover the counting: one overfilled, one partly filled and one without a limit.
  // The figures below follow from their capacities of 4, 3 and none with 5, 1 and 0 helpers.
  signInWith(0, QStringLiteral("p-anna"), 2);
  const QString over = addShift(t, test::localAt(2025, 6, 14, 8), test::localAt(2025, 6, 14, 9), 4);
  // Five helpers on four places. enroll goes to the repository directly, which doesn't stop at the
  // capacity.
  for (int i = 0; i < 5; ++i) {
    const QString p = addPlayer(QStringLiteral("h%1").arg(i), QStringLiteral("Hans%1").arg(i), QStringLiteral("X"));
    enroll(t, over, p);
  }
  const QString open = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 3, 5);
  enroll(t, open, QStringLiteral("p-bert"));
  // No capacity means no limit: such a shift is never full and has no bar to fill, and its badge
  // shows the bare count. It starts at 00:30, so it belongs to Sunday's group.
  const QString free = addShift(t, test::localAt(2025, 6, 15, 0, 30), test::localAt(2025, 6, 15, 2), std::nullopt, 7);
  auto v = view();
  const auto* full = v->card(over);
  EXPECT_EQ(full->status(), SlotStatus::full);
  EXPECT_EQ(full->badgeText(), QStringLiteral("5/4"));
  EXPECT_TRUE(full->hasProgressBar());
  EXPECT_EQ(full->mainButton()->objectName(), QStringLiteral("FullButton"));
  EXPECT_FALSE(full->mainButton()->isEnabled());
  EXPECT_EQ(v->card(free)->badgeText(), QStringLiteral("0"));
  EXPECT_FALSE(v->card(free)->hasProgressBar());
  EXPECT_TRUE(v->card(free)->mainButton()->isEnabled());
  EXPECT_EQ(v->card(open)->chipNames(), QStringList{QStringLiteral("Bert Vogel")});
  // Just the shift with 1 of 3 places taken is short of helpers, which leaves 2 open. The extra
  // helper on the full shift isn't set off against them, and the shift without a limit doesn't
  // count.
  EXPECT_EQ(v->banner()->text(), QStringLiteral("1 Tätigkeit braucht noch Helfer · 2 Plätze offen"));
  EXPECT_EQ(v->groupTitles(), (QStringList{"Samstag, 14. Juni 2025", "Sonntag, 15. Juni 2025"}));
  // Saturday has 4 + 3 = 7 places. The overfilled shift counts as 4 and not as 5, so 4 + 1 = 5 are
  // taken. Sunday's shift has no limit, so no places are given.
  EXPECT_EQ(v->groupSummaries(), (QStringList{"2 Tätigkeiten · 5/7 Plätze besetzt", "1 Tätigkeit"}));

  // Two columns from 720 pixels on: three cards put two on the left.
  addShift(t, test::localAt(2025, 6, 14, 13), test::localAt(2025, 6, 14, 14), 1);
  settle();
  v->rebuildNow();
  ASSERT_EQ(v->window()->width(), 1100);
  auto columns = v->groupColumns();
  ASSERT_EQ(columns[0].size(), 2u);
  // The indexes are the group, the column in it and then the card.
  EXPECT_EQ(columns[0][0].size(), 2u);
  EXPECT_EQ(columns[0][1].size(), 1u);
  // One pixel below the limit, so Saturday's three cards share a single column.
  v->resize(719, 540);
  settle();
  v->rebuildNow();
  columns = v->groupColumns();
  ASSERT_EQ(columns[0].size(), 1u);
  EXPECT_EQ(columns[0][0].size(), 3u);

  v->setByTask(true);
  // Four shifts make three groups, because the one added last has kind 0 like the overfilled one.
  EXPECT_EQ(v->groupTitles(), (QStringList{"Auf- und Abbau", "Getränke / Bar", "Schiedsgericht"}));
  v->setByTask(false);
  v->setOpenOnly(true);
  // The filter hides full shifts, while one without a limit stays open for good.
  EXPECT_FALSE(v->card(over));
  EXPECT_TRUE(v->card(free));
  // What remains is the full shift, which the filter still hides, so the empty text speaks of a
  // full roster and not of a missing one.
  db().execute(QStringLiteral("DELETE FROM helper_slots WHERE id <> ?"), {over});
  settle();
  v->rebuildNow();
  EXPECT_EQ(v->emptyText()->text(), QStringLiteral("Alle Tätigkeiten sind voll besetzt. 🎉"));
  // Both filters are on now, and the text about one's own shifts wins.
  v->setMineOnly(true);
  EXPECT_EQ(v->emptyText()->text(), QStringLiteral("Du bist aktuell für keine Aufgabe eingeteilt."));
}

TEST_F(HelperScreens, CardsAreBuiltAsTheyComeIntoViewAndRebuiltOnlyWhenTheirShiftChanges) {
  signInWith(0, QStringLiteral("p-anna"), 2);
  QStringList shifts;
  // The starts lie a quarter of an hour apart: i = 5 gives 09:15 to 10:00 and i = 39 gives 17:45
  // to 18:00. As no two shifts start together, the roster's order is the order of creation, and
  // the test can speak of shifts by index.
  for (int i = 0; i < 40; ++i)
    shifts << addShift(t, test::localAt(2025, 6, 14, 8 + i / 4, (i % 4) * 15), test::localAt(2025, 6, 14, 9 + i / 4), 3,
                       i % 14);
  auto v = view();
  ASSERT_EQ(v->slotIds(), shifts);
  // cards() holds what has been built so far, whereas slotIds() names all 40 shifts. The bounds
  // are loose because the number depends on how many cards fit the window.
  const size_t built = v->cards().size();
  EXPECT_GE(built, 4u);
  EXPECT_LT(built, 40u);
  EXPECT_EQ(v->cards().front()->slotId(), shifts[0]);

  // Scrolling to the end builds the last cards; the first ones stay.
  QPointer<SlotCard> first = v->cards().front(), second = v->card(shifts[1]);
  auto* bar = v->findChild<QScrollArea*>(QStringLiteral("HelperRosterScroll"))->verticalScrollBar();
  bar->setValue(bar->maximum());
  settle();
  const auto after = v->cards();
  EXPECT_GT(after.size(), built);
  EXPECT_EQ(after.back()->slotId(), shifts.back());
  // A QPointer turns null when its card is deleted, so this shows that the very same card is still
  // there, not one rebuilt with equal content.
  EXPECT_TRUE(first);

  // A sign-up rebuilds that shift's row (its neighbour in the row with it)
  // and no other card; the banner follows.
  bar->setValue(0);
  settle();
  const QString before = v->banner()->text();
  QPointer<SlotCard> far = v->card(shifts[30]);
  QPointer<SlotCard> changed = v->card(shifts[3]);
  // The repository is called directly, so the view has to learn of the sign-up from the database
  // and not from a click of its own.
  enroll(t, shifts[3], QStringLiteral("p-bert"));
  settle();
  v->rebuildNow();
  EXPECT_TRUE(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(far);
  // This card was deleted and replaced; the pointers above still hold theirs.
  EXPECT_FALSE(changed);
  EXPECT_EQ(v->card(shifts[3])->chipNames(), QStringList{QStringLiteral("Bert Vogel")});
  EXPECT_EQ(v->card(shifts[3])->badgeText(), QStringLiteral("1/3"));
  // 40 shifts of 3 places leave 120 open, and the sign-up brings them to 119, so the banner's text
  // has to change.
  EXPECT_NE(v->banner()->text(), before);

  // A name changed elsewhere reaches the card showing it.
  db().execute(QStringLiteral("UPDATE players SET first_name = 'Berta' WHERE id = 'p-bert'"));
  settle();
  v->rebuildNow();
  // The name was changed by plain SQL on the players table. The card showing Bert follows, while
  // the first card, which doesn't show him, is left alone.
  EXPECT_EQ(v->card(shifts[3])->chipNames(), QStringList{QStringLiteral("Berta Vogel")});
  EXPECT_TRUE(first);

  // Switching to tasks regroups: the card of a slot is a new one, built on request.
  v->setByTask(true);
  settle();
  // Grouping by task keeps no card of the old layout.
  EXPECT_FALSE(first);
  EXPECT_EQ(v->slotIds().size(), 40);
  EXPECT_TRUE(v->card(shifts[39]));
}

// ---------------------------------------------------------------- signing up

TEST_F(HelperScreens, SigningUpAsksAboutAClashFirst) {
  signInWith(0, QStringLiteral("p-anna"), 2);
  const QString morning =
      addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2, 0, QStringLiteral("Kasse"));
  // Starts one minute before the morning shift ends, the smallest overlap that whole minutes
  // allow.
  const QString noon = addShift(t, test::localAt(2025, 6, 14, 11, 59), test::localAt(2025, 6, 14, 13), 2);
  // Starts at 12:00 sharp, when the morning shift ends. Shifts that merely touch don't clash, so
  // this one must go through without a question.
  const QString later = addShift(t, test::localAt(2025, 6, 14, 12), test::localAt(2025, 6, 14, 14), 2);
  auto v = view();
  v->card(morning)->mainButton()->click();
  settle();
  EXPECT_FALSE(AppDialog::current());     // nothing to clash with
  v->card(later)->mainButton()->click();  // only touches the morning shift
  settle();
  EXPECT_FALSE(AppDialog::current());
  EXPECT_EQ(signups().size(), 2u);

  // Declining comes first and leaves two sign-ups, so the same button can be pressed again in the
  // second round, where agreeing makes it three.
  for (bool goOn : {false, true}) {
    SCOPED_TRACE(goOn);
    // The card may have been replaced since the last round, so its button is fetched from a
    // rebuilt roster.
    v->rebuildNow();
    v->card(noon)->mainButton()->click();
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->objectName(), QStringLiteral("ConflictDialog"));
    // Anna now holds both the morning and the later shift, and noon overlaps the two of them. The
    // question names the morning one.
    EXPECT_EQ(inDialog<QLabel>(QStringLiteral("ChoiceText"))->text(),
              QStringLiteral("Überschneidung mit Kasse (10:00–12:00). Trotzdem eintragen?"));
    ASSERT_TRUE(press(goOn ? QStringLiteral("Choice_yes") : QStringLiteral("Choice_no")));
    EXPECT_EQ(signups().size(), goOn ? 3u : 2u);
  }
  v->rebuildNow();
  ASSERT_EQ(v->card(noon)->mainButton()->objectName(), QStringLiteral("SignOutButton"));
  // Signing out takes effect without a question; with one still open, the count below would stay
  // at three.
  v->card(noon)->mainButton()->click();
  settle();
  EXPECT_EQ(signups().size(), 2u);
}

TEST_F(HelperScreens, AFailedSignUpIsShownAndLoggedAndTheProgramGoesOn) {
  signInWith(0, QStringLiteral("p-anna"), 2);
  const QString shift = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2);
  auto v = view();
  // Without the table the write fails in the database itself, behind all checks of the screen.
  db().execute(QStringLiteral("DROP TABLE helper_slot_signups"));
  v->signUp(shift);
  settle();
  EXPECT_TRUE(loggedAsync());
  auto* bar = KugelixSnackBar::current(v.get());
  // The user gets a general sentence that points to the error log, and the database's own wording
  // stays out of it.
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->kind(), KugelixSnackBarKind::error);
  EXPECT_EQ(bar->message(),
            QStringLiteral("Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
}

// ---------------------------------------------------------------- run sheets

TEST_F(HelperScreens, LoadingARunSheetAddsReplacesOrLeavesTheRoster) {
  signInWith(1, QStringLiteral("p-anna"));
  auto v = view();
  // The roster is still empty, and no sheet has been saved, so the picker offers the two built-in
  // ones without a heading for own sheets.
  v->loadRunsheet();
  ASSERT_TRUE(topDialog());
  auto rows = topDialog()->findChildren<QWidget*>(QStringLiteral("RunsheetRow"));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_FALSE(topDialog()->findChild<QLabel*>(QStringLiteral("OwnHeading")));
  auto* picker = topDialog()->findChild<RunsheetPickerDialog*>();
  picker->pick(builtInRunsheets()[0]);  // no question over an empty roster
  settle();
  // By start and then by creation, which gives the first shift a fixed place for the checks below.
  auto shifts = db().selectRows<db::HelperSlot>(QString(), {}, QStringLiteral("start_at, created_at"));
  ASSERT_EQ(shifts.size(), 8u);
  EXPECT_EQ(test::hm(shifts[0].startAt), QStringLiteral("08:30"));
  EXPECT_EQ(shifts[0].location, std::optional<QString>(QStringLiteral("Clubheim")));
  EXPECT_EQ(shifts[0].capacity, std::optional<int64_t>(4));
  // A sign-up is needed to see which answers keep it.
  enroll(t, shifts[0].id, QStringLiteral("p-bert"));

  // The totals expected after the answer, not the change it makes.
  struct Case {
    const char* answer;
    size_t shifts, signups;
  };
  // The cases build on each other. Cancelling leaves the 8 shifts, appending the same sheet makes
  // 8 + 8 = 16, and replacing clears them for the 15 of the other sheet. Bert's sign-up survives
  // the first two and goes with its shift in the third.
  for (const Case& cs : {Case{"cancel", 8, 1}, Case{"append", 16, 1}, Case{"replace", 15, 0}}) {
    SCOPED_TRACE(cs.answer);
    v->loadRunsheet();
    ASSERT_TRUE(topDialog());
    topDialog()->findChild<RunsheetPickerDialog*>()->pick(
        builtInRunsheets()[QString::fromLatin1(cs.answer) == QStringLiteral("replace") ? 1 : 0]);
    settle();
    // With shifts already there, the pick opens a second question instead of loading at once.
    ASSERT_TRUE(topDialog());
    EXPECT_EQ(topDialog()->objectName(), QStringLiteral("ApplyRunsheetDialog"));
    ASSERT_TRUE(press(QStringLiteral("Choice_") + QString::fromLatin1(cs.answer)));
    EXPECT_EQ(db().selectRows<db::HelperSlot>().size(), cs.shifts);
    EXPECT_EQ(signups().size(), cs.signups);
  }
}

TEST_F(HelperScreens, SavingATwoDayRosterAndDeletingOwnSheetsInThePicker) {
  signInWith(1, QStringLiteral("p-anna"));
  // A run sheet keeps no dates, so the roster spans two days to show how the second one is stored.
  addShift(t, test::localAt(2025, 6, 14, 9), test::localAt(2025, 6, 14, 11), 2, 5, QStringLiteral("Kasse"));
  addShift(t, test::localAt(2025, 6, 15, 16), test::localAt(2025, 6, 15, 17, 30), std::nullopt, 12);
  auto v = view();
  // Saving under a blank name stores nothing, which the single sheet below confirms; the padded
  // name is stored trimmed.
  for (const char* name : {"   ", "  Sommerfest "}) {
    v->runMenu(QStringLiteral("save"));
    ASSERT_TRUE(topDialog());
    inDialog<QLineEdit>(QStringLiteral("RunsheetNameField"))->setText(QString::fromUtf8(name));
    ASSERT_TRUE(press(QStringLiteral("RunsheetNameSave")));
  }
  auto& sheets = providers::clubLifeProviders(*c).helperRunsheetStoreProvider();
  auto own = sheets.list();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].name, QStringLiteral("Sommerfest"));
  ASSERT_EQ(own[0].shifts.size(), 2u);
  EXPECT_EQ(own[0].shifts[0].title, std::optional<QString>(QStringLiteral("Kasse")));
  // Sunday's shift is kept relative to the first day: one day later, from minute 16 × 60 = 960,
  // and 90 minutes long up to 17:30. The missing capacity stays missing and doesn't turn into 0.
  EXPECT_EQ(own[0].shifts[1].dayOffset, 1);
  EXPECT_EQ(own[0].shifts[1].startMinute, 960);
  EXPECT_EQ(own[0].shifts[1].durationMinutes, 90);
  EXPECT_FALSE(own[0].shifts[1].capacity);

  v->runMenu(QStringLiteral("load"));
  ASSERT_TRUE(topDialog());
  EXPECT_TRUE(inDialog<QLabel>(QStringLiteral("OwnHeading")));
  ASSERT_TRUE(press(QStringLiteral("RunsheetDelete")));
  ASSERT_TRUE(topDialog());  // the picker stays open
  // It was the last own sheet, so its heading and divider go too.
  EXPECT_FALSE(inDialog<QLabel>(QStringLiteral("OwnHeading")));
  EXPECT_FALSE(inDialog<QFrame>(QStringLiteral("OwnDivider")));
  EXPECT_TRUE(sheets.list().empty());
}

// ---------------------------------------------------------------- assignment

TEST_F(HelperScreens, AssignmentDialogListsSearchesAndCreatesGuests) {
  signInWith(1, QStringLiteral("p-anna"));
  addPlayer(QStringLiteral("p-old"), QStringLiteral("Otto"), QStringLiteral("Alt"));
  db().execute(QStringLiteral("UPDATE players SET active = 0 WHERE id = 'p-old'"));
  const QString morning =
      addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2, 0, QStringLiteral("Kasse"));
  // Overlaps the morning shift from 11:00 to 12:00, which matters for Bert, who is already on that
  // one.
  const QString noon = addShift(t, test::localAt(2025, 6, 14, 11), test::localAt(2025, 6, 14, 13), 2);
  enroll(t, morning, QStringLiteral("p-bert"));
  auto v = view();
  v->assign(noon);
  // The dialog sits inside the layer that topDialog answers, so it is looked up among the layer's
  // children.
  auto* d = topDialog() ? topDialog()->findChild<AssignPlayerDialog*>() : nullptr;
  ASSERT_TRUE(d);
  struct Case {
    const char* typed;
    QStringList listed;
    QString offer;
  };
  // The search matches inside a name: "er" finds both Berg and Bert. A guest is offered under the
  // text as typed, unless the text is blank or a player of that full name exists.
  const Case cases[] = {
      {"   ", {"Anna Berg", "Bert Vogel"}, ""},
      {"otto alt", {}, ""},  // an inactive player of that name: neither listed nor offered
      {"er", {"Anna Berg", "Bert Vogel"}, "er als Gast-Helfer anlegen"},
      {"zora", {}, "zora als Gast-Helfer anlegen"},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.typed);
    d->search()->setText(QString::fromUtf8(cs.typed));
    d->rebuildNow();
    EXPECT_EQ(d->listedNames(), cs.listed);
    EXPECT_EQ(d->guestOffer(), cs.offer);
  }
  d->search()->setText(QString());
  d->rebuildNow();
  // Two players can still be assigned, so the note that none are left must not show.
  EXPECT_FALSE(d->findChild<QLabel*>(QStringLiteral("NoMorePlayers")));

  // Bert is on the clashing morning shift: the question comes first.
  d->assign(QStringLiteral("p-bert"));
  ASSERT_EQ(topDialog()->objectName(), QStringLiteral("ConflictDialog"));
  ASSERT_TRUE(press(QStringLiteral("Choice_yes")));
  // Anna has no other shift, so nothing is asked this time.
  d->assign(QStringLiteral("p-anna"));
  settle();
  d->rebuildNow();
  EXPECT_EQ(d->listedNames(), QStringList{});
  EXPECT_TRUE(d->findChild<QLabel*>(QStringLiteral("NoMorePlayers")));

  d->search()->setText(QStringLiteral("  Max  Muster   Mann "));
  d->rebuildNow();
  // Runs of spaces fall away. The first word becomes the first name and the rest the last name, so
  // this gives "Max" and "Muster Mann".
  d->createGuestAndAssign(QStringLiteral("Max  Muster   Mann"));
  // The guest is created and assigned in the background; busy turns false once both steps are
  // over.
  ASSERT_TRUE(test::waitUntil([&] { return !d->busy(); }, 10000));
  const auto guest = db().selectFirst<db::Player>(QStringLiteral("first_name = 'Max'"));
  ASSERT_TRUE(guest);
  EXPECT_EQ(guest->lastName, QStringLiteral("Muster Mann"));
  EXPECT_TRUE(guest->isGuest.value_or(false));
  EXPECT_EQ(d->search()->text(), QString());
  const auto onNoon = db().selectRows<db::HelperSlotSignup>(QStringLiteral("slot_id = ?"), {noon});
  // Bert, Anna and the guest make three on a shift with two places: the capacity doesn't keep a
  // manager from assigning more.
  EXPECT_EQ(onNoon.size(), 3u);
}

TEST_F(HelperScreens, AGuestStaysAndTheDialogComesBackWhenTheAssignmentFails) {
  signInWith(1, QStringLiteral("p-anna"));
  const QString shift = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2);
  auto v = view();
  v->assign(shift);
  auto* d = topDialog()->findChild<AssignPlayerDialog*>();
  // The players table is left in place, so the guest can still be created and just the second
  // step, the sign-up, fails.
  db().execute(QStringLiteral("DROP TABLE helper_slot_signups"));
  d->createGuestAndAssign(QStringLiteral("Zora"));
  ASSERT_TRUE(test::waitUntil([&] { return !d->busy(); }, 10000));
  // The player is written before the assignment and isn't taken back when that fails.
  EXPECT_TRUE(db().selectFirst<db::Player>(QStringLiteral("first_name = 'Zora'")));
  d->rebuildNow();
  // The dialog offers Zora like any other player, so the assignment can be tried again without
  // creating her twice.
  EXPECT_TRUE(d->listedNames().contains(QStringLiteral("Zora")));
  EXPECT_TRUE(loggedAsync());
}

// ---------------------------------------------------------------- slot dialog

TEST_F(HelperScreens, SlotDialogCreatesEditsAndSurvivesAFailedWrite) {
  signInWith(1, QStringLiteral("p-anna"));
  auto v = view();
  v->openNewSlot();
  auto* d = topDialog()->findChild<SlotDialog*>();
  // The dialog opens with today's date, the first kind of task and the hours from 10 to 12; the
  // test below changes what it needs.
  ASSERT_TRUE(d);
  EXPECT_EQ(d->kind(), 0);
  EXPECT_EQ(d->kindBox()->currentText(), QStringLiteral("Auf- und Abbau"));
  EXPECT_EQ(d->date(), QDate::currentDate());
  EXPECT_EQ(d->from(), QTime(10, 0));
  EXPECT_EQ(d->to(), QTime(12, 0));
  d->setDate(QDate(2025, 6, 14));
  d->setTimes(QTime(23, 0), QTime(1, 0));  // a night shift
  // A label of blanks is stored as no title, while the padded capacity and place are stored
  // trimmed.
  d->labelField()->setText(QStringLiteral("   "));
  d->capacityField()->setText(QStringLiteral(" 3 "));
  d->locationField()->setText(QStringLiteral(" Theke "));
  d->save();
  d->save();  // a second press while closing writes nothing more
  settle();
  auto shifts = db().selectRows<db::HelperSlot>();
  ASSERT_EQ(shifts.size(), 1u);
  EXPECT_FALSE(shifts[0].title);
  EXPECT_EQ(shifts[0].capacity, std::optional<int64_t>(3));
  EXPECT_EQ(shifts[0].location, std::optional<QString>(QStringLiteral("Theke")));
  // An end before the start means the next day: 23:00 to 01:00 is 120 minutes and finishes on 15
  // June.
  EXPECT_EQ((shifts[0].endAt.micros() - shifts[0].startAt.micros()) / 60'000'000, 120);
  EXPECT_EQ(test::dayOf(shifts[0].endAt), QDate(2025, 6, 15));

  // Editing: kind 99 shows as "Sonstiges", a capacity of 0 as an empty field.
  db().execute(QStringLiteral("UPDATE helper_slots SET task_kind = 99, capacity = 0"));
  settle();
  v->rebuildNow();
  v->edit(shifts[0].id);
  d = topDialog()->findChild<SlotDialog*>();
  EXPECT_EQ(d->kindBox()->currentText(), QStringLiteral("Sonstiges"));
  EXPECT_EQ(d->capacityField()->text(), QString());
  d->setDate(QDate(2025, 6, 20));
  d->setTimes(QTime(9, 0), QTime(11, 0));
  // Dropped after the dialog has been opened and filled in, so that the write is the one thing to
  // fail.
  db().execute(QStringLiteral("DROP TABLE helper_slots"));
  d->save();
  settle();
  // The failed write releases the dialog again. It stays open with its buttons enabled, so the
  // input isn't lost and can be saved anew.
  EXPECT_FALSE(d->saving());
  EXPECT_TRUE(d->saveButton()->isEnabled());
  EXPECT_TRUE(d->backButton()->isEnabled());
  EXPECT_TRUE(loggedAsync());
}

// ---------------------------------------------------------------- notices

TEST_F(HelperScreens, NotifyingAsksThenWritesOneNoticePerHelper) {
  signInWith(1, QStringLiteral("p-anna"));
  auto v = view();
  const QString a = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2);
  settle();
  v->rebuildNow();
  v->runMenu(QStringLiteral("notify"));
  settle();
  EXPECT_FALSE(AppDialog::current());  // nobody assigned: an info notice only
  // Anna is the one who sends the notices and also a helper on the shift; she gets a notice like
  // everyone else on it.
  enroll(t, a, QStringLiteral("p-bert"));
  enroll(t, a, QStringLiteral("p-anna"));
  settle();
  v->runMenu(QStringLiteral("notify"));
  ASSERT_TRUE(topDialog());
  // The question counts people, so the user knows how many messages he is about to send.
  EXPECT_EQ(inDialog<QLabel>(QStringLiteral("ChoiceText"))->text(),
            QStringLiteral("2 eingeteilte Helfer über ihre Schichten benachrichtigen?"));
  ASSERT_TRUE(press(QStringLiteral("Choice_yes")));
  const auto messages = db().selectRows<db::Message>(QStringLiteral("kind = 15"));
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(shownText(messages[0].title, Language::en), QStringLiteral("Helper assignment"));
  // The shift has no title, so the name of its task stands in the message. Both helpers have the
  // same shift, so it doesn't matter whose message comes first.
  EXPECT_TRUE(shownText(messages[0].body, Language::de)
                  .startsWith(QStringLiteral("Du bist als Helfer eingeteilt:\n• Auf- und Abbau — ")));
}

// ---------------------------------------------------------------- documents

QString run(const QString& tool, const QStringList& args) {
  // Waits without a time limit and answers standard output followed by standard error, so a check
  // finds its text wherever the tool prints it. If the tool can't be started the result is empty,
  // and the checks on it fail.
  QProcess p;
  p.start(tool, args);
  p.waitForFinished(-1);
  return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

// Runs a print entry of the roster menu; answers the document's bytes and file name.
std::pair<QByteArray, QString> printed(HelperView& v, const QString& entry) {
  QByteArray bytes;
  QString name;
  // Takes the finished document in place of the usual delivery. The future returned is already
  // complete, so the service has nothing to wait for.
  PdfExportService::setDeliveryHandler([&](QWidget*, const PdfDelivery& d) {
    bytes = d.bytes;
    name = d.fileName;
    return QtFuture::makeReadyFuture();
  });
  // The document is made in the background, so this waits up to 30 seconds for its bytes. If the
  // menu doesn't run the entry, nothing is waited for and both results stay empty.
  if (v.runMenu(entry)) test::waitUntil([&] { return !bytes.isEmpty(); }, 30000);
  // The handler holds references to the local variables above and must be gone before they are.
  PdfExportService::setDeliveryHandler({});
  return {bytes, name};
}

TEST_F(HelperScreens, TheMenuPrintsTheRosterAsTimetableAndList) {
  signInWith(1, QStringLiteral("p-anna"));
  // The shift without a title must appear in print under the name of its task, the other one under
  // its title.
  const QString s = addShift(t, test::localAt(2025, 6, 14, 10), test::localAt(2025, 6, 14, 12), 2, 5);
  addShift(t, test::localAt(2025, 6, 14, 9), test::localAt(2025, 6, 14, 10), 2, 0, QStringLiteral("Kasse"));
  enroll(t, s, QStringLiteral("p-bert"));
  auto v = view();
  struct Doc {
    const char* entry;
    const char* label;
    const char* page;
  };
  // The timetable is printed across the page and the list upright, which shows in the swapped
  // width and height that pdfinfo reports.
  for (const Doc& doc : {Doc{"pdfTimetable", "-Helferplan", "842 x 595 pts (A4)"},
                         Doc{"pdfList", "-Helferliste", "595 x 842 pts (A4)"}}) {
    SCOPED_TRACE(doc.entry);
    const auto [bytes, name] = printed(*v, QString::fromLatin1(doc.entry));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(name.startsWith(QStringLiteral("Sommerturnier") + QString::fromLatin1(doc.label)))
        << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf")));
    kx::testing::keepPdf(bytes, name);
    // The tools read from a file, so each document gets a folder that vanishes at the end of its
    // round.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("roster.pdf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes out what is still buffered; the tools below would otherwise read a cut-off
    // file.
    f.close();
    EXPECT_TRUE(run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path})
                    .contains(QStringLiteral("No syntax or stream encoding errors")));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {path}).contains(QString::fromLatin1(doc.page)));
    // The final dash sends the text to standard output, and the encoding matches the UTF-8 that
    // run decodes, which the umlauts and the long dash depend on.
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Helferplan — Sommerturnier"))) << text.toStdString();
    for (const char* word : {"Kasse", "Getränke / Bar", "Bert Vogel", "10:00–12:00"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
  }
}

// ---------------------------------------------------------------- as a club would use it

TEST_F(HelperScreens, ADirectorPlansAssignsNotifiesAndPrintsAndAMemberSignsUpOverAClash) {
  addPlayer(QStringLiteral("p-dora"), QStringLiteral("Dora"), QStringLiteral("Lenz"));
  // A member sees the tournaments he plays in, so without this Anna would find no roster on her
  // own account later.
  addParticipant(t, QStringLiteral("p-anna"), 1);
  // Called twice. The director row is added when the table has none, so the second sign-in finds
  // the one from the first and doesn't add another.
  auto asDirector = [&] {
    signInWith(2, QStringLiteral("p-dora"), -1, QStringLiteral("u-dora"));
    if (count(QStringLiteral("SELECT COUNT(*) FROM tournament_directors")) == 0)
      addDirector(t, QStringLiteral("u-dora"));
  };
  asDirector();
  auto tab = shownScreen({1100, 720});
  ASSERT_TRUE(tab->view());
  auto* v = tab->view();
  // The director's rights come from the database's worker, and the buttons used below exist for an
  // editor alone.
  ASSERT_TRUE(test::waitUntil([&] { return v->editor(); }, 3000));
  v->rebuildNow();

  // The empty roster's "Vorlage laden", then the large tournament's sheet.
  auto* load = v->content()->findChild<QPushButton*>(QStringLiteral("LoadRunsheetButton"));
  ASSERT_TRUE(load);
  load->click();
  ASSERT_TRUE(topDialog());
  // Found by the name of the sheet, so the order of the rows in the picker doesn't matter.
  QWidget* large = nullptr;
  for (auto* r : topDialog()->findChildren<QWidget*>(QStringLiteral("RunsheetRow")))
    if (r->property("runsheetName").toString() == QStringLiteral("Großturnier (16 Teams, Triplette)")) large = r;
  ASSERT_TRUE(large);
  QTest::mouseClick(large, Qt::LeftButton);
  settle();
  // The sheet has 15 shifts; the roster is rebuilt at each poll until it shows them all.
  ASSERT_TRUE(test::waitUntil(
      [&] {
        v->rebuildNow();
        return v->slotIds().size() == 15;
      },
      3000));

  // Two members and a new guest on the first shift, through its "Zuordnen".
  const QString first = v->slotIds()[0];
  v->card(first)->assignButton()->click();
  auto* d = topDialog() ? topDialog()->findChild<AssignPlayerDialog*>() : nullptr;
  ASSERT_TRUE(d);
  // A full name narrows the list down to one player, so the first row found is his. Neither has a
  // shift yet, so no question about a clash comes in between.
  for (const QString& name : {QStringLiteral("Anna Berg"), QStringLiteral("Bert Vogel")}) {
    d->search()->setText(name);
    d->rebuildNow();
    auto* row = d->findChild<QWidget*>(QStringLiteral("AssignRow"));
    ASSERT_TRUE(row) << name.toStdString();
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
  }
  d->search()->setText(QStringLiteral("Gerd Gast"));
  d->rebuildNow();
  // No player has this name, so the dialog offers to create him as a guest.
  ASSERT_TRUE(d->findChild<QWidget*>(QStringLiteral("GuestOffer")));
  QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("GuestOffer")), Qt::LeftButton);
  ASSERT_TRUE(test::waitUntil([&] { return !d->busy(); }, 10000));
  ASSERT_TRUE(press(QStringLiteral("AssignClose")));
  v->rebuildNow();
  EXPECT_EQ(v->card(first)->chipNames(), (QStringList{"Anna Berg", "Bert Vogel", "Gerd Gast"}));

  // Anna, on her own account, signs up for a shift that overlaps her first one.
  signInWith(0, QStringLiteral("p-anna"), 2, QStringLiteral("u-anna"));
  settle();
  // The tab stays open across the change of account but may have replaced its view, so the old
  // pointer isn't used again.
  v = tab->view();
  ASSERT_TRUE(v);
  v->rebuildNow();
  const auto shifts = kit::listOf(providers::clubLifeProviders(*c).helperSlotsProvider(t));
  const auto firstShift = std::find_if(shifts.begin(), shifts.end(), [&](const auto& s) { return s.id == first; });
  ASSERT_NE(firstShift, shifts.end());
  // The overlapping shift is searched for with the same rule that the program applies, so the test
  // doesn't hang on a fixed place in the sheet.
  const auto clash = std::find_if(shifts.begin(), shifts.end(), [&](const db::HelperSlot& s) {
    return s.id != first && shiftsOverlap(s, *firstShift);
  });
  ASSERT_NE(clash, shifts.end());
  // Nobody is on this shift yet, so the button must offer signing up and not signing out.
  ASSERT_EQ(v->card(clash->id)->mainButton()->objectName(), QStringLiteral("SignUpButton"));
  v->card(clash->id)->mainButton()->click();
  ASSERT_TRUE(topDialog());
  EXPECT_EQ(topDialog()->objectName(), QStringLiteral("ConflictDialog"));
  ASSERT_TRUE(press(QStringLiteral("Choice_yes")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM helper_slot_signups WHERE player_id = 'p-anna'")), 2);

  // Back on the director's account: notify the three helpers, then print the list.
  asDirector();
  v = tab->view();
  ASSERT_TRUE(test::waitUntil([&] { return v->editor(); }, 3000));
  v->rebuildNow();
  ASSERT_TRUE(v->runMenu(QStringLiteral("notify")));
  ASSERT_TRUE(topDialog());
  // Anna now has two shifts, so there are four sign-ups, but the question counts three helpers.
  EXPECT_EQ(inDialog<QLabel>(QStringLiteral("ChoiceText"))->text(),
            QStringLiteral("3 eingeteilte Helfer über ihre Schichten benachrichtigen?"));
  ASSERT_TRUE(press(QStringLiteral("Choice_yes")));
  EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE kind = 15")), 3);
  const auto annas = db().selectRows<db::Message>(QStringLiteral("player_id = 'p-anna'"));
  ASSERT_EQ(annas.size(), 1u);
  // One message covers both of Anna's shifts, with a line for each.
  EXPECT_EQ(annas[0].body.count(QStringLiteral("\n• ")), 2);

  const auto [bytes, name] = printed(*v, QStringLiteral("pdfList"));
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_TRUE(name.startsWith(QStringLiteral("Sommerturnier-Helferliste"))) << name.toStdString();
  QTemporaryDir dir;
  QFile f(dir.filePath(QStringLiteral("list.pdf")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  const QString text = run(QStringLiteral("pdftotext"),
                           {QStringLiteral("-enc"), QStringLiteral("UTF-8"), f.fileName(), QStringLiteral("-")});
  // The guest has to be on the printed list just like the two members.
  for (const char* who : {"Anna Berg", "Bert Vogel", "Gerd Gast"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(who))) << who;
}

// ---------------------------------------------------------------- pictures

TEST_F(HelperScreens, Pictures) {
  addPlayer(QStringLiteral("p-max"), QStringLiteral("Max"), QStringLiteral("Muster"));
  // Without a tournament, then an empty roster for a manager and a member.
  signInWith(2, QStringLiteral("p-anna"));
  db().execute(QStringLiteral("DELETE FROM tournament_directors"));
  db().execute(QStringLiteral("DELETE FROM tournaments"));
  shoot(QStringLiteral("HelperScreen_noTournament"), [&] { return new HelperScreen(*c); });
  // The tournament was deleted for the first picture and is entered again under the same id.
  addTournamentOn(t, QStringLiteral("Sommerturnier"), test::localAt(2025, 6, 14, 9));
  addDirector(t, QStringLiteral("u1"));
  shoot(QStringLiteral("HelperScreen_emptyManager"), [&] { return new HelperScreen(*c); });
  // A member sees the tournaments he plays in.
  addParticipant(t, QStringLiteral("p-anna"), 1);
  signInWith(0, QStringLiteral("p-anna"), 2, QStringLiteral("u2"));
  shoot(QStringLiteral("HelperScreen_emptyMember"), [&] { return new HelperScreen(*c); });

  auto& repo = this->repo();
  // Goes to the repository directly, which saves the way through the picker and its question.
  repo.applyRunsheet(org, builtInRunsheets()[1].shifts, t);
  // Sorted by start, so the indexes below pick the same shifts on every run. shifts[1] is left
  // without helpers for the dialogs further down.
  const auto shifts = db().selectRows<db::HelperSlot>(QString(), {}, QStringLiteral("start_at, created_at"));
  enroll(t, shifts[0].id, QStringLiteral("p-anna"));
  enroll(t, shifts[0].id, QStringLiteral("p-bert"));
  enroll(t, shifts[2].id, QStringLiteral("p-max"));
  enroll(t, shifts[3].id, QStringLiteral("p-bert"));
  shoot(QStringLiteral("HelperScreen_member"), [&] { return new HelperScreen(*c); });
  // The same member with only the right to read: told what he lacks.
  signInWith(0, QStringLiteral("p-anna"), -1, QStringLiteral("u2"));
  shoot(QStringLiteral("HelperScreen_readOnlyMember"), [&] { return new HelperScreen(*c); },
        {QSize(800, 540), QSize(1024, 600), QSize(1366, 768)});
  // Signing in again keeps the account's director row.
  signInWith(2, QStringLiteral("p-anna"));
  EXPECT_EQ(
      db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM tournament_directors WHERE user_id = 'u1'")).scalar()),
      1);
  settle();
  shoot(QStringLiteral("HelperScreen"), [&] { return new HelperScreen(*c); });
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      auto screen = shownScreen(size);
      screen->view()->setByTask(true);
      settle();
      kx::testing::saveScreenshot(screen.get(), QStringLiteral("HelperScreen_byTask"), dark);
    }
  }

  // The dialogs over the roster.
  auto& sheets = providers::clubLifeProviders(*c).helperRunsheetStoreProvider();
  // Two saved sheets, so that the picker is pictured with its section for own sheets as well.
  sheets.save(QStringLiteral("Sommerfest"), builtInRunsheets()[0].shifts);
  sheets.save(QStringLiteral("Vereinsmeisterschaft"), builtInRunsheets()[1].shifts);
  struct Dialog {
    const char* name;
    std::function<void(HelperView*)> open;
  };
  // The last entry needs a clash: Anna, who is signed in, is already on shifts[0], and signing up
  // for shifts[1] has to bring up the question.
  const Dialog dialogs[] = {
      {"SlotDialog", [&](HelperView* v) { v->edit(shifts[2].id); }},
      {"RunsheetPickerDialog", [](HelperView* v) { v->loadRunsheet(); }},
      {"AssignPlayerDialog", [&](HelperView* v) { v->assign(shifts[1].id); }},
      {"ConflictDialog", [&](HelperView* v) { v->signUp(shifts[1].id); }},
  };
  // Four dialogs in two themes and two sizes make 16 pictures, with a new screen behind each so
  // that it is built under the theme just applied.
  for (const auto& dlg : dialogs) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        auto screen = shownScreen(size);
        dlg.open(screen->view());
        ASSERT_TRUE(topDialog()) << dlg.name;
        settle();
        // A dialog that is a window of its own is pictured itself, else the window holding it.
        QWidget* shot = topDialog()->isWindow() ? static_cast<QWidget*>(topDialog()) : screen.get();
        kx::testing::saveScreenshot(shot, QString::fromLatin1(dlg.name), dark);
        // Turned down instead of confirmed, so nothing is written and the next round opens the
        // same dialog over the same roster.
        topDialog()->reject();
        settle();
      }
    }
  }
  // The loops end on the dark theme, which holds for the whole application, so it is set back to
  // light.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
