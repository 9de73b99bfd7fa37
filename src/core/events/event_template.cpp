/*
 * Converts event form settings to JSON and back. Writing goes from toMap to toJson; reading goes
 * from fromJson to fromMap, where optText and optInt check each value's type. Key names are
 * spelled out separately on both sides and must match, because a key that is not found silently
 * reads as its default. Bad input surfaces as InvalidDataException whether the syntax or a value's
 * type is at fault.
 */
#include "core/events/event_template.h"

#include "core/util/errors.h"

namespace kx::events {

namespace {

Json text(const std::optional<QString>& v) { return v ? Json(toStd(*v)) : Json(nullptr); }
Json number(const std::optional<int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

// Being noreturn, it lets the readers below use the value right after their type check.
[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw InvalidDataException(
      QStringLiteral("EventTemplateData: \"%1\" is not %2").arg(QLatin1String(key), QLatin1String(expected)));
}

// Treats a missing key and a JSON null alike. The pointer refers into `map` and is valid only as
// long as that object is.
const Json* lookUp(const Json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<QString> optText(const Json& map, const char* key) {
  const Json* v = lookUp(map, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongType(key, "a text");
  return fromStd(v->get<std::string>());
}

std::optional<int64_t> optInt(const Json& map, const char* key) {
  const Json* v = lookUp(map, key);
  if (!v) return std::nullopt;
  // A number written with a fraction, such as 3.0, is refused rather than rounded.
  if (!v->is_number_integer()) wrongType(key, "an integer");
  return v->get<int64_t>();
}

}  // namespace

// A new field has to be added here and in fromMap; the defaulted comparison picks it up by itself.
Json EventTemplateData::toMap() const {
  Json j = Json::object();
  j["title"] = toStd(title);
  j["description"] = text(description);
  j["location"] = text(location);
  j["kind"] = kind;
  j["signupMode"] = signupMode;
  j["capacity"] = number(capacity);
  j["reminderDaysBefore"] = number(reminderDaysBefore);
  j["respondReminderDaysBefore"] = number(respondReminderDaysBefore);
  j["recurrenceKind"] = recurrenceKind;
  j["recurrenceInterval"] = number(recurrenceInterval);
  j["recurrenceWeekdays"] = text(recurrenceWeekdays);
  j["targetGroupIds"] = text(targetGroupIds);
  j["imageData"] = text(imageData);
  return j;
}

QString EventTemplateData::toJson() const { return jsonToCompactString(toMap()); }

EventTemplateData EventTemplateData::fromMap(const Json& map) {
  if (!map.is_object()) throw InvalidDataException(QStringLiteral("EventTemplateData: not a JSON object"));
  EventTemplateData d;
  d.title = optText(map, "title").value_or(QString());
  d.description = optText(map, "description");
  d.location = optText(map, "location");
  d.kind = optInt(map, "kind").value_or(0);
  d.signupMode = optInt(map, "signupMode").value_or(0);
  d.capacity = optInt(map, "capacity");
  d.reminderDaysBefore = optInt(map, "reminderDaysBefore");
  d.respondReminderDaysBefore = optInt(map, "respondReminderDaysBefore");
  d.recurrenceKind = optInt(map, "recurrenceKind").value_or(0);
  d.recurrenceInterval = optInt(map, "recurrenceInterval");
  d.recurrenceWeekdays = optText(map, "recurrenceWeekdays");
  d.targetGroupIds = optText(map, "targetGroupIds");
  d.imageData = optText(map, "imageData");
  return d;
}

EventTemplateData EventTemplateData::fromJson(const QString& text) {
  Json j;
  try {
    j = Json::parse(text.toStdString());
  } catch (const Json::parse_error& e) {
    throw InvalidDataException(QStringLiteral("EventTemplateData: %1").arg(QString::fromUtf8(e.what())));
  }
  // Valid JSON can still be refused here: "[]" parses but is not an object.
  return fromMap(j);
}

}  // namespace kx::events
