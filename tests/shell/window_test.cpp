#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTemporaryDir>

#include "core/settings/preference_store.h"
#include "features/shell/desktop_window.h"
#include "shared/navigation/navigator.h"
#include "support/event_loop.h"

using kx::DesktopWindowState;
using kx::PreferenceStore;
using kx::shell::DesktopWindow;
namespace keys = kx::window_keys;

namespace {

struct WindowFixture {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>(dir.filePath("prefs.json"));
  std::unique_ptr<DesktopWindow> window;
  kx::nav::Navigator* nav = nullptr;
  int destroyed = 0;

  void open(bool withNavigator = true) {
    window = std::make_unique<DesktopWindow>(prefs);
    window->setDestroyHook([this] { ++destroyed; });
    if (withNavigator) {
      nav = new kx::nav::Navigator;
      nav->push(new QWidget);
      window->setContent(nav);
      kx::nav::Navigator::setRoot(nav);
    }
    window->initDesktopWindow();
  }
  ~WindowFixture() { kx::nav::Navigator::setRoot(nullptr); }

  QList<QDialog*> quitDialogs() const {
    QList<QDialog*> out;
    // Dialogs are layers of the window, not windows of their own.
    for (QWidget* top : QApplication::topLevelWidgets())
      for (auto* d : top->findChildren<QDialog*>(QStringLiteral("quitDialog")))
        if (d->isVisible()) out << d;
    return out;
  }
};

}  // namespace

TEST(DesktopWindow, StoredSizeIsRaisedToTheMinimumAndCentred) {
  WindowFixture f;
  f.prefs->setDouble(keys::kWidth, 640);
  f.prefs->setDouble(keys::kHeight, 900);
  EXPECT_EQ(DesktopWindowState::savedSize(*f.prefs), QSizeF(800, 900));
  f.open();
  EXPECT_EQ(f.window->minimumSize(), QSize(800, 540));
  EXPECT_EQ(f.window->windowTitle(), QStringLiteral("Kugelix"));
  // Centred on the work area, which clamps the height on a small screen.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(f.window->width(), std::min(800, area.width()));
  EXPECT_EQ(f.window->height(), std::min(900, area.height()));
  EXPECT_EQ(f.window->x(), area.x() + (area.width() - f.window->width()) / 2);
  // Setting the window up stored nothing.
  kx::test::runFor(450);
  EXPECT_EQ(f.prefs->getDouble(keys::kWidth), 640.0);
}

TEST(DesktopWindow, ResizesWithinTheDelayStoreOnlyTheLastSize) {
  WindowFixture f;
  f.open();
  // The persister's delay is 400 ms. A machine too loaded to keep a gap below
  // it may store an earlier size in between; "nothing yet" is judged only when
  // every gap stayed below the delay.
  QElapsedTimer gap;
  qint64 longestGap = 0;
  auto pause = [&](int ms) {
    gap.start();
    while (gap.elapsed() < ms) kx::test::pumpEvents(kx::test::pumpSlice(ms - gap.elapsed()));
    longestGap = std::max(longestGap, gap.elapsed());
  };
  f.window->resize(900, 600);
  pause(100);
  f.window->resize(950, 610);
  pause(100);
  f.window->resize(1000, 620);
  pause(250);
  // 450 ms after the first resize, but only 250 ms after the last: nothing yet.
  if (longestGap < 400) {
    EXPECT_FALSE(f.prefs->contains(keys::kWidth));
  }
  ASSERT_TRUE(kx::test::waitUntil([&] { return f.prefs->getDouble(keys::kWidth) == 1000.0; }, 1000));
  EXPECT_EQ(f.prefs->getDouble(keys::kWidth), 1000.0);
  EXPECT_EQ(f.prefs->getDouble(keys::kHeight), 620.0);
}

TEST(DesktopWindow, TwoCloseClicksShowOneQuestionAndCancelKeepsRunning) {
  WindowFixture f;
  f.open();
  f.window->close();
  f.window->close();
  kx::test::drainEvents();
  ASSERT_EQ(f.quitDialogs().size(), 1);
  EXPECT_TRUE(f.window->closeConfirmation().asking());
  f.quitDialogs().first()->reject();  // "Abbrechen", Escape or closing it
  kx::test::drainEvents();
  EXPECT_FALSE(f.window->closeConfirmation().asking());
  EXPECT_TRUE(f.window->isVisible());
  EXPECT_EQ(f.destroyed, 0);
  EXPECT_EQ(f.nav->depth(), 1);  // the dialog's route went with it

  // Asking again works; "Beenden" ends after the farewell delay.
  f.window->close();
  kx::test::drainEvents();
  ASSERT_EQ(f.quitDialogs().size(), 1);
  f.quitDialogs().first()->accept();
  EXPECT_EQ(f.destroyed, 0);
  ASSERT_TRUE(kx::test::waitUntil([&] { return f.destroyed == 1; }, 1500));
}

TEST(DesktopWindow, WithoutAScreenTheWindowClosesAtOnce) {
  WindowFixture f;
  f.open(false);
  f.window->close();
  EXPECT_EQ(f.destroyed, 1);
  EXPECT_TRUE(f.quitDialogs().isEmpty());
}
