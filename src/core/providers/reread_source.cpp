#include "core/providers/reread_source.h"

#include <QHash>

namespace kx::providers {

namespace {
// Values live on the UI thread only.
QHash<const DerivedBase*, std::function<void()>>& sources() {
  static QHash<const DerivedBase*, std::function<void()>> s;
  return s;
}
}  // namespace

void setRereadSource(DerivedBase& value, std::function<void()> rereadQuery) {
  const bool known = sources().contains(&value);
  sources().insert(&value, std::move(rereadQuery));
  if (!known) QObject::connect(&value, &QObject::destroyed, [p = &value] { sources().remove(p); });
}

void rereadWithSource(DerivedBase& value) {
  const auto it = sources().constFind(&value);
  if (it != sources().cend() && *it) (*it)();
  value.reread();
}

}  // namespace kx::providers
