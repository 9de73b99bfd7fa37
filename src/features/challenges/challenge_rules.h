#pragma once
// The rules of the challenge screens that need no pixels: the proposed dates,
// who may be challenged, the status labels and the messenger link.
#include <QColor>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_matches.h"
#include "core/design/theme_data.h"
#include "core/repositories/challenges_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "l10n/text.h"

namespace kx::challenges {

// Tomorrow's date at 18:00 (local).
QDateTime defaultSlot(const QDateTime& now);
// The next Saturday at 18:00, a week on from a Saturday; by calendar days, so
// 18:00 stays 18:00 across a clock change.
QDateTime nextWeekend(const QDateTime& now);
bool sameMinute(const QDateTime& a, const QDateTime& b);

enum class SlotRefusal { none, full, past, taken };
// Whether `at` may join `proposed` (at most five, in the future, not a proposed minute).
SlotRefusal checkNewSlot(const std::vector<QDateTime>& proposed, const QDateTime& at, const QDateTime& now,
                         std::optional<size_t> replacing = std::nullopt);
// What "Termin hinzufügen" proposes: a calendar day after the latest slot (or
// the default slot), moved on by days past every proposed minute.
QDateTime nextSlotCandidate(const std::vector<QDateTime>& proposed, const QDateTime& now);

// Players the challenger is in an open or accepted challenge with.
QSet<QString> busyPlayers(const std::vector<ChallengeBundle>& challenges, const QString& challengerId);
// Who the challenger may challenge, in ladder order. The row above counts
// every participant, as the store does; guests, inactive and away players are
// never offered.
std::vector<const TournamentWithPlayer*> challengeOpponents(const std::vector<TournamentWithPlayer>& participants,
                                                            const QString& challengerId, int64_t tournamentType,
                                                            const QSet<QString>& busy,
                                                            const std::vector<db::TournamentMatch>& matches,
                                                            const Timestamp& now);

struct StatusLook {
  QString label;
  QColor color;
};
StatusLook statusLook(int64_t status, Language lang, const AppThemeData& theme);

// The phone's digits without a leading "00"; empty when there are none.
QString messengerDigits(const std::optional<QString>& phone);
QUrl messengerUrl(const QString& digits, const QString& message);
QString messengerMessage(const QString& name, const QString& tournament, bool matchDates, Language lang);

}  // namespace kx::challenges
