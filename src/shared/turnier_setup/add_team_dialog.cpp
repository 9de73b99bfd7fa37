/*
 * Builds the dialog that enters or edits a team, either from free-text member rows or, when the
 * caller passes candidates, by picking from that list alone. Typed names are compared with the
 * known players on every change, and refresh() redraws each member card from its row. On saving, a
 * first pass settles which known player each row means, and a second pass writes changed genders
 * and creates guests for the names left over. The team itself is not stored here: it goes back to
 * the caller as a draft with the player ids. Pickers and questions run while the dialog is open,
 * so code that continues after one first checks that the dialog still exists.
 */
#include "shared/turnier_setup/add_team_dialog.h"
#include "shared/text/friendly_error.h"
#include "core/util/name_order.h"
#include "core/players/player_update.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/db/display_names.h"
#include "core/players/name_matcher.h"
#include "core/repositories/players_repository.h"
#include "shared/widgets/kit.h"
#include "shared/turnier_setup/random_teams.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_dialog_texts.h"
#include "shared/style/app_style.h"
#include "shared/text/form_rules.h"
#include "shared/widgets/dialog_room.h"
#include "shared/widgets/choice_chips.h"
#include "shared/widgets/form_widgets.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/name_choice_dialog.h"
#include "shared/widgets/player_avatar.h"
#include "shared/widgets/player_filters.h"
#include "shared/widgets/search_field.h"
#include "shared/widgets/widget_helpers.h"
#include "core/providers/masterdata_providers.h"
#include "shared/style/theme_scope.h"

