/*
 * Asks what to do with unsaved edits and wires the save, confirm and cancel keys. The guard holds
 * one flag that its users set and clear; for a blocked back navigation it shows the modal question
 * and runs the callback that fits the answer. SaveShortcut and DialogShortcuts work without the
 * guard, the first through QShortcut objects, the second through an event filter on the dialog.
 */
#include "shared/widgets/unsaved_changes_guard.h"

#include <QKeyEvent>
#include <QPushButton>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"

namespace kx {

UnsavedChangesDialog::UnsavedChangesDialog(const AppLocalizations& l10n, QWidget* parent) : AppDialog(parent) {
  using namespace texts::shared;
  setObjectName(QStringLiteral("UnsavedChangesDialog"));
  setTitle(l10n(unsavedTitle));
  setMessage(l10n(unsavedQuestion));
  auto add = [&](const Text& t, UnsavedChoice c, Button kind, const char* name) {
    // The choice is stored before the dialog closes, so code reacting to accepted or rejected
    // already reads the right one.
    QPushButton* b = addButton(l10n(t), kind, [this, c] {
      choice_ = c;
      c == UnsavedChoice::cancel ? reject() : accept();
    });
    b->setObjectName(QLatin1String(name));
    return b;
  };
  add(cancel, UnsavedChoice::cancel, Button::plain, "unsavedCancel");
  add(discard, UnsavedChoice::discard, Button::plain, "unsavedDiscard");
  add(save, UnsavedChoice::save, Button::primary, "unsavedSave");
}

// Blocks in exec(), whose result is ignored: save and discard both accept, and only the stored
// choice tells them apart.
UnsavedChoice confirmUnsavedChanges(QWidget* parent, const AppLocalizations& l10n) {
  UnsavedChangesDialog d(l10n, parent);
  d.exec();
  return d.choice();
}

UnsavedChangesGuard::UnsavedChangesGuard(QWidget* screen, const AppLocalizations& l10n)
    : QObject(screen), screen_(screen), l10n_(&l10n) {}

void UnsavedChangesGuard::markUnsaved() {
  if (dirty_ || !screen_) return;
  // Set before the signal, so a slot that asks canPop() gets the new state.
  dirty_ = true;
  emit changed(true);
}

void UnsavedChangesGuard::markSaved() {
  if (!dirty_ || !screen_) return;
  dirty_ = false;
  emit changed(false);
}

void UnsavedChangesGuard::handleUnsavedPop(bool didPop, const std::function<void()>& save,
                                           const std::function<void()>& closeRoute) {
  if (didPop) return;
  const UnsavedChoice c = confirmUnsavedChanges(screen_, *l10n_);
  if (!screen_) return;
  // No answer touches the flag: clearing it is left to the save callback, and closeRoute runs
  // while canPop() still says false.
  switch (c) {
    case UnsavedChoice::save:
      if (save) save();
      break;
    case UnsavedChoice::discard:
      if (closeRoute) closeRoute();
      break;
    case UnsavedChoice::cancel: break;
  }
}

SaveShortcut::SaveShortcut(QWidget* child, std::function<void()> save) : QObject(child), child_(child) {
  setSaveAction(std::move(save));
}

void SaveShortcut::setSaveAction(std::function<void()> save) {
  save_ = std::move(save);
  // Old shortcuts go first: two with the same keys in one context are ambiguous to Qt, and
  // activated would not fire.
  for (QShortcut* s : shortcuts_) delete s;
  shortcuts_.clear();
  if (!save_ || !child_) return;
  // On macOS Qt maps CTRL to Command and META to Control, so either key works there too.
  for (const QKeySequence& seq : {QKeySequence(Qt::CTRL | Qt::Key_S), QKeySequence(Qt::META | Qt::Key_S)}) {
    auto* s = new QShortcut(seq, child_);
    s->setContext(Qt::WidgetWithChildrenShortcut);
    s->setAutoRepeat(true);
    connect(s, &QShortcut::activated, this, [this] {
      if (save_) save_();
    });
    shortcuts_.push_back(s);
  }
}

DialogShortcuts::DialogShortcuts(QWidget* dialog, std::function<void()> onConfirm, std::function<void()> onCancel,
                                 bool autofocus)
    : QObject(dialog),
      dialog_(dialog),
      confirm_(std::move(onConfirm)),
      cancel_(std::move(onCancel)),
      autofocus_(autofocus) {
  // Only the dialog is filtered, so a focused child that consumes Enter, such as a multi-line
  // editor, keeps it.
  dialog->installEventFilter(this);
  if (autofocus_) dialog->setFocusPolicy(Qt::StrongFocus);
}

bool DialogShortcuts::eventFilter(QObject* o, QEvent* e) {
  if (o != dialog_) return false;
  if (e->type() == QEvent::Show && autofocus_) dialog_->setFocus(Qt::OtherFocusReason);
  if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Numpad Enter carries KeypadModifier and must still count as plain; Shift+Enter keeps its
    // Shift and is passed on.
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return false;
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool esc = k->key() == Qt::Key_Escape;
    if ((enter && confirm_) || (esc && cancel_)) {
      // Accepting the override claims the key from any shortcut bound to it. Qt then delivers it
      // as a KeyPress, and the action runs there.
      if (e->type() == QEvent::ShortcutOverride) {
        e->accept();
        return true;
      }
      enter ? confirm_() : cancel_();
      // Consumed, so the dialog's own Enter and Escape handling does not run as well.
      return true;
    }
  }
  return false;
}

}  // namespace kx

#include "moc_unsaved_changes_guard.cpp"
