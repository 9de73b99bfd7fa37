// The edit screen's actions on the whole tournament: archive, trash,

#include "shared/navigation/tournament_routes.h"
// duplicate, clear a ladder's history, reset a championship, print, export
// the participants and open the entry fee sheet.
#include <QMenu>

#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "features/tournaments/entry_fee_screen.h"
#include "features/tournaments/participant_csv_export.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "features/tournaments/setup_looks.h"
#include "features/tournaments/tournament_docs.h"
#include "features/tournaments/tournament_edit_screen.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_admin_texts.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/unsaved_changes_guard.h"

namespace kx {

namespace at = texts::tadminActions;
namespace st = texts::tadminSections;
namespace et = texts::tadminEdit;
namespace ct = texts::tsetupCreate;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

namespace {}

// Builds a fresh menu from the current form on each call, owned by the screen. A narrow screen
// gets two extra entries: the advanced switch on top and, while the form is not locked, archive.
// The string set as each action's data identifies it independently of the translated label.
QMenu* TournamentEditScreen::buildMoreMenu() {
  const auto& l = l10n();
  const bool n = narrow();
  auto* m = new QMenu(this);
  m->setObjectName(QStringLiteral("editMoreMenu"));
  const QColor ic = theme_.scheme.onSurface;
  if (n) {
    QAction* adv = m->addAction(l(ct::advanced));
    adv->setData(QStringLiteral("advanced"));
    adv->setCheckable(true);
    adv->setChecked(form_.advanced);
    connect(adv, &QAction::triggered, this, [this] {
      // Flips the form's own flag instead of reading the action's check mark; the two agree
      // because the mark was set from this flag when the menu was built.
      form_.advanced = !form_.advanced;
      scheduleRebuild();
    });
    m->addSeparator();
  }
  // The helper captures locals by reference, which is fine only because it is called before this
  // method returns. The callback itself is moved into the connection and so outlives the helper.
  auto entry = [&](char32_t icon, const QString& label, const char* value, std::function<void()> run) {
    QAction* a = m->addAction(glyphIcon(icon, ic, 18), label);
    a->setData(QLatin1String(value));
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  };
  entry(kit::icons::print, l(at::registrationList), "printAttendance", [this] { printAttendanceList(); });
  entry(kit::icons::description, l(at::docs), "printDocs", [this] { printDocs(); });
  // Locked means a staged status of 4 or 5, so a menu built after archive() has succeeded no
  // longer offers the entry.
  if (n && !form_.locked()) {
    m->addSeparator();
    entry(kit::icons::archive, l(st::archive), "archive", [this] { archive(); });
  }
  m->addSeparator();
  entry(kit::icons::download, l(at::exportParticipants), "export", [this] { exportParticipants(); });
  return m;
}

// Runs one of the actions' writes behind the busy state. A failure is shown and
// gives false, as does the screen going away meanwhile.
bool TournamentEditScreen::runWrite(const std::function<void()>& write) {
  // The guard is tested after the write and before any member is touched, because busy_ is part of
  // the screen that may be gone by then.
  QPointer<TournamentEditScreen> self(this);
  busy_ = true;
  updateAppBar();
  try {
    write();
  } catch (const std::exception& e) {
    if (!self) return false;
    busy_ = false;
    KugelixSnackBar::show(this, friendlyError(l10n(), e), 4000, KugelixSnackBarKind::error);
    changed();
    return false;
  }
  if (!self) return false;
  // Success only lowers the flag. The caller has to follow with changed(), or leave the screen,
  // for the display to catch up; the failure path calls changed() itself. After false, a caller
  // must return without using the screen.
  busy_ = false;
  return true;
}

void TournamentEditScreen::archive() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  // The order of the test matters: the question runs first, and only then is the guard read, so a
  // screen destroyed while the question was open is noticed.
  if (!kit::confirmNow(this, {l(at::archiveQuestion), QString(), l(lt::cancel), l(st::archive)}) || !self) return;
  auto& repo = providers::tournamentProviders(c_).tournamentsRepositoryProvider();
  if (!runWrite([&] { repo.archive(form_.stored.id); })) return;
  // The stored row now says completed; the staged status follows without reloading.
  form_.cur.status = 4;
  // Baseline and staged value move together, so dirty() does not report the archiving as an
  // unsaved change.
  form_.orig.status = 4;
  // formatEditable() reads the stored status, not the staged one, so this copy has to follow as
  // well.
  form_.stored.status = 4;
  ++statusFieldVersion_;
  changed();
}

