/*
 * Maps stored tournament numbers to display texts, looked up through the caller's
 * AppLocalizations. Every function ends in a fallback, so a number without a case of its own still
 * gets a label.
 */
#include "core/tournament_config/tournament_labels.h"

#include "l10n/app_localizations.h"
#include "l10n/texts/status_texts.h"
#include "l10n/texts/tournament_setup_texts.h"

namespace kx {

namespace lt = texts::tsetupLabels;

QString tournamentTypeLabel(const AppLocalizations& l, int64_t type) {
  switch (type) {
    case 1: return l(lt::typeChampionship);
    case 2: return l(lt::typeMini);
    case 3: return l(lt::typeBagTag);
    case 4: return l(lt::typeTournament);
    // Type 0 has no case and takes its label here, as does any unlisted number.
    default: return l(lt::typePyramid);
  }
}

// roundPhase counts only while status is 2: phases 1 and 2 name the draw, and any other, the
// default 0 included, reads as running.
QString tournamentStatusLabel(const AppLocalizations& l, int64_t status, int64_t roundPhase) {
  switch (status) {
    case 2:
      if (roundPhase == 1) return l(texts::status::phaseDrawInProgress);
      if (roundPhase == 2) return l(texts::status::phaseDrawAnnounced);
      return l(texts::status::phaseRunning);
    case 1: return l(lt::statusReady);
    case 3: return l(lt::statusPaused);
    case 4: return l(lt::statusCompleted);
    case 5: return l(lt::statusFinished);
    case 6: return l(lt::statusRegistration);
    default: return l(lt::statusPreparation);
  }
}

QString tournamentVariantLabel(const AppLocalizations& l, int64_t variant) {
  return variant == 1 ? l(lt::variantSuper) : l(lt::variantFormee);
}

QString teamSizeLabel(const AppLocalizations& l, int64_t teamSize) {
  if (teamSize <= 1) return l(lt::singles);
  if (teamSize == 2) return l(lt::doublette);
  return l(lt::triplette);
}

}  // namespace kx
