// Pictures of the duel screens and sheets, light and dark, at both sizes.
#include "duel_fixture.h"
#include "features/club_challenges/duel_battle_screen.h"
#include "features/club_challenges/duel_section.h"

namespace kx {
namespace {

using namespace clubchallenges;

struct DuelShotsTest : test::DuelFixture {
  // Takes four pictures per name, two themes times two window sizes. `open` runs on a newly opened
  // screen in each round, so it has to bring up its sheet from scratch and must not keep a widget
  // from the round before.
  template <class Open>
  void shootWith(const QString& name, Open open) {
    for (bool dark : {false, true}) {
      applyAppTheme(buildAppTheme(dark ? Brightness::dark : Brightness::light, UiPlatform::material));
      for (QSize size : {QSize(1100, 720), QSize(800, 540)}) {
        auto s = openScreen<ChallengeBattleScreen>(size);
        open(s.get());
        settle();
        testing::saveScreenshot(s.get(), name, dark);
        // Ends whatever `open` brought up, so that its sheet is not still there when the next
        // round opens its own screen.
        closeDialogs();
      }
    }
    // The theme applies to the whole application and the loop ends on dark, so light is put back
    // for whatever runs next.
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
  }
};

TEST_F(DuelShotsTest, BattleScreenCardsAndSheets) {
  addPlayer(QStringLiteral("a"), QStringLiteral("Anna"), QStringLiteral("Alt"));
  addPlayer(QStringLiteral("b"), QStringLiteral("Ben"), QStringLiteral("Berg"));
  addPlayer(QStringLiteral("c"), QStringLiteral("Cem"), QStringLiteral("Cox"));
  addGroup(QStringLiteral("g"), QStringLiteral("Dienstagsrunde"), {QStringLiteral("b"), QStringLiteral("c")});
  const QString z = challenge(QStringLiteral("Schießen auf die Sau"), 1, 2, [](auto& a) { a.displayPoints = 50; });
  const QString y = challenge(QStringLiteral("Zeitlegen"), 1, 2, [](auto& a) {
    a.scoringMode = 1;
    a.measureLabel = QStringLiteral("s");
  });
  const QString x = challenge(QStringLiteral("Weitlegen auf 8 Meter"), 1, 2, [](auto& a) {
    a.displayPoints = 100;
    a.measureLabel = QStringLiteral("m");
  });
  // The three duels put three states on the screen: `done` gets both values for its three
  // challenges, `running` is accepted with one value out of four, and the last one stays
  // unanswered.
  const QString done = duel({x, y, z}, QStringLiteral("a"), QStringLiteral("b"));
  for (auto [ch, a, b] : {std::tuple{x, 7.5, 6.0}, {y, 12.0, 14.0}, {z, 3.0, 4.0}}) {
    store().recordDuelChallengeValue(ch, done, QStringLiteral("a"), a);
    store().recordDuelChallengeValue(ch, done, QStringLiteral("b"), b);
  }
  const QString running = duel({y, x}, QStringLiteral("c"), QStringLiteral("a"));
  store().respondToDuel(running, true, QStringLiteral("a"));
  store().recordDuelChallengeValue(y, running, QStringLiteral("c"), 9.5);
  duel({x}, QStringLiteral("b"), QStringLiteral("a"));
  signInMember(QStringLiteral("a"));
  shootWith(QStringLiteral("ChallengeBattleScreen"), [](ChallengeBattleScreen*) {});
  shootWith(QStringLiteral("DuelChallengeSheet"), [](ChallengeBattleScreen* s) { s->startBattle(false); });
  shootWith(QStringLiteral("DuelRecipientsSheet"), [&](ChallengeBattleScreen* s) {
    for (auto* card : s->cards())
      if (auto* b = card->findChild<QPushButton*>(QStringLiteral("DuelShareButton"))) b->click();
  });
  // Returns after the first click because one entry dialog is enough for the picture, whereas
  // several cards can have the button.
  shootWith(QStringLiteral("DuelValueDialog"), [&](ChallengeBattleScreen* s) {
    for (auto* card : s->cards())
      if (auto* b = card->findChild<QPushButton*>(QStringLiteral("DuelEnterButton"))) return b->click();
  });
  // Member c at level 1 takes part in `running`, so the reader's picture still has a duel to show.
  signInMember(QStringLiteral("c"), 1);
  shootWith(QStringLiteral("ChallengeBattleScreen_reader"), [](ChallengeBattleScreen*) {});
}

}  // namespace
}  // namespace kx
