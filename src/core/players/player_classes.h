#pragma once
// Player classes by age and gender: the player's `ageClass` code and a club
// challenge's eligible classes as comma-separated text.
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace kx {

class AppLocalizations;

namespace PlayerClasses {
// Codes 1 to 6.
bool isValid(std::optional<int> code);
}  // namespace PlayerClasses

QList<int> parsePlayerClasses(const std::optional<QString>& text);
// Valid codes once each, ascending, joined by ","; none when nothing is left.
std::optional<QString> encodePlayerClasses(const QList<int>& codes);
// languageCode is the active localisation's language ("fr", "en"; anything
// else is German). None for an absent or invalid code.
std::optional<QString> playerClassLabel(const QString& languageCode, std::optional<int> code);
// The label in the language of the active localisation.
std::optional<QString> playerClassLabel(const AppLocalizations& l10n, std::optional<int> code);

}  // namespace kx
