/*
 * Builds the dialogs of the helper roster: short questions, the form for a shift, the run-sheet
 * picker and the assignment of players to a shift. The static show() functions open a layer,
 * construct the content inside it and report back through a callback when the layer closes. The
 * content ends its layer with finish(), and button callbacks hold a QPointer because they may run
 * after the dialog is gone. Writes go through the repositories or the run-sheet store; a failure
 * is logged and the dialog stays open. Captured containers are references, so they must outlive
 * the open dialog.
 */
#include "features/helpers/helper_dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/account/future_util.h"
#include "core/db/display_names.h"
#include "core/diagnostics/error_log.h"
#include "core/helpers/helper_rules.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/repositories/players_repository.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "features/helpers/helper_common.h"
#include "shared/messages/messages_common.h"
#include "l10n/date_format.h"
#include "l10n/texts/helpers_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/text_bound.h"

namespace kx::helpers {

namespace ht = texts::helpers;

namespace {

// The label serves as placeholder and accessible name. The placeholder vanishes once text is
// entered, so the icon and the accessible name are what still identify the field.
QLineEdit* lineField(const QString& label, char32_t icon, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* e = new QLineEdit(parent);
  e->setPlaceholderText(label);
  e->addAction(glyphIcon(icon, onSurfaceVariantOf(theme)), QLineEdit::LeadingPosition);
  e->setAccessibleName(label);
  return e;
}

QLabel* fieldCaption(const QString& text, QWidget* parent) {
  const auto& theme = currentAppTheme();
  return styledLabel(text, theme.text.labelMedium, theme, onSurfaceVariantOf, parent);
}

// Shows a failed write in the dialog and logs it; the form stays usable.
void showWriteFailure(QWidget* over, const std::exception& e) {
  // The log receives the raw exception text, while the user sees the friendly wording derived from
  // it.
  const QString raw = QString::fromUtf8(e.what());
  ErrorLog::instance().record(raw, QStringLiteral("async"));
  KugelixSnackBar::showOnMessenger(over, friendlyErrorText(helpersL10n(), raw), std::nullopt, 4000,
                                   KugelixSnackBarKind::error);
}

}  // namespace

// ---------------------------------------------------------------- questions

void askChoice(QWidget* from, const QString& objectName, const QString& title, const QString& text,
               const std::vector<ChoiceButton>& buttons, std::function<void(std::optional<QString>)> done) {
  // Each button closes the dialog with its own value, and that string reaches the caller. Closing
  // without a choice arrives as nullopt, so callers can tell dismissal from an answer.
  kit::openDialog(
      from, objectName,
      [title, text, buttons](AppDialog& d) -> QWidget* {
        auto f = kit::makeDialogFrame(d, title, 420);
        const auto& theme = currentAppTheme();
        if (!text.isEmpty()) {
          auto* msg = styledLabel(text, theme.text.bodyMedium, theme, &AppThemeData::textColor);
          msg->setObjectName(QStringLiteral("ChoiceText"));
          msg->setWordWrap(true);
          f.body->addWidget(msg);
        }
        QPointer<AppDialog> dp(&d);
        for (const auto& b : buttons) {
          const QString value = b.value;
          // destructive takes precedence over filled when both are set.
          const auto kind = b.destructive ? AppDialog::Button::destructive
                                          : (b.filled ? AppDialog::Button::primary : AppDialog::Button::plain);
          auto* button = d.addButton(b.label, kind, [dp, value] {
            if (dp) dp->finish(value);
          });
          button->setObjectName(QStringLiteral("Choice_") + b.value);
        }
        return f.root;
      },
      [done](std::optional<QVariant> v) {
        if (!done) return;
        if (!v || !v->isValid()) return done(std::nullopt);
        done(v->toString());
      });
}

// Only the explicit yes button yields true; the cancel button and dismissing the dialog both yield
// false. done is called unconditionally and must not be empty.
void confirmConflict(QWidget* from, const db::HelperSlot& conflict, std::function<void(bool)> done) {
  const auto& l = helpersL10n();
  askChoice(from, QStringLiteral("ConflictDialog"), l(ht::conflictTitle), conflictText(l, conflict),
            {{l(ht::cancel), QStringLiteral("no")}, {l(ht::conflictGoOn), QStringLiteral("yes"), true}},
            [done](std::optional<QString> v) { done(v && *v == QStringLiteral("yes")); });
}

// Yields the trimmed name, or nullopt for cancel, dismissal and a name of blanks alone, so the
// caller needs only one check. done must not be empty.
void promptRunsheetName(QWidget* from, std::function<void(std::optional<QString>)> done) {
  const auto& l = helpersL10n();
  kit::openDialog(
      from, QStringLiteral("RunsheetNameDialog"),
      [&l](AppDialog& d) -> QWidget* {
        auto f = kit::makeDialogFrame(d, l(ht::saveRunsheet), 400);
        auto* field = new QLineEdit(f.root);
        field->setObjectName(QStringLiteral("RunsheetNameField"));
        field->setPlaceholderText(l(ht::runsheetName));
        CapitalizeFirstLetter::install(field);
        f.body->addWidget(field);
        QPointer<AppDialog> dp(&d);
        d.addButton(l(ht::cancel), AppDialog::Button::plain, [dp] {
           if (dp) dp->finish(QVariant());
         })->setObjectName(QStringLiteral("RunsheetNameCancel"));
        auto* save = d.addButton(l(ht::save), AppDialog::Button::primary, [dp, field] {
          if (dp) dp->finish(field->text().trimmed());
        });
        save->setObjectName(QStringLiteral("RunsheetNameSave"));
        // Enter in the field goes through the button's click, so both ways share one save path.
        QObject::connect(field, &QLineEdit::returnPressed, save, &QPushButton::click);
        field->setFocus();
        return f.root;
      },
      [done](std::optional<QVariant> v) {
        const QString name = v && v->isValid() ? v->toString() : QString();
        done(name.isEmpty() ? std::nullopt : std::optional<QString>(name));
      });
}

// ---------------------------------------------------------------- slot dialog

SlotDialog::SlotDialog(providers::ProviderContainer& c, QString tournamentId, std::optional<db::HelperSlot> existing,
                       AppDialog& dialog)
    : c_(c), tournamentId_(std::move(tournamentId)), existing_(std::move(existing)), dialog_(dialog) {
  // Builds the form for a new shift, or for an existing one when existing_ is set. The steps
  // depend on each other: the kind box is filled before setKind(), and the two buttons are created
  // before refresh(), which enables or disables them.
  setObjectName(QStringLiteral("SlotDialog"));
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  date_ = QDate::currentDate();
  if (existing_) {
    kind_ = existing_->taskKind;
    // The stored instants are converted to local time before being split into fields. Only the
    // start supplies the date; of the end just the clock time is kept, and save() works out both
    // instants again from one date and two times.
    const auto s = existing_->startAt.toLocal().fields();
    const auto e = existing_->endAt.toLocal().fields();
    date_ = QDate(int(s.year), s.month, s.day);
    from_ = QTime(s.hour, s.minute);
    to_ = QTime(e.hour, e.minute);
  }
  auto f = kit::makeDialogFrame(dialog_, l(existing_ ? ht::editSlotTitle : ht::newSlot), 400);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(f.root);

  auto* scroll = new QScrollArea(f.root);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* form = new QWidget;
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);

