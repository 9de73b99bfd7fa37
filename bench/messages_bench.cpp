// The inbox of a member with 5,000 messages over 300 tournaments: showing the
// tab and "Alle als gelesen markieren"; a broadcast to 2,000 recipients; a
// chat of 3,000 posts opening, and a new post showing after its write.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/db/tables/messages.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "core/repositories/messages_repository.h"
#include "core/repositories/tournament_chat_repository.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/list_filters_controller.h"
#include "core/settings/preference_store.h"
#include "core/settings/session_controllers.h"
#include "core/util/clock.h"
#include "features/messages/messages_screen.h"
#include "features/tournament_chat/tournament_chat_screen.h"
#include "support/event_loop.h"
#include "support/scratch_temp.h"

using namespace kx;

namespace {

// Times the member inbox and the tournament chat against one seeded database that every benchmark
// here reaches through club(). The first caller triggers the seeding before its timed loop starts,
// and what a benchmark writes stays in place for those that run after it. The screen benchmarks
// pump events until the list has content, while the others call a repository directly. The
// seeding, the signed-in user and the selected tournament have to fit together, because the
// screens get nothing but the container.
const QString& kOrg = db::AppDatabase::kDefaultOrganizationId;
constexpr int kInbox = 5000;
constexpr int kTournaments = 300;
constexpr int kRecipients = 2000;
constexpr int kChat = 3000;

// The member order matters on destruction: dir is declared first and so goes last, after the
// container and the preference store that work with files inside it.
struct Club {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();
  QStringList players;

