/*
 * Edits the settings of the scoreboard displays and stores them, with remote commands and scenes,
 * as one document in the organizations repository. original_ is the stored document as known here,
 * draft_ what the controls show, seen_ the stored state last taken into account. Switches, choices
 * and the sponsor text go through setDraft() to refresh(), which redraws the controls. Anything to
 * be stored is built on writeBase() and passed to write(), and adoptStored() moves original_ on
 * after success. sending_ admits one write at a time, and alive_ keeps late answers away from a
 * closed dialog.
 */
#include "features/beamer/scoreboard_control_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "core/account/future_util.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/settings/preference_store.h"
#include "core/settings/safe_prefs.h"
#include "shared/widgets/kit.h"
#include "features/beamer/scoreboard_control_logic.h"
#include "features/beamer/scoreboard_preview.h"
#include "shared/presentation/scoreboard_status_indicator.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/presentation/presentation_support.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "l10n/texts/component_texts.h"
#include "shared/text/friendly_error.h"
#include "shared/navigation/navigator.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/side_sheet.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::beamer {

namespace tc = texts::scoreboardControl;
namespace tr = texts::scoreboardRemote;

namespace {
using kit::l10n;

QPushButton* chipButton(char32_t icon, const QString& text, QWidget* parent) {
  return kit::makeButton(kit::ButtonKind::outlined, text,
                         {.icon = icon, .parent = parent, .look = kit::ButtonLook::chip, .theme = &currentAppTheme()});
}

// An icon alone gives a screen reader nothing to say, so the tooltip also serves as the accessible
// name.
QToolButton* glyphButton(char32_t icon, const QString& tooltip, QWidget* parent) {
  auto* b = kit::makeIconButton(icon, tooltip, {.parent = parent, .size = 22, .look = kit::IconButtonLook::text});
  b->setAccessibleName(tooltip);
  return b;
}

QString keyOf(const char* k) { return QString::fromLatin1(k); }

// The sponsor logo's thumbnail, 44 high, scaled to fit, on white.
class LogoThumb : public QWidget {
 public:
  LogoThumb(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image)) {
    // The width follows the image: 400 x 100 fits as 176 x 44 and makes the widget 188 wide, while
    // 1000 x 100 is held to 200 x 20 and makes it 212 wide.
    const QSize s = image_.size().scaled(QSize(200, 44), Qt::KeepAspectRatio);
    setFixedSize(s.width() + 12, 44);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect(), 8, 8);
    p.setClipPath(clip);
    p.fillRect(rect(), Qt::white);
    // The margins come off before the image is fitted once more, so the 400 x 100 image from above
    // is drawn as 160 x 40 inside its 188 x 44.
    const QSize s = image_.size().scaled(size() - QSize(12, 4), Qt::KeepAspectRatio);
    p.drawImage(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), image_);
  }

 private:
  QImage image_;
};
}  // namespace

// ---------------------------------------------------------------- SceneNameDialog

SceneNameDialog::SceneNameDialog(QWidget* opener, const QString& title, const QString& fieldLabel,
                                 const QString& confirm, const QString& cancel)
    : AppDialog(opener) {
  setObjectName(QStringLiteral("SceneNameDialog"));
  setTitle(title);
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  field_ = new QLineEdit(body);
  field_->setObjectName(QStringLiteral("sceneName"));
  field_->setPlaceholderText(fieldLabel);
  field_->setAccessibleName(fieldLabel);
  col->addWidget(
      styledLabel(fieldLabel, currentAppTheme().text.labelMedium, currentAppTheme(), onSurfaceVariantOf, body));
  col->addWidget(field_);
  setBody(body);
  addButton(cancel, Button::plain);
  // The name is trimmed here and for the Return key alike. A name of spaces only therefore arrives
  // empty, and saveScene() drops it.
  addButton(confirm, Button::primary, [this] { finish(field_->text().trimmed()); });
  connect(field_, &QLineEdit::returnPressed, this, [this] { finish(field_->text().trimmed()); });
  // The dialog is not open yet while its constructor runs, so the field takes the focus on the
  // next event loop pass.
  QTimer::singleShot(0, field_, [f = QPointer<QLineEdit>(field_)] {
    if (f) f->setFocus();
  });
}

// Without a result that can be read as text the answer is nullopt, which differs from an empty
// string, the result of confirming with no name.
std::optional<QString> SceneNameDialog::answer() const {
  if (!resultValue() || !resultValue()->canConvert<QString>()) return std::nullopt;
  return resultValue()->toString();
}

// ---------------------------------------------------------------- ScoreboardControlDialog

ScoreboardControlDialog::ScoreboardControlDialog(providers::ProviderContainer& c, QWidget* opener)
    : AppDialog(opener), c_(c) {
  setObjectName(QStringLiteral("ScoreboardControlDialog"));
  // The three states start out equal. Later differences between draft_ and original_ are edits
  // made here, and seen_ lets a write notice what was stored from elsewhere.
  original_ = storedConfig();
  seen_ = original_;
  draft_ = original_;
  // The hint and preview choices outlive the dialog.
  if (auto store = PreferenceStore::shared()) {
    hintHidden_ = SafePrefs::getBoolOr(*store, keyOf(kHintKey), false);
    previewCollapsed_ = SafePrefs::getBoolOr(*store, keyOf(kPreviewKey), false);
  }
  // refresh() uses the widgets without testing most of their pointers, so build() has to come
  // first.
  build();
  refresh();
}

ScoreboardControlDialog::~ScoreboardControlDialog() { *alive_ = false; }

// Asks three sources in turn: the cloud configuration, the club's row in the local database, and
// last the configuration that the presentation code currently uses.
ScoreboardConfig ScoreboardControlDialog::storedConfig() const {
  // The club's row is read at once: a provider still loading would give the
  // defaults, and a send would then overwrite what is stored.
  if (const auto cloud = providers::scoreboardProviders(c_).scoreboardConfigCloudProvider().get())
    return ScoreboardConfig::parse(*cloud);
  // An exception from the database is not passed on; the last source answers instead, so the
  // dialog can still open.
  try {
    if (const auto id = c_.currentOrganizationIdProvider().value().data.value_or(std::nullopt))
      if (const auto org = c_.databaseProvider().byId<db::Organization>(*id))
        return ScoreboardConfig::parse(org->scoreboardConfig);
  } catch (...) {
  }
  return presentation::currentScoreboardConfig(c_);
}

bool ScoreboardControlDialog::connected() const {
  return providers::masterDataProviders(c_).backendAccessProvider().isCloudEnabled();
}

// The width of the parent's window decides, and the dialog's own only when it has no parent.
// placeSurface() and showEvent() both ask here, so the edge the surface sits on and the direction
// it slides in from agree.
bool ScoreboardControlDialog::isSheet() const {
  QWidget* w = parentWidget() ? parentWidget()->window() : nullptr;
  const int width = w ? w->width() : this->width();
  return width < kSheetBelow;
}

