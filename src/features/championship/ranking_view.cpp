/*
 * Turns a championship's matches and group standings into one list of places with a card for each
 * player. rankingOrder() feeds the tables and knock-out legs to ChampionshipLogic, which settles
 * the order, while overallRecords() sums up wins and points separately for display. rebuild()
 * joins the two by player id with the names and player rows, and makes all cards anew. A player
 * missing from the records still has a place, but no medal and no figures.
 */
#include "features/championship/ranking_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/design/kugelix_colors.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;

namespace {
using kit::css;
}  // namespace

// Adds up complete matches of all phases, group and knock-out alike. A 13:7 won by A gives A one
// win and 13 for, 7 against, and B no win and 7 for, 13 against. Who has no complete match gets no
// entry at all, and rebuild() relies on that to withhold medals and pills.
QHash<QString, OverallRecord> overallRecords(const Matches& matches) {
  QHash<QString, OverallRecord> out;
  for (const auto& m : matches) {
    // Ids, scores and winner are dereferenced below without a further check, so incomplete matches
    // must be passed over first.
    if (!isComplete(m)) continue;
    auto& a = out[*m.playerAId];
    a.pointsFor += int(*m.scoreA), a.pointsAgainst += int(*m.scoreB);
    if (*m.winnerId == *m.playerAId) a.wins++;
    // This insertion may make the hash grow and move its entries, so the reference a must not be
    // used from here on; A's sums are finished before it.
    auto& b = out[*m.playerBId];
    b.pointsFor += int(*m.scoreB), b.pointsAgainst += int(*m.scoreA);
    if (*m.winnerId == *m.playerBId) b.wins++;
  }
  return out;
}

// Group results enter through the finished standings, so only knock-out matches are turned into
// legs, and only complete ones. A match without a leg number counts as leg 1, one without a
// bracket slot as slot 0.
QStringList rankingOrder(const Matches& matches, const std::map<int64_t, std::vector<PlayerStats>>& standings) {
  GroupTables tables;
  for (const auto& [g, rows] : standings) tables[int(g)] = rows;
  LegsByPhase legs;
  for (const auto& m : matches)
    if (m.phase != 0 && isComplete(m))
      legs[int(m.phase)].push_back({*m.playerAId, *m.playerBId, int(m.leg.value_or(1)), int(*m.scoreA), int(*m.scoreB),
                                    int(m.bracketSlot.value_or(0))});
  return ChampionshipLogic::finalRanking(tables, legs);
}

// Takes hold of the four sources that rebuild() reads before calling it for the first time.
ChampionshipRankingView::ChampionshipRankingView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("ChampionshipRankingView"));
  auto& tp = providers::tournamentProviders(c_);
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  hold(tp.championshipStandingsProvider(tid_));
  hold(providers::masterDataProviders(c_).playersStreamProvider());
  rebuild();
}

