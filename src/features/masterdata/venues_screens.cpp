/*
 * Lists venues, edits one venue with its lanes, and shows how many games each lane has had. The
 * free functions hold the rules for texts, coordinates, lane order and duplicates, without
 * touching widgets; the three screens call them. Screens read through provider watches and write
 * through the venues repository inside guarded(), and the watches then rebuild the parts that
 * changed. In the editor, name, address, photo and main-venue choice wait for save(), while lane
 * actions are written at once and therefore need a venue that already exists. Callbacks that may
 * come late hold a QPointer and check it first.
 */
#include "features/masterdata/venues_screens.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrent>

#include "core/auth/action_offers.h"
#include "core/account/future_util.h"
#include "core/auth/permissions.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/reread_source.h"
#include "core/providers/venue_providers.h"
#include "shared/widgets/kit.h"
#include "features/masterdata/map_picker_screen.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/drag_handle.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/refresh_when_shown.h"
#include "shared/widgets/text_bound.h"

namespace kx::masterdata {

namespace cax = texts::clubAdmin;

namespace {

// Marks a drag as one of this editor's lanes. The drag handle sends the lane id as UTF-8 under
// this type, and eventFilter() ignores drags that lack it.
const char* const kLaneMime = "application/x-kugelix-lane";

// Turns blank input into "no value", so an emptied optional field is stored as missing and not as
// an empty text: "  " gives nothing, " Halle " gives "Halle".
std::optional<QString> trimmedOrNone(const QString& t) {
  const QString s = t.trimmed();
  return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

// A lane without the flag counts as active. Counting, colouring and toggling all ask here, so they
// agree on such lanes.
bool laneActive(const db::VenueLane& l) { return l.active.value_or(true); }

// Empties a box at once (a signal of one of its children may still run).
void clearBox(QWidget* box) {
  // A widget takes no new layout while it still has one, so the old layout is deleted immediately.
  // That leaves its child widgets alive; the loop takes them out.
  delete box->layout();
  for (auto* w : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    w->hide();
    w->setParent(nullptr);
    // Hidden and detached first, the widgets are gone from the box right away, while the deletion
    // waits for the event loop. A button may therefore clear the very box it sits in.
    w->deleteLater();
  }
}

QLabel* sectionCaption(const QString& text, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* l = styledLabel(text, theme.text.titleSmall, theme, &ColorScheme::primary, parent);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  // The form column already puts Spacing::m between its items. That is subtracted here, which
  // makes the gap 20 px above the caption and Spacing::s + 4 below it.
  l->setContentsMargins(0, 20 - Spacing::m, 0, Spacing::s - Spacing::m + 4);
  return l;
}

// The venue's photo in a circle or rounded box, else the place icon.
class VenuePhoto : public QWidget {
 public:
  VenuePhoto(const std::optional<QString>& data, int side, bool round, QWidget* parent)
      : QWidget(parent), round_(round) {
    setObjectName(QStringLiteral("VenuePhoto"));
    setFixedSize(side, side);
    // If decoding or loading yields nothing, the pixmap stays null, and both showsPhoto() and the
    // painting take that as "no photo".
    if (const auto bytes = decodePlayerPhoto(data)) pixmap_.loadFromData(*bytes);
  }
  bool showsPhoto() const { return !pixmap_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    if (round_) clip.addEllipse(QRectF(rect()));
    else clip.addRoundedRect(QRectF(rect()), 12, 12);
    if (!pixmap_.isNull()) {
      p.setClipPath(clip);
      // The photo is scaled until it covers the whole square, then centred, and the clip cuts off
      // what sticks out. In an 88 px box a 200 x 100 photo becomes 176 x 88 and is drawn from x =
      // (88 - 176) / 2 = -44.
      const QPixmap s = pixmap_.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, s);
      return;
    }
    p.fillPath(clip, surfaceHighestOf(theme));
    p.setFont(materialIconFont(round_ ? 22 : 36));
    p.setPen(theme.scheme.outline);
    p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::place));
  }

 private:
  QPixmap pixmap_;
  bool round_;
};

// A row that runs its action on a left click released inside it and draws a divider along its
// bottom edge. A button placed in the row handles its own clicks, so pressing it does not also
// trigger the row.
class ClickableRow : public QWidget {
 public:
  ClickableRow(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(currentAppTheme().scheme.outlineVariant);
    p.drawLine(0, height() - 1, width(), height() - 1);
  }

 private:
  std::function<void()> onTap_;
};

// Collects only what is worth saying, in a fixed order: inactive, notes, games. An inactive lane
// with a note and 3 games gets all three parts; an active one with neither gives an empty text,
// and the caller then adds no second line.
QString laneSubtitle(const db::VenueLane& lane, int64_t games, const AppLocalizations& l) {
  QStringList parts;
  if (!laneActive(lane)) parts << l(cax::inactive);
  if (lane.notes && !lane.notes->trimmed().isEmpty()) parts << lane.notes->trimmed();
  if (games > 0) parts << gamesCount(games, l);
  return parts.join(QStringLiteral(" · "));
}

// A filled bar of `share` (0…1) on the highest surface colour.
// Every lane's count and share bar, painted as one widget: a big venue has
// hundreds of lanes, and a widget tree per lane took longer than the query.
class LaneStatsList : public QWidget {
 public:
  // Texts are prepared by the caller; share is the filled part of the bar from 0 to 1.
  struct Line {
    QString label;
    QString count;
    double share;
  };
  static constexpr int kRowHeight = 48;
  LaneStatsList(std::vector<Line> lines, QWidget* parent) : QWidget(parent), lines_(std::move(lines)) {
    setObjectName(QStringLiteral("LaneStats"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The widget is exactly as tall as its rows, 12 lanes giving 576 px, so a paint position
    // divided by kRowHeight is the row index. sizeHint() has to stay in step with it.
    setFixedHeight(int(lines_.size()) * kRowHeight);
  }
  QSize sizeHint() const override { return {320, int(lines_.size()) * kRowHeight}; }

 protected:
  void paintEvent(QPaintEvent* e) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont iconFont = materialIconFont(16);
    const QFont labelFont = theme.text.titleSmall.toFont(theme.fontFamily);
    const QFont countFont = theme.text.labelLarge.toFont(theme.fontFamily);
    // Only rows touched by the exposed area are painted, which keeps scrolling cheap. An area from
    // y = 100 to 199 covers rows 100 / 48 = 2 to 199 / 48 = 4. The bounds also cope with an area
    // that reaches past the last row.
    const int first = std::max(0, e->rect().top() / kRowHeight);
    const int last = std::min(int(lines_.size()) - 1, e->rect().bottom() / kRowHeight);
    for (int i = first; i <= last; ++i) {
      const Line& line = lines_[size_t(i)];
      // Within the 48 px of a row: 6 px free, 24 px text, 4 px gap, 8 px bar, 6 px free. Other
      // heights need kRowHeight adjusted as well.
      const int top = i * kRowHeight + 6;
      const QRect text(0, top, width(), 24);
      p.setFont(iconFont);
      p.setPen(onSurfaceVariantOf(theme));
      p.drawText(QRect(0, top, 16, 24), Qt::AlignCenter, materialIconText(kit::icons::lane));
      p.setFont(countFont);
      p.setPen(theme.scheme.primary);
      // The count is measured first because it is never shortened; the label gets what is left
      // after the icon, two gaps and the count, and is elided to that width.
      const int countWidth = QFontMetrics(countFont).horizontalAdvance(line.count);
      p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, line.count);
      p.setFont(labelFont);
      p.setPen(theme.scheme.onSurface);
      const QRect labelRect(16 + Spacing::s, top, width() - 16 - 2 * Spacing::s - countWidth, 24);
      p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                 QFontMetrics(labelFont).elidedText(line.label, Qt::ElideRight, labelRect.width()));
      const QRectF bar(0, top + 28, width(), 8);
      p.setPen(Qt::NoPen);
      p.setBrush(surfaceHighestOf(theme));
      p.drawRoundedRect(bar, 6, 6);
      // The full-width track is already drawn, so a lane without games shows the empty track
      // alone. A share of 0.5 on a 600 px bar fills 300 px.
      if (line.share > 0) {
        p.setBrush(theme.scheme.primary);
        p.drawRoundedRect(QRectF(bar.left(), bar.top(), bar.width() * line.share, bar.height()), 6, 6);
      }
    }
  }

 private:
  std::vector<Line> lines_;
};

}  // namespace

// ---- rules ----

bool canWriteVenues(providers::ProviderContainer& c) {
  // While permissions have no value, default ones are asked instead. The right to add venues also
  // decides about editing and deleting, since the tab and the edit screen both use this one
  // answer.
  const auto perms = c.permissionsProvider().value().valueOr(auth::Permissions());
  return auth::offers(QStringLiteral("venues.add"), perms.user());
}

QString venuesCountLine(int n, const AppLocalizations& l) {
  return n == 1 ? l(cax::oneVenue) : QString::number(n) + l(cax::venuesSuffix);
}

QString lanesSummary(const std::vector<db::VenueLane>& lanes, const AppLocalizations& l) {
  // No lanes give an empty text, which the list takes as "show no lane line". Otherwise the split
  // form appears as soon as one lane is inactive: 8 of 8 active gives the plain total, 6 of 8
  // fills in 6 and 8, and a single inactive lane reads as 0 of 1.
  if (lanes.empty()) return {};
  int active = 0;
  for (const auto& lane : lanes) active += laneActive(lane) ? 1 : 0;
  const int n = int(lanes.size());
  if (active == n) return n == 1 ? l(cax::oneLane) : QString::number(n) + l(cax::lanesSuffix);
  return l(cax::lanesActive).arg(active).arg(n);
}

