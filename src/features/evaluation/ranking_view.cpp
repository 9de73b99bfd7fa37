/*
 * Shows a tournament's standings as a table or, in a narrow window, as a compact list, and opens a
 * player's detail page from a row. Changes of the participants, the statistics or the current
 * player each ask for a rebuild, and requests in the same turn of the event loop are merged
 * through scheduled_. rebuild() joins the two streams with rankingLines, records the player ids in
 * rowIds_ and hands the new widget to the fade. Both forms report a tap by row index, which
 * openRow looks up in rowIds_, so the rows and the ids must keep the same order.
 */
#include "features/evaluation/ranking_view.h"

#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "shared/ladder/ladder_support.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/pdf_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/compact_standings.h"
#include "shared/widgets/effects.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::evaluation {

namespace px = texts::pdf;

namespace {
// Widths below this get the list: 519 is narrow, 520 already shows the table.
constexpr int kRankingNarrow = 520;

QWidget* loadingBox(QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("RankingLoading"));
  w->setMinimumHeight(120);
  (new ProgressCircle(28, 3, std::nullopt, w))->centreOnParent();
  return w;
}

// The position with its medal for places 1 to 3.
QWidget* positionCell(int64_t position, const AppThemeData& theme) {
  // Made without a parent; setCellWidget hands it over to the table.
  auto* w = new QWidget;
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(Spacing::m, 0, Spacing::s, 0);
  row->setSpacing(Spacing::xs);
  if (position >= 1 && position <= 3) {
    auto* icon = new QLabel(materialIconText(kit::icons::trophy), w);
    icon->setFont(materialIconFont(18));
    // The check above keeps the index within 0 to 2: place 1 takes the first podium colour.
    const QColor c = kugelixColorsOf(theme).podium()[size_t(position - 1)];
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(c.name()));
    row->addWidget(icon);
  }
  auto* n = new QLabel(QString::number(position), w);
  QFont f = n->font();
  f.setWeight(QFont::DemiBold);
  n->setFont(f);
  row->addWidget(n);
  row->addStretch(1);
  return w;
}
}  // namespace

// Columns count as in RankingLine's values: played, wins, losses, points for, points against,
// difference. Fewer is better for losses (2) and points against (4).
bool higherIsBetter(int column) { return column != 2 && column != 4; }

// For {3, 7, 5} this is 7 when higher is better, otherwise 3. When all values are equal, as with a
// single player or before the first game, there is no best one and nothing gets marked.
std::optional<int64_t> bestOf(const std::vector<int64_t>& values, bool higher) {
  if (values.empty()) return std::nullopt;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  if (*lo == *hi) return std::nullopt;
  return higher ? *hi : *lo;
}

// Keeps the order of the participants and does not sort by position. Each line points into
// `participants`, so that vector must outlive the result.
std::vector<RankingLine> rankingLines(const std::vector<TournamentWithPlayer>& participants, const StatsMap& stats) {
  QHash<QString, const PlayerStats*> byId;
  for (const auto& [id, s] : stats.entries) byId.insert(id, &s);
  std::vector<RankingLine> out;
  out.reserve(participants.size());
  for (const auto& p : participants) {
    RankingLine l;
    l.participant = &p;
    l.position = p.participant.currentPosition;
    // A participant without statistics still gets a line, whose values stay as RankingLine
    // initialises them.
    if (const PlayerStats* s = byId.value(p.player.id))
      l.values = {s->played, s->wins, s->losses, s->pointsFor, s->pointsAgainst, s->diff()};
    out.push_back(l);
  }
  return out;
}

RankingView::RankingView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("RankingView"));
  auto& tp = providers::tournamentProviders(c);
  participants_ = tp.participantsStreamProvider(tournamentId_);
  stats_ = tp.statsStreamProvider(tournamentId_);
  // The first signal sets the flag and starts a timer of 0 ms; more signals before it fires are
  // dropped. rebuild() clears the flag, so after a direct rebuildNow() the waiting timer finds
  // nothing left to do.
  auto schedule = [this] {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      if (scheduled_) rebuild();
    });
  };
  connect(participants_.get(), &providers::Observable::changed, this, schedule);
  connect(stats_.get(), &providers::Observable::changed, this, schedule);
  connect(&c.currentPlayerIdProvider(), &providers::Observable::changed, this, schedule);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // Has to exist before the rebuild() below, which puts each state of the view into it.
  fade_ = new FadeThrough(nullptr, {}, this);
  col->addWidget(fade_);
  rebuild();
}

void RankingView::rebuildNow() { rebuild(); }

// Measures the whole window and uses the view's own width only while the window has none.
bool RankingView::narrow() const {
  const QWidget* w = window();
  return (w && w->width() > 0 ? w->width() : width()) < kRankingNarrow;
}

