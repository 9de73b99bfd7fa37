/*
 * Lays the participants of a tournament out as rows of cards, paints them in one zoomable area and
 * turns input into taps, pans, zooms and moves. Provider changes lead to rebuild(), which groups
 * the players into rows, works out the allowed opponents and remakes the controls; placeArea() and
 * relayout() then compute the rectangles, and a delayed afterLayout() fits or centres the drawing
 * once the size is settled. The view owns the layout and the transform, and PyramidArea reads both
 * for painting and for hit tests. Layout items point into the view's participant list, so a new
 * list needs a new layout before items are used again. A dropped card is written through the
 * repository, and the watched participants bring the change back.
 */
#include "shared/ladder/pyramid_view.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/pyramid_logic.h"
#include "shared/widgets/kit.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/ladder_support.h"
#include "shared/masterdata/player_pick_list.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/pinch_zoom.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace tx = texts::ladder;
using M = LadderMetrics;

namespace {
// Marks a drag as a player of the pyramid; drags with other data are turned away by this format
// name.
const char* kMime = "application/x-kugelix-player-id";

// A nickname of nothing but spaces counts as none. The layout's row height and the lines a card
// paints both rest on this test, so they have to use the same one.
bool hasNickname(const db::Player& p) { return p.nickname && !p.nickname->trimmed().isEmpty(); }

// Dashes of 5 with gaps of 4 along each contour of the rounded outline.
void paintDashedOutline(QPainter& p, const QRectF& r, const QColor& color) {
  // A pen paints half its width on either side of the path, so the path moves inwards by that half
  // to keep the dashes inside the rectangle.
  const double inset = M::dashWidth / 2;
  QPainterPath path;
  path.addRoundedRect(r.adjusted(inset, inset, -inset, -inset), M::slotRadius, M::slotRadius);
  QPen pen(color, M::dashWidth);
  // Qt measures dash patterns in pen widths, hence the divisions: at a pen width of 2, a dash of 5
  // is given as 2.5. The flat cap keeps the ends from growing into the gaps.
  pen.setDashPattern({M::dashLength / M::dashWidth, M::dashGap / M::dashWidth});
  pen.setCapStyle(Qt::FlatCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

double textScaleOf(providers::ProviderContainer& c) {
  // When the font scale cannot be read, the pyramid is laid out at normal size instead of failing.
  try {
    return c.appFontScaleControllerProvider().factor();
  } catch (const std::exception&) {
    return 1.0;
  }
}
}  // namespace

// ---- layout ----

const PyramidItem* PyramidLayout::find(const QString& playerId) const {
  // Free places have no participant and are passed over. The result points into items and is valid
  // until the layout is replaced.
  for (const auto& i : items)
    if (i.participant && i.participant->participant.playerId == playerId) return &i;
  return nullptr;
}

// Expects layout coordinates, so widget positions must first go through toContent(). Headers and
// the gaps between cards give null.
const PyramidItem* PyramidLayout::at(const QPointF& p) const {
  for (const auto& i : items)
    if (i.rect.contains(p)) return &i;
  return nullptr;
}

// Groups by row number, with row 1 at index 0. Rows nobody stands in are kept as empty lists:
// players in rows 1 and 3 give three rows, the second empty. The result points into `ps`, which
// has to outlive it.
std::vector<std::vector<const TournamentWithPlayer*>> pyramidRows(const std::vector<TournamentWithPlayer>& ps) {
  int64_t count = 0;
  for (const auto& p : ps) count = std::max(count, p.participant.currentRow);
  std::vector<std::vector<const TournamentWithPlayer*>> rows(size_t(std::max<int64_t>(count, 0)));
  // A row number below 1 has no index in the list, so such a player is left out of the drawing.
  for (const auto& p : ps)
    if (p.participant.currentRow >= 1) rows[size_t(p.participant.currentRow - 1)].push_back(&p);
  // The stable sort keeps players with the same slot number in their given order, so the picture
  // does not change from one layout to the next.
  for (auto& r : rows)
    std::stable_sort(r.begin(), r.end(),
                     [](auto* a, auto* b) { return a->participant.currentSlot < b->participant.currentSlot; });
  return rows;
}

PyramidLayout layoutPyramid(const std::vector<std::vector<const TournamentWithPlayer*>>& rows, double width,
                            double textScale) {
  PyramidLayout out;
  // A very narrow page still gets room for one card.
  const double inner = std::max<double>(M::slotWidth, width - 2 * M::contentMarginH);
  // n cards need n widths but only n - 1 gaps, so one gap is added to the width before dividing.
  // With cards of 80, gaps of 8 and a width of 256, that is 264 / 88 = 3 cards to a line.
  const int perLine = std::max(1, int((inner + M::slotGap) / (M::slotWidth + M::slotGap)));
  double y = M::contentMarginV;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int row = int(i) + 1;
    const auto& players = rows[i];
    // One player without a nickname needs two name lines, and the whole row takes that height so
    // that its cards stay level.
    const bool twoLines = std::any_of(players.begin(), players.end(), [](auto* p) { return !hasNickname(p->player); });
    const int h = slotHeight(twoLines ? 2 : 1, textScale);
    out.headers.push_back({row, int(players.size()), QRectF(M::contentMarginH, y, inner, M::rowHeaderHeight)});
    y += M::rowHeaderHeight + M::rowHeaderGap;
    std::vector<PyramidItem> cells;
    // The players come first in slot order and the free places after them, so a free place stands
    // behind the row's cards whatever its own slot number is.
    for (auto* p : players) cells.push_back({{}, row, int(p->participant.currentSlot), p});
    std::vector<int> occupied;
    for (auto* p : players) occupied.push_back(int(p->participant.currentSlot));
    for (int s : freeSlots(row, occupied)) cells.push_back({{}, row, s, nullptr});
    // A row too wide for the page wraps onto further lines. Each line is centred by its own width,
    // so a short last line stands in the middle.
    for (size_t k = 0; k < cells.size(); k += size_t(perLine)) {
      const int n = int(std::min(cells.size() - k, size_t(perLine)));
      const double lineW = n * M::slotWidth + (n - 1) * M::slotGap;
      double x = M::contentMarginH + (inner - lineW) / 2;
      for (int j = 0; j < n; ++j) {
        cells[k + size_t(j)].rect = QRectF(x, y, M::slotWidth, h);
        x += M::slotWidth + M::slotGap;
      }
      y += h + M::slotGap;
    }
    // Each line has left a slotGap below it, which the next statement swaps for the rowGap. A row
    // without cells has left none, so it is added here for the subtraction to cancel.
    if (cells.empty()) y += M::slotGap;
    y += M::rowGap - M::slotGap;
    for (auto& c : cells) out.items.push_back(c);
  }
  // The gap after the last row is taken back and the bottom margin put in its place. Without rows
  // there was no such gap, and only the margins remain.
  out.size = QSizeF(width, y - (rows.empty() ? 0 : M::rowGap) + M::contentMarginV);
  return out;
}

// Expects the games newest first, since it lists them from the front and merely counts the rest.
// The first line is the headline, which the tooltip sets in bold.
QStringList historyLines(const QString& playerId, const std::vector<const GameWithPlayers*>& games, Language lang) {
  auto t = [lang](const Text& x) { return x.in(lang); };
  QStringList lines;
  if (games.empty()) return {t(tx::noGamesPlayed)};
  lines << (games.size() == 1 ? t(tx::oneGame) : QString::number(games.size()) + t(tx::nGames));
  const size_t shown = std::min<size_t>(games.size(), M::tooltipGames);
  for (size_t i = 0; i < shown; ++i) {
    const auto& g = *games[i];
    // Scores are turned to the player's own view: where the challenger scored 3 and the opponent
    // 7, the opponent's line reads 7:3. A missing record of the other player becomes a dash.
    const bool challenger = g.game.challengerId == playerId;
    const auto& other = challenger ? g.opponent : g.challenger;
    const int64_t own = challenger ? g.game.scoreChallenger : g.game.scoreOpponent;
    const int64_t theirs = challenger ? g.game.scoreOpponent : g.game.scoreChallenger;
    const QString name = other ? db::PlayerDisplayName::displayName(*other) : QStringLiteral("—");
    lines << formatDate(u"Md", lang, g.game.playedAt) + QStringLiteral("  ") + name + QStringLiteral("  ") +
                 QString::number(own) + QLatin1Char(':') + QString::number(theirs) + QStringLiteral("  ") +
                 (g.game.winnerId == playerId ? QStringLiteral("✓") : QStringLiteral("✗"));
  }
  // With a limit of 5, for instance, 8 games would list five and close with a line counting the
  // other 3.
  if (games.size() > M::tooltipGames)
    lines << t(tx::andPrefix) + QString::number(games.size() - M::tooltipGames) + t(tx::andMore);
  return lines;
}

// ---- the zoomable, painted area ----

QString rowPillTooltip(const PyramidRowHeader& h, Language lang) {
  // The row's number is also its number of places, so 4 players in row 5 are described as 4 of 5.
  return QString::number(h.players) + tx::spotsOf.in(lang) + QString::number(h.row) + tx::spotsFilled.in(lang);
}

// The painted surface of a PyramidView. It holds the state of the current gesture (press, drag,
// drop target) and changes the view's transform directly when panning.
class PyramidArea : public QWidget {
 public:
  explicit PyramidArea(PyramidView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("PyramidArea"));
    setAcceptDrops(true);
    setMouseTracking(true);
    // Tells a long press from a tap: a press on a card in edit mode starts the timer, and moving
    // or letting go before it fires stops it.
    press_.setSingleShot(true);
    press_.setInterval(M::longPressMs);
    connect(&press_, &QTimer::timeout, this, [this] { startDrag(); });
    acceptPinchZoom(this);
  }

