#pragma once
// The messages tab: the current player's inbox grouped by tournament (the
// group with the newest message first), marking, deleting, composing and,
// with the sync service, reloading from the server.
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/db/tables/messages.h"
#include "core/db/tables/tournaments.h"
#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kx::nav {
class NewShortcutRegistrar;
}
namespace kx {
class ProgressCircle;
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx

namespace kx::messages {

// One line of the grouped list: a group's header or one message.
struct InboxRow {
  bool header = false;
  // header
  QString label;
  int count = 0;
  std::optional<QString> groupKey;  // none: the messages without tournament
  bool collapsed = false;
  QStringList groupIds;
  // message
  const db::Message* message = nullptr;
  bool divider = false;
};

struct InboxModel {
  std::vector<InboxRow> rows;
  QStringList unreadIds;  // every unread message, collapsed groups too
};

// Groups the messages (newest first) by tournament, the group with the newest
// message first; a group's label is its tournament's name, or `general` when
// it has none or its tournament is not listed.
InboxModel buildInbox(const std::vector<db::Message>& messages, const QHash<QString, QString>& tournamentNames,
                      const QSet<QString>& collapsed, const QString& general);

// The round badge of a kind: its icon on its colour at 16 %.
class KindBadge : public QWidget {
  Q_OBJECT
 public:
  KindBadge(char32_t icon, const QColor& color, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {40, 40}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  char32_t icon_;
  QColor color_;
};

class MessageRow : public QFrame {
  Q_OBJECT
 public:
  MessageRow(const db::Message& m, const QString& tournamentName, bool readOnly, const AppThemeData& theme,
             QWidget* parent = nullptr);
  const QString& messageId() const { return id_; }
  QLabel* titleLabel() const { return title_; }
  QLabel* bodyLabel() const { return body_; }
  QLabel* kindLabel() const { return kind_; }
  QLabel* senderLabel() const { return sender_; }
  QLabel* unreadPill() const { return pill_; }
  QToolButton* deleteButton() const { return delete_; }
  char32_t icon() const { return icon_; }

 signals:
  void tapped();
  void deleteRequested();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString id_;
  char32_t icon_;
  QLabel* title_;
  QLabel* body_;
  QLabel* kind_;
  QLabel* sender_ = nullptr;
  QLabel* pill_ = nullptr;
  QToolButton* delete_ = nullptr;
};

class MessagesScreen : public QWidget {
  Q_OBJECT
 public:
  MessagesScreen(providers::ProviderContainer& c, QWidget* accountButton = nullptr, QWidget* parent = nullptr);
  ~MessagesScreen() override;

  // ---- for tests ----
  const InboxModel& model() const { return model_; }
  const QSet<QString>& collapsedGroups() const { return collapsed_; }
  void toggleGroup(const std::optional<QString>& key);
  void markAllRead();
  // Ask first; only a yes deletes.
  void confirmDeleteGroup(const QString& label, const QStringList& ids);
  void confirmDeleteAll();
  void openMessage(const db::Message& m);
  void reloadFromServer();
  // Runs the refresh of a pull past the list's top.
  void pullToRefresh();
  bool reloading() const { return reloading_; }
  void openCompose();
  QToolButton* reloadButton() const { return reload_; }
  QPushButton* markAllButton() const { return markAll_; }
  QPushButton* deleteAllButton() const { return deleteAll_; }
  ScrollAwareFab* composeButton() const { return fab_; }
  kit::LazyColumn* list() const { return list_; }
  QWidget* emptyState() const { return emptyShown_; }
  std::vector<MessageRow*> messageRows() const;
  void rebuildNow();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void rebuild();
  QWidget* headerWidget(const InboxRow& r, QWidget* parent);
  QWidget* rowWidget(int index, QWidget* parent);
  void placeFab();

  providers::ProviderContainer& c_;
  providers::DerivedPtr<std::vector<db::Message>> messages_;
  providers::StreamPtr<std::vector<db::Tournament>> tournaments_;
  std::vector<db::Message> current_;
  QHash<QString, QString> names_;
  InboxModel model_;
  QSet<QString> collapsed_;
  bool reloading_ = false;
  bool pulling_ = false;
  bool readOnly_ = false;
  int pulled_ = 0;

  kit::RebuildScheduler* rebuilds_ = nullptr;
  kit::Page* page_;
  QToolButton* reload_ = nullptr;
  ProgressCircle* reloadProgress_ = nullptr;
  QStackedWidget* stack_;
  QWidget* loading_;
  QWidget* error_ = nullptr;
  QWidget* emptyShown_ = nullptr;
  QWidget* content_;
  QWidget* actionBar_;
  QPushButton* markAll_;
  QPushButton* deleteAll_;
  kit::LazyColumn* list_;
  ProgressCircle* pullProgress_;
  kit::SavingNote* reloadNote_;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_ = nullptr;
  nav::NewShortcutRegistrar* shortcut_ = nullptr;
};

}  // namespace kx::messages
