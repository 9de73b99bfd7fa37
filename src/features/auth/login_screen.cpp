#include "features/auth/login_screen.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "core/account/future_util.h"
#include "core/account/sign_in.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "features/auth/others_waiting_offer.h"
#include "features/auth/register_screen.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/saving_note.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;

namespace {

constexpr int kWideFrom = 900;
constexpr int kWideForm = 560;
constexpr int kNarrowForm = 420;
constexpr int kLogoColumn = 140;
constexpr int kLogoGap = 28;
constexpr int kLogoSize = 96;
constexpr int kAvatarRadius = 14;

// An avatar drawn into an icon, round on a clear background.
QIcon faceIcon(QWidget* face) {
  face->resize(2 * kAvatarRadius, 2 * kAvatarRadius);
  QPixmap pm(face->size() * 2);
  pm.setDevicePixelRatio(2.0);
  pm.fill(Qt::transparent);
  face->render(&pm, QPoint(), QRegion(), QWidget::DrawChildren);
  return QIcon(pm);
}

constexpr int kPickerRow = 48;

using kit::l10n;

// The cached logo, cropped to fill a circle.
class CircleImage : public QWidget {
 public:
  CircleImage(QImage image, int size, QWidget* parent) : QWidget(parent), image_(std::move(image)), size_(size) {
    setFixedSize(size, size);
    setObjectName(QStringLiteral("cachedLogo"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()));
    p.setClipPath(clip);
    const QImage scaled = image_.scaled(size_, size_, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPointF((size_ - scaled.width()) / 2.0, (size_ - scaled.height()) / 2.0), scaled);
  }

 private:
  QImage image_;
  int size_;
};

QString hostOf(const QUrl& url) { return url.host(); }

// A round placeholder holding a person outline, for logins without a player.
class PersonPlaceholder : public QWidget {
 public:
  PersonPlaceholder(int radius, const AppThemeData& theme) : theme_(theme) { setFixedSize(2 * radius, 2 * radius); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(surfaceHighestOf(theme_));
    p.drawEllipse(QRectF(rect()));
    p.setFont(materialIconFont(16));
    p.setPen(onSurfaceVariantOf(theme_));
    p.drawText(QRectF(rect()), Qt::AlignCenter, materialIconText(kit::icons::person));
  }

 private:
  AppThemeData theme_;
};

}  // namespace

