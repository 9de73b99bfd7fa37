/*
 * Runs the registration desk of one tournament: a list tab and a teams tab whose buttons register,
 * pay, mark present, group, import, draw and start. Provider changes and most desk state go
 * through scheduleRebuild(), which folds a burst into one rebuild(); that derives values_ from
 * tournament, participants and teams, and buildPage() turns it into a fresh top and a set of keyed
 * sections. The buttons lead to action methods that write through the repositories and leave the
 * redrawing to the provider signals that follow. Dialogs let other events run meanwhile, so
 * actions look at alive_ or a QPointer before using the view again. While the three lists are
 * incomplete values_ is empty, and the page builders may not run.
 */
#include "features/turnier/turnier_registration_view.h"

#include <QApplication>
#include <QDrag>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRandomGenerator>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/diagnostics/error_log.h"
#include "core/import/spreadsheet_reader.h"
#include "core/import/team_list_import.h"
#include "core/ocr/ocr_providers.h"
#include "core/design/kugelix_colors.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "core/util/errors.h"
#include "shared/masterdata/masterdata_host.h"
#include "core/tournament_config/entry_fee_format.h"
#include "core/turnier/turnier_logic.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/error_boundary.h"
#include "features/turnier/add_participant_dialog.h"
#include "features/turnier/distribute_leftovers_dialog.h"
#include "shared/turnier/draw_animation.h"
#include "shared/turnier/team_withdrawal.h"
#include "shared/widgets/match_tile.h"
#include "features/turnier/first_tournament_tips.h"
#include "shared/ladder/ladder_sheet.h"
#include "features/turnier/team_import_screen.h"
#include "shared/turnier_setup/add_team_dialog.h"
#include "core/players/player_update.h"
#include "shared/turnier_setup/player_drag_row.h"
#include "shared/turnier_setup/random_teams.h"
#include "shared/turnier_setup/registration_edit_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/failure_texts.h"
#include "l10n/texts/turnier_import_texts.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/scan_image_picker.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/discard_later.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/text_bound.h"

namespace kx {

namespace rt = texts::turnierRegistration;
using kit::l10n;

namespace {

// In pixels of the window width, see narrow(): 519 is narrow, 520 is not.
constexpr int kNarrowWidth = 520;

// A missing text and one made of blanks both come out as an empty string, so callers need a single
// isEmpty() test for "nothing entered".
QString trimmedText(const std::optional<QString>& s) { return s ? s->trimmed() : QString(); }

// Counts as "Keine Teilnehmer", "1 Teilnehmer", "n Teilnehmer".
QString countText(const AppLocalizations& l, int n, bool teams) {
  // Zero and one are written out as whole phrases, since a word replaces the number at zero; from
  // two on the localised plural forms supply the ending. A language other than German and French
  // gets the English phrases here.
  const Language lang = l.language();
  if (teams) {
    if (n == 0)
      return lang == Language::de   ? QStringLiteral("Keine Teams")
             : lang == Language::fr ? QStringLiteral("Aucune équipe")
                                    : QStringLiteral("No teams");
    if (n == 1)
      return lang == Language::fr   ? QStringLiteral("1 équipe")
             : lang == Language::de ? QStringLiteral("1 Team")
                                    : QStringLiteral("1 team");
    return l.countPlural(n, rt::teamPostOne, rt::teamsPost);
  }
  if (n == 0)
    return lang == Language::de   ? QStringLiteral("Keine Teilnehmer")
           : lang == Language::fr ? QStringLiteral("Aucun participant")
                                  : QStringLiteral("No participants");
  if (n == 1)
    return lang == Language::de   ? QStringLiteral("1 Teilnehmer")
           : lang == Language::fr ? QStringLiteral("1 participant")
                                  : QStringLiteral("1 participant");
  return l.countPlural(n, rt::participantPostOne, rt::participantsPost);
}

// A team block that takes dropped player ids when `accepts` says so.
class TeamDropTarget : public QWidget {
 public:
  // Both callbacks are kept for the life of the block: `accepts` is asked at the enter and again
  // at the drop, `onDrop` runs in a later event. Whatever they capture therefore has to be held by
  // value or guarded, as teamBlock() does.
  TeamDropTarget(std::function<bool(const QString&)> accepts, std::function<void(const QString&)> onDrop,
                 QWidget* parent)
      : QWidget(parent), accepts_(std::move(accepts)), onDrop_(std::move(onDrop)) {
    setAcceptDrops(true);
  }
  bool hovering() const { return hover_; }

 protected:
  // The dragged text is the player id. If the event is left unaccepted, Qt does not treat this
  // block as a target, so a full team shows no frame and gets no drop.
  void dragEnterEvent(QDragEnterEvent* e) override {
    if (e->mimeData()->hasText() && accepts_(e->mimeData()->text())) {
      e->acceptProposedAction();
      hover_ = true;
      update();
    }
  }
  // A drag over the block ends with either a leave or a drop, never both. Each has to clear the
  // flag, or the frame would stay painted after the drag.
  void dragLeaveEvent(QDragLeaveEvent*) override {
    hover_ = false;
    update();
  }
  void dropEvent(QDropEvent* e) override {
    hover_ = false;
    update();
    if (!e->mimeData()->hasText()) return;
    const QString id = e->mimeData()->text();
    // Asked once more at the drop, so the write does not rest on the answer given when the drag
    // came in.
    if (!accepts_(id)) return;
    // Accepting has to happen while the event is handled, as the drag source learns the result
    // from it; the write itself comes later. Callback and id are copied into the timer's function,
    // and with the block as context object the call is dropped if the block is destroyed first.
    e->acceptProposedAction();
    // After the drag has ended, so a rebuild never deletes its source mid-drop.
    QTimer::singleShot(0, this, [f = onDrop_, id] { f(id); });
  }
  void paintEvent(QPaintEvent*) override {
    if (!hover_) return;
    // The frame is drawn with a pen two pixels wide, centred on the outline. Pulling the rectangle
    // in by one pixel on each side keeps the outer half of the line inside the widget, where it
    // would be clipped otherwise.
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme.scheme.primary, 2));
    p.setBrush(withOpacity(theme.scheme.primary, 0.06));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
  }

 private:
  std::function<bool(const QString&)> accepts_;
  std::function<void(const QString&)> onDrop_;
  bool hover_ = false;
};

// A tappable row (odd rows tinted).
class RowWidget : public PlayerDragRow {
 public:
  // An empty `onTap` makes a plain row: no hand cursor, no place in the keyboard list, and a click
  // does nothing. tile() passes one when the desk may not be edited or is busy.
  RowWidget(QString playerId, QString label, bool tinted, std::function<void()> onTap, QWidget* parent)
      : PlayerDragRow(std::move(playerId), std::move(label), QString(), parent),
        tinted_(tinted),
        onTap_(std::move(onTap)) {
    // Rows start out fixed; draggable() turns dragging on for the rows of teams and of the group
    // without a team.
    setDragEnabled(false);
    if (onTap_) {
      setCursor(Qt::PointingHandCursor);
      // The tap runs from a timer because it opens a sheet or leads to a rebuild, either of which
      // can remove this row while its own event handler is still running. The callback is copied
      // for the same reason, and the timer dies with the row.
      kit::makeKeyListRow(this, [this] { QTimer::singleShot(0, this, [f = onTap_] { f(); }); });
    }
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Remembers that the press began on this row. A release alone, after a press that began
    // elsewhere, then does not count as a tap.
    pressed_ = true;
    PlayerDragRow::mousePressEvent(e);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    PlayerDragRow::mouseReleaseEvent(e);
    // A tap needs the press and the release on the same row: letting go outside its rectangle
    // cancels it. The flag is cleared on both ways out, so one press gives at most one tap.
    if (pressed_ && rect().contains(e->position().toPoint()) && onTap_) {
      pressed_ = false;
      QTimer::singleShot(0, this, [f = onTap_] { f(); });
      return;
    }
    pressed_ = false;
  }
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    // Even rows paint no background of their own and show what lies behind them; odd ones add a
    // tint of four percent, which works on light and dark surfaces alike.
    if (tinted_) p.fillRect(rect(), withOpacity(theme.scheme.onSurface, 0.04));
    kit::paintKeyFocus(p, this, theme);
  }

 private:
  bool tinted_;
  bool pressed_ = false;
  std::function<void()> onTap_;
};

// A rounded bar (highest surface container) behind a team's header.
class HeaderBar : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The colour is looked up at each paint, so the bar itself holds no copy of the theme that
    // could go stale.
    p.setBrush(surfaceHighestOf(currentAppTheme()));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
  }
};

// A small rounded badge.
QLabel* badge(const QString& text, const QColor& bg, const QColor& fg, QWidget* parent) {
  auto* b = new QLabel(text, parent);
  const auto& theme = currentAppTheme();
  b->setFont(theme.text.labelSmall.toFont(theme.fontFamily));
  // Both colours are written with their alpha part. The member tag passes its background at 14
  // percent opacity, and a plain name() would drop that and paint a solid block behind text of the
  // same colour.
  b->setStyleSheet(QStringLiteral("QLabel{background:%1;color:%2;border-radius:6px;padding:1px 6px;}")
                       .arg(bg.name(QColor::HexArgb), fg.name(QColor::HexArgb)));
  return b;
}

}  // namespace

// Hands out a reference to one value for the whole process, in milliseconds. Assigning through it
// changes the length of the lamps for each desk; drawAndStart() reads it when the draw begins.
int& TurnierRegistrationView::drawAnimationMs() {
  static int ms = 3000;
  return ms;
}

// The container is kept by reference and has to outlive the desk. The constructor puts up the
// lasting frame (tabs, scroll areas, busy layer) and ends with a direct rebuild(), so each widget
// that rebuild() touches must exist by then. Later rebuilds fill the frame but do not create it
// again.
TurnierRegistrationView::TurnierRegistrationView(providers::ProviderContainer& c, QString tournamentId,
                                                 std::function<void()> onStarted, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(std::move(tournamentId)), onStarted_(std::move(onStarted)) {
  setObjectName(QStringLiteral("TurnierRegistrationView"));
  // Built from the texts and colours of the moment: a switch builds it anew.
  followAppearance(this, [this] { scheduleRebuild(); });
  // The providers are fetched once and held as members, so the subscriptions below and the value()
  // reads in rebuild() and the actions refer to the same objects.
  auto& tp = tournamentProviders(c_);
  tournaments_ = tp.tournamentsStreamProvider();
  participants_ = tp.participantsStreamProvider(tournamentId_);
  teams_ = turnierProviders(c_).turnierTeamsProvider(tournamentId_);
  players_ = masterDataProviders(c_).playersStreamProvider();
  canManage_ = tp.canManageTournamentProvider(tournamentId_);
  groupsByPlayer_ = masterDataProviders(c_).playerGroupsByPlayerProvider();
  groups_ = masterDataProviders(c_).playerGroupsStreamProvider();
  // Each source leads to the same queued rebuild. One write that changes participants and teams
  // signals twice, yet redraws the desk once. A provider that a row or the top reads has to be in
  // this list, or its changes would show only with the next unrelated rebuild.
  for (providers::Observable* o : std::initializer_list<providers::Observable*>{
           tournaments_.get(), participants_.get(), teams_.get(), players_.get(), canManage_.get(),
           groupsByPlayer_.get(), groups_.get(), &c_.readOnlyModeProvider()})
    connect(o, &providers::Observable::changed, this, [this] { scheduleRebuild(); });

  const auto& theme = currentAppTheme();
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  // The order of adding fixes the page numbers used elsewhere: 0 is the loading page, 1 the desk
  // with its tabs, 2 the failure page. rebuild() and the retry button switch by these numbers.
  stack_ = new QStackedWidget(this);
  root->addWidget(stack_);
  auto* loading = new QWidget(stack_);
  auto* ll = new QVBoxLayout(loading);
  ll->addWidget(kit::muted(QStringLiteral("…"), theme, false, loading), 0, Qt::AlignCenter);
  loading->setObjectName(QStringLiteral("registrationLoading"));
  stack_->addWidget(loading);

  auto* main = new QWidget(stack_);
  auto* col = new QVBoxLayout(main);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  tabs_ = new QTabBar(main);
  tabs_->setObjectName(QStringLiteral("registrationTabs"));
  // The tabs are added before currentChanged is connected further down. Adding the first tab
  // already emits that signal, and at this point pages_ does not exist yet.
  tabs_->addTab(l10n()(rt::listTab));
  tabs_->addTab(l10n()(rt::teamsTab));
  tabs_->setExpanding(true);
  tabs_->setDrawBase(false);
  col->addWidget(tabs_);
  pages_ = new QStackedWidget(main);
  for (int i = 0; i < 2; ++i) {
    scrolls_[i] = new QScrollArea(pages_);
    scrolls_[i]->setObjectName(i == 0 ? QStringLiteral("reg-list") : QStringLiteral("reg-teams"));
    scrolls_[i]->setWidgetResizable(true);
    scrolls_[i]->setFrameShape(QFrame::NoFrame);
    scrolls_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One lasting holder per tab: pages come and go inside it, so an old page
    // is never taken out of (and restyled for) its scroll area.
    holders_[i] = new QWidget(scrolls_[i]);
    auto* hl = new QVBoxLayout(holders_[i]);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    scrolls_[i]->setWidget(holders_[i]);
    pages_->addWidget(scrolls_[i]);
  }
  col->addWidget(pages_, 1);
  // A rebuild leaves the hidden tab stale, so showing it may mean building it first; this happens
  // before the switch, and the old content does not flash up. Without values_ there is nothing to
  // build from. The index test matters because Qt reports -1 for a bar without a current tab.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    if (index >= 0 && index < 2 && stale_[index] && values_) buildPage(index);
    pages_->setCurrentIndex(index);
  });
  stack_->addWidget(main);
  stack_->addWidget(failedPage(this));

  // The busy layer: dims the view, cannot be dismissed.
  overlay_ = new QWidget(this);
  overlay_->setObjectName(QStringLiteral("registrationBusy"));
  overlay_->setAttribute(Qt::WA_StyledBackground, true);
  // The alpha of 66 out of 255 darkens the page by about a quarter, so it stays readable
  // underneath. The rule names the layer by its id, which keeps the same background off the card
  // and the labels inside it.
  overlay_->setStyleSheet(QStringLiteral("#registrationBusy{background:rgba(0,0,0,66);}"));
  auto* ol = new QVBoxLayout(overlay_);
  auto* card = new QWidget(overlay_);
  card->setObjectName(QStringLiteral("busyCard"));
  card->setAttribute(Qt::WA_StyledBackground, true);
  card->setStyleSheet(QStringLiteral("#busyCard{background:%1;border-radius:%2px;}")
                          .arg(theme.scheme.surface.name(), QString::number(Radii::chip * 2)));
  auto* cl = new QVBoxLayout(card);
  cl->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
  cl->setSpacing(Spacing::m);
  cl->addWidget(iconLabel(kit::icons::autorenew, 32, &ColorScheme::primary, theme, card), 0, Qt::AlignCenter);
  overlayText_ = kit::text(l10n()(rt::pleaseWait), theme.text.bodyMedium, theme, &ColorScheme::onSurface, true, card);
  overlayText_->setObjectName(QStringLiteral("busyMessage"));
  cl->addWidget(overlayText_, 0, Qt::AlignCenter);
  ol->addWidget(card, 0, Qt::AlignCenter);
  // The layer belongs to no layout, as it has to lie over the whole desk; resizeEvent() and
  // setBusy() give it its size. It starts hidden and is shown by setBusy() alone.
  overlay_->hide();

  // Built at once and not through the timer: if the lists are loaded already, the desk appears
  // with its content and skips the loading page.
  rebuild();
}

