#pragma once
// What the home shell invalidates when the sync service reports changed
// tables, and after the start chores that delete data.
#include <QString>
#include <QStringList>
#include <functional>

namespace kx::sync {

// The tables whose changes the shell listens to (22).
const QStringList& watchedTables();
// The providers of a full refresh, in order (24; the lanes are not among them).
const QStringList& fullRefreshProviders();
// The providers a set of changed tables invalidates, table by table in the
// given order; an empty list means a full refresh, unknown tables add nothing.
QStringList tableRefreshProviders(const QStringList& changedTables);

// Change notifications of the sync service's database: the first arrives at
// once without table names, later ones merged over `throttleMs`.
class TableChangeFeed {
 public:
  virtual ~TableChangeFeed() = default;
  using Listener = std::function<void(const QStringList& tables)>;
  // Returns a cancel function.
  virtual std::function<void()> subscribe(const QStringList& tables, int throttleMs, Listener listener) = 0;
};

inline constexpr int kChangeThrottleMs = 500;

}  // namespace kx::sync
