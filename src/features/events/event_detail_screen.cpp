/*
 * Shows one date of a club event with its answers, and lets people answer, add guests, check in,
 * remind, cancel or delete as their rights allow. rebuild() is the centre: it finds the date and
 * its event in the watched streams, computes figures_, and gives a header and a list of row makers
 * to a lazy column. Click handlers write through the events repository and leave the redrawing to
 * the next rebuild. Undo actions read the database again before writing, since the date may have
 * changed meanwhile. The dialog at the end edits a single date.
 */
#include "features/events/event_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/widgets/refused_changes_view.h"
#include "shared/text/friendly_error.h"
#include "core/events/answer_by_button.h"
#include "core/events/event_rules.h"
#include "core/util/clock.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "l10n/date_format.h"
#include "features/events/event_edit_screen.h"
#include "features/events/event_ics.h"
#include "features/events/event_pdf.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/notice_row.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/text_bound.h"

namespace kx::events {

namespace tx = texts::events;

namespace {

using kit::css;
using kit::lang;

// The event picture, cropped to fill, with rounded corners.
class Picture : public QWidget {
 public:
  // Only the height is fixed. The width comes from the layout, which is why scaling and cropping
  // wait until painting.
  Picture(QImage img, int height, QWidget* parent) : QWidget(parent), img_(std::move(img)) { setFixedHeight(height); }

 protected:
  // The image is scaled until it covers the widget, then centred, so the surplus falls outside. A
  // 400x200 image in a 300x200 widget stays 400 wide and is drawn at x = (300 - 400) / 2 = -50,
  // losing 50 pixels on each side. The clip path rounds the corners.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), Radii::chip * 2, Radii::chip * 2);
    p.setClipPath(clip);
    const QImage s = img_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    p.drawImage(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
  }