// Actions hold alive_ weakly and test two things: that it can still be locked and that it still
// says true. The flag answers while the destructor runs and the pointer still exists; afterwards
// the lock fails by itself.
TurnierRegistrationView::~TurnierRegistrationView() { *alive_ = false; }

// Made once in the constructor and kept as page 2 of the stack. It shows no details of what
// failed, and its retry button works on the providers themselves.
QWidget* TurnierRegistrationView::failedPage(QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("registrationFailed"));
  auto* col = new QVBoxLayout(page);
  col->addStretch(1);
  col->addWidget(new ErrorState(theme, l, page));
  auto* retry = kit::makeButton(kit::ButtonKind::outlined, l(texts::failures::retry),
                                {.icon = kit::icons::refresh, .parent = page, .theme = &theme});
  retry->setObjectName(QStringLiteral("registrationRetry"));
  connect(retry, &QPushButton::clicked, this, [this] {
    // Back to the loading page first, then only the lists in error are read again; the others keep
    // their data. The answer comes as a changed signal and thus through rebuild(), which picks the
    // desk or the failure page anew.
    stack_->setCurrentIndex(0);
    if (tournaments_->value().isError()) tournaments_->reread();
    if (participants_->value().isError()) participants_->reread();
    if (teams_->value().isError()) teams_->reread();
  });
  col->addWidget(retry, 0, Qt::AlignHCenter);
  col->addStretch(1);
  return page;
}

void TurnierRegistrationView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  overlay_->setGeometry(rect());
  // Crossing the width limit is the one resize that needs new widgets, because the choice between
  // icon and text buttons is made when they are built. Any other change of size is left to the
  // layouts, which keeps dragging the window edge cheap.
  if (narrow() != wasNarrow_) scheduleRebuild();
}

// Measures the window and not the desk itself, so a desk in a slim column of a wide window still
// gets the full text buttons.
bool TurnierRegistrationView::narrow() const {
  const QWidget* w = window();
  return (w ? w->width() : width()) < kNarrowWidth;
}

// Goes through the tab bar, whose signal builds a stale page and switches pages_. Setting pages_
// directly would skip the building and leave the bar on the wrong tab.
void TurnierRegistrationView::showTab(int index) { tabs_->setCurrentIndex(index); }
int TurnierRegistrationView::currentTab() const { return tabs_->currentIndex(); }
// Null until the tab has been built for the first time, which needs complete lists. The method is
// const for its callers, but it may have to build the page; that fills in only what rebuild() put
// off, hence the cast.
QWidget* TurnierRegistrationView::page(int index) const {
  // The hidden tab's page is built when it is first asked for.
  if (stale_[index] && values_) const_cast<TurnierRegistrationView*>(this)->buildPage(index);
  return current_[index];
}

// Hides the team blocks wherever the rows are grouped by team and leaves the group without one;
// see sectionsFor(). The plain list does not look at it.
void TurnierRegistrationView::setOnlyUnassigned(bool on) {
  onlyUnassigned_ = on;
  scheduleRebuild();
}
// Folds complete teams down to their header. Teams short of players stay open all the same, since
// those still need work.
void TurnierRegistrationView::setTeamsCollapsed(bool on) {
  teamsCollapsed_ = on;
  scheduleRebuild();
}

// The first call queues one rebuild and further calls until then do nothing. If rebuild() runs
// directly in between, it clears the flag and the queued timer finds no work left, so the same
// change is not drawn twice.
void TurnierRegistrationView::scheduleRebuild() {
  if (rebuildScheduled_) return;
  rebuildScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    if (rebuildScheduled_) rebuild();
  });
}

// For callers that need the page up to date on return. A rebuild already queued turns into
// nothing, as rebuild() clears its flag.
void TurnierRegistrationView::rebuildNow() { rebuild(); }

// Brings the desk in line with the providers: finds the tournament, freezes the section lists,
// derives values_, works out the additions to equal names and builds the visible tab. If the
// tournament or one of the two lists is missing, it stops at the loading or the failure page.
void TurnierRegistrationView::rebuild() {
  // Cleared before the work and not after it, so a change signalled while the desk is being
  // rebuilt can queue a further run and does not get lost.
  rebuildScheduled_ = false;
  // The tab bar outlives rebuilds, unlike the tops of the pages, so its texts have to be set again
  // in case the language has changed.
  tabs_->setTabText(0, l10n()(rt::listTab));
  tabs_->setTabText(1, l10n()(rt::teamsTab));
  // Remembers the width class this build is made for; resizeEvent() compares against it to notice
  // the crossing of the limit.
  wasNarrow_ = narrow();
  std::optional<db::Tournament> t;
  for (const auto& x : tournaments_->value().valueOr({}))
    if (x.id == tournamentId_) {
      t = x;
      break;
    }
  // Their builders hold the old values until the page is brought up to date.
  for (auto* list : lists_)
    if (list) list->setFrozen(true);
  // Nothing is drawn from half-loaded lists: each list arriving would cost a rebuild.
  if (!t || !participants_->value().hasData() || !teams_->value().hasData()) {
    // With values_ empty the actions that need it return early, and a switch of tabs does not try
    // to build. The lists stay frozen as well, since their builders would read values_.
    values_.reset();
    // A list that failed before its first answer would leave the desk waiting for good.
    const bool failed =
        tournaments_->value().isError() || participants_->value().isError() || teams_->value().isError();
    stack_->setCurrentIndex(failed ? 2 : 0);
    return;
  }
  // Until the right to manage has loaded, it goes in as false and the desk starts without it;
  // read-only mode also counts as off until known. Both providers are watched, so their answer
  // brings a new run with the real values.
  values_ = turnier::deriveRegistrationValues(*t, participants_->value().valueOr({}), teams_->value().valueOr({}),
                                              canManage_->value().valueOr(false),
                                              c_.readOnlyModeProvider().value().valueOr(false));
  {
    // Namesakes of the club are told apart as everywhere else.
    const auto clubPlayers = players_->value().valueOr({});
    // Holds plain pointers into clubPlayers and into the registrations of values_. Neither may
    // change or go away until distinctNames() has returned. Registered players are added on their
    // own because the club list may not contain them, for instance while it is still loading.
    std::vector<const db::Player*> all;
    for (const auto& p : clubPlayers) all.push_back(&p);
    for (const auto& r : values_->registrations) all.push_back(&r.player);
    const auto distinct = db::PlayerDisplayName::distinctNames(all);
    nameAdditions_.clear();
    for (const auto& r : values_->registrations) {
      const QString plain = db::PlayerDisplayName::displayName(r.player);
      const QString told = distinct.value(r.player.id, plain);
      // Keeps only what the distinct name adds behind the plain one. With "Anna B" as the plain
      // and "Anna B (Nord)" as the distinct name, " (Nord)" is stored, and tile() hangs it onto
      // the list name, which may be written differently. A distinct name that does not begin with
      // the plain one leaves no addition.
      if (told != plain && told.startsWith(plain)) nameAdditions_.insert(r.player.id, told.mid(plain.size()));
    }
  }
  stack_->setCurrentIndex(1);
  // Only the shown tab is built now: every change rebuilds, and a tab of a
  // few hundred teams is thousands of widgets.
  stale_[0] = stale_[1] = true;
  // The index is forced into 0 to 1 because the bar can report -1, which would reach in front of
  // the arrays.
  buildPage(std::clamp(tabs_->currentIndex(), 0, 1));
}

