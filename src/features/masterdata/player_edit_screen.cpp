#include "features/masterdata/player_edit_screen.h"

#include "shared/widgets/refused_changes_view.h"
#include "shared/widgets/date_time_pickers.h"
#include "features/masterdata/user_edit_screen.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QShortcut>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QStringListModel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/account/future_util.h"
#include "core/auth/password_reset.h"
#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "core/players/name_rule.h"
#include "core/players/player_classes.h"
#include "core/repositories/guardians_repository.h"
#include "core/sync/sync_config.h"
#include "shared/widgets/kit.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/masterdata/players_list_rules.h"
#include "core/auth/role_label.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/saving_note.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {
constexpr double kAvatarRadius = 40;
constexpr double kGuardianRadius = 18;

QToolButton* editIconButton(char32_t icon, const QString& tooltip, QWidget* parent, int size = 20) {
  return kit::makeIconButton(icon, tooltip, {.parent = parent, .size = size, .look = kit::IconButtonLook::text});
}

std::optional<QString> trimOrNull(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// A titled switch row; the switch is returned, the row through `row`.
QCheckBox* switchRow(QVBoxLayout* into, const QString& title, const QString& subtitle, QWidget** row) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget;
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(styledLabel(title, theme.text.bodyLarge, theme, &ColorScheme::onSurface, w));
  if (!subtitle.isEmpty()) texts->addWidget(wrappedLabel(subtitle, theme.text.bodySmall, onSurfaceVariantOf(theme), w));
  h->addLayout(texts, 1);
  auto* box = new QCheckBox(w);
  box->setAccessibleName(title);
  h->addWidget(box, 0, Qt::AlignVCenter);
  into->addWidget(w);
  if (row) *row = w;
  return box;
}

QDate localDate(const Timestamp& t) { return t.toQDateTime().toLocalTime().date(); }
Timestamp fromLocalDate(const QDate& d) { return Timestamp::fromQDateTime(QDateTime(d, QTime(0, 0))).toLocal(); }

}  // namespace

std::optional<db::Player> findDuplicatePlayer(const std::vector<db::Player>& players, const QString& firstName,
                                              const QString& lastName, const QString& email,
                                              const std::optional<QString>& selfId) {
  const QString f = firstName.trimmed().toLower();
  const QString l = lastName.trimmed().toLower();
  const QString e = email.trimmed().toLower();
  for (const auto& p : players) {
    if (selfId && p.id == *selfId) continue;
    if (!f.isEmpty() && !l.isEmpty() && p.firstName.trimmed().toLower() == f && p.lastName.trimmed().toLower() == l)
      return p;
    if (!e.isEmpty() && p.email.value_or(QString()).trimmed().toLower() == e) return p;
  }
  return std::nullopt;
}

QUrl contactUrl(const QString& scheme, const QString& text) {
  // The whole text is the path: "?" and "#" are encoded there and add no
  // header fields or recipients.
  QUrl url;
  url.setScheme(scheme);
  url.setPath(text, QUrl::DecodedMode);
  return url;
}

// ---- PlayerEditScreen ----

PlayerEditScreen::PlayerEditScreen(MasterdataContext ctx, std::optional<db::Player> player, bool ownProfile,
                                   QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), row_(std::move(player)), ownProfile_(ownProfile) {
  setObjectName(QStringLiteral("PlayerEditScreen"));
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  guard_ = new UnsavedChangesGuard(this, l);
  watch_ = new ProviderWatch(this, [this] { refresh(); });
  players_ = watch_->hold(masterDataProviders(c).playersStreamProvider());
  guardians_ = watch_->hold(masterDataProviders(c).playerGuardiansProvider());
  towns_ = watch_->hold(masterDataProviders(c).hometownsStreamProvider());
  if (row_) {
    gender_ = row_->gender;
    if (row_->returnDate) returnDate_ = localDate(*row_->returnDate);
    playerNumber_ = row_->playerNumber;
    photoData_ = row_->photoData;
    photoPath_ = row_->photoPath;
    photoStoragePath_ = row_->photoStoragePath;
  } else {
    guardianIds_ = QStringList();
    guardiansLoaded_ = true;
  }
  buildForm();
  connect(guard_, &UnsavedChangesGuard::changed, this, [this](bool) { save_->setEnabled(saveOffered()); });
  saveShortcut_ = new SaveShortcut(this, [this] {
    if (saveOffered()) save();
  });
  refresh();
}

PlayerEditScreen::~PlayerEditScreen() = default;

bool PlayerEditScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

bool PlayerEditScreen::mayWrite() const { return ownProfile_ || canWriteMasterdata(ctx_.c()); }

// A new player's save is offered from the start: pressed on an empty form
// it says what is missing instead of staying grey without a word.
bool PlayerEditScreen::saveOffered() const { return !row_ || guard_->hasUnsavedChanges(); }

bool PlayerEditScreen::personalOnly() const { return ownProfile_ && !canWriteMasterdata(ctx_.c()); }

QString PlayerEditScreen::orgForWrites() const {
  if (row_) return row_->organizationId;
  return currentOrgId(ctx_.c()).value_or(QString());
}

void PlayerEditScreen::markUnsaved() { guard_->markUnsaved(); }

QLineEdit* PlayerEditScreen::field(const QString& name) const {
  const std::pair<const char*, kit::LabeledField*> fields[] = {
      {"firstName", first_}, {"lastName", last_}, {"nickname", nick_}, {"birthYear", birth_},  {"homeTown", town_},
      {"license", license_}, {"email", email_},   {"phone", phone_},   {"username", username_}};
  for (const auto& f : fields)
    if (name == QLatin1String(f.first)) return f.second ? f.second->edit() : nullptr;
  return nullptr;
}

QString PlayerEditScreen::fieldError(const QString& name) const {
  const std::pair<const char*, kit::LabeledField*> fields[] = {{"firstName", first_}, {"lastName", last_},
                                                               {"nickname", nick_},   {"birthYear", birth_},
                                                               {"email", email_},     {"username", username_}};
  for (const auto& f : fields)
    if (name == QLatin1String(f.first) && f.second) return f.second->error().value_or(QString());
  return {};
}

QCheckBox* PlayerEditScreen::switchBox(const QString& name) const {
  if (name == QLatin1String("guest")) return guest_;
  if (name == QLatin1String("active")) return active_;
  if (name == QLatin1String("trainer")) return trainer_;
  if (name == QLatin1String("voice")) return voice_;
  if (name == QLatin1String("createAccount")) return createAccount_;
  return nullptr;
}

// The form is built top to bottom in the order the member tabs through it.
void PlayerEditScreen::buildForm() {
  buildBar();
  formColumn_ = page_->column();
  formColumn_->setSpacing(Spacing::m);
  buildPhotoAndNumber();
  org_ = new OrgHeaderRow(ctx_.c().currentOrganizationProvider()->value().valueOr(std::nullopt), currentAppTheme(),
                          mdL10n(), form());
  watch_->hold(ctx_.c().currentOrganizationProvider());
  formColumn_->addWidget(org_);
  if (row_) {
    stats_ = new PlayerStatsCard(ctx_.c(), row_->id, form());
    formColumn_->addWidget(stats_);
  }
  buildPersonSection();
  buildContactSection();
  buildStatusSection();
  buildGuardiansSection();
  if (row_) buildNotificationsSection();
  buildInternalSection();
  formColumn_->addStretch(1);
  if (!mayWrite()) disableEditing();
}

QWidget* PlayerEditScreen::form() const { return formColumn_->parentWidget(); }

