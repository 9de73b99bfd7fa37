#pragma once
// What the tournament setup screens reach outside their own area: the
// players screens' dialogs, the tournament systems' rules page and advisor,
// pushing and closing pages, the setting-template store and the web map
// search. Each has a default; tests replace them.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/tournament_config/tournament_config_store.h"
#include "core/pdf/pdf_documents.h"

class QWidget;

namespace kx {

using PlayerIdsDone = std::function<void(std::optional<QStringList>)>;

// The advisor's pick: a system code, or none with variant 1 for mêlée.
struct AdvisorPick {
  std::optional<int64_t> system;
  std::optional<int64_t> variant;
};

struct SetupServices {
  // The quick-add dialog: the ids of the players it created (none when cancelled).
  std::function<void(QWidget* from, providers::ProviderContainer& c, PlayerIdsDone done)> quickAddPlayers;
  // The pick-existing-players dialog, without the excluded ids.
  std::function<void(QWidget* from, providers::ProviderContainer& c, QSet<QString> exclude, PlayerIdsDone done)>
      pickExistingPlayers;
  // The rules page of a catalogue entry (by key).
  std::function<void(QWidget* from, const QString& key)> openSystemRules;
  // The advisor in picking mode; `done` hears its pick (none when left without one).
  std::function<void(QWidget* from, std::function<void(std::optional<AdvisorPick>)> done)> pickSystem;
  // Pushes a page; `closed` runs when it is gone.
  std::function<void(QWidget* from, QWidget* page, std::function<void()> closed)> pushPage;
  // Closes a pushed page.
  std::function<void(QWidget* page)> popPage;
  // Puts `page` in the place of the pushed page `current` (going back skips `current`).
  std::function<void(QWidget* current, QWidget* page)> replacePage;
  // Opens an address in the system's browser or map application; false on failure.
  std::function<bool(const QUrl& url)> openUrl;
  // Lays out the tournament documents and opens the PDF preview.
  std::function<void(QWidget* from, TournamentDocumentsArgs args)> exportTournamentDocuments;
};

SetupServices& setupServices();
void resetSetupServices();

// The web map search for a query (parameters api=1 and query).
QUrl mapSearchUrl(const QString& query);

// The setting templates of this device.
TournamentConfigStore& tournamentConfigStore();
void overrideTournamentConfigStore(std::shared_ptr<TournamentConfigStore> store);

// Pushes the tournament create screen with the pick preset, once the
// tournament setup, which owns the screen, has registered it.
void pushTournamentCreate(QWidget* from, providers::ProviderContainer& c, const AdvisorPick& preset);
using TournamentCreateOpener =
    std::function<void(QWidget* from, providers::ProviderContainer& c, const AdvisorPick& preset)>;
void registerTournamentCreate(TournamentCreateOpener open);

}  // namespace kx
