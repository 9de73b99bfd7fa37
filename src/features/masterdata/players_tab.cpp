/*
 * Shows the organisation's players as a searchable, filterable list with bulk actions, and in a
 * second mode as groups of duplicate records to merge. Provider changes reach refresh() through
 * refreshWhenShown(), filter changes mostly through scheduleRefresh(). refresh() copies the
 * players into all_, derives letters_ and listed_ from them and f_, and then rebuilds the toolbar,
 * letter bar, selection bar and body. Actions that write check canWrite() when they start and,
 * where a dialog comes between, again once it is answered, because rights can change meanwhile.
 */
#include "features/masterdata/players_tab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "shared/text/friendly_error.h"
#include "core/account/future_util.h"
#include "core/db/display_names.h"
#include "core/pdf/pdf_documents.h"
#include "core/players/player_classes.h"
#include "core/providers/ladder_providers.h"
#include "core/pyramid/award_rules.h"
#include "features/masterdata/pick_player_dialog.h"
#include "features/masterdata/player_edit_screen.h"
#include "features/masterdata/player_groups_screen.h"
#include "features/masterdata/player_master_csv_export.h"
#include "features/masterdata/players_list_view.h"
#include "features/masterdata/quick_add_players_dialog.h"
#include "shared/navigation/shortcut_scope.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/pdf/pdf_export_service.h"
#include "shared/style/app_style.h"
#include "shared/style/appearance_change.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_badges.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/scroll_strip.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/pull_to_refresh.h"
#include "shared/widgets/scroll_aware_fab.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/state_views.h"
#include "shared/widgets/widget_helpers.h"
#include "shared/widgets/kit_buttons.h"
#include "core/providers/feature_providers.h"
#include "core/providers/reread_source.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "shared/widgets/refresh_when_shown.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {
// Shared by the "no matches" label and the empty state of the duplicates, so both messages stand
// in a block of the same height.
constexpr int kNoMatchesHeight = 240;
constexpr int kHoverCardWidth = 260;

QToolButton* iconButton(char32_t icon, const QString& tooltip, QWidget* parent, int size = 22) {
  return kit::makeIconButton(icon, tooltip, {.parent = parent, .size = size, .look = kit::IconButtonLook::text});
}

}  // namespace

// ---- the hover card of duplicate records ----

namespace {

// A top-level tooltip window with one player's contact data. It reads the player once, in the
// constructor, so a changed record needs a new card.
class HoverCard : public QWidget {
 public:
  HoverCard(const db::Player& p, QWidget* parent) : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("PlayerHoverCard"));
    // The card takes no mouse events and does not activate its window, so it can appear beside the
    // pointer without disturbing hover or keyboard focus in the list below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // paintEvent fills only a rounded rectangle; the translucent window lets the corners outside
    // it show what lies behind.
    setAttribute(Qt::WA_TranslucentBackground);
    const auto& theme = currentAppTheme();
    const auto& l = mdL10n();
    setFixedWidth(kHoverCardWidth);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(Spacing::m, Spacing::m, Spacing::m, Spacing::m);
    col->setSpacing(Spacing::xs);
    col->addWidget(PlayerInitialsAvatar::forPlayer(p, 28, theme, PlayerPhotoSource::standard(), this));
    auto* name = new QLabel(db::PlayerDisplayName::formalName(p), this);
    name->setWordWrap(true);
    name->setFont(theme.text.titleSmall.withWeight(700).toFont(theme.fontFamily));
    col->addWidget(name);
    QStringList lines;
    // Optional fields that are unset or hold only blanks give no line, so the card grows only with
    // real content.
    for (const auto* s : {&p.email, &p.phone, &p.homeTown})
      if (s->has_value() && !(*s)->trimmed().isEmpty()) lines << (*s)->trimmed();
    if (auto cls = playerClassLabel(l, p.ageClass ? std::optional<int>(int(*p.ageClass)) : std::nullopt)) lines << *cls;
    if (p.birthYear) lines << l(tx::yearOfBirth) + QStringLiteral(": ") + QString::number(*p.birthYear);
    if (p.playerNumber) lines << l(tx::playerNumber) + QStringLiteral(": ") + QString::number(*p.playerNumber);
    // A record with nothing to tell still gets a dash, so the card does not look as if its content
    // were still loading.
    if (lines.isEmpty()) {
      auto* dash = new QLabel(QStringLiteral("—"), this);
      setLabelColor(dash, onSurfaceVariantOf, theme);
      col->addWidget(dash);
    }
    for (const auto& line : lines) {
      auto* lab = new ElidedLabel(line, this);
      lab->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
      col->addWidget(lab);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const auto& theme = currentAppTheme();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(surfaceHighestOf(theme));
    p.drawRoundedRect(QRectF(rect()), Radii::chip * 1.5, Radii::chip * 1.5);
  }
};

// A row that runs its action when tapped.
class TapRow : public QWidget {
 public:
  explicit TapRow(std::function<void()> onTap) : onTap_(std::move(onTap)) {}

 protected:
  // A release counts only with the left button and inside the row, so pressing and then dragging
  // off the row cancels the tap. A merge button within the row takes its own clicks, so using it
  // does not also open the record.
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
  }

 private:
  std::function<void()> onTap_;
};

// Shows the hover card while the pointer is over the avatar.
class HoverCardHost : public QObject {
 public:
  // The host is a child of the avatar it watches, so the caller keeps no pointer to it and both go
  // together. The player is kept by value, independent of the list the avatar was built from.
  HoverCardHost(QWidget* avatar, db::Player p) : QObject(avatar), avatar_(avatar), player_(std::move(p)) {
    avatar->installEventFilter(this);
  }
  // The card belongs to the avatar's window, not to this host, so it would outlive the avatar if
  // it were not deleted here.
  ~HoverCardHost() override { delete card_; }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) {
      // The card is made at the first hover and then reused. A long list of duplicates thus
      // creates windows only for the avatars the pointer has visited.
      if (!card_) card_ = new HoverCard(player_, avatar_->window());
      // Shown just right of the avatar, in screen coordinates because the card is a window of its
      // own.
      card_->adjustSize();
      card_->move(avatar_->mapToGlobal(QPoint(avatar_->width() + Spacing::s, 0)));
      card_->show();
      card_->raise();
    } else if (e->type() == QEvent::Leave || e->type() == QEvent::Hide) {
      // Hiding the avatar counts like leaving it; otherwise the card could stay on screen after
      // its page was switched away under a resting pointer.
      if (card_) card_->hide();
    }
    // The events are only observed, so the avatar still handles them itself.
    return false;
  }

 private:
  QWidget* avatar_;
  db::Player player_;
  // The window may destroy the card before this host goes. The guarded pointer then reads null,
  // and the delete in the destructor does nothing.
  QPointer<HoverCard> card_;
};

}  // namespace

// ---- DuplicateList ----

DuplicateList::DuplicateList(std::function<void(const db::Player&, const std::vector<db::Player>&)> onMerge,
                             std::function<void(const db::Player&)> onOpen, QWidget* parent)
    : QWidget(parent), onMerge_(std::move(onMerge)), onOpen_(std::move(onOpen)) {
  setObjectName(QStringLiteral("DuplicateList"));
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  scroll_ = new QScrollArea(this);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  col->addWidget(scroll_);
  const auto& theme = currentAppTheme();
  // The empty state starts as a hidden child of the list itself. setPlayers moves it into the
  // scrolled page when there are no groups and takes it back out when there are.
  empty_ = new QWidget(this);
  auto* ecol = new QVBoxLayout(empty_);
  ecol->addWidget(iconLabel(kit::icons::done, 40, onSurfaceVariantOf, theme, empty_), 0, Qt::AlignHCenter);
  auto* et = new QLabel(mdL10n()(tx::noDuplicates), empty_);
  et->setAlignment(Qt::AlignCenter);
  ecol->addWidget(et);
  empty_->setFixedHeight(kNoMatchesHeight);
  empty_->hide();
}

// Null for a group outside the current range. The pointers belong to the page built by the last
// full setPlayers and must not be kept beyond the next one.
QPushButton* DuplicateList::mergeAllButton(int group) const {
  return group >= 0 && group < int(mergeAll_.size()) ? mergeAll_[size_t(group)] : nullptr;
}

