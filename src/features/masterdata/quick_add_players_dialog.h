#pragma once
// Many players in one go: names typed one per row (the list grows as its last
// row is filled), taken from a spreadsheet or text file, or recognised in a
// photographed list when a text recogniser exists. Duplicates of existing
// players and of each other can be skipped; all new players can be marked as
// guests and put into a new group. Answers the ids of the created players.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/players/name_matcher.h"
#include "core/providers/provider_container.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/kit_fwd.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QScrollBar;
class QToolButton;
class QVBoxLayout;

namespace kx {
class AppDialog;
}

namespace kx::masterdata {

enum class PlayerNameMode { nickname, fullName };
enum class DupChoice { skip, createAll };

// Lower-cased, runs of white space as one blank, trimmed.
QString normName(const QString& text);
// The rows' texts trimmed, empty ones dropped, in row order.
QStringList quickAddEntries(const QStringList& rows);
// Per row: marked as a duplicate (a name that fits an existing player, or one
// an earlier non-empty row already holds). Empty rows are never marked.
std::vector<bool> duplicateMarks(const QStringList& rows, const PlayerNameMatcher& existing);
// Per entry, in order: a duplicate (repeated or existing) or unique.
std::vector<bool> classifyEntries(const QStringList& entries, const PlayerNameMatcher& existing);
// First and last name of an entry in a name mode (nickname mode: the entry
// is the first name and the nickname, the last name is empty).
struct QuickAddNames {
  QString firstName;
  QString lastName;
  std::optional<QString> nickname;
};
QuickAddNames quickAddNames(const QString& entry, PlayerNameMode mode);
// The rows (0-based) whose names, as the mode makes them, the player form
// would refuse (nameFault); empty rows are never refused.
QList<int> refusedRows(const QStringList& rows, PlayerNameMode mode);

class QuickAddPlayersDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kInitialRows = 20;
  // About this long a batch of creations, each in one commit (at least one
  // entry a batch; tests shorten it).
  static int& batchMs();
  static constexpr int kChunk = 100;
  // `takesIds`: the caller uses the answered ids (a skipped known name is then that player).
  QuickAddPlayersDialog(AppDialog& dialog, providers::ProviderContainer& c, QWidget* messenger, bool takesIds = true);
  ~QuickAddPlayersDialog() override;

  // ---- for tests ----
  int rowCount() const { return int(texts_.size()); }
  // The row's field, the row scrolled into view (only the rows in view have one).
  QLineEdit* rowField(int i);
  QToolButton* rowDelete(int i);
  bool rowMarked(int i) const;
  // Row widgets there are, whatever the number of rows.
  int rowWidgets() const { return int(pool_.size()); }
  bool creating() const { return bool(job_); }
  QLineEdit* groupField() const { return group_; }
  QCheckBox* guestBox() const { return guest_; }
  QPushButton* modeButton(PlayerNameMode m) const;
  QPushButton* createButton() const { return create_; }
  QPushButton* addRowButton() const { return addRow_; }
  QPushButton* importButton() const { return import_; }
  QPushButton* scanButton() const { return scan_; }
  PlayerNameMode mode() const { return mode_; }
  void setMode(PlayerNameMode m);
  bool busy() const { return busy_; }
  QStringList rowTexts() const;
  QStringList entries() const { return quickAddEntries(rowTexts()); }

  void addRow();
  void removeRow(int index);
  void submit();
  void importFile();
  // Picks a photo of a name list and adds the names the recogniser finds.
  void scanList();
  // How the duplicates question is answered (tests replace it).
  static std::function<void(QWidget* parent, const QStringList& names, std::function<void(std::optional<DupChoice>)>)>&
  askDuplicatesHook();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Row {
    QWidget* box;
    QLabel* number;
    QLineEdit* field;
    QToolButton* remove;
    QAction* marker;
    QWidget* underline;
    int index = -1;  // the row it shows, none while hidden
  };
  struct CreateJob {
    QStringList entries;
    QStringList keys;
    QStringList ids;
    int known = 0;
    int next = 0;
    QString organizationId;
    bool guest = false;
    PlayerNameMode mode = PlayerNameMode::nickname;
    QPointer<QWidget> messenger;
    bool cancelled = false;
  };
  Row makeRow();
  void bindRows();
  Row* showRow(int i);
  void onChanged(int index);
  void keyRow(int i);
  const PlayerNameMatcher& matcher();
  void refreshMarks();
  void placeUnderline(Row& r);
  void setBusy(bool on);
  void rebuildRows(const QStringList& names);
  // `known`: players already there, taken as they are.
  void createEntries(const QStringList& entries, const QStringList& known = {});
  void createBatch();
  void finishCreating();
  void failCreating(const std::exception& e);
  void askDuplicates(const QStringList& names, std::function<void(std::optional<DupChoice>)> answer);
  // Skipped names of namesakes: asks, one after another, which player each
  // means (or someone else, made new); `done` hears the picks, none when cancelled.
  struct Picks {
    QStringList create;
    QStringList known;
  };
  void askNamesakes(std::vector<std::pair<QString, std::vector<db::Player>>> open, Picks picks,
                    std::function<void(std::optional<Picks>)> done);

  AppDialog& dialog_;
  providers::ProviderContainer& c_;
  QPointer<QWidget> messenger_;
  providers::DerivedPtr<std::vector<db::Player>> players_;
  std::unique_ptr<PlayerNameMatcher> matcher_;  // of players_, made when first needed
  QStringList texts_;
  std::vector<QString> keys_;  // typedNameKey of each row, empty for an empty row
  std::vector<bool> known_;    // the row names a club player
  std::vector<bool> marks_;
  std::vector<Row> pool_;
  int rowHeight_ = 40;
  int rowStep_ = 44;
  std::shared_ptr<CreateJob> job_;
  PlayerNameMode mode_ = PlayerNameMode::nickname;
  bool busy_ = false;
  bool takesIds_ = true;
  // What an earlier, failed submit already made; a second submit reuses it.
  QHash<QString, QString> createdByEntry_;  // entry (as typed) → player id
  QStringList createdOrder_;
  std::optional<QString> createdGroupId_;
  QString createdGroupName_;

  QLineEdit* group_;
  QPushButton* modeNick_;
  QPushButton* modeFull_;
  QCheckBox* guest_;
  QWidget* rowsBox_;
  QScrollBar* bar_;
  QPushButton* addRow_;
  QPushButton* import_;
  QPushButton* scan_ = nullptr;
  kit::SavingNote* scanNote_ = nullptr;
  QPushButton* cancel_;
  QPushButton* create_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Opens the dialog over `context`; `done` hears the created ids in the order
// of creation, or none when cancelled or nothing was created.
void showQuickAddPlayersDialog(QWidget* context, providers::ProviderContainer& c,
                               std::function<void(std::optional<QStringList>)> done = {});

}  // namespace kx::masterdata
