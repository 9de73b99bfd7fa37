/*
 * Draws and wires the filter controls: a row of four toggle chips, and a box that opens a menu.
 * They display the values handed to their constructors, and a click is passed on through a
 * callback without changing what is shown as selected. A new selection therefore appears when the
 * controls are built again with the new value. The chips also watch their top-level window and
 * switch between the full and the icon-only form as its width changes. The two factory functions
 * at the end translate optional filter values into menu values and back.
 */
#include "shared/widgets/player_filters.h"

#include "shared/style/appearance_change.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

// ---- PlayerFilterChips ----

// One filter chip: the icon (18) in its colour, the text after it unless
// compact, the usual check mark when selected and not compact.
namespace {
class FilterChip : public QPushButton {
 public:
  FilterChip(char32_t icon, QColor iconColor, QString text, const AppThemeData& theme, QWidget* parent)
      : QPushButton(parent),
        icon_(icon),
        iconColor_(iconColor),
        label_(std::move(text)),
        theme_(theme),
        font_(theme.text.labelLarge.toFont(theme.fontFamily)) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  bool compact = false;
  QSize sizeHint() const override {
    // Compact leaves one pixel on each side of the 18 wide icon, which is why painting starts at x
    // = 1 in that form.
    if (compact) return {18 + 2, 32};
    // Left padding 8, icon 18, gap 8, label, right padding 12. These steps must match the x
    // offsets in paintEvent, or the label is cut off: a 40 wide label gives 86, and 108 once the
    // check mark adds its 18 + 4.
    int w = 8 + 18 + 8 + QFontMetrics(font_).horizontalAdvance(label_) + 12;
    if (isChecked()) w += 18 + 4;
    return {w, 32};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ColorScheme& s = theme_.scheme;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // A checked chip is recognised by its fill and has no border; an unchecked one takes the plain
    // outline colour when the scheme has no valid outlineVariant.
    p.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(s.outlineVariant.isValid() ? s.outlineVariant : s.outline, 1));
    p.setBrush(isChecked() ? s.secondaryContainer : QColor(Qt::transparent));
    p.drawRoundedRect(box, 8, 8);
    const QColor fg = isChecked() ? s.onSecondaryContainer : onSurfaceVariantOf(theme_);
    int x = compact ? 1 : 8;
    const int cy = height() / 2;
    p.setFont(materialIconFont(18));
    if (isChecked() && !compact) {
      p.setPen(fg);
      p.drawText(QRect(x, cy - 9, 18, 18), Qt::AlignCenter, materialIconText(kit::icons::check));
      x += 18 + 4;
    }
    // An invalid colour means that the chip has no icon colour of its own, as with guest and
    // member, so the icon follows the text colour.
    p.setPen(iconColor_.isValid() ? iconColor_ : fg);
    p.drawText(QRect(x, cy - 9, 18, 18), Qt::AlignCenter, materialIconText(icon_));
    if (compact) return;
    x += 18 + 8;
    p.setFont(font_);
    p.setPen(fg);
    p.drawText(QRect(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
  }

 private:
  char32_t icon_;
  QColor iconColor_;
  QString label_;
  AppThemeData theme_;
  QFont font_;
};
}  // namespace

PlayerFilterChips::PlayerFilterChips(std::optional<QString> gender, std::optional<bool> guest,
                                     std::function<void(std::optional<QString>)> onGender,
                                     std::function<void(std::optional<bool>)> onGuest, bool compact,
                                     const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), compact_(compact), theme_(theme) {
  followTheme(this, theme_);
  auto* flow = new FlowLayout(8, 8, this);
  using namespace texts::shared;
  texts_[0] = l10n(male);
  texts_[1] = l10n(female);
  texts_[2] = l10n(guestPlayer);
  texts_[3] = l10n(member);
  // An empty optional compares unequal to every value, so without a filter neither chip of a pair
  // is selected. For guest, "false" selects the member chip and is not the same as no value.
  const bool selected[4] = {gender == QStringLiteral("m"), gender == QStringLiteral("f"), guest == true,
                            guest == false};
  const char32_t iconsOf[4] = {kit::icons::man, kit::icons::woman, kit::icons::luggage, kit::icons::badge};
  const QColor colours[4] = {QColor(0xFF1E88E5), QColor(0xFFD81B60), QColor(), QColor()};
  for (int i = 0; i < 4; ++i) {
    auto* b = new FilterChip(iconsOf[i], colours[i], texts_[i], theme, this);
    b->setChecked(selected[i]);
    chips_[i] = b;
    flow->addWidget(b);
    // The lambda copies the selection, the index and both callbacks, because it runs long after
    // the constructor's locals are gone.
    connect(b, &QPushButton::clicked, this, [=] {
      // A checkable button has already toggled itself when clicked arrives, so the state it was
      // built with is put back.
      b->setChecked(selected[i]);  // the screen's rebuild decides
      switch (i) {
        case 0:
          // Clicking the selected chip clears the filter. Clicking the other one of the pair sends
          // its own value, which replaces the old one: with "f" set, a click on male sends "m".
          if (onGender) onGender(selected[0] ? std::nullopt : std::optional<QString>(QStringLiteral("m")));
          break;
        case 1:
          if (onGender) onGender(selected[1] ? std::nullopt : std::optional<QString>(QStringLiteral("f")));
          break;
        case 2:
          if (onGuest) onGuest(selected[2] ? std::nullopt : std::optional<bool>(true));
          break;
        case 3:
          if (onGuest) onGuest(selected[3] ? std::nullopt : std::optional<bool>(false));
          break;
      }
    });
  }
  updateForm();
}

void PlayerFilterChips::showEvent(QShowEvent*) {
  // The top-level window can differ from the one seen at an earlier show if the widget was moved
  // to another parent, so the event filter moves along with it.
  if (window_ != window()) {
    if (window_) window_->removeEventFilter(this);
    window_ = window();
    window_->installEventFilter(this);
  }
  // The constructor's call ran before any window was known; this is the first one that can take
  // the width into account.
  updateForm();
}

bool PlayerFilterChips::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Resize) updateForm();
  // The resize is only observed; passing it to the base class lets the window handle it as usual.
  return QWidget::eventFilter(watched, event);
}

