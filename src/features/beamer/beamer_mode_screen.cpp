/*
 * Runs the full-screen scoreboard of one tournament: it picks the view that fits the tournament's
 * type and status, hosts it, and lays a connection badge, a poll dot and a battery warning over
 * it. Provider changes and successful status polls lead to scheduleBuild(), and build() is the one
 * place that chooses the view and feeds the live effects. A timer polls the backend for the status
 * and then the scoreboard config; numbered polls keep late answers from undoing newer ones. Full
 * screen and the keep-awake state are taken once and given back at the latest in the destructor.
 */
#include "features/beamer/beamer_mode_screen.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/scoreboard_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/repositories/backend_access.h"
#include "core/scoreboard/scoreboard_backend_reads.h"
#include "core/util/clock.h"
#include "features/beamer/beamer_effects.h"
#include "features/beamer/beamer_waiting_screen.h"
#include "features/beamer/beamer_widgets.h"
#include "shared/navigation/screen_host.h"
#include "shared/presentation/hosted_presentation.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/scoreboard_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/platform_layers.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::beamer {

namespace {
using kit::l10n;

// A small green dot that fades in when a poll starts and out when the pulse timer ends.
class PulseDot : public QWidget {
 public:
  static constexpr int kFadeMs = 120;
  explicit PulseDot(QWidget* parent) : QWidget(parent) {
    setFixedSize(12, 12);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Fades on the display's frame beat, so that its frames are the ticker's.
  void setOn(bool on) {
    // Starts from the opacity of the moment, so turning round in mid-fade does not jump: switched
    // off at 0.5, it goes from 0.5 to 0.
    from_ = opacity_;
    to_ = on ? 1.0 : 0.0;
    fade_.start();
    FrameBeat::join(this, [this] {
      // Linear and capped at 1: after 60 of 120 ms the dot is half way, and a late frame still
      // ends exactly on the target.
      const double t = std::min(1.0, double(fade_.elapsed()) / kFadeMs);
      opacity_ = from_ + (to_ - from_) * t;
      update();
      // Leaves the beat once the target is reached, so a resting dot costs no frames.
      if (t >= 1) FrameBeat::leave(this);
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Painted at its opacity: an opacity effect would draw it off screen on
    // every frame of the fade.
    if (opacity_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(opacity_);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x43, 0xA0, 0x47));
    p.drawEllipse(rect());
  }

 private:
  QElapsedTimer fade_;
  double opacity_ = 0, from_ = 0, to_ = 0;
};

}  // namespace

BeamerModeScreen::BeamerModeScreen(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tid_(std::move(tournamentId)) {
  setObjectName(QStringLiteral("BeamerModeScreen"));
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0x0B, 0x1B, 0x2B));
  setPalette(pal);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  // Has to exist before build(), which calls its checks; the overlays below are needed earlier
  // still, by the first poll.
  effects_ = std::make_unique<BeamerLiveEffects>(c_, this, tid_);

  badge_ = new QWidget(this);
  badge_->setObjectName(QStringLiteral("cloudBadge"));
  // Clicks pass through to the hosted view underneath.
  badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  badge_->setAttribute(Qt::WA_StyledBackground);
  badge_->setStyleSheet(
      QStringLiteral("#cloudBadge { background: #D32F2F; border-radius: 17px; } "
                     "QLabel { color: white; background: transparent; }"));
  auto* badgeRow = new QHBoxLayout(badge_);
  badgeRow->setContentsMargins(14, 6, 18, 6);
  badgeRow->setSpacing(8);
  auto* cloudIcon = new QLabel(materialIconText(kit::icons::cloudOff), badge_);
  cloudIcon->setFont(materialIconFont(20));
  badgeRow->addWidget(cloudIcon);
  badgeText_ = new QLabel(badge_);
  QFont bf = badgeText_->font();
  bf.setPixelSize(15);
  bf.setWeight(QFont::DemiBold);
  badgeText_->setFont(bf);
  badgeRow->addWidget(badgeText_);
  badge_->hide();
  pulse_ = new PulseDot(this);
  battery_ = new BatteryBlinker(100, this);
  battery_->hide();

