#pragma once
// A home of one test program's own: HOME and the XDG folders point into a
// fresh folder under the system's temporary one, made when the program starts
// and removed when it ends. What a program stores where the application keeps
// its settings, caches, photos or the file dialog's history is then its own:
// it reads nothing another program or an earlier run left, and writes nothing
// into the home of whoever runs the tests. The programs it starts (the
// backend's script, a window manager, the tools that read a PDF) inherit it.
//
// The folders tests leave their pictures, documents and exports in
// (KX_SCREENSHOT_DIR, KX_PDF_DIR, KX_EXPORT_DIR) stay where they are set.
#include <QString>
#include <string>

namespace kx::testing {

class ScratchHome {
 public:
  // Makes the folder and points the environment at it, before the
  // application object exists (Qt reads the folders once). Throws
  // std::runtime_error when no folder can be made.
  ScratchHome();
  // Removed by the process that made it; a forked child (a death test)
  // leaves it to its parent.
  ~ScratchHome();
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;

  QString path() const { return QString::fromStdString(path_); }

 private:
  std::string path_;
  long long owner_ = 0;  // the process that made it
};

}  // namespace kx::testing
