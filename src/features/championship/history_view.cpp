/*
 * Lists the decided matches of a tournament, newest first, with a switch for one's own games and a
 * search by name. The constructor builds the controls once; provider changes, the switch and the
 * search all end in rebuildList(), which swaps only the list below them, so the typed text
 * survives an update. historyMatches() chooses and orders the entries and historyHeader() writes
 * the line above each tile, both without touching widgets.
 */
#include "features/championship/history_view.h"

#include <QLabel>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/providers/feature_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/timestamp.h"
#include "core/weather/weather_info.h"
#include "features/championship/bracket_view.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/championship_screen_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/style/theme_scope.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/live_text.h"

namespace kx::championship {

namespace tx = texts::championshipScreens;
using kit::l10n;
using kit::theme;

namespace {
// A match without a playing time falls back to its creation time. Sorting and header both use
// this, so the dates shown agree with the order.
Timestamp whenOf(const db::TournamentMatch& m) { return m.playedAt.value_or(m.createdAt); }
}  // namespace

Matches historyMatches(const Matches& matches, const QHash<QString, QString>& names, bool onlyMine,
                       const std::optional<QString>& me, const QString& query) {
  Matches out;
  const QString q = query.trimmed().toLower();
  for (const auto& m : matches) {
    if (!m.winnerId) continue;
    // Without a known player the switch has no effect and every decided match passes this test.
    if (onlyMine && me && m.playerAId != me && m.playerBId != me) continue;
    // One matching name is enough, and case and outer blanks do not count: " AN " finds a match of
    // Jana against Peter. An empty query skips the test.
    if (!q.isEmpty() && !nameOf(names, m.playerAId).toLower().contains(q) &&
        !nameOf(names, m.playerBId).toLower().contains(q))
      continue;
    out.push_back(m);
  }
  // The comparison is turned round to put the newest first. The stable sort leaves matches with
  // equal times in the order they came in.
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& x, const auto& y) { return whenOf(y).micros() < whenOf(x).micros(); });
  return out;
}

// Phase 0 names the group when the match has a number and otherwise uses the general label. Phases
// 1 to 5 take the bracket's labels, and other values give an empty text.
QString historyPhaseLabel(const db::TournamentMatch& m, Language lang) {
  if (m.phase == 0) return m.groupNo ? tx::group.in(lang).arg(*m.groupNo) : BracketView::phaseLabel(0, lang);
  if (m.phase >= 1 && m.phase <= 5) return BracketView::phaseLabel(m.phase, lang);
  return {};
}

QString historyHeader(const db::TournamentMatch& m, bool weatherOn, Language lang) {
  const Timestamp when = whenOf(m);
  const auto f = when.toLocal().fields();
  QString text = formatDate(u"yMEd", lang, when);
  // Local midnight is read as a date without a time: 00:00 shows the date alone, 00:05 shows both.
  if (f.hour != 0 || f.minute != 0) text += QLatin1Char(' ') + formatDate(u"Hm", lang, when);
  if (weatherOn)
    if (const auto w = WeatherInfo::decode(m.weather)) text += QStringLiteral(" · ") + w->label();
  const QString phase = historyPhaseLabel(m, lang);
  text += QStringLiteral(" · ") + phase;
  return text;
}

ChampionshipHistoryView::ChampionshipHistoryView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : WatchingView(c, parent), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("ChampionshipHistoryView"));
  auto& tp = providers::tournamentProviders(c_);
  hold(tp.championshipMatchesProvider(tid_));
  hold(tp.championshipPlayerNamesProvider(tid_));
  hold(providers::featureProviders(c_).weatherFeatureEnabledProvider());
  hold(providers::venueProviders(c_).laneLabelsProvider());
  watch(c_.currentPlayerIdProvider());
  auto* host = new QWidget;
  auto* col = new QVBoxLayout(host);
  col->setContentsMargins(16, 12, 16, 0);
  col->setSpacing(8);
  const auto& th = theme();
  // The switch's open segment is see-through: on the projector's dark stage a
  // light app's text would vanish, so the page brings its own surface.
  host->setAutoFillBackground(true);
  // The lambda asks theme() again instead of capturing th, so each run takes the colours in force
  // at that moment.
  keepApplied(host, [host] {
    QPalette pal = host->palette();
    pal.setColor(QPalette::Window, theme().scheme.surface);
    host->setPalette(pal);
  });
  const auto& l = l10n();
  QPointer<ChampionshipHistoryView> self(this);
  auto* seg = new SegmentedChoice(
      {{l(tx::onlyMine), 1, {}}, {l(tx::all), 0, {}}}, 1,
      [self](int v) {
        if (self) self->setOnlyMine(v == 1);
      },
      th);
  seg->setObjectName(QStringLiteral("onlyMineSwitch"));
  // "Only mine" has more than one German word: the segments keep their keys.
  kit::bindText(seg->segment(0), tx::onlyMine);
  // segment() counts positions, not values: position 0 is the entry with value 1 and position 1
  // the entry with value 0.
  kit::bindText(seg->segment(1), tx::all);
  col->addWidget(seg, 0, Qt::AlignLeft);
  auto* search = new SearchField(
      l(tx::searchByName),
      [self](const QString& q) {
        if (self) self->setQuery(q);
      },
      th, l);
  search->setObjectName(QStringLiteral("historySearch"));
  col->addWidget(search);
  listHost_ = new QWidget;
  auto* ll = new QVBoxLayout(listHost_);
  ll->setContentsMargins(0, 0, 0, 0);
  col->addWidget(listHost_, 1);
  setBody(host);
  // Must come after listHost_ and its layout exist, because rebuildList() inserts into them.
  rebuild();
}

