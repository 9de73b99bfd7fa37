#pragma once
// What the member sees when the program cannot start: the reason in his
// language, in the application's own dialog, and what he can do about it.
#include <QString>
#include <exception>

#include "core/diagnostics/startup_failure.h"

class QWidget;

namespace kx {
class AppLocalizations;
class PreferenceStore;
namespace sync {
struct CarriedChanges;
}
}  // namespace kx

namespace kx::shell {

// The dialog's message: the reason, what to do, the file concerned.
QString startupFailureMessage(const StartupFailure& failure, const AppLocalizations& l);

// The language the member chose, read without writing anything; German when
// the preference file cannot be read.
const AppLocalizations& startupLanguage(const PreferenceStore* prefs);

// Shows the failure in a window of its own and waits for the member. Answers
// true when he chose to start afresh and the damaged database was set aside;
// false to quit. The database file is never changed, only moved aside.
// `setAside` takes the file's new name.
bool askAfterStartupFailure(const StartupFailure& failure, const AppLocalizations& l, QString* setAside = nullptr);

// Any failure before the first screen: recorded in the error log, then told
// the member in his stored language through askAfterStartupFailure (on the
// terminal, in his language, should even that dialog fail). Answers whether
// to try the start again; `setAside` takes the name of the file set aside.
bool explainStartupFailure(std::exception_ptr failure, QString* setAside = nullptr);

// What was carried from the file set aside into the fresh one, as the
// notice tells it; empty when there was nothing to tell.
QString carriedChangesMessage(const sync::CarriedChanges& carried, const QString& setAside, const AppLocalizations& l);
// Shows that notice over `window`.
void showCarriedChangesNotice(QWidget* window, const AppLocalizations& l, const QString& message);

// The notice of a settings folder that cannot be written: what it costs, what
// to check, the folder.
QString settingsNotSavedMessage(const AppLocalizations& l, const QString& settingsFile);
// Shows that notice over `window`; the run goes on.
void showSettingsNotSavedNotice(QWidget* window, const AppLocalizations& l, const QString& settingsFile);

}  // namespace kx::shell
