/*
 * Works out what the app bar tells about the active tournament and lays it out.
 * computeTournamentTitle turns the input into a model without touching widgets, and
 * TournamentTitleContent rebuilds its whole body from it when the input, the filter or the
 * appearance changes. Picks from the switcher come back as strings to choose, which passes them to
 * the caller's actions. One band keeps the content centred between the bar's other widgets,
 * another puts it in a row above the tab bar. AppBarTitle stands apart with the product name,
 * battery chip and sync button.
 */
#include "shared/widgets/app_bar_title.h"

#include "shared/style/appearance_change.h"

#include "shared/text/friendly_error.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/status_visuals.h"
#include "core/util/errors.h"
#include "core/util/text.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kugelix_logo.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/sync_button.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

QDateTime localOf(const Timestamp& t) { return t.toQDateTime().toLocalTime(); }

// Dates without a meaningful time count until their day is over: an end date of today is still
// ahead at noon.
QDateTime endOfDay(const QDate& d) { return QDateTime(d, QTime(23, 59, 59)); }

QString shortDate(const AppLocalizations& l10n, const QDate& d) {
  return l10n.locale().toString(d, QLocale::ShortFormat);
}

}  // namespace

// ---- AppBarTitle ----

namespace {
// Keeps the product name in the theme's title size: after a change of
// theme (and the style sheet's repolish that follows it) the font goes on again.
class ThemedTitleFont : public QObject {
 public:
  // The label is both parent and watched object, so the filter needs no owner and goes with the
  // label.
  explicit ThemedTitleFont(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    // A theme change can bring several style events in a row. The flag folds them into one timer
    // shot, which runs once control is back in the event loop, after the style sheet has been
    // applied.
    if (watched == label_ && e->type() == QEvent::StyleChange && !pending_) {
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        const auto& theme = currentAppTheme();
        const QFont f = theme.text.titleLarge.withWeight(600).toFont(theme.fontFamily);
        // Compared first, so an unchanged font does not cause another layout pass.
        if (label_->font() != f) label_->setFont(f);
      });
    }
    // The event is only observed; the label still has to handle it.
    return false;
  }

 private:
  QLabel* label_;
  bool pending_ = false;
};
}  // namespace

// Takes over `syncButton`, which may be null, by making itself its parent. The battery chip is
// built in any case and setBatteryLevel, called last, decides whether it shows, so later level
// changes need no new widgets.
AppBarTitle::AppBarTitle(SupabaseSyncButton* syncButton, std::optional<int> batteryLevel, const AppThemeData& theme,
                         const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), l10n_(l10n) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new KugelixLogo(30, theme, this));
  auto* name = new ElidedLabel(l10n(texts::shared::productName), this);
  name->setObjectName(QStringLiteral("AppBarTitle"));
  name->setFont(theme.text.titleLarge.withWeight(600).toFont(theme.fontFamily));
  new ThemedTitleFont(name);
  kit::bindColour(
      name, QPalette::WindowText,
      [](const AppThemeData& t) { return t.appBar.foreground.isValid() ? t.appBar.foreground : t.scheme.onSurface; },
      theme);
  name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row->addWidget(name, 0);
  battery_ = new QWidget(this);
  battery_->setAutoFillBackground(false);
  battery_->setStyleSheet(
      QStringLiteral("background: %1; border-radius: 10px;").arg(cssColor(theme.scheme.errorContainer)));
  auto* b = new QHBoxLayout(battery_);
  b->setContentsMargins(6, 1, 8, 1);
  battery_->setFixedHeight(22);
  battery_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  b->setSpacing(2);
  auto* bi = iconLabel(kit::icons::batteryAlert, 14, &ColorScheme::onErrorContainer, theme, battery_);
  // The chip's style sheet has no selector and so reaches its children too. Icon and text clear
  // the background again, or each would paint its own rounded patch.
  bi->setStyleSheet(QStringLiteral("background: transparent;"));
  b->addWidget(bi);
  batteryText_ =
      styledLabel(QString(), theme.text.labelSmall.withWeight(700), theme, &ColorScheme::onErrorContainer, battery_);
  batteryText_->setStyleSheet(QStringLiteral("background: transparent;"));
  b->addWidget(batteryText_);
  row->addWidget(battery_, 0, Qt::AlignVCenter);
  if (syncButton) {
    syncButton->setParent(this);
    row->addWidget(syncButton);
  }
  row->addStretch(1);
  setBatteryLevel(batteryLevel);
}

// A level of 15 shows the chip, 16 or no level hides it. While it is hidden, text and tooltip keep
// their last values; they are set again before they matter.
void AppBarTitle::setBatteryLevel(std::optional<int> level) {
  const bool low = level && *level <= 15;
  battery_->setVisible(low);
  if (!low) return;
  const QString pct = QString::number(*level) + QLatin1Char('%');
  batteryText_->setText(pct);
  battery_->setToolTip(l10n_(texts::widgets::batteryLowPrefix) + pct);
}

// ---- the rules ----

