// Every layer stands on those below it alone: the texts (with the error kinds
// and timestamps of src/base) include nothing of core, core nothing of the
// screens, the kit (src/shared) nothing of the areas, the areas nothing of the
// wiring, the wiring nothing of the application; the database layer (src/core/db) stands
// on the utilities (and the texts' value type) alone. The build keeps the
// layers apart too (each compiles against the headers below it, and a call
// across them fails the link checks the application depends on); these name
// the include.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/source_files.h"

namespace {

// Each layer's folders and the folders above it that they may not include,
// by the file an include reaches however it is spelled.
struct LayerCase {
  QStringList dirs;
  QStringList above;
};

TEST(Layering, EachLayerIncludesNothingAboveIt) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  const LayerCase cases[] = {
      {{QStringLiteral("src/base"), QStringLiteral("src/l10n")},
       {QStringLiteral("src/core/"), QStringLiteral("src/shared/"), QStringLiteral("src/features/"),
        QStringLiteral("src/wiring/"), QStringLiteral("src/app/")}},
      {{QStringLiteral("src/core")},
       {QStringLiteral("src/shared/"), QStringLiteral("src/features/"), QStringLiteral("src/wiring/"),
        QStringLiteral("src/app/")}},
      {{QStringLiteral("src/shared")},
       {QStringLiteral("src/features/"), QStringLiteral("src/wiring/"), QStringLiteral("src/app/")}},
      {{QStringLiteral("src/features")}, {QStringLiteral("src/wiring/"), QStringLiteral("src/app/")}},
      {{QStringLiteral("src/wiring")}, {QStringLiteral("src/app/")}},
  };
  for (const LayerCase& layer : cases) {
    QStringList offenders, unreadable;
    const auto files = kx::test::sourceFiles(layer.dirs, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
    for (const auto& file : files)
      for (const auto& inc : kx::test::includesOf(file))
        for (const QString& above : layer.above)
          if (inc.file.startsWith(above))
            offenders << QStringLiteral("%1:%2 %3").arg(file.relative).arg(inc.line).arg(inc.written);
    EXPECT_FALSE(files.empty()) << layer.dirs.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << "includes from above " << layer.dirs.join(QLatin1Char(' ')).toStdString()
                                     << ":\n"
                                     << offenders.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(Layering, DatabaseLayerIncludesOnlyItselfAndTheUtilities) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  static const QRegularExpression include(
      QStringLiteral(R"re(^\s*#\s*include\s*"((core|shared|features|l10n)/[^"]+)")re"),
      QRegularExpression::MultilineOption);
  // A table may hold a text in its three languages (the value type alone).
  static const QRegularExpression allowed(QStringLiteral(R"(^(core/(db|util)/|base/|l10n/text\.h$))"));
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
