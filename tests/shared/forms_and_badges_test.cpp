// Form building blocks, the app dialog, badges, filters, the permission
// editor and the search field.
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "core/settings/app_theme.h"
#include "core/util/pending_work.h"
#include "l10n/app_localizations.h"
#include "widget_theme.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/module_permission_editor.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/search_field.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using test::de;
using test::en;
using test::theme;

// Without a third argument the group has no colour of its own, which the dots test needs to reach
// the fallback to the theme's primary colour.
db::PlayerGroup group(const QString& id, const QString& name, std::optional<int64_t> color = std::nullopt) {
  db::PlayerGroup g;
  g.id = id;
  g.name = name;
  g.color = color;
  return g;
}

// Keys are sent one at a time, so the text has to be corrected during typing and not at the end.
// The cases fix the rule: leading blanks are skipped ("  bob berg" gives "  Bob berg", the second
// word untouched), a capital stays, and a leading digit leaves the letters behind it alone.
TEST(FormWidgetsTest, CapitalizeFirstLetterWhileTyping) {
  struct Case {
    const char* typed;
    const char* shown;
  } cases[] = {{"anna", "Anna"}, {"  bob berg", "  Bob berg"}, {"Zoe", "Zoe"}, {"1abc", "1abc"}};
  for (const auto& c : cases) {
    QLineEdit edit;
    CapitalizeFirstLetter::install(&edit);
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text(), QString::fromUtf8(c.shown)) << c.typed;
    // Each correction has to leave the cursor behind the last letter, or the next key would land
    // in the wrong place.
    EXPECT_EQ(edit.cursorPosition(), edit.text().size()) << c.typed;
  }
  // The plain function must also handle letters outside ASCII. Both sides go through fromUtf8 so
  // that the comparison is made on characters and not on bytes.
  EXPECT_EQ(capitalizeFirstLetter(QString::fromUtf8("élise")), QString::fromUtf8("Élise"));
  // Editing in the middle keeps the cursor where it was.
  QLineEdit edit;
  CapitalizeFirstLetter::install(&edit);
  // Text set by code has to stay lower case here: had it become "Nna", the typed "a" would lead to
  // "ANna" and not to "Anna".
  edit.setText("nna");
  edit.setCursorPosition(0);
  QTest::keyClicks(&edit, "a");
  EXPECT_EQ(edit.text(), "Anna");
  // QLineEdit::setText moves the cursor to the end, here position 4, so a correction that replaces
  // the text has to put it back behind the typed letter.
  EXPECT_EQ(edit.cursorPosition(), 1);
}

TEST(FormWidgetsTest, PickerFieldClearButtonOnlyForARealValue) {
  // The callbacks capture both counters by reference, so the counters are declared before the
  // fields and outlive them.
  int taps = 0, clears = 0;
  // The flag between the two callbacks marks the shown text as a placeholder. Although a clear
  // callback is given, there is no value to clear, so the button is missing and the edit icon
  // stays.
  PickerField placeholder(
      "Spielort", kit::icons::place, "Nicht gewählt", [&] { ++taps; }, true, [&] { ++clears; }, theme(), de());
  EXPECT_EQ(placeholder.clearButton(), nullptr);
  EXPECT_TRUE(placeholder.showsEditIcon());
  // With a real value and a clear callback the clear button takes the place of the edit icon.
  PickerField chosen(
      "Spielort", kit::icons::place, "Boulodrome", [&] { ++taps; }, false, [&] { ++clears; }, theme(), de());
  ASSERT_NE(chosen.clearButton(), nullptr);
  EXPECT_FALSE(chosen.showsEditIcon());
  EXPECT_EQ(chosen.clearButton()->toolTip(), "Löschen");
  chosen.resize(300, 56);
  chosen.show();
  // The button lies inside a field that is itself clickable. Clearing must not reach the field as
  // well, or the picker would open after every clear: clears becomes 1, taps stays 0.
  chosen.clearButton()->click();
  EXPECT_EQ(clears, 1);
  EXPECT_EQ(taps, 0);
  // The point is at half of the height of 56 and well to the left, so the click meets the field
  // itself and taps goes from 0 to 1.
  QTest::mouseClick(&chosen, Qt::LeftButton, {}, QPoint(60, 28));
  EXPECT_EQ(taps, 1);
  // A real value alone is not enough for the clear button: without a clear callback the field
  // falls back to the edit icon.
  PickerField noClear("Spielort", kit::icons::place, "Boulodrome", {}, false, {}, theme(), de());
  EXPECT_TRUE(noClear.showsEditIcon());
}

