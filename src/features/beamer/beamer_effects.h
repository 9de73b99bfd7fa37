#pragma once
// What a scoreboard turns news into while it shows a team tournament: a draw
// show when play starts and at each new round, a short cue for decided
// matches, the 13:0 animation three times, and a jump to the trophies when a
// summary is posted. Each check's first call only records what it sees; a
// check only compares and records during a build, its effect runs after the
// frame and only while the screen is still there.
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/messages.h"
#include "core/db/tables/tournament_round_matches.h"
#include "core/providers/provider_container.h"

namespace kx::beamer {

// The system's alert sound, counted so that tests can see it.
class AlertSound {
 public:
  static void play();
  static int count();
};

// Decided: a winner and a second team (byes never count).
bool isDecided(const db::TournamentRoundMatch& m);
// Decided with one score 0 and the other above 0 (a missing score is neither).
bool isZeroScore(const db::TournamentRoundMatch& m);

class BeamerLiveEffects {
 public:
  static constexpr int kDrawShowMs = 4000;
  static constexpr int kFannyRepeats = 3;
  using Done = std::function<void()>;

  BeamerLiveEffects(providers::ProviderContainer& c, QWidget* screen, QString tournamentId);

  void maybePlayDrawSequence();
  void checkRoundProgress(const std::vector<db::TournamentRoundMatch>& matches, bool skip);
  void checkFanny(const std::vector<db::TournamentRoundMatch>& matches, bool skip);
  void checkResult(const std::vector<db::TournamentRoundMatch>& matches, bool skip);
  void checkSummary(const std::vector<db::Message>& messages, bool skip);

  // The animations; the defaults open the real ones over the screen's window.
  std::function<void(QWidget* from, int ms, Done done)> playDraw;
  std::function<void(QWidget* from, QString winner, QString loser, Done done)> playFanny;
  std::function<void(QWidget* from, Done done)> playUpdate;

  bool drawShowPlayed() const { return drawShowPlayed_; }
  std::optional<int64_t> lastMaxRound() const { return lastMaxRound_; }
  int64_t lastRevealedRound() const { return lastRevealedRound_; }
  bool updatePlaying() const { return updatePlaying_; }

 private:
  void after(std::function<void()> f);
  void playDrawSequence(int64_t round);
  void fannyTimes(QString winner, QString loser, int left);
  void playUpdateCue();
  bool soundOn() const;

  providers::ProviderContainer& c_;
  QPointer<QWidget> screen_;
  QString tid_;
  bool drawShowPlayed_ = false;
  std::optional<int64_t> lastMaxRound_;
  int64_t lastRevealedRound_ = 0;
  std::optional<QSet<QString>> seenFannyIds_, seenResultIds_, seenSummaryIds_;
  bool updatePlaying_ = false;
};

}  // namespace kx::beamer
