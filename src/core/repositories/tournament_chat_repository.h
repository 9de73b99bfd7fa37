#pragma once
// The chat of a tournament: posts, deletes, clears and watches its messages.
// The store checks nothing but a blank text; who may post, which types exist
// and who hears of a post are the posting rules below, which the chat screen
// applies.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/tournament_chat_messages.h"

namespace kx {

struct ChatPost {
  QString authorName;
  std::optional<QString> authorPlayerId;
  QString body;
  bool isLeader = false;
  int64_t messageType = db::ChatMessageType::info;
  QString organizationId;
  QString tournamentId;
};

class TournamentChatRepository {
 public:
  explicit TournamentChatRepository(db::AppDatabase& db) : db_(db) {}
  virtual ~TournamentChatRepository() = default;

  // Stores the trimmed text; a blank one is refused with StateError
  // "empty_message" before anything is written. Answers the new id.
  virtual QString sendMessage(const ChatPost& post);
  virtual void deleteMessage(const QString& id);
  // Every message of the tournament in one statement; answers how many.
  virtual int64_t clearMessages(const QString& tournamentId);
  // Oldest first.
  virtual std::shared_ptr<db::Watch<std::vector<db::TournamentChatMessage>>> watchMessages(const QString& tournamentId);

 private:
  db::AppDatabase& db_;
};

// ---- posting rules ----

struct ChatRightsInput {
  bool signedIn = false;
  bool readOnly = false;
  // canManageTournament: admins and superadmins, and the tournament's directors.
  bool leadership = false;
  // The tournament's chat_allow_player_posts (none counts as off).
  std::optional<bool> allowPlayerPosts;
};

struct ChatRights {
  bool leadership = false;
  bool mayPost = false;
  bool mayClear = false;
};
ChatRights chatRights(const ChatRightsInput& in);

// Leadership deletes any message; everybody else only a message whose author
// id is theirs.
bool mayDeleteChatMessage(bool leadership, const db::TournamentChatMessage& m,
                          const std::optional<QString>& currentPlayerId);
bool isOwnChatMessage(const db::TournamentChatMessage& m, const std::optional<QString>& currentPlayerId);
// Leadership posts the chosen type; everybody else posts info.
int64_t chatPostType(bool leadership, int64_t chosen);

// The most characters of a post, as the server takes it.
inline constexpr int kChatPostMaxChars = 2000;

// The inbox notice a post sends to the tournament's participants (kind 10),
// for announcements and important messages only.
struct ChatNotice {
  QStringList recipients;  // the participants in their order, the author left out
  QString title;           // the type's label, ": ", the tournament's name (stored, read in the reader's language)
  QString body;            // the trimmed text
};
std::optional<ChatNotice> chatNoticeFor(int64_t messageType, const QString& tournamentName, const QString& body,
                                        const QStringList& participantIds,
                                        const std::optional<QString>& authorPlayerId);

}  // namespace kx
