/*
 * Reads the exercise catalogue from a Qt resource, checks and fills in each entry, and maps
 * entries to template data. loadBouleCatalog hands the file's text to parseBouleCatalog, which
 * builds each entry through the fromJson methods, and keeps the finished list for later calls.
 * toTemplateData works on an entry already read, so defaults set during reading flow into the
 * template.
 */
#include "core/challenges/boule_catalog.h"

#include <QFile>
#include <memory>

#include "core/challenges/json_fields.h"

namespace kx {

BouleCatalogReward BouleCatalogReward::fromJson(const Json& map) {
  BouleCatalogReward r;
  r.title = json_fields::text(map, "title").value_or(QString());
  // Present but unused; still checked, as the catalogue promises their type.
  json_fields::text(map, "kind");
  json_fields::text(map, "rarity");
  return r;
}

BouleCatalogChallenge BouleCatalogChallenge::fromJson(const Json& map) {
  json_fields::object(map, "catalogue entry");
  BouleCatalogChallenge c;
  c.id = json_fields::text(map, "id").value_or(QString());
  c.title = json_fields::text(map, "title").value_or(QString());
  c.type = json_fields::text(map, "type").value_or(QString());
  c.description = json_fields::text(map, "description").value_or(QString());
  c.points = json_fields::truncatedInt(map, "points").value_or(100);
  // Stands in for a missing "reward" or "graphics", so absent objects get their defaults by the
  // same path as absent fields.
  static const Json empty = Json::object();
  const Json* reward = json_fields::objectMember(map, "reward");
  c.reward = BouleCatalogReward::fromJson(reward ? *reward : empty);
  const Json* graphics = json_fields::objectMember(map, "graphics");
  c.mainSvg = json_fields::text(graphics ? *graphics : empty, "mainSvg").value_or(QString());
  c.diagramType = json_fields::text(graphics ? *graphics : empty, "diagramType").value_or(QStringLiteral("default"));
  // The number is read only for its check; the value is dropped.
  if (const Json* rules = json_fields::objectMember(map, "rules")) json_fields::number(*rules, "attempts");
  return c;
}

int64_t BouleCatalogChallenge::scoringMode() const {
  return diagramType == QLatin1String("naehe") || diagramType == QLatin1String("abstand") ||
                 diagramType == QLatin1String("zeit")
             ? 1
             : 0;
}

ChallengeTemplateData BouleCatalogChallenge::toTemplateData() const {
  // Each limit belongs to the higher step: 149 points give difficulty 2 and an award of 12, 150
  // give 3 and 18. From 300 on it stays at 5, so an award is worth at most 30.
  const int64_t difficulty = points < 120 ? 1 : points < 150 ? 2 : points < 200 ? 3 : points < 300 ? 4 : 5;
  ChallengeTemplateData d;
  d.title = title;
  d.description = description;
  d.difficulty = difficulty;
  d.scoringMode = scoringMode();
  d.diagramAsset = mainSvg;
  d.catalogType = type;
  d.awards.push_back(ChallengeTemplateAward{reward.title, std::nullopt, 0, 6 * difficulty});
  return d;
}

std::vector<BouleCatalogChallenge> parseBouleCatalog(const QString& text) {
  const Json decoded = json_fields::parse(text);
  if (!decoded.is_array()) {
    throw TypeError(
        QStringLiteral("type '%1' is not a subtype of type 'List'").arg(QString::fromUtf8(decoded.type_name())));
  }
  std::vector<BouleCatalogChallenge> out;
  out.reserve(decoded.size());
  // An entry that throws ends the whole parse; no partial list is returned.
  for (const auto& e : decoded) out.push_back(BouleCatalogChallenge::fromJson(e));
  return out;
}

const std::vector<BouleCatalogChallenge>& loadBouleCatalog() {
  static std::unique_ptr<const std::vector<BouleCatalogChallenge>> kept;
  if (kept) return *kept;
  QFile f(assetResourcePath(kBouleCatalogAsset));
  if (!f.open(QIODevice::ReadOnly)) {
    throw KxError(QStringLiteral("Unable to load asset: ") + kBouleCatalogAsset);
  }
  auto parsed =
      std::make_unique<const std::vector<BouleCatalogChallenge>>(parseBouleCatalog(QString::fromUtf8(f.readAll())));
  // Set only after parsing has succeeded, so a throw above leaves it empty and the next call tries
  // again. It is not replaced afterwards, which keeps returned references valid.
  kept = std::move(parsed);
  return *kept;
}

QString bouleDiagramImageAsset(const QString& svgPath) {
  QString out = svgPath;
  const auto at = out.indexOf(QLatin1String("/svg/"));
  // 5 is the length of "/svg/". "a/svg/b.svg" becomes "a/png/b.png"; a path without that folder
  // still gets the new ending.
  if (at >= 0) out.replace(at, 5, QStringLiteral("/png/"));
  out.replace(QLatin1String(".svg"), QLatin1String(".png"));
  return out;
}

QString assetResourcePath(const QString& assetPath) { return QStringLiteral(":/") + assetPath; }

}  // namespace kx
