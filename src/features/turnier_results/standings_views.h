#pragma once
// The live standings of a team tournament: the team table (or, on a narrow
// display, the compact list with a switch to the table) and the individual
// standings of a supermêlée. A running mini tournament keeps its order
// secret: names alphabetical, no ranks or medals, figures visible.
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>
#include <memory>

#include "core/providers/provider_container.h"
#include "features/turnier_results/results_data.h"
#include "shared/widgets/compact_standings.h"

class QVBoxLayout;

namespace kx::turnierresults {

struct StandingsOptions {
  bool tableOnly = false;  // the full-screen copy: always the table, no switch
  bool highlightCurrentPlayer = true;
  bool leaderGlow = false;
  bool newLeaderFlash = false;
  bool tableMovement = false;
};

// One competitor's figures as both tables show them.
struct StandingRow {
  QString id;
  QString name;
  int played = 0;
  int wins = 0;
  int pointsFor = 0;
  int pointsAgainst = 0;
  int64_t score = 0;
  int buchholz = 0;
  int fineBuchholz = 0;
  int schoch = 0;
  int progressive = 0;
};

// The table both views fill in place: the figures, rank cells, row tints and
// the info headers of the tie-break columns.
class StandingsTable : public QTableWidget {
  Q_OBJECT
 public:
  explicit StandingsTable(QWidget* parent = nullptr);
  // `swiss` adds the Buchholz family, `ratio` the quotient; `players` leaves both out.
  void setRows(const std::vector<StandingRow>& rows, bool swiss, bool ratio, bool hidden,
               const std::optional<QString>& mineId, const QHash<QString, int>& movement, bool showMovement);
  // The name column is headed "Team" instead of "Spieler"; takes effect with the next setRows.
  void setTeamNames(bool teams) { teamNames_ = teams; }
  // The cell text of a row and column header ("#", "Diff", …); empty when the column is absent.
  QString cell(int row, const QString& header) const;
  QStringList headers() const;
  // The leader's name (first row) glows in gold, its row tint kept.
  void setLeaderGlow(bool on);
  bool leaderGlow() const { return glowOn_; }
  // The glow level shown now (0 … 1); a fixed time for pictures and tests.
  double glowLevel() const;
  void setGlowElapsedForTest(qint64 ms) {
    glowForcedMs_ = ms;
    viewport()->update();
  }
  int sizeHintForColumn(int column) const override;

 protected:
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void fitNameColumn();
  // Every column to its contents, the names to what the others leave.
  void measureColumns();
  int nameWidth_ = 0;
  bool swiss_ = false;
  std::vector<int> shownColumns_;
  std::vector<size_t> looks_;              // what each cell shows, row by row
  std::vector<size_t> measures_;           // what each cell's width depends on, row by row
  mutable QHash<size_t, int> cellWidths_;  // by text, weight and column
  bool teamNames_ = false;
  bool shownTeams_ = false;
  bool glowOn_ = false;
  QElapsedTimer glowClock_;
  std::optional<qint64> glowForcedMs_;
};

// Whether the display counts as narrow: its shorter side below 520 px.
bool isNarrowDisplay(const QWidget* w);

// The force-table flag of a tournament, kept for the whole run.
bool standingsForceTable(const QString& tournamentId);
void setStandingsForceTable(const QString& tournamentId, bool on);

class TurnierStandingsView : public QWidget {
  Q_OBJECT
 public:
  TurnierStandingsView(providers::ProviderContainer& c, QString tournamentId, StandingsOptions options = {},
                       QWidget* parent = nullptr);
  StandingsTable* table() const { return table_; }
  CompactStandingsList* list() const { return list_; }
  QPushButton* toggleButton() const { return toggle_; }
  bool fullscreenOpen() const { return fullscreenOpen_; }
  void rebuildNow();

 protected:
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  bool event(QEvent* e) override;

 private:
  void rebuild();
  void openFullscreen();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  StandingsOptions options_;
  ResultsWatch* watch_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> content_;
  QPointer<StandingsTable> table_;
  QPointer<CompactStandingsList> list_;
  QPointer<QPushButton> toggle_;
  QString mode_;
  bool fullscreenOpen_ = false;
  bool marksWithdrawn_ = false;  // a row's name carries the withdrawn mark
};

class TurnierPlayerStandingsView : public QWidget {
  Q_OBJECT
 public:
  TurnierPlayerStandingsView(providers::ProviderContainer& c, QString tournamentId, StandingsOptions options = {},
                             QWidget* parent = nullptr);
  StandingsTable* table() const { return table_; }
  CompactStandingsList* list() const { return list_; }
  void rebuildNow();

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  StandingsOptions options_;
  ResultsWatch* watch_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  QPointer<QWidget> content_;
  QPointer<StandingsTable> table_;
  QPointer<CompactStandingsList> list_;
  QString mode_;
};

// The view a host shows: the player standings for a supermêlée, else the team standings.
QWidget* makeStandingsView(providers::ProviderContainer& c, const QString& tournamentId, bool supermelee,
                           StandingsOptions options = {}, QWidget* parent = nullptr);

}  // namespace kx::turnierresults