// Null for indexes out of range and also for record 0 of each group: that is the record the others
// are merged into, so it has no merge button.
QPushButton* DuplicateList::mergeButton(int group, int record) const {
  if (group < 0 || group >= int(merge_.size())) return nullptr;
  const auto& g = merge_[size_t(group)];
  return record >= 0 && record < int(g.size()) ? g[size_t(record)] : nullptr;
}

// Rebuilds the whole page, but only when its key differs from the last one. The key joins the
// merging state with each record's id, info score and change time, so a refresh that touches none
// of these leaves the widgets and the scroll position alone. Starting a merge swaps the leading
// "-" for "m", which forces a rebuild with the buttons disabled.
void DuplicateList::setPlayers(const std::vector<db::Player>& players, bool merging) {
  auto groups = duplicateGroups(players);
  QString key = merging ? QStringLiteral("m") : QStringLiteral("-");
  for (const auto& g : groups)
    for (const auto& p : g) key += p.id + QString::number(infoScore(p)) + p.updatedAt.toStorageText();
  if (key == key_) return;
  key_ = key;
  groups_ = std::move(groups);
  // These vectors point at buttons of the old page, which is deleted at the end of this method, so
  // they are emptied before being filled again.
  mergeAll_.clear();
  merge_.clear();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  auto* page = new QWidget;
  auto* col = new QVBoxLayout(page);
  col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::xxl * 3);
  col->setSpacing(Spacing::m);
  if (groups_.empty()) {
    // Moving the empty state to the new page also takes it out of the old one. It has to leave
    // before setWidget below deletes that page, or empty_ would dangle.
    empty_->setParent(page);
    empty_->show();
    col->addWidget(empty_);
  } else {
    // Taken back for the same reason: the page that held it so far is about to be deleted.
    empty_->setParent(this);
    empty_->hide();
  }
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    const auto& g = groups_[gi];
    // The first record of a group is the one to keep; the pill, the merge buttons and "merge all"
    // all rest on this order. A group must therefore hold at least one record.
    const db::Player& best = g.front();
    auto* card = new FormSection(dupGroupName(best), kit::icons::copy, nullptr, {}, theme, page);
    card->setObjectName(QStringLiteral("DuplicateGroup"));
    auto* head = new QHBoxLayout;
    auto* count = new StatusPill(QString::number(g.size()) + QStringLiteral("× ") + l(tx::duplicateWord),
                                 &ColorScheme::error, theme);
    head->addWidget(count);
    head->addStretch(1);
    auto* all =
        kit::makeButton(kit::ButtonKind::text, l(tx::mergeAll), {.look = kit::ButtonLook::toolkit, .pointer = false});
    all->setObjectName(QStringLiteral("MergeAllButton"));
    all->setEnabled(!merging);
    // All records but the kept one. The handler captures copies, so it does not depend on groups_,
    // which the next setPlayers replaces. For a group A, B, C the button asks to merge B and C
    // into A.
    std::vector<db::Player> rest(g.begin() + 1, g.end());
    connect(all, &QPushButton::clicked, this, [this, best, rest] { onMerge_(best, rest); });
    head->addWidget(all);
    auto* headBox = new QWidget;
    headBox->setLayout(head);
    card->addChild(headBox);
    mergeAll_.push_back(all);
    std::vector<QPushButton*> buttons;
    for (size_t ri = 0; ri < g.size(); ++ri) {
      const db::Player& p = g[ri];
      auto* tile = new TapRow([this, p] { onOpen_(p); });
      tile->setObjectName(QStringLiteral("DuplicateTile"));
      tile->setCursor(Qt::PointingHandCursor);
      auto* row = new QHBoxLayout(tile);
      row->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
      auto* avatar = PlayerInitialsAvatar::forPlayer(p, 20, theme, PlayerPhotoSource::standard(), tile);
      // Not stored anywhere: the host attaches itself to the avatar as its child.
      new HoverCardHost(avatar, p);
      row->addWidget(avatar);
      auto* text = new QVBoxLayout;
      text->setSpacing(0);
      auto* titleRow = new QHBoxLayout;
      titleRow->setSpacing(Spacing::s);
      if (p.playerNumber) {
        auto* badge = new StatusPill(QString::number(*p.playerNumber), &ColorScheme::secondary, theme);
        titleRow->addWidget(badge);
      }
      auto* name = new ElidedLabel(dupGroupName(p));
      titleRow->addWidget(name, 1);
      auto* score = new QLabel(QStringLiteral("· ") + QString::number(infoScore(p)) + l(tx::infosSuffix));
      score->setFont(theme.text.labelSmall.toFont(theme.fontFamily));
      setLabelColor(score, onSurfaceVariantOf, theme);
      titleRow->addWidget(score);
      text->addLayout(titleRow);
      auto* summary = new ElidedLabel(dupInfoSummary(p));
      summary->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
      setLabelColor(summary, onSurfaceVariantOf, theme);
      text->addWidget(summary);
      row->addLayout(text, 1);
      if (ri == 0) {
        auto* most = new StatusPill(l(tx::mostInfo), &ColorScheme::primary, theme);
        row->addWidget(most);
        // The placeholder keeps button indexes equal to record indexes: a group of three gives
        // null, button 1, button 2, which is what mergeButton(group, record) looks up.
        buttons.push_back(nullptr);
      } else {
        auto* m = kit::makeButton(kit::ButtonKind::outlined, l(tx::merge),
                                  {.look = kit::ButtonLook::toolkit, .pointer = false});
        m->setObjectName(QStringLiteral("MergeButton"));
        m->setEnabled(!merging);
        // Merges just this one record into the group's first; the list handed over has a single
        // entry.
        connect(m, &QPushButton::clicked, this, [this, best, p] { onMerge_(best, {p}); });
        row->addWidget(m);
        buttons.push_back(m);
      }
      card->addChild(tile);
    }
    merge_.push_back(std::move(buttons));
    col->addWidget(card);
  }
  col->addStretch(1);
  // The scroll area takes ownership of the new page and deletes the previous one with all its
  // tiles, avatars and hover hosts.
  scroll_->setWidget(page);
}

// ---- PlayersTab ----

