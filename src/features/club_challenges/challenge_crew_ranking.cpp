/*
 * Ranks player groups by the summed points of their members in one challenge and shows them as
 * numbered rows. Groups come from a watched provider and scores from the owner through
 * setScores(); rankCrews() joins the two by player id. rebuild() makes all rows anew, while
 * setScores() writes into the existing ones when their number still fits. That rests on rows_ and
 * entries_ running in parallel: row i shows entry i.
 */
#include "features/club_challenges/challenge_crew_ranking.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/tokens.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_detail_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace ccdx = texts::clubChallengeDetail;
using kit::listOf;

std::vector<CrewEntry> rankCrews(const std::vector<PlayerGroupWithMembers>& groups,
                                 const std::vector<db::ClubChallengeScore>& scores) {
  std::vector<CrewEntry> out;
  if (groups.empty() || scores.empty()) return out;
  QHash<QString, int64_t> points;
  // A later score of the same player replaces the earlier one; they are not added up.
  for (const auto& s : scores) points.insert(s.playerId, s.points);
  for (const auto& g : groups) {
    CrewEntry e{g.group.name, 0, 0};
    for (const auto& id : g.memberIds) {
      const auto it = points.constFind(id);
      // Members without a score are skipped, but one with 0 points counts: scores of 30 and 0 in a
      // group of three give 2 members and 30 points.
      if (it == points.constEnd()) continue;
      ++e.members;
      e.points += *it;
    }
    if (e.members > 0) out.push_back(e);
  }
  // Stable, so groups with equal points keep the order they came in.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.points > b.points; });
  return out;
}

ChallengeCrewRanking::ChallengeCrewRanking(providers::ProviderContainer& c, const db::ClubChallenge& challenge,
                                           std::vector<db::ClubChallengeScore> scores, QWidget* parent)
    : QWidget(parent), challenge_(challenge), scores_(std::move(scores)) {
  setObjectName(QStringLiteral("ChallengeCrewRanking"));
  groups_ = providers::masterDataProviders(c).playerGroupsStreamProvider();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({groups_.get()});
  // The column layout has to exist by now, as rebuild() adds its content through layout().
  rebuild();
}

void ChallengeCrewRanking::rebuildNow() { rebuilds_->rebuildNow(); }

void ChallengeCrewRanking::setScores(std::vector<db::ClubChallengeScore> scores) {
  scores_ = std::move(scores);
  auto entries = rankCrews(kit::listOf(groups_), scores_);
  if (entries == entries_) return;
  // Rows can be refilled even when crews change places, because the badge number depends on the
  // position alone. A different number of rows needs new widgets, and rebuild() ranks again from
  // the scores_ stored above.
  if (entries.empty() || entries.size() != rows_.size()) {
    rebuild();
    return;
  }
  entries_ = std::move(entries);
  for (size_t i = 0; i < rows_.size(); ++i) fill(rows_[i], entries_[i]);
}

void ChallengeCrewRanking::fill(const Row& row, const CrewEntry& e) {
  row.name->setText(e.name);
  row.line->setText(ccL10n().plural(e.members, ccdx::crewLineOneMember, ccdx::crewLine).arg(e.members).arg(e.points));
  row.points->setText(QString::number(e.points));
}

void ChallengeCrewRanking::rebuild() {
  // rows_ points at labels inside content_, so both go together; a kept row would be written to
  // after its label is gone.
  if (content_) discardLater(content_);
  content_ = nullptr;
  rows_.clear();
  entries_ = rankCrews(kit::listOf(groups_), scores_);
  if (entries_.empty()) {
    hide();
    return;
  }
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();
  content_ = new QWidget(this);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xs);
  col->addSpacing(16);
  auto* line = new QFrame(content_);
  line->setFixedHeight(1);
  line->setStyleSheet(QStringLiteral("background: %1;").arg(theme.divider.name()));
  col->addWidget(line);
  col->addSpacing(15);
  col->addWidget(styledLabel(l(ccdx::crewRanking), theme.text.titleMedium.withWeight(700), theme,
                             &AppThemeData::textColor, content_));
  col->addWidget(styledLabel(l(ccdx::crewHint), theme.text.bodySmall, theme, onSurfaceVariantOf, content_));
  static const QColor podium[3] = {QColor(0xFF, 0xD5, 0x4F), QColor(0xB0, 0xBE, 0xC5), QColor(0xBC, 0xAA, 0xA4)};
  int pos = 0;
  for (const auto& e : entries_) {
    // Equal points still get separate numbers: 120, 120 and 80 are placed 1, 2 and 3.
    ++pos;
    auto* row = new QWidget(content_);
    row->setObjectName(QStringLiteral("CrewRow"));
    auto* r = new QHBoxLayout(row);
    r->setContentsMargins(0, 2, 0, 2);
    auto* badge = new QLabel(QString::number(pos), row);
    badge->setFixedSize(28, 28);
    badge->setAlignment(Qt::AlignCenter);
    badge->setStyleSheet(
        QStringLiteral("QLabel { border-radius: 14px; font-weight: 700; font-size: 12px; background: "
                       "%1; color: %2; }")
            .arg(pos <= 3 ? podium[pos - 1].name() : theme.scheme.secondaryContainer.name(),
                 pos <= 3 ? QStringLiteral("rgba(0,0,0,222)") : theme.scheme.onSecondaryContainer.name()));
    r->addWidget(badge);
    auto* tc = new QVBoxLayout;
    tc->setSpacing(0);
    auto* name = styledLabel(QString(), theme.text.bodyLarge, theme, &AppThemeData::textColor, row);
    // A QLabel otherwise guesses the format, and a group name that looks like markup would be
    // rendered as such.
    name->setTextFormat(Qt::PlainText);
    tc->addWidget(name);
    auto* sub = styledLabel(QString(), theme.text.bodySmall, theme, onSurfaceVariantOf, row);
    sub->setObjectName(QStringLiteral("CrewSubtitle"));
    tc->addWidget(sub);
    r->addLayout(tc, 1);
    auto* pts = styledLabel(QString(), theme.text.titleSmall.withWeight(700), theme, &AppThemeData::textColor, row);
    r->addWidget(pts);
    rows_.push_back({name, sub, pts});
    fill(rows_.back(), e);
    col->addWidget(row);
  }
  layout()->addWidget(content_);
  // Undoes the hide() of an earlier empty ranking.
  show();
}

}  // namespace kx::clubchallenges

#include "moc_challenge_crew_ranking.cpp"
