#pragma once
// What the member sees of the changes the server refused: their texts, the
// list (table, kind, time, reason in words), a dialog with it, and the snack
// bar that tells him at once when the synchroniser drops one.
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

#include "core/db/app_database.h"
#include "core/sync/refused_changes.h"

class QWidget;

namespace kx {

class AppLocalizations;
namespace sync {
class RefusalFeed;
class SupabaseDirectSync;
struct SupabaseSyncStatus;
}  // namespace sync

QString refusedReasonText(const AppLocalizations& l, const QString& code);
QString refusedReasonText(const AppLocalizations& l, const QString& code, const QString& message);
// The reason in words, per kind: name taken, no permission, the row it named
// gone, closed meanwhile, too large, a value the server does not take.
QString refusedReasonText(const AppLocalizations& l, const sync::RefusedChange& c);
// What the refusal undid here, as a sentence; empty when not known.
QString refusedUndoneText(const AppLocalizations& l, const sync::RefusedChange& c);
QString refusedKindText(const AppLocalizations& l, const QString& op);
// The row in the member's words: "Termin „Sommerfest“", "Umfragetermin vom 12.05.2026".
QString refusedThingText(const AppLocalizations& l, const sync::RefusedChange& c);
QString refusedSnackText(const AppLocalizations& l, const sync::RefusedChange& c);
// How many refused changes are kept; empty for none.
QString refusedNoticeText(const AppLocalizations& l, int64_t count);
// One "RefusedChange" row per change, newest first, or the "none" text.
QWidget* refusedChangesList(const std::vector<sync::RefusedChange>& changes, const AppLocalizations& l,
                            QWidget* parent = nullptr);
void showRefusedChangesDialog(QWidget* from, db::AppDatabase& db);

// A screen that saved a synced row: a refusal of that row, when it comes
// back, is told on `where` while it is shown (else where the member is now).
// The last screen that saved a row is the one told.
void tellRefusalsOn(QWidget* where, const QString& table, const QString& rowId);
// Marks the outbox as a screen starts a save; `saved` then names the screen
// as the place of every row the save wrote. Copyable into a save's callback.
class RefusalsToldHere {
 public:
  RefusalsToldHere(QWidget* where, db::AppDatabase& db);
  void saved() const;

 private:
  QPointer<QWidget> where_;
  db::AppDatabase* db_;
  int64_t mark_;
};
// The shown screen that saved the refused row, or null.
QWidget* refusalPlace(const sync::RefusedChange& c);

// Shows the snack bar for every refusal as it comes back from a sync.
class RefusedChangesNotifier : public QObject {
  Q_OBJECT
 public:
  // `host`: the window to show on when no screen of the row is shown, or null for none.
  RefusedChangesNotifier(sync::SupabaseDirectSync* sync, db::AppDatabase& db, std::function<QWidget*()> host,
                         QObject* parent = nullptr);
  void onStatus(const sync::SupabaseSyncStatus& status);
  void tell(const std::vector<sync::RefusedChange>& changes);

 private:
  db::AppDatabase& db_;
  std::function<QWidget*()> host_;
  sync::RefusalFeed* feed_;
};

}  // namespace kx
