/*
 * Builds the account form, holds the edits in memory and writes them out when the admin saves. The
 * constructor settles the role, player link, overrides and read-only state first, because
 * buildForm reads them to decide which controls exist and which are enabled. Edits made by hand
 * mark the guard as unsaved, and the guard in turn enables the save button. save validates, checks
 * names and the last admin, then either creates an account or updates the profile and afterwards
 * the club settings. Its callbacks arrive later, so they hold the screen through a QPointer and do
 * nothing once it is gone. Leaving goes through back, which asks about unsaved changes, or
 * straight through close after a save or a deletion.
 */
#include "features/masterdata/user_edit_screen.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/widgets/refused_changes_view.h"
#include "shared/text/friendly_error.h"
#include "core/account/future_util.h"
#include "core/auth/password_reset.h"
#include "core/auth/permissions.h"
#include "core/db/display_names.h"
#include "core/players/name_rule.h"
#include "core/sync/sync_config.h"
#include "shared/widgets/kit.h"
#include "features/masterdata/pick_player_dialog.h"
#include "core/auth/role_label.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_admin_texts.h"
#include "l10n/texts/masterdata_texts.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/module_permission_editor.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;

namespace {}  // namespace

// Copies the parsed levels into a hash, so that save can compare two sets of overrides by content,
// whatever the order of the entries in the stored text.
QHash<QString, int> moduleOverridesOf(const std::optional<QString>& text) {
  QHash<QString, int> out;
  const auto m = auth::parseModulePermissions(text);
  for (auto it = m.begin(); it != m.end(); ++it) out.insert(it.key(), it.value());
  return out;
}

// An empty map becomes nullopt, so a user without overrides stores no text at all. Otherwise the
// keys are taken in the order of moduleKeys(), since a QHash has no fixed order and the text would
// vary for equal content. A key that moduleKeys() does not list is dropped here.
std::optional<QString> encodeModuleOverrides(const QHash<QString, int>& overrides) {
  if (overrides.isEmpty()) return std::nullopt;
  std::vector<std::pair<QString, int>> levels;
  for (const auto& key : moduleKeys())
    if (overrides.contains(key)) levels.emplace_back(key, overrides.value(key));
  return auth::encodeModulePermissions(levels);
}

QWidget* adminFullAccessLine(QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* line = new QWidget(parent);
  line->setObjectName(QStringLiteral("AdminFullAccess"));
  auto* h = new QHBoxLayout(line);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(iconLabel(kit::icons::adminPanel, 20, &ColorScheme::primary, theme, line));
  h->addWidget(styledLabel(mdL10n()(cax::adminFullAccess), theme.text.bodyMedium, theme, &ColorScheme::onSurface, line),
               1);
  return line;
}

// Rows are tested from top to bottom and the first hit returns, so specific fragments must stay
// above broader ones. The text is lowered once, which means that every fragment in the lists has
// to be written in lower case to match.
QString userFriendlyError(const QString& failureText, const AppLocalizations& l, bool editing) {
  const QString t = failureText.toLower();
  auto any = [&](std::initializer_list<const char*> parts) {
    for (const char* p : parts)
      if (t.contains(QLatin1String(p))) return true;
    return false;
  };
  // What the server (or the club's own list) says of the user's names, each with what to do.
  if (any({"username_taken"})) return l(cax::usernameTaken) + QLatin1Char(' ') + l(cax::chooseOtherUsername);
  // Must come after the row above: "username_taken" contains "name_taken", so in the other order a
  // taken username would get this message instead.
  if (any({"name_taken"})) return l(cax::nameLooksLikeAnother);
  if (any({"invalid_name"})) return l(texts::shared::errInvalidName);
  if (any({"player_already_linked"})) return l(cax::playerAlreadyLinked);
  if (any({"already registered", "already been registered", "email_exists", "email_taken", "user_already_exists",
           "duplicate"}))
    return l(cax::errEmailTaken);
  if (any({"database error saving new user", "unexpected_failure"})) return l(cax::errServerDb);
  // Broad words such as "connection" or "network" stand below the account and database rows, so
  // that a text holding both gets the more precise message.
  if (any({"failed host lookup", "socketexception", "clientexception", "connection", "network", "timeout"}))
    return l(cax::errNoConnection);
  if (any({"password should be", "weak_password", "password is too short"})) return l(cax::minSixChars);
  // No row matched: only this fallback depends on whether an existing user was edited or a new one
  // created.
  return l(editing ? cax::errSaveFailed : cax::errGeneric);
}

// Role 0 and numbers outside 1 to 6 share the default text.
QString roleDescription(int role, const AppLocalizations& l) {
  switch (role) {
    case 1: return l(cax::roleDesc1);
    case 2: return l(cax::roleDesc2);
    case 3: return l(cax::roleDesc3);
    case 4: return l(cax::roleDesc4);
    case 5: return l(cax::roleDesc5);
    case 6: return l(cax::roleDesc6);
    default: return l(cax::roleDesc0);
  }
}

// The order of the list is the order in the combo box, not the numeric one. For effectiveRole 1
// the result is 0, 6, 2, 1, 4, 5; for 3 it is 0, 6, 2, 1, 3, 4, 5. An empty effectiveRole does not
// equal 3, so it leaves role 3 out too.
std::vector<int> offeredRoles(std::optional<int> effectiveRole) {
  std::vector<int> out;
  for (int r : {0, 6, 2, 1, 3, 4, 5})
    if (r != 3 || effectiveRole == 3) out.push_back(r);
  return out;
}

// QString::size counts UTF-16 units: "abc12" has 5 and is refused, "abc 12" has 6 and passes, and
// a character outside the basic plane counts as two.
std::optional<QString> passwordError(const QString& password, const AppLocalizations& l) {
  if (password.size() < 6) return l(cax::minSixChars);
  return std::nullopt;
}

UserEditScreen::UserEditScreen(MasterdataContext ctx, std::optional<UserWithPlayer> user, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), user_(std::move(user)) {
  setObjectName(QStringLiteral("UserEditScreen"));
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  guard_ = new UnsavedChangesGuard(this, l);
  // The watch callback redraws only the player field, so what has been typed in the other fields
  // survives a change in the held data.
  watch_ = new ProviderWatch(this, [this] { rebuildPlayerField(); });
  players_ = watch_->hold(masterDataProviders(c).playersStreamProvider());
  users_ = watch_->hold(masterDataProviders(c).usersStreamProvider());
  clubUsers_ = watch_->hold(masterDataProviders(c).currentOrgUsersProvider());
  // For a new user the defaults stay: role 0, no player, no overrides, editable.
  if (user_) {
    chosenRole_ = int(user_->user.role);
    playerId_ = user_->user.playerId;
    overrides_ = moduleOverridesOf(user_->user.modulePermissions);
    readOnly_ = user_->user.role == 3 && effectiveRole(c) != 3;
  }
  // The form needs the guard, the held providers and the state set above, so it is built after
  // them. The connection below in turn needs save_, which buildForm creates.
  buildForm();
  connect(guard_, &UnsavedChangesGuard::changed, this,
          [this](bool) { save_->setEnabled(guard_->hasUnsavedChanges() && !saving_ && !readOnly_); });
  // The shortcut does not pass through the button, so it repeats the button's conditions; the
  // read-only case is stopped inside save.
  saveShortcut_ = new SaveShortcut(this, [this] {
    if (guard_->hasUnsavedChanges() && !saving_) save();
  });
}

UserEditScreen::~UserEditScreen() = default;

bool UserEditScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

// A new user is never the own account. Otherwise the ids are compared; without a signed-in user
// the answer is false.
bool UserEditScreen::isOwnAccount() const {
  if (!user_) return false;
  const auto self = ctx_.c().permissionsProvider().value().valueOr(auth::Permissions()).user();
  return self && self->id == user_->user.id;
}

QLineEdit* UserEditScreen::usernameField() const { return username_->edit(); }
QLineEdit* UserEditScreen::emailField() const { return email_->edit(); }
QLineEdit* UserEditScreen::passwordField() const { return password_ ? password_->edit() : nullptr; }
QLineEdit* UserEditScreen::repeatField() const { return repeat_ ? repeat_->edit() : nullptr; }

// The player error is a plain label rather than a LabeledField, so it is answered separately.
// isVisible is true only while the label and its parents are shown, so on a screen not yet shown
// this gives an empty text. Fields that this mode does not create are null and also give an empty
// text.
QString UserEditScreen::fieldError(const QString& name) const {
  if (name == QLatin1String("player")) return playerError_->isVisible() ? playerError_->text() : QString();
  const std::pair<const char*, kit::LabeledField*> fields[] = {
      {"username", username_}, {"email", email_}, {"password", password_}, {"repeat", repeat_}};
  for (const auto& f : fields)
    if (name == QLatin1String(f.first) && f.second) return f.second->error().value_or(QString());
  return {};
}

