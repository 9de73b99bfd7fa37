// Team and player standings on the real stores: figures, tie-break columns,
// number forms, secret order, the own row and the narrow list.
#include <QHeaderView>
#include <QPushButton>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "features/turnier_results/results_data.h"
#include "features/turnier_results/turnier_pdf.h"
#include "results_fixture.h"
#include "shared/widgets/compact_standings.h"

namespace kx::test {
namespace {

using turnierresults::ResultsWatch;
using turnierresults::StandingRow;
using turnierresults::StandingsOptions;
using turnierresults::StandingsTable;
using turnierresults::TurnierStandingsView;

struct Figures {
  const char* team;
  const char* games;
  const char* wins;
  const char* buchholz;
  const char* fine;
  const char* schoch;
  const char* progressive;
  const char* diff;
  const char* pointsFor;
};

TEST_F(ResultsFixture, SwissOfEightShowsTheHandCountedTieBreaks) {
  swissOfEight();
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  auto* t = v->table();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->headers(), (QStringList{"#", "Spieler", "Sp.", "Pkt.", "Siege", "Buchholz", "Fein-Buchholz", "Schoch",
                                       "Verlaufssumme", "Diff", "Pkt+"}));
  // Buchholz: the opponents' wins; fine: their Buchholz; Schoch: wins of the beaten;
  // progressive: the running sum of wins after each round.
  const Figures rows[] = {
      {"T1", "3", "3", "5", "17", "5", "6", "+21", "39"}, {"T2", "3", "1", "6", "11", "1", "2", "-13", "25"},
      {"T3", "3", "2", "5", "12", "2", "4", "+9", "35"},  {"T4", "3", "1", "3", "15", "0", "1", "+3", "32"},
      {"T5", "3", "2", "6", "12", "3", "5", "-4", "30"},  {"T6", "3", "2", "3", "16", "1", "3", "+17", "37"},
      {"T7", "3", "0", "4", "10", "0", "0", "-28", "11"}, {"T8", "3", "1", "4", "15", "0", "3", "-5", "29"},
  };
  for (const auto& f : rows) {
    SCOPED_TRACE(f.team);
    const int r = rowOf(t, QString::fromUtf8(f.team));
    ASSERT_GE(r, 0);
    EXPECT_EQ(t->cell(r, "Sp."), f.games);
    EXPECT_EQ(t->cell(r, "Siege"), f.wins);
    EXPECT_EQ(t->cell(r, "Pkt."), f.wins);
    EXPECT_EQ(t->cell(r, "Buchholz"), f.buchholz);
    EXPECT_EQ(t->cell(r, "Fein-Buchholz"), f.fine);
    EXPECT_EQ(t->cell(r, "Schoch"), f.schoch);
    EXPECT_EQ(t->cell(r, "Verlaufssumme"), f.progressive);
    EXPECT_EQ(t->cell(r, "Diff"), f.diff);
    EXPECT_EQ(t->cell(r, "Pkt+"), f.pointsFor);
  }
  // Ranks follow the standings; the first three carry their medal and tint.
  EXPECT_EQ(t->cell(0, "Spieler"), "T1");
  EXPECT_EQ(t->cell(7, "Spieler"), "T7");
  EXPECT_EQ(t->cell(0, "#"), "1");
  EXPECT_FALSE(t->item(0, 0)->icon().isNull());
  EXPECT_TRUE(t->item(3, 0)->icon().isNull());
  EXPECT_NE(t->item(2, 1)->background().style(), Qt::NoBrush);
  EXPECT_EQ(t->item(3, 1)->background().style(), Qt::NoBrush);
  // A new result shows at once in the same table.
  const auto* before = v->table();
  addMatch(4, teams[6], teams[0], 13, 2);
  settle();
  EXPECT_EQ(v->table(), before);
  EXPECT_EQ(t->cell(rowOf(t, "T7"), "Siege"), "1");
}

// A team withdrawn after it played keeps its row and its games in the table,
// marked as withdrawn.
TEST_F(ResultsFixture, AWithdrawnTeamKeepsItsRowMarked) {
  swissOfEight();
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  repo().withdrawTurnierTeam(teams[6], tid);
  settle();
  auto* t = v->table();
  ASSERT_NE(t, nullptr);
  const int r = rowOf(t, QStringLiteral("T7 · abgemeldet"));
  ASSERT_GE(r, 0);
  EXPECT_EQ(t->cell(r, "Sp."), "3");
  EXPECT_EQ(t->rowCount(), 8);
  // The summary document ranks as the table does, and marks it the same.
  ResultsWatch hold(*c, tid);
  settle();
  const auto args = turnierresults::turnierSummaryArgs(hold.data(), {});
  ASSERT_EQ(args.standings.size(), size_t(t->rowCount()));
  QStringList table, document;
  for (int i = 0; i < t->rowCount(); ++i) table << t->cell(i, "Spieler");
  for (const auto& row : args.standings) document << row.name;
  for (int i = 0; i < table.size(); ++i) EXPECT_TRUE(document[i].startsWith(table[i])) << document[i].toStdString();
  EXPECT_TRUE(document.last().endsWith(QStringLiteral("· abgemeldet"))) << document.last().toStdString();
  // And the store's final ranking, which the closing notices tell, is that order.
  QStringList ranked;
  const auto names = repo().teamNames(tid);
  for (const auto& id : repo().finalRanking(tid)) ranked << names.value(id);
  for (int i = 0; i < table.size(); ++i) EXPECT_TRUE(table[i].startsWith(ranked[i])) << table[i].toStdString();
}

TEST_F(ResultsFixture, ColumnsFollowTheSystemAndTieBreak) {
  struct Case {
    int64_t system;
    std::optional<bool> buchholz;
    int64_t tieBreak;
    bool swissColumns;
    bool quotient;
  } cases[] = {
      {1, std::nullopt, 0, true, false},
      {1, false, 3, true, true},   // the columns stay and read 0
      {5, true, 0, false, false},  // Ostbayerisch never shows them
      {2, true, 3, false, true},
  };
  addTournament(1, 3);
  teams = addTeams(2);
  addMatch(1, teams[0], teams[1], 13, 7);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.system);
    db::TournamentsCompanion u;
    u.tournamentSystem = std::optional<int64_t>(k.system);
    u.swissBuchholz = k.buchholz;
    u.tieBreak = std::optional<int64_t>(k.tieBreak);
    updateTournament(u);
    settle();
    auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
    const auto h = v->table()->headers();
    EXPECT_EQ(h.contains("Buchholz"), k.swissColumns);
    EXPECT_EQ(h.contains("Verlaufssumme"), k.swissColumns);
    EXPECT_EQ(h.contains("Quot."), k.quotient);
    if (k.swissColumns && k.buchholz == false) {
      EXPECT_EQ(v->table()->cell(0, "Buchholz"), "0");
    }
  }
}

