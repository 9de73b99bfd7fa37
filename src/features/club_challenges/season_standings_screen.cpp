/*
 * Ranks the members of one season and shows a season chooser, an honour board and the current
 * player's rank card. Data flows one way: a change in a watched provider leads to rebuild, which
 * replaces the whole body, settles on a season and computes its standings. The honour board is
 * built from stored award rows but the cards below it from the scores, so the two are separate
 * sources and need not agree. finalize works on the season id that rebuild stored last. Cards are
 * built later, while the user scrolls, so they read from a shared copy instead of the screen's own
 * fields.
 */
#include "features/club_challenges/season_standings_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QImage>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "core/auth/action_offers.h"
#include "core/challenges/reward_ranks.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_motion.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/motion.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

// Both callers pass 1 to 3: the board filters its award rows to those ranks, and standingCard asks
// only for positions up to 3. The theme colour covers any other value.
QColor medalColor(int64_t rank, const AppThemeData& theme) {
  switch (rank) {
    case 1: return QColor(0xFF, 0xC1, 0x07);
    case 2: return QColor(0xB0, 0xBE, 0xC5);
    case 3: return QColor(0xCD, 0x7F, 0x32);
    default: return theme.scheme.primary;
  }
}

// The disc of one medalist: a radial shine in the medal colour with a glow.
class MedalDisc : public QWidget {
 public:
  // The 16 extra pixels leave 8 on each side for the glow. The champion's disc of 46 gives a
  // widget of 62, the others' disc of 40 one of 56.
  MedalDisc(int64_t rank, const QColor& color, QWidget* parent)
      : QWidget(parent), rank_(rank), color_(color), side_(rank == 1 ? 46 : 40) {
    setFixedSize(side_ + 16, side_ + 16);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = rect().center();
    // The glow keeps its full strength up to 0.7 of its radius, which ends just under the rim of
    // the disc painted over it: 0.7 * 31 = 21.7 against a disc radius of 23. What remains visible
    // is the fade outside the rim.
    QRadialGradient glow(c, side_ / 2.0 + 8);
    glow.setColorAt(0.7, withOpacity(color_, 0.6));
    glow.setColorAt(1, withOpacity(color_, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, side_ / 2.0 + 8, side_ / 2.0 + 8);
    // The shine starts up and to the left of the centre by a fifth of the side, so the disc looks
    // lit from that corner.
    QRadialGradient fill(c - QPointF(side_ * 0.2, side_ * 0.2), side_ * 0.75);
    QColor light = color_;
    // Moves each channel 40 % of the way to white, so a channel of 0.5 becomes 0.7 and a full one
    // stays at 1.
    light = QColor::fromRgbF(light.redF() + (1 - light.redF()) * 0.4, light.greenF() + (1 - light.greenF()) * 0.4,
                             light.blueF() + (1 - light.blueF()) * 0.4);
    fill.setColorAt(0, light);
    fill.setColorAt(1, color_);
    p.setBrush(fill);
    p.drawEllipse(c, side_ / 2.0, side_ / 2.0);
    p.setPen(Qt::white);
    p.setFont(materialIconFont(rank_ == 1 ? 26 : 22));
    p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::trophy));
  }

 private:
  int64_t rank_;
  QColor color_;
  int side_;
};