// Updates one tab from values_, which must be set. The page widget and its section list are made
// on the first call and then stay; the top is made anew each time, and the list is handed new
// sections to compare with those it has.
void TurnierRegistrationView::buildPage(int i) {
  stale_[i] = false;
  // Read before anything is taken out: replacing the top changes the height of the page, and the
  // view would jump while someone works further down the list.
  const int pos = scrolls_[i]->verticalScrollBar()->value();
  if (!current_[i]) {
    // The page lasts: its top is replaced on each change, its rows and
    // blocks are kept unless they changed.
    auto* page = new QWidget(holders_[i]);
    page->setObjectName(i == 1 ? QStringLiteral("registrationTeamsPage") : QStringLiteral("registrationListPage"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::xxl);
    col->setSpacing(0);
    lists_[i] = new KeyedSectionList(scrolls_[i], page);
    lists_[i]->setObjectName(QStringLiteral("registrationRows"));
    col->addWidget(lists_[i]);
    col->addStretch(1);
    holders_[i]->layout()->addWidget(page);
    current_[i] = page;
  }
  auto* col = static_cast<QVBoxLayout*>(current_[i]->layout());
  if (QWidget* old = tops_[i]) {
    col->removeWidget(old);
    // Not deleted on the spot. A rebuild can run while a dialog opened from one of these buttons
    // is still up, and then the button's own click handler has not returned yet.
    discardLater(old);
  }
  tops_[i] = topFor(i == 1);
  col->insertWidget(0, tops_[i]);
  // rebuild() has frozen an existing list already, but one created a few lines above is not. The
  // list stays frozen until it has the new sections, so none of them is built halfway through the
  // exchange.
  lists_[i]->setFrozen(true);
  auto secs = sectionsFor(i == 1);
  lists_[i]->setSections(std::move(secs));
  lists_[i]->setFrozen(false);
  // Works out the new heights now and not at the next event. A scroll bar limits what it is set to
  // by its current range, so restoring the position against an outdated range could end up too far
  // up.
  holders_[i]->layout()->activate();
  scrolls_[i]->verticalScrollBar()->setValue(pos);
}

// Turns the layer on or off and sets busy_, which the page builders read to disable their buttons.
// Switching on replaces the message, and without one the general "please wait" text is used;
// switching off leaves the message as it was.
void TurnierRegistrationView::setBusy(bool on, std::optional<QString> message) {
  busy_ = on;
  if (on) busyMessage_ = std::move(message);
  overlayText_->setText(busyMessage_ ? *busyMessage_ : l10n()(rt::pleaseWait));
  overlay_->setGeometry(rect());
  overlay_->setVisible(on);
  // Raised each time, because widgets created since the last time would otherwise lie above the
  // layer and take clicks.
  if (on) overlay_->raise();
  // The layer blocks the page meanwhile; a write between setting and clearing
  // the flag then costs one rebuild, not three.
  scheduleRebuild();
}

// Runs a write under the busy layer and takes the layer away again, also when the write throws;
// the exception then goes on to the caller. busy_ is a plain flag and not a counter, so a nested
// call would end the busy state of the outer one too early.
void TurnierRegistrationView::withBusy(const std::function<void()>& write, std::optional<QString> message) {
  // A local copy, because a write can lead to the removal of the desk. It can still be asked then,
  // whereas reading alive_ through a deleted view could not.
  std::weak_ptr<bool> alive = alive_;
  setBusy(true, std::move(message));
  try {
    write();
  } catch (...) {
    // Cleared before the exception travels on, so a message that the caller shows in its handler
    // does not appear over a dimmed desk.
    if (alive.lock() && *alive.lock()) setBusy(false);
    throw;
  }
  if (alive.lock() && *alive.lock()) setBusy(false);
}

// `kind` is a KugelixSnackBarKind handed over as an int; the message stays for four seconds.
void TurnierRegistrationView::notify(const QString& text, int kind) {
  KugelixSnackBar::show(this, text, 4000, KugelixSnackBarKind(kind));
}

// Empty when there is no current organisation and also while it is still loading. The actions that
// need one to create a team return without a message in both cases.
std::optional<QString> TurnierRegistrationView::organizationId() const {
  return c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
}

// The name put down as the one who recorded a registration: the linked player's display name if
// that player is in the club list, else the trimmed user name, else nothing. While the club list
// is loading, a linked user therefore goes by the user name.
std::optional<QString> TurnierRegistrationView::currentUserName() const {
  const auto u = c_.authServiceProvider().currentUser();
  if (!u) return std::nullopt;
  if (u->playerId) {
    for (const auto& p : players_->value().valueOr({}))
      if (p.id == *u->playerId) return db::PlayerDisplayName::displayName(p);
  }
  const QString name = db::UserDisplayName::displayUsername(*u).trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

// ---- the page of a tab ----

QWidget* TurnierRegistrationView::topFor(bool teamsTab) {
  // Builds everything above the rows anew on each change: tips, buttons, fee line and hints. As
  // the widget does not last, state that has to survive a rebuild lives in members of the view and
  // is put back here.
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  // Fixed teams group the list tab as well, so both tabs then show team blocks; without them only
  // the teams tab does. sectionsFor() decides by the same expression, and the two have to agree.
  const bool grouped = v.fixedTeams || teamsTab;
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("registrationTop"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  if (v.canManage && !v.tournament.isTest.value_or(false) && !FirstTournamentTips::dismissed()) {
    auto* tips = new FirstTournamentTips(w);
    // Whether the tips are open is stored per tab in the view. The widget is replaced with each
    // rebuild and would fold up or open again whenever a player is added.
    tips->setExpanded(tipsExpanded_[teamsTab ? 1 : 0]);
    connect(tips, &FirstTournamentTips::expandedChanged, this,
            [this, teamsTab](bool on) { tipsExpanded_[teamsTab ? 1 : 0] = on; });
    col->addWidget(tips);
    col->addSpacing(Spacing::s);
  }
  col->addWidget(headerRow(teamsTab, grouped));
  if (v.feesOutstanding && !v.registrations.empty()) {
    col->addSpacing(Spacing::xs);
    // feeLine() gives null when the tournament has fixed teams but none of them exists yet, as
    // there is nothing to count.
    if (QWidget* fee = feeLine()) col->addWidget(fee);
  }
  auto hint = [&](const QString& s, char32_t icon, const QString& name) {
    auto* row = new QWidget(w);
    row->setObjectName(name);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    h->setSpacing(Spacing::sm);
    // An icon of 0 means a hint of text alone.
    if (icon) h->addWidget(iconLabel(icon, 16, &ColorScheme::error, theme, row));
    auto* label = kit::text(s, theme.text.bodySmall, theme, &ColorScheme::error, true, row);
    h->addWidget(label, 1);
    col->addWidget(row);
  };
  // Hints about teams belong to the teams tab of a tournament with fixed teams. The bye notice is
  // shown to everybody, the others to those who may edit. The leftover card needs two teams and a
  // player without one, the same two conditions that distributeLeftovers() checks again before it
  // acts.
  if (v.fixedTeams && teamsTab) {
    const int byes = turnier::byeCount(v.fixedTeamCount(), int(v.tournament.tournamentSystem.value_or(0)));
    if (byes >= 1) hint(turnier::byeNotice(l, byes), kit::icons::rocket, QStringLiteral("byeNotice"));
    if (v.canEdit && v.ready && !v.enoughPlayers) hint(l(rt::atLeastFour), 0, QStringLiteral("atLeastFourHint"));
    if (v.canEdit && !v.unassigned.empty())
      hint(l(rt::notAllTeamed), kit::icons::infoFilled, QStringLiteral("notAllTeamedHint"));
    if (v.canEdit && v.fixedTeamCount() >= 2 && !v.unassigned.empty()) col->addWidget(leftoverCard());
  }
  col->addSpacing(Spacing::xs);
  // sectionsFor() returns nothing in this case, so this line is all the page has below its header.
  if (v.registrations.empty()) {
    col->addSpacing(Spacing::xl);
    auto* empty = kit::muted(countText(l, 0, false), theme, true, w);
    empty->setObjectName(QStringLiteral("noParticipants"));
    empty->setAlignment(Qt::AlignCenter);
    col->addWidget(empty);
    col->addSpacing(Spacing::xl);
  }
  return w;
}

namespace {
// Rows per lazily built piece of a long list.
constexpr size_t kRowsPerSection = 12;

// Folds one more value into a running hash. The order counts: the same values mixed in a different
// order give a different result as a rule, so two rows changing places alter the signature of
// their section.
size_t mix(size_t h, size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }
}  // namespace

// What every row and block depends on besides its own data.
size_t TurnierRegistrationView::rowSignature() const {
  // Whatever tile(), teamBlock() and teamHeader() read from values_, the theme or the view has to
  // go in here if it can change the look of a row. A section whose signature stays the same keeps
  // its old widgets, so a flag left out would leave rows standing in their former state.
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  size_t h = 0;
  for (const size_t x :
       {size_t(v.canChange), size_t(v.canEdit), size_t(v.canManage), size_t(v.ready), size_t(busy_),
        size_t(teamsCollapsed_), size_t(narrow()), size_t(v.feesActive), size_t(v.feesOutstanding),
        size_t(v.fixedTeams), size_t(v.teamSize), size_t(v.capacity), size_t(theme.scheme.surface.rgba()),
        size_t(theme.scheme.primary.rgba()), size_t(l10n().language())})
    h = mix(h, x);
  return h;
}

// Describes the rows of a tab without creating widgets. Each section has a key that says which one
// it is, a signature over all it shows, a shape number from its make-up, and a function that
// builds it when needed. Order in the vector is order on the page.
std::vector<KeyedSection> TurnierRegistrationView::sectionsFor(bool teamsTab) {
  const auto& v = *values_;
  const auto& l = l10n();
  std::vector<KeyedSection> out;
  if (v.registrations.empty()) return out;
  const bool grouped = v.fixedTeams || teamsTab;
  const size_t base = rowSignature();
  const auto groups = groupsByPlayer_->value().valueOr({});
  // Covers what a row shows beyond the shared flags: both records, the addition to the name, the
  // player's groups, and whether the team id belongs to a team, which decides between the two
  // remove buttons.
  auto rowHash = [&](size_t h, const TournamentWithPlayer& r) {
    h = mix(h, r.participant.hash());
    h = mix(h, r.player.hash());
    h = mix(h, qHash(nameAdditions_.value(r.player.id)));
    h = mix(h, size_t(v.isAnyTeam(r.participant.teamId)));
    for (const auto& g : groups.value(r.player.id)) h = mix(h, g.hash());
    return h;
  };
  // Rows in pieces; `key` names the list, `teamMode` and `drag` as the rows want.
  auto addRows = [&](const QString& key, const std::vector<TournamentWithPlayer>& rows, bool teamMode, bool drag) {
    // Cuts the list into pieces of twelve. Thirty rows under the key "list" become list0 with rows
    // 0 to 11, list1 with 12 to 23 and list2 with 24 to 29, shaped 2012, 2012 and 2006. The keys
    // go by position, so a row inserted at the top shifts the content of each later piece.
    for (size_t at = 0; at < rows.size(); at += kRowsPerSection) {
      const size_t end = std::min(rows.size(), at + kRowsPerSection);
      std::vector<TournamentWithPlayer> piece(rows.begin() + long(at), rows.begin() + long(end));
      size_t h = mix(base, at);
      // Hash and size have to be taken before the piece is moved into the builder below;
      // afterwards the vector is empty.
      for (const auto& r : piece) h = mix(h, rowHash(0, r));
      KeyedSection sec;
      sec.key = key + QString::number(at / kRowsPerSection);
      sec.signature = h;
      sec.shape = 2000 + int(piece.size());
      // The builder runs later, when the locals of this method are gone, so it owns copies of its
      // rows and of the key. `at` comes along so that the tint of every second row carries on over
      // the borders between pieces.
      sec.build = [this, piece = std::move(piece), at, teamMode, drag, key](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        box->setObjectName(key == QLatin1String("without") ? QStringLiteral("withoutTeamGroup")
                                                           : QStringLiteral("registrationRows"));
        auto* bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(0);
        for (size_t i = 0; i < piece.size(); ++i) {
          QWidget* row = tile(piece[i], int(at + i), teamMode, box);
          bl->addWidget(drag ? draggable(piece[i], row) : row);
        }
        return box;
      };
      out.push_back(std::move(sec));
    }
  };
  // A heading over a group that is no team. Without a team and members teamHeader() leaves out the
  // buttons, and without a capacity it shows the bare count.
  auto addHeader = [&](const QString& key, const QString& name, int count, int topPad) {
    KeyedSection sec;
    sec.key = key;
    sec.signature = mix(mix(mix(base, size_t(count)), size_t(topPad)), qHash(name));
    sec.shape = 3000 + topPad;
    sec.build = [this, name, count, topPad](QWidget* parent) {
      return teamHeader(name, count, std::nullopt, topPad, nullptr, nullptr, parent);
    };
    out.push_back(std::move(sec));
  };
  if (grouped) {
    std::vector<TournamentWithPlayer> without;
    // Goes by isAnyTeam() and not by whether an id is set, so a registration whose id matches no
    // team shows up here and does not vanish from the page.
    for (const auto& r : v.registrations)
      if (!v.isAnyTeam(r.participant.teamId)) without.push_back(r);
    bool shownTeams = false;
    if (!onlyUnassigned_) {
      bool first = true;
      for (const auto& team : v.teams) {
        auto members = v.membersList(team.id);
        size_t h = mix(mix(base, team.hash()), size_t(first));
        int wishes = 0;
        for (const auto& m : members) {
          h = rowHash(h, m);
          // A wish gives the row a second line, so the number of wishes goes into the shape along
          // with the number of members.
          wishes += !trimmedText(m.participant.registeredTeam).isEmpty();
        }
        // An incomplete team ignores the folding. teamBlock() and teamHeader() apply the same
        // test; if they parted, the shape would no longer fit the widgets that get built.
        const bool expanded = int(members.size()) < v.teamSize || !teamsCollapsed_;
        KeyedSection sec;
        sec.key = QStringLiteral("team:") + team.id;
        sec.signature = h;
        // Packs the make-up of a block into one number. Two members, one of them with a wish, open
        // and first on the page: 1000 + (2 * 10 + 1) * 4 + 2 + 1 = 1087. A folded block further
        // down gives 1000 whatever its size, as it shows just the header.
        sec.shape =
            1000 + (expanded ? int(members.size()) * 10 + wishes : 0) * 4 + (expanded ? 2 : 0) + (first ? 1 : 0);
        // Team and members are held by the builder itself, since values_ may have been replaced by
        // the time it runs. The hash and the shape above were taken while the vector was still
        // filled.
        sec.build = [this, team, members = std::move(members), first](QWidget* parent) {
          return teamBlock(team, members, first, parent);
        };
        out.push_back(std::move(sec));
        first = false;
        shownTeams = true;
      }
    }
    if (!without.empty()) {
      addHeader(QStringLiteral("withoutHeader"), l(rt::withoutTeamGroup), int(without.size()),
                shownTeams ? Spacing::m : 0);
      addRows(QStringLiteral("without"), without, true, true);
    }
  } else {
    std::vector<TournamentWithPlayer> active, waiting;
    // Each registration goes to exactly one of the two lists, in the order it came; a missing
    // waiting mark counts as active. The waiting rows form pieces of their own and begin with an
    // untinted row again.
    for (const auto& r : v.registrations) (r.participant.waitlisted.value_or(false) ? waiting : active).push_back(r);
    addRows(QStringLiteral("list"), active, false, false);
    if (!waiting.empty()) {
      addHeader(QStringLiteral("waitingHeader"), l(rt::waitingList), int(waiting.size()), Spacing::m);
      addRows(QStringLiteral("waiting"), waiting, false, false);
    }
  }
  return out;
}

// Buttons on the left in a wrapping flow, counts and the folding button on the right. The right to
// edit opens the block as a whole, and buttons that change who takes part need canChange on top of
// that.
QWidget* TurnierRegistrationView::headerRow(bool teamsTab, bool grouped) {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("registrationHeader"));
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, Spacing::s);
  h->setSpacing(Spacing::s);
  auto* actions = new QWidget(row);
  actions->setObjectName(QStringLiteral("registrationActions"));
  auto* flow = new FlowLayout(Spacing::s, Spacing::s, actions);
  flow->setContentsMargins(0, 0, 0, 0);
  const bool small = narrow();
  if (v.canEdit) {
    // On the list tab of a tournament with fixed teams the team buttons stand in for the add
    // buttons. The last button still goes by the tab: the list leads on to the teams, the teams
    // tab finishes or draws.
    if (grouped) {
      addTeamBuildActions(flow, actions);
      auto* chip = kit::makeButton(kit::ButtonKind::outlined, l(rt::withoutTeamFilter),
                                   {.icon = kit::icons::personOff,
                                    .parent = actions,
                                    .look = kit::ButtonLook::toolkit,
                                    .color = &ColorScheme::onSurface,
                                    .theme = &theme,
                                    .pointer = false});
      chip->setObjectName(QStringLiteral("withoutTeamChip"));
      chip->setCheckable(true);
      // Set before the signal is connected. The other way round, restoring a pressed filter would
      // emit toggled, queue a rebuild, create this chip again, and so go on without end.
      chip->setChecked(onlyUnassigned_);
      connect(chip, &QPushButton::toggled, this, [this](bool on) { setOnlyUnassigned(on); });
      flow->addWidget(chip);
    } else if (v.canChange) {
      QAbstractButton* add;
      if (small)
        add = kit::makeIconButton(kit::icons::personAdd, l(rt::addPlayer),
                                  {.parent = actions, .color = &ColorScheme::primary, .theme = &theme});
      else
        add = kit::makeButton(kit::ButtonKind::tonal, l(rt::addPlayer),
                              {.icon = kit::icons::personAdd, .parent = actions, .theme = &theme});
      add->setObjectName(QStringLiteral("addPlayerButton"));
      add->setEnabled(!busy_);
      connect(add, &QAbstractButton::clicked, this, [this] { addParticipants(); });
      flow->addWidget(add);
      auto* quick = kit::makeButton(kit::ButtonKind::outlined, l(rt::quickAdd),
                                    {.icon = kit::icons::groupAdd, .parent = actions, .theme = &theme});
      quick->setObjectName(QStringLiteral("quickAddButton"));
      quick->setEnabled(!busy_);
      connect(quick, &QPushButton::clicked, this, [this] { quickAddPlayers(); });
      flow->addWidget(quick);
      // Without groups there is nothing to pick, so the button is left out. The groups are among
      // the watched providers, and the first one created brings it in.
      if (!groups_->value().valueOr({}).empty()) {
        auto* group = kit::makeButton(kit::ButtonKind::outlined, l(rt::addGroup),
                                      {.icon = kit::icons::groups, .parent = actions, .theme = &theme});
        group->setObjectName(QStringLiteral("addGroupButton"));
        group->setEnabled(!busy_);
        connect(group, &QPushButton::clicked, this, [this] { addGroupParticipants(); });
        flow->addWidget(group);
      }
    }
    if (v.canChange) {
      QAbstractButton* imp;
      if (small)
        imp = kit::makeIconButton(kit::icons::upload, l(texts::turnierImport::importButton),
                                  {.parent = actions, .color = &ColorScheme::primary, .theme = &theme});
      else
        imp = kit::makeButton(kit::ButtonKind::outlined, l(texts::turnierImport::importButton),
                              {.icon = kit::icons::upload, .parent = actions, .theme = &theme});
      imp->setObjectName(QStringLiteral("importTeamsButton"));
      imp->setEnabled(!busy_);
      connect(imp, &QAbstractButton::clicked, this, [this] { importTeams(); });
      flow->addWidget(imp);
    }
    if (teamsTab) {
      flow->addWidget(drawFinishButton(actions));
    } else {
      auto* compose =
          kit::makeButton(kit::ButtonKind::filled, small ? l(rt::next) : l(rt::composeTeams),
                          {.icon = kit::icons::groups, .parent = actions, .color = roles::success, .theme = &theme});
      compose->setObjectName(QStringLiteral("composeTeamsButton"));
      compose->setEnabled(!busy_);
      connect(compose, &QPushButton::clicked, this, [this] { showTab(1); });
      flow->addWidget(compose);
    }
  }
  h->addWidget(actions, 1);
  auto* counts = new QWidget(row);
  auto* cc = new QVBoxLayout(counts);
  cc->setContentsMargins(0, 0, 0, 0);
  cc->setSpacing(0);
  if (grouped) {
    auto* tc = kit::text(countText(l, v.fixedTeamCount(), true), theme.text.bodySmall, theme, &ColorScheme::outline,
                         false, counts);
    tc->setObjectName(QStringLiteral("teamCount"));
    tc->setAlignment(Qt::AlignRight);
    cc->addWidget(tc);
  }
  auto* pc = kit::text(countText(l, int(v.registrations.size()), false), theme.text.bodySmall, theme,
                       &ColorScheme::outline, false, counts);
  pc->setObjectName(QStringLiteral("participantCount"));
  pc->setAlignment(Qt::AlignRight);
  cc->addWidget(pc);
  h->addWidget(counts, 0, Qt::AlignTop);
  // Offered only when there is a team to fold. Icon and text name what the click will do, not the
  // present state.
  if (grouped && v.fixedTeamCount() > 0) {
    const QString tip = l(teamsCollapsed_ ? rt::expandTeams : rt::collapseTeams);
    const char32_t icon = teamsCollapsed_ ? kit::icons::unfoldMore : kit::icons::unfoldLess;
    // The two helpers return different button types, so one branch is cast to their common base
    // for the conditional to have a single type.
    QAbstractButton* b =
        small ? static_cast<QAbstractButton*>(kit::makeIconButton(icon, tip, {.parent = row, .theme = &theme}))
              : kit::makeButton(kit::ButtonKind::text, tip, {.icon = icon, .parent = row, .theme = &theme});
    b->setObjectName(QStringLiteral("collapseTeams"));
    connect(b, &QAbstractButton::clicked, this, [this] { setTeamsCollapsed(!teamsCollapsed_); });
    h->addWidget(b, 0, Qt::AlignTop);
  }
  return row;
}

// One line with the number of open fees. Fixed teams are counted as teams: one is paid when it has
// members and all of them have paid. Of three teams, one fully paid, one half paid and one empty,
// two are open. Otherwise each registration without a paid mark counts, a missing mark included.
QWidget* TurnierRegistrationView::feeLine() {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  QString s;
  if (v.fixedTeams) {
    if (v.fixedTeamList.empty()) return nullptr;
    int open = 0;
    for (const auto& team : v.fixedTeamList) {
      const auto m = v.membersList(team.id);
      const bool paid = !m.empty() && std::all_of(m.begin(), m.end(), [](const TournamentWithPlayer& r) {
        return r.participant.feePaid.value_or(false);
      });
      if (!paid) ++open;
    }
    s = l(rt::feeOpenPre) + QString::number(open) + l(rt::feeTeamsOpenPost);
  } else {
    const int open =
        int(std::count_if(v.registrations.begin(), v.registrations.end(),
                          [](const TournamentWithPlayer& r) { return !r.participant.feePaid.value_or(false); }));
    s = l(rt::feeOpenPre) + QString::number(open) + l(rt::feePlayersOpenPost);
  }
  s += QStringLiteral(" (") + formatEntryFee(l, v.tournament.entryFee) + QLatin1Char(')');
  auto* row = new QWidget;
  row->setObjectName(QStringLiteral("feeLine"));
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  auto* label = kit::text(s, theme.text.bodySmall.withWeight(QFont::Bold), theme, &ColorScheme::error, true, row);
  label->setObjectName(QStringLiteral("feeText"));
  h->addWidget(label, 1);
  if (v.canEdit) {
    auto* all = kit::makeButton(kit::ButtonKind::text, l(rt::markAllPaid),
                                {.icon = kit::icons::doneAll, .parent = row, .theme = &theme});
    all->setObjectName(QStringLiteral("markAllPaid"));
    all->setEnabled(!busy_);
    connect(all, &QPushButton::clicked, this, [this] { markAllFeesPaid(); });
    h->addWidget(all);
  }
  return row;
}

// Offers to spread players without a team over the existing ones. topFor() decides whether it is
// shown; the card relies on values_ and on unassigned not being empty for a sensible question.
QWidget* TurnierRegistrationView::leftoverCard() {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* card = new QWidget;
  card->setObjectName(QStringLiteral("leftoverCard"));
  card->setAttribute(Qt::WA_StyledBackground, true);
  card->setStyleSheet(QStringLiteral("#leftoverCard{background:%1;border-radius:%2px;}")
                          .arg(theme.scheme.tertiaryContainer.name(), QString::number(Radii::chip * 2)));
  auto* col = new QVBoxLayout(card);
  col->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
  col->setSpacing(Spacing::s);
  col->addWidget(kit::text(
      l.plural(int64_t(v.unassigned.size()), rt::leftoverQuestionOne, rt::leftoverQuestion).arg(v.unassigned.size()),
      theme.text.bodyMedium.withWeight(QFont::Bold), theme, &ColorScheme::onTertiaryContainer, true, card));
  auto* row = new QHBoxLayout;
  row->setSpacing(Spacing::m);
  // The switch starts from allowSoloTeams_, as the card is made anew on each rebuild and would
  // forget the choice. distributeLeftovers() reads the same member.
  auto* solo = new kit::SwitchTile(
      l(rt::allowSolo), QString(), allowSoloTeams_, [this](bool on) { setAllowSoloTeams(on); }, theme, 0, card);
  solo->setObjectName(QStringLiteral("allowSoloTeams"));
  solo->setEnabled(!busy_);
  row->addWidget(solo, 1);
  auto* go = kit::makeButton(kit::ButtonKind::filled, l(rt::distribute),
                             {.icon = kit::icons::shuffle, .parent = card, .theme = &theme});
  go->setObjectName(QStringLiteral("distributeButton"));
  go->setEnabled(!busy_);
  connect(go, &QPushButton::clicked, this, [this] { distributeLeftovers(); });
  row->addWidget(go, 0, Qt::AlignVCenter);
  col->addLayout(row);
  // The card paints its background over its whole area, so the space above and below it has to
  // come from a widget around it.
  auto* outer = new QWidget;
  auto* ol = new QVBoxLayout(outer);
  ol->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  ol->addWidget(card);
  return outer;
}

// Shows whether a fee is paid; with an empty `onToggle` it is a disabled sign that still shows the
// state. The callback does the writing and the chip does not change itself: its new look comes
// with the rebuild.
QWidget* TurnierRegistrationView::feeChip(bool paid, std::function<void()> onToggle, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const ThemeColor color = paid ? ThemeColor(roles::success) : ThemeColor(&ColorScheme::error);
  auto* b = kit::makeButton(kit::ButtonKind::outlined, l10n()(paid ? rt::paid : rt::open),
                            {.icon = paid ? kit::icons::checkCircle : kit::icons::euro,
                             .parent = parent,
                             .look = kit::ButtonLook::tag,
                             .color = color,
                             .theme = &theme,
                             .pointer = false});
  b->setObjectName(QStringLiteral("feeChip"));
  b->setProperty("paid", paid);
  // Asked before the callback is moved into the connection, after which it could no longer be
  // relied on to be filled.
  b->setEnabled(bool(onToggle));
  if (onToggle) connect(b, &QPushButton::clicked, this, [f = std::move(onToggle)] { f(); });
  return b;
}

// Wish, date and recorder, joined by dots, with missing parts left out. Nothing at all gives
// nullopt, and tile() then adds no second line.
std::optional<QString> TurnierRegistrationView::regMetaLine(const TournamentWithPlayer& r) const {
  const auto& l = l10n();
  QStringList parts;
  const QString wish = trimmedText(r.participant.registeredTeam);
  if (!wish.isEmpty()) parts << l(rt::wish) + QStringLiteral(": ") + wish;
  // Turned into local time before formatting, since around midnight the stored time can fall on a
  // different day.
  if (r.participant.registeredAt)
    parts << l(rt::date) + QStringLiteral(": ") +
                 formatDate(u"yMMMd", l.language(), r.participant.registeredAt->toLocal());
  const QString by = trimmedText(r.participant.registeredBy);
  if (!by.isEmpty()) parts << l(rt::recordedBy) + QStringLiteral(": ") + by;
  if (parts.isEmpty()) return std::nullopt;
  return parts.join(QStringLiteral(" · "));
}

// Makes one player's row for both kinds of list. Team mode drops the position number and the
// waiting list button, shortens the second line to the wish and adds the team menu. `index` serves
// the tint alone: 0 is plain, 1 is tinted; the number shown comes from the registration.
QWidget* TurnierRegistrationView::tile(const TournamentWithPlayer& r, int index, bool teamMode, QWidget* parent) {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  const QString pid = r.player.id;
  const QString listName = db::PlayerDisplayName::listName(r.player) + nameAdditions_.value(pid);
  // Without the right to edit, or while busy, the row gets an empty callback and so no pointer or
  // keyboard access either.
  const bool tapOk = v.canEdit && !busy_;
  auto* row = new RowWidget(pid, listName, index % 2 == 1,
                            tapOk ? std::function<void()>([this, r] { editRegistration(r); }) : std::function<void()>(),
                            parent);
  row->setObjectName(QStringLiteral("registrationRow"));
  row->setProperty("playerId", pid);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(Spacing::s, Spacing::sm, Spacing::s, Spacing::sm);
  h->setSpacing(Spacing::m);
  h->addWidget(PlayerInitialsAvatar::forPlayer(r.player, 16, theme, PlayerPhotoSource::standard(), row));
  auto* text = new QWidget(row);
  auto* tc = new QVBoxLayout(text);
  tc->setContentsMargins(0, 0, 0, 0);
  tc->setSpacing(0);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(Spacing::sm);
  auto* title = new ElidedLabel(
      teamMode ? listName : QString::number(r.participant.currentPosition) + QStringLiteral(". ") + listName, text);
  title->setObjectName(QStringLiteral("rowTitle"));
  title->setFont(theme.text.bodyLarge.toFont(theme.fontFamily));
  titleRow->addWidget(title, 1);
  // A missing guest mark counts as member. On narrow windows the word shrinks to an icon that
  // carries it as a tooltip, leaving the width to the name.
  if (!r.player.isGuest.value_or(false)) {
    const QColor primary = theme.scheme.primary;
    if (narrow()) {
      auto* tag = iconLabel(kit::icons::badge, 14, &ColorScheme::primary, theme, text);
      tag->setToolTip(l(rt::member));
      tag->setObjectName(QStringLiteral("memberTag"));
      titleRow->addWidget(tag);
    } else {
      auto* tag = badge(l(rt::member), withOpacity(primary, 0.14), primary, text);
      tag->setObjectName(QStringLiteral("memberTag"));
      titleRow->addWidget(tag);
    }
  }
  const auto groups = groupsByPlayer_->value().valueOr({}).value(pid);
  if (!groups.empty()) titleRow->addWidget(new PlayerGroupDots(groups, theme, text));
  tc->addLayout(titleRow);
  std::optional<QString> sub;
  if (teamMode) {
    const QString wish = trimmedText(r.participant.registeredTeam);
    if (!wish.isEmpty()) sub = l(rt::wish) + QStringLiteral(": ") + wish;
  } else {
    sub = regMetaLine(r);
  }
  if (sub) {
    auto* s = kit::text(*sub, theme.text.bodySmall, theme, onSurfaceVariantOf, !teamMode, text);
    s->setObjectName(QStringLiteral("rowSubtitle"));
    // Room for two lines and two spare pixels, so a long wish cannot blow up the row: at a line
    // spacing of 15 the limit is 32.
    s->setMaximumHeight(2 * s->fontMetrics().lineSpacing() + 2);
    tc->addWidget(s);
  }
  h->addWidget(text, 1);

  // While fees are kept at all, so that a fee marked paid by mistake (or by
  // "all paid") can be set back to open on the desk.
  const bool showFee = v.feesActive && !v.fixedTeams;
  const bool inTeam = v.isAnyTeam(r.participant.teamId);
  QWidget* remove = nullptr;
  if (v.canChange) {
    // The button stands in the same place but does two different things: in team mode, a player
    // with a team is taken out of that team and stays registered; in all other cases the
    // registration itself is removed. Icon, tooltip and object name change along with it.
    const bool fromTeam = teamMode && inTeam;
    auto* b = kit::makeIconButton(fromTeam ? kit::icons::groupRemove : kit::icons::removeCircle,
                                  l(fromTeam ? rt::removeFromTeam : rt::remove),
                                  {.parent = row, .color = onSurfaceVariantOf, .theme = &theme});
    b->setObjectName(fromTeam ? QStringLiteral("removeFromTeam") : QStringLiteral("removeParticipant"));
    b->setEnabled(!busy_);
    if (fromTeam) connect(b, &QToolButton::clicked, this, [this, pid] { removeFromTeam(pid); });
    else connect(b, &QToolButton::clicked, this, [this, pid] { removeParticipant(pid); });
    remove = b;
  }
  QWidget* presence = nullptr;
  if (v.canEdit) {
    const bool present = r.participant.present.value_or(false);
    auto* b =
        kit::makeIconButton(present ? kit::icons::personCheck : kit::icons::personOutline, l(rt::present),
                            {.parent = row,
                             .color = present ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf),
                             .theme = &theme});
    b->setObjectName(QStringLiteral("presentToggle"));
    b->setProperty("present", present);
    b->setEnabled(!busy_);
    // The click asks for the opposite of what the row showed when it was built. The state is
    // captured and not read again, so the outcome matches what the user saw.
    connect(b, &QToolButton::clicked, this, [this, pid, present] { setRegistrationPresent(pid, !present); });
    presence = b;
  }
  QWidget* wait = nullptr;
  // Only in the plain list; team rows have no waiting list button.
  if (!teamMode && v.canChange) {
    const bool waiting = r.participant.waitlisted.value_or(false);
    auto* b = kit::makeIconButton(
        waiting ? kit::icons::eventAvailable : kit::icons::hourglass, l(waiting ? rt::makeActive : rt::toWaitingList),
        {.parent = row,
         .color = waiting ? ThemeColor(&ColorScheme::primary) : ThemeColor(onSurfaceVariantOf),
         .theme = &theme});
    b->setObjectName(QStringLiteral("waitlistToggle"));
    b->setEnabled(!busy_);
    connect(b, &QToolButton::clicked, this, [this, pid, waiting] { setWaitlisted(pid, !waiting); });
    wait = b;
  }
  QWidget* menu = nullptr;
  if (teamMode && v.canEdit) {
    auto* b = kit::makeIconButton(kit::icons::groups, l(rt::assignTeam),
                                  {.parent = row, .color = onSurfaceVariantOf, .theme = &theme});
    b->setObjectName(QStringLiteral("teamMenu"));
    b->setEnabled(!busy_);
    // The menu is put together at the click from the values_ of that moment, so the member counts
    // are fresh even if the row was kept over several rebuilds. `r` on the other hand is the
    // registration as it was when the row was made.
    connect(b, &QToolButton::clicked, this, [this, b, r] {
      const auto& vv = *values_;
      QMenu m(b);
      m.setObjectName(QStringLiteral("teamMenuPopup"));
      QAction* fresh = m.addAction(glyphIcon(kit::icons::add, currentAppTheme().scheme.onSurface), l10n()(rt::newTeam));
      // The marker travels in the same data slot as the team ids of the other entries, so it must
      // differ from all of them.
      fresh->setData(QStringLiteral("__new__"));
      std::vector<db::TournamentTeam> choices;
      for (const auto& team : vv.fixedTeamList) {
        // Left out are the player's own team, where choosing it would change nothing, and teams at
        // capacity, which assignPlayerToTeam() would turn down anyway.
        if (r.participant.teamId && *r.participant.teamId == team.id) continue;
        if (vv.membersOf(team.id) >= vv.capacity) continue;
        choices.push_back(team);
      }
      if (!choices.empty()) m.addSeparator();
      for (const auto& team : choices) {
        // QMenu puts the text behind the tab character in the column for shortcuts, so the counts
        // line up at the right. The second number is the team size while the filter above goes by
        // capacity, so with size 2 and capacity 3 a team can be offered as "2/2".
        QAction* a = m.addAction(turnier::teamLabel(team) +
                                 QStringLiteral("\t%1/%2").arg(vv.membersOf(team.id)).arg(vv.teamSize));
        a->setData(team.id);
      }
      QAction* chosen = m.exec(b->mapToGlobal(QPoint(0, b->height())));
      if (!chosen) return;
      const QString value = chosen->data().toString();
      // The chosen action waits until the popup and this click handler are finished, because it
      // opens a dialog or leads to a rebuild that may remove the button.
      QPointer<TurnierRegistrationView> self(this);
      QTimer::singleShot(0, this, [self, value, r] {
        if (!self) return;
        if (value == QLatin1String("__new__")) self->assignToNewTeam(r);
        else self->assignPlayerToTeam(r.player.id, value);
      });
    });
    menu = b;
  }
  QWidget* fee = nullptr;
  if (showFee) {
    const bool paid = r.participant.feePaid.value_or(false);
    fee = feeChip(paid,
                  v.canEdit && !busy_ ? std::function<void()>([this, pid, paid] { toggleFee(pid, !paid); })
                                      : std::function<void()>(),
                  row);
  }
  // The order depends on the list: team mode begins with the menu, the plain list ends with the
  // remove button. A button the user has no right to was left null above and is skipped.
  const std::vector<QWidget*> trailing = teamMode ? std::vector<QWidget*>{menu, remove, fee, presence}
                                                  : std::vector<QWidget*>{fee, presence, wait, remove};
  for (QWidget* t : trailing)
    if (t) h->addWidget(t);
  return row;
}

