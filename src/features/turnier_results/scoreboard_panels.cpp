/*
 * Builds the panels around a scoreboard: the featured match with its countdown, the sliding
 * ticker, the sponsor slide, the day's records and the rules. A panel that shows tournament data
 * owns a ResultsWatch; its signal leads to rebuild(), which takes a fresh snapshot, lets a plain
 * function such as featuredMatch(), tickerItems(), dayRecords() or rulesRows() choose the content,
 * and leaves the display alone when the outcome is the same. SponsorSlide has no watch and lives
 * on setContent() and its own timer. The countdown and the marquee repaint on the shared beat
 * between rebuilds.
 */
#include "features/turnier_results/scoreboard_panels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/turnier/system_table.h"
#include "core/turnier/team_ranking.h"
#include "core/design/kugelix_colors.h"
#include "core/photos/player_photo_storage.h"
#include "core/turnier/round_params.h"
#include "core/util/clock.h"
#include "features/turnier_results/results_data.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using kit::l10n;
using kit::theme;

namespace {

constexpr QRgb kAmber = 0xFFFFD54F;
constexpr QRgb kDeepOrange = 0xFFFF5722;

// The names are joined outside arg(), so a percent sign in a team name is not taken for a
// placeholder. A missing score reads as 0 and a missing team as a dash.
QString pairing(const ResultsData& d, const db::TournamentRoundMatch& m) {
  return d.teamName(m.teamAId) + QStringLiteral(" %1:%2 ").arg(m.scoreA.value_or(0)).arg(m.scoreB.value_or(0)) +
         d.teamName(m.teamBId);
}

RoundSettingsSource settingsOf(const db::Tournament& t) {
  // Filled by position, so the order must follow the fields of RoundSettingsSource.
  return {t.roundTimeLimit, t.endsAfterTimeLimit, t.pointsToWin, t.roundParams};
}

// The limit is resolved for the given round, as a round may have settings of its own. A limit
// below 1 comes back as none, so callers need no check for 0.
std::optional<int64_t> limitOf(const ResultsData& d, int64_t round) {
  if (!d.tournament) return std::nullopt;
  const auto l = RoundParams::resolve(settingsOf(*d.tournament), round).timeLimit;
  if (!l || *l < 1) return std::nullopt;
  return l;
}

// The panels' contents only show (nothing of them runs a rebuild), so the
// old one goes at once: taking it out of a large window first would walk the
// window's whole focus chain.
void replace(QVBoxLayout* layout, QWidget*& content, QWidget* next) {
  // `content` is the panel's own member, taken by reference: after the call it points to the new
  // widget, or is null when there is none, and does not keep the deleted one. Deleting a widget
  // also takes it out of its layout.
  if (content) {
    content->hide();
    delete content;
  }
  content = next;
  if (next) layout->addWidget(next);
}

QWidget* panelCard(const QColor& border, const AppThemeData& th) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("panelCard"));
  w->setAttribute(Qt::WA_StyledBackground);
  // The selector names the card itself, so its border and radius do not spread to the labels
  // inside. The border colour is written with its alpha to keep a translucent outline translucent.
  w->setStyleSheet(QStringLiteral("#panelCard{background:%1;border:1px solid %2;border-radius:14px;}")
                       .arg(th.scheme.surface.name(), border.name(QColor::HexArgb)));
  return w;
}

}  // namespace

// ------------------------------------------------------------- countdowns

qint64 remainingMs(int64_t startMicros, int64_t limitMinutes, int64_t nowMicros) {
  // Start and now are in microseconds, and a minute has 60,000,000 of them. With a start at 0, a
  // limit of 20 minutes and now at 1,230,000,000 the result is -30,000 ms: half a minute over.
  return (startMicros + limitMinutes * 60'000'000 - nowMicros) / 1000;
}

// 125,000 ms gives 02:05 in white, and 119,000 ms gives 01:59 in amber, since fewer than two full
// minutes are left. At exactly 0 it is still amber. -5,000 ms gives +00:05 in the error colour
// when `plus` is set; -400 ms already counts as overtime but reads +00:00.
CountdownLook countdownLook(qint64 ms, bool plus) {
  CountdownLook l;
  l.overtime = ms < 0;
  const qint64 secs = std::llabs(ms / 1000);  // truncated towards zero
  l.text = QStringLiteral("%1:%2").arg(secs / 60, 2, 10, QLatin1Char('0')).arg(secs % 60, 2, 10, QLatin1Char('0'));
  if (l.overtime && plus) l.text = QStringLiteral("+") + l.text;
  l.tone = l.overtime ? CountdownLook::Tone::error
                      : (ms / 60000 >= 2 ? CountdownLook::Tone::white : CountdownLook::Tone::amber);
  return l;
}