namespace kx {

namespace dt = texts::turnierDialogs;

// One string for all rows, so that two states of the form can be compared at once. Ann Lee without
// a nickname and with gender f gives "Ann|Lee||f". Fields are trimmed, so a trailing blank does
// not count as a change, while swapping two members does.
QString membersSignature(const std::vector<MemberRowText>& rows) {
  QStringList parts;
  for (const auto& r : rows)
    parts << r.first.trimmed() + QLatin1Char('|') + r.last.trimmed() + QLatin1Char('|') + r.nick.trimmed() +
                 QLatin1Char('|') + r.gender.value_or(QString());
  return parts.join(QLatin1Char(';'));
}

// Builds a new matcher on each call, so the result always belongs to the list passed in. `skip`
// carries the ids that create() has already given to other rows.
NameFits matchPlayer(const MemberRowText& row, const std::vector<db::Player>& players, const QSet<QString>& skip) {
  return PlayerNameMatcher(players).match(row.first, row.last, row.nick, skip);
}

// Identifies the name a "someone else" answer was given for. The answer is stored as this key, so
// it lapses by itself once the row's name gives a different key.
QString typedRowKey(const MemberRowText& row) {
  return typedNameKey(row.first) + QLatin1Char('|') + typedNameKey(row.last) + QLatin1Char('|') +
         typedNameKey(row.nick);
}

// Formal name first, with the nickname in brackets only if it adds something: first name "Max"
// with nickname "max" gets no brackets, with nickname "Ace" it does. Without a formal name the
// nickname stands alone, and without that the display name.
QString playerLabel(const db::Player& p) {
  const QString n = p.nickname.value_or(QString()).trimmed();
  const QString f = db::PlayerDisplayName::formalName(p).trimmed();
  if (!f.isEmpty()) {
    if (!n.isEmpty() && n.toLower() != p.firstName.trimmed().toLower()) return f + QStringLiteral(" (") + n + ')';
    return f;
  }
  return n.isEmpty() ? db::PlayerDisplayName::displayName(p) : n;
}

namespace {

// The lines are joined as rich text, so names and towns are escaped first; a "<" in a name would
// otherwise be read as markup. A gender other than m or f adds no line.
QString playerTooltip(const db::Player& p) {
  const auto& l = kit::l10n();
  QStringList lines;
  lines << QStringLiteral("<b>") + playerLabel(p).toHtmlEscaped() + QStringLiteral("</b>");
  const QString town = p.homeTown.value_or(QString()).trimmed();
  if (!town.isEmpty()) lines << (l(dt::hometownLine) + QStringLiteral(": ") + town).toHtmlEscaped();
  lines << (p.isGuest.value_or(false) ? l(dt::guestPlayer) : l(dt::member));
  if (p.gender == QStringLiteral("m")) lines << l(dt::male);
  else if (p.gender == QStringLiteral("f")) lines << l(dt::female);
  if (p.playerNumber) lines << l(dt::playerNumber) + QStringLiteral(": ") + QString::number(*p.playerNumber);
  return lines.join(QStringLiteral("<br>"));
}

// The picker of one existing player: search, type, group and home-town filters.
std::optional<db::Player> pickExistingPlayer(QWidget* parent, std::vector<db::Player> offered,
                                             const std::vector<PlayerGroupWithMembers>& groups) {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  const QCollator names = nameCollator();
  // `offered` is this function's own copy, so sorting it leaves the caller's list alone. Equal
  // names keep the order they came in.
  std::stable_sort(offered.begin(), offered.end(), [&](const db::Player& a, const db::Player& b) {
    return names.compare(db::PlayerDisplayName::displayName(a), db::PlayerDisplayName::displayName(b)) < 0;
  });
  // Turned round from group to members into player to groups, so the group filter can look up each
  // player's groups directly.
  QHash<QString, std::vector<QString>> groupsByPlayer;
  for (const auto& g : groups)
    for (const QString& id : g.memberIds) groupsByPlayer[id].push_back(g.group.id);
  QStringList towns;
  for (const auto& p : offered) {
    // Towns are trimmed here and again when filtering, so "Ulm" and "Ulm " are one entry that
    // finds both players.
    const QString t = p.homeTown.value_or(QString()).trimmed();
    if (!t.isEmpty() && !towns.contains(t)) towns << t;
  }
  std::sort(towns.begin(), towns.end());
  return showAppDialog<db::Player>(parent, [&](AppDialog& d) -> QWidget* {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("ExistingPlayerPicker"));
    QWidget* win = parent ? parent->window() : nullptr;
    // In a window 400 px wide the picker takes 352, in one of 300 px it stops at 280; from 460 px
    // on it is 440.
    w->setFixedWidth(win && win->width() < 460 ? std::max(280, win->width() - 48) : 440);
    auto* col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::s);
    col->addWidget(kit::text(l(dt::existingPlayer), theme.text.headlineSmall, theme, &ColorScheme::onSurface, true, w));
    struct State {
      // Shared between the list, the filter chips and the search field, whose callbacks run long
      // after this builder function has returned.
      QString query;
      std::optional<bool> guest;
      std::optional<QString> group;
      std::optional<QString> town;
      std::optional<db::Player> single;  // the one player the filters leave, if just one
    };
    auto st = std::make_shared<State>();
    auto* filters = new QWidget(w);
    auto* fl = new QHBoxLayout(filters);
    fl->setContentsMargins(0, 0, 0, 0);
    auto* listHolder = new QWidget(w);
    auto* listCol = new QVBoxLayout(listHolder);
    listCol->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(w);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // One height whatever the filter leaves: picking the next member, the
    // dialog and its first rows stay where the last pick was.
    const QSize room = dialogContentRoom(win ? win->size() : QSize(800, 540));
    // With 540 px of room and a text scale of 1 the list gets 340 px. Larger text takes more away
    // for the header and filters, but the list never falls below 160 px.
    scroll->setFixedHeight(std::clamp(room.height() - int(200 * appTextScale()), 160, 440));
    scroll->setWidget(listHolder);
    // Held by shared pointers because the filter callbacks have to call both functions, including
    // the one that is building those callbacks.
    auto refill = std::make_shared<std::function<void()>>();
    auto refilters = std::make_shared<std::function<void()>>();
    *refill = [=, &d, &theme]() {
      kit::clearLayout(listCol);
      int shown = 0;
      // Forgotten before the rows are rebuilt, so that Enter cannot take a player whom the new
      // filter hides.
      st->single.reset();
      for (const auto& p : offered) {
        const QString q = st->query.trimmed().toLower();
        // The search looks at the display name only, ignoring case; town, guest status and group
        // have filters of their own.
        if (!q.isEmpty() && !db::PlayerDisplayName::displayName(p).toLower().contains(q)) continue;
        if (st->town && p.homeTown.value_or(QString()).trimmed() != *st->town) continue;
        // A player without a guest flag counts as a member, here as well as in the badge below.
        if (st->guest && p.isGuest.value_or(false) != *st->guest) continue;
        if (!playerMatchesGroupFilter(p.id, st->group, groupsByPlayer)) continue;
        ++shown;
        // The first match sets it and the second clears it again, so with two or more rows left
        // Enter picks nobody.
        st->single = shown == 1 ? std::optional<db::Player>(p) : std::nullopt;
        auto* row = new QPushButton(listHolder);
        row->setObjectName(QStringLiteral("existingPlayerRow"));
        row->setFlat(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(52);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
        h->addWidget(PlayerInitialsAvatar::forPlayer(p, 18, theme, PlayerPhotoSource::standard(), row));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(kit::text(playerLabel(p), theme.text.bodyLarge, theme, &ColorScheme::onSurface, false, row));
        const QString town = p.homeTown.value_or(QString()).trimmed();
        if (!town.isEmpty()) texts->addWidget(kit::muted(town, theme, false, row));
        h->addLayout(texts, 1);
        if (!p.isGuest.value_or(false)) {
          auto* badge = iconLabel(kit::icons::badge, 18, &ColorScheme::primary, theme, row);
          badge->setToolTip(kit::l10n()(dt::member));
          h->addWidget(badge);
        }
        // The click handler keeps its own copy of the player, as the loop variable is gone by the
        // time of the click.
        const db::Player picked = p;
        QObject::connect(row, &QPushButton::clicked, &d, [&d, picked] { d.finish(QVariant::fromValue(picked)); });
        listCol->addWidget(row);
      }
      if (shown == 0) listCol->addWidget(kit::muted(kit::l10n()(dt::noPlayersYet), theme, true, listHolder));
      listCol->addStretch(1);
    };
    *refilters = [=, &theme]() {
      kit::clearLayout(fl);
      fl->addWidget(makeGuestMemberFilterChip(
          st->guest,
          [=](std::optional<bool> g) {
            st->guest = g;
            // Rebuilding clears the layout that holds the chip now calling, so it waits until the
            // chip's callback has returned. With `filters` as context the call is dropped if the
            // picker closes first. The chips are rebuilt too because each is created with the
            // current choice.
            QTimer::singleShot(0, filters, [=] {
              (*refilters)();
              (*refill)();
            });
          },
          theme, kit::l10n(), filters));
      if (auto* g = makeGroupFilterChip(
              groups, st->group,
              [=](std::optional<QString> id) {
                st->group = id;
                QTimer::singleShot(0, filters, [=] {
                  (*refilters)();
                  (*refill)();
                });
              },
              theme, kit::l10n(), filters))
        fl->addWidget(g);
      if (!towns.isEmpty()) {
        std::vector<PlayerFilterDropdown::Entry> entries;
        // The invalid QVariant stands for no town: the callback below turns it back into an empty
        // filter.
        entries.push_back({QVariant(), kit::l10n()(dt::all), false});
        entries.push_back({QVariant(), QString(), true});
        for (const QString& t : towns) entries.push_back({t, t, false});
        fl->addWidget(new PlayerFilterDropdown(
            kit::icons::place, kit::l10n()(dt::hometownLine), st->town ? QVariant(*st->town) : QVariant(),
            st->town ? std::optional<QString>(*st->town) : std::optional<QString>(kit::l10n()(dt::hometownLine)),
            st->town.has_value(), entries,
            [=](const QVariant& v) {
              st->town = v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
              QTimer::singleShot(0, filters, [=] {
                (*refilters)();
                (*refill)();
              });
            },
            theme, filters));
      }
      fl->addStretch(1);
    };
    auto* search = new SearchField(
        QString(),
        [=](const QString& q) {
          // Typing rebuilds only the list. The filter row does not depend on the query and the
          // search field lies outside both, so it keeps its focus and cursor.
          st->query = q;
          (*refill)();
        },
        theme, kit::l10n(), w);
    search->setObjectName(QStringLiteral("existingPlayerSearch"));
    // Enter takes the one player the search leaves.
    QObject::connect(search->edit(), &QLineEdit::returnPressed, &d, [&d, st] {
      if (st->single) d.finish(QVariant::fromValue(*st->single));
    });
    col->addWidget(search);
    col->addWidget(filters);
    col->addWidget(scroll, 1);
    (*refilters)();
    (*refill)();
    // The filters' callbacks hold both functions and the functions hold the
    // callbacks: the picker's end breaks the ring.
    QObject::connect(w, &QObject::destroyed, [refill, refilters] {
      *refill = {};
      *refilters = {};
    });
    d.addButton(kit::l10n()(dt::cancel), AppDialog::Button::plain);
    return w;
  });
}

// What the dialog knows about one member. With candidates the three edits stay null and `picked`
// holds the choice; otherwise the edits hold the typed name and `adopted` the known player it is
// linked to.
struct MemberRow {
  QLineEdit* first = nullptr;
  QLineEdit* last = nullptr;
  QLineEdit* nick = nullptr;
  // The gender chosen in the row, kept apart from the linked player's own one; create() writes it
  // to the player where the two differ.
  std::optional<QString> gender;
  std::optional<db::Player> picked;
  std::optional<db::Player> adopted;
  // The member said the players of this name (the row's typed key) are
  // someone else: a new guest of that name.
  std::optional<QString> notThisPlayer;
  bool createdHere = false;  // `adopted` is the guest this dialog created
  QWidget* card = nullptr;
  // The row as the matcher and the signature see it. Without edits the names come back empty, so
  // this can be called in either mode.
  MemberRowText textNow() const {
    return {first ? first->text() : QString(), last ? last->text() : QString(), nick ? nick->text() : QString(),
            gender};
  }
};

// The dialog's content. `rows_` is the single source for the member cards: handlers change a row
// and then call refresh(), which redraws from it. The number of rows is fixed by the constructor,
// so the handlers can hold a row's index.
class AddTeamBody : public QWidget {
 public:
  // The order matters: fields and rows are filled first, then the starting values are noted, then
  // the cards are made, and only then are the change signals connected. Filling the fields
  // therefore triggers no refresh() before the cards it draws on exist.
  AddTeamBody(AppDialog& d, providers::ProviderContainer& c, const AddTeamArgs& args)
      : d_(d), c_(c), args_(args), theme_(currentAppTheme()) {
    setObjectName(QStringLiteral("AddTeamDialog"));
    players_ = masterDataProviders(c_).playersStreamProvider();
    groups_ = masterDataProviders(c_).playerGroupsStreamProvider();
    const auto& l = kit::l10n();
    QWidget* win = d.parentWidget() ? d.parentWidget()->window() : nullptr;
    // At most 560 px and at least 320: a window of 400 px gives 352, one of 350 px gives 320.
    setFixedWidth(std::min(560, win ? std::max(320, win->width() - 48) : 560));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Spacing::s);

