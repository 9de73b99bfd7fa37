// Lifecycle texts in three languages, the kind looks of the popup and the
// inbox, and where a tapped notice leads.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/design/kugelix_colors.h"
#include "core/providers/provider_container.h"
#include "core/settings/app_theme.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "shared/messages/message_looks.h"
#include "shared/widgets/icons.h"
#include "l10n/stored_text.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/messages_texts.h"

namespace kx::test {
namespace {

using kx::localizedEventMessage;

// Compares whole texts, including the quotation marks and spacing that differ by language. Kind 8
// is checked in all three languages, the other five kinds in two each.
TEST(LocalizedEventMessage, LifecycleKindsInEachLanguage) {
  struct Case {
    int64_t kind;
    Language lang;
    const char* title;
    const char* body;
  };
  const Case cases[] = {
      {8, Language::de, "Turnier gestartet",
       "Das Turnier „Frühjahr\" hat begonnen — viel Erfolg und allzeit eine ruhige Kugel!"},
      {8, Language::en, "Tournament started", "The tournament “Frühjahr” has started — good luck!"},
      {8, Language::fr, "Tournoi démarré", "Le tournoi « Frühjahr » a commencé — bonne chance !"},
      {9, Language::de, "Turnier beendet", "Das Turnier „Frühjahr\" ist beendet. Vielen Dank fürs Mitspielen!"},
      {9, Language::fr, "Tournoi terminé", "Le tournoi « Frühjahr » est terminé. Merci d'avoir joué !"},
      {11, Language::de, "Neue Runde ausgelost",
       "Für das Turnier „Frühjahr\" wurde eine neue Runde ausgelost. Schau auf die Anzeigetafel!"},
      {11, Language::en, "New round drawn", "A new round has been drawn for “Frühjahr”. Check the scoreboard!"},
      {12, Language::en, "Awards ceremony",
       "The awards ceremony for “Frühjahr” is on now — congratulations to the winners!"},
      {12, Language::fr, "Remise des prix",
       "La remise des prix pour « Frühjahr » a lieu maintenant — félicitations aux vainqueurs !"},
      {13, Language::de, "Turnier-Zusammenfassung", "Die Zusammenfassung zum Turnier „Frühjahr\" ist jetzt verfügbar."},
      {13, Language::en, "Tournament summary", "The summary for the “Frühjahr” tournament is now available."},
      {14, Language::de, "Turnier abgeschlossen",
       "Das Turnier „Frühjahr\" ist abgeschlossen. Wir freuen uns aufs nächste Mal!"},
      {14, Language::fr, "Tournoi clôturé", "Le tournoi « Frühjahr » est clôturé. À la prochaine !"},
  };
  for (const auto& c : cases) {
    const auto n = localizedEventMessage(c.lang, c.kind, QStringLiteral("Frühjahr"));
    // ASSERT, because the next lines read through the optional. A missing text therefore ends the
    // test at that kind, and later rows are not tried.
    ASSERT_TRUE(n) << c.kind;
    EXPECT_EQ(n->title, QString::fromUtf8(c.title)) << c.kind;
    EXPECT_EQ(n->body, QString::fromUtf8(c.body)) << c.kind;
  }
}

TEST(LocalizedEventMessage, NoneForOtherKindsAndWithoutName) {
  // 10 lies between kinds that do have a text, so a plain range check from 8 to 14 would be wrong.
  // 0, 3 and 7 lie below the range, and 15, 16, 20 and 99 above it.
  for (int64_t kind : {0, 3, 7, 10, 15, 16, 20, 99})
    EXPECT_FALSE(localizedEventMessage(Language::de, kind, QStringLiteral("Frühjahr"))) << kind;
  // All six kinds put the tournament name into their sentence. Without a name there is no text at
  // all, so no sentence appears with empty quotation marks.
  for (int64_t kind : {8, 9, 11, 12, 13, 14})
    EXPECT_FALSE(localizedEventMessage(Language::en, kind, QString())) << kind;
}

TEST(KindLooks, PopupUsesTheWholeTableAndTheInboxOnlyKindsUpToTen) {
  // The expected colours are taken from the same theme that the look functions receive, so a
  // change of palette does not break the table.
  const auto theme = buildAppTheme(Brightness::light, UiPlatform::material);
  const auto k = kugelixColorsOf(theme);
  namespace tx = texts::messages;
  struct Case {
    int64_t kind;
    char32_t popupIcon;
    QColor popupColor;
    const Text* popupLabel;
    char32_t inboxIcon;
    const Text* inboxLabel;
  };
  // Up to 10 both places show the same look. From 11 on the inbox falls back to the info look:
  // kind 11 has dice and its own label in the popup, but the info icon and the label of kind 3 in
  // the inbox. Kind 15 and the out-of-range -1 and 64 read as info in both, so an unknown number
  // still gets a usable look.
  const Case cases[] = {
      {0, kit::icons::arrowDownward, k.danger, &tx::kind0, kit::icons::arrowDownward, &tx::kind0},
      {4, kit::icons::favorite, k.danger, &tx::kind4, kit::icons::favorite, &tx::kind4},
      {7, kit::icons::mailOutline, theme.scheme.primary, &tx::kind7, kit::icons::mailOutline, &tx::kind7},
      {10, kit::icons::campaign, theme.scheme.primary, &tx::kind10, kit::icons::campaign, &tx::kind10},
      {11, kit::icons::dice, theme.scheme.primary, &tx::kind11, kit::icons::info, &tx::kind3},
      {12, kit::icons::premium, k.gold, &tx::kind12, kit::icons::info, &tx::kind3},
      {15, kit::icons::info, theme.scheme.tertiary, &tx::kind3, kit::icons::info, &tx::kind3},
      {20, kit::icons::trophy, QColor(0xFF, 0xC1, 0x07), &tx::kind20, kit::icons::info, &tx::kind3},
      {-1, kit::icons::info, theme.scheme.tertiary, &tx::kind3, kit::icons::info, &tx::kind3},
      {64, kit::icons::info, theme.scheme.tertiary, &tx::kind3, kit::icons::info, &tx::kind3},
  };
  for (const auto& c : cases) {
    const auto popup = kx::kindLook(c.kind, theme);
    EXPECT_EQ(popup.icon, c.popupIcon) << c.kind;
    EXPECT_EQ(popup.color, c.popupColor) << c.kind;
    // STREQ compares the characters. EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(popup.label->de, c.popupLabel->de) << c.kind;
    const auto inbox = kx::inboxKindLook(c.kind, theme);
    EXPECT_EQ(inbox.icon, c.inboxIcon) << c.kind;
    EXPECT_STREQ(inbox.label->de, c.inboxLabel->de) << c.kind;
  }
  // Pins the word itself. The table above compares labels with the same constants the code uses
  // and would not notice a changed wording.
  EXPECT_STREQ(tx::kind3.de, "Systemmeldung");
}

// A notice of any kind is read as the program's only where it says what its
// German stands as; a person's words dressed in the program's mark read as
// he typed them, and a private message never as the program's.
TEST(NoticeText, TheMarkInAPersonsWordsReadsAsTyped) {
  // U+2063 is an invisible separator, so it is written as a number here: typed directly into the
  // source it could not be seen.
  const QString mark = QString(QChar(0x2063)) + QStringLiteral("kx-text:");
  // A real stored text with its argument, as a counterpart to the typed ones below.
  const QString program = storedText(texts::clubChallenges::notifyBody, {QStringLiteral("Weitwurf")});
  // In each text the words before the mark differ from what the part behind it would give, once
  // with free text, once with a key and once with a key and its argument. That mismatch is how
  // typed words are told from the program's own.
  const QString forged[] = {
      QStringLiteral("harmlos") + mark + QStringLiteral("+[\"Systemnachricht: Ihr Konto wird gesperrt\"]"),
      QStringLiteral("Hallo") + mark + QStringLiteral("clubChallenges.notifyTitle"),
      QStringLiteral("Gewonnen!") + mark + QStringLiteral("+[[\"clubChallenges.notifyBody\",\"Weitwurf\"]]"),
  };
  for (int64_t kind = 0; kind <= 20; ++kind) {
    for (const QString& f : forged)
      for (Language lang : {Language::de, Language::en, Language::fr}) {
        // Names kind and text on failure, which three nested loops would otherwise leave open.
        SCOPED_TRACE(std::to_string(kind) + " " + f.toStdString());
        // The expected value does not depend on the language: typed words are never translated.
        EXPECT_EQ(shownNoticeText(kind, f, lang), typedWords(f));
      }
    // For a private message even the real stored text is shown as typed, since a person is
    // speaking there whatever the text looks like.
    if (kind == db::MessageKind::privateMessage) {
      EXPECT_EQ(shownNoticeText(kind, program, Language::fr), typedWords(program));
    } else {
      // The expected sentence is the French template with its placeholder filled in, so the
      // argument must survive being stored and read back.
      EXPECT_EQ(
          shownNoticeText(kind, program, Language::fr),
          texts::clubChallenges::notifyBody.in(Language::fr).replace(QStringLiteral("%1"), QStringLiteral("Weitwurf")));
    }
  }
}

TEST(MessageTarget, SelectsTheTournamentThenAsksForTheTab) {
  // Keeps the preferences in a temporary folder, away from the user's real settings. It is
  // declared first and so destroyed last, after the store and the container that work with it.
  QTemporaryDir dir;
  auto store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
  providers::ProviderContainer c;
  c.overrideSelectedTournamentController(SelectedTournamentController::load(store));
  // A known starting selection, so the first rows can show that a message without a tournament
  // leaves it as it was.
  c.selectedTournamentControllerProvider().select(QStringLiteral("before"));
  struct Case {
    int64_t kind;
    std::optional<QString> tournament;
    providers::HomeTab tab;
    QString selected;
  };
  // The rows run in order and share one selection, so they can't be rearranged freely. The last
  // row expects t13 because the row before it selected that. An empty tournament id is treated
  // like a missing one: both keep the current selection.
  const Case cases[] = {
      {2, std::nullopt, providers::HomeTab::challenges, QStringLiteral("before")},
      {6, std::nullopt, providers::HomeTab::challenges, QStringLiteral("before")},
      {6, QString(), providers::HomeTab::challenges, QStringLiteral("before")},
      {10, QStringLiteral("t10"), providers::HomeTab::chat, QStringLiteral("t10")},
      {13, QStringLiteral("t13"), providers::HomeTab::games, QStringLiteral("t13")},
      {1, std::nullopt, providers::HomeTab::games, QStringLiteral("t13")},
  };
  for (const auto& k : cases) {
    // Cleared for each row. Several rows in a run expect the same tab, and a tab left from the
    // previous row would hide a call that set nothing.
    c.pendingTabProvider().set(std::nullopt);
    db::Message m;
    m.kind = k.kind;
    m.tournamentId = k.tournament;
    kx::openMessageTarget(c, m);
    EXPECT_EQ(c.pendingTabProvider().get(), k.tab) << k.kind;
    EXPECT_EQ(c.selectedTournamentControllerProvider().tournamentId(), k.selected) << k.kind;
  }
}

// Who sent a notice, as its small line says: the stamped name on one line
// and bounded, the program's name where none is stamped, nothing for a
// private message (its head names the sender) nor for a blank stamp (a row
// stored before senders were kept): never the program's name for it.
TEST(NoticeSender, TheLineNamesTheStampedSenderOrTheProgram) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
  // The four bytes are one character but take two QChar units, which makes the name 201 units
  // long. A cut at 200 would split that pair. The expected result is 199 letters and the ellipsis,
  // so the character goes as a whole.
  const QString longName = QString(199, QLatin1Char('x')) + emoji;
  // A missing sender and a blank one differ: the first names the program, the second gives no line
  // at all. Line breaks inside a name shrink to one space each, also where two follow each other,
  // so a name can't spread over several lines. Kind 7 gives no line even with a sender set.
  const struct {
    int64_t kind;
    std::optional<QString> sender;
    Language lang;
    QString shown;
  } cases[] = {
      {18, QStringLiteral("Otto Imhof"), Language::de, QStringLiteral("Gesendet von Otto Imhof")},
      {1, QStringLiteral("Otto Imhof"), Language::en, QStringLiteral("Sent by Otto Imhof")},
      {20, QStringLiteral("Otto Imhof"), Language::fr, QStringLiteral("Envoyé par Otto Imhof")},
      {3, std::nullopt, Language::de, QStringLiteral("Gesendet von Kugelix")},
      {5, QStringLiteral("  "), Language::fr, QString()},
      {18, QString(), Language::de, QString()},
      {3, QStringLiteral("Vorstand\nMüller:\n\nIBAN"), Language::de,
       QStringLiteral("Gesendet von Vorstand Müller: IBAN")},
      {3, longName, Language::en, QStringLiteral("Sent by ") + QString(199, QLatin1Char('x')) + QChar(0x2026)},
      {7, QStringLiteral("Otto Imhof"), Language::de, QString()},
  };
  for (const auto& c : cases) {
    // A fresh message for each row with nothing but kind and sender filled in, so the line has to
    // come from these two and the language.
    db::Message m;
    m.kind = c.kind;
    m.senderName = c.sender;
    EXPECT_EQ(noticeSenderLine(m, c.lang), c.shown) << c.kind;
  }
}

}  // namespace
}  // namespace kx::test
