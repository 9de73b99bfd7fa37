/*
 * A toolbar button whose menu lists the printouts that suit the tournament's type. Each entry is
 * known by a short string: printMenuEntries chooses the strings, lookOf gives them text and icon,
 * and choose passes the picked one to runTournamentPrint. The button shows only while the provider
 * says the tournament may be managed.
 */
#include "features/games/tournament_print_menu.h"

#include <QMenu>

#include "core/providers/tournament_providers.h"
#include "shared/ladder/ladder_support.h"
#include "features/games/tournament_toolbar_actions.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/ladder_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx::games {

namespace tx = texts::ladder;

namespace {

struct EntryLook {
  const Text* label;
  char32_t icon;
};
// Any value not named above the last line gets the look of the tips entry, so a new value needs
// its own line here.
EntryLook lookOf(const QString& value) {
  if (value == QLatin1String("attendance")) return {&tx::printAttendance, kit::icons::factCheck};
  if (value == QLatin1String("docs")) return {&tx::printDocs, kit::icons::description};
  if (value == QLatin1String("pyramid")) return {&tx::printPyramid, kit::icons::accountTree};
  if (value == QLatin1String("history")) return {&tx::printHistory, kit::icons::history};
  return {&tx::printTips, kit::icons::tips};
}
}  // namespace

// A championship, mini or tournament gets attendance, docs and tips; other types also get pyramid
// and history before the tips.
std::vector<PrintMenuEntry> printMenuEntries(const db::Tournament& t) {
  std::vector<PrintMenuEntry> out{{QStringLiteral("attendance")}, {QStringLiteral("docs")}};
  if (t.type != db::TournamentType::championship && t.type != db::TournamentType::mini &&
      t.type != db::TournamentType::tournament) {
    out.push_back({QStringLiteral("pyramid")});
    out.push_back({QStringLiteral("history")});
  }
  out.push_back({QStringLiteral("tips"), true});
  return out;
}

TournamentPrintMenu::TournamentPrintMenu(providers::ProviderContainer& c, db::Tournament t, QWidget* parent)
    : QToolButton(parent), c_(c), t_(std::move(t)) {
  setObjectName(QStringLiteral("TournamentPrintMenu"));
  setToolTip(ladderL10n()(tx::printTooltip));
  setAutoRaise(true);
  kit::bindIcon(
      this, [](const AppThemeData& th) { return glyphIcon(kit::icons::print, onSurfaceVariantOf(th)); },
      currentAppTheme());
  setIconSize(QSize(22, 22));
  setFixedSize(40, 40);
  setCursor(Qt::PointingHandCursor);
  setPopupMode(QToolButton::InstantPopup);
  setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
  // Kept as a member so that the provider's changes go on reaching refresh() after the
  // constructor.
  canManage_ = providers::tournamentProviders(c).canManageTournamentProvider(t_.id);
  connect(canManage_.get(), &providers::Observable::changed, this, [this] { refresh(); });
  auto* menu = new QMenu(this);
  // Built each time it opens.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    // Removes the entries of the last opening, which would otherwise pile up. Building anew also
    // picks up the current language and theme colour.
    menu->clear();
    const auto& l = ladderL10n();
    const QColor ic = currentAppTheme().textColor;
    for (const auto& e : printMenuEntries(t_)) {
      if (e.dividerBefore) menu->addSeparator();
      const EntryLook look = lookOf(e.value);
      const QString value = e.value;
      // "Tipps & Tricks": a menu entry shows its "&" as written.
      auto* a = menu->addAction(glyphIcon(look.icon, ic),
                                QString(l(*look.label)).replace(QLatin1Char('&'), QStringLiteral("&&")), this,
                                [this, value] { choose(value); });
      // entryValues() reads the value back from this name.
      a->setObjectName(value);
    }
  });
  setMenu(menu);
  // Applies the rights at once, without waiting for the first change.
  refresh();
}

void TournamentPrintMenu::refresh() {
  // Shown again only where the rights hid it: a button without a parent
  // would otherwise open as a window of its own.
  if (!canManage_->value().dataOr(false)) {
    hiddenForRights_ = true;
    hide();
  } else if (hiddenForRights_) {
    hiddenForRights_ = false;
    show();
  }
}

// Emits the signal to fill the menu without opening it. Separators come out as empty strings: a
// pyramid gives attendance, docs, pyramid, history, an empty string, tips.
QStringList TournamentPrintMenu::entryValues() {
  emit menu()->aboutToShow();
  QStringList v;
  for (auto* a : menu()->actions()) v << (a->isSeparator() ? QString() : a->objectName());
  return v;
}

void TournamentPrintMenu::choose(const QString& value) { runTournamentPrint(this, c_, t_, value); }

}  // namespace kx::games

#include "moc_tournament_print_menu.cpp"
