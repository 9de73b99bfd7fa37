#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "l10n/stored_text.h"
#include "core/db/tables/match_date_challenges.h"
#include "core/db/tables/messages.h"
#include "core/providers/masterdata_providers.h"
#include "core/providers/tournament_providers.h"
#include "features/challenges/challenge_create_screen.h"
#include "features/challenges/challenge_detail_screen.h"
#include "features/challenges/challenge_rules.h"
#include "features/challenges/challenges_screen.h"
#include "features/games/game_entry_screen.h"
#include "ladder/ladder_fixture.h"
#include "shared/widgets/progress_circle.h"
#include "shared/widgets/saving_note.h"
#include "support/layout_checks.h"
#include "support/test_outputs.h"
#include "shared/widgets/form_widgets.h"

namespace kx::test {
using namespace kx::challenges;

namespace {
// Receives the links the messenger button opens.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

// A backend that answers "notify-challenge" with a text, or fails.
class FakeBackend : public BackendAccess {
 public:
  std::optional<QString> failure;
  std::vector<Json> bodies;
  bool hold = false;  // keeps the next answer back until released
  JsonDone held;
  bool isCloudEnabled() const override { return true; }
  bool hasSession() const override { return true; }
  void callProcedure(const QString&, const Json&, JsonDone done) override { done(Json(), {}); }
  void signUpSeparately(const QString&, const QString&, const Json&, SignUpDone done) override { done({}, {}); }
  void invokeFunction(const QString& name, const Json& body, JsonDone done) override {
    if (name != QLatin1String("notify-challenge")) return done(Json(), {});
    bodies.push_back(body);
    if (hold) {
      hold = false;
      held = std::move(done);
      return;
    }
    if (failure) return done(Json(), std::make_exception_ptr(KxError(*failure)));
    done(Json("queued"), {});
  }
  void updateSignedInEmail(const QString&, Done done) override { done({}); }
  void updateSignedInPassword(const QString&, Done done) override { done({}); }
  void storageUpload(const QString&, const QString&, const QByteArray&, const QString&, Done done) override {
    done({});
  }
  void storageDownload(const QString&, const QString&, BytesDone done) override { done({}, {}); }
  void storageRemove(const QString&, const QStringList&, Done done) override { done({}); }
};
}  // namespace

struct ChallengesScreens : LadderFixture {
  ChallengesRepository& repo() { return providers::tournamentProviders(*c).challengesRepositoryProvider(); }
  template <class W, class... A>
  std::unique_ptr<W> show(A&&... args) {
    auto w = std::make_unique<W>(*c, std::forward<A>(args)...);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->resize(1100, 720);
    w->show();
    settle();
    w->rebuildNow();
    settle();
    return w;
  }
  void setPhone(const QString& player, const std::optional<QString>& phone, const std::optional<QString>& email = {}) {
    db::PlayersCompanion p;
    p.phone = phone;
    p.email = email;
    db().update(p, QStringLiteral("id = ?"), {player});
  }
};

TEST_F(ChallengesScreens, TheTabFollowsTheActiveTournament) {
  signIn(1, std::nullopt);
  auto none = show<ChallengesScreen>();
  EXPECT_EQ(none->fab(), nullptr);
  EXPECT_EQ(none->list(), nullptr);
  makeLadder(6, db::TournamentType::bagTag);
  settle();
  none->rebuildNow();
  ASSERT_TRUE(none->list());
  ASSERT_TRUE(none->fab());
  signIn(4, std::nullopt);  // read-only
  none->rebuildNow();
  EXPECT_EQ(none->fab(), nullptr);
  EXPECT_TRUE(none->list());
}

TEST_F(ChallengesScreens, TilesShowStatusSubtitleAndActionsToTheirPlayersOnly) {
  makeLadder(10);
  signIn(0, QStringLiteral("p5"));
  setPhone("p2", QStringLiteral("+49 171 / 555-12"), QStringLiteral("p2@example.org"));
  const QString mine = repo().create(tournament, "p5", "p2", {localAt(2026, 3, 7, 18), localAt(2026, 3, 6, 18)});
  const QString others = repo().create(tournament, "p8", "p4", {localAt(2026, 3, 6, 18)});
  const QString gone = repo().create(tournament, "p6", "p3", {localAt(2026, 3, 6, 18)});
  repo().cancel(gone, "p6");
  auto screen = show<ChallengesScreen>();
  auto* list = screen->list();
  ASSERT_TRUE(list);
  list->setOnlyMine(false);
  std::map<QString, ChallengeTile*> byId;
  for (auto* t : list->tiles()) byId[t->challengeId()] = t;
  ASSERT_EQ(byId.size(), 3u);
  EXPECT_TRUE(byId[mine]->takesPart());
  EXPECT_EQ(byId[mine]->actions(), (QStringList{"RecordResult", "SendEmail", "SendMessenger"}));
  EXPECT_TRUE(byId[mine]->subtitle().startsWith(QStringLiteral("6. März 2026")));  // the earliest, no prefix
  EXPECT_FALSE(byId[others]->takesPart());
  EXPECT_TRUE(byId[others]->actions().isEmpty());
  EXPECT_TRUE(byId[gone]->actions().isEmpty());
  list->setOnlyMine(true);
  EXPECT_EQ(list->tiles().size(), 1u);
  EXPECT_TRUE(c->listFiltersControllerProvider().challengesOnlyMine());
}

TEST_F(ChallengesScreens, MessengerLinksKeepOnlyTheDigits) {
  makeLadder(3);
  const auto t = tournamentRow();
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
  QWidget host;
  host.setAttribute(Qt::WA_DontShowOnScreen);
  host.show();
  db::Player p;
  p.id = "x";
  p.firstName = QStringLiteral("Anna");
  p.lastName = QStringLiteral("Kugel");
  for (const QString& phone : {QStringLiteral("+49 171 / 555-12"), QStringLiteral("0049 17155512")}) {
    p.phone = phone;
    openMessenger(&host, p, t);
  }
  ASSERT_EQ(catcher.urls.size(), 2);
  EXPECT_EQ(catcher.urls[0], catcher.urls[1]);
  const QString link = catcher.urls[0].toString(QUrl::FullyEncoded);
  EXPECT_TRUE(link.startsWith(QStringLiteral("https://wa.me/4917155512?text=Hallo%20Anna%20Kugel")))
      << link.toStdString();
  EXPECT_FALSE(link.contains(QLatin1Char('+')));
  p.phone = QStringLiteral("00");
  openMessenger(&host, p, t);
  EXPECT_EQ(catcher.urls.size(), 2);
  EXPECT_EQ(snackText(&host), QStringLiteral("Anna Kugel hat keine Telefonnummer hinterlegt."));
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST_F(ChallengesScreens, ResendingTheEmailShowsTheAnswerOrTheFailure) {
  makeLadder(10);
  signIn(0, QStringLiteral("p5"));
  setPhone("p2", std::nullopt, QStringLiteral("p2@example.org"));
  auto backend = std::make_shared<FakeBackend>();
  providers::masterDataProviders(*c).overrideBackendAccess(backend);
  const QString id = repo().create(tournament, "p5", "p2", {localAt(2026, 3, 6, 18)});
  auto screen = show<ChallengesScreen>();
  auto tiles = screen->list()->tiles();
  ASSERT_EQ(tiles.size(), 1u);
  tiles[0]->sendEmail();
  settle();
  EXPECT_EQ(snackText(screen.get()), QStringLiteral("E-Mail: wird versendet."));
  ASSERT_EQ(backend->bodies.size(), 1u);
  EXPECT_EQ(backend->bodies[0]["record"]["id"], id.toStdString());
  backend->failure = QStringLiteral("no backend");
  tiles[0]->sendEmail();
  settle();
  EXPECT_EQ(snackText(screen.get()),
            QStringLiteral(
                "E-Mail fehlgeschlagen: Es ist ein Fehler aufgetreten. Die Einzelheiten stehen im Fehlerprotokoll."));
  // While the request runs the button turns a circle in the icon's place, the
  // tile says in words what runs, and a second press sends nothing.
  backend->failure.reset();
  backend->hold = true;
  auto* button = tiles[0]->findChild<QToolButton*>(QStringLiteral("SendEmail"));
  ASSERT_TRUE(button);
  tiles[0]->sendEmail();
  EXPECT_TRUE(buttonBusy(button));
  ASSERT_TRUE(buttonProgressCircle(button));
  EXPECT_FALSE(button->isEnabled());
  auto* note = tiles[0]->findChild<kit::SavingNote*>(QStringLiteral("SendingNote"));
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("Wird gesendet …"));
  const QStringList faults = kx::test::savingNoteFaults(screen->window());
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
  kx::testing::saveScreenshot(screen->window(), QStringLiteral("ChallengesScreen_sending"), false);
  tiles[0]->sendEmail();
  EXPECT_EQ(backend->bodies.size(), 3u);
  ASSERT_TRUE(backend->held);
  backend->held(Json("queued"), {});
  settle();
  EXPECT_FALSE(buttonBusy(button));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(note->isVisible());
}

TEST_F(ChallengesScreens, TheOpponentAcceptsAndTheGameIsRecordedFromTheTile) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p8", "p5", {localAt(2026, 3, 5, 9, 7), localAt(2026, 3, 9, 18)});
  // The opponent answers.
  signIn(0, QStringLiteral("p5"));
  auto detail = show<ChallengeDetailScreen>(id);
  EXPECT_TRUE(detail->mayAnswer());
  EXPECT_FALSE(detail->mayWithdraw());
  auto* accept = detail->findChild<QPushButton*>(QStringLiteral("AcceptButton"));
  ASSERT_TRUE(accept);
  EXPECT_FALSE(accept->isEnabled());  // until a date is chosen
  detail->selectSlot(repo().getById(id)->timeSlots.front().id);
  detail->accept();
  settle();
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::accepted);
  EXPECT_EQ(popped.size(), 1u);
  const auto notice = db().selectRows<db::Message>(QStringLiteral("kind = 6"));
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_TRUE(shownText(notice[0].body, Language::de).endsWith(QStringLiteral("Termin: 05.03.2026 09:07.")));
  // The challenger records the 13:0 from his tile.
  signIn(0, QStringLiteral("p8"));
  auto screen = show<ChallengesScreen>();
  auto tiles = screen->list()->tiles();
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_TRUE(tiles[0]->subtitle().startsWith(QStringLiteral("Angenommen für ")));
  tiles[0]->findChild<QToolButton*>(QStringLiteral("RecordResult"))->click();
  settle();
  auto* entry = pushedOf<games::GameEntryScreen>();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->challengerId(), QStringLiteral("p8"));
  EXPECT_EQ(entry->opponentId(), QStringLiteral("p5"));
  entry->pickChallengerScore(13);
  entry->pickOpponentScore(0);
  entry->save();
  settle();
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::done);
  EXPECT_EQ(seat("p8").participant.currentRow, 3);
  EXPECT_EQ(db().selectRows<db::Message>(QStringLiteral("kind = 4")).size(), 1u);
  screen->list()->rebuildNow();
  EXPECT_TRUE(screen->list()->tiles().front()->actions().isEmpty());  // done: no more actions
}

