#pragma once
// The nine collectible artifacts: their catalogue (German names in every
// language) and their pictures.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kx {

enum class ArtifactRarity { rare, epic, legendary, mythic };

// "ArtifactRarity.rare" and so on.
QString toString(ArtifactRarity rarity);

struct ArtifactDef {
  QString key;
  QString name;
  QString description;
  ArtifactRarity rarity = ArtifactRarity::rare;
  std::optional<QString> asset() const;
};

// The nine entries in catalogue order.
const std::vector<ArtifactDef>& artifactCatalog();
const ArtifactDef* artifactDef(const QString& key);

class RewardAssets {
 public:
  // The nine keys in the order test data draws from.
  static const QStringList& artifactKeys();
  // "assets/challenge_rewards/svg/artifact_<key>.svg" for the nine keys, none otherwise.
  static std::optional<QString> artifactAsset(const QString& key);
};

}  // namespace kx
