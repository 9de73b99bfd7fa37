/*
 * Builds the registration form and runs it in two steps: create the user, then sign in with the
 * same credentials. submit() validates the input, starts the creation and on success stores the
 * e-mail address and password in created_, which signInCreated() reads. If the sign-in reports
 * waiting changes of others, an offer appears, and confirming it repeats only the sign-in, not the
 * creation. busy_ stays set across both steps and blocks a second submit.
 */
#include "features/auth/register_screen.h"

#include <QPointer>

#include "core/account/account_rules.h"
#include "core/account/future_util.h"
#include "core/account/sign_in.h"
#include "core/auth/auth_service.h"
#include "core/repositories/users_repository.h"
#include "features/auth/others_waiting_offer.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;

namespace {
constexpr int kRegisterMaxWidth = 420;
using kit::l10n;

// A failure recognised as a duplicate account gets its own message; every other failure goes
// through friendlyError.
QString humanized(const QString& failure) {
  const auto& L = l10n();
  return account::looksLikeDuplicateAccount(failure) ? L(t::accountExists) : friendlyError(L, failure);
}
}  // namespace

// Pointers to theme_ are handed to the page and the submit button, so it is a member and remains
// valid after the constructor returns.
RegisterScreen::RegisterScreen(AccountDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("RegisterScreen"));
  const auto& L = l10n();
  auto* page =
      kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kRegisterMaxWidth, .theme = &theme_}, [this] {
        // The closePage callback is optional, but closed() is emitted either way.
        if (deps_.closePage) deps_.closePage(this);
        emit closed();
      });
  page->showBackButton();
  page->setTitle(L(t::registerTitle));

  auto* body = new QWidget;
  auto* v = new QVBoxLayout(body);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::m);
  v->addWidget(kit::wrapLabel(L(t::registerIntro), theme_.text.bodyMedium, theme_, theme_.scheme.outline, body));
  username_ = new kit::LabeledField(L(t::usernameLabel), theme_, body);
  email_ = new kit::LabeledField(L(t::emailLabel), theme_, body);
  password_ = new kit::PasswordField(L(t::passwordLabel), theme_, L, true, body);
  repeat_ = new kit::PasswordField(L(t::repeatPassword), theme_, L, false, body);
  // The list type is spelled out because the fields have different pointer types, from which no
  // common element type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{username_, email_, password_, repeat_}) v->addWidget(w);
  error_ = kit::errorText(theme_, body);
  v->addWidget(error_);
  others_ = new OthersWaitingOffer(this, body, theme_);
  v->addWidget(others_->button());
  submit_ = kit::makeButton(kit::ButtonKind::filled, L(t::registerSubmit),
                            {.parent = body, .look = kit::ButtonLook::form, .theme = &theme_});
  submit_->setObjectName(QStringLiteral("registerSubmit"));
  v->addWidget(submit_);
  saving_ = new kit::SavingNote(body);
  saving_->setObjectName(QStringLiteral("registerSaving"));
  saving_->setScope(body);
  v->addWidget(saving_);
  page->column()->addWidget(kit::entrance(body));
  page_ = page;

  // Revealing the first password also reveals the repeated one, so both can be compared by eye.
  connect(password_, &kit::PasswordField::toggled, this, [this](bool on) { repeat_->setRevealed(on); });
  // Return moves the focus down the form field by field; qOverload<> picks the setFocus without
  // arguments.
  connect(username_->edit(), &QLineEdit::returnPressed, email_->edit(), qOverload<>(&QWidget::setFocus));
  connect(email_->edit(), &QLineEdit::returnPressed, password_->edit(), qOverload<>(&QWidget::setFocus));
  connect(password_->edit(), &QLineEdit::returnPressed, repeat_->edit(), qOverload<>(&QWidget::setFocus));
  // Return in the last field submits without going through the button, so the button's busy state
  // does not cover this path.
  connect(repeat_->edit(), &QLineEdit::returnPressed, this, [this] {
    if (!busy_) submit();
  });
  connect(submit_, &QPushButton::clicked, this, &RegisterScreen::submit);
  // Does nothing unless an account has been created and no work is running. The confirmed count is
  // passed on as the number of waiting changes to discard.
  connect(others_, &OthersWaitingOffer::confirmed, this, [this](int64_t waiting) {
    if (busy_ || !created_) return;
    setBusy(true);
    error_->hide();
    others_->withdraw();
    signInCreated(waiting);
  });
}

