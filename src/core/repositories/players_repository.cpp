/*
 * Keeps players in the database, moves their photos to a photo storage, and deletes or merges
 * players across the tables that name them. A photo is first written into the row as base64;
 * moveToStorage then uploads it and swaps it for a path if the row still holds that photo.
 * Deleting asks isReferenced whether the row must stay, marked as deleted, or may go with its
 * dependants. A merge is one transaction whose steps build on each other: fill the keeper, repoint
 * references, close up ladders, join memberships, drop the duplicates. The table lists at the top
 * steer both.
 */
#include "core/repositories/players_repository.h"

#include "core/players/incoming_names.h"
#include "core/players/name_rule.h"

#include <QPromise>
#include <QSet>
#include <algorithm>
#include <tuple>

#include "core/db/incremental_rows.h"
#include "core/db/tables/organizations.h"
#include "core/db/tables/tournament_players.h"
#include "core/photos/player_photo_storage.h"
#include "core/repositories/position_history_repository.h"
#include "core/repositories/welcome_notice.h"
#include "core/util/clock.h"
#include "core/util/pending_work.h"
#include "core/util/text.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

using db::Player;
using db::PlayersCompanion;
using db::SqlArgs;
using db::toInt;
using db::toText;

namespace {

// Makes the inside of an IN list: 3 gives "?, ?, ?" and 0 gives an empty text. The values bound
// must match n in number, so callers take both from the same id list.
QString placeholders(int n) {
  QStringList q;
  for (int i = 0; i < n; ++i) q << QStringLiteral("?");
  return q.join(QStringLiteral(", "));
}

SqlArgs argsOf(const QStringList& ids) {
  SqlArgs a;
  for (const auto& id : ids) a.push_back(id);
  return a;
}

// None and blank text count alike as missing, so in a merge a keeper's field of mere spaces still
// gives way to a duplicate's text.
bool blank(const std::optional<QString>& v) { return !v || isBlank(*v); }

// Columns that point at a player. Tables and columns come from these fixed
// lists only; the ids are always bound.
struct ColumnRef {
  // What the column holds depends on the list: in kMemberships it is the group, and the player
  // column is taken to be player_id; in the other lists the column itself points at the player.
  const char* table;
  const char* column;
};
// Repointed to the keeper in a merge.
const ColumnRef kRepointed[] = {
    {"games", "challenger_id"},
    {"games", "opponent_id"},
    {"games", "winner_id"},
    {"challenges", "challenger_id"},
    {"challenges", "opponent_id"},
    {"position_history", "player_id"},
    {"messages", "player_id"},
    {"club_challenge_attempts", "player_id"},
    {"tournament_matches", "player_a_id"},
    {"tournament_matches", "player_b_id"},
    {"tournament_matches", "winner_id"},
    // Creators, leaders and chat authors keep a player behind them.
    {"club_events", "created_by"},
    {"event_polls", "created_by"},
    {"club_challenges", "created_by"},
    {"player_groups", "leader_player_id"},
    {"tournament_chat_messages", "author_player_id"},
};
// Membership tables: one row per group value and player.
const ColumnRef kMemberships[] = {
    {"tournament_players", "tournament_id"}, {"club_challenge_scores", "challenge_id"},
    {"player_group_members", "group_id"},    {"helper_slot_signups", "slot_id"},
    {"club_event_signups", "occurrence_id"}, {"event_poll_votes", "option_id"},
};
// Names one or two player columns. A null columnB means the table has just the one, and the merge
// then leaves out the OR part and its second set of bound ids.
struct DeletedRef {
  const char* table;
  const char* columnA;
  const char* columnB;
};
// A merge deletes the rows here that name a duplicate instead of repointing them. Repointing a
// friendship between keeper and duplicate, for one, would leave the keeper on both sides of it.
const DeletedRef kDeleted[] = {
    {"club_challenge_duels", "challenger_id", "opponent_id"},
    {"player_friends", "requester_id", "addressee_id"},
    {"player_guardians", "guardian_player_id", "child_player_id"},
    {"club_challenge_reactions", "target_player_id", "reactor_id"},
    {"club_challenge_artifacts", "player_id", nullptr},
    {"club_challenge_legends", "player_id", nullptr},
    {"club_challenge_season_awards", "player_id", nullptr},
    {"club_challenge_trophies", "player_id", nullptr},
};
// A player named here keeps its row when deleted (soft delete): these rows
// would otherwise lose their player or block the delete.
const ColumnRef kReferences[] = {
    {"games", "challenger_id"},
    {"games", "opponent_id"},
    {"tournament_players", "player_id"},
    {"users", "player_id"},
    {"position_history", "player_id"},
    {"games", "winner_id"},
    {"challenges", "challenger_id"},
    {"challenges", "opponent_id"},
    {"tournament_matches", "player_a_id"},
    {"tournament_matches", "player_b_id"},
    {"tournament_matches", "winner_id"},
    {"event_poll_votes", "player_id"},
    {"club_events", "created_by"},
    {"event_polls", "created_by"},
    {"club_challenges", "created_by"},
    {"player_groups", "leader_player_id"},
    {"tournament_chat_messages", "author_player_id"},
};

// Rows that only name a player and go with him when he is deleted for good.
const ColumnRef kDependants[] = {
    {"messages", "player_id"},
    {"player_group_members", "player_id"},
    {"player_friends", "requester_id"},
    {"player_friends", "addressee_id"},
    {"player_guardians", "guardian_player_id"},
    {"player_guardians", "child_player_id"},
    {"helper_slot_signups", "player_id"},
    {"club_event_signups", "player_id"},
};

// Adds the double quotes of an SQL identifier without escaping quotes inside the name, so it suits
// only the fixed names of the lists above, not text from outside.
QString ident(const char* s) { return QLatin1Char('"') + QString::fromLatin1(s) + QLatin1Char('"'); }

// Wraps an answer that is known at once, so that early exits can return the same future type as
// the paths that wait for an upload.
template <class T>
QFuture<T> ready(T v) {
  return QtFuture::makeReadyFuture(std::move(v));
}

// A ladder in which the keeper and duplicates hold seats keeps one seat for
// the keeper, the best of theirs; everyone behind a seat given up moves up
// into the seat in front, so the ladder has no hole. Start seats close up the
// same way. The seat changes go to the position history, the keeper's from
// the last of the seats given up to the one he keeps.
void closeUpLadders(db::AppDatabase& db, const QString& keepId, const QStringList& dups, const Timestamp& now) {
  using db::TournamentPlayer;
  const QString in = QStringLiteral("(") + placeholders(int(dups.size())) + QLatin1Char(')');
  SqlArgs args{keepId};
  for (const auto& d : dups) args.push_back(d);
  // Ladders in which more than one of them holds a seat.
  const auto shared =
      db.select(QStringLiteral("SELECT tournament_id FROM tournament_players WHERE player_id IN (?, ") +
                    placeholders(int(dups.size())) + QStringLiteral(") GROUP BY tournament_id HAVING COUNT(*) > 1"),
                args);
  // Keeper and duplicates count as one person from here on: a seat is theirs when its player is in
  // this set.
  const QSet<QString> ours = [&] {
    QSet<QString> s(dups.begin(), dups.end());
    s.insert(keepId);
    return s;
  }();
  // Example: seats 1 X, 2 K, 3 Y, 4 D, 5 Z, with K the keeper and D his duplicate. K stays on 2,
  // D's row goes, Y stays on 3 and Z moves from 5 to 4. With D on 2 and K on 4 the ladder ends the
  // same: K's row moves up to 2.
  for (size_t n = 0; n < shared.size(); ++n) {
    const QString tournamentId = toText(shared[n].value(0));
    // Read once and left as read: the deletes, the updates and the history below all compare with
    // these old seats, and the keeper pointer points into this vector.
    const auto rows = db.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ?"), {tournamentId});
    using Seat = SeatRecord;
    const auto current = [](const TournamentPlayer& r) { return Seat{r.currentPosition, r.currentRow, r.currentSlot}; };
    const auto start = [](const TournamentPlayer& r) { return Seat{r.startPosition, r.startRow, r.startSlot}; };
    // The row that stays: the keeper's, else the best seated duplicate's
    // (moved to the keeper with the other memberships).
    const TournamentPlayer* keeper = nullptr;
    // The keeper's own row replaces an earlier pick whatever its seat. Only while none of his has
    // turned up do the duplicates compete, and then the lowest current position wins.
    for (const auto& r : rows) {
      if (!ours.contains(r.playerId)) continue;
      if (!keeper || r.playerId == keepId ||
          (keeper->playerId != keepId && r.currentPosition < keeper->currentPosition))
        keeper = &r;
    }
    // The new seat of each participant who stays, by row id.
    auto closeUp = [&](Seat (*seatOf)(const TournamentPlayer&)) {
      std::vector<const TournamentPlayer*> order;
      for (const auto& r : rows) order.push_back(&r);
      // The row id breaks ties, so rows with equal seats come out in the same order on each run.
      std::stable_sort(order.begin(), order.end(), [&](const TournamentPlayer* x, const TournamentPlayer* y) {
        const Seat a = seatOf(*x), b = seatOf(*y);
        return std::tie(a.position, a.row, a.slot, x->id) < std::tie(b.position, b.row, b.slot, y->id);
      });
      std::vector<const TournamentPlayer*> staying;
      bool keeperSeated = false;
      // The first seat held by any of them goes to the kept row, even if another of their rows
      // held it. Their later seats add nobody to the list, which is what lets those behind move
      // up.
      for (const auto* r : order) {
        if (!ours.contains(r->playerId)) {
          staying.push_back(r);
        } else if (!keeperSeated) {
          keeperSeated = true;
          staying.push_back(keeper);
        }
      }
      QHash<QString, Seat> seats;
      // The i-th who stays takes the i-th seat of the old order, so existing seats are handed on
      // and none is invented. With five rows and four who stay, the fifth seat falls away.
      for (size_t i = 0; i < staying.size(); ++i) seats.insert(staying[i]->id, seatOf(*order[i]));
      return seats;
    };
    // Current and start seats are sorted apart, since a player may have started elsewhere than he
    // stands now. The unary plus turns the lambdas, which capture nothing, into the function
    // pointers that closeUp takes.
    const QHash<QString, Seat> nowSeats = closeUp(+current), startSeats = closeUp(+start);
    SeatMap before, after;
    // The index is the place the entry is about to get, so it has to be taken before the entry is
    // appended.
    auto note = [](SeatMap& m, const QString& playerId, const Seat& s) {
      m.index.insert(playerId, int(m.entries.size()));
      m.entries.emplace_back(playerId, s);
    };
    // Starts at the kept row's own seat and moves to the highest position number among theirs.
    // With seats 2 and 4 the history shows 4 to 2, whichever of the two the kept row held.
    Seat left = current(*keeper);  // the last seat given up
    for (const auto& r : rows)
      if (ours.contains(r.playerId) && r.currentPosition > left.position) left = current(r);
    // Their other rows go here and not in the later membership step, which deletes too but closes
    // no gap.
    for (const auto& r : rows)
      if (ours.contains(r.playerId) && &r != keeper)
        db.execute(QStringLiteral("DELETE FROM tournament_players WHERE id = ?"), {r.id});
    // Rows deleted just above have no entry in nowSeats and are passed over.
    for (const auto& r : rows) {
      if (!nowSeats.contains(r.id)) continue;
      const Seat c = nowSeats.value(r.id), s = startSeats.value(r.id);
      // The kept row may still carry a duplicate's id, as memberships move over only later in the
      // merge. The history must name the keeper already: the duplicates' older entries have been
      // repointed by now, and their player rows are about to go.
      const bool kept = &r == keeper;
      note(before, kept ? keepId : r.playerId, kept ? left : current(r));
      note(after, kept ? keepId : r.playerId, c);
      // A row whose current and start seat both stay is not written and keeps its updated_at. It
      // has been noted in both maps before this test, so before and after cover the same players.
      if (c == current(r) && s == start(r)) continue;
      db::TournamentPlayersCompanion u;
      u.currentPosition = c.position;
      u.currentRow = c.row;
      u.currentSlot = c.slot;
      u.startPosition = s.position;
      u.startRow = s.row;
      u.startSlot = s.slot;
      u.updatedAt = now;
      db.update(u, QStringLiteral("id = ?"), {r.id});
    }
    PositionHistoryRepository(db).recordChanges(
        after, now, before, QStringLiteral("merge"),
        [](const QString&, const SeatRecord&, const SeatRecord&) {
          return QStringLiteral("Platzierung durch das Zusammenführen doppelter Spieler verschoben");
        },
        tournamentId);
  }
}

}  // namespace

