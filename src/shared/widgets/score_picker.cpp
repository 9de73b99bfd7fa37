/*
 * Turns digits or taps into a pair of scores. ScoreTyping is a small state machine that decides
 * for a digit which side it belongs to and what that side's number becomes; it knows nothing of
 * the widget. ScorePicker lays out two stacked sides, a header over rows of number buttons, and
 * reports a tap through that side's callback without changing its own scores. Painting and hit
 * testing share buttonRect(), so they cannot drift apart.
 */
#include "shared/widgets/score_picker.h"

#include "shared/style/appearance_change.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "shared/style/app_style.h"
#include "shared/widgets/icons.h"

namespace kx {

// The branches are tried in order: grow the number, go to an untyped other side, start this side
// anew, start the whole entry over. With max 21, a 2 followed by a 5 cannot become 25: the 5 goes
// to the other side if that is untyped, otherwise it replaces the 2, because 2 * 10 still fits
// within 21.
ScoreTyping::Entry ScoreTyping::digit(int d) {
  const QString digitText(QChar(u'0' + std::clamp(d, 0, 9)));
  const QString grown = typed_ + digitText;
  // An empty entry and a lone 0 do not grow, so no number gets a leading zero.
  const bool grows = !typed_.isEmpty() && typed_ != QLatin1String("0") && grown.toInt() <= max_;
  bool restarted = false;
  if (typed_.isEmpty() || grows) {
    typed_ = typed_.isEmpty() ? digitText : grown;
  } else if (!typedSide_[1 - side_]) {
    side_ = 1 - side_;
    typed_ = digitText;
  } else if (typed_ != QLatin1String("0") && typed_.toInt() * 10 <= max_) {
    // Not whole yet, but this digit does not fit it: the side starts anew.
    typed_ = digitText;
  } else {
    // Both sides typed and whole: a digit more is a new entry, not a third
    // score made of the old one and this digit.
    side_ = 0;
    typed_ = digitText;
    // Side 1 counts as untyped again, so the number after this one can move there; side 0 is
    // marked just below.
    typedSide_[1] = false;
    restarted = true;
  }
  typedSide_[side_] = true;
  return {side_, typed_.toInt(), restarted};
}

// typedSide_ keeps its marks. The empty typed_ makes the next digit replace this side's number
// instead of extending it.
void ScoreTyping::switchSide() {
  side_ = 1 - side_;
  typed_.clear();
}

// typed_ stays as it is: the number being typed moves along with its side and can still grow.
void ScoreTyping::swapSides() {
  side_ = 1 - side_;
  std::swap(typedSide_[0], typedSide_[1]);
}

void ScoreTyping::reset() {
  side_ = 0;
  typed_.clear();
  typedSide_[0] = typedSide_[1] = false;
}

// A negative max becomes 0, which leaves one button per side.
ScorePicker::ScorePicker(QString nameA, QString nameB, std::optional<int> scoreA, std::optional<int> scoreB, int max,
                         std::function<void(int)> onA, std::function<void(int)> onB, std::optional<int> winner,
                         const AppThemeData& theme, QWidget* parent)
    : QWidget(parent),
      names_{std::move(nameA), std::move(nameB)},
      scores_{scoreA, scoreB},
      max_(std::max(0, max)),
      on_{std::move(onA), std::move(onB)},
      winner_(winner),
      theme_(theme) {
  followTheme(this, theme_);
  QSizePolicy sp(QSizePolicy::Expanding, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

// The last button of a row needs no spacing after it, so one spacing is added before dividing: a
// width of 344 gives 350 / 50 = 7 buttons, 343 gives 6. A narrower widget still gets one per row.
int ScorePicker::perRow(int width) const { return std::max(1, (width + kSpacing) / (kButton + kSpacing)); }

// At least 24, so the 18 pixel trophy fits beside a small font too.
int ScorePicker::headerHeight() const {
  return std::max(QFontMetrics(theme_.text.titleLarge.toFont(theme_.fontFamily)).height(), 24);
}

int ScorePicker::sideHeight(int width) const {
  // Rounds up: max 21 means 22 buttons, at 7 per row (22 + 6) / 7 = 4 rows.
  const int rows = (buttonCount() + perRow(width) - 1) / perRow(width);
  return headerHeight() + 4 + rows * kButton + (rows - 1) * kSpacing;
}

// The 12 is the gap between the sides. buttonRect(), headerRect() and paintEvent() use the same
// number and must change with it.
int ScorePicker::heightForWidth(int w) const { return 2 * sideHeight(w) + 12; }

QSize ScorePicker::sizeHint() const {
  const int w = 7 * kButton + 6 * kSpacing;
  return {w, heightForWidth(w)};
}

// At 7 per row the number 9 lands in row 1, column 2, so its x is 2 * 50 = 100. Neither argument
// is range-checked.
QRect ScorePicker::buttonRect(int side, int number) const {
  const int pr = perRow(width());
  const int top = side * (sideHeight(width()) + 12) + headerHeight() + 4;
  const int row = number / pr, col = number % pr;
  return QRect(col * (kButton + kSpacing), top + row * (kButton + kSpacing), kButton, kButton);
}

void ScorePicker::setTypingSide(std::optional<int> side) {
  if (typing_ == side) return;
  typing_ = side;
  update();
}

QRect ScorePicker::headerRect(int side) const {
  return QRect(0, side * (sideHeight(width()) + 12), width(), headerHeight());
}

// A release in a gap or on a header hits no rectangle and reports nothing. An empty callback is
// allowed.
void ScorePicker::mouseReleaseEvent(QMouseEvent* e) {
  for (int side = 0; side < 2; ++side)
    for (int n = 0; n <= max_; ++n)
      if (buttonRect(side, n).contains(e->position().toPoint())) {
        if (on_[side]) on_[side](n);
        return;
      }
}

void ScorePicker::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& s = theme_.scheme;
  for (int side = 0; side < 2; ++side) {
    const int top = side * (sideHeight(width()) + 12);
    const int hh = headerHeight();
    const bool typing = typing_ && *typing_ == side;
    // The side the keyboard types into: its header is tinted within the
    // picker's own width and a caret stands after its score. Names and scores
    // keep their places whichever side is typed into.
    constexpr int pad = 8, caret = 8;
    int x = pad;
    if (typing) {
      p.setPen(Qt::NoPen);
      p.setBrush(s.primaryContainer);
      p.drawRoundedRect(QRectF(headerRect(side)), 8, 8);
    }
    if (winner_ && *winner_ == side) {
      p.setFont(materialIconFont(18));
      p.setPen(QColor::fromRgba(0xFFFFC107));
      p.drawText(QRect(x, top, 18, hh), Qt::AlignCenter, materialIconText(kit::icons::trophy));
      x += 24;
    }
    const QFont scoreFont = theme_.text.titleLarge.withWeight(700).toFont(theme_.fontFamily);
    const QString scoreText = scores_[side] ? QString::number(*scores_[side]) : QStringLiteral("–");
    const int scoreW = QFontMetrics(scoreFont).horizontalAdvance(scoreText);
    const int scoreRight = width() - pad - caret;
    const QFont nameFont = theme_.text.titleSmall.withWeight(600).toFont(theme_.fontFamily);
    p.setFont(nameFont);
    p.setPen(typing ? s.onPrimaryContainer : s.onSurface);
    // The name gets what the score leaves over and is elided to it. At a width of 344 with a score
    // 20 wide that is 328 - 20 - 8 - 8 = 292, or 268 behind a trophy.
    const int nameW = std::max(0, scoreRight - scoreW - 8 - x);
    p.drawText(QRect(x, top, nameW, hh), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(nameFont).elidedText(names_[side], Qt::ElideRight, nameW));
    p.setFont(scoreFont);
    p.setPen(scores_[side] ? s.primary : s.outline);
    p.drawText(QRect(scoreRight - scoreW, top, scoreW, hh), Qt::AlignVCenter | Qt::AlignRight, scoreText);
    // Two pixels wide, in the middle of the 8 reserved after the score.
    if (typing) p.fillRect(QRect(scoreRight + caret / 2 - 1, top + 4, 2, hh - 8), s.primary);
    for (int n = 0; n <= max_; ++n) {
      const QRect b = buttonRect(side, n);
      const bool chosen = scores_[side] && *scores_[side] == n;
      p.setPen(Qt::NoPen);
      p.setBrush(chosen ? s.primary : s.surfaceContainerHighest);
      p.drawRoundedRect(b, 10, 10);
      QFont f = theme_.text.titleMedium.toFont(theme_.fontFamily);
      f.setWeight(chosen ? QFont::Bold : QFont::Medium);
      p.setFont(f);
      p.setPen(chosen ? s.onPrimary : s.onSurfaceVariant);
      p.drawText(b, Qt::AlignCenter, QString::number(n));
    }
  }
}

}  // namespace kx

#include "moc_score_picker.cpp"
