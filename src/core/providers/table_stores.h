#pragma once
// The shapes of the watched lists the provider graph reads.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/app_database.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/players.h"
#include "core/repositories/challenges_repository.h"

namespace kx::providers {

template <class T>
using WatchPtr = std::shared_ptr<db::Watch<T>>;
template <class R>
using RowsWatch = WatchPtr<std::vector<R>>;

// The match-date challenges have their own repository.
using kx::ChallengeBundle;

}  // namespace kx::providers
