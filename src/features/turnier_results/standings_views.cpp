/*
 * Shows a tournament's standings as a table, a compact list or an empty state, and refreshes them
 * when results, size or appearance change. Both views take the same path: rebuild() reads the data
 * of their ResultsWatch, turns it into rows, picks a mode, keeps or replaces the content widget
 * and then fills it. StandingsTable compares each fill with hashes of the last one, so a new
 * result replaces just the cells that differ. The team view also offers a table on narrow
 * displays; that choice sits in one map keyed by tournament id, shared by the toggle, the view and
 * the full-screen page.
 */
#include "features/turnier_results/standings_views.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/turnier/system_table.h"
#include "core/design/kugelix_colors.h"
#include "core/providers/turnier_providers.h"
#include "core/repositories/turnier_repository.h"
#include "shared/navigation/screen_host.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "features/turnier_results/scoreboard_effects.h"
#include "features/turnier_results/standings_decor.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_results_texts.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/compact_standings.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace tx = texts::turnierResults;
using kit::l10n;
using kit::theme;

namespace {

// Takes the shown content out at once and deletes it on the event loop.
void discardContent(QPointer<QWidget>& w) {
  // Deleting late lets code still running inside the old content return first. Clearing the
  // pointer turns a second call into a no-op.
  if (!w) return;
  w->hide();
  w->setParent(nullptr);
  w->deleteLater();
  w.clear();
}

// The map lives as long as the process and is not stored anywhere, so a restart begins with the
// list again.
QHash<QString, bool>& forceTableFlags() {
  static QHash<QString, bool> flags;
  return flags;
}

// Column keys in their order; the header text comes from the key.
enum class Col { rank, name, games, score, wins, buchholz, fine, schoch, progressive, diff, pointsFor, quotient };

// StandingsTable::cell finds a column by these words, so two columns of one table must not share a
// heading: the lookup would stop at the first. The teams flag changes the name column alone.
QString headerOf(Col c, bool teams) {
  const auto& l = l10n();
  switch (c) {
    case Col::rank: return QStringLiteral("#");
    case Col::name: return l(teams ? tx::colTeam : tx::colPlayer);
    case Col::games: return l(tx::colGames);
    case Col::score: return l(tx::colScore);
    case Col::wins: return l(tx::colWins);
    case Col::buchholz: return l(tx::colBuchholz);
    case Col::fine: return l(tx::colFineBuchholz);
    case Col::schoch: return l(tx::colSchoch);
    case Col::progressive: return l(tx::colProgressive);
    case Col::diff: return l(tx::colDiff);
    case Col::pointsFor: return l(tx::colPointsFor);
    case Col::quotient: return l(tx::colQuotient);
  }
  return {};
}

// Columns whose heading gets an info icon and opens the tie-break explanation when clicked.
bool isInfoColumn(Col c) {
  return c == Col::buchholz || c == Col::fine || c == Col::schoch || c == Col::progressive || c == Col::quotient;
}

// The name has to stay second, because kNameColumn points there and the first two columns are
// aligned left. With neither flag there are 7 columns, with both 12.
std::vector<Col> columnsFor(bool swiss, bool ratio) {
  std::vector<Col> cols{Col::rank, Col::name, Col::games, Col::score, Col::wins};
  if (swiss) cols.insert(cols.end(), {Col::buchholz, Col::fine, Col::schoch, Col::progressive});
  cols.insert(cols.end(), {Col::diff, Col::pointsFor});
  if (ratio) cols.push_back(Col::quotient);
  return cols;
}

// The dash stands for a missing name and becomes an empty text, so such rows sort before the named
// ones.
QString lowerName(const QString& n) { return n == QStringLiteral("—") ? QString() : n.toLower(); }

// Used while the standings are hidden, so that the order of rows follows the names and not the
// ranks. Equal names keep the order they came in.
void sortByName(std::vector<StandingRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const StandingRow& a, const StandingRow& b) { return lowerName(a.name) < lowerName(b.name); });
}

// The figures appear in the same order as the table's columns, without rank, name and games. A
// level difference reads "0" here but "+0" in the table, as the two use different text functions.
std::vector<CompactStat> listStats(const StandingRow& r, bool swiss, bool ratio) {
  const auto& l = l10n();
  std::vector<CompactStat> s{{l(tx::colScore), QString::number(r.score)}, {l(tx::colWins), QString::number(r.wins)}};
  if (swiss) {
    s.push_back({l(tx::colBuchholz), QString::number(r.buchholz)});
    s.push_back({l(tx::colFineBuchholz), QString::number(r.fineBuchholz)});
    s.push_back({l(tx::colSchoch), QString::number(r.schoch)});
    s.push_back({l(tx::colProgressive), QString::number(r.progressive)});
  }
  s.push_back({l(tx::colDiff), listDiffText(r.pointsFor - r.pointsAgainst)});
  s.push_back({l(tx::colPointsFor), QString::number(r.pointsFor)});
  if (ratio) s.push_back({l(tx::colQuotient), quotientStr(r.pointsFor, r.pointsAgainst)});
  return s;
}

