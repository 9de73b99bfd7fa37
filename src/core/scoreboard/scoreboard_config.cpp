/*
 * Converts the scoreboard settings between text, JSON and a value type, and compares and hashes
 * them. Each function expands KX_SCOREBOARD_FIELDS with its own small macros, so a field added to
 * that list is read, written, copied, compared and hashed without further edits here. `scenes` is
 * not in the list and is handled by hand each time. A scene holds a whole config, so reading,
 * writing, comparing and hashing all recurse.
 */
#include "core/scoreboard/scoreboard_config.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace kx {

namespace {

// Strict about the type: 1 or "true" gives the default, not true.
bool readBool(const Json& o, const char* key, bool d) {
  const auto it = o.find(key);
  return it != o.end() && it->is_boolean() ? it->get<bool>() : d;
}

int64_t readInt(const Json& o, const char* key, int64_t d) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return d;
  if (it->is_number_integer()) return it->get<int64_t>();
  if (it->is_number_unsigned()) return int64_t(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(INT64_MAX)));
  // Fractions are cut toward zero: 7.9 gives 7 and -7.9 gives -7.
  const double v = std::trunc(it->get<double>());
  if (!std::isfinite(v)) return d;
  // Casting a double outside the int64 range is undefined, so values are capped at 9.2e18, just
  // below 2^63.
  if (v >= 9.2e18) return INT64_MAX;
  if (v <= -9.2e18) return INT64_MIN;
  return int64_t(v);
}

double readReal(const Json& o, const char* key, double d) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return d;
  const double v = it->get<double>();
  return std::isfinite(v) ? v : d;
}

QString readText(const Json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

const ScoreboardConfig& ScoreboardConfig::defaults() {
  static const ScoreboardConfig d;
  return d;
}

ScoreboardConfig ScoreboardConfig::parse(const std::optional<QString>& text) {
  if (!text || text->trimmed().isEmpty()) return defaults();
  try {
    // With exceptions switched off, invalid text yields a discarded value, which is no object and
    // so ends in the defaults.
    const Json j = Json::parse(text->toStdString(), nullptr, false);
    if (!j.is_object()) return defaults();
    return fromMap(j);
  } catch (...) {
    return defaults();
  }
}

ScoreboardConfig ScoreboardConfig::fromMap(const Json& o) {
  ScoreboardConfig c;
  if (!o.is_object()) return c;
#define KX_SB_B(n, d) c.n = readBool(o, #n, d);
#define KX_SB_I(n, d) c.n = readInt(o, #n, d);
#define KX_SB_R(n, d) c.n = readReal(o, #n, d);
#define KX_SB_S(n) c.n = readText(o, #n);
  KX_SCOREBOARD_FIELDS(KX_SB_B, KX_SB_I, KX_SB_R, KX_SB_S)
#undef KX_SB_B
#undef KX_SB_I
#undef KX_SB_R
#undef KX_SB_S
  c.rotateSeconds = std::clamp<int64_t>(c.rotateSeconds, 5, 120);
  // Limits apply after reading, so a stored 0 becomes 1 here, while autoAdvanceSeconds may stay 0.
  c.pollSeconds = std::clamp<int64_t>(c.pollSeconds, 1, 60);
  c.autoAdvanceSeconds = std::clamp<int64_t>(c.autoAdvanceSeconds, 0, 3600);
  c.fontScale = std::clamp(c.fontScale, 0.8, 2.5);
  const auto it = o.find("scenes");
  // Entries that are not objects are skipped; the others keep their order.
  if (it != o.end() && it->is_array())
    for (const Json& e : *it)
      if (e.is_object()) c.scenes.push_back(ScoreboardScene::fromMap(e));
  return c;
}

// A scene without a usable config gets the defaults, and one without a name an empty name.
ScoreboardScene ScoreboardScene::fromMap(const Json& o) {
  ScoreboardScene s;
  s.name = readText(o, "name");
  const auto it = o.find("config");
  if (it != o.end() && it->is_object()) s.config = ScoreboardConfig::fromMap(*it);
  return s;
}

Json ScoreboardConfig::toMap() const {
  Json o = Json::object();
#define KX_SB_B(n, d) o[#n] = n;
#define KX_SB_I(n, d) o[#n] = n;
#define KX_SB_R(n, d) o[#n] = n;
#define KX_SB_S(n) o[#n] = n.toStdString();
  KX_SCOREBOARD_FIELDS(KX_SB_B, KX_SB_I, KX_SB_R, KX_SB_S)
#undef KX_SB_B
#undef KX_SB_I
#undef KX_SB_R
#undef KX_SB_S
  Json list = Json::array();
  for (const auto& s : scenes) {
    Json e = Json::object();
    e["name"] = s.name.toStdString();
    e["config"] = s.config.toMap();
    list.push_back(std::move(e));
  }
  o["scenes"] = std::move(list);
  return o;
}

QString ScoreboardConfig::toJson() const { return QString::fromStdString(toMap().dump()); }

// An unset change keeps the field, while a set but empty text clears it. Scenes are replaced as a
// whole list, not merged.
ScoreboardConfig ScoreboardConfig::copyWith(const ScoreboardConfigChanges& ch) const {
  ScoreboardConfig c = *this;
#define KX_SB_X(n, ...) \
  if (ch.n) c.n = *ch.n;
#define KX_SB_S(n) KX_SB_X(n)
  KX_SCOREBOARD_FIELDS(KX_SB_X, KX_SB_X, KX_SB_X, KX_SB_S)
#undef KX_SB_X
#undef KX_SB_S
  if (ch.scenes) c.scenes = *ch.scenes;
  return c;
}

bool ScoreboardConfig::operator==(const ScoreboardConfig& o) const {
#define KX_SB_B(n, d) &&n == o.n
#define KX_SB_I(n, d) &&n == o.n
#define KX_SB_R(n, d) &&n == o.n
#define KX_SB_S(n) &&n == o.n
  // The leading `true` lets every expanded field begin with &&. Scenes must match in order as
  // well.
  return true KX_SCOREBOARD_FIELDS(KX_SB_B, KX_SB_I, KX_SB_R, KX_SB_S) && scenes == o.scenes;
#undef KX_SB_B
#undef KX_SB_I
#undef KX_SB_R
#undef KX_SB_S
}

// Must cover no field that operator== ignores, or equal configs could hash differently.
size_t qHash(const ScoreboardConfig& c, size_t seed) {
  QtPrivate::QHashCombine h;
#define KX_SB_B(n, d) seed = h(seed, c.n);
#define KX_SB_I(n, d) seed = h(seed, qint64(c.n));
#define KX_SB_R(n, d) seed = h(seed, c.n);
#define KX_SB_S(n) seed = h(seed, c.n);
  KX_SCOREBOARD_FIELDS(KX_SB_B, KX_SB_I, KX_SB_R, KX_SB_S)
#undef KX_SB_B
#undef KX_SB_I
#undef KX_SB_R
#undef KX_SB_S
  size_t scenes = 0;
  // Folded in one after the other, so the order of the scenes counts, as it does in operator==.
  for (const auto& s : c.scenes) scenes = h(h(scenes, s.name), qHash(s.config));
  return h(seed, scenes);
}

}  // namespace kx
