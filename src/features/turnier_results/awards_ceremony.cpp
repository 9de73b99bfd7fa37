/*
 * Plays an award ceremony: third, second and first place of a ranking appear in turn over
 * fireworks, and confetti falls once the winner is shown. One clock drives it. AwardsReveal turns
 * elapsed time into progress values, and free functions compute sparks and confetti from progress
 * and fixed seeds, so no particle state is kept between frames. One-shot timers call reveal(),
 * which only moves forward. setPodium() prepares names and avatars and may be called again with
 * newer data without restarting the show. The tournament page feeds it from live data, the preview
 * layer from three sample teams, and both use the same column layout.
 */
#include "features/turnier_results/awards_ceremony.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainterPath>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/design/kugelix_colors.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/util/random_source.h"
#include "features/turnier_results/results_data.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using kit::l10n;
using kit::theme;

namespace {

// Both particle generators index this with nextInt(7), so the length and that argument have to
// change together.
constexpr QRgb kParticles[7] = {0xFFFFC83D, 0xFF2E8B57, 0xFFE5484D, 0xFF3B82F6, 0xFFF59E0B, 0xFFEC4899, 0xFFFFFFFF};
constexpr QRgb kSilver = 0xFFCBD5E1, kBronze = 0xFFCD7F32;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Scales medal, text and row height alike: a medal of 64 becomes 54.4 for second place and about
// 46 for third.
double placeScale(int place) { return place == 1 ? 1.0 : (place == 2 ? 0.85 : 0.72); }
QColor medalColor(int place) {
  if (place == 1) return kugelixColorsOf(theme()).gold;
  return QColor::fromRgba(place == 2 ? kSilver : kBronze);
}

}  // namespace

// One value per reveal step sets the size of its show. Step 1 (0.45) gives 1470 ms, 4 bursts and
// 26 sparks each; step 3 (1.0) gives 1800 ms, 6 bursts and 40 sparks each.
double fireworksIntensity(int revealed) { return revealed <= 1 ? 0.45 : (revealed == 2 ? 0.7 : 1.0); }
int fireworksDurationMs(double a) { return int(std::lround(600 * a + 1200)); }
int fireworksBursts(double a) { return int(std::lround(4 * a + 2)); }
int fireworksSparksPerBurst(double a) { return int(std::lround(26 * a + 14)); }

// Pure function of its arguments: t is the progress of the show from 0 to 1, a its intensity.
// Equal input gives equal sparks, which is what makes separately computed frames join into one
// motion.
std::vector<Spark> fireworksSparks(double t, double a, double w, double h) {
  // The seed comes from the intensity, for example 45 for 0.45, so each reveal step has its own
  // pattern that stays the same from frame to frame.
  RandomSource rng(uint32_t(std::lround(100 * a)));
  const int bursts = fireworksBursts(a), n = fireworksSparksPerBurst(a);
  const double s = std::min(w, h);
  const double R = s * (0.24 * a + 0.18);
  const double r0 = 2.6 * a + 1.8;
  static const QEasingCurve easeOut = cubicBezierCurve(0, 0, 0.58, 1);
  std::vector<Spark> out;
  for (int b = 0; b < bursts; ++b) {
    const double u = rng.nextDouble(), v = rng.nextDouble();
    const double d = rng.nextDouble() * 0.25;
    const QColor color = QColor::fromRgba(kParticles[rng.nextInt(7)]);
    // Each burst starts up to a quarter of the show late, but all end together at t = 1. With d =
    // 0.2 a burst is still dark at t = 0.2 and halfway at t = 0.6.
    const double m = clamp01((t - d) / (1 - d));
    const double e = easeOut.valueForProgress(m);
    const double f = 1 - m;
    for (int j = 0; j < n; ++j) {
      const double r1 = rng.nextDouble(), r2 = rng.nextDouble();
      if (m <= 0) continue;  // not started: the numbers are still drawn so later bursts keep theirs
      const double angle = j * 2 * M_PI / n + r1 * 0.3;
      // Sparks fly between 55 % and 100 % of the radius R, so a burst looks filled rather than
      // like a ring.
      const double reach = (r2 * 0.45 + 0.55) * R * e;
      Spark sp;
      // Burst centres stay within 15 to 85 % of the width and 12 to 62 % of the height. The term
      // with m squared pulls the sparks down, slowly at first and then faster.
      sp.centre = QPointF(std::cos(angle) * reach + (u * 0.7 + 0.15) * w,
                          std::sin(angle) * reach + (v * 0.5 + 0.12) * h + 0.35 * R * m * m);
      sp.radius = r0 * f;
      sp.color = color;
      sp.opacity = f;
      out.push_back(sp);
    }
  }
  return out;
}