// Medals and the leader's effects only once a game has been played: before
// that the order is only the order of entry.
bool anyPlayed(const std::vector<StandingRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const StandingRow& r) { return r.played > 0; });
}

// The list receives its rows at construction, so a changed result needs a new list. It is returned
// without a parent; the layout it is added to gives it one.
CompactStandingsList* makeList(const QWidget* in, const std::vector<StandingRow>& rows, bool swiss, bool ratio,
                               bool hidden, const std::optional<QString>& mine) {
  std::vector<CompactStanding> items;
  const bool medals = anyPlayed(rows);
  for (size_t i = 0; i < rows.size(); ++i) {
    CompactStanding s;
    // The rank is just the position, so rows must arrive in standings order. For name-sorted rows
    // this number means nothing, which is why showRank is off when hidden.
    s.rank = int(i) + 1;
    s.showRank = !hidden;
    s.medal = medals;
    s.name = rows[i].name;
    s.highlight = mine && rows[i].id == *mine;
    s.stats = listStats(rows[i], swiss, ratio);
    items.push_back(std::move(s));
  }
  auto* list = new CompactStandingsList(std::move(items), themeOf(in));
  list->setObjectName(QStringLiteral("standingsList"));
  return list;
}

QWidget* emptyStandings(const QWidget* in, char32_t icon) {
  auto* e = new EmptyState(icon, l10n()(tx::standings), std::nullopt, nullptr, themeOf(in));
  e->setObjectName(QStringLiteral("standingsEmpty"));
  return e;
}

// The rank movement, reported through the view's watch with the standings it follows.
QHash<QString, int> movementOf(ResultsWatch& watch, bool on) {
  // Following nullptr replaces the provider followed before, so a view that shows no movement does
  // not stay tied to it.
  if (!on) {
    watch.follow(nullptr);
    return {};
  }
  auto p = providers::turnierProviders(watch.container()).turnierRankMovementProvider(watch.tournamentId());
  watch.follow(p);
  // Until the provider has a value the map is empty; each row then reads a movement of 0 and shows
  // no arrow.
  return p->value().valueOr({});
}

// The table copy shown full screen on a narrow display turned to landscape.
class FullscreenStandings : public QWidget {
 public:
  FullscreenStandings(providers::ProviderContainer& c, const QString& id, StandingsOptions o,
                      std::function<void()> onClose) {
    setObjectName(QStringLiteral("FullscreenStandings"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    // With tableOnly set the inner view does not count as narrow. It therefore has no toggle and
    // cannot reach the "forced" mode, which would open yet another full-screen page.
    o.tableOnly = true;
    l->addWidget(new TurnierStandingsView(c, id, o));
    auto* close = kit::makeButton(kit::ButtonKind::text, QString(),
                                  {.icon = kit::icons::close,
                                   .parent = this,
                                   .look = kit::ButtonLook::surfaceDisc,
                                   .theme = &themeOf(this),
                                   .pointer = false});
    close->setObjectName(QStringLiteral("fullscreenClose"));
    close->setToolTip(l10n()(tx::close));
    close->move(4, 4);
    // The button is not part of the layout but lies over the table's corner, so it must be raised
    // above the view added before it.
    close->raise();
    // Closing by the button also runs onClose, which gives up the forced table. Turning the
    // display back does not, see resizeEvent.
    connect(close, &QPushButton::clicked, this, [this, onClose] {
      nav::screenHost().popScreen(this);
      onClose();
    });
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    // Turned back to portrait, the page goes away without onClose, so the view beneath keeps its
    // forced table. The pop waits for the event loop because the page is still handling its own
    // resize here, and the pointer covers a page that is gone by then.
    if (height() > width()) {
      QPointer<QWidget> self(this);
      QTimer::singleShot(0, this, [self] {
        if (self) nav::screenHost().popScreen(self);
      });
    }
  }
};

}  // namespace

// ---- table ----

namespace {
// The name cell of the first row with the leader's glow over its own background.
class LeaderGlowDelegate : public QStyledItemDelegate {
 public:
  explicit LeaderGlowDelegate(StandingsTable* table) : QStyledItemDelegate(table), table_(table) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() != 0) return QStyledItemDelegate::paint(p, option, index);
    // The style draws the cell with its text removed, which leaves the background to it. The name
    // is kept aside and drawn afterwards by the glow painter; without the clearing it would appear
    // twice.
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const QString name = o.text;
    o.text.clear();
    const QWidget* w = o.widget;
    (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
    const auto& th = themeOf(table_);
    QFont f = o.font;
    f.setBold(true);
    glow_.paint(*p, o.rect.adjusted(6, 0, -6, 0), name, f, th.textColor, turnierRankCell(th, 1).trophyColor,
                table_->glowLevel());
  }