void PlayerEditScreen::buildBar() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 720, .theme = &theme}, [this] { back(); });
  page_->showBackButton();
  // Alt+Left as a shortcut: the scrolling form takes the arrow keys before this screen would.
  auto* backKeys = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { back(); });
  backKeys->setContext(Qt::WidgetWithChildrenShortcut);
  page_->setTitle(guard_->unsavedTitle(row_ ? l(tx::editPlayerTitle) : l(tx::newPlayer)));
  if (row_ && mayWrite() && !ownProfile_) {
    delete_ = editIconButton(kit::icons::del, l(tx::deleteButton), this, 24);
    delete_->setObjectName(QStringLiteral("DeleteButton"));
    QPalette pal = delete_->palette();
    pal.setColor(QPalette::ButtonText, deleteIconColor(theme));
    delete_->setPalette(pal);
    connect(delete_, &QToolButton::clicked, this, &PlayerEditScreen::confirmDelete);
    page_->addAction(delete_);
  }
  save_ = kit::makeButton(kit::ButtonKind::save, l(tx::save),
                          {.parent = this, .look = kit::ButtonLook::form, .pointer = false});
  save_->setObjectName(QStringLiteral("SaveButton"));
  save_->setToolTip(l(tx::save));
  save_->setEnabled(saveOffered());
  save_->setVisible(mayWrite());
  connect(save_, &QPushButton::clicked, this, &PlayerEditScreen::save);
  page_->addAction(save_);
}

kit::LabeledField* PlayerEditScreen::makeField(const QString& label, const QString& value, const char* name) {
  auto* f = new kit::LabeledField(label, currentAppTheme(), form());
  f->setObjectName(QString::fromLatin1(name));
  f->edit()->setText(value);
  connect(f->edit(), &QLineEdit::textEdited, this, [this] { markUnsaved(); });
  return f;
}

QVBoxLayout* PlayerEditScreen::addSection(const QString& title, char32_t icon) {
  const auto& theme = currentAppTheme();
  auto* box = new QWidget(form());
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, Spacing::s, 0, 0);
  v->setSpacing(Spacing::s);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::s);
  head->addWidget(iconLabel(icon, 20, &ColorScheme::primary, theme, box));
  auto* t = styledLabel(title, theme.text.titleMedium.withWeight(700), theme, &ColorScheme::primary, box);
  head->addWidget(t, 1);
  v->addLayout(head);
  auto* line = new QFrame(box);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
  v->addWidget(line);
  formColumn_->addWidget(box);
  return v;
}

void PlayerEditScreen::buildPhotoAndNumber() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* row = new QWidget(form());
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(Spacing::l);
  avatarBox_ = new QWidget(row);
  avatarBox_->setFixedSize(int(2 * kAvatarRadius), int(2 * kAvatarRadius));
  h->addWidget(avatarBox_);
  auto* mid = new QVBoxLayout;
  mid->addWidget(styledLabel(l(tx::photo), theme.text.labelLarge, theme, onSurfaceVariantOf, row));
  auto* buttons = new QHBoxLayout;
  choosePhoto_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::choosePhoto),
                                 {.parent = row, .look = kit::ButtonLook::toolkit, .pointer = false});
  choosePhoto_->setObjectName(QStringLiteral("ChoosePhoto"));
  connect(choosePhoto_, &QPushButton::clicked, this, &PlayerEditScreen::pickPhoto);
  removePhoto_ = kit::makeButton(kit::ButtonKind::text, l(tx::removePhoto),
                                 {.parent = row, .look = kit::ButtonLook::toolkit, .pointer = false});
  removePhoto_->setObjectName(QStringLiteral("RemovePhoto"));
  connect(removePhoto_, &QPushButton::clicked, this, &PlayerEditScreen::removePhoto);
  photoSpinner_ = new ProgressCircle(20, 2, std::nullopt, row);
  photoSpinner_->hide();
  buttons->addWidget(choosePhoto_);
  buttons->addWidget(removePhoto_);
  buttons->addWidget(photoSpinner_);
  buttons->addStretch(1);
  mid->addLayout(buttons);
  h->addLayout(mid, 1);
  numberBox_ = new QWidget(row);
  numberBox_->setObjectName(QStringLiteral("NumberBadge"));
  auto* nb = new QVBoxLayout(numberBox_);
  nb->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  nb->setSpacing(0);
  nb->addWidget(
      styledLabel(l(tx::playerNumber), theme.text.labelSmall, theme, &ColorScheme::onPrimaryContainer, numberBox_));
  numberValue_ = styledLabel(QString(), theme.text.headlineSmall.withWeight(700), theme,
                             &ColorScheme::onPrimaryContainer, numberBox_);
  numberValue_->setObjectName(QStringLiteral("NumberValue"));
  nb->addWidget(numberValue_, 0, Qt::AlignHCenter);
  numberBox_->setAutoFillBackground(true);
  QPalette pal = numberBox_->palette();
  pal.setColor(QPalette::Window, theme.scheme.primaryContainer);
  numberBox_->setPalette(pal);
  h->addWidget(numberBox_);
  if (row_) {
    assign_ = kit::makeButton(kit::ButtonKind::outlined,
                              materialIconText(kit::icons::tagAlt) + QLatin1Char(' ') + l(tx::assignNumber),
                              {.parent = row, .look = kit::ButtonLook::toolkit, .pointer = false});
    assign_->setObjectName(QStringLiteral("AssignNumber"));
    connect(assign_, &QPushButton::clicked, this, &PlayerEditScreen::assignNumber);
    h->addWidget(assign_);
  }
  formColumn_->addWidget(row);
}

void PlayerEditScreen::buildPersonSection() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* v = addSection(l(tx::sectionPerson), kit::icons::person);
  dupHint_ = new QWidget(form());
  dupHint_->setObjectName(QStringLiteral("DuplicateHint"));
  dupHint_->setAutoFillBackground(true);
  QPalette pal = dupHint_->palette();
  pal.setColor(QPalette::Window, withOpacity(theme.scheme.tertiary, 0.12));
  dupHint_->setPalette(pal);
  auto* dh = new QHBoxLayout(dupHint_);
  dh->addWidget(iconLabel(kit::icons::infoFilled, 20, &ColorScheme::tertiary, theme, dupHint_));
  dupHintText_ = wrappedLabel(QString(), theme.text.bodyMedium, theme.scheme.onSurface, dupHint_);
  dh->addWidget(dupHintText_, 1);
  dupHint_->hide();
  v->addWidget(dupHint_);
  first_ = makeField(l(tx::colFirstName), row_ ? row_->firstName : QString(), "FirstNameField");
  last_ = makeField(l(tx::colLastName), row_ ? row_->lastName : QString(), "LastNameField");
  nick_ = makeField(l(tx::colNickname), row_ ? row_->nickname.value_or(QString()) : QString(), "NicknameField");
  for (auto* f : {first_, last_, nick_}) {
    CapitalizeFirstLetter::install(f->edit());
    v->addWidget(f);
  }
  connect(first_->edit(), &QLineEdit::returnPressed, last_->edit(), qOverload<>(&QWidget::setFocus));
  connect(last_->edit(), &QLineEdit::returnPressed, nick_->edit(), qOverload<>(&QWidget::setFocus));
  for (auto* f : {first_, last_, nick_})
    connect(f->edit(), &QLineEdit::textChanged, this, [this] { refreshDuplicateHint(); });
  v->addWidget(buildGenderChoice());
  birth_ = makeField(l(tx::yearOfBirth), row_ && row_->birthYear ? QString::number(*row_->birthYear) : QString(),
                     "BirthYearField");
  birth_->edit()->setMaxLength(4);
  birth_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), birth_));
  birth_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  v->addWidget(birth_);
  classRow_ = new QWidget(form());
  auto* ccol = new QVBoxLayout(classRow_);
  ccol->setContentsMargins(0, 0, 0, 0);
  ccol->addWidget(styledLabel(l(tx::performanceClass), theme.text.bodySmall, theme, onSurfaceVariantOf, classRow_));
  class_ = new QComboBox(classRow_);
  class_->setObjectName(QStringLiteral("ClassBox"));
  class_->addItem(l(tx::noClass), 0);
  for (int k = 1; k <= 6; ++k) class_->addItem(playerClassLabel(l, k).value_or(QString()), k);
  if (row_ && row_->ageClass && PlayerClasses::isValid(int(*row_->ageClass)))
    class_->setCurrentIndex(int(*row_->ageClass));
  connect(class_, &QComboBox::activated, this, [this] { markUnsaved(); });
  ccol->addWidget(class_);
  v->addWidget(classRow_);
  town_ = makeField(l(tx::homeTown), row_ ? row_->homeTown.value_or(QString()) : QString(), "HomeTownField");
  CapitalizeFirstLetter::install(town_->edit());
  townCompleter_ = new QCompleter(new QStringListModel(this), this);
  townCompleter_->setCaseSensitivity(Qt::CaseInsensitive);
  townCompleter_->setFilterMode(Qt::MatchContains);
  townCompleter_->setMaxVisibleItems(8);
  town_->edit()->setCompleter(townCompleter_);
  connect(townCompleter_, qOverload<const QString&>(&QCompleter::activated), this, [this] { markUnsaved(); });
  v->addWidget(town_);
  license_ = makeField(l(tx::colLicense), row_ ? row_->licenseNumber.value_or(QString()) : QString(), "LicenseField");
  v->addWidget(license_);
}