// Like the sparks, the pieces are recomputed from the progress p alone. The random numbers must be
// drawn in the same order and count on each call, or pieces would jump between frames.
std::vector<ConfettiPiece> confettiPieces(double p, double w, double h) {
  RandomSource rng(7);
  std::vector<ConfettiPiece> out;
  out.reserve(90);
  for (int i = 0; i < 90; ++i) {
    const double x0 = rng.nextDouble(), phase = rng.nextDouble();
    const double speed = rng.nextDouble() * 0.9 + 0.6;
    const double amp = rng.nextDouble() * 0.05 + 0.015;
    const double freq = rng.nextDouble() * 3 + 2;
    const QColor color = QColor::fromRgba(kParticles[rng.nextInt(7)]);
    const double size = rng.nextDouble() * 6 + 4;
    const double dir = rng.nextInt(2) != 0 ? -1 : 1;
    const double spin = rng.nextDouble() * 4 + 4;
    // The random phase spreads the pieces over the whole height from the start, and the remainder
    // sends a piece that has left the bottom back to the top: speed 1.2, p 0.5 and phase 0.7 give
    // 1.3, so 0.3.
    const double y = std::fmod(speed * p + phase, 1.0);
    const double sway = std::sin(freq * y * 2 * M_PI);
    ConfettiPiece c;
    // Runs from 20 above the area to 20 below it. Pieces are at most 10 wide, so they wrap while
    // out of sight.
    c.centre = QPointF(w * (x0 + amp * sway), y * (h + 40) - 20);
    c.size = QSizeF(size, 0.6 * size);
    c.angle = y * dir * spin;
    c.color = color;
    out.push_back(c);
  }
  return out;
}

void paintFireworks(QPainter& p, double t, double a, QSizeF area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const Spark& s : fireworksSparks(t, a, area.width(), area.height())) {
    // At the end of a burst the radius reaches 0, so the finished show paints nothing.
    if (s.radius <= 0) continue;
    QColor c = s.color;
    c.setAlphaF(float(s.opacity));
    p.setBrush(c);
    p.drawEllipse(s.centre, s.radius, s.radius);
  }
  p.restore();
}

void paintConfetti(QPainter& p, double progress, QSizeF area) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  for (const ConfettiPiece& c : confettiPieces(progress, area.width(), area.height())) {
    p.save();
    p.translate(c.centre);
    // The angle is kept in radians, while QPainter::rotate() takes degrees.
    p.rotate(c.angle * 180 / M_PI);
    p.fillRect(QRectF(-c.size.width() / 2, -c.size.height() / 2, c.size.width(), c.size.height()), c.color);
    p.restore();
  }
  p.restore();
}

// ----------------------------------------------------------- AwardsReveal

AwardsReveal::AwardsReveal(std::vector<TurnierRankEntry> podium, QHash<QString, db::Player> players, bool fireworks,
                           QWidget* parent)
    : QWidget(parent), fireworks_(fireworks) {
  setObjectName(QStringLiteral("AwardsReveal"));
  clock_.start();
  // Step k + 1 is due at kRevealMs[k]. The timers are kept in pending_ so that setElapsedForTest()
  // can stop them.
  for (int k = 0; k < 3; ++k) {
    auto* t = new QTimer(this);
    t->setSingleShot(true);
    connect(t, &QTimer::timeout, this, [this, k] { reveal(k + 1); });
    t->start(kRevealMs[k]);
    pending_.push_back(t);
  }
  connect(&frame_, &QTimer::timeout, this, [this] {
    placeRows();
    update();
    // The bursts end; the rain that may follow loops on its own beat.
    if (now() > kRevealMs[2] + fireworksDurationMs(1.0)) frame_.stop();
  });
  frame_.start(33);
  setPodium(std::move(podium), std::move(players), fireworks);
}

