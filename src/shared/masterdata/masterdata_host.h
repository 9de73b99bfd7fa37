#pragma once
// What the master-data screens share: the context they are built with, the
// platform pieces they reach (file dialogs, the browser, pages and dialogs),
// which tests replace, and small reads every screen of the area makes.
#include <QByteArray>
#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "core/repositories/games_repository.h"
#include "core/repositories/ranking_repository.h"
#include "core/repositories/tournaments_repository.h"

class QPushButton;
class QVBoxLayout;
class QToolButton;

namespace kx {
class AppDialog;
class AppLocalizations;
}  // namespace kx

namespace kx {

// What a master-data page is built with.
struct MasterdataContext {
  providers::ProviderContainer* providers = nullptr;
  // The account menu for an app bar; none leaves it out.
  std::function<QWidget*(QWidget* parent)> accountButton;
  providers::ProviderContainer& c() const { return *providers; }
};

// A file the user chose: its name and content (none when it could not be
// read or was not read for its size), and its size on disk (-1: unknown).
struct PickedFile {
  QString name;
  std::optional<QByteArray> bytes;
  qint64 size = -1;
};
// No picked file is read into memory beyond this (the largest restore, 100 MiB).
inline constexpr qint64 kMaxPickedFileBytes = 104857600;
// The file at `path` as picked: its size is looked at before anything is read.
PickedFile readPickedFile(const QString& path, qint64 maxBytes = kMaxPickedFileBytes);

// The platform around the screens. The defaults use the native dialogs, the
// navigator and the system browser.
struct MasterdataPlatform {
  // One file limited to the extensions (none: any file); none when cancelled.
  std::function<std::optional<PickedFile>(QWidget* from, const QStringList& extensions)> pickFile;
  // One image file's bytes; none when cancelled.
  std::function<std::optional<QByteArray>(QWidget* from)> pickImage;
  std::function<void(const QUrl&)> openUrl;
  // Pushes a page over the current screen; `closed` runs when it is gone.
  std::function<void(QWidget* from, QWidget* page, std::function<void()> closed)> pushPage;
  // Closes a pushed page (its back button, after saving).
  std::function<void(QWidget* page)> popPage;
  // Puts a text on the clipboard.
  std::function<void(const QString&)> copyText;
};

// What other areas bring to these screens; each stays empty until its area
// fills it, and the screens then offer what they can without it.
struct MasterdataHooks {
  // Opens the message dialog addressed to the player (start-up installs the messages area's).
  std::function<void(QWidget* from, const db::Player&)> sendMessage;
  // A new page of the player's notification settings (start-up installs the account area's).
  std::function<QWidget*(providers::ProviderContainer& c, const QString& playerId)> notificationSettings;
};
MasterdataHooks& masterdataHooks();

MasterdataPlatform& masterdataPlatform();
void resetMasterdataPlatform();

// The installed localisation, German before any is installed.
const AppLocalizations& mdL10n();

// The current organisation's id, none without.
std::optional<QString> currentOrgId(providers::ProviderContainer& c);

// The current organisation's players as last read.
std::vector<db::Player> currentOrgPlayers(providers::ProviderContainer& c);

// The masterdata level allows writing (create, edit, delete, merge, bulk and
// group actions).
bool canWriteMasterdata(providers::ProviderContainer& c);
// The effective role of the signed-in user, none without one.
std::optional<int> effectiveRole(providers::ProviderContainer& c);
inline bool isManagerRole(std::optional<int> r) { return r && (*r == 1 || *r == 2 || *r == 3); }
inline bool isAdminRole(std::optional<int> r) { return r && (*r == 1 || *r == 3); }

// Runs a screen action; a failure is written to the error log and shown in
// its friendly words on the messenger, never passed on to the event loop.
void guarded(QWidget* messenger, const std::function<void()>& action);
// The ordinary text form of a failure: "Bad state: " and the message for a
// state error, else the failure's own text.
QString errorText(const std::exception& e);
// Writes the failure to the error log and shows its friendly words.
void reportFailure(QWidget* messenger, const std::exception& e);
// Shows a success, info or error message on the messenger.
void showSuccess(QWidget* messenger, const QString& text);
void showInfo(QWidget* messenger, const QString& text);
void showError(QWidget* messenger, const QString& text);

// A question with buttons; `done` hears the value of the pressed button,
// none when cancelled or dismissed. The last button is the confirming one.
struct ChoiceButton {
  QString label;
  QString value;  // empty: cancels
  bool destructive = false;
};
void showChoiceDialog(QWidget* from, const QString& objectName, const QString& title, const QString& text,
                      std::vector<ChoiceButton> buttons, std::function<void(std::optional<QString>)> done);
// "Abbrechen" and a confirming button; `done` hears true only for the latter.
void confirm(QWidget* from, const QString& objectName, const QString& title, const QString& text,
             const QString& confirmLabel, bool destructive, std::function<void(bool)> done);

// A dialog's content: a box with its column, the title on top.
QWidget* dialogBox(AppDialog& d, const QString& objectName, const QString& title, QVBoxLayout*& column,
                   int minWidth = 0, int maxWidth = 480);
// The dialog's buttons: "Abbrechen" and the filled confirming button, which
// runs `confirm` (the dialog stays open unless it finishes).
QPushButton* dialogConfirmRow(AppDialog& d, const QString& label, const QString& objectName,
                              std::function<void()> confirm);

// A dialog's flat "Abbrechen" that rejects it.
QPushButton* addCancelButton(AppDialog& dialog);
// `done` as a dialog's result handler that hears none for an empty list.
std::function<void(std::optional<QStringList>)> noneWhenEmpty(std::function<void(std::optional<QStringList>)> done);
// The size of the window `w` lies in (the default window size without one).
QSize windowSizeOf(const QWidget* w);

// Keeps provider values alive for as long as `owner` lives and calls
// `changed` (queued, collapsed) whenever one of them changes.
class ProviderWatch : public QObject {
  Q_OBJECT
 public:
  ProviderWatch(QObject* owner, std::function<void()> changed);
  // Holds `p` and listens to it.
  template <class P>
  std::shared_ptr<P> hold(std::shared_ptr<P> p) {
    held_.push_back(p);
    listen(p.get());
    return p;
  }
  // Listens to a value owned elsewhere.
  void listen(QObject* observable);
  void release() { held_.clear(); }

 private:
  void schedule();
  std::function<void()> changed_;
  std::vector<std::shared_ptr<void>> held_;
  bool scheduled_ = false;
};

}  // namespace kx
