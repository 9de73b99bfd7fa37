/*
 * Shows the pairings of one round as rows in a scrolling list. A provider change queues a rebuild,
 * which gives each row a signature; if the row ids, the banner and the reveal are unchanged, only
 * rows with a new signature are replaced, otherwise the whole list is made anew. A reveal starts
 * when the reveal provider holds a new sequence number for this round; each beat then raises
 * revealed_ and rebuilds, turning one waiting row into an animated tile. Taps run through
 * openResult_ and openLane_, which each rebuild sets again with its own data.
 */
#include "features/turnier_run/round_matches_view.h"

#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/db/tables/venue_lanes.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/random_source.h"
#include "features/turnier_run/round_result_dialog.h"
#include "core/turnier/system_table.h"
#include "core/turnier/turnier_run_rules.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "l10n/texts/component_texts.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/discard_later.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/wrapping_scroll_area.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

namespace {

// Row ids of the bracket headings start with a mark no match id has.
constexpr char kHeadingId[] = "\x02heading:";

// The second control point lies above 1, so the curve shoots past 1 before it settles there.
// Callers must clamp wherever a value above 1 would do harm, such as an opacity or a margin.
double easeOutBack(double x) {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.175, 0.885), QPointF(0.32, 1.275), QPointF(1, 1));
  return c.valueForProgress(x);
}
// Unlike easeOutBack() this curve stays within 0 and 1 and is symmetric: 0.5 gives 0.5.
double easeInOut(double x) {
  QEasingCurve c(QEasingCurve::BezierSpline);
  c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return c.valueForProgress(x);
}

// One piece of confetti. The positions and speeds are shares of the row's width or height, so the
// burst scales with the row; size is in pixels, spin in radians, and delay is a share of the
// burst's duration. A side of 1 means the right edge, -1 the left.
struct Particle {
  QColor color;
  double delay, size, spin, vx, vy, y0;
  int side;
  bool round;
};

// Each draw advances the random source, so the order of these lines is part of the result: moving
// one changes all the values drawn after it.
std::vector<Particle> particlesFor(int seed) {
  static const QRgb palette[] = {0xFFFFC83D, 0xFF2E8B57, 0xFFE5484D, 0xFF3B82F6, 0xFFF59E0B, 0xFFEC4899};
  RandomSource r{uint32_t(seed)};
  std::vector<Particle> out;
  for (int i = 0; i < 18; ++i) {
    Particle p;
    p.side = r.nextInt(2) ? 1 : -1;
    p.y0 = 0.2 + 0.6 * r.nextDouble();
    // The sign is opposite to the side, so a piece flies inwards: from the right edge it travels
    // 0.25 to 0.8 widths to the left.
    p.vx = -p.side * (0.25 + 0.55 * r.nextDouble());
    // Negative is upwards. The piece starts by rising, and the quadratic term in paintEvent()
    // pulls it down again.
    p.vy = -(1.2 + 1.8 * r.nextDouble());
    // Stays below 0.15, so the division by (1 - delay) in paintEvent() never comes near zero.
    p.delay = 0.15 * r.nextDouble();
    p.size = 4 + 5 * r.nextDouble();
    const int sign = r.nextInt(2) ? 1 : -1;
    p.spin = sign * (3 + 5 * r.nextDouble());
    p.color = QColor::fromRgba(palette[r.nextInt(6)]);
    p.round = r.nextInt(2) != 0;
    out.push_back(p);
  }
  return out;
}

// A pairing not yet uncovered: a quiet card with three dots fading in.
class PendingRevealRow : public QWidget {
 public:
  explicit PendingRevealRow(QWidget* parent) : QWidget(parent) {
    // A card of 56 with 4 above and 4 below; paintEvent() takes the same 4 off at both ends.
    setFixedHeight(56 + 8);
    anim_.setDuration(900);
    anim_.setStartValue(0.25);
    anim_.setEndValue(0.7);
    anim_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Runs once and then rests at 0.7. While a row waits, its signature does not change, so an
    // in-place rebuild keeps the widget and the fade does not start over.
    anim_.start();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& t = themeOf(this);
    QPainterPath path;
    const QRectF r = QRectF(rect()).adjusted(0, 4, 0, -4);
    path.addRoundedRect(r, t.card.radius, t.card.radius);
    p.fillPath(path, withOpacity(surfaceHighestOf(t), 0.5));
    // Set after the card is filled, so only the dots fade and the card keeps its own tint.
    p.setOpacity(anim_.currentValue().toDouble());
    p.setFont(materialIconFont(28));
    p.setPen(onSurfaceVariantOf(t));
    p.drawText(r, Qt::AlignCenter, materialIconText(kit::icons::more));
  }

 private:
  QVariantAnimation anim_;
};