TEST(FormWidgetsTest, NumberChipsNeverDeselect) {
  std::vector<int> picked;
  // The selection is given as a value and not as an index: 2 in the list 1, 2, 3 checks the chip
  // at index 1.
  NumberChipsField f(
      "Teamgröße", {1, 2, 3}, 2, [&](int n) { picked.push_back(n); }, "Hinweis", 0xE7EF, true, theme());
  ASSERT_EQ(f.chipCount(), 3);
  EXPECT_TRUE(f.chip(1)->isChecked());
  // A click on the chosen chip reports its value again instead of clearing it, so the caller never
  // receives an empty choice. The two clicks give 2, then 1.
  f.chip(1)->click();
  f.chip(0)->click();
  EXPECT_EQ(picked, (std::vector<int>{2, 1}));
  EXPECT_TRUE(f.chip(1)->isChecked());  // until the caller rebuilds
  EXPECT_FALSE(f.chip(0)->isChecked());
  // The flag before the theme switches the whole field off, and that has to reach the single
  // chips, the chosen one included.
  NumberChipsField off(
      "Teamgröße", {1, 2}, 1, [&](int n) { picked.push_back(n); }, "", 0xE7EF, false, theme());
  EXPECT_FALSE(off.chip(0)->isEnabled());
}

TEST(FormWidgetsTest, ButtonStyles) {
  const ButtonStyle save = saveButtonStyle();
  EXPECT_TRUE(save.filled);
  // The background is optional, since an outlined style has none, so it is read through the arrow.
  // The save colour is fixed and takes no theme, unlike the delete styles below.
  EXPECT_EQ(save.background->rgba(), 0xFF2E7D32u);
  EXPECT_EQ(save.foreground, QColor(Qt::white));
  // The delete styles take their colours from the scheme, so they are compared with both themes
  // and not with fixed numbers.
  for (bool dark : {false, true}) {
    const AppThemeData& t = theme(dark);
    EXPECT_EQ(*deleteButtonStyle(t).background, t.scheme.error);
    EXPECT_EQ(deleteButtonStyle(t).foreground, t.scheme.onError);
    EXPECT_FALSE(deleteOutlinedStyle(t).filled);
    EXPECT_FALSE(deleteOutlinedStyle(t).background.has_value());
    EXPECT_EQ(deleteOutlinedStyle(t).foreground, t.scheme.error);
    EXPECT_EQ(deleteIconColor(t), t.scheme.error);
  }
}

TEST(FormWidgetsTest, AppDialogReturnsTheResultOrNoneWhenTheDimmedAreaIsClicked) {
  QWidget window;
  window.resize(600, 400);
  window.show();
  // showAppDialog returns only when the dialog has ended, so the step that ends it is queued first
  // and runs inside the dialog's event loop.
  QTimer::singleShot(0, [] {
    ASSERT_NE(AppDialog::current(), nullptr);
    AppDialog::current()->finish(QStringLiteral("ok"));
  });
  // The template argument names the type of the result: the string given to finish comes back
  // wrapped in an optional.
  const auto r = showAppDialog<QString>(&window, [](AppDialog&) { return new QLabel("Inhalt"); });
  EXPECT_EQ(r, std::optional<QString>("ok"));

  QTimer::singleShot(0, [] {
    AppDialog* d = AppDialog::current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->geometry(), d->parentWidget()->rect());  // covers the window, inside it
    // This is the precondition of the click below: in a window of 600 by 400 the point (5, 5) must
    // lie beside the dialog's card, or the click would hit the content and close nothing.
    EXPECT_FALSE(d->surface()->geometry().contains(QPoint(5, 5)));
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
  });
  const auto none = showAppDialog<QString>(&window, [](AppDialog&) { return new QLabel("Inhalt"); });
  // An empty optional tells a dismissed dialog from one that finished with a value, even an empty
  // string.
  EXPECT_FALSE(none.has_value());
}

