#pragma once
// The built-in catalogue of the ten tournament formats: key, German name,
// number of phases, the engine's system code and the one-line summary. The
// create and edit screens look their current system up here; the catalogue's
// own screens bring the rule texts.
#include <QString>
#include <array>
#include <optional>

namespace kx {

struct TournamentSystemInfo {
  const char* id;
  const char* name;
  int phases;                 // 1 or 2
  std::optional<int> system;  // none for the mêlée entry (played as variant 1)
  const char* summary;

  QString idText() const { return QString::fromUtf8(id); }
  QString nameText() const { return QString::fromUtf8(name); }
};

// The ten entries in their fixed order.
const std::array<TournamentSystemInfo, 10>& tournamentSystems();

// The entry with exactly this key (case-sensitive), or none.
const TournamentSystemInfo* tournamentSystemById(const QString& id);
// The first entry of this engine code, or none (no code gives "melee"; 4 gives none).
const TournamentSystemInfo* tournamentSystemInfoForSystem(int system);
// The key of the rules page for a form's settings: "melee" for supermêlée,
// else the entry of the system code, "schweizer" for codes without one.
QString tournamentSystemRulesKey(int system, int variant);

}  // namespace kx
