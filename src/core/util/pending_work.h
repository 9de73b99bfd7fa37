#pragma once
// What the program still has under way that quitting would cut short: each
// piece of work in flight holds a hold, and a queue (the outbox of changes
// not yet uploaded) is asked how much it holds. The window's close asks here.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kx {

enum class PendingKind {
  weather,  // the weather still to be attached to results already saved
  upload,   // changes or files not yet on the server
  save,     // a write under way
};

class PendingWork {
 public:
  // Released when the last copy goes; safe after the registry is gone.
  using Hold = std::shared_ptr<void>;

  static PendingWork& instance();

  Hold hold(PendingKind kind);
  // A queue asked at each count; the returned handle removes it when dropped.
  Hold addQueue(PendingKind kind, std::function<int()> count);

  int count(PendingKind kind) const;
  bool any() const;

 private:
  struct State;
  std::shared_ptr<State> state_ = makeState();
  static std::shared_ptr<State> makeState();
};

}  // namespace kx
