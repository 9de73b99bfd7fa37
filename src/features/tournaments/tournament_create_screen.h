/*
 * Keeps a tournament's settings in one CreateForm while the director fills it in, and shows them
 * on four tab pages built from that form. The controls and the tests run the same public handlers,
 * and a change made straight through form() needs refresh() to show. Pages are rebuilt, whereas
 * the text fields persist and are parked in holder_ meanwhile. closed() is the screen's one signal
 * to its surroundings.
 */
#pragma once
// The full-page form on which a director sets up a new tournament of any
// type and, where the participants suffice, creates and draws it in one step.
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/design/theme_data.h"
#include "core/db/tables/venues.h"
#include "core/repositories/users_repository.h"
#include "core/providers/provider_container.h"
#include "features/tournaments/create_form.h"
#include "shared/widgets/kit_fwd.h"

namespace kx::tsetup {
// Declared only, which is enough for systemChoices() to name it as a return type; code that
// defines or calls that method needs the full definition.
struct SystemBlockChoices;
}  // namespace kx::tsetup

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

namespace kx {

class PlayerPickerModel;
class PlayerPickerView;
class SearchField;
class TeamCompositionStep;
class UnsavedChangesGuard;
class SaveShortcut;

class TournamentCreateScreen : public QWidget {
  Q_OBJECT
 public:
  // Each value is optional on its own, so a caller can preset the type alone. The constructor's
  // default is an empty Presets, which fixes none of the three.
  struct Presets {
    std::optional<int64_t> type;
    std::optional<int64_t> system;
    std::optional<int64_t> variant;
  };
  TournamentCreateScreen(providers::ProviderContainer& c, Presets presets = {}, QWidget* parent = nullptr);
  ~TournamentCreateScreen() override;

  // ---- for tests ----
  CreateForm& form() { return form_; }
  bool hasUnsavedChanges() const;
  bool saving() const { return saving_; }
  bool nameInvalid() const { return nameInvalid_; }
  QPushButton* saveButton() const { return save_; }
  QToolButton* docsButton() const { return docs_; }
  QToolButton* templatesButton() const { return templates_; }
  QTabBar* tabBar() const { return tabs_; }
  QWidget* summaryBar() const { return summary_; }
  QWidget* participantLine() const { return participantLine_; }
  QLineEdit* nameField() const { return nameEdit_; }
  QLineEdit* feeField() const { return feeEdit_; }
  PlayerPickerView* playerList() const { return list_; }
  SearchField* searchField() const { return search_; }
  // The page of a tab (0 to 3) as built now.
  QWidget* page(int tab) const;
  void showTab(int tab);
  // The handlers the controls run.
  void save();
  void requestBack();
  // printTournamentDocs() looks up no teams or participants for a row whose id is "draft", so
  // documents for such a row get no names for the team cards.
  void printDraftDocs();
  void loadTemplate();
  void saveTemplate();
  void searchCateringNearby(const QString& word);
  void tapPlayer(const QString& id, int zone);
  // Rebuilds at once (tests use it after changing the form directly).
  void refresh();
  // The composition step shown (null without).
  TeamCompositionStep* compositionStep() const { return composition_; }
  // The draft documents' tournament row.
  db::Tournament draftTournamentRow() const;