// A side of two or three is a team, not a player: its column says so in every language.
TEST_F(ResultsFixture, TheNameColumnSaysTeamForTeamsOfTwoOrThree) {
  struct Case {
    int64_t teamSize;
    Language lang;
    const char* header;
  } cases[] = {{1, Language::de, "Spieler"},
               {2, Language::de, "Team"},
               {3, Language::en, "Team"},
               {2, Language::fr, "Équipe"},
               {1, Language::fr, "Joueur"}};
  addTournament(0, 3);
  teams = addTeams(2);
  addMatch(1, teams[0], teams[1], 13, 7);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.header);
    AppLocalizations::install(AppLocalizations::forLanguage(k.lang));
    db::TournamentsCompanion u;
    u.teamSize = std::optional<int64_t>(k.teamSize);
    updateTournament(u);
    settle();
    auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
    ASSERT_NE(v->table(), nullptr);
    EXPECT_EQ(v->table()->headers().value(1), QString::fromUtf8(k.header));
  }
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
}

TEST_F(ResultsFixture, NumberFormsOfQuotientAndDifference) {
  addTournament(2, 3);
  db::TournamentsCompanion u;
  u.tieBreak = std::optional<int64_t>(3);
  updateTournament(u);
  teams = addTeams(3);
  addMatch(1, teams[0], teams[1], 13, 0);  // T3 plays nothing
  settle();
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  auto* t = v->table();
  EXPECT_EQ(t->cell(rowOf(t, "T1"), "Quot."), "∞");
  EXPECT_EQ(t->cell(rowOf(t, "T2"), "Quot."), "0.00");
  EXPECT_EQ(t->cell(rowOf(t, "T3"), "Quot."), "0.00");
  EXPECT_EQ(t->cell(rowOf(t, "T3"), "Diff"), "+0");
  EXPECT_EQ(t->cell(rowOf(t, "T2"), "Diff"), "-13");
  EXPECT_EQ(turnierresults::quotientStr(13, 7), "1.86");
  EXPECT_EQ(turnierresults::listDiffText(0), "0");
  EXPECT_EQ(turnierresults::listDiffText(5), "+5");
  EXPECT_EQ(turnierresults::listDiffText(-5), "-5");
}

