/*
 * Draws the group phase of one tournament as cards, in a grid on wide views or as one page per
 * group on narrow ones, and starts the edits made from them. A change in a watched provider leads
 * to rebuild(), which copies the provider values into members, compares them with the snapshot
 * behind the current body and builds new widgets only when they differ. groupCard() and
 * standingsTable() read those members, so rebuild() has to fill them first. Chips and swipes go
 * through jumpTo(), while moves between groups and random results are written through repositories
 * without touching any widget here.
 */
#include "features/championship/group_stage_view.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/errors.h"
#include "features/championship/match_result_dialog.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/scale_pop.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/slide_transition.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/round_disc.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;
namespace icons = kit::icons;

namespace {

using kit::css;

// Centres a one-pixel line in a transparent strip of the given height: divider(24) brings its own
// space above and below, divider(1) is the bare line. The colour is written into the style sheet
// once, so a new theme needs a new divider.
QFrame* divider(int height) {
  auto* line = new QFrame;
  line->setFixedHeight(height);
  line->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  auto* l = new QVBoxLayout(line);
  l->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QFrame;
  inner->setFixedHeight(1);
  inner->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(currentAppTheme().divider)));
  l->addWidget(inner, 0, Qt::AlignVCenter);
  return line;
}

// Emits on a left click.
class ClickRow : public QWidget {
 public:
  // Stays empty for rows that do nothing; the release handler tests it before calling.
  std::function<void()> onClick;
  using QWidget::QWidget;

 protected:
  // Qt sends the release to the widget that got the press, even when the pointer has left it. The
  // rect test therefore lets a user cancel by dragging off the row before letting go.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && onClick && rect().contains(e->position().toPoint())) onClick();
  }
};
}  // namespace

GroupStageView::GroupStageView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("GroupStageView"));
  auto& tp = providers::tournamentProviders(c_);
  // hold() keeps the shared pointer as well as watching, while watch() is enough for the providers
  // the container hands out by reference. What rebuild() reads must be registered here, or its
  // changes would not reach the cards.
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  hold(tp.championshipPhaseDatesProvider(tid_));
  hold(tp.championshipStandingsProvider(tid_));
  hold(tp.canManageTournamentProvider(tid_));
  hold(tp.activeTournamentProvider());
  hold(tp.tournamentsStreamProvider());
  hold(providers::venueProviders(c_).laneLabelsProvider());
  watch(c_.readOnlyModeProvider());
  watch(c_.permissionsProvider());
  watch(c_.currentPlayerIdProvider());
  // Within the constructor this virtual call reaches this class's own version, so the members and
  // a first body exist before the event loop runs. resizeEvent() corrects the layout once the real
  // width is known.
  rebuild();
}

void GroupStageView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const bool wide = width() >= 720;
  // Narrow views count as 0 columns, the same value rebuild() stores for them. Going from 500 to
  // 600 pixels therefore schedules nothing, while 719 to 720 does, as does a width that changes
  // the number of grid columns.
  const int cols = wide ? groupGrid(width(), int(groups_.size())).columns : 0;
  if (wide != wide_ || cols != columns_) scheduleRebuild();
}

