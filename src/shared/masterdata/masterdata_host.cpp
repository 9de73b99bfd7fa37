/*
 * Gives the master data screens their common helpers: replaceable platform actions, messages,
 * dialogs, and short reads of the current organization and permissions. Platform actions go
 * through one shared table of functions, so a caller can swap an entry and later restore the
 * defaults. Dialog helpers build on each other, with confirm() reducing a choice dialog to yes or
 * no, and failures pass from guarded() through the log to a message. ProviderWatch gathers bursts
 * of provider changes into one later callback.
 */
#include "shared/masterdata/masterdata_host.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QFile>
#include <algorithm>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>

#include "core/auth/action_offers.h"
#include "core/diagnostics/error_log.h"
#include "core/util/errors.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/navigator.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "core/providers/masterdata_providers.h"

namespace kx {

PickedFile readPickedFile(const QString& path, qint64 maxBytes) {
  const QFileInfo info(path);
  PickedFile f{info.fileName(), std::nullopt, info.exists() ? info.size() : -1};
  // An oversized file comes back with its size but without bytes, so a caller can tell it from one
  // that could not be opened. A missing file has size -1 and passes this test, then fails to open.
  if (f.size > maxBytes) return f;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    // Read no more than the limit even when the file grew since.
    QByteArray bytes = file.read(maxBytes + 1);
    // With a limit of 10, a file listed as 8 that has grown to 15 yields 11 bytes: the size
    // becomes 11 and the bytes are withheld.
    f.size = std::max<qint64>(f.size, bytes.size());
    if (bytes.size() <= maxBytes) f.bytes = std::move(bytes);
  }
  return f;
}

namespace {

MasterdataPlatform defaults() {
  MasterdataPlatform p;
  p.pickFile = [](QWidget* from, const QStringList& extensions) -> std::optional<PickedFile> {
    // Extensions csv and txt become "*.csv *.txt"; an empty list leaves the filter empty, which
    // restricts nothing.
    QString filter;
    if (!extensions.isEmpty()) {
      QStringList globs;
      for (const auto& e : extensions) globs << QStringLiteral("*.") + e;
      filter = globs.join(QLatin1Char(' '));
    }
    const QString path = QFileDialog::getOpenFileName(from, QString(), QString(), filter);
    if (path.isEmpty()) return std::nullopt;
    return readPickedFile(path);
  };
  p.pickImage = [](QWidget* from) -> std::optional<QByteArray> {
    const QString path = QFileDialog::getOpenFileName(
        from, QString(), QString(), QStringLiteral("Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif *.heic)"));
    if (path.isEmpty()) return std::nullopt;
    QFile f(path);
    // A file that cannot be opened gives the same answer as a cancelled dialog.
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
  };
  p.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  p.pushPage = [](QWidget* from, QWidget* page, std::function<void()> closed) {
    // Without a screen to push from (the profile's hook) the root navigator takes the page.
    if (!from && nav::Navigator::root()) {
      // The navigator's push takes no callback here, so closed is tied to the page's destruction.
      // It is moved away in this branch, which is why the return must follow.
      if (closed) QObject::connect(page, &QObject::destroyed, [closed = std::move(closed)] { closed(); });
      nav::Navigator::root()->push(page, page->objectName());
      return;
    }
    nav::screenHost().pushScreen(from, page, std::move(closed));
  };
  p.popPage = [](QWidget* page) { nav::screenHost().popScreen(page); };
  p.copyText = [](const QString& text) {
    if (auto* cb = QGuiApplication::clipboard()) cb->setText(text);
  };
  return p;
}

}  // namespace

// The reference is to the live table, so assigning to an entry changes it for all callers.
MasterdataPlatform& masterdataPlatform() {
  static MasterdataPlatform platform = defaults();
  return platform;
}

// Assigns into the same object, so references already handed out stay valid. The hooks are a
// separate object and keep their values.
void resetMasterdataPlatform() { masterdataPlatform() = defaults(); }

MasterdataHooks& masterdataHooks() {
  static MasterdataHooks hooks;
  return hooks;
}

