/*
 * Gives the club challenge screens and dialogs one dark branded look and supplies the shared
 * pieces built on it: pages, scroll columns, dialogs, the rank badge and the rank progress card.
 * Colours start at kugelixThemeData, and a KugelixTheme frame turns them into a palette that an
 * application-wide event filter passes down to the widgets inside it. The dialog helpers run their
 * content through themedDialog and themedDialogBody, which apply the input colours after the
 * caller has filled the column. ChallengeSession answers who is acting and what he may do from the
 * providers. The rank card combines the badge, the rank's colour and the progress sentence.
 */
#include "features/club_challenges/challenge_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "core/auth/action_offers.h"
#include "core/db/app_database.h"
#include "core/design/branded_theme.h"
#include "core/design/kugelix_colors.h"
#include "core/db/tables/messages.h"
#include "core/design/tokens.h"
#include "core/repositories/messages_repository.h"
#include "core/auth/permissions.h"
#include "core/providers/session_in_force.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/error_boundary.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/appearance_change.h"
#include "shared/style/app_style.h"
#include "shared/style/palette.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/stored_text.h"
#include "shared/widgets/text_bound.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;

// Falls back to the German texts while no localization is installed, so callers get a usable
// reference at any time.
const AppLocalizations& ccL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

// Mixes two themes: the colours are those of the branded dark theme, the text styles and the font
// family those of the running application. The result is a copy made at each call, so a theme kept
// by a widget does not follow a later change of the application's text styles.
AppThemeData kugelixThemeData() {
  const auto& app = currentAppTheme();
  AppThemeData t = brandedDarkTheme(app.platform);
  t.text = app.text;
  t.fontFamily = app.fontFamily;
  return t;
}

namespace {

// The palette handed down here (its cache key), as against one the widget
// was given since.
constexpr char kHandedDown[] = "kxBrandedHandedDown";

// Tells a palette somebody set on the widget from one handed down here. Both set WA_SetPalette, so
// the cache key noted by handDown decides: the same key means the palette is still ours and may be
// replaced, another key or no note means it belongs to the widget and must stay.
bool ownPalette(const QWidget* w) {
  if (!w->testAttribute(Qt::WA_SetPalette)) return false;
  const QVariant handed = w->property(kHandedDown);
  return !handed.isValid() || handed.toLongLong() != w->palette().cacheKey();
}

// The palette `w` would take from its parents inside the branded frame, or
// none outside every frame.
// A subtree under a style sheet of its own takes its colours from there.
std::optional<QPalette> brandedParentPalette(const QWidget* w) {
  if (!w->styleSheet().isEmpty()) return std::nullopt;
  // The walk stops before the window, so a palette set on the window itself is not taken for the
  // branded one.
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
    if (!p->styleSheet().isEmpty()) return std::nullopt;
    // The nearest ancestor with a palette decides, not the frame itself. In frame > panel with its
    // own palette > label, the label gets the panel's palette, as Qt's own inheritance would give
    // it.
    if (qobject_cast<const KugelixTheme*>(p) || p->testAttribute(Qt::WA_SetPalette)) {
      // A palette found on the way counts only if a frame stands at or above it. Without this
      // second walk, any coloured panel elsewhere in the application would start handing its
      // palette down.
      for (const QWidget* q = p; q && !q->isWindow(); q = q->parentWidget())
        if (qobject_cast<const KugelixTheme*>(q)) return p->palette();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Skips setPalette when the widget already holds an equal palette, which spares it another palette
// change event on each show.
void handDown(QWidget* w, const QPalette& palette) {
  if (!w->testAttribute(Qt::WA_SetPalette) || w->palette() != palette) w->setPalette(palette);
  // The key is read back from the widget after setPalette, as that is the palette ownPalette
  // compares with later. Noted before the call it would not match, and the widget would pass for
  // one with its own palette.
  w->setProperty(kHandedDown, qint64(w->palette().cacheKey()));
}

// Under the application's style sheet a polished widget passes no palette
// on to its children, and a widget takes the application's palette again
// when it is moved into the window after it was polished: a screen built
// whole and then pushed, a row built into a shown column. The branded
// palette is handed down here as the parents would have, to every widget
// that has none of its own.
void handDownSubtree(QWidget* parent, const QPalette& inherited) {
  // Goes through the direct children and recurses. Layouts and other plain objects drop out at the
  // cast; windows such as popups, and widgets with their own style sheet, are skipped together
  // with everything below them.
  for (QObject* o : parent->children()) {
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isWindow() || !w->styleSheet().isEmpty()) continue;
    if (ownPalette(w)) {
      // A widget with its own palette keeps it and becomes the source for its subtree, so the
      // outer palette stops here.
      handDownSubtree(w, w->palette());
    } else {
      handDown(w, inherited);
      handDownSubtree(w, inherited);
    }
  }
}

// Every widget polished inside a branded frame takes the frame's palette;
// the frame itself hands it down again whenever it is shown or the
// application's style is put on anew.
class BrandedPaletteKeeper : public QObject {
 public:
  // Called by each KugelixTheme, yet the function's static creates one keeper and installs one
  // filter. A filter per frame would do the same work several times for each event. The
  // application owns the keeper as its parent.
  static void watchApplication() {
    static BrandedPaletteKeeper* keeper = [] {
      auto* k = new BrandedPaletteKeeper(qApp);
      qApp->installEventFilter(k);
      return k;
    }();
    (void)keeper;
  }
  using QObject::QObject;

 protected:
  // Sees the events of the application's widgets, so the work is kept to a few types. Polish
  // handles the one widget concerned, while the other cases go through a frame's whole subtree and
  // do nothing for a widget that is not a frame.
  bool eventFilter(QObject* watched, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Polish:
        if (watched->isWidgetType()) {
          auto* w = static_cast<QWidget*>(watched);
          if (!w->isWindow() && !ownPalette(w))
            if (const auto p = brandedParentPalette(w)) handDown(w, *p);
        }
        break;
      // Covers widgets that were polished before they stood inside the frame and so found no
      // branded parent at that time.
      case QEvent::Show:
      case QEvent::ParentChange:
        if (auto* frame = qobject_cast<KugelixTheme*>(watched)) handDownSubtree(frame, frame->palette());
        break;
      case QEvent::StyleChange:
      case QEvent::ApplicationPaletteChange:
        // The new style sheet polishes the subtree after this notice.
        if (auto* frame = qobject_cast<KugelixTheme*>(watched)) {
          QPointer<KugelixTheme> f(frame);
          // Runs on the next pass of the event loop, once the new style sheet has done its
          // polishing; handed down at once, the palette would be overwritten again. With the frame
          // as context the call is dropped if the frame is destroyed first.
          QTimer::singleShot(0, frame, [f] {
            if (f) handDownSubtree(f, f->palette());
          });
        }
        break;
      default: break;
    }
    // The filter just watches: returning false lets each event reach its receiver as usual.
    return false;
  }
};

}  // namespace

