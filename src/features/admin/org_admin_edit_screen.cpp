/*
 * Builds the form for one organisation, fills it from an optional view and sends it back as a
 * single upsert. The form's own controls exist from construction on, while the parts that need an
 * id are added once, either at the start or after the first successful save of a new organisation.
 * Saving, reading a logo and deleting run asynchronously: each sets a flag, calls updateEnabled
 * and clears the flag in a callback that checks whether the screen still exists. After a
 * successful save or delete the cached admin data is invalidated. The provider container has to
 * outlive the screen and its requests.
 */
#include "features/admin/org_admin_edit_screen.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/account/future_util.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "features/admin/admin_rules.h"
#include "features/admin/admin_widgets.h"
#include "features/admin/org_admin_sections.h"
#include "shared/masterdata/masterdata_host.h"
#include "core/auth/role_label.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::admin {

namespace ex = texts::adminEditor;

namespace {

constexpr int kFormWidth = 720;
constexpr int kLogo = 56;

using kit::l10n;

// The label starts empty and hidden, so it takes no room in the column until validate gives it a
// text and shows it.
QLabel* fieldError(QWidget* parent, const QString& objectName) {
  const auto& theme = currentAppTheme();
  auto* l = styledLabel(QString(), theme.text.bodySmall, theme, &ColorScheme::error, parent);
  l->setObjectName(objectName);
  l->hide();
  return l;
}

// An icon of 0 means none, as for the organisation's name; the contact fields get a leading glyph
// in the colour of the theme at construction.
QLineEdit* field(const QString& objectName, const QString& placeholder, char32_t icon, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(objectName);
  e->setPlaceholderText(placeholder);
  if (icon) e->addAction(glyphIcon(icon, onSurfaceVariantOf(currentAppTheme())), QLineEdit::LeadingPosition);
  return e;
}

}  // namespace

