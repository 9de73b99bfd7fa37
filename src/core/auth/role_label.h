#pragma once
// The name of a user role as the screens show it.
#include <QString>

namespace kx {

class AppLocalizations;

// The role's name; unknown codes read as player.
QString roleLabel(const AppLocalizations& l, int role);

}  // namespace kx
