// Every dialog a club meets on a tournament day, opened over a real window
// (X display, window manager) at the smallest supported size and two larger
// ones, on the smallest also at the largest text size: each button, field
// and text lies inside what the dialog shows, no form scrolls sideways,
// nothing is cut off at its right edge or squeezed away, and no two of them
// are drawn over each other. Each dialog leaves its picture. The menus and
// lists that open as windows of their own stay inside the window too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/tables/club_challenges.h"
#include "core/db/tables/tournament_matches.h"
#include "core/providers/club_challenge_providers.h"
#include "core/providers/club_life_providers.h"
#include "core/repositories/club_challenges_repository.h"
#include "core/repositories/club_events_repository.h"
#include "core/repositories/helper_repository.h"
#include "core/providers/admin_providers.h"
#include "features/beamer/scoreboard_control_dialog.h"
#include "features/events/event_detail_screen.h"
#include "features/helpers/helper_dialogs.h"
#include "features/helpers/helper_view.h"
#include "features/menus/admin_menu.h"
#include "features/championship/match_result_dialog.h"
#include "features/club_challenges/challenge_record_sheet.h"
#include "features/masterdata/pick_existing_players_dialog.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "features/masterdata/quick_add_users_dialog.h"
#include "features/turnier/add_participant_dialog.h"
#include "features/tournaments/tournament_docs.h"
#include "features/turnier_run/round_log_dialog.h"
#include "features/turnier_run/round_pairing_editor.h"
#include "features/turnier_run/round_params_editor.h"
#include "features/turnier_run/round_result_dialog.h"
#include "features/turnier_run/team_player_swap_sheet.h"
#include "features/messages/send_message_dialog.h"
#include "core/settings/app_theme.h"
#include "core/settings/appearance_controllers.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/account_dialogs.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/saving_note.h"
#include "shared/turnier_setup/add_team_dialog.h"
#include "shared/turnier_setup/registration_edit_sheet.h"
#include "support/animation_clock.h"
#include "support/layout_checks.h"
#include "support/dialog_layers.h"
#include "support/event_loop.h"
#include "support/local_time.h"
#include "support/shown_pixels.h"
#include "turnier_run/run_fixture.h"

namespace kx {
namespace {

using test::waitUntil;

// GoogleTest takes letters, digits and underscores in a parameter's name and wants each name once
// per suite. QSize(800, 540) gives "800x540", so a failure reads as .../800x540 instead of a bare
// index.
std::string sizeName(const ::testing::TestParamInfo<QSize>& info) {
  return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
}

// The parameter is the size of the window that the dialogs and popups open over. SetUp fills the
// members and the fixture's database before the test body runs, so a body can rely on a played
// first round, a drawn championship and one club challenge.
struct DialogLayout : test::RunFixture, ::testing::WithParamInterface<QSize> {
  std::unique_ptr<QWidget> window;
  QString championshipId;
  QString challengeId;

