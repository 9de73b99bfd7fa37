/*
 * Turns the club's challenge data into one player's figures and shows them as a header, a cabinet
 * and three stat boxes. The constructor fetches the providers, registers them with the rebuild
 * scheduler, creates the page and then builds once; a later rebuild computes figures_ again and
 * replaces the whole body instead of updating single labels. Widget pointers taken from the body
 * therefore do not outlive the next rebuild. The helpers for the bordered box and the centred
 * column also serve the progress screen.
 */
#include "features/club_challenges/challenge_profile_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "features/club_challenges/challenge_player_avatar.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace sx = texts::challengeSocial;
using kit::listOf;

// Works only on its arguments, so it can run without a screen. Without `me` the counts stay 0, the
// rank is the one for 0 points and the average reads "0,0". If `me` is set but not among the
// players, only `player` stays empty; points, games and artifacts are still counted.
ProfileFigures profileFigures(const std::optional<QString>& me, const std::vector<db::Player>& players,
                              const std::vector<db::ClubChallengeScore>& scores,
                              const std::vector<db::ClubChallengeAttempt>& attempts,
                              const std::vector<db::ClubChallengeArtifact>& artifacts,
                              const std::vector<db::ClubChallenge>& challenges) {
  ProfileFigures f;
  // Fixed points give every scorer the same points: everyone would "win" them,
  // so they stay out of the win rate (not out of the points).
  QSet<QString> fixedPoints;
  for (const auto& c : challenges)
    if (c.displayPoints) fixedPoints.insert(c.id);
  // Highest points per challenge over all players. A missing entry reads as 0, so a challenge in
  // which nobody scored above 0 never gets one.
  QHash<QString, int64_t> best;
  for (const auto& s : scores)
    if (s.points > 0 && s.points > best.value(s.challengeId)) best.insert(s.challengeId, s.points);
  int count = 0;
  int ranked = 0;
  if (me) {
    for (const auto& p : players)
      if (p.id == *me) {
        f.player = p;
        break;
      }
    for (const auto& s : scores) {
      if (s.playerId != *me) continue;
      // Three tallies with different reach: count and totalPoints take in every score of the
      // player, while ranked leaves out the fixed-point challenges and is the divisor of the win
      // rate.
      ++count;
      f.totalPoints += s.points;
      if (fixedPoints.contains(s.challengeId)) continue;
      ++ranked;
      // A tie for the best counts as a win for each who reached it: with 5, 8 and 8 both eights
      // win. The test for more than 0 is needed because best reads 0 where nobody scored, and a
      // score of 0 would otherwise win there.
      if (s.points > 0 && s.points >= best.value(s.challengeId)) ++f.wins;
    }
    for (const auto& a : attempts)
      if (a.playerId == *me) ++f.games;
    QSet<QString> keys;
    for (const auto& a : artifacts)
      if (a.playerId == *me) keys.insert(a.artifactKey);
    // The set merges an artifact earned twice. The number is taken before the catalogue filter, so
    // it can be higher than the number of cards shown.
    f.earnedKeys = int(keys.size());
    // Walking the catalogue and not the set gives a stable order, as a QSet has none. The stored
    // pointers lead into the catalogue, so its entries must stay in place as long as the figures
    // are used.
    for (const auto& def : artifactCatalog())
      if (keys.contains(def.key)) f.earned.push_back(&def);
  }
  f.rank = RewardRanks::rankProgress(f.totalPoints).rank;
  // 100.0 keeps the division out of integers: 1 win in 8 ranked scores is 12.5 and becomes 13.
  // Without a ranked score the rate is 0 and nothing is divided.
  f.winRate = ranked > 0 ? int(std::lround(f.wins * 100.0 / ranked)) : 0;
  const double avg = count > 0 ? double(f.totalPoints) / count : 0.0;
  // QString::number writes a point whatever the locale, hence the replacement: 7 points in 3
  // scores give 2.33 and "2,3".
  f.averageText = QString::number(avg, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
  return f;
}

ChallengeProfileScreen::ChallengeProfileScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeProfileScreen"));
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  organization_ = c.currentOrganizationProvider();
  scores_ = s_.area().clubChallengeScoresProvider();
  attempts_ = s_.area().clubChallengeAttemptsProvider();
  artifacts_ = s_.area().clubChallengeArtifactsProvider();
  challenges_ = s_.area().clubChallengesProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // The current player's id is watched along with the data, because nearly all figures depend on
  // whose they are.
  rebuilds_->watch({players_.get(), organization_.get(), scores_.get(), attempts_.get(), artifacts_.get(),
                    challenges_.get(), &c.currentPlayerIdProvider()});
  // The page has to exist before the first rebuild, which puts the body into it.
  page_ = themedPage(this, QStringLiteral("ChallengeProfilePage"), ccL10n()(texts::clubChallenges::sectionProfile));
  rebuild();
}

void ChallengeProfileScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Searches the current body at any depth. The result is empty before the first build and for a
// label that was left out, such as "ProfileClub" without a club name.
QString ChallengeProfileScreen::shownText(const QString& objectName) const {
  auto* l = body_ ? body_->findChild<QLabel*>(objectName) : nullptr;
  return l ? l->text() : QString();
}

std::vector<ArtifactCard*> ChallengeProfileScreen::cabinet() const {
  if (!body_) return {};
  const auto list = body_->findChildren<ArtifactCard*>();
  return {list.begin(), list.end()};
}

// The name serves as object name and as the style sheet's selector. The "#name" selector keeps
// background and border on this box; without it the labels inside would inherit the rule too.
QFrame* borderedBox(QWidget* parent, const AppThemeData& theme, const QString& name) {
  auto* box = new QFrame(parent);
  box->setObjectName(name);
  box->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                         .arg(name, theme.scheme.surface.name(), theme.scheme.outlineVariant.name()));
  return box;
}

// `body` is passed by reference: an earlier one is discarded and the caller's pointer then holds
// the new one, so the caller must not keep anything from the old body. Content goes into the
// returned layout, with the returned widget as parent.
CentredColumn centredColumn(kit::Page* page, QWidget*& body, int screenWidth) {
  if (body) discardLater(body);
  body = new QWidget(page->bodyWidget());
  auto* bodyCol = new QVBoxLayout(body);
  bodyCol->setContentsMargins(0, 0, 0, 0);
  page->bodyLayout()->addWidget(body, 1);
  auto* outer = themedScrollColumn(body, bodyCol, QMargins(16, 16, 16, 24), 0);
  auto* column = new QWidget(outer->parentWidget());
  column->setMaximumWidth(640);
  // 32 is the two side margins of 16. A screen of 360 gives 328, one of 250 stops at 280 and one
  // of 1000 is capped at 640, so the minimum never exceeds the maximum.
  column->setMinimumWidth(std::min(640, std::max(280, screenWidth - 32)));
  auto* col = new QVBoxLayout(column);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(12);
  // Centred between stretches, not by alignment: a layout asks an aligned
  // item's height for the whole width, so the cabinet's wrapped second line
  // would get no room where the column stays narrower than the window.
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  // With 100 against 1 on each side the column takes nearly all the width until it reaches its
  // maximum; what remains is shared by the two stretches.
  row->addWidget(column, 100);
  row->addStretch(1);
  outer->addLayout(row);
  // Takes up the spare height, so that short content stays at the top.
  outer->addStretch(1);
  return {column, col};
}

void ChallengeProfileScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  // Comes before any widget is made, since the header, the cabinet and the stats all read
  // figures_.
  figures_ = profileFigures(s_.playerId(), kit::listOf(players_), kit::listOf(scores_), kit::listOf(attempts_),
                            kit::listOf(artifacts_), kit::listOf(challenges_));
  QString clubName;
  if (organization_) {
    const auto& v = organization_->value();
    // The name needs a provider, a loaded value and an organization in it. If one of them is
    // missing it stays empty and the club line is left out below.
    if (v.isData() && v.data && *v.data) clubName = (*v.data)->name;
  }
  // Named variables: clang 14 lets no lambda name a structured binding.
  const auto centred = centredColumn(page_, body_, width());
  QWidget* const column = centred.widget;
  QVBoxLayout* const col = centred.layout;

  // Header.
  auto* header = borderedBox(column, theme, QStringLiteral("ProfileHeader"));
  auto* hh = new QHBoxLayout(header);
  hh->setContentsMargins(16, 16, 16, 16);
  hh->setSpacing(16);
  // The pointer leads into figures_.player; a null one gives the empty circle, next to which the
  // name shows a dash.
  hh->addWidget(new ChallengePlayerAvatar(figures_.player ? &*figures_.player : nullptr, 34, header));
  auto* hc = new QVBoxLayout;
  hc->setSpacing(4);
  auto* name = new ElidedLabel(
      figures_.player ? db::PlayerDisplayName::displayName(*figures_.player) : QStringLiteral("—"), header);
  name->setObjectName(QStringLiteral("ProfileName"));
  name->setFont(theme.text.titleLarge.withWeight(700).toFont(theme.fontFamily));
  setLabelColor(name, &AppThemeData::textColor, theme);
  hc->addWidget(name);
  auto* rankRow = new QHBoxLayout;
  rankRow->setSpacing(6);
  rankRow->addWidget(new RewardBadgeWidget(figures_.rank, 22, false, header));
  auto* rank = styledLabel(rewardRankName(l, figures_.rank), theme.text.titleSmall.withWeight(700), theme,
                           rankColor(figures_.rank), header);
  rank->setObjectName(QStringLiteral("ProfileRank"));
  rankRow->addWidget(rank);
  rankRow->addStretch(1);
  hc->addLayout(rankRow);
  if (!clubName.isEmpty()) {
    auto* club = new ElidedLabel(clubName, header);
    club->setObjectName(QStringLiteral("ProfileClub"));
    club->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
    setLabelColor(club, onSurfaceVariantOf, theme);
    hc->addWidget(club);
  }
  hh->addLayout(hc, 1);
  col->addWidget(header);

  // Cabinet.
  auto* headRow = new QHBoxLayout;
  headRow->addWidget(styledLabel(l(sx::trophyCabinet), theme.text.titleMedium.withWeight(700), theme,
                                 &AppThemeData::textColor, column));
  headRow->addStretch(1);
  auto* count = styledLabel(QStringLiteral("%1 / %2").arg(figures_.earnedKeys).arg(artifactCatalog().size()) +
                                l(texts::clubChallenges::earnedSuffix),
                            theme.text.bodyMedium.withWeight(600), theme, &ColorScheme::primary, column);
  count->setObjectName(QStringLiteral("CabinetCount"));
  headRow->addWidget(count);
  col->addSpacing(4);
  col->addLayout(headRow);
  auto* cabinet = borderedBox(column, theme, QStringLiteral("ProfileCabinet"));
  // Depends on the catalogue entries found, not on the count above, because only those can be
  // drawn as cards.
  if (figures_.earned.empty()) {
    auto* cl = new QVBoxLayout(cabinet);
    cl->setContentsMargins(16, 16, 16, 16);
    auto* t = styledLabel(l(sx::noBadgesYet), theme.text.bodyMedium, theme, onSurfaceVariantOf, cabinet);
    t->setObjectName(QStringLiteral("CabinetEmpty"));
    t->setWordWrap(true);
    cl->addWidget(t);
  } else {
    auto* flow = new FlowLayout(6, 6, cabinet);
    flow->setContentsMargins(12, 12, 12, 12);
    for (const auto* def : figures_.earned) flow->addWidget(new ArtifactCard(*def, true, 64, 2, cabinet));
  }
  col->addWidget(cabinet);

  // Favourite stats.
  col->addSpacing(4);
  col->addWidget(styledLabel(l(sx::favouriteStats), theme.text.titleMedium.withWeight(700), theme,
                             &AppThemeData::textColor, column));
  auto* stats = new QHBoxLayout;
  stats->setSpacing(10);
  // Adds one box to the stats row; equal stretch gives the boxes the same share of the width. They
  // share one object name, so the value label carries its own for shownText to find.
  auto stat = [&](const QString& value, const QString& label, const QString& objectName) {
    auto* box = borderedBox(column, theme, QStringLiteral("ProfileStat"));
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(10, 14, 10, 14);
    bl->setSpacing(4);
    auto* v = styledLabel(value, theme.text.headlineSmall.withWeight(800), theme, &ColorScheme::primary, box);
    v->setObjectName(objectName);
    v->setAlignment(Qt::AlignCenter);
    bl->addWidget(v);
    auto* t = styledLabel(label, theme.text.bodySmall, theme, onSurfaceVariantOf, box);
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    // Room for two lines of the wrapped label plus 2 pixels; a line spacing of 15 gives 32.
    t->setMaximumHeight(QFontMetrics(t->font()).lineSpacing() * 2 + 2);
    bl->addWidget(t);
    stats->addWidget(box, 1);
  };
  stat(QString::number(figures_.games), l(sx::totalGames), QStringLiteral("StatGames"));
  stat(QString::number(figures_.winRate) + QLatin1Char('%'), l(sx::winRate), QStringLiteral("StatWinRate"));
  stat(figures_.averageText, l(sx::avgPoints), QStringLiteral("StatAverage"));
  col->addLayout(stats);
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_challenge_profile_screen.cpp"
