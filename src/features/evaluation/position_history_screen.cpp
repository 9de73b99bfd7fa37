/*
 * Shows the position changes of one tournament as a list of cards, with a combo box to narrow it
 * to one player and a line chart for the chosen one. Two streams feed it, the changes and the
 * participants; the scheduler watches both and runs rebuild(), which discards the whole body and
 * builds a new one. The filter choice lives in selected_, outside the body, so it survives a
 * rebuild. For the chart, positionSeries turns the changes into a run of places, and PositionChart
 * places its grid lines and its points with the same chartY, so the two line up.
 */
#include "features/evaluation/position_history_screen.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/util/name_order.h"
#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "shared/widgets/kit.h"
#include "core/providers/tournament_providers.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;

namespace {
// Width of the strip left of the plot that holds the grid labels. points() and paintEvent() both
// start the plot here, so they must share the value.
constexpr double kLeft = 28;
// Shown as the name when a change's player id is not among the participants.
const QString kDash = QStringLiteral("—");

// A weight of 0 keeps the weight that the text style brings along; any other value replaces it.
QLabel* historyLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent,
                     int weight = 0) {
  const auto& theme = currentAppTheme();
  auto* l = new QLabel(text, parent);
  QFont f = style.toFont(theme.fontFamily);
  if (weight) f.setWeight(QFont::Weight(weight));
  l->setFont(f);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
  return l;
}
}  // namespace

// Changes 5 → 4 and 4 → 2 give {5, 4, 2}: one value more than there are changes. A player without
// changes gives an empty series, never a single value. Only the first change's positionBefore is
// read; the later ones are taken to follow on from the position before them.
std::vector<int> positionSeries(const std::vector<db::PositionChange>& changes, const QString& playerId) {
  std::vector<const db::PositionChange*> mine;
  for (const auto& c : changes)
    if (c.playerId == playerId) mine.push_back(&c);
  // The input order is not relied on: the line has to run from old to new, while the list on the
  // screen keeps the order of the stream.
  std::stable_sort(mine.begin(), mine.end(), [](auto* a, auto* b) { return a->changedAt.isBefore(b->changedAt); });
  std::vector<int> out;
  if (mine.empty()) return out;
  out.push_back(int(mine.front()->positionBefore));
  for (auto* c : mine) out.push_back(int(c->positionAfter));
  return out;
}

// The set sorts the values and drops duplicates, so a flat series gets one line. Places 3 to 9
// (span 6) give seven lines, 3 to 10 only the two at the ends, which keeps the labels from
// crowding.
std::vector<int> chartGridValues(const std::vector<int>& series) {
  if (series.empty()) return {};
  const auto [lo, hi] = std::minmax_element(series.begin(), series.end());
  std::set<int> values{*lo, *hi};
  if (*hi - *lo <= 6)
    for (int v = *lo; v <= *hi; ++v) values.insert(v);
  return {values.begin(), values.end()};
}

// Keeps 8 px free at the top and at the bottom. For a series from 2 to 6 and a height of 150,
// value 2 lies at 8, value 4 at 2 * 134 / 4 + 8 = 75 and value 6 at 142. The series must not be
// empty, as its minimum and maximum are dereferenced.
double chartY(int value, const std::vector<int>& series, double height) {
  const auto [lo, hi] = std::minmax_element(series.begin(), series.end());
  // A flat series would divide by zero; with a span of 1 all its points lie at y = 8.
  const double span = *hi == *lo ? 1 : *hi - *lo;
  return (value - *lo) * (height - 16) / span + 8;
}

PositionChart::PositionChart(std::vector<int> series, QWidget* parent) : QWidget(parent), series_(std::move(series)) {
  setObjectName(QStringLiteral("PositionChart"));
  setFixedHeight(150);
}

