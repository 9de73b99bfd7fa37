/*
 * Lets a failing write throw from a button's slot, a timer and a future's continuation while the
 * home shell is open, and checks that the event loop survives each one. Every failure must roll
 * its insert back, add one log entry naming where it came from and show one error snack bar. The
 * three run in order in one test, because each expects the log entries of those before it.
 * Afterwards the shell must still switch tabs and store a player.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtConcurrent>

#include "core/account/future_util.h"
#include "core/diagnostics/error_log.h"
#include "core/util/errors.h"
#include "features/home/home_shell.h"
#include "shared/widgets/error_boundary.h"
#include "home/shell_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/test_outputs.h"

namespace kx {
namespace {

using home::HomeShell;
using home::HomeShellHooks;

// Being a member of the derived fixture, the shell is destroyed before the members of
// ShellFixture.
struct ErrorBoundaryTest : test::ShellFixture {
  std::unique_ptr<HomeShell> shell;

  void SetUp() override {
    ShellFixture::SetUp();
    // The log is shared by the whole process; without the reset, entries of an earlier test would
    // upset the counts from 0 upwards.
    ErrorLog::instance().resetForTests();
    signIn(1);
    addPlayer(QStringLiteral("p1"), QStringLiteral("Mara"), QStringLiteral("Berg"));
    shell = std::make_unique<HomeShell>(c, HomeShellHooks{});
    shell->resize(900, 640);
    shell->show();
    QApplication::setActiveWindow(shell.get());
    test::drainEvents();
  }

  int64_t playerCount() { return db::toInt(db().select(QStringLiteral("SELECT COUNT(*) FROM players")).scalar(), -1); }

  // A write that fails half-way: its transaction takes the first insert back.
  void failingWrite() {
    // Nothing here catches the error: it has to leave the lambda for the rollback, and then this
    // method to reach the event loop.
    db().transaction([&] {
      addPlayer(QStringLiteral("p2"), QStringLiteral("Jo"), QStringLiteral("Lenz"));
      throw StateError(QStringLiteral("round_locked"));
    });
  }

  // Waits for the failure's snack bar and checks the one log entry it made.
  void expectReported(size_t entriesBefore, const QString& originPart) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next step.
    ASSERT_TRUE(test::waitUntil([&] { return KugelixSnackBar::current(shell.get()) != nullptr; }, 2000));
    auto* bar = KugelixSnackBar::current(shell.get());
    EXPECT_EQ(bar->kind(), KugelixSnackBarKind::error);
    // The member reads the refusal in words; the log keeps its code.
    EXPECT_EQ(bar->message(), QStringLiteral("Die Runde ist abgeschlossen und kann nicht mehr geändert werden."));
    const auto entries = ErrorLog::instance().entries();
    ASSERT_EQ(entries.size(), entriesBefore + 1);
    // The newest entry comes first, so front() is the failure just caused, also on the second and
    // third call.
    EXPECT_EQ(entries.front().source, kx::kEventLoopErrorSource);
    EXPECT_TRUE(entries.front().message.startsWith(QStringLiteral("round_locked")));
    EXPECT_TRUE(entries.front().message.contains(originPart)) << entries.front().message.toStdString();
    // Only p1 from SetUp remains; an insert of p2 that was not rolled back would make it 2.
    EXPECT_EQ(playerCount(), 1);
    EXPECT_TRUE(shell->isVisible());
    if (entriesBefore == 0) kx::testing::saveScreenshot(shell.get(), QStringLiteral("HomeShell-error"), false);
    bar->dismiss();
    // The old bar has to be gone before the next failure, or the next call would find it at once
    // and check the wrong one.
    test::waitUntil([&] { return KugelixSnackBar::current(shell.get()) == nullptr; }, 2000);
  }
};

TEST_F(ErrorBoundaryTest, ThrowingSlotTimerAndContinuationLeaveTheProgramRunning) {
  // A slot behind a button a member clicks.
  auto* button = new QPushButton(QStringLiteral("Fehler"), shell.get());
  button->setObjectName(QStringLiteral("failingButton"));
  QObject::connect(button, &QPushButton::clicked, button, [this] { failingWrite(); });
  button->setGeometry(10, 10, 120, 40);
  button->show();
  test::drainEvents();
  // The click is delivered before this call returns, so an exception the boundary let through
  // would end the test here.
  QTest::mouseClick(button, Qt::LeftButton);
  expectReported(0, QStringLiteral("failingButton"));

  // A timer.
  QTimer::singleShot(1, shell.get(), [this] { failingWrite(); });
  expectReported(1, QStringLiteral("Timer"));

  // A continuation of work done off the UI thread.
  account::whenFinished<int>(QtConcurrent::run([] { return 7; }), shell.get(),
                             [this](QFuture<int>) { failingWrite(); });
  // The worker itself succeeds with 7; the throw happens in the continuation, which a
  // QFutureWatcher delivers, hence the origin.
  expectReported(2, QStringLiteral("QFutureWatcher"));

  // The shell still answers: its tabs switch and a real write goes through.
  ASSERT_FALSE(shell->tabs().empty());
  const int last = int(shell->tabs().size()) - 1;
  // Going to the last tab first makes the return to 0 a real switch whenever there is more than
  // one tab.
  shell->selectDestination(last);
  test::drainEvents();
  EXPECT_EQ(shell->shownIndex(), last);
  shell->selectDestination(0);
  test::drainEvents();
  EXPECT_EQ(shell->shownIndex(), 0);
  addPlayer(QStringLiteral("p3"), QStringLiteral("Ida"), QStringLiteral("Roth"));
  // Counts p1 and p3; a p2 left over from a failed write would show up as a third.
  EXPECT_EQ(playerCount(), 2);
}

TEST(ErrorBoundary, OriginNamesObjectAndEvent) {
  QPushButton b;
  b.setObjectName(QStringLiteral("save"));
  // The event is only built, never sent: the origin is put together from the receiver's class and
  // name and the event type.
  QEvent e(QEvent::MouseButtonRelease);
  EXPECT_EQ(kx::eventOrigin(&b, &e), QStringLiteral("QPushButton \"save\" · MouseButtonRelease"));
  // An int carries no what() text, so a fixed wording stands in for it.
  EXPECT_EQ(kx::describeFailure(std::make_exception_ptr(42)), QStringLiteral("unknown exception"));
}

}  // namespace
}  // namespace kx
