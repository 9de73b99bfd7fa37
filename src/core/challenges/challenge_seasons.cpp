/*
 * Names the conflict kinds, builds the exception's message from kind and existing name, and
 * reduces season names to comparable keys.
 */
#include "core/challenges/challenge_seasons.h"

#include "core/util/text.h"

namespace kx {

QString toString(SeasonConflictField field) {
  return field == SeasonConflictField::name ? QStringLiteral("SeasonConflictField.name")
                                            : QStringLiteral("SeasonConflictField.dates");
}

// The base is initialised first, so the message copies existingName before it is moved into the
// member.
DuplicateSeasonException::DuplicateSeasonException(SeasonConflictField field, QString existingName)
    : KxError(QStringLiteral("DuplicateSeasonException(") + toString(field) + QStringLiteral(", ") + existingName +
              QLatin1Char(')')),
      field_(field),
      existingName_(std::move(existingName)) {}

QString seasonNameKey(const QString& name) { return trimText(name).toLower(); }

}  // namespace kx
