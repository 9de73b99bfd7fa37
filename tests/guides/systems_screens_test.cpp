// The systems list and the rules page offscreen: what they show, where their
// cards and buttons lead, and the ways in from the rules menu and the create
// screen.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/guides/tournament_systems.h"
#include "wiring/guides_registration.h"
#include "features/guides/tournament_systems_screen.h"
#include "features/menus/account_button.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "features/tournaments/tournament_create_screen.h"
#include "shared/navigation/navigator.h"
#include "support/test_outputs.h"
#include "tournament_screens/setup_fixture.h"

namespace kx {
namespace {

using guides::TournamentSystemRulesScreen;
using guides::TournamentSystemsScreen;

// Fixture that swaps the screen host's hooks for recorders, so a tap or click that would open a
// page or dialog leaves it in a list the test can inspect. Pages sent through the menu host land
// in `screens` and belong to the fixture, while pages opened from the create screen arrive in the
// inherited `pushed`.
struct SystemsScreensTest : test::SetupFixture {
  std::vector<QWidget*> screens;  // pushed through the menu host
  QStringList snacks;
  // Guarded pointers, because a dialog deletes itself on closing and its entry then turns null
  // instead of dangling.
  std::vector<QPointer<QDialog>> dialogs;

  void SetUp() override {
    SetupFixture::SetUp();
    auto& host = nav::screenHost();
    // The page is recorded but not shown, and its close callback is dropped, so nothing here
    // reports back when such a page goes away.
    host.pushScreen = [this](QWidget*, QWidget* s, std::function<void()>) { screens.push_back(s); };
    host.snack = [this](QWidget*, const QString& m, bool) { snacks << m; };
    // Uses show() and not a blocking exec(), so the test goes on while the dialog is open. The
    // result code still reaches `done` through finished, and an empty `done` is allowed.
    host.showDialog = [this](QWidget*, QDialog* d, std::function<void(int)> done) {
      d->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(d, &QDialog::finished, d, [done](int r) {
        if (done) done(r);
      });
      dialogs.emplace_back(d);
      d->show();
    };
  }
  void TearDown() override {
    // Dialogs that closed themselves are null by now, so this deletes just the ones a test left
    // open.
    for (auto& d : dialogs)
      if (d) delete d.data();
    for (QWidget* w : screens) delete w;
    screens.clear();
    // The hooks capture `this`, so they have to be taken out before the fixture object is
    // destroyed.
    nav::resetScreenHost();
    SetupFixture::TearDown();
  }

  // Gives null both when nothing was pushed and when the last page is of another type, so one
  // ASSERT_NE on the result covers both.
  template <class T>
  T* lastPushed() {
    return screens.empty() ? nullptr : qobject_cast<T*>(screens.back());
  }

  // Searches the whole subtree. Comparing the result with a one-entry list therefore checks the
  // text and also that exactly one label bears that name.
  static QStringList texts(QWidget* w, const QString& name) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name)) out << l->text();
    return out;
  }

  static QStringList labelTexts(QWidget* w) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>()) out << l->text();
    return out;
  }
};

TEST_F(SystemsScreensTest, ListShowsTheAdvisorAndEverySystemInOrder) {
  signIn(0);
  TournamentSystemsScreen list(*c);
  list.resize(800, 540);
  list.show();
  test::drainEvents();
  EXPECT_EQ(list.titleLabel()->text(), QStringLiteral("Turniersysteme"));
  // A card per catalogue entry in its order: name, phases and whether it is played.
  const auto& all = tournamentSystems();
  // Has to be fatal, because the loop below uses one index for both lists.
  ASSERT_EQ(list.systemCards().size(), all.size());
  for (size_t i = 0; i < all.size(); ++i) {
    const TournamentSystemInfo& e = all[i];
    SCOPED_TRACE(e.id);
    auto* card = list.systemCards()[i];
    EXPECT_EQ(texts(card, QStringLiteral("SystemName")), QStringList{e.nameText()});
    // The card writes the phase count as a digit, so 2 gives "2-phasig", while the rules page
    // spells it out as "Zweiphasig".
    EXPECT_EQ(texts(card, QStringLiteral("PhasePill")), QStringList{QStringLiteral("%1-phasig").arg(e.phases)});
    EXPECT_EQ(texts(card, QStringLiteral("SystemStatus")),
              QStringList{e.playable() ? QStringLiteral("spielbar") : QStringLiteral("Engine folgt")});
    EXPECT_EQ(texts(card, QStringLiteral("SystemSummary")), QStringList{e.summaryText()});
  }
  EXPECT_EQ(texts(list.systemCards().front(), QStringLiteral("SystemName")),
            QStringList{QStringLiteral("Einfach-K.-o.-System")});
  // The card of an entry by its key, wherever the catalogue lists it.
  auto cardOf = [&](const char* id) -> guides::TapCard* {
    // Relies on cards and catalogue sharing their positions, which the loop above has just
    // checked.
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].idText() == QLatin1String(id)) return list.systemCards()[i];
    // ADD_FAILURE records the failure but doesn't stop the test, so callers assert on the null
    // before they use the card.
    ADD_FAILURE() << "no catalogue entry " << id;
    return nullptr;
  };
  ASSERT_NE(cardOf("melee"), nullptr);
  EXPECT_EQ(texts(cardOf("melee"), QStringLiteral("SystemStatus")), QStringList{QStringLiteral("Engine folgt")});
  EXPECT_TRUE(labelTexts(list.advisorCard()).contains(QStringLiteral("Turnierratgeber")));
  EXPECT_TRUE(labelTexts(&list).contains(QStringLiteral("Alle Systeme")));

  // A card opens the rules of its entry; the advisor card its page.
  ASSERT_NE(cardOf("round_robin"), nullptr);
  // Emitting the signal directly tests where the card leads without a simulated mouse press.
  emit cardOf("round_robin")->tapped();
  auto* rules = lastPushed<TournamentSystemRulesScreen>();
  ASSERT_NE(rules, nullptr);
  EXPECT_EQ(rules->info().idText(), QStringLiteral("round_robin"));
  emit list.advisorCard()->tapped();
  ASSERT_FALSE(screens.empty());
  // Recognised by object name, which spares this file the advisor's header.
  EXPECT_EQ(screens.back()->objectName(), QStringLiteral("TournamentAdvisorScreen"));
}

