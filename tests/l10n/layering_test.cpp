// Every layer stands on those below it alone: core and the texts include
// nothing of the screens, the kit (src/shared) nothing of the areas, the
// areas nothing of the application; the database layer (src/core/db) stands
// on the utilities (and the texts' value type) alone. Calls across layers
// the build's kugelix_core_links and kugelix_kit_links programs catch.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

TEST(Layering, CoreAndTextsIncludeNoScreenCode) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression screenSide(QStringLiteral(R"(^\s*#\s*include\s*[<"](shared|features)/)"),
                                             QRegularExpression::MultilineOption);
  QStringList offenders;
  int files = 0;
  for (const char* dir : {"src/core", "src/l10n"}) {
    QDirIterator it(root + QLatin1Char('/') + QLatin1String(dir), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
      ++files;
      if (screenSide.match(QString::fromUtf8(f.readAll())).hasMatch()) offenders << f.fileName();
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

// Each layer's folders and the folders above it that they may not include.
struct LayerCase {
  QStringList dirs;
  QString above;
};

TEST(Layering, KitAndAreasIncludeNothingAboveThem) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  const LayerCase cases[] = {
      {{QStringLiteral("src/shared")}, QStringLiteral("features|app")},
      {{QStringLiteral("src/features")}, QStringLiteral("app")},
  };
  for (const LayerCase& layer : cases) {
    const QRegularExpression above(QStringLiteral(R"(^\s*#\s*include\s*[<"](%1)/)").arg(layer.above),
                                   QRegularExpression::MultilineOption);
    QStringList offenders;
    int files = 0;
    for (const QString& dir : layer.dirs) {
      QDirIterator it(root + QLatin1Char('/') + dir, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                      QDirIterator::Subdirectories);
      while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ++files;
        if (above.match(QString::fromUtf8(f.readAll())).hasMatch()) offenders << f.fileName();
      }
    }
    EXPECT_GT(files, 0) << layer.dirs.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << "include " << layer.above.toStdString() << ":\n"
                                     << offenders.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(Layering, DatabaseLayerIncludesOnlyItselfAndTheUtilities) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"((core|shared|features|l10n)/[^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  // A table may hold a text in its three languages (the value type alone).
  static const QRegularExpression allowed(QStringLiteral(R"(^(core/(db|util)/|l10n/text\.h$))"));
  QStringList offenders;
  int files = 0;
  QDirIterator it(root + QStringLiteral("/src/core/db"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    ++files;
    auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
    while (m.hasNext()) {
      const QString header = m.next().captured(1);
      if (!allowed.match(header).hasMatch()) offenders << f.fileName() + QLatin1Char(' ') + header;
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
