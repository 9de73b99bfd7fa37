/*
 * Shows a group's achievements as a flowing line of coloured pills, each opening a small dialog
 * with its description. A watched provider delivers the achievement rows; every change runs
 * rebuild, which filters them by group, sorts them and replaces the pills only if the keys differ.
 * Name, description, colour and icon all come from one table looked up by key, with a fallback for
 * unknown keys.
 */
#include "features/masterdata/team_achievement_badges.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shared/masterdata/masterdata_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/club_challenge_providers.h"
#include "shared/widgets/icons.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {

// Texts are held as pointers and translated only when asked for, so the table does not depend on a
// language.
struct AchievementLook {
  const char* key;
  const Text* name;
  const Text* desc;
  QRgb color;
  char32_t icon;
};

// Built on the first call and never changed afterwards, so the pointers lookOf hands out into it
// stay valid.
const std::vector<AchievementLook>& looks() {
  static const std::vector<AchievementLook> v{
      {"team_vollzaehlig", &tx::achVollzaehlig, &tx::achVollzaehligDesc, 0xFF1E88E5, kit::icons::groups},
      {"team_punktewall", &tx::achPunktewall, &tx::achPunktewallDesc, 0xFF8E24AA, kit::icons::fort},
      {"team_mehrfachsieg", &tx::achMehrfachsieg, &tx::achMehrfachsiegDesc, 0xFFFB8C00, kit::icons::celebration},
      {"team_teamsieg", &tx::achTeamsieg, &tx::achTeamsiegDesc, 0xFF00897B, kit::icons::medal},
  };
  return v;
}

// Answers null for a key that is not in the table; each caller has to supply its own fallback.
const AchievementLook* lookOf(const QString& key) {
  for (const auto& l : looks())
    if (key == QLatin1String(l.key)) return &l;
  return nullptr;
}

char32_t iconOf(const QString& key) {
  const auto* l = lookOf(key);
  return l ? l->icon : kit::icons::premium;
}

// One pill: the key's icon and name in its colour on the colour at 12 %.
class BadgePill : public QWidget {
 public:
  // Colour and font are taken from the theme once, here; a later theme change does not reach an
  // existing pill.
  BadgePill(const QString& key, std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), onTap_(std::move(onTap)) {
    const auto& theme = currentAppTheme();
    color_ = teamAchievementColor(key, theme);
    setObjectName(QStringLiteral("TeamAchievementPill"));
    setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(Spacing::s + Spacing::xxs, Spacing::xs, Spacing::s + Spacing::xxs, Spacing::xs);
    h->setSpacing(Spacing::xs);
    h->addWidget(iconLabel(iconOf(key), 16, color_, this));
    auto* name = new QLabel(teamAchievementName(mdL10n(), key), this);
    QFont f = theme.text.labelMedium.withWeight(600).toFont(theme.fontFamily);
    f.setPixelSize(12);
    name->setFont(f);
    setLabelColor(name, color_);
    h->addWidget(name);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(color_, 0.12));
    // Qt caps the radius at half the side, so a pill less than 40 pixels high gets fully round
    // ends.
    p.drawRoundedRect(QRectF(rect()), 20, 20);
  }
  // Only the left button counts, and a pill without a handler ignores the click.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && onTap_) onTap_();
  }

 private:
  QColor color_;
  std::function<void()> onTap_;
};

}  // namespace

// An unknown key is shown as it is, so its pill still has a label.
QString teamAchievementName(const AppLocalizations& l10n, const QString& key) {
  const auto* l = lookOf(key);
  return l ? l10n(*l->name) : key;
}

QString teamAchievementDesc(const AppLocalizations& l10n, const QString& key) {
  const auto* l = lookOf(key);
  return l ? l10n(*l->desc) : QString();
}

// fromRgba reads the top byte as alpha; the table's colours carry FF there and are opaque. Unknown
// keys take the theme's primary colour.
QColor teamAchievementColor(const QString& key, const AppThemeData& theme) {
  const auto* l = lookOf(key);
  return l ? QColor::fromRgba(l->color) : theme.scheme.primary;
}

