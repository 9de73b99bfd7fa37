/*
 * Shows one player's profile within one tournament: contact data, awards held, statistics and the
 * player's games. The constructor reads the player once and sets up the streams; any change in
 * them leads to rebuild(), which makes a new body from their current values. The helpers at the
 * top turn raw rows into display text and pick the player's awards without touching the screen.
 * The profile becomes the header of a lazy list, and the game rows below it are made from a copy
 * of the games that the list shares.
 */
#include "features/evaluation/player_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/ladder_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/pyramid/award_rules.h"
#include "features/evaluation/head_to_head_screen.h"
#include "shared/widgets/kit.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/tournament_routes.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/evaluation_texts.h"
#include "l10n/texts/ladder_texts.h"
#include "l10n/texts/pdf_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/body_states.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;
namespace lx = texts::ladder;
namespace px = texts::pdf;

namespace {

// A type of its own, so the choice cannot be mixed up with the italic flag before it in the
// parameter list of detailLabel().
enum class Selectable { no, yes };

// Wraps long text and takes its font family from the current theme. Profile texts can be selected
// by default; the game rows switch that off.
QLabel* detailLabel(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent,
                    bool italic = false, Selectable selectable = Selectable::yes) {
  const auto& theme = currentAppTheme();
  auto* l = new QLabel(text, parent);
  QFont f = style.toFont(theme.fontFamily);
  f.setItalic(italic);
  l->setFont(f);
  l->setWordWrap(true);
  // A selectable label lays its text out as a document, which a game row (a
  // list tile) neither needs nor can afford by the hundred.
  if (selectable == Selectable::yes) l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The palette, not a style sheet per label: each of those is parsed and
  // polished on its own. Opaque, as the style sheet's colour name drew it.
  setLabelColor(l, QColor(color.rgb()));
  return l;
}

QWidget* linearProgress(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  // An equal minimum and maximum put the bar into its busy state, which shows activity without a
  // percentage.
  bar->setRange(0, 0);
  bar->setTextVisible(false);
  bar->setFixedHeight(4);
  return bar;
}
}  // namespace

// A missing nickname and one of blanks only both give no line, so the caller adds no empty label.
// Otherwise the trimmed name is put in quotation marks, the opening one low.
std::optional<QString> nicknameLine(const std::optional<QString>& nickname) {
  const QString t = nickname.value_or(QString()).trimmed();
  if (t.isEmpty()) return std::nullopt;
  return QStringLiteral("\u201E") + t + QLatin1Char('"');
}

// Keeps the order of the awards.
std::vector<Award> awardsHeldBy(const std::vector<Award>& awards, const QString& playerId) {
  std::vector<Award> out;
  for (const auto& a : awards)
    for (const auto& w : a.winners)
      if (w.id == playerId) {
        out.push_back(a);
        // Ends only the search through the winners, so an award that lists the player twice is
        // still added once.
        break;
      }
  return out;
}

// Tells a game from the given player's side. If a challenger wins 21 : 15 and moves from place 8
// to 5, the challenger's subtitle starts "21 : 15   ·   #8 → #5". For the opponent, pushed from 5
// to 6, the same game reads "15 : 21   ·   #5 → #6".
PlayerGameLine playerGameLine(const GameWithPlayers& g, const QString& playerId, Language lang) {
  const auto& x = g.game;
  const bool challenger = x.challengerId == playerId;
  // Null when the other side's player row is absent; the title then shows a dash for the name.
  const db::Player* other = challenger ? g.opponent.get() : g.challenger.get();
  const int64_t own = challenger ? x.scoreChallenger : x.scoreOpponent;
  const int64_t theirs = challenger ? x.scoreOpponent : x.scoreChallenger;
  const int64_t before = challenger ? x.posChallengerBefore : x.posOpponentBefore;
  const int64_t after = challenger ? x.posChallengerAfter : x.posOpponentAfter;
  PlayerGameLine line;
  line.won = x.winnerId == playerId;
  // In local time and the app's language: a game just after midnight belongs to that day.
  line.title = formatDate(u"yMd", lang, x.playedAt) + QStringLiteral(" vs. ") +
               (other ? db::PlayerDisplayName::displayName(*other) : QStringLiteral("—"));
  line.subtitle = QString::number(own) + QStringLiteral(" : ") + QString::number(theirs) + QStringLiteral("   ·   #") +
                  QString::number(before) + QStringLiteral(" → #") + QString::number(after);
  // Notes go on a line of their own below the score.
  if (x.notes && !x.notes->isEmpty()) line.subtitle += QLatin1Char('\n') + *x.notes;
  return line;
}

