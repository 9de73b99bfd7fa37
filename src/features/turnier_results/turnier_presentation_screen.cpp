/*
 * Runs the stage display of a tournament: pages in a frame, a column for the running round beside
 * them and a ticker below. presentationPlan condenses results and settings into a plain plan;
 * rebuild() compares it with what is on stage, replaces the pieces whose key has changed and
 * updates or keeps the others. Changes of results and settings are gathered into one rebuild per
 * turn of the event loop, while venue and food changes rebuild directly. A change of appearance
 * resets the keys, so that the pieces are built again. The builders work inside the frame's theme
 * scope.
 */
#include "features/turnier_results/turnier_presentation_screen.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/turnier/system_table.h"
#include "core/providers/brotzeit_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/providers/venue_providers.h"
#include "core/repositories/turnier_repository.h"
#include "core/turnier/round_params.h"
#include "core/util/clock.h"
#include "shared/navigation/screen_host.h"
#include "shared/presentation/presentation_support.h"
#include "shared/widgets/motion.h"
#include "shared/turnier/round_pairings.h"
#include "features/turnier_results/awards_ceremony.h"
#include "features/turnier_results/results_data.h"
#include "features/turnier_results/scoreboard_panels.h"
#include "features/turnier_results/standings_views.h"
#include "features/turnier_results/turnier_awards.h"
#include "features/turnier_results/turnier_bracket_view.h"
#include "features/turnier_results/turnier_brotzeit_view.h"
#include "features/turnier_results/turnier_games_view.h"
#include "features/turnier_results/turnier_lanes_view.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using kit::l10n;
using kit::theme;

// Takes over the body: the layout makes it a child of the returned frame. The style sheet selects
// by object name, so the background and the round corners stay on the frame and do not spread to
// the widgets inside the body.
QWidget* presentationPanel(QWidget* body) {
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("presentationPanel"));
  frame->setAttribute(Qt::WA_StyledBackground);
  frame->setStyleSheet(
      QStringLiteral("#presentationPanel{background:%1;border-radius:14px;}").arg(theme().scheme.surface.name()));
  PresentationScaffold::coverStage(frame, 14);
  auto* l = new QVBoxLayout(frame);
  l->setContentsMargins(4, 4, 4, 4);
  l->addWidget(body);
  return frame;
}

// Drops the whole unannounced round, and does so without asking for management rights: a manager's
// display hides the draw as well.
std::vector<db::TournamentRoundMatch> presentationMatches(const ResultsData& d) {
  const auto hidden = d.unannouncedRound();
  if (!hidden) return d.matches;
  std::vector<db::TournamentRoundMatch> out;
  for (const auto& m : d.matches)
    if (m.roundNo != *hidden) out.push_back(m);
  return out;
}

