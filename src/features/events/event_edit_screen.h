/*
 * Declares a Qt widget whose state lives in two places. Text and combo choices sit in the child
 * widgets, while the dates, times, weekdays, group ids and picture are plain members behind
 * setters and toggles. The const methods validationError(), values() and currentTemplate() hand
 * out that state in different forms without changing the screen's own members. The picture arrives
 * asynchronously, with a signal to tell when it has been encoded.
 */
#pragma once
// The form that creates a club event or changes one: title, description,
// place, picture, kind, sign-up mode, capacity, first date and times,
// recurrence, reminders and target groups; it can also keep its entries as
// a template. No unsaved-changes guard: leaving discards the entries.
#include <QDate>
#include <QPointer>
#include <QSet>
#include <QTime>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/venue_providers.h"
#include "core/events/event_template.h"
#include "features/events/events_providers.h"
#include "shared/widgets/kit.h"
#include "features/events/events_looks.h"

// Forward declarations are enough because the header holds just pointers to these classes. Code
// that calls into a returned widget has to include its Qt header itself.
class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {
class FormSection;
class PickerField;
}  // namespace kx

namespace kx::events {

class EventEditScreen : public QWidget {
  Q_OBJECT
 public:
  // Every part is optional, so a default-built Options is valid and names no event, occurrence,
  // date or template.
  struct Options {
    std::optional<db::ClubEvent> event;
    std::optional<db::ClubEventOccurrence> occurrence;
    std::optional<QDate> initialDate;
    std::optional<EventTemplateData> templateData;
  };
  EventEditScreen(providers::ProviderContainer& c, Options options, QWidget* parent = nullptr);

  // ---- the form, for tests ----
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* descriptionField() const { return description_; }
  QLineEdit* locationField() const { return location_; }
  // Capacity, reminders and interval are text fields, so a number has to be parsed from them.
  // QString::toInt gives 0 for "0" and for blank text alike; its ok flag tells them apart.
  QLineEdit* capacityField() const { return capacity_; }
  QLineEdit* reminderField() const { return reminder_; }
  QLineEdit* respondReminderField() const { return respondReminder_; }
  QLineEdit* intervalField() const { return interval_; }
  QComboBox* kindBox() const { return kind_; }
  QComboBox* signupBox() const { return signup_; }
  QComboBox* recurrenceBox() const { return recurrence_; }
  QDate date() const { return date_; }
  QTime from() const { return from_; }
  QTime to() const { return to_; }
  std::optional<QDate> until() const { return until_; }
  // Returns a reference into the screen: a later toggle shows through it, and it must not outlive
  // the widget. Copy the set before toggling days in a loop over it.
  const QSet<int>& weekdays() const { return weekdays_; }
  const QStringList& targetGroupIds() const { return targetGroupIds_; }
  const std::optional<QString>& imageData() const { return imageData_; }
  bool saving() const { return saving_; }
  QPushButton* saveButton() const { return saveButton_; }
  QToolButton* templateButton() const { return templateButton_; }
  QToolButton* venueButton() const { return venueButton_; }
  QWidget* respondReminderBox() const { return respondReminderBox_; }
  // The pointer starts as null, so check it before use.
  FormSection* targetGroupSection() const { return groupsSection_; }

  void setDate(const QDate& d);
  void setFrom(const QTime& t);
  void setTo(const QTime& t);
  void setUntil(const QDate& d);
  void toggleWeekday(int day);
  void toggleGroup(const QString& id);
  // Because encoding happens on a worker, imageData() may still hold the earlier value when this
  // returns; wait for imageEncoded() before reading it.
  void setImageBytes(const QByteArray& bytes);  // as if picked; encoded on a worker
  void save();
  void saveAsTemplate();
  EventTemplateData currentTemplate() const;
  // Validation in the order title, series end, weekday, empty series; none when valid.
  std::optional<QString> validationError() const;
  ClubEventValues values() const;

 signals:
  void imageEncoded();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void refresh();
  void rebuildGroups();
  void pickDate();
  void pickTime(bool start);
  void pickUntil();
  void pickVenue();
  void fillFrom(const EventTemplateData& t, bool withUntil);
  QWidget* pair(QWidget* a, QWidget* b, QWidget* parent);

  // Members are built in declaration order, so initialisers further down may use p_ and o_, but
  // not the reverse.
  EventsProviders p_;
  Options o_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<std::vector<db::Venue>> venues_;
  providers::DerivedPtr<bool> writable_;

  QDate date_;
  QTime from_, to_;
  std::optional<QDate> until_;
  // A QSet has no fixed order, so sort the days before listing them.
  QSet<int> weekdays_;
  // The weekdays are still the start date's own, not the member's choice.
  bool weekdaysFollowDate_ = false;
  // Unlike the weekday set, a list accepts duplicates, so adding an id needs a check that it is
  // absent.
  QStringList targetGroupIds_;
  std::optional<QString> imageData_;
  bool saving_ = false;

  // Pointers declared without nullptr are indeterminate until assigned, so nothing may read them
  // earlier.
  kit::Page* page_;
  QLineEdit* title_;
  QPlainTextEdit* description_;
  QLineEdit* location_;
  QToolButton* venueButton_;
  QLabel* preview_;
  QPushButton* chooseImage_;
  QPushButton* removeImage_;
  QComboBox* kind_;
  QComboBox* signup_;
  QLineEdit* capacity_;
  PickerField* dateField_ = nullptr;
  PickerField* fromField_ = nullptr;
  PickerField* toField_ = nullptr;
  PickerField* untilField_ = nullptr;
  QWidget* dateHost_;
  QComboBox* recurrence_;
  QWidget* weekdayBox_;
  std::vector<QPushButton*> weekdayChips_;
  QWidget* seriesBox_;
  QLabel* intervalLabel_;
  QLabel* intervalHelp_;
  QLineEdit* interval_;
  QWidget* untilHost_;
  QLineEdit* reminder_;
  QLineEdit* respondReminder_;
  QWidget* respondReminderBox_;
  FormSection* groupsSection_ = nullptr;
  QWidget* groupChips_ = nullptr;
  QVBoxLayout* formColumn_;
  QPushButton* saveButton_;
  QToolButton* templateButton_;
  std::vector<QBoxLayout*> pairs_;
};

}  // namespace kx::events
