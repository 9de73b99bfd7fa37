#pragma once
// Enters, corrects, swaps or deletes the result of one championship match
// (a group match or a knock-out leg). Points to win, venue and lanes come
// from the active tournament. A decided match is read-only for those who may
// not manage the tournament; correcting it while later knock-out stages exist
// asks first, since those stages are drawn anew.
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/providers/observable.h"
#include "core/providers/provider_container.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kx {
class AppDialog;
}

namespace kx::championship {

class MatchResultDialog : public QWidget {
  Q_OBJECT
 public:
  // `mayCorrect`: the user may manage the tournament (a decided match is
  // read-only otherwise).
  static void show(QWidget* from, providers::ProviderContainer& c, const db::TournamentMatch& match,
                   const QString& nameA, const QString& nameB, bool mayCorrect);

  MatchResultDialog(providers::ProviderContainer& c, db::TournamentMatch match, QString nameA, QString nameB,
                    bool mayCorrect, AppDialog* dialog);

  void pick(int side, int value);
  void setLane(std::optional<QString> laneId);
  void save();
  void swapSides();
  void deleteResult();
  void close();

  std::optional<int> scoreA() const { return scoreA_; }
  std::optional<int> scoreB() const { return scoreB_; }
  QString nameA() const { return nameA_; }
  QString nameB() const { return nameB_; }
  QString error() const { return error_; }
  bool busy() const { return busy_; }
  bool readOnly() const { return readOnly_; }
  int pointsToWin() const;
  QStringList laneChoiceIds() const;  // the drop-down's entries after "no lane"
  std::optional<QString> laneId() const { return laneId_; }
  // Validation: the error text, or empty when the scores may be stored.
  static QString checkScores(std::optional<int> a, std::optional<int> b, int pointsToWin, Language lang);

 private:
  std::optional<db::Tournament> active() const;
  bool laterStagesExist() const;
  void store();
  void rebuild();
  void setBusy(bool b);

  providers::ProviderContainer& c_;
  db::TournamentMatch match_;
  QString nameA_, nameB_;
  bool readOnly_ = false;
  std::optional<int> scoreA_, scoreB_;
  std::optional<QString> laneId_;
  bool busy_ = false;
  QString error_;
  QPointer<AppDialog> dialog_;
  QVBoxLayout* pickerHost_ = nullptr;
  QWidget* picker_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QComboBox* lanes_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  int scrollRoom_ = 640;  // the scores' most height without a refusal shown
  std::vector<QPushButton*> buttons_;
  std::vector<std::shared_ptr<void>> held_;
  providers::StreamValue<std::vector<db::Tournament>>* tournaments_ = nullptr;
};

}  // namespace kx::championship
