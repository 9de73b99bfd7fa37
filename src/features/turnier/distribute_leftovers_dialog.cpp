/*
 * Shows the planned moves in a dialog, waits, and answers whether they were confirmed; no team is
 * changed here. The rows are cut into sections that KeyedSectionList builds on demand, while a
 * timer reveals the lines in row order. Section builders and timer share a count of the lines
 * revealed so far and a table of weak pointers to the lines built so far. Either side may get to a
 * line first, so the builder asks the count and the timer asks the table instead of assuming the
 * other has run.
 */
#include "features/turnier/distribute_leftovers_dialog.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/style/theme_scope.h"

namespace kx {

namespace rt = texts::turnierRegistration;

namespace {
// Lines built together as one piece: 30 rows give sections starting at 0, 12 and 24 with 12, 12
// and 6 lines.
constexpr int kLinesPerSection = 12;
}  // namespace

bool showDistributeLeftoversDialog(QWidget* parent, const std::vector<turnier::DistributeRow>& rows, int teamSize) {
  const auto& theme = currentAppTheme();
  const auto& l = kit::l10n();
  auto r = showAppDialog<bool>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("DistributeLeftoversDialog"));
    w->setFixedWidth(380);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::m);
    col->addWidget(kit::text(l(rt::previewTitle), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    // A long preview scrolls (the buttons stay on screen) and builds its
    // lines in pieces as they come into view.
    auto* scroll = new QScrollArea(w);
    scroll->setObjectName(QStringLiteral("distributeRows"));
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new KeyedSectionList(scroll);
    scroll->setWidget(list);
    clearScrollBackground(scroll);
    const int n = int(rows.size());
    // Builders and timer can run after this lambda has returned, so what they share is held by
    // shared_ptr and captured by value; references to these locals would dangle.
    auto shared = std::make_shared<const std::vector<turnier::DistributeRow>>(rows);
    // One slot per row: null until its line is built, and null again if that widget is destroyed.
    auto lines = std::make_shared<std::vector<QPointer<QWidget>>>(size_t(n));
    // The number of revealed lines and thereby the index of the next one: line i is revealed once
    // i < *shown.
    auto shown = std::make_shared<int>(0);
    std::vector<KeyedSection> sections;
    for (int at = 0; at < n; at += kLinesPerSection) {
      KeyedSection sec;
      sec.key = QString::number(at);
      sec.shape = std::min(kLinesPerSection, n - at);
      sec.build = [&theme, &l, rows = shared, teamSize, at, lines, shown](QWidget* parent) -> QWidget* {
        auto* box = new QWidget(parent);
        auto* bl = new QVBoxLayout(box);
        const int end = std::min(int(rows->size()), at + kLinesPerSection);
        // The layout's spacing works only inside one box, so the gap to the next section is added
        // as a bottom margin; the last section needs none.
        bl->setContentsMargins(0, 0, 0, end < int(rows->size()) ? Spacing::m : 0);
        bl->setSpacing(Spacing::m);
        for (int i = at; i < end; ++i) {
          const auto& row = (*rows)[size_t(i)];
          auto* line = new QWidget(box);
          line->setObjectName(QStringLiteral("distributeRow"));
          auto* h = new QHBoxLayout(line);
          h->setContentsMargins(0, 0, 0, 0);
          h->setSpacing(Spacing::m);
          h->addWidget(iconLabel(kit::icons::groupAdd, 20, &ColorScheme::primary, theme, line), 0, Qt::AlignTop);
          auto* texts = new QVBoxLayout;
          texts->setSpacing(0);
          const QString target = row.teamName ? *row.teamName : l(rt::ownSoloTeam);
          texts->addWidget(kit::text(row.playerName + QStringLiteral(" → ") + target, theme.text.bodyMedium, theme,
                                     &ColorScheme::onSurface, true, line));
          auto* detail = kit::text(turnier::distributeDetail(l, row, teamSize), theme.text.bodySmall, theme,
                                   onSurfaceVariantOf, true, line);
          detail->setObjectName(QStringLiteral("distributeDetail"));
          texts->addWidget(detail);
          h->addLayout(texts, 1);
          // Not yet revealed: in its place, fully transparent.
          const bool revealed = i < *shown;
          auto* fade = new QGraphicsOpacityEffect(line);
          fade->setOpacity(revealed ? 1 : 0);
          // The timer finds this effect again through graphicsEffect() when it fades the line in.
          line->setGraphicsEffect(fade);
          line->setProperty("revealed", revealed);
          bl->addWidget(line);
          (*lines)[size_t(i)] = line;
        }
        return box;
      };
      sections.push_back(std::move(sec));
    }
    list->setSections(std::move(sections));
    // As tall as the lines, at most most of the window.
    const int room = parent && parent->window() ? parent->window()->height() - int(240 * appTextScale()) : 480;
    // In a window 800 high at text scale 1 the room is 560, and a longer list scrolls within it.
    // At 300 high the room would be 60, so the floor of 160 applies; it also keeps the upper bound
    // above the lower one, which std::clamp requires.
    scroll->setFixedHeight(std::clamp(list->sizeHint().height(), 1, std::max(room, 160)));
    col->addWidget(scroll);
    d.addButton(l(rt::cancel), AppDialog::Button::plain, [&d] {
       d.finish(false);
     })->setObjectName(QStringLiteral("distributeCancel"));
    // Applying does not wait for the reveal: it confirms all rows, including those still
    // transparent.
    auto* apply = d.addButton(l(rt::apply), AppDialog::Button::primary, [&d] { d.finish(true); });
    apply->setObjectName(QStringLiteral("distributeApply"));
    auto* timer = new QTimer(w);
    timer->setInterval(kDistributeRevealMs);
    // The first line shows after 450 ms, the third after 1350 ms. The check at the top keeps an
    // empty list from being indexed; its first tick only stops the timer.
    QObject::connect(timer, &QTimer::timeout, w, [timer, lines, shown] {
      if (*shown >= int(lines->size())) {
        timer->stop();
        return;
      }
      // A line not built yet shows as revealed when it is built.
      QWidget* line = (*lines)[size_t((*shown)++)];
      if (line) {
        line->setProperty("revealed", true);
        if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(line->graphicsEffect())) {
          // The line owns the animation, so both go together if the line is destroyed midway;
          // otherwise the animation deletes itself at its end.
          auto* anim = new QPropertyAnimation(fade, "opacity", line);
          anim->setDuration(250);
          anim->setStartValue(0.0);
          anim->setEndValue(1.0);
          anim->start(QAbstractAnimation::DeleteWhenStopped);
        }
      }
      if (*shown >= int(lines->size())) timer->stop();
    });
    timer->start();
    return w;
  });
  // A dialog that ends without a result counts as cancelled.
  return r.value_or(false);
}

}  // namespace kx
