/*
 * Compares and combines scoreboard settings as plain values, so that the dialog's counts, labels
 * and written documents follow from its arguments alone. changedKeys is the base: its list gives
 * the number for sendButtonLabel, is split up by sectionChanges and tells changesOnto which values
 * to carry over. Documents are merged through their toMap form, key by key, and turned back with
 * fromMap. latestKnown yields a base of the kind that changesOnto and commandOnto build on. The
 * sponsor text travels as its own argument and replaces the draft's before anything is compared or
 * saved.
 */
#include "features/beamer/scoreboard_control_logic.h"

#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/widgets/icons.h"

namespace kx::beamer {

namespace tr = texts::scoreboardRemote;
namespace tc = texts::scoreboardControl;

// The keys must be spelled as toMap writes them, because sectionChanges matches them as strings. A
// changed key listed in no section still counts in the total but in no section's number.
const std::vector<ControlSection>& controlSections() {
  static const std::vector<ControlSection> sections{
      {"display",
       {"rotatePanel", "rotateSeconds", "fontScale", "autoAdvanceSeconds", "pollSeconds", "showClock",
        "stageBackground"}},
      {"pages", {"pageLanes", "pageHistory", "pageTrophies", "pageRules", "pageBrotzeit", "pageBracket"}},
      {"live", {"scoreCountUp", "leaderGlow", "newLeaderFlash", "roundProgress"}},
      {"anim", {"drawShow", "fannyAnimation", "updateCue", "awardsFireworks", "closingCeremony", "summaryJump"}},
      {"extras", {"featuredMatch", "ticker", "dayRecords", "tableMovement", "sound", "sponsorText", "sponsorLogo"}},
      {"standby", {"showWeather"}},
  };
  return sections;
}

QStringList changedKeys(const ScoreboardConfig& original, const ScoreboardConfig& draft, const QString& sponsorField) {
  const Json a = original.toMap();
  const Json b = draft.copyWith({.sponsorText = sponsorField}).toMap();
  QStringList out;
  for (auto it = b.begin(); it != b.end(); ++it) {
    // Leaving these three out also protects them in changesOnto, which copies only reported keys:
    // a draft's older command or scene list can't replace the latest one.
    if (it.key() == "action" || it.key() == "actionSeq" || it.key() == "scenes") continue;
    const auto other = a.find(it.key());
    // A key the original lacks counts as changed. One that only the original has goes unreported,
    // since the loop walks the draft's keys.
    if (other == a.end() || *other != it.value()) out << QString::fromStdString(it.key());
  }
  return out;
}

int sectionChanges(const QStringList& changed, const QString& sectionId) {
  for (const auto& s : controlSections())
    if (s.id == sectionId) {
      int n = 0;
      for (const auto& k : changed) n += s.keys.contains(k) ? 1 : 0;
      return n;
    }
  // An id that matches no section gives 0, the same as a section without changes.
  return 0;
}

QString sendButtonLabel(int n, const AppLocalizations& l) {
  if (n == 0) return l(tc::sendNone);
  if (n == 1) return l(tc::sendOne);
  return l(tc::sendMany).arg(n);
}

ScoreboardConfig commandDocument(const ScoreboardConfig& original, const QString& action) {
  return original.copyWith({.action = action, .actionSeq = original.actionSeq + 1});
}

ScoreboardConfig changesOnto(const ScoreboardConfig& latest, const ScoreboardConfig& original,
                             const ScoreboardConfig& draft, const QString& sponsorField) {
  const QStringList keys = changedKeys(original, draft, sponsorField);
  if (keys.isEmpty()) return latest;
  Json out = latest.toMap();
  const Json mine = draft.copyWith({.sponsorText = sponsorField}).toMap();
  // Only the changed keys are overwritten. If the draft moved rotateSeconds from 15 to 30 while
  // the latest document has showClock turned off, the result has both. Where both changed the same
  // key, the draft's value wins.
  for (const auto& k : keys) out[k.toStdString()] = mine[k.toStdString()];
  return ScoreboardConfig::fromMap(out);
}

ScoreboardConfig latestKnown(const ScoreboardConfig& original, const ScoreboardConfig& seen,
                             const ScoreboardConfig& latest) {
  Json out = original.toMap();
  const Json before = seen.toMap();
  const Json now = latest.toMap();
  for (auto it = now.begin(); it != now.end(); ++it) {
    if (it.key() == "action" || it.key() == "actionSeq") continue;
    const auto was = before.find(it.key());
    // A value counts as another controller's change only if it differs from what was last seen.
    // With original 30, seen 15 and latest 15, the copy merely lags and 30 stays; with latest 20,
    // the 20 is taken. Scenes are compared and taken as one whole list.
    if (was == before.end() || *was != it.value()) out[it.key()] = it.value();
  }
  // The command goes by its number, not by comparison with seen: from original 7, a latest 6 or 7
  // changes nothing, while 8 brings its action and number over together.
  if (latest.actionSeq > original.actionSeq) {
    out["action"] = now["action"];
    out["actionSeq"] = now["actionSeq"];
  }
  return ScoreboardConfig::fromMap(out);
}

ScoreboardConfig commandOnto(const ScoreboardConfig& latest, int64_t lastSeq, const QString& action) {
  // With latest 5 and lastSeq 7 the command gets 8; counting from the latest alone would give 6, a
  // number already passed.
  return latest.copyWith({.action = action, .actionSeq = std::max(latest.actionSeq, lastSeq) + 1});
}

ScoreboardConfig sceneSettings(const ScoreboardConfig& draft, const QString& sponsorField) {
  // Emptying the scenes keeps a saved scene from carrying the whole scene list inside itself.
  return draft.copyWith(
      {.sponsorText = sponsorField, .action = QString(), .actionSeq = 0, .scenes = std::vector<ScoreboardScene>{}});
}

std::vector<ScoreboardScene> scenesWith(const std::vector<ScoreboardScene>& stored, const QString& name,
                                        const ScoreboardConfig& settings) {
  // Saving under an existing name replaces that scene and moves it to the end: A saved over A, B
  // gives B, A.
  std::vector<ScoreboardScene> out = scenesWithout(stored, name);
  out.push_back({name, settings});
  return out;
}

std::vector<ScoreboardScene> scenesWithout(const std::vector<ScoreboardScene>& stored, const QString& name) {
  std::vector<ScoreboardScene> out;
  for (const auto& s : stored)
    if (s.name != name) out.push_back(s);
  return out;
}

ScoreboardConfig withSettingsOf(const ScoreboardConfig& draft, const ScoreboardConfig& settings) {
  // A scene from sceneSettings holds an empty command, number 0 and no scenes, so taking it over
  // unchanged would wipe all three from the draft.
  return settings.copyWith({.action = draft.action, .actionSeq = draft.actionSeq, .scenes = draft.scenes});
}

std::vector<DropChoice> dropChoices(const QString& key, const AppLocalizations& l) {
  std::vector<DropChoice> out;
  auto seconds = [](int v) { return QString::number(v) + QStringLiteral(" s"); };
  if (key == QLatin1String("rotateSeconds")) {
    for (int v : {10, 15, 20, 30, 45, 60}) out.push_back({double(v), seconds(v)});
  } else if (key == QLatin1String("fontScale")) {
    out = {{1.0, l(tc::fontNormal)},
           {1.25, l(tc::fontLarge)},
           {1.5, l(tc::fontVeryLarge)},
           {2.0, QStringLiteral("200 %")},
           {2.5, QStringLiteral("250 %")}};
  } else if (key == QLatin1String("autoAdvanceSeconds")) {
    out.push_back({0, l(tc::off)});
    for (int v : {30, 60, 120, 300})
      out.push_back({double(v), v >= 60 ? QString::number(v / 60) + QStringLiteral(" min") : seconds(v)});
  } else if (key == QLatin1String("pollSeconds")) {
    for (int v : {1, 2, 3, 5, 10, 15, 30, 60}) out.push_back({double(v), seconds(v)});
  }
  return out;
}

int shownChoice(const QString& key, double value, const AppLocalizations& l) {
  const auto choices = dropChoices(key, l);
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value == value) return int(i);
  // These fallbacks must themselves be among the choices. A rotateSeconds of 17 shows 15, at index
  // 1; a pollSeconds of 4 shows 3, at index 2.
  const double fallback = key == QLatin1String("rotateSeconds")        ? 15
                          : key == QLatin1String("fontScale")          ? 1.0
                          : key == QLatin1String("autoAdvanceSeconds") ? 0
                                                                       : 3;
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value == fallback) return int(i);
  // Reached for a key without choices, where the list is empty, so 0 is then no valid index into
  // it.
  return 0;
}

