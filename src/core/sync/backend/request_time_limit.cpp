/*
 * Wraps a callback so that the answer and a timer compete for it through one shared Pending:
 * whichever comes first moves the callback out, and the other finds it empty.
 */
#include "core/sync/backend/request_time_limit.h"

#include <QPointer>
#include <QTimer>
#include <memory>

namespace kx::backend {

BackendCallback withinTimeLimit(int ms, QObject* context, BackendCallback done) {
  struct Pending {
    BackendCallback done;
    QPointer<QTimer> timer;
  };
  auto pending = std::make_shared<Pending>();
  pending->done = std::move(done);
  auto* timer = new QTimer(context);
  timer->setSingleShot(true);
  pending->timer = timer;
  QObject::connect(timer, &QTimer::timeout, timer, [pending] {
    auto d = std::move(pending->done);
    // A moved-from std::function has no specified content, so it is emptied explicitly; the other
    // side's check relies on that.
    pending->done = nullptr;
    if (pending->timer) pending->timer->deleteLater();
    if (d) d(BackendResponse{0, {}, {}, BackendError(BackendError::Kind::Network, 0, {}, QStringLiteral("timeout"))});
  });
  timer->start(ms);
  QPointer<QObject> alive(context);
  return [pending, alive](const BackendResponse& r) {
    if (pending->timer) pending->timer->deleteLater();
    auto d = std::move(pending->done);
    pending->done = nullptr;
    if (d && alive) d(r);
  };
}

}  // namespace kx::backend
