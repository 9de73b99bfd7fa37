#pragma once
// A simple dialog of choices: a title, an optional note, and one row per
// option with its icon, label, optional subtitle, chevron and check mark.
// Closing it by a choice gives the option's value; any other close gives none.
#include "shared/widgets/app_dialog.h"
#include <optional>
#include <vector>

#include "shared/widgets/menu_entry.h"

namespace kx {

struct ChoiceOption {
  MenuEntry entry;
  double fontScale = 1.0;  // the text size dialog previews each size
};

class ChoiceDialog : public AppDialog {
  Q_OBJECT
 public:
  enum class NotePlace { belowTitle, belowOptions };
  ChoiceDialog(const QString& title, std::vector<ChoiceOption> options, const QString& note = {},
               NotePlace notePlace = NotePlace::belowTitle, QWidget* parent = nullptr);

  const std::vector<ChoiceOption>& options() const { return options_; }
  // The value chosen, none when closed otherwise.
  const std::optional<QString>& chosen() const { return chosen_; }
  // Picks the option with this value, as a tap does (disabled ones do not react).
  bool choose(const QString& value);
  QWidget* rowFor(const QString& value) const;

 private:
  std::vector<ChoiceOption> options_;
  std::vector<QWidget*> rows_;
  std::optional<QString> chosen_;
};

// Opens a choice dialog through the menu host and hands the chosen value (or
// none) to `done`.
void runChoice(QWidget* from, ChoiceDialog* dialog, std::function<void(std::optional<QString>)> done);

// The dialogs' options built from menu entries.
std::vector<ChoiceOption> optionsOf(const std::vector<MenuEntry>& entries);

}  // namespace kx
