/*
 * Gathers a championship's data from the providers, converts it into argument records and hands
 * these to the PDF service. Each export runs inside guarded(), which creates a Frame with
 * language, widgets and promise. Exports with photos first copy the data into a shared Data,
 * prefetch the photos and continue in a callback; the others go straight to the service. Every
 * path must end in finish() or await(), or the future given to the caller would not complete as
 * intended. Failures go to a snack bar, and the future finishes normally even then.
 */
#include "features/championship/championship_pdf.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QWidget>
#include <algorithm>
#include <map>
#include <memory>

#include "shared/text/friendly_error.h"
#include "core/championship/phase_label.h"
#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/provider_container.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/account/future_util.h"
#include "core/util/errors.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/pdf_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {

namespace {

namespace px = texts::pdf;

const QString kDash = QStringLiteral("—");

// Runs `then` on the UI thread once `f` has finished, whatever happened to
// the screen that asked.
template <class T, class F>
void afterwards(const QFuture<T>& f, F then) {
  account::whenFinished<T>(f, nullptr, std::function<void(QFuture<T>)>(std::move(then)));
}

// What every export keeps from its start: the language, the place to show a
// failure (the window outlives the screen) and the locale for dates.
struct Frame {
  const AppLocalizations* l10n;
  QPointer<QWidget> screen;
  QPointer<QWidget> messenger;
  QString locale;
  // Shared because a QPromise cannot be copied, while a Frame is copied into every callback of an
  // export.
  std::shared_ptr<QPromise<void>> done;

  void fail(const std::exception_ptr& e) const {
    // The window is preferred because it usually outlives the screen. If both are gone, the
    // failure is dropped without a message.
    QWidget* host = messenger ? messenger.data() : screen.data();
    if (host) {
      KugelixSnackBar::showOnMessenger(host, (*l10n)(px::exportFailed) + friendlyError(*l10n, e), std::nullopt, 4000,
                                       KugelixSnackBarKind::error);
    }
  }
  // Lets error paths call it without knowing whether the promise has already been finished.
  void finish() const {
    if (!done->future().isFinished()) done->finish();
  }
  // Waits for an export of the service and reports its failure.
  void await(QFuture<void> f) const {
    // The callback runs later, when the Frame this was called on may be gone, so it works on a
    // copy.
    Frame self = *this;
    afterwards(f, [self](QFuture<void> r) {
      try {
        // The future has finished by now, so this does not block; it is here because it rethrows
        // an exception stored in the future.
        r.waitForFinished();
      } catch (...) {
        self.fail(std::current_exception());
      }
      self.finish();
    });
  }
};

Frame startFrame(QWidget* context) {
  Frame f;
  // Without installed localisations the export falls back to German instead of failing.
  f.l10n = AppLocalizations::isInstalled() ? &AppLocalizations::of() : &AppLocalizations::forLanguage(Language::de);
  f.screen = context;
  f.messenger = context ? context->window() : nullptr;
  f.locale = f.l10n->localeName();
  f.done = std::make_shared<QPromise<void>>();
  // Marks the future as running before it is handed out, so a caller can tell an export in
  // progress from one that is done.
  f.done->start();
  return f;
}

struct Data {
  std::vector<db::TournamentMatch> matches;
  GroupTables standings;
  QHash<QString, QString> names;
  QHash<QString, db::Player> players;
};

// Takes one snapshot, so a document does not mix states when the providers change during the photo
// download. A provider without data contributes an empty container, and the export goes on with
// what there is.
Data readData(providers::ProviderContainer& c, const QString& tournamentId) {
  Data d;
  d.matches = tournamentProviders(c).championshipMatchesProvider(tournamentId)->value().valueOr({});
  for (auto& [g, table] : tournamentProviders(c).championshipStandingsProvider(tournamentId)->value().valueOr({}))
    d.standings[int(g)] = std::move(table);
  d.names = tournamentProviders(c).championshipPlayerNamesProvider(tournamentId)->value().valueOr({});
  for (auto& p : masterDataProviders(c).playersStreamProvider()->value().valueOr({}))
    d.players.insert(p.id, std::move(p));
  return d;
}

PdfPhoto photoBytes(const db::Player& p, PlayerPhotoStorage& storage) {
  // A photo stored in the player record wins. Otherwise only the cache is consulted and nothing is
  // downloaded here, which is why the exports with photos call prefetch() first.
  if (auto bytes = decodePlayerPhoto(p.photoData)) return bytes;
  return storage.cached(p.photoStoragePath);
}

// Only the players the document shows are fetched: a club's whole roster
// would push the participants' photos out of the memory cache.
QFuture<void> prefetch(PlayerPhotoStorage& storage, const Data& d, const QStringList& ids) {
  std::vector<std::optional<QString>> paths;
  for (const auto& id : ids) {
    // Ids without a player record are skipped, as there is no photo path to fetch.
    auto it = d.players.find(id);
    if (it != d.players.end()) paths.push_back(it->photoStoragePath);
  }
  return storage.prefetch(paths);
}

// A missing id, an id without an entry and an empty name all give the dash, so no cell of the
// document is left blank.
QString nameOf(const Data& d, const std::optional<QString>& id) {
  if (!id) return kDash;
  const QString n = d.names.value(*id);
  return n.isEmpty() ? kDash : n;
}

ChampionshipPdf::PlayerBuilder playerBuilder(const Data& d, PlayerPhotoStorage& storage) {
  // The returned function refers to `d` and `storage` without owning them, so it must not outlive
  // either. exportKnockout() uses it up while its shared Data is still held.
  return [&d, &storage](const std::optional<QString>& id) -> PdfKnockoutPlayer {
    if (!id) return {kDash, std::nullopt};
    auto it = d.players.find(*id);
    if (it == d.players.end()) return {nameOf(d, id), std::nullopt};
    // The participants' names, namesakes told apart, else the club's.
    const QString shown = d.names.value(*id);
    return {shown.isEmpty() ? db::PlayerDisplayName::displayName(*it) : shown, photoBytes(*it, storage)};
  };
}

// Lists each player of the given phases once, in the order of first appearance, so someone who
// plays two legs and reaches the next phase is still fetched only once.
QStringList playersOfPhases(const std::vector<db::TournamentMatch>& matches, const std::vector<int>& phases) {
  QStringList ids;
  for (const auto& m : matches) {
    if (std::find(phases.begin(), phases.end(), int(m.phase)) == phases.end()) continue;
    for (const auto& id : {m.playerAId, m.playerBId})
      if (id && !ids.contains(*id)) ids << *id;
  }
  return ids;
}

// The common frame: everything inside the guard goes to the failure snack bar.
template <class Body>
QFuture<void> guarded(QWidget* context, Body body) {
  // The try block covers only what `body` does before it returns. Work continued in a callback
  // runs outside it, so each callback needs its own catch and its own finish().
  Frame f = startFrame(context);
  try {
    body(f);
  } catch (...) {
    f.fail(std::current_exception());
    f.finish();
  }
  return f.done->future();
}

}  // namespace

