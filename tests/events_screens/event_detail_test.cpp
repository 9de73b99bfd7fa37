// A date's detail: waiting list, guests, check-in, removing with undo, the
// members still to answer and their reminder, the date dialog.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/db/tables/messages.h"
#include "core/util/clock.h"
#include "core/repositories/club_events_repository.h"
#include "features/events/event_detail_screen.h"
#include "screens_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {
namespace {

using events::EventDetailScreen;
using test::localAt;

// Shared steps for the detail screen. makeEvent stores one event and leaves its id in eventId and
// the id of its date in occ; answer() and open() work on these two, so makeEvent has to run first.
// A second makeEvent points both at the new event.
struct EventDetailTest : test::ScreensFixture {
  std::unique_ptr<ClubEventsRepository> repo;
  QString eventId, occ;
  // Lies well before the event of 4 May 2030. The clock is not installed by SetUp: it takes effect
  // while answer() writes, or when a test installs it.
  std::shared_ptr<FixedClock> clock =
      std::make_shared<FixedClock>(Timestamp::utc(1767225600LL * 1000000));  // 2026-01-01

  void SetUp() override {
    // The base class goes first, because the repository is built on its db().
    ScreensFixture::SetUp();
    repo = std::make_unique<ClubEventsRepository>(db());
  }
  // An empty capacity means no limit, so nobody is put on a waiting list. The event has no
  // recurrence and runs from 18:00 to 20:00 local time on 4 May 2030, which is why the first
  // occurrence found for its id is the right one.
  void makeEvent(std::optional<int64_t> capacity, int64_t mode = 0, std::optional<QString> groups = {}) {
    ClubEventValues v;
    v.title = QStringLiteral("Training");
    v.capacity = capacity;
    v.signupMode = mode;
    v.targetGroupIds = groups;
    v.firstStart = localAt(2030, 5, 4, 18);
    v.firstEnd = localAt(2030, 5, 4, 20);
    v.organizationId = org;
    eventId = repo->createEvent(v, std::nullopt);
    occ = db().selectFirst<db::ClubEventOccurrence>(QStringLiteral("event_id = ?"), {eventId})->id;
  }
  // Answers in order, each a second after the one before.
  void answer(const QString& player, int64_t response, std::optional<int64_t> guests = {}) {
    // The extra second gives successive answers different times, and with them a definite order
    // for the places and the waiting list. Response 0 is a yes and 1 a maybe.
    Clock::setInstance(clock);
    clock->advanceSeconds(1);
    arrange([&] { repo->setResponse(eventId, occ, org, player, response, std::nullopt, guests); });
    // Takes the fixed clock out again, so the screen and later repository calls do not run on it.
    // A test that needs another time while the screen is in use has to install the clock itself.
    Clock::setInstance(nullptr);
  }
  std::unique_ptr<EventDetailScreen> open() {
    auto s = std::make_unique<EventDetailScreen>(*c, occ);
    // The widget counts as shown and is laid out, but no window appears.
    s->setAttribute(Qt::WA_DontShowOnScreen);
    s->resize(1100, 720);
    s->show();
    settle();
    s->rebuildNow();
    // Widgets are looked up by object name, so the whole column must exist before a test searches
    // it. After a change the tests repeat settle() and buildAll() for the same reason.
    s->column()->buildAll();
    return s;
  }
  QString text(QWidget* s, const char* name) {
    // A missing label gives an empty string, so an isEmpty() check passes both for a label without
    // text and for one that is not there.
    auto* l = s->findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QString();
  }
  // Keeps the order of the list, so comparing ids also checks who stands before whom.
  QStringList ids(const std::vector<db::ClubEventSignup>& list) {
    QStringList out;
    for (const auto& s : list) out << s.playerId;
    return out;
  }
};

// Two members of one name are told apart in the list of answers and in the
// list of those who have not answered, as everywhere else.
TEST_F(EventDetailTest, NamesakesAreToldApartInTheLists) {
  addPlayer(QStringLiteral("a1"), QStringLiteral("Anna"), QStringLiteral("Bauer"));
  addPlayer(QStringLiteral("a2"), QStringLiteral("Anna"), QStringLiteral("Bauer"));
  addPlayer(QStringLiteral("a3"), QStringLiteral("Anna"), QStringLiteral("Bauer"));
  addPlayer(QStringLiteral("boss"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  // The three namesakes differ in one detail each: a1 and a3 in the home town, a2 in the birth
  // year. a3 gives no answer and so has to turn up in the pending list.
  db().execute(QStringLiteral("UPDATE players SET home_town = 'Bonn' WHERE id = 'a1'"));
  db().execute(QStringLiteral("UPDATE players SET birth_year = 1961 WHERE id = 'a2'"));
  db().execute(QStringLiteral("UPDATE players SET home_town = '<b>Köln</b>' WHERE id = 'a3'"));
  signIn(1, QStringLiteral("boss"));
  makeEvent(std::nullopt);
  answer(QStringLiteral("a1"), 0);
  answer(QStringLiteral("a2"), 0);
  auto s = open();
  // Keyed by the row's playerId, since the plain names are equal and could not tell which row a
  // label belongs to.
  QHash<QString, QString> shown;
  for (auto* row : s->findChildren<QWidget*>(QStringLiteral("SignupRow")))
    if (auto* l = row->findChild<QLabel*>(QStringLiteral("SignupName")))
      shown.insert(row->property("playerId").toString(), l->text());
  EXPECT_EQ(shown.value(QStringLiteral("a1")), QStringLiteral("Anna Bauer (Bonn)"));
  EXPECT_EQ(shown.value(QStringLiteral("a2")), QStringLiteral("Anna Bauer (1961)"));
  QStringList pending;
  for (auto* l : s->findChildren<QLabel*>(QStringLiteral("PendingName"))) {
    pending << l->text();
    // A QLabel left on automatic format would take the <b> for markup and show the town in bold
    // without its tags. Plain text shows the home town as it was typed.
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
  }
  EXPECT_TRUE(pending.contains(QStringLiteral("Anna Bauer (<b>Köln</b>)"))) << pending.join(", ").toStdString();
}

TEST_F(EventDetailTest, CapacityConfirmsTheFirstAnswersAndMovesTheWaitingListUp) {
  for (const char* p : {"A", "B", "C", "D", "E"})
    addPlayer(QLatin1String(p), QLatin1String(p), QStringLiteral("Spieler"));
  // OwnWaiting speaks of the signed-in player, so signing in as E follows one person from place 2
  // to place 1.
  signIn(1, QStringLiteral("E"));
  makeEvent(3);
  for (const char* p : {"A", "B", "C", "D", "E"}) answer(QLatin1String(p), 0);
  auto s = open();
  // Three places and five yes answers: A, B and C came first, D and E wait in the order they
  // answered.
  EXPECT_EQ(ids(s->figures().confirmed), (QStringList{"A", "B", "C"}));
  EXPECT_EQ(ids(s->figures().waiting), (QStringList{"D", "E"}));
  EXPECT_EQ(text(s.get(), "CountLine"), QStringLiteral("3/3 Zusagen"));
  EXPECT_EQ(text(s.get(), "OwnWaiting"), QStringLiteral("Du bist auf der Warteliste (Platz 2)."));
  // B changes to maybe: D moves up, E is first in line; the answer keeps its place.
  answer(QStringLiteral("B"), 1);
  // The open screen has to pick up the change by itself; it is not opened again.
  settle();
  s->column()->buildAll();
  EXPECT_EQ(ids(s->figures().confirmed), (QStringList{"A", "C", "D"}));
  EXPECT_EQ(ids(s->figures().waiting), (QStringList{"E"}));
  EXPECT_EQ(text(s.get(), "OwnWaiting"), QStringLiteral("Du bist auf der Warteliste (Platz 1)."));
  const auto headings = s->findChildren<QLabel*>(QStringLiteral("GroupHeading"));
  QStringList h;
  for (auto* l : headings) h << l->text();
  // The comparison covers the whole list, so a heading for a group without answers would fail, as
  // would a different order of the groups.
  EXPECT_EQ(h, (QStringList{"Zusagen (3)", "Warteliste (1)", "Vielleicht (1)"}));
}

TEST_F(EventDetailTest, GuestsStayWithinZeroToTwentyAndShowInTheCountLine) {
  addPlayer(QStringLiteral("me"), QStringLiteral("Max"), QStringLiteral("Muster"));
  signIn(0, QStringLiteral("me"), 2);
  makeEvent(std::nullopt);
  auto s = open();
  EXPECT_EQ(text(s.get(), "CountLine"), QStringLiteral("0 Zusagen"));
  // Before a yes there is no guest stepper at all, not just a disabled one.
  EXPECT_FALSE(s->findChild<QToolButton*>(QStringLiteral("GuestPlus")));
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("RespondYes")), Qt::LeftButton);
  settle();
  s->column()->buildAll();
  auto* plus = s->findChild<QToolButton*>(QStringLiteral("GuestPlus"));
  ASSERT_TRUE(plus);
  // With 0 guests the lower limit is reached, so minus starts out disabled.
  EXPECT_FALSE(s->findChild<QToolButton*>(QStringLiteral("GuestMinus"))->isEnabled());
  // The button is looked up again for each click, because a refresh after the answer may replace
  // the widgets and leave an older pointer dangling.
  for (int i = 0; i < 2; ++i) {
    QTest::mouseClick(s->findChild<QToolButton*>(QStringLiteral("GuestPlus")), Qt::LeftButton);
    settle();
  }
  // Guests are shown beside the number of answers and not added to it: one yes with two guests is
  // "1 Zusage", in the singular, followed by (+2).
  EXPECT_EQ(text(s.get(), "CountLine"), QStringLiteral("1 Zusage  (+2)"));
  // Two guests are already there, so 18 more clicks reach 20 and the disabled button ends the
  // loop. The 25 rounds leave room to overshoot: without the limit the count would be 27.
  for (int i = 0; i < 25; ++i) {
    auto* p = s->findChild<QToolButton*>(QStringLiteral("GuestPlus"));
    if (!p->isEnabled()) break;
    QTest::mouseClick(p, Qt::LeftButton);
    settle();
  }
  EXPECT_EQ(text(s.get(), "GuestCount"), QStringLiteral("20"));
  EXPECT_FALSE(s->findChild<QToolButton*>(QStringLiteral("GuestPlus"))->isEnabled());
  // Another answer keeps the guests; the stepper shows only for a yes.
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("RespondMaybe")), Qt::LeftButton);
  settle();
  EXPECT_FALSE(s->findChild<QToolButton*>(QStringLiteral("GuestPlus")));
  // The number stays stored with the maybe even though the stepper has gone.
  EXPECT_EQ(s->figures().own->guests, 20);
  // The answer buttons leave the member's stored comment as it was.
  repo->setResponse(eventId, occ, org, QStringLiteral("me"), 1, QStringLiteral("komme später"), 20);
  settle();
  s->column()->buildAll();
  QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("RespondYes")), Qt::LeftButton);
  settle();
  // The yes replaces the maybe stored through the repository, while the comment written with it
  // must survive.
  EXPECT_EQ(s->figures().own->response, 0);
  EXPECT_EQ(s->figures().own->comment, std::optional<QString>(QStringLiteral("komme später")));
}

