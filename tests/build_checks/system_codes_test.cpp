// A tournament system is told by its row in core/turnier/system_table: no
// file outside the table compares a system code with a bare number or
// switches over the codes, and no file but the table names a system.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "support/source_files.h"

namespace {

struct Offence {
  const char* what;
  QRegularExpression pattern;
};

TEST(SystemCodes, OnlyTheTableComparesOrNamesThem) {
  ASSERT_FALSE(kx::test::sourceRoot().isEmpty()) << "KX_SOURCE_DIR not set: the check cannot read the sources";
  // A name that holds a system code: `system`, `sys`, `tournamentSystem`,
  // `t.system`, `d.system()`, `systemOf(in)`, `tournamentSystem.value_or(0)`.
  const QString code = QStringLiteral(R"((?:\b\w*[sS]ystem\w*|\bsys)(?:\([^()]*\))?(?:\.value_or\(\d+\))?)");
  const std::vector<Offence> offences{
      {"compares a system code with a number",
       QRegularExpression(code + QStringLiteral(R"(\s*(?:==|!=|<=|>=|<(?!<)|>(?!>))\s*-?\d)"))},
      {"compares a number with a system code",
       QRegularExpression(QStringLiteral(R"(\b\d+\s*(?:==|!=)\s*)") + code + QStringLiteral(R"(\b)"))},
      {"switches over the system codes",
       QRegularExpression(QStringLiteral(R"(switch\s*\()") + code + QStringLiteral(R"(\)\s*\{\s*case\s+\d)"))},
      {"holds a list of system codes", QRegularExpression(QStringLiteral(R"(\w*[sS]ystems?\w*\s*\{\s*\d+\s*,\s*\d+)"))},
      {"names a system with texts of its own",
       QRegularExpression(QStringLiteral(
           R"re("(?:Schweizer System|Maastrichter System|Nunkirchner System|Poule-System|Doppel-K\.-o\.-System|Liga / Jeder gegen jeden)")re"))},
  };
  const QStringList exempt{QStringLiteral("src/core/turnier/system_table.cpp"),
                           QStringLiteral("src/l10n/texts/system_texts.h")};
  // The guides' catalogue (German rule texts, own keys) and the engine's log lines (the draw's and the
  // split rules' names in it) are no names of a code.
  const QStringList namesAllowed{QStringLiteral("src/core/guides/"),
                                 QStringLiteral("src/core/repositories/turnier_draw.cpp"),
                                 QStringLiteral("src/core/turnier/split_rules.cpp")};
  QStringList found;
  QStringList unreadable;
  const auto files =
      kx::test::sourceFiles({QStringLiteral("src")}, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  for (const auto& file : files) {
    // Named, not bound: a lambda below may take them.
    const QString& relative = file.relative;
    const QString& text = file.text;
    if (exempt.contains(relative)) continue;
    for (const auto& o : offences) {
      const bool naming = QByteArray(o.what).startsWith("names");
      if (naming && std::any_of(namesAllowed.begin(), namesAllowed.end(),
                                [&](const QString& p) { return relative.startsWith(p); }))
        continue;
      for (auto m = o.pattern.globalMatch(text); m.hasNext();) {
        const auto hit = m.next();
        const int line = kx::test::lineOf(text, hit.capturedStart());
        found << relative + QLatin1Char(':') + QString::number(line) + QStringLiteral(" ") +
                     QString::fromLatin1(o.what) + QStringLiteral(": ") + hit.captured().simplified();
      }
    }
  }
  EXPECT_GT(files.size(), 100u);
  EXPECT_TRUE(found.isEmpty()) << "system codes outside their table:\n" << found.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
