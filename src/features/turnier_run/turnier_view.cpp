/*
 * Shows a running tournament as a column of section chips with tool buttons, a status banner and
 * one content pane. Changes of the watched providers, the width class or the appearance lead to
 * rebuild, which takes one snapshot of inputs, has computeTerms derive the terms and passes them
 * to buildHeader, buildBanner and buildContent. Header and banner are made anew each time, the
 * content only when its key changes. Actions write through the repositories, and busy_ keeps the
 * banner's actions from overlapping. selected_ holds the chosen round or section, and an empty
 * value leaves the choice to the terms.
 */
#include "features/turnier_run/turnier_view.h"

#include "shared/style/appearance_change.h"

#include "shared/navigation/tournament_routes.h"
#include <QCursor>
#include <QApplication>
#include <QFrame>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "core/db/app_database.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/admin_providers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/providers/venue_providers.h"
#include "core/turnier/team_ranking.h"
#include "core/util/errors.h"
#include "shared/navigation/screen_host.h"
#include "features/turnier_run/round_log_dialog.h"
#include "features/turnier_run/round_matches_view.h"
#include "features/turnier_run/round_pairing_editor.h"
#include "features/turnier_run/round_params_editor.h"
#include "features/turnier_run/round_timer.h"
#include "features/turnier_run/team_player_swap_sheet.h"
#include "shared/turnier/team_withdrawal.h"
#include "shared/widgets/match_tile.h"
#include "shared/widgets/kit.h"
#include "features/turnier_run/turnier_run_support.h"
#include "features/turnier_run/withdraw_team_choice.h"
#include "l10n/texts/failure_texts.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/tournament_status_chip.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

namespace {

// Made with the defaults on first use, so no start-up order between hooks and views is needed.
TurnierViewHooks& installedHooks() {
  static TurnierViewHooks hooks = defaultTurnierViewHooks();
  return hooks;
}

using kit::css;

// One entry of the director's menu drawn by hand: icon and text in a colour.
class MenuRow : public QWidget {
 public:
  // WA_Hover makes Qt repaint the row when the pointer enters or leaves, which paintEvent relies
  // on for its highlight. The row is disabled before its labels are added, and they take the
  // disabled state from it.
  MenuRow(char32_t icon, const QString& text, const ThemeColor& color, bool bold, bool enabled, QWidget* parent)
      : QWidget(parent) {
    setObjectName(QStringLiteral("menuRow"));
    setAttribute(Qt::WA_Hover);
    setEnabled(enabled);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(Spacing::m, 0, Spacing::l, 0);
    l->setSpacing(Spacing::s);
    l->addWidget(iconLabel(icon, 18, color, theme()));
    auto* label = styledLabel(text, theme().text.bodyMedium.withWeight(bold ? 700 : 400), theme(), color);
    l->addWidget(label, 1);
    setFixedHeight(48);
    setMinimumWidth(260);
  }
  // Set by the caller after construction; while it is empty a click does nothing.
  std::function<void()> onClick;

 protected:
  void mouseReleaseEvent(QMouseEvent*) override {
    if (isEnabled() && onClick) onClick();
  }
  // Paints only the hover tint, since icon and text are child widgets. A disabled row, such as a
  // heading, shows none.
  void paintEvent(QPaintEvent*) override {
    if (!isEnabled() || !underMouse()) return;
    QPainter p(this);
    p.fillRect(rect(), withOpacity(theme().scheme.onSurface, 0.08));
  }
};

// Apart from adminTools, which is never run, these are the keys that runKey compares. A new menu
// entry needs a branch there and an icon here; without the icon it falls back to the info glyph.
char32_t menuIcon(const QString& key) {
  static const QHash<QString, char32_t> icons{
      {QStringLiteral("winLoss"), kit::icons::leaderboard},
      {QStringLiteral("roundLog"), kit::icons::checklist},
      {QStringLiteral("swapPlayer"), kit::icons::swap},
      {QStringLiteral("extendRound"), kit::icons::add},
      {QStringLiteral("withdrawTeam"), kit::icons::personRemove},
      {QStringLiteral("shortenRound"), kit::icons::remove},
      {QStringLiteral("roundParams"), kit::icons::tune},
      {QStringLiteral("editPairings"), kit::icons::swap},
      {QStringLiteral("undoDraw"), kit::icons::undo},
      {QStringLiteral("undoLatestDraw"), kit::icons::undo},
      {QStringLiteral("deleteDraw"), kit::icons::restart},
      {QStringLiteral("pdfHistory"), kit::icons::pdf},
      {QStringLiteral("pdfSummary"), kit::icons::pdf},
      {QStringLiteral("adminTools"), kit::icons::shield},
      {QStringLiteral("annulAwards"), kit::icons::trophy},
      {QStringLiteral("undoRoundResults"), kit::icons::replay},
      {QStringLiteral("fill"), kit::icons::dice},
      {QStringLiteral("clear"), kit::icons::deleteSweep},
      {QStringLiteral("togglePlayerNames"), kit::icons::check},
  };
  return icons.value(key, kit::icons::info);
}

}  // namespace

// The default animation draws nothing and only waits. registrationView stays empty, for which
// buildContent shows a placeholder page.
TurnierViewHooks defaultTurnierViewHooks() {
  TurnierViewHooks h;
  h.drawAnimation = [](QWidget* from, int durationMs, std::function<void()> done) {
    // The timer is bound to the given widget, so done is not called once that widget has been
    // deleted. Without a widget the application object takes its place.
    QTimer::singleShot(durationMs, Qt::PreciseTimer, from ? static_cast<QObject*>(from) : qApp, [done] {
      if (done) done();
    });
  };
  return h;
}

// Each view takes its own copy of the hooks when constructed, so a change here reaches only views
// made afterwards.
void setTurnierViewHooks(TurnierViewHooks hooks) { installedHooks() = std::move(hooks); }
const TurnierViewHooks& turnierViewHooks() { return installedHooks(); }

TurnierView::TurnierView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent)
    : TurnierView(c, std::move(tournamentId), turnierViewHooks(), parent) {}

// The frame of header, divider, banner and content host is built once; rebuilds replace only what
// stands inside. The providers are watched before the first rebuild reads them, so a change in
// between is not missed.
TurnierView::TurnierView(providers::ProviderContainer& c, QString tournamentId, TurnierViewHooks hooks, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("TurnierView"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
  header_ = new QWidget(this);
  column_->addWidget(header_);
  {
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(Spacing::s, Spacing::xs, Spacing::xs, Spacing::xs);
    row->setSpacing(Spacing::xs);
    // One line of chips that scrolls sideways; the bar's room is kept, so a
    // chip growing or coming with a result does not push the cards down.
    chipStrip_ = new kit::ScrollStrip(header_);
    chipStrip_->setObjectName(QStringLiteral("chipStrip"));
    chipStrip_->setBarRoomKept(true);
    chipStrip_->line()->setObjectName(QStringLiteral("chipRow"));
    chipStrip_->row()->setSpacing(Spacing::s);
    row->addWidget(chipStrip_, 1);
    tools_ = new QWidget(header_);
    row->addWidget(tools_);
  }
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  divider->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(css(theme().divider)));
  column_->addWidget(divider);
  banner_ = new QWidget(this);
  column_->addWidget(banner_);
  contentHost_ = new QWidget(this);
  contentLayout_ = new QVBoxLayout(contentHost_);
  contentLayout_->setContentsMargins(0, 0, 0, 0);
  contentLayout_->setSpacing(0);
  column_->addWidget(contentHost_, 1);
  watchAll();
  // Chips, banner and content are built from the texts and colours of the moment.
  followAppearance(this, [this] {
    // With an equal key buildContent would keep the old pane with its old texts and colours.
    contentKey_.clear();
    rebuild();
  });
  rebuild();
}

