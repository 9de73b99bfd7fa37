/*
 * Lets the user choose several existing players from a searchable, filterable list and returns
 * their ids. Search field and chips change `query_`, and `refresh` then derives everything visible
 * from it, the watched providers and `selection_`: chips, rows, empty text and button labels.
 * `shown_` holds the rows in the model's order, so a clicked row index leads to its player.
 * `selection_` is independent of the filters, so a chosen player stays chosen while hidden. The
 * dialog finishes with that list only if it is not empty.
 */
#include "features/masterdata/pick_existing_players_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/db/display_names.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/masterdata/player_pick_list.h"
#include "shared/widgets/key_list.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/dialog_room.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/icons.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"

namespace kx::masterdata {

namespace tx = texts::masterdata;

namespace {}  // namespace

// No filter lets everyone pass, and `noneValue` accepts only players whose town is missing or
// blank. Otherwise trimmed names are compared without regard to case, so the filter "Bonn" also
// finds " bonn ".
bool matchesHomeTown(const db::Player& p, const std::optional<QString>& filter, const QString& noneValue) {
  if (!filter) return true;
  const QString town = p.homeTown.value_or(QString()).trimmed();
  if (*filter == noneValue) return town.isEmpty();
  return town.compare(filter->trimmed(), Qt::CaseInsensitive) == 0;
}

// A player must pass every filter that is set; an unset one is skipped. The result is sorted at
// the end, whatever order the candidates came in.
std::vector<db::Player> pickExistingMatches(const std::vector<db::Player>& candidates, const PickExistingQuery& q,
                                            const QSet<QString>& activeIds, const GroupsByPlayer& groupsByPlayer) {
  std::vector<db::Player> out;
  for (const auto& p : candidates) {
    if (!db::PlayerDisplayName::matchesQuery(p, q.search)) continue;
    if (!matchesHomeTown(p, q.homeTown, kPickNoHomeTown)) continue;
    // Unset means both kinds. With `false`, a player found in `activeIds` gives true != false and
    // is skipped, which leaves the passive ones.
    if (q.active && activeIds.contains(p.id) != *q.active) continue;
    // A NULL guest flag counts as not being a guest.
    if (q.guest && p.isGuest.value_or(false) != *q.guest) continue;
    if (!inGroup(groupsByPlayer, p.id, q.group)) continue;
    out.push_back(p);
  }
  sortByLowerListName(out);
  return out;
}

// Takes hold of the providers first, then builds the widgets with the changing texts left empty.
// The closing `refresh` fills them in and needs all the widgets to exist.
PickExistingPlayersDialog::PickExistingPlayersDialog(AppDialog& dialog, providers::ProviderContainer& c,
                                                     QSet<QString> exclude)
    : dialog_(dialog), c_(c), exclude_(std::move(exclude)) {
  setObjectName(QStringLiteral("PickExistingPlayersDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  watch_ = new ProviderWatch(this, [this] { refresh(); });
  players_ = watch_->hold(masterDataProviders(c).currentOrgPlayersProvider());
  towns_ = watch_->hold(masterDataProviders(c).hometownsStreamProvider());
  active_ = watch_->hold(tournamentProviders(c).activePlayerIdsProvider());
  groups_ = watch_->hold(masterDataProviders(c).playerGroupsStreamProvider());
  byPlayer_ = watch_->hold(masterDataProviders(c).playerGroupsByPlayerProvider());
  // The id itself is not read in this class; a change of organisation merely triggers another
  // `refresh`.
  watch_->listen(&c.currentOrganizationIdProvider());

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  auto* heading = new QLabel(l(tx::addPlayerTitle), this);
  heading->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  col->addWidget(heading);
  search_ = new SearchField(
      l(tx::searchByName),
      [this](const QString& text) {
        // Sets the text directly rather than through `setQuery`, as the field already shows what
        // was typed.
        query_.search = text;
        refresh();
      },
      theme, l, this);
  col->addWidget(search_);
  chipsBox_ = new QWidget(this);
  chips_ = new FlowLayout(Spacing::s, Spacing::s, chipsBox_);
  col->addWidget(chipsBox_);

  auto* allRow = new QHBoxLayout;
  allRow->addStretch(1);
  selectAll_ = kit::makeButton(kit::ButtonKind::text, QString(),
                               {.parent = this, .look = kit::ButtonLook::toolkit, .pointer = false});
  selectAll_->setObjectName(QStringLiteral("SelectAllButton"));
  connect(selectAll_, &QPushButton::clicked, this, &PickExistingPlayersDialog::toggleAllShown);
  allRow->addWidget(selectAll_);
  col->addLayout(allRow);

  body_ = new QStackedWidget(this);
  // The list asks `selection_` through this callback, so the choice is not stored a second time in
  // the rows.
  list_ = makePickList(body_, QStringLiteral("PickExistingList"), theme, &model_,
                       [this](const QString& id) { return selection_.contains(id); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) {
    // `refresh` fills `shown_` and the model together, which makes the row number a valid index
    // into both. The range check covers an index that no longer fits.
    if (i.row() >= 0 && i.row() < int(shown_.size())) toggle(shown_[size_t(i.row())].id);
  });
  empty_ = new QLabel(body_);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setForegroundRole(QPalette::PlaceholderText);
  body_->addWidget(list_);
  body_->addWidget(empty_);
  col->addWidget(body_, 1);
  kit::setKeyItemField(list_, search_->edit());

  addCancelButton(dialog_);
  add_ = dialog_.addButton(QString(), AppDialog::Button::primary, [this] {
    if (!selection_.isEmpty()) dialog_.finish(selection_);
  });
  add_->setObjectName(QStringLiteral("AddButton"));
  dialog_.placeButtonRow(col);
  refresh();
  search_->edit()->setFocus();
}

// The height is the smaller of 80 % of the window and the window less 180, but at least 320, and
// the available room caps it last. A window 700 high gives min(560, 520) = 520; one 450 high gives
// min(360, 270) = 270, raised to 320 if the room allows.
void PickExistingPlayersDialog::fitTo(const QSize& window) {
  // The surface's padding stays inside the window.
  const QSize room = dialogContentRoom(window);
  const int w = std::min(int(window.width() * 0.9), room.width());
  const int h = std::min(room.height(), std::max(320, std::min(int(window.height() * 0.8), window.height() - 180)));
  setFixedSize(w, h);
}

// Ids stay in the order they were chosen; one removed and chosen again moves to the end.
void PickExistingPlayersDialog::toggle(const QString& playerId) {
  if (selection_.contains(playerId)) selection_.removeAll(playerId);
  else selection_.push_back(playerId);
  refresh();
}

// `query_` is replaced before the field is touched, so if the field reports the new text back, its
// callback stores the same value. Chip changes come through here as well and usually leave the
// search text alone.
void PickExistingPlayersDialog::setQuery(PickExistingQuery q) {
  query_ = std::move(q);
  if (search_->text() != query_.search) search_->setText(query_.search);
  refresh();
}

// Touches only the players shown. With A, B and C shown and A chosen, the first press adds B and C
// and the next removes all three; a chosen D hidden by a filter stays chosen throughout.
void PickExistingPlayersDialog::toggleAllShown() {
  const bool allChosen = !shown_.empty() && std::all_of(shown_.begin(), shown_.end(), [this](const db::Player& p) {
    return selection_.contains(p.id);
  });
  for (const auto& p : shown_) {
    if (allChosen) selection_.removeAll(p.id);
    else if (!selection_.contains(p.id)) selection_.push_back(p.id);
  }
  refresh();
}

void PickExistingPlayersDialog::rebuildChips() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  const auto towns = towns_->value().valueOr({});
  const auto groups = groups_->value().valueOr({});
  // Rebuilt only when what they show changed, so an open menu is not torn down.
  QString key = QString::number(towns.size()) + QLatin1Char('|') + QString::number(groups.size()) + QLatin1Char('|') +
                query_.homeTown.value_or(QStringLiteral("-")) + QLatin1Char('|') +
                (query_.active ? QString::number(*query_.active) : QStringLiteral("-")) + QLatin1Char('|') +
                (query_.guest ? QString::number(*query_.guest) : QStringLiteral("-")) + QLatin1Char('|') +
                query_.group.value_or(QStringLiteral("-"));
  // The names are part of the key because a renamed town or group leaves the counts unchanged.
  for (const auto& t : towns) key += QLatin1Char('|') + t.name;
  for (const auto& g : groups) key += QLatin1Char('|') + g.group.id + g.group.name;
  // The usual exit: `refresh` also runs for each letter typed and each player toggled, and neither
  // is part of the key.
  if (key == chipsKey_) return;
  chipsKey_ = key;
  // The layout item does not own its widget, so both are disposed of separately. The widget goes
  // by `deleteLater` because this can run inside a chip's own callback, by way of `setQuery` and
  // `refresh`; deleting it at once would destroy the object still executing.
  while (QLayoutItem* item = chips_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  // Cleared since the old chips are about to go; both stay null if no replacement is made below.
  homeTownChip_ = groupChip_ = nullptr;
  // The chip callbacks hold this guarded pointer, so one arriving after the dialog is gone does
  // nothing. Each changes a copy of the query and passes it to `setQuery`.
  QPointer<PickExistingPlayersDialog> self(this);
  auto update = [self](auto change) {
    if (!self) return;
    PickExistingQuery q = self->query_;
    change(q);
    self->setQuery(std::move(q));
  };
  chips_->addWidget(makeGuestMemberFilterChip(
      query_.guest, [update](std::optional<bool> g) { update([g](PickExistingQuery& q) { q.guest = g; }); }, theme, l,
      chipsBox_));
  groupChip_ = makeGroupFilterChip(
      groups, query_.group,
      [update](std::optional<QString> id) {
        // An empty id from the chip means no group filter and is stored as unset.
        update([id](PickExistingQuery& q) { q.group = id && !id->isEmpty() ? id : std::nullopt; });
      },
      theme, l, chipsBox_);
  if (groupChip_) chips_->addWidget(groupChip_);

  // The numbers match the menu entries below, and the callback maps them back: 0 clears the
  // filter, 1 stores true, 2 stores false.
  const int act = !query_.active ? 0 : (*query_.active ? 1 : 2);
  std::optional<QString> actLabel;
  if (query_.active) actLabel = *query_.active ? l(tx::active) : l(tx::passive);
  chips_->addWidget(new PlayerFilterDropdown(
      kit::icons::history, l(tx::activity), act, actLabel.value_or(l(tx::activity)), query_.active.has_value(),
      {{0, l(tx::activeAndPassive)}, {1, l(tx::active)}, {2, l(tx::passive)}},
      [update](const QVariant& v) {
        const int n = v.toInt();
        update([n](PickExistingQuery& q) { q.active = n == 0 ? std::nullopt : std::optional<bool>(n == 1); });
      },
      theme, chipsBox_));

  // Without any known town there is nothing to choose from, so the chip is left out and
  // `homeTownChip_` stays null.
  if (!towns.empty()) {
    std::vector<PlayerFilterDropdown::Entry> entries{
        {QString(), l(tx::allHomeTowns)}, {kPickNoHomeTown, l(tx::noHomeTown)}, {{}, {}, true}};
    for (const auto& t : towns) entries.push_back({t.name, t.name});
    QString face = l(tx::homeTown);
    if (query_.homeTown) face = *query_.homeTown == kPickNoHomeTown ? l(tx::noHomeTown) : *query_.homeTown;
    auto* chip = new PlayerFilterDropdown(
        kit::icons::city, l(tx::homeTown), query_.homeTown.value_or(QString()), face, query_.homeTown.has_value(),
        std::move(entries),
        [update](const QVariant& v) {
          const QString s = v.toString();
          // The entry for all home towns carries an empty value, which turns back into an unset
          // filter; `kPickNoHomeTown` is stored like a town and told apart in `matchesHomeTown`.
          update([s](PickExistingQuery& q) { q.homeTown = s.isEmpty() ? std::nullopt : std::optional<QString>(s); });
        },
        theme, chipsBox_);
    chip->setObjectName(QStringLiteral("HomeTownChip"));
    homeTownChip_ = chip;
    chips_->addWidget(chip);
  }
}

// Providers without data yet count as empty, so it can run at any stage of loading. `selection_`
// is only read here, never pruned.
void PickExistingPlayersDialog::refresh() {
  const auto& l = mdL10n();
  rebuildChips();
  std::vector<db::Player> candidates;
  for (auto& p : players_->value().valueOr({}))
    if (!exclude_.contains(p.id)) candidates.push_back(std::move(p));
  const QSet<QString> active = active_->value().valueOr({});
  shown_ = pickExistingMatches(candidates, query_, active, byPlayer_->value().valueOr({}));
  std::vector<PickRow> rows;
  rows.reserve(shown_.size());
  for (const auto& p : shown_) rows.push_back(PickRow{p, active.contains(p.id), p.homeTown});
  model_->setRows(std::move(rows));
  // Tells two empty cases apart: no candidates at all, also when `exclude_` covers every player or
  // none are loaded yet, and candidates that the query filters out.
  if (candidates.empty()) {
    empty_->setText(l(tx::noPlayersYet));
    body_->setCurrentWidget(empty_);
  } else if (shown_.empty()) {
    empty_->setText(l(tx::noMatches));
    body_->setCurrentWidget(empty_);
  } else {
    body_->setCurrentWidget(list_);
  }
  // The same test as in `toggleAllShown`, so the button's label names what a press will do.
  const bool allChosen = !shown_.empty() && std::all_of(shown_.begin(), shown_.end(), [this](const db::Player& p) {
    return selection_.contains(p.id);
  });
  selectAll_->setVisible(!shown_.empty());
  selectAll_->setText(allChosen ? l(tx::selectNone) : l(tx::selectAll));
  // Counts the whole selection, not just the visible part: with three chosen and two of them
  // filtered out it still reads "(3)".
  add_->setText(l(tx::addButton) + QStringLiteral(" (") + QString::number(selection_.size()) + QLatin1Char(')'));
  add_->setEnabled(!selection_.isEmpty());
}

// The content is sized from the window of `context` before it is handed to the dialog. The result
// passes through `noneWhenEmpty` on its way to `done`, which takes an optional list.
void showPickExistingPlayersDialog(QWidget* context, providers::ProviderContainer& c, QSet<QString> exclude,
                                   std::function<void(std::optional<QStringList>)> done) {
  showAppDialogAsync<QStringList>(
      context,
      [&](AppDialog& d) -> QWidget* {
        d.setObjectName(QStringLiteral("PickExistingPlayersDialogWindow"));
        auto* content = new PickExistingPlayersDialog(d, c, std::move(exclude));
        content->fitTo(windowSizeOf(context));
        return content;
      },
      noneWhenEmpty(std::move(done)));
}

}  // namespace kx::masterdata

#include "moc_pick_existing_players_dialog.cpp"
