#include "core/repositories/hometowns_repository.h"

#include "core/util/clock.h"
#include "core/util/text.h"
#include "core/util/uuid.h"

namespace kx {

std::optional<QString> HometownsRepository::ensure(const QString& name, const QString& organizationId) {
  const QString trimmed = trimText(name);
  if (trimmed.isEmpty()) return std::nullopt;
  return db_.transaction([&]() -> std::optional<QString> {
    const QString wanted = trimmed.toLower();
    for (const auto& row : db_.selectRows<db::Hometown>(QStringLiteral("organization_id = ?"), {organizationId})) {
      if (row.name.toLower() == wanted) return row.name;
    }
    const Timestamp now = Clock::instance().nowUtc();
    db::HometownsCompanion c;
    c.id = uuidV4();
    c.organizationId = organizationId;
    c.name = trimmed;
    c.createdAt = now;
    c.updatedAt = now;
    db_.insert(c);
    return trimmed;
  });
}

std::vector<db::Hometown> HometownsRepository::all() {
  return db_.selectRows<db::Hometown>({}, {}, QStringLiteral("name ASC"));
}

std::vector<db::Hometown> HometownsRepository::forOrganization(const QString& organizationId) {
  return db_.selectRows<db::Hometown>(QStringLiteral("organization_id = ?"), {organizationId},
                                      QStringLiteral("name ASC"));
}

std::shared_ptr<db::Watch<std::vector<db::Hometown>>> HometownsRepository::watchAll(const QString& organizationId) {
  return db_.watch<std::vector<db::Hometown>>({QStringLiteral("hometowns")},
                                              [this, organizationId] { return forOrganization(organizationId); });
}

}  // namespace kx