// The single source of time for painting and progress. A time forced by a test replaces the clock
// entirely.
qint64 AwardsReveal::now() const { return forced_ ? *forced_ : clock_.elapsed(); }

// Step k shows place 4 - k: 1 is third place, 3 the winner. Steps already reached are ignored, so
// revealed_ never falls.
void AwardsReveal::reveal(int k) {
  if (k <= revealed_) return;
  revealed_ = k;
  // Takes the planned time, not the actual one, so a late timer does not shift the animation.
  revealAt_ = kRevealMs[k - 1];
  if (k == 3 && fireworks_) {
    confettiOn_ = true;
    confettiAt_ = kRevealMs[2];
    if (!forced_ && !rain_) {
      rain_ = new LoopMotion(this, 30);
      // A frame repaints where the pieces were and where they are.
      rain_->setArea([this] {
        QRegion r = rainDrawn_;
        rainDrawn_ = {};
        // With the confetti switched off, the last drawn area is still returned once, so the
        // remaining pieces are wiped; after that the region is empty.
        if (!fireworks_ || !confettiOn_) return r;
        for (const ConfettiPiece& c : confettiPieces(confettiProgress(), width(), height())) {
          // Half the diagonal of a piece is about 0.583 of its width, since its height is 0.6 of
          // it. 0.6 therefore covers every rotation, and the 2 extra leave room for smoothed
          // edges.
          const double half = 0.6 * c.size.width() + 2;
          rainDrawn_ += QRectF(c.centre.x() - half, c.centre.y() - half, 2 * half, 2 * half).toAlignedRect();
        }
        return r + rainDrawn_;
      });
    }
  }
  if (!frame_.isActive() && !forced_) frame_.start(33);
  placeRows();
  update();
}

void AwardsReveal::setElapsedForTest(qint64 ms) {
  // Has to be set before reveal() is called below, as reveal() starts neither the confetti loop
  // nor the frame timer while a time is forced.
  forced_ = ms;
  for (auto* t : pending_) t->stop();
  frame_.stop();
  delete rain_;
  rain_ = nullptr;
  for (int k = 0; k < 3; ++k)
    if (ms >= kRevealMs[k]) reveal(k + 1);
  placeRows();
  update();
}

double AwardsReveal::fireworksProgress() const {
  if (!fireworks_ || revealed_ == 0) return 0;
  // Each step starts a new show from 0 with its own length: 735 ms after the first reveal, 735 /
  // 1470 gives 0.5. Past the end it stays at 1.
  return clamp01(double(now() - revealAt_) / fireworksDurationMs(fireworksIntensity(revealed_)));
}

double AwardsReveal::confettiProgress() const {
  if (!confettiOn_) return 0;
  return std::fmod(double(std::max<qint64>(0, now() - confettiAt_)) / kConfettiMs, 1.0);
}

int AwardsReveal::shownRows() const {
  int n = 0;
  // Counts places that exist and are due. With only two teams, step 1 shows no row, because it
  // belongs to third place.
  for (int k = 1; k <= int(std::min<size_t>(3, podium_.size())); ++k)
    if (revealed_ >= 4 - k) ++n;
  return n;
}

void AwardsReveal::setPodium(std::vector<TurnierRankEntry> podium, QHash<QString, db::Player> players, bool fireworks) {
  if (podium.size() > 3) podium.resize(3);
  fireworks_ = fireworks;
  if (!fireworks_) confettiOn_ = false;
  // The key holds all that a row shows: names, members and the update time of each known player. A
  // player who loads later changes it too, so the avatar appears then.
  QString key;
  for (const auto& e : podium) key += e.name + QLatin1Char('/') + e.members.join(QLatin1Char(',')) + QLatin1Char('|');
  for (const auto& e : podium)
    for (const auto& id : e.members)
      if (players.contains(id)) key += id + QString::number(players[id].updatedAt.micros());
  podium_ = std::move(podium);
  players_ = std::move(players);
  // Unchanged rows keep their rendered avatars. The fireworks switch has already taken effect
  // above.
  if (key == rowsKey_ && !rowsData_.empty()) return;
  rowsKey_ = key;
  rebuildRows();
}