// Empty as long as the stream has no value.
std::vector<UserWithPlayer> UserEditScreen::allUsers() const { return users_->value().valueOr({}); }

// Runs once, from the constructor. Pointers to parts that the mode leaves out stay null: delete_,
// reset_, modules_ and account_ for a new user, invite_, passwords_, password_ and repeat_ for an
// existing one. Code that uses them has to check for null or for the mode first.
void UserEditScreen::buildForm() {
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 720, .theme = &theme}, [this] { back(); });
  page_->showBackButton();
  page_->setTitle(user_ ? l(cax::editUser) : l(cax::newUser));
  // Nobody gets a button to delete the account they are signed in with; delete_ then stays null.
  if (user_ && !isOwnAccount() && !readOnly_) {
    delete_ = kit::makeIconButton(kit::icons::del, l(cax::deleteUser),
                                  {.parent = this, .size = 24, .look = kit::IconButtonLook::text});
    delete_->setObjectName(QStringLiteral("DeleteButton"));
    QPalette pal = delete_->palette();
    pal.setColor(QPalette::ButtonText, deleteIconColor(theme));
    delete_->setPalette(pal);
    connect(delete_, &QToolButton::clicked, this, &UserEditScreen::confirmDelete);
    page_->addAction(delete_);
  }
  save_ = kit::makeButton(kit::ButtonKind::save, l(cax::save),
                          {.parent = this, .look = kit::ButtonLook::form, .pointer = false});
  save_->setObjectName(QStringLiteral("SaveButton"));
  // Starts disabled because nothing has changed yet; the guard's signal enables it.
  save_->setEnabled(false);
  save_->setVisible(!readOnly_);
  connect(save_, &QPushButton::clicked, this, &UserEditScreen::save);
  savingNote_ = new kit::SavingNote(this);
  savingNote_->setObjectName(QStringLiteral("SavingNote"));
  savingNote_->setScope(page_->columnWidget());
  page_->addAction(savingNote_);
  page_->addAction(save_);

  QVBoxLayout* col = page_->column();
  col->setSpacing(Spacing::m);
  auto* form = col->parentWidget();
  auto* org = new OrgHeaderRow(c.currentOrganizationProvider()->value().valueOr(std::nullopt), theme, l, form);
  col->addWidget(org);
  if (readOnly_) {
    auto* note = styledLabel(l(cax::readOnlySuperadmin), theme.text.bodyMedium, theme, onSurfaceVariantOf, form);
    note->setObjectName(QStringLiteral("ReadOnlyNote"));
    col->addWidget(note);
  }
  // Adds a titled section at the end of the column, so the order of these calls is the order on
  // the page.
  auto section = [&](const QString& title, char32_t icon, const std::vector<QWidget*>& children) {
    auto* s = new FormSection(title, icon, nullptr, children, theme, form);
    col->addWidget(s);
    return s;
  };

  // Player link.
  auto* playerHolder = new QWidget(form);
  playerBox_ = new QVBoxLayout(playerHolder);
  playerBox_->setContentsMargins(0, 0, 0, 0);
  playerError_ = styledLabel(QString(), theme.text.bodySmall, theme, &ColorScheme::error, playerHolder);
  playerError_->setObjectName(QStringLiteral("PlayerError"));
  playerError_->hide();
  playerBox_->addWidget(playerError_);
  section(l(cax::sectionPlayerLink), kit::icons::link, {playerHolder});
  // Needs playerBox_ and the error label in place, as the field is inserted above that label.
  rebuildPlayerField();

  // Sign-in details.
  std::vector<QWidget*> signIn;
  username_ = new kit::LabeledField(l(cax::username), theme, form);
  username_->setObjectName(QStringLiteral("username"));
  username_->edit()->setText(user_ ? user_->user.username : QString());
  // textEdited fires for typing but not for setText, so filling in the stored values does not
  // count as an unsaved change. The other text fields use the same signal for the same reason.
  connect(username_->edit(), &QLineEdit::textEdited, this, [this] { guard_->markUnsaved(); });
  signIn.push_back(username_);
  email_ = new kit::LabeledField(l(cax::email), theme, form);
  email_->setObjectName(QStringLiteral("email"));
  email_->edit()->setText(user_ ? user_->user.email : QString());
  connect(email_->edit(), &QLineEdit::textEdited, this, [this] { guard_->markUnsaved(); });
  signIn.push_back(email_);
  if (user_) {
    // Read-only rather than disabled, so the address can still be selected.
    email_->edit()->setReadOnly(true);
    auto* copy = new QAction(glyphIcon(kit::icons::copy, onSurfaceVariantOf(theme)), l(cax::copy), email_);
    copy->setObjectName(QStringLiteral("CopyEmail"));
    connect(copy, &QAction::triggered, this, [this] {
      if (masterdataPlatform().copyText) masterdataPlatform().copyText(email_->text().trimmed());
      showSuccess(this, mdL10n()(cax::copied));
    });
    email_->addTrailingAction(copy);
    email_->addTrailingAction(new QAction(glyphIcon(kit::icons::lock, onSurfaceVariantOf(theme)), QString(), email_));
    auto* note = styledLabel(l(cax::emailLocked), theme.text.bodySmall, theme, onSurfaceVariantOf, form);
    note->setWordWrap(true);
    signIn.push_back(note);
    reset_ = kit::makeButton(kit::ButtonKind::outlined, l(cax::resetLink),
                             {.parent = form, .look = kit::ButtonLook::toolkit, .pointer = false});
    reset_->setObjectName(QStringLiteral("ResetLink"));
    reset_->setEnabled(!readOnly_);
    connect(reset_, &QPushButton::clicked, this, &UserEditScreen::sendPasswordReset);
    signIn.push_back(reset_);
  } else {
    invite_ = new QCheckBox(l(cax::inviteByEmail), form);
    invite_->setObjectName(QStringLiteral("InviteSwitch"));
    // Checked before the toggled signal is connected below, so the default does not mark the form
    // as changed. The password fields start hidden to match it.
    invite_->setChecked(true);
    invite_->setToolTip(l(cax::inviteSubtitle));
    signIn.push_back(invite_);
    signIn.push_back(styledLabel(l(cax::inviteSubtitle), theme.text.bodySmall, theme, onSurfaceVariantOf, form));
    passwords_ = new QWidget(form);
    auto* pv = new QVBoxLayout(passwords_);
    pv->setContentsMargins(0, 0, 0, 0);
    password_ = new kit::PasswordField(l(cax::password), theme, l, true, passwords_);
    repeat_ = new kit::PasswordField(l(cax::repeatPassword), theme, l, false, passwords_);
    connect(password_->edit(), &QLineEdit::textEdited, this, [this] { guard_->markUnsaved(); });
    connect(repeat_->edit(), &QLineEdit::textEdited, this, [this] { guard_->markUnsaved(); });
    // One eye for both fields; no unsaved change.
    connect(password_->toggleAction(), &QAction::triggered, this,
            [this] { repeat_->setRevealed(password_->revealed()); });
    pv->addWidget(password_);
    pv->addWidget(repeat_);
    passwords_->hide();
    signIn.push_back(passwords_);
    // Password fields and invitation exclude each other: with the box ticked the fields are hidden
    // and validate skips them.
    connect(invite_, &QCheckBox::toggled, this, [this](bool on) {
      passwords_->setVisible(!on);
      guard_->markUnsaved();
    });
  }
  section(l(cax::sectionSignIn), kit::icons::key, signIn);

  // Role.
  auto* roleHolder = new QWidget(form);
  auto* rv = new QVBoxLayout(roleHolder);
  rv->setContentsMargins(0, 0, 0, 0);
  rv->addWidget(styledLabel(l(cax::roleField), theme.text.labelLarge, theme, onSurfaceVariantOf, roleHolder));
  role_ = new QComboBox(roleHolder);
  role_->setObjectName(QStringLiteral("RoleBox"));
  const auto offered = offeredRoles(effectiveRole(c));
  // The role number travels as item data because position and role differ: index 1, for instance,
  // is role 6.
  for (int r : offered) role_->addItem(roleLabel(kit::l10n(), r), r);
  const auto shown = std::find(offered.begin(), offered.end(), chosenRole_);
  role_->setCurrentIndex(shown == offered.end() ? 0 : int(shown - offered.begin()));
  role_->setEnabled(!isOwnAccount() && !readOnly_);
  // activated fires on a choice by the user, not on setCurrentIndex, so preselecting the role
  // neither marks a change nor calls chooseRole.
  connect(role_, QOverload<int>::of(&QComboBox::activated), this,
          [this](int index) { chooseRole(role_->itemData(index).toInt()); });
  rv->addWidget(role_);
  roleNote_ = styledLabel(QString(), theme.text.bodySmall, theme, onSurfaceVariantOf, roleHolder);
  roleNote_->setObjectName(QStringLiteral("RoleNote"));
  roleNote_->setWordWrap(true);
  rv->addWidget(roleNote_);
  section(l(cax::sectionRole), kit::icons::adminPanel, {roleHolder});

  // Module rights and dates belong to a stored account only. A null modules_ is what
  // rebuildRoleParts takes as the sign that there is no module section.
  if (user_) {
    auto* moduleHolder = new QWidget(form);
    modulesBody_ = new QVBoxLayout(moduleHolder);
    modulesBody_->setContentsMargins(0, 0, 0, 0);
    modules_ = section(l(cax::sectionModules), kit::icons::tune, {moduleHolder});
    modules_->setObjectName(QStringLiteral("ModuleSection"));

    const auto lang = l.language();
    auto* dates =
        styledLabel(l(cax::createdOn) + QStringLiteral(": ") + formatDate(u"yMMMd", lang, user_->user.createdAt) +
                        QLatin1Char(' ') + formatDate(u"Hm", lang, user_->user.createdAt) + QLatin1Char('\n') +
                        l(cax::updatedOn) + QStringLiteral(": ") + formatDate(u"yMMMd", lang, user_->user.updatedAt) +
                        QLatin1Char(' ') + formatDate(u"Hm", lang, user_->user.updatedAt),
                    theme.text.bodySmall, theme, onSurfaceVariantOf, form);
    dates->setObjectName(QStringLiteral("AccountDates"));
    account_ = section(l(cax::sectionAccount), kit::icons::accountCircle, {dates});
    account_->setObjectName(QStringLiteral("AccountSection"));
  }
  error_ = styledLabel(QString(), theme.text.bodyMedium, theme, &ColorScheme::error, form);
  error_->setObjectName(QStringLiteral("ErrorText"));
  error_->setWordWrap(true);
  error_->hide();
  col->addWidget(error_);
  col->addStretch(1);
  // Only the controls not yet locked are handled here: email, role box, reset button and module
  // editor each have their own lock.
  if (readOnly_)
    for (QWidget* w : {static_cast<QWidget*>(username_), static_cast<QWidget*>(playerHolder)}) w->setEnabled(false);
  // Comes last, since it fills the role note and the module section made above.
  rebuildRoleParts();
}

