/*
 * Lets a member pick challenges for a duel, find an opponent, start the duel with a notice to that
 * opponent, and announce the result to chosen players and groups. Both pickers keep their ticks in
 * id lists, and every change of a tick ends in refresh(), which keeps the confirm button in step.
 * A picker lives inside the sheet, so on confirm its choice is copied into a shared holder before
 * the sheet finishes, and the closing callback reads that holder, not the widget. The free
 * functions in between hold the rules for who and what can be chosen and in which order; they
 * touch no widgets.
 */
#include "features/club_challenges/duel_actions.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <memory>

#include "core/db/app_database.h"
#include "core/db/display_names.h"
#include "core/db/tables/messages.h"
#include "core/design/kugelix_colors.h"
#include "core/design/tokens.h"
#include "core/providers/club_life_providers.h"
#include "core/repositories/messages_repository.h"
#include "core/repositories/player_groups_repository.h"
#include "features/club_challenges/challenge_icons.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/club_challenge_texts.h"
#include "l10n/texts/duel_texts.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/stored_text.h"

namespace kx::clubchallenges {

namespace dx = texts::duels;
namespace tx = texts::clubChallenges;

namespace {

// A sheet under the branded theme: `fill` adds to the column and answers
// what the sheet closes with when its button is pressed.
template <class T>
void duelSheet(QWidget* from, const QString& objectName, const std::function<void(AppDialog&, QVBoxLayout*)>& fill,
               std::function<void(std::optional<T>)> done) {
  // The builder lambdas hold fill and objectName by reference, so they may run only during this
  // call. done is moved in because it has to last until the sheet closes.
  showAppDialogAsync<T>(
      from,
      [&](AppDialog& d) -> QWidget* {
        return themedDialogBody(
            d, objectName, 380, QMargins(Spacing::l, Spacing::s, Spacing::l, Spacing::l), Spacing::s,
            [&](KugelixTheme* body, QVBoxLayout* col) {
              // The drag handle of a bottom sheet.
              auto* handle = new QFrame(body->child());
              handle->setFixedSize(32, 4);
              handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                                        .arg(withOpacity(body->theme().textColor, 0.4).name(QColor::HexArgb)));
              col->addWidget(handle, 0, Qt::AlignHCenter);
              col->addSpacing(Spacing::s);
              fill(d, col);
            });
      },
      std::move(done));
}

// Hands back two things: the scroll area, which the caller puts in its column, and through rows
// the layout the caller fills. New rows need scroll->widget() as their parent, not the scroll
// area. The layout has to be on the content before setWidget, otherwise the content does not show.
QScrollArea* sheetList(QWidget* parent, QVBoxLayout** rows) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  clearScrollBackground(scroll);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  *rows = new QVBoxLayout(content);
  (*rows)->setContentsMargins(0, 0, 0, 0);
  (*rows)->setSpacing(0);
  scroll->setWidget(content);
  return scroll;
}

// A tick row: the box with its title, an icon or a text at its end.
QCheckBox* tickRow(QVBoxLayout* rows, QWidget* parent, const QString& title, const QString& subtitle, char32_t icon,
                   const QString& trailing, const QString& objectName) {
  const auto theme = kugelixThemeData();
  auto* row = new QWidget(parent);
  auto* r = new QHBoxLayout(row);
  r->setContentsMargins(Spacing::s, Spacing::xs, Spacing::s, Spacing::xs);
  r->setSpacing(Spacing::m);
  // An icon of 0 stands for no icon; the challenge rows pass it, the group and player rows pass a
  // real one.
  if (icon) r->addWidget(iconLabel(icon, 22, onSurfaceVariantOf, theme, row));
  auto* box = new QCheckBox(title, row);
  box->setObjectName(objectName);
  box->setFont(theme.text.bodyLarge.toFont(theme.fontFamily));
  box->setMinimumHeight(36);
  if (subtitle.isEmpty()) {
    r->addWidget(box, 1);
  } else {
    auto* c = new QVBoxLayout;
    c->setSpacing(0);
    c->addWidget(box);
    auto* sub = styledLabel(subtitle, theme.text.bodySmall, theme, onSurfaceVariantOf, row);
    // The indent moves the subtitle to the right of the tick indicator, so that it reads as part
    // of the title.
    sub->setContentsMargins(26, 0, 0, 0);
    c->addWidget(sub);
    r->addLayout(c, 1);
  }
  if (!trailing.isEmpty())
    r->addWidget(styledLabel(trailing, theme.text.labelLarge.withWeight(600), theme, &ColorScheme::primary, row));
  rows->addWidget(row);
  // The row belongs to the parent; the caller gets just the box, to set its tick, connect it and
  // keep it for later.
  return box;
}

