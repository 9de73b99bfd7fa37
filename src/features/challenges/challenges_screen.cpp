/*
 * Shows the challenges of the active tournament as a tab with a filterable list of tiles and a
 * button for a new challenge. The tab follows the active tournament and read-only mode, and swaps
 * its body between a list and a state view. The list follows the challenge stream and the current
 * player, and hands each tile its own copy of the data. Clicks leave through replaceable routes,
 * while mail and messenger actions run from the tile and report in a snack bar. Rebuilding
 * discards widgets, so callbacks that may run later hold guarded pointers.
 */
#include "features/challenges/challenges_screen.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "features/challenges/challenge_create_screen.h"
#include "features/challenges/challenge_detail_screen.h"
#include "features/challenges/challenge_rules.h"
#include "shared/navigation/screen_host.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/ladder_support.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/challenges_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/saving_note.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/body_states.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::challenges {

namespace tx = texts::challenges;
using M = LadderMetrics;

namespace {

QColor messengerGreen() { return QColor(0x25, 0xD3, 0x66); }

// The server answers a resend with a state word ("queued"), not a sentence.
QString emailAnswerText(const QString& answer, const AppLocalizations& l) {
  if (answer.trimmed() == QLatin1String("queued")) return l(tx::emailQueued);
  return answer;
}

QString listDate(const Timestamp& t, Language lang) {
  return formatDate(u"yMMMd", lang, t) + QLatin1Char(' ') + formatDate(u"Hm", lang, t);
}

ChallengeRoutes defaults() {
  ChallengeRoutes r;
  r.detail = [](QWidget* from, providers::ProviderContainer& c, const QString& id) {
    nav::screenHost().pushScreen(from, new ChallengeDetailScreen(c, id), {});
  };
  r.create = [](QWidget* from, providers::ProviderContainer& c, const db::Tournament& t, std::optional<QString> op) {
    nav::screenHost().pushScreen(from, new ChallengeCreateScreen(c, t, std::move(op)), {});
  };
  return r;
}
// Built on first use and returned by mutable reference, so callers can swap single routes. A reset
// assigns into the same object, which keeps references taken earlier valid.
ChallengeRoutes& routes() {
  static ChallengeRoutes r = defaults();
  return r;
}
}  // namespace

ChallengeRoutes& challengeRoutes() { return routes(); }
void resetChallengeRoutes() { routes() = defaults(); }

void openMessenger(QWidget* from, const db::Player& other, const db::Tournament& t) {
  const auto& l = kit::l10n();
  const QString name = db::PlayerDisplayName::displayName(other);
  const QString digits = messengerDigits(other.phone);
  auto fail = [from](const QString& text) {
    KugelixSnackBar::showOnMessenger(from, text, std::nullopt, 4000, KugelixSnackBarKind::error);
  };
  // Without any digits there is no chat to link to, so the user gets a message naming the player
  // and nothing is opened.
  if (digits.isEmpty()) return fail(name + l(tx::noPhone));
  const QString text = messengerMessage(name, t.name, t.type == db::TournamentType::championship, l.language());
  try {
    // A false return and an exception end in the same message.
    if (!QDesktopServices::openUrl(messengerUrl(digits, text))) fail(l(tx::messengerFailed));
  } catch (const std::exception&) {
    fail(l(tx::messengerFailed));
  }
}

// ---- tile ----

