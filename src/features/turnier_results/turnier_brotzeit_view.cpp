/*
 * Shows places to buy food near the tournament's venue, under a short painted intro.
 * TurnierBrotzeitView finds the tournament, then its venue, then asks for the places around the
 * venue's coordinates; a change in any of the three runs rebuild() again. brotzeitShown filters,
 * sorts and cuts the list, and each place becomes a card that opens a map on tap. The intro is a
 * child widget lying over the content outside the layout, so it has to be resized and raised by
 * hand until its timer removes it. The drawing helpers work in unit coordinates that BrotzeitIntro
 * scales and places.
 */
#include "features/turnier_results/turnier_brotzeit_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/providers/brotzeit_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/tile_map_view.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using kit::l10n;
using kit::theme;

namespace {

// Indexed by the integer value of BrotzeitKind, so the colours must stand in the order of that
// enum, and a new kind needs an entry here.
constexpr QRgb kKindColour[3] = {0xFFEF6C00, 0xFFC62828, 0xFF1565C0};
constexpr QRgb kOpenGreen = 0xFF4CAF50;

const Text& kindLabel(BrotzeitKind k) {
  switch (k) {
    case BrotzeitKind::butcher: return px::butcher;
    case BrotzeitKind::supermarket: return px::supermarket;
    // Bakery leaves the switch and shares the final return, which also gives the function a result
    // for values outside the enum.
    case BrotzeitKind::bakery: break;
  }
  return px::bakery;
}
char32_t kindIcon(BrotzeitKind k) {
  return k == BrotzeitKind::butcher ? kit::icons::burger
                                    : (k == BrotzeitKind::supermarket ? kit::icons::cart : kit::icons::bakery);
}

// One place as a row: badge, name with details, opening state and a map symbol. It copies what it
// needs into labels and keeps only the tap callback, so it doesn't follow later changes to the
// entry.
class BrotzeitCard : public QWidget {
 public:
  BrotzeitCard(const BrotzeitEntry& e, std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("brotzeitCard"));
    setCursor(Qt::PointingHandCursor);
    // A plain QWidget subclass paints no style sheet background without this attribute. The
    // selector in the sheet below names the card, so its child labels don't inherit the rounded
    // background.
    setAttribute(Qt::WA_StyledBackground);
    const auto& th = themeOf(this);
    setStyleSheet(QStringLiteral("#brotzeitCard{background:%1;border-radius:14px;}").arg(surfaceHighestOf(th).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 16, 10);
    row->setSpacing(14);
    const QColor kc = QColor::fromRgba(kKindColour[int(e.place.kind)]);
    QColor tint = kc;
    tint.setAlphaF(0.15f);
    auto* badge = iconLabel(kindIcon(e.place.kind), 28, kc);
    badge->setFixedSize(52, 52);
    badge->setAlignment(Qt::AlignCenter);
    // HexArgb keeps the 15 % opacity in the colour text; the default name() would drop it and give
    // a solid badge. The radius of 26 is half of the 52 px side.
    badge->setStyleSheet(QStringLiteral("background:%1;border-radius:26px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(badge);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* name = styledLabel(e.place.name, th.text.titleLarge.withWeight(700), th, &AppThemeData::textColor);
    // With the width hint ignored, a long name is cut off instead of widening the card and pushing
    // the opening state out of view.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setObjectName(QStringLiteral("placeName"));
    col->addWidget(name);
    auto* sub = styledLabel(brotzeitSubtitle(e.place), th.text.bodyMedium, th, onSurfaceVariantOf);
    sub->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sub->setObjectName(QStringLiteral("placeLine"));
    col->addWidget(sub);
    row->addLayout(col, 1);
    // Only two looks are needed: brotzeitShown has already dropped closed places, so what isn't
    // open here has unknown hours.
    const bool open = e.state == BrotzeitOpenState::open;
    const QColor bc = open ? QColor::fromRgba(kOpenGreen) : onSurfaceVariantOf(th);
    auto* state = new QVBoxLayout;
    state->setSpacing(2);
    state->addWidget(iconLabel(open ? kit::icons::checkCircle : kit::icons::help, 22, bc), 0, Qt::AlignHCenter);
    state->addWidget(
        styledLabel(l10n()(open ? px::open : px::hoursUnknown), th.text.labelMedium.withWeight(700), th, bc), 0,
        Qt::AlignHCenter);
    row->addLayout(state);
    row->addWidget(iconLabel(kit::icons::map, 24, &ColorScheme::outline, th));
  }

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    if (onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Elastic out with period 0.4.
double elastic(double x) {
  // Pins both ends of the curve, so an item is entirely absent before its window and rests at
  // exactly 1 afterwards. In between the formula may go past 1, which gives the bounce.
  if (x <= 0) return 0;
  if (x >= 1) return 1;  // the curve ends exactly at full size
  return elasticOutFormula(x, 0.4);
}

// Draws around the origin in units of the item's size, with y pointing down. Pen widths scale too:
// at a scale of 100 the 0.14 handle is 14 px thick. The handle comes first so that the glass
// covers its ends.
void paintBeer(QPainter& p) {
  QPainterPath handle(QPointF(0.55, -0.15));
  handle.cubicTo(QPointF(1.045, -0.075), QPointF(1.045, 0.525), QPointF(0.55, 0.48));
  p.setPen(QPen(QColor(0xE0, 0xA2, 0x3A), 0.14, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(handle);
  p.setPen(Qt::NoPen);
  // Written as centre minus half the height: centred on y = 0.12 and 1.35 high, the glass reaches
  // from -0.555 to 0.795.
  const QRectF glass(-0.55, 0.12 - 0.675, 1.1, 1.35);
  QLinearGradient g(glass.topLeft(), glass.bottomRight());
  g.setColorAt(0, QColor(0xFF, 0xC8, 0x3D));
  g.setColorAt(1, QColor(0xE0, 0x8A, 0x12));
  p.setBrush(g);
  p.drawRoundedRect(glass, 0.12, 0.12);
  p.setBrush(QColor(255, 255, 255, 89));
  p.drawEllipse(QPointF(-0.198, 0.18), 0.05, 0.05);
  p.drawEllipse(QPointF(0.055, 0.42), 0.04, 0.04);
  p.drawEllipse(QPointF(-0.022, -0.03), 0.045, 0.045);
  // The foam spans y from -0.885 to -0.375 and so overlaps the top of the glass at -0.555. It has
  // to be painted after the glass to hide that edge.
  p.setBrush(QColor(0xFF, 0xF6, 0xE0));
  p.drawRoundedRect(QRectF(-0.572, -0.63 - 0.255, 1.144, 0.51), 0.2, 0.2);
  p.drawEllipse(QPointF(-0.33, -0.75), 0.16, 0.16);
  p.drawEllipse(QPointF(0, -0.84), 0.2, 0.2);
  p.drawEllipse(QPointF(0.352, -0.75), 0.16, 0.16);
  p.setBrush(QColor(255, 255, 255, 64));
  p.drawRoundedRect(QRectF(-0.352 - 0.06, 0.075 - 0.45, 0.12, 0.9), 0.06, 0.06);
}

void paintSausage(QPainter& p) {
  // Converts -0.5 rad to about -28.6 degrees, which lifts the right end. The rotation stays on the
  // painter, so the caller must save and restore around this call.
  p.rotate(-0.5 * 180 / M_PI);
  p.setPen(Qt::NoPen);
  const QRectF body(-0.85, -0.25, 1.7, 0.5);
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, QColor(0xC8, 0x70, 0x2F));
  g.setColorAt(1, QColor(0x8B, 0x4A, 0x18));
  p.setBrush(g);
  p.drawRoundedRect(body, 0.25, 0.25);
  p.setBrush(QColor(0x6E, 0x3A, 0x12));
  p.drawEllipse(QPointF(-0.782, 0), 0.14, 0.14);
  p.drawEllipse(QPointF(0.782, 0), 0.14, 0.14);
  p.setPen(QPen(QColor(0x5A, 0x2E, 0x0E), 0.05, Qt::SolidLine, Qt::RoundCap));
  for (double x : {-0.374, 0.0, 0.374}) p.drawLine(QPointF(x - 0.08, -0.14), QPointF(x + 0.08, 0.14));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 46));
  p.drawRoundedRect(QRectF(-0.68, -0.11 - 0.04, 1.36, 0.08), 0.04, 0.04);
}

// Painted from back to front: lower half, lettuce, the red slice, upper half, seeds. Each layer
// covers the edge of the one before, so the order can't be changed freely.
void paintRoll(QPainter& p) {
  QLinearGradient crust(QPointF(0, -0.55), QPointF(0, 0.55));
  crust.setColorAt(0, QColor(0xE8, 0xB8, 0x71));
  crust.setColorAt(1, QColor(0xC9, 0x8E, 0x45));
  p.setPen(Qt::NoPen);
  p.setBrush(crust);
  p.drawRoundedRect(QRectF(-0.75, 0.1, 1.5, 0.4), 0.18, 0.18);
  QPainterPath lettuce(QPointF(-0.78, 0.12));
  // Seven points 0.26 apart run from x = -0.78 to 0.78 while y switches between 0.02 and 0.17,
  // which makes the frilled edge. The two points that follow close the shape along the bottom.
  for (int i = 0; i < 7; ++i) lettuce.lineTo(QPointF(-0.78 + 0.26 * i, i % 2 == 0 ? 0.02 : 0.17));
  lettuce.lineTo(QPointF(0.78, 0.22));
  lettuce.lineTo(QPointF(-0.78, 0.22));
  lettuce.closeSubpath();
  p.setBrush(QColor(0x8B, 0xC3, 0x4A));
  p.drawPath(lettuce);
  p.setBrush(QColor(0xE3, 0x55, 0x3B));
  p.drawRoundedRect(QRectF(-0.72, 0.01, 1.44, 0.14), 0.04, 0.04);
  QPainterPath top;
  const QRectF ell(-0.75, -0.02 - 0.45, 1.5, 0.9);
  top.moveTo(ell.left(), -0.02);
  // Starts at the left end of the ellipse and sweeps clockwise over the top to the right; a
  // positive sweep would draw the lower half. The moveTo above lies on that starting point, so no
  // extra line appears.
  top.arcTo(ell, 180, -180);
  top.closeSubpath();
  p.setBrush(crust);
  p.drawPath(top);
  p.setBrush(QColor(0xFB, 0xEF, 0xC6));
  for (const QPointF c : {QPointF(-0.27, -0.2), QPointF(0.12, -0.28), QPointF(0.39, -0.16), QPointF(-0.48, -0.1)}) {
    // Saved and restored per seed, otherwise each shift and turn would add to the previous one.
    p.save();
    p.translate(c);
    p.rotate(0.6 * 180 / M_PI);
    p.drawEllipse(QRectF(-0.065, -0.03, 0.13, 0.06));
    p.restore();
  }
}

}  // namespace

// Keeps places that are open or have unknown hours: open ones first, nearest first within each
// group. Open at 900 m, unknown at 100 m and open at 300 m come out as 300, 900, 100.
std::vector<BrotzeitEntry> brotzeitShown(const std::vector<BrotzeitPlace>& places, const QDateTime& local) {
  std::vector<BrotzeitEntry> out;
  for (const auto& p : places) {
    const auto s = p.openStateAt(local);
    if (s != BrotzeitOpenState::closed) out.push_back({p, s});
  }
  std::stable_sort(out.begin(), out.end(), [](const BrotzeitEntry& a, const BrotzeitEntry& b) {
    const bool ao = a.state == BrotzeitOpenState::open, bo = b.state == BrotzeitOpenState::open;
    if (ao != bo) return ao;
    return a.place.distanceMeters < b.place.distanceMeters;
  });
  // Cut only after sorting, so the five that remain are the best ones and not the first five
  // delivered.
  if (out.size() > 5) out.resize(5);
  return out;
}

QString brotzeitDistance(int m) {
  if (m < 1000) return QString::number(m) + QStringLiteral(" m");
  return QString::number(m / 1000.0, 'f', 1) + QStringLiteral(" km");
}

QString brotzeitSubtitle(const BrotzeitPlace& p) {
  const auto& l = l10n();
  return l(kindLabel(p.kind)) + QStringLiteral(" · ") + brotzeitDistance(p.distanceMeters) + QStringLiteral(" · ~") +
         QString::number(p.walkMinutes()) + l(px::walk);
}

// `item` must be 0, 1 or 2, as it indexes the table unchecked. Each item grows within its own part
// of the progress t, and the parts overlap so the next one starts before the last has settled. For
// item 1 at t = 0.6 the curve is read at (0.6 - 0.34) / 0.52 = 0.5.
double brotzeitItemScale(int item, double t) {
  static const double windows[3][2] = {{0.18, 0.70}, {0.34, 0.86}, {0.50, 1.00}};
  const double a = windows[item][0], b = windows[item][1];
  return elastic(std::clamp((t - a) / (b - a), 0.0, 1.0));
}

// ------------------------------------------------------------------- intro

BrotzeitIntro::BrotzeitIntro(QString title, QWidget* parent) : QWidget(parent), title_(std::move(title)) {
  setObjectName(QStringLiteral("BrotzeitIntro"));
  clock_.start();
  // Asks for a repaint before checking the end, so the final state is still painted when the timer
  // stops. The finished picture then stands until the panel removes the widget.
  connect(&tick_, &QTimer::timeout, this, [this] {
    update();
    if (value() >= 1) tick_.stop();
  });
  tick_.start(16);
}

double BrotzeitIntro::value() const {
  // A forced time replaces the clock; the result stays within 0 to 1 however long the widget
  // lives.
  return std::clamp(double(forced_ ? *forced_ : clock_.elapsed()) / kBrotzeitPaintMs, 0.0, 1.0);
}

void BrotzeitIntro::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double t = value();
  QLinearGradient bg(0, 0, 0, height());
  bg.setColorAt(0, QColor(0x3A, 0x2A, 0x12));
  bg.setColorAt(1, QColor(0x18, 0x0F, 0x05));
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawRoundedRect(QRectF(rect()), 16, 16);
  const auto& th = themeOf(this);
  QFont f = th.text.displayLarge.withWeight(700).toFont(th.fontFamily);
  f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  const QFontMetricsF fm(f);
  // The title fades in during the first 22 % of the progress, sliding down 24 px to its place with
  // the same eased value.
  const double pt = cubicBezierCurve(0, 0, 0.58, 1).valueForProgress(std::min(t / 0.22, 1.0));
  // A centred column: the title, 16 px, the painting in the remaining height.
  const double titleH = fm.height();
  // The painting takes 60 % of the height but at least 40 px. With a height of 500 and a title of
  // 60 that is 300, and top becomes (500 - 60 - 16 - 300) / 2 = 62.
  const double paintH = std::max(40.0, height() * 0.6);
  const double top = (height() - titleH - 16 - paintH) / 2;
  p.save();
  p.setOpacity(pt);
  p.setFont(f);
  p.setPen(QColor(0xFF, 0xD2, 0x7A));
  p.drawText(QRectF(0, top - 24 * (1 - pt), width(), titleH), Qt::AlignCenter, title_);
  p.restore();
  const QRectF area(0, top + titleH + 16, width(), paintH);
  // Pixels per drawing unit, from the shorter side of the area: 300 px gives 96. The limits keep
  // the items recognisable on small displays and from growing too large on big ones.
  const double s = std::clamp(0.32 * std::min(area.width(), area.height()), 40.0, 150.0);
  const double xs[3] = {0.26, 0.50, 0.74};
  for (int i = 0; i < 3; ++i) {
    const double k = brotzeitItemScale(i, t);
    if (k <= 0) continue;
    p.save();
    p.translate(area.left() + area.width() * xs[i], area.top() + area.height() * 0.52);
    p.scale(s * k, s * k);
    if (i == 0) paintBeer(p);
    if (i == 1) paintSausage(p);
    if (i == 2) paintRoll(p);
    p.restore();
  }
}

// ------------------------------------------------------------------- panel

TurnierBrotzeitView::TurnierBrotzeitView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("TurnierBrotzeitView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 16, 16, 16);
  auto tournaments = providers::tournamentProviders(c).tournamentsStreamProvider();
  auto venues = providers::venueProviders(c).venuesStreamProvider();
  connect(tournaments.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  connect(venues.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  // Keeps the two providers referenced after the constructor's local pointers are gone, for as
  // long as the view listens to them.
  held_ = {tournaments, venues};
  intro_ = new BrotzeitIntro(l10n()(px::pageBrotzeit), this);
  introTimer_.setSingleShot(true);
  connect(&introTimer_, &QTimer::timeout, this, [this] { finishIntro(); });
  introTimer_.start(kBrotzeitIntroMs);
  rebuild();
  // The content was added after the intro and would otherwise lie on top of it.
  intro_->raise();
}

bool TurnierBrotzeitView::introShown() const { return !introDone_; }

void TurnierBrotzeitView::finishIntro() {
  introTimer_.stop();
  // Can be called more than once; only the first call removes the intro. Setting the pointer to
  // null afterwards is what makes resizeEvent and rebuild leave it alone.
  if (introDone_) return;
  introDone_ = true;
  intro_->hide();
  intro_->deleteLater();
  intro_ = nullptr;
}

void TurnierBrotzeitView::resizeEvent(QResizeEvent*) {
  if (intro_) intro_->setGeometry(rect());
}

// Recomputes entries_, emptyText_ and loading_ from the providers, sums up the outcome in a key
// and replaces the content only if that key is new.
void TurnierBrotzeitView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const auto& l = l10n();
  const auto& th = themeOf(this);
  std::optional<db::Tournament> tour;
  for (const auto& t : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tournamentId_) tour = t;
  std::optional<db::Venue> venue;
  if (tour && tour->venueId)
    for (const auto& v : providers::venueProviders(c_).venuesStreamProvider()->value().valueOr({}))
      if (v.id == *tour->venueId) venue = v;
  entries_.clear();
  emptyText_.clear();
  loading_ = false;
  QString key;
  // An unknown tournament, one without a venue and a venue lacking either coordinate all end in
  // the same message, with no search started.
  if (!venue || !venue->latitude || !venue->longitude) {
    emptyText_ = l(px::noCoordinates);
    key = QStringLiteral("nocoords");
  } else {
    venueLat_ = *venue->latitude, venueLon_ = *venue->longitude;
    // The search is requested and connected only when the coordinates change. Its own signal leads
    // back into rebuild(), so doing this on every pass would pile up connections.
    if (foodKey_ != std::make_pair(venueLat_, venueLon_)) {
      foodKey_ = {venueLat_, venueLon_};
      auto food = providers::brotzeitProviders(c_).brotzeitNearbyProvider(venueLat_, venueLon_);
      connect(food.get(), &providers::Observable::changed, this, [this] { rebuild(); });
      food_ = food;
    }
    // food_ is held under a more general type. The cast is unchecked and holds because food_ is
    // assigned only from brotzeitNearbyProvider above.
    const auto v = std::static_pointer_cast<providers::FutureValue<std::vector<BrotzeitPlace>>>(food_)->value();
    // The busy bar appears only while there is no data at all; during a reload the places already
    // known stay visible.
    if (!v.hasData() && v.isLoading()) {
      loading_ = true;
      key = QStringLiteral("loading");
    } else {
      entries_ = brotzeitShown(v.valueOr({}), QDateTime::currentDateTime());
      if (entries_.empty()) emptyText_ = l(px::noFood);
      key = emptyText_;
      for (const auto& e : entries_)
        key += QStringLiteral("|%1/%2/%3").arg(e.place.name).arg(e.place.distanceMeters).arg(int(e.state));
    }
  }
  // An equal key means the same names, distances and states in the same order, so the existing
  // cards still fit the freshly filled entries_ that their indexes point into.
  if (content_ && key == key_) return;
  key_ = key;
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  if (loading_) {
    auto* bar = new QProgressBar;
    // An empty range turns the bar into a busy indicator without a percentage.
    bar->setRange(0, 0);
    bar->setMaximumWidth(200);
    auto* box = new QWidget;
    auto* bl = new QVBoxLayout(box);
    bl->addWidget(bar, 0, Qt::AlignCenter);
    content_ = box;
  } else if (!emptyText_.isEmpty()) {
    content_ = new EmptyState(emptyText_ == l(px::noCoordinates) ? kit::icons::locationOff : kit::icons::store,
                              emptyText_, std::nullopt, nullptr, th);
    content_->setObjectName(QStringLiteral("brotzeitEmpty"));
  } else {
    auto* box = new QWidget;
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    for (int i = 0; i < int(entries_.size()); ++i)
      col->addWidget(new BrotzeitCard(entries_[size_t(i)], [this, i] { openMap(i); }));
    col->addStretch(1);
    content_ = box;
  }
  layout_->addWidget(content_);
  // New content is stacked above its older siblings, so a running intro has to be brought to the
  // front again.
  if (intro_) intro_->raise();
}

void TurnierBrotzeitView::openMap(int index) {
  // The index comes from a card built earlier, so it is checked against the present list.
  if (index < 0 || index >= int(entries_.size())) return;
  // Place and coordinates are copied, so a rebuild that replaces entries_ doesn't affect the map
  // being set up.
  const BrotzeitPlace place = entries_[size_t(index)].place;
  const double vLat = venueLat_, vLon = venueLon_;
  auto* d = new AppDialog(this);
  d->setObjectName(QStringLiteral("brotzeitMap"));
  auto* body = new QWidget;
  // At most 560 by 520 px, less on a small window to leave 32 px in each direction: a window 400
  // px wide gives 368.
  body->setFixedSize(std::min(560, window()->width() - 32), std::min(520, window()->height() - 32));
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  const auto& th = themeOf(this);
  auto* head = new QHBoxLayout;
  head->addWidget(iconLabel(kit::icons::place, 22, &ColorScheme::primary, th));
  auto* name = styledLabel(place.name, th.text.titleMedium.withWeight(700), th, &AppThemeData::textColor);
  name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  head->addWidget(name, 1);
  auto* close = kit::makeButton(kit::ButtonKind::text, QString(),
                                {.icon = kit::icons::close,
                                 .look = kit::ButtonLook::toolkit,
                                 .color = &AppThemeData::textColor,
                                 .pointer = false});
  close->setObjectName(QStringLiteral("mapClose"));
  close->setToolTip(l10n()(px::close));
  QObject::connect(close, &QPushButton::clicked, d, [d] { d->finish(QVariant()); });
  head->addWidget(close);
  col->addLayout(head);
  auto* map = new TileMapView;
  map->setObjectName(QStringLiteral("brotzeitTileMap"));
  map->setLoadingColor(QColor(0xE0, 0xE0, 0xE0));
  map->setRotatable(true);
  // The map centres on the chosen place, not on the venue; the venue gets the first marker in the
  // theme's primary colour, the place the second in red.
  map->setCenter({place.lat, place.lon}, 16);
  map->setMarkers({{{vLat, vLon}, kit::icons::sports, th.scheme.primary, 36, 40},
                   {{place.lat, place.lon}, kit::icons::place, QColor(0xC6, 0x28, 0x28), 44, 44}});
  col->addWidget(map, 1);
  d->setContent(body, 12);
  d->openOver(this);
}

}  // namespace kx::turnierresults

#include "moc_turnier_brotzeit_view.cpp"