 private:
  StandingsTable* table_;
  mutable LeaderGlowPainter glow_;
};
// Position of Col::name in columnsFor. This column takes the spare width and carries the glow
// delegate.
constexpr int kNameColumn = 1;
}  // namespace

StandingsTable::StandingsTable(QWidget* parent) : QTableWidget(parent) {
  setObjectName(QStringLiteral("standingsTable"));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::NoSelection);
  setFocusPolicy(Qt::NoFocus);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(40);
  setShowGrid(false);
  setIconSize(QSize(18, 18));
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  horizontalHeader()->setHighlightSections(false);
  // Its own font: columns are measured before the table stands in its window.
  const auto& th = themeOf(this);
  setFont(th.text.bodyMedium.toFont(th.fontFamily));
  horizontalHeader()->setFont(font());
  // A switch of text size grows the header's font of its own as well when it
  // reaches the header after the table: it is the table's again, measured anew.
  keepApplied(this, [this] {
    // Equal fonts end the callback here, so the columns are not measured again for nothing.
    if (horizontalHeader()->font() == font()) return;
    horizontalHeader()->setFont(font());
    measureColumns();
  });
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    auto* h = horizontalHeaderItem(section);
    // setRows puts this flag on the headings of info columns; a click on another heading finds no
    // flag and does nothing. swiss_ is the value of the latest fill.
    if (h && h->data(Qt::UserRole).toBool()) showTieBreakInfo(this, swiss_);
  });
}