// Returns the row it was given, with dragging set by the rights of the moment. Callers can thus
// wrap any row, and one that is no PlayerDragRow passes through unchanged.
QWidget* TurnierRegistrationView::draggable(const TournamentWithPlayer&, QWidget* row) {
  const auto& v = *values_;
  if (auto* r = dynamic_cast<PlayerDragRow*>(row)) r->setDragEnabled(v.canChange && !busy_);
  return row;
}

// Header and, if open, the members of one team. With the right to change, the block is a drop
// target; otherwise it is a plain widget that no drag reacts to.
QWidget* TurnierRegistrationView::teamBlock(const db::TournamentTeam& team,
                                            const std::vector<TournamentWithPlayer>& members, bool first,
                                            QWidget* parent) {
  const auto& v = *values_;
  const int count = int(members.size());
  QSet<QString> memberIds;
  for (const auto& m : members) memberIds.insert(m.player.id);
  const int teamSize = v.teamSize;
  const int capacity = v.capacity;
  // Members of the team are refused, so a drop at the start of the drag does nothing. Teams of
  // size one or less have no limit; larger ones take players up to capacity: with capacity 3 and
  // two members a third is taken and a fourth refused. The values are copies from build time, and
  // assignPlayerToTeam() checks again with the current ones.
  auto accepts = [memberIds, teamSize, count, capacity](const QString& id) {
    if (memberIds.contains(id)) return false;
    return teamSize <= 1 || count < capacity;
  };
  QWidget* block;
  if (v.canChange) {
    const QString teamId = team.id;
    QPointer<TurnierRegistrationView> self(this);
    block = new TeamDropTarget(
        accepts,
        [self, teamId](const QString& id) {
          if (self) self->assignPlayerToTeam(id, teamId);
        },
        parent);
  } else {
    block = new QWidget(parent);
  }
  block->setObjectName(QStringLiteral("teamBlock"));
  block->setProperty("teamId", team.id);
  auto* col = new QVBoxLayout(block);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  // The size of a team goes in as the header's capacity, not v.capacity: the header says how many
  // players make the team complete, which can be fewer than it may hold.
  col->addWidget(teamHeader(turnier::teamLabel(team), count, teamSize, first ? 0 : Spacing::m, &team, &members, block));
  const bool expanded = count < teamSize || !teamsCollapsed_;
  if (expanded)
    for (size_t i = 0; i < members.size(); ++i)
      col->addWidget(draggable(members[i], tile(members[i], int(i), true, block)));
  return block;
}

