/*
 * Drives the unsaved-changes guard, the save and dialog shortcuts and the presentation frame
 * through real Qt widgets, then checks the visible state and counters their callbacks raise. Modal
 * questions are answered by a timer queued before the call that opens them. The presentation tests
 * build most frames through one fixture whose lambdas record heartbeats, exits and confirmations,
 * so it has to outlive those frames. Config changes and page jumps are followed by a drain of the
 * event loop before results are read, while direct actions are checked at once. Expected texts are
 * German because the tests pass in the German strings.
 */
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "support/languages.h"
#include "shared/presentation/scoreboard_status_indicator.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using test::de;

// Presses the button with `name` in the next modal dialog, or closes it
// with Escape when `name` is empty.
void answerNextDialog(const QString& name, QStringList* seenButtons = nullptr) {
  // The caller is about to block in the dialog, so the answer is queued first and fires once the
  // dialog's own event loop runs. A call made after the dialog opened would not be reached.
  QTimer::singleShot(0, [=] {
    QWidget* modal = QApplication::activeModalWidget();
    // The timer can fire before the dialog is up; it then queues itself again with the same
    // arguments and keeps trying until a modal widget exists.
    if (!modal) {
      answerNextDialog(name, seenButtons);
      return;
    }
    // Captions are collected before the answer closes the dialog. The pointer is captured by
    // value, so the list has to live until the timer has fired.
    if (seenButtons)
      for (auto* b : modal->findChildren<QPushButton*>()) *seenButtons << b->text();
    if (name.isEmpty()) {
      static_cast<QDialog*>(modal)->reject();
      return;
    }
    // The lookup uses the object name and not the caption, so it does not depend on the language
    // of the dialog.
    modal->findChild<QPushButton*>(name)->click();
  });
}

// One guard goes through the answers in turn, and the counters are never reset: each expected
// value includes what the earlier answers added.
TEST(UnsavedGuardTest, AsksAndDoesWhatTheAnswerSays) {
  QWidget screen;
  UnsavedChangesGuard guard(&screen, de());
  int changes = 0;
  QObject::connect(&guard, &UnsavedChangesGuard::changed, [&] { ++changes; });
  // A new guard already counts as saved, so this is no transition and sends no signal.
  guard.markSaved();
  EXPECT_EQ(changes, 0);
  // Two marks give one signal: changed reports a flip of the flag, not each call.
  guard.markUnsaved();
  guard.markUnsaved();
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(guard.canPop());

  int saved = 0, closed = 0;
  auto save = [&] { ++saved; };
  auto close = [&] { ++closed; };
  QStringList buttons;
  answerNextDialog("unsavedCancel", &buttons);
  guard.handleUnsavedPop(false, save, close);
  EXPECT_EQ(buttons, (QStringList{"Abbrechen", "Verwerfen", "Speichern"}));
  // Neither counter can fall, so a sum of 0 proves that neither action ran.
  EXPECT_EQ(saved + closed, 0);
  EXPECT_TRUE(guard.hasUnsavedChanges());

  answerNextDialog({});  // closed another way: cancel
  guard.handleUnsavedPop(false, save, close);
  EXPECT_EQ(saved + closed, 0);

  answerNextDialog("unsavedDiscard");
  guard.handleUnsavedPop(false, save, close);
  EXPECT_EQ(closed, 1);

  // Nothing has marked the guard since the start, so being asked again here also shows that
  // discarding left the flag standing.
  answerNextDialog("unsavedSave");
  guard.handleUnsavedPop(false, save, close);
  EXPECT_EQ(saved, 1);
  EXPECT_TRUE(guard.hasUnsavedChanges()) << "the save action decides; the guard keeps the flag";

  // No answer is queued for this call, so a dialog opened here would wait for input and hold up
  // the test. Both counters staying at 1 shows that neither action ran again.
  guard.handleUnsavedPop(true, save, close);  // pop already happened: nothing asked
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(closed, 1);
}