    auto* bar = new QHBoxLayout;
    close_ = kit::makeIconButton(kit::icons::close, l(dt::cancel), {.parent = this, .theme = &theme_});
    close_->setObjectName(QStringLiteral("addTeamClose"));
    bar->addWidget(close_);
    auto* title = new ElidedLabel(args_.editing ? l(dt::editTeam) : l(dt::addTeam), this);
    title->setFont(theme_.text.titleLarge.toFont(theme_.fontFamily));
    bar->addWidget(title, 1);
    // Offered only for a new team in test mode with free-text rows. Otherwise `random_` stays
    // null, which refresh() has to check.
    if (args_.isTest && !args_.editing && !restricted()) {
      random_ = kit::makeIconButton(kit::icons::dice, l(dt::randomTeam), {.parent = this, .theme = &theme_});
      random_->setObjectName(QStringLiteral("addTeamRandom"));
      bar->addWidget(random_);
      QObject::connect(random_, &QToolButton::clicked, this, [this] { randomTeam(); });
    }
    primary_ = kit::makeButton(kit::ButtonKind::filled, args_.editing ? l(dt::save) : l(dt::createTeam),
                               {.parent = this, .theme = &theme_});
    primary_->setObjectName(QStringLiteral("addTeamPrimary"));
    bar->addWidget(primary_);
    col->addLayout(bar);
    QObject::connect(close_, &QToolButton::clicked, &d_, [this] { d_.reject(); });
    QObject::connect(primary_, &QPushButton::clicked, this, [this] { create(); });
    // The button in the title bar is the one Enter presses.
    d_.setPrimaryButton(primary_);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Leaves space for the title bar and the dialog's edge: a window 800 px high allows 600 px
    // before the content scrolls.
    scroll->setMaximumHeight(win ? int(win->height() * 0.9) - 120 : 560);
    auto* inner = new QWidget;
    body_ = new QVBoxLayout(inner);
    body_->setContentsMargins(0, 0, Spacing::s, 0);
    body_->setSpacing(Spacing::m);
    scroll->setWidget(inner);
    col->addWidget(scroll, 1);