  std::optional<QString> hoverTarget() const { return dropTarget_; }

  // Where a row header's label starts and its pill stands, in content coordinates.
  struct HeaderGeometry {
    QFont labelFont, pillFont;
    double labelLeft;
    QRectF pill;
  };
  // Painting and the tooltip's hit test both take their positions from here, so the sensitive spot
  // stays on the drawn pill. Label, gap and pill are centred as one unit.
  static HeaderGeometry headerGeometry(const PyramidRowHeader& h, const AppThemeData& theme, Language lang) {
    HeaderGeometry g;
    g.labelFont = theme.text.labelSmall.toFont(theme.fontFamily);
    g.labelFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    g.pillFont = theme.text.labelSmall.toFont(theme.fontFamily);
    const QString label = tx::rowPrefix.in(lang) + QString::number(h.row);
    const QString pill = QString::number(h.players) + QStringLiteral(" / ") + QString::number(h.row);
    const QFontMetricsF fm(g.labelFont), pm(g.pillFont);
    const double pillW = M::pillIcon + Spacing::xs + pm.horizontalAdvance(pill) + 2 * Spacing::s;
    const double total = fm.horizontalAdvance(label) + Spacing::s + pillW;
    g.labelLeft = h.rect.center().x() - total / 2;
    g.pill = QRectF(g.labelLeft + fm.horizontalAdvance(label) + Spacing::s, h.rect.top(), pillW, h.rect.height());
    return g;
  }
  // The pill in widget coordinates, zoom and pan included, so that it can be compared with mouse
  // positions.
  QRectF pillRect(const PyramidRowHeader& h) const {
    return view_->transform_.mapRect(headerGeometry(h, themeOf(this), ladderLanguage()).pill);
  }

