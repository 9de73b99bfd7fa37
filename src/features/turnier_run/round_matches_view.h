#pragma once
// The pairings of one round of a team tournament with lanes and results. The
// director enters and corrects results and assigns lanes from it; players
// enter their own open matches where the tournament allows it. On unattended
// displays it plays the pairing reveal, counts scores up and scrolls itself.
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/venue_lanes.h"
#include "core/providers/provider_container.h"
#include "core/util/cadence.h"
#include "shared/turnier/round_pairings.h"

class QScrollArea;
class QVBoxLayout;

namespace kx::turnierrun {

class RoundMatchesView : public QWidget, public RoundPairings {
  Q_OBJECT
 public:
  RoundMatchesView(providers::ProviderContainer& c, QString tournamentId, int roundNo, RoundMatchesOptions options,
                   QWidget* parent = nullptr);
  ~RoundMatchesView() override;

  // Another round or other rights; a change of round or tournament stops a reveal.
  void setRound(const QString& tournamentId, int roundNo, RoundMatchesOptions options) override;
  int roundNo() const override { return round_; }

  // What the list shows, in order: match ids, and whether each is still a placeholder.
  QStringList shownMatchIds() const;
  // The bracket headings between the matches, in order (none for a round of one bracket).
  QStringList headings() const;
  int pendingCount() const;
  bool revealRunning() const { return revealBeat_.isActive(); }
  std::optional<int> revealSeq() const { return revealSeq_; }
  bool lockedBannerShown() const;
  // Opens the result dialog of a match as a tap on its tile does (false when not allowed).
  bool openResult(const QString& matchId);
  // Opens the lane sheet of a match as its lane line does (false without one).
  bool openLaneSheet(const QString& matchId);
  // Builds now instead of on the next turn of the event loop.
  void rebuildNow();

 private:
  void scheduleRebuild();
  void rebuild();
  void newList();
  void watchAll();
  void startReveal(int seq, int count);
  void cancelReveal();
  void scheduleAutoScroll();
  void autoScrollStep();
  void assignLane(const QString& matchId, const std::optional<QString>& current);

  providers::ProviderContainer& c_;
  QString tournamentId_;
  int round_;
  RoundMatchesOptions opt_;

  std::optional<int> revealSeq_;
  int revealed_ = 0;
  Cadence revealBeat_{std::chrono::seconds(2)};  // one pairing more every two seconds
  QHash<QString, int> order_;
  int orderCounter_ = 0;
  QHash<QString, qint64> revealStartedAt_;  // when each uncovered pairing began to grow in
  QElapsedTimer clock_;
  QTimer autoScrollTimer_;
  bool scrollToEnd_ = true;

  QScrollArea* scroll_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  bool rebuildScheduled_ = false;
  std::vector<std::shared_ptr<void>> held_;
  std::shared_ptr<providers::Derived<std::vector<db::VenueLane>>> lanesHold_;
  std::vector<QMetaObject::Connection> connections_;
  QStringList shown_;
  std::vector<QPointer<QWidget>> rowWidgets_;  // one per shown pairing, in order
  std::vector<size_t> rowSignatures_;
  std::optional<int> rowsRevealSeq_;
  int pending_ = 0;
  bool lockedShown_ = false;
  std::vector<db::TournamentRoundMatch> roundMatches_;
  std::function<bool(const QString&)> openResult_;
  std::function<bool(const QString&)> openLane_;
};

}  // namespace kx::turnierrun
