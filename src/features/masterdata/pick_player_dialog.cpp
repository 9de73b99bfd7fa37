#include "features/masterdata/pick_player_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/util/name_order.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/masterdata/player_pick_list.h"
#include "shared/widgets/key_list.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/masterdata_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kit_page.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/search_field.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"

namespace kx::masterdata {

// What a dialog's surface adds around its content and keeps free of the window's edges.
constexpr int kDialogChrome = 96;

namespace tx = texts::masterdata;

namespace {
// People read names in their language's order: "Özdemir" beside "Ott", not after "Zimmer".
void sortByCollatedListName(std::vector<db::Player>& players) {
  const QCollator collator = nameCollator();
  std::vector<std::pair<QString, size_t>> keys;
  keys.reserve(players.size());
  for (size_t i = 0; i < players.size(); ++i) keys.emplace_back(db::PlayerDisplayName::listName(players[i]), i);
  std::stable_sort(keys.begin(), keys.end(),
                   [&](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
  std::vector<db::Player> out;
  out.reserve(players.size());
  for (const auto& k : keys) out.push_back(std::move(players[k.second]));
  players = std::move(out);
}
}  // namespace

void sortByListName(std::vector<db::Player>& players) {
  std::vector<std::pair<QString, size_t>> keys;
  keys.reserve(players.size());
  for (size_t i = 0; i < players.size(); ++i) keys.emplace_back(db::PlayerDisplayName::listName(players[i]), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<db::Player> out;
  out.reserve(players.size());
  for (const auto& k : keys) out.push_back(std::move(players[k.second]));
  players = std::move(out);
}

// The collator sets case aside already.
void sortByLowerListName(std::vector<db::Player>& players) { sortByCollatedListName(players); }

bool inGroup(const GroupsByPlayer& groupsByPlayer, const QString& playerId, const std::optional<QString>& groupId) {
  if (!groupId) return true;
  const auto it = groupsByPlayer.constFind(playerId);
  if (it == groupsByPlayer.constEnd()) return false;
  return std::any_of(it->begin(), it->end(), [&](const db::PlayerGroup& g) { return g.id == *groupId; });
}

std::vector<db::Player> pickPlayerMatches(const std::vector<db::Player>& candidates, const PickPlayerQuery& q,
                                          const GroupsByPlayer& groupsByPlayer) {
  std::vector<db::Player> out;
  for (const auto& p : candidates) {
    if (!db::PlayerDisplayName::matchesQuery(p, q.search)) continue;
    if (q.guest && p.isGuest.value_or(false) != *q.guest) continue;
    if (!inGroup(groupsByPlayer, p.id, q.group)) continue;
    out.push_back(p);
  }
  return out;
}

PickPlayerDialog::PickPlayerDialog(AppDialog& dialog, const QString& title, std::vector<db::Player> candidates,
                                   QSet<QString> activeIds, std::vector<PlayerGroupWithMembers> groups,
                                   GroupsByPlayer groupsByPlayer)
    : dialog_(dialog),
      candidates_(std::move(candidates)),
      activeIds_(std::move(activeIds)),
      groups_(std::move(groups)),
      groupsByPlayer_(std::move(groupsByPlayer)) {
  setObjectName(QStringLiteral("PickPlayerDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  setFixedSize(kWidth, kHeight + 96);
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  auto* heading = new QLabel(title, this);
  heading->setFont(theme.text.headlineSmall.toFont(theme.fontFamily));
  heading->setWordWrap(true);
  col->addWidget(heading);

  search_ = new SearchField(
      l(tx::searchByName),
      [this](const QString& text) {
        query_.search = text;
        refresh();
      },
      theme, l, this);
  col->addWidget(search_);
  chipsBox_ = new QWidget(this);
  chips_ = new QHBoxLayout(chipsBox_);
  chips_->setContentsMargins(0, 0, 0, 0);
  chips_->setSpacing(Spacing::s);
  col->addWidget(chipsBox_);

  body_ = new QStackedWidget(this);
  list_ = makePickList(body_, QStringLiteral("PickPlayerList"), theme, &model_);
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) { pick(i.row()); });
  empty_ = new QLabel(l(tx::noMatches), body_);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setForegroundRole(QPalette::PlaceholderText);
  body_->addWidget(list_);
  body_->addWidget(empty_);
  col->addWidget(body_, 1);
  kit::setKeyItemField(list_, search_->edit());

  addCancelButton(dialog_);
  dialog_.placeButtonRow(col);
  rebuildChips();
  refresh();
  search_->edit()->setFocus();
}

void PickPlayerDialog::setGuestFilter(std::optional<bool> guest) {
  query_.guest = guest;
  rebuildChips();
  refresh();
}

void PickPlayerDialog::setGroupFilter(std::optional<QString> group) {
  query_.group = group && !group->isEmpty() ? group : std::nullopt;
  rebuildChips();
  refresh();
}

void PickPlayerDialog::rebuildChips() {
  const auto& theme = currentAppTheme();
  const auto& l = mdL10n();
  while (QLayoutItem* item = chips_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  QPointer<PickPlayerDialog> self(this);
  chips_->addWidget(makeGuestMemberFilterChip(
      query_.guest,
      [self](std::optional<bool> g) {
        if (self) self->setGuestFilter(g);
      },
      theme, l, chipsBox_));
  if (auto* g = makeGroupFilterChip(
          groups_, query_.group,
          [self](std::optional<QString> id) {
            if (self) self->setGroupFilter(id);
          },
          theme, l, chipsBox_))
    chips_->addWidget(g);
  chips_->addStretch(1);
}

void PickPlayerDialog::refresh() {
  shown_ = pickPlayerMatches(candidates_, query_, groupsByPlayer_);
  std::vector<PickRow> rows;
  rows.reserve(shown_.size());
  for (const auto& p : shown_) rows.push_back(PickRow{p, activeIds_.contains(p.id), std::nullopt});
  model_->setRows(std::move(rows));
  body_->setCurrentWidget(shown_.empty() ? static_cast<QWidget*>(empty_) : list_);
}

void PickPlayerDialog::pick(int row) {
  if (row < 0 || row >= int(shown_.size())) return;
  dialog_.finish(shown_[size_t(row)].id);
}

void withActivePlayerIds(QObject* context, providers::ProviderContainer& c, std::function<void(QSet<QString>)> then) {
  auto active = tournamentProviders(c).activePlayerIdsProvider();
  if (!active->value().isLoading()) {
    then(active->value().valueOr({}));
    return;
  }
  // Held until it answers; a failure counts as no active players.
  auto conn = std::make_shared<QMetaObject::Connection>();
  *conn =
      QObject::connect(active.get(), &providers::Observable::changed, context, [active, conn, then = std::move(then)] {
        if (active->value().isLoading()) return;
        QObject::disconnect(*conn);
        then(active->value().valueOr({}));
      });
}

void showPickPlayerDialog(QWidget* context, providers::ProviderContainer& c, const QString& title,
                          std::function<void(std::optional<db::Player>)> done,
                          std::function<bool(const db::Player&)> filter) {
  QPointer<QWidget> from(context);
  // Read at once: the database answers synchronously.
  std::vector<db::Player> players =
      providers::playersOfOrganization(masterDataProviders(c).playersRepositoryProvider().all(), currentOrgId(c));
  providers::ProviderContainer* cp = &c;
  withActivePlayerIds(context, c, [from, cp, title, done, filter, players = std::move(players)](QSet<QString> active) {
    if (!from) {
      if (done) done(std::nullopt);
      return;
    }
    auto groupsValue = masterDataProviders(*cp).playerGroupsStreamProvider();
    auto byPlayerValue = masterDataProviders(*cp).playerGroupsByPlayerProvider();
    const auto groups = groupsValue->value().valueOr({});
    const auto byPlayer = byPlayerValue->value().valueOr({});
    std::vector<db::Player> candidates;
    for (const auto& p : players)
      if (filter ? filter(p) : !p.deletedAt) candidates.push_back(p);
    sortByListName(candidates);
    auto byId = std::make_shared<std::vector<db::Player>>(candidates);
    showAppDialogAsync<QString>(
        from,
        [&](AppDialog& d) -> QWidget* {
          d.setObjectName(QStringLiteral("PickPlayerDialogWindow"));
          auto* content = new PickPlayerDialog(d, title, candidates, active, groups, byPlayer);
          // The list gives way on low windows; the dialog's padding stays.
          content->setFixedHeight(std::min(content->height(), windowSizeOf(from).height() - kDialogChrome));
          return content;
        },
        [done, byId](std::optional<QString> id) {
          if (!done) return;
          if (id)
            for (const auto& p : *byId)
              if (p.id == *id) return done(p);
          done(std::nullopt);
        });
  });
}

}  // namespace kx::masterdata

namespace kx::masterdata {
namespace {
// The screens of other areas pick a player through the kit's picker.
const bool registeredAsPicker = [] {
  kit::setDefaultPlayerPicker([](QWidget* from, providers::ProviderContainer& c, const QString& title,
                                 std::function<bool(const db::Player&)> filter,
                                 std::function<void(std::optional<db::Player>)> done) {
    showPickPlayerDialog(from, c, title, std::move(done), std::move(filter));
  });
  return true;
}();
}  // namespace
}  // namespace kx::masterdata

#include "moc_pick_player_dialog.cpp"