QString relativeDayText(const AppLocalizations& l10n, int days, bool shortForm) {
  using namespace texts::widgets;
  // Dates already past read as today as well, so no negative count appears. From two days on the
  // number stands between a prefix and a suffix, the latter short or long.
  if (days <= 0) return l10n(today);
  if (days == 1) return l10n(tomorrow);
  return l10n(inPrefix) + QString::number(days) + l10n(shortForm ? daysShortSuffix : daysLongSuffix);
}

// Computes all the title shows from the input alone, with `in.now` as the clock, so the same input
// gives the same model. Without an active tournament the model keeps its defaults. The steps build
// on each other: upcoming dates, then the next date, then the days left, then urgency.
TournamentTitleModel computeTournamentTitle(const TournamentTitleInput& in, const AppLocalizations& l10n) {
  TournamentTitleModel m;
  if (!in.active) return m;
  const db::Tournament& t = *in.active;
  const QDateTime now = in.now.toLocalTime();
  const QDate today = now.date();

  for (const auto& d : in.deadlines) {
    if (d.processedAt) continue;
    const QDateTime at = localOf(d.deadlineAt);
    // Deadlines are compared to the exact time, unlike the end dates below. The first open one in
    // list order becomes the next date, so the list is expected in ascending order; only type 1
    // looks for the earliest further down.
    if (at <= now) continue;
    if (!m.nextDate) m.nextDate = at;
    m.upcoming.push_back(at);
  }
  if (t.endDate) {
    const QDateTime end = endOfDay(localOf(*t.endDate).date());
    if (end > now) m.tournamentEnd = end;
  }
  // The tournament's end is the fallback only when no deadline is ahead. It is kept out of
  // `upcoming`, because the tooltip gives it a line of its own.
  if (!m.nextDate) m.nextDate = m.tournamentEnd;
  if (t.type == 1) {
    for (const auto& p : in.phaseDates) {
      // A phase may lack its start, its end or both; the loop passes over what is missing.
      for (const auto& ts : {p.startAt, p.endAt}) {
        if (!ts) continue;
        const QDateTime at = endOfDay(localOf(*ts).date());
        if (at > now) m.upcoming.push_back(at);
      }
    }
    // Phase dates can come before the first deadline or before the fallback just set. With the
    // tournament ending on the 30th and a phase on the 10th, the 10th becomes the next date.
    for (const auto& u : m.upcoming)
      if (!m.nextDate || u < *m.nextDate) m.nextDate = u;
  }
  std::stable_sort(m.upcoming.begin(), m.upcoming.end());
  // Counts calendar days, not spans of 24 hours: from 23:00 today to 01:00 tomorrow is one day.
  if (m.nextDate) m.daysLeft = static_cast<int>(today.daysTo(m.nextDate->date()));

  // The start of the current stretch: the latest deadline already past, processed or not, or the
  // tournament's start if none came after it. Only games played later than this count as played
  // for the next date.
  QDateTime lastMark = localOf(t.startDate);
  for (const auto& d : in.deadlines) {
    const QDateTime at = localOf(d.deadlineAt);
    if (at < now && at > lastMark) lastMark = at;
  }
  bool played = false;
  for (const auto& p : in.gamesPlayedAt)
    if (p && localOf(*p) > lastMark) played = true;
  // The null test comes first because `daysLeft` is filled only with a next date. Three days left
  // and no game since the last mark is urgent; four days left, or one such game, is not.
  m.urgent = m.nextDate && *m.daysLeft <= 3 && !played;
  if (m.daysLeft) m.dayText = relativeDayText(l10n, *m.daysLeft, in.narrow);

  const bool director = in.role == 2 && !in.managedIds.isEmpty();
  // The list is narrowed only when the filter is on and the user is a director with managed
  // tournaments; a filter left on for anyone else has no effect.
  for (const auto& s : in.switchable)
    if (!(in.onlyDirector && director) || in.managedIds.contains(s.id)) m.switcherList.push_back(s);
  const bool admin = in.role == 1 || in.role == 3;
  // A missing test flag counts as a real tournament, here and where the badge is put before a
  // name.
  m.statusButton = admin && t.isTest.value_or(false);
  // Counts the unfiltered list. If the filter leaves a single row, the switcher stays, and with it
  // the way to turn the filter off again.
  m.showSwitcher = in.switchable.size() > 1 || in.canManage;
  // A narrow bar drops the edit button, but `editItem` keeps the same action within reach in the
  // switcher.
  m.editButton = in.canManage && !in.narrow;
  m.newMenu = in.canCreate;
  m.directorFilterItem = director;
  m.editItem = in.canManage;
  m.realBadges = admin;
  return m;
}

QString deadlineTooltipHtml(const TournamentTitleModel& m, const QDate& today, const AppLocalizations& l10n) {
  using namespace texts::widgets;
  // Escaped as a whole after it is put together, because the result goes into rich text and the
  // translated parts are plain text.
  auto line = [&](const QDateTime& at) {
    return (shortDate(l10n, at.date()) + QStringLiteral(" (") +
            relativeDayText(l10n, static_cast<int>(today.daysTo(at.date())), false) + QLatin1Char(')'))
        .toHtmlEscaped();
  };
  QString html = QStringLiteral("<b>") + l10n(upcomingDeadlines).toHtmlEscaped() + QStringLiteral("</b><br>");
  for (const auto& u : m.upcoming) html += QStringLiteral("•&nbsp;&nbsp;") + line(u) + QStringLiteral("<br>");
  if (m.tournamentEnd)
    html += QStringLiteral("•&nbsp;&nbsp;") + l10n(tournamentEnd).toHtmlEscaped() + QStringLiteral(": ") +
            line(*m.tournamentEnd);
  return html;
}

// ---- TournamentTitleContent ----

namespace {

// Lets clicks fall through to the button beneath, which would otherwise not react where a label
// covers it.
QLabel* transparentLabel(QLabel* l) {
  l->setAttribute(Qt::WA_TransparentForMouseEvents);
  l->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
  return l;
}

// A button whose face is its own layout of labels.
class FaceButton : public QToolButton {
 public:
  using QToolButton::QToolButton;
  // The button has no text or icon of its own, so its base size would ignore the labels. The small
  // fixed least width lets the name be cut short instead of holding the bar open.
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QToolButton::sizeHint(); }
  QSize minimumSizeHint() const override {
    return layout() ? QSize(80, layout()->minimumSize().height()) : QToolButton::minimumSizeHint();
  }
};

class DeadlineIndicator : public QWidget {
 public:
  DeadlineIndicator(QString html, QWidget* parent) : QWidget(parent), html_(std::move(html)) {
    setCursor(Qt::WhatsThisCursor);
    setToolTip(html_);
  }

 protected:
  // The tooltip otherwise needs a resting mouse pointer; this also shows it for a click or tap,
  // for six seconds.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QToolTip::showText(e->globalPosition().toPoint(), html_, this, rect(), 6000);
  }

 private:
  QString html_;
};

}  // namespace

// The outer layout has to exist before rebuild, which adds the body to it. It stays for the
// widget's life; only the body is replaced.
TournamentTitleContent::TournamentTitleContent(TournamentTitleInput input, TournamentTitleActions actions,
                                               const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), in_(std::move(input)), actions_(std::move(actions)), theme_(theme), l10n_(l10n) {
  followTheme(this, theme_);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  followAppearance(this, [this] { rebuild(); });
  rebuild();
}

void TournamentTitleContent::setInput(TournamentTitleInput input) {
  in_ = std::move(input);
  rebuild();
}

// Needs an active tournament, which rebuild checks before it calls this. Returns a plain icon with
// the status as tooltip, or, when the model allows changing it, a button that opens the status
// menu.
QWidget* TournamentTitleContent::statusElement(QWidget* parent) {
  const db::Tournament& t = *in_.active;
  const int phase = static_cast<int>(t.roundPhase.value_or(0));
  const StatusVisual v = tournamentStatusVisual(theme_, static_cast<int>(t.status), phase);
  const QString label = actions_.statusLabel ? actions_.statusLabel(static_cast<int>(t.status), phase) : QString();
  if (!model_.statusButton) {
    auto* icon = iconLabel(v.icon.codePoint, 22, v.color, parent);
    icon->setToolTip(label);
    return icon;
  }
  auto* b = new QToolButton(parent);
  b->setFont(materialIconFont(22));
  b->setText(materialIconText(v.icon.codePoint));
  b->setToolTip(l10n_(texts::widgets::statusTooltip));
  b->setAutoRaise(true);
  b->setFixedSize(26, 26);
  b->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; padding: 0; }")
                       .arg(cssColor(v.color)));
  connect(b, &QToolButton::clicked, this, [this, b] {
    QMenu* menu = buildStatusMenu();
    menu->exec(b->mapToGlobal(QPoint(0, b->height())));
    menu->deleteLater();
  });
  return b;
}

// Offers the statuses in a chosen order rather than by number. The current one shows a tick in
// place of its icon; with no active tournament, -1 matches none. Without a label function the bare
// number is shown.
QMenu* TournamentTitleContent::buildStatusMenu() {
  auto* menu = new QMenu(this);
  const int current = in_.active ? static_cast<int>(in_.active->status) : -1;
  for (int s : {0, 6, 1, 2, 5, 4}) {
    const StatusVisual v = tournamentStatusVisual(theme_, s, 0);
    const QString label = actions_.statusLabel ? actions_.statusLabel(s, 0) : QString::number(s);
    QAction* a = menu->addAction(materialIconText(s == current ? kit::icons::check : v.icon.codePoint) +
                                 QStringLiteral("  ") + label);
    a->setData(s);
    connect(a, &QAction::triggered, this, [this, s] { chooseStatus(s); });
  }
  return menu;
}

