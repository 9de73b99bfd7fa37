// Lets the account menu's effect test play the tournament's animations.
#include "wiring/turnier_results_registration.h"

#include "features/menus/admin_menu.h"
#include "features/turnier_results/awards_ceremony.h"
#include "shared/turnier/result_animations.h"

namespace kx::wiring {

void registerTurnierResultsScreens() {
  auto& hooks = menus::adminHooks();
  // Copied before the member is overwritten, so values not handled below still reach the hook
  // installed earlier.
  auto previous = hooks.playEffect;
  hooks.playEffect = [previous](QWidget* from, const QString& value, std::function<void()> done) {
    if (value == QStringLiteral("fanny")) {
      showFannyAnimation(from, std::nullopt, std::nullopt, std::move(done));
    } else if (value == QStringLiteral("update")) {
      showUpdateAnimation(from, std::move(done));
    } else if (value == QStringLiteral("awards")) {
      turnierresults::showAwardsCeremonyPreview(from, std::move(done));
    } else if (previous) {
      previous(from, value, std::move(done));
    } else if (done) {
      // With an unknown value and no earlier hook nothing plays, but the caller still gets its
      // `done` and is not left waiting; an empty `done` is skipped.
      done();
    }
  };
}

}  // namespace kx::wiring
