#pragma once
// Small rules of the editing forms: the e-mail rule, the name formatter, the
// group filter of player lists and the module names of the permission editor.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace kx {

class AppLocalizations;
namespace db {
struct Player;
struct PlayerGroup;
}  // namespace db

// The trimmed text matches ^[^@\s]+@[^@\s]+\.[^@\s]+$.
bool isValidEmail(const QString& text);
// "Pflichtfeld" for an empty required field, "Ungültige E-Mail-Adresse" for a
// text that breaks the rule, none when valid.
std::optional<QString> validateEmailField(const std::optional<QString>& text, const AppLocalizations& l10n,
                                          bool required = true);
// Upper-cases the first non-blank character (one code unit); the rest stays.
QString capitalizeFirstLetter(const QString& text);

// True without a selected group; else when one of the player's groups has it.
bool playerMatchesGroupFilter(const QString& playerId, const std::optional<QString>& groupId,
                              const QHash<QString, std::vector<QString>>& groupIdsByPlayer);

// Module keys in their fixed order.
const std::vector<QString>& moduleKeys();
QString moduleAreaLabel(const AppLocalizations& l10n, const QString& key);
// The Material icon code point of a module.
char32_t moduleAreaIcon(const QString& key);

}  // namespace kx
