/*
 * Shows the evaluation of the active tournament as tabs, with PDF and leaderboard buttons in the
 * bar. Provider changes are gathered into one rebuild, which asks evaluationLayout for a
 * description of tabs, PDF kind and a key. The key decides how much is replaced: a new one
 * discards the tabs and their views, an unchanged one keeps them and refreshes the buttons. Views
 * are created when their tab is first shown. A PDF choice travels from the menu through choosePdf
 * to the export function.
 */
#include "features/evaluation/evaluation_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "features/evaluation/evaluation_exports.h"
#include "features/evaluation/evaluation_routes.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/bagtag_ladder_view.h"
#include "shared/ladder/pyramid_view.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/tournament_routes.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/tournament_title_placement.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/sync_button.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/appearance_change.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;

namespace {

// What the first layout shows while no tournament can be evaluated.
QWidget* stateView(const QString& key, QWidget* parent) {
  // Any key other than "loading" and "error" ends in the label that no tournament is there.
  const auto& theme = currentAppTheme();
  if (key == QLatin1String("loading")) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("EvaluationLoading"));
    (new ProgressCircle(28, 3, std::nullopt, w))->centreOnParent();
    return w;
  }
  if (key == QLatin1String("error")) return new ErrorState(theme, kit::l10n(), parent);
  auto* l = new QLabel(kit::l10n()(tx::noTournament), parent);
  l->setObjectName(QStringLiteral("NoTournament"));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  return l;
}
}  // namespace

// A pure function of its arguments. Whatever changes the set of views must be part of the key,
// since the screen compares nothing else before it keeps its views; the management right changes
// only the PDF kind and so stays out of it.
EvaluationLayout evaluationLayout(const std::optional<db::Tournament>& active, bool known, bool canManage) {
  namespace lx = texts::ladder;
  EvaluationLayout out;
  // With no active tournament the type is -1, which matches none of the special cases and leads to
  // the ladder layout at the end.
  const int64_t type = active ? active->type : -1;
  if (type == db::TournamentType::championship) {
    out.key = QStringLiteral("championship:") + active->id;
    out.tabs = {{QStringLiteral("ChampionshipRankingView"), &tx::tabOverall},
                {QStringLiteral("ChampionshipBracketView"), &tx::tabBracket},
                {QStringLiteral("ChampionshipHistoryView"), &lx::gameHistory},
                {QStringLiteral("ChampionshipTrophiesView"), &tx::tabTrophies}};
    out.pdf = canManage ? EvaluationPdf::championshipMenu : EvaluationPdf::none;
    out.scrollingTabs = true;
    return out;
  }
  if (type == db::TournamentType::mini || type == db::TournamentType::tournament) {
    const bool supermelee = active->variant.value_or(0) == db::TournamentVariant::supermelee;
    // The suffix makes a change of the variant a new key, because the first tab then needs another
    // view. Tournament "a1" gives "teams:a1", as supermelee "teams:a1:players".
    out.key = QStringLiteral("teams:") + active->id + (supermelee ? QStringLiteral(":players") : QString());
    out.tabs = {{supermelee ? QStringLiteral("TurnierPlayerStandingsView") : QStringLiteral("TurnierStandingsView"),
                 &tx::tabTable},
                {QStringLiteral("TurnierGamesView"), &lx::gameHistory},
                {QStringLiteral("TurnierTrophiesView"), &tx::tabTrophies}};
    out.pdf = canManage ? EvaluationPdf::teamButton : EvaluationPdf::none;
    return out;
  }
  // Every other case: the ladder's four tabs, also while nothing is known.
  const bool bagTag = type == db::TournamentType::bagTag;
  // Without a tournament the ending tells makeView what to show: "ladder:unknown" means still
  // loading, a bare "ladder:" that there is none. With one, id and type are in the key, as the
  // type picks between bag tags and pyramid.
  if (!known) out.key = QStringLiteral("ladder:unknown");
  else
    out.key = QStringLiteral("ladder:") + (active ? active->id + QLatin1Char(':') + QString::number(type) : QString());
  out.tabs = {{bagTag ? QStringLiteral("BagtagLadderView") : QStringLiteral("PyramidView"),
               bagTag ? &lx::tagStandings : &tx::tabPyramid},
              {QStringLiteral("GamesHistoryView"), &lx::gameHistory},
              {QStringLiteral("RankingView"), &tx::tabRanking},
              {QStringLiteral("TrophiesView"), &tx::tabTrophies}};
  // Ladders offer their exports without asking for the management right, unlike the two cases
  // above.
  out.pdf = active ? EvaluationPdf::ladderMenu : EvaluationPdf::none;
  return out;
}

