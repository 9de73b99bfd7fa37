// Walks every text table: each text exists in German, English and French.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include "l10n/text_tables.h"
#include "support/source_files.h"

namespace kx {
namespace {

TEST(TextTablesTest, EveryTextExistsInAllThreeLanguages) {
  // With no tables the loops below would check nothing and pass.
  ASSERT_FALSE(allTextTables().empty());
  QSet<QString> areas;
  // An area may occur once in the list and a key once in its table. The same key in two areas is
  // allowed, because keys starts empty for each table.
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
        // A missing text ends the test here, so the tables after it are not checked in that run.
        // Going on would report the same gap again as an empty text.
        ASSERT_NE(raw, nullptr);
        const QByteArray bytes(raw);
        // trimmed() strips white space at both ends, so a text of blanks counts as empty.
        EXPECT_FALSE(bytes.trimmed().isEmpty()) << "empty text in language " << static_cast<int>(lang);
        // Valid UTF-8: decoding and encoding again gives the same bytes.
        EXPECT_EQ(QString::fromUtf8(bytes).toUtf8(), bytes);
        // fromUtf8() puts U+FFFD in place of bytes it cannot decode, which the comparison above
        // notices. This line adds the text that was saved with U+FFFD already in it: that is valid
        // UTF-8 and survives the round trip.
        EXPECT_FALSE(QString::fromUtf8(bytes).contains(QChar::ReplacementCharacter));
      }
    }
  }
}

// A table header that is not registered would escape the walk above.
TEST(TextTablesTest, EveryTableInTheSourcesIsRegistered) {
  // The declarations are read from the source files at run time, so without a source folder there
  // is nothing to compare.
  if (test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  QSet<QString> registered;
  for (const TextTable* table : allTextTables()) registered.insert(QString::fromLatin1(table->area));

  // With the multiline option ^ matches at the start of a line, so the macro has to come first on
  // its line; its own #define does not match. Group 1 is the first argument: KX_TEXT_TABLE(events,
  // ...) gives "events".
  static const QRegularExpression declared(QStringLiteral(R"(^\s*KX_TEXT_TABLE\(\s*(\w+)\s*,)"),
                                           QRegularExpression::MultilineOption);
  // A file that cannot be read might declare a table, so it fails the test instead of being passed
  // over.
  QStringList unreadable;
  const auto files =
      test::sourceFiles({QStringLiteral("src")}, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, &unreadable);
  EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(QLatin1Char(' ')).toStdString();
  int found = 0;
  for (const auto& file : files) {
    const QString& path = file.relative;
    auto m = declared.globalMatch(file.text);
    while (m.hasNext()) {
      const QString area = m.next().captured(1);
      // Counts declarations, not distinct areas, which the comparison after the loop relies on.
      ++found;
      EXPECT_TRUE(registered.contains(area))
          << area.toStdString() << " in " << path.toStdString() << " is missing from l10n/text_tables.cpp";
    }
  }
  // The loop finds areas that are declared but not registered; the count finds the reverse, and an
  // area declared twice. Five declarations against four registered areas fail even if each name is
  // known.
  EXPECT_EQ(found, registered.size());
}

// A French text equal to its German one is either a name or the same word in
// both languages, or a text that stays German in every language on purpose;
// any other is a translation forgotten. Each allowed entry is listed here.
TEST(TextTablesTest, FrenchEqualsGermanOnlyWhereAllowed) {
  // Entries have the form area.key, as built in the loop below. An entry excuses an equal pair but
  // does not demand one, so its texts may also differ.
  const QStringList sameWord = {
      // Names, abbreviations, signs and words French writes the same.
      "shared.moduleChallenges",
      "shared.productName",
      "account.roleAdmin",
      "account.roleSuperadmin",
      "account.roleSenior",
      "account.versionPrefix",
      "adminConsole.testBadge",
      "adminSections.typePyramid",
      "adminSync.powerSync",
      "challengeSocial.formatStory",
      "challengeSocial.tabGlobal",
      "challengeSocial.tabClubs",
      "championshipScreens.colDiff",
      "championship.phaseFinal",
      "clubAdmin.address",
      "clubChallenges.rankChampion",
      "clubChallenges.sectionBattle",
      "clubChallenges.sectionProfile",
      "clubChallenges.unitCm",
      "clubChallenges.unitM",
      "clubChallenges.seasonField",
      "syncThings.club_challenge_seasons",
      "clubChallenges.pdfRank",
      "widgets.versionPrefix",
      "duels.versus",
      "evaluation.tabPyramid",
      "evaluation.versus",
      "evaluation.medalBronze",
      "events.modeList",
      "events.missingTitle",
      "events.waitingSuffix",
      "home.tabChat",
      "home.roleLabel1",
      "home.roleLabel3",
      "home.roleLabel6",
      "home.styleMaterial",
      "home.styleCupertino",
      "home.effectFanny",
      "home.effectUpdate",
      "masterdata.importFile",
      "masterdata.infosSuffix",
      "masterdata.logo",
      "pdf.pyramidTitle",
      "pdf.posLabel",
      "pdf.diffLabel",
      "pickers.ok",
      "presentation.pageBrotzeit",
      "presentation.fannys",
      "presentation.doublette",
      "presentation.triplette",
      "presentation.chainSchoch",
      "systems.name3",
      "systems.standard",
      "systems.barrage",
      "scoreboardRemote.brotzeit",
      "tadminSections.slotPre",
      "tadminActions.csvPosition",
      "tadminActions.teamPre",
      "tsetupLabels.typePyramid",
      "tsetupLabels.doublette",
      "tsetupLabels.triplette",
      "tsetupLabels.endsHelpPost",
      "tsetupLabels.notFound",
      "tsetupWizard.emptyValue",
      "tsetupTab.shortMini",
      "tsetupFields.tbSchoch",
      "turnierResults.colBuchholz",
      "turnierResults.colSchoch",
      "turnierResults.colDiff",
      "turnierResults.colQuotient",
      "turnierResults.critQuotient",
      "turnierResults.poule",
      "turnierRun.koFinal",
      "pdf.fileSeason",
      "pdf.fileChallenge",
      "syncRefused.reasonEnd",
      "helpers.noticeShiftWhen",
  };
  // Kept apart from the list above because the reason differs; the check treats both alike.
  const QStringList germanEverywhere = {
      // The tournament systems area, and the entries that lead to it.
      "home.rulesSystems",
      "tsetupCreate.advisorButton",
      "tsetupCreate.rulesButton",
  };
  // Collected and reported together at the end, so one run names all the texts concerned.
  QStringList forgotten;
  for (const TextTable* table : allTextTables())
    for (const Text* t : *table) {
      // The comparison is exact: a difference in case or in a single space already counts as a
      // translation.
      if (t->in(Language::fr) != t->in(Language::de)) continue;
      const QString area = QString::fromLatin1(table->area);
      // For example "pdf" and "posLabel" become "pdf.posLabel", the form used in both lists.
      const QString key = area + QLatin1Char('.') + QString::fromLatin1(t->key);
      // The guidesSystems area is excused as a whole, so its texts need no entries of their own.
      if (area == QLatin1String("guidesSystems") || sameWord.contains(key) || germanEverywhere.contains(key)) continue;
      forgotten << key + QStringLiteral(" \"") + t->in(Language::de) + QLatin1Char('"');
    }
  EXPECT_TRUE(forgotten.isEmpty()) << "French equal to German:\n" << forgotten.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kx
