/*
 * Checks the pure rules that turn stored rows into names, switches and permissions, and two rules
 * that need a database: the next player number and the lookup of home towns. The name and switch
 * tests fill plain structs in memory and mostly run through tables of cases, so a new rule usually
 * means a new case. The database tests use a fresh temporary file with foreign keys enforced, and
 * rely on the default organization being there already.
 */
#include <gtest/gtest.h>

#include "core/db/display_names.h"
#include "core/db/tables/organizations.h"
#include "core/repositories/hometowns_repository.h"
#include "support/temp_db.h"

using namespace kx;
using namespace kx::db;

namespace {
Player player(const QString& first, const QString& last, std::optional<QString> nick = std::nullopt) {
  Player p;
  p.firstName = first;
  p.lastName = last;
  p.nickname = std::move(nick);
  return p;
}
}  // namespace

TEST(DisplayNames, PlayerNames) {
  struct Case {
    Player p;
    const char* display;
    const char* list;
    const char* formal;
  };
  // A nickname is trimmed and replaces the display and list names, while the formal name ignores
  // it; a blank one counts as none. A blank last name drops the comma too. The last name is
  // trimmed but the first name is not: " Anna" with "Bauer " lists as "Bauer,  Anna" with two
  // spaces.
  const Case cases[] = {
      {player("Anna", "Bauer", QString("  Toni ")), "Toni", "Toni", "Anna Bauer"},
      {player("Anna", "Bauer", QString("   ")), "Anna Bauer", "Bauer, Anna", "Anna Bauer"},
      {player("Anna", "Bauer"), "Anna Bauer", "Bauer, Anna", "Anna Bauer"},
      {player("Anna", "  "), "Anna", "Anna", "Anna"},
      {player(" Anna", "Bauer "), " Anna Bauer", "Bauer,  Anna", " Anna Bauer"},
      {player("Anna", QString::fromUtf8("\xEF\xBB\xBF")), "Anna", "Anna", "Anna"},  // a byte-order mark alone is blank
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.display);
    EXPECT_EQ(PlayerDisplayName::displayName(c.p), QString::fromUtf8(c.display));
    EXPECT_EQ(PlayerDisplayName::listName(c.p), QString::fromUtf8(c.list));
    EXPECT_EQ(PlayerDisplayName::formalName(c.p), QString::fromUtf8(c.formal));
  }
}

