/*
 * Builds the searchable list screen of organisations and keeps it in step with the shared provider
 * list. Fetched data arrives through watch(), which follows the current provider value, drops the
 * cached tiles and calls rebuild(). Search, filter and sort changes call rebuild() directly, so
 * they rearrange cached tiles and leave the dashboard as it is. rebuild() either shows one
 * placeholder in place of the list or fills visible_ and hands its row count to the lazy list,
 * which asks cachedTile() for widgets. Tapping a tile or the add button pushes the organisation
 * editor.
 */
#include "features/admin/organizations_admin_screen.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account/future_util.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/photos/player_photo_storage.h"
#include "core/providers/venue_providers.h"
#include "features/admin/admin_widgets.h"
#include "features/admin/org_admin_edit_screen.h"
#include "shared/navigation/screen_host.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/admin_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::admin {

namespace tx = texts::adminConsole;

namespace {

// Painted rather than styled: a style sheet per tile costs more than the tile.
class TileDivider : public QWidget {
 public:
  TileDivider(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedHeight(1); }

 protected:
  // The temporary painter ends with this statement, before paintEvent returns, as Qt requires.
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

 private:
  QColor color_;
};

// Caps both the head and the list column, so the two share the same widest extent; change it here
// rather than at one of the uses.
constexpr int kMaxWidth = 900;
constexpr int kAvatar = 40;

using kit::l10n;

// The club's logo in a circle, or the group icon on the highest surface.
class OrgLogo : public QWidget {
 public:
  OrgLogo(const std::optional<QString>& logo, QWidget* parent) : QWidget(parent) {
    setFixedSize(kAvatar, kAvatar);
    setObjectName(QStringLiteral("OrgLogo"));
    // A missing logo, or bytes that Qt cannot read as an image, leaves image_ null, and paintEvent
    // then draws the icon instead.
    if (const auto bytes = decodePlayerPhoto(logo)) image_.loadFromData(*bytes);
  }
  bool hasImage() const { return !image_.isNull(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    if (!image_.isNull()) {
      p.setClipPath(circle);
      p.drawImage(QRectF(rect()), image_.scaled(size() * devicePixelRatioF(), Qt::KeepAspectRatioByExpanding,
                                                Qt::SmoothTransformation));
      return;
    }
    p.fillPath(circle, surfaceHighestOf(theme));
    p.setPen(theme.scheme.outline);
    p.setFont(materialIconFont(22));
    p.drawText(rect(), Qt::AlignCenter, materialIconText(kit::icons::groups));
  }

 private:
  QImage image_;
};

// A row that reacts to a click or Enter.
class TapRow : public QFrame {
 public:
  explicit TapRow(std::function<void()> onTap, QWidget* parent) : QFrame(parent), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Makes Qt repaint the row when the pointer enters or leaves; the highlight in paintEvent
    // depends on that, since it reads underMouse() afresh each time.
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Fires on release and only inside the row, so a press that is dragged off before letting go
    // does nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && onTap_) return onTap_();
    // Other keys go to the base class, which leaves them unaccepted so that the parents can still
    // handle them.
    QFrame::keyPressEvent(e);
  }
  void paintEvent(QPaintEvent*) override {
    if (!underMouse() && !hasFocus()) return;
    QPainter p(this);
    p.fillRect(rect(), withOpacity(currentAppTheme().scheme.onSurface, 0.05));
  }

 private:
  std::function<void()> onTap_;
};

// The weather at the main venue, once it has arrived; nothing otherwise.
class OrgWeather : public QLabel {
 public:
  OrgWeather(providers::ProviderContainer& c, const OrgAdminView& org, QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("OrgWeather"));
    // Hidden explicitly, so that showing the parent tile does not reveal an empty label; only the
    // lambda below undoes this.
    hide();
    // Both coordinates are needed. With either one absent, weather_ stays null, nothing is
    // requested and the label remains hidden.
    if (!org.mainVenueLat || !org.mainVenueLng) return;
    setToolTip(org.mainVenueName.value_or(QString()));
    weather_ = providers::venueProviders(c).weatherAtProvider(*org.mainVenueLat, *org.mainVenueLng);
    auto show = [this] {
      const auto& v = weather_->value();
      // Two levels of absence: the outer check asks whether a value has arrived, the inner one
      // whether that value holds any weather. Loading and failure change nothing on the label.
      if (v.isData() && v.data && *v.data) {
        setText((*v.data)->label());
        QLabel::show();
      }
    };
    connect(weather_.get(), &providers::Observable::changed, this, show);
    // Calls the local lambda, not QLabel::show(). A value that was already there when the tile was
    // built may never signal a change, so it is read once here.
    show();
  }

