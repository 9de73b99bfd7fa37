/*
 * Lets the user pick one or several players from a fixed list of candidates, or create a new one,
 * and returns the chosen ids. Search text and filters flow into filter_, and refresh derives
 * everything visible from filter_ and selection_: the rows, the ticks, the title and the buttons.
 * Code that changes one of these two therefore has to end in refresh. A plain tap finishes the
 * dialog with that one player, while a long press switches to choosing several, where taps toggle
 * and the add button finishes. The gender, guest, group and town filters are also stored in the
 * list filters controller, from which the next dialog starts.
 */
#include "features/turnier/add_participant_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "shared/text/friendly_error.h"
#include "core/db/display_names.h"
#include "core/providers/masterdata_providers.h"
#include "core/repositories/player_groups_repository.h"
#include "core/settings/list_filters_controller.h"
#include "shared/masterdata/masterdata_host.h"
#include "shared/masterdata/player_pick_list.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_dialog_texts.h"
#include "l10n/texts/turnier_registration_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/flow_layout.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/segmented_choice.h"
#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace rt = texts::turnierRegistration;
namespace dt = texts::turnierDialogs;
using kit::l10n;

namespace {

// The filter keeps the guest choice as an optional, the settings as a TriState; none and `all`
// both mean that the filter is off. toTri is the exact inverse.
std::optional<bool> fromTri(TriState t) {
  if (t == TriState::yes) return true;
  if (t == TriState::no) return false;
  return std::nullopt;
}
TriState toTri(std::optional<bool> b) {
  if (!b) return TriState::all;
  return *b ? TriState::yes : TriState::no;
}

}  // namespace

// Keeps the order of the candidates. A filter that is not set lets everyone through, and those
// that are set must all hold.
std::vector<db::Player> addParticipantMatches(const std::vector<db::Player>& candidates, const AddParticipantFilter& f,
                                              const PlayerGroupsByPlayer& groupsByPlayer) {
  QHash<QString, std::vector<QString>> groupIds;
  // The group ids per player are collected just when a group is chosen, since nothing else needs
  // them.
  if (f.group)
    for (auto it = groupsByPlayer.begin(); it != groupsByPlayer.end(); ++it)
      for (const auto& g : it.value()) groupIds[it.key()].push_back(g.id);
  std::vector<db::Player> out;
  for (const auto& p : candidates) {
    if (!db::PlayerDisplayName::matchesQuery(p, f.query)) continue;
    // A player without a gender is compared as empty text, so choosing "m" or "f" leaves him out.
    if (f.gender && p.gender.value_or(QString()) != *f.gender) continue;
    // A player without a guest mark counts as a member: he shows under false and not under true.
    if (f.guest && p.isGuest.value_or(false) != *f.guest) continue;
    // Trimmed like the town list built in the constructor, so a stored " Bonn " is found under
    // "Bonn". The comparison is exact, including upper and lower case.
    if (f.town && p.homeTown.value_or(QString()).trimmed() != *f.town) continue;
    if (!playerMatchesGroupFilter(p.id, f.group, groupIds)) continue;
    out.push_back(p);
  }
  return out;
}

QString addParticipantTitle(const db::Player& p) {
  const QString formal = db::PlayerDisplayName::formalName(p).trimmed();
  const QString nick = p.nickname.value_or(QString()).trimmed();
  // Without a formal name the nickname stands alone, and without that the general display name is
  // used.
  if (formal.isEmpty()) return nick.isEmpty() ? db::PlayerDisplayName::displayName(p) : nick;
  // The nickname is added in brackets unless it just repeats the first name: first name "Anna"
  // with nickname "anna" shows no bracket. This also covers players created from a nickname alone,
  // whose first name is that nickname.
  if (!nick.isEmpty() && nick.compare(p.firstName.trimmed(), Qt::CaseInsensitive) != 0)
    return formal + QStringLiteral(" (") + nick + QLatin1Char(')');
  return formal;
}

