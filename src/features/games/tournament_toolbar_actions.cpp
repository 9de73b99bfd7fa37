/*
 * Carries out what a tournament's toolbar offers: PDF exports, and corrections that delete
 * results, a draw or a game history. An export collects its arguments on the spot, passes them to
 * the PDF service and then watches the returned future, so a failure before or during the job ends
 * in the same error message. A correction works through a dialog callback, which keeps copies of
 * what it needs and holds the calling widget only weakly. Data is read and changed through
 * repositories taken from the provider container, and nothing is cached here between calls.
 */
#include "features/games/tournament_toolbar_actions.h"

#include "shared/navigation/tournament_routes.h"
#include <QMenu>
#include <QPointer>
#include <set>

#include "core/account/future_util.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/championship_repository.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/util/errors.h"
#include "shared/ladder/celebration.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/ladder/ladder_support.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/ladder_texts.h"
#include "l10n/texts/pdf_texts.h"
#include "l10n/shared_texts.h"
#include "shared/text/friendly_error.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::games {

namespace tx = texts::ladder;

namespace {

void exportFailed(QWidget* from, const QString& error) {
  KugelixSnackBar::showOnMessenger(from, ladderL10n()(texts::pdf::exportFailed) + error, std::nullopt, 4000,
                                   KugelixSnackBarKind::error);
}

// Reports a failure that surfaces only after the export call has returned. The widget is held
// weakly because the job can outlast the screen; if it has gone by then, the failure is dropped,
// since there is nowhere to show it. Success is not announced here.
void followExport(QWidget* from, QFuture<void> job) {
  QPointer<QWidget> f(from);
  account::whenFinished<void>(job, nullptr, [f](QFuture<void> done) {
    if (auto failure = account::failureOf(done); failure && f) exportFailed(f, friendlyError(ladderL10n(), failure));
  });
}
}  // namespace

// At most one branch applies, as the values differ; an unknown value does nothing. The pyramid and
// the history are exported from this file, the other three go through the shared tournament
// actions.
void runTournamentPrint(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, const QString& value) {
  if (value == QLatin1String("attendance")) nav::runTournamentAction(QStringLiteral("attendanceListPdf"), from, c, t);
  if (value == QLatin1String("docs")) nav::runTournamentAction(QStringLiteral("tournamentDocsPdf"), from, c, t);
  if (value == QLatin1String("pyramid")) exportTournamentPyramid(from, c, t);
  if (value == QLatin1String("history")) exportTournamentGames(from, c, t);
  if (value == QLatin1String("tips")) nav::runTournamentAction(QStringLiteral("firstTournamentTipsPdf"), from, c, t);
}

namespace {
// The frame of the four ladder exports: read, stop silently when the screen
// has gone meanwhile, hand the document to the PDF service; any failure on
// the way is reported.
template <class Read, class Run>
void ladderExport(QWidget* from, Read read, Run run) {
  // The weak pointer has to exist before read() runs, because the screen may disappear during the
  // reading. After that only `f` may be used: `from` could already dangle.
  QPointer<QWidget> f(from);
  try {
    auto args = read();
    if (!f) return;
    const auto& l = ladderL10n();
    // Delivery and locale are filled in here for every export, so an argument type used with this
    // frame needs both fields. The read step leaves them alone.
    args.delivery = PdfDeliveryLabels::standard(l.language());
    args.locale = l.localeName();
    // Two kinds of failure meet here: an exception thrown while the job is being started lands in
    // the catch below, while one raised inside the running job arrives through the future.
    followExport(f, run(f, std::move(args)));
  } catch (const std::exception& e) {
    if (f) exportFailed(f, friendlyError(ladderL10n(), e));
  }
}
}  // namespace

// The read lambda may capture `c` and `t` by reference because ladderExport calls it before
// returning. The run lambda captures nothing and gets the finished arguments by move. The other
// three exports follow the same pattern.
void exportTournamentGames(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  ladderExport(
      from,
      [&] {
        PdfGamesHistoryArgs args;
        args.games = providers::tournamentProviders(c).gamesRepositoryProvider().getForTournament(t.id);
        args.labels = PdfGamesHistoryLabels::forLanguage(ladderLanguage());
        args.tournament = t;
        return args;
      },
      [](QWidget* f, PdfGamesHistoryArgs a) { return PdfExportService::exportGamesHistory(f, std::move(a)); });
}

