/*
 * Gathers a tournament's shifts, signups and player names, turns them into timetable days or list
 * groups, and hands them to PdfExportService with labels in the current language. Both exports
 * pass their preparation as a callback to run, which starts it at once and reports failures from
 * either the preparation or the returned future. No state is kept between exports.
 */
#include "features/helpers/helper_pdf.h"

#include <QHash>
#include <QPointer>

#include "shared/text/friendly_error.h"
#include "core/account/future_util.h"
#include "core/db/display_names.h"
#include "core/helpers/helper_pdf_data.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "shared/widgets/kit.h"
#include "features/helpers/helper_common.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/helpers_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx::helpers {

namespace ht = texts::helpers;

namespace {

struct RosterNow {
  std::vector<db::HelperSlot> shifts;
  std::vector<db::HelperSlotSignup> signups;
  QHash<QString, QString> names;
};

// Reads the three lists once, so a later roster change does not alter the result. Names are made
// distinct over the whole player list, not just over the players signed up.
RosterNow rosterNow(providers::ProviderContainer& c, const QString& tournamentId) {
  auto& club = providers::clubLifeProviders(c);
  RosterNow r;
  r.shifts = kit::listOf(club.helperSlotsProvider(tournamentId));
  r.signups = kit::listOf(club.helperSlotSignupsProvider(tournamentId));
  r.names =
      db::PlayerDisplayName::distinctNames(kit::listOf(providers::masterDataProviders(c).playersStreamProvider()));
  return r;
}

void run(QWidget* context, const std::function<QFuture<void>()>& start) {
  // The job can outlive the widget; once the widget is gone the guarded pointer is null and the
  // error message is dropped.
  QPointer<QWidget> from(context);
  auto fail = [from](const QString& text) {
    if (from)
      KugelixSnackBar::showOnMessenger(from, helpersL10n()(ht::pdfFailed).arg(text), std::nullopt, 4000,
                                       KugelixSnackBarKind::error);
  };
  QFuture<void> job;
  // An exception thrown while collecting data or starting the job never reaches the future, so it
  // is caught here and no completion handler is attached.
  try {
    job = start();
  } catch (const std::exception& e) {
    fail(friendlyError(helpersL10n(), e));
    return;
  }
  account::whenFinished<void>(job, nullptr, [fail](QFuture<void> f) {
    if (auto failure = account::failureOf(f)) fail(friendlyError(helpersL10n(), failure));
  });
}

}  // namespace

void HelperPdf::exportGrid(QWidget* context, providers::ProviderContainer& c, const db::Tournament& tournament) {
  // Capturing by reference works because run calls this before it returns; whatever the job needs
  // afterwards has to travel in args.
  run(context, [&] {
    const auto& l = helpersL10n();
    const auto r = rosterNow(c, tournament.id);
    PdfHelperGridArgs args;
    args.delivery = PdfDeliveryLabels{l(ht::pdfSave), l(ht::pdfPreview), l.language()};
    args.locale = l.localeName();
    args.tournament = tournament;
    args.labels = PdfHelperTimetableLabels{l(ht::pdfTitle)};
    args.days = helperGridDays(l, r.shifts, r.signups, r.names);
    return PdfExportService::exportHelperGrid(context, std::move(args));
  });
}

void HelperPdf::exportList(QWidget* context, providers::ProviderContainer& c, const db::Tournament& tournament) {
  run(context, [&] {
    const auto& l = helpersL10n();
    const auto r = rosterNow(c, tournament.id);
    PdfHelperListArgs args;
    args.delivery = PdfDeliveryLabels{l(ht::pdfSave), l(ht::pdfPreview), l.language()};
    args.locale = l.localeName();
    args.tournament = tournament;
    args.labels =
        PdfHelperListLabels{l(ht::pdfTitle), l(ht::pdfTime), l(ht::pdfTask), l(ht::pdfLocation), l(ht::pdfHelpers)};
    // Built from the same snapshot fields as the timetable's days, only grouped differently.
    args.groups = helperListGroups(l, r.shifts, r.signups, r.names);
    return PdfExportService::exportHelperList(context, std::move(args));
  });
}

}  // namespace kx::helpers