// Replaces the whole picker field instead of updating it. It runs at build time, after the link
// changes and whenever the watched data changes.
void UserEditScreen::rebuildPlayerField() {
  // The watch exists before the form does, so a notification may find no box yet.
  if (!playerBox_) return;
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // The linked player is looked up among all players; a player linked to
  // another account is never offered, so none is shown here by mistake.
  std::optional<db::Player> linked;
  if (playerId_)
    for (const auto& p : players_->value().valueOr({}))
      if (p.id == *playerId_) linked = p;
  // Falls back to the player that came with the user record when the stream does not have him. The
  // id must still match, or the old player's name would appear after another one was chosen.
  if (!linked && playerId_ && user_ && user_->player && user_->player->id == *playerId_) linked = user_->player;
  delete playerField_;
  // An empty id counts as no link, and without a link the field gets no clear action.
  const bool has = playerId_ && !playerId_->isEmpty();
  playerField_ = new PickerField(
      l(cax::pickPlayerRecord), kit::icons::person,
      linked ? db::PlayerDisplayName::listName(*linked) : l(cax::noPlayer), [this] { pickPlayer(); }, !linked,
      has ? std::function<void()>([this] { setLinkedPlayer(std::nullopt); }) : nullptr, theme, l,
      playerBox_->parentWidget());
  playerField_->setObjectName(QStringLiteral("PlayerField"));
  playerField_->setEnabled(!readOnly_);
  playerBox_->insertWidget(0, playerField_);
}

