/*
 * Shows the signed-in user's account and lets them edit it, change the password or photo, export
 * their data and sign out. The constructor takes one copy of the user, and build fills the page
 * only if there is one; later the fields are compared with that copy to find real edits.
 * UnsavedChangesGuard holds the result, and updateSaveAction combines it with busy_ and the
 * read-only state for the save button and shortcut. Saving and exporting share busy_, while a
 * photo runs under photoBusy_ alone. Work that ends later holds a QPointer, because the screen may
 * be gone by then.
 */
#include "features/auth/profile_screen.h"

#include <QLineEdit>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QtConcurrent>

#include "core/account/account_rules.h"
#include "core/account/data_export.h"
#include "core/account/future_util.h"
#include "core/account/profile_save.h"
#include "core/auth/auth_service.h"
#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "core/players/name_rule.h"
#include "core/repositories/organizations_repository.h"
#include "core/repositories/players_repository.h"
#include "core/repositories/users_repository.h"
#include "core/util/clock.h"
#include "features/auth/notification_settings_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/sign_out_question.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::authui {

namespace t = texts::account;

namespace {

constexpr int kProfileMaxWidth = 640;
// A radius: the picture box is twice this, 72 pixels a side.
constexpr int kProfileAvatarRadius = 36;
constexpr int kLogoBox = 56;
constexpr int kCameraSize = 28;
constexpr int kPhotoSpinner = 20;
using kit::l10n;

QWidget* cardRow(char32_t icon, const QString& text, const AppThemeData& theme, std::function<void()> onTap,
                 const QString& name) {
  // The button has no text of its own and its size hint knows nothing of the labels laid out
  // inside it, which is why a minimum height is set below.
  auto* b = kit::makeButton(kit::ButtonKind::text, QString(), {.look = kit::ButtonLook::form});
  b->setObjectName(name);
  auto* h = new QHBoxLayout(b);
  h->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
  h->addWidget(iconLabel(icon, 22, &ColorScheme::primary, theme, b));
  h->addWidget(styledLabel(text, theme.text.bodyLarge, theme, &ColorScheme::onSurface, b), 1);
  h->addWidget(iconLabel(kit::icons::chevronRight, 22, onSurfaceVariantOf, theme, b));
  b->setMinimumHeight(2 * Spacing::xl + Spacing::s);
  QObject::connect(b, &QPushButton::clicked, b, std::move(onTap));
  return b;
}

}  // namespace

ProfileScreen::ProfileScreen(AccountDeps deps, QWidget* parent)
    : QWidget(parent), deps_(std::move(deps)), theme_(currentAppTheme()) {
  setObjectName(QStringLiteral("ProfileScreen"));
  const auto& L = l10n();
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = kProfileMaxWidth, .theme = &theme_});
  // Made before the title, which it words, and before the handlers that ask it about edits.
  guard_ = new UnsavedChangesGuard(this, L);
  page_->showBackButton();
  page_->setTitle(guard_->unsavedTitle(L(t::profileTitle)));
  saveButton_ = kit::makeButton(kit::ButtonKind::filled, L(texts::shared::save),
                                {.parent = nullptr, .look = kit::ButtonLook::form, .theme = &theme_});
  saveButton_->setObjectName(QStringLiteral("profileSave"));
  saving_ = new kit::SavingNote;
  saving_->setObjectName(QStringLiteral("profileSaving"));
  saving_->setScope(page_->columnWidget());
  page_->addAction(saving_);
  page_->addAction(saveButton_);
  connect(saveButton_, &QPushButton::clicked, this, &ProfileScreen::save);
  connect(page_, &kit::Page::backRequested, this, [this] {
    // Without edits the screen closes at once; only real edits ask.
    if (guard_->canPop()) return close();
    // The two ways on: save, which closes the screen only after it succeeded, and close, which
    // gives the edits up.
    guard_->handleUnsavedPop(
        false, [this] { save(); }, [this] { close(); });
  });
  connect(guard_, &UnsavedChangesGuard::changed, this, [this] { updateSaveAction(); });
  // A copy taken once; it is not refreshed while the screen is open. Without a user the page stays
  // empty, so other methods test user_ or a widget pointer before they use the form.
  user_ = deps_.auth ? deps_.auth->currentUser() : std::nullopt;
  if (user_) build();
  // Needed without a user too, as it is what disables the save button at the start.
  updateSaveAction();
}

