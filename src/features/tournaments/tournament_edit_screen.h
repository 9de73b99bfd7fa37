/*
 * Shows and edits one tournament from two sources. The form holds edits until save(), while the
 * provider handles deliver live rows that the sections read each time they are built. Handlers
 * such as redrawPositions() bypass the form: they ask mayWrite(), call the repository and then
 * have the screen built anew. The shared flag busy_ links both sides, because sections read it
 * while building to decide which controls are enabled. A handler that sets it must therefore clear
 * it before asking for the rebuild.
 */
#pragma once
// The full page on which a director changes an existing tournament: the
// staged settings written together by one save, and the sections that write
// at once. Everyone who sees a tournament may open it; only those who may
// manage it change anything.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/tournament_teams.h"
#include "core/db/tables/tournaments.h"
#include "core/db/tables/venues.h"
#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "core/repositories/player_groups_repository.h"
#include "core/repositories/championship_repository.h"
#include "core/repositories/tournaments_repository.h"
#include "core/repositories/users_repository.h"
#include "features/tournaments/tournament_edit_form.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::tsetup {
// A declaration is enough although systemChoices() returns the struct by value, since only
// defining or calling that method needs the full type.
struct SystemBlockChoices;
}  // namespace kx::tsetup

class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;

namespace kx {

class SaveShortcut;
class UnsavedChangesGuard;

class TournamentEditScreen : public QWidget {
  Q_OBJECT
 public:
  // A tab's enum value is not its index: tabs_ starts empty and is filled at run time, and
  // rebuildTab() takes an index where buildTab() takes a Tab.
  enum class Tab { general, venue, options, registrations, participants, dates };

  TournamentEditScreen(providers::ProviderContainer& c, db::Tournament row, QWidget* parent = nullptr);
  ~TournamentEditScreen() override;

  // ---- for tests ----
  TournamentEditForm& form() { return form_; }
  bool hasUnsavedChanges() const;
  bool busy() const { return busy_; }
  bool manager() const;
  QPushButton* saveButton() const { return save_; }
  QToolButton* moreButton() const { return more_; }
  QLabel* playingTime() const { return playingTime_; }
  QTabBar* tabBar() const { return tabBar_; }
  QStringList tabTitles() const;
  const std::vector<Tab>& tabs() const { return tabs_; }
  // The content of a tab as built now (the tab is built first when stale).
  QWidget* page(Tab tab);
  void showTab(Tab tab);
  QLineEdit* nameField() const { return nameEdit_; }
  QLineEdit* feeField() const { return feeEdit_; }
  QPlainTextEdit* descriptionField() const { return descriptionEdit_; }
  QWidget* advancedToggle() const { return advancedToggle_; }
  // The more menu as it opens now.
  QMenu* buildMoreMenu();
  // The handlers the controls run.
  void save();
  void requestBack();
  void changeStatus(std::optional<int64_t> status);
  void searchCateringNearby(const QString& word);
  void openSystemRules();
  void openSystemAdvisor();
  // Rebuilds at once (tests use it after changing the form directly).
  void refresh();
  // The sections that write at once.
  void openAddPlayerSheet();
  // Has no result on return to rely on: the chosen ids arrive through a callback and go on to
  // addParticipantIds().
  void addExistingParticipants();
  void quickAddParticipants();
  void addGroupParticipants();
  // Common end of picking, quick adding and adding a group. Ids are written one by one in list
  // order, so a refusal halfway keeps the earlier ones.
  void addParticipantIds(const QStringList& ids);
  void removeParticipant(const QString& playerId);
  // The group is a number counted from 1, as the picker in the participant tile offers it.
  void setPlayerGroup(const QString& playerId, int64_t group);
  void redrawPositions();
  // The flag changes just the title of the question; a first draw and a repeated draw make the
  // same repository call.
  void drawGroups(bool groupsDrawn);
  void addDirector();
  void removeDirector(const QString& userId);
  void addDeadline();
  void deleteDeadline(const QString& id);
  void resetDeadline(const QString& id);
  void pickRoundDate(int64_t phase, bool start);
  void setRoundDate(int64_t phase, bool start, std::optional<Timestamp> value);
  // The actions on the whole tournament.
  void archive();
  void deleteTournament();
  void duplicateTournament();
  void clearHistory();
  void resetChampionship();
  void printAttendanceList();
  void printDocs();
  void exportParticipants();
  void openEntryFee();
  QToolButton* duplicateButton() const { return duplicate_; }
  QToolButton* deleteButton() const { return delete_; }

