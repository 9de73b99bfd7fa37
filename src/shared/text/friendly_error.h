#pragma once
// One short, localised sentence for any caught failure.
#include <QString>
#include <cstdint>
#include <exception>
#include <functional>

namespace kx {

class AppLocalizations;
namespace import {
class ListFileFault;
}

// The screen text for a failure's text form. The raw text goes to the error
// reporter (see setFriendlyErrorReporter) before it is turned into words.
QString friendlyError(const AppLocalizations& l10n, const QString& failure);
QString friendlyError(const AppLocalizations& l10n, const std::exception& failure);
QString friendlyError(const AppLocalizations& l10n, std::exception_ptr failure);
// The same words without handing the raw text on, for callers that record it
// themselves (with more to say about where it came from).
QString friendlyErrorText(const AppLocalizations& l10n, const QString& failure);

// Why a list file was not read, with its line where one applies.
QString listFileFaultText(const AppLocalizations& l10n, const import::ListFileFault& fault);

// A refused start of a tournament not drawn yet: a championship or poule
// tournament draws its groups first, the other systems their first round.
QString notDrawnText(const AppLocalizations& l10n, int64_t type, int64_t system);

// Where friendlyError hands the raw technical text; the application's error
// log (source "friendlyError") unless another reporter is installed.
using RawErrorReporter = std::function<void(const QString& rawText)>;
void setFriendlyErrorReporter(RawErrorReporter reporter);
// Puts the error log back as the reporter.
void reportFriendlyErrorsToErrorLog();

}  // namespace kx