void PlayerFilterChips::updateForm() {
  // A width of 519 is narrow, 520 is not. Before the first show there is no window and only the
  // requested form counts.
  const bool narrow = window_ && window_->width() < 520;
  shownCompact_ = compact_ || narrow;
  for (int i = 0; i < 4; ++i) {
    auto* chip = static_cast<FilterChip*>(chips_[i]);
    chip->compact = shownCompact_;
    chip->setToolTip(shownCompact_ ? texts_[i] : QString());
    // The size hint depends on the compact flag, so the layout has to be told that it changed,
    // besides the repaint.
    chip->updateGeometry();
    chip->update();
  }
  if (layout()) layout()->invalidate();
}

// ---- PlayerFilterDropdown ----

PlayerFilterDropdown::PlayerFilterDropdown(char32_t icon, const QString& tooltip, QVariant current,
                                           const std::optional<QString>& label, bool active, std::vector<Entry> entries,
                                           std::function<void(const QVariant&)> onSelect, const AppThemeData& theme,
                                           QWidget* parent)
    : QWidget(parent),
      icon_(icon),
      current_(std::move(current)),
      label_(label),
      active_(active),
      entries_(std::move(entries)),
      onSelect_(std::move(onSelect)),
      theme_(theme) {
  followTheme(this, theme_);
  setToolTip(tooltip);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString PlayerFilterDropdown::shownLabel() const { return label_ && !label_->isEmpty() ? *label_ : QString(); }

QSize PlayerFilterDropdown::sizeHint() const {
  const QFontMetrics fm(theme_.text.labelLarge.toFont(theme_.fontFamily));
  // Padding 8, icon 18, arrow 18, padding 8 make 52; a 40 wide label with its gap of 4 makes 96.
  // paintEvent walks through the same steps.
  int w = 8 + 18 + 18 + 8;
  if (!shownLabel().isEmpty()) w += 4 + fm.horizontalAdvance(shownLabel());
  return {w, std::max(18, fm.height()) + 12};
}

void PlayerFilterDropdown::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ColorScheme& s = theme_.scheme;
  const QColor fg = active_ ? s.primary : onSurfaceVariantOf(theme_);
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(active_ ? QPen(s.primary, 1) : QPen(Qt::NoPen));
  p.setBrush(active_ ? withOpacity(s.primary, 0.12) : surfaceHighestOf(theme_));
  p.drawRoundedRect(box, 8, 8);
  int x = 8;
  const int cy = height() / 2;
  p.setPen(fg);
  p.setFont(materialIconFont(18));
  p.drawText(QRect(x, cy - 9, 18, 18), Qt::AlignCenter, materialIconText(icon_));
  x += 18;
  if (!shownLabel().isEmpty()) {
    x += 4;
    const QFont f = theme_.text.labelLarge.toFont(theme_.fontFamily);
    p.setFont(f);
    const int w = QFontMetrics(f).horizontalAdvance(shownLabel());
    p.drawText(QRect(x, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, shownLabel());
    x += w;
  }
  p.setFont(materialIconFont(18));
  p.drawText(QRect(x, cy - 9, 18, 18), Qt::AlignCenter, materialIconText(kit::icons::arrowDrop));
}

QMenu* PlayerFilterDropdown::buildMenu() {
  auto* menu = new QMenu(this);
  for (const Entry& e : entries_) {
    if (e.divider) {
      menu->addSeparator();
      continue;
    }
    QAction* a = menu->addAction(e.text);
    a->setCheckable(true);
    // The comparison is between QVariants, so the current value and the entries must carry the
    // same type; both factories below keep to int or to string on both sides.
    a->setChecked(e.value == current_);
    a->setData(e.value);
    // The value is captured by copy, so the action does not depend on the entry list staying as it
    // is.
    connect(a, &QAction::triggered, this, [this, v = e.value] { choose(v); });
  }
  menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 32px; }"));  // 48 with the item padding
  return menu;
}

