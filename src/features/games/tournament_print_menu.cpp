#include "features/games/tournament_print_menu.h"

#include "features/games/tournament_toolbar_actions.h"

#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "core/providers/tournament_providers.h"
#include "features/games/tournament_toolbar_actions.h"
#include "features/menus/menu_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::games {

namespace tx = texts::turnierRun;

std::vector<PrintMenuEntry> printMenuEntries(const db::Tournament& t) {
  std::vector<PrintMenuEntry> out{{QStringLiteral("attendance")}, {QStringLiteral("docs")}};
  if (t.type != 1 && t.type != 2 && t.type != 4) {
    out.push_back({QStringLiteral("pyramid")});
    out.push_back({QStringLiteral("history")});
  }
  out.push_back({QStringLiteral("tips"), true});
  return out;
}

QWidget* makeTournamentPrintMenu(providers::ProviderContainer& c, const db::Tournament& t, QWidget* parent) {
  if (!providers::tournamentProviders(c).canManageTournamentProvider(t.id)->value().valueOr(false)) return nullptr;
  const auto& l = AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
  const auto& th = currentAppTheme();
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("printMenu"));
  b->setIcon(glyphIcon(0xE8AD, onSurfaceVariantOf(th)));
  b->setIconSize(QSize(22, 22));
  b->setToolTip(l(tx::print));
  b->setAutoRaise(true);
  b->setFixedSize(40, 40);
  b->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(b);
  QPointer<QToolButton> from(b);
  const db::Tournament tour = t;
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, tour, from, &l, th, &c] {
    menu->clear();
    struct Item {
      const Text* text;
      char32_t icon;
    };
    static const QHash<QString, Item> items{
        {QStringLiteral("attendance"), {&tx::printAttendance, 0xF0C5}}, {QStringLiteral("docs"), {&tx::printDocs, 0xE873}},
        {QStringLiteral("pyramid"), {&tx::printPyramid, 0xE97A}},       {QStringLiteral("history"), {&tx::printHistory, 0xE889}},
        {QStringLiteral("tips"), {&tx::printTips, 0xE0F0}},
    };
    for (const auto& e : printMenuEntries(tour)) {
      if (e.dividerBefore) menu->addSeparator();
      const Item it = items.value(e.value);
      QAction* a = menu->addAction(glyphIcon(it.icon, onSurfaceVariantOf(th)), l(*it.text));
      a->setObjectName(QStringLiteral("print-") + e.value);
      const QString value = e.value;
      QObject::connect(a, &QAction::triggered, menu, [from, c = &c, tour, value] {
        if (from) runTournamentPrint(from, *c, tour, value);
      });
    }
  });
  b->setMenu(menu);
  return b;
}

}  // namespace kx::games