ChallengeTile::ChallengeTile(providers::ProviderContainer& c, const ChallengeBundle& b, const db::Tournament& t,
                             const std::optional<QString>& me, bool narrow, QWidget* parent)
    : QFrame(parent), c_(c), bundle_(b), tournament_(t), id_(b.challenge.id) {
  setObjectName(QStringLiteral("ChallengeTile"));
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  const auto& ch = b.challenge;
  // With no current player nobody takes part, so the tile has no actions and does not open on a
  // click.
  takesPart_ = me && (*me == ch.challengerId || *me == ch.opponentId);
  const db::Player* other = nullptr;
  // Stays null for an onlooker. The pointer leads into the constructor's argument, not into the
  // tile's own copy, so it must not be kept past construction.
  if (takesPart_) other = *me == ch.challengerId ? &*b.opponent : &*b.challenger;
  // An accepted slot wins. Otherwise an open challenge shows the first slot of its list, and a
  // challenge with neither gets no second line.
  if (const auto* s = b.acceptedSlot()) subtitle_ = l(tx::acceptedFor) + listDate(s->proposedAt, l.language());
  else if (ch.status == ChallengeStatus::open && !b.timeSlots.empty())
    subtitle_ = listDate(b.timeSlots.front().proposedAt, l.language());

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(Spacing::l, Spacing::s, narrow ? Spacing::s : Spacing::l, Spacing::s);
  col->setSpacing(Spacing::xs);
  auto* row = new QHBoxLayout;
  row->setSpacing(Spacing::l);
  auto* lead = iconLabel(kit::icons::event, 20, &ColorScheme::onSecondaryContainer, theme, this);
  lead->setFixedSize(40, 40);
  lead->setAlignment(Qt::AlignCenter);
  lead->setStyleSheet(
      QStringLiteral("background: %1; border-radius: 20px;").arg(theme.scheme.secondaryContainer.name()));
  row->addWidget(lead);
  auto* text = new QVBoxLayout;
  text->setSpacing(Spacing::xxs);
  // Both players are dereferenced here for onlookers too, so a bundle must carry challenger and
  // opponent before it reaches a tile.
  auto* title = new ElidedLabel(db::PlayerDisplayName::displayName(*b.challenger) + QStringLiteral(" → ") +
                                    db::PlayerDisplayName::displayName(*b.opponent),
                                this);
  title->setObjectName(QStringLiteral("TileTitle"));
  title->setFont(theme.text.bodyLarge.withWeight(500).toFont(theme.fontFamily));
  setLabelColor(
      title, takesPart_ ? ThemeColor(&AppThemeData::textColor) : ThemeColor(&AppThemeData::textColor).withOpacity(0.5),
      theme);
  text->addWidget(title);
  if (!subtitle_.isEmpty()) {
    auto* sub = styledLabel(subtitle_, theme.text.bodySmall, theme, onSurfaceVariantOf, this);
    sub->setObjectName(QStringLiteral("TileSubtitle"));
    text->addWidget(sub);
  }
  row->addLayout(text, 1);

  // Actions: only for the two players of an open or accepted challenge.
  auto* actions = new QHBoxLayout;
  actions->setSpacing(Spacing::xs);
  if (takesPart_ && (ch.status == ChallengeStatus::open || ch.status == ChallengeStatus::accepted)) {
    auto* record = kit::makeIconButton(kit::icons::scoreboard, l(tx::recordResult),
                                       {.parent = this, .size = 20, .look = kit::IconButtonLook::glyph});
    record->setObjectName(QStringLiteral("RecordResult"));
    // The challenger is passed first whichever of the two clicks. With no route set, the click
    // does nothing.
    connect(record, &QToolButton::clicked, this, [this] {
      if (auto& r = kx::ladderRoutes().gameEntry)
        r(this, c_, tournament_, bundle_.challenge.challengerId, bundle_.challenge.opponentId);
    });
    actions->addWidget(record);
    // An address of blanks counts as none, and the button is left out.
    if (other && other->email && !other->email->trimmed().isEmpty()) {
      email_ = kit::makeIconButton(kit::icons::mail, l(tx::sendEmail),
                                   {.parent = this, .size = 20, .look = kit::IconButtonLook::glyph});
      email_->setObjectName(QStringLiteral("SendEmail"));
      connect(email_, &QToolButton::clicked, this, [this] { sendEmail(); });
      actions->addWidget(email_);
    }
    // Uses the same digit test as openMessenger, so the button appears only for a phone that can
    // give a link.
    if (other && !messengerDigits(other->phone).isEmpty()) {
      auto* chat = kit::makeIconButton(kit::icons::chat, l(tx::sendMessenger),
                                       {.parent = this, .size = 20, .look = kit::IconButtonLook::glyph});
      chat->setObjectName(QStringLiteral("SendMessenger"));
      chat->setStyleSheet(QStringLiteral("color: %1;").arg(messengerGreen().name()));
      // Copied because the click comes long after the constructor, when `other` may no longer
      // point to a live player.
      const db::Player o = *other;
      connect(chat, &QToolButton::clicked, this, [this, o] { openMessenger(this, o, tournament_); });
      actions->addWidget(chat);
    }
  }
  const auto look = statusLook(ch.status, l.language(), theme);
  auto* badge = new QLabel(look.label, this);
  badge->setObjectName(QStringLiteral("StatusBadge"));
  QFont bf = theme.text.labelMedium.toFont(theme.fontFamily);
  bf.setPixelSize(12);
  badge->setFont(bf);
  // The background is written with its alpha channel; the plain colour name would drop the 0.18
  // opacity and paint label and background in one colour.
  badge->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: %3px; padding: 2px %4px;")
                           .arg(look.color.name(), withOpacity(look.color, 0.18).name(QColor::HexArgb))
                           .arg(Radii::chip)
                           .arg(Spacing::s));
  // A narrow tile moves the buttons to a line of their own below the badge, leaving the names more
  // width.
  if (narrow) {
    row->addWidget(badge);
    col->addLayout(row);
    if (actions->count() > 0) {
      auto* under = new QHBoxLayout;
      under->addStretch(1);
      under->addLayout(actions);
      col->addLayout(under);
    } else {
      // Not yet added to any layout, so nothing else would free it.
      delete actions;
    }
  } else {
    row->addLayout(actions);
    row->addSpacing(Spacing::xs);
    row->addWidget(badge);
    col->addLayout(row);
  }
  // Only a tile with a mail button has a request to report on.
  if (email_) {
    // The circle in the button's place says nothing; this line says what runs.
    sendingNote_ = new kit::SavingNote(this);
    sendingNote_->setObjectName(QStringLiteral("SendingNote"));
    col->addWidget(sendingNote_);
  }
  setEnabled(true);
  if (takesPart_) setCursor(Qt::PointingHandCursor);
}

