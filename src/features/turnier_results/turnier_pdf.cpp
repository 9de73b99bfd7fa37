/*
 * Turns the provider values of a tournament into the argument structs of two PDF exports and
 * starts them. Both exports wait in withResults until the results are ready and quiet, then build
 * their arguments from that snapshot and hand the export's future to runPdfExport.
 * turnierSummaryArgs and turnierHistoryArgs do no waiting of their own and work from what they are
 * given. The summary matches ranking rows to standings rows by index, so both have to keep the
 * same order. Each export holds the player stream until its callback has run, because the photos
 * are read from that stream's current value.
 */
#include "features/turnier_results/turnier_pdf.h"

#include "shared/text/friendly_error.h"
#include "core/turnier/system_table.h"
#include "core/turnier/team_ranking.h"
#include "core/turnier/turnier_run_rules.h"
#include "features/turnier_results/standings_decor.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>

#include "core/account/future_util.h"
#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/turnier_views.h"
#include "shared/navigation/screen_host.h"
#include "features/turnier_results/turnier_awards.h"
#include "features/turnier_results/turnier_ranking.h"
#include "features/turnier_results/turnier_summary_view.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/pdf_texts.h"
#include "l10n/texts/turnier_results_texts.h"
#include "shared/pdf/pdf_export_service.h"

