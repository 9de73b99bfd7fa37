/*
 * Shows the club's event dates as a list grouped by week, as one week or as a month, and rebuilds
 * the view when a watched provider or a filter changes. rebuild() first derives lookup maps and
 * the visible dates, then the filter bar, then one body whose tiles come from tileFor(). Maps and
 * tiles hold pointers into the providers' lists, so the derived data has to be fresh before a
 * widget is built from it. The view mode and the filter chips are also stored through the
 * list-filters controller, from which the constructor reads them back.
 */
#include "features/events/events_screen.h"

#include "shared/admin/test_data_actions.h"

#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/events/answer_by_button.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/events/event_template.h"
#include "core/photos/player_photo_storage.h"
#include "l10n/date_format.h"
#include "features/events/event_detail_screen.h"
#include "features/events/event_edit_screen.h"
#include "features/events/event_ics.h"
#include "features/events/event_polls_screen.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/notice_row.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"

namespace kx::events {

namespace tx = texts::events;

namespace {

using kit::lang;

// A null event and a kind other than training both take the general event colour, so a tile whose
// event is missing still gets an accent.
QColor kindAccent(const db::ClubEvent* e, const AppThemeData& theme) {
  const auto c = eventColors(theme);
  return e && e->kind == db::ClubEventKind::training ? c.training : c.event;
}

// The 56 × 56 square with the month and the day, over the event's picture when it has one.
class DateBlock : public QWidget {
 public:
  DateBlock(const Timestamp& start, const QColor& accent, const std::optional<QString>& image,
            const AppThemeData& theme, QWidget* parent)
      : QWidget(parent), accent_(accent), theme_(theme) {
    setFixedSize(EventMetrics::dateBlock, EventMetrics::dateBlock);
    // Some locales shorten months with a full stop; "Sept." becomes "SEPT" here, which saves width
    // in the small square.
    month_ = formatDate(u"MMM", lang(), start).toUpper().remove(QLatin1Char('.'));
    // The day is read after conversion to local time: a start at 23:30 UTC on the 4th shows as 5
    // where the clock is two hours ahead.
    day_ = QString::number(start.toLocal().fields().day);
    // picture_ stays null when there is no image or its bytes don't load as one, and paintEvent()
    // then falls back to the tinted square.
    if (const auto bytes = decodePlayerPhoto(image)) picture_.loadFromData(*bytes);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(rect(), Radii::chip * 1.5, Radii::chip * 1.5);
    // Set before the picture, the shade and the tint are drawn, as these fill the whole rectangle
    // and would otherwise cover the rounded corners.
    p.setClipPath(clip);
    const bool pic = !picture_.isNull();
    if (pic) {
      // Scaled to cover the square and then centred, so the longer side is cropped. With a side of
      // 56, a 200 × 100 picture becomes 112 × 56 and is drawn at x = -28, losing 28 pixels left
      // and right.
      const QImage scaled = picture_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      p.drawImage(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
      // The shade darkens towards the bottom so that the white month and day stay readable on a
      // bright picture.
      QLinearGradient g(0, 0, 0, height());
      g.setColorAt(0, withOpacity(Qt::black, 0.15));
      g.setColorAt(1, withOpacity(Qt::black, 0.6));
      p.fillRect(rect(), g);
    } else {
      p.fillRect(rect(), withOpacity(accent_, 0.12));
    }
    QFont mf = theme_.text.labelSmall.withWeight(700).toFont(theme_.fontFamily);
    p.setFont(mf);
    p.setPen(pic ? QColor(Qt::white) : accent_);
    p.drawText(QRect(0, Spacing::sm, width(), height() / 3), Qt::AlignHCenter | Qt::AlignTop, month_);
    QFont df = theme_.text.headlineSmall.withWeight(800).toFont(theme_.fontFamily);
    p.setFont(df);
    p.setPen(pic ? QColor(Qt::white) : theme_.textColor);
    // The month keeps the top third and the day gets the rest: at a height of 56 this rectangle
    // starts at 18 and is 37 high, less the bottom spacing.
    p.drawText(QRect(0, height() / 3, width(), height() * 2 / 3 - Spacing::xs), Qt::AlignCenter, day_);
  }

 private:
  QColor accent_;
  AppThemeData theme_;
  QString month_, day_;
  QImage picture_;
};

// Runs a callback after each resize of the watched widget.
class ResizeHook : public QObject {
 public:
  ResizeHook(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // A filter runs before the widget's own handler, but Qt has already updated the geometry by
    // then, so the callback can read the new size. The callback is called without a test and must
    // not be empty.
    if (e->type() == QEvent::Resize) f_();
    // Returning true would swallow the event, and the watched widget would miss its own resize.
    return false;
  }

 private:
  std::function<void()> f_;
};

QLabel* glyph(char32_t icon, int size, const ThemeColor& color, const AppThemeData& theme, QWidget* parent) {
  return iconLabel(icon, size, color, theme, parent);
}

QPushButton* segment(const QString& text, char32_t icon, QWidget* parent) {
  auto* b =
      kit::makeButton(kit::ButtonKind::text, text, {.icon = icon, .parent = parent, .look = kit::ButtonLook::plain});
  b->setCheckable(true);
  return b;
}

// Joins the buttons into one control by rounding the outer corners alone. Of three buttons, the
// first gets the radius on its left corners, the last on its right and the middle one none; a lone
// button is both first and last and is rounded on both sides.
void styleSegments(const std::vector<QPushButton*>& buttons, const AppThemeData& theme) {
  const auto& sc = theme.scheme;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool first = i == 0, last = i + 1 == buttons.size();
    const int r = Radii::card;
    // arg() fills the lowest marker still left, so the calls have to follow the order %1 to %8. A
    // marker used twice, such as %5, is filled in both places by one call.
    buttons[i]->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; padding: %2px %3px; background: transparent; color: %4;"
                       " border-top-left-radius: %5px; border-bottom-left-radius: %5px;"
                       " border-top-right-radius: %6px; border-bottom-right-radius: %6px; }"
                       "QPushButton:checked { background: %7; color: %8; }")
            .arg(sc.outline.name())
            .arg(Spacing::s)
            .arg(Spacing::m)
            .arg(sc.onSurface.name())
            .arg(first ? r : 0)
            .arg(last ? r : 0)
            .arg(sc.secondaryContainer.name(), sc.onSecondaryContainer.name()));
  }
}

