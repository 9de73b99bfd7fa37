#pragma once
// What the member sees of the changes the server refused: their texts, the
// list (table, kind, time, reason in words), a dialog with it, and the snack
// bar that tells him at once when the synchroniser drops one.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "core/db/app_database.h"
#include "core/sync/refused_changes.h"

class QWidget;

namespace kx {

class AppLocalizations;
namespace sync {
class SupabaseDirectSync;
struct SupabaseSyncStatus;
}  // namespace sync

QString refusedReasonText(const AppLocalizations& l, const QString& code);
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

// Shows the snack bar whenever the synchroniser's dropped total grows.
class RefusedChangesNotifier : public QObject {
  Q_OBJECT
 public:
  // `host`: the window to show on, or null for none.
  RefusedChangesNotifier(sync::SupabaseDirectSync* sync, db::AppDatabase& db, std::function<QWidget*()> host,
                         QObject* parent = nullptr);
  void onStatus(const sync::SupabaseSyncStatus& status);

 private:
  db::AppDatabase& db_;
  std::function<QWidget*()> host_;
  int64_t seen_ = 0;
};

}  // namespace kx
