#pragma once
// Records one ladder game: challenger, opponent, time, score, venue and lane;
// the weather at the venue is attached on saving. After a save the screen
// closes and, 280 ms later, celebrates new awards or the member's climb.
#include <QDateTime>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/db/tables/tournaments.h"
#include "shared/widgets/kit_fwd.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx {
class SaveShortcut;
class ScorePicker;
class UnsavedChangesGuard;
}  // namespace kx

namespace kx::games {

// The score rule: both set, both >= 0, different, the higher one the target.
bool isValidLadderScore(std::optional<int> a, std::optional<int> b, int target);
// The other side after picking `picked` on one side (target fills an empty other side).
std::optional<int> otherSideAfterPick(int picked, std::optional<int> other, int target);

class GameEntryScreen : public QWidget {
  Q_OBJECT
 public:
  GameEntryScreen(providers::ProviderContainer& c, db::Tournament tournament,
                  std::optional<QString> challengerId = std::nullopt, std::optional<QString> opponentId = std::nullopt,
                  QWidget* parent = nullptr);
  ~GameEntryScreen() override;

  // ---- state, for tests ----
  const std::optional<QString>& challengerId() const { return challengerId_; }
  const std::optional<QString>& opponentId() const { return opponentId_; }
  std::optional<int> challengerScore() const { return scoreA_; }
  std::optional<int> opponentScore() const { return scoreB_; }
  const QDateTime& playedAt() const { return playedAt_; }
  const std::optional<QString>& venueId() const { return venueId_; }
  const std::optional<QString>& laneId() const { return laneId_; }
  const std::optional<QString>& errorText() const { return error_; }
  bool hasUnsavedChanges() const;
  bool saving() const { return saving_; }
  bool saveEnabled() const;
  bool readOnly() const;
  int target() const;
  // Player ids offered as opponents, in order; and their item texts.
  // (A member is offered only games he or a ward plays in.)
  QStringList opponentOptions() const;
  QStringList opponentTexts() const;
  QStringList challengerOptions() const;
  QComboBox* opponentBox() const { return opponentBox_; }
  QComboBox* challengerBox() const { return challengerBox_; }
  ScorePicker* scorePicker() const { return picker_; }
  QWidget* body() const { return body_; }
  void rebuildNow();

  // ---- actions ----
  void setChallenger(const std::optional<QString>& id);
  void setOpponent(const std::optional<QString>& id);
  void pickChallengerScore(int score);
  void pickOpponentScore(int score);
  void setPlayedAt(const QDateTime& when);
  void setVenue(const std::optional<QString>& id);
  void setLane(const std::optional<QString>& id);
  void pickDate();
  void pickTime();
  void save();
  void back();

 private:
  void rebuild();
  void markUnsaved();
  void updateSave();
  std::vector<TournamentWithPlayer> listed() const;
  // Whether the server takes a game of this pair from the member in force.
  bool mayEnter(const QString& challenger, const QString& opponent) const;
  // Both players chosen as offered and a score by the rule.
  bool entryWhole() const;

  providers::ProviderContainer& c_;
  db::Tournament tournament_;
  std::optional<QString> challengerId_;
  std::optional<QString> opponentId_;
  QDateTime playedAt_;
  std::optional<int> scoreA_, scoreB_;
  std::optional<QString> venueId_;
  std::optional<QString> laneId_;
  bool saving_ = false;
  std::optional<QString> error_;
  bool challengerMissing_ = false, opponentMissing_ = false;

  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::DerivedPtr<bool> canManage_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  UnsavedChangesGuard* guard_;
  SaveShortcut* shortcut_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  QComboBox* challengerBox_ = nullptr;
  QComboBox* opponentBox_ = nullptr;
  ScorePicker* picker_ = nullptr;
  QPushButton* saveButton_ = nullptr;
};

}  // namespace kx::games
