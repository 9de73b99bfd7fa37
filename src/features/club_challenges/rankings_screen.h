#pragma once
// The leaderboard of club challenge points: every player of the club, the
// current player among friends, and the player groups.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "core/repositories/player_groups_repository.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/masterdata/player_pick_list.h"
#include "shared/widgets/kit_fwd.h"

class QStackedWidget;
class QTabBar;

namespace kx::clubchallenges {

struct RankEntry {
  int rank = 0;  // position + 1: equal totals get consecutive ranks
  QString id;    // player or group id
  QString name;
  int64_t points = 0;
  std::optional<db::Player> player;
  std::optional<QColor> color;
  bool highlighted = false;
};

// The rankings take each player's summed points (a player without score
// rows has no entry), as ClubChallengesRepository::watchPointsByPlayer reads them.
using PointsByPlayer = QHash<QString, int64_t>;
// Players (not deleted) with score rows, highest first; `me` highlighted.
std::vector<RankEntry> globalRanking(const PointsByPlayer& totals, const std::vector<db::Player>& players,
                                     const std::optional<QString>& me);
// `me` and the friends, 0 for those without scores; empty without friends.
std::vector<RankEntry> friendsRanking(const PointsByPlayer& totals, const std::vector<db::Player>& players,
                                      const QSet<QString>& friendIds, const std::optional<QString>& me);
// Groups by their members' totals (deleted players count); only above 0.
std::vector<RankEntry> clubsRanking(const PointsByPlayer& totals, const std::vector<PlayerGroupWithMembers>& groups);
// Gold, silver and bronze of ranks 1 to 3; none for the others.
std::optional<QColor> rankTrophyColor(int rank);

// The rows of a ranking, painted (a club has hundreds).
class RankingList : public QWidget {
  Q_OBJECT
 public:
  RankingList(std::vector<RankEntry> entries, char32_t icon, QWidget* parent = nullptr);
  const std::vector<RankEntry>& entries() const { return entries_; }
  QSize sizeHint() const override;
  static constexpr int kRowHeight = 60;
  static constexpr int kGap = 8;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::vector<RankEntry> entries_;
  char32_t icon_;
  kx::PhotoImageCache photos_;
};

class ChallengeRankingScreen : public QWidget {
  Q_OBJECT
 public:
  explicit ChallengeRankingScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  void selectTab(int i);
  int currentTab() const;
  // The list of a tab (0 Global, 1 Friends, 2 Clubs), none while it shows its
  // empty state. A tab is built when it is first shown after a change.
  RankingList* list(int tab);
  // The empty text of a tab, empty when it shows a list.
  QString emptyText(int tab);

 private:
  void rebuild();
  void ensureBuilt(int tab);
  QWidget* listPage(std::vector<RankEntry> entries, char32_t icon, const QString& emptyText, QWidget* top = nullptr);
  QWidget* friendsTop();

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::array<bool, 3> built_{};
  providers::DerivedPtr<PointsByPlayer> points_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<std::vector<db::PlayerFriend>> links_;
  providers::DerivedPtr<QSet<QString>> friendIds_;
};

}  // namespace kx::clubchallenges