void ChampionshipHistoryView::setOnlyMine(bool on) {
  onlyMine_ = on;
  rebuildList();
}

void ChampionshipHistoryView::setQuery(const QString& q) {
  query_ = q;
  rebuildList();
}

// Does not call setBody(), unlike a view that builds everything anew: that would throw away the
// search field while someone is typing.
void ChampionshipHistoryView::rebuild() { rebuildList(); }

void ChampionshipHistoryView::rebuildList() {
  const ThemeScope::Building inFrame(this);  // what it makes stands in its frame
  if (list_) {
    // Taking the parent away removes the old list from the layout at once, so it never stands
    // beside the new one. The object itself is deleted only when control is back in the event
    // loop, which lets a handler still running inside it finish.
    list_->hide();
    list_->setParent(nullptr);
    list_->deleteLater();
  }
  auto& tp = providers::tournamentProviders(c_);
  const auto mv = tp.championshipMatchesProvider(tid_)->value();
  QWidget* w = nullptr;
  // Stays 0 while loading and after an error.
  shown_ = 0;
  const auto& th = theme();
  const auto& l = l10n();
  if (!mv.hasData()) {
    w = mv.isError() ? makeError() : makeLoading();
  } else {
    const auto all = mv.valueOr({});
    const auto names = tp.championshipPlayerNamesProvider(tid_)->value().valueOr({});
    const auto lanes = providers::venueProviders(c_).laneLabelsProvider()->value().valueOr({});
    // Counts as on until the setting has loaded.
    const bool weatherOn = providers::featureProviders(c_).weatherFeatureEnabledProvider()->value().valueOr(true);
    const auto me = c_.currentPlayerIdProvider().value().valueOr(std::nullopt);
    // Looks at all matches, not the filtered ones, to tell two empty cases apart: no game decided
    // yet shows the empty state, while three decided games of other players under "only mine" show
    // the note about no hits.
    const bool anyDecided = std::any_of(all.begin(), all.end(), [](const auto& m) { return m.winnerId.has_value(); });
    const auto shown = historyMatches(all, names, onlyMine_, me, query_);
    shown_ = int(shown.size());
    if (!anyDecided) {
      w = new EmptyState(kit::icons::scoreboard, l(tx::noGameYet), l(tx::noGameYetMessage), nullptr, th);
    } else if (shown.empty()) {
      w = makeCentredNote(l(tx::noHits));
    } else {
      auto* scroll = new QScrollArea;
      scroll->setObjectName(QStringLiteral("historyList"));
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidgetResizable(true);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      auto* content = new QWidget;
      auto* col = new QVBoxLayout(content);
      col->setContentsMargins(0, 0, 0, 16);
      col->setSpacing(6);
      int index = 0;
      for (const auto& m : shown) {
        auto* entry = new QWidget;
        auto* el = new QVBoxLayout(entry);
        el->setContentsMargins(0, 0, 0, 0);
        el->setSpacing(0);
        auto* head =
            styledLabel(historyHeader(m, weatherOn, l.language()), th.text.labelSmall, th, &ColorScheme::outline);
        head->setObjectName(QStringLiteral("historyHeader"));
        el->addWidget(head);
        MatchTileData d = matchTileData(m, names, lanes, me);
        el->addWidget(new MatchTile(std::move(d), th, l));
        // The running index sets each entry's place in the staggered entrance; it starts at 0
        // again with each new list.
        auto* anim = FadeSlideIn::staggered(entry, index++);
        anim->setProperty("matchId", m.id);
        col->addWidget(anim);
      }
      // Takes up the spare height, so a short list stays at the top instead of spreading out.
      col->addStretch(1);
      scroll->setWidget(content);
      w = scroll;
    }
  }
  list_ = w;
  listHost_->layout()->addWidget(w);
}

}  // namespace kx::championship

#include "moc_history_view.cpp"
