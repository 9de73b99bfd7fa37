#pragma once
// The word a screen or dialog shows while its save waits ("Wird gespeichert …"
// beside a turning circle), so that nothing sits greyed out without a word.
// While it is shown the buttons of its scope are disabled with it, a second
// press saves nothing, and a quit is told that a save is still under way.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/util/pending_work.h"

class QAbstractButton;
class QLabel;

namespace kx::kit {

class SavingNote : public QWidget {
  Q_OBJECT
 public:
  explicit SavingNote(QWidget* parent = nullptr);
  // The widget whose buttons are disabled while saving (none: only the note shows).
  void setScope(QWidget* scope) { scope_ = scope; }
  // A wait that writes nothing (a reload) says so in words but keeps no quit waiting.
  void setHoldsQuit(bool holds) { holdsQuit_ = holds; }
  // Starts a save that waits: the note shows (`text` replaces the standard
  // word) and the scope's buttons are disabled. False, and nothing changes,
  // while one already runs.
  bool begin(const QString& text = {});
  // Ends it: the note hides and the buttons it disabled are enabled again.
  void end();
  void setSaving(bool saving, const QString& text = {});
  bool saving() const { return saving_; }
  QString text() const;

 private:
  QLabel* label_;
  QPointer<QWidget> scope_;
  std::vector<QPointer<QAbstractButton>> disabled_;
  PendingWork::Hold hold_;  // holds a count, not a pointer: `saving_` says whether one is held
  bool saving_ = false;
  bool holdsQuit_ = true;
};

}  // namespace kx::kit