// All four fields are checked before the result is formed, so a bad e-mail address and a
// mismatched repeat are both marked in one pass.
bool RegisterScreen::validate() {
  const auto& L = l10n();
  username_->setError(account::requiredError(username_->text(), L));
  email_->setError(validateEmailField(email_->text(), L, true));
  password_->setError(account::passwordLengthError(password_->text(), L));
  repeat_->setError(account::passwordRepeatError(password_->text(), repeat_->text(), L));
  return !username_->error() && !email_->error() && !password_->error() && !repeat_->error();
}

void RegisterScreen::setBusy(bool busy) {
  busy_ = busy;
  setButtonBusy(submit_, busy);
  saving_->setSaving(busy);
}

void RegisterScreen::showError(const QString& text) {
  error_->setText(text);
  error_->show();
}

QPushButton* RegisterScreen::discardOthersButton() const { return others_->button(); }

void RegisterScreen::submit() {
  // The busy test comes first, so a repeated call during a run leaves the field errors untouched.
  if (busy_ || !validate() || !deps_.users || !deps_.auth) return;
  setBusy(true);
  error_->hide();
  // Drops the earlier offer and credentials together, so a late confirmation cannot sign in the
  // account of a previous submit.
  others_->withdraw();
  created_.reset();
  NewUser u;
  // The e-mail address and user name lose outer spaces, but the password is kept as typed: " ann "
  // becomes "ann" as a user name and stays five characters long as a password.
  u.email = email_->text().trimmed();
  u.password = password_->text();
  u.username = username_->text().trimmed();
  u.role = 0;
  QPointer<RegisterScreen> self(this);
  QFuture<QString> created;
  // create() may throw before it returns a future. Turning that into a failed future lets the one
  // handler below deal with both kinds of failure.
  try {
    created = deps_.users->create(u);
  } catch (...) {
    created = QtFuture::makeExceptionalFuture<QString>(std::current_exception());
  }
  // Copies keep the sign-in on the values the account was created with, even if the fields are
  // edited meanwhile.
  const QString email = u.email, password = u.password;
  account::whenFinished<QString>(created, this, [self, email, password](QFuture<QString> f) {
    // created_ is still empty on this path, so a failed creation never leads to a sign-in.
    if (auto e = account::failureOf(f)) {
      self->showError(humanized(account::failureText(e)));
      return self->setBusy(false);
    }
    // Must be set before the call below, which reads it unchecked. The first attempt passes 0
    // because no count has been confirmed yet; busy_ stays true until the sign-in answers.
    self->created_ = std::make_pair(email, password);
    self->signInCreated(0);
  });
}

// Requires created_ to hold a value. It serves both the first attempt and the repeat after a
// confirmed offer.
void RegisterScreen::signInCreated(int64_t discardingOthers) {
  account::SignInDeps d;
  d.auth = deps_.auth;
  d.discardOthers = account::discardOthersOf(deps_.unsent);
  QPointer<RegisterScreen> self(this);
  account::signIn(
      d, created_->first, created_->second,
      [self](const account::SignInResult& r) {
        // The QPointer becomes null if the screen is destroyed while the sign-in is running.
        if (!self) return;
        // Cleared before the outcome is handled, because the confirmed handler ignores the offer
        // while busy_ is set.
        self->setBusy(false);
        switch (r.outcome) {
          case account::SignInOutcome::signedIn:
            if (self->deps_.closePage) self->deps_.closePage(self);
            emit self->closed();
            return;
          // created_ is kept here, so accepting the offer can retry with the same credentials.
          case account::SignInOutcome::othersWaiting:
            return self->others_->offer(r.waiting, self->error_, self->page_->scrollArea());
          case account::SignInOutcome::failed: return self->showError(humanized(r.failure));
          // A refused sign-in and an unknown user name show the same text.
          case account::SignInOutcome::refused:
          case account::SignInOutcome::unknownUserName: return self->showError(l10n()(t::signInFailed));
          case account::SignInOutcome::ambiguousUserName: return self->showError(l10n()(t::signInNeedsEmailAddress));
        }
      },
      discardingOthers);
}

}  // namespace kx::authui

#include "moc_register_screen.cpp"