TurnierView::~TurnierView() {
  *alive_ = false;
  // Cut while the members still exist: QObject drops its connections only in the base destructor,
  // when they are already gone.
  for (auto& k : connections_) disconnect(k);
}

// The same id keeps selection and pane. A new one must clear contentKey_, because the key does not
// name the tournament: two tournaments both showing round 1 would otherwise share the first one's
// pane.
void TurnierView::setTournamentId(const QString& id) {
  if (id == tournamentId_) return;
  tournamentId_ = id;
  selected_.reset();
  contentKey_.clear();
  watchAll();
  rebuild();
}

// Starts from nothing each time, so after a change of tournament no connection to the former one
// is left to trigger rebuilds.
void TurnierView::watchAll() {
  for (auto& k : connections_) disconnect(k);
  connections_.clear();
  held_.clear();
  auto& tp = providers::turnierProviders(c_);
  auto& tour = providers::tournamentProviders(c_);
  // For providers handed out by pointer: held_ keeps the pointer for as long as the view listens
  // to it. watchRef below serves those returned by reference, which are not kept.
  auto hold = [this](auto ptr) {
    connections_.push_back(connect(ptr.get(), &providers::Observable::changed, this, [this] { scheduleRebuild(); }));
    held_.push_back(ptr);
  };
  auto watchRef = [this](providers::Observable& o) {
    connections_.push_back(connect(&o, &providers::Observable::changed, this, [this] { scheduleRebuild(); }));
  };
  hold(tp.turnierRoundMatchesProvider(tournamentId_));
  hold(tour.tournamentsStreamProvider());
  hold(tour.canManageTournamentProvider(tournamentId_));
  hold(providers::featureProviders(c_).helpersFeatureEnabledProvider());
  watchRef(c_.readOnlyModeProvider());
  watchRef(c_.permissionsProvider());
  watchRef(providers::adminProviders(c_).adminToolsVisibleProvider());
  // This one is a SettingsController with a changed signal of its own, so it is connected by hand.
  connections_.push_back(
      connect(&tp.showTeamMemberNamesProvider(), &SettingsController::changed, this, [this] { scheduleRebuild(); }));
}

// Gathers the changes of one turn of the event loop: if five providers report in a row, the first
// sets the flag and starts the timer, the other four return, and one rebuild follows.
void TurnierView::scheduleRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // A direct rebuild in the meantime has cleared the flag, and this one is then spared.
    if (rebuildScheduled_) rebuild();
  });
}

void TurnierView::rebuildNow() { rebuild(); }

// Empty while the stream has not delivered yet and also when it no longer contains this id, so
// callers must handle a missing tournament.
std::optional<db::Tournament> TurnierView::tournamentRow() const {
  for (const auto& t : providers::tournamentProviders(c_).tournamentsStreamProvider()->value().valueOr({}))
    if (t.id == tournamentId_) return t;
  return std::nullopt;
}

// Takes one snapshot of what the screen depends on. A value not loaded yet counts as empty or
// false, so management and admin tools appear only once the rights are known; without a user the
// role is 0. readOnly also starts as false.
ViewInputs TurnierView::inputs() const {
  auto& tp = providers::turnierProviders(c_);
  auto& tour = providers::tournamentProviders(c_);
  ViewInputs in;
  in.tournament = tournamentRow();
  in.matches = tp.turnierRoundMatchesProvider(tournamentId_)->value().valueOr({});
  in.selected = selected_;
  in.readOnly = c_.readOnlyModeProvider().value().valueOr(false);
  const auto perms = c_.permissionsProvider().value().valueOr(auth::Permissions());
  in.role = perms.user() ? int(perms.user()->role) : 0;
  in.canManage = tour.canManageTournamentProvider(tournamentId_)->value().valueOr(false);
  in.adminToolsVisible = providers::adminProviders(c_).adminToolsVisibleProvider().value().valueOr(false);
  in.helpersFeature = providers::featureProviders(c_).helpersFeatureEnabledProvider()->value().valueOr(false);
  in.showNamesSetting = tp.showTeamMemberNamesProvider().value();
  in.width = windowWidth();
  return in;
}

// Measures the window and not the view, since the layout limits refer to the window. While there
// is no width yet, 1100 makes it count as wide.
int TurnierView::windowWidth() const {
  const int w = window() ? window()->width() : width();
  return w > 0 ? w : 1100;
}

// Adds up the limits reached: 400 gives 0, 500 gives 1, 550 gives 2 and 700 gives 3. Only a change
// of this sum rebuilds, so dragging the window's edge does not do so at every pixel. 480 and 520
// are also tested in buildHeader; a new limit there has to be added here, or crossing it goes
// unnoticed.
void TurnierView::checkWidthClass() {
  const int w = windowWidth();
  const int cls = (w >= 480) + (w >= 520) + (w >= 600);
  if (cls != lastWidthClass_) {
    lastWidthClass_ = cls;
    scheduleRebuild();
  }
}

void TurnierView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  checkWidthClass();
}

void TurnierView::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The window can change its width while this view keeps its own.
  QWidget* w = window();
  // The view may have been moved into another window since it was last shown; the filter then
  // moves along. If the view is the window itself it needs no filter, as resizeEvent already
  // covers it.
  if (w != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = w != this ? w : nullptr;
    if (watchedWindow_) watchedWindow_->installEventFilter(this);
  }
  checkWidthClass();
}

// Only listens: the event is passed on, so the window still handles its own resize.
bool TurnierView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == watchedWindow_ && e->type() == QEvent::Resize) checkWidthClass();
  return QWidget::eventFilter(watched, e);
}

void TurnierView::rebuild() {
  rebuildScheduled_ = false;
  const auto matchesValue = providers::turnierProviders(c_).turnierRoundMatchesProvider(tournamentId_)->value();
  if (matchesValue.isLoading() && !matchesValue.hasData()) {
    if (contentKey_ != QStringLiteral("loading")) {
      // Deleted later and not at once, because a rebuild can be set off by a control inside this
      // very widget.
      if (contentWidget_) contentWidget_->deleteLater();
      auto* busy = new QLabel(contentHost_);
      busy->setAlignment(Qt::AlignCenter);
      busy->setText(QStringLiteral("…"));
      contentWidget_ = busy;
      contentLayout_->addWidget(busy);
      contentKey_ = QStringLiteral("loading");
    }
    return;
  }
  if (matchesValue.isError() && !matchesValue.hasData()) {
    // Without its matches the screen would pass for one still in registration.
    if (contentKey_ != QStringLiteral("failed")) {
      if (contentWidget_) contentWidget_->deleteLater();
      auto* failed = new QWidget(contentHost_);
      failed->setObjectName(QStringLiteral("turnierFailed"));
      auto* col = new QVBoxLayout(failed);
      col->addStretch(1);
      col->addWidget(new ErrorState(theme(), kit::l10n(), failed));
      auto* retry = kit::makeButton(kit::ButtonKind::outlined, kit::l10n()(texts::failures::retry),
                                    {.icon = kit::icons::refresh, .parent = failed, .look = kit::ButtonLook::pill});
      retry->setObjectName(QStringLiteral("turnierRetry"));
      QPointer<TurnierView> self(this);
      // Rereads the matches of the tournament shown at the time of the click, not of the one for
      // which the button was made.
      connect(retry, &QPushButton::clicked, this, [self] {
        if (self) providers::turnierProviders(self->c_).turnierRoundMatchesProvider(self->tournamentId_)->reread();
      });
      col->addWidget(retry, 0, Qt::AlignHCenter);
      col->addStretch(1);
      contentWidget_ = failed;
      contentLayout_->addWidget(failed);
      contentKey_ = QStringLiteral("failed");
    }
    return;
  }
  // All three builders work from this one snapshot, so chips, banner and content cannot contradict
  // each other.
  const auto in = inputs();
  const auto t = computeTerms(in);
  buildHeader(t, in);
  // Must run before buildContent: it compares the content still on screen, kept in content_, with
  // what comes next, and buildContent overwrites content_.
  buildBanner(t);
  buildContent(t, in);
}

