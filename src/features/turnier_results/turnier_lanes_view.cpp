/*
 * Shows the courts of the current round as coloured cards with lane, teams and score. rebuild()
 * reads the matches, picks the round, sorts its courts by lane and compares the result with what
 * is on screen. Depending on the difference it returns, refills single cards, or builds the grid
 * or the empty state anew. layoutCards() places the cards by hand, after such a change and after
 * each resize. shownKey_, cards_ and cardWidgets_ describe what is on screen and must stay in
 * step.
 */
#include "features/turnier_results/turnier_lanes_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "core/design/kugelix_colors.h"
#include "core/providers/scoreboard_providers.h"
#include "features/turnier_results/results_data.h"
#include "features/turnier_results/scoreboard_effects.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/component_texts.h"
#include "l10n/texts/presentation_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierresults {

namespace px = texts::presentation;
using kit::l10n;
using kit::theme;

namespace {

constexpr QRgb kPalette[] = {0xFF1E88E5, 0xFF2E7D32, 0xFFEF6C00, 0xFF6A1B9A, 0xFF00838F, 0xFFAD1457};

QColor alpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

class CourtCard : public QWidget {
 public:
  // head_ must be set and teamRow() must have run for both sides before fill(), which writes into
  // head_, rows_ and names_.
  CourtCard(const TurnierLanesView::Card& card, bool countUp, const AppThemeData& th, QWidget* parent)
      : QWidget(parent), card_(card) {
    setObjectName(QStringLiteral("courtCard"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 12, 14, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    auto* badge = new QWidget;
    badge->setObjectName(QStringLiteral("laneBadge"));
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setMinimumWidth(64);
    badge->setStyleSheet(QStringLiteral("#laneBadge{background:%1;border-radius:10px;}")
                             .arg(alpha(card.color, 0.14).name(QColor::HexArgb)));
    auto* bl = new QHBoxLayout(badge);
    bl->setContentsMargins(8, 4, 10, 4);
    bl->setSpacing(4);
    bl->addWidget(iconLabel(kit::icons::place, 18, card.color));
    auto* lane = styledLabel(card.lane, th.text.titleSmall.withWeight(700), th, card.color);
    lane->setObjectName(QStringLiteral("laneText"));
    bl->addWidget(lane);
    head->addWidget(badge);
    head->addStretch(1);
    head_ = head;
    col->addLayout(head);
    col->addWidget(teamRow(0, card.nameA, th));
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(alpha(card.color, 0.25).name(QColor::HexArgb)));
    col->addWidget(line);
    col->addWidget(teamRow(1, card.nameB, th));
    fill(countUp, th);
  }

  // A new score or state of the same court, in the widgets it has.
  void setCard(const TurnierLanesView::Card& card, bool countUp, const AppThemeData& th) {
    // fill() reads card_, so it is replaced first. The lane and name texts are not rewritten here,
    // so the new card must be for the same court and teams.
    card_ = card;
    // Gone at once and without leaving the window first: taking a widget out
    // of a large window walks the window's whole focus chain.
    qDeleteAll(shown_);
    // The pointers now dangle, and fill() appends the new widgets to this vector.
    shown_.clear();
    fill(countUp, th);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(alpha(card_.color, 0.5), 1.5));
    p.setBrush(alpha(card_.color, 0.08));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
  }

 private:
  QWidget* teamRow(int side, const QString& name, const AppThemeData& th) {
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto* n = styledLabel(name, th.text.titleMedium, th, &AppThemeData::textColor);
    // Ignored keeps a long name from demanding width; the label takes what the score beside it
    // leaves.
    n->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    n->setObjectName(QStringLiteral("teamName"));
    row->addWidget(n, 1);
    names_[side] = n;
    rows_[side] = row;
    return w;
  }