 signals:
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildFrame();
  // Ends both draws, also when an unexpected exception is passed on, and is called after busy_ has
  // been cleared.
  void changed();
  void scheduleRebuild();
  void rebuild();
  void rebuildTab(int index);
  void updateTabs();
  void updateAppBar();
  QWidget* buildTab(Tab tab);
  QWidget* scrollBody(const std::vector<QWidget*>& groups);
  QWidget* group(const QString& caption, const std::vector<QWidget*>& children);
  std::vector<QWidget*> generalFields();
  std::vector<QWidget*> formatFields();
  std::vector<QWidget*> turnierFormatFields();
  tsetup::SystemBlockChoices systemChoices();
  std::vector<QWidget*> venueFields();
  std::vector<QWidget*> cateringFields();
  std::vector<QWidget*> feeFields();
  std::vector<QWidget*> optionFields();
  std::vector<QWidget*> adminFields();
  QWidget* statusField();
  // The widgets are made without a parent, so the caller has to put them into a layout or delete
  // them.
  std::vector<QWidget*> participantsSection();
  // The flags are independent: removable decides whether a remove button exists, closed merely
  // disables it, and picker adds the group choice, which lists 1 to groupCount.
  QWidget* participantTile(const TournamentWithPlayer& p, bool closed, bool picker, int64_t groupCount, bool removable);
  QWidget* directorsSection();
  std::vector<QWidget*> deadlinesSection();
  std::vector<QWidget*> roundDatesSection();
  bool hasResults() const;
  // Whether the screens offer the user action `id` (see auth::offers) on a
  // row of this tournament; `processed` for a processed deadline.
  bool offers(const QString& id, bool processed = false) const;
  QWidget* datesRow();
  // The value is a non-const reference, so the caller passes its own bool and a temporary does not
  // compile.
  QWidget* switchTile(const QString& title, const QString& explanation, bool& value, bool enabled,
                      char32_t leading = 0);
  QWidget* numberChips(const QString& label, const std::vector<int>& values, std::optional<int> selected,
                       std::function<void(int)> pick, const QString& help, char32_t icon, bool enabled);
  QWidget* labelled(const QString& label, char32_t icon, QWidget* field, const QString& help = {});
  void pickStartDate();
  void pickStartTime();
  void pickEndDate();
  void close();
  bool narrow() const;
  // Asked first by the handlers that write, which return without a message of their own when it is
  // false. Handlers that wait for a dialog can ask again afterwards, as addDirector() does.
  bool mayWrite();
  bool runWrite(const std::function<void()>& write);
  std::optional<int> role() const;

  // Held by reference, so the container must outlive the screen.
  providers::ProviderContainer& c_;
  // The buttons are given its address, so it is a member living as long as the screen and not a
  // local of a building method.
  AppThemeData theme_;
  // Sections take the row's id from stored for their writes, and the status that closes a
  // championship's list from cur.
  TournamentEditForm form_;
  // True while a draw or a group change is being written. Each way out of those handlers that
  // leaves the screen alive resets it, including the rethrow, or the controls would stay disabled.
  bool busy_ = false;
  bool rebuildScheduled_ = false;
  int statusFieldVersion_ = 0;
  bool nameInvalid_ = false;

  providers::DerivedPtr<bool> canManage_;
  // Its value tells loading, failure and an empty list apart; the participants section shows
  // something different for each.
  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<std::vector<db::Venue>> venues_;
  providers::DerivedPtr<bool> venuesEnabled_;
  providers::DerivedPtr<bool> helpersEnabled_;
  providers::DerivedPtr<bool> chatEnabled_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::StreamPtr<std::vector<UserWithPlayer>> users_;
  providers::StreamPtr<std::vector<db::TournamentDirector>> directors_;
  providers::StreamPtr<std::vector<db::TournamentDeadline>> deadlines_;
  // hasResults() accepts a null pointer here, whereas the sections dereference participants_,
  // groups_, users_ and directors_ directly, so those must be set before a section is built.
  providers::StreamPtr<std::vector<db::TournamentMatch>> matches_;
  providers::StreamPtr<PhaseDates> phaseDates_;
  providers::StreamPtr<std::vector<db::TournamentTeam>> teams_;

  UnsavedChangesGuard* guard_ = nullptr;
  SaveShortcut* shortcut_ = nullptr;
  kit::Page* page_ = nullptr;
  QWidget* viewNotice_ = nullptr;
  QPushButton* save_ = nullptr;
  QToolButton* more_ = nullptr;
  QToolButton* duplicate_ = nullptr;
  QToolButton* delete_ = nullptr;
  QLabel* playingTime_ = nullptr;
  QWidget* playingTimeBox_ = nullptr;
  QTabBar* tabBar_ = nullptr;
  QWidget* advancedToggle_ = nullptr;
  kit::ToggleSwitch* advancedSwitch_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<Tab> tabs_;
  std::vector<QWidget*> tabPages_;  // a kit::ScrollPage, or the registration view
  std::vector<bool> stale_;
  QWidget* registrations_ = nullptr;  // the registration desk of the turnier area
  QWidget* holder_ = nullptr;         // parks the persistent fields between rebuilds

  QLineEdit* nameEdit_ = nullptr;
  QLabel* nameError_ = nullptr;
  QPlainTextEdit* descriptionEdit_ = nullptr;
  QLineEdit* feeEdit_ = nullptr;
  QPlainTextEdit* cateringNoteEdit_ = nullptr;
};

}  // namespace kx