// The three rows of six cells of the month grid (42 days), painted.
class MonthGrid : public QWidget {
 public:
  // Takes one dot count per day out of the index and keeps neither the index nor its occurrence
  // pointers, so the grid doesn't depend on their lifetime.
  MonthGrid(const QDate& focused, const QDate& selected,
            const std::map<QDate, std::vector<const db::ClubEventOccurrence*>>& index,
            std::function<void(QDate)> onSelect, const AppThemeData& theme, QWidget* parent)
      : QWidget(parent), focused_(focused), selected_(selected), onSelect_(std::move(onSelect)), theme_(theme) {
    setObjectName(QStringLiteral("MonthGrid"));
    days_ = monthGrid(focused);
    for (const auto& d : days_) {
      const auto it = index.find(d);
      // Pushed for days without dates too, as 0, because dots_ and days_ are read with the same
      // index when painting.
      dots_.push_back(it == index.end() ? 0 : int(it->second.size()));
    }
    setCursor(Qt::PointingHandCursor);
  }
  const std::vector<QDate>& days() const { return days_; }
  // Cells run seven across and six down, numbered row by row. On a 350 × 240 widget a cell is 50 ×
  // 40, and cell 10 lies in column 3 of row 1, at (150, 40). Integer division can leave up to six
  // pixels unused on the right and five at the bottom.
  QRect cellRect(int i) const {
    const int w = width() / 7, h = height() / 6;
    return QRect((i % 7) * w, (i / 7) * h, w, h);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& sc = theme_.scheme;
    const QDate today = QDate::currentDate();
    for (int i = 0; i < int(days_.size()); ++i) {
      const QDate d = days_[i];
      const QRect r = cellRect(i).adjusted(Spacing::xxs, Spacing::xxs, -Spacing::xxs, -Spacing::xxs);
      // The month number alone is enough to tell the neighbouring months' days, as six weeks can't
      // reach the same month of another year.
      const bool selected = d == selected_, isToday = d == today, outside = d.month() != focused_.month();
      if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(sc.primaryContainer);
        p.drawRoundedRect(r, Radii::chip, Radii::chip);
      } else if (isToday) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(sc.primary, 0.10));
        p.drawRoundedRect(r, Radii::chip, Radii::chip);
      }
      // Separate from the fill above and drawn after it, so today keeps its border even when it is
      // also the selected day.
      if (isToday) {
        p.setPen(QPen(sc.primary, EventMetrics::todayBorder));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, Radii::chip, Radii::chip);
      }
      QColor num = selected ? sc.onPrimaryContainer : theme_.textColor;
      // A selected day from a neighbouring month is left out here, because the dimmed colour is
      // meant for the plain background and not for the selection's fill.
      if (outside && !selected) num = withOpacity(onSurfaceVariantOf(theme_), 0.5);
      p.setPen(num);
      p.setFont(theme_.text.bodyMedium.withWeight(isToday ? 700 : 400).toFont(theme_.fontFamily));
      p.drawText(r.adjusted(0, 0, 0, -r.height() / 3), Qt::AlignCenter, QString::number(d.day()));
      const int n = std::min(dots_[i], EventMetrics::monthDots);
      const int dot = Spacing::sm - 1, gap = Spacing::xxs;
      // Centres the row of dots, which is n dots and n - 1 gaps wide. With a dot of 7, a gap of 2
      // and n = 3 that makes 25, so the first dot starts 12 left of the centre. With n = 0 the
      // loop below draws nothing.
      int x = r.center().x() - (n * dot + (n - 1) * gap) / 2;
      p.setPen(Qt::NoPen);
      p.setBrush(selected ? sc.onPrimaryContainer : sc.primary);
      for (int k = 0; k < n; ++k, x += dot + gap) p.drawEllipse(QRect(x, r.bottom() - r.height() / 3, dot, dot));
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Tests against the same cellRect() that painting starts from, but without its inset, so a
    // click in the narrow gap between two fills still finds a day. The strip left over by the
    // division selects nothing.
    for (int i = 0; i < int(days_.size()); ++i)
      if (cellRect(i).contains(e->position().toPoint())) {
        if (onSelect_) onSelect_(days_[i]);
        // The callback rebuilds the screen and discards this grid, so the loop must not go on
        // after it.
        return;
      }
  }

 private:
  QDate focused_, selected_;
  std::vector<QDate> days_;
  std::vector<int> dots_;
  std::function<void(QDate)> onSelect_;
  AppThemeData theme_;
};

}  // namespace

// Takes the place of the tiles on a day without dates. The week view also shows it once when
// hiding empty days leaves nothing to show.
QWidget* emptyDayHint(const AppThemeData& theme, QWidget* parent) {
  auto* w = new QWidget(parent);
  w->setObjectName(QStringLiteral("EmptyDayHint"));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(Spacing::xs, Spacing::xs, Spacing::xs, Spacing::xs);
  row->setSpacing(Spacing::sm);
  row->addWidget(glyph(kit::icons::today, 16, onSurfaceVariantOf, theme, w));
  row->addWidget(styledLabel(eventsL10n()(tx::noEventsOnDay), theme.text.bodySmall, theme, onSurfaceVariantOf, w));
  row->addStretch(1);
  return w;
}

// ---------------------------------------------------------------- tile

