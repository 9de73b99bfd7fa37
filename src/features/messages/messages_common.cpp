/*
 * Small helpers without shared state for the message screens: texts, logged writes, session values
 * read anew at each call, style sheet colours and a clickable frame.
 */
#include "features/messages/messages_common.h"

#include <exception>

#include "core/diagnostics/error_log.h"
#include "core/providers/provider_container.h"
#include "l10n/app_localizations.h"

namespace kx::messages {

const AppLocalizations& messagesL10n() {
  // Falls back to German while no localizations are installed.
  return AppLocalizations::isInstalled() ? AppLocalizations::of() : AppLocalizations::forLanguage(Language::de);
}

bool runLogged(const std::function<void()>& write) {
  try {
    write();
    return true;
  } catch (const std::exception& e) {
    ErrorLog::instance().record(QString::fromUtf8(e.what()), QStringLiteral("async"));
  } catch (...) {
    // Catches what does not derive from std::exception, so no throw leaves this function.
    ErrorLog::instance().record(QStringLiteral("unknown failure"), QStringLiteral("async"));
  }
  return false;
}

std::optional<QString> currentPlayerId(providers::ProviderContainer& c) {
  const auto& v = c.currentPlayerIdProvider().value();
  if (!v.data || !*v.data || (*v.data)->isEmpty()) return std::nullopt;
  return **v.data;
}

QString cssColor(const QColor& c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}

// A mode not yet known counts as writable.
bool readOnly(providers::ProviderContainer& c) { return c.readOnlyModeProvider().value().data.value_or(false); }

}  // namespace kx::messages

#include <QMouseEvent>

namespace kx::messages {

ClickableFrame::ClickableFrame(QWidget* parent) : QFrame(parent) { setCursor(Qt::PointingHandCursor); }

// Accepting the press makes the release arrive here too.
void ClickableFrame::mousePressEvent(QMouseEvent* e) { e->accept(); }

void ClickableFrame::mouseReleaseEvent(QMouseEvent* e) {
  // A press dragged out and released outside does not count.
  if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint())) emit clicked();
}

}  // namespace kx::messages