// Works without widgets or providers of its own: the same data, settings and food flag lead to the
// same plan, apart from the language of its texts. The pages and the round figures come from the
// filtered matches, so an unannounced round does not count as the current one.
PresentationPlan presentationPlan(const ResultsData& d, const ScoreboardConfig& cfg, bool foodOpen) {
  PresentationPlan p;
  const auto matches = presentationMatches(d);
  const auto& t = d.tournament;
  p.playerVariant = t && t->variant.value_or(0) == 1;
  std::set<int64_t> rounds;
  for (const auto& m : matches) rounds.insert(m.roundNo);
  // The set is sorted, so the first hit is the lowest round with an undecided match: with rounds 1
  // to 3 and open matches in 2 and 3, round 2 is current. Once all are decided, the fallback below
  // takes the last round.
  for (int64_t r : rounds) {
    if (std::any_of(matches.begin(), matches.end(), [&](const auto& m) { return m.roundNo == r && !m.winnerTeamId; })) {
      p.currentRound = r;
      break;
    }
  }
  if (!p.currentRound && !rounds.empty()) p.currentRound = *rounds.rbegin();
  const bool allDecided =
      std::all_of(matches.begin(), matches.end(), [](const auto& m) { return m.winnerTeamId.has_value(); });
  // all_of is true for an empty list, so the test for rounds is what keeps a tournament without
  // matches out of the ceremony.
  const bool ceremony = t && (t->status == 4 || t->status == 5) && !rounds.empty() && allDecided;
  // Without a planned number of at least 1, the rounds present so far are counted instead.
  p.plannedRounds = t && t->rounds.value_or(0) >= 1 ? *t->rounds : int64_t(rounds.size());
  p.state = ceremony ? PresentationPlan::State::ceremony
                     : (p.currentRound ? PresentationPlan::State::running : PresentationPlan::State::noRound);
  if (p.currentRound) {
    for (const auto& m : matches) {
      if (m.roundNo != *p.currentRound) continue;
      ++p.total;
      if (m.winnerTeamId) ++p.decided;
      // The round's clock starts with the earliest match timer: timers started at 500 and 300 give
      // 300. Matches without a timer are passed over.
      if (m.timerStartedAt && (!p.roundStartMicros || m.timerStartedAt->micros() < *p.roundStartMicros))
        p.roundStartMicros = m.timerStartedAt->micros();
    }
    if (t) {
      const auto lim = RoundParams::resolve({t->roundTimeLimit, t->endsAfterTimeLimit, t->pointsToWin, t->roundParams},
                                            *p.currentRound)
                           .timeLimit;
      // A limit below 1 counts as none, so the plan carries either a usable limit or nothing.
      if (lim && *lim >= 1) p.timeLimit = lim;
    }
  }
  if (p.state == PresentationPlan::State::running)
    p.roundTitle = l10n()(px::round) + QStringLiteral("%1 / %2").arg(*p.currentRound).arg(p.plannedRounds);
  // The drawing phase has precedence over the finished round. The check for advancing gets the
  // full d.matches, not the filtered list, so an unannounced round takes part in it.
  if (t && t->status == 2) {
    if (t->roundPhase.value_or(0) == 1) p.status = l10n()(px::drawing);
    else if (TurnierRepository::canAdvance(d.matches, t->tournamentSystem.value_or(0),
                                           t->rounds ? t->rounds : std::optional<int64_t>(int64_t(rounds.size())),
                                           t->variant.value_or(0)))
      p.status = l10n()(px::roundFinished);
  }
  // Trimmed before the test further down, so a text of blanks alone does not open a sponsor page.
  p.sponsorText = cfg.sponsorText.trimmed();
  const bool anyLane = std::any_of(matches.begin(), matches.end(), [](const auto& m) { return m.laneId.has_value(); });
  // The order of these additions is the order of the pages. The live page comes first and does not
  // depend on a setting; the lanes page also needs at least one match with a lane.
  p.pageIds << QStringLiteral("live");
  if (cfg.pageLanes && anyLane) p.pageIds << QStringLiteral("lanes");
  if (cfg.pageHistory) p.pageIds << QStringLiteral("history");
  if (cfg.pageTrophies) p.pageIds << QStringLiteral("trophies");
  if (cfg.dayRecords) p.pageIds << QStringLiteral("records");
  if (cfg.pageRules) p.pageIds << QStringLiteral("rules");
  if (cfg.pageBracket && t && systemRow(t->tournamentSystem).engine().bracketPage() && !matches.empty())
    p.pageIds << QStringLiteral("bracket");
  if (cfg.pageBrotzeit && foodOpen) p.pageIds << QStringLiteral("brotzeit");
  if (!p.sponsorText.isEmpty() || !cfg.sponsorLogo.isEmpty()) p.pageIds << QStringLiteral("sponsor");
  return p;
}

// ------------------------------------------------------------ progress bar

RoundProgressBar::RoundProgressBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("roundProgress"));
  setMinimumHeight(30);
}

