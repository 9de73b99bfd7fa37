// The small rules that live beside the tables: states, code lists, labels and
// the stored text formats.
#include <gtest/gtest.h>

#include "core/repositories/player_groups_repository.h"
#include "support/temp_db.h"
#include "table_walk.h"

using namespace kx;
using namespace kx::db;

// An acceptance is looked at before the expiry, so an invitation accepted in time does not turn
// into an expired one later on. Without an acceptance the limit is exclusive: one microsecond past
// expiresAt is expired, the moment itself is still pending.
TEST(InvitationState, AcceptedWinsAndTheExpiryMomentIsStillPending) {
  const Timestamp now = Timestamp::utc(1741370709120000);
  struct Case {
    std::optional<Timestamp> acceptedAt;
    Timestamp expiresAt;
    InvitationState want;
  } cases[] = {
      {now.addSeconds(-100), now.addSeconds(-10), InvitationState::accepted},
      {now.addSeconds(-100), now.addSeconds(10), InvitationState::accepted},
      {std::nullopt, now.addMicros(-1), InvitationState::expired},
      {std::nullopt, now, InvitationState::pending},
      {std::nullopt, now.toLocal(), InvitationState::pending},  // same moment, other zone form
      {std::nullopt, now.addSeconds(1), InvitationState::pending},
  };
  for (const auto& c : cases) {
    OrganizationInvitation inv;
    inv.acceptedAt = c.acceptedAt;
    inv.expiresAt = c.expiresAt;
    // The expiry time is added to the message because the cases have no names of their own.
    EXPECT_EQ(invitationState(inv, now), c.want) << c.expiresAt.toString().toStdString();
  }
}

// Of the codes tried only 2 and 4 are refused. A code such as -1 gets true, so an out-of-range
// type is treated as one that has challenges.
TEST(TournamentCodes, ChallengesExistForLaddersAndChampionshipsAndUnknownTypes) {
  for (int64_t t : {0, 1, 3, 5, -1}) EXPECT_TRUE(typeSupportsChallenges(t)) << t;
  for (int64_t t : {2, 4}) EXPECT_FALSE(typeSupportsChallenges(t)) << t;
}

TEST(TournamentCodes, TrashIsPurgedOnlyAfterThirtyFullDays) {
  const Timestamp now = Timestamp::utc(1741370709120000);
  Tournament t;
  // A tournament that was never deleted has no deletion time and must not count as expired.
  EXPECT_FALSE(isTrashExpired(t, now));
  // 2592000 seconds are 30 x 86400, exactly thirty days. At that moment the tournament is still
  // kept; one microsecond more makes it expired.
  t.deletedAt = now.addSeconds(-2592000);
  EXPECT_FALSE(isTrashExpired(t, now));
  t.deletedAt = now.addSeconds(-2592000).addMicros(-1);
  EXPECT_TRUE(isTrashExpired(t, now));
}

// Missing, blank, broken or wrongly shaped text gives an empty list and no exception. In the last
// case the object itself is valid but both members are skipped: "x" is not a round number, and the
// value of "2" is not an object.
TEST(RoundParamsText, MalformedTextGivesNoEntries) {
  for (const std::optional<QString>& text :
       {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("  "),
        std::optional<QString>("[1,2]"), std::optional<QString>("{not json"), std::optional<QString>("{}"),
        std::optional<QString>("\"text\""), std::optional<QString>("{\"x\":{\"tl\":3},\"2\":[1]}")})
    EXPECT_TRUE(parseRoundParamsText(text).empty()) << text.value_or("<null>").toStdString();
}

