// The edit screen's "Termine" tab: a pyramid's demotion deadlines and a club
// championship's round schedule. Both write at once.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "shared/text/friendly_error.h"
#include "core/providers/tournament_providers.h"
#include "core/util/clock.h"
#include "core/util/errors.h"
#include "shared/widgets/kit.h"
#include "features/tournaments/list_load_state.h"
#include "features/tournaments/setup_looks.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/date_format.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/date_time_pickers.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace st = texts::tadminSections;
namespace et = texts::tadminEdit;
namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

namespace {

// Today comes from the app's clock, not straight from the system, so whatever time that clock
// reports also sets the earliest day addDeadline() accepts.
QDate todayLocal() { return Clock::instance().nowLocal().toQDateTime().date(); }

QWidget* card(QWidget* content, const AppThemeData& theme) {
  return new kit::OutlinedBox(QString(), 0, content, theme);
}

}  // namespace

// ---- deadlines ----

std::vector<QWidget*> TournamentEditScreen::deadlinesSection() {
  const auto& l = l10n();
  // A locked tournament still lists its deadlines; it loses the reset and delete buttons, and the
  // add button is shown disabled.
  const bool locked = form_.locked();
  std::vector<QWidget*> out;
  out.push_back(kit::text(l(ct::deadlines), theme_.text.titleSmall, theme_, &ColorScheme::onSurface));
  out.push_back(kit::text(l(ct::deadlinesExpl), theme_.text.bodySmall, theme_, &ColorScheme::outline, true));
  const auto value = deadlines_->value();
  // Without data the section shows a loading or error state in place of rows. The loop below then
  // has an empty list to walk, and the add button can still follow.
  if (!value.hasData()) {
    QPointer<TournamentEditScreen> self(this);
    // This callback is handed over without a receiver object that would disconnect it, so it
    // checks for itself that the screen still exists.
    out.push_back(listLoadState(value.isError(), theme_, [self] {
      if (self) self->deadlines_->reread();
    }));
  }
  for (const auto& d : value.data.value_or(std::vector<db::TournamentDeadline>{})) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("deadlineRow"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(Spacing::s, 0, 0, 0);
    // A deadline counts as processed once it has a processing time. That picks the icon, adds the
    // second line with the date and makes the reset button possible.
    const bool processed = d.processedAt.has_value();
    row->addWidget(
        iconLabel(processed ? kit::icons::checkCircleAlt : kit::icons::eventBusy, 20, onSurfaceVariantOf, theme_, w));
    auto* texts = kit::column(w, 0);
    auto* day = kit::text(formatDate(u"yMMMEd", l.language(), d.deadlineAt.toLocal()), theme_.text.bodyLarge, theme_,
                          &ColorScheme::onSurface, false, texts);
    day->setObjectName(QStringLiteral("deadlineDay"));
    kit::colOf(texts)->addWidget(day);
    if (processed) {
      auto* p = kit::text(l(st::processedPre) + formatDate(u"yMMMEd", l.language(), d.processedAt->toLocal()),
                          theme_.text.bodySmall, theme_, onSurfaceVariantOf, false, texts);
      p->setObjectName(QStringLiteral("deadlineProcessed"));
      kit::colOf(texts)->addWidget(p);
    }
    row->addWidget(texts, 1);
    // The list is a temporary that ends with the loop, so the click handlers need their own copy
    // of the id, not a reference to the row.
    const QString id = d.id;
    if (!locked && processed && offers(QStringLiteral("tournaments.resetDeadline"), true)) {
      auto* reset = kit::makeIconButton(kit::icons::restart, l(st::resetProcessed), {.parent = w, .theme = &theme_});
      reset->setObjectName(QStringLiteral("resetDeadline"));
      connect(reset, &QToolButton::clicked, this, [this, id] { resetDeadline(id); });
      row->addWidget(reset);
    }
    // Unlike reset, delete is not tied to the processed state here; the state is passed on to
    // offers(), which decides.
    if (!locked && offers(QStringLiteral("tournaments.deleteDeadline"), processed)) {
      auto* del = kit::makeIconButton(kit::icons::deleteOutline, QString(),
                                      {.parent = w, .color = deleteIconColor, .theme = &theme_});
      del->setObjectName(QStringLiteral("deleteDeadline"));
      connect(del, &QToolButton::clicked, this, [this, id] { deleteDeadline(id); });
      row->addWidget(del);
    }
    out.push_back(card(w, theme_));
  }
  // Where adding is not offered, the section ends with the rows; this is different from a locked
  // tournament, which keeps the button but disables it.
  if (!offers(QStringLiteral("tournaments.addDeadline"))) return out;
  auto* add =
      kit::makeButton(kit::ButtonKind::outlined, l(ct::addDeadline), {.icon = kit::icons::add, .theme = &theme_});
  add->setObjectName(QStringLiteral("addDeadline"));
  add->setEnabled(!locked);
  connect(add, &QPushButton::clicked, this, [this] { addDeadline(); });
  // The wrapper with its trailing stretch keeps the button at its natural width on the left
  // instead of filling the section.
  auto* wrap = new QWidget;
  auto* wh = new QHBoxLayout(wrap);
  wh->setContentsMargins(0, 0, 0, 0);
  add->setParent(wrap);
  wh->addWidget(add);
  wh->addStretch(1);
  out.push_back(wrap);
  return out;
}