TEST(UnsavedGuardTest, DialogTitleAndQuestion) {
  // The dialog is only built, never shown; its title and labels are already set by the
  // constructor.
  UnsavedChangesDialog d(de());
  EXPECT_EQ(d.windowTitle(), "Ungespeicherte Änderungen");
  bool question = false;
  for (auto* l : d.findChildren<QLabel*>()) question |= l->text() == "Möchtest du die Änderungen speichern?";
  EXPECT_TRUE(question);
}

// The window holds two line edits, one inside the screen the shortcut is bound to and one beside
// it, so that focus alone decides whether the key saves.
TEST(SaveShortcutTest, CtrlSAndMetaSSaveOnlyWhileBound) {
  QWidget window;
  auto* col = new QVBoxLayout(&window);
  auto* screen = new QWidget;
  auto* field = new QLineEdit(screen);
  (new QVBoxLayout(screen))->addWidget(field);
  col->addWidget(screen);
  auto* outside = new QLineEdit;
  col->addWidget(outside);
  int saves = 0;
  SaveShortcut shortcut(screen);
  window.show();
  window.activateWindow();
  // Shortcuts depend on the active window and its focus, so the test stops here if activation
  // fails instead of reporting missing saves later.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kx::test::patientMs()));
  field->setFocus();
  QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 0) << "no save action, nothing bound";

  shortcut.setSaveAction([&] { ++saves; });
  QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_S, Qt::MetaModifier);
  EXPECT_EQ(saves, 2);
  // An added Shift makes it another key combination; the count stays at the 2 from Ctrl+S and
  // Meta+S.
  QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(saves, 2);
  outside->setFocus();
  QTest::keyClick(outside, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves, 2) << "only while the focus is inside";
}

TEST(DialogShortcutsTest, EnterConfirmsEscapeCancels) {
  QDialog d;
  auto* field = new QLineEdit(&d);
  (new QVBoxLayout(&d))->addWidget(field);
  int ok = 0, no = 0;
  // Return and keypad Enter are different key codes in Qt. One is sent to the dialog and the other
  // to the field, so ok reaches 2 only if both keys and both targets work.
  new DialogShortcuts(
      &d, [&] { ++ok; }, [&] { ++no; });
  d.show();
  QTest::keyClick(&d, Qt::Key_Return);
  QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(field, Qt::Key_Escape);
  EXPECT_EQ(ok, 2);
  EXPECT_EQ(no, 1);
  // QDialog would hide itself on Escape. Staying visible shows that the key ran only the callback,
  // which leaves closing to the caller.
  EXPECT_TRUE(d.isVisible());
}

// Builds frames and records what they call back. The callbacks capture this, so declare the
// fixture before the frames: locals are destroyed in reverse order.
struct Frame {
  // Each tuple holds sequence, device id, device name and title in that order; the tests read them
  // by index.
  std::vector<std::tuple<int64_t, QString, QString, QString>> beats;
  int exits = 0;
  int confirms = 0;
  // The reply the next exit confirmation gets; tests change it between attempts.
  bool answer = true;
  std::unique_ptr<PresentationScaffold> make(int pages, PresentationConfig cfg, bool kiosk = false,
                                             bool sidePanel = false) {
    PresentationScaffold::Params p;
    p.title = "Sommerturnier";
    // Only the page at index 1 gets an id, "rules". A frame made with one page therefore has no
    // rules page, and pages 0 and 2 cannot be reached by a show command.
    for (int i = 0; i < pages; ++i)
      p.pages.push_back(
          {QStringLiteral("Seite %1").arg(i), new QWidget, i == 1 ? std::optional<QString>("rules") : std::nullopt});
    if (sidePanel) p.sidePanel = new QWidget;
    p.kiosk = kiosk;
    p.rulesPageId = "rules";
    p.rulesLabel = "Regeln";
    p.onExit = [this] { ++exits; };
    PresentationServices s;
    s.cloudEnabled = true;
    s.deviceId = [] { return QStringLiteral("dev-1"); };
    s.beat = [this](int64_t seq, const QString& id, const QString& name, const QString& title) {
      beats.emplace_back(seq, id, name, title);
    };
    s.confirmExit = [this](QWidget*) {
      ++confirms;
      return answer;
    };
    auto f = std::make_unique<PresentationScaffold>(std::move(p), cfg, s,
                                                    buildAppTheme(Brightness::dark, UiPlatform::material), de());
    // A fixed size makes layout independent of the size hints of the empty page widgets.
    f->resize(1000, 700);
    return f;
  }
};

