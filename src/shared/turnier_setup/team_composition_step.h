#pragma once
// Splits the chosen players of a new team tournament into teams: dealt at
// random when it starts, then rearranged by a drop-down per player or, on
// desktop platforms, by dragging players between the boxes. It writes
// nothing; after its first frame and after every change it reports the
// teams (empty teams left out, names trimmed, blank names as none).
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "core/repositories/team_tournament_store.h"
#include "core/util/random_source.h"

class QLineEdit;
class QVBoxLayout;
class QComboBox;

namespace kx {

struct CompositionCandidate {
  QString id;
  QString name;
};

class TeamCompositionStep : public QWidget {
  Q_OBJECT
 public:
  TeamCompositionStep(std::vector<CompositionCandidate> players, int teamSize,
                      std::function<void(std::vector<TeamEntry>)> onChanged, const AppThemeData& theme,
                      QWidget* parent = nullptr);

  int teamCount() const;
  // Deals every player at random again (and reports).
  void autoAssign(bool emitTeams = true, bool notify = true);
  // Moves a player into a team (none: unassigned), then reports.
  void assign(const QString& playerId, std::optional<int> teamIndex);
  std::optional<int> teamOf(const QString& playerId) const;
  // The teams as they would be reported now.
  std::vector<TeamEntry> currentTeams() const;
  QLineEdit* nameField(int teamIndex) const;
  // Drag and drop is offered on desktop platforms.
  static bool desktop();
  // The random source of the deals (tests seed it).
  void setRandomSource(std::shared_ptr<RandomSource> rng) { rng_ = std::move(rng); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void rebuild();
  void emitTeams();
  QLineEdit* ctlFor(int teamIndex);
  bool validIndex(const QString& id) const;
  QWidget* box(std::optional<int> teamIndex, const std::vector<const CompositionCandidate*>& members);

  std::vector<CompositionCandidate> players_;
  int teamSize_;
  std::function<void(std::vector<TeamEntry>)> onChanged_;
  AppThemeData theme_;
  std::shared_ptr<RandomSource> rng_;
  QHash<QString, int> assignment_;
  std::map<int, QLineEdit*> names_;
  QVBoxLayout* boxes_ = nullptr;
  QWidget* holder_ = nullptr;
};

}  // namespace kx