  col->addWidget(fieldCaption(l(ht::fieldKind), form));
  kindBox_ = new QComboBox(form);
  kindBox_->setObjectName(QStringLiteral("SlotKind"));
  kindBox_->setIconSize(QSize(18, 18));
  for (int64_t k : helperTaskKinds())
    kindBox_->addItem(glyphIcon(helperTaskIcon(k), onSurfaceVariantOf(theme), 18), helperTaskLabel(l, k),
                      QVariant::fromValue<qlonglong>(k));
  // Connected after the items are added on purpose of order: the first item added to an empty box
  // becomes current and emits this signal, which would overwrite the kind_ taken from an existing
  // shift.
  connect(kindBox_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0) kind_ = kindBox_->itemData(i).toLongLong();
  });
  col->addWidget(kindBox_);

  label_ = lineField(l(ht::fieldLabel), kit::icons::label, form);
  // What the form calls label is stored as the shift's title; save() writes it to v.title.
  label_->setObjectName(QStringLiteral("SlotLabel"));
  kit::boundText(label_, "helper_slots", "title");
  col->addWidget(label_);

  // The date and time hosts stay empty here; refresh() creates the picker fields inside them.
  dateHost_ = new QVBoxLayout;
  dateHost_->setContentsMargins(0, 0, 0, 0);
  col->addLayout(dateHost_);
  timesHost_ = new QWidget(form);
  auto* times = new QHBoxLayout(timesHost_);
  times->setContentsMargins(0, 0, 0, 0);
  times->setSpacing(Spacing::m);
  col->addWidget(timesHost_);

  location_ = lineField(l(ht::fieldLocation), kit::icons::place, form);
  location_->setObjectName(QStringLiteral("SlotLocation"));
  col->addWidget(location_);
  capacity_ = lineField(l(ht::fieldCapacity), kit::icons::group, form);
  capacity_->setObjectName(QStringLiteral("SlotCapacity"));
  // The validator accepts digits or nothing at all. An empty field is a legal entry and means the
  // shift has no capacity limit set.
  capacity_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), capacity_));
  capacity_->setInputMethodHints(Qt::ImhDigitsOnly);
  col->addWidget(capacity_);
  col->addWidget(fieldCaption(l(ht::fieldNote), form));
  note_ = new QPlainTextEdit(form);
  note_->setObjectName(QStringLiteral("SlotNote"));
  kit::boundText(note_, "helper_slots", "note");
  note_->setPlaceholderText(l(ht::fieldNote));
  note_->setTabChangesFocus(true);
  // Room for three lines of text plus padding; longer notes scroll inside the field.
  note_->setFixedHeight(QFontMetrics(note_->font()).lineSpacing() * 3 + 2 * Spacing::s + 4);
  col->addWidget(note_);
  col->addStretch(1);
  scroll->setWidget(form);
  kit::transparentScroll(scroll);
  form->setAutoFillBackground(false);
  scroll->setMinimumHeight(160);
  scroll->setMaximumHeight(460);
  scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  f.body->addWidget(scroll, 1);

  if (existing_) {
    label_->setText(existing_->title.value_or(QString()));
    location_->setText(existing_->location.value_or(QString()));
    // A stored capacity below 1 is shown as an empty field, matching save(), which does not write
    // such a number either.
    if (existing_->capacity && *existing_->capacity >= 1) capacity_->setText(QString::number(*existing_->capacity));
    note_->setPlainText(existing_->note.value_or(QString()));
  }
  setKind(kind_);

  QPointer<AppDialog> dp(&dialog_);
  back_ = dialog_.addButton(l(ht::back), AppDialog::Button::plain, [dp] {
    if (dp) dp->finish(false);
  });
  back_->setObjectName(QStringLiteral("SlotBack"));
  QPointer<SlotDialog> self(this);
  save_ = dialog_.addButton(l(ht::save), AppDialog::Button::primary, [self] {
    if (self) self->save();
  });
  save_->setObjectName(QStringLiteral("SlotSave"));
  refresh();
}