QLabel* sheetTitle(const QString& text, QWidget* parent) {
  const auto theme = kugelixThemeData();
  return styledLabel(text, theme.text.titleLarge.withWeight(700), theme, &AppThemeData::textColor, parent);
}

QLabel* sheetHint(const QString& text, QWidget* parent) {
  const auto theme = kugelixThemeData();
  auto* l = styledLabel(text, theme.text.bodyMedium, theme, onSurfaceVariantOf, parent);
  l->setWordWrap(true);
  return l;
}

// Used as a minimum height, so longer lists scroll. An empty list still gets 46, 3 rows get 138,
// and 8 rows would need 368 and are held at 360.
int listHeightFor(int rows) { return std::clamp(rows * 46, 46, 360); }

}  // namespace

// ---- buttons and feedback ----

QPushButton* duelButton(const QString& text, char32_t icon, DuelButtonKind kind, QWidget* parent) {
  const auto theme = kugelixThemeData();
  // Indexed by the enum's number, so the order here has to follow the declaration of
  // DuelButtonKind; a kind added there needs an entry at the same position.
  static constexpr kit::ButtonKind kinds[] = {kit::ButtonKind::filled, kit::ButtonKind::tonal,
                                              kit::ButtonKind::outlined, kit::ButtonKind::text};
  return kit::makeButton(kinds[int(kind)], text,
                         {.icon = icon, .parent = parent, .look = kit::ButtonLook::roomyPill, .theme = &theme});
}

// Prepares the fade but does not start it; the caller does. Each step writes the progress, 0 to 1,
// to *value and repaints the layer, whose painting is expected to read it. value therefore has to
// live as long as the layer or the animation, whichever ends first.
void coverWindow(QWidget* layer, QWidget* window, QVariantAnimation& fadeIn, int ms, double* value) {
  fadeIn.setStartValue(0.0);
  fadeIn.setEndValue(1.0);
  fadeIn.setDuration(ms);
  QObject::connect(&fadeIn, &QVariantAnimation::valueChanged, layer, [layer, value](const QVariant& v) {
    *value = v.toDouble();
    layer->update();
  });
  // Without a window the fade is still connected, but the layer keeps its own geometry.
  if (!window) return;
  // The geometry is set once here. Later size changes reach the layer through the event filter, so
  // following them is up to the layer's eventFilter. The rectangle starts at 0,0, which fits a
  // layer that is a direct child of the window.
  window->installEventFilter(layer);
  layer->setGeometry(window->rect());
}

void showDuelError(QWidget* from, const QString& text) {
  KugelixSnackBar::show(from, text, 4000, KugelixSnackBarKind::error);
}

// ---- choosing the challenges ----

