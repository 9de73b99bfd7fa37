#pragma once
// Links between players and the players who act for them (guardian and ward).
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/player_guardians.h"

namespace kx {

struct GuardianQueries {
  static QSet<QString> guardianIdsOf(const std::vector<db::PlayerGuardian>& rows, const QString& wardId);
  static QSet<QString> childIdsOf(const std::vector<db::PlayerGuardian>& rows, const QString& guardianId);
};

class GuardiansRepository {
 public:
  explicit GuardiansRepository(db::AppDatabase& db) : db_(db) {}

  std::vector<db::PlayerGuardian> all();
  std::shared_ptr<db::Watch<std::vector<db::PlayerGuardian>>> watchAll();
  // Throws ArgumentError "A player cannot be their own guardian".
  QString link(const QString& wardId, const QString& guardianId, const QString& organizationId);
  void remove(const QString& linkId);
  void setGuardians(const QString& wardId, const QStringList& guardianIds, const QString& organizationId);

 private:
  db::AppDatabase& db_;
};

}  // namespace kx
