/*
 * Shows one player's season awards as lines of medal, season name and points. The award and season
 * lists are watched by a scheduler that calls rebuild(), which filters the awards by player,
 * orders them through seasonHonorsOrder() and writes the same texts to the labels and to lines_.
 * Without awards the widget hides itself until a later rebuild finds some.
 */
#include "features/club_challenges/player_season_honors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/tokens.h"
#include "core/providers/club_challenge_providers.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/evaluation_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {

// Folds all ranks outside 1 to 3 into one group behind the medals: 2 stays 2, while 0 and 7 both
// become 99.
int sortKey(const db::ClubChallengeSeasonAward& a) { return a.rank >= 1 && a.rank <= 3 ? int(a.rank) : 99; }
}  // namespace

// Works on its own copy, so the caller's list keeps its order. Given as rank and points, (5, 80),
// (1, 30), (1, 50) become (1, 50), (1, 30), (5, 80). Full ties keep their incoming order.
std::vector<db::ClubChallengeSeasonAward> seasonHonorsOrder(std::vector<db::ClubChallengeSeasonAward> awards) {
  std::stable_sort(awards.begin(), awards.end(), [](const auto& a, const auto& b) {
    if (sortKey(a) != sortKey(b)) return sortKey(a) < sortKey(b);
    return a.points > b.points;
  });
  return awards;
}

PlayerSeasonHonors::PlayerSeasonHonors(providers::ProviderContainer& c, QString playerId, QWidget* parent)
    : QWidget(parent), playerId_(std::move(playerId)) {
  setObjectName(QStringLiteral("PlayerSeasonHonors"));
  auto& area = providers::clubChallengeProviders(c);
  awards_ = area.clubChallengeSeasonAwardsProvider();
  seasons_ = area.clubChallengeSeasonsProvider();
  col_ = new QVBoxLayout(this);
  col_->setContentsMargins(0, 0, 0, 0);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({awards_.get(), seasons_.get()});
  // The first build is made directly, after col_ exists, since rebuild() adds the body to it.
  rebuild();
}

void PlayerSeasonHonors::rebuildNow() { rebuilds_->rebuildNow(); }

void PlayerSeasonHonors::rebuild() {
  namespace cx = texts::clubChallenges;
  namespace ex = texts::evaluation;
  const auto& l = clubchallenges::ccL10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  // Cleared at once because the early return below makes no new body; the next run would otherwise
  // discard the old one again.
  body_ = nullptr;
  lines_.clear();
  std::vector<db::ClubChallengeSeasonAward> mine;
  for (const auto& a : kit::listOf(awards_))
    if (a.playerId == playerId_) mine.push_back(a);
  if (mine.empty()) {
    // A hidden widget takes no room in the surrounding layout, and lines_ is already empty here.
    setVisible(false);
    return;
  }
  // Undoes the hiding of an earlier run without awards.
  setVisible(true);
  QHash<QString, QString> seasonNames;
  for (const auto& s : kit::listOf(seasons_)) seasonNames.insert(s.id, s.name);
  const QColor muted = onSurfaceVariantOf(theme);
  body_ = new QWidget(this);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  col->addWidget(
      styledLabel(l(cx::hallSeasons), theme.text.titleMedium.withWeight(700), theme, &AppThemeData::textColor, body_));
  for (const auto& a : seasonHonorsOrder(std::move(mine))) {
    char32_t icon = kit::icons::trophy;
    QColor color;
    QString medal;
    switch (a.rank) {
      case 1: color = QColor(0xFF, 0xC1, 0x07), medal = l(ex::medalGold); break;
      case 2: color = QColor(0xB0, 0xBE, 0xC5), medal = l(ex::medalSilver); break;
      case 3: color = QColor(0xCD, 0x7F, 0x32), medal = l(ex::medalBronze); break;
      // Ranks outside 1 to 3 count as participation and swap the trophy for another glyph.
      default: icon = kit::icons::premium, color = muted, medal = l(ex::medalParticipation);
    }
    auto* row = new QHBoxLayout;
    row->setSpacing(Spacing::s);
    auto* glyph = new QLabel(materialIconText(icon), body_);
    glyph->setFont(materialIconFont(20));
    glyph->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    row->addWidget(glyph);
    // Empty while the season is not in the list; the line is still shown with its medal and
    // points.
    const QString season = seasonNames.value(a.seasonId);
    row->addWidget(styledLabel(season, theme.text.bodyMedium, theme, &AppThemeData::textColor, body_), 1);
    const QString detail =
        medal + QStringLiteral(" · ") + l.countPlural(a.points, cx::pointSuffixOne, cx::pointsSuffix);
    row->addWidget(styledLabel(detail, theme.text.bodyMedium, theme, onSurfaceVariantOf, body_));
    col->addLayout(row);
    // Built from the very strings given to the labels, so lines() matches the display.
    lines_ << season + QLatin1Char('|') + detail;
  }
  col_->addWidget(body_);
}

}  // namespace kx

#include "moc_player_season_honors.cpp"