// Serves teams and plain group headings. For a heading team and members are null and capacity is
// empty, which leaves the icon, the name and a bare count. Team and members are read during this
// call only, so handlers connected here work on copies.
QWidget* TurnierRegistrationView::teamHeader(const QString& name, int count, std::optional<int> capacity, int topPad,
                                             const db::TournamentTeam* team,
                                             const std::vector<TournamentWithPlayer>* members, QWidget* parent) {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* outer = new QWidget(parent);
  outer->setObjectName(QStringLiteral("teamHeader"));
  outer->setProperty("headerName", name);
  auto* ol = new QVBoxLayout(outer);
  ol->setContentsMargins(0, topPad, 0, Spacing::xxs);
  auto* bar = new HeaderBar(outer);
  ol->addWidget(bar);
  auto* h = new QHBoxLayout(bar);
  h->setContentsMargins(Spacing::m, Spacing::sm, Spacing::m, Spacing::sm);
  h->setSpacing(Spacing::sm);
  h->addWidget(iconLabel(kit::icons::groups, 18, &ColorScheme::primary, theme, bar));
  // Without it the name still appears as a button of the same look, but without hand cursor,
  // tooltip or action.
  const bool manageTeam = team && v.canChange && !busy_;
  auto* nameButton =
      kit::makeButton(kit::ButtonKind::text, name,
                      {.parent = bar, .look = kit::ButtonLook::inlineText, .theme = &theme, .pointer = manageTeam});
  nameButton->setObjectName(QStringLiteral("teamName"));
  h->addWidget(nameButton);
  if (manageTeam) {
    nameButton->setToolTip(l(rt::editTeam));
    // The pointer is the caller's and need not outlast this call, while the clicks come much
    // later; hence the handlers take a copy.
    const db::TournamentTeam t = *team;
    connect(nameButton, &QPushButton::clicked, this, [this, t] { editTeam(t); });
    auto* pen = kit::makeIconButton(kit::icons::edit, l(rt::renameTeam),
                                    {.parent = bar, .size = 16, .color = &ColorScheme::primary, .theme = &theme});
    pen->setObjectName(QStringLiteral("renameTeam"));
    connect(pen, &QToolButton::clicked, this, [this, t] { renameTeam(t); });
    h->addWidget(pen);
    // The dice is for a team without a name of its own; once a name is stored, the random picker
    // is reached through the rename dialog.
    if (trimmedText(team->name).isEmpty()) {
      auto* dice = kit::makeIconButton(kit::icons::dice, l(rt::randomName),
                                       {.parent = bar, .size = 16, .color = &ColorScheme::primary, .theme = &theme});
      dice->setObjectName(QStringLiteral("randomTeamName"));
      connect(dice, &QToolButton::clicked, this, [this, t] { assignRandomName(t); });
      h->addWidget(dice);
    }
  }
  const bool expanded = !team || count < v.teamSize || !teamsCollapsed_;
  // A folded team names its members in the header, since their rows are missing. The label takes
  // the free width and shortens itself, and on a narrow window it gives way to a plain stretch.
  if (team && members && !expanded && !narrow()) {
    QStringList names;
    for (const auto& m : *members) names << db::PlayerDisplayName::listName(m.player);
    auto* n = new ElidedLabel(names.join(QStringLiteral(", ")), bar);
    n->setObjectName(QStringLiteral("collapsedNames"));
    setLabelColor(n, &ColorScheme::outline, theme);
    h->addWidget(n, 1);
  } else {
    h->addStretch(1);
  }
  if (team && team->waitlisted.value_or(false)) {
    // A team that withdrew after playing stays listed, marked as such.
    const bool gone = TurnierRepository::isWithdrawn(
        *team, turnierProviders(c_).turnierRepositoryProvider().getRoundMatches(tournamentId_));
    h->addWidget(badge(l(gone ? rt::withdrawnBadge : rt::waitingList), theme.scheme.tertiaryContainer,
                       theme.scheme.onTertiaryContainer, bar));
  }
  // Worked out from the count and the size in one place; the result also makes the number at the
  // end bold and red, so badge and number cannot contradict each other.
  const turnier::TeamHeaderBadge hb = turnier::teamHeaderBadge(count, capacity);
  if (hb.kind == turnier::TeamHeaderBadge::balls) {
    auto* b = badge(hb.text(l), theme.scheme.tertiaryContainer, theme.scheme.onTertiaryContainer, bar);
    b->setObjectName(QStringLiteral("ballsBadge"));
    h->addWidget(b);
  } else if (hb.kind == turnier::TeamHeaderBadge::incomplete) {
    auto* b = badge(l(rt::incomplete), theme.scheme.errorContainer, theme.scheme.onErrorContainer, bar);
    b->setObjectName(QStringLiteral("incompleteBadge"));
    h->addWidget(b);
  }
  // With a capacity the label reads like "1/2", without one like "5".
  auto* cnt = new QLabel(capacity ? QStringLiteral("%1/%2").arg(count).arg(*capacity) : QString::number(count), bar);
  cnt->setObjectName(QStringLiteral("teamCountLabel"));
  const bool incomplete = hb.kind == turnier::TeamHeaderBadge::incomplete;
  QFont cf = theme.text.bodySmall.toFont(theme.fontFamily);
  cf.setBold(incomplete);
  cnt->setFont(cf);
  cnt->setProperty("incomplete", incomplete);
  setLabelColor(cnt, incomplete ? ThemeColor(&ColorScheme::error) : ThemeColor(&ColorScheme::outline), theme);
  h->addWidget(cnt);
  if (team && members) {
    const db::TournamentTeam t = *team;
    // The button goes when the team has its regular size, though a drop or the menu can still add
    // players up to capacity.
    if (manageTeam && count < v.teamSize) {
      auto* add = kit::makeIconButton(kit::icons::personAdd, l(rt::addPlayer),
                                      {.parent = bar, .size = 18, .color = &ColorScheme::onSurface, .theme = &theme});
      add->setObjectName(QStringLiteral("addMember"));
      connect(add, &QToolButton::clicked, this, [this, t] { addParticipants(t.id); });
      h->addWidget(add);
    }
    if (manageTeam) {
      auto* wd = kit::makeIconButton(kit::icons::personRemove, l(rt::withdrawTeam),
                                     {.parent = bar, .size = 18, .color = &ColorScheme::onSurface, .theme = &theme});
      wd->setObjectName(QStringLiteral("withdrawTeam"));
      connect(wd, &QToolButton::clicked, this, [this, t] { withdrawTeam(t); });
      h->addWidget(wd);
    }
    if (v.feesActive) {
      // Paid means that there are members and each has paid; one open fee or an empty team shows
      // as open. A click sets the fee of the whole team to the opposite: with one of two paid,
      // both become paid.
      const bool paid =
          !members->empty() && std::all_of(members->begin(), members->end(), [](const TournamentWithPlayer& r) {
            return r.participant.feePaid.value_or(false);
          });
      const ThemeColor col = paid ? ThemeColor(roles::success) : ThemeColor(&ColorScheme::error);
      auto* fee = kit::makeIconButton(paid ? kit::icons::checkCircle : kit::icons::euro, l(paid ? rt::paid : rt::open),
                                      {.parent = bar, .size = 18, .color = col, .theme = &theme});
      fee->setObjectName(QStringLiteral("teamFee"));
      fee->setProperty("paid", paid);
      // Unlike the buttons before it, this one stays visible without the right to edit, as a sign
      // of the state, and is merely disabled.
      fee->setEnabled(v.canEdit && !busy_);
      connect(fee, &QToolButton::clicked, this, [this, t, paid] { toggleTeamFee(t.id, !paid); });
      h->addWidget(fee);
    }
    if (v.canEdit && !members->empty()) {
      // True when all members are here. With two of three present the click marks all three
      // present; with all present it clears them all.
      const bool all = std::all_of(members->begin(), members->end(),
                                   [](const TournamentWithPlayer& r) { return r.participant.present.value_or(false); });
      auto* pr =
          kit::makeIconButton(all ? kit::icons::personCheck : kit::icons::personOutline, l(rt::present),
                              {.parent = bar,
                               .size = 18,
                               .color = all ? ThemeColor(&ColorScheme::primary) : ThemeColor(&ColorScheme::onSurface),
                               .theme = &theme});
      pr->setObjectName(QStringLiteral("teamPresent"));
      pr->setProperty("present", all);
      pr->setEnabled(!busy_);
      connect(pr, &QToolButton::clicked, this, [this, t, all] { setTeamPresent(t.id, !all); });
      h->addWidget(pr);
    }
  }
  return outer;
}

