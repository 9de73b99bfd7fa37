#include "core/db/watch.h"

#include <QMetaObject>

namespace kx::db {

void WatchBase::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(this, [this] { runNow(); }, Qt::QueuedConnection);
}

void WatchBase::runNow() {
  scheduled_ = false;
  ++runs_;
  run();
}

}  // namespace kx::db