void RankingView::rebuild() {
  scheduled_ = false;
  const auto& l = kit::l10n();
  const auto& theme = themeOf(this);
  // Cleared before the early returns: with both null, resizeEvent starts no rebuild while a
  // loading or error state is shown.
  table_ = nullptr;
  list_ = nullptr;
  rowIds_.clear();
  const auto& pv = participants_->value();
  // Data comes first: the error state appears only when there is no data at all to show.
  if (!pv.hasData()) {
    if (pv.isError()) fade_->setChild(new ErrorState(theme, l), QStringLiteral("error"));
    else fade_->setChild(loadingBox(nullptr), QStringLiteral("loading"));
    return;
  }
  const auto& sv = stats_->value();
  if (!sv.hasData()) {
    if (sv.isError()) fade_->setChild(new ErrorState(theme, l), QStringLiteral("error"));
    else fade_->setChild(loadingBox(nullptr), QStringLiteral("loading"));
    return;
  }
  const auto lines = rankingLines(*pv.data, *sv.data);
  for (const auto& line : lines) rowIds_.push_back(line.participant->player.id);
  const auto me = kx::currentPlayerId(c_);
  // Remembers which form was built, so that resizeEvent can tell when the limit has been crossed.
  builtNarrow_ = narrow();
  if (builtNarrow_) {
    std::vector<CompactStanding> rows;
    for (size_t i = 0; i < lines.size(); ++i) {
      const auto& line = lines[i];
      CompactStanding s;
      s.rank = int(line.position);
      s.name = db::PlayerDisplayName::listName(line.participant->player);
      const int64_t diff = line.values[5];
      // A positive difference gets an explicit plus: 3 shows as +3, while 0 and -2 stay as they
      // are.
      s.stats = {{l(px::gamesLabel), QString::number(line.values[0])},
                 {l(px::winsShortLabel), QString::number(line.values[1])},
                 {l(px::lossesShortLabel), QString::number(line.values[2])},
                 {l(px::diffLabel), (diff >= 1 ? QStringLiteral("+") : QString()) + QString::number(diff)}};
      s.highlight = me && *me == line.participant->player.id;
      s.onTap = [this, i] { openRow(int(i)); };
      rows.push_back(std::move(s));
    }
    list_ = new CompactStandingsList(std::move(rows), theme);
    list_->setObjectName(QStringLiteral("RankingList"));
    fade_->setChild(list_, QStringLiteral("list"));
    return;
  }
  // Worked out per column before any row is filled, since a cell is compared with the best of all
  // rows.
  std::array<std::optional<int64_t>, 6> best;
  for (int col = 0; col < 6; ++col) {
    std::vector<int64_t> v;
    for (const auto& line : lines) v.push_back(line.values[size_t(col)]);
    best[size_t(col)] = bestOf(v, higherIsBetter(col));
  }
  const QStringList headers{l(px::posLabel),           l(px::playerLabel),      l(px::gamesLabel),
                            l(px::winsShortLabel),     l(px::lossesShortLabel), l(px::pointsForLabel),
                            l(px::pointsAgainstLabel), l(px::diffLabel)};
  auto* table = new QTableWidget(int(lines.size()), headers.size());
  table->setObjectName(QStringLiteral("RankingTable"));
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setShowGrid(false);
  table->setFrameShape(QFrame::NoFrame);
  table->setFocusPolicy(Qt::NoFocus);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the line above, which sets the mode of every section; the name column then takes
  // the width that is left.
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The two leading headers differ from the right-aligned default because their cells, position
  // and name, are left-aligned.
  table->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  table->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const QColor tint = withOpacity(theme.scheme.surfaceContainerHighest, 0.4);
  const QColor navy = kugelixColorsOf(theme).accent;
  QFont bold = table->font();
  bold.setWeight(QFont::Bold);
  for (int r = 0; r < int(lines.size()); ++r) {
    const auto& line = lines[size_t(r)];
    table->setCellWidget(r, 0, positionCell(line.position, theme));
    auto* name = new QTableWidgetItem(db::PlayerDisplayName::listName(line.participant->player));
    if (me && *me == line.participant->player.id) {
      name->setFont(bold);
      name->setForeground(theme.scheme.primary);
    }
    table->setItem(r, 1, name);
    for (int col = 0; col < 6; ++col) {
      const int64_t v = line.values[size_t(col)];
      auto* item = new QTableWidgetItem(QString::number(v));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Players who tie for the best value are all marked.
      if (best[size_t(col)] && *best[size_t(col)] == v) {
        item->setFont(bold);
        item->setForeground(navy);
        item->setData(Qt::UserRole, true);
      }
      // Position and name take the first two columns, so value 0 goes into column 2.
      table->setItem(r, col + 2, item);
    }
    // Starts at column 1: column 0 holds a cell widget and has no item, so item(r, 0) would be
    // null. It also needs the row's items to be set already.
    if (r % 2 == 1)
      for (int col = 1; col < headers.size(); ++col) table->item(r, col)->setBackground(tint);
  }
  connect(table, &QTableWidget::cellClicked, this, [this](int row, int) {
    QPointer<RankingView> self(this);
    // Opens the page only after the table has finished handling the click. The standings may be
    // rebuilt in between, so openRow checks the row against the ids of that moment.
    QTimer::singleShot(0, this, [self, row] {
      if (self) self->openRow(row);
    });
  });
  table_ = table;
  fade_->setChild(table, QStringLiteral("table"));
}

void RankingView::openRow(int row) {
  if (row < 0 || row >= int(rowIds_.size())) return;
  // Does nothing when no route for the player page has been registered.
  if (auto& r = kx::ladderRoutes().playerDetail) r(this, c_, tournamentId_, rowIds_[size_t(row)]);
}

// Rebuilds only when the limit is crossed: from 600 to 500 once, from 500 to 400 not at all. The
// rebuild is deferred so that the child widgets are not replaced in the middle of the resize.
void RankingView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if ((table_ || list_) && narrow() != builtNarrow_ && !scheduled_) {
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      if (scheduled_) rebuild();
    });
  }
}

}  // namespace kx::evaluation

#include "moc_ranking_view.cpp"
