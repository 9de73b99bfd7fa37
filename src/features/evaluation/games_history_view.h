#pragma once
// The game history of a ladder tournament, newest first, with a switch
// between the member's own games and all games and a search by name. The
// tiles are built as the list scrolls.
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/repositories/games_repository.h"

namespace kx {
class FadeThrough;
class SearchField;
class SegmentedChoice;
}  // namespace kx
#include "shared/widgets/kit.h"

namespace kx::evaluation {

// The games the filters let through, in list order. A blank query and a
// missing current player filter nothing.
std::vector<const GameWithPlayers*> filterHistory(const std::vector<GameWithPlayers>& games, bool onlyMine,
                                                  const std::optional<QString>& currentPlayerId, const QString& query);
// The tile's line: date (and time unless midnight), the lane, and the weather on wide windows.
QString historySubtitle(const GameWithPlayers& g, Language lang, const QHash<QString, QString>& laneLabels,
                        bool weather, bool narrow);

class GamesHistoryView : public QWidget {
  Q_OBJECT
 public:
  GamesHistoryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  void rebuildNow();
  bool onlyMine() const { return onlyMine_; }
  void setOnlyMine(bool on);
  void setQuery(const QString& q);
  // The ids of the listed games (all, also those not built yet).
  QStringList listedIds() const;
  kit::LazyColumn* list() const { return list_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  void rebuildList();
  bool narrow() const;

  providers::ProviderContainer& c_;
  QString tournamentId_;
  providers::StreamPtr<std::vector<GameWithPlayers>> games_;
  providers::DerivedPtr<QHash<QString, QString>> lanes_;
  providers::DerivedPtr<bool> weather_;
  bool onlyMine_ = true;
  QString query_;
  FadeThrough* fade_;
  QPointer<QWidget> content_;
  QPointer<kit::LazyColumn> list_;
  QPointer<QWidget> listArea_;
  std::vector<const GameWithPlayers*> shown_;
  kit::RebuildScheduler* rebuilds_;
  bool builtNarrow_ = false;
};

}  // namespace kx::evaluation
