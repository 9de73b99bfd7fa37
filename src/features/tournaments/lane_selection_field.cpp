/*
 * Offers a venue's active lanes as chips and compares the number chosen with the number needed.
 * rebuild() draws everything from the lanes provider and the selection given at construction, and
 * runs again when the provider changes. A tap is turned into a new selection by laneToggle() and
 * passed to the callback; selected_ itself stays as it was, so the owner has to show the result by
 * creating the field anew.
 */
#include "features/tournaments/lane_selection_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "shared/widgets/kit.h"
#include "features/tournaments/setup_looks.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/venue_providers.h"

namespace kx {

namespace ft = texts::tsetupFields;
using namespace tsetup;

// With lanes a, b, c all effective, switching b off gives {a, c}, and switching it on again gives
// the empty list, which stands for all. Switching off the last lane gives nullopt, because an
// empty list would be read as every lane.
std::optional<QStringList> laneToggle(const QStringList& effective, const QStringList& allIds, const QString& id,
                                      bool on) {
  QStringList next = effective;
  if (on) {
    if (!next.contains(id)) next.append(id);
  } else {
    next.removeAll(id);
  }
  if (next.isEmpty()) return std::nullopt;
  // Equal size alone is not enough: {a, b, x} is as long as {a, b, c} but lacks c, for instance
  // when the selection still holds a lane that is no longer active.
  bool every = next.size() == allIds.size();
  for (const QString& a : allIds) every = every && next.contains(a);
  if (every) return QStringList{};
  return next;
}

LaneSelectionField::LaneSelectionField(providers::ProviderContainer& c, std::optional<QString> venueId,
                                       QStringList selectedLaneIds, int neededLanes,
                                       std::function<void(const QStringList&)> onChanged, bool enabled,
                                       const AppThemeData& theme, QWidget* parent)
    : QWidget(parent),
      venueId_(std::move(venueId)),
      selected_(std::move(selectedLaneIds)),
      needed_(neededLanes),
      onChanged_(std::move(onChanged)),
      enabled_(enabled),
      theme_(theme) {
  setObjectName(QStringLiteral("LaneSelectionField"));
  new QVBoxLayout(this);
  layout()->setContentsMargins(0, 0, 0, 0);
  // Without a venue lanes_ stays null, and rebuild() then hides the field.
  if (venueId_ && !venueId_->isEmpty()) {
    lanes_ = venueProviders(c).venueLanesProvider(*venueId_);
    connect(lanes_.get(), &providers::Observable::changed, this, [this] { rebuild(); });
  }
  rebuild();
}

// The member pointers are reset together with the layout because the accessors read them, and the
// early return for a venue without active lanes leaves them null.
void LaneSelectionField::rebuild() {
  kit::clearLayout(layout());
  all_ = nullptr;
  count_ = nullptr;
  warning_ = nullptr;
  chips_.clear();
  std::vector<db::VenueLane> active;
  // Only an explicit false takes a lane out; an unset active flag counts as active.
  if (lanes_ && lanes_->value().isData())
    for (const auto& lane : *lanes_->value().data)
      if (lane.active != std::optional<bool>(false)) active.push_back(lane);
  if (active.empty()) {
    setVisible(false);
    return;
  }
  setVisible(true);
  const auto& l = tsetup::l10n();
  QStringList allIds;
  for (const auto& lane : active) allIds.append(lane.id);
  // The stored empty selection is expanded here, so the count and the chips work on real ids. With
  // 6 active lanes, nothing selected and 4 needed, the line counts 6 and no warning appears.
  const QStringList effective = selected_.isEmpty() ? allIds : selected_;
  const bool shortOf = effective.size() < needed_;

  auto* col = qobject_cast<QVBoxLayout*>(layout());
  col->addSpacing(Spacing::m);
  auto* head = new QHBoxLayout;
  head->addWidget(kit::text(l(ft::lanesHeading), theme_.text.labelLarge, theme_, &ColorScheme::onSurface, false, this),
                  1);
  if (enabled_ && !selected_.isEmpty()) {
    auto* all = kit::makeButton(kit::ButtonKind::text, l(ft::lanesAll), {.parent = this, .theme = &theme_});
    all->setObjectName(QStringLiteral("lanesAll"));
    connect(all, &QPushButton::clicked, this, [this] {
      if (onChanged_) onChanged_({});
    });
    all_ = all;
    head->addWidget(all);
  }
  col->addLayout(head);
  count_ = kit::text(
      l(ft::lanesNeededPre) + QString::number(needed_) + l(ft::lanesSelectedPre) + QString::number(effective.size()),
      theme_.text.bodySmall, theme_, shortOf ? ThemeColor(&ColorScheme::error) : ThemeColor(onSurfaceVariantOf), true,
      this);
  count_->setObjectName(QStringLiteral("lanesCount"));
  col->addWidget(count_);
  if (shortOf) {
    warning_ = kit::text(l(ft::lanesShort), theme_.text.bodySmall, theme_, &ColorScheme::error, true, this);
    col->addWidget(warning_);
  }
  auto* box = new QWidget(this);
  auto* flow = new FlowLayout(Spacing::s, Spacing::xs, box);
  flow->setContentsMargins(0, 0, 0, 0);
  for (const auto& lane : active) {
    const bool on = effective.contains(lane.id);
    auto* b = kit::makeChip(
        lane.label, on,
        {.enabled = enabled_, .parent = box, .theme = &theme_, .look = kit::ChipLook::outlined, .pointer = false});
    const QString id = lane.id;
    connect(b, &QPushButton::clicked, this, [this, b, on, id, effective, allIds] {
      // Puts the chip back to the state it had before the tap. A rejected tap, such as switching
      // off the last lane, therefore leaves the chip matching the selection.
      b->setChecked(on);
      if (auto next = laneToggle(effective, allIds, id, !on); next && onChanged_) onChanged_(*next);
    });
    flow->addWidget(b);
    chips_.append(b);
  }
  col->addWidget(box);
}

QList<QAbstractButton*> LaneSelectionField::laneChips() const { return chips_; }

QString LaneSelectionField::countLine() const { return count_ ? count_->text() : QString(); }

}  // namespace kx

#include "moc_lane_selection_field.cpp"