  // The parts that follow the score: the state at the top, each team's name and score.
  void fill(bool countUp, const AppThemeData& th) {
    const QColor success = kugelixColorsOf(th).success;
    // Whatever fill() creates goes through here, so that setCard() can find and delete it before
    // the next fill.
    const auto add = [this](QBoxLayout* l, QWidget* w) {
      l->addWidget(w);
      shown_.push_back(w);
    };
    if (card_.decided) {
      add(head_, iconLabel(kit::icons::checkCircle, 22, roles::success, th));
    } else if (card_.over) {
      add(head_, styledLabel(l10n()(texts::widgets::matchTileNotPlayed), th.text.labelLarge, th, onSurfaceVariantOf));
    } else {
      auto* dot = new QLabel(QStringLiteral("●"));
      dot->setStyleSheet(QStringLiteral("color:%1;font-size:10px;").arg(success.name()));
      add(head_, dot);
      add(head_, styledLabel(l10n()(px::playing), th.text.labelLarge.withWeight(700), th, roles::success));
    }
    const QFont f = th.text.headlineMedium.withWeight(800).toFont(th.fontFamily);
    for (int side = 0; side < 2; ++side) {
      // aWon is false for an undecided match too, so without the check of decided, team B would
      // look like the winner. For a decided match with aWon false, side 0 compares true == false
      // and loses, side 1 compares false == false and wins.
      const bool won = card_.decided && (side == 0) == card_.aWon;
      names_[side]->setFont(th.text.titleMedium.withWeight(won ? 700 : 500).toFont(th.fontFamily));
      setLabelColor(names_[side], won ? ThemeColor(roles::success) : ThemeColor(&AppThemeData::textColor), th);
      const QColor sc = won ? success : onSurfaceVariantOf(th);
      if (!card_.decided) {
        auto* dash = new QLabel(QStringLiteral("–"));
        dash->setFont(f);
        dash->setStyleSheet(QStringLiteral("color:%1;").arg(sc.name()));
        add(rows_[side], dash);
      } else {
        const auto score = side == 0 ? card_.scoreA : card_.scoreB;
        add(rows_[side], new AnimatedScore(score.value_or(0), f, sc, countUp));
      }
    }
  }

  TurnierLanesView::Card card_;
  QBoxLayout* head_ = nullptr;
  QBoxLayout* rows_[2] = {};
  QLabel* names_[2] = {};
  std::vector<QWidget*> shown_;  // what follows the score and state
};

}  // namespace

// Gives the lowest round that still has a match without a winner, or the last round once all are
// decided; no matches give nullopt. With round 1 decided and rounds 2 and 3 open, the result is 2.
std::optional<int64_t> lanesCurrentRound(const std::vector<db::TournamentRoundMatch>& matches) {
  std::set<int64_t> rounds;
  for (const auto& m : matches) rounds.insert(m.roundNo);
  for (int64_t r : rounds)
    for (const auto& m : matches)
      if (m.roundNo == r && !m.winnerTeamId) return r;
  if (rounds.empty()) return std::nullopt;
  return *rounds.rbegin();
}

// Labels compare without regard to case, and a missing one sorts last. Two missing ones give false
// both ways, as the strict ordering for std::stable_sort requires.
bool laneLabelLess(const std::optional<QString>& a, const std::optional<QString>& b) {
  if (!a) return false;
  if (!b) return true;
  return a->toLower() < b->toLower();
}

// A column needs 300 px plus a 16 px gap; 32 is the two outer margins, and the added 16 makes up
// for the last column having no gap. Width 1000 with 5 courts: 984 / 316 gives 3 columns, each
// (1000 - 32 - 32) / 3 = 312 wide. With no courts the upper bound is still 1, which keeps the
// clamp valid and the divisor above zero.
std::pair<int, double> lanesGrid(double width, int courts) {
  int cols = int((width - 32 + 16) / 316);
  cols = std::clamp(cols, 1, std::max(1, courts));
  const double cardW = (width - 32 - (cols - 1) * 16) / cols;
  return {cols, cardW};
}

QColor laneCardColor(int position) { return QColor::fromRgba(kPalette[position % 6]); }

TurnierLanesView::TurnierLanesView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("TurnierLanesView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  watch_ = new ResultsWatch(c, std::move(tournamentId), this);
  watch_->holdWhileHidden(this);
  connect(watch_, &ResultsWatch::changed, this, [this] { rebuild(); });
  auto config = providers::scoreboardProviders(c).scoreboardConfigProvider();
  connect(config.get(), &providers::Observable::changed, this, [this, config] { rebuild(); });
  rebuild();
}

