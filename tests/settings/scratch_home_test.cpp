// Every test program runs in a home of its own (support/scratch_home.h):
// each place the application stores settings, caches, photos, documents or
// the file dialog's history lies in it, not in the home of whoever runs the
// tests, the programs a test starts see it too, and it is gone when the
// process that made it ends, but not when a child forked from it does.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "core/settings/preference_store.h"
#include "support/scratch_home.h"

namespace kx {
namespace {

TEST(ScratchHome, EveryPlaceTheApplicationWritesLiesInTheProgramsOwnHome) {
  const QString home = QDir::homePath();
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  EXPECT_NE(QDir(home).canonicalPath(), QDir(QString::fromLocal8Bit(user->pw_dir)).canonicalPath());
  EXPECT_TRUE(home.startsWith(QDir::tempPath() + QStringLiteral("/kx-home-"))) << home.toStdString();
  using L = QStandardPaths;
  for (auto location : {L::AppDataLocation, L::AppLocalDataLocation, L::CacheLocation, L::GenericCacheLocation,
                        L::AppConfigLocation, L::GenericConfigLocation, L::DocumentsLocation, L::PicturesLocation,
                        L::GenericDataLocation, L::RuntimeLocation}) {
    const QString at = L::writableLocation(location);
    EXPECT_TRUE(at.startsWith(home + QLatin1Char('/'))) << int(location) << ": " << at.toStdString();
  }
  EXPECT_TRUE(PreferenceStore::defaultFilePath().startsWith(home + QLatin1Char('/')));

  QProcess child;
  child.start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf %s \"$HOME:$XDG_DATA_HOME\"")});
  ASSERT_TRUE(child.waitForFinished(-1));
  EXPECT_EQ(QString::fromLocal8Bit(child.readAllStandardOutput()),
            home + QLatin1Char(':') + L::writableLocation(L::GenericDataLocation));
}

TEST(ScratchHome, IsRemovedByTheProcessThatMadeItAlone) {
  const QStringList names = {QStringLiteral("HOME"),           QStringLiteral("XDG_CONFIG_HOME"),
                             QStringLiteral("XDG_DATA_HOME"),  QStringLiteral("XDG_STATE_HOME"),
                             QStringLiteral("XDG_CACHE_HOME"), QStringLiteral("XDG_RUNTIME_DIR")};
  QList<QByteArray> were;
  for (const QString& n : names) were << qgetenv(n.toLatin1().constData());

  auto* other = new testing::ScratchHome;
  const QString path = other->path();
  EXPECT_EQ(QDir::homePath(), path);
  const QString stored =
      QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/left.json");
  ASSERT_TRUE(QDir().mkpath(QFileInfo(stored).path()));
  QFile f(stored);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{}");
  f.close();

  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    delete other;  // as a death test's child ends
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(QFile::exists(stored)) << "a forked child removed its parent's home";

  delete other;
  EXPECT_FALSE(QFileInfo::exists(path));
  for (int i = 0; i < names.size(); ++i) qputenv(names[i].toLatin1().constData(), were[i]);
  EXPECT_NE(QDir::homePath(), path);
}

}  // namespace
}  // namespace kx