  Club() {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    c = std::make_unique<providers::ProviderContainer>();
    // All overrides are made before the first databaseProvider() call below, so the seeding and
    // the screens use the scratch database and settings.
    c->overrideDatabase(std::make_shared<db::AppDatabase>(db::AppDatabase::directSync(dir.path())));
    c->overrideAuthService(session);
    c->overrideThemeModeController(ThemeModeController::load(store));
    c->overrideLocaleController(LocaleController::load(store));
    c->overrideUiStyleController(UiStyleController::load(store));
    c->overrideAppFontScaleController(AppFontScaleController::load(store));
    c->overrideChatFontScaleController(ChatFontScaleController::load(store));
    c->overrideOcrEngineController(OcrEngineController::load(store));
    c->overrideGamesSeenController(GamesSeenController::load(store));
    c->overrideChatSeenController(ChatSeenController::load(store));
    c->overrideSelectedTournamentController(SelectedTournamentController::load(store));
    c->overrideTtsVoiceController(TtsVoiceController::load(store));
    c->overrideListFiltersController(ListFiltersController::load(store));
    auto& db = c->databaseProvider();
    const Timestamp now = Clock::instance().nowUtc();
    // One transaction holds all 10,300 inserts, which then commit together instead of one by one.
    db.transaction([&] {
      for (int i = 0; i < kRecipients; ++i) {
        db::PlayersCompanion p;
        // Padding to four digits gives p0007 and p0123, so the ids sort as text in the same order
        // as their numbers. That holds up to 9,999 players.
        p.id = QStringLiteral("p%1").arg(i, 4, 10, QLatin1Char('0'));
        p.organizationId = kOrg;
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        p.lastName = QStringLiteral("Nachname%1").arg(i % 97);
        // Every tenth player, 200 in all, gets a mask with the single bit 10 set (1024 = 1 << 10).
        // players[0], who owns the inbox, is one of them.
        p.notifInternalMutedKinds = i % 10 == 0 ? 1024 : 0;
        p.createdAt = now;
        p.updatedAt = now;
        db.insert(p);
        players << p.id.value;
      }
      for (int t = 0; t < kTournaments; ++t) {
        db::TournamentsCompanion x;
        x.id = QStringLiteral("t%1").arg(t);
        x.organizationId = kOrg;
        x.name = QStringLiteral("Turnier %1").arg(t);
        x.startDate = now;
        // t0 alone gets status 2. It is also the tournament that holds the chat posts and is
        // selected at the end.
        x.status = t == 0 ? 2 : 3;
        x.createdAt = now;
        x.updatedAt = now;
        db.insert(x);
      }
      for (int i = 0; i < kInbox; ++i) {
        db::MessagesCompanion m;
        m.id = QStringLiteral("m%1").arg(i);
        m.organizationId = kOrg;
        m.playerId = players[0];
        // Every seventh message (0, 7, 14 and so on) belongs to no tournament. The others spread
        // over all 300: message 302 goes to t2, since 302 % 300 = 2.
        m.tournamentId =
            i % 7 == 0 ? std::nullopt : std::optional<QString>(QStringLiteral("t%1").arg(i % kTournaments));
        m.kind = i % 21;
        m.title = QStringLiteral("Nachricht %1").arg(i);
        m.body = QStringLiteral("Der Text der Nachricht %1, etwas länger, damit er umbricht.").arg(i);
        // Higher numbers are older, one minute apart: m0 is the newest and m4999 lies about three
        // and a half days back.
        m.createdAt = now.addSeconds(-i * 60);
        m.updatedAt = m.createdAt.value;
        db.insert(m);
      }
      for (int i = 0; i < kChat; ++i) {
        db::TournamentChatMessagesCompanion m;
        m.id = QStringLiteral("c%1").arg(i);
        m.organizationId = kOrg;
        m.tournamentId = QStringLiteral("t0");
        m.authorPlayerId = players[size_t(i % 50)];
        m.authorName = QStringLiteral("Spieler %1").arg(i % 50);
        m.messageType = std::optional<int64_t>(i % 4);
        m.body = QStringLiteral("Chat-Nachricht %1").arg(i);
        // Here the numbers run with time, unlike the inbox: c0 is 25 hours old (3,000 * 30 s) and
        // c2999 is 30 seconds old.
        m.createdAt = now.addSeconds(-(kChat - i) * 30);
        m.updatedAt = m.createdAt.value;
        db.insert(m);
      }
    });
    db::User u;
    u.id = QStringLiteral("u1");
    u.username = QStringLiteral("admin");
    u.email = QStringLiteral("admin@club.test");
    u.role = 1;
    // All seeded messages belong to this player, so the signed-in user sees the full inbox. A user
    // tied to another player would not own any of them.
    u.playerId = players[0];
    u.organizationId = kOrg;
    session->setUser(u);
    c->selectedTournamentControllerProvider().select(QStringLiteral("t0"));
    // Runs events queued by the sign-in and the selection now, so they don't fall into the first
    // measurement.
    test::drainEvents(20);
  }
};

Club& club() {
  // Built on the first call rather than at program start, so the QApplication in main exists
  // before the container and its controllers.
  static Club c;
  return c;
}

void BM_InboxShows(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    // Each iteration includes building and destroying the screen. The wait ends as soon as the
    // model has rows, without the window ever being shown.
    messages::MessagesScreen screen(*cl.c);
    screen.resize(1100, 720);
    test::waitUntil([&] { return !screen.model().rows.empty(); }, 20000);
  }
}
BENCHMARK(BM_InboxShows)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MarkAllRead(benchmark::State& state) {
  auto& db = club().c->databaseProvider();
  MessagesRepository repo(db);
  QStringList ids;
  for (int i = 0; i < kInbox; ++i) ids << QStringLiteral("m%1").arg(i);
  for (auto _ : state) {
    state.PauseTiming();
    // Makes every message unread again, outside the timing. Without it, iterations after the first
    // would find nothing left to mark.
    db.execute(QStringLiteral("UPDATE messages SET read_at = NULL"));
    state.ResumeTiming();
    repo.markReadAll(ids);
  }
}
BENCHMARK(BM_MarkAllRead)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_Broadcast2000(benchmark::State& state) {
  auto& cl = club();
  MessagesRepository repo(cl.c->databaseProvider());
  // Nothing is cleaned up between iterations, so each one starts from the table its predecessor
  // left.
  for (auto _ : state)
    repo.broadcast(QStringLiteral("Bahn 3 ist gesperrt."), db::MessageKind::tournamentChatNotice, kOrg, cl.players,
                   QStringLiteral("Wichtig: Turnier 0"), QStringLiteral("t0"));
}
BENCHMARK(BM_Broadcast2000)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ChatOpens(benchmark::State& state) {
  auto& cl = club();
  for (auto _ : state) {
    chat::TournamentChatScreen screen(*cl.c);
    screen.resize(1100, 720);
    test::waitUntil([&] { return screen.messageList()->builtCount() > 0; }, 20000);
  }
}
BENCHMARK(BM_ChatOpens)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ChatNewPostShows(benchmark::State& state) {
  auto& cl = club();
  // The screen is opened once, before the loop, so an iteration covers only the write and its way
  // to the open list.
  chat::TournamentChatScreen screen(*cl.c);
  screen.resize(1100, 720);
  test::waitUntil([&] { return screen.messageList()->builtCount() > 0; }, 20000);
  TournamentChatRepository repo(cl.c->databaseProvider());
  int i = 0;
  for (auto _ : state) {
    // Taken anew for each post, because the wait needs the count to rise above what the list held
    // just before this write.
    const int before = int(screen.messageList()->bubbles().size());
    ChatPost p;
    p.authorName = QStringLiteral("Admin");
    p.body = QStringLiteral("Neu %1").arg(++i);
    p.isLeader = true;
    p.organizationId = kOrg;
    p.tournamentId = QStringLiteral("t0");
    repo.sendMessage(p);
    test::waitUntil([&] { return int(screen.messageList()->bubbles().size()) > before; }, 20000);
  }
}
BENCHMARK(BM_ChatNewPostShows)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Must come before QApplication, which picks its platform plugin while it is constructed. This
  // replaces a value set from outside.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
