/*
 * Turns the club's trophies, awards, challenges, artifacts and players into a scrolling board
 * grouped by member, and paints and shares single trophies. Provider changes, the filter and a
 * changed column count lead to rebuild(), which replaces the whole body. It sorts the members,
 * copies what the rows need into a shared Board and hands the list a builder that creates tiles on
 * demand. A tile's share button runs a closure holding its own values, which makes a post and a
 * story card for the share dialog. The scroll position, the filter and the set of trophies already
 * animated outlast each rebuild.
 */
#include "features/club_challenges/trophy_board_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_motion.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "features/club_challenges/share_cards.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

// Integer division gives one column per full 320 px, then the clamp holds it in range: 300 gives 0
// and so 1, 1000 gives 3, 2000 gives 6 and so 4.
int trophyGridColumns(int width) { return std::clamp(width / 320, 1, 4); }

// Takes the 8 px gaps between columns off before dividing: 1000 has 3 columns and 2 gaps, so (1000
// - 16) / 3 = 328. The 8 must match the grid spacing set in rebuild().
double trophyTileWidth(int width) {
  const int cols = trophyGridColumns(width);
  return cols == 1 ? width : (width - (cols - 1) * 8.0) / cols;
}

// Lays out the medallion on the left and the texts beside it. The share button is absent until
// setShareAction() is called, so shareButton() may return null.
TrophyTile::TrophyTile(const QString& title, const QString& subtitle, int64_t tier, QWidget* parent)
    : QFrame(parent), title_(title), subtitle_(subtitle), tier_(tier) {
  setObjectName(QStringLiteral("TrophyTile"));
  const auto theme = kugelixThemeData();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(12);
  row->addWidget(new TrophyMedallion(tier, 64, this), 0, Qt::AlignVCenter);
  auto* col = new QVBoxLayout;
  col->setSpacing(2);
  // This stretch and its twin below the labels keep the texts vertically centred, whether or not
  // there is a subtitle.
  col->addStretch(1);
  auto* t = styledLabel(title, theme.text.titleMedium.withWeight(800), theme, &AppThemeData::textColor, this);
  t->setObjectName(QStringLiteral("TrophyTitle"));
  t->setTextFormat(Qt::PlainText);
  t->setWordWrap(true);
  // Caps the wrapped title at two lines plus 2 px, so a long one can't stretch the tile: a line
  // spacing of 20 allows 42 px.
  t->setMaximumHeight(QFontMetrics(t->font()).lineSpacing() * 2 + 2);
  col->addWidget(t);
  // A blank subtitle gets no label, so it takes no space; subtitle() still returns the text as it
  // was passed.
  if (!subtitle.trimmed().isEmpty()) {
    auto* s = styledLabel(subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf, this);
    s->setObjectName(QStringLiteral("TrophySubtitle"));
    s->setTextFormat(Qt::PlainText);
    s->setWordWrap(true);
    s->setMaximumHeight(QFontMetrics(s->font()).lineSpacing() * 2 + 2);
    col->addWidget(s);
  }
  col->addStretch(1);
  row->addLayout(col, 1);
  setMinimumHeight(92);
}

// The first call creates the button, later ones only replace the stored action. The click handler
// reads share_ when it fires, so it runs the latest one, and an empty function makes the click do
// nothing.
void TrophyTile::setShareAction(std::function<void()> share) {
  const auto theme = kugelixThemeData();
  if (!shareButton_) {
    shareButton_ = kit::makeIconButton(kit::icons::share, ccL10n()(texts::challengeSocial::shareTrophy),
                                       {.parent = this, .color = onSurfaceVariantOf, .theme = &theme});
    shareButton_->setObjectName(QStringLiteral("TrophyShareButton"));
    shareButton_->setAccessibleName(shareButton_->toolTip());
    // The cast relies on the constructor having installed a QHBoxLayout; another layout type there
    // must be changed here too.
    static_cast<QHBoxLayout*>(layout())->addWidget(shareButton_, 0, Qt::AlignTop);
    // Connected once: disconnecting the button from everything would also cut
    // the style sheet's cleanup when it goes, leaving its rules cached forever.
    connect(shareButton_, &QToolButton::clicked, this, [this] {
      if (share_) runGuarded(QStringLiteral("TrophyShare"), share_);
    });
  }
  share_ = std::move(share);
}

