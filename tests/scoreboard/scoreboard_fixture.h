#pragma once
// What the scoreboard tests share: a backend whose table reads answer from
// memory (or fail, or wait), and a fixed local clock.
#include "core/scoreboard/scoreboard_backend_reads.h"
#include "masterdata/fake_backend.h"

namespace kx::test {

class TableBackend : public FakeBackend, public TableReader {
 public:
  std::vector<TableRead> reads;
  // The rows of each table; a table missing here fails its read.
  std::function<void(const TableRead&, TableReader::Done)> table = [this](const TableRead& r, TableReader::Done done) {
    if (!rows.contains(r.table)) return done(Json(), std::make_exception_ptr(KxError(QStringLiteral("offline"))));
    done(rows.value(r.table), nullptr);
  };
  QHash<QString, Json> rows;
  bool holdReads = false;
  std::vector<std::function<void()>> heldReads;

  void read(const TableRead& read, TableReader::Done done) override {
    reads.push_back(read);
    if (!cloud) return done(Json(), std::make_exception_ptr(StateError(QStringLiteral("cloud_disabled"))));
    auto f = [this, read, done] { table(read, done); };
    if (holdReads) heldReads.push_back(f);
    else f();
  }
  void releaseReads() {
    auto pending = std::move(heldReads);
    heldReads.clear();
    for (auto& f : pending) f();
  }
};

}  // namespace kx::test
