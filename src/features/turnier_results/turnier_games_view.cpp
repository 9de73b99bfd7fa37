#include "features/turnier_results/turnier_games_view.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <set>

#include "features/turnier_results/results_data.h"
#include "features/turnier_run/turnier_run_ui.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using turnierrun::l10n;
using turnierrun::theme;

namespace {

constexpr char32_t kScoreIcon = 0xEBD0;  // scoreboard
constexpr char32_t kFastForward = 0xE01F;

// A compact card of one bye: team A's name, "Freilos (13:7)".
class ByeCard : public QWidget {
 public:
  ByeCard(const QString& name, const QString& members, const QString& sub, const AppThemeData& th) {
    setObjectName(QStringLiteral("byeCard"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#byeCard{background:%1;border-radius:12px;}").arg(surfaceHighestOf(th).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    row->addWidget(iconLabel(kFastForward, 24, th.scheme.primary));
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* title = styledLabel(name, th.text.bodyLarge.withWeight(600), th, th.textColor);
    if (!members.isEmpty()) title->setToolTip(members);
    col->addWidget(title);
    col->addWidget(styledLabel(sub, th.text.bodyMedium, th, onSurfaceVariantOf(th)));
    row->addLayout(col, 1);
  }
};

}  // namespace

QString TurnierGamesView::nameOf(const ResultsData& d, const std::optional<QString>& id) { return d.teamName(id); }

QString TurnierGamesView::membersOf(const ResultsData& d, const std::optional<QString>& id) {
  if (!id) return {};
  return d.teamMembers.value(*id).join(QLatin1Char('\n'));
}

TurnierGamesView::TurnierGamesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TurnierGamesView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

void TurnierGamesView::rebuild() {
  const ResultsData d = watch_->data();
  const auto matches = d.visibleMatches();
  const QSet<QString> mine = d.currentPlayerTeams();
  const auto& th = theme();
  const auto& l = l10n();

  QString key;
  for (const auto& m : matches)
    key += QStringLiteral("|%1/%2/%3/%4/%5/%6/%7/%8/%9")
               .arg(m.id)
               .arg(m.roundNo)
               .arg(m.scoreA.value_or(-1))
               .arg(m.scoreB.value_or(-1))
               .arg(m.winnerTeamId.value_or(QString()), nameOf(d, m.teamAId), nameOf(d, m.teamBId),
                    d.laneLabel(m.laneId).value_or(QString()), membersOf(d, m.teamAId) + membersOf(d, m.teamBId));
  for (const auto& t : mine) key += QStringLiteral("#") + t;
  if (content_ && key == shownKey_) return;
  shownKey_ = key;
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
  }
  lines_.clear();
  if (matches.empty()) {
    content_ = new EmptyState(kScoreIcon, l(px::noGame), std::nullopt, nullptr, th);
    content_->setObjectName(QStringLiteral("gamesEmpty"));
    lines_ << l(px::noGame);
    layout_->addWidget(content_);
    return;
  }
  std::set<int64_t> rounds;
  for (const auto& m : matches) rounds.insert(m.roundNo);
  auto* inner = new QWidget;
  auto* col = new QVBoxLayout(inner);
  col->setContentsMargins(16, 12, 16, 16);
  col->setSpacing(8);
  for (int64_t r : rounds) {
    const QString heading = l(px::round) + QString::number(r);
    lines_ << heading;
    auto* h = styledLabel(heading, th.text.titleMedium.withWeight(700), th, th.scheme.primary);
    h->setObjectName(QStringLiteral("gamesRound"));
    col->addWidget(h);
    for (const auto& m : matches) {
      if (m.roundNo != r) continue;
      if (!m.teamBId) {
        const QString sub = l(px::bye) + QStringLiteral(" (%1:%2)").arg(m.scoreA.value_or(0)).arg(m.scoreB.value_or(0));
        lines_ << sub + QStringLiteral(": ") + nameOf(d, m.teamAId);
        col->addWidget(new ByeCard(nameOf(d, m.teamAId), membersOf(d, m.teamAId), sub, th));
        continue;
      }
      MatchTileData t;
      t.nameA = nameOf(d, m.teamAId);
      t.nameB = nameOf(d, m.teamBId);
      if (const QString a = membersOf(d, m.teamAId); !a.isEmpty()) t.hintA = a;
      if (const QString b = membersOf(d, m.teamBId); !b.isEmpty()) t.hintB = b;
      if (m.scoreA) t.scoreA = int(*m.scoreA);
      if (m.scoreB) t.scoreB = int(*m.scoreB);
      t.winnerId = m.winnerTeamId;
      t.idA = m.teamAId;
      t.idB = m.teamBId;
      if (m.teamAId && mine.contains(*m.teamAId))
        t.highlightId = m.teamAId;
      else if (m.teamBId && mine.contains(*m.teamBId))
        t.highlightId = m.teamBId;
      t.laneLabel = d.laneLabel(m.laneId);
      t.showLaneIcon = true;
      auto* tile = new MatchTile(t, th, l);
      tile->setObjectName(QStringLiteral("gameTile"));
      QString line = t.nameA + QStringLiteral(" - ") + t.nameB + QStringLiteral(" ");
      line += t.played() ? QStringLiteral("%1 : %2").arg(*t.scoreA).arg(*t.scoreB) : tile->centerText();
      if (!tile->laneText().isEmpty()) line += QStringLiteral(" · ") + tile->laneText();
      if (t.highlightId) line += QStringLiteral(" *");
      lines_ << line;
      col->addWidget(tile);
    }
  }
  col->addStretch(1);
  content_ = resultsScroll(inner);
  layout_->addWidget(content_);
}

}  // namespace kx::turnierresults
