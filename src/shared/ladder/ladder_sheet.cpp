/*
 * Shows a list of choices in a dialog and runs the chosen entry's action once the dialog reports
 * its result. The main entries and the trailing ones are joined into one shared list, and an
 * entry's index in it is the dialog's result. The builder makes a button for each index, and the
 * closing callback looks the same index up again, so the list must keep its order in between.
 */
#include "shared/ladder/ladder_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "core/design/tokens.h"
#include "shared/ladder/ladder_support.h"
#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {
QPushButton* entryButton(const SheetEntry& e, const AppThemeData& theme, QWidget* parent) {
  auto* b = new QPushButton(parent);
  b->setObjectName(e.objectName.isEmpty() ? QStringLiteral("SheetEntry") : e.objectName);
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  // The visible title sits in a child label and the button's own text stays empty, so the title is
  // also kept as a property of the button.
  b->setProperty("entryTitle", e.title);
  auto* row = new QHBoxLayout(b);
  row->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
  row->setSpacing(Spacing::l);
  // An avatar takes precedence over an icon; with neither, the text starts at the left margin.
  if (e.avatar) row->addWidget(PlayerInitialsAvatar::forPlayer(*e.avatar, 18, theme, PlayerPhotoSource::standard(), b));
  else if (e.icon) row->addWidget(iconLabel(e.icon, 22, onSurfaceVariantOf, theme, b));
  auto* text = new QVBoxLayout;
  text->setSpacing(0);
  text->addWidget(styledLabel(e.title, theme.text.bodyLarge, theme, &AppThemeData::textColor, b));
  if (!e.subtitle.isEmpty())
    text->addWidget(styledLabel(e.subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf, b));
  row->addLayout(text, 1);
  // A push button sizes itself by its own text and icon, not by a layout placed inside it. Without
  // this minimum the labels would be squeezed.
  b->setMinimumHeight(row->sizeHint().height());
  // Lets presses over the labels and the picture reach the button. This has to come after all
  // children are made, since it covers those that exist at this moment.
  for (auto* child : b->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
  return b;
}
}  // namespace

void LadderSheet::open(QWidget* from, const QString& objectName, const QString& title, std::vector<SheetEntry> entries,
                       const QString& emptyText, std::vector<SheetEntry> trailing) {
  // The list is shared because the closing callback needs it after this function has returned.
  auto all = std::make_shared<std::vector<SheetEntry>>(std::move(entries));
  // Marks where the trailing entries begin: with 3 entries and 2 trailing ones, indexes 0 to 2
  // stand above the divider and 3 to 4 below it.
  const int firstTrailing = int(all->size());
  for (auto& t : trailing) all->push_back(std::move(t));
  const auto& theme = currentAppTheme();
  showAppDialogAsync<int>(
      from,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(objectName);
        auto* w = new QWidget;
        w->setMinimumWidth(360);
        auto* col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Spacing::xxs);
        if (!title.isEmpty()) {
          auto* t = styledLabel(title, theme.text.titleMedium.withWeight(600), theme, &AppThemeData::textColor, w);
          t->setObjectName(QStringLiteral("SheetTitle"));
          col->addWidget(t);
          col->addSpacing(Spacing::s);
        }
        AppDialog* dp = &d;
        auto add = [&](int i) {
          auto* b = entryButton((*all)[size_t(i)], theme, w);
          // The dialog's pointer and the index are captured by value, since this handler outlives
          // the builder's local variables.
          QObject::connect(b, &QPushButton::clicked, dp, [dp, i] { dp->finish(i); });
          col->addWidget(b);
        };
        for (int i = 0; i < firstTrailing; ++i) add(i);
        // Trailing entries do not count here: a sheet with nothing but trailing actions still
        // shows the empty text above them.
        if (firstTrailing == 0 && !emptyText.isEmpty()) {
          auto* e = styledLabel(emptyText, theme.text.bodyMedium, theme, onSurfaceVariantOf, w);
          e->setObjectName(QStringLiteral("SheetEmpty"));
          e->setWordWrap(true);
          e->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
          col->addWidget(e);
        }
        if (firstTrailing < int(all->size())) {
          auto* line = new QFrame(w);
          line->setFrameShape(QFrame::HLine);
          line->setStyleSheet(QStringLiteral("color: %1;").arg(theme.divider.name()));
          col->addWidget(line);
          for (int i = firstTrailing; i < int(all->size()); ++i) add(i);
        }
        return w;
      },
      [all](std::optional<int> chosen) {
        // A sheet dismissed without a choice delivers no value and nothing runs.
        if (!chosen || *chosen < 0 || *chosen >= int(all->size())) return;
        // The action is copied out before it is called, and an entry without one just closes the
        // sheet.
        if (auto f = (*all)[size_t(*chosen)].onTap) f();
      });
}

}  // namespace kx