OccurrenceTile::OccurrenceTile(const TileData& d, const AppThemeData& theme, QWidget* parent)
    : QFrame(parent), occurrenceId_(d.occurrence->id), my_(d.myResponse) {
  setObjectName(QStringLiteral("OccurrenceTile"));
  setProperty("occurrenceId", occurrenceId_);
  setCursor(Qt::PointingHandCursor);
  const auto& l = eventsL10n();
  const auto& sc = theme.scheme;
  // Null when the occurrence's event isn't in the event map. The members of e are therefore read
  // behind a test, and the title, the accent and the sign-up mode have a fallback.
  const auto* e = d.event;
  const auto& o = *d.occurrence;
  const QColor accent = kindAccent(e, theme);
  background_ = theme.card.color.isValid() ? theme.card.color : sc.surfaceContainerLow;
  accent_ = accent;
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, Spacing::m, 0);
  row->setSpacing(Spacing::m);
  // Left empty on purpose: it reserves the width of the coloured strip, which paintEvent() draws
  // itself so that the strip can follow the card's rounded corners.
  auto* bar = new QWidget(this);
  bar->setFixedWidth(EventMetrics::tileAccent);
  row->addWidget(bar);
  auto* block = new DateBlock(o.startAt, accent, e ? e->imageData : std::nullopt, theme, this);
  row->addWidget(block, 0, Qt::AlignTop | Qt::AlignLeft);
  row->itemAt(1)->widget()->setContentsMargins(0, Spacing::m, 0, 0);

  auto* colW = new QWidget(this);
  auto* col = new QVBoxLayout(colW);
  col->setContentsMargins(0, Spacing::m, 0, Spacing::m);
  col->setSpacing(Spacing::xs);
  row->addWidget(colW, 1);

  // Title row.
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(Spacing::xs);
  auto* title = new ElidedLabel(e ? e->title : l(tx::missingTitle), colW);
  title->setObjectName(QStringLiteral("TileTitle"));
  title->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  titleRow->addWidget(title, 1);
  if (e && e->recurrenceKind != db::ClubEventRecurrence::single) {
    auto* rep = glyph(kit::icons::repeat, 16, onSurfaceVariantOf, theme, colW);
    rep->setObjectName(QStringLiteral("SeriesIcon"));
    titleRow->addWidget(rep);
  }
  col->addLayout(titleRow);

  // Info line.
  QString info = formatDate(u"EEEE", lang(), o.startAt) + QLatin1Char(' ') + formatDate(u"Hm", lang(), o.startAt);
  const QString place = placeOf(o, e);
  if (!place.isEmpty()) info += QStringLiteral(" · ") + place;
  info_ = new ElidedLabel(info, colW);
  info_->setObjectName(QStringLiteral("TileInfo"));
  col->addWidget(info_);

  // Audience line.
  const QString orgName = d.organizationName.value_or(QString()).trimmed();
  // Target ids without a matching group in the map are dropped, so a group that is gone leaves no
  // blank entry. The pointers come from the screen's group map and are used just while the tile is
  // being built.
  std::vector<const PlayerGroupWithMembers*> audience;
  if (e && d.groups)
    for (const QString& id : targetGroupIds(e->targetGroupIds))
      if (const auto* g = d.groups->value(id)) audience.push_back(g);
  // The row is made when it has something to show, as an empty widget would still add the column's
  // spacing twice.
  if (!orgName.isEmpty() || !audience.empty()) {
    auto* aud = new QWidget(colW);
    aud->setObjectName(QStringLiteral("TileAudience"));
    auto* flow = new FlowLayout(Spacing::s, Spacing::xxs, aud);
    flow->setContentsMargins(0, 0, 0, 0);
    if (!orgName.isEmpty()) flow->addWidget(styledLabel(orgName, theme.text.bodySmall, theme, onSurfaceVariantOf, aud));
    for (const auto* g : audience) {
      auto* item = new QWidget(aud);
      auto* ir = new QHBoxLayout(item);
      ir->setContentsMargins(0, 0, 0, 0);
      ir->setSpacing(Spacing::xs);
      // The number is read as 0xAARRGGBB, so 0xFFFF0000 is an opaque red. A group without a colour
      // takes the tile's accent.
      const QColor c = g->group.color ? QColor::fromRgba(quint32(*g->group.color)) : accent;
      ir->addWidget(new ColorDot(c, EventMetrics::groupDot, item));
      ir->addWidget(styledLabel(g->group.name, theme.text.bodySmall, theme, onSurfaceVariantOf, item));
      flow->addWidget(item);
    }
    col->addWidget(aud);
  }

  // Description.
  if (e) {
    const QString desc = e->description.value_or(QString()).trimmed();
    if (!desc.isEmpty()) {
      auto* dl = new ElidedLabel(desc, colW);
      dl->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
      setLabelColor(dl, onSurfaceVariantOf, theme);
      col->addWidget(dl);
    }
  }

  // Response summary.
  const int64_t mode = e ? e->signupMode : db::ClubEventSignupMode::response;
  auto* sum = new QHBoxLayout;
  sum->setSpacing(Spacing::xs);
  // Without a capacity a date doesn't count as full. With a capacity of 12, the count turns to the
  // error colour at 12 sign-ups and not at 11. The test uses signedUp, while the label below
  // prints the yes answers, such as "9/12".
  const bool full = e && e->capacity && d.counts.signedUp >= *e->capacity;
  const ThemeColor yes = full ? ThemeColor(&ColorScheme::error)
                              : ThemeColor([](const AppThemeData& t) { return eventColors(t).summaryYes; });
  yesColor_ = yes.of(theme);
  sum->addWidget(glyph(kit::icons::checkCircle, 16, yes, theme, colW));
  yes_ = new QLabel(colW);
  yes_->setObjectName(QStringLiteral("TileYes"));
  yes_->setText(QString::number(d.counts.yes) +
                (e && e->capacity ? QStringLiteral("/") + QString::number(*e->capacity) : QString()));
  yes_->setFont(theme.text.labelLarge.withWeight(700).toFont(theme.fontFamily));
  setLabelColor(yes_, yes, theme);
  sum->addWidget(yes_);
  // In the other sign-up modes the yes count stands alone, without the maybe and no figures.
  if (mode == db::ClubEventSignupMode::response) {
    for (auto [icon, n, color, name] :
         {std::tuple{kit::icons::help, d.counts.maybe,
                     ThemeColor([](const AppThemeData& t) { return eventColors(t).summaryMaybe; }), "TileMaybe"},
          std::tuple{kit::icons::cancel, d.counts.no, ThemeColor(&ColorScheme::error), "TileNo"}}) {
      sum->addSpacing(Spacing::s);
      sum->addWidget(glyph(icon, 16, color, theme, colW));
      auto* nl = new QLabel(QString::number(n), colW);
      nl->setObjectName(QLatin1String(name));
      nl->setFont(theme.text.labelLarge.withWeight(700).toFont(theme.fontFamily));
      setLabelColor(nl, color, theme);
      sum->addWidget(nl);
    }
  }
  sum->addStretch(1);
  col->addLayout(sum);

  // Respond-by line.
  if (mode == db::ClubEventSignupMode::response && e && e->respondReminderDaysBefore) {
    // Goes back by whole days of 24 hours: 2 gives -172800 seconds, so a start on Friday at 19:00
    // shows Wednesday at 19:00 as long as no clock change lies between.
    const Timestamp by = o.startAt.addSeconds(-*e->respondReminderDaysBefore * 24 * 3600);
    respondBy_ = new QLabel(
        l(tx::respondBy) + formatDate(u"MMMd", lang(), by) + QLatin1Char(' ') + formatDate(u"Hm", lang(), by), colW);
    respondBy_->setObjectName(QStringLiteral("TileRespondBy"));
    respondBy_->setFont(theme.text.bodySmall.withWeight(500).toFont(theme.fontFamily));
    setLabelColor(respondBy_, &ColorScheme::error, theme);
    col->addWidget(respondBy_);
  }

  // Quick reply.
  if (d.quickReply) {
    // The buttons exist when tileFor() has set a callback, that is, when the member may answer
    // this date. A click doesn't change the tile itself; a different fill appears when the screen
    // builds a new tile.
    auto* qr = new QHBoxLayout;
    qr->setSpacing(Spacing::s);
    auto make = [&](int64_t response, char32_t icon, const QString& text, ThemeColor color) {
      // An answer not given yet is an empty optional, which equals neither response, so both pills
      // then stay unfilled.
      const bool filled = d.myResponse == response;
      auto* b = new kit::PillButton(text, icon, color, &ColorScheme::onPrimary, filled, colW);
      // The name test compares with 0 and so holds while that is the value of going.
      b->setObjectName(response == 0 ? QStringLiteral("QuickYes") : QStringLiteral("QuickNo"));
      // Kept as a property because replyFilled() reads it back from the button.
      b->setProperty("filled", filled);
      QFont f = theme.text.labelMedium.toFont(theme.fontFamily);
      b->setFont(f);
      // The connection outlives d, which the caller holds on its stack, so the lambda captures its
      // own copy of the callback.
      auto reply = d.quickReply;
      connect(b, &QPushButton::clicked, this, [reply, response] { reply(response); });
      qr->addWidget(b);
      return b;
    };
    replyYes_ = make(db::ClubEventResponse::going, kit::icons::check, l(tx::responseGoing),
                     ThemeColor([](const AppThemeData& t) { return eventColors(t).summaryYes; }));
    replyNo_ = make(db::ClubEventResponse::declined, kit::icons::close, l(tx::responseDeclined), &ColorScheme::error);
    qr->addStretch(1);
    col->addLayout(qr);
  }
}

QString OccurrenceTile::yesText() const { return yes_->text(); }
QString OccurrenceTile::infoLine() const { return info_->text(); }
// Gives nullopt when the tile has no such line: in another sign-up mode, without an event or
// without a reminder set for it.
std::optional<QString> OccurrenceTile::respondByLine() const {
  return respondBy_ ? std::optional<QString>(respondBy_->text()) : std::nullopt;
}
// Gives null for a response that has no button, such as maybe. A tile built without quick reply
// has no buttons at all, so test the result before using it, as replyFilled() does.
QPushButton* OccurrenceTile::replyButton(int64_t response) const {
  return response == db::ClubEventResponse::going      ? replyYes_
         : response == db::ClubEventResponse::declined ? replyNo_
                                                       : nullptr;
}
bool OccurrenceTile::replyFilled(int64_t response) const {
  auto* b = replyButton(response);
  return b && b->property("filled").toBool();
}

void OccurrenceTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), Radii::chip * 2, Radii::chip * 2);
  p.fillPath(card, background_);
  // The clip makes the strip below follow the card's rounded left corners; without it the strip
  // would stick out as a square edge.
  p.setClipPath(card);
  p.fillRect(QRect(0, 0, EventMetrics::tileAccent, height()), accent_);
}

void OccurrenceTile::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  // A left release outside the tile doesn't count, so dragging off before letting go cancels the
  // tap. The reply buttons handle their own clicks, which therefore don't open the date as well.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit tapped();
}

// ---------------------------------------------------------------- screen

QString EventsScreen::modeName(ViewMode m) {
  // These names are what the stored filter holds, so renaming one would make a saved choice
  // unknown to the constructor. The list case leaves the switch and shares the final return with
  // values outside the enum.
  switch (m) {
    case ViewMode::week: return QStringLiteral("week");
    case ViewMode::month: return QStringLiteral("month");
    case ViewMode::list: break;
  }
  return QStringLiteral("list");
}

