#pragma once
// What the sign-in and account screens are built with. The gate's
// registration fills it from the shell's context; tests fill it by hand.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "core/sync/unsent_at_sign_out.h"

namespace kx {
class PreferenceStore;
class UsersRepository;
class PlayersRepository;
class OrganizationsRepository;
class InvitationsRepository;
namespace auth {
class AuthService;
}
namespace account {
class AccountBackend;
}
}  // namespace kx

namespace kx::authui {

// The product and partner websites are build settings.
#ifndef KX_PRODUCT_URL
#define KX_PRODUCT_URL "https://kugelix.app"
#endif
#ifndef KX_PARTNER_URL
#define KX_PARTNER_URL "https://velmora-vmc.de"
#endif

struct AccountDeps {
  auth::AuthService* auth = nullptr;
  // The member's changes not yet sent, which signing out deals with first.
  sync::UnsentAtSignOut unsent;
  PreferenceStore* prefs = nullptr;
  UsersRepository* users = nullptr;
  PlayersRepository* players = nullptr;
  OrganizationsRepository* organizations = nullptr;
  InvitationsRepository* invitations = nullptr;
  account::AccountBackend* accountBackend = nullptr;
  std::function<bool()> cloudEnabled;
  std::function<void(const QString& email, std::function<void(std::exception_ptr)>)> sendPasswordReset;
  // Pages over the current screen (the registration, the notification settings).
  std::function<void(QWidget* page)> pushPage;
  std::function<void(QWidget* page)> closePage;
  // The session role holders of the container.
  std::function<void(std::optional<int>)> setSessionRoleOverride;
  std::function<void(bool)> setSessionRoleChosen;
  std::function<bool()> readOnly;
  // First-run setup has created the administrator (the gate is told).
  std::function<void()> administratorCreated;
  // Asks the server, at the first-run setup's submit, whether the club has
  // an administrator by now (another device set it up); answers false when
  // it cannot tell. None: not asked.
  std::function<void(std::function<void(bool)>)> clubHasAdministrator;
  // The ward's player while the user acts for one, else the user's own.
  std::function<std::optional<QString>()> currentPlayerId;
  std::function<bool()> eventsFeatureEnabled;
  std::function<bool()> challengesFeatureEnabled;
  // The player editing screen of the master data (none until it exists).
  std::function<void(const QString& playerId)> openPlayerEditor;
  // The platform's save dialog: writes the bytes to the chosen file, answers
  // the path, or none when cancelled.
  std::function<std::optional<QString>(const QString& title, const QString& suggestedName, const QByteArray& bytes)>
      saveFile;
  // The platform's open dialog for images: the chosen file's bytes, or none.
  std::function<std::optional<QByteArray>()> pickImage;
  // Opens an address in the system's browser.
  std::function<void(const QUrl&)> openUrl;
  // The application's text scale, which the theme's text styles already
  // carry (none: 1).
  std::function<double()> textScale;
  QUrl productUrl{QStringLiteral(KX_PRODUCT_URL)};
  QUrl partnerUrl{QStringLiteral(KX_PARTNER_URL)};
};

}  // namespace kx::authui
