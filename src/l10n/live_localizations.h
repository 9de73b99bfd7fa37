#pragma once
#include "l10n/app_localizations.h"

namespace kx {

// The variant a piece was built with while no switch of language happened
// since, then the installed one: how a piece that outlives a switch speaks
// the language of the moment.
class LiveLocalizations {
 public:
  LiveLocalizations(const AppLocalizations& built)  // NOLINT(google-explicit-constructor)
      : built_(&built), installedAtBuild_(AppLocalizations::isInstalled() ? &AppLocalizations::of() : nullptr) {}
  const AppLocalizations& get() const {
    const AppLocalizations* now = AppLocalizations::isInstalled() ? &AppLocalizations::of() : nullptr;
    return now && now != installedAtBuild_ ? *now : *built_;
  }
  operator const AppLocalizations&() const { return get(); }  // NOLINT(google-explicit-constructor)
  QString operator()(const Text& t) const { return get().text(t); }
  QLocale locale() const { return get().locale(); }
  QString countPlural(int64_t n, const Text& one, const Text& other) const { return get().countPlural(n, one, other); }
  QString plural(int64_t n, const Text& one, const Text& other) const { return get().plural(n, one, other); }

 private:
  const AppLocalizations* built_;
  const AppLocalizations* installedAtBuild_;
};

}  // namespace kx
