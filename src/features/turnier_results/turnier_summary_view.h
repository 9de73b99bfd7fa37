#pragma once
// The closing sections of a team tournament: the summary (champion, rounds,
// teams, games, the final standings, the awards and the action that finishes
// the tournament) and the award ceremony board with its podium.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/providers/provider_container.h"
#include "features/turnier_results/turnier_awards.h"
#include "features/turnier_results/turnier_ranking.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx::turnierresults {

class ResultsWatch;

// The four figures of the summary, counted as the view and the document count them.
struct SummaryStats {
  QString champion;
  int roundsPlayed = 0;
  int competitors = 0;
  bool teamsLabel = false;  // "Teams" rather than "Teilnehmer"
  int totalGames = 0;
};
SummaryStats summaryStats(const ResultsData& d, const std::vector<TurnierRankEntry>& ranking);
// Height of the standings box: 56 px per line, a header and the rows, 2 to 12 lines.
int summaryStandingsHeight(int entries);

class TurnierSummaryView : public QWidget {
  Q_OBJECT
 public:
  TurnierSummaryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  QPushButton* finishButton() const { return finish_; }
  QWidget* standingsBox() const { return standingsBox_; }
  QString statValue(int index) const;  // 0 champion, 1 rounds, 2 teams, 3 games
  QString statLabel(int index) const;
  std::vector<TurnierAward> awards() const { return awards_; }

 private:
  void rebuild();
  void finishTournament();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  ResultsWatch* watch_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::vector<QLabel*> statLabels_;
  std::vector<QLabel*> statValues_;
  QWidget* standingsBox_ = nullptr;
  QVBoxLayout* standingsLayout_ = nullptr;
  QPointer<QWidget> standings_;
  int standingsKind_ = -1;
  QWidget* awardsHost_ = nullptr;
  QVBoxLayout* awardsLayout_ = nullptr;
  std::vector<TurnierAward> awards_;
  bool awardsBuilt_ = false;
  QPushButton* finish_ = nullptr;
  bool noticeSent_ = false;
};

// Up to three places as steps: second, first, third from the left.
class TurnierPodium : public QWidget {
  Q_OBJECT
 public:
  explicit TurnierPodium(std::vector<TurnierRankEntry> top, QWidget* parent = nullptr);
  // The places in their order from the left (2, 1, 3 as present).
  std::vector<int> placesFromLeft() const { return places_; }

 private:
  std::vector<int> places_;
};

class TurnierAwardsBoard : public QWidget {
  Q_OBJECT
 public:
  TurnierAwardsBoard(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  TurnierPodium* podium() const { return podium_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void rebuild();
  ResultsWatch* watch_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QPointer<TurnierPodium> podium_;
  std::vector<TurnierRankEntry> shown_;
};

}  // namespace kx::turnierresults
