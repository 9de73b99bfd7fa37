#include "core/shortcuts/app_shortcuts.h"

#include <algorithm>

namespace kx {

AppShortcuts::Handle::Handle(AppShortcuts& owner, std::function<QObject*()> contextGetter)
    : owner_(&owner), contextGetter_(std::move(contextGetter)) {}

AppShortcuts::Handle::~Handle() { dispose(); }

void AppShortcuts::Handle::dispose() {
  if (!owner_) return;
  owner_->remove(this);
  owner_ = nullptr;
}

AppShortcuts::SearchHandle::SearchHandle(AppShortcuts& owner, std::function<QObject*()> contextGetter,
                                         std::function<void()> focus, std::function<void()> select)
    : Handle(owner, std::move(contextGetter)), requestFocus(std::move(focus)), selectAll(std::move(select)) {}

AppShortcuts::NewHandle::NewHandle(AppShortcuts& owner, std::function<QObject*()> contextGetter,
                                   std::function<Action()> getter)
    : Handle(owner, std::move(contextGetter)), actionGetter(std::move(getter)) {}

AppShortcuts::~AppShortcuts() {
  for (auto* h : search_) h->owner_ = nullptr;
  for (auto* h : new_) h->owner_ = nullptr;
}

AppShortcuts& AppShortcuts::instance() {
  static AppShortcuts registry;
  return registry;
}

std::unique_ptr<AppShortcuts::SearchHandle> AppShortcuts::registerSearch(std::function<QObject*()> contextGetter,
                                                                         std::function<void()> requestFocus,
                                                                         std::function<void()> selectAll) {
  auto h =
      std::make_unique<SearchHandle>(*this, std::move(contextGetter), std::move(requestFocus), std::move(selectAll));
  search_.push_back(h.get());
  return h;
}

std::unique_ptr<AppShortcuts::NewHandle> AppShortcuts::registerNew(std::function<QObject*()> contextGetter,
                                                                   std::function<NewHandle::Action()> actionGetter) {
  auto h = std::make_unique<NewHandle>(*this, std::move(contextGetter), std::move(actionGetter));
  new_.push_back(h.get());
  return h;
}

void AppShortcuts::remove(Handle* h) {
  search_.erase(std::remove(search_.begin(), search_.end(), h), search_.end());
  new_.erase(std::remove(new_.begin(), new_.end(), h), new_.end());
}

bool AppShortcuts::usable(const Handle* h) const {
  QObject* c = h->context();
  return c && (!env_ || env_->mounted(c));
}

AppShortcuts::Handle* AppShortcuts::resolve(const std::vector<Handle*>& candidates) const {
  if (candidates.empty()) return nullptr;
  QObject* focused = env_ ? env_->focused() : nullptr;
  if (focused && env_->mounted(focused)) {
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
      if (usable(*it) && env_->isAncestor((*it)->context(), focused)) return *it;
  }
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
    if (usable(*it) && (!env_ || env_->inTopRouteOrNone((*it)->context()))) return *it;
  return candidates.back();
}

bool AppShortcuts::focusSearch() {
  std::vector<Handle*> all(search_.begin(), search_.end());
  auto* picked = static_cast<SearchHandle*>(resolve(all));
  if (!picked) return false;
  if (picked->requestFocus) picked->requestFocus();
  if (picked->selectAll) picked->selectAll();
  return true;
}

bool AppShortcuts::triggerNew() {
  std::vector<Handle*> withAction;
  for (NewHandle* h : new_)
    if (h->actionGetter && h->actionGetter()) withAction.push_back(h);
  auto* picked = static_cast<NewHandle*>(resolve(withAction));
  if (!picked) return false;
  NewHandle::Action action = picked->actionGetter ? picked->actionGetter() : nullptr;
  if (!action) return false;
  action();
  return true;
}

}  // namespace kx