// ---- records ----------------------------------------------------------------------

PdfChampionshipLabels ChampionshipPdf::labels(const AppLocalizations& l) {
  return PdfChampionshipLabels::forLanguage(l.language());
}

PdfDeliveryLabels ChampionshipPdf::delivery(const AppLocalizations& l) {
  return PdfDeliveryLabels::standard(l.language());
}

// The gate for every calculation below: code that has passed it reads the ids, the scores and the
// winner without further tests. A match with both scores but no winner does not count.
bool ChampionshipPdf::isDecided(const db::TournamentMatch& m) {
  return m.winnerId && m.playerAId && m.playerBId && m.scoreA && m.scoreB;
}

// Adds up wins and points per player over all decided matches, group stage included. If A beats B
// 21:17, A gains one win, 21 points for and 17 against, and B gets 17 for and 21 against. Players
// without a decided match have no entry.
QHash<QString, ChampionshipPdf::PlayerRecord> ChampionshipPdf::records(
    const std::vector<db::TournamentMatch>& matches) {
  QHash<QString, PlayerRecord> out;
  for (const auto& m : matches) {
    if (!isDecided(m)) continue;
    auto& a = out[*m.playerAId];
    a.pf += int(*m.scoreA);
    a.pa += int(*m.scoreB);
    if (*m.winnerId == *m.playerAId) ++a.wins;
    // Inserting B may rehash the table and invalidate the reference to A's record, so A's figures
    // have to be complete before this line.
    auto& b = out[*m.playerBId];
    b.pf += int(*m.scoreB);
    b.pa += int(*m.scoreA);
    if (*m.winnerId == *m.playerBId) ++b.wins;
  }
  return out;
}

// Feeds the final ranking, in which phase 0 is represented by the group tables instead. A missing
// leg number becomes 1 and a missing slot 0.
LegsByPhase ChampionshipPdf::decidedKnockoutLegs(const std::vector<db::TournamentMatch>& matches) {
  LegsByPhase legs;
  for (const auto& m : matches) {
    if (!isDecided(m) || m.phase == 0) continue;
    legs[int(m.phase)].push_back({*m.playerAId, *m.playerBId, int(m.leg.value_or(1)), int(*m.scoreA), int(*m.scoreB),
                                  int(m.bracketSlot.value_or(0))});
  }
  return legs;
}

// Expects the legs of one tie, sorted by leg. The first one decides who is player a and who is b
// for the whole tie, and no legs at all give a blank tie.
PdfKnockoutTie ChampionshipPdf::buildTie(Language lang, const std::vector<db::TournamentMatch>& legs,
                                         const PlayerBuilder& player) {
  PdfKnockoutTie tie;
  if (legs.empty()) return tie;
  const std::optional<QString> a = legs.front().playerAId, b = legs.front().playerBId;
  // A tie needs two legs and both players to be decided; the loop withdraws this if one of the
  // legs is still open.
  bool decided = legs.size() >= 2 && a && b;
  int aggA = 0, aggB = 0;
  std::vector<LegResult> results;
  for (const auto& m : legs) {
    PdfKnockoutLeg leg;
    leg.label = (m.leg.value_or(1) == 2 ? px::secondLeg : px::firstLeg).in(lang);
    // Scores are shown even where the leg has no winner yet; only the aggregate waits for
    // isDecided().
    if (m.scoreA && m.scoreB) {
      // The leg's points from the tie's own player a, whichever side the match lists it on.
      const bool swapped = a && m.playerBId == a;
      leg.scoreA = int(swapped ? *m.scoreB : *m.scoreA);
      leg.scoreB = int(swapped ? *m.scoreA : *m.scoreB);
    }
    if (!isDecided(m)) decided = false;
    else {
      // isDecided() guarantees both scores, so the block above has filled the leg's optionals.
      aggA += *leg.scoreA;
      aggB += *leg.scoreB;
      // Goes in as the match lists it, not turned round: every result carries its player ids, so
      // scores and ids have to stay in the same order.
      results.push_back({*m.playerAId, *m.playerBId, int(m.leg.value_or(1)), int(*m.scoreA), int(*m.scoreB), 0});
    }
    tie.legs.push_back(leg);
  }
  if (decided) {
    tie.aggregateA = aggA;
    tie.aggregateB = aggB;
    // The winner is left to the shared championship rules instead of being read off the two sums,
    // so no rule for equal aggregates is needed here. The index is 0 for player a and 1 for b.
    const TieDecision d = ChampionshipLogic::resolveTie(results);
    tie.winner = d.winner == *a ? 0 : 1;
  }
  tie.playerA = player(a);
  tie.playerB = player(b);
  return tie;
}

// Builds one round per phase in the order of `phases`, leaving out phases without matches. A
// caller that gets an empty vector has nothing to draw.
std::vector<PdfKnockoutRound> ChampionshipPdf::knockoutRounds(Language lang,
                                                              const std::vector<db::TournamentMatch>& matches,
                                                              const std::vector<int>& phases,
                                                              const PlayerBuilder& player) {
  std::vector<PdfKnockoutRound> rounds;
  for (int phase : phases) {
    // An ordered map, so the ties come out by ascending slot. Matches without a slot number are
    // all collected under slot 0.
    std::map<int64_t, std::vector<db::TournamentMatch>> bySlot;
    for (const auto& m : matches)
      if (m.phase == phase) bySlot[m.bracketSlot.value_or(0)].push_back(m);
    if (bySlot.empty()) continue;
    PdfKnockoutRound round;
    round.label = championshipPhaseLabel(phase, lang);
    for (auto& [slot, legs] : bySlot) {
      // buildTie() takes the sides from the first element, so leg 1 must lead whatever the order
      // of the input. Legs with the same number keep their order.
      std::stable_sort(legs.begin(), legs.end(),
                       [](const auto& x, const auto& y) { return x.leg.value_or(1) < y.leg.value_or(1); });
      round.ties.push_back(buildTie(lang, legs, player));
    }
    rounds.push_back(std::move(round));
  }
  return rounds;
}