// Brings the role note and module section in line with chosenRole_. Roles 5 and 6 hide the
// section, 1 and 3 show the full access line, and 0, 2 and 4 get the editor. overrides_ is not
// touched, so going from role 2 to 1 and back shows the same overrides again.
void UserEditScreen::rebuildRoleParts() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  roleNote_->setText(isOwnAccount() ? l(cax::ownRoleNote) : roleDescription(chosenRole_, l));
  if (!modules_) return;
  // takeAt hands the layout item to the caller, and deleting the item does not delete its widget,
  // so both are released separately.
  while (QLayoutItem* item = modulesBody_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  modules_->setVisible(chosenRole_ != 5 && chosenRole_ != 6);
  auto* holder = modulesBody_->parentWidget();
  if (chosenRole_ == 1 || chosenRole_ == 3) {
    modulesBody_->addWidget(adminFullAccessLine(holder));
    return;
  }
  auto* hint = styledLabel(l(cax::moduleHint), theme.text.bodySmall, theme, onSurfaceVariantOf, holder);
  hint->setWordWrap(true);
  modulesBody_->addWidget(hint);
  auto* editor = new ModulePermissionEditor(
      overrides_, [this](const QString& key, int level) { setModuleLevel(key, level); }, theme, l, holder);
  editor->setObjectName(QStringLiteral("ModuleEditor"));
  editor->setEnabled(!readOnly_);
  modulesBody_->addWidget(editor);
}