PlayerDetailScreen::PlayerDetailScreen(providers::ProviderContainer& c, QString tournamentId, QString playerId,
                                       QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), playerId_(std::move(playerId)) {
  setObjectName(QStringLiteral("PlayerDetailScreen"));
  const auto& l = kit::l10n();
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("PlayerDetailPage"), .back = true});
  page_->setTitle(l(tx::playerProfile));
  // The player row is read once while the screen is open.
  try {
    // Two outcomes are kept apart: no such player leaves player_ empty and gives a blank body,
    // while an exception sets lookupFailed_ and gives an error body.
    player_ = providers::masterDataProviders(c).playersRepositoryProvider().findById(playerId_);
  } catch (const std::exception&) {
    lookupFailed_ = true;
  }
  auto& tp = providers::tournamentProviders(c);
  // From here on the members are used, since both id parameters were moved from.
  stats_ = tp.statsStreamProvider(tournamentId_);
  participants_ = tp.participantsStreamProvider(tournamentId_);
  // The awards need every game of the tournament, but only the few fields
  // the rules read; the full rows are read for this player's games only.
  awardGames_ = providers::ladderProviders(c).awardGamesProvider(tournamentId_);
  // This stream is created by the screen itself and narrowed to one player in one tournament.
  playerGames_ = std::make_shared<providers::StreamValue<std::vector<GameWithPlayers>>>(
      tp.gamesRepositoryProvider().watchForPlayer(playerId_, tournamentId_));
  weather_ = providers::featureProviders(c).weatherFeatureEnabledProvider();
  // The comparison needs a player for its first slot, so without one there is no button. It is
  // added here and not in rebuild(), which replaces only the body and would add another button on
  // each pass.
  if (player_) {
    h2h_ = kit::makeIconButton(kit::icons::compare, l(tx::headToHead),
                               {.parent = page_, .size = 24, .look = kit::IconButtonLook::glyph});
    h2h_->setObjectName(QStringLiteral("HeadToHeadButton"));
    connect(h2h_, &QToolButton::clicked, this, [this] { openHeadToHead(); });
    page_->addAction(h2h_);
  }
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // All five sources lead to the same full rebuild, as the awards combine four of them and the
  // game list uses the fifth.
  rebuilds_->watch({stats_.get(), participants_.get(), awardGames_.get(), playerGames_.get(), weather_.get()});
  rebuild();
}

void PlayerDetailScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Opens the comparison with this player in the left slot; the right one is still to be picked.
void PlayerDetailScreen::openHeadToHead() {
  if (player_) nav::screenHost().pushScreen(this, new HeadToHeadScreen(c_, *player_), {});
}