// Stored as what it says, so that each member reads it in his own language.
QString PlayersRepository::welcomeTitle(const std::optional<db::Organization>& org) {
  // No organisation and an organisation with a blank name both lead to the title without a name.
  if (org && !isBlank(org->name)) return storedText(texts::notices::playerWelcomeTitleAt, {trimText(org->name)});
  return storedText(texts::notices::playerWelcomeTitle);
}

// The nickname goes before the first name, but a blank nickname counts as none.
QString PlayersRepository::welcomeBody(const std::optional<QString>& nickname, const QString& firstName) {
  return storedText(texts::notices::playerWelcomeBody, {!blank(nickname) ? trimText(*nickname) : trimText(firstName)});
}

std::vector<Player> PlayersRepository::all() {
  return db_.selectRows<Player>(QStringLiteral("deleted_at IS NULL"), {},
                                QStringLiteral("last_name ASC, first_name ASC"));
}

std::shared_ptr<db::Watch<std::vector<Player>>> PlayersRepository::watchAll() {
  // A commit of a few rows (a quick add's batch, one edit) re-reads those
  // rows alone: a big club's list is not read again in full for each.
  return db::watchRowsIncrementally<Player>(db_, QStringLiteral("deleted_at IS NULL"), {},
                                            {{QStringLiteral("last_name")}, {QStringLiteral("first_name")}});
}

