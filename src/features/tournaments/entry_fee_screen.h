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
class QVBoxLayout;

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
  // The boxes in the order shown, keyed by player or team id.
  const std::vector<std::pair<QString, QCheckBox*>>& boxes() const { return boxes_; }
  QStringList rowTitles() const;
  void toggle(const QString& id, bool paid);

 private:
  void refresh();

  providers::ProviderContainer& c_;
  db::Tournament t_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  QLabel* summary_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  QString shape_;  // the ids shown, to update the boxes in place while they stay
  std::vector<std::pair<QString, QCheckBox*>> boxes_;
  std::vector<QLabel*> titles_;
};

// Opens the sheet at the right edge over the window of `from`.
void showEntryFeeManager(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t);

}  // namespace kx