// An uncovered pairing growing into place, with a light sweep and a burst of
// confetti unless the user asked for reduced motion. Its progress comes from
// the moment it was uncovered, so a rebuild does not start it again.
class RevealIn : public QWidget {
 public:
  // The clock is kept by reference and must outlive this widget. startedMs must be a reading of
  // that same clock, as elapsed() subtracts one from the other.
  RevealIn(QWidget* tile, int seed, qint64 startedMs, const QElapsedTimer& clock, QWidget* parent)
      : QWidget(parent), startedMs_(startedMs), clock_(clock) {
    setObjectName(QStringLiteral("revealIn"));
    // Read once for the lifetime of the widget. With reduced motion the tile still grows and the
    // gold frame still glows; only the sweep and the confetti are left out.
    reduced_ = MotionPreference::reducedMotion();
    if (!reduced_) particles_ = particlesFor(seed);
    setProperty("kxEffects", !reduced_);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(tile);
    // The tile takes ownership of the effect, so effect_ is valid only as long as the tile is.
    effect_ = new QGraphicsOpacityEffect(tile);
    tile->setGraphicsEffect(effect_);
    frame_.setInterval(16);
    connect(&frame_, &QTimer::timeout, this, [this] { step(); });
    // Sets the pose before the first paint. A widget made more than 1.5 s after its start gets its
    // final pose here, and the timer is not started.
    step();
    if (elapsed() < 1500) frame_.start();
  }
  bool hasSweep() const { return !reduced_; }
  bool hasConfetti() const { return !reduced_ && !particles_.empty(); }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QWidget::paintEvent(e);
    const double ms = elapsed();
    const double v = std::clamp(easeOutBack(std::min(ms / 900.0, 1.0)), 0.0, 1.2);
    // The glow is 0 at both ends and strongest halfway: v = 0.5 gives 1, v = 0.9 gives 0.36. Where
    // the curve overshoots 1 the product turns negative, and the clamp leaves no frame.
    const double g = std::clamp(4 * v * (1 - v), 0.0, 1.0);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (g > 0) {
      const QColor gold = kugelixColorsOf(themeOf(this)).gold;
      p.setPen(QPen(withOpacity(gold, 0.55 * g), 2 + 4 * g));
      p.drawRoundedRect(QRectF(rect()).adjusted(3, 6, -3, -6), 12, 12);
    }
    if (reduced_) return;
    // The light band crossing between 35 % and 85 % of 1.5 s.
    const double sx = std::clamp((ms / 1500.0 - 0.35) / 0.5, 0.0, 1.0);
    // The band starts at 525 ms, stands in the middle at 900 ms and is through at 1275 ms. At
    // exactly 0 or 1 it lies outside the row, so drawing it is skipped.
    const double sv = easeInOut(sx);
    if (sv > 0 && sv < 1) {
      QPainterPath clip;
      clip.addRoundedRect(QRectF(rect()).adjusted(0, 4, 0, -4), 12, 12);
      p.setClipPath(clip);
      const double bandW = width() * 0.28;
      // Running from -2 to 2 carries the band fully past both edges. For a width of 400 the band
      // is 112 wide and its centre goes from -88 to 488, so it neither pops up nor vanishes inside
      // the card.
      const double align = 4 * sv - 2;
      const double cx = (align + 1) / 2 * (width() - bandW) + bandW / 2;
      QLinearGradient grad(cx - bandW / 2, 0, cx + bandW / 2, 0);
      grad.setColorAt(0, withOpacity(Qt::white, 0));
      grad.setColorAt(0.5, withOpacity(Qt::white, 0.45));
      grad.setColorAt(1, withOpacity(Qt::white, 0));
      p.save();
      // The origin moves to the middle of the band first, so the shear slants it around its centre
      // instead of pushing it sideways.
      p.translate(cx, height() / 2.0);
      p.shear(-0.35, 0);
      p.fillRect(QRectF(-bandW / 2, -height() / 2.0, bandW, height()), grad);
      p.restore();
      // The clip was set before save(), so restore() keeps it. It is lifted here because the
      // confetti may leave the rounded card, though not the widget.
      p.setClipping(false);
    }
    // The burst.
    const double t = std::min(ms / 1400.0, 1.0);
    // The burst ends at 1400 ms, 100 ms before the earliest stop of the frame timer, so a later
    // frame paints the row without confetti.
    if (t >= 1) return;
    for (const auto& pt : particles_) {
      // Each piece runs from 0 to 1 over the time left after its delay, so all of them end
      // together. A delay of 0.15 means a start at 210 ms.
      const double u = std::clamp((t - pt.delay) / (1 - pt.delay), 0.0, 1.0);
      if (u <= 0 || u >= 1) continue;
      const double x0 = pt.side > 0 ? width() : 0;
      const double x = x0 + pt.vx * width() * u;
      // With y0 = 0.5 and vy = -2 the piece is at 0.15 of the height when u = 0.5, and at 1.1,
      // below the row, when u = 1.
      const double y = pt.y0 * height() + pt.vy * height() * u + 2.6 * height() * u * u;
      // Opaque for the first 60 % of the flight, then fading evenly: u = 0.8 gives 0.5.
      const double o = u <= 0.6 ? 1 : std::clamp(1 - (u - 0.6) / 0.4, 0.0, 1.0);
      p.save();
      p.translate(x, y);
      // QPainter::rotate() takes degrees, while spin is in radians.
      p.rotate(pt.spin * u * 180 / M_PI);
      p.setPen(Qt::NoPen);
      p.setBrush(withOpacity(pt.color, o));
      if (pt.round) p.drawEllipse(QPointF(0, 0), pt.size / 2, pt.size / 2);
      else p.drawRect(QRectF(-pt.size / 2, -0.3 * pt.size, pt.size, 0.6 * pt.size));
      p.restore();
    }
  }

 private:
  double elapsed() const { return double(clock_.elapsed() - startedMs_); }
  // Growth is done with the layout's margins, so the tile is really laid out narrower and is not
  // just painted smaller. At a width of 400 it starts with 60 free on each side and 32 above. The
  // overshoot is capped at 1 here, since it would otherwise give negative margins.
  void step() {
    const double ms = elapsed();
    const double v = easeOutBack(std::min(ms / 900.0, 1.0));
    effect_->setOpacity(std::clamp(v, 0.0, 1.0));
    const double scale = 0.7 + 0.3 * std::min(v, 1.0);
    const int side = int((1 - scale) / 2 * width());
    const int rise = int(32 * (1 - std::min(v, 1.0)));
    layout()->setContentsMargins(side, rise, side, 0);
    update();
    // By then the growth (900 ms), the sweep (1275 ms) and the burst (1400 ms) are over, so the
    // pose just set is the final one.
    if (ms >= 1500) frame_.stop();
  }

  qint64 startedMs_;
  const QElapsedTimer& clock_;
  bool reduced_ = false;
  std::vector<Particle> particles_;
  QGraphicsOpacityEffect* effect_ = nullptr;
  QTimer frame_;
};