TEST_F(ChallengesScreens, TheChallengerWithdrawsAndReadOnlyShowsNoActions) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p8", "p5", {localAt(2026, 3, 6, 18)});
  signIn(0, QStringLiteral("p8"));
  auto detail = show<ChallengeDetailScreen>(id);
  EXPECT_FALSE(detail->mayAnswer());
  EXPECT_TRUE(detail->mayWithdraw());
  EXPECT_TRUE(detail->mayDelete());
  signIn(4, QStringLiteral("p8"));
  detail->rebuildNow();
  EXPECT_FALSE(detail->mayWithdraw());
  EXPECT_FALSE(detail->mayDelete());
  signIn(0, QStringLiteral("p8"));
  detail->rebuildNow();
  detail->withdraw();
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::withdrawn);
}

TEST_F(ChallengesScreens, DeletingAsksFirst) {
  makeLadder(10);
  const QString id = repo().create(tournament, "p8", "p5", {localAt(2026, 3, 6, 18)});
  signIn(0, QStringLiteral("p8"));
  auto detail = show<ChallengeDetailScreen>(id);
  detail->deleteChallenge();
  settle();
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
  settle();
  EXPECT_TRUE(repo().getById(id));
  detail->deleteChallenge();
  settle();
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  EXPECT_FALSE(repo().getById(id));
}

