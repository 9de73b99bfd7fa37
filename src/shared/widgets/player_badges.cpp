/*
 * Draws the small marks and rows that describe players, groups, venues and the club, and lets the
 * user pick a group. Pictures arrive as base64 text and pass through decodeImage, with an icon
 * drawn where it yields nothing. Group colours come from groupColor in both the dots and the
 * picker. The picker's list reports an index into the vector it was built from, and the dialog
 * turns that index back into a group. Pills can be measured and painted through static methods
 * without creating a widget.
 */
#include "shared/widgets/player_badges.h"

#include "shared/style/appearance_change.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "l10n/shared_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "l10n/texts/component_texts.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

// None for absent or empty text, for invalid base64 and for bytes that are no readable image, so
// callers have a single case in which to draw their icon.
std::optional<QPixmap> decodeImage(const std::optional<QString>& base64) {
  if (!base64 || base64->isEmpty()) return std::nullopt;
  auto r = QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!r || r.decoded.isEmpty()) return std::nullopt;
  QPixmap pm;
  if (!pm.loadFromData(r.decoded)) return std::nullopt;
  return pm;
}

// A round picture (cropped to cover) or an icon on a fill.
class RoundPicture : public QWidget {
 public:
  // The radius is half the widget's fixed side: 14 gives a picture 28x28.
  RoundPicture(std::optional<QPixmap> pm, char32_t icon, QColor iconColor, QColor fill, int radius, int iconSize,
               QWidget* parent)
      : QWidget(parent), pm_(std::move(pm)), icon_(icon), iconColor_(iconColor), fill_(fill), iconSize_(iconSize) {
    setFixedSize(radius * 2, radius * 2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addEllipse(QRectF(rect()));
    // Set before either branch, so the picture and the plain fill are both cut to the circle.
    p.setClipPath(clip);
    if (pm_) {
      const QPixmap scaled = pm_->scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      // Centres the overhang: a picture of 100x50 in a 28x28 widget is scaled to 56x28 and starts
      // at x = -14.
      p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
      return;
    }
    p.fillRect(rect(), fill_);
    p.setFont(materialIconFont(iconSize_));
    p.setPen(iconColor_);
    p.drawText(rect(), Qt::AlignCenter, materialIconText(icon_));
  }

 private:
  std::optional<QPixmap> pm_;
  char32_t icon_;
  QColor iconColor_, fill_;
  int iconSize_;
};

}  // namespace

QColor groupColor(const std::optional<int64_t>& stored, const AppThemeData& theme) {
  if (!stored) return theme.scheme.primary;
  // The low 32 bits are read as alpha, red, green and blue. A value stored as a negative signed
  // number keeps its bits: -1 becomes 0xFFFFFFFF, opaque white. Alpha counts too, so a value
  // without it is fully transparent.
  return QColor::fromRgba(static_cast<QRgb>(static_cast<uint32_t>(*stored)));
}

QString groupMemberCountText(const AppLocalizations& l10n, int count) {
  using namespace texts::widgets;
  return l10n.countPluralWithZero(count, noMembers, oneMember, membersSuffix);
}

// ---- StatusPill ----

StatusPill::StatusPill(const QString& text, const QColor& color, const AppThemeData& theme, QWidget* parent)
    : StatusPill(text, ThemeColor::fixed(color), theme, parent) {}

StatusPill::StatusPill(const QString& text, const ThemeColor& color, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), text_(text), color_(color), theme_(theme), font_(pillFont(theme)) {
  // The pill keeps the size measured from its text; a layout must not stretch it.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  keepApplied(this, [this] {
    // New colours are taken over only during an appearance change, and not by a pill that keeps
    // its own. The font stays the one made at construction, so the measured size stays valid.
    if (appearanceChangeInProgress() && !keepsOwnColours(this)) theme_ = followedColours(theme_);
  });
}

QSize StatusPill::sizeHint() const { return measure(text_, font_); }

void StatusPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QRectF(rect()), text_, color(), font_);
}

QFont StatusPill::pillFont(const AppThemeData& theme) {
  return theme.text.labelSmall.withWeight(600).toFont(theme.fontFamily);
}