// The champion's name, with a white gleam sweeping across it every 2600 ms
// (not with reduced motion, where it stays gold).
class ChampionName : public ElidedLabel {
 public:
  ChampionName(const QString& text, QWidget* parent) : ElidedLabel(text, parent) {
    // The motion preference is read once, here. With reduced motion shimmer_ stays null, which
    // shimmering() reads as standing still, and the property is left unset.
    if (MotionPreference::reducedMotion()) return;
    shimmer_ = new LoopMotion(this, 24);
    setProperty("gleams", true);
  }
  bool shimmering() const { return shimmer_ && shimmer_->running(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const qreal dpr = devicePixelRatioF();
    const QString t = shownText();
    const int w = fontMetrics().horizontalAdvance(t);
    // Text, font and ink go into the cache key because the lambda draws from them; size and pixel
    // ratio are passed beside it. Anything new that the lambda depends on must join the key, or an
    // old picture could be shown.
    const QColor ink = palette().color(QPalette::WindowText);
    // The text is laid out once; a frame lays the gleam over a copy of it.
    const QPixmap& text = text_.get(size(), dpr, qHash(t) ^ qHash(font().key()) ^ ink.rgba(), [&](QPainter& p) {
      p.setRenderHint(QPainter::TextAntialiasing);
      p.setFont(font());
      p.setPen(ink);
      p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, t);
    });
    // The frame is kept between paints and allocated again only when the picture's pixel size
    // differs. The pixel ratio lets the painter below work in the widget's own coordinates.
    if (frame_.size() != text.size()) {
      frame_ = QImage(text.size(), QImage::Format_ARGB32_Premultiplied);
      frame_.setDevicePixelRatio(dpr);
    }
    // The previous frame must go first: drawing the text over it would thicken the soft glyph
    // edges, and the gleam would colour whatever was left behind.
    frame_.fill(Qt::transparent);
    {
      QPainter p(&frame_);
      p.drawPixmap(0, 0, text);
      const QColor gold(0xFF, 0xC1, 0x07);
      // At rest the whole gradient lies far to the left. For a text 200 wide it runs from -2000 to
      // -1800, and a gradient continues with its end colour beyond its last stop, so the text
      // comes out in plain gold.
      const double shift =
          shimmering() ? gleamShift(shimmer_->phase(kShimmerMs), w) : -10.0 * w;  // at rest the gleam is off the text
      QLinearGradient g(shift, 0, shift + w, 0);
      g.setColorAt(0.35, gold);
      g.setColorAt(0.5, Qt::white);
      g.setColorAt(0.65, gold);
      // SourceAtop keeps the alpha already in the frame and takes the colour from the gradient.
      // The fill covers the full rectangle, yet only the glyphs change and the space around them
      // stays transparent.
      p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
      p.fillRect(rect(), g);
    }
    QPainter(this).drawImage(0, 0, frame_);
  }

 private:
  LoopMotion* shimmer_ = nullptr;
  CachedPicture text_;
  QImage frame_;
};

// One member's line in the standings.
QWidget* standingCard(const StandingEntry& e, int pos, const QHash<QString, QString>& names, const AppThemeData& theme,
                      const QColor& muted, QWidget* parent);

