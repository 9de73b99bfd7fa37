// Labels, lengths, statuses, coverage, conflicts, shift times and notices.
#include "l10n/date_format.h"
#include "l10n/stored_text.h"
#include "l10n/texts/helpers_texts.h"
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/helpers/helper_rules.h"
#include "helpers/helpers_fixture.h"

using namespace kx;
using namespace kx::helpers;
using namespace kx::test;

namespace {

TEST(HelperLabels, TaskKindsInThreeLanguages) {
  struct Case {
    int64_t kind;
    const char *de, *en, *fr;
    char32_t icon;
  };
  // The last three rows share one result: 14 lies just past the numbered kinds, -1 just before
  // them, and both take the label and icon of 99.
  const Case cases[] = {
      {0, "Auf- und Abbau", "Set-up & teardown", "Montage & démontage", 0xEA3C},
      {5, "Getränke / Bar", "Drinks / bar", "Boissons / bar", 0xE540},
      {13, "Erste Hilfe", "First aid", "Premiers secours", 0xF109},
      {99, "Sonstiges", "Other", "Autre", 0xE5D3},
      {14, "Sonstiges", "Other", "Autre", 0xE5D3},
      {-1, "Sonstiges", "Other", "Autre", 0xE5D3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(helperTaskLabel(de(), c.kind), QString::fromUtf8(c.de));
    EXPECT_EQ(helperTaskLabel(en(), c.kind), QString::fromUtf8(c.en));
    EXPECT_EQ(helperTaskLabel(fr(), c.kind), QString::fromUtf8(c.fr));
    EXPECT_EQ(helperTaskIcon(c.kind), c.icon);
  }
  const auto kinds = helperTaskKinds();
  // Kinds 0 to 13 are fourteen entries and 99 is the fifteenth. Up to 13 the position equals the
  // kind, then the numbers jump.
  ASSERT_EQ(kinds.size(), 15u);
  EXPECT_EQ(kinds.front(), 0);
  EXPECT_EQ(kinds[13], 13);
  EXPECT_EQ(kinds.back(), 99);
}

TEST(HelperLabels, TitleFallsBackToTheTaskLabel) {
  auto s = slotRow(QStringLiteral("a"), at(2025, 6, 14, 9), at(2025, 6, 14, 10), std::nullopt, 5);
  EXPECT_EQ(helperSlotTitle(de(), s), QStringLiteral("Getränke / Bar"));
  // A title of blanks counts as missing, so the label of kind 5 still shows. A real title wins
  // over the label and is trimmed.
  s.title = QStringLiteral("   ");
  EXPECT_EQ(helperSlotTitle(de(), s), QStringLiteral("Getränke / Bar"));
  s.title = QStringLiteral("  Kasse ");
  EXPECT_EQ(helperSlotTitle(de(), s), QStringLiteral("Kasse"));
}

TEST(HelperLabels, LengthsInThreeLanguages) {
  // A start at 23:30 makes even the 45-minute case end on the next day (00:15), so the length must
  // come from the two moments and not from the clock times.
  const Timestamp start = at(2025, 6, 14, 23, 30);
  struct Case {
    int64_t seconds;
    const char *de, *en, *fr;
  };
  // Lengths are cut to whole minutes: 59 seconds give 0 minutes and thus no text, and 9059 seconds
  // still read as 150 minutes. A negative length gives no text either, and an even hour drops the
  // minutes part.
  const Case cases[] = {
      {59, "", "", ""},
      {-3600, "", "", ""},
      {45 * 60, "45 Min", "45 min", "45 min"},
      {60 * 60, "1 Std", "1 h", "1 h"},
      {90 * 60, "1 Std 30 Min", "1 h 30 min", "1 h 30 min"},
      {150 * 60, "2 Std 30 Min", "2 h 30 min", "2 h 30 min"},
      {150 * 60 + 59, "2 Std 30 Min", "2 h 30 min", "2 h 30 min"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const Timestamp end = start.addSeconds(c.seconds);
    EXPECT_EQ(helperDurationLabel(de(), start, end), QString::fromUtf8(c.de));
    EXPECT_EQ(helperDurationLabel(en(), start, end), QString::fromUtf8(c.en));
    EXPECT_EQ(helperDurationLabel(fr(), start, end), QString::fromUtf8(c.fr));
  }
}

TEST(HelperLabels, DayAndTimeAreLocal) {
  // The shift runs past midnight, and its day is the one it starts on.
  const auto s = slotRow(QStringLiteral("a"), at(2025, 6, 14, 23, 30), at(2025, 6, 15, 1, 0));
  EXPECT_EQ(helperSlotDay(s), QDate(2025, 6, 14));
  EXPECT_EQ(helperTimeOf(s.startAt), QStringLiteral("23:30"));
  EXPECT_EQ(helperTimeOf(s.endAt.toUtc()), QStringLiteral("01:00"));  // stored in UTC, shown locally
  const auto early = slotRow(QStringLiteral("b"), at(2025, 6, 15, 0, 30), at(2025, 6, 15, 2, 0));
  // Where local time runs ahead of UTC, as in Central Europe in summer, 00:30 is still 14 June in
  // UTC. A day taken from the UTC value would be one too early.
  EXPECT_EQ(helperSlotDay(early), QDate(2025, 6, 15));
}

TEST(HelperShiftTimes, AnEndBeforeTheStartFallsOnTheNextDay) {
  struct Case {
    QTime from, to;
    QDate endDay;
    const char* length;
  };
  // Only an end earlier than the start moves to the next day: 23:00 to 01:00 ends on 26 October.
  // Equal times stay on the same day and make a shift of no length, not one of 24 hours.
  const Case cases[] = {
      {QTime(10, 0), QTime(12, 0), QDate(2025, 10, 25), "2 Std"},
      {QTime(23, 0), QTime(1, 0), QDate(2025, 10, 26), "2 Std"},
      {QTime(20, 0), QTime(20, 0), QDate(2025, 10, 25), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.from.toString() + c.to.toString()).toStdString());
    const auto [start, end] = shiftTimes(QDate(2025, 10, 25), c.from, c.to);
    EXPECT_EQ(kx::test::hm(start), c.from.toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(kx::test::hm(end), c.to.toString(QStringLiteral("HH:mm")));
    EXPECT_EQ(kx::test::dayOf(end), c.endDay);
    // Measures the built moments again, so a wrong end day would show as a wrong length even if
    // both clock times match.
    EXPECT_EQ(helperDurationLabel(de(), start, end), QString::fromUtf8(c.length));
  }
}

TEST(HelperStatus, StatusFromCapacityAndCount) {
  struct Case {
    std::optional<int64_t> capacity;
    int count;
    SlotStatus status;
  };
  // A capacity that is missing, zero or negative means no limit, whatever the count. With 4
  // places, 0 is empty, 1 to 3 partial, and 4 or more full, so an over-full shift has no status of
  // its own.
  const Case cases[] = {
      {std::nullopt, 3, SlotStatus::uncapped},
      {0, 0, SlotStatus::uncapped},
      {-2, 1, SlotStatus::uncapped},
      {4, 0, SlotStatus::empty},
      {4, 3, SlotStatus::partial},
      {4, 4, SlotStatus::full},
      {4, 5, SlotStatus::full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    const auto s = slotRow(QStringLiteral("a"), at(2025, 6, 14, 9), at(2025, 6, 14, 10), c.capacity);
    EXPECT_EQ(slotStatus(s, c.count), c.status);
  }
}

TEST(HelperCoverage, BannerAndGroupFigures) {
  // a: 4 wanted, 5 helpers (over-full); b: 3 wanted, 1 helper; c: no limit, 2 helpers.
  std::vector<db::HelperSlot> shifts{slotRow(QStringLiteral("a"), at(2025, 6, 14, 9), at(2025, 6, 14, 10), 4),
                                     slotRow(QStringLiteral("b"), at(2025, 6, 14, 10), at(2025, 6, 14, 11), 3),
                                     slotRow(QStringLiteral("c"), at(2025, 6, 14, 11), at(2025, 6, 14, 12))};
  std::vector<db::HelperSlotSignup> signups;
  for (int i = 0; i < 5; ++i) signups.push_back(signupRow(QStringLiteral("a"), QStringLiteral("p%1").arg(i)));
  signups.push_back(signupRow(QStringLiteral("b"), QStringLiteral("p0")));
  signups.push_back(signupRow(QStringLiteral("c"), QStringLiteral("p1")));
  signups.push_back(signupRow(QStringLiteral("c"), QStringLiteral("p2")));
  // Groups the signups by slot id once; the coverage calls below all read their counts from this
  // result.
  const auto bySlot = signupsBySlot(signups);

  const auto banner = tournamentCoverage(shifts, bySlot);
  EXPECT_TRUE(banner.shown);
  // Only b is short. The fifth helper on a does not make up for a place missing on b, so the
  // figure is 3 - 1 = 2 and not 1. Shift c has no limit and can miss nobody.
  EXPECT_EQ(banner.openSlots, 1);
  EXPECT_EQ(banner.missingSpots, 2);
  // Each count takes its own form: one task, two spots.
  EXPECT_EQ(coverageText(de(), banner), QStringLiteral("1 Tätigkeit braucht noch Helfer · 2 Plätze offen"));
  // The braces fill shown, openSlots and missingSpots in that order. Here the plural falls on the
  // tasks and the singular on the spots, the reverse of the German case above.
  EXPECT_EQ(coverageText(en(), {true, 2, 1}), QStringLiteral("2 tasks still need helpers · 1 open spot"));

  // These pointers lead into shifts, so the vector must not grow or be reordered while the group
  // is in use.
  const std::vector<const db::HelperSlot*> all{&shifts[0], &shifts[1], &shifts[2]};
  const auto g = groupCoverage(all, bySlot);
  // Filled places are capped for each shift: a counts 4 of its 5 helpers and b counts 1. Shift c
  // adds to neither sum.
  EXPECT_EQ(g.filled, 4 + 1);
  EXPECT_EQ(g.total, 4 + 3);
  // The task count includes the uncapped shift, the places do not: three tasks, but 5 of 7. A
  // group with no capped shift, as on the next line, leaves the places out.
  EXPECT_EQ(groupSummary(de(), all, bySlot), QStringLiteral("3 Tätigkeiten · 5/7 Plätze besetzt"));
  EXPECT_EQ(groupSummary(en(), {&shifts[2]}, bySlot), QStringLiteral("1 task"));
  EXPECT_EQ(groupSummary(de(), {&shifts[1]}, bySlot), QStringLiteral("1 Tätigkeit · 1/3 Plätze besetzt"));

  // Only uncapped shifts: no banner; all capped shifts full: the all-covered text.
  EXPECT_FALSE(tournamentCoverage({shifts[2]}, bySlot).shown);
  // Five helpers on four places leave nothing missing. The banner is still shown, since a capped
  // shift exists, and the text changes to the all-covered one.
  const auto full = tournamentCoverage({shifts[0]}, bySlot);
  EXPECT_TRUE(full.shown);
  EXPECT_EQ(coverageText(de(), full), QStringLiteral("Alle Tätigkeiten sind besetzt."));
}

TEST(HelperConflicts, FirstClashInStartOrderNeverItself) {
  const QString me = QStringLiteral("me");
  // Listed by start. The first three overlap or touch one another, and n23 runs past midnight.
  const std::vector<db::HelperSlot> shifts{
      slotRow(QStringLiteral("s10"), at(2025, 6, 14, 10), at(2025, 6, 14, 12)),
      slotRow(QStringLiteral("s11"), at(2025, 6, 14, 11), at(2025, 6, 14, 13), std::nullopt, 0,
              QStringLiteral("Kasse")),
      slotRow(QStringLiteral("s12"), at(2025, 6, 14, 12), at(2025, 6, 14, 14)),
      slotRow(QStringLiteral("n23"), at(2025, 6, 14, 23), at(2025, 6, 15, 1)),
  };
  struct Case {
    const char* label;
    std::vector<const char*> held;
    db::HelperSlot entering;
    std::optional<const char*> conflict;
  };
  // An end equal to the other start is no clash: s10 ends at 12:00 and x may start then, while
  // 11:59 overlaps by a minute. When s11 and s10 both clash, s10 is named although s11 was signed
  // up first. A slot is not compared with itself, so entering s10 while holding it finds nothing.
  const Case cases[] = {
      {"touching shifts",
       {"s10"},
       slotRow(QStringLiteral("x"), at(2025, 6, 14, 12), at(2025, 6, 14, 14)),
       std::nullopt},
      {"one minute over", {"s10"}, slotRow(QStringLiteral("x"), at(2025, 6, 14, 11, 59), at(2025, 6, 14, 13)), "s10"},
      {"two clashes, first named",
       {"s11", "s10"},
       slotRow(QStringLiteral("x"), at(2025, 6, 14, 10, 30), at(2025, 6, 14, 12, 30)),
       "s10"},
      {"the slot itself", {"s10"}, shifts[0], std::nullopt},
      {"someone else's shift",
       {},
       slotRow(QStringLiteral("x"), at(2025, 6, 14, 10), at(2025, 6, 14, 12)),
       std::nullopt},
      {"night shift", {"n23"}, slotRow(QStringLiteral("x"), at(2025, 6, 15, 0, 30), at(2025, 6, 15, 2)), "n23"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Another player holds s10 in every case. In "someone else's shift" this is the only signup,
    // and x covers the same hours, so the empty result shows that just the signups of the given
    // player count.
    std::vector<db::HelperSlotSignup> signups{signupRow(QStringLiteral("s10"), QStringLiteral("other"))};
    for (const char* id : c.held) signups.push_back(signupRow(QString::fromLatin1(id), me));
    const auto found = findConflict(me, signups, shifts, c.entering);
    // Stops on a mismatch, because c.conflict is dereferenced below when something was found.
    ASSERT_EQ(found.has_value(), c.conflict.has_value());
    if (found) {
      EXPECT_EQ(found->id, QString::fromLatin1(*c.conflict));
    }
  }
  // Uses shifts[1] because it has a title: the text names the shift by its title and its clock
  // times.
  EXPECT_EQ(conflictText(de(), shifts[1]),
            QStringLiteral("Überschneidung mit Kasse (11:00–13:00). Trotzdem eintragen?"));
  EXPECT_EQ(conflictText(en(), shifts[1]), QStringLiteral("Overlaps with “Kasse” (11:00–13:00). Sign up anyway?"));
}

TEST(HelperNotices, OneNoticePerHelperShiftsInStartOrder) {
  auto late = slotRow(QStringLiteral("late"), at(2025, 6, 14, 16), at(2025, 6, 14, 17), 2, 12);
  auto early = slotRow(QStringLiteral("early"), at(2025, 6, 14, 8, 30), at(2025, 6, 14, 9), 4, 0);
  // The blanks around the place must be gone in the notice line, which ends in "Clubheim".
  early.location = QStringLiteral("  Clubheim ");
  auto mid =
      slotRow(QStringLiteral("mid"), at(2025, 6, 14, 12), at(2025, 6, 14, 13, 30), 2, 3, QStringLiteral("Kasse"));
  // Shifts are passed in start order while anna's signups come as late, early, mid. Her lines must
  // follow the shifts and not the signups.
  const std::vector<db::HelperSlot> shifts{early, mid, late};
  const std::vector<db::HelperSlotSignup> signups{signupRow(QStringLiteral("late"), QStringLiteral("anna")),
                                                  signupRow(QStringLiteral("gone"), QStringLiteral("otto")),
                                                  signupRow(QStringLiteral("mid"), QStringLiteral("bert")),
                                                  signupRow(QStringLiteral("early"), QStringLiteral("anna")),
                                                  signupRow(QStringLiteral("mid"), QStringLiteral("anna"))};
  const auto notices = assignmentNotices(de(), shifts, signups);
  ASSERT_EQ(notices.size(), 2u);  // otto holds only a deleted slot
  EXPECT_EQ(notices[0].playerId, QStringLiteral("anna"));
  EXPECT_EQ(notices[1].playerId, QStringLiteral("bert"));
  const QStringList lines = shownText(notices[0].body, Language::de).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], QStringLiteral("Du bist als Helfer eingeteilt:"));
  EXPECT_TRUE(
      shownText(notices[0].body, Language::en).startsWith(QStringLiteral("You've been assigned as a helper:\n")))
      << shownText(notices[0].body, Language::en).toStdString();
  EXPECT_EQ(lines[1], QStringLiteral("• Auf- und Abbau — Sa., 14. Juni, 08:30–09:00, Clubheim"));
  // Without a place the line ends after the times, with no trailing comma.
  EXPECT_EQ(lines[2], QStringLiteral("• Kasse — Sa., 14. Juni, 12:00–13:30"));
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("• Reinigung — ")));
  // Shifts alone make no notice; it takes a signup.
  EXPECT_TRUE(assignmentNotices(de(), shifts, {}).empty());
  // Whatever the sender's language, each reader reads the shifts in his: the
  // task's name and the day; the board's title and place as written.
  const QDate day(2025, 6, 14);
  // The same notices are made by each of the three senders and read in each of the three
  // languages, nine readings in all.
  for (const auto* sender : {&de(), &en(), &fr()}) {
    const auto sent = assignmentNotices(*sender, shifts, signups);
    ASSERT_EQ(sent.size(), 2u);
    // The stored body is equal whoever sends it, so the language is chosen on reading.
    EXPECT_EQ(sent[0].body, notices[0].body);
    for (Language lang : {Language::de, Language::en, Language::fr}) {
      const QStringList read = shownText(sent[0].body, lang).split(QLatin1Char('\n'));
      ASSERT_EQ(read.size(), 4);
      EXPECT_EQ(read[0], texts::helpers::noticeFirstLine.in(lang));
      // The expected line is put together from the shared texts and the date formatter, so a
      // reworded label does not break the check.
      EXPECT_EQ(read[1], QStringLiteral("• ") + texts::helpers::kind0.in(lang) + QStringLiteral(" — ") +
                             formatDate(u"MMMEd", lang, day) + QStringLiteral(", 08:30–09:00, Clubheim"));
      EXPECT_EQ(read[2],
                QStringLiteral("• Kasse — ") + formatDate(u"MMMEd", lang, day) + QStringLiteral(", 12:00–13:30"));
      const QStringList removed = shownText(removalNotice(*sender, mid), lang).split(QLatin1Char('\n'));
      ASSERT_EQ(removed.size(), 2);
      EXPECT_EQ(removed[0], texts::helpers::noticeRemovedLine.in(lang));
      // A removal names the shift in exactly the line its assignment used; only the heading
      // differs.
      EXPECT_EQ(removed[1], read[2]);
    }
  }
  // Backs the loop above: if both languages wrote this day alike, those checks could not tell a
  // translated day from a fixed one.
  EXPECT_NE(formatDate(u"MMMEd", Language::en, day), formatDate(u"MMMEd", Language::de, day));
}

// A day in a stored notice is read only in the forms the program writes: a
// row dressed with another form reads as its German.
TEST(HelperNotices, AStoredDayOfAnotherFormReadsAsWritten) {
  // The title is fixed text, so between two readers just the heading and the day can differ.
  auto shift = slotRow(QStringLiteral("s"), at(2025, 6, 14, 8, 30), at(2025, 6, 14, 9), 4, 0, QStringLiteral("Kasse"));
  const QString stored = removalNotice(de(), shift);
  QString forged = stored;
  forged.replace(QStringLiteral("\"skeleton\":\"MMMEd\""), QStringLiteral("\"skeleton\":\"yyyyQQQQ\""));
  // replace() changes nothing when the pattern is absent. Without this check, a new stored form
  // would leave the text as it was and make the comparison below meaningless.
  ASSERT_NE(forged, stored);
  // An unknown day form makes the whole text fall back to German, heading included, even for an
  // English reader.
  EXPECT_EQ(shownText(forged, Language::en), shownText(stored, Language::de));
  // Shows that the two languages really differ for the untouched text, so the equality above is a
  // true fallback.
  EXPECT_NE(shownText(stored, Language::en), shownText(stored, Language::de));
  // Read where the day is not known as a day (an earlier version): the
  // reader's words around the day as the German wrote it.
  QString earlier = stored;
  // Cuts each comma together with the brace group behind it, up to the first closing brace. The
  // details of the day go, and its German wording stays as plain text.
  earlier.remove(QRegularExpression(QStringLiteral(",\\{[^}]*\\}")));
  ASSERT_NE(earlier, stored);
  const QString german = formatDate(u"MMMEd", Language::de, QDate(2025, 6, 14));
  // Here the heading is still translated and just the day stays German, unlike the forged row,
  // which falls back as a whole.
  EXPECT_EQ(shownText(earlier, Language::en), texts::helpers::noticeRemovedLine.in(Language::en) +
                                                  QStringLiteral("\n• Kasse — ") + german +
                                                  QStringLiteral(", 08:30–09:00"));
}

TEST(HelperInitials, FromTheFirstTwoWords) {
  // Runs of blanks separate words, and a third word is ignored: "  max  muster   mann " gives MM.
  // Letters become capitals, a sign such as the dash stands as it is, and a name without words
  // gives "?".
  const std::pair<const char*, const char*> cases[] = {
      {"", "?"}, {"   ", "?"}, {"anna", "A"}, {"  max  muster   mann ", "MM"}, {"—", "—"}};
  for (const auto& [name, initials] : cases)
    EXPECT_EQ(helperInitials(QString::fromUtf8(name)), QString::fromUtf8(initials));
}

}  // namespace
