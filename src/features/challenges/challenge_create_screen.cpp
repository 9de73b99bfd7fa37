#include "features/challenges/challenge_create_screen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/design/ladder_metrics.h"
#include "core/design/tokens.h"
#include "core/providers/feature_providers.h"
#include "core/providers/session_in_force.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "features/challenges/challenge_rules.h"
#include "shared/widgets/kit.h"
#include "shared/ladder/ladder_support.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/challenges_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/body_states.h"
#include "shared/widgets/unsaved_changes_guard.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/text_bound.h"

namespace kx::challenges {

namespace tx = texts::challenges;
using M = LadderMetrics;

namespace {}  // namespace

ChallengeCreateScreen::ChallengeCreateScreen(providers::ProviderContainer& c, db::Tournament tournament,
                                             std::optional<QString> opponentId, QWidget* parent)
    : QWidget(parent), c_(c), tournament_(std::move(tournament)), opponentId_(std::move(opponentId)) {
  setObjectName(QStringLiteral("ChallengeCreateScreen"));
  challengerId_ = kx::currentPlayerId(c);
  venueId_ = tournament_.venueId;
  slots_ = {defaultSlot(now())};
  const auto& l = kit::l10n();
  guard_ = new UnsavedChangesGuard(this, l);
  connect(guard_, &UnsavedChangesGuard::changed, this, [this] { updateCreate(); });
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("ChallengeCreatePage"), .back = true});
  disconnect(page_->backButton(), nullptr, page_, nullptr);
  connect(page_->backButton(), &QToolButton::clicked, this, [this] { back(); });
  const bool dates = tournament_.type == db::TournamentType::championship;
  page_->setTitle(guard_->unsavedTitle(dates ? l(tx::newMatchDate) : l(tx::newChallenge)));
  shortcut_ = new SaveShortcut(this);
  auto& tp = providers::tournamentProviders(c);
  participants_ = tp.participantsStreamProvider(tournament_.id);
  challenges_ = tp.challengesStreamProvider(tournament_.id);
  matches_ = tp.championshipMatchesProvider(tournament_.id);
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  rebuilds_->watch({participants_.get(), challenges_.get(), matches_.get(),
                    providers::featureProviders(c).venuesFeatureEnabledProvider().get(),
                    providers::venueProviders(c).venuesStreamProvider().get()});
  rebuild();
}

ChallengeCreateScreen::~ChallengeCreateScreen() = default;

QDateTime ChallengeCreateScreen::now() const { return Clock::instance().nowUtc().toLocal().toQDateTime(); }

void ChallengeCreateScreen::rebuildNow() { rebuilds_->rebuildNow(); }

bool ChallengeCreateScreen::hasUnsavedChanges() const { return guard_->hasUnsavedChanges(); }

std::vector<const TournamentWithPlayer*> ChallengeCreateScreen::validOpponents() const {
  if (!challengerId_) return {};
  const auto busy = busyPlayers(kx::dataOf(challenges_), *challengerId_);
  return challengeOpponents(kx::dataOf(participants_), *challengerId_, tournament_.type, busy, kx::dataOf(matches_),
                            Clock::instance().nowUtc());
}

QStringList ChallengeCreateScreen::opponentOptions() const {
  QStringList out;
  for (auto* p : validOpponents()) out << p->participant.playerId;
  return out;
}

QString ChallengeCreateScreen::countText() const { return QString::number(slots_.size()) + QStringLiteral(" / 5"); }

QString ChallengeCreateScreen::summaryText() const {
  const auto& l = kit::l10n();
  for (auto* p : validOpponents())
    if (opponentId_ && *opponentId_ == p->participant.playerId)
      return (slots_.size() == 1 ? l(tx::oneSlot) : QString::number(slots_.size()) + l(tx::nSlots)) + l(tx::summaryTo) +
             db::PlayerDisplayName::displayName(p->player);
  return {};
}

bool ChallengeCreateScreen::createEnabled() const {
  return !summaryText().isEmpty() && !TournamentsRepository::isEnded(tournament_) && !saving_ &&
         guard_->hasUnsavedChanges();
}

void ChallengeCreateScreen::markUnsaved() { guard_->markUnsaved(); }

void ChallengeCreateScreen::updateCreate() {
  const bool on = createEnabled();
  if (createButton_) createButton_->setEnabled(on);
  shortcut_->setSaveAction(on ? std::function<void()>([this] { save(); }) : std::function<void()>());
}