void ChampionshipRankingView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  auto& tp = providers::tournamentProviders(c_);
  const auto mv = tp.championshipMatchesProvider(tid_)->value();
  // Only the matches decide between loading, error and list. Names, standings and player rows fall
  // back to empty while they are missing.
  if (!mv.hasData()) {
    setBody(mv.isError() ? makeError() : makeLoading());
    return;
  }
  const auto matches = mv.valueOr({});
  const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  order_ = rankingOrder(matches, tp.championshipStandingsProvider(tid_)->value().valueOr({}));
  // No order can be worked out yet, so a note takes the place of an empty list.
  if (order_.isEmpty()) {
    setBody(makeCentredNote(l10n()(tx::knockoutLater)));
    return;
  }
  QHash<QString, db::Player> rows;
  // Indexed by id so that each card finds its player directly; these rows serve only the avatar,
  // while the shown name comes from names.
  for (const auto& p : providers::masterDataProviders(c_).playersStreamProvider()->value().valueOr({})) rows[p.id] = p;
  const auto records = overallRecords(matches);
  const auto& th = theme();
  const auto kc = kugelixColorsOf(th);
  const auto& l = l10n();
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("rankingList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(16, 12, 16, 16);
  col->setSpacing(8);
  for (int i = 0; i < order_.size(); ++i) {
    const QString id = order_[i];
    const int place = i + 1;
    // A medal is won in play: who has no decided match yet stands on no podium.
    std::optional<QColor> medal;
    // Places do not move up: if the first has no complete match, the second still gets silver and
    // nobody gets gold.
    if (records.contains(id)) {
      if (place == 1) medal = kc.gold;
      if (place == 2) medal = kc.silver;
      if (place == 3) medal = kc.bronze;
    }
    auto* card = new RoundedCard(12);
    card->setObjectName(QStringLiteral("rankCard"));
    card->setProperty("place", place);
    card->setProperty("medal", medal.has_value());
    if (medal) {
      card->setBorder(withOpacity(*medal, 0.6), 1.5);
      card->setGradient(withOpacity(*medal, 0.18), withOpacity(*medal, 0.03));
    } else {
      card->setBorder(th.scheme.outlineVariant, 0.5);
    }
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 12, 8);
    row->setSpacing(10);
    auto* badge = new QWidget;
    // The same width for trophy and number keeps avatars and names in line from card to card.
    badge->setFixedWidth(40);
    auto* bl = new QVBoxLayout(badge);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    if (medal) {
      bl->addWidget(iconLabel(kit::icons::trophy, 30, *medal), 0, Qt::AlignHCenter);
      bl->addWidget(styledLabel(QString::number(place), th.text.labelSmall.withWeight(700), th, *medal), 0,
                    Qt::AlignHCenter);
    } else {
      auto* dot = styledLabel(QString::number(place), th.text.labelMedium, th, onSurfaceVariantOf);
      dot->setAlignment(Qt::AlignCenter);
      dot->setFixedSize(30, 30);
      // A radius of 15 on the fixed 30 by 30 label makes a full circle.
      dot->setStyleSheet(QStringLiteral("background:%1;border-radius:15px;").arg(css(surfaceHighestOf(th))));
      bl->addWidget(dot, 0, Qt::AlignCenter);
    }
    row->addWidget(badge);
    // A player without a row in the master data gets no avatar, but still a card.
    if (rows.contains(id)) row->addWidget(PlayerInitialsAvatar::forPlayer(rows.value(id), 18, th));
    auto* textCol = new QVBoxLayout;
    textCol->setSpacing(4);
    auto* name =
        styledLabel(nameOf(names, id), th.text.titleMedium.withWeight(medal ? 700 : 500), th, &AppThemeData::textColor);
    name->setObjectName(QStringLiteral("rankName"));
    textCol->addWidget(name);
    // Without a record the pills are left out, rather than shown as zeros.
    if (records.contains(id)) {
      const auto r = records.value(id);
      auto* pills = new QWidget;
      pills->setObjectName(QStringLiteral("rankPills"));
      auto* pl = new FlowLayout(6, 4, pills);
      // Captures by reference the layout and theme of this pass, so it may only be called here and
      // not stored for later.
      auto pill = [&](char32_t icon, const QString& value, const QString& tip) {
        auto* p = new QWidget;
        p->setObjectName(QStringLiteral("statPill"));
        p->setToolTip(tip);
        p->setAttribute(Qt::WA_StyledBackground);
        // The #statPill selector keeps the background and rounding to the pill itself; without it
        // the icon and label inside would take them on too.
        p->setStyleSheet(QStringLiteral("#statPill{background:%1;border-radius:10px;}").arg(css(surfaceHighestOf(th))));
        auto* hl = new QHBoxLayout(p);
        hl->setContentsMargins(8, 2, 10, 2);
        hl->setSpacing(4);
        hl->addWidget(iconLabel(icon, 13, onSurfaceVariantOf, th));
        hl->addWidget(styledLabel(value, th.text.labelSmall.withWeight(700), th, &AppThemeData::textColor));
        pl->addWidget(p);
      };
      pill(kit::icons::trendingUp, QString::number(r.wins), l(tx::pillWins));
      pill(kit::icons::scoreboard, QString::number(r.pointsFor), l(tx::pillPoints));
      // Points for and against over all complete matches: 13:7 and 9:13 together show as 22:20.
      pill(kit::icons::swapVert, QString::number(r.pointsFor) + QLatin1Char(':') + QString::number(r.pointsAgainst),
           l(tx::pillRatio));
      textCol->addWidget(pills);
    }
    row->addLayout(textCol, 1);
    col->addWidget(card);
  }
  // Takes up the spare height, so that a few cards stay at the top instead of spreading out.
  col->addStretch(1);
  // The scroll area takes ownership of the content and with it of all the cards.
  scroll->setWidget(content);
  setBody(scroll);
}

}  // namespace kx::championship

#include "moc_ranking_view.cpp"