// Replaces the whole body on each pass. The checks go from the most basic outward: failed lookup,
// no player, values still on their way, and then the profile.
void PlayerDetailScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  body_ = nullptr;
  // Counted anew below, so that passes without awards end at zero.
  badges_ = 0;
  auto* host = page_->bodyWidget();
  if (lookupFailed_) {
    body_ = new ErrorState(theme, l, host);
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  if (!player_) {
    body_ = new QWidget(host);
    body_->setObjectName(QStringLiteral("NoPlayer"));
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  // Until the tournament's values first arrive (a turn after opening), a
  // spinner stands for the profile: building it with a bar in each section
  // only to build it again a turn later cost as much as the profile itself.
  const bool first = !shownWhole_;
  // The weather flag is not waited for, because the awards fall back to treating it as enabled.
  const bool arriving = stats_->value().isLoading() || participants_->value().isLoading() ||
                        awardGames_->value().isLoading() || playerGames_->value().isLoading();
  // Applies only before the first full profile. After that, a source without data shows a bar in
  // its own section and the rest of the profile stays.
  if (first && arriving) {
    body_ = kit::pendingState(false, theme, l, host);
    body_->setObjectName(QStringLiteral("PlayerDetailArriving"));
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  shownWhole_ = true;
  const db::Player& p = *player_;
  const QColor muted = theme.scheme.onSurfaceVariant;
  // A long ladder gives a player hundreds of games: their rows are built as
  // the list scrolls, under the profile as the list's header.
  auto* list = new kit::LazyColumn(host);
  list->setObjectName(QStringLiteral("PlayerDetailList"));
  list->column()->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  list->column()->setSpacing(Spacing::xs);
  // Has no parent yet; it is handed to the list as its header at the end.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("PlayerDetailBody"));
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  col->addWidget(detailLabel(db::PlayerDisplayName::formalName(p), theme.text.headlineSmall, theme.textColor, content));
  if (const auto nick = nicknameLine(p.nickname))
    col->addWidget(detailLabel(*nick, theme.text.titleMedium, theme.scheme.outline, content, true));
  if (p.email && !p.email->isEmpty())
    col->addWidget(detailLabel(*p.email, theme.text.bodyMedium, theme.textColor, content));
  if (p.phone && !p.phone->isEmpty())
    col->addWidget(detailLabel(*p.phone, theme.text.bodyMedium, theme.textColor, content));
  // Trimmed first, so that an entry of blanks does not leave a heading with nothing under it.
  const QString times = p.availability.value_or(QString()).trimmed();
  if (!times.isEmpty()) {
    col->addSpacing(12);
    col->addWidget(detailLabel(l(tx::usualTimes), theme.text.labelSmall, muted, content));
    col->addWidget(detailLabel(times, theme.text.bodyMedium, theme.textColor, content));
  }
  // The awards the player holds in this tournament, once everything they need has arrived.
  const auto& sv = stats_->value();
  const auto& pv = participants_->value();
  const auto& gv = awardGames_->value();
  // The three sources must all have data and there must be participants. Otherwise the trophies
  // section is simply absent, with no bar or message in its place.
  if (sv.hasData() && pv.hasData() && gv.hasData() && !pv.data->empty()) {
    const auto awards = computeAwards(*pv.data, *sv.data, *gv.data, l.language(), weather_->value().dataOr(true));
    const auto held = awardsHeldBy(*awards, p.id);
    if (!held.empty()) {
      col->addSpacing(12);
      col->addWidget(detailLabel(l(tx::tabTrophies), theme.text.labelSmall, muted, content));
      col->addSpacing(4);
      auto* wrap = new QWidget(content);
      auto* flow = new FlowLayout(6, 4, wrap);
      for (const auto& a : held) {
        auto* badge = new QLabel(materialIconText(a.icon.codePoint), wrap);
        // texts() knows the badges by this name and skips them, since their text is only an icon
        // glyph.
        badge->setObjectName(QStringLiteral("AwardBadge"));
        badge->setFixedSize(26, 26);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFont(materialIconFont(16));
        // The badge shows nothing but an icon, so the tooltip is where the award's title can be
        // read.
        badge->setToolTip(a.title);
        // A radius of 13 on a 26 square makes the badge round.
        badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 13px;").arg(a.color.name()));
        flow->addWidget(badge);
        ++badges_;
      }
      col->addWidget(wrap);
    }
  }
  // The club challenge rewards (each takes no space when there is nothing).
  col->addSpacing(16);
  // The view is made by name through the navigation layer, and a null result means there is
  // nothing to add.
  if (QWidget* w = nav::makePlayerView(QStringLiteral("BadgeShowcase"), c_, p.id, content)) col->addWidget(w);
  col->addSpacing(16);
  if (QWidget* w = nav::makePlayerView(QStringLiteral("PlayerSeasonHonors"), c_, p.id, content)) col->addWidget(w);
  // Statistics.
  col->addSpacing(16);
  col->addWidget(detailLabel(l(tx::statistics), theme.text.titleMedium, theme.textColor, content));
  col->addSpacing(8);
  // Four outcomes: an error, a bar while no data is there, the figures, or the no-games text when
  // the statistics hold no entry for this player.
  if (!sv.hasData()) {
    col->addWidget(sv.isError() ? static_cast<QWidget*>(new ErrorState(theme, l, content)) : linearProgress(content));
  } else if (const PlayerStats* s = sv.data->find(p.id)) {
    auto* wrap = new QWidget(content);
    wrap->setObjectName(QStringLiteral("StatsCells"));
    auto* flow = new FlowLayout(16, 4, wrap);
    const std::vector<std::pair<QString, int>> cells{{l(px::gamesLabel), s->played},
                                                     {l(px::winsShortLabel), s->wins},
                                                     {l(px::lossesShortLabel), s->losses},
                                                     {l(px::pointsForLabel), s->pointsFor},
                                                     {l(px::pointsAgainstLabel), s->pointsAgainst},
                                                     {l(px::diffLabel), s->diff()}};
    for (const auto& [label, value] : cells) {
      auto* cell = new QWidget(wrap);
      auto* cc = new QVBoxLayout(cell);
      cc->setContentsMargins(0, 0, 0, 0);
      cc->setSpacing(0);
      cc->addWidget(detailLabel(label, theme.text.labelSmall, muted, cell));
      cc->addWidget(detailLabel(QString::number(value), theme.text.titleLarge, theme.textColor, cell));
      flow->addWidget(cell);
    }
    col->addWidget(wrap);
  } else {
    col->addWidget(detailLabel(l(tx::noGames), theme.text.bodyMedium, theme.textColor, content));
  }
  // The player's games.
  col->addSpacing(24);
  col->addWidget(detailLabel(l(lx::gameHistory), theme.text.titleMedium, theme.textColor, content));
  col->addSpacing(8);
  const auto& mv = playerGames_->value();
  // Without data, or with an empty history, the message belongs to the header, and the list below
  // it gets no rows.
  if (!mv.hasData()) {
    col->addWidget(mv.isError() ? static_cast<QWidget*>(new ErrorState(theme, l, content)) : linearProgress(content));
  } else if (mv.data->empty()) {
    col->addWidget(detailLabel(l(tx::noGames), theme.text.bodyMedium, theme.textColor, content));
  }
  // A row's texts are made when the row is built: most of a long history is never scrolled to.
  const auto games =
      std::make_shared<const std::vector<GameWithPlayers>>(mv.hasData() ? *mv.data : std::vector<GameWithPlayers>{});
  // Rows are built while scrolling, when the stream may already hold another value. The callback
  // therefore owns a share of the copied games plus its own copies of the id and the language, and
  // refers to nothing in this screen.
  list->setRows(
      int(games->size()),
      [games, id = p.id, lang = l.language()](int i, QWidget* parent) -> QWidget* {
        // Read again for each row, because the theme reference of rebuild() is gone by the time a
        // row is built.
        const auto& theme = currentAppTheme();
        const PlayerGameLine line = playerGameLine((*games)[size_t(i)], id, lang);
        auto* row = new QWidget(parent);
        row->setObjectName(QStringLiteral("PlayerGameRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
        h->setSpacing(Spacing::l);
        auto* icon = new QLabel(materialIconText(line.won ? kit::icons::trophy : kit::icons::close), row);
        icon->setFont(materialIconFont(24));
        setLabelColor(icon, QColor((line.won ? theme.scheme.primary : withOpacity(theme.textColor, 0.38)).rgb()));
        h->addWidget(icon, 0, Qt::AlignVCenter);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(detailLabel(line.title, theme.text.bodyLarge, theme.textColor, row, false, Selectable::no));
        texts->addWidget(detailLabel(line.subtitle, theme.text.bodyMedium, theme.scheme.onSurfaceVariant, row, false,
                                     Selectable::no));
        h->addLayout(texts, 1);
        return row;
      },
      content);
  body_ = list;
  page_->bodyLayout()->addWidget(body_);
}

// Lists the non-empty label texts in the body apart from the award badges. Game rows not built yet
// have no labels, so a long history appears only as far as it has been built. The win and loss
// icons of the rows are labels too, and their glyphs are included.
QStringList PlayerDetailScreen::texts() const {
  QStringList out;
  if (!body_) return out;
  for (auto* l : body_->findChildren<QLabel*>())
    if (!l->text().isEmpty() && l->objectName() != QLatin1String("AwardBadge")) out << l->text();
  return out;
}

}  // namespace kx::evaluation

#include "moc_player_detail_screen.cpp"
