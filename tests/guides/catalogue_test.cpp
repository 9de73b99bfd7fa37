// The tournament systems catalogue: its entries in order with their facts,
// the shared eleven-block shape of their rules and the two lookups.
#include <gtest/gtest.h>

#include <algorithm>

#include <QSet>
#include <QString>

#include "core/guides/tournament_systems.h"
#include "core/turnier/system_table.h"

namespace kx {
namespace {

// Compares the catalogue from tournamentSystems() with tables written out here, so a change to an
// entry's listed facts has to be made in both places. One test checks order and facts by position,
// the next the kind and text of the rule blocks of entries found by key, the last both lookups,
// including keys and codes that must find nothing. Expected texts are UTF-8 literals and go
// through u before they are compared, which keeps umlauts and accents intact.
QString u(const char* s) { return QString::fromUtf8(s); }

TEST(TournamentSystemsCatalogue, EntriesInOrderWithTheirFacts) {
  using D = SysDuration;
  using G = SysGuaranteed;
  // One expected entry. system stays empty for an entry without an engine code, and that also
  // decides what playable() has to answer.
  struct Row {
    const char* id;
    const char* name;
    int phases;
    std::optional<int> system;
    int minTeams, maxTeams, absoluteMin;
    D duration;
    G guaranteed;
    bool mixed, social, full;
    int charMin, charMax;
    const char* summary;
  };
  const std::vector<Row> rows{
      {"einfach_ko", "Einfach-K.-o.-System", 1, 2, 8, 64, 4, D::short_, G::low, false, false, false, 2, 3,
       "Klassischer Turnierbaum – wer verliert, scheidet sofort aus."},
      {"doppel_ko", "Doppel-K.-o.-System", 2, 9, 8, 32, 4, D::medium, G::medium, false, false, false, 2, 3,
       "K.-o. mit Trostrunde – Ausscheiden erst nach der 2. Niederlage."},
      {"schweizer", "Schweizer System", 1, 1, 8, 64, 6, D::medium, G::high, true, false, true, 1, 3,
       "Gleich viele Spiele für alle, nie zweimal derselbe Gegner."},
      {"round_robin", "Round Robin / Liga", 1, 0, 4, 8, 3, D::long_, G::high, true, false, true, 1, 3,
       "Jeder gegen jeden – maximale Fairness, viele Spiele."},
      {"poule", "Poule-System", 2, 8, 16, 128, 8, D::medium, G::medium, false, false, false, 2, 3,
       "FIPJP-Vorrunde in Vierergruppen, danach K.-o.-Endrunde."},
      {"melee", "Mêlée / Supermêlée", 1, std::nullopt, 8, 40, 6, D::medium, G::high, true, true, true, 1, 2,
       "Schleifchenturnier mit wechselnden Partnern – gesellig."},
      {"ostbayerisch", "Ostbayerisches System", 2, 5, 8, 64, 8, D::long_, G::high, true, false, true, 2, 3,
       "Schweizer Vorrunde, dann A- und B-Turnier im K.-o."},
      {"maastricht", "Maastrichter System", 2, 6, 16, 96, 12, D::long_, G::high, true, false, true, 2, 3,
       "Schweizer Vorrunde, dann A/B/C/D – vier garantierte Spiele."},
      {"nunkirchner", "Nunkirchner System", 2, 7, 16, 128, 16, D::long_, G::high, true, false, false, 2, 3,
       "Drei freie Vorrunden, dann Achter-Teilturniere im K.-o."},
      {"formule_x", "Formule X / Formule 4", 1, 3, 12, 80, 8, D::short_, G::high, true, false, true, 1, 2,
       "Zeitbasiertes Punktesystem – exakt planbare Dauer."},
  };
  const auto& all = tournamentSystems();
  // The entries by key first, so that one added or missing is named.
  QStringList ids, expectedIds;
  for (const auto& e : all) ids << e.idText();
  for (const Row& r : rows) expectedIds << u(r.id);
  // Compares number and order at once. It has to stop the test on a mismatch, as the loop below
  // reads all[i] for as many entries as there are rows.
  ASSERT_EQ(ids, expectedIds);
  // Collects the symbols; a repeated one is stored once, so a set smaller than the table shows a
  // duplicate.
  QSet<char32_t> icons;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const TournamentSystemInfo& e = all[i];
    SCOPED_TRACE(r.id);
    EXPECT_EQ(e.idText(), u(r.id));
    EXPECT_EQ(e.nameText(), u(r.name));
    EXPECT_EQ(e.phases, r.phases);
    EXPECT_EQ(e.system, r.system);
    EXPECT_EQ(e.minTeams, r.minTeams);
    EXPECT_EQ(e.maxTeams, r.maxTeams);
    EXPECT_EQ(e.absoluteMinTeams, r.absoluteMin);
    EXPECT_EQ(e.duration, r.duration);
    EXPECT_EQ(e.guaranteed, r.guaranteed);
    EXPECT_EQ(e.mixedSkills, r.mixed);
    EXPECT_EQ(e.social, r.social);
    EXPECT_EQ(e.fullRanking, r.full);
    EXPECT_EQ(e.characterMin, r.charMin);
    EXPECT_EQ(e.characterMax, r.charMax);
    EXPECT_EQ(e.summaryText(), u(r.summary));
    // Every entry can be created: the mêlée one through the supermêlée variant.
    EXPECT_TRUE(e.creatable());
    // An entry is playable exactly when it has an engine code. Code 0 of round_robin counts as
    // one, since has_value() asks for presence, not for a non-zero number.
    EXPECT_EQ(e.playable(), r.system.has_value());
    icons.insert(e.icon);
  }
  EXPECT_EQ(icons.size(), rows.size());      // one distinct symbol each
  EXPECT_EQ(all[0].icon, char32_t(0xEA23));  // trophy
  EXPECT_EQ(all[1].icon, char32_t(0xE97A));  // tree
}

// The blocks have fixed places: 0 is the introduction, 1, 3, 5, 7 and 9 are headings, 2, 4, 6 and
// 8 bullet lists, 10 the closing paragraph. An entry with a block more, fewer or of another kind
// fails here.
TEST(TournamentSystemsCatalogue, RulesHaveElevenBlocksWithTheListsAndQuotedSentences) {
  struct Row {
    const char* id;
    std::array<size_t, 4> counts;  // Ablauf, Besonderheiten, Vorteile, Nachteile
    const char* intro;             // quoted exactly where given, else empty
  };
  const std::vector<Row> rows{
      {"einfach_ko",
       {3, 3, 3, 3},
       "Das einfache K.-o.-System (Single Elimination) ist die schnellste und einfachste Turnierform: ein "
       "klassischer Turnierbaum bis zum Sieger."},
      {"doppel_ko",
       {4, 3, 3, 3},
       "Das doppelte K.-o.-System ist ein K.-o. mit Trostrunde: Jedes Team scheidet erst nach der zweiten "
       "Niederlage aus."},
      {"schweizer", {4, 3, 4, 2}, ""},
      {"round_robin", {3, 3, 3, 3}, ""},
      {"poule",
       {6, 3, 3, 3},
       "Das Poule-System (système à poules) ist der FIPJP-Standard für die erste Phase vieler Meisterschaften: "
       "Vierergruppen im Doppel-K.-o."},
      {"melee", {3, 3, 3, 3}, ""},
      {"ostbayerisch", {3, 3, 3, 2}, ""},
      {"maastricht",
       {3, 3, 3, 2},
       "Das Maastrichter System ist mit dem A/C/B/D-System verwandt, garantiert aber vier statt drei Spiele je "
       "Team."},
      {"nunkirchner", {3, 3, 3, 2}, ""},
      {"formule_x", {4, 3, 3, 3}, ""},
  };
  const char* headings[] = {"Ablauf", "Besonderheiten", "Vorteile", "Nachteile", "Wann verwenden?"};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    const auto* e = tournamentSystemById(u(r.id));
    ASSERT_NE(e, nullptr);
    const auto& b = e->blocks;
    ASSERT_EQ(b.size(), 11u);
    // get_if gives null when the block is of another kind, so the null check is the test of its
    // type.
    const auto* intro = std::get_if<RuleParagraph>(&b[0]);
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(u(intro->text).isEmpty());
    if (*r.intro) {
      EXPECT_EQ(u(intro->text), u(r.intro));
    }
    for (int s = 0; s < 5; ++s) {
      // Heading and list of section s sit side by side: for s = 2 the heading "Vorteile" is b[5]
      // and its list b[6].
      const auto* h = std::get_if<RuleHeading>(&b[1 + 2 * s]);
      ASSERT_NE(h, nullptr) << s;
      EXPECT_EQ(u(h->text), u(headings[s]));
      EXPECT_EQ(h->level, 1);
      // The fifth section has no list and no entry in counts; its text is the paragraph at b[10],
      // where 2 + 2 * 4 would point.
      if (s < 4) {
        const auto* list = std::get_if<RuleBullets>(&b[2 + 2 * s]);
        ASSERT_NE(list, nullptr) << s;
        EXPECT_EQ(list->items.size(), r.counts[s]) << headings[s];
        for (const char* item : list->items) EXPECT_FALSE(u(item).trimmed().isEmpty());
      }
    }
    const auto* use = std::get_if<RuleParagraph>(&b[10]);
    ASSERT_NE(use, nullptr);
    EXPECT_FALSE(u(use->text).isEmpty());
  }
}

