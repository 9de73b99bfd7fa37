/*
 * Shows the running tournament on one page: the ladder with its game history for a pyramid or bag
 * tag, another view for the other types, or a loading, error or empty state. rebuild() takes the
 * active tournament from its provider, stores it in tournament_ and passes it on to the toolbar,
 * the body, the floating button and the shortcut. The history has a scheduler of its own, so a
 * newly seen game or another current player redraws the tiles without touching the ladder above.
 * The body is kept as long as its key stays the same, and its child pointers are cleared together
 * with it. Actions started from menus and dialogs come back later, so they check that the screen
 * still exists.
 */
#include "features/games/games_list_screen.h"

#include "shared/navigation/tournament_routes.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/services/ladder_demotion_run.h"
#include "core/db/display_names.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/admin_providers.h"
#include "core/providers/ladder_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/pyramid_logic.h"
#include "core/util/clock.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/bagtag_ladder_view.h"
#include "features/games/demotion_warning_banner.h"
#include "shared/ladder/game_history_tiles.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/ladder_sheet.h"
#include "shared/ladder/ladder_support.h"
#include "shared/ladder/pyramid_view.h"
#include "features/games/tournament_toolbar_actions.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/state_views.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::games {

namespace tx = texts::ladder;
using M = LadderMetrics;
constexpr int64_t kPyramid = db::TournamentType::pyramid, kBagTag = db::TournamentType::bagTag;

namespace {

// An empty optional counts as no ladder, so callers may read the tournament without a further test
// once this returns true.
bool isLadder(const std::optional<db::Tournament>& t) { return t && (t->type == kPyramid || t->type == kBagTag); }

// The colour is written into the style sheet when the line is built, so a divider keeps the theme
// that was current at that moment.
QFrame* divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(currentAppTheme().divider.name()));
  return line;
}
}  // namespace

// Returns a reference to one static set of factories, so an entry replaced by a caller holds for
// later bodies and toolbars too. The print menu and teams entries are tested before use, and both
// may also return null.
GamesTabViews& gamesTabViews() {
  static GamesTabViews v{
      [](providers::ProviderContainer& c, const QString& id, QWidget* p) -> QWidget* {
        return nav::makeTournamentView(QStringLiteral("ChampionshipView"), c, id, p);
      },
      [](providers::ProviderContainer& c, const QString& id, QWidget* p) -> QWidget* {
        return nav::makeTournamentView(QStringLiteral("TurnierView"), c, id, p);
      },
      [](providers::ProviderContainer& c, const db::Tournament& t, QWidget* p) -> QWidget* {
        return new TournamentPrintMenu(c, t, p);
      },
  };
  return v;
}

// Sets up the page, button controller, shortcut registrar and provider before the closing
// rebuild(), which uses all of them. That direct call fills the screen at once; later changes
// arrive through the two schedulers.
GamesListScreen::GamesListScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), c_(c), accountButton_(accountButton) {
  setObjectName(QStringLiteral("GamesListScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("GamesListPage")});
  const auto& theme = currentAppTheme();
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, ladderL10n()));
  fabController_ = new ScrollAwareFabController(this);
  newShortcut_ = new nav::NewShortcutRegistrar(this, {});
  auto& tp = providers::tournamentProviders(c);
  active_ = tp.activeTournamentProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({active_.get(), &c.permissionsProvider(), &c.readOnlyModeProvider(),
                    &providers::adminProviders(c).adminToolsVisibleProvider()});
  historyRebuilds_ = new kit::RebuildScheduler(this, [this] { rebuildHistory(); });
  historyRebuilds_->watch({&c.currentPlayerIdProvider(), &c.gamesSeenControllerProvider()});
  rebuild();
}

GamesListScreen::~GamesListScreen() = default;

// The screen goes first because rebuild() may replace the history column; the second call then
// fills the column now in use.
void GamesListScreen::rebuildNow() {
  rebuilds_->rebuildNow();
  historyRebuilds_->rebuildNow();
}

