#pragma once
// The platform's date and time pickers, limited to a range: a calendar that
// offers only the days from `first` to `last`, opened on `initial` (moved into
// the range), and a time of day. None when cancelled or dismissed. Tests
// answer them through the overrides instead of a dialog.
#include <QDate>
#include <QTime>
#include <functional>
#include <optional>

class QCalendarWidget;
class QTimeEdit;
class QWidget;

namespace kx {

class AppLocalizations;

std::optional<QDate> pickDate(QWidget* parent, QDate initial, QDate first, QDate last, const AppLocalizations& l10n);
std::optional<QTime> pickTime(QWidget* parent, QTime initial, const AppLocalizations& l10n);

// The calendar and the time field every picker shows: in the application's
// language (its month and day names), also after a switch.
QCalendarWidget* makeCalendar(QWidget* parent = nullptr);
QTimeEdit* makeTimeEdit(QTime initial, QWidget* parent = nullptr);

// `initial` moved into [first, last].
QDate clampDate(QDate initial, QDate first, QDate last);

using DatePickerOverride = std::function<std::optional<QDate>(QDate initial, QDate first, QDate last)>;
using TimePickerOverride = std::function<std::optional<QTime>(QTime initial)>;
// Replaces the dialogs (empty functions restore them).
void setDatePickerOverride(DatePickerOverride fn);
void setTimePickerOverride(TimePickerOverride fn);

}  // namespace kx
