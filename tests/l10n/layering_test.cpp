// Everything below the screens stands on its own: nothing under src/core or
// src/l10n may include the screen side (src/shared, src/features).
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

}  // namespace
