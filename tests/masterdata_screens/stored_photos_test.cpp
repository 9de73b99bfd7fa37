// A photo saved to the backend's storage is shown wherever the player's
// picture is: on the device that took it and, downloaded once and cached, on
// another device of the club. Nothing waits for the download.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "core/photos/player_photo_storage.h"
#include "core/repositories/players_repository.h"
#include "features/masterdata/player_edit_screen.h"
#include "masterdata/fake_backend.h"
#include "md_fixture.h"
#include "shared/masterdata/player_pick_list.h"
#include "shared/widgets/player_avatar.h"

using namespace kx;
using namespace kx::masterdata;
using kx::test::drainEvents;
using kx::test::waitUntil;

namespace stored_photos {

QString jpegText() {
  QImage img(120, 120, QImage::Format_RGB32);
  img.fill(QColor(30, 140, 200));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 85);
  return QString::fromLatin1(bytes.toBase64());
}

struct NothingLostPhotos : kx::test::MdFixture {
  QWidget host;
  std::shared_ptr<kx::test::FakeBackend> server = std::make_shared<kx::test::FakeBackend>();
  QTemporaryDir otherDevice;

  void SetUp() override {
    MdFixture::SetUp();
    host.resize(1100, 720);
    host.show();
    masterDataProviders(c).overrideBackendAccess(server);
  }
  void TearDown() override {
    PlayerPhotoSource::installStandard(std::nullopt);
    MdFixture::TearDown();
  }
  // The player with a photo saved through this device's repository (uploaded, path kept).
  db::Player photographed() {
    const QString id = player(QStringLiteral("Fina"), QStringLiteral("Foto"));
    auto& repo = masterDataProviders(c).playersRepositoryProvider();
    kx::test::awaitDone(repo.setPhoto(id, jpegText()));
    const auto p = repo.findById(id);
    EXPECT_TRUE(p && p->photoStoragePath && !p->photoData) << "the photo went to the storage";
    return *p;
  }
  // What the editor of that player draws, with the device's storage installed as start-up does.
  QString editorShows(PlayerPhotoStorage& storage, const db::Player& p) {
    PlayerPhotoSource::installStandard(PlayerPhotoSource::stored(storage));
    auto* s = new PlayerEditScreen(MasterdataContext{&c, {}}, p, false, &host);
    s->resize(host.size());
    s->show();
    auto* avatar = s->findChild<PlayerInitialsAvatar*>(QStringLiteral("PlayerAvatar"));
    EXPECT_NE(avatar, nullptr);
    if (!avatar) return {};
    waitUntil([&] {
      avatar = s->findChild<PlayerInitialsAvatar*>(QStringLiteral("PlayerAvatar"));
      return avatar && avatar->drawnKind() == QLatin1String("photo");
    });
    const QString kind = avatar ? avatar->drawnKind() : QString();
    delete s;
    return kind;
  }
};

TEST_F(NothingLostPhotos, TheSavedPhotoShowsOnThisDeviceAndOnAnother) {
  const db::Player p = photographed();
  // This device: from its caches, without asking the server.
  server->downloads.clear();
  EXPECT_EQ(editorShows(masterDataProviders(c).playerPhotoStorageProvider(), p), QStringLiteral("photo"));
  EXPECT_TRUE(server->downloads.isEmpty());

  // Another device: downloaded, the screen meanwhile drawing the initials.
  PlayerPhotoStorage elsewhere(server.get(), otherDevice.filePath(QStringLiteral("player_photos")));
  server->holdAnswers = true;
  PlayerPhotoSource::installStandard(PlayerPhotoSource::stored(elsewhere));
  std::unique_ptr<PlayerInitialsAvatar> waiting(PlayerInitialsAvatar::forPlayer(p, 20, currentAppTheme()));
  EXPECT_EQ(waiting->drawnKind(), QStringLiteral("initials"));
  ASSERT_EQ(server->downloads.size(), 1);
  server->holdAnswers = false;
  server->release();
  EXPECT_TRUE(waitUntil([&] { return waiting->drawnKind() == QLatin1String("photo"); }));
  EXPECT_EQ(editorShows(elsewhere, p), QStringLiteral("photo"));
  EXPECT_EQ(server->downloads.size(), 1) << "kept once downloaded";

  // Painted lists (the players list, pickers, the pyramid) load it too.
  PlayerPhotoStorage third(server.get(), otherDevice.filePath(QStringLiteral("third")));
  PlayerPhotoSource::installStandard(PlayerPhotoSource::stored(third));
  PhotoImageCache rows;
  QWidget list;
  rows.imageFor(p, &list);
  EXPECT_TRUE(waitUntil([&] { return !rows.imageFor(p, &list).isNull(); }));
}

}  // namespace stored_photos