// While a save waits the dialog says so above its buttons, takes no second
// press and cannot be closed; afterwards each button is as it was before.
TEST(FormWidgetsTest, ADialogWhoseSaveWaitsSaysSoAndTakesNoSecondPress) {
  // The dialog is given no texts of its own, so the German note expected further down depends on
  // the installed language.
  AppLocalizations::install(de());
  QWidget window;
  window.resize(600, 400);
  window.show();
  auto* d = new AppDialog(&window);
  d->setTitle(QStringLiteral("Einladung"));
  auto* field = new QLineEdit;
  d->setBody(field);
  // The check box goes straight into the surface's layout and not through addButton, yet the save
  // has to lock it like the others.
  auto* check = new QCheckBox(QStringLiteral("Admin"), d->surface());
  d->surface()->layout()->addWidget(check);
  QPushButton* cancel = d->addButton(QStringLiteral("Abbrechen"), AppDialog::Button::plain);
  // Disabled before the save starts, this button shows whether endSave restores the earlier states
  // or simply enables everything.
  QPushButton* off = d->addButton(QStringLiteral("Später"), AppDialog::Button::plain);
  off->setEnabled(false);
  int saves = 0;
  // The pointer turns null when the dialog is deleted. The save callback uses it, and the test
  // later asks it whether the dialog survived the attempts to close it.
  QPointer<AppDialog> dp(d);
  QPushButton* save = d->addButton(QStringLiteral("Senden"), AppDialog::Button::primary, [&saves, dp] {
    // beginSave returns true only for the press that starts the save, so the work behind it is
    // counted once however often it is asked.
    if (dp->beginSave()) ++saves;
  });
  // -1 is no result a dialog gives by itself (Rejected is 0, Accepted is 1), so it stands for "not
  // closed yet".
  int closedWith = -1;
  // Unlike showAppDialog this call returns at once and hands the result to the callback, so the
  // test can act on the open dialog step by step.
  d->openOver(&window, [&closedWith](int r) { closedWith = r; });
  test::drainEvents();
  // The count belongs to one instance shared by the whole process, so the test compares with the
  // value found here and not with zero.
  const int pendingBefore = PendingWork::instance().count(PendingKind::save);

  save->click();
  ASSERT_TRUE(d->saving());
  kit::SavingNote* note = d->savingNote();
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("Wird gespeichert …"));
  // The button's geometry is relative to its row. Adding the row's own y brings it into the
  // coordinates of the row's parent, where it can be compared with the note.
  EXPECT_LT(note->geometry().bottom(), save->geometry().top() + save->parentWidget()->y())
      << "the word stands above the buttons";
  // The element type is written out because the list mixes QPushButton and QCheckBox pointers,
  // from which the compiler cannot deduce a common type.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{cancel, off, save, check})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  EXPECT_EQ(PendingWork::instance().count(PendingKind::save), pendingBefore + 1) << "a quit is told";
  // Neither a second press, Enter, Escape nor a click outside does anything.
  save->click();
  // A disabled button already ignores click(), so beginSave is also called directly: it has to
  // refuse by itself while a save runs.
  EXPECT_FALSE(d->beginSave());
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClick(field, Qt::Key_Escape);
  QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
  test::drainEvents();
  EXPECT_EQ(saves, 1);
  // Checked with ASSERT before d is used again: had one of the attempts closed and deleted the
  // dialog, d would point to freed memory.
  ASSERT_TRUE(dp);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(closedWith, -1);

  d->endSave();
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(cancel->isEnabled());
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(check->isEnabled());
  EXPECT_FALSE(off->isEnabled()) << "a button disabled before stays disabled";
  // endSave has to give back exactly the one entry that beginSave added, or quitting would go on
  // waiting for a save that is over.
  EXPECT_EQ(PendingWork::instance().count(PendingKind::save), pendingBefore);
  // The same key that did nothing during the save now closes the dialog: closedWith goes from -1
  // to 0.
  QTest::keyClick(field, Qt::Key_Escape);
  test::drainEvents();
  EXPECT_EQ(closedWith, int(QDialog::Rejected));
}