// The honour board of a crowned season.
class HonorBoard : public QFrame {
 public:
  // `enter`: the medalists grow in one after another.
  HonorBoard(const std::vector<const db::ClubChallengeSeasonAward*>& rows, const QHash<QString, QString>& names,
             bool enter, QWidget* parent)
      : QFrame(parent) {
    // The rows are pointers into the caller's award list and are read only during construction.
    // The labels take their texts here and the entrance callback captures no award, so the board
    // does not depend on that list later.
    setObjectName(QStringLiteral("HonorBoard"));
    const auto& l = ccL10n();
    const auto theme = kugelixThemeData();
    const QColor gold(0xFF, 0xC1, 0x07);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    head->addWidget(iconLabel(kit::icons::premium, 30, gold, this));
    auto* title = styledLabel(l(tx::honorBoard).toUpper(), theme.text.titleMedium.withWeight(900), theme,
                              &AppThemeData::textColor, this);
    // The letter spacing is added to the font the label already has, so that the family, size and
    // weight from styledLabel survive.
    QFont f = title->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    title->setFont(f);
    head->addWidget(title);
    head->addWidget(iconLabel(kit::icons::premium, 30, gold, this));
    head->addStretch(1);
    col->addLayout(head);
    std::vector<const db::ClubChallengeSeasonAward*> medal;
    std::optional<Timestamp> crowned;
    // One pass does two jobs: it collects the medalists and finds the latest earnedAt for the
    // footer. Rows of rank 4 and below count for the date too.
    for (auto* r : rows) {
      if (r->rank >= 1 && r->rank <= 3) medal.push_back(r);
      if (!crowned || crowned->isBefore(r->earnedAt)) crowned = r->earnedAt;
    }
    // The sort is stable, so members who share a rank keep the order of the award rows.
    std::stable_sort(medal.begin(), medal.end(), [](auto* a, auto* b) { return a->rank < b->rank; });
    for (size_t i = 0; i < medal.size(); ++i) {
      const auto* m = medal[i];
      const QColor mc = medalColor(m->rank, theme);
      auto* rowWidget = new QWidget(this);
      rowWidget->setObjectName(QStringLiteral("MedalistRow"));
      auto* row = new QHBoxLayout(rowWidget);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(12);
      row->addWidget(new MedalDisc(m->rank, mc, rowWidget));
      // A player who is missing from the names is shown by id, so the row never loses its
      // medalist.
      const QString shown = names.value(m->playerId, m->playerId);
      ElidedLabel* name = m->rank == 1 ? new ChampionName(shown, rowWidget) : new ElidedLabel(shown, rowWidget);
      name->setObjectName(QStringLiteral("MedalistName"));
      // Names are free text; as plain text, a name that contains tags appears as typed and is not
      // rendered as markup.
      name->setTextFormat(Qt::PlainText);
      name->setFont(
          (m->rank == 1 ? theme.text.headlineSmall : theme.text.titleLarge).withWeight(800).toFont(theme.fontFamily));
      setLabelColor(name, m->rank == 1 ? gold.lighter(115) : theme.textColor);
      row->addWidget(name, 1);
      row->addWidget(styledLabel(l.countPlural(m->points, tx::pointSuffixOne, tx::pointsSuffix),
                                 theme.text.titleSmall.withWeight(700), theme, mc, rowWidget));
      col->addWidget(rowWidget);
      // The height is asked for inside the callback because the row has not been laid out yet
      // while the constructor runs. Index and count go along so that medalistPose can give each
      // row its own place in the sequence.
      if (enter)
        // The champion's name gleams while it grows in: its picture is taken at every frame.
        playEntrance(
            rowWidget, kHonorEntranceMs,
            [rowWidget, i, n = int(medal.size())](double t) { return medalistPose(int(i), n, t, rowWidget->height()); },
            0, m->rank == 1);
    }
    const Language lang = l.language();
    // Counts every award row of the season, not just the medalists: with 12 rows and 3 medals the
    // footer speaks of 12.
    QString foot = l.countPlural(rows.size(), tx::participantSuffixOne, tx::participantsSuffix);
    if (crowned) foot += QStringLiteral(" · ") + l(tx::crownedOn) + formatDate(u"yMMMMEEEEd", lang, crowned->toLocal());
    auto* footer = styledLabel(foot, theme.text.bodySmall, theme, onSurfaceVariantOf, this);
    footer->setObjectName(QStringLiteral("HonorFooter"));
    footer->setAlignment(Qt::AlignCenter);
    col->addWidget(footer);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(0xFF, 0xC1, 0x07);
    QPainterPath path;
    // The inset of 1 leaves room for the border: a pen of 1.5 reaches 0.75 beyond the path and
    // would be cut at the widget's edge otherwise.
    path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
    p.fillPath(path, kugelixThemeData().card.color);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, withOpacity(gold, 0.16));
    g.setColorAt(1, withOpacity(gold, 0));
    p.fillPath(path, g);
    p.setPen(QPen(withOpacity(gold, 0.55), 1.5));
    p.drawPath(path);
  }
};

}  // namespace

