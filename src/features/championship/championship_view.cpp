/*
 * Turns one snapshot of provider values into the visible screen: inputs() collects them,
 * stageFacts() derives what may be shown, and rebuild() passes both to the builders of head, bar
 * and content. Provider changes and width changes come in through scheduleRebuild(), while
 * choosing a stage or finishing a bar action rebuilds at once. The head is filled anew on each
 * build, but the bar and the content carry a key and stay while it is unchanged. The chosen stage,
 * the busy flag and the once-only jump to the awards live in the view itself, since the snapshot
 * is thrown away after use. Writes go to the championship repository, whose exceptions are caught
 * where the action is started.
 */
#include "features/championship/championship_view.h"

#include "shared/navigation/tournament_routes.h"
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/ocr/ocr_providers.h"
#include "core/providers/admin_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "features/championship/championship_pdf.h"
#include "features/championship/stage_content.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/tournament_status_chip.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;
namespace icons = kit::icons;

namespace {
using kit::css;
}  // namespace

ChampionshipView::ChampionshipView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("ChampionshipView"));
  page_ = new QWidget;
  auto* col = new QVBoxLayout(page_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  head_ = new QWidget(page_);
  head_->setObjectName(QStringLiteral("championshipHead"));
  col->addWidget(head_);
  {
    auto* row = new QHBoxLayout(head_);
    row->setContentsMargins(Spacing::s, Spacing::xs, Spacing::xs, Spacing::xs);
    row->setSpacing(Spacing::xs);
    phase_ = new QWidget(head_);
    row->addWidget(phase_);
    stageStrip_ = new kit::ScrollStrip(head_);
    stageStrip_->line()->setObjectName(QStringLiteral("stageChips"));
    stageStrip_->row()->setSpacing(Spacing::s);
    row->addWidget(stageStrip_, 1);
    tools_ = new QWidget(head_);
    row->addWidget(tools_);
  }
  auto* line = new QFrame(page_);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(theme().divider)));
  col->addWidget(line);
  // The bar and the content get permanent hosts with a layout of their own, so replacing either
  // never changes the order of the page's column. Only contentHost_ has a stretch factor, so it
  // takes the height that is left.
  barHost_ = new QWidget(page_);
  auto* bl = new QVBoxLayout(barHost_);
  bl->setContentsMargins(0, 0, 0, 0);
  col->addWidget(barHost_);
  contentHost_ = new QWidget(page_);
  auto* cl = new QVBoxLayout(contentHost_);
  cl->setContentsMargins(0, 0, 0, 0);
  col->addWidget(contentHost_, 1);
  setBody(page_);
  auto& tp = providers::tournamentProviders(c_);
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.tournamentsStreamProvider());
  hold(tp.canManageTournamentProvider(tid_));
  hold(tp.activeTournamentProvider());
  watch(c_.readOnlyModeProvider());
  watch(c_.permissionsProvider());
  watch(providers::adminProviders(c_).adminToolsVisibleProvider());
  // Has to come last: rebuild() hides, shows and fills head_, barHost_ and contentHost_, which
  // must exist by then. Called from this constructor it resolves to this class's own rebuild().
  rebuild();
}

// Linear search by id. The result is a copy, so it stays valid when the stream delivers a new
// list. It is empty while the stream has no value as well as when the id is not in the list, and
// callers can't tell the two apart.
std::optional<db::Tournament> ChampionshipView::tournamentRow() const {
  for (const auto& t : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_) return t;
  return std::nullopt;
}

// Every provider read has a fallback, so this can be called at any moment, even before the first
// data arrives. Without a tournament row the status and round phase stay 0 and the flags false.
// Each call reads afresh, so two calls in a row may differ if a provider changed in between.
StageInputs ChampionshipView::inputs() const {
  auto& tp = providers::tournamentProviders(c_);
  StageInputs in;
  in.matches = tp.championshipMatchesProvider(tid_)->value().valueOr({});
  if (const auto t = tournamentRow()) {
    in.status = t->status;
    in.roundPhase = t->roundPhase.value_or(0);
    in.manualPairing = t->manualPairing.value_or(false);
    in.isTest = t->isTest.value_or(false);
  }
  in.canManage = tp.canManageTournamentProvider(tid_)->value().valueOr(false);
  in.readOnly = c_.readOnlyModeProvider().value().valueOr(false);
  const auto perms = c_.permissionsProvider().value().valueOr(auth::Permissions());
  in.signedIn = perms.user().has_value();
  in.role = perms.user() ? int(perms.user()->role) : 0;
  in.adminToolsVisible = providers::adminProviders(c_).adminToolsVisibleProvider().value().valueOr(false);
  in.ocrAvailable = ocrAvailableOf(c_);
  // A view that has no width yet counts as 1100 wide, the same value StageInputs starts with.
  in.width = width() > 0 ? width() : 1100;
  in.chosen = chosen_;
  return in;
}

