#pragma once
// The round picture of a player: the embedded photo, the stored photo, a
// local file, or the initials on a colour fixed by the player's name.
#include <QByteArray>
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/design/theme_data.h"

class QPainter;
class QImage;
class QRectF;

namespace kx {

namespace db {
struct Player;
}
class PlayerPhotoStorage;

// Where avatars find photos; the application hands in its photo storage.
struct PlayerPhotoSource {
  // base64 text → image bytes (none for none, empty or invalid text).
  std::function<std::optional<QByteArray>(const std::optional<QString>&)> decode;
  // Storage path → bytes held in memory.
  std::function<std::optional<QByteArray>(const QString&)> cached;
  // Storage path → later the bytes, or none. The callback runs on the UI thread.
  std::function<void(const QString&, std::function<void(std::optional<QByteArray>)>)> load;

  // Decoding only, without a backend storage.
  static PlayerPhotoSource plain();
  // Decoding and the photos of `storage`: held in memory, then its disk
  // cache, then downloaded; never waits for the network.
  static PlayerPhotoSource stored(PlayerPhotoStorage& storage);
  // What every avatar uses unless told otherwise: the source start-up
  // installed (the application's photo storage), plain() before and after.
  static PlayerPhotoSource standard();
  static void installStandard(std::optional<PlayerPhotoSource> source);
};

// Initials: the first user-perceived character of the first and of the last
// name (untrimmed), else of the trimmed nickname; upper-cased.
QString playerInitials(const QString& firstName, const QString& lastName, const std::optional<QString>& nickname);
// 0..5: the sum of the UTF-16 code units of first + last name (else the
// untrimmed nickname) modulo 6.
int playerInitialsColorIndex(const QString& firstName, const QString& lastName, const std::optional<QString>& nickname);
QColor playerInitialsColor(int index);

// Paints an avatar into `circle`: the photo covering it, else the initials on
// their tinted circle (lists paint rows with this instead of avatar widgets).
void paintPlayerAvatar(QPainter& p, const QRectF& circle, const QImage& photo, const QString& initials, int colorIndex,
                       const AppThemeData& theme);

class PlayerInitialsAvatar : public QWidget {
  Q_OBJECT
 public:
  PlayerInitialsAvatar(QString firstName, QString lastName, std::optional<QString> nickname,
                       std::optional<QString> photoData, std::optional<QString> photoPath,
                       std::optional<QString> photoStoragePath, double radius, const AppThemeData& theme,
                       PlayerPhotoSource source = PlayerPhotoSource::standard(), QWidget* parent = nullptr);
  static PlayerInitialsAvatar* forPlayer(const db::Player& p, double radius, const AppThemeData& theme,
                                         PlayerPhotoSource source = PlayerPhotoSource::standard(),
                                         QWidget* parent = nullptr);

  // A change of the photo fields drops loaded bytes and loads again.
  void setPhotoFields(std::optional<QString> photoData, std::optional<QString> photoPath,
                      std::optional<QString> photoStoragePath);

  // What the avatar draws now: "photo" (embedded, loaded or cached bytes),
  // "file" or "initials".
  QString drawnKind() const;
  const QString& initials() const { return initials_; }
  QColor initialsColor() const { return playerInitialsColor(colorIndex_); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void maybeLoadStoragePhoto();
  std::optional<QByteArray> photoBytes() const;

  QString first_, last_;
  std::optional<QString> nick_, photoData_, photoPath_, storagePath_;
  double radius_;
  AppThemeData theme_;
  PlayerPhotoSource source_;
  std::optional<QByteArray> loaded_;
  QString initials_;
  int colorIndex_;
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
};

}  // namespace kx
