#pragma once
// The presentations a display device hosts full screen: one per kind of
// tournament and the closing ceremony. The projector's screen knows none of
// them; it asks for one by kind and opens it once it stands in its place.
#include <QWidget>
#include <functional>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"

namespace kx::presentation {

// A presentation that starts beating and following commands only when its
// host says it stands (those that start on their own need not be one).
class HostedPresentation {
 public:
  virtual ~HostedPresentation() = default;
  virtual void openHosted() = 0;
};

enum class HostedKind { championship, closingCeremony, turnier, evaluation };
inline constexpr HostedKind kHostedKinds[] = {HostedKind::championship, HostedKind::closingCeremony,
                                              HostedKind::turnier, HostedKind::evaluation};

// `exit` leaves the display (the presentation's own exit action).
using HostedPresentationMaker =
    std::function<QWidget*(providers::ProviderContainer& c, const db::Tournament& t, std::function<void()> exit)>;

void registerHostedPresentation(HostedKind kind, HostedPresentationMaker make);
// A new presentation of that kind, none when not registered.
QWidget* makeHostedPresentation(HostedKind kind, providers::ProviderContainer& c, const db::Tournament& t,
                                std::function<void()> exit);
bool hasHostedPresentation(HostedKind kind);
// Opens `w` when it waits for its host.
void openHosted(QWidget* w);

}  // namespace kx::presentation
