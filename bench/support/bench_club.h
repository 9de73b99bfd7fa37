#pragma once
// What the benchmarks set up first: a club's stores in a temporary folder
// (database, preference file, the stored controllers, a fixed session), its
// players and a signed-in user.
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "core/db/app_database.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/settings/preference_store.h"
#include "support/stored_controllers.h"

namespace kx::bench {

inline const QString& clubId() { return db::AppDatabase::kDefaultOrganizationId; }

// A 96 px JPEG of one colour, base64 as the players table keeps it.
inline QString photoText(int i) {
  QImage img(96, 96, QImage::Format_RGB32);
  img.fill(QColor::fromHsv(i % 360, 160, 200));
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPEG", 80);
  return QString::fromLatin1(bytes.toBase64());
}

// A user of the club, an administrator (role 1) unless told otherwise.
inline db::User clubUser(const QString& id, const QString& username, const QString& email,
                         std::optional<QString> playerId = std::nullopt, int role = 1) {
  db::User u;
  u.id = id;
  u.username = username;
  u.email = email;
  u.role = role;
  if (playerId) u.playerId = *playerId;
  u.organizationId = clubId();
  return u;
}

struct PlayerSpec {
  int count = 2000;
  QString prefix = QStringLiteral("p");
  int digits = 4;      // "p0000" …
  int lastNames = 97;  // "Nachname0" … cycle
  int photos = 0;      // the first ones carry a photo
  bool inClub = true;  // organisation set
  Timestamp at = Timestamp::utc(0);
};

struct ClubOptions {
  bool directSync = false;  // else local only
  bool shareStore = false;  // the preference store shared before the stores open
};

struct BenchClub {
  QTemporaryDir dir;
  std::shared_ptr<PreferenceStore> store;
  std::unique_ptr<providers::ProviderContainer> c;
  std::shared_ptr<providers::FixedSession> session = std::make_shared<providers::FixedSession>();

  explicit BenchClub(ClubOptions o = {}, const std::function<void(PreferenceStore&)>& preferences = {}) {
    store = std::make_shared<PreferenceStore>(dir.filePath(QStringLiteral("prefs.json")));
    if (preferences) preferences(*store);
    if (o.shareStore) PreferenceStore::setShared(store);
    c = std::make_unique<providers::ProviderContainer>();
    c->overrideDatabase(std::make_shared<db::AppDatabase>(o.directSync ? db::AppDatabase::directSync(dir.path())
                                                                       : db::AppDatabase::localOnly(dir.path())));
    c->overrideAuthService(session);
    test::overrideStoredControllers(*c, store);
  }

  db::AppDatabase& db() { return c->databaseProvider(); }

  // Inserts the players in one transaction; their ids in order.
  QStringList addPlayers(const PlayerSpec& s) {
    QStringList ids;
    auto& database = db();
    database.transaction([&] {
      for (int i = 0; i < s.count; ++i) {
        db::PlayersCompanion p;
        p.id = s.prefix + QStringLiteral("%1").arg(i, s.digits, 10, QLatin1Char('0'));
        if (s.inClub) p.organizationId = clubId();
        p.firstName = QStringLiteral("Vorname%1").arg(i);
        p.lastName = QStringLiteral("Nachname%1").arg(i % s.lastNames);
        if (i < s.photos) p.photoData = std::optional<QString>(photoText(i));
        p.createdAt = s.at;
        p.updatedAt = s.at;
        database.insert(p);
        ids << p.id.value;
      }
    });
    return ids;
  }

  void signIn(const db::User& u) { session->setUser(u); }
};

}  // namespace kx::bench
