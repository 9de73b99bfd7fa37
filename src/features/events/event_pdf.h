#pragma once
// A date's participant list or attendance list: the groups of names and the
// labels, laid out, previewed and saved by the PDF service.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/db/tables/club_event_occurrences.h"
#include "core/db/tables/club_event_signups.h"
#include "core/db/tables/club_events.h"
#include "core/db/tables/players.h"
#include "l10n/text.h"

class QWidget;

namespace kx::providers {
class ProviderContainer;
}

namespace kx::events {

struct EventPdfContent {
  QString title;
  QString subtitle;
  std::vector<std::pair<QString, QStringList>> groups;  // heading, names
  QString nameLabel;
  QString checkLabel;
  bool checkIn = false;
};

class EventPdf {
 public:
  // Going, maybe and (participant list only) declined, each in the order of
  // the document's language; a comment follows its name in parentheses.
  static EventPdfContent content(const db::ClubEvent& event, const db::ClubEventOccurrence& occurrence,
                                 const std::vector<db::ClubEventSignup>& signups,
                                 const std::vector<db::Player>& players, bool checkIn, Language lang);
  // Shows the preview; failures appear as an error notice.
  static void exportPdf(QWidget* context, providers::ProviderContainer& c, const db::ClubEvent& event,
                        const db::ClubEventOccurrence& occurrence, bool checkIn);
};

}  // namespace kx::events