// The dash stands both for a missing team and for an id without a known name, for instance while
// the names are still loading.
QString nameOf(const QHash<QString, QString>& names, const std::optional<QString>& id) {
  if (!id) return QStringLiteral("—");
  return names.value(*id, QStringLiteral("—"));
}

}  // namespace

RoundMatchesView::RoundMatchesView(providers::ProviderContainer& c, QString tournamentId, int roundNo,
                                   RoundMatchesOptions options, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), round_(roundNo), opt_(options) {
  setObjectName(QStringLiteral("roundMatchesView"));
  // Must run before the first rebuild(), which may already stamp uncovered rows with this clock.
  clock_.start();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // Tiles wrap their names by their width: the bar follows from the rows and the size alone.
  scroll_ = new WrappingScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  newList();
  col->addWidget(scroll_);
  // With three pairings startReveal() shows the first, the first beat the second and the second
  // beat the third, which ends the reveal. The beat has to stop before rebuild(), since that
  // counts all rows as tiles only when the beat is inactive. revealSeq_ stays set, so the rows
  // keep their animated frames.
  connect(&revealBeat_, &Cadence::beat, this, [this] {
    ++revealed_;
    const int total = int(roundMatches_.size());
    if (revealed_ >= total) {
      revealBeat_.stop();
      providers::turnierProviders(c_).turnierRevealProvider().set(std::nullopt);
    }
    rebuild();
  });
  autoScrollTimer_.setSingleShot(true);
  connect(&autoScrollTimer_, &QTimer::timeout, this, [this] { autoScrollStep(); });
  watchAll();
  rebuild();
  if (opt_.autoScroll) QTimer::singleShot(0, this, [this] { scheduleAutoScroll(); });
}

RoundMatchesView::~RoundMatchesView() {
  // Disconnected first, so a provider that changes during the teardown no longer reaches this
  // view.
  for (auto& k : connections_) disconnect(k);
  const bool active = revealBeat_.isActive();
  revealBeat_.stop();
  if (active) {
    // Later, not while the screen is torn down; and not at all once the
    // providers are gone with their container.
    auto* reveal = &providers::turnierProviders(c_).turnierRevealProvider();
    QTimer::singleShot(0, reveal, [reveal] { reveal->set(std::nullopt); });
  }
}

// Lets go of everything watched so far and subscribes for the current tournament and options, so
// it must run after those fields have changed. held_ shares ownership of the providers for as long
// as they are watched.
void RoundMatchesView::watchAll() {
  for (auto& k : connections_) disconnect(k);
  connections_.clear();
  held_.clear();
  auto& tp = providers::turnierProviders(c_);
  auto& tour = providers::tournamentProviders(c_);
  auto& venues = providers::venueProviders(c_);
  auto hold = [this](auto ptr) {
    connections_.push_back(connect(ptr.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); }));
    held_.push_back(ptr);
  };
  hold(tp.turnierRoundMatchesProvider(tournamentId_));
  hold(tp.turnierTeamNamesProvider(tournamentId_));
  hold(tp.turnierTeamMembersProvider(tournamentId_));
  hold(tp.turnierTeamsProvider(tournamentId_));
  hold(tour.participantsStreamProvider(tournamentId_));
  hold(tour.tournamentsStreamProvider());
  hold(venues.laneLabelsProvider());
  connections_.push_back(
      connect(&tp.showTeamMemberNamesProvider(), &SettingsController::changed, this, [this] { scheduleRebuild(); }));
  connections_.push_back(
      connect(&c_.currentPlayerIdProvider(), &providers::Observable::changed, this, [this] { scheduleRebuild(); }));
  // Connected only on request, which is why setRound() watches anew when this option changes.
  if (opt_.revealPairings)
    connections_.push_back(
        connect(&tp.turnierRevealProvider(), &providers::Observable::changed, this, [this] { scheduleRebuild(); }));
}

