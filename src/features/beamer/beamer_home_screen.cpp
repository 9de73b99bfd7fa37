/*
 * Lists the tournaments offered to a display as tiles and opens the full-screen scoreboard for the
 * one chosen. The constructor builds the fixed bar once; everything below it lives in one body
 * widget that rebuild() replaces as a whole from the current provider values. Changes in the
 * tournament or venue stream go through schedule(), which merges them into one rebuild, while
 * refresh() rebuilds twice: at once to show its progress bar, and again when the sync service has
 * answered. Tiles keep no link to the data, so a changed name, status or venue appears only
 * through a new tile.
 */
#include "features/beamer/beamer_home_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/util/name_order.h"
#include "core/design/status_visuals.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/sync/powersync_bundle.h"
#include "shared/widgets/kit.h"
#include "features/beamer/beamer_mode_screen.h"
#include "shared/navigation/screen_host.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/live_text.h"

namespace kx::beamer {

namespace tx = texts::scoreboardDisplay;

namespace {
using kit::l10n;

// Sort key for the list: status 2 comes first, then 0, 1 and 6, then any other value.
int groupRank(int64_t status) {
  if (status == 2) return 0;
  if (status == 0 || status == 1 || status == 6) return 1;
  return 2;
}
}  // namespace

std::vector<db::Tournament> scoreboardTournaments(const std::vector<db::Tournament>& all) {
  std::vector<db::Tournament> out;
  for (const auto& t : all)
    if (t.showOnScoreboard.value_or(false) && !t.deletedAt && t.status != 4) out.push_back(t);
  // Built once for the whole sort rather than in each comparison.
  const QCollator names = nameCollator();
  // Group first, name second: a status 2 tournament named Z stands before a status 0 one named A.
  // Being stable, the sort leaves equal names in the order they came in.
  std::stable_sort(out.begin(), out.end(), [&](const db::Tournament& a, const db::Tournament& b) {
    const int ga = groupRank(a.status), gb = groupRank(b.status);
    if (ga != gb) return ga < gb;
    return names.compare(a.name, b.name) < 0;
  });
  return out;
}

QColor beamerAccent(int index) {
  static const QColor accents[] = {QColor(0x15, 0x65, 0xC0), QColor(0x2E, 0x7D, 0x32), QColor(0xE6, 0x51, 0x00),
                                   QColor(0x6A, 0x1B, 0x9A), QColor(0x00, 0x83, 0x8F), QColor(0xC2, 0x18, 0x5B)};
  // Wraps in both directions: 7 gives 1, and -1 gives (-1 + 6) % 6 = 5. The inner + 6 is needed
  // because % keeps the sign of a negative index.
  return accents[((index % 6) + 6) % 6];
}

BeamerTournamentTile::BeamerTournamentTile(providers::ProviderContainer& c, const db::Tournament& t, QColor accent,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), accent_(accent), id_(t.id), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("BeamerTournamentTile"));
  setCursor(Qt::PointingHandCursor);
  // A display set up with a keyboard: Tab reaches the tile, Enter or Space opens it.
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(t.name);
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14, 12, 14, 12);
  row->setSpacing(14);
  const StatusVisual vis = tournamentStatusVisual(theme, int(t.status), int(t.roundPhase.value_or(0)));
  auto* badge = new QLabel(materialIconText(vis.icon.codePoint), this);
  // The radius of 22 in the style sheet below is half of this side, which makes the badge a
  // circle; change both together.
  badge->setFixedSize(44, 44);
  badge->setAlignment(Qt::AlignCenter);
  badge->setFont(materialIconFont(24));
  // The status's colour is the theme's of the moment.
  kit::bindStyleSheet(
      badge,
      [accent, status = int(t.status), phase = int(t.roundPhase.value_or(0))](const AppThemeData& th) {
        return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 22px; }")
            .arg(accent.name(), tournamentStatusVisual(th, status, phase).color.lighter(170).name());
      },
      theme);
  row->addWidget(badge);
  auto* col = new QVBoxLayout();
  col->setSpacing(2);
  auto* name = new ElidedLabel(t.name, this);
  name->setObjectName(QStringLiteral("tileName"));
  name->setFont(theme.text.titleMedium.withWeight(700).toFont(theme.fontFamily));
  setLabelColor(name, &ColorScheme::onSurface, theme);
  col->addWidget(name);
  // The second line starts with the status and gains the venue's name if the venue is found in the
  // local list, then the weather if a value is there. It is read once, here; a later venue change
  // reaches the screen through a rebuild.
  QString line = tournamentStatusLabel(l, t.status, t.roundPhase.value_or(0));
  auto& vp = providers::venueProviders(c);
  if (t.venueId)
    for (const auto& v : vp.venuesStreamProvider()->value().valueOr({}))
      if (v.id == *t.venueId) {
        line += QStringLiteral("  ·  ") + v.name;
        if (const auto w = vp.venueWeatherProvider(v.id)->value().data.value_or(std::nullopt))
          line += QStringLiteral("  ") + w->label();
      }
  line_ = new ElidedLabel(line, this);
  line_->setObjectName(QStringLiteral("tileLine"));
  line_->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
  setLabelColor(line_, onSurfaceVariantOf, theme);
  col->addWidget(line_);
  row->addLayout(col, 1);
  row->addWidget(iconLabel(kit::icons::chevronRight, 24, onSurfaceVariantOf, theme, this));
}

