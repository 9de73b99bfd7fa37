#pragma once
// A fixture's set-up writes through the member's stores whoever is signed
// in: while this lives the stores over the database check no rights; the
// check is back as it was when it goes.
#include "core/db/app_database.h"
#include "core/repositories/member_rights.h"

namespace kx::test {

class UncheckedStoreWrites {
 public:
  explicit UncheckedStoreWrites(const db::AppDatabase& db) : db_(db), saved_(storeActor(db)) { setStoreActor(db_, {}); }
  ~UncheckedStoreWrites() { setStoreActor(db_, saved_); }
  UncheckedStoreWrites(const UncheckedStoreWrites&) = delete;
  UncheckedStoreWrites& operator=(const UncheckedStoreWrites&) = delete;

 private:
  const db::AppDatabase& db_;
  StoreActor saved_;
};

// Runs `f` with the stores over `db` unchecked.
template <class F>
decltype(auto) unchecked(const db::AppDatabase& db, F&& f) {
  UncheckedStoreWrites off(db);
  return f();
}

}  // namespace kx::test
