/*
 * Shows the form that creates a club event or edits an existing one, alone or as a series. The
 * constructor builds the widgets once and fills them from an event, a template or plain defaults.
 * After that, text and combo box choices live in the widgets, while day, times, weekdays, series
 * end, groups and picture live in fields whose setters end in refresh(), which brings the display
 * in line with them. On saving, validationError() checks the input, values() gathers it on top of
 * currentTemplate(), and the repository gets the result. Saving as a template takes only
 * currentTemplate(), which holds no dates.
 */
#include "features/events/event_edit_screen.h"

#include <QComboBox>
#include <QDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent>

#include "shared/text/friendly_error.h"
#include "core/challenges/challenge_images.h"
#include "core/design/tokens.h"
#include "core/events/event_rules.h"
#include "core/events/recurrence.h"
#include "core/photos/player_photo_storage.h"
#include "core/util/clock.h"
#include "l10n/date_format.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/venue_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx::events {

namespace tx = texts::events;

namespace {

using kit::lang;

// The pattern also matches an empty text, so an optional number can be left out. The validator is
// a child of the field and goes with it.
QLineEdit* digitsField(QWidget* parent) {
  auto* f = new QLineEdit(parent);
  f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), f));
  return f;
}

// Stacks label, field and optional help text in a new widget that takes over the field from its
// earlier parent. With an empty help no label is made for it, and helpOut then receives null.
QWidget* labelled(const QString& label, QWidget* field, const QString& help, QWidget* parent,
                  QLabel** labelOut = nullptr, QLabel** helpOut = nullptr) {
  auto* w = new QWidget(parent);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  auto* l = new QLabel(label, w);
  col->addWidget(l);
  field->setParent(w);
  col->addWidget(field);
  QLabel* h = nullptr;
  if (!help.isEmpty()) {
    h = new QLabel(help, w);
    h->setWordWrap(true);
    h->setFont(currentAppTheme().text.bodySmall.toFont(currentAppTheme().fontFamily));
    setLabelColor(h, onSurfaceVariantOf, currentAppTheme());
    col->addWidget(h);
  }
  if (labelOut) *labelOut = l;
  if (helpOut) *helpOut = h;
  return w;
}

// Reads the comma lists of group ids and of weekday numbers. Blank pieces vanish and spaces are
// cut, so "a, ,b" gives a and b, and a missing text gives an empty list.
QStringList splitIds(const std::optional<QString>& text) {
  QStringList out;
  for (const auto& piece : text.value_or(QString()).split(QLatin1Char(',')))
    if (const QString t = piece.trimmed(); !t.isEmpty()) out << t;
  return out;
}

// Converts to local time before taking the day, since the two can differ: 23:30 UTC is already the
// next day for a member two hours ahead.
QDate dayOf(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return QDate(int(f.year), f.month, f.day);
}
QTime timeOf(const Timestamp& t) {
  const auto f = t.toLocal().fields();
  return QTime(f.hour, f.minute);
}

}  // namespace

