#include "shared/ladder/celebration.h"

#include <QApplication>
#include <QEasingCurve>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <map>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/weather/weather_attach.h"
#include "core/pyramid/award_rules.h"
#include "core/repositories/award_games.h"
#include "shared/ladder/ladder_support.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/count_up_label.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/soft_shadow.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace tx = texts::ladder;

namespace {

QLabel* whiteLabel(const QString& text, const TextStyle& style, double opacity, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* l = styledLabel(text, style, theme, ThemeColor::fixed(withOpacity(Qt::white, opacity)), parent);
  l->setAlignment(Qt::AlignHCenter);
  l->setWordWrap(true);
  // Laid out and drawn once: the confetti falls behind it on every frame.
  l->setGraphicsEffect(new KeptPicture(l));
  return l;
}

// A glowing circle with an icon: the trophy or the ascent badge.
class GlowBadge : public QWidget {
 public:
  GlowBadge(char32_t icon, int iconSize, QColor color, QWidget* parent)
      : QWidget(parent), icon_(icon), iconSize_(iconSize), color_(color) {
    setFixedSize(124, 124);
  }
  void setProgress(double t) {
    t_ = t;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    if (t_ < 1) return paintBadge(p);
    // Grown in, it stands still under the falling confetti: drawn once,
    // copied rectangle by rectangle of what a frame repaints.
    const QPixmap& still = still_.get(size(), devicePixelRatioF(), 0, [this](QPainter& q) { paintBadge(q); });
    copyEachRect(p, e->region(), QPointF(0, 0), still);
  }

 private:
  void paintBadge(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    const double s = QEasingCurve(QEasingCurve::OutElastic).valueForProgress(t_);
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(s, s);
    p.setOpacity(QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t_));
    QRadialGradient g(QPointF(0, 0), width() / 2.0);
    g.setColorAt(0, withOpacity(color_, 0.35));
    g.setColorAt(1, withOpacity(color_, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QPointF(0, 0), width() / 2.0, height() / 2.0);
    p.setPen(color_);
    p.setFont(materialIconFont(iconSize_));
    p.drawText(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), Qt::AlignCenter, materialIconText(icon_));
  }

  char32_t icon_;
  int iconSize_;
  QColor color_;
  double t_ = 0;
  CachedPicture still_;
};

}  // namespace

// Holds a card in its place in the column while the card itself is drawn
// shifted by an offset, so the layout does not move while it slides.
class SlideHolder : public QWidget {
 public:
  SlideHolder(QWidget* card, QWidget* parent) : QWidget(parent), card_(card) {
    card->setParent(this);
    setSizePolicy(card->sizePolicy());
  }
  void setOffset(QPoint o) {
    offset_ = o;
    place();
  }
  QPoint offset() const { return offset_; }
  QSize sizeHint() const override { return card_->sizeHint(); }
  QSize minimumSizeHint() const override { return card_->minimumSizeHint(); }
  bool hasHeightForWidth() const override { return card_->hasHeightForWidth(); }
  int heightForWidth(int w) const override { return card_->heightForWidth(w); }

 protected:
  void resizeEvent(QResizeEvent*) override { place(); }

 private:
  void place() { card_->setGeometry(rect().translated(offset_)); }
  QWidget* card_;
  QPoint offset_;
};

