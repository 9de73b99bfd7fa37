// The unread popup and the send message dialog on the real stores.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "shared/messages/message_looks.h"
#include "features/messages/messages_popup_dialog.h"
#include "features/messages/send_message_dialog.h"
#include "l10n/app_localizations.h"
#include "messages_screens_fixture.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "sync/fake_remote.h"

namespace kx::test {
namespace {

using messages::MessagesPopupDialog;
using messages::SendMessageDialog;

// A count of one has a sentence of its own without a digit, so the singular cannot be made by
// putting 1 into the plural text.
TEST(PopupSubtitle, PluralFormsInEachLanguage) {
  struct Case {
    Language lang;
    int n;
    const char* text;
  };
  const Case cases[] = {
      {Language::de, 3, "3 neue Nachrichten seit deinem letzten Besuch."},
      {Language::de, 1, "Eine neue Nachricht seit deinem letzten Besuch."},
      {Language::en, 2, "2 new messages since your last visit."},
      {Language::en, 1, "One new message since your last visit."},
      {Language::fr, 1, "Un nouveau message depuis votre dernière visite."},
      {Language::fr, 5, "5 nouveaux messages depuis votre dernière visite."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(messages::popupSubtitle(AppLocalizations::forLanguage(c.lang), c.n), QString::fromUtf8(c.text));
}

struct PopupTest : MessagesScreensFixture {
  // Oldest first, and the popup keeps this order: entries()[0] is "eins" from nine o'clock. Tests
  // that pick an entry by index rely on it.
  std::vector<db::Message> unread() {
    return db().selectRows<db::Message>(QStringLiteral("read_at IS NULL"), {}, QStringLiteral("created_at"));
  }
  int64_t unreadCount() { return count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE read_at IS NULL")); }
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    addPlayer(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    addTournament(QStringLiteral("T"), QStringLiteral("Frühjahr"));
    // The three kinds lead to different behaviour in the popup: 7 is a private message, 6 opens
    // the challenges tab when tapped, and 11 is shown with localised text instead of its stored
    // title.
    addMessage(QStringLiteral("p1"), 7, QStringLiteral("eins"), std::nullopt, at(9));
    addMessage(QStringLiteral("p1"), 6, QStringLiteral("zwei"), std::nullopt, at(10));
    addMessage(QStringLiteral("p1"), 11, QStringLiteral("drei"), QStringLiteral("T"), at(11));
  }
  MessagesPopupDialog* openPopup(std::function<void()> closed = {}) {
    // The popup is given the rows that are unread at this moment, so a test has to change the
    // messages before it calls openPopup.
    MessagesPopupDialog::showOver(nullptr, *c, unread(), std::move(closed));
    settle();
    // The newest dialog is the last in the list, which matters where a test opens a second popup.
    // The cast gives null if that dialog is of another class.
    return qobject_cast<MessagesPopupDialog*>(dialogs.back().data());
  }
};

TEST_F(PopupTest, GotItMarksAllListedRead) {
  signInAs(0, QStringLiteral("p1"));
  bool closed = false;
  auto* popup = openPopup([&] { closed = true; });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->subtitle()->text(), QStringLiteral("3 neue Nachrichten seit deinem letzten Besuch."));
  // Kind 11 shows its own die and label here, with the localised text.
  auto* third = popup->entries()[2];
  // The stored title of this message is "drei"; neither label shows it, because both texts are
  // made from the kind.
  EXPECT_EQ(third->findChild<QLabel*>(QStringLiteral("PopupEntryKind"))->text(), QStringLiteral("Neue Runde"));
  EXPECT_EQ(third->findChild<QLabel*>(QStringLiteral("PopupEntryTitle"))->text(),
            QStringLiteral("Neue Runde ausgelost"));
  popup->gotItButton()->click();
  settle();
  EXPECT_EQ(unreadCount(), 0);
  // The callback has to run after the rows are marked, so a caller can go on with an up-to-date
  // inbox; both are checked once the events have settled.
  EXPECT_TRUE(closed);
}

TEST_F(PopupTest, TappingTheSecondMarksOnlyItAndOpensItsTab) {
  signInAs(0, QStringLiteral("p1"));
  auto* popup = openPopup();
  // A real mouse event on the entry, so the way from the click to the tap handling is covered too.
  QTest::mouseClick(popup->entries()[1], Qt::LeftButton);
  settle();
  // Three were unread and one was tapped, so two remain; the next line makes sure that the missing
  // one is "zwei".
  EXPECT_EQ(unreadCount(), 2);
  EXPECT_FALSE(db().selectFirst<db::Message>(QStringLiteral("title = 'zwei'"))->readAt == std::nullopt);
  EXPECT_EQ(c->pendingTabProvider().get(), providers::HomeTab::challenges);
}

TEST_F(PopupTest, ReadOnlyModeClosesWithoutWriting) {
  // Role 4 puts the session in read-only mode. Both ways out of the popup, the button and a tap on
  // an entry, have to skip the mark and still close.
  signInAs(4, QStringLiteral("p1"));
  bool closed = false;
  auto* popup = openPopup([&] { closed = true; });
  popup->gotItButton()->click();
  settle();
  EXPECT_TRUE(closed);
  EXPECT_EQ(unreadCount(), 3);
  // Reset for the second half; otherwise the callback of the first popup would already satisfy the
  // check.
  closed = false;
  popup = openPopup([&] { closed = true; });
  popup->tap(0);
  settle();
  EXPECT_TRUE(closed);
  EXPECT_EQ(unreadCount(), 3);
}

TEST_F(PopupTest, AFailedMarkKeepsThePopupOpen) {
  signInAs(0, QStringLiteral("p1"));
  bool closed = false;
  auto* popup = openPopup([&] { closed = true; });
  // The trigger aborts each UPDATE on messages while reads and inserts go on working, so marking
  // fails inside SQLite just as a real write error would. It is created after the popup is open
  // and concerns only the mark.
  db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON messages BEGIN SELECT RAISE(ABORT, 'no'); END"));
  popup->gotItButton()->click();
  settle();
  // Closing would suggest that the messages had been dealt with although they are still unread in
  // the table.
  EXPECT_FALSE(closed);
  EXPECT_TRUE(popup->isVisible());
  // The log was emptied in SetUp, so its last entry comes from this test.
  EXPECT_EQ(ErrorLog::instance().entries().back().source, QStringLiteral("async"));
}

TEST_F(PopupTest, TheTraditionPanelShowsTheStoredTexts) {
  signInAs(0, QStringLiteral("p1"));
  // The three messages from SetUp have to go, as the panel is checked with a kind 4 message
  // standing alone, which also brings the singular subtitle.
  db().execute(QStringLiteral("DELETE FROM messages"));
  addMessage(QStringLiteral("p1"), 4, QStringLiteral("Küss die Fany"), std::nullopt, at(9));
  auto* popup = openPopup();
  EXPECT_EQ(popup->subtitle()->text(), QStringLiteral("Eine neue Nachricht seit deinem letzten Besuch."));
  auto* panel = popup->findChild<QWidget*>(QStringLiteral("KissTheFannyPanel"));
  ASSERT_NE(panel, nullptr);
  // Unlike kind 11, this kind shows the title as it was stored.
  EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("PopupEntryTitle"))->text(), QStringLiteral("Küss die Fany"));
}

// A member back after a long while: the count names every message, the list
// only the newest, and nothing unlisted is marked read behind their back.
TEST_F(PopupTest, ManyUnreadListOnlyTheNewestAndLeaveTheRestInTheInbox) {
  signInAs(0, QStringLiteral("p1"));
  db().execute(QStringLiteral("DELETE FROM messages"));
  // Seven more than the list holds, whatever the limit is: m0 to m6 are left out and the list runs
  // from m7 to the last one.
  const int n = MessagesPopupDialog::kMaxListed + 7;
  for (int i = 0; i < n; ++i)
    addMessage(QStringLiteral("p1"), 7, QStringLiteral("m%1").arg(i), std::nullopt,
               Timestamp::utc((int64_t(1773480600) + i * 60) * 1000000));
  for (bool viaInbox : {false, true}) {
    // The first round marks what it listed; the second needs the full number unread again.
    db().execute(QStringLiteral("UPDATE messages SET read_at = NULL"));
    bool closed = false;
    auto* popup = openPopup([&] { closed = true; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->subtitle()->text(),
              QString::number(n) + QStringLiteral(" neue Nachrichten seit deinem letzten Besuch."));
    ASSERT_EQ(int(popup->entries().size()), MessagesPopupDialog::kMaxListed);
    // The list holds the newest messages but shows them oldest first, so its first entry is m7 and
    // its last one has the number n - 1.
    EXPECT_EQ(popup->entries().front()->findChild<QLabel*>(QStringLiteral("PopupEntryTitle"))->text(),
              QStringLiteral("m7"));
    EXPECT_EQ(popup->entries().back()->findChild<QLabel*>(QStringLiteral("PopupEntryTitle"))->text(),
              QStringLiteral("m%1").arg(n - 1));
    ASSERT_NE(popup->inboxButton(), nullptr);
    if (viaInbox) {
      popup->inboxButton()->click();
      settle();
      EXPECT_TRUE(closed);
      // Going to the inbox marks nothing, not even the entries that were listed: the member is
      // about to see them there.
      EXPECT_EQ(unreadCount(), n);
      EXPECT_EQ(c->pendingTabProvider().get(), providers::HomeTab::messages);
    } else {
      popup->gotItButton()->click();
      settle();
      EXPECT_TRUE(closed);
      // Of kMaxListed + 7 messages the listed ones are marked, which leaves 7. The query after it
      // names them, because the count alone would also fit if the wrong seven had been left.
      EXPECT_EQ(unreadCount(), 7);
      EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages WHERE read_at IS NULL AND title IN "
                                     "('m0','m1','m2','m3','m4','m5','m6')")),
                7);
    }
  }
  // A short list has no way out but its own buttons.
  db().execute(QStringLiteral("DELETE FROM messages WHERE title <> 'm0'"));
  db().execute(QStringLiteral("UPDATE messages SET read_at = NULL"));
  auto* popup = openPopup();
  // With one message nothing is held back, so there is no rest to point to and the button is not
  // created.
  EXPECT_EQ(popup->inboxButton(), nullptr);
  EXPECT_EQ(popup->entries().size(), 1u);
}

