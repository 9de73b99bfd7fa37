// A known player's name typed for a team ("Team hinzufügen") takes that
// player; a new guest is made only where nobody has the name or the member
// says it is someone else.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/players/name_matcher.h"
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
      {" karl ", "MÜLLER", false, "karl"}, {"Karl", "Muller", false, "karl"},  // accents aside
      {"eva", "becker", false, "eva"},     {"Karl", "Müller", true, ""},      {"Karla", "Müller", false, ""},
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

// Two members of one name: the typed name takes neither silently. Saving
// asks which one, or someone else (a real guest of that name).
TEST_F(NothingLostTypedNames, TwoMembersOfOneNameAreAChoice) {
  const QString first = addPlayer(QStringLiteral("Peter"), QStringLiteral("Schmidt"));
  const QString second = addPlayer(QStringLiteral("Peter"), QStringLiteral("Schmidt"));
  for (const QString& pick : {second, QString()}) {
    SCOPED_TRACE(pick.toStdString());
    const int64_t before = players();
    QStringList offered;
    AddTeamArgs args;
    args.teamSize = 1;
    answerDialog([&](AppDialog* d) {
      d->findChild<QLineEdit*>(QStringLiteral("memberFirst"))->setText(QStringLiteral("peter"));
      d->findChild<QLineEdit*>(QStringLiteral("memberLast"))->setText(QStringLiteral("SCHMIDT"));
      test::drainEvents();
      EXPECT_NE(d->findChild<QPushButton*>(QStringLiteral("memberChoose")), nullptr);
      EXPECT_EQ(d->findChild<QPushButton*>(QStringLiteral("memberUse")), nullptr);
      answerDialog([&](AppDialog* q) {
        for (auto* b : q->findChildren<QPushButton*>(QStringLiteral("nameChoicePlayer")))
          offered << b->property("playerId").toString();
        if (pick.isEmpty()) {
          kx::testing::saveScreenshot(q, QStringLiteral("NameChoiceDialog"), false);
          q->findChild<QPushButton*>(QStringLiteral("nameChoiceSomeoneElse"))->click();
          return;
        }
        for (auto* b : q->findChildren<QPushButton*>(QStringLiteral("nameChoicePlayer")))
          if (b->property("playerId").toString() == pick) b->click();
      });
      d->findChild<QPushButton*>(QStringLiteral("addTeamPrimary"))->click();
    });
    const auto r = AddTeamDialog::show(&host, *c, args);
    ASSERT_TRUE(r);
    EXPECT_EQ(offered, (QStringList{first, second}));
    ASSERT_EQ(r->draft.playerIds.size(), 1);
    if (!pick.isEmpty()) {
      EXPECT_EQ(r->draft.playerIds[0], pick);
      EXPECT_EQ(players(), before);
    } else {
      EXPECT_EQ(players(), before + 1);
      const auto guest = db().byId<db::Player>(r->draft.playerIds[0]);
      EXPECT_TRUE(guest->isGuest.value_or(false));
      EXPECT_EQ(guest->firstName.toLower(), QStringLiteral("peter"));
    }
  }
}

db::Player clubPlayer(const char* id, const char* first, const char* last, bool guest = false,
                      const char* nick = nullptr) {
  db::Player p;
  p.id = QString::fromLatin1(id);
  p.firstName = QString::fromUtf8(first);
  p.lastName = QString::fromUtf8(last);
  p.isGuest = guest;
  if (nick) p.nickname = QString::fromUtf8(nick);
  return p;
}

