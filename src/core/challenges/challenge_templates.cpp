/*
 * Converts a challenge template between JSON text, a JSON object and the structs. Reading parses
 * the text, fills the template field by field and hands each list element to the award's own
 * reader; writing takes the same path back. A wrong type in a single award throws out of the whole
 * read, so no half-filled template is returned.
 */
#include "core/challenges/challenge_templates.h"

#include "core/challenges/json_fields.h"

namespace kx {
namespace {

// Absent text becomes null, which reads back as absent, while an empty string stays an empty
// string.
Json optionalText(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }

}  // namespace

ChallengeTemplateAward ChallengeTemplateAward::fromMap(const Json& map) {
  // Without this check a number or a list would read as an award made of defaults, since lookups
  // on a value that is no object find nothing.
  json_fields::object(map, "award");
  ChallengeTemplateAward a;
  a.title = json_fields::text(map, "title").value_or(QString());
  a.description = json_fields::text(map, "description");
  // Only JSON integers pass here: a tier of 2.0 throws.
  a.tier = json_fields::integer(map, "tier").value_or(0);
  a.minPoints = json_fields::integer(map, "minPoints").value_or(0);
  return a;
}

Json ChallengeTemplateAward::toMap() const {
  Json j = Json::object();
  j["title"] = title.toStdString();
  j["description"] = optionalText(description);
  j["tier"] = tier;
  j["minPoints"] = minPoints;
  return j;
}

ChallengeTemplateData ChallengeTemplateData::fromMap(const Json& map) {
  json_fields::object(map, "template");
  ChallengeTemplateData d;
  d.title = json_fields::text(map, "title").value_or(QString());
  d.description = json_fields::text(map, "description");
  d.measureLabel = json_fields::text(map, "measureLabel");
  // The fallbacks from here on repeat the struct's own defaults, so the two must be changed
  // together.
  d.difficulty = json_fields::integer(map, "difficulty").value_or(1);
  d.scoringMode = json_fields::integer(map, "scoringMode").value_or(0);
  d.requireWitness = json_fields::flag(map, "requireWitness").value_or(false);
  d.requirePhoto = json_fields::flag(map, "requirePhoto").value_or(false);
  d.diagramAsset = json_fields::text(map, "diagramAsset");
  d.catalogType = json_fields::text(map, "catalogType");
  if (const Json* awards = json_fields::member(map, "awards")) {
    // The loop below would also run over a JSON object, taking its member values as awards, so
    // other types have to be stopped first.
    if (!awards->is_array())
      throw TypeError(QStringLiteral("type '%1' is not a subtype of type 'List' of 'awards'")
                          .arg(QString::fromUtf8(awards->type_name())));
    for (const auto& a : *awards) d.awards.push_back(ChallengeTemplateAward::fromMap(a));
  }
  return d;
}

ChallengeTemplateData ChallengeTemplateData::fromJson(const QString& text) { return fromMap(json_fields::parse(text)); }

Json ChallengeTemplateData::toMap() const {
  Json j = Json::object();
  j["title"] = title.toStdString();
  j["description"] = optionalText(description);
  j["measureLabel"] = optionalText(measureLabel);
  j["difficulty"] = difficulty;
  j["scoringMode"] = scoringMode;
  j["requireWitness"] = requireWitness;
  j["requirePhoto"] = requirePhoto;
  j["diagramAsset"] = optionalText(diagramAsset);
  j["catalogType"] = optionalText(catalogType);
  // Made an array up front so that a template without awards writes [] and not null.
  Json list = Json::array();
  for (const auto& a : awards) list.push_back(a.toMap());
  j["awards"] = std::move(list);
  return j;
}

QString ChallengeTemplateData::toJson() const { return jsonToCompactString(toMap()); }

}  // namespace kx
