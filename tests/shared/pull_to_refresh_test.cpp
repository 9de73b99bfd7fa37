// Pulling a list past its top: the refresh runs once per pull, only at the
// top, and its circle stays exactly as long as the caller is busy.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "shared/widgets/progress_circle.h"
#include "shared/widgets/pull_to_refresh.h"
#include "support/event_loop.h"

namespace kx {
namespace {

void wheel(QAbstractScrollArea* area, int delta) {
  QWidget* vp = area->viewport();
  const QPointF at(20, 20);
  QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QCoreApplication::sendEvent(vp, &e);
}

TEST(PullToRefresh, RunsOncePerPullAtTheTopAndItsCircleFollowsTheBusyState) {
  QScrollArea area;
  auto* tall = new QLabel(QStringLiteral("rows"));
  tall->setMinimumHeight(2000);
  area.setWidget(tall);
  area.resize(300, 200);
  area.show();
  int refreshes = 0;
  bool busy = false;
  auto* pull = installPullToRefresh(
      &area,
      [&] {
        ++refreshes;
        busy = true;
      },
      [&] { return busy; });

  // Below the top the wheel only scrolls.
  area.verticalScrollBar()->setValue(1000);
  for (int i = 0; i < 4; ++i) wheel(&area, 120);
  EXPECT_EQ(refreshes, 0);
  // At the top one notch is not yet a pull; two are.
  area.verticalScrollBar()->setValue(0);
  wheel(&area, 120);
  EXPECT_EQ(refreshes, 0);
  wheel(&area, 120);
  ASSERT_EQ(refreshes, 1);
  EXPECT_TRUE(pull->isRefreshing());
  EXPECT_TRUE(pull->indicator()->isVisible());

  // While busy the circle stays and a further pull does nothing.
  test::drainEvents();
  EXPECT_TRUE(pull->indicator()->isVisible());
  wheel(&area, 120);
  wheel(&area, 120);
  EXPECT_EQ(refreshes, 1);
  busy = false;
  ASSERT_TRUE(test::waitUntil([&] { return !pull->isRefreshing(); }, 2000));
  EXPECT_FALSE(pull->indicator()->isVisible());

  // Without a busy check the refresh ends on the next turn of the event loop.
  QScrollArea plain;
  plain.setWidget(new QLabel(QStringLiteral("short")));
  plain.show();
  int plainRefreshes = 0;
  auto* quick = installPullToRefresh(&plain, [&] { ++plainRefreshes; });
  wheel(&plain, 240);  // a short page does not scroll and still refreshes
  EXPECT_EQ(plainRefreshes, 1);
  EXPECT_TRUE(quick->isRefreshing());
  test::drainEvents(2);
  EXPECT_FALSE(quick->isRefreshing());
  EXPECT_FALSE(quick->indicator()->isVisible());
}

}  // namespace
}  // namespace kx