void TournamentEditScreen::deleteTournament() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  // The message goes to the window because this screen closes right after it. The window has its
  // own guard, with the screen as the fallback host.
  QPointer<QWidget> host(window());
  if (!kit::confirmNow(this, {l(et::deleteTip), l(at::trashQuestion), l(lt::cancel), l(et::deleteTip), true}) || !self)
    return;
  auto& repo = providers::tournamentProviders(c_).tournamentsRepositoryProvider();
  if (!runWrite([&] { repo.moveToTrash(form_.stored.id); })) return;
  KugelixSnackBar::show(host ? host.data() : this, l(at::trashed), 4000, KugelixSnackBarKind::success);
  guard_->markSaved();  // the tournament is gone; nothing is left to save
  close();
}

void TournamentEditScreen::duplicateTournament() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  if (!kit::confirmNow(this, {l(et::duplicateTip), l(at::duplicateQuestion), l(lt::cancel), l(et::duplicateTip)}) ||
      !self)
    return;
  const auto user = c_.authServiceProvider().currentUser();
  auto& repo = providers::tournamentProviders(c_).tournamentsRepositoryProvider();
  // Filled inside the write, so creating the copy and reading it back share one busy state and one
  // error path.
  std::optional<db::Tournament> copy;
  if (!runWrite([&] {
        const QString id = repo.duplicateTournament(
            form_.stored.id, user ? std::optional<QString>(user->id) : std::nullopt, l(at::copySuffix));
        copy = repo.findById(id);
      }))
    return;
  KugelixSnackBar::show(window(), l(at::duplicated), 4000, KugelixSnackBarKind::success);
  // The duplicate was written but its row was not found: there is nothing to open, so this screen
  // stays and only refreshes.
  if (!copy) {
    changed();
    return;
  }
  // The copy takes this screen's place: going back does not return to the source.
  guard_->markSaved();
  setupServices().replacePage(this, new TournamentEditScreen(c_, *copy));
}

void TournamentEditScreen::clearHistory() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  if (!kit::confirmNow(this, {l(st::clearHistory), l(at::clearQuestion), l(lt::cancel), l(at::deleteButton), true}) ||
      !self)
    return;
  auto& repo = providers::tournamentProviders(c_).gamesRepositoryProvider();
  if (!runWrite([&] { repo.clearHistory(form_.stored.id); })) return;
  // Games are not part of the form, so staged edits survive this action and no baseline has to
  // move.
  KugelixSnackBar::show(this, l(at::historyCleared), 4000, KugelixSnackBarKind::success);
  changed();
}

void TournamentEditScreen::resetChampionship() {
  if (!mayWrite()) return;
  const auto& l = l10n();
  QPointer<TournamentEditScreen> self(this);
  if (!kit::confirmNow(this, {l(st::reset), l(at::resetQuestion), l(lt::cancel), l(st::reset), true}) || !self) return;
  auto& repo = providers::tournamentProviders(c_).championshipRepositoryProvider();
  if (!runWrite([&] { repo.resetToGroupStage(form_.stored.id); })) return;
  KugelixSnackBar::show(this, l(at::wasReset), 4000, KugelixSnackBarKind::success);
  changed();
}

void TournamentEditScreen::printAttendanceList() {
  // Works from the stored row, not from the staged values: a name typed but not yet saved does not
  // reach the list. printDocs() and exportParticipants() pass the same row.
  nav::runTournamentAction(QStringLiteral("attendanceListPdf"), this, c_, form_.stored);
}

void TournamentEditScreen::printDocs() { printTournamentDocs(this, c_, form_.stored); }

void TournamentEditScreen::exportParticipants() {
  // Participants that have not loaded count as an empty list.
  const auto participants = participants_->value().valueOr({});
  // Stays empty for every type but 4, the only one whose teams are looked up for the export.
  QHash<QString, QString> names;
  if (form_.stored.type == 4)
    names = participantsCsvTeamNames(
        form_.stored, providers::turnierProviders(c_).turnierTeamsProvider(form_.stored.id)->value().valueOr({}));
  exportParticipantsCsv(this, l10n(), participants, names, form_.stored);
}

void TournamentEditScreen::openEntryFee() { showEntryFeeManager(this, c_, form_.stored); }

}  // namespace kx
