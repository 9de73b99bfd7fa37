#pragma once
// The registration desk of a team tournament (mini tournament or tournament):
// the registration list and the teams, presence, waiting list and fees, team
// building by menu, drag and drop, wishes or chance, closing the registration
// and drawing and starting. Hosts: the running tournament's screen (with a
// start callback) and the tournament edit screen (without).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "features/turnier/registration_values.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace kx::import {
struct ImportedTeam;
}

namespace kx {

class FlowLayout;
class KeyedSectionList;
struct KeyedSection;

class TurnierRegistrationView : public QWidget {
  Q_OBJECT
 public:
  TurnierRegistrationView(providers::ProviderContainer& c, QString tournamentId, std::function<void()> onStarted = {},
                          QWidget* parent = nullptr);
  ~TurnierRegistrationView() override;

  const QString& tournamentId() const { return tournamentId_; }
  // None until the tournament is in the tournaments stream.
  const turnier::RegistrationValues* values() const { return values_ ? &*values_ : nullptr; }
  bool busy() const { return busy_; }
  QTabBar* tabBar() const { return tabs_; }
  void showTab(int index);
  int currentTab() const;
  // The page of a tab (0: list, 1: teams); it lasts, its parts follow every
  // change. Rows and team blocks far below the visible part are built when
  // they scroll into reach.
  QWidget* page(int index) const;
  void setOnlyUnassigned(bool on);
  void setTeamsCollapsed(bool on);
  // Rebuilds at once instead of on the event loop.
  void rebuildNow();

  // How long the draw animation plays (3 s).
  static int& drawAnimationMs();
  // The animation played over the draw (the lamps unless a host gives its own).
  using DrawAnimationFn = std::function<void(QWidget* from, int durationMs, std::function<void()> done)>;
  void setDrawAnimation(DrawAnimationFn play) { drawAnimation_ = std::move(play); }

  // ---- row actions ----
  // They take copies: a write rebuilds the derived values and the rows their
  // arguments usually come from.
  void toggleFee(QString playerId, bool paid);
  void setWaitlisted(QString playerId, bool value);
  void setRegistrationPresent(QString playerId, bool value);
  void removeParticipant(QString playerId);
  void removeFromTeam(QString playerId);
  void editRegistration(TournamentWithPlayer registration);
  void renamePlayer(const db::Player& player, const QString& newName);
  void assignPlayerToTeam(QString playerId, QString teamId);
  void assignToNewTeam(TournamentWithPlayer registration);

  // ---- team operations ----
  void toggleTeamFee(QString teamId, bool paid);
  void setTeamPresent(QString teamId, bool present);
  void markAllFeesPaid();
  void editTeam(db::TournamentTeam team);
  void renameTeam(db::TournamentTeam team);
  void assignRandomName(db::TournamentTeam team);
  void withdrawTeam(db::TournamentTeam team);

  // ---- adding participants ----
  void addParticipants(std::optional<QString> assignToTeamId = std::nullopt);
  void quickAddPlayers();
  // Registers the members of a chosen player group who are not registered yet.
  void addGroupParticipants();
  // Reads a team list from a photo (when a text recogniser exists) or from a
  // spreadsheet, CSV or text file and opens its review page.
  void importTeams();
  enum class ImportSource { camera, gallery, file };
  void importTeamsFrom(ImportSource source);
  // Registers the ids in order (a team's room filled first, the rest without
  // a team); the text of the notice shown, if any.
  QString registerChosen(const QStringList& ids, const std::optional<QString>& assignToTeamId);

  // ---- team building and start ----
  // Proposes a team for every player without one, previews and applies it.
  void distributeLeftovers();
  void setAllowSoloTeams(bool on);
  void addTeam();
  void formRandomTeams();
  void formTeamsFromWishes();
  void finishRegistration();
  // Back to running after a set back, with the draw and results as they are.
  void resumeTournament();
  void drawAndStart();
  // Starts a drawn tournament: running, selected, its first round revealed.
  static void startDrawn(providers::ProviderContainer& c, const QString& id);

  // The name of the signed-in user's own player, else the user's name.
  std::optional<QString> currentUserName() const;

 signals:
  void started();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Pages;
  void scheduleRebuild();
  void rebuild();
  void buildPage(int index);
  void setBusy(bool on, std::optional<QString> message = std::nullopt);
  // Everything above the rows: tips, actions, counts, fee line, hints.
  QWidget* topFor(bool teamsTab);
  // The team blocks and rows, each built when it comes into view.
  std::vector<KeyedSection> sectionsFor(bool teamsTab);
  size_t rowSignature() const;
  QWidget* headerRow(bool teamsTab, bool grouped);
  QWidget* feeLine();
  QWidget* leftoverCard();
  QWidget* tile(const TournamentWithPlayer& r, int index, bool teamMode, QWidget* parent = nullptr);
  QWidget* draggable(const TournamentWithPlayer& r, QWidget* row);
  QWidget* teamBlock(const db::TournamentTeam& team, const std::vector<TournamentWithPlayer>& members, bool first,
                     QWidget* parent);
  QWidget* teamHeader(const QString& name, int count, std::optional<int> capacity, int topPad,
                      const db::TournamentTeam* team, const std::vector<TournamentWithPlayer>* members,
                      QWidget* parent = nullptr);
  void addTeamBuildActions(FlowLayout* flow, QWidget* parent);
  // The error state with its retry, shown when a list failed before its first answer.
  QWidget* failedPage(QWidget* parent);
  QWidget* drawFinishButton(QWidget* parent);
  QWidget* feeChip(bool paid, std::function<void()> onToggle, QWidget* parent);
  std::optional<QString> regMetaLine(const TournamentWithPlayer& r) const;
  std::optional<QString> askTeamName(const std::optional<QString>& initial, const QString& title);
  std::optional<QString> organizationId() const;
  bool narrow() const;
  // Runs a write with the busy flag set; cleared whatever happens.
  void withBusy(const std::function<void()>& write, std::optional<QString> message = std::nullopt);
  void notify(const QString& text, int kind);
  void startDrawnTournament();
  void openTeamImport(const std::vector<import::ImportedTeam>& teams);

  providers::ProviderContainer& c_;
  QString tournamentId_;
  std::function<void()> onStarted_;
  std::optional<turnier::RegistrationValues> values_;
  DrawAnimationFn drawAnimation_;
  bool busy_ = false;
  std::optional<QString> busyMessage_;
  bool teamsCollapsed_ = false;
  bool onlyUnassigned_ = false;
  bool allowSoloTeams_ = false;
  bool tipsExpanded_[2] = {false, false};  // per tab, while the view lives
  bool rebuildScheduled_ = false;
  bool stale_[2] = {true, true};
  bool wasNarrow_ = false;

  providers::StreamPtr<std::vector<db::Tournament>> tournaments_;
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::StreamPtr<std::vector<db::TournamentTeam>> teams_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  // What tells a registered namesake apart (" (Bonn)"), by player id.
  QHash<QString, QString> nameAdditions_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<bool> canManage_;
  providers::DerivedPtr<QHash<QString, std::vector<db::PlayerGroup>>> groupsByPlayer_;

  QStackedWidget* stack_ = nullptr;  // progress / tabs
  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QScrollArea* scrolls_[2] = {nullptr, nullptr};
  QWidget* holders_[2] = {nullptr, nullptr};
  QPointer<QWidget> current_[2];
  QPointer<QWidget> tops_[2];
  KeyedSectionList* lists_[2] = {nullptr, nullptr};
  QWidget* overlay_ = nullptr;
  QLabel* overlayText_ = nullptr;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx
