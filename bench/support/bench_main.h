#pragma once
// The main of the screen benchmarks: an offscreen application (unless the
// caller names a platform), then every registered benchmark. `themed` first
// installs the light theme and the German texts, for benchmarks whose
// screens read them from the start. The process's temporary files go below
// the scratch folder, which goes at exit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <functional>

#include "core/settings/app_theme.h"
#include "l10n/app_localizations.h"
#include "scratch_temp.h"
#include "shared/style/app_style.h"

namespace kx::bench {

enum class Look { asBuilt, themed };

// `setUp` runs once the application stands, before the theme (for example to
// share a preference store).
inline int runBenchmarks(int argc, char** argv, Look look = Look::asBuilt, const std::function<void()>& setUp = {}) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (setUp) setUp();
  if (look == Look::themed) {
    applyAppTheme(buildAppTheme(Brightness::light, UiPlatform::material));
    AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace kx::bench
