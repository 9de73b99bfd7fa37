/*
 * Binds counting, sending and discarding to one database and one synchroniser as closures. The
 * database is held by plain pointer and must outlive them, while the synchroniser may be destroyed
 * earlier. Sending reports success just when the sync left no error and a fresh count finds the
 * outbox empty.
 */
#include "core/sync/unsent_at_sign_out.h"

#include <QPointer>

#include "core/sync/outbox_account.h"
#include "core/sync/supabase_direct_sync.h"
#include "core/sync/sync_tracking_schema.h"

namespace kx::sync {

UnsentAtSignOut unsentAtSignOut(db::AppDatabase& db, SupabaseDirectSync* sync) {
  UnsentAtSignOut u;
  if (!sync) return u;
  db::AppDatabase* file = &db;
  QPointer<SupabaseDirectSync> synchroniser(sync);
  u.count = [file]() -> int64_t {
    try {
      return SyncTrackingSchema::pendingCount(*file);
    } catch (...) {
      return 0;  // no outbox: nothing recorded to send
    }
  };
  u.send = [synchroniser, count = u.count](std::function<void(const std::optional<QString>&)> done) {
    if (!synchroniser) return done(QStringLiteral("no synchroniser"));
    synchroniser->syncEverything([synchroniser, count, done] {
      // With the synchroniser gone by now there is no error to read, so the count alone decides.
      const auto error = synchroniser ? synchroniser->status().lastError : std::optional<QString>();
      if (error) return done(error);
      // A cycle that did not run (no session) leaves the changes waiting.
      if (count() > 0) return done(QStringLiteral("changes still waiting"));
      done(std::nullopt);
    });
  };
  u.discard = [file] { OutboxAccount::discardUnsent(*file); };
  return u;
}

}  // namespace kx::sync
