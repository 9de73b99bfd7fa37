/*
 * Shows the club's challenges as a searchable, filterable list with bulk editing. Changes in the
 * watched providers, filter choices and resizes lead to rebuild(), which derives the passing
 * challenges and copies what their rows need into a shared snapshot, rows_. A key over everything
 * outside the cards then decides the path: if it is unchanged, refreshCards() swaps single cards,
 * otherwise the app bar, filter bar, list and floating button are made anew. Cards are built
 * lazily by buildRow() from the snapshot, and their callbacks lead back to the screen's methods.
 * Filter fields are set before a rebuild, because the bar and list are drawn purely from them.
 */
#include "features/club_challenges/club_challenges_screen.h"

#include "shared/admin/test_data_actions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/challenges/challenge_scoring.h"
#include "core/challenges/reward_ranks.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/events/event_rules.h"
#include "core/photos/player_photo_storage.h"
#include "core/players/player_classes.h"
#include "core/settings/list_filters_controller.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_motion.h"
#include "features/club_challenges/challenge_pages.h"
#include "shared/widgets/kit.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/theme_sourced.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

// Fixed accents that stay the same in a light and a dark theme, unlike the colours taken from the
// theme's scheme.
const QColor kAmber(0xFF, 0xC1, 0x07), kDoneGreen(0x34, 0xD3, 0x99), kStreakOrange(0xFF, 0x70, 0x43);

// Returns the text label, not the widget to lay out. Icon and label sit in a host widget that is
// stored as a property on the label, so a caller can still name the label and then fetch the host
// with chipWidget(). Adding the returned label itself to a layout would pull it away from its
// icon.
QLabel* chip(char32_t icon, const QString& text, const QColor& color, const AppThemeData& theme, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  row->addWidget(iconLabel(icon, 13, color, w));
  auto* label = new ElidedLabel(text, w);
  label->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
  setLabelColor(label, color);
  row->addWidget(label);
  label->setProperty("kxChipHost", QVariant::fromValue<QObject*>(w));
  return label;
}

// Gives back the host that chip() stored. A label made elsewhere lacks the property, and the
// result is then null.
QWidget* chipWidget(QLabel* label) { return qobject_cast<QWidget*>(label->property("kxChipHost").value<QObject*>()); }

// The background is written with its alpha (HexArgb), because the plain colour name drops it. A
// status tint of 0.14 opacity would otherwise turn into a solid block. The text colour is written
// without alpha, so it is drawn opaque.
QWidget* pill(const QString& text, const QColor& fg, const QColor& bg, const AppThemeData& theme, QWidget* parent,
              const QString& name = {}) {
  auto* l = styledLabel(text, theme.text.labelSmall.withWeight(700), theme, fg, parent);
  if (!name.isEmpty()) l->setObjectName(name);
  l->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; padding: 2px 8px; color: %2; }")
                       .arg(withOpacity(bg, bg.alphaF()).name(QColor::HexArgb), fg.name()));
  return l;
}

// The heading over the challenges of one status, with their number.
QWidget* sectionHeader(int64_t status, const QHash<int64_t, int>& perStatus, const AppThemeData& theme,
                       QWidget* parent) {
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("SectionHeader"));
  auto* hr = new QHBoxLayout(header);
  hr->setContentsMargins(Spacing::xs, Spacing::m, 0, 0);
  hr->setSpacing(Spacing::s);
  hr->addWidget(
      styledLabel(statusLabel(status), theme.text.titleSmall.withWeight(700), theme, &ColorScheme::primary, header));
  // A status missing from the map reads as 0, so the header can be built for it without a prior
  // check.
  hr->addWidget(pill(QString::number(perStatus.value(status)), theme.scheme.onPrimaryContainer,
                     theme.scheme.primaryContainer, theme, header));
  auto* rule = new QFrame(header);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(theme.divider.name()));
  // The stretch goes to the thin line alone: title and number keep their own width and the line
  // fills the rest of the row.
  hr->addWidget(rule, 1);
  return header;
}

// The comparison is exact, including case. A missing type becomes an empty string and ends, like
// any other text not listed here, at the general sports icon.
char32_t disciplineIcon(const std::optional<QString>& type) {
  const QString t = type.value_or(QString());
  if (t == QLatin1String("Präzision") || t == QLatin1String("Technik") || t == QLatin1String("Konstanz"))
    return kit::icons::target;
  if (t == QLatin1String("Team")) return kit::icons::group;
  if (t == QLatin1String("Distanz") || t == QLatin1String("Weite")) return kit::icons::ruler;
  return kit::icons::sports;
}

// Gives a null pixmap when there is no image, when the stored data can't be decoded, or when the
// decoded bytes aren't a readable picture. Callers need just one isNull() test to choose their
// fallback.
QPixmap pictureOf(const db::ClubChallengeImage* image) {
  if (!image) return {};
  const auto bytes = decodePlayerPhoto(image->data);
  QPixmap px;
  if (bytes) px.loadFromData(*bytes);
  return px;
}

// A round avatar showing a picture cropped to fill, or a text on a tint.
class RoundAvatar : public QWidget {
 public:
  RoundAvatar(QPixmap px, QString text, QColor color, const AppThemeData& theme, int radius, QWidget* parent)
      : QWidget(parent), px_(std::move(px)), text_(std::move(text)), color_(color), theme_(theme) {
    // The size is fixed at twice the radius: the list card passes 24 and gets a 48 by 48 circle.
    setFixedSize(radius * 2, radius * 2);
    setObjectName(QStringLiteral("ChallengeAvatar"));
  }
  bool hasPicture() const { return !px_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(rect());
    p.setClipPath(clip);
    // The tint is laid down first, so it backs the text and also shows through transparent parts
    // of a picture.
    p.fillRect(rect(), withOpacity(color_, 0.14));
    if (!px_.isNull()) {
      // Expanding keeps the proportions and covers the whole square; the offsets then centre the
      // surplus, which the round clip cuts away. A 200 by 100 picture in a 48 by 48 avatar is
      // scaled to 96 by 48 and drawn at x = -24, so both sides lose 24 pixels.
      const QPixmap s = px_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, s);
      return;
    }
    p.setPen(color_);
    p.setFont(theme_.text.titleMedium.withWeight(700).toFont(theme_.fontFamily));
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QPixmap px_;
  QString text_;
  QColor color_;
  AppThemeData theme_;
};

// A card frame painted with a rounded outline (and optional gradient).
class PaintedCard : public QFrame {
 public:
  PaintedCard(QColor border, double borderWidth, QColor fill, int radius, QWidget* parent)
      : QFrame(parent), border_(border), width_(borderWidth), fill_(fill), radius_(radius) {}
  // Runs when the left button is released inside the card. Left empty, the card ignores clicks.
  std::function<void()> onTap;
  QLinearGradient* gradient = nullptr;
  QGradientStops stops;
  // A valid gradientFrom switches the card from the plain fill to a gradient running left to
  // right, so both colours have to be set together. A default QColor is invalid and keeps the
  // fill.
  QColor gradientFrom, gradientTo;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the outline is moved inwards by half its width. With a
    // border of 1.5 the rectangle shrinks by 0.75 on each side and the line stays fully inside the
    // widget instead of being cut off.
    const QRectF r = QRectF(rect()).adjusted(width_ / 2, width_ / 2, -width_ / 2, -width_ / 2);
    p.setPen(width_ > 0 ? QPen(border_, width_) : Qt::NoPen);
    if (gradientFrom.isValid()) {
      QLinearGradient g(r.topLeft(), r.topRight());
      g.setColorAt(0, gradientFrom);
      g.setColorAt(1, gradientTo);
      p.setBrush(g);
    } else {
      p.setBrush(fill_);
    }
    p.drawRoundedRect(r, radius_, radius_);
  }
  // Testing the position lets the user cancel a press by dragging off the card before letting go.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap) onTap();
  }

 private:
  QColor border_;
  double width_;
  QColor fill_;
  int radius_;
};

}  // namespace

// ---- the list card ----