TEST(BadgesTest, StatusBadgesShowGenderAndPill) {
  // Only "m" and "f" have an icon. "d" and a missing gender both give a null icon, which is why
  // the tooltip is read only behind the check of c.icon.
  struct Case {
    std::optional<QString> gender;
    bool icon;
    const char* tooltip;
  } cases[] = {{QString("m"), true, "Männlich"},
               {QString("f"), true, "Weiblich"},
               {QString("d"), false, ""},
               {std::nullopt, false, ""}};
  for (const auto& c : cases) {
    db::Player p;
    p.gender = c.gender;
    PlayerStatusBadges b(p, true, QString("  "), theme(), de());
    EXPECT_EQ(b.genderIcon() != nullptr, c.icon);
    if (c.icon) {
      EXPECT_EQ(b.genderIcon()->toolTip(), c.tooltip);
    }
    EXPECT_EQ(b.noteLabel(), nullptr);  // a blank note shows nothing
  }
  db::Player p;
  // The green of the active pill differs between the light and the dark theme, so it is checked in
  // each; the passive pill takes the scheme's outline colour instead.
  PlayerStatusBadges light(p, true, QString("Regensburg"), theme(false), en());
  EXPECT_EQ(light.pill()->text(), "Active");
  EXPECT_EQ(light.pill()->color().rgba(), 0xFF388E3Cu);
  ASSERT_NE(light.noteLabel(), nullptr);
  PlayerStatusBadges dark(p, true, std::nullopt, theme(true), de());
  EXPECT_EQ(dark.pill()->color().rgba(), 0xFF66BB6Au);
  PlayerStatusBadges passive(p, false, std::nullopt, theme(), de());
  EXPECT_EQ(passive.pill()->text(), "Passiv");
  EXPECT_EQ(passive.pill()->color(), theme().scheme.outline);
}

TEST(BadgesTest, GroupDotsAndColours) {
  // Without groups the widget asks for no space at all, not even the lead in front of the first
  // dot, so a name without groups gets no gap behind it.
  PlayerGroupDots none({}, theme());
  EXPECT_TRUE(none.dotColors().empty());
  EXPECT_TRUE(none.toolTip().isEmpty());
  EXPECT_EQ(none.sizeHint(), QSize(0, 0));
  PlayerGroupDots dots({group("a", "Senioren", 0xFF112233), group("b", "Jugend")}, theme());
  ASSERT_EQ(dots.dotColors().size(), 2u);
  EXPECT_EQ(dots.dotColors()[0].rgba(), 0xFF112233u);
  EXPECT_EQ(dots.dotColors()[1], theme().scheme.primary);  // no colour: primary
  EXPECT_EQ(dots.toolTip(), "Senioren, Jugend");
  // The width is a lead of 6, a dot of 10, a gap of 3 and a second dot of 10, so 29 in all, at a
  // height of 10.
  EXPECT_EQ(dots.sizeHint(), QSize(6 + 10 + 3 + 10, 10));
  // A stored colour beyond 31 bits (as SQLite hands back unsigned ARGB) keeps its alpha.
  EXPECT_EQ(groupColor(int64_t(0x80FF0000), theme()).alpha(), 0x80);
}

TEST(BadgesTest, MemberCountsInEveryLanguage) {
  // Zero, one and several members each have a wording of their own, so the cases sit on the
  // borders between them: 0, 1 and the first numbers above.
  struct Case {
    Language lang;
    int n;
    const char* text;
  } cases[] = {{Language::de, 0, "Keine Mitglieder"}, {Language::de, 1, "1 Mitglied"},
               {Language::de, 5, "5 Mitglieder"},     {Language::en, 0, "No members"},
               {Language::en, 1, "1 member"},         {Language::en, 2, "2 members"},
               {Language::fr, 0, "Aucun membre"},     {Language::fr, 3, "3 membres"}};
  for (const auto& c : cases)
    EXPECT_EQ(groupMemberCountText(AppLocalizations::forLanguage(c.lang), c.n), QString::fromUtf8(c.text)) << c.n;
}

