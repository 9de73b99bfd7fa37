#pragma once
// Pictures of the running application for the store page and the website:
// the root view (banner and every route included, no window frame) rendered
// at twice its logical size into numbered PNG files in one folder, with a
// Markdown index of their descriptions.
#include <QByteArray>
#include <QFileInfoList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/settings/preference_store.h"

namespace kx::guides {

class ScreenshotService {
 public:
  static inline const QString kIndexFile = QStringLiteral("kugelix_screenshots.md");
  static inline const QString kDefaultFolder = QStringLiteral("kugelix_screenshots");
  static constexpr double kPixelRatio = 2.0;

  // What a capture shows: the root view around the root navigator, unless
  // one is set (none clears it).
  static void setBoundary(QWidget* view);
  static QWidget* boundary();

  // The boundary as PNG at twice its size; none when there is nothing to show.
  static std::optional<QByteArray> capturePng();
  // Writes the capture as "<nn>_<slug>.png" and adds its index entry; the
  // path written, or none (then nothing is written). An existing file is
  // never replaced: the number moves on to the next free one.
  static std::optional<QString> captureAndSave(const QString& title, const QString& description,
                                               PreferenceStore& store = *PreferenceStore::shared());
  // Lower case, umlauts spelt out, runs of other characters as one "_".
  static QString slug(const QString& title);

  // The stored folder, or "kugelix_screenshots" in the documents folder;
  // created when missing.
  static QString targetDirectoryPath(PreferenceStore& store = *PreferenceStore::shared());
  // The PNG files directly in the folder (any case of ".png"), by path.
  static QFileInfoList savedImages(PreferenceStore& store = *PreferenceStore::shared());
  // The index file's text, or "".
  static QString indexText(PreferenceStore& store = *PreferenceStore::shared());
  // Shows the folder in the system's file manager.
  static void openTargetDirectory(PreferenceStore& store = *PreferenceStore::shared());

  // ---- replaceable for tests ----
  // Opens a folder (default: the desktop's handler for its file address).
  static void setFolderOpener(std::function<void(const QString& path)> opener);
  // The documents folder (default: the platform's).
  static void setDocumentsPath(std::optional<QString> path);
};

}  // namespace kx::guides
