/*
 * Shows a waiting note between begin() and end(), and keeps the buttons of a scope disabled for
 * that time. saving_ guards against a second start, disabled_ remembers which buttons to turn back
 * on, and hold_ keeps the pending save registered. setSaving() maps a plain flag onto the pair, so
 * callers may repeat it.
 */
#include "shared/widgets/saving_note.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include "l10n/app_localizations.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::kit {

SavingNote::SavingNote(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("savingNote"));
  const auto& th = theme();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  row->addWidget(new ProgressCircle(16, 2));
  label_ = styledLabel({}, th.text.bodyMedium, th, onSurfaceVariantOf);
  label_->setObjectName(QStringLiteral("savingNoteText"));
  label_->setWordWrap(true);
  row->addWidget(label_, 1);
  hide();
}

bool SavingNote::begin(const QString& text) {
  if (saving()) return false;
  label_->setText(text.isEmpty() ? l10n()(texts::widgets::savingNote) : text);
  if (holdsQuit_) hold_ = PendingWork::instance().hold(PendingKind::save);
  saving_ = true;
  if (scope_)
    for (QAbstractButton* b : scope_->findChildren<QAbstractButton*>())
      if (b->isEnabled()) {
        // findChildren() goes down the whole tree. A button that was already disabled is not
        // recorded, so end() leaves it disabled.
        b->setEnabled(false);
        disabled_.emplace_back(b);
      }
  show();
  // Below the fold it would say nothing: its scroll area brings it into view
  // once it is laid out.
  QTimer::singleShot(0, this, [this] {
    // The timer fires on a later turn of the event loop, and end() may have run by then.
    if (!saving_) return;
    // Its place after the layouts up to the scroll area took it in (each level asks the next).
    for (int level = 0; level < 6; ++level) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
      if (auto* area = qobject_cast<QScrollArea*>(p)) {
        area->ensureWidgetVisible(this, 0, 8);
        return;
      }
  });
  return true;
}

void SavingNote::end() {
  hold_.reset();
  saving_ = false;
  // A button destroyed during the save has become a null QPointer and is skipped. Without a
  // begin() before it the list is empty.
  for (const auto& b : disabled_)
    if (b) b->setEnabled(true);
  disabled_.clear();
  hide();
}

void SavingNote::setSaving(bool saving, const QString& text) {
  if (!saving) return end();
  // A save already running keeps its state and its disabled buttons; the words alone change, an
  // empty text bringing back the standard one.
  if (!begin(text)) label_->setText(text.isEmpty() ? l10n()(texts::widgets::savingNote) : text);
}

QString SavingNote::text() const { return label_->text(); }

}  // namespace kx::kit

#include "moc_saving_note.cpp"
