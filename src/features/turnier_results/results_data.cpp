/*
 * Turns the many provider values behind one tournament into a plain snapshot and tells a screen
 * when to take a new one. A provider change runs through schedule() and a zero-delay timer to
 * report(), which waits until the derived values have settled, then emits changed() or keeps the
 * change while the view is hidden. The signal carries no values: its receiver calls data(), and
 * readResults() reads every provider again. The ResultsData helpers work on that copy alone, so a
 * snapshot kept for long goes stale.
 */
#include "features/turnier_results/results_data.h"

#include <QScrollArea>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "core/providers/feature_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/venue_providers.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"

namespace kx::turnierresults {

QString ResultsData::teamName(const std::optional<QString>& id) const {
  if (!id) return QStringLiteral("—");
  return teamNames.value(*id, QStringLiteral("—"));
}

// A list of blanks counts as unset and leaves the loop through the break to the registrations. The
// parts of a set list are returned untrimmed: "a, b" gives "a" and " b".
QStringList ResultsData::memberIds(const QString& teamId) const {
  for (const auto& t : teams) {
    if (t.id != teamId) continue;
    if (t.memberIds && !t.memberIds->trimmed().isEmpty()) return t.memberIds->split(QLatin1Char(','));
    break;
  }
  QStringList out;
  for (const auto& p : participants)
    if (p.participant.teamId && *p.participant.teamId == teamId) out << p.participant.playerId;
  return out;
}

// Both sources fill one set, so a team that names the player in its list and in a registration
// appears once. Without a current player the set is empty.
QSet<QString> ResultsData::currentPlayerTeams() const {
  QSet<QString> out;
  if (!currentPlayerId) return out;
  for (const auto& p : participants)
    if (p.participant.playerId == *currentPlayerId && p.participant.teamId) out.insert(*p.participant.teamId);
  for (const auto& t : teams)
    if (t.memberIds && t.memberIds->split(QLatin1Char(',')).contains(*currentPlayerId)) out.insert(t.id);
  return out;
}

std::optional<QString> ResultsData::laneLabel(const std::optional<QString>& laneId) const {
  if (!laneId) return std::nullopt;
  const auto it = laneLabels.constFind(*laneId);
  if (it == laneLabels.constEnd()) return std::nullopt;
  return *it;
}

std::optional<int64_t> ResultsData::unannouncedRound() const {
  if (!tournament || tournament->status != 2 || tournament->roundPhase.value_or(0) != 1) return std::nullopt;
  // The highest round number stands for the round being drawn: matches in rounds 1, 1 and 2 give
  // 2. A result of 0 means there are no matches yet, hence nothing to hide.
  int64_t latest = 0;
  for (const auto& m : matches) latest = std::max(latest, m.roundNo);
  if (latest == 0) return std::nullopt;
  return latest;
}

std::vector<db::TournamentRoundMatch> ResultsData::visibleMatches() const {
  const auto hiddenRound = unannouncedRound();
  // Managing rights count only outside read-only mode, so a manager's read-only display leaves the
  // round out too.
  if (!hiddenRound || (canManage && !readOnly)) return matches;
  std::vector<db::TournamentRoundMatch> out;
  for (const auto& m : matches)
    if (m.roundNo != *hiddenRound) out.push_back(m);
  return out;
}

ResultsWatch::ResultsWatch(providers::ProviderContainer& c, QString tournamentId, QObject* parent)
    : QObject(parent), c_(c), id_(std::move(tournamentId)) {
  auto& tp = providers::turnierProviders(c_);
  auto& tour = providers::tournamentProviders(c_);
  // Keeps each provider alive through held_, whose type-erased pointers still release the real
  // object. The raw pointers in derived_ rely on that.
  auto hold = [this](auto ptr) {
    connections_.push_back(connect(ptr.get(), &providers::Observable::changed, this, [this] { schedule(); }));
    held_.push_back(ptr);
    if constexpr (std::is_base_of_v<providers::DerivedBase, typename decltype(ptr)::element_type>)
      derived_.push_back(ptr.get());
    // A provider that loads again but still has its old data counts as arrived, so ready() does
    // not fall back to false on a refresh.
    loading_.push_back([ptr] { return ptr->value().isLoading() && !ptr->value().hasData(); });
  };
  // For providers handed out by reference: nothing is held, and neither ready() nor the pending
  // check asks them.
  auto ref = [this](providers::Observable& o) {
    connections_.push_back(connect(&o, &providers::Observable::changed, this, [this] { schedule(); }));
  };
  hold(tour.tournamentsStreamProvider());
  hold(tour.participantsStreamProvider(id_));
  hold(tour.canManageTournamentProvider(id_));
  hold(tour.championshipPlayerNamesProvider(id_));
  hold(tp.turnierTeamsProvider(id_));
  hold(tp.turnierRoundMatchesProvider(id_));
  hold(tp.turnierStandingsProvider(id_));
  hold(tp.turnierPlayerStandingsProvider(id_));
  hold(tp.turnierTeamNamesProvider(id_));
  hold(providers::featureProviders(c_).weatherFeatureEnabledProvider());
  hold(tp.turnierTeamMembersProvider(id_));
  hold(providers::venueProviders(c_).laneLabelsProvider());
  ref(c_.currentPlayerIdProvider());
  ref(c_.readOnlyModeProvider());
}

ResultsWatch::~ResultsWatch() {
  for (auto& k : connections_) disconnect(k);
  disconnect(followedConnection_);
}

// Cuts the old connection before the pointer is replaced, so the dropped value can no longer cause
// a report. A null value just ends the following.
void ResultsWatch::follow(std::shared_ptr<providers::DerivedBase> value) {
  if (value == followed_) return;
  disconnect(followedConnection_);
  followed_ = std::move(value);
  if (followed_)
    followedConnection_ = connect(followed_.get(), &providers::Observable::changed, this, [this] { schedule(); });
}

// The flag stays set until report() gets past its pending check, so ten changes in one turn of the
// event loop lead to one report.
void ResultsWatch::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] { report(); });
}