TEST(DisplayNames, MatchesQuery) {
  const Player anna = player("Anna", "Bauer");
  const Player toni = player("Anna", "Bauer", QString("Toni"));
  const Player e = player(QString::fromUtf8("Ren\xC3\xA9"), "X");
  struct Case {
    const Player* p;
    const char* q;
    bool match;
  };
  // The query is trimmed and compared without regard to case, so " TON " finds "Toni", and a blank
  // query matches. Names are searched separately, not joined, which is why "anna bauer" finds
  // nothing. Accents count here: "rene" does not find "René".
  const Case cases[] = {
      {&anna, "", true},      {&anna, "   ", true},         {&anna, "ANN", true},
      {&anna, "bau", true},   {&anna, "anna bauer", false}, {&e, "rene", false},
      {&anna, "toni", false}, {&toni, " TON ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.q);
    EXPECT_EQ(PlayerDisplayName::matchesQuery(*c.p, QString::fromUtf8(c.q)), c.match);
  }
}

// Players shown together are told apart where their names are alike: by
// what one of them does not share, else by their place among them.
TEST(DisplayNames, NamesakesToldApart) {
  const auto make = [](const char* id, const char* first, const char* last, const char* town = nullptr,
                       std::optional<int64_t> born = std::nullopt, std::optional<int64_t> number = std::nullopt) {
    Player p = player(QString::fromUtf8(first), QString::fromUtf8(last));
    p.id = QString::fromLatin1(id);
    if (town) p.homeTown = QString::fromUtf8(town);
    p.birthYear = born;
    p.playerNumber = number;
    return p;
  };
  struct Case {
    const char* label;
    std::vector<Player> players;
    std::vector<const char*> names;  // in the players' order
  };
  // Being alike is judged more loosely than in the search: "Müller" and "Muller" are namesakes,
  // and "Bonn" and "bonn" are one town. The town is tried first, then the birth year. A player
  // without a town can be marked by number, as in "(#12)", and with nothing to go by the position
  // is used. The name itself keeps the player's own spelling.
  const Case cases[] = {
      {"no namesakes",
       {make("a", "Hans", "M\xC3\xBCller"), make("b", "Eva", "Berg")},
       {"Hans M\xC3\xBCller", "Eva Berg"}},
      {"by home town",
       {make("a", "Hans", "M\xC3\xBCller", "Bonn"), make("b", "Hans", "M\xC3\xBCller", "Köln"),
        make("c", "Eva", "Berg", "Bonn")},
       {"Hans M\xC3\xBCller (Bonn)", "Hans M\xC3\xBCller (Köln)", "Eva Berg"}},
      {"the same town, then the birth year",
       {make("a", "Hans", "M\xC3\xBCller", "Bonn", 1961), make("b", "Hans", "Muller", "bonn", 1988)},
       {"Hans M\xC3\xBCller (1961)", "Hans Muller (1988)"}},
      {"one without a town",
       {make("a", "Hans", "M\xC3\xBCller", "Bonn"), make("b", "Hans", "M\xC3\xBCller", nullptr, std::nullopt, 12)},
       {"Hans M\xC3\xBCller (Bonn)", "Hans M\xC3\xBCller (#12)"}},
      {"nothing to tell them apart",
       {make("a", "Hans", "M\xC3\xBCller"), make("b", "hans", "m\xC3\xBCller")},
       {"Hans M\xC3\xBCller (1)", "hans m\xC3\xBCller (2)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The result is keyed by player id, so the ids in one list must differ; a repeated id would
    // make the size check fail.
    const auto names = PlayerDisplayName::distinctNames(c.players);
    ASSERT_EQ(names.size(), qsizetype(c.players.size()));
    for (size_t i = 0; i < c.players.size(); ++i)
      EXPECT_EQ(names.value(c.players[i].id), QString::fromUtf8(c.names[i]));
  }
  // A nickname is the name shown, and tells two namesakes apart by itself.
  Player a = make("a", "Hans", "M\xC3\xBCller"), b = make("b", "Hans", "M\xC3\xBCller");
  b.nickname = QStringLiteral("Hansi");
  const auto names = PlayerDisplayName::distinctNames(std::vector<Player>{a, b});
  // The other player is now shown as "Hansi", so no shown name is shared and this one gets no
  // suffix.
  EXPECT_EQ(names.value("a"), QString::fromUtf8("Hans M\xC3\xBCller"));
  EXPECT_EQ(names.value("b"), QStringLiteral("Hansi"));
}

TEST(DisplayNames, Username) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Just the first character is raised, so a digit or an empty name passes unchanged. The last
  // case starts with a character that takes two QChars, which must stay together. The literals are
  // split after the escapes because "b" and "e" are hex digits and would otherwise be read as part
  // of the escape.
  for (const Case c : {Case{"anna.b", "Anna.b"}, Case{"Anna", "Anna"}, Case{"4you", "4you"}, Case{"", ""},
                       Case{"\xC3\xBC"
                            "ber",
                            "\xC3\x9C"
                            "ber"},
                       Case{"\xF0\x9D\x90\x80x", "\xF0\x9D\x90\x80x"}}) {
    User u;
    u.username = QString::fromUtf8(c.in);
    EXPECT_EQ(UserDisplayName::displayUsername(u), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST(TableRules, OrganizationSwitchesReadNullAsDocumented) {
  Organization o;  // every switch NULL
  // A NULL switch has no single meaning: the first four read as on, the others as off. Code that
  // needs a switch has to ask these functions and not test the column itself.
  EXPECT_TRUE(OrganizationSwitches::emailNotifications(o));
  EXPECT_TRUE(OrganizationSwitches::chat(o));
  EXPECT_TRUE(OrganizationSwitches::internalNotifications(o));
  EXPECT_TRUE(OrganizationSwitches::weather(o));
  EXPECT_FALSE(OrganizationSwitches::venues(o));
  EXPECT_FALSE(OrganizationSwitches::helpers(o));
  EXPECT_FALSE(OrganizationSwitches::events(o));
  EXPECT_FALSE(OrganizationSwitches::challenges(o));
  EXPECT_FALSE(OrganizationSwitches::suspended(o));
  o.internalNotificationsEnabled = false;
  // A value that is present but holds no text is still no logo.
  o.logoData = QString();
  EXPECT_FALSE(OrganizationSwitches::internalNotifications(o));
  EXPECT_FALSE(OrganizationSwitches::hasLogo(o));
}

TEST(TableRules, MutedKinds) {
  // The mask has one bit per kind. 1024 is 2 to the power of 10, so it mutes kind 10 and not kind
  // 9, and a missing mask mutes nothing.
  EXPECT_FALSE(isKindMuted(std::nullopt, 10));
  EXPECT_TRUE(isKindMuted(1024, 10));
  EXPECT_FALSE(isKindMuted(1024, 9));
  // -1 has all 64 bits set, so kind 63, the sign bit, is muted. Kind 64 has no bit and therefore
  // cannot be muted.
  EXPECT_TRUE(isKindMuted(-1, 63));
  EXPECT_FALSE(isKindMuted(-1, 64));
  EXPECT_EQ(withKindMuted(0, 63, true), std::numeric_limits<int64_t>::min());
  // 1024 | 4 is 1028; clearing bit 10 leaves 4, so the other muted kind is kept.
  EXPECT_EQ(withKindMuted(1024 | 4, 10, false), 4);
  Player p;
  p.notifInternalMutedKinds = -1;
  EXPECT_FALSE(receivesInternalNotice(p, 0));
  EXPECT_TRUE(receivesInternalNotice(p, 64));
  p.notifInternalMutedKinds.reset();
  EXPECT_TRUE(receivesInternalNotice(p, 20));
  // The switch wins over the mask: with it off, nothing arrives even though no kind is muted.
  p.notifInternalEnabled = false;
  EXPECT_FALSE(receivesInternalNotice(p, 20));
  // Without a player there are no settings to consult, and the notice counts as wanted.
  EXPECT_TRUE(receivesInternalNotice(std::nullopt, 3));
}

TEST(TableRules, ModulePermissionsAreReadLeniently) {
  struct Case {
    std::optional<QString> text;
    QMap<QString, int> expected;
  };
  // Text that is not a JSON object gives an empty map instead of an error. Inside an object, bad
  // entries are dropped one by one: 5 and -1 are out of range and "3" is a string, while 2.9 is
  // cut to 2.
  const Case cases[] = {
      {std::nullopt, {}},
      {QString("  "), {}},
      {QString("[1,2]"), {}},
      {QString("{not json"), {}},
      {QString(R"({"tournaments": 2, "events": 5})"), {{"tournaments", 2}}},
      {QString(R"({"venues": 2.9, "helpers": "3", "masterdata": -1})"), {{"venues", 2}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseModulePermissions(c.text), c.expected) << c.text.value_or("null").toStdString();
  // No permissions are stored as NULL, which parses back to the empty map, so the round trip holds
  // there too.
  EXPECT_FALSE(serializeModulePermissions({}).has_value());
  EXPECT_EQ(parseModulePermissions(serializeModulePermissions({{"events", 1}})), (QMap<QString, int>{{"events", 1}}));
}

TEST(TableRules, PlayerNumbersSkipNumbersHeldByAnyRow) {
  test::TempDb db;
  const Timestamp now = Timestamp::utc(0);
  // No organization is set, so the column default files the row under the default organization.
  auto add = [&](const char* id, std::optional<int64_t> number, bool deleted) {
    PlayersCompanion c;
    c.id = QString::fromUtf8(id);
    c.firstName = "A";
    c.lastName = "B";
    c.playerNumber = number;
    if (deleted) c.deletedAt = now;
    c.createdAt = now;
    c.updatedAt = now;
    db->insert(c);
  };
  const QString org = AppDatabase::kDefaultOrganizationId;
  EXPECT_EQ(nextPlayerNumber(*db, org), 1);
  add("a", 1, false);
  add("b", 2, false);
  add("c", 7, true);
  add("d", std::nullopt, false);
  // The highest number is 7, held by a deleted row, so the next is 8. The gap from 3 to 6 is not
  // filled, and the row without a number has no influence.
  EXPECT_EQ(nextPlayerNumber(*db, org), 8);
  EXPECT_EQ(nextPlayerNumber(*db, "other-org"), 1);
}

TEST(TableRules, HometownsEnsureIsCaseInsensitivePerOrganization) {
  test::TempDb db;
  OrganizationsCompanion o;
  o.id = "o2";
  o.name = "Zwei";
  o.createdAt = Timestamp::utc(0);
  o.updatedAt = Timestamp::utc(0);
  // Foreign keys are enforced in this file, so the second organization must exist before a home
  // town can refer to it.
  db->insert(o);
  HometownsRepository repo(*db);
  const QString org = AppDatabase::kDefaultOrganizationId;
  EXPECT_EQ(repo.ensure("  Neu-Ulm ", org), QString("Neu-Ulm"));
  // The spelling stored first is returned, not the one asked for, and no second row appears.
  EXPECT_EQ(repo.ensure("neu-ulm", org), QString("Neu-Ulm"));
  EXPECT_EQ(repo.ensure("   ", org), std::nullopt);
  EXPECT_EQ(repo.ensure("NEU-ULM", "o2"), QString("NEU-ULM"));
  const auto all = repo.all();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].name, "NEU-ULM");  // byte order puts capitals first
  // Deleting the organization takes its home town along by cascade, which leaves the one from the
  // default organization.
  db->execute("DELETE FROM organizations WHERE id = 'o2'");
  EXPECT_EQ(repo.all().size(), 1u);
}