ChallengeSeasonStandingsScreen::ChallengeSeasonStandingsScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeSeasonStandingsScreen"));
  auto& area = s_.area();
  // The screen keeps the providers as members because rebuild reads them again on each run, long
  // after this constructor has returned.
  seasons_ = area.clubChallengeSeasonsProvider();
  challenges_ = area.clubChallengesProvider();
  scores_ = area.clubChallengeScoresProvider();
  awards_ = area.clubChallengeSeasonAwardsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // Permissions and the current player are watched along with the data, since they decide whether
  // the crown button and the rank card appear.
  rebuilds_->watch({seasons_.get(), challenges_.get(), scores_.get(), awards_.get(), players_.get(),
                    &c.permissionsProvider(), &c.currentPlayerIdProvider()});
  // The page has to exist before the first rebuild, which clears its actions and adds the body to
  // its layout.
  page_ = themedPage(this, QStringLiteral("SeasonStandingsPage"), ccL10n()(tx::seasonStandings));
  rebuild();
}

void ChallengeSeasonStandingsScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// The wish is stored even if no season has this id; rebuild then shows the first season and looks
// for the id again the next time.
void ChallengeSeasonStandingsScreen::chooseSeason(const QString& id) {
  chosen_ = id;
  rebuilds_->rebuildNow();
}

void ChallengeSeasonStandingsScreen::finalize() {
  const auto org = s_.organizationId();
  if (!org || !shownSeason_) return;
  // The season is looked up afresh, as the list may have changed since the last rebuild. If it is
  // gone, nothing is asked.
  const db::ClubChallengeSeason* season = nullptr;
  for (const auto& s : kit::listOf(seasons_))
    if (s.id == *shownSeason_) season = &s;
  if (!season) return;
  const auto& l = ccL10n();
  // The answer arrives after this method has returned. The callback therefore holds the screen
  // through a QPointer and takes org and id by value, because the season pointer refers to a list
  // that may be replaced while the question is open.
  QPointer<ChallengeSeasonStandingsScreen> self(this);
  kit::confirm(this,
               brandedQuestion(QStringLiteral("FinalizeSeasonDialog"), l(tx::finalizeSeason),
                               l(tx::finalizeSeasonText).arg(season->name), l(tx::crown), false),
               [self, org = *org, id = season->id](bool yes) {
                 if (!yes || !self) return;
                 // The success message depends on the guarded call having gone through. The screen
                 // is tested again after the store call, before it is used as the place for the
                 // message.
                 if (runGuarded(QStringLiteral("ChallengeSeasonStandingsScreen finalize"),
                                [&] { self->s_.store().finalizeSeason(org, id); }))
                   if (self) showSuccess(self, ccL10n()(tx::seasonCrowned));
               });
}

void ChallengeSeasonStandingsScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const QColor muted = onSurfaceVariantOf(theme);
  // Everything that the accessors report is reset first, so an early return cannot leave a button,
  // medalists or standings of the previous build behind.
  page_->clearActions();
  finalize_ = nullptr;
  boardShown_ = false;
  rankCardShown_ = false;
  medalists_.clear();
  standings_.clear();
  // The signal that leads here can come from the season box, which is a child of this body. The
  // body is handed to discardLater and not deleted on the spot, with that handler possibly still
  // running.
  if (body_) discardLater(body_);
  body_ = new QWidget(page_->bodyWidget());
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(16, 12, 16, 0);
  col->setSpacing(Spacing::m);
  page_->bodyLayout()->addWidget(body_, 1);
  const auto& seasons = kit::listOf(seasons_);
  if (seasons.empty()) {
    shownSeason_.reset();
    auto* t = styledLabel(l(tx::noSeasonYet), theme.text.bodyLarge, theme, onSurfaceVariantOf, body_);
    t->setObjectName(QStringLiteral("NoSeasons"));
    t->setAlignment(Qt::AlignCenter);
    col->addWidget(t, 1);
    applyKugelixInputs(this);
    return;
  }
  // Without a choice, or with one that no longer exists, the first season of the list is shown.
  // The pointer leads into the provider's list and is used within this call only.
  const db::ClubChallengeSeason* season = &seasons.front();
  if (chosen_)
    for (const auto& s : seasons)
      if (s.id == *chosen_) season = &s;
  shownSeason_ = season->id;
  // A score entry names its challenge, not its season, so the ids of the season's challenges are
  // collected first and tell the scoring which entries belong here.
  QStringList ids;
  for (const auto& c : kit::listOf(challenges_))
    if (c.seasonId == season->id) ids << c.id;
  std::vector<SeasonScoreEntry> entries;
  for (const auto& s : kit::listOf(scores_)) entries.push_back({s.challengeId, s.playerId, s.points});
  standings_ = ChallengeScoring::seasonStandings(ids, entries);
  std::vector<const db::ClubChallengeSeasonAward*> rows;
  for (const auto& a : kit::listOf(awards_))
    if (a.seasonId == season->id) rows.push_back(&a);
  QHash<QString, QString> names;
  for (const auto& p : kit::listOf(players_)) names.insert(p.id, db::PlayerDisplayName::displayName(p));

  // While no permissions have been delivered the pointer is null and the button is left out; their
  // arrival triggers another rebuild.
  const auto& perms = s_.container().permissionsProvider().value().data;
  if (perms && auth::offers(QStringLiteral("challenges.finalizeSeason"), perms->user()) && !s_.readOnly()) {
    finalize_ = kit::makeIconButton(kit::icons::premium, l(tx::finalizeSeason),
                                    {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    finalize_->setObjectName(QStringLiteral("FinalizeSeasonButton"));
    // A permitted user sees the button even for a season without scores, but cannot press it, as
    // there is nobody to crown.
    finalize_->setEnabled(!standings_.empty());
    connect(finalize_, &QToolButton::clicked, this, &ChallengeSeasonStandingsScreen::finalize);
    page_->addAction(finalize_);
  }

  // One scrolling column: the board and the rank card leave no room for the
  // list in a small window otherwise.
  // The standings are built as they scroll near, under the season, the board and the rank card.
  auto* lazy = themedLazyColumn(body_, col, QMargins(0, 0, 0, 16), Spacing::m);
  // Created without a parent: both ways out below hand it to the lazy column as the part above the
  // rows. A new early return after this line must do the same.
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(Spacing::m);
  auto* box = new QComboBox(content);
  box->setObjectName(QStringLiteral("SeasonBox"));
  for (const auto& s : seasons) box->addItem(s.name, s.id);
  // The box listens to activated, which Qt sends for a user's choice and not for an index set in
  // code. With currentIndexChanged, a later change from code could lead back into chooseSeason and
  // another rebuild.
  box->setCurrentIndex(box->findData(season->id));
  connect(box, &QComboBox::activated, this, [this, box](int i) { chooseSeason(box->itemData(i).toString()); });
  list->addWidget(box);

  if (!rows.empty()) {
    for (auto* r : rows)
      if (r->rank >= 1 && r->rank <= 3) medalists_.push_back({r->rank, r->playerId});
    // Same filter and same stable order as on the board, so medalists() lists the players as the
    // board shows them.
    std::stable_sort(medalists_.begin(), medalists_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The board enters once per season shown, not on every re-read.
    const bool enter = enteredBoard_ != season->id;
    // Only the last season with a board is remembered. Going from season A to B and back to A
    // plays the entrance again if both have boards; a re-read of A alone does not.
    enteredBoard_ = season->id;
    list->addWidget(new HonorBoard(rows, names, enter, content));
    boardShown_ = true;
  }
  // The card needs a current player who has an entry in these standings. Its rank follows from the
  // points of this season alone.
  if (const auto me = s_.playerId()) {
    for (const auto& e : standings_) {
      if (e.playerId != *me) continue;
      list->addWidget(
          new RankProgressCard(RewardRanks::rankProgress(e.points), l(tx::yourRank), e.points, theme, content));
      rankCardShown_ = true;
    }
  }
  // The box stays available here, and so does a board that has award rows, so the user can still
  // switch to another season.
  if (standings_.empty()) {
    auto* t = styledLabel(l(tx::noSeasonScores), theme.text.bodyLarge, theme, onSurfaceVariantOf, content);
    t->setObjectName(QStringLiteral("NoSeasonScores"));
    t->setAlignment(Qt::AlignCenter);
    list->addSpacing(24);
    list->addWidget(t);
    lazy->setRows(0, {}, content);
    applyKugelixInputs(this);
    return;
  }
  struct Rows {
    std::vector<StandingEntry> standings;
    QHash<QString, QString> names;
  };
  // Rows are built while scrolling, when the locals of this call are gone and a later rebuild may
  // have cleared standings_. The shared copy keeps them valid. names is moved from here, so
  // nothing after this line may use it.
  auto lines = std::make_shared<Rows>(Rows{standings_, std::move(names)});
  lazy->setRows(
      int(standings_.size()),
      [lines, theme, muted](int i, QWidget* parent) {
        // The position is the row's index plus one, so members with equal points still get
        // consecutive positions.
        return standingCard(lines->standings[size_t(i)], i + 1, lines->names, theme, muted, parent);
      },
      content);
  applyKugelixInputs(this);
}

namespace {

// Declared in the first unnamed namespace and defined here. Both blocks are the same namespace
// within one source file, which is why rebuild can call it from in between.
QWidget* standingCard(const StandingEntry& e, int pos, const QHash<QString, QString>& names, const AppThemeData& theme,
                      const QColor& muted, QWidget* parent) {
  const auto& l = ccL10n();
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("StandingCard"));
  // The id selector keeps the background on the card itself; a bare rule would pass it on to the
  // labels inside.
  card->setStyleSheet(QStringLiteral("#StandingCard { background: %1; border-radius: 12px; }")
                          .arg((pos == 1 ? theme.scheme.primaryContainer : theme.card.color).name()));
  auto* row = new QHBoxLayout(card);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(16);
  auto* badge = new QLabel(card);
  badge->setFixedSize(40, 40);
  badge->setAlignment(Qt::AlignCenter);
  // A radius of 20 on a badge of 40 makes a circle. The trophy is black in every theme because the
  // medal colours below it do not change with the theme either.
  if (pos <= 3) {
    badge->setStyleSheet(
        QStringLiteral("background: %1; border-radius: 20px; color: black;").arg(medalColor(pos, theme).name()));
    badge->setFont(materialIconFont(18));
    badge->setText(materialIconText(kit::icons::trophy));
  } else {
    badge->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px; color: %2;")
                             .arg(surfaceHighestOf(theme).name(), muted.name()));
    badge->setText(QString::number(pos));
  }
  row->addWidget(badge);
  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  auto* name = styledLabel(names.value(e.playerId, e.playerId), theme.text.bodyLarge.withWeight(600), theme,
                           &AppThemeData::textColor, card);
  name->setObjectName(QStringLiteral("StandingName"));
  name->setTextFormat(Qt::PlainText);
  text->addWidget(name);
  text->addWidget(styledLabel(l.countPlural(e.points, tx::pointSuffixOne, tx::pointsSuffix) + QStringLiteral(" · ") +
                                  l.countPlural(e.count, tx::challengeSuffixOne, tx::challengesSuffix),
                              theme.text.bodyMedium, theme, muted, card));
  row->addLayout(text, 1);
  // The title goes by position alone, without looking at the awards, so the leader carries it in a
  // season that has not been crowned as well.
  if (pos == 1)
    row->addWidget(
        styledLabel(l(tx::seasonChampion), theme.text.labelSmall.withWeight(700), theme, &ColorScheme::primary, card));
  // Some totals have no rank; the card then simply ends without a badge.
  if (const auto rank = RewardRanks::rankForPoints(e.points))
    row->addWidget(new RewardBadgeWidget(*rank, 30, false, card));
  return card;
}

}  // namespace

}  // namespace kx::clubchallenges

#include "moc_season_standings_screen.cpp"
