#pragma once
// The roster screens over a provider container on a fresh database: the
// messages screens' fixture plus slots, sign-ups, roles with a helpers level
// and a way to answer the dialog layers as they open.
#include <QPushButton>
#include <QTimer>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/providers/club_life_providers.h"
#include "features/helpers/helper_view.h"
#include "messages/messages_screens_fixture.h"
#include "shared/widgets/form_widgets.h"
#include "support/dialog_layers.h"

namespace kx::test {

struct HelperScreensFixture : MessagesScreensFixture {
  void SetUp() override {
    MessagesScreensFixture::SetUp();
    PreferenceStore::setShared(store);
    // The module's introduction is not what these tests look at.
    store->setBool(QStringLiteral("module_intro.helpers.suppressed"), true);
  }
  void TearDown() override {
    closeDialogLayers();
    MessagesScreensFixture::TearDown();
  }

  // A user of `role` with the given level in the helpers area (-1: the role's own).
  void signInWith(int role, std::optional<QString> playerId, int helpersLevel = -1,
                  const QString& userId = QStringLiteral("u1")) {
    db::UsersCompanion u;
    u.id = userId;
    u.username = QStringLiteral("user-") + userId;
    u.email = userId + QStringLiteral("@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = org;
    u.modulePermissions =
        helpersLevel >= 0
            ? std::optional<QString>(auth::encodeModulePermissions({{QStringLiteral("helpers"), helpersLevel}}))
            : std::optional<QString>();
    u.createdAt = Timestamp::utc(0);
    u.updatedAt = Timestamp::utc(0);
    // Updated in place, as sync applies a user row: a replace would delete the
    // row first and take its director rows with it.
    // One account per player: another user holding the player lets go of it.
    if (playerId)
      db().execute(QStringLiteral("UPDATE users SET player_id = NULL WHERE player_id = ? AND id <> ?"),
                   {*playerId, userId});
    if (db().byId<db::User>(userId)) db().update(u, QStringLiteral("id = ?"), {userId});
    else db().insert(u);
    session->setUser(*db().byId<db::User>(userId));
    drainEvents();
  }
  QString addTournamentOn(const QString& id, const QString& name, const Timestamp& start) {
    db::TournamentsCompanion t;
    t.id = id;
    t.organizationId = org;
    t.name = name;
    t.startDate = start;
    t.status = 2;
    t.createdAt = Timestamp::utc(0);
    t.updatedAt = Timestamp::utc(0);
    db().insert(t);
    return id;
  }
  QString addShift(const QString& t, const Timestamp& start, const Timestamp& end, std::optional<int64_t> capacity,
                   int64_t kind = 0, std::optional<QString> title = std::nullopt,
                   std::optional<QString> location = std::nullopt) {
    HelperSlotValues v;
    v.taskKind = kind;
    v.title = std::move(title);
    v.start = start;
    v.end = end;
    v.capacity = capacity;
    v.location = std::move(location);
    return repo().createSlot(org, t, v);
  }
  void enroll(const QString& t, const QString& slot, const QString& player) { repo().enroll(org, player, slot, t); }
  HelperRepository& repo() { return providers::clubLifeProviders(*c).helperRepositoryProvider(); }

  // The dialog layer on top, once it is there.
  AppDialog* topDialog() { return shownDialog(); }
  template <class W = QPushButton>
  W* inDialog(const QString& name) {
    auto* d = topDialog();
    return d ? d->findChild<W*>(name) : nullptr;
  }
  // Clicks a button of the top dialog and lets it close.
  bool press(const QString& name) {
    auto* b = inDialog<QAbstractButton>(name);
    if (!b) return false;
    b->click();
    settle();
    return true;
  }
};

}  // namespace kx::test