TEST(RoundParamsText, ReadsMembersAsIntegersInObjectOrder) {
  const auto e = parseRoundParamsText(QStringLiteral(
      R"({"5":{"tl":0,"ea":2,"pw":13},"2":{"pw":11},"3":{"tl":"45","ea":1.9,"pw":true},"7":{"tl":"x"}})"));
  // Four entries, although round 7 has nothing usable: an unreadable value empties its field but
  // does not drop the round.
  ASSERT_EQ(e.size(), 4u);
  // The entries follow the text, 5 before 2, and are not sorted by round.
  EXPECT_EQ(e[0].first, 5);
  // The three values stand in the order tl, ea, pw. The stored 0 is kept as 0 and does not become
  // an empty field.
  EXPECT_EQ(e[0].second, (RoundParamsEntry{0, 2, 13}));
  EXPECT_EQ(e[1].first, 2);
  EXPECT_EQ(e[1].second, (RoundParamsEntry{std::nullopt, std::nullopt, 11}));
  EXPECT_EQ(e[2].second, (RoundParamsEntry{45, 1, std::nullopt}));  // text read, number truncated, bool not a number
  EXPECT_EQ(e[3].second, RoundParamsEntry{});
  // Fractions are cut towards zero, so -2.7 gives -2 and not -3. 1e300 does not fit into 64 bits
  // and gives no value.
  EXPECT_EQ(roundParamsInt(Json(-2.7)), -2);
  EXPECT_EQ(roundParamsInt(Json(1e300)), std::nullopt);

  // A later key of the same round replaces the entry in its place.
  const auto d = parseRoundParamsText(QStringLiteral(R"({"2":{"pw":11},"4":{"pw":9},"02":{"pw":7}})"));
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].first, 2);
  EXPECT_EQ(d[0].second.pw, 7);
}

TEST(RoundParamsText, WritesCompactJsonAndNullWhenEmpty) {
  // An empty list is stored as null, not as the text {}.
  EXPECT_EQ(roundParamsText({}), std::nullopt);
  const RoundParamsEntries e = {{2, {30, 1, 11}}, {5, {0, 2, 13}}};
  EXPECT_EQ(roundParamsText(e), QStringLiteral(R"({"2":{"tl":30,"ea":1,"pw":11},"5":{"tl":0,"ea":2,"pw":13}})"));
  // Reading back what was written must return the same rounds in the same order.
  EXPECT_EQ(parseRoundParamsText(roundParamsText(e)), e);
}

TEST(LaneIdsText, TrimsDropsEmptyPiecesAndKeepsOrder) {
  EXPECT_EQ(splitLaneIds(std::nullopt), QStringList{});
  // Repeats are kept: L2 is listed twice and comes back twice. Only blank pieces are dropped.
  EXPECT_EQ(splitLaneIds(QStringLiteral(" L2 ,, L1,  ,L2")), (QStringList{"L2", "L1", "L2"}));
  EXPECT_EQ(joinLaneIds({QStringLiteral(" L1"), QStringLiteral("L2 "), QString()}), QStringLiteral("L1,L2"));
  // If nothing is left after trimming, the result is null and not an empty text, which matches how
  // null is read above.
  EXPECT_EQ(joinLaneIds({QStringLiteral(" "), QString()}), std::nullopt);
}

TEST(TeamMembers, MemberIdsSplitTrimmedAndJoinWithoutRepeats) {
  EXPECT_TRUE(splitMemberIds(QStringLiteral("  ")).isEmpty());
  // Splitting keeps the repeated p1; it is joining that removes repeats.
  EXPECT_EQ(splitMemberIds(QStringLiteral("p1, p2,,p1")), (QStringList{"p1", "p2", "p1"}));
  // Ids are trimmed before they are compared, so " p2 " counts as the p2 already seen. The first
  // occurrence decides the order.
  EXPECT_EQ(joinMemberIds({"p2", "p1", " p2 "}), QStringLiteral("p2,p1"));
  EXPECT_EQ(joinMemberIds({}), std::nullopt);
}

TEST(RoundMatches, ByeScoreAndBracketLetters) {
  // Without a points setting the bye is scored as a game to 13. In the values tested the other
  // side gets half the points rounded up: 13 gives 7, 11 gives 6, 15 gives 8.
  EXPECT_EQ(byeScore(std::nullopt).scoreA, 13);
  EXPECT_EQ(byeScore(std::nullopt).scoreB, 7);
  EXPECT_EQ(byeScore(11).scoreB, 6);
  EXPECT_EQ(byeScore(15).scoreB, 8);
  // Brackets are counted from 1. Past 26 the letters run out and the number itself is shown.
  EXPECT_EQ(bracketLetter(1), "A");
  EXPECT_EQ(bracketLetter(26), "Z");
  EXPECT_EQ(bracketLetter(27), "#27");
}