QString gamesCount(int64_t n, const AppLocalizations& l) {
  return n == 1 ? l(cax::oneGame) : QString::number(n) + l(cax::gamesSuffix);
}

QString lanesAddedText(int n, const AppLocalizations& l) {
  // Zero is a normal outcome here: asking for lanes 1 to 8 when all of them exist adds nothing.
  if (n == 0) return l(cax::lanesAddedZero);
  return n == 1 ? l(cax::lanesAddedOne) : QString::number(n) + l(cax::lanesAddedSuffix);
}

QString venueDeleteMessage(int64_t tournaments, int64_t lanes, const AppLocalizations& l) {
  // Only when nothing hangs on the venue is the short question used. Otherwise both figures are
  // named, even if one is zero: 2 tournaments and 0 lanes combine the plural form with the zero
  // form.
  if (tournaments <= 0 && lanes <= 0) return l(cax::venueDeletePlain);
  const QString t = tournaments == 0   ? l(cax::vdTournamentsZero)
                    : tournaments == 1 ? l(cax::vdTournamentsOne)
                                       : QString::number(tournaments) + l(cax::vdTournamentsOther);
  const QString n = lanes == 0   ? l(cax::vdLanesZero)
                    : lanes == 1 ? l(cax::vdLanesOne)
                                 : QString::number(lanes) + l(cax::vdLanesOther);
  return l(cax::vdOpening) + t + l(cax::vdMiddle) + n + l(cax::vdEnding);
}

QString laneDeleteQuestion(const QString& label, int64_t games, const AppLocalizations& l) {
  // There is no text for zero games, as deleteLane() asks this question only for lanes that have
  // some.
  const QString g = games == 1 ? l(cax::ldGamesOne) : QString::number(games) + l(cax::ldGamesOther);
  return l(cax::ldOpening).arg(label) + g + l(cax::ldEnding);
}

// Reads a coordinate typed with a comma or a point: "48,137" becomes 48.137. "1.234,5" ends up
// with two points and is refused, and so is trailing text. The range is not looked at here; that
// is left to the callers.
std::optional<double> parseCoordinate(const QString& text) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<QString> coordinateError(const QString& text, double limit, const AppLocalizations& l) {
  // A blank field is no error, since a venue may have no coordinates. Otherwise the text must
  // parse and lie within plus or minus limit, bounds included: for a latitude, 90 passes and 91
  // does not.
  if (text.trimmed().isEmpty()) return std::nullopt;
  const auto v = parseCoordinate(text);
  if (!v || std::abs(*v) > limit) return l(cax::invalidValue);
  return std::nullopt;
}

QString formatCoordinate(double v) { return QString::number(v, 'f', 6); }

