#include "features/turnier/distribute_leftovers_dialog.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "features/tournaments/setup_ui.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace rt = texts::turnierRegistration;

bool showDistributeLeftoversDialog(QWidget* parent, const std::vector<turnier::DistributeRow>& rows, int teamSize) {
  const auto& theme = currentAppTheme();
  const auto& l = tsetup::l10n();
  auto r = showAppDialog<bool>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("DistributeLeftoversDialog"));
    w->setFixedWidth(380);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::m);
    col->addWidget(tsetup::text(l(rt::previewTitle), theme.text.headlineSmall, theme, theme.scheme.onSurface, true, w));
    std::vector<QWidget*> lines;
    for (const auto& row : rows) {
      auto* line = new QWidget(w);
      line->setObjectName(QStringLiteral("distributeRow"));
      auto* h = new QHBoxLayout(line);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(Spacing::m);
      h->addWidget(iconLabel(0xE7F0, 20, theme.scheme.primary, line), 0, Qt::AlignTop);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(0);
      const QString target = row.teamName ? *row.teamName : l(rt::ownSoloTeam);
      texts->addWidget(tsetup::text(row.playerName + QStringLiteral(" → ") + target, theme.text.bodyMedium, theme,
                                    theme.scheme.onSurface, true, line));
      auto* detail = tsetup::text(turnier::distributeDetail(l, row, teamSize), theme.text.bodySmall, theme,
                                  onSurfaceVariantOf(theme), true, line);
      detail->setObjectName(QStringLiteral("distributeDetail"));
      texts->addWidget(detail);
      h->addLayout(texts, 1);
      // Not yet revealed: in its place, fully transparent.
      auto* fade = new QGraphicsOpacityEffect(line);
      fade->setOpacity(0);
      line->setGraphicsEffect(fade);
      line->setProperty("revealed", false);
      col->addWidget(line);
      lines.push_back(line);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cancel = tsetup::makeButton(tsetup::ButtonKind::text, l(rt::cancel), 0, theme, w);
    cancel->setObjectName(QStringLiteral("distributeCancel"));
    auto* apply = tsetup::makeButton(tsetup::ButtonKind::filled, l(rt::apply), 0, theme, w);
    apply->setObjectName(QStringLiteral("distributeApply"));
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    col->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &d, [&d] { d.finish(false); });
    QObject::connect(apply, &QPushButton::clicked, &d, [&d] { d.finish(true); });
    auto* timer = new QTimer(w);
    timer->setInterval(kDistributeRevealMs);
    auto shown = std::make_shared<size_t>(0);
    QObject::connect(timer, &QTimer::timeout, w, [timer, lines, shown] {
      if (*shown >= lines.size()) {
        timer->stop();
        return;
      }
      QWidget* line = lines[(*shown)++];
      line->setProperty("revealed", true);
      if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(line->graphicsEffect())) {
        auto* anim = new QPropertyAnimation(fade, "opacity", line);
        anim->setDuration(250);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
      }
      if (*shown >= lines.size()) timer->stop();
    });
    timer->start();
    return w;
  });
  return r.value_or(false);
}

}  // namespace kx
