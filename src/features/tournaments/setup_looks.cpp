/*
 * Builds an icon button whose menu offers loading and saving a template and runs the caller's
 * callback for the chosen entry.
 */
#include "features/tournaments/setup_looks.h"

#include <QMenu>
#include <QTimer>

#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::tsetup {

QToolButton* templatesButton(const AppThemeData& theme, QWidget* parent, std::function<void()> onLoad,
                             std::function<void()> onSave) {
  const auto& l = l10n();
  auto* b = kit::makeIconButton(kit::icons::bookmarks, l(texts::tsetupLabels::templatesTip),
                                {.parent = parent, .size = 22, .color = &ColorScheme::onSurface, .theme = &theme});
  b->setPopupMode(QToolButton::InstantPopup);
  // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
  auto* menu = new QMenu(b);
  // The zero timer runs the callback from the event loop, once the menu's own handling is done.
  // With the button as context, the call is dropped if the button is gone by then.
  QObject::connect(menu->addAction(glyphIcon(kit::icons::folderOpen, theme.scheme.onSurface, 18),
                                   l(texts::tsetupLabels::loadTemplate)),
                   &QAction::triggered, b, [b, onLoad] { QTimer::singleShot(0, b, onLoad); });
  QObject::connect(menu->addAction(glyphIcon(kit::icons::bookmarkAdd, theme.scheme.onSurface, 18),
                                   l(texts::tsetupLabels::saveAsTemplate)),
                   &QAction::triggered, b, [b, onSave] { QTimer::singleShot(0, b, onSave); });
  b->setMenu(menu);
  return b;
}

}  // namespace kx::tsetup