TEST(TournamentSystemsCatalogue, LookupsByKeyAndByEngineCode) {
  // Keys must match exactly: a capital letter or a trailing space finds nothing.
  struct ById {
    const char* key;
    const char* found;  // nullptr: none
  } byId[] = {{"schweizer", "schweizer"}, {"Schweizer", nullptr},     {"", nullptr},
              {"melee", "melee"},         {"formule_x", "formule_x"}, {"schweizer ", nullptr}};
  for (const auto& c : byId) {
    SCOPED_TRACE(c.key);
    const auto* e = tournamentSystemById(u(c.key));
    if (!c.found) {
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->idText(), u(c.found));
    }
  }
  // The codes 0 to 9 without 4 have an entry. An empty code is a valid question and finds melee,
  // the one entry without a system, while -1 finds nothing.
  struct ByCode {
    std::optional<int> code;
    const char* found;
  } byCode[] = {{0, "round_robin"}, {1, "schweizer"},    {2, "einfach_ko"}, {3, "formule_x"},
                {4, nullptr},       {5, "ostbayerisch"}, {6, "maastricht"}, {7, "nunkirchner"},
                {8, "poule"},       {9, "doppel_ko"},    {-1, nullptr},     {std::nullopt, "melee"}};
  for (const auto& c : byCode) {
    // -100 only labels the empty code in the trace, to keep it apart from the real -1 row.
    SCOPED_TRACE(c.code ? *c.code : -100);
    const auto* e = tournamentSystemInfoForSystem(c.code);
    if (!c.found) {
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->idText(), u(c.found));
    }
  }
  // A code past the table's has none.
  int64_t past = 0;
  // Ends one above the highest code in the table, so the check keeps up when a system is added:
  // with 9 as the highest, 10 is asked.
  for (const auto& r : systemRows()) past = std::max(past, r.code + 1);
  EXPECT_EQ(tournamentSystemInfoForSystem(int(past)), nullptr);
  // No entry carries the code "melee" as a system: it is only a key.
  for (const auto& e : tournamentSystems())
    if (e.idText() == QLatin1String("melee")) {
      // Asks whether a value is present; a system of 0 would fail here too.
      EXPECT_FALSE(e.system);
    }
}

}  // namespace
}  // namespace kx
