/*
 * Small helpers for the message screens: runLogged turns a failing write into a log entry, a snack
 * bar and a false answer, others read provider values that may not be there yet, and
 * ClickableFrame makes a plain frame clickable.
 */
#include "shared/messages/messages_common.h"

#include <exception>

#include "core/diagnostics/error_log.h"
#include "core/providers/provider_container.h"
#include "l10n/app_localizations.h"
#include "shared/text/friendly_error.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx {

const AppLocalizations& messagesL10n() {
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

// No exception leaves this function, whatever its type, so event handlers can call it directly.
bool runLogged(QWidget* shownOn, const std::function<void()>& write) {
  QString raw;
  try {
    write();
    return true;
  } catch (const std::exception& e) {
    raw = QString::fromUtf8(e.what());
  } catch (...) {
    raw = QStringLiteral("unknown failure");
  }
  // The log gets the raw text, also when there is no widget to show the friendly one on.
  ErrorLog::instance().record(raw, QStringLiteral("async"));
  if (shownOn)
    KugelixSnackBar::showOnMessenger(shownOn, friendlyErrorText(messagesL10n(), raw), std::nullopt, 4000,
                                     KugelixSnackBarKind::error);
  return false;
}

// Not loaded yet, signed out and an empty id all give none.
std::optional<QString> signedInPlayerId(providers::ProviderContainer& c) {
  const auto& v = c.currentPlayerIdProvider().value();
  if (!v.data || !*v.data || (*v.data)->isEmpty()) return std::nullopt;
  return **v.data;
}

QString cssRgba(const QColor& c) {
  // Opaque QColor(30, 136, 229) gives "rgba(30,136,229,1.000)".
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

// Counts as writable while the provider has no value.
bool readOnly(providers::ProviderContainer& c) { return c.readOnlyModeProvider().value().data.value_or(false); }

}  // namespace kx

#include <QMouseEvent>

namespace kx {

ClickableFrame::ClickableFrame(QWidget* parent) : QFrame(parent) { setCursor(Qt::PointingHandCursor); }

// QWidget ignores a press by default, which would pass it to the parent; accepting it makes the
// release arrive here.
void ClickableFrame::mousePressEvent(QMouseEvent* e) { e->accept(); }

void ClickableFrame::mouseReleaseEvent(QMouseEvent* e) {
  // Dragging out of the frame before letting go cancels the click.
  if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace kx

#include "moc_messages_common.cpp"
