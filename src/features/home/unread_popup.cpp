#include "features/home/unread_popup.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>
#include <QDialogButtonBox>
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

namespace kx::home {

UnreadPopupQueue::UnreadPopupQueue(Show show, QObject* parent) : QObject(parent), show_(std::move(show)) {}

void UnreadPopupQueue::offer(const std::vector<db::Message>& unread, bool noticesOff) {
  if (unread.empty() || noticesOff) return;
  std::vector<db::Message> fresh;
  QSet<QString> taken;
  for (const auto& m : unread) {
    if (shown_.contains(m.id) || taken.contains(m.id)) continue;
    taken.insert(m.id);
    fresh.push_back(m);
  }
  if (fresh.empty()) return;
  if (popupOpen_) {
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
  for (const auto& m : messages) shown_.insert(m.id);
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
  if (pending_.empty()) return;
  std::vector<db::Message> copy = std::move(pending_);
  pending_.clear();
  display(std::move(copy));
}

MessagesPopupDialog::MessagesPopupDialog(const std::vector<db::Message>& messages, QWidget* parent)
    : QDialog(parent) {
  const auto& l = AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
  const auto& theme = currentAppTheme();
  setObjectName(QStringLiteral("MessagesPopupDialog"));
  setWindowTitle(l(texts::home::popupTitle));
  setModal(true);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l);
  col->setSpacing(Spacing::m);
  auto* title = new QLabel(l(texts::home::popupTitle), this);
  title->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  col->addWidget(title);
  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(Spacing::m);
  for (const auto& m : messages) {
    auto* head = new QLabel(m.title, list);
    head->setFont(theme.text.titleSmall.toFont(theme.fontFamily));
    head->setWordWrap(true);
    auto* body = new QLabel(m.body, list);
    body->setWordWrap(true);
    body->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
    rows->addWidget(head);
    rows->addWidget(body);
  }
  rows->addStretch(1);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(list);
  col->addWidget(scroll, 1);
  auto* buttons = new QDialogButtonBox(this);
  auto* close = buttons->addButton(l(texts::home::popupClose), QDialogButtonBox::AcceptRole);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  col->addWidget(buttons);
  resize(420, 360);
}

}  // namespace kx::home
