#pragma once
// The roster's dialogs: the slot editor, the run-sheet picker and name
// prompt, the assignment dialog with its guest creation, and the questions
// (conflict, loading over existing tasks, notifying, removing a task). Each
// is an AppDialog layer over the window it opens from.
#include <QDate>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/db/tables/helper_slot_signups.h"
#include "core/db/tables/helper_slots.h"
#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/helpers/helper_runsheets.h"
#include "shared/widgets/kit_fwd.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace kx {
class AppDialog;
class PickerField;
class SearchField;
}  // namespace kx

namespace kx::helpers {

struct ChoiceButton {
  QString label;
  QString value;  // what the dialog answers
  bool filled = false;
  bool destructive = false;
};
// A question with its buttons in order; `done` hears the chosen value, none
// when dismissed.
void askChoice(QWidget* from, const QString& objectName, const QString& title, const QString& text,
               const std::vector<ChoiceButton>& buttons, std::function<void(std::optional<QString>)> done);

// "Zeitkonflikt": true only for "Trotzdem eintragen".
void confirmConflict(QWidget* from, const db::HelperSlot& conflict, std::function<void(bool)> done);

// The slot editor for a new slot (no `existing`) or an existing one. A failed
// write shows its text and leaves the form usable.
class SlotDialog : public QWidget {
  Q_OBJECT
 public:
  SlotDialog(providers::ProviderContainer& c, QString tournamentId, std::optional<db::HelperSlot> existing,
             AppDialog& dialog);
  static void show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                   const std::optional<db::HelperSlot>& existing, std::function<void()> closed = {});

  // ---- form state, for tests ----
  int64_t kind() const { return kind_; }
  QDate date() const { return date_; }
  QTime from() const { return from_; }
  QTime to() const { return to_; }
  bool saving() const { return saving_; }
  void setKind(int64_t kind);
  void setDate(QDate d);
  void setTimes(QTime from, QTime to);
  QLineEdit* labelField() const { return label_; }
  QLineEdit* locationField() const { return location_; }
  QLineEdit* capacityField() const { return capacity_; }
  QPlainTextEdit* noteField() const { return note_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* backButton() const { return back_; }
  QComboBox* kindBox() const { return kindBox_; }
  void save();

 private:
  void pickDate();
  void pickTime(bool start);
  void refresh();

  providers::ProviderContainer& c_;
  QString tournamentId_;
  std::optional<db::HelperSlot> existing_;
  AppDialog& dialog_;
  int64_t kind_ = 0;
  QDate date_;
  QTime from_{10, 0};
  QTime to_{12, 0};
  bool saving_ = false;
  QComboBox* kindBox_;
  QLineEdit* label_;
  QVBoxLayout* dateHost_;
  QWidget* timesHost_;
  PickerField* dateField_ = nullptr;
  PickerField* fromField_ = nullptr;
  PickerField* toField_ = nullptr;
  QLineEdit* location_;
  QLineEdit* capacity_;
  QPlainTextEdit* note_;
  QPushButton* back_;
  QPushButton* save_;
};

// "Vorlage laden": the built-in sheets, then the club's own ones with a
// delete button each. Answers the picked sheet through `picked`.
class RunsheetPickerDialog : public QWidget {
  Q_OBJECT
 public:
  RunsheetPickerDialog(providers::ProviderContainer& c, std::vector<HelperRunsheetTemplate> saved, AppDialog& dialog,
                       std::shared_ptr<std::optional<HelperRunsheetTemplate>> picked);
  static void show(QWidget* from, providers::ProviderContainer& c, std::vector<HelperRunsheetTemplate> saved,
                   std::function<void(std::optional<HelperRunsheetTemplate>)> done);
  const std::vector<HelperRunsheetTemplate>& saved() const { return saved_; }
  void pick(const HelperRunsheetTemplate& t);
  void removeSaved(const QString& name);

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  std::vector<HelperRunsheetTemplate> saved_;
  AppDialog& dialog_;
  std::shared_ptr<std::optional<HelperRunsheetTemplate>> picked_;
  QVBoxLayout* list_;
};

// "Als Vorlage speichern": the trimmed name, none when cancelled or blank.
void promptRunsheetName(QWidget* from, std::function<void(std::optional<QString>)> done);

// "Spieler zuordnen": the club's active players not on the slot, filtered by
// the search; a name that matches nobody becomes a guest helper.
class AssignPlayerDialog : public QWidget {
  Q_OBJECT
 public:
  AssignPlayerDialog(providers::ProviderContainer& c, QString tournamentId, QString slotId, QString organizationId,
                     AppDialog& dialog);
  ~AssignPlayerDialog() override;
  static void show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId, const QString& slotId,
                   const QString& organizationId, std::function<void()> closed = {});

  SearchField* search() const { return search_; }
  bool busy() const { return busy_; }
  // The display names listed, in order.
  QStringList listedNames() const { return listed_; }
  // The guest offer's text, empty when there is none.
  QString guestOffer() const { return guestOffer_; }
  void assign(const QString& playerId);
  void createGuestAndAssign(const QString& text);
  void rebuildNow();

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_, slotId_, organizationId_;
  AppDialog& dialog_;
  SearchField* search_;
  QWidget* listHost_;
  QVBoxLayout* list_;
  kit::RebuildScheduler* rebuilds_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::StreamPtr<std::vector<db::HelperSlotSignup>> signups_;
  QStringList listed_;
  QString guestOffer_;
  bool busy_ = false;
};

// A guest's first and last name from a typed name: the first word, then the
// other words joined by single spaces.
std::pair<QString, QString> splitGuestName(const QString& text);

}  // namespace kx::helpers