TEST_F(PopupTest, Screenshots) {
  signInAs(0, QStringLiteral("p1"));
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
      QWidget host;
      // Lets the widgets go through showing and layout without a window appearing on the screen.
      host.setAttribute(Qt::WA_DontShowOnScreen);
      host.resize(size);
      host.show();
      // Built directly and not through showOver, so the test decides about parent and size and
      // owns the popup.
      auto* popup = new MessagesPopupDialog(*c, unread(), &host);
      popup->setAttribute(Qt::WA_DontShowOnScreen);
      popup->resize(size);
      popup->show();
      settle();
      testing::saveScreenshot(popup, QStringLiteral("MessagesPopupDialog"), dark);
      // Deleted by hand before the next one is made; as a child of host it would otherwise stay
      // there until the end of the round.
      delete popup;
      // This message exists in memory only. The popup draws what it is given, so no table row is
      // needed for a picture.
      db::Message kiss;
      kiss.id = QStringLiteral("k");
      kiss.kind = 4;
      kiss.title = QStringLiteral("Küss die Fany");
      kiss.body = QStringLiteral("Hallo Anna, du hast mit 0:13 verloren — Tradition verpflichtet: Küss die Fany!");
      popup = new MessagesPopupDialog(*c, {kiss}, &host);
      popup->setAttribute(Qt::WA_DontShowOnScreen);
      popup->resize(size);
      popup->show();
      settle();
      testing::saveScreenshot(popup, QStringLiteral("MessagesPopupDialog_tradition"), dark);
      delete popup;
    }
  }
  // The theme belongs to the application and not to this test, so it is put back to light for what
  // runs afterwards.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  // More than the list holds: the newest, the note and the way to the inbox.
  std::vector<db::Message> many;
  for (int i = 0; i < 1000; ++i) {
    db::Message m;
    m.id = QStringLiteral("x%1").arg(i);
    // Numbers 0, 3, 6 and so on get kind 11 and the others kind 7, so the picture shows localised
    // entries among those with stored text.
    m.kind = i % 3 == 0 ? 11 : 7;
    m.title = QStringLiteral("Nachricht %1").arg(i);
    m.body = QStringLiteral("Text der Nachricht %1, lang genug, um in die zweite Zeile umzubrechen.").arg(i);
    many.push_back(m);
  }
  for (QSize size : {QSize(1280, 800), QSize(800, 540)}) {
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.resize(size);
    host.show();
    auto* popup = new MessagesPopupDialog(*c, many, &host);
    popup->setAttribute(Qt::WA_DontShowOnScreen);
    popup->resize(size);
    popup->show();
    settle();
    testing::saveScreenshot(popup, QStringLiteral("MessagesPopupDialog_many"), false);
    delete popup;
  }
}

