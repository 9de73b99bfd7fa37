/*
 * Keeps the challenges between two tournament players: it checks whether a challenge is allowed,
 * stores it with its proposed dates and moves it from open to accepted, withdrawn or declined.
 * Each change runs its checks and its writes inside one transaction, and a refused step throws a
 * coded error. Creating and accepting also store a notice for the other player. The reading side
 * joins challenges, players and slots into bundles, either once or behind a watch. Re-sending the
 * e-mail goes through the backend and leaves the database alone.
 */
#include "core/repositories/challenges_repository.h"

#include <QHash>
#include <QSet>

#include "core/db/display_names.h"
#include "core/db/tables/messages.h"
#include "core/db/tables/tournament_directors.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournament_players.h"
#include "core/db/tables/tournaments.h"
#include "core/repositories/store_support.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "core/util/uuid.h"
#include "l10n/stored_text.h"
#include "l10n/texts/notice_texts.h"

namespace kx {

using namespace kx::db;

namespace {

// Builds numbered SQL markers, so 3 gives "?1, ?2, ?3". The caller has to bind exactly n arguments
// in the same order.
QString placeholders(int n) {
  QStringList p;
  for (int i = 1; i <= n; ++i) p << QStringLiteral("?%1").arg(i);
  return p.join(QStringLiteral(", "));
}

// Pads to two digits: 7 becomes "07", 12 stays "12".
QString two(int v) { return v <= 9 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }

const QString kChallengesTable = QStringLiteral("challenges");
}  // namespace

// The pointer leads into this bundle's own vector, so it must not outlive the bundle or a change
// to timeSlots. Null means that no date is accepted. At most one slot is expected to be marked, as
// acceptSlot clears the others.
const ChallengeSlot* ChallengeBundle::acceptedSlot() const {
  for (const auto& s : timeSlots)
    if (s.accepted) return &s;
  return nullptr;
}

// The zone is that of the device that writes the notice. acceptSlot stores the finished text, so a
// reader in another zone still sees the writer's local time.
QString ChallengesRepository::noticeDate(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return two(f.day) + QLatin1Char('.') + two(f.month) + QLatin1Char('.') + QString::number(f.year) + QLatin1Char(' ') +
         two(f.hour) + QLatin1Char(':') + two(f.minute);
}

QString ChallengesRepository::create(const QString& tournamentId, const QString& challengerId,
                                     const QString& opponentId, const std::vector<Timestamp>& proposedAt,
                                     const std::optional<QString>& notes, const std::optional<QString>& venueId) {
  // One to five dates; an empty list is refused too, before any database work starts.
  if (proposedAt.empty() || proposedAt.size() > 5) throw refuse("invalid_slot_count");
  // The checks and the writes in one transaction: what was checked is what is written on.
  return db_.transaction([&] {
    // Both players are looked up in this tournament first, so an unknown id is reported as such
    // even when both ids are equal.
    const QString where = QStringLiteral("tournament_id = ? AND player_id = ?");
    const auto ch = db_.selectFirst<TournamentPlayer>(where, {tournamentId, challengerId});
    const auto op = db_.selectFirst<TournamentPlayer>(where, {tournamentId, opponentId});
    if (!ch || !op) throw refuse("player_not_in_tournament");
    if (challengerId == opponentId) throw refuse("challenge_not_allowed");
    // Status 0 is open and 1 is accepted. Both directions are searched, so B cannot challenge A
    // while A's challenge to B is still open or agreed. Withdrawn, declined and done ones do not
    // block a new attempt.
    const auto open = db_.selectRows<Challenge>(
        QStringLiteral("tournament_id = ? AND status IN (0, 1) AND ((challenger_id = ? AND opponent_id = ?) OR "
                       "(challenger_id = ? AND opponent_id = ?))"),
        {tournamentId, challengerId, opponentId, opponentId, challengerId});
    if (!open.empty()) throw refuse("challenge_already_open");
    const auto t = db_.byId<Tournament>(tournamentId);
    if (!t) throw refuse("tournament_not_found");
    // In a championship a date only makes sense for a pairing that still has to be played. The two
    // may sit in either seat, and an empty winner text counts as undecided just like null.
    if (t->type == TournamentType::championship) {
      const auto m = db_.selectRows<TournamentMatch>(
          QStringLiteral("tournament_id = ? AND (winner_id IS NULL OR winner_id = '') AND ((player_a_id = ? AND "
                         "player_b_id = ?) OR (player_a_id = ? AND player_b_id = ?))"),
          {tournamentId, challengerId, opponentId, opponentId, challengerId});
      if (m.empty()) throw refuse("challenge_not_allowed");
    } else if (t->type == TournamentType::bagTag) {
      // Only upwards, where a smaller position is better: from position 5 a player may challenge
      // 3, but not 5 or 7.
      if (!(op->currentPosition < ch->currentPosition)) throw refuse("challenge_not_allowed");
    } else {
      // Row numbers grow downwards. A player in row 4 may challenge anyone in row 3, and someone
      // in row 4 only under the extra condition below; rows 2 and 5 are refused.
      const int64_t r = ch->currentRow, o = op->currentRow;
      if (o != r - 1 && o != r) throw refuse("challenge_not_allowed");
      if (o == r) {
        // Every participant of the row above counts, as the games store counts them.
        const int64_t above = r - 1;
        // Row 1 has no row above it, so a challenge within it is refused here.
        if (above < 1) throw refuse("challenge_not_allowed");
        const auto inAbove = db_.selectRows<TournamentPlayer>(QStringLiteral("tournament_id = ? AND current_row = ?"),
                                                              {tournamentId, above});
        // Row n has n places. For two players of row 4, above is 3: with three players in row 3
        // the challenge is refused, with two it is allowed because a place there is free.
        if (int64_t(inAbove.size()) >= above) throw refuse("challenge_not_allowed");
      }
    }
    // One timestamp serves the end check and all rows written below, so the challenge, its slots
    // and the notice carry the same time.
    const Timestamp now = Clock::instance().nowUtc();
    // The whole end day counts: the tournament closes at 23:59:59 of its local day.
    if (t->endDate && now.isAfter(store::closingMoment(*t->endDate))) throw refuse("tournament_ended");
    const QString id = uuidV4();
    const auto challenger = db_.byId<Player>(challengerId);
    const QString name = challenger ? PlayerDisplayName::displayName(*challenger) : QString();

    {
      // The challenge is inserted before its slots because they refer to its id. Organization and
      // tournament come along so that each row can be assigned without a join.
      ChallengesCompanion c;
      c.id = id;
      c.organizationId = t->organizationId;
      c.tournamentId = tournamentId;
      c.challengerId = challengerId;
      c.opponentId = opponentId;
      c.status = ChallengeStatus::open;
      c.notes = notes;
      c.venueId = venueId;
      c.createdAt = now;
      c.updatedAt = now;
      db_.insert(c);
      for (const auto& at : proposedAt) {
        ChallengeSlotsCompanion s;
        s.id = uuidV4();
        s.organizationId = t->organizationId;
        s.challengeId = id;
        s.proposedAt = at;
        s.createdAt = now;
        s.updatedAt = now;
        db_.insert(s);
      }
      // The notice goes to the opponent, not to the challenger, who knows of his own challenge.
      MessagesCompanion m;
      m.id = uuidV4();
      m.organizationId = t->organizationId;
      m.playerId = opponentId;
      m.tournamentId = std::optional<QString>(tournamentId);
      m.kind = int64_t(2);
      // Stored as what they say, so that the opponent reads them in his own language.
      m.title = storedText(texts::notices::challengeTitle);
      // Without a player row, or with an empty display name, a wording without a name is used, so
      // that the text has no gap.
      m.body = name.isEmpty() ? storedText(texts::notices::challengeBodyNoName)
                              : storedText(texts::notices::challengeBody, {name});
      m.createdAt = now;
      m.updatedAt = now;
      db_.insert(m);
    }
    return id;
  });
}

// Shared gate of acceptSlot, cancel and decline. An accepted challenge fails as well, so an agreed
// date can neither be changed nor withdrawn through these methods. Call it inside the caller's
// transaction, so that the status cannot change between the check and the write.
Challenge ChallengesRepository::requireOpen(const QString& challengeId) {
  const auto c = db_.byId<Challenge>(challengeId);
  if (!c) throw refuse("challenge_not_found");
  // A done, withdrawn or declined challenge is never reopened.
  if (c->status != ChallengeStatus::open) throw refuse("challenge_not_open");
  return *c;
}

void ChallengesRepository::acceptSlot(const QString& challengeId, const QString& slotId,
                                      const QString& actingPlayerId) {
  const Timestamp now = Clock::instance().nowUtc();
  db_.transaction([&] {
    // Both ids are part of the search, so a slot that belongs to another challenge is reported as
    // not found instead of being accepted here.
    const auto slot =
        db_.selectFirst<ChallengeSlot>(QStringLiteral("id = ? AND challenge_id = ?"), {slotId, challengeId});
    if (!slot) throw refuse("slot_not_found");
    const Challenge c = requireOpen(challengeId);
    if (c.opponentId != actingPlayerId) throw refuse("not_opponent");
    // Clear all slots first, then mark the chosen one. The other way round would wipe the mark
    // just set.
    ChallengeSlotsCompanion clear;
    clear.accepted = false;
    clear.updatedAt = now;
    db_.update(clear, QStringLiteral("challenge_id = ?"), {challengeId});
    ChallengeSlotsCompanion set;
    set.accepted = true;
    set.updatedAt = now;
    db_.update(set, QStringLiteral("id = ?"), {slotId});
    ChallengesCompanion st;
    st.status = ChallengeStatus::accepted;
    st.updatedAt = now;
    db_.update(st, QStringLiteral("id = ?"), {challengeId});
    const auto opponent = db_.byId<Player>(c.opponentId);
    const QString name = opponent ? PlayerDisplayName::displayName(*opponent) : QString();
    // The date comes from the slot read at the start; the updates above change only its accepted
    // mark and its update time.
    const QString date = noticeDate(slot->proposedAt);
    MessagesCompanion m;
    m.id = uuidV4();
    m.organizationId = c.organizationId;
    // Here the direction is reversed: the challenger hears that the opponent has accepted.
    m.playerId = c.challengerId;
    m.tournamentId = std::optional<QString>(c.tournamentId);
    m.kind = int64_t(6);
    m.title = storedText(texts::notices::challengeAcceptedTitle);
    m.body = name.isEmpty() ? storedText(texts::notices::challengeAcceptedBodyNoName, {date})
                            : storedText(texts::notices::challengeAcceptedBody, {name, date});
    m.createdAt = now;
    m.updatedAt = now;
    db_.insert(m);
  });
}

// Checks nothing and opens no transaction of its own. The caller must have checked the state and
// the acting player, and must hold the transaction that keeps slots and status in step.
void ChallengesRepository::setStatusAndClearSlots(const QString& challengeId, int64_t status) {
  const Timestamp now = Clock::instance().nowUtc();
  ChallengeSlotsCompanion clear;
  clear.accepted = false;
  clear.updatedAt = now;
  // No slot may stay accepted on a withdrawn or declined challenge, since acceptedSlot looks only
  // at the slot marks and not at the status.
  db_.update(clear, QStringLiteral("challenge_id = ?"), {challengeId});
  ChallengesCompanion st;
  st.status = status;
  st.updatedAt = now;
  db_.update(st, QStringLiteral("id = ?"), {challengeId});
}

void ChallengesRepository::cancel(const QString& challengeId, const QString& actingPlayerId) {
  db_.transaction([&] {
    const Challenge c = requireOpen(challengeId);
    if (c.challengerId != actingPlayerId) throw refuse("not_challenger");
    setStatusAndClearSlots(challengeId, ChallengeStatus::withdrawn);
  });
}

void ChallengesRepository::decline(const QString& challengeId, const QString& actingPlayerId) {
  db_.transaction([&] {
    const Challenge c = requireOpen(challengeId);
    if (c.opponentId != actingPlayerId) throw refuse("not_opponent");
    setStatusAndClearSlots(challengeId, ChallengeStatus::declined);
  });
}

// Unlike cancel and decline this works in every status and removes the rows instead of keeping
// them with a final status.
void ChallengesRepository::deleteChallenge(const QString& challengeId, const ChallengeActor& actor) {
  db_.transaction([&] {
    const auto c = db_.byId<Challenge>(challengeId);
    // Already gone counts as done, so deleting twice is no error.
    if (!c) return;
    const bool player = actor.playerId && (*actor.playerId == c->challengerId || *actor.playerId == c->opponentId);
    // Roles 1 and 3 may delete in every tournament. Role 2 needs a user id and a director entry
    // for this very tournament, which is looked up only when it can matter.
    bool manager = actor.role && (*actor.role == 1 || *actor.role == 3);
    if (!manager && actor.role && *actor.role == 2 && actor.userId)
      manager = db_.selectFirst<TournamentDirector>(QStringLiteral("tournament_id = ? AND user_id = ?"),
                                                    {c->tournamentId, *actor.userId})
                    .has_value();
    if (!player && !manager) throw refuse("not_allowed");
    // Foreign keys do not cascade under sync: the slots go first, in the same transaction.
    db_.deleteWhere<ChallengeSlot>(QStringLiteral("challenge_id = ?"), {challengeId});
    db_.deleteWhere<Challenge>(QStringLiteral("id = ?"), {challengeId});
  });
}

// Uses one query for all players and one for all slots, however many challenges come in. The
// result keeps the order of the input, so the caller's sorting survives.
std::vector<ChallengeBundle> ChallengesRepository::loadBundles(const std::vector<Challenge>& challenges) {
  std::vector<ChallengeBundle> out;
  if (challenges.empty()) return out;
  QStringList playerIds;
  // A player often appears in several challenges. Each id is bound once, and playerIds keeps the
  // count that the markers below are built from.
  QSet<QString> seen;
  for (const auto& c : challenges) {
    for (const QString& p : {c.challengerId, c.opponentId})
      if (!seen.contains(p)) {
        seen.insert(p);
        playerIds << p;
      }
  }
  SqlArgs pargs;
  for (const auto& p : playerIds) pargs.push_back(p);
  QHash<QString, Player> players;
  for (auto& p : db_.selectAs<Player>(QStringLiteral("SELECT * FROM players WHERE id IN (") +
                                          placeholders(int(playerIds.size())) + QLatin1Char(')'),
                                      pargs))
    players.insert(p.id, std::move(p));
  SqlArgs cargs;
  for (const auto& c : challenges) cargs.push_back(c.id);
  QHash<QString, std::vector<ChallengeSlot>> slotsOf;
  // The rows arrive sorted by proposed time over all challenges. Appending them in that order
  // leaves each challenge's own list sorted too.
  for (auto& s :
       db_.selectAs<ChallengeSlot>(QStringLiteral("SELECT * FROM challenge_slots WHERE challenge_id IN (") +
                                       placeholders(int(challenges.size())) + QStringLiteral(") ORDER BY proposed_at"),
                                   cargs))
    slotsOf[s.challengeId].push_back(std::move(s));
  for (const auto& c : challenges) {
    const auto a = players.constFind(c.challengerId);
    const auto b = players.constFind(c.opponentId);
    // A challenge whose challenger or opponent is not in the database is left out, so the result
    // can be shorter than the input and both players are set in every bundle returned.
    if (a == players.constEnd() || b == players.constEnd()) continue;
    // A challenge without slots gets an empty list.
    out.push_back({c, slotsOf.value(c.id), *a, *b});
  }
  return out;
}

std::shared_ptr<db::Watch<std::vector<ChallengeBundle>>> ChallengesRepository::watchForTournament(
    const QString& tournamentId) {
  // The tournament id is captured by value because the watch runs the query again long after this
  // call has returned. The repository is captured as a pointer and has to outlive the watch.
  return db_.watch<std::vector<ChallengeBundle>>({kChallengesTable}, [this, tournamentId] {
    return loadBundles(db_.selectRows<Challenge>(QStringLiteral("tournament_id = ?"), {tournamentId},
                                                 QStringLiteral("status, created_at DESC")));
  });
}

// Empty in two cases: there is no such challenge, or loadBundles dropped it because one of its
// players is missing.
std::optional<ChallengeBundle> ChallengesRepository::getById(const QString& challengeId) {
  const auto c = db_.byId<Challenge>(challengeId);
  if (!c) return std::nullopt;
  auto list = loadBundles({*c});
  if (list.empty()) return std::nullopt;
  return list.front();
}

std::shared_ptr<db::Watch<std::optional<ChallengeBundle>>> ChallengesRepository::watchById(const QString& challengeId) {
  // Both tables are listed, as a bundle also shows its slots.
  return db_.watch<std::optional<ChallengeBundle>>({kChallengesTable, QStringLiteral("challenge_slots")},
                                                   [this, challengeId] { return getById(challengeId); });
}

// Rebuilds the message of a row change from the present state. An accepted challenge becomes an
// UPDATE whose old record differs only in the status, 0 before and 1 now. Any other status is sent
// as an INSERT without an old record, the form of a new challenge.
Json ChallengesRepository::notificationBody(const Challenge& c) {
  Json record = Json::object();
  record["id"] = c.id.toStdString();
  record["tournament_id"] = c.tournamentId.toStdString();
  record["challenger_id"] = c.challengerId.toStdString();
  record["opponent_id"] = c.opponentId.toStdString();
  record["status"] = c.status;
  Json body = Json::object();
  if (c.status == ChallengeStatus::accepted) {
    Json old = record;
    old["status"] = 0;
    body["type"] = "UPDATE";
    body["table"] = "challenges";
    body["record"] = record;
    body["old_record"] = old;
  } else {
    body["type"] = "INSERT";
    body["table"] = "challenges";
    body["record"] = record;
    body["old_record"] = nullptr;
  }
  return body;
}

void ChallengesRepository::resendNotificationEmail(BackendAccess& backend, const Challenge& c,
                                                   std::function<void(QString, std::exception_ptr)> done) {
  // done is copied into the callback, since the answer may arrive after this method has returned.
  backend.invokeFunction(QStringLiteral("notify-challenge"), notificationBody(c),
                         [done](const Json& answer, std::exception_ptr error) {
                           if (error) return done({}, error);
                           // A JSON string is passed on as its plain content, without quotes. Any
                           // other answer is given as its JSON text, so {"sent":1} arrives exactly
                           // in that form.
                           done(answer.is_string() ? QString::fromStdString(answer.get<std::string>())
                                                   : QString::fromStdString(answer.dump()),
                                std::exception_ptr());
                         });
}

}  // namespace kx