void AwardsReveal::rebuildRows() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  rowsData_.clear();
  const auto& th = themeOf(this);
  for (size_t i = 0; i < podium_.size(); ++i) {
    Row r;
    r.place = int(i) + 1;
    r.name = podium_[i].name;
    const double s = placeScale(r.place);
    // A row shows the first member found among the players; without one, paintEvent() writes the
    // place number on the medal instead.
    for (const auto& id : podium_[i].members)
      if (players_.contains(id)) {
        // The medal's diameter less a rim of 3 on both sides: 64 - 6 = 58 for first place.
        // Painting into a pixmap lets paintEvent() clip, scale and fade the avatar.
        const int d = int(std::lround(2 * (32 * s - 3)));
        std::unique_ptr<PlayerInitialsAvatar> av(PlayerInitialsAvatar::forPlayer(players_[id], 32 * s - 3, th));
        av->resize(d, d);
        r.avatar = QPixmap(d, d);
        r.avatar.fill(Qt::transparent);
        av->render(&r.avatar, QPoint(), QRegion(), QWidget::DrawChildren);
        break;
      }
    rowsData_.push_back(r);
  }
  update();
}

// Must add up heights and gaps as rowRect() does. Three full-size rows need 93 + 80.25 + 69.2 plus
// two gaps of 8, about 258; a height of 129 halves everything.
double AwardsReveal::rowsFit() const {
  double total = std::max(0, int(rowsData_.size()) - 1) * 8.0;
  for (const auto& r : rowsData_) total += std::max(64 * placeScale(r.place), 2 * 34 * placeScale(r.place) * 1.25) + 8;
  // A short screen (large texts above) shrinks the rows rather than cut the last.
  return total > 0 && height() > 0 ? std::min(1.0, height() / total) : 1.0;
}

QRectF AwardsReveal::rowRect(int index) const {
  double total = 0;
  std::vector<double> heights;
  const double fit = rowsFit();
  for (const auto& r : rowsData_) {
    const double s = placeScale(r.place) * fit;
    heights.push_back(std::max(64 * s, 2 * 34 * s * 1.25) + 8 * fit);
    total += heights.back();
  }
  total += std::max(0, int(rowsData_.size()) - 1) * 8 * fit;
  // Alignment −0.28: the column's top at (H − h) × (1 − 0.28) / 2.
  double y = std::max(0.0, (height() - total) * 0.72 / 2);
  for (int i = 0; i < index; ++i) y += heights[size_t(i)] + 8 * fit;
  const double w = std::min(width() - 32.0, 760.0);
  return QRectF((width() - w) / 2, y, w, heights[size_t(index)]);
}

void AwardsReveal::placeRows() {}

void AwardsReveal::resizeEvent(QResizeEvent*) { update(); }

