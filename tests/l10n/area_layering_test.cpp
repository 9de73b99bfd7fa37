// A feature area stands on the kit (src/shared), core and the texts: a file
// under src/features/A includes no header of another area src/features/B.
// Only the registration files (*_registration.cpp/h), which wire the areas
// together at start-up, may know every area.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "support/source_files.h"

namespace {

bool isRegistrationFile(const QString& relative) {
  static const QRegularExpression name(QStringLiteral(R"(_registration\.(cpp|h)$)"));
  return name.match(relative).hasMatch();
}

TEST(Layering, FeatureAreasIncludeNoOtherAreaOutsideRegistration) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"](features/([a-z_0-9]+)/[^">]+)[">])"),
                                          QRegularExpression::MultilineOption);
  QStringList offenders, unreadable;
  const auto sources = kx::test::sourceFiles({QStringLiteral("src/features")},
                                             {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  const int files = int(sources.size());
  for (const auto& file : sources) {
    const QString relative = file.relative.mid(int(qstrlen("src/features/")));
    if (isRegistrationFile(relative)) continue;
    const QString area = relative.section(QLatin1Char('/'), 0, 0);
    auto m = include.globalMatch(file.text);
    while (m.hasNext()) {
      const auto hit = m.next();
      if (hit.captured(2) == area) continue;
      offenders << relative + QLatin1Char(' ') + hit.captured(1);
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offenders.isEmpty()) << "includes of another area's header:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