// Builds a map search from what stands in the form. Coordinates win, but only as a pair; with one
// of them missing or unreadable the address is used, and without an address there is no link.
std::optional<QUrl> mapSearchUrl(const QString& latText, const QString& lngText, const QString& address) {
  const auto lat = parseCoordinate(latText), lng = parseCoordinate(lngText);
  QString query;
  auto plain = [](double v) {
    QString s = QString::number(v, 'g', 15);
    // Whole numbers get a decimal part, so 11 becomes "11.0" while 48.5 stays as it is. Numbers in
    // exponent form are left alone, because ".0" behind an exponent would break them.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QStringLiteral(".0");
    return s;
  };
  if (lat && lng) query = plain(*lat) + QLatin1Char(',') + plain(*lng);
  else if (!address.trimmed().isEmpty()) query = address.trimmed();
  else return std::nullopt;
  QUrl url(QStringLiteral("https://www.google.com/maps/search/"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
  // Percent-encoded as one component, so "&" or "#" in an address stay its own.
  q.addQueryItem(QStringLiteral("query"), QString::fromUtf8(QUrl::toPercentEncoding(query)));
  url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

// Moves one id, where `to` is the gap it was dropped into, counted before the id is taken out. A
// bad `from` returns the list unchanged.
QStringList reorderedIds(QStringList ids, int from, int to) {
  if (from < 0 || from >= ids.size()) return ids;
  const QString id = ids.takeAt(from);
  // Taking the id out shifts the later gaps down by one. In A B C D, from 0 to 3 inserts at 2 and
  // gives B C A D; from 3 to 1 inserts at 1 and gives A D B C. Dropping a lane into the gap just
  // before or after itself changes nothing.
  const int at = std::clamp(from < to ? to - 1 : to, 0, int(ids.size()));
  ids.insert(at, id);
  return ids;
}

// count is the highest number wanted, not how many lanes to add. With lanes "1" and "3" present, a
// count of 4 gives "2" and "4". The cap keeps a mistyped large number from creating masses of
// lanes.
QStringList numberedLanesToAdd(const std::vector<db::VenueLane>& lanes, int count) {
  QSet<QString> taken;
  for (const auto& l : lanes) taken.insert(l.label.trimmed().toLower());
  QStringList out;
  for (int i = 1; i <= std::min(count, kMaxNumberedLanes); ++i)
    if (!taken.contains(QString::number(i))) out << QString::number(i);
  return out;
}

// Labels count as equal regardless of case and outer spaces, so "a1 " clashes with "A1". exceptId
// leaves out the lane being edited, which would otherwise clash with itself; for a new lane it is
// empty.
bool laneLabelTaken(const std::vector<db::VenueLane>& lanes, const QString& label, const QString& exceptId) {
  const QString key = label.trimmed().toLower();
  for (const auto& l : lanes)
    if (l.id != exceptId && l.label.trimmed().toLower() == key) return true;
  return false;
}

std::vector<std::pair<db::VenueLane, int64_t>> lanesByGames(const std::vector<db::VenueLane>& lanes,
                                                            const QHash<QString, int64_t>& counts) {
  std::vector<std::pair<db::VenueLane, int64_t>> out;
  // A lane absent from the counts has had no games and is kept with 0.
  for (const auto& l : lanes) out.emplace_back(l, counts.value(l.id, 0));
  // The stable sort leaves lanes with equal counts in their given order: A 2, B 5, C 2 becomes B,
  // A, C.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return out;
}

// ---- the tab ----

VenuesTab::VenuesTab(MasterdataContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("VenuesTab"));
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // Hidden behind another tab or screen, the list waits until shown again.
  auto* whenShown = new RefreshWhenShown(this, [this] { refresh(); });
  watch_ = new ProviderWatch(this, [whenShown] { whenShown->request(); });
  venues_ = watch_->hold(providers::venueProviders(c).venuesStreamProvider());
  // The right to write decides about the floating button, the shortcut and the button of the empty
  // state, so a change of permissions has to refresh the tab too.
  watch_->listen(&c.permissionsProvider());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  states_ = new QStackedWidget(this);
  outer->addWidget(states_);
  auto* loading = new QLabel(QStringLiteral("…"), states_);
  loading->setAlignment(Qt::AlignCenter);
  // refresh() addresses this page as index 0 and the failure as index 1, so both must be added
  // first and in this order.
  states_->addWidget(loading);
  // The failure sits in a scroll area of its own, so that a pull reads again.
  auto* failed = new QScrollArea(states_);
  failed->setObjectName(QStringLiteral("VenuesError"));
  failed->setFrameShape(QFrame::NoFrame);
  failed->setWidgetResizable(true);
  failed->setWidget(new ErrorState(theme, l));
  installPullToRefresh(failed, [this] { reread(); });
  states_->addWidget(failed);
  content_ = new QWidget(states_);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  count_ = styledLabel(QString(), theme.text.labelSmall, theme, onSurfaceVariantOf, content_);
  count_->setObjectName(QStringLiteral("VenuesCount"));
  count_->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::xs);
  col->addWidget(count_);
  scroll_ = new QScrollArea(content_);
  scroll_->setObjectName(QStringLiteral("VenuesList"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  col->addWidget(scroll_, 1);
  pull_ = installPullToRefresh(scroll_, [this] { reread(); });
  states_->addWidget(content_);
  fabController_ = new ScrollAwareFabController(this);
  new ScrollAwareFabScope(fabController_, scroll_, this);
  fab_ = new ScrollAwareFab(
      fabController_, [this] { open(std::nullopt); }, kit::icons::add, cax::newVenue, theme, this);
  fab_->setObjectName(QStringLiteral("NewVenueFab"));
  refresh();
}

VenuesTab::~VenuesTab() = default;

void VenuesTab::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The button lies outside the layouts and is placed by hand after each resize; its size must be
  // settled first, as the corner position is computed from it.
  fab_->adjustSize();
  fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
  fab_->raise();
}

void VenuesTab::open(const std::optional<db::Venue>& venue) { pushVenueEditor(this, ctx_, venue); }

// Starts a new read and leaves the widgets alone; the watch on venues_ brings the result back to
// refresh().
void VenuesTab::reread() { providers::rereadWithSource(*venues_); }

void VenuesTab::refresh() {
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  const bool writable = canWriteVenues(c);
  // The shortcut exists only while the user may write. Creating it just when missing keeps
  // repeated refreshes from registering it again, and it goes away as soon as the right is lost.
  if (writable && !newShortcut_) newShortcut_ = new nav::NewShortcutRegistrar(this, [this] { open(std::nullopt); });
  if (!writable && newShortcut_) {
    delete newShortcut_;
    newShortcut_ = nullptr;
  }
  const auto& value = venues_->value();
  if (!value.hasData()) {
    // This is reached only without data, so the failure page never replaces a list that could be
    // shown.
    view_ = value.isError() ? View::error : View::loading;
    states_->setCurrentIndex(view_ == View::error ? 1 : 0);
    fab_->setVisible(writable);
    emit rebuilt();
    return;
  }
  const auto& all = *value.data;
  if (all.empty()) {
    view_ = View::empty;
    // The empty state is made anew every time because its button depends on the present right to
    // write. The old one leaves the stack first, so that only one is ever in it.
    if (emptyState_) {
      states_->removeWidget(emptyState_);
      emptyState_->deleteLater();
    }
    QWidget* action = nullptr;
    if (writable) {
      auto* b = kit::makeButton(kit::ButtonKind::save, l(cax::newVenue),
                                {.icon = kit::icons::add, .look = kit::ButtonLook::form, .pointer = false});
      b->setObjectName(QStringLiteral("EmptyNewVenue"));
      connect(b, &QPushButton::clicked, this, [this] { open(std::nullopt); });
      action = b;
    }
    emptyState_ =
        new EmptyState(kit::icons::place, l(cax::noVenuesTitle), l(cax::noVenuesMessage), action, theme, states_);
    emptyState_->setObjectName(QStringLiteral("VenuesEmptyState"));
    states_->addWidget(emptyState_);
    states_->setCurrentWidget(emptyState_);
    // The empty state's own button is the one "Neuer Spielort" it shows.
    fab_->setVisible(false);
    emit rebuilt();
    return;
  }
  view_ = View::content;
  states_->setCurrentWidget(content_);
  fab_->setVisible(writable);
  count_->setText(venuesCountLine(int(all.size()), l));
  auto& vp = providers::venueProviders(c);
  // Remembered before the box is replaced and set again afterwards, so lane or weather values
  // arriving later do not move the list under the reader.
  const int scroll = scroll_->verticalScrollBar()->value();
  rows_.clear();
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 96);  // room for the floating button
  col->setSpacing(0);
  for (const auto& v : all) {
    // The venue is copied into the handler, since the list behind `all` belongs to the provider
    // and can be replaced before the click.
    auto* row = new ClickableRow([this, v] { open(v); }, box);
    row->setObjectName(QStringLiteral("VenueRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
    h->setSpacing(Spacing::m);
    h->addWidget(new VenuePhoto(v.photoData, 40, true, row), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = styledLabel(v.name, theme.text.bodyLarge, theme, &ColorScheme::onSurface, row);
    name->setObjectName(QStringLiteral("VenueName"));
    texts->addWidget(name);
    // Club and address are both optional, and blank ones are skipped. The label is created only if
    // something is left, so a venue without either shows no empty line.
    QStringList parts;
    if (v.clubName && !v.clubName->trimmed().isEmpty()) parts << v.clubName->trimmed();
    if (v.address && !v.address->trimmed().isEmpty()) parts << v.address->trimmed();
    if (!parts.isEmpty()) {
      auto* sub = styledLabel(parts.join(QStringLiteral(" · ")), theme.text.bodyMedium, theme, onSurfaceVariantOf, row);
      sub->setObjectName(QStringLiteral("VenueSubtitle"));
      texts->addWidget(sub);
    }
    // Lanes that have not arrived yet read as an empty list, and the row does without a lane line
    // until the watch below reports them and the list is rebuilt.
    const auto lanes = vp.venueLanesProvider(v.id)->value().valueOr({});
    const QString summary = lanesSummary(lanes, l);
    if (!summary.isEmpty()) {
      int active = 0;
      for (const auto& lane : lanes) active += laneActive(lane) ? 1 : 0;
      // One inactive lane is enough for the warning colour: 7 of 8 active already shows it on icon
      // and text.
      const ThemeColor color =
          active < int(lanes.size()) ? ThemeColor(&ColorScheme::error) : ThemeColor(onSurfaceVariantOf);
      auto* lr = new QHBoxLayout;
      lr->setSpacing(Spacing::xs);
      lr->addWidget(iconLabel(kit::icons::lane, 14, color, theme, row));
      auto* lanesLabel = styledLabel(summary, theme.text.bodySmall, theme, color, row);
      lanesLabel->setObjectName(QStringLiteral("VenueLanes"));
      lr->addWidget(lanesLabel);
      lr->addStretch(1);
      texts->addLayout(lr);
    }
    h->addLayout(texts, 1);
    // Without a weather value the row leaves the label out rather than holding a place for it.
    if (const auto w = vp.venueWeatherProvider(v.id)->value().valueOr(std::nullopt)) {
      auto* weather = styledLabel(w->label(), theme.text.bodyMedium, theme, &ColorScheme::onSurface, row);
      weather->setObjectName(QStringLiteral("VenueWeather"));
      h->addWidget(weather);
    }
    auto* stats = kit::makeIconButton(kit::icons::barChart, l(cax::venueStats),
                                      {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
    stats->setObjectName(QStringLiteral("VenueStatsButton"));
    connect(stats, &QToolButton::clicked, this, [this, v] { pushVenueStats(this, ctx_, v); });
    h->addWidget(stats);
    // The rows come in staggered when the list first shows.
    const int index = int(rows_.size());
    // Animates rows 0 to 10 of the first fill by wrapping them; rows_ below still gets the plain
    // row.
    col->addWidget(!entered_ && index <= 10 ? static_cast<QWidget*>(FadeSlideIn::staggered(row, index, box)) : row);
    rows_.push_back(row);
    // Each row's lanes and weather follow their own values.
    watch_->hold(vp.venueLanesProvider(v.id));
    watch_->hold(vp.venueWeatherProvider(v.id));
  }
  // Set only after the loop, because all rows of the first fill have to find it unset. The list
  // cannot be empty here, so this is always a real first showing.
  entered_ = true;
  col->addStretch(1);
  // The scroll area deletes its previous widget here, and all the old rows with it; rows_ has been
  // refilled by now and points only to new ones.
  scroll_->setWidget(box);
  scroll_->verticalScrollBar()->setValue(scroll);
  fab_->raise();
  emit rebuilt();
}

// ---- the edit screen ----

VenueEditScreen::VenueEditScreen(MasterdataContext ctx, std::optional<db::Venue> venue, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), venue_(std::move(venue)) {
  setObjectName(QStringLiteral("VenueEditScreen"));
  auto& c = ctx_.c();
  // An existing venue brings its id and photo along. Both live in members of their own because
  // creating a venue sets the id later, and the photo changes before anything is saved.
  if (venue_) {
    venueId_ = venue_->id;
    photo_ = venue_->photoData;
  }
  // Decided once when the screen opens; fields, buttons and write actions all go by this value
  // afterwards.
  writable_ = canWriteVenues(c);
  guard_ = new UnsavedChangesGuard(this, mdL10n());
  watch_ = new ProviderWatch(this, [this] { rebuildDynamic(); });
  org_ = watch_->hold(c.currentOrganizationProvider());
  // Guard, watch and organisation must exist by now: build() ends in rebuildDynamic(), which reads
  // the guard and org_.
  build();
  // Connected after build(), since the handler touches widgets that build() creates. It is what
  // turns the save button on with the first change.
  connect(guard_, &UnsavedChangesGuard::changed, this, [this](bool) { rebuildDynamic(); });
  saveShortcut_ = new SaveShortcut(this, [this] {
    // The shortcut obeys the button, so it does nothing while the form is unchanged, read-only or
    // being saved.
    if (save_->isEnabled()) save();
  });
}

VenueEditScreen::~VenueEditScreen() = default;

bool VenueEditScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

// Finds a field by the object name given in build(), such as "latitude", and returns null for any
// other name.
QLineEdit* VenueEditScreen::field(const QString& name) const {
  for (auto* f : {name_, club_, address_, lat_, lng_, comment_})
    if (f && f->objectName() == name) return f->edit();
  return nullptr;
}

QString VenueEditScreen::fieldError(const QString& name) const {
  for (auto* f : {name_, club_, address_, lat_, lng_, comment_})
    if (f && f->objectName() == name) return f->error().value_or(QString());
  return {};
}

void VenueEditScreen::markUnsaved() {
  if (writable_) guard_->markUnsaved();
}

void VenueEditScreen::build() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* page =
      kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 760, .theme = &theme}, [this] { back(); });
  page->showBackButton();
  page->setTitle(isNew() ? l(cax::newVenue) : l(cax::editVenue));
  // Takes the first label found on the page. This has to happen before the form adds labels of its
  // own, which the search could return instead; rebuildDynamic() later changes the title through
  // it.
  title_ = page->findChild<QLabel*>();
  delete_ = kit::makeIconButton(kit::icons::del, l(cax::deleteVenue),
                                {.parent = this, .size = 24, .look = kit::IconButtonLook::text});
  delete_->setObjectName(QStringLiteral("DeleteVenue"));
  QPalette pal = delete_->palette();
  pal.setColor(QPalette::ButtonText, deleteIconColor(theme));
  delete_->setPalette(pal);
  connect(delete_, &QToolButton::clicked, this, &VenueEditScreen::confirmDelete);
  page->addAction(delete_);
  save_ = kit::makeButton(kit::ButtonKind::save, l(cax::saveVenue),
                          {.parent = this, .look = kit::ButtonLook::form, .pointer = false});
  save_->setObjectName(QStringLiteral("SaveVenue"));
  connect(save_, &QPushButton::clicked, this, &VenueEditScreen::save);
  page->addAction(save_);

  column_ = page->column();
  column_->setSpacing(Spacing::m);
  QWidget* form = column_->parentWidget();
  auto field = [&](const QString& name, const Text& label, const std::optional<QString>& value) {
    auto* f = new kit::LabeledField(l(label), theme, form);
    f->setObjectName(name);
    f->edit()->setText(value.value_or(QString()));
    f->edit()->setReadOnly(!writable_);
    // textEdited comes only from the user's typing, not from setText(). Filling the form therefore
    // does not count as a change, and code that sets coordinates has to call markUnsaved() itself.
    connect(f->edit(), &QLineEdit::textEdited, this, [this, f] {
      f->setError(std::nullopt);
      markUnsaved();
    });
    return f;
  };
  photoBox_ = new QWidget(form);
  column_->addWidget(photoBox_);
  rebuildPhoto();
  column_->addWidget(sectionCaption(l(cax::sectionBasics), form));
  name_ = field(QStringLiteral("name"), cax::venueName, venue_ ? std::optional<QString>(venue_->name) : std::nullopt);
  kit::boundText(name_->edit(), "venues", "name");
  column_->addWidget(name_);
  club_ = field(QStringLiteral("club"), cax::venueClub, venue_ ? venue_->clubName : std::nullopt);
  column_->addWidget(club_);
  mainRow_ = new QWidget(form);
  column_->addWidget(mainRow_);

  column_->addWidget(sectionCaption(l(cax::sectionLocation), form));
  address_ = field(QStringLiteral("address"), cax::address, venue_ ? venue_->address : std::nullopt);
  geocode_ = kit::makeIconButton(kit::icons::search, l(cax::findFromAddress),
                                 {.parent = address_, .size = 20, .look = kit::IconButtonLook::text});
  geocode_->setObjectName(QStringLiteral("GeocodeButton"));
  geocode_->setEnabled(writable_);
  connect(geocode_, &QToolButton::clicked, this, &VenueEditScreen::geocodeAddress);
  auto* addrRow = new QHBoxLayout;
  addrRow->addWidget(address_, 1);
  addrRow->addWidget(geocode_, 0, Qt::AlignBottom);
  column_->addLayout(addrRow);
  auto coord = [](const std::optional<double>& v) {
    // Shows up to 15 significant digits without padding, so 48.5 stays "48.5". Using
    // formatCoordinate() here would round a stored position to six decimals as soon as the venue
    // is saved again.
    return v ? std::optional<QString>(QString::number(*v, 'g', 15)) : std::nullopt;
  };
  lat_ = field(QStringLiteral("latitude"), cax::latitude, venue_ ? coord(venue_->latitude) : std::nullopt);
  lng_ = field(QStringLiteral("longitude"), cax::longitude, venue_ ? coord(venue_->longitude) : std::nullopt);
  // textChanged also fires for setText(), unlike textEdited above, so the map and the weather
  // follow coordinates from the address search and the picker as well. It is connected after both
  // fields are filled, because the boxes it updates do not exist yet.
  for (auto* f : {lat_, lng_}) connect(f->edit(), &QLineEdit::textChanged, this, [this] { rebuildDynamic(); });
  auto* coords = new QHBoxLayout;
  coords->setSpacing(Spacing::m);
  coords->addWidget(lat_, 1);
  coords->addWidget(lng_, 1);
  column_->addLayout(coords);
  auto* mapButtons = new QWidget(form);
  auto* mapFlow = new FlowLayout(Spacing::s, Spacing::s, mapButtons);
  pickOnMap_ = kit::makeButton(kit::ButtonKind::outlined, l(cax::pickOnMap),
                               {.parent = mapButtons, .look = kit::ButtonLook::toolkit, .pointer = false});
  pickOnMap_->setObjectName(QStringLiteral("PickOnMap"));
  connect(pickOnMap_, &QPushButton::clicked, this, &VenueEditScreen::pickOnMap);
  mapFlow->addWidget(pickOnMap_);
  auto* view = kit::makeButton(kit::ButtonKind::outlined, l(cax::viewOnMap),
                               {.parent = mapButtons, .look = kit::ButtonLook::toolkit, .pointer = false});
  view->setObjectName(QStringLiteral("ViewOnMap"));
  connect(view, &QPushButton::clicked, this, &VenueEditScreen::openMap);
  mapFlow->addWidget(view);
  column_->addWidget(mapButtons);
  miniMapBox_ = new QWidget(form);
  column_->addWidget(miniMapBox_);
  weatherBox_ = new QWidget(form);
  column_->addWidget(weatherBox_);

  column_->addWidget(sectionCaption(l(cax::sectionLanes), form));
  lanesBox_ = new QWidget(form);
  lanesBox_->setObjectName(QStringLiteral("LanesBox"));
  lanesBox_->setAcceptDrops(true);
  // The box is a plain widget without drop handling of its own; the screen takes its drag and drop
  // events in eventFilter().
  lanesBox_->installEventFilter(this);
  column_->addWidget(lanesBox_);
  column_->addWidget(sectionCaption(l(cax::sectionInternal), form));
  comment_ = field(QStringLiteral("comment"), cax::venueComment, venue_ ? venue_->comment : std::nullopt);
  kit::boundText(comment_->edit(), "venues", "comment");
  column_->addWidget(comment_);
  usageBox_ = new QWidget(form);
  column_->addWidget(usageBox_);
  column_->addSpacing(48);
  // Comes last because it reaches into nearly all the widgets made above, among them the
  // coordinate fields, the map box and the weather box.
  rebuildDynamic();
  rebuildLanes();
  rebuildUsage();
}

void VenueEditScreen::rebuildPhoto() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  clearBox(photoBox_);
  auto* h = new QHBoxLayout(photoBox_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(Spacing::m);
  h->addWidget(new VenuePhoto(photo_, 88, false, photoBox_));
  auto* choose = kit::makeButton(kit::ButtonKind::outlined, l(cax::choosePhoto),
                                 {.parent = photoBox_, .look = kit::ButtonLook::toolkit, .pointer = false});
  choose->setObjectName(QStringLiteral("ChoosePhoto"));
  choose->setEnabled(writable_ && !photoBusy_);
  connect(choose, &QPushButton::clicked, this, [this] {
    if (!masterdataPlatform().pickImage) return;
    const auto bytes = masterdataPlatform().pickImage(this);
    // A cancelled choice or an empty file leaves the present photo alone.
    if (bytes && !bytes->isEmpty()) applyPhotoBytes(*bytes);
  });
  h->addWidget(choose);
  // While a new photo is being encoded there is nothing settled to remove, so the button is
  // missing for that time.
  if (photo_ && !photoBusy_) {
    auto* remove = kit::makeButton(kit::ButtonKind::text, l(cax::removePhoto),
                                   {.parent = photoBox_, .look = kit::ButtonLook::toolkit, .pointer = false});
    remove->setObjectName(QStringLiteral("RemovePhoto"));
    remove->setEnabled(writable_);
    connect(remove, &QPushButton::clicked, this, [this] {
      photo_.reset();
      markUnsaved();
      // The rebuild waits for the next turn of the event loop, as it clears the box that holds the
      // button being clicked.
      QTimer::singleShot(0, this, [self = QPointer<VenueEditScreen>(this)] {
        if (self) self->rebuildPhoto();
      });
    });
    h->addWidget(remove);
  }
  if (photoBusy_)
    h->addWidget(styledLabel(QStringLiteral("…"), theme.text.bodyMedium, theme, &ColorScheme::primary, photoBox_));
  h->addStretch(1);
}

void VenueEditScreen::applyPhotoBytes(const QByteArray& bytes) {
  // Only one photo is worked on at a time; a second choice made meanwhile is dropped.
  if (photoBusy_ || !writable_) return;
  photoBusy_ = true;
  rebuildPhoto();
  QPointer<VenueEditScreen> self(this);
  // Encoding a large picture takes time, so it runs on a pool thread with its own copy of the
  // bytes, and the window keeps responding. The screen may be closed before it ends, hence the
  // check of self.
  account::whenFinished<std::optional<QString>>(QtConcurrent::run([bytes] { return encodePlayerPhotoBytes(bytes); }),
                                                this, [self](QFuture<std::optional<QString>> f) {
                                                  if (!self) return;
                                                  self->photoBusy_ = false;
                                                  std::optional<QString> encoded;
                                                  try {
                                                    // result() would throw again what the worker threw.
                                                    // That is treated like an unreadable picture:
                                                    // encoded stays empty.
                                                    encoded = f.result();
                                                  } catch (const std::exception&) {
                                                  }
                                                  // Not a picture: the previous photo stays.
                                                  if (encoded) {
                                                    // Only the form's copy changes here; the venue gets
                                                    // the photo when save() runs.
                                                    self->photo_ = encoded;
                                                    self->markUnsaved();
                                                  }
                                                  // Runs on success and on failure alike, since the
                                                  // busy sign has to go and the button must come back.
                                                  self->rebuildPhoto();
                                                });
}

// Brings the title, the buttons, the main-venue row, the map and the weather in line with the
// present state. It runs after changes of the guard, the organisation, the coordinates or the
// weather and around saving, so it must give the same result however often it is called.
void VenueEditScreen::rebuildDynamic() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  if (title_) title_->setText(isNew() ? l(cax::newVenue) : l(cax::editVenue));
  delete_->setVisible(!isNew());
  delete_->setEnabled(writable_ && !saving_);
  save_->setEnabled(writable_ && !saving_ && guard_->hasUnsavedChanges());
  geocode_->setEnabled(writable_ && !geocoding_);

  // The main-venue switch, for a saved venue only.
  clearBox(mainRow_);
  mainRow_->setVisible(!isNew());
  if (!isNew()) {
    auto* h = new QHBoxLayout(mainRow_);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(iconLabel(kit::icons::star, 22, &ColorScheme::primary, theme, mainRow_), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->addWidget(wrappedLabel(l(cax::mainVenue), theme.text.bodyLarge, &ColorScheme::onSurface, mainRow_));
    texts->addWidget(wrappedLabel(l(cax::mainVenueHint), theme.text.bodySmall, onSurfaceVariantOf, mainRow_));
    h->addLayout(texts, 1);
    auto* sw = new QCheckBox(mainRow_);
    sw->setObjectName(QStringLiteral("MainVenueSwitch"));
    sw->setAccessibleName(l(cax::mainVenue));
    const auto org = org_->value().valueOr(std::nullopt);
    // A choice made but not yet saved goes before the stored one. Without that, typing a
    // coordinate would rebuild this row and flip the switch back.
    sw->setChecked(mainChoice_ ? *mainChoice_ : (org && org->mainVenueId == venueId_));
    sw->setEnabled(writable_);
    // The handler can lead back here through the guard's changed signal and take this switch out
    // in the middle of its own signal, which works because clearBox() only deletes later.
    connect(sw, &QCheckBox::clicked, this, [this](bool on) { setMainVenue(on); });
    h->addWidget(sw);
  }

  pickOnMap_->setEnabled(writable_ && !saving_);
  // The small map and the weather at valid coordinates.
  clearBox(weatherBox_);
  const auto lat = parseCoordinate(lat_->edit()->text()), lng = parseCoordinate(lng_->edit()->text());
  // Both coordinates must parse and lie in range. Latitude 91 with longitude 11 hides map and
  // weather, and so does a single filled field.
  const bool valid = lat && lng && std::abs(*lat) <= 90 && std::abs(*lng) <= 180;
  weatherBox_->setVisible(valid);
  // The zeros only fill the struct while the input is incomplete; the point is used solely when
  // valid is true.
  const GeoPointF point{lat.value_or(0), lng.value_or(0)};
  auto* mini = qobject_cast<TileMapView*>(miniMap_);
  // The map is created at the first valid position and afterwards only hidden or moved, whereas
  // the weather line is rebuilt each time. A new map for each typed digit would start empty again
  // and again.
  if (valid && !mini) {
    auto* box = new QVBoxLayout(miniMapBox_);
    box->setContentsMargins(0, 0, 0, 0);
    mini = new TileMapView(miniMapBox_);
    mini->setObjectName(QStringLiteral("MiniMap"));
    mini->setStill(true);
    mini->setFixedHeight(150);
    mini->setCursor(Qt::PointingHandCursor);
    connect(mini, &TileMapView::tapped, this, [this] {
      if (!saving_) pickOnMap();
    });
    box->addWidget(mini);
    miniMap_ = mini;
  }
  miniMapBox_->setVisible(valid);
  // Moves the map only if the point or the zoom differs, so a rebuild for another reason, such as
  // a changed name, leaves it alone.
  if (mini && valid && (mini->center() != point || mini->zoom() != 15)) {
    mini->setCenter(point, 15);
    mini->setPin(point, 40);
  }
  if (valid) {
    auto weather = providers::venueProviders(ctx_.c()).weatherAtProvider(*lat, *lng);
    // Held so that weather arriving later calls this method again; until then the line stays
    // empty.
    watch_->hold(weather);
    if (const auto w = weather->value().valueOr(std::nullopt)) {
      auto* h = new QHBoxLayout(weatherBox_);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(Spacing::s);
      h->addWidget(iconLabel(kit::icons::sunny, 18, &ColorScheme::primary, theme, weatherBox_));
      auto* t = styledLabel(l(cax::weatherLabel) + QStringLiteral(": ") + w->label(), theme.text.bodyMedium, theme,
                            &ColorScheme::onSurface, weatherBox_);
      t->setObjectName(QStringLiteral("WeatherPreview"));
      h->addWidget(t);
      h->addStretch(1);
    }
  }
  emit rebuilt();
}

std::vector<db::VenueLane> VenueEditScreen::lanes() const {
  // Read from the store, not the watched list: two actions in quick
  // succession must not both see the lanes from before the first.
  if (!venueId_) return {};
  return providers::venueProviders(ctx_.c()).venuesRepositoryProvider().lanes(*venueId_);
}

QString VenueEditScreen::orgIdForLanes() const {
  // Lanes go to the organisation the venue belongs to. The current organisation is only the
  // fallback, and an empty text is what remains if there is none.
  if (venue_ && !venue_->organizationId.isEmpty()) return venue_->organizationId;
  return currentOrgId(ctx_.c()).value_or(QString());
}

// Rebuilds the lane section from nothing, including its buttons. Lane actions do not call it: they
// write to the repository, and the watch below brings the change back here.
void VenueEditScreen::rebuildLanes() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  clearBox(lanesBox_);
  laneRows_.clear();
  auto* col = new QVBoxLayout(lanesBox_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // Lanes need the id of a saved venue, so a new one gets only a hint. save() calls this again
  // after creating the venue.
  if (isNew()) {
    col->addWidget(wrappedLabel(l(cax::noVenuesMessage), theme.text.bodySmall, &ColorScheme::outline, lanesBox_));
    return;
  }
  // Set up on first need, because the venue may get its id only while the screen is open. The
  // separate watch lets a lane change rebuild this section without the rest of the form.
  if (!lanes_) {
    lanesWatch_ = new ProviderWatch(this, [this] { rebuildLanes(); });
    lanes_ = lanesWatch_->hold(providers::venueProviders(ctx_.c()).venueLanesProvider(*venueId_));
  }
  const auto& value = lanes_->value();
  if (!value.hasData()) {
    if (value.isError()) col->addWidget(new ErrorState(theme, l, lanesBox_));
    else col->addWidget(new QLabel(QStringLiteral("…"), lanesBox_), 0, Qt::AlignHCenter);
    return;
  }
  const auto all = *value.data;
  const auto counts = providers::venueProviders(ctx_.c()).venuesRepositoryProvider().laneGameCounts();
  // The hint does not end the method: the buttons below are needed most when there are no lanes
  // yet.
  if (all.empty()) {
    auto* none = wrappedLabel(l(cax::noLanes), theme.text.bodySmall, &ColorScheme::outline, lanesBox_);
    none->setObjectName(QStringLiteral("NoLanes"));
    col->addWidget(none);
  }
  for (int i = 0; i < int(all.size()); ++i) {
    const auto lane = all[size_t(i)];
    const int64_t games = counts.value(lane.id, 0);
    const bool active = laneActive(lane);
    auto* row = new QWidget(lanesBox_);
    row->setObjectName(QStringLiteral("LaneRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    h->setSpacing(Spacing::s);
    // The handle carries the lane's id, not its position, so a drop still finds the right lane if
    // the list has changed during the drag.
    auto* handle = new DragHandle(QString::fromLatin1(kLaneMime), lane.id.toUtf8(), onSurfaceVariantOf, theme, row);
    handle->setEnabled(writable_);
    h->addWidget(handle);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = styledLabel(lane.label, theme.text.bodyLarge, theme,
                              active ? ThemeColor(&ColorScheme::onSurface) : ThemeColor(&ColorScheme::outline), row);
    label->setObjectName(QStringLiteral("LaneLabel"));
    texts->addWidget(label);
    const QString sub = laneSubtitle(lane, games, l);
    if (!sub.isEmpty()) {
      auto* s = styledLabel(sub, theme.text.bodySmall, theme,
                            active ? ThemeColor(onSurfaceVariantOf) : ThemeColor(&ColorScheme::error), row);
      s->setObjectName(QStringLiteral("LaneSubtitle"));
      texts->addWidget(s);
    }
    h->addLayout(texts, 1);
    // The icon shows the present state, while the text names what a click will do: a ticked lane
    // offers to be deactivated.
    auto* toggle = active ? kit::makeIconButton(kit::icons::checkCircle, l(cax::deactivateLane),
                                                {.parent = row, .size = 22, .look = kit::IconButtonLook::text})
                          : kit::makeIconButton(kit::icons::block, l(cax::activateLane),
                                                {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
    toggle->setObjectName(QStringLiteral("LaneActive"));
    QPalette pal = toggle->palette();
    pal.setColor(QPalette::ButtonText, active ? theme.scheme.primary : theme.scheme.error);
    toggle->setPalette(pal);
    auto* edit = kit::makeIconButton(kit::icons::edit, QString(),
                                     {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
    edit->setObjectName(QStringLiteral("LaneEdit"));
    auto* del = kit::makeIconButton(kit::icons::removeCircle, QString(),
                                    {.parent = row, .size = 22, .look = kit::IconButtonLook::text});
    del->setObjectName(QStringLiteral("LaneDelete"));
    for (auto* b : {toggle, edit, del}) {
      b->setEnabled(writable_);
      h->addWidget(b);
    }
    // Each handler keeps its own copy of the lane, since `all` ends with this method and the row
    // is replaced at the next rebuild.
    connect(toggle, &QToolButton::clicked, this, [this, lane] { toggleLaneActive(lane); });
    connect(edit, &QToolButton::clicked, this, [this, lane] { openLaneDialog(lane); });
    connect(del, &QToolButton::clicked, this, [this, lane] { deleteLane(lane); });
    col->addWidget(row);
    // Rows are kept in lane order, because a drop position is worked out from them as an index
    // into the lanes.
    laneRows_.push_back(row);
  }
  auto* buttons = new QWidget(lanesBox_);
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, buttons);
  auto* add =
      kit::makeButton(kit::ButtonKind::outlined, l(cax::addLane),
                      {.icon = kit::icons::add, .parent = buttons, .look = kit::ButtonLook::toolkit, .pointer = false});
  add->setObjectName(QStringLiteral("AddLane"));
  auto* many = kit::makeButton(
      kit::ButtonKind::outlined, l(cax::multipleLanes),
      {.icon = kit::icons::numberedList, .parent = buttons, .look = kit::ButtonLook::toolkit, .pointer = false});
  many->setObjectName(QStringLiteral("AddNumberedLanes"));
  for (auto* b : {add, many}) {
    b->setEnabled(writable_);
    flow->addWidget(b);
  }
  connect(add, &QPushButton::clicked, this, [this] { openLaneDialog(std::nullopt); });
  connect(many, &QPushButton::clicked, this, &VenueEditScreen::openNumberedDialog);
  col->addSpacing(Spacing::s);
  col->addWidget(buttons);
}

void VenueEditScreen::rebuildUsage() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  clearBox(usageBox_);
  usageBox_->setVisible(!isNew());
  if (isNew()) return;
  VenueUsage usage;
  // The figures are an extra: if they cannot be read, the box is hidden and the form can still be
  // used.
  try {
    usage = providers::venueProviders(ctx_.c()).venuesRepositoryProvider().venueUsage(*venueId_);
  } catch (const std::exception&) {
    usageBox_->hide();
    return;
  }
  auto* col = new QVBoxLayout(usageBox_);
  col->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
  auto* figures = new QWidget(usageBox_);
  figures->setObjectName(QStringLiteral("VenueUsage"));
  auto* flow = new FlowLayout(Spacing::l, Spacing::s, figures);
  auto stat = [&](char32_t icon, const Text& label, const QString& value) {
    auto* w = new QWidget(figures);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Spacing::xs);
    h->addWidget(iconLabel(icon, 16, &ColorScheme::primary, theme, w));
    h->addWidget(styledLabel(l(label) + QStringLiteral(": "), theme.text.bodySmall, theme, onSurfaceVariantOf, w));
    auto* v = styledLabel(value, theme.text.bodySmall, theme, &ColorScheme::onSurface, w);
    QFont f = v->font();
    f.setBold(true);
    v->setFont(f);
    h->addWidget(v);
    flow->addWidget(w);
  };
  stat(kit::icons::scoreAlt, cax::usageTournaments, QString::number(usage.tournamentCount));
  stat(kit::icons::lane, cax::sectionLanes, QString::number(usage.laneCount));
  // A venue never used has no such date and shows only two figures. The time is made local first,
  // as late evening in UTC can already be the next day here.
  if (usage.lastUsedAt)
    stat(kit::icons::event, cax::usageLastUsed, formatDate(u"yMMMd", l.language(), usage.lastUsedAt->toLocal()));
  col->addWidget(figures);
  auto* open = kit::makeButton(
      kit::ButtonKind::text, l(cax::openStats),
      {.icon = kit::icons::barChart, .parent = usageBox_, .look = kit::ButtonLook::toolkit, .pointer = false});
  open->setObjectName(QStringLiteral("OpenStats"));
  connect(open, &QPushButton::clicked, this, [this] {
    // Reads the venue from the store at the click, so the statistics show its saved state and not
    // unsaved input. If it is no longer found, nothing opens.
    if (auto v = providers::venueProviders(ctx_.c()).venuesRepositoryProvider().findById(*venueId_))
      pushVenueStats(this, ctx_, *v);
  });
  col->addWidget(open, 0, Qt::AlignLeft);
}

void VenueEditScreen::setMainVenue(bool on) {
  if (!writable_) return;
  // Only noted for now. save() compares it with the stored main venue, and until then it keeps the
  // switch as the user left it.
  mainChoice_ = on;
  markUnsaved();
}

void VenueEditScreen::save() {
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  // Blocks a second run while one is under way; saving_ is set only once the input has passed the
  // checks.
  if (saving_ || !writable_) return;
  // All fields are checked before returning, so the user sees every error at once rather than one
  // per attempt.
  bool ok = true;
  if (name_->edit()->text().trimmed().isEmpty()) {
    name_->setError(l(cax::required));
    ok = false;
  }
  const std::pair<kit::LabeledField*, double> coords[] = {{lat_, 90.0}, {lng_, 180.0}};
  for (const auto& [f, limit] : coords)
    if (const auto e = coordinateError(f->edit()->text(), limit, l)) {
      f->setError(*e);
      ok = false;
    }
  if (!ok) return;
  VenueValues v;
  v.name = name_->edit()->text().trimmed();
  v.clubName = trimmedOrNone(club_->edit()->text());
  v.address = trimmedOrNone(address_->edit()->text());
  v.comment = trimmedOrNone(comment_->edit()->text());
  v.latitude = parseCoordinate(lat_->edit()->text());
  v.longitude = parseCoordinate(lng_->edit()->text());
  v.photoData = photo_;
  saving_ = true;
  // Run again right after setting saving_, so that the save, delete and map buttons are off while
  // the work goes on.
  rebuildDynamic();
  QPointer<VenueEditScreen> self(this);
  auto& repo = providers::venueProviders(c).venuesRepositoryProvider();
  bool closeAfter = false;
  guarded(this, [&] {
    if (isNew()) {
      // From here on the venue exists, and the following steps depend on its id. A failure before
      // this point leaves the screen in its "new" state for another attempt.
      venueId_ = repo.createVenue(currentOrgId(c).value_or(QString()), v);
      venue_ = repo.findById(*venueId_);
      guard_->markSaved();
      // A new venue stays open, now with its lanes, main-venue mark and usage.
      rebuildLanes();
      rebuildUsage();
      return;
    }
    // The last argument is true when the form holds no photo, so the removal is passed on
    // explicitly beside the empty value in v.
    repo.updateVenue(*venueId_, v, !photo_);
    guard_->markSaved();
    // Reached only if the update and the mark went through, so after a failure the screen stays
    // open with its input.
    closeAfter = true;
  });
  if (!self) return;
  // The main venue belongs to the organisation and is written separately, only after a successful
  // update and only if the switch was touched.
  const bool applyMain = closeAfter && mainChoice_;
  // The common ending of all the ways below: it lifts the block, brings the buttons up to date and
  // closes the page if the venue was updated.
  auto finish = [self, closeAfter] {
    if (!self) return;
    self->saving_ = false;
    self->rebuildDynamic();
    if (closeAfter) self->close();
  };
  if (!applyMain) return finish();
  const auto org = org_->value().valueOr(std::nullopt);
  const bool isMain = org && org->mainVenueId == venueId_;
  // Nothing is written if the organisation is unknown or the choice equals what is stored, for
  // example after switching on and off again.
  if (!org || *mainChoice_ == isMain) return finish();
  // The settings are sent as one set, so the present switches are all copied and only the main
  // venue differs. A switch left out would go along with the struct's default and could change an
  // unrelated setting; a new one has to be added here.
  OrganizationSettings s;
  s.venuesEnabled = db::OrganizationSwitches::venues(*org);
  s.emailNotificationsEnabled = db::OrganizationSwitches::emailNotifications(*org);
  s.chatEnabled = db::OrganizationSwitches::chat(*org);
  s.weatherEnabled = db::OrganizationSwitches::weather(*org);
  s.internalNotificationsEnabled = db::OrganizationSwitches::internalNotifications(*org);
  s.helpersEnabled = db::OrganizationSwitches::helpers(*org);
  s.eventsEnabled = db::OrganizationSwitches::events(*org);
  s.challengesEnabled = db::OrganizationSwitches::challenges(*org);
  // Switching off clears the main venue altogether; no other venue takes its place.
  s.mainVenueId = *mainChoice_ ? venueId_ : std::nullopt;
  QFuture<void> f;
  try {
    f = providers::masterDataProviders(c).organizationsRepositoryProvider().setSettings(s);
  } catch (...) {
    // A failure thrown before there is a future is turned into a failed one, so the handler below
    // deals with both kinds and finish() runs in either case.
    f = QtFuture::makeExceptionalFuture(std::current_exception());
  }
  // The screen can be gone by the time the answer comes, so its parent is kept as a second place
  // to show the error.
  QPointer<QWidget> messenger(parentWidget() ? parentWidget() : this);
  account::whenFinished<void>(f, nullptr, [self, messenger, finish](QFuture<void> done) {
    if (account::failureOf(done))
      showError(self ? static_cast<QWidget*>(self) : messenger.data(), mdL10n()(cax::mainVenueFailed));
    // Also called after a failure: the venue itself has been saved by then, and only the
    // main-venue mark is missing.
    finish();
  });
}

void VenueEditScreen::confirmDelete() {
  if (isNew() || saving_ || !writable_) return;
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  VenueUsage usage;
  // The question has to name what hangs on the venue. If that cannot be read, the failure is shown
  // and nothing is asked or deleted.
  try {
    usage = providers::venueProviders(c).venuesRepositoryProvider().venueUsage(*venueId_);
  } catch (const std::exception& e) {
    return reportFailure(this, e);
  }
  QPointer<VenueEditScreen> self(this);
  confirm(this, QStringLiteral("DeleteVenueDialog"), l(cax::deleteVenue),
          venueDeleteMessage(usage.tournamentCount, usage.laneCount, l), l(cax::deleteVenue), true, [self](bool yes) {
            if (!yes || !self) return;
            // Keeps save() and a second deletion out while the venue is being removed.
            self->saving_ = true;
            bool deleted = false;
            // The success message needs a widget that outlasts this screen, which closes right
            // after it.
            QPointer<QWidget> messenger(self->parentWidget() ? self->parentWidget() : self.data());
            guarded(self, [&] {
              providers::venueProviders(self->ctx_.c()).venuesRepositoryProvider().deleteVenue(*self->venueId_);
              deleted = true;
            });
            if (!self) return;
            self->saving_ = false;
            // After a failed deletion the page stays, with its buttons in line with the state
            // again.
            if (!deleted) return self->rebuildDynamic();
            self->guard_->markSaved();
            showSuccess(messenger ? messenger.data() : self.data(), mdL10n()(cax::venueDeleted));
            self->close();
          });
}

void VenueEditScreen::geocodeAddress() {
  const auto& l = mdL10n();
  const QString address = address_->edit()->text().trimmed();
  // The address is taken from the form as typed, so it can be looked up before the venue is saved.
  if (address.isEmpty()) return showInfo(this, l(cax::enterAddressFirst));
  // One search at a time; rebuildDynamic() also turns the button off until the answer has come.
  if (geocoding_) return;
  geocoding_ = true;
  rebuildDynamic();
  QPointer<VenueEditScreen> self(this);
  providers::venueProviders(ctx_.c()).geocodingServiceProvider().geocode(address, [self](std::optional<GeoPoint> hit) {
    if (!self) return;
    self->geocoding_ = false;
    if (hit) {
      // The pair holds latitude first, longitude second. Setting the texts already updates the map
      // through textChanged, but does not mark the form as changed; that follows below.
      self->lat_->edit()->setText(formatCoordinate(hit->first));
      self->lng_->edit()->setText(formatCoordinate(hit->second));
      self->markUnsaved();
    } else {
      showError(self, mdL10n()(cax::noCoordinatesFound));
    }
    self->rebuildDynamic();
  });
}

void VenueEditScreen::openMap() {
  // Uses the texts in the form, so an unsaved position can be looked at too. Without a coordinate
  // pair and without an address there is only a notice.
  const auto url = mapSearchUrl(lat_->edit()->text(), lng_->edit()->text(), address_->edit()->text());
  if (!url) return showInfo(this, mdL10n()(cax::nothingToShow));
  try {
    if (masterdataPlatform().openUrl) masterdataPlatform().openUrl(*url);
  } catch (const std::exception&) {
    showError(this, mdL10n()(cax::mapNotOpened));
  }
}

void VenueEditScreen::pickOnMap() {
  if (saving_ || !writable_) return;
  QPointer<VenueEditScreen> self(this);
  // The present coordinates are where the picker starts; blank or unreadable ones are handed over
  // as missing. Leaving the picker without a point changes nothing.
  MapPickerScreen::open(this, parseCoordinate(lat_->edit()->text()), parseCoordinate(lng_->edit()->text()),
                        [self](std::optional<GeoPointF> p) {
                          if (!self || !p) return;
                          self->lat_->edit()->setText(formatCoordinate(p->lat));
                          self->lng_->edit()->setText(formatCoordinate(p->lng));
                          self->markUnsaved();
                        });
}

// Adds a lane when none is given, otherwise changes the given one. Both go to the repository at
// once, independent of the save button.
void VenueEditScreen::addOrEditLane(const std::optional<db::VenueLane>& lane, const QString& label,
                                    const QString& notes) {
  if (isNew() || !writable_) return;
  const QString text = label.trimmed();
  if (text.isEmpty()) return;
  const auto current = lanes();
  // Checked against the lanes in the store. When editing, the lane's own id is left out, so its
  // label can stay or change only in case.
  if (laneLabelTaken(current, text, lane ? lane->id : QString())) return showError(this, mdL10n()(cax::laneTaken));
  auto& repo = providers::venueProviders(ctx_.c()).venuesRepositoryProvider();
  guarded(this, [&] {
    if (lane) repo.updateLane(lane->id, text, trimmedOrNone(notes));
    else repo.addLane(*venueId_, orgIdForLanes(), text, int64_t(current.size()), trimmedOrNone(notes));
  });
}

void VenueEditScreen::addNumberedLanes(int count) {
  if (isNew() || !writable_ || count <= 0) return;
  const auto current = lanes();
  auto& repo = providers::venueProviders(ctx_.c()).venuesRepositoryProvider();
  // The order goes on from the present number of lanes and rises with each one added. With "1" and
  // "2" present and a count of 4, "3" gets order 2 and "4" gets order 3.
  int64_t order = int64_t(current.size());
  int added = 0;
  bool finished = false;
  guarded(this, [&] {
    for (const QString& label : numberedLanesToAdd(current, count)) {
      repo.addLane(*venueId_, orgIdForLanes(), label, order++);
      ++added;
    }
    // Reached only if no write threw, and the success message depends on it.
    finished = true;
  });
  // A run that stopped half-way has shown its failure; the lanes written stay listed.
  if (finished) showSuccess(this, lanesAddedText(added, mdL10n()));
}

void VenueEditScreen::toggleLaneActive(const db::VenueLane& lane) {
  if (!writable_) return;
  guarded(this, [&] {
    // Writes the opposite of the state the row showed. A lane without a flag counts as active, so
    // its first toggle makes it inactive.
    providers::venueProviders(ctx_.c()).venuesRepositoryProvider().setLaneActive(lane.id, !laneActive(lane));
  });
}

void VenueEditScreen::deleteLane(const db::VenueLane& lane) {
  if (!writable_) return;
  auto& c = ctx_.c();
  // Counted at the click, because the number decides whether there is a question at all.
  const int64_t games = providers::venueProviders(c).venuesRepositoryProvider().laneGameCounts().value(lane.id, 0);
  QPointer<VenueEditScreen> self(this);
  // Used both directly and from the dialog's answer, which comes later; it therefore holds only
  // the id and a guarded pointer, no reference to the lane.
  auto run = [self, id = lane.id] {
    if (!self) return;
    guarded(self, [&] { providers::venueProviders(self->ctx_.c()).venuesRepositoryProvider().deleteLane(id); });
    // Drops the counts from before the deletion, so that later readers get new ones.
    providers::venueProviders(self->ctx_.c()).invalidateLaneGameCounts();
  };
  // A lane without games goes without asking, as no results hang on it.
  if (games <= 0) return run();
  const auto& l = mdL10n();
  confirm(this, QStringLiteral("DeleteLaneDialog"), l(cax::deleteLane), laneDeleteQuestion(lane.label, games, l),
          l(cax::deleteConfirm), true, [run](bool yes) {
            if (yes) run();
          });
}

bool VenueEditScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched != lanesBox_) return QWidget::eventFilter(watched, event);
  const auto t = event->type();
  // Everything else goes on to the box as usual; false means "not handled here".
  if (t != QEvent::DragEnter && t != QEvent::DragMove && t != QEvent::Drop) return false;
  // The cast holds for all three types, as Qt derives its drag-enter and drag-move events from the
  // drop event.
  auto* e = static_cast<QDropEvent*>(event);
  if (!writable_ || !e->mimeData()->hasFormat(QString::fromLatin1(kLaneMime))) return false;
  // Enter and move must be accepted too, or Qt would never deliver the drop.
  e->acceptProposedAction();
  if (t == QEvent::Drop) {
    const QString id = QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kLaneMime)));
    const auto all = lanes();
    const auto it = std::find_if(all.begin(), all.end(), [&](const db::VenueLane& l) { return l.id == id; });
    // The id is turned into a position in the stored lanes at the moment of the drop; if the lane
    // has been deleted meanwhile, nothing moves. The drop height is relative to the lane box, like
    // the rows it is compared with.
    if (it != all.end()) moveLane(int(it - all.begin()), dropIndexAmong(laneRows_, e->position().toPoint().y()));
  }
  return true;
}

void VenueEditScreen::moveLane(int from, int to) {
  if (!writable_) return;
  QStringList ids;
  for (const auto& l : lanes()) ids << l.id;
  const QStringList next = reorderedIds(ids, from, to);
  // Dropping a lane back into its place gives the same list, and no write is needed.
  if (next == ids) return;
  // Hands over the ids of all lanes in their new order, not just the one that was moved.
  guarded(this, [&] { providers::venueProviders(ctx_.c()).venuesRepositoryProvider().reorderLanes(next); });
}

void VenueEditScreen::openLaneDialog(const std::optional<db::VenueLane>& lane) {
  const auto& theme = currentAppTheme();
  QPointer<VenueEditScreen> self(this);
  showAppDialogAsync<QStringList>(
      this,
      [&](AppDialog& d) -> QWidget* {
        const auto& l = mdL10n();
        QVBoxLayout* col = nullptr;
        QWidget* box =
            dialogBox(d, QStringLiteral("LaneDialog"), lane ? l(cax::editLane) : l(cax::addLane), col, 320, 420);
        auto* label = new kit::LabeledField(l(cax::laneLabel), theme, box);
        label->setObjectName(QStringLiteral("LaneLabelField"));
        label->edit()->setPlaceholderText(l(cax::laneLabelHint));
        label->edit()->setText(lane ? lane->label : QString());
        kit::boundText(label->edit(), "venue_lanes", "label");
        col->addWidget(label);
        auto* notes = new kit::LabeledField(l(cax::laneNote), theme, box);
        notes->setObjectName(QStringLiteral("LaneNoteField"));
        notes->edit()->setText(lane ? lane->notes.value_or(QString()) : QString());
        kit::boundText(notes->edit(), "venue_lanes", "notes");
        col->addWidget(notes);
        AppDialog* dp = &d;
        dialogConfirmRow(d, l(cax::confirm), QStringLiteral("ConfirmButton"), [dp, label, notes] {
          // Label first, notes second: the result handler reads them by position. They are passed
          // on as typed, since trimming and the duplicate check happen in addOrEditLane().
          dp->finish(QStringList{label->edit()->text(), notes->edit()->text()});
        });
        return box;
      },
      [self, lane](std::optional<QStringList> r) {
        // No result means the dialog was cancelled. The screen may also have closed while it was
        // open.
        if (!self || !r || r->size() != 2) return;
        self->addOrEditLane(lane, r->at(0), r->at(1));
      });
}

void VenueEditScreen::openNumberedDialog() {
  const auto& theme = currentAppTheme();
  QPointer<VenueEditScreen> self(this);
  showAppDialogAsync<QString>(
      this,
      [&](AppDialog& d) -> QWidget* {
        const auto& l = mdL10n();
        QVBoxLayout* col = nullptr;
        QWidget* box = dialogBox(d, QStringLiteral("NumberedLanesDialog"), l(cax::multipleLanes), col, 300);
        auto* count = new kit::LabeledField(l(cax::laneCount), theme, box);
        count->setObjectName(QStringLiteral("LaneCountField"));
        // A starting value that can be changed; the field takes free text, so it is checked only
        // after confirming.
        count->edit()->setText(QStringLiteral("8"));
        col->addWidget(count);
        AppDialog* dp = &d;
        dialogConfirmRow(d, l(cax::confirm), QStringLiteral("ConfirmButton"),
                         [dp, count] { dp->finish(count->edit()->text().trimmed()); });
        return box;
      },
      [self](std::optional<QString> r) {
        if (!self || !r) return;
        bool ok = false;
        const int n = r->toInt(&ok);
        // Text that is not a whole number, such as "8a" or nothing, is dropped without a message.
        // Zero and negative numbers get through here, but addNumberedLanes() turns them away.
        if (ok) self->addNumberedLanes(n);
      });
}

void VenueEditScreen::back() {
  // Leaves at once if there is nothing to lose, which includes a read-only form.
  if (guard_->canPop() || !writable_) return close();
  QPointer<VenueEditScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        // save() decides what comes next: it closes the page after updating an existing venue,
        // while a new one or failed input keeps it open.
        if (self) self->save();
      },
      [self] {
        if (self) self->close();
      });
}