QSize StatusPill::measure(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  // Leaves 7 on the left and right and 1 above and below: text 40 wide in a font 15 high gives a
  // pill of 54x17.
  return {fm.horizontalAdvance(text) + 14, fm.height() + 2};
}

// A caller that paints without a widget should pass a rectangle sized by measure() with the same
// font, or the text may not fit. The painter's state is restored, so rows can go on drawing with
// it.
void StatusPill::paint(QPainter& p, const QRectF& r, const QString& text, const QColor& color, const QFont& font) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(color, 0.14));
  p.drawRoundedRect(r, 8, 8);
  p.setFont(font);
  p.setPen(color);
  p.drawText(r, Qt::AlignCenter, text);
  p.restore();
}

QColor StatusPill::activeColor(const AppThemeData& theme) {
  // Two fixed greens, a lighter one for dark surfaces. The function itself is handed to the pill
  // as its colour, so the choice depends on the theme it is asked with.
  return theme.isDark() ? QColor(0xFF66BB6A) : QColor(0xFF388E3C);
}

// ---- PlayerStatusBadges ----

PlayerStatusBadges::PlayerStatusBadges(const db::Player& player, bool active, const std::optional<QString>& note,
                                       const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // Trimming serves only this test; the note is shown with its spaces as it was entered.
  if (note && !note->trimmed().isEmpty()) {
    auto* n = new ElidedLabel(*note, this);
    n->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
    setLabelColor(n, onSurfaceVariantOf, theme);
    note_ = n;
    row->addWidget(n);
    row->addSpacing(8);
  }
  // Only exactly "m" and "f" bring an icon. Any other value, like none, shows nothing, while the
  // gap of 4 before the pill stays.
  const QString g = player.gender.value_or(QString());
  if (g == QLatin1String("m")) {
    gender_ = iconLabel(kit::icons::man, 16, ThemeColor::fixed(QColor(0xFF1E88E5)), theme, this);
    gender_->setToolTip(l10n(texts::shared::male));
  } else if (g == QLatin1String("f")) {
    gender_ = iconLabel(kit::icons::woman, 16, ThemeColor::fixed(QColor(0xFFD81B60)), theme, this);
    gender_->setToolTip(l10n(texts::shared::female));
  }
  if (gender_) row->addWidget(gender_);
  row->addSpacing(4);
  pill_ = active ? new StatusPill(l10n(texts::widgets::active), &StatusPill::activeColor, theme, this)
                 : new StatusPill(l10n(texts::widgets::passive), &ColorScheme::outline, theme, this);
  row->addWidget(pill_);
  // Takes up the spare width, so the badges stay together at the left.
  row->addStretch(1);
}

// ---- PlayerGroupDots ----

PlayerGroupDots::PlayerGroupDots(std::vector<db::PlayerGroup> groups, const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), theme_(theme) {
  followTheme(this, theme_);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Comes after theme_ is set, because groups without a stored colour take theirs from it.
  setGroups(std::move(groups));
}

void PlayerGroupDots::setGroups(std::vector<db::PlayerGroup> groups) {
  // The lists are rebuilt from scratch, dot and name in the order of `groups`; the tooltip is the
  // one place where the names appear.
  colors_.clear();
  QStringList names;
  for (const auto& g : groups) {
    colors_.push_back(groupColor(g.color, theme_));
    names << g.name;
  }
  setToolTip(names.join(QStringLiteral(", ")));
  // Hidden when there are no groups. As the number of dots decides the size, the layout is then
  // told to ask for it again.
  setVisible(!colors_.empty());
  updateGeometry();
  update();
}

// 6 of lead, then 10-wide dots 3 apart.
int PlayerGroupDots::perLine(int width) const { return std::max(1, (width - 6 + 3) / 13); }

QSize PlayerGroupDots::sizeHint() const {
  if (colors_.empty()) return {0, 0};
  const int n = static_cast<int>(colors_.size());
  // The width for all dots on one line: three need 6 + 30 + 6 = 42. At 42, perLine gives (42 - 6 +
  // 3) / 13 = 3, so they do fit.
  return {6 + n * 10 + (n - 1) * 3, 10};
}