// The limit itself counts as wide: at exactly M::narrowWidth this is false, one pixel less makes
// it true.
bool GamesListScreen::narrow() const { return width() < M::narrowWidth; }

void GamesListScreen::rebuild() {
  const auto& av = active_->value();
  // An error that still carries earlier data is neither loading nor failed, so the last known
  // tournament stays on screen. Loading means that there is neither data nor an error yet.
  const bool loading = !av.hasData() && !av.isError();
  const bool failed = av.isError() && !av.hasData();
  // Empty in three cases: still loading, failed, or loaded with no active tournament.
  // rebuildBody() needs the two flags to tell them apart.
  tournament_ = av.hasData() ? *av.data : std::nullopt;
  rebuildActions(loading || failed ? std::nullopt : tournament_);
  rebuildBody(tournament_, loading, failed);

  // The floating button and the "new" shortcut.
  const bool readOnly = c_.readOnlyModeProvider().value().dataOr(false);
  // The button is ruled out by three types, while the shortcut further down asks for the two
  // ladder types. A read-only state that is not known yet counts as writable in both.
  const bool fabShown = tournament_ && !readOnly && tournament_->type != db::TournamentType::championship &&
                        tournament_->type != db::TournamentType::mini &&
                        tournament_->type != db::TournamentType::tournament;
  // A new button is made on each pass. The pointer is cleared first, so that placeFab() has
  // nothing to move when no new button follows.
  if (fab_) {
    discardLater(fab_);
    fab_ = nullptr;
  }
  if (fabShown) {
    fab_ = new ScrollAwareFab(
        fabController_, [this] { enterGame(); }, kit::icons::add, tx::newGameResult, currentAppTheme(), this);
    fab_->setObjectName(QStringLiteral("NewGameButton"));
    // The button is in no layout. It needs its size before placeFab(), which computes the corner
    // from width and height, and raise() to lie above the page.
    fab_->resize(fab_->sizeHint());
    fab_->show();
    fab_->raise();
    placeFab();
  }
  // Without a ladder, or in read-only mode, an empty function is passed, so the callback of an
  // earlier ladder is not left in place.
  const bool canEnter = isLadder(tournament_) && !readOnly;
  newShortcut_->setAction(canEnter ? std::function<void()>([this] { enterGame(); }) : std::function<void()>());
}