 protected:
  // Draws in layout coordinates under the view's transform, headers first and then the cells.
  // Cells and headers outside the repainted part are skipped.
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(view_->transform_);
    const auto& theme = themeOf(this);
    const auto& sc = theme.scheme;
    const auto& L = view_->layout_;
    const Language lang = ladderLanguage();
    // What is repainted, in the layout's coordinates, with room for a card's
    // shadow: a motion over a corner of the pyramid (a dialog's glow above
    // it) repaints the cards there, not all of them.
    bool invertible = false;
    const QTransform back = view_->transform_.inverted(&invertible);
    // Without an inverse the repainted part cannot be worked out; nothing is skipped then and
    // everything is drawn.
    const QRectF dirty = invertible ? back.mapRect(QRectF(e->rect())).adjusted(-24, -24, 24, 24) : QRectF();
    const auto skipped = [&](const QRectF& r) { return invertible && !r.intersects(dirty); };
    // Row headers: "Reihe r" and the pill with the occupancy.
    for (const auto& h : L.headers) {
      // Headers are tested by height alone, as label and pill are centred by their text and may
      // reach beyond the header's rectangle.
      if (invertible && (h.rect.bottom() < dirty.top() || h.rect.top() > dirty.bottom())) continue;
      const HeaderGeometry g = headerGeometry(h, theme, lang);
      const QString label = tx::rowPrefix.in(lang) + QString::number(h.row);
      const QString pill = QString::number(h.players) + QStringLiteral(" / ") + QString::number(h.row);
      const QFont& f = g.labelFont;
      const QFont& pf = g.pillFont;
      const QFontMetricsF fm(f), pm(pf);
      p.setFont(f);
      p.setPen(sc.outline);
      // The extra unit of width keeps rounding from cutting the last letter.
      p.drawText(QRectF(g.labelLeft, h.rect.top(), fm.horizontalAdvance(label) + 1, h.rect.height()), Qt::AlignVCenter,
                 label);
      const QRectF pr = g.pill;
      p.setPen(Qt::NoPen);
      p.setBrush(surfaceHighestOf(theme));
      p.drawRoundedRect(pr, M::pillRadius, M::pillRadius);
      p.setPen(onSurfaceVariantOf(theme));
      p.setFont(materialIconFont(M::pillIcon));
      p.drawText(QRectF(pr.left() + Spacing::s, pr.top(), M::pillIcon, pr.height()), Qt::AlignCenter,
                 materialIconText(kit::icons::group));
      p.setFont(pf);
      p.drawText(QRectF(pr.left() + Spacing::s + M::pillIcon + Spacing::xs, pr.top(), pm.horizontalAdvance(pill) + 1,
                        pr.height()),
                 Qt::AlignVCenter, pill);
    }
    for (const auto& item : L.items) {
      if (skipped(item.rect)) continue;
      if (item.participant) paintCard(p, item, theme);
      else paintFree(p, item, theme);
    }
  }

  void paintFree(QPainter& p, const PyramidItem& item, const AppThemeData& theme) {
    const auto& sc = theme.scheme;
    // A free place has no player id, so the drop target names it by its key.
    const bool hover = dropTarget_ && *dropTarget_ == freeKey(item);
    p.setPen(Qt::NoPen);
    p.setBrush(hover ? withOpacity(sc.primary, 0.12) : withOpacity(surfaceHighestOf(theme), 0.55));
    p.drawRoundedRect(item.rect, M::slotRadius, M::slotRadius);
    p.setPen(withOpacity(sc.outline, 0.55));
    p.setFont(materialIconFont(M::personIcon));
    p.drawText(item.rect, Qt::AlignCenter, materialIconText(kit::icons::personOutline));
    paintDashedOutline(p, item.rect, hover ? sc.primary : withOpacity(sc.outline, 0.85));
  }

  // Draws one card, in the area as well as for the picture carried during a drag. The fill is
  // chosen as dimmed, then leader, then ordinary; the border of the member's own card and that of
  // a drop target are laid over this choice afterwards.
  void paintCard(QPainter& p, const PyramidItem& item, const AppThemeData& theme) {
    const auto& sc = theme.scheme;
    const auto& tp = *item.participant;
    const QString id = tp.participant.playerId;
    const bool self = view_->self_ && *view_->self_ == id;
    // Cards are dimmed only while a set of allowed opponents exists. The member's own card is
    // exempt, though it is not in that set.
    const bool dimmed = view_->valid_ && !self && !view_->valid_->contains(id);
    const bool leader = tp.participant.currentPosition == 1;
    const QColor tertiary = sc.tertiaryOrSecondary();
    QColor fill, text, border;
    double borderW = 1;
    if (dimmed) {
      fill = withOpacity(surfaceHighestOf(theme), 0.6);
      text = withOpacity(onSurfaceVariantOf(theme), 0.7);
      // No solid border here, because a dimmed card gets the dashed outline further down.
      borderW = 0;
    } else if (leader) {
      fill = sc.tertiaryContainer;
      text = sc.onTertiaryContainer;
      border = tertiary;
    } else {
      fill = sc.primaryContainer;
      text = sc.onPrimaryContainer;
      border = withOpacity(sc.primary, 0.4);
    }
    if (self) {
      border = sc.primary;
      borderW = 2;
    }
    // Comes after the own-card border so that a card under the dragged one shows the wider
    // highlight in every case.
    if (dropTarget_ && *dropTarget_ == id) {
      border = sc.primary;
      borderW = 2.5;
    }
    // While a card is being dragged, its place in the pyramid shows it faintly.
    const bool lifted = dragging_ && *dragging_ == id;
    p.save();
    if (lifted) p.setOpacity(0.3);
    // The shadow is the card's own shape moved down a little, and has to be drawn before the fill
    // that covers it.
    if (!dimmed) {
      p.setPen(Qt::NoPen);
      p.setBrush(leader ? withOpacity(tertiary, 0.25) : withOpacity(sc.shadow, 0.10));
      p.drawRoundedRect(item.rect.translated(0, leader ? 2 : 1), M::slotRadius, M::slotRadius);
    }
    p.setBrush(fill);
    p.setPen(borderW > 0 ? QPen(border, borderW) : QPen(Qt::NoPen));
    // Half the border's width inwards, so that the stroke stays within the cell.
    const double in = borderW / 2;
    p.drawRoundedRect(item.rect.adjusted(in, in, -in, -in), M::slotRadius, M::slotRadius);
    if (dimmed) paintDashedOutline(p, item.rect, withOpacity(sc.outline, 0.85));

    // Position line, avatar, name.
    const QRectF r = item.rect.adjusted(Spacing::xs, Spacing::sm, -Spacing::xs, -Spacing::xs);
    QFont pf = theme.text.labelMedium.withWeight(700).toFont(theme.fontFamily);
    const QString pos = QStringLiteral("#") + QString::number(tp.participant.currentPosition);
    const QFontMetricsF pm(pf);
    // Trophy and number are measured together, so the pair is centred and not the number alone.
    double lineW = pm.horizontalAdvance(pos) + (leader ? M::trophyIcon + 3 : 0);
    double x = r.center().x() - lineW / 2;
    const double lineH = pm.height();
    if (leader) {
      p.setPen(dimmed ? text : tertiary);
      p.setFont(materialIconFont(M::trophyIcon));
      p.drawText(QRectF(x, r.top(), M::trophyIcon, lineH), Qt::AlignCenter, materialIconText(kit::icons::trophy));
      x += M::trophyIcon + 3;
    }
    p.setPen(text);
    p.setFont(pf);
    p.drawText(QRectF(x, r.top(), pm.horizontalAdvance(pos) + 1, lineH), Qt::AlignVCenter, pos);
    double y = r.top() + lineH + 3;
    const QRectF circle(r.center().x() - M::avatarRadius, y, 2 * M::avatarRadius, 2 * M::avatarRadius);
    paintPlayerAvatar(p, circle, photoOf(tp.player),
                      playerInitials(tp.player.firstName, tp.player.lastName, tp.player.nickname),
                      playerInitialsColorIndex(tp.player.firstName, tp.player.lastName, tp.player.nickname), theme);
    y += 2 * M::avatarRadius + 3;
    const QColor nameColor = self ? sc.primary : text;
    p.setPen(nameColor);
    // Writes one centred line, shortened with dots where it is too wide, and moves y down by its
    // height so that the next call continues below.
    auto line = [&](const QString& s, const TextStyle& st) {
      QFont f = st.toFont(theme.fontFamily);
      const QFontMetricsF fm(f);
      p.setFont(f);
      p.drawText(QRectF(r.left(), y, r.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                 fm.elidedText(s, Qt::ElideRight, r.width()));
      y += fm.height();
    };
    // A nickname takes the place of both names. The number of lines has to match the one
    // layoutPyramid reserved for the row.
    if (hasNickname(tp.player)) {
      line(tp.player.nickname->trimmed(), theme.text.bodySmall.withWeight(self ? 700 : 500));
    } else {
      line(tp.player.firstName, theme.text.labelSmall.withWeight(self ? 600 : 400));
      line(tp.player.lastName, theme.text.bodySmall.withWeight(self ? 700 : 500));
    }
    p.restore();
  }

  QImage photoOf(const db::Player& pl) { return photos_.imageFor(pl, this); }

  // Undoes zoom and pan, turning a widget position into the coordinates of the layout's
  // rectangles.
  QPointF toContent(const QPointF& p) const { return view_->transform_.inverted().map(p); }
  // Names a free place by row and slot, such as "free:4:2", so that one string can hold either
  // kind of drop target.
  static QString freeKey(const PyramidItem& i) { return QStringLiteral("free:%1:%2").arg(i.row).arg(i.slot); }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    pressPos_ = e->position();
    lastPos_ = e->position();
    moved_ = false;
    // Remembered for the release, which counts as a tap only on the same item, and for the long
    // press, which drags this item.
    pressed_ = view_->layout_.at(toContent(e->position()));
    if (view_->editMode() && pressed_ && pressed_->participant) press_.start();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton)) return;
    // Below the system's drag distance a shaky press remains a tap. Once beyond it, the gesture is
    // a pan until the next press, even if the pointer returns, and the long press is called off.
    if ((e->position() - pressPos_).manhattanLength() > QApplication::startDragDistance()) {
      moved_ = true;
      press_.stop();
    }
    if (moved_) {
      const QPointF d = e->position() - lastPos_;
      // The shift is applied after the existing transform and so counts in widget pixels: the
      // drawing follows the pointer at the same pace at any zoom.
      view_->transform_ = view_->transform_ * QTransform::fromTranslate(d.x(), d.y());
      update();
    }
    lastPos_ = e->position();
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    press_.stop();
    // A pan must not end in a tap on whatever card lies under the pointer.
    if (moved_) return;
    const PyramidItem* hit = view_->layout_.at(toContent(e->position()));
    // A layout or a finished drag in the meantime clears pressed_, and the release then does
    // nothing.
    if (hit && hit->participant && hit == pressed_) view_->tapPlayer(hit->participant->participant.playerId);
  }
  void wheelEvent(QWheelEvent* e) override {
    if (e->modifiers() & Qt::ControlModifier) {
      // The two factors undo each other, 1.25 × 0.8 = 1, so one notch in and one out return to the
      // same zoom unless a limit stepped in.
      view_->zoom(e->angleDelta().y() > 0 ? 1.25 : 0.8);
    } else {
      // A common wheel notch reports 120, which moves the drawing by 30 pixels.
      const QPoint d = e->angleDelta() / 4;
      view_->transform_ = view_->transform_ * QTransform::fromTranslate(d.x(), d.y());
      update();
    }
    e->accept();
  }
  bool event(QEvent* e) override {
    // Pinch events are taken before anything else. A step with factor 1 is still consumed, but
    // leaves the zoom alone.
    if (const auto step = pinchZoomStep(this, e)) {
      if (step->factor != 1.0) view_->zoom(step->factor);
      return true;
    }
    if (e->type() == QEvent::ToolTip) {
      // A row's pill tells how full the row is.
      auto* he = static_cast<QHelpEvent*>(e);
      // The pills are checked first and explain themselves in edit mode too, unlike the cards'
      // game lists below.
      for (const auto& h : view_->layout_.headers)
        if (pillRect(h).contains(he->pos())) {
          QToolTip::showText(he->globalPos(), rowPillTooltip(h, ladderLanguage()), this, {}, M::tooltipMs);
          return true;
        }
    }
    if (e->type() == QEvent::ToolTip && !view_->editMode()) {
      auto* he = static_cast<QHelpEvent*>(e);
      const PyramidItem* hit = view_->layout_.at(toContent(he->pos()));
      if (hit && hit->participant) {
        const QString id = hit->participant->participant.playerId;
        const QStringList lines = view_->tooltipLines(id);
        // tooltipLines() gives no lines when reading the games failed. That failure has already
        // been shown, so there is no tooltip.
        if (lines.isEmpty()) {
          QToolTip::hideText();
          return true;
        }
        // Names are escaped because the tooltip is rich text, where a "<" or "&" in a name would
        // be read as markup.
        QString html = QStringLiteral("<b>") + lines.front().toHtmlEscaped() + QStringLiteral("</b>");
        for (int i = 1; i < lines.size(); ++i) html += QStringLiteral("<br>") + lines[i].toHtmlEscaped();
        QToolTip::showText(he->globalPos(), html, this, {}, M::tooltipMs);
      } else {
        QToolTip::hideText();
      }
      return true;
    }
    return QWidget::event(e);
  }

  // ---- moving players in edit mode ----
  void startDrag() {
    // Checked again when the timer fires: a new layout may have cleared the pressed item, or edit
    // mode may have ended since the press.
    if (!pressed_ || !pressed_->participant || !view_->editMode()) return;
    const QString id = pressed_->participant->participant.playerId;
    const QRectF shown = view_->transform_.mapRect(pressed_->rect);
    QPixmap pix(shown.size().toSize());
    pix.fill(Qt::transparent);
    {
      QPainter pp(&pix);
      pp.setRenderHint(QPainter::Antialiasing);
      // Keeps the current zoom but moves the card's corner to the picture's origin, so the carried
      // card is as large as the one on screen.
      pp.setTransform(view_->transform_ * QTransform::fromTranslate(-shown.left(), -shown.top()));
      paintCard(pp, *pressed_, themeOf(this));
    }
    auto* mime = new QMimeData;
    mime->setData(kMime, id.toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pix);
    // The distance from the card's corner to the point first pressed, so the picture hangs from
    // the pointer where it was gripped.
    drag->setHotSpot((pressPos_ - shown.topLeft()).toPoint());
    // Set after the picture is drawn: paintCard fades a card marked as dragged, and the carried
    // picture should be at full strength.
    dragging_ = id;
    update();
    // Returns when the card is dropped or the drag cancelled. Events run meanwhile and may replace
    // the layout, so pressed_ is not read again afterwards, only cleared.
    drag->exec(Qt::MoveAction);
    dragging_.reset();
    dropTarget_.reset();
    pressed_ = nullptr;
    update();
  }

  // The place a dragged id may land on, or none.
  const PyramidItem* acceptor(const QMimeData* mime, const QPointF& pos, QString* id) const {
    if (!view_->editMode() || !mime->hasFormat(kMime)) return nullptr;
    *id = QString::fromUtf8(mime->data(kMime));
    const PyramidItem* hit = view_->layout_.at(toContent(pos));
    if (!hit) return nullptr;
    // A card cannot be dropped on itself. Other players' cards are accepted as well as free
    // places; what happens to the player there is up to the repository's move.
    if (hit->participant && hit->participant->participant.playerId == *id) return nullptr;
    return hit;
  }
  void dragEnterEvent(QDragEnterEvent* e) override {
    // Entering needs only the right kind of data; whether a given spot takes the card is decided
    // on each move.
    if (view_->editMode() && e->mimeData()->hasFormat(kMime)) e->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* e) override {
    QString id;
    const PyramidItem* hit = acceptor(e->mimeData(), e->position(), &id);
    const std::optional<QString> target =
        hit ? std::optional<QString>(hit->participant ? hit->participant->participant.playerId : freeKey(*hit))
            : std::nullopt;
    // Moves arrive continuously, so a repaint is asked for only when the highlighted place
    // changes.
    if (target != dropTarget_) {
      dropTarget_ = target;
      update();
    }
    if (hit) e->acceptProposedAction();
    else e->ignore();
  }
  void dragLeaveEvent(QDragLeaveEvent*) override {
    dropTarget_.reset();
    update();
  }
  void dropEvent(QDropEvent* e) override {
    QString id;
    const PyramidItem* hit = acceptor(e->mimeData(), e->position(), &id);
    dropTarget_.reset();
    update();
    if (!hit) return;
    e->acceptProposedAction();
    // Copied out now because the item belongs to a layout that may be gone when the delayed move
    // runs.
    const int row = hit->row, slot = hit->slot;
    // After the drag's own loop has ended; the layout is rebuilt by the move.
    QPointer<PyramidView> v(view_);
    QTimer::singleShot(0, view_, [v, id, row, slot] {
      if (v) v->move(id, row, slot);
    });
  }
  void resizeEvent(QResizeEvent*) override { view_->relayout(); }
  // A page of a stack gets its size while hidden; the fit and the centring wait for it to show.
  void showEvent(QShowEvent*) override { view_->relayout(); }

 private:
  PyramidView* view_;
  kx::PhotoImageCache photos_;
  QTimer press_;
  QPointF pressPos_, lastPos_;
  bool moved_ = false;
  // Points into the view's layout, so relayout() has to clear it when it replaces the items.
  const PyramidItem* pressed_ = nullptr;
  std::optional<QString> dragging_;
  // A player's id for a card, or freeKey() for a free place.
  std::optional<QString> dropTarget_;

  friend class PyramidView;
};

