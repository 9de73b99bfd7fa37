/*
 * Shows how a tournament ended, as a summary with figures, standings and awards, and as a festive
 * board with a podium. Both widgets lay out their fixed parts once, connect a ResultsWatch to
 * their rebuild and then call rebuild themselves for the first fill. A rebuild reads the watched
 * data, derives the ranking from it and hands that one ranking to the parts that need it. The
 * standings view, the award cards and the podium are replaced only when what they depend on has
 * changed, so other updates leave them standing.
 */
#include "features/turnier_results/turnier_summary_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/design/kugelix_colors.h"
#include "core/providers/tournament_providers.h"
#include "core/repositories/turnier_repository.h"
#include "shared/navigation/screen_host.h"
#include "features/turnier_results/results_data.h"
#include "features/turnier_results/standings_views.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_results_texts.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace tx = texts::turnierResults;
using kit::l10n;
using kit::theme;

namespace {

// The ceremony's own festive colours, the same in light and dark.
const QColor kBoardTop(0x3A, 0x2E, 0x63), kBoardBottom(0x1B, 0x15, 0x30), kBoardTrophy(0xFF, 0xC1, 0x07);
// Indexed by rank minus one: gold, silver, bronze. There is no entry beyond rank 3.
const QColor kPodiumMetal[3] = {QColor(0xFF, 0xC1, 0x07), QColor(0xB0, 0xBE, 0xC5), QColor(0xCD, 0x7F, 0x32)};

using kit::css;

// One block of the podium with its rank painted near the top. The rank indexes kPodiumMetal
// unchecked, so it must be 1, 2 or 3.
class PodiumStep : public QWidget {
 public:
  PodiumStep(int rank, int height, QWidget* parent = nullptr) : QWidget(parent), rank_(rank) { setFixedHeight(height); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor metal = kPodiumMetal[rank_ - 1];
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, metal);
    g.setColorAt(1, withOpacity(metal, 0.55));
    // Only the upper corners are rounded, by 8 px; the lower ones stay square so that the block
    // stands flat on the ground line.
    QPainterPath path;
    const QRectF r = rect();
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + 8);
    path.quadTo(r.topLeft(), QPointF(r.left() + 8, r.top()));
    path.lineTo(r.right() - 8, r.top());
    path.quadTo(r.topRight(), QPointF(r.right(), r.top() + 8));
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    p.fillPath(path, g);
    QFont f = font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    // 70 % black: the product 178.5 is cut to an alpha of 178, so some of the metal shows through
    // the digit.
    p.setPen(QColor(0, 0, 0, int(0.7 * 255)));
    p.drawText(QRectF(r.left(), r.top() + 8, r.width(), 30), Qt::AlignHCenter | Qt::AlignTop, QString::number(rank_));
  }

 private:
  int rank_;
};

// The stretch at the top takes the spare height, which keeps trophy, name and step together at the
// bottom. The column is returned without a parent, so the caller has to place it.
QWidget* podiumColumn(const AppThemeData& th, const TurnierRankEntry& e, int rank, int stepHeight) {
  auto* col = new QWidget;
  col->setObjectName(QStringLiteral("podium-%1").arg(rank));
  col->setFixedWidth(100);
  auto* l = new QVBoxLayout(col);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(6);
  l->addStretch(1);
  l->addWidget(iconLabel(kit::icons::trophy, rank == 1 ? 40 : 30, kPodiumMetal[rank - 1]), 0, Qt::AlignHCenter);
  auto* name = styledLabel(e.name, th.text.bodyMedium.withWeight(700), th, QColor(Qt::white));
  name->setObjectName(QStringLiteral("podiumName"));
  name->setAlignment(Qt::AlignCenter);
  name->setWordWrap(true);
  // Room for two lines and 2 px more: with a line spacing of 20 px the label ends at 42 px. A
  // longer name is cut there instead of pushing the trophy up.
  name->setMaximumHeight(name->fontMetrics().lineSpacing() * 2 + 2);
  l->addWidget(name);
  l->addWidget(new PodiumStep(rank, stepHeight));
  return col;
}

}  // namespace

