// A change the server refuses is told where the member made it, when the
// sync brings the refusal back: in words of its kind, with what it undid,
// and nothing more undone than the refused change and what stood with it.
// The game entry of a ladder, in a real window at the two sizes.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"
#include "features/games/game_entry_screen.h"
#include "ladder/ladder_fixture.h"
#include "shared/ladder/pyramid_view.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/refused_changes_view.h"
#include "support/test_outputs.h"
#include "sync/fake_remote.h"

namespace kx::test {
namespace {

// Takes one ladder through four refusals in turn: p8 enters a game against p5, it is saved
// locally, the fake remote turns it down on the next sync, and the snack bar and the tables are
// read back. The screens, the syncer and the notifier work on the same database, which SetUp puts
// in place of the fixture's own. The rounds share it, so each must leave p8's place and the games
// table as it found them. The dialog at the end lists what all the rounds left behind.
struct RefusalsToldWhereMade : LadderFixture, ::testing::WithParamInterface<QSize> {
  std::shared_ptr<db::AppDatabase> direct;
  void SetUp() override {
    LadderFixture::SetUp();
    direct = std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.filePath(QStringLiteral("direct"))));
    direct->open();
    sync::SyncTrackingSchema::ensureInstalled(*direct);
    // Handed over only once it is open and tracked, so that the ladder made later in the test is
    // written to a database that already records changes for the sync.
    c->overrideDatabase(direct);
  }
  // The player's current position in the ladder. front() needs a row, so ask only for a player who
  // is in this tournament.
  int64_t row(const QString& player) {
    return db::toInt(direct
                         ->select(QStringLiteral("SELECT current_position FROM tournament_players WHERE "
                                                 "tournament_id = ? AND player_id = ?"),
                                  {tournament, player})
                         .rows_.front()[0]);
  }
};

// An empty text stands for no bar, which lets the wait after a sync poll it without a null check.
QString shownSnack(QWidget* window) {
  auto* bar = KugelixSnackBar::current(window);
  return bar ? bar->message() : QString();
}