QColor countdownColor(CountdownLook::Tone tone, const QColor& error) {
  switch (tone) {
    case CountdownLook::Tone::amber: return QColor::fromRgba(kAmber);
    case CountdownLook::Tone::error: return error;
    case CountdownLook::Tone::white: break;
  }
  return Qt::white;
}

// `start` is in microseconds and `limit` in minutes, as remainingMs() takes them.
ScoreboardCountdown::ScoreboardCountdown(int64_t start, int64_t limit, bool plus, QWidget* parent)
    : QWidget(parent), start_(start), limit_(limit), plus_(plus) {
  setObjectName(QStringLiteral("scoreboardCountdown"));
  // The seconds tick on the display's one beat, and rest while unseen.
  FrameBeat::join(
      this, [this] { update(); }, 1000);
}

CountdownLook ScoreboardCountdown::look() const {
  // The time left is worked out from the clock at each call and not counted down, so late or
  // skipped beats add no drift.
  return countdownLook(remainingMs(start_, limit_, Clock::instance().nowUtc().micros()), plus_);
}

QSize ScoreboardCountdown::sizeHint() const { return {130, 30}; }

void ScoreboardCountdown::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto l = look();
  const QColor c = countdownColor(l.tone, themeOf(this).scheme.error);
  p.setPen(c);
  p.setFont(materialIconFont(20));
  p.drawText(QRect(0, 0, 24, height()), Qt::AlignCenter, materialIconText(kit::icons::timer));
  QFont f = font();
  f.setPixelSize(20);
  f.setWeight(QFont::ExtraBold);
  p.setFont(f);
  p.drawText(QRect(28, 0, width() - 28, height()), Qt::AlignVCenter | Qt::AlignLeft, l.text);
}

// ---------------------------------------------------------- featured match

std::optional<db::TournamentRoundMatch> featuredMatch(const std::vector<db::TournamentRoundMatch>& ms, bool over) {
  // Two passes share `best`. The first looks for the running match that started last, and is idle
  // once the tournament is over; only if it finds none does the second look for the result played
  // last. With matches started at 10:00 and 10:05 the later one is featured until it has a winner,
  // then the 10:00 one. Byes, which have no second team, are left out of both. On equal times the
  // earlier entry stays.
  std::optional<db::TournamentRoundMatch> best;
  for (const auto& m : ms)
    if (!over && m.teamBId && !m.winnerTeamId && m.timerStartedAt &&
        (!best || m.timerStartedAt->micros() > best->timerStartedAt->micros()))
      best = m;
  if (best) return best;
  // `best` is empty at this point, so its playedAt is read only after this loop has set it to a
  // match that has one.
  for (const auto& m : ms)
    if (m.teamBId && m.winnerTeamId && m.playedAt && (!best || m.playedAt->micros() > best->playedAt->micros()))
      best = m;
  return best;
}

FeaturedScoreboardMatch::FeaturedScoreboardMatch(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("FeaturedScoreboardMatch"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 8);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  // The watch reports only later changes, so the first content is built here. The layout and the
  // watch must exist by then.
  rebuild();
}

ScoreboardCountdown* FeaturedScoreboardMatch::countdown() const { return findChild<ScoreboardCountdown*>(); }