ChallengeCard::ChallengeCard(const ChallengeCardData& d, const AppThemeData& theme, QWidget* parent)
    : QFrame(parent), id_(d.challenge->id) {
  // d.challenge must not be null: it was already read for id_ and is read throughout. The card
  // copies the texts, colours and callbacks it needs here and keeps no pointer into d, so the data
  // may go away after construction.
  const auto& l = ccL10n();
  const auto& c = *d.challenge;
  setObjectName(QStringLiteral("ChallengeCard"));
  setCursor(Qt::PointingHandCursor);
  statusColor_ = statusColor(c.status, theme);
  primary_ = theme.scheme.primary;
  // The outline state, read again in paintEvent(). Selection wins over "open", and "open" marks a
  // challenge that can be logged now and isn't done yet. While selecting, an unselected card has
  // no outline.
  border_ = d.selected                                 ? QStringLiteral("selected")
            : (d.onLog && !d.done && !d.selectionMode) ? QStringLiteral("open")
                                                       : QString();
  // One click target with two meanings: in selection mode a click on the card toggles it,
  // otherwise it opens the detail page.
  tap_ = d.selectionMode ? d.onToggleSelect : d.onOpen;
  const QColor muted = onSurfaceVariantOf(theme);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, Spacing::m, 0);
  row->setSpacing(Spacing::m);
  if (d.selectionMode) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("SelectBox"));
    // The state is set before the signal is connected. The other way round, building a selected
    // card would emit toggled and flip its id straight out of the selection.
    box->setChecked(d.selected);
    // The new check state is ignored, since the callback flips the membership itself. This holds
    // as long as the box starts out equal to the selection.
    connect(box, &QCheckBox::toggled, this, [f = d.onToggleSelect](bool) {
      if (f) f();
    });
    row->addSpacing(Spacing::s);
    row->addWidget(box);
  }
  auto* stripe = new QWidget(this);
  stripe->setFixedWidth(5);
  stripe->setStyleSheet(QStringLiteral("background: %1; border-top-left-radius: 12px; border-bottom-left-radius: 12px;")
                            .arg(statusColor_.name()));
  row->addWidget(stripe);
  row->addWidget(new RoundAvatar(pictureOf(d.image), QString::number(c.difficulty), statusColor_, theme, 24, this));

  auto* main = new QVBoxLayout;
  main->setContentsMargins(0, Spacing::m, 0, Spacing::m);
  main->setSpacing(Spacing::xs);
  auto* title = new ElidedLabel(c.title, this);
  title->setObjectName(QStringLiteral("CardTitle"));
  title->setTextFormat(Qt::PlainText);
  title->setFont(theme.text.titleSmall.withWeight(600).toFont(theme.fontFamily));
  setLabelColor(title, &AppThemeData::textColor, theme);
  main->addWidget(title);
  auto* chipsHost = new QWidget(this);
  auto* chips = new FlowLayout(6, 4, chipsHost);
  chips->setContentsMargins(0, 0, 0, 0);
  // The difficulty as flames.
  flames_ = int(std::clamp<int64_t>(c.difficulty, 1, 5));
  // The colour follows the raw difficulty, while the number of flames is clamped to 1 to 5. A
  // difficulty of 0 shows one flame and a 9 shows five, though the avatar still prints the raw
  // number.
  flameColor_ = difficultyColor(c.difficulty);
  auto* flames = new QWidget(chipsHost);
  flames->setObjectName(QStringLiteral("DifficultyChip"));
  auto* fr = new QHBoxLayout(flames);
  fr->setContentsMargins(0, 0, 0, 0);
  fr->setSpacing(0);
  for (int i = 0; i < flames_; ++i) fr->addWidget(iconLabel(kit::icons::fire, 14, flameColor_, flames));
  chips->addWidget(flames);
  if (!c.catalogType.value_or(QString()).trimmed().isEmpty())
    chips->addWidget(
        chipWidget(chip(disciplineIcon(c.catalogType), c.catalogType->trimmed(), muted, theme, chipsHost)));
  const QColor tertiary = theme.scheme.tertiaryOrSecondary();
  // One chip for each class parsed from the stored text. A class without a label shows its number
  // instead of vanishing.
  for (int cls : parsePlayerClasses(c.performanceClasses))
    chips->addWidget(chipWidget(
        chip(kit::icons::group, playerClassLabel(l, cls).value_or(QString::number(cls)), tertiary, theme, chipsHost)));
  if (!c.targetGroupIds.value_or(QString()).trimmed().isEmpty())
    chips->addWidget(
        chipWidget(chip(kit::icons::workspaces, l(tx::groupsOnly), theme.scheme.secondary, theme, chipsHost)));
  // Scoring mode 1 means that the lower result wins; every other value is shown as higher is
  // better.
  chips->addWidget(chipWidget(c.scoringMode == 1
                                  ? chip(kit::icons::arrowDownward, l(tx::lowerIsBetter), muted, theme, chipsHost)
                                  : chip(kit::icons::arrowUpward, l(tx::higherIsBetter), muted, theme, chipsHost)));
  // Nobody taking part means no chip, rather than a chip with a zero.
  if (d.participants > 0)
    chips->addWidget(chipWidget(chip(kit::icons::group, QString::number(d.participants), muted, theme, chipsHost)));
  // The leader is named only once the status is 2, the value that the bulk action "finish" sets.
  // The name may already be present in the data of a running challenge, but it isn't shown then.
  if (c.status == 2 && d.leaderName) {
    auto* leader = chip(kit::icons::trophy, *d.leaderName, kAmber, theme, chipsHost);
    leader->setObjectName(QStringLiteral("LeaderChip"));
    chips->addWidget(chipWidget(leader));
  }
  if (d.myPlace) {
    // Text and background each fall back on their own when the theme leaves the container colour
    // undefined. An invalid QColor would otherwise end up in the pill's style sheet.
    const QColor fg =
        theme.scheme.onPrimaryContainer.isValid() ? theme.scheme.onPrimaryContainer : theme.scheme.onPrimary;
    const QColor bg = theme.scheme.primaryContainer.isValid() ? theme.scheme.primaryContainer : theme.scheme.primary;
    chips->addWidget(pill(l(tx::yourPlace).arg(*d.myPlace), fg, bg, theme, chipsHost, QStringLiteral("RankBadge")));
  }
  if (d.done) {
    auto* done = chip(kit::icons::check, l(tx::done), kDoneGreen, theme, chipsHost);
    done->setObjectName(QStringLiteral("DoneChip"));
    chips->addWidget(chipWidget(done));
  }
  main->addWidget(chipsHost);
  row->addLayout(main, 1);

  auto* right = new QVBoxLayout;
  right->setContentsMargins(0, Spacing::m, 0, Spacing::m);
  right->setSpacing(0);
  // This stretch and the equal one at the end keep points, status and button centred vertically,
  // however tall the chips make the card.
  right->addStretch(1);
  if (c.displayPoints) {
    auto* pts = styledLabel(QString::number(*c.displayPoints), theme.text.headlineSmall.withWeight(800), theme,
                            &ColorScheme::primary, this);
    pts->setObjectName(QStringLiteral("CardPoints"));
    pts->setAlignment(Qt::AlignRight);
    right->addWidget(pts);
    auto* unit = styledLabel(l(tx::pointsUnit), theme.text.labelSmall, theme, &ColorScheme::primary, this);
    unit->setAlignment(Qt::AlignRight);
    right->addWidget(unit);
    right->addSpacing(6);
  }
  right->addWidget(pill(statusLabel(c.status), statusColor_, withOpacity(statusColor_, 0.14), theme, this,
                        QStringLiteral("StatusPill")),
                   0, Qt::AlignRight);
  // A present callback is the only sign that logging is allowed; buildRow() decides that. After a
  // first result the button stays, with a replay icon instead of a plus.
  if (d.onLog) {
    right->addSpacing(Spacing::s);
    log_ = kit::makeButton(kit::ButtonKind::tonal, l(tx::logButton),
                           {.icon = d.done ? kit::icons::replay : kit::icons::add,
                            .parent = this,
                            .look = kit::ButtonLook::brandPill,
                            .theme = &theme,
                            .pointer = false,
                            .radius = 16,
                            .padding = kit::Padding{4, 12},
                            .minHeight = 32});
    log_->setObjectName(QStringLiteral("LogButton"));
    // Called without a null check because this branch is entered only with a callback present.
    connect(log_, &QPushButton::clicked, this, [f = d.onLog] { f(); });
    right->addWidget(log_, 0, Qt::AlignRight);
  }
  right->addStretch(1);
  row->addLayout(right);
}