void RoundMatchesView::setRound(const QString& tournamentId, int roundNo, RoundMatchesOptions options) {
  // Both comparisons need the old values, so they come before the fields are overwritten.
  const bool moved = tournamentId != tournamentId_ || roundNo != round_;
  const bool rewatch = tournamentId != tournamentId_ || options.revealPairings != opt_.revealPairings;
  tournamentId_ = tournamentId;
  round_ = roundNo;
  opt_ = options;
  if (moved) {
    // Must come before rebuild(), or the rows of the new round would be built as part of the old
    // round's reveal.
    cancelReveal();
    if (opt_.autoScroll) {
      // A new round is shown from its top, and the first automatic scroll goes down.
      scrollToEnd_ = true;
      scroll_->verticalScrollBar()->setValue(0);
      scheduleAutoScroll();
    }
  }
  if (rewatch) watchAll();
  rebuild();
}

void RoundMatchesView::scheduleRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // A direct rebuild, such as one from setRound() or a beat, clears the flag in the meantime;
    // the queued one then has nothing left to do.
    if (rebuildScheduled_) rebuild();
  });
}

void RoundMatchesView::rebuildNow() { rebuild(); }

// Remembers the sequence number so that rebuild() does not start the same reveal twice. The first
// pairing is uncovered at once, and the beat is needed only from two pairings on.
void RoundMatchesView::startReveal(int seq, int count) {
  revealSeq_ = seq;
  revealBeat_.stop();
  revealed_ = count > 0 ? 1 : 0;
  if (revealed_ < count) {
    revealBeat_.start();
  } else {
    QPointer<RoundMatchesView> self(this);
    // The record is cleared later because this call comes from within rebuild(), which is still
    // reading that provider.
    QTimer::singleShot(0, this, [self] {
      if (self) providers::turnierProviders(self->c_).turnierRevealProvider().set(std::nullopt);
    });
  }
}

// Forgetting the sequence number makes the rows plain tiles again. The shared record is cleared
// only if a reveal was running here, so one meant for another round is left alone.
void RoundMatchesView::cancelReveal() {
  const bool active = revealBeat_.isActive();
  revealBeat_.stop();
  revealSeq_.reset();
  revealStartedAt_.clear();
  if (active) {
    QPointer<RoundMatchesView> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) providers::turnierProviders(self->c_).turnierRevealProvider().set(std::nullopt);
    });
  }
}

// The scroll area takes ownership of the list. rebuild() takes the old list out before calling
// this, so that it can hide it and delete it later.
void RoundMatchesView::newList() {
  list_ = new QWidget;
  list_->setObjectName(QStringLiteral("roundMatchesList"));
  listLayout_ = new QVBoxLayout(list_);
  listLayout_->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::l);
  listLayout_->setSpacing(0);
  scroll_->setWidget(list_);
}