// The logo square: a spinner while loading, the logo, or an add-photo icon;
// "Löschen" under it while a logo is shown.
class LogoEditor : public QWidget {
 public:
  LogoEditor(std::function<void()> pick, std::function<void()> remove, QWidget* parent)
      : QWidget(parent), pick_(std::move(pick)) {
    setObjectName(QStringLiteral("LogoEditor"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::xxs);
    square_ = new Square(this);
    col->addWidget(square_, 0, Qt::AlignHCenter);
    remove_ = kit::makeButton(kit::ButtonKind::text, l10n()(ex::remove),
                              {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
    remove_->setObjectName(QStringLiteral("RemoveLogo"));
    connect(remove_, &QPushButton::clicked, this, [remove] { remove(); });
    col->addWidget(remove_, 0, Qt::AlignHCenter);
  }
  // Sets the square anew from the screen's state. A missing logo, text that can't be decoded and
  // bytes QImage can't read all end in a null image, which gives the add-photo icon and hides the
  // remove button. While a logo is loading, picking and removing are both off, whatever the two
  // flags say.
  void refresh(const std::optional<QString>& logo, bool loading, bool pickEnabled, bool removeEnabled) {
    QImage image;
    if (const auto bytes = decodePlayerPhoto(logo)) image.loadFromData(*bytes);
    square_->image = image;
    square_->loading = loading;
    square_->enabled = pickEnabled && !loading;
    square_->spinner->setVisible(loading);
    square_->setCursor(square_->enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    square_->QWidget::update();
    remove_->setVisible(!image.isNull());
    remove_->setEnabled(removeEnabled && !loading);
  }
  // Square carries its own enabled flag, apart from QWidget's, so the widget still receives the
  // mouse and this test is what stops a click while a logo loads or a save runs.
  void tap() {
    if (square_->enabled && pick_) pick_();
  }

 private:
  struct Square : QWidget {
    explicit Square(LogoEditor* owner) : QWidget(owner), owner(owner) {
      setObjectName(QStringLiteral("LogoSquare"));
      setFixedSize(kLogo, kLogo);
      spinner = new ProgressCircle(20, 2, std::nullopt, this);
      // Centres the 20 pixel circle in the 56 pixel square: (56 - 20) / 2 = 18 on both axes.
      spinner->move((kLogo - 20) / 2, (kLogo - 20) / 2);
      spinner->hide();
    }
    void paintEvent(QPaintEvent*) override {
      const auto& theme = currentAppTheme();
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      QPainterPath r;
      r.addRoundedRect(QRectF(rect()), 12, 12);
      p.fillPath(r, theme.scheme.surfaceContainer);
      // The spinner is a child widget that paints itself over this background, so neither the old
      // logo nor the icon is drawn beneath it.
      if (loading) return;
      if (!image.isNull()) {
        // The clip cuts the picture to the rounded corners. Drawing into the full rectangle scales
        // it to 56 by 56, whatever its proportions.
        p.setClipPath(r);
        p.drawImage(QRectF(rect()), image);
        return;
      }
      p.setPen(theme.scheme.outline);
      p.setFont(materialIconFont(24));
      p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::addPhotoAlt));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
      if (e->button() == Qt::LeftButton) owner->tap();
    }
    LogoEditor* owner;
    ProgressCircle* spinner;
    QImage image;
    bool loading = false, enabled = true;
  };
  std::function<void()> pick_;
  Square* square_;
  QPushButton* remove_;
};

OrgAdminEditScreen::OrgAdminEditScreen(providers::ProviderContainer& c, std::optional<OrgAdminView> org,
                                       QWidget* parent)
    : kit::Page(QStringLiteral("OrgAdminEditScreen"), true, parent), c_(c), org_(std::move(org)) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitle(org_ ? l(ex::titleEdit) : l(ex::titleCreate));
  // logoChanged_ stays false here, so a save that never touched the logo sends setLogo as false
  // along with the loaded value.
  if (org_) logo_ = org_->logoData;

  delete_ = kit::makeIconButton(kit::icons::del, l(ex::deleteOrg),
                                {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  delete_->setObjectName(QStringLiteral("DeleteOrganization"));
  // The colour rule is appended, because setting a sheet replaces the old one and would drop the
  // look makeIconButton gave the button.
  delete_->setStyleSheet(delete_->styleSheet() +
                         QStringLiteral("QToolButton{color:%1;}").arg(deleteIconColor(theme).name()));
  connect(delete_, &QToolButton::clicked, this, &OrgAdminEditScreen::deleteOrg);
  addAction(delete_);
  saving_ = new kit::SavingNote(this);
  saving_->setObjectName(QStringLiteral("SavingNote"));
  addAction(saving_);
  save_ = kit::makeButton(kit::ButtonKind::save, l(ex::save),
                          {.parent = this, .look = kit::ButtonLook::form, .pointer = false});
  save_->setObjectName(QStringLiteral("SaveOrganization"));
  connect(save_, &QPushButton::clicked, this, &OrgAdminEditScreen::save);
  addAction(save_);

  QWidget* form = addFormColumn(kFormWidth);
  column_ = new QVBoxLayout(form);
  column_->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xl);
  column_->setSpacing(Spacing::m);

  // Name and logo.
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(Spacing::m);
  auto* nameCol = new QVBoxLayout;
  nameCol->setSpacing(Spacing::xxs);
  name_ = field(QStringLiteral("OrgName"), l(ex::name), 0, form);
  name_->setText(org_ ? org_->name : QString());
  nameCol->addWidget(name_);
  nameError_ = fieldError(form, QStringLiteral("OrgNameError"));
  nameCol->addWidget(nameError_);
  nameRow->addLayout(nameCol, 1);
  logoEditor_ = new LogoEditor([this] { pickLogo(); }, [this] { removeLogo(); }, form);
  nameRow->addWidget(logoEditor_, 0, Qt::AlignTop);
  column_->addLayout(nameRow);

  // An empty place holder that fixes the position of the counters under the name. buildIdParts
  // fills it as soon as there is an id, which for a new organisation is only after the first save.
  countsSlot_ = new QWidget(form);
  countsSlot_->setObjectName(QStringLiteral("CountsSlot"));
  auto* cs = new QVBoxLayout(countsSlot_);
  cs->setContentsMargins(0, 0, 0, 0);
  column_->addWidget(countsSlot_);

  // The join code of the organisation the screen opened with.
  if (org_ && org_->joinCode && !org_->joinCode->isEmpty()) {
    QVBoxLayout* jc = nullptr;
    auto* tile = infoCard(theme, form, &jc, QStringLiteral("JoinCodeTile"));
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::key, 24, onSurfaceVariantOf, theme, tile));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(l(ex::joinCode), theme.text.bodySmall, theme, onSurfaceVariantOf, tile));
    auto* code = styledLabel(*org_->joinCode, theme.text.titleMedium, theme, &ColorScheme::onSurface, tile);
    code->setObjectName(QStringLiteral("JoinCode"));
    QFont f = code->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    code->setFont(f);
    texts->addWidget(code);
    row->addLayout(texts, 1);
    auto* copy = kit::makeIconButton(kit::icons::copy, l(ex::copy),
                                     {.parent = tile, .size = 24, .look = kit::IconButtonLook::glyph});
    copy->setObjectName(QStringLiteral("CopyJoinCode"));
    // The click handler keeps its own copy of the code, so it doesn't depend on org_ still holding
    // one.
    const QString text = *org_->joinCode;
    connect(copy, &QToolButton::clicked, this, [this, text] {
      if (auto* cb = QGuiApplication::clipboard()) cb->setText(text);
      KugelixSnackBar::showOnMessenger(this, l10n()(ex::copied), std::nullopt, 4000, KugelixSnackBarKind::success);
    });
    row->addWidget(copy);
    jc->addLayout(row);
    column_->addWidget(tile);
  }

  // Main contact.
  column_->addWidget(sectionTitle(l(ex::contact), theme, form));
  responsibleName_ = field(QStringLiteral("ContactName"), l(ex::name), kit::icons::person, form);
  responsibleName_->setText(org_ ? org_->responsibleName.value_or(QString()) : QString());
  column_->addWidget(responsibleName_);
  responsibleEmail_ = field(QStringLiteral("ContactEmail"), l(ex::email), kit::icons::mail, form);
  responsibleEmail_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  responsibleEmail_->setText(org_ ? org_->responsibleEmail.value_or(QString()) : QString());
  column_->addWidget(responsibleEmail_);
  emailError_ = fieldError(form, QStringLiteral("ContactEmailError"));
  column_->addWidget(emailError_);

  // Adds one labelled switch to the column. The object name is the key by which switchOf finds the
  // box again in save, so a name changed here must change there too, or save would call isChecked
  // on a null pointer. The icon label gets the same name with "Icon" appended, and only a switch
  // marked as danger has an icon that follows its state.
  auto addSwitch = [&](const QString& objectName, char32_t icon, const Text& title, const Text* subtitle, bool on,
                       bool danger) {
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::m);
    auto* ic = iconLabel(icon, 22, onSurfaceVariantOf, theme, form);
    ic->setObjectName(objectName + QStringLiteral("Icon"));
    row->addWidget(ic, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(styledLabel(l(title), theme.text.bodyLarge, theme, &ColorScheme::onSurface, form));
    if (subtitle) {
      auto* sub = styledLabel(l(*subtitle), theme.text.bodySmall, theme, onSurfaceVariantOf, form);
      sub->setWordWrap(true);
      texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    auto* sw = new QCheckBox(form);
    sw->setObjectName(objectName);
    sw->setAccessibleName(l(title));
    sw->setChecked(on);
    row->addWidget(sw, 0, Qt::AlignVCenter);
    if (danger) {
      // The theme is captured by value, so the handler can use it long after this constructor has
      // returned.
      auto tint = [ic, sw, theme] {
        setIconLabel(ic, kit::icons::block, 22,
                     sw->isChecked() ? ThemeColor(&ColorScheme::error) : ThemeColor(onSurfaceVariantOf), theme);
      };
      connect(sw, &QCheckBox::toggled, form, tint);
      // The box got its state before the signal was connected, so an organisation that is already
      // suspended needs this first call to show the red icon.
      tint();
    }
    column_->addLayout(row);
    return sw;
  };
  // A new organisation is read through an empty view, so both cases share the same fallbacks:
  // venues and suspension start off, while mail notices, chat, self-service sign-up and the join
  // code start on. The same fallback applies to an existing organisation whose value is not set.
  const OrgAdminView none;
  const OrgAdminView& o = org_ ? *org_ : none;
  addSwitch(QStringLiteral("VenuesSwitch"), kit::icons::place, ex::venues, nullptr, o.venuesEnabled.value_or(false),
            false);
  addSwitch(QStringLiteral("EmailSwitch"), kit::icons::mail, ex::emailNotices, nullptr,
            o.emailNotificationsEnabled.value_or(true), false);
  addSwitch(QStringLiteral("ChatSwitch"), kit::icons::forum, ex::chat, nullptr, o.chatEnabled.value_or(true), false);
  addSwitch(QStringLiteral("SuspendSwitch"), kit::icons::block, ex::suspend, &ex::suspendHint,
            o.suspended.value_or(false), true);

  column_->addWidget(sectionTitle(l(ex::onboarding), theme, form));
  addSwitch(QStringLiteral("SelfServiceSwitch"), kit::icons::personAdd, ex::selfService, &ex::selfServiceHint,
            o.selfServiceSignup.value_or(true), false);
  addSwitch(QStringLiteral("JoinActiveSwitch"), kit::icons::key, ex::joinActive, nullptr,
            o.joinCodeActive.value_or(true), false);
  auto* roleRow = new QHBoxLayout;
  roleRow->addWidget(styledLabel(l(ex::defaultRole), theme.text.bodyMedium, theme, &ColorScheme::onSurface, form), 1);
  defaultRole_ = new QComboBox(form);
  defaultRole_->setObjectName(QStringLiteral("DefaultRole"));
  for (int r : defaultRoleChoices()) defaultRole_->addItem(roleLabel(kit::l10n(), r), r);
  // findData answers -1 for a role that isn't among the choices, and max turns that into 0, the
  // first entry. Since save reads the selected entry, that first role is then the one sent.
  defaultRole_->setCurrentIndex(std::max(0, defaultRole_->findData(int(o.defaultMemberRole.value_or(0)))));
  roleRow->addWidget(defaultRole_);
  column_->addLayout(roleRow);

  adminSection_ = new AdminSection(c_, form);
  column_->addWidget(adminSection_);
  // Passes the contact on to the first administrator's fields at each change. The direct call
  // below is needed because the contact fields were filled before these connections existed.
  auto mirror = [this] { adminSection_->setContact(responsibleName_->text(), responsibleEmail_->text()); };
  connect(responsibleName_, &QLineEdit::textChanged, this, mirror);
  connect(responsibleEmail_, &QLineEdit::textChanged, this, mirror);
  mirror();

  idSections_ = new QWidget(form);
  auto* ids = new QVBoxLayout(idSections_);
  ids->setContentsMargins(0, 0, 0, 0);
  ids->setSpacing(Spacing::m);
  column_->addWidget(idSections_);
  column_->addStretch(1);
  // Both calls come last because they reach into widgets made above: the counters' slot, the
  // administrator section, the container for the id sections, the logo editor and the buttons.
  buildIdParts();
  updateEnabled();
}