// Wraps `child` in a filled, branded frame without margins. Adding the child to the layout makes
// the frame its parent, so callers pass a fresh widget and build their content inside child().
KugelixTheme::KugelixTheme(QWidget* child, QWidget* parent)
    : QWidget(parent), theme_(kugelixThemeData()), child_(child) {
  setObjectName(QStringLiteral("KugelixTheme"));
  setProperty(kOwnColoursProperty, true);  // branded, in light and dark alike
  setPalette(paletteFor(theme_));
  // A palette only: a style sheet here would hand the subtree the
  // application's palette again.
  setAutoFillBackground(true);
  if (qApp) BrandedPaletteKeeper::watchApplication();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(child);
}

// For widgets that fill their own ground. The palette is set directly and not noted as handed
// down, so the keeper treats it as the widget's own and passes it on to the children.
void applyKugelixPalette(QWidget* w) {
  w->setPalette(paletteFor(kugelixThemeData()));
  w->setAutoFillBackground(true);
}

// Reaches the inputs that exist at the time of the call, so it has to run after the content is
// built, as themedDialogBody does. Inputs added later need another call.
void applyKugelixInputs(QWidget* root) {
  const auto theme = kugelixThemeData();
  const QPalette pal = paletteFor(theme);
  // The application's style fills a closed combo box in its own tonal colour,
  // light in a light application: its text takes the colour made for that.
  QPalette boxPal = pal;
  boxPal.setColor(QPalette::ButtonText, currentAppTheme().scheme.onSecondaryContainer);
  // A style sheet without a colour hands a tool button the application's
  // text colour again: the icon buttons name theirs.
  const QString toolColors = QStringLiteral(" QToolButton { color: %1; } QToolButton:disabled { color: %2; }")
                                 .arg(theme.textColor.name(), withOpacity(theme.textColor, 0.38).name(QColor::HexArgb));
  for (auto* w : root->findChildren<QWidget*>()) {
    if (auto* tool = qobject_cast<QToolButton*>(w)) {
      const QString sheet = tool->styleSheet();
      // Adds the colours to a sheet that names none; a tool button without a sheet gets its colour
      // from the palette below. Once added, the sheet contains "color:", so a second call does not
      // append them again.
      if (!sheet.isEmpty() && !sheet.contains(QLatin1String("color:"))) tool->setStyleSheet(sheet + toolColors);
    }
    // The order of the branches matters: a closed combo box must be caught here, before the
    // general branch gives it the branded text colour. An editable one falls through and is
    // coloured like a line edit.
    if (auto* box = qobject_cast<QComboBox*>(w); box && !box->isEditable()) box->setPalette(boxPal);
    else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) ||
             qobject_cast<QCheckBox*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QToolButton*>(w))
      w->setPalette(pal);
    else if (w->objectName() == QLatin1String("PageTitle"))
      if (auto* l = qobject_cast<QLabel*>(w)) setLabelColor(l, &AppThemeData::textColor, theme);
  }
}

