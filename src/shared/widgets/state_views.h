#pragma once
// The placeholders of lists and panels: failed to load, or nothing to show.
#include <QWidget>
#include <optional>

#include "core/design/theme_data.h"

namespace kx {

class AppLocalizations;

// A cloud-off icon and "Etwas ist schiefgelaufen."; never the failure itself.
class ErrorState : public QWidget {
  Q_OBJECT
 public:
  ErrorState(const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent = nullptr);
};

// A large icon in a circle, a title, an optional message and action; enters
// with FadeSlideIn.
class EmptyState : public QWidget {
  Q_OBJECT
 public:
  EmptyState(char32_t icon, const QString& title, const std::optional<QString>& message, QWidget* action,
             const AppThemeData& theme, QWidget* parent = nullptr);
};

}  // namespace kx