std::optional<QString> OrgAdminEditScreen::orgId() const {
  if (createdId_) return createdId_;
  if (org_) return org_->id;
  return std::nullopt;
}

QCheckBox* OrgAdminEditScreen::switchOf(const QString& objectName) const { return findChild<QCheckBox*>(objectName); }

// Runs at construction and after each successful save. The administrator section is told the id
// each time, but the counters and the three sections are created only once.
void OrgAdminEditScreen::buildIdParts() {
  const auto id = orgId();
  adminSection_->setOrgId(id);
  // The filled counters' slot doubles as the mark that the sections exist. Without this check a
  // second save would append another set of them.
  if (!id || countsSlot_->layout()->count() > 0) return;
  countsSlot_->layout()->addWidget(new OrgCountsBadges(c_, *id, false, countsSlot_));
  auto* col = static_cast<QVBoxLayout*>(idSections_->layout());
  col->addWidget(new RunningTournamentsSection(c_, *id, idSections_));
  users_ = new UsersSection(c_, *id, idSections_);
  col->addWidget(users_);
  col->addWidget(new AuditSection(c_, *id, idSections_));
}

// Brings the buttons, the saving note and the logo square in line with busy_, logoLoading_, logo_
// and the id. It has to follow every change of these, since none of the widgets watches them.
// Delete is hidden, not just disabled, as long as there is no id.
void OrgAdminEditScreen::updateEnabled() {
  saving_->setSaving(busy_);
  save_->setEnabled(!busy_);
  delete_->setVisible(orgId().has_value());
  delete_->setEnabled(!busy_);
  logoEditor_->refresh(logo_, logoLoading_, !busy_, !busy_ && logo_.has_value());
}