void TurnierLanesView::rebuild() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  const ResultsData d = watch_->data();
  const auto cfg = providers::scoreboardProviders(c_).scoreboardConfigProvider()->value();
  countUp_ = cfg.data ? cfg.data->scoreCountUp : true;
  const auto matches = d.visibleMatches();
  const auto round = lanesCurrentRound(matches);
  std::vector<db::TournamentRoundMatch> courts;
  if (round)
    for (const auto& m : matches)
      if (m.roundNo == *round && m.teamBId) courts.push_back(m);
  // Stable, so courts with equal or missing labels keep the order of the matches; colours go by
  // position and could otherwise swap.
  std::stable_sort(courts.begin(), courts.end(), [&](const auto& a, const auto& b) {
    return laneLabelLess(d.laneLabel(a.laneId), d.laneLabel(b.laneId));
  });
  // If no court has a lane, cards stays empty and the empty state shows. If at least one has, the
  // courts without a lane still get a card, with a dash for the lane.
  const bool anyLane = std::any_of(courts.begin(), courts.end(), [](const auto& m) { return m.laneId.has_value(); });
  const auto& l = l10n();
  std::vector<Card> cards;
  if (anyLane)
    for (size_t i = 0; i < courts.size(); ++i) {
      const auto& m = courts[i];
      Card k;
      const auto label = d.laneLabel(m.laneId);
      k.lane = label ? l(px::lane) + *label : QStringLiteral("—");
      k.color = laneCardColor(int(i));
      k.nameA = d.teamName(m.teamAId);
      k.nameB = d.teamName(m.teamBId);
      if (m.scoreA) k.scoreA = int(*m.scoreA);
      if (m.scoreB) k.scoreB = int(*m.scoreB);
      k.decided = m.winnerTeamId.has_value();
      // Set only for an undecided match, so decided and over never hold together and the last
      // number in the key is 0, 1 or 2.
      k.over = !k.decided && d.over();
      k.aWon = k.decided && m.teamAId && *m.winnerTeamId == *m.teamAId;
      cards.push_back(k);
    }
  // In this key a missing score is written as -1, so that it differs from a score of 0.
  QString key = QString::number(countUp_);
  for (const auto& k : cards)
    key += QStringLiteral("|%1/%2/%3/%4/%5/%6")
               .arg(k.lane, k.nameA, k.nameB)
               .arg(k.scoreA.value_or(-1))
               .arg(k.scoreB.value_or(-1))
               .arg(k.decided + 2 * k.over);
  if (content_ && key == shownKey_) return;
  shownKey_ = key;
  // The same courts with the same teams: only the cards whose score or state
  // changed show it, in the widgets they have.
  const auto sameCourt = [](const Card& a, const Card& b) {
    return a.lane == b.lane && a.nameA == b.nameA && a.nameB == b.nameB && a.color == b.color;
  };
  // grid_ is null while the empty state shows. The sizes are compared first because std::equal
  // reads as many elements from cards_ as cards has.
  if (grid_ && countUp_ == shownCountUp_ && cards.size() == cards_.size() &&
      std::equal(cards.begin(), cards.end(), cards_.begin(), sameCourt)) {
    const auto& th = themeOf(this);
    for (size_t i = 0; i < cards.size(); ++i) {
      const Card& a = cards[i];
      const Card& b = cards_[i];
      if (a.scoreA == b.scoreA && a.scoreB == b.scoreB && a.decided == b.decided && a.over == b.over &&
          a.aWon == b.aWon)
        continue;
      static_cast<CourtCard*>(cardWidgets_[i])->setCard(a, countUp_, th);
    }
    // Replaced after the loop, which needs the old cards to find the changes.
    cards_ = cards;
    layoutCards();
    return;
  }
  shownCountUp_ = countUp_;
  cards_ = cards;
  if (content_) {
    content_->hide();
    content_->setParent(nullptr);
    content_->deleteLater();
    content_ = nullptr;
  }
  // The cards are children of the old grid and go with it, so no pointer to them may remain.
  cardWidgets_.clear();
  grid_ = nullptr;
  const auto& th = themeOf(this);
  emptyShown_ = cards_.empty();
  if (emptyShown_) {
    content_ = new EmptyState(kit::icons::stadium, l(px::noLanes), std::nullopt, nullptr, th);
    content_->setObjectName(QStringLiteral("lanesEmpty"));
    layout_->addWidget(content_);
    return;
  }
  grid_ = new QWidget;
  for (const auto& k : cards_) cardWidgets_.push_back(new CourtCard(k, countUp_, th, grid_));
  auto* scroll = resultsScroll(grid_);
  // layoutCards() sets the size of the grid; a resizable scroll area would overrule it.
  scroll->setWidgetResizable(false);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = scroll;
  layout_->addWidget(content_);
  layoutCards();
}

// The cards have no layout manager. Each row takes the height of its tallest card, and the cards
// in it share that height. With width 1000 and 3 columns the cards are 312 wide and start at x =
// 16, 344 and 672.
void TurnierLanesView::layoutCards() {
  if (!grid_) return;
  const double w = std::max(1, width());
  const auto [cols, cardW] = lanesGrid(w, int(cardWidgets_.size()));
  columns_ = cols;
  int y = 16;
  for (size_t i = 0; i < cardWidgets_.size(); i += size_t(cols)) {
    int rowH = 0;
    for (size_t k = i; k < std::min(cardWidgets_.size(), i + size_t(cols)); ++k)
      rowH = std::max(rowH, cardWidgets_[k]->sizeHint().height());
    for (size_t k = i; k < std::min(cardWidgets_.size(), i + size_t(cols)); ++k) {
      const int col = int(k - i);
      cardWidgets_[k]->setGeometry(int(16 + col * (cardW + 16)), y, int(cardW), rowH);
    }
    y += rowH + 16;
  }
  // y already includes the 16 px below the last row, so the grid ends with a margin that can be
  // scrolled into view.
  grid_->resize(int(w), y);
}

void TurnierLanesView::resizeEvent(QResizeEvent*) { layoutCards(); }

}  // namespace kx::turnierresults

#include "moc_turnier_lanes_view.cpp"