PlayersTab::PlayersTab(MasterdataContext ctx, QWidget* parent) : QWidget(parent), ctx_(std::move(ctx)) {
  setObjectName(QStringLiteral("PlayersTab"));
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  // The filters start from what the setters below stored earlier, so they must be in place before
  // the first refresh at the end of the constructor.
  f_ = PlayersTabFilters::fromStored(c.listFiltersControllerProvider());

  // Provider changes go through whenShown_, which runs refresh() for them. The held providers are
  // kept as members because refresh() reads their current values directly instead of receiving
  // them as arguments.
  whenShown_ = new RefreshWhenShown(this, [this] { refresh(); });
  watch_ = new ProviderWatch(this, [this] { refreshWhenShown(); });
  playersStream_ = watch_->hold(masterDataProviders(c).currentOrgPlayersProvider());
  towns_ = watch_->hold(masterDataProviders(c).hometownsStreamProvider());
  active_ = watch_->hold(tournamentProviders(c).activePlayerIdsProvider());
  activeTournament_ = watch_->hold(tournamentProviders(c).activeTournamentProvider());
  weather_ = watch_->hold(featureProviders(c).weatherFeatureEnabledProvider());
  watch_->listen(&c.permissionsProvider());
  watch_->listen(&c.currentOrganizationIdProvider());
  // The award streams have a watch of their own so that refreshTrophies can release them without
  // dropping the players. The marks must be worked out here before the refresh, since refresh()
  // itself skips that while the tournament stays the same.
  trophyWatch_ = new ProviderWatch(this, [this] {
    refreshTrophies();
    refreshWhenShown();
  });

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  // The page order matters: refresh() picks loading by index 0 and error by index 1. The content
  // page comes third, and the empty state is added only when first needed.
  states_ = new QStackedWidget(this);
  outer->addWidget(states_);
  auto* loading = new QLabel(QStringLiteral("…"), states_);
  loading->setAlignment(Qt::AlignCenter);
  states_->addWidget(loading);
  states_->addWidget(new ErrorState(theme, l, states_));

  content_ = new QWidget(states_);
  auto* col = new QVBoxLayout(content_);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  selectionBar_ = new QWidget(content_);
  selectionBar_->setObjectName(QStringLiteral("SelectionBar"));
  // Without this a plain child widget does not paint its palette's Window colour, and the tint set
  // below would not show.
  selectionBar_->setAutoFillBackground(true);
  {
    QPalette pal = selectionBar_->palette();
    pal.setColor(QPalette::Window, theme.scheme.secondaryContainer);
    pal.setColor(QPalette::WindowText, theme.scheme.onSecondaryContainer);
    selectionBar_->setPalette(pal);
  }
  selectionRow_ = new QHBoxLayout(selectionBar_);
  selectionRow_->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
  selectionBar_->hide();
  col->addWidget(selectionBar_);

  auto* searchBox = new QWidget(content_);
  auto* searchRow = new QHBoxLayout(searchBox);
  searchRow->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::xs);
  search_ = new SearchField(
      l(tx::searchByName), [this](const QString& t) { setQuery(t); }, theme, l, searchBox);
  searchRow->addWidget(search_);
  col->addWidget(searchBox);

  auto* barBox = new QWidget(content_);
  auto* barRow = new QHBoxLayout(barBox);
  barRow->setContentsMargins(Spacing::m, 0, Spacing::xs, 0);
  barRow->setSpacing(Spacing::s);
  // The controls wrap onto a second line where the window is narrower than they are.
  toolbar_ = new QWidget(barBox);
  toolbar_->setObjectName(QStringLiteral("PlayersToolbar"));
  toolbarRow_ = new FlowLayout(Spacing::s, Spacing::xs, toolbar_);
  toolbarRow_->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
  toolbarRow_->setLinesCentred(true);
  barRow->addWidget(toolbar_, 1);
  count_ = new QLabel(barBox);
  count_->setObjectName(QStringLiteral("PlayersCount"));
  count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  count_->setFont(theme.text.labelSmall.toFont(theme.fontFamily));
  barRow->addWidget(count_);
  moreButton_ = iconButton(kit::icons::moreVert, l(tx::more), barBox);
  moreButton_->setObjectName(QStringLiteral("MoreButton"));
  // The menu is built anew for each click, because its entries depend on the role, the filters and
  // the listed players of that moment. exec() returns null when the menu is dismissed, and then
  // nothing is chosen.
  connect(moreButton_, &QToolButton::clicked, this, [this] {
    QMenu* menu = buildMoreMenu();
    if (QAction* a = menu->exec(moreButton_->mapToGlobal(QPoint(0, moreButton_->height()))))
      chooseMore(a->data().toString());
    menu->deleteLater();
  });
  barRow->addWidget(moreButton_);
  col->addWidget(barBox);

  alphabetScroll_ = new kit::ScrollStrip(content_);
  alphabet_ = alphabetScroll_->line();
  alphabet_->setObjectName(QStringLiteral("AlphabetBar"));
  alphabet_->setMinimumHeight(40);
  alphabetRow_ = alphabetScroll_->row();
  alphabetRow_->setContentsMargins(Spacing::m, 0, Spacing::m, 0);
  alphabetRow_->setSpacing(Spacing::xs);
  // Hidden until rebuildAlphabet decides that the bar is wanted.
  alphabetScroll_->hide();
  col->addWidget(alphabetScroll_);

  // The pages are the list, then the "no matches" area, then the duplicates. refresh() selects the
  // middle one by its index 1, so the order of the addWidget calls must stay.
  body_ = new QStackedWidget(content_);
  model_ = new PlayersListModel(this);
  auto* delegate = new PlayersListDelegate(model_, theme, this);
  list_ = new PlayersListView(model_, delegate, body_);
  // The number carried by the signal indexes the model's player rows, not its items, which also
  // count section headers. In selection mode a tap marks the player instead of opening the editor.
  connect(list_, &PlayersListView::rowActivated, this, [this](int row) {
    const auto& p = model_->rowView(row).player;
    if (selectionMode_) toggleSelect(p.id);
    else openEditor(p);
  });
  connect(list_, &PlayersListView::mailClicked, this, [this](int row) {
    const auto p = model_->rowView(row).player;
    // The hook is optional; while none is set, the click has no effect.
    if (masterdataHooks().sendMessage) masterdataHooks().sendMessage(this, p);
  });
  // Lets the arrow keys and Enter work on the list while the cursor stays in the search field.
  list_->setSearchField(search_->edit());
  body_->addWidget(list_);
  // "Keine Treffer." scrolls like a list, so that a pull still reads again.
  auto* nmArea = new QScrollArea(body_);
  nmArea->setObjectName(QStringLiteral("NoMatchesArea"));
  nmArea->setFrameShape(QFrame::NoFrame);
  nmArea->setWidgetResizable(true);
  auto* nm = new QWidget;
  auto* nmCol = new QVBoxLayout(nm);
  noMatches_ = new QLabel(l(tx::noMatches), nm);
  noMatches_->setObjectName(QStringLiteral("NoMatches"));
  static_cast<QLabel*>(noMatches_)->setAlignment(Qt::AlignCenter);
  noMatches_->setFixedHeight(kNoMatchesHeight);
  nmCol->addWidget(noMatches_);
  nmCol->addStretch(1);
  nmArea->setWidget(nm);
  body_->addWidget(nmArea);
  dups_ = new DuplicateList(
      [this](const db::Player& keep, const std::vector<db::Player>& merge) { confirmAndMerge(keep, merge); },
      [this](const db::Player& p) { openEditor(p); }, body_);
  body_->addWidget(dups_);
  // One pull action serves all three scrolling pages, so the players can be read again from
  // whichever of them is showing.
  const auto reread = [this] { providers::rereadWithSource(*playersStream_); };
  installPullToRefresh(list_, reread);
  installPullToRefresh(nmArea, reread);
  if (auto* dupScroll = dups_->findChild<QScrollArea*>()) installPullToRefresh(dupScroll, reread);
  col->addWidget(body_, 1);
  states_->addWidget(content_);

  fabController_ = new ScrollAwareFabController(this);
  // Only the player list's scrolling drives the button; the other two pages are not tied to the
  // controller.
  new ScrollAwareFabScope(fabController_, list_, this);
  // A child of the tab rather than of the content layout, so it floats above the rows. That is why
  // placeFab has to position it by hand.
  fab_ = new ScrollAwareFab(
      fabController_, [this] { openEditor(std::nullopt); }, kit::icons::personAdd, tx::newPlayer, theme, this);
  fab_->setObjectName(QStringLiteral("NewPlayerFab"));
  fab_->hide();
  newShortcut_ = new nav::NewShortcutRegistrar(this, [this] { openEditor(std::nullopt); });
  // Toolbar and rows are built from the texts and colours of the moment.
  followAppearance(this, [this] {
    // The toolbar's key holds filters, rights and towns but neither colours nor language. Unless
    // it is cleared, rebuildToolbar would find it unchanged and keep the old look.
    toolbarKey_.clear();
    refreshWhenShown();
  });
  // The first pass runs directly, so the tab has a valid page from the start even if no data has
  // arrived yet.
  refresh();
}

PlayersTab::~PlayersTab() = default;

void PlayersTab::resizeEvent(QResizeEvent* e) {
  // The floating button is in no layout, so each change of size has to move it back into its
  // corner.
  QWidget::resizeEvent(e);
  placeFab();
}

// Puts the button into the bottom right corner. Its size has to be settled first because the
// position is worked out from it: in a tab 800 wide, a button 150 wide starts at 650 less the
// margin. Raising it keeps it above sibling widgets.
void PlayersTab::placeFab() {
  fab_->adjustSize();
  fab_->move(width() - fab_->width() - Spacing::l, height() - fab_->height() - Spacing::l);
  fab_->raise();
}

void PlayersTab::refreshWhenShown() {
  // Hidden behind another tab, the list waits until it is shown again.
  whenShown_->request();
}

bool PlayersTab::canWrite() const { return canWriteMasterdata(ctx_.c()); }

// Gathers the changes of one event loop turn into a single refresh: three filter calls in a row
// start one timer and rebuild once. The delay also lets the control that sent the change finish
// its signal before the toolbar is replaced. The timer is bound to the tab, so it does not fire
// after the tab is gone.
void PlayersTab::scheduleRefresh() {
  if (refreshScheduled_) return;
  refreshScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    // Lowered before the refresh, so that a change made during it can schedule another one.
    refreshScheduled_ = false;
    refresh();
  });
}