// Into the header's own flow: a nested flow would claim one long row and run
// under the counts beside it.
void TurnierRegistrationView::addTeamBuildActions(FlowLayout* flow, QWidget* w) {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  if (v.canChange) {
    QAbstractButton* add;
    if (narrow())
      add = kit::makeIconButton(kit::icons::groupAdd, l(rt::addTeam),
                                {.parent = w, .color = &ColorScheme::primary, .theme = &theme});
    else
      add = kit::makeButton(kit::ButtonKind::tonal, l(rt::addTeam),
                            {.icon = kit::icons::groupAdd, .parent = w, .theme = &theme});
    add->setObjectName(QStringLiteral("addTeamButton"));
    add->setEnabled(!busy_);
    connect(add, &QAbstractButton::clicked, this, [this] { addTeam(); });
    flow->addWidget(add);
  }
  // Forming teams from wishes and drawing them at random go by different rights and numbers: the
  // first needs canEdit and at least one wish, the second canChange and at least one free player.
  // With nothing to work on, neither button appears.
  if (v.canEdit && v.wishCount > 0) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, l(rt::fromWishes),
                              {.icon = kit::icons::groups, .parent = w, .theme = &theme});
    b->setObjectName(QStringLiteral("wishTeamsButton"));
    b->setEnabled(!busy_);
    connect(b, &QPushButton::clicked, this, [this] { formTeamsFromWishes(); });
    flow->addWidget(b);
  }
  if (v.canChange && v.freeCount > 0) {
    auto* b = kit::makeButton(kit::ButtonKind::outlined, l(rt::randomTeams),
                              {.icon = kit::icons::shuffle, .parent = w, .theme = &theme});
    b->setObjectName(QStringLiteral("randomTeamsButton"));
    b->setEnabled(!busy_);
    connect(b, &QPushButton::clicked, this, [this] { formRandomTeams(); });
    flow->addWidget(b);
  }
}

// The button that leads out of the desk, in one of three forms checked in this order: resume a
// tournament with results, draw and start a ready one, or close the registration.
QWidget* TurnierRegistrationView::drawFinishButton(QWidget* parent) {
  const auto& v = *values_;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  QPushButton* b;
  // Asked before anything else. A tournament with results could also be ready, and would then be
  // offered a draw.
  if (turnierProviders(c_).turnierRepositoryProvider().turnierHasResults(tournamentId_)) {
    // Set back after games were recorded: no new draw can come, the way on
    // is the tournament with its results.
    b = kit::makeButton(kit::ButtonKind::filled, l(rt::resumeTournament),
                        {.icon = kit::icons::play, .parent = parent, .color = roles::success, .theme = &theme});
    b->setObjectName(QStringLiteral("resumeTournamentButton"));
    b->setToolTip(l(rt::resumeHint));
    b->setEnabled(!busy_);
    connect(b, &QPushButton::clicked, this, [this] { resumeTournament(); });
    return b;
  }
  if (v.ready) {
    b = kit::makeButton(kit::ButtonKind::filled, l(rt::drawAndStart),
                        {.icon = kit::icons::play, .parent = parent, .color = roles::success, .theme = &theme});
    b->setObjectName(QStringLiteral("drawAndStartButton"));
    // With fixed teams the teams have to be ready, otherwise enough players must be there; while
    // busy neither counts.
    b->setEnabled(!busy_ && (v.fixedTeams ? v.teamsReady : v.enoughPlayers));
    connect(b, &QPushButton::clicked, this, [this] { drawAndStart(); });
  } else {
    b = kit::makeButton(kit::ButtonKind::filled, l(rt::finishRegistration),
                        {.icon = kit::icons::personCheck, .parent = parent, .theme = &theme});
    b->setObjectName(QStringLiteral("finishRegistrationButton"));
    // Closing the registration asks for little: one team with fixed teams, one registration
    // without. The stricter conditions for a draw follow in the ready state.
    b->setEnabled(!busy_ && (v.fixedTeams ? v.fixedTeamCount() >= 1 : !v.registrations.empty()));
    connect(b, &QPushButton::clicked, this, [this] { finishRegistration(); });
  }
  return b;
}

// ---- row actions ----

void TurnierRegistrationView::toggleFee(QString playerId, bool paid) {
  // Small writes like this go without the busy layer; the participants provider reports the change
  // and the row is redrawn. Mind the order of arguments, which differs between the repository
  // calls here: player and tournament id are both strings, so the compiler does not notice if they
  // are swapped.
  tournamentProviders(c_).tournamentsRepositoryProvider().setFeePaid(paid, playerId, tournamentId_);
}

void TurnierRegistrationView::setWaitlisted(QString playerId, bool value) {
  turnierProviders(c_).turnierRepositoryProvider().setRegistrationWaitlisted(playerId, tournamentId_, value);
}

void TurnierRegistrationView::setRegistrationPresent(QString playerId, bool value) {
  turnierProviders(c_).turnierRepositoryProvider().setRegistrationPresent(playerId, value, tournamentId_);
}

void TurnierRegistrationView::removeParticipant(QString playerId) {
  try {
    // A StateError stands for a player who cannot be taken out, and the user is told that there
    // are games. Any other exception passes through.
    tournamentProviders(c_).tournamentsRepositoryProvider().removeParticipant(playerId, tournamentId_);
  } catch (const StateError&) {
    notify(l10n()(rt::hasGames), int(KugelixSnackBarKind::error));
  }
}

void TurnierRegistrationView::removeFromTeam(QString playerId) {
  // Clears the team alone; the registration stays and the player moves to the group without a
  // team.
  withBusy([&] { turnierProviders(c_).turnierRepositoryProvider().clearPlayerTeam(playerId, tournamentId_); });
}

// Opens the edit sheet for one registration and stores the outcome. `r` is a copy, so the sheet
// works on a fixed state even if the row behind it is rebuilt while it is open.
void TurnierRegistrationView::editRegistration(TournamentWithPlayer r) {
  if (!values_) return;
  RegistrationEditInput in;
  in.note = r.participant.registrationNote;
  in.playerName = db::PlayerDisplayName::displayName(r.player);
  in.present = r.participant.present.value_or(false);
  in.registeredAt = r.participant.registeredAt;
  // A recorder already on file is kept; if there is none, the current user is suggested.
  in.registeredBy = r.participant.registeredBy ? r.participant.registeredBy : currentUserName();
  in.bySuggestions = values_->recorderSuggestions();
  in.teamSuggestions = values_->teamSuggestions();
  in.registeredTeam = r.participant.registeredTeam;
  in.waitlisted = r.participant.waitlisted.value_or(false);
  std::weak_ptr<bool> alive = alive_;
  const auto result = showRegistrationEditSheet(this, in);
  // Leaving the sheet without a result ends here, and so does a desk that was removed while the
  // sheet was open.
  if (!result || !alive.lock() || !*alive.lock()) return;
  withBusy([&] {
    const QString name = result->playerName.trimmed();
    // The player record is written only for a name that is filled in and really differs. A blank
    // field thus leaves the name alone, and changing just the note causes no write to the player.
    if (!name.isEmpty() && name != db::PlayerDisplayName::displayName(r.player)) renamePlayer(r.player, name);
    turnierProviders(c_).turnierRepositoryProvider().updateRegistration(
        r.player.id, tournamentId_, result->registeredAt, result->registeredTeam, result->registeredBy, result->note,
        result->present, result->waitlisted);
  });
}

// Changes the name where the player carries it: an existing nickname is replaced and first and
// last name stay; without one the text is split into first and last name. The update starts from
// the present record, so the other fields go back as they were.
void TurnierRegistrationView::renamePlayer(const db::Player& p, const QString& newName) {
  PlayerUpdate u = playerUpdateKeeping(p);
  if (trimmedText(p.nickname).isEmpty()) {
    const auto split = turnier::splitNewName(newName);
    u.firstName = split.first;
    u.lastName = split.last;
  } else {
    u.nickname = newName;
  }
  // Waits for the write to end, so the registration update that follows in editRegistration()
  // comes after the new name is stored.
  masterDataProviders(c_).playersRepositoryProvider().update(u).waitForFinished();
}

// Shared by drop and team menu. The write goes ahead if teams have no limit (size below two), if
// the player is in the team already, or if there is room. With capacity 3 and three members a
// newcomer gets the message instead. Capacity counts here, not the regular team size.
void TurnierRegistrationView::assignPlayerToTeam(QString playerId, QString teamId) {
  if (!values_) return;
  const auto& v = *values_;
  const auto members = v.membersList(teamId);
  const bool already = std::any_of(members.begin(), members.end(),
                                   [&](const TournamentWithPlayer& m) { return m.player.id == playerId; });
  if (v.teamSize < 2 || already || int(members.size()) < v.capacity) {
    withBusy([&] { turnierProviders(c_).turnierRepositoryProvider().setPlayerTeam(playerId, teamId, tournamentId_); });
    return;
  }
  notify(l10n().plural(v.capacity, rt::teamFullOne, rt::teamFull).arg(v.capacity), int(KugelixSnackBarKind::error));
}

// Returns the trimmed name, or nullopt when cancelled. An empty field that is saved gives an empty
// string and not nullopt, and the callers go on with it, so a team can be left without a name.
std::optional<QString> TurnierRegistrationView::askTeamName(const std::optional<QString>& initial,
                                                            const QString& title) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  QSet<QString> used;
  if (values_)
    for (const QString& n : values_->usedTeamNames()) used.insert(n);
  return showAppDialog<QString>(this, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TeamNameDialog"));
    w->setMinimumWidth(320);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::l);
    col->addWidget(kit::text(title, theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    auto* field = new QLineEdit(trimmedText(initial), w);
    field->setObjectName(QStringLiteral("teamNameField"));
    kit::boundText(field, "tournament_teams", "name");
    field->setPlaceholderText(l(rt::teamName));
    QAction* dice = field->addAction(glyphIcon(kit::icons::dice, theme.scheme.primary), QLineEdit::TrailingPosition);
    dice->setToolTip(l(rt::randomName));
    dice->setObjectName(QStringLiteral("teamNameDice"));
    // The names in use are captured by value, as the set of this method has to serve each press of
    // the dice. A name picked replaces the text and the cursor goes behind it, ready for a change;
    // closing the picker leaves the field alone.
    QObject::connect(dice, &QAction::triggered, field, [field, used] {
      if (auto name = showRandomTeamNamePicker(field, used)) {
        field->setText(*name);
        field->setCursorPosition(int(name->size()));
      }
    });
    col->addWidget(field);
    // Enter in the field presses the save button.
    d.addButton(l(rt::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("teamNameCancel"));
    d.addButton(l(rt::save), AppDialog::Button::primary, [&d, field] {
       d.finish(field->text().trimmed());
     })->setObjectName(QStringLiteral("teamNameSave"));
    // Delayed until the dialog is on the screen, so the focus given to a widget while the dialog
    // opens does not override it.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
    return w;
  });
}

// Asks for a name, beginning with the player's wish, and creates the team with this one player in
// it. The organisation is fetched first, so nobody types a name that could not be stored.
void TurnierRegistrationView::assignToNewTeam(TournamentWithPlayer r) {
  const auto org = organizationId();
  if (!org) return;
  std::weak_ptr<bool> alive = alive_;
  const auto name = askTeamName(r.participant.registeredTeam, l10n()(rt::newTeam));
  if (!name || !alive.lock() || !*alive.lock()) return;
  withBusy([&] {
    turnierProviders(c_).turnierRepositoryProvider().createNamedTeam(*name, *org, {r.player.id}, tournamentId_);
  });
}

// ---- team operations ----

void TurnierRegistrationView::toggleTeamFee(QString teamId, bool paid) {
  tournamentProviders(c_).tournamentsRepositoryProvider().setTeamFeePaid(paid, teamId, tournamentId_);
}

void TurnierRegistrationView::setTeamPresent(QString teamId, bool present) {
  if (!values_) return;
  // One write per member, all under one withBusy(). The signals in between only queue a rebuild,
  // so the block is redrawn once at the end and not once per player.
  const auto members = values_->membersList(teamId);
  withBusy([&] {
    for (const auto& m : members)
      turnierProviders(c_).turnierRepositoryProvider().setRegistrationPresent(m.player.id, present, tournamentId_);
  });
}

void TurnierRegistrationView::markAllFeesPaid() {
  const auto& l = l10n();
  kit::ConfirmSpec spec;
  spec.title = l(rt::markAllPaid);
  spec.message = l(rt::markAllPaidQuestion);
  spec.cancel = l(rt::cancel);
  spec.confirm = l(rt::markAllPaid);
  std::weak_ptr<bool> alive = alive_;
  // The question comes first because this sets the fee of all registrations at once; setting one
  // back later is done row by row.
  if (!kit::confirmNow(this, spec) || !alive.lock() || !*alive.lock()) return;
  tournamentProviders(c_).tournamentsRepositoryProvider().setAllFeesPaid(tournamentId_);
}

// Edits name, club, town, members and fee of a team in one dialog and stores them together.
// Nothing is written if the dialog is cancelled or a chosen player belongs to another team.
void TurnierRegistrationView::editTeam(db::TournamentTeam team) {
  if (!values_) return;
  // A full copy and not a reference: while the dialog is open a provider change can run rebuild(),
  // which replaces or clears values_.
  const auto v = *values_;
  const auto members = v.membersList(team.id);
  const bool initialPaid =
      !members.empty() && std::all_of(members.begin(), members.end(), [](const TournamentWithPlayer& r) {
        return r.participant.feePaid.value_or(false);
      });
  AddTeamArgs args;
  for (const QString& n : v.usedTeamNames(team.id)) args.usedNames.insert(n);
  args.teamSize = int(v.tournament.teamSize.value_or(2));
  args.initialName = team.name;
  args.initialClub = team.clubName;
  args.initialTown = team.homeTown;
  for (const auto& m : members) args.initialMembers.push_back(m.player);
  args.editing = true;
  args.initialFeePaid = initialPaid;
  std::weak_ptr<bool> alive = alive_;
  const auto result = AddTeamDialog::show(this, c_, args);
  if (!result || !alive.lock() || !*alive.lock()) return;
  // Collects chosen players who belong to a different team. One is enough to refuse the whole
  // edit, and the message names all of them, so they can be sorted out in one go.
  QStringList conflicts;
  for (const QString& id : result->draft.playerIds)
    for (const auto& r : v.registrations)
      if (r.player.id == id && r.participant.teamId && *r.participant.teamId != team.id)
        conflicts << db::PlayerDisplayName::listName(r.player);
  if (!conflicts.isEmpty()) {
    notify(conflicts.join(QStringLiteral(", ")) + l10n()(rt::inOtherTeamPost), int(KugelixSnackBarKind::error));
    return;
  }
  try {
    withBusy([&] {
      turnierProviders(c_).turnierRepositoryProvider().updateTurnierTeam(v.tournament.organizationId, result->draft,
                                                                         team.id, tournamentId_);
      // The fee is written only if the switch was moved. With one of two members paid it starts as
      // open; saving a new name then leaves that one payment as it is, whereas writing "open" for
      // the team would wipe it.
      if (v.feesActive && result->feePaid != initialPaid)
        tournamentProviders(c_).tournamentsRepositoryProvider().setTeamFeePaid(result->feePaid, team.id, tournamentId_);
    });
  } catch (const StateError&) {
    // By now withBusy() has taken the layer away, so the message appears over a usable desk.
    notify(l10n()(rt::cannotRedraw), int(KugelixSnackBarKind::error));
  }
}