void TournamentTitleContent::chooseStatus(int status) {
  if (!in_.active || !actions_.setStatus) return;
  // setStatus is the caller's code and may replace the input or delete this widget. Hence the
  // guard, and the copy of the id taken before the call.
  QPointer<TournamentTitleContent> self(this);
  const QString id = in_.active->id;
  try {
    actions_.setStatus(status);
  } catch (const StateError&) {
    if (self)
      KugelixSnackBar::showOnMessenger(this,
                                       notDrawnText(l10n_, in_.active->type, in_.active->tournamentSystem.value_or(0)),
                                       std::nullopt, 4000, KugelixSnackBarKind::error);
    return;
  }
  // After a change to status 2 the tournament is selected too, by the id saved above. A StateError
  // has already returned by then, so a refused change selects nothing.
  if (self && status == 2 && actions_.select) actions_.select(id);
}

// Returns null when there is nothing to switch. Each action carries a string as its data, either a
// tournament's id or one of two markers, and choose tells them apart. The menu is a child of this
// widget.
QMenu* TournamentTitleContent::buildSwitcherMenu() {
  if (!model_.showSwitcher || !in_.active) return nullptr;
  auto* menu = new QMenu(this);
  if (model_.directorFilterItem) {
    QAction* a = menu->addAction(l10n_(texts::widgets::directorOnly));
    a->setCheckable(true);
    a->setChecked(in_.onlyDirector);
    a->setData(kOnlyDirectorItem);
    menu->addSeparator();
  }
  for (const auto& t : model_.switcherList) {
    QString text = t.name;
    if (model_.realBadges && !t.isTest.value_or(false))
      text = l10n_(texts::widgets::realBadge) + QStringLiteral("  ") + text;
    QAction* a = menu->addAction(text);
    a->setCheckable(true);
    a->setChecked(t.id == in_.active->id);
    a->setData(t.id);
    if (t.id == in_.active->id) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
    }
  }
  if (model_.editItem) {
    // The separator is needed only with tournaments above it; an empty list would leave a line
    // that divides nothing.
    if (!model_.switcherList.empty()) menu->addSeparator();
    QAction* a = menu->addAction(materialIconText(kit::icons::edit) + QStringLiteral("  ") +
                                 l10n_(texts::widgets::editTournament));
    a->setData(kEditTournamentItem);
  }
  connect(menu, &QMenu::triggered, this, [this](QAction* a) { choose(a->data().toString()); });
  return menu;
}

// Both sides go through the same normalisation, so they are compared in the same form. A query
// that comes out empty fits each name.
bool switcherNameFits(const QString& name, const QString& query) {
  const QString q = normalizeMatchName(query);
  return q.isEmpty() || normalizeMatchName(name).contains(q);
}

// The popup is placed before it is shown, so it does not appear elsewhere first, and takes the
// focus afterwards. It deletes itself on closing, so the returned pointer must not be kept beyond
// that.
TournamentSwitcherPopup* TournamentTitleContent::openSwitcher() {
  if (!model_.showSwitcher || !in_.active || !switcher_) return nullptr;
  auto* popup = new TournamentSwitcherPopup(this);
  popup->place(switcher_);
  popup->show();
  popup->search()->edit()->setFocus(Qt::PopupFocusReason);
  return popup;
}

namespace {
constexpr int kSwitcherRows = 10;
constexpr int kIdRole = Qt::UserRole + 1;
}  // namespace

// Built as a child of the content, not of its body: toggling the filter rebuilds the body while
// this popup stays open. It reads the content's model on each refill and keeps no list of its own.
// The first refill comes last, as it uses the list and the empty label.
TournamentSwitcherPopup::TournamentSwitcherPopup(TournamentTitleContent* content)
    : QFrame(content, Qt::Popup), content_(content) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("TournamentSwitcher"));
  const AppThemeData& theme = content->theme_;
  const LiveLocalizations& l10n = content->l10n_;
  setAttribute(Qt::WA_WindowPropagation);  // the bar's palette and font
  setAutoFillBackground(true);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  lay->setSpacing(6);
  if (content->model_.directorFilterItem) {
    director_ = new QCheckBox(l10n(texts::widgets::directorOnly), this);
    // Set before the signal is connected. choose flips the flag instead of taking a value, so a
    // signal from this first setting would turn the filter round.
    director_->setChecked(content->in_.onlyDirector);
    connect(director_, &QCheckBox::toggled, this, [this] {
      // choose recomputes the model right away, so the refill after it already sees the new list.
      // The other order would show the old one.
      content_->choose(kOnlyDirectorItem);
      refill();
    });
    lay->addWidget(director_);
  }
  search_ = new SearchField(
      l10n(texts::widgets::searchTournament), [this](const QString&) { refill(); }, theme, l10n, this);
  lay->addWidget(search_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("SwitcherList"));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setTextElideMode(Qt::ElideRight);
  lay->addWidget(list_, 1);
  kit::makeKeyItemList(
      list_,
      [this](int row) {
        // The row number comes from outside, so one that no longer exists is ignored.
        if (auto* item = list_->item(row)) take(item->data(kIdRole).toString());
      },
      search_->edit());
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { take(item->data(kIdRole).toString()); });
  // Enter with no row walked to takes the first that fits.
  connect(search_->edit(), &QLineEdit::returnPressed, this, [this] {
    if (list_->count() > 0) take(list_->item(0)->data(kIdRole).toString());
  });
  empty_ = new QLabel(l10n(texts::widgets::noTournamentFits), this);
  empty_->setAlignment(Qt::AlignCenter);
  lay->addWidget(empty_);
  if (content->model_.editItem) {
    auto* edit = new QPushButton(
        materialIconText(kit::icons::edit) + QStringLiteral("  ") + l10n(texts::widgets::editTournament), this);
    edit->setFlat(true);
    connect(edit, &QPushButton::clicked, this, [this] { take(kEditTournamentItem); });
    edit_ = edit;
    lay->addWidget(edit);
  }
  refill();
}

