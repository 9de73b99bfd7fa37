// Prints the backend migration of the synced tables (see core/db/pg_schema.h).
#include <cstdio>

#include "core/db/pg_schema.h"

int main() {
  const QByteArray sql = kx::db::postgresSyncedTablesSql(kx::db::handWrittenBackendTables()).toUtf8();
  std::fwrite(sql.constData(), 1, size_t(sql.size()), stdout);
  return 0;
}