// Looks the buttons up by object name, so renaming one in the constructor removes it from this
// list. The order is fixed here and does not depend on the layout.
QStringList ChallengeTile::actions() const {
  QStringList out;
  for (const char* name : {"RecordResult", "SendEmail", "SendMessenger"})
    if (findChild<QToolButton*>(QString::fromLatin1(name))) out << QString::fromLatin1(name);
  return out;
}

void ChallengeTile::mouseReleaseEvent(QMouseEvent* e) {
  // Dragging off the tile before letting go cancels the click, as with a button.
  if (e->button() != Qt::LeftButton || !takesPart_ || !rect().contains(e->pos())) return;
  if (auto& r = challengeRoutes().detail) r(this, c_, id_);
}

// Sends one request at a time. Success, a reported error and an exception thrown while starting
// all end in `finish`, which shows the result and makes the tile usable again.
void ChallengeTile::sendEmail() {
  // A second click while the request runs is dropped.
  if (sending_) return;
  sending_ = true;
  // A small turning circle stands in the icon's place while the request runs.
  if (email_) setButtonBusy(email_, true, 18);
  if (sendingNote_) sendingNote_->begin(kit::l10n()(texts::widgets::sendingNote));
  // The list may rebuild and discard this tile before the answer arrives. Tile and window are
  // therefore guarded separately: the message still appears if only the tile is gone, and nothing
  // is touched if both are.
  QPointer<ChallengeTile> self(this);
  QPointer<QWidget> host(window());
  auto finish = [self, host](const QString& text, bool ok) {
    if (host)
      KugelixSnackBar::showOnMessenger(host, text, std::nullopt, 4000,
                                       ok ? KugelixSnackBarKind::info : KugelixSnackBarKind::error);
    // From here on the tile's own members are used, so it has to be alive.
    if (!self) return;
    self->sending_ = false;
    if (self->email_) setButtonBusy(self->email_, false);
    if (self->sendingNote_) self->sendingNote_->end();
  };
  try {
    auto& backend = providers::masterDataProviders(c_).backendAccessProvider();
    providers::tournamentProviders(c_).challengesRepositoryProvider().resendNotificationEmail(
        backend, bundle_.challenge, [finish](QString answer, std::exception_ptr error) {
          const auto& l = kit::l10n();
          // A null error pointer means success; `answer` is read only in that case.
          if (!error) return finish(l(tx::emailAnswer) + emailAnswerText(answer, l), true);
          finish(l(tx::emailFailed) + friendlyError(l, error), false);
        });
  } catch (const std::exception& e) {
    // Covers failures before the request is under way; without it the button would stay busy and
    // sending_ would block later clicks.
    finish(kit::l10n()(tx::emailFailed) + friendlyError(kit::l10n(), e), false);
  }
}