// The order matters here. Widgets are made first, then filled, and only then are the change
// signals connected, so that filling a combo box does not run refresh() on a half-built form. The
// two calls at the end bring the finished form up to date once.
EventEditScreen::EventEditScreen(providers::ProviderContainer& c, Options options, QWidget* parent)
    : QWidget(parent), p_(c), o_(std::move(options)) {
  setObjectName(QStringLiteral("EventEditScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  groups_ = masterDataProviders(c).playerGroupsStreamProvider();
  venues_ = venueProviders(c).venuesStreamProvider();
  writable_ = featureProviders(c).eventsWritableProvider();

  // Initialisation: day and times from the date, the chosen day or tomorrow.
  const Timestamp start =
      o_.occurrence ? o_.occurrence->startAt.toLocal()
      : o_.initialDate
          ? Timestamp::fromFields(
                {o_.initialDate->year(), o_.initialDate->month(), o_.initialDate->day(), 18, 0, 0, 0, 0}, false)
          : defaultStart(localDay(Clock::instance().nowUtc()));
  // An existing date keeps its own end. Otherwise the end lies two hours after the start, so a
  // chosen day, which starts at 18:00, ends at 20:00.
  const Timestamp end = o_.occurrence ? o_.occurrence->endAt.toLocal() : start.addSeconds(2 * 3600);
  // The form knows one day and two times. Only the start supplies the day; the end is reduced to
  // its time, and values() joins the three again through combineDateTimes().
  date_ = dayOf(start);
  from_ = timeOf(start);
  to_ = timeOf(end);

  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("EventEditPage"), .back = true});
  page_->setTitle(o_.event ? l(tx::editEvent) : l(tx::newEvent));
  templateButton_ = kit::makeIconButton(kit::icons::bookmarkAddAlt, l(tx::saveAsTemplate),
                                        {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  templateButton_->setObjectName(QStringLiteral("SaveTemplateButton"));
  connect(templateButton_, &QToolButton::clicked, this, &EventEditScreen::saveAsTemplate);
  page_->addAction(templateButton_);
  saveButton_ = kit::makeButton(kit::ButtonKind::text, l(tx::save),
                                {.parent = page_, .look = kit::ButtonLook::toolkit, .pointer = false});
  saveButton_->setObjectName(QStringLiteral("SaveButton"));
  connect(saveButton_, &QPushButton::clicked, this, &EventEditScreen::save);
  page_->addAction(saveButton_);

  auto* form = page_->addFormColumn(EventMetrics::formMaxWidth);
  formColumn_ = new QVBoxLayout(form);
  formColumn_->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xl);
  formColumn_->setSpacing(Spacing::m);

  // 1. General.
  title_ = new QLineEdit(form);
  title_->setObjectName(QStringLiteral("TitleField"));
  kit::boundText(title_, "club_events", "title");
  CapitalizeFirstLetter::install(title_);
  description_ = new QPlainTextEdit(form);
  description_->setObjectName(QStringLiteral("DescriptionField"));
  kit::boundText(description_, "club_events", "description");
  // Room for three lines of text in the field's own font, plus some padding.
  description_->setFixedHeight(QFontMetrics(description_->font()).lineSpacing() * 3 + Spacing::l);
  location_ = new QLineEdit(form);
  location_->setObjectName(QStringLiteral("LocationField"));
  auto* locRow = new QWidget(form);
  auto* lr = new QHBoxLayout(locRow);
  lr->setContentsMargins(0, 0, 0, 0);
  lr->addWidget(location_, 1);
  venueButton_ = kit::makeIconButton(kit::icons::stadium, l(tx::pickVenue),
                                     {.parent = locRow, .size = 24, .look = kit::IconButtonLook::glyph});
  venueButton_->setObjectName(QStringLiteral("VenueButton"));
  connect(venueButton_, &QToolButton::clicked, this, &EventEditScreen::pickVenue);
  lr->addWidget(venueButton_);
  formColumn_->addWidget(
      new FormSection(l(tx::sectionGeneral), kit::icons::infoFilled, nullptr,
                      {labelled(l(tx::title), title_, {}, form), labelled(l(tx::description), description_, {}, form),
                       labelled(l(tx::location), locRow, {}, form)},
                      theme, form));

  // 2. Picture.
  preview_ = new QLabel(form);
  preview_->setObjectName(QStringLiteral("ImagePreview"));
  preview_->setFixedHeight(EventMetrics::formPreviewHeight);
  preview_->setAlignment(Qt::AlignCenter);
  chooseImage_ = kit::makeButton(kit::ButtonKind::text, l(tx::chooseImage),
                                 {.icon = kit::icons::image, .parent = form, .look = kit::ButtonLook::plain});
  chooseImage_->setObjectName(QStringLiteral("ChooseImage"));
  removeImage_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::removeImage),
                                 {.parent = form, .look = kit::ButtonLook::toolkit, .pointer = false});
  removeImage_->setObjectName(QStringLiteral("RemoveImage"));
  auto* imgButtons = new QWidget(form);
  auto* ib = new QHBoxLayout(imgButtons);
  ib->setContentsMargins(0, 0, 0, 0);
  ib->addWidget(chooseImage_);
  ib->addWidget(removeImage_);
  ib->addStretch(1);
  // The picker answers through a callback that may come after this screen has been destroyed, so
  // it holds a guarded pointer instead of this.
  QPointer<EventEditScreen> self(this);
  connect(chooseImage_, &QPushButton::clicked, this, [self] {
    kit::pickers().pickImage(self, [self](std::optional<QByteArray> bytes) {
      // No bytes or empty ones leave the present picture as it is.
      if (self && bytes && !bytes->isEmpty()) self->setImageBytes(*bytes);
    });
  });
  // Clears the picture in the form only. The stored event changes when save() passes on the empty
  // imageData_.
  connect(removeImage_, &QPushButton::clicked, this, [this] {
    imageData_.reset();
    refresh();
  });
  formColumn_->addWidget(
      new FormSection(l(tx::sectionImage), kit::icons::image, nullptr, {preview_, imgButtons}, theme, form));

  // 3. Kind and sign-up.
  kind_ = new QComboBox(form);
  kind_->setObjectName(QStringLiteral("KindBox"));
  // The number given with each entry is the value that is stored and compared. Filling looks it up
  // with findData() and reading uses currentData(), so the order of entries may change but these
  // numbers may not.
  kind_->addItem(l(tx::kindEvent), 0);
  kind_->addItem(l(tx::kindTraining), 1);
  signup_ = new QComboBox(form);
  signup_->setObjectName(QStringLiteral("SignupBox"));
  signup_->addItem(l(tx::modeResponse), 0);
  signup_->addItem(l(tx::modeSimple), 1);
  capacity_ = digitsField(form);
  capacity_->setObjectName(QStringLiteral("CapacityField"));
  formColumn_->addWidget(
      new FormSection(l(tx::sectionKind), kit::icons::group, nullptr,
                      {pair(labelled(l(tx::kind), kind_, {}, form), labelled(l(tx::signup), signup_, {}, form), form),
                       labelled(l(tx::capacity), capacity_, l(tx::capacityHelp), form)},
                      theme, form));

  // 4. Date.
  dateHost_ = new QWidget(form);
  // The host needs its layout from the start, because refresh() empties and refills it without
  // checking for one.
  new QVBoxLayout(dateHost_);
  dateHost_->layout()->setContentsMargins(0, 0, 0, 0);
  formColumn_->addWidget(new FormSection(l(tx::sectionDate), kit::icons::dateRange, nullptr, {dateHost_}, theme, form));

  // 5. Recurrence.
  recurrence_ = new QComboBox(form);
  recurrence_->setObjectName(QStringLiteral("RecurrenceBox"));
  recurrence_->addItem(l(tx::recurrenceSingle), 0);
  recurrence_->addItem(l(tx::recurrenceWeekly), 1);
  recurrence_->addItem(l(tx::recurrenceMonthly), 2);
  weekdayBox_ = new QWidget(form);
  auto* wcol = new QVBoxLayout(weekdayBox_);
  wcol->setContentsMargins(0, 0, 0, 0);
  wcol->addWidget(new QLabel(l(tx::weekdays), weekdayBox_));
  auto* chips = new QWidget(weekdayBox_);
  auto* chipFlow = new FlowLayout(Spacing::s, Spacing::s, chips);
  chipFlow->setContentsMargins(0, 0, 0, 0);
  const char* names[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
  // Days count from 1 for Monday to 7 for Sunday, as QDate::dayOfWeek() does. The vector starts at
  // 0, so the chip for Thursday, day 4, is weekdayChips_[3]; refresh() relies on all seven being
  // there in this order.
  for (int d = 1; d <= 7; ++d) {
    auto* chip =
        kit::makeChip(QString::fromLatin1(names[d - 1]), false, {.parent = chips, .filter = true, .theme = &theme});
    chip->setObjectName(QStringLiteral("Weekday%1").arg(d));
    connect(chip, &QPushButton::clicked, this, [this, d] { toggleWeekday(d); });
    chipFlow->addWidget(chip);
    weekdayChips_.push_back(chip);
  }
  wcol->addWidget(chips);
  interval_ = digitsField(form);
  interval_->setObjectName(QStringLiteral("IntervalField"));
  // A new series repeats every week or month unless the member types something else. Filling from
  // an event or a template overwrites this.
  interval_->setText(QStringLiteral("1"));
  untilHost_ = new QWidget(form);
  new QVBoxLayout(untilHost_);
  untilHost_->layout()->setContentsMargins(0, 0, 0, 0);
  // Label and help are kept because refresh() switches their wording between weeks and months. The
  // right half stays empty until refresh() puts the picker for the series end there.
  seriesBox_ =
      pair(labelled(l(tx::intervalWeeks), interval_, l(tx::intervalWeeksHelp), form, &intervalLabel_, &intervalHelp_),
           untilHost_, form);
  formColumn_->addWidget(new FormSection(
      l(tx::sectionRecurrence), kit::icons::repeat, nullptr,
      {labelled(l(tx::sectionRecurrence), recurrence_, {}, form), weekdayBox_, seriesBox_}, theme, form));

  // 6. Reminders.
  reminder_ = digitsField(form);
  reminder_->setObjectName(QStringLiteral("ReminderField"));
  respondReminder_ = digitsField(form);
  respondReminder_->setObjectName(QStringLiteral("RespondReminderField"));
  // Kept as a field so that refresh() can hide the label, input and help together when the sign-up
  // mode has no use for them.
  respondReminderBox_ = labelled(l(tx::respondReminderDays), respondReminder_, l(tx::respondReminderHelp), form);
  formColumn_->addWidget(new FormSection(
      l(tx::sectionReminders), kit::icons::notifications, nullptr,
      {pair(labelled(l(tx::reminderDays), reminder_, l(tx::reminderHelp), form), respondReminderBox_, form)}, theme,
      form));

  // 7. Target groups (rebuilt when the groups change).
  groupChips_ = new QWidget(form);
  auto* gflow = new FlowLayout(Spacing::s, Spacing::s, groupChips_);
  gflow->setContentsMargins(0, 0, 0, 0);
  auto* note = new QLabel(l(tx::targetGroupsNote), form);
  note->setWordWrap(true);
  setLabelColor(note, onSurfaceVariantOf, theme);
  groupsSection_ =
      new FormSection(l(tx::sectionTargetGroups), kit::icons::groups, nullptr, {note, groupChips_}, theme, form);
  formColumn_->addWidget(groupsSection_);
  formColumn_->addStretch(1);

  // Filling from the event or the template.
  if (o_.event) {
    const auto& e = *o_.event;
    title_->setText(e.title);
    description_->setPlainText(e.description.value_or(QString()));
    location_->setText(e.location.value_or(QString()));
    if (e.capacity) capacity_->setText(QString::number(*e.capacity));
    if (e.reminderDaysBefore) reminder_->setText(QString::number(*e.reminderDaysBefore));
    if (e.respondReminderDaysBefore) respondReminder_->setText(QString::number(*e.respondReminderDaysBefore));
    interval_->setText(QString::number(e.recurrenceInterval.value_or(1)));
    // findData() gives -1 for a value the box does not know. Raising that to 0 selects the first
    // entry instead of leaving the box without a selection, where currentData() would be invalid.
    kind_->setCurrentIndex(std::max(0, kind_->findData(int(e.kind))));
    signup_->setCurrentIndex(std::max(0, signup_->findData(int(e.signupMode))));
    recurrence_->setCurrentIndex(std::max(0, recurrence_->findData(int(e.recurrenceKind))));
    imageData_ = e.imageData;
    if (e.recurrenceUntil) until_ = dayOf(*e.recurrenceUntil);
    // Pieces that are not numbers are skipped, so "1,x,3" selects Monday and Wednesday. Unlike the
    // other two branches, this one adds no day of its own and does not set weekdaysFollowDate_:
    // the days belong to the stored series.
    for (const QString& piece : splitIds(e.recurrenceWeekdays)) {
      bool ok = false;
      const int d = piece.toInt(&ok);
      if (ok) weekdays_.insert(d);
    }
    targetGroupIds_ = splitIds(e.targetGroupIds);
  } else if (o_.templateData) {
    // A template brings no day, times or series end. The day and times set above stay, and for a
    // repeating template the member still has to choose an end before validationError() lets it
    // through.
    const auto& t = *o_.templateData;
    title_->setText(t.title);
    description_->setPlainText(t.description.value_or(QString()));
    location_->setText(t.location.value_or(QString()));
    if (t.capacity) capacity_->setText(QString::number(*t.capacity));
    if (t.reminderDaysBefore) reminder_->setText(QString::number(*t.reminderDaysBefore));
    if (t.respondReminderDaysBefore) respondReminder_->setText(QString::number(*t.respondReminderDaysBefore));
    interval_->setText(QString::number(t.recurrenceInterval.value_or(1)));
    kind_->setCurrentIndex(std::max(0, kind_->findData(int(t.kind))));
    signup_->setCurrentIndex(std::max(0, signup_->findData(int(t.signupMode))));
    recurrence_->setCurrentIndex(std::max(0, recurrence_->findData(int(t.recurrenceKind))));
    imageData_ = t.imageData;
    for (const QString& piece : splitIds(t.recurrenceWeekdays)) {
      bool ok = false;
      const int d = piece.toInt(&ok);
      if (ok) weekdays_.insert(d);
    }
    // Without days of its own the template is treated like an empty form: the weekday of the start
    // is selected and moves along when the start is changed.
    if (weekdays_.isEmpty()) {
      weekdays_.insert(date_.dayOfWeek());
      weekdaysFollowDate_ = true;
    }
    targetGroupIds_ = splitIds(t.targetGroupIds);
  } else {
    // Selected even while the event is a single one, so that switching to weekly shows a sensible
    // day at once. values() leaves the days out unless the series is weekly.
    weekdays_.insert(date_.dayOfWeek());
    weekdaysFollowDate_ = true;
  }

  for (QComboBox* box : {kind_, signup_, recurrence_})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
  // The three sources have different types, so the list holds them as QObject and casts each to
  // Observable, which carries the signal. Groups, venues and the right to write can arrive or
  // change while the form is open.
  for (QObject* o : std::initializer_list<QObject*>{groups_.get(), venues_.get(), writable_.get()})
    connect(static_cast<providers::Observable*>(o), &providers::Observable::changed, this, [this] {
      rebuildGroups();
      refresh();
    });
  rebuildGroups();
  refresh();
}