// Rounds are counted from the matches present, not from the planned number. A match without a team
// B counts for its round but not as a game: matches in rounds 1, 1 and 2, one of them without a
// team B, give 2 rounds and 2 games.
SummaryStats summaryStats(const ResultsData& d, const std::vector<TurnierRankEntry>& ranking) {
  SummaryStats s;
  s.champion = ranking.empty() ? QStringLiteral("—") : ranking.front().name;
  QSet<int64_t> rounds;
  for (const auto& m : d.matches) {
    rounds.insert(m.roundNo);
    if (m.teamBId) ++s.totalGames;
  }
  s.roundsPlayed = int(rounds.size());
  s.competitors = int(ranking.size());
  // A missing tournament or team size counts as size 1, which leads to the label for competitors.
  const int64_t size = d.tournament ? d.tournament->teamSize.value_or(1) : 1;
  s.teamsLabel = !d.supermelee() && size > 1;
  return s;
}

// An empty ranking still gets 2 lines, 112 px. Five entries give 6 lines, 336 px, and from 11
// entries on the box stays at 672 px.
int summaryStandingsHeight(int entries) { return 56 * std::clamp(entries + 1, 2, 12); }

// ---- summary ----

TurnierSummaryView::TurnierSummaryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("TurnierSummaryView"));
  const auto& th = themeOf(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(16, 16, 16, 24);
  column_->setSpacing(8);
  const char32_t icons[] = {kit::icons::trophy, kit::icons::flag, kit::icons::groups, kit::icons::scoreboard};
  for (int i = 0; i < 4; ++i) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("stat-%1").arg(i));
    card->setAttribute(Qt::WA_StyledBackground);
    // The champion's card stands out from the other three; a scheme without a valid container
    // colour falls back to its primary colour.
    const QColor fill = i == 0 ? (th.scheme.primaryContainer.isValid() ? th.scheme.primaryContainer : th.scheme.primary)
                               : surfaceHighestOf(th);
    // The selector names this card's id, so the fill and the radius do not spread to the labels
    // inside it.
    card->setStyleSheet(QStringLiteral("#stat-%1{background:%2;border-radius:12px;}").arg(i).arg(css(fill)));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(16);
    row->addWidget(iconLabel(icons[i], 24, &ColorScheme::primary, th));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = styledLabel(QString(), th.text.bodyLarge, th, &AppThemeData::textColor);
    auto* value = styledLabel(QString(), th.text.bodyMedium.withWeight(600), th, &AppThemeData::textColor);
    value->setObjectName(QStringLiteral("statValue"));
    texts->addWidget(label);
    texts->addWidget(value);
    row->addLayout(texts, 1);
    // Label and value of a card share the index i, which rebuild and the two accessors rely on.
    // Both are empty until the first rebuild.
    statLabels_.push_back(label);
    statValues_.push_back(value);
    column_->addWidget(card);
  }
  column_->addSpacing(8);
  column_->addWidget(
      styledLabel(l10n()(tx::standings), th.text.titleMedium.withWeight(700), th, &AppThemeData::textColor));
  // Stays empty here, because whether teams or players are listed is known only from the data in
  // rebuild.
  standingsBox_ = new QWidget;
  standingsBox_->setObjectName(QStringLiteral("summaryStandings"));
  standingsLayout_ = new QVBoxLayout(standingsBox_);
  standingsLayout_->setContentsMargins(0, 0, 0, 0);
  column_->addWidget(standingsBox_);
  awardsHost_ = new QWidget;
  awardsLayout_ = new QVBoxLayout(awardsHost_);
  awardsLayout_->setContentsMargins(0, 8, 0, 0);
  awardsLayout_->setSpacing(10);
  column_->addWidget(awardsHost_);
  finish_ = kit::makeButton(kit::ButtonKind::filled, l10n()(tx::finish),
                            {.icon = kit::icons::flag, .look = kit::ButtonLook::pill});
  finish_->setObjectName(QStringLiteral("finishTournament"));
  connect(finish_, &QPushButton::clicked, this, [this] { finishTournament(); });
  column_->addSpacing(8);
  column_->addWidget(finish_);
  column_->addStretch(1);
  outer->addWidget(resultsScroll(inner));

  // Comes last because rebuild writes to the labels, both boxes and the finish button, which must
  // exist by then.
  watch_ = new ResultsWatch(c_, tournamentId_, this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

// An index outside 0 to 3 makes at() throw; a negative one turns into a huge size_t and throws as
// well.
QString TurnierSummaryView::statValue(int i) const { return statValues_.at(size_t(i))->text(); }
QString TurnierSummaryView::statLabel(int i) const { return statLabels_.at(size_t(i))->text(); }

void TurnierSummaryView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const auto& l = l10n();
  const auto d = watch_->data();
  // The champion, the number of competitors, the height of the box and the awards all come from
  // this one ranking, so they agree with each other.
  const auto ranking = resolveTurnierRanking(d);
  const auto stats = summaryStats(d, ranking);
  const QString labels[] = {l(tx::awardChampion), l(tx::roundsPlayed),
                            l(stats.teamsLabel ? tx::teams : tx::competitors), l(tx::totalGames)};
  const QString values[] = {stats.champion, QString::number(stats.roundsPlayed), QString::number(stats.competitors),
                            QString::number(stats.totalGames)};
  for (int i = 0; i < 4; ++i) {
    statLabels_[size_t(i)]->setText(labels[i]);
    statValues_[size_t(i)]->setText(values[i]);
  }
  // A standings view is made for either teams or players, so a change of kind needs a new one.
  // standingsKind_ starts at -1, which matches neither and makes the first pass build it.
  const int kind = d.supermelee() ? 1 : 0;
  if (kind != standingsKind_ || !standings_) {
    if (standings_) standings_->deleteLater();
    standings_ = makeStandingsView(c_, tournamentId_, kind == 1);
    standingsLayout_->addWidget(standings_);
    standingsKind_ = kind;
  }
  // Set on each pass, since entries can come and go while the view itself stays.
  standingsBox_->setFixedHeight(summaryStandingsHeight(int(ranking.size())));

  // Comparing with the awards on display keeps the cards, and spares their staggered entrance a
  // replay, when a change did not touch them.
  auto awards = computeTurnierAwards(kit::lang(), ranking, d.matches, d.teamNames, d.weatherEnabled);
  if (!awardsBuilt_ || awards != awards_) {
    awards_ = std::move(awards);
    awardsBuilt_ = true;
    for (auto* w : awardsHost_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // deleteLater waits for the event loop; without hide the old cards could show beside the new
      // ones until then.
      w->hide();
      w->deleteLater();
    }
    const auto& th = themeOf(this);
    if (!awards_.empty()) {
      awardsLayout_->addWidget(
          styledLabel(l(tx::awards), th.text.titleMedium.withWeight(700), th, &AppThemeData::textColor));
      for (size_t i = 0; i < awards_.size(); ++i)
        awardsLayout_->addWidget(FadeSlideIn::staggered(new TurnierAwardCard(awards_[i]), int(i)));
    }
  }
  const bool allowed = d.canManage && !d.readOnly;
  // Status 5 is the one finishTournament sets, so a finished tournament does not offer the button
  // again. It is also hidden while there is no tournament row or the user may not manage it.
  finish_->setVisible(d.tournament && d.tournament->status != 4 && d.tournament->status != 5 && allowed);

  // The participants hear of the summary the first time a manager opens it;
  // the store sends it once per tournament.
  if (!noticeSent_ && watch_->ready() && allowed && d.tournament) {
    // Set before the call, so a rebuild caused by the write does not send again. A failed attempt
    // is reported and not repeated by this view.
    noticeSent_ = true;
    try {
      providers::tournamentProviders(c_).tournamentsRepositoryProvider().markSummaryShown(tournamentId_);
    } catch (...) {
      kit::reportFailure(std::current_exception(), QStringLiteral("TurnierSummaryView · notice"));
    }
  }
}

