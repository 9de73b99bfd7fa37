#pragma once
// The few reactive pieces the provider container needs: an asynchronous value
// that keeps its last data while reloading or failed, a held state, a watched
// query, a value derived from other values (re-derived on the event loop when
// one of them changes), and keyed families whose instances live exactly as long
// as someone holds them.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/db/watch.h"
#include "core/util/errors.h"

namespace kx::providers {

// Raised by a provider that start-up must override and did not.
class UnimplementedError : public KxError {
 public:
  using KxError::KxError;
};

template <class T>
struct AsyncValue {
  enum class State { loading, data, error };
  State state = State::loading;
  std::optional<T> data;  // the last data, also while reloading or failed
  QString error;

  static AsyncValue loading(std::optional<T> last = std::nullopt) { return {State::loading, std::move(last), {}}; }
  static AsyncValue ofData(T v) { return {State::data, std::move(v), {}}; }
  static AsyncValue failed(QString message, std::optional<T> last = std::nullopt) {
    return {State::error, std::move(last), std::move(message)};
  }
  bool isLoading() const { return state == State::loading; }
  bool isData() const { return state == State::data; }
  bool isError() const { return state == State::error; }
  bool hasData() const { return data.has_value(); }
  // The held data, or `fallback` when none is held (loading or failed before any data).
  T valueOr(T fallback) const { return data ? *data : std::move(fallback); }
  // The same state, with the held data (if any) mapped through `f`.
  template <class F>
  auto map(F f) const -> AsyncValue<std::decay_t<decltype(f(std::declval<const T&>()))>> {
    using U = std::decay_t<decltype(f(std::declval<const T&>()))>;
    AsyncValue<U> out;
    out.state = typename AsyncValue<U>::State(int(state));
    if (data) out.data = f(*data);
    out.error = error;
    return out;
  }
  // The data only in the data state.
  T dataOr(T fallback) const { return isData() && data ? *data : std::move(fallback); }
};

class Observable : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void changed();
};

template <class T>
class Value : public Observable {
 public:
  const AsyncValue<T>& value() const { return value_; }

 protected:
  void publish(AsyncValue<T> v) {
    value_ = std::move(v);
    emit changed();
  }
  AsyncValue<T> value_;
};

// A value any screen may replace; always in the data state.
template <class T>
class StateValue : public Value<T> {
 public:
  explicit StateValue(T initial) { this->value_ = AsyncValue<T>::ofData(std::move(initial)); }
  const T& get() const { return *this->value_.data; }
  void set(T v) { this->publish(AsyncValue<T>::ofData(std::move(v))); }
};

// A watched query: loading until its first result; a failure keeps the last data.
template <class T>
class StreamValue : public Value<T> {
 public:
  explicit StreamValue(std::shared_ptr<db::Watch<T>> watch) : watch_(std::move(watch)) {
    QObject::connect(watch_.get(), &db::WatchBase::updated, this,
                     [this] { this->publish(AsyncValue<T>::ofData(watch_->value())); });
    QObject::connect(watch_.get(), &db::WatchBase::failed, this,
                     [this](const QString& m) { this->publish(AsyncValue<T>::failed(m, this->value_.data)); });
  }
  // A stream that yields one value and never changes (a guard's empty list).
  explicit StreamValue(T constant) { this->value_ = AsyncValue<T>::ofData(std::move(constant)); }
  const db::Watch<T>* watch() const { return watch_.get(); }
  // Runs the query again on the event loop (a screen's pull to refresh).
  void reread() {
    if (watch_) watch_->schedule();
  }

 private:
  std::shared_ptr<db::Watch<T>> watch_;
};

// A one-shot read or call: runs once, when created; loading until it answers.
// Answers arriving after the value is gone are dropped.
template <class T>
class FutureValue : public Value<T> {
 public:
  using Done = std::function<void(AsyncValue<T>)>;
  explicit FutureValue(std::function<void(Done)> call) {
    std::weak_ptr<bool> alive = alive_;
    try {
      call([this, alive](AsyncValue<T> v) {
        if (alive.lock()) this->publish(std::move(v));
      });
    } catch (const std::exception& e) {
      this->value_ = AsyncValue<T>::failed(QString::fromUtf8(e.what()));
    }
  }
  // A synchronous read; a throw becomes the error value.
  static std::shared_ptr<FutureValue> reading(std::function<T()> read) {
    return std::make_shared<FutureValue>([read](Done done) { done(AsyncValue<T>::ofData(read())); });
  }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What a derived value depends on while computing. Each computation starts a
// new scope; the previous one (and so what only it held) is released after.
class Scope {
 public:
  template <class P>
  const P& watch(const std::shared_ptr<P>& p) {
    held_.push_back(p);
    objects_.push_back(p.get());
    return *p;
  }
  // An object owned elsewhere for longer than this scope (a settings controller, a state).
  template <class P>
  P& watch(P* p) {
    objects_.push_back(p);
    return *p;
  }
  const std::vector<QObject*>& objects() const { return objects_; }