// Two segments; pressing the chosen one again leaves the gender open.
QWidget* PlayerEditScreen::buildGenderChoice() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* gbox = new QWidget(form());
  auto* gcol = new QVBoxLayout(gbox);
  gcol->setContentsMargins(0, 0, 0, 0);
  gcol->addWidget(styledLabel(l(tx::gender), theme.text.bodySmall, theme, onSurfaceVariantOf, gbox));
  auto* grow = new QHBoxLayout;
  grow->setSpacing(0);
  male_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::male),
                          {.parent = gbox, .look = kit::ButtonLook::toolkit, .pointer = false});
  female_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::female),
                            {.parent = gbox, .look = kit::ButtonLook::toolkit, .pointer = false});
  for (auto* b : {male_, female_}) {
    b->setCheckable(true);
    grow->addWidget(b);
  }
  male_->setObjectName(QStringLiteral("GenderMale"));
  female_->setObjectName(QStringLiteral("GenderFemale"));
  grow->addStretch(1);
  gcol->addLayout(grow);
  auto pickGender = [this](const QString& code) {
    gender_ = gender_ && *gender_ == code ? std::nullopt : std::optional<QString>(code);
    male_->setChecked(gender_ && *gender_ == QLatin1String("m"));
    female_->setChecked(gender_ && *gender_ == QLatin1String("f"));
    markUnsaved();
  };
  connect(male_, &QPushButton::clicked, this, [pickGender] { pickGender(QStringLiteral("m")); });
  connect(female_, &QPushButton::clicked, this, [pickGender] { pickGender(QStringLiteral("f")); });
  male_->setChecked(gender_ && *gender_ == QLatin1String("m"));
  female_->setChecked(gender_ && *gender_ == QLatin1String("f"));
  return gbox;
}

void PlayerEditScreen::buildContactSection() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* v = addSection(l(tx::sectionContact), kit::icons::contacts);
  email_ = makeField(l(tx::colEmail), row_ ? row_->email.value_or(QString()) : QString(), "EmailField");
  email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
  phone_ = makeField(l(tx::colPhone), row_ ? row_->phone.value_or(QString()) : QString(), "PhoneField");
  phone_->edit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
  connect(email_->edit(), &QLineEdit::textChanged, this, [this] { refreshDuplicateHint(); });
  v->addWidget(contactRow(email_, QStringLiteral("mailto"), kit::icons::email, l(tx::colEmail), &emailActions_));
  v->addWidget(contactRow(phone_, QStringLiteral("tel"), kit::icons::phone, l(tx::colPhone), &phoneActions_));
  auto* avail = new QWidget(form());
  auto* av = new QVBoxLayout(avail);
  av->setContentsMargins(0, 0, 0, 0);
  av->addWidget(styledLabel(l(tx::colAvailability), theme.text.bodySmall, theme, onSurfaceVariantOf, avail));
  availability_ = new QPlainTextEdit(row_ ? row_->availability.value_or(QString()) : QString(), avail);
  availability_->setObjectName(QStringLiteral("AvailabilityField"));
  availability_->setFixedHeight(QFontMetrics(availability_->font()).lineSpacing() * 3 + 16);
  connect(availability_, &QPlainTextEdit::textChanged, this, [this] {
    if (availability_->hasFocus()) markUnsaved();
  });
  av->addWidget(availability_);
  av->addWidget(wrappedLabel(l(tx::availabilityHelp), theme.text.bodySmall, onSurfaceVariantOf(theme), avail));
  v->addWidget(avail);
}

// A contact field with, in edit mode, copy and open buttons that show while it holds text.
QWidget* PlayerEditScreen::contactRow(kit::LabeledField* f, const QString& scheme, char32_t icon,
                                      const QString& openTip, QWidget** actionsOut) {
  const auto& l = mdL10n();
  auto* rowBox = new QWidget(form());
  auto* h = new QHBoxLayout(rowBox);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(f, 1);
  if (!row_) return rowBox;
  auto* actions = new QWidget(rowBox);
  auto* ah = new QHBoxLayout(actions);
  ah->setContentsMargins(0, 0, 0, 0);
  auto* copy = editIconButton(kit::icons::copy, l(tx::copy), actions);
  copy->setObjectName(QStringLiteral("CopyButton"));
  auto* open = editIconButton(icon, openTip, actions);
  open->setObjectName(QStringLiteral("OpenButton"));
  ah->addWidget(copy);
  ah->addWidget(open);
  QLineEdit* edit = f->edit();
  QPointer<QWidget> self(this);
  connect(copy, &QToolButton::clicked, this, [self, edit] {
    masterdataPlatform().copyText(edit->text().trimmed());
    showSuccess(self, mdL10n()(tx::copied));
  });
  connect(open, &QToolButton::clicked, this,
          [this, edit, scheme] { launch(contactUrl(scheme, edit->text().trimmed())); });
  h->addWidget(actions);
  *actionsOut = actions;
  connect(edit, &QLineEdit::textChanged, actions,
          [actions](const QString& t) { actions->setVisible(!t.trimmed().isEmpty()); });
  actions->setVisible(!edit->text().trimmed().isEmpty());
  return rowBox;
}

void PlayerEditScreen::buildStatusSection() {
  const auto& l = mdL10n();
  auto* v = addSection(l(tx::sectionStatus), kit::icons::verifiedUser);
  guest_ = switchRow(v, l(tx::guestPlayer), l(tx::guestSubtitle), nullptr);
  guest_->setChecked(row_ && row_->isGuest.value_or(false));
  guest_->parentWidget()->setVisible(!personalOnly());
  active_ = switchRow(v, l(tx::colActive), l(tx::activeSubtitle), &activeRow_);
  active_->setChecked(!row_ || row_->active);
  v->addWidget(buildReturnDateRow());
  trainer_ = switchRow(v, l(tx::trainer), l(tx::trainerSubtitle), &trainerRow_);
  trainer_->setChecked(row_ && row_->isTrainer.value_or(false));
  voice_ = switchRow(v, l(tx::colVoice), l(tx::voiceSubtitle), &voiceRow_);
  voice_->setChecked(row_ && row_->voiceAssistant.value_or(false));
  for (auto* b : {guest_, active_, trainer_, voice_})
    connect(b, &QCheckBox::clicked, this, [this] {
      markUnsaved();
      refreshVisibility();
    });
  connect(guest_, &QCheckBox::clicked, this, [this](bool on) {
    if (on && createAccount_) createAccount_->setChecked(false);
    refreshVisibility();
  });
  v->addWidget(buildAccountPart());
}

