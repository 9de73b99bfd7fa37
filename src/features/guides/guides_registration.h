#pragma once
// Wires the guides into the shell: the rules menu's screens and the rules
// page the tournament setup screens open.
#include <QString>
#include <QWidget>

#include "core/providers/provider_container.h"

namespace kx::guides {

// Registers the rules menu's systems list and lets the create screen's rules
// button open the rules page of its system.
void registerGuides(providers::ProviderContainer& c);

}  // namespace kx::guides
