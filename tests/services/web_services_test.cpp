/*
 * Checks the weather and geocoding clients end to end against an HTTP responder on the loopback
 * interface, after testing the stored and displayed form of a weather value without a network. The
 * fixtures own the server and build services pointing at its address with a short timeout; their
 * helper starts a call, runs the event loop until the callback fires and returns what it got. A
 * test first sets the canned answer or stalls the server, then makes the call, then reads the
 * recorded requests. Failures are expected as a callback with an empty optional, so a callback
 * that does not come is a failure of its own.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QUrlQuery>

#include <QTemporaryDir>

#include "core/geo/geocoding_service.h"
#include "core/settings/preference_store.h"
#include "core/weather/weather_info.h"
#include "core/weather/weather_service.h"
#include "loopback_http_server.h"
#include "support/event_loop.h"

namespace kx {
namespace {

using test::LoopbackHttpServer;
using test::waitUntil;

// Takes the second word of the request line: "GET /search?q=x HTTP/1.1" gives the query q=x.
// value(1) yields an empty array for a line without spaces, so a missing request leads to an empty
// query and not to an index out of range.
QUrlQuery queryOf(const QByteArray& requestLine) {
  const QList<QByteArray> parts = requestLine.split(' ');
  return QUrlQuery(QUrl(QString::fromLatin1(parts.value(1))));
}

QString pathOf(const QByteArray& requestLine) {
  return QUrl(QString::fromLatin1(requestLine.split(' ').value(1))).path();
}

// ---- WeatherInfo ----------------------------------------------------------

TEST(WeatherInfoTest, EncodeRoundsHalvesAwayFromZero) {
  // Halves move away from zero on both sides: -7.5 becomes -8, where rounding half up would give
  // -7. The case -0.4 must print as 0 without a minus sign.
  EXPECT_EQ(WeatherInfo(3, 21.5).encode(), "3|22");
  EXPECT_EQ(WeatherInfo(3, 7.5).encode(), "3|8");
  EXPECT_EQ(WeatherInfo(3, -7.5).encode(), "3|-8");
  EXPECT_EQ(WeatherInfo(61, -0.4).encode(), "61|0");
  EXPECT_EQ(WeatherInfo(0, 7.49).encode(), "0|7");
}

TEST(WeatherInfoTest, DecodeAcceptsOnlyTwoNumericParts) {
  const auto ok = WeatherInfo::decode(QStringLiteral("3|22"));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->weatherCode(), 3);
  EXPECT_DOUBLE_EQ(ok->temperature(), 22.0);
  // Decoding keeps a fraction that encode would not write, so -3.5 comes back unrounded.
  EXPECT_DOUBLE_EQ(WeatherInfo::decode(QStringLiteral("61|-3.5"))->temperature(), -3.5);

  for (const char* bad : {"3|22|x", "3", "", "   ", "x|22", "3|warm", "|22", "3|", "3|nan", "3|inf"}) {
    EXPECT_FALSE(WeatherInfo::decode(QString::fromUtf8(bad))) << bad;
  }
  EXPECT_FALSE(WeatherInfo::decode(std::nullopt));
}

TEST(WeatherInfoTest, EncodeAfterDecodeGivesTheStoredForm) {
  // The round trip is exact only for whole temperatures: "61|-3.5" would decode to -3.5 and be
  // encoded as "61|-4".
  for (const char* stored : {"3|22", "0|-8", "95|35", "61|0"}) {
    EXPECT_EQ(WeatherInfo::decode(QString::fromUtf8(stored))->encode(), stored);
  }
}

// The expected texts include the variation selector U+FE0F after the symbol; a label without it
// would look similar but compare unequal.
TEST(WeatherInfoTest, LabelChoosesEmojiByCode) {
  const QString sun = QString::fromUtf8("\u2600\uFE0F");
  const QString partly = QString::fromUtf8("\U0001F324\uFE0F");
  const QString cloud = QString::fromUtf8("\u2601\uFE0F");
  const QString fog = QString::fromUtf8("\U0001F32B\uFE0F");
  const QString drizzle = QString::fromUtf8("\U0001F326\uFE0F");
  const QString rain = QString::fromUtf8("\U0001F327\uFE0F");
  const QString snow = QString::fromUtf8("\u2744\uFE0F");
  const QString showers = QString::fromUtf8("\U0001F328\uFE0F");
  const QString thermo = QString::fromUtf8("\U0001F321\uFE0F");
  const QString storm = QString::fromUtf8("\u26C8\uFE0F");
  // The cases sit mostly at the edges of the code ranges and in the gaps between them. Rain, for
  // example, is expected at 61, 67, 80 and 82, while 4, 50, 60 and 94 belong to no range and fall
  // back to the thermometer.
  const std::vector<std::pair<int, QString>> cases = {
      {0, sun},      {1, partly},   {2, partly},   {3, cloud},   {4, thermo}, {45, fog},   {48, fog},  {50, thermo},
      {51, drizzle}, {57, drizzle}, {60, thermo},  {61, rain},   {67, rain},  {80, rain},  {82, rain}, {71, snow},
      {77, snow},    {85, showers}, {86, showers}, {94, thermo}, {95, storm}, {96, storm}, {99, storm}};
  for (const auto& [code, emoji] : cases) EXPECT_EQ(WeatherInfo::emojiFor(code), emoji) << code;

  // The label rounds as encode does: 21.4 shows 21, and -0.5 goes away from zero to -1.
  EXPECT_EQ(WeatherInfo(2, 21.4).label(), partly + QString::fromUtf8(" 21\u00B0C"));
  EXPECT_EQ(WeatherInfo(61, -0.5).label(), rain + QString::fromUtf8(" -1\u00B0C"));
}

// ---- WeatherService -------------------------------------------------------

class WeatherServiceTest : public ::testing::Test {
 protected:
  // The port is chosen by the system when the server starts, so the address has to be read from
  // the running server. The 300 ms timeout keeps the tests with a stalled server short.
  WeatherService service() const {
    WeatherServiceConfig config;
    config.baseUrl = server.baseUrl();
    config.headTimeoutMs = 300;
    return WeatherService(config);
  }

  // Turns the asynchronous call into a blocking one. The server runs in the same thread, so it can
  // answer only while waitUntil processes events. The service is a temporary that is gone after
  // its statement; a request in flight must not depend on it.
  std::optional<WeatherInfo> fetch(double lat = 48.1374, double lon = 11.5755) {
    bool answered = false;
    std::optional<WeatherInfo> result;
    service().fetchCurrent(lat, lon, [&](std::optional<WeatherInfo> w) {
      answered = true;
      result = w;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return result;
  }

  LoopbackHttpServer server;
};

TEST_F(WeatherServiceTest, FetchesCurrentWeatherWithTheFixedQuery) {
  server.respond(
      200, R"({"latitude":48.14,"current":{"time":"2026-05-01T12:00","temperature_2m":21.5,"weather_code":3.9}})");
  // The negative longitude checks that sign and digits reach the query unchanged, as "-11.5" with
  // no padding.
  const auto weather = fetch(48.1374, -11.5);
  ASSERT_TRUE(weather);
  // 3.9 tells truncation from rounding, which would give 4.
  EXPECT_EQ(weather->weatherCode(), 3);  // truncated
  EXPECT_DOUBLE_EQ(weather->temperature(), 21.5);

  ASSERT_EQ(server.requests().size(), 1);
  EXPECT_TRUE(server.requestLine().startsWith("GET "));
  EXPECT_EQ(pathOf(server.requestLine()), "/v1/forecast");
  const QUrlQuery q = queryOf(server.requestLine());
  EXPECT_EQ(q.queryItemValue("latitude"), "48.1374");
  EXPECT_EQ(q.queryItemValue("longitude"), "-11.5");
  // Read fully decoded, so the check holds whether the comma is sent plain or as %2C.
  EXPECT_EQ(q.queryItemValue("current", QUrl::FullyDecoded), "temperature_2m,weather_code");
}

// Each web service's address is a setting of the run: the environment first,
// then the settings file, else the public service; an address no request
// could go to is ignored.
TEST(WebServiceConfigTest, TheAddressComesFromTheEnvironmentThenTheSettingsFile) {
  QTemporaryDir dir;
  PreferenceStore file(dir.filePath(QStringLiteral("prefs.json")));
  // One row per web service, so both go through the same cases. `resolve` gets the environment as
  // a function, which lets the test supply values without touching the process environment;
  // `load`, `clear` and `current` work on the settings shared by the whole run.
  struct Service {
    const char* variable;
    QString key;
    std::function<QUrl(const PreferenceStore*, const std::function<QString(const char*)>&)> resolve;
    std::function<void()> load, clear;
    std::function<QUrl()> current;
    QUrl fallback;
  };
  const std::vector<Service> services = {
      {"WEATHER_URL", kWeatherUrlKey,
       [](const PreferenceStore* f, const auto& env) { return WeatherServiceConfig::resolve(f, env).baseUrl; },
       [&] { WeatherServiceConfig::loadRunSettings(file); }, [] { WeatherServiceConfig::clearRunSettings(); },
       [] { return WeatherServiceConfig::current().baseUrl; }, WeatherServiceConfig{}.baseUrl},
      {"GEOCODING_URL", kGeocodingUrlKey,
       [](const PreferenceStore* f, const auto& env) { return GeocodingServiceConfig::resolve(f, env).baseUrl; },
       [&] { GeocodingServiceConfig::loadRunSettings(file); }, [] { GeocodingServiceConfig::clearRunSettings(); },
       [] { return GeocodingServiceConfig::current().baseUrl; }, GeocodingServiceConfig{}.baseUrl},
  };
  // Row three has both sources: the environment wins and its surrounding spaces are trimmed. In
  // row four a blank environment value counts as unset, so the file decides. The ftp address and
  // the text that is no URL both end at the default.
  struct Case {
    const char* environment;
    const char* file;
    const char* expected;  // empty: the default
  } cases[] = {{"", "", ""},
               {"", "http://127.0.0.1:8080", "http://127.0.0.1:8080"},
               {" https://dienst.example.org ", "http://127.0.0.1:8080", "https://dienst.example.org"},
               {"   ", "https://file.example.org", "https://file.example.org"},
               {"ftp://dienst.example.org", "", ""},
               {"", "not a url", ""}};
  for (const auto& service : services) {
    SCOPED_TRACE(service.variable);
    for (const auto& k : cases) {
      file.setString(service.key, QString::fromUtf8(k.file));
      // Answers only for the service's own variable, so a lookup under another name gets an empty
      // text and the expected address does not appear.
      const QUrl url = service.resolve(&file, [&](const char* name) {
        return QByteArray(name) == service.variable ? QString::fromUtf8(k.environment) : QString();
      });
      EXPECT_EQ(url.toString(), *k.expected ? QString::fromUtf8(k.expected) : service.fallback.toString())
          << k.environment << " / " << k.file;
    }
    // Read once at start-up; every service built afterwards asks there.
    file.setString(service.key, QStringLiteral("http://127.0.0.1:8080"));
    service.load();
    // loadRunSettings is given no substitute environment, so a variable really set on the machine
    // may override the file; the check is skipped then.
    if (qEnvironmentVariableIsEmpty(service.variable)) {
      EXPECT_EQ(service.current().toString(), QStringLiteral("http://127.0.0.1:8080"));
    }
    // The run settings outlive this test, so they are cleared; otherwise later services built from
    // them would go to port 8080.
    service.clear();
    EXPECT_EQ(service.current(), service.fallback);
    file.setString(service.key, QString());
  }
}

TEST_F(WeatherServiceTest, EveryBadAnswerGivesNone) {
  // Most bodies break one thing: a missing or null field, a number sent as text, the wrong
  // container, cut-off JSON. The one with the bytes ff fe has usable numbers and must fail for its
  // invalid UTF-8 alone. The 500 and 404 rows carry a perfectly valid body, so only the status can
  // make them fail.
  const std::vector<std::pair<int, QByteArray>> cases = {
      {200, R"({"hourly":{}})"},
      {200, R"({"current":{"temperature_2m":21.5,"weather_code":null}})"},
      {200, R"({"current":{"temperature_2m":null,"weather_code":3}})"},
      {200, R"({"current":{"weather_code":3}})"},
      {200, R"({"current":{"temperature_2m":"21","weather_code":3}})"},
      {200, R"({"current":[1,2]})"},
      {200, R"([{"current":{}}])"},
      {200, R"({"current":{"temperature_2m":21.5,)"},
      {200, "{\"x\":\"\xff\xfe\",\"current\":{\"temperature_2m\":1,\"weather_code\":1}}"},
      {200, ""},
      {500, R"({"current":{"temperature_2m":21.5,"weather_code":3}})"},
      {404, R"({"current":{"temperature_2m":21.5,"weather_code":3}})"},
  };
  for (const auto& [status, body] : cases) {
    server.respond(status, body);
    EXPECT_FALSE(fetch()) << status << " " << body.toStdString();
  }
}

TEST_F(WeatherServiceTest, StalledServerGivesNoneAfterTheHeadTimeout) {
  server.stall();
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(fetch());
  // The bound lies below the configured 300 ms because Qt's coarse timers may fire up to five
  // percent early.
  EXPECT_GE(t.elapsed(), 250);
  // A single request shows that the server was reached and that the timeout does not cause a
  // retry.
  EXPECT_EQ(server.requests().size(), 1);
  // The configured timeout is the one that counts: of two stalled calls, the
  // one started later with the shorter timeout gives up first.
  QList<int> gaveUp;
  WeatherServiceConfig patient;
  patient.baseUrl = server.baseUrl();
  patient.headTimeoutMs = 1500;
  WeatherService(patient).fetchCurrent(1, 2, [&](std::optional<WeatherInfo> w) {
    EXPECT_FALSE(w);
    gaveUp.append(1500);
  });
  service().fetchCurrent(1, 2, [&](std::optional<WeatherInfo> w) {
    EXPECT_FALSE(w);
    gaveUp.append(300);
  });
  EXPECT_TRUE(waitUntil([&] { return gaveUp.size() == 2; }));
  EXPECT_EQ(gaveUp, QList<int>({300, 1500}));
}

TEST(WeatherServiceNoServerTest, RefusedConnectionGivesNone) {
  quint16 port;
  {
    // Binding to port 0 yields a free port, and the probe closes it again at the end of this
    // block. Nothing listens there afterwards, so connecting is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port = probe.serverPort();
  }
  WeatherServiceConfig config;
  config.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
  config.headTimeoutMs = 2000;
  bool answered = false;
  // Starts with a value, so an empty result at the end can only have come from the callback.
  std::optional<WeatherInfo> result = WeatherInfo(1, 1);
  WeatherService(config).fetchCurrent(1, 2, [&](auto w) {
    answered = true;
    result = w;
  });
  ASSERT_TRUE(waitUntil([&] { return answered; }));
  EXPECT_FALSE(result);
}

TEST_F(WeatherServiceTest, OverlappingCallsEachGetTheirAnswer) {
  server.respond(200, R"({"current":{"temperature_2m":-7.5,"weather_code":71}})");
  int answers = 0;
  // The calls are started back to back, before the wait below lets the server answer. A failed
  // ASSERT_TRUE leaves only the callback, so that answer is not counted and the wait for three
  // fails as well.
  for (int i = 0; i < 3; ++i) {
    service().fetchCurrent(1, 2, [&](std::optional<WeatherInfo> w) {
      ASSERT_TRUE(w);
      EXPECT_EQ(w->encode(), "71|-8");
      ++answers;
    });
  }
  EXPECT_TRUE(waitUntil([&] { return answers == 3; }));
}

// ---- GeocodingService -----------------------------------------------------

class GeocodingServiceTest : public ::testing::Test {
 protected:
  GeocodingService service(int headTimeoutMs = 300) const {
    GeocodingServiceConfig config;
    config.baseUrl = server.baseUrl();
    config.headTimeoutMs = headTimeoutMs;
    return GeocodingService(config);
  }

  // Works like fetch above: the callback fills the locals while the event loop runs, and the
  // result is returned once it has fired.
  std::optional<GeoPoint> geocode(const QString& address) {
    bool answered = false;
    std::optional<GeoPoint> result;
    service().geocode(address, [&](std::optional<GeoPoint> p) {
      answered = true;
      result = p;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return result;
  }

  LoopbackHttpServer server;
};

TEST_F(GeocodingServiceTest, BlankAddressSendsNoRequest) {
  // The canned answer is a valid hit, so a request sent by mistake would yield a point and fail
  // the test.
  server.respond(200, R"([{"lat":"1","lon":"2"}])");
  EXPECT_FALSE(geocode(QStringLiteral("   \t")));
  // Gives a request that was sent after all the chance to reach the server before the list is
  // checked.
  test::drainEvents();
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(GeocodingServiceTest, FirstHitGivesCoordinatesAndRequestCarriesQueryAndAgent) {
  server.respond(200, R"([{"lat":"48.1371079","lon":"11.5753822","display_name":"M"},{"lat":"0","lon":"0"}])");
  // Each special character can damage a query if left raw: & would start a new item, # would cut
  // off the rest as a fragment, and + is read as a space by many servers. The outer spaces must be
  // trimmed.
  const QString address = QString::fromUtf8("  Bahnhofstraße 5 & 7, A+B #2  ");
  const auto point = geocode(address);
  ASSERT_TRUE(point);
  EXPECT_DOUBLE_EQ(point->first, 48.1371079);
  EXPECT_DOUBLE_EQ(point->second, 11.5753822);

  ASSERT_EQ(server.requests().size(), 1);
  const QByteArray line = server.requestLine();
  EXPECT_EQ(pathOf(line), "/search");
  // Checked on the raw line, since QUrlQuery does not turn + into a space and the decoded
  // comparison below would accept an unescaped plus.
  EXPECT_TRUE(line.contains("%2B")) << line.toStdString();
  const QUrlQuery q = queryOf(line);
  EXPECT_EQ(q.queryItemValue("q", QUrl::FullyDecoded), address.trimmed());
  EXPECT_EQ(q.queryItemValue("format"), "json");
  EXPECT_EQ(q.queryItemValue("limit"), "1");
  EXPECT_EQ(q.allQueryItemValues("q").size(), 1);
  // Header names ignore case, hence toLower. The line breaks on both sides make the match cover
  // the whole value.
  EXPECT_TRUE(server.requests()[0].toLower().contains("\r\nuser-agent: kugelix/1.0 (de.kugelix.app)\r\n"))
      << server.requests()[0].toStdString();
}

TEST_F(GeocodingServiceTest, AnswersAndTheirCoordinates) {
  struct Case {
    int status;
    QByteArray body;
    std::optional<GeoPoint> expected;
  };
  // Coordinates may be numbers or numeric texts, even mixed within one hit. An empty list, an
  // incomplete hit or a hit outside a list gives none, and so does a 503 with a valid body.
  const std::vector<Case> cases = {
      {200, R"([{"lat":52.5,"lon":-13.25}])", GeoPoint{52.5, -13.25}},
      {200, R"([{"lat":"52.5","lon":13}])", GeoPoint{52.5, 13}},
      {200, R"([])", std::nullopt},
      {200, R"([{"lat":"52.5"}])", std::nullopt},
      {200, R"([{"lat":"52.5","lon":"east"}])", std::nullopt},
      {200, R"([{"lat":"52.5","lon":null}])", std::nullopt},
      {200, R"({"lat":"52.5","lon":"13"})", std::nullopt},
      {200, R"(["52.5"])", std::nullopt},
      {200, R"([{"lat":"52.5",)", std::nullopt},
      {503, R"([{"lat":"52.5","lon":"13"}])", std::nullopt},
  };
  for (const auto& c : cases) {
    server.respond(c.status, c.body);
    EXPECT_EQ(geocode(QStringLiteral("Berlin")), c.expected) << c.body.toStdString();
  }
}

TEST_F(GeocodingServiceTest, StalledServerGivesNoneAfterTheConfiguredTimeout) {
  server.stall();
  EXPECT_FALSE(geocode(QStringLiteral("Berlin")));
  // Started first but with the longer timeout, the patient call gives up last.
  QList<int> gaveUp;
  service(1500).geocode(QStringLiteral("Berlin"), [&](std::optional<GeoPoint> p) {
    EXPECT_FALSE(p);
    gaveUp.append(1500);
  });
  service().geocode(QStringLiteral("Berlin"), [&](std::optional<GeoPoint> p) {
    EXPECT_FALSE(p);
    gaveUp.append(300);
  });
  EXPECT_TRUE(waitUntil([&] { return gaveUp.size() == 2; }));
  EXPECT_EQ(gaveUp, QList<int>({300, 1500}));
}

}  // namespace
}  // namespace kx
