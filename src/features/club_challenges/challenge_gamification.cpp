/*
 * Derives what the challenge list shows from stored rows and the caller's filter, keeping nothing
 * between calls but compiled patterns. challengeCadenceBucket is the key the tabs share:
 * passesListFilter and bucketCounts both place challenges by it, and shownCadence reads those
 * counts to pick a tab. Sorting and the weekly pick work on pointers into the caller's rows, so
 * those rows must outlive the result.
 */
#include "features/club_challenges/challenge_gamification.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/challenges/challenge_tiers.h"
#include "core/challenges/challenge_window.h"
#include "core/challenges/duel_rules.h"
#include "core/events/event_rules.h"
#include "core/players/player_classes.h"

namespace kx::clubchallenges {

int64_t challengeCadenceBucket(const db::ClubChallenge& c) {
  if (c.cadence && *c.cadence != 0) return *c.cadence;
  if (!c.startsAt || !c.endsAt) return 2;
  // Whole days, the rest cut off: 2 days and 23 hours count as 2 and read as daily, 7 as weekly,
  // 11 as monthly.
  const int64_t days = (c.endsAt->micros() - c.startsAt->micros()) / (int64_t(86400) * 1000000);
  if (days <= 2) return 1;
  if (days > 10) return 3;
  return 2;
}

std::optional<double> challengeTarget(const db::ClubChallenge& c) {
  const auto tiers = storedScoreTiers(c.scoreTiers);
  if (!tiers.empty()) {
    double best = tiers.front().value;
    // With scoring mode 1 the lower value wins, so tiers of 10, 20 and 30 give 10, otherwise 30.
    for (const auto& t : tiers) best = c.scoringMode == 1 ? std::min(best, t.value) : std::max(best, t.value);
    return best;
  }
  static const QRegularExpression re(QStringLiteral(R"((?:von|aus|of|/)\s*(\d+(?:[.,]\d+)?))"),
                                     QRegularExpression::CaseInsensitiveOption);
  const auto m = re.match(c.measureLabel.value_or(QString()));
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

QStringList challengeHowToSteps(const db::ClubChallenge& c) {
  static const QRegularExpression lines(QStringLiteral("[\\r\\n]+"));
  // The lookbehind leaves the punctuation with its sentence and splits at the white space alone.
  static const QRegularExpression sentences(QStringLiteral("(?<=[.!?])\\s+"));
  static const QRegularExpression bullet(QStringLiteral("^[-•*\\d.)\\s]+"));
  QStringList parts;
  const QString how = c.howToSteps.value_or(QString()).trimmed();
  if (!how.isEmpty()) {
    parts = how.split(lines);
  } else {
    const QString desc = c.description.value_or(QString()).trimmed();
    if (desc.isEmpty()) return {};
    parts = desc.contains(QLatin1Char('\r')) || desc.contains(QLatin1Char('\n')) ? desc.split(lines)
                                                                                 : desc.split(sentences);
  }
  QStringList out;
  for (const auto& p : parts) {
    QString s = p.trimmed();
    s.remove(bullet);
    s = s.trimmed();
    if (!s.isEmpty()) out << s;
    // Counted after blanks are dropped, so an empty line uses up none of the six places.
    if (out.size() == 6) break;
  }
  return out;
}

int currentStreakDays(const std::vector<Timestamp>& times, QDate today) {
  QSet<QDate> days;
  for (const auto& t : times) days.insert(events::localDay(t));
  if (days.isEmpty()) return 0;
  // A day without an entry yet does not end the streak: entries on Monday to Wednesday give 3 on
  // Thursday and 0 on Friday.
  QDate d = days.contains(today) ? today : today.addDays(-1);
  if (!days.contains(d)) return 0;
  int n = 0;
  while (days.contains(d)) {
    ++n;
    d = d.addDays(-1);
  }
  return n;
}

bool windowEnded(const db::ClubChallenge& c, QDate today) { return challengeWindowEnded(c, today); }

bool passesListFilter(const db::ClubChallenge& c, const ListFilter& f) {
  if (!f.manages && c.status == 0) return false;
  if (!f.manages) {
    QStringList groups;
    for (const auto& part : c.targetGroupIds.value_or(QString()).split(QLatin1Char(',')))
      if (!part.trimmed().isEmpty()) groups << part.trimmed();
    // A challenge that names no group passes for everyone, otherwise one shared group is enough.
    if (!groups.isEmpty() &&
        std::none_of(groups.begin(), groups.end(), [&](const QString& g) { return f.myGroupIds.contains(g); }))
      return false;
  }
  if (challengeCadenceBucket(c) != f.cadence) return false;
  if (f.status && c.status != *f.status) return false;
  if (f.openForMe && (c.status != 1 || f.mine.contains(c.id))) return false;
  if (f.playerClass) {
    const auto classes = parsePlayerClasses(c.performanceClasses);
    // Without listed classes a challenge fits every class.
    if (!classes.isEmpty() && !classes.contains(*f.playerClass)) return false;
  }
  const QString q = f.query.trimmed().toLower();
  if (!q.isEmpty() && !(c.title + QLatin1Char(' ') + c.description.value_or(QString())).toLower().contains(q))
    return false;
  return true;
}

namespace {
int statusRank(int64_t status) { return status == 1 ? 0 : status == 0 ? 1 : 2; }
}  // namespace

void sortForList(std::vector<const db::ClubChallenge*>& list) {
  // Stable, so challenges equal in rank and creation time keep the order they came in.
  std::stable_sort(list.begin(), list.end(), [](const db::ClubChallenge* a, const db::ClubChallenge* b) {
    const int ra = statusRank(a->status), rb = statusRank(b->status);
    if (ra != rb) return ra < rb;
    return a->createdAt.isAfter(b->createdAt);
  });
}

QHash<int64_t, int> bucketCounts(const std::vector<db::ClubChallenge>& all, bool manages) {
  QHash<int64_t, int> out;
  for (const auto& c : all)
    if (manages || c.status != 0) ++out[challengeCadenceBucket(c)];
  return out;
}

int64_t shownCadence(int64_t tab, bool chosen, const QHash<int64_t, int>& counts) {
  // An empty tab stays when the user chose it; otherwise counts of 0, 4 and 1 move tab 1 to tab 2.
  if (chosen || counts.value(tab) > 0) return tab;
  for (int64_t b : {1, 2, 3})
    if (counts.value(b) > 0) return b;
  return tab;
}

const db::ClubChallenge* challengeOfWeek(const std::vector<db::ClubChallenge>& all, int isoWeek) {
  std::vector<const db::ClubChallenge*> active;
  for (const auto& c : all)
    if (c.status == 1) active.push_back(&c);
  if (active.empty()) return nullptr;
  // Ordered by id, so the pick does not hang on the order of the rows: with 3 active ones week 29
  // gives 29 % 3 = 2, the third.
  std::sort(active.begin(), active.end(), [](auto* a, auto* b) { return a->id < b->id; });
  return active[size_t(isoWeek) % active.size()];
}

QString formatChallengeValue(double v) { return duelNumberText(v); }

}  // namespace kx::clubchallenges