    name_ = new QLineEdit(args_.initialName.value_or(QString()), inner);
    name_->setObjectName(QStringLiteral("addTeamName"));
    name_->setPlaceholderText(l(dt::teamName));
    CapitalizeFirstLetter::install(name_);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(name_, 1);
    auto* dice = kit::makeIconButton(kit::icons::dice, l(dt::randomNameTitle), {.parent = inner, .theme = &theme_});
    dice->setObjectName(QStringLiteral("addTeamNameDice"));
    nameRow->addWidget(dice);
    body_->addLayout(nameRow);
    QObject::connect(dice, &QToolButton::clicked, this, [this] {
      // The name picker is a dialog of its own, and this widget may be gone when it returns.
      QPointer<AddTeamBody> self(this);
      auto picked = showRandomTeamNamePicker(this, args_.usedNames);
      if (!picked || !self) return;
      name_->setText(*picked);
      name_->setCursorPosition(int(picked->size()));
    });
    club_ = new QLineEdit(args_.initialClub.value_or(QString()), inner);
    club_->setObjectName(QStringLiteral("addTeamClub"));
    club_->setPlaceholderText(l(dt::club));
    CapitalizeFirstLetter::install(club_);
    town_ = new QLineEdit(args_.initialTown.value_or(QString()), inner);
    town_->setObjectName(QStringLiteral("addTeamTown"));
    town_->setPlaceholderText(l(dt::homeTown));
    CapitalizeFirstLetter::install(town_);
    auto* ct = new QHBoxLayout;
    ct->addWidget(club_, 1);
    ct->addWidget(town_, 1);
    body_->addLayout(ct);

    // No existing member is cut off when the team is larger than the planned size: size 3 with 4
    // members gives 4 rows, size 3 with 1 member gives two empty ones.
    const int n = std::max(args_.teamSize, int(args_.initialMembers.size()));
    for (int i = 0; i < n; ++i) {
      MemberRow r;
      if (!restricted()) {
        r.first = new QLineEdit(inner);
        r.last = new QLineEdit(inner);
        r.nick = new QLineEdit(inner);
        r.first->setObjectName(QStringLiteral("memberFirst"));
        r.last->setObjectName(QStringLiteral("memberLast"));
        r.nick->setObjectName(QStringLiteral("memberNick"));
        r.first->setPlaceholderText(l(dt::firstName));
        r.last->setPlaceholderText(l(dt::lastName));
        r.nick->setPlaceholderText(l(dt::nickname));
        for (auto* e : {r.first, r.last, r.nick}) CapitalizeFirstLetter::install(e);
      }
      if (i < int(args_.initialMembers.size())) {
        const auto& m = args_.initialMembers[size_t(i)];
        if (r.first) {
          r.first->setText(m.firstName);
          r.last->setText(m.lastName);
          r.nick->setText(m.nickname.value_or(QString()));
        }
        // Starts out equal to the member's stored gender, so saving without touching the chips
        // writes nothing to the player.
        r.gender = m.gender;
        // The team's own members stay themselves: saving must not make a
        // guest of each and drop their registrations.
        if (restricted()) r.picked = m;
        else r.adopted = m;
      }
      rows_.push_back(r);
    }
    // The starting point for dirty(), taken after the fields are filled, so an untouched form
    // compares as unchanged.
    origName_ = name_->text();
    origClub_ = club_->text();
    origTown_ = town_->text();
    origSig_ = signature();
    cards_ = new QVBoxLayout;
    cards_->setSpacing(Spacing::s);
    body_->addLayout(cards_);
    error_ = kit::text(QString(), theme_.text.bodySmall, theme_, &ColorScheme::error, true, inner);
    error_->setObjectName(QStringLiteral("addTeamError"));
    error_->hide();
    body_->addWidget(error_);
    body_->addStretch(1);
    // Each card is appended in row order and stores itself in its row, which refreshCard() relies
    // on.
    for (int i = 0; i < int(rows_.size()); ++i) cards_->addWidget(makeCard(i));
    for (auto* e : {name_, club_, town_}) QObject::connect(e, &QLineEdit::textChanged, this, [this] { refresh(); });
    for (auto& r : rows_)
      if (r.first)
        for (auto* e : {r.first, r.last, r.nick})
          QObject::connect(e, &QLineEdit::textChanged, this, [this] { refresh(); });
    // Matches follow the player list once it has loaded.
    QObject::connect(players_.get(), &providers::Observable::changed, this, [this] { refresh(); });
    // The first call fills the card heads and gender boxes, which makeCard() leaves empty, and
    // sets the buttons' state.
    refresh();
  }

 private:
  // Decided by whether a candidate list was given, not by its length: an empty list still means
  // picking only.
  bool restricted() const { return args_.candidates.has_value(); }

  // Empty while the stream has no value yet. The cards then show no match until the list arrives
  // and triggers refresh().
  std::vector<db::Player> watchedPlayers() const { return players_->value().valueOr({}); }

  QString signature() const {
    std::vector<MemberRowText> t;
    for (const auto& r : rows_) t.push_back(r.textNow());
    return membersSignature(t);
  }

  // Compares with the starting values rather than noting edits, so typing a letter and deleting it
  // again leaves the form unchanged.
  bool dirty() const {
    return name_->text() != origName_ || club_->text() != origClub_ || town_->text() != origTown_ ||
           signature() != origSig_;
  }

  // The player the card's member badge refers to. A link wins over the typed text; without one the
  // name must fit exactly one player, so namesakes show no badge.
  std::optional<db::Player> shownPlayer(int i) const {
    const auto& r = rows_[size_t(i)];
    if (r.adopted) return r.adopted;
    return matchPlayer(r.textNow(), watchedPlayers()).only();
  }