void exportTournamentPyramid(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  ladderExport(
      from,
      [&] {
        PdfPyramidArgs args;
        args.participants = providers::tournamentProviders(c).tournamentsRepositoryProvider().getParticipants(t.id);
        args.labels = PdfExportLabels::forLanguage(ladderLanguage());
        args.tournament = t;
        return args;
      },
      [](QWidget* f, PdfPyramidArgs a) { return PdfExportService::exportPyramid(f, std::move(a)); });
}

void exportTournamentRanking(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  ladderExport(
      from,
      [&] {
        auto& tp = providers::tournamentProviders(c);
        PdfRankingArgs args;
        args.participants = tp.tournamentsRepositoryProvider().getParticipants(t.id);
        args.stats = tp.rankingRepositoryProvider().statsForTournament(t.id);
        args.labels = PdfExportLabels::forLanguage(ladderLanguage());
        args.tournament = t;
        return args;
      },
      [](QWidget* f, PdfRankingArgs a) { return PdfExportService::exportRanking(f, std::move(a)); });
}

void exportTournamentTrophies(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  ladderExport(
      from,
      [&] {
        // As long as the setting has no loaded value, the weather counts as enabled for the
        // awards.
        const bool weather = providers::featureProviders(c).weatherFeatureEnabledProvider()->value().dataOr(true);
        PdfTrophiesArgs args;
        args.awards = awardsOf(c, t.id, weather);
        args.labels = PdfExportLabels::forLanguage(ladderLanguage());
        args.tournament = t;
        // Only the address is handed over, so the storage must stay alive for as long as the
        // export uses it.
        args.photoStorage = &providers::masterDataProviders(c).playerPhotoStorageProvider();
        return args;
      },
      [](QWidget* f, PdfTrophiesArgs a) { return PdfExportService::exportTrophies(f, std::move(a)); });
}

void adminResetGameHistory(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  const auto& l = ladderL10n();
  QPointer<QWidget> f(from);
  providers::ProviderContainer* cp = &c;
  // The id is copied because the answer comes through a callback and `t` is only a reference of
  // the caller. The container is kept as a plain pointer and therefore has to outlive the dialog.
  const QString id = t.id;
  kit::confirm(
      from,
      {.title = l(tx::resetHistory),
       .message = l(tx::clearQuestion),
       .confirm = l(tx::resetHistory),
       .destructive = true,
       .objectName = QStringLiteral("ResetHistoryDialog")},
      [f, cp, id](bool yes) {
        if (!yes) return;
        const auto& l = ladderL10n();
        try {
          // Once confirmed, the history is cleared even if the screen has gone; just the message
          // depends on the widget.
          providers::tournamentProviders(*cp).gamesRepositoryProvider().clearHistory(id);
          if (f)
            KugelixSnackBar::showOnMessenger(f, l(tx::clearDone), std::nullopt, 4000, KugelixSnackBarKind::success);
        } catch (const std::exception&) {
          if (f)
            KugelixSnackBar::showOnMessenger(f, l(tx::somethingWrong), std::nullopt, 4000, KugelixSnackBarKind::error);
        }
      });
}

namespace {
// Accepts null, so callbacks can pass their weak pointer without testing it first.
void snack(QWidget* from, const QString& text, KugelixSnackBarKind kind) {
  if (from) KugelixSnackBar::showOnMessenger(from, text, std::nullopt, 4000, kind);
}

// Corrections of a championship are for those who manage it.
bool mayCorrect(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  // Rights that have not loaded yet count as missing, so the action is refused with a message
  // rather than let through. Callers must stop when this returns false.
  if (providers::tournamentProviders(c).canManageTournamentProvider(t.id)->value().dataOr(false)) return true;
  snack(from, ladderL10n()(texts::shared::errNoPermission), KugelixSnackBarKind::error);
  return false;
}
}  // namespace