TEST(BadgesTest, PickGroupDialogChoosesOrReturnsNone) {
  QWidget window;
  window.resize(600, 500);
  window.show();
  // One group is empty and one has two members, so the "no members" text and the returned member
  // list can both be checked.
  std::vector<PlayerGroupWithMembers> groups{{group("a", "Senioren"), {}}, {group("b", "Jugend"), {"p1", "p2"}}};
  QTimer::singleShot(0, [] {
    AppDialog* d = AppDialog::current();
    ASSERT_NE(d, nullptr);
    // The options are found by their object name. findChildren keeps the order in which siblings
    // were added, so index 0 is "Senioren" and index 1 is "Jugend".
    const auto options = d->findChildren<QPushButton*>("groupOption");
    ASSERT_EQ(options.size(), 2);
    // Name and member count are labels placed inside the button, so they are searched among its
    // children and not in the button's own text.
    const auto labels = options[0]->findChildren<QLabel*>();
    bool noMembers = false;
    for (auto* l : labels) noMembers |= l->text() == "Keine Mitglieder";
    EXPECT_TRUE(noMembers);
    options[1]->click();
  });
  const auto chosen = showPickPlayerGroupDialog(&window, groups, theme(), de());
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(chosen->group.id, "b");
  EXPECT_EQ(chosen->memberIds.size(), 2);
  QTimer::singleShot(0, [] { AppDialog::current()->reject(); });
  EXPECT_FALSE(showPickPlayerGroupDialog(&window, groups, theme(), de()).has_value());
}

TEST(BadgesTest, VenueItemAndClubHeader) {
  db::Venue v;
  v.name = "Boulodrome am See";
  // This text is no picture, so decoding yields nothing and the row has to do without a photo.
  v.photoData = QString("kein bild");
  VenueDropdownItem plain(v, std::nullopt, theme());
  EXPECT_FALSE(plain.showsPhoto());
  // The item is never shown, so isVisible() would be false in every case. isHidden() tells whether
  // the label itself was hidden, which is what setWeatherLabel changes.
  EXPECT_TRUE(plain.weatherLabel()->isHidden());
  plain.setWeatherLabel(QString("☀ 21°C"));
  EXPECT_FALSE(plain.weatherLabel()->isHidden());
  EXPECT_EQ(plain.weatherLabel()->text(), "☀ 21°C");

  OrgHeaderRow none(std::nullopt, theme(), en());
  EXPECT_EQ(none.nameField()->text(), "—");
  EXPECT_FALSE(none.showsLogo());
  EXPECT_TRUE(none.nameField()->isReadOnly());
  db::Organization org;
  org.name = "Velmora";
  // The logo is made in memory, as a PNG in Base64 text, which is the form logoData holds. The
  // image is filled first because a new QImage has undefined pixels.
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(Qt::red);
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  org.logoData = QString::fromLatin1(png.toBase64());
  // The same row is updated in place: the dash gives way to the name and the logo appears.
  none.setOrganization(org);
  EXPECT_EQ(none.nameField()->text(), "Velmora");
  EXPECT_TRUE(none.showsLogo());
}

