/*
 * Holds the replaceable hooks of the setup screens in function-local statics: the service table,
 * the opener of the create screen and the template store. Each slot comes into being at its first
 * use, so registration at start-up does not depend on the order in which files are initialised.
 */
#include "shared/turnier_setup/setup_services.h"

#include <QDesktopServices>
#include <QUrlQuery>

#include "core/settings/preference_text_adapter.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/navigator.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"

namespace kx {

namespace {

// The player and system pickers answer none at once instead of staying silent, so a caller waiting
// for `done` goes on as after a cancel.
SetupServices defaultServices() {
  SetupServices s;
  s.quickAddPlayers = [](QWidget*, providers::ProviderContainer&, PlayerIdsDone done) {
    if (done) done(std::nullopt);
  };
  s.pickExistingPlayers = [](QWidget*, providers::ProviderContainer&, QSet<QString>, PlayerIdsDone done) {
    if (done) done(std::nullopt);
  };
  // The systems catalogue's screens are the guides', installed at start-up.
  s.openSystemRules = [](QWidget*, const QString&) {};
  s.pickSystem = [](QWidget*, std::function<void(std::optional<AdvisorPick>)> done) {
    if (done) done(std::nullopt);
  };
  s.pushPage = [](QWidget* from, QWidget* page, std::function<void()> closed) {
    nav::screenHost().pushScreen(from, page, std::move(closed));
  };
  s.popPage = [](QWidget* page) { nav::screenHost().popScreen(page); };
  s.replacePage = [](QWidget* current, QWidget* page) {
    auto* nav = nav::Navigator::of(current);
    if (nav && nav->topPage() == current) {
      nav->replaceTop(page, page->objectName());
      return;
    }
    // When `current` is not the top page, the new page is pushed first, since `current` is the
    // origin of that push, and is popped afterwards.
    nav::screenHost().pushScreen(current, page, {});
    nav::screenHost().popScreen(current);
  };
  s.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  s.exportTournamentDocuments = [](QWidget* from, TournamentDocumentsArgs args) {
    PdfExportService::exportTournamentDocuments(from, std::move(args));
  };
  return s;
}

TournamentCreateOpener& createOpener() {
  static TournamentCreateOpener open;
  return open;
}

std::shared_ptr<TournamentConfigStore>& storeSlot() {
  static std::shared_ptr<TournamentConfigStore> store;
  return store;
}

}  // namespace

SetupServices& setupServices() {
  static SetupServices s = defaultServices();
  return s;
}

// Assigns into the existing object, so references from setupServices() stay valid and see the
// defaults.
void resetSetupServices() { setupServices() = defaultServices(); }

void registerTournamentCreate(TournamentCreateOpener open) { createOpener() = std::move(open); }

// Without a registered opener the call does nothing.
void pushTournamentCreate(QWidget* from, providers::ProviderContainer& c, const AdvisorPick& preset) {
  if (createOpener()) createOpener()(from, c, preset);
}

QUrl mapSearchUrl(const QString& query) {
  QUrl url(QStringLiteral("https://www.google.com/maps/search/"));
  QUrlQuery q;
  q.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
  // Encoded beforehand so that characters with a meaning in a query stay part of the text: "A & B"
  // becomes "A%20%26%20B".
  q.addQueryItem(QStringLiteral("query"), QString::fromUtf8(QUrl::toPercentEncoding(query)));
  url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

// The default store is built when the slot is empty, so overriding with null brings it back at the
// next call. The adapter is static because the store is used long after this call.
TournamentConfigStore& tournamentConfigStore() {
  auto& s = storeSlot();
  if (!s) {
    static PreferenceStoreTextAdapter prefs;
    s = std::make_shared<LocalTournamentConfigStore>(prefs);
  }
  return *s;
}

void overrideTournamentConfigStore(std::shared_ptr<TournamentConfigStore> store) { storeSlot() = std::move(store); }

}  // namespace kx