// Safe to call on each rebuild: the beat is joined only when the bar is not on it yet, and left as
// soon as start or limit is missing. The final update() is needed because a new count has to show
// without a countdown, too.
void RoundProgressBar::setInputs(int decided, int total, std::optional<int64_t> start, std::optional<int64_t> limit) {
  decided_ = decided, total_ = total, start_ = start, limit_ = limit;
  const bool countdown = start_ && limit_ && *limit_ > 0;
  // The seconds tick on the display's one beat, and rest while unseen.
  if (countdown && !ticking())
    FrameBeat::join(
        this, [this] { update(); }, 1000);
  if (!countdown) FrameBeat::leave(this);
  update();
}

bool RoundProgressBar::ticking() const { return FrameBeat::joined(this); }

QString RoundProgressBar::countText() const {
  return QStringLiteral("%1/%2").arg(decided_).arg(total_) + l10n()(px::games);
}

// Nothing means there is no countdown to draw, which differs from a countdown that has run out.
// The time-up text appears only below zero; at exactly 0 ms the normal look still applies.
std::optional<QString> RoundProgressBar::countdownText() const {
  if (!start_ || !limit_ || *limit_ <= 0) return std::nullopt;
  const qint64 ms = remainingMs(*start_, *limit_, Clock::instance().nowUtc().micros());
  if (ms < 0) return l10n()(px::timeUp);
  return countdownLook(ms, false).text;
}

QColor RoundProgressBar::countdownColor() const {
  if (!start_ || !limit_) return Qt::white;
  const qint64 ms = remainingMs(*start_, *limit_, Clock::instance().nowUtc().micros());
  // Qualified with the namespace because the member function of the same name hides the free one.
  return turnierresults::countdownColor(countdownLook(ms, false).tone, themeOf(this).scheme.error);
}

QSize RoundProgressBar::sizeHint() const { return {400, 30}; }

// Draws from both ends towards the middle: flag and count from the left, countdown and its icon
// from the right. The bar takes what remains between x and right, and shrinks to nothing when the
// texts leave no room.
void RoundProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& th = themeOf(this);
  QFont f = th.text.titleSmall.withWeight(600).toFont(th.fontFamily);
  const QFontMetrics fm(f);
  int x = 0;
  p.setPen(Qt::white);
  p.setFont(materialIconFont(20));
  p.drawText(QRect(x, 0, 22, height()), Qt::AlignCenter, materialIconText(kit::icons::flag));
  x += 26;
  // The icon above was drawn in the icon font; the texts need the normal font back, which the
  // metrics in fm also belong to.
  p.setFont(f);
  const QString count = countText();
  p.drawText(QRect(x, 0, fm.horizontalAdvance(count) + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, count);
  x += fm.horizontalAdvance(count) + 12;
  int right = width();
  if (const auto cd = countdownText()) {
    const QColor c = countdownColor();
    const bool up = *cd == l10n()(px::timeUp);
    const int w = fm.horizontalAdvance(*cd) + 4;
    // With a width of 400 and a countdown text of 50, right goes from 400 to 350, then to 324 for
    // the icon with its gap, and to 312 as the end of the bar.
    right -= w;
    p.setPen(c);
    p.drawText(QRect(right, 0, w, height()), Qt::AlignVCenter | Qt::AlignRight, *cd);
    right -= 26;
    p.setFont(materialIconFont(20));
    p.drawText(QRect(right, 0, 22, height()), Qt::AlignCenter,
               materialIconText(up ? kit::icons::timerOff : kit::icons::timer));
    right -= 12;
  }
  // Three of eight games fill 0.375 of the bar. A total of 0 gives an empty bar instead of a
  // division by zero.
  const double frac = total_ > 0 ? std::clamp(double(decided_) / total_, 0.0, 1.0) : 0.0;
  const QRectF bar(x, (height() - 8) / 2.0, std::max(0, right - x), 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 40));
  p.drawRoundedRect(bar, 4, 4);
  p.setBrush(th.scheme.primary);
  p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * frac, bar.height()), 4, 4);
}

// ------------------------------------------------------------------ screen