void VenueEditScreen::close() {
  // Closing can be asked for from several places, such as the back button and the end of a save;
  // the page is popped only once.
  if (closed_) return;
  closed_ = true;
  masterdataPlatform().popPage(this);
}

// ---- statistics ----

VenueStatsScreen::VenueStatsScreen(MasterdataContext ctx, db::Venue venue, QWidget* parent)
    : QWidget(parent), ctx_(std::move(ctx)), venue_(std::move(venue)) {
  setObjectName(QStringLiteral("VenueStatsScreen"));
  const auto& theme = currentAppTheme();
  watch_ = new ProviderWatch(this, [this] { refresh(); });
  lanes_ = watch_->hold(providers::venueProviders(ctx_.c()).venueLanesProvider(venue_.id));
  auto* page = kit::fillWithPage(this, {.bar = kit::PageBar::form, .columnWidth = 760, .theme = &theme},
                                 [this] { masterdataPlatform().popPage(this); });
  page->showBackButton();
  page->setTitle(mdL10n()(cax::venueStats) + QStringLiteral(" · ") + venue_.name);
  // Has to be set before refresh(), which adds its content to this column.
  body_ = page->column();
  refresh();
}

// The bars are painted and have no child labels to read, so their texts are also kept as
// "label=count".
QStringList VenueStatsScreen::barTexts() const { return bars_; }