// At least 32, growing with the font: a text height of 16 gives 32, one of 24 gives 36.
int TournamentSwitcherPopup::rowHeight() const { return std::max(32, list_->fontMetrics().height() + 12); }

QStringList TournamentSwitcherPopup::shownIds() const {
  QStringList out;
  for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->data(kIdRole).toString();
  return out;
}

// Fills the list again from the model and the search text, then sets the current row and the
// height. It runs for each change of the search and of the filter.
void TournamentSwitcherPopup::refill() {
  const auto& m = content_->model_;
  const QString activeId = content_->in_.active ? content_->in_.active->id : QString();
  const QString query = search_->text();
  const LiveLocalizations& l10n = content_->l10n_;
  list_->clear();
  for (const auto& t : m.switcherList) {
    if (!switcherNameFits(t.name, query)) continue;
    QString text = t.name;
    if (m.realBadges && !t.isTest.value_or(false)) text = l10n(texts::widgets::realBadge) + QStringLiteral("  ") + text;
    auto* item = new QListWidgetItem(text, list_);
    item->setData(kIdRole, t.id);
    item->setToolTip(t.name);
    item->setSizeHint(QSize(0, rowHeight()));
    if (t.id == activeId) {
      QFont f = list_->font();
      f.setBold(true);
      item->setFont(f);
      // Only without a search does the active tournament become the current row; while searching,
      // the first match does, in line with what Enter takes.
      if (query.trimmed().isEmpty()) list_->setCurrentItem(item);
    }
  }
  // Also covers an active tournament that the filter has left out. An empty list has no current
  // row.
  if (!list_->currentItem() && list_->count() > 0) list_->setCurrentRow(0);
  if (auto* cur = list_->currentItem()) list_->scrollToItem(cur, QAbstractItemView::PositionAtCenter);
  // List and message take turns, so one of the two is always shown.
  list_->setVisible(list_->count() > 0);
  empty_->setVisible(list_->count() == 0);
  fitHeight();
}

// Gives the list room for one to ten rows. With 32 per row and 800 of free screen height, ten rows
// need 320 plus the frame, but 800 / 2 - 120 leaves 280, so the list scrolls. On very low screens
// three rows remain.
void TournamentSwitcherPopup::fitHeight() {
  const int rowH = rowHeight();
  const int rows = std::clamp(list_->count(), 1, kSwitcherRows);
  int listH = rows * rowH + 2 * list_->frameWidth();
  // Never past the screen's free area below (or above) the anchor.
  if (QScreen* sc = screen()) {
    const int room = sc->availableGeometry().height() / 2 - 120;
    listH = std::min(listH, std::max(room, 3 * rowH));
  }
  list_->setFixedHeight(listH);
  // Before the first show, place sets the size. Afterwards only the height follows the list, so
  // the popup does not change width while someone types.
  if (isVisible()) resize(width(), sizeHint().height());
}

// Sizes the popup to its anchor: 80 wider, between 280 and 420. An anchor of 200 gives 280, one of
// 300 gives 380 and one of 400 gives 420, where the screen is wide enough.
void TournamentSwitcherPopup::place(QWidget* anchor) {
  const QRect avail = anchor->screen() ? anchor->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
  const int w = std::clamp(anchor->width() + 80, 280, std::min(420, avail.width() - 16));
  resize(w, sizeHint().height());
  QPoint at = anchor->mapToGlobal(QPoint(0, anchor->height() + 2));
  // With too little room below, the popup goes above the anchor, but not past the top of the
  // screen. This needs the final height, so the resize comes first.
  if (at.y() + height() > avail.bottom())
    at.setY(std::max(avail.top(), anchor->mapToGlobal(QPoint()).y() - height() - 2));
  // Keeps 8 clear of the sides. The inner max holds the upper bound at or above the lower one, as
  // std::clamp requires, even if the popup is nearly as wide as the screen.
  at.setX(std::clamp(at.x(), avail.left() + 8, std::max(avail.left() + 8, avail.right() - w - 8)));
  move(at);
}

void TournamentSwitcherPopup::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QFrame::keyPressEvent(e);
}

