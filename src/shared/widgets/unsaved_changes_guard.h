#pragma once
// Keeps editing screens from losing edits by accident, and gives them the
// same save keys: Ctrl+S / Meta+S while there is something to save, Enter /
// Escape in dialogs.
#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QString>
#include <functional>
#include <vector>

#include "shared/widgets/app_dialog.h"

namespace kx {

class AppLocalizations;

enum class UnsavedChoice { save, discard, cancel };

// "Ungespeicherte Änderungen": Abbrechen / Verwerfen / Speichern. Any other
// way of closing the question answers cancel.
UnsavedChoice confirmUnsavedChanges(QWidget* parent, const AppLocalizations& l10n);

// The question as a dialog object, for callers that open it themselves.
class UnsavedChangesDialog : public AppDialog {
  Q_OBJECT
 public:
  UnsavedChangesDialog(const AppLocalizations& l10n, QWidget* parent = nullptr);
  UnsavedChoice choice() const { return choice_; }

 private:
  UnsavedChoice choice_ = UnsavedChoice::cancel;
};

// Owned by an editing screen: whether it holds unsaved edits.
class UnsavedChangesGuard : public QObject {
  Q_OBJECT
 public:
  // `screen` is the editing screen (its route is closed by `closeRoute`).
  UnsavedChangesGuard(QWidget* screen, const AppLocalizations& l10n);

  bool hasUnsavedChanges() const { return dirty_; }
  // Set the flag; emits changed() only when it was clear.
  void markUnsaved();
  // Clear the flag; emits changed() only when it was set.
  void markSaved();
  // The title of the screen's bar.
  QString unsavedTitle(const QString& title) const { return title; }
  // Whether the screen may close without asking.
  bool canPop() const { return !dirty_; }

  // A blocked back navigation: asks, then saves, closes or stays.
  void handleUnsavedPop(bool didPop, const std::function<void()>& save, const std::function<void()>& closeRoute);

 signals:
  void changed(bool hasUnsavedChanges);

 private:
  QPointer<QWidget> screen_;
  const AppLocalizations* l10n_;
  bool dirty_ = false;
};

// Binds Ctrl+S and Meta+S (no other modifier) to the save action while the
// focus lies inside `child`. Without an action nothing is bound.
class SaveShortcut : public QObject {
  Q_OBJECT
 public:
  explicit SaveShortcut(QWidget* child, std::function<void()> save = {});
  void setSaveAction(std::function<void()> save);
  bool isBound() const { return !shortcuts_.empty(); }

 private:
  QPointer<QWidget> child_;
  std::function<void()> save_;
  std::vector<QShortcut*> shortcuts_;
};

// Enter / numpad Enter confirm and Escape cancels a dialog; a missing action
// leaves its keys to the dialog. The dialog takes the focus when it shows.
class DialogShortcuts : public QObject {
  Q_OBJECT
 public:
  DialogShortcuts(QWidget* dialog, std::function<void()> onConfirm, std::function<void()> onCancel,
                  bool autofocus = true);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QPointer<QWidget> dialog_;
  std::function<void()> confirm_;
  std::function<void()> cancel_;
  bool autofocus_;
};

}  // namespace kx