// Creates the lasting widgets once and leaves texts, visibility and enabled states that depend on
// the dialog's state to refresh(). The scroll area must stay a direct item of the panel's column,
// because placeUpper() walks that column and recognises the body by its type.
void ScoreboardControlDialog::build() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  layout()->setContentsMargins(0, 0, 0, 0);
  panel_ = new QWidget;
  panel_->setObjectName(QStringLiteral("scoreboardControlPanel"));
  auto* col = new QVBoxLayout(panel_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);

  // Header.
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  head->addWidget(iconLabel(kit::icons::tv, 24, &ColorScheme::primary, theme, panel_));
  auto* title = styledLabel(l(tc::title), theme.text.titleLarge, theme, &ColorScheme::onSurface, panel_);
  title->setObjectName(QStringLiteral("controlTitle"));
  head->addWidget(title, 1);
  info_ = glyphButton(kit::icons::infoFilled, l(tc::showHint), panel_);
  info_->setObjectName(QStringLiteral("showHint"));
  connect(info_, &QToolButton::clicked, this, [this] { setHintHidden(false); });
  head->addWidget(info_);
  close_ = glyphButton(kit::icons::close, l(tc::close), panel_);
  close_->setObjectName(QStringLiteral("controlClose"));
  connect(close_, &QToolButton::clicked, this, [this] { finish(QVariant()); });
  head->addWidget(close_);
  col->addLayout(head);
  col->addWidget(sheetDivider(panel_));

  // The upper area: fixed above the scrolling body; on a low window the
  // preview in it shrinks (see placeUpper).
  upper_ = new QWidget(panel_);
  upper_->setObjectName(QStringLiteral("controlUpper"));
  auto* up = new QVBoxLayout(upper_);
  up->setContentsMargins(0, 0, 0, 0);
  up->setSpacing(8);
  presentation::ScoreboardStatusIndicator::Options o;
  o.hideWhenOffline = false;
  o.refreshMs = 6000;
  o.stacked = false;
  // This is only the starting value: refresh() passes the number from original_ again each time it
  // runs. For the answer time below, a poll interval of 3 s and a heartbeat of 15 s add up to 18
  // s.
  o.expectedActionSeq = original_.actionSeq;
  // A board reads the configuration every pollSeconds and reports right after
  // it ran a command; its regular heartbeat comes every 15 s.
  o.answerSeconds = int(original_.pollSeconds) + PresentationScaffold::kHeartbeatMs / 1000;
  status_ = new presentation::ScoreboardStatusIndicator(
      providers::scoreboardProviders(c_).scoreboardStatusRepositoryProvider(), o, upper_);
  up->addWidget(status_);
  auto* toggle = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = upper_, .look = kit::ButtonLook::form});
  toggle->setObjectName(QStringLiteral("previewToggle"));
  auto* trow = new QHBoxLayout(toggle);
  trow->setContentsMargins(4, 2, 4, 2);
  trow->addWidget(iconLabel(kit::icons::visibility, 18, &ColorScheme::onSurfaceVariant, theme, toggle));
  trow->addWidget(styledLabel(l(tc::preview), theme.text.labelLarge, theme, &ColorScheme::onSurface, toggle), 1);
  previewArrow_ = iconLabel(kit::icons::keyboardDown, 20, &ColorScheme::onSurfaceVariant, theme, toggle);
  trow->addWidget(previewArrow_);
  toggle->setMinimumHeight(32);
  connect(toggle, &QPushButton::clicked, this, [this] { setPreviewCollapsed(!previewCollapsed_); });
  up->addWidget(toggle);
  previewCard_ = new ScoreboardPreviewCard(draft_, upper_);
  previewCard_->setMaximumWidth(420);
  up->addWidget(previewCard_, 0, Qt::AlignHCenter);
  up->addWidget(sheetDivider(upper_));
  col->addWidget(upper_);

  // The scrolling body.
  auto* scroll = new QScrollArea(panel_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  clearScrollBackground(scroll);
  auto* body = new QWidget;
  auto* b = new QVBoxLayout(body);
  bodyCol_ = b;
  b->setContentsMargins(0, 0, 8, 0);
  b->setSpacing(8);
  hint_ = new QWidget(body);
  hint_->setObjectName(QStringLiteral("controlHint"));
  auto* hrow = new QHBoxLayout(hint_);
  hrow->setContentsMargins(0, 0, 0, 0);
  auto* hintText = styledLabel(l(tc::hint), theme.text.bodyMedium, theme, onSurfaceVariantOf, hint_);
  hintText->setWordWrap(true);
  hrow->addWidget(hintText, 1);
  auto* hideHint = glyphButton(kit::icons::close, l(tc::hideHint), hint_);
  hideHint->setObjectName(QStringLiteral("hideHint"));
  connect(hideHint, &QToolButton::clicked, this, [this] { setHintHidden(true); });
  hrow->addWidget(hideHint, 0, Qt::AlignTop);
  b->addWidget(hint_);
  b->addWidget(buildRemote());
  b->addWidget(sheetDivider(body));
  // Scenes.
  auto* scenesHead = new QHBoxLayout();
  scenesHead->addWidget(iconLabel(kit::icons::bookmarks, 20, &ColorScheme::primary, theme, body));
  scenesHead->addWidget(styledLabel(l(tr::scenes), theme.text.titleSmall, theme, &ColorScheme::onSurface, body), 1);
  b->addLayout(scenesHead);
  scenesRow_ = new QWidget(body);
  // rebuildScenes() empties and refills this layout at every refresh, so nothing permanent may be
  // put into it.
  new FlowLayout(6, 6, scenesRow_);
  b->addWidget(scenesRow_);
  b->addWidget(sheetDivider(body));
  b->addWidget(buildSettings());
  notice_ = new QWidget(body);
  notice_->setObjectName(QStringLiteral("cloudNotice"));
  auto* nrow = new QHBoxLayout(notice_);
  nrow->setContentsMargins(0, 8, 0, 8);
  nrow->addWidget(iconLabel(kit::icons::cloudOff, 20, &ColorScheme::error, theme, notice_));
  auto* ntext = styledLabel(l(tc::cloudOnly), theme.text.bodyMedium, theme, &ColorScheme::error, notice_);
  ntext->setWordWrap(true);
  nrow->addWidget(ntext, 1);
  b->addWidget(notice_);
  b->addStretch(1);
  scroll->setWidget(body);
  col->addWidget(scroll, 1);

  // Footer.
  col->addWidget(sheetDivider(panel_));
  auto* foot = new QHBoxLayout();
  reset_ = kit::makeButton(
      kit::ButtonKind::text, l(tc::reset),
      {.icon = kit::icons::replay, .parent = panel_, .look = kit::ButtonLook::toolkit, .pointer = false});
  reset_->setObjectName(QStringLiteral("controlReset"));
  connect(reset_, &QPushButton::clicked, this, [this] { resetDraft(); });
  foot->addWidget(reset_);
  foot->addStretch(1);
  send_ = kit::makeButton(kit::ButtonKind::filled, QString(),
                          {.parent = panel_, .look = kit::ButtonLook::form, .theme = &currentAppTheme()});
  send_->setObjectName(QStringLiteral("controlSend"));
  send_->setDefault(false);
  connect(send_, &QPushButton::clicked, this, [this] { send(); });
  foot->addWidget(send_);
  col->addLayout(foot);
  // maySend() is asked when the shortcut is used, not when it is created, since a running write or
  // a lost connection can change the answer in between.
  new SaveShortcut(panel_, [this] {
    if (maySend()) send();
  });

  setContent(panel_, Spacing::l);
}

