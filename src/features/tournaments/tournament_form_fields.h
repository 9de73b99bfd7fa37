#pragma once
// The tournament form fields the create and the edit screen share: format,
// system and variant choices, rounds and time-limit chips, the maximum of
// teams, the venue and catering rows and the fee field's filter. Each field
// takes its value, whether it reacts, and what a choice does.
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/users.h"
#include "core/db/tables/venues.h"
#include "core/repositories/users_repository.h"
#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace kx::tsetup {

// The "Erweitert" switch of a form's tab row: icon, label and switch under
// the explaining tooltip. Switching is no change of the tournament.
struct AdvancedToggle {
  QWidget* widget = nullptr;
  QLabel* label = nullptr;
  kit::ToggleSwitch* toggle = nullptr;
};
AdvancedToggle makeAdvancedToggle(const AppThemeData& theme, QWidget* parent);

// Systems a form offers: under supermêlée round robin ("Standard") and
// Formule 4, otherwise the nine systems in their usual order.
std::vector<int64_t> offeredSystems(int64_t variant);

// "Spielform": Einzel, Doublette, Triplette; "Einzel" is left out under
// supermêlée except for a mini tournament.
QWidget* teamSizeField(int64_t teamSize, int64_t variant, bool mini, bool enabled, std::function<void(int)> pick,
                       const AppThemeData& theme);
// "Spielsystem" showing `system` when offered, else the first offered one.
kit::DropdownField* systemField(int64_t system, int64_t variant, bool enabled, std::function<void(int64_t)> pick,
                                const AppThemeData& theme);
// "Spielvariante": formée or supermêlée.
kit::DropdownField* variantField(int64_t variant, bool enabled, std::function<void(int64_t)> pick,
                                 const AppThemeData& theme);
// The info button that explains `system`; none for a system without an explanation.
QWidget* systemExplainerButton(QWidget* dialogParent, int64_t system, const AppThemeData& theme);
// "Welches System passt?" and "Regeln" side by side.
QWidget* systemGuideButtons(bool advisorEnabled, std::function<void()> advisor, std::function<void()> rules,
                            const AppThemeData& theme);
// "Runden:" with chips 2 to 7 for Swiss, else 2 to 9; `shown` is selected.
QWidget* roundsField(int64_t shown, int64_t system, bool enabled, std::function<void(int)> pick,
                     const AppThemeData& theme);
// "Zeitlimit pro Runde (min)": "Kein Limit" and 30 to 70 in steps of 5.
QWidget* timeLimitField(std::optional<int64_t> limit, bool enabled, std::function<void(std::optional<int64_t>)> pick,
                        const AppThemeData& theme);
// "Aufnahmen nach Zeitablauf" 0, 1, 2 with the help text of the value.
QWidget* endsAfterField(int64_t value, bool enabled, std::function<void(int)> pick, const AppThemeData& theme);
// "Max. Teams" chips 4 to 128; tapping the selected chip again means none.
QWidget* maxTeamsField(std::optional<int64_t> selected, bool enabled, std::function<void(std::optional<int64_t>)> pick,
                       const AppThemeData& theme);
// "Spielort": "Kein Spielort" and the venues; an unknown id shows the first entry.
kit::DropdownField* venueField(const std::vector<db::Venue>& venues, const std::optional<QString>& venueId,
                               bool enabled, std::function<void(std::optional<QString>)> pick,
                               const AppThemeData& theme);
// The venue (where the club keeps venues and has one) above the lanes a round
// of `neededLanes` takes; a venue change goes to `pickVenue`, the lanes to `pickLanes`.
std::vector<QWidget*> venueAndLanes(providers::ProviderContainer& c, const std::vector<db::Venue>& venues,
                                    bool venuesOn, const std::optional<QString>& venueId, const QStringList& laneIds,
                                    int neededLanes, bool enabled,
                                    std::function<void(std::optional<QString>)> pickVenue,
                                    std::function<void(const QStringList&)> pickLanes, const AppThemeData& theme);
// The same for a staged form holding `venueId` and `laneIds` and choosing its venue.
template <class Form>
std::vector<QWidget*> venueAndLanesOf(providers::ProviderContainer& c, const std::vector<db::Venue>& venues,
                                      bool venuesOn, Form& form, int neededLanes, std::function<void()> changed,
                                      const AppThemeData& theme) {
  return venueAndLanes(
      c, venues, venuesOn, form.venueId, form.laneIds, neededLanes, true,
      [&form, changed](std::optional<QString> id) {
        form.chooseVenue(id);
        changed();
      },
      [&form, changed](const QStringList& ids) {
        form.laneIds = ids;
        changed();
      },
      theme);
}
// The catering kind and the map-search menu; the search stays usable when the
// kind does not react.
QWidget* cateringKindRow(std::optional<int64_t> kind, bool enabled, std::function<void(int64_t)> pick,
                         std::function<void(const QString& word)> search, const AppThemeData& theme);
