/*
 * Paints a match as a card with two sides, a centre and an optional lane line, and derives its
 * height from the same text measures that painting uses. Clicks and keys run the callbacks in the
 * match data. A static record, keyReturn, notes which tile held the keyboard when its dialog
 * opened or it was hidden; later show events and queued calls resolve it, so that focus reaches
 * the rebuilt tile, the next open match or a marked control. A second static, firstOpenScope, does
 * the like for the first open tile of a scope.
 */
#include "shared/widgets/key_list.h"
#include "shared/widgets/match_tile.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <algorithm>
#include <QToolTip>
#include <QVariantAnimation>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "shared/style/appearance_change.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/component_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace wx = texts::widgets;

namespace {
constexpr int kPadH = 12, kPadV = 10, kMargin = 4;

QString trimmedOr(const std::optional<QString>& s) { return s ? s->trimmed() : QString(); }

// A name in at most two lines of `width`: broken at the last blank that lets
// the first line fit, the rest elided on the second.
QStringList nameLinesOf(const QString& name, const QFontMetrics& fm, int width) {
  if (fm.horizontalAdvance(name) <= width) return {name};
  // Stays -1 when there is no usable blank or even the first word is too wide; the name then
  // becomes one elided line. With room for nine equally wide characters, "North Bay Club" has
  // blanks at 5 and 9, both beginnings fit, and the lines are "North Bay" and "Club".
  int cut = -1;
  for (int i = name.indexOf(QLatin1Char(' ')); i > 0; i = name.indexOf(QLatin1Char(' '), i + 1)) {
    if (fm.horizontalAdvance(name.left(i)) > width) break;
    cut = i;
  }
  if (cut < 0) return {fm.elidedText(name, Qt::ElideRight, width)};
  return {name.left(cut), fm.elidedText(name.mid(cut + 1).trimmed(), Qt::ElideRight, width)};
}

// Each layout pass asks every tile of a list for its height: what a text
// measures is kept by text, font and width, so that only new names are
// measured. A theme, text-size or language switch asks with other keys.
struct MeasureKey {
  QString text;
  QString family;
  double size = 0;
  int weight = 0;
  double spacing = 0;
  int width = 0;
  bool operator==(const MeasureKey&) const = default;
};

// Hashes the same fields the defaulted comparison covers. A field added to the key is compared
// automatically but hashed only if it is named here too.
size_t qHash(const MeasureKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.family, k.size, k.weight, k.spacing, k.width);
}

// The returned reference points into the hash, and a later insert or clear may invalidate it. Both
// callers return by value and so copy it at once.
template <class V, class Measure>
const V& measured(QHash<MeasureKey, V>& cache, MeasureKey key, Measure measure) {
  if (auto it = cache.constFind(key); it != cache.cend()) return *it;
  // Bounds the memory by dropping everything at 8192 entries; texts still in use are simply
  // measured again at the next request.
  if (cache.size() >= 8192) cache.clear();
  return *cache.insert(std::move(key), measure());
}

QStringList nameLines(const QString& name, const TextStyle& style, const QString& family, int width) {
  static QHash<MeasureKey, QStringList> cache;
  return measured(cache, {name, family, style.size, style.weight, style.letterSpacing, width},
                  [&] { return nameLinesOf(name, QFontMetrics(style.toFont(family)), width); });
}

int advanceOf(const QString& text, const TextStyle& style, const QString& family) {
  static QHash<MeasureKey, int> cache;
  // An advance does not depend on the room available, so -1 fills the width field for every entry.
  return measured(cache, {text, family, style.size, style.weight, style.letterSpacing, -1},
                  [&] { return QFontMetrics(style.toFont(family)).horizontalAdvance(text); });
}
}  // namespace