// Rights lowered after the screen was built: the store refuses the answer,
// the screen says so, and nothing reaches the event loop.
TEST_F(EventDetailTest, AnAnswerTheRightsInForceRefuseIsToldOnTheScreen) {
  addPlayer(QStringLiteral("me"), QStringLiteral("Max"), QStringLiteral("Muster"));
  signIn(0, QStringLiteral("me"), 2);
  makeEvent(std::nullopt);
  auto s = open();
  // The button is fetched while the user still has level 2, which allows answering.
  auto* yes = s->findChild<QPushButton*>(QStringLiteral("RespondYes"));
  ASSERT_TRUE(yes);
  db::User lowered = *session->currentUser();
  // Level 1 for events allows reading only.
  lowered.modulePermissions = auth::encodeModulePermissions({{QStringLiteral("events"), 1}});
  session->setUser(lowered);
  // There is no settle() between setUser and the click, so the click meets the button as it was
  // built under the old rights. The refusal then has to come from the write itself.
  QTest::mouseClick(yes, Qt::LeftButton);
  EXPECT_FALSE(s->figures().own);
  // Checked in the table as well as in the screen's figures, so an answer that was stored but not
  // displayed would also fail.
  EXPECT_TRUE(db().selectRows<db::ClubEventSignup>().empty());
  ASSERT_TRUE(KugelixSnackBar::current(s.get()));
  EXPECT_EQ(KugelixSnackBar::current(s.get())->message(), QStringLiteral("Dafür fehlt dir die Berechtigung."));
}

