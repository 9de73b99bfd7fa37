#include "core/guides/tournament_systems.h"

namespace kx {

const std::array<TournamentSystemInfo, 10>& tournamentSystems() {
  static const std::array<TournamentSystemInfo, 10> all{{
      {"einfach_ko", "Einfach-K.-o.-System", 1, 2, "Klassischer Turnierbaum – wer verliert, scheidet sofort aus."},
      {"doppel_ko", "Doppel-K.-o.-System", 2, 9, "K.-o. mit Trostrunde – Ausscheiden erst nach der 2. Niederlage."},
      {"schweizer", "Schweizer System", 1, 1, "Gleich viele Spiele für alle, nie zweimal derselbe Gegner."},
      {"round_robin", "Round Robin / Liga", 1, 0, "Jeder gegen jeden – maximale Fairness, viele Spiele."},
      {"poule", "Poule-System", 2, 8, "FIPJP-Vorrunde in Vierergruppen, danach K.-o.-Endrunde."},
      {"melee", "Mêlée / Supermêlée", 1, std::nullopt, "Schleifchenturnier mit wechselnden Partnern – gesellig."},
      {"ostbayerisch", "Ostbayerisches System", 2, 5, "Schweizer Vorrunde, dann A- und B-Turnier im K.-o."},
      {"maastricht", "Maastrichter System", 2, 6, "Schweizer Vorrunde, dann A/B/C/D – vier garantierte Spiele."},
      {"nunkirchner", "Nunkirchner System", 2, 7, "Drei freie Vorrunden, dann Achter-Teilturniere im K.-o."},
      {"formule_x", "Formule X / Formule 4", 1, 3, "Zeitbasiertes Punktesystem – exakt planbare Dauer."},
  }};
  return all;
}

const TournamentSystemInfo* tournamentSystemById(const QString& id) {
  for (const auto& e : tournamentSystems())
    if (id == QLatin1String(e.id)) return &e;
  return nullptr;
}

const TournamentSystemInfo* tournamentSystemInfoForSystem(int system) {
  for (const auto& e : tournamentSystems())
    if (e.system && *e.system == system) return &e;
  return nullptr;
}

QString tournamentSystemRulesKey(int system, int variant) {
  if (variant == 1) return QStringLiteral("melee");
  if (const auto* e = tournamentSystemInfoForSystem(system)) return e->idText();
  return QStringLiteral("schweizer");
}

}  // namespace kx