// A scoreboard device's hosted frame and a frame opened on a director's device
// report alike, so the director's status shows the board online and the
// command it applied.
TEST(PresentationTest, EveryFrameReportsAsAScoreboardTheStatusCounts) {
  for (const bool kiosk : {true, false}) {
    SCOPED_TRACE(kiosk ? "hosted on a display device" : "opened on a director's device");
    Frame fx;
    PresentationConfig cfg;
    // Sequence 3 already stands when the frame opens, while 4 arrives later. That gives one beat
    // for opening and one for a command that was run.
    cfg.action = "next";
    cfg.actionSeq = 3;
    auto f = fx.make(2, cfg, kiosk);
    f->open();
    cfg.actionSeq = 4;
    f->setConfig(cfg);
    test::drainEvents();
    ASSERT_EQ(fx.beats.size(), 2u) << "one at opening, one after the command";
    for (const auto& b : fx.beats) EXPECT_EQ(std::get<2>(b), QString("Anzeigetafel · windows"));
    // The backend keeps a device's latest beat.
    const auto& [seq, id, name, title] = fx.beats.back();
    // The status input is filled from the recorded beat instead of from literals, so a device name
    // the status does not count as a scoreboard would fail the label check below.
    ScoreboardHeartbeat h;
    h.deviceId = id;
    h.deviceName = name;
    h.tournamentName = title;
    h.appliedActionSeq = seq;
    const Timestamp now = Timestamp::utc(1'800'000'000'000'000);
    // The beat is dated 3,000,000 microseconds, or 3 seconds, before now. The applied sequence 4
    // equals the 4 passed as the current command, hence the text for an up-to-date board.
    h.lastSeen = now.addMicros(-3'000'000);
    const auto lines = presentation::scoreboardStatusLines({h}, now, 4, false, de());
    EXPECT_EQ(lines.label, "Tafel online");
    EXPECT_EQ(lines.commandText, "Tafel aktuell (Befehl Nr. 4)");
  }
}

// A board larger than the 1280x800 the pages are made for shows them larger,
// by the lesser of its two ratios; a smaller one keeps the sizes.
TEST(PresentationTest, ALargerBoardShowsItsTextsLarger) {
  // For 1920x1080 the ratios are 1920/1280 = 1.5 and 1080/800 = 1.35, so 1.35 wins. 3840x2160
  // gives 3.0 and 2.7 but is capped at 2.0, and 800x540 gives 0.625 and 0.675 but is raised to
  // 1.0.
  struct Case {
    QSize size;
    double factor;
  } cases[] = {{{800, 540}, 1.0},   {{1280, 800}, 1.0},  {{1920, 1080}, 1.35},
               {{1920, 1200}, 1.5}, {{2560, 1440}, 1.8}, {{3840, 2160}, 2.0}};
  Frame fx;
  // A child is resized at once, whatever size the window system allows a window.
  QWidget host;
  host.resize(300, 200);
  host.show();
  // Ownership passes from the unique_ptr to the host through setParent. The host is declared after
  // the fixture, so the frame is deleted while the fixture still exists.
  auto* f = fx.make(2, PresentationConfig{}).release();
  f->setParent(&host);
  f->show();
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.size.width()).arg(c.size.height()).toStdString());
    EXPECT_DOUBLE_EQ(presentationSizeFactor(c.size), c.factor);
    f->resize(c.size);
    ASSERT_TRUE(f->themeScope());
    // The expected scale is the one for factor 1.0 times the board's factor, so the check follows
    // whatever text scale the app has set.
    const double want = presentationTextScale(appTextScale(), 1.0) * c.factor;
    EXPECT_NEAR(f->themeScope()->textScale(), want, 1e-9);
  }
}