// Makes the three permanent buttons; the chips that depend on the stored document come from
// rebuildRemoteChips(). Both kinds share remoteButtons_, keyed by the action word handed to
// sendAction(), so an action word may occur only once.
QWidget* ScoreboardControlDialog::buildRemote() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("section_remote"));
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  auto* head = new QHBoxLayout();
  head->addWidget(iconLabel(kit::icons::remote, 20, &ColorScheme::primary, theme, box));
  head->addWidget(styledLabel(l(tr::remote), theme.text.titleSmall, theme, &ColorScheme::onSurface, box), 1);
  col->addLayout(head);
  auto* row = new QHBoxLayout();
  auto* back = chipButton(kit::icons::skipPrevious, l(tr::back), box);
  auto* first = glyphButton(kit::icons::firstPage, l(tr::home), box);
  auto* next = chipButton(kit::icons::skipNext, l(tr::next), box);
  for (auto [button, action] :
       {std::pair<QAbstractButton*, const char*>{back, "prev"}, {first, "first"}, {next, "next"}}) {
    const QString a = QString::fromLatin1(action);
    button->setObjectName(QStringLiteral("remote_") + a);
    connect(button, &QAbstractButton::clicked, this, [this, a] { sendAction(a); });
    remoteButtons_[a] = button;
    row->addWidget(button);
  }
  row->addStretch(1);
  col->addLayout(row);
  remoteChips_ = new QWidget(box);
  new FlowLayout(6, 6, remoteChips_);
  col->addWidget(remoteChips_);
  return box;
}