// Places two widgets in a layout that can change direction and remembers it for resizeEvent().
// pairs_ holds plain pointers to layouts owned by the returned widgets, so those widgets have to
// live as long as the screen; a pair made anew on each refresh would leave stale pointers behind.
QWidget* EventEditScreen::pair(QWidget* a, QWidget* b, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* lay = new QBoxLayout(QBoxLayout::TopToBottom, w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(Spacing::m);
  a->setParent(w);
  b->setParent(w);
  lay->addWidget(a, 1);
  lay->addWidget(b, 1);
  pairs_.push_back(lay);
  return w;
}

void EventEditScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Side by side on wide windows, one above the other on narrow ones.
  const bool wide = window()->width() >= EventMetrics::formPairWidth;
  for (auto* lay : pairs_) {
    lay->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    lay->setSpacing(wide ? Spacing::l : Spacing::m);
  }
}

// Makes the chips anew from the current groups and ticks those in targetGroupIds_. The selection
// itself is not touched, so an id whose group is not in the list, perhaps because the groups have
// yet to load, stays selected and is saved again.
void EventEditScreen::rebuildGroups() {
  const auto& theme = currentAppTheme();
  const auto& groups = kit::listOf(groups_);
  auto* flow = groupChips_->layout();
  while (auto* item = flow->takeAt(0)) {
    // Not deleted on the spot, because toggleGroup() comes here from the click of one of these
    // chips, which is still handling its signal.
    if (item->widget()) discardLater(item->widget());
    delete item;
  }
  for (const auto& g : groups) {
    auto* chip = kit::makeChip(g.group.name, targetGroupIds_.contains(g.group.id),
                               {.parent = groupChips_, .filter = true, .theme = &theme});
    chip->setObjectName(QStringLiteral("GroupChip"));
    chip->setProperty("groupId", g.group.id);
    // A copy for the handler, since g refers into the provider's list and the click comes long
    // after this loop.
    const QString id = g.group.id;
    connect(chip, &QPushButton::clicked, this, [this, id] { toggleGroup(id); });
    flow->addWidget(chip);
  }
  groupsSection_->setVisible(!groups.empty());
}