void RoundMatchesView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  rebuildScheduled_ = false;
  auto& tp = providers::turnierProviders(c_);
  auto& tour = providers::tournamentProviders(c_);
  auto& venues = providers::venueProviders(c_);
  const auto all = tp.turnierRoundMatchesProvider(tournamentId_)->value().valueOr({});
  const auto names = tp.turnierTeamNamesProvider(tournamentId_)->value().valueOr({});
  const auto members = tp.turnierTeamMembersProvider(tournamentId_)->value().valueOr({});
  const auto laneLabels = venues.laneLabelsProvider()->value().valueOr({});
  std::optional<db::Tournament> t;
  for (const auto& x : tour.tournamentsStreamProvider()->value().valueOr({}))
    if (x.id == tournamentId_) t = x;
  // 1. lanes
  const bool lanesAssignable = opt_.canEdit && t && t->assignLanesOnDraw.value_or(false) && t->venueId;
  // 2. member names
  const int teamSize = t ? int(t->teamSize.value_or(1)) : 1;
  // Completed or finished: what has no result was not played, nothing runs.
  const bool over = t && (t->status == db::TournamentStatus::completed || t->status == db::TournamentStatus::finished);
  // An explicit setting wins; without one the names show when the window is at least 600 wide.
  const auto setting = tp.showTeamMemberNamesProvider().value();
  // The line shows only what the team's name does not say already, so a team
  // of one under a name of its own shows its player in every team size.
  const bool showMembers = setting.value_or(window()->width() >= 600);
  // 3. lane choices
  std::vector<db::VenueLane> laneChoices;
  if (lanesAssignable) {
    auto lanes = venues.venueLanesProvider(*t->venueId);
    // rebuild() runs often; without this comparison each run would add one more connection to the
    // same lane provider. lanesHold_ also shares ownership of it.
    if (lanesHold_ != lanes) {
      lanesHold_ = lanes;
      connect(lanes.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); });
    }
    laneChoices = laneSheetChoices(lanes->value().valueOr({}), t->laneIds);
  }
  // 4. first-seen order
  roundMatches_.clear();
  for (const auto& m : all)
    if (m.roundNo == round_) {
      roundMatches_.push_back(m);
      // A match gets its number when it is first seen and keeps it, so matches arriving in another
      // order do not change the numbers passed to orderRoundMatches().
      if (!order_.contains(m.id)) order_.insert(m.id, orderCounter_++);
    }
  // 5. display order
  auto ordered = orderRoundMatches(roundMatches_, order_, laneLabels, t && t->assignLanesOnDraw.value_or(false));
  // Brackets that share the round's number (winners and losers, poules, the
  // A- and B-tournament) each stand under their heading.
  const int64_t system = t ? t->tournamentSystem.value_or(0) : 0;
  // The sort has to be stable: within a bracket the order found just before must remain.
  std::stable_sort(ordered.begin(), ordered.end(), [&](const auto& x, const auto& y) {
    return bracketRank(system, x.bracket) < bracketRank(system, y.bracket);
  });
  // 6. lock
  const bool locked = roundLocked(all, round_);
  // 7. reveal
  if (opt_.revealPairings) {
    const auto& rec = tp.turnierRevealProvider().get();
    // A record counts only for this tournament and round and only once per sequence number. While
    // the round has no matches the number is not taken over, so the reveal can still start in a
    // later rebuild.
    if (rec && rec->tournamentId == tournamentId_ && rec->roundNo == round_ && rec->seq != revealSeq_ &&
        !ordered.empty()) {
      revealStartedAt_.clear();
      startReveal(rec->seq, int(ordered.size()));
    }
  }
  // 8.
  const int asTiles = revealBeat_.isActive() ? revealed_ : int(ordered.size());
  // 9.
  const auto myTeams = teamsOfPlayer(c_.currentPlayerIdProvider().value().valueOr(std::nullopt),
                                     tour.participantsStreamProvider(tournamentId_)->value().valueOr({}),
                                     tp.turnierTeamsProvider(tournamentId_)->value().valueOr({}));
  const auto& th = themeOf(this);
  const auto& l = l10n();
  // The banner is only for those who may edit; other viewers see a locked round without it.
  const bool banner = locked && opt_.canEdit;
  // What each row shows; a row whose signature is unchanged keeps its widget.
  struct Row {
    QString id;
    // Must cover whatever makeRow() draws from the row. A value shown but not hashed would leave
    // the old widget standing after a change.
    size_t signature = 0;
    bool pending = false;
    bool bye = false;
    MatchTileData tile;
    QString byeName, byeSub;
    std::optional<QString> byeMembers, byeHint;  // as a tile shows its team's players
    QString heading;                             // a heading row over its bracket's matches
  };
  auto membersOf = [&](const std::optional<QString>& id) -> QStringList {
    return id ? members.value(*id) : QStringList();
  };
  std::vector<Row> rows;
  QString lastHeading;
  for (int j = 0; j < int(ordered.size()); ++j) {
    const auto& m = ordered[size_t(j)];
    // The matches are sorted by bracket, so a heading is due whenever its text changes. An empty
    // heading adds no row. From here on rows can be longer than ordered, and j counts matches, not
    // rows.
    if (const QString h = bracketHeading(system, m.bracket, l.language()); !h.isEmpty() && h != lastHeading) {
      Row head;
      head.id = QString::fromLatin1(kHeadingId) + h;
      head.heading = h;
      head.signature = qHashMulti(0, head.id, 4);
      rows.push_back(std::move(head));
      lastHeading = h;
    }
    Row r;
    r.id = m.id;
    // With five pairings and two uncovered, the indexes 2, 3 and 4 wait. Such a row carries no
    // names, so nothing about the pairing shows early.
    if (j >= asTiles) {
      r.pending = true;
      // The last number in the hash marks the sort of row: 1 waiting, 2 bye, 3 match, 4 heading.
      // When a pairing is uncovered, its id stays and its signature changes, so just that row is
      // replaced.
      r.signature = qHashMulti(0, m.id, 1);
      rows.push_back(std::move(r));
      continue;
    }
    if (!m.teamBId) {
      r.bye = true;
      r.byeName = nameOf(names, m.teamAId);
      r.byeSub = byeSubtitle(m, l.language());
      const auto ma = membersOf(m.teamAId);
      r.byeHint = membersTooltip(ma, teamSize, l.language());
      if (showMembers) r.byeMembers = membersLine(ma, r.byeName);
      r.signature =
          qHashMulti(0, m.id, 2, r.byeName, r.byeSub, r.byeMembers.value_or(QString()), r.byeHint.value_or(QString()));
      rows.push_back(std::move(r));
      continue;
    }
    MatchTileData& d = r.tile;
    d.nameA = nameOf(names, m.teamAId);
    d.nameB = nameOf(names, m.teamBId);
    const auto ma = membersOf(m.teamAId), mb = membersOf(m.teamBId);
    d.hintA = membersTooltip(ma, teamSize, l.language());
    d.hintB = membersTooltip(mb, teamSize, l.language());
    if (showMembers) {
      d.subtitleA = membersLine(ma, d.nameA);
      d.subtitleB = membersLine(mb, d.nameB);
    }
    if (m.scoreA) d.scoreA = int(*m.scoreA);
    if (m.scoreB) d.scoreB = int(*m.scoreB);
    d.winnerId = m.winnerTeamId;
    d.idA = m.teamAId;
    d.idB = m.teamBId;
    // A lane without a known label is left out rather than shown by its id.
    if (m.laneId && laneLabels.contains(*m.laneId)) d.laneLabel = laneLabels.value(*m.laneId);
    d.boxedScores = true;
    // A match without a winner is marked over once the tournament has ended and live before that;
    // with a winner it is neither.
    d.over = over && !m.winnerTeamId;
    d.live = !m.winnerTeamId && !over;
    d.animateScores = opt_.animateScores;
    // The tap handlers look up openLane_ and openResult_ at the moment of the tap, so a tile kept
    // through several rebuilds still acts on the newest data.
    const QString id = m.id;
    QPointer<RoundMatchesView> self(this);
    if (lanesAssignable)
      d.onLaneTap = [self, id] {
        if (self) self->openLane_(id);
      };
    const bool editable = resultEditable(m, locked, opt_.canEdit, opt_.allowPlayerEntry, myTeams);
    if (editable)
      d.onTap = [self, id] {
        if (self) self->openResult_(id);
      };
    // The mark stands for a missing value, so that missing and empty text give different
    // signatures.
    const auto text = [](const std::optional<QString>& v) { return v.value_or(QStringLiteral("\x01")); };
    // The handlers cannot be hashed, so the two flags that decide whether they exist stand in for
    // them. d.live needs no place here, as it follows from the winner and d.over.
    r.signature = qHashMulti(0, m.id, 3, d.nameA, d.nameB, text(d.hintA), text(d.hintB), text(d.subtitleA),
                             text(d.subtitleB), d.scoreA.value_or(-1), d.scoreB.value_or(-1), text(d.winnerId),
                             text(d.laneLabel), d.animateScores, lanesAssignable, editable, d.over);
    rows.push_back(std::move(r));
  }
  // Makes the widget for one row. It reads list_ when called, so after newList() the rows go into
  // the new list. The order of the checks matters: a heading or a waiting row has no tile data to
  // draw.
  auto makeRow = [&](const Row& r) -> QWidget* {
    if (!r.heading.isEmpty()) {
      auto* h = styledLabel(r.heading, th.text.titleSmall.withWeight(700), th, &ColorScheme::primary, list_);
      h->setObjectName(QStringLiteral("bracketHeading"));
      h->setContentsMargins(0, Spacing::s, 0, Spacing::xs);
      return h;
    }
    if (r.pending) {
      auto* row = new PendingRevealRow(list_);
      row->setObjectName(QStringLiteral("pending-") + r.id);
      return row;
    }
    QWidget* tile = nullptr;
    if (r.bye) {
      auto* card = new QWidget;
      card->setObjectName(QStringLiteral("byeTile"));
      card->setAttribute(Qt::WA_StyledBackground);
      card->setStyleSheet(
          QStringLiteral("#byeTile{background:%1;border-radius:%2px;}")
              .arg(th.card.color.isValid() ? th.card.color.name() : th.scheme.surfaceContainerLow.name())
              .arg(th.card.radius));
      auto* cl = new QHBoxLayout(card);
      cl->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
      cl->addWidget(iconLabel(kit::icons::rocket, 24, &ColorScheme::primary, th));
      auto* tc = new QVBoxLayout;
      tc->setSpacing(0);
      auto* name = styledLabel(r.byeName, th.text.bodyLarge, th, &AppThemeData::textColor);
      if (r.byeHint) name->setToolTip(*r.byeHint);
      tc->addWidget(name);
      if (r.byeMembers) {
        auto* members = styledLabel(*r.byeMembers, th.text.bodySmall, th, onSurfaceVariantOf);
        members->setObjectName(QStringLiteral("byeMembers"));
        tc->addWidget(members);
      }
      auto* sub = styledLabel(r.byeSub, th.text.bodySmall, th, onSurfaceVariantOf);
      sub->setObjectName(QStringLiteral("byeSubtitle"));
      tc->addWidget(sub);
      cl->addLayout(tc, 1);
      auto* wrap = new QWidget;
      auto* wl = new QVBoxLayout(wrap);
      wl->setContentsMargins(0, 4, 0, 4);
      wl->addWidget(card);
      tile = wrap;
    } else {
      auto* mt = new MatchTile(r.tile, th, l);
      mt->setObjectName(QStringLiteral("tile-") + r.id);
      tile = mt;
    }
    // Without a reveal in this round the tile stands in the list as it is, with no animated frame
    // around it.
    if (!revealSeq_) {
      tile->setParent(list_);
      return tile;
    }
    // Stamped only the first time. If a result replaces the row later, the new frame continues
    // from the old start and, after 1.5 s, shows its final pose.
    if (!revealStartedAt_.contains(r.id)) revealStartedAt_.insert(r.id, clock_.elapsed());
    auto* w = new RevealIn(tile, int(qHash(r.id)), revealStartedAt_.value(r.id), clock_, list_);
    w->setObjectName(QStringLiteral("reveal-") + r.id);
    return w;
  };

  std::map<QString, db::TournamentRoundMatch> byId;
  for (const auto& m : ordered) byId[m.id] = m;
  // The closure keeps its own copies because it outlives this call. It checks the match again
  // since openResult() can be called with any id, not just from a tile that offers the tap; false
  // means that no dialog was opened.
  openResult_ = [this, byId, names, locked, myTeams](const QString& id) {
    const auto it = byId.find(id);
    if (it == byId.end() || !it->second.teamBId) return false;
    if (!resultEditable(it->second, locked, opt_.canEdit, opt_.allowPlayerEntry, myTeams)) return false;
    RoundMatchResultDialog::show(this, c_, opt_.canEdit, it->second, nameOf(names, it->second.teamAId),
                                 nameOf(names, it->second.teamBId));
    return true;
  };
  openLane_ = [this, byId, lanesAssignable](const QString& id) {
    const auto it = byId.find(id);
    // A bye has no lane to assign, so it is refused like an unknown id.
    if (it == byId.end() || !lanesAssignable || !it->second.teamBId) return false;
    assignLane(id, it->second.laneId);
    return true;
  };

  // The same pairings in the same order (a result, a pairing uncovered): only
  // the rows that show something else are made again, in their place.
  bool inPlace = banner == lockedShown_ && revealSeq_ == rowsRevealSeq_ && rows.size() == rowWidgets_.size() &&
                 int(rows.size()) == shown_.size();
  // The ids are compared pair by pair, so a changed order counts as a difference too. A missing
  // row widget also leads to the full rebuild, as there would be nothing to replace.
  for (size_t j = 0; inPlace && j < rows.size(); ++j) inPlace = rows[j].id == shown_[int(j)] && rowWidgets_[j];
  if (inPlace) {
    pending_ = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
      // Counted before the signature check, because unchanged rows that still wait belong to the
      // total as well.
      pending_ += rows[j].pending;
      if (rows[j].signature == rowSignatures_[j]) continue;
      QWidget* next = makeRow(rows[j]);
      // The layout item that comes back belongs to the caller and is deleted at once; the old
      // widget is passed to discardLater() separately.
      delete listLayout_->replaceWidget(rowWidgets_[j], next);
      discardLater(rowWidgets_[j]);
      rowWidgets_[j] = next;
      rowSignatures_[j] = rows[j].signature;
    }
    return;
  }

  // Rebuild the list. The old rows leave with their list in one step: taking
  // each row out of the window walks the window's whole focus chain once per row.
  const int scrollPos = scroll_->verticalScrollBar()->value();
  if (QWidget* old = scroll_->takeWidget()) {
    old->hide();
    old->deleteLater();
  }
  newList();
  shown_.clear();
  rowWidgets_.clear();
  rowSignatures_.clear();
  // Records which reveal these rows were built for. A new or cancelled reveal changes how tiles
  // are framed, so the next rebuild then makes the whole list anew.
  rowsRevealSeq_ = revealSeq_;
  pending_ = 0;
  lockedShown_ = false;
  if (banner) {
    auto* bannerBox = new QWidget(list_);
    bannerBox->setObjectName(QStringLiteral("lockedBanner"));
    bannerBox->setAttribute(Qt::WA_StyledBackground);
    bannerBox->setStyleSheet(
        QStringLiteral("#lockedBanner{background:%1;border-radius:12px;}").arg(th.scheme.secondaryContainer.name()));
    auto* bl = new QHBoxLayout(bannerBox);
    bl->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    bl->addWidget(iconLabel(kit::icons::lock, 20, &ColorScheme::onSecondaryContainer, th));
    auto* txt = styledLabel(l(tx::roundLocked), th.text.bodyMedium, th, &ColorScheme::onSecondaryContainer);
    txt->setWordWrap(true);
    bl->addWidget(txt, 1);
    listLayout_->addWidget(bannerBox);
    listLayout_->addSpacing(Spacing::s);
    lockedShown_ = true;
  }
  for (const Row& r : rows) {
    shown_ << r.id;
    pending_ += r.pending;
    QWidget* w = makeRow(r);
    listLayout_->addWidget(w);
    rowWidgets_.emplace_back(w);
    rowSignatures_.push_back(r.signature);
  }
  listLayout_->addStretch(1);
  // Set after a turn of the event loop, so that the new rows can be laid out first. If the list
  // has become shorter, the scroll bar limits the value to its range.
  QTimer::singleShot(0, this, [this, scrollPos] { scroll_->verticalScrollBar()->setValue(scrollPos); });
}