std::optional<Player> PlayersRepository::findById(const QString& id) { return db_.byId<Player>(id); }

// Yields true only when the row has been switched to the stored object. No storage, unreadable
// base64, a failed upload and a photo changed meanwhile all yield false and leave the row as it
// is, so callers may drop the future.
QFuture<bool> PlayersRepository::moveToStorage(const QString& playerId, const QString& organizationId,
                                               const QString& base64) {
  if (!photos_ || !photos_->isAvailable()) return ready(false);
  // Decodes strictly: a character that is not base64 ends the move here, where lenient decoding
  // would skip it and upload damaged bytes.
  const auto decoded = QByteArray::fromBase64Encoding(base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return ready(false);
  // A quit meanwhile is told; cut short, the photo stays in the row and moves at a later start.
  auto hold = PendingWork::instance().hold(PendingKind::upload);
  // The upload can finish after this repository is gone. The continuation tests this token before
  // it touches the captured this pointer; its copy of hold keeps the pending work registered until
  // then.
  std::weak_ptr<bool> alive = alive_;
  return photos_->upload(decoded.decoded, organizationId, playerId)
      .then([this, alive, hold, playerId, base64](const QString& path) {
        if (alive.expired()) return false;
        PlayersCompanion c;
        // Text and path change in one update, so no reader finds the row with neither of them.
        c.photoData = std::optional<QString>();
        c.photoStoragePath = std::optional<QString>(path);
        c.updatedAt = Clock::instance().nowUtc();
        // Only while the row still holds this photo: a newer one, or none, stays.
        if (db_.update(c, QStringLiteral("id = ? AND photo_data = ?"), {playerId, base64}) > 0) return true;
        // No row took the path, so the object just uploaded is removed again.
        photos_->remove(path);
        return false;
      })
      .onFailed([] { return false; });
}

void PlayersRepository::removeStoredPhoto(const std::optional<QString>& path) {
  if (photos_ && path && !path->isEmpty()) photos_->remove(path);  // never fails
}

// Writes the player and his welcome notice as a pair. It opens no transaction itself: create and
// createMany call it inside theirs, so that neither is left without the other.
void PlayersRepository::insertNew(const QString& id, const NewPlayer& p, const std::optional<db::Organization>& org,
                                  std::optional<int64_t> number, const Timestamp& now) {
  PlayersCompanion c;
  c.id = id;
  c.organizationId = p.organizationId;
  c.firstName = p.firstName;
  c.lastName = p.lastName;
  c.nickname = p.nickname;
  c.email = p.email;
  c.phone = p.phone;
  c.availability = p.availability;
  c.notes = p.notes;
  c.active = p.active;
  c.gender = p.gender;
  c.birthYear = p.birthYear;
  c.homeTown = p.homeTown;
  c.licenseNumber = p.licenseNumber;
  // A guest gets no number, even if the caller passes one.
  c.playerNumber = p.isGuest ? std::optional<int64_t>() : number;
  c.voiceAssistant = std::optional<bool>(p.voiceAssistant);
  c.isGuest = std::optional<bool>(p.isGuest);
  c.isTrainer = std::optional<bool>(p.isTrainer);
  c.returnDate = p.returnDate;
  c.photoData = p.photoData;
  c.ageClass = p.ageClass;
  c.autoGenerated = std::optional<bool>(p.autoGenerated);
  c.createdAt = now;
  c.updatedAt = now;
  db_.insert(c);
  insertWelcomeNotice(db_, p.organizationId, id, welcomeTitle(org), welcomeBody(p.nickname, p.firstName), now);
}

// Failures come back through the future, both a refused name and an error while writing. The id is
// ready as soon as the row is committed, without waiting for the photo's upload.
QFuture<QString> PlayersRepository::create(const NewPlayer& p) {
  // The server keeps no player whose name breaks the name rule: none is made
  // here either, so that none is said to be created and lost later.
  if (nameFault(shownPlayerName({p.firstName, p.lastName, p.nickname})) != NameFault::none)
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(StateError(QStringLiteral("invalid_name"))));
  const auto org = db_.byId<db::Organization>(p.organizationId);
  const QString id = uuidV4();
  const Timestamp now = Clock::instance().nowUtc();
  // The row is written at once, the photo inline; the upload moves it to the storage afterwards.
  try {
    // The next number is looked up inside the transaction that inserts the row, so that lookup and
    // use belong together.
    db_.transaction([&] {
      insertNew(id, p, org,
                p.isGuest ? std::nullopt : std::optional<int64_t>(db::nextPlayerNumber(db_, p.organizationId)), now);
    });
  } catch (...) {
    return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
  }
  // Starts only after the commit, since the move ends by updating this row. Its result is not
  // awaited; if it fails, the photo stays inline.
  if (p.photoData) moveToStorage(id, p.organizationId, *p.photoData);
  return ready(id);
}

