/*
 * Shows one tournament's games as a filtered list whose rows are built on demand and which follows
 * live data. A change in a watched provider leads to rebuild(), which picks between error, spinner
 * and content and then calls rebuildList(). A change of the switch or the search goes straight to
 * rebuildList(), so the controls stay in place. Both filters meet in filterHistory(), whose
 * result, kept in shown_, points into the stream's own vector and feeds the rows. Crossing the
 * narrow limit also rebuilds the list, because the row texts depend on the width.
 */
#include "features/evaluation/games_history_view.h"

#include <QLabel>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/settings/list_filters_controller.h"
#include "core/weather/weather_info.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/game_history_tiles.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/ladder_support.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/effects.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/state_views.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;
namespace lx = texts::ladder;

namespace {
// Widths below this count as narrow: 519 does, 520 does not.
constexpr int kNarrow = 520;
}  // namespace

// The result points into games, so that vector must outlive it unchanged. With onlyMine set and me
// = p1, a game of p2 against p3 is dropped, while a game with p1 on either side stays.
std::vector<const GameWithPlayers*> filterHistory(const std::vector<GameWithPlayers>& games, bool onlyMine,
                                                  const std::optional<QString>& me, const QString& query) {
  std::vector<const GameWithPlayers*> out;
  const bool search = !query.trimmed().isEmpty();
  // By reference, since the address of g is kept; the address of a loop copy would dangle after
  // each turn.
  for (const auto& g : games) {
    if (onlyMine && me && g.game.challengerId != *me && g.game.opponentId != *me) continue;
    // One matching side is enough. A side without a player row cannot match, so a game lacking
    // both rows fails any non-blank query.
    if (search && !(g.challenger && db::PlayerDisplayName::matchesQuery(*g.challenger, query)) &&
        !(g.opponent && db::PlayerDisplayName::matchesQuery(*g.opponent, query)))
      continue;
    out.push_back(&g);
  }
  return out;
}

QString historySubtitle(const GameWithPlayers& g, Language lang, const QHash<QString, QString>& laneLabels,
                        bool weather, bool narrow) {
  QString s = kx::gameDateText(g.game.playedAt, lang);
  if (g.game.laneId) {
    // A lane id without a label leaves the lane out instead of showing the raw id.
    const auto it = laneLabels.constFind(*g.game.laneId);
    if (it != laneLabels.constEnd()) s += QStringLiteral(" · ") + lx::lane.in(lang) + QLatin1Char(' ') + *it;
  }
  if (weather && !narrow)
    if (const auto w = WeatherInfo::decode(g.game.weather)) s += QStringLiteral(" · ") + w->label();
  return s;
}

GamesHistoryView::GamesHistoryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("GamesHistoryView"));
  onlyMine_ = c.listFiltersControllerProvider().gamesOnlyMine();
  // Uses the member, because the parameter of nearly the same name was moved from in the
  // initialiser list.
  games_ = providers::tournamentProviders(c).gamesStreamProvider(tournamentId_);
  lanes_ = providers::venueProviders(c).laneLabelsProvider();
  weather_ = providers::featureProviders(c).weatherFeatureEnabledProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch(
      {games_.get(), lanes_.get(), weather_.get(), &c.currentPlayerIdProvider(), &c.gamesSeenControllerProvider()});
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // Must exist before the first rebuild(), which puts its widget into it.
  fade_ = new FadeThrough(nullptr, {}, this);
  col->addWidget(fade_);
  rebuild();
}

void GamesHistoryView::rebuildNow() { rebuilds_->rebuildNow(); }

// Measures the window rather than this view, and falls back to the view's own width while the
// window has none.
bool GamesHistoryView::narrow() const {
  const QWidget* w = window();
  return (w && w->width() > 0 ? w->width() : width()) < kNarrow;
}

// rebuildList() reads the member, so that is set first. The controller gets the choice too, and
// the constructor of the next view starts from it.
void GamesHistoryView::setOnlyMine(bool on) {
  onlyMine_ = on;
  c_.listFiltersControllerProvider().setGamesOnlyMine(on);
  rebuildList();
}

void GamesHistoryView::setQuery(const QString& q) {
  query_ = q;
  rebuildList();
}