// shown_ holds headings and matches together in display order; the prefix tells them apart here
// and in headings().
QStringList RoundMatchesView::shownMatchIds() const {
  QStringList out;
  for (const auto& id : shown_)
    if (!id.startsWith(QLatin1String(kHeadingId))) out << id;
  return out;
}

QStringList RoundMatchesView::headings() const {
  QStringList out;
  for (const auto& id : shown_)
    if (id.startsWith(QLatin1String(kHeadingId))) out << id.mid(int(qstrlen(kHeadingId)));
  return out;
}
int RoundMatchesView::pendingCount() const { return pending_; }
bool RoundMatchesView::lockedBannerShown() const { return lockedShown_; }
// False before the first rebuild has set the function, and whenever no dialog is opened.
bool RoundMatchesView::openResult(const QString& id) { return openResult_ && openResult_(id); }
bool RoundMatchesView::openLaneSheet(const QString& id) { return openLane_ && openLane_(id); }

// Restarts the 15 s pause from zero, so a change of round always gets the full pause before the
// list moves.
void RoundMatchesView::scheduleAutoScroll() {
  autoScrollTimer_.stop();
  autoScrollTimer_.start(15000);
}

void RoundMatchesView::autoScrollStep() {
  // The option may have been switched off while the timer ran; returning without a new start ends
  // the cycle.
  if (!opt_.autoScroll) return;
  auto* bar = scroll_->verticalScrollBar();
  const int m = bar->maximum();
  // Everything fits, so there is nothing to scroll; the next try in 15 s may find more rows.
  if (m <= 0) return scheduleAutoScroll();
  auto* a = new QPropertyAnimation(bar, "value", this);
  a->setDuration(2000);
  a->setEasingCurve(QEasingCurve::InOutCubic);
  a->setEndValue(scrollToEnd_ ? m : 0);
  QPointer<RoundMatchesView> self(this);
  // The direction turns only after the move has finished, and only then does the next pause begin.
  // Down, pause, up and pause thus take 34 s.
  connect(a, &QPropertyAnimation::finished, this, [self] {
    if (!self) return;
    self->scrollToEnd_ = !self->scrollToEnd_;
    self->scheduleAutoScroll();
  });
  a->start(QAbstractAnimation::DeleteWhenStopped);
}

