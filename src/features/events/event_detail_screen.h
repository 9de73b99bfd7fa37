#pragma once
// One date of a club event: its picture, day, times, place and description,
// the member's own answer and guests, everybody's answers with the capacity's
// waiting list, and for managers check-in, adding and removing participants,
// reminding those who have not answered, and the menu to edit, print, cancel
// or delete.
#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QTime>
#include <QWidget>

#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/events/event_rules.h"
#include "features/events/events_providers.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kit.h"
#include "features/events/events_looks.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kx::events {

class EventDetailScreen : public QWidget {
  Q_OBJECT
 public:
  EventDetailScreen(providers::ProviderContainer& c, QString occurrenceId, QWidget* parent = nullptr);

  const QString& occurrenceId() const { return occurrenceId_; }
  // ---- for tests ----
  void rebuildNow();
  bool resolved() const { return resolved_; }
  const DateFigures& figures() const { return figures_; }
  // The menu's entries in order ("" for a divider), empty without the menu.
  QStringList menuValues() const { return menuValues_; }
  void runMenu(const QString& value);
  void respond(int64_t response, std::optional<int64_t> guests, std::optional<QString> comment);
  void removeWithUndo(const db::ClubEventSignup& s);
  void addParticipant();
  void remindPending();
  kit::LazyColumn* column() const { return column_; }

 private:
  void rebuild();
  QWidget* header(QWidget* parent);
  QWidget* responseBlock(QWidget* parent);
  QWidget* signupRow(const db::ClubEventSignup& s, bool checkIn, QWidget* parent);
  QWidget* pendingRow(const db::Player* p, QWidget* parent);
  QWidget* groupHeading(const QString& title, int size, QWidget* parent);
  // The date `occurrenceId` as it is stored now, none when it or its event is gone.
  std::optional<db::ClubEventOccurrence> storedDate(const QString& occurrenceId);
  // The same as an undo remembers it.
  DateThen dateNow(const QString& occurrenceId);
  // Says why an undo restored nothing.
  void refuseUndo(UndoBlock block);

  EventsProviders p_;
  QString occurrenceId_;
  providers::DerivedPtr<std::vector<db::ClubEvent>> events_;
  providers::DerivedPtr<std::vector<db::ClubEventOccurrence>> occurrences_;
  providers::DerivedPtr<std::vector<db::ClubEventSignup>> signups_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;

  std::optional<db::ClubEvent> event_;
  std::optional<db::ClubEventOccurrence> occurrence_;
  DateFigures figures_;
  QHash<QString, const db::Player*> playersById_;
  QHash<QString, QString> shownNames_;
  bool resolved_ = false;
  bool manages_ = false;
  bool answersFor_ = false;  // answers, adds and checks in others
  bool mayWrite_ = false;
  QStringList menuValues_;
  kit::Page* page_;
  kit::LazyColumn* column_;
  QWidget* empty_;
  kit::RebuildScheduler* rebuilds_ = nullptr;
};

// The small dialog that changes one date: its day, times, place and note.
class OccurrenceEditDialog : public AppDialog {
  Q_OBJECT
 public:
  OccurrenceEditDialog(ClubEventsRepository& repo, const db::ClubEventOccurrence& occurrence,
                       QWidget* parent = nullptr);
  QDate date() const { return date_; }
  QTime from() const { return from_; }
  QTime to() const { return to_; }
  QLineEdit* locationField() const { return location_; }
  QPlainTextEdit* noteField() const { return note_; }
  void setDate(const QDate& d);
  void setFrom(const QTime& t);
  void setTo(const QTime& t);
  void save();
  bool busy() const { return busy_; }

 private:
  void refresh();
  ClubEventsRepository& repo_;
  QString id_;
  QDate date_;
  QTime from_, to_;
  QLineEdit* location_;
  QPlainTextEdit* note_;
  QPushButton* dateButton_;
  QPushButton* fromButton_;
  QPushButton* toButton_;
  QPushButton* cancel_;
  QPushButton* save_;
  bool busy_ = false;
};

}  // namespace kx::events
