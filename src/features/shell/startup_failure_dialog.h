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
bool askAfterStartupFailure(const StartupFailure& failure, const AppLocalizations& l);

// Any failure before the first screen: recorded in the error log, then told
// the member in his stored language through askAfterStartupFailure (on the
// terminal, in his language, should even that dialog fail). Answers whether
// to try the start again.
bool explainStartupFailure(std::exception_ptr failure);

// The notice of a settings folder that cannot be written: what it costs, what
// to check, the folder.
QString settingsNotSavedMessage(const AppLocalizations& l, const QString& settingsFile);
// Shows that notice over `window`; the run goes on.
void showSettingsNotSavedNotice(QWidget* window, const AppLocalizations& l, const QString& settingsFile);

}  // namespace kx::shell