TeamAchievementBadges::TeamAchievementBadges(providers::ProviderContainer& c, QString groupId, QMargins insets,
                                             QWidget* parent)
    : QWidget(parent), groupId_(std::move(groupId)), insets_(insets) {
  setObjectName(QStringLiteral("TeamAchievementBadges"));
  flow_ = new FlowLayout(6, 4, this);
  // Order matters: rebuild uses both flow_ and rows_, so the layout and the held provider must
  // exist before the call at the end, which shows whatever is already loaded.
  watch_ = new ProviderWatch(this, [this] { rebuild(); });
  rows_ = watch_->hold(clubChallengeProviders(c).clubChallengeTeamAchievementsProvider());
  rebuild();
}

// Without pills the layout's own hint is replaced by zero, so the widget asks for no room.
QSize TeamAchievementBadges::sizeHint() const { return keys_.isEmpty() ? QSize(0, 0) : QWidget::sizeHint(); }

// Rows that have no value yet are treated like an empty list. Achievements earned at the same
// moment keep the provider's order, thanks to the stable sort.
void TeamAchievementBadges::rebuild() {
  std::vector<db::ClubChallengeTeamAchievement> mine;
  for (const auto& r : rows_->value().valueOr({}))
    if (r.groupId == groupId_) mine.push_back(r);
  // Newest first, whatever order the rows came in.
  std::stable_sort(mine.begin(), mine.end(),
                   [](const auto& a, const auto& b) { return a.earnedAt.isAfter(b.earnedAt); });
  QStringList keys;
  for (const auto& r : mine) keys << r.achievementKey;
  // Compares order as well as content: [A, B] turning into [B, A] rebuilds, while a change that
  // concerns only other groups leaves the pills alone.
  if (keys == keys_ && flow_->count() == keys.size()) return;
  keys_ = keys;
  // takeAt passes the item to the caller, and deleting an item does not delete its widget, so both
  // are released. The widget goes later, as one of its own events may still be running.
  while (QLayoutItem* item = flow_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  if (keys_.isEmpty()) {
    flow_->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(0);
    hide();
    return;
  }
  // Undoes setFixedHeight(0) from an earlier empty state, which had pinned both minimum and
  // maximum; without this the new pills would stay squeezed to nothing.
  setMinimumHeight(0);
  setMaximumHeight(QWIDGETSIZE_MAX);
  flow_->setContentsMargins(insets_);
  // The key is captured by value because keys_ is replaced by a later rebuild.
  for (const auto& k : keys_)
    flow_->addWidget(new BadgePill(
        k, [this, k] { showInfo(k); }, this));
  show();
  // sizeHint depends on keys_, so the parent layout must be told to ask again.
  updateGeometry();
}

// The builder uses `key` and the locals by reference, so it has to run before this call returns.
// For an unknown key the dialog shows the fallback icon, the key as title and an empty
// description.
void TeamAchievementBadges::showInfo(const QString& key) {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  showAppDialogAsync<int>(this,
                          [&](AppDialog& d) -> QWidget* {
                            d.setObjectName(QStringLiteral("TeamAchievementInfo"));
                            auto* box = new QWidget;
                            box->setMaximumWidth(420);
                            auto* col = new QVBoxLayout(box);
                            col->setContentsMargins(0, 0, 0, 0);
                            col->addWidget(iconLabel(iconOf(key), 36, teamAchievementColor(key, theme), box), 0,
                                           Qt::AlignHCenter);
                            auto* title = new QLabel(teamAchievementName(l, key), box);
                            title->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
                            col->addWidget(title);
                            auto* desc = new QLabel(teamAchievementDesc(l, key), box);
                            desc->setObjectName(QStringLiteral("AchievementDescription"));
                            desc->setWordWrap(true);
                            col->addWidget(desc);
                            d.addButton(l(tx::close), AppDialog::Button::plain);
                            return box;
                          },
                          {});
}

}  // namespace kx::masterdata

#include "moc_team_achievement_badges.cpp"
