// A feature area stands on the kit (src/shared), core and the texts: a file
// under src/features/A includes no header of another area src/features/B,
// however the include is spelled (`features/B/x.h`, `../B/x.h`, a path from
// the root), whatever the file is called: only the wiring (src/wiring), which
// registers the areas with the kit at start-up, knows every area. The build
// keeps the same wall (each area compiles against its own files alone and links on the
// kit and core alone); this check names the include that breaks it.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/source_files.h"

namespace {

QString areaOf(const QString& relative) {
  if (!relative.startsWith(QLatin1String("src/features/"))) return {};
  return relative.section(QLatin1Char('/'), 2, 2);
}

TEST(Layering, FeatureAreasIncludeNoOtherArea) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  QStringList offenders, unreadable;
  const auto sources = kx::test::sourceFiles({QStringLiteral("src/features")},
                                             {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  for (const auto& file : sources) {
    const QString area = areaOf(file.relative);
    for (const auto& inc : kx::test::includesOf(file)) {
      const QString reached = areaOf(inc.file);
      if (reached.isEmpty() || reached == area) continue;
      offenders << QStringLiteral("%1:%2 %3").arg(file.relative).arg(inc.line).arg(inc.written);
    }
  }
  EXPECT_GT(sources.size(), 100u);
  EXPECT_TRUE(offenders.isEmpty()) << "includes of another area's header:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

// Every spelling of an include reaches the file the compiler would open.
TEST(Layering, IncludesResolveLikeTheCompiler) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  const QString root = kx::test::sourceRoot();
  kx::test::SourceFile file{QStringLiteral("src/features/games/planted.cpp"),
                            QStringLiteral("#include \"features/home/home_shell.h\"\n"
                                           "#include \"../home/home_shell.h\"\n"
                                           "  #  include \"%1/src/features/home/home_shell.h\"\n"
                                           "#include <QString>\n"
                                           "#include \"shared/widgets/kit_buttons.h\"\n")
                                .arg(root)};
  const auto incs = kx::test::includesOf(file);
  ASSERT_EQ(incs.size(), 5u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(incs[size_t(i)].file, QStringLiteral("src/features/home/home_shell.h")) << i;
  EXPECT_EQ(incs[3].file, QString());
  EXPECT_EQ(incs[4].file, QStringLiteral("src/shared/widgets/kit_buttons.h"));
  EXPECT_EQ(incs[2].line, 3);
}

}  // namespace
