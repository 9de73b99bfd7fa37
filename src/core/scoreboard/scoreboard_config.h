#pragma once
// The one settings document of every scoreboard and presentation screen of a
// club: display, pages, live effects, sponsor content, the one-shot remote
// command with its number, and named scenes. Read leniently (a value of the
// wrong type takes its default, numbers are clamped to their ranges) and
// written back in a fixed key order.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/util/json.h"

namespace kx {

// X(type, name, default) in the document's fixed order (without `scenes`).
#define KX_SCOREBOARD_FIELDS(B, I, R, S) \
  B(rotatePanel, true)                   \
  I(rotateSeconds, 15)                   \
  R(fontScale, 1.0)                      \
  B(showClock, true)                     \
  B(stageBackground, true)               \
  B(showWeather, true)                   \
  I(autoAdvanceSeconds, 0)               \
  I(pollSeconds, 3)                      \
  B(pageLanes, true)                     \
  B(pageHistory, true)                   \
  B(pageTrophies, true)                  \
  B(pageRules, true)                     \
  B(pageBrotzeit, false)                 \
  B(pageBracket, true)                   \
  B(scoreCountUp, true)                  \
  B(leaderGlow, true)                    \
  B(newLeaderFlash, true)                \
  B(roundProgress, true)                 \
  B(drawShow, true)                      \
  B(fannyAnimation, true)                \
  B(updateCue, true)                     \
  B(awardsFireworks, true)               \
  B(closingCeremony, true)               \
  B(summaryJump, true)                   \
  B(featuredMatch, true)                 \
  B(ticker, true)                        \
  B(dayRecords, true)                    \
  B(tableMovement, true)                 \
  B(sound, false)                        \
  S(sponsorText)                         \
  S(sponsorLogo)                         \
  S(action)                              \
  I(actionSeq, 0)

struct ScoreboardScene;
struct ScoreboardConfigChanges;

struct ScoreboardConfig {
#define KX_SB_B(n, d) bool n = d;
#define KX_SB_I(n, d) int64_t n = d;
#define KX_SB_R(n, d) double n = d;
#define KX_SB_S(n) QString n;
  KX_SCOREBOARD_FIELDS(KX_SB_B, KX_SB_I, KX_SB_R, KX_SB_S)
#undef KX_SB_B
#undef KX_SB_I
#undef KX_SB_R
#undef KX_SB_S
  std::vector<ScoreboardScene> scenes;

  // The shared default document.
  static const ScoreboardConfig& defaults();
  // Defaults for none, blank, invalid or non-object text; never fails.
  static ScoreboardConfig parse(const std::optional<QString>& text);
  static ScoreboardConfig fromMap(const Json& object);
  // The 34 keys in their fixed order.
  Json toMap() const;
  // Compact JSON of toMap(); fontScale always as a real number.
  QString toJson() const;
  // A new value with the given fields replaced, not clamped:
  // `c.copyWith({.action = "next", .actionSeq = c.actionSeq + 1})`.
  ScoreboardConfig copyWith(const ScoreboardConfigChanges& changes) const;

  bool operator==(const ScoreboardConfig& o) const;
  bool operator!=(const ScoreboardConfig& o) const { return !(*this == o); }
};

struct ScoreboardScene {
  QString name;
  ScoreboardConfig config;
  static ScoreboardScene fromMap(const Json& object);
  bool operator==(const ScoreboardScene& o) const { return name == o.name && config == o.config; }
};

// One optional value per field, named and ordered like the keys.
struct ScoreboardConfigChanges {
#define KX_SB_B(n, d) std::optional<bool> n;
#define KX_SB_I(n, d) std::optional<int64_t> n;
#define KX_SB_R(n, d) std::optional<double> n;
#define KX_SB_S(n) std::optional<QString> n;
  KX_SCOREBOARD_FIELDS(KX_SB_B, KX_SB_I, KX_SB_R, KX_SB_S)
#undef KX_SB_B
#undef KX_SB_I
#undef KX_SB_R
#undef KX_SB_S
  std::optional<std::vector<ScoreboardScene>> scenes;
};

size_t qHash(const ScoreboardConfig& c, size_t seed = 0);

}  // namespace kx
