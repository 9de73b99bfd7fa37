#pragma once
// The director's overview by record: per round, the teams grouped by their
// wins and losses so far, best record first, ordered inside a group by up to
// five chosen criteria (remembered across tournaments), with a PDF of every round.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_round_matches.h"
#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/pdf/pdf_records.h"
#include "core/providers/provider_container.h"
#include "core/turnier/turnier_types.h"

class QComboBox;
class QGridLayout;
class QPushButton;
class QStackedLayout;
class QTabBar;
class QVBoxLayout;

namespace kx::turnierresults {

struct ResultsData;

class ResultsWatch;

enum class WinLossCriterion { none, buchholz, fineBuchholz, schoch, progressive, diff, ballsFor, quotient };
using SortSlots = std::vector<WinLossCriterion>;  // five

struct WinLossGroup {
  int wins = 0;
  int losses = 0;
  QStringList teamIds;
  bool operator==(const WinLossGroup&) const = default;
};

QHash<QString, TeamStats> cumulativeTeamStats(const std::vector<db::TournamentRoundMatch>& matches,
                                              const std::vector<db::TournamentTeam>& teams,
                                              const std::optional<db::Tournament>& tournament);
std::vector<WinLossGroup> winLossGroups(const std::vector<db::TournamentRoundMatch>& matches,
                                        const QHash<QString, QString>& names, const QHash<QString, TeamStats>& stats,
                                        const SortSlots& order);
std::vector<WinLossCriterion> rankingCriteria(bool swiss, bool ratio);
SortSlots defaultSortSlots(const std::vector<WinLossCriterion>& criteria);
// The tournament's flags: Swiss with Buchholz (or Ostbayerisch with it), tie-break 3.
SortSlots defaultSortSlotsFor(const std::optional<db::Tournament>& tournament);
QString criterionName(WinLossCriterion c);  // the stored form
QString criterionLabel(WinLossCriterion c);
// "Buchholz 7", "Diff +12", "Quot. 1.86"; empty for none.
QString criterionEntry(WinLossCriterion c, const TeamStats& s);
// The heading of a group: "2 Siege · 1 Niederlagen".
QString groupHeading(const WinLossGroup& g);
// A PDF line: the name and, with statistics and criteria, "  (Buchholz 7, Diff +12)".
QString teamLine(const QString& name, const TeamStats* stats, const SortSlots& order);
// The criteria line of a chip, pairs joined by "  ·  ".
QString criteriaLine(const TeamStats* stats, const SortSlots& order);

// The preference "win_loss_sort_slots": none when absent.
std::optional<SortSlots> loadSortSlots();
void saveSortSlots(const std::optional<SortSlots>& order);

// Every round's groups for the document.
std::vector<TurnierWinLossRound> winLossRounds(const std::vector<db::TournamentRoundMatch>& matches,
                                               const std::vector<db::TournamentTeam>& teams,
                                               const QHash<QString, QString>& names,
                                               const std::optional<db::Tournament>& tournament, const SortSlots& order);

class WinLossGroupsScreen : public QWidget {
  Q_OBJECT
 public:
  WinLossGroupsScreen(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  SortSlots effectiveSlots() const;
  QTabBar* tabs() const { return tabs_; }
  QPushButton* sortButton() const { return sortButton_; }
  QPushButton* pdfButton() const { return pdfButton_; }
  bool panelOpen() const { return panelOpen_; }
  QComboBox* slotField(int index) const;
  // The shown round's groups: heading and team names in order.
  std::vector<std::pair<QString, QStringList>> shownGroups() const { return shown_; }
  void setSlot(int index, WinLossCriterion c);
  void resetSlots();
  void exportPdf();

 private:
  void rebuild();
  void buildPanel();
  void showRound();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  ResultsWatch* watch_ = nullptr;
  std::optional<SortSlots> slots_;
  bool panelOpen_ = false;
  QVBoxLayout* body_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* panel_ = nullptr;
  QGridLayout* panelGrid_ = nullptr;
  std::vector<QComboBox*> fields_;
  QWidget* roundHost_ = nullptr;
  QVBoxLayout* roundLayout_ = nullptr;
  QPointer<QWidget> roundView_;
  QPushButton* sortButton_ = nullptr;
  QPushButton* pdfButton_ = nullptr;
  std::vector<int64_t> rounds_;
  std::vector<std::pair<QString, QStringList>> shown_;
  bool updatingFields_ = false;
  std::shared_ptr<ResultsData> data_;  // the snapshot of the last rebuild
};

}  // namespace kx::turnierresults
