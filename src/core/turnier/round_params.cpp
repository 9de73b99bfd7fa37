/*
 * Lays per-round overrides over a tournament's defaults. Reading and writing share the keys tl, ea
 * and pw, so parseOverrides and _encodeEntry have to change together. Unreadable input never
 * raises an error here: it is skipped and the default stays.
 */
#include "core/turnier/round_params.h"

#include <cmath>
#include <limits>

namespace kx {

namespace {

std::optional<int64_t> parseDecimal(const QString& text) {
  bool ok = false;
  const qlonglong v = text.toLongLong(&ok, 10);
  if (!ok) return std::nullopt;
  return int64_t(v);
}

}  // namespace

RoundParams RoundParams::defaultsOf(const RoundSettingsSource& t) {
  RoundParams p;
  // A limit below 1 counts as no limit, which matches the 0 that _encodeEntry writes for a missing
  // one.
  if (t.roundTimeLimit && *t.roundTimeLimit >= 1) p.timeLimit = *t.roundTimeLimit;
  p.endsAfterTimeLimit = t.endsAfterTimeLimit.value_or(2);
  p.pointsToWin = t.pointsToWin.value_or(13);
  return p;
}

std::optional<int64_t> RoundParams::_asInt(const Json& value) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      // Checked before the cast, since an unsigned value above the int64 maximum would turn
      // negative.
      const uint64_t u = value.get<uint64_t>();
      if (u > uint64_t(std::numeric_limits<int64_t>::max())) return std::nullopt;
      return int64_t(u);
    }
    return value.get<int64_t>();
  }
  if (value.is_number_float()) {
    // Fractions are cut toward zero, so 12.9 reads as 12.
    const double d = std::trunc(value.get<double>());
    // Out-of-range numbers cannot be a round setting; treat them as unreadable.
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
    return int64_t(d);
  }
  if (value.is_string()) return parseDecimal(QString::fromStdString(value.get<std::string>()));
  return std::nullopt;
}

RoundParams::Overrides RoundParams::parseOverrides(const std::optional<QString>& text, const RoundParams& defaults) {
  Overrides result;
  if (!text || text->trimmed().isEmpty()) return result;
  // With exceptions switched off, broken text comes back as a discarded value and yields no
  // overrides.
  const Json doc = Json::parse(text->toStdString(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return result;
  for (const auto& [key, value] : doc.items()) {
    const auto round = parseDecimal(QString::fromStdString(key));
    if (!round || !value.is_object()) continue;
    // Starting from the defaults lets an entry be partial: {"3":{"pw":11}} changes only the points
    // of round 3.
    RoundParams p = defaults;
    const auto tl = value.contains("tl") ? _asInt(value["tl"]) : std::nullopt;
    // A tl of 0 removes the limit even if the defaults have one; an absent tl keeps the default.
    if (tl) p.timeLimit = *tl < 1 ? std::nullopt : std::optional<int64_t>(*tl);
    if (const auto ea = value.contains("ea") ? _asInt(value["ea"]) : std::nullopt) p.endsAfterTimeLimit = *ea;
    if (const auto pw = value.contains("pw") ? _asInt(value["pw"]) : std::nullopt) p.pointsToWin = *pw;
    bool replaced = false;
    // Different keys can name the same round, such as "1" and "01". The later one replaces the
    // earlier in place, so a round appears once.
    for (auto& entry : result) {
      if (entry.first == *round) {
        entry.second = p;
        replaced = true;
        break;
      }
    }
    if (!replaced) result.emplace_back(*round, p);
  }
  return result;
}

RoundParams RoundParams::resolve(const RoundSettingsSource& tournament, int64_t round) {
  const RoundParams defaults = defaultsOf(tournament);
  for (const auto& [r, p] : parseOverrides(tournament.roundParams, defaults))
    if (r == round) return p;
  return defaults;
}

Json RoundParams::_encodeEntry(const RoundParams& value) {
  Json entry = Json::object();
  entry["tl"] = value.timeLimit.value_or(0);
  entry["ea"] = value.endsAfterTimeLimit;
  entry["pw"] = value.pointsToWin;
  return entry;
}

std::optional<QString> RoundParams::upsertOverride(const RoundSettingsSource& tournament, int64_t round,
                                                   const RoundParams& value) {
  const RoundParams defaults = defaultsOf(tournament);
  Json out = Json::object();
  for (const auto& [r, p] : parseOverrides(tournament.roundParams, defaults)) out[std::to_string(r)] = _encodeEntry(p);
  const std::string key = std::to_string(round);
  // A value equal to the defaults is stored as no entry, so that round follows later changes of
  // the defaults. Other entries are written with all three fields and no longer do.
  if (value == defaults) out.erase(key);
  else out[key] = _encodeEntry(value);
  if (out.empty()) return std::nullopt;
  return jsonToCompactString(out);
}

}  // namespace kx
