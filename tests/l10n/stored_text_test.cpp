// Notices the program writes are stored as what they say and read in the
// reader's language; texts stored before, or written by a person, read as
// they stand.
#include <gtest/gtest.h>

#include "l10n/stored_text.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/turnier_run_texts.h"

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
      {body, Language::en, texts::clubChallenges::notifyBody.in(Language::en).replace(QStringLiteral("%1"), QStringLiteral("Weitwurf %2 & Co"))},
      {result, Language::de, QStringLiteral("Runde 3\nAnna gegen Bert\n\nErgebnis: 13:7\nSieger: Anna")},
      {result, Language::fr, QStringLiteral("Tour 3\nAnna contre Bert\n\nRésultat : 13:7\nVainqueur : Anna")},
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

}  // namespace
}  // namespace kx