// ---- list ----

ChallengesList::ChallengesList(providers::ProviderContainer& c, db::Tournament t, QWidget* parent)
    : QWidget(parent), c_(c), tournament_(std::move(t)) {
  setObjectName(QStringLiteral("ChallengesList"));
  // The filter lives in the shared controller, so a list built anew starts with the choice made
  // last.
  onlyMine_ = c.listFiltersControllerProvider().challengesOnlyMine();
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  challenges_ = providers::tournamentProviders(c).challengesStreamProvider(tournament_.id);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // The current player matters as well as the stream: it decides which tiles count as mine and
  // which carry actions.
  rebuilds_->watch({challenges_.get(), &c.currentPlayerIdProvider()});
  rebuild();
}

void ChallengesList::rebuildNow() { rebuilds_->rebuildNow(); }

// Holds only the tiles built so far, since rows are created on scrolling; null entries are
// skipped.
std::vector<ChallengeTile*> ChallengesList::tiles() const {
  std::vector<ChallengeTile*> out;
  for (const auto& t : tiles_)
    if (t) out.push_back(t);
  return out;
}

// Writes the choice to the shared controller before rebuilding at once, so a later list finds it
// too.
void ChallengesList::setOnlyMine(bool on) {
  onlyMine_ = on;
  c_.listFiltersControllerProvider().setChallengesOnlyMine(on);
  rebuilds_->rebuildNow();
}

void ChallengesList::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Tiles fix their layout when they are built, so crossing the narrow width needs a rebuild;
  // other size changes are left to the layouts.
  if ((width() < M::narrowWidth) != lastNarrow_) rebuilds_->schedule();
}