LoginScreen::LoginScreen(AccountDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("LoginScreen"));
  const auto& L = l10n();
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kWideForm, .theme = &theme_});
  page_->setVerticallyCentred(true);
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme_, L));
  auto* globe = kit::makeIconButton(kit::icons::globe, hostOf(deps_.productUrl), {.parent = nullptr, .theme = &theme_});
  globe->setObjectName(QStringLiteral("websiteAction"));
  connect(globe, &QToolButton::clicked, this, [this] {
    if (deps_.openUrl) deps_.openUrl(deps_.productUrl);
  });
  page_->addAction(globe);

  // Header.
  header_ = new QWidget;
  auto* hv = new QVBoxLayout(header_);
  hv->setContentsMargins(0, 0, 0, 0);
  hv->setSpacing(Spacing::xs);
  hv->addWidget(styledLabel(L(t::signInTitle), theme_.text.headlineMedium, theme_, &ColorScheme::onSurface, header_));
  hv->addWidget(
      kit::wrapLabel(L(t::signInSubtitle), theme_.text.bodyMedium, theme_, onSurfaceVariantOf(theme_), header_));

  // Logo block.
  logoBlock_ = new QWidget;
  auto* lv = new QVBoxLayout(logoBlock_);
  lv->setContentsMargins(0, 0, 0, 0);
  lv->addWidget(new KugelixLogo(kLogoSize, theme_, logoBlock_), 0, Qt::AlignHCenter | Qt::AlignTop);
  lv->addStretch(1);

  // Fields and controls.
  fields_ = new QWidget;
  auto* fv = new QVBoxLayout(fields_);
  fv->setContentsMargins(0, 0, 0, 0);
  fv->setSpacing(Spacing::m);
  login_ = new kit::LabeledField(L(t::loginLabel), theme_, fields_);
  login_->setObjectName(QStringLiteral("loginField"));
  leading_ = new QAction(login_);
  login_->addLeadingAction(leading_);
  picker_ = new QAction(glyphIcon(kit::icons::arrowDrop, onSurfaceVariantOf(theme_), 24), QString(), login_);
  picker_->setObjectName(QStringLiteral("knownLoginsButton"));
  picker_->setVisible(false);
  login_->addTrailingAction(picker_);
  if (QToolButton* b = knownLoginsButton()) {
    b->setObjectName(QStringLiteral("knownLoginsButton"));
    b->setCursor(Qt::PointingHandCursor);
  }
  pickerMenu_ = new QMenu(this);
  pickerMenu_->setStyleSheet(
      QStringLiteral("QMenu::item { padding: %1px %2px; }").arg((kPickerRow - 2 * kAvatarRadius) / 2).arg(Spacing::l));
  pickerMenu_->setObjectName(QStringLiteral("knownLoginsMenu"));
  connect(picker_, &QAction::triggered, this, [this] {
    // Under the field, as wide as it.
    QLineEdit* e = login_->edit();
    pickerMenu_->setMinimumWidth(e->width());
    pickerMenu_->popup(e->mapToGlobal(QPoint(0, e->height())));
  });
  fv->addWidget(login_);

  password_ = new kit::PasswordField(L(t::passwordLabel), theme_, L, true, fields_);
  password_->setObjectName(QStringLiteral("passwordField"));
  fv->addWidget(password_);
  error_ = kit::errorText(theme_, fields_);
  error_->setObjectName(QStringLiteral("signInError"));
  fv->addWidget(error_);
  others_ = new OthersWaitingOffer(this, fields_, theme_);
  fv->addWidget(others_->button());
  signIn_ = kit::makeButton(kit::ButtonKind::filled, L(t::signInTitle),
                            {.parent = fields_, .look = kit::ButtonLook::form, .theme = &theme_});
  signIn_->setObjectName(QStringLiteral("signInButton"));
  fv->addWidget(signIn_);
  saving_ = new kit::SavingNote(fields_);
  saving_->setObjectName(QStringLiteral("signInSaving"));
  saving_->setScope(fields_);
  fv->addWidget(saving_);
  forgot_ = kit::makeButton(kit::ButtonKind::text, L(t::forgotPassword),
                            {.parent = fields_, .look = kit::ButtonLook::form, .theme = &theme_});
  forgot_->setObjectName(QStringLiteral("forgotButton"));
  fv->addWidget(forgot_);
  auto* divider = new QFrame(fields_);
  divider->setFrameShape(QFrame::HLine);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(theme_.divider.name()));
  fv->addWidget(divider);
  register_ = kit::makeButton(kit::ButtonKind::outlined, L(t::createPersonalAccount),
                              {.parent = fields_, .look = kit::ButtonLook::form, .theme = &theme_});
  register_->setObjectName(QStringLiteral("registerButton"));
  kit::setButtonIcon(register_, kit::icons::personAdd, &ColorScheme::primary);
  fv->addWidget(register_);
  auto* hint = kit::wrapLabel(L(t::clubAccessHint), theme_.text.bodySmall, theme_, onSurfaceVariantOf(theme_), fields_);
  hint->setAlignment(Qt::AlignHCenter);
  fv->addWidget(hint);
  auto* site = kit::makeButton(kit::ButtonKind::text, hostOf(deps_.productUrl),
                               {.parent = fields_, .look = kit::ButtonLook::form, .theme = &theme_});
  site->setObjectName(QStringLiteral("websiteLink"));
  kit::setButtonIcon(site, kit::icons::globe, &ColorScheme::primary, 16);
  fv->addWidget(site, 0, Qt::AlignHCenter);
  connect(site, &QPushButton::clicked, this, [this] {
    if (deps_.openUrl) deps_.openUrl(deps_.productUrl);
  });
  auto* credit = new QWidget(fields_);
  auto* ch = new QHBoxLayout(credit);
  ch->setContentsMargins(0, 0, 0, 0);
  ch->setSpacing(Spacing::xs);
  ch->addStretch(1);
  ch->addWidget(iconLabel(kit::icons::handshake, 14, &ColorScheme::primary, theme_, credit));
  QFont cf = theme_.text.bodySmall.withWeight(600).toFont(theme_.fontFamily);
  cf.setUnderline(true);
  auto* creditText = kit::makeButton(kit::ButtonKind::text, L(t::partnerCredit),
                                     {.parent = credit,
                                      .look = kit::ButtonLook::inlineText,
                                      .color = &ColorScheme::primary,
                                      .theme = &theme_,
                                      .font = cf});
  creditText->setObjectName(QStringLiteral("partnerCredit"));
  ch->addWidget(creditText);
  ch->addWidget(iconLabel(kit::icons::openInNew, 13, &ColorScheme::primary, theme_, credit));
  ch->addStretch(1);
  fv->addWidget(credit);
  fv->addStretch(1);
  connect(creditText, &QPushButton::clicked, this, [this] {
    if (deps_.openUrl) deps_.openUrl(deps_.partnerUrl);
  });

  content_ = new QWidget;
  grid_ = new QGridLayout(content_);
  grid_->setContentsMargins(0, 0, 0, 0);
  page_->column()->addWidget(kit::entrance(content_));

  connect(login_->edit(), &QLineEdit::textChanged, this, [this] {
    updateLeading();
    others_->withdraw();
  });
  connect(password_->edit(), &QLineEdit::textChanged, others_, &OthersWaitingOffer::withdraw);
  connect(others_, &OthersWaitingOffer::confirmed, this, [this](int64_t waiting) { signInWith(waiting); });
  connect(login_->edit(), &QLineEdit::returnPressed, this, [this] { password_->edit()->setFocus(); });
  connect(password_->edit(), &QLineEdit::returnPressed, this, [this] {
    if (!busy_) submit();
  });
  connect(signIn_, &QPushButton::clicked, this, &LoginScreen::submit);
  connect(forgot_, &QPushButton::clicked, this, &LoginScreen::forgotPassword);
  connect(register_, &QPushButton::clicked, this, [this] {
    if (deps_.pushPage) deps_.pushPage(new RegisterScreen(deps_));
  });

  arrange(false);
  updateLeading();
  QPointer<LoginScreen> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->loadKnownLogins();
    if (self) self->loadCachedLogo();
  });
}

