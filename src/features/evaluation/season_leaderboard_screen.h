#pragma once
// The season leaderboard: every player with a game in the chosen calendar
// year, ranked by wins, win rate and point difference, over the recorded
// games of the club's tournaments (test tournaments and the trash left out).
#include <QHash>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/repositories/season_games.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::evaluation {

struct SeasonRow {
  // Shared with the totals: a year ranks a few thousand players.
  std::shared_ptr<const db::Player> player;
  int games = 0;
  int wins = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;
  int diff() const { return pointsFor - pointsAgainst; }
};
// The screen ranks the season totals, which the database sums for the
// organisation's real tournaments only; full game rows (newest first) rank alike.
// The local calendar years with games, newest first.
std::vector<int> seasonYears(const std::vector<SeasonTotal>& totals);
std::vector<int> seasonYears(const std::vector<const GameWithPlayers*>& games);
std::vector<SeasonRow> seasonRanking(const std::vector<SeasonTotal>& totals, int year);
std::vector<SeasonRow> seasonRanking(const std::vector<const GameWithPlayers*>& games, int year);
// "5 Spiele · 67% · +3".
QString seasonSubtitle(const SeasonRow& r, Language lang);

class SeasonLeaderboardScreen : public QWidget {
  Q_OBJECT
 public:
  explicit SeasonLeaderboardScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow();
  void chooseYear(int year);
  std::optional<int> shownYear() const { return shown_; }
  const std::vector<int>& years() const { return years_; }
  const std::vector<SeasonRow>& rows() const { return rows_; }

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  providers::StreamPtr<SeasonTotalList> totals_;
  kit::RebuildScheduler* rebuilds_;
  kit::Page* page_;
  QWidget* body_ = nullptr;
  std::optional<int> chosen_;
  std::optional<int> shown_;
  std::vector<int> years_;
  std::vector<SeasonRow> rows_;
};

}  // namespace kx::evaluation
