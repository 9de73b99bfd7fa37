/*
 * Prepares the rows and the session user that a test of the message and chat screens starts from.
 * The helpers write straight into the database, and signInAs sets a user whose role and player
 * decide what the screens offer. Players and tournaments have to be added before the rows that
 * point at them, and addChat looks its author up while it writes. Two counters number the chat and
 * inbox rows, and confirmation dialogs are answered through a hook that is set before the dialog
 * opens.
 */
#pragma once
// The messages and chat screens over a provider container on a fresh
// database: the events screens' fixture plus tournaments, participants,
// directors, users and messages.
#include "core/db/tables/messages.h"
#include "core/db/tables/tournament_chat_messages.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/users.h"
#include "core/diagnostics/error_log.h"
#include "events_screens/screens_fixture.h"

namespace kx::test {

// An hour of the fixture's day (14 March 2026), in local time.
inline Timestamp at(int hour) { return Timestamp::fromFields({2026, 3, 14, hour, 0, 0, 0, 0}, false); }

struct MessagesScreensFixture : ScreensFixture {
  void SetUp() override {
    // The base class goes first because the next line uses its container and its settings store.
    ScreensFixture::SetUp();
    c->overrideChatFontScaleController(ChatFontScaleController::load(store));
    // The error log is one instance for the whole process; without the reset a test reading the
    // last entry could find one left by an earlier test.
    ErrorLog::instance().resetForTests();
  }

  // A signed-in user with a row of its own (directors reference it).
  void signInAs(int role, std::optional<QString> playerId, const QString& userId = QStringLiteral("u1")) {
    // The tests here pass role 0 for a member, 1 for an administrator and 4 for a user in
    // read-only mode.
    db::UsersCompanion u;
    u.id = userId;
    u.username = QStringLiteral("leitung");
    u.email = userId + QStringLiteral("@example.org");
    u.role = role;
    u.playerId = playerId;
    u.organizationId = org;
    u.createdAt = Timestamp::utc(0);
    u.updatedAt = Timestamp::utc(0);
    // Replacing lets a test sign the same id in again, for example "u1" with another role, without
    // a key conflict.
    db().insert(u, db::InsertMode::InsertOrReplace);
    // The session gets the row as read back from the table, not the companion, so it holds what
    // was really stored.
    db::User row = *db().byId<db::User>(userId);
    session->setUser(row);
    drainEvents();
  }
  QString addTournament(const QString& id, const QString& name, std::optional<bool> allowPosts = std::nullopt) {
    db::TournamentsCompanion t;
    t.id = id;
    t.organizationId = org;
    t.name = name;
    t.startDate = Timestamp::utc(0);
    t.status = 2;
    t.chatAllowPlayerPosts = allowPosts;
    t.createdAt = Timestamp::utc(0);
    t.updatedAt = Timestamp::utc(0);
    db().insert(t);
    return id;
  }
  void addParticipant(const QString& t, const QString& player, int64_t row) {
    db::TournamentPlayersCompanion p;
    // Built from the pair, as "T-p1", so the same player can be in several tournaments but has one
    // id in each.
    p.id = t + QLatin1Char('-') + player;
    p.organizationId = org;
    p.tournamentId = t;
    p.playerId = player;
    p.startPosition = row;
    p.currentPosition = row;
    p.currentRow = row;
    p.createdAt = Timestamp::utc(0);
    p.updatedAt = Timestamp::utc(0);
    db().insert(p);
  }
  void addDirector(const QString& t, const QString& userId) {
    db::TournamentDirectorsCompanion d;
    d.id = t + QLatin1Char('-') + userId;
    d.organizationId = org;
    d.tournamentId = t;
    d.userId = userId;
    d.createdAt = Timestamp::utc(0);
    db().insert(d);
  }
  void mutePlayer(const QString& id, int64_t mask) {
    // The mask has one bit per kind: 1024 is 1 << 10 and mutes kind 10. It replaces the old mask
    // and does not add to it.
    db().execute(QStringLiteral("UPDATE players SET notif_internal_muted_kinds = ? WHERE id = ?"), {mask, id});
  }
  QString addChat(const QString& t, const QString& body, std::optional<QString> author, int64_t type = 0,
                  int secondsAfterEpoch = 0) {
    db::TournamentChatMessagesCompanion m;
    const QString id = QStringLiteral("c-%1").arg(++chatSeq);
    m.id = id;
    m.organizationId = org;
    m.tournamentId = t;
    m.authorPlayerId = author;
    // An author id without a player row is allowed: the id itself then serves as the name. With no
    // author at all the name is "Admin".
    const auto p = author ? db().byId<db::Player>(*author) : std::nullopt;
    m.authorName = p ? p->firstName + QLatin1Char(' ') + p->lastName : author.value_or(QStringLiteral("Admin"));
    m.messageType = std::optional<int64_t>(type);
    m.body = body;
    // The counter was raised above, so messages written in a row are a second apart and sort in
    // the order they were added. The first one gets 1773480600 + 0 + 1 seconds, 09:30:01 UTC on 14
    // March 2026, turned into microseconds.
    m.createdAt = Timestamp::utc(int64_t(1773480600 + secondsAfterEpoch + chatSeq) * 1000000);
    m.updatedAt = m.createdAt;
    db().insert(m);
    return id;
  }
  QString addMessage(const QString& player, int64_t kind, const QString& title, std::optional<QString> tournament,
                     const Timestamp& at, bool read = false) {
    db::MessagesCompanion m;
    const QString id = QStringLiteral("m-%1").arg(++messageSeq);
    m.id = id;
    m.organizationId = org;
    m.playerId = player;
    m.tournamentId = tournament;
    m.kind = kind;
    m.title = title;
    m.body = title + QStringLiteral(" (Text)");
    // A message added as read counts as read at the moment it was created; otherwise read_at stays
    // unset and the unread queries find it.
    if (read) m.readAt = std::optional<Timestamp>(at);
    m.createdAt = at;
    m.updatedAt = at;
    db().insert(m);
    return id;
  }
  int64_t count(const QString& sql, const db::SqlArgs& args = {}) { return db::toInt(db().select(sql, args).scalar()); }
  // Answers the next confirmation dialog with its confirm or cancel button.
  void answerConfirm(bool yes) {
    onDialog = [yes](QDialog* d) {
      // The click is queued on the event loop and not made inside the hook, so the dialog can
      // finish opening first. With the dialog as context object, the call is dropped if the dialog
      // is destroyed before then.
      QTimer::singleShot(0, d, [d, yes] {
        if (yes) {
          if (auto* b = d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))) b->click();
        } else {
          d->reject();
        }
      });
    };
  }
  // Raised before use, so the first ids are "c-1" and "m-1"; gtest builds a new fixture per test,
  // which starts both again at zero.
  int chatSeq = 0;
  int messageSeq = 0;
};

}  // namespace kx::test