void ChallengeCreateScreen::rebuild() {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  if (body_) discardLater(body_);
  body_ = nullptr;
  createButton_ = nullptr;
  auto* host = page_->bodyWidget();
  const auto& pv = participants_->value();
  if (!pv.hasData()) {
    body_ = kit::pendingState(pv.isError(), theme, l, host);
    page_->bodyLayout()->addWidget(body_);
    updateCreate();
    return;
  }
  if (!challengerId_) {
    auto* w = new QWidget(host);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(Spacing::xxl, Spacing::xxl, Spacing::xxl, Spacing::xxl);
    v->addStretch(1);
    v->addWidget(iconLabel(kit::icons::personOff, 48, &ColorScheme::outline, theme, w), 0, Qt::AlignHCenter);
    v->addSpacing(Spacing::l);
    auto* t = styledLabel(l(tx::noLinkedPlayer), theme.text.bodyLarge, theme, &AppThemeData::textColor, w);
    t->setObjectName(QStringLiteral("NoLinkedPlayer"));
    t->setAlignment(Qt::AlignCenter);
    t->setWordWrap(true);
    v->addWidget(t);
    v->addStretch(1);
    body_ = w;
    page_->bodyLayout()->addWidget(body_);
    updateCreate();
    return;
  }
  const bool dates = tournament_.type == db::TournamentType::championship;
  const auto valid = validOpponents();
  auto* scroll = new QScrollArea(host);
  scroll->setObjectName(QStringLiteral("ChallengeCreateForm"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* form = new QWidget(scroll);
  form->setMaximumWidth(M::maxFormWidth);
  auto* col = new QVBoxLayout(form);
  col->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  col->setSpacing(0);
  auto card = [&](const QString& name, const QColor& bg, char32_t icon, const QColor& iconColor, const QString& title,
                  const QString& subtitle) {
    auto* f = new QFrame(form);
    f->setObjectName(name);
    f->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: %3px; }").arg(name, bg.name()).arg(Radii::chip * 2));
    auto* row = new QHBoxLayout(f);
    row->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, Spacing::m);
    row->addWidget(iconLabel(icon, 24, iconColor, f));
    auto* t = new QVBoxLayout;
    t->addWidget(styledLabel(title, theme.text.titleSmall, theme, &AppThemeData::textColor, f));
    auto* s = styledLabel(subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf, f);
    s->setWordWrap(true);
    t->addWidget(s);
    row->addLayout(t, 1);
    col->addWidget(f);
    col->addSpacing(Spacing::m);
  };
  if (TournamentsRepository::isEnded(tournament_))
    card(QStringLiteral("EndedCard"),
         theme.scheme.errorContainer.isValid() ? theme.scheme.errorContainer : theme.scheme.error,
         kit::icons::eventBusy, theme.scheme.onErrorContainer, l(tx::endedTitle), l(tx::endedSubtitle));

  // Challenger, read only.
  const TournamentWithPlayer* me = nullptr;
  for (const auto& p : *pv.data)
    if (p.participant.playerId == *challengerId_ && p.player.active && !p.player.isGuest.value_or(false)) me = &p;
  col->addWidget(styledLabel(l(tx::challenger), theme.text.labelMedium, theme, onSurfaceVariantOf, form));
  auto* who = styledLabel(me ? QString::number(me->participant.currentPosition) + QStringLiteral(". ") +
                                   db::PlayerDisplayName::displayName(me->player)
                             : QStringLiteral("—"),
                          theme.text.bodyLarge, theme, &AppThemeData::textColor, form);
  who->setObjectName(QStringLiteral("ChallengerField"));
  col->addWidget(who);
  col->addSpacing(Spacing::m);

  if (valid.empty()) {
    card(QStringLiteral("NoOpponentsCard"), surfaceHighestOf(theme), kit::icons::infoFilled, theme.scheme.primary,
         l(tx::noOpponentTitle), l(tx::noOpponentSubtitle));
  } else {
    col->addWidget(styledLabel(l(tx::opponent), theme.text.labelMedium, theme, onSurfaceVariantOf, form));
    auto* box = new QComboBox(form);
    box->setObjectName(QStringLiteral("OpponentField"));
    for (auto* p : valid)
      box->addItem(dates ? db::PlayerDisplayName::displayName(p->player)
                         : QString::number(p->participant.currentPosition) + QStringLiteral(". ") +
                               db::PlayerDisplayName::displayName(p->player),
                   p->participant.playerId);
    box->setCurrentIndex(opponentId_ ? box->findData(*opponentId_) : -1);
    connect(box, &QComboBox::activated, this, [this, box](int i) { setOpponent(box->itemData(i).toString()); });
    col->addWidget(box);
    if (opponentMissing_)
      col->addWidget(styledLabel(l(tx::required), theme.text.bodySmall, theme, &ColorScheme::error, form));
    col->addSpacing(Spacing::m);
  }

  const bool venuesOn = providers::featureProviders(c_).venuesFeatureEnabledProvider()->value().dataOr(false);
  const auto venues = providers::venueProviders(c_).venuesStreamProvider()->value().dataOr({});
  if (venuesOn && !venues.empty()) {
    col->addWidget(styledLabel(l(tx::venue), theme.text.labelMedium, theme, onSurfaceVariantOf, form));
    auto* box = new QComboBox(form);
    box->setObjectName(QStringLiteral("VenueField"));
    box->addItem(l(tx::noVenue), QString());
    for (const auto& v : venues) box->addItem(v.name, v.id);
    const int at = venueId_ ? box->findData(*venueId_) : 0;
    box->setCurrentIndex(at < 0 ? -1 : at);
    connect(box, &QComboBox::activated, this, [this, box](int i) {
      const QString id = box->itemData(i).toString();
      venueId_ = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
      markUnsaved();
    });
    col->addWidget(box);
    col->addSpacing(Spacing::xl - Spacing::xs);
  }

  // The proposed dates.
  auto* head = new QHBoxLayout;
  head->addWidget(styledLabel(l(tx::slotsHeading), theme.text.titleMedium, theme, &AppThemeData::textColor, form), 1);
  auto* count = styledLabel(countText(), theme.text.bodySmall, theme, &ColorScheme::outline, form);
  count->setObjectName(QStringLiteral("SlotCount"));
  head->addWidget(count);
  col->addLayout(head);
  col->addSpacing(Spacing::xs);
  col->addWidget(styledLabel(l(tx::slotsHint), theme.text.bodySmall, theme, &ColorScheme::outline, form));
  col->addSpacing(Spacing::s);
  for (size_t i = 0; i < slots_.size(); ++i) {
    auto* tile = kit::makeButton(kit::ButtonKind::text, QString(),
                                 {.parent = form, .look = kit::ButtonLook::toolkit, .pointer = false});
    tile->setObjectName(QStringLiteral("SlotTile"));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(Spacing::m, Spacing::s, Spacing::s, Spacing::s);
    row->addWidget(iconLabel(kit::icons::event, 20, &ColorScheme::primary, theme, tile));
    const Timestamp at = Timestamp::fromQDateTime(slots_[i]);
    auto* t =
        styledLabel(formatDate(u"yMMMEd", l.language(), at) + QLatin1Char(' ') + formatDate(u"Hm", l.language(), at),
                    theme.text.bodyLarge, theme, &AppThemeData::textColor, tile);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(t, 1);
    auto* del =
        kit::makeIconButton(kit::icons::del, l(tx::deleteLabel),
                            {.parent = tile, .size = 20, .color = deleteIconColor, .look = kit::IconButtonLook::glyph});
    del->setObjectName(QStringLiteral("RemoveSlot"));
    del->setEnabled(slots_.size() >= 2);
    connect(del, &QToolButton::clicked, this, [this, i] { removeSlot(i); });
    row->addWidget(del);
    tile->setMinimumHeight(row->sizeHint().height());
    connect(tile, &QPushButton::clicked, this, [this, i] { editSlot(i); });
    col->addSpacing(Spacing::xs);
    col->addWidget(tile);
    col->addSpacing(Spacing::xs);
  }
  col->addSpacing(Spacing::s);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(Spacing::s);
  const bool room = slots_.size() < 5;
  auto* tomorrow = kit::makeButton(kit::ButtonKind::text, l(tx::tomorrow),
                                   {.icon = kit::icons::twilight, .parent = form, .look = kit::ButtonLook::plain});
  tomorrow->setObjectName(QStringLiteral("TomorrowChip"));
  tomorrow->setEnabled(room);
  connect(tomorrow, &QPushButton::clicked, this, [this] { addTomorrow(); });
  auto* weekend = kit::makeButton(kit::ButtonKind::text, l(tx::weekend),
                                  {.icon = kit::icons::weekend, .parent = form, .look = kit::ButtonLook::plain});
  weekend->setObjectName(QStringLiteral("WeekendChip"));
  weekend->setEnabled(room);
  connect(weekend, &QPushButton::clicked, this, [this] { addWeekend(); });
  auto* add = kit::makeButton(kit::ButtonKind::text, l(tx::addSlot),
                              {.icon = kit::icons::add, .parent = form, .look = kit::ButtonLook::plain});
  add->setObjectName(QStringLiteral("AddSlotButton"));
  add->setEnabled(room);
  connect(add, &QPushButton::clicked, this, [this] { addSlot(); });
  chips->addWidget(tomorrow);
  chips->addWidget(weekend);
  chips->addWidget(add);
  chips->addStretch(1);
  col->addLayout(chips);
  col->addSpacing(Spacing::l);

  col->addWidget(styledLabel(l(tx::notes), theme.text.labelMedium, theme, onSurfaceVariantOf, form));
  auto* notes = new QPlainTextEdit(form);
  notes->setObjectName(QStringLiteral("NotesField"));
  notes->setPlainText(notes_);
  kit::boundText(notes, "challenges", "notes");
  notes->setFixedHeight(QFontMetrics(notes->font()).lineSpacing() * 3 + 2 * Spacing::m);
  connect(notes, &QPlainTextEdit::textChanged, this, [this, notes] {
    QString t = notes->toPlainText();
    if (t.size() > 280) {
      t.truncate(280);
      notes->setPlainText(t);
    }
    notes_ = t;
    markUnsaved();
  });
  col->addWidget(notes);
  col->addWidget(styledLabel(l(tx::notesNote), theme.text.bodySmall, theme, onSurfaceVariantOf, form));
  col->addSpacing(Spacing::s);
  const QString summary = summaryText();
  if (!summary.isEmpty()) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(kit::icons::infoFilled, 18, onSurfaceVariantOf, theme, form));
    row->addSpacing(Spacing::s);
    auto* s = styledLabel(summary, theme.text.bodySmall, theme, onSurfaceVariantOf, form);
    s->setObjectName(QStringLiteral("Summary"));
    row->addWidget(s, 1);
    col->addLayout(row);
    col->addSpacing(Spacing::s);
  }
  if (error_) {
    auto* e = styledLabel(*error_, theme.text.bodyMedium, theme, &ColorScheme::error, form);
    e->setObjectName(QStringLiteral("ErrorText"));
    e->setWordWrap(true);
    col->addWidget(e);
    col->addSpacing(Spacing::m);
  }
  createButton_ = kit::makeButton(kit::ButtonKind::outlined, dates ? l(tx::createDates) : l(tx::create),
                                  {.parent = form, .look = kit::ButtonLook::toolkit, .pointer = false});
  createButton_->setObjectName(QStringLiteral("CreateButton"));
  createButton_->setProperty("filled", true);
  connect(createButton_, &QPushButton::clicked, this, [this] { save(); });
  col->addWidget(createButton_);
  col->addStretch(1);
  kit::centreInScroll(scroll, form);
  body_ = scroll;
  page_->bodyLayout()->addWidget(body_);
  updateCreate();
}

