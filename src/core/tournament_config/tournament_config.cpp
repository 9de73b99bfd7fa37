/*
 * Converts a tournament's settings to a JSON object and back. Reading starts from a
 * default-constructed config and overwrites the fields for which the map holds a value, so a
 * preset lacking some keys still loads. The type checks sit in two read helpers, which return
 * nothing for a missing or null key and throw for a value they cannot use. Each key is spelled
 * once per direction and both spellings must stay identical, since a mismatch reads as a missing
 * key and raises no error.
 */
#include "core/tournament_config/tournament_config.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/util/errors.h"

namespace kx {

namespace {

[[noreturn]] void wrongType(const char* key, const char* expected) {
  throw InvalidDataException(
      QStringLiteral("tournament config \"%1\" must be %2").arg(QString::fromUtf8(key), QString::fromUtf8(expected)));
}

std::optional<int64_t> readInt(const Json& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  // This test comes first because is_number_integer also holds for unsigned values, and reading
  // one above the int64_t maximum as signed would wrap to a negative number.
  if (it->is_number_unsigned()) {
    const uint64_t u = it->get<uint64_t>();
    if (u > uint64_t(std::numeric_limits<int64_t>::max())) wrongType(key, "an integer");
    return int64_t(u);
  }
  if (it->is_number_integer()) return it->get<int64_t>();
  // Fractions are cut towards zero, so 4.9 becomes 4 and -4.9 becomes -4. The limit lies just
  // under 2^63, about 9.223e18, because casting a double beyond the int64_t range is undefined.
  if (it->is_number_float()) {
    const double d = std::trunc(it->get<double>());
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) wrongType(key, "an integer");
    return int64_t(d);
  }
  wrongType(key, "a number");
}

std::optional<bool> readBool(const Json& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  // Numbers are not taken as truth values: 1 or 0 throws just as a text does.
  if (!it->is_boolean()) wrongType(key, "a boolean");
  return it->get<bool>();
}

Json orNull(const std::optional<int64_t>& v) { return v ? Json(*v) : Json(nullptr); }

}  // namespace

Json TournamentConfig::toMap() const {
  Json m = Json::object();
  m["type"] = type;
  m["teamSize"] = teamSize;
  m["tournamentSystem"] = tournamentSystem;
  m["variant"] = variant;
  m["tieBreak"] = tieBreak;
  m["rounds"] = orNull(rounds);
  m["roundTimeLimit"] = orNull(roundTimeLimit);
  m["endsAfterTimeLimit"] = endsAfterTimeLimit;
  m["pointsToWin"] = pointsToWin;
  m["pointsWin"] = pointsWin;
  m["entryFeeCents"] = orNull(entryFeeCents);
  m["maxTeams"] = orNull(maxTeams);
  m["maxParticipants"] = orNull(maxParticipants);
  m["assignLanesOnDraw"] = assignLanesOnDraw;
  m["keepGroupsTogether"] = keepGroupsTogether;
  m["showOnScoreboard"] = showOnScoreboard;
  m["autoDelete"] = autoDelete;
  m["swissBuchholz"] = swissBuchholz;
  m["swissPairingPattern"] = swissPairingPattern;
  m["swissAvoidRepeats"] = swissAvoidRepeats;
  m["swissAvoidDoubleByes"] = swissAvoidDoubleByes;
  m["manualPairing"] = manualPairing;
  m["helpersEnabled"] = helpersEnabled;
  return m;
}

TournamentConfig TournamentConfig::fromMap(const Json& map) {
  TournamentConfig c;
  if (!map.is_object()) throw InvalidDataException(QStringLiteral("tournament config must be a JSON object"));
  // Keeps the default on null, so a null teamSize stays 3, whereas a null rounds, assigned
  // straight from readInt, is empty.
  auto setInt = [&](int64_t& field, const char* key) {
    if (auto v = readInt(map, key)) field = *v;
  };
  auto setBool = [&](bool& field, const char* key) {
    if (auto v = readBool(map, key)) field = *v;
  };
  setInt(c.type, "type");
  setInt(c.teamSize, "teamSize");
  setInt(c.tournamentSystem, "tournamentSystem");
  setInt(c.variant, "variant");
  setInt(c.tieBreak, "tieBreak");
  c.rounds = readInt(map, "rounds");
  c.roundTimeLimit = readInt(map, "roundTimeLimit");
  setInt(c.endsAfterTimeLimit, "endsAfterTimeLimit");
  setInt(c.pointsToWin, "pointsToWin");
  setInt(c.pointsWin, "pointsWin");
  c.entryFeeCents = readInt(map, "entryFeeCents");
  c.maxTeams = readInt(map, "maxTeams");
  c.maxParticipants = readInt(map, "maxParticipants");
  setBool(c.assignLanesOnDraw, "assignLanesOnDraw");
  setBool(c.keepGroupsTogether, "keepGroupsTogether");
  setBool(c.showOnScoreboard, "showOnScoreboard");
  setBool(c.autoDelete, "autoDelete");
  setBool(c.swissBuchholz, "swissBuchholz");
  setInt(c.swissPairingPattern, "swissPairingPattern");
  setBool(c.swissAvoidRepeats, "swissAvoidRepeats");
  setBool(c.swissAvoidDoubleByes, "swissAvoidDoubleByes");
  setBool(c.manualPairing, "manualPairing");
  setBool(c.helpersEnabled, "helpersEnabled");
  return c;
}

}  // namespace kx
