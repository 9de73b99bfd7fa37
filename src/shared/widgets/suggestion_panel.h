#pragma once
// Suggestions for a text field on a raised panel inside a layer the caller
// gives (a dialog's content), not in a window of its own, so they stay inside
// the dialog and take part in its keyboard handling. The panel opens while the
// field has the focus; typing filters it, Up and Down move the highlight,
// Enter takes the highlighted row, Escape closes it, a click takes a row.
#include <QFrame>
#include <QPointer>
#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;

namespace kx {

class SuggestionPanel : public QFrame {
  Q_OBJECT
 public:
  // The rows offered for the field's text, in order.
  using Options = std::function<QStringList(const QString& typed)>;
  SuggestionPanel(QLineEdit* field, QWidget* layer, Options options, QSize maxSize = QSize(320, 200));

  bool isOpen() const { return isVisible(); }
  void open();
  void close();
  // Open and closed by the field's focus, as a drop-down button does.
  void toggle();
  QStringList shown() const;
  // The highlighted row, -1 for none.
  int highlighted() const;
  // Follows the field after its column scrolled or the layer resized.
  void reposition();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void refresh();
  void take(int row);
  // The field while it is one (not while it is destroyed).
  QLineEdit* field() const;
  QPointer<QObject> field_;
  QPointer<QWidget> layer_;
  Options options_;
  QSize maxSize_;
  QListWidget* list_ = nullptr;
};

}  // namespace kx