// Asks first and changes the status only on a yes. The button disappears through the next rebuild,
// not from here.
void TurnierSummaryView::finishTournament() {
  const auto& l = l10n();
  // The answer comes in a callback, and the view may be gone by then; the pointer is null in that
  // case and nothing is written.
  QPointer<TurnierSummaryView> self(this);
  // Finishing ends the rounds for good: say so when some are still open.
  const auto d = watch_->data();
  QString text = l(tx::finishText);
  if (d.tournament &&
      !TurnierRepository::isComplete(d.matches, d.system(), d.tournament->rounds, d.tournament->variant.value_or(0)))
    text = l(tx::finishOpenRounds) + QStringLiteral("\n\n") + text;
  kit::confirm(this, {.title = l(tx::finishQuestion), .message = text, .confirm = l(tx::finish), .destructive = false},
               [self](bool yes) {
                 if (!yes || !self) return;
                 // The success message stands after setStatus, so an exception skips it and shows
                 // the error text instead.
                 try {
                   providers::tournamentProviders(self->c_).tournamentsRepositoryProvider().setStatus(
                       self->tournamentId_, 5);
                   nav::screenHost().snack(self, l10n()(tx::finished), true);
                 } catch (...) {
                   nav::screenHost().snack(self, friendlyError(l10n(), std::current_exception()), false);
                 }
               });
}