std::optional<NewPlayer> newPlayerFromForm(const QString& first, const QString& last, const QString& nick,
                                           const std::optional<QString>& gender, const QString& town,
                                           const QString& organizationId) {
  const QString f = first.trimmed(), l = last.trimmed(), n = nick.trimmed(), t = town.trimmed();
  // Needs either first and last name or a nickname: "Anna" alone gives none, "Anna" with "Meyer"
  // or just the nickname "Bo" is enough. The create button is enabled by this same test.
  if (!((!f.isEmpty() && !l.isEmpty()) || !n.isEmpty())) return std::nullopt;
  NewPlayer p;
  // A missing first name is filled with the nickname, so it is never empty here: the check above
  // guarantees one of the two.
  p.firstName = f.isEmpty() ? n : f;
  p.lastName = l;
  p.organizationId = organizationId;
  if (!n.isEmpty()) p.nickname = n;
  p.gender = gender;
  // Blank optional fields stay unset instead of being stored as empty text.
  if (!t.isEmpty()) p.homeTown = t;
  return p;
}

// Builds the widgets once and fills them at the end. The dialog outlives this call as dialog_, a
// reference that the buttons and taps use to deliver the result.
AddParticipantDialog::AddParticipantDialog(AppDialog& dialog, providers::ProviderContainer& c,
                                           std::vector<db::Player> candidates)
    : dialog_(dialog), c_(c), candidates_(std::move(candidates)) {
  setObjectName(QStringLiteral("AddParticipantDialog"));
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  auto& md = providers::masterDataProviders(c_);
  // Groups and memberships are read once, as they stand on opening, and fall back to empty while
  // no value is there. Later changes do not reach this dialog.
  groups_ = md.playerGroupsStreamProvider()->value().valueOr({});
  byPlayer_ = md.playerGroupsByPlayerProvider()->value().valueOr({});
  // The set drops duplicates and sorts the towns, so the dropdown lists each once.
  std::set<QString> towns;
  for (const auto& p : candidates_) {
    const QString t = p.homeTown.value_or(QString()).trimmed();
    if (!t.isEmpty()) towns.insert(t);
  }
  for (const auto& t : towns) towns_ << t;
  const auto& kept = c_.listFiltersControllerProvider();
  // The filters start from what was last kept; the search text is not stored and starts empty.
  filter_.gender = kept.addPlayersGender();
  filter_.guest = fromTri(kept.addPlayersGuest());
  filter_.group = kept.addPlayersGroup();
  filter_.town = kept.addPlayersTown();

  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::m);
  title_ = kit::text(l(rt::addPlayer), theme.text.headlineSmall, theme, &ColorScheme::onSurface, false, this);
  title_->setObjectName(QStringLiteral("addParticipantTitle"));
  col->addWidget(title_);
  search_ = new SearchField(
      l(rt::searchByName),
      [this](const QString& q) {
        filter_.query = q;
        refresh();
      },
      theme, l, this);
  search_->setObjectName(QStringLiteral("addParticipantSearch"));
  // Enter takes the one player the search leaves (while choosing several, it ticks him).
  connect(search_->edit(), &QLineEdit::returnPressed, this, [this] {
    // With several matches or none, Enter does nothing, so it cannot pick a player by chance.
    if (shown_.size() == 1) tap(0);
  });
  col->addWidget(search_);
  filtersBox_ = new QWidget(this);
  filters_ = new FlowLayout(Spacing::s, Spacing::s, filtersBox_);
  filters_->setContentsMargins(0, 0, 0, 0);
  col->addWidget(filtersBox_);
  body_ = new QStackedWidget(this);
  // makePickList also fills model_, which refresh needs for the rows.
  list_ = kx::makePickList(body_, QStringLiteral("addParticipantList"), theme, &model_);
  body_->addWidget(list_);
  empty_ = kit::muted(l(rt::noMatches), theme, true, body_);
  empty_->setObjectName(QStringLiteral("addParticipantEmpty"));
  empty_->setAlignment(Qt::AlignCenter);
  body_->addWidget(empty_);
  col->addWidget(body_, 1);
  kit::setKeyItemField(list_, search_->edit());
  // The row: "Neuer Spieler" while none is chosen, else select-all and the add button.
  newPlayer_ = dialog_.addAsideButton(l(rt::newPlayer), [this] { createPlayer(); });
  newPlayer_->setObjectName(QStringLiteral("addParticipantNewPlayer"));
  toggleAll_ = dialog_.addAsideButton(l(rt::selectAll), [this] { toggleAllShown(); });
  toggleAll_->setObjectName(QStringLiteral("addParticipantSelectAll"));
  dialog_.addButton(l(rt::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("addParticipantCancel"));
  // The selection is read when the button is pressed, not when it is built, so later ticks are
  // included.
  add_ = dialog_.addButton(l(rt::addChosen), AppDialog::Button::primary,
                           [this] { dialog_.finish(QVariant::fromValue(selection_)); });
  add_->setObjectName(QStringLiteral("addParticipantAdd"));
  dialog_.placeButtonRow(col);

  // A press held for 500 ms starts choosing several; its release is no tap.
  hold_.setSingleShot(true);
  hold_.setInterval(500);
  connect(&hold_, &QTimer::timeout, this, [this] {
    if (pressedRow_ < 0) return;
    // Tells the clicked handler that this press has already been dealt with. Without it the
    // release would toggle the player off again.
    held_ = true;
    longPress(pressedRow_);
  });
  // Each press starts afresh: it notes the row, forgets an earlier hold and restarts the timer.
  connect(list_, &QListView::pressed, this, [this](const QModelIndex& i) {
    pressedRow_ = i.row();
    held_ = false;
    hold_.start();
  });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& i) {
    hold_.stop();
    // The press state is copied and reset before tap runs, because tap may finish the dialog.
    const bool wasHeld = held_;
    held_ = false;
    pressedRow_ = -1;
    if (!wasHeld) tap(i.row());
  });
  // Both run last, since refresh touches the list, the title and the buttons created above.
  rebuildFilters();
  refresh();
}

