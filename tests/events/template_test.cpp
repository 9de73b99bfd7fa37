// Event templates: the stored JSON text and reading it back.
#include <gtest/gtest.h>

#include "core/events/event_template.h"
#include "core/util/errors.h"

namespace kx {
namespace {

using events::EventTemplateData;

TEST(EventTemplate, WritesItsThirteenKeysInOrderAsCompactJson) {
  EventTemplateData d;
  d.title = QStringLiteral("Vereinstraining");
  d.location = QStringLiteral("Boulodrome \"Süd\"");
  d.kind = 1;
  d.capacity = 12;
  d.recurrenceKind = 1;
  d.recurrenceInterval = 1;
  d.recurrenceWeekdays = QStringLiteral("2,4");
  // The text is compared in full, so key order, the lack of spaces and null for unset optionals
  // are all fixed; signupMode, not set here, comes out as 0. The quotes in the location must be
  // escaped while ü stays as it is. QJsonObject sorts its keys and could not give this order.
  EXPECT_EQ(d.toJson(),
            QStringLiteral(R"({"title":"Vereinstraining","description":null,"location":"Boulodrome \"Süd\"",)"
                           R"("kind":1,"signupMode":0,"capacity":12,"reminderDaysBefore":null,)"
                           R"("respondReminderDaysBefore":null,"recurrenceKind":1,"recurrenceInterval":1,)"
                           R"("recurrenceWeekdays":"2,4","targetGroupIds":null,"imageData":null})"));
  EXPECT_EQ(EventTemplateData::fromJson(d.toJson()), d);
}

TEST(EventTemplate, ReadsDefaultsAndRefusesWrongTypes) {
  const auto empty = EventTemplateData::fromJson(QStringLiteral("{}"));
  EXPECT_EQ(empty, EventTemplateData{});
  EXPECT_TRUE(empty.title.isEmpty());
  EXPECT_FALSE(empty.recurrenceWeekdays.has_value());

  // A null kind falls back to 0, and an unknown key is ignored.
  const auto noKind = EventTemplateData::fromJson(QStringLiteral(R"({"title":"A","kind":null,"extra":[1]})"));
  EXPECT_EQ(noKind.kind, 0);
  EXPECT_EQ(noKind.title, QStringLiteral("A"));

  // Wrong types are refused, not converted: a fraction for a whole number, a list where the
  // weekdays are text such as "2,4", or a root that is not an object.
  for (const char* bad : {R"({"kind":"x"})", R"({"title":3})", R"({"capacity":1.5})", R"([1,2])", "\"text\"",
                          "not json", R"({"recurrenceWeekdays":[1,2]})"}) {
    EXPECT_THROW(EventTemplateData::fromJson(QString::fromUtf8(bad)), InvalidDataException) << bad;
  }
}

}  // namespace
}  // namespace kx
