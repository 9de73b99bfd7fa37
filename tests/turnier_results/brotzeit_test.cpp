// The food-stop lookup against a loopback stand-in, its parsing and opening
// hours; the food-stop panel with its intro and map; the farewell screen.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QWheelEvent>

#include "core/providers/brotzeit_providers.h"
#include "features/turnier_results/closing_ceremony.h"
#include "features/turnier_results/turnier_brotzeit_view.h"
#include "l10n/app_localizations.h"
#include "results_fixture.h"
#include "services/loopback_http_server.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/motion.h"
#include "shared/widgets/presentation_scaffold.h"
#include "shared/widgets/tile_map_view.h"

namespace kx::test {
namespace {

using namespace turnierresults;

QByteArray overpassAnswer(const QString& elements) {
  return (QStringLiteral(R"({"elements":[)") + elements + "]}").toUtf8();
}

// Turns the asynchronous lookup into a blocking call. The callback writes into locals of this
// function, so it must have run before the return; the timeouts used here, 2000 and 150, stay
// below the 5000 ms limit. EXPECT_TRUE is used because the ASSERT macros don't work in a function
// that returns a value.
std::vector<BrotzeitPlace> fetch(const BrotzeitService& s, double lat, double lon) {
  std::vector<BrotzeitPlace> out;
  bool done = false;
  s.fetchNearby(lat, lon, [&](std::vector<BrotzeitPlace> p) {
    out = std::move(p);
    done = true;
  });
  EXPECT_TRUE(waitUntil([&] { return done; }, 5000));
  return out;
}

TEST(BrotzeitLookup, PostsTheQueryAndFallsBackToNothing) {
  LoopbackHttpServer server;
  server.respond(
      200,
      overpassAnswer(
          R"({"type":"node","lat":48.1375,"lon":11.5756,"tags":{"name":" Bäckerei Huber ","shop":"bakery","opening_hours":" Mo-Fr 07:00-18:00 "}})"));
  BrotzeitService s({server.baseUrl(), 2000});
  const auto places = fetch(s, 48.1374, 11.5755);
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0].name, "Bäckerei Huber");
  EXPECT_EQ(places[0].openingHours, std::optional<QString>("Mo-Fr 07:00-18:00"));
  EXPECT_EQ(server.requestLine(0), "POST /api/interpreter HTTP/1.1");
  const QByteArray head = server.requests()[0].toLower();
  EXPECT_TRUE(head.contains("content-type: application/x-www-form-urlencoded\r\n"));
  EXPECT_TRUE(head.contains("user-agent: kugelix/1.0\r\n"));
  // The form body is percent-encoded. Decoded, this piece reads (around:2000,48.1374,11.5755); and
  // it follows each of the three shop filters. Spaces become plus signs, as in out+center+tags.
  const QByteArray around = "%28around%3A2000%2C48.1374%2C11.5755%29%3B";
  EXPECT_EQ(server.requestBody(0), "data=%5Bout%3Ajson%5D%5Btimeout%3A20%5D%3B%28nwr%5B%22shop%22%3D%22bakery%22%5D" +
                                       around + "nwr%5B%22shop%22%3D%22butcher%22%5D" + around +
                                       "nwr%5B%22shop%22%3D%22supermarket%22%5D" + around + "%29%3Bout+center+tags%3B");
  // query() gives the plain text before the encoding. Whole numbers keep one decimal, so 48 is
  // written as 48.0.
  EXPECT_TRUE(BrotzeitService::query(48, 11).startsWith(
      QStringLiteral("[out:json][timeout:20];(nwr[\"shop\"=\"bakery\"](around:2000,48.0,11.0);nwr[")))
      << BrotzeitService::query(48, 11).toStdString();