void TurnierView::buildHeader(const ViewTerms& t, const ViewInputs& in) {
  // The strip stays and only its chips are made anew: the line keeps where
  // the member scrolled it.
  chipStrip_->clear();
  // A widget holds only one layout, so the old one has to go before a new one can be set. Deleting
  // it leaves the buttons behind, which discardChildren then takes out.
  delete tools_->layout();
  kit::discardChildren(tools_);
  const auto& th = theme();
  const auto kc = kugelixColorsOf(th);
  auto* row = new QHBoxLayout(tools_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::xs);
  QWidget* chips = chipStrip_->line();
  QHBoxLayout* cl = chipStrip_->row();
  QPointer<TurnierView> self(this);
  auto makeChipWidget = [&](const Chip& chip, const ViewTerms& t) -> QWidget* {
    QWidget* w = nullptr;
    // The phase chip is not clickable here, a round chip selects its number, and the remaining
    // kinds share the default branch because they differ only in icon, value, name and colour.
    switch (chip.kind) {
      case Chip::Kind::phase: {
        w = new TournamentPhaseChip(t.roundPhase, t.roundFinished, windowWidth() < 480);
        w->setObjectName(QStringLiteral("phaseChip"));
        break;
      }
      case Chip::Kind::round: {
        auto* b = kit::makeChip(chip.label, chip.selected,
                                {.icon = chip.complete ? kit::icons::checkCircle : 0,
                                 .iconColor = roles::success,
                                 .enabled = chip.enabled});
        b->setObjectName(QStringLiteral("chip-round-%1").arg(chip.round));
        // The number is copied into n: chip refers to an entry of a temporary list that is gone
        // when the click comes.
        connect(b, &QPushButton::clicked, this, [self, n = chip.round] {
          if (self) self->choose(n);
        });
        w = b;
        break;
      }
      default: {
        char32_t icon = 0;
        // This is what choose stores in selected_, the same field that holds a round number after
        // a round chip is clicked, so section values and round numbers must not meet.
        int value = 0;
        QString name;
        ThemeColor fill, iconColor = onSurfaceVariantOf;
        switch (chip.kind) {
          case Chip::Kind::helpers:
            icon = kit::icons::volunteer, value = section::helpers, name = QStringLiteral("helpers");
            break;
          case Chip::Kind::standings:
            icon = kit::icons::table, value = section::standings, name = QStringLiteral("standings");
            break;
          case Chip::Kind::bracket:
            icon = kit::icons::accountTree, value = section::bracket, name = QStringLiteral("bracket");
            break;
          case Chip::Kind::registration:
            icon = kit::icons::assignment, value = section::registration, name = QStringLiteral("registration");
            break;
          case Chip::Kind::awards:
            icon = kit::icons::trophy, value = section::awards, name = QStringLiteral("awards"),
            iconColor = roles::gold, fill = ThemeColor(roles::gold).withOpacity(0.25);
            break;
          case Chip::Kind::summary:
            icon = kit::icons::insights, value = section::summary, name = QStringLiteral("summary"),
            iconColor = roles::gold, fill = ThemeColor(roles::gold).withOpacity(0.25);
            break;
          default: break;
        }
        auto* b = kit::makeChip(chip.label, chip.selected,
                                {.icon = icon, .iconColor = iconColor, .enabled = true, .selectedFill = fill});
        b->setObjectName(QStringLiteral("chip-") + name);
        connect(b, &QPushButton::clicked, this, [self, value] {
          if (self) self->choose(value);
        });
        // The last argument lets the reveal play only if the chip was not there at the previous
        // build; otherwise each rebuild would make it spring in again. When both arrive together,
        // the summary starts 140 ms after the awards.
        if (chip.kind == Chip::Kind::awards || chip.kind == Chip::Kind::summary)
          w = new GoldReveal(b, kc.gold, chip.kind == Chip::Kind::awards ? 0 : 140,
                             !goldShown_.contains(int(chip.kind)));
        else w = b;
        break;
      }
    }
    return w;
  };
  QSet<int> goldNow;
  for (const auto& chip : chipsOf(t, in, lang())) {
    cl->addWidget(makeChipWidget(chip, t));
    if (chip.kind == Chip::Kind::awards || chip.kind == Chip::Kind::summary) goldNow.insert(int(chip.kind));
  }
  // Replaced and not added to: if a correction takes the awards chip away, it leaves this set and
  // plays its entrance again on return.
  goldShown_ = goldNow;
  // One height for every chip, with a check mark or an icon or without:
  // finishing a round must not push the round's cards down.
  int chipHeight = 0;
  // Only buttons standing directly in the row are measured and resized; those wrapped in a
  // GoldReveal are skipped. With size hints of 30 and 34 all of these become 34 high, and the
  // row's minimum below becomes 34 + 12 = 46.
  for (auto* b : chips->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    chipHeight = std::max(chipHeight, b->sizeHint().height());
  for (auto* b : chips->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) b->setFixedHeight(chipHeight);
  // The award and summary chips come in a glow's margin (6 above and below):
  // the row keeps that room from the first round on, so their arrival with
  // the last result does not push the cards down either.
  chips->setMinimumHeight(t.hasMatches && chipHeight > 0 ? chipHeight + 12 : 0);
  cl->addStretch(1);
  // The tool may come back null, and the header then simply has no print button.
  if (in.tournament)
    if (QWidget* print = nav::makeTournamentTool(QStringLiteral("TournamentPrintMenu"), c_, *in.tournament, tools_))
      row->addWidget(print);
  // Offered once there are matches, not to players, and only from a window width of 520, one of
  // the limits checkWidthClass watches.
  if (t.hasMatches && !t.player && windowWidth() >= 520) {
    auto* tv = kit::makeRoundIconButton(kit::icons::tv, l10n()(tx::scoreboard));
    tv->setObjectName(QStringLiteral("scoreboardButton"));
    connect(tv, &QPushButton::clicked, this, [self] {
      if (!self) return;
      if (QWidget* s =
              nav::makeTournamentView(QStringLiteral("TurnierPresentationScreen"), self->c_, self->tournamentId_))
        nav::screenHost().pushScreen(self, s, {});
    });
    row->addWidget(tv);
  }
  // menuButton_ is set only in this branch; openMenu needs it to place the popup.
  if (menuOffered(t)) {
    auto* mb = kit::makeIconButton(kit::icons::moreVert, l10n()(tx::menuTooltip),
                                   {.parent = tools_, .size = 22, .theme = &th, .pointer = false});
    mb->setObjectName(QStringLiteral("directorMenu"));
    mb->setFixedSize(40, 40);
    connect(mb, &QToolButton::clicked, this, [self] {
      if (self) self->openMenu();
    });
    row->addWidget(mb);
    menuButton_ = mb;
  }
}

// Gives back the room that buildBanner kept only because the pointer was over the screen. The new
// call finds the pointer outside and hides the empty banner.
void TurnierView::leaveEvent(QEvent* e) {
  QWidget::leaveEvent(e);
  if (roomHeld_) buildBanner(terms());
}

void TurnierView::buildBanner(const ViewTerms& t) {
  delete banner_->layout();
  kit::discardChildren(banner_);
  const Banner b = bannerOf(t);
  // The stored number is one higher than the banner's value: an unset property reads as 0, so the
  // very first banner counts as fresh even if its value is 0.
  const bool freshBanner = banner_->property("kxBanner").toInt() != int(b) + 1;
  banner_->setProperty("kxBanner", int(b) + 1);
  // From a round's draw to its last result the banner stays, telling how many
  // results are in, so the cards under the director's pointer do not jump as
  // they come. After the last one, a banner may follow (the next draw, one
  // round more) and takes the same room; a round after which none can come (a
  // final, the last round robin round) gives its room back instead of leaving
  // a blank strip.
  const bool roomAhead =
      t.editor && !t.readOnly && t.running && !t.drawing && t.hasMatches && (b != Banner::none || t.bannerAhead);
  // Where no banner comes any more, the room goes only once the pointer has
  // left the screen: nothing moves under it.
  // Only over the round's cards: another section chosen replaces what is
  // under the pointer anyway.
  roomHeld_ = !roomAhead && b == Banner::none && banner_->isVisible() && banner_->height() > 0 &&
              content_ == Content::round && contentOf(t, selected_) == Content::round &&
              rect().contains(mapFromGlobal(QCursor::pos()));  // also under a dialog over the screen
  // roomAhead keeps the height for a banner that may still come, roomHeld_ only until the pointer
  // leaves. Either one keeps the banner visible even if it has nothing to say.
  const bool keepRoom = roomAhead || roomHeld_;
  banner_->setVisible(b != Banner::none || keepRoom);
  if (b == Banner::none && !keepRoom) return;
  const auto& th = theme();
  const auto& s = th.scheme;
  const auto& l = l10n();
  QColor bg;
  ThemeColor fg;
  switch (b) {
    case Banner::drawing: bg = s.tertiaryContainer, fg = &ColorScheme::onTertiaryContainer; break;
    case Banner::canAdvance: bg = s.primaryContainer, fg = &ColorScheme::onPrimaryContainer; break;
    case Banner::allPlayed: bg = s.secondaryContainer, fg = &ColorScheme::onSecondaryContainer; break;
    default: bg = surfaceHighestOf(th), fg = &AppThemeData::textColor; break;
  }
  banner_->setObjectName(QStringLiteral("statusBanner"));
  banner_->setAttribute(Qt::WA_StyledBackground);
  // The id selector limits the colour to the banner itself; a bare background rule would also
  // apply to the labels and buttons inside it.
  banner_->setStyleSheet(QStringLiteral("#statusBanner{background:%1;}").arg(css(bg)));
  auto* col = new QVBoxLayout(banner_);
  col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
  col->setSpacing(Spacing::s);
  auto* top = new QHBoxLayout;
  top->setSpacing(Spacing::s);
  col->addLayout(top);
  if (keepRoom) {
    // As tall as a banner with a button.
    auto* probe = kit::makeButton(kit::ButtonKind::filled, l(tx::continueButton),
                                  {.icon = kit::icons::dice, .parent = banner_, .look = kit::ButtonLook::pill});
    // Applies style sheet and font first; without it sizeHint could measure an unstyled button and
    // the strut would come out at the wrong height.
    probe->ensurePolished();
    top->addStrut(std::max(probe->sizeHint().height(), probe->minimumHeight()));
    delete probe;
  }
  // Only the reserved room is wanted: margins and strut keep the height, and dropping the style
  // sheet removes the colour of an earlier banner.
  if (b == Banner::none) {
    banner_->setStyleSheet(QString());
    return;
  }
  QPointer<TurnierView> self(this);
  auto text = [&](const QString& s) {
    auto* lab = styledLabel(s, th.text.bodyMedium.withWeight(500), th, fg);
    lab->setObjectName(QStringLiteral("bannerText"));
    lab->setWordWrap(true);
    return lab;
  };
  // Gives a banner button its name, state and action. busy_ is read when the button is built, to
  // grey it out, and again at the click, in case an action has begun since.
  auto button = [&](QPushButton* btn, const char* name, void (TurnierView::*action)()) {
    btn->setObjectName(QString::fromLatin1(name));
    btn->setEnabled(!busy_);
    connect(btn, &QPushButton::clicked, this, [self, action] {
      if (self && !self->busy_) (self.data()->*action)();
    });
    return btn;
  };
  // Works out the terms again at the click, because the drawn round may have changed or vanished
  // since the banner was built.
  auto openEditor = [self] {
    if (!self || self->busy_) return;
    const auto t = self->terms();
    if (t.latestRound) showRoundPairingEditor(self, self->c_, self->tournamentId_, *t.latestRound);
  };
  switch (b) {
    case Banner::drawing: {
      top->addWidget(iconLabel(kit::icons::dice, 22, fg, th));
      // In the narrow form text and two icon buttons share one line; otherwise labelled buttons
      // stand in a second row, pushed to the right. The adjust button needs a latest round in both
      // forms.
      if (t.narrow) {
        top->addWidget(text(l(tx::drawingShort)), 1);
        if (t.latestRound) {
          auto* adjust = kit::makeRoundIconButton(kit::icons::swap, l(tx::adjustPairings));
          adjust->setObjectName(QStringLiteral("bannerAdjust"));
          adjust->setEnabled(!busy_);
          connect(adjust, &QPushButton::clicked, this, openEditor);
          top->addWidget(adjust);
        }
        top->addWidget(button(kit::makeRoundIconButton(kit::icons::check, l(tx::announcePairings), true),
                              "bannerAnnounce", &TurnierView::announceRound));
      } else {
        top->addWidget(text(l(tx::drawingLong)), 1);
        auto* btns = new QHBoxLayout;
        btns->addStretch(1);
        if (t.latestRound) {
          auto* adjust = kit::makeButton(kit::ButtonKind::outlined, l(tx::adjustPairings),
                                         {.icon = kit::icons::swap, .look = kit::ButtonLook::pill});
          adjust->setObjectName(QStringLiteral("bannerAdjust"));
          adjust->setEnabled(!busy_);
          connect(adjust, &QPushButton::clicked, this, openEditor);
          btns->addWidget(adjust);
        }
        btns->addWidget(
            button(kit::makeButton(kit::ButtonKind::filled, l(tx::announcePairings), {.look = kit::ButtonLook::pill}),
                   "bannerAnnounce", &TurnierView::announceRound));
        col->addLayout(btns);
      }
      break;
    }
    case Banner::canAdvance: {
      top->addWidget(text(l(tx::roundFinished)), 1);
      // With manual pairing the draw takes two steps: startDraw only draws, and the drawing banner
      // later offers announceRound. Otherwise advanceOneShot draws and announces in one go.
      if (t.manualPairing)
        top->addWidget(button(kit::makeButton(kit::ButtonKind::filled, l(tx::startDraw),
                                              {.icon = kit::icons::dice, .look = kit::ButtonLook::pill}),
                              "bannerAdvance", &TurnierView::startDraw));
      else
        top->addWidget(button(kit::makeButton(kit::ButtonKind::filled, l(tx::continueButton),
                                              {.icon = kit::icons::dice, .look = kit::ButtonLook::pill}),
                              "bannerAdvance", &TurnierView::advanceOneShot));
      // After the round's last result the keyboard goes on here.
      MatchTile::markNextStep(top->itemAt(top->count() - 1)->widget(), freshBanner);
      break;
    }
    case Banner::allPlayed: {
      top->addWidget(text(l(tx::allPlayed)), 1);
      top->addWidget(button(kit::makeButton(kit::ButtonKind::filled, l(tx::addRound),
                                            {.icon = kit::icons::add, .look = kit::ButtonLook::pill}),
                            "bannerAddRound", &TurnierView::extendRound));
      break;
    }
    case Banner::setBack: {
      top->addWidget(iconLabel(kit::icons::info, 20, fg, th));
      // Status 3 gets the text for a pause, any other status that leads to this banner the one for
      // a tournament set back. Both offer the same button to resume.
      top->addWidget(text(t.status == 3 ? l(tx::pausedHint) : l(texts::turnierRegistration::setBackHint)), 1);
      top->addWidget(button(kit::makeButton(kit::ButtonKind::filled, l(texts::turnierRegistration::resumeTournament),
                                            {.icon = kit::icons::play, .look = kit::ButtonLook::pill}),
                            "bannerResume", &TurnierView::resumeTournament));
      break;
    }
    case Banner::inProgress:
    case Banner::resultsComingIn: {
      top->addWidget(iconLabel(kit::icons::info, 20, fg, th));
      top->addWidget(
          text(b == Banner::inProgress ? l(tx::inProgress) : l(tx::resultsIn).arg(t.roundResults).arg(t.roundGames)),
          1);
      break;
    }
    case Banner::none: break;
  }
}

// The key says which pane is needed. If it equals the last one, the widget stays and only a round
// pane gets new inputs; if it differs, the old widget is dropped and a new one made.
void TurnierView::buildContent(const ViewTerms& t, const ViewInputs& in) {
  content_ = contentOf(t, selected_);
  const auto& l = l10n();
  QString key;
  switch (content_) {
    case Content::helpers: key = QStringLiteral("helpers"); break;
    case Content::registration: key = QStringLiteral("registration"); break;
    case Content::awards: key = QStringLiteral("awards"); break;
    case Content::summary: key = QStringLiteral("summary"); break;
    case Content::bracket: key = QStringLiteral("bracket"); break;
    case Content::standings:
      key = t.supermelee ? QStringLiteral("playerStandings") : QStringLiteral("standings");
      break;
    // Round 3 with a timer, announced and visible, gives "round:3:0:1:0". Whatever changes the
    // build of the pane has to be part of the key, or the old pane stays. shownRound is read
    // unchecked, so contentOf may answer round only when it is set.
    case Content::round: {
      const bool hidden = t.unannouncedRound && !t.editor;
      const bool showTimer = t.roundTimeLimit && !t.complete && !t.unannouncedRound;
      key = QStringLiteral("round:%1:%2:%3:%4").arg(*t.shownRound).arg(hidden).arg(showTimer).arg(t.unannouncedRound);
      break;
    }
  }
  const int round = t.shownRound.value_or(0);
  RoundMatchesOptions opt;
  // Editing takes a writable, running tournament, an editor and an announced round. Entry by
  // players is a separate permission, but it also waits for the announcement.
  opt.canEdit = !t.readOnly && t.editor && t.running && !t.unannouncedRound;
  opt.allowPlayerEntry = t.playersEnterResults && !t.unannouncedRound;
  if (key == contentKey_ && contentWidget_) {
    if (content_ == Content::round) {
      // The same view takes the current permissions, so a change of rights or status reaches the
      // cards without losing their state.
      if (roundView_) roundView_->setRound(tournamentId_, round, opt);
      if (timer_ && t.roundTimeLimit)
        timer_->setInputs(*t.roundTimeLimit, roundTimerStart(in.matches, round), !t.readOnly && t.editor && t.running);
    }
    return;
  }
  // The round pane is kept across rounds so that its list state survives.
  if (contentWidget_) {
    // Taken out of the layout at once: deletion waits for the event loop, and until then old and
    // new pane would share the space.
    contentLayout_->removeWidget(contentWidget_);
    contentWidget_->deleteLater();
  }
  // The old pane lives on until its deferred deletion, so these pointers would not turn null by
  // themselves yet and could be mistaken for the new pane's parts.
  roundView_.clear();
  timer_.clear();
  contentKey_ = key;
  QWidget* w = nullptr;
  QPointer<TurnierView> self(this);
  switch (content_) {
    case Content::helpers: w = nav::makeTournamentView(QStringLiteral("HelperView"), c_, tournamentId_); break;
    case Content::registration:
      // The installed hook builds the registration view and gets a callback that selects 1, the
      // same value the chip of round 1 passes. Without a hook a placeholder page is shown.
      w = hooks_.registrationView
              ? hooks_.registrationView(c_, contentHost_, tournamentId_,
                                        [self] {
                                          if (self) self->choose(1);
                                        })
              : nav::placeholderPage(QStringLiteral("TurnierRegistrationView"), l(tx::chipRegistration));
      break;
    case Content::awards: w = nav::makeTournamentView(QStringLiteral("TurnierAwardsBoard"), c_, tournamentId_); break;
    case Content::summary: w = nav::makeTournamentView(QStringLiteral("TurnierSummaryView"), c_, tournamentId_); break;
    case Content::bracket: w = nav::makeTournamentView(QStringLiteral("TurnierBracketView"), c_, tournamentId_); break;
    case Content::standings:
      w = nav::makeTournamentView(
          t.supermelee ? QStringLiteral("TurnierPlayerStandingsView") : QStringLiteral("TurnierStandingsView"), c_,
          tournamentId_);
      break;
    case Content::round: {
      const auto& th = theme();
      // Whoever is not an editor sees only a notice here, so the pairings stay hidden until they
      // are announced. An editor gets the real pane with a slim reminder strip on top.
      if (t.unannouncedRound && !t.editor) {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("unannouncedNotice"));
        auto* bl = new QVBoxLayout(box);
        bl->addStretch(1);
        auto* icon = iconLabel(kit::icons::dice, 48, onSurfaceVariantOf, th);
        bl->addWidget(icon, 0, Qt::AlignHCenter);
        auto* msg = styledLabel(l(tx::unannouncedHidden), th.text.bodyLarge, th, &AppThemeData::textColor);
        msg->setObjectName(QStringLiteral("unannouncedText"));
        msg->setWordWrap(true);
        msg->setAlignment(Qt::AlignCenter);
        bl->addWidget(msg);
        bl->addStretch(1);
        w = box;
        break;
      }
      auto* pane = new QWidget;
      pane->setObjectName(QStringLiteral("roundPane"));
      auto* pl = new QVBoxLayout(pane);
      pl->setContentsMargins(0, 0, 0, 0);
      pl->setSpacing(0);
      if (t.unannouncedRound) {
        auto* slim = new QWidget;
        slim->setObjectName(QStringLiteral("unannouncedSlim"));
        slim->setAttribute(Qt::WA_StyledBackground);
        slim->setStyleSheet(QStringLiteral("#unannouncedSlim{background:%1;}").arg(css(th.scheme.tertiaryContainer)));
        auto* sl = new QHBoxLayout(slim);
        sl->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
        sl->addWidget(iconLabel(kit::icons::dice, 18, &ColorScheme::onTertiaryContainer, th));
        auto* txt = styledLabel(t.narrow ? l(tx::notAnnounced) : l(tx::unannouncedHidden), th.text.bodySmall, th,
                                &ColorScheme::onTertiaryContainer);
        txt->setWordWrap(true);
        sl->addWidget(txt, 1);
        pl->addWidget(slim);
      }
      // The same condition as showTimer in the key above. The two must be changed together, or a
      // kept pane would show a timer that should be gone, or lack one.
      if (t.roundTimeLimit && !t.complete && !t.unannouncedRound) {
        // The callbacks carry the round this pane was built for; another round changes the key and
        // so gets its own pane and timer.
        auto* timer = new RoundTimer(
            *t.roundTimeLimit, roundTimerStart(in.matches, round), !t.readOnly && t.editor && t.running,
            [self, round] {
              if (self) self->startTimer(round);
            },
            [self, round] {
              if (self) self->resetTimer(round);
            });
        timer->setObjectName(QStringLiteral("timer-%1").arg(round));
        pl->addWidget(timer);
        timer_ = timer;
      }
      auto* view = new RoundMatchesView(c_, tournamentId_, round, opt);
      pl->addWidget(view, 1);
      roundView_ = view;
      w = pane;
      break;
    }
  }
  // The views above are made without a parent or by unlike factories, so all of them are placed
  // here. A widget given a new parent is hidden, hence the explicit show.
  w->setParent(contentHost_);
  contentLayout_->addWidget(w);
  w->show();
  contentWidget_ = w;
}

