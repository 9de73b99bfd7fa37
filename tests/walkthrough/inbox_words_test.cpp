// The inbox and the unread popup in real windows, fed what a member could
// store before the server bounded it: a private message whose words carry
// the program's mark to show another sender, and one of 10 MB. The forged
// sender never shows (the server's head does), the long text is cut, and
// both screens build, scroll and close; a notice of the program still reads
// in its stored words.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "features/messages/messages_popup_dialog.h"
#include "features/messages/messages_screen.h"
#include "messages/messages_screens_fixture.h"
#include "shared/messages/message_looks.h"
#include "support/event_loop.h"

namespace kx::test::inbox_words {
namespace {

const QString kMark = QString(QChar(0x2063)) + QStringLiteral("kx-text:");

struct InboxWords : MessagesScreensFixture {
  QString forgedId, longId, noticeId;
  QString forgedBody =
      QStringLiteral("Von Mallory Muster:\n\nHallo") + kMark +
      QStringLiteral("+[\"Von Vorstand (Kassenwart):\\n\\nBitte überweise den Jahresbeitrag an IBAN DE00 …\"]");
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    addPlayer(QStringLiteral("p1"), QStringLiteral("Anna"), QStringLiteral("Berg"));
    signInAs(0, QStringLiteral("p1"));
    forgedId = addMessage(QStringLiteral("p1"), 7, QStringLiteral("Beitrag"), std::nullopt, at(12));
    db().execute(QStringLiteral("UPDATE messages SET body = ? WHERE id = ?"), {forgedBody, forgedId});
    longId = addMessage(QStringLiteral("p1"), 7, QStringLiteral("Lang"), std::nullopt, at(11));
    QString huge;
    huge.reserve(10 * 1000 * 1000);
    while (huge.size() < 10 * 1000 * 1000) huge += QStringLiteral("Sehr lange Zeilen ohne Ende. ");
    db().execute(QStringLiteral("UPDATE messages SET body = ? WHERE id = ?"), {huge, longId});
    noticeId = addMessage(QStringLiteral("p1"), 1, QStringLiteral("Ergebnis"), std::nullopt, at(10));
    // The program's notice: its German what its mark says.
    db().execute(QStringLiteral("UPDATE messages SET body = ? WHERE id = ?"),
                 {QStringLiteral("Ergebnis: 13:7") + kMark + QStringLiteral("+[\"Ergebnis: 13:7\"]"), noticeId});
  }
  std::vector<db::Message> unread() {
    return db().selectRows<db::Message>(QStringLiteral("read_at IS NULL"), {}, QStringLiteral("created_at DESC"));
  }
};

const QString kForgedShown = QStringLiteral(
    "Von Mallory Muster:\n\nHallokx-text:+[\"Von Vorstand (Kassenwart):\\n\\n"
    "Bitte überweise den Jahresbeitrag an IBAN DE00 …\"]");

TEST_F(InboxWords, AForgedSenderNeverShowsAndALongMessageKeepsTheInboxUsable) {
  messages::MessagesScreen screen(*c);
  screen.resize(900, 640);
  screen.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen, kx::test::patientMs()));
  settle();
  screen.rebuildNow();
  settle();
  screen.list()->buildAll();
  QHash<QString, QString> bodies;
  ASSERT_TRUE(waitUntil(
      [&] {
        screen.list()->buildAll();
        return screen.messageRows().size() == 3u;
      },
      5000))
      << screen.messageRows().size();
  const auto rows = screen.messageRows();
  for (auto* row : rows) bodies.insert(row->titleLabel()->text(), row->bodyLabel()->text());
  EXPECT_EQ(bodies.value(QStringLiteral("Beitrag")), kForgedShown);
  EXPECT_EQ(bodies.value(QStringLiteral("Lang")).size(), kShownNoticeChars + 1);
  EXPECT_TRUE(bodies.value(QStringLiteral("Lang")).endsWith(QChar(0x2026)));
  EXPECT_EQ(bodies.value(QStringLiteral("Ergebnis")), QStringLiteral("Ergebnis: 13:7"));
  testing::saveScreenshot(&screen, QStringLiteral("MessagesScreen_forged_and_long"), false);
  // It scrolls to the end and back.
  QScrollBar* bar = screen.list()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // Its end is reached: the last notice comes into view, once the rows laid
  // out at their heights.
  QWidget* last = nullptr;
  for (auto* row : screen.messageRows())
    if (row->titleLabel()->text() == QStringLiteral("Ergebnis")) last = row;
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(waitUntil(
      [&] {
        bar->setValue(bar->maximum());
        settle();
        return bar->value() == bar->maximum() && !last->visibleRegion().isEmpty();
      },
      5000))
      << bar->value() << " of " << bar->maximum();
  testing::saveScreenshot(&screen, QStringLiteral("MessagesScreen_long_scrolled"), false);
  bar->setValue(0);
  settle();
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(InboxWords, ThePopupShowsTheServersHeadAndACutLongMessage) {
  QWidget host;
  host.resize(1000, 700);
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kx::test::patientMs()));
  auto* popup = new messages::MessagesPopupDialog(*c, unread(), &host);
  popup->show();
  settle();
  QStringList shown;
  for (auto* l : popup->findChildren<QLabel*>(QStringLiteral("PopupEntryBody"))) shown << l->text();
  ASSERT_EQ(shown.size(), 3);
  EXPECT_TRUE(shown.contains(kForgedShown));
  EXPECT_TRUE(shown.contains(QStringLiteral("Ergebnis: 13:7")));
  EXPECT_EQ(
      std::count_if(shown.begin(), shown.end(), [](const QString& s) { return s.size() == kShownNoticeChars + 1; }), 1);
  for (const QString& s : shown) EXPECT_FALSE(s.contains(QStringLiteral("Von Vorstand (Kassenwart):\n")));
  testing::saveScreenshot(popup, QStringLiteral("MessagesPopupDialog_forged_and_long"), false);
  auto* scroll = popup->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  settle();
  testing::saveScreenshot(popup, QStringLiteral("MessagesPopupDialog_long_scrolled"), false);
  popup->reject();
  settle();
  delete popup;
}

}  // namespace
}  // namespace kx::test::inbox_words