// Combines each table with the matches of its group. Rows keep the order of the standings given,
// and the fourth column is the point difference: 100 for and 90 against gives 10.
std::vector<PdfChampionshipGroup> ChampionshipPdf::groups(Language lang,
                                                          const std::vector<db::TournamentMatch>& matches,
                                                          const GroupTables& standings,
                                                          const QHash<QString, QString>& names) {
  auto name = [&](const std::optional<QString>& id) {
    if (!id) return kDash;
    const QString n = names.value(*id);
    return n.isEmpty() ? kDash : n;
  };
  std::vector<PdfChampionshipGroup> out;
  for (const auto& [groupNo, table] : standings) {
    PdfChampionshipGroup g;
    g.title = px::groupPrefix.in(lang) + QString::number(groupNo);
    for (const auto& s : table)
      g.standings.push_back({name(s.id), s.played, s.wins, s.pointsFor - s.pointsAgainst, s.pointsFor});
    for (const auto& m : matches) {
      // A match without a group number differs from every groupNo and so appears in no group.
      if (m.phase != 0 || m.groupNo != groupNo) continue;
      const QString score =
          m.scoreA && m.scoreB ? QString::number(*m.scoreA) + QLatin1Char(':') + QString::number(*m.scoreB) : kDash;
      g.pairings.push_back({name(m.playerAId), name(m.playerBId), score});
    }
    out.push_back(std::move(g));
  }
  return out;
}

QString ChampionshipPdf::summaryAwardTitle(Language lang, SummaryAwardKind kind) {
  switch (kind) {
    case SummaryAwardKind::champion: return px::awardChampion.in(lang);
    case SummaryAwardKind::mostWins: return px::awardMostWins.in(lang);
    case SummaryAwardKind::topScorer: return px::awardTopScorer.in(lang);
    case SummaryAwardKind::bestDefense: return px::awardBestDefense.in(lang);
    // Handled after the switch so that every path returns a title. With no default label, a
    // compiler can still warn when a new kind is added without a case.
    case SummaryAwardKind::bestDiff: break;
  }
  return px::awardBestDiff.in(lang);
}

// The first three rows are always present; the rest appear only if the summary has a value for
// them, so the length of the result varies.
std::vector<PdfSummaryStat> ChampionshipPdf::summaryStats(
    Language lang, const ChampionshipSummary& s, const std::function<QString(const std::optional<QString>&)>& nameOf) {
  std::vector<PdfSummaryStat> out;
  out.push_back({px::statGames.in(lang), QString::number(s.decidedMatches)});
  out.push_back({px::statBalls.in(lang), QString::number(s.totalBalls)});
  // One decimal with a full stop in every language.
  out.push_back({px::statAverage.in(lang), QString::number(s.decidedMatches > 0 ? s.averageBalls : 0.0, 'f', 1)});
  // Names and scores stay in the order of the record, for example "Anna 21:17 Ben".
  auto matchText = [](const SummaryMatch& m) {
    return m.firstName + QLatin1Char(' ') + QString::number(m.firstScore) + QLatin1Char(':') +
           QString::number(m.secondScore) + QLatin1Char(' ') + m.secondName;
  };
  if (s.biggestWin) out.push_back({px::statBiggestWin.in(lang), matchText(*s.biggestWin)});
  if (s.closestGame) out.push_back({px::statClosestGame.in(lang), matchText(*s.closestGame)});
  if (s.mostGamesPlayerId) out.push_back({px::statMostGames.in(lang), nameOf(s.mostGamesPlayerId)});
  if (!s.finalists.isEmpty()) {
    QStringList names;
    for (const auto& id : s.finalists) names << nameOf(id);
    out.push_back({px::statFinalists.in(lang), names.join(QStringLiteral(" vs. "))});
  }
  if (!s.groupWinners.isEmpty()) {
    QStringList names;
    for (const auto& id : s.groupWinners) names << nameOf(id);
    out.push_back({px::statGroupWinners.in(lang), names.join(QStringLiteral(", "))});
  }
  if (s.topLaneLabel)
    out.push_back({px::statTopLane.in(lang), px::laneWord.in(lang) + QLatin1Char(' ') + *s.topLaneLabel +
                                                 QStringLiteral(" (") + QString::number(s.topLaneMatches) +
                                                 QLatin1Char(')')});
  return out;
}

// ---- exports ----------------------------------------------------------------------