  // The data is written first and the window is shown last, so nothing on screen has to follow the
  // many inserts. Ids chosen here come back in the tests by their text, such as "pm" and "p00";
  // renaming one means changing both places.
  void SetUp() override {
    RunFixture::SetUp();
    signIn(1, addPlayer(QStringLiteral("pm"), QStringLiteral("Mara"), QStringLiteral("Leitner")));
    addTournament(1, 5, 0, 3);
    std::vector<TeamDraft> drafts;
    // One row per team, one column per player. The bounds of the two loops below, 4 and 3, have to
    // match this table.
    static const char* names[][3] = {
        {"Karl", "Eva", "Udo"}, {"Ida", "Tom", "Lea"}, {"Max", "Ina", "Olaf"}, {"Rita", "Jens", "Hanna"}};
    for (int t = 0; t < 4; ++t) {
      TeamDraft d;
      d.name = QStringLiteral("Eiserne Kugeln %1").arg(t + 1);
      // The player ids are built from both counters: t = 0, k = 0 gives "p00" and t = 2, k = 1
      // gives "p21". The dialog test enrolls "p00" as a helper and takes that player off again.
      for (int k = 0; k < 3; ++k)
        d.playerIds << addPlayer(QStringLiteral("p%1%2").arg(t).arg(k), QString::fromLatin1(names[t][k]),
                                 QStringLiteral("Schmidt-Wagenknecht"));
      drafts.push_back(d);
    }
    repo().createTurnierTeams(Timestamp::utc(0), org, drafts, tid);
    repo().generateFirstRound(tid);
    const auto first = round(1);
    // Only the first match gets a result. `first` was read before that, so the dialog test calls
    // round(1) again to get the match with its 13:8, the score that the "Confirm" question also
    // quotes.
    repo().recordRoundResult(first.front().id, 13, 8);
    // A championship of twelve and a club challenge, for their dialogs.
    QStringList players;
    // The ids run from "c0" to "c11". The long double surname is there for its width, since short
    // names would leave little chance of a text being cut off.
    for (int i = 0; i < 12; ++i)
      players << addPlayer(QStringLiteral("c%1").arg(i), QStringLiteral("Bernadette"),
                           QStringLiteral("Schäfer-Oberländer %1").arg(i));
    auto& tr = providers::tournamentProviders(*c).tournamentsRepositoryProvider();
    championshipId = tr.createAndDraw(QStringLiteral("Vereinsmeisterschaft"), org, players, Timestamp::utc(0), 1);
    tr.setStatus(championshipId, 2);
    CreateChallengeArgs a;
    a.organizationId = org;
    a.title = QStringLiteral("Zielschießen auf 8 Meter");
    a.status = 1;
    a.cadence = 2;
    challengeId = providers::clubChallengeProviders(*c).clubChallengesRepositoryProvider().createChallenge(a);
    settle();

    // The window has no parent, so the unique_ptr is its one owner. Widgets that a test adds with
    // it as parent are deleted along with it.
    window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Kugelix"));
    window->resize(GetParam());
    window->show();
    window->activateWindow();
    // Positions, focus and pictures mean something only once the window is really on the screen.
    // When this fails, GoogleTest skips the test body but still runs TearDown, which copes with a
    // window that was never exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kx::test::patientMs()));
    settle();
  }
  // The order matters: dialogs lie over the window, so they are closed first, and widgets inside
  // the window were built with *c and the fixture's data, so the window is gone before the base
  // class takes its part down.
  void TearDown() override {
    test::closeDialogLayers();
    window.reset();
    RunFixture::TearDown();
  }

  // Opens a dialog with `open` (which may wait in it), lets it settle,
  // checks it and closes it; the controls found cut off. `saving`: checked
  // while a save waits, with the saving note above its buttons.
  QStringList check(const QString& name, const std::function<void()>& open, bool saving = false) {
    // The timer's lambda writes into `bad` and `checked` by reference, so this method has to stay
    // on the stack until the lambda has finished; waiting for `checked` further down is what sees
    // to that.
    QStringList bad;
    bool checked = false;
    // Queued before open() is called, because open() may not return until its dialog closes. The
    // timer then fires in the event loop of that dialog, or in the wait after open() if that call
    // returns at once.
    QTimer::singleShot(0, window.get(), [&] {
      AppDialog* d = nullptr;
      // Each poll sets d anew, so after a timeout it holds what the last poll found, and null
      // means that there was no dialog at all. That is reported as a finding and not asserted, so
      // the remaining dialogs are still tried.
      waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); }, 8000);
      if (!d) {
        bad << QStringLiteral("no dialog opened");
      } else {
        // The save starts before the animations are settled, so the checks and the picture both
        // see the dialog at rest with its saving state.
        if (saving) d->beginSave();
        test::settleAnimations();
        // This assigns, while the checks after it append. Anything added to `bad` above this line
        // within the same branch would be lost.
        bad = test::controlsOutside(*d) + test::overlappingPieces(d->surface());
        // A form's Enter presses its main button, so it has one.
        if (!d->findChildren<QLineEdit*>().isEmpty() && !d->primaryButton())
          bad << QStringLiteral("no button Enter presses");
        if (saving && !(d->savingNote() && d->savingNote()->isVisible())) bad << QStringLiteral("no saving note shown");
        kx::testing::saveScreenshot(window.get(), QStringLiteral("Dialog_") + name + (saving ? "_saving" : ""), false);
        // Ends the save begun above before the dialog is closed, so each beginSave() here has its
        // endSave().
        if (saving) d->endSave();
      }
      // Closing from inside the timer is what lets an open() that waits in its dialog return.
      // `checked` is set only afterwards, so the caller goes on when the dialog is already dealt
      // with.
      test::closeDialogLayers();
      checked = true;
    });
    open();
    // Needed for an open() that returns at once, since the timer may not have fired by then. The
    // 15 seconds are longer than the 8 that the lambda itself may spend waiting for a dialog.
    waitUntil([&] { return checked; }, 15000);
    // A second round of closing, for a dialog that came up after the one that was checked. Without
    // it the next call could find that dialog as the current one and check it under the wrong
    // name.
    test::closeDialogLayers();
    settle();
    return bad;
  }
};