// ---- podium and board ----

TurnierPodium::TurnierPodium(std::vector<TurnierRankEntry> top, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("TurnierPodium"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addStretch(1);
  // The order of these lines is the order from the left. Two entries give 2, 1; a single one gives
  // 1; none leaves the podium empty. Entries after the third are ignored.
  if (top.size() >= 2) places_.push_back(2);
  if (!top.empty()) places_.push_back(1);
  if (top.size() >= 3) places_.push_back(3);
  // Indexed by place minus one, so the winner's step is 150 px high although it stands in the
  // middle.
  const int heights[] = {150, 110, 84};
  for (int place : places_) {
    auto* column = podiumColumn(themeOf(this), top[size_t(place - 1)], place, heights[place - 1]);
    const QSize hint = column->sizeHint();
    // The second argument follows the place, not the position from the left: 0, 40 and 80 for
    // first, second and third.
    auto* fade = new FadeSlideIn(column, (place - 1) * 40);
    fade->setFixedSize(100, hint.height());
    // Bottom alignment puts the steps on one ground line even though the columns differ in height.
    row->addWidget(fade, 0, Qt::AlignBottom);
  }
  row->addStretch(1);
}

TurnierAwardsBoard::TurnierAwardsBoard(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TurnierAwardsBoard"));
  const auto& th = themeOf(this);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* inner = new QWidget;
  column_ = new QVBoxLayout(inner);
  column_->setContentsMargins(24, 24, 24, 24);
  column_->setSpacing(10);
  column_->addStretch(1);
  column_->addWidget(iconLabel(kit::icons::trophy, 56, kBoardTrophy), 0, Qt::AlignHCenter);
  auto* title = styledLabel(l10n()(tx::ceremony), th.text.headlineSmall.withWeight(700), th, QColor(Qt::white));
  title->setAlignment(Qt::AlignCenter);
  column_->addWidget(title);
  auto* line = styledLabel(l10n()(tx::congratulations), th.text.bodyLarge, th, withOpacity(QColor(Qt::white), 0.78));
  line->setAlignment(Qt::AlignCenter);
  column_->addWidget(line);
  column_->addSpacing(16);
  // Together with the stretch at the top this centres the content. It must stay the last item, as
  // rebuild inserts the podium just before it.
  column_->addStretch(1);
  outer->addWidget(resultsScroll(inner));
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  rebuild();
}

void TurnierAwardsBoard::rebuild() {
  auto ranking = resolveTurnierRanking(watch_->data());
  // Cut before the comparison, so changes from fourth place down do not rebuild the podium. On the
  // first pass podium_ is null, so even an empty ranking gets one.
  if (ranking.size() > 3) ranking.resize(3);
  if (podium_ && ranking == shown_) return;
  shown_ = ranking;
  if (podium_) podium_->deleteLater();
  podium_ = new TurnierPodium(ranking);
  // The last item is the lower stretch; appending the podium instead would put it below that
  // stretch and off centre.
  column_->insertWidget(column_->count() - 1, podium_);
}

// The gradient spans the current height, so both end colours are reached at any window size.
void TurnierAwardsBoard::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, kBoardTop);
  g.setColorAt(1, kBoardBottom);
  p.fillRect(rect(), g);
}

}  // namespace kx::turnierresults

#include "moc_turnier_summary_view.cpp"