namespace {
// Where the keyboard is to go on in a list of tiles once the dialog a key
// opened has closed, or once the focused tile has been made anew.
struct KeyReturn {
  QPointer<QWidget> window;
  QString key;
  QString before;          // what the tile showed then
  bool activated = false;  // a key opened the tile's dialog
  bool dialogOpen = false;
  bool focusGone = false;  // the focus left with the tile or its dialog
  bool drifting = false;   // Qt is handing on the focus of a hidden tile
  int serial = 0;
};

// One record serves the whole application, so a later dialog or hidden tile replaces an earlier
// one.
std::optional<KeyReturn>& keyReturn() {
  static std::optional<KeyReturn> r;
  return r;
}

// Must give the same key for a tile and for the one built in its place, so scores and winner stay
// out of it. An object name takes precedence. The separator keeps the parts apart: "ab" and "c"
// differ from "a" and "bc".
QString keyOf(const MatchTile* t) {
  if (!t->objectName().isEmpty()) return t->objectName();
  const auto& d = t->data();
  return QStringList{d.idA.value_or(QString()), d.idB.value_or(QString()), d.nameA, d.nameB}.join(QChar(0x1f));
}

// A missing score becomes an empty text, not "0", so entering 0 : 0 counts as a change against a
// match without a result.
QString shownOf(const MatchTile* t) {
  const auto& d = t->data();
  const auto num = [](const std::optional<int>& v) { return v ? QString::number(*v) : QString(); };
  return QStringList{num(d.scoreA), num(d.scoreB), d.winnerId.value_or(QString())}.join(QChar(0x1f));
}

// The tiles scrolled together form one list; without a scroll area, the window.
QWidget* listOf(const QWidget* t) { return kit::keyListOf(t); }

// The list's tiles that take the focus, in reading order.
std::vector<MatchTile*> tilesOf(QWidget* list) {
  std::vector<MatchTile*> out;
  // findChildren searches all levels, so the listOf test drops tiles that belong to another list
  // nested in this one.
  for (auto* t : list->findChildren<MatchTile*>())
    if (t->isVisible() && t->isEnabled() && (t->focusPolicy() & Qt::TabFocus) && listOf(t) == list) out.push_back(t);
  // Positions are mapped into the list, because tiles may have different parents. Tiles count as
  // one row only if their tops are exactly equal.
  std::stable_sort(out.begin(), out.end(), [list](MatchTile* a, MatchTile* b) {
    const QPoint pa = a->mapTo(list, QPoint()), pb = b->mapTo(list, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  return out;
}

// Left and right step through the reading order; up and down go to the
// nearest tile of the same column, else also step.
MatchTile* neighbour(MatchTile* from, int key) {
  QWidget* list = listOf(from);
  const auto tiles = tilesOf(list);
  const auto it = std::find(tiles.begin(), tiles.end(), from);
  // A tile that is not in its own list, for instance because it is disabled, has no neighbour.
  if (it == tiles.end()) return nullptr;
  const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    const QRect r(from->mapTo(list, QPoint()), from->size());
    MatchTile* best = nullptr;
    int bestDy = 0;
    for (auto* t : tiles) {
      const QRect o(t->mapTo(list, QPoint()), t->size());
      // "Same column" means that the horizontal extents overlap, so tiles of different widths
      // still find each other.
      if (t == from || o.left() > r.right() || o.right() < r.left()) continue;
      // Measured between tops, in the direction of travel. From a tile at 100, Down sees tiles at
      // 160 and 240 as 60 and 140 and takes the first; a tile at the same height gives 0 and is
      // passed over.
      const int dy = forward ? o.top() - r.top() : r.top() - o.top();
      if (dy > 0 && (!best || dy < bestDy)) best = t, bestDy = dy;
    }
    if (best) return best;
  }
  // Also reached by Up and Down when the column ends: in the last row of two columns, Down on the
  // left tile goes to the right one. Null at either end, so stepping does not wrap.
  if (forward) return it + 1 == tiles.end() ? nullptr : *(it + 1);
  return it == tiles.begin() ? nullptr : *(it - 1);
}

// The next tile after `x` whose match is still open, round the list; `x`
// when there is none.
MatchTile* nextOpen(MatchTile* x) {
  const auto tiles = tilesOf(listOf(x));
  const auto it = std::find(tiles.begin(), tiles.end(), x);
  if (it == tiles.end()) return x;
  const size_t n = tiles.size(), at = size_t(it - tiles.begin());
  // Starts behind `x` and stops before coming back to it: with four tiles and `x` at 2 the order
  // is 3, 0, 1.
  for (size_t k = 1; k < n; ++k) {
    MatchTile* t = tiles[(at + k) % n];
    if (t->data().onTap && !t->data().played()) return t;
  }
  return x;
}

const char* const kNextStepMark = "kxMatchNextStep";

// The marked control of the window that takes the focus after the last open match.
QWidget* nextStepOf(QWidget* window) {
  for (auto* w : window->findChildren<QWidget*>())
    if (w->property(kNextStepMark).toBool() && w->isVisible() && w->isEnabled()) return w;
  return nullptr;
}

// Settles the record once the tile can be found again. It is called both after the dialog has
// finished and when a matching tile is shown, in either order, so every early return must either
// keep the record for the next call or drop it on purpose.
void resolveKeyReturn() {
  auto& r = keyReturn();
  if (!r || r->dialogOpen) return;
  if (!r->window) return r.reset();
  MatchTile* x = nullptr;
  // The visibility test leaves out the old tile, which can still exist with the same key while its
  // replacement is already there.
  for (auto* t : r->window->findChildren<MatchTile*>())
    if (t->isVisible() && keyOf(t) == r->key) x = t;
  if (!x) return;  // its new tile is still to come
  auto* focused = qobject_cast<MatchTile*>(QApplication::focusWidget());
  // If the focus never left with the tile and is now somewhere else, the user has moved on and the
  // record is dropped.
  if (!r->focusGone && !(focused && keyOf(focused) == r->key)) return r.reset();
  // For example, a match without a result before and 3 : 1 now is a change; if a key had opened
  // its dialog, the focus goes on to the next open match. Without a change it returns to the same
  // tile.
  const bool changed = shownOf(x) != r->before;
  MatchTile* target = changed && r->activated ? nextOpen(x) : x;
  // A dialog left unchanged may still be saved on its way: the next tile of
  // the match then goes on as well.
  if (changed || !r->activated) r.reset();
  else r->focusGone = false;
  // With a change, the target is still `x` if no other match is open or if no key had opened a
  // dialog. A played match then hands over to the marked control, if the window has one. The
  // record is already cleared, so moving the focus cannot trigger it again.
  if (changed && target == x && x->data().played())
    if (QWidget* next = nextStepOf(x->window())) return next->setFocus(Qt::TabFocusReason);
  // The reason matters: focusInEvent scrolls a tile into view for a Tab reason, so a return to the
  // same tile does not scroll the list, while a move to another tile does.
  if (!target->hasFocus()) target->setFocus(target == x ? Qt::OtherFocusReason : Qt::TabFocusReason);
}

// A QPointer, so a scope destroyed before its tiles appear reads as null and the request lapses.
QPointer<QWidget>& firstOpenScope() {
  static QPointer<QWidget> scope;
  return scope;
}

void resolveFirstOpen() {
  QWidget* scope = firstOpenScope();
  // The request is kept while the scope is hidden or a dialog is open; a later showEvent of a tile
  // inside the scope tries again.
  if (!scope || !scope->isVisible() || AppDialog::current()) return;
  std::vector<MatchTile*> open;
  for (auto* t : scope->findChildren<MatchTile*>())
    if (t->isVisible() && t->isEnabled() && (t->focusPolicy() & Qt::TabFocus) && t->data().onTap && !t->data().played())
      open.push_back(t);
  if (open.empty()) return;  // its tiles are still to come
  const auto first = std::min_element(open.begin(), open.end(), [scope](MatchTile* a, MatchTile* b) {
    const QPoint pa = a->mapTo(scope, QPoint()), pb = b->mapTo(scope, QPoint());
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  // Cleared before the focus is set, so one request moves the focus once and tiles shown later do
  // not pull it back.
  firstOpenScope().clear();
  (*first)->setFocus(Qt::TabFocusReason);
}

// A focus the user moves elsewhere ends the way back.
void watchFocus() {
  static QPointer<QCoreApplication> watched;
  // Connects once per application object, however many tiles are built. A new application object
  // gets a connection of its own.
  if (!qApp || watched == qApp) return;
  watched = qApp;
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    auto& r = keyReturn();
    // The record survives while its dialog is open, while Qt passes on the focus of a hidden tile,
    // and when no widget has the focus at all, as when the window is deactivated.
    if (!r || r->dialogOpen || r->drifting || !now) return;
    if (auto* t = qobject_cast<MatchTile*>(now); t && keyOf(t) == r->key) return;
    // Focus inside a dialog is not the user leaving the list, so the way back stays.
    if (AppDialog::of(now)) return;
    r.reset();
  });
}
}  // namespace

void MatchTile::markNextStep(QWidget* control, bool fresh) {
  control->setProperty(kNextStepMark, true);
  // Otherwise the mark is enough: resolveKeyReturn looks for it when the last open match has been
  // played.
  if (!fresh) return;
  // Built after the last result came in, while the keyboard is on a tile.
  QPointer<QWidget> c(control);
  QMetaObject::invokeMethod(
      control,
      [c] {
        // Checked when the queued call runs, not when it is posted: the control must be visible by
        // then, and the focus is taken only from a tile of the same window, never from a field
        // someone is typing in.
        auto* focused = qobject_cast<MatchTile*>(QApplication::focusWidget());
        if (c && c->isVisible() && c->isEnabled() && focused && focused->window() == c->window())
          c->setFocus(Qt::TabFocusReason);
      },
      Qt::QueuedConnection);
}

// Replaces any earlier scope. The first try is queued so that the caller can finish building;
// tiles that come later start further tries from their showEvent.
void MatchTile::focusFirstOpenOnceShown(QWidget* scope) {
  firstOpenScope() = scope;
  QMetaObject::invokeMethod(
      qApp, [] { resolveFirstOpen(); }, Qt::QueuedConnection);
}

MatchTile::MatchTile(MatchTileData data, const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), d_(std::move(data)), theme_(theme) {
  followTheme(this, theme_);
  result_ = l10n(wx::matchTileResult);
  playing_ = l10n(wx::matchTilePlaying);
  pending_ = l10n(wx::matchTilePending);
  notPlayed_ = l10n(wx::matchTileNotPlayed);
  // Over wins over live, so the tile's code can test `live` alone for the border, the dot and the
  // weight.
  if (d_.over) d_.live = false;
  laneWord_ = l10n(wx::matchTileLane);
  assign_ = l10n(wx::matchTileAssignLane);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setMouseTracking(true);
  if (d_.onTap) setCursor(Qt::PointingHandCursor);
  // The keyboard's way to the actions; a click leaves the focus where it was.
  if (d_.onTap || d_.onLaneTap) {
    // tilesOf and resolveFirstOpen select by this policy, so a tile without an action is skipped
    // by the arrow keys and by the first focus.
    setFocusPolicy(Qt::TabFocus);
    watchFocus();
  }
  if (d_.animateScores && d_.boxedScores && d_.played()) {
    auto* a = new QVariantAnimation(this);
    a->setDuration(650);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setEasingCurve(QEasingCurve::OutCubic);
    connect(a, &QVariantAnimation::valueChanged, this, [this] { update(); });
    countUp_ = a;
    a->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

// Without a running count the factor is 1, its end value, and the boxed scores are painted in
// full.
double MatchTile::countUp() const { return countUp_ ? countUp_->currentValue().toDouble() : 1.0; }

namespace {
QString centerTextWith(const MatchTileData& d, const QString& result, const QString& playing, const QString& pending,
                       const QString& notPlayed) {
  if (d.played()) return {};
  // An action comes before the state: a match that can still be entered shows the result word even
  // when it is live or over.
  if (d.onTap) return result;
  if (d.over) return notPlayed;
  if (d.live) return playing;
  return pending;
}
QString laneTextWith(const MatchTileData& d, const QString& laneWord, const QString& assign) {
  // An empty text is the sign for "no lane line": heightForWidth then adds no row and laneRect is
  // null.
  if (!d.laneLabel && !d.onLaneTap) return {};
  return d.laneLabel ? laneWord + QLatin1Char(' ') + *d.laneLabel : assign;
}
}  // namespace

QString MatchTile::centerText() const { return centerTextWith(d_, result_, playing_, pending_, notPlayed_); }
QString MatchTile::laneText() const { return laneTextWith(d_, laneWord_, assign_); }

QString MatchTile::centerTextFor(const MatchTileData& d, const AppLocalizations& l10n) {
  return centerTextWith(d, l10n(wx::matchTileResult), l10n(wx::matchTilePlaying), l10n(wx::matchTilePending),
                        l10n(wx::matchTileNotPlayed));
}
QString MatchTile::laneTextFor(const MatchTileData& d, const AppLocalizations& l10n) {
  return laneTextWith(d, l10n(wx::matchTileLane), l10n(wx::matchTileAssignLane));
}

int MatchTile::centreWidth() const {
  // The boxed sum of 108 is trophy, cell, gap, cell, trophy and must stay equal to `total` in
  // paintEvent, or the cells run into the names.
  if (d_.played()) return d_.boxedScores ? 20 + 32 + 4 + 32 + 20 : 80;
  // As wide as its text: the names get what it does not need.
  const TextStyle style = theme_.text.labelLarge.withWeight(d_.onTap ? 500 : (d_.live ? 700 : 400));
  const bool lead = d_.onTap || d_.live;
  const int w = advanceOf(centerText(), style, theme_.fontFamily) + (lead ? 16 + Spacing::xs : 0) + Spacing::s;
  return std::clamp(w, 64, 120);
}

TextStyle MatchTile::nameStyle(int side) const {
  const bool won = side == 0 ? d_.aWon() : d_.bWon();
  // The highlight is tested for presence first; otherwise a side without an id would equal a
  // missing highlight and be marked.
  const bool hl = d_.highlightId && (side == 0 ? d_.idA : d_.idB) == d_.highlightId;
  return theme_.text.bodyMedium.withWeight(won || hl ? 700 : 400);
}

int MatchTile::nameWidth(int side, int tileWidth) const {
  const int inner = tileWidth - 2 * kPadH;
  const int half = (inner - centreWidth() - 2 * Spacing::s) / 2;
  const bool won = side == 0 ? d_.aWon() : d_.bWon();
  // 12 is the badge's padding, 6 on either side, taken off whether or not the side is highlighted.
  // 18 is the trophy of 14 plus a gap of 4, the amount paintEvent moves the name by.
  return half - 12 - (won && !d_.boxedScores ? 18 : 0);
}

// Both sides use the larger count, so the subtitles stand at one height even when just one name
// breaks.
int MatchTile::nameLineCount(int tileWidth) const {
  int lines = 1;
  for (int side = 0; side < 2; ++side) lines = std::max<int>(lines, int(nameLinesAt(side, tileWidth).size()));
  return lines;
}

QStringList MatchTile::nameLinesAt(int side, int tileWidth) const {
  return nameLines(side == 0 ? d_.nameA : d_.nameB, nameStyle(side), theme_.fontFamily, nameWidth(side, tileWidth));
}

QStringList MatchTile::shownNameLines(int side) const { return nameLinesAt(side, width()); }

int MatchTile::mainRowHeight(int tileWidth) const {
  const bool sub = !trimmedOr(d_.subtitleA).isEmpty() || !trimmedOr(d_.subtitleB).isEmpty();
  return nameLineCount(tileWidth) * int(theme_.text.bodyMedium.lineHeight) +
         (sub ? int(theme_.text.labelSmall.lineHeight) : 0) + Spacing::xs;
}

// Before the first layout the width may be 0; 360 is then assumed, as in sizeHint.
int MatchTile::mainRowHeight() const { return mainRowHeight(width() > 0 ? width() : 360); }

int MatchTile::heightForWidth(int w) const {
  // The row is at least 32 high, enough for the score pill of 28 and the boxes of 26. The smallest
  // tile without a lane line is thus 8 + 20 + 32 = 60.
  int h = kMargin * 2 + kPadV * 2 + std::max(mainRowHeight(w), 32);
  if (!laneText().isEmpty()) h += Spacing::xs + int(theme_.text.labelSmall.lineHeight) + 4;
  return h;
}

QSize MatchTile::sizeHint() const { return {360, heightForWidth(width() > 0 ? width() : 360)}; }

QSize MatchTile::minimumSizeHint() const { return {200, sizeHint().height()}; }

void MatchTile::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A name that now needs a second line (or no longer does) changes the height.
  const int lines = nameLineCount(width());
  // The layout is told only when the line count changes; asking on every resize would start a new
  // layout pass each time.
  if (lines != shownLines_) {
    shownLines_ = lines;
    updateGeometry();
  }
}

QRect MatchTile::sideRect(int side) const {
  const QRect inner = rect().adjusted(kPadH, kMargin + kPadV, -kPadH, -kMargin - kPadV);
  const int half = (inner.width() - centreWidth() - 2 * Spacing::s) / 2;
  const int h = std::max(mainRowHeight(), 32);
  // QRect::right() is the last pixel inside, hence the + 1. In a tile 360 wide the inner area runs
  // from 12 to 347, and a half of 100 starts at 248.
  return side == 0 ? QRect(inner.left(), inner.top(), half, h) : QRect(inner.right() - half + 1, inner.top(), half, h);
}

QRect MatchTile::laneRect() const {
  const QString t = laneText();
  if (t.isEmpty()) return {};
  const QFont f = theme_.text.labelSmall.toFont(theme_.fontFamily);
  // The last 16 is the padding of 8 on both sides; the other parts are the room for the edit and
  // lane icons that paintEvent draws.
  const int w =
      QFontMetrics(f).horizontalAdvance(t) + (d_.onLaneTap ? 16 + Spacing::xs : 0) + (d_.showLaneIcon ? 16 : 0) + 16;
  const int top = kMargin + kPadV + std::max(mainRowHeight(), 32) + Spacing::xs;
  return QRect((width() - w) / 2, top, w, int(theme_.text.labelSmall.lineHeight) + 4);
}

void MatchTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& s = theme_.scheme;
  const auto kc = kugelixColorsOf(theme_);
  // Half of the 1.5 pen lies outside the path, so 0.75 keeps the live border within the widget.
  const QRectF card = QRectF(rect()).adjusted(0.75, kMargin, -0.75, -kMargin);
  const double radius = liveBorder() ? 12 : theme_.card.radius;
  QPainterPath path;
  path.addRoundedRect(card, radius, radius);
  p.fillPath(path, theme_.card.color.isValid() ? theme_.card.color : s.surfaceContainerLow);
  if (liveBorder()) {
    p.setPen(QPen(withOpacity(kc.success, 0.7), 1.5));
    p.drawPath(path);
  } else if (theme_.card.border) {
    p.setPen(QPen(*theme_.card.border, 1));
    p.drawPath(path);
  }
  if (hasFocus()) {
    QPainterPath ring;
    // On whole pixels just inside the card's edge.
    ring.addRoundedRect(QRectF(rect()).adjusted(2, kMargin + 1, -2, -kMargin - 1), radius - 1, radius - 1);
    p.setPen(QPen(s.primary, 2));
    p.drawPath(ring);
  }
  const QFont iconFont = materialIconFont(14);
  // The sides.
  for (int side = 0; side < 2; ++side) {
    QRect r = sideRect(side);
    const bool won = side == 0 ? d_.aWon() : d_.bWon();
    const bool hl = d_.highlightId && (side == 0 ? d_.idA : d_.idB) == d_.highlightId;
    if (won && !d_.boxedScores) {
      p.setFont(iconFont);
      p.setPen(kc.gold);
      const QRect ir = side == 0 ? QRect(r.left(), r.top(), 14, int(theme_.text.bodyMedium.lineHeight))
                                 : QRect(r.right() - 13, r.top(), 14, int(theme_.text.bodyMedium.lineHeight));
      p.drawText(ir, Qt::AlignCenter, materialIconText(kit::icons::trophy));
      // Name, badge and subtitle all start beyond the trophy, since they are placed from this
      // narrowed rectangle.
      r = side == 0 ? r.adjusted(18, 0, 0, 0) : r.adjusted(0, 0, -18, 0);
    }
    const QFont nf = nameStyle(side).toFont(theme_.fontFamily);
    p.setFont(nf);
    const QFontMetrics fm(nf);
    const int lineH = int(theme_.text.bodyMedium.lineHeight);
    const QStringList lines = shownNameLines(side);
    const Qt::Alignment al = (side == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop;
    QRect nr(r.left(), r.top(), r.width(), lineH * int(lines.size()));
    if (hl) {
      int w = 0;
      for (const QString& line : lines) w = std::max(w, fm.horizontalAdvance(line));
      w += 12;
      // The right side's badge is placed from its right edge, so it grows towards the centre like
      // the text it holds.
      QRect badge =
          side == 0 ? QRect(nr.left(), nr.top(), w, nr.height()) : QRect(nr.right() - w + 1, nr.top(), w, nr.height());
      QPainterPath bp;
      bp.addRoundedRect(badge, 6, 6);
      p.fillPath(bp, s.secondaryContainer);
      nr = badge.adjusted(6, 0, -6, 0);
    }
    p.setPen(won ? s.primary : theme_.textColor);
    for (int i = 0; i < int(lines.size()); ++i)
      p.drawText(QRect(nr.left(), nr.top() + i * lineH, nr.width(), lineH), al, lines[i]);
    const QString sub = trimmedOr(side == 0 ? d_.subtitleA : d_.subtitleB);
    if (!sub.isEmpty()) {
      const QFont sf = theme_.text.labelSmall.toFont(theme_.fontFamily);
      p.setFont(sf);
      p.setPen(onSurfaceVariantOf(theme_));
      p.drawText(
          QRect(r.left(), r.top() + lineH * nameLineCount(width()), r.width(), int(theme_.text.labelSmall.lineHeight)),
          al, QFontMetrics(sf).elidedText(sub, Qt::ElideRight, r.width()));
    }
  }
  // The centre.
  const QRect a = sideRect(0), b = sideRect(1);
  const QRect centre(a.right() + Spacing::s, a.top(), b.left() - a.right() - 2 * Spacing::s, a.height());
  if (d_.played() && !d_.boxedScores) {
    const QFont f = theme_.text.titleSmall.withWeight(700).toFont(theme_.fontFamily);
    // Reading the scores relies on played() holding only when both are present.
    const QString t = QString::number(*d_.scoreA) + QStringLiteral(" : ") + QString::number(*d_.scoreB);
    const int w = QFontMetrics(f).horizontalAdvance(t) + 20;
    const QRect pill((centre.center().x() - w / 2), centre.center().y() - 14, w, 28);
    QPainterPath pp;
    pp.addRoundedRect(pill, 8, 8);
    p.fillPath(pp, s.primaryContainer);
    p.setFont(f);
    p.setPen(s.onPrimaryContainer);
    p.drawText(pill, Qt::AlignCenter, t);
  } else if (d_.played()) {
    const double k = countUp();
    const int total = 20 + 32 + 4 + 32 + 20;
    int x = centre.center().x() - total / 2;
    const int y = centre.center().y() - 13;
    auto trophy = [&](bool show, int at) {
      // A trophy not shown still keeps its 20 pixels, so the cells do not shift with the winner.
      if (!show) return;
      p.setFont(materialIconFont(16));
      p.setPen(kc.gold);
      p.drawText(QRect(at, y, 20, 26), Qt::AlignCenter, materialIconText(kit::icons::trophy));
    };
    auto cell = [&](int value, bool won, int at) {
      QPainterPath cp;
      const QRect cr(at, y, 32, 26);
      cp.addRoundedRect(cr, 8, 8);
      p.fillPath(cp, won ? kc.success : surfaceHighestOf(theme_));
      QFont f = theme_.text.titleSmall.withWeight(700).toFont(theme_.fontFamily);
      p.setFont(f);
      p.setPen(won ? (kc.success.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black))
                   : onSurfaceVariantOf(theme_));
      // Rounded to the nearest number while counting: a 7 at half way is 3.5 and shows as 4. At a
      // factor of 1 the value is exact.
      p.drawText(cr, Qt::AlignCenter, QString::number(int(std::lround(value * k))));
    };
    trophy(d_.aWon(), x);
    // From the left edge the cells start at 20 and 56 and the second trophy at 88, which ends at
    // 108.
    cell(*d_.scoreA, d_.aWon(), x + 20);
    cell(*d_.scoreB, d_.bWon(), x + 20 + 36);
    trophy(d_.bWon(), x + 20 + 36 + 32);
  } else {
    const QFont f = theme_.text.labelLarge.withWeight(d_.onTap ? 500 : (d_.live ? 700 : 400)).toFont(theme_.fontFamily);
    p.setFont(f);
    const QString t = centerText();
    const int tw = QFontMetrics(f).horizontalAdvance(t);
    const bool lead = d_.onTap || d_.live;
    const int w = tw + (lead ? 16 + Spacing::xs : 0);
    int x = centre.center().x() - w / 2;
    if (d_.onTap) {
      p.setFont(materialIconFont(16));
      p.setPen(s.primary);
      p.drawText(QRect(x, centre.top(), 16, centre.height()), Qt::AlignCenter, materialIconText(kit::icons::edit));
      x += 16 + Spacing::xs;
      p.setFont(f);
      p.setPen(s.primary);
    } else if (d_.live) {
      p.setPen(Qt::NoPen);
      p.setBrush(kc.success);
      p.drawEllipse(QRectF(x, centre.center().y() - 6, 12, 12));
      x += 12 + Spacing::xs;
      p.setFont(f);
      p.setPen(kc.success);
    } else {
      p.setPen(s.outline);
    }
    p.drawText(QRect(x, centre.top(), tw + 2, centre.height()), Qt::AlignVCenter | Qt::AlignLeft, t);
  }
  // The lane line.
  const QRect lr = laneRect();
  if (!lr.isNull()) {
    const QFont f = theme_.text.labelSmall.toFont(theme_.fontFamily);
    if (d_.onLaneTap) {
      QPainterPath lp;
      lp.addRoundedRect(lr, 8, 8);
      p.fillPath(lp, withOpacity(s.primary, 0.06));
    }
    int x = lr.left() + 8;
    if (d_.showLaneIcon) {
      p.setFont(materialIconFont(12));
      p.setPen(s.outline);
      p.drawText(QRect(x, lr.top(), 12, lr.height()), Qt::AlignCenter, materialIconText(kit::icons::verifiedUser));
      x += 16;
    }
    p.setFont(f);
    p.setPen(d_.onLaneTap ? s.primary : s.outline);
    const QString t = laneText();
    const int tw = QFontMetrics(f).horizontalAdvance(t);
    p.drawText(QRect(x, lr.top(), tw + 2, lr.height()), Qt::AlignVCenter | Qt::AlignLeft, t);
    if (d_.onLaneTap) {
      p.setFont(materialIconFont(12));
      p.setPen(s.primary);
      p.drawText(QRect(x + tw + Spacing::xs, lr.top(), 12, lr.height()), Qt::AlignCenter,
                 materialIconText(kit::icons::edit));
    }
  }
}

void MatchTile::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  // The lane is tested first because it lies inside the tile; otherwise a click on it would open
  // the result instead.
  if (d_.onLaneTap && laneRect().contains(pos)) {
    // Runs a copy: the callback may rebuild the list and destroy this tile, along with the
    // function stored in it.
    auto f = d_.onLaneTap;
    f();
    return;
  }
  if (d_.onTap && rect().contains(pos)) {
    auto f = d_.onTap;
    f();
  }
}

void MatchTile::keyPressEvent(QKeyEvent* e) {
  // Enter on the number pad carries the keypad modifier, which must not count as a modifier here.
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;
  const int k = e->key();
  if (mods != Qt::NoModifier) return QWidget::keyPressEvent(e);
  if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
    // The result action has priority, so the keyboard reaches the lane action only on a tile
    // without one.
    auto f = d_.onTap ? d_.onTap : d_.onLaneTap;
    if (!f) return QWidget::keyPressEvent(e);
    e->accept();
    static int serial = 0;
    // Taken before the callback runs, since window, key and shown result can no longer be read
    // from a tile that has been replaced. The fields after the texts say that a key opened the
    // dialog and that it is open.
    const KeyReturn r{window(), keyOf(this), shownOf(this), true, true, false, false, ++serial};
    AppDialog* before = AppDialog::current();
    f();  // this tile may be made anew from here on
    AppDialog* opened = AppDialog::current();
    // The record is stored only if the callback left a new, visible dialog behind. One that was
    // already open does not count.
    if (!opened || opened == before || !opened->isVisible()) return;
    keyReturn() = r;
    // Queued: the dialog has given back the focus by then.
    QObject::connect(
        opened, &QDialog::finished, qApp,
        [s = r.serial] {
          auto& k = keyReturn();
          // A late signal from an earlier dialog finds another serial and leaves the newer record
          // alone.
          if (!k || k->serial != s) return;
          k->dialogOpen = false;
          k->focusGone = true;
          resolveKeyReturn();
        },
        Qt::QueuedConnection);
    return;
  }
  if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Left || k == Qt::Key_Right) {
    // At the end of the list the key goes on to the base class and is not swallowed.
    if (MatchTile* n = neighbour(this, k)) {
      n->setFocus(Qt::TabFocusReason);
      return e->accept();
    }
  }
  QWidget::keyPressEvent(e);
}

