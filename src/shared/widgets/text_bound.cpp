#include "shared/widgets/text_bound.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>

#include "core/db/text_bounds.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kugelix_snack_bar.h"

namespace kx::kit {

namespace {
constexpr const char* kBoundProperty = "kxTextBound";
constexpr const char* kBaseProperty = "kxTextBoundBase";

// The start of the `n` code points that end at `end` in `text`.
qsizetype startBefore(const QString& text, qsizetype end, qsizetype n) {
  qsizetype i = end;
  while (n > 0 && i > 0) {
    --i;
    if (i > 0 && text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate()) --i;
    --n;
  }
  return i;
}

// How many code points of the text just added must go: what lies beyond the
// bound, or beyond the longer text the field held before.
qsizetype excessOf(const QString& text, QWidget* field, int most) {
  const qsizetype base = field->property(kBaseProperty).toLongLong();
  return serverLength(text) - std::max<qsizetype>(most, base);
}

void tell(QWidget* field, int most) {
  KugelixSnackBar::show(field, l10n()(texts::widgets::textAtBound).arg(most), 4000, KugelixSnackBarKind::error);
}
}  // namespace

qsizetype serverLength(const QString& text) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    ++n;
  }
  return n;
}

int textBoundOf(const QWidget* field) { return field ? field->property(kBoundProperty).toInt() : 0; }

void boundText(QLineEdit* field, int most) {
  if (!field || most <= 0) return;
  field->setProperty(kBoundProperty, most);
  field->setProperty(kBaseProperty, serverLength(field->text()));
  QPointer<QLineEdit> f(field);
  QObject::connect(field, &QLineEdit::textChanged, field, [f, most](const QString& text) {
    if (!f) return;
    // Set by the program (setText clears the modified mark): taken whole.
    if (!f->isModified()) {
      f->setProperty(kBaseProperty, serverLength(text));
      return;
    }
    const qsizetype excess = excessOf(text, f, most);
    if (excess <= 0) return;
    const qsizetype end = f->cursorPosition();
    const qsizetype start = startBefore(text, end, excess);
    QString kept = text;
    kept.remove(start, end - start);
    // Sets the text as typed, so that undo goes back to before the paste.
    QMetaObject::invokeMethod(
        f,
        [f, kept, start, most] {
          if (!f) return;
          f->selectAll();
          f->insert(kept);
          f->setCursorPosition(int(start));
          tell(f, most);
        },
        Qt::QueuedConnection);
  });
}

void boundText(QPlainTextEdit* field, int most) {
  if (!field || most <= 0) return;
  field->setProperty(kBoundProperty, most);
  field->setProperty(kBaseProperty, serverLength(field->toPlainText()));
  QPointer<QPlainTextEdit> f(field);
  QObject::connect(field, &QPlainTextEdit::textChanged, field, [f, most] {
    if (!f) return;
    const QString text = f->toPlainText();
    // Set by the program (setPlainText starts a fresh undo history): taken whole.
    if (!f->document()->isUndoAvailable()) {
      f->setProperty(kBaseProperty, serverLength(text));
      return;
    }
    const qsizetype excess = excessOf(text, f, most);
    if (excess <= 0) return;
    const qsizetype end = f->textCursor().position();
    const qsizetype start = startBefore(text, end, excess);
    QTextCursor c(f->document());
    c.setPosition(int(start));
    c.setPosition(int(end), QTextCursor::KeepAnchor);
    c.removeSelectedText();
    tell(f, most);
  });
}

void boundText(QLineEdit* field, const char* table, const char* column) {
  boundText(field, db::textBoundOf(table, column));
}
void boundText(QPlainTextEdit* field, const char* table, const char* column) {
  boundText(field, db::textBoundOf(table, column));
}

}  // namespace kx::kit