// A 1000 x 800 window gives min(900, 560, 920) = 560 wide and min(640, 620) = 620 high. The lower
// bounds of 280 and 320 win over the window: at 300 wide the limits allow 220, but the dialog
// becomes 280.
void AddParticipantDialog::fitTo(const QSize& window) {
  const int w = std::min({int(window.width() * 0.9), 560, window.width() - 2 * 16 - 48});
  const int h = std::max(320, std::min(int(window.height() * 0.8), window.height() - 180));
  setFixedSize(std::max(280, w), h);
}

void AddParticipantDialog::tap(int row) {
  // Also guards the Enter key and rows that no longer exist after the list got shorter.
  if (row < 0 || row >= int(shown_.size())) return;
  if (!selecting()) {
    // The result is a list even for one player, so the caller handles both ways of choosing alike.
    dialog_.finish(QVariant::fromValue(QStringList{shown_[size_t(row)].id}));
    return;
  }
  toggle(shown_[size_t(row)].id);
}

void AddParticipantDialog::longPress(int row) {
  if (row < 0 || row >= int(shown_.size())) return;
  const QString id = shown_[size_t(row)].id;
  // A long press only adds: on a player already chosen it changes nothing, unlike a tap.
  if (!selection_.contains(id)) selection_ << id;
  refresh();
}

void AddParticipantDialog::toggle(const QString& id) {
  if (selection_.contains(id)) selection_.removeAll(id);
  else selection_ << id;
  refresh();
}

// Works on the visible rows alone. With A chosen but filtered out and B and C visible, the first
// call gives A, B, C and the second leaves A.
void AddParticipantDialog::toggleAllShown() {
  // all_of is true for an empty list, hence the extra test for shown rows.
  const bool all = !shown_.empty() && std::all_of(shown_.begin(), shown_.end(),
                                                  [this](const db::Player& p) { return selection_.contains(p.id); });
  for (const auto& p : shown_) {
    if (all) selection_.removeAll(p.id);
    else if (!selection_.contains(p.id)) selection_ << p.id;
  }
  refresh();
}

void AddParticipantDialog::setGender(std::optional<QString> g) {
  filter_.gender = std::move(g);
  // Reads the member, because g has been moved from. The value is stored at once, so it is kept
  // even when the dialog is cancelled.
  c_.listFiltersControllerProvider().setAddPlayersGender(filter_.gender);
  rebuildFilters();
  refresh();
}
void AddParticipantDialog::setGuest(std::optional<bool> g) {
  filter_.guest = g;
  c_.listFiltersControllerProvider().setAddPlayersGuest(toTri(g));
  rebuildFilters();
  refresh();
}
void AddParticipantDialog::setGroup(std::optional<QString> g) {
  filter_.group = std::move(g);
  c_.listFiltersControllerProvider().setAddPlayersGroup(filter_.group);
  rebuildFilters();
  refresh();
}
void AddParticipantDialog::setTown(std::optional<QString> t) {
  filter_.town = std::move(t);
  c_.listFiltersControllerProvider().setAddPlayersTown(filter_.town);
  rebuildFilters();
  refresh();
}