// Fills the table in one of two ways. A change of columns, row count or name heading goes through
// a full fill, which resets the hashes and measures all columns; otherwise cells are replaced in
// place. The order of rows is taken as given, and setTeamNames must come first because the
// headings read teamNames_.
void StandingsTable::setRows(const std::vector<StandingRow>& rows, bool swiss, bool ratio, bool hidden,
                             const std::optional<QString>& mineId, const QHash<QString, int>& movement,
                             bool showMovement) {
  const auto& th = themeOf(this);
  swiss_ = swiss;
  const auto cols = columnsFor(swiss, ratio);
  std::vector<int> colKeys;
  for (Col c : cols) colKeys.push_back(int(c));
  // The same columns and rows (a result): only the cells that read or look
  // different are replaced, and only their columns are measured again.
  const bool inPlace = colKeys == shownColumns_ && rowCount() == int(rows.size()) &&
                       columnCount() == int(cols.size()) && shownTeams_ == teamNames_;
  // Stored only after the comparison above, which needs the values of the previous fill.
  shownColumns_ = colKeys;
  shownTeams_ = teamNames_;
  if (!inPlace) setColumnCount(int(cols.size()));
  // The header reads its words and colours anew on every fill: after a
  // switch of language or theme they are those of the moment.
  std::vector<bool> newHeading(cols.size(), false);
  for (int c = 0; c < int(cols.size()); ++c) {
    const QString text = headerOf(cols[size_t(c)], teamNames_);
    // In place, the heading items already exist and are changed where they stand. Their click flag
    // and alignment need no update, since the columns are the same.
    if (auto* h = inPlace ? horizontalHeaderItem(c) : nullptr) {
      // Each change repaints the whole header: only what differs is set.
      newHeading[size_t(c)] = h->text() != text;
      h->setText(text);
      if (isInfoColumn(cols[size_t(c)])) {
        // The cache key tells whether both icons share the same data, without comparing pixels.
        const QIcon icon = glyphIcon(kit::icons::infoFilled, th.scheme.primary);
        if (h->icon().cacheKey() != icon.cacheKey()) h->setIcon(icon);
        h->setToolTip(l10n()(tx::tieBreakTip));
      }
      continue;
    }
    auto* h = new QTableWidgetItem(text);
    if (isInfoColumn(cols[size_t(c)])) {
      h->setIcon(glyphIcon(kit::icons::infoFilled, th.scheme.primary));
      h->setToolTip(l10n()(tx::tieBreakTip));
      // Read by the click handler in the constructor; without it the heading would show the icon
      // but not react.
      h->setData(Qt::UserRole, true);
    }
    // Rank and name read from the left, figures line up on the right. The cells below use the same
    // rule.
    h->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    setHorizontalHeaderItem(c, h);
  }
  // One layout pass for the whole fill: columns fit every row's cell. A
  // result repaints only the cells it changes.
  if (!inPlace) setUpdatesEnabled(false);
  auto* hh = horizontalHeader();
  if (!inPlace) {
    // Interactive sections keep the widths set by code, which resizeColumnToContents and
    // fitNameColumn rely on. The sections must exist first, so this follows setColumnCount.
    for (int c = 0; c < int(cols.size()); ++c) hh->setSectionResizeMode(c, QHeaderView::Interactive);
    setRowCount(int(rows.size()));
  }
  if (!inPlace) {
    // Both arrays run row by row: with 7 columns, row 2 and column 3 is entry 2 * 7 + 3 = 17. Zero
    // marks a cell as not filled, so the loop below makes an item for each one.
    looks_.assign(rows.size() * cols.size(), 0);
    measures_.assign(rows.size() * cols.size(), 0);
  }
  std::vector<bool> changed(cols.size(), false);
  const bool medals = !hidden && anyPlayed(rows);
  // Derived from the table's own font, so that emphasised cells have the same size as plain ones.
  QFont bold = font();
  bold.setBold(true);
  QFont semi = font();
  semi.setWeight(QFont::DemiBold);
  enum Weight { plain, boldText, semiText };
  // What a cell shows, worked out before any item is made: a result changes
  // a few cells of a long table, and only those get a new item.
  struct Look {
    QString text;
    QColor color;
    Weight weight = plain;
    QColor trophy;  // valid: the rank's trophy in this colour
  };
  for (int i = 0; i < int(rows.size()); ++i) {
    const auto& r = rows[size_t(i)];
    const bool mine = mineId && r.id == *mineId;
    // Rank 4 stands for "no medal", as only ranks 1 to 3 are treated specially. The user's own row
    // keeps its tint even then.
    const QColor bg = turnierRowColor(th, medals ? i + 1 : 4, mine);
    for (int c = 0; c < int(cols.size()); ++c) {
      Look look{QString(), th.textColor};
      switch (cols[size_t(c)]) {
        case Col::rank: {
          if (hidden) {
            look.text = QStringLiteral("–");
            look.color = onSurfaceVariantOf(th);
            break;
          }
          const auto rank = turnierRankCell(th, medals ? i + 1 : 4);
          // Written from the position and not taken from rank.text, which would read "4" in every
          // row before the first game.
          look.text = QString::number(i + 1);
          if (showMovement) {
            // A row without an entry counts as not moved. The arrow carries the direction, so a
            // fall is shown without its minus: third place with -2 reads "3  ▼2".
            const int moved = movement.value(r.id, 0);
            if (moved > 0) look.text += QStringLiteral("  ▲%1").arg(moved);
            if (moved < 0) look.text += QStringLiteral("  ▼%1").arg(-moved);
          }
          if (rank.trophy) look.trophy = rank.trophyColor;
          look.color = rank.textColor;
          if (rank.bold) look.weight = boldText;
          break;
        }
        case Col::name: look.text = r.name; break;
        case Col::games: look.text = QString::number(r.played); break;
        case Col::score:
          look.text = QString::number(r.score);
          look.weight = boldText;
          break;
        case Col::wins:
          look.text = QString::number(r.wins);
          look.weight = boldText;
          look.color = th.scheme.primary;
          break;
        case Col::buchholz: look.text = QString::number(r.buchholz); break;
        case Col::fine: look.text = QString::number(r.fineBuchholz); break;
        case Col::schoch: look.text = QString::number(r.schoch); break;
        case Col::progressive: look.text = QString::number(r.progressive); break;
        case Col::diff: {
          const auto diff = turnierDiffCell(th, r.pointsFor - r.pointsAgainst);
          look.text = diff.text;
          look.color = diff.color;
          look.weight = semiText;
          break;
        }
        case Col::pointsFor: look.text = QString::number(r.pointsFor); break;
        case Col::quotient:
          look.text = quotientStr(r.pointsFor, r.pointsAgainst);
          look.weight = boldText;
          break;
      }
      // Never 0, which stands for a cell not filled yet.
      const size_t hash = qHashMulti(1, look.text, look.color.rgba(), bg.isValid() ? bg.rgba() : 0u, int(look.weight),
                                     look.trophy.isValid() ? look.trophy.rgba() : 0u) |
                          1u;
      size_t& shown = looks_[size_t(i) * cols.size() + size_t(c)];
      // The hash covers text, colours, weight and trophy, so a switch of theme also replaces the
      // cells whose colours differ. A missing item is filled even if the hash agrees.
      if (hash == shown && item(i, c)) continue;
      shown = hash;
      // A fresh item carries no font, icon or background over from the previous look, so only what
      // applies now has to be set. setItem takes ownership and deletes the item it replaces.
      auto* it = new QTableWidgetItem(look.text);
      it->setForeground(look.color);
      it->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      // Plain cells get no font of their own and follow the table's. changeEvent has to adjust
      // just the cells given one here.
      if (look.weight == boldText) it->setFont(bold);
      if (look.weight == semiText) it->setFont(semi);
      if (look.trophy.isValid()) it->setIcon(glyphIcon(kit::icons::trophy, look.trophy, 18));
      if (bg.isValid()) it->setBackground(bg);
      // Key for the width cache, made of what can change a cell's width. Colour is left out: a
      // difference that only turns from green to grey needs no new measurement, and equal texts of
      // equal weight in one column share one entry.
      measures_[size_t(i) * cols.size() + size_t(c)] =
          qHashMulti(0, look.text, int(look.weight), look.trophy.isValid(), c);
      changed[size_t(c)] = true;
      setItem(i, c, it);
    }
  }
  if (inPlace) {
    // A column with a changed cell or heading fits its cells again, wider or
    // narrower, as a fill would size it; the same text measures alike, so
    // most cells are measured once for the whole run.
    for (int c = 0; c < int(cols.size()); ++c)
      if (c != kNameColumn && (changed[size_t(c)] || newHeading[size_t(c)])) resizeColumnToContents(c);
    // The name column is not resized here; only the width its contents need is noted, since its
    // final width depends on the others.
    if (changed[kNameColumn] || newHeading[kNameColumn])
      nameWidth_ = std::max(hh->sectionSizeHint(kNameColumn), sizeHintForColumn(kNameColumn));
    // Comes after the other columns, whose new widths it subtracts.
    fitNameColumn();
    return;
  }
  // A full fill starts with an empty cache, so widths from earlier contents do not pile up.
  cellWidths_.clear();
  // Set before measuring, so that short columns such as the rank do not end up narrower than 48
  // pixels.
  hh->setMinimumSectionSize(48);
  hh->ensurePolished();  // measured in the header's final font
  measureColumns();
  // Ends the pause begun above. The in-place path returns earlier and did not switch updates off.
  setUpdatesEnabled(true);
}