  auto& sp = providers::scoreboardProviders(c_);
  auto& tp = providers::tournamentProviders(c_);
  auto config = sp.scoreboardConfigProvider();
  auto tournaments = tp.tournamentsStreamProvider();
  auto matches = providers::turnierProviders(c_).turnierRoundMatchesProvider(tid_);
  auto summaries = providers::clubLifeProviders(c_).tournamentSummaryEventsProvider(tid_);
  auto battery = sp.batteryLevelProvider();
  // One handler serves all sources: build() reads every value afresh, so it does not matter which
  // one changed.
  for (providers::Observable* o : std::initializer_list<providers::Observable*>{
           config.get(), tournaments.get(), matches.get(), summaries.get(), battery.get()})
    connect(o, &providers::Observable::changed, this, [this] { scheduleBuild(); });
  // Keeps the connected providers alive as long as this screen.
  held_ = {config, tournaments, matches, summaries, battery};

  // Opening: full screen (once shown), awake, a poll at once, then the timer.
  KeepAwake::enable();
  // Remembered so that the destructor disables only what was enabled here.
  awake_ = true;
  pulseTimer_.setSingleShot(true);
  connect(&pulseTimer_, &QTimer::timeout, this, [this] {
    pollPulse_ = false;
    static_cast<PulseDot*>(pulse_)->setOn(false);
  });
  pollCloudStatus();
  // Without a loaded config the preset interval stays; build() adjusts it when the config arrives.
  if (const auto& cfg = config->value().data) pollSeconds_ = int(cfg->pollSeconds);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { refreshNow(); });
  pollTimer_.start(pollSeconds_ * 1000);
  build();
}

// Gives back what the screen took: timers, the config override, full screen and keep-awake. Read
// callbacks hold a weak pointer to alive_, which expires with this object, so answers that arrive
// later touch nothing.
BeamerModeScreen::~BeamerModeScreen() {
  *alive_ = false;
  pollTimer_.stop();
  pulseTimer_.stop();
  // The rest of the application reads the club's own row again.
  providers::scoreboardProviders(c_).scoreboardConfigCloudProvider().set(std::nullopt);
  exitFullScreen();
  if (awake_) KeepAwake::disable();
}

// Empty both while the list is loading and when the tournament is not in it; build() tells the two
// apart where it matters.
std::optional<db::Tournament> BeamerModeScreen::localTournament() const {
  for (const auto& t : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tid_) return t;
  return std::nullopt;
}

void BeamerModeScreen::refreshNow() {
  // The local data follows the database by itself (its queries re-run on
  // every committed write); the tick asks the backend.
  pollCloudStatus();
}

