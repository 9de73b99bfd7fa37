#pragma once
// What the scoreboard control dialog computes without pixels: the settings
// that differ from the stored ones and per section, the send button's label,
// the documents of a remote command and of the scene list, the drop-downs'
// choices and the remote control's chips.
#include <QString>
#include <QStringList>
#include <vector>

#include "core/scoreboard/scoreboard_config.h"
#include "l10n/text.h"

namespace kx {
class AppLocalizations;
}

namespace kx::beamer {

struct ControlSection {
  QString id;
  QStringList keys;
};
// "display", "pages", "live", "anim", "extras", "standby" with their keys.
const std::vector<ControlSection>& controlSections();

// Keys (in document order) whose draft value differs from the stored one;
// the draft's sponsor text is the field's. Command and scenes never count.
QStringList changedKeys(const ScoreboardConfig& original, const ScoreboardConfig& draft, const QString& sponsorField);
int sectionChanges(const QStringList& changed, const QString& sectionId);
// "An Anzeigetafel senden", "1 Änderung senden", "3 Änderungen senden".
QString sendButtonLabel(int changed, const AppLocalizations& l10n);

// The stored document with a new command, numbered one above the stored one.
ScoreboardConfig commandDocument(const ScoreboardConfig& original, const QString& action);
// Another controller may have written since this one read `original`: every
// write goes onto the latest stored document and changes only its own part.
// `latest` with the settings this draft changed against `original`; its
// command and scenes stay the latest's. Also rebases a draft after a write.
ScoreboardConfig changesOnto(const ScoreboardConfig& latest, const ScoreboardConfig& original,
                             const ScoreboardConfig& draft, const QString& sponsorField);
// What is stored as this controller knows it: `original` (its own last read
// or write) with every value another controller changed since it last read
// `seen`; `latest` is the stored document now. A local copy may lag behind
// this controller's own writes, so it never takes them back.
ScoreboardConfig latestKnown(const ScoreboardConfig& original, const ScoreboardConfig& seen,
                             const ScoreboardConfig& latest);
// A command on the latest document, numbered above both the latest number and
// the one this controller last used, so that no two commands share a number.
ScoreboardConfig commandOnto(const ScoreboardConfig& latest, int64_t lastSeq, const QString& action);
// A scene's settings: the draft with the field's sponsor text, no scenes, no command.
ScoreboardConfig sceneSettings(const ScoreboardConfig& draft, const QString& sponsorField);
// The stored scenes without those of `name`, the new one last.
std::vector<ScoreboardScene> scenesWith(const std::vector<ScoreboardScene>& stored, const QString& name,
                                        const ScoreboardConfig& settings);
std::vector<ScoreboardScene> scenesWithout(const std::vector<ScoreboardScene>& stored, const QString& name);
// `settings` in place of the draft's, keeping its scenes and command.
ScoreboardConfig withSettingsOf(const ScoreboardConfig& draft, const ScoreboardConfig& settings);

// A drop-down's choices and the one it shows for a value (its fallback when
// the value is none of them).
struct DropChoice {
  double value;
  QString label;
};
std::vector<DropChoice> dropChoices(const QString& key, const AppLocalizations& l10n);
int shownChoice(const QString& key, double value, const AppLocalizations& l10n);

// The remote control's page chips, from the stored document.
struct RemoteChip {
  QString action;
  const Text* label;
  char32_t icon;
};
std::vector<RemoteChip> remoteChips(const ScoreboardConfig& original);

}  // namespace kx::beamer
