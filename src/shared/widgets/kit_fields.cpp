/*
 * Stacks a caption, a line edit and a message label into one field and builds the password field
 * on it by hanging an action into the edit's right end. User input clears the message, while a
 * click on the eye runs through the action into setRevealed(), which keeps echo mode, glyph and
 * tooltip in step. The free functions supply the labels used here, find the button behind an
 * action and wrap a widget in the fade-in together with a relay for its size changes.
 */
#include "shared/widgets/kit_fields.h"

#include "shared/style/appearance_change.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "l10n/app_localizations.h"
#include "l10n/texts/account_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

LabeledField::LabeledField(const QString& label, const AppThemeData& theme, QWidget* parent) : QWidget(parent) {
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(Spacing::xs);
  auto* l = styledLabel(label, theme.text.bodySmall, theme, onSurfaceVariantOf, this);
  l->setObjectName(QStringLiteral("fieldLabel"));
  v->addWidget(l);
  row_ = new QWidget(this);
  auto* h = new QHBoxLayout(row_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(Spacing::xs);
  edit_ = new QLineEdit(row_);
  h->addWidget(edit_, 1);
  v->addWidget(row_);
  error_ = errorText(theme, this);
  // textEdited stays silent on setText(), unlike textChanged, so a message set beside a text
  // filled in by code remains.
  v->addWidget(error_);
  // A message goes once the user edits the field; the next submit checks again.
  connect(edit_, &QLineEdit::textEdited, this, [this] { setError(std::nullopt); });
}

// Visibility follows whether a value is given, not its text: std::nullopt hides the label, an
// empty string shows an empty line.
void LabeledField::setError(const std::optional<QString>& message) {
  error_->setText(message.value_or(QString()));
  error_->setVisible(message.has_value());
}

std::optional<QString> LabeledField::error() const {
  // isHidden() asks only about the label itself. isVisible() would also be false while the window
  // is not yet shown, and a message set by then would be lost to the caller.
  if (error_->isHidden()) return std::nullopt;
  return error_->text();
}

void LabeledField::addTrailingAction(QAction* action) { edit_->addAction(action, QLineEdit::TrailingPosition); }

void LabeledField::addLeadingAction(QAction* action) { edit_->addAction(action, QLineEdit::LeadingPosition); }

PasswordField::PasswordField(const QString& label, const AppThemeData& theme, const AppLocalizations& l10n,
                             bool withToggle, QWidget* parent)
    : LabeledField(label, theme, parent), l10n_(l10n), theme_(theme) {
  followTheme(this, theme_);
  edit_->setEchoMode(QLineEdit::Password);
  if (withToggle) {
    toggle_ = new QAction(this);
    toggle_->setObjectName(QStringLiteral("passwordToggle"));
    addTrailingAction(toggle_);
    // The line edit makes its button when the action is added, so this lookup has to follow
    // addTrailingAction().
    if (QToolButton* b = toggle()) {
      b->setObjectName(QStringLiteral("passwordToggle"));
      b->setCursor(Qt::PointingHandCursor);
    }
    // The state changes before the signal goes out, so a slot reading revealed() gets the new
    // value. setRevealed() called from code emits nothing.
    connect(toggle_, &QAction::triggered, this, [this] {
      setRevealed(!revealed_);
      emit toggled(revealed_);
    });
    setRevealed(false);
  }
}

QToolButton* PasswordField::toggle() const { return buttonOfAction(toggle_); }

void PasswordField::setRevealed(bool revealed) {
  revealed_ = revealed;
  edit_->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
  // Without a toggle only the echo mode changes. Glyph and tooltip name what the next click does:
  // a readable password shows the "hide" pair.
  if (toggle_) {
    setActionIcon(toggle_, edit_, revealed ? icons::visibilityOff : icons::visibility, onSurfaceVariantOf, theme_, 20);
    toggle_->setToolTip(l10n_(revealed ? texts::account::hidePassword : texts::account::showPassword));
  }
}

namespace {
// Tells the wrapper to ask its child's size anew whenever the child's layout changes.
class SizeRelay : public QObject {
 public:
  // The wrapper is the relay's parent and deletes it, so entrance() need not keep the pointer.
  SizeRelay(QWidget* child, QWidget* wrapper) : QObject(wrapper), wrapper_(wrapper) { child->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) wrapper_->updateGeometry();
    // Returning false lets the child handle the event as usual; the relay only listens.
    return false;
  }

 private:
  QWidget* wrapper_;
};
}  // namespace

QWidget* entrance(QWidget* child, int delayMs) {
  auto* wrapper = new FadeSlideIn(child, delayMs);
  new SizeRelay(child, wrapper);
  return wrapper;
}

QLabel* errorText(const AppThemeData& theme, QWidget* parent) {
  auto* l = styledLabel(QString(), theme.text.bodySmall, theme, &ColorScheme::error, parent);
  l->setObjectName(QStringLiteral("errorText"));
  l->setWordWrap(true);
  // Hidden, the label takes no room in the field until setError() shows it.
  l->hide();
  return l;
}

QLabel* wrapLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const QColor& color,
                  QWidget* parent) {
  auto* l = styledLabel(text, style, theme, color, parent);
  l->setWordWrap(true);
  return l;
}

QLabel* wrapLabel(const QString& text, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color,
                  QWidget* parent) {
  auto* l = styledLabel(text, style, theme, color, parent);
  l->setWordWrap(true);
  return l;
}

QToolButton* buttonOfAction(const QAction* action) {
  if (!action) return nullptr;
  // The edit itself is among the associated objects too; the cast passes over it to the first tool
  // button.
  for (QObject* o : action->associatedObjects())
    if (auto* b = qobject_cast<QToolButton*>(o)) return b;
  return nullptr;
}

Panel::Panel(const AppThemeData& theme, int radius, QWidget* parent) : QWidget(parent), theme_(theme), radius_(radius) {
  followTheme(this, theme_);
  body_ = new QVBoxLayout(this);
  body_->setContentsMargins(Spacing::l, Spacing::l, Spacing::l, Spacing::l);
  body_->setSpacing(Spacing::s);
}

void Panel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // A theme that leaves the container colour unset falls back to the plain surface, since an
  // invalid colour would not give the panel a usable fill.
  p.setBrush(theme_.scheme.surfaceContainer.isValid() ? theme_.scheme.surfaceContainer : theme_.scheme.surface);
  p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

}  // namespace kx::kit

#include "moc_kit_fields.cpp"