TurnierPresentationScreen::TurnierPresentationScreen(providers::ProviderContainer& c, QString tournamentId,
                                                     bool embedded, std::function<void()> onExit, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), embedded_(embedded) {
  setObjectName(QStringLiteral("TurnierPresentationScreen"));
  const ScoreboardConfig cfg = presentation::currentScoreboardConfig(c_);
  PresentationScaffold::Params p;
  // A placeholder, since the frame is created with its live page. The rebuild() at the end of the
  // constructor supplies the real body.
  p.pages.push_back({QString(), new QWidget, QStringLiteral("live")});
  p.rulesPageId = QStringLiteral("rules");
  p.rulesLabel = l10n()(px::rulesJump);
  p.kiosk = embedded;
  QPointer<TurnierPresentationScreen> self(this);
  // Without a handler from outside, leaving pops this screen. The pointer is guarded because the
  // call may come after the screen has gone.
  p.onExit = onExit ? std::move(onExit) : std::function<void()>([self] {
    if (self) nav::screenHost().popScreen(self);
  });
  frame_ = new PresentationScaffold(std::move(p), presentation::presentationConfigOf(cfg),
                                    presentation::presentationServices(c_), themeOf(this), l10n(), this);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  // A projector's window decides the size; the pages give way (they scroll).
  l->setSizeConstraint(QLayout::SetNoConstraint);
  frame_->layout()->setSizeConstraint(QLayout::SetNoConstraint);
  frame_->setMinimumSize(0, 0);
  l->addWidget(frame_);
  presentation::followScoreboardConfig(c_, frame_);

  watch_ = new ResultsWatch(c_, tournamentId_, this);
  // Several signals in one turn of the event loop lead to a single rebuild. The flag is cleared
  // before rebuild() runs, so that a change reported during the rebuild schedules another one.
  auto schedule = [this] {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
      scheduled_ = false;
      rebuild();
    });
  };
  connect(watch_, &ResultsWatch::changed, this, schedule);
  auto config = providers::scoreboardProviders(c_).scoreboardConfigProvider();
  connect(config.get(), &providers::Observable::changed, this, schedule);
  // Held as a member so that the provider, whose signal was just connected, stays alive with the
  // screen.
  config_ = config;
  // Every piece is built in the words, colours and text size of the moment:
  // a switch builds them all anew (the frame keeps its page).
  followAppearance(this, [this] {
    frame_->themeScope()->refresh();
    frame_->setRulesLabel(l10n()(px::rulesJump));
    liveKey_.clear();
    // An empty key stands for "no panel" and would look unchanged while none is wanted. The dash
    // matches neither that nor a real key such as "1/1/0", so both pieces are set again in any
    // case.
    sideKey_ = tickerKey_ = QStringLiteral("-");
    freshPages_ = true;
    rebuild();
  });
  rebuild();
}

TurnierPresentationScreen::~TurnierPresentationScreen() {
  // The frame leaves full screen on its way out; it must go while this screen
  // (which may be the full-screen window) is still whole.
  delete frame_;
}

QWidget* TurnierPresentationScreen::roundView() const { return roundView_.data(); }

// Works once; later calls return at once, so repeated show events do not open the frame again.
void TurnierPresentationScreen::open() {
  if (opened_) return;
  opened_ = true;
  frame_->open();
}

void TurnierPresentationScreen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Put off until the event loop runs again, after the show has been handled. A screen hidden or
  // destroyed by then is not opened.
  QTimer::singleShot(0, this, [self = QPointer<TurnierPresentationScreen>(this)] {
    if (self && self->isVisible()) self->open();
  });
}

