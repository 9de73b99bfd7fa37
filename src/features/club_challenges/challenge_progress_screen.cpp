/*
 * Turns the current player's scores and attempts into totals, a streak, seven daily sums and the
 * way to the next rank, and shows them as a ring, stat cards, a bar chart and a milestone card. A
 * change in the watched providers leads through the scheduler to a rebuild, which computes
 * figures_ first and then fills a new body from them. The ring and the chart paint themselves from
 * values copied at construction, so new figures reach them only through new widgets. The frame of
 * the page comes from the profile screen's helpers.
 */
#include "features/club_challenges/challenge_progress_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/events/event_rules.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_gamification.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_profile_screen.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/challenge_social_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace sx = texts::challengeSocial;
using kit::listOf;

namespace {

const QColor kFireColor(0xFF, 0x70, 0x43);

// The ring around the badge: a track in the rank colour at 16 % and the arc.
class RankRing : public QWidget {
 public:
  RankRing(double value, QColor color, QWidget* parent) : QWidget(parent), value_(value), color_(color) {
    setObjectName(QStringLiteral("RankRing"));
    setFixedSize(180, 180);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 12 wide and centred on the outline, so half of it lies outside. The inset of 6
    // keeps that half within the widget, where it would otherwise be cut off.
    const QRectF r = QRectF(rect()).adjusted(6, 6, -6, -6);
    QPen track(withOpacity(color_, 0.16), 12, Qt::SolidLine, Qt::RoundCap);
    p.setPen(track);
    p.drawEllipse(r);
    const double v = std::clamp(value_, 0.0, 1.0);
    // At 0 only the track is drawn.
    if (v > 0) {
      QPen arc(color_, 12, Qt::SolidLine, Qt::RoundCap);
      p.setPen(arc);
      // Qt counts angles in sixteenths of a degree, from three o'clock and anticlockwise. 90 * 16
      // therefore starts at the top and the minus sign runs clockwise: 0.25 gives a span of -1440,
      // a quarter turn ending at three o'clock.
      p.drawArc(r, 90 * 16, -int(std::round(v * 360 * 16)));
    }
  }