TEST_P(DialogLayout, EveryButtonAndFieldLiesInsideTheDialog) {
  QWidget* w = window.get();
  auto& cp = *c;
  const auto matches = round(1);
  // A copy of the match that SetUp gave a result, so the result dialog opens on an entry that is
  // already decided.
  const db::TournamentRoundMatch decided = matches.front();
  std::vector<db::Player> everyone = db().selectRows<db::Player>();
  const auto champMatches =
      providers::tournamentProviders(cp).championshipRepositoryProvider().getMatches(championshipId);
  // The table below calls front() on this list and dereferences `challenge` and `slot`. The three
  // assertions stop the test here instead of letting a lambda do so on nothing.
  ASSERT_FALSE(champMatches.empty());
  const auto challenge = db().byId<db::ClubChallenge>(challengeId);
  ASSERT_TRUE(challenge);
  const auto tour = tournament();
  // A helper roster with a shift Karl helps at, for its questions and forms.
  db().execute(QStringLiteral("UPDATE organizations SET helpers_enabled = 1 WHERE id = ?"), {org});
  auto& helperRepo = providers::clubLifeProviders(cp).helperRepositoryProvider();
  HelperSlotValues shift;
  shift.title = QStringLiteral("Kasse am Haupteingang");
  shift.start = test::localAt(2030, 5, 4, 10);
  shift.end = test::localAt(2030, 5, 4, 12);
  shift.capacity = 3;
  const QString slotId = helperRepo.createSlot(org, tid, shift);
  helperRepo.enroll(org, QStringLiteral("p00"), slotId, tid);
  const auto slot = db().byId<db::HelperSlot>(slotId);
  ASSERT_TRUE(slot);
  // Made only for its takeOff() question. It belongs to the window and stays hidden, so it neither
  // covers the window nor shows up in the pictures.
  auto* roster = new helpers::HelperView(cp, tid, w);
  roster->hide();
  settle();

  // The name goes into the picture's file name and the failure message, so each entry needs its
  // own. The lambdas capture this test's locals by reference and are called only within this
  // function.
  struct Dialog {
    const char* name;
    std::function<void()> open;
    bool waits = false;  // its save waits for the server, with the saving note
  };
  const std::vector<Dialog> dialogs{
      {"RoundResult",
       [&] {
         turnierrun::RoundMatchResultDialog::show(w, cp, true, decided, QStringLiteral("Eiserne Kugeln 1"),
                                                  QStringLiteral("Eiserne Kugeln 2"));
       }},
      {"Confirm",
       [&] {
         kit::confirm(w,
                      {.title = QStringLiteral("Ergebnis ersetzen?"),
                       .message = QStringLiteral("Für dieses Spiel ist schon 13:8 eingetragen. Durch 10:13 ersetzen?"),
                       .confirm = QStringLiteral("Ersetzen")},
                      [](bool) {});
       }},
      {"RoundLog", [&] { turnierrun::RoundLogDialog::show(w, cp, tid); }},
      {"RoundPairingEditor", [&] { turnierrun::showRoundPairingEditor(w, cp, tid, 1); }},
      {"RoundParamsEditor", [&] { turnierrun::showRoundParamsEditor(w, cp, tour, 1); }},
      {"TeamPlayerSwap", [&] { turnierrun::showTeamPlayerSwapSheet(w, cp, tid); }},
      {"AddTeam",
       [&] {
         AddTeamArgs a;
         a.teamSize = 3;
         a.candidates = everyone;
         AddTeamDialog::show(w, cp, a);
       }},
      {"PickExistingPlayers", [&] { masterdata::showPickExistingPlayersDialog(w, cp, {}, [](auto) {}); }},
      {"QuickAddPlayers", [&] { masterdata::showQuickAddPlayersDialog(w, cp); }},
      {"QuickAddUsers", [&] { masterdata::showQuickAddUsersDialog(w, cp); }},
      {"AddParticipant", [&] { showAddParticipantDialog(w, cp, everyone); }},
      {"CreatePlayer", [&] { showCreatePlayerDialog(w, cp); }},
      {"RegistrationEdit",
       [&] {
         RegistrationEditInput in;
         in.playerName = QStringLiteral("Bernadette Schäfer-Oberländer");
         in.bySuggestions = {QStringLiteral("Mara")};
         showRegistrationEditSheet(w, in);
       }},
      {"ChampionshipResult",
       [&] {
         championship::MatchResultDialog::show(w, cp, champMatches.front(),
                                               QStringLiteral("Bernadette Schäfer-Oberländer 0"),
                                               QStringLiteral("Bernadette Schäfer-Oberländer 1"), true);
       }},
      {"ClubChallengeAttempt",
       [&] { clubchallenges::showChallengeRecordSheet(w, cp, *challenge, QStringLiteral("pm")); }},
      {"WhatsNew", [&] { WhatsNewDialog::show(w, *store); }},
      {"Welcome", [&] { WelcomeDialog::show(w, *store, [] {}); }},
      {"ScoreboardControl", [&] { beamer::showScoreboardControlDialog(w, cp); }, true},
      {"EventEffects", [&] { menus::showEventEffects(w, cp); }},
      {"TakeOffHelper", [&] { roster->takeOff(slotId, QStringLiteral("p00")); }},
      {"HelperSlot", [&] { helpers::SlotDialog::show(w, cp, tid, std::nullopt); }},
      {"HelperSlotEdit", [&] { helpers::SlotDialog::show(w, cp, tid, *slot); }},
      {"AssignHelper", [&] { helpers::AssignPlayerDialog::show(w, cp, tid, slotId, org); }},
      {"HelperConflict", [&] { helpers::confirmConflict(w, *slot, [](bool) {}); }},
      {"RunsheetPicker", [&] { helpers::RunsheetPickerDialog::show(w, cp, {}, [](auto) {}); }},
      {"RunsheetName", [&] { helpers::promptRunsheetName(w, [](auto) {}); }},
      {"Administrator",
       [&] {
         menus::showAdminMenu(w, cp, providers::adminProviders(cp).adminToolsControllerProvider(),
                              cp.ocrEngineControllerProvider(), true, true, true);
       }},
      {"SendMessage", [&] { messages::SendMessageDialog::showOver(w, cp, everyone.front()); }},
  };
  // Each as it opens, and one whose save waits again while it waits; on the
  // smallest window also at the largest text size, where most of them scroll.
  const bool smallest = GetParam() == QSize(800, 540);
  // At 800x540 each dialog is opened at both scales, at the other sizes only at 1.0. An entry that
  // `waits` is opened twice per scale, so ScoreboardControl comes up four times at 800x540 and
  // twice at 1024x600.
  for (const double scale : {1.0, appFontSizeFactor(AppFontSize::extraLarge)}) {
    if (scale != 1.0 && !smallest) continue;
    // Set before the dialogs are opened, so each is built and laid out with this text size from
    // the start.
    applyScaledAppTheme(buildAppTheme(Brightness::light, UiPlatform::material), scale);
    for (const auto& d : dialogs)
      for (const bool saving : {false, true}) {
        if (saving && !d.waits) continue;
        const QString name = QString::fromLatin1(d.name) + (scale != 1.0 ? QStringLiteral("_largest") : QString());
        const QStringList bad = check(name, d.open, saving);
        // An expectation and not an assertion: one bad dialog is listed with its findings and the
        // loop goes on to the next. It also means that the loop cannot be left early, so the theme
        // is put back after it.
        EXPECT_TRUE(bad.isEmpty()) << name.toStdString() << (saving ? " (saving)" : "") << " at " << GetParam().width()
                                   << "x" << GetParam().height() << ":\n  "
                                   << bad.join(QStringLiteral("\n  ")).toStdString();
      }
  }
  // The theme belongs to the application and outlives this test. Left at the largest size, it
  // would change the layout in whichever test runs next in the same process.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

// "Unterlagen auswählen" by keys in a real window: Enter creates the
// documents, with the focus as the dialog opens it, on a check box or in a
// field.
TEST_P(DialogLayout, EnterPressesTheDocumentsDialogsMainButton) {
  for (const char* focusOn : {"", "docsRules", "docsRows"}) {
    SCOPED_TRACE(focusOn);
    // Ends with this round: its timer reaches no later dialog.
    QObject round;
    QString focusedAtEnter;
    QTimer::singleShot(0, &round, [&] {
      AppDialog* d = nullptr;
      if (!waitUntil([&] { return (d = AppDialog::current()) && d->isVisible(); }, 8000)) return;
      test::settleAnimations();
      if (*focusOn) {
        // Focus is read again after each Tab, since the key has to go to the widget that has it
        // now, or to the dialog when none has. Twelve presses bound the search; a field not
        // reached by then shows up in the comparison after the dialog.
        for (int presses = 0; presses < 12; ++presses) {
          QWidget* f = QApplication::focusWidget();
          if (f && f->objectName() == QLatin1String(focusOn)) break;
          QTest::keyClick(f ? f : d, Qt::Key_Tab);
        }
      }
      // Noted before Enter is sent, because the dialog and its focus may be gone right after it.
      QWidget* f = QApplication::focusWidget();
      focusedAtEnter = f ? f->objectName() : QStringLiteral("nothing");
      kx::testing::saveScreenshot(window.get(),
                                  QStringLiteral("DocsDialogEnter_%1_%2x%3")
                                      .arg(*focusOn ? focusOn : "opened")
                                      .arg(window->width())
                                      .arg(window->height()),
                                  false);
      QTest::keyClick(f ? f : d, Qt::Key_Return);
      // Left open when Enter did nothing: closed here so the test goes on.
      QTimer::singleShot(2000, &round, [] { test::closeDialogLayers(); });
    });
    // The call gives back the choice itself, so it waits while the dialog is open, and the timer
    // above does its work during that wait.
    const auto chosen = docs::showDocsDialog(window.get());
    if (*focusOn) {
      EXPECT_EQ(focusedAtEnter, QLatin1String(focusOn)) << "Tab does not reach it";
    }
    // Has to be an assertion, as the next line reads through the optional. It ends the whole test,
    // so later entries of the focus list are not tried.
    ASSERT_TRUE(chosen.has_value()) << "Enter did not press \"Erstellen\"; the focus was on "
                                    << focusedAtEnter.toStdString();
    // Moving the focus and pressing Enter must not have switched these two documents off: they are
    // expected in the choice in each round.
    EXPECT_TRUE(chosen->coverSheet && chosen->registrationList);
    settle();
  }
}

// Opens a popup with `open` (which may wait in it) and gives its place on
// the screen and that of the window, leaving a picture of both.
struct PopupSeen {
  // Both in screen coordinates, so they can be compared directly. An empty `popup` means that none
  // opened.
  QRect popup, window;
};
// `which`: the popup to look at (the one on top when none).
PopupSeen popupOver(QWidget* window, const QString& name, const std::function<void()>& open, QWidget* which) {
  PopupSeen seen;
  bool done = false;
  // As with the dialogs, the timer is set before open(), because QMenu::exec() returns only once
  // the menu has closed.
  QTimer::singleShot(0, window, [&] {
    waitUntil(
        [&] {
          // With a submenu the parent menu is on top first. Naming the submenu in `which` keeps
          // the wait going until it has opened over its parent, so the parent is not measured too
          // early.
          QWidget* top = QApplication::activePopupWidget();
          return top && (!which || top == which);
        },
        8000);
    if (QWidget* p = QApplication::activePopupWidget()) {
      test::settleAnimations();
      seen.popup = p->frameGeometry();
      // The window's inner area without the title bar and frame, so a popup reaching over the
      // title bar counts as outside. For a window of 800x540 at (100, 50) the picture area below
      // is 1080x820 at (60, 10), cut to the screen.
      seen.window = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
      // The screen around the window, where a popup hanging out would show.
      const QRect around = seen.window.adjusted(-40, -40, 240, 240) & window->screen()->geometry();
      kx::testing::saveScreenshot(test::shownArea(around, {window, p}),
                                  QStringLiteral("Popup_%1_%2x%3").arg(name).arg(window->width()).arg(window->height()),
                                  false, around.size());
    }
    while (QWidget* p = QApplication::activePopupWidget()) p->close();
    // Set after the loop has closed the popups from the top one down, submenu before menu, which
    // is also what ends a waiting exec().
    done = true;
  });
  open();
  // QComboBox::showPopup() returns at once, so the timer may still be due here. The locals it
  // writes to must not go away before it has run.
  waitUntil([&] { return done; }, 15000);
  test::drainEvents(5);
  return seen;
}

// The menus at the window's right and lower edges, a submenu and a long
// drop-down list open inside the window, as the date's menu of the events.
TEST_P(DialogLayout, EveryMenuAndListOpensInsideTheWindow) {
  ClubEventsRepository events(db());
  ClubEventValues v;
  v.title = QStringLiteral("Training");
  v.firstStart = test::localAt(2030, 5, 4, 18);
  v.firstEnd = test::localAt(2030, 5, 4, 20);
  v.organizationId = org;
  // An event and its dates are separate rows: createEvent() gives the event's id, but the screen
  // is opened with the id of one occurrence, looked up through event_id.
  const QString eventId = events.createEvent(v, std::nullopt);
  const QString occ = db().selectFirst<db::ClubEventOccurrence>(QStringLiteral("event_id = ?"), {eventId})->id;
  auto* host = new QVBoxLayout(window.get());
  // No margins, so the row with the list and the corner button lies right at the window's edges,
  // where a popup has the least room.
  host->setContentsMargins(0, 0, 0, 0);
  auto* detail = new events::EventDetailScreen(*c, occ, window.get());
  // The stretch gives the screen all spare height and pushes the row below it down to the lower
  // edge.
  host->addWidget(detail, 1);
  auto* combo = new QComboBox(window.get());
  for (int i = 1; i <= 40; ++i) combo->addItem(QStringLiteral("Bahn %1 am Vereinsheim").arg(i));
  auto* bottom = new QHBoxLayout;
  // Takes the spare width on the left, so the list and the button end up in the lower right
  // corner.
  bottom->addStretch(1);
  bottom->addWidget(combo);
  auto* corner = new QToolButton(window.get());
  corner->setText(QStringLiteral("⋮"));
  auto* menu = new QMenu(corner);
  for (const char* e : {"Termin bearbeiten", "Teilnehmerliste als PDF", "Anwesenheitsliste"})
    menu->addAction(QString::fromUtf8(e));
  QMenu* more = menu->addMenu(QStringLiteral("Weitere Aktionen für diesen Termin"));
  for (const char* e : {"Termin absagen", "Termin löschen"}) more->addAction(QString::fromUtf8(e));
  bottom->addWidget(corner);
  host->addLayout(bottom);
  // The layout has to be done before the lambdas below turn widget positions into screen
  // positions.
  settle();
  auto* detailMenu = detail->findChild<QToolButton*>(QStringLiteral("DetailMenu"));
  ASSERT_NE(detailMenu, nullptr) << "an administrator has the date's menu";
  struct Popup {
    const char* name;
    std::function<void()> open;
    QWidget* which = nullptr;
  };
  const std::vector<Popup> popups{
      {"EventDetailMenu", [&] { detailMenu->showMenu(); }},
      {"CornerMenu", [&] { menu->exec(corner->mapToGlobal(QPoint(0, corner->height()))); }},
      {"CornerSubmenu",
       [&] {
         // exec() blocks, so the submenu is opened by a timer that fires while the menu is up. The
         // menu's place and width are read only then. The submenu is asked for at the menu's right
         // edge, towards the edge of the window.
         QTimer::singleShot(0, menu, [&] { more->popup(menu->mapToGlobal(QPoint(menu->width(), 0))); });
         menu->exec(corner->mapToGlobal(QPoint(0, corner->height())));
       },
       more},
      {"LongDropDown", [&] { combo->showPopup(); }},
  };
  for (const auto& p : popups) {
    const PopupSeen seen = popupOver(window.get(), QString::fromLatin1(p.name), p.open, p.which);
    // Kept apart from the next check so that a popup that never opened is named as such.
    // QRect::contains() is false for a null rectangle too, so in that case both messages appear.
    EXPECT_FALSE(seen.popup.isEmpty()) << p.name << " did not open";
    // The whole popup has to fit, edges included. In a window 800 wide at x = 100, a popup 200
    // wide may start at x = 700 at the furthest; at 701 it hangs out by one pixel.
    EXPECT_TRUE(seen.window.contains(seen.popup))
        << p.name << " at " << GetParam().width() << "x" << GetParam().height() << ": popup (" << seen.popup.x() << ","
        << seen.popup.y() << " " << seen.popup.width() << "x" << seen.popup.height() << ") outside the window ("
        << seen.window.x() << "," << seen.window.y() << " " << seen.window.width() << "x" << seen.window.height()
        << ")";
  }
}

// Three tests at four sizes make twelve runs. The dialog test compares with QSize(800, 540) to
// decide where the largest text size is checked, so a change of the smallest size here has to be
// made there as well, or that check silently drops out.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogLayout,
                         ::testing::Values(QSize(800, 540), QSize(1024, 600), QSize(1280, 800), QSize(1366, 768)),
                         sizeName);

}  // namespace
}  // namespace kx
