#pragma once
// The review page of a team list import: team and player names to correct,
// for every player line whether it uses a player of the club or creates a
// guest (a tap on the tag forces a guest), then the import into the
// tournament's registrations and, for named teams, its teams.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/import/team_list_import.h"
#include "core/providers/provider_container.h"
#include "features/turnier/team_import.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {

class TeamImportScreen : public QWidget {
  Q_OBJECT
 public:
  TeamImportScreen(providers::ProviderContainer& c, QString tournamentId, QString organizationId, bool namedTeams,
                   const std::vector<import::ImportedTeam>& teams, QWidget* parent = nullptr);
  ~TeamImportScreen() override;

  // Runs after a successful import with its message, just before the page closes.
  void setOnImported(std::function<void(const QString& message)> f) { onImported_ = std::move(f); }

  const std::vector<TeamImportDraft>& drafts() const { return drafts_; }
  bool busy() const { return busy_; }
  bool namedTeams() const { return namedTeams_; }
  QString summaryText() const;

  // ---- parts, for tests ----
  QPushButton* importButton() const { return import_; }
  QPushButton* addTeamButton() const { return addTeam_; }
  QLabel* summaryLabel() const { return summary_; }
  QWidget* card(int draft) const;
  QLineEdit* nameField(int draft) const;  // null outside named-teams mode
  QLabel* groupHeading(int draft) const;  // null in named-teams mode
  QLineEdit* playerField(int draft, int row) const;
  // The line's tag; hidden while the line is blank.
  QPushButton* tag(int draft, int row) const;
  // Shown while the line's player is in another team: stays there, or moves here.
  QPushButton* moveButton(int draft, int row) const;
  QToolButton* removeDraftButton(int draft) const;
  QLabel* tooLargeNotice(int draft) const;
  QToolButton* removePlayerButton(int draft, int row) const;
  QPushButton* addPlayerButton(int draft) const;

  // ---- actions ----
  void addDraft();
  void removeDraft(int draft);
  void addPlayer(int draft);
  void removePlayer(int draft, int row);
  void toggleForceNew(int draft, int row);
  void toggleMoveHere(int draft, int row);
  // Asks which of the players of the line's name is meant (or someone else).
  void chooseFor(int draft, int row);
  void apply();
  // What the import would do now.
  const std::vector<ImportDraftPlan>& plan() const { return plan_; }

 private:
  struct Line {
    QLineEdit* field = nullptr;
    QPushButton* tag = nullptr;
    QPushButton* move = nullptr;
    QToolButton* remove = nullptr;
  };
  struct Card {
    QWidget* box = nullptr;
    QLineEdit* name = nullptr;
    QLabel* heading = nullptr;
    QToolButton* remove = nullptr;
    QPushButton* addPlayer = nullptr;
    QLabel* tooLarge = nullptr;  // shown while the draft has more people than a team of the format
    std::vector<Line> lines;
  };
  void rebuildCards();
  void refreshTag(int draft, int row);
  void refreshTags();
  void refreshSummary();
  void refreshTooLarge(int draft);
  void setBusy(bool on);
  void close();
  PlayerNameMatcher candidates() const;
  TeamImportTarget target() const;
  void replan();

  providers::ProviderContainer& c_;
  QString tournamentId_;
  QString organizationId_;
  bool namedTeams_;
  int teamSize_ = 0;  // the tournament's players per team, 0 when unknown
  std::vector<TeamImportDraft> drafts_;
  bool busy_ = false;
  std::function<void(const QString&)> onImported_;
  std::unique_ptr<PlayerNameMatcher> tagCandidates_;
  std::vector<ImportDraftPlan> plan_;
  providers::DerivedPtr<std::vector<db::Player>> players_;

  QPushButton* import_ = nullptr;
  QPushButton* addTeam_ = nullptr;
  QLabel* summary_ = nullptr;
  QVBoxLayout* cardsLayout_ = nullptr;
  std::vector<Card> cards_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx
