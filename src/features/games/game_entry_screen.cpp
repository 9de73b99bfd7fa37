#include "features/games/game_entry_screen.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/auth/action_offers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/session_in_force.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/turnier/lane_planning.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/celebration.h"
#include "core/pyramid/ladder_rules.h"
#include "shared/ladder/ladder_support.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/text/friendly_error.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/body_states.h"
#include "shared/widgets/score_picker.h"
#include "shared/widgets/refused_changes_view.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::games {

namespace tx = texts::ladder;
using M = LadderMetrics;

namespace {

QString scoreRule(const AppLocalizations& l, int n) {
  return l(tx::scoreRuleBefore) + QString::number(n) + l(tx::scoreRuleAfter);
}
}  // namespace

bool isValidLadderScore(std::optional<int> a, std::optional<int> b, int target) {
  return a && b && GamesRepository::isValidScore(*a, *b, target);
}

std::optional<int> otherSideAfterPick(int picked, std::optional<int> other, int target) {
  if (picked != target && !other) return target;
  return other;
}

GameEntryScreen::GameEntryScreen(providers::ProviderContainer& c, db::Tournament tournament,
                                 std::optional<QString> challengerId, std::optional<QString> opponentId,
                                 QWidget* parent)
    : QWidget(parent), c_(c), tournament_(std::move(tournament)), opponentId_(std::move(opponentId)) {
  setObjectName(QStringLiteral("GameEntryScreen"));
  challengerId_ = challengerId ? challengerId : currentPlayerId(c);
  const QDateTime now = Clock::instance().nowUtc().toLocal().toQDateTime();
  playedAt_ = now;
  venueId_ = tournament_.venueId;
  const auto& l = ladderL10n();
  guard_ = new UnsavedChangesGuard(this, l);
  connect(guard_, &UnsavedChangesGuard::changed, this, [this] { updateSave(); });
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("GameEntryPage"), .back = true});
  disconnect(page_->backButton(), nullptr, page_, nullptr);
  connect(page_->backButton(), &QToolButton::clicked, this, [this] { back(); });
  page_->setTitle(guard_->unsavedTitle(l(tx::newGameResult)));
  shortcut_ = new SaveShortcut(this);
  participants_ = providers::tournamentProviders(c).participantsStreamProvider(tournament_.id);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  auto& vp = providers::venueProviders(c);
  canManage_ = providers::tournamentProviders(c).canManageTournamentProvider(tournament_.id);
  rebuilds_->watch({participants_.get(), canManage_.get(),
                    providers::featureProviders(c).venuesFeatureEnabledProvider().get(),
                    vp.venuesStreamProvider().get(), &c.readOnlyModeProvider()});
  rebuild();
}

GameEntryScreen::~GameEntryScreen() = default;

int GameEntryScreen::target() const { return int(tournament_.pointsToWin.value_or(13)); }

bool GameEntryScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

bool GameEntryScreen::saveEnabled() const {
  return !saving_ && !readOnly() && !TournamentsRepository::isEnded(tournament_) && guard_->hasUnsavedChanges() &&
         entryWhole();
}

bool GameEntryScreen::mayEnter(const QString& challenger, const QString& opponent) const {
  auto& c = const_cast<providers::ProviderContainer&>(c_);
  const auto user = providers::userInForce(c);
  std::vector<db::PlayerGuardian> guardians;
  try {
    guardians = providers::masterDataProviders(c).guardiansRepositoryProvider().all();
  } catch (const std::exception&) {
    // without the wards the member is offered his own games
  }
  const bool manages = canManage_->value().dataOr(false);
  return auth::offersGame(user, auth::actingPlayers(user, guardians), manages, int(tournament_.type), challenger,
                          opponent);
}

bool GameEntryScreen::entryWhole() const {
  if (!challengerId_ || !opponentId_ || !challengerBox_ || !opponentBox_) return false;
  if (challengerBox_->currentIndex() < 0 || opponentBox_->currentIndex() < 0) return false;
  return isValidLadderScore(scoreA_, scoreB_, target());
}

bool GameEntryScreen::readOnly() const { return c_.readOnlyModeProvider().value().dataOr(false); }

void GameEntryScreen::rebuildNow() { rebuilds_->rebuildNow(); }

