#pragma once
// The once-per-session popup of unread messages: which messages still have to
// pop up, and the queue of those that arrive while a popup is open.
#include <QObject>
#include <QSet>
#include <functional>
#include <memory>
#include <vector>

#include "core/db/tables/messages.h"

namespace kx::home {

class UnreadPopupQueue : public QObject {
  Q_OBJECT
 public:
  // Shows the messages and calls `closed` once the popup has gone.
  using Show = std::function<void(const std::vector<db::Message>& messages, std::function<void()> closed)>;
  static constexpr int kDelayMs = 100;

  // `shown` holds the ids already popped up; shared by every home shell of
  // the application's run, so a role switch or the next sign-in does not
  // show them again (none: the queue's own).
  explicit UnreadPopupQueue(Show show, std::shared_ptr<QSet<QString>> shown = {}, QObject* parent = nullptr);

  // The current unread list (a trigger); `noticesOff` is the organisation's
  // internal notices switched off, which stops every popup. Notices of the
  // member's own doing are left to the inbox.
  void offer(const std::vector<db::Message>& unread, bool noticesOff);

  // While held (other dialogs of the start are showing), new messages wait in
  // the queue; releasing shows them.
  void setHeld(bool held);
  bool held() const { return held_; }

  bool popupOpen() const { return popupOpen_; }
  const QSet<QString>& shownIds() const { return *shown_; }
  const std::vector<db::Message>& pending() const { return pending_; }

 private:
  void display(std::vector<db::Message> messages);
  void closed();

  Show show_;
  std::shared_ptr<QSet<QString>> shown_;
  std::vector<db::Message> pending_;
  bool popupOpen_ = false;
  bool held_ = false;
};

}  // namespace kx::home
