/*
 * Builds form parts from plain Qt widgets and hands taps back to the caller through callbacks.
 * FormSection and PickerField lay out their children in the constructor but draw their frames in
 * paintEvent from theme_, so the margins in one and the offsets in the other must change together.
 * PickerField and NumberChipsField do not change their shown value on a tap; it stays what the
 * constructor was given. CapitalizeFirstLetter instead rewrites its line edit directly. Button
 * colours go from a ButtonStyle through buttonStyleSheet to the button.
 */
#include "shared/widgets/form_widgets.h"

#include "shared/style/appearance_change.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "l10n/texts/component_texts.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

// ---- FormSection ----

FormSection::FormSection(const QString& title, char32_t icon, QWidget* trailing, const std::vector<QWidget*>& children,
                         const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), theme_(theme) {
  followTheme(this, theme_);
  auto* col = new QVBoxLayout(this);
  // The card's own padding, and 12 of space below the card.
  col->setContentsMargins(16, 12, 16, 16 + 12);
  col->setSpacing(0);
  auto* head = new QHBoxLayout;
  head->setSpacing(0);
  head->addWidget(iconLabel(icon, 18, &ColorScheme::primary, theme, this));
  head->addSpacing(8);
  title_ = styledLabel(title, theme.text.titleSmall.withWeight(700), theme, &ColorScheme::primary, this);
  // The stretch of 1 lets the title take the spare width, which pushes the optional trailing
  // widget to the right edge.
  head->addWidget(title_, 1);
  if (trailing) head->addWidget(trailing);
  col->addLayout(head);
  col->addSpacing(12);
  body_ = new QVBoxLayout;
  body_->setSpacing(0);
  col->addLayout(body_);
  for (QWidget* c : children) addChild(c);
}

// The constructor adds its children through here too, so one added later lands below them in the
// same body_ layout.
void FormSection::addChild(QWidget* child) { body_->addWidget(child); }

void FormSection::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half pixels centre the 1 px border on whole pixels so that it stays sharp. The bottom
  // loses 12 more, matching the extra 12 in the constructor's bottom margin: in a widget 100 high
  // the card ends at 87.5 and the rest stays bare.
  const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -12.5);
  p.setPen(theme_.card.border ? QPen(*theme_.card.border, 1) : QPen(Qt::NoPen));
  // A theme without a valid card colour falls back to the scheme's low container surface.
  p.setBrush(theme_.card.color.isValid() ? theme_.card.color : theme_.scheme.surfaceContainerLow);
  p.drawRoundedRect(card, 16, 16);
}

// ---- PickerField ----

PickerField::PickerField(const QString& label, char32_t icon, const QString& valueText, std::function<void()> onTap,
                         bool placeholder, std::function<void()> onClear, const AppThemeData& theme,
                         const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), theme_(theme), label_(label), onTap_(std::move(onTap)) {
  followTheme(this, theme_);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_Hover);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(12);
  // The value sits under the small label, whose height follows the text size.
  keepApplied(this, [this, row] {
    // The top margin keeps room for the label, which is painted by paintEvent and is not a child
    // of the row. The left margin of 12, the icon's 22 and the spacing of 12 add up to the 46 at
    // which that label starts.
    row->setContentsMargins(12, 2 + labelHeight(), 8, 6);
    updateGeometry();
  });
  row->addWidget(iconLabel(icon, 22, onSurfaceVariantOf, theme, this), 0, Qt::AlignVCenter);
  auto* value = new ElidedLabel(valueText, this);
  value->setFont(theme.text.bodyLarge.toFont(theme.fontFamily));
  setLabelColor(value,
                placeholder ? ThemeColor(onSurfaceVariantOf).withOpacity(0.6) : ThemeColor(&ColorScheme::onSurface),
                theme);
  value_ = value;
  row->addWidget(value_, 1);
  // Exactly one of clear_ and editIcon_ is set: the clear button needs both an action and a real
  // value, and otherwise the edit icon takes its place.
  if (onClear && !placeholder) {
    clear_ = new QToolButton(this);
    clear_->setAutoRaise(true);
    clear_->setFont(materialIconFont(18));
    clear_->setText(materialIconText(kit::icons::clear));
    clear_->setToolTip(l10n(texts::widgets::deleteTooltip));
    clear_->setFixedSize(32, 32);
    clear_->setCursor(Qt::ArrowCursor);
    // The button takes its own mouse events, so a tap on it clears without also reaching
    // mouseReleaseEvent and opening the picker.
    connect(clear_, &QToolButton::clicked, this, [f = std::move(onClear)] { f(); });
    row->addWidget(clear_);
  } else {
    editIcon_ = iconLabel(kit::icons::edit, 18, onSurfaceVariantOf, theme, this);
    row->addWidget(editIcon_);
    row->addSpacing(6);
  }
}