// Stores whatever the dialog returns, an empty name included; the header then offers the dice
// again. A StateError from the repository becomes a message and the old name stays.
void TurnierRegistrationView::renameTeam(db::TournamentTeam team) {
  std::weak_ptr<bool> alive = alive_;
  const auto name = askTeamName(team.name, l10n()(rt::renameTeam));
  if (!name || !alive.lock() || !*alive.lock()) return;
  try {
    turnierProviders(c_).turnierRepositoryProvider().renameTurnierTeam(*name, team.id, tournamentId_);
  } catch (const StateError&) {
    notify(l10n()(rt::cannotRedraw), int(KugelixSnackBarKind::error));
  }
}

// Like renameTeam(), but the name comes from the picker, which is handed the names in use.
void TurnierRegistrationView::assignRandomName(db::TournamentTeam team) {
  if (!values_) return;
  QSet<QString> used;
  for (const QString& n : values_->usedTeamNames(team.id)) used.insert(n);
  std::weak_ptr<bool> alive = alive_;
  const auto name = showRandomTeamNamePicker(this, used);
  if (!name || !alive.lock() || !*alive.lock()) return;
  try {
    turnierProviders(c_).turnierRepositoryProvider().renameTurnierTeam(*name, team.id, tournamentId_);
  } catch (const StateError&) {
    notify(l10n()(rt::cannotRedraw), int(KugelixSnackBarKind::error));
  }
}

void TurnierRegistrationView::withdrawTeam(db::TournamentTeam team) {
  std::weak_ptr<bool> alive = alive_;
  // Question and write both live in withdrawTeamAsked(). It gets withBusy() as a wrapper, so only
  // the write runs under the layer and not the question before it.
  const auto out = withdrawTeamAsked(this, c_, tournamentId_, team, turnier::teamLabel(team),
                                     [this](const std::function<void()>& write) { withBusy(write); });
  // An empty message means there is nothing to report; the desk is checked because the question
  // ran while other events could be handled.
  if (out.message.isEmpty() || !alive.lock() || !*alive.lock()) return;
  notify(out.message, int(out.failed ? KugelixSnackBarKind::error : KugelixSnackBarKind::success));
}

// ---- adding participants ----

QString TurnierRegistrationView::registerChosen(const QStringList& ids, const std::optional<QString>& assignToTeamId) {
  // Registers the chosen players and, with a team given, places them in it. Returns the message it
  // has shown, or an empty string when there was none, which is the case for each call without a
  // team.
  if (!values_ || ids.isEmpty()) return {};
  const auto& l = l10n();
  // Players already registered are skipped, so a group with some members on the list can be added
  // as a whole.
  QSet<QString> registered;
  for (const auto& r : values_->registrations) registered.insert(r.player.id);
  // A team takes players only up to its room, as a drop does; the others are
  // registered without a team.
  int room = 0;
  // Worked out once before the loop, because values_ stays as it is while the loop writes;
  // `placed` keeps track instead. Capacity 3, two members and three chosen players give room for
  // 1: one is placed, two count as overflow, and all three end up registered. A team already over
  // its capacity gives 0 and not a negative number.
  if (assignToTeamId) room = std::max(0, values_->capacity - values_->membersOf(*assignToTeamId));
  int placed = 0, overflow = 0;
  withBusy(
      [&] {
        for (const QString& id : ids) {
          if (!registered.contains(id)) {
            try {
              tournamentProviders(c_).tournamentsRepositoryProvider().addParticipant(id, tournamentId_,
                                                                                     currentUserName());
            } catch (const StateError&) {
              // already registered: taken as it is
            }
          }
          // Without a team the registration is all there is to do, and the next player follows.
          if (!assignToTeamId) continue;
          if (placed < room) {
            turnierProviders(c_).turnierRepositoryProvider().setPlayerTeam(id, *assignToTeamId, tournamentId_);
            ++placed;
          } else {
            ++overflow;
          }
        }
      },
      l(rt::addingPlayers));
  if (!assignToTeamId) return {};
  QString text = l(rt::appended);
  // One player left over is enough for the message about the full team to replace the one about
  // success. values_ is tested again, as it may have been cleared since the start.
  if (overflow > 0) {
    const int64_t cap = values_ ? values_->capacity : room;
    text = l.plural(cap, rt::teamFullOne, rt::teamFull).arg(cap);
    notify(text, int(KugelixSnackBarKind::error));
  } else {
    notify(text, int(KugelixSnackBarKind::success));
  }
  return text;
}

// Collects the players who can be chosen and passes the choice to registerChosen(). Opened from
// the header there is no team; opened from a team's button its id comes along and changes who is
// offered.
void TurnierRegistrationView::addParticipants(std::optional<QString> assignToTeamId) {
  if (!values_) return;
  // Opened for a team, registered players without a team are offered too.
  QSet<QString> exclude;
  for (const auto& r : values_->registrations) {
    // Without a team, everyone registered is left out. With one, only those who belong to some
    // team are, so free players can be put in without registering them twice.
    if (!assignToTeamId || values_->isAnyTeam(r.participant.teamId)) exclude.insert(r.player.id);
  }
  std::vector<db::Player> candidates;
  // Deleted players stay in the club list with a date of deletion, so they have to be filtered out
  // here.
  for (const auto& p : players_->value().valueOr({}))
    if (!p.deletedAt && !exclude.contains(p.id)) candidates.push_back(p);
  if (candidates.empty()) {
    notify(l10n()(rt::noPlayersYet), int(KugelixSnackBarKind::info));
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  const auto ids = showAddParticipantDialog(this, c_, std::move(candidates));
  if (!ids || !alive.lock() || !*alive.lock()) return;
  registerChosen(*ids, assignToTeamId);
}

void TurnierRegistrationView::addGroupParticipants() {
  const auto groups = masterDataProviders(c_).playerGroupsStreamProvider()->value().valueOr({});
  if (groups.empty() || !values_) return;
  std::weak_ptr<bool> alive = alive_;
  const auto group = showPickPlayerGroupDialog(this, groups, currentAppTheme(), AppLocalizations::of());
  // values_ is tested a second time, since a provider change during the dialog can have cleared
  // it.
  if (!group || !alive.lock() || !*alive.lock() || !values_) return;
  QStringList ids;
  // The whole group goes on, registered members too: registerChosen() sorts those out.
  for (const QString& id : group->memberIds) ids << id;
  registerChosen(ids, std::nullopt);
}

void TurnierRegistrationView::quickAddPlayers() {
  // The answer arrives through a callback that may come after the desk is closed, hence the
  // guarded pointer in place of `this`. No ids and an empty list are both treated as nothing
  // chosen.
  QPointer<TurnierRegistrationView> self(this);
  kx::setupServices().quickAddPlayers(this, c_, [self](std::optional<QStringList> ids) {
    if (!self || !ids || ids->isEmpty()) return;
    self->registerChosen(*ids, std::nullopt);
  });
}

// Without text recognition only a file can be read, so the choice is skipped and the file picker
// opens at once.
void TurnierRegistrationView::importTeams() {
  if (busy_) return;
  if (!ocrAvailableOf(c_)) return importTeamsFrom(ImportSource::file);
  namespace ti = texts::turnierImport;
  const auto& l = l10n();
  QPointer<TurnierRegistrationView> self(this);
  // Makes one line of the sheet. The guarded pointer is captured and not `this`, because the line
  // may be tapped after the desk has gone.
  auto entry = [self](char32_t icon, const QString& title, const char* name, ImportSource source) {
    kx::SheetEntry e;
    e.icon = icon;
    e.title = title;
    e.objectName = QString::fromLatin1(name);
    e.onTap = [self, source] {
      if (self) self->importTeamsFrom(source);
    };
    return e;
  };
  kx::LadderSheet::open(this, QStringLiteral("ImportSourceSheet"), QString(),
                        {entry(kit::icons::camera, l(ti::sourceCamera), "sourceCamera", ImportSource::camera),
                         entry(kit::icons::photoLibrary, l(ti::sourceGallery), "sourceGallery", ImportSource::gallery),
                         entry(kit::icons::document, l(ti::sourceFile), "sourceFile", ImportSource::file)});
}

// Reads teams from a picture or a file and hands them to openTeamImport(). Pictures go through
// recognition in the background and go on in the watcher's handler; files are read within this
// call. Each way out on a living desk has to switch the busy layer off.
void TurnierRegistrationView::importTeamsFrom(ImportSource source) {
  if (busy_) return;
  namespace ti = texts::turnierImport;
  const auto& l = l10n();
  std::weak_ptr<bool> alive = alive_;
  auto gone = [alive] { return !alive.lock() || !*alive.lock(); };
  // The common end for errors of both ways. The error is logged first, which works without the
  // desk; after that the desk is checked before its layer and messages are touched.
  auto failed = [this, gone](const std::exception& e) {
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("teamImport"));
    if (gone()) return;
    setBusy(false);
    // A list that is not one says why, and where.
    if (const auto* fault = dynamic_cast<const import::ListFileFault*>(&e))
      return notify(listFileFaultText(l10n(), *fault), int(KugelixSnackBarKind::error));
    notify(l10n()(texts::turnierImport::importFailed), int(KugelixSnackBarKind::error));
  };
  setBusy(true, l(rt::addingPlayers));
  if (source != ImportSource::file) {
    // Camera and gallery both pick an image file on a desktop.
    OcrEngine* engine = ocrEngineOf(c_);
    QFuture<std::vector<OcrLine>> future;
    try {
      // Stays empty without an engine and also when the user picks nothing; both end the import
      // quietly with the layer taken away.
      std::optional<QString> path;
      if (engine) path = pickScanImage(this);
      if (gone()) return;
      if (!path) {
        setBusy(false);
        return;
      }
      future = engine->recognizeLines(*path);
    } catch (const std::exception& e) {
      return failed(e);
    }
    // The watcher is the view's child: it reports only while the view lives.
    auto* watcher = new QFutureWatcher<std::vector<OcrLine>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, failed] {
      // Deleted later because the watcher is just sending the signal that this handler answers.
      watcher->deleteLater();
      std::vector<import::ImportedTeam> teams;
      try {
        // If recognition failed, result() throws the stored exception here, so errors from the
        // background end up in the same handlers as those from reading the lines. The catch-all
        // below turns one of a foreign type into a StateError that failed() can take.
        teams = import::parseTeamGrid(import::ocrLinesToGrid(watcher->future().result()));
      } catch (const std::exception& e) {
        return failed(e);
      } catch (...) {
        return failed(StateError(QStringLiteral("recognition_failed")));
      }
      setBusy(false);
      openTeamImport(teams);
    });
    // Set only after the connection is in place: a future that is finished already could otherwise
    // report before anyone listens.
    watcher->setFuture(future);
    return;
  }
  std::vector<import::ImportedTeam> teams;
  try {
    const QStringList types{QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("csv"),
                            QStringLiteral("txt")};
    std::optional<kx::PickedFile> file;
    try {
      // If the picker throws with the list of file types, it is opened once more without a filter.
      // An exception from this second try goes to the outer handler.
      file = kx::masterdataPlatform().pickFile(this, types);
    } catch (const std::exception&) {
      file = kx::masterdataPlatform().pickFile(this, {});
    }
    if (gone()) return;
    if (!file) {
      setBusy(false);
      return;
    }
    // A file can come back with a name but without contents; that counts as a failed import and
    // not as an empty list.
    if (!file->bytes) throw StateError(QStringLiteral("file_without_contents"));
    teams = import::parseTeamGrid(import::readSpreadsheetGrid(*file->bytes, file->name));
  } catch (const std::exception& e) {
    return failed(e);
  }
  if (gone()) return;
  setBusy(false);
  openTeamImport(teams);
}

// Opens the screen where the recognised teams are checked and taken over. An empty result ends
// with a message, and a tournament no longer in the list ends it without one.
void TurnierRegistrationView::openTeamImport(const std::vector<import::ImportedTeam>& teams) {
  namespace ti = texts::turnierImport;
  const auto& l = l10n();
  if (teams.empty()) {
    notify(l(ti::noTeamsFound), int(KugelixSnackBarKind::info));
    return;
  }
  std::optional<db::Tournament> tournament;
  for (const auto& t : tournaments_->value().valueOr({}))
    if (t.id == tournamentId_) tournament = t;
  if (!tournament) return;
  // True only for type 4 with variant 0 or none and more than one player per team. A missing team
  // size counts as one here, which gives false.
  const bool named =
      tournament->type == 4 && tournament->variant.value_or(0) == 0 && tournament->teamSize.value_or(1) > 1;
  // The tournament's own organisation comes first; the current one steps in when that is empty.
  const QString org =
      !tournament->organizationId.isEmpty() ? tournament->organizationId : organizationId().value_or(QString());
  auto* screen = new TeamImportScreen(c_, tournamentId_, org, named, teams);
  QPointer<TurnierRegistrationView> self(this);
  // The watched lists follow the import by themselves; only the message is ours.
  screen->setOnImported([self](const QString& message) {
    if (self) self->notify(message, int(KugelixSnackBarKind::success));
  });
  kx::setupServices().pushPage(this, screen, {});
}

// ---- team building and start ----

void TurnierRegistrationView::setAllowSoloTeams(bool on) {
  allowSoloTeams_ = on;
  scheduleRebuild();
}