// Works in three steps: read the facts into members, return early if the body already shows them,
// otherwise build the grid or the pages. The members are refreshed even when the widgets stay.
void GroupStageView::rebuild() {
  auto& tp = providers::tournamentProviders(c_);
  const auto mv = tp.championshipMatchesProvider(tid_)->value();
  if (!mv.hasData()) {
    // The body is about to become a placeholder, so the snapshot no longer describes it. If it
    // were kept, the same data coming back would compare equal and the spinner or error would
    // stay.
    shown_.reset();
    setBody(mv.isError() ? makeError() : makeLoading());
    return;
  }
  // Only the matches are required. The other values fall back to empty or false while they load,
  // and their arrival triggers another rebuild.
  matches_ = mv.valueOr({});
  names_ = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  standings_ = tp.championshipStandingsProvider(tid_)->value().valueOr({});
  lanes_ = providers::venueProviders(c_).laneLabelsProvider()->value().valueOr({});
  readOnly_ = c_.readOnlyModeProvider().value().valueOr(false);
  canManage_ = tp.canManageTournamentProvider(tid_)->value().valueOr(false);
  me_ = c_.currentPlayerIdProvider().value().valueOr(std::nullopt);
  bool isTest = false;
  // Reset on each run, because the loop below sets it only when the tournament is in the list;
  // otherwise both flags stay false.
  playersEnter_ = false;
  for (const auto& t : tp.tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_) {
      isTest = t.isTest.value_or(false);
      playersEnter_ = playersEnterResults(t);
    }
  const auto perms = c_.permissionsProvider().value().valueOr(auth::Permissions());
  // The group numbers are the keys of the standings map and so ascend. This one order drives the
  // grid, the chips, the dots, the page indexes and the swipe direction. A group without a
  // standings entry gets no card.
  groups_.clear();
  for (const auto& [g, rows] : standings_) groups_.push_back(g);
  moves_ = groupMovesAllowed(matches_, canManage_, readOnly_, int(groups_.size()));
  // Takes an admin, a view that is not read-only and a tournament marked as a test, all at once.
  fill_ = perms.isAdmin() && !readOnly_ && isTest;
  const auto period = periodOf(tp.championshipPhaseDatesProvider(tid_)->value().valueOr({}), 0);

  // A width of 0 counts as wide, and the grid is then worked out for 1100 pixels.
  wide_ = width() <= 0 || width() >= 720;
  const auto& th = theme();
  {
    // The values are positional and must follow the field order of Shown; several neighbours are
    // bools, so a swap would still compile. The first field starts empty and is filled below.
    // Colours and language are included because the cards take their colours and texts when built.
    Shown now{{},
              names_,
              standings_,
              lanes_,
              readOnly_,
              canManage_,
              moves_,
              fill_,
              wide_,
              playersEnter_,
              me_,
              period,
              wide_ ? groupGrid(width() > 0 ? width() : 1100, int(groups_.size())).columns : 0,
              selected_,
              th.scheme.primary.rgba() ^ th.scheme.surface.rgba(),
              int(l10n().language())};
    // Filtering on phase 0 is what keeps later phases out of the comparison.
    for (const auto& m : matches_)
      if (m.phase == 0) now.groupMatches.push_back(m);
    // Keeping the body also keeps its scroll position. The body() test covers the first run and a
    // body that has been destroyed.
    if (body() && shown_ && *shown_ == now) return;
    shown_ = std::move(now);
  }
  if (wide_) {
    // Same arguments as in the snapshot above, so columns_ and the compared column count agree.
    const auto grid = groupGrid(width() > 0 ? width() : 1100, int(groups_.size()));
    columns_ = grid.columns;
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("groupGrid"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(16, 16, 16, 16);
    col->setSpacing(0);
    if (auto* pl = makePeriodLabel(period)) {
      col->addWidget(pl);
      col->addSpacing(8);
    }
    auto* gl = new QGridLayout;
    gl->setHorizontalSpacing(16);
    gl->setVerticalSpacing(16);
    for (int i = 0; i < columns_; ++i) gl->setColumnStretch(i, 1);
    // Cards fill row by row: with 3 columns the fifth card (i = 4) lands in row 4 / 3 = 1, column
    // 4 % 3 = 1. Top alignment keeps a short card from being stretched to the height of its
    // tallest neighbour.
    for (size_t i = 0; i < groups_.size(); ++i)
      gl->addWidget(groupCard(groups_[i], content), int(i) / columns_, int(i) % columns_, Qt::AlignTop);
    col->addLayout(gl);
    col->addStretch(1);
    scroll->setWidget(content);
    // The grid has no single current group. With this empty, eventFilter() ignores releases, and
    // with pages_ null jumpTo() skips the slide. selected_ is kept, so a later narrow layout
    // returns to the same group.
    shownGroup_.reset();
    pages_ = nullptr;
    setBody(scroll);
    return;
  }
  columns_ = 0;
  // The old stack belongs to the body that is about to be replaced, and the early return for no
  // groups must not leave a pointer to it.
  pages_ = nullptr;
  auto* host = new QWidget;
  host->setObjectName(QStringLiteral("groupPages"));
  if (groups_.empty()) {
    shownGroup_.reset();
    setBody(host);
    return;
  }
  // The remembered choice counts only while its group exists: with 3 selected and groups 1 and 2
  // left, group 1 is shown. selected_ itself is not changed, so group 3 would be shown again if it
  // came back.
  const int64_t shown =
      selected_ && std::find(groups_.begin(), groups_.end(), *selected_) != groups_.end() ? *selected_ : groups_[0];
  shownGroup_ = shown;
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* chipStrip = new kit::ScrollStrip;
  QWidget* chips = chipStrip->line();
  chips->setObjectName(QStringLiteral("groupChips"));
  QHBoxLayout* cl = chipStrip->row();
  cl->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
  cl->setSpacing(Spacing::s);
  QPointer<GroupStageView> self(this);
  for (int64_t g : groups_) {
    const bool done = groupComplete(groupMatches(matches_, g));
    auto* b = kit::makeChip(l10n()(tx::group).arg(g), g == shown,
                            {.icon = done ? icons::checkCircle : 0, .iconColor = roles::success, .enabled = true});
    b->setObjectName(QStringLiteral("groupChip-%1").arg(g));
    connect(b, &QPushButton::clicked, this, [self, g] {
      if (self) self->jumpTo(g);
    });
    cl->addWidget(b);
  }
  cl->addStretch(1);
  col->addWidget(chipStrip);
  col->addWidget(divider(1));
  pages_ = new QStackedWidget;
  pages_->setObjectName(QStringLiteral("groupPageStack"));
  // Pages are added in the order of groups_, so a position in groups_ is also the index in the
  // stack.
  for (int64_t g : groups_) {
    auto* page = new QScrollArea;
    page->setFrameShape(QFrame::NoFrame);
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* pc = new QVBoxLayout(content);
    pc->setContentsMargins(16, 16, 16, 16);
    pc->setSpacing(0);
    if (auto* pl = makePeriodLabel(period)) {
      pc->addWidget(pl);
      pc->addSpacing(8);
    }
    pc->addWidget(groupCard(g, content));
    pc->addStretch(1);
    page->setWidget(content);
    // A scroll area receives its mouse input at the viewport, so the filter has to sit there to
    // see the press and release of a swipe.
    page->viewport()->installEventFilter(this);
    pages_->addWidget(page);
  }
  // The search cannot fail, since shown was taken from groups_ above.
  const auto idx = std::find(groups_.begin(), groups_.end(), shown) - groups_.begin();
  pages_->setCurrentIndex(int(idx));
  col->addWidget(pages_, 1);
  if (groups_.size() >= 2) {
    auto* dots = new QWidget;
    dots->setObjectName(QStringLiteral("pageDots"));
    auto* dl = new QHBoxLayout(dots);
    dl->setContentsMargins(0, 6, 0, 8);
    dl->setSpacing(6);
    dl->addStretch(1);
    for (int64_t g : groups_) {
      auto* dot = new QFrame;
      const bool on = g == shown;
      // The current group's dot is a pill of 18 by 8, the others are circles of 8; the radius of 4
      // is half the height and rounds both.
      dot->setFixedSize(on ? 18 : 8, 8);
      dot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px;")
                             .arg(css(on ? th.scheme.primary : withOpacity(onSurfaceVariantOf(th), 0.3))));
      dl->addWidget(dot);
    }
    dl->addStretch(1);
    col->addWidget(dots);
  }
  setBody(host);
}