// Checks both fields before answering, so two mistakes show two messages at once, and a corrected
// field loses its message on the next attempt.
bool OrgAdminEditScreen::validate() {
  const auto& l = l10n();
  bool ok = true;
  const bool blankName = name_->text().trimmed().isEmpty();
  nameError_->setText(blankName ? l(ex::required) : QString());
  nameError_->setVisible(blankName);
  ok = ok && !blankName;
  const QString mail = responsibleEmail_->text().trimmed();
  // The address is optional. Blanks alone trim to an empty text and pass, and only a remaining
  // text has to be a valid address.
  const bool badMail = !mail.isEmpty() && !isValidEmail(mail);
  emailError_->setText(badMail ? l(ex::invalidEmail) : QString());
  emailError_->setVisible(badMail);
  return ok && !badMail;
}

void OrgAdminEditScreen::save() {
  if (busy_ || !validate()) return;
  busy_ = true;
  updateEnabled();
  OrgUpsert u;
  u.name = name_->text();
  u.responsibleEmail = responsibleEmail_->text();
  u.responsibleName = responsibleName_->text();
  // Without an id the request creates an organisation; with one it updates that organisation.
  u.id = orgId();
  u.venuesEnabled = switchOf(QStringLiteral("VenuesSwitch"))->isChecked();
  u.emailNotificationsEnabled = switchOf(QStringLiteral("EmailSwitch"))->isChecked();
  u.chatEnabled = switchOf(QStringLiteral("ChatSwitch"))->isChecked();
  u.selfServiceSignup = switchOf(QStringLiteral("SelfServiceSwitch"))->isChecked();
  u.defaultMemberRole = defaultRole_->currentData().toInt();
  u.joinCodeActive = switchOf(QStringLiteral("JoinActiveSwitch"))->isChecked();
  u.suspended = switchOf(QStringLiteral("SuspendSwitch"))->isChecked();
  u.logoData = logo_;
  u.setLogo = logoChanged_;
  // Remembers whether this was a new organisation, because orgId() already answers with the new id
  // once the callback has stored it.
  const std::optional<QString> before = orgId();
  QFuture<QString> f;
  // An exception thrown before a future exists is turned into a failed future. That way the
  // callback below is the one place that clears busy_ and reports, and the form can't stay locked.
  try {
    f = providers::adminProviders(c_).superadminRepositoryProvider().upsertOrganization(u);
  } catch (...) {
    f = QtFuture::makeExceptionalFuture<QString>(std::current_exception());
  }
  QPointer<OrgAdminEditScreen> self(this);
  providers::ProviderContainer* c = &c_;
  // The screen may be closed before the answer comes, so it is reached through the QPointer and
  // the container through a plain pointer.
  account::whenFinished<QString>(f, nullptr, [self, c, before](QFuture<QString> done) {
    const auto failure = account::failureOf(done);
    // Unlocks the form before the failure is reported, because reportCall can leave this callback
    // with an exception.
    if (self) {
      self->busy_ = false;
      self->updateEnabled();
    }
    if (failure) return (void)reportCall(self, failure);
    auto& admin = providers::adminProviders(*c);
    // Done even if the screen is gone, since the cached list of organisations is out of date
    // either way. The counters and the change log are invalidated only for an organisation that
    // existed before; for a new one buildIdParts requests them for the first time.
    admin.invalidateAllOrganizations();
    if (before) {
      admin.invalidateOrgCounts(*before);
      admin.invalidateOrgAudit(*before);
    }
    if (!self) return;
    // From here on orgId() answers with this id, so saving again on the same screen updates the
    // new organisation and doesn't create a second one.
    self->createdId_ = done.result();
    self->logoChanged_ = false;
    self->buildIdParts();
    self->updateEnabled();
    KugelixSnackBar::showOnMessenger(self, l10n()(ex::saved), std::nullopt, 4000, KugelixSnackBarKind::success);
  });
}

