#pragma once
// One short, localised sentence for any caught failure.
#include <QString>
#include <exception>
#include <functional>

namespace kx {

class AppLocalizations;

// The screen text for a failure's text form. The raw text goes to the error
// reporter (see setFriendlyErrorReporter) before it is turned into words.
QString friendlyError(const AppLocalizations& l10n, const QString& failure);
QString friendlyError(const AppLocalizations& l10n, const std::exception& failure);

// Where friendlyError hands the raw technical text (the application's error
// log); without a reporter the text is only dropped from the screen.
using RawErrorReporter = std::function<void(const QString& rawText)>;
void setFriendlyErrorReporter(RawErrorReporter reporter);
// Installs the application's error log as the reporter (source "friendlyError").
void reportFriendlyErrorsToErrorLog();

}  // namespace kx
