/*
 * Builds the placeholder a list shows while it has no data: a progress circle, or an error text
 * with a retry button. The object name of the returned box tells the two states apart.
 */
#include "features/tournaments/list_load_state.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/design/theme_data.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "l10n/texts/failure_texts.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/progress_circle.h"

namespace kx::tsetup {

// The state is fixed when the widget is built, so a caller whose load fails later has to ask for a
// new one.
QWidget* listLoadState(bool failed, const AppThemeData& theme, std::function<void()> retry, QWidget* parent) {
  auto* box = new QWidget(parent);
  box->setObjectName(failed ? QStringLiteral("listFailed") : QStringLiteral("listLoading"));
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, Spacing::m, 0, Spacing::m);
  col->setSpacing(Spacing::s);
  if (!failed) {
    col->addWidget(new ProgressCircle(24, 2.5, std::nullopt, box), 0, Qt::AlignHCenter);
    return box;
  }
  const auto& l = kit::l10n();
  col->addWidget(
      kit::text(l(texts::shared::errorStateText), theme.text.bodyMedium, theme, &ColorScheme::error, true, box), 0,
      Qt::AlignHCenter);
  auto* again = kit::makeButton(kit::ButtonKind::outlined, l(texts::failures::retry),
                                {.icon = kit::icons::refresh, .parent = box, .theme = &theme});
  again->setObjectName(QStringLiteral("listRetry"));
  // The callback is moved into the connection and box is its context, so it is dropped with the
  // box. An empty callback makes the tap do nothing.
  QObject::connect(again, &QPushButton::clicked, box, [retry = std::move(retry)] {
    if (retry) retry();
  });
  col->addWidget(again, 0, Qt::AlignHCenter);
  return box;
}

}  // namespace kx::tsetup
