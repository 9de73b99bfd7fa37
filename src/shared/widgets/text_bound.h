#pragma once
// A form field's bound: what a member types or pastes beyond the most
// characters the server takes is not taken, and the form says so where he
// is. A longer text put in by the program (a row stored before the bound)
// stays as it is; only what is added to it is held back.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kx::kit {

void boundText(QLineEdit* field, int most);
void boundText(QPlainTextEdit* field, int most);
// The bound of `table`.`column` as the server holds it (see core/db/text_bounds.h).
void boundText(QLineEdit* field, const char* table, const char* column);
void boundText(QPlainTextEdit* field, const char* table, const char* column);

// The bound a field was given (0 for none): for the tests over the forms.
int textBoundOf(const QWidget* field);
// Characters as the server counts them (code points).
qsizetype serverLength(const QString& text);

}  // namespace kx::kit