// Nests screen > KugelixTheme > child > page and returns the page for the caller to fill. It
// installs the layout on `screen`, which therefore must not have one yet.
kit::Page* themedPage(QWidget* screen, const QString& objectName, const QString& title) {
  auto* themed = new KugelixTheme(new QWidget, screen);
  auto* outer = new QVBoxLayout(screen);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(themed);
  auto* page = kit::fillWithPage(themed->child(), {.objectName = objectName, .back = true});
  page->setTitle(title);
  return page;
}

// The tab indices follow the order of `labels`. QTabBar makes the first tab added the current one,
// so with labels given, index 0 is already current when the caller connects to its signals.
QTabBar* themedTabs(QWidget* parent, const QString& objectName, const QStringList& labels) {
  auto* tabs = new QTabBar(parent);
  tabs->setObjectName(objectName);
  tabs->setExpanding(true);
  tabs->setDrawBase(false);
  tabs->setStyleSheet(tabStyleSheetFor(kugelixThemeData()));
  for (const QString& label : labels) tabs->addTab(label);
  return tabs;
}

// Returns the inner column, to which the caller adds its rows; the scroll area itself goes into
// `into` and takes the free height. The viewport's content and the scroll area are coloured
// separately, since each fills its own ground.
QVBoxLayout* themedScrollColumn(QWidget* host, QVBoxLayout* into, QMargins margins, int spacing) {
  auto* scroll = new QScrollArea(host);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  applyKugelixPalette(scroll);
  auto* content = new QWidget;
  applyKugelixPalette(content);
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(margins);
  col->setSpacing(spacing);
  // The layout is in place before the content is handed over, as QScrollArea requires for the
  // content to be sized properly.
  scroll->setWidget(content);
  into->addWidget(scroll, 1);
  return col;
}

// The lazy counterpart of themedScrollColumn. `into` may be null, in which case the caller places
// the column himself, and a `maxWidth` of 0 or less sets no limit.
kit::LazyColumn* themedLazyColumn(QWidget* host, QVBoxLayout* into, QMargins margins, int spacing, int maxWidth) {
  auto* column = new kit::LazyColumn(host);
  applyKugelixPalette(column);
  applyKugelixPalette(column->widget());
  column->column()->setContentsMargins(margins);
  column->column()->setSpacing(spacing);
  if (maxWidth > 0) column->setMaxContentWidth(maxWidth);
  if (into) into->addWidget(column, 1);
  return column;
}

void setLazyFooter(kit::LazyColumn* column, QWidget* footer) {
  // After the spacer the rows are inserted above, before the closing stretch.
  auto* col = column->column();
  footer->setParent(col->parentWidget());
  // With rows, spacer and stretch in the column, count is 3 and the footer lands at index 2,
  // pushing the stretch to 3. An earlier footer is not removed: a second call puts its widget
  // below the first.
  col->insertWidget(col->count() - 1, footer);
}

void restoreLazyScroll(kit::LazyColumn* column, int value, int viewportHeight) {
  if (value <= 0) return;
  // A scroll bar cuts a value off at its maximum, so the rows down to the old position must exist
  // first. For value 900 and a viewport of 600 the content needs a height of 1500; if the rows
  // built so far reach 1200, the rest is built too.
  if (column->builtRows() < column->rowCount() && column->widget()->sizeHint().height() < value + viewportHeight)
    column->buildAll();
  column->verticalScrollBar()->setValue(value);
}

QLabel* emptyState(QVBoxLayout* col, QWidget* parent, char32_t icon, int iconSize, const QColor& iconColor,
                   const QString& text, const QString& objectName) {
  const auto theme = kugelixThemeData();
  // This stretch and the equal one at the end centre icon and text vertically, provided the column
  // holds no other stretch.
  col->addStretch(1);
  auto* i = iconLabel(icon, iconSize, iconColor, parent);
  i->setAlignment(Qt::AlignCenter);
  col->addWidget(i);
  col->addSpacing(12);
  auto* t = styledLabel(text, theme.text.bodyLarge, theme, onSurfaceVariantOf, parent);
  t->setObjectName(objectName);
  t->setAlignment(Qt::AlignCenter);
  t->setWordWrap(true);
  col->addWidget(t);
  col->addStretch(1);
  return t;
}