// Reads the tournament and its lanes at the time of the call, and opens nothing if there is no
// venue to choose from.
void RoundMatchesView::assignLane(const QString& matchId, const std::optional<QString>& current) {
  std::optional<db::Tournament> t;
  for (const auto& x : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (x.id == tournamentId_) t = x;
  if (!t || !t->venueId) return;
  const auto lanes =
      laneSheetChoices(providers::venueProviders(c_).venueLanesProvider(*t->venueId)->value().valueOr({}), t->laneIds);
  QPointer<RoundMatchesView> self(this);
  kit::openDialog(
      this, QStringLiteral("laneSheet"),
      [lanes, current](AppDialog& d) -> QWidget* {
        const auto& th = theme();
        auto f = kit::makeDialogFrame(d, l10n()(texts::widgets::matchTileAssignLane), 360);
        f.title->setFont(th.text.titleMedium.withWeight(700).toFont(th.fontFamily));
        QPointer<AppDialog> dp(&d);
        // Each row closes the dialog with its value as the result: a lane's id, or the mark for no
        // lane.
        auto row = [&](const QString& label, char32_t icon, ThemeColor color, const QString& value, bool enabled) {
          auto* b =
              kit::makeButton(kit::ButtonKind::text, label,
                              {.icon = icon, .look = kit::ButtonLook::choiceRow, .color = color, .pointer = false});
          b->setObjectName(QStringLiteral("lane-") + value);
          b->setEnabled(enabled);
          QObject::connect(b, &QPushButton::clicked, &d, [dp, value] {
            if (dp) dp->finish(value);
          });
          f.body->addWidget(b);
        };
        for (const auto& lane : lanes) {
          const bool cur = current && *current == lane.id;
          row(lane.label, cur ? kit::icons::radioOn : kit::icons::radioOff,
              cur ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf), lane.id, true);
        }
        auto* line = new QFrame;
        line->setFrameShape(QFrame::HLine);
        f.body->addWidget(line);
        // Can be chosen only if the match has a lane to take away.
        row(l10n()(tx::noLaneSheet), kit::icons::block, onSurfaceVariantOf, QStringLiteral("__none__"),
            current.has_value());
        return f.root;
      },
      [self, matchId](std::optional<QVariant> v) {
        // No value means the sheet was closed without a choice and the lane stays. That differs
        // from the "__none__" choice, which removes it.
        if (!self || !v) return;
        const QString choice = v->toString();
        try {
          // The rows are not touched here; the new label appears when the matches provider reports
          // the change and a rebuild follows.
          providers::turnierProviders(self->c_).turnierRepositoryProvider().setMatchLane(
              matchId, choice == QStringLiteral("__none__") ? std::nullopt : std::optional<QString>(choice));
        } catch (...) {
          reportFailure(std::current_exception(), QStringLiteral("RoundMatchesView · lane"));
        }
      });
}

}  // namespace kx::turnierrun

#include "moc_round_matches_view.cpp"