TEST(FiltersTest, GenderAndGuestChipsExcludeEachOther) {
  // Chips 0 and 1 are male and female, 2 and 3 guest and member. sendsGender says which of the two
  // callbacks a tap must reach; an empty value sent there means that the filter is cleared.
  struct Case {
    std::optional<QString> gender;
    std::optional<bool> guest;
    int tapped;
    std::optional<QString> sentGender;
    std::optional<bool> sentGuest;
    bool sendsGender;
  } cases[] = {
      {QString("m"), std::nullopt, 0, std::nullopt, std::nullopt, true},  // selected male again clears
      {QString("m"), std::nullopt, 1, QString("f"), std::nullopt, true},  // female replaces male
      {std::nullopt, std::nullopt, 0, QString("m"), std::nullopt, true},
      {std::nullopt, true, 3, std::nullopt, false, false},          // member replaces guest
      {std::nullopt, false, 3, std::nullopt, std::nullopt, false},  // member again clears
      {std::nullopt, std::nullopt, 2, std::nullopt, true, false},
  };
  for (const auto& c : cases) {
    int genderCalls = 0, guestCalls = 0;
    std::optional<QString> g;
    std::optional<bool> gu;
    PlayerFilterChips chips(
        c.gender, c.guest,
        [&](auto v) {
          ++genderCalls;
          g = v;
        },
        [&](auto v) {
          ++guestCalls;
          gu = v;
        },
        false, theme(), de());
    chips.chip(c.tapped)->click();
    // Exactly one callback runs for a tap. With sendsGender set the counts are 1 and 0, otherwise
    // 0 and 1.
    EXPECT_EQ(genderCalls, c.sendsGender ? 1 : 0);
    EXPECT_EQ(guestCalls, c.sendsGender ? 0 : 1);
    if (c.sendsGender) EXPECT_EQ(g, c.sentGender);
    else EXPECT_EQ(gu, c.sentGuest);
  }
}

TEST(FiltersTest, ChipsAreCompactBelow520) {
  // Each tuple holds the window width, the caller's compact switch and the expected form. 519 is
  // compact by width, 520 is not, and at 520 the switch alone makes it so.
  for (const auto& [width, compactSwitch, compact] :
       {std::tuple{519, false, true}, {520, false, false}, {520, true, true}}) {
    QWidget window;
    auto* col = new QVBoxLayout(&window);
    auto* chips = new PlayerFilterChips(std::nullopt, std::nullopt, {}, {}, compactSwitch, theme(), de());
    col->addWidget(chips);
    window.resize(width, 200);
    window.show();
    test::drainEvents();
    EXPECT_EQ(chips->isCompact(), compact) << width;
    // A compact chip shows no text, so its label moves into the tooltip; the wide chip needs none.
    EXPECT_EQ(chips->chip(0)->toolTip(), compact ? "Männlich" : "") << width;
    EXPECT_EQ(chips->chip(0)->sizeHint().width() < 30, compact);
  }
}

TEST(FiltersTest, GuestMemberDropdownOrderAndValues) {
  std::vector<std::optional<bool>> sent;
  // The factory returns a widget without a parent, so the test owns it. The same holds for the
  // menu from buildMenu, whose actions are triggered without opening it.
  std::unique_ptr<PlayerFilterDropdown> d(makeGuestMemberFilterChip(
      std::nullopt, [&](auto v) { sent.push_back(v); }, theme(), de()));
  EXPECT_FALSE(d->isActive());
  EXPECT_EQ(d->shownLabel(), "");
  EXPECT_EQ(d->toolTip(), "Typ");
  std::unique_ptr<QMenu> menu(d->buildMenu());
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  EXPECT_EQ(texts, (QStringList{"Alle", "Mitglied", "Gastspieler"}));
  EXPECT_TRUE(menu->actions()[0]->isChecked());
  // Triggering every entry in order links labels and values: "Alle" sends an empty optional,
  // "Mitglied" false and "Gastspieler" true. The entry already checked sends its value too.
  for (QAction* a : menu->actions()) a->trigger();
  EXPECT_EQ(sent, (std::vector<std::optional<bool>>{std::nullopt, false, true}));
  std::unique_ptr<PlayerFilterDropdown> guest(makeGuestMemberFilterChip(true, {}, theme(), de()));
  EXPECT_TRUE(guest->isActive());
  EXPECT_EQ(guest->shownLabel(), "Gastspieler");
}