// Reads the status, and from its answer the organization's scoreboard config, so a failed status
// read starts no config read. Without cloud access nothing happens and the badge keeps its state.
void BeamerModeScreen::pollCloudStatus() {
  if (!providers::masterDataProviders(c_).backendAccessProvider().isCloudEnabled()) return;
  TableReader& backend = providers::scoreboardProviders(c_).scoreboardTableReaderProvider();
  pollPulse_ = true;
  static_cast<PulseDot*>(pulse_)->setOn(true);
  pulseTimer_.start(kPulseMs);
  // Numbers the polls so that answers can be put in order. If 7 and 8 are both under way and 8
  // answers first, statusApplied_ becomes 8 and the answer to 7 is dropped because 7 < 8. The
  // config read has its own mark, as its answers can overtake each other separately.
  const int64_t poll = ++pollsStarted_;
  std::weak_ptr<bool> alive = alive_;
  TableRead status;
  status.table = QStringLiteral("tournaments");
  status.columns = QStringLiteral("status");
  status.equals = {{QStringLiteral("id"), tid_}};
  status.limit = 1;
  status.timeoutMs = kReadLimitMs;
  try {
    backend.read(status, [this, alive, poll, &backend](const Json& rows, std::exception_ptr error) {
      if (!alive.lock()) return;
      if (poll < statusApplied_) return;  // a later poll has answered already
      if (error) return pollFailed(poll, false);
      statusApplied_ = poll;
      cloudOk_ = true;
      lastCloudOk_ = Clock::instance().nowLocal();
      // An answer without a row or a numeric status still proves the connection, but leaves the
      // last known cloud status in force.
      if (rows.is_array() && !rows.empty() && rows[0].is_object()) {
        const auto it = rows[0].find("status");
        if (it != rows[0].end() && it->is_number()) cloudStatus_ = int64_t(std::trunc(it->get<double>()));
      }
      scheduleBuild();
      emit polled();
      const auto orgId = c_.currentOrganizationIdProvider().value().data.value_or(std::nullopt);
      // Without a current organization the poll ends here, with its status applied.
      if (!orgId) return;
      TableRead config;
      config.table = QStringLiteral("organizations");
      config.columns = QStringLiteral("scoreboard_config");
      config.equals = {{QStringLiteral("id"), *orgId}};
      config.limit = 1;
      config.timeoutMs = kReadLimitMs;
      backend.read(config, [this, alive, poll](const Json& rows, std::exception_ptr error) {
        if (!alive.lock()) return;
        if (poll < configApplied_) return;
        if (error) return pollFailed(poll, true);
        QString text;
        if (rows.is_array() && !rows.empty() && rows[0].is_object()) {
          const auto it = rows[0].find("scoreboard_config");
          // A missing row or a null column leaves the text empty and is accepted; a value of any
          // other type counts as a failed read.
          if (it != rows[0].end() && it->is_string()) text = QString::fromStdString(it->get<std::string>());
          else if (it != rows[0].end() && !it->is_null()) return pollFailed(poll, true);
        }
        configApplied_ = poll;
        auto& cloud = providers::scoreboardProviders(c_).scoreboardConfigCloudProvider();
        // Set only when different, so a poll that brings the same config leaves the provider
        // alone.
        if (cloud.get() != std::optional<QString>(text)) cloud.set(text);
        emit polled();
      });
    });
  } catch (...) {
    // Covers a read that throws at once instead of reporting through its callback.
    pollFailed(poll, false);
  }
}

void BeamerModeScreen::pollFailed(int64_t poll, bool configRead) {
  // A late failure must not cover a newer success. The marks are not raised here, so after a
  // failed poll 8 the slower answer to 7 can still be applied and clear the badge.
  if (poll < (configRead ? configApplied_ : statusApplied_)) return;
  cloudOk_ = false;
  // Only the overlays change: the view and the last known status stay as they are while the
  // backend is away.
  updateOverlays();
  emit polled();
}

// Merges all changes of one turn into a single build. The flag is cleared before build() runs, so
// a change made during it is not lost.
void BeamerModeScreen::scheduleBuild() {
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    build();
  });
}