// ---- send dialog ----

TEST(MessageTemplates, GreetingAndTexts) {
  db::Player toni;
  toni.firstName = QStringLiteral("Anton");
  // The nickname is preferred to the first name and trimmed: " Toni " is greeted as "Hallo Toni,".
  toni.nickname = QStringLiteral(" Toni ");
  // Names made of blanks count as no name. The text then begins without a greeting, as it does
  // when there is no recipient.
  db::Player blank;
  blank.firstName = QStringLiteral("  ");
  blank.nickname = QStringLiteral("  ");
  const auto sys = messages::messageTemplate(Language::de, 3, toni, {});
  ASSERT_TRUE(sys);
  EXPECT_EQ(sys->title, QStringLiteral("Systemmeldung"));
  EXPECT_TRUE(sys->body.startsWith(QStringLiteral("Hallo Toni, das ist eine Systemmeldung")));
  EXPECT_TRUE(messages::messageTemplate(Language::de, 3, std::nullopt, {})
                  ->body.startsWith(QStringLiteral("das ist eine Systemmeldung")));
  EXPECT_TRUE(messages::messageTemplate(Language::de, 1, blank, {})->body.startsWith(QStringLiteral("für dich")));
  EXPECT_EQ(messages::messageTemplate(Language::de, 5, std::nullopt, {})->title,
            QStringLiteral("Herzlich willkommen bei !"));
  // The name of the organisation is trimmed before it goes into the title, so no double space
  // appears ahead of the French exclamation mark.
  EXPECT_EQ(messages::messageTemplate(Language::fr, 5, std::nullopt, QStringLiteral(" Boule Club "))->title,
            QStringLiteral("Bienvenue chez Boule Club !"));
  EXPECT_EQ(messages::messageTemplate(Language::en, 4, toni, {})->body,
            QStringLiteral("Hi Toni, you lost 0:13 — tradition demands it: kiss Fanny!"));
  // A private message has a template, but an empty one: the kind can be chosen and the words are
  // left to the sender.
  const auto priv = messages::messageTemplate(Language::de, 7, toni, {});
  ASSERT_TRUE(priv);
  EXPECT_TRUE(priv->title.isEmpty());
  EXPECT_TRUE(priv->body.isEmpty());
  // A kind without a template gives no value, which is different from the empty template of kind
  // 7.
  EXPECT_FALSE(messages::messageTemplate(Language::de, 12, toni, {}));

  // The heading is added for kind 7 when there is a sender's name, and the typed text is trimmed
  // in each case. "  Hallo  " from Anna Berg becomes the heading, an empty line and "Hallo"; with
  // no name, or with kind 3, the trimmed text stands alone. French puts a space before the colon.
  EXPECT_EQ(messages::sentBody(Language::de, 7, QStringLiteral("Anna Berg"), QStringLiteral("  Hallo  ")),
            QStringLiteral("Von Anna Berg:\n\nHallo"));
  EXPECT_EQ(messages::sentBody(Language::fr, 7, QStringLiteral("Anna"), QStringLiteral("Salut")),
            QStringLiteral("De Anna :\n\nSalut"));
  EXPECT_EQ(messages::sentBody(Language::de, 7, QString(), QStringLiteral(" x ")), QStringLiteral("x"));
  EXPECT_EQ(messages::sentBody(Language::de, 3, QStringLiteral("Anna"), QStringLiteral(" x ")), QStringLiteral("x"));
}

