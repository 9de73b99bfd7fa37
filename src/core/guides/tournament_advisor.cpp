/*
 * Ranks the whole tournament catalogue against one set of answers. Every entry runs through the
 * same additive scoring, where each answer adds or subtracts points on its own and some good
 * matches also leave a German reason. Nothing is filtered out: a badly fitting entry just ends
 * with a low, possibly negative score. The results point into the catalogue instead of copying it.
 */
#include "core/guides/tournament_advisor.h"

#include <algorithm>
#include <cstdlib>

namespace kx {

namespace {

QString de(const char* s) { return QString::fromUtf8(s); }

AdvisorScored score(const TournamentSystemInfo& e, const AdvisorAnswers& a) {
  AdvisorScored s;
  s.info = &e;
  const int n = a.teams;
  if (n >= e.minTeams && n <= e.maxTeams) {
    s.score = 3;
    s.reasons << de("passt gut zur Teamzahl (") + QString::number(n) + QLatin1Char(')');
  } else if (n < e.absoluteMinTeams) {
    s.score = -5;
  } else if (n > e.maxTeams) {
    // With a maximum of 8, 12 teams still give 1 (24 is not above 24), while 13 teams give -1.
    s.score = 2.0 * n > 3.0 * e.maxTeams ? -1 : 1;  // more than 1.5 × the maximum
  } else {
    // Between the hard minimum and the full-score range: 6 teams land here for an entry with the
    // limits 4 and 8.
    s.score = 1;
  }

  switch (a.time) {
    case AdvisorTime::short_:
      if (e.duration == SysDuration::short_) {
        s.score += 2;
        s.reasons << de("schnell durchführbar");
      } else if (e.duration == SysDuration::long_) {
        s.score -= 2;
      }
      break;
    case AdvisorTime::half:
      s.score += e.duration == SysDuration::medium ? 2 : e.duration == SysDuration::short_ ? 1 : 0;
      break;
    case AdvisorTime::full:
      s.score += e.duration == SysDuration::long_ ? 2 : e.duration == SysDuration::medium ? 1 : 0;
      break;
    case AdvisorTime::any: break;
  }

  if (a.games == AdvisorWant::yes) {
    if (e.guaranteed == SysGuaranteed::high) {
      s.score += 3;
      s.reasons << de("viele garantierte Spiele");
    } else {
      s.score += e.guaranteed == SysGuaranteed::medium ? 1 : -3;
    }
  } else if (a.games == AdvisorWant::medium && e.guaranteed == SysGuaranteed::high) {
    s.score += 1;
  }

  if (a.skill == AdvisorSkill::mixed) {
    if (e.mixedSkills) {
      s.score += 2;
      s.reasons << de("gut für gemischte Stärken");
    } else {
      s.score -= 1;
    }
  } else if (a.skill == AdvisorSkill::similar && !e.mixedSkills) {
    s.score += 1;
  }

  const int c = a.character;
  // Outside the range each step costs 1.5, so character 1 against a range of 2 to 3 loses 1.5
  // instead of gaining 2.
  if (c >= e.characterMin && c <= e.characterMax) s.score += 2;
  else s.score -= 1.5 * (c < e.characterMin ? e.characterMin - c : c - e.characterMax);
  if (c == 1 && e.social) {
    s.score += 1.5;
    s.reasons << de("gesellig");
  }

  if (a.phase == AdvisorPhases::one) {
    s.score += e.phases == 1 ? 2 : -2;
  } else if (a.phase == AdvisorPhases::two) {
    if (e.phases == 2) {
      s.score += 2;
      s.reasons << de("zweiphasig wie gewünscht");
    } else {
      s.score -= 2;
    }
  }

  if (a.ranking == AdvisorWant::yes) {
    if (e.fullRanking) {
      s.score += 2;
      s.reasons << de("vollständige Rangliste");
    } else {
      s.score -= 2;
    }
  }

  // An entry the app can play ranks above an otherwise equal one.
  if (e.playable()) s.score += 0.25;
  // The other steps are multiples of 0.5, so the quarter point settles ties but cannot overturn a
  // real difference.
  return s;
}

}  // namespace

std::vector<AdvisorScored> _scoreSystems(const AdvisorAnswers& answers) {
  std::vector<AdvisorScored> out;
  for (const auto& e : tournamentSystems()) out.push_back(score(e, answers));
  std::stable_sort(out.begin(), out.end(),
                   [](const AdvisorScored& x, const AdvisorScored& y) { return x.score > y.score; });
  return out;
}

}  // namespace kx
