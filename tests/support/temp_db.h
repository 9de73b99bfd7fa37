#pragma once
// A fresh database in a temporary folder for each test.
#include <QTemporaryDir>
#include <memory>

#include "core/db/app_database.h"

namespace kx::test {

struct TempDb {
  QTemporaryDir dir;
  std::unique_ptr<db::AppDatabase> db;

  explicit TempDb(db::AppDatabase::Options (*config)(const QString&) = &db::AppDatabase::localOnly) {
    db = std::make_unique<db::AppDatabase>(config(dir.path()));
    db->open();
  }
  db::AppDatabase& operator*() { return *db; }
  db::AppDatabase* operator->() { return db.get(); }
  QString path() const { return db->options().path; }
};

}  // namespace kx::test
