#pragma once
// The once-per-session popup of unread messages: which messages still have to
// pop up, and the queue of those that arrive while a popup is open.
#include <QDialog>
#include <QObject>
#include <QSet>
#include <functional>
#include <vector>

#include "core/db/tables/messages.h"

namespace kx::home {

class UnreadPopupQueue : public QObject {
  Q_OBJECT
 public:
  // Shows the messages and calls `closed` once the popup has gone.
  using Show = std::function<void(const std::vector<db::Message>& messages, std::function<void()> closed)>;
  static constexpr int kDelayMs = 100;

  explicit UnreadPopupQueue(Show show, QObject* parent = nullptr);

  // The current unread list (a trigger); `noticesOff` is the organisation's
  // internal notices switched off, which stops every popup.
  void offer(const std::vector<db::Message>& unread, bool noticesOff);

  bool popupOpen() const { return popupOpen_; }
  const QSet<QString>& shownIds() const { return shown_; }
  const std::vector<db::Message>& pending() const { return pending_; }

 private:
  void display(std::vector<db::Message> messages);
  void closed();

  Show show_;
  QSet<QString> shown_;
  std::vector<db::Message> pending_;
  bool popupOpen_ = false;
};

// Lists the messages with their titles and texts; a click outside does not
// close it, only its button does. Stands in for the messages screen's popup.
class MessagesPopupDialog : public QDialog {
  Q_OBJECT
 public:
  explicit MessagesPopupDialog(const std::vector<db::Message>& messages, QWidget* parent = nullptr);
};

}  // namespace kx::home