// Sets the kind without losing codes the box cannot show. If 42 is not a named kind, the box shows
// the other task while kind_ stays 42, and saving writes 42 back unless the user picks a different
// entry.
void SlotDialog::setKind(int64_t kind) {
  kind_ = kind;
  int index = kindBox_->findData(QVariant::fromValue<qlonglong>(kind));
  // Every code outside the named kinds shows as the other task; the code itself is kept.
  if (index < 0) index = kindBox_->findData(QVariant::fromValue<qlonglong>(kOtherTask));
  // Without the blocker the index change would run the handler above and replace an unnamed code
  // with kOtherTask.
  const QSignalBlocker block(kindBox_);
  kindBox_->setCurrentIndex(index);
}

void SlotDialog::setDate(QDate d) {
  date_ = d;
  refresh();
}

// Takes both times as they are, without comparing them; save() leaves their interpretation to
// shiftTimes().
void SlotDialog::setTimes(QTime from, QTime to) {
  from_ = from;
  to_ = to;
  refresh();
}

// Recreates the three picker fields, because each receives its displayed text when constructed. It
// has to run after any change to date_, from_, to_ or saving_ for the form to show it.
void SlotDialog::refresh() {
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  // Deleting a widget also takes it out of its layout, so the new fields do not pile up beside old
  // ones. Both time fields go together, which keeps start before end when they are added again.
  delete dateField_;
  delete fromField_;
  delete toField_;
  dateField_ = new PickerField(
      l(ht::fieldDate), kit::icons::dateRange, formatDate(u"yMMMMEEEEd", l.language(), date_), [this] { pickDate(); },
      false, {}, theme, l, this);
  dateField_->setObjectName(QStringLiteral("SlotDate"));
  dateHost_->addWidget(dateField_);
  // The cast relies on the constructor having given timesHost_ a QHBoxLayout; a different layout
  // type there needs a change here.
  auto* times = static_cast<QHBoxLayout*>(timesHost_->layout());
  fromField_ = new PickerField(
      l(ht::fieldFrom), kit::icons::schedule, from_.toString(QStringLiteral("HH:mm")), [this] { pickTime(true); },
      false, {}, theme, l, timesHost_);
  fromField_->setObjectName(QStringLiteral("SlotFrom"));
  toField_ = new PickerField(
      l(ht::fieldTo), kit::icons::schedule, to_.toString(QStringLiteral("HH:mm")), [this] { pickTime(false); }, false,
      {}, theme, l, timesHost_);
  toField_->setObjectName(QStringLiteral("SlotTo"));
  times->addWidget(fromField_, 1);
  times->addWidget(toField_, 1);
  // Both buttons are locked while saving, so the form can neither be sent twice nor be left
  // through the back button.
  save_->setEnabled(!saving_);
  back_->setEnabled(!saving_);
}