// Recognises a horizontal swipe on a page by comparing where the button went down and where it
// came up. Other events pass on to the base class.
bool GroupStageView::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    // Global coordinates keep the two points comparable whichever page reports them.
    pressAt_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
  } else if (e->type() == QEvent::MouseButtonRelease && shownGroup_) {
    const int dx = static_cast<QMouseEvent*>(e)->globalPosition().toPoint().x() - pressAt_.x();
    // Only the horizontal distance counts, and it must exceed 48 pixels. A press at x = 300
    // released at 240 gives dx = -60 and moves to the next group; +60 moves to the previous one.
    // At either end nothing changes, yet the release is still consumed.
    if (std::abs(dx) > 48) {
      const auto it = std::find(groups_.begin(), groups_.end(), *shownGroup_);
      const long pos = long(it - groups_.begin()) + (dx > 0 ? -1 : 1);
      if (pos >= 0 && pos < long(groups_.size())) jumpTo(groups_[size_t(pos)]);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void GroupStageView::jumpTo(int64_t group) {
  const std::optional<int64_t> before = shownGroup_;
  // The selection is part of the snapshot, so a new value is enough to make rebuild() build again
  // instead of returning early.
  selected_ = group;
  // On the narrow pages the change slides: the old page out, the new one in.
  if (!pages_ || !pages_->isVisible() || !pages_->currentWidget() || !before || *before == group) {
    // Without visible pages, or when the group stays the same, there is nothing to slide and the
    // normal deferred rebuild will do.
    scheduleRebuild();
    return;
  }
  // The picture and the area must be taken before the rebuild, which replaces the stack they come
  // from.
  const QPixmap from = pages_->currentWidget()->grab();
  const QRect area(pages_->mapTo(this, QPoint()), pages_->size());
  rebuildNow();
  // Fresh widgets get their geometry from posted layout requests. Delivering these now gives the
  // new page its final layout before it is grabbed for the second picture.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The rebuild may have chosen the grid or found no groups, and both leave pages_ null.
  if (!pages_ || !pages_->currentWidget()) return;
  const auto pos = [this](int64_t g) { return std::find(groups_.begin(), groups_.end(), g) - groups_.begin(); };
  // The flag tells whether the new group comes later: from the first group to the third it is 2 >
  // 0, so true.
  slideBetween(this, area, from, pages_->currentWidget()->grab(), pos(group) > pos(*before), kPageSlideMs);
}

// Builds header, standings and match tiles from the members filled by the last rebuild(). Nothing
// in the card is updated later; a change means a new card.
QWidget* GroupStageView::groupCard(int64_t group, QWidget* parent) {
  const auto& th = theme();
  const auto& s = th.scheme;
  const auto kc = kugelixColorsOf(th);
  const auto& l = l10n();
  const auto gm = groupMatches(matches_, group);
  const bool complete = groupComplete(gm);
  auto* card = new RoundedCard(12, parent);
  card->setObjectName(QStringLiteral("groupCard-%1").arg(group));
  card->setProperty("complete", complete);
  if (complete) card->setBorder(withOpacity(kc.success, 0.55), 1.5);
  else card->setBorder(s.outlineVariant, 0.5);
  auto* col = new QVBoxLayout(card);
  // Child widgets paint over their parent, so this pixel keeps the card's border visible around
  // the header and body.
  col->setContentsMargins(1, 1, 1, 1);
  col->setSpacing(0);
  auto* header = new RoundedCard(12);
  header->setGradient(s.primaryContainer, withOpacity(s.primaryContainer, 0.35));
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(12, 8, 8, 8);
  hl->setSpacing(10);
  const QString family = currentAppTheme().fontFamily;
  hl->addWidget(new kit::RoundDisc(QString::number(group), th.text.labelLarge.withWeight(700).toFont(family),
                                   &ColorScheme::primary, &ColorScheme::onPrimary, 30));
  hl->addWidget(styledLabel(l(tx::group).arg(group), th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor));
  hl->addStretch(1);
  const int open = openCount(gm);
  if (!complete && open > 0) {
    auto* oc = styledLabel(open == 1 ? l(tx::openOne) : l(tx::openMany).arg(open), th.text.labelMedium, th,
                           onSurfaceVariantOf);
    oc->setObjectName(QStringLiteral("openCount"));
    hl->addWidget(oc);
  }
  // The dice is offered only if at least one match is undecided and has both players set.
  const bool fillable =
      std::any_of(gm.begin(), gm.end(), [](const auto& m) { return !m.winnerId && m.playerAId && m.playerBId; });
  if (fill_ && fillable) {
    auto* dice = kit::makeRoundIconButton(icons::dice, l(tx::randomResults));
    dice->setObjectName(QStringLiteral("randomFill"));
    QPointer<GroupStageView> self(this);
    connect(dice, &QPushButton::clicked, this, [self, group] {
      if (self) self->fillRandom(group);
    });
    hl->addWidget(dice);
  }
  if (complete) {
    auto* badge = iconLabel(kit::icons::verified, 22, roles::success, th);
    badge->setObjectName(QStringLiteral("verifiedBadge"));
    hl->addWidget(badge);
    // The badge pops in when the group is completed, not at every rebuild.
    if (!badgeShown_.contains(group)) {
      // Entries are only ever added, so a group that is reopened and completed again gets its
      // badge without the pop. The set lives in the view because the cards do not survive a
      // rebuild.
      badgeShown_.insert(group);
      popIn(badge, kBadgePopMs, elasticOutCurve(), 0, 0.4);
    }
  }
  col->addWidget(header);
  auto* body = new QWidget;
  auto* bl = new QVBoxLayout(body);
  bl->setContentsMargins(12, 12, 12, 12);
  bl->setSpacing(0);
  bl->addWidget(standingsTable(group, moves_));
  bl->addWidget(divider(24));
  QPointer<GroupStageView> self(this);
  for (const auto& m : sortedByNames(gm, names_)) {
    MatchTileData d = matchTileData(m, names_, lanes_, me_);
    if (canEditMatch(m, readOnly_, canManage_, me_, playersEnter_)) {
      const bool manage = canManage_;
      // The match and both names are captured by value: d is moved into the tile below, and
      // matches_ is replaced by the next rebuild.
      d.onTap = [self, m, a = d.nameA, b = d.nameB, manage] {
        if (self) MatchResultDialog::show(self, self->c_, m, a, b, manage);
      };
    }
    auto* tile = new MatchTile(std::move(d), th, l);
    tile->setObjectName(QStringLiteral("matchTile"));
    tile->setProperty("matchId", m.id);
    bl->addWidget(tile);
  }
  col->addWidget(body);
  return card;
}

// Builds a header row and one row per player. Both go through makeRow with the same widths, which
// is what lines the columns up.
QWidget* GroupStageView::standingsTable(int64_t group, bool movable) {
  const auto& th = theme();
  const auto& s = th.scheme;
  const auto& l = l10n();
  auto* table = new QWidget;
  table->setObjectName(QStringLiteral("standingsTable"));
  auto* col = new QVBoxLayout(table);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  // A width of 0 marks the name column, which takes what is left. The fixed columns add up to 166,
  // gaps and margins to 14, so a table 300 pixels wide leaves 120 for the name.
  const int widths[] = {24, 0, 34, 28, 40, 40};
  // Cells must come in the order of widths, and there may be no more of them than it has entries.
  auto makeRow = [&](QWidget* row, const std::vector<QWidget*>& cells) {
    auto* rl = new QHBoxLayout(row);
    // The fixed columns centre their numbers in their own width: gaps between
    // them would only take room from the names.
    rl->setContentsMargins(2, 3, 2, 3);
    rl->setSpacing(2);
    for (size_t i = 0; i < cells.size(); ++i) {
      if (widths[i] > 0) cells[i]->setFixedWidth(widths[i]);
      rl->addWidget(cells[i], widths[i] > 0 ? 0 : 1, Qt::AlignVCenter);
    }
  };
  auto headerCell = [&](const QString& t, bool centred) {
    auto* c = styledLabel(t, th.text.labelSmall.withWeight(700), th, onSurfaceVariantOf);
    c->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return c;
  };
  auto* head = new QWidget;
  makeRow(head, {headerCell(QStringLiteral("#"), true), headerCell(l(tx::colPlayer), false),
                 headerCell(l(tx::colGames), true), headerCell(l(tx::colWins), true), headerCell(l(tx::colDiff), true),
                 headerCell(l(tx::colPointsFor), true)});
  col->addWidget(head);
  const auto it = standings_.find(group);
  const std::vector<PlayerStats> rows = it == standings_.end() ? std::vector<PlayerStats>{} : it->second;
  QPointer<GroupStageView> self(this);
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    // The place is simply the position in the list, so the order of the standings decides it and
    // players who are level still get different numbers.
    const int place = int(i) + 1;
    auto* row = new ClickRow;
    row->setObjectName(QStringLiteral("standingsRow"));
    row->setProperty("playerId", r.id);
    if (place <= 2) {
      // Asks Qt to paint the style sheet's background on a plain widget. The id selector below
      // limits the tint to the row; without it the cells inside would take it on too.
      row->setAttribute(Qt::WA_StyledBackground);
      row->setStyleSheet(
          QStringLiteral("#standingsRow{background:%1;border-radius:6px;}").arg(css(withOpacity(s.primary, 0.07))));
    }
    const ThemeColor badgeFill = place == 1   ? ThemeColor(roles::gold)
                                 : place == 2 ? ThemeColor(roles::silver)
                                              : ThemeColor(surfaceHighestOf);
    // Gold and silver keep dark text in any theme; from place 3 on both colours follow the theme.
    const ThemeColor badgeText = place <= 2 ? ThemeColor::fixed(QColor(0, 0, 0, 222)) : ThemeColor(onSurfaceVariantOf);
    // makeRow fixes the width of the cell it is given. The wrapper takes that width of 24, so the
    // disc of 20 keeps its size and is centred inside.
    auto* badgeHost = new QWidget;
    auto* bh = new QHBoxLayout(badgeHost);
    bh->setContentsMargins(0, 0, 0, 0);
    bh->addWidget(new kit::RoundDisc(QString::number(place),
                                     th.text.labelSmall.withWeight(700).toFont(currentAppTheme().fontFamily), badgeFill,
                                     badgeText, 20),
                  0, Qt::AlignCenter);
    auto* nameCell = new QWidget;
    auto* nl = new QHBoxLayout(nameCell);
    nl->setContentsMargins(0, 0, 0, 0);
    nl->setSpacing(4);
    auto* name = new ElidedLabel(nameOf(names_, r.id));
    name->setObjectName(QStringLiteral("standingsName"));
    name->setFont(th.text.bodyMedium.withWeight(place <= 2 ? 600 : 400).toFont(th.fontFamily));
    nl->addWidget(name, 1);
    if (movable) {
      nl->addWidget(iconLabel(kit::icons::swap, 14, &ColorScheme::primary, th));
      row->setCursor(Qt::PointingHandCursor);
      // The id is copied because r refers to a local list that is gone by the time of a click.
      row->onClick = [self, id = r.id] {
        if (self) self->moveDialog(id);
      };
    }
    auto num = [&](int v) {
      auto* c = styledLabel(QString::number(v), th.text.bodySmall, th, &AppThemeData::textColor);
      c->setAlignment(Qt::AlignCenter);
      return c;
    };
    makeRow(row, {badgeHost, nameCell, num(r.played), num(r.wins), num(r.diff()), num(r.pointsFor)});
    col->addWidget(row);
  }
  return table;
}

// Asks for the target group and passes the answer to moveTo(). The current group is found by
// searching the standings; it stays 0 for an unknown player, and then no button carries the check
// mark.
void GroupStageView::moveDialog(const QString& playerId) {
  int64_t current = 0;
  for (const auto& [g, rows] : standings_)
    for (const auto& r : rows)
      if (r.id == playerId) current = g;
  const int count = int(groups_.size());
  QPointer<GroupStageView> self(this);
  kit::openDialog(
      this, QStringLiteral("moveToGroupDialog"),
      [count, current](AppDialog& d) -> QWidget* {
        auto f = kit::makeDialogFrame(d, l10n()(tx::moveToGroup), 320);
        QPointer<AppDialog> dp(&d);
        // The choices run from 1 to the number of groups, so this relies on groups being numbered
        // without gaps.
        for (int g = 1; g <= count; ++g) {
          auto* b = kit::makeButton(kit::ButtonKind::text, l10n()(tx::group).arg(g),
                                    {.icon = g == current ? icons::check : 0, .look = kit::ButtonLook::pill});
          b->setObjectName(QStringLiteral("moveTo-%1").arg(g));
          QObject::connect(b, &QPushButton::clicked, &d, [dp, g] {
            if (dp) dp->finish(g);
          });
          f.body->addWidget(b);
        }
        return f.root;
      },
      [self, playerId, current](std::optional<QVariant> v) {
        // The view may be gone when the answer comes, and a dialog closed without a choice gives
        // no valid value.
        if (!self || !v || !v->isValid()) return;
        const int64_t g = v->toInt();
        // Choosing the current group writes nothing. A value that is not a number converts to 0
        // and is dropped here as well.
        if (g == current || g <= 0) return;
        self->moveTo(playerId, g);
      });
}

// A StateError is an expected answer and stays silent, while other exceptions are reported. None
// of them leaves this method, which runs from a dialog callback.
void GroupStageView::moveTo(const QString& playerId, int64_t group) {
  try {
    // The group comes before the player, and the tournament last.
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().setChampionshipPlayerGroup(group, playerId,
                                                                                                  tid_);
  } catch (const StateError&) {
    // Refused (results exist meanwhile, no longer a participant): nothing changes.
  } catch (...) {
    kit::reportFailure(std::current_exception(), QStringLiteral("GroupStageView · move"));
  }
}

// Stores the random results first and then hands the filled rows over for weather data. If the
// fill throws, the weather step is skipped; without an active tournament it is called with no
// venue.
void GroupStageView::fillRandom(int64_t group) {
  const auto t = providers::tournamentProviders(c_).activeTournamentProvider()->value().valueOr(std::nullopt);
  try {
    const auto filled =
        providers::tournamentProviders(c_).championshipRepositoryProvider().fillGroupRandomResults(group, tid_);
    providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::championshipMatches,
                                                     filled);
  } catch (...) {
    kit::reportFailure(std::current_exception(), QStringLiteral("GroupStageView · random fill"));
  }
}

}  // namespace kx::championship

#include "moc_group_stage_view.cpp"