QString errorText(const std::exception& e) {
  if (const auto* s = dynamic_cast<const StateError*>(&e)) return QStringLiteral("Bad state: ") + s->message();
  return QString::fromUtf8(e.what());
}

void reportFailure(QWidget* messenger, const std::exception& e) {
  // The log gets the raw text, the user a friendly one. Logging comes first and happens even
  // without a messenger, where showError() does nothing.
  ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("async"));
  showError(messenger, friendlyError(mdL10n(), e));
}

void guarded(QWidget* messenger, const std::function<void()>& action) {
  try {
    // Covers only what the action throws while it runs, not callbacks it leaves for later.
    // Exceptions not derived from std::exception pass through. An empty action is reported too, as
    // std::bad_function_call.
    action();
  } catch (const std::exception& e) {
    reportFailure(messenger, e);
  }
}

void showSuccess(QWidget* messenger, const QString& text) {
  if (messenger) KugelixSnackBar::showOnMessenger(messenger, text, std::nullopt, 4000, KugelixSnackBarKind::success);
}
void showInfo(QWidget* messenger, const QString& text) {
  if (messenger) KugelixSnackBar::showOnMessenger(messenger, text, std::nullopt, 4000, KugelixSnackBarKind::info);
}
void showError(QWidget* messenger, const QString& text) {
  if (messenger) KugelixSnackBar::showOnMessenger(messenger, text, std::nullopt, 4000, KugelixSnackBarKind::error);
}

void showChoiceDialog(QWidget* from, const QString& objectName, const QString& title, const QString& text,
                      std::vector<ChoiceButton> buttons, std::function<void(std::optional<QString>)> done) {
  const auto& theme = currentAppTheme();
  showAppDialogAsync<QString>(
      from,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(objectName);
        auto* box = new QWidget;
        box->setMaximumWidth(480);
        auto* col = new QVBoxLayout(box);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Spacing::m);
        auto* t = new QLabel(title, box);
        t->setObjectName(QStringLiteral("DialogTitle"));
        t->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
        t->setWordWrap(true);
        col->addWidget(t);
        if (!text.isEmpty()) {
          auto* body = new QLabel(text, box);
          body->setObjectName(QStringLiteral("DialogText"));
          body->setWordWrap(true);
          col->addWidget(body);
        }
        // The builder borrows this function's arguments by reference and so has to run before it
        // returns. The button handlers live longer and therefore copy the dialog pointer and the
        // value.
        AppDialog* dp = &d;
        for (size_t i = 0; i < buttons.size(); ++i) {
          const auto& b = buttons[i];
          // Destructive wins over position; otherwise the last button is primary if it carries a
          // value. For Cancel without a value and OK with "yes", Cancel is plain and OK primary. A
          // lone button without a value stays plain.
          const AppDialog::Button kind = b.destructive ? AppDialog::Button::destructive
                                         : i + 1 == buttons.size() && !b.value.isEmpty() ? AppDialog::Button::primary
                                                                                         : AppDialog::Button::plain;
          const QString value = b.value;
          // No value: the button closes the dialog without an answer.
          auto* btn = d.addButton(
              b.label, kind, value.isEmpty() ? std::function<void()>{} : [dp, value] { dp->finish(value); });
          btn->setObjectName(value.isEmpty() ? QStringLiteral("CancelButton") : QStringLiteral("Choice_") + value);
        }
        return box;
      },
      std::move(done));
}

QWidget* dialogBox(AppDialog& d, const QString& objectName, const QString& title, QVBoxLayout*& column, int minWidth,
                   int maxWidth) {
  const auto& theme = currentAppTheme();
  d.setObjectName(objectName);
  auto* box = new QWidget;
  // A minWidth of 0 or less sets no lower bound. The caller fills the box through column, which
  // already holds the title.
  if (minWidth > 0) box->setMinimumWidth(minWidth);
  box->setMaximumWidth(maxWidth);
  column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(Spacing::m);
  auto* t = new QLabel(title, box);
  t->setObjectName(QStringLiteral("DialogTitle"));
  t->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  t->setWordWrap(true);
  column->addWidget(t);
  return box;
}

