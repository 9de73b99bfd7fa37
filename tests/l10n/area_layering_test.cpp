// A feature area stands on the kit (src/shared), core and the texts: a file
// under src/features/A includes no header of another area src/features/B.
// Only the registration files (*_registration.cpp/h), which wire the areas
// together at start-up, may know every area.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

bool isRegistrationFile(const QString& relative) {
  static const QRegularExpression name(QStringLiteral(R"(_registration\.(cpp|h)$)"));
  return name.match(relative).hasMatch();
}

TEST(Layering, FeatureAreasIncludeNoOtherAreaOutsideRegistration) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"](features/([a-z_0-9]+)/[^">]+)[">])"),
                                          QRegularExpression::MultilineOption);
  const QString base = root + QStringLiteral("/src/features/");
  QStringList offenders;
  int files = 0;
  QDirIterator it(base, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    ++files;
    const QString relative = f.fileName().mid(base.size());
    if (isRegistrationFile(relative)) continue;
    const QString area = relative.section(QLatin1Char('/'), 0, 0);
    auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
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