void OrgAdminEditScreen::pickLogo() {
  if (busy_ || logoLoading_) return;
  // The platform may offer no picker, and the user may cancel it. Both give no bytes and leave the
  // current logo as it is.
  const auto bytes = kx::masterdataPlatform().pickImage ? kx::masterdataPlatform().pickImage(this) : std::nullopt;
  if (!bytes || bytes->isEmpty()) return;
  logoLoading_ = true;
  updateEnabled();
  // Encoding runs on a worker thread with its own copy of the bytes, so the window stays
  // responsive and nothing of the screen is touched from there.
  QFuture<std::optional<QString>> job = QtConcurrent::run([b = *bytes] { return encodePlayerPhotoBytes(b); });
  QPointer<OrgAdminEditScreen> self(this);
  account::whenFinished<std::optional<QString>>(job, nullptr, [self](QFuture<std::optional<QString>> done) {
    if (!self) return;
    self->logoLoading_ = false;
    const auto failure = account::failureOf(done);
    if (!failure) {
      // An empty result means the file couldn't be used as a picture: the user is told, and the
      // former logo and its changed mark stay.
      if (const auto encoded = done.result()) {
        self->logo_ = encoded;
        self->logoChanged_ = true;
      } else {
        KugelixSnackBar::showOnMessenger(self, l10n()(ex::unreadableLogo), std::nullopt, 4000,
                                         KugelixSnackBarKind::error);
      }
    }
    self->updateEnabled();
    // Rethrown only after the flag is cleared and the controls are refreshed, so an unexpected
    // error doesn't leave the spinner running.
    if (failure) std::rethrow_exception(failure);
  });
}