// Proposes a place for each player without a team, shows the proposals and, once confirmed, stores
// exactly those. Nothing is drawn again after the dialog, so the user gets what was shown.
void TurnierRegistrationView::distributeLeftovers() {
  const auto org = organizationId();
  if (!org || !values_) return;
  // Copied because the dialog below lets rebuilds run, and names and sizes have to stay those on
  // which the proposals rest.
  const auto v = *values_;
  const auto& l = l10n();
  // Limits the team size to 2 or 3 and allows one player more, but not above 3. Size 2 gives a
  // maximum of 3; size 3 gives 4, which is cut back to 3; a size of 1 is raised to 2 first and
  // also ends at 3.
  const int target = std::clamp(int(v.tournament.teamSize.value_or(2)), 2, 3);
  const int maxSize = std::clamp(target + 1, 1, 3);
  QStringList leftovers;
  for (const auto& r : v.unassigned) leftovers << r.player.id;
  if (leftovers.isEmpty() || v.fixedTeamCount() < 2) {
    notify(l(rt::nothingToDistribute), int(KugelixSnackBarKind::info));
    return;
  }
  std::vector<TeamLoad> loads;
  QHash<QString, QString> teamNames;
  for (const auto& t : v.fixedTeamList) {
    loads.push_back(TeamLoad{v.membersOf(t.id), t.id});
    teamNames.insert(t.id, turnier::teamLabel(t));
  }
  RandomSource rng;
  const auto proposals = TurnierLogic::distributeLeftovers(leftovers, loads, allowSoloTeams_, maxSize, rng);
  if (proposals.empty()) {
    notify(l(rt::nothingToDistribute), int(KugelixSnackBarKind::info));
    return;
  }
  QSet<QString> used;
  // Names are compared in lower case, so two that differ only in capitals count as the same.
  for (const QString& n : v.usedTeamNames()) used.insert(n.toLower());
  QHash<QString, QString> playerNames;
  for (const auto& r : v.registrations) playerNames.insert(r.player.id, db::PlayerDisplayName::listName(r.player));
  QStringList newNames;
  std::vector<turnier::DistributeRow> rows;
  for (const auto& p : proposals) {
    turnier::DistributeRow row;
    row.playerName = playerNames.value(p.playerId, QStringLiteral("?"));
    row.newSize = p.newSize;
    if (p.teamId) {
      row.teamName = teamNames.value(*p.teamId);
    } else {
      QString name;
      // Draws again while the name is in use, up to 51 times; after that the last one is taken
      // even if it repeats. The limit keeps the loop from running on when nearly all names are
      // used up.
      for (int tries = 0; tries < 51; ++tries) {
        name = randomFunnyTeamName(rng);
        if (!used.contains(name.toLower())) break;
      }
      used.insert(name.toLower());
      // Names are lined up in the order of the proposals without a team. The assignments below are
      // passed in that same order, so it must not be changed on one side only.
      newNames << name;
      row.teamName = name;
    }
    rows.push_back(row);
  }
  std::weak_ptr<bool> alive = alive_;
  if (!showDistributeLeftoversDialog(this, rows, int(v.teamSize)) || !alive.lock() || !*alive.lock()) return;
  std::vector<LeftoverAssignment> assignments;
  // Player, team and new size go over unchanged; an empty team id marks a player for whom a new
  // team is to be made.
  for (const auto& p : proposals) assignments.push_back(LeftoverAssignment{p.newSize, p.playerId, p.teamId});
  int placed = 0;
  withBusy([&] {
    placed = turnierProviders(c_).turnierRepositoryProvider().applyLeftoverDistribution(assignments, *org, newNames,
                                                                                        tournamentId_);
  });
  notify(l.plural(placed, rt::distributedOne, rt::distributed).arg(placed), int(KugelixSnackBarKind::success));
}

// Creates a team from the dialog, together with its members. The dialog gets all registered
// players as excluded, so only newcomers can be chosen; those on the list already are placed by
// dragging or by the team menu.
void TurnierRegistrationView::addTeam() {
  if (!values_) return;
  const auto v = *values_;
  AddTeamArgs args;
  for (const QString& n : v.usedTeamNames()) args.usedNames.insert(n);
  args.teamSize = int(v.tournament.teamSize.value_or(2));
  args.isTest = v.tournament.isTest.value_or(false);
  for (const auto& r : v.registrations) args.excludePlayerIds.insert(r.player.id);
  std::weak_ptr<bool> alive = alive_;
  const auto result = AddTeamDialog::show(this, c_, args);
  if (!result || !alive.lock() || !*alive.lock()) return;
  withBusy([&] {
    // The id of the new team is needed for the fee, so the team is created first. The fee is
    // written only when fees are kept and the box was ticked.
    const QString teamId = turnierProviders(c_).turnierRepositoryProvider().addTurnierTeam(
        v.tournament.organizationId, result->draft, tournamentId_);
    if (v.feesActive && result->feePaid)
      tournamentProviders(c_).tournamentsRepositoryProvider().setTeamFeePaid(true, teamId, tournamentId_);
  });
  busyMessage_.reset();
}

namespace {
QString assignedText(const AppLocalizations& l, int n) {
  if (n == 1) return l(rt::oneAssigned);
  return QString::number(n) + l(rt::manyAssignedPost);
}
}  // namespace

// Spreads the free players over random teams after a confirmation. The names are drawn here and
// handed to the repository, which does the placing and returns how many players got a team.
void TurnierRegistrationView::formRandomTeams() {
  const auto org = organizationId();
  if (!org || !values_) return;
  const auto& l = l10n();
  kit::ConfirmSpec spec;
  spec.title = l(rt::randomTeams);
  spec.message = l(rt::randomTeamsText);
  spec.cancel = l(rt::cancel);
  spec.confirm = l(rt::randomTeams);
  std::weak_ptr<bool> alive = alive_;
  if (!kit::confirmNow(this, spec) || !alive.lock() || !*alive.lock() || !values_) return;
  // Counted after the question and not before, since registrations may have changed while it was
  // open. Zero means no new name is needed, and the method ends without a write.
  const int needed = turnier::randomTeamNameCount(*values_);
  if (needed == 0) return;
  QSet<QString> used;
  for (const auto& t : values_->teams) used.insert(trimmedText(t.name).toLower());
  RandomSource rng;
  QStringList names;
  for (int i = 0; i < needed; ++i) {
    QString candidate;
    // As in distributeLeftovers(): up to 51 tries, then the last name stands. Each name is added
    // to the used ones at once, so the new teams are also compared with each other.
    for (int tries = 0; tries < 51; ++tries) {
      candidate = randomFunnyTeamName(rng);
      if (!used.contains(candidate.toLower())) break;
    }
    used.insert(candidate.toLower());
    names << candidate;
  }
  int assigned = 0;
  withBusy(
      [&] { assigned = turnierProviders(c_).turnierRepositoryProvider().formRandomTeams(names, *org, tournamentId_); });
  if (assigned == 0) notify(l(rt::noneAssigned), int(KugelixSnackBarKind::info));
  else notify(assignedText(l, assigned), int(KugelixSnackBarKind::success));
}

// Works without a question first, unlike the random teams. A result of 0 means that no wish led to
// a team, and the user is told so.
void TurnierRegistrationView::formTeamsFromWishes() {
  const auto org = organizationId();
  if (!org) return;
  const auto& l = l10n();
  int assigned = 0;
  withBusy(
      [&] { assigned = turnierProviders(c_).turnierRepositoryProvider().formTeamsFromWishNames(*org, tournamentId_); });
  if (assigned == 0) notify(l(rt::noWishTeams), int(KugelixSnackBarKind::info));
  else notify(assignedText(l, assigned), int(KugelixSnackBarKind::success));
}

void TurnierRegistrationView::resumeTournament() {
  // Taken out of the view beforehand: changing the status can put another screen in place of the
  // desk, and the callback stored in it would be gone with it.
  auto onStarted = onStarted_;
  std::weak_ptr<bool> alive = alive_;
  withBusy([&] { tournamentProviders(c_).tournamentsRepositoryProvider().setStatus(tournamentId_, 2); });
  c_.selectedTournamentControllerProvider().select(tournamentId_);
  if (!alive.lock() || !*alive.lock()) return;
  emit started();
  // Checked once more after the signal, because a receiver of started() may have removed the desk.
  if (onStarted && alive.lock() && *alive.lock()) onStarted();
}

void TurnierRegistrationView::finishRegistration() {
  // Writes status 1 for a closed registration; starting writes 2, in startDrawn() and
  // resumeTournament(). The change of the tournament comes back through its provider and rebuilds
  // the desk.
  withBusy([&] { tournamentProviders(c_).tournamentsRepositoryProvider().setStatus(tournamentId_, 1); });
  busyMessage_.reset();
}

// Draws the first round and starts the tournament in three steps: question, draw, then the
// animation with the start in its callback. The draw is done and stored before the lamps begin, so
// they decide nothing and the desk may disappear while they play.
void TurnierRegistrationView::drawAndStart() {
  // Busy while a draw runs: a second press starts nothing.
  if (!values_ || busy_) return;
  const auto& l = l10n();
  // Open fees do not prevent the draw; they only add a second paragraph with their number to the
  // question.
  const int open = values_->openFeeCount();
  QString message = l(rt::drawConfirm);
  if (open > 0) message += QStringLiteral("\n\n") + l(rt::notePre) + QString::number(open) + l(rt::unpaidPost);
  kit::ConfirmSpec spec;
  spec.title = l(rt::drawAndStart);
  spec.message = message;
  spec.cancel = l(rt::cancel);
  spec.confirm = l(rt::drawAndStart);
  std::weak_ptr<bool> alive = alive_;
  // Drawn by key: once the round shows, the keyboard goes on to its first
  // open match in the screen around the desk (the desk is gone by then).
  const bool byKeys = isAncestorOf(QApplication::focusWidget());
  // Parent and keyboard focus are noted before the question is asked: the dialog takes the focus
  // away, and after the draw the desk may no longer be there to be asked for its parent.
  QPointer<QWidget> around(parentWidget());
  if (!kit::confirmNow(this, spec) || !alive.lock() || !*alive.lock()) return;

  // `drawn` means a draw exists, `refused` that the repository turned it down with a StateError,
  // `none` that it ran without leaving a draw, which is answered with the hint about two teams.
  // Any other exception is kept in `failure`.
  enum class Outcome { drawn, refused, none };
  Outcome outcome = Outcome::none;
  std::exception_ptr failure;
  // Switched on by hand and not through withBusy(), because the busy state has to last beyond this
  // method until the callback of the animation switches it off.
  setBusy(true);
  try {
    auto& repo = turnierProviders(c_).turnierRepositoryProvider();
    repo.redraw(tournamentId_);
    outcome = repo.turnierIsDrawn(tournamentId_) ? Outcome::drawn : Outcome::none;
  } catch (const StateError&) {
    outcome = Outcome::refused;
  } catch (...) {
    failure = std::current_exception();
  }
  // The lamps play for their whole time, also when the draw failed at once.
  QPointer<TurnierRegistrationView> self(this);
  const auto play = drawAnimation_ ? drawAnimation_ : DrawAnimationFn(playDrawAnimation);
  // The window outlives the desk but not the providers: while it stands, the
  // container does too.
  QPointer<QWidget> win(window());
  // Runs after the lamps, perhaps without the desk, so it captures the container's address, the id
  // and the results as copies and reaches the desk through a guarded pointer alone. An error from
  // the draw is reported first, whether the desk still stands or not.
  play(this, drawAnimationMs(), [self, win, around, byKeys, outcome, failure, cp = &c_, id = tournamentId_] {
    if (self) self->setBusy(false);
    if (failure) return kx::reportEscapedFailure(failure, QStringLiteral("TurnierRegistrationView · draw"));
    const auto focusRound = [&] {
      // Applies to a draw started by keyboard only. The surrounding screen is preferred, and the
      // window serves if that screen is gone.
      if (byKeys && (around || win)) MatchTile::focusFirstOpenOnceShown(around ? around.data() : win.data());
    };
    // The drawn round replaces this desk on the running screen while the
    // lamps play: the tournament starts all the same.
    if (!self && win && outcome == Outcome::drawn) {
      try {
        // Undone or deleted while the lamps played: nothing to start.
        if (turnierProviders(*cp).turnierRepositoryProvider().turnierIsDrawn(id)) {
          startDrawn(*cp, id);
          focusRound();
        }
      } catch (...) {
        kx::reportEscapedFailure(std::current_exception(), QStringLiteral("TurnierRegistrationView · start"));
      }
      return;
    }
    // From here on the desk is needed: for the messages about a refused or missing draw and for
    // the normal start, which also informs its listeners.
    if (!self) return;
    const auto& l = l10n();
    if (outcome == Outcome::refused) {
      self->notify(l(rt::cannotRedraw), int(KugelixSnackBarKind::error));
      return;
    }
    if (outcome == Outcome::none) {
      self->notify(l(rt::twoTeams), int(KugelixSnackBarKind::info));
      return;
    }
    self->startDrawnTournament();
    focusRound();
  });
}

// Takes container and id as arguments and uses no member, so the start also works from the
// animation's callback when the desk is gone. It sets the status, selects the tournament and then
// announces the pairings.
void TurnierRegistrationView::startDrawn(providers::ProviderContainer& c, const QString& id) {
  tournamentProviders(c).tournamentsRepositoryProvider().setStatus(id, 2);
  c.selectedTournamentControllerProvider().select(id);
  auto& reveal = turnierProviders(c).turnierRevealProvider();
  const auto prev = reveal.get();
  // The running number goes up by one each time, from 4 to 5, or to 1 if nothing was announced
  // before. A second start of the same tournament thus differs from the first and can be told
  // apart as new.
  reveal.set(providers::PairingReveal{1, (prev ? prev->seq : 0) + 1, id});
}

void TurnierRegistrationView::startDrawnTournament() {
  auto onStarted = onStarted_;
  std::weak_ptr<bool> alive = alive_;
  // Copied because startDrawn() takes the id by reference and still needs it after selecting the
  // tournament, which may already have removed the desk together with tournamentId_.
  const QString id = tournamentId_;
  startDrawn(c_, id);
  // The same order as in resumeTournament(): the desk is checked, the signal goes out, and the
  // callback follows only if the desk is still there after it.
  if (!alive.lock() || !*alive.lock()) return;
  emit started();
  if (onStarted && alive.lock() && *alive.lock()) onStarted();
}

}  // namespace kx

#include "moc_turnier_registration_view.cpp"
