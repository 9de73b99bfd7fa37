#pragma once
// A watched query: re-runs on the event loop after a committed write to one of
// the tables it reads, and emits `updated` with the new result.
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace kx::db {

class WatchBase : public QObject {
  Q_OBJECT
 public:
  explicit WatchBase(QSet<QString> tables, QObject* parent = nullptr) : QObject(parent), tables_(std::move(tables)) {}
  const QSet<QString>& tables() const { return tables_; }
  bool reads(const QSet<QString>& changed) const { return tables_.intersects(changed); }
  // Queues one re-run; several requests before it runs collapse into one.
  void schedule();
  const QString& error() const { return error_; }
  int runCount() const { return runs_; }

 signals:
  void updated();
  void failed(const QString& message);

 protected:
  virtual void run() = 0;
  QString error_;

 private:
  void runNow();
  QSet<QString> tables_;
  bool scheduled_ = false;
  int runs_ = 0;
};

template <class T>
class Watch : public WatchBase {
 public:
  Watch(QSet<QString> tables, std::function<T()> query) : WatchBase(std::move(tables)), query_(std::move(query)) {}
  bool hasValue() const { return value_.has_value(); }
  const T& value() const { return *value_; }
  // Runs the query now (a first synchronous read), without emitting.
  const T& current() {
    if (!value_) value_ = query_();
    return *value_;
  }

 protected:
  void run() override {
    try {
      value_ = query_();
      error_.clear();
      emit updated();
    } catch (const std::exception& e) {
      error_ = QString::fromUtf8(e.what());
      emit failed(error_);
    }
  }

 private:
  std::function<T()> query_;
  std::optional<T> value_;
};

}  // namespace kx::db