// A result replaces only the cells that read differently: the leader's row,
// untouched by it, keeps its items, while the two teams' rows show the result.
TEST_F(ResultsFixture, AResultReplacesOnlyTheCellsItChanges) {
  addTournament(2, 3);
  teams = addTeams(4);
  addMatch(1, teams[0], teams[1], 13, 0);
  const QString open = addMatch(1, teams[2], teams[3]);
  settle();
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  auto* t = v->table();
  ASSERT_EQ(t->cell(0, "Spieler"), "T1");
  std::vector<QTableWidgetItem*> leader;
  for (int col = 0; col < t->columnCount(); ++col) leader.push_back(t->item(0, col));
  repo().recordRoundResult(open, 13, 7);
  settle();
  ASSERT_EQ(t, v->table());
  ASSERT_EQ(t->cell(0, "Spieler"), "T1");
  for (int col = 0; col < t->columnCount(); ++col) EXPECT_EQ(t->item(0, col), leader[size_t(col)]) << col;
  EXPECT_EQ(t->cell(rowOf(t, "T3"), "Siege"), "1");
  EXPECT_EQ(t->cell(rowOf(t, "T4"), "Diff"), "-6");
  EXPECT_EQ(t->cell(1, "Spieler"), "T3");
}

// What a member sees of each cell: text, colours, weight and icon.
QStringList shownCells(const StandingsTable* t) {
  QStringList out;
  for (int r = 0; r < t->rowCount(); ++r)
    for (int col = 0; col < t->columnCount(); ++col) {
      const auto* it = t->item(r, col);
      if (!it) {
        out << QStringLiteral("%1,%2: none").arg(r).arg(col);
        continue;
      }
      const QBrush bg = it->background();
      out << QStringLiteral("%1,%2: %3 %4 %5 w%6 %7")
                 .arg(r)
                 .arg(col)
                 .arg(it->text(), it->foreground().color().name(QColor::HexArgb),
                      bg.style() == Qt::NoBrush ? QStringLiteral("-") : bg.color().name(QColor::HexArgb))
                 .arg(it->font().weight())
                 .arg(it->icon().isNull() ? QStringLiteral("-") : QStringLiteral("icon"));
    }
  return out;
}

// Results that move teams, change every figure's width and bring rank
// movement leave an open table showing what a table opened afresh shows, and
// each column as wide as there.
TEST_F(ResultsFixture, ATableUpdatedInPlaceShowsWhatAFreshOneShows) {
  // One round played: no rank movement yet, the rank column as narrow as it gets.
  swissOfEight(1, 1);
  auto t = [this](int n) { return teams[n - 1]; };
  const QStringList open{addMatch(2, t(2), t(3)), addMatch(2, t(6), t(1)), addMatch(2, t(4), t(8)),
                         addMatch(2, t(7), t(5))};
  settle();
  StandingsOptions plain;
  StandingsOptions live;
  live.tableMovement = true;
  live.leaderGlow = true;
  std::vector<std::unique_ptr<TurnierStandingsView>> views;
  for (const auto& o : {plain, live}) views.push_back(show(std::make_unique<TurnierStandingsView>(*c, tid, o)));
  const int scores[][2] = {{13, 0}, {0, 13}, {13, 12}, {2, 13}};
  for (int k = 0; k < 4; ++k) {
    repo().recordRoundResult(open[k], scores[k][0], scores[k][1]);
    settle();
    for (size_t i = 0; i < views.size(); ++i) {
      auto* shown = views[i]->table();
      auto fresh = show(std::make_unique<TurnierStandingsView>(*c, tid, i == 0 ? plain : live));
      ASSERT_TRUE(shown && fresh->table());
      EXPECT_EQ(shownCells(shown), shownCells(fresh->table())) << "result " << k << ", view " << i;
      for (int col = 0; col < shown->columnCount(); ++col)
        EXPECT_EQ(shown->columnWidth(col), fresh->table()->columnWidth(col)) << k << " " << col;
    }
  }
  EXPECT_TRUE(shownCells(views[1]->table()).join(QString()).contains(QStringLiteral("▲")))
      << "the fixture must move teams";
}

