#pragma once
// Small building blocks the provider areas share in their .cpp files.
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/providers/reread_source.h"

namespace kx::providers {

template <class T>
std::shared_ptr<StreamValue<T>> streamOf(std::shared_ptr<db::Watch<T>> w) {
  return std::make_shared<StreamValue<T>>(std::move(w));
}

template <class T>
AsyncValue<T> dataValue(T v) {
  return AsyncValue<T>::ofData(std::move(v));
}

inline QSet<QString> toSet(const QStringList& l) { return QSet<QString>(l.begin(), l.end()); }

template <class T>
std::shared_ptr<FutureValue<T>> reading(std::function<T()> read) {
  return FutureValue<T>::reading(std::move(read));
}

// A list that is empty while `key` yields none or an empty text, else the
// stream `streams` gives for that key.
template <class T>
std::function<std::shared_ptr<Derived<T>>()> guardedBy(std::function<std::optional<QString>(Scope&)> key,
                                                       std::shared_ptr<Family<QString, Stream<T>>> streams) {
  return [key, streams] {
    auto d = std::make_shared<Derived<T>>([key, streams](Scope& s) -> AsyncValue<T> {
      const auto k = key(s);
      if (!k || k->isEmpty()) return AsyncValue<T>::ofData(T{});
      return s.watch(streams->get(*k)).value();
    });
    setRereadSource(*d, [key, streams] {
      Scope s;
      const auto k = key(s);
      if (k && !k->isEmpty()) streams->get(*k)->reread();
    });
    return d;
  };
}

// A list of the current organisation; empty without one.
template <class T>
std::function<std::shared_ptr<Derived<T>>()> orgList(
    ProviderContainer& c, std::function<std::shared_ptr<db::Watch<T>>(const QString&)> open) {
  auto streams = std::make_shared<Family<QString, Stream<T>>>([open](const QString& k) { return streamOf(open(k)); });
  return guardedBy<T>(
      [&c](Scope& s) { return s.watch(&c.currentOrganizationIdProvider()).value().data.value_or(std::nullopt); },
      streams);
}

// A list of the current player; empty without one.
template <class T>
std::function<std::shared_ptr<Derived<T>>()> playerList(
    ProviderContainer& c, std::function<std::shared_ptr<db::Watch<T>>(const QString&)> open) {
  auto streams = std::make_shared<Family<QString, Stream<T>>>([open](const QString& k) { return streamOf(open(k)); });
  return guardedBy<T>(
      [&c](Scope& s) { return s.watch(&c.currentPlayerIdProvider()).value().data.value_or(std::nullopt); }, streams);
}

}  // namespace kx::providers