TEST_F(EventDetailTest, AMemberWhoCannotAnswerIsToldWhatHeLacksAndWhoGivesIt) {
  addPlayer(QStringLiteral("me"), QStringLiteral("Max"), QStringLiteral("Muster"));
  // One event serves all cases; what changes from round to round is the account, and a new screen
  // is opened for each.
  makeEvent(std::nullopt);
  struct Case {
    const char* who;
    std::optional<QString> player;
    int level;
    const char* hint;  // none: the answer buttons show instead
  };
  const Case cases[] = {
      {"joined by code: no player, read only", std::nullopt, 1,
       "Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil und das Recht dazu. Beides vergibt "
       "ein Administrator deines Vereins."},
      {"no player, may write", std::nullopt, 2,
       "Zum Mitmachen brauchst du ein mit deinem Konto verknüpftes Spielerprofil. Ein Administrator deines Vereins "
       "kann es verknüpfen."},
      {"player, read only", QStringLiteral("me"), 1,
       "Du kannst hier nur mitlesen. Das Recht zum Mitmachen vergibt ein Administrator deines Vereins."},
      {"player, may write", QStringLiteral("me"), 2, nullptr},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.who);
    signIn(0, cs.player, cs.level);
    auto s = open();
    // Buttons and hint exclude each other: a case without a hint must show the buttons, and a case
    // with one must not.
    EXPECT_EQ(s->findChild<QPushButton*>(QStringLiteral("RespondYes")) != nullptr, cs.hint == nullptr);
    auto* hint = s->findChild<QWidget*>(QStringLiteral("TakePartHint"));
    // An assertion and not an expectation, as the text comparison that follows needs hint and
    // cs.hint to be both set or both null.
    ASSERT_EQ(hint != nullptr, cs.hint != nullptr);
    if (hint) {
      EXPECT_EQ(text(hint, "noticeText"), QString::fromUtf8(cs.hint));
    }
  }
  // Without a player and with level 1 the longest of the three hints appears, which makes it the
  // one to picture at small window sizes.
  signIn(0, std::nullopt, 1);
  shoot(QStringLiteral("EventDetailScreen_takePart"), [&] { return new EventDetailScreen(*c, occ); },
        {QSize(800, 540), QSize(1024, 600), QSize(1366, 768)});
}

