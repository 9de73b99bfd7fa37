/*
 * Builds the image sharing service over a desktop sheet that asks the installed chooser for a save
 * path.
 */
#include "core/providers/share_providers.h"

namespace kx::providers {

ShareProviders::ShareProviders(ProviderContainer&) {
  imageSharing_.setBuilder([this] {
    auto sheet = std::make_shared<DesktopShareSheet>(
        [this](const QString& proposed, std::function<void(std::optional<QString>)> chosen) {
          // `choose_` is read on each request, so a chooser set after the build still applies;
          // without one the request is answered with no path.
          if (choose_) choose_(proposed, std::move(chosen));
          else chosen(std::nullopt);
        });
    return std::make_shared<ImageSharing>(nullptr, sheet, privateShareFolder());
  });
}

ShareProviders& shareProviders(ProviderContainer& c) { return c.area<ShareProviders>(); }

}  // namespace kx::providers