TEST(FiltersTest, GroupDropdown) {
  // With no groups to choose from the factory returns null instead of an empty dropdown, so
  // callers have to check before they add it to a layout.
  EXPECT_EQ(makeGroupFilterChip({}, std::nullopt, {}, theme(), de()), nullptr);
  std::vector<PlayerGroupWithMembers> groups{{group("a", "Senioren"), {}}, {group("b", "Jugend"), {}}};
  std::vector<std::optional<QString>> sent;
  std::unique_ptr<PlayerFilterDropdown> gone(makeGroupFilterChip(
      groups, QString("deleted"), [&](auto v) { sent.push_back(v); }, theme(), de()));
  EXPECT_TRUE(gone->isActive());  // active although no offered group matches
  EXPECT_EQ(gone->shownLabel(), "");
  std::unique_ptr<QMenu> menu(gone->buildMenu());
  // The four actions are "all", a separator and the two groups. So the groups start at index 2,
  // and index 3 sends the id "b".
  ASSERT_EQ(menu->actions().size(), 4);
  EXPECT_EQ(menu->actions()[0]->text(), "Alle Gruppen");
  EXPECT_TRUE(menu->actions()[1]->isSeparator());
  menu->actions()[0]->trigger();
  menu->actions()[3]->trigger();
  EXPECT_EQ(sent, (std::vector<std::optional<QString>>{std::nullopt, QString("b")}));
  std::unique_ptr<PlayerFilterDropdown> jugend(makeGroupFilterChip(groups, QString("b"), {}, theme(), en()));
  EXPECT_EQ(jugend->shownLabel(), "Jugend");
  EXPECT_EQ(jugend->toolTip(), "Player groups");
}

TEST(PermissionEditorTest, RowsOverridesAndHighlight) {
  std::vector<std::pair<QString, int>> changes;
  // "unknown" matches no module: it must add no row, so the editor still has seven. The level 2 of
  // "venues" shows as "Schreiben".
  QHash<QString, int> overrides{{"venues", 2}, {"unknown", 3}};
  ModulePermissionEditor editor(
      overrides, [&](const QString& k, int l) { changes.emplace_back(k, l); }, theme(), de());
  ASSERT_EQ(editor.rows().size(), 7u);
  const QStringList names{"Stammdaten", "Turniere", "Spielorte", "Anzeigetafel", "Helfer", "Events", "Challenges"};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(editor.rows()[i]->nameLabel()->text(), names[i]);
    EXPECT_EQ(editor.rows()[i]->isHighlighted(), i == 2);
    EXPECT_EQ(editor.rows()[i]->levelBox()->currentText(), i == 2 ? "Schreiben" : "Standard (Rolle)");
  }
  QComboBox* box = editor.rows()[2]->levelBox();
  QStringList items;
  for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
  EXPECT_EQ(items, (QStringList{"Standard (Rolle)", "Kein Zugriff", "Nur Lesen", "Schreiben", "Verwalten"}));
  // Only a choice by the user makes QComboBox emit activated, setting the index from code does
  // not, so the signal is sent by hand. The level is the index minus one: entry 0 gives -1,
  // "Schreiben" at index 3 gives 2.
  emit box->activated(0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], std::make_pair(QString("venues"), -1));
  // -1 means "follow the role" and removes the entry, while 0 is a real level, no access, and is
  // stored. The lookup below uses -1 as its default to tell the two apart.
  applyModulePermissionChange(overrides, "venues", -1);
  applyModulePermissionChange(overrides, "events", 0);
  EXPECT_FALSE(overrides.contains("venues"));
  EXPECT_EQ(overrides.value("events", -1), 0);
  ModulePermissionEditor after(overrides, {}, theme(), de());
  EXPECT_FALSE(after.rows()[2]->isHighlighted());
  // A stored 0 counts as an override too, so the row of the events is highlighted although its
  // number is zero.
  EXPECT_TRUE(after.rows()[5]->isHighlighted());
}