TEST(PlayerGroups, TypeLabelsIconsAndEditorOrder) {
  // No code, a negative code and one past the end of the list all fall back to the general type,
  // so a caller always has a label and an icon to show.
  EXPECT_EQ(groupTypeInfo(std::nullopt).label.in(Language::de), "Allgemein");
  EXPECT_STREQ(groupTypeInfo(-1).icon, "label_outline");
  EXPECT_EQ(groupTypeInfo(13).label.in(Language::en), "General");
  EXPECT_EQ(groupTypeInfo(3).label.in(Language::fr), "Équipe / ligue");
  EXPECT_EQ(groupTypeInfo(9).label.in(Language::fr), "Personnes intéressées");
  EXPECT_STREQ(groupTypeInfo(12).icon, "how_to_reg_outlined");
  for (size_t i = 0; i < kGroupTypes.size(); ++i) {
    // Each entry must stand at the index equal to its code; a type inserted in the middle would
    // shift the codes after it and fail here.
    EXPECT_EQ(kGroupTypes[i].code, int64_t(i));
    for (Language l : {Language::de, Language::en, Language::fr}) EXPECT_FALSE(kGroupTypes[i].label.in(l).isEmpty());
  }
  // Sorts a copy, leaving the editor order itself alone. Sorted, it must read 0, 1, 2 and so on,
  // which rules out a code that is repeated or skipped.
  auto order = kGroupTypeEditorOrder;
  std::sort(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], int64_t(i));
}

TEST(PlayerGroups, ColoursAreOpaqueAndIconsFollowLuminance) {
  EXPECT_EQ(kGroupColors.front(), 4293212469);
  // Shifting by 24 leaves the top byte, which must be full opacity. The value is held in 64 bits,
  // so the comparison would also fail if a higher bit were set.
  for (int64_t c : kGroupColors) EXPECT_EQ(c >> 24, 0xFF) << c;
  // The icon colour follows the brightness of the background: yellow takes the icon meant for
  // light ground, indigo and red the one for dark ground.
  EXPECT_EQ(groupIconColor(4294826037), kGroupIconOnLight);  // yellow
  EXPECT_EQ(groupIconColor(4281944491), kGroupIconOnDark);   // indigo
  EXPECT_EQ(groupIconColor(4293212469), kGroupIconOnDark);   // red
  // Luminance runs from 0 for black to 1 for white; the small tolerance allows for floating-point
  // rounding.
  EXPECT_NEAR(relativeLuminance(0xFFFFFFFF), 1.0, 1e-9);
  EXPECT_NEAR(relativeLuminance(0xFF000000), 0.0, 1e-9);
}

TEST(PlayerGroups, TargetSize) {
  auto withCount = [](std::optional<int64_t> min, std::optional<int64_t> max, int n) {
    PlayerGroupWithMembers g;
    g.group.minSize = min;
    g.group.maxSize = max;
    // The ids have to differ, because repeated ones would leave fewer than n members.
    for (int i = 0; i < n; ++i) g.memberIds.insert(QString::number(i));
    return g;
  };
  EXPECT_TRUE(withCount(3, 5, 2).belowMin());
  EXPECT_TRUE(withCount(3, 5, 6).aboveMax());
  // Both limits belong to the range, so 3 and 5 themselves are accepted.
  for (int n : {3, 4, 5}) EXPECT_FALSE(withCount(3, 5, n).outOfRange()) << n;
  // Without a minimum even an empty group is in range.
  EXPECT_FALSE(withCount(std::nullopt, 5, 0).outOfRange());
  // With the limits reversed no count can fit: 4, for example, is below the minimum of 5 and above
  // the maximum of 3.
  for (int n : {0, 3, 4, 5, 9}) EXPECT_TRUE(withCount(5, 3, n).outOfRange()) << n;
}