// When an inactive player comes back: the date, a hint how far off it is, pick and clear.
QWidget* PlayerEditScreen::buildReturnDateRow() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  returnRow_ = new QWidget(form());
  returnRow_->setObjectName(QStringLiteral("ReturnDateRow"));
  auto* rr = new QHBoxLayout(returnRow_);
  rr->setContentsMargins(0, 0, 0, 0);
  auto* rtexts = new QVBoxLayout;
  rtexts->addWidget(styledLabel(l(tx::colReturn), theme.text.bodySmall, theme, onSurfaceVariantOf, returnRow_));
  returnValue_ = styledLabel(QString(), theme.text.bodyLarge, theme, &ColorScheme::onSurface, returnRow_);
  returnValue_->setObjectName(QStringLiteral("ReturnDateValue"));
  rtexts->addWidget(returnValue_);
  returnHint_ = styledLabel(QString(), theme.text.bodySmall, theme, onSurfaceVariantOf, returnRow_);
  returnHint_->setObjectName(QStringLiteral("ReturnHint"));
  rtexts->addWidget(returnHint_);
  rr->addLayout(rtexts, 1);
  auto* pick = editIconButton(kit::icons::dateRange, l(tx::colReturn), returnRow_, 22);
  pick->setObjectName(QStringLiteral("PickReturnDate"));
  connect(pick, &QToolButton::clicked, this, [this] {
    const QDate today = QDate::currentDate();
    const QDate initial = returnDate_.value_or(today.addDays(14));
    QPointer<PlayerEditScreen> self(this);
    showAppDialogAsync<QDate>(
        this,
        [&](AppDialog& d) -> QWidget* {
          d.setObjectName(QStringLiteral("ReturnDatePicker"));
          auto* cal = makeCalendar();
          cal->setMinimumDate(today.addDays(-365));
          cal->setMaximumDate(today.addDays(1825));
          cal->setSelectedDate(initial);
          AppDialog* dp = &d;
          QObject::connect(cal, &QCalendarWidget::activated, dp, [dp](const QDate& date) { dp->finish(date); });
          return cal;
        },
        [self](std::optional<QDate> d) {
          if (self && d) self->setReturnDate(*d);
        });
  });
  rr->addWidget(pick);
  clearReturn_ = editIconButton(kit::icons::clear, l(tx::clearDate), returnRow_, 22);
  clearReturn_->setObjectName(QStringLiteral("ClearReturnDate"));
  connect(clearReturn_, &QToolButton::clicked, this, [this] { setReturnDate(std::nullopt); });
  rr->addWidget(clearReturn_);
  return returnRow_;
}

// The account, inside the status section: the linked one in edit mode, the
// offer of a login for a new player.
QWidget* PlayerEditScreen::buildAccountPart() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  accountSection_ = new QWidget(form());
  auto* acc = new QVBoxLayout(accountSection_);
  acc->setContentsMargins(0, Spacing::s, 0, 0);
  auto* head = new QHBoxLayout;
  head->addWidget(iconLabel(kit::icons::accountCircle, 20, &ColorScheme::primary, theme, accountSection_));
  head->addWidget(styledLabel(l(tx::sectionAccount), theme.text.titleSmall.withWeight(700), theme,
                              &ColorScheme::primary, accountSection_),
                  1);
  acc->addLayout(head);
  if (row_) {
    linked_ = new LinkedAccountSection(ctx_, *row_, accountSection_);
    acc->addWidget(linked_);
  } else {
    createAccount_ = switchRow(acc, l(tx::createAccount), l(tx::createAccountSubtitle), &createAccountRow_);
    // A new player needs no login unless one is asked for.
    createAccount_->setChecked(false);
    connect(createAccount_, &QCheckBox::clicked, this, [this] {
      markUnsaved();
      refreshVisibility();
    });
    username_ = makeField(l(tx::username), QString(), "UsernameField");
    acc->addWidget(username_);
  }
  return accountSection_;
}

void PlayerEditScreen::buildGuardiansSection() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* v = addSection(l(tx::sectionGuardians), kit::icons::family);
  guardiansBox_ = new QWidget(form());
  guardiansBox_->setObjectName(QStringLiteral("Guardians"));
  guardiansList_ = new QVBoxLayout(guardiansBox_);
  guardiansList_->setContentsMargins(0, 0, 0, 0);
  v->addWidget(wrappedLabel(l(tx::guardiansHelp), theme.text.bodySmall, onSurfaceVariantOf(theme), form()));
  v->addWidget(guardiansBox_);
  addGuardian_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::addGuardian),
                                 {.parent = form(), .look = kit::ButtonLook::toolkit, .pointer = false});
  addGuardian_->setObjectName(QStringLiteral("AddGuardian"));
  connect(addGuardian_, &QPushButton::clicked, this, &PlayerEditScreen::addGuardian);
  v->addWidget(addGuardian_, 0, Qt::AlignLeft);
  v->parentWidget()->setVisible(!personalOnly());
}

void PlayerEditScreen::buildNotificationsSection() {
  const auto& l = mdL10n();
  auto* v = addSection(l(tx::sectionNotifications), kit::icons::notifications);
  auto* entry = kit::makeButton(kit::ButtonKind::text,
                                l(tx::manageSettings) + QStringLiteral("\n") + l(tx::manageSettingsSubtitle),
                                {.parent = form(), .look = kit::ButtonLook::entry});
  entry->setObjectName(QStringLiteral("ManageSettings"));
  connect(entry, &QPushButton::clicked, this, [this] {
    const auto& make = masterdataHooks().notificationSettings;
    if (QWidget* screen = make ? make(ctx_.c(), row_->id) : nullptr) masterdataPlatform().pushPage(this, screen, {});
  });
  v->addWidget(entry);
}

void PlayerEditScreen::buildInternalSection() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* v = addSection(l(tx::sectionInternal), kit::icons::description);
  v->addWidget(styledLabel(l(tx::colNotes), theme.text.bodySmall, theme, onSurfaceVariantOf, form()));
  notes_ = new QPlainTextEdit(row_ ? row_->notes.value_or(QString()) : QString(), form());
  notes_->setObjectName(QStringLiteral("NotesField"));
  kit::boundText(notes_, "players", "notes");
  notes_->setFixedHeight(QFontMetrics(notes_->font()).lineSpacing() * 4 + 16);
  connect(notes_, &QPlainTextEdit::textChanged, this, [this] {
    if (notes_->hasFocus()) markUnsaved();
  });
  v->addWidget(notes_);
  v->parentWidget()->setVisible(!personalOnly());
  if (!row_) return;
  auto stamp = [&](const Timestamp& t) {
    return formatDate(u"yMMMd", l.language(), t) + QLatin1Char(' ') + formatDate(u"Hm", l.language(), t);
  };
  v->addWidget(styledLabel(l(tx::colCreated) + QStringLiteral(": ") + stamp(row_->createdAt), theme.text.bodySmall,
                           theme, onSurfaceVariantOf, form()));
  v->addWidget(styledLabel(l(tx::colUpdated) + QStringLiteral(": ") + stamp(row_->updatedAt), theme.text.bodySmall,
                           theme, onSurfaceVariantOf, form()));
}

// Read-only: every control but the (hidden) save button is shown disabled.
void PlayerEditScreen::disableEditing() {
  for (QWidget* w : form()->findChildren<QWidget*>())
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
        qobject_cast<QComboBox*>(w) || (qobject_cast<QPushButton*>(w) && w != save_))
      w->setEnabled(false);
}

void PlayerEditScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const auto& l = mdL10n();
  const bool wide = width() >= kWideWidth;
  save_->setText(wide ? l(tx::save) : materialIconText(kit::icons::save));
  save_->setFont(wide ? QFont() : materialIconFont(20));
  choosePhoto_->setText(wide ? l(tx::choosePhoto) : materialIconText(kit::icons::camera));
  choosePhoto_->setFont(wide ? QFont() : materialIconFont(20));
  choosePhoto_->setToolTip(wide ? QString() : l(tx::choosePhoto));
  if (assign_)
    assign_->setText(materialIconText(kit::icons::tagAlt) + QLatin1Char(' ') +
                     (wide ? l(tx::assignNumber) : l(tx::assignNumberShort)));
}

