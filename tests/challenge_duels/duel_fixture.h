#pragma once
// The duel screens over the real stores on a fresh database: players, a
// signed-in member with a chosen challenges level, duels created through the
// store, and helpers that answer the duel sheets.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "club_challenges_screens/cc_screens_fixture.h"
#include "core/db/tables/messages.h"
#include "core/diagnostics/error_log.h"
#include "core/db/tables/player_friends.h"
#include "features/club_challenges/duel_actions.h"
#include "features/club_challenges/duel_card.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/kugelix_snack_bar.h"
#include "support/qt_print.h"

namespace kx::test {

struct DuelFixture : ChallengeScreensFixture {
  void SetUp() override {
    ChallengeScreensFixture::SetUp();
    ErrorLog::instance().resetForTests();
  }
  void TearDown() override {
    ErrorLog::instance().resetForTests();
    ChallengeScreensFixture::TearDown();
  }
  // The failures the event loop's last stop recorded and showed.
  static QStringList recordedErrors() {
    QStringList out;
    for (const auto& e : ErrorLog::instance().entries()) out << e.message;
    return out;
  }
  // A member with write level (2) unless told otherwise.
  void signInMember(const QString& playerId, int level = 2) { signInAs(0, playerId, level); }

  QString duel(const QStringList& challengeIds, const QString& challenger, const QString& opponent) {
    CreateDuelArgs a;
    a.challengeIds = challengeIds;
    a.challengerId = challenger;
    a.opponentId = opponent;
    a.organizationId = org;
    const QString id = arrange([&] { return store().createDuel(a); });
    clock->advanceSeconds(60);
    settle();
    return id;
  }
  void befriend(const QString& a, const QString& b) {
    auto& f = providers::clubChallengeProviders(*c).friendsRepositoryProvider();
    arrange([&] { f.respond(f.sendRequest(b, org, a), true, b); });
    settle();
  }
  // The friend links are read on the loop: waits until the member's are in.
  void awaitFriends(int n) {
    auto f = providers::clubChallengeProviders(*c).myFriendIdsProvider();
    ASSERT_TRUE(waitUntil([&] { return f->value().data.value_or(QSet<QString>{}).size() == n; }));
  }
  void setMuted(const QString& playerId, int64_t kind) {
    db().execute(QStringLiteral("UPDATE players SET notif_internal_muted_kinds = ? WHERE id = ?"),
                 {int64_t(1) << kind, playerId});
    settle();
  }
  std::vector<db::Message> messages(int64_t kind) {
    return db().selectRows<db::Message>(QStringLiteral("kind = ?"), {kind}, QStringLiteral("player_id"));
  }
  std::optional<db::ClubChallengeDuel> stored(const QString& id) { return db().byId<db::ClubChallengeDuel>(id); }

  AppDialog* dialog(const QString& name) {
    auto* d = AppDialog::current();
    return d && d->objectName() == name ? d : nullptr;
  }
  // Ticks the rows of the challenge sheet at these places and confirms.
  void answerChallengeSheet(std::initializer_list<int> rows) {
    auto* d = dialog(QStringLiteral("DuelChallengeSheet"));
    ASSERT_TRUE(d);
    auto* picker = d->findChild<clubchallenges::DuelChallengePicker*>();
    for (auto* box : picker->rows()) box->setChecked(false);
    for (int i : rows) picker->rows()[size_t(i)]->setChecked(true);
    picker->confirmButton()->click();
    settle();
  }
  // Types into the value dialog and saves.
  void answerValue(const QString& text) {
    auto* d = dialog(QStringLiteral("DuelValueDialog"));
    ASSERT_TRUE(d);
    d->findChild<QLineEdit*>(QStringLiteral("DuelValueField"))->setText(text);
    d->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
    settle();
  }
  void closeDialogs() {
    while (auto* d = AppDialog::current()) {
      d->finish(QVariant());
      settle();
    }
  }
  QString snack(QWidget* w) {
    auto* bar = KugelixSnackBar::current(w);
    return bar ? bar->message() : QString();
  }
  static QStringList labelTexts(QWidget* w, const QString& name = {}) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>(name)) out << l->text();
    return out;
  }
  template <class B = QPushButton>
  static B* button(QWidget* w, const QString& name) {
    return w->findChild<B*>(name);
  }
};

}  // namespace kx::test