// Builds the branded body of a dialog. `fill` runs right away and adds the content to the column
// of the frame's child; the input colours follow, because they are applied to the widgets found at
// that moment.
QWidget* themedDialogBody(AppDialog& d, const QString& objectName, int minWidth, QMargins margins, int spacing,
                          const std::function<void(KugelixTheme* body, QVBoxLayout* col)>& fill) {
  d.setObjectName(objectName);
  d.setOwnColours(kugelixThemeData());
  auto* body = new KugelixTheme(new QWidget);
  // The dialog's surface shows through: filled with the screens' ground the
  // sheet would stand as a dark hole in its frame, as if under the scrim.
  body->setAutoFillBackground(false);
  body->setMinimumWidth(minWidth);
  auto* col = new QVBoxLayout(body->child());
  col->setContentsMargins(margins);
  col->setSpacing(spacing);
  fill(body, col);
  applyKugelixInputs(body);
  return body;
}

// ---- session ----

std::optional<QString> ChallengeSession::organizationId() {
  // Three cases give no organization: the provider has no data yet, its data says there is none,
  // or the id is an empty string.
  const auto& v = c_.currentOrganizationIdProvider().value();
  if (!v.data || !*v.data || (*v.data)->isEmpty()) return std::nullopt;
  return **v.data;
}

QString ChallengeSession::organizationIdOrDefault() {
  return organizationId().value_or(db::AppDatabase::kDefaultOrganizationId);
}

// The member and his rights are read from the session in force: the player
// and permission providers follow a sign-in only on the event loop, and a
// write must not act for the member signed in before.
std::optional<QString> ChallengeSession::playerId() { return providers::playerIdInForce(c_); }

// As long as the provider has no data, the mode counts as off.
bool ChallengeSession::readOnly() { return c_.readOnlyModeProvider().value().data.value_or(false); }

bool ChallengeSession::managesArea() {
  return auth::offers(QStringLiteral("challenges.create"), providers::userInForce(c_));
}

// Read-only mode withdraws the editing but not the role: managesArea stays true in it, so a caller
// can still tell a manager from a plain member.
bool ChallengeSession::canEdit() { return managesArea() && !readOnly(); }

bool ChallengeSession::recordsForHimself() {
  // the rule the server holds his attempts to
  return playerId() && auth::offers(QStringLiteral("challenges.record"), providers::userInForce(c_), {.own = true});
}

// ---- colours and labels ----

QColor statusColor(int64_t status, const AppThemeData& theme) {
  // Status 1 is active, 2 finished, and any other value is treated as a draft. statusLabel makes
  // the same split, so a new status has to be added to both.
  if (status == 1) return theme.scheme.primary;
  if (status == 2) return theme.scheme.tertiaryOrSecondary();
  return theme.scheme.outline;
}

QString statusLabel(int64_t status) {
  const auto& l = ccL10n();
  return l(status == 1 ? tx::statusActive : status == 2 ? tx::statusFinished : tx::statusDraft);
}

QColor difficultyColor(int64_t difficulty) {
  // Values outside 1 to 5 are pulled to the nearest end: 0 is shown green like 1, and 9 becomes 5
  // and is shown red. Levels 4 and 5 share the red.
  switch (std::clamp<int64_t>(difficulty, 1, 5)) {
    case 1: return QColor(0x4C, 0xAF, 0x50);
    case 2: return QColor(0xFF, 0xB3, 0x00);
    case 3: return QColor(0xFF, 0x70, 0x43);
    default: return QColor(0xE5, 0x39, 0x35);
  }
}

QColor rankColor(RewardRank rank) {
  switch (rank) {
    case RewardRank::starter: return QColor(0xB0, 0x7A, 0x43);
    case RewardRank::aufsteiger: return QColor(0x6F, 0xB1, 0xC7);
    case RewardRank::champion: return QColor(0xE3, 0xB2, 0x3C);
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    // With no default case, a compiler that checks switches can report a rank added later and
    // forgotten here.
    case RewardRank::legende: break;
  }
  return QColor(0x8E, 0x6B, 0xD8);
}

QString rankBadgeAsset(RewardRank rank) {
  switch (rank) {
    case RewardRank::starter: return QStringLiteral(":/assets/challenge_rewards/svg/badge_01_starter.svg");
    case RewardRank::aufsteiger: return QStringLiteral(":/assets/challenge_rewards/svg/badge_02_aufsteiger.svg");
    case RewardRank::champion: return QStringLiteral(":/assets/challenge_rewards/svg/badge_03_champion.svg");
    case RewardRank::legende: break;
  }
  return QStringLiteral(":/assets/challenge_rewards/svg/badge_04_legende.svg");
}