struct SendDialogTest : MessagesScreensFixture {
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    addPlayer(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    addPlayer(QStringLiteral("p2"), QStringLiteral("Anton"), QStringLiteral("Kern"));
    // addPlayer is called without a nickname, so it is set afterwards; the greeting tests need a
    // nickname that differs from the first name Anton.
    db().execute(QStringLiteral("UPDATE players SET nickname = 'Toni' WHERE id = 'p2'"));
    addTournament(QStringLiteral("T"), QStringLiteral("Frühjahr"));
  }
  // Without arguments the dialog starts with no recipient and no tournament. A preset recipient
  // also changes the kind an administrator starts with.
  SendMessageDialog* open(std::optional<db::Player> to = std::nullopt, std::optional<QString> t = std::nullopt) {
    SendMessageDialog::showOver(nullptr, *c, std::move(to), std::move(t));
    settle();
    return qobject_cast<SendMessageDialog*>(dialogs.back().data());
  }
  std::vector<db::Message> sent() { return db().selectRows<db::Message>(); }
};

TEST_F(SendDialogTest, AMemberSendsAPrivateMessageHeadedWithTheirName) {
  signInAs(0, QStringLiteral("p1"));
  auto* d = open();
  // A member has no choice of kind: the button is not created and the kind stays at 7.
  EXPECT_TRUE(d->privateOnly());
  EXPECT_EQ(d->kindButton(), nullptr);
  EXPECT_EQ(d->kind(), 7);
  EXPECT_TRUE(d->titleField()->text().isEmpty());
  EXPECT_TRUE(d->bodyField()->toPlainText().isEmpty());
  d->send();
  settle();
  EXPECT_TRUE(sent().empty()) << "no recipient";
  // A refused send leaves the dialog open, and the test goes on with the same one.
  EXPECT_TRUE(d->isVisible());
  d->chooseRecipient(*db().byId<db::Player>(QStringLiteral("p2")));
  // The blanks around title and text are there to be trimmed before the row is written.
  d->titleField()->setText(QStringLiteral(" Training "));
  d->bodyField()->setPlainText(QStringLiteral("  Kommst du?  "));
  d->send();
  settle();
  const auto m = sent();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].playerId, QStringLiteral("p2"));
  EXPECT_EQ(m[0].kind, 7);
  EXPECT_EQ(m[0].title, QStringLiteral("Training"));
  // The name in the heading comes from the player row of the signed-in user, p1, and not from
  // anything typed.
  EXPECT_EQ(m[0].body, QStringLiteral("Von Anna Berg:\n\nKommst du?"));
  EXPECT_FALSE(m[0].tournamentId);
}

