/*
 * Shows the helper roster of the active tournament and lets people act on it. HelperScreen follows
 * the active tournament and puts either a notice or one HelperView into its stack. HelperView
 * watches provider streams through a RebuildScheduler; rebuild() turns their current lists into
 * keyed sections, whose builders create the SlotCards when the section list asks for them. A card
 * holds no data access: its buttons run callbacks that lead back into HelperView, which looks the
 * shift up again and writes through the repositories. The streams then trigger the next rebuild,
 * so the action methods don't touch the cards themselves.
 */
#include "features/helpers/helper_view.h"

#include "core/auth/action_offers.h"

#include "shared/widgets/refused_changes_view.h"
#include "shared/admin/test_data_actions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/db/display_names.h"
#include "core/design/kugelix_colors.h"
#include "core/helpers/helper_notify.h"
#include "core/providers/club_life_providers.h"
#include "core/providers/feature_providers.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "core/settings/preference_store.h"
#include "shared/widgets/account_dialogs.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/notice_row.h"
#include "l10n/app_localizations.h"
#include "features/helpers/helper_common.h"
#include "features/helpers/helper_dialogs.h"
#include "features/helpers/helper_pdf.h"
#include "shared/messages/messages_common.h"
#include "l10n/date_format.h"
#include "l10n/texts/helpers_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_bar_title.h"
#include "shared/widgets/tournament_title_placement.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/keyed_section_list.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/live_text.h"

namespace kx::helpers {

namespace ht = texts::helpers;

namespace {

// A rounded bar filled to `fraction` in `color` over `track`.
class ProgressBar : public QWidget {
 public:
  // The clamp keeps an overfull shift inside the track: 6 helpers for 5 places give 1.2, which is
  // drawn as a full bar.
  ProgressBar(double fraction, QColor color, QColor track, QWidget* parent)
      : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(color), track_(track) {
    setFixedHeight(5);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r = rect();
    p.setBrush(track_);
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    // With nothing filled the track alone is shown; going on would draw a rounded bar of zero
    // width.
    if (fraction_ <= 0) return;
    p.setBrush(color_);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * fraction_, r.height()), r.height() / 2, r.height() / 2);
  }

 private:
  double fraction_;
  QColor color_, track_;
};

using kit::css;

// A label on a painted rounded background: style sheets on every card made
// a big roster several times slower to build.
class RoundLabel : public QLabel {
 public:
  // Fill and radius are fixed at construction, so a label doesn't follow a later theme change by
  // itself; the owning widget has to be built anew.
  RoundLabel(const QString& text, QColor fill, int radius, QWidget* parent)
      : QLabel(text, parent), fill_(fill), radius_(radius) {}

 protected:
  // The inner block ends the first painter before QLabel::paintEvent opens its own, because Qt
  // allows one active painter per widget at a time. The background has to come first or it would
  // cover the text.
  void paintEvent(QPaintEvent* e) override {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(fill_);
      // Half the height is the largest radius that still makes sense, so a low label becomes a
      // pill. A label 22 high with radius 11 ends up as a circle when it is also 22 wide.
      const int r = std::min(radius_, height() / 2);
      p.drawRoundedRect(QRectF(rect()), r, r);
    }
    QLabel::paintEvent(e);
  }

 private:
  QColor fill_;
  int radius_;
};

// The same colour serves twice, at full strength for the text and at 0.16 opacity for the fill, so
// a caller picks one colour per status.
QLabel* pill(const QString& text, QColor color, const AppThemeData& theme, QWidget* parent) {
  auto* l = new RoundLabel(text, withOpacity(color, 0.16), Radii::chip, parent);
  l->setFont(theme.text.labelMedium.withWeight(700).toFont(theme.fontFamily));
  l->setContentsMargins(Spacing::s, Spacing::xxs, Spacing::s, Spacing::xxs);
  setLabelColor(l, color);
  return l;
}

// A helper's chip: initials, name and, for editors, a remove control.
QWidget* helperChip(const QString& name, bool own, std::function<void()> onRemove, const AppThemeData& theme,
                    QWidget* parent) {
  // The object name and the helperName property are what SlotCard::chipNames() reads back, so both
  // have to stay in step with it.
  auto* chip = new kit::TintFrame(surfaceHighestOf, std::nullopt, theme, parent);
  chip->setObjectName(QStringLiteral("HelperChip"));
  chip->setProperty("helperName", name);
  auto* row = new QHBoxLayout(chip);
  // The right margin is narrower when a remove control ends the row, except on the person's own
  // chip, which keeps the wider one.
  row->setContentsMargins(Spacing::xs, Spacing::xxs, own || !onRemove ? Spacing::s : Spacing::xs, Spacing::xxs);
  row->setSpacing(Spacing::xs);
  const QColor accent = own ? kugelixColorsOf(theme).success : theme.scheme.primary;
  // The dash stands in for a player whose name is not known; it is shown as it is, since there are
  // no initials to take from it.
  const QString initials = name == QStringLiteral("—") ? name : helperInitials(name);
  auto* avatar = new RoundLabel(initials, withOpacity(accent, 0.18), 11, chip);
  avatar->setAlignment(Qt::AlignCenter);
  avatar->setFixedSize(22, 22);
  avatar->setFont(theme.text.labelSmall.withWeight(700).toFont(theme.fontFamily));
  setLabelColor(avatar, own ? ThemeColor(roles::success) : ThemeColor(&ColorScheme::primary), theme);
  row->addWidget(avatar);
  row->addWidget(styledLabel(name, theme.text.labelLarge, theme, &ColorScheme::onSurface, chip));
  if (onRemove) {
    auto* x = kit::makeIconButton(kit::icons::close, QString(),
                                  {.parent = chip, .size = 18, .look = kit::IconButtonLook::glyph});
    x->setObjectName(QStringLiteral("RemoveHelper"));
    x->setToolTip(helpersL10n()(ht::removeHelper));
    // The callback is copied into the connection, and the chip is the context object, so the
    // connection ends with the chip.
    QObject::connect(x, &QToolButton::clicked, chip, [onRemove] { onRemove(); });
    row->addWidget(x);
  }
  return chip;
}

// Pairs what an entry does (`entries`) with how it looks (`looks`) by their shared string value.
// `looks` sets the order in the menu, and a look without a matching entry is left out, so callers
// can pass the full list of looks and vary the entries alone.
QToolButton* menuButtonFor(const std::vector<std::pair<QString, std::function<void()>>>& entries,
                           const std::vector<std::pair<QString, std::pair<char32_t, QString>>>& looks,
                           QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* b = kit::makeIconButton(kit::icons::moreVert, helpersL10n()(ht::more),
                                {.parent = parent, .size = 24, .look = kit::IconButtonLook::glyph});
  auto* menu = new QMenu(b);
  // Filled when first opened: icons for every card's menu cost a big roster dearly.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, entries, looks, color = theme.scheme.onSurface] {
    // The menu is filled once; a second opening finds it filled and must not append the same
    // actions again.
    if (!menu->isEmpty()) return;
    for (const auto& [value, look] : looks) {
      const auto it =
          std::find_if(entries.begin(), entries.end(), [&value = value](const auto& e) { return e.first == value; });
      if (it == entries.end()) continue;
      auto* a = menu->addAction(glyphIcon(look.first, color), look.second);
      // The action carries the entry's value as its object name, the same string that runEntry()
      // takes, so an action can be found without its translated text.
      a->setObjectName(value);
      QObject::connect(a, &QAction::triggered, menu, it->second);
    }
  });
  b->setMenu(menu);
  b->setPopupMode(QToolButton::InstantPopup);
  return b;
}

