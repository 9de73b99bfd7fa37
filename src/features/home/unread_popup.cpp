/*
 * Decides which unread messages still pop up and shows them one batch at a time. offer drops ids
 * already shown and own notices, then displays the rest or parks them in pending_ while a popup is
 * open or the queue is held. closed and setHeld both empty pending_, so whichever obstacle ends
 * last starts the next batch.
 */
#include "features/home/unread_popup.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

#include "core/repositories/store_support.h"

namespace kx::home {

UnreadPopupQueue::UnreadPopupQueue(Show show, std::shared_ptr<QSet<QString>> shown, QObject* parent)
    : QObject(parent), show_(std::move(show)), shown_(shown ? std::move(shown) : std::make_shared<QSet<QString>>()) {}

void UnreadPopupQueue::setHeld(bool held) {
  if (held_ == held) return;
  held_ = held;
  if (held_ || popupOpen_ || pending_.empty()) return;
  std::vector<db::Message> copy = std::move(pending_);
  pending_.clear();
  display(std::move(copy));
}

void UnreadPopupQueue::offer(const std::vector<db::Message>& unread, bool noticesOff) {
  if (unread.empty() || noticesOff) return;
  std::vector<db::Message> fresh;
  QSet<QString> taken;
  for (const auto& m : unread) {
    // `taken` catches an id that occurs twice in the same list.
    if (shown_->contains(m.id) || taken.contains(m.id) || store::isOwnNotice(m.id)) continue;
    taken.insert(m.id);
    fresh.push_back(m);
  }
  if (fresh.empty()) return;
  if (popupOpen_ || held_) {
    // Waiting messages are not in shown_ yet, so without this set each repeated offer would queue
    // them again.
    QSet<QString> queued;
    for (const auto& p : pending_) queued.insert(p.id);
    for (auto& m : fresh)
      if (!queued.contains(m.id)) pending_.push_back(std::move(m));
    return;
  }
  display(std::move(fresh));
}

void UnreadPopupQueue::display(std::vector<db::Message> messages) {
  // Set before the delay, so messages offered during those 100 ms wait instead of opening a second
  // popup.
  popupOpen_ = true;
  for (const auto& m : messages) shown_->insert(m.id);
  // Destroyed with its owner, the timer never fires for a shell that is gone.
  QTimer::singleShot(kDelayMs, this, [this, messages = std::move(messages)] {
    try {
      // The queued call lets the popup finish its own closing before the next batch starts; both
      // guard checks cover a queue deleted meanwhile.
      show_(messages, [guard = QPointer<UnreadPopupQueue>(this)] {
        if (guard)
          QMetaObject::invokeMethod(
              guard.data(),
              [guard] {
                if (guard) guard->closed();
              },
              Qt::QueuedConnection);
      });
    } catch (const std::exception& e) {
      qDebug().noquote() << "Messages popup failed: " + QString::fromUtf8(e.what()) + "\n";
      // A popup that failed to open counts as closed, or the queue would wait for it forever.
      closed();
    }
  });
}

void UnreadPopupQueue::closed() {
  if (!popupOpen_) return;
  popupOpen_ = false;
  if (pending_.empty() || held_) return;
  std::vector<db::Message> copy = std::move(pending_);
  pending_.clear();
  display(std::move(copy));
}

}  // namespace kx::home

#include "moc_unread_popup.cpp"
