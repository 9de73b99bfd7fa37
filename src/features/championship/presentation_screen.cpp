/*
 * Puts the ranking, history and trophies views of one championship into a PresentationScaffold and
 * decides when that frame must be replaced. Each rebuild derives title and badge from the
 * tournaments and matches streams, and a new frame is made only if one of them differs from the
 * last. The first frame is made in the constructor but not opened until open() is called; opened_
 * carries that over to later frames.
 */
#include "features/championship/presentation_screen.h"

#include "shared/presentation/presentation_support.h"

#include <QLabel>

#include "core/providers/tournament_providers.h"
#include "core/repositories/championship_repository.h"
#include "features/championship/history_view.h"
#include "features/championship/ranking_view.h"
#include "features/championship/trophies_view.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/widgets/presentation_scaffold.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;

// Only status 2 can have a badge, and a running draw goes before a finished round: with roundPhase
// 1 the drawing text is given even if canAdvance is true.
std::optional<QString> presentationBadge(int64_t status, int64_t roundPhase, bool canAdvance, Language lang) {
  if (status != 2) return std::nullopt;
  if (roundPhase == 1) return tx::badgeDrawing.in(lang);
  if (canAdvance) return tx::badgeRoundDone.in(lang);
  return std::nullopt;
}

ChampionshipPresentationScreen::ChampionshipPresentationScreen(providers::ProviderContainer& c, QString tournamentId,
                                                               bool kiosk, std::function<void()> onExit,
                                                               QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)), kiosk_(kiosk), onExit_(std::move(onExit)) {
  setObjectName(QStringLiteral("ChampionshipPresentationScreen"));
  auto& tp = providers::tournamentProviders(c_);
  hold(tp.tournamentsStreamProvider());
  hold(tp.championshipMatchesProvider(tid_));
  rebuild();
}

void ChampionshipPresentationScreen::rebuild() {
  auto& tp = providers::tournamentProviders(c_);
  std::optional<db::Tournament> t;
  // An id not found in the stream, as before its data arrives, leaves t empty and so gives an
  // empty title and no badge.
  for (const auto& x : tp.tournamentsStreamProvider()->value().valueOr({}))
    if (x.id == tid_) t = x;
  const auto matches = tp.championshipMatchesProvider(tid_)->value().valueOr({});
  const auto& l = l10n();
  const auto badge = t ? presentationBadge(t->status, t->roundPhase.value_or(0),
                                           ChampionshipRepository::canAdvance(matches), l.language())
                       : std::nullopt;
  const QString title = t ? t->name : QString();
  // The pages watch their own data: the frame is built anew only when its
  // title or badge changes.
  const QString key = title + QLatin1Char('|') + badge.value_or(QString());
  // A new result that alters neither title nor badge ends here, and the three pages are kept.
  // kiosk_ and onExit_ are not in the key, as they are set only in the constructor.
  if (scaffold_ && key == key_) return;
  key_ = key;
  PresentationScaffold::Params p;
  p.title = title;
  p.badgeLabel = badge;
  p.badgeColor = ThemeColor::fixed(QColor(0xFF, 0xD5, 0x4F));
  p.pages.push_back({l(tx::pageRanking), new ChampionshipRankingView(c_, tid_), QStringLiteral("ranking")});
  p.pages.push_back({l(tx::pageHistory), new ChampionshipHistoryView(c_, tid_), QStringLiteral("history")});
  p.pages.push_back({l(tx::pageTrophies), new ChampionshipTrophiesView(c_, tid_), QStringLiteral("trophies")});
  p.kiosk = kiosk_;
  // Copied, not moved: a later frame needs the same callback again.
  p.onExit = onExit_;
  scaffold_ = new PresentationScaffold(std::move(p),
                                       presentation::presentationConfigOf(presentation::currentScoreboardConfig(c_)),
                                       presentation::presentationServices(c_), theme(), l);
  presentation::followScoreboardConfig(c_, scaffold_);
  setBody(scaffold_);
  if (opened_) scaffold_->open();
}

// Remembering the call matters as much as opening the present frame, because rebuild() reads
// opened_ for each frame it makes.
void ChampionshipPresentationScreen::open() {
  opened_ = true;
  if (scaffold_) scaffold_->open();
}

}  // namespace kx::championship

#include "moc_presentation_screen.cpp"
