/*
 * Provides the base widget for screens that follow providers, and the small parts those screens
 * share. A WatchingView gathers change signals into one deferred rebuild(), which the subclass
 * implements, and holds a single replaceable body. The remaining code formats phase periods,
 * paints rounded cards, turns a match row into tile data and makes the loading, error and note
 * widgets.
 */
#include "features/championship/championship_widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include "core/util/timestamp.h"
#include "features/championship/championship_rules.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/appearance_change.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;

WatchingView::WatchingView(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), c_(c) {
  // Built from the texts and colours of the moment: a switch builds it anew.
  followAppearance(this, [this] { scheduleRebuild(); });
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
}

// The handlers use members of this class. QObject's own destructor would cut the connections only
// after those members are gone, so they are cut here.
WatchingView::~WatchingView() {
  for (auto& k : connections_) disconnect(k);
}

void WatchingView::watch(providers::Observable& o) {
  connections_.push_back(connect(&o, &providers::Observable::changed, this, [this] { scheduleRebuild(); }));
}

// Many changes in one turn of the event loop give a single rebuild: the first sets scheduled_ and
// starts the timer, the others return early. If rebuildNow() runs before the timer fires, the flag
// is false again and the timer does nothing.
void WatchingView::scheduleRebuild() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (scheduled_) rebuildNow();
  });
}

// The flag is cleared before building, so a change signalled during rebuild() schedules another
// one instead of being lost.
void WatchingView::rebuildNow() {
  scheduled_ = false;
  rebuild();
}

// Takes the old body out at once but deletes it later, so this may be called from one of its own
// handlers. Passing null leaves the column empty.
void WatchingView::setBody(QWidget* body) {
  if (body_) {
    body_->hide();
    body_->setParent(nullptr);
    body_->deleteLater();
  }
  body_ = body;
  if (body) column_->addWidget(body, 1);
}

// Gives nothing when both ends are missing. With one end the date stands alone, without a dash;
// with both they are joined as start and end.
std::optional<QString> formatChampionshipPeriod(const std::optional<PhasePeriod>& p, Language lang) {
  if (!p || (!p->first && !p->second)) return std::nullopt;
  auto fmt = [&](const Timestamp& t) { return formatDate(u"yMMMd", lang, t); };
  if (p->first && p->second) return fmt(*p->first) + QStringLiteral(" – ") + fmt(*p->second);
  return fmt(p->first ? *p->first : *p->second);
}

// Returns null when there is no date to show, so callers must check before adding it to a layout.
QWidget* makePeriodLabel(const std::optional<PhasePeriod>& p, QWidget* parent) {
  const auto& l = kit::l10n();
  const auto text = formatChampionshipPeriod(p, l.language());
  if (!text) return nullptr;
  const auto& th = themeOf(parent);
  auto* label =
      styledLabel(l(tx::period) + QStringLiteral(": ") + *text, th.text.bodySmall, th, onSurfaceVariantOf, parent);
  label->setObjectName(QStringLiteral("ChampionshipPeriodLabel"));
  return label;
}

// A phase without an entry gives nothing, while an entry with two empty dates is returned as it
// is. Both end up without a label.
std::optional<PhasePeriod> periodOf(const PhaseDates& dates, int64_t phase) {
  const auto it = dates.find(phase);
  if (it == dates.end()) return std::nullopt;
  return it->second;
}

RoundedCard::RoundedCard(double radius, QWidget* parent) : QFrame(parent), radius_(radius) {
  setAttribute(Qt::WA_StyledBackground, false);
}

void RoundedCard::setBorder(const QColor& c, double width) {
  border_ = c;
  borderWidth_ = width;
  update();
}

// The gradient runs from left to right. An invalid first colour switches it off and leaves the
// plain card colour.
void RoundedCard::setGradient(const QColor& from, const QColor& to) {
  from_ = from;
  to_ = to;
  update();
}

void RoundedCard::setFill(const QColor& c) { setGradient(c, c); }

void RoundedCard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A pen is centred on its path, so half of its width falls outside. A border of 2 moves the
  // shape in by 1 to keep it within the widget; without a border 0.5 remains.
  const double inset = std::max(0.5, borderWidth_ / 2);
  const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  QPainterPath path;
  path.addRoundedRect(r, radius_, radius_);
  const auto& th = themeOf(this);
  // The card colour is painted first, so translucent gradient colours blend with it and not with
  // whatever lies behind the card.
  p.fillPath(path, th.card.color.isValid() ? th.card.color : th.scheme.surfaceContainerLow);
  if (from_.isValid()) {
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, from_);
    g.setColorAt(1, to_);
    p.fillPath(path, g);
  }
  if (borderWidth_ > 0) {
    p.setPen(QPen(border_, borderWidth_));
    p.drawPath(path);
  }
}

MatchTileData matchTileData(const db::TournamentMatch& m, const QHash<QString, QString>& names,
                            const QHash<QString, QString>& laneLabels, const std::optional<QString>& me) {
  MatchTileData d;
  d.nameA = nameOf(names, m.playerAId);
  d.nameB = nameOf(names, m.playerBId);
  // A missing score stays unset instead of becoming 0, so an open match differs from one that
  // ended with 0.
  if (m.scoreA) d.scoreA = int(*m.scoreA);
  if (m.scoreB) d.scoreB = int(*m.scoreB);
  d.winnerId = m.winnerId;
  d.idA = m.playerAId;
  d.idB = m.playerBId;
  d.highlightId = me;
  // A lane without a known label is left out of the tile.
  if (m.laneId && laneLabels.contains(*m.laneId)) d.laneLabel = laneLabels.value(*m.laneId);
  d.showLaneIcon = true;
  d.boxedScores = true;
  return d;
}

// Equal stretches above and below keep the spinner in the middle at any height.
QWidget* makeLoading(QWidget* parent) {
  auto* host = new QWidget(parent);
  host->setObjectName(QStringLiteral("loading"));
  auto* l = new QVBoxLayout(host);
  l->addStretch(1);
  auto* spinner = new ProgressCircle(32, 3);
  l->addWidget(spinner, 0, Qt::AlignCenter);
  l->addStretch(1);
  return host;
}

QWidget* makeError(QWidget* parent) {
  auto* e = new ErrorState(themeOf(parent), kit::l10n(), parent);
  e->setObjectName(QStringLiteral("ErrorState"));
  return e;
}

QWidget* makeCentredNote(const QString& text, QWidget* parent) {
  const auto& th = themeOf(parent);
  auto* label = styledLabel(text, th.text.bodyMedium, th, &ColorScheme::outline, parent);
  label->setObjectName(QStringLiteral("centredNote"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  label->setContentsMargins(24, 24, 24, 24);
  return label;
}

}  // namespace kx::championship

#include "moc_championship_widgets.cpp"
