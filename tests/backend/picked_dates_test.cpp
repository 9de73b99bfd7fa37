// A date a member picks is his: three days ahead, in every column that holds
// one, it reaches the server and another device as picked, while a device's
// stamps are read on the server's clock.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/db/row_links.h"
#include "core/sync/refused_changes.h"
#include "sync_devices.h"

namespace kx::test {
namespace {

qint64 msecsOf(const QString& text) {
  QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
  if (!t.isValid()) t = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
  return t.isValid() ? t.toMSecsSinceEpoch() : -1;
}

TEST(PickedDates, ADatePickedDaysAheadReachesAnotherDeviceUnchanged) {
  Club club;
  Device a(club), b(club);
  a.cleanCycle();
  b.cleanCycle();
  const QString picked =
      QDateTime::currentDateTimeUtc().addDays(3).addSecs(7 * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
  struct Made {
    QString table, column, id;
  };
  QList<Made> rows;
  for (const auto& [table, column] : db::chosenTimes()) {
    // the club's own row and its invitations are written by the server's
    // procedures only
    if (table == QLatin1String("organization_invitations") || table == QLatin1String("organizations")) continue;
    const QString id = newId();
    a.insertWithParents(table, id, {{column, picked}});
    rows.append({table, column, id});
  }
  const auto s = a.cleanCycle();
  EXPECT_EQ(s.dropped, 0);
  for (const auto& r : sync::RefusedChanges::list(*a.db))
    ADD_FAILURE() << r.table.toStdString() << ": " << r.code.toStdString() << " " << r.message.toStdString();
  b.cleanCycle();
  QStringList moved;
  for (const Made& m : rows) {
    const QString server = LocalBackend::sqlValue(
        QStringLiteral("SELECT to_char(%1 AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"') FROM public.%2 "
                       "WHERE id = $1")
            .arg(m.column, m.table),
        {m.id});
    const QString there = db::toText(
        b.db->select(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE id = ?").arg(m.column, m.table), {m.id}).scalar());
    if (msecsOf(server) != msecsOf(picked) || msecsOf(there) != msecsOf(picked))
      moved << m.table + QLatin1Char('.') + m.column + QStringLiteral(": server ") + server +
                   QStringLiteral(", device ") + there;
  }
  EXPECT_EQ(moved.join(QLatin1Char('\n')).toStdString(), "") << "picked " << picked.toStdString();
}

}  // namespace
}  // namespace kx::test