TEST_F(SystemsScreensTest, RulesPageChipsBlocksAndWhatCreateOpens) {
  signIn(1);
  // `system` and `variant` are what the create form should start with. A missing `system` is not
  // compared: melee is told by variant 1, whereas doppel_ko expects system 9 with variant 0.
  struct Case {
    const char* id;
    const char* phaseChip;
    const char* engineChip;
    std::optional<int64_t> system;
    int64_t variant;
  } cases[] = {{"round_robin", "Einphasig", "In der App spielbar", 0, 0},
               {"melee", "Einphasig", "Engine folgt", std::nullopt, 1},
               {"doppel_ko", "Zweiphasig", "In der App spielbar", 9, 0},
               {"formule_x", "Einphasig", "In der App spielbar", 3, 0}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.id);
    const auto* info = tournamentSystemById(QString::fromUtf8(tc.id));
    ASSERT_NE(info, nullptr);
    TournamentSystemRulesScreen page(*c, *info);
    page.resize(800, 540);
    page.show();
    test::drainEvents();
    EXPECT_EQ(page.titleLabel()->text(), info->nameText());
    // The list must match as a whole: two chips, the phase before the engine state.
    EXPECT_EQ(texts(&page, QStringLiteral("InfoChipLabel")),
              (QStringList{QString::fromUtf8(tc.phaseChip), QString::fromUtf8(tc.engineChip)}));
    EXPECT_EQ(texts(&page, QStringLiteral("RulesSummary")), QStringList{info->summaryText()});
    // Eleven blocks: two paragraphs, five section headings and four lists.
    EXPECT_EQ(page.findChildren<QLabel*>(QStringLiteral("RuleHeading1")).size(), 5);
    EXPECT_EQ(page.findChildren<QLabel*>(QStringLiteral("RuleParagraph")).size(), 2);
    EXPECT_EQ(page.findChildren<QWidget*>(QStringLiteral("RuleBullets")).size(), 4);
    ASSERT_NE(page.createButton(), nullptr);
    EXPECT_EQ(page.createButton()->text(), QStringLiteral("Als neues Turnier anlegen"));
    EXPECT_TRUE(page.createButton()->isVisible());

    // The create screen goes into `screens` and lives until TearDown, so it outlasts the rules
    // page on the stack that opened it.
    page.createButton()->click();
    auto* create = lastPushed<TournamentCreateScreen>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->form().type, 4);
    if (tc.system) {
      EXPECT_EQ(create->form().system, *tc.system);
    }
    EXPECT_EQ(create->form().variant, tc.variant);
  }
  // No case may raise a message, not even melee, whose engine chip says it can't be played yet.
  EXPECT_TRUE(snacks.isEmpty());
}

TEST_F(SystemsScreensTest, MembersWhoMayNotCreateReadTheRulesWithoutTheCreateButton) {
  signIn(0);
  TournamentSystemRulesScreen page(*c, *tournamentSystemById(QStringLiteral("schweizer")));
  page.show();
  test::drainEvents();
  // Without the right to create, the button doesn't exist at all, so code using createButton() has
  // to expect null. The sections stay complete.
  EXPECT_EQ(page.createButton(), nullptr);
  EXPECT_EQ(page.findChildren<QLabel*>(QStringLiteral("RuleHeading1")).size(), 5);
}