void ResultsWatch::report() {
  // A change of the matches reaches the standings (and what follows them) a
  // turn later: one report once they are worked out, not one before and one after.
  const bool settling = std::any_of(derived_.begin(), derived_.end(), [](auto* d) { return d->pending(); }) ||
                        (followed_ && followed_->pending());
  if (settling) {
    QTimer::singleShot(0, this, [this] { report(); });
    return;
  }
  // Cleared before the signal goes out, so a change caused by a receiver of changed() schedules a
  // report of its own.
  scheduled_ = false;
  // A destroyed view reads as null here, and changes are then reported directly.
  if (view_ && !view_->isVisible()) {
    heldChange_ = true;
    return;
  }
  emit changed();
}

void ResultsWatch::holdWhileHidden(QWidget* view) {
  view_ = view;
  view->installEventFilter(this);
}

bool ResultsWatch::eventFilter(QObject* o, QEvent* e) {
  // Before the view paints: it shows what is, not what was.
  if (o == view_ && e->type() == QEvent::Show && heldChange_) {
    // However many changes came in while the view was hidden, one signal makes up for them.
    heldChange_ = false;
    emit changed();
  }
  return QObject::eventFilter(o, e);
}

bool ResultsWatch::ready() const {
  return std::none_of(loading_.begin(), loading_.end(), [](const auto& f) { return f(); });
}

ResultsData ResultsWatch::data() const { return readResults(c_, id_); }

// The scroll area takes ownership of `inner` and is returned without a parent, so the caller has
// to place it.
QScrollArea* resultsScroll(QWidget* inner) {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(inner);
  kit::transparentScroll(scroll);
  return scroll;
}

// A value that has not arrived becomes an empty list or false, so a snapshot may be partial;
// callers that need all of it check ready() first.
ResultsData readResults(providers::ProviderContainer& c, const QString& id) {
  auto& tp = providers::turnierProviders(c);
  auto& tour = providers::tournamentProviders(c);
  ResultsData d;
  d.tournamentId = id;
  for (const auto& t : tour.tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == id) d.tournament = t;
  d.participants = tour.participantsStreamProvider(id)->value().valueOr({});
  d.canManage = tour.canManageTournamentProvider(id)->value().valueOr(false);
  d.playerNames = tour.championshipPlayerNamesProvider(id)->value().valueOr({});
  d.teams = tp.turnierTeamsProvider(id)->value().valueOr({});
  d.matches = tp.turnierRoundMatchesProvider(id)->value().valueOr({});
  d.standings = tp.turnierStandingsProvider(id)->value().valueOr({});
  d.playerStandings = tp.turnierPlayerStandingsProvider(id)->value().valueOr({});
  d.teamNames = tp.turnierTeamNamesProvider(id)->value().valueOr({});
  d.teamMembers = tp.turnierTeamMembersProvider(id)->value().valueOr({});
  d.laneLabels = providers::venueProviders(c).laneLabelsProvider()->value().valueOr({});
  d.weatherEnabled = providers::featureProviders(c).weatherFeatureEnabledProvider()->value().valueOr(false);
  // Two cases fall together into none: the value has not arrived, or it has and there is no
  // player.
  d.currentPlayerId = c.currentPlayerIdProvider().value().data.value_or(std::nullopt);
  d.readOnly = c.readOnlyModeProvider().value().valueOr(false);
  return d;
}

}  // namespace kx::turnierresults

#include "moc_results_data.cpp"
