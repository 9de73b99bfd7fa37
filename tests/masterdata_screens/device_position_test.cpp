// The map picker's position layer over Qt Positioning, with a source of our
// own in place of the platform's: off without a source, one answer per
// request whether a fix, an error or a time-out comes first.
#include <QGeoPositionInfoSource>
#include <gtest/gtest.h>

#include "features/masterdata/device_position.h"

using namespace kx;
using namespace kx::masterdata;

namespace {

class FakeSource : public QGeoPositionInfoSource {
 public:
  FakeSource() : QGeoPositionInfoSource(nullptr) {}
  int requests = 0;
  int lastTimeout = -1;
  void answer(double lat, double lng) {
    emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(lat, lng), QDateTime::currentDateTimeUtc()));
  }
  void fail(Error e) { emit errorOccurred(e); }
  QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
  PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
  int minimumUpdateInterval() const override { return 0; }
  Error error() const override { return NoError; }
  void startUpdates() override {}
  void stopUpdates() override {}
  void requestUpdate(int timeout) override {
    ++requests;
    lastTimeout = timeout;
  }
};

struct Answers {
  std::vector<std::optional<GeoPointF>> got;
  std::function<void(std::optional<GeoPointF>)> sink() {
    return [this](std::optional<GeoPointF> p) { got.push_back(p); };
  }
};

}  // namespace

TEST(DevicePosition, WithoutASourceTheServiceIsOff) {
  const PositionLayer layer = positionLayerOver([] { return nullptr; });
  EXPECT_FALSE(layer.serviceEnabled());
  EXPECT_FALSE(layer.ensurePermission());
  Answers a;
  layer.currentPosition(a.sink());
  ASSERT_EQ(a.got.size(), 1u);
  EXPECT_EQ(a.got[0], std::nullopt);
}

TEST(DevicePosition, EachRequestGetsOneAnswer) {
  FakeSource src;
  const PositionLayer layer = positionLayerOver([&] { return &src; }, 5000);
  EXPECT_TRUE(layer.serviceEnabled());
  EXPECT_TRUE(layer.ensurePermission());

  // A fix answers; a later fix or error does not answer that request again.
  Answers first;
  layer.currentPosition(first.sink());
  EXPECT_EQ(src.requests, 1);
  EXPECT_EQ(src.lastTimeout, 5000);
  src.answer(48.1234, 9.5);
  src.fail(QGeoPositionInfoSource::UpdateTimeoutError);
  ASSERT_EQ(first.got.size(), 1u);
  EXPECT_EQ(first.got[0], (GeoPointF{48.1234, 9.5}));

  // A time-out or a refused access gives no position.
  for (auto e : {QGeoPositionInfoSource::UpdateTimeoutError, QGeoPositionInfoSource::AccessError}) {
    Answers next;
    layer.currentPosition(next.sink());
    src.fail(e);
    src.answer(1, 1);
    ASSERT_EQ(next.got.size(), 1u) << int(e);
    EXPECT_EQ(next.got[0], std::nullopt) << int(e);
  }
  // An invalid coordinate is no position either.
  Answers bad;
  layer.currentPosition(bad.sink());
  src.answer(120, 0);
  ASSERT_EQ(bad.got.size(), 1u);
  EXPECT_EQ(bad.got[0], std::nullopt);
}
