/*
 * Writes, deletes and watches the chat rows of a tournament, and works out from plain values what
 * a person may do there and whom a post notifies. The rule functions below the store touch no
 * database: they take the rights, the message or the participant list as arguments and return an
 * answer, and sendMessage does not consult them.
 */
#include "core/repositories/tournament_chat_repository.h"

#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

QString TournamentChatRepository::sendMessage(const ChatPost& post) {
  const QString body = post.body.trimmed();
  if (body.isEmpty()) throw StateError(QStringLiteral("empty_message"));
  const QString id = uuidV4();
  // One reading of the clock serves both times, so a new message has equal creation and update
  // times.
  const Timestamp now = Clock::instance().nowUtc();
  db::TournamentChatMessagesCompanion c;
  c.id = id;
  c.organizationId = post.organizationId;
  c.tournamentId = post.tournamentId;
  c.authorPlayerId = post.authorPlayerId;
  c.authorName = post.authorName;
  c.isLeader = std::optional<bool>(post.isLeader);
  c.messageType = std::optional<int64_t>(post.messageType);
  c.body = body;
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  return id;
}

void TournamentChatRepository::deleteMessage(const QString& id) {
  db_.deleteWhere<db::TournamentChatMessage>(QStringLiteral("id = ?"), {id});
}

int64_t TournamentChatRepository::clearMessages(const QString& tournamentId) {
  return db_.deleteWhere<db::TournamentChatMessage>(QStringLiteral("tournament_id = ?"), {tournamentId});
}

std::shared_ptr<db::Watch<std::vector<db::TournamentChatMessage>>> TournamentChatRepository::watchMessages(
    const QString& tournamentId) {
  return db_.watchRows<db::TournamentChatMessage>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                                  QStringLiteral("created_at ASC"));
}

ChatRights chatRights(const ChatRightsInput& in) {
  ChatRights r;
  r.leadership = in.leadership;
  // Being signed in and not read-only is required of everybody, leadership included. A signed-in
  // player may post only where the tournament's setting is on; an absent setting counts as off.
  r.mayPost = in.signedIn && !in.readOnly && (in.leadership || in.allowPlayerPosts.value_or(false));
  r.mayClear = in.leadership && !in.readOnly;
  return r;
}

bool isOwnChatMessage(const db::TournamentChatMessage& m, const std::optional<QString>& currentPlayerId) {
  // Both ids must be present: a message without an author id belongs to nobody, so two absent ids
  // do not match.
  return m.authorPlayerId && currentPlayerId && *m.authorPlayerId == *currentPlayerId;
}

bool mayDeleteChatMessage(bool leadership, const db::TournamentChatMessage& m,
                          const std::optional<QString>& currentPlayerId) {
  return leadership || isOwnChatMessage(m, currentPlayerId);
}

int64_t chatPostType(bool leadership, int64_t chosen) { return leadership ? chosen : db::ChatMessageType::info; }

std::optional<ChatNotice> chatNoticeFor(int64_t messageType, const QString& tournamentName, const QString& body,
                                        const QStringList& participantIds,
                                        const std::optional<QString>& authorPlayerId) {
  if (!db::chatTypeSendsNotice(messageType)) return std::nullopt;
  ChatNotice n;
  for (const auto& id : participantIds)
    if (!authorPlayerId || id != *authorPlayerId) n.recipients << id;
  // A post whose author is the only participant yields no notice at all, not one with an empty
  // recipient list.
  if (n.recipients.isEmpty()) return std::nullopt;
  // The post's and the tournament's words are a person's, never the program's markup.
  n.title = storedText(messageType == db::ChatMessageType::important ? texts::notices::chatImportantTitle
                                                                     : texts::notices::chatAnnouncementTitle,
                       {tournamentName});
  n.body = typedWords(body).trimmed();
  return n;
}

}  // namespace kx
