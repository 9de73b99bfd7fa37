#pragma once
// The registry behind Ctrl+F and Ctrl+Insert. Screens register their search
// field and their new-item action; since tabs stay alive and screens stack,
// many may be registered at once, and one rule picks the registration that
// acts: the one around the focused view, else the newest in a top route,
// else the newest of all.
//
// The registry knows registrations only as objects; the window layer tells it
// through an Environment which object holds the focus, which contains which,
// and which lies in the top route.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

namespace kx {

class AppShortcuts {
 public:
  class Environment {
   public:
    virtual ~Environment() = default;
    // The object holding the primary keyboard focus, or none.
    virtual QObject* focused() const = 0;
    // `context` is still part of the visible tree.
    virtual bool mounted(const QObject* context) const = 0;
    // Walking up from `focused`'s parent meets `context`.
    virtual bool isAncestor(const QObject* context, const QObject* focused) const = 0;
    // `context` lies in no route, or in the route on top of its navigator.
    virtual bool inTopRouteOrNone(const QObject* context) const = 0;
  };

  class Handle {
   public:
    virtual ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    // Removes the registration (also done on destruction).
    void dispose();
    QObject* context() const { return contextGetter_ ? contextGetter_() : nullptr; }

   protected:
    Handle(AppShortcuts& owner, std::function<QObject*()> contextGetter);
    friend class AppShortcuts;
    AppShortcuts* owner_;
    std::function<QObject*()> contextGetter_;
  };

  class SearchHandle : public Handle {
   public:
    SearchHandle(AppShortcuts& owner, std::function<QObject*()> contextGetter, std::function<void()> requestFocus,
                 std::function<void()> selectAll);
    std::function<void()> requestFocus;
    std::function<void()> selectAll;
  };

  class NewHandle : public Handle {
   public:
    using Action = std::function<void()>;
    NewHandle(AppShortcuts& owner, std::function<QObject*()> contextGetter, std::function<Action()> actionGetter);
    std::function<Action()> actionGetter;
  };

  AppShortcuts() = default;
  ~AppShortcuts();

  // The process-wide registry.
  static AppShortcuts& instance();

  // Without an environment nothing is focused and every context counts as
  // mounted and on top. The environment is not owned.
  void setEnvironment(const Environment* env) { env_ = env; }

  std::unique_ptr<SearchHandle> registerSearch(std::function<QObject*()> contextGetter,
                                               std::function<void()> requestFocus, std::function<void()> selectAll);
  std::unique_ptr<NewHandle> registerNew(std::function<QObject*()> contextGetter,
                                         std::function<NewHandle::Action()> actionGetter);

  // Focuses the picked search field and selects its text; false when none.
  bool focusSearch();
  // Runs the picked new-item action; false when none can act.
  bool triggerNew();

  int searchCount() const { return int(search_.size()); }
  int newCount() const { return int(new_.size()); }

  // The pick over candidates in registration order (exposed for tests).
  Handle* resolve(const std::vector<Handle*>& candidates) const;

 private:
  void remove(Handle* h);
  bool usable(const Handle* h) const;

  const Environment* env_ = nullptr;
  std::vector<SearchHandle*> search_;
  std::vector<NewHandle*> new_;
};

}  // namespace kx