// Joins name, middle text, challenge title and end text without adding spaces, so the translated
// pieces must bring their own.
QString trophyShareText(const QString& playerName, const QString& challengeTitle) {
  const auto& l = ccL10n();
  return playerName + l(texts::challengeSocial::trophyShareMiddle) + challengeTitle +
         l(texts::challengeSocial::trophyShareEnd);
}

// Builds the same card twice, differing only in the story flag and thus in height; both share one
// file name and one text.
void shareTrophy(QWidget* from, providers::ProviderContainer& c, const QString& awardTitle,
                 const QString& challengeTitle, const QString& playerName, const QString& dateLabel, int64_t tier,
                 const std::optional<QString>& clubName) {
  const auto post = trophyShareCard(awardTitle, challengeTitle, playerName, dateLabel, tier, clubName, false);
  const auto story = trophyShareCard(awardTitle, challengeTitle, playerName, dateLabel, tier, clubName, true);
  showShareImageDialog(from, c, post, QStringLiteral("kugelix-trophy.png"), trophyShareText(playerName, challengeTitle),
                       story);
}

// Reads the tier and theme colours on each paint, so a repaint is enough to pick up a changed
// theme.
void TrophyTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = trophyTierColor(tier_);
  QLinearGradient g(rect().topLeft(), rect().bottomRight());
  g.setColorAt(0, withOpacity(c, 0.16));
  g.setColorAt(1, withOpacity(c, 0.02));
  QPainterPath path;
  // The half-pixel inset centres the 1 px border on whole pixels; without it half of the line
  // would fall outside the widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  // The card colour goes first because the tier gradient is nearly transparent, fading from 0.16
  // to 0.02 opacity towards the bottom right.
  p.fillPath(path, kugelixThemeData().card.color);
  p.fillPath(path, g);
  p.setPen(QPen(withOpacity(c, 0.35), 1));
  p.drawPath(path);
}

TrophyBoardScreen::TrophyBoardScreen(providers::ProviderContainer& c, QWidget* parent) : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("TrophyBoardScreen"));
  auto& area = s_.area();
  trophies_ = area.clubChallengeTrophiesProvider();
  awards_ = area.clubChallengeAwardsProvider();
  challenges_ = area.clubChallengesProvider();
  artifacts_ = area.clubChallengeArtifactsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  organization_ = c.currentOrganizationProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({trophies_.get(), awards_.get(), challenges_.get(), artifacts_.get(), players_.get(),
                    organization_.get(), &c.currentPlayerIdProvider()});
  // The page must exist before rebuild(), which clears its actions and adds the body to its
  // layout.
  page_ = themedPage(this, QStringLiteral("TrophyBoardPage"), ccL10n()(tx::trophyBoard));
  // Fills the board at once. The widget may not have its final width yet; resizeEvent() corrects
  // the column count later.
  rebuild();
}

void TrophyBoardScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Scheduled instead of rebuilt on the spot: the call may come from the checkbox's own signal, and
// rebuild() clears the page actions that hold that checkbox.
void TrophyBoardScreen::setOnlyMine(bool on) {
  mine_ = on;
  rebuilds_->schedule();
}

// Finds only tiles whose rows have been built so far, so a long board can return fewer tiles than
// it has trophies.
std::vector<TrophyTile*> TrophyBoardScreen::tiles() const {
  if (!body_) return {};
  const auto list = body_->findChildren<TrophyTile*>();
  return {list.begin(), list.end()};
}

void TrophyBoardScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Rebuilds only when the column count changes; other width changes are left to the layouts. The
  // 32 is the list's left and right margin of 16 each, as in rebuild().
  if (trophyGridColumns(std::max(1, width() - 32)) != columns_) rebuilds_->schedule();
}

