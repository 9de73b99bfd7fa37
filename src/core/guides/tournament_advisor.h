#pragma once
// The advisor's scoring: seven answers weigh every catalogue entry; the
// entries come back best first, equal scores in catalogue order, each with
// the reasons it earned. German only, like the catalogue.
#include <QStringList>
#include <vector>

#include "core/guides/tournament_systems.h"

namespace kx {

enum class AdvisorTime { short_, half, full, any };
enum class AdvisorWant { yes, medium, any };
enum class AdvisorSkill { mixed, similar, any };
enum class AdvisorPhases { one, two, any };

struct AdvisorAnswers {
  int teams = 16;
  AdvisorTime time = AdvisorTime::any;
  AdvisorWant games = AdvisorWant::any;  // many guaranteed games
  AdvisorSkill skill = AdvisorSkill::any;
  int character = 2;  // 1 sociable, 2 sporting competition, 3 championship
  AdvisorPhases phase = AdvisorPhases::any;
  AdvisorWant ranking = AdvisorWant::any;  // a full final ranking
};

struct AdvisorScored {
  const TournamentSystemInfo* info = nullptr;
  double score = 0;
  QStringList reasons;  // in the order they were earned
};

// All ten entries, best first.
std::vector<AdvisorScored> _scoreSystems(const AdvisorAnswers& answers);

}  // namespace kx
