// The sync status screen over a device that really synchronises with the
// local gateway: after a push its direct-sync block shows the synchroniser's
// own counters, and its 22 counts are the tables' row counts.
#include <gtest/gtest.h>

#include <QLabel>

#include "core/providers/provider_container.h"
#include "features/admin/sync_status_screen.h"
#include "sync_devices.h"

using namespace kx;
using namespace kx::test;

namespace {

QString valueOf(QWidget* s, const QString& line) {
  auto* w = s->findChild<QWidget*>(line);
  return w ? w->findChild<QLabel*>(QStringLiteral("KvValue"))->text() : QString();
}

}  // namespace

TEST(SyncStatusAgainstBackend, CountersAndCountsAfterAPush) {
  Club club;
  Device device(club);
  for (int i = 0; i < 3; ++i)
    device.insert(QStringLiteral("players"), newId(), {{QStringLiteral("organization_id"), club.org}});
  providers::ProviderContainer c;
  // The device's own database and synchroniser, owned by the device.
  c.overrideDatabase(std::shared_ptr<db::AppDatabase>(device.db.db.get(), [](db::AppDatabase*) {}));
  c.overrideSupabaseDirectSync(std::shared_ptr<SupabaseDirectSync>(&device.sync, [](SupabaseDirectSync*) {}));

  admin::SyncStatusScreen screen(c);
  screen.resize(800, 540);
  screen.show();
  drainEvents();
  // Before the cycle the outbox holds the three players.
  EXPECT_EQ(valueOf(&screen, QStringLiteral("LocalQueue")), QStringLiteral("3 offene Operationen"));

  const auto status = device.cleanCycle();
  drainEvents();
  EXPECT_EQ(valueOf(&screen, QStringLiteral("DirectPushed")), QString::number(status.pushed));
  EXPECT_EQ(valueOf(&screen, QStringLiteral("DirectPulled")), QString::number(status.pulled));
  EXPECT_EQ(valueOf(&screen, QStringLiteral("DirectQueue")), QStringLiteral("Keine offenen Operationen"));
  EXPECT_GE(status.pushed, 3);
  screen.refresh();
  EXPECT_EQ(valueOf(&screen, QStringLiteral("LocalQueue")), QStringLiteral("Keine offenen Operationen"));
  ASSERT_TRUE(screen.stats());
  for (const auto& [table, n] : screen.stats()->counts)
    EXPECT_EQ(n, device.count(QStringLiteral("SELECT COUNT(*) FROM ") + table)) << table.toStdString();

  // Opened after the uploads, a screen shows their figures at once.
  admin::SyncStatusScreen later(c);
  later.resize(800, 540);
  later.show();
  drainEvents();
  EXPECT_EQ(valueOf(&later, QStringLiteral("DirectPushed")), QString::number(status.pushed));
  EXPECT_EQ(valueOf(&later, QStringLiteral("DirectPulled")), QString::number(status.pulled));
}
