#pragma once
// Stands for a list not yet there: a progress circle while it loads; after a
// failure the error text and a button that runs `retry`.
#include <functional>

class QWidget;

namespace kx {
struct AppThemeData;
}

namespace kx::tsetup {

QWidget* listLoadState(bool failed, const AppThemeData& theme, std::function<void()> retry, QWidget* parent = nullptr);

}  // namespace kx::tsetup