// Reduces the width to 0 (below 520) or 1 (520 and more) and rebuilds only when that changes:
// going from 600 to 900 does nothing, from 600 to 500 schedules one rebuild. widthClass_ starts at
// -1, so the first resize always counts as a change.
void ChampionshipView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  const int cls = width() >= 520;
  if (cls != widthClass_) {
    widthClass_ = cls;
    scheduleRebuild();
  }
}

// Without match data only a loading or error widget is shown and the rest of the page is hidden.
// With data, one snapshot and the facts derived from it serve all three builders, so head, bar and
// content agree with each other within a build.
void ChampionshipView::rebuild() {
  const auto mv = providers::tournamentProviders(c_).championshipMatchesProvider(tid_)->value();
  if (!mv.hasData()) {
    head_->hide();
    barHost_->hide();
    // Overwriting the key makes buildContent() replace this placeholder once data arrives, even if
    // the stage is the one shown before.
    contentKey_ = mv.isError() ? QStringLiteral("error") : QStringLiteral("loading");
    if (content_) content_->deleteLater();
    content_ = mv.isError() ? makeError(contentHost_) : makeLoading(contentHost_);
    contentHost_->layout()->addWidget(content_);
    return;
  }
  head_->show();
  barHost_->show();
  const auto in = inputs();
  const auto f = stageFacts(in);
  // The first time the final is seen decided, the view moves to the awards. awardsShown_ is set
  // even when the awards or summary are already open, so later rebuilds leave the user on
  // whichever stage he picks.
  if (f.decided && !awardsShown_) {
    awardsShown_ = true;
    if (f.current != Stage::awards && f.current != Stage::summary) {
      QPointer<ChampionshipView> self(this);
      // choose() rebuilds synchronously, so calling it here would start a second build inside the
      // running one. The zero timer lets this build finish first.
      QTimer::singleShot(0, this, [self] {
        if (self) self->choose(Stage::awards);
      });
    }
  }
  buildHead(in, f);
  buildBar(in, f);
  buildContent(f);
}