// nullopt clears and hides the message without scrolling.
void UserEditScreen::setError(const std::optional<QString>& text) {
  error_->setText(text.value_or(QString()));
  error_->setVisible(text.has_value());
  if (!text) return;
  // Said where the admin looks: the form scrolls to it once laid out.
  QPointer<QLabel> label(error_);
  // The zero timer lets the event loop lay out the newly shown label first; its position would be
  // out of date if read now. The loop then climbs the parents and stops at the nearest scroll
  // area.
  QTimer::singleShot(0, this, [label] {
    if (!label) return;
    for (QWidget* w = label->parentWidget(); w; w = w->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(w)) return area->ensureWidgetVisible(label);
  });
}

// The checks repeat the disabled state of the combo box, because the method is public and can be
// called without it.
void UserEditScreen::chooseRole(int role) {
  if (readOnly_ || isOwnAccount()) return;
  chosenRole_ = role;
  guard_->markUnsaved();
  rebuildRoleParts();
  // Role 0 demands a player and the other roles do not, so the player error can appear or vanish
  // with the role. Before the link has been touched, a role change alone shows no errors.
  if (playerTouched_) validate();
}

// Changes the overrides in memory; they are stored only by save. The section is not rebuilt, so
// the editor in use stays in place.
void UserEditScreen::setModuleLevel(const QString& area, int level) {
  if (readOnly_) return;
  applyModulePermissionChange(overrides_, area, level);
  guard_->markUnsaved();
}

// Receives both a picked player's id and nullopt for clearing. The field is rebuilt to show the
// new name, and validate then updates the error for role 0.
void UserEditScreen::setLinkedPlayer(std::optional<QString> id) {
  if (readOnly_) return;
  playerId_ = std::move(id);
  playerTouched_ = true;
  guard_->markUnsaved();
  rebuildPlayerField();
  validate();
}

void UserEditScreen::pickPlayer() {
  if (readOnly_) return;
  // Players already linked to another account are not offered: the users
  // table keeps player links unique.
  QSet<QString> taken;
  // The edited user's own player is left out of the taken set, so he can be picked again after
  // being cleared. The set is a snapshot from the moment the dialog opens.
  for (const auto& u : allUsers())
    if (u.user.playerId && !u.user.playerId->isEmpty() && (!user_ || u.user.id != user_->user.id))
      taken.insert(*u.user.playerId);
  QPointer<UserEditScreen> self(this);
  showPickPlayerDialog(
      this, ctx_.c(), mdL10n()(cax::pickPlayerRecord),
      [self](std::optional<db::Player> p) {
        if (self && p) self->setLinkedPlayer(p->id);
      },
      [taken](const db::Player& p) { return !p.deletedAt && !taken.contains(p.id); });
}

