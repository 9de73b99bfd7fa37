/*
 * Runs the questions about unsent changes as a chain of dialogs: the first offers to send, discard
 * or cancel, and discarding needs a second confirmation. signOut is called only after send reports
 * no failure or discard returns without throwing. A failure closes the first question and asks it
 * again with the reason on top. The dialogs and the widget beneath are held through QPointer,
 * since either may be gone when an answer or a result arrives.
 */
#include "shared/widgets/sign_out_question.h"

#include <QPointer>

#include "l10n/app_localizations.h"
#include "l10n/texts/component_texts.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit_buttons.h"

namespace kx {

namespace tx = texts::widgets;
using kit::l10n;

namespace {

// Declared ahead because the functions form a circle: ask leads to askToDiscard, which on failure
// leads through askAgain back to ask.
void ask(QWidget* over, const sync::UnsentAtSignOut& unsent, const std::function<void()>& signOut, const QString& note);

// Asked again with what went wrong: a fresh dialog takes the longer text's height.
void askAgain(QPointer<AppDialog> question, QPointer<QWidget> over, const sync::UnsentAtSignOut& unsent,
              const std::function<void()>& signOut, const QString& note) {
  if (question) question->reject();
  if (over) ask(over, unsent, signOut, note);
}

void askToDiscard(QPointer<QWidget> over, QPointer<AppDialog> question, const sync::UnsentAtSignOut& unsent,
                  int64_t waiting, const std::function<void()>& signOut) {
  const auto& l = l10n();
  auto* d = new AppDialog(over);
  d->setObjectName(QStringLiteral("DiscardUnsentDialog"));
  d->setTitle(l(tx::discardUnsentTitle));
  // Uses the count passed on from the first question, so both dialogs name the same number.
  d->setMessage(l.plural(waiting, tx::discardUnsentOne, tx::discardUnsentMany).arg(waiting));
  d->addButton(l(tx::signOutCancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("CancelButton"));
  d->addButton(l(tx::discardAndSignOut), AppDialog::Button::destructive)
      ->setObjectName(QStringLiteral("ConfirmDiscardButton"));
  d->openOver(over, [over, question, unsent, signOut](int result) {
    if (result != QDialog::Accepted) return;
    try {
      unsent.discard();
    } catch (const std::exception& e) {
      return askAgain(question, over, unsent, signOut, friendlyError(l10n(), e));
    }
    // The first question is still open beneath; it is closed before signOut runs.
    if (question) question->accept();
    signOut();
  });
}

void ask(QWidget* over, const sync::UnsentAtSignOut& unsent, const std::function<void()>& signOut,
         const QString& note) {
  // Counted anew at every asking, so after a failed send the text names what count() reports then.
  const int64_t waiting = unsent.count();
  const auto& l = l10n();
  auto* d = new AppDialog(over);
  d->setObjectName(QStringLiteral("UnsentSignOutDialog"));
  d->setTitle(l(tx::signOutUnsentTitle));
  QString text = l.plural(waiting, tx::signOutUnsentOne, tx::signOutUnsentMany).arg(waiting);
  if (!note.isEmpty()) text = note + QStringLiteral("\n\n") + text;
  d->setMessage(text);
  QPointer<AppDialog> self(d);
  QPointer<QWidget> from(over);
  d->addAsideButton(
       l(tx::signOutDiscard),
       [from, self, unsent, waiting, signOut] {
         if (self && from) askToDiscard(from, self, unsent, waiting, signOut);
       },
       true)
      ->setObjectName(QStringLiteral("DiscardUnsentButton"));
  d->addButton(l(tx::signOutCancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("CancelButton"));
  d->addButton(l(tx::signOutSendFirst), AppDialog::Button::primary, [from, self, unsent, signOut] {
     // When beginSave answers false the click ends here and nothing is sent.
     if (!self || !self->beginSave(l10n()(tx::signOutSending))) return;
     unsent.send([from, self, unsent, signOut](const std::optional<QString>& failure) {
       // If the question is gone when the result arrives, nothing more happens: signOut does not
       // run, even after a successful send.
       if (!self) return;
       self->endSave();
       if (failure)
         return askAgain(self, from, unsent, signOut,
                         l10n()(tx::signOutSendFailed) + QStringLiteral("\n\n") + friendlyErrorText(l10n(), *failure));
       self->accept();
       signOut();
     });
   })->setObjectName(QStringLiteral("SendAndSignOutButton"));
  d->openOver(over);
}

}  // namespace

bool askAboutUnsentBeforeSignOut(QWidget* over, const sync::UnsentAtSignOut& unsent, std::function<void()> signOut) {
  // An empty `unsent` is sorted out before count() is called on it. A count below zero is treated
  // like none waiting.
  if (!unsent || unsent.count() <= 0) return false;
  ask(over, unsent, signOut, {});
  return true;
}

}  // namespace kx
