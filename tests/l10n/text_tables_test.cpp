// Walks every text table: each text exists in German, English and French.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "l10n/text_tables.h"

namespace kx {
namespace {

TEST(TextTablesTest, EveryTextExistsInAllThreeLanguages) {
  ASSERT_FALSE(allTextTables().empty());
  QSet<QString> areas;
  for (const TextTable* table : allTextTables()) {
    SCOPED_TRACE(table->area);
    EXPECT_FALSE(areas.contains(QString::fromLatin1(table->area))) << "area registered twice";
    areas.insert(QString::fromLatin1(table->area));
    EXPECT_GT(table->count, 0u);
    QSet<QString> keys;
    for (const Text* t : *table) {
      SCOPED_TRACE(t->key);
      EXPECT_FALSE(keys.contains(QString::fromLatin1(t->key)));
      keys.insert(QString::fromLatin1(t->key));
      for (Language lang : {Language::de, Language::en, Language::fr}) {
        const char* raw = t->raw(lang);
        ASSERT_NE(raw, nullptr);
        const QByteArray bytes(raw);
        EXPECT_FALSE(bytes.trimmed().isEmpty()) << "empty text in language " << static_cast<int>(lang);
        // Valid UTF-8: decoding and encoding again gives the same bytes.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        EXPECT_FALSE(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
      }
    }
  }
}

// A table header that is not registered would escape the walk above.
TEST(TextTablesTest, EveryTableInTheSourcesIsRegistered) {
  const QString root = qEnvironmentVariable("KX_SOURCE_DIR");
  if (root.isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  QSet<QString> registered;
  for (const TextTable* table : allTextTables()) registered.insert(QString::fromLatin1(table->area));

  static const QRegularExpression declared(QStringLiteral(R"(^\s*KX_TEXT_TABLE\(\s*(\w+)\s*,)"),
                                           QRegularExpression::MultilineOption);
  QDirIterator it(QDir(root).filePath(QStringLiteral("src")), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                  QDir::Files, QDirIterator::Subdirectories);
  int found = 0;
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    auto m = declared.globalMatch(text);
    while (m.hasNext()) {
      const QString area = m.next().captured(1);
      ++found;
      EXPECT_TRUE(registered.contains(area)) << area.toStdString() << " in " << path.toStdString()
                                             << " is missing from l10n/text_tables.cpp";
    }
  }
  EXPECT_EQ(found, registered.size());
}

}  // namespace
}  // namespace kx
