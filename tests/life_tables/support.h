#pragma once
// Type-erased access to the club challenge and club life tables, so that one
// test can walk all of them, and rows built from the column definitions.
#include <QString>
#include <functional>
#include <vector>

#include "core/db/app_database.h"
#include "core/util/json.h"

namespace kx::test {

struct LifeTable {
  const db::TableInfo* info;
  std::function<Json(const Json&)> jsonRoundTrip;  // JSON → row → JSON
  std::function<void(db::AppDatabase&, const Json&)> insertJson;
  std::function<std::optional<Json>(db::AppDatabase&, const QString&)> readJson;  // by id
};

// The 24 tables, in schema order.
const std::vector<LifeTable>& lifeTables();

// A row of `t` with every field set to a value of its kind (nullable ones too),
// organisation ids pointing at the default organisation.
Json fullRow(const db::TableInfo& t, const QString& id, int salt = 0);
// The same with every nullable field null.
Json bareRow(const db::TableInfo& t, const QString& id, int salt = 1);

}  // namespace kx::test
