#pragma once
// The per-module overrides of a user's access, one row per module in the
// fixed order; an overridden row is highlighted.
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/design/theme_data.h"

class QComboBox;
class QLabel;

namespace kx {

class AppLocalizations;

class ModulePermRow : public QWidget {
  Q_OBJECT
 public:
  // Level −1 means no override (the role's default).
  ModulePermRow(const QString& moduleKey, int level, std::function<void(int)> onChanged, const AppThemeData& theme,
                const AppLocalizations& l10n, QWidget* parent = nullptr);
  QComboBox* levelBox() const { return box_; }
  bool isHighlighted() const { return level_ != -1; }
  QLabel* nameLabel() const { return name_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int level_;
  AppThemeData theme_;
  QComboBox* box_;
  QLabel* name_;
};

class ModulePermissionEditor : public QWidget {
  Q_OBJECT
 public:
  ModulePermissionEditor(const QHash<QString, int>& overrides, std::function<void(const QString&, int)> onChanged,
                         const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent = nullptr);
  const std::vector<ModulePermRow*>& rows() const { return rows_; }

 private:
  std::vector<ModulePermRow*> rows_;
};

// The caller's map after a choice: −1 removes the key, any other level stores it.
void applyModulePermissionChange(QHash<QString, int>& overrides, const QString& key, int level);

}  // namespace kx
