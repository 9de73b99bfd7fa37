/*
 * Compares each list of matches or summary messages it is given with what it has seen before and
 * turns the difference into a show, a cue or a page jump. A check updates its record at once and
 * hands the visible part to after(), which runs it from the event loop. Checks are therefore
 * called even when an effect is switched off, with skip set; otherwise old news would play once it
 * is switched on. A draw show ends by publishing a reveal, and the zero-score animation restarts
 * itself from its own done callback.
 */
#include "features/beamer/beamer_effects.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>

#include "core/providers/scoreboard_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "shared/turnier/draw_animation.h"
#include "shared/turnier/result_animations.h"

namespace kx::beamer {

namespace {
int alerts = 0;
}

void AlertSound::play() {
  ++alerts;
  QApplication::beep();
}
int AlertSound::count() { return alerts; }

bool isDecided(const db::TournamentRoundMatch& m) { return m.winnerTeamId && m.teamBId; }

bool isZeroScore(const db::TournamentRoundMatch& m) {
  // Any positive score against 0 counts, 7:0 as well as 13:0, while 0:0 does not.
  if (!isDecided(m) || !m.scoreA || !m.scoreB) return false;
  return (*m.scoreA == 0 && *m.scoreB > 0) || (*m.scoreB == 0 && *m.scoreA > 0);
}

BeamerLiveEffects::BeamerLiveEffects(providers::ProviderContainer& c, QWidget* screen, QString tournamentId)
    : c_(c), screen_(screen), tid_(std::move(tournamentId)) {
  playDraw = [](QWidget* from, int ms, Done done) { playDrawAnimation(from, ms, std::move(done)); };
  playFanny = [](QWidget* from, QString winner, QString loser, Done done) {
    kx::showFannyAnimation(from, winner, loser, std::move(done));
  };
  playUpdate = [](QWidget* from, Done done) { kx::showUpdateAnimation(from, std::move(done)); };
}

void BeamerLiveEffects::after(std::function<void()> f) {
  if (!screen_) return;
  QPointer<QWidget> screen = screen_;
  // Bound to the screen, so f is dropped if the screen dies first. Callers capture this object in
  // f, so it has to live as long as the screen.
  QTimer::singleShot(0, screen, [screen, f = std::move(f)] {
    if (screen) f();
  });
}

bool BeamerLiveEffects::soundOn() const {
  const auto v = providers::scoreboardProviders(c_).scoreboardConfigProvider()->value();
  return v.data && v.data->sound;
}

void BeamerLiveEffects::maybePlayDrawSequence() {
  if (drawShowPlayed_) return;
  std::optional<db::Tournament> t;
  for (const auto& x : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (x.id == tid_) t = x;
  // A tournament that is not in the list yet leaves the flag unset, so a later call can try again.
  if (!t || (t->type != 4 && t->type != 2)) return;
  drawShowPlayed_ = true;
  // Round 1 now counts as revealed, which keeps checkRoundProgress from showing it a second time.
  lastRevealedRound_ = std::max<int64_t>(lastRevealedRound_, 1);
  playDrawSequence(1);
}

void BeamerLiveEffects::checkRoundProgress(const std::vector<db::TournamentRoundMatch>& matches, bool skip) {
  if (matches.empty()) return;
  int64_t current = 0;
  for (const auto& m : matches) current = std::max(current, m.roundNo);
  if (!lastMaxRound_) {
    lastMaxRound_ = current;
    return;
  }
  if (*lastMaxRound_ >= current) return;
  // Recorded before the tests below, so each new round gets one attempt. With 2 recorded and round
  // 3 arriving, the show plays if every match of round 2 has a winner; if one is open, round 3 is
  // not tried again.
  lastMaxRound_ = current;
  if (lastRevealedRound_ >= current) return;
  bool any = false;
  for (const auto& m : matches) {
    if (m.roundNo != current - 1) continue;
    any = true;
    if (!m.winnerTeamId) return;  // the previous round is still open: this show is given up
  }
  if (!any) return;
  lastRevealedRound_ = current;
  if (skip) return;
  after([this, current] { playDrawSequence(current); });
}

void BeamerLiveEffects::playDrawSequence(int64_t round) {
  if (!screen_ || !playDraw) return;
  QPointer<QWidget> screen = screen_;
  playDraw(screen_, kDrawShowMs, [this, screen, round] {
    if (!screen) return;
    auto& reveal = providers::turnierProviders(c_).turnierRevealProvider();
    // The growing seq makes a repeated reveal of the same round differ from the one before.
    const int seq = reveal.get() ? reveal.get()->seq + 1 : 1;
    reveal.set(providers::PairingReveal{int(round), seq, tid_});
  });
}

void BeamerLiveEffects::checkFanny(const std::vector<db::TournamentRoundMatch>& matches, bool skip) {
  QSet<QString> ids;
  for (const auto& m : matches)
    if (isZeroScore(m)) ids.insert(m.id);
  if (!seenFannyIds_) {
    seenFannyIds_ = ids;
    return;
  }
  // Ids are added and never removed, so a result that is reopened and decided again stays silent.
  QSet<QString> news = ids - *seenFannyIds_;
  if (news.isEmpty()) return;
  *seenFannyIds_ += news;
  if (skip) return;
  // Several new zero scores in one list give one animation, for the first in list order; the
  // search succeeds because news was built from this list.
  const auto it = std::find_if(matches.begin(), matches.end(), [&](const auto& m) { return news.contains(m.id); });
  const auto names = providers::turnierProviders(c_).turnierTeamNamesProvider(tid_)->value().valueOr({});
  const db::TournamentRoundMatch& m = *it;
  const QString winnerId = *m.winnerTeamId;
  const QString loserId = winnerId == m.teamAId.value_or(QString()) ? *m.teamBId : m.teamAId.value_or(QString());
  const QString winner = names.value(winnerId), loser = names.value(loserId);
  after([this, winner, loser] {
    if (soundOn()) AlertSound::play();
    fannyTimes(winner, loser, kFannyRepeats);
  });
}

void BeamerLiveEffects::fannyTimes(QString winner, QString loser, int left) {
  // Counts down 3, 2, 1 through the done callbacks, so a run starts only after the previous one
  // has ended.
  if (left <= 0 || !screen_ || !playFanny) return;
  QPointer<QWidget> screen = screen_;
  playFanny(screen_, winner, loser, [this, screen, winner, loser, left] {
    if (screen) fannyTimes(winner, loser, left - 1);
  });
}

void BeamerLiveEffects::checkResult(const std::vector<db::TournamentRoundMatch>& matches, bool skip) {
  QSet<QString> ids;
  for (const auto& m : matches)
    if (isDecided(m)) ids.insert(m.id);
  if (!seenResultIds_) {
    seenResultIds_ = ids;
    return;
  }
  const QSet<QString> news = ids - *seenResultIds_;
  if (news.isEmpty()) return;
  *seenResultIds_ += news;
  // News made only of 13:0 results are the 13:0 check's.
  const bool plain = std::any_of(matches.begin(), matches.end(),
                                 [&](const auto& m) { return news.contains(m.id) && !isZeroScore(m); });
  if (!plain || skip) return;
  after([this] { playUpdateCue(); });
}

void BeamerLiveEffects::playUpdateCue() {
  // A cue that arrives while another is running is dropped, not queued.
  if (updatePlaying_ || !screen_ || !playUpdate) return;
  updatePlaying_ = true;
  if (soundOn()) AlertSound::play();
  QPointer<QWidget> screen = screen_;
  try {
    playUpdate(screen_, [this, screen] {
      if (screen) updatePlaying_ = false;
    });
  } catch (...) {
    // Without this reset, a failed start would block every later cue.
    updatePlaying_ = false;
  }
}

void BeamerLiveEffects::checkSummary(const std::vector<db::Message>& messages, bool skip) {
  QSet<QString> ids;
  for (const auto& m : messages) ids.insert(m.id);
  if (!seenSummaryIds_) {
    seenSummaryIds_ = ids;
    return;
  }
  const QSet<QString> news = ids - *seenSummaryIds_;
  if (news.isEmpty()) return;
  *seenSummaryIds_ += news;
  if (skip) return;
  after([this] {
    auto& jump = providers::scoreboardProviders(c_).beamerPageJumpProvider();
    const int seq = jump.get() ? jump.get()->seq + 1 : 1;
    jump.set(providers::PageJump{2, seq});
  });
}

}  // namespace kx::beamer
