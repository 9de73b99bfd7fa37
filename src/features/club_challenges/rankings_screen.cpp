/*
 * Ranks players, friends and clubs by points and shows the results on three tabs. Free functions
 * turn point sums into sorted entries, and RankingList paints such a list as a single widget
 * instead of one widget per row. The screen builds its tabs on demand: a data change marks all of
 * them as outdated, but only the current one is remade at once, the others when they are selected
 * or queried. Tab numbers double as indexes into the stack and into built_, so these have to stay
 * in step.
 */
#include "features/club_challenges/rankings_screen.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/auth/action_offers.h"
#include "core/auth/permissions.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/session_in_force.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/friends_screen.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/live_text.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/challenge_social_texts.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace sx = texts::challengeSocial;
using kit::listOf;

namespace {

// Ranks are plain positions, so equal points do not share one: 50, 50, 30 get 1, 2, 3. The stable
// sort leaves equals in the order of the input list.
void sortAndRank(std::vector<RankEntry>& entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const RankEntry& a, const RankEntry& b) { return a.points > b.points; });
  for (size_t i = 0; i < entries.size(); ++i) entries[i].rank = int(i) + 1;
}

// Puts a copy of the player into the entry, which later tells the painter to draw an avatar.
// Without a current player nothing is highlighted.
RankEntry playerEntry(const db::Player& p, int64_t points, const std::optional<QString>& me) {
  RankEntry e;
  e.id = p.id;
  e.name = db::PlayerDisplayName::displayName(p);
  e.points = points;
  e.player = p;
  e.highlighted = me && p.id == *me;
  return e;
}

}  // namespace

// Lists players who have an entry in the totals, even one of 0, and leaves out those without.
// Deleted players are dropped before ranking, so they leave no gap in the numbers.
std::vector<RankEntry> globalRanking(const PointsByPlayer& totals, const std::vector<db::Player>& players,
                                     const std::optional<QString>& me) {
  std::vector<RankEntry> out;
  for (const auto& p : players) {
    if (p.deletedAt) continue;
    const auto it = totals.constFind(p.id);
    if (it != totals.constEnd()) out.push_back(playerEntry(p, *it, me));
  }
  sortAndRank(out);
  return out;
}

// Needs a current player and at least one friend, else the result is empty and the tab shows its
// hint. The player joins the circle, and friends without an entry count as 0 instead of being left
// out: with 40 points for me, 60 for A and none for B the order is A, me, B.
std::vector<RankEntry> friendsRanking(const PointsByPlayer& totals, const std::vector<db::Player>& players,
                                      const QSet<QString>& friendIds, const std::optional<QString>& me) {
  if (friendIds.isEmpty() || !me) return {};
  QSet<QString> circle = friendIds;
  circle.insert(*me);
  std::vector<RankEntry> out;
  for (const auto& p : players)
    if (!p.deletedAt && circle.contains(p.id)) out.push_back(playerEntry(p, totals.value(p.id), me));
  sortAndRank(out);
  return out;
}

// Sums the totals of the members, with 0 for those who have none: 30, none and 12 give 42. A
// player in two groups counts in both, and a group whose sum is not above 0 is left out.
std::vector<RankEntry> clubsRanking(const PointsByPlayer& totals, const std::vector<PlayerGroupWithMembers>& groups) {
  std::vector<RankEntry> out;
  for (const auto& g : groups) {
    int64_t sum = 0;
    for (const QString& m : g.memberIds) sum += totals.value(m);
    if (sum <= 0) continue;
    RankEntry e;
    e.id = g.group.id;
    e.name = g.group.name;
    e.points = sum;
    // The stored integer is cut to 32 bits and read as alpha, red, green and blue. Without one the
    // painter falls back to the primary colour.
    if (g.group.color) e.color = QColor::fromRgba(QRgb(uint32_t(*g.group.color)));
    out.push_back(std::move(e));
  }
  sortAndRank(out);
  return out;
}