void LoginScreen::changeEvent(QEvent* e) { QWidget::changeEvent(e); }

void LoginScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  arrange(width() >= kWideFrom);
}

void LoginScreen::arrange(bool wide) {
  if (arranged_ && wide == wide_) return;
  arranged_ = true;
  wide_ = wide;
  for (QWidget* w : {header_, logoBlock_, fields_}) grid_->removeWidget(w);
  if (wide) {
    page_->setMaxWidth(kWideForm);
    header_->setContentsMargins(kLogoColumn + kLogoGap, 0, 0, 0);
    logoBlock_->setFixedWidth(kLogoColumn);
    grid_->addWidget(header_, 0, 0, 1, 2);
    grid_->addWidget(logoBlock_, 1, 0);
    grid_->addWidget(fields_, 1, 1);
    grid_->setHorizontalSpacing(kLogoGap);
    grid_->setVerticalSpacing(Spacing::xl);
  } else {
    page_->setMaxWidth(kNarrowForm);
    header_->setContentsMargins(0, 0, 0, 0);
    logoBlock_->setMinimumWidth(0);
    logoBlock_->setMaximumWidth(QWIDGETSIZE_MAX);
    grid_->addWidget(logoBlock_, 0, 0);
    grid_->addWidget(header_, 1, 0);
    grid_->addWidget(fields_, 2, 0);
    grid_->setVerticalSpacing(Spacing::l);
  }
}

QString LoginScreen::leadingKind() const { return leadingKind_; }

QToolButton* LoginScreen::knownLoginsButton() const { return kit::buttonOfAction(picker_); }