// resizeColumnToContents asks this method for the width of the cells, so the cache serves both the
// full fill and a change in place.
int StandingsTable::sizeHintForColumn(int column) const {
  // Every row's cell, from the widths its texts measured before: a fill and
  // a change in place give a column the same width, whatever came before.
  const int cols = columnCount();
  // The keys are usable only while they match the table's present size. Before the first fill, or
  // with a column out of range, Qt's own measuring answers.
  if (column < 0 || column >= cols || measures_.size() != size_t(rowCount()) * size_t(cols))
    return QTableWidget::sizeHintForColumn(column);
  ensurePolished();
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  int hint = 0;
  for (int r = 0; r < rowCount(); ++r) {
    // Cells with the same key are measured once: forty rows with "3" wins cost one call to the
    // delegate and thirty-nine lookups.
    const size_t key = measures_[size_t(r) * size_t(cols) + size_t(column)];
    auto w = cellWidths_.constFind(key);
    if (w == cellWidths_.cend()) {
      // Bounds the cache during a long run of changes. Emptying it midway does no harm to the
      // result, because the widest value so far is held in hint and w is set anew by the insert.
      if (cellWidths_.size() >= 8192) cellWidths_.clear();
      const QModelIndex index = model()->index(r, column);
      w = cellWidths_.insert(key, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    hint = std::max(hint, *w);
  }
  return showGrid() ? hint + 1 : hint;
}

void StandingsTable::fitNameColumn() {
  // The names take what the other columns leave, never less than they need
  // (a narrow table scrolls sideways instead of cutting them).
  if (columnCount() <= kNameColumn) return;
  int others = 0;
  for (int c = 0; c < columnCount(); ++c)
    if (c != kNameColumn) others += columnWidth(c);
  // With 380 pixels taken by the others and a need of 150, a viewport of 600 gives the names 220.
  // A viewport of 450 would leave 70, so they keep 150 and the table scrolls by 80.
  setColumnWidth(kNameColumn, std::max(nameWidth_, viewport()->width() - others));
}

void StandingsTable::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  // Only the spare width is shared out again; nameWidth_ still holds from the last measurement, so
  // resizing measures no cells.
  fitNameColumn();
}

void StandingsTable::changeEvent(QEvent* e) {
  QTableWidget::changeEvent(e);
  // Cached widths hold for one font and one style. The keys contain neither, so old entries would
  // be found again and give wrong columns.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) cellWidths_.clear();
  if (e->type() != QEvent::FontChange || columnCount() == 0) return;
  // A new text size: the bold cells and the header follow, the columns are measured again.
  const int px = font().pixelSize();
  horizontalHeader()->setFont(font());
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c)
      if (auto* it = item(r, c); it && it->data(Qt::FontRole).isValid() && it->font().pixelSize() != px) {
        QFont f = it->font();
        f.setPixelSize(px);
        it->setFont(f);
      }
  measureColumns();
}

// Measures all columns from their contents. The name column comes last and only has its need
// recorded, because fitNameColumn decides its width from what the others took. Requires the fonts
// of header and cells to be final.
void StandingsTable::measureColumns() {
  if (columnCount() == 0) return;
  for (int c = 0; c < columnCount(); ++c)
    if (c != kNameColumn) resizeColumnToContents(c);
  nameWidth_ = std::max(horizontalHeader()->sectionSizeHint(kNameColumn), sizeHintForColumn(kNameColumn));
  fitNameColumn();
}

