/*
 * Counts recent failures in one table under two keys, the account's and the address's, and turns
 * the counts into a wait, the longer of the two. Nothing here sleeps: the wait is only returned.
 * The public methods take the mutex, and the helpers that touch the table rely on it being held.
 */
#include "login_throttle.h"

#include <QMutexLocker>

namespace kxgw {

namespace {
// The prefixes keep an account spelled like an address from sharing its entry.
QString accountKey(const QString& account) { return QStringLiteral("a:") + account.trimmed().toLower(); }
QString addressKey(const QString& address) { return QStringLiteral("p:") + address; }
}  // namespace

LoginThrottle::LoginThrottle(Limits limits) : limits_(limits) { clock_.start(); }

qint64 LoginThrottle::delayOf(const QString& key, int freeFailures) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return 0;
  if (clock_.elapsed() - it->lastMs > limits_.windowMs) {
    entries_.erase(it);
    return 0;
  }
  const int excess = it->failures - freeFailures;
  if (excess <= 0) return 0;
  qint64 d = limits_.firstDelayMs;
  // With the defaults, 6 account failures give 250 ms, 8 give 1000 and 11 reach the cap of 8000.
  for (int i = 1; i < excess && d < limits_.maxDelayMs; ++i) d *= 2;
  return std::min(d, limits_.maxDelayMs);
}

qint64 LoginThrottle::delayMs(const QString& account, const QString& address) {
  QMutexLocker lock(&mutex_);
  return std::max(delayOf(accountKey(account), limits_.freeAccountFailures),
                  delayOf(addressKey(address), limits_.freeAddressFailures));
}

void LoginThrottle::note(const QString& key) {
  if (!entries_.contains(key) && entries_.size() >= limits_.maxEntries) {
    // Make room: first what the window has forgotten, else the stalest entry.
    const qint64 now = clock_.elapsed();
    entries_.removeIf([&](const QHash<QString, Entry>::iterator& it) { return now - it->lastMs > limits_.windowMs; });
    if (entries_.size() >= limits_.maxEntries) {
      QString stalest;
      // One past now, so that even an entry noted this very millisecond can be chosen.
      qint64 oldest = now + 1;
      for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        if (it->lastMs < oldest) {
          oldest = it->lastMs;
          stalest = it.key();
        }
      entries_.remove(stalest);
    }
  }
  Entry& e = entries_[key];
  if (clock_.elapsed() - e.lastMs > limits_.windowMs) e.failures = 0;
  ++e.failures;
  e.lastMs = clock_.elapsed();
}

void LoginThrottle::failed(const QString& account, const QString& address) {
  QMutexLocker lock(&mutex_);
  note(accountKey(account));
  note(addressKey(address));
}

void LoginThrottle::succeeded(const QString& account) {
  QMutexLocker lock(&mutex_);
  // The address keeps its count, so one good login does not clear failures on other accounts.
  entries_.remove(accountKey(account));
}

}  // namespace kxgw
