/*
 * Collects committed writes for a watched query and turns them into one queued run. Each
 * schedule() call either adds row changes or marks the whole result as outdated, and the first one
 * posts runNow() to the event loop. The subclass's run() then drains what has gathered through
 * takeChanges().
 */
#include "core/db/watch.h"

#include <QMetaObject>
#include <utility>

namespace kx::db {

void RowChanges::merge(const RowChanges& o) {
  // `all` absorbs everything: {1,2} merged with {2,3} gives {1,2,3}, but merged with `all` the
  // list is emptied.
  if (all) return;
  if (o.all) {
    all = true;
    rowids.clear();
    return;
  }
  rowids.unite(o.rowids);
}

// With `all` set this gives "[]", so callers must test `all` first.
QString RowChanges::rowidArray() const {
  QString json = QStringLiteral("[");
  for (qint64 r : rowids) {
    if (json.size() > 1) json += QLatin1Char(',');
    json += QString::number(r);
  }
  return json + QLatin1Char(']');
}

void WatchBase::schedule() {
  full_ = true;
  changes_.clear();
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { runNow(); }, Qt::QueuedConnection);
}

void WatchBase::schedule(const ChangeSet& changes) {
  for (auto it = changes.begin(); it != changes.end() && !full_; ++it)
    if (observed_.contains(it.key())) full_ = true;  // no delta knows that table
  if (full_) {
    changes_.clear();
  } else {
    for (auto it = changes.begin(); it != changes.end(); ++it)
      if (tables_.contains(it.key())) changes_[it.key()].merge(it.value());
  }
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this, [this] { runNow(); }, Qt::QueuedConnection);
}

// Tables already given stay out of observed_, since a change there can still go through the delta.
void WatchBase::recordReads(const std::function<void()>& read) {
  if (!recorder_) return read();
  const QSet<QString> seen = recorder_(read);
  for (const QString& t : seen)
    if (!tables_.contains(t)) observed_.insert(t);
}

ChangeSet WatchBase::takeChanges(bool& whole) {
  whole = std::exchange(full_, false);
  return std::exchange(changes_, {});
}

void WatchBase::markFresh() {
  full_ = false;
  changes_.clear();
}

void WatchBase::runNow() {
  // Cleared before run(), so a write arriving during the run queues another.
  scheduled_ = false;
  ++runs_;
  run();
}

}  // namespace kx::db

#include "moc_watch.cpp"