QString BeamerTournamentTile::lineText() const { return line_->text(); }

void BeamerTournamentTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor tint = accent_;
  tint.setAlpha(28);
  QColor border = accent_;
  border.setAlpha(140);
  // The focus ring replaces the thin accent border with a wider one in the theme's primary colour.
  const bool ring = hasFocus();
  p.setPen(ring ? QPen(currentAppTheme().scheme.primary, 3) : QPen(border, 1.5));
  p.setBrush(alphaBlend(tint, currentAppTheme().scheme.surface));
  // A pen is centred on its path, so half its width falls outside. The inset of 1.5 for the 3 wide
  // ring, and 1 for the 1.5 wide border, keeps the whole stroke inside the widget.
  const double in = ring ? 1.5 : 1;
  p.drawRoundedRect(QRectF(rect()).adjusted(in, in, -in, -in), 14, 14);
}

void BeamerTournamentTile::mouseReleaseEvent(QMouseEvent* e) {
  // Acts on release, and only inside the tile, so a press can be called off by dragging away.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

void BeamerTournamentTile::keyPressEvent(QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onTap_) {
    onTap_();
    return;
  }
  // Other keys go to the base class, which leaves them for the parent widgets.
  QWidget::keyPressEvent(e);
}

void BeamerTournamentTile::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  // paintEvent chooses the border from hasFocus(), so gaining and losing focus both ask for a
  // repaint.
  update();
}

void BeamerTournamentTile::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

BeamerHomeScreen::BeamerHomeScreen(providers::ProviderContainer& c, Hooks hooks, QWidget* parent)
    : QWidget(parent), c_(c), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("BeamerHomeScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  page_ = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 720, .theme = &theme});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, l));
  refresh_ = kit::makeButton(kit::ButtonKind::text, QString(),
                             {.parent = this, .look = kit::ButtonLook::toolkit, .theme = &theme, .pointer = false});
  refresh_->setObjectName(QStringLiteral("refreshButton"));
  refresh_->setToolTip(l(tx::refresh));
  kit::setButtonIcon(refresh_, kit::icons::refresh, &ColorScheme::onSurface, 22);
  connect(refresh_, &QPushButton::clicked, this, [this] { refresh(); });
  page_->addAction(refresh_);
  const auto role = hooks_.ownRole ? hooks_.ownRole() : std::nullopt;
  // With an unknown role, or role 5, there is no switch button and switchRole_ stays null; callers
  // of switchRoleButton() have to expect that.
  if (role && *role != 5) {
    switchRole_ = kit::makeButton(kit::ButtonKind::text, l(tx::switchRole),
                                  {.parent = this, .look = kit::ButtonLook::form, .theme = &theme});
    switchRole_->setObjectName(QStringLiteral("switchRole"));
    kit::setButtonIcon(switchRole_, kit::icons::badge, &ColorScheme::primary);
    connect(switchRole_, &QPushButton::clicked, this, [this] {
      // Clears the override and the chosen flag together, so that no role counts as chosen for
      // this session.
      c_.sessionRoleOverrideProvider().set(std::nullopt);
      c_.sessionRoleChosenProvider().set(false);
    });
    page_->addAction(switchRole_);
  }
  if (hooks_.accountButton)
    if (QWidget* b = hooks_.accountButton(this)) page_->addAction(b);
  auto list = providers::tournamentProviders(c_).tournamentsStreamProvider();
  auto venues = providers::venueProviders(c_).venuesStreamProvider();
  connect(list.get(), &providers::Observable::changed, this, [this] { schedule(); });
  connect(venues.get(), &providers::Observable::changed, this, [this] { schedule(); });
  // Holding the two providers keeps the connected objects alive for as long as the screen is.
  list_ = list;
  venues_ = venues;
  // Comes last because it puts its body into page_ and reads both streams.
  rebuild();
}