// Runs all checks instead of stopping at the first, so that the admin sees every faulty field at
// once. Each check also clears the error of a field that has become valid.
bool UserEditScreen::validate() {
  const auto& l = mdL10n();
  bool ok = true;
  auto check = [&](kit::LabeledField* f, std::optional<QString> e) {
    if (!f) return;
    f->setError(e);
    ok = ok && !e;
  };
  check(username_, username_->text().trimmed().isEmpty() ? std::optional<QString>(l(cax::required)) : std::nullopt);
  check(email_, validateEmailField(email_->text(), l));
  if (invite_ && !invite_->isChecked()) {
    check(password_, passwordError(password_->text(), l));
    check(repeat_,
          repeat_->text() == password_->text() ? std::nullopt : std::optional<QString>(l(cax::passwordsDiffer)));
  } else {
    // With the invitation ticked, old password errors are removed, so hidden fields cannot keep
    // the form from being saved.
    if (password_) password_->setError(std::nullopt);
    if (repeat_) repeat_->setError(std::nullopt);
  }
  // Only role 0 requires a link; an empty id counts as missing.
  const bool needsPlayer = chosenRole_ == 0 && (!playerId_ || playerId_->isEmpty());
  playerError_->setText(l(cax::playerRoleNeedsPlayer));
  playerError_->setVisible(needsPlayer);
  return ok && !needsPlayer;
}

// The order matters: every local check returns before saving_ is set, so a refused form stays
// editable and needs no cleaning up. Once saving_ is set, each path has to end it again, through
// done or by hand.
void UserEditScreen::save() {
  if (saving_ || readOnly_ || closed_) return;
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  if (!validate()) return;
  const QString username = username_->text().trimmed();
  if (nameFault(username) != NameFault::none) {
    setError(l(texts::shared::errInvalidName));
    return;
  }
  // No other user of the club goes by a name that looks like this one (names
  // are the club's; a superadmin's device knows the users of every club).
  const std::optional<QString> club = user_ ? user_->user.organizationId : currentOrgId(c);
  for (const auto& u : allUsers()) {
    // Without this skip, a user saved under an unchanged name would clash with himself.
    if (user_ && u.user.id == user_->user.id) continue;
    if (u.user.organizationId != club) continue;
    if (namesLookAlike(u.user.username, username)) {
      setError(l(cax::usernameTaken));
      return;
    }
  }
  // Taking role 1 away requires a second admin in the club. With one admin the count is 1 and the
  // save is refused; with two it goes on. A list that has not arrived counts as 0 and refuses as
  // well.
  if (user_ && user_->user.role == 1 && chosenRole_ != 1) {
    int admins = 0;
    for (const auto& u : clubUsers_->value().valueOr({})) admins += u.user.role == 1 ? 1 : 0;
    if (admins <= 1) {
      setError(l(cax::lastAdmin));
      return;
    }
  }
  saving_ = true;
  save_->setEnabled(false);
  savingNote_->begin();
  setError(std::nullopt);
  QPointer<UserEditScreen> self(this);
  const RefusalsToldHere told(window(), c.databaseProvider());
  // The common end of creating and updating; a null exception means success. It captures no bare
  // this, since the screen may be gone when the answer comes. On success the screen closes, on
  // failure it stays open with the input kept and saving possible again.
  auto done = [self, told, editing = user_.has_value()](std::exception_ptr failure) {
    if (!self) return;
    self->saving_ = false;
    self->savingNote_->end();
    if (!failure) {
      told.saved();
      return self->close();
    }
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      self->setError(userFriendlyError(errorText(e), mdL10n(), editing));
    }
    self->save_->setEnabled(self->guard_->hasUnsavedChanges());
  };
  // Creating needs a club. When there is none, the saving state set above is undone by hand, as
  // done is not called on this path.
  if (!user_) {
    const auto org = currentOrgId(c);
    if (!org) {
      saving_ = false;
      savingNote_->end();
      save_->setEnabled(true);
      setError(mdL10n()(texts::masterdata::noOrganization));
      return;
    }
    auto& repo = masterDataProviders(c).usersRepositoryProvider();
    const QString email = email_->text().trimmed();
    // An invited user is created without a password. The two calls take a missing player
    // differently: an empty text for the invitation, an empty optional otherwise.
    QFuture<QString> f = invite_->isChecked()
                             ? repo.createInvited(email, *org, playerId_.value_or(QString()), chosenRole_, username)
                             : repo.create(NewUser{email, org, password_->text(), playerId_, chosenRole_, username});
    // result() throws the failure kept in the future, which turns it into the exception that done
    // expects.
    account::whenFinished<QString>(f, this, [done](QFuture<QString> r) {
      try {
        (void)r.result();
        done(nullptr);
      } catch (...) {
        done(std::current_exception());
      }
    });
    return;
  }
  // The account's name first (on the server), then the club's settings for
  // him in one transaction: a refusal leaves none of them half written.
  const db::User stored = user_->user;
  const auto overrides = overrides_;
  const int role = chosenRole_;
  const auto playerId = playerId_;
  account::whenFinished<void>(
      masterDataProviders(c).usersRepositoryProvider().updateProfile(stored.id, username, stored.email), this,
      [self, done, stored, overrides, role, playerId](QFuture<void> f) {
        if (!self) return;
        try {
          // Rethrown so that a failed profile update takes the same catch as a failed transaction,
          // and the club settings are not written.
          if (auto e = account::failureOf(f)) std::rethrow_exception(e);
          auto& c = self->ctx_.c();
          auto& repo = masterDataProviders(c).usersRepositoryProvider();
          c.databaseProvider().transaction([&] {
            // Only changed values are written. A missing and an empty player id count as equal, so
            // nullopt against "" writes nothing, and clearing a link passes nullopt. Overrides are
            // compared as decoded maps, not as text.
            if (role != stored.role) repo.updateRole(stored.id, role);
            if (playerId.value_or(QString()) != stored.playerId.value_or(QString()))
              repo.setPlayerLink(stored.id, playerId && !playerId->isEmpty() ? playerId : std::nullopt);
            if (overrides != moduleOverridesOf(stored.modulePermissions))
              repo.updateModulePermissions(stored.id, encodeModuleOverrides(overrides));
          });
          if (auto* a = c.authService()) a->refresh();
          done(nullptr);
        } catch (...) {
          done(std::current_exception());
        }
      });
}