// No value means no trophy, upon which the painter writes the rank as a number.
std::optional<QColor> rankTrophyColor(int rank) {
  switch (rank) {
    case 1: return QColor(0xFF, 0xC1, 0x07);
    case 2: return QColor(0xB0, 0xBE, 0xC5);
    case 3: return QColor(0xCD, 0x7F, 0x32);
    default: return std::nullopt;
  }
}

// ---- the painted list ----

RankingList::RankingList(std::vector<RankEntry> entries, char32_t icon, QWidget* parent)
    : QWidget(parent), entries_(std::move(entries)), icon_(icon) {
  setObjectName(QStringLiteral("RankingList"));
  // Relies on entries_ being filled by the initialiser list, since sizeHint() counts them. The
  // entries are not exchanged here later; the screen makes a new list instead.
  setMinimumHeight(sizeHint().height());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// There is one gap fewer than rows, so 3 rows take 3 heights and 2 gaps. The zero case is split
// off because it would otherwise count a gap of minus one.
QSize RankingList::sizeHint() const {
  const int n = int(entries_.size());
  return QSize(320, n == 0 ? 0 : n * kRowHeight + (n - 1) * kGap);
}

// Paints only the rows that touch the exposed area, which keeps scrolling through a long list
// cheap. A row is laid out from both ends: rank and picture from the left, points from the right,
// and the name gets what remains.
void RankingList::paintEvent(QPaintEvent* e) {
  const auto theme = kugelixThemeData();
  const auto& l = ccL10n();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int step = kRowHeight + kGap;
  // Row numbers come from dividing by row height plus gap: with a step of 70, an exposed band from
  // 150 to 290 covers rows 2 to 4. For an empty list the last row is -1 and the loop does not run.
  const int first = std::max(0, e->rect().top() / step);
  const int last = std::min(int(entries_.size()) - 1, e->rect().bottom() / step);
  const QFont nameFont = theme.text.bodyLarge.withWeight(600).toFont(theme.fontFamily);
  const QFont numberFont = theme.text.bodyMedium.toFont(theme.fontFamily);
  const QFont pointsFont = theme.text.titleMedium.withWeight(800).toFont(theme.fontFamily);
  const QFont pillFont = theme.text.labelSmall.withWeight(700).toFont(theme.fontFamily);
  const QString unit = l(sx::pointsUnit);
  const QString youText = l(sx::you);
  for (int i = first; i <= last; ++i) {
    const RankEntry& r = entries_[size_t(i)];
    // Inset by half of the thickest outline, 1.4, so that the stroke is not cut off at the
    // widget's edge.
    const QRectF box(0.7, i * step + 0.7, width() - 1.4, kRowHeight - 1.4);
    QPainterPath path;
    path.addRoundedRect(box, 14, 14);
    if (r.highlighted) {
      p.fillPath(path, withOpacity(theme.scheme.primary, 0.16));
      p.setPen(QPen(theme.scheme.primary, 1.4));
    } else {
      p.fillPath(path, theme.scheme.surface);
      p.setPen(QPen(theme.scheme.outline, 1));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    double x = box.left() + 12;
    const double cy = box.center().y();
    const QRectF lead(x, box.top(), 28, box.height());
    if (const auto trophy = rankTrophyColor(r.rank)) {
      p.setFont(materialIconFont(22));
      p.setPen(*trophy);
      p.drawText(lead, Qt::AlignCenter, materialIconText(kit::icons::trophy));
    } else {
      p.setFont(numberFont);
      p.setPen(onSurfaceVariantOf(theme));
      p.drawText(lead, Qt::AlignCenter, QString::number(r.rank));
    }
    x += 28 + 10;
    const QRectF circle(x, cy - 18, 36, 36);
    // Entries made from a player carry one and get an avatar; club entries do not and get a tinted
    // disc with a glyph.
    if (r.player) {
      const db::Player& pl = *r.player;
      paintPlayerAvatar(p, circle, photos_.imageFor(pl, this), playerInitials(pl.firstName, pl.lastName, pl.nickname),
                        playerInitialsColorIndex(pl.firstName, pl.lastName, pl.nickname), theme);
    } else {
      const QColor c = r.color.value_or(theme.scheme.primary);
      p.setPen(Qt::NoPen);
      p.setBrush(withOpacity(c, 0.16));
      p.drawEllipse(circle);
      p.setFont(materialIconFont(20));
      p.setPen(c);
      // An icon of 0 falls back to the person glyph.
      p.drawText(circle, Qt::AlignCenter, materialIconText(icon_ ? icon_ : kit::icons::person));
    }
    x += 36 + 12;
    const QFontMetricsF pm(pointsFont);
    const QString points = QString::number(r.points) + QLatin1Char(' ') + unit;
    // Measured before the name is drawn, because the width of the points decides where the name
    // has to end.
    const double pointsW = pm.horizontalAdvance(points);
    const double right = box.right() - 14;
    p.setFont(pointsFont);
    p.setPen(theme.scheme.primary);
    p.drawText(QRectF(right - pointsW, box.top(), pointsW + 1, box.height()), Qt::AlignVCenter | Qt::AlignRight,
               points);
    double nameRight = right - pointsW - 12;
    double pillW = 0;
    // Stays 0 for other rows, and that 0 later means that there is no pill to draw.
    if (r.highlighted) pillW = QFontMetricsF(pillFont).horizontalAdvance(youText) + 16;
    const QFontMetricsF nm(nameFont);
    // Reserves the pill and a gap of 8 before shortening: with 200 free and a pill of 40 the name
    // may take 152. The lower bound of 0 covers a widget too narrow for any name.
    const QString name = nm.elidedText(r.name, Qt::ElideRight, std::max(0.0, nameRight - x - (pillW ? pillW + 8 : 0)));
    p.setFont(nameFont);
    p.setPen(theme.textColor);
    const double nameW = nm.horizontalAdvance(name);
    p.drawText(QRectF(x, box.top(), nameW + 2, box.height()), Qt::AlignVCenter | Qt::AlignLeft, name);
    if (pillW) {
      // Placed after the name as drawn, so it follows a shortened name closely.
      const QRectF pill(x + nameW + 8, cy - 10, pillW, 20);
      p.setPen(Qt::NoPen);
      p.setBrush(theme.scheme.primary);
      p.drawRoundedRect(pill, 10, 10);
      p.setFont(pillFont);
      p.setPen(theme.scheme.onPrimary);
      p.drawText(pill, Qt::AlignCenter, youText);
    }
  }
}

// ---- the screen ----

ChallengeRankingScreen::ChallengeRankingScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeRankingScreen"));
  const auto& l = ccL10n();
  // The sums only: a club's score rows run to tens of thousands.
  points_ = s_.area().clubChallengePointsProvider();
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  groups_ = providers::masterDataProviders(c).playerGroupsStreamProvider();
  links_ = s_.area().playerFriendsProvider();
  friendIds_ = s_.area().myFriendIdsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // The current player and the permissions are watched as well, since the highlight, the friends'
  // circle and the add button depend on them.
  rebuilds_->watch({points_.get(), players_.get(), groups_.get(), links_.get(), friendIds_.get(),
                    &c.currentPlayerIdProvider(), &c.permissionsProvider()});
  page_ = themedPage(this, QStringLiteral("ChallengeRankingPage"), l(texts::clubChallenges::sectionRanking));
  // "Leaderboard" has more than one German word: the title keeps its key.
  kit::bindText(page_->titleLabel(), texts::clubChallenges::sectionRanking);
  tabs_ = themedTabs(page_->bodyWidget(), QStringLiteral("RankingTabs"),
                     {l(sx::tabGlobal), l(sx::tabFriends), l(sx::tabClubs)});
  page_->bodyLayout()->addWidget(tabs_);
  stack_ = new QStackedWidget(page_->bodyWidget());
  page_->bodyLayout()->addWidget(stack_, 1);
  // Empty placeholders give the stack its three positions from the start, so ensureBuilt() can
  // swap a page at its index without a special case.
  for (int i = 0; i < 3; ++i) stack_->addWidget(new QWidget);
  // The page is built before it is brought to the front, so the outdated one or the placeholder
  // does not show.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    ensureBuilt(i);
    stack_->setCurrentIndex(i);
  });
  // Comes after tabs and stack are made, as it reads the current tab and fills the stack.
  rebuild();
  applyKugelixInputs(this);
}