// A write counts for the session in force when it is made: another member
// signing in just before (or while the delete question is open) acts as himself.
TEST_F(ChallengesScreens, ActionsRightAfterASessionSwitchActAsTheNewMember) {
  makeLadder(10);
  db::User other;
  other.id = QStringLiteral("u-p3");
  other.username = QStringLiteral("other");
  other.role = 0;
  other.playerId = QStringLiteral("p3");
  other.organizationId = org;
  const QString id = repo().create(tournament, "p8", "p5", {localAt(2026, 3, 6, 18)});
  signIn(0, QStringLiteral("p5"));
  auto detail = show<ChallengeDetailScreen>(id);
  session->setUser(other);
  detail->decline();
  settle();
  EXPECT_EQ(repo().getById(id)->challenge.status, ChallengeStatus::open);
  signIn(0, QStringLiteral("p8"));
  detail->deleteChallenge();
  settle();
  session->setUser(other);
  AppDialog::current()->findChild<QPushButton*>(QStringLiteral("ConfirmButton"))->click();
  settle();
  EXPECT_TRUE(repo().getById(id));
  // A challenge saved right after p3 signed in is p3's, never the one who opened the screen.
  signIn(0, QStringLiteral("p6"));
  auto create = show<ChallengeCreateScreen>(tournamentRow(), std::optional<QString>(QStringLiteral("p2")));
  session->setUser(other);
  create->save();
  settle();
  for (const auto& ch : db().selectRows<db::Challenge>()) EXPECT_NE(ch.challengerId, QStringLiteral("p6"));
}