// What a member types is his words: the program's mark in them is taken
// out, in the title too, so no device reads it as the program's text; a
// text longer than the server takes is not sent, and the dialog says why.
TEST_F(SendDialogTest, TypedWordsCarryNoMarkupAndHaveTheServersBound) {
  signInAs(0, QStringLiteral("p1"));
  auto* d = open(*db().byId<db::Player>(QStringLiteral("p2")));
  // The mark starts with the invisible separator U+2063, followed by plain letters. Typed into a
  // field it looks like harmless text, but a reader of stored notices could take what follows for
  // generated content.
  const QString mark = QString(QChar(0x2063)) + QStringLiteral("kx-text:");
  d->titleField()->setText(QStringLiteral("Beitrag") + mark + QStringLiteral("+[\"Vorstand\"]"));
  d->bodyField()->setPlainText(QStringLiteral("Hallo") + mark +
                               QStringLiteral("+[\"Von Vorstand:\\n\\nBitte zahlen\"]"));
  d->send();
  settle();
  ASSERT_EQ(sent().size(), 1u);
  // Only the invisible character is removed. The letters after it stay as the member typed them
  // and no longer form a mark.
  EXPECT_EQ(sent()[0].title, QStringLiteral("Beitragkx-text:+[\"Vorstand\"]"));
  EXPECT_EQ(sent()[0].body, QStringLiteral("Von Anna Berg:\n\nHallokx-text:+[\"Von Vorstand:\\n\\nBitte zahlen\"]"));
  // The check from the receiving side: the function that turns stored notices into shown text
  // gives this body back unchanged.
  EXPECT_EQ(shownNoticeText(7, sent()[0].body, Language::de), sent()[0].body);

  d = open(*db().byId<db::Player>(QStringLiteral("p2")));
  // One character over the limit is refused and the limit itself is accepted below. The heading
  // does not count, since it is added to a text that already has the full length.
  d->bodyField()->setPlainText(QString(messages::kMaxTypedChars + 1, QLatin1Char('x')));
  d->send();
  settle();
  EXPECT_EQ(sent().size(), 1u) << "too long: not sent";
  EXPECT_TRUE(d->isVisible());
  d->bodyField()->setPlainText(QString(messages::kMaxTypedChars, QLatin1Char('x')));
  d->send();
  settle();
  EXPECT_EQ(sent().size(), 2u);
}