  // From here on the lookup fails in different ways. In all of them the callback must still run,
  // with an empty list.
  server.respond(500, overpassAnswer(""));
  EXPECT_TRUE(fetch(s, 48.1374, 11.5755).empty()) << "not 200";
  server.respond(200, "not json");
  EXPECT_TRUE(fetch(s, 48.1374, 11.5755).empty());
  server.stall();
  BrotzeitService quick({server.baseUrl(), 150});
  EXPECT_TRUE(fetch(quick, 48.1374, 11.5755).empty()) << "a stalled server";
  BrotzeitService nobody({QUrl("http://127.0.0.1:1"), 2000});
  EXPECT_TRUE(fetch(nobody, 1, 2).empty()) << "no connection";
}

TEST(BrotzeitLookup, ParsesPlacesAndJudgesOpeningHours) {
  const double lat = 48.0, lon = 11.0;
  // parse() tells two outcomes apart: an empty list when the answer is readable but holds no
  // usable place, and nullopt when the answer as a whole is rejected.
  auto parse = [&](const QString& els) { return BrotzeitService::parse(overpassAnswer(els), lat, lon); };
  EXPECT_TRUE(parse("")->empty());
  // The first element has no name and the second has a shop kind outside the three searched ones.
  // Both are dropped without failing the answer.
  EXPECT_TRUE(
      parse(R"({"tags":{"shop":"bakery"},"lat":48,"lon":11},{"tags":{"name":"X","shop":"florist"},"lat":48,"lon":11})")
          ->empty());
  // Given as Markt, Metzger, Da and expected as Da, Markt, Metzger: the result is sorted by
  // distance. A thousandth of a degree of latitude is about 111 m, so they lie at 0, 111 and 222
  // m.
  const auto centre =
      parse(R"({"type":"way","center":{"lat":48.001,"lon":11.0},"tags":{"name":"Markt","shop":"supermarket"}},)"
            R"({"lat":48.0,"center":{"lat":48.002,"lon":11.0},"tags":{"name":"Metzger","shop":"butcher"}},)"
            R"({"lat":48.0,"lon":11.0,"tags":{"name":"Da","shop":"bakery","opening_hours":"  "}})");
  ASSERT_EQ(centre->size(), 3u);
  EXPECT_EQ((*centre)[0].name, "Da");
  EXPECT_EQ((*centre)[0].distanceMeters, 0);
  EXPECT_EQ((*centre)[0].walkMinutes(), 1);
  EXPECT_EQ((*centre)[0].openingHours, std::optional<QString>(""));
  EXPECT_EQ((*centre)[1].name, "Markt") << "a way at its centre";
  EXPECT_EQ((*centre)[2].lat, 48.002) << "only lat: both from the centre";
  EXPECT_EQ((*centre)[2].kind, BrotzeitKind::butcher);
  // Unlike a missing name, which drops one element, a wrong JSON type rejects everything.
  EXPECT_EQ(parse(R"({"lat":48,"lon":11,"tags":{"name":5,"shop":"bakery"}})"), std::nullopt)
      << "a name that is a number fails the whole answer";
  QStringList many;
  // 31 bakeries, about 111 m apart going north. The cap keeps the nearest 30, so B30 falls out and
  // B29 is last. B29 is more than 3 km away: the 2000 m limit belongs to the query, and parse()
  // doesn't apply it.
  for (int i = 0; i < 31; ++i)
    many << QStringLiteral(R"({"lat":%1,"lon":11,"tags":{"name":"B%2","shop":"bakery"}})").arg(48 + i * 0.001).arg(i);
  const auto thirty = parse(many.join(","));
  ASSERT_EQ(thirty->size(), 30u);
  EXPECT_EQ(thirty->back().name, "B29");
  EXPECT_EQ(BrotzeitService::parse("\xff\xfe", lat, lon), std::nullopt) << "not UTF-8";
  // The values fit 75 m a minute, rounded to the nearest minute and at least 1: 112 / 75 = 1.49
  // gives 1, 113 / 75 = 1.51 gives 2, and 2000 / 75 = 26.7 gives 27.
  for (auto [m, want] : {std::pair{37, 1}, {112, 1}, {113, 2}, {2000, 27}}) {
    BrotzeitPlace p;
    p.distanceMeters = m;
    EXPECT_EQ(p.walkMinutes(), want) << m;
  }

  using S = BrotzeitOpenState;
  // Days count from Monday as 0 to Sunday as 6, and times are minutes after midnight, so 600 is
  // 10:00.
  const int mon = 0, sat = 5, sun = 6;
  // Text outside the supported forms is unknown as a whole, even with a readable part, as in
  // "24/7; PH off". A day that no rule names is unknown, not closed. The start of a span is inside
  // and its end outside: 08:00-18:00 is open at 480, while 08:00-12:00 is over at 720. A later
  // "off" doesn't cancel an earlier open span of the same day.
  struct Case {
    std::optional<QString> text;
    // Spans over midnight stay with the day they name: "Mo 22:00-02:00" is open on Monday at 60 as
    // well as at 1380, whereas "Fr 22:00-02:00" says nothing about Saturday at 60. Equal start and
    // end cover the whole day, and a day range may wrap round the week, so Su-Tu includes Monday.
    int day, minute;
    S want;
  } cases[] = {
      {std::nullopt, mon, 600, S::unknown},
      {"", mon, 600, S::unknown},
      {"   ", mon, 600, S::unknown},
      {"24/7; PH off", mon, 600, S::unknown},
      {"sunrise-sunset", mon, 600, S::unknown},
      {"Mo-Fr 8-18", mon, 600, S::unknown},
      {" 24/7 ", sun, 0, S::open},
      {"off", mon, 600, S::closed},
      {"closed", sat, 600, S::closed},
      {"Mo-Fr 08:00-18:00", sun, 600, S::unknown},
      {"Fr 22:00-02:00", sat, 60, S::unknown},
      {"Mo-Fr 10:00-10:00", mon, 1439, S::open},
      {"Mo 08:00-18:00; Mo off", mon, 600, S::open},
      {"Mo-Fr 08:00-12:00,14:00-18:00", mon, 570, S::open},
      {"Mo-Fr 08:00-12:00,14:00-18:00", mon, 720, S::closed},
      {"Mo-Fr 08:00-12:00,14:00-18:00", mon, 780, S::closed},
      {"Sa,Su 08:00-12:00", mon, 600, S::unknown},
      {"Mo-Sa 07:00-18:00; Su off", mon, 1140, S::closed},
      {"08:00-18:00", mon, 480, S::open},
      {"Su-Tu 10:00-11:00", mon, 630, S::open},
      {"Mo-Fr 08:00-18:00 open", mon, 600, S::unknown},
      {"Mo 22:00-02:00", mon, 60, S::open},
      {"Mo 22:00-02:00", mon, 1380, S::open},
      {"mo-fr 08:00-18:00", mon, 600, S::unknown},
  };
  for (const auto& k : cases)
    EXPECT_EQ(evaluateOpeningHours(k.text, k.day, k.minute), k.want)
        << k.text.value_or("<none>").toStdString() << " day " << k.day << " at " << k.minute;
}