EventsScreen::EventsScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), p_(c), accountButton_(accountButton) {
  setObjectName(QStringLiteral("EventsScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();

  // The stored filters, read once.
  auto& filters = c.listFiltersControllerProvider();
  const auto stored = filters.eventsMode();
  // A stored name that matches no mode leaves mode_ at its initial value, so an unknown entry does
  // no harm.
  for (ViewMode m : {ViewMode::list, ViewMode::week, ViewMode::month})
    if (stored && *stored == modeName(m)) mode_ = m;
  if (filters.eventsKind()) kindFilter_ = *filters.eventsKind();
  showPast_ = filters.eventsShowPast();
  weekHideEmpty_ = filters.eventsWeekHideEmpty();
  openOnly_ = filters.eventsOpenOnly();

  events_ = clubLifeProviders(c).clubEventsProvider();
  occurrences_ = clubLifeProviders(c).clubEventOccurrencesProvider();
  signups_ = clubLifeProviders(c).clubEventSignupsProvider();
  groups_ = masterDataProviders(c).playerGroupsStreamProvider();
  organization_ = c.currentOrganizationProvider();
  mine_ = clubLifeProviders(c).myEventIdsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // A change in one of these leads to rebuild(). The filters held as members, such as the search
  // text or the kind, aren't covered by this, which is why their setters call rebuild()
  // themselves.
  rebuilds_->watch({events_.get(), occurrences_.get(), signups_.get(), groups_.get(), organization_.get(), mine_.get(),
                    &c.permissionsProvider(), &c.readOnlyModeProvider(), &c.currentOrganizationIdProvider(),
                    &c.currentPlayerIdProvider(), &clubLifeProviders(c).eventsShowMineOnlyProvider()});

  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("EventsPage")});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, l));

  // The bar with its mode buttons and search field is built once and survives a rebuild, so typing
  // in the field isn't interrupted by the rebuild it sets off. buildViewBar() replaces just the
  // navigation and the filter chips inside it.
  viewBar_ = new QWidget(page_->bodyWidget());
  viewBar_->setObjectName(QStringLiteral("EventsViewBar"));
  barColumn_ = new QVBoxLayout(viewBar_);
  barColumn_->setContentsMargins(Spacing::l, Spacing::xs, Spacing::l, Spacing::s);
  barColumn_->setSpacing(Spacing::s);
  auto* modeRow = new QHBoxLayout;
  modeRow->setSpacing(0);
  modes_ = new QButtonGroup(this);
  std::vector<QPushButton*> segs;
  const std::tuple<ViewMode, Text, char32_t, const char*> modeDefs[] = {
      {ViewMode::list, tx::modeList, kit::icons::list, "ModeList"},
      {ViewMode::week, tx::modeWeek, kit::icons::week, "ModeWeek"},
      {ViewMode::month, tx::modeMonth, kit::icons::month, "ModeMonth"}};
  for (const auto& [m, text, icon, name] : modeDefs) {
    auto* b = segment(l(text), icon, viewBar_);
    b->setObjectName(QLatin1String(name));
    // The button's id is the enum value, which the click handler below casts back to a ViewMode.
    modes_->addButton(b, int(m));
    modeRow->addWidget(b, 1);
    segs.push_back(b);
  }
  styleSegments(segs, theme);
  modes_->button(int(mode_))->setChecked(true);
  // idClicked comes from clicks and not from setChecked(), so checking a button in code, as above
  // and in setViewMode(), doesn't call back into setViewMode().
  connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { setViewMode(ViewMode(id)); });
  barColumn_->addLayout(modeRow);
  searchRow_ = new QHBoxLayout;
  searchRow_->setSpacing(Spacing::xs);
  search_ = new SearchField(
      l(tx::searchHint), [this](const QString& t) { setQuery(t); }, theme, l, viewBar_);
  searchRow_->addWidget(search_, 1);
  barColumn_->addLayout(searchRow_);
  page_->bodyLayout()->addWidget(viewBar_);

  bodyHost_ = new QWidget(page_->bodyWidget());
  bodyLayout_ = new QVBoxLayout(bodyHost_);
  bodyLayout_->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(bodyHost_, 1);

  // Has to exist before the first rebuild(), because the bodies tie their scroll areas to it and
  // the new-event button takes it as well.
  fabController_ = new ScrollAwareFabController(this);
  rebuild();
}

EventsScreen::~EventsScreen() = default;

bool EventsScreen::manages() { return p_.manages(); }

// Falls back to today on first use and then keeps that date, so the shown period doesn't move by
// itself when the screen stays open past midnight. selectedDay() works the same way for the month
// view.
QDate EventsScreen::focused() {
  if (!focused_) focused_ = QDate::currentDate();
  return *focused_;
}

QDate EventsScreen::selectedDay() {
  if (!selectedDay_) selectedDay_ = QDate::currentDate();
  return *selectedDay_;
}

void EventsScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// The list has no period to page through, so it shows no navigation at any width. For week and
// month this decides between the search row and a header inside the body; buildViewBar() and the
// two body builders both ask it, so the buttons appear in one place.
bool EventsScreen::navigationInBar() const { return mode_ != ViewMode::list && width() >= EventMetrics::navInBarWidth; }

void EventsScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Rebuilds when the width crosses the limit and not at each step of a drag, which would replace
  // the body over and over. lastNavInBar_ holds what buildViewBar() last showed. The scheduler is
  // tested first, as a resize can arrive before it exists.
  if (rebuilds_ && navigationInBar() != lastNavInBar_) rebuilds_->schedule();
  // The button floats outside the layouts, so nothing else would keep it in the bottom right
  // corner.
  if (fab_) fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
}

bool EventsScreen::event(QEvent* e) {
  if (rebuilds_ && e->type() == QEvent::LanguageChange) rebuilds_->schedule();
  return QWidget::event(e);
}

void EventsScreen::setViewMode(ViewMode m) {
  mode_ = m;
  // Needed for calls that don't come from a click on the button; after a click it changes nothing.
  modes_->button(int(m))->setChecked(true);
  p_.container().listFiltersControllerProvider().setEventsMode(modeName(m));
  rebuild();
}

void EventsScreen::setQuery(const QString& q) {
  if (q == query_) return;
  // Set before the field is updated: if setText() reports the text back through the field's
  // callback, the test above finds it unchanged and the call ends there instead of going round
  // again.
  query_ = q;
  if (search_->text() != q) search_->setText(q);
  rebuild();
}

// The two kind chips share one value, so choosing one switches the other off. Switching the chosen
// one off clears the value, and both kinds are shown again.
void EventsScreen::setKindChip(int64_t kind, bool selected) {
  kindFilter_ = selected ? std::optional<int64_t>(kind) : std::nullopt;
  rebuild();
  p_.container().listFiltersControllerProvider().setEventsKind(kindFilter_ ? std::optional<int>(int(*kindFilter_))
                                                                           : std::nullopt);
}

void EventsScreen::setOpenOnly(bool on) {
  openOnly_ = on;
  rebuild();
  p_.container().listFiltersControllerProvider().setEventsOpenOnly(on);
}

void EventsScreen::setShowPast(bool on) {
  showPast_ = on;
  rebuild();
  p_.container().listFiltersControllerProvider().setEventsShowPast(on);
}

void EventsScreen::setWeekHideEmpty(bool on) {
  weekHideEmpty_ = on;
  rebuild();
  p_.container().listFiltersControllerProvider().setEventsWeekHideEmpty(on);
}

// Sets the provider and leaves the redraw to the scheduler, which watches it.
void EventsScreen::setMineOnly(bool on) { clubLifeProviders(p_.container()).eventsShowMineOnlyProvider().set(on); }

void EventsScreen::previous() {
  if (mode_ == ViewMode::month) {
    // Steps from the first of the month because addMonths() shortens a day that doesn't exist: 31
    // March less one month would be the last day of February, and the way back would then not
    // reach the 31st. The selected day isn't moved, so the dates below the grid stay those of the
    // day chosen before.
    const QDate f = focused();
    focused_ = QDate(f.year(), f.month(), 1).addMonths(-1);
  } else {
    focused_ = focused().addDays(-7);
  }
  rebuild();
}

void EventsScreen::next() {
  if (mode_ == ViewMode::month) {
    const QDate f = focused();
    focused_ = QDate(f.year(), f.month(), 1).addMonths(1);
  } else {
    // The weekday stays the same, which does no harm, as the week view starts from the Monday of
    // whatever day is focused. In month mode, the branch above goes from December to 1 January of
    // the next year.
    focused_ = focused().addDays(7);
  }
  rebuild();
}

void EventsScreen::goToday() {
  focused_ = QDate::currentDate();
  // The month view is the one with a selected day, so in week mode an earlier selection is kept
  // for the next visit to the month.
  if (mode_ == ViewMode::month) selectedDay_ = QDate::currentDate();
  rebuild();
}

