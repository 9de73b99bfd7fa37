/*
 * Turns challenge and season rows into the arguments for a PDF report or certificate and hands
 * them to PdfExportService. section builds one challenge's part for both kinds of report, and
 * ranked orders scores for reports and certificates alike, so that both name the same places. The
 * export methods build their arguments first; the args methods export nothing and can be called
 * alone. Scores, awards and a season's challenges are read from the database at the time of the
 * call.
 */
#include "features/club_challenges/challenge_pdf.h"

#include "core/challenges/challenge_scoring.h"
#include "core/db/display_names.h"
#include "features/club_challenges/challenge_gamification.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/pdf/pdf_export_service.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

// Maps player ids to display names in one pass, so that a document looks names up rather than
// searching the players for each row.
QHash<QString, QString> names(providers::ProviderContainer& c) {
  QHash<QString, QString> out;
  for (const auto& p : providers::masterDataProviders(c).playersRepositoryProvider().all())
    out.insert(p.id, db::PlayerDisplayName::displayName(p));
  return out;
}

// The challenge's scores, best first.
std::vector<const db::ClubChallengeScore*> ranked(const std::vector<db::ClubChallengeScore>& all,
                                                  const db::ClubChallenge& challenge) {
  // These point into `all`, which must live as long as the result.
  std::vector<const db::ClubChallengeScore*> scores;
  for (const auto& s : all)
    if (s.challengeId == challenge.id) scores.push_back(&s);
  // Built in step with scores, so that a position from rankPositions indexes both.
  std::vector<ChallengeResultEntry> entries;
  for (auto* s : scores) entries.push_back({s->playerId, s->recordedAt, s->value});
  std::vector<const db::ClubChallengeScore*> out;
  for (size_t i : ChallengeScoring::rankPositions(entries, challenge.scoringMode)) out.push_back(scores[i]);
  return out;
}

PdfChallengeReportSection section(providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                                  const QHash<QString, QString>& names) {
  const auto& l = ccL10n();
  auto& area = providers::clubChallengeProviders(c);
  PdfChallengeReportSection s;
  s.title = challenge.title;
  s.subtitle = l(tx::difficulty) + QString::number(challenge.difficulty) + QStringLiteral(" · ") +
               l(challenge.scoringMode == 1 ? tx::lowerIsBetter : tx::higherIsBetter);
  std::vector<db::ClubChallengeAward> awards;
  for (const auto& a : area.clubChallengesRepositoryProvider().database().selectRows<db::ClubChallengeAward>(
           QStringLiteral("challenge_id = ?"), {challenge.id}))
    awards.push_back(a);
  // Ascending by tier; awards of one tier keep the order they were read in.
  std::stable_sort(awards.begin(), awards.end(), [](const auto& a, const auto& b) { return a.tier < b.tier; });
  for (const auto& a : awards) s.awards << a.title + QStringLiteral(" — ") + l(tx::fromPoints).arg(a.minPoints);
  // Held in a local because ranked answers pointers into it.
  const auto scores = area.clubChallengesRepositoryProvider().database().selectRows<db::ClubChallengeScore>(
      QStringLiteral("challenge_id = ?"), {challenge.id});
  // The rank is the place in the order, so two equal results still get successive numbers such as
  // 1 and 2. A player missing from the names appears by id.
  int rank = 0;
  for (const auto* sc : ranked(scores, challenge))
    s.rows.push_back(
        {++rank, names.value(sc->playerId, sc->playerId), formatChallengeValue(sc->value), int(sc->points)});
  return s;
}

PdfChallengeReportArgs reportArgs() {
  const auto& l = ccL10n();
  // Holds only what both reports share; the caller adds the title and the sections.
  PdfChallengeReportArgs a;
  a.delivery = PdfDeliveryLabels::standard(l.language());
  a.locale = l.localeName();
  a.awardsHeading = l(tx::awardsToWin);
  a.columns = {l(tx::pdfRank), l(tx::pdfName), l(tx::pdfResult), l(tx::pdfPoints)};
  return a;
}

}  // namespace