// ---- rank badge ----

RewardBadgeWidget::RewardBadgeWidget(RewardRank rank, int size, bool animate, QWidget* parent)
    : QWidget(parent), rank_(rank), size_(size) {
  setObjectName(QStringLiteral("RewardBadge"));
  setFixedSize(size, size);
  setAccessibleName(QStringLiteral("Rang ") + toString(rank));
  setToolTip(rewardRankName(ccL10n(), rank));
  // Without animation neither the entry nor the glow is created, and the pointers are tested
  // wherever they are used. Reduced motion overrides the caller's wish to animate.
  if (!animate || MotionPreference::reducedMotion()) return;
  // The entry: a linear fade while the scale rises from 0.82 on out-back.
  entry_ = new QVariantAnimation(this);
  entry_->setDuration(kEntryMs);
  entry_->setStartValue(0.0);
  entry_->setEndValue(1.0);
  // The animated value is both the opacity and the progress from which the scale is computed. The
  // glow has to be told of both, and the check is needed because the entry starts before the glow
  // is created and the lower ranks have none.
  connect(entry_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    opacity_ = v.toDouble();
    if (glow_) glow_->setPresence(opacity_, entryScale(opacity_));
    update();
  });
  // Set before the start so that the badge is not painted opaque for a moment before its first
  // step.
  opacity_ = 0;
  entry_->start();
  if (rank != RewardRank::champion && rank != RewardRank::legende) return;
  // The two upper ranks glow, swelling and fading back without end, in the
  // rank's colour around the badge's shape.
  const double base = rank == RewardRank::legende ? 0.55 : 0.4;
  // The pairs are the low and the high end of the swell. For a champion badge of size 60 they are
  // 0.16 to 0.4 and 7.2 to 13.2; for legende the first pair is 0.22 to 0.55, the second unchanged
  // as it depends on the size alone.
  PulsingGlow::Look look{rankColor(rank), {0.4 * base, base}, {0.12 * size, 0.22 * size}, 2 * kPulseMs, 12, 10};
  glow_ = new PulsingGlow(this, look, QStringLiteral("rank-badge|%1").arg(int(rank)), [this](QPainter& q) {
    const QPixmap& pm = picture();
    q.drawPixmap(QRectF(0, 0, size_, size_), pm, QRectF(QPointF(0, 0), pm.size()));
  });
  // Brings the new glow to the state the entry has already reached; later steps arrive through
  // valueChanged.
  glow_->setPresence(opacity_, entryScale(opacity_));
  // The widget takes ownership of the effect, so glow_ must not be deleted separately.
  setGraphicsEffect(glow_);
}

bool RewardBadgeWidget::entering() const { return entry_ && entry_->state() == QAbstractAnimation::Running; }
bool RewardBadgeWidget::pulsing() const { return glow_ && glow_->running(); }
double RewardBadgeWidget::glowValue() const { return pulsing() ? glow_->swell() : 0; }

// The pixel ratio is part of the request, so the badge stays sharp after moving to a screen with
// another one. The paint event and the glow draw from this same picture.
const QPixmap& RewardBadgeWidget::picture() {
  // The vector picture is drawn once; each frame copies it.
  return picture_.get(QSize(size_, size_), devicePixelRatioF(), quint64(rank_), [this](QPainter& q) {
    QSvgRenderer(rankBadgeAsset(rank_)).render(&q, QRectF(0, 0, size_, size_));
  });
}

double RewardBadgeWidget::entryScale(double v) {
  static const QEasingCurve outBack(QEasingCurve::OutBack);
  // Out-back runs past its goal and returns, so the scale exceeds 1 on the way: at v = 0.5 the
  // curve gives about 1.09 and the scale is about 1.016. The ends are exact, 0.82 at 0 and 1 at 1.
  return 0.82 + 0.18 * outBack.valueForProgress(std::clamp(v, 0.0, 1.0));
}

void RewardBadgeWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setOpacity(opacity_);
  // The offset of half the difference keeps the badge centred while it grows. During the overshoot
  // a badge of 60 is about 61 wide, so the offset turns slightly negative and the widget's edge
  // clips the rest.
  const double side = size_ * entryScale(opacity_);
  const QPixmap& pm = picture();
  p.drawPixmap(QRectF((size_ - side) / 2, (size_ - side) / 2, side, side), pm, QRectF(QPointF(0, 0), pm.size()));
}

// ---- actions and dialogs ----

