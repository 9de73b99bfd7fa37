#pragma once
// The social club challenge screens over the real stores: players, friend
// links, score rows and groups on a fresh database, and a share sheet whose
// save location and share folder live in the test's own folder.
#include <QDir>
#include <QStandardPaths>

#include "club_challenges_screens/cc_screens_fixture.h"
#include "core/providers/share_providers.h"
#include "core/repositories/friends_repository.h"
#include "shared/widgets/app_dialog.h"

namespace kx::test {

struct SocialFixture : ChallengeScreensFixture {
  QTemporaryDir home;
  int n = 0;
  // What the save dialog answers; none cancels. It hears the proposed path.
  std::function<std::optional<QString>(const QString&)> saveAnswer;
  QStringList proposed;

  void SetUp() override {
    // The private share folder lives below the cache folder.
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    ChallengeScreensFixture::SetUp();
    db().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    saveAnswer = [this](const QString& p) { return std::optional<QString>(home.filePath(QFileInfo(p).fileName())); };
    providers::shareProviders(*c).setSaveChooser(
        [this](const QString& p, std::function<void(std::optional<QString>)> chosen) {
          proposed << p;
          chosen(saveAnswer(p));
        });
  }
  void TearDown() override {
    while (auto* d = AppDialog::current()) {
      d->finish(false);
      drainEvents();
    }
    ChallengeScreensFixture::TearDown();
  }

  FriendsRepository& friends() { return providers::clubChallengeProviders(*c).friendsRepositoryProvider(); }

  void link(const QString& from, const QString& to, int64_t status) {
    db::PlayerFriendsCompanion f;
    f.id = QStringLiteral("f%1").arg(++n);
    f.organizationId = org;
    f.requesterId = from;
    f.addresseeId = to;
    f.status = status;
    f.createdAt = clock->nowUtc();
    f.updatedAt = clock->nowUtc();
    db().insert(f);
    clock->advanceSeconds(1);
  }
  AppDialog* openDialog(const QString& name) {
    settle();
    auto* d = AppDialog::current();
    return d && d->objectName() == name ? d : nullptr;
  }
};

}  // namespace kx::test
