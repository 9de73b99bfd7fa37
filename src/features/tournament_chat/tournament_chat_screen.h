#pragma once
// The chat tab: the active tournament's messages, newest at the bottom, the
// composer for those who may post (leadership picks a type), deleting by a
// long press and clearing the history for the leadership.
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournaments.h"
#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournament_chat_repository.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace kx {
class ProgressCircle;
}
namespace kx::kit {
class TournamentTitlePlacement;
}

namespace kx::chat {

// The colour of a chat message type in the scheme; unknown types are info's.
QColor chatTypeColor(const AppThemeData& theme, std::optional<int64_t> type);
char32_t chatTypeIcon(std::optional<int64_t> type);

// One message: header (type or leadership, author), text and time.
class ChatBubble : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kLongPressMs = 500;
  ChatBubble(const db::TournamentChatMessage& m, bool own, double fontScale, const AppThemeData& theme,
             QWidget* parent = nullptr);
  const QString& messageId() const { return id_; }
  bool alignedRight() const { return right_; }
  bool typed() const { return typed_; }
  QColor background() const { return background_; }
  std::optional<QColor> border() const { return border_; }
  QLabel* bodyLabel() const { return body_; }
  QLabel* authorLabel() const { return author_; }

 signals:
  void longPressed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  QString id_;
  bool right_ = false;
  bool typed_ = false;
  QColor background_;
  std::optional<QColor> border_;
  QLabel* body_ = nullptr;
  QLabel* author_ = nullptr;
  QTimer* press_ = nullptr;
};

// The list, laid out from the bottom: the newest messages are built first,
// older ones as the user scrolls up.
class ChatMessageList : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kBottomSlack = 80;
  static constexpr int kPage = 40;
  explicit ChatMessageList(QWidget* parent = nullptr);

  void setMessages(const std::vector<db::TournamentChatMessage>& messages, const std::optional<QString>& playerId,
                   bool leadership, double fontScale, std::function<void(const QString&)> onDelete);
  bool atBottom() const;
  // Animates to the newest message and lowers the new-messages flag.
  void scrollToBottom();
  bool newMessagesBelow() const { return below_; }
  QPushButton* newMessagesButton() const { return belowButton_; }
  std::vector<ChatBubble*> bubbles() const;
  int builtCount() const { return built_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuildAll();
  void buildOlder(int count);
  QWidget* rowFor(const db::TournamentChatMessage& m);
  void setBelow(bool on);
  void placeButton();
  void onScrolled();

  std::vector<db::TournamentChatMessage> messages_;
  std::optional<QString> playerId_;
  bool leadership_ = false;
  double fontScale_ = 1.0;
  std::function<void(const QString&)> onDelete_;
  QWidget* content_;
  QVBoxLayout* column_;
  int built_ = 0;  // messages built, counted from the newest
  bool below_ = false;
  // At the bottom: growing content keeps the newest message in view.
  bool pinned_ = true;
  QPushButton* belowButton_;
};

class TournamentChatScreen : public QWidget {
  Q_OBJECT
 public:
  TournamentChatScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~TournamentChatScreen() override;

  // ---- for tests ----
  const std::optional<db::Tournament>& tournament() const { return tournament_; }
  const ChatRights& rights() const { return rights_; }
  QPlainTextEdit* composerField() const { return field_; }
  bool posting() const { return posting_; }
  int64_t chosenType() const { return chosen_; }
  void chooseType(int64_t type);
  ChatMessageList* messageList() const { return list_; }
  QWidget* composer() const { return composer_; }
  QWidget* readOnlyHint() const { return hint_; }
  QLabel* noTournamentLabel() const { return noTournament_; }
  // The active tournament's title over the app bar, or below it as a band of
  // its own on narrow windows; none without a tournament.
  QWidget* tournamentTitle() const;
  QWidget* tournamentBand() const;
  QToolButton* smallerButton() const { return smaller_; }
  QToolButton* largerButton() const { return larger_; }
  QToolButton* clearButton() const { return clear_; }
  std::vector<QPushButton*> typeChips() const { return chips_; }
  QPushButton* sendButton() const { return sendButton_; }
  // Posts the composer's text under the posting rules.
  void send();
  // Asks, then deletes (leadership or the author).
  void confirmDelete(const QString& messageId);
  void confirmClear();
  void rebuildNow();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  void rebuildTitle();
  bool narrow() const;
  void buildComposer();
  void refreshComposer();
  QString authorName();
  void notifyParticipants(int64_t type, const QString& body);

  providers::ProviderContainer& c_;
  providers::DerivedPtr<std::optional<db::Tournament>> active_;
  providers::DerivedPtr<std::vector<db::Tournament>> switchable_;
  providers::DerivedPtr<bool> canManage_;
  providers::StreamPtr<std::vector<db::TournamentChatMessage>> messages_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  QString watchedId_;
  std::optional<db::Tournament> tournament_;
  ChatRights rights_;
  bool posting_ = false;
  int64_t chosen_ = db::ChatMessageType::info;

  kit::RebuildScheduler* rebuilds_ = nullptr;
  kit::Page* page_;
  std::unique_ptr<kit::TournamentTitlePlacement> title_;
  QString titledKey_;
  bool titledNarrow_ = false;
  QToolButton* smaller_;
  QToolButton* larger_;
  QToolButton* clear_;
  QStackedWidget* body_;
  QLabel* noTournament_;
  QWidget* chatPage_;
  QStackedWidget* area_;
  QWidget* loading_;
  QWidget* error_ = nullptr;
  QWidget* empty_ = nullptr;
  ChatMessageList* list_;
  QWidget* composer_ = nullptr;
  QWidget* chipRow_ = nullptr;
  std::vector<QPushButton*> chips_;
  QPlainTextEdit* field_ = nullptr;
  QPushButton* sendButton_ = nullptr;
  ProgressCircle* sendProgress_ = nullptr;
  QWidget* hint_;
};

}  // namespace kx::chat