TEST(PresentationTest, RemoteActionsRunOncePerSequenceWithAHeartbeat) {
  Frame fx;
  PresentationConfig cfg;
  cfg.action = "next";
  cfg.actionSeq = 5;
  auto f = fx.make(3, cfg);
  f->open();
  test::drainEvents();
  // The standing command is not run, yet the opening heartbeat below reports its sequence 5 as
  // applied, so a director does not see it as pending.
  EXPECT_EQ(f->currentIndex(), 0) << "the action standing at opening is not run";
  ASSERT_EQ(fx.beats.size(), 1u);
  EXPECT_EQ(fx.beats[0],
            std::make_tuple(int64_t(5), QString("dev-1"), QString("Anzeigetafel · windows"), QString("Sommerturnier")));

  EXPECT_TRUE(KeepAwake::isEnabled());
  EXPECT_TRUE(f->heartbeatActive());
  EXPECT_EQ(f->heartbeatIntervalMs(), 15000);

  // The sequence decides, not the text: "next" at 6 moves from page 0 to 1, and the same config
  // sent again moves nothing.
  cfg.actionSeq = 6;  // same text, new sequence
  f->setConfig(cfg);
  test::drainEvents();
  EXPECT_EQ(f->currentIndex(), 1);
  ASSERT_EQ(fx.beats.size(), 2u);
  EXPECT_EQ(std::get<0>(fx.beats[1]), 6);
  f->setConfig(cfg);  // unchanged sequence: nothing
  test::drainEvents();
  EXPECT_EQ(f->currentIndex(), 1);

  struct Case {
    QString action;
    int from, to;
  };
  // Three pages, with "rules" at index 1. Stepping wraps at both ends, so "prev" leads from 0 to 2
  // and "next" from 2 to 0. An unknown page id, an empty action and an unknown word leave the page
  // alone.
  for (const Case& c : std::vector<Case>{{"prev", 0, 2},
                                         {"next", 2, 0},
                                         {"first", 2, 0},
                                         {"show:rules", 0, 1},
                                         {"show:sponsor", 2, 2},
                                         {"", 1, 1},
                                         {"jump", 1, 1}}) {
    // Brings the frame to the starting page by commands alone. Page 2 has no id, so it is reached
    // by "first" and then "prev", which wraps from 0 to 2. Direct actions carry no sequence and
    // can be repeated freely.
    f->runAction(c.from == 0 ? "first" : (c.from == 1 ? "show:rules" : "first"));
    if (c.from == 2) f->runAction("prev");
    ASSERT_EQ(f->currentIndex(), c.from);
    f->runAction(c.action);
    EXPECT_EQ(f->currentIndex(), c.to) << c.action.toStdString();
  }

  // Jumps keep their own sequence: 1 is accepted here although command 6 has already been seen.
  f->requestPageJump(99, 1);
  test::drainEvents();
  EXPECT_EQ(f->currentIndex(), 2) << "a jump beyond the last page goes to the last";
  f->runAction("first");
  f->requestPageJump(1, 1);
  test::drainEvents();
  EXPECT_EQ(f->currentIndex(), 0) << "the same seq again does nothing";
  // Destroying the frame has to release the wake lock it held, or the display would be kept on
  // after the presentation.
  f.reset();
  EXPECT_FALSE(KeepAwake::isEnabled());
}