void ChallengeCreateScreen::setOpponent(const std::optional<QString>& id) {
  opponentId_ = id;
  opponentMissing_ = false;
  markUnsaved();
  rebuilds_->rebuildNow();
}

void ChallengeCreateScreen::setNotes(const QString& text) {
  notes_ = text.left(280);
  markUnsaved();
  rebuilds_->schedule();
}

bool ChallengeCreateScreen::refuseSlot(int refusal) {
  const auto& l = kit::l10n();
  const auto r = SlotRefusal(refusal);
  if (r == SlotRefusal::none) return false;
  if (r == SlotRefusal::past || r == SlotRefusal::taken)
    KugelixSnackBar::showOnMessenger(this, r == SlotRefusal::past ? l(tx::slotPast) : l(tx::slotTaken), std::nullopt,
                                     4000, KugelixSnackBarKind::error);
  return true;
}

bool ChallengeCreateScreen::addSlotAt(const QDateTime& at) {
  if (refuseSlot(int(checkNewSlot(slots_, at, now())))) return false;
  slots_.push_back(at);
  std::sort(slots_.begin(), slots_.end());
  markUnsaved();
  rebuilds_->rebuildNow();
  return true;
}

void ChallengeCreateScreen::addTomorrow() { addSlotAt(defaultSlot(now())); }
void ChallengeCreateScreen::addWeekend() { addSlotAt(nextWeekend(now())); }
void ChallengeCreateScreen::addSlot() {
  if (slots_.size() >= 5) return;
  addSlotAt(nextSlotCandidate(slots_, now()));
}

