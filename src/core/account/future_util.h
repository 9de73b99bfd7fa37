#pragma once
// Runs a continuation on the event loop once a future has finished, unless
// `context` is gone by then (the screen that asked has closed).
#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

namespace kx::account {

template <class T>
void whenFinished(QFuture<T> future, QObject* context, std::function<void(QFuture<T>)> then) {
  auto* watcher = new QFutureWatcher<T>();
  QPointer<QObject> ctx(context);
  const bool hadContext = context != nullptr;
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, ctx, hadContext, future, then] {
    watcher->deleteLater();
    if (hadContext && !ctx) return;
    then(future);
  });
  watcher->setFuture(future);
}

// The failure a finished future holds, or none.
template <class T>
std::exception_ptr failureOf(QFuture<T>& future) {
  try {
    future.waitForFinished();
    if constexpr (!std::is_void_v<T>) (void)future.results();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The text of a failure for the screens and the error mapping.
QString failureText(std::exception_ptr failure);

}  // namespace kx::account