// Runs an entry by its value without opening the menu, which may not have been filled yet. The
// first match wins, and false means that the current rights or state offer no such entry.
bool runEntry(const std::vector<std::pair<QString, std::function<void()>>>& entries, const QString& value) {
  for (const auto& [v, run] : entries)
    if (v == value) {
      run();
      return true;
    }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- card

SlotCard::SlotCard(const SlotCardData& d, const AppThemeData& theme, QWidget* parent)
    : QFrame(parent), slotId_(d.slot->id) {
  setObjectName(QStringLiteral("SlotCard"));
  const auto& l = helpersL10n();
  const auto& s = *d.slot;
  const int count = int(d.signups.size());
  // Status and colour are derived from the signup count once. The stripe, badge and progress bar
  // share this colour, and the main button below tests the same status, so they can't disagree
  // within one card.
  status_ = slotStatus(s, count);
  color_ = helpers::statusColor(theme, status_);
  const auto capacity = countedCapacity(s);

  auto* col = new QVBoxLayout(this);
  // The extra 4 on the left makes room for the coloured stripe, which paintEvent() draws 4 wide.
  col->setContentsMargins(Spacing::m + 4, Spacing::m, Spacing::m, Spacing::m);
  col->setSpacing(Spacing::s);
  auto* head = new QHBoxLayout;
  head->setSpacing(Spacing::m);
  auto* avatar = new RoundLabel(QString(), theme.scheme.secondaryContainer, 16, this);
  setIconLabel(avatar, helperTaskIcon(s.taskKind), 18, &ColorScheme::onSecondaryContainer, theme);
  avatar->setFixedSize(32, 32);
  avatar->setAlignment(Qt::AlignCenter);
  head->addWidget(avatar, 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  auto* title = new ElidedLabel(helperSlotTitle(l, s), this);
  title->setObjectName(QStringLiteral("SlotTitle"));
  title->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
  texts->addWidget(title);
  QString line = helperTimeOf(s.startAt) + QStringLiteral("–") + helperTimeOf(s.endAt);
  // Duration and place are appended only when there is something to show, so no separator is left
  // dangling. The place is trimmed first, which makes a location of blanks count as none.
  const QString length = helperDurationLabel(l, s.startAt, s.endAt);
  if (!length.isEmpty()) line += QStringLiteral("  ·  ") + length;
  const QString place = s.location.value_or(QString()).trimmed();
  if (!place.isEmpty()) line += QStringLiteral("  ·  ") + place;
  auto* sub = new ElidedLabel(line, this);
  sub->setObjectName(QStringLiteral("SlotLine"));
  sub->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
  setLabelColor(sub, onSurfaceVariantOf, theme);
  texts->addWidget(sub);
  head->addLayout(texts, 1);
  // With a counted capacity the badge reads like "3/5". Without one it shows a group icon and the
  // bare number, and badgeText() strips that icon and its blank again, so the prefix must be the
  // same in both places.
  badge_ = pill((capacity ? QString() : materialIconText(kit::icons::group) + QLatin1Char(' ')) +
                    QString::number(count) + (capacity ? QStringLiteral("/%1").arg(*capacity) : QString()),
                color_, theme, this);
  badge_->setObjectName(QStringLiteral("OccupancyBadge"));
  head->addWidget(badge_, 0, Qt::AlignTop);
  // Entries are added for editors alone and only where a callback was given. For other people
  // menuEntries_ stays empty, so runMenu() returns false and menuValues() returns an empty list.
  if (d.editor) {
    if (d.edit) menuEntries_.push_back({QStringLiteral("edit"), d.edit});
    if (d.duplicate) menuEntries_.push_back({QStringLiteral("duplicate"), d.duplicate});
    if (d.copyToDay) menuEntries_.push_back({QStringLiteral("copy"), d.copyToDay});
    if (d.remove) menuEntries_.push_back({QStringLiteral("delete"), d.remove});
    menu_ = menuButtonFor(menuEntries_,
                          {{QStringLiteral("edit"), {kit::icons::edit, l(ht::editSlot)}},
                           {QStringLiteral("duplicate"), {kit::icons::copy, l(ht::duplicate)}},
                           {QStringLiteral("copy"), {kit::icons::dateRange, l(ht::copyToDay)}},
                           {QStringLiteral("delete"), {kit::icons::del, l(ht::deleteSlot)}}},
                          this);
    menu_->setObjectName(QStringLiteral("SlotMenu"));
    head->addWidget(menu_, 0, Qt::AlignTop);
  }
  col->addLayout(head);

  // Without a capacity there is nothing to measure against, so there is no bar and bar_ is not set
  // here.
  if (capacity) {
    bar_ = new ProgressBar(double(count) / double(*capacity), color_, surfaceHighestOf(theme), this);
    bar_->setObjectName(QStringLiteral("SlotProgress"));
    col->addWidget(bar_);
  }
  const QString note = s.note.value_or(QString()).trimmed();
  if (!note.isEmpty()) {
    auto* n = styledLabel(note, theme.text.bodyMedium, theme, &ColorScheme::onSurface, this);
    n->setObjectName(QStringLiteral("SlotNote"));
    n->setWordWrap(true);
    col->addWidget(n);
  }
  if (d.signups.empty()) {
    auto* none = styledLabel(l(ht::noHelpers), theme.text.bodySmall, theme, onSurfaceVariantOf, this);
    none->setObjectName(QStringLiteral("NoHelpers"));
    col->addWidget(none);
  } else {
    auto* chips = new QWidget(this);
    auto* flow = new FlowLayout(Spacing::xs, Spacing::xs, chips);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const auto* u : d.signups) {
      // The names come from the map handed in with the card data; a player missing from it gets
      // the same dash that helperChip() treats specially.
      const QString name = d.names->value(u->playerId, QStringLiteral("—"));
      std::function<void()> remove;
      // The remove control needs both an editor and a takeOff callback. The player id is copied,
      // because the signup pointer is not valid when the click comes.
      if (d.editor && d.takeOff) remove = [takeOff = d.takeOff, id = u->playerId] { takeOff(id); };
      flow->addWidget(helperChip(name, d.playerId && *d.playerId == u->playerId, remove, theme, chips));
    }
    col->addWidget(chips);
  }
  // Someone who neither edits nor is known as a player gets no button row at all.
  if (d.editor || d.playerId) {
    auto* actions = new QHBoxLayout;
    actions->setSpacing(Spacing::s);
    if (d.editor && d.assign) {
      assign_ = new kit::PillButton(l(ht::assign), kit::icons::personAdd, &ColorScheme::primary,
                                    &ColorScheme::onPrimary, false, this);
      assign_->setObjectName(QStringLiteral("AssignButton"));
      if (d.assign) connect(assign_, &QPushButton::clicked, this, d.assign);
      actions->addWidget(assign_);
    }
    actions->addStretch(1);
    if (d.playerId) {
      // Own signup is tested before the full status. In a shift with 5 of 5 places taken, a helper
      // who holds one of them still gets the sign-out button, and others get the disabled "full"
      // button.
      const bool mine = std::any_of(d.signups.begin(), d.signups.end(),
                                    [&](const db::HelperSlotSignup* u) { return u->playerId == *d.playerId; });
      if (mine) {
        main_ = new kit::PillButton(l(ht::signOut), kit::icons::logout, &ColorScheme::primary, &ColorScheme::onPrimary,
                                    false, this);
        main_->setObjectName(QStringLiteral("SignOutButton"));
        main_->setEnabled(d.writable);
        if (d.leave) connect(main_, &QPushButton::clicked, this, [leave = d.leave, id = *d.playerId] { leave(id); });
      } else if (status_ == SlotStatus::full) {
        main_ = new kit::PillButton(l(ht::full), 0, &ColorScheme::primary, &ColorScheme::onPrimary, true, this);
        main_->setObjectName(QStringLiteral("FullButton"));
        main_->setEnabled(false);
      } else {
        main_ = new kit::PillButton(l(ht::signUp), kit::icons::add, &ColorScheme::primary, &ColorScheme::onPrimary,
                                    true, this);
        main_->setObjectName(QStringLiteral("SignUpButton"));
        // An empty signUp callback is how the view says that signing up is not possible now. The
        // button stays visible but disabled.
        main_->setEnabled(bool(d.signUp));
        if (d.signUp) connect(main_, &QPushButton::clicked, this, d.signUp);
      }
      actions->addWidget(main_);
    }
    col->addLayout(actions);
  }
}

QString SlotCard::badgeText() const {
  QString t = badge_->text();
  const QString icon = materialIconText(kit::icons::group) + QLatin1Char(' ');
  return t.startsWith(icon) ? t.mid(icon.size()) : t;
}

// Reads the names from the chips that were really built, in the order findChildren returns them,
// rather than from the data behind the card.
QStringList SlotCard::chipNames() const {
  QStringList out;
  for (auto* chip : findChildren<QFrame*>(QStringLiteral("HelperChip"))) out << chip->property("helperName").toString();
  return out;
}

bool SlotCard::runMenu(const QString& value) { return runEntry(menuEntries_, value); }

QStringList SlotCard::menuValues() const {
  QStringList out;
  for (const auto& e : menuEntries_) out << e.first;
  return out;
}

// Fill and stripe are drawn under a clip, so the square stripe follows the rounded corners. The
// clip is lifted before the outline, since the outer half of the pen lies outside the path and
// would be cut off.
void SlotCard::paintEvent(QPaintEvent*) {
  const auto& theme = currentAppTheme();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The inset of half a pixel puts the 1-wide outline on pixel centres, which keeps it sharp and
  // inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath path;
  path.addRoundedRect(r, Spacing::m, Spacing::m);
  p.setClipPath(path);
  p.fillPath(path, theme.scheme.surfaceContainerLow);
  p.fillRect(QRectF(r.left(), r.top(), 4, r.height()), color_);
  p.setClipping(false);
  p.setPen(QPen(theme.scheme.outlineVariant, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

// ---------------------------------------------------------------- view

HelperView::HelperView(providers::ProviderContainer& c, const QString& tournamentId, QWidget* parent)
    : QWidget(parent), c_(c), tournamentId_(tournamentId) {
  setObjectName(QStringLiteral("HelperView"));
  const auto& l = helpersL10n();
  // The scheduler has to exist before the first watch(), subscribe() and rebuildNow(), since all
  // three go through it.
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  players_ = providers::masterDataProviders(c).playersStreamProvider();
  tournaments_ = providers::tournamentProviders(c).tournamentsStreamProvider();
  writable_ = providers::featureProviders(c).helpersWritableProvider();
  // These sources don't depend on the shown tournament, so they are watched once here. The ones
  // that do are attached in subscribe().
  rebuilds_->watch({players_.get(), tournaments_.get(), writable_.get(), &c.permissionsProvider(),
                    &c.currentPlayerIdProvider(), &c.currentOrganizationIdProvider()});
  // The scroll area must be created before rebuildNow() below, because setContent() and the
  // section list both work on it.
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("HelperRosterScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->addWidget(new kx::ModuleIntroTrigger(QStringLiteral("helpers"), kit::icons::volunteer, l(ht::introTitle),
                                            l(ht::introText), scroll_, *PreferenceStore::shared(), this));
  // Subscribing comes first: rebuild() reads slots_, and manager() reads canManage_, both of which
  // are set there.
  subscribe();
  rebuildNow();
}

HelperView::~HelperView() = default;

// Points the view at the providers of tournamentId_. It runs once from the constructor, when the
// three pointers are still null, and again after a change of tournament.
void HelperView::subscribe() {
  auto& club = providers::clubLifeProviders(c_);
  // The former providers are cut off from the scheduler before their pointers are replaced.
  // Otherwise a provider that lives on elsewhere would go on triggering rebuilds for a tournament
  // no longer shown.
  if (slots_) disconnect(slots_.get(), nullptr, rebuilds_, nullptr);
  if (signups_) disconnect(signups_.get(), nullptr, rebuilds_, nullptr);
  if (canManage_) disconnect(canManage_.get(), nullptr, rebuilds_, nullptr);
  slots_ = club.helperSlotsProvider(tournamentId_);
  signups_ = club.helperSlotSignupsProvider(tournamentId_);
  canManage_ = providers::tournamentProviders(c_).canManageTournamentProvider(tournamentId_);
  rebuilds_->watch({slots_.get(), signups_.get(), canManage_.get()});
}

void HelperView::setTournamentId(const QString& id) {
  // HelperScreen calls this on its own rebuilds, mostly with the id already shown, so an equal id
  // must cost nothing. The filter switches are left alone and carry over to the next tournament.
  if (id == tournamentId_) return;
  tournamentId_ = id;
  subscribe();
  rebuildNow();
}

void HelperView::setMineOnly(bool on) {
  mineOnly_ = on;
  rebuildNow();
}
void HelperView::setOpenOnly(bool on) {
  openOnly_ = on;
  rebuildNow();
}
void HelperView::setByTask(bool on) {
  byTask_ = on;
  rebuildNow();
}

void HelperView::rebuildNow() { rebuilds_->rebuildNow(); }

// A value that has not arrived counts as "not a manager", so manager controls appear once the
// right is known and are not shown in advance.
bool HelperView::manager() {
  const auto& v = canManage_->value();
  return v.data && *v.data;
}

// Being a manager is not enough: a manager without write access still gets the PDF exports, but no
// buttons that change shifts.
bool HelperView::editor() { return manager() && helpersWritable(c_); }

// Putting others on a shift is a right of its own, decided by auth::offers from the user and from
// whether he manages this tournament. It is therefore asked separately from editor(), and it is
// false until permissions have loaded.
bool HelperView::assignsOthers() {
  const auto& p = c_.permissionsProvider().value().data;
  return p && helpersWritable(c_) &&
         auth::offers(QStringLiteral("helpers.assign"), p->user(), {.managesTournament = manager()});
}

// Returns the cards that exist at the moment and builds nothing. Sections without a widget are
// skipped, as are those without shifts such as the header. Use card() to force one into being.
std::vector<SlotCard*> HelperView::cards() const {
  std::vector<SlotCard*> out;
  if (!list_) return out;
  // Both bounds are needed: rebuild() refills sectionSlots_ before it passes the new sections to
  // the list, so the two can differ in length for a while.
  for (int i = 0; i < list_->sectionCount() && size_t(i) < sectionSlots_.size(); ++i) {
    QWidget* row = list_->sectionWidget(i);
    if (!row || sectionSlots_[size_t(i)].isEmpty()) continue;
    for (auto* c : row->findChildren<SlotCard*>(QString(), Qt::FindDirectChildrenOnly)) out.push_back(c);
  }
  return out;
}

// Not a plain lookup: ensureBuilt() is asked for the section's widget, so a call can create cards.
// A shift hidden by a filter is missing from sectionOfSlot_ and gives null, as does an empty
// roster.
SlotCard* HelperView::card(const QString& slotId) const {
  const auto it = sectionOfSlot_.constFind(slotId);
  if (!list_ || it == sectionOfSlot_.constEnd()) return nullptr;
  QWidget* row = list_->ensureBuilt(*it);
  if (!row) return nullptr;
  for (auto* c : row->findChildren<SlotCard*>(QString(), Qt::FindDirectChildrenOnly))
    if (c->slotId() == slotId) return c;
  return nullptr;
}

// The result is nested as group, then column, then card from top to bottom. It goes through card()
// for each shown shift, so it has the whole filtered roster built.
std::vector<std::vector<std::vector<SlotCard*>>> HelperView::groupColumns() const {
  std::vector<std::vector<std::vector<SlotCard*>>> out;
  for (const auto& group : columnIds_) {
    auto& g = out.emplace_back();
    for (const auto& ids : group) {
      auto& column = g.emplace_back();
      for (const auto& id : ids)
        if (auto* c = card(id)) column.push_back(c);
    }
  }
  return out;
}
QStringList HelperView::groupTitles() const { return groupTitles_; }
QStringList HelperView::groupSummaries() const { return groupSummaries_; }
QLabel* HelperView::banner() const { return banner_; }
QLabel* HelperView::emptyText() const { return empty_; }
QToolButton* HelperView::menuButton() const { return menu_; }
QWidget* HelperView::content() const { return content_; }

QStringList HelperView::menuValues() const {
  QStringList out;
  for (const auto& e : menuEntries_) out << e.first;
  return out;
}

bool HelperView::runMenu(const QString& value) { return runEntry(menuEntries_, value); }

// The width of the whole window decides, not that of this widget, which may be narrower.
bool HelperView::twoColumns() const { return window()->width() >= 720; }

void HelperView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // A rebuild is requested only when the limit is crossed. Going from 900 to 800 changes nothing
  // here, while going from 730 to 700 turns two columns into one.
  if (twoColumns() != lastTwoColumns_) rebuilds_->schedule();
}

// The pointer leads into the provider's current list and is good for immediate use only. Callbacks
// that run after a dialog keep the id or a copy of the shift instead.
const db::HelperSlot* HelperView::findSlot(const QString& id) const {
  for (const auto& s : kit::listOf(slots_))
    if (s.id == id) return &s;
  return nullptr;
}

// Returns a copy, or nothing while the tournament is not in the loaded list; the callers then
// simply do nothing.
std::optional<db::Tournament> HelperView::tournament() {
  for (const auto& t : kit::listOf(tournaments_))
    if (t.id == tournamentId_) return t;
  return std::nullopt;
}

void HelperView::success(const QString& text) {
  KugelixSnackBar::showOnMessenger(this, text, std::nullopt, 4000, KugelixSnackBarKind::success);
}

void HelperView::info(const QString& text) {
  KugelixSnackBar::showOnMessenger(this, text, std::nullopt, 4000, KugelixSnackBarKind::info);
}

void HelperView::setContent(QWidget* content) {
  // QScrollArea::setWidget() would delete the old content on the spot. Taking it out first gives
  // ownership back, so that discardLater can dispose of it.
  if (content_) discardLater(scroll_->takeWidget());
  content_ = content;
  scroll_->setWidget(content);
}

// Has two modes. Without shifts the content is thrown away and the empty page built; with shifts
// the section list is created once and from then on only given new sections. The lookup tables are
// cleared first in both modes because rosterSections() appends to them.
void HelperView::rebuild() {
  menuEntries_.clear();
  names_.clear();
  slotIds_.clear();
  columnIds_.clear();
  sectionSlots_.clear();
  sectionOfSlot_.clear();
  groupTitles_.clear();
  groupSummaries_.clear();
  names_ = db::PlayerDisplayName::distinctNames(kit::listOf(players_));
  // Recorded before rosterSections() runs, since that uses it for the number of cards per row, and
  // resizeEvent() compares against it.
  lastTwoColumns_ = twoColumns();
  if (kit::listOf(slots_).empty()) {
    // These widgets belong to the content that is about to be discarded, so the pointers go first.
    // A null list_ also tells the next rebuild with shifts to create the roster again.
    list_ = nullptr;
    banner_ = nullptr;
    menu_ = nullptr;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("HelperRoster"));
    buildEmpty(content);
    setContent(content);
    return;
  }
  if (!list_) {
    // The roster stays and is updated in place: sections whose figures did
    // not change keep their widgets, the rest are built as they come into view.
    empty_ = nullptr;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("HelperRoster"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(Spacing::l, Spacing::m, Spacing::l, SafeBottomInset::navBarInset(this) + Spacing::xl);
    col->setSpacing(0);
    list_ = new KeyedSectionList(scroll_, content);
    col->addWidget(list_);
    col->addStretch(1);
    setContent(content);
  }
  list_->setSections(rosterSections());
}

// Fills `content` and sets empty_. The wording depends on manager(), but the buttons depend on
// editor(), so a manager without write access reads the manager's text and finds no buttons.
QWidget* HelperView::buildEmpty(QWidget* content) {
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  const bool manages = manager();
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
  col->setSpacing(Spacing::m);
  // One part of the free space goes above and two parts below, which places the block somewhat
  // higher than the middle.
  col->addStretch(1);
  col->addWidget(iconLabel(kit::icons::eventNote, 48, onSurfaceVariantOf, theme, content), 0, Qt::AlignHCenter);
  empty_ = styledLabel(l(manages ? ht::emptyManager : ht::emptyOther), theme.text.bodyLarge, theme, onSurfaceVariantOf,
                       content);
  empty_->setObjectName(QStringLiteral("EmptyRoster"));
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setWordWrap(true);
  col->addWidget(empty_);
  if (editor()) {
    auto* buttons = new QWidget(content);
    auto* flow = new FlowLayout(Spacing::s, Spacing::s, buttons);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* add = kit::makeButton(kit::ButtonKind::filled, l(ht::newSlot),
                                {.icon = kit::icons::add, .parent = buttons, .look = kit::ButtonLook::pill});
    add->setObjectName(QStringLiteral("NewSlotButton"));
    connect(add, &QPushButton::clicked, this, &HelperView::openNewSlot);
    flow->addWidget(add);
    auto* load =
        kit::makeButton(kit::ButtonKind::outlined, l(ht::loadRunsheet),
                        {.icon = kit::icons::bookmarkOutline, .parent = buttons, .look = kit::ButtonLook::pill});
    load->setObjectName(QStringLiteral("LoadRunsheetButton"));
    connect(load, &QPushButton::clicked, this, &HelperView::loadRunsheet);
    flow->addWidget(load);
    if (testDataAllowed()) {
      auto* seed = kit::makeButton(kit::ButtonKind::outlined, l(ht::testData),
                                   {.icon = kit::icons::science, .parent = buttons, .look = kit::ButtonLook::pill});
      seed->setObjectName(QStringLiteral("TestDataSeedButton"));
      connect(seed, &QPushButton::clicked, this, [this] { seedTestData(); });
      flow->addWidget(seed);
      auto* cleanup =
          kit::makeButton(kit::ButtonKind::outlined, l(ht::testCleanup),
                          {.icon = kit::icons::deleteSweep, .parent = buttons, .look = kit::ButtonLook::pill});
      cleanup->setObjectName(QStringLiteral("TestDataCleanupButton"));
      connect(cleanup, &QPushButton::clicked, this, [this] { cleanupTestData(); });
      flow->addWidget(cleanup);
    }
    col->addWidget(buttons, 0, Qt::AlignHCenter);
  }
  col->addStretch(2);
  return content;
}

namespace {

// Running hash of what a section shows; an equal value keeps its widget.
struct Signature {
  // Each value is hashed with the result so far as seed, so the order counts and the same values
  // streamed in another order give another signature.
  size_t h = 0;
  Signature& operator<<(const QString& s) {
    h = qHashMulti(h, s);
    return *this;
  }
  Signature& operator<<(int64_t v) {
    h = qHashMulti(h, v);
    return *this;
  }
  Signature& operator<<(const std::optional<QString>& s) {
    // The flag is hashed before the value so that "not set" differs from "set but empty". The
    // number version below does the same, which keeps a capacity of 0 apart from no capacity.
    return *this << int64_t(s.has_value()) << s.value_or(QString());
  }
  Signature& operator<<(const std::optional<int64_t>& v) { return *this << int64_t(v.has_value()) << v.value_or(0); }
  // The offset is hashed besides the instant, so the same moment given in another offset changes
  // the signature too.
  Signature& operator<<(const Timestamp& t) { return *this << t.micros() << int64_t(t.offsetSeconds()); }
};

// A section's widget with the roster's gap below it.
QWidget* sectionBox(QWidget* parent, QBoxLayout*& inner, int bottom = Spacing::s) {
  auto* w = new QWidget(parent);
  auto* l = new QVBoxLayout(w);
  l->setContentsMargins(0, 0, 0, bottom);
  l->setSpacing(0);
  inner = l;
  return w;
}

// Passed as a plain int with each section. The hint about taking part and the coverage banner
// share one value, as both are a framed notice in a section box.
enum Shape { bannerShape, headerShape, chipsShape, nothingShape, groupShape, rowShape };

}  // namespace

// Describes the roster from top to bottom: hint, coverage banner, header, filter chips, then
// either a "nothing left" text or the groups with their rows. It fills the lookup tables and
// menuEntries_ on the way, but creates no widgets itself; the builders do that later. They
// therefore capture copies and fetch theme and texts again when they run.
std::vector<KeyedSection> HelperView::rosterSections() {
  const auto& l = helpersL10n();
  const auto& theme = currentAppTheme();
  const auto& shifts = kit::listOf(slots_);
  const auto& signups = kit::listOf(signups_);
  const bool manages = manager();
  const bool writable = helpersWritable(c_);
  const bool edits = manages && writable;
  const bool assigns = assignsOthers();
  const bool testData = edits && testDataAllowed();
  const auto player = kx::signedInPlayerId(c_);
  const auto bySlot = signupsBySlot(signups);
  Signature base;
  // Brightness and language go into the signatures of all sections, so a switch of either replaces
  // the widgets, whose colours and texts were fixed when they were built.
  base << int64_t(theme.brightness() == Brightness::dark) << int64_t(l.language());

  std::vector<KeyedSection> out;
  // Keeps sectionSlots_ parallel to `out`, so sections must be added through here and not pushed
  // directly. What a builder draws from changing data has to be streamed into `sig` beforehand;
  // with an equal hash the old widget stays and shows the old figures.
  auto add = [&](const QString& key, const Signature& sig, int shape, std::function<QWidget*(QWidget*)> build) {
    sectionSlots_.emplace_back();
    out.push_back({key, sig.h, shape, std::move(build)});
  };

  // A member who cannot sign up is told what he lacks.
  if (!manages) {
    const auto& perms = c_.permissionsProvider().value().data;
    // The role stays unset when permissions or the user are missing, so takePartHint can tell
    // "unknown" from a real role with the value 0.
    const auto role = perms && perms->user() ? std::optional<int64_t>(perms->user()->role) : std::nullopt;
    const QString hint = kit::takePartHint(player.has_value(), writable, role);
    if (!hint.isEmpty()) {
      Signature sig = base;
      sig << hint;
      add(QStringLiteral("takePart"), sig, bannerShape, [hint](QWidget* parent) {
        QBoxLayout* box = nullptr;
        auto* w = sectionBox(parent, box, Spacing::m);
        auto* row = kit::noticeRow(kit::icons::info, hint, currentAppTheme(), w);
        row->setObjectName(QStringLiteral("TakePartHint"));
        box->addWidget(row);
        return w;
      });
    }
  }

  const auto coverage = tournamentCoverage(shifts, bySlot);
  if (coverage.shown) {
    // With no open slots the banner takes the success colour and a check mark, otherwise the warm
    // colour and an error outline. The flag is hashed along with the text because it changes the
    // look by itself.
    const bool all = coverage.openSlots == 0;
    const QString text = coverageText(l, coverage);
    Signature sig = base;
    sig << text << int64_t(all);
    add(QStringLiteral("banner"), sig, bannerShape, [this, all, text](QWidget* parent) {
      const auto& theme = currentAppTheme();
      QBoxLayout* box = nullptr;
      auto* w = sectionBox(parent, box);
      const ThemeColor role = all ? ThemeColor(roles::success) : ThemeColor(roles::warm);
      auto* frame = new QFrame(w);
      frame->setObjectName(QStringLiteral("CoverageBanner"));
      kit::bindStyleSheet(
          frame,
          [role](const AppThemeData& t) {
            return QStringLiteral("QFrame#CoverageBanner{background:%1;border:1px solid %2;border-radius:%3px;}")
                .arg(css(role.withOpacity(0.12).of(t)), css(role.withOpacity(0.40).of(t)))
                .arg(Radii::chip + 4);
          },
          theme);
      auto* row = new QHBoxLayout(frame);
      row->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
      row->setSpacing(Spacing::s);
      row->addWidget(iconLabel(all ? kit::icons::checkCircle : kit::icons::errorOutline, 20, role, theme, frame));
      banner_ = styledLabel(text, theme.text.bodyMedium.withWeight(600), theme, role, frame);
      banner_->setObjectName(QStringLiteral("CoverageText"));
      banner_->setWordWrap(true);
      row->addWidget(banner_, 1);
      box->addWidget(frame);
      return w;
    });
  } else {
    // No banner section is added this time, so the label of an earlier one must not be handed out
    // by banner() any more.
    banner_ = nullptr;
  }

  // menuEntries_ is filled here and not in the builder, so that runMenu() works even if the header
  // has not been built. The exports need manager rights; the entries that write or send need edits
  // as well.
  if (manages) {
    menuEntries_.push_back({QStringLiteral("pdfList"), [this] { exportList(); }});
    menuEntries_.push_back({QStringLiteral("pdfTimetable"), [this] { exportTimetable(); }});
    if (edits) {
      menuEntries_.push_back({QStringLiteral("notify"), [this] { notifyAssigned(); }});
      menuEntries_.push_back({QStringLiteral("save"), [this] { saveRunsheet(); }});
      menuEntries_.push_back({QStringLiteral("load"), [this] { loadRunsheet(); }});
      if (testData) menuEntries_.push_back({QStringLiteral("testData"), [this] { seedTestData(); }});
    }
  } else {
    menu_ = nullptr;
  }
  {
    Signature sig = base;
    // These three flags decide which menu entries exist, so hashing them covers the menu. The
    // header's signature holds no tournament, so its widget may outlive a switch; its actions read
    // tournamentId_ when they run.
    sig << int64_t(manages) << int64_t(edits) << int64_t(testData);
    // The entries are copied because the builder may run later, and because menuEntries_ is
    // cleared at the start of each rebuild.
    add(QStringLiteral("header"), sig, headerShape, [this, manages, edits, entries = menuEntries_](QWidget* parent) {
      const auto& l = helpersL10n();
      const auto& theme = currentAppTheme();
      QBoxLayout* box = nullptr;
      auto* w = sectionBox(parent, box);
      auto* header = new QHBoxLayout;
      header->setSpacing(Spacing::s);
      auto* intro = styledLabel(l(manages ? ht::introManager : ht::introOther), theme.text.bodyMedium, theme,
                                onSurfaceVariantOf, w);
      intro->setObjectName(QStringLiteral("RosterIntro"));
      intro->setWordWrap(true);
      header->addWidget(intro, 1);
      if (manages) {
        // The full set of looks is passed whatever the rights are. A manager without write access
        // has two entries, pdfList and pdfTimetable, so his menu shows those two.
        menu_ = menuButtonFor(entries,
                              {{QStringLiteral("pdfList"), {kit::icons::list, l(ht::pdfList)}},
                               {QStringLiteral("pdfTimetable"), {kit::icons::grid, l(ht::pdfTimetable)}},
                               {QStringLiteral("notify"), {kit::icons::notifications, l(ht::notifyTitle)}},
                               {QStringLiteral("save"), {kit::icons::bookmarkAdd, l(ht::saveRunsheet)}},
                               {QStringLiteral("load"), {kit::icons::bookmarkOutline, l(ht::loadRunsheet)}},
                               {QStringLiteral("testData"), {kit::icons::science, l(ht::testData)}}},
                              w);
        menu_->setObjectName(QStringLiteral("RosterMenu"));
        header->addWidget(menu_);
      }
      if (edits) {
        auto* add = kit::makeButton(kit::ButtonKind::filled, l(ht::newSlot),
                                    {.icon = kit::icons::add, .parent = w, .look = kit::ButtonLook::pill});
        add->setObjectName(QStringLiteral("NewSlotButton"));
        connect(add, &QPushButton::clicked, this, &HelperView::openNewSlot);
        header->addWidget(add);
      }
      box->addLayout(header);
      return w;
    });
  }
  {
    Signature sig = base;
    // The filter states are part of the signature, so a click leads to fresh chips. The click
    // handler relies on that: it captures the state the chip was drawn with and sets the opposite.
    sig << int64_t(player.has_value()) << int64_t(mineOnly_) << int64_t(openOnly_) << int64_t(byTask_);
    add(QStringLiteral("chips"), sig, chipsShape,
        [this, hasPlayer = player.has_value(), mine = mineOnly_, open = openOnly_, task = byTask_](QWidget* parent) {
          const auto& l = helpersL10n();
          const auto& theme = currentAppTheme();
          QBoxLayout* box = nullptr;
          auto* w = sectionBox(parent, box);
          auto* chips = new QWidget(w);
          auto* chipFlow = new FlowLayout(Spacing::s, Spacing::s, chips);
          chipFlow->setContentsMargins(0, 0, 0, 0);
          auto chip = [&](const QString& name, char32_t icon, const QString& text, bool on,
                          void (HelperView::*set)(bool)) {
            auto* b = kit::makeChip(materialIconText(icon) + QLatin1Char(' ') + text, on,
                                    {.parent = chips, .filter = true, .theme = &theme});
            b->setObjectName(name);
            connect(b, &QPushButton::clicked, this, [this, set, on] { (this->*set)(!on); });
            chipFlow->addWidget(b);
          };
          // The "mine" chip needs a signed-in player, as there is nothing to compare signups with
          // otherwise.
          if (hasPlayer)
            chip(QStringLiteral("ChipMine"), kit::icons::person, l(ht::chipMine), mine, &HelperView::setMineOnly);
          chip(QStringLiteral("ChipOpen"), kit::icons::eventAvailable, l(ht::chipOpen), open, &HelperView::setOpenOnly);
          chip(QStringLiteral("ChipByTask"), kit::icons::category, l(ht::chipByTask), task, &HelperView::setByTask);
          box->addWidget(chips);
          return w;
        });
  }

  // Filtering keeps stream order; groups by day or by kind, ascending.
  QSet<QString> mine;
  if (player)
    for (const auto& u : signups)
      if (u.playerId == *player) mine.insert(u.slotId);
  std::map<int64_t, std::vector<const db::HelperSlot*>> groups;
  for (const auto& s : shifts) {
    if (mineOnly_ && player && !mine.contains(s.id)) continue;
    if (mineOnly_ && !player) continue;
    if (openOnly_ && slotStatus(s, countOf(bySlot, s.id)) == SlotStatus::full) continue;
    // The Julian day makes a sortable number of the date, and fromJulianDay() turns it back for
    // the title. The map is ordered by key, so days come out in calendar order and task kinds by
    // their number.
    const int64_t key = byTask_ ? s.taskKind : helperSlotDay(s).toJulianDay();
    groups[key].push_back(&s);
  }
  if (groups.empty()) {
    // Shifts exist at this point, since rebuild() deals with an empty list before, so a filter
    // must have removed them. "All full" fits only when the open filter is on alone; with "mine"
    // on, alone or together with it, the other text is used.
    const QString text = l(openOnly_ && !mineOnly_ ? ht::allFull : ht::noneMine);
    Signature sig = base;
    sig << text;
    add(QStringLiteral("nothing"), sig, nothingShape, [this, text](QWidget* parent) {
      const auto& theme = currentAppTheme();
      QBoxLayout* box = nullptr;
      auto* w = sectionBox(parent, box, 0);
      box->addSpacing(Spacing::xl);
      empty_ = styledLabel(text, theme.text.bodyLarge, theme, onSurfaceVariantOf, w);
      empty_->setObjectName(QStringLiteral("NothingLeft"));
      empty_->setAlignment(Qt::AlignCenter);
      empty_->setWordWrap(true);
      box->addWidget(empty_);
      return w;
    });
  } else {
    // Groups are shown, so the label of an earlier "nothing left" section is gone.
    empty_ = nullptr;
  }

  const bool two = lastTwoColumns_;
  const size_t perRow = two ? 2 : 1;
  for (const auto& [key, group] : groups) {
    const QString title =
        byTask_ ? helperTaskLabel(l, key) : formatDate(u"yMMMMEEEEd", l.language(), QDate::fromJulianDay(key));
    const auto g = groupCoverage(group, bySlot);
    const QString summary = groupSummary(l, group, bySlot);
    groupTitles_ << title;
    groupSummaries_ << summary;
    // The prefix keeps the two groupings apart: task kind 3 gives "k3" and a day gives "d" with
    // its Julian day. Without it a kind and a day with equal numbers would share a key.
    const QString groupKey = (byTask_ ? QStringLiteral("k") : QStringLiteral("d")) + QString::number(key);
    {
      Signature sig = base;
      sig << title << summary << int64_t(g.filled) << int64_t(g.total);
      add(QStringLiteral("g|") + groupKey, sig, groupShape,
          [title, summary, g, icon = byTask_ ? helperTaskIcon(key) : kit::icons::dateRange](QWidget* parent) {
            const auto& theme = currentAppTheme();
            QBoxLayout* box = nullptr;
            auto* head = sectionBox(parent, box, Spacing::xs + Spacing::s);
            head->setObjectName(QStringLiteral("GroupHeader"));
            // Replaces the margins set by sectionBox() to add a gap above the heading, which
            // separates it from the group before.
            box->setContentsMargins(0, Spacing::m, 0, Spacing::xs + Spacing::s);
            box->setSpacing(Spacing::xs);
            auto* hrow = new QHBoxLayout;
            hrow->setSpacing(Spacing::s);
            hrow->addWidget(iconLabel(icon, 20, &ColorScheme::primary, theme, head));
            hrow->addWidget(
                styledLabel(title, theme.text.titleMedium.withWeight(700), theme, &ColorScheme::onSurface, head), 1);
            auto* sum = styledLabel(summary, theme.text.labelMedium, theme, onSurfaceVariantOf, head);
            sum->setObjectName(QStringLiteral("GroupSummary"));
            hrow->addWidget(sum);
            box->addLayout(hrow);
            // The check also guards the division below: a group without any counted places has a
            // total of 0 and gets no bar.
            if (g.total > 0) {
              const QColor gc = groupColor(theme, g);
              auto* bar = new ProgressBar(double(g.filled) / double(g.total), gc, withOpacity(gc, 0.16), head);
              bar->setObjectName(QStringLiteral("GroupProgress"));
              box->addWidget(bar);
            }
            return head;
          });
    }

    // Cards in rows of one or two; a card's row holds what the card shows.
    std::vector<QStringList> columns(perRow);
    for (size_t first = 0; first < group.size(); first += perRow) {
      // Holds copies, because the builder may run after the stream has replaced its list, when the
      // pointers in `group` would lead nowhere.
      struct CardInput {
        db::HelperSlot slot;
        std::vector<db::HelperSlotSignup> signups;
      };
      std::vector<CardInput> row;
      QHash<QString, QString> names;
      QString rowKey = QStringLiteral("r|") + groupKey;
      Signature sig = base;
      sig << int64_t(manages) << int64_t(writable) << int64_t(assigns) << player;
      for (size_t i = first; i < std::min(group.size(), first + perRow); ++i) {
        const auto& s = *group[i];
        CardInput in{s, {}};
        for (const auto* u : bySlot.value(s.id)) {
          in.signups.push_back(*u);
          // The name is resolved now and hashed next to the id, so a renamed player gets his card
          // redrawn although no signup changed.
          const QString name = names_.value(u->playerId, QStringLiteral("—"));
          names.insert(u->playerId, name);
          sig << u->playerId << name;
        }
        sig << s.id << s.taskKind << s.title << s.startAt << s.endAt << s.location << s.capacity << s.note
            << int64_t(in.signups.size());
        // The key lists the shifts in the row. When a new shift moves into the middle of a group,
        // the pairs after it change, and so do their keys.
        rowKey += QLatin1Char('|') + s.id;
        columns[i - first] << s.id;
        slotIds_ << s.id;
        // This row has not been added yet, so the current size of `out` is the index that it is
        // about to get. The insert must therefore stay ahead of add().
        sectionOfSlot_.insert(s.id, int(out.size()));
        row.push_back(std::move(in));
      }
      QStringList ids;
      // The ids are taken out before `row` is moved into the builder; afterwards it would be
      // empty. They can be stored only after add(), which creates the entry that back() refers to.
      for (const auto& in : row) ids << in.slot.id;
      add(rowKey, sig, rowShape,
          [this, row = std::move(row), names = std::move(names), player, manages, writable, edits, assigns,
           two](QWidget* parent) {
            const auto& theme = currentAppTheme();
            auto* w = new QWidget(parent);
            auto* line = new QHBoxLayout(w);
            line->setContentsMargins(0, 0, 0, Spacing::s);
            line->setSpacing(Spacing::s);
            for (const auto& in : row) {
              const QString id = in.slot.id;
              SlotCardData d;
              // These pointers lead into the builder's own copies, which outlive the SlotCard
              // constructor. The callbacks below capture the id by value, as they are used long
              // after the builder has returned.
              d.slot = &in.slot;
              for (const auto& u : in.signups) d.signups.push_back(&u);
              d.names = &names;
              d.playerId = player;
              d.editor = edits;
              d.writable = writable;
              // Left empty without a player or write access, which SlotCard turns into a disabled
              // sign-up button.
              if (player && writable) d.signUp = [this, id] { signUp(id); };
              // Given to managers in general, but SlotCard turns them into menu entries only when
              // d.editor is set as well.
              if (manages) {
                d.edit = [this, id] { edit(id); };
                d.remove = [this, id] { confirmDelete(id); };
              }
              d.leave = [this, id](const QString& playerId) { leave(id, playerId); };
              // Others are put on and taken off a shift only where the server takes it.
              if (assigns) {
                d.assign = [this, id] { assign(id); };
                d.takeOff = [this, id](const QString& playerId) { takeOff(id, playerId); };
              }
              if (edits) {
                d.duplicate = [this, id] { duplicate(id); };
                d.copyToDay = [this, id] { copyToDay(id); };
              }
              line->addWidget(new SlotCard(d, theme, w), 1);
            }
            // The stretch has the same weight as a card, so a single card in the last row keeps
            // half the width instead of filling the line.
            if (two && row.size() == 1) line->addStretch(1);
            return w;
          });
      sectionSlots_.back() = ids;
    }
    columnIds_.push_back(std::move(columns));
  }
  return out;
}

// ---------------------------------------------------------------- actions

void HelperView::openNewSlot() {
  // The actions check the rights again when they run, since a right may have gone after the button
  // was drawn.
  if (!editor()) return;
  SlotDialog::show(this, c_, tournamentId_, std::nullopt);
}

void HelperView::edit(const QString& slotId) {
  const auto* s = findSlot(slotId);
  if (!s || !manager()) return;
  SlotDialog::show(this, c_, tournamentId_, *s);
}

// Checks the shift for places again at the moment of writing and asks first if the player already
// has a conflicting one. The write is kept in a lambda because it happens either at once or after
// that question.
void HelperView::signUp(const QString& slotId) {
  if (!helpersWritable(c_)) return;
  const auto player = kx::signedInPlayerId(c_);
  const auto* s = findSlot(slotId);
  if (!player || !s) return;
  // The dialog may be answered after the view has been destroyed; the QPointer then turns null and
  // the callbacks stop. The other dialogs in this view are handled in the same way.
  QPointer<HelperView> self(this);
  // Player, tournament and organization are fixed now, so an answer given later still applies to
  // the shift that was clicked.
  const QString playerId = *player, tournamentId = tournamentId_, org = organizationIdOrDefault(c_);
  auto write = [self, playerId, slotId, tournamentId, org] {
    if (!self) return;
    kx::runLogged(self, [&] {
      auto& repo = providers::clubLifeProviders(self->c_).helperRepositoryProvider();
      // filled up (or removed) since the card was drawn
      if (repo.slotIsFull(slotId)) {
        KugelixSnackBar::showOnMessenger(self, helpersL10n()(ht::slotFullNow), std::nullopt, 4000,
                                         KugelixSnackBarKind::error);
        return;
      }
      // Must be in place before enroll() and stay alive during it. saved() is reached only if
      // enroll() didn't throw.
      const RefusalsToldHere told(self, self->c_.databaseProvider());
      repo.enroll(org, playerId, slotId, tournamentId);
      told.saved();
    });
  };
  // Without a clash this block is skipped and the write follows at once; with one it depends on
  // the answer, and the return keeps it from running twice.
  if (const auto clash = findConflict(playerId, kit::listOf(signups_), kit::listOf(slots_), *s)) {
    confirmConflict(this, *clash, [self, write](bool yes) {
      if (self && yes) write();
    });
    return;
  }
  write();
}

void HelperView::leave(const QString& slotId, const QString& playerId) {
  if (!helpersWritable(c_)) return;
  // Used both for the person's own sign-out and by takeOff() when somebody removes himself. No
  // question is asked and no message is sent from here.
  kx::runLogged(this, [&] { providers::clubLifeProviders(c_).helperRepositoryProvider().unenroll(playerId, slotId); });
}

void HelperView::takeOff(const QString& slotId, const QString& playerId) {
  if (!assignsOthers()) return;
  const auto* s = findSlot(slotId);
  if (!s) return;
  // Taking oneself off is an ordinary sign-out, so it skips the question and the notice that
  // another person would get.
  if (kx::signedInPlayerId(c_) == std::optional<QString>(playerId)) return leave(slotId, playerId);
  const auto& l = helpersL10n();
  const QString name = names_.value(playerId, QStringLiteral("—"));
  QPointer<HelperView> self(this);
  askChoice(this, QStringLiteral("TakeOffHelperDialog"), l(ht::removeHelperQuestion).arg(name),
            l(ht::removeHelperText).arg(name),
            {{l(ht::back), QStringLiteral("no")}, {l(ht::removeHelper), QStringLiteral("yes"), true, true}},
            [self, shift = *s, playerId](std::optional<QString> v) {
              if (!self || !v || *v != QStringLiteral("yes")) return;
              auto& life = providers::clubLifeProviders(self->c_);
              kx::runLogged(self, [&] {
                removeAndNotifyHelper(life.messagesRepositoryProvider(), life.helperRepositoryProvider(), helpersL10n(),
                                      organizationIdOrDefault(self->c_), shift, playerId);
              });
            });
}

void HelperView::assign(const QString& slotId) {
  if (!assignsOthers()) return;
  AssignPlayerDialog::show(this, c_, tournamentId_, slotId, organizationIdOrDefault(c_));
}

void HelperView::duplicate(const QString& slotId) {
  if (!helpersWritable(c_)) return;
  // The success message depends on the result of runLogged(), so a failed write isn't reported as
  // done.
  const bool ok =
      kx::runLogged(this, [&] { providers::clubLifeProviders(c_).helperRepositoryProvider().duplicateSlot(slotId); });
  if (ok) success(helpersL10n()(ht::duplicated));
}

void HelperView::copyToDay(const QString& slotId) {
  if (!helpersWritable(c_)) return;
  const auto* s = findSlot(slotId);
  if (!s) return;
  const int year = QDate::currentDate().year();
  QPointer<HelperView> self(this);
  kit::pickers().pickDate(
      this, helperSlotDay(*s), QDate(year - 1, 1, 1), QDate(year + 2, 1, 1), [self, slotId](std::optional<QDate> d) {
        if (!self || !d) return;
        const bool ok = kx::runLogged(
            self, [&] { providers::clubLifeProviders(self->c_).helperRepositoryProvider().duplicateSlot(slotId, *d); });
        // The view is tested again in case it went away during the write.
        if (ok && self) self->success(helpersL10n()(ht::duplicated));
      });
}

void HelperView::confirmDelete(const QString& slotId) {
  const auto& l = helpersL10n();
  QPointer<HelperView> self(this);
  askChoice(this, QStringLiteral("DeleteSlotDialog"), l(ht::deleteQuestion), QString(),
            {{l(ht::back), QStringLiteral("no")}, {l(ht::deleteSlot), QStringLiteral("yes"), true, true}},
            [self, slotId](std::optional<QString> v) {
              // Both the "no" button and a dialog that returns no answer end here, and the shift
              // stays.
              if (!self || !v || *v != QStringLiteral("yes")) return;
              kx::runLogged(
                  self, [&] { providers::clubLifeProviders(self->c_).helperRepositoryProvider().deleteSlot(slotId); });
            });
}

void HelperView::loadRunsheet() {
  if (!editor()) return;
  std::vector<HelperRunsheetTemplate> saved;
  auto& store = providers::clubLifeProviders(c_).helperRunsheetStoreProvider();
  // The list is read before the dialog opens, so if reading fails there is no picker with a
  // misleading empty list. The notice about discarded runsheets is asked for afterwards, once the
  // store has been read.
  if (!kx::runLogged(this, [&] { saved = store.list(); })) return;
  if (store.takeDiscardedNotice()) info(helpersL10n()(ht::runsheetsDiscarded));
  QPointer<HelperView> self(this);
  RunsheetPickerDialog::show(this, c_, std::move(saved), [self](std::optional<HelperRunsheetTemplate> picked) {
    if (!self || !picked) return;
    // Shared by the direct path and the question below. It owns a copy of the picked runsheet,
    // since `picked` ends with the callback while the question is still open.
    auto apply = [self, sheet = *picked](bool replace) {
      if (!self) return;
      const QString t = self->tournamentId_, org = organizationIdOrDefault(self->c_);
      const bool ok = kx::runLogged(self, [&] {
        auto& repo = providers::clubLifeProviders(self->c_).helperRepositoryProvider();
        if (replace) repo.replaceWithRunsheet(org, sheet.shifts, t);
        else repo.applyRunsheet(org, sheet.shifts, t);
      });
      if (ok && self)
        self->success(helpersL10n()
                          .plural(int64_t(sheet.shifts.size()), ht::runsheetLoadedOne, ht::runsheetLoaded)
                          .arg(sheet.shifts.size()));
    };
    // In an empty roster appending and replacing come to the same, so the question is skipped.
    // This is tested after the choice, so shifts that arrived while the picker was open are
    // counted.
    if (kit::listOf(self->slots_).empty()) return apply(false);
    const auto& l = helpersL10n();
    askChoice(self, QStringLiteral("ApplyRunsheetDialog"), l(ht::applyTitle), l(ht::applyQuestion),
              {{l(ht::cancel), QStringLiteral("cancel")},
               {l(ht::append), QStringLiteral("append")},
               {l(ht::replace), QStringLiteral("replace"), true}},
              [apply](std::optional<QString> v) {
                if (!v || *v == QStringLiteral("cancel")) return;
                apply(*v == QStringLiteral("replace"));
              });
  });
}

void HelperView::saveRunsheet() {
  if (!editor()) return;
  // Copied by value, as the name is entered later. The whole roster is saved, whatever filters are
  // switched on.
  const auto shifts = kit::listOf(slots_);
  if (shifts.empty()) return;
  const auto t = tournament();
  if (!t) return;
  QPointer<HelperView> self(this);
  // The tournament's start date goes along with the shifts, so runsheetFromShifts() can relate
  // them to it. Without a loaded tournament there is no such date, and the method has returned
  // above.
  promptRunsheetName(this, [self, shifts, start = t->startDate](std::optional<QString> name) {
    if (!self || !name) return;
    auto& store = providers::clubLifeProviders(self->c_).helperRunsheetStoreProvider();
    const bool ok = kx::runLogged(self, [&] { store.save(*name, runsheetFromShifts(start, shifts)); });
    if (store.takeDiscardedNotice()) self->info(helpersL10n()(ht::runsheetsDiscarded));
    if (ok && self) self->success(helpersL10n()(ht::runsheetSaved));
  });
}

void HelperView::notifyAssigned() {
  if (!editor()) return;
  const auto& l = helpersL10n();
  // Both lists are copied, so the messages are sent for the same state that the number in the
  // question was worked out from.
  const auto shifts = kit::listOf(slots_);
  const auto signups = kit::listOf(signups_);
  const int helpers = signups.empty() ? 0 : int(assignmentNotices(l, shifts, signups).size());
  if (helpers == 0) return info(l(ht::nobodyAssigned));
  QPointer<HelperView> self(this);
  askChoice(this, QStringLiteral("NotifyDialog"), l(ht::notifyTitle), l(ht::notifyQuestion).arg(helpers),
            {{l(ht::cancel), QStringLiteral("no")}, {l(ht::confirm), QStringLiteral("yes"), true}},
            [self, shifts, signups](std::optional<QString> v) {
              if (!self || !v || *v != QStringLiteral("yes")) return;
              int sent = 0;
              const QString t = self->tournamentId_, org = organizationIdOrDefault(self->c_);
              const bool ok = kx::runLogged(self, [&] {
                sent = notifyAssignedHelpers(providers::clubLifeProviders(self->c_).messagesRepositoryProvider(),
                                             helpersL10n(), org, t, shifts, signups);
              });
              if (!ok || !self) return;
              const auto& l = helpersL10n();
              // Three outcomes are told apart: nobody was notified, which is only an information,
              // exactly one, and several with their number. A failed run has returned before and
              // shows none of these.
              if (sent == 0) return self->info(l(ht::notifiedNobody));
              self->success(sent == 1 ? l(ht::notifiedOne) : l(ht::notified).arg(sent));
            });
}

bool HelperView::testDataAllowed() {
  const auto& perms = c_.permissionsProvider().value();
  // Needs an admin besides the usual editing rights, and it is false as long as permissions
  // haven't loaded.
  return editor() && perms.data && perms.data->isAdmin();
}

void HelperView::seedTestData() {
  kx::runTestDataSeed(this, kx::seedHelperSlotsAction(c_, organizationIdOrDefault(c_), tournamentId_));
}

void HelperView::cleanupTestData() {
  kx::runTestDataCleanup(this, kx::cleanupHelperSlotsAction(c_, organizationIdOrDefault(c_)));
}

void HelperView::exportList() {
  // Without a loaded tournament there is nothing to export, and the click has no effect.
  if (const auto t = tournament()) HelperPdf::exportList(this, c_, *t);
}

void HelperView::exportTimetable() {
  if (const auto t = tournament()) HelperPdf::exportGrid(this, c_, *t);
}

// ---------------------------------------------------------------- tab screen

HelperScreen::HelperScreen(providers::ProviderContainer& c, QWidget* accountButton, QWidget* parent)
    : QWidget(parent), c_(c) {
  setObjectName(QStringLiteral("HelperScreen"));
  const auto& theme = currentAppTheme();
  const auto& l = helpersL10n();
  active_ = providers::tournamentProviders(c).activeTournamentProvider();
  switchable_ = providers::tournamentProviders(c).visibleHeaderTournamentsProvider();
  rebuilds_ = new kit::RebuildScheduler(this, [this] { rebuild(); });
  // Permissions are watched too, because the text shown without a tournament depends on the user's
  // role.
  rebuilds_->watch({active_.get(), switchable_.get(), &c.permissionsProvider()});
  page_ = kit::fillWithPage(this, {.objectName = QStringLiteral("HelperPage")});
  page_->setTitleWidget(new AppBarTitle(nullptr, std::nullopt, theme, l));
  if (accountButton) {
    accountButton->setProperty("kxKeepAction", true);
    page_->addAction(accountButton);
  }
  // The stack holds the notice permanently and the roster view only while there is an active
  // tournament.
  body_ = new QStackedWidget(page_->bodyWidget());
  page_->bodyLayout()->addWidget(body_, 1);
  noTournament_ = styledLabel(l(ht::noTournament), theme.text.bodyLarge, theme, onSurfaceVariantOf, body_);
  noTournament_->setObjectName(QStringLiteral("NoActiveTournament"));
  noTournament_->setAlignment(Qt::AlignCenter);
  noTournament_->setWordWrap(true);
  noTournament_->setContentsMargins(Spacing::xl, 0, Spacing::xl, 0);
  body_->addWidget(noTournament_);
  title_ =
      std::make_unique<kit::TournamentTitlePlacement>(page_, qobject_cast<QVBoxLayout*>(page_->layout()),
                                                      page_->findChild<QWidget*>(QStringLiteral("AppBar")), nullptr);
  // Comes last, since rebuild() uses the stack, the notice and the title placement created above.
  rebuildNow();
}

HelperScreen::~HelperScreen() = default;

void HelperScreen::rebuildNow() { rebuilds_->rebuildNow(); }

QWidget* HelperScreen::tournamentTitle() const { return title_->overlay(); }
QWidget* HelperScreen::tournamentBand() const { return title_->band(); }

// A width of 0 means that the screen has not been laid out yet, and it counts as wide.
bool HelperScreen::narrow() const { return width() > 0 && width() < kit::kTitleNarrowWidth; }

void HelperScreen::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // Crossing the limit moves the title between bar and band, which takes a rebuild. Other size
  // changes only need the title fitted again.
  if (narrow() != titledNarrow_) rebuilds_->schedule();
  title_->fit();
}

void HelperScreen::rebuild() {
  const auto& v = active_->value();
  // A value that has not arrived and "no active tournament" are treated alike: both lead to the
  // notice.
  const std::optional<db::Tournament> t = v.data ? *v.data : std::nullopt;
  // The title over the bar, or on narrow windows the band below it.
  const QString titleKey = t ? t->id + t->name + QString::number(t->status) : QString();
  if (titleKey != titledKey_ || narrow() != titledNarrow_) {
    titledKey_ = titleKey;
    titledNarrow_ = narrow();
    if (t) title_->place(c_, *t, switchable_->value().valueOr({}), titledNarrow_);
    else title_->clear();
  }
  if (!t) {
    if (view_) {
      // removeWidget() takes the view out of the stack without deleting it, so it is handed on for
      // disposal here. Clearing view_ makes the next tournament start with a new view.
      body_->removeWidget(view_);
      discardLater(view_);
      view_ = nullptr;
    }
    // Members see only the tournaments they take part in.
    const auto& perms = c_.permissionsProvider().value().data;
    const bool member = perms && perms->user() && perms->user()->role == 0;
    noTournament_->setText(helpersL10n()(member ? ht::noTournamentMember : ht::noTournament));
    body_->setCurrentWidget(noTournament_);
    return;
  }
  if (view_) {
    // The existing view is reused when the tournament changes, so its filters stay as they were.
    // Most rebuilds pass the same id, and setTournamentId() then returns at once.
    view_->setTournamentId(t->id);
  } else {
    view_ = new HelperView(c_, t->id, body_);
    body_->addWidget(view_);
  }
  body_->setCurrentWidget(view_);
}

}  // namespace kx::helpers

#include "moc_helper_view.cpp"