// Empties the toolbar and fills it again in a fixed order: demotion, print menu, overflow menu,
// scoreboard, account button. With no tournament only the account button can remain.
void GamesListScreen::rebuildActions(const std::optional<db::Tournament>& t) {
  const auto& l = ladderL10n();
  page_->clearActions();
  const auto role = userRole(c_);
  // Role 2 is not an admin here, though rebuildBody() counts it as a manager: it gets the
  // manager's empty text but neither the demotion button nor the admin tools.
  const bool admin = role && (*role == 1 || *role == 3);
  const bool ladder = isLadder(t);
  if (admin && t && t->type == kPyramid) {
    auto* gavel = kit::makeIconButton(kit::icons::gavel, l(tx::demotionTooltip),
                                      {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    gavel->setObjectName(QStringLiteral("DemotionButton"));
    connect(gavel, &QToolButton::clicked, this, [this] { runDemotion(); });
    page_->addAction(gavel);
  }
  if (ladder && gamesTabViews().printMenu) {
    if (QWidget* menu = gamesTabViews().printMenu(c_, *t, page_)) {
      // actionNames() looks the menu up by this name. A name already set by the factory is kept,
      // and a menu with a different one does not appear in that list.
      if (menu->objectName().isEmpty()) menu->setObjectName(QStringLiteral("TournamentPrintMenu"));
      page_->addAction(menu);
    }
  }
  if (ladder) {
    auto* more = kit::makeIconButton(kit::icons::moreVert, QString(),
                                     {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    more->setObjectName(QStringLiteral("OverflowMenu"));
    more->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the button is made the parent and the menu goes when
    // the button goes.
    auto* menu = new QMenu(more);
    const auto& theme = currentAppTheme();
    menu->addAction(glyphIcon(kit::icons::timeline, theme.textColor), l(tx::positionHistory), this,
                    [this] {
                      // The zero timer lets the menu finish handling its click before another
                      // screen opens on top. If this screen is gone by then, nothing happens.
                      QPointer<GamesListScreen> self(this);
                      QTimer::singleShot(0, this, [self] {
                        if (self) self->openPositionHistory();
                      });
                    })
        ->setObjectName(QStringLiteral("positionHistory"));
    // Unknown visibility counts as hidden, and the entry needs both this setting and the admin
    // role.
    const bool tools = providers::adminProviders(c_).adminToolsVisibleProvider().value().dataOr(false);
    if (admin && tools) {
      menu->addSeparator();
      auto* header = menu->addAction(glyphIcon(kit::icons::adminPanel, theme.scheme.error), l(tx::adminTools));
      // A disabled entry serves as the heading: it is visible in the menu but cannot be triggered.
      header->setEnabled(false);
      QFont f = header->font();
      f.setBold(true);
      header->setFont(f);
      menu->addAction(glyphIcon(kit::icons::restart, theme.scheme.error), l(tx::resetHistory), this,
                      [this] {
                        QPointer<GamesListScreen> self(this);
                        QTimer::singleShot(0, this, [self] {
                          if (self) self->resetHistory();
                        });
                      })
          ->setObjectName(QStringLiteral("resetHistory"));
    }
    more->setMenu(menu);
    page_->addAction(more);
  }
  const bool wide = !narrow();
  // A role that is not known yet still gets the scoreboard button; only role 0 is refused. The
  // width counts too, which is why resizeEvent() has the toolbar rebuilt when the limit is
  // crossed.
  if (wide && (!role || *role != 0) && ladder) {
    auto* tv = kit::makeIconButton(kit::icons::tv, l(tx::scoreboardTooltip),
                                   {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    tv->setObjectName(QStringLiteral("ScoreboardButton"));
    // Id and type are copied, so a click opens the ladder this button was built for. The route is
    // looked up at the click and may be unset.
    const QString id = t->id;
    const bool bag = t->type == kBagTag;
    connect(tv, &QToolButton::clicked, this, [this, id, bag] {
      if (auto& r = ladderRoutes().presentation) r(this, c_, id, bag);
    });
    page_->addAction(tv);
  }
  if (accountButton_) {
    // The same account button is added again on each pass, while the others are built anew. It has
    // to outlive clearActions() and is marked before it is added.
    accountButton_->setProperty("kxKeepAction", true);
    page_->addAction(accountButton_);
  }
  // Records the width class this toolbar was built for; resizeEvent() compares against it.
  lastNarrow_ = narrow();
}

// Reads the toolbar back from the widgets: visible ones with a known name, plus the account
// button, which is recognised by its pointer. Sorting uses their x position on the page, so the
// order means something only after the layout has run.
QStringList GamesListScreen::actionNames() const {
  static const QStringList known{QStringLiteral("DemotionButton"), QStringLiteral("TournamentPrintMenu"),
                                 QStringLiteral("OverflowMenu"), QStringLiteral("ScoreboardButton")};
  QList<QWidget*> shown;
  for (auto* w : page_->findChildren<QWidget*>())
    if (!w->isHidden() && (known.contains(w->objectName()) || w == accountButton_)) shown << w;
  std::sort(shown.begin(), shown.end(),
            [this](QWidget* a, QWidget* b) { return a->mapTo(page_, QPoint()).x() < b->mapTo(page_, QPoint()).x(); });
  QStringList names;
  for (auto* w : shown) names << (w == accountButton_ ? QStringLiteral("AccountButton") : w->objectName());
  return names;
}

bool GamesListScreen::newShortcutRegistered() const { return newShortcut_->registered(); }

// Builds the body for the current state, or keeps it when the key is unchanged and redraws just
// the history. The key joins id and type, so a ladder "abc" of type 1 gives "abc:1"; a change to
// another field of the tournament does not replace the body.
void GamesListScreen::rebuildBody(const std::optional<db::Tournament>& t, bool loading, bool failed) {
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  QString key = loading ? QStringLiteral("loading") : failed ? QStringLiteral("error") : QStringLiteral("none");
  if (t) key = t->id + QLatin1Char(':') + QString::number(t->type);
  const auto role = userRole(c_);
  const bool manager = role && (*role == 1 || *role == 2 || *role == 3);
  // The empty state has one text for managers and another for players, so the role goes into the
  // key. Otherwise a role change would leave the wrong text standing.
  if (!t && !loading && !failed) key += manager ? QStringLiteral(":m") : QStringLiteral(":p");
  if (key == bodyKey_ && body_) {
    rebuildHistory();
    return;
  }
  bodyKey_ = key;
  // These pointers lead into the old body, so they are cleared along with it. With historyColumn_
  // and games_ empty, rebuildHistory() returns at once for bodies that have no history.
  if (body_) discardLater(body_);
  body_ = nullptr;
  scroll_ = nullptr;
  historyColumn_ = nullptr;
  historyHeader_ = nullptr;
  pyramid_ = nullptr;
  bagtag_ = nullptr;
  banner_ = nullptr;
  more_ = nullptr;
  tiles_.clear();
  // The extra games asked for belong to the old ladder, so a new body starts without them. A pass
  // that keeps the body keeps the number.
  extraOlder_ = 0;
  games_.reset();
  auto* host = page_->bodyWidget();
  if (loading) {
    body_ = new QWidget(host);
    (new ProgressCircle(28, 3, std::nullopt, body_))->centreOnParent();
  } else if (failed) {
    body_ = new ErrorState(theme, l, host);
  } else if (!t) {
    body_ = manager
                ? new EmptyState(kit::icons::scoreboard, l(tx::noTournamentManager), std::nullopt, nullptr, theme, host)
                : new EmptyState(kit::icons::scoreboard, l(tx::noTournamentTitle), l(tx::noTournamentMessage), nullptr,
                                 theme, host);
    body_->setObjectName(QStringLiteral("NoTournament"));
  } else if (t->type == db::TournamentType::championship) {
    body_ = gamesTabViews().championship(c_, t->id, host);
  } else if (t->type == db::TournamentType::mini || t->type == db::TournamentType::tournament) {
    // The running tournament's own view as the body, under this screen's app
    // bar (switcher, account button).
    body_ = gamesTabViews().teams ? gamesTabViews().teams(c_, t->id, host) : nullptr;
    // A plain widget stands in when there is no view, so the layout below gets something to add
    // and the next pass finds a body for the same key.
    if (!body_) body_ = new QWidget(host);
  } else {
    // The games body: banner, ladder, history.
    scroll_ = new QScrollArea(host);
    scroll_->setObjectName(QStringLiteral("GamesBody"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, 0);
    col->setSpacing(Spacing::m);
    if (t->type == kPyramid) {
      banner_ = new DemotionWarningBanner(c_, t->id, content);
      col->addWidget(banner_);
      pyramid_ = new PyramidView(c_, t->id, false, true, content);
      col->addWidget(pyramid_);
    } else {
      bagtag_ = new BagtagLadderView(c_, t->id, false, content);
      col->addWidget(bagtag_);
    }
    col->addWidget(divider(content));
    historyHeader_ = new QLabel(content);
    historyHeader_->setObjectName(QStringLiteral("HistoryHeader"));
    historyHeader_->setTextFormat(Qt::RichText);
    col->addWidget(historyHeader_);
    // The history gets a container and layout of its own, so rebuildHistory() can empty it without
    // disturbing the ladder, divider and header above.
    auto* hist = new QWidget(content);
    historyColumn_ = new QVBoxLayout(hist);
    historyColumn_->setContentsMargins(0, 0, 0, 0);
    historyColumn_->setSpacing(0);
    col->addWidget(hist);
    // Leaves room below the last tile so that it can be scrolled clear of the floating button; the
    // stretch then takes any spare height and keeps short content at the top.
    col->addSpacing(M::fabSpace);
    col->addStretch(1);
    scroll_->setWidget(content);
    new ScrollAwareFabScope(fabController_, scroll_, scroll_);
    body_ = scroll_;
    games_ = providers::ladderProviders(c_).gameListSizeProvider(t->id);
    // A change in this ladder's game list now redraws the history alone.
    historyRebuilds_->watch({games_.get()});
  }
  page_->bodyLayout()->addWidget(body_);
  rebuildHistory();
}

// Empties the column and fills it with one of four things: a progress circle, an error, the empty
// state, or the tiles with an optional button for more. It does nothing while the body is not a
// ladder.
void GamesListScreen::rebuildHistory() {
  if (!historyColumn_ || !games_) return;
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  // takeAt() hands over the layout item, which must be deleted here; that does not delete the
  // widget inside, so the widget is discarded separately. Spacing items have no widget.
  while (auto* item = historyColumn_->takeAt(0)) {
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  tiles_.clear();
  more_ = nullptr;
  const auto& gv = games_->value();
  auto* host = historyColumn_->parentWidget();
  std::optional<GameHistoryPick> pick;
  if (gv.hasData()) {
    const Timestamp now = Clock::instance().nowUtc();
    const HistoryViewer viewer{c_.gamesSeenControllerProvider().lastSeenAt(), currentPlayerId(c_), historyCutoff(now)};
    // games_ is set only while tournament_ holds a ladder, so the id can be read here. If picking
    // throws, pick stays empty and the error branch below takes over.
    try {
      pick = pickGameHistory(c_.databaseProvider(), tournament_->id, *gv.data, viewer, extraOlder_);
    } catch (const std::exception& e) {
      friendlyError(l, e);  // recorded in the error log; the area shows the error state
    }
  }
  // The header label shows rich text, so the translated title is escaped. The count follows only
  // if the games could be picked.
  QString header = QStringLiteral("<span style='font-weight:600'>%1</span>").arg(l(tx::gameHistory).toHtmlEscaped());
  if (pick)
    header += QStringLiteral("<span style='font-weight:400; color:%1'> (%2)</span>")
                  .arg(onSurfaceVariantOf(theme).name())
                  .arg(pick->total);
  historyHeader_->setFont(theme.text.titleSmall.toFont(theme.fontFamily));
  historyHeader_->setText(header);
  if (!pick) {
    // There is no pick at this point, so having data means that picking threw. With neither data
    // nor an error the list is still loading.
    const bool failed = gv.isError() || gv.hasData();
    auto* w = failed ? static_cast<QWidget*>(new ErrorState(theme, l, host)) : new QWidget(host);
    w->setFixedHeight(M::historyLoadingHeight);
    if (!failed) (new ProgressCircle(24, 2.5, std::nullopt, w))->centreOnParent();
    historyColumn_->addWidget(w);
    shown_ = {};
    return;
  }
  // Moved into the member before the tiles are built, because each tile's data takes the address
  // of a game in it. A local pick would be gone when this method returns.
  shown_ = std::move(*pick);
  if (shown_.total == 0) {
    historyColumn_->addSpacing(Spacing::xl);
    auto* e = new EmptyState(kit::icons::boules, l(tx::noGamesTitle), l(tx::noGamesMessage), nullptr, theme, host);
    e->setObjectName(QStringLiteral("NoGames"));
    historyColumn_->addWidget(e);
    historyColumn_->addSpacing(Spacing::xl);
    return;
  }
  const auto me = currentPlayerId(c_);
  const bool nar = narrow();
  for (const auto& v : shown_.shown) {
    // Dividers go between tiles, none before the first: three games give two lines.
    if (!tiles_.empty()) historyColumn_->addWidget(divider(host));
    GameTileData d{&v.game, gameDateText(v.game.game.playedAt, l.language()), v.isNew, me};
    auto* tile = new GameHistoryTile(d, nar, theme, host);
    tiles_.push_back(tile);
    historyColumn_->addWidget(tile);
  }
  if (shown_.hasMore()) {
    more_ = kit::makeButton(kit::ButtonKind::text, l(tx::more),
                            {.icon = kit::icons::expandMore, .parent = host, .look = kit::ButtonLook::plain});
    more_->setObjectName(QStringLiteral("MoreButton"));
    connect(more_, &QPushButton::clicked, this, [this] {
      // showMore() empties the column and with it discards this very button, so it waits until the
      // click has been handled.
      QPointer<GamesListScreen> self(this);
      QTimer::singleShot(0, this, [self] {
        if (self) self->showMore();
      });
    });
    historyColumn_->addSpacing(Spacing::s);
    historyColumn_->addWidget(more_, 0, Qt::AlignHCenter);
  }
}

// Entries whose pointer is null are left out, so the result can be shorter than tiles_.
std::vector<GameHistoryTile*> GamesListScreen::tiles() const {
  std::vector<GameHistoryTile*> out;
  for (const auto& t : tiles_)
    if (t) out.push_back(t);
  return out;
}

// Each call adds to the total instead of replacing it: two clicks pass 10 to pickGameHistory().
// The whole column is then drawn again.
void GamesListScreen::showMore() {
  extraOlder_ += 5;
  rebuildHistory();
}

// Called from a zero timer after the menu click, when the tournament may have changed or gone,
// hence the check.
void GamesListScreen::resetHistory() {
  if (tournament_) adminResetGameHistory(this, c_, *tournament_);
}

void GamesListScreen::openPositionHistory() {
  if (!tournament_) return;
  if (auto& r = ladderRoutes().positionHistory) r(this, c_, tournament_->id);
}

// Opens the full entry screen directly unless the current player takes part in a pyramid. In that
// case a sheet first offers the valid opponents, and a tap passes the chosen one on.
void GamesListScreen::enterGame() {
  if (!tournament_) return;
  // A copy, because the sheet's callbacks run after this method has returned, and a rebuild may
  // have changed tournament_ by then.
  const db::Tournament t = *tournament_;
  QPointer<GamesListScreen> self(this);
  providers::ProviderContainer* c = &c_;
  auto openFull = [self, c, t](std::optional<QString> opponentId) {
    if (self && ladderRoutes().gameEntry) ladderRoutes().gameEntry(self, *c, t, std::nullopt, opponentId);
  };
  const auto me = currentPlayerId(c_);
  // This pointer has to stay in scope: pv refers to its value, and mine and options point into the
  // list behind it.
  const auto participants = providers::tournamentProviders(c_).participantsStreamProvider(t.id);
  const auto& pv = participants->value();
  const TournamentWithPlayer* mine = nullptr;
  if (me && pv.hasData())
    for (const auto& p : *pv.data)
      if (p.participant.playerId == *me) {
        mine = &p;
        break;
      }
  // Participants that have not loaded leave mine null as well, so the full screen opens with no
  // opponent chosen instead of making the user wait.
  if (t.type != kPyramid || !mine) return openFull(std::nullopt);
  RowOccupancy rows;
  std::vector<OpponentCandidate> others;
  for (const auto& p : *pv.data) {
    // The row counts include the current player, the candidates do not. With him and one other in
    // row 2 and one player in row 1, the counts are 1 and 2 and there are two candidates.
    rows[int(p.participant.currentRow)] += 1;
    if (p.participant.playerId != *me) others.push_back({p.participant.playerId, int(p.participant.currentRow)});
  }
  const QStringList ids = PyramidLogic::validOpponentIds(others, int(mine->participant.currentRow), rows);
  std::vector<const TournamentWithPlayer*> options;
  for (const auto& p : *pv.data)
    if (ids.contains(p.participant.playerId)) options.push_back(&p);
  // Sorts by row number and keeps the list's order within a row: rows 3, 1, 3 become 1, 3, 3 with
  // the two from row 3 as they were.
  std::stable_sort(options.begin(), options.end(),
                   [](auto* a, auto* b) { return a->participant.currentRow < b->participant.currentRow; });
  const auto& l = ladderL10n();
  std::vector<SheetEntry> entries;
  for (auto* o : options) {
    SheetEntry e;
    e.title = db::PlayerDisplayName::displayName(o->player);
    e.subtitle = l(tx::row) + QLatin1Char(' ') + QString::number(o->participant.currentRow);
    e.avatar = o->player;
    e.objectName = QStringLiteral("Opponent:") + o->participant.playerId;
    // The id is copied into the callback, since o points into the participant list and must not be
    // used once this method has returned.
    const QString id = o->participant.playerId;
    e.onTap = [openFull, id] { openFull(id); };
    entries.push_back(std::move(e));
  }
  // Passed apart from the opponents, so the way to the full screen exists even when no opponent is
  // valid.
  SheetEntry other;
  other.icon = kit::icons::edit;
  other.title = l(tx::otherGame);
  other.objectName = QStringLiteral("OtherGame");
  other.onTap = [openFull] { openFull(std::nullopt); };
  LadderSheet::open(this, QStringLiteral("OpponentSheet"), l(tx::chooseOpponent), std::move(entries),
                    l(tx::noValidOpponent), {other});
}

// Nothing runs before the question is answered. The work and its message are in the callback,
// which stops on a "no" or when the screen has been closed meanwhile.
void GamesListScreen::runDemotion() {
  const auto& l = ladderL10n();
  QPointer<GamesListScreen> self(this);
  kit::confirm(
      this,
      {.title = l(tx::demotionQuestion),
       .message = l(tx::demotionText),
       .confirm = l(tx::runNow),
       .objectName = QStringLiteral("DemotionDialog")},
      [self](bool yes) {
        if (!yes || !self) return;
        const auto& l = ladderL10n();
        try {
          // Only the ladder the check was started on.
          const auto ladder = self->tournament_ ? std::optional<QString>(self->tournament_->id) : std::nullopt;
          if (!ladder) return;
          const int n = processDueDeadlinesOf(providers::tournamentProviders(self->c_).demotionServiceProvider(),
                                              self->c_.databaseProvider(), *ladder);
          // Zero, one and several have their own texts. For several the number is put directly
          // before the text with no space added: 3 gives "3" followed by nDeadlines.
          const QString text = n == 0   ? l(tx::noDueDeadline)
                               : n == 1 ? l(tx::oneDeadline)
                                        : QString::number(n) + l(tx::nDeadlines);
          KugelixSnackBar::showOnMessenger(self, text, std::nullopt, 4000,
                                           n ? KugelixSnackBarKind::success : KugelixSnackBarKind::info);
        } catch (const std::exception& e) {
          // A failure while processing is caught here and ends in an error message, so the
          // exception does not leave the dialog's callback.
          KugelixSnackBar::showOnMessenger(self, friendlyError(l, e), std::nullopt, 4000, KugelixSnackBarKind::error);
        }
      });
}

void GamesListScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeFab();
  // Only crossing the width limit asks for a rebuild; resizing on one side of it just moves the
  // button.
  if (narrow() != lastNarrow_) rebuilds_->schedule();
  // All tiles of a pass are built with the same width class, so the first one answers for the
  // rest.
  if (historyColumn_ && !tiles_.empty() && tiles_.front() && tiles_.front()->narrow() != narrow())
    historyRebuilds_->schedule();
}

// Keeps the button in the lower right corner. With a spacing of 16, a screen 800 wide and a button
// 150 wide give x = 634. Without a button there is nothing to do.
void GamesListScreen::placeFab() {
  if (fab_) fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
}

}  // namespace kx::games

#include "moc_games_list_screen.cpp"