void TournamentEditScreen::addDeadline() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  const QDate t = todayLocal();
  // The picker opens two weeks ahead and accepts today up to 730 days on. With today at 1 March
  // 2025 it proposes 15 March 2025 and ends at 1 March 2027.
  auto day = pickDate(this, t.addDays(14), t, t.addDays(730), l);
  if (!day || !self) return;
  // Noon keeps the moment well away from both ends of the day, so a shift of an hour or two, as
  // with daylight saving, still falls on the picked day.
  const Timestamp at = Timestamp::fromQDateTime(QDateTime(*day, QTime(12, 0))).toLocal();
  try {
    providers::tournamentProviders(c_).tournamentsRepositoryProvider().addDeadline(at, form_.stored.id);
  } catch (const StateError& e) {
    if (!self) return;
    // A second deadline on the same day is refused by the repository with this code and gets its
    // own wording; other state errors take the general text.
    const QString msg =
        e.code() == QStringLiteral("deadline_duplicate_day") ? l(st::duplicateDay) : friendlyError(l, e);
    KugelixSnackBar::show(this, msg, 4000, KugelixSnackBarKind::error);
  }
}

void TournamentEditScreen::deleteDeadline(const QString& id) {
  if (!mayWrite()) return;
  // The deadline and round date writes go straight to the repository, without runWrite(), so the
  // screen's busy state is not raised for them.
  providers::tournamentProviders(c_).tournamentsRepositoryProvider().deleteDeadline(id);
}

void TournamentEditScreen::resetDeadline(const QString& id) {
  if (!mayWrite()) return;
  providers::tournamentProviders(c_).tournamentsRepositoryProvider().resetDeadlineProcessed(id);
}

// ---- round schedule ----