// Ends with a direct rebuild, so the bar, the tabs, the title and the stack must all exist by
// then.
EvaluationScreen::EvaluationScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), c_(c), accountButton_(accountButton) {
  setObjectName(QStringLiteral("EvaluationScreen"));
  // Built from the texts and colours of the moment: a switch builds it anew.
  followAppearance(this, [this] { scheduleRebuild(); });
  const auto& theme = currentAppTheme();
  const auto& l = kit::l10n();
  auto& tp = providers::tournamentProviders(c);
  active_ = tp.activeTournamentProvider();
  switchable_ = tp.visibleHeaderTournamentsProvider();
  connect(active_.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); });
  connect(switchable_.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); });
  connect(&c.permissionsProvider(), &providers::Observable::changed, this, [this] { scheduleRebuild(); });

  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  const kit::TabScreenBar top = kit::addTabScreenBar(
      this, column_,
      new AppBarTitle(new SupabaseSyncButton(c.supabaseDirectSyncProvider(), theme, l), std::nullopt, theme, l),
      QStringLiteral("EvaluationTabBar"));
  appBar_ = top.bar;
  actions_ = top.actions;
  tabBar_ = top.tabs;
  title_ = std::make_unique<kit::TournamentTitlePlacement>(this, column_, appBar_, tabBar_);
  stack_ = new QStackedWidget(this);
  column_->addWidget(stack_, 1);
  // While rebuild removes and adds tabs the bar reports changes of its own; following them would
  // create views for tabs that are only passed through.
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    if (!rebuilding_) showTab(i);
  });
  rebuild();
}

EvaluationScreen::~EvaluationScreen() = default;

// Several changes in one turn of the event loop cost one rebuild: the first sets the flag and the
// timer, the rest return. A direct rebuild in between clears the flag, and the waiting timer then
// does nothing.
void EvaluationScreen::scheduleRebuild() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (scheduled_) rebuild();
  });
}

void EvaluationScreen::rebuildNow() { rebuild(); }

void EvaluationScreen::rebuild() {
  scheduled_ = false;
  const auto& l = kit::l10n();
  // A screen no layout has sized yet is taken as wide.
  narrow_ = testAttribute(Qt::WA_Resized) && width() < kNarrowWidth;
  const auto& av = active_->value();
  const bool known = av.hasData();
  tournament_ = known ? *av.data : std::nullopt;
  const bool teamsOrChamp = tournament_ && (tournament_->type == db::TournamentType::championship ||
                                            tournament_->type == db::TournamentType::mini ||
                                            tournament_->type == db::TournamentType::tournament);
  // The right is looked up again only when the tournament changes, and dropped for ladders, whose
  // layout ignores it.
  if (teamsOrChamp && canManageFor_ != tournament_->id) {
    canManage_ = providers::tournamentProviders(c_).canManageTournamentProvider(tournament_->id);
    canManageFor_ = tournament_->id;
    connect(canManage_.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); });
  } else if (!teamsOrChamp) {
    canManage_.reset();
    canManageFor_.clear();
  }
  // While the right is still loading it counts as missing; its change signal brings the button in
  // later.
  const bool canManage = canManage_ && canManage_->value().dataOr(false);
  EvaluationLayout next = evaluationLayout(tournament_, known, canManage);
  // A failed load would otherwise carry the key for loading and show the progress circle.
  if (!known && av.isError()) next.key = QStringLiteral("ladder:error");

  rebuilding_ = true;
  if (next.key != layout_.key) {
    // The tab position survives a switch between layouts of equal length: from ladder to ladder,
    // tab 2 stays tab 2. Going from four tabs to the three of a team tournament starts at 0, as
    // does the first build.
    const int keep = layout_.tabs.size() == next.tabs.size() ? tabBar_->currentIndex() : 0;
    for (auto& v : views_)
      if (v) discardLater(v);
    // Empty slots, one for each tab; tabView fills them on demand.
    views_.assign(next.tabs.size(), nullptr);
    layout_ = next;
    while (tabBar_->count() > 0) tabBar_->removeTab(0);
    for (const auto& t : layout_.tabs) tabBar_->addTab(l(*t.label));
    tabBar_->setCurrentIndex(std::max(0, keep));
  } else {
    // Same tournament and same tabs, but the PDF kind may differ, for example once the management
    // right has arrived.
    layout_.pdf = next.pdf;
  }
  // On a narrow screen the long championship tabs keep their own width and scroll; in the other
  // cases they share the width of the bar.
  tabBar_->setExpanding(!(layout_.scrollingTabs && narrow_));
  tabBar_->setUsesScrollButtons(layout_.scrollingTabs && narrow_);
  rebuilding_ = false;
  // Called by hand, because the bar's own signal was ignored during the change above.
  showTab(tabBar_->currentIndex());
  rebuildActions();

  // The title over the bar, or on narrow windows the band with the tabs below it.
  const QString titleKey =
      tournament_ ? tournament_->id + tournament_->name + QString::number(tournament_->status) : QString();
  // Placing the title rearranges the top of the screen, so it is repeated only when the id, the
  // name, the status or the narrow state differs from the last time.
  if (titleKey != titledKey_ || narrow_ != titledNarrow_) {
    titledKey_ = titleKey;
    titledNarrow_ = narrow_;
    if (tournament_) title_->place(c_, *tournament_, switchable_->value().valueOr({}), narrow_);
    else title_->clear();
  }
}

