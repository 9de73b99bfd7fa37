/*
 * Turns a failure into one localised sentence and hands its raw text to a replaceable reporter.
 * The overloads of friendlyError boil their argument down to text, report it and let
 * friendlyErrorText choose the words; a ListFileFault caught as a std::exception goes to
 * listFileFaultText instead, because it carries a line number. friendlyErrorText searches the
 * lower-cased text for known pieces, and the first hit wins, so the order of its tests and of the
 * code table is part of the behaviour. The reporter is shared by the whole process.
 */
#include "shared/text/friendly_error.h"

#include "core/import/spreadsheet_reader.h"

#include <initializer_list>

#include "core/account/future_util.h"
#include "core/turnier/system_table.h"
#include "core/db/tables/tournaments.h"
#include "core/diagnostics/error_log.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/failure_texts.h"

namespace kx {

namespace {

void recordInErrorLog(const QString& raw) { ErrorLog::instance().record(raw, QStringLiteral("friendlyError")); }

// The error log hears every raw text unless something else was installed.
RawErrorReporter& reporterSlot() {
  // Set to the error log on first use, so reporting works without any set-up call.
  static RawErrorReporter r = recordInErrorLog;
  return r;
}

// The comparison is case-sensitive: callers pass text already in lower case, and the pieces must
// be lower case too.
bool containsAny(const QString& t, std::initializer_list<const char*> pieces) {
  for (const char* p : pieces)
    if (t.contains(QLatin1String(p))) return true;
  return false;
}

// Codes the store and the server refuse with, most specific first: a code
// that contains another ("user_not_found", "not_found") must come before it.
struct CodeText {
  // Must be written in lower case, because it is searched for in the lower-cased failure; a
  // capital letter here would never match.
  const char* piece;
  const Text* text;
};
// The table is walked from the top and matches anywhere in the text. "tournament_not_found"
// therefore meets its own entry before the bare "not_found" at the end; with that entry first,
// every such code would get the general sentence.
const CodeText kCodeTexts[] = {
    {"unsent_changes_of_another_account", &texts::failures::codeOtherAccountsChanges},
    {"organization_not_empty", &texts::failures::codeOrganizationNotEmpty},
    {"default_organization_protected", &texts::failures::codeDefaultOrganizationProtected},
    {"organization_not_found", &texts::failures::codeOrganizationNotFound},
    {"user_not_found", &texts::failures::codeUserNotFound},
    {"account_not_found", &texts::failures::codeUserNotFound},
    {"already_in_other_organization", &texts::failures::codeAlreadyInOtherOrganization},
    {"invalid_role", &texts::failures::codeInvalidRole},
    {"weak_password", &texts::failures::codeWeakPassword},
    {"name_email_required", &texts::failures::codeNameEmailRequired},
    {"name_required", &texts::failures::codeNameRequired},
    {"cloud_disabled", &texts::failures::codeCloudDisabled},
    {"tournament_has_results", &texts::failures::codeTournamentHasResults},
    {"tournament_has_games", &texts::failures::codeTournamentHasGames},
    {"tournament_not_found", &texts::failures::codeTournamentNotFound},
    {"player_not_in_tournament", &texts::failures::codePlayerNotInTournament},
    {"player_already_in_tournament", &texts::failures::codeAlreadyParticipant},
    {"already_participant", &texts::failures::codeAlreadyParticipant},
    {"participant_has_games", &texts::failures::codeParticipantHasGames},
    {"invalid_score", &texts::failures::codeInvalidScore},
    {"round_started", &texts::failures::codeRoundStarted},
    {"round_locked", &texts::failures::codeRoundLocked},
    {"later_round_played", &texts::failures::codeLaterRoundPlayed},
    {"team_drawn_twice", &texts::failures::codeTeamDrawnTwice},
    {"match_not_ready", &texts::failures::codeMatchNotReady},
    {"not_drawn", &texts::failures::codeNotDrawn},
    {"duplicate_cell", &texts::failures::codeDuplicateCell},
    {"slot must not exceed the row", &texts::failures::codeSlotBeyondRow},
    {"row and slot must be >= 1", &texts::failures::codeRowAndSlot},
    {"deadline_duplicate_day", &texts::failures::codeDeadlineDuplicateDay},
    {"invalid_join_code", &texts::failures::codeInvalidJoinCode},
    {"no_organization", &texts::failures::codeNoClub},
    {"read-only mode", &texts::failures::codeReadOnly},
    {"database_too_new", &texts::failures::tooNewText},
    {"file is not a database", &texts::failures::codeDatabaseDamaged},
    {"database disk image is malformed", &texts::failures::codeDatabaseDamaged},
    {"cannot create the folder of", &texts::failures::codeFolderNotWritable},
    {"cannot write /", &texts::failures::codeFolderNotWritable},
    {"list_file_nul", &texts::failures::codeListNul},
    {"list_file_control", &texts::failures::codeListControl},
    {"list_file_not_spreadsheet", &texts::failures::codeListNotSpreadsheet},
    // SQLite's own words for what the disk and the file did.
    {"database or disk is full", &texts::failures::codeDiskFull},
    {"no space left on device", &texts::failures::codeDiskFull},
    {"attempt to write a readonly database", &texts::failures::codeDatabaseReadOnly},
    {"unable to open database file", &texts::failures::codeDatabaseGone},
    {"disk i/o error", &texts::failures::codeDatabaseGone},
    {"not_found", &texts::failures::codeNotFound},
};

}  // namespace

// An empty function switches reporting off, since the callers test the slot before they use it.
void setFriendlyErrorReporter(RawErrorReporter reporter) { reporterSlot() = std::move(reporter); }

void reportFriendlyErrorsToErrorLog() { setFriendlyErrorReporter(recordInErrorLog); }

QString friendlyError(const AppLocalizations& l10n, const QString& failure) {
  // The reporter gets the text in its original case and before any matching, so even a failure
  // that ends in the generic sentence is recorded in full.
  if (reporterSlot()) reporterSlot()(failure);
  return friendlyErrorText(l10n, failure);
}

QString friendlyErrorText(const AppLocalizations& l10n, const QString& failure) {
  using namespace texts::shared;
  const QString t = failure.toLower();
  // Connection trouble is tested before everything else, so a text that names both a timeout and a
  // code such as "not_found" is shown as a missing connection.
  if (containsAny(
          t, {"socketexception", "failed host lookup", "network", "connection", "timeout", "timed out", "unreachable"}))
    return l10n(errNoConnection);
  // "session" counts only together with "expired"; either word alone says too little and falls
  // through to the later tests.
  if (containsAny(t, {"not_authenticated", "not logged in", "jwt"}) ||
      (t.contains(QLatin1String("session")) && t.contains(QLatin1String("expired"))))
    return l10n(errNotSignedIn);
  if (containsAny(t, {"not_admin", "not_authorized", "permission", "row-level security", "row level security", "rls",
                      "forbidden", "42501"}))
    return l10n(errNoPermission);
  if (t.contains(QLatin1String("email")) && containsAny(t, {"exist", "registered", "taken", "vergeben", "duplicate"}))
    return l10n(errEmailTaken);
  // Must stay ahead of the "name_taken" test: "username_taken" contains that piece as well and
  // would otherwise be reported as a taken name. A text that speaks of both email and username has
  // already been tried against the email rule.
  if (t.contains(QLatin1String("username")) && containsAny(t, {"exist", "taken", "duplicate"}))
    return l10n(errUsernameTaken);
  if (t.contains(QLatin1String("name_taken"))) return l10n(errNameTaken);
  if (t.contains(QLatin1String("invalid_name"))) return l10n(errInvalidName);
  // Reached only when none of the broader tests above matched, so a new code that contains one of
  // their pieces, such as "permission" or "network", never gets its own sentence from the table.
  for (const CodeText& c : kCodeTexts)
    if (t.contains(QLatin1String(c.piece))) return l10n(*c.text);
  // The technical text went to the reporter; it is no sentence for the member.
  return l10n(errGeneric);
}

QString notDrawnText(const AppLocalizations& l10n, int64_t type, int64_t system) {
  // A championship counts as played in groups whatever its system; the system's engine is asked
  // only for the other types.
  const bool groups = type == db::TournamentType::championship || systemRow(system).engine().playsInGroups();
  return l10n(groups ? texts::failures::drawGroupsFirst : texts::failures::drawFirstRound);
}

// The exception becomes text first, so this overload takes the route of matching pieces and not
// the typed branch for list faults.
QString friendlyError(const AppLocalizations& l10n, std::exception_ptr failure) {
  return friendlyError(l10n, account::failureText(failure));
}

QString friendlyError(const AppLocalizations& l10n, const std::exception& failure) {
  // The type is tested before the exception is reduced to what(), as the line number can only be
  // read from the object. This branch bypasses the text overload, so it has to call the reporter
  // itself.
  if (const auto* fault = dynamic_cast<const import::ListFileFault*>(&failure)) {
    if (reporterSlot()) reporterSlot()(QString::fromUtf8(failure.what()));
    return listFileFaultText(l10n, *fault);
  }
  return friendlyError(l10n, QString::fromUtf8(failure.what()));
}

QString listFileFaultText(const AppLocalizations& l10n, const import::ListFileFault& fault) {
  using namespace texts::failures;
  const Text& t = fault.kind() == import::ListFileFault::Kind::nul       ? codeListNul
                  : fault.kind() == import::ListFileFault::Kind::control ? codeListControl
                                                                         : codeListNotSpreadsheet;
  if (fault.line() < 1) return l10n(t);
  return l10n(listLineBefore) + QString::number(fault.line()) + l10n(listLineAfter) + l10n(t);
}

}  // namespace kx