DuelChallengePicker::DuelChallengePicker(std::vector<db::ClubChallenge> candidates, const QStringList& preselected,
                                         QWidget* parent)
    : QWidget(parent), candidates_(std::move(candidates)) {
  setObjectName(QStringLiteral("DuelChallengePicker"));
  const auto& l = ccL10n();
  // Unknown ids and repeats are dropped, and once the limit is reached the rest is ignored, so the
  // earlier entries win. From here on ticked_ holds no duplicates and never more than
  // kMaxDuelChallenges ids.
  for (const QString& id : preselected) {
    const bool known = std::any_of(candidates_.begin(), candidates_.end(), [&](const auto& c) { return c.id == id; });
    if (known && !ticked_.contains(id) && ticked_.size() < kMaxDuelChallenges) ticked_ << id;
  }
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  col->addWidget(sheetTitle(l(dx::pickTitle), this));
  col->addWidget(sheetHint(l(dx::pickHint), this));
  QVBoxLayout* rows = nullptr;
  auto* scroll = sheetList(this, &rows);
  for (const auto& c : candidates_) {
    const QString pts =
        c.displayPoints ? QString::number(*c.displayPoints) + QLatin1Char(' ') + l(tx::pointsUnit) : QString();
    auto* box = tickRow(rows, scroll->widget(), c.title, {}, 0, pts, QStringLiteral("DuelPickRow"));
    // Ticked before the signal is connected: the handler calls refresh(), which needs confirm_,
    // and that button is built after this loop.
    box->setChecked(ticked_.contains(c.id));
    connect(box, &QCheckBox::toggled, this, [this, box, id = c.id](bool on) {
      // Removing the id first keeps it from being listed twice and leaves the box being toggled
      // out of the count checked next.
      ticked_.removeAll(id);
      if (on && ticked_.size() >= kMaxDuelChallenges) {
        // At the limit the tick is taken back with signals blocked, so this handler does not run
        // again for its own change. refresh() already disables unticked boxes at the limit; this
        // also catches a tick set from code, which a disabled box accepts.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
      } else if (on) {
        ticked_ << id;
      }
      refresh();
    });
    rows_.push_back(box);
  }
  // The stretch takes up spare height, so a short list stays at the top instead of spreading out.
  rows->addStretch(1);
  scroll->setMinimumHeight(listHeightFor(int(candidates_.size())));
  col->addWidget(scroll, 1);
  confirm_ = duelButton(l(dx::pickConfirm), kit::icons::check, DuelButtonKind::filled, this);
  confirm_->setObjectName(QStringLiteral("DuelPickConfirm"));
  connect(confirm_, &QPushButton::clicked, this, [this] {
    if (!ticked_.isEmpty()) emit confirmed();
  });
  col->addWidget(confirm_);
  refresh();
}

// At the limit the unticked boxes are disabled while the ticked ones stay usable, so a choice can
// still be swapped by unticking first. The button shows the count as soon as something is ticked.
void DuelChallengePicker::refresh() {
  const bool full = ticked_.size() >= kMaxDuelChallenges;
  for (auto* box : rows_) box->setEnabled(box->isChecked() || !full);
  confirm_->setEnabled(!ticked_.isEmpty());
  confirm_->setText(ticked_.isEmpty() ? ccL10n()(dx::pickConfirm) : ccL10n()(dx::pickedCount).arg(ticked_.size()));
}

// The order is that of the candidates, not of the ticking: with candidates A, B, C, ticking C and
// then A gives A, C. This matters to createDuelWithNotice, which treats the first entry specially.
std::vector<db::ClubChallenge> DuelChallengePicker::chosen() const {
  std::vector<db::ClubChallenge> out;
  for (const auto& c : candidates_)
    if (ticked_.contains(c.id)) out.push_back(c);
  return out;
}

void pickDuelChallenges(QWidget* from, const std::vector<db::ClubChallenge>& candidates, const QStringList& preselected,
                        std::function<void(std::optional<std::vector<db::ClubChallenge>>)> done) {
  // Shared between the confirm handler and the closing callback, because the callback runs after
  // this function has returned and should not depend on the picker still existing.
  auto result = std::make_shared<std::vector<db::ClubChallenge>>();
  duelSheet<bool>(
      from, QStringLiteral("DuelChallengeSheet"),
      [&](AppDialog& d, QVBoxLayout* col) {
        auto* picker = new DuelChallengePicker(candidates, preselected);
        QObject::connect(picker, &DuelChallengePicker::confirmed, &d, [&d, picker, result] {
          *result = picker->chosen();
          d.finish(true);
        });
        col->addWidget(picker, 1);
      },
      [result, done = std::move(done)](std::optional<bool> ok) {
        if (!done) return;
        // A dismissed sheet and an empty choice both arrive as nullopt, so done can rely on a list
        // it receives having at least one challenge.
        if (!ok || result->empty()) return done(std::nullopt);
        done(*result);
      });
}

