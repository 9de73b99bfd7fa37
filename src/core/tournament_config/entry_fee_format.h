#pragma once
// Entry fees are whole cents; these turn them into what fee fields show and
// read back what a director typed.
#include <QString>
#include <cstdint>
#include <optional>

namespace kx {

class AppLocalizations;

// "" for none or 0, else the locale's currency form with "€" and two decimals.
QString formatEntryFee(const AppLocalizations& l10n, std::optional<int64_t> cents);
// Cents of a typed fee: "€" and blanks dropped, a trailing ",-" means whole
// euros, a comma or a point is the decimal separator; none when nothing or no
// number remains (a thousands separator makes the text unreadable).
std::optional<int64_t> entryFeeCentsFromInput(const QString& text);
// "" for none or 0, else euros with two decimals and a point ("12.50").
QString entryFeeInputFromCents(std::optional<int64_t> cents);

}  // namespace kx