void LoginScreen::updateLeading() {
  const auto* k = account::knownLoginFor(known_, login_->text());
  const bool wantAvatar = k && k->player;
  const QString want = wantAvatar ? k->player->id : QStringLiteral("icon");
  if (!leadingKind_.isEmpty() && leadingFor_ == want) return;
  leadingFor_ = want;
  leadingKind_ = wantAvatar ? QStringLiteral("avatar") : QStringLiteral("icon");
  if (!wantAvatar) return kit::setActionIcon(leading_, login_, kit::icons::person, onSurfaceVariantOf, theme_, 24);
  // The field draws icons, so the avatar is drawn into one, anew for each theme.
  kit::bindIcon(
      leading_, login_,
      [player = *k->player](const AppThemeData& t) {
        std::unique_ptr<QWidget> face(PlayerInitialsAvatar::forPlayer(player, kAvatarRadius, t));
        return faceIcon(face.get());
      },
      theme_);
}

void LoginScreen::loadKnownLogins() {
  try {
    if (!deps_.prefs) return;
    known_ = account::loadKnownLogins(
        *deps_.prefs, [this](const QString& l) { return deps_.users ? deps_.users->findByLogin(l) : std::nullopt; },
        [this](const QString& id) { return deps_.players ? deps_.players->findById(id) : std::nullopt; });
  } catch (...) {
    known_.clear();
  }
  rebuildPicker();
  if (login_->text().isEmpty() && !known_.empty()) login_->edit()->setText(known_.front().login);
  updateLeading();
}

void LoginScreen::rebuildPicker() {
  pickerMenu_->clear();
  picker_->setVisible(!known_.empty());
  if (QToolButton* b = knownLoginsButton()) b->setVisible(!known_.empty());
  for (const auto& k : known_) {
    QWidget* face = k.player ? static_cast<QWidget*>(PlayerInitialsAvatar::forPlayer(*k.player, kAvatarRadius, theme_))
                             : static_cast<QWidget*>(new PersonPlaceholder(kAvatarRadius, theme_));
    QAction* a = pickerMenu_->addAction(faceIcon(face), k.login);
    delete face;
    a->setData(k.login);
    connect(a, &QAction::triggered, this, [this, login = k.login] { login_->edit()->setText(login); });
  }
}

void LoginScreen::loadCachedLogo() {
  if (!deps_.prefs) return;
  const auto bytes = account::loadCachedOrgLogo(*deps_.prefs);
  logo_ = bytes ? QImage::fromData(*bytes) : QImage();
  if (logo_.isNull()) return;
  auto* lv = static_cast<QVBoxLayout*>(logoBlock_->layout());
  if (auto* old = logoBlock_->findChild<KugelixLogo*>()) old->hide();
  lv->insertWidget(0, new CircleImage(logo_, kLogoSize, logoBlock_), 0, Qt::AlignHCenter | Qt::AlignTop);
}

bool LoginScreen::validate() {
  const auto& L = l10n();
  std::optional<QString> loginErr, pwErr;
  if (login_->text().trimmed().isEmpty()) loginErr = L(texts::shared::required);
  if (password_->text().isEmpty()) pwErr = L(texts::shared::required);
  login_->setError(loginErr);
  password_->setError(pwErr);
  return !loginErr && !pwErr;
}

void LoginScreen::setBusy(bool busy) {
  busy_ = busy;
  if (busy) saving_->begin(l10n()(texts::widgets::signingInNote));
  else saving_->end();
}

void LoginScreen::submit() { signInWith(0); }

QPushButton* LoginScreen::discardOthersButton() const { return others_->button(); }

void LoginScreen::askToDiscardOthers() {
  if (!busy_) others_->ask();
}