TEST(PlayerGroups, PrimaryGroupIsTheFirstNameInCharacterOrder) {
  auto group = [](const char* id, const char* name) {
    PlayerGroup g;
    g.id = id;
    g.name = name;
    return g;
  };
  auto member = [](const char* group, const char* player) {
    PlayerGroupMember m;
    m.groupId = group;
    m.playerId = player;
    return m;
  };
  // Two groups share a name under different ids, and one name differs from it only in its first
  // letter's case, so ties and case order can both be tested.
  const std::vector<PlayerGroup> groups = {group("z", "Zander"), group("a", "Adler"), group("a2", "Adler"),
                                           group("s", "adler")};
  // The order of the memberships matters for p2, whose two groups have the same name: a2 is listed
  // first and must win, although a comes first among the groups.
  const auto p =
      primaryGroupByPlayer(groups, {member("z", "p1"), member("a", "p1"), member("a2", "p2"), member("a", "p2"),
                                    member("s", "p3"), member("z", "p3"), member("gone", "p4"), member("a", "p4")});
  EXPECT_EQ(p.value("p1"), "a");
  EXPECT_EQ(p.value("p2"), "a2");    // equal names: the first read wins
  EXPECT_EQ(p.value("p3"), "z");     // upper case sorts before lower case
  EXPECT_EQ(p.value("p4"), "gone");  // an unknown group counts as the empty name
  // A player without any membership has no entry, rather than one with an empty id.
  EXPECT_FALSE(p.contains("p5"));

  // Read from the database, limited to the organisation.
  test::TempDb db(&AppDatabase::directSync);
  const Timestamp now = Timestamp::utc(0);
  for (const auto& g : groups) {
    PlayerGroup row = g;
    row.organizationId = AppDatabase::kDefaultOrganizationId;
    row.createdAt = row.updatedAt = now;
    db->insertRow(row);
  }
  // The membership in z is stored before the one in a, so the expected result a has to come from
  // the names and not from the order of insertion.
  PlayerGroupMember m{"m1", AppDatabase::kDefaultOrganizationId, "z", "p1", now};
  db->insertRow(m);
  m = {"m2", AppDatabase::kDefaultOrganizationId, "a", "p1", now};
  db->insertRow(m);
  // A membership in another organisation: p9 must not appear in the result, which is why exactly
  // one entry is expected.
  m = {"m3", "other-org", "a", "p9", now};
  db->insertRow(m);
  const auto fromDb = primaryGroupByPlayer(*db, AppDatabase::kDefaultOrganizationId);
  EXPECT_EQ(fromDb.size(), 1);
  EXPECT_EQ(fromDb.value("p1"), "a");
}

TEST(Guardians, APlayerCannotBeTheirOwnGuardian) {
  try {
    checkGuardianLink("p1", "p1");
    // Reached only if the call did not throw; without it a missing check would pass unnoticed.
    FAIL();
  } catch (const ArgumentError& e) {
    // The exact text is part of the expectation, so changing the message means changing this line.
    EXPECT_EQ(e.message(), "A player cannot be their own guardian");
  }
  EXPECT_NO_THROW(checkGuardianLink("p1", "p2"));
}

TEST(Venues, CoordinateInput) {
  struct Case {
    const char* text;
    CoordinateAxis axis;
    bool valid;
    // Kept apart from valid, because blank input is valid and has no value, while unreadable input
    // is invalid. A caller must look at valid before taking an empty value to mean that no
    // coordinate was given.
    std::optional<double> value;
  } cases[] = {
      {"48,1374", CoordinateAxis::latitude, true, 48.1374},
      {" -90 ", CoordinateAxis::latitude, true, -90.0},
      {"180", CoordinateAxis::longitude, true, 180.0},
      {"", CoordinateAxis::latitude, true, std::nullopt},
      {"   ", CoordinateAxis::longitude, true, std::nullopt},
      {"90.5", CoordinateAxis::latitude, false, std::nullopt},
      {"181", CoordinateAxis::longitude, false, std::nullopt},
      {"-180.0001", CoordinateAxis::longitude, false, std::nullopt},
      {"abc", CoordinateAxis::latitude, false, std::nullopt},
      {"nan", CoordinateAxis::latitude, false, std::nullopt},
      {"1,2,3", CoordinateAxis::latitude, false, std::nullopt},
  };
  // A single comma is read as the decimal point, several are refused. The limits themselves are
  // accepted, 90 for latitude and 180 for longitude. "nan" needs its own case, since a NaN is
  // neither below nor above a limit and would pass a plain range comparison.
  for (const auto& c : cases) {
    const auto r = parseCoordinateInput(QString::fromUtf8(c.text), c.axis);
    EXPECT_EQ(r.valid, c.valid) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
  }
  // Six decimals are written, so the digits 19 at the end are dropped.
  EXPECT_EQ(formatCoordinate(48.13743219), "48.137432");
  Venue v;
  v.latitude = 48.1;
  // One coordinate alone is not a position; both must be set.
  EXPECT_FALSE(hasPosition(v));
  v.longitude = 11.5;
  EXPECT_TRUE(hasPosition(v));
}

