#pragma once
// The screenshot tool's screen (switch, folder, mode, capture buttons, the
// saved pictures and the index), the capture dialog, the keys' action and
// the guided tour through three home tabs.
#include <QFileInfoList>
#include <QString>
#include <functional>
#include <optional>

#include "core/providers/provider_container.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {
class FlowLayout;
}  // namespace kx

namespace kx::guides {

struct CaptureMeta {
  QString title;
  QString description;
};

// "Screenshot speichern": a short title and a description; "Aufnehmen" only
// with a title.
class CaptureDialog : public AppDialog {
  Q_OBJECT
 public:
  explicit CaptureDialog(QWidget* opener = nullptr);
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* descriptionField() const { return description_; }
  QPushButton* captureButton() const { return capture_; }
  // The trimmed fields once accepted.
  std::optional<CaptureMeta> meta() const { return meta_; }

 private:
  QLineEdit* title_;
  QPlainTextEdit* description_;
  QPushButton* capture_;
  std::optional<CaptureMeta> meta_;
};

// Replaceable for tests: the folder picker.
struct ScreenshotUi {
  std::function<std::optional<QString>(QWidget* from)> pickFolder;
  // Between the closed dialog and the capture, and per tour stop.
  int settleMs = 80;
  int tourStopMs = 600;
};
ScreenshotUi& screenshotUi();
void resetScreenshotUi();

// Asks for the title and description, then captures what is on screen once
// the dialog has gone, and reports the result. `done` hears the path.
void captureScreenshotInteractive(QWidget* from, std::function<void(std::optional<QString>)> done = {});
// The keys' action: an interactive capture while the tool is on.
void captureScreenshotShortcut();
// Switches through the games, challenges and chat tabs and captures each;
// `done` hears how many were saved.
void runScreenshotTour(providers::ProviderContainer& c, std::function<void(int)> done = {});

class ScreenshotControlScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit ScreenshotControlScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);

  // ---- for tests ----
  bool loaded() const { return loaded_; }
  bool enabledSwitch() const { return enabled; }
  kit::SwitchTile* enabledTile() const { return enabled_; }
  QPushButton* folderRow() const { return folderRow_; }
  QPushButton* openFolderButton() const { return openFolder_; }
  QPushButton* modeRow(const QString& mode) const;
  QPushButton* captureNowButton() const { return captureNow_; }
  QPushButton* tourButton() const { return tour_; }
  QToolButton* refreshButton() const { return refresh_; }
  QString targetPath() const;
  const QFileInfoList& images() const { return images_; }
  QLabel* savedHeading() const { return heading_; }
  QLabel* indexLabel() const { return index_; }
  QPushButton* indexCard() const { return indexToggle_; }

  void reload();
  void pickDir();
  void setMode(const QString& mode);

 private:
  void load();
  void showImages();
  void showMode();

  providers::ProviderContainer& c_;
  bool enabled = false;
  QString mode_ = QStringLiteral("manual");
  std::optional<QString> dir_;
  std::optional<QString> targetPath_;
  bool loaded_ = false;
  QFileInfoList images_;
  QString indexText_;

  kit::SwitchTile* enabled_ = nullptr;
  QPushButton* folderRow_ = nullptr;
  QLabel* folderPath_ = nullptr;
  QPushButton* openFolder_ = nullptr;
  QPushButton* manual_ = nullptr;
  QPushButton* auto_ = nullptr;
  QPushButton* captureNow_ = nullptr;
  QPushButton* tour_ = nullptr;
  QToolButton* refresh_ = nullptr;
  QLabel* heading_ = nullptr;
  QLabel* none_ = nullptr;
  QWidget* thumbs_ = nullptr;
  FlowLayout* thumbsLayout_ = nullptr;
  QPushButton* indexToggle_ = nullptr;
  QLabel* index_ = nullptr;
};

}  // namespace kx::guides