TEST_F(ChallengesScreens, AFreshCreateScreenProposesTomorrowAtSix) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  auto create = show<ChallengeCreateScreen>(tournamentRow(), std::optional<QString>(QStringLiteral("p5")));
  ASSERT_EQ(create->proposedSlots().size(), 1u);
  EXPECT_EQ(create->proposedSlots()[0], QDateTime(QDate(2026, 3, 6), QTime(18, 0)));
  EXPECT_EQ(create->countText(), QStringLiteral("1 / 5"));
  create->addTomorrow();
  EXPECT_EQ(snackText(create.get()), QStringLiteral("Dieser Termin ist bereits vorgeschlagen."));
  EXPECT_EQ(create->summaryText(), QStringLiteral("1 Terminvorschlag an Spieler Nr5"));
  for (int i = 0; i < 4; ++i) create->addSlot();
  EXPECT_EQ(create->countText(), QStringLiteral("5 / 5"));
  EXPECT_FALSE(create->body()->findChild<QPushButton*>(QStringLiteral("AddSlotButton"))->isEnabled());
  EXPECT_EQ(create->proposedSlots()[4], QDateTime(QDate(2026, 3, 10), QTime(18, 0)));
  EXPECT_EQ(create->opponentOptions(), (QStringList{"p4", "p5", "p6"}));
  create->save();
  EXPECT_EQ(popped.size(), 1u);
  const auto list = repo().watchForTournament(tournament);
  const auto stored = db().selectRows<db::Challenge>();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(db().selectRows<db::ChallengeSlot>().size(), 5u);
  // The pair is busy now: a second screen no longer offers p5.
  auto again = show<ChallengeCreateScreen>(tournamentRow(), std::optional<QString>());
  EXPECT_EQ(again->opponentOptions(), (QStringList{"p4", "p6"}));
}

TEST_F(ChallengesScreens, OpenPairingAndLinklessAccounts) {
  makeLadder(10);
  signIn(0, QStringLiteral("p8"));
  auto create = show<ChallengeCreateScreen>(tournamentRow(), std::optional<QString>(QStringLiteral("p5")));
  create->setOpponent(QStringLiteral("p5"));
  // Meanwhile, on another device: the same pair, before this screen has heard of it.
  repo().create(tournament, "p8", "p5", {localAt(2026, 3, 7, 18)});
  create->save();
  EXPECT_EQ(create->errorText(),
            QStringLiteral("Für diese Spielerkombination gibt es bereits eine offene Herausforderung."));
  EXPECT_EQ(db().selectRows<db::Challenge>().size(), 1u);
  signIn(0, std::nullopt);
  auto none = show<ChallengeCreateScreen>(tournamentRow(), std::optional<QString>());
  EXPECT_TRUE(none->body()->findChild<QLabel*>(QStringLiteral("NoLinkedPlayer")));
}

TEST_F(ChallengesScreens, WeekendStepsByCalendarDaysInBothZones) {
  const bool berlin = qgetenv("TZ") != "America/St_Johns";
  struct Case {
    QDateTime now;
    QDateTime expected;
  };
  std::vector<Case> cases{
      {QDateTime(QDate(2026, 3, 13), QTime(10, 0)), QDateTime(QDate(2026, 3, 14), QTime(18, 0))},  // Friday
      {QDateTime(QDate(2026, 3, 14), QTime(10, 0)), QDateTime(QDate(2026, 3, 21), QTime(18, 0))},  // Saturday
  };
  // The Saturdays before the spring and autumn clock changes of the zone.
  for (const QDate& d : berlin ? std::vector<QDate>{QDate(2026, 3, 28), QDate(2026, 10, 24)}
                               : std::vector<QDate>{QDate(2026, 3, 7), QDate(2026, 10, 31)})
    cases.push_back({QDateTime(d, QTime(10, 0)), QDateTime(d.addDays(7), QTime(18, 0))});
  for (const auto& k : cases) {
    const QDateTime got = nextWeekend(k.now);
    EXPECT_EQ(got, k.expected) << k.now.toString().toStdString();
    EXPECT_EQ(got.time(), QTime(18, 0));
    // "Termin hinzufügen" after it keeps the hour too.
    EXPECT_EQ(nextSlotCandidate({got}, k.now).time(), QTime(18, 0));
  }
}