TEST_P(RefusalsToldWhereMade, AGameTheServerRefusesIsToldOnItsWindowInWordsOfItsKind) {
  const QSize size = GetParam();
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  FakeRemote remote;
  FakeScheduler scheduler;
  // Captured by reference below: while it is empty the remote refuses nothing, and each round sets
  // the refusal it wants.
  std::optional<sync::BackendError> answer;
  // Only the upsert of a game is refused. When p8's place goes back as well, that follows from the
  // game's refusal, not from one of its own.
  remote.refuse = [&](const FakeRequest& r) -> std::optional<sync::BackendError> {
    if (r.kind == QLatin1String("upsert") && r.table == QLatin1String("games")) return answer;
    return std::nullopt;
  };
  QWidget window;
  window.setObjectName(QStringLiteral("LadderWindow"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  // The member's place: the ladder the game entry was opened from.
  layout->addWidget(new PyramidView(*c, tournament, false, false, &window));
  window.resize(size);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  sync::SupabaseDirectSync syncer(*direct, remote, scheduler);
  // Declared after the syncer and so destroyed before it, while the pointer it was given is still
  // good.
  RefusedChangesNotifier notifier(&syncer, *direct, [] { return nullptr; });
  bool synced = false;
  // A first sync with no refusal set, so the ladder itself is through before the first game is
  // turned down.
  syncer.syncEverything([&] { synced = true; });
  ASSERT_TRUE(waitUntil([&] { return synced; }));

  // The first two kinds name the change first and then the reason; the last two open with the
  // reason. Whatever stands between the start and the end of the message is not compared.
  const struct {
    const char* code;
    const char* message;
    const char* starts;
    const char* ends;
  } kinds[] = {
      {"42501", "permission denied: a member enters only his own games", "Spielergebnis",
       ": Keine Berechtigung für diese Änderung. Auf diesem Gerät wieder entfernt."},
      {"22023", "invalid_value", "Spielergebnis",
       ": Ein Wert ist für den Server ungültig (zu lang, leer oder mit unzulässigen Zeichen). Auf diesem Gerät "
       "wieder entfernt."},
      {"23K04", "challenge_ended", "Inzwischen abgeschlossen, nicht gespeichert: Spielergebnis", ""},
      {"23K02", "the row this one names is gone", "Inzwischen gelöscht, nicht gespeichert: Spielergebnis", ""},
  };
  int n = 0;
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.code);
    // Kind and status are the same in each round, so the differing words can only come from the
    // code and the message.
    answer = sync::BackendError(sync::BackendError::Kind::Rest, 400, QString::fromLatin1(k.code),
                                QString::fromLatin1(k.message));
    const int64_t before = row(QStringLiteral("p8"));
    auto* e = new games::GameEntryScreen(*c, tournamentRow(), QStringLiteral("p8"), QStringLiteral("p5"), &window);
    e->setWindowFlag(Qt::Widget);
    e->setGeometry(window.rect());
    e->show();
    e->raise();
    settle();
    // 13 to 5 makes the challenger p8 the winner, which is what moves him in the ladder.
    e->pickChallengerScore(13);
    e->pickOpponentScore(5);
    e->rebuildNow();
    ASSERT_TRUE(e->saveEnabled());
    e->save();
    settle();
    // Without this, the later check that p8 is back at his old place would also pass if the save
    // had moved nobody.
    ASSERT_NE(row(QStringLiteral("p8")), before);  // the swap, at once
    delete e;                                      // the entry has closed; the member is back at the ladder
    // Reset before the call, or the wait would end on the flag of the sync before.
    synced = false;
    syncer.syncEverything([&] { synced = true; });
    // Waits for both, as the end of the sync alone does not show that the bar is up.
    ASSERT_TRUE(waitUntil([&] { return synced && !shownSnack(&window).isEmpty(); }));
    const QString told = shownSnack(&window);
    // Read as UTF-8 because the German texts hold umlauts; the codes and server messages above are
    // plain ASCII.
    EXPECT_TRUE(told.startsWith(QString::fromUtf8(k.starts))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QString::fromUtf8(k.ends))) << told.toStdString();
    // Undone: the game and the swap it made, nothing else.
    EXPECT_EQ(row(QStringLiteral("p8")), before);
    EXPECT_EQ(direct->select(QStringLiteral("SELECT 1 FROM games")).rows_.size(), 0u);
    // Still the ten of makeLadder(10): the refusal must not take the players along with the game.
    EXPECT_EQ(direct->select(QStringLiteral("SELECT 1 FROM players")).rows_.size(), 10u);
    drainEvents();  // the bar shown, well inside its time
    // n counts the rounds, so the first picture is RefusedGame_42501_1.
    kx::testing::saveScreenshot(&window, QStringLiteral("RefusedGame_%1_%2").arg(QLatin1String(k.code)).arg(++n),
                                false);
    // Cleared so that the next round's wait cannot end on this round's text. The bar may already
    // be gone, hence the check.
    if (auto* bar = KugelixSnackBar::current(&window)) bar->dismiss();
    settle();
  }

  // The list keeps each, with its reason and what it undid.
  showRefusedChangesDialog(&window, *direct);
  ASSERT_TRUE(waitUntil([] { return AppDialog::current() != nullptr; }));
  auto* dialog = AppDialog::current();
  const auto rows = dialog->findChildren<QWidget*>(QStringLiteral("RefusedChange"));
  // One entry for each kind: dismissing a bar does not take its refusal off the list.
  ASSERT_EQ(rows.size(), 4);
  for (QWidget* r : rows) {
    // Asserted first, since the next line reads the label through the pointer.
    ASSERT_TRUE(r->findChild<QLabel*>(QStringLiteral("RefusedUndone")));
    EXPECT_EQ(r->findChild<QLabel*>(QStringLiteral("RefusedUndone"))->text(),
              QStringLiteral("Auf diesem Gerät wieder entfernt."));
  }
  settleAnimations();
  kx::testing::saveScreenshot(dialog->window(), QStringLiteral("RefusedChangesDialog"), false);
  delete dialog;
}

// Each size plays all four rounds on a ladder of its own; the cases are named like "800x540".
INSTANTIATE_TEST_SUITE_P(Sizes, RefusalsToldWhereMade, ::testing::Values(QSize(800, 540), QSize(1280, 800)),
                         [](const ::testing::TestParamInfo<QSize>& i) {
                           return std::to_string(i.param.width()) + "x" + std::to_string(i.param.height());
                         });

}  // namespace
}  // namespace kx::test