// ---- choosing the recipients ----

DuelRecipientsPicker::DuelRecipientsPicker(const std::vector<db::Player>& players,
                                           const std::vector<PlayerGroupWithMembers>& groups, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("DuelRecipientsPicker"));
  const auto& l = ccL10n();
  // Inactive players and guests are left out; a player whose guest flag is unset counts as a
  // member. Name and id stay paired so that sorting by name keeps them together.
  std::vector<std::pair<QString, QString>> candidates;
  for (const auto& p : players)
    if (p.active && !p.isGuest.value_or(false)) candidates.emplace_back(db::PlayerDisplayName::displayName(p), p.id);
  // Plain character order, as the players are listed elsewhere in the area.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return QString::compare(a.first, b.first) < 0; });
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::s);
  col->addWidget(sheetTitle(l(dx::announce), this));
  col->addWidget(sheetHint(l(dx::announceHint), this));
  QVBoxLayout* rows = nullptr;
  auto* scroll = sheetList(this, &rows);
  for (const auto& g : groups) {
    auto* box = tickRow(rows, scroll->widget(), g.group.name, QString::number(g.memberIds.size()), kit::icons::groups,
                        {}, QStringLiteral("DuelRecipientGroup"));
    const QString id = g.group.id;
    connect(box, &QCheckBox::toggled, this, [this, id](bool on) {
      tickedGroups_.removeAll(id);
      if (on) tickedGroups_ << id;
      refresh();
    });
    // groupRows_ and groupMembers_ run in parallel, and recipients() matches them by index, so
    // both have to grow together.
    groupRows_.push_back(box);
    groupMembers_.push_back(g.memberIds);
  }
  if (!groups.empty()) {
    auto* line = new QFrame(scroll->widget());
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(kugelixThemeData().divider.name()));
    rows->addWidget(line);
  }
  for (const auto& [name, id] : candidates) {
    auto* box =
        tickRow(rows, scroll->widget(), name, {}, kit::icons::person, {}, QStringLiteral("DuelRecipientPlayer"));
    connect(box, &QCheckBox::toggled, this, [this, id = id](bool on) {
      tickedPlayers_.removeAll(id);
      if (on) tickedPlayers_ << id;
      refresh();
    });
    // Kept in step with playerIds_: the same index means the same player.
    playerRows_.push_back(box);
    playerIds_.push_back(id);
  }
  rows->addStretch(1);
  scroll->setMinimumHeight(listHeightFor(int(groups.size() + candidates.size())));
  col->addWidget(scroll, 1);
  confirm_ = duelButton(l(dx::announce), kit::icons::campaign, DuelButtonKind::filled, this);
  confirm_->setObjectName(QStringLiteral("DuelAnnounceButton"));
  connect(confirm_, &QPushButton::clicked, this, [this] {
    if (!tickedPlayers_.isEmpty() || !tickedGroups_.isEmpty()) emit confirmed();
  });
  col->addWidget(confirm_);
  refresh();
}

void DuelRecipientsPicker::refresh() { confirm_->setEnabled(!tickedPlayers_.isEmpty() || !tickedGroups_.isEmpty()); }

// Single players come first in the order they were ticked, then the members of ticked groups in
// the order of the group rows. Each id appears once: with p3 and p1 ticked and a group of p1 and
// p2, the result is p3, p1, p2.
QStringList DuelRecipientsPicker::recipients() const {
  QStringList out;
  auto add = [&out](const QString& id) {
    if (!out.contains(id)) out << id;
  };
  for (const QString& id : tickedPlayers_) add(id);
  for (size_t i = 0; i < groupRows_.size(); ++i) {
    if (!groupRows_[i]->isChecked()) continue;
    QStringList members(groupMembers_[i].begin(), groupMembers_[i].end());
    members.sort();  // a set has no order of its own; sorted, the sending order is stable
    for (const QString& id : members) add(id);
  }
  return out;
}

