#pragma once
// The strings of each language, for tests that check what a screen says.
#include "l10n/app_localizations.h"

namespace kx::test {

inline const AppLocalizations& de() { return AppLocalizations::forLanguage(Language::de); }
inline const AppLocalizations& en() { return AppLocalizations::forLanguage(Language::en); }
inline const AppLocalizations& fr() { return AppLocalizations::forLanguage(Language::fr); }

}  // namespace kx::test
