#pragma once
// What makes two seasons of a club clash: a name equal apart from letter
// case and surrounding spaces, or exactly the same period.
#include <QString>

#include "core/util/errors.h"

namespace kx {

enum class SeasonConflictField { name, dates };

// "SeasonConflictField.name" or "SeasonConflictField.dates".
QString toString(SeasonConflictField field);

class DuplicateSeasonException : public KxError {
 public:
  // `existingName` as stored, untrimmed.
  DuplicateSeasonException(SeasonConflictField field, QString existingName);
  SeasonConflictField field() const { return field_; }
  const QString& existingName() const { return existingName_; }

 private:
  SeasonConflictField field_;
  QString existingName_;
};

// The name as seasons are compared: trimmed, lower case.
QString seasonNameKey(const QString& name);

}  // namespace kx