void LoginScreen::signInWith(int64_t discardingOthers) {
  if (busy_ || !validate()) return;
  setBusy(true);
  error_->hide();
  // Shown only for the credentials that were refused for them: other ones are asked anew.
  others_->withdraw();
  account::SignInDeps d;
  d.auth = deps_.auth;
  d.prefs = deps_.prefs;
  d.findUserByLogin = [users = deps_.users](const QString& l) { return users ? users->findByLogin(l) : std::nullopt; };
  d.findOrganization = [orgs = deps_.organizations](const QString& id) {
    return orgs ? orgs->findById(id) : std::nullopt;
  };
  d.updateRowEmail = [users = deps_.users](const db::User& u, const QString& email) {
    if (users) users->updateProfile(u.id, u.username, email, false).waitForFinished();
  };
  d.discardOthers = account::discardOthersOf(deps_.unsent);
  QPointer<LoginScreen> self(this);
  account::signIn(
      d, login_->text(), password_->text(),
      [self](const account::SignInResult& r) {
        if (!self) return;
        const auto& L = l10n();
        if (r.outcome == account::SignInOutcome::othersWaiting) {
          self->others_->offer(r.waiting, self->error_, self->page_->scrollArea());
        } else if (r.outcome == account::SignInOutcome::refused) {
          self->error_->setText(L(t::signInFailed));
          self->error_->show();
        } else if (r.outcome == account::SignInOutcome::ambiguousUserName) {
          self->error_->setText(L(t::signInNeedsEmailAddress));
          self->error_->show();
        } else if (r.outcome == account::SignInOutcome::unknownUserName) {
          self->error_->setText(L(t::firstSignInNeedsEmail));
          self->error_->show();
        } else if (r.outcome == account::SignInOutcome::failed) {
          self->error_->setText(friendlyError(L, r.failure));
          self->error_->show();
        }
        self->setBusy(false);
      },
      discardingOthers);
}

void LoginScreen::forgotPassword() {
  const auto& L = l10n();
  QPointer<QWidget> host(this);
  if (deps_.cloudEnabled && !deps_.cloudEnabled()) {
    KugelixSnackBar::showOnMessenger(this, L(t::cloudConfigMissing), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  const QString initial = login_->text().trimmed();
  auto* dialog = new AppDialog(this);
  dialog->setObjectName(QStringLiteral("resetDialog"));
  dialog->setTitle(L(t::resetTitle));
  auto* body = new QWidget;
  auto* v = new QVBoxLayout(body);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::m);
  v->addWidget(kit::wrapLabel(L(t::resetText), theme_.text.bodyMedium, theme_, onSurfaceVariantOf(theme_), body));
  auto* field = new kit::LabeledField(L(t::emailLabel), theme_, body);
  field->setObjectName(QStringLiteral("resetEmail"));
  if (initial.contains(QLatin1Char('@'))) field->edit()->setText(initial);
  v->addWidget(field);
  body->setMinimumWidth(360);
  dialog->setBody(body);
  dialog->addButton(L(texts::shared::cancel), AppDialog::Button::plain);
  // The button and Enter in the field submit alike: an unusable address keeps
  // the dialog open, and it stays open with a word until the link is sent.
  QPointer<AppDialog> d(dialog);
  dialog
      ->addButton(L(t::sendLink), AppDialog::Button::primary,
                  [this, host, d, field] {
                    const auto& L = l10n();
                    const QString email = field->text().trimmed();
                    if (email.isEmpty())
                      return void(KugelixSnackBar::showOnMessenger(field, L(t::enterEmail), std::nullopt, 4000,
                                                                   KugelixSnackBarKind::error));
                    if (!isValidEmail(email))
                      return void(KugelixSnackBar::showOnMessenger(field, L(texts::shared::invalidEmail), std::nullopt,
                                                                   4000, KugelixSnackBarKind::error));
                    if (!d || !host) return;
                    if (!deps_.sendPasswordReset) return d->finish(email);
                    if (!d->beginSave(L(texts::widgets::sendingNote))) return;
                    deps_.sendPasswordReset(email, [host, d, email](std::exception_ptr failure) {
                      const auto& L = l10n();
                      if (d) d->endSave();
                      if (!failure) {
                        if (d) d->finish(email);
                        if (host)
                          KugelixSnackBar::showOnMessenger(host, L(t::resetSent), std::nullopt, 4000,
                                                           KugelixSnackBarKind::success);
                        return;
                      }
                      QWidget* over = d ? static_cast<QWidget*>(d.data()) : host.data();
                      if (over)
                        KugelixSnackBar::showOnMessenger(over, friendlyError(L, account::failureText(failure)),
                                                         std::nullopt, 4000, KugelixSnackBarKind::error);
                    });
                  })
      ->setObjectName(QStringLiteral("sendLink"));
  dialog->openOver(this);
}

}  // namespace kx::authui

#include "moc_login_screen.cpp"
