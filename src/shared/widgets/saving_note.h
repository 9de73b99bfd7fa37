#pragma once
// The word a dialog shows while its save waits ("Wird gespeichert …" beside a
// turning circle), so that nothing sits greyed out without a word. While it is
// shown, a quit is told that a save is still under way.
#include <QWidget>

#include "core/util/pending_work.h"

class QLabel;

namespace kx::kit {

class SavingNote : public QWidget {
 public:
  explicit SavingNote(QWidget* parent = nullptr);
  // Shown and counted while `saving`; `text` replaces the standard word.
  void setSaving(bool saving, const QString& text = {});
  bool saving() const { return hold_ != nullptr; }
  QString text() const;

 private:
  QLabel* label_;
  PendingWork::Hold hold_;
};

}  // namespace kx::kit
