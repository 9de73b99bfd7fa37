/*
 * Shows the awards and statistics of a championship and offers to finish it. The constructor
 * registers the providers, and rebuild() draws everything from their present values: summary()
 * passes matches, names, lane labels and the tie-break to ChampionshipSummary::compute, and the
 * cards only format its result. finishOffered() decides whether the button appears, and finish()
 * asks before it writes the new status. Providers without a value yet count as empty or false, so
 * the view can be drawn before all data is there.
 */
#include "features/championship/summary_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/design/kugelix_colors.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;

namespace {
using kit::css;

char32_t awardIcon(SummaryAwardKind k) {
  switch (k) {
    case SummaryAwardKind::champion: return kit::icons::trophy;
    case SummaryAwardKind::mostWins: return kit::icons::premium;
    case SummaryAwardKind::topScorer: return kit::icons::hand;
    case SummaryAwardKind::bestDefense: return kit::icons::shield;
    case SummaryAwardKind::bestDiff: return kit::icons::trendingUp;
  }
  return kit::icons::trophy;
}
}  // namespace

// One digit after the point, 19.26 becoming "19.3". QString::number ignores the language, so the
// separator is a point everywhere.
QString averageText(double average) { return QString::number(average, 'f', 1); }

// Covers each award kind without a default case; a value outside the enum gives an empty label.
QString summaryAwardLabel(SummaryAwardKind kind, Language lang) {
  switch (kind) {
    case SummaryAwardKind::champion: return tx::awardChampion.in(lang);
    case SummaryAwardKind::mostWins: return tx::awardMostWins.in(lang);
    case SummaryAwardKind::topScorer: return tx::awardTopScorer.in(lang);
    case SummaryAwardKind::bestDefense: return tx::awardBestDefense.in(lang);
    case SummaryAwardKind::bestDiff: return tx::awardBestDiff.in(lang);
  }
  return {};
}

TournamentSummaryView::TournamentSummaryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("TournamentSummaryView"));
  auto& tp = providers::tournamentProviders(c_);
  // Every provider read by summary(), finishOffered() and rebuild() is registered here before the
  // first rebuild. A provider newly read in one of them belongs in this list too.
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  hold(providers::masterDataProviders(c_).playersStreamProvider());
  hold(providers::venueProviders(c_).laneLabelsProvider());
  hold(tp.tournamentsStreamProvider());
  hold(tp.canManageTournamentProvider(tid_));
  watch(c_.readOnlyModeProvider());
  rebuild();
}

ChampionshipSummary TournamentSummaryView::summary() const {
  auto& tp = providers::tournamentProviders(c_);
  const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  // Stays 0 when the tournament is not loaded or has no tie-break set.
  int tieBreak = 0;
  for (const auto& t : tp.tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_) tieBreak = int(t.tieBreak.value_or(0));
  return ChampionshipSummary::compute(
      tp.championshipMatchesProvider(tid_)->value().valueOr({}),
      [&](const std::optional<QString>& id) { return nameOf(names, id); },
      providers::venueProviders(c_).laneLabelsProvider()->value().valueOr({}), tieBreak);
}

// Hidden for the statuses 4 and 5, in read-only mode and without the right to manage. A permission
// not loaded yet counts as missing, so the button appears only once the right is confirmed; an
// unknown tournament offers nothing either.
bool TournamentSummaryView::finishOffered() const {
  auto& tp = providers::tournamentProviders(c_);
  for (const auto& t : tp.tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_)
      return t.status != 4 && t.status != 5 && !c_.readOnlyModeProvider().value().valueOr(false) &&
             tp.canManageTournamentProvider(tid_)->value().valueOr(false);
  return false;
}

