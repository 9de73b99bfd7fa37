/*
 * Turns a failed program start into text the member can read and act on, shown in a window that
 * exists just for that question. Control enters at explainStartupFailure, which describes and logs
 * the exception, picks the language, asks, and reports whether the start should be tried again; if
 * asking throws, the same text goes to stderr. The question blocks in its own event loop until it
 * is answered. The carried-changes and settings notices are simpler: they put a dialog over a
 * window that already exists and run no loop here.
 */
#include "features/shell/startup_failure_dialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <cstdio>

#include "core/diagnostics/error_log.h"
#include "core/settings/appearance_controllers.h"
#include "core/settings/preference_store.h"
#include "core/sync/unsent_changes.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/failure_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"

namespace kx::shell {

namespace tx = texts::failures;

QString startupFailureMessage(const StartupFailure& failure, const AppLocalizations& l) {
  QStringList parts;
  switch (failure.kind()) {
    case StartupFailureKind::databaseTooNew: parts << l(tx::tooNewText); break;
    case StartupFailureKind::databaseDamaged:
      parts << (failure.foreignJournal().isEmpty()
                    ? l(tx::damagedText)
                    : l(tx::foreignJournalText).arg(QFileInfo(failure.foreignJournal()).fileName()));
      if (failure.canStartAfresh()) parts << l(failure.serverCopy() ? tx::serverCopyText : tx::localOnlyText);
      // What a fresh file cannot get back from the server: this device's own changes not yet sent.
      if (failure.canStartAfresh() && failure.unsentCounted()) {
        // An empty optional means the count is unknown, which is told differently from a known 0.
        // With 3 unsent changes, plural gets the 3 to choose the wording and arg writes it into
        // the text.
        const auto& n = failure.unsentChanges();
        parts << (!n        ? l(tx::unsentUnknown)
                  : *n == 0 ? l(tx::unsentNone)
                            : l.plural(*n, tx::unsentOne, tx::unsentMany).arg(*n));
      }
      break;
    case StartupFailureKind::folderNotWritable: parts << l(tx::folderText); break;
    case StartupFailureKind::alreadyRunning:
      // Its "database path" is the data folder.
      parts << l(tx::alreadyRunningText) << l(tx::folderLabel) + QDir::toNativeSeparators(failure.databasePath());
      // Leaves early because the path is already named as a folder; falling through would print it
      // a second time under the file label.
      return parts.join(QStringLiteral("\n\n"));
    case StartupFailureKind::other: parts << l(tx::otherText) << l(tx::detailsLabel) + failure.message(); break;
  }
  if (!failure.databasePath().isEmpty()) parts << l(tx::fileLabel) + QDir::toNativeSeparators(failure.databasePath());
  return parts.join(QStringLiteral("\n\n"));
}

const AppLocalizations& startupLanguage(const PreferenceStore* prefs) {
  std::optional<QString> stored;
  // No store, a value that is not a string and a read that throws all leave `stored` empty, so
  // decode decides what an absent preference means and startup goes on.
  try {
    if (prefs) {
      const auto v = prefs->value(LocaleController::kKey);
      if (v && v->is_string()) stored = QString::fromStdString(v->get<std::string>());
    }
  } catch (...) {
  }
  return AppLocalizations::forLocale(LocaleController::decode(stored));
}

namespace {

// One dialog over a plain window; answers the button pressed (0: quit).
int ask(const QString& message, const AppLocalizations& l, bool offerAfresh) {
  applyAppTheme(currentAppTheme());
  // Lives on the stack and is the dialog's parent, so both are destroyed on return. The loop below
  // keeps the function, and the locals its lambda refers to, alive until there is an answer.
  QWidget host;
  host.setObjectName(QStringLiteral("StartupFailureWindow"));
  host.setWindowTitle(QStringLiteral("Kugelix"));
  host.resize(800, 540);
  if (QScreen* s = QGuiApplication::primaryScreen()) host.move(s->availableGeometry().center() - host.rect().center());
  host.show();
  QPointer<AppDialog> d = new AppDialog(&host);
  d->setObjectName(QStringLiteral("StartupFailureDialog"));
  d->setDismissible(false);
  d->setTitle(l(tx::startTitle));
  d->setMessage(message)->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Stays 0 when the window is closed, since lastWindowClosed ends the loop without setting it.
  int answer = 0;
  QEventLoop wait;
  // Closing the window is quitting.
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &wait, &QEventLoop::quit);
  if (offerAfresh) d->addButton(l(tx::quit), AppDialog::Button::plain);
  d->addButton(offerAfresh ? l(tx::startAfresh) : l(tx::quit), AppDialog::Button::primary);
  d->openOver(&host, [&](int result) {
    // Without the offer the primary button is the quit button, so accepting it must still give 0.
    answer = offerAfresh && result == QDialog::Accepted ? 1 : 0;
    wait.quit();
  });
  wait.exec();
  return answer;
}

}  // namespace

