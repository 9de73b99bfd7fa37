#pragma once
// The entry fee sheet: who has paid, per player or per formée team, with the
// count of those paid and what is still outstanding. Each tick writes at once.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/db/tables/tournaments.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"

class QCheckBox;
class QLabel;

namespace kx::kit {
class LazyColumn;
}

namespace kx {

class AppLocalizations;

// A formée team of the sheet: its members in the order they arrived.
struct FeeTeam {
  QString teamId;
  std::vector<TournamentWithPlayer> members;
  bool paid() const;
};

// Teams by the smallest current position of their members; members without a team are left out.
std::vector<FeeTeam> feeTeams(const std::vector<TournamentWithPlayer>& participants);
// Team mode: a formée tournament of type 4 with teams of two or more.
bool feeTeamMode(const db::Tournament& t);
// "3 von 8 bezahlt · Offen: 50,00 €".
QString feeSummary(const AppLocalizations& l10n, int paid, int all, int64_t feeCents);

class EntryFeeScreen : public QWidget {
  Q_OBJECT
 public:
  EntryFeeScreen(providers::ProviderContainer& c, db::Tournament t, QWidget* parent = nullptr);

  // ---- for tests ----
  QLabel* summary() const { return summary_; }
  // The boxes of the rows built so far in the order shown, keyed by player or
  // team id (the list builds its rows as it is scrolled).
  const std::vector<std::pair<QString, QCheckBox*>>& boxes() const { return boxes_; }
  QStringList rowTitles() const;
  kit::LazyColumn* list() const { return list_; }
  void toggle(const QString& id, bool paid);

  struct Row {
    QString id, title, detail;
    bool paid = false;
  };

 private:
  void refresh();
  QWidget* buildRow(int i, QWidget* parent);
  void showSummary();

  providers::ProviderContainer& c_;
  db::Tournament t_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  QLabel* summary_ = nullptr;
  kit::LazyColumn* list_ = nullptr;
  QString shape_;          // the ids shown, to update the boxes in place while they stay
  std::vector<Row> rows_;  // every row, built or not
  bool mayTick_ = false;
  std::vector<std::pair<QString, QCheckBox*>> boxes_;
  std::vector<QLabel*> titles_;
};

// Opens the sheet at the right edge over the window of `from`.
void showEntryFeeManager(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);

}  // namespace kx