  // Builds the fixed part of a card and only once, so the edits keep focus and text while
  // refreshCard() swaps what lies around them. The order is a contract with refreshCard(): head at
  // 0, names at 1, nickname row at 2, with the gender box second in that row. Moving one means
  // changing the positions there.
  QWidget* makeCard(int i) {
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("memberCard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Spacing::m, Spacing::s, Spacing::m, Spacing::s);
    col->setSpacing(Spacing::xs);
    rows_[size_t(i)].card = card;
    if (restricted()) {
      auto* b = new QPushButton(card);
      b->setObjectName(QStringLiteral("memberPicker"));
      b->setFlat(true);
      b->setCursor(Qt::PointingHandCursor);
      QObject::connect(b, &QPushButton::clicked, this, [this, i] { pickFor(i); });
      col->addWidget(b);
      return card;
    }
    auto* head = new QHBoxLayout;
    head->setObjectName(QStringLiteral("memberHead"));
    col->addLayout(head);
    auto* names = new QHBoxLayout;
    names->addWidget(rows_[size_t(i)].first, 1);
    names->addWidget(rows_[size_t(i)].last, 1);
    col->addLayout(names);
    auto* nickRow = new QHBoxLayout;
    nickRow->addWidget(rows_[size_t(i)].nick, 1);
    auto* genderBox = new QWidget(card);
    genderBox->setObjectName(QStringLiteral("memberGender"));
    // Left empty on purpose: refreshCard() needs a layout here to clear and fill with the chips.
    new QHBoxLayout(genderBox);
    genderBox->layout()->setContentsMargins(0, 0, 0, 0);
    nickRow->addWidget(genderBox);
    col->addLayout(nickRow);
    return card;
  }

  // Redraws the changing parts of one card from its row: the head with its badge and buttons, and
  // the gender chips. It runs on each keystroke in the form, so it must not touch the name edits,
  // or the user would lose the cursor.
  void refreshCard(int i) {
    const auto& l = kit::l10n();
    auto& r = rows_[size_t(i)];
    // The positions used here and below are the ones makeCard() lays out.
    auto* col = qobject_cast<QVBoxLayout*>(r.card->layout());
    if (restricted()) {
      auto* b = qobject_cast<QPushButton*>(col->itemAt(0)->widget());
      b->setEnabled(!busy_);
      b->setText(QString::number(i + 1) + QStringLiteral("   ") +
                 (r.picked ? db::PlayerDisplayName::displayName(*r.picked) : l(dt::pickExisting)));
      kit::bindGlyphIcon(b, kit::icons::search, onSurfaceVariantOf, theme_, 18);
      return;
    }
    auto* head = qobject_cast<QHBoxLayout*>(col->itemAt(0)->layout());
    kit::clearLayout(head);
    head->addWidget(kit::text(l(dt::playerSlot) + QStringLiteral(" · ") + QString::number(i + 1),
                              theme_.text.labelLarge, theme_, &ColorScheme::onSurface, false, r.card));
    const auto shown = shownPlayer(i);
    if (shown && !shown->isGuest.value_or(false)) {
      auto* badge = kit::text(l(dt::member), theme_.text.labelSmall, theme_, &ColorScheme::primary, false, r.card);
      badge->setObjectName(QStringLiteral("memberBadge"));
      head->addWidget(badge);
    }
    head->addStretch(1);
    if (!r.adopted) {
      // Three outcomes: one fitting player offers "use", several offer the choice between them,
      // none leaves the row to become a new guest on saving. The "someone else" button goes with
      // either of the first two.
      const NameFits fits = matchPlayer(r.textNow(), watchedPlayers());
      if (const auto m = fits.only()) {
        // A known name is taken over on saving unless the member says it is someone else.
        auto* use = kit::makeButton(kit::ButtonKind::text, l(dt::use), {.parent = r.card, .theme = &theme_});
        use->setObjectName(QStringLiteral("memberUse"));
        use->setToolTip(playerTooltip(*m));
        // Copied for the click, since the player list may have changed by then.
        const db::Player p = *m;
        QObject::connect(use, &QPushButton::clicked, this,
                         [this, i, p] { QTimer::singleShot(0, this, [this, i, p] { adopt(i, p); }); });
        head->addWidget(use);
      } else if (fits.several()) {
        // Namesakes: the member says which one, on saving at the latest.
        auto* choose =
            kit::makeButton(kit::ButtonKind::text, l(dt::chooseNamesake), {.parent = r.card, .theme = &theme_});
        choose->setObjectName(QStringLiteral("memberChoose"));
        choose->setToolTip(l(dt::namesakesTip).arg(fits.players.size()));
        QObject::connect(choose, &QPushButton::clicked, this,
                         [this, i] { QTimer::singleShot(0, this, [this, i] { chooseFor(i); }); });
        head->addWidget(choose);
      }
      if (!fits.none()) {
        // The key is taken now and held by the button, so the answer counts for the name the user
        // saw on the card.
        const QString key = typedRowKey(r.textNow());
        // True only if the stored answer belongs to the name as it stands now. An unset answer
        // never equals a key.
        const bool other = r.notThisPlayer == key;
        auto* someone =
            other ? kit::makeButton(kit::ButtonKind::tonal, l(dt::newGuestChip),
                                    {.icon = kit::icons::close, .parent = r.card, .theme = &theme_})
                  : kit::makeButton(kit::ButtonKind::text, l(dt::someoneElse), {.parent = r.card, .theme = &theme_});
        someone->setObjectName(other ? QStringLiteral("memberNewGuest") : QStringLiteral("memberSomeoneElse"));
        QStringList names;
        for (const auto& p : fits.players) names << playerLabel(p);
        someone->setToolTip(l(dt::someoneElseTip).arg(names.join(QStringLiteral(", "))));
        QObject::connect(someone, &QPushButton::clicked, this, [this, i, key, other] {
          QTimer::singleShot(0, this, [this, i, key, other] {
            // The same button sets and takes back the answer, depending on how it was drawn.
            rows_[size_t(i)].notThisPlayer = other ? std::nullopt : std::optional<QString>(key);
            refresh();
          });
        });
        head->addWidget(someone);
      }
    } else {
      auto* chip = kit::makeButton(kit::ButtonKind::tonal, l(dt::adopted),
                                   {.icon = kit::icons::close, .parent = r.card, .theme = &theme_});
      chip->setObjectName(QStringLiteral("memberAdopted"));
      chip->setToolTip(playerTooltip(*r.adopted));
      QObject::connect(chip, &QPushButton::clicked, this, [this, i] {
        // Deferred because refresh() clears the head this chip sits in while its click is still
        // being handled. The names stay in the edits, so the row is matched again like typed text.
        QTimer::singleShot(0, this, [this, i] {
          rows_[size_t(i)].adopted.reset();
          refresh();
        });
      });
      head->addWidget(chip);
    }
    auto* search = kit::makeIconButton(kit::icons::search, l(dt::pickExisting), {.parent = r.card, .theme = &theme_});
    search->setObjectName(QStringLiteral("memberSearch"));
    QObject::connect(search, &QToolButton::clicked, this, [this, i] { pickFor(i); });
    head->addWidget(search);
    // The gender choice.
    auto* nickRow = qobject_cast<QHBoxLayout*>(col->itemAt(2)->layout());
    QWidget* genderBox = nickRow->itemAt(1)->widget();
    kit::clearLayout(genderBox->layout());
    std::vector<ChoiceChips::Chip> chips{{QStringLiteral("m"), QStringLiteral("m"), {}, 0, l(dt::male)},
                                         {QStringLiteral("f"), QStringLiteral("f"), {}, 0, l(dt::female)}};
    // The chips are rebuilt from the row's gender each time, so adopting a player or drawing a
    // random team shows here without further code. Taking the choice back leaves the gender unset.
    auto* g = new ChoiceChips(
        chips, r.gender ? std::optional<QVariant>(*r.gender) : std::nullopt, true,
        [this, i](std::optional<QVariant> v) {
          QTimer::singleShot(0, this, [this, i, v] {
            rows_[size_t(i)].gender = v ? std::optional<QString>(v->toString()) : std::nullopt;
            refresh();
          });
        },
        theme_, ChoiceChips::Layout::singleLine, genderBox);
    genderBox->layout()->addWidget(g);
  }

  // The one place that brings the whole form in line with its state; whoever changes a row or
  // `busy_` has to call it.
  void refresh() {
    for (int i = 0; i < int(rows_.size()); ++i) refreshCard(i);
    // A new team can be saved at once, an edited one only after a change. While busy the button is
    // off, so a second click cannot start create() again.
    primary_->setEnabled(!busy_ && (!args_.editing || dirty()));
    close_->setEnabled(!busy_);
    if (random_) random_->setEnabled(!busy_);
  }

  // Links row `i` to a known player and copies the player's data into it. The link is set before
  // the texts, because each setText() that changes something triggers refresh(), which should
  // already see it. It needs the row's edits, so it is not for use with candidates.
  void adopt(int i, const db::Player& p) {
    auto& r = rows_[size_t(i)];
    r.adopted = p;
    r.first->setText(p.firstName);
    r.last->setText(p.lastName);
    r.nick->setText(p.nickname.value_or(QString()));
    r.gender = p.gender;
    // Needed although the edits refresh by themselves: setting the gender emits no signal, and a
    // text that stays the same emits none either.
    refresh();
  }

  // Lets the user pick a player for row `i` and leaves out people who belong to other rows. The
  // row's own player stays on offer. The result goes into `picked` with candidates and through
  // adopt() otherwise.
  void pickFor(int i) {
    std::vector<db::Player> offered;
    if (restricted()) {
      QSet<QString> other;
      for (int k = 0; k < int(rows_.size()); ++k)
        if (k != i && rows_[size_t(k)].picked) other.insert(rows_[size_t(k)].picked->id);
      for (const auto& p : *args_.candidates)
        if (!other.contains(p.id)) offered.push_back(p);
    } else {
      QSet<QString> other;
      const auto all = watchedPlayers();
      // Other rows count by what is typed in them, linked or not: a name that fits exactly one
      // player takes that player off the list.
      for (int k = 0; k < int(rows_.size()); ++k)
        if (k != i)
          if (auto m = matchPlayer(rows_[size_t(k)].textNow(), all).only()) other.insert(m->id);
      for (const auto& p : all)
        if (!args_.excludePlayerIds.contains(p.id) && !other.contains(p.id)) offered.push_back(p);
    }
    // The picker runs its own event loop, during which this widget can be destroyed; neither the
    // row nor any other member may be touched before this check.
    QPointer<AddTeamBody> self(this);
    auto chosen = pickExistingPlayer(this, offered, groups_->value().valueOr({}));
    if (!chosen || !self) return;
    if (restricted()) {
      rows_[size_t(i)].picked = *chosen;
      refresh();
    } else {
      adopt(i, *chosen);
    }
  }

  // Which of the namesakes the row means, or someone else.
  void chooseFor(int i) {
    auto& r = rows_[size_t(i)];
    const MemberRowText t = r.textNow();
    const NameFits fits = matchPlayer(t, watchedPlayers());
    // The call comes a moment after the click, and the player list may have changed in between, so
    // the matches are worked out anew and may be none.
    if (fits.none()) return;
    QPointer<AddTeamBody> self(this);
    const auto choice = askWhichPlayer(this, typedLine(t), fits.players);
    if (!choice || !self) return;
    // A choice without an id means someone else, unlike no choice at all, which leaves the row as
    // it was.
    if (!choice->playerId) {
      // The key comes from the text the question was asked about.
      rows_[size_t(i)].notThisPlayer = typedRowKey(t);
      return refresh();
    }
    for (const auto& p : fits.players)
      if (p.id == *choice->playerId) return adopt(i, p);
  }

  static QString typedLine(const MemberRowText& t) {
    const QString whole = (t.first.trimmed() + QLatin1Char(' ') + t.last.trimmed()).trimmed();
    return t.first.trimmed().isEmpty() || t.last.trimmed().isEmpty() ? t.nick.trimmed() : whole;
  }

  // Fills the form with a random team name and one person per row: first guests not yet entered,
  // then invented names. Nothing is stored here; the rows go through create() like typed ones.
  void randomTeam() {
    RandomSource rng;
    QSet<QString> taken;
    for (const QString& u : args_.usedNames) taken.insert(u.trimmed().toLower());
    QString name = randomFunnyTeamName(rng);
    // At most 50 further draws, so the loop ends even if every funny name is in use. The last one
    // drawn then stands, although it may be taken.
    for (int k = 0; k < 50 && taken.contains(name.toLower()); ++k) name = randomFunnyTeamName(rng);
    std::vector<db::Player> pool;
    for (const auto& p : watchedPlayers())
      if (p.isGuest.value_or(false) && !args_.excludePlayerIds.contains(p.id)) pool.push_back(p);
    // Rows take guests from the front of the shuffled pool, so each guest is used at most once.
    // With 3 rows and 1 guest, the first row gets the guest and the other two get invented names.
    rng.shuffle(pool);
    name_->setText(name);
    // A copy of the list, so the change in the next line stays local. The list must hold at least
    // 22 names for index 21 to exist.
    QStringList male = randomnames::maleFirst();
    male[21] = QStringLiteral("Arvid");  // this dialog's list differs from the generator's by one name
    for (int i = 0; i < int(rows_.size()); ++i) {
      auto& r = rows_[size_t(i)];
      if (i < int(pool.size())) {
        const auto& p = pool[size_t(i)];
        r.first->setText(p.firstName);
        r.last->setText(p.lastName);
        r.nick->setText(p.nickname.value_or(QString()));
        r.gender = p.gender;
      } else {
        // The gender is drawn first, so that the first name and the gender chip agree.
        const bool isMale = rng.nextInt(2) == 0;
        const QStringList& firsts = isMale ? male : randomnames::femaleFirst();
        r.first->setText(firsts.at(qsizetype(rng.nextInt(firsts.size()))));
        r.last->setText(randomnames::lastNames().at(qsizetype(rng.nextInt(randomnames::lastNames().size()))));
        r.nick->clear();
        r.gender = isMale ? QStringLiteral("m") : QStringLiteral("f");
      }
    }
    refresh();
  }

  // Turns a field left empty or filled with blanks into no value, so the draft never carries an
  // empty name, club or town.
  static std::optional<QString> trimmedOrNone(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
  }

  // Shown twice: the snack bar passes after 4 seconds, while the line in the form stays until the
  // next attempt hides it.
  void showError(const QString& message) {
    error_->setText(message);
    error_->show();
    KugelixSnackBar::show(this, message, 4000, KugelixSnackBarKind::error);
  }

  // Checks the form, settles the members and closes the dialog with the result. Every early return
  // leaves the dialog open with the input kept; those after `busy_` is set must reset it and call
  // refresh(), or the buttons stay disabled.
  void create() {
    const auto& l = kit::l10n();
    AddTeamResult result;
    result.feePaid = args_.initialFeePaid;
    result.draft.name = trimmedOrNone(name_->text());
    result.draft.clubName = trimmedOrNone(club_->text());
    result.draft.homeTown = trimmedOrNone(town_->text());
    if (restricted()) {
      // Candidates are existing players, so their ids are enough and nothing has to be matched or
      // created. Rows without a pick are passed over, but at least one is required.
      for (const auto& r : rows_)
        if (r.picked) result.draft.playerIds << r.picked->id;
      if (result.draft.playerIds.isEmpty()) return showError(l(dt::needOnePlayer));
      d_.finish(QVariant::fromValue(result));
      return;
    }
    // Both the matching and new guests depend on the organization, so without one nothing is
    // started.
    const auto org = c_.currentOrganizationIdProvider().value().valueOr(std::nullopt);
    if (!org || org->isEmpty()) {
      KugelixSnackBar::show(this, l(dt::noClub), 4000, KugelixSnackBarKind::error);
      return;
    }
    // Set before any question or write, as both can leave the dialog open for a while; refresh()
    // then disables closing and saving.
    busy_ = true;
    error_->hide();
    refresh();
    QPointer<AddTeamBody> self(this);
    try {
      auto& repo = masterDataProviders(c_).playersRepositoryProvider();
      // A typed name of a known player takes that player; a guest is made only
      // where the member said it is someone else, or nobody has that name.
      const auto known = providers::playersOfOrganization(repo.all(), *org);
      // Ids already linked to a row, including those linked in this pass. Two rows with the same
      // typed name therefore do not end up with the same player.
      QSet<QString> taken;
      for (const auto& r : rows_)
        if (r.adopted) taken.insert(r.adopted->id);
      // This pass only asks and links; it stores nothing. If the user cancels at the third row, no
      // guest has been created for the first two, and the links made so far stay visible on the
      // cards.
      for (auto& r : rows_) {
        const MemberRowText t = r.textNow();
        // Settled rows are passed over: linked already, or declared someone else for exactly this
        // name.
        if (r.adopted || r.notThisPlayer == typedRowKey(t)) continue;
        const NameFits fits = matchPlayer(t, known, taken);
        if (fits.none()) continue;
        // Of the fitting players, those who are not excluded by the caller. If two fit and one is
        // excluded, the question below is still asked with the one left, since the typed name may
        // mean either a new person or that one.
        std::vector<db::Player> open;
        for (const auto& p : fits.players)
          if (!args_.excludePlayerIds.contains(p.id)) open.push_back(p);
        // Everyone of this name is excluded already, so saving stops instead of quietly making a
        // second person of the same name.
        if (open.empty()) {
          busy_ = false;
          refresh();
          return showError(l(dt::alreadyEntered).arg(playerLabel(fits.players.front())));
        }
        // Set when exactly one player fits. That player is in `open` as well, because otherwise
        // the check above would have returned.
        std::optional<db::Player> m = fits.only();
        if (fits.several()) {
          // Two people of one name: never the first of them silently.
          const auto choice = askWhichPlayer(this, typedLine(t), open);
          if (!self) return;
          // Closing the question cancels the saving but not the dialog.
          if (!choice) {
            busy_ = false;
            refresh();
            return;
          }
          if (!choice->playerId) {
            r.notThisPlayer = typedRowKey(t);
            continue;
          }
          for (const auto& p : open)
            if (p.id == *choice->playerId) m = p;
          if (!m) continue;
        }
        // A gender chosen in the row wins over the stored one, and the second pass then writes it
        // to the player. Without a choice the row takes the player's gender, so the two are equal
        // and nothing is written.
        const auto typedGender = r.gender;
        r.adopted = *m;
        if (typedGender) r.gender = typedGender;
        else r.gender = m->gender;
        taken.insert(m->id);
      }
      // The writing pass. It runs in row order, so the ids in the draft follow the order of the
      // cards.
      for (auto& r : rows_) {
        const MemberRowText t = r.textNow();
        // Tested before the link, so a row whose three names are blank adds no member even if a
        // player is still linked to it. That is also how a team is saved with fewer players than
        // rows.
        if (t.first.trimmed().isEmpty() && t.last.trimmed().isEmpty() && t.nick.trimmed().isEmpty()) continue;
        if (r.adopted) {
          // This also covers a guest made in an earlier failed attempt: if the user changes the
          // gender before trying again, the stored guest is updated here.
          if (r.gender != r.adopted->gender) persistGender(repo, *r.adopted, r.gender);
          result.draft.playerIds << r.adopted->id;
          // `result` starts empty on each attempt, so guests created in an earlier one have to be
          // reported again to be complete.
          if (r.createdHere) result.createdGuestIds << r.adopted->id;
          continue;
        }
        NewPlayer p;
        p.firstName = t.first.trimmed();
        p.lastName = t.last.trimmed();
        p.nickname = trimmedOrNone(t.nick);
        p.organizationId = *org;
        p.gender = r.gender;
        p.isGuest = true;
        // Waits for the store, as the new id is needed for the draft and for the link.
        const QString id = repo.create(p).result();
        // Linked at once, so a retry after a later failure reuses the guest.
        db::Player made;
        // Filled from what was just stored instead of read back. The gender matters most here,
        // since a retry compares it with the row's.
        made.id = id;
        made.organizationId = *org;
        made.firstName = p.firstName;
        made.lastName = p.lastName;
        made.nickname = p.nickname;
        made.gender = p.gender;
        made.isGuest = true;
        r.adopted = made;
        // Set together with the link, so that a later attempt can tell this guest from a player
        // who existed before.
        r.createdHere = true;
        result.draft.playerIds << id;
        result.createdGuestIds << id;
      }
    } catch (const std::exception& e) {
      // Rows linked before the failure keep their links. If the second of three guests fails, the
      // next attempt reuses the first and creates only the other two.
      if (!self) return;
      busy_ = false;
      refresh();
      KugelixSnackBar::show(this, friendlyError(kit::l10n(), e), 4000, KugelixSnackBarKind::error);
      return;
    }
    // The questions and the waiting writes may have outlived the dialog, and `d_` must not be used
    // then. On success `busy_` stays set, because the dialog closes.
    if (!self) return;
    d_.finish(QVariant::fromValue(result));
  }

  // Stores a changed gender and waits for it, so the draft is only handed over once the player is
  // up to date. Taking the gender away needs the explicit clear flag, as an unset value alone
  // would not say so.
  static void persistGender(PlayersRepository& repo, const db::Player& p, const std::optional<QString>& gender) {
    PlayerUpdate u = playerUpdateKeeping(p);
    if (gender) u.gender = gender;
    else u.clearGender = true;
    repo.update(u).waitForFinished();
  }

  // Both references are held for the widget's whole life, so the dialog and the container must
  // outlive it.
  AppDialog& d_;
  providers::ProviderContainer& c_;
  // A copy, so the handlers do not depend on the caller's arguments.
  AddTeamArgs args_;
  AppThemeData theme_;
  // Held as members so that the lists stay available to the handlers after the constructor has
  // returned.
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  std::vector<MemberRow> rows_;
  QLineEdit* name_;
  QLineEdit* club_;
  QLineEdit* town_;
  QVBoxLayout* body_;
  QVBoxLayout* cards_;
  QLabel* error_;
  QToolButton* close_;
  QToolButton* random_ = nullptr;
  QPushButton* primary_;
  // The values at opening, never updated later; dirty() compares with them.
  QString origName_, origClub_, origTown_, origSig_;
  // True from the start of saving until it fails or is cancelled; refresh() turns it into the
  // buttons' state.
  bool busy_ = false;
};

}  // namespace

// Returns the result that create() hands to finish(), or nothing if the dialog was closed without
// one. The reference captures are fine because the builder runs within this call, and the body
// copies `args`.
std::optional<AddTeamResult> AddTeamDialog::show(QWidget* parent, providers::ProviderContainer& c,
                                                 const AddTeamArgs& args) {
  return showAppDialog<AddTeamResult>(parent, [&](AppDialog& d) -> QWidget* { return new AddTeamBody(d, c, args); });
}

}  // namespace kx