// Looks a toolbar control up by the object name given in rebuildToolbar. Some controls exist only
// for certain roles or once home towns are known, so callers must expect null.
QWidget* PlayersTab::control(const QString& name) const { return toolbar_->findChild<QWidget*>(name); }

// Fills trophies_ with the ids of the award winners of the active tournament. The set is emptied
// first and stays empty until participants, stats and games have all arrived. Each arrival runs
// the trophyWatch_ callback, which calls this again, so the marks appear with the last of the
// three.
void PlayersTab::refreshTrophies() {
  auto& c = ctx_.c();
  trophies_.clear();
  const auto t = activeTournament_->value().valueOr(std::nullopt);
  if (!t) {
    // With no active tournament the streams of the previous one are let go, and the empty id
    // records that none are held.
    if (!trophyTournament_.isEmpty()) {
      trophyWatch_->release();
      trophyTournament_.clear();
    }
    return;
  }
  // The awards need a few fields per game, not the tournament's full rows.
  if (t->id != trophyTournament_) {
    // The streams of the former tournament are released before the new ones are held, so the watch
    // follows one tournament at a time. While the id stays the same, this block is skipped and the
    // held streams are reused.
    trophyWatch_->release();
    trophyTournament_ = t->id;
    trophyWatch_->hold(tournamentProviders(c).participantsStreamProvider(t->id));
    trophyWatch_->hold(tournamentProviders(c).statsStreamProvider(t->id));
    trophyWatch_->hold(ladderProviders(c).awardGamesProvider(t->id));
  }
  const auto& parts = tournamentProviders(c).participantsStreamProvider(t->id)->value();
  const auto& stats = tournamentProviders(c).statsStreamProvider(t->id)->value();
  const auto& games = ladderProviders(c).awardGamesProvider(t->id)->value();
  // Missing data in any stream, or a tournament without participants, leaves no marks.
  if (!parts.isData() || !stats.isData() || !games.isData() || parts.data->empty()) return;
  const auto awards =
      computeAwards(*parts.data, *stats.data, *games.data, mdL10n().language(), weather_->value().valueOr(true));
  // One player may win several awards; the set keeps the id once.
  for (const auto& a : *awards)
    for (const auto& w : a.winners) trophies_.insert(w.id);
}