std::vector<QWidget*> TournamentEditScreen::roundDatesSection() {
  const auto& l = l10n();
  std::vector<QWidget*> out;
  out.push_back(kit::text(l(st::roundSchedule), theme_.text.titleSmall, theme_, &ColorScheme::onSurface));
  // Counts as 0 until the participants have loaded, which leaves out the card for phase 1 for that
  // time.
  const int participants = int(participants_->value().valueOr({}).size());
  const PhaseDates dates = phaseDates_->value().valueOr({});
  // Phase 1 exists only from 24 participants on: 23 give the cards 0, 2 and 3, while 24 give 0, 1,
  // 2 and 3.
  std::vector<int64_t> phases{0};
  if (participants >= 24) phases.push_back(1);
  phases.push_back(2);
  phases.push_back(3);
  // Indexed by phase number, not by position in the list, so leaving out phase 1 does not shift
  // the later names. A new phase number needs an entry here.
  const Text* labels[] = {&st::phase0, &st::phase1, &st::phase2, &st::phase3};
  for (int64_t phase : phases) {
    auto* w = kit::column(nullptr, Spacing::xs);
    w->setObjectName(QStringLiteral("phaseCard"));
    auto* name = kit::text(l(*labels[phase]), theme_.text.titleSmall, theme_, &ColorScheme::onSurface, false, w);
    name->setObjectName(QStringLiteral("phaseName"));
    kit::colOf(w)->addWidget(name);
    const auto it = dates.find(phase);
    // Each card has two rows, start first. The flag selects the first or second half of the stored
    // pair, and the click handlers pass it on with the phase.
    for (bool start : {true, false}) {
      std::optional<Timestamp> stored;
      if (it != dates.end()) stored = start ? it->second.first : it->second.second;
      auto* row = new QHBoxLayout;
      auto* label = kit::text(start ? l(et::startShort) : l(et::endShort), theme_.text.bodyMedium, theme_,
                              &ColorScheme::onSurface, false, w);
      label->setFixedWidth(52);
      row->addWidget(label);
      auto* b = kit::makeButton(kit::ButtonKind::text,
                                stored ? formatDate(u"yMMMd", l.language(), stored->toLocal()) : l(lt::notFound),
                                {.icon = kit::icons::calendar, .parent = w, .theme = &theme_});
      b->setObjectName(start ? QStringLiteral("phaseStart") : QStringLiteral("phaseEnd"));
      connect(b, &QPushButton::clicked, this, [this, phase, start] { pickRoundDate(phase, start); });
      row->addWidget(b);
      // Clearing is possible only for a date that is set, and only for a manager. It skips the
      // picker and hands an empty value to setRoundDate().
      if (stored && manager()) {
        auto* clear = kit::makeIconButton(kit::icons::clear, l(ct::clearDate), {.parent = w, .theme = &theme_});
        clear->setObjectName(start ? QStringLiteral("clearPhaseStart") : QStringLiteral("clearPhaseEnd"));
        connect(clear, &QToolButton::clicked, this, [this, phase, start] { setRoundDate(phase, start, std::nullopt); });
        row->addWidget(clear);
      }
      row->addStretch(1);
      kit::colOf(w)->addLayout(row);
    }
    out.push_back(card(w, theme_));
  }
  return out;
}

void TournamentEditScreen::pickRoundDate(int64_t phase, bool start) {
  if (!mayWrite()) return;
  const PhaseDates dates = phaseDates_->value().valueOr({});
  std::optional<Timestamp> stored;
  if (auto it = dates.find(phase); it != dates.end()) stored = start ? it->second.first : it->second.second;
  // Without a stored date the picker opens on the tournament's staged start day, so a start that
  // was changed but not saved already counts.
  const QDate initial = (stored ? *stored : form_.cur.startDate).toLocal().toQDateTime().date();
  QPointer<TournamentEditScreen> self(this);
  auto day = pickDate(this, initial, QDate(2000, 1, 1), QDate(2100, 1, 1), l10n());
  if (!day || !self) return;
  // A round date means a whole day and is stored as local midnight, unlike a deadline, which is
  // stored at noon.
  setRoundDate(phase, start, Timestamp::fromQDateTime(QDateTime(*day, QTime(0, 0))).toLocal());
}

// The repository takes start and end together, so the half that is not being changed is read back
// and sent along. With 3 May to 10 May stored, clearing the end writes 3 May and none.
void TournamentEditScreen::setRoundDate(int64_t phase, bool start, std::optional<Timestamp> value) {
  if (!mayWrite()) return;
  const PhaseDates dates = phaseDates_->value().valueOr({});
  std::pair<std::optional<Timestamp>, std::optional<Timestamp>> pair;
  // A phase without an entry keeps the empty pair, so its first date is written with the other
  // half unset.
  if (auto it = dates.find(phase); it != dates.end()) pair = it->second;
  (start ? pair.first : pair.second) = value;
  providers::tournamentProviders(c_).championshipRepositoryProvider().setPhaseDate(
      form_.stored.id, form_.stored.organizationId, phase, pair.first, pair.second);
}

}  // namespace kx