// Measured anew from theme_ on each call, so the row's margin, once applied again, and the painted
// label use the same height.
int PickerField::labelHeight() const { return QFontMetrics(theme_.text.bodySmall.toFont(theme_.fontFamily)).height(); }

QSize PickerField::sizeHint() const {
  const QMargins m = layout()->contentsMargins();
  // At least 56 high, more with large text: with a label height of 30 and a value 36 high, the
  // margins are 32 and 6, and the field asks for 74.
  return {240, std::max(56, m.top() + m.bottom() + value_->sizeHint().height())};
}

void PickerField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The hover tint goes down first, so that the border and the label are drawn over it.
  if (hover_) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(theme_.scheme.onSurface, 0.04));
    p.drawRoundedRect(box, 8, 8);
  }
  p.setPen(QPen(hover_ ? theme_.scheme.onSurface : theme_.scheme.outline, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, 8, 8);
  // The label sits small above the value, as in a filled-in text field.
  p.setFont(theme_.text.bodySmall.toFont(theme_.fontFamily));
  p.setPen(onSurfaceVariantOf(theme_));
  // The 60 is the 46 to the left of the label plus 14 kept free on the right; a longer label is
  // cut with an ellipsis at the same width.
  p.drawText(QRect(46, 4, width() - 60, labelHeight()), Qt::AlignLeft | Qt::AlignVCenter,
             p.fontMetrics().elidedText(label_, Qt::ElideRight, width() - 60));
}