// ---- rules ----

std::vector<db::ClubChallenge> duelCandidateChallenges(const std::vector<db::ClubChallenge>& challenges) {
  std::vector<db::ClubChallenge> out;
  for (const auto& c : challenges)
    if (c.status == db::ClubChallengeStatus::active) out.push_back(c);
  return out;
}

// Draws from the active, undeleted players other than the viewer, and answers nullopt if none is
// left. Guests can be drawn here, while duelOpponentCandidates leaves them out. The caller
// supplies the random source, so a predictable one gives a predictable draw.
std::optional<db::Player> randomDuelOpponent(const std::vector<db::Player>& players, const QString& viewerId,
                                             RandomSource& rng) {
  std::vector<db::Player> pool;
  for (const auto& p : players)
    if (p.active && p.id != viewerId && !p.deletedAt) pool.push_back(p);
  if (pool.empty()) return std::nullopt;
  rng.shuffle(pool);
  return pool.front();
}

std::vector<db::Player> duelOpponentCandidates(const std::vector<db::Player>& players, const QString& viewerId) {
  std::vector<db::Player> out;
  for (const auto& p : players)
    if (p.id != viewerId && !p.isGuest.value_or(false) && p.active) out.push_back(p);
  // Compares by character code, so capitals come before small letters: "Zoe" stands before "anna".
  // Equal names keep their incoming order.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return QString::compare(db::PlayerDisplayName::displayName(a), db::PlayerDisplayName::displayName(b)) < 0;
  });
  return out;
}

// Keeps the duels the viewer takes part in on either side, without the declined ones. Status 0
// comes first, then status 1, then the rest, and the newest leads within each group: a status 0
// duel from yesterday stands above a status 2 duel from today.
std::vector<db::ClubChallengeDuel> viewerDuels(const std::vector<db::ClubChallengeDuel>& all, const QString& viewerId) {
  std::vector<db::ClubChallengeDuel> out;
  for (const auto& d : all)
    if ((d.challengerId == viewerId || d.opponentId == viewerId) && d.status != db::ClubChallengeDuelStatus::declined)
      out.push_back(d);
  // All statuses above 1 share one group, so among them the creation time alone decides.
  auto group = [](int64_t status) { return status == 0 ? 0 : status == 1 ? 1 : 2; };
  std::stable_sort(out.begin(), out.end(), [&](const auto& a, const auto& b) {
    if (group(a.status) != group(b.status)) return group(a.status) < group(b.status);
    return b.createdAt.isBefore(a.createdAt);
  });
  return out;
}

// Nothing here compares the points; the caller has to pass the winner's name and points first. The
// order of the arguments has to match the placeholders of the text.
QString duelResultBody(const QString& winner, const QString& loser, int64_t winnerPoints, int64_t loserPoints) {
  return storedText(dx::resultBody, {winner, loser, QString::number(winnerPoints), QString::number(loserPoints)});
}

// ---- actions ----

QString createDuelWithNotice(providers::ProviderContainer& c, const std::vector<db::ClubChallenge>& chosen,
                             const QString& challengerId, const QString& opponentId) {
  // chosen must not be empty, because its first entry is read without a check; pickDuelChallenges
  // hands out either a filled list or none.
  ChallengeSession s(c);
  const QString org = s.organizationIdOrDefault();
  CreateDuelArgs args;
  // The first challenge goes in as the single id and again within the full list, so a duel over
  // one challenge fills both fields.
  args.challengeId = chosen.front().id;
  for (const auto& ch : chosen) args.challengeIds << ch.id;
  args.challengerId = challengerId;
  args.opponentId = opponentId;
  args.organizationId = org;
  const QString id = s.store().createDuel(args);
  // Stays empty if the challenger is not in the database or is deleted; the duel and the notice
  // are created all the same.
  QString sender;
  if (const auto me = s.store().database().byId<db::Player>(challengerId); me && !me->deletedAt)
    sender = db::PlayerDisplayName::displayName(*me);
  // Sent after the duel is stored, so a failure thrown by createDuel leaves no notice behind. The
  // text names the first challenge even if several were chosen.
  providers::clubLifeProviders(c).messagesRepositoryProvider().create(
      storedText(dx::noticeBody, {sender, chosen.front().title}), db::MessageKind::duelStarted, org, opponentId,
      storedText(dx::noticeTitle));
  return id;
}

