/*
 * A list of suggestions follows a line edit that keeps the keyboard focus throughout a selection.
 * Typing arrives through textEdited, while focus changes and keys arrive through an event filter;
 * they lead to open(), which refills the list, places the panel and shows it, or to close(), which
 * only hides it. No flag records the open state, it is the widget's own visibility. The filter
 * also watches the layer, so a resize moves an open panel along.
 */
#include "shared/widgets/suggestion_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/tokens.h"
#include "shared/style/app_style.h"

namespace kx {

SuggestionPanel::SuggestionPanel(QLineEdit* field, QWidget* layer, Options options, QSize maxSize)
    : QFrame(layer), field_(field), layer_(layer), options_(std::move(options)), maxSize_(maxSize) {
  setObjectName(QStringLiteral("SuggestionPanel"));
  const auto& theme = currentAppTheme();
  setAttribute(Qt::WA_StyledBackground, true);
  // The chained arg() calls fill the lowest places still free: %1 and %2, then the radius as %3,
  // then %4 to %6. Changing their order would shift the values.
  setStyleSheet(QStringLiteral("#SuggestionPanel{background:%1;border:1px solid %2;border-radius:%3px;}"
                               "QListWidget{background:transparent;border:none;color:%4;}"
                               "QListWidget::item{padding:4px 8px;}"
                               "QListWidget::item:selected{background:%5;color:%6;}")
                    .arg(theme.scheme.surfaceContainerHigh.name(), theme.scheme.outlineVariant.name())
                    .arg(Radii::chip)
                    .arg(theme.scheme.onSurface.name(), theme.scheme.secondaryContainer.name(),
                         theme.scheme.onSecondaryContainer.name()));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(2, 4, 2, 4);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("SuggestionList"));
  // The field keeps the focus while a row is clicked.
  list_->setFocusPolicy(Qt::NoFocus);
  list_->setUniformItemSizes(true);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  col->addWidget(list_);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { take(list_->row(item)); });
  hide();
  field->installEventFilter(this);
  layer->installEventFilter(this);
  // Only the member's own typing edits: the list follows it.
  connect(field, &QLineEdit::textEdited, this, [this] { open(); });
}

// The cast also fails once the line edit part of a dying field is gone, so a null result covers
// both a destroyed field and one under destruction.
QLineEdit* SuggestionPanel::field() const { return qobject_cast<QLineEdit*>(field_.data()); }

QStringList SuggestionPanel::shown() const {
  QStringList out;
  // Hiding does not clear the list, so a closed panel must not report the rows left from its last
  // opening.
  if (!isOpen()) return out;
  for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
  return out;
}

int SuggestionPanel::highlighted() const { return isOpen() ? list_->currentRow() : -1; }

void SuggestionPanel::refresh() {
  auto* field = this->field();
  if (!field) return;
  list_->clear();
  list_->addItems(options_ ? options_(field->text()) : QStringList());
  // With no row highlighted, Enter is left to the field's own handling instead of taking a
  // suggestion.
  list_->setCurrentRow(-1);
}

void SuggestionPanel::open() {
  auto* field = this->field();
  if (!field || !layer_) return;
  // Filling comes first, because both the empty check and the height in reposition() depend on the
  // rows. An open panel closes here when the typed text leaves no suggestion.
  refresh();
  if (list_->count() == 0) return close();
  reposition();
  show();
  raise();
}

void SuggestionPanel::close() { hide(); }

void SuggestionPanel::toggle() {
  auto* field = this->field();
  if (!field) return;
  // The focus decides, not the visibility: after Escape has closed the panel, a toggle on the
  // still focused field takes the focus away rather than reopening.
  if (field->hasFocus()) {
    close();
    field->clearFocus();
  } else {
    field->setFocus(Qt::OtherFocusReason);
    open();
  }
}

void SuggestionPanel::reposition() {
  auto* field = this->field();
  if (!field || !layer_) return;
  const int rowH = std::max(list_->sizeHintForRow(0), fontMetrics().height() + 8);
  const QMargins m = layout()->contentsMargins();
  const int w = std::min(maxSize_.width(), layer_->width());
  // The last 2 are the top and bottom border. Three rows of 24 with margins of 4 and 4 give 72 + 8
  // + 2 = 82; ten rows would need 250 and are capped at the default 200, where the list scrolls.
  const int h = std::min(maxSize_.height(), list_->count() * rowH + m.top() + m.bottom() + 2);
  QPoint at = field->mapTo(layer_, QPoint(0, field->height()));
  // Where there is no room below the field the panel stands above it.
  if (at.y() + h > layer_->height()) at.setY(std::max(0, field->mapTo(layer_, QPoint(0, 0)).y() - h));
  // Moves the panel left until its right edge fits: in a layer 400 wide, a panel of 320 under a
  // field at x 120 goes to 80.
  at.setX(std::clamp(at.x(), 0, std::max(0, layer_->width() - w)));
  setGeometry(QRect(at, QSize(w, h)));
}

void SuggestionPanel::take(int row) {
  auto* field = this->field();
  if (!field || row < 0 || row >= list_->count()) return;
  // setText() does not emit textEdited, so filling in the choice does not open the panel again.
  field->setText(list_->item(row)->text());
  close();
}

bool SuggestionPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched == layer_ && (e->type() == QEvent::Resize) && isOpen()) reposition();
  if (watched != field_.data()) return QFrame::eventFilter(watched, e);
  // The field's last events come while it is destroyed, a line edit no longer.
  if (!field()) {
    close();
    return false;
  }
  switch (e->type()) {
    case QEvent::FocusIn: open(); break;
    case QEvent::FocusOut: close(); break;
    // Accepting this event makes Qt send the key on as an ordinary KeyPress, which is handled
    // below, instead of firing a shortcut.
    case QEvent::ShortcutOverride: {
      // While open, Enter and Escape belong to the panel, not to the dialog's shortcuts.
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (isOpen() && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        e->accept();
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
        if (!isOpen()) open();
        // Still closed after open() means there is nothing to suggest; the key is consumed all the
        // same.
        if (!isOpen()) return true;
        const int n = list_->count();
        const int cur = list_->currentRow();
        // Wraps at both ends. With three rows, Down goes from -1 to 0 and from 2 to 0, and Up goes
        // from -1 or 0 to 2. An open panel has at least one row, so n is not zero.
        const int next = k->key() == Qt::Key_Down ? (cur + 1) % n : (cur <= 0 ? n - 1 : cur - 1);
        list_->setCurrentRow(next);
        return true;
      }
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && isOpen() && list_->currentRow() >= 0) {
        take(list_->currentRow());
        return true;
      }
      if (k->key() == Qt::Key_Escape && isOpen()) {
        close();  // the dialog stays
        return true;
      }
      break;
    }
    default: break;
  }
  return QFrame::eventFilter(watched, e);
}

}  // namespace kx

#include "moc_suggestion_panel.cpp"
