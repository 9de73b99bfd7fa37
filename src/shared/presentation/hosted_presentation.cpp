#include "shared/presentation/hosted_presentation.h"

#include <QHash>

namespace kx::presentation {

namespace {
QHash<int, HostedPresentationMaker>& table() {
  static QHash<int, HostedPresentationMaker> t;
  return t;
}
}  // namespace

void registerHostedPresentation(HostedKind kind, HostedPresentationMaker make) {
  table().insert(int(kind), std::move(make));
}

QWidget* makeHostedPresentation(HostedKind kind, providers::ProviderContainer& c, const db::Tournament& t,
                                std::function<void()> exit) {
  const auto& makers = table();
  const auto it = makers.constFind(int(kind));
  return it != makers.cend() && *it ? (*it)(c, t, std::move(exit)) : nullptr;
}

bool hasHostedPresentation(HostedKind kind) { return bool(table().value(int(kind))); }

void openHosted(QWidget* w) {
  if (auto* p = dynamic_cast<HostedPresentation*>(w)) p->openHosted();
}

}  // namespace kx::presentation
