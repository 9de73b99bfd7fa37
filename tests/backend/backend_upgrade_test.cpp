// A backend that was set up by an earlier version and then migrated by this
// one ends with what a new backend has: every column, rule, procedure and index.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
#include <QTemporaryDir>

#include "backend_fixture.h"

namespace {

// The schema as lines that do not depend on the order things were made in.
const char* const kSchemaLines = R"sql(
SELECT x FROM (
  SELECT 'column ' || table_name || '.' || column_name || ' ' || data_type || ' null:' || is_nullable ||
         ' default:' || coalesce(column_default, '-')
    FROM information_schema.columns WHERE table_schema IN ('public', 'auth', 'storage')
  UNION ALL
  SELECT 'trigger ' || c.relname || ' ' || pg_get_triggerdef(t.oid)
    FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace
   WHERE n.nspname IN ('public', 'auth', 'storage') AND NOT t.tgisinternal
  UNION ALL
  SELECT 'procedure ' || n.nspname || '.' || p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ') ' ||
         md5(pg_get_functiondef(p.oid))
    FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
   WHERE n.nspname IN ('public', 'auth', 'storage') AND p.prokind = 'f'
  UNION ALL
  SELECT 'index ' || indexdef FROM pg_indexes WHERE schemaname IN ('public', 'auth', 'storage')
  UNION ALL
  SELECT 'policy ' || tablename || ' ' || policyname || ' ' || cmd || ' ' || coalesce(qual, '-') || ' ' ||
         coalesce(with_check, '-')
    FROM pg_policies WHERE schemaname IN ('public', 'auth', 'storage')
) s(x) ORDER BY x
)sql";

QString sourceRoot() { return qEnvironmentVariable("KX_SOURCE_DIR"); }

QString run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
            const QByteArray& input = {}) {
  QProcess p;
  if (!env.isEmpty()) p.setProcessEnvironment(env);
  p.start(program, args);
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(-1);
  EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ' ' << args.join(' ').toStdString() << ": "
                             << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString git(const QStringList& args) { return run(QStringLiteral("git"), QStringList{"-C", sourceRoot()} + args); }

}  // namespace

TEST(NothingLostUpgrade, ABackendOfAnEarlierVersionMigratedAgainHasWhatANewOneHas) {
  ASSERT_FALSE(sourceRoot().isEmpty());
  // The version before the last change of the synced tables (the one that
  // made them, when they never changed since).
  const QString synced = QStringLiteral("backend/migrations/050_synced_tables.sql");
  const QString last = git({"log", "-n", "1", "--format=%H", "--", synced}).trimmed();
  ASSERT_FALSE(last.isEmpty());
  QString earlier = last + QStringLiteral("^");
  if (!git({"ls-tree", "--name-only", earlier, synced}).contains(synced)) earlier = last;

  QTemporaryDir work(QDir::tempPath() + QStringLiteral("/kx-upgrade-XXXXXX"));
  ASSERT_TRUE(work.isValid());
  // The clusters below run as the database's own system user when started as root.
  QFile::setPermissions(work.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
  const QString old = work.filePath(QStringLiteral("migrations"));
  ASSERT_TRUE(QDir().mkpath(old));
  for (const QString& path :
       git({"ls-tree", "--name-only", earlier, "backend/migrations/"}).split('\n', Qt::SkipEmptyParts)) {
    QFile f(old + QLatin1Char('/') + path.section(QLatin1Char('/'), -1));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QString text = git({"show", earlier + QLatin1Char(':') + path});
    // A column the table definitions gained after that version.
    if (path == synced) {
      const QString later = QStringLiteral("\n  voice_assistant boolean DEFAULT false,");
      ASSERT_TRUE(text.contains(later));
      text.replace(text.indexOf(later), later.size(), QString());
    }
    f.write(text.toUtf8());
  }

  const QString script = sourceRoot() + QStringLiteral("/scripts/backend");
  // A backend of its own: its folder, its port; stopped at the end.
  struct Backend {
    QString script;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    Backend(const QString& s, const QString& dir) : script(s) {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      env.insert(QStringLiteral("KX_BACKEND_DIR"), dir);
      env.insert(QStringLiteral("KX_BACKEND_THROWAWAY"), QStringLiteral("1"));
      env.insert(QStringLiteral("KX_PG_PORT"), QString::number(probe.serverPort()));
    }
    ~Backend() { run(script, {"stop"}, env); }
    QString operator()(const QStringList& args, const QByteArray& input = {}) { return run(script, args, env, input); }
  };

  Backend upgraded(script, work.filePath(QStringLiteral("upgraded")));
  upgraded.env.insert(QStringLiteral("KX_BACKEND_TEMPLATES"), QString());  // made from the earlier files
  upgraded.env.insert(QStringLiteral("KX_MIGRATIONS_DIR"), old);
  upgraded({"migrate"});
  // A row the upgrade must keep, and that a required column must not trip over.
  upgraded({"psql", "-c",
            "INSERT INTO public.players (id, organization_id, first_name, last_name, created_at, updated_at) "
            "VALUES ('kept', 'club', 'Kept', 'Row', now(), now())"});
  upgraded.env.remove(QStringLiteral("KX_MIGRATIONS_DIR"));
  upgraded({"migrate"});
  // Again: with nothing changed nothing is applied twice.
  upgraded({"migrate"});
  const QStringList after = upgraded({"psql", "-tA"}, kSchemaLines).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(upgraded({"psql", "-tA", "-c", "SELECT first_name FROM public.players WHERE id = 'kept'"}).trimmed(),
            "Kept");

  Backend fresh(script, work.filePath(QStringLiteral("fresh")));
  fresh({"migrate"});
  const QStringList made = fresh({"psql", "-tA"}, kSchemaLines).split('\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(made.isEmpty());
  const QSet<QString> a(made.begin(), made.end()), b(after.begin(), after.end());
  QStringList missing = (a - b).values(), extra = (b - a).values();
  missing.sort();
  extra.sort();
  EXPECT_TRUE(missing.isEmpty()) << "only on a new backend:\n" << missing.join('\n').toStdString();
  EXPECT_TRUE(extra.isEmpty()) << "only on the upgraded one:\n" << extra.join('\n').toStdString();
}