void SlotDialog::pickDate() {
  // The selectable range hangs on today and not on the shift's date: in 2030 it runs from 1
  // January 2029 to 1 January 2032.
  const int year = QDate::currentDate().year();
  QPointer<SlotDialog> self(this);
  kit::pickers().pickDate(this, date_, QDate(year - 1, 1, 1), QDate(year + 2, 1, 1), [self](std::optional<QDate> d) {
    if (self && d) self->setDate(*d);
  });
}

// One picker serves both fields. The time that is not being edited is read when the answer comes,
// not when the picker opens, so a change made in between is kept. Cancelling changes nothing.
void SlotDialog::pickTime(bool start) {
  QPointer<SlotDialog> self(this);
  kit::pickers().pickTime(this, start ? from_ : to_, [self, start](std::optional<QTime> t) {
    if (!self || !t) return;
    if (start) self->setTimes(*t, self->to_);
    else self->setTimes(self->from_, *t);
  });
}

// Collects the form into one value object and writes it synchronously. On success saving_ stays
// true, so a second click while the dialog closes does nothing; on failure it is reset and the
// entered data remains.
void SlotDialog::save() {
  if (saving_) return;
  saving_ = true;
  refresh();
  HelperSlotValues v;
  v.taskKind = kind_;
  std::tie(v.start, v.end) = shiftTimes(date_, from_, to_);
  // Blank text becomes no value, so the optional columns do not fill up with empty strings.
  const auto optionalText = [](const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
  };
  v.title = optionalText(label_->text());
  v.location = optionalText(location_->text());
  v.note = optionalText(note_->toPlainText());
  bool ok = false;
  // ok is false for an empty text and for a number too large for 64 bits. "12" gives capacity 12;
  // "", "0" and an overflowing number leave the capacity unset.
  const int64_t cap = capacity_->text().trimmed().toLongLong(&ok);
  if (ok && cap >= 1) v.capacity = cap;
  try {
    auto& repo = providers::clubLifeProviders(c_).helperRepositoryProvider();
    // Only a new shift receives the organisation and the tournament; an update is addressed by the
    // shift's id and carries just the form values.
    if (existing_) repo.updateSlot(existing_->id, v);
    else repo.createSlot(organizationIdOrDefault(c_), tournamentId_, v);
  } catch (const std::exception& e) {
    // The form is unlocked before the message is shown, so the user can correct the entry and save
    // again.
    saving_ = false;
    refresh();
    showWriteFailure(this, e);
    return;
  }
  dialog_.finish(true);
}

