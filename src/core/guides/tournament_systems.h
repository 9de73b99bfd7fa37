#pragma once
// The built-in catalogue of the tournament formats (one entry per system of
// the system table and the mêlée): key, German name,
// phases, the engine's system code, symbol, one-line summary, the rules as
// formatted text blocks and the facts the advisor weighs. Constant data,
// German only, never stored or synchronised. The rule blocks also carry the
// rulebook's and the learning modules' texts.
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace kx {

// ---- rule blocks (texts are UTF-8 literals) ----
struct RuleParagraph {
  const char* text;
};
// Level 1 is a section heading (drawn with a rule below it), any other level a sub-heading.
struct RuleHeading {
  const char* text;
  int level = 1;
};
struct RuleBullets {
  std::vector<const char*> items;
};
struct RuleOrderedItem {
  const char* title;
  const char* text;
};
struct RuleOrdered {
  std::vector<RuleOrderedItem> items;
};
struct RuleDefItem {
  const char* term;
  const char* definition;
};
struct RuleDefinitions {
  std::vector<RuleDefItem> items;
};
using RuleBlock = std::variant<RuleParagraph, RuleHeading, RuleBullets, RuleOrdered, RuleDefinitions>;

enum class SysDuration { short_, medium, long_ };
enum class SysGuaranteed { low, medium, high };

struct TournamentSystemInfo {
  const char* id;
  const char* name;
  int phases;                 // 1, or 2 for a preliminary and a separate final phase (a system's: its play's)
  std::optional<int> system;  // none for the mêlée entry (played as variant 1)
  char32_t icon;              // Material icon code point
  const char* summary;
  std::vector<RuleBlock> blocks;
  int minTeams;
  int maxTeams;
  int absoluteMinTeams;
  SysDuration duration;
  SysGuaranteed guaranteed;
  bool mixedSkills;
  bool social;
  bool fullRanking;
  int characterMin;  // 1 sociable, 2 sporting competition, 3 championship
  int characterMax;

  QString idText() const { return QString::fromUtf8(id); }
  QString nameText() const { return QString::fromUtf8(name); }
  QString summaryText() const { return QString::fromUtf8(summary); }
  // Has an engine of its own.
  bool playable() const { return system.has_value(); }
  // Can be created: playable, or mêlée through the supermêlée variant.
  bool creatable() const;
};

// The entries in their fixed order (lists, the PDF and the advisor's tie order rely on it).
const std::vector<TournamentSystemInfo>& tournamentSystems();

// The entry with exactly this key (case-sensitive), or none.
const TournamentSystemInfo* tournamentSystemById(const QString& id);
// The first entry of this engine code, or none: no code gives "melee", 4 and
// codes outside the table give none.
const TournamentSystemInfo* tournamentSystemInfoForSystem(std::optional<int> system);
// The key of the rules page for a form's settings: "melee" for supermêlée,
// else the entry of the system code; empty (no page) for codes without one.
QString tournamentSystemRulesKey(int system, int variant);
// A system of the system table without its entry, or an entry of a system
// without a row; empty for the built-in catalogue.
QStringList catalogueFaults();

}  // namespace kx
