#pragma once
// Pieces of a body that its screen builds anew on each change: what stands
// while the value is not delivered, and a form centred in its scroll area.
#include <QHBoxLayout>
#include <QScrollArea>
#include <QWidget>

#include "shared/widgets/progress_circle.h"
#include "shared/widgets/state_views.h"

namespace kx::kit {

// The failure's state, or a spinner while the value is still on its way.
inline QWidget* pendingState(bool failed, const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent) {
  if (failed) return new ErrorState(theme, l10n, parent);
  auto* w = new QWidget(parent);
  (new ProgressCircle(28, 3, std::nullopt, w))->centreOnParent();
  return w;
}

// Shows `form` in `scroll`, centred between equal margins once the view is
// wider than the form's maximum width.
inline void centreInScroll(QScrollArea* scroll, QWidget* form) {
  auto* outer = new QWidget(scroll);
  auto* h = new QHBoxLayout(outer);
  h->setContentsMargins(0, 0, 0, 0);
  h->addStretch(1);
  h->addWidget(form, 100);
  h->addStretch(1);
  scroll->setWidget(outer);
}

}  // namespace kx::kit