 private:
  std::shared_ptr<providers::FutureValue<std::optional<WeatherInfo>>> weather_;
};

}  // namespace

OrganizationsAdminScreen::OrganizationsAdminScreen(providers::ProviderContainer& c, QWidget* parent)
    : kit::Page(QStringLiteral("OrganizationsAdminScreen"), true, parent), c_(c) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  setTitle(l(tx::consoleTitle));

  sortButton_ = kit::makeIconButton(kit::icons::sort, l(tx::sort),
                                    {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  sortButton_->setObjectName(QStringLiteral("SortButton"));
  sortButton_->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(sortButton_);
  auto* group = new QActionGroup(menu);
  for (auto [s, label] : {std::pair{OrgSort::name, &tx::sortName}, std::pair{OrgSort::activity, &tx::sortActivity},
                          std::pair{OrgSort::players, &tx::sortPlayers}}) {
    QAction* a = menu->addAction(l(*label));
    a->setCheckable(true);
    a->setChecked(s == sort_);
    // setSort() reads this number back to find the action that matches the chosen order.
    a->setData(int(s));
    group->addAction(a);
    const OrgSort value = s;
    // Listens to triggered, which setChecked() does not emit, so setSort() can update the check
    // marks without calling itself again.
    connect(a, &QAction::triggered, this, [this, value] { setSort(value); });
  }
  sortButton_->setMenu(menu);
  addAction(sortButton_);
  auto* add = kit::makeIconButton(kit::icons::add, l(tx::newOrg),
                                  {.parent = this, .size = 24, .look = kit::IconButtonLook::glyph});
  add->setObjectName(QStringLiteral("NewOrganization"));
  connect(add, &QToolButton::clicked, this, &OrganizationsAdminScreen::openCreate);
  addAction(add);
  newShortcut_ = new nav::NewShortcutRegistrar(this, [this] { openCreate(); });

  auto* head = new QWidget(bodyWidget());
  head->setMaximumWidth(kMaxWidth);
  auto* hc = new QVBoxLayout(head);
  hc->setContentsMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::s);
  hc->setSpacing(Spacing::s);
  search_ = new SearchField(
      l(tx::searchHint),
      [this](const QString& text) {
        const QString q = consoleQuery(text);
        // Compares the processed query, so an edit that consoleQuery() maps to the same text costs
        // no rebuild.
        if (q == query_) return;
        query_ = q;
        rebuild();
      },
      theme, l, head);
  search_->setObjectName(QStringLiteral("OrgSearch"));
  search_->setBlanksAreEmpty(true);
  hc->addWidget(search_);
  chips_ = new ChoiceChips(
      {{l(tx::filterAll), int(OrgFilter::all)},
       {l(tx::filterActive), int(OrgFilter::active)},
       {l(tx::filterSuspended), int(OrgFilter::suspended)}},
      QVariant(int(filter_)), false,
      [this](std::optional<QVariant> v) {
        // An empty selection is ignored and the current filter stays in force.
        if (v) setFilter(OrgFilter(v->toInt()));
      },
      theme, ChoiceChips::Layout::singleLine);
  chips_->setObjectName(QStringLiteral("OrgFilterChips"));
  auto* chipStrip = new kit::ScrollStrip(head);
  chipStrip->row()->addWidget(chips_);
  chipStrip->row()->addStretch(1);
  hc->addWidget(chipStrip);
  dashboard_ = new kit::ScrollStrip(head);
  dashboard_->setObjectName(QStringLiteral("OrgDashboard"));
  dashboard_->row()->setSpacing(Spacing::sm);
  hc->addWidget(dashboard_);
  bodyLayout()->addWidget(head, 0, Qt::AlignHCenter);
  head->setMinimumWidth(0);
  head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  list_ = addLazyColumn(kMaxWidth);
  list_->setObjectName(QStringLiteral("OrgList"));
  // Answers whether the cache still owns this widget for its organisation. After dropTiles() the
  // answer is false for the old tiles, even once a new tile for the same id has taken the entry.
  list_->setRecycler([this](QWidget* w) { return tiles_.value(w->property("orgId").toString()) == w; });
  installPullToRefresh(
      list_, [this] { reload(); }, [this] { return refreshing_; });

  connect(&providers::adminProviders(c_).invalidations(), &providers::AdminInvalidations::organizationsChanged, this,
          [this] { watch(); });
  // Must come last: it runs rebuild() at once, which uses dashboard_, list_ and the body layout
  // created above.
  watch();
}

