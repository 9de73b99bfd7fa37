/*
 * Wraps a line edit with a leading search icon and a clear action that comes and goes with the
 * text, and passes what the user types or clears to the owner's callback. One resolver shared by
 * the whole process decides which fields count as active. syncRegistration turns its answer into a
 * registration with the shortcut registry, and event() runs that rule again when the field is
 * shown, hidden or moved to another parent.
 */
#include "shared/widgets/search_field.h"

#include <QAction>
#include <algorithm>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "l10n/app_localizations.h"
#include "shared/style/app_style.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/live_text.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

// A static inside a function is built on first use, so a resolver can be installed at any time. It
// is empty until then, and syncRegistration tests for that.
std::function<bool(const QWidget*)>& resolverSlot() {
  static std::function<bool(const QWidget*)> r;
  return r;
}

}  // namespace

void setActiveScreenResolver(std::function<bool(const QWidget*)> resolver) { resolverSlot() = std::move(resolver); }

SearchField::SearchField(const QString& hint, std::function<void(const QString&)> onChanged, const AppThemeData& theme,
                         const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  edit_ = new QLineEdit(this);
  edit_->setPlaceholderText(hint);
  edit_->setFocusPolicy(Qt::StrongFocus);
  auto* search = new QAction(this);
  kit::bindIcon(
      search, edit_, [](const AppThemeData& t) { return glyphIcon(kit::icons::search, onSurfaceVariantOf(t)); }, theme);
  edit_->addAction(search, QLineEdit::LeadingPosition);
  clear_ = new QAction(l10n(texts::widgets::deleteTooltip), this);
  kit::bindIcon(
      clear_, edit_, [](const AppThemeData& t) { return glyphIcon(kit::icons::clear, onSurfaceVariantOf(t)); }, theme);
  clear_->setToolTip(l10n(texts::widgets::deleteTooltip));
  connect(clear_, &QAction::triggered, this, [this] {
    edit_->clear();
    updateClear();
    if (onChanged_) onChanged_(QString());
  });
  // textEdited fires for the user's own edits, not for setText() or clear(). That is why the clear
  // handler above calls onChanged_ itself, and why SearchField::setText leaves the owner
  // uninformed.
  connect(edit_, &QLineEdit::textEdited, this, [this](const QString& t) {
    updateClear();
    if (onChanged_) onChanged_(t);
  });
  row->addWidget(edit_);
  updateClear();
}

SearchField::~SearchField() { registration_.reset(); }

void SearchField::setText(const QString& text) {
  edit_->setText(text);
  updateClear();
}

void SearchField::setBlanksAreEmpty(bool on) {
  blanksAreEmpty_ = on;
  updateClear();
}

void SearchField::updateClear() {
  const bool show = blanksAreEmpty_ ? !edit_->text().trimmed().isEmpty() : !edit_->text().isEmpty();
  // The edit's own action list serves as the state, so repeated calls neither add the action twice
  // nor remove one that is not there.
  const bool has = edit_->actions().contains(clear_);
  if (show && !has) edit_->addAction(clear_, QLineEdit::TrailingPosition);
  if (!show && has) edit_->removeAction(clear_);
}

void SearchField::selectAll() {
  if (!edit_->text().isEmpty()) edit_->setSelection(0, static_cast<int>(edit_->text().size()));
}

void SearchField::syncRegistration() {
  const bool active = resolverSlot() ? resolverSlot()(this) : isVisible();
  if (active && !registration_) {
    // The registry keeps these callbacks, so they hold the field weakly and do nothing once it is
    // gone. An existing registration is kept as it is, not renewed.
    QPointer<SearchField> self(this);
    registration_ = AppShortcuts::instance().registerSearch([self]() -> QObject* { return self.data(); },
                                                            [self] {
                                                              if (self) self->edit_->setFocus(Qt::ShortcutFocusReason);
                                                            },
                                                            [self] {
                                                              if (self) self->selectAll();
                                                            });
  } else if (!active && registration_) {
    registration_.reset();
  }
}

bool SearchField::event(QEvent* e) {
  const bool r = QWidget::event(e);
  if (e->type() == QEvent::Show || e->type() == QEvent::Hide || e->type() == QEvent::ParentChange) syncRegistration();
  return r;
}

}  // namespace kx

#include "moc_search_field.cpp"