std::vector<RemoteChip> remoteChips(const ScoreboardConfig& o) {
  std::vector<RemoteChip> out{{QStringLiteral("show:live"), &tr::live, kit::icons::scoreboardLive}};
  if (o.pageLanes) out.push_back({QStringLiteral("show:lanes"), &tr::lanes, kit::icons::viewColumn});
  if (o.pageHistory) out.push_back({QStringLiteral("show:history"), &tr::history, kit::icons::history});
  if (o.pageTrophies) out.push_back({QStringLiteral("show:trophies"), &tr::trophies, kit::icons::trophy});
  if (o.pageRules) out.push_back({QStringLiteral("show:rules"), &tr::rules, kit::icons::gavel});
  if (o.pageBrotzeit) out.push_back({QStringLiteral("show:brotzeit"), &tr::brotzeit, kit::icons::dining});
  if (o.pageBracket) out.push_back({QStringLiteral("show:bracket"), &tr::bracket, kit::icons::accountTree});
  if (o.dayRecords) out.push_back({QStringLiteral("show:records"), &tr::records, kit::icons::celebration});
  // Either a text or a logo is enough; a text of blanks alone doesn't count.
  if (!o.sponsorText.trimmed().isEmpty() || !o.sponsorLogo.isEmpty())
    out.push_back({QStringLiteral("show:sponsor"), &tr::sponsors, kit::icons::handshake});
  return out;
}

}  // namespace kx::beamer