// The pieces are made before the frame takes them: in the frame's theme.
QWidget* TurnierPresentationScreen::buildSidePanel(const PresentationPlan& plan, const ScoreboardConfig& cfg) {
  // The scope lasts until the function returns, so the widgets created below are built in the
  // frame's theme although they have no parent yet.
  const ThemeScope::Building inFrame(frame_->themeScope());
  const auto& th = themeOf(this);
  auto* side = new QWidget;
  side->setObjectName(QStringLiteral("roundColumn"));
  auto* col = new QVBoxLayout(side);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* title = styledLabel(plan.roundTitle, th.text.headlineSmall.withWeight(600), th, Qt::white);
  title->setObjectName(QStringLiteral("roundTitle"));
  // The width of the text is ignored in the layout, so a long round title cannot widen the column.
  title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  roundTitle_ = title;
  col->addWidget(title);
  col->addSpacing(8);
  if (cfg.featuredMatch) col->addWidget(new FeaturedScoreboardMatch(c_, tournamentId_));
  if (cfg.roundProgress) {
    auto* bar = new RoundProgressBar;
    bar->setInputs(plan.decided, plan.total, plan.roundStartMicros, plan.timeLimit);
    progress_ = bar;
    col->addWidget(bar);
    col->addSpacing(8);
  }
  kx::RoundMatchesOptions opt;
  opt.revealPairings = true;
  opt.autoScroll = true;
  opt.animateScores = cfg.scoreCountUp;
  // Needs a current round: the optional is read without a test. rebuild() calls this only in the
  // running state, which presentationPlan sets only with a current round.
  auto* view = kx::makeRoundPairings(c_, tournamentId_, int(*plan.currentRound), opt);
  roundView_ = view;
  col->addWidget(presentationPanel(view), 1);
  return side;
}

// The state picks the body: the awards page in the ceremony, the standings while a round runs, and
// otherwise a word panel beside or above the standings. What is read here from the plan and the
// settings has to be part of the live key in rebuild(), or a change would not reach the stage.
QWidget* TurnierPresentationScreen::buildLive(const PresentationPlan& plan, const ScoreboardConfig& cfg) {
  const ThemeScope::Building inFrame(frame_->themeScope());
  const auto& th = themeOf(this);
  StandingsOptions so;
  so.highlightCurrentPlayer = false;
  so.leaderGlow = cfg.leaderGlow;
  so.newLeaderFlash = cfg.newLeaderFlash;
  so.tableMovement = cfg.tableMovement;
  if (plan.state == PresentationPlan::State::ceremony) return new TurnierAwardsPage(c_, tournamentId_);
  if (plan.state == PresentationPlan::State::running)
    return presentationPanel(makeStandingsView(c_, tournamentId_, plan.playerVariant, so));
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("liveNoRound"));
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  if (cfg.featuredMatch) col->addWidget(new FeaturedScoreboardMatch(c_, tournamentId_));
  auto* split = new QWidget;
  // Side by side from 900 pixels on and also at width 0; anything between is stacked, so 899 puts
  // the word above the standings.
  auto* sl = new QBoxLayout(width() >= 900 || width() == 0 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, split);
  sl->setContentsMargins(0, 0, 0, 0);
  sl->setSpacing(12);
  auto* word =
      styledLabel(l10n()(px::pageStandings), th.text.headlineSmall.withWeight(600), th, &AppThemeData::textColor);
  word->setObjectName(QStringLiteral("noRoundWord"));
  word->setAlignment(Qt::AlignCenter);
  sl->addWidget(presentationPanel(word), 1);
  sl->addWidget(presentationPanel(makeStandingsView(c_, tournamentId_, plan.playerVariant, so)), 1);
  col->addWidget(split, 1);
  return body;
}