void FeaturedScoreboardMatch::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  const auto m = featuredMatch(d.visibleMatches(), d.over());
  const auto& th = themeOf(this);
  const auto& l = l10n();
  // Joins the match, its winner, the names, the lane, the scores and the time limit into one
  // string to compare with the last build. A change elsewhere in the tournament then leaves the
  // card and its countdown standing. A missing score goes in as -1, so a 0 entered later makes a
  // difference.
  QString key;
  if (m)
    key = QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
              .arg(m->id, m->winnerTeamId.value_or(QString()), d.teamName(m->teamAId), d.teamName(m->teamBId),
                   d.laneLabel(m->laneId).value_or(QString()))
              .arg(m->scoreA.value_or(-1))
              .arg(m->scoreB.value_or(-1)) +
          QString::number(limitOf(d, m->roundNo).value_or(0));
  // On the first call key_ is still empty. Without a match the new key is empty too, and the
  // method ends here with nothing built.
  if (key == key_ && (content_ || !m)) return;
  key_ = key;
  shownId_ = m ? std::optional<QString>(m->id) : std::nullopt;
  setVisible(m.has_value());
  if (!m) {
    replace(layout_, content_, nullptr);
    return;
  }
  // featuredMatch() returns a match without a winner only from its first pass, so a running one
  // has a start time.
  const bool running = !m->winnerTeamId;
  const QColor success = kugelixColorsOf(th).success;
  auto* card = panelCard(QColor::fromRgba(kAmber), th);
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(16, 10, 16, 12);
  col->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->addStretch(1);
  head->addWidget(iconLabel(kit::icons::whatshot, 20, QColor::fromRgba(kAmber)));
  QString title = l(px::featured);
  if (const auto lane = d.laneLabel(m->laneId)) title += QStringLiteral(" · ") + *lane;
  head->addWidget(styledLabel(title, th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor));
  // Without a time limit for this round there is nothing to count down to, and the header shows
  // just the title.
  if (running && m->timerStartedAt)
    if (const auto lim = limitOf(d, m->roundNo)) {
      head->addSpacing(12);
      head->addWidget(new ScoreboardCountdown(m->timerStartedAt->micros(), *lim, true));
    }
  head->addStretch(1);
  col->addLayout(head);
  // Needs both ids. The other side's win follows below as "there is a winner and it is not A", so
  // at most one side gets the success colour.
  const bool aWon = m->winnerTeamId && m->teamAId && *m->winnerTeamId == *m->teamAId;
  auto side = [&](const QString& name, std::optional<int64_t> score, bool won) {
    auto* w = new QWidget;
    auto* c = new QVBoxLayout(w);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(2);
    auto* n = styledLabel(name, th.text.titleMedium.withWeight(running ? 600 : (won ? 700 : 600)), th,
                          &AppThemeData::textColor);
    n->setAlignment(Qt::AlignCenter);
    // Ignoring the label's own width keeps a long team name from widening the card, and the two
    // sides share the row equally.
    n->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    c->addWidget(n);
    // While the match runs both sides show a dash, even if scores are stored already.
    auto* s = styledLabel(running ? QStringLiteral("–") : QString::number(score.value_or(0)),
                          th.text.displaySmall.withWeight(800), th,
                          running ? th.textColor : (won ? success : onSurfaceVariantOf(th)));
    s->setObjectName(QStringLiteral("featuredScore"));
    s->setAlignment(Qt::AlignCenter);
    c->addWidget(s);
    return w;
  };
  auto* row = new QHBoxLayout;
  row->addWidget(side(d.teamName(m->teamAId), m->scoreA, aWon), 1);
  if (running) {
    auto* mid =
        styledLabel(QStringLiteral("● ") + l(px::playing), th.text.labelLarge.withWeight(700), th, roles::success);
    row->addWidget(mid);
  } else {
    row->addWidget(
        styledLabel(QStringLiteral(":"), th.text.displaySmall.withWeight(800), th, &AppThemeData::textColor));
  }
  row->addWidget(side(d.teamName(m->teamBId), m->scoreB, m->winnerTeamId && !aWon), 1);
  col->addLayout(row);
  replace(layout_, content_, card);
}

// ------------------------------------------------------------------ ticker

QStringList sponsorLines(const QString& text) {
  // Lines are trimmed and blank ones dropped, so an empty line in the sponsor text makes neither
  // an empty ticker item nor an empty slide.
  QStringList out;
  for (const QString& line : text.split(QLatin1Char('\n')))
    if (!line.trimmed().isEmpty()) out << line.trimmed();
  return out;
}

// The order is the leader, up to six results with the newest first, then each sponsor line. An
// empty list is a valid answer, on which the ticker hides.
QStringList tickerItems(const ResultsData& d, bool playerVariant, const QString& sponsorText) {
  const auto& l = l10n();
  QStringList items;
  // A running mini tournament keeps its order secret, so no leader is named.
  if (!d.hidden()) {
    if (playerVariant) {
      // A standings row may exist before its player has a game; until then nobody is named.
      if (!d.playerStandings.empty() && d.playerStandings.front().played > 0)
        items << QStringLiteral("🏆 ") + l(px::leader) + QStringLiteral(": ") +
                     d.playerNames.value(d.playerStandings.front().id, QStringLiteral("—"));
    } else {
      // A withdrawn team is nobody's leader: the first still in the field is.
      const QSet<QString> withdrawn = withdrawnTeamIds(d.teams, d.matches);
      const auto lead = std::find_if(d.standings.begin(), d.standings.end(),
                                     [&](const TeamStats& s) { return !withdrawn.contains(s.id); });
      // Only the first team still in the field is considered. If it has not played, no leader is
      // named, even when a team below it has.
      if (lead != d.standings.end() && lead->played > 0)
        items << QStringLiteral("🏆 ") + l(px::leader) + QStringLiteral(": ") + d.teamName(lead->id);
    }
  }
  // The filter keeps byes out and lets through only matches with a playedAt, which the sort below
  // reads unchecked. Results of the same moment stay in their given order.
  std::vector<db::TournamentRoundMatch> played;
  for (const auto& m : d.visibleMatches())
    if (m.teamBId && m.winnerTeamId && m.playedAt) played.push_back(m);
  std::stable_sort(played.begin(), played.end(),
                   [](const auto& a, const auto& b) { return a.playedAt->micros() > b.playedAt->micros(); });
  for (size_t i = 0; i < played.size() && i < 6; ++i) items << pairing(d, played[i]);
  for (const QString& s : sponsorLines(sponsorText)) items << QStringLiteral("★ ") + s;
  return items;
}