void PlayerEditScreen::refresh() {
  const auto& theme = currentAppTheme();
  org_->setOrganization(ctx_.c().currentOrganizationProvider()->value().valueOr(std::nullopt));
  // Guardians are taken from the stored links once.
  if (!guardiansLoaded_ && guardians_->value().isData()) {
    guardiansLoaded_ = true;
    QStringList ids;
    for (const auto& g : *guardians_->value().data)
      if (g.childPlayerId == row_->id && !ids.contains(g.guardianPlayerId)) ids << g.guardianPlayerId;
    guardianIds_ = ids;
  }
  // Avatar follows the names and the photo.
  delete avatar_;
  avatar_ =
      new PlayerInitialsAvatar(first_->text(), last_->text(), trimOrNull(nick_->text()), photoData_, photoPath_,
                               photoStoragePath_, kAvatarRadius, theme, PlayerPhotoSource::standard(), avatarBox_);
  avatar_->setObjectName(QStringLiteral("PlayerAvatar"));
  avatar_->show();
  refreshDuplicateHint();
  refreshGuardians();
  refreshVisibility();
  refreshHomeTownSuggestions();
  emit refreshed();
}

void PlayerEditScreen::refreshHomeTownSuggestions() {
  QStringList names;
  for (const auto& t : towns_->value().valueOr({})) names << t.name;
  static_cast<QStringListModel*>(townCompleter_->model())->setStringList(names);
}

void PlayerEditScreen::refreshDuplicateHint() {
  const auto players = providers::playersOfOrganization(
      players_->value().valueOr({}), row_ ? std::optional<QString>(row_->organizationId) : currentOrgId(ctx_.c()));
  const auto dup = findDuplicatePlayer(players, first_->text(), last_->text(), email_->text(),
                                       row_ ? std::optional<QString>(row_->id) : std::nullopt);
  dupHint_->setVisible(dup.has_value());
  if (dup)
    dupHintText_->setText(
        mdL10n()(tx::duplicateHint).arg((dup->firstName + QLatin1Char(' ') + dup->lastName).trimmed()));
  if (avatar_ && !photoData_ && !photoPath_ && !photoStoragePath_) {
    // The initials follow the typing.
    delete avatar_;
    avatar_ = new PlayerInitialsAvatar(first_->text(), last_->text(), trimOrNull(nick_->text()), std::nullopt,
                                       std::nullopt, std::nullopt, kAvatarRadius, currentAppTheme(),
                                       PlayerPhotoSource::standard(), avatarBox_);
    avatar_->setObjectName(QStringLiteral("PlayerAvatar"));
    avatar_->show();
  }
}

void PlayerEditScreen::refreshVisibility() {
  const auto& l = mdL10n();
  const bool guest = guest_->isChecked();
  const bool hasPhoto = photoData_ || photoPath_ || photoStoragePath_;
  removePhoto_->setVisible(hasPhoto && !photoBusy_ && mayWrite());
  choosePhoto_->setEnabled(!photoBusy_ && mayWrite());
  photoSpinner_->setVisible(photoBusy_);
  numberBox_->setVisible(!guest && playerNumber_.has_value());
  if (playerNumber_) numberValue_->setText(QString::number(*playerNumber_));
  if (assign_) {
    assign_->setVisible(!guest && !playerNumber_ && mayWrite() && !ownProfile_);
    assign_->setEnabled(!assigning_);
  }
  classRow_->setVisible(!guest);
  activeRow_->setVisible(!guest);
  trainerRow_->setVisible(!guest && !personalOnly());
  voiceRow_->setVisible(!guest);
  returnRow_->setVisible(!guest && !active_->isChecked());
  accountSection_->setVisible(!guest && !ownProfile_);
  if (username_) username_->setVisible(createAccount_ && createAccount_->isChecked() && !guest);
  returnValue_->setText(returnDate_ ? formatDate(u"yMMMd", l.language(), *returnDate_) : QStringLiteral("—"));
  const auto hint = returnDate_ ? returnHint(QDate::currentDate(), *returnDate_, l) : std::nullopt;
  returnHint_->setText(hint.value_or(QString()));
  returnHint_->setVisible(hint.has_value());
  clearReturn_->setVisible(returnDate_.has_value());
}

void PlayerEditScreen::refreshGuardians() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  while (QLayoutItem* item = guardiansList_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  addGuardian_->setEnabled(guardianIds_.has_value() && mayWrite());
  if (!guardianIds_) {
    guardiansList_->addWidget(new ProgressCircle(20, 2, std::nullopt, guardiansBox_));
    return;
  }
  if (guardianIds_->isEmpty()) {
    auto* none = wrappedLabel(l(tx::noGuardians), theme.text.bodyMedium, onSurfaceVariantOf(theme), guardiansBox_);
    none->setObjectName(QStringLiteral("NoGuardians"));
    guardiansList_->addWidget(none);
    return;
  }
  const auto players = players_->value().valueOr({});
  for (const auto& id : *guardianIds_) {
    const db::Player* found = nullptr;
    for (const auto& p : players)
      if (p.id == id) found = &p;
    auto* card = new QWidget(guardiansBox_);
    card->setObjectName(QStringLiteral("GuardianCard"));
    auto* h = new QHBoxLayout(card);
    h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    if (found)
      h->addWidget(
          PlayerInitialsAvatar::forPlayer(*found, kGuardianRadius, theme, PlayerPhotoSource::standard(), card));
    else
      h->addWidget(new PlayerInitialsAvatar(QString(), QString(), std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, kGuardianRadius, theme, PlayerPhotoSource::standard(), card));
    h->addWidget(new QLabel(found ? db::PlayerDisplayName::listName(*found) : QStringLiteral("—"), card), 1);
    auto* rm = editIconButton(kit::icons::close, l(tx::remove), card);
    rm->setObjectName(QStringLiteral("RemoveGuardian"));
    rm->setEnabled(mayWrite());
    connect(rm, &QToolButton::clicked, this, [this, id] { removeGuardian(id); });
    h->addWidget(rm);
    guardiansList_->addWidget(card);
  }
}

void PlayerEditScreen::setReturnDate(std::optional<QDate> d) {
  returnDate_ = d;
  markUnsaved();
  refreshVisibility();
}

void PlayerEditScreen::removePhoto() {
  photoData_.reset();
  photoPath_.reset();
  photoStoragePath_.reset();
  photoChanged_ = true;
  markUnsaved();
  refresh();
}

void PlayerEditScreen::pickPhoto() {
  if (photoBusy_ || !mayWrite()) return;
  const auto bytes = masterdataPlatform().pickImage(this);
  if (!bytes || bytes->isEmpty()) return;
  applyPhotoBytes(*bytes);
}

void PlayerEditScreen::applyPhotoBytes(const QByteArray& bytes) {
  photoBusy_ = true;
  refreshVisibility();
  QPointer<PlayerEditScreen> self(this);
  account::whenFinished<std::optional<QString>>(
      QtConcurrent::run([bytes] { return encodePlayerPhotoBytes(bytes); }), this,
      [self, bytes](QFuture<std::optional<QString>> f) {
        if (!self) return;
        self->photoBusy_ = false;
        std::optional<QString> encoded;
        try {
          encoded = f.result();
        } catch (const std::exception&) {
        }
        if (encoded) {
          self->photoData_ = encoded;
          self->photoPath_.reset();
          self->photoStoragePath_.reset();
          self->photoChanged_ = true;
          self->markUnsaved();
        } else {
          // The cause, not only that it failed.
          const PhotoFault why = photoFaultOf(bytes);
          showError(self, mdL10n()(why == PhotoFault::notAnImage ? tx::photoNotAnImage
                                   : why == PhotoFault::tooLarge ? tx::photoTooLarge
                                                                 : tx::fileUnreadable));
        }
        self->refresh();
      });
}