RoundMatchesView* TurnierView::roundView() const { return roundView_; }
RoundTimer* TurnierView::timer() const { return timer_; }

// Choosing the awards is more than navigation: if the tournament is running and complete, it is
// finished here. selected_ is set first because terms() reads it, and the status is written before
// rebuild, so the new screen is built after the change. An empty value returns to the default
// choice.
void TurnierView::choose(std::optional<int> value) {
  selected_ = value;
  if (value == section::awards) {
    const auto t = terms();
    if (t.running && t.complete) finishTournament();
  }
  rebuild();
}

// The banner is rebuilt because its buttons take their enabled state from busy_ when they are
// made. Header and content stay untouched, so callers that changed more call rebuild themselves.
void TurnierView::setBusy(bool b) {
  busy_ = b;
  buildBanner(terms());
}

// ---- advancing ----

void TurnierView::runDraw(bool announce) {
  // Two halves run side by side, the animation and the draw in the repository. Each sets its flag
  // and calls finish, and only the later of them gets past the first check. A draw done after 200
  // ms thus still waits for the rest of the 3000 ms.
  if (busy_) return;
  // Drawn by key: the keyboard goes on to the round's first open match.
  const bool byKeys = isAncestorOf(QApplication::focusWidget());
  // The focus has to be read before this: setBusy remakes the banner and discards the button that
  // was pressed.
  setBusy(true);
  struct State {
    bool animDone = false, drawDone = false;
    std::optional<int64_t> round;
    std::exception_ptr failure;
  };
  // Shared, because the callbacks run after this method has returned; the last of them to go frees
  // it.
  auto st = std::make_shared<State>();
  QPointer<TurnierView> self(this);
  auto finish = [self, st, announce, byKeys] {
    if (!st->animDone || !st->drawDone) return;
    if (!self) return;
    // The order matters: the selection is dropped and the reveal requested before the rebuild, and
    // the focus is set after it, when the new round's cards exist. A failure is reported last,
    // when busy_ is already cleared and the draw can be tried again.
    self->selected_.reset();
    if (st->round && announce) self->triggerReveal(int(*st->round));
    self->setBusy(false);
    self->rebuild();
    if (st->round && announce && byKeys) MatchTile::focusFirstOpenOnceShown(self);
    if (st->failure) reportFailure(st->failure, QStringLiteral("TurnierView · draw"));
  };
  // An installed animation has to call its callback in the end; until it does, busy_ stays set and
  // the banner's buttons stay disabled.
  const auto anim = hooks_.drawAnimation ? hooks_.drawAnimation : defaultTurnierViewHooks().drawAnimation;
  anim(this, 3000, [st, finish] {
    st->animDone = true;
    finish();
  });
  // Put off to the event loop, so the animation has been started before the repository call
  // occupies the thread.
  QTimer::singleShot(0, this, [this, st, finish, announce] {
    try {
      auto& repo = providers::turnierProviders(c_).turnierRepositoryProvider();
      // generateNextRound serves the one-step draw. startNextRoundDraw leaves the round
      // unannounced, and announceRound completes it later.
      st->round = announce ? repo.generateNextRound(tournamentId_) : repo.startNextRoundDraw(tournamentId_);
    } catch (...) {
      // Kept and not thrown on, since an exception must not leave a Qt event handler; finish
      // reports it once the animation is over too.
      st->failure = std::current_exception();
    }
    st->drawDone = true;
    finish();
  });
}

