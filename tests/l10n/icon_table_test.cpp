// Every icon comes from one of two named tables: the screens' (kit::icons) and
// core's (kx::glyphs), whose shared glyphs the kit takes from core. No other
// file under src/core, src/features or src/shared writes a Material code point.
#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "support/source_files.h"

namespace {

TEST(IconTable, ScreensWriteNoCodePointOfTheirOwn) {
  if (kx::test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  // A code point of the icon font's private use area, U+E000 to U+F8FF, as a
  // literal of four hex digits (colours such as 0xFF1E88E5 have more).
  static const QRegularExpression literal(QStringLiteral(R"(\b0[xX](?:[eE][0-9a-fA-F]{3}|[fF][0-8][0-9a-fA-F]{2})\b)"));
  const QStringList tables{QStringLiteral("src/shared/widgets/icons.h"), QStringLiteral("src/core/design/glyphs.h")};
  QStringList offenders, unreadable;
  const auto files =
      kx::test::sourceFiles({QStringLiteral("src/core"), QStringLiteral("src/features"), QStringLiteral("src/shared")},
                            {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  for (const auto& file : files) {
    if (tables.contains(file.relative)) continue;
    for (auto it = literal.globalMatch(file.text); it.hasNext();) {
      const auto hit = it.next();
      offenders << file.relative + QLatin1Char(':') +
                       QString::number(kx::test::lineOf(file.text, hit.capturedStart())) + QLatin1Char(' ') +
                       hit.captured();
    }
  }
  EXPECT_FALSE(files.empty());
  EXPECT_TRUE(offenders.isEmpty()) << "code points outside kit::icons and kx::glyphs:\n"
                                   << offenders.join(QLatin1Char('\n')).toStdString();
}

// The kit names a glyph of core's table by core's name instead of a code point
// of its own, so no code point has two names.
TEST(IconTable, OneCodePointHasOneName) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  static const QRegularExpression entry(QStringLiteral(R"((\w+) = (0[xX][0-9a-fA-F]{4})\b)"));
  QHash<uint, QString> names;
  QStringList twice;
  for (const QString& table :
       {QStringLiteral("src/core/design/glyphs.h"), QStringLiteral("src/shared/widgets/icons.h")}) {
    QFile f(root + QLatin1Char('/') + table);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << table.toStdString();
    for (auto it = entry.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
      const auto m = it.next();
      const uint codePoint = m.captured(2).toUInt(nullptr, 16);
      const QString name = table + QLatin1Char(' ') + m.captured(1);
      if (names.contains(codePoint))
        twice << m.captured(2) + QLatin1Char(' ') + names[codePoint] + QStringLiteral(", ") + name;
      else names.insert(codePoint, name);
    }
  }
  EXPECT_GT(names.size(), 0);
  EXPECT_TRUE(twice.isEmpty()) << "code points with two names:\n" << twice.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
