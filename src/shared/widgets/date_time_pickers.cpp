/*
 * Builds the modal date and time pickers from shared parts. A pick first repairs its initial
 * value, then hands it to an override if one is set, or else opens a dialog whose content is a
 * title, the picker widget and two buttons. The chosen value leaves through the dialog's finish
 * call as a QVariant and comes back as an optional.
 */
#include "shared/widgets/date_time_pickers.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "l10n/texts/picker_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/form_widgets.h"

namespace kx {

namespace {

// Returned by reference, so the setter assigns to the same function that pickDate tests and calls.
DatePickerOverride& dateOverride() {
  static DatePickerOverride fn;
  return fn;
}
TimePickerOverride& timeOverride() {
  static TimePickerOverride fn;
  return fn;
}

// Title, the picker and the two buttons; OK finishes with `value()`.
QWidget* pickerContent(AppDialog& d, const QString& title, QWidget* picker, std::function<QVariant()> value,
                       const AppLocalizations& l) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::l);
  auto* heading = new QLabel(title, w);
  heading->setFont(theme.text.titleLarge.toFont(theme.fontFamily));
  col->addWidget(heading);
  picker->setParent(w);
  col->addWidget(picker);
  d.addButton(l(texts::pickers::cancel), AppDialog::Button::plain);
  // `value` runs at the click, so it reads what is selected then, not what was selected when the
  // dialog was built.
  d.addButton(l(texts::pickers::ok), AppDialog::Button::primary, [&d, value] {
     d.finish(value());
   })->setObjectName(QStringLiteral("pickerOk"));
  return w;
}

}  // namespace

QCalendarWidget* makeCalendar(QWidget* parent) {
  auto* cal = new QCalendarWidget(parent);
  keepApplied(
      cal, [cal] { cal->setLocale(kit::l10n().locale()); }, "kxLocale");
  return cal;
}

QTimeEdit* makeTimeEdit(QTime initial, QWidget* parent) {
  auto* edit = new QTimeEdit(initial, parent);
  keepApplied(
      edit, [edit] { edit->setLocale(kit::l10n().locale()); }, "kxLocale");
  return edit;
}

// An invalid `initial` starts from `first`, and an invalid bound leaves its side open. With 10 to
// 20 May as the range, 25 May becomes 20 May and 3 May becomes 10 May. The result is invalid only
// when `initial` and `first` both are.
QDate clampDate(QDate initial, QDate first, QDate last) {
  if (!initial.isValid()) initial = first;
  if (first.isValid() && initial < first) return first;
  if (last.isValid() && initial > last) return last;
  return initial;
}

std::optional<QDate> pickDate(QWidget* parent, QDate initial, QDate first, QDate last, const AppLocalizations& l) {
  const QDate start = clampDate(initial, first, last);
  // The override gets the date already moved into the range, just as the calendar would.
  if (dateOverride()) return dateOverride()(start, first, last);
  auto result = showAppDialog<QDate>(parent, [&](AppDialog& d) -> QWidget* {
    auto* cal = makeCalendar();
    cal->setObjectName(QStringLiteral("datePickerCalendar"));
    cal->setGridVisible(false);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    if (first.isValid()) cal->setMinimumDate(first);
    if (last.isValid()) cal->setMaximumDate(last);
    cal->setSelectedDate(start);
    // Activating a day (a double click or Return) answers at once, without the OK button.
    QObject::connect(cal, &QCalendarWidget::activated, &d, [&d](QDate day) { d.finish(day); });
    return pickerContent(
        d, l(texts::pickers::pickDate), cal, [cal] { return QVariant(cal->selectedDate()); }, l);
  });
  return result;
}

std::optional<QTime> pickTime(QWidget* parent, QTime initial, const AppLocalizations& l) {
  // Noon stands in for an invalid time, for the override as well as the dialog.
  if (!initial.isValid()) initial = QTime(12, 0);
  if (timeOverride()) return timeOverride()(initial);
  return showAppDialog<QTime>(parent, [&](AppDialog& d) -> QWidget* {
    auto* edit = makeTimeEdit(initial);
    edit->setObjectName(QStringLiteral("timePickerEdit"));
    // An explicit format keeps the 24-hour form whatever locale the field is given.
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return pickerContent(
        d, l(texts::pickers::pickTime), edit, [edit] { return QVariant(edit->time()); }, l);
  });
}

void setDatePickerOverride(DatePickerOverride fn) { dateOverride() = std::move(fn); }
void setTimePickerOverride(TimePickerOverride fn) { timeOverride() = std::move(fn); }

}  // namespace kx
