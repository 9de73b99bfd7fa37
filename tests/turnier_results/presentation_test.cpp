// The presentation screen over the real stores: its page set, the three live
// states, round title, badge and progress, remote page commands and the
// heartbeat; the panels around the pages; the award ceremony's timeline.
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "core/providers/masterdata_providers.h"
#include "core/settings/preference_store.h"
#include "features/turnier_results/awards_ceremony.h"
#include "features/turnier_results/scoreboard_panels.h"
#include "features/turnier_results/turnier_presentation_screen.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "features/turnier_run/round_matches_view.h"
#include "masterdata/fake_backend.h"
#include "results_fixture.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::test {
namespace {

using namespace turnierresults;

// Drives the presentation from both ends: pure functions are checked on loaded tournament data,
// and a real screen is checked while the database changes beneath it. Most tests build a
// tournament through the fixture, write a change, call settle() so that watchers receive it, and
// then compare. plan() computes the page plan without a screen and keeps one watch alive between
// calls. The last test needs no database and steps the ceremony through fixed times.
struct Presentation : ResultsFixture {
  void config(const QString& json) {
    db().execute(QStringLiteral("UPDATE organizations SET scoreboard_config = ? WHERE id = ?"), {json, org});
    settle();
  }
  // Created by the first plan() call and then reused, so later calls see the updates of one
  // continuous watch.
  std::unique_ptr<ResultsWatch> watch;
  PresentationPlan plan(const QString& json = QString(), bool food = false) {
    if (!watch) {
      watch = std::make_unique<ResultsWatch>(*c, tid);  // holds what the screen would watch
      settle();
    }
    // Lets pending database changes reach the watch, so a caller may write and call plan()
    // directly. The JSON goes straight to the parser and is not stored in the organization.
    settle();
    return presentationPlan(watch->data(), ScoreboardConfig::parse(json), food);
  }
  void TearDown() override {
    // Released before the base fixture is torn down, because the watch was built from the
    // fixture's members.
    watch.reset();
    ResultsFixture::TearDown();
  }
  void setTournament(const db::TournamentsCompanion& u) {
    updateTournament(u);
    settle();
  }
};

TEST_F(Presentation, PagesFollowTheSwitchesAndTheData) {
  signIn(1);
  addTournament(2, 0);  // a knock-out, rounds unset
  auto p = plan();
  EXPECT_EQ(p.pageIds, QStringList({"live", "history", "trophies", "records", "rules"}))
      << "no matches: no lanes, no bracket";
  EXPECT_EQ(p.state, PresentationPlan::State::noRound);
  EXPECT_TRUE(p.roundTitle.isEmpty());

  const auto t = addTeams(4);
  const QString m = addMatch(1, t[0], t[1], 13, 5);
  addMatch(1, t[2], t[3]);
  settle();
  EXPECT_EQ(plan().pageIds, QStringList({"live", "history", "trophies", "records", "rules", "bracket"}));
  // One match with a lane id is enough to bring in the "lanes" page, which takes its place right
  // after "live".
  db().execute(QStringLiteral("UPDATE tournament_round_matches SET lane_id = 'l1' WHERE id = ?"), {m});
  settle();
  // An empty object gives the defaults, with the six switches on. With them off, "live" still
  // remains. A logo alone brings the sponsor page, while a sponsor text of blanks does not.
  struct Case {
    const char* json;
    QStringList pages;
  } cases[] = {
      {R"({})", {"live", "lanes", "history", "trophies", "records", "rules", "bracket"}},
      {R"({"pageLanes":false,"pageHistory":false,"pageTrophies":false,"dayRecords":false,"pageRules":false,)"
       R"("pageBracket":false})",
       {"live"}},
      {R"({"pageLanes":false,"pageHistory":false,"pageTrophies":false,"dayRecords":false,"pageRules":false,)"
       R"("pageBracket":false,"sponsorLogo":"abc"})",
       {"live", "sponsor"}},
      {R"({"pageLanes":false,"pageHistory":false,"pageTrophies":false,"dayRecords":false,"pageRules":false,)"
       R"("pageBracket":false,"sponsorText":"  "})",
       {"live"}},
  };
  for (const auto& k : cases) EXPECT_EQ(plan(k.json).pageIds, k.pages) << k.json;
  // The "brotzeit" page needs both its switch and the food argument; the three checks take away
  // one of them at a time or grant both.
  EXPECT_FALSE(plan(R"({"pageBrotzeit":true})", false).pageIds.contains("brotzeit"));
  EXPECT_TRUE(plan(R"({"pageBrotzeit":true})", true).pageIds.contains("brotzeit"));
  EXPECT_FALSE(plan(R"({})", true).pageIds.contains("brotzeit")) << "off by default";
}

TEST_F(Presentation, LiveStatesRoundTitleBadgeAndProgress) {
  signIn(1);
  addTournament(1, 0);
  // Seven teams leave one over, so a round has three played matches and a bye, four in all. That
  // is where the figures 4 of 4 below come from.
  const auto t = addTeams(7);
  for (int r = 1; r <= 3; ++r) {
    addMatch(r, t[0], t[1], 13, 2);
    addMatch(r, t[2], t[3], 13, 4);
    addMatch(r, t[4], t[5], 13, 6);
    addMatch(r, t[6], std::nullopt);
  }
  settle();
  auto p = plan();
  EXPECT_EQ(p.state, PresentationPlan::State::running) << "all decided while running: the last round stays";
  EXPECT_EQ(p.roundTitle, "Runde 3 / 3") << "rounds unset: the drawn rounds";
  EXPECT_EQ(p.status, std::nullopt) << "three of three played: no next round";
  // With five rounds planned and three drawn, another round is due, so the finished third round
  // now gets a badge.
  db::TournamentsCompanion five;
  five.rounds = std::optional<int64_t>(5);
  setTournament(five);
  p = plan();
  EXPECT_EQ(p.status, std::optional<QString>("Runde zuende"));
  EXPECT_EQ(p.decided, 4) << "byes count in both figures";
  EXPECT_EQ(p.total, 4);

  // Round 4 drawn, not announced: it stays out, the badge says so.
  addMatch(4, t[0], t[2]);
  // Two open matches now exist in round 4. While roundPhase is 1 the plan stays on round 3, and
  // with roundPhase 2 it moves to round 4.
  addMatch(4, t[1], t[3]);
  db::TournamentsCompanion u;
  u.roundPhase = std::optional<int64_t>(1);
  u.rounds = std::optional<int64_t>(5);
  setTournament(u);
  p = plan();
  EXPECT_EQ(p.currentRound, 3);
  EXPECT_EQ(p.roundTitle, "Runde 3 / 5");
  EXPECT_EQ(p.status, std::optional<QString>("Verlosung läuft"));
  // A fresh companion, so the phase is the one value set in this update.
  u = {};
  u.roundPhase = std::optional<int64_t>(2);
  setTournament(u);
  p = plan();
  EXPECT_EQ(p.currentRound, 4) << "announced: the new round is current";
  EXPECT_EQ(p.status, std::nullopt);

  u = {};
  u.status = int64_t(4);
  setTournament(u);
  EXPECT_EQ(plan().state, PresentationPlan::State::running) << "status 4 with an open match is no ceremony";
  // Deciding the two open matches of round 4 is the last condition missing for the ceremony.
  playOpen();
  settle();
  EXPECT_EQ(plan().state, PresentationPlan::State::ceremony);
}

TEST_F(Presentation, ProgressBarCountsDownInItsColours) {
  // The clock counts in microseconds and stands still until set, so the countdown texts do not
  // depend on how fast the test runs.
  auto clock = std::make_shared<FixedClock>(Timestamp::utc(3'600'000'000));
  Clock::setInstance(clock);
  const int64_t start = 3'600'000'000;
  RoundProgressBar bar;
  bar.setInputs(3, 8, std::nullopt, 10);
  EXPECT_EQ(bar.countText(), "3/8 Spiele");
  EXPECT_EQ(bar.countdownText(), std::nullopt);
  EXPECT_FALSE(bar.ticking()) << "no start, no timer";
  bar.setInputs(3, 8, start, 0);
  EXPECT_FALSE(bar.ticking()) << "a limit of 0 shows no countdown";
  // The limit is 10 minutes. At 8:01 after the start 1:59 is left and the text turns amber; at
  // exactly 2:00 it is still white. A start 80 minutes ahead gives 10 + 80 = 90:00, with no hours
  // split off.
  struct Case {
    int64_t offsetMs;  // from the start
    const char* text;
    QColor color;
  } cases[] = {
      {8 * 60'000 + 1'000, "01:59", QColor(0xFF, 0xD5, 0x4F)},
      {8 * 60'000, "02:00", Qt::white},
      {10 * 60'000 + 500, "Zeit aus", kit::theme().scheme.error},
      {-80 * 60'000, "90:00", Qt::white},
  };
  for (const auto& k : cases) {
    // Milliseconds times 1000 give the clock's microseconds. The clock is moved before
    // setInputs(), so the text is worked out for the new time.
    clock->set(Timestamp::utc(start + k.offsetMs * 1000));
    bar.setInputs(3, 8, start, 10);
    EXPECT_EQ(bar.countdownText().value_or("-"), k.text) << k.text;
    EXPECT_EQ(bar.countdownColor(), k.color) << k.text;
    // The timer keeps ticking in all four cases, even after the time is out.
    EXPECT_TRUE(bar.ticking());
  }
}

TEST_F(Presentation, ScreenUpdatesInPlaceFollowsRemoteCommandsAndBeats) {
  auto backend = std::make_shared<FakeBackend>();
  // Backend and preference store are replaced before the screen exists, so that its first
  // heartbeat is recorded by the fake and its device id comes from the test's store.
  providers::masterDataProviders(*c).overrideBackendAccess(backend);
  PreferenceStore::setShared(store);
  signIn(1);
  addTournament(2, 3);
  const auto t = addTeams(4);
  addMatch(1, t[0], t[1], 13, 5);
  const QString open = addMatch(1, t[2], t[3]);
  // Written before the screen opens: number 4 is taken as the starting point, and "next" must not
  // turn the page.
  config(R"({"action":"next","actionSeq":4})");
  auto s = show(std::make_unique<TurnierPresentationScreen>(*c, tid), QSize(1100, 720));
  s->open();
  settle();
  auto* frame = s->frame();
  EXPECT_EQ(frame->title(), "Frühjahrscup");
  EXPECT_EQ(frame->currentIndex(), 0) << "the command standing at opening counts as done";
  ASSERT_EQ(backend->procedureCalls.size(), 1u) << "a heartbeat at opening";
  EXPECT_EQ(backend->procedureCalls[0].name, "scoreboard_heartbeat");
  EXPECT_EQ(backend->procedureCalls[0].params["p_device_id"], store->getString("scoreboard.deviceId")->toStdString());
  EXPECT_TRUE(frame->heartbeatActive());
  EXPECT_EQ(frame->heartbeatIntervalMs(), 15000);
  EXPECT_EQ(frame->currentLabel(), "Tabelle");
  auto* round = qobject_cast<turnierrun::RoundMatchesView*>(s->roundView());
  ASSERT_TRUE(round);
  EXPECT_EQ(round->roundNo(), 1);
  ASSERT_TRUE(s->progressBar());
  EXPECT_EQ(s->progressBar()->countText(), "1/2 Spiele");

  // Number 5 differs from the 4 seen at opening, so this command is carried out and then reported
  // back in the heartbeat.
  config(R"({"action":"show:bracket","actionSeq":5})");
  EXPECT_EQ(frame->currentPageId(), std::optional<QString>("bracket"));
  ASSERT_EQ(backend->procedureCalls.size(), 2u) << "a heartbeat after the command";
  EXPECT_EQ(backend->procedureCalls[1].params["p_applied_action_seq"], 5);
  // Moves away from the bracket first; otherwise a repeated command could not be told from one
  // that was ignored.
  frame->runAction("first");
  // The changed showClock makes this a new configuration, so the screen has something to react to
  // while the command number stays 5.
  config(R"({"action":"show:bracket","actionSeq":5,"showClock":false})");
  EXPECT_EQ(frame->currentIndex(), 0) << "the same number again moves nothing";

  frame->runAction("show:history");
  // The pointer is kept to show that a result updates the existing page widget and does not
  // replace it.
  QWidget* history = frame->page("history");
  repo().recordRoundResult(open, 13, 11);
  settle();
  EXPECT_EQ(frame->currentPageId(), std::optional<QString>("history")) << "a result keeps the page";
  EXPECT_EQ(frame->page("history"), history) << "and the page itself";
  EXPECT_EQ(s->progressBar()->countText(), "2/2 Spiele");
  EXPECT_EQ(frame->badgeLabel(), std::optional<QString>("Runde zuende"));
  // The shared store is application-wide, so it is detached before the fixture goes.
  PreferenceStore::setShared(nullptr);
}

// The frame's texts: the application's scale held between 1.2 and 1.4 times
// the configured font scale; the same views outside the frame keep theirs.
TEST_F(Presentation, TextsTakeTheFrameScaleAndFollowItLive) {
  signIn(1);
  addTournament(1, 3);
  const auto t = addTeams(4);
  addMatch(1, t[0], t[1], 13, 5);
  const QString open = addMatch(1, t[2], t[3]);
  settle();
  const AppThemeData base = buildAppTheme(Brightness::light, UiPlatform::material);
  const double title = base.text.headlineSmall.size, body = base.text.bodyMedium.size;
  // Expected pixel sizes are rounded to whole pixels, since QFont::pixelSize() is an integer.
  auto px = [](double size, double scale) { return int(std::lround(size * scale)); };
  auto tableOf = [](QWidget* w) { return w->findChild<StandingsTable*>(); };
  // The frame's scale is the application's, clamped to 1.2 to 1.4 times fontScale. An application
  // scale of 2.0 is cut to 1.4, and 1.0 with fontScale 1.5 is raised to 1.5 × 1.2 = 1.8.
  struct Case {
    double app, fontScale, frame;
  } cases[] = {{1.0, 1.0, 1.2}, {1.3, 1.0, 1.3}, {2.0, 1.0, 1.4}, {1.0, 1.5, 1.8}};
  for (const auto& k : cases) {
    applyScaledAppTheme(base, k.app);
    config(QStringLiteral(R"({"fontScale":%1})").arg(k.fontScale));
    auto s = show(std::make_unique<TurnierPresentationScreen>(*c, tid), QSize(1100, 720));
    auto* roundTitle = s->findChild<QLabel*>(QStringLiteral("roundTitle"));
    ASSERT_TRUE(roundTitle && tableOf(s.get()));
    EXPECT_EQ(roundTitle->font().pixelSize(), px(title, k.frame)) << k.app << " " << k.fontScale;
    EXPECT_EQ(tableOf(s.get())->font().pixelSize(), px(body, k.frame)) << k.app << " " << k.fontScale;
    // Measured in bold, the wider case, so the column has room for bold text as well.
    QFont bold = tableOf(s.get())->font();
    bold.setBold(true);
    EXPECT_GE(tableOf(s.get())->columnWidth(1), QFontMetrics(bold).horizontalAdvance("Spieler"))
        << "the names keep their width where the columns run past the panel";
    // The same table outside the frame follows the application's scale alone, which shows that the
    // frame's theme does not leak out.
    auto outside = show(std::make_unique<TurnierStandingsView>(*c, tid), QSize(900, 600));
    ASSERT_TRUE(tableOf(outside.get()));
    EXPECT_EQ(tableOf(outside.get())->font().pixelSize(), px(body, k.app)) << "outside the frame";
    EXPECT_EQ(themeOf(outside.get()).text.bodyMedium.size, currentAppTheme().text.bodyMedium.size);
  }

  // A new font scale re-sizes the open frame in place, on the page it shows.
  applyScaledAppTheme(base, 1.0);
  config(R"({"fontScale":1.0})");
  auto s = show(std::make_unique<TurnierPresentationScreen>(*c, tid), QSize(1100, 720));
  auto* frame = s->frame();
  frame->runAction("show:history");
  QWidget* history = frame->page("history");
  // Looks the label up anew at every call, because a recorded result may build new labels in the
  // page.
  auto heading = [&] { return history->findChild<QLabel*>(QStringLiteral("gamesRound")); };
  ASSERT_TRUE(heading());
  EXPECT_EQ(heading()->font().pixelSize(), px(base.text.titleMedium.size, 1.2));
  auto* tile = s->roundView()->findChild<MatchTile*>();
  ASSERT_TRUE(tile);
  // Taken before the scale changes. A painted tile has no child labels to inspect, so its height
  // hint stands in for the text size.
  const int tileHeight = tile->sizeHint().height();
  config(R"({"fontScale":1.5})");
  EXPECT_EQ(frame, s->frame());
  EXPECT_EQ(frame->currentPageId(), std::optional<QString>("history"));
  EXPECT_EQ(frame->page("history"), history);
  EXPECT_EQ(s->findChild<QLabel*>(QStringLiteral("roundTitle"))->font().pixelSize(), px(title, 1.8));
  EXPECT_EQ(tableOf(s.get())->font().pixelSize(), px(body, 1.8));
  EXPECT_EQ(heading()->font().pixelSize(), px(base.text.titleMedium.size, 1.8));
  EXPECT_GT(tile->sizeHint().height(), tileHeight) << "a painted tile measures its texts anew";
  // What a result builds afterwards comes in the new size too.
  repo().recordRoundResult(open, 13, 11);
  settle();
  EXPECT_EQ(heading()->font().pixelSize(), px(base.text.titleMedium.size, 1.8));
  config(R"({"fontScale":1.0})");
  EXPECT_EQ(heading()->font().pixelSize(), px(base.text.titleMedium.size, 1.2)) << "and back";
}

TEST_F(Presentation, PanelsFeaturedMatchTickerRecordsAndRules) {
  signIn(1);
  addTournament(1, 3);
  ResultsWatch hold(*c, tid);  // keeps the standings and names loaded for the pure functions
  const auto t = addTeams(6);
  const QString a = addMatch(1, t[0], t[1]);
  const QString b = addMatch(1, t[2], t[3]);
  // Turns a time of day into stored text: 14:02 is 14 × 3600 + 2 × 60 = 50,520 seconds, times a
  // million for microseconds.
  auto at = [](int h, int m) { return Timestamp::utc((int64_t(h) * 3600 + m * 60) * 1'000'000).toStorageText(); };
  db().execute(QStringLiteral("UPDATE tournament_round_matches SET timer_started_at = ? WHERE id = ?"), {at(14, 2), a});
  db().execute(QStringLiteral("UPDATE tournament_round_matches SET timer_started_at = ? WHERE id = ?"), {at(14, 5), b});
  settle();
  EXPECT_EQ(featuredMatch(matches())->id, b) << "the running match started last";
  EXPECT_EQ(featuredMatch(matches(), true), std::nullopt) << "an ended tournament runs nothing";
  // Written by SQL so that played_at is a chosen time. Match a started first but was played last,
  // 15:00 against 14:50, so the featured match must switch from b to a once both are decided.
  db().execute(
      QStringLiteral("UPDATE tournament_round_matches SET score_a = 13, score_b = 0, winner_team_id = team_a_id,"
                     " played_at = ? WHERE id = ?"),
      {at(15, 0), a});
  db().execute(
      QStringLiteral("UPDATE tournament_round_matches SET score_a = 13, score_b = 5, winner_team_id = team_a_id,"
                     " played_at = ? WHERE id = ?"),
      {at(14, 50), b});
  settle();
  EXPECT_EQ(featuredMatch(matches())->id, a) << "all decided: the one played last";

  // Amber begins below two minutes. Past zero the text counts upwards with a plus sign: −185 s
  // gives +03:05. At −400 ms it already has the error tone, though the figure still reads 00:00.
  struct Cd {
    qint64 ms;
    const char* text;
    CountdownLook::Tone tone;
  } cds[] = {{119'000, "01:59", CountdownLook::Tone::amber},
             {120'000, "02:00", CountdownLook::Tone::white},
             {-185'000, "+03:05", CountdownLook::Tone::error},
             {-400, "+00:00", CountdownLook::Tone::error},
             {760'000, "12:40", CountdownLook::Tone::white}};
  for (const auto& k : cds) {
    EXPECT_EQ(countdownLook(k.ms, true).text, k.text);
    EXPECT_EQ(countdownLook(k.ms, true).tone, k.tone) << k.text;
  }

  // Day records over 13:0, 13:5 and 7:0.
  const QString late = addMatch(2, t[4], t[5], 7, 0);
  db().execute(QStringLiteral("UPDATE tournament_round_matches SET played_at = ? WHERE id = ?"), {at(16, 0), late});
  settle();
  // The differences are 13, 8 and 7, so the closest game is the 7:0. It also counts as a fanny
  // along with the 13:0: what matters is the loser's zero, not a winning score of 13.
  const auto r = dayRecords(matches());
  EXPECT_EQ(r.biggest->id, a);
  EXPECT_EQ(std::llabs(*r.closest->scoreA - *r.closest->scoreB), 7);
  EXPECT_EQ(r.fannys, 2);
  EXPECT_EQ(r.games, 3);
  {
    auto v = show(std::make_unique<DayRecordsView>(*c, tid));
    ASSERT_EQ(v->cards().size(), 4u);
    EXPECT_EQ(v->cards()[0], std::make_tuple(QString("Deutlichster Sieg"), QString("+13"), QString("T1 13:0 T2")));
    EXPECT_EQ(std::get<1>(v->cards()[1]), "7");
    // Another game changes the figures in place: the same labels show them.
    auto shows = [&](const QString& text) {
      for (auto* l : v->findChildren<QLabel*>())
        if (l->text() == text && l->isVisibleTo(v.get())) return QPointer<QLabel>(l);
      return QPointer<QLabel>();
    };
    const QPointer<QLabel> games = shows("3");
    ASSERT_TRUE(games);
    // A 13:12 brings the smallest difference down to 1 and the number of games up to 4.
    const QString more = addMatch(2, t[0], t[2], 13, 12);
    db().execute(QStringLiteral("UPDATE tournament_round_matches SET played_at = ? WHERE id = ?"), {at(16, 30), more});
    settle();
    EXPECT_EQ(std::get<1>(v->cards()[3]), "4");
    ASSERT_TRUE(games);
    EXPECT_EQ(games->text(), "4");
    EXPECT_EQ(std::get<1>(v->cards()[1]), "1");
    EXPECT_TRUE(shows("1"));
    // Removed again so that the ticker below works on the three earlier games.
    db().execute(QStringLiteral("DELETE FROM tournament_round_matches WHERE id = ?"), {more});
  }

  // Ticker: the leader, the latest results, the sponsor lines.
  settle();
  // The leader comes first, then three results by played_at (16:00, 15:00, 14:50), then the
  // sponsor lines, trimmed and with the empty one dropped.
  auto items = tickerItems(hold.data(), false, "Bäckerei Huber\n\n  Metzgerei Lang ");
  EXPECT_EQ(items.first(), "🏆 Tabellenführer: T1");
  EXPECT_EQ(items.mid(1, 3), QStringList({"T5 7:0 T6", "T1 13:0 T2", "T3 13:5 T4"})) << "newest first";
  EXPECT_EQ(items.mid(4), QStringList({"★ Bäckerei Huber", "★ Metzgerei Lang"}));
  // A leader who withdrew is nobody's leader.
  db().execute(QStringLiteral("UPDATE tournament_teams SET waitlisted = 1 WHERE id = ?"), {t[0]});
  settle();
  items = tickerItems(hold.data(), false, "");
  ASSERT_TRUE(items.first().startsWith("🏆"));
  // The entry remains but has to name another team.
  EXPECT_NE(items.first(), "🏆 Tabellenführer: T1");
  db().execute(QStringLiteral("UPDATE tournament_teams SET waitlisted = 0 WHERE id = ?"), {t[0]});
  settle();
  db::TournamentsCompanion mini;
  mini.type = int64_t(2);
  updateTournament(mini);
  settle();
  EXPECT_FALSE(tickerItems(hold.data(), false, "").first().startsWith("🏆"))
      << "a running mini tournament's leader stays secret";

  // Rules rows.
  auto rules = rulesRows(tournament());
  EXPECT_EQ(rules[3],
            std::make_pair(QString("Bei Punktgleichstand"),
                           QString("Buchholz-Wertung → Fein-Buchholz → Schoch → Verlaufssumme → Kugeldifferenz")));
  // A copy changed in memory; rulesRows() works from the record it is given, so nothing needs to
  // be written.
  db::Tournament melee = tournament();
  melee.variant = 1;
  melee.tournamentSystem = 0;
  melee.teamSize = 1;
  melee.rounds = std::nullopt;
  melee.pointsToWin = 11;
  melee.roundTimeLimit = 45;
  rules = rulesRows(melee);
  QStringList labels, values;
  // Labels and values are split so that the whole order of rows can be compared, while of the
  // values the first four are checked.
  for (const auto& [l, v] : rules) labels << l, values << v;
  EXPECT_EQ(labels, QStringList({"Spielform", "Spielvariante", "Spielsystem", "Zeitlimit pro Runde",
                                 "Aufnahmen nach Zeitablauf", "Punkte zum Sieg"}));
  EXPECT_EQ(values.mid(0, 4), QStringList({"Einzel", "Supermêlée (Zufalls-Mix)", "Standard", "45 Min."}));
}

TEST_F(Presentation, TickerMarqueeAndSponsorSlide) {
  Marquee m;
  m.resize(700, 34);
  m.setText("T1 13:0 T2");
  const double w = QFontMetricsF(m.font()).horizontalAdvance("T1 13:0 T2");
  // One pass covers the widget's width plus the text's, from just beyond the right edge to just
  // beyond the left. A text 70 px wide would need (700 + 70) / 70 = 11 s.
  EXPECT_EQ(m.periodMs(), int(std::lround((700 + w) / 70 * 1000))) << "70 px a second";
  EXPECT_DOUBLE_EQ(m.offsetAt(0), 700);
  EXPECT_DOUBLE_EQ(m.offsetAt(1), -w);

  SponsorSlide one("Bäckerei Huber", "");
  EXPECT_FALSE(one.rotating()) << "one line: no timer";
  EXPECT_FALSE(one.findChild<QLabel*>("sponsorDots"));
  EXPECT_TRUE(one.findChild<QLabel*>("sponsorIcon")) << "no logo: the handshake";
  SponsorSlide three("A\nB\nC", "not a picture");
  EXPECT_TRUE(three.rotating());
  // Two steps from "A" lead to "C", so the following setContent() has a position to reset.
  three.advance();
  three.advance();
  EXPECT_EQ(three.currentLine(), "C");
  three.setContent("D\nE", "");
  EXPECT_EQ(three.currentLine(), "D") << "new text starts at the first line";
  SponsorSlide logoOnly("", "abc");
  EXPECT_EQ(logoOnly.currentLine(), "");
}

// A frame of the ticker repaints only the band its line's ink reaches, where
// the line was and where it is now: every pixel that changes between two
// places lies in that region, or a trail of the old place would stay.
TEST_F(Presentation, TheTickerRepaintsWhereItsLineWasAndIsNow) {
  Marquee m;
  m.setAttribute(Qt::WA_DontShowOnScreen);
  m.resize(700, 34);
  m.setText(QStringLiteral("🏆 Tabellenführer: Team 212     •     T1 13:0 T2     •     ★ Bäckerei Huber"));
  m.show();
  settle();
  ASSERT_TRUE(m.running());
  // Covers small steps in the middle, at the left edge and partly beyond it, the entry at the
  // right edge, and a jump of 200 px, where old and new place lie far apart.
  const struct { int from, to; } cases[] = {{300, 298}, {3, 0}, {-40, -43}, {699, 696}, {700, 690}, {-200, -400}};
  for (const auto& k : cases) {
    m.showAtForTest(k.from);
    const QImage before = m.grab().toImage();
    m.showAtForTest(k.to);
    const QImage after = m.grab().toImage();
    const QRegion dirty = m.moveRegion(k.from, k.to);
    int changed = 0, outside = 0;
    // Compares image pixels with widget coordinates, which match at a device pixel ratio of 1.
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y)) {
          ++changed;
          if (!dirty.contains(QPoint(x, y))) ++outside;
        }
    // Guards the next check: if the two pictures were equal, no pixel could lie outside and the
    // test would prove nothing.
    EXPECT_GT(changed, 0) << k.from << " → " << k.to;
    EXPECT_EQ(outside, 0) << k.from << " → " << k.to;
  }
  EXPECT_TRUE(m.moveRegion(300, 300).isEmpty());
  EXPECT_LT(m.moveRegion(300, 298).boundingRect().height(), m.height()) << "the backdrop's edges stay as they are";
}

TEST(Ceremony, FireworksConfettiAndTheRevealTimeline) {
  // Intensity grows with the number of places revealed. For the third, 6 bursts of 40 sparks make
  // 240 in the air at half way; at the end each spark has shrunk to radius 0.
  struct Case {
    int revealed;
    int bursts, sparks, ms;
  } cases[] = {{1, 4, 26, 1470}, {2, 5, 32, 1620}, {3, 6, 40, 1800}};
  for (const auto& k : cases) {
    const double a = fireworksIntensity(k.revealed);
    EXPECT_EQ(fireworksBursts(a), k.bursts);
    EXPECT_EQ(fireworksSparksPerBurst(a), k.sparks);
    EXPECT_EQ(fireworksDurationMs(a), k.ms);
    const auto mid = fireworksSparks(0.5, a, 1920, 1080);
    EXPECT_EQ(int(mid.size()), k.bursts * k.sparks) << "every burst has started by half way";
    for (const auto& s : fireworksSparks(1.0, a, 1920, 1080)) EXPECT_DOUBLE_EQ(s.radius, 0);
  }
  // Sparks depend on the arguments alone, so a repaint at the same progress does not make them
  // jump.
  const auto a = fireworksSparks(0.37, 0.7, 1920, 1080), b = fireworksSparks(0.37, 0.7, 1920, 1080);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].centre, b[i].centre);
  EXPECT_LT(fireworksSparks(0.0, 1.0, 1920, 1080).size(), 6u * 40) << "at 0 only bursts without delay";
  EXPECT_EQ(confettiPieces(0.2, 1920, 1080).size(), 90u);
  for (const auto& p : confettiPieces(0.2, 1920, 1080)) {
    // Pieces may sit up to 20 px beyond the upper and lower edge, so they can enter and leave
    // without popping up.
    EXPECT_GE(p.centre.y(), -20);
    EXPECT_LE(p.centre.y(), 1080 + 20);
  }
  QImage i1(1920, 1080, QImage::Format_ARGB32_Premultiplied), i2 = i1;
  // A new QImage has undefined contents, so both are filled before painting; otherwise the
  // comparison could fail on leftover memory.
  i1.fill(Qt::black), i2.fill(Qt::black);
  for (QImage* img : {&i1, &i2}) {
    QPainter p(img);
    paintFireworks(p, 0.4, 1.0, img->size());
    paintConfetti(p, 0.4, img->size());
  }
  EXPECT_EQ(i1, i2) << "equal progress paints identical pictures";

  std::vector<TurnierRankEntry> podium(3);
  podium[0].name = "Team Alpha", podium[1].name = "Team Bravo", podium[2].name = "Team Charlie";
  AwardsReveal r(podium, {}, true);
  r.resize(1100, 600);
  // Reveals fall at 700, 3000 and 5300 ms, 2300 ms apart. The steps at 600 and 2999 check that
  // nothing comes early, and confetti starts with the third.
  struct Step {
    int ms, revealed, rows;
    bool confetti;
  } steps[] = {{600, 0, 0, false}, {700, 1, 1, false}, {2999, 1, 1, false}, {3000, 2, 2, false}, {5300, 3, 3, true}};
  for (const auto& s : steps) {
    r.setElapsedForTest(s.ms);
    EXPECT_EQ(r.revealed(), s.revealed) << s.ms;
    EXPECT_EQ(r.shownRows(), s.rows) << s.ms;
    EXPECT_EQ(r.confettiRunning(), s.confetti) << s.ms;
  }
  r.setElapsedForTest(5300 + 900);
  // 900 ms after the last reveal: half of the 1800 ms fireworks, and 0.3 of a confetti run of 3000
  // ms.
  EXPECT_NEAR(r.fireworksProgress(), 0.5, 1e-9);
  EXPECT_NEAR(r.confettiProgress(), 0.3, 1e-9);
  const double winnerHeight = r.rowRect(0).height();
  r.resize(800, 200);  // a short screen under large texts
  // Half a pixel of tolerance for fractional row heights.
  EXPECT_LE(r.rowRect(2).bottom(), 200.5) << "the third place stays whole";
  EXPECT_LT(r.rowRect(0).height(), winnerHeight);
  EXPECT_GT(r.rowRect(0).height(), r.rowRect(2).height()) << "the winner's row stays the largest";

  AwardsReveal quiet(podium, {}, false);
  quiet.setElapsedForTest(6000);
  EXPECT_FALSE(quiet.confettiRunning()) << "fireworks off: no confetti";
  // With two entries the timeline keeps its three stages, but the first has no row to show. Both
  // rows are there by 5300 ms, when the confetti starts as usual.
  std::vector<TurnierRankEntry> two(podium.begin(), podium.begin() + 2);
  AwardsReveal short_(two, {}, true);
  short_.setElapsedForTest(700);
  EXPECT_EQ(short_.shownRows(), 0) << "two entries: only fireworks at 0.7 s";
  short_.setElapsedForTest(5300);
  EXPECT_EQ(short_.shownRows(), 2);
  EXPECT_TRUE(short_.confettiRunning());
}

}  // namespace
}  // namespace kx::test