// Draws the whole background itself and doesn't call the QFrame version. The widths are 2 for
// selected, 1.5 for open and 0 for no outline, and the rectangle is moved in by half of that so
// the line isn't clipped. The status colour fades from 0.08 opacity at the left edge to nothing at
// 55 percent of the width.
void ChallengeCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = border_ == QLatin1String("selected") ? 2 : border_ == QLatin1String("open") ? 1.5 : 0;
  const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, withOpacity(statusColor_, 0.08));
  g.setColorAt(0.55, withOpacity(statusColor_, 0));
  p.setBrush(g);
  p.setPen(w > 0 ? QPen(border_ == QLatin1String("selected") ? primary_ : withOpacity(primary_, 0.7), w) : Qt::NoPen);
  p.drawRoundedRect(r, 14, 14);
}

// Counts as a click only if the left button is released over the card, and does nothing when no
// callback was given.
void ChallengeCard::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && tap_) tap_();
}

// ---- the screen ----

ClubChallengesScreen::ClubChallengesScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), s_(c), accountButton_(accountButton) {
  setObjectName(QStringLiteral("ClubChallengesScreen"));
  // The app bar is dark in a light application too: the account name takes the area's colours.
  if (auto* account = dynamic_cast<ThemeSourced*>(accountButton)) account->setThemeSource(kugelixThemeData);
  // The stored filters are read straight into the fields, not through the setters, which would
  // write them back and rebuild before the widgets exist. A stored cadence counts as the user's
  // own choice; without one, tabChosen_ stays unset and shownCadence() gets told so.
  auto& filters = c.listFiltersControllerProvider();
  if (filters.challengesCadence()) {
    tab_ = *filters.challengesCadence();
    tabChosen_ = true;
  }
  if (filters.challengesStatus()) statusFilter_ = *filters.challengesStatus();
  classFilter_ = filters.challengesClass();
  openForMe_ = filters.challengesOpenForMe();

  auto& area = s_.area();
  challenges_ = area.clubChallengesProvider();
  summary_ = area.clubChallengeListSummaryProvider();
  attempts_ = area.myClubChallengeAttemptsProvider();
  images_ = area.clubChallengeImagesProvider();
  templates_ = area.clubChallengeTemplatesProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  groups_ = providers::masterDataProviders(c).playerGroupsStreamProvider();
  // Has to exist before the first rebuildNow() or schedule(), since both go through this pointer.
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // A change in one of these sources leads to a rebuild. The templates aren't among them: nothing
  // on the page shows them, and openTemplates() reads them when its sheet is built.
  rebuilds_->watch({challenges_.get(), summary_.get(), attempts_.get(), images_.get(), players_.get(), groups_.get(),
                    &c.permissionsProvider(), &c.readOnlyModeProvider(), &c.currentOrganizationIdProvider(),
                    &c.currentPlayerIdProvider()});

  auto* themed = new KugelixTheme(new QWidget, this);
  const auto& theme = themed->theme();
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(themed);
  page_ = kit::fillWithPage(themed->child(), {.objectName = QStringLiteral("ClubChallengesPage")});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, ccL10n()));

  bar_ = new QWidget(page_->bodyWidget());
  barCol_ = new QVBoxLayout(bar_);
  barCol_->setContentsMargins(Spacing::m, Spacing::xs, Spacing::m, Spacing::s);
  barCol_->setSpacing(Spacing::s);
  searchRow_ = new QHBoxLayout;
  searchRow_->setSpacing(Spacing::xs);
  // The field is created once and survives later rebuilds, unlike the rest of the bar, so typing
  // isn't interrupted when each letter rebuilds the list.
  search_ = new SearchField(
      ccL10n()(tx::searchHint), [this](const QString& t) { setQuery(t); }, theme, ccL10n(), bar_);
  searchRow_->addWidget(search_, 1);
  page_->bodyLayout()->addWidget(bar_);
  body_ = new QWidget(page_->bodyWidget());
  bodyLayout_ = new QVBoxLayout(body_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(body_, 1);
  fabController_ = new ScrollAwareFabController(this);
  // Comes last because it fills the page, bar and body and uses the button's controller, which all
  // have to exist by now.
  rebuild();
}

ClubChallengesScreen::~ClubChallengesScreen() = default;

void ClubChallengesScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// query_ is set before the field's text. If setting the text reports a change back to this method,
// the second call finds the same query and returns at the first line, so the two can't call each
// other endlessly. The query isn't part of storeFilters() and therefore isn't kept with the other
// filters.
void ClubChallengesScreen::setQuery(const QString& q) {
  if (q == query_) return;
  query_ = q;
  if (search_->text() != q) search_->setText(q);
  rebuildNow();
}

// Marks the tab as chosen by the user, which is also what lets storeFilters() save it.
void ClubChallengesScreen::selectTab(int64_t tab) {
  tab_ = tab;
  tabChosen_ = true;
  storeFilters();
  rebuildNow();
}

void ClubChallengesScreen::setStatusFilter(std::optional<int64_t> s) {
  statusFilter_ = s;
  storeFilters();
  rebuildNow();
}

// The cadence is saved only after the user has picked a tab. Otherwise a tab shown merely by
// default would come back next time as if it had been chosen.
void ClubChallengesScreen::storeFilters() {
  auto& f = s_.container().listFiltersControllerProvider();
  if (tabChosen_) f.setChallengesCadence(int(tab_));
  f.setChallengesStatus(statusFilter_ ? std::optional<int>(int(*statusFilter_)) : std::nullopt);
  f.setChallengesClass(classFilter_);
  f.setChallengesOpenForMe(openForMe_);
}

// Starts from an empty set, so ids left from an earlier round can't slip into a bulk action.
void ClubChallengesScreen::startSelection() {
  selectionMode_ = true;
  selected_.clear();
  rebuildNow();
}

// Called from a card's own click or checkbox, and the rebuild replaces that card because the
// selection is part of the frame key. The rebuild is therefore scheduled, so that the handler can
// return first.
void ClubChallengesScreen::toggleSelect(const QString& id) {
  if (selected_.contains(id)) selected_.remove(id);
  else selected_.insert(id);
  rebuilds_->schedule();
}

void ClubChallengesScreen::selectAllShown() {
  // True when every shown challenge is selected, which turns the action into "select none". With
  // A, B and C shown and A and D selected, the first call leaves A, B, C and D; the second removes
  // A, B and C and leaves D. An empty list counts as not all selected, and the loop then does
  // nothing.
  const bool all = !passingIds_.empty() && std::all_of(passingIds_.begin(), passingIds_.end(),
                                                       [&](const QString& id) { return selected_.contains(id); });
  for (const auto& id : passingIds_) {
    if (all) selected_.remove(id);
    else selected_.insert(id);
  }
  rebuildNow();
}

// Drops the selection together with the mode; both bulk actions end here once they succeed.
void ClubChallengesScreen::exitSelection() {
  selectionMode_ = false;
  selected_.clear();
  rebuildNow();
}

// Writes the status to the selected challenges in one store call. Success ends the selection mode,
// failure redraws the list with the selection intact so that the user can try again.
void ClubChallengesScreen::bulkSetStatus(int64_t status) {
  if (selected_.isEmpty()) return;
  // All or none: on a failure nothing changed and the selection remains.
  const QStringList ids(selected_.begin(), selected_.end());
  if (runGuarded(QStringLiteral("ClubChallengesScreen bulk status"), [&] { s_.store().setStatusOfAll(ids, status); }))
    exitSelection();
  else rebuildNow();
}

void ClubChallengesScreen::bulkDelete() {
  if (selected_.isEmpty()) return;
  const auto& l = ccL10n();
  // The answer may arrive after the screen is gone, so the callback holds a guarded pointer and
  // tests it before touching anything.
  QPointer<ClubChallengesScreen> self(this);
  kit::confirm(this,
               brandedQuestion(QStringLiteral("BulkDeleteDialog"), l(tx::multiSelect),
                               l(tx::bulkDeleteQuestion).arg(selected_.size()), l(tx::deleteLabel), true),
               [self](bool yes) {
                 if (!yes || !self) return;
                 // The ids are collected when the user confirms, not when the question is asked,
                 // so they match the selection at that moment.
                 const QStringList ids(self->selected_.begin(), self->selected_.end());
                 if (runGuarded(QStringLiteral("ClubChallengesScreen bulk delete"),
                                [&] { self->s_.store().deleteChallenges(ids); }))
                   self->exitSelection();
                 else self->rebuildNow();
               });
}

// Returns the cards that exist as widgets right now. The list builds rows as they scroll near, so
// this can be fewer than the passing challenges; with the empty state shown there is no list and
// the result is empty.
std::vector<ChallengeCard*> ClubChallengesScreen::cards() const {
  if (!list_) return {};
  const auto l = list_->findChildren<ChallengeCard*>();
  return std::vector<ChallengeCard*>(l.begin(), l.end());
}