// A table filled in place ends with the widths of one filled afresh with the
// same rows: a column narrows again when what made it wide is gone, and
// grows for what is wider.
TEST_F(ResultsFixture, AColumnFilledInPlaceFitsItsCellsAsAFreshFillDoes) {
  auto row = [](const char* id, const char* name, int wins, int pointsFor, int pointsAgainst) {
    StandingRow r;
    r.id = QString::fromUtf8(id);
    r.name = QString::fromUtf8(name);
    r.played = 2;
    r.wins = wins;
    r.pointsFor = pointsFor;
    r.pointsAgainst = pointsAgainst;
    return r;
  };
  const std::vector<StandingRow> plain{row("a", "Adler", 2, 26, 10), row("b", "Bären", 1, 20, 20),
                                       row("c", "Club", 0, 10, 26)};
  auto with = [&](auto change) {
    auto rows = plain;
    change(rows);
    return rows;
  };
  const auto longName = with([](auto& r) { r[1].name = QStringLiteral("Boulefreunde Oberammergau und Umgebung"); });
  const auto bigFigures = with([](auto& r) {
    r[0].pointsFor = 1313131;
    r[2].pointsAgainst = 1313131;
  });
  const QHash<QString, int> none;
  const QHash<QString, int> moved{{QStringLiteral("c"), 12}, {QStringLiteral("a"), -12}};
  struct Fill {
    std::vector<StandingRow> rows;
    QHash<QString, int> movement;
  };
  struct Case {
    const char* what;
    Fill before, after;
    int column;  // the one whose width the change moves
  };
  const Case cases[] = {
      {"a rank movement shown, then gone", {plain, moved}, {plain, none}, 0},
      {"no movement, then one shown", {plain, none}, {plain, moved}, 0},
      {"figures corrected down", {bigFigures, none}, {plain, none}, 6},
      {"figures grown", {plain, none}, {bigFigures, none}, 6},
      {"a long name shortened", {longName, none}, {plain, none}, 1},
      {"a short name lengthened", {plain, none}, {longName, none}, 1},
  };
  auto table = [this](const std::vector<const Fill*>& fills) {
    auto t = std::make_unique<StandingsTable>();
    t->setAttribute(Qt::WA_DontShowOnScreen);
    t->resize(360, 300);
    t->show();
    for (const Fill* f : fills) {
      t->setRows(f->rows, false, false, false, std::nullopt, f->movement, true);
      settle();
    }
    return t;
  };
  auto widths = [](const StandingsTable& t) {
    std::vector<int> out;
    for (int col = 0; col < t.columnCount(); ++col) out.push_back(t.columnWidth(col));
    return out;
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const auto inPlace = table({&k.before, &k.after});
    const auto before = table({&k.before});
    const auto fresh = table({&k.after});
    ASSERT_EQ(inPlace->rowCount(), fresh->rowCount());
    EXPECT_EQ(widths(*inPlace), widths(*fresh));
    // The case changes what it says it changes.
    EXPECT_NE(before->columnWidth(k.column), fresh->columnWidth(k.column))
        << before->headers().value(k.column).toStdString();
  }
}

// A switch to a larger text reaches the table and its header in either
// order: the header ends in the table's font, as tall and its columns as wide
// as those of a table built in that font.
TEST_F(ResultsFixture, ASwitchOfTextSizeLeavesTheHeaderInTheTablesFont) {
  swissOfEight();
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  auto* t = v->table();
  ASSERT_NE(t, nullptr);
  const int px = QFontInfo(t->font()).pixelSize();
  AppearanceChange change;
  change.themeBefore = change.themeAfter = currentAppTheme();
  change.textRatio = 1.3;
  applyAppearanceChange(v.get(), change);
  settle();
  const int now = QFontInfo(t->font()).pixelSize();
  EXPECT_EQ(now, int(std::lround(px * 1.3)));
  EXPECT_EQ(QFontInfo(t->horizontalHeader()->font()).pixelSize(), now);
  // The same table given that font.
  auto fresh = show(std::make_unique<TurnierStandingsView>(*c, tid));
  fresh->table()->setFont(t->font());
  settle();
  EXPECT_EQ(t->horizontalHeader()->height(), fresh->table()->horizontalHeader()->height());
  for (int col = 0; col < t->columnCount(); ++col)
    if (col != 1) {
      EXPECT_EQ(t->columnWidth(col), fresh->table()->columnWidth(col)) << t->headers().value(col).toStdString();
    }
}