bool askAfterStartupFailure(const StartupFailure& failure, const AppLocalizations& l, QString* setAside) {
  if (ask(startupFailureMessage(failure, l), l, failure.canStartAfresh()) == 0) return false;
  // An answer of 0 has already returned, and ask gives 0 whenever no fresh start was offered, so
  // the file is moved after an explicit choice. An empty name means it could not be moved: a
  // second dialog names the file, and `setAside` is left untouched.
  const QString aside = setDatabaseAside(failure.databasePath(), QDateTime::currentDateTime());
  if (aside.isEmpty()) {
    ask(l(tx::setAsideFailed) + QStringLiteral("\n\n") + l(tx::fileLabel) +
            QDir::toNativeSeparators(failure.databasePath()),
        l, false);
    return false;
  }
  if (setAside) *setAside = aside;
  return true;
}

QString carriedChangesMessage(const sync::CarriedChanges& carried, const QString& setAside, const AppLocalizations& l) {
  QStringList parts;
  // The first arg fills the lowest-numbered placeholder: with carried 3 and found 5, the text gets
  // 3 and then 5.
  if (carried.found > 0) parts << l(tx::carriedText).arg(carried.carried).arg(carried.found);
  if (carried.lost() > 0) parts << l(tx::carriedLost).arg(carried.lost());
  if (!carried.readable) parts << l(tx::carriedUnreadable);
  // Tested before the path is added; afterwards the list could not be empty, and a notice would
  // appear with nothing to tell.
  if (parts.isEmpty()) return {};
  parts << l(tx::fileLabel) + QDir::toNativeSeparators(setAside);
  return parts.join(QStringLiteral("\n\n"));
}

void showCarriedChangesNotice(QWidget* window, const AppLocalizations& l, const QString& message) {
  if (!window || message.isEmpty()) return;
  auto* d = new AppDialog(window);
  d->setObjectName(QStringLiteral("CarriedChangesDialog"));
  d->setTitle(l(tx::carriedTitle));
  d->setMessage(message)->setTextInteractionFlags(Qt::TextSelectableByMouse);
  d->addButton(l(tx::understood), AppDialog::Button::primary);
  d->openOver(window);
}

bool explainStartupFailure(std::exception_ptr failure, QString* setAside) {
  const StartupFailure described = describeStartupFailure(failure);
  // Logging and opening the preferences each have their own try block, so a failure in one cannot
  // keep the member from being told why the start failed.
  try {
    ErrorLog::instance().record(described.message(), QStringLiteral("startup"));
  } catch (...) {
  }
  std::shared_ptr<PreferenceStore> prefs;
  try {
    prefs = PreferenceStore::shared();
  } catch (...) {
  }
  const AppLocalizations& l = startupLanguage(prefs.get());
  try {
    return askAfterStartupFailure(described, l, setAside);
  } catch (...) {
    // No window can be shown: the terminal is the last place left to say it.
    const QString text =
        l(tx::startTitle) + QStringLiteral("\n\n") + startupFailureMessage(described, l) + QLatin1Char('\n');
    // Converted to the local 8-bit encoding, which is what a terminal reading stderr expects.
    std::fputs(text.toLocal8Bit().constData(), stderr);
    return false;
  }
}

QString settingsNotSavedMessage(const AppLocalizations& l, const QString& settingsFile) {
  // Names the folder, not the file: for /home/kx/settings.json the member reads /home/kx.
  return l(tx::settingsText) + QStringLiteral("\n\n") + l(tx::folderLabel) +
         QDir::toNativeSeparators(QFileInfo(settingsFile).absolutePath());
}

void showSettingsNotSavedNotice(QWidget* window, const AppLocalizations& l, const QString& settingsFile) {
  if (!window) return;
  auto* d = new AppDialog(window);
  d->setObjectName(QStringLiteral("SettingsNotSavedDialog"));
  d->setTitle(l(tx::settingsTitle));
  d->setMessage(settingsNotSavedMessage(l, settingsFile))->setTextInteractionFlags(Qt::TextSelectableByMouse);
  d->addButton(l(tx::understood), AppDialog::Button::primary);
  d->openOver(window);
}

}  // namespace kx::shell