void PlayerEditScreen::assignNumber() {
  auto& c = ctx_.c();
  if (!row_ || assigning_ || !mayWrite()) return;
  const QString org = row_->organizationId.isEmpty() ? currentOrgId(c).value_or(QString()) : row_->organizationId;
  if (org.isEmpty()) return;
  assigning_ = true;
  refreshVisibility();
  QPointer<QWidget> messenger(this);
  guarded(messenger, [&] {
    const int64_t n = masterDataProviders(c).playersRepositoryProvider().assignPlayerNumber(org, row_->id);
    playerNumber_ = n;
    showSuccess(messenger, mdL10n()(tx::numberAssigned).arg(n));
  });
  assigning_ = false;
  refreshVisibility();
}

void PlayerEditScreen::addGuardian() {
  if (!guardianIds_ || !mayWrite()) return;
  const QStringList taken = *guardianIds_;
  const std::optional<QString> self = row_ ? std::optional<QString>(row_->id) : std::nullopt;
  if (QWidget* f = focusWidget()) f->clearFocus();
  QPointer<PlayerEditScreen> screen(this);
  QTimer::singleShot(0, this, [screen, taken, self] {
    if (!screen) return;
    showPickPlayerDialog(
        screen, screen->ctx_.c(), mdL10n()(tx::chooseGuardian),
        [screen](std::optional<db::Player> p) {
          if (!screen || !p) return;
          if (!screen->guardianIds_) screen->guardianIds_ = QStringList();
          screen->guardianIds_->push_back(p->id);
          screen->markUnsaved();
          screen->refreshGuardians();
        },
        [taken, self](const db::Player& p) {
          return !p.deletedAt && (!self || p.id != *self) && !taken.contains(p.id);
        });
  });
}

void PlayerEditScreen::removeGuardian(const QString& id) {
  if (!guardianIds_) return;
  guardianIds_->removeAll(id);
  markUnsaved();
  refreshGuardians();
}

void PlayerEditScreen::launch(const QUrl& url) {
  QPointer<QWidget> messenger(this);
  bool ok = false;
  try {
    if (masterdataPlatform().openUrl) {
      masterdataPlatform().openUrl(url);
      ok = true;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) showError(messenger, mdL10n()(tx::linkFailed));
}

bool PlayerEditScreen::validate() {
  const auto& l = mdL10n();
  bool ok = true;
  // A name holds nothing that does not show, as the server keeps it.
  auto nameError = [&](const QString& text) {
    return nameFault(text) == NameFault::none ? std::nullopt : std::optional<QString>(l(texts::shared::errInvalidName));
  };
  const auto req =
      first_->text().trimmed().isEmpty() ? std::optional<QString>(l(tx::required)) : nameError(first_->text());
  first_->setError(req);
  ok = ok && !req;
  for (kit::LabeledField* f : {last_, nick_}) {
    if (!f) continue;
    const auto e = nameError(f->text());
    f->setError(e);
    ok = ok && !e;
  }
  const bool yearOk = birthYearValid(birth_->text(), QDate::currentDate().year());
  birth_->setError(yearOk ? std::nullopt : std::optional<QString>(l(tx::invalidYear)));
  ok = ok && yearOk;
  const bool account = !row_ && createAccount_ && createAccount_->isChecked() && !guest_->isChecked();
  const auto mail = validateEmailField(email_->text(), l, account);
  email_->setError(mail);
  ok = ok && !mail;
  if (username_) {
    const auto u = account && username_->text().trimmed().isEmpty() ? std::optional<QString>(l(tx::required))
                                                                    : nameError(username_->text());
    username_->setError(u);
    ok = ok && !u;
  }
  return ok;
}

void PlayerEditScreen::revealFirstError() {
  for (kit::LabeledField* f : {first_, last_, nick_, birth_, email_, username_}) {
    if (!f || !f->isVisibleTo(this) || !f->error()) continue;
    f->edit()->setFocus(Qt::OtherFocusReason);
    // Once the error line is laid out, the field and its message in view.
    QPointer<kit::LabeledField> field(f);
    QPointer<PlayerEditScreen> self(this);
    QTimer::singleShot(0, this, [self, field] {
      if (self && field) self->page_->scrollArea()->ensureWidgetVisible(field, 0, Spacing::xl);
    });
    return;
  }
}

void PlayerEditScreen::save() {
  // One save at a time: a second press while one runs creates nothing twice.
  if (saving_ || closed_ || !mayWrite()) return;
  if (!validate()) {
    revealFirstError();
    return;
  }
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  QPointer<PlayerEditScreen> self(this);
  QPointer<QWidget> messenger(this);
  saving_ = true;
  const bool removedPhoto = photoChanged_ && !photoData_;
  const std::optional<QString> photo = photoChanged_ ? photoData_ : std::nullopt;
  const auto homeTown = trimOrNull(town_->text());
  const auto license = trimOrNull(license_->text());
  const bool guest = guest_->isChecked();
  std::optional<int64_t> birthYear;
  {
    bool okNum = false;
    const int y = birth_->text().trimmed().toInt(&okNum);
    if (okNum) birthYear = y;
  }
  std::optional<int64_t> ageClass;
  if (class_->currentData().toInt() > 0) ageClass = class_->currentData().toInt();
  const std::optional<Timestamp> returnTs =
      returnDate_ ? std::optional<Timestamp>(fromLocalDate(*returnDate_)) : std::nullopt;

  // What runs after the player row is written. A refusal of what the form
  // wrote is told in the window it was saved from.
  const RefusalsToldHere told(window(), c.databaseProvider());
  auto finish = [self, messenger, homeTown, told](const QString& id, const QString& org, bool created,
                                                  bool withAccount) {
    if (!self) return;
    auto& c = self->ctx_.c();
    if (homeTown && !org.isEmpty()) masterDataProviders(c).hometownsRepositoryProvider().ensure(*homeTown, org);
    if (self->guardianIds_ && !org.isEmpty())
      masterDataProviders(c).guardiansRepositoryProvider().setGuardians(id, *self->guardianIds_, org);
    told.saved();
    if (withAccount) showSuccess(messenger, mdL10n()(tx::savedWithAccount));
    self->close(created ? std::optional<QString>(id) : std::nullopt);
  };

  try {
    if (!row_) {
      const auto org = currentOrgId(c);
      if (!org) {
        showError(messenger, l(tx::noOrganization));
        saving_ = false;
        return;
      }
      NewPlayer np{first_->text().trimmed(), last_->text().trimmed(), *org};
      np.nickname = trimOrNull(nick_->text());
      np.email = trimOrNull(email_->text());
      np.phone = trimOrNull(phone_->text());
      np.availability = trimOrNull(availability_->toPlainText());
      np.notes = trimOrNull(notes_->toPlainText());
      np.active = active_->isChecked();
      np.gender = gender_;
      np.birthYear = birthYear;
      np.homeTown = homeTown;
      np.licenseNumber = license;
      np.isGuest = guest;
      np.isTrainer = trainer_->isChecked();
      np.returnDate = returnTs;
      np.photoData = photo;
      np.voiceAssistant = voice_->isChecked();
      np.ageClass = guest ? std::nullopt : ageClass;
      const bool withAccount = createAccount_ && createAccount_->isChecked() && !guest;
      const QString email = email_->text().trimmed();
      const QString username = username_ ? username_->text().trimmed() : QString();
      const QString orgId = *org;
      account::whenFinished<QString>(
          masterDataProviders(c).playersRepositoryProvider().create(np), this,
          [self, messenger, withAccount, email, username, orgId, finish](QFuture<QString> f) {
            if (!self) return;
            QString id;
            try {
              id = f.result();
            } catch (const std::exception& e) {
              self->saving_ = false;
              reportFailure(messenger, e);
              return;
            }
            if (!withAccount) {
              guarded(messenger, [&] { finish(id, orgId, true, false); });
              if (self) self->saving_ = false;
              return;
            }
            account::whenFinished<QString>(
                masterDataProviders(self->ctx_.c())
                    .usersRepositoryProvider()
                    .createWithInvite(email, orgId, id, username),
                self, [self, messenger, id, orgId, finish](QFuture<QString> uf) {
                  if (!self) return;
                  try {
                    (void)uf.result();
                  } catch (const std::exception& e) {
                    // No player without its account: the row goes again, the form stays.
                    guarded(messenger,
                            [&] { masterDataProviders(self->ctx_.c()).playersRepositoryProvider().deletePlayer(id); });
                    showError(messenger, mdL10n()(tx::accountFailedPrefix) + friendlyError(mdL10n(), e));
                    self->saving_ = false;
                    return;
                  }
                  guarded(messenger, [&] { finish(id, orgId, true, true); });
                  if (self) self->saving_ = false;
                });
          });
      return;
    }
    PlayerUpdate u;
    u.id = row_->id;
    u.firstName = first_->text().trimmed();
    u.lastName = last_->text().trimmed();
    u.nickname = trimOrNull(nick_->text());
    u.email = trimOrNull(email_->text());
    u.phone = trimOrNull(phone_->text());
    u.availability = trimOrNull(availability_->toPlainText());
    u.notes = trimOrNull(notes_->toPlainText());
    u.active = active_->isChecked();
    u.isGuest = guest;
    u.isTrainer = trainer_->isChecked();
    u.voiceAssistant = voice_->isChecked();
    u.gender = gender_;
    u.clearGender = !gender_;
    u.birthYear = birthYear;
    u.clearBirthYear = !birthYear;
    u.ageClass = ageClass;
    u.clearAgeClass = !ageClass;
    u.homeTown = homeTown;
    u.clearHomeTown = !homeTown;
    u.licenseNumber = license;
    u.clearLicenseNumber = !license;
    u.returnDate = returnTs;
    u.clearReturnDate = !returnTs;
    u.photoData = photo;
    u.clearPhotoData = removedPhoto;
    const QString id = row_->id;
    const QString org = row_->organizationId;
    account::whenFinished<void>(masterDataProviders(c).playersRepositoryProvider().update(u), this,
                                [self, messenger, id, org, finish](QFuture<void> f) {
                                  if (!self) return;
                                  try {
                                    f.waitForFinished();
                                    finish(id, org, false, false);
                                  } catch (const std::exception& e) {
                                    reportFailure(messenger, e);
                                  }
                                  if (self) self->saving_ = false;
                                });
  } catch (const std::exception& e) {
    saving_ = false;
    reportFailure(messenger, e);
  }
}

void PlayerEditScreen::confirmDelete() {
  if (!row_ || !mayWrite() || ownProfile_) return;
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  QPointer<PlayerEditScreen> self(this);
  QPointer<QWidget> messenger(this);
  bool referenced = false;
  try {
    referenced = masterDataProviders(c).playersRepositoryProvider().isReferenced(row_->id);
  } catch (const std::exception& e) {
    reportFailure(messenger, e);
    return;
  }
  std::vector<ChoiceButton> buttons{{l(tx::cancel), QString()}};
  if (referenced && active_->isChecked()) buttons.push_back({l(tx::deactivateInstead), QStringLiteral("deactivate")});
  buttons.push_back({l(tx::deleteButton), QStringLiteral("delete"), true});
  showChoiceDialog(this, QStringLiteral("DeletePlayerDialog"), l(tx::deleteTitle),
                   referenced ? l(tx::deleteReferenced) : QString(), std::move(buttons),
                   [self, messenger](std::optional<QString> answer) {
                     if (!self || !answer) return;
                     auto& c = self->ctx_.c();
                     const db::Player& r = *self->row_;
                     if (*answer == QLatin1String("deactivate")) {
                       // Only "active" changes; everything else is written back as it was stored.
                       PlayerUpdate u;
                       u.id = r.id;
                       u.firstName = r.firstName;
                       u.lastName = r.lastName;
                       u.nickname = r.nickname;
                       u.email = r.email;
                       u.phone = r.phone;
                       u.availability = r.availability;
                       u.notes = r.notes;
                       u.active = false;
                       u.gender = r.gender;
                       u.isGuest = r.isGuest;
                       u.returnDate = r.returnDate;
                       account::whenFinished<void>(masterDataProviders(c).playersRepositoryProvider().update(u), self,
                                                   [self, messenger](QFuture<void> f) {
                                                     try {
                                                       f.waitForFinished();
                                                     } catch (const std::exception& e) {
                                                       reportFailure(messenger, e);
                                                       return;
                                                     }
                                                     showSuccess(messenger, mdL10n()(tx::deactivatedDone));
                                                     if (self) self->close(std::nullopt);
                                                   });
                       return;
                     }
                     guarded(messenger, [&] {
                       masterDataProviders(c).playersRepositoryProvider().deletePlayer(r.id);
                       showSuccess(messenger, mdL10n()(tx::deletedDone));
                       self->close(std::nullopt);
                     });
                   });
}

void PlayerEditScreen::back() {
  if (guard_->canPop()) return close(std::nullopt);
  QPointer<PlayerEditScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        if (self) self->save();
      },
      [self] {
        if (self) self->close(std::nullopt);
      });
}

