/*
 * Installs the hooks of the running tournament's screen: its draw animation and the factory of its
 * registration view. A view built by that factory looks up the animation at each draw, so
 * replacing the hook later also affects views that are already open.
 */
#include "wiring/turnier_desk_registration.h"

#include "shared/turnier/draw_animation.h"
#include "features/turnier/turnier_registration_view.h"
#include "features/turnier_run/turnier_view.h"

namespace kx::wiring {

void registerTurnierRegistrationScreens() {
  turnierrun::TurnierViewHooks hooks;
  hooks.drawAnimation = playDrawAnimation;
  hooks.registrationView = [](providers::ProviderContainer& c, QWidget* parent, const QString& tournamentId,
                              std::function<void()> started) -> QWidget* {
    auto* v = new TurnierRegistrationView(c, tournamentId, std::move(started), parent);
    // The desk's draw plays whatever the screen plays for its draws.
    v->setDrawAnimation([](QWidget* from, int ms, std::function<void()> done) {
      const auto& play = turnierrun::turnierViewHooks().drawAnimation;
      // Exactly one branch receives `done`, even if the hook is empty.
      if (play) play(from, ms, std::move(done));
      else playDrawAnimation(from, ms, std::move(done));
    });
    return v;
  };
  turnierrun::setTurnierViewHooks(std::move(hooks));
}

}  // namespace kx::wiring