bool ProfileScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

// Looks the row up afresh on each call, so the photo and the export work with the current one. A
// missing link, a missing repository and a deleted row all give no player.
std::optional<db::Player> ProfileScreen::linkedPlayer() const {
  if (!user_ || !user_->playerId || !deps_.players) return std::nullopt;
  auto p = deps_.players->findById(*user_->playerId);
  if (p && p->deletedAt) return std::nullopt;
  return p;
}

void ProfileScreen::build() {
  const auto& L = l10n();
  auto* col = page_->column();
  const auto player = linkedPlayer();
  // A callback that is not set counts as editable.
  const bool readOnly = deps_.readOnly && deps_.readOnly();

  // Identity header.
  auto* header = new QWidget;
  auto* hh = new QHBoxLayout(header);
  hh->setContentsMargins(0, 0, 0, 0);
  hh->setSpacing(Spacing::l);
  auto* pic = new QWidget(header);
  pic->setFixedSize(2 * kProfileAvatarRadius, 2 * kProfileAvatarRadius);
  if (player) {
    auto* a =
        PlayerInitialsAvatar::forPlayer(*player, kProfileAvatarRadius, theme_, PlayerPhotoSource::standard(), pic);
    a->setObjectName(QStringLiteral("profileAvatar"));
  } else {
    auto* plain = iconLabel(kit::icons::person, kProfileAvatarRadius, onSurfaceVariantOf, theme_, pic);
    plain->setFixedSize(2 * kProfileAvatarRadius, 2 * kProfileAvatarRadius);
    plain->setAlignment(Qt::AlignCenter);
    // The corner radius is half the side, which turns the square label into a circle.
    plain->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                             .arg(surfaceHighestOf(theme_).name())
                             .arg(kProfileAvatarRadius));
  }
  // In the other cases there is neither a button nor a spinner, so the photo methods check both
  // pointers.
  if (player && !readOnly) {
    auto* cam = kit::makeIconButton(kit::icons::camera, QString(),
                                    {.parent = pic, .color = &ColorScheme::onPrimary, .theme = &theme_});
    cam->setObjectName(QStringLiteral("cameraButton"));
    cam->setFixedSize(kCameraSize, kCameraSize);
    cam->setAutoRaise(false);
    cam->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: %2px; border: none; }")
                           .arg(theme_.scheme.primary.name())
                           .arg(kCameraSize / 2));
    // Puts the button into the lower right corner: 72 - 28 = 44, so it covers 44 to 72 in both
    // directions.
    cam->move(2 * kProfileAvatarRadius - kCameraSize, 2 * kProfileAvatarRadius - kCameraSize);
    camera_ = cam;
    connect(cam, &QToolButton::clicked, this, &ProfileScreen::editPhoto);
    photoSpinner_ = new ProgressCircle(kPhotoSpinner, 2, std::nullopt, pic);
    photoSpinner_->centreOnParent();
    photoSpinner_->hide();
  }
  hh->addWidget(pic);
  auto* idCol = new QVBoxLayout;
  idCol->setSpacing(Spacing::xs);
  // Without a linked player the account's user name takes the place of the formal name.
  const QString name =
      player ? db::PlayerDisplayName::formalName(*player) : db::UserDisplayName::displayUsername(*user_);
  idCol->addWidget(styledLabel(name, theme_.text.titleLarge, theme_, &ColorScheme::onSurface, header));
  auto* chipRow = new QHBoxLayout;
  chipRow->setSpacing(Spacing::s);
  auto* chip = styledLabel(L(account::profileRoleLabel(user_->role)), theme_.text.labelMedium, theme_,
                           &ColorScheme::onSecondaryContainer, header);
  chip->setObjectName(QStringLiteral("roleChip"));
  chip->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px; padding: %3px %4px;")
                          .arg(theme_.scheme.secondaryContainer.name())
                          .arg(Radii::chip)
                          .arg(Spacing::xxs)
                          .arg(Spacing::s));
  chipRow->addWidget(chip);
  chipRow->addWidget(styledLabel(user_->email, theme_.text.bodySmall, theme_, onSurfaceVariantOf, header));
  chipRow->addStretch(1);
  idCol->addLayout(chipRow);
  // The circle on the picture says nothing; this line says what runs. It
  // leaves the form's buttons alone (a photo does not hold up the save).
  photoNote_ = new kit::SavingNote(header);
  photoNote_->setObjectName(QStringLiteral("photoSaving"));
  idCol->addWidget(photoNote_);
  if (photoBusy_) photoNote_->begin(L(t::photoSavingNote));
  hh->addLayout(idCol, 1);
  col->addWidget(header);

  // Club row.
  auto* club = new QWidget;
  auto* ch = new QHBoxLayout(club);
  ch->setContentsMargins(0, 0, 0, 0);
  // Needs both a repository and an organisation id. Otherwise the field shows a dash and the logo
  // box its placeholder.
  const auto org = deps_.organizations && user_->organizationId ? deps_.organizations->findById(*user_->organizationId)
                                                                : std::nullopt;
  auto* clubField = new kit::LabeledField(L(t::clubLabel), theme_, club);
  clubField->setObjectName(QStringLiteral("clubField"));
  clubField->edit()->setText(org ? org->name : QStringLiteral("—"));
  clubField->edit()->setReadOnly(true);
  // Looks like what it is: shown, not editable (no frame, muted, no focus).
  clubField->edit()->setFocusPolicy(Qt::NoFocus);
  clubField->edit()->setStyleSheet(
      QStringLiteral("QLineEdit { background: %1; color: %2; border: none; border-radius: %3px; }")
          .arg(surfaceHighestOf(theme_).name(), onSurfaceVariantOf(theme_).name())
          .arg(Radii::chip));
  clubField->edit()->addAction(glyphIcon(kit::icons::lock, onSurfaceVariantOf(theme_), 18),
                               QLineEdit::TrailingPosition);
  {
    // Its own style sheet drops the style's field height: it stays as high as the fields below.
    QLineEdit usual;
    // The size hint depends on the font, so the measuring field gets the same one. It is never
    // shown and goes at the end of this block.
    usual.setFont(clubField->edit()->font());
    clubField->edit()->setMinimumHeight(usual.sizeHint().height());
  }
  ch->addWidget(clubField, 1);
  auto* logo = new QLabel(club);
  logo->setObjectName(QStringLiteral("clubLogo"));
  logo->setFixedSize(kLogoBox, kLogoBox);
  logo->setAlignment(Qt::AlignCenter);
  logo->setStyleSheet(
      QStringLiteral("background: %1; border-radius: %2px;").arg(surfaceHighestOf(theme_).name()).arg(Radii::chip));
  // Bytes that cannot be decoded and bytes that are no picture both end in a null image, and so in
  // the placeholder icon.
  const auto logoBytes = org ? decodePlayerPhoto(org->logoData) : std::nullopt;
  const QImage logoImage = logoBytes ? QImage::fromData(*logoBytes) : QImage();
  // The proportions are kept inside the 56 pixel box: a logo of 200 by 100 becomes 56 by 28.
  if (!logoImage.isNull())
    logo->setPixmap(
        QPixmap::fromImage(logoImage.scaled(kLogoBox, kLogoBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  else setIconLabel(logo, kit::icons::image, Spacing::xl, onSurfaceVariantOf, theme_);
  logo->setFixedSize(kLogoBox, kLogoBox);  // the placeholder icon is smaller than its box
  ch->addWidget(logo, 0, Qt::AlignBottom);
  col->addWidget(club);

  if (!player) {
    auto* hint = kit::wrapLabel(L(t::noPlayerLinkedHint), theme_.text.bodySmall, theme_, onSurfaceVariantOf(theme_));
    hint->setObjectName(QStringLiteral("noPlayerHint"));
    noPlayerHint_ = hint;
    col->addWidget(hint);
  }

  col->addWidget(
      styledLabel(L(t::accountSection), theme_.text.titleSmall.withWeight(600), theme_, &ColorScheme::primary));
  username_ = new kit::LabeledField(L(t::usernameLabel), theme_);
  // Filled before the textChanged handlers are connected further down, so that setting the stored
  // values is not taken for an edit.
  username_->edit()->setText(user_->username);
  col->addWidget(username_);
  email_ = new kit::LabeledField(L(t::emailLabel), theme_);
  email_->edit()->setText(user_->email);
  col->addWidget(email_);
  col->addWidget(kit::wrapLabel(L(t::emailChangeHint), theme_.text.bodySmall, theme_, onSurfaceVariantOf(theme_)));

  // An empty copy function gives a row without the copy button, as for the date below.
  auto infoRow = [this](char32_t icon, const QString& text, std::function<void()> copy) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(iconLabel(icon, 20, onSurfaceVariantOf, theme_, row));
    auto* label = styledLabel(text, theme_.text.bodyMedium, theme_, &ColorScheme::onSurface, row);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    h->addWidget(label, 1);
    if (copy) {
      auto* b = kit::makeIconButton(kit::icons::copy, l10n()(t::copy), {.parent = row, .theme = &theme_});
      b->setObjectName(QStringLiteral("copyAccountId"));
      connect(b, &QToolButton::clicked, row, std::move(copy));
      h->addWidget(b);
    }
    return row;
  };
  // Year, abbreviated month and day in the language's order.
  const QDate created = user_->createdAt.toLocal().toQDateTime().date();
  // The 5th of January 2024 reads "Jan 5, 2024" in English. French puts the day first, and the
  // remaining case adds a full stop after it.
  const QString pattern = L.language() == Language::en   ? QStringLiteral("MMM d, yyyy")
                          : L.language() == Language::fr ? QStringLiteral("d MMM yyyy")
                                                         : QStringLiteral("d. MMM yyyy");
  const QString since = L.locale().toString(created, pattern);
  col->addWidget(infoRow(kit::icons::calendar, L(t::memberSince) + since, {}));
  const QString id = user_->id;
  // The id is captured by value, so the handler copies exactly the text that the row shows.
  col->addWidget(infoRow(kit::icons::badge, L(t::accountId) + QStringLiteral(": ") + id, [this, id] {
    QApplication::clipboard()->setText(id);
    KugelixSnackBar::showOnMessenger(this, l10n()(t::copied), std::nullopt, 4000, KugelixSnackBarKind::success);
  }));

  export_ =
      kit::makeButton(kit::ButtonKind::outlined, L(t::exportMyData), {.look = kit::ButtonLook::form, .theme = &theme_});
  export_->setObjectName(QStringLiteral("exportButton"));
  kit::setButtonIcon(export_, kit::icons::download, &ColorScheme::primary);
  connect(export_, &QPushButton::clicked, this, &ProfileScreen::exportData);
  col->addWidget(export_, 0, Qt::AlignLeft);

  // Change password, collapsible; its fields stay alive while collapsed.
  auto* card = new kit::Panel(theme_, theme_.card.radius);
  card->setObjectName(QStringLiteral("passwordCard"));
  auto* toggle = kit::makeButton(kit::ButtonKind::text, QString(),
                                 {.parent = card, .look = kit::ButtonLook::toolkit, .pointer = false});
  toggle->setObjectName(QStringLiteral("passwordToggle"));
  auto* th = new QHBoxLayout(toggle);
  th->setContentsMargins(0, 0, 0, 0);
  th->addWidget(iconLabel(kit::icons::lock, 22, &ColorScheme::primary, theme_, toggle));
  auto* tv = new QVBoxLayout;
  tv->setSpacing(0);
  tv->addWidget(styledLabel(L(t::changePassword), theme_.text.bodyLarge, theme_, &ColorScheme::onSurface, toggle));
  tv->addWidget(styledLabel(L(t::changePasswordHint), theme_.text.bodySmall, theme_, onSurfaceVariantOf, toggle));
  th->addLayout(tv, 1);
  auto* chevron = iconLabel(kit::icons::expandMore, 22, onSurfaceVariantOf, theme_, toggle);
  chevron->setObjectName(QStringLiteral("passwordChevron"));
  th->addWidget(chevron);
  toggle->setMinimumHeight(2 * Spacing::xl + Spacing::s);
  card->body()->addWidget(toggle);
  auto* pwBox = new QWidget(card);
  auto* pv = new QVBoxLayout(pwBox);
  pv->setContentsMargins(0, 0, 0, 0);
  current_ = new kit::PasswordField(L(t::currentPassword), theme_, L, true, pwBox);
  next_ = new kit::PasswordField(L(t::newPassword), theme_, L, true, pwBox);
  repeat_ = new kit::PasswordField(L(t::repeatNewPassword), theme_, L, true, pwBox);
  pv->addWidget(current_);
  pv->addWidget(next_);
  pv->addWidget(repeat_);
  // Hidden explicitly, which is the state that the toggle and passwordSectionOpen read back
  // through isHidden.
  pwBox->hide();
  card->body()->addWidget(pwBox);
  passwordBox_ = pwBox;
  passwordChevron_ = chevron;
  connect(toggle, &QPushButton::clicked, this, [this] { setPasswordSectionOpen(passwordBox_->isHidden()); });
  col->addWidget(card);

  // Offered only where a player editor is installed: a row that opens nothing would be a dead end.
  if (player && deps_.openPlayerEditor) {
    // A copy of the id, since the player itself is a local of this method and gone when the row is
    // clicked.
    const QString pid = player->id;
    playerRow_ = cardRow(
        kit::icons::person, L(t::myPlayerProfile), theme_, [this, pid] { deps_.openPlayerEditor(pid); },
        QStringLiteral("playerProfileRow"));
    col->addWidget(playerRow_);
  }
  col->addWidget(cardRow(
      kit::icons::mail, L(t::notifications), theme_,
      [this] {
        // The new screen has no parent and no pointer to it is kept here, so pushPage has to take
        // it over. Passing no id makes it follow the current player.
        if (deps_.pushPage) deps_.pushPage(new NotificationSettingsScreen(deps_, std::nullopt));
      },
      QStringLiteral("notificationsRow")));

  error_ = kit::errorText(theme_);
  error_->setObjectName(QStringLiteral("profileError"));
  col->addWidget(error_);
  signOut_ = kit::makeButton(
      kit::ButtonKind::outlined, L(t::signOut),
      {.parent = nullptr, .look = kit::ButtonLook::form, .color = &ColorScheme::error, .theme = &theme_});
  signOut_->setObjectName(QStringLiteral("signOutButton"));
  kit::setButtonIcon(signOut_, kit::icons::logout, &ColorScheme::error);
  connect(signOut_, &QPushButton::clicked, this, &ProfileScreen::logout);
  col->addWidget(signOut_);

  // Only real edits count: a field typed back to what it held is no change.
  for (QLineEdit* e : {username_->edit(), email_->edit(), current_->edit(), next_->edit(), repeat_->edit()})
    connect(e, &QLineEdit::textChanged, this, [this] {
      // Looks at all five fields, not just the one that changed: with a new user name, an e-mail
      // typed back to its old value still leaves the form unsaved.
      if (hasRealEdits()) guard_->markUnsaved();
      else guard_->markSaved();
    });
  // Has no action yet; updateSaveAction gives it one as soon as saving is possible.
  shortcut_ = new SaveShortcut(this);
}

bool ProfileScreen::hasRealEdits() const {
  // Without a user build has not run and there are no fields to compare.
  if (!user_ || !username_) return false;
  // Name and e-mail count when they differ from the stored user, the password fields as soon as
  // they hold text, even while their section is collapsed.
  return username_->text() != user_->username || email_->text() != user_->email || !current_->text().isEmpty() ||
         !next_->text().isEmpty() || !repeat_->text().isEmpty();
}

void ProfileScreen::setPasswordSectionOpen(bool open) {
  if (!passwordBox_) return;
  passwordBox_->setVisible(open);
  // The chevron turns with the section.
  setIconLabel(passwordChevron_, open ? kit::icons::expandLess : kit::icons::expandMore, 22, onSurfaceVariantOf,
               theme_);
}

// isHidden tells whether the section was collapsed. isVisible would also be false for an open
// section while the screen itself is not on show.
bool ProfileScreen::passwordSectionOpen() const { return passwordBox_ && !passwordBox_->isHidden(); }

void ProfileScreen::updateSaveAction() {
  const bool readOnly = deps_.readOnly && deps_.readOnly();
  // Every condition here must have a call to this method when it changes: the guard's signal
  // covers the edits, and setBusy covers busy_.
  const bool available = user_ && !busy_ && !readOnly && guard_->hasUnsavedChanges();
  saveButton_->setEnabled(available);
  // An empty function takes the action away, so the shortcut cannot start a save that the disabled
  // button refuses. The pointer is tested because this can run before build has made the shortcut.
  if (shortcut_)
    shortcut_->setSaveAction(available ? std::function<void()>([this] { save(); }) : std::function<void()>());
}

void ProfileScreen::setBusy(bool busy) {
  // Set before updateSaveAction at the end, which reads it. The photo button is left out on
  // purpose of its own flag, photoBusy_.
  busy_ = busy;
  if (export_) export_->setEnabled(!busy);
  if (signOut_) signOut_->setEnabled(!busy);
  if (saving_) saving_->setSaving(busy);
  updateSaveAction();
}

void ProfileScreen::close() {
  // Marked as saved first, so that the guard no longer sees edits to ask about on the way out.
  guard_->markSaved();
  // closePage must leave this object alive until it returns, because the signal is emitted
  // afterwards.
  if (deps_.closePage) deps_.closePage(this);
  emit closed();
}

void ProfileScreen::save() {
  // The busy check also stops a second save that reaches this method by another way than the
  // button, such as the guard's question.
  if (!user_ || busy_) return;
  const auto& L = l10n();
  // An empty name is reported first. The name rule is applied to a changed name only, so an older
  // name that breaks it does not keep the user from saving a new e-mail.
  auto usernameError = account::requiredError(username_->text(), L);
  // A changed name holds nothing that does not show, as the server keeps it.
  if (!usernameError && username_->text() != user_->username && nameFault(username_->text()) != NameFault::none)
    usernameError = L(texts::shared::errInvalidName);
  username_->setError(usernameError);
  email_->setError(validateEmailField(email_->text(), L, true));
  // All checks run before the first return, so the user sees every problem at once and not one per
  // attempt.
  const auto pw = account::passwordChangeErrors(current_->text(), next_->text(), repeat_->text(), L);
  current_->setError(pw.current);
  next_->setError(pw.next);
  repeat_->setError(pw.repeat);
  // An error inside the collapsed section would not be seen.
  if (pw.any()) setPasswordSectionOpen(true);
  if (username_->error() || email_->error() || pw.any()) return;
  // Set before the save starts, so its callback, which clears it again, cannot come first.
  setBusy(true);
  error_->hide();
  account::ProfileSaveDeps d{deps_.users, deps_.auth, deps_.accountBackend, deps_.prefs};
  QPointer<ProfileScreen> self(this);
  // Passes the user as loaded together with the new values. The repeated password stays behind, as
  // it served only the check above.
  account::saveProfile(d, *user_, {username_->text(), email_->text(), current_->text(), next_->text()},
                       [self](const account::ProfileSaveResult& r) {
                         if (!self) return;
                         const auto& L = l10n();
                         if (r.outcome == account::ProfileSaveOutcome::saved) {
                           // Released before closing. The screen goes away after a save, so user_
                           // and the password fields are not brought up to date here.
                           self->setBusy(false);
                           return self->close();
                         }
                         if (r.outcome == account::ProfileSaveOutcome::wrongCurrentPassword) {
                           // Under the field it is about.
                           self->setPasswordSectionOpen(true);
                           // The open section and the error under the field are the whole report
                           // in this case; the general error line stays hidden.
                           self->current_->setError(L(t::currentPasswordWrong));
                         } else {
                           // Other failures belong to no single field and go to the line above the
                           // sign-out button.
                           self->error_->setText(friendlyError(L, r.failure));
                           self->error_->show();
                         }
                         // The edits are still in the form, so the save button becomes usable
                         // again for another attempt.
                         self->setBusy(false);
                       });
}

void ProfileScreen::exportData() {
  if (!user_ || busy_) return;
  const auto& L = l10n();
  // The export runs within this one call, but saveFile may show a dialog with its own event loop,
  // and the flag keeps a second export or save from starting meanwhile.
  setBusy(true);
  try {
    const auto player = linkedPlayer();
    const auto org = deps_.organizations && user_->organizationId
                         ? deps_.organizations->findById(*user_->organizationId)
                         : std::nullopt;
    std::optional<PlayerActivity> activity;
    // Stays empty without a linked player; the document is then made from the account and
    // organisation alone.
    if (player && deps_.players) activity = deps_.players->activity(player->id);
    // Read once, so that the document and the file name are based on the same moment.
    const Timestamp now = Clock::instance().nowUtc();
    const QByteArray bytes = account::encodePersonalData(
        account::personalDataDocument(*user_, L(account::profileRoleLabel(user_->role)), org, player, activity, now));
    const QString name = account::personalDataFileName(now.toLocal().toQDateTime().date());
    // No path means that nothing was saved, for instance when the user cancelled, and then no
    // message appears.
    const auto path = deps_.saveFile ? deps_.saveFile(L(t::exportMyData), name, bytes) : std::nullopt;
    if (path) KugelixSnackBar::showOnMessenger(this, L(t::dataSaved), std::nullopt, 4000, KugelixSnackBarKind::success);
  } catch (const std::exception& e) {
    // Covers the lookups, the encoding and the writing alike, so that a failure in one of them
    // still gets to the setBusy below.
    KugelixSnackBar::showOnMessenger(this, friendlyError(L, e), std::nullopt, 4000, KugelixSnackBarKind::error);
  }
  setBusy(false);
}

void ProfileScreen::logout() {
  QPointer<ProfileScreen> me(this);
  // The question about unsent changes comes first. If it returns true it has taken over, with the
  // sign-out in its callback, and the plain question below must not appear as well.
  if (askAboutUnsentBeforeSignOut(this, deps_.unsent, [me] {
        if (!me) return;
        // Agreeing to sign out gives up the edits in the form, so the guard is cleared before the
        // logout begins.
        me->guard_->markSaved();
        if (me->deps_.auth)
          me->deps_.auth->logout([me] {
            // Tested again, because the logout may end after the screen has gone.
            if (me) me->close();
          });
      }))
    return;
  const auto& L = l10n();
  auto* box = new AppDialog(this);
  box->setObjectName(QStringLiteral("signOutQuestion"));
  box->setTitle(L(t::reallySignOut));
  box->addButton(L(texts::shared::cancel), AppDialog::Button::plain);
  box->addButton(L(t::signOut), AppDialog::Button::primary)->setObjectName(QStringLiteral("confirmSignOut"));
  QPointer<ProfileScreen> self(this);
  // The answer arrives in the callback after this method has returned, so sign-out must not be
  // assumed here. Anything but Accepted leaves the session and the edits alone.
  box->openOver(this, [self](int result) {
    if (!self || result != QDialog::Accepted) return;
    self->guard_->markSaved();
    if (self->deps_.auth)
      self->deps_.auth->logout([self] {
        if (self) self->close();
      });
  });
}

void ProfileScreen::editPhoto() {
  const auto player = linkedPlayer();
  // One photo change at a time: a second one could otherwise be stored before the first.
  if (!player || photoBusy_) return;
  const auto& L = l10n();
  QMenu sheet(this);
  sheet.setObjectName(QStringLiteral("photoSheet"));
  QAction* pick = sheet.addAction(L(t::choosePhoto));
  QAction* remove = nullptr;
  // Offered only when there is a photo. Otherwise the pointer stays null and cannot match below,
  // since chosen is not null by then.
  if (player->photoData && !player->photoData->isEmpty()) remove = sheet.addAction(L(t::removePhoto));
  // Blocks until the menu closes and gives null if it was dismissed. It opens under the camera
  // button, or at the pointer when there is none.
  QAction* chosen = sheet.exec(camera_ ? camera_->mapToGlobal(QPoint(0, camera_->height())) : QCursor::pos());
  if (!chosen) return;
  if (chosen == pick) {
    const auto bytes = deps_.pickImage ? deps_.pickImage() : std::nullopt;
    // A cancelled choice or an empty file has to end here, because applyPhoto takes missing bytes
    // as the order to remove the photo.
    if (!bytes || bytes->isEmpty()) return;
    applyPhoto(player->id, bytes);
  } else if (chosen == remove) {
    applyPhoto(player->id, std::nullopt);
  }
}

// Bytes are encoded on a worker thread and then stored; no bytes means that the photo is removed.
// Every way out after the busy state is set has to run finish, or the camera button stays hidden
// and photoBusy_ blocks further changes.
void ProfileScreen::applyPhoto(const QString& playerId, const std::optional<QByteArray>& bytes) {
  if (!deps_.players) return;
  photoBusy_ = true;
  if (camera_) camera_->hide();
  if (photoSpinner_) photoSpinner_->show();
  if (photoNote_) photoNote_->begin(l10n()(t::photoSavingNote));
  QPointer<ProfileScreen> self(this);
  // Undoes the four steps above. It is captured by value in the later callbacks, so it outlives
  // this call.
  auto finish = [self] {
    if (!self) return;
    self->photoBusy_ = false;
    if (self->photoSpinner_) self->photoSpinner_->hide();
    if (self->photoNote_) self->photoNote_->end();
    if (self->camera_) self->camera_->show();
  };
  auto store = [self, playerId, finish](const std::optional<QString>& base64) {
    // Encoding may end after the screen has closed; the photo is then not stored.
    if (!self) return;
    QFuture<void> f;
    try {
      f = self->deps_.players->setPhoto(playerId, base64);
    } catch (...) {
      // setPhoto may throw before it returns a future. Turned into a failed future, such an error
      // takes the same path as a later one, with the message and finish.
      f = QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    account::whenFinished<void>(f, self, [self, finish](QFuture<void> done) {
      // Success needs no message here; finish runs in both cases.
      if (auto e = account::failureOf(done))
        KugelixSnackBar::showOnMessenger(self, l10n()(t::savingFailedPrefix) + friendlyError(l10n(), e), std::nullopt,
                                         4000, KugelixSnackBarKind::error);
      finish();
    });
  };
  // A removal has nothing to encode and goes straight to storing.
  if (!bytes) return store(std::nullopt);
  // The worker gets its own copy of the bytes and touches no widget, as widgets belong to the main
  // thread. The window stays responsive with a large picture.
  auto encoded = QtConcurrent::run([b = *bytes] { return encodePlayerPhotoBytes(b); });
  account::whenFinished<std::optional<QString>>(
      encoded, this, [self, store, finish](QFuture<std::optional<QString>> f) {
        const auto base64 = f.result();
        // No result means that the picture could not be read. Nothing is stored, so the previous
        // photo stays.
        if (!base64) {
          KugelixSnackBar::showOnMessenger(self, l10n()(t::savingFailedPrefix) + l10n()(t::photoUnreadable),
                                           std::nullopt, 4000, KugelixSnackBarKind::error);
          return finish();
        }
        store(base64);
      });
}

}  // namespace kx::authui

#include "moc_profile_screen.cpp"