void EvaluationScreen::rebuildActions() {
  const auto& l = kit::l10n();
  // takeAt hands the layout item over, so it is deleted here, while its widget is discarded
  // separately. The account button came from outside and is reused, hence the exception.
  while (auto* item = actions_->takeAt(0)) {
    if (item->widget() && item->widget() != accountButton_) discardLater(item->widget());
    delete item;
  }
  // Reset first, as pdfEntries reads this pointer and must not meet the discarded button when the
  // new layout has no PDF.
  pdf_ = nullptr;
  if (layout_.pdf != EvaluationPdf::none) {
    pdf_ = kit::makeIconButton(kit::icons::pdf, l(tx::pdfTooltip),
                               {.parent = appBar_, .size = 24, .look = kit::IconButtonLook::glyph});
    pdf_->setObjectName(QStringLiteral("EvaluationPdfButton"));
    // Team tournaments have a single export, so the click runs it without a menu, and pdfEntries
    // stays empty for them.
    if (layout_.pdf == EvaluationPdf::teamButton) {
      connect(pdf_, &QToolButton::clicked, this, [this] { choosePdf(QStringLiteral("summary")); });
    } else {
      // The press opens the menu at once, without an action of the button itself.
      pdf_->setPopupMode(QToolButton::InstantPopup);
      auto* menu = new QMenu(pdf_);
      const QColor ic = currentAppTheme().textColor;
      const bool ladder = layout_.pdf == EvaluationPdf::ladderMenu;
      // The strings are the values runEvaluationExport compares with; an entry renamed here alone
      // would do nothing when chosen.
      const std::vector<std::pair<QString, const Text*>> entries =
          ladder ? std::vector<std::pair<QString, const Text*>>{{QStringLiteral("pyramid"), &tx::pdfPyramid},
                                                                {QStringLiteral("ranking"), &tx::pdfRanking},
                                                                {QStringLiteral("trophies"), &tx::pdfTrophies},
                                                                {QStringLiteral("history"), &tx::pdfHistory}}
                 : std::vector<std::pair<QString, const Text*>>{{QStringLiteral("ranking"), &tx::pdfChampRanking},
                                                                {QStringLiteral("groups"), &tx::pdfChampGroups},
                                                                {QStringLiteral("bracket"), &tx::tabBracket}};
      for (const auto& [value, label] : entries) {
        auto* a = menu->addAction(glyphIcon(kit::icons::pdf, ic), l(*label));
        // The object name carries the value, which is how pdfEntries lists the menu independently
        // of the language.
        a->setObjectName(value);
        // A copy for the lambdas, which run long after the local entries list is gone.
        const QString v = value;
        connect(a, &QAction::triggered, this, [this, v] {
          // After the menu has closed: the export may open its preview.
          QPointer<EvaluationScreen> self(this);
          QTimer::singleShot(0, this, [self, v] {
            if (self) self->choosePdf(v);
          });
        });
      }
      pdf_->setMenu(menu);
    }
    actions_->addWidget(pdf_);
  }
  leaderboard_ = kit::makeIconButton(kit::icons::leaderboard, l(tx::leaderboardTooltip),
                                     {.parent = appBar_, .size = 24, .look = kit::IconButtonLook::glyph});
  leaderboard_->setObjectName(QStringLiteral("LeaderboardButton"));
  connect(leaderboard_, &QToolButton::clicked, this, [this] { openLeaderboard(); });
  actions_->addWidget(leaderboard_);
  // The loop above took it out of the layout, so it is added again, always as the last one.
  if (accountButton_) actions_->addWidget(accountButton_);
}