int PlayerGroupDots::heightForWidth(int w) const {
  if (colors_.empty()) return 0;
  const int n = static_cast<int>(colors_.size());
  // Rounds up: 7 dots at 3 per line give (7 + 2) / 3 = 3 lines, 36 high. perLine is at least 1, so
  // a very narrow width does not divide by zero.
  const int lines = (n + perLine(w) - 1) / perLine(w);
  return lines * 10 + (lines - 1) * 3;
}

void PlayerGroupDots::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const int per = perLine(width());
  for (size_t i = 0; i < colors_.size(); ++i) {
    const int col = static_cast<int>(i) % per, line = static_cast<int>(i) / per;
    // Half a pixel in and 9 wide, so that the outline of width 1 stays inside the dot's 10x10
    // cell.
    const QRectF r(6 + col * 13 + 0.5, line * 13 + 0.5, 9, 9);
    p.setPen(QPen(theme_.scheme.surface, 1));
    p.setBrush(colors_[i]);
    p.drawEllipse(r);
  }
}

// ---- Pick group dialog ----

QWidget* buildPickPlayerGroupList(const std::vector<PlayerGroupWithMembers>& groups, const AppThemeData& theme,
                                  const AppLocalizations& l10n, std::function<void(int)> onPick) {
  // Created without a parent, so whoever calls this must give it one or delete it. The options
  // follow the order of `groups`.
  auto* box = new QWidget;
  auto* col = new QVBoxLayout(box);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  auto* title =
      styledLabel(l10n(texts::widgets::chooseGroup), theme.text.headlineSmall, theme, &ColorScheme::onSurface, box);
  col->addWidget(title);
  col->addSpacing(12);
  for (size_t i = 0; i < groups.size(); ++i) {
    const auto& g = groups[i];
    auto* option = new QPushButton(box);
    option->setObjectName(QStringLiteral("groupOption"));
    option->setFlat(true);
    option->setCursor(Qt::PointingHandCursor);
    option->setMinimumWidth(280);
    option->setStyleSheet(
        QStringLiteral("QPushButton { border: none; border-radius: 8px; padding: 0; text-align: left; }"
                       "QPushButton:hover { background: %1; }")
            .arg(cssColor(withOpacity(theme.scheme.onSurface, 0.08))));
    auto* row = new QHBoxLayout(option);
    row->setContentsMargins(8, 10, 8, 10);
    row->setSpacing(0);
    row->addWidget(new ColorDot(groupColor(g.group.color, theme), 14, option));
    row->addSpacing(12);
    auto* name = new ElidedLabel(g.group.name, option);
    name->setFont(theme.text.bodyLarge.toFont(theme.fontFamily));
    setLabelColor(name, &ColorScheme::onSurface, theme);
    row->addWidget(name, 1);
    row->addSpacing(8);
    row->addWidget(styledLabel(groupMemberCountText(l10n, static_cast<int>(g.memberIds.size())), theme.text.bodySmall,
                               theme, onSurfaceVariantOf, option));
    // A push button takes its size hint from its own text, which is empty here, not from the
    // layout laid on it; without a minimum the row would be too low for its contents.
    option->setMinimumHeight(44);
    // The callback and the index are captured by value because the click comes after this function
    // has returned. With `box` as context the connection ends with the list.
    QObject::connect(option, &QPushButton::clicked, box, [onPick, i] {
      if (onPick) onPick(static_cast<int>(i));
    });
    col->addWidget(option);
  }
  return box;
}

std::optional<PlayerGroupWithMembers> showPickPlayerGroupDialog(QWidget* parent,
                                                                const std::vector<PlayerGroupWithMembers>& groups,
                                                                const AppThemeData& theme,
                                                                const AppLocalizations& l10n) {
  // References may be captured here because the call returns only with the answer, while `groups`
  // and the theme still exist.
  const auto index = showAppDialog<int>(parent, [&](AppDialog& d) {
    return buildPickPlayerGroupList(groups, theme, l10n, [&d](int i) { d.finish(i); });
  });
  // An empty index means that nothing was picked. The range check keeps the lookup below within
  // the vector, and the group is returned as a copy.
  if (!index || *index < 0 || *index >= static_cast<int>(groups.size())) return std::nullopt;
  return groups[static_cast<size_t>(*index)];
}