// Unlike create, this throws on a refused name or a failed write, and then none of the players is
// kept. The ids come back in the order of the input.
QStringList PlayersRepository::createMany(const std::vector<NewPlayer>& players) {
  QStringList ids;
  std::vector<QString> made;
  const Timestamp now = Clock::instance().nowUtc();
  // As create one after the other, with the organisation and the next number
  // looked up once: each lookup reads the whole players table.
  QHash<QString, std::optional<db::Organization>> orgs;
  QHash<QString, int64_t> numbers;
  db_.transaction([&] {
    // What the lambda fills is emptied first, so a run that starts over would not carry on from
    // ids or numbers of the one before.
    ids.clear();
    orgs.clear();
    numbers.clear();
    for (const auto& p : players) {
      // the name rule as in create: a refused name takes the whole call back
      if (nameFault(shownPlayerName({p.firstName, p.lastName, p.nickname})) != NameFault::none)
        throw StateError(QStringLiteral("invalid_name"));
      if (!orgs.contains(p.organizationId)) orgs.insert(p.organizationId, db_.byId<db::Organization>(p.organizationId));
      std::optional<int64_t> number;
      // The number is looked up at an organisation's first player who is not a guest and counted
      // on from there. If the next one is 41, then a guest, A and B get none, 41 and 42.
      if (!p.isGuest) {
        auto it = numbers.find(p.organizationId);
        if (it == numbers.end()) it = numbers.insert(p.organizationId, db::nextPlayerNumber(db_, p.organizationId));
        number = (*it)++;
      }
      const QString id = uuidV4();
      insertNew(id, p, orgs.value(p.organizationId), number, now);
      ids << id;
    }
  });
  // Uploads wait until the whole batch is committed. The index fits both lists because each player
  // added exactly one id.
  for (size_t i = 0; i < players.size(); ++i)
    if (players[i].photoData) moveToStorage(ids[int(i)], players[i].organizationId, *players[i].photoData);
  return ids;
}