QWidget* TurnierPresentationScreen::pageBody(const QString& id, const PresentationPlan&, const ScoreboardConfig& cfg) {
  const ThemeScope::Building inFrame(frame_->themeScope());
  QWidget* w = nullptr;
  if (id == QLatin1String("lanes")) w = new TurnierLanesView(c_, tournamentId_);
  else if (id == QLatin1String("history")) w = new TurnierGamesView(c_, tournamentId_);
  else if (id == QLatin1String("trophies")) w = new TurnierTrophiesView(c_, tournamentId_);
  else if (id == QLatin1String("records")) w = new DayRecordsView(c_, tournamentId_);
  else if (id == QLatin1String("rules")) w = new ScoreboardRulesView(c_, tournamentId_);
  else if (id == QLatin1String("bracket")) w = new TurnierBracketView(c_, tournamentId_, true);
  else if (id == QLatin1String("brotzeit")) w = new TurnierBrotzeitView(c_, tournamentId_);
  else if (id == QLatin1String("sponsor")) w = new SponsorSlide(cfg.sponsorText.trimmed(), cfg.sponsorLogo);
  // An id without a view gets an empty panel. The result is therefore not null, which matters
  // because rebuild() uses a null body for a page that stays as it is.
  if (!w) w = new QWidget;
  return presentationPanel(w);
}