TEST_F(EventDetailTest, CheckInCyclesAndRemovalIsUndoneAsItWas) {
  for (const char* p : {"A", "B", "C"}) addPlayer(QLatin1String(p), QLatin1String(p), QStringLiteral("Spieler"));
  signIn(1, QStringLiteral("A"));
  // Two places for three yes answers: A and B are confirmed, C waits. A's guest takes no place,
  // otherwise B could not be confirmed beside A.
  makeEvent(2);
  answer(QStringLiteral("A"), 0, 1);
  answer(QStringLiteral("B"), 0);
  answer(QStringLiteral("C"), 0);
  auto s = open();
  // Finds the button anew at each call, since the rows may be rebuilt after a click. Returns null
  // when the player has no row.
  auto attendanceOf = [&](const QString& player) -> QToolButton* {
    for (auto* row : s->findChildren<QWidget*>(QStringLiteral("SignupRow")))
      if (row->property("playerId").toString() == player)
        return row->findChild<QToolButton*>(QStringLiteral("AttendanceButton"));
    return nullptr;
  };
  // While nobody has been checked in or marked absent, there is no line.
  EXPECT_TRUE(text(s.get(), "CheckInLine").isEmpty());
  QTest::mouseClick(attendanceOf(QStringLiteral("A")), Qt::LeftButton);
  settle();
  s->column()->buildAll();
  EXPECT_EQ(text(s.get(), "CheckInLine"), QStringLiteral("1 von 3 da"));
  QTest::mouseClick(attendanceOf(QStringLiteral("A")), Qt::LeftButton);
  settle();
  s->column()->buildAll();
  // The second click records A as absent, which differs from not recorded: the line stays and
  // counts 0. The third click clears the entry and the line disappears.
  EXPECT_EQ(text(s.get(), "CheckInLine"), QStringLiteral("0 von 3 da"));
  QTest::mouseClick(attendanceOf(QStringLiteral("A")), Qt::LeftButton);
  settle();
  s->column()->buildAll();
  EXPECT_TRUE(text(s.get(), "CheckInLine").isEmpty());

  // A present, confirmed member removed and restored keeps his place and state.
  repo->setAttendance(true, occ, QStringLiteral("A"));
  settle();
  // Read after setAttendance, so the copy handed to removeWithUndo carries the attendance that the
  // undo must bring back.
  const auto before = *db().selectFirst<db::ClubEventSignup>(QStringLiteral("player_id = 'A'"));
  s->removeWithUndo(before);
  settle();
  // With A gone, C moves up from the waiting list. The undo has to reverse this too.
  EXPECT_EQ(ids(s->figures().confirmed), (QStringList{"B", "C"}));
  auto* bar = KugelixSnackBar::current(s.get());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->message(), QStringLiteral("Anmeldung entfernt"));
  // The click must hit the action's own rectangle within the bar, so its centre is passed as the
  // position.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
  settle();
  const auto after = *db().selectFirst<db::ClubEventSignup>(QStringLiteral("player_id = 'A'"));
  // The same id and creation time show that the old signup is back and not a new one. A therefore
  // stands before B again, and C returns to the waiting list.
  EXPECT_EQ(after.id, before.id);
  EXPECT_EQ(after.createdAt, before.createdAt);
  EXPECT_EQ(after.attended, std::optional<bool>(true));
  EXPECT_EQ(after.guests, 1);
  EXPECT_EQ(ids(s->figures().confirmed), (QStringList{"A", "B"}));
}