std::vector<TournamentWithPlayer> GameEntryScreen::listed() const {
  std::vector<TournamentWithPlayer> out;
  for (const auto& p : dataOf(participants_))
    if (p.player.active) out.push_back(p);
  return out;
}

QStringList GameEntryScreen::challengerOptions() const {
  QStringList ids;
  if (!challengerBox_) return ids;
  for (int i = 0; i < challengerBox_->count(); ++i) ids << challengerBox_->itemData(i).toString();
  return ids;
}

QStringList GameEntryScreen::opponentOptions() const {
  QStringList ids;
  if (!opponentBox_) return ids;
  for (int i = 0; i < opponentBox_->count(); ++i) ids << opponentBox_->itemData(i).toString();
  return ids;
}

QStringList GameEntryScreen::opponentTexts() const {
  QStringList t;
  if (!opponentBox_) return t;
  for (int i = 0; i < opponentBox_->count(); ++i) t << opponentBox_->itemText(i);
  return t;
}

void GameEntryScreen::markUnsaved() { guard_->markUnsaved(); }

void GameEntryScreen::updateSave() {
  const bool on = saveEnabled();
  if (saveButton_) saveButton_->setEnabled(on);
  shortcut_->setSaveAction(on ? std::function<void()>([this] { save(); }) : std::function<void()>());
}