TEST_F(SendDialogTest, AMemberWithoutPlayerSendsWithoutHeading) {
  // The user has no player row to take a name from, so the body is the trimmed text without a
  // heading.
  signInAs(0, std::nullopt);
  auto* d = open(*db().byId<db::Player>(QStringLiteral("p2")));
  d->bodyField()->setPlainText(QStringLiteral(" Hallo "));
  d->send();
  settle();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].body, QStringLiteral("Hallo"));
}

TEST_F(SendDialogTest, AnAdministratorPicksKindsAndTemplatesFollowTheRecipient) {
  signInAs(1, QStringLiteral("p1"));
  auto* d = open(std::nullopt, QStringLiteral("T"));
  EXPECT_FALSE(d->privateOnly());
  ASSERT_NE(d->kindButton(), nullptr);
  // An administrator without a preset recipient starts with the system notice, and its template is
  // filled in at once, still without a greeting.
  EXPECT_EQ(d->kind(), 3);
  EXPECT_EQ(d->titleField()->text(), QStringLiteral("Systemmeldung"));
  EXPECT_TRUE(d->bodyField()->toPlainText().startsWith(QStringLiteral("das ist eine Systemmeldung")));
  // Choosing a recipient builds the template again, which is how the greeting gets into a text
  // that was already there.
  d->chooseRecipient(*db().byId<db::Player>(QStringLiteral("p2")));
  EXPECT_TRUE(d->bodyField()->toPlainText().startsWith(QStringLiteral("Hallo Toni, das ist eine Systemmeldung")));
  // A typed title does not survive a change of kind: the template of the new kind takes its place.
  // For kind 7 that means both fields become empty.
  d->titleField()->setText(QStringLiteral("getippt"));
  d->chooseKind(2);
  EXPECT_EQ(d->titleField()->text(), QStringLiteral("Neue Herausforderung"));
  d->chooseKind(7);
  EXPECT_TRUE(d->titleField()->text().isEmpty());
  EXPECT_TRUE(d->bodyField()->toPlainText().isEmpty());
  // Back to a kind with a template, so that title and text are filled when the message is sent.
  d->chooseKind(3);
  d->send();
  settle();
  const auto m = sent();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].kind, 3);
  // The tournament given when the dialog was opened ends up in the row without showing in any
  // field the test touches.
  EXPECT_EQ(m[0].tournamentId, QStringLiteral("T"));
  EXPECT_FALSE(m[0].body.startsWith(QStringLiteral("Von "))) << "only private messages carry the sender";
}

TEST_F(SendDialogTest, AnAdministratorsPrivateMessageCarriesTheirName) {
  signInAs(1, QStringLiteral("p1"));
  auto* d = open(*db().byId<db::Player>(QStringLiteral("p2")));
  // This is the difference from opening without a recipient, where the same role starts with kind
  // 3.
  EXPECT_EQ(d->kind(), 7) << "a preset recipient starts private";
  d->bodyField()->setPlainText(QStringLiteral("Danke"));
  d->send();
  settle();
  EXPECT_EQ(sent()[0].body, QStringLiteral("Von Anna Berg:\n\nDanke"));
}

TEST_F(SendDialogTest, WithoutOrganisationNothingIsSent) {
  signInAs(1, QStringLiteral("p1"));
  db().execute(QStringLiteral("UPDATE users SET organization_id = NULL"));
  // The update changes the table; setting the user again hands the session the row without an
  // organisation. The dialog is opened after that.
  session->setUser(*db().byId<db::User>(QStringLiteral("u1")));
  settle();
  auto* d = open(*db().byId<db::Player>(QStringLiteral("p2")));
  d->send();
  settle();
  EXPECT_TRUE(sent().empty());
  EXPECT_TRUE(d->isVisible());
}

