/*
 * Answers the questions the helper views have in common by reading provider values and player
 * lists without changing them. Provider values that have not arrived fall back to the default
 * organisation or to no write access. assignablePlayers() works on the vectors it is given and
 * decides both whom to list and whether a new guest may be offered.
 */
#include "features/helpers/helper_common.h"

#include "core/players/name_matcher.h"

#include <QSet>
#include <algorithm>

#include "core/db/app_database.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/providers/feature_providers.h"
#include "core/providers/provider_container.h"
#include "l10n/app_localizations.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::helpers {

// Falls back to the German texts when no localisation is installed.
const AppLocalizations& helpersL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

// No value yet, a null id and an empty id all lead to the default.
QString organizationIdOrDefault(providers::ProviderContainer& c) {
  const auto& v = c.currentOrganizationIdProvider().value();
  if (v.data && *v.data && !(*v.data)->isEmpty()) return **v.data;
  return db::AppDatabase::kDefaultOrganizationId;
}

bool helpersWritable(providers::ProviderContainer& c) {
  const auto& v = providers::featureProviders(c).helpersWritableProvider()->value();
  return v.data && *v.data;
}

QColor statusColor(const AppThemeData& theme, SlotStatus status) {
  switch (status) {
    case SlotStatus::uncapped: return onSurfaceVariantOf(theme);
    case SlotStatus::empty: return theme.scheme.error;
    case SlotStatus::partial: return warmStatusColor(theme.brightness());
    case SlotStatus::full: return kugelixColorsOf(theme).success;
  }
  return onSurfaceVariantOf(theme);
}

// Zero is tested first, so a group with 0 of 0 places also takes the error colour.
QColor groupColor(const AppThemeData& theme, const GroupCoverage& g) {
  if (g.filled == 0) return theme.scheme.error;
  if (g.filled < g.total) return warmStatusColor(theme.brightness());
  return kugelixColorsOf(theme).success;
}

// The result points into players, so that vector must outlive it unchanged.
AssignablePlayers assignablePlayers(const std::vector<db::Player>& players,
                                    const std::vector<db::HelperSlotSignup>& signups, const QString& slotId,
                                    const QString& search) {
  AssignablePlayers out;
  QSet<QString> onSlot;
  for (const auto& s : signups)
    if (s.slotId == slotId) onSlot.insert(s.playerId);
  const QString query = search.trimmed().toLower();
  std::vector<std::pair<QString, const db::Player*>> keyed;
  bool exact = false;
  const NameFits typed = PlayerNameMatcher(players).match(search);
  for (const auto& p : players) {
    const QString name = db::PlayerDisplayName::displayName(p).toLower();
    // A typed full name of a player (case and accents aside) is that player, never a new guest.
    const bool named = !query.isEmpty() && (name == query || typed.contains(p.id));
    // Set before the filters below: an inactive or already assigned namesake also suppresses the
    // guest offer.
    if (named) exact = true;
    if (!p.active || onSlot.contains(p.id)) continue;
    if (!query.isEmpty() && !name.contains(query) && !named) continue;
    keyed.emplace_back(name, &p);
  }
  // The stable sort keeps players with equal names in their incoming order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& k : keyed) out.players.push_back(k.second);
  out.guestOffered = !query.isEmpty() && !exact;
  return out;
}

}  // namespace kx::helpers
