#pragma once
// Compares two Swiss rule sets on one simulated tournament: the same seeded
// world played under rule set A and rule set B, the final standings and the
// draws of every round side by side. Stores nothing.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "core/turnier/swiss_simulator.h"
#include "shared/widgets/kit.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kx::guides {

// The positions of the order that the editor shows: all, or without the
// Buchholz criteria (3, 4, 5) while Buchholz scoring is off.
std::vector<int> visibleTieBreakPositions(const SimRules& rules);
// Swaps the visible row `row` with its visible neighbour above (-1) or below
// (+1); hidden positions stay. Out of range: unchanged.
SimRules moveTieBreak(const SimRules& rules, int row, int delta);
// The label of a tie-break code in the user's language.
QString _swissTbLabel(int code);

class SwissSimulatorScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit SwissSimulatorScreen(QWidget* parent = nullptr);

  static constexpr int kMinTeams = 2, kMaxTeams = 64, kMinRounds = 1, kMaxRounds = 15, kMinPoints = 1, kMaxPoints = 10;

  // The seed field's number; 0 when it holds no integer.
  int64_t _seed() const;
  void _run();
  void _rollSeed();
  QString _label(const QString& teamId) const;

  // ---- for tests ----
  int teams() const { return teams_; }
  int rounds() const { return rounds_; }
  const SimRules& rulesA() const { return rulesA_; }
  const SimRules& rulesB() const { return rulesB_; }
  void setRules(bool b, const SimRules& rules);
  const std::optional<SimComparison>& comparison() const { return comparison_; }
  const QHash<QString, QString>& names() const { return names_; }
  QLineEdit* seedField() const { return seed_; }
  QCheckBox* randomNamesBox() const { return randomNamesBox_; }
  QPushButton* simulateButton() const { return simulate_; }
  QWidget* panel(bool b) const { return b ? panelB_ : panelA_; }
  QWidget* results() const { return results_; }

 private:
  QWidget* _setupCard();
  QWidget* _stepperRow(const QString& label, int value, int min, int max, std::function<void(int)> onChange,
                       const QString& name);
  void _rulePanel(QWidget* holder, const QString& title, bool b);
  QWidget* _tieBreakOrderEditor(const SimRules& rules, bool b, QWidget* parent);
  void _buildNames();
  void _results();
  QWidget* _standings(bool b, QWidget* parent);
  QWidget* _standingRow(bool b, int place, const TeamStats& st, int pointsWin, QWidget* parent);
  QWidget* _roundFlow(bool b, QWidget* parent);
  void rebuildPanel(bool b);

  int teams_ = 8;
  int rounds_ = 5;
  SimRules rulesA_;
  SimRules rulesB_;
  std::optional<SimComparison> comparison_;
  bool randomNames_ = false;
  QHash<QString, QString> names_;

  QLineEdit* seed_ = nullptr;
  QCheckBox* randomNamesBox_ = nullptr;
  QWidget* panelA_ = nullptr;
  QWidget* panelB_ = nullptr;
  QPushButton* simulate_ = nullptr;
  QWidget* results_ = nullptr;
};

}  // namespace kx::guides