void PlayerEditScreen::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    back();
    return;
  }
  QWidget::keyPressEvent(e);
}

void PlayerEditScreen::close(std::optional<QString> result) {
  if (closed_) return;
  closed_ = true;
  if (onClose) onClose(result);
  masterdataPlatform().popPage(this);
}

// ---- LinkedAccountSection ----

LinkedAccountSection::LinkedAccountSection(MasterdataContext ctx, db::Player player, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), player_(std::move(player)) {
  setObjectName(QStringLiteral("LinkedAccountSection"));
  col_ = new QVBoxLayout(this);
  col_->setContentsMargins(0, 0, 0, 0);
  const QString nick = player_.nickname.value_or(QString()).trimmed();
  username_ =
      new QLineEdit(nick.isEmpty() ? (player_.firstName + QLatin1Char(' ') + player_.lastName).trimmed() : nick);
  username_->setObjectName(QStringLiteral("InviteUsername"));
  watch_ = new ProviderWatch(this, [this] { rebuild(); });
  watch_->listen(&ctx_.c().permissionsProvider());
  reload();
}

void LinkedAccountSection::reload() {
  user_ = masterDataProviders(ctx_.c()).userByPlayerProvider(player_.id);
  watch_->release();
  watch_->hold(user_);
  rebuild();
}

void LinkedAccountSection::setBusy(bool on) {
  busy_ = on;
  rebuild();
}