void TournamentSwitcherPopup::take(const QString& value) {
  // Everything still needed is taken into locals before close, because this popup deletes itself
  // on closing. The pick is passed on last, so an editor or a new selection does not start with
  // the popup still open.
  QPointer<TournamentTitleContent> content(content_);
  close();
  if (content) content->choose(value);
}

// The single entry for picks from menu and popup. The two markers are tested before ids, and
// picking the tournament that is already active does nothing.
void TournamentTitleContent::choose(const QString& value) {
  if (!in_.active) return;
  if (value == kEditTournamentItem) {
    if (actions_.edit) actions_.edit();
  } else if (value == kOnlyDirectorItem) {
    // Flipped here at once, so the list changes without waiting for new input. A later setInput
    // replaces the flag with the caller's value.
    in_.onlyDirector = !in_.onlyDirector;
    if (actions_.setOnlyDirector) actions_.setOnlyDirector(in_.onlyDirector);
    rebuild();
  } else if (value != in_.active->id) {
    if (actions_.select) actions_.select(value);
  }
}

bool TournamentTitleContent::eventFilter(QObject* watched, QEvent* event) {
  // A long press on the title part opens the editor for those who may manage.
  if (watched == titlePart_ && in_.canManage) {
    static QElapsedTimer pressed;
    if (event->type() == QEvent::MouseButtonPress) pressed.start();
    // A press of at least 500 ms opens the editor; a shorter one passes on and stays an ordinary
    // click. The timer is made invalid so that a release without a new press cannot count again.
    if (event->type() == QEvent::MouseButtonRelease && pressed.isValid() && pressed.elapsed() >= 500) {
      pressed.invalidate();
      if (actions_.edit) actions_.edit();
      // Returning true keeps the release from the button, so no click follows and the switcher
      // stays shut. The button would then look pressed, so it is lifted by hand.
      if (auto* b = qobject_cast<QToolButton*>(watched)) b->setDown(false);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Replaces the body as a whole instead of updating parts. Deleting the old one deletes the buttons
// and indicator in it, so the pointers to them are cleared before anything can return early.
void TournamentTitleContent::rebuild() {
  model_ = computeTournamentTitle(in_, l10n_);
  delete body_;
  body_ = nullptr;
  indicator_ = nullptr;
  switcher_ = nullptr;
  edit_ = nullptr;
  titlePart_ = nullptr;
  if (!in_.active) {
    hide();
    return;
  }
  // Undoes the hide from a time without a tournament. Without a parent, show would open this
  // widget as a window of its own, so it waits for one.
  if (isHidden() && parentWidget()) show();
  body_ = new QWidget(this);
  layout()->addWidget(body_);
  auto* row = new QHBoxLayout(body_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  const db::Tournament& t = *in_.active;
  QFont nameFont = theme_.text.titleMedium.withWeight(model_.showSwitcher ? 700 : 600).toFont(theme_.fontFamily);
  if (in_.narrow) nameFont.setPixelSize(18);

  if (model_.showSwitcher) {
    switcher_ = new FaceButton(body_);
    switcher_->setToolTip(l10n_(texts::widgets::switchTournament));
    switcher_->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border: 1px solid %2; border-radius: 12px; }")
            .arg(cssColor(theme_.scheme.primaryContainer), cssColor(withOpacity(theme_.scheme.primary, 0.25))));
    switcher_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* face = new QHBoxLayout(switcher_);
    face->setContentsMargins(8, 4, 4, 4);
    face->setSpacing(6);
    // Unlike the name and the arrow, the status is not made transparent for the mouse: as a button
    // it has to take its own clicks inside the larger one.
    QWidget* status = statusElement(switcher_);
    face->addWidget(status);
    auto* name = new ElidedLabel(t.name, switcher_);
    name->setFont(nameFont);
    setLabelColor(name, &ColorScheme::onPrimaryContainer, theme_);
    face->addWidget(transparentLabel(name), 1);
    face->addWidget(
        transparentLabel(iconLabel(kit::icons::arrowDrop, 20, &ColorScheme::onPrimaryContainer, theme_, switcher_)));
    switcher_->setMinimumHeight(36);
    switcher_->setMinimumWidth(80);
    connect(switcher_, &QToolButton::clicked, this, [this] { openSwitcher(); });
    titlePart_ = switcher_;
  } else {
    titlePart_ = new QWidget(body_);
    auto* r = new QHBoxLayout(titlePart_);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(6);
    r->addWidget(statusElement(titlePart_));
    auto* name = new ElidedLabel(t.name, titlePart_);
    name->setFont(nameFont);
    setLabelColor(name, &ColorScheme::onSurface, theme_);
    r->addWidget(name, 1);
  }
  // The title part is new after each rebuild, so the filter for the long press has to be put on
  // again.
  titlePart_->installEventFilter(this);
  row->addWidget(titlePart_, 1);

  if (model_.editButton) {
    edit_ = new QToolButton(body_);
    edit_->setAutoRaise(true);
    edit_->setFont(materialIconFont(20));
    edit_->setText(materialIconText(kit::icons::edit));
    edit_->setToolTip(l10n_(texts::widgets::editTournament));
    edit_->setFixedSize(32, 32);
    connect(edit_, &QToolButton::clicked, this, [this] {
      if (actions_.edit) actions_.edit();
    });
    row->addWidget(edit_);
  }
  if (model_.newMenu) {
    auto* b = new QToolButton(body_);
    b->setToolTip(l10n_(texts::widgets::newTournament));
    b->setFont(materialIconFont(18));
    b->setText(materialIconText(kit::icons::add) + materialIconText(kit::icons::arrowDrop));
    b->setFixedSize(52, 28);
    b->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: %2; border: none; border-radius: 14px; padding: 0; }")
            .arg(cssColor(theme_.scheme.secondaryContainer), cssColor(theme_.scheme.onSecondaryContainer)));
    connect(b, &QToolButton::clicked, this, [this, b] {
      QMenu menu(this);
      QAction* full = menu.addAction(materialIconText(kit::icons::trophy) + QStringLiteral("  ") +
                                     l10n_(texts::widgets::typeTournament));
      QAction* mini = menu.addAction(materialIconText(kit::icons::flash) + QStringLiteral("  ") +
                                     l10n_(texts::widgets::typeMiniTournament));
      QAction* chosen = menu.exec(b->mapToGlobal(QPoint(0, b->height())));
      // exec returns null when the menu is dismissed, which matches neither action. The caller
      // gets 4 for the first item and 2 for the second.
      if (!actions_.create) return;
      if (chosen == full) actions_.create(4);
      if (chosen == mini) actions_.create(2);
    });
    row->addWidget(b);
  }
  // No date ahead means no indicator, and `indicator_` stays null. Urgency changes both colour and
  // weight of the date and the day text.
  if (model_.nextDate) {
    auto* ind = new DeadlineIndicator(deadlineTooltipHtml(model_, in_.now.toLocalTime().date(), l10n_), body_);
    auto* r = new QHBoxLayout(ind);
    r->setContentsMargins(4, 0, 0, 0);
    r->setSpacing(4);
    r->addWidget(iconLabel(kit::icons::schedule, 15,
                           model_.urgent ? ThemeColor(&ColorScheme::error) : ThemeColor(&ColorScheme::outline), theme_,
                           ind));
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    const int weight = model_.urgent ? 600 : 400;
    col->addWidget(
        styledLabel(shortDate(l10n_, model_.nextDate->date()), theme_.text.titleSmall.withWeight(weight), theme_,
                    model_.urgent ? ThemeColor(&ColorScheme::error) : ThemeColor(&ColorScheme::outline), ind));
    if (model_.dayText)
      col->addWidget(styledLabel(*model_.dayText, theme_.text.labelSmall.withWeight(weight), theme_,
                                 model_.urgent ? ThemeColor(&ColorScheme::error) : ThemeColor(&ColorScheme::outline),
                                 ind));
    r->addLayout(col);
    indicator_ = ind;
    row->addWidget(ind);
  }
}