struct BrotzeitPanel : ResultsFixture {
  LoopbackHttpServer server;
  // Links a venue to the tournament, so addTournament() must have run first. Either coordinate can
  // be left out, as the half-coordinates test does.
  void venue(std::optional<double> lat, std::optional<double> lon) {
    db::VenuesCompanion v;
    v.id = QStringLiteral("v1");
    v.organizationId = org;
    v.name = QStringLiteral("Platz");
    v.latitude = lat;
    v.longitude = lon;
    v.createdAt = Timestamp::utc(0);
    v.updatedAt = Timestamp::utc(0);
    db().insert(v);
    db::TournamentsCompanion u;
    u.venueId = std::optional<QString>(QStringLiteral("v1"));
    updateTournament(u);
    settle();
  }
};

TEST_F(BrotzeitPanel, ListsOpenPlacesFirstFiveAtMostAndOpensTheMap) {
  signIn(1);
  addTournament(1, 3);
  {
    auto v = show(std::make_unique<TurnierBrotzeitView>(*c, tid));
    EXPECT_EQ(v->emptyText(), "Für den Spielort sind keine Koordinaten hinterlegt.") << "no venue";
  }
  // The replacement has to be in place before a view finds coordinates, or the lookup would go to
  // the default service.
  providers::brotzeitProviders(*c).overrideBrotzeitService(
      std::make_shared<BrotzeitService>(BrotzeitServiceConfig{server.baseUrl(), 2000}));
  // 800 m open, 300 m unknown, 100 m closed, and four more unknown further away.
  const double lat = 48.1374, lon = 11.5755;
  // One degree of latitude is about 111195 m, so 800 m north is 800 / 111195 = 0.00719 degrees.
  // The longitude stays the same, which makes the latitude step the whole distance.
  auto at = [&](int metres) { return lat + metres / 111195.0; };
  QStringList els;
  els << QStringLiteral(R"({"lat":%1,"lon":%2,"tags":{"name":"Offen","shop":"bakery","opening_hours":"24/7"}})")
             .arg(at(800), 0, 'f', 8)
             .arg(lon, 0, 'f', 8);
  els << QStringLiteral(R"({"lat":%1,"lon":%2,"tags":{"name":"Unbekannt","shop":"butcher"}})")
             .arg(at(300), 0, 'f', 8)
             .arg(lon, 0, 'f', 8);
  els << QStringLiteral(R"({"lat":%1,"lon":%2,"tags":{"name":"Zu","shop":"supermarket","opening_hours":"off"}})")
             .arg(at(100), 0, 'f', 8)
             .arg(lon, 0, 'f', 8);
  for (int i = 0; i < 4; ++i)
    els << QStringLiteral(R"({"lat":%1,"lon":%2,"tags":{"name":"Weit %3","shop":"bakery"}})")
               .arg(at(1000 + i * 50), 0, 'f', 8)
               .arg(lon, 0, 'f', 8)
               .arg(i);
  server.respond(200, overpassAnswer(els.join(",")));
  venue(lat, lon);
  auto v = show(std::make_unique<TurnierBrotzeitView>(*c, tid));
  EXPECT_TRUE(v->introShown());
  ASSERT_TRUE(waitUntil(
      [&] {
        settle();
        return !v->loading();
      },
      5000));
  ASSERT_EQ(v->entries().size(), 5u);
  // An open place at 800 m comes before an unknown one at 300 m, and the closed one at 100 m, the
  // nearest of all, isn't among the first three. Among the unknown ones the distance decides.
  EXPECT_EQ(v->entries()[0].place.name, "Offen");
  EXPECT_EQ(v->entries()[1].place.name, "Unbekannt");
  EXPECT_EQ(v->entries()[2].place.name, "Weit 0");
  EXPECT_TRUE(v->introShown()) << "the intro stays for its 3.6 s even when the lookup ended earlier";
  testing::saveScreenshot(v.get(), "BrotzeitIntro", false);
  v->finishIntro();
  EXPECT_FALSE(v->introShown());
  testing::saveScreenshot(v.get(), "TurnierBrotzeitView", false);
  EXPECT_EQ(brotzeitSubtitle(v->entries()[1].place), "Metzgerei · 300 m · ~4 Min. zu Fuß");

  // A second panel of the same venue asks nothing more.
  auto again = show(std::make_unique<TurnierBrotzeitView>(*c, tid));
  settle();
  // Counted before the map appears, since its tiles are then requested from the same server.
  EXPECT_EQ(server.requests().size(), 1);

  MapTileSource::current().baseUrl = server.baseUrl().toString();
  QImage tile(256, 256, QImage::Format_RGB32);
  tile.fill(QColor(0xCC, 0xDD, 0xCC));
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  tile.save(&buf, "PNG");
  server.route = [png](const QByteArray& path) -> std::optional<std::pair<QByteArray, QByteArray>> {
    if (path.endsWith(".png")) return std::make_pair(QByteArray("image/png"), png);
    return std::nullopt;
  };
  BrotzeitPlace place;
  place.name = "Marienplatz";
  place.lat = 48.1374, place.lon = 11.5755;
  TileMapView map;
  map.resize(560, 470);
  map.setCenter({place.lat, place.lon}, 16);
  map.setAttribute(Qt::WA_DontShowOnScreen);
  map.show();
  map.grab();
  // At zoom 16 the world is 65536 tiles wide: (11.5755 + 180) / 360 × 65536 = 34875.26, hence
  // column 34875. The row follows from the Web Mercator formula, about 22743.9.
  EXPECT_TRUE(map.visibleTiles().contains("16/34875/22743")) << "the tile under the place";
  v->openMap(0);
  settle();
  auto* d = AppDialog::current();
  ASSERT_TRUE(d);
  auto* shown = d->findChild<TileMapView*>("brotzeitTileMap");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->markers().size(), 2u);
  EXPECT_EQ(shown->zoom(), 16);
  EXPECT_EQ(MapTileSource::current().attribution, "OpenStreetMap contributors");
  // The tile source is shared by the whole process. Without this reset, later tests would still
  // point to the loopback server of this one.
  MapTileSource::current() = MapTileSource();

  // Distances and the walking time in English.
  EXPECT_EQ(brotzeitDistance(999), "999 m");
  // Metres end at 999. From 1000 on, kilometres show one decimal: 1049 rounds down to 1.0 and 1250
  // up to 1.3. German is still installed here, and it gets a decimal point too.
  EXPECT_EQ(brotzeitDistance(1000), "1.0 km");
  EXPECT_EQ(brotzeitDistance(1049), "1.0 km");
  EXPECT_EQ(brotzeitDistance(1250), "1.3 km");
  AppLocalizations::install(AppLocalizations::forLanguage(Language::en));
  BrotzeitPlace here;
  EXPECT_TRUE(brotzeitSubtitle(here).endsWith("~1 min walk"));
  AppLocalizations::install(AppLocalizations::forLanguage(Language::de));
  EXPECT_EQ(brotzeitItemScale(0, 0.18), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(brotzeitItemScale(i, 1.0), 1.0);
}

