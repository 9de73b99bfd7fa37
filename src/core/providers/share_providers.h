#pragma once
// Sharing pictures: the image sharing service over the desktop share sheet,
// writing into the user's private share folder.
#include "core/providers/provider_container.h"
#include "core/share/desktop_share_sheet.h"
#include "core/share/image_share.h"

namespace kx::providers {

class ShareProviders {
 public:
  explicit ShareProviders(ProviderContainer& c);

  KX_KEPT_PROVIDER(ImageSharing, imageSharing, ImageSharing)

  // Where the desktop sheet asks for the save location; the screens install
  // a file dialog, tests an answer of their own. Without one nothing is saved.
  void setSaveChooser(DesktopShareSheet::ChooseSavePath choose) { choose_ = std::move(choose); }
  bool hasSaveChooser() const { return bool(choose_); }

 private:
  Kept<ImageSharing> imageSharing_;
  DesktopShareSheet::ChooseSavePath choose_;
};

ShareProviders& shareProviders(ProviderContainer& c);

}  // namespace kx::providers
