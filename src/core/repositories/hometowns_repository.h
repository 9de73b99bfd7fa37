#pragma once
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/hometowns.h"

namespace kx {

class HometownsRepository {
 public:
  explicit HometownsRepository(db::AppDatabase& db) : db_(db) {}

  // Adds the trimmed name to the organisation's list unless it is there in any
  // letter case; returns the name as the list writes it, none for a blank name.
  std::optional<QString> ensure(const QString& name, const QString& organizationId);
  // The organisation's rows, ordered by name (byte order); lists never show
  // another club's towns.
  std::shared_ptr<db::Watch<std::vector<db::Hometown>>> watchAll(const QString& organizationId);
  std::vector<db::Hometown> forOrganization(const QString& organizationId);
  // All rows of every organisation, ordered by name.
  std::vector<db::Hometown> all();

 private:
  db::AppDatabase& db_;
};

}  // namespace kx