TEST(VenueLanes, OnlyZeroSwitchesALaneOff) {
  VenueLane l;
  // A lane whose flag was never set counts as active, so only a stored false takes it out of use.
  EXPECT_TRUE(isLaneActive(l));
  l.active = true;
  EXPECT_TRUE(isLaneActive(l));
  l.active = false;
  EXPECT_FALSE(isLaneActive(l));
}

TEST(Labels, ChallengeStatusAndChatTypes) {
  EXPECT_EQ(challengeStatusLabel(0, Language::de), "Offen");
  EXPECT_EQ(challengeStatusLabel(2, Language::fr), "Retiré");
  EXPECT_EQ(challengeStatusLabel(4, Language::en), "Done");
  // A code without a label is shown as its number, negative ones included, so unknown data stays
  // visible and the label is never empty.
  EXPECT_EQ(challengeStatusLabel(7, Language::de), "7");
  EXPECT_EQ(challengeStatusLabel(-1, Language::de), "-1");
  // Only 0 and 1 count as open; the other three known codes are closed, whatever their outcome.
  EXPECT_TRUE(isChallengeOpen(0) && isChallengeOpen(1));
  EXPECT_FALSE(isChallengeOpen(2) || isChallengeOpen(3) || isChallengeOpen(4));

  EXPECT_EQ(chatMessageTypeLabel(2).in(Language::de), "Ankündigung");
  EXPECT_EQ(chatMessageTypeLabel(3).in(Language::fr), "Important");
  EXPECT_EQ(chatMessageTypeLabel(1).in(Language::en), "Question");
  // A missing type and an unknown one such as 9 are both labelled as plain information.
  EXPECT_EQ(chatMessageTypeLabel(std::nullopt).in(Language::en), "Info");
  EXPECT_EQ(chatMessageTypeLabel(9).in(Language::de), "Info");
  // Types 2 and 3 send a notice. A message without a type must not, in line with its label as
  // plain information.
  EXPECT_TRUE(chatTypeSendsNotice(2) && chatTypeSendsNotice(3));
  EXPECT_FALSE(chatTypeSendsNotice(0) || chatTypeSendsNotice(1) || chatTypeSendsNotice(std::nullopt));
}

TEST(PositionHistoryComments, GermanTexts) {
  // The score is given from the side of the player whose history it is: the same result reads 13:8
  // for the winner and 8:13 for the loser.
  EXPECT_EQ(gamePlayerComment("Bea Roth", 13, 8, true), "Spiel gegen Bea Roth (13:8) — gewonnen");
  EXPECT_EQ(gamePlayerComment("Anna Bauer", 8, 13, false), "Spiel gegen Anna Bauer (8:13) — verloren");
  // An empty name is put in as it is, so the text ends with a space. The comparison is exact and
  // covers that space too.
  EXPECT_EQ(movedByGameComment("Anna Bauer", ""), "Platzierung verschoben durch das Spiel Anna Bauer gegen ");
  // These are fixed texts compared character by character, long dash included.
  EXPECT_STREQ(kDemotionComment, "Abstieg um eine Reihe — kein Spiel bis zur Deadline-Frist");
  EXPECT_STREQ(kMovedByDeadlineComment, "Platzierung durch Deadline verschoben");
}