void AwardsReveal::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (fireworks_ && revealed_ > 0) paintFireworks(p, fireworksProgress(), fireworksIntensity(revealed_), size());
  const qint64 ms = now();
  static const QEasingCurve back = cubicBezierCurve(0.175, 0.885, 0.32, 1.275);
  const auto& th = themeOf(this);
  const double fit = rowsFit();
  for (size_t i = 0; i < rowsData_.size(); ++i) {
    const Row& r = rowsData_[i];
    // Place 3 needs step 1 and place 1 needs step 3; the index 3 - r.place below finds the
    // matching reveal time.
    if (revealed_ < 4 - r.place) continue;
    const qint64 since = ms - kRevealMs[3 - r.place];
    // The curve overshoots, so a row grows briefly beyond full size before it settles. It is fully
    // opaque after 400 ms, the growth takes 600.
    const double scale = 0.4 + 0.6 * back.valueForProgress(clamp01(since / 600.0));
    const double opacity = clamp01(since / 400.0);
    if (opacity <= 0) continue;
    const double s = placeScale(r.place) * fit;
    const QColor c = medalColor(r.place);
    const double d = 64 * s;
    QFont f = th.text.bodyLarge.toFont(th.fontFamily);
    f.setPixelSize(int(std::lround(34 * s)));
    f.setBold(true);
    const QRectF box = rowRect(int(i));
    const QFontMetricsF fm(f);
    const double nameW = std::min(box.width() - d - 16, fm.horizontalAdvance(r.name) + 4);
    const double rowW = d + 16 + nameW;
    p.save();
    p.setOpacity(opacity);
    // Moves the origin so that the row grows around its own centre. From here on coordinates are
    // relative to the row, with the medal at x = 0.
    p.translate(box.center());
    p.scale(scale, scale);
    p.translate(-rowW / 2, -box.height() / 2);
    const QRectF medal(0, (box.height() - d) / 2, d, d);
    QColor glow = c;
    p.setPen(Qt::NoPen);
    // Five stacked circles of 12 % opacity, from large to small, overlap most near the medal and
    // so imitate a soft glow.
    for (int k = 5; k >= 1; --k) {
      glow.setAlphaF(float(0.6 / 5));
      p.setBrush(glow);
      p.drawEllipse(medal.adjusted(-2 - k * 2.5, -2 - k * 2.5, 2 + k * 2.5, 2 + k * 2.5));
    }
    p.setBrush(c);
    p.drawEllipse(medal);
    if (!r.avatar.isNull()) {
      QPainterPath clip;
      const QRectF inner = medal.adjusted(3, 3, -3, -3);
      clip.addEllipse(inner);
      p.save();
      p.setClipPath(clip);
      p.drawPixmap(inner, r.avatar, QRectF(r.avatar.rect()));
      p.restore();
      const double b = 24 * s;
      const QRectF badge(medal.right() + 2 - b, medal.bottom() + 2 - b, b, b);
      p.setPen(QPen(Qt::white, 2));
      p.setBrush(c);
      p.drawEllipse(badge);
      QFont bf = f;
      bf.setPixelSize(std::max(1, int(std::lround(13 * s))));
      p.setFont(bf);
      p.setPen(QColor(0, 0, 0, 204));
      p.drawText(badge, Qt::AlignCenter, QString::number(r.place));
    } else {
      QFont nf = f;
      nf.setPixelSize(int(std::lround(30 * s)));
      p.setFont(nf);
      p.setPen(QColor(0, 0, 0, 191));
      p.drawText(medal, Qt::AlignCenter, QString::number(r.place));
    }
    p.setFont(f);
    p.setPen(Qt::white);
    QString text = r.name;
    if (fm.horizontalAdvance(text) > nameW) {
      // Two lines at most, the second cut with an ellipsis.
      QString first, rest = text;
      const QStringList words = text.split(QLatin1Char(' '));
      for (int k = 0; k < words.size(); ++k) {
        const QString trial = first.isEmpty() ? words[k] : first + QLatin1Char(' ') + words[k];
        // The first word is taken even when it is too wide, otherwise the first line could stay
        // empty; elidedText() then shortens it.
        if (fm.horizontalAdvance(trial) > nameW && !first.isEmpty()) break;
        first = trial;
        rest = words.mid(k + 1).join(QLatin1Char(' '));
      }
      text = fm.elidedText(first, Qt::ElideRight, nameW);
      if (!rest.isEmpty()) text += QLatin1Char('\n') + fm.elidedText(rest, Qt::ElideRight, nameW);
    }
    p.drawText(QRectF(d + 16, 0, nameW, box.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
    p.restore();
  }
  // Painted last so that the confetti falls in front of the rows, while the fireworks stay behind
  // them.
  if (fireworks_ && confettiOn_) paintConfetti(p, confettiProgress(), size());
}

// -------------------------------------------------------- TurnierAwardsPage

namespace {

// Returns a widget without a parent that takes over the reveal; the caller has to put it into a
// layout.
QWidget* ceremonyColumn(AwardsReveal* reveal) {
  const auto& th = themeOf(reveal);
  auto* w = new QWidget;
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 8, 0, 0);
  col->setSpacing(0);
  col->addWidget(iconLabel(kit::icons::trophy, 52, roles::gold, th), 0, Qt::AlignHCenter);
  col->addSpacing(6);
  auto* title = styledLabel(l10n()(px::ceremony), th.text.headlineMedium.withWeight(700), th, Qt::white);
  title->setObjectName(QStringLiteral("ceremonyTitle"));
  title->setAlignment(Qt::AlignCenter);
  col->addWidget(title);
  col->addSpacing(8);
  col->addWidget(reveal, 1);
  return w;
}

}  // namespace