namespace {

// "Abbrechen" (closing with `cancelResult`) and the filled action button, in the dialog's row.
void dialogButtons(AppDialog& d, const QString& confirmLabel, bool destructive, QVariant cancelResult,
                   std::function<QVariant()> result) {
  d.addButton(ccL10n()(texts::clubChallenges::cancel), AppDialog::Button::plain, [&d, cancelResult] {
     d.finish(cancelResult);
   })->setObjectName(QStringLiteral("CancelButton"));
  // `result` is called at the click, while the dialog's fields still exist, and its value is
  // passed to finish. Reading the fields in `done` instead would mean touching widgets that may be
  // gone.
  d.addButton(confirmLabel, destructive ? AppDialog::Button::destructive : AppDialog::Button::primary,
              [&d, result = std::move(result)] { d.finish(result()); })
      ->setObjectName(QStringLiteral("ConfirmButton"));
}

// A dialog whose content sits in a column under the branded theme.
template <class T>
void themedDialog(QWidget* from, const QString& objectName, QMargins margins, int spacing,
                  const std::function<void(AppDialog&, QWidget*, QVBoxLayout*)>& fill,
                  std::function<void(std::optional<T>)> done, int minWidth = 360) {
  // The builder holds `fill` and the other arguments by reference, so it must run before this
  // function returns. `done` is moved, as it is called later, when the dialog closes.
  showAppDialogAsync<T>(
      from,
      [&](AppDialog& d) -> QWidget* {
        return themedDialogBody(d, objectName, minWidth, margins, spacing,
                                [&](KugelixTheme* body, QVBoxLayout* col) { fill(d, body, col); });
      },
      std::move(done));
}

}  // namespace

// Stops each exception here, reports it under `origin` and returns false, so callers can go on
// with their own handling. Nothing is rolled back: what the action did before it threw remains
// done.
bool runGuarded(const QString& origin, const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (...) {
    kx::reportEscapedFailure(std::current_exception(), origin);
    return false;
  }
}

kit::ConfirmSpec brandedQuestion(const QString& objectName, const QString& title, const QString& text,
                                 const QString& confirmLabel, bool destructive) {
  return {.title = title,
          .message = text,
          .cancel = ccL10n()(texts::clubChallenges::cancel),
          .confirm = confirmLabel,
          .destructive = destructive,
          .objectName = objectName,
          .theme = kugelixThemeData()};
}

// Adds the close button after the caller's content. No result is passed on, so a caller cannot
// learn from here when the dialog closed.
void infoDialog(QWidget* from, const QString& objectName, const std::function<void(QWidget*, QVBoxLayout*)>& fill) {
  themedDialog<bool>(
      from, objectName, QMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l), Spacing::m,
      [&](AppDialog& d, QWidget* body, QVBoxLayout* col) {
        fill(body, col);
        d.addButton(ccL10n()(texts::clubChallenges::close), AppDialog::Button::plain, [&d] {
           d.finish(true);
         })->setObjectName(QStringLiteral("CloseButton"));
      },
      {}, 320);
}

// Has no buttons of its own. The entries added by `fill` receive the dialog and have to finish it
// themselves.
void sheetDialog(QWidget* from, const QString& objectName, const std::function<void(AppDialog&, QVBoxLayout*)>& fill) {
  themedDialog<bool>(from, objectName, QMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l), Spacing::xs,
                     [&](AppDialog& d, QWidget*, QVBoxLayout* col) { fill(d, col); }, {});
}

// The texts are labels laid out inside a button whose own text is empty. That is why the
// accessible name is set by hand below; a screen reader would otherwise find no name.
QPushButton* sheetEntry(const QString& title, const QString& subtitle, char32_t icon, QWidget* parent) {
  const auto theme = kugelixThemeData();
  // In the branded colours: the application's own would ink its texts for a light surface.
  auto* b = kit::makeButton(kit::ButtonKind::text, QString(),
                            {.parent = parent, .look = kit::ButtonLook::toolkit, .theme = &theme});
  auto* row = new QHBoxLayout(b);
  row->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  row->setSpacing(Spacing::m);
  row->addWidget(iconLabel(icon, 24, &ColorScheme::primary, theme, b));
  auto* col = new QVBoxLayout;
  col->setSpacing(0);
  auto* t = styledLabel(title, theme.text.bodyLarge, theme, &AppThemeData::textColor, b);
  // Plain text, so that a title containing tags is shown as written rather than rendered as rich
  // text.
  t->setTextFormat(Qt::PlainText);
  col->addWidget(t);
  if (!subtitle.isEmpty()) col->addWidget(styledLabel(subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf, b));
  row->addLayout(col, 1);
  // A label in a button draws in the button's text role, which the
  // application inks for its own surfaces (dark in a light application):
  // these draw in the inks they were given.
  for (auto* label : b->findChildren<QLabel*>()) label->setForegroundRole(QPalette::WindowText);
  // A push button measures its own text, not its inner layout, so the height is given here: 48 for
  // the title alone, 60 with a subtitle.
  b->setMinimumHeight(subtitle.isEmpty() ? 48 : 60);
  b->setAccessibleName(title);
  return b;
}