 private:
  QImage img_;
};

// The style is bound as a function of the theme, and the colour is passed as a ThemeColor, so it
// can be worked out again for another theme. In the outlined form, %1 stands for both text and
// border, and one arg() fills both places.
void styleAnswer(QPushButton* b, ThemeColor colour, bool filled, const AppThemeData& theme) {
  kit::bindStyleSheet(
      b,
      [colour, filled](const AppThemeData& t) {
        const QColor color = colour.of(t);
        return filled ? QStringLiteral(
                            "QPushButton { background: %1; color: %2; border: none; border-radius: %3px;"
                            " padding: %4px; }")
                            .arg(css(color), css(t.scheme.onPrimary))
                            .arg(Radii::chip)
                            .arg(Spacing::s)
                      : QStringLiteral(
                            "QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                            " border-radius: %2px; padding: %3px; }")
                            .arg(css(color))
                            .arg(Radii::chip)
                            .arg(Spacing::s);
      },
      theme);
  b->setProperty("filled", filled);
}

QLabel* wrapLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Page parts and streams are set up before the first rebuild(), which uses them all. Permissions,
// read-only mode, current player and organisation are watched beside the data, because they decide
// which controls the screen offers.
EventDetailScreen::EventDetailScreen(providers::ProviderContainer& c, QString occurrenceId, QWidget* parent)
    : QWidget(parent), p_(c), occurrenceId_(std::move(occurrenceId)) {
  setObjectName(QStringLiteral("EventDetailScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("EventDetailPage"), .back = true});
  column_ = page_->addLazyColumn(EventMetrics::detailMaxWidth);
  empty_ = page_->addEmptyText(QStringLiteral("DateNotFound"), eventsL10n()(tx::noUpcomingDates));

  events_ = clubLifeProviders(c).clubEventsProvider();
  occurrences_ = clubLifeProviders(c).clubEventOccurrencesProvider();
  signups_ = clubLifeProviders(c).clubEventSignupsProvider();
  players_ = masterDataProviders(c).playersStreamProvider();
  groups_ = masterDataProviders(c).playerGroupsStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({events_.get(), occurrences_.get(), signups_.get(), players_.get(), groups_.get(),
                    &c.permissionsProvider(), &c.readOnlyModeProvider(), &c.currentPlayerIdProvider(),
                    &c.currentOrganizationIdProvider()});
  rebuild();
}

void EventDetailScreen::rebuildNow() { rebuilds_->rebuildNow(); }

void EventDetailScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  // Both copies are cleared before the search, so a date or event deleted since the last run does
  // not linger from the old copy.
  event_.reset();
  occurrence_.reset();
  for (const auto& o : kit::listOf(occurrences_))
    if (o.id == occurrenceId_) occurrence_ = o;
  // A date whose event is not in the list counts as unresolved, just like a date that is not found
  // itself.
  if (occurrence_)
    for (const auto& e : kit::listOf(events_))
      if (e.id == occurrence_->eventId) event_ = e;
  resolved_ = event_ && occurrence_;
  // The actions go before the early return below. Otherwise an unresolved date would keep the
  // calendar button and menu of the former state.
  page_->clearActions();
  menuValues_.clear();
  if (!resolved_) {
    page_->setTitle(QString());
    column_->hide();
    empty_->show();
    return;
  }
  empty_->hide();
  column_->show();
  manages_ = p_.manages();
  answersFor_ = p_.answersForOthers();
  mayWrite_ = p_.mayWrite();
  const auto& players = kit::listOf(players_);
  // The map stores pointers to the listed players, not copies, so it has to be refilled whenever
  // the list changes; players_ is one of the watched streams for that reason.
  playersById_.clear();
  for (const auto& p : players) playersById_.insert(p.id, &p);
  // Namesakes in the club are told apart wherever a list names them.
  shownNames_ = db::PlayerDisplayName::distinctNames(players);
  // The figures are computed once per rebuild and shared by the header, the groups, the pending
  // block and the reminder, so their counts agree. This has to happen before header() is called.
  figures_ = dateFigures(*occurrence_, *event_, kit::listOf(signups_), players, kit::listOf(groups_), p_.playerId());

  page_->setTitle(event_->title);
  auto* ics = kit::makeIconButton(kit::icons::calendar, l(tx::icsDialogTitle),
                                  {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  ics->setObjectName(QStringLiteral("CalendarButton"));
  // The handler reads the members at the time of the click, not copies from now. It checks both,
  // because a rebuild resets them when the date can't be resolved.
  connect(ics, &QToolButton::clicked, this, [this] {
    if (event_ && occurrence_) EventIcs::exportDate(this, *event_, *occurrence_);
  });
  page_->addAction(ics);
  if (manages_) {
    const bool cancelled = occurrence_->status == db::ClubEventOccurrenceStatus::cancelled;
    // These values set the order of the menu, and an empty string stands for a separator. A date
    // with status 0 offers to cancel, any other status offers to reopen.
    menuValues_ = {QStringLiteral("edit"),
                   QStringLiteral("editOcc"),
                   QString(),
                   QStringLiteral("pdf"),
                   QStringLiteral("checkin"),
                   QString(),
                   occurrence_->status == 0 ? QStringLiteral("cancel") : QStringLiteral("reopen"),
                   QStringLiteral("delete")};
    (void)cancelled;
    auto* more = kit::makeIconButton(kit::icons::moreVert, QString(),
                                     {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    more->setObjectName(QStringLiteral("DetailMenu"));
    more->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(more);
    // The lookup from menu value to icon and text. It is read with at(), which throws for an
    // unknown key, so a new value in menuValues_ needs an entry here and a branch in runMenu().
    const std::map<QString, std::pair<char32_t, Text>> entries = {
        {QStringLiteral("edit"), {kit::icons::edit, tx::menuEdit}},
        {QStringLiteral("editOcc"), {kit::icons::calendar, tx::menuEditDate}},
        {QStringLiteral("pdf"), {kit::icons::pdf, tx::menuParticipantList}},
        {QStringLiteral("checkin"), {kit::icons::checklist, tx::menuAttendanceList}},
        {QStringLiteral("cancel"), {kit::icons::eventBusy, tx::menuCancelDate}},
        {QStringLiteral("reopen"), {kit::icons::refresh, tx::menuReopenDate}},
        {QStringLiteral("delete"), {kit::icons::del, tx::deleteEvent}}};
    for (const QString& v : menuValues_) {
      if (v.isEmpty()) {
        menu->addSeparator();
        continue;
      }
      const auto& [icon, text] = entries.at(v);
      auto* a = menu->addAction(l(text));
      a->setData(v);
      (void)icon;
      connect(a, &QAction::triggered, this, [this, v] { runMenu(v); });
    }
    more->setMenu(menu);
    page_->addAction(more);
  }

  // Rows below the header: the four groups, the pending block, the empty note.
  struct Item {
    std::function<QWidget*(QWidget*)> make;
  };
  // The row makers run after rebuild() has returned, whenever the column needs a row. The shared
  // pointer keeps them alive as long as the column's builder holds it.
  auto items = std::make_shared<std::vector<Item>>();
  // An empty group adds nothing, not even its heading. Each row maker owns a copy of its signup,
  // so it does not depend on figures_, which the next rebuild replaces.
  auto group = [&](const Text& title, const std::vector<db::ClubEventSignup>& list, bool checkIn) {
    if (list.empty()) return;
    const QString heading = l(title);
    const int n = int(list.size());
    items->push_back({[this, heading, n](QWidget* p) { return groupHeading(heading, n, p); }});
    for (const auto& s : list) items->push_back({[this, s, checkIn](QWidget* p) { return signupRow(s, checkIn, p); }});
  };
  // The order of these calls is the order on screen. The flag asks for the attendance button,
  // which makes no sense for people who declined, so their rows go without it.
  group(tx::groupConfirmed, figures_.confirmed, true);
  group(tx::groupWaiting, figures_.waiting, true);
  group(tx::groupMaybe, figures_.maybe, true);
  group(tx::groupDeclined, figures_.declined, false);
  // People who have not answered are listed just for those who manage events; others see no trace
  // of this block.
  if (manages_ && !figures_.pending.empty()) {
    // The theme and texts are fetched again inside the maker, since it runs later and must not
    // refer to the locals of rebuild().
    items->push_back({[this](QWidget* parent) {
      const auto& theme = currentAppTheme();
      const auto& l = eventsL10n();
      auto* w = new QWidget(parent);
      w->setObjectName(QStringLiteral("PendingHeading"));
      auto* row = new QHBoxLayout(w);
      row->setContentsMargins(0, Spacing::m, 0, 0);
      auto* h = kit::headingLabel(
          l(tx::pending) + QStringLiteral(" (") + QString::number(figures_.pending.size()) + QLatin1Char(')'), theme,
          w);
      h->setObjectName(QStringLiteral("PendingTitle"));
      row->addWidget(h, 1);
      // A reminder needs the right to write and a date that still takes place; without either, the
      // heading stands alone.
      if (mayWrite_ && occurrence_->status != db::ClubEventOccurrenceStatus::cancelled) {
        auto* remind =
            kit::makeButton(kit::ButtonKind::text, l(tx::remind),
                            {.icon = kit::icons::notifications, .parent = w, .look = kit::ButtonLook::plain});
        remind->setObjectName(QStringLiteral("RemindButton"));
        connect(remind, &QPushButton::clicked, this, &EventDetailScreen::remindPending);
        row->addWidget(remind);
      }
      return w;
    }});
    for (const auto* p : figures_.pending)
      items->push_back({[this, p](QWidget* parent) { return pendingRow(p, parent); }});
  }
  // This note comes after the pending block, so a manager can see it below the list of people who
  // still owe an answer.
  if (figures_.signupCount == 0) {
    items->push_back({[](QWidget* parent) {
      auto* w = new QLabel(eventsL10n()(tx::noSignups), parent);
      w->setObjectName(QStringLiteral("NoSignups"));
      setLabelColor(w, onSurfaceVariantOf, currentAppTheme());
      return static_cast<QWidget*>(w);
    }});
  }
  // The position has to be read before setRows() replaces the content, so that a change made far
  // down the list does not throw the reader back to the top.
  const int scroll = column_->verticalScrollBar()->value();
  column_->setRows(
      int(items->size()), [items](int i, QWidget* parent) { return (*items)[size_t(i)].make(parent); }, header(nullptr),
      Spacing::xl);
  if (scroll > 0) {
    QPointer<kit::LazyColumn> lc = column_;
    // The scroll range is known only after the new content is laid out, so restoring waits for the
    // event loop. A scroll bar clamps values beyond its range: returning to 900 in a viewport 600
    // high needs 1500 of content, and if the rows built so far give 1100, the rest are built
    // first. The timer is dropped if the column is gone.
    QTimer::singleShot(0, lc, [lc, scroll] {
      if (lc->widget()->sizeHint().height() < scroll + lc->viewport()->height()) lc->buildAll();
      lc->verticalScrollBar()->setValue(scroll);
    });
  }
  (void)theme;
}

// Reads event_, occurrence_ and figures_ without checks, so it may run only after rebuild() has
// resolved the date and computed the figures.
QWidget* EventDetailScreen::header(QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  const auto& sc = theme.scheme;
  const auto& e = *event_;
  const auto& o = *occurrence_;
  const bool cancelled = o.status == db::ClubEventOccurrenceStatus::cancelled;
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("DetailHeader"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  // The picture appears only if the stored data both decodes and loads as an image. If either step
  // fails, the header simply starts without it.
  if (const auto bytes = decodePlayerPhoto(e.imageData)) {
    QImage img;
    if (img.loadFromData(*bytes)) col->addWidget(new Picture(img, EventMetrics::detailImageHeight, w));
  }
  if (cancelled) {
    auto* banner = new QWidget(w);
    banner->setObjectName(QStringLiteral("CancelledBanner"));
    banner->setStyleSheet(QStringLiteral("#CancelledBanner { background: %1; border-radius: %2px; }")
                              .arg(css(sc.errorContainer))
                              .arg(Radii::chip * 2));
    auto* br = new QHBoxLayout(banner);
    br->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
    br->addWidget(iconLabel(kit::icons::eventBusy, 20, &ColorScheme::onErrorContainer, theme, banner));
    auto* bt = new QLabel(l(tx::cancelledBanner), banner);
    setLabelColor(bt, &ColorScheme::onErrorContainer, theme);
    br->addWidget(bt, 1);
    col->addWidget(banner);
  }
  auto* date = new QLabel(formatDate(u"yMMMMEEEEd", lang(), o.startAt), w);
  date->setObjectName(QStringLiteral("DateLine"));
  date->setFont(theme.text.titleMedium.withWeight(700).toFont(theme.fontFamily));
  col->addWidget(date);
  auto* times =
      new QLabel(formatDate(u"Hm", lang(), o.startAt) + QStringLiteral("–") + formatDate(u"Hm", lang(), o.endAt), w);
  times->setObjectName(QStringLiteral("TimeLine"));
  col->addWidget(times);
  // A place set on the date itself wins over the event's place, even if it is an empty text, which
  // then hides the line. Only an unset place falls back to the event.
  const QString place = o.location ? *o.location : e.location.value_or(QString());
  if (!place.isEmpty()) {
    auto* pr = new QHBoxLayout;
    pr->addWidget(iconLabel(kit::icons::place, 18, onSurfaceVariantOf, theme, w));
    auto* pl = wrapLabel(place, w);
    pl->setObjectName(QStringLiteral("PlaceLine"));
    pr->addWidget(pl, 1);
    col->addLayout(pr);
  }
  if (e.description && !e.description->isEmpty()) {
    auto* d = wrapLabel(*e.description, w);
    d->setObjectName(QStringLiteral("DescriptionText"));
    col->addWidget(d);
  }
  auto divider = [&] {
    auto* line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(sc.outlineVariant.name()));
    col->addWidget(line);
  };
  divider();
  // Answering takes a date that is not cancelled, a current player and the right to write. If one
  // is lacking, the hint for taking part is shown when there is one. A cancelled date gets no
  // hint, as its banner already says why.
  if (!cancelled && p_.playerId() && mayWrite_) {
    col->addWidget(responseBlock(w));
    divider();
  } else if (const QString hint = cancelled ? QString() : p_.takePartHint(); !hint.isEmpty()) {
    auto* n = kit::noticeRow(kit::icons::info, hint, theme, w);
    n->setObjectName(QStringLiteral("TakePartHint"));
    col->addWidget(n);
  }
  // Count line.
  QString count = e.capacity ? QString::number(figures_.confirmed.size()) + QStringLiteral("/") +
                                   QString::number(*e.capacity) + l(tx::countGoing)
                             : l.countPlural(figures_.yes.size(), tx::countGoingOne, tx::countGoing);
  // Guests are written behind the count and not added to it. With a capacity of 16, 12 confirmed
  // signups and 3 guests, the line begins with "12/16" and ends in "(+3)". Without a capacity, the
  // number is that of the yes answers, with its own singular wording.
  if (figures_.guestTotal > 0)
    count += QStringLiteral("  (+") + QString::number(figures_.guestTotal) + QLatin1Char(')');
  auto* cr = new QHBoxLayout;
  auto* cl = new QLabel(count, w);
  cl->setObjectName(QStringLiteral("CountLine"));
  cl->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  cr->addWidget(cl);
  cr->addStretch(1);
  if (figures_.anyCheckIn) {
    auto* ci = new QLabel(QString::number(figures_.presentCount) + l(tx::checkInOf) +
                              QString::number(figures_.checkInBase) + l(tx::checkInHere),
                          w);
    ci->setObjectName(QStringLiteral("CheckInLine"));
    ci->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
    setLabelColor(ci, &ColorScheme::primary, theme);
    cr->addWidget(ci);
  }
  col->addLayout(cr);
  // Avatars of the confirmed participants.
  std::vector<const db::Player*> shownPlayers;
  // A signup whose player is not in the map gets no avatar here, though its row further down still
  // appears. The "+n" badge therefore counts known players only.
  for (const auto& s : figures_.confirmed)
    if (const auto* p = playersById_.value(s.playerId)) shownPlayers.push_back(p);
  if (!shownPlayers.empty()) {
    auto* stack = new QWidget(w);
    stack->setObjectName(QStringLiteral("AvatarStack"));
    const int r = EventMetrics::avatarStackRadius;
    const int shown = std::min<int>(int(shownPlayers.size()), EventMetrics::avatarStackMax);
    // Neighbouring avatars overlap by Spacing::s. Taking a radius of 16 and a spacing of 8 as an
    // example, the step is 24 and three avatars sit at 0, 24 and 48.
    const int step = r * 2 - Spacing::s;
    for (int i = 0; i < shown; ++i) {
      auto* a =
          PlayerInitialsAvatar::forPlayer(*shownPlayers[size_t(i)], r, theme, PlayerPhotoSource::standard(), stack);
      a->move(i * step, 0);
      a->setStyleSheet(QStringLiteral("border: 2px solid %1; border-radius: %2px;").arg(sc.surface.name()).arg(r));
    }
    // This is the right edge of the last avatar. In the example it is 3 * 24 + 8 = 80, the same as
    // its position 48 plus its diameter 32.
    int widthUsed = shown * step + Spacing::s;
    // The badge takes the next step after the last avatar and shows how many were left out: 11
    // players with 8 shown give "+3".
    if (int(shownPlayers.size()) > shown) {
      auto* more = new QLabel(QStringLiteral("+") + QString::number(int(shownPlayers.size()) - shown), stack);
      more->setObjectName(QStringLiteral("AvatarMore"));
      more->setAlignment(Qt::AlignCenter);
      more->setFixedSize(r * 2, r * 2);
      more->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px;")
                              .arg(sc.secondaryContainer.name(), sc.onSecondaryContainer.name())
                              .arg(r));
      more->move(shown * step, 0);
      widthUsed += r * 2;
    }
    // The children are placed with move() and no layout, so the stack has no size of its own to
    // report. Without a fixed size, the column could not reserve room for it.
    stack->setFixedSize(widthUsed + r, r * 2);
    col->addWidget(stack);
  }
  if (answersFor_ && !cancelled) {
    auto* add = kit::makeButton(kit::ButtonKind::text, l(tx::addParticipant),
                                {.icon = kit::icons::personAdd, .parent = w, .look = kit::ButtonLook::plain});
    add->setObjectName(QStringLiteral("AddParticipant"));
    connect(add, &QPushButton::clicked, this, &EventDetailScreen::addParticipant);
    col->addWidget(add, 0, Qt::AlignLeft);
  }
  return w;
}

// Builds the member's own controls in one of two forms: three answers to pick from, or a single
// button that signs up and off. Guests and waiting position follow below where they apply. It
// needs event_ and figures_ from the current rebuild.
QWidget* EventDetailScreen::responseBlock(QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  const auto& own = figures_.own;
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("OwnResponse"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  if (event_->signupMode == db::ClubEventSignupMode::response) {
    col->addWidget(kit::headingLabel(l(tx::yourResponse), theme, w));
    auto* row = new QHBoxLayout;
    // The first number of each entry is the answer code that is compared with the stored answer
    // and passed to respond(): 0 for going, 1 for maybe, 2 for declined.
    const std::tuple<int64_t, Text, char32_t, ThemeColor, const char*> answers[] = {
        {0, tx::responseGoing, kit::icons::check, yesColour, "RespondYes"},
        {1, tx::responseMaybe, kit::icons::helpOutline, maybeColour, "RespondMaybe"},
        {2, tx::responseDeclined, kit::icons::close, &ColorScheme::error, "RespondNo"}};
    for (const auto& [code, text, icon, color, name] : answers) {
      // The current answer is the filled button, and its icon changes to the colour meant for a
      // filled ground. Before the first answer there is no own signup, so all three are outlined.
      const bool filled = own && own->response == code;
      auto* b = kit::makeButton(kit::ButtonKind::text, l(text),
                                {.icon = icon,
                                 .parent = w,
                                 .look = kit::ButtonLook::plain,
                                 .color = filled ? ThemeColor(&ColorScheme::onPrimary) : color});
      b->setObjectName(QLatin1String(name));
      styleAnswer(b, color, filled, theme);
      // The guest count goes along with a changed answer, so a member with 2 guests who moves from
      // going to maybe keeps the 2.
      const int64_t guests = own ? own->guests : 0;
      // The code needs an init-capture, because it comes from a structured binding. Leaving the
      // comment unset tells respond() to keep what the member wrote.
      connect(b, &QPushButton::clicked, this, [this, code = code, guests] { respond(code, guests, std::nullopt); });
      row->addWidget(b, 1);
    }
    col->addLayout(row);
  } else {
    // Everything but a decline counts as signed up, so a stored maybe also shows the sign-off
    // button. A member who declined sees the button for coming again.
    const bool signedUp = own && own->response != db::ClubEventResponse::declined;
    auto* b = kit::makeButton(kit::ButtonKind::text, signedUp ? l(tx::signedUpSignOff) : l(tx::imComing),
                              {.icon = signedUp ? kit::icons::check : kit::icons::add,
                               .parent = w,
                               .look = kit::ButtonLook::plain,
                               .color = signedUp ? ThemeColor(yesColour) : ThemeColor(&ColorScheme::onPrimary)});
    b->setObjectName(QStringLiteral("SimpleSignup"));
    b->setProperty("signedUp", signedUp);
    styleAnswer(b, yesColour, !signedUp, theme);
    // Signing off deletes the signup and does not store a decline, so afterwards there is no
    // answer at all. The player is looked up at the click, as the current player may have changed
    // or gone since the button was made.
    connect(b, &QPushButton::clicked, this, [this, signedUp] {
      const auto player = p_.playerId();
      if (!player) return;
      if (!signedUp) return respond(0, std::nullopt, std::nullopt);
      try {
        p_.events().removeSignup(occurrenceId_, *player);
      } catch (const std::exception& e) {
        kit::showFailure(this, e);
      }
    });
    col->addWidget(b);
  }
  // Guests can be changed only while the own answer is going; a maybe keeps its count but offers
  // no buttons for it.
  if (own && own->response == db::ClubEventResponse::going) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(l(tx::guests), w), 1);
    auto* minus = kit::makeIconButton(kit::icons::remove, QString(),
                                      {.parent = w, .size = 20, .look = kit::IconButtonLook::glyph});
    minus->setObjectName(QStringLiteral("GuestMinus"));
    auto* n = new QLabel(QString::number(own->guests), w);
    n->setObjectName(QStringLiteral("GuestCount"));
    n->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
    auto* plus =
        kit::makeIconButton(kit::icons::add, QString(), {.parent = w, .size = 20, .look = kit::IconButtonLook::glyph});
    plus->setObjectName(QStringLiteral("GuestPlus"));
    // These limits keep the sums in the click handlers in range: at 0 the minus is off, so g - 1
    // never goes below zero, and at the maximum the plus is off.
    minus->setEnabled(own->guests > 0);
    plus->setEnabled(own->guests < EventMetrics::maxGuests);
    const int64_t g = own->guests;
    const auto comment = own->comment;
    // Each click repeats the answer "going" with a new total, not a step: from 2 guests, minus
    // sends 1 and plus sends 3. The comment is passed along so that it is not lost.
    connect(minus, &QToolButton::clicked, this, [this, g, comment] { respond(0, g - 1, comment); });
    connect(plus, &QToolButton::clicked, this, [this, g, comment] { respond(0, g + 1, comment); });
    row->addWidget(minus);
    row->addWidget(n);
    row->addWidget(plus);
    col->addLayout(row);
  }
  if (figures_.ownWaitingPosition) {
    auto* wl =
        new QLabel(l(tx::waitingPrefix) + QString::number(*figures_.ownWaitingPosition) + l(tx::waitingSuffix), w);
    wl->setObjectName(QStringLiteral("OwnWaiting"));
    setLabelColor(wl, &ColorScheme::tertiary, theme);
    col->addWidget(wl);
  }
  return w;
}

QWidget* EventDetailScreen::groupHeading(const QString& title, int size, QWidget* parent) {
  auto* h = kit::headingLabel(title + QStringLiteral(" (") + QString::number(size) + QLatin1Char(')'),
                              currentAppTheme(), parent);
  h->setObjectName(QStringLiteral("GroupHeading"));
  h->setContentsMargins(0, Spacing::m, 0, 0);
  return h;
}

// One answer with avatar, name, guests and comment, plus buttons for those who answer for others.
// The player may be missing from the map; then a person icon and the player id stand in, so the
// signup can still be seen and removed.
QWidget* EventDetailScreen::signupRow(const db::ClubEventSignup& s, bool checkIn, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("SignupRow"));
  w->setProperty("playerId", s.playerId);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
  row->setSpacing(Spacing::m);
  const auto* p = playersById_.value(s.playerId);
  if (p)
    row->addWidget(
        PlayerInitialsAvatar::forPlayer(*p, EventMetrics::avatarRadius, theme, PlayerPhotoSource::standard(), w));
  else row->addWidget(iconLabel(kit::icons::person, EventMetrics::avatarRadius * 2, onSurfaceVariantOf, theme, w));
  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  // The name that tells namesakes apart comes first, with the usual display name as fallback. Two
  // guests add " +2" to it.
  QString name = p ? shownNames_.value(p->id, db::PlayerDisplayName::displayName(*p)) : s.playerId;
  if (s.guests > 0) name += QStringLiteral(" +") + QString::number(s.guests);
  auto* nl = new QLabel(name, w);
  // A label left to guess the format could take a name that contains tags for rich text.
  nl->setTextFormat(Qt::PlainText);
  nl->setObjectName(QStringLiteral("SignupName"));
  text->addWidget(nl);
  if (s.comment && !s.comment->isEmpty()) {
    // A member's words, never read as markup.
    auto* cl = new QLabel(*s.comment, w);
    cl->setTextFormat(Qt::PlainText);
    cl->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
    setLabelColor(cl, onSurfaceVariantOf, theme);
    text->addWidget(cl);
  }
  row->addLayout(text, 1);
  if (answersFor_) {
    if (checkIn) {
      // Attendance has three states: unset shows a question mark, true a tick and false a cross,
      // and the colour below follows the same order.
      const char32_t icon = !s.attended ? kit::icons::helpOutline : *s.attended ? kit::icons::check : kit::icons::close;
      auto* att = kit::makeIconButton(icon, l(tx::attendanceTooltip),
                                      {.parent = w,
                                       .size = 22,
                                       .color = !s.attended   ? ThemeColor(onSurfaceVariantOf)
                                                : *s.attended ? ThemeColor(yesColour)
                                                              : ThemeColor(&ColorScheme::error),
                                       .look = kit::IconButtonLook::glyph});
      att->setObjectName(QStringLiteral("AttendanceButton"));
      // The next state is worked out from the one this row shows, so a click moves on from what
      // the user sees and not from a value read later.
      const auto next = db::nextAttendance(s.attended);
      const QString pid = s.playerId;
      connect(att, &QToolButton::clicked, this, [this, next, pid] {
        try {
          p_.events().setAttendance(next, occurrenceId_, pid);
        } catch (const std::exception& e) {
          kit::showFailure(this, e);
        }
      });
      row->addWidget(att);
    }
    auto* del =
        kit::makeIconButton(kit::icons::del, l(tx::deleteTooltip),
                            {.parent = w, .size = 22, .color = deleteIconColor, .look = kit::IconButtonLook::glyph});
    del->setObjectName(QStringLiteral("RemoveSignup"));
    // The handler keeps a copy of the whole signup, because after the removal it is the source the
    // undo restores from.
    connect(del, &QToolButton::clicked, this, [this, s] { removeWithUndo(s); });
    row->addWidget(del);
  }
  return w;
}

// The player must not be null, as it is dereferenced at once. The pointers come from
// figures_.pending.
QWidget* EventDetailScreen::pendingRow(const db::Player* p, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("PendingRow"));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(0, Spacing::xxs, 0, Spacing::xxs);
  row->setSpacing(Spacing::m);
  row->addWidget(
      PlayerInitialsAvatar::forPlayer(*p, EventMetrics::avatarRadius, theme, PlayerPhotoSource::standard(), w));
  const QString name = shownNames_.value(p->id, db::PlayerDisplayName::displayName(*p));
  // A name of nothing but spaces would leave the row blank, so the player id is shown in its
  // place.
  auto* nl = new QLabel(name.trimmed().isEmpty() ? p->id : name, w);
  nl->setTextFormat(Qt::PlainText);
  nl->setObjectName(QStringLiteral("PendingName"));
  row->addWidget(nl, 1);
  return w;
}

// Stores the current player's own answer. A comment left unset means "keep the stored one", while
// a given comment is written as it is. Without a current player or a resolved event nothing
// happens.
void EventDetailScreen::respond(int64_t response, std::optional<int64_t> guests, std::optional<QString> comment) {
  const auto player = p_.playerId();
  if (!player || !event_) return;
  // The store refuses what the member's rights in force do not allow, also
  // when they changed after this screen was built.
  const RefusalsToldHere told(this, p_.container().databaseProvider());
  // Both paths report saved() only after the store call has returned. An exception skips that line
  // and ends in the failure message, so a failed write is not reported as saved.
  try {
    if (!comment) {
      // A button answers: the comment the member wrote stays.
      answerKeepingComment(p_.events(), p_.container().databaseProvider(), event_->id, occurrenceId_,
                           p_.organizationIdOrDefault(), *player, response, guests);
      told.saved();
      return;
    }
    p_.events().setResponse(event_->id, occurrenceId_, p_.organizationIdOrDefault(), *player, response, comment,
                            guests);
    told.saved();
  } catch (const std::exception& e) {
    kit::showFailure(this, e);
  }
}

// Removes a signup at once, without asking, and offers an undo instead. The undo works only if the
// date is still fit for it and the player has not answered again.
void EventDetailScreen::removeWithUndo(const db::ClubEventSignup& s) {
  const auto& l = eventsL10n();
  auto* repo = &p_.events();
  // The state of the date is taken before the removal, so the undo can tell later whether the date
  // was cancelled or ran out in between.
  const DateThen then = dateNow(s.occurrenceId);
  try {
    // A failed removal returns before the snack bar, so no undo is offered for something that is
    // still there.
    repo->removeSignup(s.occurrenceId, s.playerId);
  } catch (const std::exception& e) {
    kit::showFailure(this, e);
    return;
  }
  // The undo puts the row back as it was: id, first answer, guests, comment and check-in.
  QPointer<EventDetailScreen> self(this);
  KugelixSnackBar::showOnMessenger(
      this, l(tx::signupRemoved),
      SnackBarAction{l(tx::undo), [self, repo, s, then] {
                       // The snack bar may outlast the screen. The undo then does nothing, and
                       // this check comes before self and repo are used.
                       if (!self) return;
                       // It acts on the date as it is now, never on one that has moved on.
                       const auto date = self->storedDate(s.occurrenceId);
                       // Looks for a new answer from the same player for the same date. The
                       // database is asked directly, because the watched list may lag behind it.
                       const bool again =
                           self->p_.container()
                               .databaseProvider()
                               .selectFirst<db::ClubEventSignup>(QStringLiteral("occurrence_id = ? AND player_id = ?"),
                                                                 {s.occurrenceId, s.playerId})
                               .has_value();
                       // A date that is gone is passed as null. Any result but none means the undo
                       // is refused with its reason and nothing is written.
                       const UndoBlock block = signupRestoreBlock(date ? &*date : nullptr, then, again, nowUtc());
                       if (block != UndoBlock::none) {
                         self->refuseUndo(block);
                         return;
                       }
                       try {
                         repo->restoreSignup(s);
                       } catch (...) {
                         // Nothing may escape from here into the event loop, which does not handle
                         // exceptions, so every failure is caught and reported.
                         kit::reportFailure(std::current_exception(), QStringLiteral("events"));
                       }
                     }});
}

// Reads from the database and not from the watched streams, so undo checks see the latest state. A
// date whose event no longer exists counts as gone, even if its own row is still there.
std::optional<db::ClubEventOccurrence> EventDetailScreen::storedDate(const QString& occurrenceId) {
  auto& store = p_.container().databaseProvider();
  auto date = store.byId<db::ClubEventOccurrence>(occurrenceId);
  if (!date || !store.byId<db::ClubEvent>(date->eventId)) return std::nullopt;
  return date;
}

// A snapshot for comparing later: whether the date is cancelled and whether it is over at this
// moment. A date that is gone gives the default values.
DateThen EventDetailScreen::dateNow(const QString& occurrenceId) {
  const auto date = storedDate(occurrenceId);
  if (!date) return {};
  return {date->status == db::ClubEventOccurrenceStatus::cancelled, dateOver(*date, nowUtc())};
}

// Gives the user the reason for a refused undo. Callers ask for it when there is a block; none
// returns without a message.
void EventDetailScreen::refuseUndo(UndoBlock block) {
  const auto& l = eventsL10n();
  QString text;
  switch (block) {
    case UndoBlock::none: return;
    case UndoBlock::dateGone: text = l(tx::undoDateGone); break;
    case UndoBlock::dateOver: text = l(tx::undoDateOver); break;
    case UndoBlock::dateCancelled: text = l(tx::undoDateCancelled); break;
    case UndoBlock::answeredAgain: text = l(tx::undoAnsweredAgain); break;
    case UndoBlock::dateBackOn: text = l(tx::undoDateBackOn); break;
  }
  KugelixSnackBar::show(this, text, 4000, KugelixSnackBarKind::error);
}

void EventDetailScreen::addParticipant() {
  // The right is checked here as well as when the button is made, and the date must still be
  // resolved.
  if (!occurrence_ || !event_ || !answersFor_) return;
  // Any stored answer for this date counts, a decline too, so the picker offers only players with
  // no answer yet. The filter below gets its own copy of the set, as it can run after this method
  // has returned.
  QSet<QString> answered;
  for (const auto& s : kit::listOf(signups_))
    if (s.occurrenceId == occurrenceId_) answered.insert(s.playerId);
  QPointer<EventDetailScreen> self(this);
  // The id is copied because a rebuild can reset event_ while the picker is open.
  const QString eventId = event_->id;
  kit::pickers().pickPlayer(
      this, p_.container(), eventsL10n()(tx::addParticipant),
      [answered](const db::Player& p) { return !p.deletedAt && !answered.contains(p.id); },
      [self, eventId](std::optional<db::Player> picked) {
        // No pick means the user backed out. The screen may also have closed while the picker was
        // open, and everything below goes through self.
        if (!self || !picked) return;
        try {
          // The added player is entered as going, code 0. A comment already stored for that player
          // and date is kept.
          answerKeepingComment(self->p_.events(), self->p_.container().databaseProvider(), eventId, self->occurrenceId_,
                               self->p_.organizationIdOrDefault(), picked->id, 0);
        } catch (const std::exception& e) {
          kit::showFailure(self, e);
        }
      });
}

// Asks first, then sends a notice to everyone without an answer. All the notice needs is copied
// before the dialog opens, so it goes to the people counted in the question even if a rebuild
// happens in between.
void EventDetailScreen::remindPending() {
  if (!event_ || !occurrence_) return;
  const auto& l = eventsL10n();
  // Ids are collected instead of the player pointers, which a change of the player list could
  // leave dangling while the dialog is open.
  QStringList ids;
  for (const auto* p : figures_.pending) ids << p->id;
  const int n = int(ids.size());
  const QString text = l.language() == Language::en   ? QStringLiteral("Remind %1 members who haven't replied?").arg(n)
                       : l.language() == Language::fr ? QStringLiteral("Rappeler à %1 membres sans réponse ?").arg(n)
                                                      : QStringLiteral("%1 Mitglieder ohne Antwort erinnern?").arg(n);
  const QString title = event_->title;
  const QString date = formatDate(u"yMMMMd", lang(), occurrence_->startAt);
  QPointer<EventDetailScreen> self(this);
  auto* repo = &p_.events();
  const QString org = p_.organizationIdOrDefault();
  kit::confirm(this,
               {.title = l(tx::remind),
                .message = text,
                .confirm = l(tx::remind),
                .destructive = false,
                .objectName = QStringLiteral("RemindDialog")},
               [self, repo, ids, title, date, org](bool yes) {
                 if (!yes) return;
                 const auto& l = eventsL10n();
                 QString noticeTitle, body;
                 // The notice is written in the language set for the person who sends it, not in
                 // that of each recipient.
                 switch (l.language()) {
                   case Language::en:
                     noticeTitle = QStringLiteral("Please reply: ") + title;
                     body = QStringLiteral("Please accept or decline \"") + title + QStringLiteral("\" on ") + date +
                            QLatin1Char('.');
                     break;
                   case Language::fr:
                     noticeTitle = QStringLiteral("Merci de répondre : ") + title;
                     body = QStringLiteral("Merci d'accepter ou de décliner « ") + title + QStringLiteral(" » le ") +
                            date + QLatin1Char('.');
                     break;
                   case Language::de:
                     noticeTitle = QStringLiteral("Bitte antworten: ") + title;
                     body = QStringLiteral("Bitte sag für ") + title + QStringLiteral(" am ") + date +
                            QStringLiteral(" zu oder ab.");
                     break;
                 }
                 // Sending does not depend on the screen: it uses the copied values, and self is
                 // needed only for the message afterwards. That message gives the number the
                 // repository returns, which need not equal the number asked about.
                 const int reminded = repo->remindToRespond(body, org, ids, noticeTitle);
                 if (self)
                   KugelixSnackBar::showOnMessenger(self,
                                                    l.countPlural(reminded, tx::remindedSuffixOne, tx::remindedSuffix),
                                                    std::nullopt, 4000, KugelixSnackBarKind::success);
               });
}

// Carries out the menu entry with the given value; the strings must match those in menuValues_. An
// unknown value does nothing, and neither does any value while the date is unresolved.
void EventDetailScreen::runMenu(const QString& value) {
  if (!event_ || !occurrence_) return;
  const auto& l = eventsL10n();
  auto* repo = &p_.events();
  const QString occ = occurrenceId_;
  if (value == u"edit") {
    EventEditScreen::Options o;
    o.event = event_;
    o.occurrence = occurrence_;
    nav::screenHost().pushScreen(this, new EventEditScreen(p_.container(), o), {});
  } else if (value == u"editOcc") {
    auto* dlg = new OccurrenceEditDialog(*repo, *occurrence_);
    nav::screenHost().showDialog(this, dlg, {});
  } else if (value == u"pdf" || value == u"checkin") {
    // Both lists come from the same export, and the last argument selects the attendance list over
    // the participant list.
    EventPdf::exportPdf(this, p_.container(), *event_, *occurrence_, value == u"checkin");
  } else if (value == u"cancel") {
    // The snapshot has to come before the cancelling. Taken afterwards, it would already say
    // "cancelled", and the undo would compare against the wrong state.
    const DateThen then = dateNow(occ);
    repo->cancelOccurrence(occ);
    QPointer<EventDetailScreen> self(this);
    KugelixSnackBar::showOnMessenger(this, l(tx::dateCancelled),
                                     SnackBarAction{l(tx::undo), [self, repo, occ, then] {
                                                      if (!self) return;
                                                      // Only a date still cancelled, as it was left, opens again.
                                                      const auto date = self->storedDate(occ);
                                                      // The decision compares the date as stored now with
                                                      // the snapshot. If it was changed in the meantime,
                                                      // the user is told why and the date stays as it is.
                                                      const UndoBlock block =
                                                          reopenBlock(date ? &*date : nullptr, then, nowUtc());
                                                      if (block != UndoBlock::none) {
                                                        self->refuseUndo(block);
                                                        return;
                                                      }
                                                      repo->reopenOccurrence(occ);
                                                    }});
  } else if (value == u"reopen") {
    repo->reopenOccurrence(occ);
  } else if (value == u"delete") {
    QPointer<EventDetailScreen> self(this);
    // The dialog answers later, when event_ may have been reset, so the id is kept as a copy.
    const QString eventId = event_->id;
    kit::confirm(this,
                 {.title = l(tx::deleteEvent),
                  .message = l(tx::deleteEventText),
                  .confirm = l(tx::deleteEvent),
                  .destructive = true,
                  .objectName = QStringLiteral("DeleteEventDialog")},
                 [self, repo, eventId](bool yes) {
                   if (!yes) return;
                   // This deletes the whole event, not just the date on screen. Only then is the
                   // page closed, and only if the screen still exists.
                   repo->deleteEvent(eventId);
                   if (self) self->page_->close();
                 });
  }
}

// ---------------------------------------------------------------- date dialog

OccurrenceEditDialog::OccurrenceEditDialog(ClubEventsRepository& repo, const db::ClubEventOccurrence& o,
                                           QWidget* parent)
    : AppDialog(parent), repo_(repo), id_(o.id) {
  setObjectName(QStringLiteral("OccurrenceEditDialog"));
  const auto& l = eventsL10n();
  setTitle(l(tx::menuEditDate));
  // The stored times are split up in local time, and the dialog holds one day with two clock
  // times. Of the end, only the time is kept: a date from 22:00 to 01:00 has the day of its start,
  // with 01:00 as its end.
  const auto s = o.startAt.toLocal().fields(), e = o.endAt.toLocal().fields();
  date_ = QDate(int(s.year), s.month, s.day);
  from_ = QTime(s.hour, s.minute);
  to_ = QTime(e.hour, e.minute);
  auto* body = new QWidget;
  // The surface's column pads it: the fields' width is the dialog's less that.
  body->setFixedWidth(EventMetrics::dateDialogWidth - 2 * Spacing::xl);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  dateButton_ = kit::makeButton(kit::ButtonKind::outlined, QString(),
                                {.parent = body, .look = kit::ButtonLook::toolkit, .pointer = false});
  dateButton_->setObjectName(QStringLiteral("DateButton"));
  col->addWidget(dateButton_);
  auto* times = new QHBoxLayout;
  fromButton_ = kit::makeButton(kit::ButtonKind::outlined, QString(),
                                {.parent = body, .look = kit::ButtonLook::toolkit, .pointer = false});
  fromButton_->setObjectName(QStringLiteral("FromButton"));
  toButton_ = kit::makeButton(kit::ButtonKind::outlined, QString(),
                              {.parent = body, .look = kit::ButtonLook::toolkit, .pointer = false});
  toButton_->setObjectName(QStringLiteral("ToButton"));
  times->addWidget(fromButton_);
  times->addWidget(toButton_);
  col->addLayout(times);
  location_ = new QLineEdit(o.location.value_or(QString()), body);
  location_->setObjectName(QStringLiteral("LocationField"));
  location_->setPlaceholderText(l(tx::dateLocation));
  col->addWidget(location_);
  note_ = new QPlainTextEdit(o.note.value_or(QString()), body);
  note_->setObjectName(QStringLiteral("NoteField"));
  kit::boundText(note_, "club_event_occurrences", "note");
  note_->setPlaceholderText(l(tx::dateNote));
  // Room for two lines of text in the field's own font, plus a margin, so the note does not take
  // over the dialog.
  note_->setFixedHeight(QFontMetrics(note_->font()).lineSpacing() * 2 + Spacing::l);
  col->addWidget(note_);
  setBody(body);
  cancel_ = addButton(l(tx::cancel), Button::plain);
  cancel_->setObjectName(QStringLiteral("CancelButton"));
  save_ = addButton(l(tx::save), Button::primary, [this] { save(); });
  save_->setObjectName(QStringLiteral("SaveButton"));
  // The pickers answer later, perhaps after the dialog has closed, so their callbacks check this
  // guarded pointer before they store anything.
  QPointer<OccurrenceEditDialog> self(this);
  connect(dateButton_, &QPushButton::clicked, this, [self] {
    // The picker opens on the day currently chosen and is limited to 2020 through 1 January 2100.
    // Closing it without a choice leaves the day as it was.
    kit::pickers().pickDate(self, self->date_, QDate(2020, 1, 1), QDate(2100, 1, 1), [self](std::optional<QDate> d) {
      if (self && d) self->setDate(*d);
    });
  });
  connect(fromButton_, &QPushButton::clicked, this, [self] {
    kit::pickers().pickTime(self, self->from_, [self](std::optional<QTime> t) {
      if (self && t) self->setFrom(*t);
    });
  });
  connect(toButton_, &QPushButton::clicked, this, [self] {
    kit::pickers().pickTime(self, self->to_, [self](std::optional<QTime> t) {
      if (self && t) self->setTo(*t);
    });
  });
  // The buttons were made without text, and this call fills them in. It touches every field and
  // button, so it has to come after all of them exist.
  refresh();
}

// Brings the widgets in line with date_, from_, to_ and busy_. Code that changes one of these
// calls it afterwards; otherwise the dialog would go on showing the old value.
void OccurrenceEditDialog::refresh() {
  const auto lang = eventsL10n().language();
  dateButton_->setText(formatDate(u"yMMMMEEEEd", lang, date_));
  fromButton_->setText(formatDate(u"Hm", lang, date_, from_));
  toButton_->setText(formatDate(u"Hm", lang, date_, to_));
  // While a save is running, all inputs are locked, so neither a second save nor an edit can come
  // in between.
  for (QWidget* w :
       std::initializer_list<QWidget*>{dateButton_, fromButton_, toButton_, cancel_, save_, location_, note_})
    w->setEnabled(!busy_);
}

void OccurrenceEditDialog::setDate(const QDate& d) {
  date_ = d;
  refresh();
}
void OccurrenceEditDialog::setFrom(const QTime& t) {
  from_ = t;
  refresh();
}
void OccurrenceEditDialog::setTo(const QTime& t) {
  to_ = t;
  refresh();
}

// Joins the day with both times and writes them together with place and note. The dialog closes
// only if that succeeds.
void OccurrenceEditDialog::save() {
  busy_ = true;
  refresh();
  const auto [start, end] = combineDateTimes(date_, from_, to_);
  const QString loc = location_->text().trimmed(), note = note_->toPlainText().trimmed();
  try {
    // Text that is empty after trimming is stored as unset, not as an empty string. For the place
    // this matters: a field of spaces clears the date's own place, and the detail screen shows the
    // event's place again.
    repo_.updateOccurrence(id_, start, end, loc.isEmpty() ? std::nullopt : std::optional<QString>(loc),
                           note.isEmpty() ? std::nullopt : std::optional<QString>(note));
  } catch (const std::exception& e) {
    // The dialog stays usable with its entries.
    busy_ = false;
    // The fields were locked above, so they have to be unlocked here for another try.
    refresh();
    KugelixSnackBar::showOnMessenger(this, friendlyError(kit::l10n(), e), std::nullopt, 4000,
                                     KugelixSnackBarKind::error);
    return;
  }
  // Reached only after the update went through, so an accepted dialog means the changes were
  // handed to the store without an error.
  accept();
}

}  // namespace kx::events

#include "moc_event_detail_screen.cpp"