void BeamerModeScreen::build() {
  auto& sp = providers::scoreboardProviders(c_);
  const auto cv = sp.scoreboardConfigProvider()->value();
  const ScoreboardConfig cfg = cv.data ? *cv.data : ScoreboardConfig::defaults();
  // Restarted only for a new interval, since every start() begins the wait again and frequent
  // builds could otherwise keep putting off the poll.
  if (int(cfg.pollSeconds) != pollSeconds_) {
    pollSeconds_ = int(cfg.pollSeconds);
    pollTimer_.start(pollSeconds_ * 1000);
  }
  const auto t = localTournament();
  // The cloud status goes before the local one: with 2 from the cloud and 1 in the local row, play
  // has begun here although the row has not caught up.
  std::optional<int64_t> status = cloudStatus_;
  if (!status && t) status = t->status;
  // A missing tournament or status counts as waiting, which is what lets the branches below use *t
  // and *status unchecked.
  const bool waiting = !t || !status || *status == 0 || *status == 1 || *status == 6;
  // While the local list is still loading nothing is recorded: its arrival is no start of play.
  const auto list = providers::tournamentProviders(c_).tournamentsStreamProvider()->value();
  const bool listLoading = !list.hasData();
  // Needs a recorded change from waiting to playing. A screen opened in the middle of play has no
  // earlier value, so it shows no draw.
  if (!listLoading && wasWaiting_ && *wasWaiting_ && !waiting && cfg.drawShow) {
    QPointer<BeamerModeScreen> self(this);
    // Deferred so that the view chosen further down is in place before the show opens over it.
    QTimer::singleShot(0, this, [self] {
      if (self) self->effects_->maybePlayDrawSequence();
    });
  }
  if (!listLoading) wasWaiting_ = waiting;
  const auto matches = providers::turnierProviders(c_).turnierRoundMatchesProvider(tid_)->value().valueOr({});
  // With status 5 and a winner in every match, the checks below still record but play nothing.
  const bool allDecidedAtEnd =
      status == 5 && !matches.empty() &&
      std::all_of(matches.begin(), matches.end(), [](const auto& m) { return m.winnerTeamId.has_value(); });

  const auto exit = [self = QPointer<BeamerModeScreen>(this)] {
    if (self) self->exitScreen();
  };
  if (waiting) {
    // Updated in place, so new data does not restart the waiting screen.
    if (view_ == View::waiting) static_cast<BeamerWaitingScreen*>(hosted_.data())->setTournament(t);
    else setHosted(View::waiting, new BeamerWaitingScreen(c_, t, exit));
  } else if (t->type == 1) {
    if (view_ != View::championship) host(View::championship, *t, exit);
  } else if ((t->type == 2 || t->type == 4) && *status == 4 && cfg.closingCeremony) {
    if (view_ != View::closing) host(View::closing, *t, exit);
  } else if (t->type == 2 || t->type == 4) {
    auto& fx = *effects_;
    // Runs on every build of this branch, with skip instead of a missing call, so that results
    // seen while an effect is off do not count as news later.
    fx.checkRoundProgress(matches, allDecidedAtEnd || !cfg.drawShow);
    fx.checkFanny(matches, allDecidedAtEnd || !cfg.fannyAnimation);
    fx.checkResult(matches, allDecidedAtEnd || !cfg.updateCue);
    fx.checkSummary(providers::clubLifeProviders(c_).tournamentSummaryEventsProvider(tid_)->value().valueOr({}),
                    !cfg.summaryJump);
    // Hosted only on a change of view; the running one keeps its state and follows the data
    // itself.
    if (view_ != View::turnier) host(View::turnier, *t, exit);
  } else {
    if (view_ != View::evaluation) host(View::evaluation, *t, exit);
  }
  updateOverlays();
}

void BeamerModeScreen::host(View view, const db::Tournament& t, std::function<void()> exit) {
  using presentation::HostedKind;
  const HostedKind kind = view == View::championship ? HostedKind::championship
                          : view == View::closing    ? HostedKind::closingCeremony
                          : view == View::turnier    ? HostedKind::turnier
                                                     : HostedKind::evaluation;
  QWidget* w = presentation::makeHostedPresentation(kind, c_, t, std::move(exit));
  // An empty widget stands in when no presentation is made, so setHosted() always gets one.
  setHosted(view, w ? w : new QWidget);
}

void BeamerModeScreen::setHosted(View view, QWidget* w) {
  if (hosted_) {
    hosted_->hide();
    // Deleted later because the change can start from inside the old view.
    hosted_->deleteLater();
  }
  view_ = view;
  hosted_ = w;
  w->setParent(this);
  static_cast<QVBoxLayout*>(layout())->addWidget(w);
  w->show();
  // The hosted frames beat and follow commands once open.
  QPointer<QWidget> hosted(w);
  // Opened from the event loop, once the widget is in the layout; the guard covers a view already
  // deleted by then.
  QTimer::singleShot(0, this, [hosted] {
    if (hosted) presentation::openHosted(hosted.data());
  });
  // A newly added child lies on top of its siblings, so the overlays are raised again after every
  // change of view.
  badge_->raise();
  pulse_->raise();
  battery_->raise();
  emit viewChanged(view);
}

