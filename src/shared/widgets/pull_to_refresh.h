#pragma once
// Pull to refresh on a desktop: turning the wheel up past the top of a list.
#include <QScrollArea>
#include <functional>

namespace kx {

// Turning the wheel up past the top of `area` (also when it does not scroll)
// runs `refresh`; a further pull while `busy()` does nothing.
void installPullToRefresh(QScrollArea* area, std::function<void()> refresh, std::function<bool()> busy = {});

}  // namespace kx