void VenueStatsScreen::refresh() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // The old content leaves the page at once and is deleted later, so old and new are never seen
  // together.
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  content_ = new QWidget(body_->parentWidget());
  body_->addWidget(content_);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  bars_.clear();
  const auto& value = lanes_->value();
  if (!value.hasData()) {
    if (value.isError()) col->addWidget(new ErrorState(theme, l, content_));
    else col->addWidget(new QLabel(QStringLiteral("…"), content_), 0, Qt::AlignHCenter);
    emit rebuilt();
    return;
  }
  QHash<QString, int64_t> counts;
  // If the counts cannot be read, the hash stays empty, each lane counts as 0, and the page shows
  // its "no games" text instead of failing.
  try {
    counts = providers::venueProviders(ctx_.c()).venuesRepositoryProvider().laneGameCounts();
  } catch (const std::exception&) {
  }
  const auto sorted = lanesByGames(*value.data, counts);
  // largest starts at 1, so the division for the shares is defined even if all counts are 0.
  int64_t total = 0, largest = 1;
  for (const auto& [lane, n] : sorted) {
    total += n;
    largest = std::max(largest, n);
  }
  // Lanes without a single game would give nothing but empty bars, so a text takes their place, as
  // it does for a venue without lanes.
  if (sorted.empty() || total == 0) {
    auto* none = wrappedLabel(l(cax::noLaneGames), theme.text.bodyMedium, &ColorScheme::outline, content_);
    none->setObjectName(QStringLiteral("NoLaneGames"));
    none->setAlignment(Qt::AlignCenter);
    none->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    col->addWidget(none);
    emit rebuilt();
    return;
  }
  auto* card = new QWidget(content_);
  card->setObjectName(QStringLiteral("TotalCard"));
  card->setAttribute(Qt::WA_StyledBackground);
  // The rule names the card's own object name, so the background and the rounding do not spread to
  // the labels inside it.
  card->setStyleSheet(QStringLiteral("#TotalCard { background:%1; border-radius:%2px; }")
                          .arg(theme.scheme.primaryContainer.name())
                          .arg(Radii::chip + 4));
  auto* ch = new QHBoxLayout(card);
  ch->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  ch->setSpacing(Spacing::m);
  ch->addWidget(iconLabel(kit::icons::scoreAlt, 28, &ColorScheme::onPrimaryContainer, theme, card));
  auto* ctexts = new QVBoxLayout;
  auto* t = styledLabel(gamesCount(total, l), theme.text.titleMedium, theme, &ColorScheme::onPrimaryContainer, card);
  t->setObjectName(QStringLiteral("TotalGames"));
  ctexts->addWidget(t);
  ctexts->addWidget(styledLabel(venue_.name, theme.text.bodyMedium, theme, &ColorScheme::onPrimaryContainer, card));
  ch->addLayout(ctexts, 1);
  col->addWidget(card);
  col->addSpacing(Spacing::s);
  std::vector<LaneStatsList::Line> lines;
  lines.reserve(sorted.size());
  for (const auto& [lane, n] : sorted) {
    const QString label = l(cax::lanePrefix) + QLatin1Char(' ') + lane.label;
    // Bars are measured against the busiest lane, not the total: 30, 15 and 0 games give 1.0, 0.5
    // and 0.0. The first bar is therefore always full, and the others compare with it.
    lines.push_back({label, gamesCount(n, l), std::clamp(double(n) / double(largest), 0.0, 1.0)});
    bars_ << label + QLatin1Char('=') + lines.back().count;
  }
  // The lines are moved into the widget; bars_ has its own copy of the texts by now.
  col->addWidget(new LaneStatsList(std::move(lines), content_));
  emit rebuilt();
}

void pushVenueEditor(QWidget* from, const MasterdataContext& ctx, const std::optional<db::Venue>& venue) {
  // The screen is made without a parent and handed to the platform's page stack, the same platform
  // object that close() later asks to pop it. No venue opens the form for a new one.
  masterdataPlatform().pushPage(from, new VenueEditScreen(ctx, venue), {});
}

void pushVenueStats(QWidget* from, const MasterdataContext& ctx, const db::Venue& venue) {
  // The venue is copied into the screen, which goes on showing this name even if the venue is
  // renamed meanwhile; only the lanes are watched.
  masterdataPlatform().pushPage(from, new VenueStatsScreen(ctx, venue), {});
}

}  // namespace kx::masterdata

#include "moc_venues_screens.cpp"