// Brings the stage in line with the data, in the order food, plan, pages, round column, ticker. It
// may run at any time and as often as needed: a piece whose key is unchanged is not built again.
void TurnierPresentationScreen::rebuild() {
  const ResultsData d = watch_->data();
  const ScoreboardConfig cfg = presentation::currentScoreboardConfig(c_);
  // Food is open when the venue has coordinates and a place is not closed now.
  bool foodOpen = false;
  if (d.tournament && d.tournament->venueId) {
    auto venues = providers::venueProviders(c_).venuesStreamProvider();
    // The venue signal is connected only the first time; without this test each rebuild would add
    // a connection and one change would then cause several rebuilds.
    if (!venues_) {
      connect(venues.get(), &providers::Observable::changed, this, [this] { rebuildNow(); });
      venues_ = venues;
    }
    for (const auto& v : venues->value().valueOr({}))
      if (v.id == *d.tournament->venueId && v.latitude && v.longitude) {
        auto food = providers::brotzeitProviders(c_).brotzeitNearbyProvider(*v.latitude, *v.longitude);
        // Other coordinates can lead to another provider. Only then is a new connection made and
        // the provider kept in the member.
        if (food_ != food) {
          connect(food.get(), &providers::Observable::changed, this, [this] { rebuildNow(); });
          food_ = food;
        }
        const QDateTime now = QDateTime::currentDateTime();
        // Every state but closed counts as open, so one place with unknown hours is enough to show
        // the page.
        for (const auto& place : food->value().valueOr({}))
          if (place.openStateAt(now) != BrotzeitOpenState::closed) foodOpen = true;
      }
  }
  const PresentationPlan plan = presentationPlan(d, cfg, foodOpen);
  const auto& l = l10n();
  frame_->setTitle(d.tournament ? d.tournament->name : QString());
  frame_->setBadge(plan.status);

  // The live page's body changes only with its state (and the switches it reads).
  const QString liveKey = QStringLiteral("%1/%2/%3/%4/%5/%6")
                              .arg(int(plan.state))
                              .arg(plan.playerVariant)
                              .arg(cfg.leaderGlow)
                              .arg(cfg.newLeaderFlash)
                              .arg(cfg.tableMovement)
                              .arg(plan.state == PresentationPlan::State::noRound && cfg.featuredMatch);
  // The key is never empty, because it contains the slashes. An empty liveKey_, as after a change
  // of appearance, therefore builds the page anew.
  const bool newLive = liveKey != liveKey_;
  liveKey_ = liveKey;
  std::vector<PresentationPage> pages;
  QString liveLabel;
  if (plan.state == PresentationPlan::State::running) liveLabel = l(px::pageStandings);
  if (plan.state == PresentationPlan::State::ceremony) liveLabel = l(px::ceremony);
  pages.push_back({liveLabel, newLive ? buildLive(plan, cfg) : nullptr, QStringLiteral("live")});
  // The pages already on the frame need no new body. After a change of appearance the list is
  // taken as empty once, so that each page is built again.
  const QStringList known = freshPages_ ? QStringList() : frame_->pageIds();
  freshPages_ = false;
  for (const QString& id : plan.pageIds) {
    if (id == QLatin1String("live")) continue;
    QString label;
    if (id == QLatin1String("lanes")) label = l(px::pageLanes);
    if (id == QLatin1String("history")) label = l(px::pageHistory);
    if (id == QLatin1String("trophies")) label = l(px::pageTrophies);
    if (id == QLatin1String("records")) label = l(px::pageRecords);
    if (id == QLatin1String("rules")) label = l(px::pageRules);
    if (id == QLatin1String("bracket")) label = l(px::pageBracket);
    if (id == QLatin1String("brotzeit")) label = l(px::pageBrotzeit);
    if (id == QLatin1String("sponsor")) label = l(px::pageSponsor);
    // Null tells the frame to keep the body it has for this id; a page that is new to the frame
    // gets one made.
    QWidget* body = known.contains(id) ? nullptr : pageBody(id, plan, cfg);
    // The sponsor's text and logo are handed over when the slide is made, so a slide that stays
    // has to be given the current ones here.
    if (id == QLatin1String("sponsor") && !body)
      if (auto* slide = frame_->page(id) ? frame_->page(id)->findChild<SponsorSlide*>() : nullptr)
        slide->setContent(plan.sponsorText, cfg.sponsorLogo);
    pages.push_back({label, body, id});
  }
  frame_->setPages(std::move(pages));

  // The round column beside the pages while a round runs.
  const bool side = plan.state == PresentationPlan::State::running;
  // Holds the switches that change how the column is built; a change of round or score is not part
  // of it. With featured match and progress on and count-up off the key is "1/1/0", and it is
  // empty while no round runs.
  const QString sideKey =
      side ? QStringLiteral("%1/%2/%3").arg(cfg.featuredMatch).arg(cfg.roundProgress).arg(cfg.scoreCountUp) : QString();
  if (sideKey != sideKey_) {
    sideKey_ = sideKey;
    // The pointers are cleared before the old column is replaced. buildSidePanel sets them again,
    // and progress_ stays empty when the progress bar is switched off.
    progress_.clear();
    roundView_.clear();
    roundTitle_.clear();
    frame_->setSidePanel(side ? buildSidePanel(plan, cfg) : nullptr);
  } else if (side) {
    if (auto* t = qobject_cast<QLabel*>(roundTitle_.data())) t->setText(plan.roundTitle);
    if (progress_) progress_->setInputs(plan.decided, plan.total, plan.roundStartMicros, plan.timeLimit);
    auto* round = kx::roundPairingsOf(roundView_.data());
    // A new round goes into the existing view, so the column is not built again. The options have
    // to match those in buildSidePanel, or the view would behave differently from the second round
    // on.
    if (round && round->roundNo() != int(*plan.currentRound)) {
      kx::RoundMatchesOptions opt;
      opt.revealPairings = true;
      opt.autoScroll = true;
      opt.animateScores = cfg.scoreCountUp;
      round->setRound(tournamentId_, int(*plan.currentRound), opt);
    }
  }

  // The ticker under the pages.
  const QString tickerKey = cfg.ticker ? QStringLiteral("on/%1").arg(plan.playerVariant) : QString();
  // The sponsor text is left out of the key on purpose of reuse: it can be set on a ticker that is
  // already there, while another variant needs a new ticker.
  if (tickerKey != tickerKey_) {
    tickerKey_ = tickerKey;
    ScoreboardTicker* ticker = nullptr;
    if (cfg.ticker) {
      const ThemeScope::Building inFrame(frame_->themeScope());
      ticker = new ScoreboardTicker(c_, tournamentId_, plan.playerVariant, plan.sponsorText);
    }
    ticker_ = ticker;
    // Null takes the ticker away when the setting has been switched off.
    frame_->setBottom(ticker);
  } else if (ticker_) {
    ticker_->setSponsorText(plan.sponsorText);
  }
  // Stored last, so plan_ describes what the stage shows once the rebuild is complete.
  plan_ = plan;
}

}  // namespace kx::turnierresults

#include "moc_turnier_presentation_screen.cpp"