void EventsScreen::selectDay(const QDate& d) {
  // Leaves the focused month alone: choosing a greyed day of a neighbouring month lists its dates
  // without turning the page.
  selectedDay_ = d;
  rebuild();
}

QString EventsScreen::periodTitle() {
  // The year is written at the end alone. For the week of Monday 30 December 2024, the first part
  // gives that Monday without a year and the second 5 January 2025. The list has no period and
  // gets an empty title.
  if (mode_ == ViewMode::week) {
    const QDate monday = mondayOf(focused());
    return formatDate(u"MMMd", lang(), monday) + QStringLiteral(" – ") +
           formatDate(u"yMMMd", lang(), monday.addDays(6));
  }
  if (mode_ == ViewMode::month) return formatDate(u"yMMMM", lang(), QDate(focused().year(), focused().month(), 1));
  return {};
}

// Serves both places: as a header above the body, with margins and a title that takes the free
// width, or as a compact group beside the search field. The title is fixed when the row is built,
// so paging has to go through rebuild().
QWidget* EventsScreen::buildNavigation(bool header, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  auto* w = new QWidget(parent);
  w->setObjectName(header ? QStringLiteral("NavHeader") : QStringLiteral("BarNavigation"));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(header ? Spacing::s : 0, 0, header ? Spacing::s : 0, 0);
  row->setSpacing(Spacing::xs);
  auto* prev = kit::makeIconButton(kit::icons::chevronLeft, l(tx::previousPage),
                                   {.parent = w, .size = 24, .look = kit::IconButtonLook::glyph});
  prev->setObjectName(QStringLiteral("NavPrev"));
  connect(prev, &QToolButton::clicked, this, &EventsScreen::previous);
  auto* title = new QLabel(periodTitle(), w);
  title->setObjectName(QStringLiteral("PeriodTitle"));
  title->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  title->setAlignment(Qt::AlignCenter);
  auto* nextB = kit::makeIconButton(kit::icons::chevronRight, l(tx::nextPage),
                                    {.parent = w, .size = 24, .look = kit::IconButtonLook::glyph});
  nextB->setObjectName(QStringLiteral("NavNext"));
  connect(nextB, &QToolButton::clicked, this, &EventsScreen::next);
  auto* today = kit::makeButton(kit::ButtonKind::text, l(tx::today),
                                {.parent = w, .look = kit::ButtonLook::toolkit, .pointer = false});
  today->setObjectName(QStringLiteral("NavToday"));
  connect(today, &QPushButton::clicked, this, &EventsScreen::goToday);
  row->addWidget(prev);
  if (header) row->addWidget(title, 1);
  else row->addWidget(title);
  row->addWidget(nextB);
  row->addWidget(today);
  return w;
}

void EventsScreen::buildViewBar() {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  // Navigation beside the search on wide windows in week and month mode.
  if (barNav_) {
    // Taken out of the layout now but discarded later, because a rebuild can start in the click
    // handler of one of these very buttons. The same goes for the filter chips below.
    searchRow_->removeWidget(barNav_);
    discardLater(barNav_);
    barNav_ = nullptr;
  }
  lastNavInBar_ = navigationInBar();
  if (lastNavInBar_) {
    barNav_ = buildNavigation(false, viewBar_);
    searchRow_->addWidget(barNav_);
  }
  if (filters_) {
    barColumn_->removeWidget(filters_);
    discardLater(filters_);
  }
  filters_ = new QWidget(viewBar_);
  filters_->setObjectName(QStringLiteral("EventsFilters"));
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, filters_);
  flow->setContentsMargins(0, 0, 0, 0);
  // Without manage rights there is no such switch, and rebuild() then ignores a mine-only choice
  // too, so a member who loses the rights isn't left in a filter that can't be switched off.
  if (manages_) {
    auto* seg = new QWidget(filters_);
    auto* sr = new QHBoxLayout(seg);
    sr->setContentsMargins(0, 0, 0, 0);
    sr->setSpacing(0);
    const bool mineOnly = clubLifeProviders(p_.container()).eventsShowMineOnlyProvider().get();
    auto* all = segment(l(tx::allEvents), kit::icons::calendar, seg);
    all->setObjectName(QStringLiteral("MineAll"));
    all->setChecked(!mineOnly);
    auto* mine = segment(l(tx::myEvents), kit::icons::person, seg);
    mine->setObjectName(QStringLiteral("MineOnly"));
    mine->setChecked(mineOnly);
    styleSegments({all, mine}, theme);
    connect(all, &QPushButton::clicked, this, [this] { setMineOnly(false); });
    connect(mine, &QPushButton::clicked, this, [this] { setMineOnly(true); });
    sr->addWidget(all);
    sr->addWidget(mine);
    flow->addWidget(seg);
  }
  auto chip = [&](const QString& text, bool checked, const char* name, std::function<void(bool)> onToggle) {
    auto* b = kit::makeChip(text, checked, {.parent = filters_, .filter = true, .theme = &theme});
    b->setObjectName(QLatin1String(name));
    // Passes on the opposite of the state the chip was built with. This holds because a toggle
    // leads to a rebuild, which replaces the chip with one built from the new state.
    connect(b, &QPushButton::clicked, this, [onToggle = std::move(onToggle), checked] { onToggle(!checked); });
    flow->addWidget(b);
  };
  // An empty kindFilter_ equals neither 0 nor 1, so without a filter both kind chips are off.
  chip(l(tx::kindEvent), kindFilter_ == 0, "ChipKind0", [this](bool on) { setKindChip(0, on); });
  chip(l(tx::kindTraining), kindFilter_ == 1, "ChipKind1", [this](bool on) { setKindChip(1, on); });
  chip(l(tx::openSpots), openOnly_, "ChipOpen", [this](bool on) { setOpenOnly(on); });
  // Offered in list mode because buildList() is what reads this choice, just as hiding empty days
  // matters to buildWeek() alone.
  if (mode_ == ViewMode::list) chip(l(tx::pastDates), showPast_, "ChipPast", [this](bool on) { setShowPast(on); });
  if (mode_ == ViewMode::week)
    chip(l(tx::hideEmptyDays), weekHideEmpty_, "ChipHideEmpty", [this](bool on) { setWeekHideEmpty(on); });
  barColumn_->addWidget(filters_);
}

void EventsScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  auto& c = p_.container();
  // Read once at the start, so that the bar, the body, the hint and the new-event button agree on
  // the rights within one rebuild.
  manages_ = p_.manages();

  // App bar actions.
  page_->clearActions();
  auto* polls = kit::makeIconButton(kit::icons::ballot, l(tx::datePollsTooltip),
                                    {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  polls->setObjectName(QStringLiteral("PollsButton"));
  connect(polls, &QToolButton::clicked, this, &EventsScreen::openPolls);
  page_->addAction(polls);
  auto* ics = kit::makeIconButton(kit::icons::calendar, l(tx::exportAllTooltip),
                                  {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
  ics->setObjectName(QStringLiteral("ExportAllButton"));
  connect(ics, &QToolButton::clicked, this, &EventsScreen::exportAll);
  page_->addAction(ics);
  if (manages_) {
    auto* tpl = kit::makeIconButton(kit::icons::bookmarks, l(tx::templates),
                                    {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    tpl->setObjectName(QStringLiteral("TemplatesButton"));
    connect(tpl, &QToolButton::clicked, this, &EventsScreen::openTemplates);
    page_->addAction(tpl);
  }
  if (kx::testDataButtonVisible(c))
    page_->addAction(kx::testDataAdminButton(true, kx::seedEventsAction(c), kx::cleanupEventsAction(c), page_));
  if (accountButton_) {
    // This button was handed in from outside and is put back on a rebuild, whereas the actions
    // above are made anew.
    accountButton_->setProperty("kxKeepAction", true);
    page_->addAction(accountButton_);
  }

  // Derived values.
  const auto& events = kit::listOf(events_);
  const auto& occurrences = kit::listOf(occurrences_);
  const auto& signups = kit::listOf(signups_);
  eventsById_ = eventsById(events);
  counts_ = countsByOccurrence(signups);
  // Without a player id the map stays empty and no tile marks an answer. Should a member have two
  // sign-ups for one date, the later one in the list wins.
  myResponses_.clear();
  const auto player = p_.playerId();
  if (player)
    for (const auto& s : signups)
      if (s.playerId == *player) myResponses_.insert(s.occurrenceId, s.response);
  groupsById_.clear();
  for (const auto& g : kit::listOf(groups_)) groupsById_.insert(g.group.id, &g);
  static const QSet<QString> noneMine;
  const auto& mineValue = mine_->value();
  VisibilityInput in;
  in.events = &events;
  in.occurrences = &occurrences;
  in.counts = &counts_;
  in.mineOnly = manages_ && clubLifeProviders(c).eventsShowMineOnlyProvider().get();
  // Points at the empty set until the provider has data, so the mine filter has a set to look in
  // even while the member's events are loading.
  in.mine = mineValue.isData() && mineValue.data ? &*mineValue.data : &noneMine;
  in.openOnly = openOnly_;
  in.kindFilter = kindFilter_;
  in.query = query_;
  // Holds the result twice: the list reads the ordered sequence, the week and the month look up
  // single days in byDay.
  visible_ = visibleOccurrences(in, eventsById_);

  buildViewBar();

  // Body.
  int scroll = list_ ? list_->verticalScrollBar()->value() : 0;
  // The scroll position had to be taken first, because the builders below change list_:
  // buildList() points it at the new column, or at null when there is nothing to show, and the
  // other two set it to null.
  if (body_) {
    bodyLayout_->removeWidget(body_);
    discardLater(body_);
  }
  switch (mode_) {
    case ViewMode::list: body_ = buildList(); break;
    case ViewMode::week: body_ = buildWeek(); break;
    case ViewMode::month: body_ = buildMonth(); break;
  }
  if (takePart_) {
    bodyLayout_->removeWidget(takePart_);
    discardLater(takePart_);
    takePart_ = nullptr;
  }
  if (const QString hint = manages_ ? QString() : p_.takePartHint(); !hint.isEmpty()) {
    takePart_ = new QWidget(bodyHost_);
    auto* tl = new QVBoxLayout(takePart_);
    tl->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, 0);
    auto* n = kit::noticeRow(kit::icons::info, hint, theme, takePart_);
    n->setObjectName(QStringLiteral("TakePartHint"));
    tl->addWidget(n);
    bodyLayout_->addWidget(takePart_);
  }
  // Added after the hint, which was removed and made again in between, so the hint stands above
  // the body and the body takes the remaining height.
  bodyLayout_->addWidget(body_, 1);
  if (list_ && scroll > 0) {
    QPointer<kit::LazyColumn> lc = list_;
    // Waits for the event loop, so that the new column can be laid out first; with lc as context,
    // the call is dropped if the column is destroyed before. The column builds its rows lazily and
    // setValue() stops at the present range, so the rows must be there first: position 1800 in a
    // viewport 600 high needs 2400 of content.
    QTimer::singleShot(0, lc, [lc, scroll] {
      while (lc->builtRows() < lc->rowCount() && lc->widget()->sizeHint().height() < scroll + lc->viewport()->height())
        lc->buildAll();
      lc->verticalScrollBar()->setValue(scroll);
    });
  }

  // The new-event button floats over the body.
  if (fab_) {
    discardLater(fab_);
    fab_ = nullptr;
  }
  if (manages_) {
    fab_ = new ScrollAwareFab(
        fabController_, [this] { openNewEvent(); }, kit::icons::add, tx::newEvent, theme, this);
    fab_->setObjectName(QStringLiteral("NewEventButton"));
    // Without a layout, the button has to be sized, placed and shown by hand, since a child added
    // to a visible parent starts out hidden. raise() puts it above the body that was added just
    // before.
    fab_->resize(fab_->sizeHint());
    fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
    fab_->show();
    fab_->raise();
  }
}

std::optional<QDate> EventsScreen::addDayCallbackDay() const { return std::nullopt; }

QWidget* EventsScreen::tileFor(const db::ClubEventOccurrence* o, QWidget* parent) {
  TileData d;
  d.occurrence = o;
  // An id missing from the maps gives a null event or default counts here, and the tile copes with
  // both.
  d.event = eventsById_.value(o->eventId);
  d.counts = counts_.value(o->id);
  const auto& org = organization_->value();
  if (org.data && *org.data) d.organizationName = (*org.data)->name;
  d.groups = &groupsById_;
  // Asks contains() first, as value() alone would turn a missing answer into 0, which is a
  // response of its own.
  if (myResponses_.contains(o->id)) d.myResponse = myResponses_.value(o->id);
  const auto player = p_.playerId();
  const auto orgId = p_.organizationId();
  // Quick reply needs a linked player, an organisation, the right to answer and a date that is
  // still scheduled. If one of them is missing, the callback stays empty and the tile shows no
  // reply buttons.
  if (player && orgId && p_.mayWrite() && o->status == db::ClubEventOccurrenceStatus::scheduled) {
    auto* repo = &p_.events();
    auto* db = &p_.container().databaseProvider();
    // Copies, because the callback runs on a later click, when the provider's list may have
    // changed and o may point to nothing. The id for the tap below is copied for the same reason.
    const QString eventId = o->eventId, occId = o->id, pid = *player, oid = *orgId;
    QPointer<EventsScreen> self(this);
    d.quickReply = [self, repo, db, eventId, occId, oid, pid](int64_t response) {
      // An exception must not leave a slot, as Qt doesn't support throwing through signal
      // delivery. The screen is held by a QPointer, so a failure that comes after it has gone is
      // dropped quietly.
      try {
        answerKeepingComment(*repo, *db, eventId, occId, oid, pid, response);
      } catch (const std::exception& e) {
        // Refused by the rights in force, which may have changed since the tile was built.
        if (self) kit::showFailure(self, e);
      }
    };
  }
  auto* tile = new OccurrenceTile(d, currentAppTheme(), parent);
  const QString id = o->id;
  connect(tile, &OccurrenceTile::tapped, this, [this, id] { openDate(id); });
  return tile;
}

QWidget* EventsScreen::buildList() {
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  const QDate today = QDate::currentDate();
  // Compares local days and not times, so a date that began this morning stays in the list until
  // midnight even when past dates are hidden.
  std::vector<const db::ClubEventOccurrence*> shown;
  for (const auto* o : visible_.ordered)
    if (showPast_ || localDay(o->startAt) >= today) shown.push_back(o);
  if (shown.empty()) {
    // Tells rebuild() that there is no column whose scroll position could be restored, and
    // listColumns() that there is nothing to report.
    list_ = nullptr;
    auto* w = new QWidget(bodyHost_);
    w->setObjectName(QStringLiteral("EventsEmpty"));
    auto* col = new QVBoxLayout(w);
    col->addStretch(1);
    auto* icon = glyph(kit::icons::eventBusy, 64, onSurfaceVariantOf, theme, w);
    icon->setAlignment(Qt::AlignCenter);
    col->addWidget(icon, 0, Qt::AlignHCenter);
    const bool mineOnly = manages_ && clubLifeProviders(p_.container()).eventsShowMineOnlyProvider().get();
    auto* text = new QLabel(l(mineOnly ? tx::noUpcomingMine : tx::noUpcomingDates), w);
    text->setObjectName(QStringLiteral("EmptyText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    setLabelColor(text, onSurfaceVariantOf, theme);
    col->addWidget(text);
    // One part of the free height above and two below place the text a little above the middle.
    col->addStretch(2);
    return w;
  }
  // Shared with the row builder below, which the column can call for further rows long after this
  // function has returned. The occurrence pointers inside still belong to the provider's list.
  auto weeks = std::make_shared<std::vector<std::pair<QDate, std::vector<const db::ClubEventOccurrence*>>>>();
  for (auto& [monday, dates] : groupByWeek(shown)) weeks->push_back({monday, dates});
  auto* lc = new kit::LazyColumn(bodyHost_);
  lc->setObjectName(QStringLiteral("EventsList"));
  new ScrollAwareFabScope(fabController_, lc, lc);
  const QDate thisMonday = mondayOf(today);
  lc->setRows(
      int(weeks->size()),
      [this, weeks, thisMonday, lc](int i, QWidget* parent) -> QWidget* {
        const auto& theme = currentAppTheme();
        const auto& l = eventsL10n();
        const auto& [monday, dates] = (*weeks)[size_t(i)];
        auto* group = new QWidget(parent);
        group->setObjectName(QStringLiteral("WeekGroup"));
        auto* col = new QVBoxLayout(group);
        col->setContentsMargins(0, Spacing::s, 0, Spacing::s);
        col->setSpacing(Spacing::s);
        // The running week is named and other weeks are numbered. A week at the turn of the year
        // can carry the number 1 while its Monday is still in December, as with 30 December 2024.
        auto* heading = kit::headingLabel(
            monday == thisMonday ? l(tx::thisWeek) : l(tx::weekPrefix) + QString::number(isoWeek(monday)), theme, group,
            monday < thisMonday);
        heading->setObjectName(QStringLiteral("WeekHeading"));
        col->addWidget(heading);
        // The screen's own width counts too, because the column may not have its final width yet
        // when the first rows are built.
        const bool two = lc->width() >= EventMetrics::twoColumnWidth || width() >= EventMetrics::twoColumnWidth;
        if (!two) {
          for (const auto* o : dates) col->addWidget(tileFor(o, group));
          return group;
        }
        auto* row = new QHBoxLayout;
        row->setSpacing(Spacing::m);
        QVBoxLayout* cols[2];
        // A reference to the pointer, so that the assignment fills cols and not a copy.
        for (auto*& cl : cols) {
          auto* holder = new QWidget(group);
          holder->setObjectName(QStringLiteral("TileColumn"));
          cl = new QVBoxLayout(holder);
          cl->setContentsMargins(0, 0, 0, 0);
          cl->setSpacing(Spacing::s);
          row->addWidget(holder, 1, Qt::AlignTop);
        }
        // Deals the dates out in turn, so they read across and then down: of five dates, the
        // first, third and fifth go left, the second and fourth right.
        for (size_t k = 0; k < dates.size(); ++k)
          cols[k % 2]->addWidget(tileFor(dates[k], cols[k % 2]->parentWidget()));
        for (auto* cl : cols) cl->addStretch(1);
        col->addLayout(row);
        return group;
      },
      nullptr, EventMetrics::listEndSpace);
  list_ = lc;
  return lc;
}

// Gives a week's tiles as they are laid out, one inner vector for each column. The index counts
// the weeks from zero and must not be negative; one past the end, or a screen without a list,
// gives an empty result.
std::vector<std::vector<OccurrenceTile*>> EventsScreen::listColumns(int weekIndex) {
  std::vector<std::vector<OccurrenceTile*>> out;
  if (!list_) return out;
  // Rows are built lazily, so weeks not yet scrolled to would be missing from the search below.
  list_->buildAll();
  const auto groups = list_->widget()->findChildren<QWidget*>(QStringLiteral("WeekGroup"));
  if (weekIndex >= int(groups.size())) return out;
  QWidget* g = groups[weekIndex];
  const auto holders = g->findChildren<QWidget*>(QStringLiteral("TileColumn"), Qt::FindDirectChildrenOnly);
  // A narrow week has no column holders; its tiles hang directly on the group and are reported as
  // a single column.
  if (holders.isEmpty()) {
    out.emplace_back();
    for (auto* t : g->findChildren<OccurrenceTile*>(Qt::FindDirectChildrenOnly)) out.back().push_back(t);
    return out;
  }
  for (auto* h : holders) {
    out.emplace_back();
    for (auto* t : h->findChildren<OccurrenceTile*>(Qt::FindDirectChildrenOnly)) out.back().push_back(t);
  }
  return out;
}

QWidget* EventsScreen::buildWeek() {
  list_ = nullptr;
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  auto* w = new QWidget(bodyHost_);
  w->setObjectName(QStringLiteral("WeekView"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  // Left out when the navigation already stands beside the search field, as the buttons would
  // otherwise appear twice.
  if (!navigationInBar()) col->addWidget(buildNavigation(true, w));
  auto* scroll = new QScrollArea(w);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  new ScrollAwareFabScope(fabController_, scroll, scroll);
  // Made without a parent because setWidget() below hands it to the scroll area, which then owns
  // it.
  auto* content = new QWidget;
  auto* cc = new QVBoxLayout(content);
  cc->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, EventMetrics::listEndSpace);
  cc->setSpacing(Spacing::s);
  const QDate monday = mondayOf(focused());
  const QDate today = QDate::currentDate();
  int shownDays = 0;
  for (int i = 0; i < 7; ++i) {
    const QDate day = monday.addDays(i);
    const auto it = visible_.byDay.find(day);
    const bool has = it != visible_.byDay.end();
    // Skipped days aren't counted, so when the whole week is empty shownDays stays 0 and the
    // single hint after the loop keeps the view from being blank.
    if (weekHideEmpty_ && !has) continue;
    ++shownDays;
    auto* head = new QWidget(content);
    head->setObjectName(QStringLiteral("DayHeading"));
    auto* hr = new QHBoxLayout(head);
    hr->setContentsMargins(0, Spacing::s, 0, 0);
    auto* label = new QLabel(formatDate(u"MMMMEEEEd", lang(), day), head);
    label->setObjectName(QStringLiteral("DayTitle"));
    const bool isToday = day == today;
    label->setFont(theme.text.titleSmall.withWeight(isToday ? 700 : 600).toFont(theme.fontFamily));
    setLabelColor(label, isToday ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), theme);
    hr->addWidget(label, 1);
    if (manages_) {
      auto* add = kit::makeIconButton(kit::icons::add, l(tx::newEvent),
                                      {.parent = head, .size = 20, .look = kit::IconButtonLook::glyph});
      add->setObjectName(QStringLiteral("AddOnDay"));
      // The day is captured by value, since the loop variable is gone by the time of the click.
      connect(add, &QToolButton::clicked, this, [this, day] { openNewEvent(day); });
      hr->addWidget(add);
    }
    cc->addWidget(head);
    if (has)
      for (const auto* o : it->second) cc->addWidget(tileFor(o, content));
    else cc->addWidget(emptyDayHint(theme, content));
  }
  if (shownDays == 0) cc->addWidget(emptyDayHint(theme, content));
  cc->addStretch(1);
  scroll->setWidget(content);
  col->addWidget(scroll, 1);
  return w;
}

QWidget* EventsScreen::buildMonth() {
  list_ = nullptr;
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  auto* w = new QWidget(bodyHost_);
  w->setObjectName(QStringLiteral("MonthView"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(Spacing::l, 0, Spacing::l, 0);
  col->setSpacing(Spacing::xs);
  if (!navigationInBar()) col->addWidget(buildNavigation(true, w));
  const auto grid = monthGrid(focused());
  auto* names = new QHBoxLayout;
  for (int i = 0; i < 7; ++i) {
    // The names come from the first row of the grid itself, so they match the columns below
    // whichever weekday the grid starts with.
    auto* n = styledLabel(formatDate(u"E", lang(), grid[size_t(i)]), theme.text.labelSmall.withWeight(700), theme,
                          onSurfaceVariantOf, w);
    n->setAlignment(Qt::AlignCenter);
    names->addWidget(n, 1);
  }
  col->addLayout(names);
  auto* cells = new MonthGrid(
      focused(), selectedDay(), visible_.byDay, [this](QDate d) { selectDay(d); }, theme, w);
  // The six rows share the view's height less the chrome, each 32 to 46 high.
  // The grid never holds the window taller than its smallest rows need.
  cells->setMinimumHeight(6 * EventMetrics::monthCellMin);
  cells->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  auto fit = [cells](int viewHeight) {
    // Shares out what is left after the chrome and keeps it within the limits: 240 left gives rows
    // of 40, 120 would give 20 and is raised to 32, and 600 would give 100 and is cut to 46, which
    // makes the grid at most 276 high.
    const int rowH = std::clamp(std::max(0, viewHeight - EventMetrics::monthChrome) / 6, EventMetrics::monthCellMin,
                                EventMetrics::monthCellMax);
    cells->setMaximumHeight(rowH * 6);
  };
  // Called once by hand, as the hook below reacts to later resizes alone.
  fit(bodyHost_->height());
  // bodyHost_ outlives the month view, so the hook belongs to w: it goes together with the view,
  // and Qt then drops the filter, so no resize reaches a grid that has been deleted.
  bodyHost_->installEventFilter(new ResizeHook(w, [this, fit] { fit(bodyHost_->height()); }));
  col->addWidget(cells);
  auto* line = new QFrame(w);
  line->setFrameShape(QFrame::HLine);
  line->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.outlineVariant.name()));
  col->addWidget(line);
  auto* selRow = new QHBoxLayout;
  auto* sel = new QLabel(formatDate(u"yMMMMEEEEd", lang(), selectedDay()), w);
  sel->setObjectName(QStringLiteral("SelectedDay"));
  sel->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  setLabelColor(sel, &ColorScheme::primary, theme);
  selRow->addWidget(sel, 1);
  if (manages_) {
    auto* add = kit::makeIconButton(kit::icons::add, l(tx::newEvent),
                                    {.parent = w, .size = 20, .look = kit::IconButtonLook::glyph});
    add->setObjectName(QStringLiteral("AddOnDay"));
    const QDate day = selectedDay();
    connect(add, &QToolButton::clicked, this, [this, day] { openNewEvent(day); });
    selRow->addWidget(add);
  }
  col->addLayout(selRow);
  auto* scroll = new QScrollArea(w);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setMinimumHeight(0);
  new ScrollAwareFabScope(fabController_, scroll, scroll);
  auto* content = new QWidget;
  auto* cc = new QVBoxLayout(content);
  cc->setContentsMargins(0, 0, 0, EventMetrics::listEndSpace);
  cc->setSpacing(Spacing::s);
  // byDay isn't limited to the month on show, so a day selected earlier keeps its dates here after
  // paging to another month.
  const auto it = visible_.byDay.find(selectedDay());
  if (it != visible_.byDay.end())
    for (const auto* o : it->second) cc->addWidget(tileFor(o, content));
  else cc->addWidget(emptyDayHint(theme, content));
  cc->addStretch(1);
  scroll->setWidget(content);
  col->addWidget(scroll, 1);
  return w;
}

void EventsScreen::openDate(const QString& occurrenceId) {
  // Hands over the id and not the occurrence pointer, as the list behind that pointer can change
  // while the other screen is open.
  nav::screenHost().pushScreen(this, new EventDetailScreen(p_.container(), occurrenceId), {});
}

// The floating button passes no day, while the add button on a day passes that day for the form to
// start with.
void EventsScreen::openNewEvent(std::optional<QDate> day) {
  EventEditScreen::Options o;
  o.initialDate = day;
  nav::screenHost().pushScreen(this, new EventEditScreen(p_.container(), o), {});
}

void EventsScreen::openPolls() { nav::screenHost().pushScreen(this, new EventPollsScreen(p_.container()), {}); }

// Takes the full provider lists and not visible_, so search, chips and view mode don't narrow the
// export.
void EventsScreen::exportAll() { EventIcs::exportAll(this, kit::listOf(events_), kit::listOf(occurrences_)); }

void EventsScreen::openTemplates() {
  // Asks for the rights again, as the button may have been built before they changed.
  if (!p_.manages()) return;
  const auto& theme = currentAppTheme();
  const auto& l = eventsL10n();
  const kit::LayerDialog layer = kit::makeLayerDialog(QStringLiteral("EventTemplatesSheet"));
  AppDialog* dlg = layer.dialog;
  QVBoxLayout* col = layer.column;
  dlg->setWindowTitle(l(tx::templates));
  col->parentWidget()->setMinimumWidth(420);
  auto* handle = new QWidget(dlg);
  handle->setFixedSize(32, 4);
  handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;").arg(onSurfaceVariantOf(theme).name()));
  col->addWidget(handle, 0, Qt::AlignHCenter);
  auto* title = new QLabel(l(tx::templates), dlg);
  title->setFont(theme.text.titleLarge.toFont(theme.fontFamily));
  col->addWidget(title);
  auto* listHost = new QWidget(dlg);
  auto* list = new QVBoxLayout(listHost);
  list->setContentsMargins(0, 0, 0, 0);
  col->addWidget(listHost);
  auto templates = clubLifeProviders(p_.container()).clubEventTemplatesProvider();
  QPointer<QDialog> sheet(dlg);
  // Fills the sheet from scratch, now and on later changes of the templates. The handle is
  // captured by value and so stays alive with the connection made below.
  auto fill = [this, list, listHost, templates, sheet] {
    const auto& theme = currentAppTheme();
    const auto& l = eventsL10n();
    // takeAt() hands over the layout item, which has to be deleted here, but not the widget in it.
    // The widget is discarded later, since the refill can be set off by a click on a delete button
    // inside it.
    while (auto* item = list->takeAt(0)) {
      if (item->widget()) discardLater(item->widget());
      delete item;
    }
    const auto& rows = kit::listOf(templates);
    if (rows.empty()) {
      auto* hint = new QLabel(l(tx::noTemplates), listHost);
      hint->setObjectName(QStringLiteral("NoTemplatesHint"));
      hint->setWordWrap(true);
      setLabelColor(hint, onSurfaceVariantOf, theme);
      list->addWidget(hint);
      return;
    }
    for (const auto& t : rows) {
      auto* row =
          kit::makeButton(kit::ButtonKind::text, QString(), {.parent = listHost, .look = kit::ButtonLook::form});
      row->setObjectName(QStringLiteral("TemplateRow"));
      auto* rl = new QHBoxLayout(row);
      rl->setContentsMargins(Spacing::s, Spacing::xs, Spacing::xs, Spacing::xs);
      rl->addWidget(glyph(kit::icons::description, 20, onSurfaceVariantOf, theme, row));
      rl->addWidget(new QLabel(t.name, row), 1);
      auto* del = kit::makeIconButton(kit::icons::del, l(tx::deleteTooltip),
                                      {.parent = row, .size = 20, .look = kit::IconButtonLook::glyph});
      del->setObjectName(QStringLiteral("DeleteTemplate"));
      rl->addWidget(del);
      row->setMinimumHeight(44);
      // Copies, because t refers to an element of the provider's list, which can be replaced
      // before a click arrives.
      const QString id = t.id, data = t.data;
      auto* repo = &p_.events();
      // Doesn't touch the row itself; the sheet is redrawn when the templates provider reports a
      // change. The button takes its own click, so deleting doesn't also open the template.
      connect(del, &QToolButton::clicked, row, [repo, id] { repo->deleteTemplate(id); });
      connect(row, &QPushButton::clicked, this, [this, sheet, data] {
        // Closes the sheet before the form is pushed, so that the form doesn't open beneath it.
        // The pointer is tested because the dialog may be gone by then.
        if (sheet) sheet->accept();
        EventEditScreen::Options o;
        o.templateData = EventTemplateData::fromJson(data);
        nav::screenHost().pushScreen(this, new EventEditScreen(p_.container(), o), {});
      });
      list->addWidget(row);
    }
  };
  fill();
  // With the dialog as context the connection ends when the dialog does, so fill can't reach a
  // list layout that no longer exists.
  connect(templates.get(), &providers::Observable::changed, dlg, fill);
  templatesSheet_ = dlg;
  nav::screenHost().showDialog(this, dlg, [](int) {});
}

}  // namespace kx::events

#include "moc_events_screen.cpp"
