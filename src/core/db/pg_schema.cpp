#include "core/db/pg_schema.h"

#include "core/db/app_database.h"

namespace kx::db {

namespace {
QString pgType(ColKind k) {
  switch (k) {
    case ColKind::Text: return QStringLiteral("text");
    case ColKind::Integer: return QStringLiteral("bigint");
    case ColKind::Real: return QStringLiteral("double precision");
    case ColKind::Boolean: return QStringLiteral("boolean");
    case ColKind::Timestamp: return QStringLiteral("timestamptz");
  }
  return QStringLiteral("text");
}

QString pgDefault(const ColumnInfo& c) {
  if (!c.defaultLiteral) return {};
  if (c.kind == ColKind::Boolean)
    return *c.defaultLiteral == QLatin1String("0") ? QStringLiteral("false") : QStringLiteral("true");
  return *c.defaultLiteral;
}
}  // namespace

QSet<QString> handWrittenBackendTables() {
  return {QStringLiteral("organizations"), QStringLiteral("users"), QStringLiteral("organization_invitations")};
}

QString postgresSyncedTablesSql(const QSet<QString>& skip) {
  QString out = QStringLiteral(
      "-- Generated from the application's table definitions (kugelix-pg-schema); do not edit by hand.\n"
      "-- Foreign keys stay local: rows of one change arrive table by table.\n"
      "-- Re-applied whenever it changes: on a backend that has the tables already it adds\n"
      "-- the columns they lack and attaches only the tables new to it.\n\n"
      "-- A required column added to a table that has rows: required once none lacks it.\n"
      "CREATE OR REPLACE FUNCTION public.kx_require_column(p_table regclass, p_column text) RETURNS void\n"
      "LANGUAGE plpgsql AS $$\n"
      "DECLARE\n"
      "  missing boolean;\n"
      "BEGIN\n"
      "  IF (SELECT attnotnull FROM pg_attribute WHERE attrelid = p_table AND attname = p_column) THEN\n"
      "    RETURN;\n"
      "  END IF;\n"
      "  EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I IS NULL)', p_table, p_column) INTO missing;\n"
      "  IF NOT missing THEN\n"
      "    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET NOT NULL', p_table, p_column);\n"
      "  END IF;\n"
      "END\n"
      "$$;\n"
      "REVOKE ALL ON FUNCTION public.kx_require_column(regclass, text) FROM PUBLIC;\n\n");
  for (const TableInfo* t : schemaTables()) {
    if (skip.contains(t->sqlName)) continue;
    QStringList cols, adds, required;
    auto column = [&](const QString& name, const QString& type, bool notNull, const QString& def) {
      QString d = name + QLatin1Char(' ') + type;
      if (name == QLatin1String("id")) {
        cols << d + QStringLiteral(" PRIMARY KEY");
        return;
      }
      QString tail = def.isEmpty() ? QString() : QStringLiteral(" DEFAULT ") + def;
      cols << d + (notNull ? QStringLiteral(" NOT NULL") : QString()) + tail;
      // Without a default a required column cannot be added to rows that exist.
      if (notNull && def.isEmpty()) required << name;
      adds << QStringLiteral("ADD COLUMN IF NOT EXISTS ") + d +
                  (notNull && !def.isEmpty() ? QStringLiteral(" NOT NULL") : QString()) + tail;
    };
    for (const auto& c : t->columns) column(c.sqlName, pgType(c.kind), !c.nullable, pgDefault(c));
    if (!t->hasColumn(QStringLiteral("created_at")))
      column(QStringLiteral("created_at"), QStringLiteral("timestamptz"), true, QStringLiteral("now()"));
    if (!t->hasColumn(QStringLiteral("updated_at")))
      column(QStringLiteral("updated_at"), QStringLiteral("timestamptz"), true, QStringLiteral("now()"));
    for (const auto& key : t->uniqueKeys)
      cols << QStringLiteral("UNIQUE (") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
    out += QStringLiteral("CREATE TABLE IF NOT EXISTS public.%1 (\n  %2\n);\n")
               .arg(t->sqlName, cols.join(QStringLiteral(",\n  ")));
    if (!adds.isEmpty())
      out += QStringLiteral("ALTER TABLE public.%1\n  %2;\n").arg(t->sqlName, adds.join(QStringLiteral(",\n  ")));
    for (const QString& c : required)
      out += QStringLiteral("SELECT public.kx_require_column('public.%1', '%2');\n").arg(t->sqlName, c);
    out += QStringLiteral("CREATE INDEX IF NOT EXISTS %1_organization_id_idx ON public.%1 (organization_id);\n")
               .arg(t->sqlName);
    out +=
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1_updated_at_idx ON public.%1 (updated_at, id);\n").arg(t->sqlName);
    // Attached once: the later migrations' rules on it stay as they are.
    out +=
        QStringLiteral(
            "SELECT public.kx_attach_sync_table('public.%1') WHERE NOT EXISTS (\n"
            "  SELECT 1 FROM pg_trigger WHERE tgrelid = 'public.%1'::regclass AND tgname = 'kx_touch_updated_at');\n\n")
            .arg(t->sqlName);
  }
  return out;
}

}  // namespace kx::db
