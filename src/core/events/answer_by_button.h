#pragma once
// A member's answer by a button (the quick reply of a date's tile, the answer
// buttons of its detail screen): the comment he wrote stays, where a plain
// setResponse without one would clear it.
#include <QString>
#include <cstdint>
#include <optional>

namespace kx {

class ClubEventsRepository;
namespace db {
class AppDatabase;
}

void answerKeepingComment(ClubEventsRepository& events, db::AppDatabase& db, const QString& eventId,
                          const QString& occurrenceId, const QString& organizationId, const QString& playerId,
                          int64_t response, const std::optional<int64_t>& guests = std::nullopt);

}  // namespace kx
