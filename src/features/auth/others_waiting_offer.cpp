/*
 * Keeps an offer to discard another account's waiting changes, with waiting_ as its whole state: 0
 * means that none stands. offer sets the number and shows the message and button, withdraw clears
 * it, and ask puts the question. Nothing is discarded here; the owner has to act on the confirmed
 * signal.
 */
#include "features/auth/others_waiting_offer.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace sd = texts::sharedDevice;
using kit::l10n;

namespace {
constexpr int kOfferSettleMs = 600;
}  // namespace

OthersWaitingOffer::OthersWaitingOffer(QWidget* screen, QWidget* buttonParent, const AppThemeData& theme)
    : QObject(screen), screen_(screen) {
  button_ = kit::makeButton(kit::ButtonKind::text, l10n()(sd::discardOthersAction),
                            {.parent = buttonParent, .look = kit::ButtonLook::form, .theme = &theme});
  button_->setObjectName(QStringLiteral("discardOthersButton"));
  button_->hide();
  connect(button_, &QPushButton::clicked, this, &OthersWaitingOffer::ask);
}

void OthersWaitingOffer::offer(int64_t waiting, QLabel* error, QScrollArea* scroll) {
  waiting_ = waiting;
  // No waiting changes means no offer. The error label is left as it is, so the caller can use it
  // for another message.
  if (waiting <= 0) return withdraw();
  const auto& L = l10n();
  if (error) {
    error->setText(L.plural(waiting, sd::othersWaitingOne, sd::othersWaitingMany).arg(waiting));
    error->show();
  }
  button_->show();
  if (!scroll) return;
  // In view once the form has taken the refusal in, and while it settles
  // into its new length.
  QPointer<QScrollArea> area(scroll);
  QPointer<QPushButton> button(button_);
  auto show = [area, button] {
    if (area && button && button->isVisible()) area->ensureWidgetVisible(button);
  };
  // Zero delay lets the pending layout work run first; before that the button has no final
  // position to scroll to.
  QTimer::singleShot(0, this, show);
  const auto settling = connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, show);
  // After 600 ms the form may change its length without pulling the user back to the button.
  QTimer::singleShot(kOfferSettleMs, this, [settling] { disconnect(settling); });
}

void OthersWaitingOffer::withdraw() {
  // This also voids a question that is still open, as its number no longer matches.
  waiting_ = 0;
  button_->hide();
}

void OthersWaitingOffer::ask() {
  if (waiting_ <= 0 || !screen_) return;
  const auto& L = l10n();
  // The number the question names. If the offer goes from 3 to 5 while the dialog is open,
  // agreeing to 3 has no effect.
  const int64_t waiting = waiting_;
  auto* d = new AppDialog(screen_);
  d->setObjectName(QStringLiteral("DiscardOthersDialog"));
  d->setTitle(L(sd::discardOthersTitle));
  d->setMessage(L.plural(waiting, sd::discardOthersOne, sd::discardOthersMany).arg(waiting));
  d->addButton(L(texts::shared::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("CancelButton"));
  d->addButton(L(sd::discardOthersConfirm), AppDialog::Button::destructive)
      ->setObjectName(QStringLiteral("ConfirmDiscardButton"));
  QPointer<OthersWaitingOffer> self(this);
  d->openOver(screen_, [self, waiting](int result) {
    if (result == QDialog::Accepted && self && self->waiting_ == waiting) emit self->confirmed(waiting);
  });
}

}  // namespace kx::authui

#include "moc_others_waiting_offer.cpp"