void OrganizationsAdminScreen::watch() {
  // Detaches from the previous value first. Otherwise a late change of the old list would still
  // rebuild the screen, and getting the same object again would connect it twice. On the first
  // call there is nothing to detach.
  if (orgs_) disconnect(orgs_.get(), nullptr, this, nullptr);
  orgs_ = providers::adminProviders(c_).allOrganizationsProvider();
  connect(orgs_.get(), &providers::Observable::changed, this, [this] {
    dropTiles();
    rebuild();
  });
  // The new value may already hold data or an error and signal nothing further, so its present
  // state is drawn immediately.
  dropTiles();
  rebuild();
}

void OrganizationsAdminScreen::dropTiles() {
  // Tells the next rebuild() to redraw the dashboard, so callers run dropTiles() before rebuild().
  dataChanged_ = true;
  // Empties the cache before any widget is discarded, so the recycler no longer claims these
  // tiles. Hidden ones are discarded here; the ones still showing are left to the list.
  const auto kept = std::exchange(tiles_, {});
  for (const auto& w : kept)
    if (w && w->isHidden()) discardLater(w);
}

QWidget* OrganizationsAdminScreen::cachedTile(const OrgAdminView& org, QWidget* parent) {
  // The cache holds QPointers, so a tile deleted elsewhere reads as null, just like an unknown id,
  // and is built anew. A hit ignores `org`, which is why tiles have to be dropped whenever the
  // data changes.
  if (QWidget* w = tiles_.value(org.id)) return w;
  QWidget* w = tile(org, parent);
  // The recycler looks the tile up by this property, so it must equal the key used in tiles_.
  w->setProperty("orgId", org.id);
  tiles_.insert(org.id, w);
  return w;
}

void OrganizationsAdminScreen::reload() {
  // Set before the invalidation because rebuild() is what clears it; a rebuild triggered by that
  // call must find it already set.
  refreshing_ = true;
  providers::adminProviders(c_).invalidateAllOrganizations();
}

void OrganizationsAdminScreen::setFilter(OrgFilter f) {
  filter_ = f;
  rebuild();
}

void OrganizationsAdminScreen::setSort(OrgSort s) {
  sort_ = s;
  // Also keeps the menu right when the order is set from code rather than by a click.
  for (QAction* a : sortButton_->menu()->actions()) a->setChecked(a->data().toInt() == int(s));
  rebuild();
}

void OrganizationsAdminScreen::openCreate() {
  nav::screenHost().pushScreen(this, new OrgAdminEditScreen(c_, std::nullopt), {});
}

void OrganizationsAdminScreen::openOrganization(const OrgAdminView& org) {
  nav::screenHost().pushScreen(this, new OrgAdminEditScreen(c_, org), {});
}

void OrganizationsAdminScreen::rebuild() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  const auto& state = orgs_->value();
  // An error ends the refresh as well as data does, so the pull indicator is not left waiting
  // after a failed fetch.
  if (!state.isLoading()) refreshing_ = false;

  // The dashboard counts the whole loaded list, so only a new list redraws it.
  const bool loaded = state.isData() && state.data;
  // Lives as long as the program, so `all` can be a reference in both cases and the loaded list is
  // not copied on each keystroke.
  static const std::vector<OrgAdminView> none;
  const auto& all = loaded ? *state.data : none;
  // Reads and clears the flag in one step. A search, filter or sort change finds it false and
  // skips the badges.
  if (std::exchange(dataChanged_, false)) {
    dashboard_->clear();
    dashboard_->setVisible(loaded && !all.empty());
    if (loaded && !all.empty()) {
      const auto d = dashboardOf(all);
      QHBoxLayout* row = dashboard_->row();
      QWidget* line = dashboard_->line();
      row->addWidget(badge(kit::icons::organisation, l(tx::total) + QStringLiteral(": ") + QString::number(d.total),
                           theme, line, theme.scheme.primary));
      row->addWidget(badge(kit::icons::checkCircle,
                           l(tx::filterActive) + QStringLiteral(": ") + QString::number(d.active), theme, line));
      row->addWidget(badge(kit::icons::block,
                           l(tx::filterSuspended) + QStringLiteral(": ") + QString::number(d.suspended), theme, line,
                           d.suspended >= 1 ? std::optional<QColor>(theme.scheme.error) : std::nullopt));
      row->addStretch(1);
    }
  }

  // The old placeholder goes before the state is examined, and the pointer is cleared so that the
  // next rebuild does not discard it twice.
  if (placeholder_) {
    discardLater(placeholder_);
    placeholder_ = nullptr;
  }
  // Each early return below therefore leaves visible() empty while a placeholder is up.
  visible_.clear();
  auto showPlaceholder = [&](QWidget* w) {
    placeholder_ = w;
    bodyLayout()->addWidget(w, 1);
    list_->hide();
  };
  if (state.isLoading() && !state.data) {
    showPlaceholder(spinnerBox(120, bodyWidget()));
    return;
  }
  if (state.isError()) {
    auto* err = new ErrorState(theme, l, bodyWidget());
    err->setObjectName(QStringLiteral("OrgListError"));
    showPlaceholder(err);
    return;
  }
  // No organisations at all; a search or filter that excludes every one gets its own message
  // further down.
  if (all.empty()) {
    auto* empty = new EmptyState(kit::icons::organisation, l(tx::noOrgs), std::nullopt, nullptr, theme, bodyWidget());
    empty->setObjectName(QStringLiteral("OrgListEmpty"));
    showPlaceholder(empty);
    return;
  }
  visible_ = visibleOrganizations(all, query_, filter_, sort_);
  if (visible_.empty()) {
    auto* none = new EmptyState(kit::icons::searchOff, l(tx::noMatches), std::nullopt, nullptr, theme, bodyWidget());
    none->setObjectName(QStringLiteral("OrgListNoMatches"));
    showPlaceholder(none);
    return;
  }
  // An earlier placeholder may have hidden the list.
  list_->show();
  // The callback indexes visible_ by row number when a tile is wanted, so visible_ must be filled
  // before this call and keep matching the row count.
  list_->setRows(int(visible_.size()),
                 [this](int i, QWidget* parent) { return cachedTile(visible_[size_t(i)], parent); });
}