void ChallengeCreateScreen::removeSlot(size_t i) {
  if (slots_.size() < 2 || i >= slots_.size()) return;
  slots_.erase(slots_.begin() + long(i));
  markUnsaved();
  rebuilds_->schedule();
}

bool ChallengeCreateScreen::replaceSlot(size_t i, const QDateTime& at) {
  if (i >= slots_.size()) return false;
  if (refuseSlot(int(checkNewSlot(slots_, at, now(), i)))) return false;
  slots_[i] = at;
  std::sort(slots_.begin(), slots_.end());
  markUnsaved();
  rebuilds_->schedule();
  return true;
}

void ChallengeCreateScreen::editSlot(size_t i) {
  if (i >= slots_.size()) return;
  const QDateTime n = now();
  const QDateTime start = slots_[i] < n ? n : slots_[i];
  QPointer<ChallengeCreateScreen> self(this);
  auto& pickers = kit::pickers();
  if (!pickers.pickDate) return;
  const QTime time(slots_[i].time().hour(), slots_[i].time().minute());
  pickers.pickDate(this, start.date(), n.date(), n.date().addDays(365), [self, i, time](std::optional<QDate> d) {
    if (!self || !d) return;
    auto& pick = kit::pickers().pickTime;
    if (!pick) return;
    const QDate day = *d;
    pick(self, time, [self, i, day](std::optional<QTime> t) {
      if (!self || !t) return;
      self->replaceSlot(i, QDateTime(day, QTime(t->hour(), t->minute())));
    });
  });
}