// Brings everything on screen in line with the providers and f_. It settles on one of four views:
// loading or error without data, the empty state for an organisation without players, and
// otherwise the content. rebuilt() is emitted on each of these ways out, so a listener hears of a
// pass that ended early too.
void PlayersTab::refresh() {
  auto& c = ctx_.c();
  const auto& l = mdL10n();
  const auto role = effectiveRole(c);
  const bool manager = isManagerRole(role);
  const auto& value = playersStream_->value();
  // The test is for data, not for success, so the error page appears only when there are no
  // players to show.
  if (!value.hasData()) {
    view_ = value.isError() ? View::error : View::loading;
    states_->setCurrentIndex(view_ == View::error ? 1 : 0);
    fab_->hide();
    emit rebuilt();
    return;
  }
  // While the active tournament is unchanged, the marks are kept and trophyWatch_ looks after
  // them. A new tournament leads to new streams, and having none makes the call clear the marks.
  if (trophyTournament_ != activeTournament_->value().valueOr(std::nullopt).value_or(db::Tournament()).id ||
      !activeTournament_->value().valueOr(std::nullopt))
    refreshTrophies();
  all_ = *value.data;
  if (all_.empty()) {
    view_ = View::empty;
    // Built on first need and then kept; later passes only adjust the buttons.
    if (!emptyState_) {
      const auto& theme = currentAppTheme();
      auto* actions = new QWidget;
      auto* acol = new QVBoxLayout(actions);
      acol->setContentsMargins(0, 0, 0, 0);
      auto* create = kit::makeButton(kit::ButtonKind::save, l(tx::newPlayer),
                                     {.parent = actions, .look = kit::ButtonLook::form, .pointer = false});
      create->setObjectName(QStringLiteral("EmptyNewPlayer"));
      connect(create, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
      auto* quick = kit::makeButton(kit::ButtonKind::text, l(tx::quickAddTitle),
                                    {.parent = actions, .look = kit::ButtonLook::toolkit, .pointer = false});
      quick->setObjectName(QStringLiteral("EmptyQuickAdd"));
      connect(quick, &QPushButton::clicked, this, &PlayersTab::openQuickAdd);
      acol->addWidget(create, 0, Qt::AlignHCenter);
      acol->addWidget(quick, 0, Qt::AlignHCenter);
      emptyState_ =
          new EmptyState(kit::icons::person, l(tx::noPlayersYet), l(tx::emptyPlayersText), actions, theme, states_);
      emptyState_->setObjectName(QStringLiteral("PlayersEmptyState"));
      states_->addWidget(emptyState_);
    }
    // Looked up on each pass because write access can change while the empty state exists; without
    // it the page keeps its text but offers no action.
    if (auto* b = emptyState_->findChild<QPushButton*>(QStringLiteral("EmptyNewPlayer"))) b->setVisible(canWrite());
    if (auto* b = emptyState_->findChild<QPushButton*>(QStringLiteral("EmptyQuickAdd"))) b->setVisible(canWrite());
    states_->setCurrentWidget(emptyState_);
    fab_->hide();
    emit rebuilt();
    return;
  }
  view_ = View::content;
  states_->setCurrentWidget(content_);

  const auto& activeValue = active_->value();
  // Until the ids are known this set is empty. It then means "not known yet", not "nobody is
  // active", which is why the passive mark below asks for loaded data as well.
  const QSet<QString> activeIds = activeValue.valueOr({});
  // Taken from all players rather than the filtered ones, so the letter bar does not shrink while
  // a search or filter narrows the list.
  letters_ = playerLetters(all_);
  listed_ = listedPlayers(all_, f_, activeIds);
  const bool sectioned = showsSections(f_, int(letters_.size()));

  // The bars come after letters_ and listed_ are set: the letter bar reads the first, and the
  // selection bar compares the second with the chosen ids.
  rebuildToolbar();
  rebuildAlphabet();
  rebuildSelectionBar();
  // Two lines, listed over total: 12 of 80 players show as "12" above "/ 80".
  count_->setText(QString::number(listed_.size()) + QStringLiteral("\n/ ") + QString::number(all_.size()));

  // Duplicates are searched among all players, whatever the filters say. This mode is tested
  // first, so an empty filter result does not hide the duplicates.
  if (duplicateMode_) {
    dups_->setPlayers(all_, merging_);
    body_->setCurrentWidget(dups_);
  } else if (listed_.empty()) {
    body_->setCurrentIndex(1);
  } else {
    std::vector<PlayerRowView> rows;
    rows.reserve(listed_.size());
    for (const auto& p : listed_) {
      PlayerRowView v;
      v.player = p;
      v.title = playerTitle(p);
      v.subtitle = playerSubtitle(p, f_.groupByTown, l);
      v.trophy = trophies_.contains(p.id);
      // Without the isData test, every player would be marked passive for as long as the ids are
      // loading.
      v.passive = activeValue.isData() && !activeIds.contains(p.id);
      v.classLabel = playerClassLabel(l, p.ageClass ? std::optional<int>(int(*p.ageClass)) : std::nullopt);
      rows.push_back(std::move(v));
    }
    std::vector<PlayerListItem> items;
    // The player index of an entry counts in listed_. It fits the rows as well because they were
    // built one per listed player in the same order; dropping or sorting rows in between would
    // attach names to the wrong items. Headers get -1.
    for (const auto& e : buildPlayerList(listed_, f_, sectioned, l))
      items.push_back(PlayerListItem{e.header, e.title, e.header ? -1 : e.player});
    // Kept here and put back once the new items are in, so a refresh does not throw the user back
    // to the top. If the new list is shorter, the scroll bar limits the value to its range.
    const int scroll = list_->verticalScrollBar()->value();
    PlayersListMode mode;
    mode.selection = selectionMode_;
    mode.manager = manager;
    // Asks selected_ at the moment of the call instead of holding a copy, so ticking a row needs
    // no new mode and no new items.
    mode.isSelected = [this](const QString& id) { return selected_.contains(id); };
    // Set before the items, so that the new rows are laid out with the mode they belong to.
    list_->delegate()->setMode(mode);
    model_->setItems(std::move(rows), std::move(items));
    // The first rows shown enter one after the other, once.
    if (!entered_) {
      // Raised only here, where rows are really shown: passes that ended in loading, duplicates or
      // no matches do not use up the entrance.
      entered_ = true;
      list_->playEntrance();
    }
    list_->verticalScrollBar()->setValue(scroll);
    // Has to follow the restored scroll position, since the pinned header depends on which section
    // lies under the top edge.
    list_->updatePinned();
    body_->setCurrentWidget(list_);
  }
  fab_->setVisible(canWrite());
  placeFab();
  // An empty function takes the shortcut's action away for users who may not write, in step with
  // the hidden button.
  newShortcut_->setAction(canWrite() ? std::function<void()>([this] { openEditor(std::nullopt); })
                                     : std::function<void()>());
  emit rebuilt();
}

// Rebuilds the controls only when something they show has changed. Role, write access, filter
// values and town names form a key; if it equals the last one, only the two grouping buttons are
// ticked. Anything new that alters a control's look or presence has to go into the key too, or the
// toolbar will not follow it.
void PlayersTab::rebuildToolbar() {
  auto& c = ctx_.c();
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  const auto role = effectiveRole(c);
  const bool manager = isManagerRole(role);
  const bool admin = isAdminRole(role);
  const auto towns = towns_->value().valueOr({});
  // A grouping change only ticks its buttons: the toolbar stays.
  auto tick = [this] {
    // Either pointer can be null: the town button is left out while no home towns are known.
    if (groupByTownButton_) groupByTownButton_->setChecked(f_.groupByTown);
    if (groupByClassButton_) groupByClassButton_->setChecked(f_.groupByClass);
  };
  QString key =
      QString::number(role.value_or(-1)) + QString::number(canWrite()) + f_.gender.value_or(QStringLiteral("-")) +
      (f_.guest ? QString::number(*f_.guest) : QStringLiteral("-")) + f_.homeTown.value_or(QStringLiteral("-")) +
      (f_.activity ? QString::number(*f_.activity) : QStringLiteral("-")) +
      QString::number(f_.classFilter.value_or(0)) + QString::number(f_.showDeactivated) + QString::number(f_.hideAuto);
  for (const auto& t : towns) key += QLatin1Char('|') + t.name;
  if (key == toolbarKey_) return tick();
  toolbarKey_ = key;
  // Cleared before the old buttons go, so tick() cannot reach a deleted one. The town button may
  // not be made again in this pass.
  groupByTownButton_ = nullptr;
  groupByClassButton_ = nullptr;
  // Taking an item out of the layout leaves its widget alive, so both must be disposed of. The
  // widget goes with deleteLater because it may still be delivering the signal that led here.
  while (QLayoutItem* item = toolbarRow_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  // The filter callbacks hold this guarded pointer instead of a bare one, so a late call after the
  // tab is gone does nothing.
  QPointer<PlayersTab> self(this);
  if (canWrite()) {
    auto* quick = kit::makeButton(kit::ButtonKind::outlined, l(tx::quickAddTitle),
                                  {.parent = toolbar_, .look = kit::ButtonLook::toolkit, .pointer = false});
    quick->setObjectName(QStringLiteral("QuickAddButton"));
    connect(quick, &QPushButton::clicked, this, &PlayersTab::openQuickAdd);
    toolbarRow_->addWidget(quick);
  }
  if (manager) {
    auto* groups = kit::makeButton(kit::ButtonKind::outlined, l(tx::playerGroups),
                                   {.parent = toolbar_, .look = kit::ButtonLook::toolkit, .pointer = false});
    groups->setObjectName(QStringLiteral("GroupsButton"));
    connect(groups, &QPushButton::clicked, this, &PlayersTab::openGroups);
    toolbarRow_->addWidget(groups);
  }
  // Grouping by town makes no sense without towns; the same test guards the town filter further
  // down.
  if (!towns.empty()) {
    auto* t = iconButton(kit::icons::city, l(tx::homeTown), toolbar_);
    t->setObjectName(QStringLiteral("GroupByTown"));
    t->setCheckable(true);
    t->setChecked(f_.groupByTown);
    groupByTownButton_ = t;
    connect(t, &QToolButton::clicked, this, &PlayersTab::toggleGroupByTown);
    toolbarRow_->addWidget(t);
  }
  auto* cls = iconButton(kit::icons::groups, l(tx::performanceClass), toolbar_);
  cls->setObjectName(QStringLiteral("GroupByClass"));
  cls->setCheckable(true);
  cls->setChecked(f_.groupByClass);
  groupByClassButton_ = cls;
  connect(cls, &QToolButton::clicked, this, &PlayersTab::toggleGroupByClass);
  toolbarRow_->addWidget(cls);

  auto* chips = new PlayerFilterChips(
      f_.gender, f_.guest,
      [self](std::optional<QString> g) {
        if (self) self->setGenderFilter(g);
      },
      [self](std::optional<bool> g) {
        if (self) self->setGuestFilter(g);
      },
      true, theme, l, toolbar_);
  chips->setObjectName(QStringLiteral("FilterChips"));
  toolbarRow_->addWidget(chips);

  if (!towns.empty()) {
    // The empty value stands for all towns, and a reserved value for players without one. The real
    // towns follow, each using its name as both value and text.
    std::vector<PlayerFilterDropdown::Entry> entries{
        {QString(), l(tx::allHomeTowns)}, {kNoHomeTownValue, l(tx::noHomeTown)}, {{}, {}, true}};
    for (const auto& t : towns) entries.push_back({t.name, t.name});
    // The button shows the chosen town instead of the general word, cut to 120 pixels so that a
    // long name cannot stretch the toolbar.
    QString face = l(tx::homeTown);
    if (f_.homeTown) face = *f_.homeTown == kNoHomeTownValue ? l(tx::noHomeTown) : *f_.homeTown;
    auto* d = new PlayerFilterDropdown(
        kit::icons::city, l(tx::homeTown), f_.homeTown.value_or(QString()),
        QFontMetrics(font()).elidedText(face, Qt::ElideRight, 120), f_.homeTown.has_value(), std::move(entries),
        [self](const QVariant& v) {
          if (!self) return;
          const QString s = v.toString();
          // The empty value of the first entry turns back into "no filter".
          self->setHomeTownFilter(s.isEmpty() ? std::nullopt : std::optional<QString>(s));
        },
        theme, toolbar_);
    d->setObjectName(QStringLiteral("HomeTownFilter"));
    toolbarRow_->addWidget(d);
  }
  {
    // Maps the three-way filter to the menu's numbers: unset is 0, active 1, passive 2. The
    // callback reverses it, so choosing 2 gives n == 1 as false, which means passive.
    const int act = !f_.activity ? 0 : (*f_.activity ? 1 : 2);
    QString face = l(tx::activity);
    if (f_.activity) face = *f_.activity ? l(tx::active) : l(tx::passive);
    auto* d = new PlayerFilterDropdown(
        kit::icons::history, l(tx::activity), act, face, f_.activity.has_value(),
        {{0, l(tx::activeAndPassive)}, {1, l(tx::active)}, {2, l(tx::passive)}},
        [self](const QVariant& v) {
          if (!self) return;
          const int n = v.toInt();
          self->setActivityFilter(n == 0 ? std::nullopt : std::optional<bool>(n == 1));
        },
        theme, toolbar_);
    d->setObjectName(QStringLiteral("ActivityFilter"));
    toolbarRow_->addWidget(d);
  }
  {
    // Zero means all classes and serves as the value for an unset filter; the classes themselves
    // run from 1 to 6.
    std::vector<PlayerFilterDropdown::Entry> entries{{0, l(tx::allClasses)}, {{}, {}, true}};
    for (int k = 1; k <= 6; ++k) entries.push_back({k, playerClassLabel(l, k).value_or(QString())});
    // Without a class filter there is no label, and the button falls back to the general word.
    const auto label = playerClassLabel(l, f_.classFilter);
    auto* d = new PlayerFilterDropdown(
        kit::icons::groups, l(tx::performanceClass), f_.classFilter.value_or(0),
        label.value_or(l(tx::performanceClass)), f_.classFilter.has_value(), std::move(entries),
        [self](const QVariant& v) {
          if (!self) return;
          const int n = v.toInt();
          self->setClassFilter(n == 0 ? std::nullopt : std::optional<int>(n));
        },
        theme, toolbar_);
    d->setObjectName(QStringLiteral("ClassFilter"));
    toolbarRow_->addWidget(d);
  }
  if (admin) {
    auto* deact = kit::makeChip(l(tx::deactivated), f_.showDeactivated,
                                {.icon = kit::icons::personOff, .parent = toolbar_, .look = kit::ChipLook::toolkit});
    deact->setObjectName(QStringLiteral("DeactivatedChip"));
    // Connected after the chip got its starting state, so building the toolbar does not itself
    // count as a change of the filter.
    connect(deact, &QPushButton::toggled, this, [this](bool on) { setShowDeactivated(on); });
    toolbarRow_->addWidget(deact);
    auto* hide = kit::makeChip(l(tx::hideAuto), f_.hideAuto,
                               {.icon = kit::icons::robot, .parent = toolbar_, .look = kit::ChipLook::toolkit});
    hide->setObjectName(QStringLiteral("HideAutoChip"));
    connect(hide, &QPushButton::toggled, this, [this](bool on) { setHideAuto(on); });
    toolbarRow_->addWidget(hide);
  }
}

// Shows or hides the letter bar and remakes its chips only when the letters or the chosen one
// changed. While hidden, chips and key stay as they are, so showing the bar again with the same
// letters costs nothing.
void PlayersTab::rebuildAlphabet() {
  const bool shown = showsAlphabetBar(f_, int(letters_.size()));
  alphabetScroll_->setVisible(shown);
  if (!shown) return;
  // Letters A, B and M with B chosen give "ABM|B"; dropping the choice gives "ABM|" and so a
  // rebuild with no chip checked.
  const QString key = letters_.join(QString()) + QLatin1Char('|') + f_.selectedLetter.value_or(QString());
  if (key == alphabetKey_) return;
  alphabetKey_ = key;
  while (QLayoutItem* item = alphabetRow_->takeAt(0)) {
    // The stretch at the end of the row is a layout item without a widget, hence the test.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  for (const auto& letter : letters_) {
    auto* chip = kit::makeChip(letter, f_.selectedLetter && *f_.selectedLetter == letter,
                               {.parent = alphabet_, .look = kit::ChipLook::toolkit});
    chip->setObjectName(QStringLiteral("Letter_") + letter);
    chip->setMinimumWidth(32);
    connect(chip, &QPushButton::clicked, this, [this, letter] { selectLetter(letter); });
    alphabetRow_->addWidget(chip);
  }
  alphabetRow_->addStretch(1);
}

// Made anew on each call while selection mode is on, as the count, the select-all icon and the
// enabled states all depend on the selection.
void PlayersTab::rebuildSelectionBar() {
  selectionBar_->setVisible(selectionMode_);
  if (!selectionMode_) return;
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  while (QLayoutItem* item = selectionRow_->takeAt(0)) {
    // Deleted later, not at once: selecting all calls this method from the click of a button that
    // sits in this very bar.
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  auto* close = iconButton(kit::icons::close, l(tx::cancel), selectionBar_);
  close->setObjectName(QStringLiteral("ExitSelection"));
  connect(close, &QToolButton::clicked, this, &PlayersTab::exitSelectionMode);
  selectionRow_->addWidget(close);
  // Counts the whole selection. Players chosen earlier and since hidden by a filter still belong
  // to it, and the two bulk actions apply to them as well.
  auto* text = new QLabel(QString::number(selected_.size()) + l(tx::selectedSuffix), selectionBar_);
  text->setObjectName(QStringLiteral("SelectionCount"));
  selectionRow_->addWidget(text, 1);
  // all_of is true for an empty range, so the list has to be tested first; otherwise an empty list
  // would offer "select none".
  const bool allVisible = !listed_.empty() && std::all_of(listed_.begin(), listed_.end(), [this](const db::Player& p) {
    return selected_.contains(p.id);
  });
  auto* all = iconButton(allVisible ? kit::icons::deselect : kit::icons::selectAll,
                         allVisible ? l(tx::selectNone) : l(tx::selectAll), selectionBar_);
  all->setObjectName(QStringLiteral("SelectAllToggle"));
  connect(all, &QToolButton::clicked, this, &PlayersTab::selectAllVisible);
  selectionRow_->addWidget(all);
  auto* move = iconButton(kit::icons::groupAdd, l(tx::moveToGroup), selectionBar_);
  move->setObjectName(QStringLiteral("MoveToGroup"));
  move->setEnabled(!selected_.isEmpty());
  connect(move, &QToolButton::clicked, this, &PlayersTab::moveSelectedToGroup);
  selectionRow_->addWidget(move);
  auto* del = iconButton(kit::icons::del, l(tx::deleteSelection), selectionBar_);
  del->setObjectName(QStringLiteral("DeleteSelection"));
  del->setEnabled(!selected_.isEmpty());
  QPalette pal = del->palette();
  pal.setColor(QPalette::ButtonText, deleteIconColor(theme));
  del->setPalette(pal);
  connect(del, &QToolButton::clicked, this, &PlayersTab::deleteSelected);
  selectionRow_->addWidget(del);
}

// Returns a menu that the caller runs and disposes of. Each entry carries a string as its data,
// and chooseMore branches on these strings, so a new entry needs its value handled there too.
QMenu* PlayersTab::buildMoreMenu() {
  const auto& l = mdL10n();
  const auto& theme = currentAppTheme();
  const auto role = effectiveRole(ctx_.c());
  const bool manager = isManagerRole(role);
  const bool admin = isAdminRole(role);
  const bool write = canWrite();
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("MoreMenu"));
  // An entry given a checked state becomes a tick item without an icon; the others get an icon
  // drawn from the icon font.
  auto add = [&](char32_t icon, const QString& text, const QString& value, std::optional<bool> checked = {}) {
    QAction* a = menu->addAction(text);
    a->setData(value);
    if (checked) {
      a->setCheckable(true);
      a->setChecked(*checked);
    } else {
      a->setIcon([&] {
        QPixmap pm(36, 36);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setFont(materialIconFont(30));
        // The colour follows from the value's name: values that begin with "delete" are drawn in
        // the error colour, so a new destructive entry should keep that prefix.
        p.setPen(value.startsWith(QLatin1String("delete")) ? theme.scheme.error : onSurfaceVariantOf(theme));
        p.drawText(pm.rect(), Qt::AlignCenter, materialIconText(icon));
        return QIcon(pm);
      }());
    }
    return a;
  };
  if (manager && write) add(kit::icons::checkBox, l(tx::multiSelect), QStringLiteral("multiSelect"));
  add(kit::icons::sortByAlpha, l(tx::showAlphabetFilter), QStringLiteral("alphabetBar"), f_.showAlphabetBar);
  if (admin && write)
    add(kit::icons::merge, l(tx::duplicateDetection), QStringLiteral("duplicateMode"), duplicateMode_);
  // The exports write the listed players, so they are offered only while the filters leave at
  // least one.
  const bool exports = manager && !listed_.empty();
  // Looks at all players, not the listed ones, because the deletion covers the organisation's
  // guests regardless of the filters.
  const bool anyGuest = admin && write && std::any_of(all_.begin(), all_.end(), [](const db::Player& p) {
                          return p.isGuest.value_or(false);
                        });
  // Only a guest that was also generated automatically counts, so this entry appears only together
  // with the one for all guests.
  const bool anyAuto = admin && write && std::any_of(all_.begin(), all_.end(), [](const db::Player& p) {
                         return p.isGuest.value_or(false) && p.autoGenerated.value_or(false);
                       });
  if (exports || anyGuest || anyAuto) menu->addSeparator();
  if (exports) {
    add(kit::icons::pdf, l(tx::pdfExport), QStringLiteral("exportPdf"));
    add(kit::icons::table, l(tx::masterCsv), QStringLiteral("exportCsv"));
  }
  if (anyGuest) add(kit::icons::luggage, l(tx::deleteGuests), QStringLiteral("deleteGuests"));
  if (anyAuto) add(kit::icons::robot, l(tx::deleteAutoGuests), QStringLiteral("deleteAutoGuests"));
  return menu;
}

// Runs the action behind a menu value. The mode switches run on to the refresh at the end; the
// other branches return early because they refresh by themselves or open an export or a question
// first.
void PlayersTab::chooseMore(const QString& value) {
  if (value == QLatin1String("multiSelect")) {
    // Checked again although the menu already was, since the rights may have changed while it
    // stood open.
    if (!canWrite()) return;
    selectionMode_ = true;
    selected_.clear();
  } else if (value == QLatin1String("alphabetBar")) {
    toggleAlphabetBar();
    return;
  } else if (value == QLatin1String("duplicateMode")) {
    if (!canWrite()) return;
    duplicateMode_ = !duplicateMode_;
    // Selection works on list rows, which this mode replaces, so entering it drops the selection.
    if (duplicateMode_) {
      selectionMode_ = false;
      selected_.clear();
    }
  } else if (value == QLatin1String("exportPdf")) {
    return exportPdf();
  } else if (value == QLatin1String("exportCsv")) {
    return exportCsv();
  } else if (value == QLatin1String("deleteGuests")) {
    return deleteAllGuests();
  } else if (value == QLatin1String("deleteAutoGuests")) {
    return deleteAutoGuests();
  }
  refresh();
}

// ---- filters ----

void PlayersTab::setQuery(const QString& q) {
  f_.query = q;
  // The field calls this method on input, and other callers may set the query too. Writing the
  // text only when it differs keeps the two from calling each other in a circle and leaves the
  // cursor alone while typing.
  if (search_->text() != q) search_->setText(q);
  // Refreshes at once instead of through scheduleRefresh, so the list is up to date when the call
  // returns.
  refresh();
}

void PlayersTab::setGenderFilter(std::optional<QString> g) {
  f_.gender = g;
  ctx_.c().listFiltersControllerProvider().setPlayersGender(g);
  scheduleRefresh();
}

void PlayersTab::setGuestFilter(std::optional<bool> g) {
  f_.guest = g;
  // The stored form has three named states: unset becomes all, true yes and false no.
  ctx_.c().listFiltersControllerProvider().setPlayersGuest(!g ? TriState::all : (*g ? TriState::yes : TriState::no));
  scheduleRefresh();
}

void PlayersTab::setHomeTownFilter(std::optional<QString> town) {
  // Unlike most filters here, the town is kept only in f_ and not written to the stored filters.
  f_.homeTown = town;
  scheduleRefresh();
}

void PlayersTab::setActivityFilter(std::optional<bool> a) {
  f_.activity = a;
  ctx_.c().listFiltersControllerProvider().setPlayersActivity(!a ? TriState::all : (*a ? TriState::yes : TriState::no));
  scheduleRefresh();
}

void PlayersTab::setClassFilter(std::optional<int> c) {
  f_.classFilter = c;
  ctx_.c().listFiltersControllerProvider().setPlayersClass(c);
  scheduleRefresh();
}

void PlayersTab::setShowDeactivated(bool on) {
  f_.showDeactivated = on;
  ctx_.c().listFiltersControllerProvider().setPlayersDeactivated(on);
  scheduleRefresh();
}

void PlayersTab::setHideAuto(bool on) {
  f_.hideAuto = on;
  ctx_.c().listFiltersControllerProvider().setPlayersHideAuto(on);
  scheduleRefresh();
}

// Both group switches are stored as one value, so this is called after the two flags have been
// settled.
void PlayersTab::storeGroup() { ctx_.c().listFiltersControllerProvider().setPlayersGroup(f_.storedGroup()); }

void PlayersTab::toggleGroupByTown() {
  f_.groupByTown = !f_.groupByTown;
  // At most one grouping is on at a time: switching one on switches the other off, while switching
  // it off leaves the list ungrouped.
  if (f_.groupByTown) f_.groupByClass = false;
  storeGroup();
  scheduleRefresh();
}

void PlayersTab::toggleGroupByClass() {
  f_.groupByClass = !f_.groupByClass;
  if (f_.groupByClass) f_.groupByTown = false;
  storeGroup();
  scheduleRefresh();
}

void PlayersTab::toggleAlphabetBar() {
  f_.showAlphabetBar = !f_.showAlphabetBar;
  // Hiding the bar also drops the chosen letter, since there would be no chip left to clear it
  // with.
  if (!f_.showAlphabetBar) f_.selectedLetter.reset();
  ctx_.c().listFiltersControllerProvider().setPlayersAlphabetBar(f_.showAlphabetBar);
  scheduleRefresh();
}

void PlayersTab::selectLetter(const QString& letter) {
  // A second tap on the chosen letter clears it.
  if (f_.selectedLetter && *f_.selectedLetter == letter) f_.selectedLetter.reset();
  else f_.selectedLetter = letter;
  scheduleRefresh();
}

// ---- selection ----

void PlayersTab::toggleSelect(const QString& playerId) {
  // Outside selection mode the call is ignored, so selected_ cannot fill up unseen.
  if (!selectionMode_) return;
  if (selected_.contains(playerId)) selected_.removeAll(playerId);
  else selected_.push_back(playerId);
  // Neither the players nor the filters have changed, so a full refresh is not needed: the bar is
  // rebuilt and the rows are touched to show their new state.
  rebuildSelectionBar();
  model_->touchAll();
}

void PlayersTab::exitSelectionMode() {
  selectionMode_ = false;
  selected_.clear();
  scheduleRefresh();
}

// Works on the listed players only and leaves chosen ones that a filter hides. With A and B listed
// and A and a hidden X chosen, the first call gives A, X, B; the next finds all listed ones chosen
// and leaves X.
void PlayersTab::selectAllVisible() {
  // Decided once before the loop, because the loop changes the selection it is based on.
  const bool all = !listed_.empty() && std::all_of(listed_.begin(), listed_.end(),
                                                   [this](const db::Player& p) { return selected_.contains(p.id); });
  for (const auto& p : listed_) {
    if (all) selected_.removeAll(p.id);
    else if (!selected_.contains(p.id)) selected_.push_back(p.id);
  }
  rebuildSelectionBar();
  model_->touchAll();
}

// ---- opening ----

void PlayersTab::openEditor(const std::optional<db::Player>& player) {
  // Without write access only the own player may be opened from the profile; here nothing opens.
  if (!canWrite()) return;
  pushPlayerEditor(this, ctx_, player, {});
}

void PlayersTab::openQuickAdd() {
  if (!canWrite()) return;
  showQuickAddPlayersDialog(this, ctx_.c(), {});
}

void PlayersTab::openGroups() {
  // The toolbar offers this to managers only; the test here covers a role that changed before the
  // toolbar was rebuilt.
  if (!isManagerRole(effectiveRole(ctx_.c()))) return;
  masterdataPlatform().pushPage(this, new PlayerGroupsScreen(ctx_), {});
}

// ---- bulk actions ----

void PlayersTab::deleteSelected() {
  // A copy, so the question's number and the deletion speak of the same players even if the
  // selection changes while the dialog is open.
  const QStringList ids = selected_;
  if (ids.isEmpty() || !canWrite()) return;
  const auto& l = mdL10n();
  QPointer<PlayersTab> self(this);
  QPointer<QWidget> messenger(this);
  confirm(this, QStringLiteral("DeleteSelectionDialog"), l(tx::deleteSelection),
          l.plural(int64_t(ids.size()), tx::deleteSelectionQuestionOne, tx::deleteSelectionQuestion).arg(ids.size()),
          l(tx::deleteButton), true, [self, messenger, ids](bool yes) {
            if (!yes || !self) return;
            guarded(messenger, [&] {
              // Rights can be withdrawn while the question is showing, so they are checked again
              // right before deleting.
              if (!self->canWrite()) return;
              // Players are deleted one by one. An exception leaves the block at that point:
              // earlier deletions are not undone here, selection mode stays on and no success
              // message appears.
              for (const auto& id : ids)
                masterDataProviders(self->ctx_.c()).playersRepositoryProvider().deletePlayer(id);
              self->exitSelectionMode();
              showSuccess(messenger,
                          mdL10n().countPlural(ids.size(), tx::playerDeletedSuffixOne, tx::playersDeletedSuffix));
            });
          });
}

// Adds the chosen players to a group picked in a dialog. Despite the name, nothing here takes them
// out of the groups they are already in.
void PlayersTab::moveSelectedToGroup() {
  const QStringList ids = selected_;
  auto& c = ctx_.c();
  const auto org = currentOrgId(c);
  if (ids.isEmpty() || !org || !canWrite()) return;
  // Read now: the watched groups may not have arrived yet.
  std::vector<PlayerGroupWithMembers> groups;
  guarded(this, [&] { groups = masterDataProviders(c).playerGroupsRepositoryProvider().groups(*org); });
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  QPointer<PlayersTab> self(this);
  QPointer<QWidget> messenger(this);
  showAppDialogAsync<int>(
      this,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("PickPlayerGroupDialog"));
        AppDialog* dp = &d;
        return buildPickPlayerGroupList(groups, theme, l, [dp](int i) { dp->finish(i); });
      },
      [self, messenger, groups, ids, org](std::optional<int> index) {
        // The index refers to the captured copy of the groups, the same ones the dialog listed.
        // Closing the dialog without a choice gives no index.
        if (!self || !index || *index < 0 || *index >= int(groups.size())) return;
        const auto& g = groups[size_t(*index)];
        guarded(messenger, [&] {
          if (!self->canWrite()) return;
          // setMembers is handed the whole member list, so the present members come first and only
          // missing ids are added: a group of a and b with b and c chosen becomes a, b, c.
          QStringList members(g.memberIds.begin(), g.memberIds.end());
          for (const auto& id : ids)
            if (!members.contains(id)) members << id;
          masterDataProviders(self->ctx_.c()).playerGroupsRepositoryProvider().setMembers(g.group.id, *org, members);
          self->exitSelectionMode();
          const auto& l = mdL10n();
          showSuccess(messenger,
                      QString::number(ids.size()) + l(tx::addedToGroupA) + g.group.name + l(tx::addedToGroupB));
        });
      });
}

