#pragma once
// The diagnostics page of synchronisation: the backend in force (and the one
// for the next start), the direct synchroniser's counters, the sync service's
// state, the backend session with its token, the local database with 22 row
// counts, the changes the server refused, and the recent errors.
#include <QPointer>
#include <map>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/sync/supabase_direct_sync.h"
#include "shared/widgets/kit.h"

class QVBoxLayout;
class QPushButton;

namespace kx::admin {

struct LocalStats {
  std::optional<int64_t> fileSize;
  std::optional<QString> path;
  int64_t pendingUploads = 0;
  std::vector<std::pair<QString, int64_t>> counts;  // −1: the count failed
};

// The 22 tables the screen counts, in order.
const QStringList& countedTables();
// One load of the local figures.
LocalStats loadLocalStats(providers::ProviderContainer& c);

class SyncStatusScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit SyncStatusScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void refresh();

  // ---- for tests ----
  QPushButton* switchButton() const { return switch_; }
  const std::optional<LocalStats>& stats() const { return stats_; }

 private:
  void buildBackend();
  void buildDirect(const sync::SupabaseSyncStatus& s);
  void buildRefused();
  void buildPowerSync();
  void buildAuth();
  void buildLocal();
  void buildErrors();

  providers::ProviderContainer& c_;
  QVBoxLayout* backendCol_ = nullptr;
  QVBoxLayout* directCol_ = nullptr;
  QVBoxLayout* refusedCol_ = nullptr;
  QVBoxLayout* powerCol_ = nullptr;
  QVBoxLayout* authCol_ = nullptr;
  QVBoxLayout* localCol_ = nullptr;
  QVBoxLayout* errorsCol_ = nullptr;
  QPushButton* switch_ = nullptr;
  bool switched_ = false;
  std::optional<LocalStats> stats_;
  std::optional<QString> statsError_;
};

}  // namespace kx::admin
