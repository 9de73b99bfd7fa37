#pragma once
// The popup that greets a member with unread messages under a drawing of
// boules: "Verstanden" marks every listed message read, a tapped message
// marks that one and opens what it concerns. A lost 0:13 game shows as the
// tradition's own panel.
#include <QColor>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/db/tables/messages.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "l10n/text.h"
#include "shared/widgets/form_widgets.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx::messages {

// "3 neue Nachrichten seit deinem letzten Besuch." in the language's plural form.
QString popupSubtitle(const AppLocalizations& l, int count);

// Two steel boules and the jack; painted again only when a colour changes.
class BouleDrawing : public QWidget {
  Q_OBJECT
 public:
  BouleDrawing(const QColor& metal, const QColor& surface, const QColor& jack, QWidget* parent = nullptr);
  void setColors(const QColor& metal, const QColor& surface, const QColor& jack);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor metal_, surface_, jack_;
};

// The tradition's drawing: boules on the ground, red lips and two hearts.
class KissDrawing : public QWidget {
  Q_OBJECT
 public:
  explicit KissDrawing(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent*) override;
};

class MessagesPopupDialog : public AppDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxWidth = 520;
  // The newest this many are listed; the rest wait in the inbox, so a member
  // back after a long while is not made to wait for a wall of rows.
  static constexpr int kMaxListed = 20;
  MessagesPopupDialog(providers::ProviderContainer& c, std::vector<db::Message> messages, QWidget* parent = nullptr);
  // Opens over `shell`; `closed` runs once the popup has gone.
  static void showOver(QWidget* shell, providers::ProviderContainer& c, const std::vector<db::Message>& messages,
                       std::function<void()> closed);

  // ---- for tests ----
  QLabel* subtitle() const { return subtitle_; }
  QPushButton* gotItButton() const { return gotIt_; }
  // Shown only when not every message is listed (none otherwise).
  QPushButton* inboxButton() const { return inbox_; }
  // The tappable entries in list order, one per listed message.
  const std::vector<QWidget*>& entries() const { return entries_; }
  const std::vector<db::Message>& messages() const { return messages_; }
  // The listed messages: the newest kMaxListed, oldest first.
  std::vector<db::Message> listed() const;
  void confirm();
  void tap(int index);
  // Closes without marking anything and opens the inbox.
  void openInbox();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void fillEntries();

  providers::ProviderContainer& c_;
  std::vector<db::Message> messages_;
  providers::StreamPtr<std::vector<db::Tournament>> tournaments_;
  QLabel* subtitle_ = nullptr;
  QPushButton* gotIt_ = nullptr;
  QPushButton* inbox_ = nullptr;
  size_t firstListed_ = 0;
  QVBoxLayout* list_ = nullptr;
  std::vector<QWidget*> entries_;
  bool closing_ = false;
};

}  // namespace kx::messages