// ---- the view ----

PyramidView::PyramidView(providers::ProviderContainer& c, QString tournamentId, bool expanded, bool challengeMode,
                         QWidget* parent)
    : QWidget(parent),
      c_(c),
      tournamentId_(std::move(tournamentId)),
      expanded_(expanded),
      challengeMode_(challengeMode) {
  setObjectName(QStringLiteral("PyramidView"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(Spacing::s);
  auto& tp = providers::tournamentProviders(c);
  participants_ = tp.participantsStreamProvider(tournamentId_);
  canManage_ = tp.canManageTournamentProvider(tournamentId_);
  // A single shot with no delay: several relayouts in one pass restart it and lead to one fit or
  // centring afterwards.
  afterLayout_.setSingleShot(true);
  afterLayout_.setInterval(0);
  connect(&afterLayout_, &QTimer::timeout, this, [this] { afterLayout(); });
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // A change of participants, of the right to manage or of the current player asks for a rebuild;
  // the first one is made directly below.
  rebuilds_->watch({participants_.get(), canManage_.get(), &c.currentPlayerIdProvider()});
  rebuild();
}

PyramidView::~PyramidView() = default;

QWidget* PyramidView::area() const { return area_; }

QRectF PyramidView::rowPillRect(int row) const {
  for (const auto& h : layout_.headers)
    if (h.row == row) return area_->pillRect(h);
  return {};
}

// The transform is built from scalings and shifts alone, so its diagonal holds the zoom.
double PyramidView::scale() const { return std::max(std::abs(transform_.m11()), std::abs(transform_.m22())); }

void PyramidView::setTransform(const QTransform& t) {
  transform_ = t;
  if (area_) area_->update();
}

bool PyramidView::manages() const { return canManage_ && canManage_->value().dataOr(false); }

// The member's wish and the right to manage must both hold. If the right is lost, edit mode ends
// by itself, although the wish stays stored.
bool PyramidView::editMode() const { return editMode_ && manages(); }

void PyramidView::setEditMode(bool on) {
  editMode_ = on;
  rebuild();
}

void PyramidView::rebuildNow() { rebuilds_->rebuildNow(); }

void PyramidView::setPresenting(bool on) {
  presenting_ = on;
  // Edit mode is dropped both on entering and on leaving the presentation.
  editMode_ = false;
  rebuild();
}

QStringList PyramidView::tooltipLines(const QString& playerId) {
  // Read on hover: a card shows at most a dozen games, and a long ladder's
  // whole game list kept for the tooltips cost more than the tab itself.
  try {
    const auto games = playerGamesInTournament(c_.databaseProvider(), tournamentId_, playerId);
    std::vector<const GameWithPlayers*> latest;
    latest.reserve(games.size());
    for (const auto& g : games) latest.push_back(&g);
    // Puts the newest game first, as historyLines() expects; games of the same moment keep the
    // order they were read in.
    std::stable_sort(latest.begin(), latest.end(),
                     [](auto* a, auto* b) { return a->game.playedAt.isAfter(b->game.playedAt); });
    return historyLines(playerId, latest, ladderLanguage());
  } catch (const std::exception& e) {
    kit::showFailure(this, e);
    return {};
  }
}

int PyramidView::zoomAreaHeight() const { return area_ ? area_->height() : 0; }

// Remakes banner, controls or placeholder from the current values, while the area is kept and
// merely hidden when there is nothing to draw, so zoom and position survive. Loading, failure and
// an empty tournament each end early with a placeholder.
void PyramidView::rebuild() {
  const auto& l = ladderL10n();
  const auto& theme = themeOf(this);
  self_ = currentPlayerId(c_);
  // Take the old pieces out at once; a slot of them may still run.
  for (QWidget* w : {banner_, controls_, placeholder_}) {
    if (w) discardLater(w);
  }
  banner_ = controls_ = placeholder_ = nullptr;

  const auto& pv = participants_->value();
  auto bounded = [this](QWidget* w) {
    // An embedded view shares its page with other content, so a placeholder gets a fixed height
    // there; an expanded one may fill the space.
    if (!expanded_) w->setFixedHeight(M::placeholderHeight);
    return w;
  };
  // A failure counts even when older data is still held: the error view then replaces the pyramid.
  if (!pv.hasData() || pv.isError()) {
    if (area_) area_->hide();
    if (pv.isError()) {
      placeholder_ = bounded(new ErrorState(theme, l, this));
    } else {
      auto* holder = new QWidget(this);
      (new ProgressCircle(24, 2.5, std::nullopt, holder))->centreOnParent();
      placeholder_ = bounded(holder);
    }
    column_->addWidget(placeholder_);
    return;
  }
  people_ = *pv.data;
  if (people_.empty()) {
    if (area_) area_->hide();
    placeholder_ =
        bounded(new EmptyState(kit::icons::triangle, l(tx::noParticipants), std::nullopt, nullptr, theme, this));
    column_->addWidget(placeholder_);
    return;
  }
  // The rows point into people_, so they are grouped anew from the list just stored.
  rows_ = pyramidRows(people_);
  // Challenge targets: the rows of the pyramid rules, every participant counting.
  valid_.reset();
  // Stays unset outside challenge mode and for someone who does not take part. No card is dimmed
  // then, but tapPlayer() also accepts no opponent.
  if (challengeMode_ && self_) {
    const TournamentWithPlayer* me = nullptr;
    RowOccupancy rowsCount;
    std::vector<OpponentCandidate> others;
    for (const auto& p : people_) {
      // The member is counted in the row's occupancy too, though not listed among the candidates.
      rowsCount[int(p.participant.currentRow)] += 1;
      if (p.participant.playerId == *self_) {
        if (!me) me = &p;
      } else {
        others.push_back({p.participant.playerId, int(p.participant.currentRow)});
      }
    }
    if (me) {
      const QStringList ids = PyramidLogic::validOpponentIds(others, int(me->participant.currentRow), rowsCount);
      valid_ = QSet<QString>(ids.begin(), ids.end());
    }
  }

  const bool edit = editMode();
  const int at = 0;
  if (edit) {
    auto* b = new QFrame(this);
    b->setObjectName(QStringLiteral("EditModeBanner"));
    b->setStyleSheet(QStringLiteral("#EditModeBanner { background: %1; border-radius: %2px; }")
                         .arg(theme.scheme.primaryContainer.name())
                         .arg(M::slotRadius));
    auto* row = new QHBoxLayout(b);
    row->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    row->addWidget(iconLabel(kit::icons::edit, 18, &ColorScheme::onPrimaryContainer, theme, b));
    auto* t = new ElidedLabel(l(tx::editModeBanner).toUpper(), b);
    QFont f = theme.text.labelLarge.withWeight(700).toFont(theme.fontFamily);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    t->setFont(f);
    setLabelColor(t, &ColorScheme::onPrimaryContainer, theme);
    row->addWidget(t, 1);
    banner_ = b;
    column_->insertWidget(at, b);
  }
  if (presenting_) {
    placeArea();
    return;
  }
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("PyramidControls"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::xs);
  if (manages()) {
    auto* quick = kit::makeButton(kit::ButtonKind::text, l(tx::quick),
                                  {.icon = kit::icons::flash, .parent = bar, .look = kit::ButtonLook::plain});
    quick->setObjectName(QStringLiteral("QuickAssignButton"));
    connect(quick, &QPushButton::clicked, this, [this] {
      // A route that has not been registered is empty, and the button then does nothing.
      if (auto& r = ladderRoutes().quickAssign) r(this, c_, tournamentId_);
    });
    row->addWidget(quick);
  }
  row->addStretch(1);
  auto* out = kit::makeIconButton(kit::icons::zoomOut, l(tx::zoomOut),
                                  {.parent = bar, .size = 20, .look = kit::IconButtonLook::glyph});
  out->setObjectName(QStringLiteral("ZoomOut"));
  connect(out, &QToolButton::clicked, this, [this] { zoom(0.8); });
  auto* in = kit::makeIconButton(kit::icons::zoomIn, l(tx::zoomIn),
                                 {.parent = bar, .size = 20, .look = kit::IconButtonLook::glyph});
  in->setObjectName(QStringLiteral("ZoomIn"));
  connect(in, &QToolButton::clicked, this, [this] { zoom(1.25); });
  row->addWidget(out);
  row->addWidget(in);
  if (manages()) {
    row->addSpacing(Spacing::xs);
    auto* toggle = kit::makeButton(
        kit::ButtonKind::text, l(tx::edit),
        {.icon = edit ? kit::icons::edit : kit::icons::editOutline, .parent = bar, .look = kit::ButtonLook::plain});
    toggle->setObjectName(QStringLiteral("EditToggle"));
    toggle->setCheckable(true);
    toggle->setChecked(edit);
    if (edit) toggle->setProperty("filled", true);
    connect(toggle, &QPushButton::clicked, this, [this] {
      QPointer<PyramidView> self(this);
      // Switching the mode rebuilds the controls and discards this very button, so it waits until
      // the click has been fully handled. The guard covers a view that is destroyed before then.
      QTimer::singleShot(0, this, [self] {
        if (self) self->setEditMode(!self->editMode());
      });
    });
    row->addWidget(toggle);
  }
  controls_ = bar;
  // Below the banner when there is one, otherwise at the top; the area stays last in the column.
  column_->insertWidget(edit ? 1 : 0, bar);
  placeArea();
}

void PyramidView::placeArea() {
  // Made on first need and reused by later rebuilds.
  if (!area_) {
    area_ = new PyramidArea(this);
    column_->addWidget(area_, 1);
  }
  area_->show();
  if (!expanded_) {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // The embedded height follows the window. Before the window has a height the screen's is used,
    // and without a screen 800.
    const int h = window() && window()->isWindow() && window()->height() > 0 ? window()->height()
                                                                             : (screen ? screen->size().height() : 800);
    area_->setFixedHeight(embeddedPyramidHeight(h));
  }
  relayout();
}

void PyramidView::relayout() {
  if (!area_) return;
  layout_ = layoutPyramid(rows_, std::max(1, area_->width()), textScaleOf(c_));
  // The items it pointed to were replaced with the line above.
  area_->pressed_ = nullptr;
  area_->update();
  viewport_ = QSizeF(area_->size());
  afterLayout_.start();
}

void PyramidView::afterLayout() {
  // Layouts still pending may size the area again; measured after them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  // The layouts just sent may have resized the area and started the timer again; that later run
  // then does the measuring with the final size.
  if (afterLayout_.isActive()) return;
  if (!area_ || !viewport_) return;
  // Until a layout has sized the shown area its 100 × 30 says nothing: a fit
  // or a centring from it would stick once the real size comes.
  if (!area_->isVisible() || !area_->testAttribute(Qt::WA_Resized)) return;
  // Goes first because centring uses the fit scale as its lower limit.
  measureFitScale(viewport_->height());
  if (presenting_) fitWhole(*viewport_);
  else centerOnSelf(*viewport_);
}

void PyramidView::fitWhole(QSizeF viewport) {
  if (viewport.isEmpty() || layout_.size.isEmpty()) return;
  // The content box is as wide as the page; scaled about its top centre.
  const double s = std::min(1.0, viewport.height() / layout_.size.height());
  transform_ = QTransform(s, 0, 0, s, viewport.width() * (1 - s) / 2,
                          std::max(0.0, (viewport.height() - layout_.size.height() * s) / 2));
  if (area_) area_->update();
}

void PyramidView::measureFitScale(double viewportHeight) {
  if (layout_.items.empty() && layout_.headers.empty()) return;
  // Written with the namespace because the member of the same name would hide the free function.
  // When it gives no value, the present scale stays.
  if (const auto next = kx::measureFitScale(viewportHeight, layout_.size.height(), fitScale_)) {
    fitScale_ = next;
    if (area_) area_->update();
  }
}

void PyramidView::centerOnSelf(QSizeF viewport) {
  // Happens once in the view's life, so later layouts do not undo the member's own panning and
  // zooming.
  if (centered_ || !self_) return;
  const PyramidItem* mine = layout_.find(*self_);
  if (!mine || viewport.isEmpty() || layout_.size.isEmpty()) return;
  // Set only after card and sizes are known; an attempt that came too early is repeated after the
  // next layout.
  centered_ = true;
  // The top row stays in sight below the controls: where the rows from the
  // top down to the member's own do not fit the height, the drawing zooms
  // out until they do, though never below the smallest zoom.
  double s = scale();
  const double below = layout_.size.height() - mine->rect.bottom();
  // A little room below the card is included, but no more than the drawing has there.
  const double reach = mine->rect.bottom() + std::min(below, double(Spacing::m));
  // A reach of 900 in a view 600 high lowers the zoom from 1 to about 0.67, or to the fit scale if
  // that is larger.
  if (reach * s > viewport.height()) s = std::max(fitScale(), viewport.height() / reach);
  // Across, the member's card in the middle as far as the drawing reaches;
  // down, the drawing from its top, or centred where it is shorter than the view.
  auto clamp = [](double t, double content, double view) {
    // A drawing smaller than the view is centred. A larger one may shift only so far that no empty
    // edge shows: 1000 in a view of 600 allows -400 to 0.
    if (content <= view) return (view - content) / 2;
    return std::clamp(t, view - content, 0.0);
  };
  const double c = mine->rect.center().x();
  const double tx = clamp(viewport.width() / 2 - c * s, layout_.size.width() * s, viewport.width());
  // The wish of 0 puts the top of the drawing at the top of the view.
  const double ty = clamp(0.0, layout_.size.height() * s, viewport.height());
  transform_ = QTransform(s, 0, 0, s, tx, ty);
  if (area_) area_->update();
}

void PyramidView::zoom(double factor) {
  const double s = scale();
  const double t = zoomTarget(s, factor, fitScale());
  // At a zoom limit the target equals the present scale, and the drawing stays where it is.
  if (t == s) return;
  if (!viewport_) {
    transform_ = QTransform::fromScale(t, t);
  } else {
    const double w = viewport_->width(), h = viewport_->height();
    // Moves the view's centre to the origin, scales by the ratio of new to old zoom and moves
    // back, so the middle stays fixed. From 1 to 1.25 in a width of 800, x = 400 stays and x = 600
    // goes to 650.
    transform_ = transform_ * QTransform::fromTranslate(-w / 2, -h / 2) * QTransform::fromScale(t / s, t / s) *
                 QTransform::fromTranslate(w / 2, h / 2);
  }
  if (area_) area_->update();
}

void PyramidView::tapPlayer(const QString& playerId) {
  const auto active = providers::tournamentProviders(c_).activeTournamentProvider()->value().valueOr(std::nullopt);
  // Games are entered for the active tournament alone; in another one, or with none active, a tap
  // opens the player's details.
  if (!active || active->id != tournamentId_) {
    if (auto& r = ladderRoutes().playerDetail) r(this, c_, tournamentId_, playerId);
    return;
  }
  const auto& l = ladderL10n();
  // Tested before the opponents, since the member is not in that set and would otherwise be told
  // the wrong reason.
  if (self_ && *self_ == playerId) return kit::showInfo(this, l(tx::notYourself));
  if (!valid_ || !valid_->contains(playerId)) return kit::showInfo(this, l(tx::notValidOpponent));
  if (auto& r = ladderRoutes().gameEntry) r(this, c_, *active, self_, playerId);
}

void PyramidView::move(const QString& playerId, int row, int slot) {
  try {
    // Nothing is changed in the view itself: the pyramid is drawn anew when the watched
    // participants deliver the move. If the repository refuses with an exception, the message is
    // shown and the card stays in its place.
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().movePlayer(playerId, row, slot, tournamentId_);
  } catch (const std::exception& e) {
    kit::showFailure(this, e);
  }
}

void PyramidView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The embedded area's height depends on the window and not on this view, so it is worked out
  // again with each resize.
  if (!expanded_ && area_ && window()) area_->setFixedHeight(embeddedPyramidHeight(window()->height()));
}

void PyramidView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // While hidden the view may have missed changes of the window's height, so the area's height is
  // set again on showing.
  if (!expanded_ && area_ && window()) area_->setFixedHeight(embeddedPyramidHeight(window()->height()));
}

}  // namespace kx

#include "moc_pyramid_view.cpp"