// Builds the sections from a table in which a row's key does several jobs: it names the field in
// the configuration's map, the widget, and the entry in switches_, drops_ and labels_. A switch
// whose key is absent from the map would not fail but show as off, because refresh() looks it up
// with a fallback. A new drop row also needs a branch in the handler below and choices from
// dropChoices().
QWidget* ScoreboardControlDialog::buildSettings() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(4);
  struct Row {
    const char* key;
    enum { sw, drop, text, logo } kind;
    const Text* label;
    // A switch may go without this second line, but a text row must have one, since its branch
    // dereferences the pointer untested.
    const Text* line = nullptr;
  };
  struct Sec {
    const char* id;
    const Text* title;
    char32_t icon;
    std::vector<Row> rows;
  };
  const std::vector<Sec> secs{
      {"display",
       &tc::sectionDisplay,
       kit::icons::tv,
       {{"rotatePanel", Row::sw, &tc::rotatePanel, &tc::rotatePanelLine},
        {"rotateSeconds", Row::drop, &tc::rotateSeconds},
        {"fontScale", Row::drop, &tc::fontScale},
        {"autoAdvanceSeconds", Row::drop, &tc::autoAdvance},
        {"pollSeconds", Row::drop, &tc::pollSeconds},
        {"showClock", Row::sw, &tc::showClock},
        {"stageBackground", Row::sw, &tc::stageBackground}}},
      {"pages",
       &tc::sectionPages,
       kit::icons::web,
       {{"pageLanes", Row::sw, &tc::pageLanes},
        {"pageHistory", Row::sw, &tc::pageHistory},
        {"pageTrophies", Row::sw, &tc::pageTrophies},
        {"pageRules", Row::sw, &tc::pageRules},
        {"pageBrotzeit", Row::sw, &tc::pageBrotzeit},
        {"pageBracket", Row::sw, &tc::pageBracket}}},
      {"live",
       &tc::sectionLive,
       kit::icons::autoAwesome,
       {{"scoreCountUp", Row::sw, &tc::scoreCountUp},
        {"leaderGlow", Row::sw, &tc::leaderGlow},
        {"newLeaderFlash", Row::sw, &tc::newLeaderFlash},
        {"roundProgress", Row::sw, &tc::roundProgress}}},
      {"anim",
       &tc::sectionAnim,
       kit::icons::movie,
       {{"drawShow", Row::sw, &tc::drawShow},
        {"fannyAnimation", Row::sw, &tc::fannyAnimation},
        {"updateCue", Row::sw, &tc::updateCue},
        {"awardsFireworks", Row::sw, &tc::awardsFireworks},
        {"closingCeremony", Row::sw, &tc::closingCeremony},
        {"summaryJump", Row::sw, &tc::summaryJump}}},
      {"extras",
       &tc::sectionExtras,
       kit::icons::dashboard,
       {{"featuredMatch", Row::sw, &tc::featuredMatch},
        {"ticker", Row::sw, &tc::ticker},
        {"dayRecords", Row::sw, &tc::dayRecords},
        {"tableMovement", Row::sw, &tc::tableMovement},
        {"sound", Row::sw, &tc::sound},
        {"sponsorText", Row::text, &tc::sponsorText, &tc::sponsorHelp},
        {"sponsorLogo", Row::logo, &tc::sponsorLogo}}},
      {"standby", &tc::sectionStandby, kit::icons::hourglassEmpty, {{"showWeather", Row::sw, &tc::showWeather}}},
  };
  for (const auto& sec : secs) {
    const QString id = QString::fromLatin1(sec.id);
    Section s;
    auto* header = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = box, .look = kit::ButtonLook::form});
    header->setObjectName(QStringLiteral("section_") + id);
    header->setMinimumHeight(40);
    auto* hrow = new QHBoxLayout(header);
    hrow->setContentsMargins(4, 4, 4, 4);
    hrow->addWidget(iconLabel(sec.icon, 20, &ColorScheme::primary, theme, header));
    hrow->addWidget(styledLabel(l(*sec.title), theme.text.titleSmall, theme, &ColorScheme::onSurface, header), 1);
    s.badge = new QLabel(header);
    s.badge->setObjectName(QStringLiteral("badge_") + id);
    s.badge->setAlignment(Qt::AlignCenter);
    s.badge->setMinimumWidth(20);
    s.badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; padding: 1px 6px; "
                                          "font-weight: 600; }")
                               .arg(theme.scheme.primary.name(), theme.scheme.onPrimary.name()));
    hrow->addWidget(s.badge);
    s.arrow = iconLabel(kit::icons::keyboardDown, 20, &ColorScheme::onSurfaceVariant, theme, header);
    hrow->addWidget(s.arrow);
    s.header = header;
    col->addWidget(header);
    s.body = new QWidget(box);
    auto* bcol = new QVBoxLayout(s.body);
    bcol->setContentsMargins(12, 0, 4, 8);
    bcol->setSpacing(6);
    for (const auto& r : sec.rows) {
      const QString key = QString::fromLatin1(r.key);
      auto* label = styledLabel(l(*r.label), theme.text.bodyLarge, theme, &ColorScheme::onSurface, s.body);
      label->setObjectName(QStringLiteral("label_") + key);
      label->setWordWrap(true);
      labels_[key] = label;
      if (r.kind == Row::sw) {
        auto* rowW = new QWidget(s.body);
        auto* rr = new QHBoxLayout(rowW);
        rr->setContentsMargins(0, 0, 0, 0);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(0);
        texts->addWidget(label);
        if (r.line) {
          auto* line = styledLabel(l(*r.line), theme.text.bodySmall, theme, onSurfaceVariantOf, rowW);
          line->setWordWrap(true);
          texts->addWidget(line);
        }
        rr->addLayout(texts, 1);
        auto* box2 = new QCheckBox(rowW);
        box2->setObjectName(QStringLiteral("switch_") + key);
        box2->setAccessibleName(l(*r.label));
        rr->addWidget(box2, 0, Qt::AlignVCenter);
        switches_[key] = box2;
        connect(box2, &QCheckBox::toggled, this, [this, key](bool on) {
          // setChecked() in refresh() emits toggled as well. Without this test each redraw would
          // count as an edit and call refresh() again from inside itself.
          if (refreshing_) return;
          Json m = draft_.toMap();
          m[key.toStdString()] = on;
          // Both intervals are put back from the draft, so flipping a switch leaves them as
          // chosen, whatever the way through the map makes of them.
          setDraft(
              withSettingsOf(draft_, ScoreboardConfig::fromMap(m))
                  .copyWith({.rotateSeconds = draft_.rotateSeconds, .autoAdvanceSeconds = draft_.autoAdvanceSeconds}));
        });
        bcol->addWidget(rowW);
      } else if (r.kind == Row::drop) {
        auto* rowW = new QWidget(s.body);
        auto* rr = new QHBoxLayout(rowW);
        rr->setContentsMargins(0, 0, 0, 0);
        rr->addWidget(label, 1);
        auto* combo = new QComboBox(rowW);
        combo->setObjectName(QStringLiteral("drop_") + key);
        for (const auto& ch : dropChoices(key, l)) combo->addItem(ch.label, ch.value);
        combo->setMinimumWidth(110);
        rr->addWidget(combo);
        drops_[key] = combo;
        // activated comes only from a choice by the user, not from the setCurrentIndex() in
        // refresh(). It also comes when the entry already shown is picked again.
        connect(combo, qOverload<int>(&QComboBox::activated), this, [this, key, combo](int index) {
          if (refreshing_ || index < 0) return;
          // The values are carried as double because the font scale can be a fraction; the three
          // intervals are cut to whole seconds.
          const double v = combo->itemData(index).toDouble();
          ScoreboardConfigChanges ch;
          if (key == QLatin1String("fontScale")) ch.fontScale = v;
          else if (key == QLatin1String("rotateSeconds")) ch.rotateSeconds = int64_t(v);
          else if (key == QLatin1String("autoAdvanceSeconds")) ch.autoAdvanceSeconds = int64_t(v);
          else if (key == QLatin1String("pollSeconds")) ch.pollSeconds = int64_t(v);
          setDraft(draft_.copyWith(ch));
        });
        bcol->addWidget(rowW);
      } else if (r.kind == Row::text) {
        bcol->addWidget(label);
        sponsor_ = new QPlainTextEdit(s.body);
        sponsor_->setObjectName(QStringLiteral("sponsorText"));
        // The text is set before textChanged is connected. Otherwise it would reach setDraft() and
        // refresh() while widgets that refresh() needs do not exist yet.
        sponsor_->setPlainText(original_.sponsorText);
        // The field is between one and five lines high: a line spacing of 16 gives 30 to 94, and
        // longer text scrolls.
        const int line = QFontMetrics(sponsor_->font()).lineSpacing();
        sponsor_->setMinimumHeight(line + 14);
        sponsor_->setMaximumHeight(line * 5 + 14);
        connect(sponsor_, &QPlainTextEdit::textChanged, this, [this] {
          if (refreshing_) return;
          setDraft(draft_.copyWith({.sponsorText = sponsor_->toPlainText()}));
        });
        bcol->addWidget(sponsor_);
        auto* help = styledLabel(l(*r.line), theme.text.bodySmall, theme, onSurfaceVariantOf, s.body);
        help->setWordWrap(true);
        help->setMaximumHeight(QFontMetrics(help->font()).lineSpacing() * 2 + 2);
        bcol->addWidget(help);
      } else {
        bcol->addWidget(label);
        logoRow_ = new QWidget(s.body);
        auto* lr = new QHBoxLayout(logoRow_);
        lr->setContentsMargins(0, 0, 0, 0);
        chooseLogo_ = kit::makeButton(
            kit::ButtonKind::outlined, l(tc::chooseLogo),
            {.icon = kit::icons::image, .parent = logoRow_, .look = kit::ButtonLook::toolkit, .pointer = false});
        chooseLogo_->setObjectName(QStringLiteral("chooseLogo"));
        connect(chooseLogo_, &QPushButton::clicked, this, [this] { pickSponsorLogo(); });
        removeLogo_ = kit::makeButton(kit::ButtonKind::outlined, l(tc::removeLogo),
                                      {.icon = kit::icons::del,
                                       .parent = logoRow_,
                                       .look = kit::ButtonLook::toolkit,
                                       .color = &ColorScheme::error,
                                       .pointer = false});
        removeLogo_->setObjectName(QStringLiteral("removeLogo"));
        // Removing the logo is a draft change like any other, so the displays keep theirs until
        // the next send.
        connect(removeLogo_, &QPushButton::clicked, this,
                [this] { setDraft(draft_.copyWith({.sponsorLogo = QString()})); });
        lr->addWidget(chooseLogo_);
        lr->addWidget(removeLogo_);
        lr->addStretch(1);
        bcol->addWidget(logoRow_);
      }
    }
    col->addWidget(s.body);
    // isVisibleTo() tells whether the section itself is open, even while the dialog is hidden,
    // when isVisible() would be false for each section.
    connect(header, &QPushButton::clicked, this,
            [this, id] { setSectionExpanded(id, !sections_[id].body->isVisibleTo(this)); });
    sections_[id] = s;
    // The display section alone starts open. Later changes go through setSectionExpanded(), which
    // keeps the body and its arrow in step.
    s.body->setVisible(id == QLatin1String("display"));
    setIconLabel(s.arrow, id == QLatin1String("display") ? kit::icons::keyboardUp : kit::icons::keyboardDown, 20,
                 &ColorScheme::onSurfaceVariant, theme);
  }
  return box;
}

