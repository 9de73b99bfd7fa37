#pragma once
// Local changes the server refused for good. The push drops them from the
// outbox, so they are kept here (device-local, never synced) for the member
// to see which change was lost and why.
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/sync/row_subject.h"
#include "core/util/timestamp.h"

namespace kx::sync {

class SupabaseDirectSync;

struct RefusedChange {
  int64_t id = 0;
  QString table;
  QString rowId;
  QString op;  // "upsert" or "delete"
  QString code;
  QString message;      // the server's own text
  Timestamp refusedAt;  // UTC
  RowSubject subject;   // what the member calls the row; empty when not known
  // What the refusal undid on this device: kRemoved (the row the server does
  // not have is gone here), kRestored (the server's row is back), kReturned
  // (a deletion undone); empty when not known.
  QString undone;
};

class RefusedChanges {
 public:
  static constexpr int kKept = 100;
  // The code of a change the server did not keep because another device
  // changed the same field later; the message names the fields.
  static inline const QString kOverruled = QStringLiteral("overruled");
  // A change of a row the server had deleted after the change was made.
  static inline const QString kDeleted = QStringLiteral("deleted");
  // The server's code for a game whose challenge has its result already
  // (entered on another device that did not know of this one).
  static inline const QString kResultEntered = QStringLiteral("23K01");
  // The server's code for a ladder deadline processed a second time (on a
  // device that did not know it had been); its seat plan went with it.
  static inline const QString kDeadlineProcessed = QStringLiteral("23K06");
  // The server's codes for a row naming a row it does not have (deleted
  // meanwhile), a deletion of a row others still name, a write its parent no
  // longer takes (a challenge ended, a poll closed, a shift full), and a row
  // naming a row the club never held.
  static inline const QString kParentGone = QStringLiteral("23K02");
  static inline const QString kStillUsed = QStringLiteral("23K03");
  static inline const QString kClosed = QStringLiteral("23K04");
  static inline const QString kParentMissing = QStringLiteral("23K05");
  static inline const QString kRemoved = QStringLiteral("removed");
  static inline const QString kRestored = QStringLiteral("restored");
  static inline const QString kReturned = QStringLiteral("returned");
  static void ensureInstalled(db::AppDatabase& db);
  // Keeps the kKept newest.
  static void record(db::AppDatabase& db, const QString& table, const QString& rowId, const QString& op,
                     const QString& code, const QString& message, const RowSubject& subject = {});
  // Newest first; empty when nothing was refused or the table is missing.
  static std::vector<RefusedChange> list(db::AppDatabase& db, int limit = kKept);
  // Those recorded after `afterId`, oldest first.
  static std::vector<RefusedChange> since(db::AppDatabase& db, int64_t afterId);
  static int64_t newestId(db::AppDatabase& db);
  // The outbox's newest entry now (0 without an outbox); with rowsWrittenSince,
  // the rows a save wrote, as (table, row id).
  static int64_t outboxMark(db::AppDatabase& db);
  static std::vector<std::pair<QString, QString>> rowsWrittenSince(db::AppDatabase& db, int64_t mark);
};

// Tells each refusal once, as it comes back from a sync: after every status
// of the synchroniser, the refusals recorded since the last it told.
class RefusalFeed : public QObject {
  Q_OBJECT
 public:
  // Starts after the refusals already kept: those were told when they came.
  RefusalFeed(SupabaseDirectSync* sync, db::AppDatabase& db, QObject* parent = nullptr);
  // Emits `refused` for what was recorded since the last call.
  void poll();

 signals:
  void refused(const std::vector<kx::sync::RefusedChange>& changes);

 private:
  db::AppDatabase& db_;
  int64_t seen_ = 0;
};

}  // namespace kx::sync