QFuture<void> ChampionshipPdf::exportRanking(QWidget* context, providers::ProviderContainer& c,
                                             const db::Tournament& t) {
  // The tournament is copied because it is needed after the prefetch, when the caller's reference
  // may no longer be valid. The container is used only before this body returns.
  return guarded(context, [&c, t](Frame f) {
    // Shared ownership keeps the snapshot alive until the prefetch callback has run, long after
    // this function has returned.
    auto d = std::make_shared<Data>(readData(c, t.id));
    const QStringList order = ChampionshipLogic::finalRanking(d->standings, decidedKnockoutLegs(d->matches));
    PlayerPhotoStorage& storage = masterDataProviders(c).playerPhotoStorageProvider();
    // The callback does not look at the prefetch's own result, so a failed download costs a photo
    // but not the document.
    afterwards(prefetch(storage, *d, order), [f, d, order, t, &storage](QFuture<void>) {
      try {
        const auto recs = records(d->matches);
        PdfChampionshipRankingArgs args;
        args.delivery = delivery(*f.l10n);
        args.locale = f.locale;
        args.tournament = t;
        args.labels = labels(*f.l10n);
        for (const auto& id : order) {
          PdfChampionshipRankingRow row;
          auto it = d->players.find(id);
          // The participants' name comes first, then the display name of the player record.
          // Somebody known to neither gets the dash through nameOf().
          if (d->names.contains(id) || it == d->players.end()) row.name = nameOf(*d, id);
          else row.name = db::PlayerDisplayName::displayName(*it);
          // Players in the ranking without a decided match get a default record here instead of a
          // missing row.
          const PlayerRecord r = recs.value(id);
          row.wins = r.wins;
          row.pointsFor = r.pf;
          row.pointsAgainst = r.pa;
          if (it != d->players.end()) row.photo = photoBytes(*it, storage);
          args.rows.push_back(std::move(row));
        }
        // The service needs the screen as its context. If it was closed during the download, the
        // export ends quietly and only the future is completed.
        if (!f.screen) return f.finish();
        f.await(PdfExportService::exportChampionshipRanking(f.screen, std::move(args)));
      } catch (...) {
        f.fail(std::current_exception());
        f.finish();
      }
    });
  });
}

// The same ranking without photos and with participant names only. Nothing has to be fetched, so
// the arguments are built at once and the catch in guarded() covers all of it.
QFuture<void> ChampionshipPdf::exportParticipantRanking(QWidget* context, providers::ProviderContainer& c,
                                                        const db::Tournament& t) {
  return guarded(context, [&c, t](Frame f) {
    const Data d = readData(c, t.id);
    const auto recs = records(d.matches);
    PdfChampionshipRankingArgs args;
    args.delivery = delivery(*f.l10n);
    args.locale = f.locale;
    args.tournament = t;
    args.labels = labels(*f.l10n);
    for (const auto& id : ChampionshipLogic::finalRanking(d.standings, decidedKnockoutLegs(d.matches))) {
      PdfChampionshipRankingRow row;
      row.name = nameOf(d, id);
      const PlayerRecord r = recs.value(id);
      row.wins = r.wins;
      row.pointsFor = r.pf;
      row.pointsAgainst = r.pa;
      args.rows.push_back(std::move(row));
    }
    if (!f.screen) return f.finish();
    f.await(PdfExportService::exportChampionshipRanking(f.screen, std::move(args)));
  });
}

QFuture<void> ChampionshipPdf::exportGroups(QWidget* context, providers::ProviderContainer& c,
                                            const db::Tournament& t) {
  return guarded(context, [&c, t](Frame f) {
    const Data d = readData(c, t.id);
    PdfChampionshipGroupsArgs args;
    args.delivery = delivery(*f.l10n);
    args.locale = f.locale;
    args.tournament = t;
    args.labels = labels(*f.l10n);
    // The snapshot can be local here, because groups() copies what it needs into the arguments
    // before the body returns.
    args.groups = groups(f.l10n->language(), d.matches, d.standings, d.names);
    if (!f.screen) return f.finish();
    f.await(PdfExportService::exportChampionshipGroups(f.screen, std::move(args)));
  });
}