QStringList EvaluationScreen::pdfEntries() const {
  QStringList out;
  if (!pdf_ || !pdf_->menu()) return out;
  for (auto* a : pdf_->menu()->actions()) out << a->objectName();
  return out;
}

QWidget* EvaluationScreen::tournamentBand() const { return title_->band(); }

QStringList EvaluationScreen::tabLabels() const {
  QStringList out;
  for (int i = 0; i < tabBar_->count(); ++i) out << tabBar_->tabText(i);
  return out;
}

// Goes through the bar's change signal to showTab; choosing the tab that is already current
// changes nothing.
void EvaluationScreen::selectTab(int index) { tabBar_->setCurrentIndex(index); }

// Creates the view on the first request and returns the same one from then on, until a new layout
// key empties the slots. An index outside the tabs gives null.
QWidget* EvaluationScreen::tabView(int index) {
  if (index < 0 || index >= int(views_.size())) return nullptr;
  if (!views_[size_t(index)]) {
    QWidget* v = makeView(layout_.tabs[size_t(index)]);
    views_[size_t(index)] = v;
    stack_->addWidget(v);
  }
  return views_[size_t(index)];
}

QWidget* EvaluationScreen::currentView() const { return stack_->currentWidget(); }

void EvaluationScreen::showTab(int index) {
  // An empty bar reports -1, for which there is no view; the stack then keeps what it shows.
  if (QWidget* v = tabView(index)) stack_->setCurrentWidget(v);
}

QWidget* EvaluationScreen::makeView(const EvaluationTab& tab) {
  const QString& name = tab.view;
  // Reads the state from the end of the layout key: "ladder:unknown" gives the circle,
  // "ladder:error" the error view, "ladder:" the label. The tab's name plays no part here, so all
  // four tabs look alike.
  if (!tournament_) {
    const QString state = layout_.key.endsWith(QLatin1String(":unknown")) ? QStringLiteral("loading")
                          : layout_.key.endsWith(QLatin1String(":error")) ? QStringLiteral("error")
                                                                          : QStringLiteral("none");
    return stateView(state, stack_);
  }
  const QString& id = tournament_->id;
  if (name == QLatin1String("PyramidView")) return new kx::PyramidView(c_, id, true, false, stack_);
  if (name == QLatin1String("BagtagLadderView")) return new kx::BagtagLadderView(c_, id, true, stack_);
  // The championship's and the tournament's views come from their areas.
  if (QWidget* w = nav::makeTournamentView(name, c_, id, stack_)) return w;
  // Asked last, since makeLadderView answers null for names it does not know.
  if (QWidget* w = makeLadderView(name, c_, id, stack_)) return w;
  // An unknown name gives a blank page, so tabView has a widget to store and to add to the stack.
  return new QWidget(stack_);
}

void EvaluationScreen::choosePdf(const QString& value) {
  // The menu calls this one event loop turn late, and the tournament may be gone by then.
  if (!tournament_) return;
  runEvaluationExport(this, c_, *tournament_, value);
}

void EvaluationScreen::openLeaderboard() { openSeasonLeaderboard(this, c_); }

void EvaluationScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // At once: the views below lay out for the band or its absence only once.
  const bool narrow = width() < kNarrowWidth;
  // Rebuilds only when the width crosses the limit; rebuild stores the new state in narrow_, so
  // further resizing on the same side just fits the title.
  if (narrow != narrow_) rebuild();
  title_->fit();
}

}  // namespace kx::evaluation

#include "moc_evaluation_screen.cpp"
