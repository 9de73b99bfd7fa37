#pragma once
// The share sheet of the desktop build, which has no system one: the picture
// is saved where the member chooses and put on the clipboard with its text.
// Share pictures are written to a private folder of the user, never under a
// fixed name into the shared temporary folder, and removed once shared.
#include <QString>
#include <functional>
#include <optional>

#include "core/share/image_share.h"

namespace kx {

// "<cache>/share" of this user, created with mode 0700 and cleared of
// pictures an earlier run left behind.
QString privateShareFolder();
// The documents folder (made when missing) with the file name: what every
// save dialog proposes.
QString proposedSavePath(const QString& fileName);

class DesktopShareSheet : public ShareSheet {
 public:
  // Asks where to save, starting at the proposed path; `chosen` hears the
  // path, or none when the member cancels (then nothing is saved).
  using ChooseSavePath =
      std::function<void(const QString& proposedPath, std::function<void(std::optional<QString>)> chosen)>;

  explicit DesktopShareSheet(ChooseSavePath choose) : choose_(std::move(choose)) {}

  // Puts the picture and the text on the clipboard, saves a copy where the
  // member chooses and removes `filePath`. A failed save is reported.
  void share(const QString& filePath, const QString& mimeType, const QString& text,
             std::function<void(std::optional<QString> error)> done) override;

 private:
  ChooseSavePath choose_;
};

}  // namespace kx