// A result reaches the standings a turn after the matches and the rank
// movement a turn after those: a watch that follows the movement reports
// once, when both are worked out, never with the old order before.
TEST_F(ResultsFixture, AWatchReportsAResultOnceWithTheNewStandingsAndMovement) {
  swissOfEight(1, 2);
  auto t = [this](int n) { return teams[n - 1]; };
  const QStringList open{addMatch(3, t(1), t(5)), addMatch(3, t(3), t(8))};
  settle();
  turnierresults::ResultsWatch watch(*c, tid);
  auto movement = providers::turnierProviders(*c).turnierRankMovementProvider(tid);
  watch.follow(movement);
  struct Report {
    QStringList order;
    QHash<QString, int> movement;
  };
  std::vector<Report> reports;
  QObject::connect(&watch, &turnierresults::ResultsWatch::changed, [&] {
    QStringList order;
    for (const auto& s : watch.data().standings) order << s.id;
    reports.push_back({order, movement->value().valueOr({})});
  });
  const int scores[][2] = {{0, 13}, {2, 13}};
  for (int k = 0; k < 2; ++k) {
    reports.clear();
    repo().recordRoundResult(open[k], scores[k][0], scores[k][1]);
    settle();
    providers::TurnierInputs in;
    in.teams = repo().getTeams(tid);
    in.matches = repo().getRoundMatches(tid);
    in.tournament = db().byId<db::Tournament>(tid);
    QStringList fresh;
    for (const auto& s : providers::turnierStandings(in)) fresh << s.id;
    ASSERT_EQ(reports.size(), 1u) << "result " << k;
    EXPECT_EQ(reports[0].order, fresh) << k;
    EXPECT_EQ(reports[0].movement, providers::turnierRankMovement(in)) << k;
  }
  EXPECT_NE(reports[0].movement.value(t(5)), 0) << "the fixture must move teams";
}

TEST_F(ResultsFixture, RunningMiniTournamentKeepsItsOrderSecret) {
  swissOfEight();
  // Names that sort differently from the standings: T7 (last) becomes "Adler".
  db::TournamentTeamsCompanion rename;
  rename.name = std::optional<QString>(QStringLiteral("Adler"));
  db().update(rename, QStringLiteral("id = ?"), {teams[6]});
  db::TournamentsCompanion u;
  u.type = int64_t(2);
  updateTournament(u);
  // The user plays in T5.
  signIn(0, QStringLiteral("p5"));
  // (addTeams registered p5 in T5.)
  settle();
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  auto* t = v->table();
  QStringList names;
  for (int r = 0; r < t->rowCount(); ++r) names << t->cell(r, "Spieler");
  EXPECT_EQ(names, (QStringList{"Adler", "T1", "T2", "T3", "T4", "T5", "T6", "T8"}));
  for (int r = 0; r < t->rowCount(); ++r) {
    EXPECT_EQ(t->cell(r, "#"), "–");
    EXPECT_TRUE(t->item(r, 0)->icon().isNull());
    const bool mine = t->cell(r, "Spieler") == "T5";
    EXPECT_EQ(t->item(r, 1)->background().style() != Qt::NoBrush, mine) << r;
  }
  EXPECT_EQ(t->cell(rowOf(t, "T1"), "Siege"), "3");  // figures stay visible
  db::TournamentsCompanion done;
  done.status = int64_t(4);
  updateTournament(done);
  settle();
  EXPECT_EQ(t->cell(0, "Spieler"), "T1");
  EXPECT_EQ(t->cell(0, "#"), "1");
  EXPECT_EQ(t->cell(7, "Spieler"), "Adler");
}

TEST_F(ResultsFixture, SupermeleeShowsPlayerRows) {
  addTournament(1, 3, 1);
  teams = addTeams(4);
  for (int i = 0; i < 4; ++i) {  // round teams list their members
    db::TournamentTeamsCompanion m;
    m.memberIds = std::optional<QString>(QStringLiteral("p%1").arg(i + 1));
    db().update(m, QStringLiteral("id = ?"), {teams[i]});
  }
  addMatch(1, teams[0], teams[1], 13, 4);
  addMatch(1, teams[2], teams[3], 6, 13);
  settle();
  std::unique_ptr<QWidget> v(turnierresults::makeStandingsView(*c, tid, true));
  v = show(std::move(v));
  auto* ps = qobject_cast<turnierresults::TurnierPlayerStandingsView*>(v.get());
  ASSERT_NE(ps, nullptr);
  auto* t = ps->table();
  EXPECT_EQ(t->headers(), (QStringList{"#", "Spieler", "Sp.", "Pkt.", "Siege", "Diff", "Pkt+"}));
  EXPECT_EQ(t->rowCount(), 4);
  EXPECT_EQ(t->cell(rowOf(t, "P1 X"), "Diff"), "+9");
  EXPECT_EQ(t->cell(rowOf(t, "P3 X"), "Siege"), "0");
  // Narrower than 520 px: the list, without a switch.
  v->resize(480, 900);
  settle();
  EXPECT_NE(ps->list(), nullptr);
  EXPECT_EQ(ps->table(), nullptr);
}