// Replaces the whole body: the old one is discarded, then either a waiting or error view or the
// filter chips with the list takes its place.
void ChallengesList::rebuild() {
  if (body_) discardLater(body_);
  body_ = nullptr;
  // The old tiles go with the old body, so their entries must go before new rows are recorded.
  tiles_.clear();
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  const auto& v = challenges_->value();
  if (!v.hasData()) {
    body_ = kit::pendingState(v.isError(), theme, l, this);
    layout()->addWidget(body_);
    return;
  }
  const auto me = kx::currentPlayerId(c_);
  const bool narrow = width() < M::narrowWidth;
  // Remembered for resizeEvent, which compares against the width class these tiles were built for.
  lastNarrow_ = narrow;
  auto* w = new QWidget(this);
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, Spacing::s, 0, 0);
  col->setSpacing(Spacing::s);
  // Only mine / all.
  auto* seg = new QHBoxLayout;
  seg->setContentsMargins(Spacing::l, 0, Spacing::l, 0);
  auto* mine = kit::makeChip(l(tx::onlyMine), onlyMine_, {.parent = w, .filter = true, .theme = &theme});
  mine->setObjectName(QStringLiteral("OnlyMine"));
  auto* all = kit::makeChip(l(tx::all), !onlyMine_, {.parent = w, .filter = true, .theme = &theme});
  all->setObjectName(QStringLiteral("AllChallenges"));
  // Switching the filter discards the body this chip sits in. The zero timer lets the click
  // handler return first, and `this` as context drops the call if the list is gone by then.
  connect(mine, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { setOnlyMine(true); }); });
  connect(all, &QPushButton::clicked, this, [this] { QTimer::singleShot(0, this, [this] { setOnlyMine(false); }); });
  seg->addWidget(mine);
  seg->addWidget(all);
  seg->addStretch(1);
  col->addLayout(seg);
  std::vector<const ChallengeBundle*> shown;
  // With no current player "mine" has no meaning, so the filter lets every challenge through.
  for (const auto& b : *v.data)
    if (!onlyMine_ || !me || b.challenge.challengerId == *me || b.challenge.opponentId == *me) shown.push_back(&b);
  const bool dates = tournament_.type == db::TournamentType::championship;
  if (shown.empty()) {
    auto* e = new EmptyState(kit::icons::eventAvailable, dates ? l(tx::emptyTitleDates) : l(tx::emptyTitle),
                             dates ? l(tx::emptyMessageDates) : l(tx::emptyMessage), nullptr, theme, w);
    e->setObjectName(QStringLiteral("NoChallenges"));
    col->addWidget(e, 1);
  } else {
    // Tiles are built as the list scrolls: a club's thousand challenges
    // would otherwise all be built (and torn down) on every change.
    auto* scroll = new kit::LazyColumn(w);
    scroll->setObjectName(QStringLiteral("ChallengeTiles"));
    scroll->column()->setContentsMargins(0, 0, 0, 0);
    scroll->column()->setSpacing(0);
    // Rows are built after this method has returned, while `shown` points into the stream's
    // current value. The row builder therefore shares ownership of its own copies.
    auto bundles = std::make_shared<std::vector<ChallengeBundle>>();
    bundles->reserve(shown.size());
    for (const auto* b : shown) bundles->push_back(*b);
    const QColor divider = theme.divider;
    QPointer<ChallengesList> self(this);
    // Builds row i on demand. The tile is created without a parent and then placed either directly
    // or inside a wrapper with a divider.
    scroll->setRows(
        int(bundles->size()),
        [self, bundles, me, narrow, divider](int i, QWidget* parent) -> QWidget* {
          // A row has to be returned in any case, so an empty widget stands in once the list is
          // gone.
          if (!self) return new QWidget(parent);
          auto* tile = new ChallengeTile(self->c_, (*bundles)[size_t(i)], self->tournament_, me, narrow, nullptr);
          self->tiles_.push_back(tile);
          // The first row has no divider above it: three tiles get two lines.
          if (i == 0) {
            tile->setParent(parent);
            return tile;
          }
          auto* row = new QWidget(parent);
          auto* v = new QVBoxLayout(row);
          v->setContentsMargins(0, 0, 0, 0);
          v->setSpacing(0);
          auto* line = new QFrame(row);
          line->setFixedHeight(1);
          line->setStyleSheet(QStringLiteral("background: %1;").arg(divider.name()));
          v->addWidget(line);
          tile->setParent(row);
          v->addWidget(tile);
          return row;
        },
        nullptr, M::fabSpace);
    col->addWidget(scroll, 1);
  }
  body_ = w;
  layout()->addWidget(w);
}

// ---- tab ----

ChallengesScreen::ChallengesScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), c_(c), accountButton_(accountButton) {
  setObjectName(QStringLiteral("ChallengesScreen"));
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("ChallengesPage")});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, currentAppTheme(), kit::l10n()));
  if (accountButton_) {
    accountButton_->setProperty("kxKeepAction", true);
    page_->addAction(accountButton_);
  }
  fabController_ = new ScrollAwareFabController(this);
  newShortcut_ = new nav::NewShortcutRegistrar(this, {});
  active_ = providers::tournamentProviders(c).activeTournamentProvider();
  // Tournament and read-only changes both lead to the same rebuild, which decides for itself
  // whether the body has to change.
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({active_.get(), &c.readOnlyModeProvider()});
  rebuild();
}

