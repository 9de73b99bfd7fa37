/*
 * Turns the visible matches of one tournament into a scrolling list: a heading per round, then its
 * byes and games, cut into sections of up to eight. rebuild() is the path from data to screen; the
 * watch's change signal, an appearance switch and rebuildNow() lead to it. It first gathers plain
 * values, then hands the list build functions that create widgets from their own copies. The same
 * pass fills lines_, the text form of the list. Scroll area and list are created once and then
 * hidden or refilled, while the empty state comes and goes.
 */
#include "features/turnier_results/turnier_games_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "features/turnier_results/results_data.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/discard_later.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/appearance_change.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using kit::l10n;
using kit::theme;

namespace {

// A compact card of one bye: team A's name, "Freilos (13:7)".
class ByeCard : public QWidget {
 public:
  ByeCard(const QString& name, const QString& members, const QString& sub, const AppThemeData& th, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("byeCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#byeCard{background:%1;border-radius:12px;}").arg(surfaceHighestOf(th).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    row->addWidget(iconLabel(kit::icons::fastForward, 24, &ColorScheme::primary, th));
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* title = styledLabel(name, th.text.bodyLarge.withWeight(600), th, &AppThemeData::textColor);
    if (!members.isEmpty()) title->setToolTip(members);
    col->addWidget(title);
    col->addWidget(styledLabel(sub, th.text.bodyMedium, th, onSurfaceVariantOf));
    row->addLayout(col, 1);
  }
};

// Games per lazily built piece of a round.
constexpr size_t kGamesPerSection = 8;
// Used between sections and between the games inside one, so the cut after eight games leaves no
// different gap.
constexpr int kSpacing = 8;

// One line of the list: a bye card or a match tile.
struct GameItem {
  bool bye = false;
  QString name, members, sub;  // a bye
  MatchTileData tile;
  QString key;  // what it shows
};

}  // namespace

QString TurnierGamesView::nameOf(const ResultsData& d, const std::optional<QString>& id) { return d.teamName(id); }

// An absent id and a team without known members both give an empty string, which callers take as
// no tooltip.
QString TurnierGamesView::membersOf(const ResultsData& d, const std::optional<QString>& id) {
  if (!id) return {};
  return d.teamMembers.value(*id).join(QLatin1Char('\n'));
}

TurnierGamesView::TurnierGamesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TurnierGamesView"));
  // Built from the texts and colours of the moment: a switch builds it anew.
  followAppearance(this, [this] { rebuild(); });
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

void TurnierGamesView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  const auto matches = d.visibleMatches();
  const QSet<QString> mine = d.currentPlayerTeams();
  const auto& th = themeOf(this);
  const auto& l = l10n();

  lines_.clear();
  if (matches.empty()) {
    if (list_) list_->setSections({});
    if (scroll_) scroll_->hide();
    if (!empty_) {
      empty_ = new EmptyState(kit::icons::scoreboard, l(px::noGame), std::nullopt, nullptr, th);
      empty_->setObjectName(QStringLiteral("gamesEmpty"));
      layout_->addWidget(empty_);
    }
    empty_->show();
    lines_ << l(px::noGame);
    return;
  }
  if (empty_) {
    discardLater(empty_);
    // Reset because the widget is given up here; the next empty result has to create a new one.
    empty_ = nullptr;
  }
  if (!scroll_) {
    // The list lasts: a result rebuilds the piece of the round it is in.
    auto* inner = new QWidget;
    auto* col = new QVBoxLayout(inner);
    col->setContentsMargins(16, 12, 16, 16);
    col->setSpacing(0);
    scroll_ = resultsScroll(inner);
    list_ = new KeyedSectionList(scroll_, inner);
    list_->setSpacing(kSpacing);
    col->addWidget(list_);
    col->addStretch(1);
    layout_->addWidget(scroll_);
  }
  scroll_->show();

