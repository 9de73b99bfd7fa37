/*
 * Adds up challenge points per member for the last seven days and draws them as ranked cards. The
 * ranking is a free function that gets its lists and the time as arguments; the screen feeds it
 * the current provider lists and the clock. A change of the scores, the attempts, the players or
 * the current player goes through the scheduler to rebuild, which computes the entries again and
 * replaces the whole body under a page that stays.
 */
#include "features/club_challenges/weekly_leaderboard_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPair>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/tokens.h"
#include "core/util/clock.h"
#include "features/club_challenges/challenge_icons.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

namespace {}

std::vector<WeeklyEntry> weeklyStandings(const std::vector<db::ClubChallengeScore>& scores,
                                         const std::vector<db::ClubChallengeAttempt>& attempts, const Timestamp& now) {
  // The window is exact to the second, not to the day: 604800 s are 7 × 86400, so at Friday 10:00
  // it opens on the Friday before at 10:00.
  const Timestamp cutoff = now.addSeconds(-604800);
  // A score row keeps the time of its best attempt only; a member who played this
  // week without beating his best still played this week.
  QSet<QPair<QString, QString>> playedThisWeek;
  // Member and challenge form the key together: an attempt at challenge X brings back an old score
  // in X, but not the same member's old score in Y.
  for (const auto& a : attempts)
    if (!a.recordedAt.isBefore(cutoff)) playedThisWeek.insert({a.playerId, a.challengeId});
  std::vector<WeeklyEntry> out;
  // Maps a player id to an index into out. An index stays valid when push_back moves the vector's
  // storage, a pointer would not.
  QHash<QString, size_t> at;
  for (const auto& s : scores) {
    if (s.recordedAt.isBefore(cutoff) && !playedThisWeek.contains({s.playerId, s.challengeId})) continue;
    auto it = at.find(s.playerId);
    if (it == at.end()) {
      // Taken before the push, the size is the position the new entry will get: the third member
      // found is stored under 2.
      it = at.insert(s.playerId, out.size());
      out.push_back({s.playerId, 0, 0});
    }
    out[*it].points += s.points;
    out[*it].results += 1;
  }
  // Runs after all sums are final, because it shifts the entries and the indexes in at no longer
  // fit afterwards. A member whose rows add up to 0 drops out even with results above 0.
  std::erase_if(out, [](const WeeklyEntry& e) { return e.points <= 0; });
  // Members with equal points stay in the order in which their first counted score row came: with
  // A 5 + 3 and B 8, A leads if A's row was met first.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.points > b.points; });
  return out;
}

// The page and the providers have to be in place before the rebuild at the end, which reads the
// lists and hangs the body into the page's layout.
WeeklyLeaderboardScreen::WeeklyLeaderboardScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("WeeklyLeaderboardScreen"));
  scores_ = s_.area().clubChallengeScoresProvider();
  attempts_ = s_.area().clubChallengeAttemptsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({scores_.get(), attempts_.get(), players_.get(), &c.currentPlayerIdProvider()});
  page_ = themedPage(this, QStringLiteral("WeeklyLeaderboardPage"), ccL10n()(tx::thisWeek));
  rebuild();
}

void WeeklyLeaderboardScreen::rebuildNow() { rebuilds_->rebuildNow(); }

void WeeklyLeaderboardScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const QColor muted = onSurfaceVariantOf(theme);
  entries_ = weeklyStandings(kit::listOf(scores_), kit::listOf(attempts_), Clock::instance().nowUtc());
  const auto me = s_.playerId();
  // Cleared before the early return below, so an empty week does not keep the id of an earlier
  // highlight.
  highlighted_.reset();
  if (body_) discardLater(body_);
  body_ = new QWidget(page_->bodyWidget());
  auto* bodyCol = new QVBoxLayout(body_);
  bodyCol->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(body_, 1);
  // The empty state gets wider margins and ends here; the inputs are applied on this path too, as
  // they are at the end of the full one.
  if (entries_.empty()) {
    bodyCol->setContentsMargins(24, 24, 24, 24);
    emptyState(bodyCol, body_, kit::icons::dateRange, 48, muted, l(tx::weekBoardEmpty), QStringLiteral("WeeklyEmpty"));
    applyKugelixInputs(this);
    return;
  }
  QHash<QString, QString> names;
  for (const auto& p : kit::listOf(players_)) names.insert(p.id, db::PlayerDisplayName::displayName(p));
  auto* col = themedScrollColumn(body_, bodyCol, QMargins(12, 8, 12, 24 + SafeBottomInset::navBarInset(this)), 6);
  // The widget that carries the scrolled column; the note and the cards are created as its
  // children.
  auto* content = col->parentWidget();
  auto* note = styledLabel(l(tx::weekBoardNote), theme.text.bodyMedium, theme, onSurfaceVariantOf, content);
  note->setContentsMargins(4, 4, 4, 8);
  col->addWidget(note);
  // In the order of the places one to three, so the list index picks the colour.
  const QColor medals[] = {QColor(0xFF, 0xC1, 0x07), QColor(0xB0, 0xBE, 0xC5), QColor(0xCD, 0x7F, 0x32)};
  for (size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    // Without a current player no card is highlighted.
    const bool mine = me && *me == e.playerId;
    if (mine) highlighted_ = e.playerId;
    auto* card = new QFrame(content);
    card->setObjectName(QStringLiteral("WeeklyCard"));
    // The selector by object name keeps the background and the radius on the card itself; a bare
    // rule would pass on to the labels inside.
    card->setStyleSheet(QStringLiteral("#WeeklyCard { background: %1; border-radius: 12px; }")
                            .arg((mine ? theme.scheme.primaryContainer : theme.card.color).name()));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(16);
    auto* avatar = new QLabel(card);
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    // The bound matches the three medal colours. From the fourth card on the place is shown as a
    // number, index 3 as "4"; equal points still get successive places.
    if (i < 3) {
      avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px; color: black;").arg(medals[i].name()));
      avatar->setFont(materialIconFont(18));
      avatar->setText(materialIconText(kit::icons::fire));
    } else {
      avatar->setStyleSheet(QStringLiteral("background: %1; border-radius: 20px; color: %2;")
                                .arg(surfaceHighestOf(theme).name(), muted.name()));
      avatar->setText(QString::number(i + 1));
    }
    row->addWidget(avatar);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    // A player id that the player list does not hold, for instance while that list is still empty,
    // is shown as it is in place of a name.
    auto* name = styledLabel(names.value(e.playerId, e.playerId), theme.text.bodyLarge.withWeight(600), theme,
                             &AppThemeData::textColor, card);
    // QLabel otherwise guesses the format and could render a name containing tags as rich text.
    name->setTextFormat(Qt::PlainText);
    text->addWidget(name);
    text->addWidget(styledLabel(l.plural(e.results, l(tx::oneResult), l(tx::nResults).arg(e.results)),
                                theme.text.bodyMedium, theme, onSurfaceVariantOf, card));
    row->addLayout(text, 1);
    auto* pts = styledLabel(l.countPlural(e.points, tx::pointSuffixOne, tx::pointsSuffix),
                            theme.text.titleMedium.withWeight(700), theme, &ColorScheme::primary, card);
    pts->setObjectName(QStringLiteral("WeeklyPoints"));
    row->addWidget(pts);
    col->addWidget(card);
  }
  // Takes up the spare height, so a short list stays at the top.
  col->addStretch(1);
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_weekly_leaderboard_screen.cpp"