void ChallengeCreateScreen::back() {
  if (guard_->canPop()) return nav::screenHost().popScreen(this);
  QPointer<ChallengeCreateScreen> self(this);
  guard_->handleUnsavedPop(
      false,
      [self] {
        if (self) self->save();
      },
      [self] {
        if (self) nav::screenHost().popScreen(self);
      });
}

void ChallengeCreateScreen::save() {
  const auto& l = kit::l10n();
  if (saving_) return;
  // The challenger is the member in force at the save: another may have signed in since the screen opened.
  challengerId_ = providers::playerIdInForce(c_);
  const auto valid = opponentOptions();
  if (!opponentId_ || !valid.contains(*opponentId_)) {
    opponentMissing_ = !valid.isEmpty();
    if (opponentMissing_) return rebuilds_->rebuildNow();
  }
  if (!challengerId_ || !opponentId_) {
    error_ = l(tx::noPairing);
    return rebuilds_->rebuildNow();
  }
  const QDateTime n = now();
  if (std::any_of(slots_.begin(), slots_.end(), [&](const QDateTime& s) { return s < n; })) {
    error_ = l(tx::slotPast);
    return rebuilds_->rebuildNow();
  }
  saving_ = true;
  error_.reset();
  updateCreate();
  std::vector<Timestamp> at;
  for (const auto& s : slots_) at.push_back(Timestamp::fromQDateTime(s));
  const QString trimmed = notes_.trimmed();
  try {
    providers::tournamentProviders(c_).challengesRepositoryProvider().create(
        tournament_.id, *challengerId_, *opponentId_, at,
        trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed), venueId_);
  } catch (const StateError& e) {
    saving_ = false;
    const bool dates = tournament_.type == db::TournamentType::championship;
    error_ = e.code() == QLatin1String("challenge_already_open")
                 ? (dates ? l(tx::openPairingDates) : l(tx::openPairing))
                 : friendlyError(l, e);
    return rebuilds_->rebuildNow();
  } catch (const std::exception& e) {
    saving_ = false;
    updateCreate();
    kit::showFailure(this, e);
    return;
  }
  saving_ = false;
  guard_->markSaved();
  nav::screenHost().popScreen(this);
}

}  // namespace kx::challenges

#include "moc_challenge_create_screen.cpp"
