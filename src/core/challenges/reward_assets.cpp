/*
 * Holds a fixed table of artifact texts and rarities and derives a picture path from an artifact's
 * key. The key ties the pieces together: artifactDef searches the catalogue by it, and
 * ArtifactDef::asset passes it to RewardAssets, which checks it against a separate key list before
 * building the path. Both lists are built on first use and stay constant afterwards, so callers
 * get references rather than copies.
 */
#include "core/challenges/reward_assets.h"

namespace kx {

// The switch has no default, so a compiler with switch warnings enabled can point out an
// enumerator added later. Mythic leaves the switch and is returned after it, which gives every
// path a return value.
QString toString(ArtifactRarity rarity) {
  switch (rarity) {
    case ArtifactRarity::rare: return QStringLiteral("ArtifactRarity.rare");
    case ArtifactRarity::epic: return QStringLiteral("ArtifactRarity.epic");
    case ArtifactRarity::legendary: return QStringLiteral("ArtifactRarity.legendary");
    case ArtifactRarity::mythic: break;
  }
  return QStringLiteral("ArtifactRarity.mythic");
}

std::optional<QString> ArtifactDef::asset() const { return RewardAssets::artifactAsset(key); }

// A new artifact needs its key here and in artifactKeys. With an entry only here, artifactDef
// finds it but asset() returns nullopt.
const std::vector<ArtifactDef>& artifactCatalog() {
  static const std::vector<ArtifactDef> catalog = {
      {QStringLiteral("auge_des_tireurs"), QStringLiteral("Auge des Tireurs"),
       QStringLiteral("Für außergewöhnliche Treffsicherheit beim Schießen und präzise Treffer auf markierte Kugeln."),
       ArtifactRarity::epic},
      {QStringLiteral("flamme_des_tireurs"), QStringLiteral("Flamme des Tireurs"),
       QStringLiteral("Für kraftvolle, mutige und erfolgreiche Schüsse in entscheidenden Momenten."),
       ArtifactRarity::epic},
      {QStringLiteral("kompass_des_legers"), QStringLiteral("Kompass des Légeurs"),
       QStringLiteral(
           "Für kontrollierte Platzierung, saubere Linien und Kugeln, die genau dort landen, wo sie sollen."),
       ArtifactRarity::rare},
      {QStringLiteral("sanduhr_der_ausdauer"), QStringLiteral("Sanduhr der Ausdauer"),
       QStringLiteral("Für regelmäßige Teilnahme und lange Aktivitätsserien ohne Unterbrechung."),
       ArtifactRarity::rare},
      {QStringLiteral("schild_des_teamgeists"), QStringLiteral("Schild des Teamgeists"),
       QStringLiteral("Für Fairplay, Unterstützung anderer Spieler und starke Teamleistungen."), ArtifactRarity::rare},
      {QStringLiteral("stern_der_provence"), QStringLiteral("Stern der Provence"),
       QStringLiteral("Ein saisonales Relikt für besondere Leistungen in zeitlich begrenzten Events."),
       ArtifactRarity::epic},
      {QStringLiteral("krone_von_marseille"), QStringLiteral("Krone von Marseille"),
       QStringLiteral("Für herausragende Gesamtleistung und einen klaren Champion-Moment."), ArtifactRarity::legendary},
      {QStringLiteral("kelch_der_champions"), QStringLiteral("Kelch der Champions"),
       QStringLiteral("Für den Sieg in einer Meisterschaft, einem Turnier oder einer kompletten Challenge-Serie."),
       ArtifactRarity::legendary},
      {QStringLiteral("die_goldene_sau"), QStringLiteral("Die Goldene Sau"),
       QStringLiteral("Das seltene Relikt für Spieler, die eine Challenge als echte Boule-Legende abschließen."),
       ArtifactRarity::mythic},
  };
  return catalog;
}

// Compares keys exactly, including case. The pointer refers into the static catalogue, so the
// caller must not delete it; an unknown key gives nullptr.
const ArtifactDef* artifactDef(const QString& key) {
  for (const auto& d : artifactCatalog())
    if (d.key == key) return &d;
  return nullptr;
}

// The order differs from the catalogue: kompass_des_legers is second here and third there, so an
// index into one list does not fit the other.
const QStringList& RewardAssets::artifactKeys() {
  static const QStringList keys = {QStringLiteral("auge_des_tireurs"),      QStringLiteral("kompass_des_legers"),
                                   QStringLiteral("flamme_des_tireurs"),    QStringLiteral("sanduhr_der_ausdauer"),
                                   QStringLiteral("schild_des_teamgeists"), QStringLiteral("krone_von_marseille"),
                                   QStringLiteral("die_goldene_sau"),       QStringLiteral("kelch_der_champions"),
                                   QStringLiteral("stern_der_provence")};
  return keys;
}

std::optional<QString> RewardAssets::artifactAsset(const QString& key) {
  // Without this check any string would produce a path, even one with no artifact behind it.
  if (!artifactKeys().contains(key)) return std::nullopt;
  return QStringLiteral("assets/challenge_rewards/svg/artifact_") + key + QStringLiteral(".svg");
}

}  // namespace kx
