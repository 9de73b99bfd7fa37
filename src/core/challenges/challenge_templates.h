#pragma once
// A reusable blueprint of a club challenge, stored as compact JSON in a
// template row: texts, difficulty, scoring direction, evidence rules, diagram
// and awards, without dates, season or results.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/json.h"

namespace kx {

struct ChallengeTemplateAward {
  QString title;
  std::optional<QString> description;
  int64_t tier = 0;
  int64_t minPoints = 0;

  static ChallengeTemplateAward fromMap(const Json& map);
  Json toMap() const;
  bool operator==(const ChallengeTemplateAward&) const = default;
};

struct ChallengeTemplateData {
  QString title;
  std::optional<QString> description;
  std::optional<QString> measureLabel;
  int64_t difficulty = 1;
  int64_t scoringMode = 0;
  bool requireWitness = false;
  bool requirePhoto = false;
  std::optional<QString> diagramAsset;
  std::optional<QString> catalogType;
  std::vector<ChallengeTemplateAward> awards;

  // Missing or null members take their defaults; a member of the wrong JSON
  // type fails the whole read (TypeError), text that is no JSON a FormatError.
  static ChallengeTemplateData fromMap(const Json& map);
  static ChallengeTemplateData fromJson(const QString& text);
  // Every key in order, absent values as null.
  Json toMap() const;
  QString toJson() const;
  bool operator==(const ChallengeTemplateData&) const = default;
};

}  // namespace kx