void ScoreboardControlDialog::setSectionExpanded(const QString& id, bool open) {
  auto it = sections_.find(id);
  if (it == sections_.end()) return;
  it->second.body->setVisible(open);
  setIconLabel(it->second.arrow, open ? kit::icons::keyboardUp : kit::icons::keyboardDown, 20,
               &ColorScheme::onSurfaceVariant, currentAppTheme());
}

// Changes only what is shown here; nothing is stored before send().
void ScoreboardControlDialog::setDraft(const ScoreboardConfig& d) {
  draft_ = d;
  refresh();
}

// Once the text field exists, its content counts as the sponsor text; before that the draft's
// does, so the method can also be called while the dialog is being built.
QStringList ScoreboardControlDialog::changed() const {
  return changedKeys(original_, draft_, sponsor_ ? sponsor_->toPlainText() : draft_.sponsorText);
}

QCheckBox* ScoreboardControlDialog::switchOf(const QString& key) const {
  const auto it = switches_.find(key);
  return it == switches_.end() ? nullptr : it->second;
}
QComboBox* ScoreboardControlDialog::dropOf(const QString& key) const {
  const auto it = drops_.find(key);
  return it == drops_.end() ? nullptr : it->second;
}
QLabel* ScoreboardControlDialog::labelOf(const QString& key) const {
  const auto it = labels_.find(key);
  return it == labels_.end() ? nullptr : it->second;
}
bool ScoreboardControlDialog::marked(const QString& key) const { return changed().contains(key); }

// Reads the count back from the label. refresh() hides a badge whose count is zero, so a hidden
// one gives 0, and so does an unknown id. Visibility is asked relative to the header, which makes
// the answer independent of whether the dialog is on screen.
int ScoreboardControlDialog::sectionBadge(const QString& id) const {
  const auto it = sections_.find(id);
  if (it == sections_.end() || !it->second.badge->isVisibleTo(it->second.header)) return 0;
  return it->second.badge->text().toInt();
}

// Brings the controls in line with the state in one pass, so callers only change members and then
// call this. refreshing_ is a plain flag, not a counter: a nested call would lower it too early
// and let the rest of the outer pass be taken for user edits.
void ScoreboardControlDialog::refresh() {
  refreshing_ = true;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  const QStringList ch = changed();
  const bool busy = sending_;
  // Settings controls follow the draft.
  const Json m = draft_.toMap();
  for (auto& [key, box] : switches_) {
    box->setChecked(m.value(key.toStdString(), false));
    box->setEnabled(!busy);
  }
  for (auto& [key, combo] : drops_) {
    const Json v = m.value(key.toStdString(), Json(0));
    // The draft's value is turned into a list position by shownChoice(), with a missing key
    // counting as 0. The rotation interval stays locked while rotation is switched off in the
    // draft.
    combo->setCurrentIndex(shownChoice(key, v.get<double>(), l));
    combo->setEnabled(!busy && (key != QLatin1String("rotateSeconds") || draft_.rotatePanel));
  }
  if (sponsor_) {
    // The text is set only when it differs. Each keystroke leads here through setDraft(), and
    // setPlainText() would send the cursor back to the start and drop the undo history.
    if (sponsor_->toPlainText() != draft_.sponsorText) sponsor_->setPlainText(draft_.sponsorText);
    sponsor_->setReadOnly(busy);
    sponsor_->setEnabled(!busy);
  }
  for (auto& [key, label] : labels_) {
    const bool on = ch.contains(key);
    // The font is taken fresh from the theme each time, so a label loses its bold weight again
    // once its setting is back at the stored value.
    QFont f = theme.text.bodyLarge.toFont(theme.fontFamily);
    if (on) f.setWeight(QFont::DemiBold);
    label->setFont(f);
    setLabelColor(label, on ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurface), theme);
  }
  for (auto& [id, s] : sections_) {
    const int n = sectionChanges(ch, id);
    s.badge->setText(QString::number(n));
    s.badge->setVisible(n > 0);
  }
  send_->setText(sendButtonLabel(int(ch.size()), l));
  send_->setEnabled(maySend());
  const char32_t sendIcon = busy ? kit::icons::replay : kit::icons::send;
  kit::bindIcon(
      send_, [sendIcon](const AppThemeData& t) { return glyphIcon(sendIcon, t.scheme.onPrimary, 18); }, theme);
  reset_->setEnabled(!busy);
  close_->setEnabled(!busy);
  info_->setVisible(hintHidden_);
  hint_->setVisible(!hintHidden_);
  notice_->setVisible(!connected());
  previewCard_->setVisible(!previewCollapsed_);
  setIconLabel(previewArrow_, previewCollapsed_ ? kit::icons::keyboardDown : kit::icons::keyboardUp, 20,
               &ColorScheme::onSurfaceVariant, theme);
  previewCard_->setConfig(draft_.copyWith({.sponsorText = sponsor_ ? sponsor_->toPlainText() : draft_.sponsorText}));
  status_->setExpectedActionSeq(original_.actionSeq);
  // This covers the page chips that exist at this moment. rebuildRemoteChips() may replace them
  // right afterwards and then sets the state of the new ones itself.
  for (auto& [action, button] : remoteButtons_) button->setEnabled(maySend());
  rebuildRemoteChips();
  rebuildScenes();
  refreshLogo();
  refreshing_ = false;
}

void ScoreboardControlDialog::rebuildRemoteChips() {
  const auto& l = l10n();
  auto* flow = remoteChips_->layout();
  // Only when the set changed: the chips follow the stored document.
  QStringList want;
  // The chips come from original_, so an edit of the draft alone does not change them; they can
  // change once a document has been stored.
  const auto chips = remoteChips(original_);
  for (const auto& chip : chips) want << chip.action;
  if (want != remoteChipActions()) {
    for (const auto& chip : remoteChipActions()) {
      // The buttons are deleted at once rather than with deleteLater(), because
      // remoteChipActions() reads the child widgets and would still count a button that is waiting
      // for deletion.
      delete remoteButtons_[chip];
      remoteButtons_.erase(chip);
    }
    for (const auto& chip : chips) {
      auto* b = chipButton(chip.icon, l(*chip.label), remoteChips_);
      b->setObjectName(QStringLiteral("remote_") + chip.action);
      b->setProperty("remoteChip", true);
      const QString a = chip.action;
      connect(b, &QPushButton::clicked, this, [this, a] { sendAction(a); });
      flow->addWidget(b);
      remoteButtons_[a] = b;
    }
  }
  for (const auto& a : want) remoteButtons_[a]->setEnabled(maySend());
}