void BeamerHomeScreen::schedule() {
  // Several changes in one turn of the event loop, such as tournaments and venues together, lead
  // to one rebuild.
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before the rebuild, so a change raised during it can queue the next one.
    scheduled_ = false;
    rebuild();
  });
}

void BeamerHomeScreen::refresh() {
  // A second press while a refresh is running does nothing.
  if (refreshing_) return;
  refreshing_ = true;
  rebuild();
  // The answer may come after the screen is gone, so the callback holds a guarded pointer instead
  // of this.
  QPointer<BeamerHomeScreen> self(this);
  auto reread = [self] {
    if (!self) return;
    self->refreshing_ = false;
    self->rebuild();
  };
  if (c_.powerSyncDatabaseProvider()) {
    try {
      c_.powerSyncRefreshServiceProvider().refresh(reread);
      return;
    } catch (...) {
      // A failed reconnect is ignored: the list is read again as it is.
    }
  }
  // Reached without a sync database or after a failed start. Going through the event loop ends the
  // refresh here too, and lets the bar be removed by the same callback.
  QTimer::singleShot(0, this, reread);
}

std::vector<BeamerTournamentTile*> BeamerHomeScreen::tiles() const {
  std::vector<BeamerTournamentTile*> out;
  if (body_)
    for (auto* t : body_->findChildren<BeamerTournamentTile*>()) out.push_back(t);
  // Sorted by position, so the order is the visible one once the layout has placed the tiles.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
  return out;
}

void BeamerHomeScreen::open(const QString& tournamentId) {
  nav::screenHost().pushScreen(this, new BeamerModeScreen(c_, tournamentId), {});
}

void BeamerHomeScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  // Deleted later, not at once, so the old tiles stay valid until control is back in the event
  // loop.
  if (body_) body_->deleteLater();
  body_ = new QWidget;
  page_->column()->addWidget(body_);
  auto* v = new QVBoxLayout(body_);
  v->setContentsMargins(Spacing::m, Spacing::l, Spacing::m, Spacing::l);
  v->setSpacing(Spacing::m);
  if (refreshing_) {
    auto* bar = new QProgressBar(body_);
    bar->setObjectName(QStringLiteral("refreshIndicator"));
    // An empty range makes the bar show activity without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    v->addWidget(bar);
  }
  const auto value = providers::tournamentProviders(c_).tournamentsStreamProvider()->value();
  // Loading and error views appear only when there is no data at all; a list already known stays
  // visible during a reload or after a failure.
  if (value.isLoading() && !value.hasData()) {
    auto* bar = new QProgressBar(body_);
    bar->setObjectName(QStringLiteral("loading"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    v->addStretch(1);
    v->addWidget(bar, 0, Qt::AlignCenter);
    v->addStretch(1);
    return;
  }
  if (value.isError() && !value.hasData()) {
    v->addWidget(new ErrorState(theme, l, body_));
    return;
  }
  const auto shown = scoreboardTournaments(value.valueOr({}));
  if (shown.empty()) {
    v->addStretch(1);
    v->addWidget(new EmptyState(kit::icons::tv, l(tx::emptyTitle), l(tx::emptyText), nullptr, theme, body_));
    v->addStretch(1);
    return;
  }
  auto* heading =
      styledLabel(l(tx::pickHeading), theme.text.titleLarge.withWeight(600), theme, &ColorScheme::onSurface, body_);
  heading->setObjectName(QStringLiteral("pickHeading"));
  heading->setWordWrap(true);
  v->addWidget(heading);
  int i = 0;
  for (const auto& t : shown) {
    // Copied for the callback, since t belongs to a local list that is gone when the tile is
    // tapped.
    const QString id = t.id;
    // The accent follows the place in the list, not the tournament: the seventh tile has the
    // colour of the first, and a new order changes the colours.
    v->addWidget(new BeamerTournamentTile(
        c_, t, beamerAccent(i++), [this, id] { open(id); }, body_));
  }
  v->addStretch(1);
}

}  // namespace kx::beamer

#include "moc_beamer_home_screen.cpp"