TEST(PresentationTest, UpdatesInPlaceKeepThePageAndTheSeenCommand) {
  Frame fx;
  PresentationConfig cfg;
  cfg.action = "next";
  cfg.actionSeq = 3;
  auto f = fx.make(3, cfg);
  f->open();
  test::drainEvents();
  f->runAction("show:rules");
  ASSERT_EQ(f->currentPageId(), std::optional<QString>("rules"));
  // The pointer is kept to prove later that the update reused this very widget and did not build a
  // new one.
  QWidget* rules = f->page("rules");
  EXPECT_TRUE(f->rulesButtonShown());

  auto* lanes = new QWidget;
  // The null widget for "rules" stands for the one already shown under that id. The page moves
  // from index 1 to 2, and the current index has to follow it.
  f->setPages({{"Tabelle", nullptr, QString("live")},
               {"Bahnen", lanes, QString("lanes")},
               {"Regeln", nullptr, QString("rules")}});
  test::drainEvents();
  EXPECT_EQ(f->pageIds(), QStringList({"live", "lanes", "rules"}));
  EXPECT_EQ(f->currentIndex(), 2) << "the shown page stays shown under its id";
  EXPECT_EQ(f->currentLabel(), "Regeln");
  EXPECT_EQ(f->page("rules"), rules) << "a page of the same id keeps its widget";
  EXPECT_EQ(f->page("lanes"), lanes);

  // The shown page, index 2, is dropped and two remain, so the index falls to 1, the last one
  // left.
  f->setPages({{"Tabelle", nullptr, QString("live")}, {"Bahnen", nullptr, QString("lanes")}});
  test::drainEvents();
  EXPECT_EQ(f->currentIndex(), 1) << "a page that went away gives way to the nearest";
  EXPECT_FALSE(f->rulesButtonShown());
  // The frame itself is never shown, so isVisible would be false for the button in any case;
  // isVisibleTo asks whether it would appear along with the frame.
  EXPECT_FALSE(f->findChild<QPushButton*>("presentationRules")->isVisibleTo(f.get()));

  f->setTitle("Herbstturnier");
  f->setBadge(QString("Verlosung läuft"));
  ASSERT_TRUE(f->findChild<QWidget*>("presentationBadge"));
  f->setBadge(std::nullopt);
  // Checked without draining events: the old badge has to be out of the widget tree as soon as the
  // call returns.
  EXPECT_FALSE(f->findChild<QWidget*>("presentationBadge"));
  f->setSidePanel(new QWidget);
  f->setBottom(new QWidget);
  // The config still says "next" with sequence 3. Were it run again, the frame would wrap from
  // page 1 to 0.
  f->setConfig(cfg);  // the standing command stays seen
  test::drainEvents();
  EXPECT_EQ(f->currentIndex(), 1);
  // Sends a beat directly, which spares the test a wait for the 15-second timer.
  f->beatNowForTest();
  EXPECT_EQ(std::get<3>(fx.beats.back()), "Herbstturnier") << "heartbeats carry the new title";

  auto one = fx.make(1, cfg);
  one->runAction("next");
  EXPECT_EQ(one->currentIndex(), 0) << "one page: commands do nothing";
}

TEST(PresentationTest, HeartbeatEvery15sAndAutoAdvance) {
  Frame fx;
  PresentationConfig cfg;
  cfg.autoAdvanceSeconds = 0;
  auto f = fx.make(2, cfg);
  f->open();
  test::drainEvents();
  EXPECT_EQ(PresentationScaffold::kHeartbeatMs, 15000);
  EXPECT_FALSE(f->autoTimerActive()) << "without a side panel and 0 s nothing advances";

  // This frame is never opened, yet its timer runs: automatic paging starts without open().
  auto withPanel = fx.make(2, cfg, false, true);
  test::drainEvents();
  EXPECT_EQ(withPanel->armedIntervalSeconds(), 15) << "a side panel rotates by rotateSeconds";
  EXPECT_TRUE(withPanel->autoTimerActive());

  // Changing the config re-arms the timer of a frame that is already open.
  cfg.autoAdvanceSeconds = 1;
  f->setConfig(cfg);
  test::drainEvents();
  EXPECT_EQ(f->armedIntervalSeconds(), 1);
  // Each wait allows 2.5 seconds for a 1-second step. The second one needs the timer to keep
  // running and to wrap from the last page to the first.
  EXPECT_TRUE(test::waitUntil([&] { return f->currentIndex() == 1; }, 2500));
  EXPECT_TRUE(test::waitUntil([&] { return f->currentIndex() == 0; }, 2500));

  auto single = fx.make(1, cfg);
  test::drainEvents();
  for (const char* a : {"next", "prev", "first"}) {
    single->runAction(a);
    EXPECT_EQ(single->currentIndex(), 0);
  }
}