// ---- VenueDropdownItem ----

VenueDropdownItem::VenueDropdownItem(const db::Venue& venue, const std::optional<QString>& weatherLabel,
                                     const AppThemeData& theme, QWidget* parent)
    : QWidget(parent), theme_(theme) {
  followTheme(this, theme_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto photo = decodeImage(venue.photoData);
  // Noted before the next statement moves the photo away.
  hasPhoto_ = photo.has_value();
  row->addWidget(new RoundPicture(std::move(photo), kit::icons::place, theme.scheme.outline, surfaceHighestOf(theme),
                                  14, 16, this));
  row->addSpacing(10);
  auto* name = new ElidedLabel(venue.name, this);
  setLabelColor(name, &ColorScheme::onSurface, theme);
  row->addWidget(name, 1);
  // Starts empty; setWeatherLabel at the end fills it, so the first label and later ones follow
  // the same rule.
  weather_ = styledLabel(QString(), theme.text.bodyMedium, theme, &ColorScheme::onSurface, this);
  row->addSpacing(8);
  row->addWidget(weather_);
  setWeatherLabel(weatherLabel);
}

void VenueDropdownItem::setWeatherLabel(const std::optional<QString>& label) {
  weather_->setText(label.value_or(QString()));
  // No label hides the widget, while a label that is present but empty leaves it visible without
  // text.
  weather_->setVisible(label.has_value());
}

// ---- OrgHeaderRow ----

OrgHeaderRow::OrgHeaderRow(const std::optional<db::Organization>& org, const AppThemeData& theme,
                           const AppLocalizations& l10n, QWidget* parent)
    : QWidget(parent), theme_(theme) {
  followTheme(this, theme_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* field = new QWidget(this);
  auto* fcol = new QVBoxLayout(field);
  fcol->setContentsMargins(0, 0, 0, 0);
  fcol->setSpacing(2);
  fcol->addWidget(styledLabel(l10n(texts::widgets::club), theme.text.bodySmall, theme, onSurfaceVariantOf, field));
  name_ = new QLineEdit(field);
  name_->setReadOnly(true);
  // The line edit only displays the name in the look of a form field, so Tab and clicks pass it
  // by.
  name_->setFocusPolicy(Qt::NoFocus);
  fcol->addWidget(name_);
  row->addWidget(field, 1);
  row->addSpacing(12);
  logoBox_ = new QWidget(this);
  logoBox_->setFixedSize(56, 56);
  // The box is a plain widget; this object draws its contents in eventFilter.
  logoBox_->installEventFilter(this);
  row->addWidget(logoBox_);
  // Last, because it writes to the name field and the logo box made above.
  setOrganization(org);
}

void OrgHeaderRow::setOrganization(const std::optional<db::Organization>& org) {
  name_->setText(org ? org->name : QStringLiteral("—"));
  // Cleared first, so that a club without a readable logo does not keep the picture of the one
  // before.
  logo_ = QPixmap();
  if (org) {
    if (auto pm = decodeImage(org->logoData)) logo_ = *pm;
  }
  logoBox_->update();
}

bool OrgHeaderRow::eventFilter(QObject* watched, QEvent* event) {
  // A painter may be opened on the box here because its own paint event is being handled.
  // Returning true below ends the event, so the box's default painting does not follow.
  if (watched == logoBox_ && event->type() == QEvent::Paint) {
    QPainter p(logoBox_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(logoBox_->rect()), 12, 12);
    p.setClipPath(clip);
    // Painted under the logo too, so transparent parts show the surface colour.
    p.fillRect(logoBox_->rect(), surfaceHighestOf(theme_));
    if (!logo_.isNull()) {
      const QPixmap s = logo_.scaled(logoBox_->size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
      // 56 is the fixed side set in the constructor, and the two must change together. A logo of
      // 200x100 becomes 112x56 and starts at x = -28.
      p.drawPixmap((56 - s.width()) / 2, (56 - s.height()) / 2, s);
    } else {
      p.setFont(materialIconFont(24));
      p.setPen(theme_.scheme.outline);
      p.drawText(logoBox_->rect(), Qt::AlignCenter, materialIconText(kit::icons::image));
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace kx

#include "moc_player_badges.cpp"