QStringList ScoreboardControlDialog::remoteChipActions() const {
  QStringList out;
  // The widgets themselves are the record of which chips are shown. The property separates them
  // from other buttons, and cutting 7 characters removes the prefix "remote_" from the object
  // name, which leaves the action word.
  for (auto* w : remoteChips_->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->property("remoteChip").toBool()) out << w->objectName().mid(7);
  return out;
}

// Builds the row anew at each refresh from the stored scenes, not from the draft. Pointers from
// sceneChip() and sceneDelete() are therefore good only until the next refresh.
void ScoreboardControlDialog::rebuildScenes() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* flow = scenesRow_->layout();
  while (QLayoutItem* item = flow->takeAt(0)) {
    // Deletion has to wait, because this can run inside the click of one of these very buttons:
    // deleteScene() reaches refresh() through write() before the click handler returns. The layout
    // item belongs to the caller after takeAt() and is deleted directly.
    if (QWidget* w = item->widget()) w->deleteLater();
    delete item;
  }
  sceneChips_.clear();
  for (const auto& scene : original_.scenes) {
    auto* chip = new QWidget(scenesRow_);
    chip->setObjectName(QStringLiteral("sceneChip"));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* load = chipButton(kit::icons::bookmarks, scene.name, chip);
    load->setObjectName(QStringLiteral("scene_") + scene.name);
    // Loading a scene changes the draft only, so it works without a connection and is locked just
    // while a write runs. Deleting stores a document and therefore depends on maySend() below.
    load->setEnabled(!sending_);
    // The handler needs its own copy, since a stored write replaces original_ and with it the
    // scene this loop refers to.
    const ScoreboardScene copy = scene;
    connect(load, &QPushButton::clicked, this, [this, copy] { loadScene(copy); });
    row->addWidget(load);
    // Stays null when nothing may be sent, and sceneDelete() then returns null for this scene.
    QAbstractButton* del = nullptr;
    if (maySend()) {
      auto* d = kit::makeIconButton(kit::icons::close, QString(),
                                    {.parent = chip, .size = 16, .look = kit::IconButtonLook::text});
      d->setObjectName(QStringLiteral("sceneDelete_") + scene.name);
      const QString name = scene.name;
      connect(d, &QToolButton::clicked, this, [this, name] { deleteScene(name); });
      row->addWidget(d);
      del = d;
    }
    sceneChips_[scene.name] = {load, del};
    flow->addWidget(chip);
  }
  auto* save = chipButton(kit::icons::add, l(tr::saveScene), scenesRow_);
  save->setObjectName(QStringLiteral("saveScene"));
  save->setEnabled(maySend());
  connect(save, &QPushButton::clicked, this, [this] { saveScene(); });
  flow->addWidget(save);
  saveScene_ = save;
  (void)theme;
}

QStringList ScoreboardControlDialog::sceneChipNames() const {
  QStringList out;
  for (const auto& s : original_.scenes) out << s.name;
  return out;
}

QAbstractButton* ScoreboardControlDialog::sceneChip(const QString& name) const {
  const auto it = sceneChips_.find(name);
  return it == sceneChips_.end() ? nullptr : it->second.first;
}
QAbstractButton* ScoreboardControlDialog::sceneDelete(const QString& name) const {
  const auto it = sceneChips_.find(name);
  return it == sceneChips_.end() ? nullptr : it->second.second;
}

QAbstractButton* ScoreboardControlDialog::remoteButton(const QString& action) const {
  const auto it = remoteButtons_.find(action);
  return it == remoteButtons_.end() ? nullptr : it->second;
}

// Decodes the draft's logo and replaces the thumbnail. An image that is absent or can't be read
// stays null and gives neither a thumbnail nor a remove button. Both logo buttons are locked
// during a write and during the encoding of a picked image.
void ScoreboardControlDialog::refreshLogo() {
  QImage image;
  if (const auto bytes = decodePlayerPhoto(draft_.sponsorLogo)) image.loadFromData(*bytes);
  delete logoThumb_;
  logoThumb_ = nullptr;
  if (!image.isNull()) {
    logoThumb_ = new LogoThumb(image, logoRow_);
    logoThumb_->setObjectName(QStringLiteral("logoThumbnail"));
    // Position 0 puts the thumbnail before the buttons. The cast holds because buildSettings()
    // gives this row a QHBoxLayout.
    static_cast<QHBoxLayout*>(logoRow_->layout())->insertWidget(0, logoThumb_);
  }
  const bool can = !sending_ && !pickingLogo_;
  chooseLogo_->setEnabled(can);
  chooseLogo_->setText(pickingLogo_ ? QStringLiteral("…") : l10n()(tc::chooseLogo));
  removeLogo_->setVisible(logoThumb_ != nullptr);
  removeLogo_->setEnabled(can);
}

// The common path of settings, commands and scenes. It locks the controls, hands the repository
// the new document along with the base it was built on, and unlocks when the answer comes.
// onSuccess runs before the closing refresh(), so the controls are drawn from the adopted state;
// written() is emitted last, after a failure too.
void ScoreboardControlDialog::write(const ScoreboardConfig& base, const ScoreboardConfig& document,
                                    std::function<void()> onSuccess) {
  sending_ = true;
  beginSave(l10n()(texts::widgets::sendingNote));
  refresh();
  QFuture<void> f;
  // An exception thrown by the call itself becomes a failed future and ends in the same handler as
  // a failed write. If it escaped, sending_ would stay true and the dialog would remain locked.
  try {
    f = providers::masterDataProviders(c_).organizationsRepositoryProvider().setScoreboardConfig(document.toJson(),
                                                                                                 base.toJson());
  } catch (...) {
    f = QtFuture::makeExceptionalFuture(std::current_exception());
  }
  // The weak pointer expires when the dialog's own alive_ is destroyed. From then on `this` must
  // not be used, and the answer is dropped even if the write succeeded.
  std::weak_ptr<bool> alive = alive_;
  account::whenFinished<void>(f, nullptr, [this, alive, onSuccess](QFuture<void> done) {
    if (!alive.lock()) return;  // closed meanwhile: nothing more
    sending_ = false;
    endSave();
    // A failure leaves draft_, original_ and seen_ untouched, so the edits stay marked as pending
    // and can be sent again.
    if (const auto failure = account::failureOf(done)) {
      fail(friendlyError(l10n(), account::failureText(failure)));
    } else {
      onSuccess();
    }
    refresh();
    emit written();
  });
}

void ScoreboardControlDialog::fail(const QString& message) {
  KugelixSnackBar::showOnMessenger(this, l10n()(tc::sendFailed) + message, std::nullopt, 4000,
                                   KugelixSnackBarKind::error);
}