Marquee::Marquee(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("marquee"));
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // The font is set before any text arrives, because setText() measures with it.
  const auto& th = themeOf(this);
  setFont(th.text.titleSmall.withWeight(600).toFont(th.fontFamily));
}

void Marquee::setText(const QString& text) {
  // The ticker passes its text on after each report; the same text must not disturb the slide.
  if (text == text_) return;
  text_ = text;
  // configure() works out the period from this width, so it has to be measured first.
  textWidth_ = QFontMetricsF(font()).horizontalAdvance(text_);
  configure();
  update();
}

// Runs after each change of the text or the width. The position last shown belonged to the old
// measures and is forgotten, which makes the next step repaint everything. With reduced motion, no
// text or no width the marquee leaves the beat, and a period of 0 marks it as standing still.
void Marquee::configure() {
  viewport_ = width();
  shownPx_.reset();
  if (MotionPreference::reducedMotion() || textWidth_ <= 0 || viewport_ <= 0) {
    FrameBeat::leave(this);
    period_ = 0;
    return;
  }
  // The line moves at 70 logical pixels a second over its own width plus the view's: 700 + 1400 px
  // take 30 seconds, so the period is 30,000 ms.
  period_ = int(std::lround((viewport_ + textWidth_) / 70.0 * 1000));
  // A marquee that already runs keeps its clock and its place on the beat, so a new text does not
  // send the slide back to the start.
  if (!running()) {
    clock_.start();
    FrameBeat::join(this, [this] { step(); });
  }
}

bool Marquee::running() const { return FrameBeat::joined(this); }

// At t 0 the line begins at the right edge, and at t 1 its end has just left on the left side:
// with a view of 700 and a text of 1400 it runs from 700 to -1400. Both ends are out of sight, so
// the jump back does not show.
double Marquee::offsetAt(double t) const { return viewport_ - t * (textWidth_ + viewport_); }

double Marquee::baseline() const {
  const QFontMetricsF fm(font());
  // Centres ascent and descent together. For a height of 34, an ascent of 15 and a descent of 5
  // the baseline is 22, and the text spans 7 to 27 with 7 px free on either side.
  return (height() + fm.ascent() - fm.descent()) / 2;
}

// The line's left edge in whole device pixels, which lets step() see when nothing has moved.
// Divides by period_, so callers rule out 0 first.
int Marquee::shownAt(qint64 ms) const {
  const double t = double(ms % period_) / period_;
  const qreal dpr = devicePixelRatioF();
  return int(std::lround(offsetAt(t) * dpr));
}

QRegion Marquee::moveRegion(int fromPx, int toPx) const {
  if (fromPx == toPx) return {};
  // The backdrop stands still: only the band of the line's ink changes, and
  // only where the line was or is now.
  const qreal dpr = devicePixelRatioF();
  // The ink rows describe the cached pixmap. They hold only while it was drawn for the current
  // text and font; otherwise the full height is repainted.
  const bool inked = !line_.isNull() && lineText_ == text_ && lineFont_ == font();
  // A line without any ink, such as one of blanks, changes nothing when it moves.
  if (inked && ink_.isEmpty()) return {};
  const int top = inked ? ink_.top() : 0, bottom = inked ? ink_.bottom() + 1 : height();
  const auto span = [&](int px) {
    const double left = px / dpr;
    // One pixel to the left and a few to the right cover the rounding at both ends. At a ratio of
    // 1.5 the device pixel 100 lies at 66.7, and the span starts at 65.
    return QRect(int(std::floor(left)) - 1, top, int(std::ceil(textWidth_)) + 4, bottom - top);
  };
  // The old place is needed to wipe the line there, the new one to draw it.
  return (QRegion(span(fromPx)) + span(toPx)) & rect();
}

void Marquee::step() {
  if (period_ <= 0) return update();
  const int px = shownAt(clock_.elapsed());
  // On a fast display several beats can fall on the same device pixel, and they cost no repaint.
  if (shownPx_ && *shownPx_ == px) return;
  const QRegion dirty = shownPx_ ? moveRegion(*shownPx_, px) : QRegion(rect());
  // Stored for paintEvent(), which draws at this position and not at the time of painting. The
  // line would otherwise move on and could leave the region requested here.
  shownPx_ = px;
  update(dirty);
}

void Marquee::resizeEvent(QResizeEvent*) {
  // Only the width affects the slide. After a change of height alone, paintEvent() notices that
  // the pixmaps no longer fit and draws them anew.
  if (double(width()) != viewport_) {
    viewport_ = width();
    configure();
  }
}