// Opens the web map search for the word near the chosen venue's address;
// a failure shows "Karte konnte nicht geöffnet werden." on `host`.
void searchCateringNear(QWidget* host, const std::vector<db::Venue>& venues, const std::optional<QString>& venueId,
                        const QString& word);
// One director of the directors card: the user's id and display name.
struct DirectorRow {
  QString userId;
  QString name;
};
// "Turnierleiter": the add button, the explanation and the rows, or
// "Keine Turnierleiter zugewiesen."; the buttons react only when `enabled`.
QWidget* directorsCard(const std::vector<DirectorRow>& rows, bool enabled, std::function<void()> add,
                       std::function<void(const QString& userId)> remove, const AppThemeData& theme);
// The display name of a user id among the users, "—" when missing.
QString directorName(const std::vector<UserWithPlayer>& users, const QString& userId);
// Users of role 2 not linked yet, by display name compared lower-cased.
std::vector<db::User> directorCandidates(const std::vector<UserWithPlayer>& users, const QStringList& linked);
// "Turnierleiter hinzufügen": the chosen user's id, none when dismissed.
std::optional<QString> pickDirector(QWidget* parent, const std::vector<db::User>& candidates,
                                    const AppThemeData& theme);
// What the system block shows of a form, and whether it reacts.
struct SystemBlockValues {
  int64_t teamSize = 1;
  int64_t variant = 0;
  int64_t system = 0;
  bool mini = false;
  bool editable = true;
  bool showsRounds = false;
  int64_t rounds = 0;
  std::optional<int64_t> roundTimeLimit;
  int64_t endsAfterTimeLimit = 1;
  // The create screen has the variant beside the system, the edit screen above it.
  bool variantBesideSystem = false;
};
// Where each of the system block's choices goes.
struct SystemBlockChoices {
  std::function<void(int)> teamSize;
  std::function<void(int64_t)> system;
  std::function<void(int64_t)> variant;
  std::function<void(int)> rounds;
  std::function<void(std::optional<int64_t>)> timeLimit;
  std::function<void(int)> endsAfter;
  std::function<void()> advisor;
  std::function<void()> rules;
};
// The choices written into a staged form: `form` takes the team size, system,
// variant and advisor's pick, `values` holds the rounds, the time limit and
// what ends a round at it (the form itself, or its current values).
template <class Form, class Values>
SystemBlockChoices systemChoicesOf(Form& form, Values& values, std::function<void()> changed,
                                   std::function<void()> advisor, std::function<void()> rules) {
  SystemBlockChoices on;
  on.teamSize = [&form, changed](int n) {
    form.chooseTeamSize(n);
    changed();
  };
  on.system = [&form, changed](int64_t s) {
    form.chooseSystem(s);
    changed();
  };
  on.variant = [&form, changed](int64_t x) {
    form.chooseVariant(x);
    changed();
  };
  on.rounds = [&values, changed](int n) {
    values.rounds = n;
    changed();
  };
  on.timeLimit = [&values, changed](std::optional<int64_t> n) {
    values.roundTimeLimit = n;
    changed();
  };
  on.endsAfter = [&values, changed](int n) {
    values.endsAfterTimeLimit = n;
    changed();
  };
  on.advisor = std::move(advisor);
  on.rules = std::move(rules);
  return on;
}
// The system block of a team tournament's form, top to bottom: the team
// size, the system with its explainer and the variant (the latter from two
// players a team), the advisor and rules buttons, rounds (where the system
// plans them) beside the time limit, and with a limit what ends a round and
// the count-up switch bound to `countUp` (`changed` after a switch).
std::vector<QWidget*> systemBlock(QWidget* dialogParent, const SystemBlockValues& v, const SystemBlockChoices& on,
                                  bool& countUp, const std::function<void()>& changed, const AppThemeData& theme);
// The catalogue's rules of the system and variant, where it has them.
void openSystemRulesOf(QWidget* from, int64_t system, int64_t variant);
// The system advisor; its pick (system and variant) goes to `apply` while `from` stands.
void askSystemAdvisor(QWidget* from, std::function<void(std::optional<int64_t>, std::optional<int64_t>)> apply);
// "Buchholz" with the explanation of the system's row.
QString buchholzExplanation(int64_t system);
// "Auslosungsmuster" of the Swiss rounds, the four patterns.
kit::DropdownField* pairingPatternField(int64_t pattern, bool enabled, std::function<void(int64_t)> pick,
                                        const AppThemeData& theme);
// Digits, "." and "," only: no sign and no exponent, so no negative fee.
void restrictToFeeInput(QLineEdit* edit);
// The help text of the points-to-win, points-per-win and ends-after chips.
QString endsAfterHelp(int value);

}  // namespace kx::tsetup