// Stores the pending edits on top of the latest known document. changesOnto() gets both original_
// and draft_, so it can tell what was edited here from what the base already holds. The opening
// test matters although the button is locked in these cases, because the method can be called
// without it.
void ScoreboardControlDialog::send() {
  if (sending_ || !connected()) return;
  // The draft takes the field's text first, so the document built from it and the draft kept after
  // a failure hold the same sponsor text.
  draft_ = draft_.copyWith({.sponsorText = sponsor_->toPlainText()});
  const ScoreboardConfig base = writeBase();
  const ScoreboardConfig doc = changesOnto(base, original_, draft_, draft_.sponsorText);
  write(base, doc, [this, doc] {
    adoptStored(doc);
    // adoptStored() would keep edits pending on top of the stored document. After a full send none
    // are left, so the draft becomes that document itself.
    draft_ = doc;
    KugelixSnackBar::showOnMessenger(this, l10n()(tc::sent), std::nullopt, 2000, KugelixSnackBarKind::success);
  });
}

// Builds the command on the base and not on the draft: unsent edits do not go out with it, and
// adoptStored() carries them over to the new document. The command number known here is passed on
// for commandOnto() to continue from.
void ScoreboardControlDialog::sendAction(const QString& action) {
  if (sending_ || !connected()) return;
  const ScoreboardConfig base = writeBase();
  const ScoreboardConfig doc = commandOnto(base, original_.actionSeq, action);
  write(base, doc, [this, doc] { adoptStored(doc); });
}

// Asks for a name and only then collects the settings. They come from the draft and the text
// field, so a scene also holds edits that have not been sent.
void ScoreboardControlDialog::saveScene() {
  if (sending_ || !connected()) return;
  const auto& l = l10n();
  auto* prompt = new SceneNameDialog(this, l(tr::saveScene), l(tr::sceneName), l(tr::save), l(tr::cancel));
  std::weak_ptr<bool> alive = alive_;
  QPointer<SceneNameDialog> p(prompt);
  prompt->openOver(this, [this, alive, p](int) {
    // The answer comes later, when either the control dialog or the prompt may be gone, so both
    // are tested before a member is used.
    if (!alive.lock() || !p) return;
    const auto name = p->answer();
    // A dismissed prompt and an empty name both end here without storing anything.
    if (!name || name->isEmpty()) return;
    const auto settings = sceneSettings(draft_, sponsor_->toPlainText());
    changeScenes([name = *name, settings](const std::vector<ScoreboardScene>& latest) {
      return scenesWith(latest, name, settings);
    });
  });
}

// Ignores the latest list and puts the given one in its place, unlike saving or deleting one
// scene, which start from the latest.
void ScoreboardControlDialog::persistScenes(std::vector<ScoreboardScene> scenes) {
  changeScenes([scenes = std::move(scenes)](const std::vector<ScoreboardScene>&) { return scenes; });
}

// The change is a function rather than a finished list because it has to work on the scenes of the
// document it builds on, which may differ from the chips on screen. The draft is not written, so
// edits of the settings stay pending.
void ScoreboardControlDialog::changeScenes(const SceneChange& change) {
  if (sending_ || !connected()) return;
  const ScoreboardConfig latest = writeBase();
  const ScoreboardConfig doc = latest.copyWith({.scenes = change(latest.scenes)});
  write(latest, doc, [this, doc] { adoptStored(doc); });
}

// Finds the document that a write has to build on, and is called once for each write because
// adoptStored() later relies on the pendingSeen_ set here. Suppose the dialog stored W1 and then
// W2 while the local copy still returns W1: W1 is among ownWrites_, so the base is original_,
// which is W2, and the second write is not undone. Any other content is combined with what is
// known here by latestKnown().
ScoreboardConfig ScoreboardControlDialog::writeBase() {
  const ScoreboardConfig latest = storedConfig();
  // Counted as seen only once the write succeeds: a failed one merges it again.
  pendingSeen_ = latest;
  // The local copy may still show one of this dialog's own earlier writes.
  if (ownWrites_.contains(latest.toJson())) return original_;
  return latestKnown(original_, seen_, latest);
}

// Takes over a document after its write has succeeded. Its text joins ownWrites_, so a later read
// that returns it is recognised as this dialog's own.
void ScoreboardControlDialog::adoptStored(const ScoreboardConfig& doc) {
  ownWrites_ << doc.toJson();
  seen_ = pendingSeen_;
  // The pending changes stay pending on top of what is now stored.
  const QString field = sponsor_ ? sponsor_->toPlainText() : draft_.sponsorText;
  // This must come before original_ is replaced, because the edits are the difference between the
  // old original_ and the draft. Suppose the font scale is 1.0 in both and doc brings 1.2 from
  // another device: compared with doc, the untouched 1.0 would look like an edit and undo the 1.2.
  draft_ = changesOnto(doc, original_, draft_, field);
  original_ = doc;
}

void ScoreboardControlDialog::deleteScene(const QString& name) {
  changeScenes([name](const std::vector<ScoreboardScene>& latest) { return scenesWithout(latest, name); });
}

// Puts the scene's settings into the draft, where they show as pending edits; the displays follow
// only after send().
void ScoreboardControlDialog::loadScene(const ScoreboardScene& scene) {
  if (sending_) return;
  setDraft(withSettingsOf(draft_, scene.config));
}

// Only the settings go back to their defaults, and only in the draft. Assigning defaults()
// directly would replace everything else in the draft as well, such as its scenes.
void ScoreboardControlDialog::resetDraft() {
  if (sending_) return;
  setDraft(withSettingsOf(draft_, ScoreboardConfig::defaults()));
}

// Lets the user pick an image, encodes it on another thread and puts the result into the draft.
// Without a platform picker nothing happens.
void ScoreboardControlDialog::pickSponsorLogo() {
  if (sending_ || pickingLogo_) return;
  auto& pick = kx::masterdataPlatform().pickImage;
  std::weak_ptr<bool> alive = alive_;
  const auto bytes = pick ? pick(this) : std::nullopt;
  // The picker can run an event loop of its own in which the dialog is closed, so alive is tested
  // before any member is touched. A cancelled or empty pick ends here, before the buttons are
  // locked.
  if (!alive.lock() || !bytes || bytes->isEmpty()) return;
  pickingLogo_ = true;
  refresh();
  // The job has its own copy of the bytes and uses nothing of the dialog, which may be closed
  // while the encoding still runs.
  QFuture<std::optional<QString>> job = QtConcurrent::run([b = *bytes] { return encodePlayerPhotoBytes(b); });
  account::whenFinished<std::optional<QString>>(job, nullptr, [this, alive](QFuture<std::optional<QString>> done) {
    if (!alive.lock()) return;
    pickingLogo_ = false;
    // The failure is tested first, because result() would throw the exception of a failed job
    // again. A failed job or one without a result leaves the draft's logo as it was.
    if (!account::failureOf(done))
      if (const auto encoded = done.result()) draft_ = draft_.copyWith({.sponsorLogo = *encoded});
    refresh();
    emit logoEncoded();
  });
}