void askText(QWidget* from, const QString& objectName, const QString& title, const QString& label,
             const QString& initial, const QString& confirmLabel, int most,
             std::function<void(std::optional<QString>)> done) {
  const auto theme = kugelixThemeData();
  themedDialog<QString>(
      from, objectName, QMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l), Spacing::m,
      [&](AppDialog& d, QWidget* body, QVBoxLayout* col) {
        col->addWidget(styledLabel(title, theme.text.headlineSmall, theme, &AppThemeData::textColor, body));
        col->addWidget(styledLabel(label, theme.text.labelMedium, theme, onSurfaceVariantOf, body));
        auto* edit = new QLineEdit(initial, body);
        edit->setObjectName(QStringLiteral("TextField"));
        kit::boundText(edit, most);
        col->addWidget(edit);
        dialogButtons(d, confirmLabel, false, QVariant(), [edit] { return QVariant(edit->text().trimmed()); });
      },
      [done = std::move(done)](std::optional<QString> r) {
        if (!done) return;
        // Cancelling finishes with an invalid QVariant, which reads as a null string, and becomes
        // "no answer" here. A confirmed but empty field is an empty, non-null string and is passed
        // on as an answer.
        if (r && r->isNull()) r.reset();
        done(r);
      });
}

// `fill` builds the form and returns the function that reads it. The result travels through the
// dialog as a list of two, the choice and the data: 0 with the collected data for save, 1 with an
// invalid value for delete.
void formDialog(QWidget* from, const QString& objectName, const QString& title, bool offerDelete,
                const std::function<std::function<QVariant()>(QWidget* body, QVBoxLayout* col)>& fill,
                std::function<void(std::optional<FormAnswer>)> done) {
  const auto theme = kugelixThemeData();
  themedDialog<QVariantList>(
      from, objectName, QMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::l), Spacing::m,
      [&](AppDialog& d, QWidget* body, QVBoxLayout* col) {
        auto* t = styledLabel(title, theme.text.headlineSmall, theme, &AppThemeData::textColor, body);
        t->setTextFormat(Qt::PlainText);
        col->addWidget(t);
        auto collect = fill(body, col);
        dialogButtons(d, ccL10n()(tx::save), false, QVariant(), [collect] {
          // A form without a collector is still savable and yields an invalid value as its data.
          return QVariant(QVariantList{0, collect ? collect() : QVariant()});
        });
        if (offerDelete)
          d.addAsideButton(
               ccL10n()(tx::deleteLabel),
               [&d] {
                 d.finish(QVariant(QVariantList{1, QVariant()}));
               },
               true)
              ->setObjectName(QStringLiteral("DeleteButton"));
      },
      [done = std::move(done)](std::optional<QVariantList> r) {
        if (!done) return;
        // Cancelling gives no list or an empty one; both are reported as no answer, so at(0) and
        // at(1) below are within range.
        if (!r || r->size() != 2) return done(std::nullopt);
        done(FormAnswer{r->at(0).toInt() == 1 ? FormChoice::remove : FormChoice::save, r->at(1)});
      });
}

// Writes to the active members of the challenge's own organization who have not opted out of
// challenges; an unset choice counts as taking part. Returns how many want such messages: of 10
// recipients with 3 who muted the kind it is 7, though the broadcast is given all 10.
int notifyChallengeActive(providers::ProviderContainer& c, const db::ClubChallenge& challenge) {
  QStringList recipients;
  for (const auto& p : providers::masterDataProviders(c).playersRepositoryProvider().all())
    if (p.organizationId == challenge.organizationId && p.active && !p.challengeOptOut.value_or(false))
      recipients << p.id;
  if (recipients.isEmpty()) return 0;
  MessagesRepository inbox(c.databaseProvider());
  // Those who muted the kind get nothing and are not counted.
  const int wanting = int(inbox.internalRecipients(recipients, db::MessageKind::clubChallengeBroadcast).size());
  // Stored as what it says, so that each member reads it in his own language.
  inbox.broadcast(storedText(texts::clubChallenges::notifyBody, {challenge.title}),
                  db::MessageKind::clubChallengeBroadcast, challenge.organizationId, recipients,
                  storedText(texts::clubChallenges::notifyTitle));
  return wanting;
}

void showSuccess(QWidget* from, const QString& text) {
  KugelixSnackBar::show(from, text, 4000, KugelixSnackBarKind::success);
}

// ---- rank progress card ----