void ChallengesScreen::rebuildNow() { rebuilds_->rebuildNow(); }

// Brings body, button and shortcut in line with the tournament and read-only mode. The body is
// replaced only when its key changes, the button every time.
void ChallengesScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  const auto& av = active_->value();
  tournament_ = av.hasData() ? *av.data : std::nullopt;
  const bool readOnly = c_.readOnlyModeProvider().value().dataOr(false);
  const bool supports = tournament_ && db::typeSupportsChallenges(tournament_->type);
  QString key = !av.hasData() ? (av.isError() ? QStringLiteral("error") : QStringLiteral("loading"))
                : tournament_ ? tournament_->id + QString::number(tournament_->type)
                              : QStringLiteral("none");
  // The key joins id and type, so "t7" with type 1 gives "t71". While it stays the same the list
  // is kept, along with its scroll position, for example when only read-only mode changes.
  if (key != bodyKey_ || !body_) {
    bodyKey_ = key;
    if (body_) discardLater(body_);
    // It points into the body just discarded; only the branch for tournaments with challenges sets
    // it again.
    list_ = nullptr;
    auto* host = page_->bodyWidget();
    if (!av.hasData()) {
      body_ = kit::pendingState(av.isError(), theme, l, host);
    } else if (!tournament_) {
      body_ = new EmptyState(kit::icons::event, l(tx::noActiveTournament), std::nullopt, nullptr, theme, host);
    } else if (supports) {
      list_ = new ChallengesList(c_, *tournament_, host);
      body_ = list_;
    } else {
      body_ = new EmptyState(kit::icons::eventBusy, l(tx::noAppointments), l(tx::noAppointmentsMessage), nullptr, theme,
                             host);
    }
    page_->bodyLayout()->addWidget(body_);
    if (list_)
      if (auto* scroll = list_->findChild<QAbstractScrollArea*>())
        new ScrollAwareFabScope(fabController_, scroll, scroll);
  }
  // Made anew on each rebuild because its label depends on the tournament type and it may no
  // longer be allowed at all.
  if (fab_) {
    discardLater(fab_);
    fab_ = nullptr;
  }
  const bool allowed = supports && !readOnly;
  if (allowed) {
    fab_ = new ScrollAwareFab(
        fabController_, [this] { openCreate(); }, kit::icons::add,
        tournament_->type == db::TournamentType::championship ? tx::newMatchDate : tx::newChallenge, theme, this);
    fab_->setObjectName(QStringLiteral("NewChallengeButton"));
    // The size has to be set before placeFab, which works out the corner from the button's width
    // and height.
    fab_->resize(fab_->sizeHint());
    // A child added to a window already on screen stays hidden until shown, and raising it puts it
    // above the page.
    fab_->show();
    fab_->raise();
    placeFab();
  }
  // An empty function takes the shortcut away, so the key works only while the button is there.
  newShortcut_->setAction(allowed ? std::function<void()>([this] { openCreate(); }) : std::function<void()>());
}

void ChallengesScreen::openCreate() {
  // The tournament is dereferenced below, so it is checked here and not left to the callers.
  if (!tournament_ || !db::typeSupportsChallenges(tournament_->type)) return;
  // No opponent is passed on, so the route receives an empty choice.
  if (auto& r = challengeRoutes().create) r(this, c_, *tournament_, std::nullopt);
}

void ChallengesScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeFab();
}

// Keeps the button in the bottom right corner. In a tab 400 wide, a button of 56 with a margin of
// 16 would start at 328.
void ChallengesScreen::placeFab() {
  // Resize events also arrive while there is no button.
  if (fab_) fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
}

}  // namespace kx::challenges

#include "moc_challenges_screen.cpp"
