// Who sent a notice, in real windows at the two sizes and in each language:
// a member's notice dressed as the board's shows the member's name the
// server stamped, the program's own notice shows the program, and a private
// message only its head.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "features/messages/messages_popup_dialog.h"
#include "features/messages/messages_screen.h"
#include "core/repositories/messages_repository.h"
#include "l10n/shared_texts.h"
#include "l10n/stored_text.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/messages_texts.h"
#include "messages/messages_screens_fixture.h"
#include "support/event_loop.h"
#include "support/test_outputs.h"

namespace kx::test::notice_sender {
namespace {

// Runs two checks, one on the inbox screen and one on the popup, for each pairing of three
// languages with two window sizes. SetUp stores three messages for one player, rewrites their
// columns by SQL and installs the language of the case last. The tests then read the sender labels
// off the built widgets and compare them with lines composed from the same text tables. The
// language is installed through a static call, so TearDown puts German back before the next case
// runs.
const char* codeOf(Language lang) { return lang == Language::de ? "de" : lang == Language::en ? "en" : "fr"; }

struct NoticeSender : MessagesScreensFixture, ::testing::WithParamInterface<std::tuple<Language, QSize>> {
  // Ids of the stored rows, not their words: the inbox test finds a message by id, so it holds in
  // each language.
  QString forged, program, privately;
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    addPlayer(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    signInAs(0, QStringLiteral("p1"));
    // As the pull stores them: the friend request of a member who put the
    // board's name where his own goes, the welcome the program wrote, and a
    // private message headed by the server.
    forged = addMessage(QStringLiteral("p1"), 18, QStringLiteral("x"), std::nullopt, at(12));
    // Two names that disagree: one is an argument of the stored words, the other stands in
    // sender_name. The sender line must come from the column.
    db().execute(QStringLiteral("UPDATE messages SET title = ?, body = ?, sender_name = ? WHERE id = ?"),
                 {storedText(texts::challengeSocial::friendRequestTitle),
                  storedText(texts::challengeSocial::friendRequestNotice, {"Vorstand Müller"}),
                  QStringLiteral("Mallory Muster (Ostend)"), forged});
    // No sender_name is written here; the line expected for this row carries the product name
    // instead.
    program = addMessage(QStringLiteral("p1"), 5, QStringLiteral("Herzlich willkommen!"), std::nullopt, at(11));
    privately = addMessage(QStringLiteral("p1"), 7, QStringLiteral("Training"), std::nullopt, at(10));
    // sender_name is filled here too, so the missing sender line that both tests expect cannot be
    // put down to a column left unset.
    db().execute(QStringLiteral("UPDATE messages SET body = ?, sender_name = ? WHERE id = ?"),
                 {QStringLiteral("Von Otto Imhof:\n\nBis morgen"), QStringLiteral("Otto Imhof"), privately});
    // Installed before the tests build a widget, so that the labels are made in the language of
    // the case.
    AppLocalizations::install(AppLocalizations::forLanguage(std::get<0>(GetParam())));
  }
  void TearDown() override {
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    MessagesScreensFixture::TearDown();
  }
  // As the store reads them for the popup.
  std::vector<db::Message> unread() {
    return MessagesRepository::mapRows(
        db().select(QStringLiteral("SELECT * FROM messages WHERE read_at IS NULL ORDER BY created_at DESC")));
  }
  QString picture(const char* what) const {
    return QStringLiteral("%1_sender_%2").arg(QLatin1String(what), QLatin1String(codeOf(std::get<0>(GetParam()))));
  }
  // Takes its language from the parameter, not from what is installed, so a screen left in another
  // language fails the comparison.
  QString memberLine() const {
    return texts::messages::sentBy.in(std::get<0>(GetParam())).arg(QStringLiteral("Mallory Muster (Ostend)"));
  }
  QString programLine() const {
    const Language lang = std::get<0>(GetParam());
    return texts::messages::sentBy.in(lang).arg(texts::shared::productName.in(lang));
  }
};

TEST_P(NoticeSender, TheInboxSaysWhoSentEachNotice) {
  const QSize size = std::get<1>(GetParam());
  messages::MessagesScreen screen(*c);
  screen.resize(size);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen, kx::test::patientMs()));
  ASSERT_TRUE(waitUntil(
      [&] {
        // Rebuilt on each poll, so the count does not hang on when the screen first read the
        // store. The rows are counted as built widgets, hence buildAll before it.
        screen.rebuildNow();
        screen.list()->buildAll();
        return screen.messageRows().size() == 3u;
      },
      5000));
  QHash<QString, QString> senders;
  // "(none)" marks a row without a label. A label with empty text, or an id that no row carries,
  // would read as an empty string and fail.
  for (auto* row : screen.messageRows())
    senders.insert(row->messageId(), row->senderLabel() ? row->senderLabel()->text() : QStringLiteral("(none)"));
  EXPECT_EQ(senders.value(forged), memberLine());
  EXPECT_EQ(senders.value(program), programLine());
  EXPECT_EQ(senders.value(privately), QStringLiteral("(none)"));
  // The forged name stays in the words, under the member's name.
  for (auto* row : screen.messageRows()) {
    // Only the start is compared, because the words after the name depend on the language.
    if (row->messageId() == forged) {
      EXPECT_TRUE(row->bodyLabel()->text().startsWith(QStringLiteral("Vorstand Müller")))
          << row->bodyLabel()->text().toStdString();
    }
  }
  kx::testing::saveScreenshot(&screen, picture("MessagesScreen"), false);
}

TEST_P(NoticeSender, ThePopupSaysWhoSentEachNotice) {
  const QSize size = std::get<1>(GetParam());
  QWidget host;
  host.resize(size);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kx::test::patientMs()));
  auto* popup = new messages::MessagesPopupDialog(*c, unread(), &host);
  popup->show();
  settle();
  QStringList lines;
  // Three messages, but two lines expected: the private one must add no label, not even an empty
  // one. Both lists are sorted, so the order of the entries plays no part.
  for (auto* l : popup->findChildren<QLabel*>(QStringLiteral("PopupEntrySender"))) lines << l->text();
  lines.sort();
  QStringList expected{memberLine(), programLine()};
  expected.sort();
  EXPECT_EQ(lines, expected);
  kx::testing::saveScreenshot(popup, picture("MessagesPopupDialog"), false);
  popup->reject();
  settle();
  // Deleted while its parent host still lives; this takes it out of the host's children, so the
  // host does not delete it again.
  delete popup;
}

// Gives names such as "de_800x540". GoogleTest accepts only letters, digits and underscores here,
// and each name must be unique.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Language, QSize>>& info) {
  const QSize size = std::get<1>(info.param);
  return std::string(codeOf(std::get<0>(info.param))) + "_" + std::to_string(size.width()) + "x" +
         std::to_string(size.height());
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndSizes, NoticeSender,
                         ::testing::Combine(::testing::Values(Language::de, Language::en, Language::fr),
                                            ::testing::Values(QSize(800, 540), QSize(1280, 800))),
                         caseName);

}  // namespace
}  // namespace kx::test::notice_sender