namespace {

class OpponentCard : public QFrame {
 public:
  OpponentCard(const db::Player& p, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("OpponentCard"));
    setStyleSheet(QStringLiteral("#OpponentCard { border-radius: 18px; border: 1px solid %1;"
                                 " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %2, stop:1 %3); }")
                      .arg(withOpacity(Qt::white, 0.3).name(QColor::HexArgb),
                           withOpacity(Qt::white, 0.18).name(QColor::HexArgb),
                           withOpacity(Qt::white, 0.06).name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
    row->setSpacing(Spacing::l);
    row->addWidget(PlayerInitialsAvatar::forPlayer(p, 28, currentAppTheme(), PlayerPhotoSource::standard(), this));
    auto* name = new ElidedLabel(db::PlayerDisplayName::displayName(p), this);
    QFont f = currentAppTheme().text.titleLarge.withWeight(700).toFont(currentAppTheme().fontFamily);
    f.setPixelSize(20);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    name->setFont(f);
    setLabelColor(name, ThemeColor::fixed(Qt::white), currentAppTheme());
    name->setObjectName(QStringLiteral("OpponentName"));
    row->addWidget(name, 1);
  }
};
}  // namespace

std::vector<Award> awardsOf(providers::ProviderContainer& c, const QString& tournamentId, bool weather) {
  auto& tp = providers::tournamentProviders(c);
  const auto participants = tp.tournamentsRepositoryProvider().getParticipants(tournamentId);
  const auto stats = tp.rankingRepositoryProvider().statsForTournament(tournamentId);
  const auto games = awardGamesForTournament(c.databaseProvider(), tournamentId);
  return *computeAwards(participants, stats, games, ladderLanguage(), weather);
}

AwardInputs readAwardInputs(providers::ProviderContainer& c, const QString& tournamentId, bool weather) {
  auto& tp = providers::tournamentProviders(c);
  AwardInputs in;
  in.tournamentId = tournamentId;
  in.weather = weather;
  c.databaseProvider().transaction([&] {
    in.participants = tp.tournamentsRepositoryProvider().getParticipants(tournamentId);
    in.stats = tp.rankingRepositoryProvider().statsForTournament(tournamentId);
    in.games = awardGamesForTournament(c.databaseProvider(), tournamentId);
  });
  return in;
}

std::vector<Award> awardsOf(const AwardInputs& in) {
  // Inputs around a save never repeat: the memo would only hash every game.
  return computeAwardsUncached(in.participants, in.stats, in.games, ladderLanguage(), in.weather);
}

void addRecordedGame(providers::ProviderContainer& c, AwardInputs& in, const QString& gameId) {
  auto& tp = providers::tournamentProviders(c);
  c.databaseProvider().transaction([&] {
    auto placed = awardGameInList(c.databaseProvider(), in.tournamentId, gameId);
    if (!placed) return;
    for (const auto& g : in.games)
      if (g.id == gameId) return;  // already read
    const QStringList players{placed->game.challengerId, placed->game.opponent->id};
    in.games.insert(in.games.begin() + std::ptrdiff_t(std::min(placed->index, in.games.size())),
                    std::move(placed->game));
    tp.rankingRepositoryProvider().restatePlayers(in.stats, in.tournamentId, players);
    in.participants = tp.tournamentsRepositoryProvider().getParticipants(in.tournamentId);
  });
}

std::vector<Award> newlyWonAwards(const std::vector<Award>& before, const std::vector<Award>& after,
                                  const QString& challengerId, const QString& opponentId) {
  std::map<int, QSet<QString>> winnersBefore;
  for (const auto& a : before) {
    auto& set = winnersBefore[int(a.kind)];
    for (const auto& w : a.winners) set.insert(w.id);
  }
  std::vector<Award> out;
  for (const auto& a : after) {
    const auto it = winnersBefore.find(int(a.kind));
    if (it == winnersBefore.end() || it->second.isEmpty()) continue;
    bool fresh = false;
    for (const auto& w : a.winners)
      if ((w.id == challengerId || w.id == opponentId) && !it->second.contains(w.id)) fresh = true;
    if (fresh) out.push_back(a);
  }
  return out;
}

namespace {
// What tells whether anything was written since: the rows this connection
// changed, commits of other connections and the newest rows of the tables
// the inputs read (for a file opened anew).
std::vector<int64_t> writeStamp(db::AppDatabase& db) {
  const auto r = db.select(
      QStringLiteral("SELECT total_changes(), (SELECT MAX(rowid) FROM games), (SELECT MAX(rowid) FROM players), "
                     "(SELECT MAX(rowid) FROM tournament_players)"));
  std::vector<int64_t> out;
  for (int i = 0; i < 4; ++i) out.push_back(r.empty() ? 0 : db::toInt(r.rows_[0][size_t(i)]));
  out.push_back(db::toInt(db.select(QStringLiteral("PRAGMA data_version")).scalar()));
  return out;
}

struct KeptInputs {
  const db::AppDatabase* db = nullptr;
  std::shared_ptr<AwardInputs> inputs;
};
KeptInputs& keptInputs() {
  static KeptInputs kept;
  return kept;
}
}  // namespace

std::shared_ptr<AwardInputs> awardInputsForSave(providers::ProviderContainer& c, const QString& tournamentId,
                                                bool weather) {
  auto& db = c.databaseProvider();
  auto& kept = keptInputs();
  const auto stamp = writeStamp(db);
  if (kept.inputs && kept.db == &db && kept.inputs->tournamentId == tournamentId && kept.inputs->weather == weather &&
      kept.inputs->writeStamp == stamp)
    return kept.inputs;
  kept = {};
  auto inputs = std::make_shared<AwardInputs>(readAwardInputs(c, tournamentId, weather));
  inputs->writeStamp = stamp;
  return inputs;
}

bool awardInputsCurrent(providers::ProviderContainer& c, const AwardInputs& inputs) {
  return !inputs.writeStamp.empty() && inputs.writeStamp == writeStamp(c.databaseProvider());
}

std::vector<Award> awardsAfterSave(providers::ProviderContainer& c, const std::shared_ptr<AwardInputs>& inputs,
                                   const QString& gameId) {
  auto& kept = keptInputs();
  kept = {};
  addRecordedGame(c, *inputs, gameId);
  inputs->writeStamp = writeStamp(c.databaseProvider());
  kept = {&c.databaseProvider(), inputs};
  return awardsOf(*inputs);
}

void celebrate(QWidget* host, providers::ProviderContainer& c, const CelebrationSetup& s) {
  if (!host) return;
  try {
    auto& tp = providers::tournamentProviders(c);
    if (countGamesForTournament(c.databaseProvider(), s.tournamentId) > 4) {
      const auto after = s.awardsAfter ? *s.awardsAfter : awardsOf(c, s.tournamentId, s.weather);
      auto fresh = newlyWonAwards(s.awardsBefore, after, s.challengerId, s.opponentId);
      if (!fresh.empty()) {
        nav::screenHost().pushScreen(host, new TrophyCelebrationScreen(std::move(fresh)), {});
        return;
      }
    }
    if (!s.currentPlayerId || s.currentPlayerId->isEmpty()) return;
    std::optional<int64_t> before;
    if (*s.currentPlayerId == s.challengerId) before = s.challengerRowBefore;
    else if (*s.currentPlayerId == s.opponentId) before = s.opponentRowBefore;
    if (!before) return;
    const auto participants = tp.tournamentsRepositoryProvider().getParticipants(s.tournamentId);
    if (participants.empty()) return;
    const TournamentWithPlayer* mine = &participants.front();
    for (const auto& p : participants)
      if (p.participant.playerId == *s.currentPlayerId) {
        mine = &p;
        break;
      }
    if (mine->participant.playerId != *s.currentPlayerId || mine->participant.currentRow >= *before) return;
    const int64_t row = mine->participant.currentRow;
    std::vector<db::Player> above;
    if (row > 1)
      for (const auto& p : participants)
        if (p.participant.currentRow == row - 1) above.push_back(p.player);
    nav::screenHost().pushScreen(host, new AscentCelebrationScreen(int(row), std::move(above)), {});
  } catch (const std::exception&) {
    // The game is stored; a celebration that cannot be worked out is left out.
  }
}

void celebrateAfterSave(QWidget* host, providers::ProviderContainer& c, CelebrationSetup setup,
                        std::shared_ptr<AwardInputs> inputs, const QString& gameId,
                        const std::optional<QString>& venueId) {
  struct Waiting {
    QPointer<QWidget> host;
    CelebrationSetup setup;
    std::shared_ptr<AwardInputs> inputs;
    std::optional<QString> weather;
    bool weatherSettled = false, due = false, done = false;
  };
  auto w = std::make_shared<Waiting>();
  w->host = host;
  w->setup = std::move(setup);
  w->inputs = std::move(inputs);
  providers::ProviderContainer* container = &c;
  const auto go = [w, container, gameId] {
    if (w->done || !w->due || !w->weatherSettled) return;
    w->done = true;
    if (w->weather && w->setup.weather && w->inputs && w->setup.awardsAfter) {
      // The awards after, as they stand with the game's weather.
      try {
        for (auto& g : w->inputs->games)
          if (g.id == gameId) g.weather = w->weather;
        w->setup.awardsAfter = awardsOf(*w->inputs);
      } catch (const std::exception&) {
        w->setup.awardsAfter.reset();
      }
    }
    if (w->host) celebrate(w->host, *container, w->setup);
  };
  providers::venueProviders(c).attachVenueWeather(
      venueId,
      [w, container, gameId](const QString& weather) {
        if (attachWeather(container->databaseProvider(), WeatherRows::games, {gameId}, weather) > 0)
          w->weather = weather;
      },
      [w, go] {
        w->weatherSettled = true;
        go();
      });
  QTimer::singleShot(LadderMetrics::celebrationMs, qApp, [w, go] {
    w->due = true;
    go();
  });
}

std::vector<CelebrationConfetti> makeConfetti(int count, bool ascent) {
  auto* r = QRandomGenerator::global();
  const auto colors = CelebrationPalette::confetti(ascent);
  std::vector<CelebrationConfetti> out;
  for (int i = 0; i < count; ++i) {
    CelebrationConfetti p;
    p.x = r->generateDouble();
    p.size = 6 + 9 * r->generateDouble();
    p.color = colors[size_t(r->bounded(6))];
    p.phase = r->generateDouble();
    p.speed = 0.7 + 0.9 * r->generateDouble();
    p.sway = (r->generateDouble() - 0.5) * 0.22;
    p.spin = 1 + 4 * r->generateDouble();
    p.circle = r->bounded(2) == 0;
    out.push_back(p);
  }
  return out;
}

// ---- award card ----

namespace {

// The award's round badge: a diagonal gradient of its colour, its icon in
// white, and a glow in the colour at 50 % around it.
class AwardBadge : public QWidget {
 public:
  static constexpr int kDisc = 52, kGlow = 9;
  AwardBadge(char32_t icon, QColor color, QWidget* parent) : QWidget(parent), icon_(icon), color_(std::move(color)) {
    setObjectName(QStringLiteral("AwardBadge"));
    setFixedSize(kDisc + 2 * kGlow, kDisc + 2 * kGlow);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    const double r = kDisc / 2.0, outer = r + kGlow;
    QRadialGradient halo(c, outer);
    halo.setColorAt(r / outer * 0.9, withOpacity(color_, 0.5));
    halo.setColorAt(1, withOpacity(color_, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, outer, outer);
    QLinearGradient fill(c - QPointF(r, r), c + QPointF(r, r));
    fill.setColorAt(0, color_);
    fill.setColorAt(1, alphaBlend(withOpacity(Qt::black, 0.3), color_));
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
    p.setFont(materialIconFont(26));
    p.setPen(Qt::white);
    p.drawText(QRectF(c - QPointF(r, r), QSizeF(kDisc, kDisc)), Qt::AlignCenter, materialIconText(icon_));
  }

 private:
  char32_t icon_;
  QColor color_;
};

}  // namespace

AwardCard::AwardCard(const Award& a, const AppThemeData& theme, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("AwardCard"));
  value_ = awardValueText(a);
  // The award's tint over the surface of the moment.
  kit::bindStyleSheet(
      this,
      [color = a.color](const AppThemeData& t) {
        return QStringLiteral(
                   "#AwardCard { border-radius: 16px; border: 1px solid %1;"
                   " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %2, stop:1 %3); }")
            .arg(withOpacity(color, 0.35).name(QColor::HexArgb),
                 alphaBlend(withOpacity(color, 0.18), t.scheme.surface).name(),
                 alphaBlend(withOpacity(color, 0.05), t.scheme.surface).name());
      },
      theme);
  auto* row = new QHBoxLayout(this);
  // The badge's glow takes part of the margin and of the gap beside it.
  row->setContentsMargins(Spacing::l - AwardBadge::kGlow, Spacing::m - AwardBadge::kGlow / 2, Spacing::l,
                          Spacing::m - AwardBadge::kGlow / 2);
  row->setSpacing(0);
  auto* badge = new AwardBadge(a.icon.codePoint, a.color, this);
  row->addWidget(badge);
  row->addSpacing(std::max(0, Spacing::m - AwardBadge::kGlow));
  auto* text = new QVBoxLayout;
  text->setSpacing(Spacing::xxs);
  auto* title = styledLabel(a.title, KugelixTextStyles::cardTitle(theme), theme, &AppThemeData::textColor, this);
  title->setObjectName(QStringLiteral("AwardTitle"));
  text->addWidget(title);
  text->addWidget(styledLabel(a.subtitle, KugelixTextStyles::subtleCaption(theme), theme,
                              &KugelixTextStyles::subtleCaptionColor, this));
  auto* winners = new QHBoxLayout;
  winners->setSpacing(Spacing::xs);
  QStringList names;
  for (size_t i = 0; i < a.winners.size(); ++i) {
    if (i < 3)
      winners->addWidget(PlayerInitialsAvatar::forPlayer(a.winners[i], 11, theme, PlayerPhotoSource::standard(), this));
    names << db::PlayerDisplayName::displayName(a.winners[i]);
  }
  auto* who = styledLabel(names.join(QStringLiteral(", ")), theme.text.labelLarge.withWeight(600), theme,
                          &AppThemeData::textColor, this);
  who->setObjectName(QStringLiteral("AwardWinners"));
  who->setWordWrap(true);
  winners->addWidget(who, 1);
  text->addSpacing(Spacing::xs);
  text->addLayout(winners);
  row->addLayout(text, 1);
  // A number counts up; a text (a score, the weather) stands as it is.
  QLabel* value = nullptr;
  if (a.valueText) {
    value = new QLabel(value_, this);
  } else {
    value = new CountUpLabel(a.value.value_or(0), a.decimals, a.prefix, a.suffix, CountUpLabel::kDefaultMs, this);
  }
  value->setTextFormat(Qt::PlainText);
  value->setFont(theme.text.headlineSmall.withWeight(800).toFont(theme.fontFamily));
  setLabelColor(value, ThemeColor::shaded(a.color, awardAccentOnSurface), theme);
  value->setObjectName(QStringLiteral("AwardValue"));
  row->addSpacing(Spacing::m);
  row->addWidget(value);
  // The card casts a shadow in the award's colour (the badge paints its own
  // glow: an effect inside this one would not be drawn). Its blurred picture
  // is made once, and the card is drawn from a picture of itself while it
  // stands still: the confetti falls past the card on every frame.
  setGraphicsEffect(new SoftShadow(this, {withOpacity(a.color, 0.16), 12 * 2, QPointF(0, 4), true},
                                   QStringLiteral("award-card"), [this](QPainter& p) {
                                     p.setPen(Qt::NoPen);
                                     p.setBrush(Qt::black);
                                     p.drawRoundedRect(QRectF(rect()), 16, 16);
                                   }));
}

QString AwardCard::valueText() const { return value_; }

// ---- the celebration frame ----

namespace {
// The scrolling column: paints the shadows of the cards in it whose own
// shadow effect was switched off.
class ShadowColumn : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    for (auto* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (auto* shadow = qobject_cast<SoftShadow*>(child->graphicsEffect());
          shadow && !shadow->isEnabled() && child->isVisible())
        shadow->drawBeneath(&p, QRectF(child->geometry()));
  }
};

// Switches off the effects inside `content` that a picture of it can stand
// for (a picture of a widget that holds another effect is not drawn whole);
// the cards' shadows their column paints. Answers false, with nothing
// switched off, when an effect of another kind is there.
bool offEffectsWithin(QWidget* content) {
  std::vector<QGraphicsEffect*> off;
  for (auto* w : content->findChildren<QWidget*>()) {
    auto* fx = w->graphicsEffect();
    if (!fx || !fx->isEnabled()) continue;
    if (qobject_cast<SoftShadow*>(fx)) {
      if (!dynamic_cast<ShadowColumn*>(w->parentWidget())) return false;
    } else if (auto* kept = qobject_cast<KeptPicture*>(fx); !kept || kept->opacity() < 1) {
      return false;
    }
    off.push_back(fx);
  }
  for (auto* fx : off) fx->setEnabled(false);
  return true;
}

// Where a piece is at a point of the loop, how far it has turned (degrees)
// and the box it is drawn in.
struct PiecePlace {
  QPointF at;
  double turn;
  QRect box;
};
PiecePlace placeOf(const CelebrationConfetti& c, double progress, double w, double h) {
  const double f = std::fmod(c.phase + c.speed * progress, 1.0);
  const QPointF at((c.x + c.sway * f) * w, f * (h + 60) - 30);
  // A dot's radius or a turning strip's half diagonal, and a pixel for the
  // smoothing of its edge.
  const double half = (c.circle ? c.size / 2 : c.size * 0.56) + 1;
  return {at, f * c.spin * 360, QRectF(at.x() - half, at.y() - half, 2 * half, 2 * half).toAlignedRect()};
}
}  // namespace