// The one rule every import, typed field, quick add and sheet reading asks:
// whom a name fits — nobody, one player, or several, who are then a choice.
// A wrong fit merges two people, so only a plain fit counts.
TEST(PlayerNameMatcherTest, ANameFitsNobodyOneOrSeveral) {
  db::Player gone = clubPlayer("gone", "Otto", "Alt");
  gone.deletedAt = Timestamp::utc(0);
  const PlayerNameMatcher club(
      {clubPlayer("eva", "Eva", "Becker"), clubPlayer("karl", "Karl", "Müller", false, "Charly"),
       clubPlayer("guest", "Karl", "Müller", true), clubPlayer("ps1", "Peter", "Schmidt"),
       clubPlayer("ps2", "Peter", "Schmidt"), clubPlayer("emil", "Emil", "Ost"), clubPlayer("erik", "Erik", "Ost"),
       clubPlayer("anna", "Anna Maria", "van der Berg"), clubPlayer("zoe", "Zoë", "Ångström", false, "Zozo"),
       clubPlayer("solo", "Bo", ""), gone});
  struct Case {
    const char* line;
    const char* fits;  // the fitting ids, in the list's order; empty: nobody (a new guest)
  };
  for (const Case& k : std::vector<Case>{
           {"Eva Becker", "eva"},
           {"  eva   BECKER ", "eva"},  // blanks and case
           {"Becker Eva", "eva"},       // word order
           {"Becker, Eva", "eva"},      // "Nachname, Vorname"
           {"E. Becker", "eva"},        // an initial
           {"Becker E", "eva"},
           {"zoe angstrom", "zoe"},  // accents
           {"Ångström, Zoë", "zoe"},
           {"zozo", "zoe"},  // the nickname
           {"Charly", "karl"},
           {"Karl Muller", "karl guest"},  // a member and a guest of one name: both
           {"Peter Schmidt", "ps1 ps2"},   // two members of one name: both, never the first
           {"Schmidt, Peter", "ps1 ps2"},
           {"E. Ost", "emil erik"},  // Emil or Erik
           {"Emil Ost", "emil"},     // the whole name beats an initial
           {"Anna Maria van der Berg", "anna"},
           {"van der Berg, Anna Maria", "anna"},
           {"A. van der Berg", "anna"},
           {"Bo", "solo"},
           {"Karl Mueller", ""},  // another spelling is not the same name
           {"Eva Neu", ""},       // the same first name only
           {"Paul Becker", ""},   // the same last name only
           {"Eva", ""},
           {"Becker", ""},
           {"Eva Beckers", ""},
           {"Anna Berg", ""},
           {"Otto Alt", ""},  // deleted
           {"", ""},
           {" , ", ""},
       }) {
    QStringList ids;
    for (const auto& p : club.match(QString::fromUtf8(k.line)).players) ids << p.id;
    EXPECT_EQ(ids.join(QLatin1Char(' ')), QString::fromUtf8(k.fits)) << '"' << k.line << '"';
  }
  // A skipped player (one a line before already took) is never the answer,
  // and leaves his namesake the one fit.
  EXPECT_EQ(club.match(QStringLiteral("Peter Schmidt"), {QStringLiteral("ps1")}).only()->id, QStringLiteral("ps2"));
  EXPECT_TRUE(club.match(QStringLiteral("Eva Becker"), {QStringLiteral("eva")}).none());
  // Typed into fields: first and last name when both are given, else the nickname.
  EXPECT_EQ(club.match(QStringLiteral("eva"), QStringLiteral("BECKER"), {}).only()->id, QStringLiteral("eva"));
  EXPECT_EQ(club.match(QStringLiteral("Becker"), QStringLiteral("Eva"), {}).only()->id, QStringLiteral("eva"));
  EXPECT_TRUE(club.match(QStringLiteral("Peter"), QStringLiteral("Schmidt"), {}).several());
  EXPECT_EQ(club.match({}, {}, QStringLiteral(" ZOZO ")).only()->id, QStringLiteral("zoe"));
  EXPECT_TRUE(club.match(QStringLiteral("Karl"), {}, {}).none());
  // Read from a photographed sheet: a misread letter still fits, a tie stays open.
  EXPECT_EQ(club.matchMisread(QStringLiteral("Eva Bccker")).only()->id, QStringLiteral("eva"));
  EXPECT_TRUE(club.matchMisread(QStringLiteral("Petr Schmidt")).several());
  EXPECT_TRUE(club.matchMisread(QStringLiteral("Xaver Yilmaz")).none());
}

TEST(PlayerNameMatcherTest, ACommaMeansLastNameFirst) {
  struct Split {
    const char* text;
    const char* first;
    const char* last;
  };
  for (const Split& s : std::vector<Split>{{"Schmidt, Peter", "Peter", "Schmidt"},
                                           {" van der Berg ,  Anna   Maria ", "Anna Maria", "van der Berg"},
                                           {"  Anna  Maria   Schmidt ", "Anna Maria", "Schmidt"},
                                           {"Schmidt,", "Schmidt", ""},
                                           {"Anna", "Anna", ""},
                                           {"Max\tMüller", "Max", "Müller"}}) {
    const SplitName n = splitWholeName(QString::fromUtf8(s.text));
    EXPECT_EQ(n.first, QString::fromUtf8(s.first)) << s.text;
    EXPECT_EQ(n.last, QString::fromUtf8(s.last)) << s.text;
  }
}

}  // namespace
}  // namespace kx