void PlayersTab::deleteAllGuests() { deleteGuests(false); }
void PlayersTab::deleteAutoGuests() { deleteGuests(true); }

// Serves both menu entries. The guests are read first, so that the question can name their number
// and an empty result ends with a message instead of a question.
void PlayersTab::deleteGuests(bool autoOnly) {
  auto& c = ctx_.c();
  const auto org = currentOrgId(c);
  if (!org || !isAdminRole(effectiveRole(c)) || !canWrite()) return;
  const auto& l = mdL10n();
  QPointer<QWidget> messenger(this);
  std::vector<db::Player> guests;
  guarded(messenger, [&] { guests = masterDataProviders(c).playersRepositoryProvider().deletableGuests(*org); });
  // Keeps only the automatically generated guests; an unset mark counts as not generated.
  if (autoOnly)
    guests.erase(std::remove_if(guests.begin(), guests.end(),
                                [](const db::Player& p) { return !p.autoGenerated.value_or(false); }),
                 guests.end());
  if (guests.empty()) {
    showInfo(messenger, l(tx::noGuestsToDelete));
    return;
  }
  const int n = int(guests.size());
  // In some languages the "one" category covers other numbers too, such as 21 in Russian. The
  // singular text carries no number, so it is used for exactly one guest.
  const QString question = l.pluralCategory(n) == PluralCategory::one && n == 1
                               ? l(tx::guestsQuestionOne)
                               : QString::number(n) + l(tx::guestsQuestionOther);
  QPointer<PlayersTab> self(this);
  QStringList ids;
  for (const auto& g : guests) ids << g.id;
  confirm(this, QStringLiteral("DeleteGuestsDialog"), autoOnly ? l(tx::deleteAutoGuests) : l(tx::deleteGuests),
          question, l(tx::deleteButton), true, [self, messenger, ids, autoOnly, org](bool yes) {
            if (!yes || !self) return;
            guarded(messenger, [&] {
              if (!self->canWrite()) return;
              auto& repo = masterDataProviders(self->ctx_.c()).playersRepositoryProvider();
              int deleted = 0;
              // The two ways differ in what they delete. Generated guests go by the ids read
              // before the question, while for all guests the repository picks them at the time of
              // the answer, so its count may differ from the one in the question.
              if (autoOnly) {
                for (const auto& id : ids) repo.deletePlayer(id);
                deleted = int(ids.size());
              } else {
                deleted = repo.deleteAllGuests(*org);
              }
              const auto& l = mdL10n();
              if (deleted == 0) showInfo(messenger, l(tx::guestsDeletedZero));
              else
                showSuccess(messenger, deleted == 1 ? l(tx::guestsDeletedOne)
                                                    : QString::number(deleted) + l(tx::guestsDeletedSuffix));
            });
          });
}

