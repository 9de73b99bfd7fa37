/*
 * Writes inbox messages to helpers about their shifts, either for a batch of assignments or when
 * one helper is taken off a shift. Both paths first ask the inbox who accepts this kind of message
 * and then do their writing inside one writeTogether() call. The answer shapes only the return
 * value: create() is called for every notice regardless, and muting is left to the inbox.
 */
#include "core/helpers/helper_notify.h"

#include "core/db/tables/messages.h"
#include "core/helpers/helper_rules.h"
#include "core/repositories/helper_repository.h"
#include "core/repositories/messages_repository.h"
#include "l10n/stored_text.h"
#include "l10n/texts/helpers_texts.h"

namespace kx::helpers {

int notifyAssignedHelpers(MessagesRepository& inbox, const AppLocalizations& l, const QString& organizationId,
                          const QString& tournamentId, const std::vector<db::HelperSlot>& shifts,
                          const std::vector<db::HelperSlotSignup>& signups) {
  const auto notices = assignmentNotices(l, shifts, signups);
  const QString title = storedText(texts::helpers::noticeTitle);
  // Those who muted the kind get nothing from the inbox and are not counted.
  QStringList ids;
  for (const auto& n : notices) ids << n.playerId;
  const QSet<QString> wanting = inbox.internalRecipients(ids, db::MessageKind::helperAssignment);
  int sent = 0;
  inbox.writeTogether([&] {
    for (const auto& n : notices) {
      inbox.create(n.body, db::MessageKind::helperAssignment, organizationId, n.playerId, title, tournamentId);
      // Counts messages, not people: a helper with two notices adds 2. A notice without a player
      // id is passed to create() but never counted.
      if (!n.playerId.isEmpty() && wanting.contains(n.playerId)) ++sent;
    }
  });
  return sent;
}

bool removeAndNotifyHelper(MessagesRepository& inbox, HelperRepository& roster, const AppLocalizations& l,
                           const QString& organizationId, const db::HelperSlot& shift, const QString& playerId) {
  const bool wanted = inbox.internalRecipients({playerId}, db::MessageKind::helperAssignment).contains(playerId);
  inbox.writeTogether([&] {
    roster.unenroll(playerId, shift.id);
    inbox.create(removalNotice(l, shift), db::MessageKind::helperAssignment, organizationId, playerId,
                 storedText(texts::helpers::noticeTitle), shift.tournamentId);
  });
  // Tells whether the helper accepts such messages, not whether a signup was removed.
  return wanted;
}

}  // namespace kx::helpers
