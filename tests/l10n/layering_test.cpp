// Every layer stands on those below it alone: core and the texts include
// nothing of the screens, the kit (src/shared) nothing of the areas, the
// areas nothing of the application; the database layer (src/core/db) stands
// on the utilities (and the texts' value type) alone. Calls across layers
// the build's kugelix_core_links and kugelix_kit_links programs catch.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/source_files.h"

namespace {

TEST(Layering, CoreAndTextsIncludeNoScreenCode) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression screenSide(QStringLiteral(R"(^\s*#\s*include\s*[<"](shared|features)/)"),
                                             QRegularExpression::MultilineOption);
  QStringList offenders, unreadable;
  const auto files = kx::test::sourceFiles({QStringLiteral("src/core"), QStringLiteral("src/l10n")},
                                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  for (const auto& file : files)
    if (screenSide.match(file.text).hasMatch()) offenders << file.relative;
  EXPECT_FALSE(files.empty());
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

// Each layer's folders and the folders above it that they may not include.
struct LayerCase {
  QStringList dirs;
  QString above;
};

TEST(Layering, KitAndAreasIncludeNothingAboveThem) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  const LayerCase cases[] = {
      {{QStringLiteral("src/shared")}, QStringLiteral("features|app")},
      {{QStringLiteral("src/features")}, QStringLiteral("app")},
  };
  for (const LayerCase& layer : cases) {
    const QRegularExpression above(QStringLiteral(R"(^\s*#\s*include\s*[<"](%1)/)").arg(layer.above),
                                   QRegularExpression::MultilineOption);
    QStringList offenders, unreadable;
    const auto files =
        kx::test::sourceFiles(layer.dirs, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
    for (const auto& file : files)
      if (above.match(file.text).hasMatch()) offenders << file.relative;
    EXPECT_FALSE(files.empty()) << layer.dirs.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << "include " << layer.above.toStdString() << ":\n"
                                     << offenders.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(Layering, DatabaseLayerIncludesOnlyItselfAndTheUtilities) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"((core|shared|features|l10n)/[^"]+)")re"),
                                          QRegularExpression::MultilineOption);
  // A table may hold a text in its three languages (the value type alone).
  static const QRegularExpression allowed(QStringLiteral(R"(^(core/(db|util)/|l10n/text\.h$))"));
  QStringList offenders, unreadable;
  const auto files = kx::test::sourceFiles({QStringLiteral("src/core/db")},
                                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  for (const auto& file : files) {
    auto m = include.globalMatch(file.text);
    while (m.hasNext()) {
      const QString header = m.next().captured(1);
      if (!allowed.match(header).hasMatch()) offenders << file.relative + QLatin1Char(' ') + header;
    }
  }
  EXPECT_FALSE(files.empty());
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
