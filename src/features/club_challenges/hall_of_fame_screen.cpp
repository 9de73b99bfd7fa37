/*
 * Turns live lists of legends, team achievements and season awards into one scrolling page of
 * cards. The constructor takes its provider handles, gives them to a single scheduler and builds
 * the page once; a later change to a watched list leads back to the same rebuild(). A rebuild
 * throws the body away and makes a new one, so nothing is patched in place. The honour rows carry
 * ids, and rebuild() joins them with the player, group and season lists to get names. Sections
 * without rows are left out, and with no honours at all a single empty state takes their place.
 */
#include "features/club_challenges/hall_of_fame_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "core/challenges/reward_assets.h"
#include "core/challenges/reward_ranks.h"
#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {

// Shared by the rank name, the star and the level number, so that the three read as one mark.
const QColor kLegendColor(0x8E, 0x6B, 0xD8);

// The background is tied to the object name through the id selector, so labels inside the card do
// not pick it up. A caller that renames the card has to set a matching sheet, as the season cards
// do.
QFrame* card(QWidget* parent) {
  const auto theme = kugelixThemeData();
  auto* f = new QFrame(parent);
  f->setObjectName(QStringLiteral("HallCard"));
  f->setStyleSheet(QStringLiteral("#HallCard { background: %1; border-radius: 14px; }").arg(theme.card.color.name()));
  return f;
}

QLabel* plain(const QString& text, const TextStyle& style, const QColor& color, QWidget* parent) {
  const auto theme = kugelixThemeData();
  auto* l = styledLabel(text, style, theme, color, parent);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// Draws the picture at double size and marks it with a pixel ratio of 2: a side of 30 gives a 60
// by 60 image shown on 30 by 30 logical pixels, which stays sharp on dense screens.
QLabel* svgPicture(const QString& asset, int side, QWidget* parent) {
  QImage img(QSize(side, side) * 2, QImage::Format_ARGB32_Premultiplied);
  // A new QImage starts with undefined pixels, so without the fill the uncovered parts of the
  // drawing would show noise.
  img.fill(Qt::transparent);
  QPainter p(&img);
  QSvgRenderer(QStringLiteral(":/") + asset).render(&p, QRectF(0, 0, side * 2, side * 2));
  // The painter has to release the image before it is changed and converted below.
  p.end();
  img.setDevicePixelRatio(2);
  auto* l = new QLabel(parent);
  l->setObjectName(QStringLiteral("LegendArtifact"));
  l->setPixmap(QPixmap::fromImage(img));
  l->setFixedSize(side, side);
  return l;
}

}  // namespace

// Kind 0 tells of the days spanned, kind 1 of the number of challenges, and any other value falls
// through to the points, so an unknown kind still gives a sentence. With kind 1 and 40 challenges
// the name and "40" fill the text. Both arguments go into one arg() call, so a name that itself
// contains "%2" is not filled a second time.
QString HallOfFameScreen::legendStory(const AppLocalizations& l, const QString& name,
                                      const db::ClubChallengeLegend& g) {
  if (g.storyKind == 0)
    return l.plural(g.spanDays, tx::storySpanOne, tx::storySpan).arg(name, QString::number(g.spanDays));
  if (g.storyKind == 1) return l(tx::storyChallenges).arg(name, QString::number(g.challengeCount));
  return l(tx::storyPoints).arg(name, QString::number(g.points));
}

HallOfFameScreen::HallOfFameScreen(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("HallOfFameScreen"));
  auto& area = s_.area();
  legends_ = area.clubChallengeLegendsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  scores_ = area.clubChallengeScoresProvider();
  artifacts_ = area.clubChallengeArtifactsProvider();
  teams_ = area.clubChallengeTeamAchievementsProvider();
  groups_ = providers::masterDataProviders(c).playerGroupsStreamProvider();
  seasonAwards_ = area.clubChallengeSeasonAwardsProvider();
  seasons_ = area.clubChallengeSeasonsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({legends_.get(), players_.get(), scores_.get(), artifacts_.get(), teams_.get(), groups_.get(),
                    seasonAwards_.get(), seasons_.get()});
  // The page has to exist before the first rebuild(), which hangs the body into it.
  page_ = themedPage(this, QStringLiteral("HallOfFamePage"), ccL10n()(tx::hallOfFame));
  rebuild();
}

void HallOfFameScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Replaces the whole body while the page around it stays. The lists are read afresh on each run,
// and the pointers collected further down live only as long as this call.
void HallOfFameScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const QColor muted = onSurfaceVariantOf(theme);
  const Language lang = l.language();
  // Null only on the first run from the constructor.
  if (body_) discardLater(body_);
  body_ = new QWidget(page_->bodyWidget());
  auto* bodyCol = new QVBoxLayout(body_);
  bodyCol->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(body_, 1);
  const auto& legends = kit::listOf(legends_);
  const auto& teams = kit::listOf(teams_);
  const auto& awards = kit::listOf(seasonAwards_);
  // Only the three lists that form sections count here; players, scores or seasons on their own do
  // not make the hall non-empty.
  empty_ = legends.empty() && teams.empty() && awards.empty();
  if (empty_) {
    bodyCol->setContentsMargins(24, 24, 24, 24);
    emptyState(bodyCol, body_, kit::icons::menuBook, 48, muted, l(tx::hallEmpty), QStringLiteral("HallEmpty"));
    applyKugelixInputs(this);
    // body_ stays set on this path too, so the next rebuild removes the empty state like any other
    // body.
    return;
  }
  QHash<QString, QString> names;
  for (const auto& p : kit::listOf(players_)) names.insert(p.id, db::PlayerDisplayName::displayName(p));
  // The inset of the navigation bar is added to the bottom margin, so the last card can be
  // scrolled clear of it.
  auto* col =
      themedScrollColumn(body_, bodyCol, QMargins(16, 12, 16, 24 + SafeBottomInset::navBarInset(this)), Spacing::m);
  auto* column = col->parentWidget();
  auto header = [&](const Text& t) {
    auto* h = styledLabel(l(t), theme.text.titleMedium.withWeight(700), theme, &ColorScheme::primary, column);
    h->setObjectName(QStringLiteral("HallSection"));
    col->addWidget(h);
  };

  if (!legends.empty()) {
    header(tx::hallLegends);
    for (const auto& g : legends) {
      // A player missing from the list, for instance while it is still loading, is shown by id.
      const QString name = names.value(g.playerId, g.playerId);
      // Adds up the player's score rows just to find the prestige level; the story below uses the
      // points stored with the legend instead. The full score list is walked once per legend.
      int64_t total = 0;
      for (const auto& s : kit::listOf(scores_))
        if (s.playerId == g.playerId) total += s.points;
      auto* c = card(column);
      c->setProperty("playerId", g.playerId);
      auto* cc = new QVBoxLayout(c);
      cc->setContentsMargins(14, 12, 14, 12);
      auto* top = new QHBoxLayout;
      top->setSpacing(12);
      top->addWidget(new RewardBadgeWidget(RewardRank::legende, 56, true, c));
      auto* who = new QVBoxLayout;
      who->setSpacing(0);
      who->addWidget(plain(name, theme.text.titleMedium.withWeight(700), theme.textColor, c));
      auto* rankRow = new QHBoxLayout;
      rankRow->setSpacing(2);
      rankRow->addWidget(plain(rewardRankName(l, RewardRank::legende), theme.text.bodyMedium, kLegendColor, c));
      // At level 0 the row holds the rank name alone, without star or number.
      if (const int64_t level = RewardRanks::prestigeLevel(total); level > 0) {
        rankRow->addWidget(iconLabel(kit::icons::star, 14, kLegendColor, c));
        auto* lv = plain(QStringLiteral(" %1").arg(level), theme.text.bodyMedium.withWeight(700), kLegendColor, c);
        lv->setObjectName(QStringLiteral("PrestigeLevel"));
        rankRow->addWidget(lv);
      }
      rankRow->addStretch(1);
      who->addLayout(rankRow);
      top->addLayout(who, 1);
      // Converted to local time first, so the day shown is the viewer's own.
      top->addWidget(plain(formatDate(u"yMMMd", lang, g.earnedAt.toLocal()), theme.text.bodySmall, muted, c), 0,
                     Qt::AlignTop);
      cc->addLayout(top);
      auto* story = plain(legendStory(l, name, g), theme.text.bodyMedium, theme.textColor, c);
      story->setObjectName(QStringLiteral("LegendStory"));
      QFont f = story->font();
      f.setItalic(true);
      story->setFont(f);
      story->setWordWrap(true);
      cc->addWidget(story);
      QStringList keys;
      for (const auto& a : kit::listOf(artifacts_))
        if (a.playerId == g.playerId) keys << a.artifactKey;
      auto* pics = new QWidget(c);
      auto* flow = new FlowLayout(6, 6, pics);
      flow->setContentsMargins(0, 0, 0, 0);
      // A key without a known picture is skipped, so the count below can be 0 even when the player
      // has artifacts.
      for (const QString& k : keys)
        if (const auto asset = RewardAssets::artifactAsset(k)) flow->addWidget(svgPicture(*asset, 30, pics));
      // The container is a child of the card from its creation, so leaving it out of the layout
      // would not remove it. It is deleted when no picture went in.
      if (flow->count() > 0) cc->addWidget(pics);
      else delete pics;
      col->addWidget(c);
    }
  }

  if (!teams.empty()) {
    header(tx::hallTeams);
    // The rows hold one achievement each, but a group gets one card. The ids are kept in order of
    // first appearance: rows for B, A, B give the cards B, A.
    QStringList order;
    for (const auto& t : teams)
      if (!order.contains(t.groupId)) order << t.groupId;
    QHash<QString, QString> groupNames;
    for (const auto& g : kit::listOf(groups_)) groupNames.insert(g.group.id, g.group.name);
    for (const QString& id : order) {
      auto* c = card(column);
      auto* cc = new QVBoxLayout(c);
      cc->setContentsMargins(14, 12, 14, 12);
      auto* top = new QHBoxLayout;
      top->addWidget(iconLabel(kit::icons::groups, 22, &ColorScheme::primary, theme, c));
      top->addWidget(plain(groupNames.value(id), theme.text.titleSmall.withWeight(700), theme.textColor, c), 1);
      cc->addLayout(top);
      cc->addWidget(new TeamAchievementBadges(s_.container(), id, QMargins(0, 8, 0, 2), c));
      col->addWidget(c);
    }
  }

  if (!awards.empty()) {
    header(tx::hallSeasons);
    // One card per season, again in the order in which the seasons first appear among the awards.
    QStringList order;
    for (const auto& a : awards)
      if (!order.contains(a.seasonId)) order << a.seasonId;
    QHash<QString, QString> seasonNames;
    for (const auto& s : kit::listOf(seasons_)) seasonNames.insert(s.id, s.name);
    for (const QString& id : order) {
      // Points into the awards list instead of copying, which holds because the list is not
      // touched during the loop. All awards of the season go in, whatever their rank.
      std::vector<const db::ClubChallengeSeasonAward*> rows;
      std::optional<Timestamp> latest;
      for (const auto& a : awards) {
        if (a.seasonId != id) continue;
        rows.push_back(&a);
        // Ends up as the newest award time of the season, which serves as the date of the card.
        if (!latest || latest->isBefore(a.earnedAt)) latest = a.earnedAt;
      }
      auto* c = card(column);
      // The new name no longer matches the selector set by card(), so the same look is set again
      // under this one.
      c->setObjectName(QStringLiteral("SeasonHonorCard"));
      c->setStyleSheet(
          QStringLiteral("#SeasonHonorCard { background: %1; border-radius: 14px; }").arg(theme.card.color.name()));
      auto* cc = new QVBoxLayout(c);
      cc->setContentsMargins(14, 12, 14, 12);
      cc->setSpacing(6);
      auto* top = new QHBoxLayout;
      top->addWidget(iconLabel(kit::icons::medal, 22, &ColorScheme::primary, theme, c));
      top->addWidget(plain(seasonNames.value(id), theme.text.titleSmall.withWeight(700), theme.textColor, c), 1);
      if (latest) top->addWidget(plain(formatDate(u"yMMMd", lang, latest->toLocal()), theme.text.bodySmall, muted, c));
      cc->addLayout(top);
      // Takes ranks 1 to 3 only, which also keeps the index into the medal colours below within
      // its three entries.
      std::vector<const db::ClubChallengeSeasonAward*> podium;
      for (auto* r : rows)
        if (r->rank >= 1 && r->rank <= 3) podium.push_back(r);
      // Equal ranks are all kept, in list order: two awards with rank 1 give two gold lines.
      std::stable_sort(podium.begin(), podium.end(), [](auto* a, auto* b) { return a->rank < b->rank; });
      const QColor medal[] = {QColor(0xFF, 0xC1, 0x07), QColor(0xB0, 0xBE, 0xC5), QColor(0xCD, 0x7F, 0x32)};
      for (auto* r : podium) {
        auto* line = new QHBoxLayout;
        line->addWidget(iconLabel(kit::icons::trophy, 20, medal[r->rank - 1], c));
        auto* n =
            plain(names.value(r->playerId, r->playerId), theme.text.bodyMedium.withWeight(600), theme.textColor, c);
        n->setObjectName(QStringLiteral("PodiumName"));
        line->addWidget(n, 1);
        line->addWidget(plain(l.countPlural(r->points, tx::pointSuffixOne, tx::pointsSuffix), theme.text.bodyMedium,
                              theme.textColor, c));
        cc->addLayout(line);
      }
      // Counts all awards of the season, podium included: 3 on the podium and 9 others show as 12.
      auto* foot = plain(l.countPlural(rows.size(), tx::participantSuffixOne, tx::participantsSuffix),
                         theme.text.bodySmall, muted, c);
      foot->setObjectName(QStringLiteral("SeasonParticipants"));
      cc->addWidget(foot);
      col->addWidget(c);
    }
  }
  col->addStretch(1);
  // Called at the end of both paths, when the new widgets are in place.
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_hall_of_fame_screen.cpp"