// Asks first and then merges the given records into the kept one. The test of merging_ refuses a
// new question while a merge is running.
void PlayersTab::confirmAndMerge(const db::Player& keep, const std::vector<db::Player>& merge) {
  if (merge.empty() || merging_ || !canWrite()) return;
  const auto& l = mdL10n();
  QPointer<PlayersTab> self(this);
  QPointer<QWidget> messenger(this);
  QStringList ids;
  for (const auto& p : merge) ids << p.id;
  const QString text = QString::number(merge.size()) + l(tx::mergeTextA) + dupGroupName(keep) + l(tx::mergeTextB) +
                       QStringLiteral("\n\n") + l(tx::mergeLadder);
  confirm(this, QStringLiteral("MergeDialog"), l(tx::mergeTitle), text, l(tx::merge), false,
          [self, messenger, keep, ids](bool yes) {
            if (!yes || !self) return;
            // Raised before the refresh, which passes it to the duplicate list: its key changes
            // and the page is rebuilt with all merge buttons disabled.
            self->merging_ = true;
            self->refresh();
            try {
              if (self->canWrite()) {
                masterDataProviders(self->ctx_.c()).playersRepositoryProvider().mergePlayers(keep.id, ids);
                showSuccess(messenger, mdL10n()(tx::merged));
              }
            } catch (const StateError& e) {
              const QString msg = e.message();
              // This one conflict has a text of its own; other state errors get the general
              // friendly wording.
              showError(messenger, msg == QLatin1String("merge_user_conflict") ? mdL10n()(tx::mergeUserConflict)
                                                                               : friendlyError(mdL10n(), e));
            } catch (const std::exception& e) {
              reportFailure(messenger, e);
            }
            if (self) {
              // Reached after success and after both kinds of caught error alike, so a failed
              // merge does not leave the buttons disabled. The refresh then builds the groups from
              // the current players.
              self->merging_ = false;
              self->refresh();
            }
          });
}