  // The set drops duplicate round numbers and sorts them, so 2, 1, 2 is listed as 1, 2.
  std::set<int64_t> rounds;
  for (const auto& m : matches) rounds.insert(m.roundNo);
  std::vector<KeyedSection> sections;
  for (int64_t r : rounds) {
    const QString heading = l(px::round) + QString::number(r);
    lines_ << heading;
    KeyedSection head;
    head.key = QStringLiteral("round:%1").arg(r);
    head.signature = qHash(heading);
    head.shape = 1;
    // Holds the heading by value, since the list may call this after rebuild() has returned.
    head.build = [heading](QWidget* parent) -> QWidget* {
      const auto& th = themeOf(parent);
      auto* h = styledLabel(heading, th.text.titleMedium.withWeight(700), th, &ColorScheme::primary);
      h->setParent(parent);
      h->setObjectName(QStringLiteral("gamesRound"));
      return h;
    };
    sections.push_back(std::move(head));
    std::vector<GameItem> items;
    for (const auto& m : matches) {
      if (m.roundNo != r) continue;
      GameItem it;
      // A match without team B is a bye. It leaves tile untouched, so its lane label stays unset
      // in the counts below.
      if (!m.teamBId) {
        it.bye = true;
        it.name = nameOf(d, m.teamAId);
        it.members = membersOf(d, m.teamAId);
        it.sub = l(px::bye) + QStringLiteral(" (%1:%2)").arg(m.scoreA.value_or(0)).arg(m.scoreB.value_or(0));
        lines_ << it.sub + QStringLiteral(": ") + it.name;
        // Passing the strings in one arg() call replaces the markers in a single pass, so a "%2"
        // inside a team name stays as text.
        it.key = QStringLiteral("bye/%1/%2/%3").arg(it.name, it.members, it.sub);
        items.push_back(std::move(it));
        continue;
      }
      MatchTileData& t = it.tile;
      t.nameA = nameOf(d, m.teamAId);
      t.nameB = nameOf(d, m.teamBId);
      if (const QString a = membersOf(d, m.teamAId); !a.isEmpty()) t.hintA = a;
      if (const QString b = membersOf(d, m.teamBId); !b.isEmpty()) t.hintB = b;
      if (m.scoreA) t.scoreA = int(*m.scoreA);
      if (m.scoreB) t.scoreB = int(*m.scoreB);
      t.winnerId = m.winnerTeamId;
      t.idA = m.teamAId;
      t.idB = m.teamBId;
      // Team A is asked first: if both teams are the current player's, A gets the mark.
      if (m.teamAId && mine.contains(*m.teamAId)) t.highlightId = m.teamAId;
      else if (m.teamBId && mine.contains(*m.teamBId)) t.highlightId = m.teamBId;
      t.laneLabel = d.laneLabel(m.laneId);
      t.showLaneIcon = true;
      QString line = t.nameA + QStringLiteral(" - ") + t.nameB + QStringLiteral(" ");
      // The scores are dereferenced on the played() branch alone, so played() has to imply that
      // both are set.
      line += t.played() ? QStringLiteral("%1 : %2").arg(*t.scoreA).arg(*t.scoreB) : MatchTile::centerTextFor(t, l);
      if (const QString lane = MatchTile::laneTextFor(t, l); !lane.isEmpty()) line += QStringLiteral(" · ") + lane;
      if (t.highlightId) line += QStringLiteral(" *");
      lines_ << line;
      // The line already carries names, score, lane and mark. Members and winner are added because
      // the tile receives them too, and they can change while the line stays the same.
      it.key = QStringLiteral("%1/%2/%3/%4/%5")
                   .arg(m.id, line, t.hintA.value_or(QString()), t.hintB.value_or(QString()),
                        m.winnerTeamId.value_or(QString()));
      items.push_back(std::move(it));
    }
    // A round with 19 entries becomes pieces of 8, 8 and 3; for round 2 their keys are "2:0",
    // "2:1" and "2:2".
    for (size_t at = 0; at < items.size(); at += kGamesPerSection) {
      std::vector<GameItem> piece(items.begin() + long(at),
                                  items.begin() + long(std::min(items.size(), at + kGamesPerSection)));
      KeyedSection sec;
      sec.key = QStringLiteral("%1:%2").arg(r).arg(at / kGamesPerSection);
      size_t h = 0;
      int lanes = 0, byes = 0;
      for (const auto& it : piece) {
        // The running hash seeds the next one, so the signature depends on the order of the games
        // as well as on their content.
        h = qHashMulti(h, it.key);
        lanes += it.tile.laneLabel.has_value();
        byes += it.bye;
      }
      sec.signature = h;
      // Packs the make-up of the piece into one number: 7 games with lanes and 1 bye give 1000 +
      // 800 + 70 + 1 = 1871. No count exceeds 8, so the digits don't run together, and no piece
      // can equal the heading's 1.
      sec.shape = 1000 + int(piece.size()) * 100 + lanes * 10 + byes;
      // The piece is moved away here, so hash and counts must be finished before. Theme and texts
      // are fetched when the function runs, not when it is made.
      sec.build = [piece = std::move(piece)](QWidget* parent) -> QWidget* {
        const auto& th = themeOf(parent);
        const auto& l = l10n();
        auto* box = new QWidget(parent);
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(kSpacing);
        for (const auto& it : piece) {
          if (it.bye) {
            bl->addWidget(new ByeCard(it.name, it.members, it.sub, th, box));
            continue;
          }
          auto* tile = new MatchTile(it.tile, th, l, box);
          tile->setObjectName(QStringLiteral("gameTile"));
          bl->addWidget(tile);
        }
        return box;
      };
      sections.push_back(std::move(sec));
    }
  }
  list_->setSections(std::move(sections));
}

}  // namespace kx::turnierresults

#include "moc_turnier_games_view.cpp"
