/*
 * Groups a tournament's teams by wins and losses and orders each group by up to five chosen
 * criteria. The matches up to a round go through cumulativeTeamStats, its figures and the sort
 * slots go through winLossGroups, and the text functions turn the groups into headings and lines.
 * The screen takes this path for the open tab, the PDF export for each round by way of
 * winLossRounds. Chosen slots are kept in the preference store for all tournaments together; while
 * none are stored, defaults follow from the tournament. On the screen, rebuild refreshes data,
 * fields and tabs and ends in showRound, which makes the cards.
 */
#include "features/turnier_results/win_loss.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSet>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "core/util/name_order.h"
#include "core/turnier/system_table.h"
#include "core/design/kugelix_colors.h"
#include "core/settings/preference_store.h"
#include "core/turnier/turnier_logic.h"
#include "shared/navigation/screen_host.h"
#include "features/turnier_results/results_data.h"
#include "features/turnier_results/standings_decor.h"
#include "features/turnier_results/turnier_pdf.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_results_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/appearance_change.h"

namespace kx::turnierresults {

namespace tx = texts::turnierResults;
using kit::l10n;
using kit::theme;

namespace {

const QString kSlotsKey = QStringLiteral("win_loss_sort_slots");
// The record's own colours: wins green, losses red, in both themes.
const QColor kWinGreen(0x2E, 0x7D, 0x32), kLossRed(0xC6, 0x28, 0x28);

// The order here is the order of the entries in the sort fields. loadSortSlots also recognises
// stored names through this list, so a new criterion has to be added here as well as in the
// switches.
const std::vector<WinLossCriterion>& allCriteria() {
  static const std::vector<WinLossCriterion> all{WinLossCriterion::none,         WinLossCriterion::buchholz,
                                                 WinLossCriterion::fineBuchholz, WinLossCriterion::schoch,
                                                 WinLossCriterion::progressive,  WinLossCriterion::diff,
                                                 WinLossCriterion::ballsFor,     WinLossCriterion::quotient};
  return all;
}

// The sort puts the larger value first for each criterion, so a figure where less is better would
// have to be negated here. An empty slot yields 0 for both teams and so decides nothing.
double valueOf(WinLossCriterion c, const TeamStats& s) {
  switch (c) {
    case WinLossCriterion::none: return 0;
    case WinLossCriterion::buchholz: return s.buchholz;
    case WinLossCriterion::fineBuchholz: return s.fineBuchholz;
    case WinLossCriterion::schoch: return s.schoch;
    case WinLossCriterion::progressive: return s.progressive;
    case WinLossCriterion::diff: return s.diff();
    case WinLossCriterion::ballsFor: return s.pointsFor;
    case WinLossCriterion::quotient: return quotientValue(s.pointsFor, s.pointsAgainst);
  }
  return 0;
}

// These three use their column headings in place of the wording offered in the sort fields; the
// others have one text for both.
QString shortLabel(WinLossCriterion c) {
  const auto& l = l10n();
  switch (c) {
    case WinLossCriterion::diff: return l(tx::colDiff);
    case WinLossCriterion::ballsFor: return l(tx::colPointsFor);
    case WinLossCriterion::quotient: return l(tx::colQuotient);
    default: return criterionLabel(c);
  }
}

// The distinct chosen criteria in slot order, none left out.
std::vector<WinLossCriterion> chosen(const SortSlots& order) {
  // For example diff, none, buchholz, diff, none becomes diff, buchholz. A repeated criterion
  // could not decide anything in the sort and would only show its figure twice.
  std::vector<WinLossCriterion> out;
  for (auto c : order)
    if (c != WinLossCriterion::none && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

// Distinct and ascending. The position in this list is also the index of the round's tab, which
// showRound uses to get back to the number.
std::vector<int64_t> roundNumbers(const std::vector<db::TournamentRoundMatch>& matches) {
  std::vector<int64_t> out;
  for (const auto& m : matches)
    if (std::find(out.begin(), out.end(), m.roundNo) == out.end()) out.push_back(m.roundNo);
  std::sort(out.begin(), out.end());
  return out;
}

// Keeps the earlier rounds too, so records and figures show the state after the given round and
// not that round alone.
std::vector<db::TournamentRoundMatch> upTo(const std::vector<db::TournamentRoundMatch>& matches, int64_t round) {
  std::vector<db::TournamentRoundMatch> out;
  for (const auto& m : matches)
    if (m.roundNo <= round) out.push_back(m);
  return out;
}

// The pointer leads into the hash and is valid only while that hash lives unchanged. An unknown id
// gives null, which the text functions accept.
const TeamStats* statsOf(const QHash<QString, TeamStats>& stats, const QString& id) {
  const auto it = stats.constFind(id);
  return it == stats.constEnd() ? nullptr : &*it;
}

QString nameOr(const QHash<QString, QString>& names, const QString& id) { return names.value(id, QStringLiteral("—")); }

}  // namespace

// Works out the figures of all given teams from just the matches passed in. The state after an
// earlier round therefore comes from filtering the matches with upTo before the call.
QHash<QString, TeamStats> cumulativeTeamStats(const std::vector<db::TournamentRoundMatch>& matches,
                                              const std::vector<db::TournamentTeam>& teams,
                                              const std::optional<db::Tournament>& tournament) {
  const auto& row = systemRow(tournament ? tournament->tournamentSystem : std::nullopt);
  std::vector<db::TournamentRoundMatch> kept;
  // Where the system takes its standings from the qualifying part, matches of other brackets are
  // dropped; elsewhere all of them count.
  for (const auto& m : matches)
    if (!row.standingsOfQualifying || m.bracket == 0) kept.push_back(m);
  std::vector<PlayedMatch> results;
  // Only a decided match with a team A and both scores is a result. A missing team B is passed on
  // as such.
  for (const auto& m : kept)
    if (m.winnerTeamId && m.teamAId && m.scoreA && m.scoreB)
      results.push_back({*m.teamAId, m.teamBId, int(*m.scoreA), int(*m.scoreB), m.winnerTeamId});
  QStringList ids;
  for (const auto& t : teams) ids << t.id;
  // A win is worth 1 point unless the tournament says otherwise.
  const int pointsWin = tournament && tournament->pointsWin ? int(*tournament->pointsWin) : 1;
  auto stats = TurnierLogic::standings(ids, results, pointsWin, row.ownScoring ? 1 : 0);
  // Works on the rows that standings() has just returned, as applyProgressive does further down,
  // so neither can come before it.
  TurnierLogic::applyBuchholz(stats, results);
  // The sequences below depend on the order of play, which the incoming list need not have. The
  // stable sort leaves matches of the same round in their given order.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& x, const auto& y) { return x.roundNo < y.roundNo; });
  // One entry per decided match, 1 for a win and 0 for a loss: a team that wins, loses and wins
  // again has 1, 0, 1.
  QHash<QString, std::vector<int>> sequences;
  for (const auto& m : kept) {
    if (!m.winnerTeamId) continue;
    sequences[*m.winnerTeamId].push_back(1);
    // The side that did not win. In a match without a team B that team A wins there is none, and
    // only the winner's sequence grows.
    const std::optional<QString> other = (m.teamAId && *m.winnerTeamId == *m.teamAId) ? m.teamBId : m.teamAId;
    if (other) sequences[*other].push_back(0);
  }
  TurnierLogic::applyProgressive(stats, sequences);
  // The order of the rows is given up here, since the callers only look teams up by id and sort
  // within the groups themselves.
  QHash<QString, TeamStats> out;
  for (const auto& s : stats) out.insert(s.id, s);
  return out;
}

// Teams are taken from the matches, so one that appears in no match is in no group. A team whose
// matches are all undecided is listed under 0 wins and 0 losses.
std::vector<WinLossGroup> winLossGroups(const std::vector<db::TournamentRoundMatch>& matches,
                                        const QHash<QString, QString>& names, const QHash<QString, TeamStats>& stats,
                                        const SortSlots& order) {
  QStringList seen;
  QHash<QString, std::pair<int, int>> record;
  auto see = [&](const std::optional<QString>& id) {
    if (id && !seen.contains(*id)) seen << *id;
  };
  for (const auto& m : matches) {
    see(m.teamAId);
    see(m.teamBId);
    if (!m.winnerTeamId) continue;
    record[*m.winnerTeamId].first += 1;
    // A win without an opponent counts for the winner and gives nobody a loss.
    if (!m.teamBId) continue;
    const std::optional<QString> loser = (m.teamAId && *m.winnerTeamId != *m.teamAId) ? m.teamAId : m.teamBId;
    if (loser) record[*loser].second += 1;
  }
  std::map<std::pair<int, int>, QStringList> byKey;  // (−wins, losses)
  for (const auto& id : seen) {
    const auto r = record.value(id, {0, 0});
    // The map sorts its keys ascending, so the negated wins bring the most wins to the front and
    // fewer losses break the tie. Records 2:1, 3:0 and 2:0 get the keys (-2,1), (-3,0) and (-2,0)
    // and come out as 3:0, 2:0, 2:1.
    byKey[{-r.first, r.second}] << id;
  }
  std::vector<WinLossGroup> out;
  const QCollator collator = nameCollator();
  for (auto& [key, ids] : byKey) {
    std::stable_sort(ids.begin(), ids.end(), [&](const QString& a, const QString& b) {
      if (stats.contains(a) && stats.contains(b)) {
        const auto& sa = stats[a];
        const auto& sb = stats[b];
        // The first criterion that differs decides. With diff before ballsFor, teams at +5 with 20
        // points and +5 with 24 points tie on the first, and the second team goes ahead on the
        // other.
        for (auto c : order) {
          const double va = valueOf(c, sa), vb = valueOf(c, sb);
          if (va != vb) return va > vb;
        }
      }
      // Reached when all slots tie or a team has no figures: the names then decide, in the
      // collator's order.
      return collator.compare(nameOr(names, a), nameOr(names, b)) < 0;
    });
    // Turns the negated key back into the number of wins.
    out.push_back({-key.first, key.second, ids});
  }
  return out;
}

// The order matters, because defaultSortSlots fills the slots from the front of this list.
std::vector<WinLossCriterion> rankingCriteria(bool swiss, bool ratio) {
  std::vector<WinLossCriterion> out;
  if (swiss)
    out.insert(out.end(), {WinLossCriterion::buchholz, WinLossCriterion::fineBuchholz, WinLossCriterion::schoch,
                           WinLossCriterion::progressive});
  out.insert(out.end(), {WinLossCriterion::diff, WinLossCriterion::ballsFor});
  if (ratio) out.push_back(WinLossCriterion::quotient);
  return out;
}

// Gives exactly five slots. The Swiss list has six or seven criteria, so it ends after diff and
// leaves ballsFor and quotient out; the plain list becomes diff, ballsFor and three times none.
SortSlots defaultSortSlots(const std::vector<WinLossCriterion>& criteria) {
  SortSlots out(criteria.begin(), criteria.begin() + std::min<size_t>(5, criteria.size()));
  out.resize(5, WinLossCriterion::none);
  return out;
}

// Without a tournament both flags are false and the slots start with diff and ballsFor. The
// quotient joins the list only for a tieBreak of 3.
SortSlots defaultSortSlotsFor(const std::optional<db::Tournament>& t) {
  const bool swiss = t && systemRow(t->tournamentSystem).buchholzOn(t->swissBuchholz);
  const bool ratio = t && t->tieBreak.value_or(0) == 3;
  return defaultSortSlots(rankingCriteria(swiss, ratio));
}

// These names are what the preference store holds, so they must not change with the language or
// the wording on screen. Renaming one turns stored slots of that criterion into none.
QString criterionName(WinLossCriterion c) {
  switch (c) {
    case WinLossCriterion::none: return QStringLiteral("none");
    case WinLossCriterion::buchholz: return QStringLiteral("buchholz");
    case WinLossCriterion::fineBuchholz: return QStringLiteral("fineBuchholz");
    case WinLossCriterion::schoch: return QStringLiteral("schoch");
    case WinLossCriterion::progressive: return QStringLiteral("progressive");
    case WinLossCriterion::diff: return QStringLiteral("diff");
    case WinLossCriterion::ballsFor: return QStringLiteral("ballsFor");
    case WinLossCriterion::quotient: return QStringLiteral("quotient");
  }
  return {};
}

// Read in the current language at each call, which is why rebuild fills the sort fields anew
// instead of keeping their texts.
QString criterionLabel(WinLossCriterion c) {
  const auto& l = l10n();
  switch (c) {
    case WinLossCriterion::none: return l(tx::critNone);
    case WinLossCriterion::buchholz: return l(tx::colBuchholz);
    case WinLossCriterion::fineBuchholz: return l(tx::colFineBuchholz);
    case WinLossCriterion::schoch: return l(tx::colSchoch);
    case WinLossCriterion::progressive: return l(tx::colProgressive);
    case WinLossCriterion::diff: return l(tx::critDiff);
    case WinLossCriterion::ballsFor: return l(tx::critBallsFor);
    case WinLossCriterion::quotient: return l(tx::critQuotient);
  }
  return {};
}

QString criterionEntry(WinLossCriterion c, const TeamStats& s) {
  QString value;
  switch (c) {
    case WinLossCriterion::none: return {};
    case WinLossCriterion::diff: value = listDiffText(s.diff()); break;
    case WinLossCriterion::quotient: value = quotientStr(s.pointsFor, s.pointsAgainst); break;
    // Shown as a whole number; a fraction would be dropped here, while the sort still compares the
    // full value.
    default: value = QString::number(int(valueOf(c, s))); break;
  }
  return shortLabel(c) + QLatin1Char(' ') + value;
}

// The two parts are joined without a separator, so the space or comma between them has to come
// from the texts themselves.
QString groupHeading(const WinLossGroup& g) {
  const auto& l = l10n();
  return l.countPlural(g.wins, tx::winWordOne, tx::winsWord) + l.countPlural(g.losses, tx::lossWordOne, tx::lossesWord);
}

// The second line of a chip on the screen. An empty result makes TeamChips leave that line out and
// the chip lower.
QString criteriaLine(const TeamStats* stats, const SortSlots& order) {
  if (!stats) return {};
  QStringList parts;
  for (auto c : chosen(order)) parts << criterionEntry(c, *stats);
  return parts.join(QStringLiteral("  ·  "));
}

// The PDF's form, with the figures in brackets behind the name. Without figures or chosen criteria
// the name stands alone, so that no empty brackets appear.
QString teamLine(const QString& name, const TeamStats* stats, const SortSlots& order) {
  const auto cs = chosen(order);
  if (!stats || cs.empty()) return name;
  QStringList parts;
  for (auto c : cs) parts << criterionEntry(c, *stats);
  return name + QStringLiteral("  (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// An empty optional means that nothing was stored and the defaults apply. Five stored none entries
// are a choice of their own and switch the criteria off.
std::optional<SortSlots> loadSortSlots() {
  const auto stored = PreferenceStore::shared()->getStringList(kSlotsKey);
  if (!stored) return std::nullopt;
  SortSlots out;
  for (int i = 0; i < 5; ++i) {
    // A list that is too short or holds an unknown name gives none in that place, so the result
    // has five slots whatever was stored. The list diff, xyz loads as diff and four times none.
    WinLossCriterion c = WinLossCriterion::none;
    if (i < stored->size())
      for (auto k : allCriteria())
        if (criterionName(k) == stored->at(i)) c = k;
    out.push_back(c);
  }
  return out;
}

// No order removes the key. Writing an empty list instead would load as five none entries and hide
// the defaults.
void saveSortSlots(const std::optional<SortSlots>& order) {
  auto store = PreferenceStore::shared();
  if (!order) {
    store->remove(kSlotsKey);
    return;
  }
  QStringList names;
  for (auto c : *order) names << criterionName(c);
  store->setStringList(kSlotsKey, names);
}

// Each round is worked out again from the first match on, so the heading of round 3 stands above
// the state after rounds 1 to 3. The names and figures use the same slots as the sort.
std::vector<TurnierWinLossRound> winLossRounds(const std::vector<db::TournamentRoundMatch>& matches,
                                               const std::vector<db::TournamentTeam>& teams,
                                               const QHash<QString, QString>& names,
                                               const std::optional<db::Tournament>& tournament,
                                               const SortSlots& order) {
  std::vector<TurnierWinLossRound> out;
  for (int64_t r : roundNumbers(matches)) {
    const auto ms = upTo(matches, r);
    const auto stats = cumulativeTeamStats(ms, teams, tournament);
    TurnierWinLossRound round;
    round.heading = l10n()(tx::round) + QString::number(r);
    for (const auto& g : winLossGroups(ms, names, stats, order)) {
      TurnierWinLossGroup pg;
      pg.heading = groupHeading(g);
      for (const auto& id : g.teamIds) pg.teams << teamLine(nameOr(names, id), statsOf(stats, id), order);
      round.groups.push_back(std::move(pg));
    }
    out.push_back(std::move(round));
  }
  return out;
}

// ---- the screen ----

namespace {

// The teams of one group as chips in wrapping rows, painted in one widget:
// a widget per chip made a 256-team overview slow to open.
class TeamChips : public QWidget {
 public:
  TeamChips(std::vector<std::pair<QString, QString>> items, const AppThemeData& th)
      : items_(std::move(items)), th_(th) {
    setObjectName(QStringLiteral("teamChips"));
    nameFont_ = th.text.bodyMedium.withWeight(600).toFont(th.fontFamily);
    lineFont_ = th.text.bodySmall.toFont(th.fontFamily);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on how the chips wrap, so the layout has to ask for it by width.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override { return place(w).second; }
  QSize sizeHint() const override { return {400, heightForWidth(400)}; }
  // Follows the current width so that the layout reserves the height of the wrapped rows; 100 px
  // is the least width it reckons with.
  QSize minimumSizeHint() const override { return {100, heightForWidth(std::max(100, width()))}; }

 protected:
  // The minimum height changes with the width. Without this call the layout could keep the height
  // of the old width and cut off the lower rows.
  void resizeEvent(QResizeEvent*) override { updateGeometry(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Uses the same placement as heightForWidth, so what is painted fits the height that was
    // reported.
    const auto rects = place(width()).first;
    const QFontMetrics nm(nameFont_), lm(lineFont_);
    for (size_t i = 0; i < items_.size(); ++i) {
      // Half a pixel inwards keeps the 1 px outline inside the chip's rectangle and on whole
      // pixels.
      const QRectF r = QRectF(rects[i]).adjusted(0.5, 0.5, -0.5, -0.5);
      p.setPen(QPen(th_.scheme.outlineVariant, 1));
      p.setBrush(th_.scheme.surface);
      p.drawRoundedRect(r, 8, 8);
      // These insets are the 20 px of width and 12 px of height that place() adds around the
      // texts; change them together.
      const QRect inner = rects[i].adjusted(10, 6, -10, -6);
      p.setPen(th_.textColor);
      p.setFont(nameFont_);
      p.drawText(QRect(inner.left(), inner.top(), inner.width(), nm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                 nm.elidedText(items_[i].first, Qt::ElideRight, inner.width()));
      if (!items_[i].second.isEmpty()) {
        p.setPen(onSurfaceVariantOf(th_));
        p.setFont(lineFont_);
        p.drawText(QRect(inner.left(), inner.top() + nm.height(), inner.width(), lm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, lm.elidedText(items_[i].second, Qt::ElideRight, inner.width()));
      }
    }
  }

 private:
  // Sets the chips from left to right with 8 px gaps and returns their rectangles and the total
  // height. At a width of 400, chips of 180, 150 and 120 px start at 0, 188 and, as 346 + 120 is
  // too wide, at 0 in a second row. With 50 px high chips that row starts at 58 and the height is
  // 108.
  std::pair<std::vector<QRect>, int> place(int width) const {
    const QFontMetrics nm(nameFont_), lm(lineFont_);
    // The layout asks for many widths; the texts are measured once.
    if (textWidths_.size() != items_.size()) {
      textWidths_.clear();
      for (const auto& [name, line] : items_)
        textWidths_.push_back(std::max(nm.horizontalAdvance(name), line.isEmpty() ? 0 : lm.horizontalAdvance(line)));
    }
    std::vector<QRect> out;
    int x = 0, y = 0, rowH = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      const QString& line = items_[i].second;
      // Padding and 2 px to spare, capped at the full width; only a chip that hits the cap has its
      // text elided.
      const int w = std::min(width, 20 + textWidths_[i] + 2);
      const int h = 12 + nm.height() + (line.isEmpty() ? 0 : lm.height());
      // The test for x > 0 keeps the first chip of a row where it is, so a chip as wide as the
      // widget does not leave an empty row above it.
      if (x > 0 && x + w > width) {
        x = 0;
        y += rowH + 8;
        rowH = 0;
      }
      out.emplace_back(x, y, w, h);
      x += w + 8;
      rowH = std::max(rowH, h);
    }
    return {out, items_.empty() ? 0 : y + rowH};
  }
  std::vector<std::pair<QString, QString>> items_;
  // Filled by the first place() call, hence mutable. Comparing the sizes is enough to see whether
  // it is filled, because items and fonts stay as the constructor set them.
  mutable std::vector<int> textWidths_;
  AppThemeData th_;
  QFont nameFont_, lineFont_;
};

}  // namespace

WinLossGroupsScreen::WinLossGroupsScreen(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("WinLossGroupsScreen"));
  // Built from the texts and colours of the moment: a switch builds it anew.
  followAppearance(this, [this] { rebuild(); });
  const auto& th = themeOf(this);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* bar = new QWidget;
  bar->setFixedHeight(64);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(4, 0, 16, 0);
  auto* back = kit::makeIconButton(kit::icons::back, QString(),
                                   {.size = 18, .color = &AppThemeData::textColor, .pointer = false});
  back->setObjectName(QStringLiteral("BackButton"));
  connect(back, &QToolButton::clicked, this, [this] { nav::screenHost().popScreen(this); });
  row->addWidget(back);
  row->addWidget(styledLabel(l10n()(tx::winLossTitle), th.text.titleLarge, th, &AppThemeData::textColor), 1);
  sortButton_ = kit::makeRoundIconButton(kit::icons::sort, l10n()(tx::sorting));
  sortButton_->setObjectName(QStringLiteral("sortButton"));
  sortButton_->setCheckable(true);
  connect(sortButton_, &QPushButton::clicked, this, [this] {
    panelOpen_ = !panelOpen_;
    // A checkable button flips itself on a click; rebuild sets it again from panelOpen_, which is
    // the state that counts.
    rebuild();
  });
  pdfButton_ = kit::makeRoundIconButton(kit::icons::pdf, l10n()(tx::asPdf));
  pdfButton_->setObjectName(QStringLiteral("pdfButton"));
  connect(pdfButton_, &QPushButton::clicked, this, [this] { exportPdf(); });
  row->addWidget(sortButton_);
  row->addWidget(pdfButton_);
  col->addWidget(bar);
  body_ = new QVBoxLayout;
  body_->setSpacing(0);
  col->addLayout(body_, 1);
  tabs_ = new QTabBar;
  tabs_->setObjectName(QStringLiteral("roundTabs"));
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  // rebuild blocks this signal while it changes the tabs and calls showRound itself, so this
  // covers the user's own switching.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int) { showRound(); });
  body_->addWidget(tabs_);
  // Adds the panel to body_, so the call has to stand here for the panel to sit between the tabs
  // and the round.
  buildPanel();
  roundHost_ = new QWidget;
  roundLayout_ = new QVBoxLayout(roundHost_);
  roundLayout_->setContentsMargins(0, 0, 0, 0);
  body_->addWidget(roundHost_, 1);

  // Loaded before the first rebuild, which would otherwise show the default order.
  slots_ = loadSortSlots();
  watch_ = new ResultsWatch(c_, tournamentId_, this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

QComboBox* WinLossGroupsScreen::slotField(int i) const { return fields_.at(size_t(i)); }

// The user's slots come first, then the defaults of the tournament in data_, the copy the screen
// currently shows. Both sources give five slots, which rebuild relies on when it indexes them.
SortSlots WinLossGroupsScreen::effectiveSlots() const {
  if (slots_) return *slots_;
  return defaultSortSlotsFor(data_ ? data_->tournament : watch_->data().tournament);
}

void WinLossGroupsScreen::buildPanel() {
  const auto& th = themeOf(this);
  const auto& l = l10n();
  panel_ = new QWidget;
  panel_->setObjectName(QStringLiteral("sortPanel"));
  auto* pl = new QVBoxLayout(panel_);
  pl->setContentsMargins(16, 12, 16, 12);
  auto* head = new QHBoxLayout;
  head->addWidget(iconLabel(kit::icons::sort, 20, &ColorScheme::primary, th));
  head->addWidget(styledLabel(l(tx::sortTitle), th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor), 1);
  auto* reset = kit::makeButton(kit::ButtonKind::text, l(tx::reset), {.look = kit::ButtonLook::pill});
  reset->setObjectName(QStringLiteral("resetSlots"));
  connect(reset, &QPushButton::clicked, this, [this] { resetSlots(); });
  head->addWidget(reset);
  pl->addLayout(head);
  auto* hint = styledLabel(l(tx::sortHint), th.text.bodySmall, th, onSurfaceVariantOf);
  hint->setWordWrap(true);
  pl->addWidget(hint);
  panelGrid_ = new QGridLayout;
  panelGrid_->setSpacing(10);
  for (int i = 0; i < 5; ++i) {
    auto* box = new QWidget;
    auto* bl = new QVBoxLayout(box);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(2);
    bl->addWidget(styledLabel(l(tx::slotLabel).arg(i + 1), th.text.labelMedium, th, onSurfaceVariantOf));
    auto* field = new QComboBox;
    field->setObjectName(QStringLiteral("slot-%1").arg(i));
    // activated reports only a choice by the user, unlike a change made in code. The criterion is
    // read from the item's data because the fields offer different lists, so an index means
    // something else in each.
    connect(field, &QComboBox::activated, this, [this, i, field](int index) {
      if (updatingFields_) return;
      setSlot(i, WinLossCriterion(field->itemData(index).toInt()));
    });
    bl->addWidget(field);
    fields_.push_back(field);
    // A first arrangement in one row; rebuild places the boxes again by the width of the screen.
    panelGrid_->addWidget(box, i / 5, i % 5);
  }
  pl->addLayout(panelGrid_);
  body_->addWidget(panel_);
}

// Starts from the slots in effect, so the first change also stores the defaults around it. From
// diff, ballsFor and three none, setting index 2 to quotient stores diff, ballsFor, quotient,
// none, none, and the defaults no longer apply.
void WinLossGroupsScreen::setSlot(int index, WinLossCriterion c) {
  SortSlots next = effectiveSlots();
  next.resize(5, WinLossCriterion::none);
  next[size_t(index)] = c;
  slots_ = next;
  saveSortSlots(slots_);
  rebuild();
}

// Clears both the slots in memory, for this screen, and the stored ones, for the next time it
// opens.
void WinLossGroupsScreen::resetSlots() {
  slots_.reset();
  saveSortSlots(std::nullopt);
  rebuild();
}

void WinLossGroupsScreen::rebuild() {
  // Replaced before effectiveSlots is called, as that takes the default order from the tournament
  // in data_.
  data_ = std::make_shared<ResultsData>(watch_->data());
  const auto& d = *data_;
  const auto order = effectiveSlots();
  pdfButton_->setEnabled(d.tournament.has_value());
  sortButton_->setChecked(panelOpen_);
  // Stays hidden while there is nothing to sort, but panelOpen_ keeps the user's wish until
  // matches arrive.
  panel_->setVisible(panelOpen_ && !d.matches.empty());
  // Each field offers none, its own criterion and every criterion no other slot holds.
  updatingFields_ = true;
  for (int i = 0; i < 5; ++i) {
    auto* f = fields_[size_t(i)];
    f->clear();
    for (auto k : allCriteria()) {
      bool takenElsewhere = false;
      for (int j = 0; j < 5; ++j)
        if (j != i && order[size_t(j)] == k) takenElsewhere = true;
      // none may stand in several slots and is therefore exempt. A slot's own criterion stays even
      // if stored slots repeat it, so the selection below finds its entry. With diff, ballsFor and
      // three none, the first field lacks ballsFor and the third lacks both.
      if (k != WinLossCriterion::none && k != order[size_t(i)] && takenElsewhere) continue;
      f->addItem(criterionLabel(k), int(k));
    }
    // Looked up by value, since the left-out entries shift the positions.
    f->setCurrentIndex(f->findData(int(order[size_t(i)])));
  }
  // Rows of ⌊width / 220⌋ fields, 1 to 5.
  const int perRow = std::clamp(width() / 220, 1, 5);
  // At a width of 700 three fields fit, so fields 0 to 2 form the first row and 3 and 4 the
  // second. removeWidget only takes a box out of the grid; it stays a child of the panel.
  for (int i = 0; i < 5; ++i) {
    QWidget* box = fields_[size_t(i)]->parentWidget();
    panelGrid_->removeWidget(box);
    panelGrid_->addWidget(box, i / perRow, i % perRow);
  }
  updatingFields_ = false;

  const auto rounds = roundNumbers(d.matches);
  // The tabs are made anew only when the round numbers differ, so a new score leaves the user's
  // tab alone.
  if (rounds != rounds_) {
    const bool first = rounds_.empty();
    const int keep = tabs_->currentIndex();
    rounds_ = rounds;
    // Removing and adding tabs changes the current one several times; unblocked, each change would
    // build a round view that is thrown away at once.
    QSignalBlocker block(tabs_);
    while (tabs_->count()) tabs_->removeTab(0);
    for (int64_t r : rounds_) tabs_->addTab(l10n()(tx::round) + QString::number(r));
    // The first fill opens the latest round. Later the same position stays open, and the last tab
    // takes over if that position no longer exists: with tab 4 open and three tabs left, the third
    // is shown.
    tabs_->setCurrentIndex(first || keep < 0 || keep >= tabs_->count() ? tabs_->count() - 1 : keep);
  }
  // In the language of the moment, also when the rounds stayed.
  for (int i = 0; i < tabs_->count() && i < int(rounds_.size()); ++i)
    tabs_->setTabText(i, l10n()(tx::round) + QString::number(rounds_[size_t(i)]));
  tabs_->setVisible(!rounds_.empty());
  // Needed even when the tabs stayed, because scores, slots or colours may have changed.
  showRound();
}

// Builds the view for the open tab from the copy in data_, so switching tabs works on the same
// data as the last rebuild.
void WinLossGroupsScreen::showRound() {
  const auto& th = themeOf(this);
  if (!data_) data_ = std::make_shared<ResultsData>(watch_->data());
  const auto& d = *data_;
  const auto order = effectiveSlots();
  if (roundView_) {
    // The old view lives on until the event loop deletes it; hiding it keeps it from sharing the
    // space with the new one.
    roundView_->hide();
    roundView_->deleteLater();
  }
  // Filled again beside the cards below, so it holds the headings and names on display and is
  // empty when only the message is shown.
  shown_.clear();
  auto centred = [&](const QString& text) {
    auto* label = styledLabel(text, th.text.bodyLarge, th, onSurfaceVariantOf);
    label->setObjectName(QStringLiteral("noResults"));
    label->setAlignment(Qt::AlignCenter);
    return label;
  };
  const int index = tabs_->currentIndex();
  if (rounds_.empty() || index < 0) {
    roundView_ = centred(l10n()(tx::noResults));
    roundLayout_->addWidget(roundView_);
    return;
  }
  const auto ms = upTo(d.matches, rounds_[size_t(index)]);
  const auto stats = cumulativeTeamStats(ms, d.teams, d.tournament);
  const auto groups = winLossGroups(ms, d.teamNames, stats, order);
  // Rounds can exist without a team being set in them; the message then takes the place of an
  // empty list.
  if (groups.empty()) {
    roundView_ = centred(l10n()(tx::noResults));
    roundLayout_->addWidget(roundView_);
    return;
  }
  auto* inner = new QWidget;
  // One style sheet for every chip (a sheet per chip costs more than the chips).
  inner->setStyleSheet(QStringLiteral("#teamChip{background:%1;border:1px solid %2;border-radius:8px;}")
                           .arg(th.scheme.surface.name(QColor::HexArgb), th.scheme.outlineVariant.name()));
  auto* list = new QVBoxLayout(inner);
  list->setContentsMargins(16, 12, 16, 16);
  list->setSpacing(10);
  for (const auto& g : groups) {
    QStringList names;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("groupCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#groupCard{background:%1;border-radius:12px;}")
                            .arg(surfaceHighestOf(th).name(QColor::HexArgb)));
    auto* cl = new QVBoxLayout(card);
    cl->setContentsMargins(14, 10, 14, 12);
    auto* head = new QHBoxLayout;
    auto* pill = new QLabel(QStringLiteral("<span style='color:%1;font-weight:800'>%2</span> : "
                                           "<span style='color:%3;font-weight:800'>%4</span>")
                                .arg(kWinGreen.name())
                                .arg(g.wins)
                                .arg(kLossRed.name())
                                .arg(g.losses));
    pill->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;padding:2px 10px;")
                            .arg(th.scheme.surface.name(QColor::HexArgb)));
    head->addWidget(pill);
    head->addWidget(styledLabel(groupHeading(g), th.text.titleSmall.withWeight(700), th, &AppThemeData::textColor), 1);
    auto* badge = styledLabel(QString::number(g.teamIds.size()), th.text.labelMedium.withWeight(700), th,
                              &ColorScheme::onPrimaryContainer);
    // Added to the label's existing sheet, because setStyleSheet replaces the whole sheet and its
    // present style would be lost.
    badge->setStyleSheet(
        badge->styleSheet() +
        QStringLiteral("background:%1;border-radius:9px;padding:1px 8px;").arg(th.scheme.primaryContainer.name()));
    head->addWidget(badge);
    cl->addLayout(head);
    std::vector<std::pair<QString, QString>> items;
    for (const auto& id : g.teamIds) {
      const QString name = nameOr(d.teamNames, id);
      names << name;
      items.emplace_back(name, criteriaLine(statsOf(stats, id), order));
    }
    auto* chips = new TeamChips(std::move(items), th);
    cl->addWidget(chips);
    list->addWidget(card);
    shown_.push_back({groupHeading(g), names});
  }
  // Takes the spare height when there are few groups, so the cards keep their own height at the
  // top.
  list->addStretch(1);
  auto* scroll = resultsScroll(inner);
  roundView_ = scroll;
  roundLayout_->addWidget(scroll);
}

// Exports all rounds with the slots in effect, whichever tab is open. Without a tournament there
// is nothing to export; rebuild disables the button in that case too.
void WinLossGroupsScreen::exportPdf() {
  const auto d = watch_->data();
  if (!d.tournament) return;
  PdfWinLossArgs args;
  args.delivery = pdfDeliveryLabels();
  args.tournament = *d.tournament;
  args.title = l10n()(tx::winLossTitle);
  args.rounds = winLossRounds(d.matches, d.teams, d.teamNames, d.tournament, effectiveSlots());
  runPdfExport(this, PdfExportService::exportWinLoss(this, std::move(args)));
}

}  // namespace kx::turnierresults

#include "moc_win_loss.cpp"