// Empty means no badge. Otherwise the text says that the connection is lost or, after at least one
// good status read, gives its local time with two digits each, as in 09:05.
std::optional<QString> BeamerModeScreen::badgeText() const {
  if (cloudOk_) return std::nullopt;
  const auto& l = l10n();
  if (!lastCloudOk_) return l(texts::scoreboardDisplay::cloudLost);
  const auto f = lastCloudOk_->toLocal().fields();
  return l(texts::scoreboardDisplay::offlineAsOf)
      .arg(QStringLiteral("%1:%2").arg(f.hour, 2, 10, QLatin1Char('0')).arg(f.minute, 2, 10, QLatin1Char('0')));
}

void BeamerModeScreen::updateOverlays() {
  const auto text = badgeText();
  badge_->setVisible(text.has_value());
  if (text) badgeText_->setText(*text);
  const auto level = providers::scoreboardProviders(c_).batteryLevelProvider()->value().data.value_or(std::nullopt);
  // Shown at 29 and hidden at 30; an unknown level hides it too.
  if (level && *level < 30) {
    battery_->setLevel(*level);
    battery_->show();
  } else {
    battery_->hide();
  }
  // Placed after the text is set, because the badge's width depends on it.
  placeOverlays();
}

void BeamerModeScreen::placeOverlays() {
  badge_->adjustSize();
  // Centred at the top: a badge 220 wide on a screen of 1920 starts at (1920 - 220) / 2 = 850.
  badge_->move((width() - badge_->width()) / 2, 16);
  pulse_->move(width() - pulse_->width() - 14, height() - pulse_->height() - 14);
  battery_->resize(battery_->sizeHint());
  battery_->move(14, height() - battery_->height() - 14);
}

void BeamerModeScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeOverlays();
}

void BeamerModeScreen::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Waits for the first show, when window() is the host's window, and does it once, so being shown
  // again does not enter full screen a second time.
  if (!fullScreenEntered_) {
    fullScreenEntered_ = true;
    enterFullScreen();
  }
}

void BeamerModeScreen::enterFullScreen() {
  try {
    // Does nothing when the screen is its own window. A failure is swallowed, and the scoreboard
    // then runs in the window as it is.
    if (QWidget* w = window(); w != this) fullScreen_.enter(w);
  } catch (...) {
  }
}

void BeamerModeScreen::exitFullScreen() {
  // Both exitScreen() and the destructor come here; the flags make sure that full screen is left
  // once, and only if it was entered.
  if (fullScreenLeft_ || !fullScreenEntered_) return;
  fullScreenLeft_ = true;
  try {
    if (QWidget* w = window(); w != this) fullScreen_.leave(w);
  } catch (...) {
  }
}

void BeamerModeScreen::exitScreen() {
  // Before the pop, while window() still leads to the window that was made full screen.
  exitFullScreen();
  if (auto& pop = nav::screenHost().popScreen) pop(this);
}

void BeamerModeScreen::keyPressEvent(QKeyEvent* e) {
  // Back is refused: the display closes only through its exit. With a
  // keyboard, Escape asks as the taps on the logo do.
  e->accept();
  // While the question is open, another Escape does not ask again.
  if (e->key() != Qt::Key_Escape || askingExit_) return;
  askingExit_ = true;
  QPointer<BeamerModeScreen> self(this);
  const bool yes = confirmExit ? confirmExit(this) : confirmKioskExit(this, l10n());
  // The question can stay open for long, and the screen may be destroyed meanwhile, so no member
  // is touched before this test.
  if (!self) return;
  askingExit_ = false;
  if (yes) exitScreen();
}

}  // namespace kx::beamer

#include "moc_beamer_mode_screen.cpp"
