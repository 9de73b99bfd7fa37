#pragma once
// The club's player groups ("crews") ranked by their members' points in one
// challenge, at the end of its page.
#include <QWidget>

class QLabel;
#include <vector>

#include "core/db/tables/club_challenge_scores.h"
#include "core/repositories/player_groups_repository.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::clubchallenges {

struct CrewEntry {
  QString name;
  int members = 0;  // members with a score
  int64_t points = 0;
  bool operator==(const CrewEntry&) const = default;
};

// Groups with at least one scoring member, most points first. A player in
// several groups counts in each.
std::vector<CrewEntry> rankCrews(const std::vector<PlayerGroupWithMembers>& groups,
                                 const std::vector<db::ClubChallengeScore>& scores);

class ChallengeCrewRanking : public QWidget {
  Q_OBJECT
 public:
  ChallengeCrewRanking(providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                       std::vector<db::ClubChallengeScore> scores, QWidget* parent = nullptr);
  void rebuildNow();
  // The challenge's scores after a re-read: unchanged crews keep everything,
  // changed figures are written into the rows in place.
  void setScores(std::vector<db::ClubChallengeScore> scores);
  const std::vector<CrewEntry>& entries() const { return entries_; }

 private:
  struct Row {
    QLabel* name;
    QLabel* line;
    QLabel* points;
  };
  void rebuild();
  // The row texts of `e`.
  void fill(const Row& row, const CrewEntry& e);
  db::ClubChallenge challenge_;
  std::vector<db::ClubChallengeScore> scores_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
  QWidget* content_ = nullptr;
  std::vector<CrewEntry> entries_;
  std::vector<Row> rows_;
};

}  // namespace kx::clubchallenges