void shareDuelResult(QWidget* from, providers::ProviderContainer& c, const db::ClubChallengeDuel& duel,
                     const DuelOutcome& outcome) {
  // Without a winner there is nothing to announce, and no sheet opens.
  if (!outcome.winnerId) return;
  const QString winnerId = *outcome.winnerId;
  const bool challengerWon = winnerId == duel.challengerId;
  const QString loserId = challengerWon ? duel.opponentId : duel.challengerId;
  const db::Player *winner = nullptr, *loser = nullptr;
  // Read from the stores at this moment: the lists' streams may not be loaded
  // where no screen keeps them.
  // Only this club's members: the device may hold another club's players.
  auto players = providers::masterDataProviders(c).playersRepositoryProvider().all();
  std::erase_if(players, [&](const db::Player& p) { return p.organizationId != duel.organizationId; });
  // winner and loser point into players, so the vector must not change from here until their names
  // are copied below.
  for (const auto& p : players) {
    if (p.id == winnerId) winner = &p;
    if (p.id == loserId) loser = &p;
  }
  if (!winner || !loser) return;
  const QString winnerName = db::PlayerDisplayName::displayName(*winner);
  const QString loserName = db::PlayerDisplayName::displayName(*loser);
  // The outcome lists points by role, the message by result. If the challenger has 5, the opponent
  // 8 and the opponent won, w is 8 and lp is 5.
  const int64_t w = challengerWon ? outcome.challengerPoints : outcome.opponentPoints;
  const int64_t lp = challengerWon ? outcome.opponentPoints : outcome.challengerPoints;
  const auto groups = providers::masterDataProviders(c).playerGroupsRepositoryProvider().groups(
      ChallengeSession(c).organizationIdOrDefault());
  auto result = std::make_shared<QStringList>();
  // The screen may be destroyed while the sheet is open; the pointer then turns null and the
  // closing callback sends nothing. The container is held by plain reference and has to outlive
  // the sheet.
  QPointer<QWidget> screen(from);
  duelSheet<bool>(
      from, QStringLiteral("DuelRecipientsSheet"),
      [&](AppDialog& d, QVBoxLayout* col) {
        auto* picker = new DuelRecipientsPicker(players, groups);
        QObject::connect(picker, &DuelRecipientsPicker::confirmed, &d, [&d, picker, result] {
          *result = picker->recipients();
          d.finish(true);
        });
        col->addWidget(picker, 1);
      },
      [screen, &c, result, winnerName, loserName, w, lp](std::optional<bool> ok) {
        // The list can be empty even after confirming, if the ticked groups have no members.
        if (!ok || result->isEmpty() || !screen) return;
        runGuarded(QStringLiteral("shareDuelResult"), [&] {
          ChallengeSession s(c);
          const QString org = s.organizationIdOrDefault();
          const auto& l = ccL10n();
          const QString body = duelResultBody(winnerName, loserName, w, lp);
          auto& inbox = providers::clubLifeProviders(c).messagesRepositoryProvider();
          // Decides only which feedback is shown at the end; a message is created for each chosen
          // id either way.
          const bool anyone = !inbox.internalRecipients(*result, db::MessageKind::duelResult).isEmpty();
          for (const QString& id : *result)
            inbox.create(body, db::MessageKind::duelResult, org, id, storedText(dx::resultTitle));
          if (anyone) showSuccess(screen, l(dx::resultSent));
          else KugelixSnackBar::show(screen, l(dx::resultSentNobody), 4000, KugelixSnackBarKind::info);
        });
      });
}

}  // namespace kx::clubchallenges

#include "moc_duel_actions.cpp"