void ChampionshipView::buildHead(const StageInputs& in, const StageFacts& f) {
  // The strip stays and only its chips are made anew: the line keeps where
  // the member scrolled it.
  stageStrip_->clear();
  // A widget takes a new layout only when it has none, so the old one is deleted first. Deleting a
  // layout leaves its widgets alive, which is why the children are discarded separately.
  for (QWidget* holder : {phase_, tools_}) {
    delete holder->layout();
    kit::discardChildren(holder);
  }
  // The old button goes with the children of tools_, and openMenu() reads this pointer for its
  // position. It stays null for users who can't manage.
  menuButton_ = nullptr;
  const auto& th = theme();
  const auto lang = l10n().language();
  auto* lead = new QHBoxLayout(phase_);
  lead->setContentsMargins(0, 0, 0, 0);
  phase_->setVisible(f.running);
  if (f.running) {
    auto* chip = new TournamentPhaseChip(f.drawing ? 1 : 2, !f.drawing && f.canAdvance, width() < 480);
    chip->setObjectName(QStringLiteral("phaseChip"));
    lead->addWidget(chip);
  }
  auto* row = new QHBoxLayout(tools_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::xs);
  QHBoxLayout* cl = stageStrip_->row();
  QPointer<ChampionshipView> self(this);
  for (const auto& chip : f.chips) {
    char32_t icon = chip.complete ? kit::icons::checkCircle : 0;
    ThemeColor iconColor = roles::success, fill;
    // Awards and summary always show their own icon in gold, which replaces the check mark even
    // when the chip is complete. The other stages leave the fill colour at its default.
    if (chip.stage == Stage::awards || chip.stage == Stage::summary) {
      icon = chip.stage == Stage::awards ? icons::trophy : kit::icons::stats;
      iconColor = roles::gold;
      fill = ThemeColor(roles::gold).withOpacity(0.25);
    }
    auto* b = kit::makeChip(stageLabel(chip.stage, lang), chip.selected,
                            {.icon = icon, .iconColor = iconColor, .enabled = chip.enabled, .selectedFill = fill});
    b->setObjectName(QStringLiteral("chip-") + stageKey(chip.stage));
    // The stage is copied into the handler because chip refers to an element of the facts, which
    // are gone when the click comes.
    connect(b, &QPushButton::clicked, this, [self, s = chip.stage] {
      if (self) self->choose(s);
    });
    cl->addWidget(b);
  }
  cl->addStretch(1);
  // The print tool needs the tournament row and may still come back null, so both are checked
  // before anything is added.
  const auto t = tournamentRow();
  if (t)
    if (QWidget* print = nav::makeTournamentTool(QStringLiteral("TournamentPrintMenu"), c_, *t, tools_))
      row->addWidget(print);
  if (scoreboardOffered(in)) {
    auto* tv = kit::makeRoundIconButton(icons::tv, l10n()(tx::scoreboard));
    tv->setObjectName(QStringLiteral("scoreboardButton"));
    connect(tv, &QPushButton::clicked, this, [self] {
      if (!self) return;
      nav::screenHost().pushScreen(self, makePresentationScreen(self->c_, self->tid_), {});
    });
    row->addWidget(tv);
  }
  if (in.canManage) {
    auto* mb = kit::makeIconButton(icons::moreVert, l10n()(tx::more),
                                   {.parent = tools_, .size = 22, .theme = &th, .pointer = false});
    mb->setObjectName(QStringLiteral("moreMenu"));
    mb->setFixedSize(40, 40);
    connect(mb, &QToolButton::clicked, this, [self] {
      if (self) self->openMenu();
    });
    row->addWidget(mb);
    menuButton_ = mb;
  }
}

// Replaces the advance bar only when its kind or busy state changes. Rebuilds caused by other data
// leave the button alone, so it isn't swapped under the pointer.
void ChampionshipView::buildBar(const StageInputs& in, const StageFacts& f) {
  const AdvanceKind kind = advanceKind(in, f);
  // The key is the number of the kind plus "b" while busy: a waiting draw bar has "2", the same
  // bar during its action "2b". The change of key is what makes runBarAction() show the spinner.
  const QString key = QString::number(int(kind)) + (barBusy_ ? QStringLiteral("b") : QString());
  if (bar_ && bar_->property("key").toString() == key) return;
  if (bar_) {
    bar_->hide();
    bar_->setParent(nullptr);
    bar_->deleteLater();
  }
  if (kind == AdvanceKind::none) return;
  const auto& th = theme();
  const auto& s = th.scheme;
  const auto& l = l10n();
  // True for announcing a finished draw, not for starting one. The draw and oneShot kinds share
  // the other message and colours and differ only in the button.
  const bool drawMode = kind == AdvanceKind::announce;
  const QColor bg = drawMode ? s.tertiaryContainer : s.primaryContainer;
  auto* bar = new QWidget(barHost_);
  bar->setObjectName(QStringLiteral("advanceBar"));
  bar->setProperty("key", key);
  bar->setProperty("drawMode", drawMode);
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setStyleSheet(QStringLiteral("#advanceBar{background:%1;}").arg(css(bg)));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  row->setSpacing(Spacing::s);
  row->addWidget(iconLabel(
      drawMode ? icons::dice : kit::icons::checkCircle, 20,
      drawMode ? ThemeColor(&ColorScheme::onTertiaryContainer) : ThemeColor(&ColorScheme::onPrimaryContainer), th));
  auto* msg = styledLabel(
      l(drawMode ? tx::drawMessage : tx::roundDoneMessage), th.text.bodyMedium, th,
      drawMode ? ThemeColor(&ColorScheme::onTertiaryContainer) : ThemeColor(&ColorScheme::onPrimaryContainer));
  msg->setObjectName(QStringLiteral("advanceMessage"));
  msg->setWordWrap(true);
  row->addWidget(msg, 1);
  QString label;
  char32_t icon = 0;
  switch (kind) {
    case AdvanceKind::announce: label = l(tx::announcePairings), icon = kit::icons::campaign; break;
    case AdvanceKind::draw: label = l(tx::startDraw), icon = icons::dice; break;
    default: label = l(tx::advance), icon = kit::icons::forward; break;
  }
  auto* button =
      kit::makeButton(kit::ButtonKind::filled, label, {.icon = barBusy_ ? 0 : icon, .look = kit::ButtonLook::pill});
  button->setObjectName(QStringLiteral("advanceAction"));
  button->setEnabled(!barBusy_);
  if (barBusy_) {
    // The circle is a child of the button and is placed by hand, as the button has no layout for
    // it. With a button 40 high it sits at y = (40 - 16) / 2 = 12. The icon is left out meanwhile.
    auto* spin = new ProgressCircle(16, 2, &ColorScheme::onPrimary, th, button);
    spin->move(10, (button->sizeHint().height() - 16) / 2);
  }
  QPointer<ChampionshipView> self(this);
  connect(button, &QPushButton::clicked, this, [self] {
    if (self) self->runAdvance();
  });
  row->addWidget(button);
  barHost_->layout()->addWidget(bar);
  bar_ = bar;
}