QPushButton* dialogConfirmRow(AppDialog& d, const QString& label, const QString& objectName,
                              std::function<void()> confirm) {
  // Cancel is added first, so the primary button is the last one, as in the choice dialogs.
  addCancelButton(d);
  auto* ok = d.addButton(label, AppDialog::Button::primary, std::move(confirm));
  ok->setObjectName(objectName);
  return ok;
}

QPushButton* addCancelButton(AppDialog& dialog) {
  auto* cancel = dialog.addButton(mdL10n()(texts::masterdata::cancel), AppDialog::Button::plain);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  return cancel;
}

std::function<void(std::optional<QStringList>)> noneWhenEmpty(std::function<void(std::optional<QStringList>)> done) {
  return [done = std::move(done)](std::optional<QStringList> ids) {
    if (!done) return;
    // An empty selection and no answer reach done as the same thing: [] becomes nullopt, while
    // ["a"] passes unchanged.
    if (ids && ids->isEmpty()) ids.reset();
    done(ids);
  };
}

// A widget without a parent is its own window and gives its own size; the fixed size serves a null
// widget.
QSize windowSizeOf(const QWidget* w) { return w && w->window() ? w->window()->size() : QSize(1100, 720); }

void confirm(QWidget* from, const QString& objectName, const QString& title, const QString& text,
             const QString& confirmLabel, bool destructive, std::function<void(bool)> done) {
  showChoiceDialog(
      from, objectName, title, text,
      {{mdL10n()(texts::masterdata::cancel), QString()}, {confirmLabel, QStringLiteral("yes"), destructive}},
      [done = std::move(done)](std::optional<QString> v) {
        // Cancel and a dismissed dialog both arrive without a value and count as false. "yes" is
        // an internal mark, independent of the button's label.
        if (done) done(v && *v == QLatin1String("yes"));
      });
}

const AppLocalizations& mdL10n() {
  // German is the fallback, so texts are available before any localization is installed.
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

std::optional<QString> currentOrgId(providers::ProviderContainer& c) {
  // Two layers of optional are flattened: the provider may have no data yet, or its data may be no
  // organization. With the empty id below, all three cases end as nullopt.
  auto id = c.currentOrganizationIdProvider().value().data.value_or(std::nullopt);
  if (id && id->isEmpty()) return std::nullopt;
  return id;
}

std::vector<db::Player> currentOrgPlayers(providers::ProviderContainer& c) {
  // A copy of the present state, empty until the provider has data; it does not follow later
  // changes.
  return masterDataProviders(c).currentOrgPlayersProvider()->value().valueOr({});
}

bool canWriteMasterdata(providers::ProviderContainer& c) {
  // Until permissions are loaded, default ones are asked. The right to add players stands for
  // writing master data as a whole.
  const auto perms = c.permissionsProvider().value().valueOr(auth::Permissions());
  return auth::offers(QStringLiteral("players.add"), perms.user());
}

std::optional<int> effectiveRole(providers::ProviderContainer& c) {
  const auto perms = c.permissionsProvider().value().valueOr(auth::Permissions());
  if (!perms.user()) return std::nullopt;
  return int(perms.user()->role);
}

ProviderWatch::ProviderWatch(QObject* owner, std::function<void()> changed)
    : QObject(owner), changed_(std::move(changed)) {}

void ProviderWatch::listen(QObject* observable) {
  // A null pointer or an object that is no Observable is ignored silently.
  if (auto* o = qobject_cast<providers::Observable*>(observable))
    connect(o, &providers::Observable::changed, this, &ProviderWatch::schedule);
}

void ProviderWatch::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  // Three changes in a row start one timer and cause one call, after control returns to the event
  // loop. With this object as context, the call is dropped if the watch is destroyed first.
  QTimer::singleShot(0, this, [this] {
    // Cleared before the callback, so that a change it triggers schedules another round instead of
    // being lost.
    scheduled_ = false;
    if (changed_) changed_();
  });
}

}  // namespace kx

#include "moc_masterdata_host.cpp"