std::vector<QPointF> PositionChart::points(double w, double h) const {
  std::vector<QPointF> out;
  const size_t n = series_.size();
  for (size_t i = 0; i < n; ++i) {
    // Spreads the points evenly by index, not by the time between changes: four points at a width
    // of 328 lie at x = 28, 128, 228 and 328. A single point stays at the left edge, where n - 1
    // would be a zero divisor.
    const double x = n == 1 ? kLeft : kLeft + double(i) * (w - kLeft) / double(n - 1);
    out.emplace_back(x, chartY(series_[i], series_, h));
  }
  return out;
}

void PositionChart::paintEvent(QPaintEvent*) {
  // Must come first: chartY and pts.front() below both need at least one value.
  if (series_.empty()) return;
  const auto& theme = currentAppTheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = width(), h = height();
  const QColor line = theme.scheme.primary, grid = theme.scheme.outlineVariant;
  // Falls back to the plain text colour when the theme leaves onSurfaceVariant unset.
  const QColor labelColor =
      theme.scheme.onSurfaceVariant.isValid() ? theme.scheme.onSurfaceVariant : theme.scheme.onSurface;
  const QFont f = theme.text.labelSmall.toFont(theme.fontFamily);
  p.setFont(f);
  const QFontMetricsF fm(f);
  for (int v : chartGridValues(series_)) {
    const double y = chartY(v, series_, h);
    p.setPen(QPen(grid, 1.0));
    p.drawLine(QPointF(kLeft, y), QPointF(w, y));
    p.setPen(labelColor);
    const QString t = QString::number(v);
    // The box is one line high and centred on the grid line; it ends 4 px before the plot so that
    // the number does not touch the line.
    p.drawText(QRectF(0, y - fm.height() / 2, kLeft - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter, t);
  }
  const auto pts = points(w, h);
  QPainterPath path(pts.front());
  for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
  QPen pen(line, 2.5);
  pen.setJoinStyle(Qt::RoundJoin);
  p.setPen(pen);
  // drawPath would fill the area under an open path with an active brush, so the brush is set only
  // afterwards, for the dots.
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(line);
  for (const auto& pt : pts) p.drawEllipse(pt, 3, 3);
}

// The page and both streams must be in place before the first rebuild(), which reads the streams
// and puts its body into the page.
PositionHistoryScreen::PositionHistoryScreen(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("PositionHistoryScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("PositionHistoryPage"), .back = true});
  page_->setTitle(kit::l10n()(texts::ladder::positionHistory));
  auto& tp = providers::tournamentProviders(c);
  changes_ = tp.tournamentPositionHistoryProvider(tournamentId_);
  participants_ = tp.participantsStreamProvider(tournamentId_);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({changes_.get(), participants_.get()});
  rebuild();
}

void PositionHistoryScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Rebuilds at once and not through the scheduler, so chart(), choices() and shownCount() fit the
// new filter on return. A chart pointer fetched earlier must not be used after this.
void PositionHistoryScreen::selectPlayer(const std::optional<QString>& playerId) {
  selected_ = playerId;
  rebuild();
}

void PositionHistoryScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  // The chart belongs to the body just discarded; it stays null unless a player with changes is
  // selected.
  chart_ = nullptr;
  // A stream without data counts as an empty list. The empties are static so that the references
  // below bind to something that lasts.
  static const std::vector<db::PositionChange> noChanges;
  static const std::vector<TournamentWithPlayer> noParticipants;
  const auto& changes = changes_->value().hasData() ? *changes_->value().data : noChanges;
  const auto& participants = participants_->value().hasData() ? *participants_->value().data : noParticipants;
  // Holds pointers into the participants, so it serves only within this call; the row builder
  // further down gets copies instead.
  QHash<QString, const db::Player*> players;
  for (const auto& p : participants) players.insert(p.player.id, &p.player);
  auto nameOf = [&](const QString& id) {
    const db::Player* p = players.value(id);
    return p ? db::PlayerDisplayName::displayName(*p) : kDash;
  };
  // Offers only players who have a change, each once, however many changes they have.
  QSet<QString> ids;
  choices_.clear();
  for (const auto& c : changes)
    if (!ids.contains(c.playerId)) {
      ids.insert(c.playerId);
      choices_ << c.playerId;
    }
  const QCollator names = nameCollator();
  // Sorts by the name shown, with the collator's rules. Players who share a name, or the dash,
  // keep the order in which they first appear in the changes.
  std::stable_sort(choices_.begin(), choices_.end(),
                   [&](const QString& a, const QString& b) { return names.compare(nameOf(a), nameOf(b)) < 0; });

  body_ = new QWidget(page_->bodyWidget());
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, 0);
  col->setSpacing(Spacing::s);
  if (!choices_.isEmpty()) {
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(materialIconText(kit::icons::filter), body_);
    icon->setFont(materialIconFont(18));
    row->addWidget(icon);
    auto* box = new QComboBox(body_);
    box->setObjectName(QStringLiteral("PlayerFilter"));
    box->addItem(l(tx::allPlayers), QString());
    for (const auto& id : choices_) box->addItem(nameOf(id), id);
    // Entry 0 stands for all players, so the player at choices_[2] is entry 3.
    if (selected_) box->setCurrentIndex(std::max(0, int(choices_.indexOf(*selected_)) + 1));
    // activated fires only when the user picks an entry, so setting the index from code starts no
    // further rebuild.
    connect(box, &QComboBox::activated, this, [this, box](int i) {
      const QString id = box->itemData(i).toString();
      const std::optional<QString> next = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
      // selectPlayer discards the body and this combo box with it, so it waits in the event loop
      // until the box has finished handling its own signal.
      QMetaObject::invokeMethod(
          this, [this, next] { selectPlayer(next); }, Qt::QueuedConnection);
    });
    row->addWidget(box, 1);
    col->addLayout(row);
  }
  std::vector<const db::PositionChange*> shown;
  for (const auto& c : changes)
    if (!selected_ || c.playerId == *selected_) shown.push_back(&c);
  shown_ = int(shown.size());
  if (selected_) {
    const auto series = positionSeries(changes, *selected_);
    // One change already gives two values, so only a player without changes goes without a chart.
    if (series.size() >= 2) {
      auto* card = new QFrame(body_);
      card->setObjectName(QStringLiteral("ChartCard"));
      // The object name limits the rule to the card. QLabel derives from QFrame, so a bare QFrame
      // selector would also style the labels inside.
      card->setStyleSheet(
          QStringLiteral("QFrame#ChartCard { background: %1; border-radius: 12px; }").arg(theme.card.color.name()));
      auto* cv = new QVBoxLayout(card);
      cv->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
      cv->addWidget(historyLabel(l(tx::chartCaption), theme.text.labelSmall, theme.scheme.onSurfaceVariant, card));
      cv->addSpacing(8);
      chart_ = new PositionChart(series, card);
      cv->addWidget(chart_);
      col->addWidget(card);
    }
  }
  if (shown.empty()) {
    auto* t = historyLabel(l(tx::noPositionChanges), theme.text.bodyLarge, theme.textColor, body_);
    t->setObjectName(QStringLiteral("NoPositionChanges"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t, 1);
  } else {
    auto* list = new kit::LazyColumn(body_);
    list->setObjectName(QStringLiteral("PositionChanges"));
    // The builder below outlives this call, so it owns copies of the rows and the players through
    // shared pointers and does not depend on the stream's current value.
    auto rows = std::make_shared<std::vector<db::PositionChange>>();
    for (auto* c : shown) rows->push_back(*c);
    auto names = std::make_shared<QHash<QString, db::Player>>();
    for (const auto& p : participants) names->insert(p.player.id, p.player);
    const Language lang = l.language();
    list->setRows(int(rows->size()), [rows, names, lang](int i, QWidget* parent) -> QWidget* {
      const auto& theme = currentAppTheme();
      const auto& c = (*rows)[size_t(i)];
      auto* card = new QFrame(parent);
      card->setObjectName(QStringLiteral("PositionChangeCard"));
      card->setStyleSheet(QStringLiteral("QFrame#PositionChangeCard { background: %1; border-radius: 12px; }")
                              .arg(theme.card.color.name()));
      auto* h = new QHBoxLayout(card);
      h->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
      h->setSpacing(Spacing::m);
      // A player missing from the participants still gets a row, with a plain person icon and the
      // dash as the name.
      const auto it = names->constFind(c.playerId);
      if (it != names->constEnd()) {
        h->addWidget(PlayerInitialsAvatar::forPlayer(*it, 18, theme));
      } else {
        auto* plain = new QLabel(materialIconText(kit::icons::person), card);
        plain->setFont(materialIconFont(20));
        plain->setFixedSize(36, 36);
        plain->setAlignment(Qt::AlignCenter);
        plain->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 18px;").arg(theme.scheme.surfaceContainerHighest.name()));
        h->addWidget(plain);
      }
      auto* texts = new QVBoxLayout;
      texts->setSpacing(2);
      texts->addWidget(historyLabel(it != names->constEnd() ? db::PlayerDisplayName::displayName(*it) : kDash,
                                    theme.text.bodyLarge, theme.textColor, card));
      // A comment of nothing but spaces takes up no line.
      if (!c.comment.trimmed().isEmpty()) {
        auto* comment = historyLabel(c.comment, theme.text.bodyMedium, theme.scheme.onSurfaceVariant, card);
        comment->setWordWrap(true);
        texts->addWidget(comment);
      }
      auto* when = new QHBoxLayout;
      when->setSpacing(4);
      // Only the cause "demotion" gets the timer icon; every other cause shows the handball.
      auto* cause = new QLabel(
          materialIconText(c.cause == QLatin1String("demotion") ? kit::icons::timerOff : kit::icons::handball), card);
      cause->setFont(materialIconFont(13));
      when->addWidget(cause);
      when->addWidget(
          historyLabel(formatDate(u"yMd", lang, c.changedAt) + QLatin1Char(' ') + formatDate(u"Hm", lang, c.changedAt),
                       theme.text.labelSmall, theme.scheme.onSurfaceVariant, card));
      when->addStretch(1);
      texts->addLayout(when);
      h->addLayout(texts, 1);
      // A smaller number is a better place: 5 → 3 is a rise, with the up arrow and the success
      // colour.
      const bool rise = c.positionAfter < c.positionBefore;
      const QColor tone = rise ? kugelixColorsOf(theme).success : theme.scheme.error;
      h->addWidget(
          historyLabel(QString::number(c.positionBefore), theme.text.bodyMedium, theme.scheme.onSurfaceVariant, card));
      auto* arrow = new QLabel(materialIconText(rise ? kit::icons::arrowUpward : kit::icons::arrowDownward), card);
      arrow->setObjectName(rise ? QStringLiteral("RiseArrow") : QStringLiteral("FallArrow"));
      arrow->setFont(materialIconFont(16));
      arrow->setStyleSheet(QStringLiteral("color: %1;").arg(tone.name()));
      h->addWidget(arrow);
      h->addWidget(historyLabel(QString::number(c.positionAfter), theme.text.titleMedium, tone, card, 700));
      // The outer box carries the 2 px above and below, so the gap lies outside the card's
      // background. Adding the card to the layout moves it from parent to box.
      auto* box = new QWidget(parent);
      auto* bv = new QVBoxLayout(box);
      bv->setContentsMargins(0, 2, 0, 2);
      bv->addWidget(card);
      return box;
    });
    col->addWidget(list, 1);
  }
  page_->bodyLayout()->addWidget(body_);
}

}  // namespace kx::evaluation

#include "moc_position_history_screen.cpp"
