#include "features/games/demotion_warning_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/ladder_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/util/clock.h"
#include "shared/widgets/kit.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/ladder_support.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::games {

namespace tx = texts::ladder;

namespace {}

DemotionWarningBanner::DemotionWarningBanner(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("DemotionWarningBanner"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::s, Spacing::s, Spacing::s, 0);
  auto& tp = providers::tournamentProviders(c);
  deadlines_ = tp.tournamentDeadlinesStreamProvider(tournamentId_);
  games_ = providers::ladderProviders(c).gameListSizeProvider(tournamentId_);
  participants_ = tp.participantsStreamProvider(tournamentId_);
  active_ = tp.activeTournamentProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({deadlines_.get(), games_.get(), participants_.get(), active_.get(), &c.currentPlayerIdProvider()});
  rebuild();
}

void DemotionWarningBanner::rebuildNow() { rebuilds_->rebuildNow(); }

void DemotionWarningBanner::rebuild() {
  if (box_) discardLater(box_);
  box_ = nullptr;
  message_.clear();
  const auto me = currentPlayerId(c_);
  const auto& dv = deadlines_->value();
  const auto& gv = games_->value();
  const auto& av = active_->value();
  if (!me || !dv.hasData() || !gv.hasData() || !av.hasData() || !*av.data) {
    hide();
    return;
  }
  const auto& pv = participants_->value();
  const auto& l = ladderL10n();
  const GameListSize size = *gv.data;
  const PlayedBetween played = [this, &me, size](const Timestamp& from, const Timestamp& to) {
    return playedBetween(c_.databaseProvider(), tournamentId_, size, *me, from, to);
  };
  std::optional<DemotionWarning> warning;
  try {
    warning = demotionWarning(*me, *dv.data, played, **av.data, pv.hasData() ? &*pv.data : nullptr,
                              Clock::instance().nowUtc());
  } catch (const std::exception& e) {
    friendlyError(l, e);  // recorded in the error log; no warning on a guess
  }
  if (!warning) {
    hide();
    return;
  }
  const auto& theme = currentAppTheme();
  message_ = l(tx::demotionBefore) + formatDate(u"yMMMd", l.language(), warning->deadline) + l(tx::demotionAfter);
  auto* box = new QFrame(this);
  box->setObjectName(QStringLiteral("WarningBanner"));
  const auto colors = WarningBannerColors::of(theme.isDark());
  box->setStyleSheet(QStringLiteral("#WarningBanner { background: %1; border-radius: %2px; }")
                         .arg(colors.background.name())
                         .arg(LadderMetrics::slotRadius));
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  row->setSpacing(Spacing::m);
  row->addWidget(
      iconLabel(kit::icons::warning, 24,
                ThemeColor([](const AppThemeData& t) { return WarningBannerColors::of(t.isDark()).icon; }), theme, box),
      0, Qt::AlignTop);
  const ThemeColor ink([](const AppThemeData& t) { return WarningBannerColors::of(t.isDark()).text; });
  auto* text = new QVBoxLayout;
  text->setSpacing(Spacing::xxs);
  auto* title = styledLabel(l(tx::demotionAhead).toUpper(), theme.text.titleSmall.withWeight(700), theme, ink, box);
  QFont tf = title->font();
  tf.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  title->setFont(tf);
  title->setObjectName(QStringLiteral("WarningTitle"));
  auto* msg = styledLabel(message_, theme.text.bodySmall, theme, ink, box);
  msg->setObjectName(QStringLiteral("WarningMessage"));
  msg->setWordWrap(true);
  text->addWidget(title);
  text->addWidget(msg);
  row->addLayout(text, 1);
  box_ = box;
  layout()->addWidget(box);
  show();
}

}  // namespace kx::games

#include "moc_demotion_warning_banner.cpp"