void ChallengeRankingScreen::rebuildNow() { rebuilds_->rebuildNow(); }
void ChallengeRankingScreen::selectTab(int i) { tabs_->setCurrentIndex(i); }
int ChallengeRankingScreen::currentTab() const { return tabs_->currentIndex(); }

// Builds the tab if needed, so it also works for one that was not opened yet. Null for an index
// out of range and for a tab that shows its empty text instead of a list.
RankingList* ChallengeRankingScreen::list(int tab) {
  ensureBuilt(tab);
  auto* w = stack_->widget(tab);
  return w ? w->findChild<RankingList*>() : nullptr;
}

// The counterpart of list(): empty when the tab has entries, as the label is then not made.
QString ChallengeRankingScreen::emptyText(int tab) {
  ensureBuilt(tab);
  auto* w = stack_->widget(tab);
  auto* t = w ? w->findChild<QLabel*>(QStringLiteral("RankingEmpty")) : nullptr;
  return t ? t->text() : QString();
}

// Returns a widget without a parent; listPage() takes it into the scrolled column above the
// entries or the empty text.
QWidget* ChallengeRankingScreen::friendsTop() {
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  auto* top = new QWidget;
  auto* col = new QVBoxLayout(top);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  // Bold pills as high as their round ends, the glyph at the toolkit's size.
  const kit::ButtonOptions pill{.parent = top,
                                .look = kit::ButtonLook::brandPill,
                                .theme = &theme,
                                .pointer = false,
                                .radius = 20,
                                .padding = kit::Padding{0, 0},
                                .bold = true,
                                .minHeight = 40,
                                .glyphSize = 18};
  auto withIcon = [pill](char32_t icon) {
    kit::ButtonOptions o = pill;
    o.icon = icon;
    return o;
  };
  auto* add = kit::makeButton(kit::ButtonKind::filled, l(sx::addFriend), withIcon(kit::icons::personAddAlt));
  add->setObjectName(QStringLiteral("RankingAddFriend"));
  // Player and links are read at the click, not when the button is made, so the dialogue starts
  // from the current links.
  connect(add, &QPushButton::clicked, this,
          [this] { addChallengeFriend(this, s_.container(), s_.playerId(), kit::listOf(links_)); });
  // Requests only where the store takes them.
  add->setVisible(
      auth::offers(QStringLiteral("challenges.addFriend"), providers::userInForce(s_.container()), {.own = true}));
  auto* manage = kit::makeButton(kit::ButtonKind::tonal, l(sx::manageFriends), withIcon(kit::icons::group));
  manage->setObjectName(QStringLiteral("RankingManageFriends"));
  connect(manage, &QPushButton::clicked, this, [this] {
    runGuarded(QStringLiteral("ChallengeRankingScreen"),
               [this] { nav::screenHost().pushScreen(this, new ChallengeFriendsScreen(s_.container()), {}); });
  });
  col->addWidget(add);
  col->addWidget(manage);
  return top;
}