// Derives everything visible from the fields and combo boxes and changes none of the member's
// choices, so it can be called after any change and as often as needed. Text typed into the line
// edits is left alone.
void EventEditScreen::refresh() {
  const auto& l = eventsL10n();
  const auto& theme = currentAppTheme();
  // As long as the right to write has not been loaded it counts as missing, so both save buttons
  // start out disabled. They are also disabled while a save is running.
  const bool canSave = writable_->value().data.value_or(false) && !saving_;
  saveButton_->setEnabled(canSave);
  templateButton_->setEnabled(canSave);
  venueButton_->setVisible(!kit::listOf(venues_).empty());

  // Picture.
  QImage img;
  // Without a picture, or with data that cannot be read as one, img stays null, and both the
  // preview and the button to remove it are hidden.
  if (const auto bytes = decodePlayerPhoto(imageData_)) img.loadFromData(*bytes);
  preview_->setVisible(!img.isNull());
  removeImage_->setVisible(!img.isNull());
  if (!img.isNull()) {
    // Before the first layout the label's width says little, so at least the width of the form's
    // content is used. The picture is scaled to cover the area and the overhang is cut off evenly:
    // for an area of 600 by 200, a picture of 1200 by 800 becomes 600 by 400 and loses 100 at the
    // top and at the bottom.
    const int w = std::max(preview_->width(), EventMetrics::formMaxWidth - 2 * Spacing::xl);
    QPixmap pm = QPixmap::fromImage(img.scaled(QSize(w, EventMetrics::formPreviewHeight),
                                               Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    pm = pm.copy((pm.width() - w) / 2, (pm.height() - EventMetrics::formPreviewHeight) / 2, w,
                 EventMetrics::formPreviewHeight);
    preview_->setPixmap(pm);
  }
  chooseImage_->setEnabled(!saving_);
  removeImage_->setEnabled(!saving_);

  // Date pickers.
  auto clear = [](QWidget* host) {
    // The old pickers are handed to discardLater() rather than deleted, because a refresh can be
    // started from a picker's own click. The layout items belong to nobody once taken out and are
    // deleted here.
    while (auto* item = host->layout()->takeAt(0)) {
      if (item->widget()) discardLater(item->widget());
      delete item;
    }
  };
  clear(dateHost_);
  // A PickerField gets its text and its click handler when it is made, so a changed date means a
  // new field. dateField_, fromField_, toField_ and untilField_ are therefore valid only until the
  // next refresh. While saving, the handler is empty.
  dateField_ = new PickerField(
      l(tx::date), kit::icons::dateRange, formatDate(u"yMMMMEEEEd", lang(), date_),
      saving_ ? std::function<void()>() : [this] { pickDate(); }, false, {}, theme, l, dateHost_);
  dateField_->setObjectName(QStringLiteral("DateField"));
  dateHost_->layout()->addWidget(dateField_);
  auto* times = new QWidget(dateHost_);
  auto* tr = new QHBoxLayout(times);
  tr->setContentsMargins(0, 0, 0, 0);
  const QLocale loc(eventsL10n().localeName());
  fromField_ = new PickerField(
      l(tx::from), kit::icons::schedule, loc.toString(from_, QLocale::ShortFormat),
      saving_ ? std::function<void()>() : [this] { pickTime(true); }, false, {}, theme, l, times);
  fromField_->setObjectName(QStringLiteral("FromField"));
  toField_ = new PickerField(
      l(tx::to), kit::icons::schedule, loc.toString(to_, QLocale::ShortFormat),
      saving_ ? std::function<void()>() : [this] { pickTime(false); }, false, {}, theme, l, times);
  toField_->setObjectName(QStringLiteral("ToField"));
  tr->addWidget(fromField_, 1);
  tr->addWidget(toField_, 1);
  dateHost_->layout()->addWidget(times);

  // Recurrence.
  const int kind = recurrence_->currentData().toInt();
  // Weekdays matter to a weekly series (1), interval and end to a weekly or monthly one (1 or 2),
  // and a single event (0) shows none of them. Hidden inputs keep their contents, so switching
  // back and forth loses nothing.
  weekdayBox_->setVisible(kind == 1);
  seriesBox_->setVisible(kind == 1 || kind == 2);
  intervalLabel_->setText(kind == 2 ? l(tx::intervalMonths) : l(tx::intervalWeeks));
  intervalHelp_->setText(kind == 2 ? l(tx::intervalMonthsHelp) : l(tx::intervalWeeksHelp));
  // Also corrects a chip that changed its own tick when clicked: weekdays_ decides, not the
  // button.
  for (int d = 1; d <= 7; ++d) weekdayChips_[size_t(d - 1)]->setChecked(weekdays_.contains(d));
  clear(untilHost_);
  untilField_ = new PickerField(
      l(tx::seriesEnds), kit::icons::event, until_ ? formatDate(u"yMMMMEEEEd", lang(), *until_) : l(tx::seriesEnds),
      saving_ ? std::function<void()>() : [this] { pickUntil(); }, !until_, {}, theme, l, untilHost_);
  untilField_->setObjectName(QStringLiteral("UntilField"));
  untilHost_->layout()->addWidget(untilField_);

  // Only the mode with answers (0) has members who still owe one. The number in the hidden field
  // is kept.
  respondReminderBox_->setVisible(signup_->currentData().toInt() == 0);
}

// With days the member has picked, only an empty weekly selection is filled. While the days still
// follow the start, moving it from a Tuesday to a Thursday turns {2} into {4}.
void EventEditScreen::setDate(const QDate& d) {
  date_ = d;
  // The day taken from the start date until the member picks days himself
  // moves with the start: a series begun on a Tuesday is not a Thursday one.
  if (weekdaysFollowDate_) weekdays_ = {d.dayOfWeek()};
  else if (recurrence_->currentData().toInt() == 1 && weekdays_.isEmpty()) weekdays_.insert(d.dayOfWeek());
  refresh();
}

// The end has to be worked out before from_ is overwritten, since shiftedEnd() compares the old
// start with the new one. In the other order it would get the same time twice and see no move.
void EventEditScreen::setFrom(const QTime& t) {
  to_ = shiftedEnd(from_, to_, t);
  from_ = t;
  refresh();
}

void EventEditScreen::setTo(const QTime& t) {
  to_ = t;
  refresh();
}

void EventEditScreen::setUntil(const QDate& d) {
  until_ = d;
  refresh();
}

// The first click on any day ends the following of the start date for good. The last day may be
// removed too; validationError() then asks for one if the series is weekly.
void EventEditScreen::toggleWeekday(int day) {
  weekdaysFollowDate_ = false;
  if (weekdays_.contains(day)) weekdays_.remove(day);
  else weekdays_.insert(day);
  refresh();
}

// The list keeps the order in which groups were picked, and that order is stored. id belongs to
// the handler of the clicked chip, which rebuildGroups() discards, so it is not used after that
// call.
void EventEditScreen::toggleGroup(const QString& id) {
  if (targetGroupIds_.contains(id)) targetGroupIds_.removeAll(id);
  else targetGroupIds_ << id;
  rebuildGroups();
  refresh();
}

void EventEditScreen::pickDate() {
  QPointer<EventEditScreen> self(this);
  kit::pickers().pickDate(this, date_, QDate(2020, 1, 1), QDate(2100, 1, 1), [self](std::optional<QDate> d) {
    if (self && d) self->setDate(*d);
  });
}

// One picker for both times. The flag is captured because it decides whether the answer goes to
// setFrom(), which moves the end as well, or to setTo(), which changes the end alone.
void EventEditScreen::pickTime(bool start) {
  QPointer<EventEditScreen> self(this);
  kit::pickers().pickTime(this, start ? from_ : to_, [self, start](std::optional<QTime> t) {
    if (!self || !t) return;
    if (start) self->setFrom(*t);
    else self->setTo(*t);
  });
}

// Suggests an end eight weeks after the start if none is set, so a start on 3 March offers 28
// April. Days before the start cannot be chosen.
void EventEditScreen::pickUntil() {
  QPointer<EventEditScreen> self(this);
  kit::pickers().pickDate(this, until_.value_or(date_.addDays(56)), date_, QDate(2100, 1, 1),
                          [self](std::optional<QDate> d) {
                            if (self && d) self->setUntil(*d);
                          });
}

// Lists the venues known at the moment of opening. Choosing one copies only its name into the
// location field, so the event keeps no link to the venue and the text can be edited further.
void EventEditScreen::pickVenue() {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  const kit::LayerDialog layer = kit::makeLayerDialog(QStringLiteral("VenueSheet"));
  AppDialog* dlg = layer.dialog;
  QVBoxLayout* col = layer.column;
  col->parentWidget()->setMinimumWidth(380);
  auto* title = new QLabel(l(tx::pickVenue), dlg);
  title->setFont(theme.text.titleLarge.toFont(theme.fontFamily));
  col->addWidget(title);
  QPointer<EventEditScreen> self(this);
  for (const auto& v : kit::listOf(venues_)) {
    auto* row = kit::makeButton(kit::ButtonKind::text, QString(),
                                {.parent = dlg, .look = kit::ButtonLook::toolkit, .pointer = false});
    row->setObjectName(QStringLiteral("VenueRow"));
    auto* rl = new QHBoxLayout(row);
    rl->addWidget(iconLabel(kit::icons::stadium, 20, onSurfaceVariantOf, theme, row));
    auto* text = new QVBoxLayout;
    text->addWidget(new QLabel(v.name, row));
    const QString address = v.address.value_or(QString()).trimmed();
    if (!address.isEmpty()) {
      auto* a = new QLabel(address, row);
      setLabelColor(a, onSurfaceVariantOf, theme);
      text->addWidget(a);
    }
    rl->addLayout(text, 1);
    // The button's own text is empty and its content sits in a layout inside it, so the height is
    // set by hand: one line for the name alone, more when an address stands below it.
    row->setMinimumHeight(address.isEmpty() ? 40 : 52);
    const QString name = v.name;
    connect(row, &QPushButton::clicked, dlg, [dlg, self, name] {
      if (self) self->location_->setText(name);
      dlg->accept();
    });
    col->addWidget(row);
  }
  // No result handler is needed, as the clicked row has already set the location. Closing the
  // sheet in another way changes nothing.
  nav::screenHost().showDialog(this, dlg, {});
}

// Encodes the picture on a worker thread so that the form stays responsive, and takes over the
// result back on this one. If encoding gives nothing, the former picture stays. imageEncoded() is
// sent in both cases, so it means finished, not successful.
void EventEditScreen::setImageBytes(const QByteArray& bytes) {
  QPointer<EventEditScreen> self(this);
  auto* watcher = new QFutureWatcher<std::optional<QString>>(this);
  // Connected before setFuture() so that a job which ends at once cannot finish unnoticed.
  connect(watcher, &QFutureWatcher<std::optional<QString>>::finished, this, [self, watcher] {
    const auto result = watcher->result();
    watcher->deleteLater();
    if (!self) return;
    if (result) {
      self->imageData_ = result;
      self->refresh();
    }
    emit self->imageEncoded();
  });
  watcher->setFuture(QtConcurrent::run([bytes] { return encodeChallengeImageBytes(bytes); }));
}

// Reads the whole form except day, times and series end, and serves both saving an event and
// saving a template. Blank texts and empty lists become nullopt, so "not given" has a single form.
// The title alone stays a plain, possibly empty string, which the callers check before they save.
EventTemplateData EventEditScreen::currentTemplate() const {
  EventTemplateData t;
  auto text = [](const QString& s) -> std::optional<QString> {
    const QString v = s.trimmed();
    return v.isEmpty() ? std::nullopt : std::optional<QString>(v);
  };
  t.title = title_->text().trimmed();
  t.description = text(description_->toPlainText());
  t.location = text(location_->text());
  t.kind = kind_->currentData().toInt();
  t.signupMode = signup_->currentData().toInt();
  t.recurrenceKind = recurrence_->currentData().toInt();
  t.capacity = parseWholeNumber(capacity_->text());
  t.reminderDaysBefore = parseWholeNumber(reminder_->text());
  t.respondReminderDaysBefore = parseWholeNumber(respondReminder_->text());
  // An empty interval counts as 1. The value is therefore always set, and values() relies on that
  // when it dereferences it.
  t.recurrenceInterval = parseWholeNumber(interval_->text()).value_or(1);
  // A QSet has no fixed order, so the days are sorted to give the same text for the same choice:
  // Friday and Monday become "1,5", which splitIds() takes apart again.
  QList<int> days(weekdays_.begin(), weekdays_.end());
  std::sort(days.begin(), days.end());
  QStringList parts;
  for (int d : days) parts << QString::number(d);
  t.recurrenceWeekdays = parts.isEmpty() ? std::nullopt : std::optional<QString>(parts.join(QLatin1Char(',')));
  t.targetGroupIds =
      targetGroupIds_.isEmpty() ? std::nullopt : std::optional<QString>(targetGroupIds_.join(QLatin1Char(',')));
  t.imageData = imageData_;
  return t;
}

// Adds to the template's content what belongs to a real event: the first start and end, the series
// end and the organization. Both validationError() and save() call it, so what is checked is built
// the same way as what is stored.
ClubEventValues EventEditScreen::values() const {
  const auto t = currentTemplate();
  ClubEventValues v;
  v.title = t.title;
  v.description = t.description;
  v.location = t.location;
  v.kind = t.kind;
  v.signupMode = t.signupMode;
  v.capacity = t.capacity;
  v.reminderDaysBefore = t.reminderDaysBefore;
  v.respondReminderDaysBefore = t.respondReminderDaysBefore;
  v.recurrenceKind = t.recurrenceKind;
  v.recurrenceInterval = *t.recurrenceInterval;
  const auto [start, end] = combineDateTimes(date_, from_, to_);
  v.firstStart = start;
  v.firstEnd = end;
  // Days still selected from an earlier weekly choice are left out for single and monthly events.
  if (v.recurrenceKind == 1) {
    QList<int> days(weekdays_.begin(), weekdays_.end());
    std::sort(days.begin(), days.end());
    v.weekdays.assign(days.begin(), days.end());
  }
  // An end chosen before switching back to a single event is dropped. For a series it is passed as
  // midnight at the start of the chosen day.
  if ((v.recurrenceKind == 1 || v.recurrenceKind == 2) && until_)
    v.until = Timestamp::fromFields({until_->year(), until_->month(), until_->day(), 0, 0, 0, 0, 0}, false);
  v.targetGroupIds = t.targetGroupIds;
  v.imageData = t.imageData;
  // The const_cast is there because this method is const while organizationIdOrDefault() is called
  // on a non-const p_.
  v.organizationId = const_cast<EventsProviders&>(p_).organizationIdOrDefault();
  return v;
}

// Returns the first problem as a text for the member, or nullopt if the form can be saved. The
// simple checks come first so that a missing end or weekday gets its own message instead of the
// general one about an empty series.
std::optional<QString> EventEditScreen::validationError() const {
  const auto& l = eventsL10n();
  if (title_->text().trimmed().isEmpty()) return l(tx::enterTitle);
  const int kind = recurrence_->currentData().toInt();
  if ((kind == 1 || kind == 2) && !until_) return l(tx::seriesNeedsEnd);
  if (kind == 1 && weekdays_.isEmpty()) return l(tx::chooseWeekday);
  const auto v = values();
  // Expands the series on trial, since inputs that are fine one by one can still yield no date
  // together.
  if (events::expandOccurrences(v.firstStart, v.firstEnd, v.recurrenceKind, v.recurrenceInterval, v.weekdays, v.until)
          .empty())
    return l(tx::seriesEmpty);
  return std::nullopt;
}

void EventEditScreen::save() {
  if (saving_) return;
  if (const auto error = validationError()) {
    KugelixSnackBar::showOnMessenger(this, *error, std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  // Set before refresh(), which reads it to disable the buttons and pickers. The check at the top
  // turns away a second call while this one is under way.
  saving_ = true;
  refresh();
  const auto v = values();
  try {
    if (o_.event) {
      // An edit from a later date keeps the dates before that day.
      std::optional<Timestamp> keepBefore;
      // Uses the date the form was opened for, not date_, which the member may have moved. Without
      // an occurrence keepBefore stays empty and no day is given to split at.
      if (o_.occurrence) keepBefore = events::dateOnly(o_.occurrence->startAt);
      p_.events().updateEvent(o_.event->id, v, keepBefore);
    } else {
      p_.events().createEvent(v, p_.playerId());
    }
  } catch (const std::exception& e) {
    // After a failure the form becomes usable again and stays open with everything typed, so the
    // member can simply try once more.
    saving_ = false;
    refresh();
    KugelixSnackBar::showOnMessenger(this, friendlyError(kit::l10n(), e), std::nullopt, 4000,
                                     KugelixSnackBarKind::error);
    return;
  }
  saving_ = false;
  // Reached only when the repository call did not throw, so a closed page means the event was
  // stored.
  page_->close();
}

// Asks only for a title and skips validationError(), because a template may leave the series end
// and the dates open. The title is offered as the template's name and can be changed.
void EventEditScreen::saveAsTemplate() {
  const auto& l = eventsL10n();
  const auto& theme = currentAppTheme();
  if (title_->text().trimmed().isEmpty()) {
    KugelixSnackBar::showOnMessenger(this, l(tx::enterTitle), std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  const kit::LayerDialog layer = kit::makeLayerDialog(QStringLiteral("TemplateNameDialog"));
  AppDialog* dlg = layer.dialog;
  QVBoxLayout* col = layer.column;
  auto* title = new QLabel(l(tx::saveAsTemplate), dlg);
  title->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  col->addWidget(title);
  auto* name = new QLineEdit(title_->text().trimmed(), dlg);
  name->setObjectName(QStringLiteral("TemplateNameField"));
  kit::boundText(name, "club_event_templates", "name");
  name->setPlaceholderText(l(tx::templateName));
  CapitalizeFirstLetter::install(name);
  col->addWidget(new QLabel(l(tx::templateName), dlg));
  col->addWidget(name);
  dlg->addButton(l(tx::cancel), AppDialog::Button::plain);
  dlg->addButton(l(tx::save), AppDialog::Button::primary)->setObjectName(QStringLiteral("ConfirmButton"));
  QPointer<EventEditScreen> self(this);
  QPointer<QLineEdit> field(name);
  // The form is read now, before the dialog opens. Together with the repository and the
  // organization this lets the handler store the template even if the screen has gone by then;
  // only the message at the end needs the screen.
  const QString data = currentTemplate().toJson();
  auto* repo = &p_.events();
  const QString org = p_.organizationIdOrDefault();
  nav::screenHost().showDialog(this, dlg, [self, field, data, repo, org](int r) {
    // Cancelling stores nothing, and neither does a dialog whose name field no longer exists. A
    // name of spaces only is dropped without a message.
    if (r != QDialog::Accepted || !field) return;
    const QString n = field->text().trimmed();
    if (n.isEmpty()) return;
    repo->saveTemplate(data, n, org);
    if (self)
      KugelixSnackBar::showOnMessenger(self, eventsL10n()(tx::templateSaved), std::nullopt, 4000,
                                       KugelixSnackBarKind::success);
  });
}

}  // namespace kx::events

#include "moc_event_edit_screen.cpp"