// An undo acts on the date as it is when pressed: one whose date has moved
// on since (gone, cancelled, over, answered again, opened again) restores
// nothing and says why; a date that was so already when the step was taken
// takes the undo.
TEST_F(EventDetailTest, AnUndoNeverActsOnADateThatHasMovedOn) {
  addPlayer(QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("Spieler"));
  signIn(1, QStringLiteral("A"));
  // One hour after the date's end at 20:00.
  const Timestamp afterTheDate = localAt(2030, 5, 4, 21);
  // Unlike answer(), this leaves the clock installed, because the removal and the undo must both
  // see the new time. The loops take it out once the undo has been pressed.
  auto at = [&](const Timestamp& t) {
    clock->set(t);
    Clock::setInstance(clock);
  };
  // Presses the undo and returns the message that follows it. An empty result means that no new
  // bar has appeared, which is how a successful undo looks here.
  auto press = [&](EventDetailScreen* s) {
    auto* bar = KugelixSnackBar::current(s);
    if (!bar || !bar->hasAction()) return QStringLiteral("no undo offered");
    // The click may destroy the bar. QPointer then turns null, so a new bar is not mistaken for
    // the old one through a stale address.
    QPointer<QWidget> undo(bar);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionRect().center());
    settle();
    auto* said = KugelixSnackBar::current(s);
    return said && said != undo ? said->message() : QString();
  };
  // Counts A's signups over all events. A count of 1 is therefore meaningful only because each
  // round deletes its event at the end.
  auto rowsOfA = [&] {
    return int(db().select(QStringLiteral("SELECT id FROM club_event_signups WHERE player_id = 'A'")).size());
  };
  // The two flags set up the state before the step is taken; meanwhile runs between the step and
  // its undo. Keeping them apart separates a date that was already over or cancelled, where the
  // undo works, from one that became so afterwards, where it is refused.
  struct Case {
    const char* name;
    bool overWhenTaken, cancelledWhenTaken;
    std::function<void()> meanwhile;
    const char* said;  // empty: restored
  };
  // The lambdas capture by reference, so occ and eventId are read when they run and name the event
  // of the current round.
  const std::vector<Case> signupCases = {
      {"nothing moved", false, false, [] {}, ""},
      {"date cancelled", false, false, [&] { repo->cancelOccurrence(occ); },
       "Rückgängig nicht möglich: Der Termin wurde inzwischen abgesagt."},
      {"event deleted", false, false, [&] { repo->deleteEvent(eventId); },
       "Rückgängig nicht möglich: Den Termin gibt es nicht mehr."},
      {"answered again", false, false, [&] { answer(QStringLiteral("A"), 2); },
       "Rückgängig nicht möglich: Inzwischen liegt eine neue Antwort vor."},
      {"date over", false, false, [&] { at(afterTheDate); },
       "Rückgängig nicht möglich: Der Termin ist inzwischen vorbei."},
      {"over already", true, false, [] {}, ""},
      {"cancelled already", false, true, [] {}, ""},
  };
  for (const Case& k : signupCases) {
    SCOPED_TRACE(k.name);
    makeEvent(std::nullopt);
    answer(QStringLiteral("A"), 0, 1);
    if (k.cancelledWhenTaken) repo->cancelOccurrence(occ);
    auto s = open();
    // Set after the screen is open and before the removal, so the date is already over when the
    // step is taken.
    if (k.overWhenTaken) at(afterTheDate);
    const auto removed =
        *db().selectFirst<db::ClubEventSignup>(QStringLiteral("occurrence_id = ? AND player_id = 'A'"), {occ});
    s->removeWithUndo(removed);
    settle();
    k.meanwhile();
    settle();
    const QString said = press(s.get());
    // The clock goes only after the undo has been pressed. Taken out earlier, it would hide from
    // the undo that the date is over.
    Clock::setInstance(nullptr);
    EXPECT_EQ(said, QString::fromUtf8(k.said));
    const auto now =
        db().selectFirst<db::ClubEventSignup>(QStringLiteral("occurrence_id = ? AND player_id = 'A'"), {occ});
    if (!*k.said) {
      ASSERT_TRUE(now.has_value());
      // A restored signup keeps its id; a newly written answer would have another.
      EXPECT_EQ(now->id, removed.id);
    } else if (QLatin1String(k.name) == QLatin1String("answered again")) {
      ASSERT_TRUE(now.has_value());
      EXPECT_EQ(now->response, 2);  // the new answer stands alone
      // The old answer must not come back beside the new one, which would leave two rows for one
      // player.
      EXPECT_EQ(rowsOfA(), 1);
    } else {
      // A refused undo leaves the signup removed.
      EXPECT_FALSE(now.has_value());
    }
    arrange([&] { repo->deleteEvent(eventId); });
  }

  // Here the step is cancelling the date from the menu, and the undo is to schedule it again.
  const std::vector<Case> dateCases = {
      {"nothing moved", false, false, [] {}, ""},
      {"opened again", false, false, [&] { repo->reopenOccurrence(occ); },
       "Rückgängig nicht möglich: Der Termin findet inzwischen wieder statt."},
      {"event deleted", false, false, [&] { repo->deleteEvent(eventId); },
       "Rückgängig nicht möglich: Den Termin gibt es nicht mehr."},
      {"date over", false, false, [&] { at(afterTheDate); },
       "Rückgängig nicht möglich: Der Termin ist inzwischen vorbei."},
      {"over already", true, false, [] {}, ""},
  };
  for (const Case& k : dateCases) {
    SCOPED_TRACE(std::string("date ") + k.name);
    makeEvent(std::nullopt);
    auto s = open();
    if (k.overWhenTaken) at(afterTheDate);
    // Runs after the clock has been moved, so "over already" cancels a date that has ended.
    s->runMenu(QStringLiteral("cancel"));
    settle();
    const auto cancelled = db().byId<db::ClubEventOccurrence>(occ);
    ASSERT_TRUE(cancelled.has_value());
    k.meanwhile();
    settle();
    // Taken after meanwhile and before the undo, so the change that meanwhile itself makes does
    // not count. A default value stands in when the date has been deleted; it is not compared
    // later, as the date is still missing then.
    const Timestamp touched =
        db().byId<db::ClubEventOccurrence>(occ) ? db().byId<db::ClubEventOccurrence>(occ)->updatedAt : Timestamp();
    const QString said = press(s.get());
    Clock::setInstance(nullptr);
    EXPECT_EQ(said, QString::fromUtf8(k.said));
    const auto now = db().byId<db::ClubEventOccurrence>(occ);
    if (!*k.said) {
      ASSERT_TRUE(now.has_value());
      EXPECT_EQ(now->status, db::ClubEventOccurrenceStatus::scheduled);
    } else if (now) {
      EXPECT_EQ(now->updatedAt, touched);  // nothing written
    }
    // In the "event deleted" case nothing is left to delete.
    if (db().byId<db::ClubEvent>(eventId)) arrange([&] { repo->deleteEvent(eventId); });
  }
}

