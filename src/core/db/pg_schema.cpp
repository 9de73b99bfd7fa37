#include "core/db/pg_schema.h"

#include "core/db/app_database.h"

namespace kx::db {

namespace {
QString pgType(ColKind k) {
  switch (k) {
    case ColKind::Text:
      return QStringLiteral("text");
    case ColKind::Integer:
      return QStringLiteral("bigint");
    case ColKind::Real:
      return QStringLiteral("double precision");
    case ColKind::Boolean:
      return QStringLiteral("boolean");
    case ColKind::Timestamp:
      return QStringLiteral("timestamptz");
  }
  return QStringLiteral("text");
}

QString pgDefault(const ColumnInfo& c) {
  if (!c.defaultLiteral) return {};
  if (c.kind == ColKind::Boolean) return *c.defaultLiteral == QLatin1String("0") ? QStringLiteral("false") : QStringLiteral("true");
  return *c.defaultLiteral;
}
}  // namespace

QSet<QString> handWrittenBackendTables() {
  return {QStringLiteral("organizations"), QStringLiteral("users"), QStringLiteral("organization_invitations")};
}

QString postgresSyncedTablesSql(const QSet<QString>& skip) {
  QString out = QStringLiteral(
      "-- Generated from the application's table definitions (kugelix-pg-schema); do not edit by hand.\n"
      "-- Foreign keys stay local: rows of one change arrive table by table.\n\n");
  for (const TableInfo* t : schemaTables()) {
    if (skip.contains(t->sqlName)) continue;
    QStringList cols;
    for (const auto& c : t->columns) {
      QString d = c.sqlName + QLatin1Char(' ') + pgType(c.kind);
      if (c.sqlName == QLatin1String("id")) d += QStringLiteral(" PRIMARY KEY");
      else if (!c.nullable) d += QStringLiteral(" NOT NULL");
      const QString def = pgDefault(c);
      if (!def.isEmpty()) d += QStringLiteral(" DEFAULT ") + def;
      cols << d;
    }
    if (!t->hasColumn(QStringLiteral("created_at"))) cols << QStringLiteral("created_at timestamptz NOT NULL DEFAULT now()");
    if (!t->hasColumn(QStringLiteral("updated_at"))) cols << QStringLiteral("updated_at timestamptz NOT NULL DEFAULT now()");
    for (const auto& key : t->uniqueKeys) cols << QStringLiteral("UNIQUE (") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    out += QStringLiteral("CREATE TABLE IF NOT EXISTS public.%1 (\n  %2\n);\n").arg(t->sqlName, cols.join(QStringLiteral(",\n  ")));
    out += QStringLiteral("CREATE INDEX IF NOT EXISTS %1_organization_id_idx ON public.%1 (organization_id);\n").arg(t->sqlName);
    out += QStringLiteral("CREATE INDEX IF NOT EXISTS %1_updated_at_idx ON public.%1 (updated_at, id);\n").arg(t->sqlName);
    out += QStringLiteral("SELECT public.kx_attach_sync_table('public.%1');\n\n").arg(t->sqlName);
  }
  return out;
}

}  // namespace kx::db
