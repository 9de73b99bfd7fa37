/*
 * Adds up work under way from two sources: counters that holds raise and lower, and callbacks
 * asked afresh at each count. Both hand out a shared_ptr whose deleter takes the entry back.
 */
#include "core/util/pending_work.h"

#include <algorithm>

namespace kx {

struct PendingWork::State {
  std::map<PendingKind, int> holds;
  std::map<int, std::pair<PendingKind, std::function<int()>>> queues;
  int nextQueue = 1;
};

std::shared_ptr<PendingWork::State> PendingWork::makeState() { return std::make_shared<State>(); }

PendingWork& PendingWork::instance() {
  static PendingWork work;
  return work;
}

PendingWork::Hold PendingWork::hold(PendingKind kind) {
  std::weak_ptr<State> weak = state_;
  ++state_->holds[kind];
  // The pointer is null, yet its deleter still runs when the last copy goes; a live handle
  // therefore tests false in an if. The weak reference lets it outlive the registry.
  return Hold(nullptr, [weak, kind](void*) {
    if (auto s = weak.lock()) --s->holds[kind];
  });
}

PendingWork::Hold PendingWork::addQueue(PendingKind kind, std::function<int()> count) {
  const int id = state_->nextQueue++;
  state_->queues.emplace(id, std::make_pair(kind, std::move(count)));
  std::weak_ptr<State> weak = state_;
  return Hold(nullptr, [weak, id](void*) {
    if (auto s = weak.lock()) s->queues.erase(id);
  });
}

int PendingWork::count(PendingKind kind) const {
  int n = 0;
  if (const auto it = state_->holds.find(kind); it != state_->holds.end()) n += it->second;
  for (const auto& [id, q] : state_->queues) {
    if (q.first != kind || !q.second) continue;
    try {
      // A negative answer counts as 0 and cannot cancel other work. The callback must not drop its
      // own handle, since the loop stands on that entry.
      n += std::max(0, q.second());
    } catch (...) {
      // A queue that cannot be read counts as empty rather than stopping the quit.
    }
  }
  return n;
}

bool PendingWork::any() const {
  for (const auto kind : {PendingKind::weather, PendingKind::upload, PendingKind::save})
    if (count(kind) > 0) return true;
  return false;
}

}  // namespace kx
