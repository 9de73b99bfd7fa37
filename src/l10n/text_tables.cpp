/*
 * Gathers the addresses of the text tables in one list, which gives the rest of the program a
 * single way to walk them. The index in stored_text.cpp is built from that walk: it gives a text a
 * name made of area and key, such as "account.signInTitle", and finds the text again by that name.
 * A text whose table is not in the list therefore has no name, and storedText keeps only its
 * German wording, which then reads as German in every language. A header may define more than one
 * table: account_texts.h supplies both account and sharedDevice, and each needs its own entry.
 */
#include "l10n/text_tables.h"

// One include and one line per table; the l10n tests fail for a table header
// that is missing here.
#include "l10n/shared_texts.h"
#include "l10n/texts/account_texts.h"
#include "l10n/texts/admin_texts.h"
#include "l10n/texts/challenges_texts.h"
#include "l10n/texts/championship_texts.h"
#include "l10n/texts/championship_screen_texts.h"
#include "l10n/texts/club_admin_texts.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/club_challenge_detail_texts.h"
#include "l10n/texts/duel_texts.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/events_texts.h"
#include "l10n/texts/failure_texts.h"
#include "l10n/texts/frame_texts.h"
#include "l10n/texts/guides_simulator_texts.h"
#include "l10n/texts/guides_texts.h"
#include "l10n/texts/guides_tools_texts.h"
#include "l10n/texts/helpers_texts.h"
#include "l10n/texts/home_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "l10n/texts/masterdata_texts.h"
#include "l10n/texts/messages_texts.h"
#include "l10n/texts/notice_texts.h"
#include "l10n/texts/pdf_texts.h"
#include "l10n/texts/presentation_texts.h"
#include "l10n/texts/name_choice_texts.h"
#include "l10n/texts/picker_texts.h"
#include "l10n/texts/scoreboard_texts.h"
#include "l10n/texts/shell_texts.h"
#include "l10n/texts/status_texts.h"
#include "l10n/texts/sync_refused_texts.h"
#include "l10n/texts/system_texts.h"
#include "l10n/texts/turnier_run_texts.h"
#include "l10n/texts/turnier_results_texts.h"
#include "l10n/texts/component_texts.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "l10n/texts/turnier_dialog_texts.h"
#include "l10n/texts/turnier_import_texts.h"
#include "l10n/texts/turnier_registration_texts.h"

namespace kx {

// The list is built on the first call, not at program start, so code that runs during static
// initialisation can call this too, and C++ guarantees that concurrent first calls build it once.
// It holds pointers, not copies, because the address of a text is its identity: index() looks a
// text up by `&text`. Tables made with KX_TEXT_TABLE are inline constexpr, so the address seen
// here is the same one that a caller of storedText passes from another source file.
const std::vector<const TextTable*>& allTextTables() {
  // Order carries no meaning for the index, since a name comes from area and key and not from
  // position. Taking an entry out does more than shorten the walk: a stored text that names
  // "account.signInTitle" would no longer be found without the account line, said() would return
  // nothing, and shownText would show the German wording to English and French readers as well.
  // Two KX_TEXT_TABLE uses with the same area would both define `table` in one namespace, and
  // since the headers meet in this file, that clash stops the build here.
  static const std::vector<const TextTable*> tables{
      &texts::account::table,
      &texts::sharedDevice::table,
      &texts::adminConsole::table,
      &texts::adminEditor::table,
      &texts::adminSections::table,
      &texts::adminSync::table,
      &texts::adminMonitor::table,
      &texts::adminTestData::table,
      &texts::challenges::table,
      &texts::championship::table,
      &texts::championshipScreens::table,
      &texts::clubAdmin::table,
      &texts::challengeSocial::table,
      &texts::clubChallenges::table,
      &texts::clubChallengeDetail::table,
      &texts::duels::table,
      &texts::failures::table,
      &texts::evaluation::table,
      &texts::events::table,
      &texts::frame::table,
      &texts::guidesSimulator::table,
      &texts::guidesSystems::table,
      &texts::guidesRulebook::table,
      &texts::guidesLearning::table,
      &texts::guidesScreenshots::table,
      &texts::guidesVoting::table,
      &texts::helpers::table,
      &texts::home::table,
      &texts::ladder::table,
      &texts::masterdata::table,
      &texts::messages::table,
      &texts::notices::table,
      &texts::pdf::table,
      &texts::presentation::table,
      &texts::nameChoice::table,
      &texts::pickers::table,
      &texts::scoreboardStatus::table,
      &texts::scoreboardDisplay::table,
      &texts::scoreboardControl::table,
      &texts::scoreboardRemote::table,
      &texts::shared::table,
      &texts::shell::table,
      &texts::status::table,
      &texts::syncRefused::table,
      &texts::syncThings::table,
      &texts::systems::table,
      &texts::tadminEdit::table,
      &texts::tadminSections::table,
      &texts::tadminActions::table,
      &texts::tsetupCreate::table,
      &texts::tsetupDocs::table,
      &texts::tsetupFields::table,
      &texts::tsetupLabels::table,
      &texts::tsetupTab::table,
      &texts::tsetupWizard::table,
      &texts::turnierDialogs::table,
      &texts::turnierImport::table,
      &texts::turnierRun::table,
      &texts::turnierRegistration::table,
      &texts::turnierResults::table,
      &texts::widgets::table,
  };
  // A reference to the static list, valid until static objects are destroyed at exit, so callers
  // may keep it and need no copy. index() reads it once, on its own first call, and keeps the
  // result, which is why the list is const and complete from the start.
  return tables;
}

}  // namespace kx