CelebrationScreen::CelebrationScreen(bool ascent, QWidget* parent) : QWidget(parent), ascent_(ascent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  pieces_ = makeConfetti(ascent ? 80 : 70, ascent);
  // 20 frames a second: a falling piece moves a few pixels a frame, and the
  // celebration stays below 3 % of a core while it is seen.
  confetti_ = new LoopMotion(this, 20);
  // Each frame repaints where each piece was and where it is, as one
  // rectangle a piece: a region of few rectangles costs little to clip to.
  confetti_->setArea([this] {
    const double progress = confettiProgress();
    lastPieces_.resize(pieces_.size());
    std::vector<QRegion> parts;
    parts.reserve(pieces_.size());
    for (size_t i = 0; i < pieces_.size(); ++i) {
      const QRect now = placeOf(pieces_[i], progress, width(), height()).box;
      // A piece that wrapped round from the bottom to the top is two places.
      const QRect was = lastPieces_[i];
      if (!was.isNull() && std::abs(was.center().y() - now.center().y()) < height() / 2) parts.emplace_back(was | now);
      else parts.push_back(QRegion(was) + now);
      lastPieces_[i] = now;
    }
    // Joined pairwise: adding each to the whole would go over all the
    // rectangles gathered so far, once a piece.
    for (size_t step = 1; step < parts.size(); step *= 2)
      for (size_t i = 0; i + step < parts.size(); i += 2 * step) parts[i] += parts[i + step];
    if (parts.empty()) return QRegion();
    // Behind a card the pieces do not show.
    if (still_) parts.front() -= still_->solidRegion().translated(standing_->pos());
    return parts.front();
  });
  entry_.setStartValue(0.0);
  entry_.setEndValue(1.0);
  entry_.setDuration(ascent ? 900 : 650);
  entry_.start();
  // Everything over the confetti is drawn from one picture of it once it
  // stands still: a frame copies the ground and that picture where the
  // pieces pass instead of repainting the cards, texts and scroll area.
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  auto* standing = standing_ = new QWidget(this);
  standing->setObjectName(QStringLiteral("CelebrationContent"));
  // Off until then: an effect inside another one is not drawn.
  still_ = new KeptPicture(standing);
  still_->setEnabled(false);
  standing->setGraphicsEffect(still_);
  fill->addWidget(standing);
  confetti_->setOnFrame([this, standing] {
    if (!stillTried_ && settled()) {
      stillTried_ = true;
      still_->setEnabled(offEffectsWithin(standing));
    }
  });
  auto* outer = new QVBoxLayout(standing);
  outer->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
  auto* content = new ShadowColumn(scroll);
  column_ = new QVBoxLayout(content);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  scroll->setWidget(content);
  outer->addWidget(scroll, 1);
}