void LinkedAccountSection::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  username_->setParent(nullptr);
  delete body_;
  invite_ = reset_ = manage_ = nullptr;
  note_ = nullptr;
  body_ = new QWidget(this);
  auto* v = new QVBoxLayout(body_);
  v->setContentsMargins(0, 0, 0, 0);
  col_->addWidget(body_);
  if (busy_) {
    auto* saving = new kit::SavingNote(body_);
    saving->setObjectName(QStringLiteral("AccountSaving"));
    saving->begin(l(sendingReset_ ? texts::widgets::sendingNote : texts::widgets::savingNote));
    v->addWidget(saving);
  }
  const auto& value = user_->value();
  const bool admin = ctx_.c().permissionsProvider().value().valueOr(auth::Permissions()).isAdmin();
  if (value.isLoading()) {
    v->addWidget(new ProgressCircle(18, 2, std::nullopt, body_));
    return;
  }
  if (value.isError()) return;
  const auto user = value.data.value_or(std::nullopt);
  if (!user) {
    v->addWidget(wrappedLabel(l(tx::noLinkedAccount), theme.text.bodyMedium, theme.scheme.onSurface, body_));
    if (!admin) return;
    if (player_.email.value_or(QString()).trimmed().isEmpty()) {
      note_ = wrappedLabel(l(tx::emailNeeded), theme.text.bodySmall, onSurfaceVariantOf(theme), body_);
      note_->setObjectName(QStringLiteral("EmailNeeded"));
      v->addWidget(note_);
      return;
    }
    username_->setParent(body_);
    username_->setEnabled(!busy_);
    username_->show();
    v->addWidget(username_);
    invite_ = kit::makeButton(kit::ButtonKind::save, l(tx::createInvite),
                              {.parent = body_, .look = kit::ButtonLook::form, .pointer = false});
    invite_->setObjectName(QStringLiteral("CreateInvite"));
    setButtonBusy(invite_, busy_);
    invite_->setEnabled(!busy_);
    connect(invite_, &QPushButton::clicked, this, &LinkedAccountSection::createInvite);
    v->addWidget(invite_, 0, Qt::AlignLeft);
    return;
  }
  QString sub = roleLabel(kit::l10n(), int(user->role));
  if (!user->username.isEmpty()) sub += QStringLiteral(" · ") + user->username;
  v->addWidget(styledLabel(user->email, theme.text.bodyLarge, theme, &ColorScheme::onSurface, body_));
  auto* subLabel = styledLabel(sub, theme.text.bodySmall, theme, onSurfaceVariantOf, body_);
  subLabel->setObjectName(QStringLiteral("AccountRole"));
  v->addWidget(subLabel);
  auto* row = new QHBoxLayout;
  reset_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::resetLink),
                           {.parent = body_, .look = kit::ButtonLook::toolkit, .pointer = false});
  reset_->setObjectName(QStringLiteral("ResetLink"));
  reset_->setEnabled(!busy_ && sync::SyncConfig::isCloudEnabled());
  connect(reset_, &QPushButton::clicked, this, &LinkedAccountSection::sendReset);
  row->addWidget(reset_);
  if (admin) {
    manage_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::manageAccount),
                              {.parent = body_, .look = kit::ButtonLook::toolkit, .pointer = false});
    manage_->setObjectName(QStringLiteral("ManageAccount"));
    manage_->setEnabled(!busy_);
    connect(manage_, &QPushButton::clicked, this, [this] {
      QPointer<LinkedAccountSection> self(this);
      const auto user = self->user_->value().dataOr(std::nullopt);
      if (!user) return;
      pushUserEditor(this, ctx_, UserWithPlayer{*user, player_}, [self] {
        if (!self) return;
        masterDataProviders(self->ctx_.c()).invalidateUserByPlayer(self->player_.id);
        self->reload();
      });
    });
    row->addWidget(manage_);
  }
  row->addStretch(1);
  v->addLayout(row);
}

void LinkedAccountSection::createInvite() {
  auto& c = ctx_.c();
  const auto org = currentOrgId(c);
  const QString email = player_.email.value_or(QString()).trimmed();
  const QString username = username_->text().trimmed();
  if (!org || email.isEmpty() || username.isEmpty() || busy_) return;
  if (!canWriteMasterdata(c)) return;
  QPointer<LinkedAccountSection> self(this);
  QPointer<QWidget> messenger(window());
  setBusy(true);
  account::whenFinished<QString>(
      masterDataProviders(c).usersRepositoryProvider().createWithInvite(email, *org, player_.id, username), this,
      [self, messenger](QFuture<QString> f) {
        if (!self) return;
        try {
          (void)f.result();
          masterDataProviders(self->ctx_.c()).invalidateUserByPlayer(self->player_.id);
          showSuccess(messenger, mdL10n()(tx::accountCreated));
        } catch (const std::exception& e) {
          showError(messenger, friendlyError(mdL10n(), e));
        }
        self->busy_ = false;
        self->reload();
      });
}

void LinkedAccountSection::sendReset() {
  const auto user = user_->value().dataOr(std::nullopt);
  if (!user || busy_) return;
  QPointer<LinkedAccountSection> self(this);
  QPointer<QWidget> messenger(window());
  sendingReset_ = true;
  setBusy(true);
  auth::sendPasswordResetEmail(ctx_.c().backendClientProvider(), user->email,
                               [self, messenger](std::exception_ptr failure) {
                                 if (!self) return;
                                 if (!failure) {
                                   masterDataProviders(self->ctx_.c()).invalidateUserByPlayer(self->player_.id);
                                   showSuccess(messenger, mdL10n()(tx::resetSent));
                                 } else {
                                   try {
                                     std::rethrow_exception(failure);
                                   } catch (const std::exception& e) {
                                     showError(messenger, friendlyError(mdL10n(), e));
                                   }
                                 }
                                 self->busy_ = false;
                                 self->sendingReset_ = false;
                                 self->reload();
                               });
}

// ---- PlayerStatsCard ----

PlayerStatsCard::PlayerStatsCard(providers::ProviderContainer& c, const QString& playerId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("PlayerStatsCard"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  masterDataProviders(c).invalidatePlayerActivity(playerId);
  activity_ = masterDataProviders(c).playerActivityProvider(playerId);
  connect(activity_.get(), &providers::Observable::changed, this, &PlayerStatsCard::rebuild);
  rebuild();
}

void PlayerStatsCard::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  delete body_;
  body_ = nullptr;
  texts_.clear();
  const auto& v = activity_->value();
  setVisible(false);
  if (!v.isData() || !v.data) return;
  const PlayerActivity& a = *v.data;
  if (a.games == 0 && a.runningTournaments == 0) return;
  texts_ << l(tx::statGames) + QStringLiteral(": ") + QString::number(a.games);
  texts_ << l(tx::statWins) + QStringLiteral(": ") + QString::number(a.wins);
  std::vector<char32_t> icons{kit::icons::games, kit::icons::celebration};
  if (a.runningTournaments > 0) {
    texts_ << l(tx::statRunning) + QStringLiteral(": ") + QString::number(a.runningTournaments);
    icons.push_back(kit::icons::schedule);
  }
  if (a.lastGameAt) {
    texts_ << l(tx::statLast) + QStringLiteral(": ") + formatDate(u"yMMMd", l.language(), *a.lastGameAt);
    icons.push_back(kit::icons::history);
  }
  body_ = new QWidget(this);
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, body_);
  for (int i = 0; i < texts_.size(); ++i) {
    auto* chip = new QWidget(body_);
    auto* h = new QHBoxLayout(chip);
    h->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
    h->addWidget(iconLabel(icons[size_t(i)], 16, &ColorScheme::primary, theme, chip));
    h->addWidget(styledLabel(texts_[i], theme.text.labelMedium, theme, &ColorScheme::onSurface, chip));
    chip->setAutoFillBackground(true);
    QPalette pal = chip->palette();
    pal.setColor(QPalette::Window, surfaceHighestOf(theme));
    chip->setPalette(pal);
    flow->addWidget(chip);
  }
  layout()->addWidget(body_);
  setVisible(true);
}

// ---- pushing ----

void openOwnPlayerEditor(providers::ProviderContainer& c, const QString& playerId) {
  // Only the member's own player (or the ward acted for) opens without write access.
  const auto self = c.currentPlayerIdProvider().value().valueOr(std::nullopt);
  const bool own = self && *self == playerId;
  const auto player = masterDataProviders(c).playersRepositoryProvider().findById(playerId);
  if (!player) return;
  pushPlayerEditor(nullptr, MasterdataContext{&c, {}}, player, {}, own);
}

void pushPlayerEditor(QWidget* from, const MasterdataContext& ctx, std::optional<db::Player> player,
                      std::function<void(std::optional<QString>)> closed, bool ownProfile) {
  auto* screen = new PlayerEditScreen(ctx, std::move(player), ownProfile);
  auto result = std::make_shared<std::optional<QString>>();
  screen->onClose = [result](std::optional<QString> r) { *result = std::move(r); };
  masterdataPlatform().pushPage(from, screen, [result, closed] {
    if (closed) closed(*result);
  });
}

}  // namespace kx::masterdata

#include "moc_player_edit_screen.cpp"
