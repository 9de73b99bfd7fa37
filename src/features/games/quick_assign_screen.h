#pragma once
// Places every participant of a pyramid in one go: each line holds a row and
// a column, typed or filled in by dragging the lines into ladder order. All
// cells are written in one transaction.
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "shared/widgets/kit_fwd.h"

class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace kx {
class AppLocalizations;
class SaveShortcut;
class UnsavedChangesGuard;
}  // namespace kx

namespace kx::games {

// One line as typed: the texts of its two fields.
struct AssignInput {
  QString playerId;
  QString row;
  QString column;
};
struct AssignCells {
  std::vector<std::pair<QString, Cell>> cells;  // in list order
  QString error;                                // set when the lines cannot be saved
};
// Rows must be numbers from 1; a column that is empty, not a number or below
// 1 takes the smallest free column of its row, in list order; a cell given
// twice is refused.
AssignCells collectAssignCells(const std::vector<AssignInput>& lines, const AppLocalizations& l);

class QuickAssignScreen : public QWidget {
  Q_OBJECT
 public:
  QuickAssignScreen(providers::ProviderContainer& c, QString tournamentId,
                    std::vector<TournamentWithPlayer> participants, QWidget* parent = nullptr);
  ~QuickAssignScreen() override;

  // ---- state, for tests ----
  std::vector<AssignInput> lines() const;
  QLineEdit* rowField(int index) const;
  QLineEdit* columnField(int index) const;
  QWidget* handle(int index) const;
  bool hasUnsavedChanges() const;
  bool saving() const { return saving_; }
  bool saveEnabled() const;

  // ---- actions ----
  // Moves the line at `from` so that it ends up at `to`, then writes every
  // line's cell from its place in the ladder.
  void onReorderItem(int from, int to);
  void applySequentialLayout();
  void save();
  void back();

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  struct Line {
    TournamentWithPlayer p;
    QWidget* widget = nullptr;
    QWidget* handle = nullptr;
    QLineEdit* row = nullptr;
    QLineEdit* column = nullptr;
  };
  QWidget* buildLine(Line& line);
  QWidget* numberField(const QString& label, const QString& value, QLineEdit*& edit, QWidget* parent);
  void relayout();
  void updateSave();
  int dropIndexAt(const QPoint& pos) const;

  providers::ProviderContainer& c_;
  QString tournamentId_;
  std::vector<Line> lines_;
  kit::Page* page_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  UnsavedChangesGuard* guard_ = nullptr;
  SaveShortcut* shortcut_ = nullptr;
  bool saving_ = false;
};

}  // namespace kx::games