// Sends to the stored address. sendingReset_ allows one request at a time and is released on
// success as well as on failure.
void UserEditScreen::sendPasswordReset() {
  if (!user_ || sendingReset_ || readOnly_) return;
  const auto& l = mdL10n();
  if (!sync::SyncConfig::isCloudEnabled()) {
    setError(l(cax::cloudMissing));
    return;
  }
  sendingReset_ = true;
  reset_->setEnabled(false);
  setError(std::nullopt);
  QPointer<UserEditScreen> self(this);
  QPointer<QWidget> messenger(window());
  auth::sendPasswordResetEmail(ctx_.c().backendClientProvider(), user_->user.email,
                               [self, messenger](std::exception_ptr failure) {
                                 if (!self) return;
                                 if (!failure) {
                                   showSuccess(messenger, mdL10n()(cax::resetSent));
                                 } else {
                                   try {
                                     std::rethrow_exception(failure);
                                   } catch (const std::exception& e) {
                                     self->setError(friendlyError(mdL10n(), e));
                                   }
                                 }
                                 self->sendingReset_ = false;
                                 self->reset_->setEnabled(true);
                               });
}

// Repeats the conditions under which the delete button is made, as the method can also be called
// directly. After a yes the screen closes without asking about unsaved changes.
void UserEditScreen::confirmDelete() {
  if (!user_ || isOwnAccount() || readOnly_) return;
  const auto& l = mdL10n();
  QPointer<UserEditScreen> self(this);
  const QString id = user_->user.id;
  confirm(this, QStringLiteral("DeleteUserDialog"), l(cax::deleteQuestion), QString(), l(cax::deleteConfirm), true,
          [self, id](bool yes) {
            if (!yes || !self) return;
            masterDataProviders(self->ctx_.c()).usersRepositoryProvider().deleteUser(id);
            self->close();
          });
}

// With nothing unsaved it closes at once. Otherwise the guard gets two ways on: saving, which
// closes the screen only if it succeeds, and closing without saving.
void UserEditScreen::back() {
  if (guard_->canPop()) return close();
  QPointer<UserEditScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        if (self) self->save();
      },
      [self] {
        if (self) self->close();
      });
}

// closed_ makes this run once, however many paths lead here, and also stops a later save. onClose
// runs before the page is popped, and no member is used after popPage.
void UserEditScreen::close() {
  if (closed_) return;
  closed_ = true;
  if (onClose) onClose();
  masterdataPlatform().popPage(this);
}

void pushUserEditor(QWidget* from, const MasterdataContext& ctx, const std::optional<UserWithPlayer>& user,
                    std::function<void()> closed) {
  auto* screen = new UserEditScreen(ctx, user);
  // Calling an empty std::function throws, so closed is tested first and callers may pass none.
  masterdataPlatform().pushPage(from, screen, [closed] {
    if (closed) closed();
  });
}

}  // namespace kx::masterdata

#include "moc_user_edit_screen.cpp"
