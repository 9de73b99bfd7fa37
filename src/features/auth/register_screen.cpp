#include "features/auth/register_screen.h"

#include <QPointer>

#include "core/account/account_rules.h"
#include "core/account/future_util.h"
#include "core/auth/auth_service.h"
#include "core/repositories/users_repository.h"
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
}  // namespace

RegisterScreen::RegisterScreen(AccountDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("RegisterScreen"));
  const auto& L = l10n();
  auto* page =
      kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kRegisterMaxWidth, .theme = &theme_}, [this] {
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
  for (QWidget* w : std::initializer_list<QWidget*>{username_, email_, password_, repeat_}) v->addWidget(w);
  error_ = kit::errorText(theme_, body);
  v->addWidget(error_);
  submit_ = kit::makeButton(kit::ButtonKind::filled, L(t::registerSubmit),
                            {.parent = body, .look = kit::ButtonLook::form, .theme = &theme_});
  submit_->setObjectName(QStringLiteral("registerSubmit"));
  v->addWidget(submit_);
  saving_ = new kit::SavingNote(body);
  saving_->setObjectName(QStringLiteral("registerSaving"));
  saving_->setScope(body);
  v->addWidget(saving_);
  page->column()->addWidget(kit::entrance(body));

  connect(password_, &kit::PasswordField::toggled, this, [this](bool on) { repeat_->setRevealed(on); });
  connect(username_->edit(), &QLineEdit::returnPressed, email_->edit(), qOverload<>(&QWidget::setFocus));
  connect(email_->edit(), &QLineEdit::returnPressed, password_->edit(), qOverload<>(&QWidget::setFocus));
  connect(password_->edit(), &QLineEdit::returnPressed, repeat_->edit(), qOverload<>(&QWidget::setFocus));
  connect(repeat_->edit(), &QLineEdit::returnPressed, this, [this] {
    if (!busy_) submit();
  });
  connect(submit_, &QPushButton::clicked, this, &RegisterScreen::submit);
}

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

void RegisterScreen::submit() {
  if (busy_ || !validate() || !deps_.users || !deps_.auth) return;
  setBusy(true);
  error_->hide();
  NewUser u;
  u.email = email_->text().trimmed();
  u.password = password_->text();
  u.username = username_->text().trimmed();
  u.role = 0;
  QPointer<RegisterScreen> self(this);
  auto humanize = [](const QString& failure) {
    const auto& L = l10n();
    return account::looksLikeDuplicateAccount(failure) ? L(t::accountExists) : friendlyError(L, failure);
  };
  QFuture<QString> created;
  try {
    created = deps_.users->create(u);
  } catch (...) {
    created = QtFuture::makeExceptionalFuture<QString>(std::current_exception());
  }
  const QString email = u.email, password = u.password;
  account::whenFinished<QString>(created, this, [self, email, password, humanize](QFuture<QString> f) {
    if (auto e = account::failureOf(f)) {
      self->showError(humanize(account::failureText(e)));
      return self->setBusy(false);
    }
    self->deps_.auth->login(email, password, [self, humanize](bool ok, std::exception_ptr failure) {
      if (!self) return;
      if (failure) {
        self->showError(humanize(account::failureText(failure)));
      } else if (!ok) {
        self->showError(l10n()(t::signInFailed));
      } else {
        self->setBusy(false);
        if (self->deps_.closePage) self->deps_.closePage(self);
        emit self->closed();
        return;
      }
      self->setBusy(false);
    });
  });
}

}  // namespace kx::authui