TEST_F(EventDetailTest, PendingMembersAreRemindedOnce) {
  addPlayer(QStringLiteral("admin"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  for (const char* p : {"m1", "m2", "m3"}) addPlayer(QLatin1String(p), QLatin1String(p), QStringLiteral("Mitglied"));
  addPlayer(QStringLiteral("guest"), QStringLiteral("Gast"), QStringLiteral("G"), true);
  signIn(1, QStringLiteral("admin"));
  makeEvent(std::nullopt);
  // Response 2 counts as an answer too, so the admin is not pending. The player added as a guest
  // is left out as well, and m1, m2 and m3 remain.
  answer(QStringLiteral("admin"), 2);
  auto s = open();
  EXPECT_EQ(text(s.get(), "PendingTitle"), QStringLiteral("Ausstehend (3)"));
  // The handler has to be in place before remindPending() opens its question. The accept is
  // queued, so the dialog closes after the handler has returned and not in the middle of it.
  onDialog = [](QDialog* d) {
    EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("ConfirmText"))->text(),
              QStringLiteral("3 Mitglieder ohne Antwort erinnern?"));
    QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
  };
  s->remindPending();
  settle();
  const auto msgs = db().selectRows<db::Message>(QStringLiteral("kind = 16"));
  // One message for each pending member. The assertion guards the access to msgs[0].
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].title, QStringLiteral("Bitte antworten: Training"));
  EXPECT_EQ(msgs[0].body, QStringLiteral("Bitte sag für Training am 4. Mai 2030 zu oder ab."));
  ASSERT_TRUE(KugelixSnackBar::current(s.get()));
  EXPECT_EQ(KugelixSnackBar::current(s.get())->message(), QStringLiteral("3 Mitglieder erinnert"));
  // Target groups that no longer exist leave nobody pending.
  db().execute(QStringLiteral("UPDATE club_events SET target_group_ids = 'gone' WHERE id = ?"), {eventId});
  // The screen is still open, so the changed groups must reach its figures without opening it
  // again.
  settle();
  EXPECT_TRUE(s->figures().pending.empty());
}