// Decides on the height alone; a window exactly kCompactHeight high still gets the normal header.
// The answer is part of the frame key, so crossing the limit causes a full rebuild.
bool ClubChallengesScreen::compactHeader() const { return height() < kCompactHeight; }

// Rebuilds only when a limit is crossed: going from 590 to 610 wide schedules one, going from 610
// to 700 doesn't. The floating button lies outside the layouts and therefore has to be moved on
// each resize.
void ClubChallengesScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The header's arrangement follows the window's width and height.
  if ((e->size().width() >= 600) != (e->oldSize().width() >= 600) ||
      (e->size().height() < kCompactHeight) != (e->oldSize().height() < kCompactHeight))
    rebuilds_->schedule();
  if (fab_) fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
}

void ClubChallengesScreen::push(QWidget* screen) { nav::screenHost().pushScreen(this, screen, {}); }

void ClubChallengesScreen::openDetail(const QString& id) { push(challengePages().detail(s_.container(), id)); }

// Without a player linked to the current user there is nobody to record for, and the call does
// nothing.
void ClubChallengesScreen::openLog(const db::ClubChallenge& c) {
  if (const auto player = s_.playerId()) challengePages().recordSheet(this, s_.container(), c, *player);
}

// Offers two ways to start: from the catalog or with a blank editor. Both entries finish the sheet
// first and push the next screen afterwards, and they check the guarded pointer because the screen
// could have gone in between.
void ClubChallengesScreen::openNew() {
  const auto& l = ccL10n();
  QPointer<ClubChallengesScreen> self(this);
  sheetDialog(this, QStringLiteral("NewChallengeSheet"), [self, &l](AppDialog& d, QVBoxLayout* col) {
    auto* catalog =
        sheetEntry(l(tx::fromCatalog), l(tx::fromCatalogSubtitle), kit::icons::menuBook, col->parentWidget());
    catalog->setObjectName(QStringLiteral("FromCatalogEntry"));
    QObject::connect(catalog, &QPushButton::clicked, &d, [self, &d] {
      d.finish(true);
      if (self) self->push(challengePages().catalog(self->s_.container()));
    });
    col->addWidget(catalog);
    col->addSpacing(Spacing::s);
    auto* blank = sheetEntry(l(tx::blankChallenge), QString(), kit::icons::add, col->parentWidget());
    blank->setObjectName(QStringLiteral("BlankChallengeEntry"));
    QObject::connect(blank, &QPushButton::clicked, &d, [self, &d] {
      d.finish(true);
      if (self) self->push(challengePages().editor(self->s_.container(), EditorStart{}));
    });
    col->addWidget(blank);
  });
}

// Lists the saved templates in a sheet. The set holds the ids deleted while the sheet was being
// used; they are left out even if templates_ hasn't been read again yet. Deleting T1 and then T2
// reopens the sheet first with {T1} and then with {T1, T2}.
void ClubChallengesScreen::openTemplates(const QSet<QString>& gone) {
  const auto& l = ccL10n();
  QPointer<ClubChallengesScreen> self(this);
  sheetDialog(this, QStringLiteral("TemplatesSheet"), [self, &l, gone](AppDialog& d, QVBoxLayout* col) {
    const auto theme = kugelixThemeData();
    col->addWidget(
        styledLabel(l(tx::templates), theme.text.titleMedium, theme, &AppThemeData::textColor, col->parentWidget()));
    std::vector<db::ClubChallengeTemplate> list;
    for (const auto& t : kit::listOf(self->templates_))
      if (!gone.contains(t.id)) list.push_back(t);
    if (list.empty()) {
      auto* hint =
          styledLabel(l(tx::noTemplates), theme.text.bodyMedium, theme, onSurfaceVariantOf, col->parentWidget());
      hint->setObjectName(QStringLiteral("NoTemplatesHint"));
      hint->setWordWrap(true);
      col->addWidget(hint);
      return;
    }
    for (const auto& t : list) {
      auto* row = new QHBoxLayout;
      auto* open = sheetEntry(t.name, QString(), kit::icons::trophy, col->parentWidget());
      open->setObjectName(QStringLiteral("TemplateEntry"));
      // The template's data is copied into the handler, since the list it comes from lives only
      // while the sheet is being built.
      QObject::connect(open, &QPushButton::clicked, &d, [self, &d, data = t.data] {
        d.finish(true);
        if (self) challengePages().openTemplate(self, self->s_.container(), data);
      });
      row->addWidget(open, 1);
      auto* del = kit::makeIconButton(kit::icons::del, l(tx::deleteLabel),
                                      {.parent = col->parentWidget(), .size = 24, .look = kit::IconButtonLook::glyph});
      del->setObjectName(QStringLiteral("DeleteTemplateButton"));
      QObject::connect(del, &QToolButton::clicked, &d, [self, &d, id = t.id, gone] {
        d.finish(true);
        if (!self) return;
        // The sheet stays, without the deleted entry.
        runGuarded(QStringLiteral("TemplatesSheet delete"), [&] { self->s_.store().deleteTemplate(id); });
        // Finishing the dialog closed the old sheet, so it is opened again with the enlarged set
        // instead of being edited in place.
        self->openTemplates(QSet<QString>(gone) << id);
      });
      row->addWidget(del);
      col->addLayout(row);
    }
  });
}

