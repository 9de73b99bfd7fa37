#include "shared/widgets/error_boundary.h"

#include <QApplication>
#include <QEvent>
#include <QMetaEnum>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "core/diagnostics/error_log.h"
#include "l10n/app_localizations.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {
namespace {

// The window a member is looking at: the active one, else the first visible
// main window (popups and tool tips are no place for a message).
QWidget* frontWindow() {
  if (QWidget* w = QApplication::activeWindow()) return w;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!w->isVisible()) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Window || type == Qt::Dialog) return w;
  }
  return nullptr;
}

}  // namespace

QString eventOrigin(const QObject* receiver, const QEvent* event) {
  QString who = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("?");
  if (receiver && !receiver->objectName().isEmpty()) who += QStringLiteral(" \"%1\"").arg(receiver->objectName());
  if (!event) return who;
  const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
  const char* name = types.valueToKey(event->type());
  return who + QStringLiteral(" · ") + (name ? QString::fromLatin1(name) : QString::number(int(event->type())));
}

QString describeFailure(std::exception_ptr failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& x) {
    return QString::fromUtf8(x.what());
  } catch (...) {
  }
  return QStringLiteral("unknown exception");
}

void reportEscapedFailure(std::exception_ptr failure, const QString& origin) {
  try {
    const QString text = describeFailure(failure);
    ErrorLog::instance().record(text, kEventLoopErrorSource, origin);
    // Shown from the next turn of the loop, so that the handler that failed
    // has fully unwound before a widget is created.
    QTimer::singleShot(0, qApp, [text] {
      try {
        QWidget* w = frontWindow();
        if (!w) return;
        // Before the root view has installed a language, the default one speaks.
        const AppLocalizations& l10n =
            AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
        KugelixSnackBar::show(w, friendlyErrorText(l10n, text), 4000, KugelixSnackBarKind::error);
      } catch (...) {
      }
    });
  } catch (...) {
  }
}

}  // namespace kx
