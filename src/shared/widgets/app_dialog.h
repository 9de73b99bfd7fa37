#pragma once
// The program's one form of dialog. A dialog is a layer inside the window it
// opens over, never a window of its own: it covers that window, paints the
// dimmed layer itself (so no compositor is needed and nothing turns black),
// and holds its content on a rounded surface in the middle. While it is open,
// clicks, keys, focus and the window's shortcuts stay with it. Escape closes
// it without a result; Enter in a text field moves on to the next one, and
// in the last field (or anywhere else) presses its primary button; a click on
// the dimmed area closes it without a result unless it is not dismissible.
// The key that closed a dialog (its repeats and release) reaches nothing below.
//
//   auto* d = new AppDialog(this);
//   d->setTitle(l(tx::logoutQuestion));
//   d->addButton(l(tx::cancel), AppDialog::Button::plain);       // rejects
//   d->addButton(l(tx::logout), AppDialog::Button::primary);     // accepts
//   d->openOver(this, [](int result) { ... });
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace kx {
namespace kit {
class SavingNote;
}

struct AppThemeData;

class AppDialog : public QDialog {
  Q_OBJECT
 public:
  // primary: filled, pressed by Enter, accepts by default; plain: a text
  // button, rejects by default; destructive: filled in the error colour,
  // pressed by Enter, accepts by default.
  enum class Button { primary, plain, destructive };

  // `opener`: any widget of the window the dialog opens over (none: it
  // attaches when opened with openOver).
  explicit AppDialog(QWidget* opener = nullptr);
  ~AppDialog() override;

  // ---- the standard form: the title once, the body, the buttons at the end ----
  void setTitle(const QString& title, char32_t icon = 0);
  // A wrapped text below the title.
  QLabel* setMessage(const QString& text);
  void setBody(QWidget* body);
  // Adds a button at the end of the button row, in the order of the calls.
  // Without `onClick` a primary or destructive button accepts, a plain one rejects.
  QPushButton* addButton(const QString& text, Button kind, std::function<void()> onClick = {});
  // A text button at the row's start, apart from the others, for an action
  // beside the answer ("Neuer Spieler", "Löschen"): it runs `onClick` alone.
  QPushButton* addAsideButton(const QString& text, std::function<void()> onClick, bool destructive = false);
  // The row goes at the end of `layout`, a column of free-form content that
  // sizes itself to the window, instead of below the content.
  void placeButtonRow(QBoxLayout* layout);
  // The dialog stands on an area's own colours: its surface and the buttons
  // of its row are drawn in `theme`, and a change of the application's look
  // leaves them be. Before the first button.
  void setOwnColours(const AppThemeData& theme);
  // The space between the surface's edge and its column (24, 24, 24, 16).
  void setSurfacePadding(const QMargins& m);

  // ---- free-form content ----
  // The content on the dialog's rounded surface, `padding` in from its edge.
  void setContent(QWidget* content, int padding = 24);
  // The button Enter presses (the standard form sets it itself).
  void setPrimaryButton(QPushButton* button);
  QPushButton* primaryButton() const { return primary_; }
  // A click on the dimmed area closes the dialog (default); off for dialogs
  // only their buttons may close.
  void setDismissible(bool on) { dismissible_ = on; }
  bool dismissible() const { return dismissible_; }
  // Leaves the surface undrawn (while an entry effect paints it instead).
  void setSurfaceHidden(bool hidden);
  // The surface holding the content (what a click must miss to dismiss).
  QWidget* surface() const { return surface_; }
  QLabel* titleLabel() const { return title_; }
  const std::vector<QPushButton*>& buttons() const { return buttons_; }

  // ---- a save that waits (a reply from the server, a worker) ----
  // Above the buttons the dialog says "Wird gespeichert …" (or `text`), every
  // button in it is disabled, and Escape, Enter and a click outside do nothing
  // until endSave. False, and nothing happens, while a save already runs: a
  // second press cannot save twice.
  bool beginSave(const QString& text = {});
  // The buttons come back; the dialog shows any failure itself.
  void endSave();
  bool saving() const;
  kit::SavingNote* savingNote() const { return savingNote_; }

  // Closes with a result.
  void finish(QVariant result);
  const std::optional<QVariant>& resultValue() const { return result_; }

  // Attaches to the window of `from` and opens without waiting; the dialog
  // deletes itself when it has closed, after `done` heard the result code.
  void openOver(QWidget* from, std::function<void(int)> done = {});
  // Attaches to the window of `from` without opening.
  void attachTo(QWidget* from);

  // The top dialog on screen, for tests and nested callers.
  static AppDialog* current();
  // The dialog `w` lies in, or none.
  static AppDialog* of(const QWidget* w);
  // The dialogs open over `window`, bottom first.
  static std::vector<AppDialog*> openDialogsOver(const QWidget* window);

  // The property that marks a layer of a window (a dialog, or a page pushed
  // over one): widgets below the top layer get no keys, focus or shortcuts.
  static const char* layerProperty();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void ensureSurface();
  QPushButton* makeRowButton(const QString& text, Button kind, std::function<void()> onClick, bool closes);
  const AppThemeData& surfaceTheme() const;
  void layoutButtons();
  void coverWindow();
  void placeFocus();

  QPointer<QWidget> opener_;
  QPointer<QWidget> window_;
  QPointer<QWidget> surface_;
  QPointer<QWidget> previousFocus_;
  QVBoxLayout* column_ = nullptr;
  QLabel* title_ = nullptr;
  QWidget* body_ = nullptr;
  QWidget* buttonRow_ = nullptr;
  QPointer<QBoxLayout> rowPlace_;
  kit::SavingNote* savingNote_ = nullptr;
  std::vector<QPushButton*> buttons_;
  std::vector<QPushButton*> asideButtons_;
  std::unique_ptr<AppThemeData> ownTheme_;
  QPointer<QPushButton> primary_;
  std::optional<QVariant> result_;
  bool dismissible_ = true;
  bool surfaceHidden_ = false;
  bool buttonsLaidOut_ = false;
};

// Lets the dialog's rounded surface show through a scroll area inside it.
void clearScrollBackground(QScrollArea* scroll);

// Shows the builder's content in an AppDialog and waits until it closes; the
// content closes it with AppDialog::finish. None when dismissed.
template <class T>
std::optional<T> showAppDialog(QWidget* parent, const std::function<QWidget*(AppDialog&)>& builder) {
  AppDialog dialog(parent);
  dialog.setContent(builder(dialog));
  dialog.exec();
  if (!dialog.resultValue()) return std::nullopt;
  return dialog.resultValue()->template value<T>();
}

// The same without waiting: `done` hears the result when the dialog closes.
template <class T>
void showAppDialogAsync(QWidget* parent, const std::function<QWidget*(AppDialog&)>& builder,
                        std::function<void(std::optional<T>)> done) {
  auto* dialog = new AppDialog(parent);
  dialog->setContent(builder(*dialog));
  QPointer<AppDialog> d(dialog);
  dialog->openOver(parent, [d, done](int) {
    if (!done) return;
    if (!d || !d->resultValue()) return done(std::nullopt);
    done(d->resultValue()->template value<T>());
  });
}

}  // namespace kx
