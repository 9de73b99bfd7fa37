// The screens take every icon from the kit's one table (kit::icons): no file
// under src/features or src/shared writes a Material code point itself.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

TEST(IconTable, ScreensWriteNoCodePointOfTheirOwn) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  // A code point of the icon font's private use area, U+E000 to U+F8FF, as a
  // literal of four hex digits (colours such as 0xFF1E88E5 have more).
  static const QRegularExpression literal(QStringLiteral(R"(\b0[xX](?:[eE][0-9a-fA-F]{3}|[fF][0-8][0-9a-fA-F]{2})\b)"));
  const QString table = QStringLiteral("src/shared/widgets/icons.h");
  QStringList offenders;
  int files = 0;
  for (const QString folder : {QStringLiteral("src/features"), QStringLiteral("src/shared")}) {
    QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile f(it.next());
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
      ++files;
      const QString relative = f.fileName().mid(root.size() + 1);
      if (relative == table) continue;
      int line = 0;
      for (const QByteArray& text : f.readAll().split('\n')) {
        ++line;
        const auto hit = literal.match(QString::fromUtf8(text));
        if (hit.hasMatch()) offenders << relative + QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + hit.captured();
      }
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_TRUE(offenders.isEmpty()) << "code points outside kit::icons:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