// The returned page has no parent until the stack takes it in. Both empty forms pass the same
// object name, by which emptyText() looks the label up.
QWidget* ChallengeRankingScreen::listPage(std::vector<RankEntry> entries, char32_t icon, const QString& emptyText,
                                          QWidget* top) {
  const auto theme = kugelixThemeData();
  auto* host = new QWidget;
  auto* hostCol = new QVBoxLayout(host);
  hostCol->setContentsMargins(0, 0, 0, 0);
  auto* col = themedScrollColumn(host, hostCol, QMargins(16, 12, 16, 16), 12);
  auto* content = col->parentWidget();
  if (top) {
    top->setParent(content);
    col->addWidget(top);
  }
  if (entries.empty()) {
    if (top) {
      emptyState(col, content, kit::icons::group, 48, onSurfaceVariantOf(theme), emptyText,
                 QStringLiteral("RankingEmpty"));
    } else {
      // Stretches above and below centre the text in the page; with buttons on top the hint
      // follows beneath them instead.
      col->addStretch(1);
      auto* t = styledLabel(emptyText, theme.text.bodyLarge, theme, onSurfaceVariantOf, content);
      t->setObjectName(QStringLiteral("RankingEmpty"));
      t->setAlignment(Qt::AlignCenter);
      t->setWordWrap(true);
      col->addWidget(t);
      col->addStretch(1);
    }
    return host;
  }
  col->addWidget(new RankingList(std::move(entries), icon, content));
  col->addStretch(1);
  return host;
}

