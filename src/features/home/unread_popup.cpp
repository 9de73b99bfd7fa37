#include "features/home/unread_popup.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::home {

namespace {
constexpr int kPopupWidth = 420;
constexpr int kPopupListHeight = 320;
}  // namespace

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
    if (shown_->contains(m.id) || taken.contains(m.id)) continue;
    taken.insert(m.id);
    fresh.push_back(m);
  }
  if (fresh.empty()) return;
  if (popupOpen_ || held_) {
    for (auto& m : fresh) {
      const bool queued = std::any_of(pending_.begin(), pending_.end(), [&](const db::Message& p) { return p.id == m.id; });
      if (!queued) pending_.push_back(std::move(m));
    }
    return;
  }
  display(std::move(fresh));
}

void UnreadPopupQueue::display(std::vector<db::Message> messages) {
  popupOpen_ = true;
  for (const auto& m : messages) shown_->insert(m.id);
  // Destroyed with its owner, the timer never fires for a shell that is gone.
  QTimer::singleShot(kDelayMs, this, [this, messages = std::move(messages)] {
    try {
      show_(messages, [guard = QPointer<UnreadPopupQueue>(this)] {
        if (guard)
          QMetaObject::invokeMethod(
              guard.data(), [guard] { if (guard) guard->closed(); }, Qt::QueuedConnection);
      });
    } catch (const std::exception& e) {
      qDebug().noquote() << "Messages popup failed: " + QString::fromUtf8(e.what()) + "\n";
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

MessagesPopupDialog::MessagesPopupDialog(const std::vector<db::Message>& messages,
                                         std::function<void(const QStringList& ids)> markRead, QWidget* parent)
    : AppDialog(parent) {
  const auto& l = AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
  const auto& theme = currentAppTheme();
  namespace tx = texts::home;
  setObjectName(QStringLiteral("MessagesPopupDialog"));
  setDismissible(false);
  setTitle(l(tx::popupTitle));
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  const int n = int(messages.size());
  subtitle_ = styledLabel(l.pluralCategory(n) == PluralCategory::one ? l(tx::popupOne) : l(tx::popupMany).arg(n),
                          theme.text.bodyMedium, theme, onSurfaceVariantOf(theme), body);
  subtitle_->setObjectName(QStringLiteral("PopupSubtitle"));
  subtitle_->setWordWrap(true);
  col->addWidget(subtitle_);
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(Spacing::m);
  QStringList ids;
  for (const auto& m : messages) {
    ids << m.id;
    auto* head = styledLabel(m.title, theme.text.titleSmall.withWeight(700), theme, theme.scheme.onSurface, list);
    head->setWordWrap(true);
    auto* text = styledLabel(m.body, theme.text.bodyMedium, theme, theme.scheme.onSurface, list);
    text->setWordWrap(true);
    rows->addWidget(head);
    rows->addWidget(text);
  }
  rows->addStretch(1);
  auto* scroll = new QScrollArea(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  scroll->setMinimumWidth(kPopupWidth);
  scroll->setMinimumHeight(std::min(list->sizeHint().height(), kPopupListHeight));
  col->addWidget(scroll, 1);
  setBody(body);
  addButton(l(tx::popupGotIt), Button::primary, [this, ids, markRead = std::move(markRead)] {
    try {
      if (markRead) markRead(ids);
    } catch (...) {
      // Read-only mode refuses the write; the popup closes all the same.
    }
    accept();
  })->setObjectName(QStringLiteral("GotItButton"));
}

}  // namespace kx::home
