// Notices the program writes are stored as what they say and read in the
// reader's language; texts stored before, or written by a person, read as
// they stand.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "l10n/date_format.h"
#include "l10n/stored_text.h"
#include "l10n/texts/helpers_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/texts/turnier_run_texts.h"
#include "support/source_files.h"

namespace kx {
namespace {

TEST(StoredText, ANoticeReadsInTheReadersLanguage) {
  const QString title = storedText(texts::clubChallenges::notifyTitle);
  const QString body = storedText(texts::clubChallenges::notifyBody, {QStringLiteral("Weitwurf %2 & Co")});
  const QString result = storedText(texts::turnierRun::resultNoticeBody,
                                    {QStringLiteral("3"), QStringLiteral("Anna"), QStringLiteral("Bert"),
                                     QStringLiteral("13"), QStringLiteral("7"), QStringLiteral("Anna")});
  const struct {
    QString stored;
    Language reader;
    QString expected;
  } cases[] = {
      {title, Language::de, QStringLiteral("Neue Challenge verfügbar")},
      {title, Language::fr, QStringLiteral("Nouveau défi disponible")},
      {body, Language::en,
       texts::clubChallenges::notifyBody.in(Language::en)
           .replace(QStringLiteral("%1"), QStringLiteral("Weitwurf %2 & Co"))},
      {result, Language::de, QStringLiteral("Runde 3\nAnna gegen Bert\n\nErgebnis: 13:7\nSieger: Anna")},
      {result, Language::fr, QStringLiteral("Tour 3\nAnna contre Bert\n\nRésultat : 13:7\nVainqueur : Anna")},
      // A person's words in the program's own form say only what they stand as.
      {QStringLiteral("Bis morgen!") + QChar(0x2063) + QStringLiteral("kx-text:+[\"Bis morgen!\"]"), Language::fr,
       QStringLiteral("Bis morgen!")},
      // Dressed as the program's text but saying something else: as typed.
      {QStringLiteral("harmlos") + QChar(0x2063) + QStringLiteral("kx-text:+[\"Konto gesperrt\"]"), Language::en,
       QStringLiteral("harmloskx-text:+[\"Konto gesperrt\"]")},
      {QStringLiteral("Hallo") + QChar(0x2063) + QStringLiteral("kx-text:clubChallenges.notifyTitle"), Language::de,
       QStringLiteral("Hallokx-text:clubChallenges.notifyTitle")},
      // Stored before, or by a person: as it stands.
      {QStringLiteral("Spielergebnis eingetragen"), Language::en, QStringLiteral("Spielergebnis eingetragen")},
      {QStringLiteral("Bis morgen!"), Language::fr, QStringLiteral("Bis morgen!")},
  };
  for (const auto& c : cases) EXPECT_EQ(shownText(c.stored, c.reader), c.expected) << c.stored.toStdString();
}

TEST(StoredText, TheStoredFormStartsWithTheGermanWording) {
  const QString body = storedText(texts::turnierRun::resultNoticeTitle);
  EXPECT_TRUE(body.startsWith(QStringLiteral("Spielergebnis eingetragen")));
  // What no later version knows any more reads as that German wording.
  const QString unknown = body.left(body.indexOf(QChar(0x2063)) + 1) + QStringLiteral("kx-text:gone.away []");
  EXPECT_EQ(shownText(unknown, Language::fr), QStringLiteral("Spielergebnis eingetragen"));
}

// A notice of several lines, its texts stored as what they say with names
// and line breaks between them, reads as the German whole where nothing
// decodes it and line by line in the reader's language.
TEST(StoredText, ANoticeOfSeveralLinesReadsLineByLine) {
  StoredLines lines;
  lines.add(texts::notices::youLostAgainst, {QStringLiteral("Anna [\"13\"]")}).plain(QStringLiteral("\n\n"));
  lines.add(texts::notices::resultLine, {QStringLiteral("0"), QStringLiteral("13")})
      .plain(QStringLiteral("\n  • Bert\n"));
  lines.add(texts::notices::enteredByLine, {QStringLiteral("Cleo")});
  const QString body = lines.stored();
  const QString german =
      QStringLiteral("Du hast gegen Anna [\"13\"] verloren.\n\nErgebnis: 0:13\n  • Bert\nEingetragen von: Cleo");
  EXPECT_TRUE(body.startsWith(german + QChar(0x2063)));
  EXPECT_EQ(shownText(body, Language::de), german);
  EXPECT_EQ(shownText(body, Language::fr),
            QStringLiteral("Tu as perdu contre Anna [\"13\"].\n\nRésultat : 0:13\n  • Bert\nSaisi par : Cleo"));
  // A greeting run into the text after it; a piece no later version knows reads as the German whole.
  const QString welcome = StoredLines()
                              .add(texts::notices::greeting, {QStringLiteral("Marie")})
                              .add(texts::notices::firstUserBody)
                              .stored();
  EXPECT_TRUE(shownText(welcome, Language::en).startsWith(QStringLiteral("Hi Marie, great to have you on board!")));
  const QString gone =
      welcome.left(welcome.indexOf(QChar(0x2063))) + QChar(0x2063) + QStringLiteral("kx-text:+[[\"gone.away\"]]");
  EXPECT_TRUE(shownText(gone, Language::fr).startsWith(QStringLiteral("Hallo Marie, schön, dass du dabei bist!")));
}

// A dated notice written on a device whose calendar data words the German
// day otherwise than this one's: it still reads as the program's, the German
// with the day as written there, the other languages with the day in their
// words; a German whole that is not what its pieces say stays the sender's.
TEST(StoredText, ADatedNoticeFromADeviceWithOtherCalendarDataIsStillTheProgramsText) {
  const QDate day(2027, 1, 2);
  const QString here = formatDate(QStringLiteral("MMMEd"), Language::de, day);
  const QString there = QStringLiteral("Samstag 2.1.");
  ASSERT_NE(here, there);
  StoredLines lines;
  lines.plain(QStringLiteral("Kuchenstand"))
      .addDated(texts::helpers::noticeShiftWhen, day, QStringLiteral("MMMEd"),
                {QStringLiteral("10:00"), QStringLiteral("12:00")});
  const QString written = lines.stored();
  ASSERT_EQ(written.count(here), 2);  // in the German whole and as the piece's value
  QString elsewhere = written;
  elsewhere.replace(here, there);
  const QString german = QStringLiteral("Kuchenstand — Samstag 2.1., 10:00–12:00");
  EXPECT_TRUE(elsewhere.startsWith(german + QChar(0x2063)));
  EXPECT_EQ(shownText(elsewhere, Language::de), german);
  for (Language lang : {Language::en, Language::fr}) {
    const QString shown = shownText(elsewhere, lang);
    EXPECT_EQ(shown, shownText(written, lang));
    EXPECT_TRUE(shown.contains(formatDate(QStringLiteral("MMMEd"), lang, day))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("kx-text"))) << shown.toStdString();
  }
  // The German whole saying another day than its pieces: the sender's own words.
  QString forged = elsewhere;
  forged.replace(0, german.size(), QStringLiteral("Kuchenstand — Sonntag 3.1., 10:00–12:00"));
  EXPECT_EQ(shownText(forged, Language::en), typedWords(forged));
}

// The calls that write a notice, each with what it passes: a text written
// into the call as it stands (a German literal) reads German to everyone.
QStringList literalNotices(const QString& code, const QString& file) {
  static const QRegularExpression call(QStringLiteral(R"(\b(insertNotice|insertWelcomeNotice)\s*\()"));
  static const QRegularExpression literal(
      QStringLiteral(R"((QStringLiteral|QString::fromUtf8|QLatin1String)\s*\(\s*"[^"]*[A-Za-zÄÖÜäöüß]{2})"));
  QStringList out;
  for (auto it = call.globalMatch(code); it.hasNext();) {
    const auto m = it.next();
    // The call's arguments: up to its closing parenthesis.
    int depth = 1;
    qsizetype i = m.capturedEnd();
    for (; i < code.size() && depth > 0; ++i)
      depth += code[i] == QLatin1Char('(') ? 1 : code[i] == QLatin1Char(')') ? -1 : 0;
    const QString args = code.mid(m.capturedEnd(), i - m.capturedEnd());
    if (literal.match(args).hasMatch())
      out << file + QLatin1Char(':') + QString::number(test::lineOf(code, m.capturedStart()));
  }
  return out;
}

TEST(StoredText, NoNoticeTheProgramWritesIsALiteralText) {
  // The check itself, on a planted call and on one that stores what it says.
  EXPECT_EQ(literalNotices(
                QStringLiteral("store::insertNotice(db, org, p, t, 4, QStringLiteral(\"Küss die Fany\"), body, now);"),
                QStringLiteral("planted")),
            QStringList{QStringLiteral("planted:1")});
  EXPECT_TRUE(
      literalNotices(
          QStringLiteral("insertNotice(db, org, p, t, 4, storedText(tx::fannyTitle), body, now, std::nullopt);"),
          QStringLiteral("fine"))
          .isEmpty());
  if (test::sourceRoot().isEmpty()) GTEST_SKIP() << "KX_SOURCE_DIR not set";
  QStringList offenders;
  for (const auto& file : test::sourceFiles({QStringLiteral("src")}, {QStringLiteral("*.cpp")}))
    offenders << literalNotices(file.text, file.relative);
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace kx