void TournamentSummaryView::rebuild() {
  auto& tp = providers::tournamentProviders(c_);
  const auto s = summary();
  const auto& l = l10n();
  const auto& th = theme();
  const auto kc = kugelixColorsOf(th);
  // Without a decided match there is nothing to rank or average. Returning here also leaves out
  // the finish button, whatever finishOffered() would say.
  if (s.decidedMatches == 0) {
    setBody(makeCentredNote(l(tx::noSummary)));
    return;
  }
  const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
  // Player records by id, used for the avatars only; the names shown come from the championship's
  // own name provider.
  QHash<QString, db::Player> rows;
  for (const auto& p : providers::masterDataProviders(c_).playersStreamProvider()->value().valueOr({})) rows[p.id] = p;
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("summaryList"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(16, 16, 16, 24);
  col->setSpacing(8);
  auto section = [&](const QString& t) {
    auto* h = styledLabel(t, th.text.titleMedium.withWeight(700), th, &ColorScheme::primary);
    col->addWidget(h);
  };
  section(l(tx::awardsHeading));
  int index = 0;
  for (const auto& a : s.awards) {
    const QString shown = nameOf(names, a.playerId);
    auto* card = new RoundedCard(12);
    card->setObjectName(QStringLiteral("awardCard"));
    card->setBorder(withOpacity(kc.gold, 0.6), 1.5);
    card->setGradient(withOpacity(kc.gold, 0.22), withOpacity(kc.gold, 0.04));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* avatarHost = new QWidget;
    avatarHost->setFixedSize(52, 52);
    // An award can go to somebody who is not in the player list. The avatar is then made from the
    // shown name alone.
    QWidget* avatar = rows.contains(a.playerId)
                          ? static_cast<QWidget*>(PlayerInitialsAvatar::forPlayer(rows.value(a.playerId), 24, th))
                          : new PlayerInitialsAvatar(shown, QString(), std::nullopt, std::nullopt, std::nullopt,
                                                     std::nullopt, 24, th);
    avatar->setParent(avatarHost);
    avatar->move(0, 0);
    // Created after the avatar got its parent, so it is stacked above it. At 20 pixels wide and
    // placed at 32, it ends flush with the host's corner at 52; the radius of 10 makes it a
    // circle.
    auto* mark = iconLabel(awardIcon(a.kind), 12, ThemeColor::fixed(QColor(0x1A, 0x1A, 0x1A)), th, avatarHost);
    mark->setFixedSize(20, 20);
    mark->setAlignment(Qt::AlignCenter);
    mark->setStyleSheet(QStringLiteral("background:%1;border-radius:10px;").arg(css(kc.gold)));
    mark->move(32, 32);
    row->addWidget(avatarHost);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(styledLabel(summaryAwardLabel(a.kind, l.language()), th.text.labelSmall, th, onSurfaceVariantOf));
    auto* nm = styledLabel(shown, th.text.titleMedium.withWeight(700), th, &AppThemeData::textColor);
    nm->setObjectName(QStringLiteral("awardName"));
    text->addWidget(nm);
    row->addLayout(text, 1);
    auto* value =
        styledLabel(a.value, th.text.labelLarge.withWeight(700), th, ThemeColor::fixed(QColor(0x1A, 0x1A, 0x1A)));
    value->setObjectName(QStringLiteral("awardValue"));
    value->setContentsMargins(10, 4, 10, 4);
    value->setStyleSheet(QStringLiteral("background:%1;border-radius:8px;").arg(css(withOpacity(kc.gold, 0.85))));
    row->addWidget(value);
    // The running index gives each card its place in the staggered entrance.
    col->addWidget(FadeSlideIn::staggered(card, index++));
  }
  section(l(tx::statsHeading));
  // Builds one statistics card and appends it to the column, so the order of the calls below is
  // the order on screen. The two properties make label and value readable from the card itself.
  auto stat = [&](char32_t icon, const QString& label, const QString& value) {
    auto* card = new RoundedCard(12);
    card->setObjectName(QStringLiteral("statCard"));
    card->setProperty("label", label);
    card->setProperty("value", value);
    card->setBorder(th.scheme.outlineVariant, 0.5);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(16);
    row->addWidget(iconLabel(icon, 24, &ColorScheme::primary, th));
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    text->addWidget(styledLabel(label, th.text.bodyLarge, th, &AppThemeData::textColor));
    text->addWidget(styledLabel(value, th.text.bodyMedium.withWeight(600), th, onSurfaceVariantOf));
    row->addLayout(text, 1);
    col->addWidget(card);
  };
  // Puts each score next to its own player's side, as in "X 13:7 Y".
  auto matchText = [](const SummaryMatch& m) {
    return m.firstName + QLatin1Char(' ') + QString::number(m.firstScore) + QLatin1Char(':') +
           QString::number(m.secondScore) + QLatin1Char(' ') + m.secondName;
  };
  stat(kit::icons::sportsScore, l(tx::totalGames), QString::number(s.decidedMatches));
  stat(kit::icons::scatterChart, l(tx::totalBalls), QString::number(s.totalBalls));
  stat(kit::icons::calculate, l(tx::avgBalls), averageText(s.averageBalls));
  // These values are optional, and a missing one leaves out its card instead of showing an empty
  // one.
  if (s.biggestWin) stat(kit::icons::science, l(tx::biggestWin), matchText(*s.biggestWin));
  if (s.closestGame) stat(kit::icons::balance, l(tx::closestGame), matchText(*s.closestGame));
  if (s.mostGamesPlayerId) stat(kit::icons::repeat, l(tx::mostGames), nameOf(names, s.mostGamesPlayerId));
  // The finalists are joined as opponents, the group winners below as a plain list. An empty list
  // gets no card.
  if (!s.finalists.isEmpty()) {
    QStringList n;
    for (const auto& id : s.finalists) n << nameOf(names, id);
    stat(kit::icons::trophy, l(tx::finalists), n.join(QStringLiteral("  vs.  ")));
  }
  if (!s.groupWinners.isEmpty()) {
    QStringList n;
    for (const auto& id : s.groupWinners) n << nameOf(names, id);
    stat(kit::icons::groups, l(tx::groupWinners), n.join(QStringLiteral(", ")));
  }
  // The number in brackets is the count of matches on that lane: label "3" with 5 matches ends in
  // "3 (5)".
  if (s.topLaneLabel)
    stat(kit::icons::linearChart, l(tx::mostPlayedLane),
         l(tx::lane) + QLatin1Char(' ') + *s.topLaneLabel + QStringLiteral(" (") + QString::number(s.topLaneMatches) +
             QLatin1Char(')'));
  if (finishOffered()) {
    col->addSpacing(16);
    auto* finishB = kit::makeButton(kit::ButtonKind::filled, l(tx::finishTournament),
                                    {.icon = kit::icons::flag, .look = kit::ButtonLook::pill});
    finishB->setObjectName(QStringLiteral("finishTournament"));
    QPointer<TournamentSummaryView> self(this);
    connect(finishB, &QPushButton::clicked, this, [self] {
      if (self) self->finish();
    });
    col->addWidget(finishB, 0, Qt::AlignLeft);
  }
  // Takes up the spare height, so a short summary stays at the top instead of spreading its cards.
  col->addStretch(1);
  scroll->setWidget(content);
  setBody(scroll);
}

// Nothing is written until the question is answered with yes. The answer can arrive after the view
// is gone, so the view and its window are held by guarded pointers, each checked before use.
void TournamentSummaryView::finish() {
  QPointer<TournamentSummaryView> self(this);
  QPointer<QWidget> messenger(window());
  const auto& l = l10n();
  kit::confirm(this,
               {.title = l(tx::finishQuestion),
                .message = l(tx::finishText),
                .confirm = l(tx::finishTournament),
                .destructive = false},
               [self, messenger](bool yes) {
                 if (!self || !yes) return;
                 try {
                   // 5 is one of the two statuses for which finishOffered() returns false, so the
                   // button is left out at the next rebuild after the tournaments provider
                   // delivers it.
                   providers::tournamentProviders(self->c_).tournamentsRepositoryProvider().setStatus(self->tid_, 5);
                   // The message goes to the window, not to this view, so it can still be shown if
                   // the status change has removed the view.
                   if (messenger)
                     KugelixSnackBar::showOnMessenger(messenger, l10n()(tx::finished), std::nullopt, 4000,
                                                      KugelixSnackBarKind::success);
                 } catch (...) {
                   // A failed write is reported here and changes nothing in the view; the button
                   // stays for another try.
                   if (messenger)
                     KugelixSnackBar::showOnMessenger(messenger, friendlyError(l10n(), std::current_exception()),
                                                      std::nullopt, 4000, KugelixSnackBarKind::error);
                 }
               });
}

}  // namespace kx::championship

#include "moc_summary_view.cpp"