// Builds the filter controls anew from filter_, so labels and highlights follow the current
// choice. The setters call this from within a control's own callback, which is why the old
// controls may not be deleted on the spot.
void AddParticipantDialog::rebuildFilters() {
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  while (auto* item = filters_->takeAt(0)) {
    if (auto* w = item->widget()) {
      // Out of the dialog at once (no lookup finds it), deleted once its
      // click has been handled.
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    // takeAt hands over the layout item, and deleting it does not delete the widget, which is
    // handled above.
    delete item;
  }
  // The "all" entry carries empty text, which the callback turns back into no filter; the town
  // dropdown works the same way.
  const QString g = filter_.gender.value_or(QString());
  std::vector<PlayerFilterDropdown::Entry> genders{{QVariant(QString()), l(dt::all)},
                                                   {QVariant(QStringLiteral("m")), l(dt::male)},
                                                   {QVariant(QStringLiteral("f")), l(dt::female)}};
  auto* gender = new PlayerFilterDropdown(
      kit::icons::gender, l(rt::genderLabel), QVariant(g),
      g == QLatin1String("m") ? std::optional<QString>(l(dt::male))
                              : (g == QLatin1String("f") ? std::optional<QString>(l(dt::female))
                                                         : std::optional<QString>(l(rt::genderLabel))),
      filter_.gender.has_value(), genders,
      [this](const QVariant& v) {
        const QString s = v.toString();
        setGender(s.isEmpty() ? std::nullopt : std::optional<QString>(s));
      },
      theme, filtersBox_);
  gender->setObjectName(QStringLiteral("addParticipantGender"));
  filters_->addWidget(gender);
  auto* guest = makeGuestMemberFilterChip(
      filter_.guest, [this](std::optional<bool> v) { setGuest(v); }, theme, AppLocalizations::of(), filtersBox_);
  guest->setObjectName(QStringLiteral("addParticipantGuest"));
  filters_->addWidget(guest);
  // makeGroupFilterChip may return null, and the bar then has no group control.
  if (auto* group = makeGroupFilterChip(
          groups_, filter_.group, [this](std::optional<QString> v) { setGroup(v); }, theme, AppLocalizations::of(),
          filtersBox_)) {
    group->setObjectName(QStringLiteral("addParticipantGroup"));
    filters_->addWidget(group);
  }
  // The town control shows only with towns; a kept town filters regardless.
  if (!towns_.isEmpty()) {
    std::vector<PlayerFilterDropdown::Entry> entries{{QVariant(QString()), l(dt::all)}, {QVariant(), QString(), true}};
    for (const QString& t : towns_) entries.push_back({QVariant(t), t});
    auto* town = new PlayerFilterDropdown(
        kit::icons::location, l(rt::residence), QVariant(filter_.town.value_or(QString())),
        std::optional<QString>(filter_.town.value_or(l(rt::residence))), filter_.town.has_value(), entries,
        [this](const QVariant& v) {
          const QString s = v.toString();
          setTown(s.isEmpty() ? std::nullopt : std::optional<QString>(s));
        },
        theme, filtersBox_);
    town->setObjectName(QStringLiteral("addParticipantTown"));
    filters_->addWidget(town);
  }
}

// Recomputes the visible players and brings the whole dialog in line with them. selection_ is left
// alone, so players hidden by a search or filter stay chosen and still count in the title and on
// the add button.
void AddParticipantDialog::refresh() {
  const auto& l = l10n();
  shown_ = addParticipantMatches(candidates_, filter_, byPlayer_);
  std::vector<kx::PickRow> rows;
  rows.reserve(shown_.size());
  for (const auto& p : shown_) {
    kx::PickRow r;
    r.player = p;
    r.title = addParticipantTitle(p);
    const QString town = p.homeTown.value_or(QString()).trimmed();
    // The note is set just for a town with text in it, trimmed as in the filter.
    if (!town.isEmpty()) r.note = town;
    r.active = p.active;
    rows.push_back(std::move(r));
  }
  model_->setRows(std::move(rows));
  auto* delegate = qobject_cast<kx::PlayerPickDelegate*>(list_->itemDelegate());
  if (delegate) {
    // The delegate asks selection_ while painting, so the ticks are not part of the rows. An empty
    // function switches the ticks off.
    if (selecting()) delegate->setCheckable([this](const QString& id) { return selection_.contains(id); });
    else delegate->setCheckable({});
  }
  // Ticks can change without any change to the rows, so the repaint is requested explicitly.
  list_->viewport()->update();
  body_->setCurrentWidget(shown_.empty() ? static_cast<QWidget*>(empty_) : list_);
  const int n = int(selection_.size());
  if (!selecting()) title_->setText(l(rt::addPlayer));
  else if (n == 1) title_->setText(l(rt::oneParticipant));
  else title_->setText(l.countPlural(n, rt::participantPostOne, rt::participantsPost));
  rebuildActions();
}

void AddParticipantDialog::rebuildActions() {
  const auto& l = l10n();
  const bool choosing = selecting();
  newPlayer_->setVisible(!choosing);
  toggleAll_->setVisible(choosing);
  add_->setVisible(choosing);
  // The remaining lines set up buttons that are hidden while not choosing several.
  if (!choosing) return;
  // The same test as in toggleAllShown, so the label names what the button will do.
  const bool all = !shown_.empty() && std::all_of(shown_.begin(), shown_.end(),
                                                  [this](const db::Player& p) { return selection_.contains(p.id); });
  toggleAll_->setText(all ? l(rt::deselectAll) : l(rt::selectAll));
  toggleAll_->setEnabled(!shown_.empty());
  // Counts the whole selection, including players the filter currently hides.
  add_->setText(l(rt::addChosen) + QStringLiteral(" (") + QString::number(selection_.size()) + QLatin1Char(')'));
  add_->setEnabled(!selection_.isEmpty());
}

void AddParticipantDialog::createPlayer() {
  // The second dialog runs inside this call, and this one may be gone when it returns. The guarded
  // pointer is checked before dialog_ is touched.
  QPointer<AddParticipantDialog> self(this);
  const auto id = showCreatePlayerDialog(this, c_);
  if (!self || !id) return;
  // The new player alone is the result; nobody has to be picked from the list afterwards.
  dialog_.finish(QVariant::fromValue(QStringList{*id}));
}

std::optional<QStringList> showAddParticipantDialog(QWidget* from, providers::ProviderContainer& c,
                                                    std::vector<db::Player> candidates) {
  auto ids = showAppDialog<QStringList>(from, [&](AppDialog& d) -> QWidget* {
    d.setObjectName(QStringLiteral("AddParticipantDialogWindow"));
    // The candidates are moved into the content, so this builder can run just once per call.
    auto* content = new AddParticipantDialog(d, c, std::move(candidates));
    content->fitTo(kx::windowSizeOf(from));
    return content;
  });
  // Cancelling and an empty choice both come back as none, so a returned list holds at least one
  // id.
  if (!ids || ids->isEmpty()) return std::nullopt;
  return ids;
}

std::optional<QString> showCreatePlayerDialog(QWidget* from, providers::ProviderContainer& c) {
  const auto org = c.currentOrganizationIdProvider().value().valueOr(std::nullopt);
  // A player needs an organization. Without a current one no dialog opens and the caller gets
  // none, as after cancelling.
  if (!org || org->isEmpty()) return std::nullopt;
  const QString orgId = *org;
  const auto& theme = currentAppTheme();
  const auto& l = l10n();
  return showAppDialog<QString>(from, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("CreatePlayerDialog"));
    w->setFixedWidth(360);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::m);
    col->addWidget(kit::text(l(rt::newPlayer), theme.text.headlineSmall, theme, &ColorScheme::onSurface, false, w));
    auto field = [w](const QString& hint, const QString& name) {
      auto* e = new QLineEdit(w);
      e->setPlaceholderText(hint);
      e->setObjectName(name);
      CapitalizeFirstLetter::install(e);
      return e;
    };
    auto* first = field(l(dt::firstName), QStringLiteral("newPlayerFirst"));
    auto* last = field(l(dt::lastName), QStringLiteral("newPlayerLast"));
    auto* nick = field(l(dt::nickname), QStringLiteral("newPlayerNick"));
    auto* town = field(l(rt::residence), QStringLiteral("newPlayerTown"));
    town->addAction(glyphIcon(kit::icons::city, theme.scheme.onSurfaceVariant), QLineEdit::LeadingPosition);
    auto* r1 = new QHBoxLayout;
    r1->addWidget(first);
    r1->addWidget(last);
    col->addLayout(r1);
    auto* r2 = new QHBoxLayout;
    r2->addWidget(nick, 1);
    // Shared, because the segment control writes the gender and the form reads it after this
    // builder has returned.
    auto gender = std::make_shared<std::optional<QString>>();
    auto* genderHost = new QWidget(w);
    genderHost->setObjectName(QStringLiteral("newPlayerGender"));
    auto* gh = new QHBoxLayout(genderHost);
    gh->setContentsMargins(0, 0, 0, 0);
    // A tap on the chosen segment clears the gender again.
    auto build = std::make_shared<std::function<void()>>();
    *build = [genderHost, gh, gender, build, &theme, &l] {
      while (auto* item = gh->takeAt(0)) {
        if (auto* x = item->widget()) x->deleteLater();
        delete item;
      }
      // Stays empty without a gender, so that neither segment is marked.
      std::optional<int> sel;
      if (*gender == QStringLiteral("m")) sel = 0;
      if (*gender == QStringLiteral("f")) sel = 1;
      // The control's callback holds the builder weakly and so does not keep it alive.
      std::weak_ptr<std::function<void()>> again = build;
      auto* seg = new SegmentedChoice(
          {{QStringLiteral("m"), 0, l(dt::male)}, {QStringLiteral("f"), 1, l(dt::female)}}, sel,
          [gender, again](int v) {
            const QString g = v == 0 ? QStringLiteral("m") : QStringLiteral("f");
            if (*gender == g) gender->reset();
            else *gender = g;
            // The rebuild waits for the event loop, so the control is not replaced while its own
            // callback is still running.
            if (auto b = again.lock()) QTimer::singleShot(0, [b] { (*b)(); });
          },
          theme, genderHost);
      gh->addWidget(seg);
    };
    (*build)();
    // The function stored in build holds a shared pointer to itself and would never be freed.
    // Emptying it when the host widget goes breaks that circle.
    QObject::connect(genderHost, &QObject::destroyed, [build] { *build = {}; });
    r2->addWidget(genderHost);
    col->addLayout(r2);
    col->addWidget(town);
    // Copies the field pointers, the shared gender and the organization id, and reads the fields
    // anew on each call.
    auto form = [=] {
      return newPlayerFromForm(first->text(), last->text(), nick->text(), *gender, town->text(), orgId);
    };
    d.addButton(l(rt::cancel), AppDialog::Button::plain)->setObjectName(QStringLiteral("newPlayerCancel"));
    auto* create = d.addButton(l(rt::createPlayer), AppDialog::Button::primary, [&d, &c, form, w] {
      const auto p = form();
      // Incomplete input leaves the dialog open.
      if (!p) return;
      try {
        const QString id = providers::masterDataProviders(c).playersRepositoryProvider().create(*p).result();
        // Reached just when the repository has returned an id. An exception skips it, shows the
        // error and leaves the dialog open with its input.
        d.finish(QVariant(id));
      } catch (const std::exception& e) {
        KugelixSnackBar::show(w, friendlyError(kit::l10n(), e), 4000, KugelixSnackBarKind::error);
      }
    });
    create->setObjectName(QStringLiteral("newPlayerCreate"));
    auto update = [create, form] { create->setEnabled(form().has_value()); };
    // Town and gender are not watched, because newPlayerFromForm does not need them to accept the
    // input.
    for (auto* e : {first, last, nick}) QObject::connect(e, &QLineEdit::textChanged, create, update);
    // Sets the first state: with all fields empty the create button starts disabled.
    update();
    return w;
  });
}

}  // namespace kx

#include "moc_add_participant_dialog.cpp"