void GamesHistoryView::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = themeOf(this);
  const auto& gv = games_->value();
  if (!gv.hasData()) {
    // Forgetting the content here makes the next value build it afresh; the null listArea_ also
    // turns rebuildList() into a no-op while the error or spinner shows.
    content_ = nullptr;
    list_ = nullptr;
    listArea_ = nullptr;
    if (gv.isError()) {
      fade_->setChild(new ErrorState(theme, l), QStringLiteral("error"));
    } else {
      auto* w = new QWidget;
      (new ProgressCircle(28, 3, std::nullopt, w))->centreOnParent();
      fade_->setChild(w, QStringLiteral("loading"));
    }
    return;
  }
  // Built once and kept while data keeps arriving, so a new game replaces the rows but not the
  // search field someone is typing in.
  if (!content_) {
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, 0);
    col->setSpacing(Spacing::s);
    auto* choice = new SegmentedChoice(
        {{l(tx::onlyMine), 1, {}}, {l(tx::allGames), 0, {}}}, onlyMine_ ? 1 : 0, [this](int v) { setOnlyMine(v == 1); },
        theme, content);
    choice->setObjectName(QStringLiteral("OnlyMineSwitch"));
    col->addWidget(choice, 0, Qt::AlignLeft);
    auto* search = new SearchField(
        l(tx::searchByName), [this](const QString& q) { setQuery(q); }, theme, l, content);
    search->setObjectName(QStringLiteral("HistorySearch"));
    // Restores the query after an error or loading phase replaced the old field. listArea_ is
    // still null here, so a callback from this call would not build a list.
    search->setText(query_);
    col->addWidget(search);
    auto* area = new QWidget(content);
    auto* areaCol = new QVBoxLayout(area);
    areaCol->setContentsMargins(0, 0, 0, 0);
    col->addWidget(area, 1);
    listArea_ = area;
    content_ = content;
    fade_->setChild(content, QStringLiteral("content"));
  }
  rebuildList();
}

void GamesHistoryView::rebuildList() {
  if (!listArea_) return;
  const auto& l = kit::l10n();
  const auto& theme = themeOf(this);
  auto* areaCol = static_cast<QVBoxLayout*>(listArea_->layout());
  // takeAt() hands over the layout item but not its widget, so the two are disposed of separately.
  while (auto* item = areaCol->takeAt(0)) {
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  list_ = nullptr;
  if (!games_->value().hasData()) return;
  const auto& all = *games_->value().data;
  // Remembers the width class these rows are made for; resizeEvent() compares against it.
  builtNarrow_ = narrow();
  if (all.empty()) {
    auto* e =
        new EmptyState(kit::icons::scoreboard, l(lx::noGamesTitle), l(lx::noGamesMessage), nullptr, theme, listArea_);
    e->setObjectName(QStringLiteral("NoGames"));
    areaCol->addWidget(e, 1);
    shown_.clear();
    return;
  }
  const auto me = kx::currentPlayerId(c_);
  // The pointers refer to the vector of the current stream value, so each new value needs a fresh
  // pass through here.
  shown_ = filterHistory(all, onlyMine_, me, query_);
  if (shown_.empty()) {
    auto* t = new QLabel(l(tx::noMatches), listArea_);
    t->setObjectName(QStringLiteral("NoMatches"));
    t->setAlignment(Qt::AlignCenter);
    areaCol->addWidget(t, 1);
    return;
  }
  // The weather counts as enabled until its flag arrives, and missing lane labels only drop the
  // lane text. Both providers are watched, so the rows are redone once the values come.
  const bool weather = weather_->value().dataOr(true);
  const auto lanes = lanes_->value().valueOr({});
  const Timestamp seen = c_.gamesSeenControllerProvider().lastSeenAt();
  const Language lang = l.language();
  const bool nar = builtNarrow_;
  auto* list = new kit::LazyColumn(listArea_);
  list->setObjectName(QStringLiteral("HistoryList"));
  // Rows are made later, while scrolling. The settings are therefore captured by value, but the
  // game is looked up in shown_ by index, so the row count and shown_ must belong together.
  list->setRows(
      int(shown_.size()),
      [this, lanes, weather, seen, me, lang, nar](int i, QWidget* parent) -> QWidget* {
        const GameWithPlayers* g = shown_[size_t(i)];
        kx::GameTileData d{g, historySubtitle(*g, lang, lanes, weather, nar), kx::isNewGame(*g, seen, me), me};
        auto* box = new QWidget(parent);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        if (i > 0) {
          auto* line = new QFrame(box);
          line->setFrameShape(QFrame::HLine);
          line->setFixedHeight(1);
          line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(themeOf(parent).divider.name()));
          col->addWidget(line);
        }
        col->addWidget(new kx::GameHistoryTile(d, nar, themeOf(parent), box));
        // The stagger step stops at 10: row 3 uses 3, row 40 uses 10, so rows far down do not wait
        // ever longer to appear.
        return FadeSlideIn::staggered(box, std::min(i, 10), parent);
      },
      nullptr, Spacing::l);
  list_ = list;
  areaCol->addWidget(list, 1);
}

QStringList GamesHistoryView::listedIds() const {
  QStringList out;
  for (const auto* g : shown_) out << g->game.id;
  return out;
}

void GamesHistoryView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Rebuilds only when the width class flips, say from 530 to 510, and only if there is a list, as
  // the empty states do not depend on it. The work waits for the event loop, so no widgets are
  // swapped in the middle of a resize.
  if (list_ && narrow() != builtNarrow_)
    QTimer::singleShot(0, this, [p = QPointer<GamesHistoryView>(this)] {
      if (p) p->rebuildList();
    });
}

}  // namespace kx::evaluation

#include "moc_games_history_view.cpp"