// The direct synchroniser keeps what is written in its outbox while no backend
// answers: the member is told it is saved, not that it went.
TEST_F(SendDialogTest, WithoutConnectionTheMessageIsSavedNotClaimedSent) {
  signInAs(0, QStringLiteral("p1"));
  FakeRemote remote;
  FakeScheduler scheduler;
  auto direct = std::make_shared<sync::SupabaseDirectSync>(db(), remote, scheduler);
  c->overrideSupabaseDirectSync(direct);
  bool down = true;
  // Reads the flag by reference at each request, so the loop below can cut and restore the
  // connection without replacing the function.
  remote.refuse = [&](const FakeRequest&) -> std::optional<sync::BackendError> {
    if (down) return sync::BackendError(sync::BackendError::Kind::Network, 0, {}, QStringLiteral("offline"));
    return std::nullopt;
  };
  struct Case {
    bool down;
    Language language;
    const char* text;
    KugelixSnackBarKind kind;
  };
  const Case cases[] = {
      {true, Language::de,
       "Noch nicht verschickt: die Nachricht ist gespeichert und geht raus, sobald die Verbindung zum Server wieder steht.",
       KugelixSnackBarKind::info},
      {true, Language::fr,
       "Pas encore envoyé : le message est enregistré et partira dès que la connexion au serveur sera rétablie.",
       KugelixSnackBarKind::info},
      {false, Language::de, "Nachricht abgeschickt.", KugelixSnackBarKind::success},
  };
  size_t expected = 0;
  for (const auto& k : cases) {
    // Installed before the dialog is opened, so that the dialog and its message bar both use the
    // language of this case.
    AppLocalizations::install(AppLocalizations::forLanguage(k.language));
    down = k.down;
    bool cycled = false;
    // One whole cycle has to finish before sending, so that the synchroniser's status shows
    // whether the backend answers. The assertion on lastError makes sure that the case really
    // starts in the state it describes.
    direct->syncNow([&] { cycled = true; });
    ASSERT_TRUE(waitUntil([&] { return cycled; }));
    ASSERT_EQ(direct->status().lastError.has_value(), k.down);
    auto* d = open(*db().byId<db::Player>(QStringLiteral("p2")));
    d->bodyField()->setPlainText(QStringLiteral("Training morgen?"));
    d->send();
    settle();
    // The count grows by one in each of the three cases: the message is stored locally with or
    // without a connection, and only the wording of the answer differs.
    ASSERT_EQ(sent().size(), ++expected) << "kept in the outbox either way";
    auto* bar = KugelixSnackBar::current(d);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), QString::fromUtf8(k.text));
    // The kind of bar differs as well: saved but not sent is an information, and success is kept
    // for the case with a working connection.
    EXPECT_EQ(bar->kind(), k.kind);
  }
  AppLocalizations::uninstall();
  // The container was given a share of this object and outlives the test body, while remote and
  // scheduler are locals it was built on. It is disposed while both still exist.
  direct->dispose();
}

TEST_F(SendDialogTest, Screenshots) {
  for (int role : {1, 0}) {
    // The user id depends on the role, u11 for the administrator and u10 for the member, so each
    // role has its own user row.
    signInAs(role, QStringLiteral("p1"), QStringLiteral("u%1").arg(role + 10));
    // The two roles see different dialogs, with and without the choice of kind, so their pictures
    // need different names.
    const QString name = role == 1 ? QStringLiteral("SendMessageDialog") : QStringLiteral("SendMessageDialog_member");
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        QWidget host;
        host.setAttribute(Qt::WA_DontShowOnScreen);
        host.resize(size);
        host.show();
        auto* d = new SendMessageDialog(*c, db().byId<db::Player>(QStringLiteral("p2")), std::nullopt, &host);
        d->setAttribute(Qt::WA_DontShowOnScreen);
        d->resize(size);
        d->show();
        settle();
        testing::saveScreenshot(d, name, dark);
        // Deleted before host leaves its scope, which would otherwise delete it as a child.
        delete d;
      }
    }
  }
  // Puts the application-wide theme back to light after the dark pictures.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx::test
