/*
 * Builds a case-insensitive QCollator from a language's locale and sorts names with it.
 */
#include "core/util/name_order.h"

#include <algorithm>

#include "l10n/app_localizations.h"

namespace kx {

QCollator nameCollator(Language lang) {
  QCollator c(AppLocalizations::forLanguage(lang).locale());
  c.setCaseSensitivity(Qt::CaseInsensitive);
  return c;
}

QCollator nameCollator() {
  return nameCollator(AppLocalizations::isInstalled() ? AppLocalizations::of().language() : Language::de);
}

void sortNames(QStringList& names, Language lang) {
  const QCollator c = nameCollator(lang);
  // One collator serves the whole sort. "anna" and "Anna" compare equal, so the stable sort leaves
  // them in the order they came.
  std::stable_sort(names.begin(), names.end(), [&](const QString& a, const QString& b) { return c.compare(a, b) < 0; });
}

void sortNames(QStringList& names) {
  sortNames(names, AppLocalizations::isInstalled() ? AppLocalizations::of().language() : Language::de);
}

}  // namespace kx
