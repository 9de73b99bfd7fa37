/*
 * Lets the member choose which documents to print and gathers what they contain.
 * printTournamentDocs() runs the dialog, then buildArgs() joins the choice with the tournament's
 * rules, explanations and card names, and setupServices() receives the result for export. The
 * helpers for rows and cards take their data as arguments, while buildArgs() reads the providers'
 * present values and puts an empty one in place of any that is not available.
 */
#include "features/tournaments/tournament_docs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/turnier/system_table.h"
#include "core/db/display_names.h"
#include "core/photos/player_photo_storage.h"
#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "features/tournaments/setup_looks.h"
#include "shared/turnier_setup/tie_break_field.h"
#include "core/tournament_config/tournament_labels.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "core/providers/tournament_providers.h"
#include "core/providers/venue_providers.h"
#include "core/providers/turnier_providers.h"

namespace kx {

namespace dk = texts::tsetupDocs;
namespace lt = texts::tsetupLabels;
namespace wt = texts::tsetupWizard;
using namespace tsetup;

namespace docs {

// Text that is no int, such as a blank or too large a number, gives the fallback, and the result
// is brought into 1 to `max`. With fallback 34 and max 200, "" gives 34, "0" gives 1 and "500"
// gives 200. `max` must be at least 1, because std::clamp is undefined for reversed bounds.
int countFromText(const QString& text, int fallback, int max) {
  bool ok = false;
  int v = text.trimmed().toInt(&ok);
  if (!ok) v = fallback;
  return std::clamp(v, 1, max);
}

// Builds caption and value pairs in the order they are added. Columns that are null take a default
// first, so a bare tournament shows team size 1, system 0 and no time limit.
Pairs rulesRows(const AppLocalizations& l, const db::Tournament& t) {
  const int64_t teamSize = t.teamSize.value_or(1);
  const int64_t system = t.tournamentSystem.value_or(0);
  const int64_t variant = t.variant.value_or(0);
  const int64_t rounds = t.rounds.value_or(0);
  const int64_t limit = t.roundTimeLimit.value_or(0);
  const int64_t points = t.pointsToWin.value_or(13);
  const int tieBreak = int(t.tieBreak.value_or(0));
  const bool super = variant == 1;
  Pairs rows;
  rows.push_back({l(lt::formatCaption), teamSizeLabel(l, teamSize)});
  rows.push_back({l(lt::systemCaption), systemName(l, system, super)});
  rows.push_back({l(lt::variantCaption), tournamentVariantLabel(l, super ? 1 : 0)});
  // The list for variant 1 has no tie-break row. Otherwise Buchholz, where the system has it on,
  // is put in front of the tie-break name with an arrow.
  if (!super) {
    QString tb = TieBreakField::labelFor(l, tieBreak);
    if (systemRow(system).buchholzOn(t.swissBuchholz))
      tb = l(texts::tsetupCreate::buchholz) + QStringLiteral(" → ") + tb;
    rows.push_back({l(texts::tsetupFields::tbField), tb});
  }
  if (rounds > 0) rows.push_back({l(lt::roundsCaption), QString::number(rounds)});
  rows.push_back({l(lt::timeLimitCaption),
                  limit < 1 ? l(lt::noLimit) : QString::number(limit) + QLatin1Char(' ') + l(lt::minuteUnit)});
  // An estimate that needs both numbers, with a fifth added to the pure playing time: 5 rounds of
  // 40 minutes give 5 × 40 × 1.2 / 60 = 4.0 hours, written with the locale's decimal sign.
  if (limit > 0 && rounds > 0)
    rows.push_back({l(dk::playingTime), QStringLiteral("ca. ") +
                                            l.locale().toString(double(rounds) * double(limit) * 1.2 / 60.0, 'f', 1) +
                                            QStringLiteral(" h")});
  // 13 is also what a missing value becomes, so the row appears only for a different target.
  if (points != 13) rows.push_back({l(lt::pointsToWin), QString::number(points)});
  return rows;
}

// Reads system and variant with the same defaults as rulesRows(), so the headings here match the
// names in that list.
Pairs explanations(const AppLocalizations& l, const db::Tournament& t) {
  const int64_t system = t.tournamentSystem.value_or(0);
  const bool super = t.variant.value_or(0) == 1;
  return {{systemName(l, system, super), systemExplanation(l.language(), system, super)},
          {tournamentVariantLabel(l, super ? 1 : 0), super ? l(dk::superExpl) : l(dk::formeeExpl)}};
}

// Teams decide the cards if there is at least one without a round number; the participants are
// then only a source of names. Otherwise each participant off the waiting list gets a card, and
// with neither the result is empty.
std::vector<TournamentDocsCardEntry> cardEntries(const std::vector<db::TournamentTeam>& teams,
                                                 const std::vector<TournamentWithPlayer>& participants) {
  std::vector<db::TournamentTeam> fixed;
  for (const auto& t : teams)
    if (!t.roundNo) fixed.push_back(t);
  std::stable_sort(fixed.begin(), fixed.end(), [](const auto& a, const auto& b) { return a.teamNo < b.teamNo; });
  std::vector<TournamentDocsCardEntry> out;
  if (!fixed.empty()) {
    QHash<QString, QString> listNames;
    for (const auto& p : participants) listNames.insert(p.player.id, db::PlayerDisplayName::listName(p.player));
    for (const auto& t : fixed) {
      QString n = t.name.value_or(QString()).trimmed();
      // A team without a name (every team of a singles tournament) is named
      // by its players, so that its card can be handed to them.
      if (n.isEmpty()) {
        QStringList members;
        // The team's own id list comes first, and the participants' teamId is used only when that
        // list is blank. Ids are trimmed, so "a, b" works, and an id with no known name is passed
        // over.
        if (t.memberIds && !t.memberIds->trimmed().isEmpty()) {
          for (const auto& id : t.memberIds->split(QLatin1Char(',')))
            if (const QString m = listNames.value(id.trimmed()); !m.isEmpty()) members << m;
        } else {
          for (const auto& p : participants)
            if (p.participant.teamId == t.id) members << listNames.value(p.player.id);
        }
        n = members.join(QStringLiteral(" / "));
      }
      // No name and no known members leave a numbered card such as "Team 3", with none as its
      // second value.
      if (!n.isEmpty()) out.push_back({n, n});
      else out.push_back({QStringLiteral("Team ") + QString::number(t.teamNo), std::nullopt});
    }
    return out;
  }
  for (const auto& p : participants) {
    if (p.participant.waitlisted.value_or(false)) continue;
    const QString n = db::PlayerDisplayName::listName(p.player);
    out.push_back({n, n});
  }
  return out;
}

TournamentDocumentsArgs buildArgs(providers::ProviderContainer& c, const db::Tournament& t,
                                  const TournamentDocsSelection& s, const AppLocalizations& l) {
  TournamentDocumentsArgs r;
  r.delivery = PdfDeliveryLabels::standard(l.language());
  r.labels = TournamentDocsLabels::forLanguage(l.language());
  r.locale = l.localeName();
  const auto org = c.currentOrganizationProvider()->value().valueOr(std::nullopt);
  if (t.venueId)
    for (const auto& v : venueProviders(c).venuesStreamProvider()->value().valueOr({}))
      if (v.id == *t.venueId) {
        r.venueName = v.name;
        break;
      }
  r.organizerName = org ? org->name : QString();
  if (org) r.organizerLogo = decodePlayerPhoto(org->logoData);
  const int64_t rounds = t.rounds.value_or(0);
  r.rounds = rounds > 0 ? int(rounds) : 6;
  r.explanations = explanations(l, t);
  r.rules = rulesRows(l, t);
  std::vector<db::TournamentTeam> teams;
  std::vector<TournamentWithPlayer> participants;
  // For a row with this id nothing is looked up, so both lists stay empty and cardEntries()
  // returns no cards.
  if (t.id != QLatin1String("draft")) {
    teams = turnierProviders(c).turnierTeamsProvider(t.id)->value().valueOr({});
    participants = tournamentProviders(c).participantsStreamProvider(t.id)->value().valueOr({});
  }
  r.cardEntries = cardEntries(teams, participants);
  r.selection = s;
  r.tournament = t;
  return r;
}

std::optional<TournamentDocsSelection> showDocsDialog(QWidget* parent) {
  const auto& l = tsetup::l10n();
  const auto& theme = currentAppTheme();
  return showAppDialog<TournamentDocsSelection>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TournamentDocsDialog"));
    w->setFixedWidth(380);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::s);
    col->addWidget(kit::text(l(dk::dialogTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    auto digits = [](QLineEdit* e) {
      // The pattern also accepts an empty field, which is why countFromText() needs its fallback.
      e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
      e->setInputMethodHints(Qt::ImhDigitsOnly);
    };
    auto* cover = new QCheckBox(l(dk::coverSheet), w);
    cover->setObjectName(QStringLiteral("docsCover"));
    // Qt reads a single & in a button text as the mark of a shortcut key and hides it; doubled, it
    // is shown.
    auto* rules = new QCheckBox(QString(l(dk::scoringRules)).replace(QLatin1Char('&'), QStringLiteral("&&")), w);
    rules->setObjectName(QStringLiteral("docsRules"));
    auto* reg = new QCheckBox(l(dk::registrationList), w);
    reg->setObjectName(QStringLiteral("docsRegistration"));
    auto* rows = new QLineEdit(QStringLiteral("34"), w);
    rows->setObjectName(QStringLiteral("docsRows"));
    digits(rows);
    auto* cards = new QCheckBox(l(dk::teamCards), w);
    cards->setObjectName(QStringLiteral("docsCards"));
    auto* count = new QLineEdit(QStringLiteral("8"), w);
    count->setObjectName(QStringLiteral("docsCardCount"));
    digits(count);
    auto indented = [&](QWidget* field, const QString& caption, const QString& help) {
      auto* box = new QWidget(w);
      auto* bc = new QVBoxLayout(box);
      bc->setContentsMargins(Spacing::xl + Spacing::s, 0, 0, 0);
      bc->setSpacing(Spacing::xxs);
      bc->addWidget(kit::muted(caption, theme, false, box));
      field->setParent(box);
      bc->addWidget(field);
      if (!help.isEmpty()) bc->addWidget(kit::muted(help, theme, true, box));
      return box;
    };
    for (auto* b : {cover, rules, reg, cards}) b->setChecked(true);
    col->addWidget(cover);
    col->addWidget(rules);
    col->addWidget(reg);
    auto* rowsBox = indented(rows, l(dk::rows), {});
    col->addWidget(rowsBox);
    col->addWidget(cards);
    auto* countBox = indented(count, l(dk::cardCount), l(dk::cardCountHelp));
    col->addWidget(countBox);
    d.addButton(l(lt::cancel), AppDialog::Button::plain);
    auto* confirm = d.addButton(l(texts::tsetupCreate::create), AppDialog::Button::primary,
                                [&d, cover, rules, reg, cards, rows, count] {
                                  TournamentDocsSelection s;
                                  s.coverSheet = cover->isChecked();
                                  s.scoringRules = rules->isChecked();
                                  s.registrationList = reg->isChecked();
                                  s.teamCards = cards->isChecked();
                                  s.registrationRows = countFromText(rows->text(), 34, 200);
                                  s.cardCount = countFromText(count->text(), 8, 50);
                                  d.finish(QVariant::fromValue(s));
                                });
    confirm->setObjectName(QStringLiteral("docsCreate"));
    // Captures the pointers by copy, as it runs on later clicks, when this function's local
    // variables are gone. At least one box has to be ticked before the button works.
    auto sync = [=] {
      rowsBox->setVisible(reg->isChecked());
      countBox->setVisible(cards->isChecked());
      confirm->setEnabled(cover->isChecked() || rules->isChecked() || reg->isChecked() || cards->isChecked());
    };
    for (auto* b : {cover, rules, reg, cards}) QObject::connect(b, &QCheckBox::toggled, w, sync);
    // The boxes were ticked before the signals were connected, so this call sets the first visible
    // state.
    sync();
    return w;
  });
}

}  // namespace docs

void printTournamentDocs(QWidget* from, providers::ProviderContainer& c, const db::Tournament& t) {
  QPointer<QWidget> guard(from);
  auto s = docs::showDocsDialog(from);
  // The widget may go while the dialog is open, so `from` is used again only if it still exists.
  // No selection means nothing is printed.
  if (!s || !guard) return;
  // `t` is read only now, so the caller's row has to stay valid while the dialog is open.
  setupServices().exportTournamentDocuments(from, docs::buildArgs(c, t, *s, tsetup::l10n()));
}

}  // namespace kx