void GameEntryScreen::rebuild() {
  const auto& l = ladderL10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  body_ = nullptr;
  challengerBox_ = opponentBox_ = nullptr;
  picker_ = nullptr;
  saveButton_ = nullptr;
  auto* host = page_->bodyWidget();
  const auto& pv = participants_->value();
  if (!pv.hasData()) {
    body_ = kit::pendingState(pv.isError(), theme, l, host);
    page_->bodyLayout()->addWidget(body_);
    updateSave();
    return;
  }
  const bool bag = tournament_.type == db::TournamentType::bagTag;
  const auto people = listed();
  const int n = target();
  auto* scroll = new QScrollArea(host);
  scroll->setObjectName(QStringLiteral("GameEntryForm"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* form = new QWidget(scroll);
  form->setMaximumWidth(M::maxFormWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  col->setSpacing(Spacing::m);

  if (TournamentsRepository::isEnded(tournament_)) {
    auto* card = new QFrame(form);
    card->setObjectName(QStringLiteral("EndedCard"));
    const QColor bg = theme.scheme.errorContainer.isValid() ? theme.scheme.errorContainer : theme.scheme.error;
    card->setStyleSheet(
        QStringLiteral("#EndedCard { background: %1; border-radius: %2px; }").arg(bg.name()).arg(Radii::chip * 2));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
    row->addWidget(iconLabel(kit::icons::eventBusy, 24, &ColorScheme::onErrorContainer, theme, card));
    auto* t = new QVBoxLayout;
    t->addWidget(styledLabel(l(tx::endedTitle), theme.text.titleSmall, theme, &ColorScheme::onErrorContainer, card));
    t->addWidget(styledLabel(l(tx::endedSubtitle), theme.text.bodySmall, theme, &ColorScheme::onErrorContainer, card));
    row->addLayout(t, 1);
    col->addWidget(card);
  }

  auto labelled = [&](const QString& label, QWidget* field, bool missing) {
    auto* w = new QWidget(form);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(Spacing::xxs);
    v->addWidget(styledLabel(label, theme.text.labelMedium, theme, onSurfaceVariantOf, w));
    v->addWidget(field);
    if (missing) {
      auto* e = styledLabel(l(tx::required), theme.text.bodySmall, theme, &ColorScheme::error, w);
      e->setObjectName(QStringLiteral("RequiredHint"));
      v->addWidget(e);
    }
    return w;
  };
  auto playerText = [](const TournamentWithPlayer& p) {
    return QString::number(p.participant.currentPosition) + QStringLiteral(". ") +
           db::PlayerDisplayName::displayName(p.player);
  };

  // Challenger.
  challengerBox_ = new QComboBox(form);
  challengerBox_->setObjectName(QStringLiteral("ChallengerField"));
  challengerBox_->setPlaceholderText(l(tx::challengerHint));
  const TournamentWithPlayer* challenger = nullptr;
  // Offered as challenger: whom the member enters any game of (himself, a
  // ward, anyone for a manager), and whoever may challenge one of those.
  const auto offeredPair = [&](const TournamentWithPlayer& p) {
    if (mayEnter(p.participant.playerId, QStringLiteral(" "))) return true;  // an opponent none acts for
    for (auto* o : eligibleOpponents(*pv.data, p.participant.playerId, bag))
      if (mayEnter(p.participant.playerId, o->participant.playerId)) return true;
    return false;
  };
  for (const auto& p : people) {
    if (!offeredPair(p)) continue;
    challengerBox_->addItem(playerText(p), p.participant.playerId);
    if (challengerId_ && p.participant.playerId == *challengerId_) challenger = &p;
  }
  challengerBox_->setCurrentIndex(challenger ? challengerBox_->findData(*challengerId_) : -1);
  connect(challengerBox_, &QComboBox::activated, this,
          [this](int i) { setChallenger(challengerBox_->itemData(i).toString()); });
  col->addWidget(labelled(l(tx::challenger), challengerBox_, challengerMissing_));

  // Opponent: the eligible players of the challenger.
  opponentBox_ = new QComboBox(form);
  opponentBox_->setObjectName(QStringLiteral("OpponentField"));
  opponentBox_->setPlaceholderText(l(tx::opponentHint));
  std::vector<const TournamentWithPlayer*> valid;
  if (challenger) {
    // Occupancy counts every participant, active or not, as the store does.
    for (auto* p : eligibleOpponents(*pv.data, challenger->participant.playerId, bag))
      if (mayEnter(challenger->participant.playerId, p->participant.playerId)) valid.push_back(p);
  }
  bool opponentShown = false;
  for (auto* p : valid) {
    QString text = playerText(*p);
    if (!bag)
      text += QStringLiteral(" — ") +
              (p->participant.currentRow == challenger->participant.currentRow ? l(tx::sameRow) : l(tx::rowAbove));
    opponentBox_->addItem(text, p->participant.playerId);
    if (opponentId_ && *opponentId_ == p->participant.playerId) opponentShown = true;
  }
  opponentBox_->setCurrentIndex(opponentShown ? opponentBox_->findData(*opponentId_) : -1);
  opponentBox_->setEnabled(!valid.empty());
  connect(opponentBox_, &QComboBox::activated, this,
          [this](int i) { setOpponent(opponentBox_->itemData(i).toString()); });
  col->addWidget(labelled(l(tx::opponent), opponentBox_, opponentMissing_));
  if (challenger && valid.empty()) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::infoFilled, 18, onSurfaceVariantOf, theme, form));
    auto* t = styledLabel(l(tx::noValidOpponent), theme.text.bodySmall, theme, onSurfaceVariantOf, form);
    t->setObjectName(QStringLiteral("NoValidOpponent"));
    row->addWidget(t, 1);
    col->addSpacing(Spacing::s - Spacing::m);
    col->addLayout(row);
  }

  // Date and time.
  {
    auto* row = new QHBoxLayout;
    const Timestamp at = Timestamp::fromQDateTime(playedAt_);
    auto* date = kit::makeButton(kit::ButtonKind::text, formatDate(u"yMMMd", l.language(), at),
                                 {.icon = kit::icons::calendar, .parent = form, .look = kit::ButtonLook::plain});
    date->setObjectName(QStringLiteral("DateButton"));
    connect(date, &QPushButton::clicked, this, [this] { pickDate(); });
    auto* time =
        kit::makeButton(kit::ButtonKind::text, QLocale(l.localeName()).toString(playedAt_.time(), QLocale::ShortFormat),
                        {.icon = kit::icons::schedule, .parent = form, .look = kit::ButtonLook::plain});
    time->setObjectName(QStringLiteral("TimeButton"));
    connect(time, &QPushButton::clicked, this, [this] { pickTime(); });
    row->addWidget(date);
    row->addStretch(1);
    row->addWidget(time);
    col->addLayout(row);
  }

  // Score.
  const auto* opponent = [&]() -> const TournamentWithPlayer* {
    for (const auto& p : people)
      if (opponentId_ && p.participant.playerId == *opponentId_) return &p;
    return nullptr;
  }();
  std::optional<int> winner;
  if (isValidLadderScore(scoreA_, scoreB_, n)) winner = *scoreA_ == n ? 0 : 1;
  picker_ = new ScorePicker(
      challenger ? db::PlayerDisplayName::displayName(challenger->player) : l(tx::challenger),
      opponent ? db::PlayerDisplayName::displayName(opponent->player) : l(tx::opponent), scoreA_, scoreB_, n,
      [this](int v) { pickChallengerScore(v); }, [this](int v) { pickOpponentScore(v); }, winner, theme, form);
  picker_->setObjectName(QStringLiteral("ScorePicker"));
  col->addWidget(picker_);
  if (scoreA_ && scoreB_ && !isValidLadderScore(scoreA_, scoreB_, n)) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::error, 18, &ColorScheme::error, theme, form));
    auto* t = styledLabel(scoreRule(l, n), theme.text.bodySmall, theme, &ColorScheme::error, form);
    t->setObjectName(QStringLiteral("ScoreRule"));
    t->setWordWrap(true);
    row->addWidget(t, 1);
    col->addLayout(row);
  }

  // Venue, lane, weather.
  auto& vp = providers::venueProviders(c_);
  const bool venuesOn = providers::featureProviders(c_).venuesFeatureEnabledProvider()->value().dataOr(false);
  const auto venues = vp.venuesStreamProvider()->value().dataOr({});
  if (venuesOn && !venues.empty()) {
    auto* box = new QComboBox(form);
    box->setObjectName(QStringLiteral("VenueField"));
    box->addItem(l(tx::noVenue), QString());
    for (const auto& v : venues) box->addItem(v.name, v.id);
    const int at = venueId_ ? box->findData(*venueId_) : 0;
    box->setCurrentIndex(at < 0 ? -1 : at);
    connect(box, &QComboBox::activated, this, [this, box](int i) {
      const QString id = box->itemData(i).toString();
      setVenue(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    });
    col->addWidget(labelled(l(tx::venue), box, false));
  }
  if (venueId_) {
    const auto lanes = vp.venueLanesProvider(*venueId_)->value().dataOr({});
    QStringList allowed;
    const auto active = providers::tournamentProviders(c_).activeTournamentProvider()->value().valueOr(std::nullopt);
    if (active && active->venueId == venueId_) allowed = parseLaneIds(active->laneIds);
    std::vector<const db::VenueLane*> qualifying;
    for (const auto& lane : lanes) {
      const bool selected = laneId_ && *laneId_ == lane.id;
      if (!(lane.active || selected)) continue;
      if (!allowed.isEmpty() && !allowed.contains(lane.id) && !selected) continue;
      qualifying.push_back(&lane);
    }
    if (!qualifying.empty()) {
      auto* box = new QComboBox(form);
      box->setObjectName(QStringLiteral("LaneField"));
      box->addItem(l(tx::noLane), QString());
      for (auto* lane : qualifying) box->addItem(lane->label, lane->id);
      const int at = laneId_ ? box->findData(*laneId_) : 0;
      box->setCurrentIndex(at < 0 ? -1 : at);
      connect(box, &QComboBox::activated, this, [this, box](int i) {
        const QString id = box->itemData(i).toString();
        setLane(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
      });
      col->addWidget(labelled(l(tx::lane), box, false));
    }
    auto weather = vp.venueWeatherProvider(*venueId_);
    if (const auto w = weather->value().valueOr(std::nullopt)) {
      auto* row = new QHBoxLayout;
      row->addWidget(iconLabel(kit::icons::cloud, 18, onSurfaceVariantOf, theme, form));
      row->addSpacing(Spacing::s);
      row->addWidget(styledLabel(l(tx::weatherAtVenue) + QStringLiteral(": ") + w->label(), theme.text.bodyMedium,
                                 theme, &AppThemeData::textColor, form),
                     1);
      col->addLayout(row);
    }
  }

  col->addSpacing(Spacing::xl - Spacing::m);
  if (error_) {
    auto* e = styledLabel(*error_, theme.text.bodyMedium, theme, &ColorScheme::error, form);
    e->setObjectName(QStringLiteral("ErrorText"));
    e->setWordWrap(true);
    col->addWidget(e);
  }
  saveButton_ = kit::makeButton(kit::ButtonKind::outlined, l(tx::save),
                                {.parent = form, .look = kit::ButtonLook::toolkit, .pointer = false});
  saveButton_->setObjectName(QStringLiteral("SaveButton"));
  applyButtonStyle(saveButton_, saveButtonStyle(), theme);
  connect(saveButton_, &QPushButton::clicked, this, [this] { save(); });
  col->addWidget(saveButton_);
  col->addStretch(1);
  kit::centreInScroll(scroll, form);
  body_ = scroll;
  page_->bodyLayout()->addWidget(body_);
  updateSave();
}

void GameEntryScreen::setChallenger(const std::optional<QString>& id) {
  challengerId_ = id;
  challengerMissing_ = false;
  if (opponentId_ && id) {
    const bool bag = tournament_.type == db::TournamentType::bagTag;
    const auto people = listed();
    auto listedId = [&](const QString& x) {
      return std::any_of(people.begin(), people.end(), [&](const auto& p) { return p.participant.playerId == x; });
    };
    if (!(listedId(*id) && listedId(*opponentId_) && isEligible(dataOf(participants_), *id, *opponentId_, bag)))
      opponentId_.reset();
  }
  markUnsaved();
  rebuilds_->rebuildNow();
}

void GameEntryScreen::setOpponent(const std::optional<QString>& id) {
  opponentId_ = id;
  opponentMissing_ = false;
  markUnsaved();
  rebuilds_->rebuildNow();
}

void GameEntryScreen::pickChallengerScore(int score) {
  scoreA_ = score;
  scoreB_ = otherSideAfterPick(score, scoreB_, target());
  markUnsaved();
  rebuilds_->schedule();
}

void GameEntryScreen::pickOpponentScore(int score) {
  scoreB_ = score;
  scoreA_ = otherSideAfterPick(score, scoreA_, target());
  markUnsaved();
  rebuilds_->schedule();
}

void GameEntryScreen::setPlayedAt(const QDateTime& when) {
  // Rebuilt from its fields in local time, so the seconds become 0.
  playedAt_ = QDateTime(when.date(), QTime(when.time().hour(), when.time().minute()));
  markUnsaved();
  rebuilds_->schedule();
}

void GameEntryScreen::setVenue(const std::optional<QString>& id) {
  venueId_ = id;
  laneId_.reset();
  markUnsaved();
  rebuilds_->schedule();
}

void GameEntryScreen::setLane(const std::optional<QString>& id) {
  laneId_ = id;
  markUnsaved();
  rebuilds_->schedule();
}

void GameEntryScreen::pickDate() {
  const QDate today = Clock::instance().nowUtc().toLocal().toQDateTime().date();
  const QDate start = tournament_.startDate.toLocal().toQDateTime().date();
  const QDate first = start < today ? start : QDate(2000, 1, 1);
  QDate initial = playedAt_.date();
  if (initial < first) initial = first;
  QPointer<GameEntryScreen> self(this);
  auto& pick = kit::pickers().pickDate;
  if (!pick) return;
  pick(this, initial, first, today, [self](std::optional<QDate> d) {
    if (!self || !d) return;
    self->setPlayedAt(QDateTime(*d, self->playedAt_.time()));
  });
}

void GameEntryScreen::pickTime() {
  QPointer<GameEntryScreen> self(this);
  auto& pick = kit::pickers().pickTime;
  if (!pick) return;
  pick(this, QTime(playedAt_.time().hour(), playedAt_.time().minute()), [self](std::optional<QTime> t) {
    if (!self || !t) return;
    self->setPlayedAt(QDateTime(self->playedAt_.date(), *t));
  });
}

void GameEntryScreen::back() {
  if (guard_->canPop()) return nav::screenHost().popScreen(this);
  QPointer<GameEntryScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        if (self) self->save();
      },
      [self] {
        if (self) nav::screenHost().popScreen(self);
      });
}

