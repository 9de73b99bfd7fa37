/*
 * Builds the form dialog for one registration and hands the edited values back as a plain result.
 * A draft is copied into a RegistrationEditInput, the sheet fills its fields from that, and the
 * save button reads the fields into a RegistrationEditResult, which editRegistrationDraft lays
 * over the draft. The recorder and team fields both filter their suggestions through
 * matchingSuggestions and show them in panels on the content layer. Leaving without saving yields
 * none all the way up, so the caller's draft stays as it was.
 */
#include "shared/turnier_setup/registration_edit_sheet.h"

#include "shared/widgets/dialog_room.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/util/clock.h"
#include "shared/widgets/kit.h"
#include "shared/turnier_setup/random_teams.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/turnier_dialog_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/date_time_pickers.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/suggestion_panel.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/theme_scope.h"

namespace kx {

namespace dt = texts::turnierDialogs;

// Both sides are lower-cased for the comparison only, so the hits keep their own spelling: " AN"
// finds "Jan" and "Hanna". Text made of blanks counts as an empty query, since it is trimmed
// first.
QStringList matchingSuggestions(const QStringList& suggestions, const QString& typed) {
  const QString q = typed.trimmed().toLower();
  if (q.isEmpty()) return suggestions;
  QStringList out;
  for (const QString& s : suggestions)
    if (s.toLower().contains(q)) out << s;
  return out;
}

namespace {

// Turns a blank text into none, so an optional value has one form of "not given" and the result
// carries no empty string: "  " gives none, " Anna " gives "Anna".
std::optional<QString> trimmedOrNone(const QString& s) {
  const QString t = s.trimmed();
  return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Makes a line edit with a suggestion panel on `layer`. The filter holds its own copy of the list
// because it is called long after this function has returned. The edit has no parent yet; the
// caller places it. The panel goes to the end of `panels`, where the caller finds it again.
QLineEdit* suggestField(const QStringList& suggestions, QWidget* layer, std::vector<SuggestionPanel*>& panels) {
  auto* edit = new QLineEdit;
  panels.push_back(new SuggestionPanel(
      edit, layer, [suggestions](const QString& typed) { return matchingSuggestions(suggestions, typed); }));
  return edit;
}

// Puts a small caption above a field. The field is re-parented to the wrapper, so callers can pass
// one made without a parent and it goes away together with the wrapper.
QWidget* labelled(const QString& caption, QWidget* field, const AppThemeData& theme, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  col->addWidget(kit::text(caption, theme.text.bodySmall, theme, onSurfaceVariantOf, false, w));
  field->setParent(w);
  col->addWidget(field);
  return w;
}

}  // namespace

// A height of 700 gives 490; 400 would give 280 and is raised to 360; 900 would give 630 and is
// cut to 560. A height of 0, passed when there is no window, gives 360.
int registrationEditContentHeight(int windowHeight) {
  return std::clamp(int(std::lround(windowHeight * 0.7)), 360, 560);
}

// The content is built inside the callback, which works on `in` by reference. The signal handlers
// run later, so they take copies of the values they need from it and pointers to the widgets.
std::optional<RegistrationEditResult> showRegistrationEditSheet(QWidget* parent, const RegistrationEditInput& in) {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  return showAppDialog<RegistrationEditResult>(parent, [&](AppDialog& d) -> QWidget* {
    auto* outer = new QWidget;
    outer->setObjectName(QStringLiteral("RegistrationEditDialog"));
    outer->setFixedWidth(400);
    auto* outerCol = new QVBoxLayout(outer);
    outerCol->setContentsMargins(0, 0, 0, 0);
    outerCol->setSpacing(Spacing::m);
    outerCol->addWidget(
        kit::text(l(dt::editRegistration), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, outer));
    // The content: a layer of its own, so the suggestions stay inside the
    // dialog, holding the scrolling column of fields.
    auto* layer = new QWidget(outer);
    layer->setObjectName(QStringLiteral("regContent"));
    // On a small window it gives way to the title and the dialog's button
    // row, and scrolls.
    QWidget* win = parent ? parent->window() : nullptr;
    // The part reserved for title and buttons grows with the text scale, because both become
    // taller with larger text. Without a window a size of 800 by 540 is assumed.
    const int room = dialogContentRoom(win ? win->size() : QSize(800, 540)).height() - int(104 * appTextScale());
    // The wanted height gives way to the room, but not below 160: 560 wanted with 500 of room
    // gives 500, and with 100 of room gives 160.
    layer->setFixedHeight(std::max(160, std::min(registrationEditContentHeight(win ? win->height() : 0), room)));
    auto* layerCol = new QVBoxLayout(layer);
    layerCol->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(layer);
    scroll->setObjectName(QStringLiteral("regScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The column stands on the dialog's own surface.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    layerCol->addWidget(scroll);
    outerCol->addWidget(layer);
    auto* w = new QWidget;
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, Spacing::s, 0);
    col->setSpacing(Spacing::m);
    std::vector<SuggestionPanel*> panels;

    auto* name = new QLineEdit(in.playerName);
    name->setObjectName(QStringLiteral("regName"));
    CapitalizeFirstLetter::install(name);
    col->addWidget(labelled(l(dt::name), name, theme, w));

    // The date is shared by the button's text, the picker and the save handler, so it lives on the
    // heap and outlasts this callback. It starts with the registration's own time or, if there is
    // none, with the present; a date left alone keeps its time of day.
    auto date = std::make_shared<Timestamp>(in.registeredAt.value_or(Clock::instance().nowLocal()));
    auto* dateButton = new QPushButton;
    dateButton->setObjectName(QStringLiteral("regDate"));
    dateButton->setCursor(Qt::PointingHandCursor);
    auto showDate = [dateButton, date] { dateButton->setText(formatDate(u"yMd", kit::l10n().language(), *date)); };
    showDate();
    kit::bindGlyphIcon(dateButton, kit::icons::calendar, onSurfaceVariantOf, theme, 18);
    // Right-to-left layout puts the icon behind the text instead of before it.
    dateButton->setLayoutDirection(Qt::RightToLeft);
    auto* by = suggestField(in.bySuggestions, layer, panels);
    by->setObjectName(QStringLiteral("regBy"));
    by->setText(in.registeredBy.value_or(QString()));
    CapitalizeFirstLetter::install(by);
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::m);
    row->addWidget(labelled(l(dt::date), dateButton, theme, w), 1);
    row->addWidget(labelled(l(dt::recordedBy), by, theme, w), 1);
    col->addLayout(row);
    QObject::connect(dateButton, &QPushButton::clicked, w, [w, date, showDate] {
      const QDate today = Clock::instance().nowLocal().toQDateTime().date();
      // The selectable days run from 1 January five years back to 1 January five years ahead: in
      // 2024 that is 2019-01-01 to 2029-01-01. A pick replaces the whole timestamp, with midnight
      // as its time; a dismissed picker changes nothing.
      const QDate first(today.year() - 5, 1, 1), last(today.year() + 5, 1, 1);
      if (auto day = pickDate(w, date->toQDateTime().date(), first, last, kit::l10n())) {
        *date = Timestamp::fromQDateTime(QDateTime(*day, QTime(0, 0)));
        showDate();
      }
    });

    auto* team = suggestField(in.teamSuggestions, layer, panels);
    // Has to follow the team field's suggestField call directly, as that call has just put the
    // team's panel last; the drop button toggles this panel.
    SuggestionPanel* teamPanel = panels.back();
    team->setObjectName(QStringLiteral("regTeam"));
    team->setText(in.registeredTeam.value_or(QString()));
    CapitalizeFirstLetter::install(team);
    auto* teamRow = new QWidget;
    auto* th = new QHBoxLayout(teamRow);
    th->setContentsMargins(0, 0, 0, 0);
    team->setParent(teamRow);
    th->addWidget(team, 1);
    auto* drop = kit::makeIconButton(kit::icons::arrowDrop, l(dt::wishedTeam), {.parent = teamRow, .theme = &theme});
    th->addWidget(drop);
    auto* dice = kit::makeIconButton(kit::icons::dice, l(dt::randomTeamName), {.parent = teamRow, .theme = &theme});
    dice->setObjectName(QStringLiteral("regDice"));
    th->addWidget(dice);
    col->addWidget(labelled(l(dt::wishedTeam), teamRow, theme, w));
    drop->setObjectName(QStringLiteral("regTeamDrop"));
    drop->setFocusPolicy(Qt::NoFocus);  // the field's focus is what the button turns
    QObject::connect(drop, &QToolButton::clicked, teamPanel, &SuggestionPanel::toggle);
    const QStringList teamSuggestions = in.teamSuggestions;
    // The known team suggestions count as used names, so the picker does not offer them. The
    // picker returns only once the user has answered, and the field may be gone by then, hence the
    // guarded pointer.
    QObject::connect(dice, &QToolButton::clicked, w, [w, team, teamSuggestions] {
      QSet<QString> used(teamSuggestions.begin(), teamSuggestions.end());
      QPointer<QLineEdit> guard(team);
      if (auto picked = showRandomTeamNamePicker(w, used); picked && guard) guard->setText(*picked);
    });

    auto* note = new QPlainTextEdit(in.note.value_or(QString()));
    note->setObjectName(QStringLiteral("regNote"));
    note->setFixedHeight(64);
    col->addWidget(labelled(l(dt::comment), note, theme, w));

    auto* checks = new QHBoxLayout;
    auto* present = new QCheckBox(l(dt::present), w);
    present->setObjectName(QStringLiteral("regPresent"));
    present->setChecked(in.present);
    checks->addWidget(present);
    // Stays null when the waiting list is not allowed; the save handler then returns the value
    // that was passed in.
    QCheckBox* waitlist = nullptr;
    if (in.allowWaitlist) {
      waitlist = new QCheckBox(l(dt::waitingList), w);
      waitlist->setObjectName(QStringLiteral("regWaitlist"));
      waitlist->setChecked(in.waitlisted);
      checks->addWidget(waitlist);
    }
    checks->addStretch(1);
    col->addLayout(checks);
    col->addStretch(1);
    scroll->setWidget(w);
    // Must come after setWidget, which switches the automatic background of its widget on; before
    // it, this line would have no effect and the column would cover the dialog's surface.
    w->setAutoFillBackground(false);
    // The panels sit on the layer and not in the scrolled column, so they do not move with their
    // fields and have to be placed anew at each scroll step.
    for (SuggestionPanel* p : panels)
      QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, p, &SuggestionPanel::reposition);

    const QString fallbackName = in.playerName;
    const bool passedWaitlisted = in.waitlisted;
    d.addButton(l(dt::cancel), AppDialog::Button::plain);
    auto* save = d.addButton(l(dt::save), AppDialog::Button::primary,
                             [&d, name, date, by, team, note, present, waitlist, fallbackName, passedWaitlisted] {
                               RegistrationEditResult r;
                               const QString n = name->text().trimmed();
                               // A name cleared by the user falls back to the one the dialog was
                               // opened with, so editing cannot blank an existing name.
                               r.playerName = n.isEmpty() ? fallbackName : n;
                               r.registeredAt = *date;
                               r.registeredTeam = trimmedOrNone(team->text());
                               r.registeredBy = trimmedOrNone(by->text());
                               r.note = trimmedOrNone(note->toPlainText());
                               r.present = present->isChecked();
                               r.waitlisted = waitlist ? waitlist->isChecked() : passedWaitlisted;
                               d.finish(QVariant::fromValue(r));
                             });
    save->setObjectName(QStringLiteral("regSave"));
    return outer;
  });
}

// The waiting list checkbox shows because allowWaitlist keeps its default. Presence that was unset
// opens as unchecked, and after saving both presence and date are set in the draft, even if
// neither was before.
std::optional<RegistrationDraft> editRegistrationDraft(QWidget* parent, const RegistrationDraft& d,
                                                       const QString& playerName, const QStringList& bySuggestions,
                                                       const QStringList& teamSuggestions) {
  RegistrationEditInput in;
  in.note = d.note;
  in.playerName = playerName;
  in.present = d.present.value_or(false);
  in.registeredAt = d.registeredAt;
  in.registeredBy = d.registeredBy;
  in.bySuggestions = bySuggestions;
  in.registeredTeam = d.registeredTeam;
  in.teamSuggestions = teamSuggestions;
  in.waitlisted = d.waitlisted;
  auto r = showRegistrationEditSheet(parent, in);
  if (!r) return std::nullopt;
  // Starting from a copy keeps whatever else the draft holds; just the values the dialog edits are
  // overwritten.
  RegistrationDraft next = d;
  next.registeredAt = r->registeredAt;
  next.registeredTeam = r->registeredTeam;
  next.registeredBy = r->registeredBy;
  next.note = r->note;
  next.present = r->present;
  next.waitlisted = r->waitlisted;
  return next;
}

}  // namespace kx
