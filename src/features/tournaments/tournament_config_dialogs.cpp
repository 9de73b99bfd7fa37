/*
 * Runs the two template dialogs of the setup screens: one asks for a name and saves the current
 * settings, the other lists the saved templates to load or delete. Both dialogs hand back an
 * optional that is empty when the user backs out, and the caller then changes nothing.
 * saveSettingsAsTemplate and applyPickedTemplate tie the dialogs to the template store and to the
 * screen's callbacks. As the screen may vanish while a dialog is open, they check it again
 * afterwards.
 */
#include "features/tournaments/tournament_config_dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <QPointer>

#include "shared/turnier_setup/setup_services.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "features/tournaments/setup_looks.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace ft = texts::tsetupFields;
namespace lt = texts::tsetupLabels;
using namespace tsetup;

// Returns a trimmed name that is never empty. Saving with a blank field closes the dialog and
// counts as cancelling.
std::optional<QString> promptTournamentConfigName(QWidget* parent) {
  const auto& l = tsetup::l10n();
  const auto& theme = currentAppTheme();
  auto r = showAppDialog<QString>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TemplateNameDialog"));
    w->setMinimumWidth(360);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::l);
    col->addWidget(
        kit::text(l(ft::saveTemplateTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    auto* field = new QLineEdit(w);
    field->setObjectName(QStringLiteral("templateName"));
    field->setPlaceholderText(l(ft::templateName));
    field->setAccessibleName(l(ft::templateName));
    CapitalizeFirstLetter::install(field);
    col->addWidget(kit::text(l(ft::templateName), theme.text.bodySmall, theme, onSurfaceVariantOf, false, w));
    col->addWidget(field);
    // Enter in the field presses the save button.
    d.addButton(l(lt::cancel), AppDialog::Button::plain);
    d.addButton(l(ft::save), AppDialog::Button::primary, [&d, field] {
       d.finish(field->text().trimmed());
     })->setObjectName(QStringLiteral("templateSave"));
    field->setFocus();
    return w;
  });
  if (!r) return std::nullopt;
  const QString name = r->trimmed();
  if (name.isEmpty()) return std::nullopt;
  return name;
}

namespace {

// The load dialog's list; rebuilt after each deletion.
class LoadConfigList : public QWidget {
 public:
  // Keeps references to the dialog and the store, so both must outlive the list.
  LoadConfigList(AppDialog& d, TournamentConfigStore& store) : dialog_(d), store_(store) {
    setObjectName(QStringLiteral("LoadConfigList"));
    setFixedWidth(360);
    col_ = new QVBoxLayout(this);
    col_->setContentsMargins(0, 0, 0, 0);
    reload();
  }

  // Clears the column and fills it with one of three things: a waiting mark if the store throws, a
  // note if it holds no templates, or the scrolling rows. The store is read afresh each time, so a
  // deletion shows up without further bookkeeping.
  void reload() {
    kit::clearLayout(col_);
    const auto& l = tsetup::l10n();
    const auto& theme = currentAppTheme();
    std::vector<SavedTournamentConfig> list;
    try {
      list = store_.list();
    } catch (...) {
      // An unreadable store: the list never arrives.
      auto* waiting = kit::text(QStringLiteral("…"), theme.text.bodyMedium, theme, onSurfaceVariantOf, false, this);
      waiting->setObjectName(QStringLiteral("loadConfigWaiting"));
      waiting->setFixedHeight(80);
      waiting->setAlignment(Qt::AlignCenter);
      col_->addWidget(waiting);
      return;
    }
    if (list.empty()) {
      auto* none = kit::text(l(ft::noTemplates), theme.text.bodyMedium, theme, onSurfaceVariantOf, true, this);
      none->setObjectName(QStringLiteral("noTemplates"));
      col_->addWidget(none);
      return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(360);
    // Created without a parent; the scroll area takes ownership in setWidget below.
    auto* inner = new QWidget;
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const auto& saved : list) {
      // The whole row is a button with the name and the delete button laid out inside it. A click
      // on the delete button goes to that child, so it does not also pick the template.
      auto* row = kit::makeButton(kit::ButtonKind::text, QString(), {.parent = inner, .look = kit::ButtonLook::form});
      row->setObjectName(QStringLiteral("templateRow"));
      row->setMinimumHeight(48);
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(Spacing::m, 0, 0, 0);
      h->addWidget(kit::text(saved.name, theme.text.bodyLarge, theme, &ColorScheme::onSurface, false, row), 1);
      auto* del = kit::makeIconButton(kit::icons::deleteOutline, l(lt::deleteTip), {.parent = row, .theme = &theme});
      del->setObjectName(QStringLiteral("templateDelete"));
      h->addWidget(del);
      // Copies for the click handlers, as the list they come from is gone once reload returns.
      const TournamentConfig config = saved.config;
      const QString name = saved.name;
      QObject::connect(row, &QPushButton::clicked, &dialog_,
                       [this, config] { dialog_.finish(QVariant::fromValue(config)); });
      QObject::connect(del, &QToolButton::clicked, this, [this, name] {
        try {
          store_.remove(name);
        } catch (...) {
          return;  // the list stays as shown
        }
        // Queued, because reload clears the rows, among them the delete button whose click is
        // still being handled. Called directly, it would pull that button away under its own
        // signal.
        QMetaObject::invokeMethod(
            this, [this] { reload(); }, Qt::QueuedConnection);
      });
      rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(inner);
    // Short lists show in full and longer ones scroll: 3 templates give 3 * 48 + 4 = 148, while 10
    // would need 484 and stop at 360, the same limit as the maximum height above.
    scroll->setMinimumHeight(std::min(360, int(list.size()) * 48 + 4));
    col_->addWidget(scroll);
  }

 private:
  AppDialog& dialog_;
  TournamentConfigStore& store_;
  QVBoxLayout* col_;
};

}  // namespace

// Returns the configuration of the clicked row, or nothing on cancel. Deletions made in the dialog
// go to the store at once and stay even if the user then cancels.
std::optional<TournamentConfig> showLoadTournamentConfig(QWidget* parent, TournamentConfigStore& store) {
  const auto& l = tsetup::l10n();
  const auto& theme = currentAppTheme();
  return showAppDialog<TournamentConfig>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("LoadConfigDialog"));
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::l);
    col->addWidget(kit::text(l(lt::loadTemplate), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    col->addWidget(new LoadConfigList(d, store));
    d.addButton(l(lt::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("loadConfigCancel"));
    return w;
  });
}

void saveSettingsAsTemplate(QWidget* screen, const std::function<TournamentConfig()>& config) {
  // Becomes null when the screen is destroyed, which can happen while the dialog waits for the
  // user. The raw pointer would not show that.
  QPointer<QWidget> self(screen);
  auto name = promptTournamentConfigName(screen);
  if (!name || !self) return;
  // The settings are read only now, after the name is given, so a cancelled dialog never calls
  // config.
  tournamentConfigStore().save(*name, config());
  if (self) KugelixSnackBar::show(screen, l10n()(lt::templateSaved));
}

void applyPickedTemplate(QWidget* screen, const std::function<void(const TournamentConfig&)>& apply) {
  QPointer<QWidget> self(screen);
  auto config = showLoadTournamentConfig(screen, tournamentConfigStore());
  // Tested before apply, since that callback works on the screen and must not run once it is gone.
  if (!config || !self) return;
  apply(*config);
  KugelixSnackBar::show(screen, l10n()(lt::templateApplied));
}

}  // namespace kx
