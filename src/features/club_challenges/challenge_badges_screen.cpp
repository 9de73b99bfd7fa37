/*
 * Shows the artifact catalogue as three tabbed grids, with the number earned over the total above
 * them. The constructor builds tabs, count line and stack once; rebuild() then splits the
 * catalogue by the current member's artifact keys and has grid() make one page per tab, in tab
 * order. Data changes and a width that calls for another number of columns both come back to
 * rebuild() through the scheduler. columns_ ties these together: rebuild() sets it, grid() divides
 * by it and resizeEvent() compares against it.
 */
#include "features/club_challenges/challenge_badges_screen.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "features/club_challenges/challenge_reward_views.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::clubchallenges {

namespace tx = texts::clubChallenges;
using kit::listOf;

int badgeGridColumns(int windowWidth) { return windowWidth < 380 ? 2 : windowWidth < 720 ? 3 : 4; }

ChallengeBadgesScreen::ChallengeBadgesScreen(providers::ProviderContainer& c, QWidget* parent)
    : QWidget(parent), s_(c) {
  setObjectName(QStringLiteral("ChallengeBadgesScreen"));
  const auto& l = ccL10n();
  const auto theme = kugelixThemeData();
  artifacts_ = s_.area().clubChallengeArtifactsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({artifacts_.get(), &c.currentPlayerIdProvider()});
  page_ = themedPage(this, QStringLiteral("ChallengeBadgesPage"), l(tx::sectionBadges));
  tabs_ = themedTabs(page_->bodyWidget(), QStringLiteral("BadgeTabs"),
                     {l(tx::tabAll), l(tx::tabEarned), l(tx::tabInProgress)});
  page_->bodyLayout()->addWidget(tabs_);
  count_ =
      styledLabel(QString(), theme.text.titleSmall.withWeight(700), theme, &ColorScheme::primary, page_->bodyWidget());
  count_->setObjectName(QStringLiteral("BadgeCount"));
  count_->setContentsMargins(16, 12, 16, 4);
  page_->bodyLayout()->addWidget(count_);
  stack_ = new QStackedWidget(page_->bodyWidget());
  page_->bodyLayout()->addWidget(stack_, 1);
  // Tabs drive the stack by index and not the other way round, so emptying the stack in rebuild()
  // leaves the chosen tab alone.
  connect(tabs_, &QTabBar::currentChanged, stack_, &QStackedWidget::setCurrentIndex);
  rebuild();
}

void ChallengeBadgesScreen::rebuildNow() { rebuilds_->rebuildNow(); }

void ChallengeBadgesScreen::selectTab(int i) { tabs_->setCurrentIndex(i); }

QString ChallengeBadgesScreen::countText() const { return count_->text(); }

// The cards belong to their page, which the next rebuild discards, so don't keep these pointers
// past it.
std::vector<ArtifactCard*> ChallengeBadgesScreen::cards(int tab) const {
  auto* w = stack_->widget(tab);
  if (!w) return {};
  const auto list = w->findChildren<ArtifactCard*>();
  return {list.begin(), list.end()};
}

void ChallengeBadgesScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (badgeGridColumns(width()) != columns_) rebuilds_->schedule();
}

QWidget* ChallengeBadgesScreen::grid(const std::vector<const ArtifactDef*>& defs, const QSet<QString>& earned) {
  const auto theme = kugelixThemeData();
  if (defs.empty()) {
    auto* t = styledLabel(ccL10n()(tx::noAwardsYet), theme.text.bodyMedium, theme, onSurfaceVariantOf);
    t->setObjectName(QStringLiteral("BadgesEmpty"));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    t->setContentsMargins(24, 24, 24, 24);
    return t;
  }
  auto* host = new QWidget;
  auto* hostCol = new QVBoxLayout(host);
  hostCol->setContentsMargins(0, 0, 0, 0);
  auto* inner = themedScrollColumn(host, hostCol, QMargins(0, 0, 0, 0), 0);
  auto* content = new QWidget(inner->parentWidget());
  inner->addWidget(content);
  auto* gl = new QGridLayout(content);
  gl->setContentsMargins(12, 8, 12, 28);
  gl->setSpacing(12);
  // columns_ is a divisor here, so rebuild() must set it before it calls this. At width 400 there
  // are 3 columns: (400 - 24 margins - 2 gaps of 12) / 3 = 117 wide, and 117 / 0.72 gives a height
  // of 162.
  const int cols = columns_;
  const int cellWidth = std::max(100, (width() - 24 - (cols - 1) * 12) / cols);
  const int cellHeight = int(cellWidth / 0.72);
  // Stretch goes to columns without a card too, so a lone badge takes one column's width and not
  // the whole row.
  for (int i = 0; i < cols; ++i) gl->setColumnStretch(i, 1);
  int i = 0;
  for (const auto* def : defs) {
    auto* cell = new QFrame(content);
    cell->setObjectName(QStringLiteral("BadgeCell"));
    cell->setStyleSheet(QStringLiteral("#BadgeCell { background: %1; border: 1px solid %2; border-radius: 16px; }")
                            .arg(theme.scheme.surface.name(), theme.scheme.outline.name()));
    cell->setFixedHeight(cellHeight);
    auto* cl = new QVBoxLayout(cell);
    cl->setContentsMargins(6, 6, 6, 6);
    cl->addWidget(new ArtifactCard(*def, earned.contains(def->key), 84, 2, cell, 3), 0, Qt::AlignCenter);
    gl->addWidget(cell, i / cols, i % cols);
    ++i;
  }
  inner->addStretch(1);
  return host;
}

void ChallengeBadgesScreen::rebuild() {
  const auto& l = ccL10n();
  columns_ = badgeGridColumns(width());
  QSet<QString> earned;
  // With no current player the set stays empty: the second tab shows the empty text and the third
  // the whole catalogue.
  if (const auto me = s_.playerId())
    for (const auto& a : kit::listOf(artifacts_))
      if (a.playerId == *me) earned.insert(a.artifactKey);
  std::vector<const ArtifactDef*> all, got, open;
  for (const auto& def : artifactCatalog()) {
    all.push_back(&def);
    (earned.contains(def.key) ? got : open).push_back(&def);
  }
  // Keys outside the catalogue count for nothing.
  count_->setText(QStringLiteral("%1 / %2").arg(got.size()).arg(all.size()) + l(tx::earnedSuffix));
  const int current = tabs_->currentIndex();
  // removeWidget() takes a page out of the stack but does not delete it, so without deleteLater()
  // old pages would pile up with each rebuild.
  while (stack_->count() > 0) {
    auto* w = stack_->widget(0);
    stack_->removeWidget(w);
    w->deleteLater();
  }
  stack_->addWidget(grid(all, earned));
  stack_->addWidget(grid(got, earned));
  stack_->addWidget(grid(open, earned));
  // The refilled stack starts at its first page, so the tab's index is applied again; max() covers
  // the -1 of a tab bar without a current tab.
  stack_->setCurrentIndex(std::max(0, current));
  applyKugelixInputs(this);
}

}  // namespace kx::clubchallenges

#include "moc_challenge_badges_screen.cpp"