TEST_F(EventDetailTest, AnAddedParticipantJoinsTheEndOfTheWaitingList) {
  for (const char* p : {"A", "B"}) addPlayer(QLatin1String(p), QLatin1String(p), QStringLiteral("Spieler"));
  signIn(1, QStringLiteral("A"));
  // A takes the one place, so whoever is added next can only wait.
  makeEvent(1);
  answer(QStringLiteral("A"), 0);
  auto s = open();
  QString title;
  // Replaces the player dialog with a function that tests the filter and answers at once with B.
  // It must be set before addParticipant() is called.
  kit::pickers().pickPlayer = [&](QWidget*, providers::ProviderContainer&, const QString& t,
                                  std::function<bool(const db::Player&)> filter,
                                  std::function<void(std::optional<db::Player>)> done) {
    title = t;
    const auto a = *db().byId<db::Player>(QStringLiteral("A")), b = *db().byId<db::Player>(QStringLiteral("B"));
    EXPECT_FALSE(filter(a));  // already answered
    EXPECT_TRUE(filter(b));
    done(b);
  };
  s->addParticipant();
  settle();
  EXPECT_EQ(title, QStringLiteral("Teilnehmer hinzufügen"));
  EXPECT_EQ(ids(s->figures().confirmed), (QStringList{"A"}));
  // Adding by hand does not get round the capacity: B is stored as a yes and waits behind A.
  EXPECT_EQ(ids(s->figures().waiting), (QStringList{"B"}));
}