// Rebuilds the top bar, the cadence tabs and the filter chips, and keeps the search field. It
// relies on shownTab_ and passingIds_ already holding the values of the current rebuild, so
// rebuild() sets them before calling it.
void ClubChallengesScreen::buildBar() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const bool manages = s_.managesArea();
  const bool hasPlayer = s_.playerId().has_value();
  const bool compact = compactHeader();

  if (topBar_) discardLater(topBar_);
  if (tabs_) discardLater(tabs_);
  if (chips_) discardLater(chips_);
  // Selection bar or sections bar.
  topBar_ = new QWidget(bar_);
  auto* top = new QHBoxLayout(topBar_);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(Spacing::s);
  // The selection bar needs the mode and the right to manage. Someone who loses that right while
  // selecting gets the sections bar back, in step with the rows, which use the same condition.
  if (selectionMode_ && manages) {
    topBar_->setObjectName(QStringLiteral("SelectionBar"));
    topBar_->setAttribute(Qt::WA_StyledBackground);
    topBar_->setStyleSheet(QStringLiteral("#SelectionBar { background: %1; border-radius: 12px; }")
                               .arg(theme.scheme.secondaryContainer.name()));
    top->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::s, Spacing::xs);
    auto* close = kit::makeIconButton(kit::icons::close, l(tx::cancel),
                                      {.parent = topBar_, .size = 24, .look = kit::IconButtonLook::glyph});
    close->setObjectName(QStringLiteral("ExitSelectionButton"));
    connect(close, &QToolButton::clicked, this, &ClubChallengesScreen::exitSelection);
    top->addWidget(close);
    auto* count = styledLabel(QString::number(selected_.size()) + l(tx::selectedCount), theme.text.titleSmall, theme,
                              &ColorScheme::onSecondaryContainer, topBar_);
    count->setObjectName(QStringLiteral("SelectionCount"));
    top->addWidget(count, 1);
    // The same test as in selectAllShown(), so the caption always names what the click will do.
    // The two have to change together.
    const bool all = !passingIds_.empty() && std::all_of(passingIds_.begin(), passingIds_.end(),
                                                         [&](const QString& id) { return selected_.contains(id); });
    auto* selAll = kit::makeButton(kit::ButtonKind::text, all ? l(tx::selectNone) : l(tx::selectAll),
                                   {.icon = all ? kit::icons::deselect : kit::icons::selectAll,
                                    .parent = topBar_,
                                    .look = kit::ButtonLook::plain});
    selAll->setObjectName(QStringLiteral("SelectAllButton"));
    connect(selAll, &QPushButton::clicked, this, &ClubChallengesScreen::selectAllShown);
    top->addWidget(selAll);
    // In this table 0 stands for deleting, not for the status 0. The other numbers are passed on
    // to bulkSetStatus() as they are.
    const std::tuple<Text, char32_t, const char*, int> actions[] = {
        {tx::activate, kit::icons::play, "BulkActivate", 1},
        {tx::finish, kit::icons::flag, "BulkFinish", 2},
        {tx::deleteLabel, kit::icons::del, "BulkDelete", 0}};
    for (const auto& [text, icon, name, status] : actions) {
      auto* b = kit::makeButton(kit::ButtonKind::text, l(text),
                                {.icon = icon,
                                 .parent = topBar_,
                                 .look = kit::ButtonLook::plain,
                                 .color = status == 0 ? ThemeColor(&ColorScheme::error) : ThemeColor(),
                                 .theme = &theme});
      b->setObjectName(QLatin1String(name));
      // With nothing selected the buttons are disabled; the bulk methods also return early in that
      // case.
      b->setEnabled(!selected_.isEmpty());
      connect(b, &QPushButton::clicked, this, [this, status = status] {
        if (status == 0) bulkDelete();
        else bulkSetStatus(status);
      });
      top->addWidget(b);
    }
  } else {
    topBar_->setObjectName(QStringLiteral("SectionsBar"));
    // Each entry holds a function that makes its page, so a section page is created when its
    // button is clicked and not along with the bar.
    const std::tuple<Text, char32_t, const char*, std::function<QWidget*()>> sections[] = {
        {tx::sectionProgress, kit::icons::trendingUp, "SectionProgress",
         [this] { return challengePages().section(s_.container(), ChallengeSection::progress); }},
        {tx::sectionBattle, kit::icons::kabaddi, "SectionBattle",
         [this] { return challengePages().section(s_.container(), ChallengeSection::battle); }},
        {tx::sectionBadges, kit::icons::medal, "SectionBadges",
         [this] { return challengePages().section(s_.container(), ChallengeSection::badges); }},
        {tx::sectionRanking, kit::icons::leaderboard, "SectionRanking",
         [this] { return challengePages().section(s_.container(), ChallengeSection::ranking); }},
        {tx::sectionProfile, kit::icons::person, "SectionProfile",
         [this] { return challengePages().section(s_.container(), ChallengeSection::profile); }}};
    for (const auto& [text, icon, name, make] : sections) {
      auto* b = kit::makeIconButton(
          icon, QString(),
          {.parent = topBar_, .look = kit::IconButtonLook::labelTile, .theme = &theme, .label = l(text)});
      b->setObjectName(QLatin1String(name));
      // A low window keeps its height for the list: the label beside the icon.
      if (compact) b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      // The factory is copied into the handler because the table it comes from ends with this
      // block.
      connect(b, &QToolButton::clicked, this, [this, make = make] { push(make()); });
      top->addWidget(b, 1);
    }
  }
  barCol_->insertWidget(0, topBar_);

  // Cadence tabs.
  tabs_ = new QWidget(bar_);
  tabs_->setObjectName(QStringLiteral("CadenceTabs"));
  tabs_->setAttribute(Qt::WA_StyledBackground);
  tabs_->setStyleSheet(
      QStringLiteral("#CadenceTabs { border: 1px solid %1; border-radius: 14px; }").arg(theme.scheme.outline.name()));
  auto* tabRow = new QHBoxLayout(tabs_);
  tabRow->setContentsMargins(3, 3, 3, 3);
  tabRow->setSpacing(0);
  const std::pair<Text, int64_t> tabDefs[] = {{tx::cadenceDaily, 1}, {tx::cadenceWeekly, 2}, {tx::cadenceMonthly, 3}};
  for (const auto& [text, bucket] : tabDefs) {
    // The highlighted tab is shownTab_, the one the list is really filtered by. It can differ from
    // tab_ as long as the user hasn't chosen one.
    auto* b =
        kit::makeChip(l(text), bucket == shownTab_, {.parent = tabs_, .theme = &theme, .look = kit::ChipLook::segment});
    b->setObjectName(QStringLiteral("CadenceTab%1").arg(bucket));
    connect(b, &QPushButton::clicked, this, [this, bucket = bucket] { selectTab(bucket); });
    tabRow->addWidget(b, 1);
  }
  // In a low window the tabs share the search's row.
  if (compact) searchRow_->insertWidget(0, tabs_, 1);
  else barCol_->insertWidget(1, tabs_);

  // Search row with the multi-select button.
  for (auto* old : bar_->findChildren<QToolButton*>(QStringLiteral("MultiSelectButton"))) discardLater(old);
  // The button is found again by its object name rather than through a field, so the old one is
  // discarded above before a new one is made here. While selecting it is left out, as the mode is
  // already on.
  if (manages && !selectionMode_) {
    auto* multi = kit::makeIconButton(kit::icons::checklist, l(tx::multiSelect),
                                      {.parent = bar_, .size = 24, .look = kit::IconButtonLook::glyph});
    multi->setObjectName(QStringLiteral("MultiSelectButton"));
    connect(multi, &QToolButton::clicked, this, &ClubChallengesScreen::startSelection);
    searchRow_->addWidget(multi);
  }
  // Runs once: after the insertion the row has a parent layout and the test fails. At that first
  // build the top bar is at index 0, and the tabs are at index 1 unless the window is low, which
  // gives the row index 1 or 2. Later the bars above it are inserted by index and push it back
  // into place.
  if (barCol_->indexOf(search_) < 0 && !searchRow_->parent()) barCol_->insertLayout(compact ? 1 : 2, searchRow_);

  // Filter chips: wrapped where there is room, else one line that scrolls.
  const bool wide = width() >= 600 && !compact;
  QLayout* chipLayout;
  kit::ScrollStrip* strip = nullptr;
  if (wide) {
    chips_ = new QWidget(bar_);
    chipLayout = new FlowLayout(6, 6, chips_);
  } else {
    strip = new kit::ScrollStrip(bar_);
    strip->setObjectName(QStringLiteral("FilterChipsScroll"));
    // The chips go on the strip's inner line for now, so that the code below can fill chips_ the
    // same way in both layouts.
    chips_ = strip->line();
    chips_->setMinimumHeight(40);
    strip->row()->setSpacing(6);
    chipLayout = strip->row();
  }
  chips_->setObjectName(QStringLiteral("FilterChips"));
  chipLayout->setContentsMargins(0, 0, 0, 0);
  // The chip gets its state on creation and is connected afterwards, so drawing an active filter
  // doesn't trigger its handler. Names have to differ between chips, as they are all children of
  // the same line.
  auto addChip = [&](const QString& text, bool checked, const QString& name, std::function<void(bool)> onToggle) {
    auto* b = kit::makeChip(text, checked, {.parent = chips_, .filter = true, .theme = &theme});
    b->setObjectName(name);
    connect(b, &QPushButton::toggled, this, [onToggle = std::move(onToggle)](bool on) { onToggle(on); });
    chipLayout->addWidget(b);
  };
  // The fixed order of the chips is 1, 0, 2. The chip for 0 is offered only to those who manage
  // the area.
  for (int64_t st : {int64_t(1), int64_t(0), int64_t(2)}) {
    if (st == 0 && !manages) continue;
    addChip(statusLabel(st), statusFilter_ == st, QStringLiteral("StatusChip%1").arg(st), [this, st](bool on) {
      // At most one status applies at a time. Switching a second chip on replaces the value, and
      // the rebuild then draws the first one unchecked; switching the active chip off clears the
      // filter.
      statusFilter_ = on ? std::optional<int64_t>(st) : std::nullopt;
      storeFilters();
      // Scheduled rather than run at once, because the rebuild discards the very chip whose signal
      // is being handled.
      rebuilds_->schedule();
    });
  }
  // "Open for me" makes sense only with a linked player, so the chip is missing without one.
  if (hasPlayer)
    addChip(l(tx::openForMe), openForMe_, QStringLiteral("OpenForMeChip"), [this](bool on) {
      openForMe_ = on;
      storeFilters();
      rebuilds_->schedule();
    });
  // One chip for each player class from 1 to 6, working like the status chips: one class at a
  // time, and a second click clears it.
  for (int cls = 1; cls <= 6; ++cls)
    addChip(playerClassLabel(l, cls).value_or(QString::number(cls)), classFilter_ == cls,
            QStringLiteral("ClassChip%1").arg(cls), [this, cls](bool on) {
              classFilter_ = on ? std::optional<int>(cls) : std::nullopt;
              storeFilters();
              rebuilds_->schedule();
            });
  if (strip) {
    strip->row()->addStretch(1);
    applyKugelixPalette(strip);
    applyKugelixPalette(chips_);
    // From here on chips_ means the outer strip, so the next build discards the strip as a whole
    // and not just the line inside it. It is also the widget that belongs in the column.
    chips_ = strip;
  }
  barCol_->addWidget(chips_);
}

