/*
 * Gathers what the attendance list and the tips sheet need and hands it to PdfExportService. For
 * the attendance list, the print function first makes sure there are participants, asks for a
 * layout if the tournament is played in teams, and only then collects the arguments. Participants,
 * teams and club come from the providers' current values, directors and users straight from the
 * repositories. The functions that build arguments show nothing themselves.
 */
#include "features/turnier/registration_prints.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/turnier_providers.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace rt = texts::turnierRegistration;

namespace {
// The stream's participants once loaded; read from the store while nobody
// holds the stream yet (a print menu away from the registration desk).
std::vector<TournamentWithPlayer> currentParticipants(providers::ProviderContainer& c, const QString& tournamentId) {
  const auto& v = tournamentProviders(c).participantsStreamProvider(tournamentId)->value();
  // A loaded but empty stream counts as an answer too; the store is asked only when there is no
  // data at all.
  if (v.hasData()) return *v.data;
  return tournamentProviders(c).tournamentsRepositoryProvider().getParticipants(tournamentId);
}
}  // namespace

// None when nobody is registered. teamRows is only a wish: outside team mode it is dropped.
std::optional<AttendanceListArgs> attendanceListArgs(providers::ProviderContainer& c, const db::Tournament& t,
                                                     bool teamRows) {
  const auto& l = kit::l10n();
  auto participants = currentParticipants(c, t.id);
  if (participants.empty()) return std::nullopt;
  AttendanceListArgs a;
  a.delivery = PdfDeliveryLabels::standard(l.language());
  a.labels = AttendanceListLabels::forLanguage(l.language());
  a.locale = l.localeName();
  a.tournament = t;
  // Read from the store now: the streams may not have loaded when the print
  // is asked for straight after opening.
  auto& users = masterDataProviders(c).usersRepositoryProvider();
  const auto directors = tournamentProviders(c).tournamentsRepositoryProvider().watchDirectorsForTournament(t.id);
  for (const auto& d : directors->current()) {
    const auto u = users.findById(d.userId);
    // A director whose user no longer exists is left out of the list.
    if (!u) continue;
    QString name = u->username;
    // Only the first letter is raised: "anna" becomes "Anna". The check is needed because an empty
    // name has no first character.
    if (!name.isEmpty()) name[0] = name[0].toUpper();
    a.directors << name;
  }
  // With no director found, the user who created the tournament stands in, if still known.
  if (a.directors.isEmpty() && t.createdByUserId)
    if (const auto u = users.findById(*t.createdByUserId)) a.directors << db::UserDisplayName::displayUsername(*u);
  // An unset variant counts as 0 and an unset team size as 1: type 4 with no variant and size 2 is
  // team mode, with no size it is not. printTournamentAttendanceList repeats this condition to
  // decide whether to ask for the layout, so change both together.
  const bool teamMode = t.type == 4 && t.variant.value_or(0) == 0 && t.teamSize.value_or(1) > 1;
  a.grouped = teamMode;
  a.teamRows = teamMode && teamRows;
  if (teamMode) {
    for (const auto& team : turnierProviders(c).turnierTeamsProvider(t.id)->value().valueOr({})) {
      const QString n = team.name ? team.name->trimmed() : QString();
      // Every team gets its number, but only one with a visible name gets a name entry: a team 3
      // named with blanks is listed under its number alone.
      if (!n.isEmpty()) a.teamNames.insert(team.id, n);
      a.teamNumbers.insert(team.id, team.teamNo);
    }
  }
  // The value is itself optional, so "not loaded" and "no current club" both end as none, giving
  // an empty organizer name and no logo.
  const auto org = c.currentOrganizationProvider()->value().valueOr(std::nullopt);
  a.organizerName = org ? org->name : QString();
  if (org) a.organizerLogo = decodePlayerPhoto(org->logoData);
  a.participants = std::move(participants);
  return a;
}

// False for the grouped layout, true for team rows, none when cancelled. Callers must tell false
// from none.
std::optional<bool> askAttendanceLayout(QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = kit::l10n();
  return showAppDialog<bool>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("AttendanceLayoutDialog"));
    w->setMinimumWidth(320);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::m);
    col->addWidget(kit::text(l(rt::printListTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    col->addWidget(kit::muted(l(rt::printListQuestion), theme, true, w));
    auto* grouped = kit::makeButton(kit::ButtonKind::tonal, l(rt::layoutGrouped), {.parent = w, .theme = &theme});
    grouped->setObjectName(QStringLiteral("layoutGrouped"));
    auto* rows = kit::makeButton(kit::ButtonKind::tonal, l(rt::layoutTeamRows), {.parent = w, .theme = &theme});
    rows->setObjectName(QStringLiteral("layoutTeamRows"));
    col->addWidget(grouped);
    col->addWidget(rows);
    d.addButton(l(rt::cancel), AppDialog::Button::plain);
    QObject::connect(grouped, &QPushButton::clicked, &d, [&d] { d.finish(false); });
    QObject::connect(rows, &QPushButton::clicked, &d, [&d] { d.finish(true); });
    return w;
  });
}

void printTournamentAttendanceList(QWidget* context, providers::ProviderContainer& c, const db::Tournament& t) {
  const auto& l = kit::l10n();
  // Checked before the layout question, so nobody is asked how to print an empty list.
  if (currentParticipants(c, t.id).empty()) {
    KugelixSnackBar::show(context, l(rt::noneToExport), 4000, KugelixSnackBarKind::info);
    return;
  }
  bool teamRows = false;
  if (t.type == 4 && t.variant.value_or(0) == 0 && t.teamSize.value_or(1) > 1) {
    // The dialog waits in an event loop, during which the context widget may be destroyed. The
    // references c and t are used afterwards as well, so the caller must keep both alive until
    // this returns.
    QPointer<QWidget> self(context);
    const auto choice = askAttendanceLayout(context);
    // Tests for a missing answer, not for false, which is the grouped layout.
    if (!choice || !self) return;
    teamRows = *choice;
  }
  // Participants are read again here; if the last one was removed while the dialog was open, there
  // are no arguments and nothing is exported.
  if (auto args = attendanceListArgs(c, t, teamRows)) PdfExportService::exportAttendanceList(context, std::move(*args));
}

// Works without a current club too: the name is then empty and the logo stays unset.
PdfFirstTournamentTipsArgs firstTournamentTipsArgs(providers::ProviderContainer& c) {
  const auto& l = kit::l10n();
  PdfFirstTournamentTipsArgs a;
  a.delivery = PdfDeliveryLabels::standard(l.language());
  a.title = l(rt::tipsTitle);
  const auto org = c.currentOrganizationProvider()->value().valueOr(std::nullopt);
  a.organizationName = org ? org->name : QString();
  if (org) a.logo = decodePlayerPhoto(org->logoData);
  return a;
}

void printFirstTournamentTips(QWidget* context, providers::ProviderContainer& c) {
  PdfExportService::exportFirstTournamentTips(context, firstTournamentTipsArgs(c));
}

}  // namespace kx