// ---- exports ----

void PlayersTab::exportPdf() {
  const auto& l = mdL10n();
  QPointer<QWidget> messenger(this);
  try {
    PdfPlayersArgs args;
    args.delivery = PdfDeliveryLabels::standard(l.language());
    args.locale = l.localeName();
    args.labels =
        PdfPlayersLabels::forLanguage(l.language(), playerPdfCountLine(int(listed_.size()), int(all_.size()), l));
    for (const auto& p : listed_) {
      const auto r = playerPdfRow(p, l);
      args.rows.push_back(PdfPlayerRow{r.name, r.info, r.email, r.phone});
    }
    account::whenFinished<void>(PdfExportService::exportPlayers(this, std::move(args)), nullptr,
                                [messenger](QFuture<void> f) {
                                  try {
                                    // The future has already finished, so this does not block; the
                                    // call is there because it throws again any exception the
                                    // export ended with.
                                    f.waitForFinished();
                                  } catch (const std::exception& e) {
                                    showError(messenger, mdL10n()(tx::pdfFailedPrefix) + friendlyError(mdL10n(), e));
                                  }
                                });
  } catch (const std::exception& e) {
    showError(messenger, l(tx::pdfFailedPrefix) + friendlyError(l, e));
  }
}

// Like the PDF, this takes the filtered list and not all players.
void PlayersTab::exportCsv() { exportPlayersMasterCsv(this, mdL10n(), listed_); }

}  // namespace kx::masterdata

#include "moc_players_tab.cpp"
