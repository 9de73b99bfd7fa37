#include "features/events/event_pdf.h"

#include <QHash>
#include <QPointer>
#include <algorithm>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/account/future_util.h"
#include "core/providers/provider_container.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/util/name_order.h"
#include "l10n/date_format.h"
#include "shared/widgets/kit.h"
#include "features/events/events_looks.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/events_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx::events {

namespace tx = texts::events;

EventPdfContent EventPdf::content(const db::ClubEvent& event, const db::ClubEventOccurrence& o,
                                  const std::vector<db::ClubEventSignup>& signups,
                                  const std::vector<db::Player>& players, bool checkIn, Language lang) {
  EventPdfContent c;
  c.title = event.title;
  QStringList parts{formatDate(u"yMMMMEEEEd", lang, o.startAt),
                    formatDate(u"Hm", lang, o.startAt) + QStringLiteral("–") + formatDate(u"Hm", lang, o.endAt)};
  const QString place = (o.location ? *o.location : event.location.value_or(QString())).trimmed();
  if (!place.isEmpty()) parts << place;
  c.subtitle = parts.join(QStringLiteral("  ·  "));
  const QHash<QString, QString> names = db::PlayerDisplayName::distinctNames(players);
  const std::pair<int64_t, Text> groups[] = {{db::ClubEventResponse::going, tx::pdfGoing},
                                             {db::ClubEventResponse::maybe, tx::pdfMaybe},
                                             {db::ClubEventResponse::declined, tx::pdfDeclined}};
  for (const auto& [response, heading] : groups) {
    if (checkIn && response == db::ClubEventResponse::declined) continue;
    QStringList list;
    for (const auto& s : signups) {
      if (s.occurrenceId != o.id || s.response != response) continue;
      QString name = names.value(s.playerId, s.playerId);
      const QString comment = s.comment.value_or(QString()).trimmed();
      if (!comment.isEmpty()) name += QStringLiteral(" (") + comment + QLatin1Char(')');
      list << name;
    }
    sortNames(list, lang);
    c.groups.push_back({heading.in(lang), list});
  }
  c.nameLabel = tx::pdfName.in(lang);
  c.checkLabel = tx::pdfHere.in(lang);
  c.checkIn = checkIn;
  return c;
}

void EventPdf::exportPdf(QWidget* context, providers::ProviderContainer& c, const db::ClubEvent& event,
                         const db::ClubEventOccurrence& occurrence, bool checkIn) {
  const auto& l = eventsL10n();
  auto fail = [context](const QString& text) {
    KugelixSnackBar::showOnMessenger(context, text, std::nullopt, 4000, KugelixSnackBarKind::error);
  };
  QFuture<void> job;
  try {
    const auto players = masterDataProviders(c).playersStreamProvider();
    const auto signups = clubLifeProviders(c).clubEventSignupsProvider();
    const auto doc = content(event, occurrence, kit::listOf(signups), kit::listOf(players), checkIn, l.language());
    PdfEventParticipantsArgs args;
    args.delivery = PdfDeliveryLabels{l(tx::pdfSave), l(tx::pdfPreview), l.language()};
    args.locale = l.localeName();
    args.title = doc.title;
    args.subtitle = doc.subtitle;
    args.nameLabel = doc.nameLabel;
    args.checkLabel = doc.checkLabel;
    args.withCheckBoxes = doc.checkIn;
    for (const auto& [heading, names] : doc.groups) args.groups.push_back({heading, names});
    job = PdfExportService::exportEventParticipants(context, std::move(args));
  } catch (const std::exception& e) {
    fail(friendlyError(eventsL10n(), e));
    return;
  }
  QPointer<QWidget> from(context);
  account::whenFinished<void>(job, nullptr, [from, fail](QFuture<void> f) {
    if (auto failure = account::failureOf(f); failure && from) fail(friendlyError(eventsL10n(), failure));
  });
}

}  // namespace kx::events