void TurnierView::advanceOneShot() { runDraw(true); }
void TurnierView::startDraw() { runDraw(false); }

// Second step of a draw begun with startDraw, done at once and without animation. As in runDraw,
// the focus is read before setBusy replaces the pressed button.
void TurnierView::announceRound() {
  if (busy_) return;
  const bool byKeys = isAncestorOf(QApplication::focusWidget());
  setBusy(true);
  std::exception_ptr failure;
  std::optional<int64_t> round;
  try {
    round = providers::turnierProviders(c_).turnierRepositoryProvider().announceDrawnRound(tournamentId_);
  } catch (...) {
    failure = std::current_exception();
  }
  selected_.reset();
  // round is empty if the call failed or announced nothing; then neither the reveal nor the jump
  // to the first open match takes place.
  if (round) triggerReveal(int(*round));
  setBusy(false);
  rebuild();
  if (round && byKeys) MatchTile::focusFirstOpenOnceShown(this);
  if (failure) reportFailure(failure, QStringLiteral("TurnierView · announce"));
}

void TurnierView::triggerReveal(int round) {
  providers::turnierProviders(c_).requestPairingReveal(round, tournamentId_);
}

// Calls no rebuild of its own: setBusy renews the banner, and the rest follows when a watched
// provider reports the change.
void TurnierView::extendRound() {
  if (busy_) return;
  setBusy(true);
  std::exception_ptr failure;
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().extendByOneRound(tournamentId_);
  } catch (...) {
    failure = std::current_exception();
  }
  setBusy(false);
  if (failure) reportFailure(failure, QStringLiteral("TurnierView · extend"));
}

void TurnierView::resumeTournament() {
  if (busy_) return;
  setBusy(true);
  std::exception_ptr failure;
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().setStatus(tournamentId_, 2);
    // Reached only if the status was written; if that fails, the active tournament and the chosen
    // section stay as they were, and the failure is reported after the rebuild.
    c_.selectedTournamentControllerProvider().select(tournamentId_);
    selected_.reset();
  } catch (...) {
    failure = std::current_exception();
  }
  setBusy(false);
  rebuild();
  if (failure) reportFailure(failure, QStringLiteral("TurnierView · resume"));
}

void TurnierView::withdrawTeam() {
  // The standing teams still drawn: a team withdrawn before waits on the list.
  std::vector<db::TournamentTeam> teams;
  auto& tp = providers::turnierProviders(c_);
  auto& repo = tp.turnierRepositoryProvider();
  const auto matches = repo.getRoundMatches(tournamentId_);
  // A team with a round number is left out, as are waitlisted and already withdrawn ones; a
  // missing waitlist mark counts as not waitlisted.
  for (const auto& team : repo.getTeams(tournamentId_))
    if (!team.roundNo && !team.waitlisted.value_or(false) && !TurnierRepository::isWithdrawn(team, matches))
      teams.push_back(team);
  // With nobody left to withdraw no dialog opens.
  if (teams.empty()) return;
  const auto choices = withdrawChoices(teams, tp.turnierTeamNamesProvider(tournamentId_)->value().valueOr({}),
                                       tp.turnierTeamMembersProvider(tournamentId_)->value().valueOr({}));
  QPointer<TurnierView> self(this);
  chooseTeamToWithdraw(this, choices, [self, teams](const WithdrawChoice& chosen) {
    if (!self) return;
    // Searches the list copied when the dialog opened, so the choice is matched by id and not by
    // its position on the list.
    const auto team = std::find_if(teams.begin(), teams.end(), [&](const auto& t) { return t.id == chosen.teamId; });
    if (team == teams.end()) return;
    // busy_ is set only around the write itself, not for the whole call. The view is checked
    // before and after the write, since it may be closed in between.
    const auto out = withdrawTeamAsked(self, self->c_, self->tournamentId_, *team, chosen.label,
                                       [self](const std::function<void()>& write) {
                                         if (self) self->setBusy(true);
                                         write();
                                         if (self) self->setBusy(false);
                                       });
    // An empty message means there is nothing to tell, so no snack bar appears.
    if (!self || out.message.isEmpty()) return;
    KugelixSnackBar::show(self, out.message, 4000,
                          out.failed ? KugelixSnackBarKind::error : KugelixSnackBarKind::success);
  });
}