TurnierAwardsPage::TurnierAwardsPage(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("TurnierAwardsPage"));
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  reveal_ = new AwardsReveal({}, {}, true);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->addWidget(ceremonyColumn(reveal_));
  auto players = providers::masterDataProviders(c).playersStreamProvider();
  auto config = providers::scoreboardProviders(c).scoreboardConfigProvider();
  connect(players.get(), &providers::Observable::changed, this, [this] { refresh(); });
  connect(config.get(), &providers::Observable::changed, this, [this] { refresh(); });
  players_ = players;
  config_ = config;
  connect(watch_, &ResultsWatch::changed, this, [this] { refresh(); });
  refresh();
}

// Runs on every change of results, players or settings. Until the players have loaded the map is
// empty and medals show numbers; until the settings have loaded fireworks count as on.
void TurnierAwardsPage::refresh() {
  auto ranking = resolveTurnierRanking(watch_->data());
  if (ranking.size() > 3) ranking.resize(3);
  QHash<QString, db::Player> players;
  for (const auto& p : providers::masterDataProviders(c_).playersStreamProvider()->value().valueOr({}))
    players.insert(p.id, p);
  const auto cfg = providers::scoreboardProviders(c_).scoreboardConfigProvider()->value();
  reveal_->setPodium(std::move(ranking), std::move(players), cfg.data ? cfg.data->awardsFireworks : true);
}

// ----------------------------------------------------------------- preview

namespace {

class PreviewLayer : public QWidget {
 public:
  PreviewLayer(QWidget* window, std::function<void()> done) : QWidget(window), done_(std::move(done)) {
    setObjectName(QStringLiteral("AwardsPreviewDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#AwardsPreviewDialog{background:#14101F;}"));
    std::vector<TurnierRankEntry> sample(3);
    sample[0].name = QStringLiteral("Team Alpha");
    sample[1].name = QStringLiteral("Team Bravo");
    sample[2].name = QStringLiteral("Team Charlie");
    reveal_ = new AwardsReveal(sample, {}, true);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 12, 16, 16);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    auto* exit = kit::makeButton(kit::ButtonKind::text, l10n()(px::exit),
                                 {.icon = kit::icons::close, .look = kit::ButtonLook::veil, .pointer = false});
    exit->setObjectName(QStringLiteral("previewExit"));
    connect(exit, &QPushButton::clicked, this, [this] { finish(); });
    top->addWidget(exit);
    col->addLayout(top);
    col->addWidget(ceremonyColumn(reveal_), 1);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { finish(); });
    timer_.start(kPreviewMs);
    setGeometry(window->rect());
    // The layer is a plain child outside any layout of the window, so it follows the window's size
    // through this filter, which lets all events pass.
    window->installEventFilter(this);
    show();
    raise();
  }
  AwardsReveal* reveal_;
  QTimer timer_;

 protected:
  void mousePressEvent(QMouseEvent*) override { finish(); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == parent() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return false;
  }

 private:
  // Exit button, mouse press and timer all end here, and closed_ lets only the first through.
  // Deletion is deferred because the call comes from the layer's own handlers, and the callback
  // runs last.
  void finish() {
    if (closed_) return;
    closed_ = true;
    timer_.stop();
    hide();
    auto done = std::move(done_);
    deleteLater();
    if (done) done();
  }
  std::function<void()> done_;
  bool closed_ = false;
};

}  // namespace

// The layer belongs to the window and deletes itself when it closes, so callers must not keep the
// raw pointer beyond that. Without a window the callback runs at once and the result is null.
QWidget* showAwardsCeremonyPreview(QWidget* from, std::function<void()> done) {
  QWidget* window = from ? from->window() : nullptr;
  if (!window) {
    if (done) done();
    return nullptr;
  }
  return new PreviewLayer(window, std::move(done));
}

}  // namespace kx::turnierresults

#include "moc_awards_ceremony.cpp"
