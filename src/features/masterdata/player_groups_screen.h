#pragma once
// The club's player groups: the list with type, size, target, leader and the
// out-of-range marker; the group editor (name, target size, type, colour,
// logo, leader); and the members checklist that writes a group's members in
// one step.
#include <QMetaType>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/providers/masterdata_providers.h"
#include "core/db/tables/player_groups.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/widgets/kit_fwd.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QVBoxLayout;

namespace kx {
class AppDialog;
class PlayerPickModel;
class SearchField;
class ScrollAwareFab;
namespace nav {
class NewShortcutRegistrar;
}
}  // namespace kx

namespace kx::masterdata {

// The label of a group type; unknown and negative types read as 0.
QString groupTypeLabel(const AppLocalizations& l10n, std::optional<int64_t> type);
// The subtitle line of a group row (type, members, target, leader).
QString groupSubtitle(const PlayerGroupWithMembers& g, const std::vector<db::Player>& players,
                      const AppLocalizations& l10n);
// The member name: "Jo · Johanna Berg" when the nickname differs, else the formal name.
QString memberName(const db::Player& p);
// Whether the effective role may edit groups (1, 2 or 3).
bool isGroupEditor(providers::ProviderContainer& c);

struct GroupDraft {
  QString name;
  std::optional<int64_t> minSize, maxSize, color;
  std::optional<QString> logoData, leaderPlayerId;
  int64_t groupType = 0;
};

}  // namespace kx::masterdata

Q_DECLARE_METATYPE(kx::masterdata::GroupDraft)

namespace kx::masterdata {

class PlayerGroupsScreen : public QWidget {
  Q_OBJECT
 public:
  explicit PlayerGroupsScreen(MasterdataContext ctx, QWidget* parent = nullptr);

  // ---- for tests ----
  QWidget* groupRow(int i) const;
  int groupRowCount() const;
  QWidget* emptyState() const { return empty_; }
  ScrollAwareFab* fab() const { return fab_; }
  // Creates (none) or edits a group through the editor dialog.
  void editGroup(const std::optional<db::PlayerGroup>& group);
  void deleteGroup(const db::PlayerGroup& group);
  void manageMembers(const db::PlayerGroup& group);

 signals:
  void rebuilt();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  void placeFab();
  MasterdataContext ctx_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<std::vector<db::Player>> players_;
  kit::Page* page_;
  QWidget* list_ = nullptr;
  QWidget* empty_ = nullptr;
  std::vector<QWidget*> rows_;
  ScrollAwareFab* fab_;
  nav::NewShortcutRegistrar* newShortcut_;
};

// The editor's content; closes its dialog with a GroupDraft.
class GroupEditorDialog : public QWidget {
  Q_OBJECT
 public:
  GroupEditorDialog(AppDialog& dialog, providers::ProviderContainer& c, const std::optional<db::PlayerGroup>& group);

  QLineEdit* nameField() const { return name_; }
  QLineEdit* minField() const { return min_; }
  QLineEdit* maxField() const { return max_; }
  QComboBox* typeBox() const { return type_; }
  QPushButton* swatch(int i) const { return swatches_.at(size_t(i)); }
  int markedSwatch() const;
  QPushButton* chooseImageButton() const { return chooseImage_; }
  QPushButton* removeLogoButton() const { return removeLogo_; }
  QPushButton* leaderButton() const { return leader_; }
  bool busy() const { return busy_; }
  // The draft that "Speichern" would return (none for a blank name).
  std::optional<GroupDraft> draft() const;
  void submit();
  void setLeader(const std::optional<QString>& id);
  void applyLogoBytes(const QByteArray& bytes);
  void pickLeader();

 private:
  void refresh();
  AppDialog& dialog_;
  providers::ProviderContainer& c_;
  std::optional<int64_t> color_;
  std::optional<QString> logo_;
  std::optional<QString> leaderId_;
  bool busy_ = false;
  QLineEdit* name_;
  QLineEdit* min_;
  QLineEdit* max_;
  QComboBox* type_;
  std::vector<QPushButton*> swatches_;
  QWidget* logoPreview_;
  QPushButton* chooseImage_;
  QPushButton* removeLogo_;
  QPushButton* leader_;
};

// Opens the editor; `done` hears the draft, or none when cancelled.
void showGroupEditor(QWidget* from, providers::ProviderContainer& c, const std::optional<db::PlayerGroup>& group,
                     std::function<void(std::optional<GroupDraft>)> done);

// Which players belong to one group: every player of the club ticked or not,
// written by "Speichern" in one step.
class GroupMembersScreen : public QWidget {
  Q_OBJECT
 public:
  GroupMembersScreen(MasterdataContext ctx, db::PlayerGroup group, QWidget* parent = nullptr);

  // ---- for tests ----
  SearchField* searchField() const { return search_; }
  QListView* list() const { return list_; }
  QLabel* countLabel() const { return count_; }
  QLabel* emptyLabel() const { return emptyText_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* newPlayerButton() const { return newPlayer_; }
  QPushButton* quickAddButton() const { return quickAdd_; }
  const std::optional<QStringList>& selection() const { return selection_; }
  const std::vector<db::Player>& shown() const { return shown_; }
  bool busy() const { return busy_; }
  void toggle(const QString& playerId);
  void selectNew(const QStringList& ids);
  void save();
  void quickAddPlayers();
  void createNewPlayer();

 signals:
  void refreshed();

 private:
  void refresh();
  MasterdataContext ctx_;
  db::PlayerGroup group_;
  ProviderWatch* watch_;
  providers::DerivedPtr<std::vector<db::Player>> players_;
  std::shared_ptr<db::Watch<QSet<QString>>> members_;
  QString query_;
  std::optional<QStringList> selection_;
  std::vector<db::Player> shown_;
  bool busy_ = false;
  kit::Page* page_;
  SearchField* search_;
  QPushButton* newPlayer_;
  QPushButton* quickAdd_;
  QLabel* count_;
  QListView* list_;
  PlayerPickModel* model_;
  QLabel* emptyText_;
  QPushButton* save_;
};

}  // namespace kx::masterdata
