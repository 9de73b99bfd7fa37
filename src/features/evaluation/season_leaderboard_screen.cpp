/*
 * Ranks the players of one calendar year from per-player season totals and shows them under a
 * strip of year chips. The free functions do the computing without any widget. rebuild() calls
 * them when the totals stream changes or a year is chosen, and keeps the results in years_, shown_
 * and rows_. The list makes its row widgets on demand from rows_, so that vector has to be filled
 * before the list gets its row count.
 */
#include "features/evaluation/season_leaderboard_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/db/display_names.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/ladder_providers.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/evaluation_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/body_states.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::evaluation {

namespace tx = texts::evaluation;

namespace {
// Coloured through the palette: a style sheet per label, on every row of a
// long list, cost a style sheet parse and polish each. Opaque, as the style
// sheet's colour name drew it.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(font);
  setLabelColor(l, QColor(color.rgb()));
  return l;
}
}  // namespace

// The set drops repeated years, since several players share one: 2023, 2024, 2023 gives {2024,
// 2023}. Newest first is a rule rebuild() relies on, as it takes the front as the default year.
std::vector<int> seasonYears(const std::vector<SeasonTotal>& totals) {
  std::vector<int> years;
  QSet<int> seen;
  for (const auto& t : totals)
    if (!seen.contains(t.localYear)) {
      seen.insert(t.localYear);
      years.push_back(t.localYear);
    }
  std::sort(years.begin(), years.end(), std::greater<int>());
  return years;
}

// A year without totals gives an empty ranking. The win rate counts as 0 for a row without games,
// which avoids a division by zero.
std::vector<SeasonRow> seasonRanking(const std::vector<SeasonTotal>& totals, int year) {
  std::vector<SeasonRow> rows;
  for (const auto& t : totals)
    if (t.localYear == year)
      rows.push_back(SeasonRow{t.player, t.games, t.wins, int(t.pointsFor), int(t.pointsAgainst)});
  // Ties keep the order in which the players first show in the year's games.
  auto rate = [](const SeasonRow& r) { return r.games ? double(r.wins) / r.games : 0.0; };
  // Wins decide first, then the rate, then the difference: 6 wins in 8 games (0.75) rank above 6
  // in 10 (0.6) whatever the points. Players without a win all have rate 0, so among them the
  // difference decides, however many games they played. The sort must stay stable for full ties to
  // keep their input order.
  std::stable_sort(rows.begin(), rows.end(), [&](const SeasonRow& a, const SeasonRow& b) {
    if (a.wins != b.wins) return a.wins > b.wins;
    if (rate(a) != rate(b)) return rate(a) > rate(b);
    return a.diff() > b.diff();
  });
  return rows;
}

// Game rows are first summed into totals, so both sources go through the same year and ranking
// rules.
std::vector<int> seasonYears(const std::vector<const GameWithPlayers*>& games) {
  return seasonYears(seasonTotalsOf(games));
}

std::vector<SeasonRow> seasonRanking(const std::vector<const GameWithPlayers*>& games, int year) {
  return seasonRanking(seasonTotalsOf(games), year);
}

// With 2 wins in 3 games and a difference of 0, the share is 66.67, rounded to 67, and the text
// ends in "67% · +0". A negative number brings its own minus, so just zero and above get a plus
// sign. No games reads as 0%.
QString seasonSubtitle(const SeasonRow& r, Language lang) {
  const int pct = r.games ? int(std::lround(100.0 * r.wins / r.games)) : 0;
  const int d = r.diff();
  return QString::number(r.games) + QLatin1Char(' ') + tx::gamesWord.in(lang) + QStringLiteral(" · ") +
         QString::number(pct) + QStringLiteral("% · ") + (d >= 0 ? QStringLiteral("+") : QString()) +
         QString::number(d);
}

// The page and the totals stream must exist before the first rebuild(), which uses both. That call
// is made directly, so the screen has content before the stream next changes.
SeasonLeaderboardScreen::SeasonLeaderboardScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("SeasonLeaderboardScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("SeasonLeaderboardPage"), .back = true});
  page_->setTitle(kit::l10n()(tx::leaderboardTooltip));
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  totals_ = providers::ladderProviders(c_).seasonTotalsProvider();
  rebuilds_->watch({totals_.get()});
  rebuild();
}

void SeasonLeaderboardScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// The choice is stored apart from shown_, because the chosen year may have no games; rebuild()
// settles which year is really shown.
void SeasonLeaderboardScreen::chooseYear(int year) {
  chosen_ = year;
  rebuild();
}

void SeasonLeaderboardScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  body_ = nullptr;
  auto* host = page_->bodyWidget();
  const auto& gv = totals_->value();
  // While there is no data, a pending or error state fills the body, and years_, shown_ and rows_
  // keep their last values. The branch for an empty result below clears them instead.
  if (!gv.hasData()) {
    body_ = kit::pendingState(gv.isError(), theme, l, host);
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  years_ = seasonYears(*gv.data);
  if (years_.empty()) {
    shown_.reset();
    rows_.clear();
    auto* t = new QLabel(l(tx::noRecordedGames), host);
    t->setObjectName(QStringLiteral("NoRecordedGames"));
    t->setAlignment(Qt::AlignCenter);
    body_ = t;
    page_->bodyLayout()->addWidget(body_);
    return;
  }
  // A chosen year counts only while it still has games: with 2022 chosen and years {2024, 2023},
  // 2024 is shown. chosen_ is left alone, so 2022 comes back once it has games again. front() is
  // valid because the empty case has returned above.
  shown_ = chosen_ && std::find(years_.begin(), years_.end(), *chosen_) != years_.end() ? *chosen_ : years_.front();
  rows_ = seasonRanking(*gv.data, *shown_);

  body_ = new QWidget(host);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(0, Spacing::s, 0, 0);
  col->setSpacing(Spacing::s);
  std::vector<ChoiceChips::Chip> chips;
  for (int y : years_) chips.push_back({QString::number(y), y, {}, 0, {}});
  auto* strip = new ChoiceChips(
      std::move(chips), QVariant(*shown_), false,
      [this](std::optional<QVariant> v) {
        if (v) {
          const int y = v->toInt();
          // chooseYear() rebuilds the body and discards this very strip, so the call is queued
          // until the chip's own handler has finished. With the screen as context, the queued call
          // is dropped if the screen is destroyed first.
          QMetaObject::invokeMethod(
              this, [this, y] { chooseYear(y); }, Qt::QueuedConnection);
        }
      },
      theme, ChoiceChips::Layout::singleLine, body_);
  strip->setObjectName(QStringLiteral("YearChips"));
  auto* stripRow = new QHBoxLayout;
  stripRow->setContentsMargins(Spacing::l, 0, Spacing::l, 0);
  stripRow->addWidget(strip);
  stripRow->addStretch(1);
  col->addLayout(stripRow);
  auto* list = new kit::LazyColumn(body_);
  list->setObjectName(QStringLiteral("LeaderboardList"));
  const auto medals = SeasonMedalColors::of();
  const Language lang = l.language();
  // The list calls this after rebuild() has returned, so medals and language are captured by value
  // and the theme is read anew. The row data is looked up in rows_ by index.
  list->setRows(int(rows_.size()), [this, medals, lang](int i, QWidget* parent) -> QWidget* {
    const auto& theme = currentAppTheme();
    const SeasonRow& r = rows_[size_t(i)];
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("LeaderboardRow"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
    h->setSpacing(Spacing::m);
    QFont bold = theme.text.titleMedium.toFont(theme.fontFamily);
    bold.setBold(true);
    // The rank is the plain position, so tied players still get different numbers. Indexes 0 to 2
    // take a medal colour.
    auto* rank = label(QString::number(i + 1), bold, i < 3 ? medals[size_t(i)] : theme.scheme.onSurfaceVariant, row);
    // A fixed width keeps the avatars of all rows in one line, whether the rank has one digit or
    // two.
    rank->setFixedWidth(26);
    rank->setAlignment(Qt::AlignCenter);
    h->addWidget(rank);
    h->addWidget(PlayerInitialsAvatar::forPlayer(*r.player, 18, theme));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addWidget(label(db::PlayerDisplayName::displayName(*r.player), theme.text.bodyLarge.toFont(theme.fontFamily),
                           theme.textColor, row));
    texts->addWidget(label(seasonSubtitle(r, lang), theme.text.bodyMedium.toFont(theme.fontFamily),
                           theme.scheme.onSurfaceVariant, row));
    h->addLayout(texts, 1);
    auto* trailing = new QVBoxLayout;
    trailing->setSpacing(0);
    QFont big = theme.text.titleLarge.toFont(theme.fontFamily);
    big.setBold(true);
    auto* wins = label(QString::number(r.wins), big, theme.scheme.primary, row);
    wins->setAlignment(Qt::AlignCenter);
    trailing->addWidget(wins);
    auto* word =
        label(tx::wins.in(lang), theme.text.labelSmall.toFont(theme.fontFamily), theme.scheme.onSurfaceVariant, row);
    word->setAlignment(Qt::AlignCenter);
    trailing->addWidget(word);
    h->addLayout(trailing);
    return row;
  });
  col->addWidget(list, 1);
  page_->bodyLayout()->addWidget(body_);
}

}  // namespace kx::evaluation

#include "moc_season_leaderboard_screen.cpp"
