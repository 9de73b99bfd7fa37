#pragma once
// The tie-break choice of tournament forms, with its explanation dialog.
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "core/design/theme_data.h"
#include "shared/widgets/kit_fwd.h"

class QToolButton;

namespace kx {

class AppLocalizations;

class TieBreakField : public QWidget {
  Q_OBJECT
 public:
  TieBreakField(int value, std::function<void(int)> onChanged, bool enabled, bool showSwissMethods,
                const AppThemeData& theme, QWidget* parent = nullptr);
  // The name of a code: 1 head-to-head, 2 balls scored, 3 ball ratio, any other ball difference.
  static QString labelFor(const AppLocalizations& l10n, int code);
  kit::DropdownField* dropdown() const { return dropdown_; }
  QToolButton* infoButton() const { return info_; }

 private:
  kit::DropdownField* dropdown_;
  QToolButton* info_;
};

// The entries of the explanation dialog: the four Swiss methods first when
// asked, then the four tie-breaks.
std::vector<std::pair<QString, QString>> tieBreakInfoEntries(const AppLocalizations& l10n, bool swiss);
// Opens the explanation dialog and returns at once.
void showTieBreakInfo(QWidget* parent, bool swiss);

}  // namespace kx