QFuture<void> PlayersRepository::update(const PlayerUpdate& u) {
  PlayersCompanion c;
  c.firstName = u.firstName;
  c.lastName = u.lastName;
  c.active = u.active;
  c.nickname = u.nickname;
  c.email = u.email;
  c.phone = u.phone;
  c.availability = u.availability;
  c.notes = u.notes;
  if (u.isGuest) c.isGuest = std::optional<bool>(*u.isGuest);
  if (u.isTrainer) c.isTrainer = std::optional<bool>(*u.isTrainer);
  if (u.voiceAssistant) c.voiceAssistant = std::optional<bool>(*u.voiceAssistant);
  // Three cases: clear writes an empty value, a given value is written, and with neither the slot
  // stays unset so that the column keeps what it has. Clear wins: clearBirthYear together with
  // birthYear 1990 empties the column.
  auto clearable = [](auto& slot, bool clear, const auto& value) {
    using V = std::decay_t<decltype(value)>;
    if (clear) slot = V();
    else if (value) slot = value;
  };
  clearable(c.gender, u.clearGender, u.gender);
  clearable(c.birthYear, u.clearBirthYear, u.birthYear);
  clearable(c.homeTown, u.clearHomeTown, u.homeTown);
  clearable(c.licenseNumber, u.clearLicenseNumber, u.licenseNumber);
  clearable(c.returnDate, u.clearReturnDate, u.returnDate);
  clearable(c.ageClass, u.clearAgeClass, u.ageClass);

  // Must be read before the update, which overwrites the path that leads to the old stored object.
  // When the photo is not touched nothing is read, and afterPhotoWritten then has nothing to do.
  const auto existing = u.clearPhotoData || u.photoData ? findById(u.id) : std::nullopt;
  if (u.clearPhotoData || u.photoData) {
    // The new photo stands in the row until its upload moves it; the old object goes.
    c.photoData = u.clearPhotoData ? std::optional<QString>() : u.photoData;
    // With the path emptied and the photo inline, migratePhotosToStorage finds the row again
    // should the upload fail.
    c.photoStoragePath = std::optional<QString>();
  }
  c.updatedAt = Clock::instance().nowUtc();
  try {
    db_.update(c, QStringLiteral("id = ?"), {u.id});
  } catch (...) {
    return QtFuture::makeExceptionalFuture(std::current_exception());
  }
  afterPhotoWritten(u.id, existing, u.clearPhotoData ? std::nullopt : u.photoData);
  return QtFuture::makeReadyFuture();
}

// Call it only after the row has been written. The old object is removed once the row no longer
// points at it; if the update failed instead, the row would still need it. The organisation comes
// from the old row, or is the default one when there was none.
void PlayersRepository::afterPhotoWritten(const QString& playerId, const std::optional<Player>& before,
                                          const std::optional<QString>& photoData) {
  if (before) removeStoredPhoto(before->photoStoragePath);
  if (photoData)
    moveToStorage(playerId, before ? before->organizationId : db::AppDatabase::kDefaultOrganizationId, *photoData);
}

// None removes the photo: the row loses both text and path, the old object goes and no upload
// starts.
QFuture<void> PlayersRepository::setPhoto(const QString& playerId, const std::optional<QString>& photoData) {
  const auto existing = findById(playerId);
  PlayersCompanion c;
  c.photoData = photoData;
  c.photoStoragePath = std::optional<QString>();
  c.updatedAt = Clock::instance().nowUtc();
  try {
    db_.update(c, QStringLiteral("id = ?"), {playerId});
  } catch (...) {
    return QtFuture::makeExceptionalFuture(std::current_exception());
  }
  afterPhotoWritten(playerId, existing, photoData);
  return QtFuture::makeReadyFuture();
}

