/*
 * Works out what the challenge screens offer and show, as free functions that keep no state
 * between calls. The current time comes in as an argument, so the same input gives the same slots
 * and opponents. One group checks and proposes slots to the minute, one narrows the participants
 * down to those who may be challenged, and one builds labels and the messenger link. The busy set
 * from busyPlayers is meant to be passed on to challengeOpponents.
 */
#include "features/challenges/challenge_rules.h"

#include <QUrlQuery>
#include <algorithm>

#include "core/design/kugelix_colors.h"
#include "core/design/theme_data.h"
#include "core/pyramid/pyramid_logic.h"
#include "l10n/texts/challenges_texts.h"

namespace kx::challenges {

namespace tx = texts::challenges;

QDateTime defaultSlot(const QDateTime& now) { return QDateTime(now.date().addDays(1), QTime(18, 0)); }

QDateTime nextWeekend(const QDateTime& now) {
  // Starting from tomorrow is what carries a Saturday on to the following one; on a Friday the
  // loop body never runs.
  QDate d = now.date().addDays(1);
  while (d.dayOfWeek() != Qt::Saturday) d = d.addDays(1);
  return QDateTime(d, QTime(18, 0));
}

// Seconds are ignored: 18:00:05 and 18:00:40 on one day count as the same slot.
bool sameMinute(const QDateTime& a, const QDateTime& b) {
  return a.date() == b.date() && a.time().hour() == b.time().hour() && a.time().minute() == b.time().minute();
}

SlotRefusal checkNewSlot(const std::vector<QDateTime>& proposed, const QDateTime& at, const QDateTime& now,
                         std::optional<size_t> replacing) {
  // Editing a slot leaves the count unchanged, so a full list of five still allows a replacement.
  if (!replacing && proposed.size() >= 5) return SlotRefusal::full;
  // Only an earlier time is refused; a slot equal to now passes.
  if (at < now) return SlotRefusal::past;
  // The slot being replaced is not compared with the new time, so an edit may keep its own minute.
  for (size_t i = 0; i < proposed.size(); ++i)
    if ((!replacing || *replacing != i) && sameMinute(proposed[i], at)) return SlotRefusal::taken;
  return SlotRefusal::none;
}

// Slots on Monday 18:00 and Wednesday 20:00 give Thursday 20:00: the latest slot sets both the day
// and the time of day.
QDateTime nextSlotCandidate(const std::vector<QDateTime>& proposed, const QDateTime& now) {
  QDateTime c = proposed.empty() ? defaultSlot(now)
                                 : QDateTime((*std::max_element(proposed.begin(), proposed.end())).date().addDays(1),
                                             std::max_element(proposed.begin(), proposed.end())->time());
  // When even the day after the latest slot is over, the proposal starts afresh from tomorrow at
  // 18:00.
  if (c < now) c = defaultSlot(now);
  auto taken = [&](const QDateTime& x) {
    return std::any_of(proposed.begin(), proposed.end(), [&](const QDateTime& s) { return sameMinute(s, x); });
  };
  while (taken(c)) c = QDateTime(c.date().addDays(1), c.time());
  return c;
}

QSet<QString> busyPlayers(const std::vector<ChallengeBundle>& challenges, const QString& challengerId) {
  QSet<QString> out;
  for (const auto& b : challenges) {
    // Challenges in any other state leave the two players free for each other again.
    if (!b.isPending() && !b.isAccepted()) continue;
    if (b.challenge.challengerId == challengerId) out.insert(b.challenge.opponentId);
    else if (b.challenge.opponentId == challengerId) out.insert(b.challenge.challengerId);
  }
  return out;
}

// The result points into `participants` and keeps its order, so that vector must stay alive and
// unchanged while the pointers are in use.
std::vector<const TournamentWithPlayer*> challengeOpponents(const std::vector<TournamentWithPlayer>& participants,
                                                            const QString& challengerId, int64_t type,
                                                            const QSet<QString>& busy,
                                                            const std::vector<db::TournamentMatch>& matches,
                                                            const Timestamp& now) {
  std::vector<const TournamentWithPlayer*> out;
  auto listed = [](const TournamentWithPlayer& p) { return p.player.active && !p.player.isGuest.value_or(false); };
  const TournamentWithPlayer* me = nullptr;
  for (const auto& p : participants)
    if (listed(p) && p.participant.playerId == challengerId) me = &p;
  // A challenger who is a guest, inactive or not a participant gets an empty list.
  if (!me) return out;
  // In a championship the opponents come from the challenger's undecided matches; rows and
  // positions play no part.
  if (type == db::TournamentType::championship) {
    QSet<QString> opponents;
    for (const auto& m : matches) {
      // A missing and an empty winner id both mean the match is still undecided.
      if (m.winnerId && !m.winnerId->isEmpty()) continue;
      if (!m.playerAId || !m.playerBId) continue;
      if (*m.playerAId == challengerId) opponents.insert(*m.playerBId);
      else if (*m.playerBId == challengerId) opponents.insert(*m.playerAId);
    }
    for (const auto& p : participants)
      if (listed(p) && opponents.contains(p.participant.playerId) && !busy.contains(p.participant.playerId))
        out.push_back(&p);
    return out;
  }
  RowOccupancy rows;
  for (const auto& p : participants) rows[int(p.participant.currentRow)] += 1;
  for (const auto& p : participants) {
    const QString& id = p.participant.playerId;
    if (!listed(p) || id == challengerId || busy.contains(id)) continue;
    if (p.player.returnDate && p.player.returnDate->isAfter(now)) continue;
    if (type == db::TournamentType::bagTag) {
      // A smaller position number is higher up: from position 5, positions 1 to 4 can be
      // challenged.
      if (p.participant.currentPosition < me->participant.currentPosition) out.push_back(&p);
      continue;
    }
    const int64_t c = me->participant.currentRow, o = p.participant.currentRow;
    if (c < 1 || o < 1) continue;
    // From row 3, players in row 2 qualify; others in row 3 qualify only while row 2 has a free
    // spot.
    if (c - o == 1 || (o == c && PyramidLogic::rowHasFreeSpot(int(c - 1), rows))) out.push_back(&p);
  }
  return out;
}

StatusLook statusLook(int64_t status, Language lang, const AppThemeData& theme) {
  const auto& sc = theme.scheme;
  switch (status) {
    case 0: return {tx::statusOpen.in(lang), sc.primary};
    case 1: return {tx::statusAccepted.in(lang), sc.tertiaryOrSecondary()};
    case 2: return {tx::statusWithdrawn.in(lang), sc.outline};
    case 3: return {tx::statusDeclined.in(lang), sc.error};
    case 4: return {tx::statusDone.in(lang), kugelixColorsOf(theme).success};
    // An unknown status shows its bare number rather than an empty badge.
    default: return {QString::number(status), sc.outline};
  }
}

QString messengerDigits(const std::optional<QString>& phone) {
  QString d;
  for (QChar ch : phone.value_or(QString()))
    if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) d += ch;
  // "+49 30" and "0049 30" both become "4930"; a single leading zero stays.
  if (d.startsWith(QStringLiteral("00"))) d = d.mid(2);
  return d;
}

// The digits go into the path as they are, so pass what messengerDigits returns and check for
// empty first.
QUrl messengerUrl(const QString& digits, const QString& message) {
  // The text is one URI component: a blank becomes %20, never "+".
  const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(message));
  return QUrl(QStringLiteral("https://wa.me/") + digits + QStringLiteral("?text=") + encoded, QUrl::StrictMode);
}

// The parts are joined without separators, so the texts have to bring their own blanks.
QString messengerMessage(const QString& name, const QString& tournament, bool matchDates, Language lang) {
  return tx::msgHello.in(lang) + name + (matchDates ? tx::msgGame.in(lang) : tx::msgChallenge.in(lang)) + tournament +
         tx::msgEnd.in(lang);
}

}  // namespace kx::challenges