void SlotDialog::show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                      const std::optional<db::HelperSlot>& existing, std::function<void()> closed) {
  // closed runs after saving, going back and dismissing alike, and is not told which of them
  // happened.
  kit::openDialog(
      from, QStringLiteral("SlotDialogLayer"),
      [&c, tournamentId, existing](AppDialog& d) -> QWidget* { return new SlotDialog(c, tournamentId, existing, d); },
      [closed](std::optional<QVariant>) {
        if (closed) closed();
      });
}

// ---------------------------------------------------------------- run-sheet picker

RunsheetPickerDialog::RunsheetPickerDialog(providers::ProviderContainer& c, std::vector<HelperRunsheetTemplate> saved,
                                           AppDialog& dialog,
                                           std::shared_ptr<std::optional<HelperRunsheetTemplate>> picked)
    : c_(c), saved_(std::move(saved)), dialog_(dialog), picked_(std::move(picked)) {
  // The dialog result only says whether it was finished with true or false; the chosen template
  // travels through picked_, which is shared with the callback in show().
  setObjectName(QStringLiteral("RunsheetPickerDialog"));
  const auto& l = helpersL10n();
  auto f = kit::makeDialogFrame(dialog_, l(ht::loadRunsheet), 380);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(f.root);
  auto* host = new QWidget(f.root);
  list_ = new QVBoxLayout(host);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  f.body->addWidget(host);
  QPointer<AppDialog> dp(&dialog_);
  dialog_
      .addButton(l(ht::cancel), AppDialog::Button::plain,
                 [dp] {
                   if (dp) dp->finish(false);
                 })
      ->setObjectName(QStringLiteral("RunsheetCancel"));
  rebuild();
}