// The future yields how many photos were really moved, and comes only after the last upload has
// ended. A photo that fails is not counted and stays inline, so a later call picks it up again.
QFuture<int> PlayersRepository::migratePhotosToStorage() {
  if (!photos_ || !photos_->isAvailable()) return ready(0);
  const auto rows =
      db_.selectRows<Player>(QStringLiteral("photo_data IS NOT NULL AND photo_storage_path IS NULL"), {}, {});
  struct State {
    QPromise<int> promise;
    int pending = 0;
    int moved = 0;
  };
  auto state = std::make_shared<State>();
  state->promise.start();
  QFuture<int> result = state->promise.future();
  // Whoever brings pending down to 0 reports the total, so the promise is finished exactly once.
  auto settle = [state] {
    if (--state->pending == 0) {
      state->promise.addResult(state->moved);
      state->promise.finish();
    }
  };
  // This extra count keeps the promise open while the loop still starts uploads. If two uploads
  // end at once, pending goes 1, 2, 1, 2, 1 and reaches 0 only with the settle after the loop.
  // Without it the first would finish the promise before the second was started. With no rows that
  // last settle reports 0.
  state->pending = 1;  // released after the loop
  for (const auto& row : rows) {
    if (row.photoData->isEmpty()) continue;
    auto moving = moveToStorage(row.id, row.organizationId, *row.photoData);
    // A move that was refused at once needs no continuation. The result is read only when the
    // future is finished, as reading it earlier would block.
    if (moving.isFinished() && !moving.result()) continue;
    ++state->pending;
    moving.then([state, settle](bool moved) {
      if (moved) ++state->moved;
      settle();
    });
  }
  settle();
  return result;
}

// A number once given is kept and returned, so a second call changes nothing. Test, lookup and
// write share one transaction, so that they act on the same state.
int64_t PlayersRepository::assignPlayerNumber(const QString& organizationId, const QString& playerId) {
  return db_.transaction([&] {
    const auto player = findById(playerId);
    if (player && player->playerNumber) return *player->playerNumber;
    const int64_t number = db::nextPlayerNumber(db_, organizationId);
    PlayersCompanion c;
    c.playerNumber = std::optional<int64_t>(number);
    c.updatedAt = Clock::instance().nowUtc();
    db_.update(c, QStringLiteral("id = ?"), {playerId});
    return number;
  });
}

PlayerActivity PlayersRepository::activity(const QString& playerId) {
  PlayerActivity a;
  // The one bound id serves each ?1. SUM over no rows is NULL, which COALESCE turns into 0 for a
  // player without games.
  const auto counts = db_.select(
      QStringLiteral("SELECT COUNT(*), COALESCE(SUM(CASE WHEN winner_id = ?1 THEN 1 ELSE 0 END), 0) FROM games "
                     "WHERE challenger_id = ?1 OR opponent_id = ?1"),
      {playerId});
  a.games = toInt(counts[0].value(0), 0);
  a.wins = toInt(counts[0].value(1), 0);
  a.runningTournaments =
      toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM tournament_players tp JOIN tournaments t "
                                      "ON t.id = tp.tournament_id WHERE tp.player_id = ? AND t.status = 2"),
                       {playerId})
                .scalar(),
            0);
  const auto last =
      db_.select(QStringLiteral("SELECT played_at FROM games WHERE challenger_id = ?1 OR opponent_id = ?1 "
                                "ORDER BY played_at DESC LIMIT 1"),
                 {playerId});
  // Without games lastGameAt stays unset.
  if (int(last.size()) > 0) a.lastGameAt = Timestamp::tryFromStorageText(toText(last[0].value(0)));
  return a;
}

// An argument left out keeps its column as it is. A mask of 0 is a value and is written, so it
// differs from none.
void PlayersRepository::setNotificationPrefs(const QString& playerId, std::optional<bool> internalEnabled,
                                             std::optional<bool> emailEnabled,
                                             std::optional<int64_t> internalMutedKinds,
                                             std::optional<int64_t> emailMutedKinds) {
  PlayersCompanion c;
  if (internalEnabled) c.notifInternalEnabled = std::optional<bool>(*internalEnabled);
  if (emailEnabled) c.notifEmailEnabled = std::optional<bool>(*emailEnabled);
  if (internalMutedKinds) c.notifInternalMutedKinds = std::optional<int64_t>(*internalMutedKinds);
  if (emailMutedKinds) c.notifEmailMutedKinds = std::optional<int64_t>(*emailMutedKinds);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {playerId});
}

void PlayersRepository::setChallengeOptOut(const QString& playerId, bool optOut) {
  PlayersCompanion c;
  c.challengeOptOut = std::optional<bool>(optOut);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {playerId});
}

void PlayersRepository::setEventsOptOut(const QString& playerId, bool optOut) {
  PlayersCompanion c;
  c.eventsOptOut = std::optional<bool>(optOut);
  c.updatedAt = Clock::instance().nowUtc();
  db_.update(c, QStringLiteral("id = ?"), {playerId});
}

// ---- deleting and merging ----

bool PlayersRepository::isReferenced(const QString& playerId) {
  QStringList tests;
  // The tests are joined with OR into one query, so a single row in one of the tables is enough,
  // and the id is bound once for all of them.
  for (const auto& r : kReferences) {
    // A table the schema does not have is left out, because naming it would make the whole query
    // fail.
    if (!db::schemaTable(QString::fromLatin1(r.table))) continue;
    tests << QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2 = ?1)").arg(ident(r.table), ident(r.column));
  }
  return toInt(db_.select(QStringLiteral("SELECT ") + tests.join(QStringLiteral(" OR ")), {playerId}).scalar(), 0) != 0;
}