// Keeps the content widget while the stage stays the same, so its own state, such as a scroll
// position, survives rebuilds caused by new data. A stage change detaches the old widget at once
// but deletes it later, because the change may start in an event that this very widget is still
// handling.
void ChampionshipView::buildContent(const StageFacts& f) {
  const QString key = stageKey(f.current);
  if (content_ && key == contentKey_) return;
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  contentKey_ = key;
  content_ = makeStageContent(c_, tid_, f.current, contentHost_);
  contentHost_->layout()->addWidget(content_);
  // Horizontal drags over the content switch stages.
  for (auto* area : content_->findChildren<QAbstractScrollArea*>()) area->viewport()->installEventFilter(this);
  // findChildren() returns descendants only, so the content widget itself needs its own filter.
  content_->installEventFilter(this);
}

// Recognises a sideways drag by comparing press and release. Positions are global, so they stay
// comparable when the content moves under the pointer or the two events reach different widgets.
// pressMs_ serves as the mark that a press was seen, with 0 meaning none.
bool ChampionshipView::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    pressAt_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    pressMs_ = QDateTime::currentMSecsSinceEpoch();
  } else if (e->type() == QEvent::MouseButtonRelease && pressMs_) {
    const QPoint d = static_cast<QMouseEvent*>(e)->globalPosition().toPoint() - pressAt_;
    pressMs_ = 0;
    // The drag must be longer than 64 and more than twice as wide as high. With 80 across and 30
    // down it is a swipe (80 > 60); with 80 across and 45 down it is not (80 < 90) and the event
    // goes on as usual.
    if (std::abs(d.x()) > 64 && std::abs(d.x()) > 2 * std::abs(d.y())) {
      swipe(d.x());
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// The choice stays in chosen_ over later rebuilds until another choice or a successful advance
// replaces or clears it.
void ChampionshipView::choose(Stage s) {
  chosen_ = s;
  rebuildNow();
}

// Only the sign sets the direction. The event filter passes the drag distance: 100 to the right
// reaches the previous stage, -100 the next. Without a target nothing is rebuilt.
void ChampionshipView::swipe(double velocity) {
  if (const auto target = swipeTarget(facts(), velocity)) choose(*target);
}

// Works out the kind again instead of trusting the one the button was built for. If the data
// changed in the meantime, the step that is due now runs, or none at all.
void ChampionshipView::runAdvance() {
  switch (advanceKind(inputs(), facts())) {
    case AdvanceKind::announce: runBarAction([this] { announceRound(); }); break;
    case AdvanceKind::draw: runBarAction([this] { startDraw(); }); break;
    case AdvanceKind::oneShot: runBarAction([this] { advanceOneShot(); }); break;
    case AdvanceKind::none: break;
  }
}

// Runs one advance step at a time: barBusy_ turns away a second press until the first has ended.
// The bar is switched to busy first and the action waits for the next turn of the event loop,
// because it blocks this thread while it runs.
void ChampionshipView::runBarAction(std::function<void()> action) {
  if (barBusy_) return;
  barBusy_ = true;
  buildBar(inputs(), facts());
  QPointer<ChampionshipView> self(this);
  QTimer::singleShot(0, this, [self, action] {
    // The action holds a plain pointer to the view, so it may run only while the view exists.
    if (!self) return;
    try {
      action();
      // Reached only when the action did not throw, so after a failure the user stays on the stage
      // he had chosen. The busy flag is cleared in both cases.
      self->afterAdvance();
    } catch (...) {
      kit::reportFailure(std::current_exception(), QStringLiteral("ChampionshipView · advance"));
    }
    if (!self) return;
    self->barBusy_ = false;
    self->rebuildNow();
  });
}

// This and the next two steps let exceptions through and don't touch the busy flag. runBarAction()
// supplies both, so a direct caller has to handle failures himself.
void ChampionshipView::startDraw() {
  providers::tournamentProviders(c_).championshipRepositoryProvider().startNextRoundDraw(tid_);
}
void ChampionshipView::announceRound() {
  providers::tournamentProviders(c_).championshipRepositoryProvider().announceDrawnRound(tid_);
}
void ChampionshipView::advanceOneShot() {
  providers::tournamentProviders(c_).championshipRepositoryProvider().advanceToNextRound(tid_);
}

// Without a choice the next build falls back to the default stage, which can follow the tournament
// to its new round.
void ChampionshipView::afterAdvance() { chosen_.reset(); }

// Builds the menu anew for each opening, from the entries valid at that moment. It lives on the
// heap because popup() returns at once, and it deletes itself when closed.
void ChampionshipView::openMenu() {
  const auto& th = theme();
  const auto& l = l10n();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("championshipMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<ChampionshipView> self(this);
  for (const auto& e : menuEntries()) {
    if (e.value.isEmpty()) {
      menu->addSeparator();
      continue;
    }
    const QColor color = e.danger ? th.scheme.error : th.textColor;
    QString text;
    char32_t icon = 0;
    if (e.value == QLatin1String("pdf")) text = l(tx::exportPdf), icon = kit::icons::pdf;
    else if (e.value == QLatin1String("scan")) text = l(tx::scanResults), icon = kit::icons::scan;
    else if (e.value == QLatin1String("fill")) text = l(tx::fillOpen), icon = icons::dice;
    else if (e.value == QLatin1String("clear")) text = l(tx::clearAll), icon = kit::icons::clearAll;
    else if (e.value == QLatin1String("heading")) text = l(tx::adminTools), icon = kit::icons::adminPanel;
    else if (e.value == QLatin1String("undoDraw")) text = l(tx::undoDraw), icon = icons::undo;
    else if (e.value == QLatin1String("undoRound")) text = l(tx::undoRound), icon = icons::restart;
    auto* a = menu->addAction(glyphIcon(icon, e.danger ? th.scheme.error : onSurfaceVariantOf(th)), text);
    a->setData(e.value);
    // The heading is an ordinary action made bold and disabled, so it can't be triggered and its
    // value never reaches runMenu().
    if (e.value == QLatin1String("heading")) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
      a->setEnabled(false);
    }
    (void)color;
    // The value is copied, as the entry list is gone by then. The extra turn of the event loop
    // lets the menu finish closing before an entry opens a dialog or starts a long export.
    connect(a, &QAction::triggered, this, [self, v = e.value] {
      QTimer::singleShot(0, self, [self, v] {
        if (self) self->runMenu(v);
      });
    });
  }
  // Opens at the lower left corner of the button, or at the view's top left corner when there is
  // no button.
  menu->popup(menuButton_ ? menuButton_->mapToGlobal(QPoint(0, menuButton_->height())) : mapToGlobal(QPoint()));
}

// Applies to the stage shown when the entry runs, not when the menu was opened. The first four
// entries work without the tournament row; the undo entries need it and do nothing when it is
// missing. Unknown values are ignored.
void ChampionshipView::runMenu(const QString& value) {
  const Stage s = currentStage();
  if (value == QLatin1String("pdf")) return exportStage(s);
  if (value == QLatin1String("scan")) return scanResults();
  if (value == QLatin1String("fill")) return fillStage(s);
  if (value == QLatin1String("clear")) return clearStage(s);
  const auto t = tournamentRow();
  if (!t) return;
  if (value == QLatin1String("undoDraw"))
    nav::runTournamentAction(QStringLiteral("championshipUndoDraw"), this, c_, *t);
  if (value == QLatin1String("undoRound"))
    nav::runTournamentAction(QStringLiteral("championshipUndoStage"), this, c_, *t);
}

// Exports only while this championship is also the active tournament, and otherwise returns
// without a message. The standings and the awards give the same ranking document, and the bracket
// has none.
void ChampionshipView::exportStage(Stage s) {
  auto& tp = providers::tournamentProviders(c_);
  const auto active = tp.activeTournamentProvider()->value().valueOr(std::nullopt);
  if (!active || active->id != tid_) return;
  const auto t = *active;
  switch (s) {
    case Stage::table:
    case Stage::awards: ChampionshipPdf::exportRanking(this, c_, t); break;
    case Stage::group: ChampionshipPdf::exportGroups(this, c_, t); break;
    case Stage::roundOf16:
    case Stage::quarterfinal:
    case Stage::finals: {
      std::vector<int> phases;
      for (int64_t p : stagePhases(s)) phases.push_back(int(p));
      ChampionshipPdf::exportRounds(this, c_, t, stageLabel(s, l10n().language()), phases);
      break;
    }
    case Stage::summary: {
      // Names, lanes and matches that have not loaded count as empty, so the summary is computed
      // from what is there at this moment.
      const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
      const auto lanes = providers::venueProviders(c_).laneLabelsProvider()->value().valueOr({});
      const auto summary = ChampionshipSummary::compute(
          tp.championshipMatchesProvider(tid_)->value().valueOr({}),
          [&](const std::optional<QString>& id) { return nameOf(names, id); }, lanes, int(t.tieBreak.value_or(0)));
      ChampionshipPdf::exportSummary(this, c_, t, summary);
      break;
    }
    case Stage::bracket: break;
  }
}

// Stages without phases are left alone. The rows the repository reports as filled are passed on
// for the venue's weather; if the fill throws, that second step is skipped and the failure is
// reported once.
void ChampionshipView::fillStage(Stage s) {
  const auto phases = stagePhases(s);
  if (phases.empty()) return;
  const auto t = providers::tournamentProviders(c_).activeTournamentProvider()->value().valueOr(std::nullopt);
  try {
    const auto filled =
        providers::tournamentProviders(c_).championshipRepositoryProvider().fillPhaseRandomResults(tid_, phases);
    providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::championshipMatches,
                                                     filled);
  } catch (...) {
    kit::reportFailure(std::current_exception(), QStringLiteral("ChampionshipView · random fill"));
  }
}

void ChampionshipView::clearStage(Stage s) {
  const auto phases = stagePhases(s);
  if (phases.empty()) return;
  // The phases are fixed before the question is asked, so changing the stage while the dialog is
  // open doesn't change what gets cleared. The view may be gone by the time of the answer, hence
  // the guarded pointer.
  QPointer<ChampionshipView> self(this);
  const auto& l = l10n();
  kit::confirm(
      this,
      {.title = l(tx::clearAll), .message = l(tx::clearAllText), .confirm = l(tx::deleteButton), .destructive = true},
      [self, phases](bool yes) {
        if (!self || !yes) return;
        try {
          providers::tournamentProviders(self->c_).championshipRepositoryProvider().clearPhaseResults(self->tid_,
                                                                                                      phases);
        } catch (...) {
          kit::reportFailure(std::current_exception(), QStringLiteral("ChampionshipView · clear"));
        }
      });
}

void ChampionshipView::scanResults() {
  QPointer<ChampionshipView> self(this);
  openResultScan(this, c_, tid_, [self](int applied, int skipped) {
    if (!self) return;
    const auto& l = l10n();
    // The numbers are joined to the texts without spaces, so the translated texts have to bring
    // their own.
    KugelixSnackBar::showOnMessenger(
        self, QString::number(applied) + l(tx::applied) + QString::number(skipped) + l(tx::skipped), std::nullopt, 4000,
        KugelixSnackBarKind::success);
  });
}

}  // namespace kx::championship

#include "moc_championship_view.cpp"
