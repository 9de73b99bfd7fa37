// The create screen's form without pixels: its derived conditions, the
// handlers' rules, templates and what a save hands to the stores.
#include <gtest/gtest.h>

#include "setup_fixture.h"
#include "core/turnier/turnier_logic.h"
#include "features/tournaments/create_form.h"
#include "l10n/app_localizations.h"
#include "support/languages.h"

namespace kx {
namespace {

using kx::test::de;

// Builds a team entry by hand. Both arguments are taken by value and moved in; without a name the
// entry stays nameless, as the ones from teamsOf do.
TeamEntry team(QStringList ids, std::optional<QString> name = std::nullopt) {
  TeamEntry t;
  t.playerIds = std::move(ids);
  t.name = std::move(name);
  return t;
}

// Fills the selection directly, not through setSelected, with the ids p0 to p(n-1); with six
// players the last one is therefore p5.
CreateForm withPlayers(int n) {
  CreateForm f;
  for (int i = 0; i < n; ++i) f.selectedPlayerIds << QStringLiteral("p%1").arg(i);
  return f;
}

// Cuts the selection into consecutive teams. mid() stops at the end of the list, so a remainder
// becomes a smaller last team: 5 players at size 2 give teams of 2, 2 and 1. A size of 0 would
// never end the loop.
std::vector<TeamEntry> teamsOf(const CreateForm& f, int size) {
  std::vector<TeamEntry> out;
  for (int i = 0; i < f.selectedPlayerIds.size(); i += size) out.push_back(team(f.selectedPlayerIds.mid(i, size)));
  return out;
}

// Each row sits at or just below a threshold. Ostbayerisch with teams of two turns 14 players into
// 7 teams, one short of the minimum of 8, and 16 players into exactly 8. A championship does not
// draw even with 12 players.
TEST(CreateFormTest, DrawFlagByTypeAndParticipants) {
  struct Case {
    const char* what;
    int64_t type, variant, system;
    int players, teamSize;
    bool waitlisted;
    int64_t minTeams;
    bool draw;
  } cases[] = {
      {"championship", 1, 0, 1, 12, 1, false, 8, false},
      {"pyramid", 0, 0, 1, 2, 1, false, 8, true},
      {"bag tag", 3, 0, 1, 5, 1, false, 8, true},
      {"formée with a waitlisted draft", 4, 0, 1, 9, 3, true, 8, false},
      {"supermêlée 3", 4, 1, 0, 3, 2, false, 8, false},
      {"supermêlée 4", 4, 1, 0, 4, 2, false, 8, true},
      {"Ostbayerisch 7 teams", 4, 0, 5, 14, 2, false, 8, false},
      {"Ostbayerisch 8 teams", 4, 0, 5, 16, 2, false, 8, true},
      {"formée 1 team", 4, 0, 1, 3, 3, false, 8, false},
      {"formée 2 teams", 4, 0, 1, 6, 3, false, 8, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreateForm f = withPlayers(c.players);
    f.type = c.type;
    f.variant = c.variant;
    f.system = c.system;
    f.teamSize = c.teamSize;
    f.ostbayerischMinTeams = c.minTeams;
    // Only the formée rows get teams; the supermêlée rows have to be judged by their player count,
    // 3 being too few and 4 enough.
    if (c.variant == 0 && f.teamTournament()) f.teams = teamsOf(f, c.teamSize);
    // draftFor returns a reference into the form, so this changes the form's own draft. One
    // waitlisted player is enough to hold back the draw, although the nine players make three full
    // teams.
    if (c.waitlisted) f.draftFor(f.selectedPlayerIds.front()).waitlisted = true;
    EXPECT_EQ(f.drawFlag(), c.draw);
  }
}

TEST(CreateFormTest, ArgumentsFollowTypeVariantAndSystem) {
  CreateForm f = withPlayers(6);
  f.type = 4;
  f.variant = 0;
  f.system = 0;  // round robin
  f.teamSize = 2;
  f.teams = teamsOf(f, 2);
  // Set on purpose although round robin has no use for it: the option must come out empty instead
  // of carrying the leftover value.
  f.rounds = 6;
  auto o = f.createOptions(QStringLiteral("u1"));
  EXPECT_FALSE(o.rounds);
  EXPECT_FALSE(o.swissBuchholz);
  EXPECT_FALSE(o.swissPairingPattern);
  EXPECT_FALSE(o.manualPairing);
  EXPECT_FALSE(o.endsAfterTimeLimit);  // no limit, so no ends after it
  EXPECT_EQ(o.pointsToWin, 13);
  ASSERT_TRUE(o.teams);
  EXPECT_EQ(o.teams->size(), 3u);
  EXPECT_EQ(o.createdByUserId, QStringLiteral("u1"));

  // The same form goes on as Swiss. With the rounds reset, the 5 expected below has to come from
  // createOptions itself and not from the field.
  f.system = 1;
  f.rounds.reset();
  f.roundTimeLimit = 45;
  // Text of blanks alone counts as no entry and gives 13 points, the same as the untouched field
  // above.
  f.pointsToWin = QStringLiteral(" ");
  // The comma is read as the decimal separator and the fee is passed on in cents, so 12,50 becomes
  // 1250.
  f.entryFee = QStringLiteral("12,50");
  f.maxTeams = 16;
  o = f.createOptions(std::nullopt);
  EXPECT_EQ(o.rounds, 5);  // the default rounds of Swiss
  EXPECT_EQ(o.endsAfterTimeLimit, 1);
  EXPECT_EQ(o.swissBuchholz, true);
  EXPECT_EQ(o.manualPairing, false);
  EXPECT_EQ(o.pointsToWin, 13);
  EXPECT_EQ(o.entryFee, 1250);
  EXPECT_EQ(o.maxTeams, 16);
  EXPECT_EQ(o.helpersEnabled, true);

  // A pyramid passes no team settings.
  CreateForm p = withPlayers(3);
  p.type = 0;
  p.assignLanesOnDraw = true;
  // Lane ids are trimmed and empty ones dropped before they are put into one string, so this list
  // comes out as plain l1.
  p.laneIds = {QStringLiteral(" l1 "), QString()};
  // A deadline is picked as a day only; it is passed on as noon local time of that day.
  p.addDeadline(QDate(2026, 5, 1));
  o = p.createOptions(std::nullopt);
  EXPECT_FALSE(o.roundTimeLimit);
  EXPECT_FALSE(o.helpersEnabled);
  EXPECT_FALSE(o.assignLanesOnDraw);
  EXPECT_FALSE(o.showOnScoreboard);
  EXPECT_FALSE(o.maxTeams);
  EXPECT_EQ(o.laneIds, QStringLiteral("l1"));
  ASSERT_EQ(o.demotionDeadlines.size(), 1u);
  EXPECT_EQ(o.demotionDeadlines[0].toLocal().fields().hour, 12);
  EXPECT_TRUE(o.draw);
}

// Teams go to the store only while they hold exactly the chosen players.
TEST(CreateFormTest, TeamsMustHoldExactlyTheSelection) {
  // Six teams of one match the six selected players. Once p5 is deselected the teams still name
  // six ids against five selected, so createOptions withholds the teams and, with them, the draw.
  CreateForm f = withPlayers(6);
  f.type = 4;
  f.variant = 0;
  f.teamSize = 1;
  f.teams = teamsOf(f, 1);
  EXPECT_TRUE(f.createOptions(std::nullopt).teams);
  f.setSelected(QStringLiteral("p5"), false);  // deselected, but still in the last composition
  auto o = f.createOptions(std::nullopt);
  EXPECT_FALSE(o.teams);
  EXPECT_FALSE(o.draw);
  // A mini tournament of pairs from a template has no teams: its players are registered.
  CreateForm m = withPlayers(8);
  m.type = 2;
  m.variant = 0;
  m.teamSize = 2;
  o = m.createOptions(std::nullopt);
  EXPECT_FALSE(o.teams);
  EXPECT_FALSE(o.draw);
}

TEST(CreateFormTest, KindTypeNamesAndGuests) {
  CreateForm f;
  f.name = QStringLiteral("Turnier 2026");
  // A name equal to autoName counts as generated and may be replaced when the kind or type
  // changes. A name that differs from it is the user's own and is kept.
  f.autoName = f.name;
  f.selectedPlayerIds = {QStringLiteral("guest"), QStringLiteral("member")};
  // Gives the guest a draft so that the test can see it leave together with the selection. The
  // last argument of chooseKind lists which ids are guests.
  f.draftFor(QStringLiteral("guest"));
  const QDate day(2026, 12, 3);
  f.chooseKind(0, de(), day, {QStringLiteral("guest")});
  EXPECT_EQ(f.type, 0);
  EXPECT_EQ(f.name, QStringLiteral("Pyramide Dezember 2026"));
  EXPECT_EQ(f.selectedPlayerIds, QStringList{QStringLiteral("member")});  // guests never take part here
  EXPECT_FALSE(f.drafts.contains(QStringLiteral("guest")));
  f.endDate = QDate(2027, 1, 1);
  f.chooseType(1, de(), day, {});
  EXPECT_EQ(f.name, QStringLiteral("Vereinsmeisterschaft Dezember 2026"));
  f.name = QStringLiteral("Sommerpokal");
  f.chooseType(3, de(), day, {});
  EXPECT_EQ(f.name, QStringLiteral("Sommerpokal"));  // a typed name survives
  f.chooseKind(1, de(), day, {});
  EXPECT_EQ(f.type, 4);
  EXPECT_FALSE(f.endDate);
  // Blanks alone count as no name, so the generated one comes back even though this text differs
  // from autoName.
  f.name = QStringLiteral("  ");
  f.chooseKind(0, de(), day, {});
  EXPECT_EQ(f.name, QStringLiteral("Pyramide Dezember 2026"));
}

// What counts as "all" depends on the type. For type 0 the guest is left out, so a and b are
// already everyone; after the change to type 4 the same two are one short of three.
TEST(CreateFormTest, SelectAllLeavesGuestsOutOfMultiDayTournaments) {
  std::vector<db::Player> players(3);
  players[0].id = QStringLiteral("a");
  players[1].id = QStringLiteral("g");
  players[1].isGuest = true;
  players[2].id = QStringLiteral("b");
  CreateForm f;
  f.type = 0;
  f.selectAll(players);
  EXPECT_EQ(f.selectedPlayerIds, (QStringList{"a", "b"}));
  EXPECT_TRUE(f.allSelected(players));
  f.type = 4;
  EXPECT_FALSE(f.allSelected(players));
  f.selectAll(players);
  EXPECT_EQ(f.selectedPlayerIds.size(), 3);
}

TEST(CreateFormTest, StartAfterEndAndVenueChange) {
  CreateForm f;
  f.endDate = QDate(2026, 6, 10);
  // An end date after the new start stays as it is; one before the start is pulled to the start
  // day. The start itself is set to midnight.
  f.pickStartDay(QDate(2026, 6, 1));
  EXPECT_EQ(f.endDate, QDate(2026, 6, 10));
  EXPECT_EQ(f.startDate.time(), QTime(0, 0));
  f.pickStartDay(QDate(2026, 6, 20));
  EXPECT_EQ(f.endDate, QDate(2026, 6, 20));  // never an end before the start
  f.venueId = QStringLiteral("v1");
  f.laneIds = {QStringLiteral("l1")};
  // Choosing the venue that is already set must not clear the lanes; only a real change does.
  f.chooseVenue(QStringLiteral("v1"));
  EXPECT_EQ(f.laneIds.size(), 1);
  f.chooseVenue(QStringLiteral("v2"));
  EXPECT_TRUE(f.laneIds.isEmpty());  // old lane ids would draw no lane
}

// The durations come to 1.2 times the round limit for each round: 4 rounds of 50 minutes give 4 ×
// 60 = 240, 5 of 45 give 5 × 54 = 270, and 3 of 35 give 3 × 42 = 126.
TEST(CreateFormTest, HandlersKeepChoicesConsistent) {
  CreateForm f;  // formée Swiss triplette
  f.chooseVariant(1);
  EXPECT_EQ(f.system, 0);
  EXPECT_EQ(f.currentRounds(), 5);
  f.chooseSystem(3);
  EXPECT_EQ(f.rounds, 4);
  EXPECT_EQ(f.roundTimeLimit, 50);
  EXPECT_EQ(f.durationMinutes(), 240);
  // Teams of one cannot be mixed at random, so this size takes the form back from variant 1 to
  // variant 0.
  f.chooseTeamSize(1);
  EXPECT_EQ(f.variant, 0);
  CreateForm g;
  g.chooseSystem(5);
  EXPECT_FALSE(g.swissBuchholz);
  EXPECT_FALSE(g.rounds);
  // Variant 1 from the advisor has to lead to the same system and number of rounds as
  // chooseVariant(1) does above.
  g.applyAdvisorPick(std::nullopt, 1);
  EXPECT_EQ(g.variant, 1);
  EXPECT_EQ(g.system, 0);
  EXPECT_EQ(g.rounds, 5);
  CreateForm h;
  h.rounds = 5;
  h.roundTimeLimit = 45;
  EXPECT_EQ(h.durationMinutes(), 270);
  h.rounds = 3;
  h.roundTimeLimit = 35;
  EXPECT_EQ(h.durationMinutes(), 126);
}

// Lanes are counted in whole pairings, rounded down: 9 pyramid players fill 4 lanes, 14 players in
// teams of two make 7 teams and so 3 lanes, and a single player needs none.
TEST(CreateFormTest, NeededLanesAndSwissRecommendation) {
  CreateForm pyramid = withPlayers(9);
  pyramid.type = 0;
  EXPECT_EQ(pyramid.neededLanes(), 4);
  CreateForm melee = withPlayers(14);
  melee.variant = 1;
  melee.teamSize = 2;
  EXPECT_EQ(melee.neededLanes(), 3);
  EXPECT_EQ(withPlayers(1).neededLanes(), 0);
  // The recommendation is the base-2 logarithm of the teams plus one, at most 7: 16 teams give 4 +
  // 1 = 5, while 128 would give 8 and stay at 7.
  const std::pair<int, int> rec[] = {{4, 3}, {8, 4}, {16, 5}, {32, 6}, {64, 7}, {128, 7}};
  for (auto [teams, rounds] : rec) EXPECT_EQ(TurnierLogic::recommendedSwissRounds(teams), rounds) << teams;
}

TEST(CreateFormTest, TemplatesKeepEveryValue) {
  CreateForm f;
  f.type = 2;
  f.teamSize = 2;
  f.system = 3;
  f.variant = 1;
  f.tieBreak = 2;
  f.rounds = 4;
  f.roundTimeLimit = 50;
  f.endsAfterTimeLimit = 0;
  f.pointsToWin = QStringLiteral("11");
  f.pointsWin = 3;
  f.entryFee = QStringLiteral("12,50");
  f.maxTeams = 32;
  f.assignLanesOnDraw = true;
  f.keepGroupsTogether = true;
  f.showOnScoreboard = false;
  f.autoDelete = true;
  f.swissBuchholz = false;
  f.swissPairingPattern = 2;
  f.swissAvoidRepeats = false;
  f.swissAvoidDoubleByes = false;
  f.manualPairing = true;
  f.helpersEnabled = false;
  // Going through the map and back covers the stored form of a template as well as the step from
  // form to config.
  const TournamentConfig saved = TournamentConfig::fromMap(f.currentConfig().toMap());
  EXPECT_EQ(saved.entryFeeCents, 1250);
  CreateForm g;
  g.applyConfig(saved);
  EXPECT_EQ(g.currentConfig(), f.currentConfig());
  // The config keeps cents, so the typed comma is lost and the fee returns with a point. The two
  // configs above are equal all the same, because both hold 1250.
  EXPECT_EQ(g.entryFee, QStringLiteral("12.50"));
  EXPECT_EQ(g.kind, 1);  // the kind is left alone
  TournamentConfig odd = saved;
  // A template may hold values the form does not take over: a maximum of 20 teams is dropped to
  // none, and 5 ends after the limit become 2.
  odd.maxTeams = 20;
  odd.endsAfterTimeLimit = 5;
  g.applyConfig(odd);
  EXPECT_FALSE(g.maxTeams);
  EXPECT_EQ(g.endsAfterTimeLimit, 2);
  CreateForm blank;
  // An empty fee field is stored as no fee at all, not as a fee of 0 cents.
  blank.entryFee.clear();
  EXPECT_FALSE(blank.currentConfig().entryFeeCents);
}

TEST(CreateFormTest, DraftsSubtitleAndSuggestions) {
  CreateForm f;
  f.selectedPlayerIds = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
  f.draftFor(QStringLiteral("a")).registeredBy = QStringLiteral("Eva");
  // Differs from the first name only in case and surrounding blanks, so the two become one
  // suggestion, in the spelling "Eva".
  f.draftFor(QStringLiteral("b")).registeredBy = QStringLiteral(" eva ");
  f.draftFor(QStringLiteral("c")).registeredBy = QStringLiteral("anton");
  EXPECT_EQ(f.bySuggestions(), (QStringList{"Eva", "anton"}));
  f.teams = {team({QStringLiteral("a")}, QStringLiteral("Wilde Wölfe"))};
  // The same team as above in another case: it is suggested once, spelled as the existing team
  // spells it.
  f.draftFor(QStringLiteral("b")).registeredTeam = QStringLiteral("wilde wölfe");
  f.draftFor(QStringLiteral("c")).registeredTeam = QStringLiteral("Adler");
  EXPECT_EQ(f.teamSuggestions(), (QStringList{"Adler", "Wilde Wölfe"}));
  RegistrationDraft d(QStringLiteral("x"));
  d.registeredAt = Timestamp::fromQDateTime(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
  // Parts without a value are left out along with their separator, so a draft with only a date
  // shows just the date.
  EXPECT_EQ(registrationSubtitle(de(), d), QStringLiteral("Datum: 4.3.2026"));
  d.registeredTeam = QStringLiteral("Adler");
  d.registeredBy = QStringLiteral("Eva");
  d.waitlisted = true;
  EXPECT_EQ(registrationSubtitle(de(), d),
            QStringLiteral("Wunsch-Team: Adler · Datum: 4.3.2026 · Erfasst von: Eva · Warteliste"));
  // Deselecting drops the draft; selecting again starts a new one.
  f.setSelected(QStringLiteral("a"), false);
  EXPECT_FALSE(f.drafts.contains(QStringLiteral("a")));
  f.removeTeam(0);
  EXPECT_TRUE(f.teams.empty());
}

}  // namespace
}  // namespace kx
