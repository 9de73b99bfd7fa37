#pragma once
// A large Swiss tournament for the screens that show one: 256 teams from a
// club of 2,000 players, every drawn round but the last played with fixed
// results, an administrator signed in, German texts and the light theme.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

#include "bench_club.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/turnier_providers.h"
#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"

namespace kx::bench {

inline const QString& swissId() {
  static const QString id = QStringLiteral("t1");
  return id;
}

// Runs what is due now.
inline void pump() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Sleeps between events like the application's loop, so CPU times are the
// work's and not this loop's spinning; the timer wakes it to look again.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer t;
  t.start();
  QTimer tick;
  tick.start(1);
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

struct SwissOptions {
  int teamSize = 2;
  int photos = 512;     // players with a photo
  int roundsDrawn = 7;  // of 7
};

struct SwissClub : BenchClub {
  QStringList players;
  db::User admin = clubUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("admin@example.org"));

  explicit SwissClub(SwissOptions o = {}) {
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    db().execute(QStringLiteral("PRAGMA synchronous = OFF"));
    const Timestamp now = Timestamp::utc(0);
    PlayerSpec spec;
    spec.photos = o.photos;
    players = addPlayers(spec);
    signIn(admin);
    db::TournamentsCompanion t;
    t.id = swissId();
    t.organizationId = clubId();
    t.name = QStringLiteral("Großes Turnier");
    t.startDate = now;
    t.status = int64_t(2);
    t.type = int64_t(4);
    t.tournamentSystem = std::optional<int64_t>(1);
    t.rounds = std::optional<int64_t>(7);
    t.teamSize = std::optional<int64_t>(o.teamSize);
    t.createdAt = now;
    t.updatedAt = now;
    db().insert(t);
    std::vector<TeamDraft> drafts;
    for (int i = 0; i < 256; ++i) {
      TeamDraft d;
      d.name = QStringLiteral("Team %1").arg(i + 1);
      d.playerIds = players.mid(o.teamSize * i, o.teamSize);
      drafts.push_back(d);
    }
    repo().createTurnierTeams(now, clubId(), drafts, swissId());
    repo().generateFirstRound(swissId());
    for (int r = 2; r <= o.roundsDrawn; ++r) {
      playOpen();
      repo().generateNextRound(swissId());
    }
  }

  TurnierRepository& repo() { return providers::turnierProviders(*c).turnierRepositoryProvider(); }

  // Every open pairing of the drawn rounds gets a result, 13 to 0 … 12.
  void playOpen() {
    db().transaction([&] {
      int k = 0;
      for (const auto& m : repo().getRoundMatches(swissId()))
        if (m.teamBId && !m.winnerTeamId) repo().recordRoundResult(m.id, 13, (k++ % 13));
    });
  }
};

}  // namespace kx::bench