PdfChallengeReportArgs ChallengePdf::challengeArgs(providers::ProviderContainer& c,
                                                   const db::ClubChallenge& challenge) {
  auto a = reportArgs();
  a.title = challenge.title;
  a.sections.push_back(section(c, challenge, names(c)));
  return a;
}

PdfChallengeReportArgs ChallengePdf::seasonArgs(providers::ProviderContainer& c,
                                                const db::ClubChallengeSeason& season) {
  auto a = reportArgs();
  a.title = ccL10n()(tx::pdfSeasonTitle).arg(season.name);
  a.fileSubject = season.name;
  a.season = true;
  // Read once for all sections instead of once per challenge.
  const auto nm = names(c);
  auto& db = providers::clubChallengeProviders(c).clubChallengesRepositoryProvider().database();
  // Read from the store, so that a list still loading misses no challenge.
  auto challenges = db.selectRows<db::ClubChallenge>(QStringLiteral("season_id = ?"), {season.id});
  // Sections follow the creation time, oldest first; a challenge without scores still gets its
  // section.
  std::stable_sort(challenges.begin(), challenges.end(),
                   [](const auto& x, const auto& y) { return x.createdAt.isBefore(y.createdAt); });
  for (const auto& ch : challenges) a.sections.push_back(section(c, ch, nm));
  return a;
}

std::optional<PdfChallengeCertificateArgs> ChallengePdf::certificateArgs(providers::ProviderContainer& c,
                                                                         const db::ClubChallenge& challenge) {
  const auto& l = ccL10n();
  auto& db = providers::clubChallengeProviders(c).clubChallengesRepositoryProvider().database();
  const auto scores = db.selectRows<db::ClubChallengeScore>(QStringLiteral("challenge_id = ?"), {challenge.id});
  const auto order = ranked(scores, challenge);
  // No score means no winner, so there is nothing to certify.
  if (order.empty()) return std::nullopt;
  const auto nm = names(c);
  PdfChallengeCertificateArgs a;
  a.delivery = PdfDeliveryLabels::standard(l.language());
  a.locale = l.localeName();
  a.title = challenge.title;
  a.heading = l(tx::pdfCertificate);
  const auto& org = c.currentOrganizationProvider()->value().data;
  // The data may be missing, or present without an organization; either way the name stays empty.
  a.clubName = org && *org ? (*org)->name : QString();
  // At most three winners, fewer when there are fewer scores: two scores give places 1 and 2.
  for (size_t i = 0; i < order.size() && i < 3; ++i)
    a.winners.push_back({nm.value(order[i]->playerId, order[i]->playerId),
                         l.countPlural(order[i]->points, tx::pointSuffixOne, tx::pointsSuffix), int(i) + 1});
  return a;
}

QFuture<void> ChallengePdf::exportChallenge(QWidget* context, providers::ProviderContainer& c,
                                            const db::ClubChallenge& challenge) {
  return PdfExportService::exportChallengeReport(context, challengeArgs(c, challenge));
}

QFuture<void> ChallengePdf::exportSeason(QWidget* context, providers::ProviderContainer& c,
                                         const db::ClubChallengeSeason& season) {
  return PdfExportService::exportChallengeReport(context, seasonArgs(c, season));
}

QFuture<void> ChallengePdf::exportCertificates(QWidget* context, providers::ProviderContainer& c,
                                               const db::ClubChallenge& challenge) {
  const auto a = certificateArgs(c, challenge);
  // Without scores the caller still gets a finished future, so it can wait on it as after an
  // export.
  if (!a) return QtFuture::makeReadyFuture();
  return PdfExportService::exportChallengeCertificate(context, *a);
}

}  // namespace kx::clubchallenges
