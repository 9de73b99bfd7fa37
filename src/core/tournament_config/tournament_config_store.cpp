/*
 * Keeps the named presets as one JSON array in a single text preference. Saving and removing read
 * the whole array, drop the entries whose name matches regardless of case, and write the whole
 * array back. Both work on raw JSON entries rather than converted presets, so an entry that
 * listing skips as incomplete or damaged survives a change to another one.
 */
#include "core/tournament_config/tournament_config_store.h"

#include <algorithm>

#include "core/util/errors.h"

namespace kx {

namespace {

bool nameMatches(const Json& entry, const QString& lowerName) {
  auto it = entry.find("name");
  if (it == entry.end() || !it->is_string()) return false;  // odd entries are kept, never matched
  return QString::fromStdString(it->get<std::string>()).toLower() == lowerName;
}

}  // namespace

// Absent or empty text counts as readable with no entries; ok turns false just for text that is
// not a JSON array. Only remove asks for it.
std::vector<Json> LocalTournamentConfigStore::_read(bool* ok) const {
  if (ok) *ok = true;
  std::vector<Json> entries;
  const auto text = prefs_.getString(QString::fromLatin1(kPresetsKey));
  if (!text || text->isEmpty()) return entries;
  const Json doc = Json::parse(text->toStdString(), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    if (ok) *ok = false;
    return entries;
  }
  // Array elements that are not objects are dropped here, so the next write loses them for good.
  for (const Json& e : doc)
    if (e.is_object()) entries.push_back(e);
  return entries;
}

void LocalTournamentConfigStore::_write(const std::vector<Json>& entries) {
  Json doc = Json::array();
  for (const Json& e : entries) doc.push_back(e);
  prefs_.setString(QString::fromLatin1(kPresetsKey), jsonToCompactString(doc));
}

std::vector<SavedTournamentConfig> LocalTournamentConfigStore::list() {
  std::vector<SavedTournamentConfig> presets;
  for (const Json& e : _read()) {
    auto name = e.find("name");
    auto config = e.find("config");
    if (name == e.end() || !name->is_string() || config == e.end() || !config->is_object()) continue;
    try {
      presets.push_back({QString::fromStdString(name->get<std::string>()), TournamentConfig::fromMap(*config)});
    } catch (const InvalidDataException&) {
      // One damaged preset must not hide the others.
    }
  }
  // Lowercasing puts "alpha" before "Beta", which plain code unit order would reverse; names equal
  // but for case keep their stored order.
  std::stable_sort(presets.begin(), presets.end(), [](const SavedTournamentConfig& x, const SavedTournamentConfig& y) {
    return QString::compare(x.name.toLower(), y.name.toLower(), Qt::CaseSensitive) < 0;
  });
  return presets;
}

void LocalTournamentConfigStore::save(const QString& name, const TournamentConfig& config) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  // An unreadable stored value is replaced rather than blocking every save.
  std::vector<Json> entries = _read();
  const QString lower = trimmed.toLower();
  // Saving "Club" over "club" leaves one entry, with the new spelling and at the end of the array.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Json& e) { return nameMatches(e, lower); }),
                entries.end());
  Json entry = Json::object();
  entry["name"] = trimmed;
  entry["config"] = config.toMap();
  entries.push_back(std::move(entry));
  _write(entries);
}

void LocalTournamentConfigStore::remove(const QString& name) {
  bool readable = true;
  std::vector<Json> entries = _read(&readable);
  if (!readable) return;  // nothing we could delete; leave the stored text as it is
  const QString lower = name.toLower();
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Json& e) { return nameMatches(e, lower); }),
                entries.end());
  _write(entries);
}

}  // namespace kx