// A self-contained copy of what the rows need. The lazy list may ask for a row long after
// rebuild() has returned, when the providers' lists may have been replaced, so it holds values and
// no pointers into them. It is swapped as a whole and its indices in order fit only its own
// challenges.
struct ClubChallengesScreen::ListRows {
  std::vector<db::ClubChallenge> challenges;
  QHash<int64_t, int> perStatus;
  QHash<QString, int> participants;
  QHash<QString, ChallengeListSummary::Standing> standings;
  QHash<QString, db::ClubChallengeImage> images;
  QHash<QString, QString> names;
  QSet<QString> mine;
  std::optional<QString> player;
  bool writable = false;
  bool selectionMode = false;
  QDate today;
  std::vector<std::pair<int, size_t>> order;  // (0: a section header, 1: a card; the challenge's index)
};

// Gathers one card's content without callbacks, so that buildRow() and refreshCards() compare the
// same data. The result points to c and into rows_, so c should be a row's own challenge and the
// data be used up before rows_ is replaced.
ChallengeCardData ClubChallengesScreen::cardData(const db::ClubChallenge& c) const {
  const auto& rows = *rows_;
  ChallengeCardData d;
  d.challenge = &c;
  d.participants = rows.participants.value(c.id);
  auto image = rows.images.find(c.id);
  d.image = image == rows.images.end() ? nullptr : &*image;
  d.selectionMode = rows.selectionMode;
  // Read from the live selection, not from the snapshot, which carries only the mode.
  d.selected = selected_.contains(c.id);
  // A leader is given only if somebody took part. If the leader's name isn't known, the id is
  // shown in its place.
  if (const auto it = rows.standings.find(c.id); it != rows.standings.end() && it->participants > 0) {
    d.leaderName = rows.names.value(it->leaderId, it->leaderId);
    if (rows.player) d.myPlace = it->myPlace;
  }
  d.done = rows.mine.contains(c.id);
  return d;
}

namespace {

// What a card shows; the challenge's own fields go by its change time.
QString cardKey(const ChallengeCardData& d, bool logs) {
  // Whether logging is possible comes as a separate argument, because cardData() leaves the
  // callbacks empty. Whatever a card starts to show beyond the challenge's own fields has to be
  // added here too, or a re-read would leave old cards standing. A missing place is written as 0.
  const auto& c = *d.challenge;
  return QStringList{c.id,
                     QString::number(c.updatedAt.micros()),
                     QString::number(d.participants),
                     d.image ? d.image->id + QLatin1Char('/') + QString::number(d.image->sortOrder) : QString(),
                     QString::number(int(d.selectionMode)),
                     QString::number(int(d.selected)),
                     d.leaderName.value_or(QString()),
                     QString::number(d.myPlace.value_or(0)),
                     QString::number(int(d.done)),
                     QString::number(int(logs))}
      .join(QChar(0x1F));
}

}  // namespace

// Builds row i of the snapshot as a header or a card. The lazy list calls it when a row comes
// near, and refreshCards() calls it to replace a single card.
QWidget* ClubChallengesScreen::buildRow(int i, QWidget* parent) {
  const auto theme = kugelixThemeData();
  const auto [kind, at] = rows_->order[size_t(i)];
  const auto& c = rows_->challenges[at];
  // Whatever isn't 1 or 2 is treated as 0, exactly as rebuild() does when it counts, so the header
  // finds its number.
  if (kind == 0) return sectionHeader(c.status == 1 || c.status == 2 ? c.status : 0, rows_->perStatus, theme, parent);
  ChallengeCardData d = cardData(c);
  // The callbacks keep a copy of the id, as the challenge itself may be gone from rows_ by the
  // time they run.
  d.onToggleSelect = [this, id = c.id] { toggleSelect(id); };
  d.onOpen = [this, id = c.id] { openDetail(id); };
  // Logging needs a player, the right to write, status 1, a window that hasn't ended and no
  // selection going on. refreshCards() repeats this condition for its comparison; if the two drift
  // apart, the keys never match and the cards are replaced on each re-read.
  if (rows_->player && rows_->writable && c.status == 1 && !windowEnded(c, rows_->today) && !d.selectionMode)
    d.onLog = [this, c] { openLog(c); };
  auto* card = new ChallengeCard(d, theme, parent);
  // The key the card was built from; refreshCards() compares it with the current one.
  card->setProperty("kxCardKey", cardKey(d, bool(d.onLog)));
  card->setContentsMargins(0, 5, 0, 5);
  // The time since a challenge first appeared is kept by id on the screen, not on the card. A card
  // rebuilt during its entrance resumes the movement at the elapsed time, and one built again
  // later, for instance after scrolling, appears at rest instead of entering a second time.
  auto entered = entered_.find(c.id);
  if (entered == entered_.end()) {
    entered = entered_.insert(c.id, QElapsedTimer());
    entered->start();
  }
  if (entered->elapsed() < kCardEntranceMs)
    playEntrance(
        card, kCardEntranceMs, [card](double t) { return cardEntrancePose(t, card->height()); },
        int(entered->elapsed()));
  addPressScale(card);
  return card;
}

// Replaces the built cards whose key has changed and leaves the others alone, so scroll position
// and header cards stay put. It runs only when the frame key is unchanged, which means the same
// challenges in the same order. Rows not built yet need nothing, since they will read the new
// rows_.
void ClubChallengesScreen::refreshCards() {
  // Maps a challenge to its position in order, headers included. With a header, two cards, a
  // header and a card, the cards sit at 1, 2 and 4.
  QHash<QString, int> rowOf;
  for (size_t i = 0; i < rows_->order.size(); ++i)
    if (rows_->order[i].first == 1) rowOf.insert(rows_->challenges[rows_->order[i].second].id, int(i));
  auto* col = list_->column();
  for (auto* card : cards()) {
    const int i = rowOf.value(card->challengeId(), -1);
    if (i < 0) continue;
    const auto& c = rows_->challenges[rows_->order[size_t(i)].second];
    const bool logs =
        rows_->player && rows_->writable && c.status == 1 && !windowEnded(c, rows_->today) && !rows_->selectionMode;
    if (card->property("kxCardKey").toString() == cardKey(cardData(c), logs)) continue;
    const int at = col->indexOf(card);
    if (at < 0) continue;
    // The new card goes in at the old one's index, which pushes the old one down by one; then the
    // old one is taken out. This keeps the column's order. removeWidget() doesn't delete, hence
    // the separate discard.
    col->insertWidget(at, buildRow(i, card->parentWidget()));
    col->removeWidget(card);
    discardLater(card);
  }
}