// Called from choose when the awards are opened. A failure is reported and not passed on, so
// choose still rebuilds.
void TurnierView::finishTournament() {
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().setStatus(tournamentId_, 5);
  } catch (...) {
    reportFailure(std::current_exception(), QStringLiteral("TurnierView · finish"));
  }
}

// Only writes the start. The running display gets it through setInputs in buildContent, once the
// matches provider reports the change.
void TurnierView::startTimer(int round) {
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().startRoundTimer(tournamentId_, round);
  } catch (...) {
    reportFailure(std::current_exception(), QStringLiteral("TurnierView · timer"));
  }
}

void TurnierView::resetTimer(int round) {
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().resetRoundTimer(tournamentId_, round);
  } catch (...) {
    reportFailure(std::current_exception(), QStringLiteral("TurnierView · timer"));
  }
}

// ---- the director's menu ----

std::vector<RoundMenuEntry> TurnierView::currentMenu() const {
  // Terms and entries come from the same snapshot, so the menu cannot offer what the terms rule
  // out.
  const auto in = inputs();
  return menuEntries(computeTerms(in), in);
}

void TurnierView::openMenu() {
  if (!menuButton_) return;
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("directorMenuPopup"));
  // The menu is a child of the view but would pile up there with each opening, so it deletes
  // itself on closing.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto& th = theme();
  QPointer<TurnierView> self(this);
  for (const auto& e : currentMenu()) {
    if (e.kind == RoundMenuEntry::Kind::divider) {
      menu->addSeparator();
      continue;
    }
    const QString text = menuEntryText(e, lang());
    // QMenu cannot colour single actions, so headings and admin entries are drawn as a MenuRow
    // inside a widget action. Headings are bold and disabled, admin entries can be clicked.
    if (e.kind == RoundMenuEntry::Kind::heading || e.kind == RoundMenuEntry::Kind::admin) {
      auto* wa = new QWidgetAction(menu);
      auto* row = new MenuRow(menuIcon(e.key), text, &ColorScheme::error, e.kind == RoundMenuEntry::Kind::heading,
                              e.kind != RoundMenuEntry::Kind::heading, menu);
      row->setObjectName(QStringLiteral("menu-") + e.key);
      wa->setDefaultWidget(row);
      wa->setEnabled(e.kind != RoundMenuEntry::Kind::heading);
      const QString key = e.key;
      // The row takes the click itself, so the menu has to be closed by hand before the key is
      // run.
      row->onClick = [menu, self, key] {
        menu->close();
        if (self) self->runMenuKey(key);
      };
      menu->addAction(wa);
      continue;
    }
    QAction* a = menu->addAction(glyphIcon(menuIcon(e.key), onSurfaceVariantOf(th)), text);
    a->setObjectName(QStringLiteral("menu-") + e.key);
    if (e.kind == RoundMenuEntry::Kind::check) {
      a->setCheckable(true);
      a->setChecked(e.checked);
    }
    connect(a, &QAction::triggered, this, [self, key = e.key] {
      if (self) self->runMenuKey(key);
    });
  }
  // Aligns the right edges: with a button 40 wide and a menu 300 wide the popup starts 260 to the
  // left of the button, directly below it.
  menu->popup(menuButton_->mapToGlobal(QPoint(menuButton_->width() - menu->sizeHint().width(), menuButton_->height())));
}

void TurnierView::runMenuKey(const QString& key) {
  // After the next frame, once the menu has gone, and only while the screen is shown.
  QPointer<TurnierView> self(this);
  QTimer::singleShot(0, this, [self, key] {
    if (self) self->runKey(key);
  });
}

// Reads the state again and does not rely on that of the open menu: a round may have gone
// meanwhile, and the branches that need one then do nothing. The same holds for an unknown key.
void TurnierView::runKey(const QString& key) {
  const auto in = inputs();
  const auto t = computeTerms(in);
  QPointer<TurnierView> self(this);
  if (key == QStringLiteral("winLoss")) {
    if (QWidget* s = nav::makeTournamentView(QStringLiteral("WinLossGroupsScreen"), c_, tournamentId_))
      nav::screenHost().pushScreen(this, s, {});
  } else if (key == QStringLiteral("roundLog")) {
    RoundLogDialog::show(this, c_, tournamentId_);
  } else if (key == QStringLiteral("togglePlayerNames")) {
    // Turns around what is shown now, taken from the terms, and not the stored setting, so one
    // click always changes the display.
    providers::turnierProviders(c_).showTeamMemberNamesProvider().set(!t.playerNamesShown);
  } else if (key == QStringLiteral("swapPlayer")) {
    showTeamPlayerSwapSheet(this, c_, tournamentId_);
  } else if (key == QStringLiteral("withdrawTeam")) {
    withdrawTeam();
  } else if (key == QStringLiteral("extendRound")) {
    extendRound();
  } else if (key == QStringLiteral("shortenRound")) {
    shortenRound();
  } else if (key == QStringLiteral("roundParams")) {
    if (in.tournament && t.shownRound) showRoundParamsEditor(this, c_, *in.tournament, *t.shownRound);
  } else if (key == QStringLiteral("editPairings")) {
    if (t.latestRound) showRoundPairingEditor(this, c_, tournamentId_, *t.latestRound);
  } else if (key == QStringLiteral("undoDraw") || key == QStringLiteral("undoLatestDraw")) {
    if (t.latestRound) undoLatestRoundDraw();
  } else if (key == QStringLiteral("deleteDraw")) {
    deleteDraw();
  } else if (key == QStringLiteral("pdfHistory")) {
    if (in.tournament) nav::runTournamentAction(QStringLiteral("turnierHistoryPdf"), this, c_, *in.tournament);
  } else if (key == QStringLiteral("pdfSummary")) {
    if (in.tournament) nav::runTournamentAction(QStringLiteral("turnierSummaryPdf"), this, c_, *in.tournament);
  } else if (key == QStringLiteral("annulAwards")) {
    annulAwards();
  } else if (key == QStringLiteral("undoRoundResults")) {
    undoRoundResults();
  } else if (key == QStringLiteral("fill")) {
    if (t.shownRound) fillRound(*t.shownRound);
  } else if (key == QStringLiteral("clear")) {
    if (t.shownRound) clearRound(*t.shownRound);
  }
}

void TurnierView::annulAwards() {
  const auto& l = l10n();
  QPointer<TurnierView> self(this);
  kit::confirm(this,
               {.title = l(tx::annulAwards),
                .message = l(tx::annulQuestion),
                .confirm = l(tx::annulAwards),
                .destructive = true},
               [self](bool yes) {
                 // The view may have been closed while the question was open.
                 if (!yes || !self) return;
                 self->setBusy(true);
                 std::exception_ptr failure;
                 try {
                   providers::tournamentProviders(self->c_).tournamentsRepositoryProvider().setStatus(
                       self->tournamentId_, 2);
                   // Only after a successful write; if it fails, the member stays in the chosen
                   // section.
                   self->selected_.reset();
                 } catch (...) {
                   failure = std::current_exception();
                 }
                 self->setBusy(false);
                 self->rebuild();
                 if (failure) reportFailure(failure, QStringLiteral("TurnierView · annul"));
               });
}