namespace kx::turnierresults {

namespace tx = texts::turnierResults;
namespace pdx = texts::pdf;
using kit::l10n;
using kit::lang;

namespace {

// Keeps the order of the ids and skips players without a photo, so three ids with one photo
// missing give two entries. A position in the result therefore does not tell which player it
// belongs to.
std::vector<QByteArray> photosOf(const QStringList& ids, const QHash<QString, QByteArray>& photos) {
  std::vector<QByteArray> out;
  for (const auto& id : ids)
    if (photos.contains(id)) out.push_back(photos.value(id));
  return out;
}

// German is the fallback: its case only breaks out to the return below, which also catches a value
// outside the enum.
QString languageCode(Language l) {
  switch (l) {
    case Language::en: return QStringLiteral("en");
    case Language::fr: return QStringLiteral("fr");
    case Language::de: break;
  }
  return QStringLiteral("de");
}

// Without a tournament or a stored size this gives 1, which makes teamNameWithBalls leave the name
// as it is.
int teamSizeOf(const ResultsData& d) { return d.tournament ? int(d.tournament->teamSize.value_or(1)) : 1; }

// The document's ranking: the screen's order, team names with their boules note.
struct DocEntry {
  // A copy of the ranking entry, so the name can be extended for print.
  TurnierRankEntry entry;
  QStringList members;  // whose photos the row shows
};

// Yields one DocEntry per entry of resolveTurnierRanking, in the same order; turnierSummaryArgs
// relies on that when it uses one index for several lists. In a supermelee the entries pass
// unchanged, without boules note or withdrawn mark.
std::vector<DocEntry> documentRanking(const ResultsData& d) {
  std::vector<DocEntry> out;
  const auto ranking = resolveTurnierRanking(d);
  if (d.supermelee()) {
    for (const auto& e : ranking) out.push_back({e, e.members});
    return out;
  }
  // Marked as the table marks it: a withdrawn team keeps its row.
  const QSet<QString> withdrawn = withdrawnTeamIds(d.teams, d.matches);
  // The team id for the withdrawn check comes from the standings row at the same index; a ranking
  // row beyond the end of the standings gets no mark.
  for (size_t i = 0; i < ranking.size(); ++i) {
    DocEntry de{ranking[i], ranking[i].members};
    de.entry.name = teamNameWithBalls(ranking[i].name, int(ranking[i].members.size()), teamSizeOf(d));
    if (i < d.standings.size() && withdrawn.contains(d.standings[i].id))
      de.entry.name += QStringLiteral(" · ") + l10n()(tx::withdrawnMark);
    out.push_back(std::move(de));
  }
  return out;
}

// Waits until every value the documents read has arrived and the values
// derived from them have settled (no change for a moment), then runs `f` once.
void withResults(QWidget* context, providers::ProviderContainer& c, const QString& id,
                 std::function<void(const ResultsData&)> f) {
  // The watch is a child of the context and the timer a child of the watch, so destroying the
  // widget ends the wait and f is not called.
  auto* watch = new ResultsWatch(c, id, context);
  auto* quiet = new QTimer(watch);
  quiet->setSingleShot(true);
  quiet->setInterval(40);
  // Fires 40 ms after the last change: changes at 0, 30 and 60 ms lead to one timeout at about 100
  // ms. If the watch is not ready by then, the next change starts the timer again.
  QObject::connect(quiet, &QTimer::timeout, watch, [watch, f] {
    if (!watch->ready()) return;
    const auto d = watch->data();
    watch->deleteLater();
    f(d);
  });
  QObject::connect(watch, &ResultsWatch::changed, quiet, qOverload<>(&QTimer::start));
  // Needed when everything is loaded already and no further change would start the timer.
  quiet->start();
}

}  // namespace

PdfDeliveryLabels pdfDeliveryLabels() { return PdfDeliveryLabels::standard(lang()); }

// Returns at once; the outcome is handled when the future finishes, and a success shows nothing.
void runPdfExport(QWidget* context, QFuture<void> export_) {
  QPointer<QWidget> ctx(context);
  account::whenFinished<void>(export_, context, [ctx](QFuture<void> f) {
    if (const auto failure = account::failureOf(f); failure && ctx)
      nav::screenHost().snack(ctx, l10n()(pdx::exportFailed) + friendlyError(l10n(), failure), false);
  });
}

// The division shares six boules among the members present: two of three get 6 / 2 = 3 each. The
// first line also returns for zero members, which keeps the division from meeting a zero.
QString teamNameWithBalls(const QString& name, int members, int teamSize) {
  if (teamSize < 2 || members < 1 || members == teamSize) return name;
  const auto& l = l10n();
  if (members == 1) return name + QStringLiteral(" (") + l(tx::solo) + QLatin1Char(')');
  return name + QStringLiteral(" (") + l(tx::ballsEach).arg(6 / members) + QLatin1Char(')');
}

// Reads the player stream's value of this moment and does not wait for it: without a value the
// result is empty.
QHash<QString, QByteArray> photosByPlayer(providers::ProviderContainer& c) {
  auto& md = providers::masterDataProviders(c);
  const auto players = md.playersStreamProvider()->value().valueOr({});
  PlayerPhotoStorage* storage = nullptr;
  try {
    storage = &md.playerPhotoStorageProvider();
  } catch (...) {
    storage = nullptr;  // no storage in this build: inline photos only
  }
  QHash<QString, QByteArray> out;
  for (const auto& p : players) {
    // The inline photo comes first; the storage is asked only when decoding gave nothing.
    std::optional<QByteArray> bytes = decodePlayerPhoto(p.photoData);
    if (!bytes && storage) bytes = storage->cached(p.photoStoragePath);
    // One damaged photo must not cost the whole document.
    if (bytes && !QImage::fromData(*bytes).isNull()) out.insert(p.id, *bytes);
  }
  return out;
}

PdfTurnierSummaryArgs turnierSummaryArgs(const ResultsData& d, const QHash<QString, QByteArray>& photos) {
  const auto& l = l10n();
  PdfTurnierSummaryArgs a;
  a.delivery = pdfDeliveryLabels();
  a.locale = languageCode(lang());
  if (d.tournament) a.tournament = *d.tournament;
  a.labels = PdfTurnierLabels::forLanguage(lang());
  const auto ranking = documentRanking(d);
  // The tie-breaks the screen's table shows, so the print explains its order too.
  const bool swiss = !d.supermelee() && systemRow(d.system()).engine().pairsByRecord();
  const bool ratio = d.tournament && d.tournament->tieBreak.value_or(0) == db::TieBreak::ballRatio;
  // Labels here and values in the row loop belong together by position alone, so both have to be
  // added in the same order: the four Swiss columns first, the quotient last.
  if (swiss)
    a.tieBreakLabels << l(tx::colBuchholz) << l(tx::colFineBuchholz) << l(tx::colSchoch) << l(tx::colProgressive);
  if (ratio) a.tieBreakLabels << l(tx::colQuotient);
  for (size_t i = 0; i < ranking.size(); ++i) {
    const auto& e = ranking[i].entry;
    PdfTurnierStanding row{
        int(i) + 1, e.name, e.games, e.wins, e.diff, e.pointsFor, photosOf(ranking[i].members, photos), {}};
    if (swiss && i < d.standings.size()) {
      const auto& st = d.standings[i];
      row.tieBreaks << QString::number(st.buchholz) << QString::number(st.fineBuchholz) << QString::number(st.schoch)
                    << QString::number(st.progressive);
    }
    // The points against are derived: 39 points for with a difference of 13 mean 39 - 13 = 26
    // against, and the quotient is formed from 39 and 26.
    if (ratio) row.tieBreaks << quotientStr(e.pointsFor, e.pointsFor - e.diff);
    a.standings.push_back(std::move(row));
  }
  // Figures and awards need the plain names. documentRanking may have added a boules note or a
  // withdrawn mark, and the lookup of an award's winner by name would then miss the entry.
  const auto screenRanking = resolveTurnierRanking(d);
  const auto stats = summaryStats(d, screenRanking);
  a.stats = {{l(tx::awardChampion), ranking.empty() ? QStringLiteral("—") : ranking.front().entry.name},
             {l(tx::roundsPlayed), QString::number(stats.roundsPlayed)},
             {l(stats.teamsLabel ? tx::teams : tx::competitors), QString::number(stats.competitors)},
             {l(tx::totalGames), QString::number(stats.totalGames)}};
  // By the names the awards show, namesakes told apart as there.
  const QHash<QString, QString> shown = providers::championshipPlayerNames(d.participants);
  QHash<QString, QByteArray> byDisplayName;
  for (const auto& p : d.participants)
    if (photos.contains(p.participant.playerId))
      byDisplayName.insert(shown.value(p.participant.playerId), photos.value(p.participant.playerId));
  QHash<QString, QStringList> membersByName;
  for (const auto& e : screenRanking) membersByName.insert(e.name, e.members);
  for (const auto& award : computeTurnierAwards(lang(), screenRanking, d.matches, d.teamNames, d.weatherEnabled)) {
    PdfTurnierAward pa;
    pa.title = award.title;
    pa.winner = award.winner;
    pa.value = award.value;
    pa.color = award.color;
    pa.icon = IconGlyph{award.icon};
    // A winner found among the ranking names gets that entry's member photos. Any other text is
    // read as player names joined by " / ": for "A / B" with a photo of B only, one avatar is
    // shown.
    if (membersByName.contains(award.winner)) {
      pa.avatars = photosOf(membersByName.value(award.winner), photos);
    } else {
      for (const auto& part : award.winner.split(QStringLiteral(" / ")))
        if (byDisplayName.contains(part.trimmed())) pa.avatars.push_back(byDisplayName.value(part.trimmed()));
    }
    a.awards.push_back(std::move(pa));
  }
  return a;
}

PdfTurnierHistoryArgs turnierHistoryArgs(const ResultsData& d, const std::vector<db::TournamentRoundLogData>& log,
                                         const QHash<QString, QByteArray>& photos) {
  const auto& l = l10n();
  PdfTurnierHistoryArgs a;
  a.delivery = pdfDeliveryLabels();
  a.locale = languageCode(lang());
  if (d.tournament) a.tournament = *d.tournament;
  a.title = l(pdx::historyTitle);
  a.byeLabel = l(pdx::bye);
  a.logTitle = l(pdx::roundInfoTitle);
  // A round still being drawn stays out for those who may not manage the tournament.
  const auto matches = d.visibleMatches();
  // Each round per bracket, headed by both where the brackets share round
  // numbers (winners' and losers' round 2 are two rounds).
  const int64_t system = d.tournament ? d.tournament->tournamentSystem.value_or(0) : 0;
  std::vector<std::pair<int64_t, int64_t>> rounds;  // (round, bracket)
  for (const auto& m : matches) {
    const std::pair<int64_t, int64_t> key{m.roundNo, m.bracket};
    if (std::find(rounds.begin(), rounds.end(), key) == rounds.end()) rounds.push_back(key);
  }
  // Sorts by round number first and bracket second, so round 2 of each bracket comes before round
  // 3 of any.
  std::sort(rounds.begin(), rounds.end(), [&](const auto& x, const auto& y) {
    if (x.first != y.first) return x.first < y.first;
    return bracketRank(system, x.second) < bracketRank(system, y.second);
  });
  for (const auto& [r, bracket] : rounds) {
    PdfTurnierHistoryRound round;
    round.heading = drawRoundLabel(system, DrawRound{r, bracket}, lang());
    for (const auto& m : matches) {
      if (m.roundNo != r || m.bracket != bracket) continue;
      PdfTurnierHistoryMatch pm;
      pm.teamA = d.teamName(m.teamAId);
      if (m.teamBId) pm.teamB = d.teamName(m.teamBId);
      // A missing score prints as 0, so a match without any result reads 0:0.
      pm.score = QString::number(m.scoreA.value_or(0)) + QLatin1Char(':') + QString::number(m.scoreB.value_or(0));
      // Decided by team id, not by the score. Without a winner the field keeps its default.
      if (m.winnerTeamId) pm.teamAWon = m.teamAId && *m.winnerTeamId == *m.teamAId;
      if (m.teamAId) pm.avatarsA = photosOf(d.memberIds(*m.teamAId), photos);
      if (m.teamBId) pm.avatarsB = photosOf(d.memberIds(*m.teamBId), photos);
      round.matches.push_back(std::move(pm));
    }
    a.rounds.push_back(std::move(round));
  }
  // The log could give away a draw that is not announced yet, so its lines for that round are
  // dropped unless the user can manage the tournament and is not in read-only mode.
  const auto hiddenRound = d.canManage && !d.readOnly ? std::nullopt : d.unannouncedRound();
  for (const auto& entry : log) {
    if (hiddenRound && entry.roundNo == *hiddenRound) continue;
    const QString heading = l(tx::round) + QString::number(entry.roundNo);
    // Only the last section is compared, so the log has to arrive grouped by round, as
    // exportTurnierHistory sorts it. Rounds 1, 1, 2 give two sections, the first with two
    // messages.
    if (a.logSections.empty() || a.logSections.back().heading != heading) a.logSections.push_back({heading, {}});
    a.logSections.back().messages << entry.message;
  }
  return a;
}

void exportTurnierSummary(QWidget* context, providers::ProviderContainer& c, const QString& id) {
  auto players = providers::masterDataProviders(c).playersStreamProvider();  // held while gathering
  QPointer<QWidget> ctx(context);
  // The lambda captures players only to keep the provider alive until it runs. The container is
  // captured by reference and has to outlive the wait.
  withResults(context, c, id, [ctx, &c, players](const ResultsData& d) {
    if (!ctx || !d.tournament) return;
    runPdfExport(ctx, PdfExportService::exportTurnierSummary(ctx, turnierSummaryArgs(d, photosByPlayer(c))));
  });
}

void exportTurnierHistory(QWidget* context, providers::ProviderContainer& c, const QString& id) {
  auto players = providers::masterDataProviders(c).playersStreamProvider();
  auto log = providers::turnierProviders(c).turnierRoundLogProvider(id);
  QPointer<QWidget> ctx(context);
  withResults(context, c, id, [ctx, &c, players, log](const ResultsData& d) {
    if (!ctx || !d.tournament) return;
    auto entries = log->value().valueOr({});
    // Orders by round, then by seq within the round, which is what the sections of
    // turnierHistoryArgs build on. The list is a copy, so the provider's value keeps its order.
    std::stable_sort(entries.begin(), entries.end(), [](const auto& x, const auto& y) {
      return x.roundNo != y.roundNo ? x.roundNo < y.roundNo : x.seq < y.seq;
    });
    runPdfExport(ctx, PdfExportService::exportTurnierHistory(ctx, turnierHistoryArgs(d, entries, photosByPlayer(c))));
  });
}

}  // namespace kx::turnierresults