void PickerField::mouseReleaseEvent(QMouseEvent* e) {
  // Acts on release, and only inside the field, so dragging the pointer off before letting go
  // cancels the tap. An empty onTap_ is allowed.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

void PickerField::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void PickerField::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

// ---- NumberChipsField ----

QString chipStyle(const AppThemeData& t) {
  // The order of the rules matters: :checked and :disabled weigh the same, so for a chip that is
  // both, the later :disabled sets the text and border colours. The last rule names both states
  // and therefore wins for the background.
  return QStringLiteral(
             "QPushButton { border: 1px solid %1; border-radius: 8px; padding: 4px 14px; color: %2; "
             "background: transparent; min-height: 24px; }"
             "QPushButton:checked { background: %3; color: %4; border-color: %3; }"
             "QPushButton:disabled { color: %5; border-color: %5; }"
             "QPushButton:checked:disabled { background: %6; }")
      .arg(cssColor(t.scheme.outline), cssColor(t.scheme.onSurfaceVariant), cssColor(t.scheme.secondaryContainer),
           cssColor(t.scheme.onSecondaryContainer), cssColor(withOpacity(t.scheme.onSurface, 0.38)),
           cssColor(withOpacity(t.scheme.onSurface, 0.12)));
}

NumberChipsField::NumberChipsField(const QString& label, const std::vector<int>& numbers, int selected,
                                   std::function<void(int)> onSelect, const QString& note, char32_t icon, bool enabled,
                                   const AppThemeData& theme, QWidget* parent)
    : QWidget(parent) {
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* head = new QHBoxLayout;
  head->setSpacing(0);
  head->addWidget(iconLabel(icon, 18, onSurfaceVariantOf, theme, this));
  head->addSpacing(8);
  head->addWidget(styledLabel(label, theme.text.labelLarge, theme, &ColorScheme::onSurface, this), 1);
  col->addLayout(head);
  col->addSpacing(8);
  auto* chipsBox = new QWidget(this);
  auto* flow = new FlowLayout(8, 4, chipsBox);
  const QString css = chipStyle(theme);
  for (int n : numbers) {
    auto* b = new QPushButton(QString::number(n), chipsBox);
    b->setCheckable(true);
    // If selected is not among the numbers, no chip is checked.
    b->setChecked(n == selected);
    b->setEnabled(enabled);
    b->setStyleSheet(css);
    b->setFont(theme.text.labelLarge.toFont(theme.fontFamily));
    // The check state follows the caller's rebuild, never the tap.
    connect(b, &QPushButton::clicked, this, [b, n, selected, onSelect] {
      // Qt has already toggled the chip when clicked arrives. With 3 selected, a tap on 5 checks 5
      // and this line unchecks it again; a tap on 3 is put back to checked. It runs before
      // onSelect because the callback may rebuild the field, and b is not touched afterwards.
      b->setChecked(n == selected);
      if (onSelect) onSelect(n);
    });
    flow->addWidget(b);
    // Kept in the order of numbers, so chip(i) shows numbers[i].
    chips_.push_back(b);
  }
  col->addWidget(chipsBox);
  col->addSpacing(6);
  auto* noteLabel = styledLabel(note, theme.text.bodySmall, theme, onSurfaceVariantOf, this);
  noteLabel->setWordWrap(true);
  col->addWidget(noteLabel);
}

// ---- CapitalizeFirstLetter ----

CapitalizeFirstLetter* CapitalizeFirstLetter::install(QLineEdit* field) { return new CapitalizeFirstLetter(field); }

// The field is the parent, so both end together. textEdited fires for the user's edits but not for
// setText, so the setText in onEdited does not call it again, and text set by code is left as it
// is.
CapitalizeFirstLetter::CapitalizeFirstLetter(QLineEdit* field) : QObject(field), field_(field) {
  connect(field, &QLineEdit::textEdited, this, &CapitalizeFirstLetter::onEdited);
}

void CapitalizeFirstLetter::onEdited(const QString& text) {
  const QString fixed = capitalizeFirstLetter(text);
  // Leaving early matters: setText would clear the field's undo history on every keystroke.
  if (fixed == text) return;
  // Cursor and selection are read before setText, which drops the selection and moves the cursor
  // to the end. Typing "a" before "nna" leaves the cursor at 1; setText("Anna") would put it at 4,
  // so it is set back to 1.
  const int cursor = field_->cursorPosition();
  const int selStart = field_->selectionStart();
  const int selLength = field_->selectedText().size();
  field_->setText(fixed);
  if (selStart >= 0 && selLength > 0) field_->setSelection(selStart, selLength);
  else field_->setCursorPosition(cursor);
}

// ---- Button styles ----

ButtonStyle saveButtonStyle() { return {true, QColor(0xFF2E7D32), QColor(Qt::white)}; }

ButtonStyle deleteButtonStyle(const AppThemeData& theme) { return {true, theme.scheme.error, theme.scheme.onError}; }

// No background is given because buttonStyleSheet reads that value only for filled buttons.
ButtonStyle deleteOutlinedStyle(const AppThemeData& theme) { return {false, std::nullopt, theme.scheme.error}; }

QColor deleteIconColor(const AppThemeData& theme) { return theme.scheme.error; }

void applyButtonStyle(QAbstractButton* button, const ButtonStyle& style, const AppThemeData& theme) {
  // Replaces whatever style sheet the button had before.
  button->setStyleSheet(buttonStyleSheet(style, theme));
}

QString buttonStyleSheet(const ButtonStyle& style, const AppThemeData& theme) {
  QString css;
  if (style.filled) {
    const QColor bg = style.background.value_or(theme.scheme.primary);
    // A radius of 20 is half of the 24 minimum height plus twice 8 padding, which gives round ends
    // at the smallest size. lighter(108) makes the hover colour 8% brighter.
    css = QStringLiteral(
              "QPushButton, QToolButton { background: %1; color: %2; border: none; border-radius: 20px; "
              "padding: 8px 24px; min-height: 24px; }"
              "QPushButton:hover, QToolButton:hover { background: %3; }"
              "QPushButton:disabled, QToolButton:disabled { background: %4; color: %5; }")
              .arg(cssColor(bg), cssColor(style.foreground), cssColor(bg.lighter(108)),
                   cssColor(withOpacity(theme.scheme.onSurface, 0.12)),
                   cssColor(withOpacity(theme.scheme.onSurface, 0.38)));
  } else {
    // The foreground also tints the hover background at 8%, so a delete button glows faintly in
    // the error colour.
    css = QStringLiteral(
              "QPushButton, QToolButton { background: transparent; color: %1; border: 1px solid %2; "
              "border-radius: 20px; padding: 8px 24px; min-height: 24px; }"
              "QPushButton:hover, QToolButton:hover { background: %3; }")
              .arg(cssColor(style.foreground), cssColor(theme.scheme.outline),
                   cssColor(withOpacity(style.foreground, 0.08)));
  }
  return css;
}

// The widget is not read, so null is accepted.
int SafeBottomInset::navBarInset(const QWidget*) { return 0; }

}  // namespace kx

#include "moc_form_widgets.cpp"