 signals:
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void buildFrame();
  void changed(bool markUnsaved = true);
  // The deferred way to rebuild, beside refresh(), which does it at once; a pointer to a page or
  // its controls should not be held across either.
  void scheduleRebuild();
  void rebuild();
  void rebuildPage(int tab);
  void updateAppBar();
  void updateTabBadge();
  void rebuildSummary();
  void rebuildParticipantLine();
  QWidget* generalPage();
  QWidget* venuePage();
  QWidget* optionsPage();
  QWidget* participantsPage();
  QWidget* turnierOptions();
  QWidget* kindTypeRow();
  QWidget* directorsSection();
  QWidget* deadlinesSection();
  QWidget* teamsManager();
  QWidget* compositionSection();
  QWidget* pickerSection();
  QWidget* numberChips(const QString& help, char32_t icon, const QString& label, std::function<void(int)> pick,
                       std::optional<int> selected, const std::vector<int>& values);
  QWidget* dateField(const QString& label, const std::optional<QDate>& date, std::function<void()> onTap,
                     std::function<void()> onClear);
  QWidget* swissRoundsRecommendation();
  void pickStartDate();
  void pickEndDate();
  void openSystemRules();
  void openSystemAdvisor();
  tsetup::SystemBlockChoices systemChoices();
  void addDirector();
  void addDeadline();
  void addTeam();
  // Takes a position, not an id, so an index is good only until the list of teams changes: after
  // team 0 goes, the former team 1 is at 0.
  void removeTeam(int index);
  // Deletes those of `ids` this screen made as guests that nothing stored names.
  void dropCreatedGuests(QSet<QString> ids);
  void addRandomTeams();
  void addGroupMembers();
  void quickAddPlayers();
  void createGuestPlayer();
  void editDraft(const QString& playerId, const QString& name);
  void applyFilter();
  void close();
  void syncNameField();
  bool isAdminRole() const;
  std::optional<int> role() const;
  std::vector<db::Player> loadedPlayers() const;
  QSet<QString> guestIds() const;
  QString playerName(const QString& id) const;

  // Held by reference and not owned, so the container has to outlive the screen.
  providers::ProviderContainer& c_;
  Presets presets_;
  AppThemeData theme_;
  CreateForm form_;
  PickerFilters filters_;
  bool saving_ = false;
  // Guests made here for teams; a removed team takes those nothing else uses along.
  QSet<QString> createdGuests_;
  bool nameInvalid_ = false;
  bool rebuildScheduled_ = false;
  std::optional<QString> createdId_;
  // One flag for each tab, indexed like page() by 0 to 3. All start true because no page has been
  // built yet; another tab needs another entry, or its index would lie past the end.
  std::vector<bool> stale_ = {true, true, true, true};
  QString compositionKey_;
  QString filterKey_;

  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<QHash<QString, std::vector<db::PlayerGroup>>> groupsByPlayer_;
  providers::DerivedPtr<std::vector<db::Venue>> venues_;
  providers::DerivedPtr<bool> venuesEnabled_;
  providers::DerivedPtr<bool> helpersEnabled_;
  providers::DerivedPtr<bool> chatEnabled_;
  providers::StreamPtr<std::vector<UserWithPlayer>> users_;

  // The pointers from here on start as null, so code that runs before the widgets exist can test
  // them instead of reading an undefined value.
  UnsavedChangesGuard* guard_ = nullptr;
  SaveShortcut* shortcut_ = nullptr;
  QPushButton* save_ = nullptr;
  QToolButton* docs_ = nullptr;
  QToolButton* templates_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* advancedToggle_ = nullptr;
  QLabel* advancedLabel_ = nullptr;
  kit::ToggleSwitch* advancedSwitch_ = nullptr;
  QWidget* summary_ = nullptr;
  QVBoxLayout* summaryHost_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<kit::ScrollPage*> scrollPages_;
  QWidget* participantLine_ = nullptr;
  QVBoxLayout* participantLineHost_ = nullptr;
  // Qt deletes a widget's children along with it, so a field that must keep its text and cursor
  // has to leave a page before the page is deleted.
  QWidget* holder_ = nullptr;  // parks the persistent fields between rebuilds

  QLineEdit* nameEdit_ = nullptr;
  QLabel* nameError_ = nullptr;
  QPlainTextEdit* descriptionEdit_ = nullptr;
  QLineEdit* feeEdit_ = nullptr;
  QPlainTextEdit* cateringNoteEdit_ = nullptr;
  QLineEdit* minTeamsEdit_ = nullptr;
  SearchField* search_ = nullptr;
  PlayerPickerModel* model_ = nullptr;
  PlayerPickerView* list_ = nullptr;
  TeamCompositionStep* composition_ = nullptr;
};

}  // namespace kx
