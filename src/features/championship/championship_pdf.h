#pragma once
// The documents of a club championship from the application's current data:
// overall ranking, group games, knock-out rounds, bracket tree and summary.
// Each export reads the championship's providers once, builds the records,
// opens the preview and reports its own failure as an error snack bar
// ("PDF-Export fehlgeschlagen: " and the error); the returned future never
// fails and finishes when the preview is closed or the export ended.
#include <QFuture>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/championship/championship_logic.h"
#include "core/championship/championship_summary.h"
#include "core/db/tables/players.h"
#include "core/db/tables/tournament_matches.h"
#include "core/db/tables/tournaments.h"
#include "core/pdf/pdf_records.h"

class QWidget;

namespace kx {

class AppLocalizations;
namespace providers {
class ProviderContainer;
}

class ChampionshipPdf {
 public:
  ChampionshipPdf() = delete;

  static QFuture<void> exportRanking(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t);
  // The same ranking with the participants' names and no photos (the evaluation tab's).
  static QFuture<void> exportParticipantRanking(QWidget* context, providers::ProviderContainer& c,
                                                const db::Tournament& t);
  static QFuture<void> exportGroups(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t);
  // `phases` in print order, e.g. {3, 5, 4} for the finals; `title` is also the file label.
  static QFuture<void> exportRounds(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t,
                                    const QString& title, const std::vector<int>& phases);
  static QFuture<void> exportBracketTree(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t);
  // The summary's statistics come from the caller (the championship screens compute them).
  static QFuture<void> exportSummary(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t,
                                     const ChampionshipSummary& summary);

  // ---- the records, built from plain data (for checks) -----------------------

  static PdfChampionshipLabels labels(const AppLocalizations& l);
  static PdfDeliveryLabels delivery(const AppLocalizations& l);

  // Points conceded, points scored and wins of every player met in a decided match.
  struct PlayerRecord {
    int pa = 0, pf = 0, wins = 0;
  };
  static QHash<QString, PlayerRecord> records(const std::vector<db::TournamentMatch>& matches);
  static bool isDecided(const db::TournamentMatch& m);
  static LegsByPhase decidedKnockoutLegs(const std::vector<db::TournamentMatch>& matches);

  using PlayerBuilder = std::function<PdfKnockoutPlayer(const std::optional<QString>& id)>;
  // One tie from the matches of one slot, in leg order.
  static PdfKnockoutTie buildTie(Language lang, const std::vector<db::TournamentMatch>& legs,
                                 const PlayerBuilder& player);
  static std::vector<PdfKnockoutRound> knockoutRounds(Language lang, const std::vector<db::TournamentMatch>& matches,
                                                      const std::vector<int>& phases, const PlayerBuilder& player);
  static std::vector<PdfChampionshipGroup> groups(Language lang, const std::vector<db::TournamentMatch>& matches,
                                                  const GroupTables& standings, const QHash<QString, QString>& names);
  static std::vector<PdfSummaryStat> summaryStats(Language lang, const ChampionshipSummary& s,
                                                  const std::function<QString(const std::optional<QString>&)>& nameOf);
  static QString summaryAwardTitle(Language lang, SummaryAwardKind kind);
};

}  // namespace kx
