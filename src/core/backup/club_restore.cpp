/*
 * Restores a backup into the local database, lets the sync carry the rows to the server and
 * reports what became of them. The newest outbox entry and refusal are noted before the import, so
 * that this restore's entries can be told from older ones. For a restorer who is not a superadmin
 * the club row is held back from the import and compared with the stored row after the sync; the
 * differences go out as remote calls, one after another.
 */
#include "core/backup/club_restore.h"

#include <memory>

#include "core/account/future_util.h"
#include "core/repositories/organizations_repository.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx {

namespace {

constexpr int kSuperadmin = 3;

// Gives 0 for an empty outbox. Read before and after the import it bounds the restore's own
// entries: 40 before and 55 after mean entries 41 to 55.
int64_t lastOutboxSeq(db::AppDatabase& db) {
  return db::toInt(db.select(QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM _sync_outbox")).scalar());
}

// The club's settings the file asks for: a switch the file leaves empty keeps
// the present value, as every other restored column does.
OrganizationSettings settingsOf(const db::Organization& file, const db::Organization& now) {
  auto pick = [&](const std::optional<bool>& v, bool (*read)(const db::Organization&)) { return v ? *v : read(now); };
  using S = db::OrganizationSwitches;
  OrganizationSettings s;
  s.venuesEnabled = pick(file.venuesEnabled, &S::venues);
  s.emailNotificationsEnabled = pick(file.emailNotificationsEnabled, &S::emailNotifications);
  s.chatEnabled = pick(file.chatEnabled, &S::chat);
  s.weatherEnabled = pick(file.weatherEnabled, &S::weather);
  s.internalNotificationsEnabled = pick(file.internalNotificationsEnabled, &S::internalNotifications);
  s.helpersEnabled = pick(file.helpersEnabled, &S::helpers);
  s.eventsEnabled = pick(file.eventsEnabled, &S::events);
  s.challengesEnabled = pick(file.challengesEnabled, &S::challenges);
  s.mainVenueId = file.mainVenueId ? file.mainVenueId : now.mainVenueId;
  return s;
}

// Both sides come resolved from settingsOf, so a switch the stored row leaves empty does not count
// as a difference by itself.
bool sameSettings(const OrganizationSettings& a, const OrganizationSettings& b) {
  return a.venuesEnabled == b.venuesEnabled && a.emailNotificationsEnabled == b.emailNotificationsEnabled &&
         a.chatEnabled == b.chatEnabled && a.weatherEnabled == b.weatherEnabled &&
         a.internalNotificationsEnabled == b.internalNotificationsEnabled && a.helpersEnabled == b.helpersEnabled &&
         a.eventsEnabled == b.eventsEnabled && a.challengesEnabled == b.challengesEnabled &&
         a.mainVenueId == b.mainVenueId;
}

// The remote procedure calls that bring the server's club row to the file's
// settings, run one after another; the first refusal ends them.
struct ClubSteps {
  std::vector<std::function<QFuture<void>()>> calls;
  // Captures this bare, so the caller keeps the object alive until done is called. Nothing is
  // taken back on a failure: if the second of three calls is refused, the first stays applied and
  // the third is not made.
  void run(size_t at, std::function<void(std::exception_ptr)> done) {
    if (at >= calls.size()) return done(nullptr);
    QFuture<void> f;
    try {
      // A call may throw before it returns a future; that ends the run through done just as a
      // failed future does.
      f = calls[at]();
    } catch (...) {
      return done(std::current_exception());
    }
    account::whenFinished<void>(f, nullptr, [this, at, done](QFuture<void> finished) {
      if (auto failure = account::failureOf(finished)) return done(failure);
      run(at + 1, done);
    });
  }
};

}  // namespace

void ClubRestore::run(const Json& document, const RestoringUser& restorer,
                      std::function<void(ClubRestoreReport)> done) {
  ClubRestoreReport report;
  if (!sync_) {
    report.restored = backup_.importOrg(document, restorer);
    return done(report);
  }
  sync::SyncTrackingSchema::ensureInstalled(db_);
  const auto newest = sync::RefusedChanges::list(db_, 1);
  // Refusals with a higher id count as this restore's: with 12 noted here, 13 and up are reported.
  const int64_t refusedBefore = newest.empty() ? 0 : newest.front().id;
  const int64_t from = lastOutboxSeq(db_);
  // The server takes the club row only from a superadmin; anyone else's
  // restore changes the club the way its settings card does.
  std::optional<db::Organization> club;
  const bool bySettings = restorer.role != kSuperadmin && settings_;
  report.restored =
      backup_.importOrg(document, restorer, bySettings ? &club : nullptr, false, &report.invitationsLeftOut);
  const int64_t to = lastOutboxSeq(db_);
  db::AppDatabase* database = &db_;
  auto* direct = sync_;
  auto* repo = settings_;
  const bool superadmin = restorer.role == kSuperadmin;
  // Captures pointers and copies instead of this, so the ClubRestore may be gone when the answer
  // comes; the database, the sync and the repository must still exist then.
  direct->syncEverything([database, direct, repo, report, club, from, to, refusedBefore, superadmin, done]() mutable {
    report.sent = true;
    db::AppDatabase& db = *database;
    try {
      // A restored row counts as waiting while an entry of it is left in the outbox, and once
      // however many entries it has.
      report.waiting = int(db::toInt(
          db.select(QStringLiteral("SELECT COUNT(DISTINCT tbl || '/' || row_id) FROM _sync_outbox WHERE seq > ? AND "
                                   "seq <= ?"),
                    {from, to})
              .scalar()));
      for (const auto& change : sync::RefusedChanges::list(db))
        if (change.id > refusedBefore) report.refused.push_back(change);
    } catch (...) {
      // When the outbox or the refusals cannot be read, all rows the import counted are reported
      // as waiting.
      report.waiting = report.restored;
    }
    if (!club) return done(report);
    // The import does not count a club row it hands back, so it is added here.
    ++report.restored;
    const auto now = db.byId<db::Organization>(club->id);
    if (!now) {
      report.club = ClubRestoreReport::Club::waiting;
      return done(report);
    }
    if (club->name != now->name && !superadmin) report.nameKept = club->name;
    auto steps = std::make_shared<ClubSteps>();
    const OrganizationSettings wanted = settingsOf(*club, *now);
    if (!sameSettings(wanted, settingsOf(*now, *now)))
      steps->calls.push_back([repo, wanted] { return repo->setSettings(wanted); });
    if (club->scoreboardConfig && club->scoreboardConfig != now->scoreboardConfig) {
      const QString config = *club->scoreboardConfig, base = now->scoreboardConfig.value_or(QString());
      steps->calls.push_back([repo, config, base] { return repo->setScoreboardConfig(config, base); });
    }
    // A file without a logo keeps the present one, so a restore does not remove it.
    if (club->logoData && club->logoData != now->logoData) {
      const QString logo = *club->logoData;
      steps->calls.push_back([repo, logo] { return repo->setLogo(logo); });
    }
    // Decided before the connection is looked at, so a club that already matches is reported as
    // unchanged even offline.
    if (steps->calls.empty()) {
      report.club = ClubRestoreReport::Club::unchanged;
      return done(report);
    }
    if (!direct->hasSession() || direct->status().unreachable) {
      // Procedures are not queued: without the server they cannot be run.
      report.club = ClubRestoreReport::Club::waiting;
      return done(report);
    }
    // Holding steps in this callback keeps the list alive while its calls are running.
    steps->run(0, [steps, direct, report, done](std::exception_ptr failure) mutable {
      if (!failure) {
        report.club = ClubRestoreReport::Club::restored;
        direct->syncNow();  // the club row as the server has it now
        return done(report);
      }
      report.club = ClubRestoreReport::Club::refused;
      try {
        std::rethrow_exception(failure);
      } catch (const KxError& e) {
        report.clubError = e.message();
      } catch (const std::exception& e) {
        report.clubError = QString::fromUtf8(e.what());
      } catch (...) {
      }
      done(report);
    });
  });
}

}  // namespace kx
