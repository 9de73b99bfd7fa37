#pragma once
// The ready-made boules exercises shipped with the application, each with its
// diagram; an entry turns into a challenge template.
#include <QString>
#include <cstdint>
#include <vector>

#include "core/challenges/challenge_templates.h"
#include "core/util/json.h"

namespace kx {

inline const QString kBouleCatalogAsset = QStringLiteral("assets/challenge_boule/data/boule_challenges.json");

struct BouleCatalogReward {
  QString title;
  static BouleCatalogReward fromJson(const Json& map);
};

struct BouleCatalogChallenge {
  QString id;
  QString title;
  QString type;
  QString description;
  int64_t points = 100;
  BouleCatalogReward reward;
  QString mainSvg;  // asset path of the SVG diagram
  QString diagramType = QStringLiteral("default");

  static BouleCatalogChallenge fromJson(const Json& map);
  // 1 (lower is better) for the diagram types "naehe", "abstand" and "zeit".
  int64_t scoringMode() const;
  // Difficulty 1 to 5 from the points, one award worth 6 × the difficulty.
  ChallengeTemplateData toTemplateData() const;
};

// Throws FormatError or TypeError for a malformed catalogue.
std::vector<BouleCatalogChallenge> parseBouleCatalog(const QString& text);
// The shipped catalogue, read once per process; a failed read is not kept.
const std::vector<BouleCatalogChallenge>& loadBouleCatalog();
// The PNG beside an SVG diagram: the first "/svg/" becomes "/png/", every
// ".svg" becomes ".png".
QString bouleDiagramImageAsset(const QString& svgPath);
// The Qt resource path of an application asset path.
QString assetResourcePath(const QString& assetPath);

}  // namespace kx
