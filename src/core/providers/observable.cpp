/*
 * Runs derived values' repeat computations on the event loop and keeps their subscriptions matched
 * to the latest scope.
 */
#include "core/providers/observable.h"

#include <QMetaObject>

namespace kx::providers {

void DerivedBase::scheduleRecompute() {
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Cleared before computing, so an input changing during the computation queues another
        // run.
        scheduled_ = false;
        recompute();
      },
      Qt::QueuedConnection);
}

void DerivedBase::resubscribe(const Scope& scope) {
  for (const auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
  for (QObject* o : scope.objects()) {
    // Every watched object announces changes through a `changed()` signal.
    connections_.push_back(QObject::connect(o, SIGNAL(changed()), this, SLOT(onInputChanged())));
  }
}

}  // namespace kx::providers

#include "moc_observable.cpp"