// A kiosk frame offers a tap target in place of an exit button, and leaving takes three taps in a
// row plus a confirmed question.
TEST(PresentationTest, KioskLeavesAfterThreeTapsAndTheConfirmation) {
  Frame fx;
  auto f = fx.make(2, {}, /*kiosk=*/true);
  f->show();
  f->open();
  EXPECT_EQ(f->exitButton(), nullptr);
  QTest::keyClick(f.get(), Qt::Key_Escape);
  QTest::mouseDClick(f.get(), Qt::LeftButton);
  EXPECT_EQ(fx.exits, 0) << "Escape and double taps do nothing in kiosk mode";

  KioskExitTap* tap = f->kioskTap();
  ASSERT_NE(tap, nullptr);
  tap->tap();
  tap->tap();
  // A pause starts the count anew.
  EXPECT_TRUE(test::waitUntil([&] { return tap->count() == 0; }));
  // Four taps have now been made, but only two since the pause. Without the restart the third
  // would already have asked.
  tap->tap();
  tap->tap();
  EXPECT_EQ(fx.confirms, 0);
  fx.answer = false;
  tap->tap();
  EXPECT_EQ(fx.confirms, 1);
  EXPECT_EQ(fx.exits, 0) << "cancelled";
  fx.answer = true;
  // Three new taps are needed after a refusal, as the count starts over once the question has been
  // asked. This second question brings confirms to 2.
  for (int i = 0; i < 3; ++i) tap->tap();
  EXPECT_EQ(fx.confirms, 2);
  EXPECT_EQ(fx.exits, 1);
}

TEST(PresentationTest, OperatorFrameClosesWithEscapeAndKeepsPriorFullScreen) {
  Frame fx;
  auto f = fx.make(2, {});
  // Full screen is set before open(), so the frame finds it already on and must not undo it on
  // exit.
  f->showFullScreen();
  f->open();
  EXPECT_NE(f->exitButton(), nullptr);
  EXPECT_EQ(f->kioskTap(), nullptr);
  // The exit callback only counts, so the frame still exists afterwards and its window state can
  // be read.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_EQ(fx.exits, 1);
  EXPECT_TRUE(f->isFullScreen()) << "a window in full screen before opening stays so";
}

// Positions depend on the loop value and the size alone, with no randomness between calls; the
// repaint code can therefore work out again where the spots were.
TEST(PresentationTest, StageSpotsAreStableForOneLoopValue) {
  const auto a = PresentationScaffold::stageSpots(0.25, 1000, 600);
  const auto b = PresentationScaffold::stageSpots(0.25, 1000, 600);
  ASSERT_EQ(a.size(), 5u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].first, b[i].first);
    // The second value is the radius. At a height of 600 it lies between 96 and 228 pixels.
    EXPECT_GE(a[i].second, 600 * 0.16);
    EXPECT_LE(a[i].second, 600 * 0.38);
  }
}