// The dialog changes first and the choice is saved afterwards; without a preference store it lasts
// only as long as the dialog.
void ScoreboardControlDialog::setHintHidden(bool hidden) {
  hintHidden_ = hidden;
  refresh();
  if (auto store = PreferenceStore::shared()) store->setBool(keyOf(kHintKey), hidden);
}

void ScoreboardControlDialog::setPreviewCollapsed(bool collapsed) {
  previewCollapsed_ = collapsed;
  refresh();
  if (auto store = PreferenceStore::shared()) store->setBool(keyOf(kPreviewKey), collapsed);
}

// Gives the surface a fixed size and an edge: a panel of full height on the right in a wide
// window, a sheet at the bottom in a narrow one. It runs on showing and on each resize, so it must
// give the same result when repeated.
void ScoreboardControlDialog::placeSurface() {
  QWidget* s = surface();
  if (!s) return;
  auto* grid = static_cast<QGridLayout*>(layout());
  if (!isSheet()) {
    const int w = std::min(kPanelWidth, width());
    // The old minimum is released first. Going from a height of 900 to 700, the new maximum would
    // otherwise lie below the minimum still in force.
    s->setMinimumSize(0, 0);
    s->setMaximumSize(w, height());
    s->setMinimumSize(w, height());
    grid->setAlignment(s, Qt::AlignRight);
  } else {
    // As high as 92 % of the screen, at least 240 and at most the screen.
    const int h = std::clamp(int(height() * 0.92), std::min(240, height()), height());
    // A dialog 800 high gets a sheet of 736, one of 250 gets the least height of 240, and one of
    // 200 is filled completely.
    s->setMinimumSize(0, 0);
    s->setMaximumSize(width(), h);
    s->setMinimumSize(width(), h);
    grid->setAlignment(s, Qt::AlignBottom);
  }
  // Both branches make minimum and maximum equal, so minimumHeight() is the height the surface is
  // to have, even before the layout has run.
  placeUpper(s->minimumHeight());
}

// Divides the panel's height between the preview and the scrolling body. It adds up everything of
// fixed height, reserves the body's least height and gives the preview what remains within its
// limits. The first test covers resize events that arrive before build() has made the widgets.
void ScoreboardControlDialog::placeUpper(int surfaceHeight) {
  if (!upper_ || !panel_ || !previewCard_ || !surface()) return;
  auto* col = static_cast<QVBoxLayout*>(panel_->layout());
  ScoreboardPreview* preview = previewCard_->preview();
  QLayout* card = previewCard_->layout();
  const int previewNow = card->itemAt(card->indexOf(preview))->sizeHint().height();
  // Everything but the scrolling body and the preview's picture, with the
  // preview open.
  int fixed = 2 * Spacing::l;
  // The scroll area is skipped because its height is the one being settled. The upper area is
  // measured through its layout, which reflects whether the preview is open, and one spacing is
  // counted with each item.
  for (int i = 0; i < col->count(); ++i) {
    QLayoutItem* item = col->itemAt(i);
    if (qobject_cast<QScrollArea*>(item->widget())) continue;
    fixed +=
        (item->widget() == upper_ ? upper_->layout()->sizeHint().height() : item->sizeHint().height()) + col->spacing();
  }
  // The result is the same with the preview open or collapsed, so it opens at its right size. With
  // a card of 260, a picture of 236 and a spacing of 8, the open case subtracts 236 from the 268
  // in the hint, and the collapsed case adds 260 - 236 + 8; both leave 32.
  if (previewCard_->isVisibleTo(upper_)) fixed -= previewNow;
  else fixed += previewCard_->sizeHint().height() - previewNow + upper_->layout()->spacing();
  // The preview stays in view: it gives way to the body down to its least
  // height and has its full size where the window is high enough.
  const int room = std::max(1, surface()->minimumWidth() - 2 * Spacing::l);
  const int full = int(std::lround(std::min(420, room) / PreviewLayout::kAspect));
  // In a narrow panel the full height can be less than kMinPreviewHeight. The inner min() then
  // lowers the bottom limit, as std::clamp requires it not to exceed the upper one.
  const int height = std::clamp(surfaceHeight - fixed - kMinBodyHeight, std::min(kMinPreviewHeight, full), full);
  preview->setFixedSize(int(std::lround(height * PreviewLayout::kAspect)), height);
}

// The base class sees the event first and its answer is returned unchanged; the placement only
// follows a resize and never swallows it.
bool ScoreboardControlDialog::eventFilter(QObject* watched, QEvent* event) {
  const bool handled = AppDialog::eventFilter(watched, event);
  if (event->type() == QEvent::Resize) placeSurface();
  return handled;
}

// Places the surface before anything is animated, so with transitions switched off it is already
// where it belongs.
void ScoreboardControlDialog::showEvent(QShowEvent* e) {
  AppDialog::showEvent(e);
  placeSurface();
  if (!nav::Navigator::transitionsEnabled() || !surface()) return;
  // In from the right edge, or from below on a narrow screen, to where the layout puts it.
  layout()->activate();
  // The layout has just been run, so this is the final position. Read earlier, it could be an
  // outdated one, and the slide would end there.
  const QPoint end = surface()->pos();
  auto* a = new QPropertyAnimation(surface(), "pos", surface());
  // A panel that ends at (600, 0) in a dialog 1000 wide starts at (1000, 0); a sheet that ends at
  // (0, 64) in a dialog 800 high starts at (0, 800).
  a->setStartValue(isSheet() ? QPoint(end.x(), height()) : QPoint(width(), end.y()));
  a->setEndValue(end);
  // The end point was fixed at the start. If the window changed its size during the slide,
  // invalidating the layout lets it put the surface in the right place afterwards.
  connect(a, &QPropertyAnimation::finished, this, [this] { layout()->invalidate(); });
  a->setDuration(220);
  a->setEasingCurve(QEasingCurve::OutCubic);
  // The animation is a child of the surface and goes with it if the dialog is destroyed midway;
  // otherwise it deletes itself at the end.
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

// The result code is ignored because changes are stored from within the dialog, so the caller only
// learns that it has closed. `done` may be empty.
void showScoreboardControlDialog(QWidget* from, providers::ProviderContainer& c, std::function<void()> done) {
  auto* d = new ScoreboardControlDialog(c, from);
  d->openOver(from, [done](int) {
    if (done) done();
  });
}

}  // namespace kx::beamer

#include "moc_scoreboard_control_dialog.cpp"