// ---- bands ----

AppBarTournamentTitle::AppBarTournamentTitle(TournamentTitleContent* content, QWidget* parent)
    : QWidget(parent), content_(content) {
  // The band becomes the content's owner. It also watches its own parent, since that is where the
  // arrival and removal of neighbours is reported.
  content_->setParent(this);
  setFixedHeight(56);
  if (parent) parent->installEventFilter(this);
  watchSiblings();
}

// The least room kept free on each side: 24 percent of the width, within limits. A width of 520
// gives 124, one of 1000 gives 168 instead of 240.
int AppBarTournamentTitle::sideInset(int width) { return std::clamp(static_cast<int>(width * 0.24), 64, 168); }

QSize AppBarTournamentTitle::sizeHint() const { return {600, 56}; }

void AppBarTournamentTitle::showEvent(QShowEvent*) { relayout(); }

void AppBarTournamentTitle::resizeEvent(QResizeEvent*) { relayout(); }

namespace {
// A widget that only lays out others (the bar's title: logo, name, sync
// button and a stretch) takes the room of what it shows, not all the room
// its layout was given; a control takes all of its own.
bool holdsOnlyOthers(const QWidget* w) { return w->layout() && !qobject_cast<const QAbstractButton*>(w); }

// What `w` shows, in its parent's coordinates.
QRect takenBy(const QWidget* w) {
  // An empty rectangle adds nothing to a union, so a hidden neighbour takes no room.
  if (w->isHidden() || w->width() <= 0) return {};
  if (!holdsOnlyOthers(w)) return w->geometry();
  // Joins what the children show, level by level, then moves the result into the parent's
  // coordinates. A title 600 wide whose last visible child ends at 200 takes only those 200.
  // Windows are passed over, as their position is not relative to `w`.
  QRect r;
  for (const auto* k : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!k->isWindow()) r |= takenBy(k);
  return r.translated(w->pos());
}

}  // namespace