 private:
  double value_;
  QColor color_;
};

// Seven columns: the day's sum, its bar and the weekday.
class PointsHistoryChart : public QWidget {
 public:
  // Keeps its own copy of the days. The minimum width leaves 24 pixels for each column.
  PointsHistoryChart(const std::array<ProgressDay, 7>& days, QWidget* parent) : QWidget(parent), days_(days) {
    setObjectName(QStringLiteral("PointsHistoryChart"));
    setFixedHeight(130);
    setMinimumWidth(7 * 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto theme = kugelixThemeData();
    const Language lang = ccL10n().language();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont small = theme.text.labelSmall.toFont(theme.fontFamily);
    const QFontMetricsF fm(small);
    const double labelH = fm.height() + 4;
    const double colW = width() / 7.0;
    // One label row is reserved above for the sum over the tallest bar and one below for the
    // weekday. With a height of 130 and rows of 20, 90 remain: a fraction of 0.5 gives a bar 45
    // high from 65 to 110, where the weekday row begins.
    const double freeH = height() - 2 * labelH;
    p.setFont(small);
    for (int i = 0; i < 7; ++i) {
      const ProgressDay& d = days_[size_t(i)];
      const double x = i * colW;
      const double barH = freeH * d.fraction;
      const double barTop = labelH + freeH - barH;
      p.setPen(onSurfaceVariantOf(theme));
      // The sum is tested apart from the bar: a negative one is still written, though its fraction
      // of 0 leaves it without a bar.
      if (d.points != 0)
        p.drawText(QRectF(x, barTop - labelH, colW, labelH), Qt::AlignHCenter | Qt::AlignBottom,
                   QString::number(d.points));
      if (barH > 0) {
        // 4 pixels are left free on each side, so neighbouring bars stand 8 apart and a column of
        // 24 still has a bar of 16.
        const QRectF bar(x + 4, barTop, colW - 8, barH);
        QLinearGradient g(bar.topLeft(), bar.bottomLeft());
        g.setColorAt(0, theme.scheme.primary);
        g.setColorAt(1, withOpacity(theme.scheme.primary, 0.45));
        QPainterPath path;
        // The radius is at most half the shorter side, so that the two rounded corners cannot
        // overlap on a low or narrow bar: one 4 high gets 2 instead of 6. Only the top is rounded;
        // the bottom corners stay square.
        const double r = std::min(6.0, std::min(bar.width(), bar.height()) / 2);
        path.moveTo(bar.bottomLeft());
        path.lineTo(bar.left(), bar.top() + r);
        path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
        path.lineTo(bar.right() - r, bar.top());
        path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
        path.lineTo(bar.bottomRight());
        path.closeSubpath();
        p.fillPath(path, g);
      }
      p.setPen(onSurfaceVariantOf(theme));
      p.drawText(QRectF(x, height() - labelH, colW, labelH), Qt::AlignHCenter | Qt::AlignBottom,
                 formatDate(u"E", lang, d.date));
    }
  }

 private:
  std::array<ProgressDay, 7> days_;
};

}  // namespace

// `today` is passed in and no clock is read here, so the same input gives the same figures.
// Without `me` the sums stay 0, but the seven dates are still set, as the chart needs them for its
// weekdays.
ProgressFigures progressFigures(const std::optional<QString>& me, const std::vector<db::ClubChallengeScore>& scores,
                                const std::vector<db::ClubChallengeAttempt>& attempts, QDate today) {
  ProgressFigures f;
  // Index 0 is six days ago and index 6 is today.
  for (int i = 0; i < 7; ++i) f.days[size_t(i)].date = today.addDays(i - 6);
  std::vector<Timestamp> times;
  QSet<QString> challenges;
  if (me) {
    for (const auto& s : scores) {
      if (s.playerId != *me) continue;
      f.total += s.points;
      // Several scores in one challenge count once towards `completed`, while each of them adds to
      // the total.
      challenges.insert(s.challengeId);
      times.push_back(s.recordedAt);
      const qint64 back = events::localDay(s.recordedAt).daysTo(today);
      // Places a score by its age in local days: two days ago gives back = 2 and index 4. The
      // range check keeps the index within the array; older scores and those dated after today are
      // missing from the chart but remain in the total.
      if (back >= 0 && back < 7) f.days[size_t(6 - back)].points += s.points;
    }
    // Attempts matter for the streak alone; they bring neither points nor completed challenges.
    for (const auto& a : attempts)
      if (a.playerId == *me) times.push_back(a.recordedAt);
  }
  f.completed = int(challenges.size());
  f.streak = currentStreakDays(times, today);
  f.progress = RewardRanks::rankProgress(f.total);
  f.goal = f.progress.next ? RewardRanks::threshold(*f.progress.next) : f.total;
  int64_t best = 0;
  for (const auto& d : f.days) best = std::max(best, d.points);
  // The best day sets the scale: 4 and 10 points become 0.4 and 1.0. If no day reaches 1 point the
  // divisor is 1, which avoids a division by zero, and the clamp lifts negative sums to 0.
  const double divisor = best < 1 ? 1.0 : double(best);
  for (auto& d : f.days) d.fraction = std::clamp(d.points / divisor, 0.0, 1.0);
  return f;
}

QString progressRingSentence(const RankProgress& progress) {
  const auto& l = ccL10n();
  if (!progress.next) return l(sx::ringTopRank);
  // The amount decides between singular and plural. arg() fills the lowest-numbered marker still
  // left, so the amount must go in before the rank's name and the translations must number their
  // markers in that order.
  return l.plural(progress.remaining, sx::ringToNextOne, sx::ringToNext)
      .arg(progress.remaining)
      .arg(rewardRankName(l, *progress.next));
}

ChallengeProgressScreen::ChallengeProgressScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeProgressScreen"));
  scores_ = s_.area().clubChallengeScoresProvider();
  attempts_ = s_.area().clubChallengeAttemptsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // These are the three inputs of the figures; the player list is not among them, as this screen
  // shows no name.
  rebuilds_->watch({scores_.get(), attempts_.get(), &c.currentPlayerIdProvider()});
  page_ = themedPage(this, QStringLiteral("ChallengeProgressPage"), ccL10n()(sx::progressTitle));
  rebuild();
}

void ChallengeProgressScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Sees only what the last rebuild put into the body; an unknown name gives an empty string.
QString ChallengeProgressScreen::shownText(const QString& objectName) const {
  auto* l = body_ ? body_->findChild<QLabel*>(objectName) : nullptr;
  return l ? l->text() : QString();
}

void ChallengeProgressScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  // The current time goes through the same conversion to a local day as the scores, so a score
  // recorded just now lands in today's column.
  const QDate today = events::localDay(Clock::instance().nowUtc());
  figures_ = progressFigures(s_.playerId(), kit::listOf(scores_), kit::listOf(attempts_), today);
  // Named variables: clang 14 lets no lambda name a structured binding.
  const auto centred = centredColumn(page_, body_, width());
  QWidget* const column = centred.widget;
  QVBoxLayout* const col = centred.layout;

  // The ring with the badge and the rank's name in its centre.
  const QColor rc = rankColor(figures_.progress.rank);
  auto* ring = new RankRing(figures_.progress.progress, rc, column);
  // The layout sits on the ring itself, so badge and name lie over the painted circle. The ring's
  // fixed size keeps a long rank name from stretching it.
  auto* rl = new QVBoxLayout(ring);
  rl->setAlignment(Qt::AlignCenter);
  rl->setSpacing(4);
  rl->addWidget(new RewardBadgeWidget(figures_.progress.rank, 56, false, ring), 0, Qt::AlignHCenter);
  auto* rankName =
      styledLabel(rewardRankName(l, figures_.progress.rank), theme.text.titleSmall.withWeight(700), theme, rc, ring);
  rankName->setObjectName(QStringLiteral("RingRank"));
  rankName->setAlignment(Qt::AlignCenter);
  rl->addWidget(rankName);
  col->addWidget(ring, 0, Qt::AlignHCenter);
  // With a next rank both numbers are shown, such as "120 / 200" for a threshold of 200. At the
  // top the goal equals the total, so the total stands alone.
  const QString points = figures_.progress.next ? QStringLiteral("%1 / %2").arg(figures_.total).arg(figures_.goal)
                                                : QString::number(figures_.total);
  auto* pts = styledLabel(points, theme.text.titleLarge.withWeight(800), theme, &AppThemeData::textColor, column);
  pts->setObjectName(QStringLiteral("RingPoints"));
  pts->setAlignment(Qt::AlignCenter);
  col->addWidget(pts);
  auto* sentence =
      styledLabel(progressRingSentence(figures_.progress), theme.text.bodyMedium, theme, onSurfaceVariantOf, column);
  sentence->setObjectName(QStringLiteral("RingSentence"));
  sentence->setAlignment(Qt::AlignCenter);
  sentence->setWordWrap(true);
  col->addWidget(sentence);

  // Three stat cards.
  auto* stats = new QHBoxLayout;
  stats->setSpacing(10);
  // Builds one card and adds it to the row with equal stretch. The value is 64 bits wide because
  // the total is; the two int figures widen without loss.
  auto stat = [&](int64_t value, const QString& label, char32_t icon, const QColor& iconColor,
                  const QString& objectName) {
    auto* box = borderedBox(column, theme, QStringLiteral("ProgressStat"));
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(10, 12, 10, 12);
    bl->setSpacing(4);
    bl->addWidget(iconLabel(icon, 22, iconColor, box), 0, Qt::AlignHCenter);
    auto* v = styledLabel(QString::number(value), theme.text.titleLarge.withWeight(800), theme,
                          &AppThemeData::textColor, box);
    v->setObjectName(objectName);
    v->setAlignment(Qt::AlignCenter);
    bl->addWidget(v);
    auto* t = styledLabel(label, theme.text.bodySmall, theme, onSurfaceVariantOf, box);
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    // Limits the wrapped label to two lines, so that a long translation cannot make the cards much
    // taller.
    t->setMaximumHeight(QFontMetrics(t->font()).lineSpacing() * 2 + 2);
    bl->addWidget(t);
    stats->addWidget(box, 1);
  };
  stat(figures_.completed, l(sx::challengesCompleted), kit::icons::outlinedFlag, theme.scheme.primary,
       QStringLiteral("StatCompleted"));
  stat(figures_.streak, l(sx::streak), kit::icons::fire, kFireColor, QStringLiteral("StatStreak"));
  stat(figures_.total, l(sx::totalPoints), kit::icons::stars, theme.scheme.primary, QStringLiteral("StatTotal"));
  col->addLayout(stats);

  // The last seven days.
  auto* history = borderedBox(column, theme, QStringLiteral("PointsHistory"));
  auto* hl = new QVBoxLayout(history);
  hl->setContentsMargins(16, 14, 16, 14);
  hl->setSpacing(2);
  hl->addWidget(styledLabel(l(sx::pointsHistory), theme.text.titleMedium.withWeight(700), theme,
                            &AppThemeData::textColor, history));
  hl->addWidget(styledLabel(l(sx::lastSevenDays), theme.text.bodySmall, theme, onSurfaceVariantOf, history));
  hl->addSpacing(8);
  // The days arrive with their fractions already worked out; the chart does no scaling between
  // days of its own.
  hl->addWidget(new PointsHistoryChart(figures_.days, history));
  col->addWidget(history);

  col->addSpacing(4);
  col->addWidget(styledLabel(l(sx::nextMilestone), theme.text.titleMedium.withWeight(700), theme,
                             &AppThemeData::textColor, column));
  col->addWidget(new RankProgressCard(figures_.progress, std::nullopt, figures_.total, theme, column));
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_challenge_progress_screen.cpp"