void Marquee::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The rounded backdrop stands still while the line slides: drawn once a size.
  const qreal bdpr = devicePixelRatioF();
  if (backdrop_.size() != size() * bdpr || backdrop_.devicePixelRatio() != bdpr) {
    backdrop_ = QPixmap(size() * bdpr);
    backdrop_.setDevicePixelRatio(bdpr);
    backdrop_.fill(Qt::transparent);
    QPainter bp(&backdrop_);
    bp.setRenderHint(QPainter::Antialiasing);
    bp.setPen(Qt::NoPen);
    bp.setBrush(QColor(0, 0, 0, 110));
    bp.drawRoundedRect(QRectF(rect()), 10, 10);
  }
  p.drawPixmap(0, 0, backdrop_);
  p.setRenderHint(QPainter::Antialiasing);
  p.setClipRect(rect());
  p.setPen(Qt::white);
  p.setFont(font());
  // Standing still, the text is cut with an ellipsis inside a margin of 10 px on each side.
  if (!running() || period_ <= 0) {
    p.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(font()).elidedText(text_, Qt::ElideRight, width() - 20));
    return;
  }
  // Shaping the whole line anew at every frame costs more than the rest of
  // the frame: it is drawn once into a pixmap that then slides.
  const qreal dpr = devicePixelRatioF();
  // A paint can come before the first step, for example right after configure(); the position then
  // follows from the clock.
  const int at = shownPx_.value_or(shownAt(clock_.elapsed()));
  const QSize px(int(std::ceil(textWidth_ * dpr)) + 2, int(std::ceil(height() * dpr)));
  if (px.width() > 16000) {  // beyond what a pixmap holds everywhere
    // No pixmap is made for such a line, so for a new text moveRegion() finds no matching ink rows
    // and repaints the full height.
    p.drawText(QPointF(at / dpr, baseline()), text_);
    return;
  }
  // The pixmap depends on its size, the pixel ratio, the text and the font. A difference in one of
  // them is enough to draw it again.
  if (line_.size() != px || line_.devicePixelRatio() != dpr || lineText_ != text_ || lineFont_ != font()) {
    line_ = QPixmap(px);
    line_.setDevicePixelRatio(dpr);
    line_.fill(Qt::transparent);
    QPainter lp(&line_);
    lp.setRenderHint(QPainter::Antialiasing);
    lp.setPen(Qt::white);
    lp.setFont(font());
    lp.drawText(QPointF(0, baseline()), text_);
    lp.end();
    lineText_ = text_;
    lineFont_ = font();
    // The rows the line's ink reaches (a fallback font's glyph may reach past the font's own).
    const QImage img = line_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Rows are scanned for a pixel that is not fully transparent. If `first` stays at -1 there is
    // no ink, and ink_ remains empty.
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
      if (std::any_of(row, row + img.width(), [](QRgb v) { return qAlpha(v) != 0; })) {
        if (first < 0) first = y;
        last = y;
      }
    }
    ink_ = QRect();
    if (first >= 0) {
      // Device rows go back to logical ones, rounded outwards so that no row is lost. At a ratio
      // of 2, rows 11 to 40 give a top of 5 and a lower edge of 21. The width of 1 merely keeps
      // the rectangle from being empty, as just the rows are used.
      const int top = int(std::floor(first / dpr));
      ink_ = QRect(0, top, 1, int(std::ceil((last + 1) / dpr)) - top);
    }
  }
  p.drawPixmap(QPointF(at / dpr, 0), line_);
}

