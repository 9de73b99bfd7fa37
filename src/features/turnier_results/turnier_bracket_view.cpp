/*
 * Draws the knock-out matches of a tournament as one tree or as several headed trees in a
 * scrolling column. On each signal of its ResultsWatch the view reduces the visible matches to a
 * text key and rebuilds only if that key has changed. The Play object of the tournament system
 * decides whether there is one tree and which brackets are shown. buildBracketRounds then turns
 * the matches of a tree into titled rounds for TournamentBracket. Headings, titles and message are
 * collected during the rebuild, so the getters describe what is on display.
 */
#include "features/turnier_results/turnier_bracket_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/turnier/system_table.h"
#include "features/turnier_results/results_data.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace rx = texts::turnierRun;
using kit::l10n;
using kit::theme;

namespace {

using Matches = std::vector<db::TournamentRoundMatch>;

Matches inBracket(const Matches& all, int64_t bracket) {
  Matches out;
  for (const auto& m : all)
    if (m.bracket == bracket) out.push_back(m);
  return out;
}

// Text that changes whenever the drawing would.
QString keyOf(const Matches& ms, const QHash<QString, QString>& names, int64_t system) {
  // A missing score is written as -1 to tell it from a real 0. Team names are part of the key, so
  // renaming a team redraws the tree. Whatever else comes to affect the drawing has to be added
  // here, or rebuild() will skip the change.
  QString k = QString::number(system);
  for (const auto& m : ms)
    k += QStringLiteral("|%1/%2/%3/%4/%5/%6/%7/%8")
             .arg(m.id)
             .arg(m.roundNo)
             .arg(m.bracket)
             .arg(m.scoreA.value_or(-1))
             .arg(m.scoreB.value_or(-1))
             .arg(m.winnerTeamId.value_or(QString()), names.value(m.teamAId.value_or(QString())),
                  names.value(m.teamBId.value_or(QString())));
  return k;
}

}  // namespace

std::vector<BracketRound> buildBracketRounds(const Matches& matches, const QHash<QString, QString>& names,
                                             int64_t system, int64_t bracket) {
  // The map sorts by round number, so the rounds come out ascending whatever the order of the
  // matches. It holds copies, and sorting them leaves the caller's list alone.
  std::map<int64_t, Matches> byRound;
  for (const auto& m : matches) byRound[m.roundNo].push_back(m);
  std::vector<BracketRound> out;
  const QString dash = QStringLiteral("—");
  for (auto& [round, ms] : byRound) {
    // Matches created at the same moment keep the order in which they came in.
    std::stable_sort(ms.begin(), ms.end(),
                     [](const auto& x, const auto& y) { return x.createdAt.micros() < y.createdAt.micros(); });
    BracketRound r;
    // The title also depends on how many matches the round has, so `matches` should hold the games
    // of a single tree; mixing brackets would raise the count.
    r.title = treeRoundTitle(system, bracket, int(ms.size()), round, l10n().language());
    for (const auto& m : ms) {
      BracketMatch bm;
      // An unset team and an id without a name both show as a dash. Without a winner, or without a
      // team on this side, isWinner keeps its default.
      auto side = [&](const std::optional<QString>& team, const std::optional<int64_t>& score) {
        BracketCompetitor c;
        c.name = team ? names.value(*team, dash) : dash;
        if (score) c.score = int(*score);
        if (m.winnerTeamId && team) c.isWinner = *m.winnerTeamId == *team;
        return c;
      };
      bm.a = side(m.teamAId, m.scoreA);
      // A bye has no team B: side b stays as default-constructed and isBye tells the drawing to
      // treat the match as one.
      if (m.teamBId) bm.b = side(m.teamBId, m.scoreB);
      bm.isBye = !m.teamBId;
      r.matches.push_back(std::move(bm));
    }
    out.push_back(std::move(r));
  }
  return out;
}

TurnierBracketView::TurnierBracketView(providers::ProviderContainer& c, QString tournamentId, bool compact,
                                       QWidget* parent)
    : QWidget(parent), compact_(compact) {
  setObjectName(QStringLiteral("TurnierBracketView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  // The trees paint the round titles they were given: built anew in the new words.
  followAppearance(this, [this] {
    // The key holds no translated words, so without clearing it rebuild() would find it unchanged
    // and return early.
    shownKey_.clear();
    rebuild();
  });
  rebuild();
}

void TurnierBracketView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const auto d = watch_->data();
  const auto matches = d.visibleMatches();
  const int64_t system = d.system();
  const QString key = keyOf(matches, d.teamNames, system);
  if (content_ && key == shownKey_) return;
  shownKey_ = key;
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
    content_ = nullptr;
  }
  // The getters' lists are refilled from here on. This comes after the early return, so they stay
  // intact when the display does.
  headings_.clear();
  titles_.clear();
  message_.clear();
  const auto& th = themeOf(this);
  const auto& l = l10n();
  auto empty = [&](const std::optional<QString>& message) {
    message_ = message.value_or(QString());
    auto* e = new EmptyState(kit::icons::accountTree, l(rx::chipBracket), message, nullptr, th);
    e->setObjectName(QStringLiteral("bracketEmpty"));
    return e;
  };
  // Appends to titles_ as it builds, so the order of the calls is the order of roundTitles().
  auto tree = [&](const Matches& ms, int64_t bracket) {
    auto rounds = buildBracketRounds(ms, d.teamNames, system, bracket);
    QStringList titles;
    for (const auto& r : rounds) titles << r.title;
    titles_.push_back(titles);
    return new TournamentBracket(std::move(rounds), std::nullopt, compact_, th, l);
  };
  // Headed trees in one scrolling column.
  struct Section {
    int64_t bracket;
    Matches matches;
  };
  auto column = [&](const std::vector<Section>& sections) -> QWidget* {
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(16, 12, 16, 16);
    col->setSpacing(8);
    for (const auto& [bracket, ms] : sections) {
      const QString heading = bracketHeading(system, bracket, l.language());
      headings_ << heading;
      auto* h = styledLabel(heading, th.text.titleMedium.withWeight(700), th, &ColorScheme::primary);
      h->setObjectName(QStringLiteral("bracketHeading"));
      col->addWidget(h);
      auto* t = tree(ms, bracket);
      // Fixes each tree at its preferred height, so the scroll area scrolls instead of the layout
      // squeezing the trees together.
      t->setMinimumHeight(t->sizeHint().height());
      col->addWidget(t);
    }
    col->addStretch(1);
    auto* scroll = resultsScroll(inner);
    return scroll;
  };

  // The trees as the system's play shows them: one of all its matches, or a
  // tree per bracket under its heading.
  const Play& play = systemRow(system).engine();
  std::vector<Section> sections;
  if (!play.oneTree())
    for (int64_t b : play.shownBrackets(matches)) sections.push_back({b, inBracket(matches, b)});
  // The order of these cases matters. No matches at all comes first, so even a one-tree system
  // shows the plain empty state. A one-tree system gets all matches unfiltered, with 0 just as the
  // bracket for the titles. If there are matches but no bracket to show yet, the system supplies
  // its own message.
  if (matches.empty()) {
    content_ = empty(std::nullopt);
  } else if (play.oneTree()) {
    content_ = tree(matches, 0);
  } else if (!sections.empty()) {
    content_ = column(sections);
  } else {
    content_ = empty(play.noTreesYet(l.language()));
  }
  layout_->addWidget(content_);
}

}  // namespace kx::turnierresults

#include "moc_turnier_bracket_view.cpp"