TEST_F(SystemsScreensTest, CreateScreensRulesButtonOpensTheEntryOfItsSettings) {
  signIn(1);
  wiring::registerGuides(*c);
  // Variant 1 decides before the system does: it leads to melee both with system 1 and with no
  // system. Without a variant the system picks the entry, as 9 does for doppel_ko.
  struct Case {
    std::optional<int64_t> system;
    std::optional<int64_t> variant;
    const char* expected;
  } cases[] = {{0, std::nullopt, "round_robin"},
               {9, std::nullopt, "doppel_ko"},
               {1, 1, "melee"},
               {std::nullopt, 1, "melee"},
               {2, std::nullopt, "einfach_ko"}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.expected);
    pushed.clear();
    TournamentCreateScreen create(*c, TournamentCreateScreen::Presets{4, tc.system, tc.variant});
    create.show();
    test::drainEvents();
    auto* button = create.findChild<QPushButton*>(QStringLiteral("rulesButton"));
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(pushed.size(), 1u);
    auto* rules = qobject_cast<TournamentSystemRulesScreen*>(pushed.back());
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->info().idText(), QString::fromUtf8(tc.expected));
    // The test deletes the page itself and empties the list, so no dangling pointer stays behind
    // and the next case counts one page again.
    delete rules;
    pushed.clear();
  }
}

TEST_F(SystemsScreensTest, RulesMenuOpensTheSystemsList) {
  signIn(0);
  wiring::registerGuides(*c);
  menus::AccountContext ctx;
  ctx.providers = c.get();
  menus::AccountButton button(ctx);
  button.show();
  test::drainEvents();
  // Calls the menu's handler directly. The choice dialog it opens comes through the showDialog
  // hook and is therefore the last entry in `dialogs`.
  button.handleSelection(QStringLiteral("rules_menu"));
  ASSERT_FALSE(dialogs.empty());
  auto* choice = qobject_cast<kx::ChoiceDialog*>(dialogs.back().data());
  ASSERT_NE(choice, nullptr);
  // Entries are chosen by their key, here the name of the screen to open, and not by their visible
  // text.
  EXPECT_TRUE(choice->choose(QStringLiteral("TournamentSystemsScreen")));
  test::drainEvents();
  ASSERT_NE(lastPushed<TournamentSystemsScreen>(), nullptr);
  nav::clearScreens();
}

// Pushed as pages of their own, the list and its rules page go back one at a time.
TEST_F(SystemsScreensTest, BackButtonsCloseTheListAndTheRulesInTheNavigator) {
  signIn(0);
  // Takes out the recording hooks from SetUp, so that the push below reaches the real Navigator.
  nav::resetScreenHost();
  // Without transitions a page change is settled once the events are drained, and topPage() can be
  // checked right away.
  nav::Navigator::setTransitionsEnabled(false);
  nav::Navigator nav;
  auto* home = new QWidget;
  nav.push(home, QStringLiteral("home"));
  nav.resize(900, 640);
  nav.show();
  // Guarded, since the navigator may delete the page once it is popped.
  QPointer<TournamentSystemsScreen> list = new TournamentSystemsScreen(*c);
  nav::screenHost().pushScreen(home, list, {});
  test::drainEvents();
  ASSERT_EQ(nav.topPage(), list.data());
  // Which entry is tapped doesn't matter, as just the type of the page is checked afterwards.
  emit list->systemCards()[2]->tapped();
  test::drainEvents();
  auto* rules = qobject_cast<TournamentSystemRulesScreen*>(nav.topPage());
  ASSERT_NE(rules, nullptr);
  rules->backButton()->click();
  test::drainEvents();
  EXPECT_EQ(nav.topPage(), list.data());
  list->backButton()->click();
  test::drainEvents();
  EXPECT_EQ(nav.topPage(), home);
  // The home page counts, so a depth of 1 means that both pushed pages are gone.
  EXPECT_EQ(nav.depth(), 1);
}

TEST_F(SystemsScreensTest, Pictures) {
  signIn(1);
  for (bool dark : {false, true}) {
    applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
    {
      // Built anew for each theme, after it has been applied. Two themes, two sizes and two
      // screens make eight screenshots, and nothing is asserted about them.
      TournamentSystemsScreen list(*c);
      TournamentSystemRulesScreen rules(*c, *tournamentSystemById(QStringLiteral("schweizer")));
      for (QSize s : {QSize(1100, 720), QSize(800, 540)}) {
        // The casts give both pointers one type, which the braced list needs for its element type
        // to be deduced.
        for (QWidget* w : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&rules)}) {
          w->resize(s);
          w->show();
          test::drainEvents();
          kx::testing::saveScreenshot(w, w->objectName(), dark);
        }
      }
    }
  }
  // The theme is set application-wide, so light is put back for the tests that follow.
  applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
}

}  // namespace
}  // namespace kx