ScoreboardTicker::ScoreboardTicker(providers::ProviderContainer& c, QString tournamentId, bool playerVariant,
                                   QString sponsorText, QWidget* parent)
    : QWidget(parent), playerVariant_(playerVariant), sponsor_(std::move(sponsorText)) {
  setObjectName(QStringLiteral("ScoreboardTicker"));
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  marquee_ = new Marquee(this);
  marquee_->setFixedHeight(34);
  l->addWidget(marquee_);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

void ScoreboardTicker::setSponsorText(const QString& text) {
  // The sponsor text is not among the watched values, so a change has to start the rebuild itself.
  if (text == sponsor_) return;
  sponsor_ = text;
  rebuild();
}

QString ScoreboardTicker::text() const { return marquee_->text(); }

void ScoreboardTicker::rebuild() {
  const auto items = tickerItems(watch_->data(), playerVariant_, sponsor_);
  marquee_->setText(items.join(QStringLiteral("     •     ")));
  setVisible(!items.isEmpty());
}

// ----------------------------------------------------------------- sponsor

SponsorSlide::SponsorSlide(QString text, QString logo, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SponsorSlide"));
  layout_ = new QVBoxLayout(this);
  connect(&timer_, &QTimer::timeout, this, &SponsorSlide::advance);
  setContent(text, logo);
}

void SponsorSlide::setContent(const QString& text, const QString& logo) {
  // line_ is null until the first build, so the first call goes in even with an empty text. Later
  // a new logo alone keeps the current line and the running timer.
  if (!line_ || text != text_) {
    index_ = 0;
    text_ = text;
    lines_ = sponsorLines(text);
    timer_.stop();
    // A single line has nothing to change to, so the timer runs from two lines on, with six
    // seconds for each.
    if (lines_.size() >= 2) timer_.start(6000);
  }
  logo_ = logo;
  rebuild();
}

// When no line is left after trimming, the text itself is returned; it then holds nothing but
// blanks, if anything.
QString SponsorSlide::currentLine() const { return lines_.isEmpty() ? text_ : lines_[index_ % lines_.size()]; }

void SponsorSlide::advance() {
  if (lines_.size() < 2) return;
  // Wraps around: with three lines, index 2 is followed by 0.
  index_ = (index_ + 1) % int(lines_.size());
  rebuild();
}

void SponsorSlide::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const auto& th = themeOf(this);
  const auto& l = l10n();
  // takeAt() hands the layout item over, so it must be deleted here, while its widget is a
  // separate object. A stretch is an item without a widget.
  while (auto* item = layout_->takeAt(0)) {
    if (auto* w = item->widget()) w->deleteLater();
    delete item;
  }
  // The old label is on its way out and must not be reached through this pointer any more.
  line_ = nullptr;
  layout_->addStretch(45);  // alignment −0.55: 45 above, 155 below
  const auto bytes = decodePlayerPhoto(logo_.isEmpty() ? std::nullopt : std::optional<QString>(logo_));
  QPixmap pm;
  // A logo that is unset or cannot be decoded, or whose bytes are no image, leaves the pixmap
  // null, and the icon takes its place.
  if (bytes) pm.loadFromData(*bytes);
  if (!pm.isNull()) {
    auto* card = new QLabel;
    card->setObjectName(QStringLiteral("sponsorLogo"));
    card->setPixmap(pm.scaledToHeight(120, Qt::SmoothTransformation));
    card->setStyleSheet(QStringLiteral("background:white;border-radius:12px;padding:10px;"));
    layout_->addWidget(card, 0, Qt::AlignHCenter);
  } else {
    auto* icon = iconLabel(kit::icons::handshake, 56, &ColorScheme::primary, th);
    icon->setObjectName(QStringLiteral("sponsorIcon"));
    layout_->addWidget(icon, 0, Qt::AlignHCenter);
  }
  auto* by = styledLabel(l(px::supportedBy), th.text.titleMedium, th, onSurfaceVariantOf);
  by->setAlignment(Qt::AlignCenter);
  layout_->addWidget(by);
  line_ = styledLabel(currentLine(), th.text.displaySmall.withWeight(700), th, &AppThemeData::textColor);
  line_->setObjectName(QStringLiteral("sponsorLine"));
  line_->setAlignment(Qt::AlignCenter);
  line_->setWordWrap(true);
  layout_->addWidget(line_);
  if (lines_.size() >= 2) {
    auto* dots = new QLabel;
    QString html;
    // One dot for each line, with the current one in the primary colour. index_ is in range here:
    // setContent() resets it with a new text, and advance() wraps it.
    for (int i = 0; i < lines_.size(); ++i)
      html += QStringLiteral("<span style='color:%1'>●</span> ")
                  .arg(i == index_ ? th.scheme.primary.name() : onSurfaceVariantOf(th).name());
    dots->setText(html);
    dots->setObjectName(QStringLiteral("sponsorDots"));
    layout_->addWidget(dots, 0, Qt::AlignHCenter);
  }
  // Of the free height 45 / 200 = 0.225 lies above the content, which is (1 - 0.55) / 2.
  layout_->addStretch(155);
}

// ------------------------------------------------------------- day records

DayRecords dayRecords(const std::vector<db::TournamentRoundMatch>& ms) {
  // The results 13:0, 13:12 and 13:5 give three games, one shutout, 13:0 as the biggest win and
  // 13:12 as the closest game. The comparisons are strict, so among equal margins the first match
  // in the list stays. After a single game both records name the same match.
  DayRecords r;
  for (const auto& m : ms) {
    // Byes and matches without a winner or a score are skipped. Whatever is stored in `biggest`
    // and `closest` therefore has both scores, and both are set as soon as `games` is above 0;
    // rebuild() relies on that.
    if (!m.teamBId || !m.winnerTeamId || !m.scoreA || !m.scoreB) continue;
    ++r.games;
    const int64_t margin = std::llabs(*m.scoreA - *m.scoreB);
    if (*m.scoreA == 0 || *m.scoreB == 0) ++r.fannys;
    if (!r.biggest || margin > std::llabs(*r.biggest->scoreA - *r.biggest->scoreB)) r.biggest = m;
    if (!r.closest || margin < std::llabs(*r.closest->scoreA - *r.closest->scoreB)) r.closest = m;
  }
  return r;
}