// Only reports the choice: current_ and the label stay as they were built.
void PlayerFilterDropdown::choose(const QVariant& value) {
  if (onSelect_) onSelect_(value);
}

void PlayerFilterDropdown::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  QMenu* menu = buildMenu();
  menu->exec(mapToGlobal(QPoint(0, height())));
  menu->deleteLater();
}

PlayerFilterDropdown* makeGuestMemberFilterChip(std::optional<bool> guest,
                                                std::function<void(std::optional<bool>)> onChanged,
                                                const AppThemeData& theme, const AppLocalizations& l10n,
                                                QWidget* parent) {
  using namespace texts;
  // No filter is 0, guest is 1, member is 2. The callback below reverses this: 0 becomes an empty
  // optional, 1 becomes true and 2 becomes false.
  const int current = !guest ? 0 : (*guest ? 1 : 2);
  std::optional<QString> label;
  if (guest) label = *guest ? l10n(shared::guestPlayer) : l10n(shared::member);
  std::vector<PlayerFilterDropdown::Entry> entries{
      {0, l10n(widgets::all)}, {2, l10n(shared::member)}, {1, l10n(shared::guestPlayer)}};
  return new PlayerFilterDropdown(
      kit::icons::badge, l10n(widgets::type), current, label, guest.has_value(), std::move(entries),
      [onChanged](const QVariant& v) {
        if (!onChanged) return;
        const int n = v.toInt();
        onChanged(n == 0 ? std::nullopt : std::optional<bool>(n == 1));
      },
      theme, parent);
}

PlayerFilterDropdown* makeGroupFilterChip(const std::vector<PlayerGroupWithMembers>& groups,
                                          std::optional<QString> selected,
                                          std::function<void(std::optional<QString>)> onChanged,
                                          const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent) {
  if (groups.empty()) return nullptr;
  std::vector<PlayerFilterDropdown::Entry> entries{{QString(), l10n(texts::widgets::allGroups)}, {{}, {}, true}};
  std::optional<QString> label;
  for (const auto& g : groups) {
    entries.push_back({g.group.id, g.group.name});
    // The label stays empty when the selected id is not among the groups; the box is still drawn
    // as active, since that depends only on a selection being present.
    if (selected && !label && g.group.id == *selected) label = g.group.name;
  }
  return new PlayerFilterDropdown(
      kit::icons::workspaces, l10n(texts::widgets::playerGroups), selected.value_or(QString()), label,
      selected.has_value(), std::move(entries),
      [onChanged](const QVariant& v) {
        if (!onChanged) return;
        const QString id = v.toString();
        // The "all groups" entry carries an empty string, which is turned back into no selection
        // here.
        onChanged(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
      },
      theme, parent);
}

}  // namespace kx

#include "moc_player_filters.cpp"
