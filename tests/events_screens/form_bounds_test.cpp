// The forms' text fields hold what the server takes: each field a member
// writes has the server's bound of its column, typing or pasting beyond it
// keeps the text at the bound and says so, and a longer text the program
// put in (a row from before the bound) stays whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "core/db/tables/club_event_occurrences.h"
#include "core/db/text_bounds.h"
#include "core/repositories/club_events_repository.h"
#include "features/events/event_detail_screen.h"
#include "features/events/event_edit_screen.h"
#include "features/events/event_polls_screen.h"
#include "features/club_challenges/challenge_detail_editing.h"
#include "features/club_challenges/challenge_edit_screen.h"
#include "features/masterdata/player_edit_screen.h"
#include "features/masterdata/venues_screens.h"
#include "features/messages/send_message_dialog.h"
#include "features/tournaments/miniturnier_wizard_screen.h"
#include "features/tournaments/tournament_create_screen.h"
#include "l10n/texts/component_texts.h"
#include "screens_fixture.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/text_bound.h"
#include "support/event_loop.h"
#include "support/languages.h"

namespace kx {
namespace {

// Checks length limits on text inputs, first in the real forms and then on two bare widgets. A
// table of Field rows names a form, a child widget and a database column; the first test builds
// the form, finds the widget, takes the limit from db::textBound and pushes the text past it. The
// second test sets a small limit itself through kit::boundText to see how overlong text and emoji
// behave. Both show and settle their widgets through shown before using them.
struct FormBounds : test::ScreensFixture {
  void SetUp() override {
    ScreensFixture::SetUp();
    addPlayer(QStringLiteral("admin"), QStringLiteral("Ada"), QStringLiteral("Admin"));
    signIn(1, QStringLiteral("admin"));
  }
  QWidget* shown(QWidget* w) {
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(1100, 720);
    w->show();
    w->activateWindow();
    settle();
    return w;
  }
  // Gives a null string when no bar is up, so a missing notice fails the comparison in the test
  // instead of crashing it.
  QString snack(QWidget* w) {
    auto* b = KugelixSnackBar::current(w);
    return b ? b->message() : QString();
  }
};

struct Field {
  const char* form;
  const char* objectName;
  const char* table;
  const char* column;
};

TEST_F(FormBounds, EachFieldHasItsColumnsBoundAndHoldsIt) {
  ClubEventsRepository eventsRepo(db());
  db::ClubEventOccurrence occurrence;
  occurrence.id = QStringLiteral("o1");
  occurrence.eventId = QStringLiteral("e1");
  occurrence.startAt = Timestamp::utc(0);
  occurrence.endAt = Timestamp::utc(3600000000);
  // Parent for the award dialog. It is declared ahead of the loop's owning pointer, so it outlives
  // the dialogs deleted there.
  QWidget host;
  shown(&host);
  db::ClubChallenge challenge;
  challenge.id = QStringLiteral("cc1");
  // Factories rather than widgets: a row calls its factory afresh, so the two rows for "event"
  // work on two separate screens and no text carries over. The lambdas capture by reference and
  // are valid only inside this test.
  const std::map<std::string, std::function<QWidget*()>> forms = {
      {"event", [&] { return new events::EventEditScreen(*c, {}); }},
      {"poll", [&] { return new events::EventPollEditScreen(*c); }},
      {"date", [&] { return new events::OccurrenceEditDialog(eventsRepo, occurrence); }},
      {"message", [&] { return new messages::SendMessageDialog(*c, std::nullopt, std::nullopt); }},
      {"tournament", [&] { return new TournamentCreateScreen(*c); }},
      {"mini", [&] { return new MiniturnierWizardScreen(*c); }},
      {"challenge", [&] { return new clubchallenges::ChallengeEditScreen(*c, {}); }},
      {"award",
       [&]() -> QWidget* {
         // The dialog is not taken from this call but from AppDialog::current() straight after it,
         // before anything else can open one.
         clubchallenges::editAward(&host, *c, challenge, std::nullopt);
         return AppDialog::current();
       }},
      {"player",
       [&] {
         return new masterdata::PlayerEditScreen(MasterdataContext{c.get(), {}}, std::nullopt);
       }},
      {"venue",
       [&] {
         return new masterdata::VenueEditScreen(MasterdataContext{c.get(), {}}, std::nullopt);
       }},
  };
  const Field fields[] = {
      {"event", "TitleField", "club_events", "title"},
      {"event", "DescriptionField", "club_events", "description"},
      {"poll", "PollTitleField", "event_polls", "title"},
      {"poll", "PollDescriptionField", "event_polls", "description"},
      {"date", "NoteField", "club_event_occurrences", "note"},
      {"message", "TitleField", "messages", "title"},
      {"tournament", "createName", "tournaments", "name"},
      {"tournament", "createDescription", "tournaments", "description"},
      {"mini", "wizardName", "tournaments", "name"},
      {"challenge", "TitleField", "club_challenges", "title"},
      {"challenge", "DescriptionField", "club_challenges", "description"},
      {"award", "AwardTitleField", "club_challenge_awards", "title"},
      {"award", "AwardDescriptionField", "club_challenge_awards", "description"},
      {"player", "NotesField", "players", "notes"},
      {"venue", "name", "venues", "name"},
      {"venue", "comment", "venues", "comment"},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(std::string(f.form) + " " + f.objectName);
    // Owns the form for one pass, so it is gone before the next row builds its own.
    std::unique_ptr<QWidget> form(shown(forms.at(f.form)()));
    QWidget* field = form->findChild<QWidget*>(QString::fromLatin1(f.objectName));
    ASSERT_NE(field, nullptr);
    // A labelled field: its line edit.
    if (!qobject_cast<QLineEdit*>(field) && !qobject_cast<QPlainTextEdit*>(field))
      field = field->findChild<QLineEdit*>();
    // Fails for a named container that has no line edit inside. Only QLineEdit is searched for
    // there, so a text area has to carry the object name itself.
    ASSERT_NE(field, nullptr);
    const auto most = db::textBound(QString::fromLatin1(f.table), QString::fromLatin1(f.column));
    ASSERT_TRUE(most);
    EXPECT_EQ(kit::textBoundOf(field), *most);
    // Typed at the bound, then beyond it: the text stays at the bound and the form says so.
    field->setFocus();
    // One place is left free. With a bound of 5 this is "AAAA": the first added character brings
    // it to 5 and whatever follows has to be refused.
    const QString full(*most - 1, QLatin1Char('A'));
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
      line->setText(full);
      line->setCursorPosition(line->text().size());
      QTest::keyClicks(line, QStringLiteral("bcd"));
      // The line edit is polled for up to five seconds, while the text area below is compared
      // right after the insert.
      ASSERT_TRUE(test::waitUntil([&] { return kit::serverLength(line->text()) == *most; }, 5000))
          << line->text().size();
      EXPECT_EQ(line->text(), full + QLatin1Char('b'));
    } else {
      auto* area = qobject_cast<QPlainTextEdit*>(field);
      ASSERT_NE(area, nullptr);
      area->setPlainText(full);
      area->moveCursor(QTextCursor::End);
      // Inserted in one piece, unlike the single key strokes above, so the cut has to fall inside
      // the inserted text: b takes the last place, the emoji and the c are dropped.
      area->insertPlainText(QStringLiteral("b😀c"));
      EXPECT_EQ(area->toPlainText(), full + QLatin1Char('b'));
    }
    EXPECT_EQ(snack(field), test::de()(texts::widgets::textAtBound).arg(*most));
  }
}

// A text longer than the bound that the program puts in stays whole; what
// is added to it is held back, and a pasted emoji is never cut in half.
TEST_F(FormBounds, AStoredLongerTextStaysAndOnlyAdditionsAreHeldBack) {
  QWidget host;
  shown(&host);
  auto* line = new QLineEdit(&host);
  auto* area = new QPlainTextEdit(&host);
  // The bound is attached while the fields are empty, so the overlong texts below are set with it
  // already in force.
  kit::boundText(line, 5);
  kit::boundText(area, 5);
  line->show();
  area->show();
  line->setText(QStringLiteral("abcdefgh"));
  area->setPlainText(QStringLiteral("abcdefgh"));
  settle();
  EXPECT_EQ(line->text(), QStringLiteral("abcdefgh"));
  EXPECT_EQ(area->toPlainText(), QStringLiteral("abcdefgh"));
  area->moveCursor(QTextCursor::End);
  // At 8 of 5 there is no room at all: the x is refused, and the refusal must not trim the stored
  // text down to 5.
  area->insertPlainText(QStringLiteral("x"));
  EXPECT_EQ(area->toPlainText(), QStringLiteral("abcdefgh"));
  // Shortened, then filled: up to the bound, whole code points.
  area->setPlainText(QStringLiteral("abc"));
  area->moveCursor(QTextCursor::End);
  // Three characters leave two places, and an emoji takes one although it is two UTF-16 units. The
  // result counts 5 but has a QString size of 7; counting units would stop after the first emoji.
  area->insertPlainText(QStringLiteral("😀😀😀"));
  EXPECT_EQ(area->toPlainText(), QStringLiteral("abc😀😀"));
  line->setText(QStringLiteral("abc"));
  line->setFocus();
  line->setCursorPosition(3);
  line->insert(QStringLiteral("😀😀😀"));
  ASSERT_TRUE(test::waitUntil([&] { return kit::serverLength(line->text()) == 5; }, 5000))
      << line->text().toStdString();
  EXPECT_EQ(line->text(), QStringLiteral("abc😀😀"));
  // The QString size here is 3, so this tells code points from UTF-16 units.
  EXPECT_EQ(kit::serverLength(QStringLiteral("a😀")), 2);
}

}  // namespace
}  // namespace kx
