#pragma once
// The table reads of the scoreboard: a display's one-row reads of its
// tournament's status and the club's settings, and the read of the club's
// heartbeats. Served by the backend client; tests answer from memory.
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

#include "core/util/json.h"

namespace kx {

namespace backend {
class BackendClient;
}

// The columns of `table` whose `equals` columns hold the given values, at
// most `limit` rows (0: all), within `timeoutMs` (0: the client's own limit).
struct TableRead {
  QString table;
  QString columns;
  QList<QPair<QString, QString>> equals;
  int limit = 0;
  int timeoutMs = 0;
};

class TableReader {
 public:
  using Done = std::function<void(const Json& rows, std::exception_ptr error)>;
  virtual ~TableReader() = default;
  // Answers once with the rows as a JSON array, on the caller's thread.
  virtual void read(const TableRead& read, Done done) = 0;
};

class BackendTableReader : public TableReader {
 public:
  // None: every read fails as "cloud_disabled".
  explicit BackendTableReader(backend::BackendClient* client);
  void read(const TableRead& read, Done done) override;

 private:
  QPointer<backend::BackendClient> client_;
};

}  // namespace kx