namespace {

// The path shared by the knock-out exports: snapshot, prefetch, rounds, then `run`, which builds
// the arguments and starts the service. It takes over completing the Frame, so the caller must not
// finish it as well.
template <class Export>
void exportKnockout(Frame f, providers::ProviderContainer& c, const db::Tournament& t, std::vector<int> phases,
                    Export run) {
  auto d = std::make_shared<Data>(readData(c, t.id));
  PlayerPhotoStorage& storage = masterDataProviders(c).playerPhotoStorageProvider();
  // Only players of the requested phases are fetched. `phases` and `run` are captured by value,
  // since both are used after this function has returned.
  afterwards(prefetch(storage, *d, playersOfPhases(d->matches, phases)), [f, d, phases, &storage, run](QFuture<void>) {
    try {
      auto rounds = ChampionshipPdf::knockoutRounds(f.l10n->language(), d->matches, phases, playerBuilder(*d, storage));
      // No rounds means that none of the phases has a match yet; the export then ends without a
      // document and without a message.
      if (rounds.empty() || !f.screen) return f.finish();
      f.await(run(f, std::move(rounds)));
    } catch (...) {
      f.fail(std::current_exception());
      f.finish();
    }
  });
}

}  // namespace

QFuture<void> ChampionshipPdf::exportRounds(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t,
                                            const QString& title, const std::vector<int>& phases) {
  return guarded(context, [&c, t, title, phases](Frame f) {
    // This inner function runs after the download, so it carries its own copies of tournament and
    // title. The Frame it receives has the same name as the outer one and hides it.
    exportKnockout(f, c, t, phases, [t, title](const Frame& f, std::vector<PdfKnockoutRound> rounds) {
      PdfChampionshipRoundsArgs args;
      args.delivery = delivery(*f.l10n);
      args.locale = f.locale;
      args.tournament = t;
      args.title = title;
      args.aggregateLabel = (*f.l10n)(px::aggregate);
      args.rounds = std::move(rounds);
      return PdfExportService::exportChampionshipRounds(f.screen, std::move(args));
    });
  });
}

QFuture<void> ChampionshipPdf::exportBracketTree(QWidget* context, providers::ProviderContainer& c,
                                                 const db::Tournament& t) {
  return guarded(context, [&c, t](Frame f) {
    // Phase 5 is left out, as in the tree on screen.
    exportKnockout(f, c, t, {1, 2, 3, 4}, [t](const Frame& f, std::vector<PdfKnockoutRound> rounds) {
      PdfChampionshipBracketTreeArgs args;
      args.delivery = delivery(*f.l10n);
      args.locale = f.locale;
      args.tournament = t;
      args.title = (*f.l10n)(px::bracketTitle);
      args.rounds = std::move(rounds);
      return PdfExportService::exportChampionshipBracketTree(f.screen, std::move(args));
    });
  });
}

QFuture<void> ChampionshipPdf::exportSummary(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t,
                                             const ChampionshipSummary& summary) {
  return guarded(context, [&c, t, summary](Frame f) {
    auto d = std::make_shared<Data>(readData(c, t.id));
    QStringList winners;
    // A player with several awards is listed several times, which matters only to the prefetch;
    // the awards themselves are read from the summary.
    for (const auto& a : summary.awards) winners << a.playerId;
    PlayerPhotoStorage& storage = masterDataProviders(c).playerPhotoStorageProvider();
    afterwards(prefetch(storage, *d, winners), [f, d, t, summary, &storage](QFuture<void>) {
      try {
        const Language lang = f.l10n->language();
        // Captures by reference, which holds because the awards and summaryStats() use it up
        // before this callback returns.
        auto name = [&](const std::optional<QString>& id) { return nameOf(*d, id); };
        PdfChampionshipSummaryArgs args;
        args.delivery = delivery(*f.l10n);
        args.locale = f.locale;
        args.tournament = t;
        args.title = (*f.l10n)(px::summaryTitle);
        args.awardsHeading = (*f.l10n)(px::awardsHeading);
        args.statisticsHeading = (*f.l10n)(px::statisticsHeading);
        for (const auto& a : summary.awards) {
          PdfSummaryAward aw;
          aw.title = summaryAwardTitle(lang, a.kind);
          aw.name = name(a.playerId);
          aw.value = a.value;
          // An award for somebody without a player record is still printed, just without a photo.
          auto it = d->players.find(a.playerId);
          if (it != d->players.end()) aw.photo = photoBytes(*it, storage);
          args.awards.push_back(std::move(aw));
        }
        args.stats = summaryStats(lang, summary, name);
        if (!f.screen) return f.finish();
        f.await(PdfExportService::exportChampionshipSummary(f.screen, std::move(args)));
      } catch (...) {
        f.fail(std::current_exception());
        f.finish();
      }
    });
  });
}

}  // namespace kx