// Two ways to delete: a player whom kReferences finds in use is only marked, and his photo,
// memberships and messages stay. Otherwise the stored photo, the dependent rows and the player row
// are removed.
void PlayersRepository::deletePlayer(const QString& playerId) {
  if (isReferenced(playerId)) {
    const Timestamp now = Clock::instance().nowUtc();
    PlayersCompanion c;
    c.deletedAt = std::optional<Timestamp>(now);
    c.updatedAt = now;
    db_.update(c, QStringLiteral("id = ?"), {playerId});
    return;
  }
  if (auto p = findById(playerId)) removeStoredPhoto(p->photoStoragePath);
  // Synchronised databases enforce no foreign keys: the rows that name him go here.
  db_.transaction([&] {
    // Dependants and player go in one transaction, so a failure half way leaves no player stripped
    // of his rows.
    for (const auto& r : kDependants)
      db_.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(ident(r.table), ident(r.column)), {playerId});
    db_.deleteWhere<Player>(QStringLiteral("id = ?"), {playerId});
  });
}

std::vector<Player> PlayersRepository::deletableGuests(const QString& organizationId) {
  auto guests = db_.selectRows<Player>(QStringLiteral("organization_id = ? AND is_guest = 1 AND deleted_at IS NULL"),
                                       {organizationId});
  if (guests.empty()) return guests;
  QSet<QString> needed;
  // One tournament is enough to keep a guest, provided it is not deleted and its status is neither
  // 4 nor 5. A guest listed in one with status 5 and another with status 2 is therefore kept.
  const auto r =
      db_.select(QStringLiteral("SELECT tp.player_id FROM tournament_players tp JOIN tournaments t ON "
                                "t.id = tp.tournament_id WHERE t.deleted_at IS NULL AND t.status NOT IN (4, 5)"));
  for (int i = 0; i < int(r.size()); ++i) needed.insert(toText(r[i].value(0)));
  std::vector<Player> out;
  for (auto& g : guests)
    if (!needed.contains(g.id)) out.push_back(std::move(g));
  return out;
}

// The count is that of the guests handled. It includes those whom deletePlayer only marked because
// old games or tournaments still name them.
int PlayersRepository::deleteAllGuests(const QString& organizationId) {
  const auto guests = deletableGuests(organizationId);
  for (const auto& g : guests) deletePlayer(g.id);
  return int(guests.size());
}

