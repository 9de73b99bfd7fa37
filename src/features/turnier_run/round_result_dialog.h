#pragma once
// Enters, corrects or deletes the result of one match of a team tournament
// round: checks the scores against the round's points to win and time limit,
// and stores them with the chosen lane and the current weather at the venue.
// The round's parameters, lanes and venue are those of the match's own
// tournament, so another active tournament cannot put a foreign rule or lane
// on the result.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venue_lanes.h"
#include "core/providers/provider_container.h"
#include "shared/turnier/result_lane_field.h"
#include "shared/widgets/score_picker.h"

class QComboBox;
class QScrollArea;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx {
class AppDialog;
class ScorePicker;
struct ResultCheck;
}  // namespace kx

namespace kx::turnierrun {

class RoundMatchResultDialog : public QWidget {
  Q_OBJECT
 public:
  // Opens the dialog over `from`; it closes itself after a save or delete.
  static void show(QWidget* from, providers::ProviderContainer& c, bool canEdit, const db::TournamentRoundMatch& match,
                   const QString& nameA, const QString& nameB);

  RoundMatchResultDialog(providers::ProviderContainer& c, bool canEdit, db::TournamentRoundMatch match, QString nameA,
                         QString nameB, AppDialog* dialog);

  // As the score buttons do: side 0 is the side shown first.
  void pick(int side, int value);
  void setLane(std::optional<QString> laneId);
  void save();
  void swapSides();
  void deleteResult();

  std::optional<int> scoreA() const { return scoreA_; }
  std::optional<int> scoreB() const { return scoreB_; }
  QString error() const { return error_; }
  bool busy() const { return busy_; }
  int pointsToWin() const;
  // The side digits typed now go to (0 first; Tab switches).
  int typingSide() const { return typing_.side(); }
  bool hasTimeLimit() const;
  QStringList laneChoiceIds() const;  // the drop-down's entries after "no lane"
  std::optional<QString> laneId() const { return laneId_; }

 protected:
  // Digits type a score, Tab goes to the other side (Enter saves).
  bool event(QEvent* e) override;

 private:
  std::optional<db::Tournament> tournament() const;
  void store(const ResultCheck& check);
  void rebuild();
  void setBusy(bool b);
  void close();

  providers::ProviderContainer& c_;
  bool canEdit_;
  db::TournamentRoundMatch match_;
  std::optional<int> scoreA_, scoreB_;
  std::optional<QString> laneId_;
  QString nameA_, nameB_;
  bool busy_ = false;
  ScoreTyping typing_{13};
  // The side whose score came by itself with the other's, and what it was
  // before: a changed value gives it back first.
  int filledSide_ = -1;
  std::optional<int> beforeFill_;
  QString error_;
  QPointer<AppDialog> dialog_;
  QVBoxLayout* pickerHost_ = nullptr;
  ScorePicker* picker_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QComboBox* lanes_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  int scrollMax_ = -1;  // the scrolling part's room without a refusal
  std::vector<QPushButton*> buttons_;
  std::shared_ptr<void> weatherHold_;
};

}  // namespace kx::turnierrun