void StandingsTable::setLeaderGlow(bool on) {
  // Each rebuild calls this. Leaving early when nothing changes keeps the running clock, so a new
  // result does not restart the glow.
  if (on == leaderGlow()) return;
  glowOn_ = on;
  if (!on) {
    FrameBeat::leave(this);
    // The view does not own its delegates, and the parent table would free this one only at its
    // own end. Deleting it here keeps repeated switching from piling them up.
    delete itemDelegateForColumn(kNameColumn);
    setItemDelegateForColumn(kNameColumn, nullptr);
    viewport()->update();
    return;
  }
  setItemDelegateForColumn(kNameColumn, new LeaderGlowDelegate(this));
  // Started before joining the beat, whose callback reads the elapsed time through glowLevel.
  glowClock_.start();
  // Only the leader's cell repaints, and only when the glow reaches its next step.
  if (!MotionPreference::reducedMotion())
    FrameBeat::join(this, [this, last = -1]() mutable {
      // The lambda remembers the last step between beats, so beats that fall within the same step
      // cost no repaint. An emptied table is skipped below, as it has no leader's cell.
      const int step = leaderGlowStep(glowLevel());
      if (step == last) return;
      last = step;
      if (rowCount() > 0 && columnCount() > kNameColumn) viewport()->update(visualRect(model()->index(0, kNameColumn)));
    });
  viewport()->update();
}

double StandingsTable::glowLevel() const {
  // A forced time, when set, replaces the clock and holds the glow at one fixed moment.
  return leaderGlowAt(glowForcedMs_ ? *glowForcedMs_ : glowClock_.elapsed(), MotionPreference::reducedMotion());
}

QStringList StandingsTable::headers() const {
  QStringList out;
  // Relies on setRows having given each column a heading item.
  for (int c = 0; c < columnCount(); ++c) out << horizontalHeaderItem(c)->text();
  return out;
}

QString StandingsTable::cell(int row, const QString& header) const {
  // An unknown heading gives -1 and so an empty text, as does a row out of range. A caller cannot
  // tell this from a cell that is blank.
  const int c = int(headers().indexOf(header));
  if (c < 0 || row < 0 || row >= rowCount() || !item(row, c)) return {};
  return item(row, c)->text();
}

bool isNarrowDisplay(const QWidget* w) {
  const QWidget* top = w->window();
  // The shorter side of the window counts, so turning the device does not change the answer: 800
  // by 400 and 400 by 800 are both narrow, 1024 by 768 is not.
  const QSize s = top ? top->size() : w->size();
  return std::min(s.width(), s.height()) < 520;
}

// Reading an unknown id gives false and adds no entry to the map.
bool standingsForceTable(const QString& id) { return forceTableFlags().value(id, false); }
void setStandingsForceTable(const QString& id, bool on) { forceTableFlags()[id] = on; }

// ---- team standings ----

TurnierStandingsView::TurnierStandingsView(providers::ProviderContainer& c, QString tournamentId,
                                           StandingsOptions options, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), options_(options) {
  setObjectName(QStringLiteral("TurnierStandingsView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  watch_ = new ResultsWatch(c_, tournamentId_, this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  // Cells, header and list hold the words and colours they were filled with.
  followAppearance(this, [this] { rebuild(); });
  // Runs last, since it needs both the watch and the layout made above.
  rebuild();
}

// The new-leader banner over a standings view, kept as the view's child.
static void updateLeaderFlash(QWidget* host, bool enabled, bool hidden, const std::vector<StandingRow>& rows) {
  std::optional<QString> key;
  QString name;
  // There is a leader only when the standings are visible and the first row has played. Otherwise
  // the key stays empty, so that the order of entry or of names is not taken for a lead.
  if (!hidden && !rows.empty() && rows.front().played > 0) key = rows.front().id, name = rows.front().name;
  // The banner is found by its object name among the direct children. It must carry that name, or
  // each call would make another one.
  auto* flash = host->findChild<LeaderChangeFlash*>(QStringLiteral("leaderFlash"), Qt::FindDirectChildrenOnly);
  if (!flash) {
    if (enabled) new LeaderChangeFlash(host, key, kugelixColorsOf(themeOf(host)).gold);
    return;
  }
  // Called even when disabled, so an existing banner still learns the present leader.
  flash->setLeader(enabled, key, name);
}

void TurnierStandingsView::rebuildNow() { rebuild(); }

void TurnierStandingsView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The mode depends on the window's size, so each resize checks it again. While it stays a table,
  // the widget is kept and unchanged cells are left alone.
  rebuild();
}

void TurnierStandingsView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The rebuild in the constructor ran before the view was visible and possibly outside its
  // window. Narrowness and the jump to full screen depend on both, so they are judged again here.
  rebuild();
}

bool TurnierStandingsView::event(QEvent* e) {
  // The withdrawn mark is composed into a name: a switch of language writes it anew.
  if (e->type() == appearanceChangeEvent() && marksWithdrawn_) rebuild();
  return QWidget::event(e);
}