// Clearing the flags is enough for the tabs in the background, which keep their old page until
// they are needed. QTabBar reports -1 when no tab is current, hence the lower bound of 0.
void ChallengeRankingScreen::rebuild() {
  built_ = {};
  ensureBuilt(std::max(0, tabs_->currentIndex()));
}

// Does nothing for an index outside 0 to 2 or a page that is up to date. Otherwise it makes the
// page from the present lists and puts it in the place of the old one.
void ChallengeRankingScreen::ensureBuilt(int tab) {
  if (tab < 0 || tab > 2 || built_[size_t(tab)]) return;
  built_[size_t(tab)] = true;
  const auto& l = ccL10n();
  const auto me = s_.playerId();
  const auto& totals = kit::listOf(points_);
  const auto& players = kit::listOf(players_);
  QWidget* page = nullptr;
  if (tab == 0) {
    page = listPage(globalRanking(totals, players, me), kit::icons::person, l(sx::noPointsYet));
  } else if (tab == 1) {
    // Stays empty while the ids are loading or have failed, so the tab shows its hint instead of a
    // ranking of one.
    QSet<QString> friendIds;
    if (friendIds_) {
      const auto& v = friendIds_->value();
      if (v.isData() && v.data) friendIds = *v.data;
    }
    // The same check as for the add button, so the wording of the hint goes with whether that
    // button is there.
    const bool writes =
        auth::offers(QStringLiteral("challenges.addFriend"), providers::userInForce(s_.container()), {.own = true});
    page = listPage(friendsRanking(totals, players, friendIds, me), kit::icons::person,
                    l(writes ? sx::noFriends : sx::noFriendsYet), friendsTop());
  } else {
    page = listPage(clubsRanking(totals, kit::listOf(groups_)), kit::icons::groups, l(sx::noPointsYet));
  }
  // Noted before the swap, because inserting at or before the current page shifts the stack's
  // current index. For tab 1 in front, the new page goes in at 1, the old one moves to 2 and is
  // taken out, and index 1 is selected again.
  const bool shown = stack_->currentIndex() == tab;
  QWidget* old = stack_->widget(tab);
  stack_->insertWidget(tab, page);
  stack_->removeWidget(old);
  // removeWidget() does not delete the page. Deletion is deferred so that a signal still being
  // handled by one of its buttons can finish.
  old->deleteLater();
  if (shown) stack_->setCurrentIndex(tab);
  // Covers the new page only; the constructor does the same for the whole screen once.
  applyKugelixInputs(page);
}

}  // namespace kx::clubchallenges

#include "moc_rankings_screen.cpp"
