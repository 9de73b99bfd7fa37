#pragma once
// The choice sheets of the ladder screens, as dialogs over the calling
// screen: a titled list of entries.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/db/tables/players.h"

namespace kx {

struct SheetEntry {
  char32_t icon = 0;  // none with an avatar
  QString title;
  QString subtitle;
  std::function<void()> onTap;  // runs after the sheet has closed
  std::optional<db::Player> avatar;
  QString objectName;
};

class LadderSheet {
 public:
  // `entries`, then, when `emptyText` is set and there are none, that text;
  // then a divider and `trailing`.
  static void open(QWidget* from, const QString& objectName, const QString& title, std::vector<SheetEntry> entries,
                   const QString& emptyText = {}, std::vector<SheetEntry> trailing = {});
};

}  // namespace kx