TEST(SearchFieldTest, ShortcutReachesTheVisibleTabOnly) {
  QWidget window;
  auto* col = new QVBoxLayout(&window);
  auto* tabs = new QTabWidget;
  col->addWidget(tabs);
  auto* a = new SearchField("Spieler suchen", {}, theme(), de());
  auto* b = new SearchField("Turniere suchen", {}, theme(), de());
  tabs->addTab(a, "A");
  tabs->addTab(b, "B");
  window.show();
  // Keyboard focus is given only inside the active window, so without this the waits for
  // hasFocus() below would run out.
  QApplication::setActiveWindow(&window);
  test::drainEvents();
  EXPECT_TRUE(a->isRegistered());
  EXPECT_FALSE(b->isRegistered());
  a->setText("Anna");
  // The return value says whether a registered field took the request. The focus itself may arrive
  // a little later, hence the wait.
  ASSERT_TRUE(AppShortcuts::instance().focusSearch());
  EXPECT_TRUE(test::waitUntil([&] { return a->edit()->hasFocus(); }, 1000));
  // The old text is selected as a whole, so typing replaces it.
  EXPECT_EQ(a->edit()->selectedText(), "Anna");
  tabs->setCurrentIndex(1);
  test::drainEvents();
  EXPECT_FALSE(a->isRegistered());
  EXPECT_TRUE(b->isRegistered());
  ASSERT_TRUE(AppShortcuts::instance().focusSearch());
  EXPECT_TRUE(test::waitUntil([&] { return b->edit()->hasFocus(); }, 1000));
  EXPECT_EQ(b->edit()->selectedText(), "");  // empty: only the cursor
  // Removing the field removes its registration; the tab left showing registers.
  delete b;
  // The tab widget shows the remaining tab when the field goes, and the events have to run before
  // that tab's field has registered.
  test::drainEvents();
  EXPECT_TRUE(a->isRegistered());
  // An exact count works only if no field of another test is still registered, so each field has
  // to take itself out when it is destroyed.
  EXPECT_EQ(AppShortcuts::instance().searchCount(), 1);
  delete a;
  EXPECT_EQ(AppShortcuts::instance().searchCount(), 0);
  EXPECT_FALSE(AppShortcuts::instance().focusSearch());
}

TEST(SearchFieldTest, ClearButtonAndChangeAction) {
  std::vector<QString> changes;
  SearchField f(
      "Suchen", [&](const QString& t) { changes.push_back(t); }, theme(), de());
  f.show();
  EXPECT_FALSE(f.edit()->actions().contains(f.clearAction()));
  QTest::keyClicks(f.edit(), "ab");
  // Each key reports the whole text so far and not the single letter.
  EXPECT_EQ(changes, (std::vector<QString>{"a", "ab"}));
  EXPECT_TRUE(f.edit()->actions().contains(f.clearAction()));
  EXPECT_EQ(f.clearAction()->toolTip(), "Löschen");
  changes.clear();
  // Clearing has to reach the listener like typing does, once and with an empty text, and the
  // action then leaves the edit again.
  f.clearAction()->trigger();
  EXPECT_EQ(changes, (std::vector<QString>{""}));
  EXPECT_EQ(f.text(), "");
  EXPECT_FALSE(f.edit()->actions().contains(f.clearAction()));
}

TEST(SearchFieldTest, TheInstalledResolverDecidesWhetherTheScreenIsActive) {
  bool active = false;
  // The resolver is set for the whole process and captures a local variable by reference. It is
  // therefore reset at the end of the test, or later fields would call it after the variable is
  // gone.
  setActiveScreenResolver([&](const QWidget*) { return active; });
  {
    SearchField f("Suchen", {}, theme(), de());
    f.show();
    EXPECT_FALSE(f.isRegistered());
    active = true;
    // The second call in a row must change nothing: the field stays registered once, so the count
    // is 1 and not 2.
    f.syncRegistration();
    f.syncRegistration();
    EXPECT_TRUE(f.isRegistered());
    EXPECT_EQ(AppShortcuts::instance().searchCount(), 1);
    active = false;
    f.syncRegistration();
    EXPECT_FALSE(f.isRegistered());
    // The field is made active again so that it is registered when its scope ends and the
    // destructor has something to remove.
    active = true;
    f.syncRegistration();
  }
  EXPECT_EQ(AppShortcuts::instance().searchCount(), 0);  // disposed with the field
  setActiveScreenResolver({});
}

}  // namespace
}  // namespace kx