DayRecordsView::DayRecordsView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("DayRecordsView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 16, 16, 16);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

// There are three outcomes: nothing to do when the texts are the same, new texts in the existing
// labels when the cards stay, and a full build otherwise.
void DayRecordsView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  const DayRecords r = dayRecords(d.visibleMatches());
  const auto& th = themeOf(this);
  const auto& l = l10n();
  std::vector<std::tuple<QString, QString, QString>> cards;
  if (r.games == 0) {
    // This entry serves the comparison only, so that going to or from "no results" counts as a
    // change. The label itself is made further down.
    cards.emplace_back(l(px::noResults), QString(), QString());
  } else {
    cards.emplace_back(l(px::biggestWin),
                       QStringLiteral("+%1").arg(std::llabs(*r.biggest->scoreA - *r.biggest->scoreB)),
                       pairing(d, *r.biggest));
    cards.emplace_back(l(px::closestGame), QString::number(std::llabs(*r.closest->scoreA - *r.closest->scoreB)),
                       pairing(d, *r.closest));
    cards.emplace_back(l(px::fannys), QString::number(r.fannys), QString());
    cards.emplace_back(l(px::gamesPlayed), QString::number(r.games), QString());
  }
  QString key;
  for (const auto& [a, b, c] : cards) key += a + b + c + QLatin1Char('|');
  if (content_ && key == key_) return;
  key_ = key;
  // The same cards with other figures: their texts change in place.
  bool sameCards = r.games > 0 && cards.size() == cards_.size() && valueLabels_.size() == cards.size();
  // The cards can stay if each one has the same label as before, still has or still lacks its
  // second line, and its value label is there. After "no results" the number of cards differs,
  // which forces a full build.
  for (size_t i = 0; sameCards && i < cards.size(); ++i)
    sameCards = std::get<0>(cards[i]) == std::get<0>(cards_[i]) &&
                std::get<2>(cards[i]).isEmpty() == std::get<2>(cards_[i]).isEmpty() && valueLabels_[i];
  if (sameCards) {
    for (size_t i = 0; i < cards.size(); ++i) {
      valueLabels_[i]->setText(std::get<1>(cards[i]));
      // A card without a second line keeps a null entry, so both label lists share the index of
      // the cards.
      if (secondLabels_[i]) secondLabels_[i]->setText(std::get<2>(cards[i]));
    }
    cards_ = cards;
    return;
  }
  cards_ = cards;
  // replace() deletes the widgets these lists point to, so they are emptied before the new cards
  // fill them.
  valueLabels_.clear();
  secondLabels_.clear();
  if (r.games == 0) {
    auto* none = styledLabel(l(px::noResults), th.text.titleMedium, th, onSurfaceVariantOf);
    none->setAlignment(Qt::AlignCenter);
    replace(layout_, content_, none);
    return;
  }
  // Colours and icons go by the position of the card. With at least one game there are exactly
  // four cards, so a fifth needs an entry in both arrays.
  const QColor colours[] = {kugelixColorsOf(th).success, th.scheme.primary, QColor::fromRgba(kDeepOrange),
                            th.scheme.secondary};
  const char32_t icons[] = {kit::icons::trendingUp, kit::icons::balance, kit::icons::mood, kit::icons::sports};
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(10);
  for (size_t i = 0; i < cards.size(); ++i) {
    const auto& [label, value, second] = cards[i];
    auto* card = panelCard(th.scheme.outlineVariant, th);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 10, 18, 10);
    row->setSpacing(14);
    QColor tint = colours[i];
    // The icon stands on a faint disc of its own colour: 16 % opacity, and a radius that is half
    // the fixed size.
    tint.setAlphaF(0.16f);
    auto* icon = iconLabel(icons[i], 26, colours[i]);
    icon->setFixedSize(48, 48);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background:%1;border-radius:24px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(styledLabel(label, th.text.titleMedium.withWeight(600), th, &AppThemeData::textColor));
    QPointer<QLabel> secondLabel;
    if (!second.isEmpty()) {
      auto* s = styledLabel(second, th.text.bodyMedium, th, onSurfaceVariantOf);
      // A long pairing must not push the figure at the right out of the card, so its own width is
      // ignored.
      s->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      texts->addWidget(s);
      secondLabel = s;
    }
    row->addLayout(texts, 1);
    auto* valueLabel = styledLabel(value, th.text.displaySmall.withWeight(800), th, colours[i]);
    row->addWidget(valueLabel);
    valueLabels_.emplace_back(valueLabel);
    secondLabels_.push_back(secondLabel);
    col->addWidget(card);
  }
  col->addStretch(1);
  replace(layout_, content_, box);
}

// ------------------------------------------------------------------- rules