void OrgAdminEditScreen::removeLogo() {
  // Changes only the screen's state. The next save sends the empty logo together with setLogo as
  // true, which tells it apart from a logo nobody touched.
  logo_.reset();
  logoChanged_ = true;
  updateEnabled();
}

void OrgAdminEditScreen::deleteOrg() {
  const auto id = orgId();
  if (!id || busy_) return;
  QPointer<OrgAdminEditScreen> self(this);
  // The name to be typed is the trimmed text of the field at this moment, including an edit that
  // hasn't been saved. The answer comes later, hence the second look at self.
  showDeleteOrgDialog(this, c_, *id, name_->text().trimmed(), [self, id](bool yes) {
    if (!yes || !self) return;
    self->busy_ = true;
    self->updateEnabled();
    QFuture<void> f;
    try {
      f = providers::adminProviders(self->c_).superadminRepositoryProvider().deleteOrganization(*id);
    } catch (...) {
      f = QtFuture::makeExceptionalFuture(std::current_exception());
    }
    providers::ProviderContainer* c = &self->c_;
    account::whenFinished<void>(f, nullptr, [self, c](QFuture<void> done) {
      const auto failure = account::failureOf(done);
      if (self) {
        self->busy_ = false;
        self->updateEnabled();
      }
      // A failed deletion leaves the editor open and unlocked, with its contents as they were.
      if (failure) return (void)reportCall(self, failure);
      providers::adminProviders(*c).invalidateAllOrganizations();
      if (!self) return;
      // The message goes to the window, which stays when the editor closes.
      QPointer<QWidget> host(self->window());
      self->close();
      if (host)
        KugelixSnackBar::showOnMessenger(host, l10n()(ex::deleted), std::nullopt, 4000, KugelixSnackBarKind::success);
    });
  });
}

// Returns at once; the answer arrives through done when the dialog finishes. Any result other than
// Accepted counts as no.
void showDeleteOrgDialog(QWidget* from, providers::ProviderContainer& c, const QString& orgId, const QString& name,
                         std::function<void(bool)> done) {
  const auto& l = l10n();
  const auto& theme = currentAppTheme();
  auto* d = new AppDialog(from);
  d->setObjectName(QStringLiteral("DeleteOrgDialog"));
  d->setTitle(l(ex::deleteOrg));
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  auto* text = styledLabel(l(ex::deleteBody), theme.text.bodyMedium, theme, &ColorScheme::onSurface, body);
  text->setWordWrap(true);
  col->addWidget(text);
  col->addWidget(new OrgCountsBadges(c, orgId, true, body));
  auto* prompt = styledLabel(deletePrompt(l, name), theme.text.bodySmall, theme, onSurfaceVariantOf, body);
  prompt->setObjectName(QStringLiteral("DeletePrompt"));
  prompt->setWordWrap(true);
  col->addWidget(prompt);
  auto* typed = new QLineEdit(body);
  typed->setObjectName(QStringLiteral("DeleteConfirmName"));
  col->addWidget(typed);
  d->setBody(body);
  d->addButton(l(ex::cancel), AppDialog::Button::plain);
  QPushButton* confirm = d->addButton(l(ex::remove), AppDialog::Button::destructive);
  confirm->setObjectName(QStringLiteral("ConfirmDelete"));
  // Deleting is locked at first, and each change of the text decides anew, so it locks again when
  // a matching name is altered.
  confirm->setEnabled(false);
  QObject::connect(typed, &QLineEdit::textChanged, confirm,
                   [confirm, name](const QString& t) { confirm->setEnabled(deleteConfirmed(t, name)); });
  d->openOver(from, [done](int result) {
    if (done) done(result == QDialog::Accepted);
  });
}

}  // namespace kx::admin

#include "moc_org_admin_edit_screen.cpp"