// Folds the duplicates into the keeper and deletes their rows for good. After the checks, the
// writes share one transaction, so an error in a late step takes back the earlier ones too.
void PlayersRepository::mergePlayers(const QString& keepId, const QStringList& mergeIds) {
  // The keeper and repeated ids are dropped: with keeper k, the list a, k, a, b becomes a, b. The
  // order is kept, because the first duplicate with a value fills a gap of the keeper.
  QStringList dups;
  for (const QString& id : mergeIds)
    if (id != keepId && !dups.contains(id)) dups << id;
  if (dups.isEmpty()) return;
  const QString in = QStringLiteral("(") + placeholders(int(dups.size())) + QLatin1Char(')');
  const SqlArgs dupArgs = argsOf(dups);
  // A duplicate tied to a user account stops the merge before anything is written. None of the
  // lists the merge works through names the users table, so that account would be left pointing at
  // a deleted player.
  if (toInt(db_.select(QStringLiteral("SELECT COUNT(*) FROM users WHERE player_id IN ") + in, dupArgs).scalar(), 0) >
      0) {
    throw StateError(QStringLiteral("merge_user_conflict"));
  }
  db_.transaction([&] {
    // Without a keeper the lambda ends before its first write, so the duplicates stay as they are.
    const auto keeper = findById(keepId);
    if (!keeper) return;
    std::vector<Player> donors;
    for (const QString& id : dups)
      if (auto p = findById(id)) donors.push_back(*p);

    // 4. Fill in the keeper.
    PlayersCompanion fill;
    // The keeper's own text wins unless it is blank; else the first duplicate with text supplies
    // it. If none has any, the slot stays unset and the column is not written.
    auto text = [&](db::Value<std::optional<QString>>& slot, std::optional<QString> Player::*field) {
      if (!blank((*keeper).*field)) return;
      for (const auto& d : donors) {
        if (!blank(d.*field)) {
          slot = d.*field;
          return;
        }
      }
    };
    text(fill.nickname, &Player::nickname);
    text(fill.email, &Player::email);
    text(fill.phone, &Player::phone);
    text(fill.availability, &Player::availability);
    text(fill.notes, &Player::notes);
    text(fill.gender, &Player::gender);
    text(fill.homeTown, &Player::homeTown);
    text(fill.licenseNumber, &Player::licenseNumber);
    // The same for fields that are not text, where having a value at all decides: a stored 0 would
    // count as present and not be filled.
    auto value = [&](auto& slot, auto field) {
      if ((*keeper).*field) return;
      for (const auto& d : donors) {
        if (d.*field) {
          slot = d.*field;
          return;
        }
      }
    };
    value(fill.birthYear, &Player::birthYear);
    value(fill.ageClass, &Player::ageClass);
    value(fill.playerNumber, &Player::playerNumber);
    value(fill.returnDate, &Player::returnDate);
    // The three photo fields move as a set from one duplicate, and only if the keeper has none of
    // them. Filled one by one, they could mix the inline photo of one with the path of another.
    if (!keeper->photoData && !keeper->photoStoragePath && !keeper->photoPath) {
      for (const auto& d : donors) {
        if (d.photoData || d.photoStoragePath || d.photoPath) {
          fill.photoData = d.photoData;
          fill.photoStoragePath = d.photoStoragePath;
          fill.photoPath = d.photoPath;
          break;
        }
      }
    }
    const Timestamp now = Clock::instance().nowUtc();
    fill.updatedAt = now;
    db_.update(fill, QStringLiteral("id = ?"), {keepId});

    // Fits statements that set the keeper's id first and then list the duplicates: the order of
    // the values must follow the order of the question marks.
    SqlArgs keepThenDups{keepId};
    keepThenDups.insert(keepThenDups.end(), dupArgs.begin(), dupArgs.end());
    auto present = [](const char* table) { return db::schemaTable(QString::fromLatin1(table)) != nullptr; };

    // 5. Repoint single references.
    for (const auto& r : kRepointed) {
      if (!present(r.table)) continue;
      db_.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IN ").arg(ident(r.table), ident(r.column)) + in,
                  keepThenDups);
    }
    // Has to come before the membership step, which would delete the surplus seats and leave holes
    // in the ladder. Afterwards a ladder holds at most one of their rows, which that step only has
    // to move to the keeper.
    closeUpLadders(db_, keepId, dups, now);
    // 6. Memberships: the keeper's row wins, the rest moves over.
    for (const auto& m : kMemberships) {
      if (!present(m.table)) continue;
      // Example: a group has rows for duplicates D1 with rowid 5 and D2 with rowid 9. Without the
      // keeper in it, D2's row goes and D1's becomes the keeper's; if the keeper is in it as well,
      // both go.
      const QString t = ident(m.table), g = ident(m.column);
      // Also where only duplicates share a group: the first of them stays.
      db_.execute(
          QStringLiteral("DELETE FROM %1 WHERE player_id IN %3 AND EXISTS (SELECT 1 FROM %1 o WHERE o.%2 = %1.%2 "
                         "AND (o.player_id = ? OR (o.player_id IN %3 AND o.rowid < %1.rowid)))")
              .arg(t, g, in),
          [&] {
            // The duplicate list stands twice in the statement with the keeper between, so the
            // values are bound as duplicates, keeper, duplicates.
            SqlArgs a = dupArgs;
            a.push_back(keepId);
            a.insert(a.end(), dupArgs.begin(), dupArgs.end());
            return a;
          }());
      // By now a group holds at most one row of theirs, so this does not give the keeper a second
      // row in a group.
      db_.execute(QStringLiteral("UPDATE %1 SET player_id = ? WHERE player_id IN ").arg(t) + in, keepThenDups);
    }
    // 7./8. Duels keep their winner; rows naming a duplicate go.
    if (present("club_challenge_duels")) {
      db_.execute(QStringLiteral("UPDATE club_challenge_duels SET winner_id = ? WHERE winner_id IN ") + in,
                  keepThenDups);
    }
    for (const auto& d : kDeleted) {
      if (!present(d.table)) continue;
      QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN ").arg(ident(d.table), ident(d.columnA)) + in;
      SqlArgs a = dupArgs;
      if (d.columnB) {
        // The second column brings its own IN list, so the duplicates are bound a second time.
        sql += QStringLiteral(" OR %1 IN ").arg(ident(d.columnB)) + in;
        a.insert(a.end(), dupArgs.begin(), dupArgs.end());
      }
      db_.execute(sql, a);
    }
    // 9. Team member lists.
    const QSet<QString> dupSet(dups.begin(), dups.end());
    const auto teams =
        db_.select(QStringLiteral("SELECT id, member_ids FROM tournament_teams WHERE member_ids IS NOT NULL"));
    for (int i = 0; i < int(teams.size()); ++i) {
      QStringList entries;
      for (const QString& e : toText(teams[i].value(1)).split(QLatin1Char(',')))
        if (!isBlank(e)) entries << e;
      bool touched = false;
      for (const QString& e : entries) touched = touched || dupSet.contains(e);
      // A team without a duplicate is not rewritten and keeps both its text and its updated_at.
      if (!touched) continue;
      QStringList out;
      // The keeper takes the place of whichever of them comes first, and later ones fall out. With
      // keeper k and duplicates d1 and d2, "a,d1,k,d2" becomes "a,k".
      for (const QString& e : entries) {
        const QString id = dupSet.contains(e) ? keepId : e;
        if (!out.contains(id)) out << id;
      }
      db_.execute(QStringLiteral("UPDATE tournament_teams SET member_ids = ?, updated_at = ? WHERE id = ?"),
                  {out.join(QLatin1Char(',')), now.toStorageText(), teams[i].value(0)});
    }
    // 10. The duplicates themselves.
    db_.execute(QStringLiteral("DELETE FROM players WHERE id IN ") + in, dupArgs);
  });
}

}  // namespace kx