void TrophyBoardScreen::rebuild() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  const auto me = s_.playerId();
  page_->clearActions();
  // Stays null while there is no current player, so users of onlyMineSwitch() must check it.
  onlyMine_ = nullptr;
  if (me) {
    onlyMine_ = new QCheckBox(l(tx::onlyMine), page_);
    onlyMine_->setObjectName(QStringLiteral("OnlyMineSwitch"));
    // Set before the signal is connected; otherwise restoring a checked state would call
    // setOnlyMine() and schedule another rebuild each time.
    onlyMine_->setChecked(mine_);
    connect(onlyMine_, &QCheckBox::toggled, this, [this](bool on) { setOnlyMine(on); });
    page_->addAction(onlyMine_);
  }
  // The filter needs a player id, which also makes the later uses of *me valid. mine_ itself is
  // kept, so the choice returns once there is a player again.
  const bool mine = mine_ && me;
  // The scroll state has to be read before the old body is discarded. After an empty board there
  // is no scroll area, and both values are 0.
  QScrollArea* oldScroll = body_ ? body_->findChild<QScrollArea*>() : nullptr;
  const int scrollPos = oldScroll ? oldScroll->verticalScrollBar()->value() : 0;
  const int viewportHeight = oldScroll ? oldScroll->viewport()->height() : 0;
  if (body_) discardLater(body_);
  body_ = new QWidget(page_->bodyWidget());
  auto* bodyCol = new QVBoxLayout(body_);
  bodyCol->setContentsMargins(0, 0, 0, 0);
  page_->bodyLayout()->addWidget(body_, 1);

  // These maps point into the provider lists and serve only this call; whatever a row needs later
  // is copied into Board.
  QHash<QString, const db::ClubChallengeAward*> awards;
  for (const auto& a : kit::listOf(awards_)) awards.insert(a.id, &a);
  QHash<QString, const db::ClubChallenge*> challenges;
  for (const auto& c : kit::listOf(challenges_)) challenges.insert(c.id, &c);
  QHash<QString, QString> names;
  for (const auto& p : kit::listOf(players_)) names.insert(p.id, db::PlayerDisplayName::displayName(p));

  // Keeps the members in order of first appearance: trophy holders first, then those with
  // artifacts only. The hashes alone would give no stable order.
  QStringList order;
  QHash<QString, std::vector<const db::ClubChallengeTrophy*>> byPlayer;
  QHash<QString, int> artifactCount;
  for (const auto& t : kit::listOf(trophies_)) {
    if (mine && t.playerId != *me) continue;
    if (!byPlayer.contains(t.playerId)) order << t.playerId;
    byPlayer[t.playerId].push_back(&t);
  }
  for (const auto& a : kit::listOf(artifacts_)) {
    if (mine && a.playerId != *me) continue;
    if (!byPlayer.contains(a.playerId) && !artifactCount.contains(a.playerId)) order << a.playerId;
    artifactCount[a.playerId] += 1;
  }
  QHash<QString, size_t> held;
  for (const QString& id : order) held.insert(id, byPlayer.value(id).size() + size_t(artifactCount.value(id)));
  // Most trophies plus artifacts first, ties in the order found. With A at 2 trophies, B at 1
  // trophy and 3 artifacts, and C at 2 artifacts, the result is B, A, C.
  std::stable_sort(order.begin(), order.end(),
                   [&](const QString& a, const QString& b) { return held.value(a) > held.value(b); });
  members_ = order;
  empty_ = order.isEmpty();
  if (empty_) {
    emptyState(bodyCol, body_, kit::icons::trophy, 72, QColor(0xF2, 0xA9, 0x00), l(tx::noAwardsYet),
               QStringLiteral("TrophyBoardEmpty"));
    applyKugelixInputs(this);
    return;
  }
  // Built as they scroll near: a member's heading with the showcase, then the trophies a grid line at a time.
  auto* scroll = themedLazyColumn(body_, bodyCol, QMargins(16, 12, 16, 0), 8);
  scroll->setObjectName(QStringLiteral("TrophyBoardList"));
  const int gridWidth = std::max(1, width() - 32);
  columns_ = trophyGridColumns(gridWidth);
  std::optional<QString> clubName;
  if (organization_) {
    const auto& v = organization_->value();
    // Needs loaded data and an organization in it; otherwise clubName stays unset and the share
    // card leaves out its club line.
    if (v.isData() && v.data && *v.data) clubName = (*v.data)->name;
  }
  // Copied: a row may be built after the lists moved on.
  struct Board {
    struct Line {
      QString player;
      int from = -1, to = -1;  // trophies[from, to); none: the member's heading
    };
    std::vector<Line> lines;
    std::vector<db::ClubChallengeTrophy> trophies;
    QHash<QString, std::pair<QString, int64_t>> awards;  // title, tier
    QHash<QString, QString> challenges;
    QHash<QString, QString> names;
    std::optional<QString> clubName;
    int columns = 1;
  };
  // The row builder holds a share of this, so the data lives as long as the builder does, well
  // past the end of rebuild().
  auto board = std::make_shared<Board>();
  for (auto it = awards.begin(); it != awards.end(); ++it) board->awards.insert(it.key(), {(*it)->title, (*it)->tier});
  for (auto it = challenges.begin(); it != challenges.end(); ++it) board->challenges.insert(it.key(), (*it)->title);
  board->names = std::move(names);
  board->clubName = clubName;
  board->columns = columns_;
  size_t total = 0;
  for (const auto& list : byPlayer) total += list.size();
  board->trophies.reserve(total);
  for (const QString& id : order) {
    // The heading line keeps from at -1. A member with artifacts but no trophies gets this line
    // alone.
    board->lines.push_back({id});
    const auto mineOf = byPlayer.value(id);
    const int first = int(board->trophies.size());
    for (const auto* t : mineOf) board->trophies.push_back(*t);
    // Starts at the member's own first trophy, so no grid line mixes two members. With 4 trophies
    // stored before, 5 of his own and 3 columns, the lines are [4, 7) and [7, 9).
    for (int k = first; k < int(board->trophies.size()); k += columns_)
      board->lines.push_back({id, k, std::min(k + columns_, int(board->trophies.size()))});
  }
  scroll->setRows(
      int(board->lines.size()),
      [this, board](int i, QWidget* parent) -> QWidget* {
        const auto theme = kugelixThemeData();
        const auto& line = board->lines[size_t(i)];
        // Falls back to the player id when the player is not in the list.
        const QString name = board->names.value(line.player, line.player);
        if (line.from < 0) {
          auto* head = new QWidget(parent);
          auto* hc = new QVBoxLayout(head);
          // With the column's 8 px, a member stands 12 px from its neighbours as inside.
          hc->setContentsMargins(0, Spacing::m - 8, 0, Spacing::m - 8);
          hc->setSpacing(Spacing::m);
          auto* heading = styledLabel(name, theme.text.titleSmall.withWeight(700), theme, &ColorScheme::primary, head);
          heading->setObjectName(QStringLiteral("MemberHeading"));
          heading->setTextFormat(Qt::PlainText);
          hc->addWidget(heading);
          hc->addWidget(new BadgeShowcase(s_.container(), line.player, std::nullopt, head));
          return head;
        }
        const Language lang = ccL10n().language();
        auto* grid = new QWidget(parent);
        auto* gl = new QGridLayout(grid);
        gl->setContentsMargins(0, 0, 0, 0);
        gl->setSpacing(8);
        // Equal stretch gives the columns equal shares of the width, whatever the length of the
        // titles.
        for (int k = 0; k < board->columns; ++k) gl->setColumnStretch(k, 1);
        for (int k = line.from; k < line.to; ++k) {
          const auto& t = board->trophies[size_t(k)];
          const auto award = board->awards.find(t.awardId);
          const QString challengeTitle = board->challenges.value(t.challengeId);
          const QString date = formatDate(u"yMMMd", lang, t.earnedAt.toLocal());
          QStringList sub;
          // An unknown challenge leaves just the date, without a leading separator.
          if (board->challenges.contains(t.challengeId)) sub << challengeTitle;
          sub << date;
          const QString awardTitle = award != board->awards.end() ? award->first : QStringLiteral("—");
          const int64_t tier = award != board->awards.end() ? award->second : 0;
          auto* tile = new TrophyTile(awardTitle, sub.join(QStringLiteral(" · ")), tier, grid);
          tile->setProperty("trophyId", t.id);
          // Captures values, not references into the row's data. The raw tile pointer holds
          // because the tile itself owns this closure.
          tile->setShareAction([this, tile, awardTitle, tier, challengeTitle, name, date, club = board->clubName] {
            shareTrophy(tile, s_.container(), awardTitle, challengeTitle, name, date, tier, club);
          });
          gl->addWidget(tile, 0, k - line.from);
          // Each trophy grows in when it first shows, not on every re-read.
          if (!enteredTiles_.contains(t.id)) {
            // Remembered by trophy id in the screen, not in the tile, since tiles are recreated by
            // rebuilds.
            enteredTiles_.insert(t.id);
            playEntrance(tile, kTrophyEntranceMs, trophyTilePose);
          }
        }
        // A short last line keeps the columns of the lines above.
        for (int k = line.to - line.from; k < board->columns; ++k) gl->addWidget(new QWidget(grid), 0, k);
        return grid;
      },
      nullptr, 16 + SafeBottomInset::navBarInset(this));
  // Comes after setRows(), as the list has nothing to scroll through until its rows are known.
  restoreLazyScroll(scroll, scrollPos, viewportHeight);
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_trophy_board_screen.cpp"