void GameEntryScreen::save() {
  const auto& l = ladderL10n();
  if (saving_) return;
  if (readOnly()) {
    error_ = l(tx::readOnlyRefused);
    return rebuilds_->rebuildNow();
  }
  challengerMissing_ = !challengerId_ || !challengerBox_ || challengerBox_->currentIndex() < 0;
  opponentMissing_ = !opponentId_ || !opponentBox_ || opponentBox_->currentIndex() < 0;
  if (challengerMissing_ || opponentMissing_) return rebuilds_->rebuildNow();
  if (!scoreA_ || !scoreB_) {
    error_ = l(tx::required);
    return rebuilds_->rebuildNow();
  }
  const int n = target();
  if (!isValidLadderScore(scoreA_, scoreB_, n)) {
    error_ = scoreRule(l, n);
    return rebuilds_->rebuildNow();
  }
  saving_ = true;
  error_.reset();
  updateSave();
  auto& tp = providers::tournamentProviders(c_);
  // Entered by the member in force at the save, not the one the screen last heard of.
  const auto me = providers::playerIdInForce(c_);
  const bool weatherOn = providers::featureProviders(c_).weatherFeatureEnabledProvider()->value().dataOr(false);
  CelebrationSetup setup;
  setup.tournamentId = tournament_.id;
  setup.challengerId = *challengerId_;
  setup.opponentId = *opponentId_;
  setup.currentPlayerId = me;
  setup.weather = weatherOn;
  std::shared_ptr<AwardInputs> awardInputs;
  try {
    awardInputs = awardInputsForSave(c_, tournament_.id, weatherOn);
    setup.awardsBefore = awardsOf(*awardInputs);
  } catch (const std::exception&) {
    awardInputs.reset();
    setup.awardsBefore.clear();
  }
  try {
    for (const auto& p : tp.tournamentsRepositoryProvider().getParticipants(tournament_.id)) {
      if (p.participant.playerId == *challengerId_) setup.challengerRowBefore = p.participant.currentRow;
      if (p.participant.playerId == *opponentId_) setup.opponentRowBefore = p.participant.currentRow;
    }
  } catch (const StateError& e) {
    error_ = friendlyErrorText(ladderL10n(), e.code());
    saving_ = false;
    return rebuilds_->rebuildNow();
  }
  RecordGameArgs args;
  args.tournamentId = tournament_.id;
  args.challengerId = *challengerId_;
  args.opponentId = *opponentId_;
  args.scoreChallenger = *scoreA_;
  args.scoreOpponent = *scoreB_;
  args.playedAt = Timestamp::fromQDateTime(playedAt_);
  args.venueId = venueId_;
  args.laneId = laneId_;
  args.enteredByPlayerId = me;
  QPointer<GameEntryScreen> self(this);
  providers::ProviderContainer* c = &c_;
  {
    QString gameId;
    // A refusal of the game (and of the seats it moved) is told where it was entered.
    const RefusalsToldHere told(window(), c_.databaseProvider());
    try {
      // The game is written at once; the venue's weather joins it when it comes.
      gameId = providers::tournamentProviders(*c).gamesRepositoryProvider().recordGame(args);
      if (awardInputs) {
        try {
          setup.awardsAfter = awardsAfterSave(*c, awardInputs, gameId);
        } catch (const std::exception&) {
          setup.awardsAfter.reset();  // worked out again when celebrating
        }
      }
    } catch (const StateError& e) {
      self->error_ = friendlyErrorText(ladderL10n(), e.code());
      self->saving_ = false;
      self->rebuilds_->rebuildNow();
      return;
    } catch (const ReadOnlyModeException&) {
      self->error_ = ladderL10n()(tx::readOnlyRefused);
      self->saving_ = false;
      self->rebuilds_->rebuildNow();
      return;
    } catch (const std::exception& e) {
      // Not a refusal: logged and shown, the form stays as it was.
      self->saving_ = false;
      self->updateSave();
      kit::showFailure(self, e);
      return;
    }
    told.saved();
    self->saving_ = false;
    self->guard_->markSaved();
    // The celebration outlives the screen; it opens over what the screen was opened from.
    QWidget* over = self->window();
    QTimer::singleShot(0, self, [self] {
      if (self) nav::screenHost().popScreen(self);
    });
    celebrateAfterSave(over, *c, setup, awardInputs, gameId, args.venueId);
  }
}

}  // namespace kx::games

#include "moc_game_entry_screen.cpp"