void TurnierView::deleteDraw() {
  const auto& l = l10n();
  QPointer<TurnierView> self(this);
  kit::confirm(this,
               {.title = l(tx::deleteDraw),
                .message = l(tx::deleteDrawQuestion),
                .confirm = l(tx::deleteDraw),
                .destructive = false},
               [self](bool yes) {
                 if (!yes || !self) return;
                 self->setBusy(true);
                 auto& c = self->c_;
                 const QString id = self->tournamentId_;
                 try {
                   // Both writes or neither: a failed reopening must not leave a running
                   // tournament without matches.
                   c.databaseProvider().transaction([&] {
                     providers::turnierProviders(c).turnierRepositoryProvider().clearDraw(id);
                     providers::tournamentProviders(c).tournamentsRepositoryProvider().setStatus(id, 6);
                   });
                   // Without a draw there is no round left to show, so the view goes to the
                   // registration.
                   self->selected_ = section::registration;
                   self->setBusy(false);
                   self->rebuild();
                   KugelixSnackBar::show(self, l10n()(tx::deleted), 4000, KugelixSnackBarKind::success);
                 } catch (const StateError&) {
                   // A StateError is answered with a plain message that no new draw is possible;
                   // other exceptions go to reportFailure. Both branches clear busy_ first, or the
                   // banner's buttons would stay disabled.
                   self->setBusy(false);
                   KugelixSnackBar::show(self, l10n()(tx::cannotRedraw), 4000, KugelixSnackBarKind::error);
                 } catch (...) {
                   self->setBusy(false);
                   reportFailure(std::current_exception(), QStringLiteral("TurnierView · delete draw"));
                 }
               });
}

void TurnierView::undoLatestRoundDraw() { takeBackRound(false); }

void TurnierView::shortenRound() {
  const auto& l = l10n();
  QPointer<TurnierView> self(this);
  kit::confirm(
      this,
      {.title = l(tx::shortenRound),
       .message = l(tx::shortenQuestion),
       .confirm = l(tx::shortenRound),
       .destructive = false},
      [self](bool yes) {
        if (!yes || !self) return;
        self->setBusy(true);
        try {
          providers::turnierProviders(self->c_).turnierRepositoryProvider().shortenByOneRound(self->tournamentId_);
          self->setBusy(false);
        } catch (const StateError& e) {
          self->setBusy(false);
          // Only this code is an expected refusal and gets a friendly hint. Another StateError is
          // reported like any failure.
          if (e.code() == QStringLiteral("cannot_shorten"))
            KugelixSnackBar::show(self, l10n()(tx::cannotShorten), 4000, KugelixSnackBarKind::info);
          else reportFailure(std::current_exception(), QStringLiteral("TurnierView · shorten"));
        } catch (...) {
          self->setBusy(false);
          reportFailure(std::current_exception(), QStringLiteral("TurnierView · shorten"));
        }
      });
}

void TurnierView::undoRoundResults() { takeBackRound(true); }

// Serves both corrections: withResults true takes back a round along with its results, false only
// a draw. roundsToUndo names the candidates; with several the member picks one, and in either case
// a confirmation comes before the deletion.
void TurnierView::takeBackRound(bool withResults) {
  const auto in = inputs();
  const auto t = computeTerms(in);
  const auto teams = providers::turnierProviders(c_).turnierRepositoryProvider().getTeams(tournamentId_);
  const auto rounds =
      roundsToUndo(in.matches, t.system, t.supermelee, withResults, withdrawnTeamIds(teams, in.matches));
  const auto& l = l10n();
  // Nothing to take back is told as information and not as an error, with the reason that fits the
  // chosen correction.
  if (rounds.empty()) {
    KugelixSnackBar::show(this, l(withResults ? tx::noRoundResults : tx::laterRoundPlayedShort), 4000,
                          KugelixSnackBarKind::info);
    return;
  }
  QPointer<TurnierView> self(this);
  // Copied, because the callbacks run when t no longer exists.
  const int64_t system = t.system;
  // Asked first, as every administrative correction; the text names the
  // bracket and says that what was drawn from the round goes with it.
  auto confirmAndRun = [self, system, withResults](DrawRound r) {
    if (!self) return;
    const auto& l = l10n();
    const QString label = drawRoundLabel(system, r, l.language());
    kit::confirm(self,
                 {.title = l(withResults ? tx::undoRoundResults : tx::undoDraw),
                  .message = l(withResults ? tx::undoRoundQuestion : tx::undoDrawOfQuestion).arg(label),
                  .confirm = l(withResults ? tx::undoRoundResults : tx::undoDraw),
                  .destructive = true,
                  .objectName = QStringLiteral("ConfirmTakeBackRound")},
                 [self, r](bool yes) {
                   if (!yes || !self) return;
                   self->setBusy(true);
                   std::exception_ptr failure;
                   try {
                     // The round number alone would not be enough: rounds of different brackets
                     // can carry the same number, so both values are passed.
                     providers::turnierProviders(self->c_).turnierRepositoryProvider().deleteRound(self->tournamentId_,
                                                                                                   r.round, r.bracket);
                     self->selected_.reset();
                   } catch (...) {
                     failure = std::current_exception();
                   }
                   self->setBusy(false);
                   self->rebuild();
                   // Leaves here on failure, so the success message below appears only after a
                   // real deletion.
                   if (failure) return reportFailure(failure, QStringLiteral("TurnierView · take back round"));
                   KugelixSnackBar::show(self, l10n()(tx::deleted), 4000, KugelixSnackBarKind::success);
                 });
  };
  // A single candidate needs no choice and goes straight to the confirmation.
  if (rounds.size() == 1) return confirmAndRun(rounds.front());
  kit::openDialog(
      this, QStringLiteral("undoRoundChoice"),
      [rounds, system](AppDialog& d) -> QWidget* {
        auto f = kit::makeDialogFrame(d, l10n()(tx::whichRound), 320);
        QPointer<AppDialog> dp(&d);
        for (size_t i = 0; i < rounds.size(); ++i) {
          const auto& r = rounds[i];
          auto* b = kit::makeButton(kit::ButtonKind::text, drawRoundLabel(system, r, l10n().language()),
                                    {.look = kit::ButtonLook::pill});
          b->setObjectName(QStringLiteral("undoRound-%1-%2").arg(r.round).arg(r.bracket));
          // The dialog answers with the position in rounds. Both callbacks hold the same copy of
          // that list, so the position still fits when the answer arrives.
          QObject::connect(b, &QPushButton::clicked, &d, [dp, i] {
            if (dp) dp->finish(int(i));
          });
          f.body->addWidget(b);
        }
        return f.root;
      },
      [rounds, confirmAndRun](std::optional<QVariant> v) {
        // A dialog closed without a choice brings no valid value, and nothing is deleted.
        if (!v || !v->isValid()) return;
        const int i = v->toInt();
        if (i >= 0 && size_t(i) < rounds.size()) confirmAndRun(rounds[size_t(i)]);
      });
}

// Asks nothing and leaves busy_ alone; the cards follow through the watched matches.
void TurnierView::clearRound(int round) {
  try {
    providers::turnierProviders(c_).turnierRepositoryProvider().clearRoundResults(tournamentId_, round);
  } catch (...) {
    reportFailure(std::current_exception(), QStringLiteral("TurnierView · clear round"));
  }
}

void TurnierView::fillRound(int round) {
  // The weather of this tournament's venue, not of whichever tournament is active.
  const auto t = tournamentRow();
  try {
    const auto filled =
        providers::turnierProviders(c_).turnierRepositoryProvider().fillRoundRandomResults(tournamentId_, round);
    // Only the matches just filled get weather. If filling fails this line is skipped, and a
    // missing tournament row is passed on as no venue.
    providers::venueProviders(c_).attachVenueWeather(t ? t->venueId : std::nullopt, WeatherRows::roundMatches, filled);
  } catch (...) {
    reportFailure(std::current_exception(), QStringLiteral("TurnierView · fill round"));
  }
}

}  // namespace kx::turnierrun

#include "moc_turnier_view.cpp"
