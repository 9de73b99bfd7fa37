// Prints a generated backend migration: the synced tables (see
// core/db/pg_schema.h), with --role-rules the role rules of every synced
// table (see core/auth/table_write_rules.h), or with --row-links the checks
// of their stamps and references (see core/db/row_links.h).
#include <cstdio>
#include <cstring>

#include "core/auth/table_write_rules.h"
#include "core/db/pg_schema.h"
#include "core/db/row_links.h"

int main(int argc, char** argv) {
  const bool roleRules = argc > 1 && std::strcmp(argv[1], "--role-rules") == 0;
  const bool rowLinks = argc > 1 && std::strcmp(argv[1], "--row-links") == 0;
  const QByteArray sql = (roleRules  ? kx::auth::postgresRoleRulesSql()
                          : rowLinks ? kx::db::postgresRowLinksSql()
                                     : kx::db::postgresSyncedTablesSql(kx::db::handWrittenBackendTables()))
                             .toUtf8();
  std::fwrite(sql.constData(), 1, size_t(sql.size()), stdout);
  return 0;
}
