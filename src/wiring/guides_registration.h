#pragma once
// Wires the guides into the shell: the rules and administration menus'
// screens and the pages the tournament setup screens open.
#include <QString>
#include <QWidget>

#include "core/providers/provider_container.h"

namespace kx::wiring {

// Registers the rules menu's systems list and advisor and the administration
// menu's simulator, and lets the create and edit screens open the rules page
// of their system and the advisor that picks one for them.
void registerGuides(providers::ProviderContainer& c);

}  // namespace kx::wiring
