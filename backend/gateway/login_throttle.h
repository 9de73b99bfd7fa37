#pragma once
// Slows repeated wrong passwords, per account and per address: after a few
// free failures each further attempt waits, doubling up to a cap. Failures
// are forgotten after a quiet window; the table is bounded.
#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QString>

namespace kxgw {

class LoginThrottle {
 public:
  struct Limits {
    int freeAccountFailures = 5;
    int freeAddressFailures = 50;
    qint64 firstDelayMs = 250;
    qint64 maxDelayMs = 8000;
    qint64 windowMs = 15 * 60 * 1000;
    int maxEntries = 10000;
  };
  LoginThrottle() : LoginThrottle(Limits()) {}
  explicit LoginThrottle(Limits limits);

  // How long an attempt for this account from this address waits first.
  qint64 delayMs(const QString& account, const QString& address);
  void failed(const QString& account, const QString& address);
  void succeeded(const QString& account);

 private:
  struct Entry {
    int failures = 0;
    qint64 lastMs = 0;
  };
  qint64 delayOf(const QString& key, int freeFailures);
  void note(const QString& key);

  Limits limits_;
  QMutex mutex_;
  QElapsedTimer clock_;
  QHash<QString, Entry> entries_;
};

}  // namespace kxgw