// Lists the built-in templates first and the saved ones below. It runs again after a template is
// deleted.
void RunsheetPickerDialog::rebuild() {
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  // Rows are discarded later instead of deleted at once, because a rebuild can start from the
  // click of a delete button that sits in one of these rows. Spacers have no widget, so only their
  // layout item is deleted.
  while (auto* item = list_->takeAt(0)) {
    if (auto* w = item->widget()) discardLater(w);
    delete item;
  }
  auto* host = list_->parentWidget();
  auto heading = [&](const QString& text, const QString& name) {
    auto* h = styledLabel(text, theme.text.labelSmall, theme, onSurfaceVariantOf, host);
    h->setObjectName(name);
    h->setContentsMargins(Spacing::xs, 0, Spacing::xs, Spacing::xs);
    list_->addWidget(h);
  };
  auto row = [&](const HelperRunsheetTemplate& t) {
    auto* r = new kx::ClickableFrame(host);
    r->setObjectName(QStringLiteral("RunsheetRow"));
    r->setProperty("runsheetName", t.name);
    r->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(Spacing::s, Spacing::s, Spacing::xs, Spacing::s);
    h->setSpacing(Spacing::m);
    h->addWidget(iconLabel(t.builtIn ? kit::icons::autoAwesome : kit::icons::bookmarkOutline, 22, &ColorScheme::primary,
                           theme, r));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* name = styledLabel(t.name, theme.text.bodyLarge, theme, &ColorScheme::onSurface, r);
    name->setWordWrap(true);
    texts->addWidget(name);
    texts->addWidget(
        styledLabel(l.plural(int64_t(t.shifts.size()), ht::runsheetTaskOne, ht::runsheetTasks).arg(t.shifts.size()),
                    theme.text.bodySmall, theme, onSurfaceVariantOf, r));
    h->addLayout(texts, 1);
    // Only saved templates get a delete button; built-in ones come from code and have no entry in
    // the store.
    if (!t.builtIn) {
      auto* del = kit::makeIconButton(kit::icons::deleteForever, l(ht::deleteTooltip),
                                      {.parent = r, .size = 24, .look = kit::IconButtonLook::glyph});
      del->setObjectName(QStringLiteral("RunsheetDelete"));
      // The name is copied because t refers to an element of saved_, which removeSaved() erases
      // while it is still comparing against this name.
      const QString n = t.name;
      connect(del, &QToolButton::clicked, this, [this, n] { removeSaved(n); });
      h->addWidget(del);
    }
    const HelperRunsheetTemplate copy = t;
    connect(r, &kx::ClickableFrame::clicked, this, [this, copy] { pick(copy); });
    list_->addWidget(r);
  };
  heading(l(ht::builtInHeading), QStringLiteral("BuiltInHeading"));
  for (const auto& t : builtInRunsheets()) row(t);
  // Without saved templates the divider and the second heading are left out as well.
  if (!saved_.empty()) {
    auto* line = new QFrame(host);
    line->setObjectName(QStringLiteral("OwnDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(theme.scheme.outlineVariant.name()));
    list_->addSpacing(Spacing::s);
    list_->addWidget(line);
    list_->addSpacing(Spacing::s);
    heading(l(ht::ownHeading), QStringLiteral("OwnHeading"));
    for (const auto& t : saved_) row(t);
  }
}

// The template is stored before finish(), so the closing callback finds it in place.
void RunsheetPickerDialog::pick(const HelperRunsheetTemplate& t) {
  *picked_ = t;
  dialog_.finish(true);
}

void RunsheetPickerDialog::removeSaved(const QString& name) {
  // The store is changed first and the visible list only if that worked, so a template whose
  // removal failed stays on screen.
  if (!kx::runLogged(this, [&] { providers::clubLifeProviders(c_).helperRunsheetStoreProvider().remove(name); }))
    return;
  // Drops each entry with this name, since the name is the key the store removes by.
  std::erase_if(saved_, [&](const HelperRunsheetTemplate& t) { return t.name == name; });
  rebuild();
}

void RunsheetPickerDialog::show(QWidget* from, providers::ProviderContainer& c,
                                std::vector<HelperRunsheetTemplate> saved,
                                std::function<void(std::optional<HelperRunsheetTemplate>)> done) {
  // Stays empty when the user cancels or dismisses the dialog, and done then receives nullopt.
  auto picked = std::make_shared<std::optional<HelperRunsheetTemplate>>();
  kit::openDialog(
      from, QStringLiteral("RunsheetPickerLayer"),
      [&c, saved = std::move(saved), picked](AppDialog& d) -> QWidget* {
        return new RunsheetPickerDialog(c, saved, d, picked);
      },
      [picked, done](std::optional<QVariant>) {
        if (done) done(*picked);
      });
}

// ---------------------------------------------------------------- assignment dialog

std::pair<QString, QString> splitGuestName(const QString& text) {
  // Splits at any run of white space: the first word is the first name and the rest, joined by
  // single spaces, is the last name. "A  B C" gives "A" and "B C", "A" gives "A" and an empty last
  // name, and blank text gives two empty strings.
  const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (parts.isEmpty()) return {};
  return {parts.first(), parts.mid(1).join(QLatin1Char(' '))};
}

// Keeps the players and the signups as live values and redraws the list when either changes or the
// search text does. The dialog stays open after an assignment, so several players can be added in
// a row.
AssignPlayerDialog::AssignPlayerDialog(providers::ProviderContainer& c, QString tournamentId, QString slotId,
                                       QString organizationId, AppDialog& dialog)
    : c_(c),
      tournamentId_(std::move(tournamentId)),
      slotId_(std::move(slotId)),
      organizationId_(std::move(organizationId)),
      dialog_(dialog) {
  setObjectName(QStringLiteral("AssignPlayerDialog"));
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  signups_ = providers::clubLifeProviders(c).helperSlotSignupsProvider(tournamentId_);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({players_.get(), signups_.get()});

  auto f = kit::makeDialogFrame(dialog_, l(ht::assignTitle), 400);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(f.root);
  // Typing rebuilds at once instead of going through the scheduled path, so the list follows each
  // change of the search text.
  search_ = new SearchField(
      l(ht::searchPlayers), [this](const QString&) { rebuilds_->rebuildNow(); }, theme, l, f.root);
  search_->setObjectName(QStringLiteral("AssignSearch"));
  f.body->addWidget(search_);
  f.body->addSpacing(Spacing::s - Spacing::m);
  auto* scroll = new QScrollArea(f.root);
  scroll->setObjectName(QStringLiteral("AssignList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listHost_ = new QWidget;
  list_ = new QVBoxLayout(listHost_);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  scroll->setWidget(listHost_);
  kit::transparentScroll(scroll);
  listHost_->setAutoFillBackground(false);
  // At most 420 high with the search, shrinking in small windows.
  scroll->setMinimumHeight(140);
  scroll->setMaximumHeight(420 - search_->sizeHint().height() - Spacing::s);
  f.body->addWidget(scroll, 1);
  QPointer<AppDialog> dp(&dialog_);
  dialog_
      .addButton(l(ht::close), AppDialog::Button::primary,
                 [dp] {
                   if (dp) dp->finish(true);
                 })
      ->setObjectName(QStringLiteral("AssignClose"));
  rebuild();
}

AssignPlayerDialog::~AssignPlayerDialog() = default;

void AssignPlayerDialog::rebuildNow() { rebuilds_->rebuildNow(); }

// Redraws the entries from the current players, signups and search text. listed_ and guestOffer_
// record what is on display and are therefore reset together with the rows.
void AssignPlayerDialog::rebuild() {
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  while (auto* item = list_->takeAt(0)) {
    if (auto* w = item->widget()) discardLater(w);
    delete item;
  }
  const auto& players = kit::listOf(players_);
  const auto& signups = kit::listOf(signups_);
  const auto lists = assignablePlayers(players, signups, slotId_, search_->text());
  listed_.clear();
  guestOffer_.clear();
  const QString typed = search_->text().trimmed();
  // Creates one clickable row and returns it, so the caller can name and connect it. Rows are
  // disabled while busy_ is set, which is why createGuestAndAssign() rebuilds right after setting
  // the flag.
  auto entry = [&](char32_t icon, const ThemeColor& iconColor, const QString& text, bool trailingAdd) {
    auto* r = new kx::ClickableFrame(listHost_);
    r->setCursor(Qt::PointingHandCursor);
    r->setEnabled(!busy_);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(Spacing::s, Spacing::s, Spacing::s, Spacing::s);
    h->setSpacing(Spacing::m);
    h->addWidget(iconLabel(icon, 22, iconColor, theme, r));
    auto* name = new ElidedLabel(text, r);
    h->addWidget(name, 1);
    if (trailingAdd) h->addWidget(iconLabel(kit::icons::add, 20, onSurfaceVariantOf, theme, r));
    list_->addWidget(r);
    return r;
  };
  // The offer to create a guest stands above the matching players. Its handler captures the typed
  // text as it was when the row was drawn.
  if (lists.guestOffered) {
    guestOffer_ = l(ht::guestOffer).arg(typed);
    auto* r = entry(kit::icons::personAdd, &ColorScheme::primary, guestOffer_, false);
    r->setObjectName(QStringLiteral("GuestOffer"));
    connect(r, &kx::ClickableFrame::clicked, this, [this, typed] { createGuestAndAssign(typed); });
  }
  // The names are computed over the whole player list and not just over the matches, so a player's
  // label does not change as the search narrows.
  const auto shown = db::PlayerDisplayName::distinctNames(players);
  for (const auto* p : lists.players) {
    const QString name = shown.value(p->id, db::PlayerDisplayName::displayName(*p));
    listed_ << name;
    // A missing guest flag counts as a regular player.
    auto* r = entry(p->isGuest.value_or(false) ? kit::icons::personPin : kit::icons::personOutline, onSurfaceVariantOf,
                    name, true);
    r->setObjectName(QStringLiteral("AssignRow"));
    // The id is copied because p points into the provider's list, which may be replaced before the
    // click.
    const QString id = p->id;
    connect(r, &kx::ClickableFrame::clicked, this, [this, id] { assign(id); });
  }
  // Shown only when there is neither a player nor a guest offer; an unknown name that can become a
  // guest does not count as an empty list.
  if (lists.players.empty() && !lists.guestOffered) {
    auto* none = styledLabel(l(ht::noMorePlayers), theme.text.bodyMedium, theme, onSurfaceVariantOf, listHost_);
    none->setObjectName(QStringLiteral("NoMorePlayers"));
    none->setAlignment(Qt::AlignCenter);
    list_->addWidget(none, 1);
  }
  list_->addStretch(1);
}

// Signs the player up for this shift, asking first if it overlaps another shift the player already
// has. Write access is checked at the click, since it may have changed after the row was drawn.
void AssignPlayerDialog::assign(const QString& playerId) {
  if (!helpersWritable(c_)) return;
  auto& club = providers::clubLifeProviders(c_);
  const auto shifts = kit::listOf(club.helperSlotsProvider(tournamentId_));
  const auto signups = kit::listOf(signups_);
  QPointer<AssignPlayerDialog> self(this);
  // Kept as a callable because it runs either at once or after the user's answer, by which time
  // the dialog may be closed. It captures the player's id by value and reads the rest through
  // self.
  auto write = [self, playerId] {
    if (!self) return;
    kx::runLogged(self, [&] {
      providers::clubLifeProviders(self->c_).helperRepositoryProvider().enroll(self->organizationId_, playerId,
                                                                               self->slotId_, self->tournamentId_);
    });
    // Scheduled whether or not the write succeeded, so the list ends up showing the actual state.
    if (self) self->rebuilds_->schedule();
  };
  const auto slot =
      std::find_if(shifts.begin(), shifts.end(), [&](const db::HelperSlot& s) { return s.id == slotId_; });
  // The overlap check needs the times of this shift; if it is not among the loaded shifts, the
  // signup goes ahead without a question.
  if (slot != shifts.end()) {
    if (const auto clash = findConflict(playerId, signups, shifts, *slot)) {
      // Declining leaves everything as it was, and the list can be used for another choice.
      confirmConflict(this, *clash, [self, write](bool yes) {
        if (self && yes) write();
      });
      return;
    }
  }
  write();
}

// Creates the guest first and signs it up once its id is known. busy_ covers both steps, so a
// second click cannot create the same guest twice. A new player has no signups yet, hence no
// overlap question.
void AssignPlayerDialog::createGuestAndAssign(const QString& text) {
  if (busy_ || !helpersWritable(c_)) return;
  busy_ = true;
  rebuilds_->rebuildNow();
  const auto [first, last] = splitGuestName(text);
  NewPlayer p;
  p.firstName = first;
  p.lastName = last;
  p.organizationId = organizationId_;
  p.isGuest = true;
  QPointer<AssignPlayerDialog> self(this);
  // A failure of either step is shown here and the entries come back; a
  // guest created before a failed assignment stays and is listed.
  auto finish = [self] {
    if (!self) return;
    self->busy_ = false;
    self->search_->setText(QString());
    self->rebuilds_->rebuildNow();
  };
  QFuture<QString> created;
  // create() can fail in two ways, by throwing here or through the future it returns; both have to
  // release busy_, or the rows would stay disabled.
  try {
    created = providers::masterDataProviders(c_).playersRepositoryProvider().create(p);
  } catch (const std::exception& e) {
    showWriteFailure(this, e);
    busy_ = false;
    rebuilds_->rebuildNow();
    return;
  }
  account::whenFinished<QString>(created, this, [self, finish](QFuture<QString> f) {
    if (!self) return;
    // Checked before result(), because QFuture::result() throws the stored exception again.
    if (auto failure = account::failureOf(f)) {
      const QString raw = account::failureText(failure);
      ErrorLog::instance().record(raw, QStringLiteral("async"));
      KugelixSnackBar::showOnMessenger(self, friendlyErrorText(helpersL10n(), raw), std::nullopt, 4000,
                                       KugelixSnackBarKind::error);
      self->busy_ = false;
      self->rebuilds_->rebuildNow();
      return;
    }
    const QString id = f.result();
    // A failed signup is caught here, so finish() still runs and the guest just created can be
    // picked from the list.
    try {
      providers::clubLifeProviders(self->c_).helperRepositoryProvider().enroll(self->organizationId_, id, self->slotId_,
                                                                               self->tournamentId_);
    } catch (const std::exception& e) {
      showWriteFailure(self, e);
    }
    finish();
  });
}

void AssignPlayerDialog::show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                              const QString& slotId, const QString& organizationId, std::function<void()> closed) {
  // closed runs however the dialog ends. The ids are captured by value, while the container is
  // held by reference.
  kit::openDialog(
      from, QStringLiteral("AssignPlayerLayer"),
      [&c, tournamentId, slotId, organizationId](AppDialog& d) -> QWidget* {
        return new AssignPlayerDialog(c, tournamentId, slotId, organizationId, d);
      },
      [closed](std::optional<QVariant>) {
        if (closed) closed();
      });
}

}  // namespace kx::helpers

#include "moc_helper_dialogs.cpp"
