// A known player's name typed for a team ("Team hinzufügen") takes that
// player; a new guest is made only where nobody has the name or the member
// says it is someone else.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/import/typed_player.h"
#include "shared/turnier_setup/add_team_dialog.h"
#include "support/test_outputs.h"
#include "tournament_screens/setup_fixture.h"

namespace kx {
namespace {

struct NothingLostTypedNames : test::SetupFixture {
  QWidget host;
  void SetUp() override {
    test::SetupFixture::SetUp();
    host.resize(1280, 800);
    host.show();
    signIn(1);
  }
  int64_t players() { return count(QStringLiteral("SELECT COUNT(*) FROM players WHERE deleted_at IS NULL")); }
};

TEST_F(NothingLostTypedNames, ATypedKnownNameTakesThePlayerUnlessSaidOtherwise) {
  const QString karl = addPlayer(QStringLiteral("Karl"), QStringLiteral("Müller"));
  const QString eva = addPlayer(QStringLiteral("Éva"), QStringLiteral("Becker"));
  struct Case {
    const char* first;
    const char* last;
    bool someoneElse;   // the member says it is another person
    const char* takes;  // the player the first line stands for; empty: a new guest
  };
  const std::vector<Case> cases{
      {" karl ", "MÜLLER", false, "karl"},
      {"Karl", "Muller", false, "karl"},  // accents aside
      {"eva", "becker", false, "eva"},
      {"Karl", "Müller", true, ""},
      {"Karla", "Müller", false, ""},
  };
  int n = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.first) + " " + k.last);
    // A name of its own for the second line each time: a guest made before would be taken.
    const QString partner = QStringLiteral("Neu%1").arg(++n);
    const int64_t before = players();
    AddTeamArgs args;
    args.teamSize = 2;
    answerDialog([&](AppDialog* d) {
      auto firsts = d->findChildren<QLineEdit*>(QStringLiteral("memberFirst"));
      auto lasts = d->findChildren<QLineEdit*>(QStringLiteral("memberLast"));
      ASSERT_EQ(firsts.size(), 2);
      firsts[0]->setText(QString::fromUtf8(k.first));
      lasts[0]->setText(QString::fromUtf8(k.last));
      firsts[1]->setText(partner);
      lasts[1]->setText(QStringLiteral("Mann"));
      test::drainEvents();
      if (k.someoneElse) {
        auto* other = d->findChild<QPushButton*>(QStringLiteral("memberSomeoneElse"));
        ASSERT_NE(other, nullptr);
        other->click();
        test::drainEvents();
        ASSERT_NE(d->findChild<QPushButton*>(QStringLiteral("memberNewGuest")), nullptr);
        kx::testing::saveScreenshot(d, QStringLiteral("AddTeamDialog"), false);
      }
      d->findChild<QPushButton*>(QStringLiteral("addTeamPrimary"))->click();
    });
    const auto r = AddTeamDialog::show(&host, *c, args);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->draft.playerIds.size(), 2);
    const QString takes = QString::fromUtf8(k.takes);
    if (!takes.isEmpty()) {
      EXPECT_EQ(r->draft.playerIds[0], takes == QLatin1String("karl") ? karl : eva);
      EXPECT_EQ(players(), before + 1);  // only the partner
      EXPECT_EQ(r->createdGuestIds, QStringList{r->draft.playerIds[1]});
    } else {
      EXPECT_NE(r->draft.playerIds[0], karl);
      EXPECT_EQ(players(), before + 2);
      EXPECT_EQ(r->createdGuestIds, r->draft.playerIds);
      EXPECT_TRUE(db().byId<db::Player>(r->draft.playerIds[0])->isGuest.value_or(false));
    }
  }
}

// The one rule every place that would make a guest from a typed name asks.
TEST(TypedPlayerTest, NamesMatchTrimmedAndWithoutCaseOrAccents) {
  auto player = [](const char* id, const char* first, const char* last, bool guest = false,
                   const char* nick = nullptr) {
    db::Player p;
    p.id = QString::fromLatin1(id);
    p.firstName = QString::fromUtf8(first);
    p.lastName = QString::fromUtf8(last);
    p.isGuest = guest;
    if (nick) p.nickname = QString::fromUtf8(nick);
    return p;
  };
  db::Player gone = player("gone", "Otto", "Alt");
  gone.deletedAt = Timestamp::utc(0);
  const std::vector<db::Player> club{player("guest", "Karl", "Müller", true), player("karl", "Karl", "Müller"),
                                     player("zoe", "Zoë", "Ångström", false, "Zozo"), gone};
  struct Case {
    const char* line;
    const char* player;
  };
  for (const Case& k : std::vector<Case>{{"Karl Müller", "karl"},  // the member before the guest
                                         {"  KARL   muller ", "karl"},
                                         {"Müller Karl", "karl"},
                                         {"zoe angstrom", "zoe"},
                                         {"zozo", "zoe"},
                                         {"Otto Alt", ""},  // deleted
                                         {"Karl", ""},
                                         {"Karl Müllers", ""},
                                         {"", ""}}) {
    const auto m = findTypedPlayer(QString::fromUtf8(k.line), club);
    EXPECT_EQ(m ? m->id : QString(), QString::fromUtf8(k.player)) << k.line;
  }
  EXPECT_EQ(findTypedPlayer(QStringLiteral("karl"), QStringLiteral("MÜLLER"), {}, club)->id, QStringLiteral("karl"));
  EXPECT_EQ(findTypedPlayer(QStringLiteral("Karl"), QStringLiteral("Müller"), {}, club, {QStringLiteral("karl")})->id,
            QStringLiteral("guest"));
  EXPECT_EQ(findTypedPlayer({}, {}, QStringLiteral(" ZOZO "), club)->id, QStringLiteral("zoe"));
  EXPECT_FALSE(findTypedPlayer(QStringLiteral("Karl"), {}, {}, club));
}

}  // namespace
}  // namespace kx