TEST_F(ChallengesScreens, SlotRules) {
  const QDateTime now(QDate(2026, 3, 5), QTime(9, 7));
  std::vector<QDateTime> proposed{QDateTime(QDate(2026, 3, 6), QTime(18, 0))};
  EXPECT_EQ(checkNewSlot(proposed, QDateTime(QDate(2026, 3, 6), QTime(18, 0, 30)), now), SlotRefusal::taken);
  EXPECT_EQ(checkNewSlot(proposed, QDateTime(QDate(2026, 3, 4), QTime(18, 0)), now), SlotRefusal::past);
  EXPECT_EQ(checkNewSlot(proposed, QDateTime(QDate(2026, 3, 6), QTime(18, 0)), now, size_t(0)), SlotRefusal::none);
  proposed.resize(5, QDateTime(QDate(2026, 4, 1), QTime(18, 0)));
  EXPECT_EQ(checkNewSlot(proposed, QDateTime(QDate(2026, 5, 1), QTime(18, 0)), now), SlotRefusal::full);
}

TEST_F(ChallengesScreens, Screenshots) {
  makeLadder(10);
  signIn(0, QStringLiteral("p5"));
  setPhone("p2", QStringLiteral("+49 171 55512"), QStringLiteral("p2@example.org"));
  const QString a = repo().create(tournament, "p5", "p2", {localAt(2026, 3, 6, 18), localAt(2026, 3, 7, 18)},
                                  QStringLiteral("Platz 3, Stahlkugeln"));
  const QString b = repo().create(tournament, "p8", "p5", {localAt(2026, 3, 8, 18)});
  repo().acceptSlot(b, repo().getById(b)->timeSlots.front().id, "p5");
  c->listFiltersControllerProvider().setChallengesOnlyMine(false);
  shoot(QStringLiteral("ChallengesScreen"), [this] { return new ChallengesScreen(*c); });
  shoot(QStringLiteral("ChallengeDetailScreen"), [this] {
    signIn(0, QStringLiteral("p2"));
    return new ChallengeDetailScreen(*c,
                                     db().selectRows<db::Challenge>(QStringLiteral("challenger_id = 'p5'")).front().id);
  });
  signIn(0, QStringLiteral("p8"));
  shoot(QStringLiteral("ChallengeCreateScreen"), [this] {
    return new ChallengeCreateScreen(*c, tournamentRow(), std::optional<QString>(QStringLiteral("p4")));
  });
  (void)a;
}

}  // namespace kx::test

namespace kx::test {

TEST_F(ChallengesScreens, ALongListBuildsItsTilesAsItScrolls) {
  makeLadder(10);
  signIn(1, std::nullopt);
  const Timestamp at = localAt(2026, 3, 1);
  for (int i = 0; i < 60; ++i) {
    db::ChallengesCompanion ch;
    ch.id = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
    ch.organizationId = org;
    ch.tournamentId = tournament;
    ch.challengerId = QStringLiteral("p%1").arg(2 + i % 9);
    ch.opponentId = QStringLiteral("p1");
    ch.status = int64_t(0);
    ch.createdAt = at.addSeconds(i);
    ch.updatedAt = at.addSeconds(i);
    db().insert(ch);
  }
  settle();
  auto screen = show<ChallengesScreen>();
  auto* list = screen->list();
  ASSERT_TRUE(list);
  list->setOnlyMine(false);
  settle();
  const size_t first = list->tiles().size();
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, 60u);
  auto* scroll = list->findChild<QScrollArea*>(QStringLiteral("ChallengeTiles"));
  ASSERT_TRUE(scroll);
  for (int i = 0; i < 20 && list->tiles().size() < 60; ++i) {
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    settle();
  }
  QSet<QString> ids;
  for (auto* t : list->tiles()) ids.insert(t->challengeId());
  EXPECT_EQ(list->tiles().size(), 60u);
  EXPECT_EQ(ids.size(), 60);
}

}  // namespace kx::test

#include "challenges_screens_test.moc"