std::vector<std::pair<QString, QString>> rulesRows(const db::Tournament& t) {
  const auto& l = l10n();
  std::vector<std::pair<QString, QString>> rows;
  const int64_t size = t.teamSize.value_or(1);
  // A missing size counts as 1, and any size above 2 reads as triplette.
  rows.emplace_back(l(px::ruleFormat), size <= 1 ? l(px::singles) : (size == 2 ? l(px::doublette) : l(px::triplette)));
  const bool melee = t.variant.value_or(0) == 1;
  rows.emplace_back(l(px::ruleVariant), melee ? l(px::variantMelee) : l(px::variantFormee));
  const int64_t sys = t.tournamentSystem.value_or(0);
  rows.emplace_back(l(px::ruleSystem), systemName(l, sys, melee));
  // A melee gets no row for the tie-break, so the number of rows differs between the variants.
  if (!melee) {
    QString tie;
    switch (t.tieBreak.value_or(0)) {
      case 1: tie = l(px::tieHead); break;
      case 2: tie = l(px::tieBalls); break;
      case 3: tie = l(px::tieRatio); break;
      default: tie = l(px::tieDiff); break;
    }
    // Where this applies, the Buchholz steps come first and the tie-break chosen above closes the
    // chain. With tieBreak 1 the row ends in the text of tieHead.
    if (systemRow(sys).buchholzOn(t.swissBuchholz)) {
      const QString arrow = QStringLiteral(" → ");
      tie = l(px::chainBuchholz) + arrow + l(px::chainFine) + arrow + l(px::chainSchoch) + arrow +
            l(px::chainProgressive) + arrow + tie;
    }
    rows.emplace_back(l(px::ruleTie), tie);
  }
  // A missing or zero number of rounds makes no row, so the value read here is set.
  if (t.rounds.value_or(0) > 0) rows.emplace_back(l(px::ruleRounds), QString::number(*t.rounds));
  const int64_t limit = t.roundTimeLimit.value_or(0);
  // The time limit has a row in any case and says so when there is none. The row on how a round
  // ends follows only when there is a limit, with 2 for an unset value.
  rows.emplace_back(l(px::ruleTimeLimit),
                    limit < 1 ? l(px::noLimit) : QString::number(limit) + QLatin1Char(' ') + l(px::minutes));
  if (limit > 0) rows.emplace_back(l(px::ruleEnds), QString::number(t.endsAfterTimeLimit.value_or(2)));
  // Only a goal other than 13 is worth a row. An unset one counts as 13, so the optional holds a
  // value when it is read.
  if (t.pointsToWin.value_or(13) != 13) rows.emplace_back(l(px::rulePoints), QString::number(*t.pointsToWin));
  return rows;
}

ScoreboardRulesView::ScoreboardRulesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("ScoreboardRulesView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 16, 16, 16);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

void ScoreboardRulesView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  // Without a tournament row there are no rules, and the panel stays empty until the watch reports
  // one.
  const auto rows = d.tournament ? rulesRows(*d.tournament) : std::vector<std::pair<QString, QString>>{};
  // The finished rows are compared, not the tournament, so a change of its status, say, keeps the
  // cards. content_ is null before the first build, which therefore goes ahead.
  if (content_ && rows == rows_) return;
  rows_ = rows;
  if (rows.empty()) {
    replace(layout_, content_, nullptr);
    return;
  }
  const auto& th = themeOf(this);
  const char32_t icons[] = {kit::icons::groups, kit::icons::shuffle,   kit::icons::accountTree, kit::icons::swap,
                            kit::icons::repeat, kit::icons::hourglass, kit::icons::flag,        kit::icons::target};
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  for (size_t i = 0; i < rows.size(); ++i) {
    auto* card = panelCard(th.scheme.outlineVariant, th);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(12);
    QColor tint = th.scheme.primary;
    tint.setAlphaF(0.16f);
    // rulesRows() yields at most eight rows for the eight icons, and the cap keeps the index
    // inside the array if it ever yields more.
    auto* icon = iconLabel(icons[std::min<size_t>(i, 7)], 22, &ColorScheme::primary, th);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setStyleSheet(QStringLiteral("background:%1;border-radius:20px;").arg(tint.name(QColor::HexArgb)));
    row->addWidget(icon);
    auto* label = styledLabel(rows[i].first, th.text.titleMedium.withWeight(600), th, &AppThemeData::textColor);
    label->setWordWrap(true);
    // Label and value share the width 2 to 3, and both wrap, so long texts make a card taller and
    // not wider.
    row->addWidget(label, 2);
    auto* value = styledLabel(rows[i].second, th.text.titleMedium.withWeight(700), th, roles::success);
    value->setWordWrap(true);
    row->addWidget(value, 3);
    col->addWidget(card);
  }
  // Takes up the spare height below, so the cards keep their own height at the top.
  col->addStretch(1);
  replace(layout_, content_, box);
}

}  // namespace kx::turnierresults

#include "moc_scoreboard_panels.cpp"