TEST_F(EventDetailTest, DateDialogSavesAnEndBeforeTheStartOnTheNextDay) {
  addPlayer(QStringLiteral("admin"), QStringLiteral("Ada"), QStringLiteral("Admin"));
  signIn(1, QStringLiteral("admin"));
  makeEvent(std::nullopt);
  const auto o = *db().byId<db::ClubEventOccurrence>(occ);
  // 20:00 to 01:00 ends on the 5th, because the end lies before the start. 20:00 to 20:00 does not
  // become a whole day but ends at 21:00 on the 4th. 18:00 to 22:30 stays as entered.
  for (const auto& [from, to, endDay, endTime] :
       std::vector<std::tuple<QTime, QTime, int, QString>>{{QTime(20, 0), QTime(1, 0), 5, QStringLiteral("01:00")},
                                                           {QTime(20, 0), QTime(20, 0), 4, QStringLiteral("21:00")},
                                                           {QTime(18, 0), QTime(22, 30), 4, QStringLiteral("22:30")}}) {
    // Each round builds its dialog from o, the date as read before the first save, so no round
    // starts from the times the previous one stored.
    events::OccurrenceEditDialog dlg(*repo, o);
    dlg.setFrom(from);
    dlg.setTo(to);
    // The spaces around the name must be gone in the stored location.
    dlg.locationField()->setText(QStringLiteral("  Halle 2 "));
    dlg.save();
    // Read back from the database, so the checks cover what was stored and not what the dialog
    // holds. The end is converted to local time because the day and hour expected are local.
    const auto saved = *db().byId<db::ClubEventOccurrence>(occ);
    const auto f = saved.endAt.toLocal().fields();
    EXPECT_EQ(f.day, endDay);
    EXPECT_EQ(QStringLiteral("%1:%2").arg(f.hour, 2, 10, QLatin1Char('0')).arg(f.minute, 2, 10, QLatin1Char('0')),
              endTime);
    EXPECT_EQ(saved.location, std::optional<QString>(QStringLiteral("Halle 2")));
    EXPECT_EQ(saved.status, 0);
  }
}

TEST_F(EventDetailTest, Pictures) {
  for (const char* p : {"A", "B", "C", "D"}) addPlayer(QLatin1String(p), QLatin1String(p), QStringLiteral("Spieler"));
  signIn(1, QStringLiteral("A"));
  // Two places and three yes answers give the pictures a full date with a waiting list, and A
  // brings two guests. D has not answered.
  makeEvent(2);
  answer(QStringLiteral("A"), 0, 2);
  answer(QStringLiteral("B"), 0);
  answer(QStringLiteral("C"), 0);
  shoot(QStringLiteral("EventDetailScreen_manager"), [&] {
    auto* s = new EventDetailScreen(*c, occ);
    return s;
  });
  // The same date once more, seen by an ordinary member who may answer but has not done so yet.
  signIn(0, QStringLiteral("D"), 2);
  shoot(QStringLiteral("EventDetailScreen_member"), [&] { return new EventDetailScreen(*c, occ); });
  const auto o = *db().byId<db::ClubEventOccurrence>(occ);
  events::OccurrenceEditDialog dlg(*repo, o);
  dlg.setAttribute(Qt::WA_DontShowOnScreen);
  dlg.show();
  settle();
  testing::saveScreenshot(&dlg, QStringLiteral("OccurrenceEditDialog"), false);
}

}  // namespace
}  // namespace kx