// Derives everything from the providers and filters, then either refreshes single cards or
// rebuilds the page. The order matters: the snapshot and the frame key are complete before
// anything is compared, and rows_, passingIds_ and shownTab_ are set before the bar and the list
// read them.
void ClubChallengesScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const bool manages = s_.managesArea();
  const bool canEdit = s_.canEdit();
  // Logging is offered to those the server lets record for themselves.
  const bool writable = !s_.readOnly() && s_.recordsForHimself();
  const auto player = s_.playerId();

  // Derived values.
  const auto& all = kit::listOf(challenges_);
  const auto& summary = kit::listOf(summary_);
  const auto& images = kit::listOf(images_);
  QHash<QString, QString> names;
  for (const auto& p : kit::listOf(players_)) names.insert(p.id, db::PlayerDisplayName::displayName(p));
  QSet<QString> myGroups;
  // The groups the player belongs to go into the filter through myGroupIds. Without a player the
  // set stays empty.
  if (player)
    for (const auto& g : kit::listOf(groups_))
      if (g.memberIds.contains(*player)) myGroups.insert(g.group.id);
  QHash<QString, int> participants;
  for (auto it = summary.challenges.begin(); it != summary.challenges.end(); ++it)
    participants.insert(it.key(), it->participants);
  QSet<QString> mine;
  std::vector<Timestamp> myTimes;
  int64_t myTotal = 0;
  // The summary's own results give three things at once: which challenges are done, the total of
  // points for the rank and the first dates for the streak.
  if (player)
    for (const auto& sc : summary.mine) {
      mine.insert(sc.challengeId);
      myTimes.push_back(sc.recordedAt);
      myTotal += sc.points;
    }
  // The streak counts every day with a recorded attempt, not only the best result's day.
  if (player)
    for (const auto& a : kit::listOf(attempts_))
      if (a.playerId == *player) myTimes.push_back(a.recordedAt);
  // Finds the image with the lowest sort order for each challenge; on a tie the earlier one in the
  // list stays. Orders 3, 1, 1 give the second image. The pointers lead into the provider's list
  // and are used only within this call; the rows get copies.
  QHash<QString, const db::ClubChallengeImage*> firstImage;
  for (const auto& im : images) {
    auto it = firstImage.find(im.challengeId);
    if (it == firstImage.end() || im.sortOrder < (*it)->sortOrder) firstImage.insert(im.challengeId, &im);
  }
  QHash<QString, int64_t> modes;
  for (const auto& c : all) modes.insert(c.id, c.scoringMode);

  // The counts are taken over all challenges before filtering, so a typed query or a chosen chip
  // doesn't influence which tab is shown by default.
  const auto counts = bucketCounts(all, manages);
  shownTab_ = shownCadence(tab_, tabChosen_, counts);
  ListFilter f;
  f.manages = manages;
  f.myGroupIds = myGroups;
  f.cadence = shownTab_;
  f.status = statusFilter_;
  f.openForMe = openForMe_;
  f.mine = mine;
  f.playerClass = classFilter_;
  f.query = query_;
  // Pointers into the provider's list, good for this call only.
  std::vector<const db::ClubChallenge*> passing;
  for (const auto& c : all)
    if (passesListFilter(c, f)) passing.push_back(&c);
  // Has to come before the ids and rows are taken. A header is inserted wherever the status
  // changes from one row to the next, so a section stays in one piece only if its challenges are
  // adjacent.
  sortForList(passing);
  std::vector<QString> passingIds;
  for (auto* c : passing) passingIds.push_back(c->id);

  // What the rows need, copied: a row may be built after the lists moved on.
  auto rows = std::make_shared<ListRows>();
  rows->player = player;
  rows->writable = writable;
  rows->selectionMode = selectionMode_ && manages;
  rows->today = events::localToday();
  rows->mine = mine;
  rows->names = std::move(names);
  // Lays out headers and cards in one sequence. A header stores the index of the challenge that
  // follows it and takes its status from there. Statuses 1, 1, 2 give (0,0), (1,0), (1,1), (0,2),
  // (1,2), with a count of 2 for status 1 and 1 for status 2.
  std::optional<int64_t> previous;
  for (auto* c : passing) {
    const int64_t st = c->status == 1 || c->status == 2 ? c->status : 0;
    ++rows->perStatus[st];
    if (!previous || *previous != c->status) rows->order.push_back({0, rows->challenges.size()});
    previous = c->status;
    rows->order.push_back({1, rows->challenges.size()});
    rows->challenges.push_back(*c);
    rows->participants.insert(c->id, participants.value(c->id));
    if (auto it = summary.challenges.find(c->id); it != summary.challenges.end()) rows->standings.insert(c->id, *it);
    if (const auto* im = firstImage.value(c->id)) rows->images.insert(c->id, *im);
  }
  // Without a player or without points there is no streak, in line with the rank card, which heads
  // the same block.
  const int streak = player && myTotal > 0 ? currentStreakDays(myTimes, events::localToday()) : 0;
  // Chosen from all challenges, not from the passing ones, so the tab and the class chip don't
  // change it. A query or a status filter hides it.
  const db::ClubChallenge* weekChallenge =
      query_.isEmpty() && !statusFilter_ ? challengeOfWeek(all, events::isoWeek(events::localToday())) : nullptr;

  // Everything shown but the cards' own content: while it stays, a re-read
  // only swaps the built cards whose content changed.
  QStringList key;
  key << QString::number(int(manages)) << QString::number(int(canEdit)) << QString::number(int(writable))
      << player.value_or(QString()) << QString::number(int(kx::testDataButtonVisible(s_.container())))
      << QString::number(shownTab_) << QString::number(int(tabChosen_)) << QString::number(statusFilter_.value_or(-1))
      << QString::number(classFilter_.value_or(-1)) << QString::number(int(openForMe_)) << query_
      << QString::number(int(selectionMode_)) << QString::number(int(width() >= 600))
      << QString::number(int(compactHeader())) << QString::number(int(l.language())) << theme.scheme.primary.name()
      << QString::number(int(currentAppTheme().brightness())) << rows->today.toString(Qt::ISODate)
      << QString::number(myTotal) << QString::number(streak);
  QStringList selected(selected_.begin(), selected_.end());
  // A set has no fixed order. Without sorting, an unchanged selection could produce a different
  // key and rebuild the page for nothing.
  selected.sort();
  key << selected.join(QLatin1Char(','));
  for (auto it = counts.begin(); it != counts.end(); ++it) key << QStringLiteral("%1=%2").arg(it.key()).arg(*it);
  // Id and status in list order: this fixes both the sequence of rows and the places of the
  // headers, which refreshCards() relies on.
  for (auto* c : passing) key << c->id + QLatin1Char(':') + QString::number(c->status);
  // The week card stands in the header column, which refreshCards() doesn't touch, so its title,
  // number of participants and image have to be part of the key.
  if (weekChallenge) {
    const auto* im = firstImage.value(weekChallenge->id);
    key << weekChallenge->id << weekChallenge->title << QString::number(participants.value(weekChallenge->id))
        << (im ? im->id : QString());
  }
  const QString frame = key.join(QChar(0x1F));
  // With the empty state there is no list, so that case always takes the full path. passingIds_
  // may stay as it is here, because the ids are part of the key.
  if (list_ && frame == frameKey_) {
    // The snapshot is replaced first, since both refreshCards() and rows built later on read from
    // it.
    rows_ = std::move(rows);
    refreshCards();
    return;
  }
  frameKey_ = frame;
  rows_ = std::move(rows);
  passingIds_ = std::move(passingIds);

  // App bar actions.
  page_->clearActions();
  auto* week = kit::makeIconButton(kit::icons::trophy, l(tx::thisWeek),
                                   {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  week->setObjectName(QStringLiteral("BoardsMenuButton"));
  // Appended to the button's own style sheet; replacing it would lose the look set by
  // makeIconButton().
  week->setStyleSheet(week->styleSheet() + QStringLiteral(" QToolButton { color: %1; }").arg(kAmber.name()));
  auto* menu = new QMenu(week);
  const std::tuple<Text, char32_t, QColor, ChallengeBoard> boards[] = {
      {tx::thisWeek, kit::icons::fire, kStreakOrange, ChallengeBoard::weekly},
      {tx::seasonStandings, kit::icons::barChart, theme.scheme.primary, ChallengeBoard::season},
      {tx::hallOfFame, kit::icons::menuBook, theme.scheme.secondary, ChallengeBoard::hallOfFame},
      {tx::trophyBoard, kit::icons::trophy, kAmber, ChallengeBoard::trophies}};
  for (const auto& [text, icon, color, board] : boards) {
    auto* a = menu->addAction(glyphIcon(icon, color), l(text));
    connect(a, &QAction::triggered, this,
            [this, board = board] { push(challengePages().board(s_.container(), board)); });
  }
  week->setMenu(menu);
  // A plain click opens the menu at once, as the button has no action of its own.
  week->setPopupMode(QToolButton::InstantPopup);
  page_->addAction(week);
  if (canEdit) {
    auto* tpl = kit::makeIconButton(kit::icons::bookmarks, l(tx::templates),
                                    {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    tpl->setObjectName(QStringLiteral("TemplatesButton"));
    connect(tpl, &QToolButton::clicked, this, [this] { openTemplates(); });
    page_->addAction(tpl);
  }
  {
    auto& c = s_.container();
    if (kx::testDataButtonVisible(c))
      page_->addAction(
          kx::testDataAdminButton(true, kx::seedChallengesAction(c), kx::cleanupChallengesAction(c), page_));
  }
  // This button was handed in from outside and is reused, not made anew, so it is marked with a
  // property and put back as the last action after the bar is cleared.
  if (accountButton_) {
    accountButton_->setProperty("kxKeepAction", true);
    page_->addAction(accountButton_);
  }

  // Comes after passingIds_ and shownTab_ have been set, which decide the select-all caption and
  // the marked tab.
  buildBar();

  // The list.
  const int scroll = list_ ? list_->verticalScrollBar()->value() : 0;
  // Scroll position and viewport height are read before the old list is discarded and given to the
  // new one further down. Otherwise each full rebuild would throw the user back to the top.
  const int viewportHeight = list_ ? list_->viewport()->height() : 0;
  if (list_) discardLater(list_);
  list_ = nullptr;
  // The empty state has no field of its own and is found by name. Only direct children of the body
  // are searched, so a widget of the same name deeper down isn't hit.
  for (auto* old : body_->findChildren<QWidget*>(QStringLiteral("EmptyState"), Qt::FindDirectChildrenOnly))
    discardLater(old);
  // These three record which header cards are on display. They are reset here and set again only
  // where the card is really built, so they also hold for the empty state.
  weekChallengeId_.reset();
  rankCardShown_ = false;
  streakShown_ = 0;
  if (passing.empty()) {
    auto* empty = new QWidget(body_);
    empty->setObjectName(QStringLiteral("EmptyState"));
    auto* ec = new QVBoxLayout(empty);
    ec->addStretch(1);
    ec->addWidget(iconLabel(kit::icons::trophy, 48, onSurfaceVariantOf, theme, empty), 0, Qt::AlignHCenter);
    auto* t = styledLabel(l(tx::emptyList), theme.text.bodyLarge, theme, onSurfaceVariantOf, empty);
    t->setAlignment(Qt::AlignCenter);
    ec->addWidget(t);
    // Twice the stretch below as above: a third of the free height lies over the text, which
    // places it above the middle.
    ec->addStretch(2);
    bodyLayout_->addWidget(empty);
  } else {
    // The cards are built as they scroll near; the rank, streak and week cards head the column.
    list_ = themedLazyColumn(body_, bodyLayout_, QMargins(12, 8, 12, 0), Spacing::s, 920);
    list_->setObjectName(QStringLiteral("ChallengeList"));
    // Created without a parent: the list receives it if it ends up holding at least one card,
    // otherwise it is deleted below.
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::s);
    if (player && myTotal > 0) {
      col->addWidget(
          new RankProgressCard(RewardRanks::rankProgress(myTotal), l(tx::yourRank), myTotal, theme, content));
      rankCardShown_ = true;
      // A single day isn't announced as a streak; the banner starts at two.
      if (streak >= 2) {
        auto* banner = new PaintedCard(withOpacity(kStreakOrange, 0.45), 1, QColor(), 14, content);
        banner->setObjectName(QStringLiteral("StreakBanner"));
        banner->gradientFrom = withOpacity(kStreakOrange, 0.18);
        banner->gradientTo = withOpacity(kStreakOrange, 0.06);
        auto* br = new QHBoxLayout(banner);
        br->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
        br->setSpacing(10);
        br->addWidget(iconLabel(kit::icons::fire, 26, kStreakOrange, banner));
        auto* bc = new QVBoxLayout;
        bc->setSpacing(2);
        auto* st = styledLabel(l(tx::streakTitle).arg(streak), theme.text.titleSmall.withWeight(700), theme,
                               &AppThemeData::textColor, banner);
        st->setObjectName(QStringLiteral("StreakTitle"));
        bc->addWidget(st);
        bc->addWidget(styledLabel(l(tx::streakHint), theme.text.bodySmall, theme, onSurfaceVariantOf, banner));
        br->addLayout(bc, 1);
        col->addWidget(banner);
        streakShown_ = streak;
      }
    }
    // The same condition under which weekChallenge was looked up. It has to agree with that one,
    // because the frame key includes the query and the status filter.
    if (query_.isEmpty() && !statusFilter_) {
      if (const auto* wc = weekChallenge) {
        weekChallengeId_ = wc->id;
        auto* card = new PaintedCard(withOpacity(theme.scheme.primary, 0.5), 1.5, theme.card.color, 16, content);
        card->setObjectName(QStringLiteral("ChallengeOfWeekCard"));
        card->setCursor(Qt::PointingHandCursor);
        card->onTap = [this, id = wc->id] { openDetail(id); };
        auto* cc = new QVBoxLayout(card);
        cc->setContentsMargins(2, 2, 2, Spacing::m);
        cc->setSpacing(Spacing::m);
        // No border and no fill: only the gradient from the primary to the tertiary colour is
        // painted. It is a child of the card without its own onTap.
        auto* head = new PaintedCard(QColor(), 0, QColor(), 14, card);
        head->gradientFrom = theme.scheme.primary;
        head->gradientTo = theme.scheme.tertiaryOrSecondary();
        auto* hr = new QHBoxLayout(head);
        hr->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
        hr->addWidget(iconLabel(kit::icons::star, 18, Qt::white, head));
        auto* ht = styledLabel(l(tx::challengeOfWeek).toUpper(), theme.text.labelLarge.withWeight(800), theme,
                               Qt::white, head);
        QFont hf = ht->font();
        hf.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
        ht->setFont(hf);
        hr->addWidget(ht, 1);
        cc->addWidget(head);
        auto* body = new QHBoxLayout;
        body->setContentsMargins(Spacing::m, 0, Spacing::m, 0);
        body->setSpacing(Spacing::m);
        const QPixmap px = pictureOf(firstImage.value(wc->id));
        auto* square = new QLabel(card);
        square->setFixedSize(84, 84);
        square->setAlignment(Qt::AlignCenter);
        if (!px.isNull()) {
          // Scaled to cover the square and then cut from the top left corner. A 200 by 100 picture
          // becomes 168 by 84 and keeps its left 84 columns.
          square->setPixmap(
              px.scaled(84, 84, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation).copy(0, 0, 84, 84));
        } else {
          square->setObjectName(QStringLiteral("WeekTrophy"));
          square->setText(materialIconText(kit::icons::trophy));
          square->setFont(materialIconFont(36));
          square->setStyleSheet(
              QStringLiteral("QLabel { background: %1; color: %2; border-radius: 12px; }")
                  .arg(withOpacity(theme.scheme.primary, 0.1).name(QColor::HexArgb), theme.scheme.primary.name()));
        }
        body->addWidget(square);
        auto* wcCol = new QVBoxLayout;
        auto* wt = new ElidedLabel(wc->title, card);
        wt->setObjectName(QStringLiteral("WeekTitle"));
        wt->setTextFormat(Qt::PlainText);
        wt->setFont(theme.text.titleMedium.withWeight(700).toFont(theme.fontFamily));
        setLabelColor(wt, &AppThemeData::textColor, theme);
        wcCol->addWidget(wt);
        const int n = participants.value(wc->id);
        // With no participants yet the line invites the user to be the first instead of reporting
        // a zero.
        auto* line = styledLabel(n < 1 ? l(tx::weekBeFirst) : l(tx::weekJoined).arg(n), theme.text.bodySmall, theme,
                                 onSurfaceVariantOf, card);
        line->setObjectName(QStringLiteral("WeekLine"));
        wcCol->addWidget(line);
        body->addLayout(wcCol, 1);
        body->addWidget(iconLabel(kit::icons::chevronRight, 24, onSurfaceVariantOf, theme, card));
        cc->addLayout(body);
        col->addWidget(card);
      }
    }
    // The builder reads rows_ when it is called, not a copy made now, so rows that come into view
    // after a mere card refresh show the new data. The row count stays right because the frame key
    // covers the ids and statuses.
    list_->setRows(
        int(rows_->order.size()), [this](int i, QWidget* parent) { return buildRow(i, parent); },
        col->count() > 0 ? content : nullptr, SafeBottomInset::navBarInset(this) + 24 + 56);
    // An empty header wasn't handed to the list and has no parent, so nobody else would free it.
    if (col->count() == 0) delete content;
    // Can come only after setRows(), as an empty list has no range to scroll in.
    restoreLazyScroll(list_, scroll, viewportHeight);
    // In a low window the button stays folded to its icon, covering less of the list.
    if (!compactHeader()) new ScrollAwareFabScope(fabController_, list_, list_);
  }

  // The floating "new" button.
  if (fab_) discardLater(fab_);
  fab_ = nullptr;
  // Set on each full rebuild, because the controller outlives the button and the list and would
  // otherwise keep the state they left behind.
  fabController_->setExtended(!compactHeader());
  if (canEdit) {
    // The button is a child of the screen and not of a layout, so size and position are set by
    // hand here and again in resizeEvent(). A child added to a visible parent stays hidden until
    // show() is called, and raise() puts it above the list that was just built.
    fab_ = new ScrollAwareFab(
        fabController_, [this] { openNew(); }, kit::icons::add, tx::newChallenge, theme, this);
    fab_->setObjectName(QStringLiteral("NewChallengeButton"));
    fab_->resize(fab_->sizeHint());
    fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
    fab_->show();
    fab_->raise();
  }
  // Runs at the end so that it also covers the inputs created during this rebuild.
  applyKugelixInputs(page_);
}

}  // namespace kx::clubchallenges

#include "moc_club_challenges_screen.cpp"