// A latitude without a longitude counts as no position and gives the same text as a missing venue.
TEST_F(BrotzeitPanel, HalfCoordinatesGiveTheCoordinatesState) {
  signIn(1);
  addTournament(1, 3);
  venue(48.1, std::nullopt);
  auto v = show(std::make_unique<TurnierBrotzeitView>(*c, tid));
  EXPECT_EQ(v->emptyText(), "Für den Spielort sind keine Koordinaten hinterlegt.");
}

TEST(ClosingCeremony, ScaleRevealAndNameLooks) {
  // The three values fit a division by 900 held between 0.45 and 1: 400 / 900 = 0.44 is raised to
  // 0.45, 450 gives 0.5, and 1200 is cut to 1.
  EXPECT_EQ(closingScale(400), 0.45);
  EXPECT_EQ(closingScale(1200), 1.0);
  EXPECT_NEAR(closingScale(450), 0.5, 1e-9);
  const double ms = kNamesRevealMs;
  EXPECT_EQ(closingNameAppear(0, 1, 349 / ms), 0);
  EXPECT_NEAR(closingNameAppear(0, 1, 350 / ms), 0, 1e-9);
  EXPECT_NEAR(closingNameAppear(0, 1, 630 / ms), 1, 1e-9);
  // The tenth of ten names starts at 2240 ms, nine steps of 210 ms after the first at 350. Both
  // take 280 ms to appear.
  EXPECT_NEAR(closingNameAppear(9, 10, 2240 / ms), 0, 1e-9);
  EXPECT_NEAR(closingNameAppear(9, 10, 2520 / ms), 1, 1e-9);
  EXPECT_EQ(closingNameStyle(1).baseSize, 42);
  EXPECT_TRUE(closingNameStyle(1).trophy);
  EXPECT_EQ(closingNameStyle(1).color, QColor(0xFF, 0xC1, 0x07));
  EXPECT_EQ(closingNameStyle(3).baseSize, 32);
  EXPECT_FALSE(closingNameStyle(4).trophy);
  EXPECT_EQ(closingNameStyle(10).color, QColor(255, 255, 255, 179));

  int exits = 0;
  ClosingCeremonyView v({"Team A", "Team B", "Team C", "Team D"}, "Auf Wiedersehen!", [&] { ++exits; });
  v.resize(1100, 720);
  v.exitTap()->tap();
  v.exitTap()->tap();
  EXPECT_EQ(v.exitTap()->count(), 2) << "two taps do nothing yet";
  EXPECT_EQ(v.maxScroll(), 0) << "four names fit";

  // Names that overflow the screen scroll with the wheel, within their height.
  QStringList many;
  for (int i = 1; i <= 80; ++i) many << QStringLiteral("Mannschaft %1").arg(i);
  ClosingCeremonyView tall(many, "Auf Wiedersehen!", [] {});
  tall.resize(400, 300);
  tall.setElapsedForTest(4000);
  ASSERT_GT(tall.maxScroll(), 120);
  const QImage top = tall.grab().toImage();
  // The angle delta of -240 is two notches of an ordinary wheel, downwards; the view turns it into
  // an offset of 120.
  QWheelEvent down(QPointF(200, 150), QPointF(200, 150), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(&tall, &down);
  EXPECT_EQ(tall.scrollOffset(), 120);
  EXPECT_NE(tall.grab().toImage(), top);
  tall.scrollTo(100000);
  EXPECT_EQ(tall.scrollOffset(), tall.maxScroll());
  tall.scrollTo(-5);
  EXPECT_EQ(tall.scrollOffset(), 0);
}

// The farewell loops without end: its frames repaint where the hands and the
// names move, never the still title nor the empty ground, and stop while the
// view is hidden.
TEST(ClosingCeremony, AFrameRepaintsOnlyWhatMoves) {
  // Adds up the regions that Qt asks the view to repaint, then lets the real painting run as
  // usual.
  struct Watched : ClosingCeremonyView {
    using ClosingCeremonyView::ClosingCeremonyView;
    QRegion painted;
    int frames = 0;
    void paintEvent(QPaintEvent* e) override {
      ++frames;
      painted += e->region();
      ClosingCeremonyView::paintEvent(e);
    }
  };
  Watched v({"Team A", "Team B", "Team C", "Team D"}, "Auf Wiedersehen!", [] {});
  v.resize(1100, 720);
  v.show();
  auto* loop = v.findChild<LoopMotion*>();
  ASSERT_NE(loop, nullptr);
  // Once the view has painted whole, the frames follow.
  ASSERT_TRUE(waitUntil([&] { return loop->awake() && !v.painted.isEmpty(); }));
  // The first paint covers the whole view. The record is cleared after it, so that only animation
  // frames are measured.
  test::drainEvents();
  v.painted = {};
  v.frames = 0;
  ASSERT_TRUE(waitUntil([&] { return v.frames >= 3; }));
  const QRect moved = v.painted.boundingRect();
  // Between the hands above and the names below, the title's rows stay untouched.
  bool stillRow = false;
  // Walks down the middle column, x = 550 of 1100, in search of one row that no frame touched. The
  // bounding rectangle alone couldn't show this, because it also spans the gap between the moving
  // parts.
  for (int y = moved.top(); y <= moved.bottom() && !stillRow; ++y) stillRow = !v.painted.contains(QPoint(550, y));
  EXPECT_TRUE(stillRow);
  EXPECT_FALSE(v.painted.contains(QPoint(5, 5))) << "the corner";
  EXPECT_LT(moved.width() * moved.height(), 1100 * 720 / 2);
  v.hide();
  ASSERT_TRUE(waitUntil([&] { return !loop->awake(); }));
}

}  // namespace
}  // namespace kx::test
