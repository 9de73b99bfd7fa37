#include "core/repositories/guardians_repository.h"

#include "core/util/clock.h"
#include "core/util/uuid.h"

namespace kx {

using db::PlayerGuardian;

QSet<QString> GuardianQueries::guardianIdsOf(const std::vector<PlayerGuardian>& rows, const QString& wardId) {
  QSet<QString> out;
  for (const auto& r : rows)
    if (r.childPlayerId == wardId) out.insert(r.guardianPlayerId);
  return out;
}

QSet<QString> GuardianQueries::childIdsOf(const std::vector<PlayerGuardian>& rows, const QString& guardianId) {
  QSet<QString> out;
  for (const auto& r : rows)
    if (r.guardianPlayerId == guardianId) out.insert(r.childPlayerId);
  return out;
}

std::vector<PlayerGuardian> GuardiansRepository::all() { return db_.selectRows<PlayerGuardian>(); }

std::shared_ptr<db::Watch<std::vector<PlayerGuardian>>> GuardiansRepository::watchAll() {
  return db_.watch<std::vector<PlayerGuardian>>({QStringLiteral("player_guardians")}, [this] { return all(); });
}

QString GuardiansRepository::link(const QString& wardId, const QString& guardianId, const QString& organizationId) {
  if (guardianId == wardId) throw ArgumentError(QStringLiteral("A player cannot be their own guardian"));
  if (auto existing = db_.selectFirst<PlayerGuardian>(QStringLiteral("guardian_player_id = ? AND child_player_id = ?"),
                                                      {guardianId, wardId}))
    return existing->id;
  const Timestamp now = Clock::instance().nowUtc();
  db::PlayerGuardiansCompanion c;
  c.id = uuidV4();
  c.organizationId = organizationId;
  c.guardianPlayerId = guardianId;
  c.childPlayerId = wardId;
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  return c.id.value;
}

void GuardiansRepository::remove(const QString& linkId) {
  db_.deleteWhere<PlayerGuardian>(QStringLiteral("id = ?"), {linkId});
}

void GuardiansRepository::setGuardians(const QString& wardId, const QStringList& guardianIds,
                                       const QString& organizationId) {
  QStringList wanted;
  for (const QString& g : guardianIds)
    if (g != wardId && !wanted.contains(g)) wanted << g;
  const auto current = db_.selectRows<PlayerGuardian>(QStringLiteral("child_player_id = ?"), {wardId});
  QSet<QString> kept;
  for (const auto& r : current) {
    if (!wanted.contains(r.guardianPlayerId)) remove(r.id);
    else kept.insert(r.guardianPlayerId);
  }
  for (const QString& g : wanted)
    if (!kept.contains(g)) link(wardId, g, organizationId);
}

}  // namespace kx