// The bar's title and actions move and grow with its layout (a text size,
// an action added later, the battery chip showing): the band follows them,
// down into the widgets that only lay out others.
void AppBarTournamentTitle::watchSiblings() {
  if (!parentWidget()) return;
  std::function<void(QWidget*)> watch = [&](QWidget* w) {
    // Runs again after each change of children, so the filter is taken off first and stays
    // installed once per widget.
    w->removeEventFilter(this);
    w->installEventFilter(this);
    if (holdsOnlyOthers(w))
      for (auto* k : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) watch(k);
  };
  for (auto* w : parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w != this) watch(w);
}

bool AppBarTournamentTitle::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
      // A child is reported while it may still be under construction, so it is looked at on the
      // next turn of the event loop. The flag folds several additions into one pass.
      if (!rewatchPending_) {
        rewatchPending_ = true;
        QTimer::singleShot(0, this, [this] {
          rewatchPending_ = false;
          watchSiblings();
          relayout();
        });
      }
      break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      // The parent is watched for its children only; when its size changes this band's size,
      // resizeEvent lays out anew.
      if (watched != parentWidget()) relayout();
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

// The content asks for another size (a longer name, a minimum set on it).
bool AppBarTournamentTitle::event(QEvent* e) {
  if (e->type() == QEvent::LayoutRequest) relayout();
  return QWidget::event(e);
}

// Finds the content's place in a band 56 high, or an empty rectangle if it does not fit. With
// width 1000, sides at 200 and 900 and a hint of 300, the inset is 208 and the content starts at
// 350, in the exact centre. With width 600, sides at 200 and 500 and the same hint, only 208 to
// 492 is free, so it shrinks to 284 and starts at 208.
QRect AppBarTournamentTitle::placeContent(int width, int left, int right, QSize hint, int minimumWidth) {
  constexpr int gap = 8;
  const int y = (56 - hint.height()) / 2;
  // Whole and centred while it can be, between insets wide enough for both sides.
  const int inset = std::max({sideInset(width), left + gap, width - right + gap});
  const int avail = width - 2 * inset;
  if (avail >= hint.width()) return {inset + (avail - hint.width()) / 2, y, hint.width(), hint.height()};
  // Else as much of it as the bar leaves free, as near the centre as that
  // lets it be: a name cut short only where the free room ends, not where
  // the centred band would (a bar with many actions on one side).
  const int from = std::max(left + gap, 0), to = std::min(right - gap, width);
  if (to - from < minimumWidth) return {};
  const int w = std::min(to - from, hint.width());
  return {std::clamp((width - w) / 2, from, to - w), y, w, hint.height()};
}

// Measures the neighbours and places or hides the content. Below a width of 520, or without a
// tournament, it is hidden without measuring.
void AppBarTournamentTitle::relayout() {
  const bool show = width() >= 520 && content_->hasTournament();
  if (!show) {
    content_->setVisible(false);
    return;
  }
  int left = 0, right = width();
  if (QWidget* bar = parentWidget())
    for (const auto* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w == this) continue;
      // takenBy answers in the bar's coordinates; subtracting this band's position turns them into
      // its own, which placeContent expects.
      const QRect g = takenBy(w).translated(-pos());
      if (g.isEmpty()) continue;
      // The side is decided by the neighbour's centre. The innermost edge on each side wins:
      // neighbours ending at 80 and 200 on the left leave the room from 200 on.
      if (g.center().x() < width() / 2) left = std::max(left, g.right() + 1);
      else right = std::min(right, g.left());
    }
  // The least and wished widths count a minimum set on the content itself.
  const int least = std::max(content_->minimumSizeHint().width(), content_->minimumWidth());
  const QSize hint = content_->sizeHint().expandedTo(content_->minimumSize());
  const QRect at = placeContent(width(), left, right, hint, least);
  content_->setVisible(!at.isNull());
  // The content is a child of this band, which watchSiblings skips, so moving or showing it does
  // not lead back here through the filter.
  if (!at.isNull()) content_->setGeometry(at);
}

// The band takes over the content and gives it its own row. `tabBar` may be null; the widget is
// then just that row.
AppBarTournamentBottom::AppBarTournamentBottom(TournamentTitleContent* content, QWidget* tabBar, QWidget* parent)
    : QWidget(parent), tabBar_(tabBar) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* band = new QWidget(this);
  band->setFixedHeight(44);
  auto* r = new QHBoxLayout(band);
  r->setContentsMargins(16, 0, 16, 0);
  content->setParent(band);
  r->addWidget(content, 0, Qt::AlignCenter);
  col->addWidget(band);
  if (tabBar) col->addWidget(tabBar);
}

// The 44 is the band's fixed height from the constructor; the two have to change together, or the
// height told here would not match the rows.
int AppBarTournamentBottom::preferredHeight() const { return 44 + (tabBar_ ? tabBar_->sizeHint().height() : 0); }

}  // namespace kx

#include "moc_app_bar_title.cpp"