TEST_F(ResultsFixture, NarrowDisplayListSwitchesToTableAndLandscapeOpensItFullScreen) {
  swissOfEight();
  turnierresults::setStandingsForceTable(tid, false);
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid), QSize(480, 800));
  ASSERT_NE(v->list(), nullptr);
  EXPECT_EQ(v->table(), nullptr);
  ASSERT_NE(v->toggleButton(), nullptr);
  EXPECT_EQ(v->toggleButton()->text(), "Als Tabelle");
  // The list writes a difference of 0 as "0" and shows no matches played.
  const auto subtitle = compactStandingSubtitle(v->list()->standings()[0].stats);
  EXPECT_TRUE(subtitle.startsWith("Pkt. 3  ·  Siege 3  ·  Buchholz 5")) << subtitle.toStdString();
  EXPECT_FALSE(subtitle.contains("Sp."));
  v->toggleButton()->click();
  settle();
  ASSERT_NE(v->table(), nullptr);
  EXPECT_EQ(v->toggleButton()->text(), "Als Liste");
  EXPECT_TRUE(pushed.empty());
  // Turned to landscape: the table opens full screen, once.
  v->resize(800, 480);
  settle();
  ASSERT_EQ(pushed.size(), 1u);
  EXPECT_TRUE(v->fullscreenOpen());
  v->resize(810, 480);
  settle();
  EXPECT_EQ(pushed.size(), 1u);
  // Its close button returns to the list.
  auto* close = pushed[0]->findChild<QPushButton*>("fullscreenClose");
  ASSERT_NE(close, nullptr);
  close->click();
  settle();
  EXPECT_FALSE(turnierresults::standingsForceTable(tid));
  EXPECT_NE(v->list(), nullptr);
  // A display with a shorter side of 520 px or more always shows the table, no switch.
  v->resize(800, 540);
  settle();
  EXPECT_NE(v->table(), nullptr);
  EXPECT_EQ(v->toggleButton(), nullptr);
}

// Before the first result the order is only the order of entry: ranks, but
// no trophies, medal tints or leader's glow, in the table and in the list.
TEST_F(ResultsFixture, NoMedalsBeforeTheFirstResult) {
  addTournament(1, 3);
  teams = addTeams(4);
  const QString first = addMatch(1, teams[0], teams[1]);
  addMatch(1, teams[2], teams[3]);
  settle();
  turnierresults::StandingsOptions glowing;
  glowing.leaderGlow = true;
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid, glowing));
  auto* t = v->table();
  ASSERT_EQ(t->rowCount(), 4);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(t->cell(r, "#"), QString::number(r + 1));
    EXPECT_TRUE(t->item(r, 0)->icon().isNull()) << r;
    EXPECT_EQ(t->item(r, 1)->background().style(), Qt::NoBrush) << r;
  }
  EXPECT_FALSE(t->leaderGlow());
  auto narrow = show(std::make_unique<TurnierStandingsView>(*c, tid), QSize(480, 800));
  ASSERT_NE(narrow->list(), nullptr);
  const auto& th = themeOf(narrow.get());
  EXPECT_EQ(rankBadgeLook(narrow->list()->standings()[0], th).fill,
            rankBadgeLook(narrow->list()->standings()[3], th).fill);
  repo().recordRoundResult(first, 13, 7);
  settle();
  EXPECT_FALSE(t->item(0, 0)->icon().isNull());
  EXPECT_NE(t->item(0, 1)->background().style(), Qt::NoBrush);
  EXPECT_TRUE(t->leaderGlow());
  ASSERT_NE(narrow->list(), nullptr);
  EXPECT_NE(rankBadgeLook(narrow->list()->standings()[0], th).fill,
            rankBadgeLook(narrow->list()->standings()[3], th).fill);
}

TEST_F(ResultsFixture, EmptyStandingsShowOnlyTheEmptyState) {
  addTournament(1, 3);
  auto v = show(std::make_unique<TurnierStandingsView>(*c, tid));
  EXPECT_EQ(v->table(), nullptr);
  EXPECT_NE(v->findChild<QWidget*>("standingsEmpty"), nullptr);
}

}  // namespace
}  // namespace kx::test
