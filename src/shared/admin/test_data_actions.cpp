/*
 * Puts a seed and a clean-up action behind a menu button and a confirmation dialog, and builds the
 * actions themselves. A menu entry leads to one of the two public flows, and both end in the same
 * dialog helper, which runs the action on confirmation and reports its count or its error. The
 * action factories only bind the container and ids; repository work starts when the returned
 * function is called. Because they hold the container by reference, it must outlive every action
 * made from it.
 */
#include "shared/admin/test_data_actions.h"

#include <QMenu>
#include <QPointer>

#include "shared/text/friendly_error.h"
#include "core/providers/admin_providers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {}  // namespace

namespace atdx = texts::adminTestData;

namespace {

using kit::l10n;

// The title labels both the dialog and its confirm button, so the user presses the very words that
// name the action.
void run(QWidget* from, const Text& title, const Text& question, const Text& done, CountAction action) {
  // Taken first, so that the result still shows when the screen was left meanwhile.
  const auto& l = l10n();
  QPointer<QWidget> window(from ? from->window() : nullptr);
  auto* d = new AppDialog(from);
  d->setObjectName(QStringLiteral("TestDataDialog"));
  d->setTitle(l(title));
  d->setMessage(l(question));
  d->addButton(l(atdx::cancel), AppDialog::Button::plain);
  d->addButton(l(title), AppDialog::Button::primary)->setObjectName(QStringLiteral("TestDataConfirm"));
  const QString suffix = l(done);
  // Runs after the dialog has closed, so everything it needs is captured by value. The window
  // pointer turns null if the window is destroyed, and then the action still runs but no message
  // appears. An empty action is skipped, since calling an empty std::function throws.
  d->openOver(from, [window, action, suffix](int result) {
    if (result != QDialog::Accepted || !action) return;
    int count = 0;
    try {
      count = action();
    } catch (const std::exception& e) {
      if (window)
        KugelixSnackBar::showOnMessenger(window, friendlyError(kit::l10n(), e), std::nullopt, 4000,
                                         KugelixSnackBarKind::error);
      return;
    }
    if (window)
      KugelixSnackBar::showOnMessenger(window, QString::number(count) + suffix, std::nullopt, 4000,
                                       KugelixSnackBarKind::success);
  });
}

}  // namespace

QToolButton* testDataAdminButton(bool visible, CountAction seed, CountAction cleanup, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* b = kit::makeIconButton(kit::icons::science, l(atdx::seed),
                                {.parent = parent, .size = 24, .look = kit::IconButtonLook::glyph});
  b->setObjectName(QStringLiteral("TestDataAdminButton"));
  // The caller gets a real button either way and can place it without a null check; a hidden one
  // has no menu and no connections.
  if (!visible) {
    b->setFixedSize(0, 0);
    b->hide();
    return b;
  }
  auto* menu = new QMenu(b);
  QAction* s = menu->addAction(glyphIcon(kit::icons::science, theme.scheme.onSurface), l(atdx::seed));
  s->setObjectName(QStringLiteral("seed"));
  QAction* c = menu->addAction(glyphIcon(kit::icons::deleteSweep, theme.scheme.error), l(atdx::cleanup));
  c->setObjectName(QStringLiteral("cleanup"));
  QPointer<QToolButton> self(b);
  // The action is captured by value and copied into the flow on each trigger, so the entry can be
  // used repeatedly.
  QObject::connect(s, &QAction::triggered, b, [self, seed] {
    if (self) runTestDataSeed(self, seed);
  });
  QObject::connect(c, &QAction::triggered, b, [self, cleanup] {
    if (self) runTestDataCleanup(self, cleanup);
  });
  b->setMenu(menu);
  b->setPopupMode(QToolButton::InstantPopup);
  return b;
}

void runTestDataSeed(QWidget* from, CountAction seed) {
  run(from, atdx::seed, atdx::seedQuestion, atdx::seeded, std::move(seed));
}

void runTestDataCleanup(QWidget* from, CountAction cleanup) {
  run(from, atdx::cleanup, atdx::cleanupQuestion, atdx::cleaned, std::move(cleanup));
}

bool testDataButtonVisible(providers::ProviderContainer& c) {
  const auto& perms = c.permissionsProvider().value();
  // The provider's data is an optional within an optional: not loaded yet, or loaded without an
  // organisation. Both flatten to empty, so the button stays away in either case.
  const auto org = c.currentOrganizationProvider()->value().data.value_or(std::nullopt);
  return perms.data && perms.data->isAdmin() && org.has_value();
}

namespace {
std::optional<QString> currentOrg(providers::ProviderContainer& c) {
  const auto org = c.currentOrganizationProvider()->value().data.value_or(std::nullopt);
  return org ? std::optional<QString>(org->id) : std::nullopt;
}
}  // namespace

// Organisation and player are read when the action runs, not when it is made, so a switch in
// between is respected. Without an organisation nothing is seeded and the count is 0; an unknown
// player is passed on as empty.
CountAction seedChallengesAction(providers::ProviderContainer& c) {
  return [&c] {
    const auto org = currentOrg(c);
    if (!org) return 0;
    return providers::adminProviders(c).testDataServiceProvider().seedChallenges(
        *org, c.currentPlayerIdProvider().value().data.value_or(std::nullopt));
  };
}

CountAction cleanupChallengesAction(providers::ProviderContainer& c) {
  return [&c] {
    const auto org = currentOrg(c);
    return org ? providers::adminProviders(c).testDataServiceProvider().cleanupChallenges(*org) : 0;
  };
}

CountAction seedEventsAction(providers::ProviderContainer& c) {
  return [&c] {
    const auto org = currentOrg(c);
    if (!org) return 0;
    return providers::adminProviders(c).testDataServiceProvider().seedEvents(
        *org, c.currentPlayerIdProvider().value().data.value_or(std::nullopt));
  };
}

CountAction cleanupEventsAction(providers::ProviderContainer& c) {
  return [&c] {
    const auto org = currentOrg(c);
    return org ? providers::adminProviders(c).testDataServiceProvider().cleanupEvents(*org) : 0;
  };
}

// Unlike the challenge and event actions, the ids are fixed here and copied into the function, so
// later changes to the current organisation do not affect it.
CountAction seedHelperSlotsAction(providers::ProviderContainer& c, const QString& organizationId,
                                  const QString& tournamentId) {
  return [&c, organizationId, tournamentId] {
    return providers::adminProviders(c).testDataServiceProvider().seedHelperSlots(organizationId, tournamentId);
  };
}

// Takes no tournament id: the service is given the organisation alone.
CountAction cleanupHelperSlotsAction(providers::ProviderContainer& c, const QString& organizationId) {
  return [&c, organizationId] {
    return providers::adminProviders(c).testDataServiceProvider().cleanupHelperSlots(organizationId);
  };
}

}  // namespace kx
