/*
 * Picks the localised text for a role code; 0 has no case of its own and shares the default with
 * unknown codes.
 */
#include "core/auth/role_label.h"

#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"

namespace kx {

QString roleLabel(const AppLocalizations& l, int role) {
  namespace tx = texts::home;
  switch (role) {
    case 1: return l(tx::roleLabel1);
    case 2: return l(tx::roleLabel2);
    case 3: return l(tx::roleLabel3);
    case 4: return l(tx::roleLabel4);
    case 5: return l(tx::roleLabel5);
    case 6: return l(tx::roleLabel6);
    default: return l(tx::roleLabel0);
  }
}

}  // namespace kx