void TurnierStandingsView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  const bool swiss = systemRow(d.system()).engine().pairsByRecord();
  // The quotient column appears for tie-break 3 alone; an unset tie-break counts as 0.
  const bool ratio = d.tournament && d.tournament->tieBreak.value_or(0) == 3;
  const bool hidden = d.hidden();
  std::vector<StandingRow> rows;
  // A withdrawn team keeps its place and its games, marked as withdrawn.
  QSet<QString> withdrawn;
  for (const auto& t : d.teams)
    if (TurnierRepository::isWithdrawn(t, d.matches)) withdrawn.insert(t.id);
  // Reset on each run and set again by the loop, because event() uses it to decide whether a
  // change of appearance must rebuild the names.
  marksWithdrawn_ = false;
  for (const auto& s : d.standings) {
    QString name = d.teamNames.value(s.id, QStringLiteral("—"));
    if (withdrawn.contains(s.id)) {
      name += QStringLiteral(" · ") + l10n()(tx::withdrawnMark);
      marksWithdrawn_ = true;
    }
    rows.push_back({s.id, name, s.played, s.wins, s.pointsFor, s.pointsAgainst, s.score(), s.buchholz, s.fineBuchholz,
                    s.schoch, s.progressive});
  }
  if (hidden) sortByName(rows);
  // Holds a team id, matching the ids of the rows: the user is looked up among the participants
  // and that entry's team is taken. It stays empty for a user who does not take part, and no row
  // is highlighted.
  std::optional<QString> mine;
  if (options_.highlightCurrentPlayer && d.currentPlayerId) {
    for (const auto& p : d.participants)
      if (p.participant.playerId == *d.currentPlayerId) {
        mine = p.participant.teamId;
        break;
      }
  }
  QPointer<TurnierStandingsView> self(this);
  // Called on each rebuild, whatever the mode, so the watch stops following movement as soon as
  // the standings become hidden.
  const auto movement = movementOf(*watch_, options_.tableMovement && !hidden);
  const bool narrow = !options_.tableOnly && isNarrowDisplay(this);
  const bool force = standingsForceTable(tournamentId_);
  // A 400 by 800 window gives "list", or "forced" once the user has asked for the table. Without
  // rows it is "empty" at any size.
  const QString mode = rows.empty() ? QStringLiteral("empty")
                       : !narrow    ? QStringLiteral("table")
                       : force      ? QStringLiteral("forced")
                                    : QStringLiteral("list");
  // A table can be refilled and is kept while the mode stays the same, with its scroll position.
  // The list has its rows built in, so it is made anew each time.
  const bool rebuildWidgets = mode != mode_ || !content_ || mode == QStringLiteral("list");
  if (rebuildWidgets) {
    discardContent(content_);
    // The old table may still exist until the event loop deletes it. Without clearing, the fill
    // below would go to the discarded widget.
    table_.clear();
    list_.clear();
    toggle_.clear();
    mode_ = mode;
    if (mode == QStringLiteral("empty")) {
      content_ = emptyStandings(this, kit::icons::table);
    } else if (mode == QStringLiteral("table")) {
      table_ = new StandingsTable;
      content_ = table_;
    } else {
      auto* col = new QWidget;
      auto* cl = new QVBoxLayout(col);
      cl->setContentsMargins(0, 0, 0, 0);
      cl->setSpacing(0);
      const bool tableMode = mode == QStringLiteral("forced");
      auto* toggle = kit::makeButton(kit::ButtonKind::text, tableMode ? l10n()(tx::asList) : l10n()(tx::asTable),
                                     {.icon = tableMode ? kit::icons::viewList : kit::icons::table,
                                      .look = kit::ButtonLook::quiet,
                                      .theme = &themeOf(this),
                                      .pointer = false});
      toggle->setObjectName(QStringLiteral("standingsToggle"));
      const QString id = tournamentId_;
      // The id is copied so that the choice is stored even if the view is gone. The rebuild waits
      // for the event loop because it discards this very button, whose click is still being
      // handled.
      connect(toggle, &QPushButton::clicked, this, [self, id, tableMode] {
        setStandingsForceTable(id, !tableMode);
        if (self)
          QTimer::singleShot(0, self, [self] {
            if (self) self->rebuild();
          });
      });
      auto* bar = new QHBoxLayout;
      bar->addStretch(1);
      bar->addWidget(toggle);
      cl->addLayout(bar);
      toggle_ = toggle;
      if (tableMode) {
        table_ = new StandingsTable;
        cl->addWidget(table_, 1);
      } else {
        list_ = makeList(this, rows, swiss, ratio, hidden, mine);
        cl->addWidget(list_, 1);
      }
      content_ = col;
    }
    layout_->addWidget(content_);
    // A child added to a view that is already visible does not show by itself.
    content_->show();
  }
  if (table_) {
    // Teams of two or three are not players: the name column says so.
    table_->setTeamNames(d.tournament && d.tournament->teamSize.value_or(1) > 1);
    table_->setRows(rows, swiss, ratio, hidden, mine, movement, options_.tableMovement && !hidden);
    // The glow belongs to row 0, which is the leader only if the rows are in standings order and a
    // game has been played.
    table_->setLeaderGlow(options_.leaderGlow && !hidden && anyPlayed(rows));
  }
  updateLeaderFlash(this, options_.newLeaderFlash, hidden, rows);
  // A forced table on a display turned to landscape moves to full screen. The call is deferred, as
  // this may run inside a resize or show event.
  if (mode == QStringLiteral("forced") && !fullscreenOpen_) {
    const QWidget* top = window();
    if (top && top->width() > top->height() && isVisible())
      QTimer::singleShot(0, this, [self] {
        if (self) self->openFullscreen();
      });
  }
}