bool CelebrationScreen::settled() const {
  if (entry_.state() == QAbstractAnimation::Running) return false;
  const auto numbers = findChildren<CountUpLabel*>();
  return std::none_of(numbers.begin(), numbers.end(), [](const CountUpLabel* n) { return n->isCounting(); });
}

void CelebrationScreen::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // The ground is drawn once; the confetti falls over a copy of it, taken
  // rectangle by rectangle of what a frame repaints.
  const QPixmap& ground = ground_.get(
      size(), devicePixelRatioF(), 0,
      [this](QPainter& q) {
        QLinearGradient bg(0, 0, 0, height());
        bg.setColorAt(0, ascent_ ? CelebrationColors::ascentTop() : CelebrationColors::trophyTop());
        bg.setColorAt(1, ascent_ ? CelebrationColors::ascentBottom() : CelebrationColors::trophyBottom());
        q.fillRect(rect(), bg);
        if (ascent_) {
          const QRectF box((width() - width() * 0.95) / 2, 0, width() * 0.95, height() * 0.7);
          QRadialGradient glow(QPointF(box.center().x(), 0), box.height() * 0.95);
          glow.setColorAt(0, withOpacity(Qt::white, 0.2));
          glow.setColorAt(1, withOpacity(Qt::white, 0));
          q.fillRect(box, glow);
        }
      },
      true);
  copyEachRect(p, e->region(), QPointF(0, 0), ground);
  const double progress = confettiProgress();
  const QRect dirty = e->region().boundingRect();
  const qreal dpr = devicePixelRatioF();
  if (sprites_.size() != pieces_.size() || spritesDpr_ != dpr) {
    sprites_.assign(pieces_.size(), {});
    spritesDpr_ = dpr;
  }
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const auto& c = pieces_[i];
    const PiecePlace place = placeOf(c, progress, width(), height());
    if (!dirty.intersects(place.box)) continue;
    // Each piece is drawn once at each of a few turns (a strip looks the
    // same turned half round, a dot at every turn), then copied.
    const int step = c.circle ? 0 : int(std::lround(std::fmod(place.turn, 180.0) / (180.0 / kTurns))) % kTurns;
    QPixmap& sprite = sprites_[i][size_t(step)];
    if (sprite.isNull()) {
      const int side = int(std::ceil(c.size * (c.circle ? 1.0 : 1.12))) + 2;
      sprite = QPixmap(QSize(side, side) * dpr);
      sprite.setDevicePixelRatio(dpr);
      sprite.fill(Qt::transparent);
      QPainter q(&sprite);
      q.setRenderHint(QPainter::Antialiasing);
      q.setPen(Qt::NoPen);
      q.setBrush(withOpacity(c.color, 0.9));
      q.translate(side / 2.0, side / 2.0);
      if (c.circle) {
        q.drawEllipse(QPointF(0, 0), c.size / 2, c.size / 2);
      } else {
        q.rotate(step * 180.0 / kTurns);
        q.drawRect(QRectF(-c.size / 2, -c.size / 4, c.size, c.size / 2));
      }
    }
    const double half = sprite.width() / dpr / 2;
    p.drawPixmap(QPointF(std::round(place.at.x() - half), std::round(place.at.y() - half)), sprite);
  }
}