// The drift repaints only the squares the spots leave and enter: each square
// must hold its spot's whole disk, or a trail would stay behind.
TEST(PresentationTest, EachSpotsSquareHoldsItsWholeDisk) {
  // Loop values from the start to just before the wrap are combined with whole and fractional
  // pixel ratios, where rounding to device pixels differs.
  for (const double t : {0.0, 0.13, 0.5, 0.77, 0.999})
    for (const qreal dpr : {1.0, 1.5, 2.0})
      for (const auto& [centre, r] : PresentationScaffold::stageSpots(t, 1920, 1080)) {
        const QRectF disk(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        const QRect square = PresentationScaffold::spotRect(centre, r, dpr);
        // The disk's bounds are drawn in by half a pixel on each side, so the check tolerates that
        // much rounding at the edge; the 1e-9 only absorbs floating-point error.
        EXPECT_TRUE(QRectF(square).adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(disk.adjusted(0.5, 0.5, -0.5, -0.5)))
            << "t " << t << " dpr " << dpr;
        // The upper bound keeps the repainted area small. A radius of 172.8 gives a diameter of
        // 345.6, rounded up to 346, so at most 348 pixels.
        EXPECT_LE(square.width(), std::ceil(2 * r) + 2);
      }
}

// The spots repaint around a panel that covers the stage, not under it: the
// stage beside the panel and behind its rounded corners still repaints, and
// all of it once the panel is hidden.
// A page of wrapped text that counts how often it or its text is laid out at a width.
class CountingPage : public QWidget {
 public:
  // Mutable because heightForWidth is const. The page and its label add to this same counter, so 0
  // means that neither was asked.
  mutable int asked = 0;
  CountingPage() {
    auto* l = new QVBoxLayout(this);
    l->addWidget(new Text(QStringLiteral("Die Kugel wird aus dem Kreis geworfen. ").repeated(60), asked));
  }
  int heightForWidth(int w) const override {
    ++asked;
    return QWidget::heightForWidth(w);
  }

 private:
  // Word wrap makes the label's height depend on its width, which is why a layout has to query it
  // and the count reveals layout work.
  class Text : public QLabel {
   public:
    Text(const QString& text, int& asked) : QLabel(text), asked_(asked) { setWordWrap(true); }
    int heightForWidth(int w) const override {
      ++asked_;
      return QLabel::heightForWidth(w);
    }

   private:
    int& asked_;
  };
};

// A command shows its page laid out at once over the whole area, and the
// hidden pages' texts are not laid out again with it.
TEST(PresentationTest, APageSwitchLaysOutThePageShownAndNoHiddenOne) {
  Frame fx;
  auto f = fx.make(1, PresentationConfig{});
  std::vector<CountingPage*> pages{new CountingPage, new CountingPage, new CountingPage};
  f->setPages({{"Tabelle", pages[0], QString("live")},
               {"Regeln", pages[1], QString("rules")},
               {"Spiele", pages[2], QString("history")}});
  // The frame goes through show and layout as usual, but no window appears on the screen.
  f->setAttribute(Qt::WA_DontShowOnScreen);
  f->show();
  test::drainEvents();
  const QRect area = pages[0]->geometry();
  // Guards the comparisons below: a collapsed area would let the geometry checks pass without
  // meaning.
  ASSERT_GT(area.height(), 300);
  // Starting at page 0, "next" visits 1, 2, 0 and then 1 again, which covers the wrap and a return
  // to a page that was laid out before.
  for (int shown : {1, 2, 0, 1}) {
    // Clearing the counters before the switch leaves out the layout work of earlier rounds.
    for (auto* p : pages) p->asked = 0;
    f->runAction("next");
    test::drainEvents();
    ASSERT_EQ(f->currentIndex(), shown);
    EXPECT_TRUE(pages[size_t(shown)]->isVisible());
    EXPECT_EQ(pages[size_t(shown)]->geometry(), area) << "page " << shown << " takes the whole area";
    auto* text = pages[size_t(shown)]->findChild<QLabel*>();
    // The left margin is taken twice, so the page's layout needs equal margins on both sides.
    EXPECT_EQ(text->width(), area.width() - 2 * pages[size_t(shown)]->layout()->contentsMargins().left())
        << "its text is wrapped at the area's width";
    for (int k = 0; k < 3; ++k)
      if (k != shown) {
        EXPECT_EQ(pages[size_t(k)]->asked, 0) << "hidden page " << k << " laid out for page " << shown;
      }
  }
}

TEST(PresentationTest, TheStageRepaintsAroundAPanelThatCoversIt) {
  Frame fx;
  PresentationConfig cfg;
  cfg.stageBackground = true;
  auto f = fx.make(1, cfg, false, /*sidePanel=*/true);
  f->setAttribute(Qt::WA_DontShowOnScreen);
  f->show();
  test::drainEvents();
  QWidget* panel = f->sidePanel();
  PresentationScaffold::coverStage(panel, 14);
  // The panel's position is mapped into frame coordinates, the same ones the repaint regions use.
  const QRect covered(panel->mapTo(f.get(), QPoint(0, 0)), panel->size());
  ASSERT_GT(covered.width(), 100);
  // Rebuilds the full set of spot squares for one loop value, ignoring the panel, as the reference
  // for the regions the frame returns.
  const auto squares = [&](double t) {
    QRegion out;
    for (const auto& [centre, r] : PresentationScaffold::stageSpots(t, f->width(), f->height()))
      out += PresentationScaffold::spotRect(centre, r, f->devicePixelRatioF());
    return out;
  };
  for (const auto& [from, to] :
       {std::pair(0.0, 0.004), std::pair(0.3, 0.31), std::pair(0.62, 0.625), std::pair(0.9, 0.93)}) {
    // A step has to repaint both where the spots were and where they are now, so the two sets are
    // joined.
    const QRegion moved = squares(from) + squares(to);
    const QRegion dirty = f->stageRepaint(from, to);
    // The inset of 15 is one more than the 14 given to coverStage, which leaves out the edge strip
    // where the rounded corners let the stage through.
    EXPECT_FALSE(dirty.intersects(covered.adjusted(15, 15, -15, -15))) << from;
    int beside = 0, missed = 0;
    // Sampling every 7 pixels keeps the scan short while still reaching all parts of the frame.
    for (int y = 0; y < f->height(); y += 7)
      for (int x = 0; x < f->width(); x += 7) {
        const QPoint at(x, y);
        if (!moved.contains(at) || covered.contains(at)) continue;
        ++beside;
        if (!dirty.contains(at)) ++missed;
      }
    // Without points beside the panel the next check would pass with nothing tested.
    EXPECT_GT(beside, 0) << from;
    EXPECT_EQ(missed, 0) << from;
    // These are the outermost pixels inside the panel's rectangle. Rounding leaves the stage
    // visible there, so they need repainting wherever a spot moves over them.
    for (const QPoint corner : {covered.topLeft(), covered.topRight(), covered.bottomLeft(), covered.bottomRight()})
      if (moved.contains(corner)) {
        EXPECT_TRUE(dirty.contains(corner)) << from;
      }
  }
  panel->hide();
  // With the panel hidden nothing is cut out, so the region equals the joined squares exactly.
  EXPECT_EQ(f->stageRepaint(0.3, 0.31), squares(0.3) + squares(0.31));
}

// The drifting stage repaints where its spots lie, with the pages on them: it runs at
// a few frames a second, and not at all with reduced motion or without a stage.
TEST(PresentationTest, TheStageDriftsAtAFewFramesASecondAndRestsWithReducedMotion) {
  Frame fx;
  PresentationConfig cfg;
  cfg.stageBackground = true;
  {
    auto f = fx.make(1, cfg);
    EXPECT_TRUE(f->stageRunning());
    // At least 100 ms between frames means at most 10 frames a second.
    EXPECT_GE(f->stageFrameIntervalMs(), 100);
  }
  // The setting is global, not per frame. It is switched back before the last check so that only
  // the missing stage can explain the rest there, and so that later tests start with motion on.
  MotionPreference::setReducedMotion(true);
  EXPECT_FALSE(fx.make(1, cfg)->stageRunning());
  MotionPreference::setReducedMotion(false);
  cfg.stageBackground = false;
  EXPECT_FALSE(fx.make(1, cfg)->stageRunning());
}

}  // namespace
}  // namespace kx
