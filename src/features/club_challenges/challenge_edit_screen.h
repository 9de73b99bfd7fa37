#pragma once
// The one form on which a club challenge is created or changed: texts, unit,
// difficulty, cadence, points, scoring, season, steps and tip, classes,
// groups, evidence, score tiers and period. A new challenge or a draft can be
// saved and activated in one step, which also tells the members.
#include <QDate>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/challenges/challenge_tiers.h"
#include "features/club_challenges/challenge_pages.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {
class FormSection;
}

namespace kx::clubchallenges {

// The six period presets, in chip order, as first and last day.
enum class PeriodPreset { thisWeek, nextWeek, fourteenDays, inFourteenDays, thisMonth, nextMonth };
std::pair<QDate, QDate> presetRange(PeriodPreset preset, QDate today);

// The rows that read as tiers, in screen order; a tier that comes back with
// the value and points of a stored one keeps that one's label.
std::vector<ScoreTier> tiersFromRows(const std::vector<std::pair<QString, QString>>& rows,
                                     const std::vector<ScoreTier>& stored);

class ChallengeEditScreen : public QWidget {
  Q_OBJECT
 public:
  ChallengeEditScreen(providers::ProviderContainer& c, const EditorStart& start, QWidget* parent = nullptr);

  // ---- the form, for tests ----
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* descriptionField() const { return description_; }
  QLineEdit* measureField() const { return measure_; }
  QLineEdit* pointsField() const { return points_; }
  QPlainTextEdit* stepsField() const { return steps_; }
  QPlainTextEdit* tipField() const { return tip_; }
  QComboBox* seasonBox() const { return season_; }
  QCheckBox* witnessSwitch() const { return witness_; }
  QCheckBox* photoSwitch() const { return photo_; }
  QPushButton* saveButton() const { return saveButton_; }
  QPushButton* activateButton() const { return activateButton_; }
  FormSection* groupsSection() const { return groupsSection_; }
  QLabel* tierCounter() const { return tierCounter_; }
  QPushButton* addTierButton() const { return addTier_; }
  QLabel* diagram() const { return diagram_; }
  int64_t difficulty() const { return difficulty_; }
  int64_t cadence() const { return cadence_; }
  int64_t scoringMode() const { return scoringMode_; }
  std::optional<QDate> start() const { return start_; }
  std::optional<QDate> end() const { return end_; }
  const QList<int>& classes() const { return classes_; }
  const QStringList& groupIds() const { return groups_; }
  int tierRowCount() const { return int(tierRows_.size()); }
  std::pair<QLineEdit*, QLineEdit*> tierRow(int i) const { return tierRows_.at(size_t(i)); }
  bool isEdit() const { return editing_.has_value(); }

  void setDifficulty(int64_t d);
  void setCadence(int64_t c);
  void setScoringMode(int64_t m);
  void toggleClass(int code);
  void toggleGroup(const QString& id);
  void tapUnit(const QString& unit);
  void applyPreset(PeriodPreset p);
  void setStart(std::optional<QDate> d);
  void setEnd(std::optional<QDate> d);
  void addTierRow(const QString& value = {}, const QString& points = {});
  void removeTierRow(int i);
  void newSeason();
  void save(bool activate);

 private:
  void refresh();
  void rebuildUnits();
  void rebuildSeasons();
  void rebuildGroups();
  void rebuildTiers();
  void rebuildPeriod();
  void pickDate(bool isStart);

  ChallengeSession s_;
  EditorStart start0_;
  std::optional<db::ClubChallenge> editing_;
  std::vector<ScoreTier> storedTiers_;
  std::vector<ChallengeTemplateAward> templateAwards_;
  providers::DerivedPtr<std::vector<db::ClubChallengeSeason>> seasons_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groupsList_;
  kit::RebuildScheduler* rebuilds_ = nullptr;

  int64_t difficulty_ = 1;
  int64_t cadence_ = 0;
  int64_t scoringMode_ = 0;
  std::optional<QString> seasonId_;
  std::optional<QDate> start_, end_;
  QList<int> classes_;
  QStringList groups_;
  bool saving_ = false;

  kit::Page* page_ = nullptr;
  QLabel* diagram_ = nullptr;
  QLineEdit* title_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLineEdit* measure_ = nullptr;
  QWidget* units_ = nullptr;
  QWidget* difficultyHost_ = nullptr;
  QWidget* cadenceHost_ = nullptr;
  QLineEdit* points_ = nullptr;
  QWidget* scoringHost_ = nullptr;
  QComboBox* season_ = nullptr;
  QToolButton* seasonAdd_ = nullptr;
  QPlainTextEdit* steps_ = nullptr;
  QPlainTextEdit* tip_ = nullptr;
  QWidget* classChips_ = nullptr;
  FormSection* groupsSection_ = nullptr;
  QWidget* groupChips_ = nullptr;
  QCheckBox* witness_ = nullptr;
  QCheckBox* photo_ = nullptr;
  QLabel* tierCounter_ = nullptr;
  QVBoxLayout* tierColumn_ = nullptr;
  std::vector<std::pair<QLineEdit*, QLineEdit*>> tierRows_;
  std::vector<QWidget*> tierWidgets_;
  QPushButton* addTier_ = nullptr;
  QWidget* periodHost_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* activateButton_ = nullptr;
};

}  // namespace kx::clubchallenges