void CelebrationScreen::finishEntry() {
  entry_.setCurrentTime(entry_.duration());
  for (auto* n : findChildren<CountUpLabel*>()) n->finish();
  update();
}

double CelebrationScreen::confettiProgress() const { return confetti_ ? confetti_->phase(ascent_ ? 6000 : 5000) : 0; }

void CelebrationScreen::close() {
  delete confetti_;
  confetti_ = nullptr;
  entry_.stop();
  nav::screenHost().popScreen(this);
}

TrophyCelebrationScreen::TrophyCelebrationScreen(std::vector<Award> awards, QWidget* parent)
    : CelebrationScreen(false, parent), awards_(std::move(awards)) {
  setObjectName(QStringLiteral("TrophyCelebrationScreen"));
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  auto* badge = new GlowBadge(kit::icons::trophy, 80, CelebrationPalette::trophyGold(), this);
  connect(&entry_, &QVariantAnimation::valueChanged, badge,
          [badge](const QVariant& v) { badge->setProgress(v.toDouble()); });
  column_->addWidget(badge, 0, Qt::AlignHCenter);
  column_->addSpacing(14);
  auto* title = whiteLabel(awards_.size() == 1 ? l(tx::trophyOne) : l(tx::trophyOther),
                           theme.text.headlineMedium.withWeight(700), 1.0, this);
  title->setObjectName(QStringLiteral("CelebrationTitle"));
  column_->addWidget(title);
  column_->addSpacing(Spacing::sm);
  auto* sub = whiteLabel(l(tx::trophySubtitle), theme.text.bodyMedium, 0.78, this);
  sub->setObjectName(QStringLiteral("CelebrationSubtitle"));
  column_->addWidget(sub);
  column_->addSpacing(22);
  for (const auto& a : awards_) {
    column_->addWidget(new AwardCard(a, theme, this));
    column_->addSpacing(Spacing::s);
  }
  column_->addStretch(1);
  auto* close = new QPushButton(l(tx::close), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setProperty("filled", true);
  close->setGraphicsEffect(new KeptPicture(close));  // the confetti falls behind it
  connect(close, &QPushButton::clicked, this, [this] { CelebrationScreen::close(); });
  standing_->layout()->addWidget(close);
}

AscentCelebrationScreen::AscentCelebrationScreen(int newRow, std::vector<db::Player> opponents, QWidget* parent)
    : CelebrationScreen(true, parent), row_(newRow), opponents_(std::move(opponents)) {
  setObjectName(QStringLiteral("AscentCelebrationScreen"));
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  auto* badge = new GlowBadge(kit::icons::trendingUp, 76, CelebrationPalette::ascentGold(), this);
  connect(&entry_, &QVariantAnimation::valueChanged, badge,
          [badge](const QVariant& v) { badge->setProgress(v.toDouble()); });
  column_->addWidget(badge, 0, Qt::AlignHCenter);
  column_->addSpacing(Spacing::l);
  auto* title = whiteLabel(l(tx::ascentTitle), theme.text.headlineMedium.withWeight(800), 1.0, this);
  title->setObjectName(QStringLiteral("CelebrationTitle"));
  column_->addWidget(title);
  column_->addSpacing(Spacing::sm);
  subtitle_ = opponents_.empty() ? l(tx::ascentTop) : l(tx::ascentWelcome) + QString::number(row_) + QLatin1Char('.');
  auto* sub = whiteLabel(subtitle_, theme.text.bodyMedium, 0.78, this);
  sub->setObjectName(QStringLiteral("CelebrationSubtitle"));
  column_->addWidget(sub);
  column_->addSpacing(28);
  std::vector<KeptPicture*> fades;
  if (!opponents_.empty()) {
    QFont hf = theme.text.titleSmall.withWeight(600).toFont(theme.fontFamily);
    hf.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    auto* heading = whiteLabel(l(tx::newOpponents), theme.text.titleSmall.withWeight(600), 0.9, this);
    heading->setFont(hf);
    heading->setObjectName(QStringLiteral("OpponentsHeading"));
    column_->addWidget(heading);
    column_->addSpacing(14);
    for (const auto& p : opponents_) {
      auto* card = new OpponentCard(p, this);
      card->setProperty("playerId", p.id);
      // Faded in from a picture of the card, which stays once it stands.
      auto* fade = new KeptPicture(card);
      fade->setOpacity(0);
      card->setGraphicsEffect(fade);
      fades.push_back(fade);
      auto* holder = new SlideHolder(card, this);
      revealHolders_.push_back(holder);
      column_->addSpacing(Spacing::sm);
      column_->addWidget(holder);
    }
  }
  column_->addStretch(1);
  reveal_.setStartValue(0.0);
  reveal_.setEndValue(1.0);
  reveal_.setDuration(600 * int(opponents_.size()) + 700);
  revealFades_ = fades;
  showReveal(0);
  connect(&reveal_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { showReveal(v.toDouble()); });
  QPointer<AscentCelebrationScreen> self(this);
  if (MotionPreference::reducedMotion()) {
    showReveal(1);  // the cards stand in their places at once
  } else {
    QTimer::singleShot(700, this, [self] {
      if (self && self->isVisible()) self->reveal_.start();
    });
  }
  auto* next = new QPushButton(l(tx::continueButton), this);
  next->setObjectName(QStringLiteral("ContinueButton"));
  next->setProperty("filled", true);
  next->setGraphicsEffect(new KeptPicture(next));  // the confetti falls behind it
  connect(next, &QPushButton::clicked, this, [this] {
    reveal_.stop();
    CelebrationScreen::close();
  });
  standing_->layout()->addWidget(next);
}

}  // namespace kx