 private:
  std::vector<std::shared_ptr<void>> held_;
  std::vector<QObject*> objects_;
};

// The QObject half of Derived (templates cannot declare slots).
class DerivedBase : public Observable {
  Q_OBJECT
 public:
  int computeCount() const { return computes_; }
  // Computes again on the event loop, as after a change of an input.
  void reread() { scheduleRecompute(); }
  // Whether a computation is queued (an input changed since the last one).
  bool pending() const { return scheduled_; }

 protected:
  void scheduleRecompute();
  virtual void recompute() = 0;
  void resubscribe(const Scope& scope);
  int computes_ = 0;

 private slots:
  void onInputChanged() { scheduleRecompute(); }

 private:
  bool scheduled_ = false;
  std::vector<QMetaObject::Connection> connections_;
};

// A value computed from other values. The first computation runs at once; later
// ones run on the event loop after any watched input changed (several changes
// collapse into one computation).
template <class T>
class Derived : public DerivedBase {
 public:
  using Compute = std::function<AsyncValue<T>(Scope&)>;
  explicit Derived(Compute compute) : compute_(std::move(compute)) { recompute(); }

 protected:
  void recompute() override {
    auto next = std::make_unique<Scope>();
    AsyncValue<T> v;
    try {
      v = compute_(*next);
    } catch (const std::exception& e) {
      v = AsyncValue<T>::failed(QString::fromUtf8(e.what()), value_.data);
    }
    resubscribe(*next);
    std::swap(scope_, next);  // the old scope is released only now
    ++computes_;
    value_ = std::move(v);
    emit changed();
  }

 public:
  const AsyncValue<T>& value() const { return value_; }

 private:
  Compute compute_;
  std::unique_ptr<Scope> scope_;
  AsyncValue<T> value_;
};

// A derived value that is also re-derived on a fixed interval (for rules that
// depend on the time passing).
template <class T>
class TickingDerived : public Derived<T> {
 public:
  TickingDerived(typename Derived<T>::Compute compute, int intervalMs) : Derived<T>(std::move(compute)) {
    timer_.setInterval(intervalMs);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { this->scheduleRecompute(); });
    timer_.start();
  }
  // Re-derives on the event loop as the timer would.
  void tick() { this->scheduleRecompute(); }

 private:
  QTimer timer_;
};

// One instance per key, shared by every holder; the last holder's release
// disposes it (and with it the query it watches).
template <class K, class V>
class Family {
 public:
  using Builder = std::function<std::shared_ptr<V>(const K&)>;
  explicit Family(Builder b = {}) : build_(std::move(b)) {}
  void setBuilder(Builder b) { build_ = std::move(b); }

  std::shared_ptr<V> get(const K& key) {
    auto it = live_.find(key);
    if (it != live_.end()) {
      if (auto p = it->second.lock()) return p;
    }
    std::shared_ptr<V> p = build_(key);
    live_[key] = p;
    return p;
  }
  // Live instances; disposed ones are forgotten.
  int liveCount() {
    for (auto it = live_.begin(); it != live_.end();) it = it->second.expired() ? live_.erase(it) : std::next(it);
    return int(live_.size());
  }
  // The next read builds afresh (a screen's refresh of a one-shot read).
  void invalidate(const K& key) { live_.erase(key); }

 private:
  Builder build_;
  std::map<K, std::weak_ptr<V>> live_;
};

// A family whose instances, once read, stay for the container's life.
template <class K, class V>
class KeptFamily {
 public:
  using Builder = std::function<std::shared_ptr<V>(const K&)>;
  explicit KeptFamily(Builder b = {}) : build_(std::move(b)) {}
  void setBuilder(Builder b) { build_ = std::move(b); }
  std::shared_ptr<V> get(const K& key) {
    auto& p = kept_[key];
    if (!p) p = build_(key);
    return p;
  }
  int liveCount() const { return int(kept_.size()); }

 private:
  Builder build_;
  std::map<K, std::shared_ptr<V>> kept_;
};

// An auto-disposed provider without a key.
template <class V>
class Single {
 public:
  using Builder = std::function<std::shared_ptr<V>()>;
  explicit Single(Builder b = {}) : build_(std::move(b)) {}
  std::shared_ptr<V> get() {
    if (auto p = live_.lock()) return p;
    auto p = build_();
    live_ = p;
    return p;
  }
  bool isLive() const { return !live_.expired(); }

 private:
  Builder build_;
  std::weak_ptr<V> live_;
};

}  // namespace kx::providers