void TurnierStandingsView::openFullscreen() {
  // Checked again because several rebuilds may each have queued a call, and the view may have been
  // hidden since. The first call sets the flag and the others return here.
  if (fullscreenOpen_ || !isVisible()) return;
  fullscreenOpen_ = true;
  QPointer<TurnierStandingsView> self(this);
  const QString id = tournamentId_;
  auto* page = new FullscreenStandings(c_, id, options_, [self, id] {
    // Runs for the close button. Dropping the flag brings the list back; were it kept, the next
    // rebuild in landscape would open the page again.
    setStandingsForceTable(id, false);
    if (self) self->rebuild();
  });
  // This callback allows the page to be opened again later. The view may be gone by then, hence
  // the pointer.
  nav::screenHost().pushScreen(this, page, [self] {
    if (self) self->fullscreenOpen_ = false;
  });
}

// ---- player standings ----

TurnierPlayerStandingsView::TurnierPlayerStandingsView(providers::ProviderContainer& c, QString tournamentId,
                                                       StandingsOptions options, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), options_(options) {
  setObjectName(QStringLiteral("TurnierPlayerStandingsView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  watch_ = new ResultsWatch(c_, tournamentId_, this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  followAppearance(this, [this] { rebuild(); });
  rebuild();
}

void TurnierPlayerStandingsView::rebuildNow() { rebuild(); }

void TurnierPlayerStandingsView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  rebuild();
}

// Follows the team view's steps with players as rows, but without tie-break columns, toggle or
// full-screen page.
void TurnierPlayerStandingsView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  const bool hidden = d.hidden();
  std::vector<StandingRow> rows;
  for (const auto& s : d.playerStandings)
    rows.push_back({s.id, d.playerNames.value(s.id, QStringLiteral("—")), s.played, s.wins, s.pointsFor,
                    s.pointsAgainst, s.score()});
  if (hidden) sortByName(rows);
  // The rows carry player ids here, so the current player's id can be compared directly.
  const std::optional<QString> mine = options_.highlightCurrentPlayer ? d.currentPlayerId : std::nullopt;
  const auto movement = movementOf(*watch_, options_.tableMovement && !hidden);
  const QWidget* top = window();
  // Goes by the window's width alone, unlike isNarrowDisplay: an 800 by 400 window gets the table
  // here, while the team view treats it as narrow.
  const bool wide = (top ? top->width() : width()) >= 520;
  const QString mode = rows.empty() ? QStringLiteral("empty") : wide ? QStringLiteral("table") : QStringLiteral("list");
  if (mode != mode_ || !content_ || mode == QStringLiteral("list")) {
    discardContent(content_);
    table_.clear();
    list_.clear();
    mode_ = mode;
    if (mode == QStringLiteral("empty")) {
      content_ = emptyStandings(this, kit::icons::leaderboard);
    } else if (mode == QStringLiteral("table")) {
      table_ = new StandingsTable;
      content_ = table_;
    } else {
      list_ = makeList(this, rows, false, false, hidden, mine);
      content_ = list_;
    }
    layout_->addWidget(content_);
    content_->show();
  }
  if (table_) {
    // With both column flags off, the tie-break fields that the rows above leave unset are not
    // read.
    table_->setRows(rows, false, false, hidden, mine, movement, options_.tableMovement && !hidden);
    table_->setLeaderGlow(options_.leaderGlow && !hidden && anyPlayed(rows));
  }
  updateLeaderFlash(this, options_.newLeaderFlash, hidden, rows);
}

QWidget* makeStandingsView(providers::ProviderContainer& c, const QString& id, bool supermelee,
                           StandingsOptions options, QWidget* parent) {
  // With supermelee the ranking is by player, otherwise by team. The given parent owns the view;
  // without one the caller does.
  if (supermelee) return new TurnierPlayerStandingsView(c, id, options, parent);
  return new TurnierStandingsView(c, id, options, parent);
}

}  // namespace kx::turnierresults

#include "moc_standings_views.cpp"