namespace kx {

void AscentCelebrationScreen::finishEntry() {
  CelebrationScreen::finishEntry();
  showReveal(1);
}

double AscentCelebrationScreen::revealShare(int index, double value) {
  const double s = std::min(double(index) * 0.18, 0.92), e = std::min(s + 0.32, 1.0);
  const double u = std::clamp((value - s) / (e - s), 0.0, 1.0);
  return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(u);
}

bool AscentCelebrationScreen::settled() const { return revealed_ && CelebrationScreen::settled(); }

void AscentCelebrationScreen::showReveal(double value) {
  revealed_ = revealed_ || value >= 1 || revealFades_.empty();
  for (size_t i = 0; i < revealFades_.size(); ++i) {
    const double k = revealShare(int(i), value);
    revealFades_[i]->setOpacity(k);
    // Even cards come from the left, odd ones from the right, both a little from below.
    if (i < revealHolders_.size())
      revealHolders_[i]->setOffset(
          QPoint(int(std::lround((1 - k) * 48 * (i % 2 == 0 ? -1 : 1))), int(std::lround((1 - k) * 8))));
  }
}

QPoint AscentCelebrationScreen::cardOffset(int index) const {
  return index >= 0 && index < int(revealHolders_.size()) ? revealHolders_[size_t(index)]->offset() : QPoint();
}

double AscentCelebrationScreen::cardOpacity(int index) const {
  return index >= 0 && index < int(revealFades_.size()) ? revealFades_[size_t(index)]->opacity() : 0;
}

}  // namespace kx

#include "moc_celebration.cpp"