QWidget* OrganizationsAdminScreen::tile(const OrgAdminView& org, QWidget* parent) {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto* wrap = new QWidget(parent);
  auto* wc = new QVBoxLayout(wrap);
  wc->setContentsMargins(0, 0, 0, 0);
  wc->setSpacing(0);
  // Captures a copy of the organisation, because visible_ is refilled on every rebuild while a
  // cached tile lives on.
  auto* row = new TapRow([this, org] { openOrganization(org); }, wrap);
  row->setObjectName(QStringLiteral("OrgTile"));
  row->setProperty("orgId", org.id);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(Spacing::l, Spacing::m, Spacing::m, Spacing::m);
  h->setSpacing(Spacing::m);
  h->addWidget(new OrgLogo(org.logoData, row), 0, Qt::AlignVCenter);
  auto* textCol = new QVBoxLayout;
  textCol->setSpacing(Spacing::xs);
  auto* name = styledLabel(org.name, theme.text.titleSmall, theme, &ColorScheme::onSurface, row);
  name->setObjectName(QStringLiteral("OrgName"));
  textCol->addWidget(name);
  // Four badges take a third line, the suspension on its own.
  const bool threeLines = tileBadgeCount(org) > 3;
  auto badgeRow = [&](const QString& objectName) {
    auto* w = new QWidget(row);
    w->setObjectName(objectName);
    auto* r = new QHBoxLayout(w);
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(Spacing::sm);
    return w;
  };
  QWidget* badges = badgeRow(QStringLiteral("OrgBadges"));
  auto* br = static_cast<QHBoxLayout*>(badges->layout());
  br->addWidget(badge(kit::icons::groups, QString::number(org.activePlayers.value_or(0)), theme, badges));
  br->addWidget(badge(kit::icons::trophy, QString::number(org.tournamentsYear.value_or(0)), theme, badges));
  // An absent count is treated as 0, so the dereference below is reached only when a number
  // exists.
  if (org.memberCount.value_or(0) >= 1)
    br->addWidget(badge(kit::icons::person, QString::number(*org.memberCount), theme, badges));
  // With 12 members and a suspension the count is 4, so the suspension gets a second row. With no
  // members it is 3, and `second` is simply the first row again.
  QWidget* second = threeLines ? badgeRow(QStringLiteral("OrgBadges2")) : badges;
  if (org.suspended.value_or(false))
    static_cast<QHBoxLayout*>(second->layout())
        ->addWidget(badge(kit::icons::block, l(tx::filterSuspended), theme, second, theme.scheme.error));
  br->addStretch(1);
  if (threeLines) {
    static_cast<QHBoxLayout*>(second->layout())->addStretch(1);
    textCol->addWidget(badges);
    // Lets the shared addWidget() below add the last row in both cases: the suspension row here,
    // the only row otherwise.
    badges = second;
  }
  textCol->addWidget(badges);
  h->addLayout(textCol, 1);
  h->addWidget(new OrgWeather(c_, org, row), 0, Qt::AlignVCenter);
  h->addWidget(iconLabel(kit::icons::chevronRight, 24, onSurfaceVariantOf, theme, row), 0, Qt::AlignVCenter);
  wc->addWidget(row);
  wc->addWidget(new TileDivider(theme.scheme.outlineVariant, wrap));
  return wrap;
}

}  // namespace kx::admin

#include "moc_organizations_admin_screen.cpp"
