#pragma once
// The names of tournament types, statuses, systems, variants and team sizes
// that every tournament screen shows, and the two kinds of tournament.
#include <QString>
#include <cstdint>
#include <vector>

namespace kx {

class AppLocalizations;

QString tournamentTypeLabel(const AppLocalizations& l10n, int64_t type);
QString tournamentStatusLabel(const AppLocalizations& l10n, int64_t status, int64_t roundPhase = 0);
QString tournamentVariantLabel(const AppLocalizations& l10n, int64_t variant);
// "Einzel" for 1 (and less), "Doublette" for 2, "Triplette" above.
QString teamSizeLabel(const AppLocalizations& l10n, int64_t teamSize);

// Kind 1 (single day): tournaments and mini tournaments; kind 0 (multi-day):
// pyramid, club championship, bag tag.
struct TournamentKind {
  static int of(int64_t type) { return (type == 4 || type == 2) ? 1 : 0; }
  // Every type of a kind, in order.
  static std::vector<int64_t> typesOf(int kind) {
    return kind == 1 ? std::vector<int64_t>{4, 2} : std::vector<int64_t>{0, 1, 3};
  }
  // The types the create screen offers (never the mini tournament).
  static std::vector<int64_t> offeredTypesOf(int kind) {
    return kind == 1 ? std::vector<int64_t>{4} : std::vector<int64_t>{0, 1, 3};
  }
};

}  // namespace kx
