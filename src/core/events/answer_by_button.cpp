/*
 * Saves a member's new response together with the comment already stored for that date, doing the
 * read and the write in one database transaction.
 */
#include "core/events/answer_by_button.h"

#include "core/db/app_database.h"
#include "core/db/tables/club_event_signups.h"
#include "core/repositories/club_events_repository.h"

namespace kx {

void answerKeepingComment(ClubEventsRepository& events, db::AppDatabase& db, const QString& eventId,
                          const QString& occurrenceId, const QString& organizationId, const QString& playerId,
                          int64_t response, const std::optional<int64_t>& guests) {
  db.transaction([&] {
    // A player without an earlier answer has no row here, and the response is then written without
    // a comment.
    const auto stored = db.selectFirst<db::ClubEventSignup>(QStringLiteral("occurrence_id = ? AND player_id = ?"),
                                                            {occurrenceId, playerId});
    events.setResponse(eventId, occurrenceId, organizationId, playerId, response,
                       stored ? stored->comment : std::nullopt, guests);
  });
}

}  // namespace kx