void MatchTile::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  // Brought into view when the keyboard comes; a pointer's card keeps still.
  if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason)
    keepInViewWhileFocused(this, 0, kMargin);
  update();
}

void MatchTile::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void MatchTile::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (QWidget* scope = firstOpenScope(); scope && scope->isAncestorOf(this))
    QMetaObject::invokeMethod(
        this, [] { resolveFirstOpen(); }, Qt::QueuedConnection);
  const auto& r = keyReturn();
  // Only the replacement of the remembered tile, in the same window, goes on to resolve the
  // record.
  if (!r || r->dialogOpen || r->window != window() || r->key != keyOf(this)) return;
  // Once the list around it is laid out.
  QMetaObject::invokeMethod(
      this, [] { resolveKeyReturn(); }, Qt::QueuedConnection);
}

void MatchTile::hideEvent(QHideEvent* e) {
  QWidget::hideEvent(e);
  // A spontaneous hide comes from the window system, such as minimising; the tile remains and
  // needs no way back.
  if (e->spontaneous() || !hasFocus()) return;
  // Made anew (or its list hidden) while focused: its next tile takes the focus over.
  auto& r = keyReturn();
  // A record already kept for this tile is reused, so that `activated` and the result shown before
  // the dialog are not lost when the list is rebuilt.
  if (!r || r->key != keyOf(this) || r->window != window()) r = KeyReturn{window(), keyOf(this), shownOf(this)};
  r->focusGone = true;
  r->drifting = true;
  // Qt moves the focus of a hidden widget on by itself. Until this queued call runs, watchFocus
  // ignores such moves and does not take them for the user's.
  QMetaObject::invokeMethod(
      qApp,
      [] {
        if (auto& k = keyReturn()) k->drifting = false;
      },
      Qt::QueuedConnection);
}

bool MatchTile::event(QEvent* e) {
  if (e->type() == ThemeScope::changedEvent()) theme_ = themeOf(this);  // a new text size around it
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    for (int side = 0; side < 2; ++side) {
      const QString hint = trimmedOr(side == 0 ? d_.hintA : d_.hintB);
      // The side's rectangle covers name and subtitle, so the hint appears over both but not over
      // the centre or the lane line.
      if (!hint.isEmpty() && sideRect(side).contains(he->pos())) {
        QToolTip::showText(he->globalPos(), hint, this);
        return true;
      }
    }
    QToolTip::hideText();
    // Ignored although handled, so that Qt can offer the tooltip request to the parent widget.
    e->ignore();
    return true;
  }
  return QWidget::event(e);
}

}  // namespace kx

#include "moc_match_tile.cpp"
