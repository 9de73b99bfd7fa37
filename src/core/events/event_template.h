#pragma once
// The content of an event template: the settings of an event form without
// its dates. Stored as compact JSON text with its thirteen keys in a fixed order.
#include <QString>
#include <optional>

#include "core/util/json.h"

namespace kx::events {

struct EventTemplateData {
  QString title;
  std::optional<QString> description;
  std::optional<QString> location;
  int64_t kind = 0;
  int64_t signupMode = 0;
  std::optional<int64_t> capacity;
  std::optional<int64_t> reminderDaysBefore;
  std::optional<int64_t> respondReminderDaysBefore;
  int64_t recurrenceKind = 0;
  std::optional<int64_t> recurrenceInterval;
  std::optional<QString> recurrenceWeekdays;
  std::optional<QString> targetGroupIds;
  std::optional<QString> imageData;

  // Every key present, none written as null.
  Json toMap() const;
  QString toJson() const;
  // Missing keys and nulls take their defaults; a value of another type, or a
  // text that is not a JSON object, throws InvalidDataException.
  static EventTemplateData fromMap(const Json& map);
  static EventTemplateData fromJson(const QString& text);

  bool operator==(const EventTemplateData&) const = default;
};

}  // namespace kx::events