std::vector<UndoStageChoice> undoStageChoices(const std::vector<db::TournamentMatch>& matches) {
  namespace P = db::ChampionshipPhase;
  // A stage counts as played as soon as one of its matches has a non-empty winner id. Matches
  // without a winner leave no trace in this set.
  std::set<int64_t> withResults;
  for (const auto& m : matches)
    if (m.winnerId && !m.winnerId->isEmpty()) withResults.insert(m.phase);
  const auto& l = ladderL10n();
  const std::vector<UndoStageChoice> all{{l(tx::stageGroup), {P::groupStage}},
                                         {l(tx::stageRound16), {P::roundOf16}},
                                         {l(tx::stageQuarter), {P::quarterfinal}},
                                         {l(tx::stageFinals), {P::semifinal, P::thirdPlace, P::final}}};
  std::vector<UndoStageChoice> out;
  for (const auto& choice : all)
    for (int64_t ph : choice.phases)
      if (withResults.count(ph)) {
        // A choice is added at its first phase with a result, and the break keeps it from being
        // added again. With winners in the group stage, a semifinal and the final, the list is
        // group stage and finals: two entries, although three phases have results.
        out.push_back(choice);
        break;
      }
  return out;
}

void confirmAdminAction(QWidget* from, const QString& title, const QString& message, std::function<void(bool)> done) {
  kit::confirm(from,
               {.title = title,
                .message = message,
                .confirm = ladderL10n()(tx::deleteAction),
                .destructive = true,
                .objectName = QStringLiteral("ConfirmAdminActionDialog")},
               std::move(done));
}

void adminUndoChampionshipStage(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  const auto& l = ladderL10n();
  // The rights are checked before anything is read, so somebody without them does not learn
  // whether results exist.
  if (!mayCorrect(from, c, t)) return;
  // Read from the store, not a stream that may not have loaded yet: a
  // championship with results must never be told it has none.
  std::vector<UndoStageChoice> choices;
  try {
    choices = undoStageChoices(providers::tournamentProviders(c).championshipRepositoryProvider().getMatches(t.id));
  } catch (const std::exception& e) {
    return kit::showFailure(from, e);
  }
  if (choices.empty()) return snack(from, l(tx::noStageResults), KugelixSnackBarKind::info);
  std::vector<kx::MenuEntry> entries;
  for (size_t i = 0; i < choices.size(); ++i) {
    kx::MenuEntry e;
    // The menu value is the position in `choices`: with group stage and finals on offer, "1" means
    // the finals. The callback turns it back into an index.
    e.value = QString::number(i);
    e.label = choices[i].label;
    entries.push_back(e);
  }
  auto* dialog = new kx::ChoiceDialog(l(tx::whichStage), kx::optionsOf(entries));
  dialog->setObjectName(QStringLiteral("UndoStageDialog"));
  QPointer<QWidget> f(from);
  providers::ProviderContainer* cp = &c;
  const QString id = t.id;
  // The list is captured by copy so that the index refers to exactly the stages that were shown,
  // even if results have changed since.
  kx::runChoice(from, dialog, [f, cp, id, choices](std::optional<QString> chosen) {
    // A cancelled dialog changes nothing, and neither does a choice that arrives after the screen
    // has gone.
    if (!chosen || !f) return;
    const auto& l = ladderL10n();
    try {
      providers::tournamentProviders(*cp).championshipRepositoryProvider().clearPhaseResults(
          id, choices.at(size_t(chosen->toInt())).phases);
      snack(f, l(tx::deleted), KugelixSnackBarKind::success);
    } catch (const std::exception& e) {
      friendlyError(l, e);  // recorded in the error log
      snack(f, l(tx::somethingWrong), KugelixSnackBarKind::error);
    }
  });
}

void adminUndoChampionshipDraw(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  const auto& l = ladderL10n();
  if (!mayCorrect(from, c, t)) return;
  QPointer<QWidget> f(from);
  providers::ProviderContainer* cp = &c;
  const QString id = t.id;
  confirmAdminAction(from, l(tx::deleteDraw), l(tx::deleteDrawText), [f, cp, id](bool yes) {
    if (!yes) return;
    const auto& l = ladderL10n();
    auto& repo = providers::tournamentProviders(*cp).tournamentsRepositoryProvider();
    try {
      // The order matters: if clearing the draw throws, the status is not touched, and the
      // registration does not open on top of a draw that still stands.
      repo.clearChampionshipDraw(id);
      repo.setStatus(id, db::TournamentStatus::registrationOpen);
      snack(f, l(tx::deleted), KugelixSnackBarKind::success);
    } catch (const StateError&) {
      // This handler comes before the general one, so a StateError gets its own wording instead of
      // the general failure display.
      snack(f, l(tx::redrawImpossible), KugelixSnackBarKind::error);
    } catch (const std::exception& e) {
      // Not a refusal: logged and shown, the program goes on.
      if (f) kit::showFailure(f, e);
    }
  });
}

}  // namespace kx::games