QString rankProgressSentence(const RankProgress& progress, std::optional<int64_t> totalPoints) {
  const auto& l = ccL10n();
  // No next rank means the top one is reached, and from there the points count towards prestige
  // levels. At level 2 with 300 points missing, the sentence names 300 and level 3. Without the
  // total the prestige is unknown, and the next line just states the top rank.
  if (!progress.next && totalPoints) {
    const auto pp = RewardRanks::prestigeProgress(*totalPoints);
    return l(tx::pointsToPrestige).arg(pp.remaining).arg(pp.level + 1);
  }
  if (!progress.next) return l(tx::topRankReached);
  return l.plural(progress.remaining, tx::pointToNext, tx::pointsToNext)
      .arg(progress.remaining)
      .arg(rewardRankName(l, *progress.next));
}

namespace {

class ProgressBarLine : public QWidget {
 public:
  ProgressBarLine(double value, QColor color, QWidget* parent) : QWidget(parent), value_(value), color_(color) {
    setFixedHeight(8);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(color_, 0.16));
    p.drawRoundedRect(rect(), 4, 4);
    // The share is held between 0 and 1, so the fill cannot leave the track: at a width of 200 a
    // value of 0.35 gives 70 and a value of 1.4 gives 200. At 0 the fill is left out.
    QRectF fill(0, 0, width() * std::clamp(value_, 0.0, 1.0), height());
    p.setBrush(color_);
    if (fill.width() > 0) p.drawRoundedRect(fill, 4, 4);
  }

 private:
  double value_;
  QColor color_;
};

}  // namespace

RankProgressCard::RankProgressCard(const RankProgress& progress, const std::optional<QString>& title,
                                   std::optional<int64_t> totalPoints, const AppThemeData& theme, QWidget* parent)
    : QFrame(parent) {
  setObjectName(QStringLiteral("RankProgressCard"));
  const QColor accent = rankColor(progress.rank);
  // The selector names the card's object name, so background and border stay off the labels
  // inside; the two must match. Because of this sheet the palette keeper passes the card over, and
  // the labels take their colours from `theme`.
  setStyleSheet(QStringLiteral("#RankProgressCard { background: %1; border: 1px solid %2; border-radius: %3px; }")
                    .arg(theme.card.color.name(), theme.card.border.value_or(theme.divider).name())
                    .arg(theme.card.radius));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  row->setSpacing(Spacing::m);
  row->addWidget(new RewardBadgeWidget(progress.rank, 60, true, this));
  auto* col = new QVBoxLayout;
  col->setSpacing(Spacing::xs);
  if (title) col->addWidget(styledLabel(*title, theme.text.labelSmall, theme, onSurfaceVariantOf, this));
  // The same condition as in rankProgressSentence, so that the bar, the stars and the sentence
  // speak of the same goal.
  const bool prestige = !progress.next && totalPoints;
  const auto pp = prestige ? RewardRanks::prestigeProgress(*totalPoints) : PrestigeProgress{};
  auto* nameRow = new QHBoxLayout;
  nameRow->setSpacing(Spacing::xs);
  rank_ =
      styledLabel(rewardRankName(ccL10n(), progress.rank), theme.text.titleMedium.withWeight(700), theme, accent, this);
  rank_->setObjectName(QStringLiteral("RankName"));
  nameRow->addWidget(rank_);
  if (prestige && pp.level > 0) {
    // Up to level 5 each level is a star; beyond that one star is followed by the number, so level
    // 3 shows three stars and level 7 shows one star and "×7". Level 0 shows none.
    const int n = pp.level > 5 ? 1 : int(pp.level);
    for (int i = 0; i < n; ++i) nameRow->addWidget(iconLabel(kit::icons::star, 14, accent, this));
    if (pp.level > 5)
      nameRow->addWidget(styledLabel(QStringLiteral("×") + QString::number(pp.level),
                                     theme.text.labelSmall.withWeight(700), theme, accent, this));
  }
  nameRow->addStretch(1);
  col->addLayout(nameRow);
  bar_ = prestige ? pp.progress : progress.progress;
  col->addWidget(new ProgressBarLine(bar_, accent, this));
  sentence_ =
      styledLabel(rankProgressSentence(progress, totalPoints), theme.text.bodySmall, theme, onSurfaceVariantOf, this);
  sentence_->setObjectName(QStringLiteral("RankSentence"));
  sentence_->setWordWrap(true);
  col->addWidget(sentence_);
  row->addLayout(col, 1);
}

// Read back from the label, so it returns the name as displayed, in the language the card was
// built in and without the stars.
QString RankProgressCard::rankText() const { return rank_->text(); }
QString RankProgressCard::sentence() const { return sentence_->text(); }

}  // namespace kx::clubchallenges

#include "moc_challenge_widgets.cpp"
