/*
 * Defines the tournaments table and converts two of its text columns, round_params and lane_ids,
 * to and from lists. parseRoundParamsText reads each member through roundParamsInt, so one
 * unreadable member is lost without discarding its round. The writers return no value for an empty
 * result, and the readers turn that back into an empty list.
 */
#include "core/db/tables/tournaments.h"

namespace kx::db {
KX_DEFINE_TABLE(Tournament, TournamentsCompanion, KX_TOURNAMENTS_COLUMNS, "tournaments")
}  // namespace kx::db

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/util/text.h"

namespace kx::db {

std::optional<int64_t> roundParamsInt(const Json& value) {
  if (value.is_number_integer()) {
    // An unsigned value above the int64_t maximum would wrap to a negative number in the
    // conversion below.
    if (value.is_number_unsigned() && value.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      return std::nullopt;
    return value.get<int64_t>();
  }
  if (value.is_number_float()) {
    // Truncation gives 12 for 12.9 and 0 for -0.5. The limits lie just inside the int64_t range
    // (about 9.22e18), because casting a double beyond it is undefined.
    const double d = std::trunc(value.get<double>());
    // Outside the integer range (or not a number) there is no sound integer.
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) return std::nullopt;
    return int64_t(d);
  }
  if (value.is_string()) {
    bool ok = false;
    // Text must be a whole number: "12" is read, while "12.5" gives no value although the JSON
    // number 12.5 gives 12.
    const qlonglong n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok, 10);
    if (ok) return int64_t(n);
  }
  return std::nullopt;
}

RoundParamsEntries parseRoundParamsText(const std::optional<QString>& text) {
  RoundParamsEntries out;
  if (!text || isBlank(*text)) return out;
  // Without exceptions, malformed text yields a discarded value, which is_object() rejects along
  // with arrays and scalars.
  const Json j = Json::parse(text->toStdString(), nullptr, /*allow_exceptions=*/false);
  if (!j.is_object()) return out;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = false;
    const qlonglong round = QString::fromStdString(it.key()).toLongLong(&ok, 10);
    if (!ok || !it.value().is_object()) continue;
    const Json& v = it.value();
    auto member = [&v](const char* name) -> std::optional<int64_t> {
      auto m = v.find(name);
      return m == v.end() ? std::nullopt : roundParamsInt(*m);
    };
    RoundParamsEntry e{member("tl"), member("ea"), member("pw")};
    // Different keys can name the same round: "1" and "01" both convert to 1.
    auto same = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == round; });
    if (same != out.end()) {
      same->second = e;
    } else {
      out.emplace_back(int64_t(round), e);
    }
  }
  return out;
}

std::optional<QString> roundParamsText(const RoundParamsEntries& entries) {
  if (entries.empty()) return std::nullopt;
  Json j = Json::object();
  for (const auto& [round, e] : entries) {
    // An entry with no members set is still written, as {}, so its round survives a write and a
    // read.
    Json v = Json::object();
    if (e.tl) v["tl"] = *e.tl;
    if (e.ea) v["ea"] = *e.ea;
    if (e.pw) v["pw"] = *e.pw;
    j[std::to_string(round)] = v;
  }
  return QString::fromStdString(j.dump());
}

QStringList splitLaneIds(const std::optional<QString>& text) {
  QStringList out;
  if (!text) return out;
  for (const QString& piece : text->split(QLatin1Char(','))) {
    const QString id = trimText(piece);
    if (!id.isEmpty()) out << id;
  }
  return out;
}

// Unlike joinMemberIds, this keeps repeated ids.
std::optional<QString> joinLaneIds(const QStringList& ids) {
  QStringList kept;
  for (const QString& id : ids) {
    const QString t = trimText(id);
    if (!t.isEmpty()) kept << t;
  }
  if (kept.isEmpty()) return std::nullopt;
  return kept.join(QLatin1Char(','));
}

}  // namespace kx::db
