// Stored pictures, template data and the shipped boules catalogue.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>

#include "core/challenges/boule_catalog.h"
#include "core/challenges/challenge_images.h"
#include "core/challenges/challenge_templates.h"
#include "core/challenges/json_fields.h"

using namespace kx;

namespace {

// Feeds pictures made in memory to the image encoder and decodes its text again, then checks how
// template and catalogue JSON is read, and at last the catalogue that ships with the program. The
// helpers divide the picture work: one encodes an image, one turns stored text back into a format
// and a size, and one forges a PNG header with a matching checksum. The tests hand nothing to one
// another, but one of them raises the image reader's process-wide allocation limit and puts it
// back at its end.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  image.save(&b, format);
  return bytes;
}

QImage picture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(40, 120, 200));
  return img;
}

// What the stored text decodes to: format and size.
std::pair<QByteArray, QSize> stored(const std::optional<QString>& text) {
  // An absent text gives an empty format and an invalid size, so the comparison fails instead of
  // dereferencing nothing.
  if (!text) return {};
  QByteArray jpeg = QByteArray::fromBase64(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  QBuffer b(&jpeg);
  b.open(QIODevice::ReadOnly);
  QImageReader r(&b);
  const QByteArray format = r.format();
  return {format, r.read().size()};
}

quint32 crc32(const char* data, int n) {
  quint32 c = 0xFFFFFFFFu;
  for (int i = 0; i < n; ++i) {
    // char may be signed: without the cast a byte of 0x80 or more would be sign-extended and flip
    // the upper bits of c too.
    c ^= quint8(data[i]);
    // 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial goes
    // in without a branch. With c = 1 the shift gives 0 and the result is the polynomial itself.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A valid PNG header declaring width × height, followed by the pixels of 1 × 1.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
  QByteArray png = encoded(picture(1, 1), "png");
  // A PNG opens with an 8-byte signature; the IHDR chunk follows with 4 bytes of length, 4 of
  // type, 13 of data and 4 of checksum. So the width is at 8 + 4 + 4 = 16, the height at 20 and
  // the checksum at 16 + 13 = 29.
  qToBigEndian(width, png.data() + 16);
  qToBigEndian(height, png.data() + 20);
  // Comes after both sizes are written, since it covers them. With the former checksum a reader
  // could reject the header before the declared size mattered.
  qToBigEndian(crc32(png.constData() + 12, 17), png.data() + 29);  // IHDR type and data
  return png;
}

}  // namespace

TEST(Pictures, StoredAsJpegOfAtMost1280Pixels) {
  struct Case {
    int w, h;
    const char* format;
    QSize out;
  };
  // 4000 x 3000 shrinks by 1280 / 4000 = 0.32 to 1280 x 960. For 1281 x 10 the height becomes
  // 9.99, which must round to 10 and not drop to 9. Pictures within the limit keep their size.
  for (const Case c : {Case{4000, 3000, "jpg", {1280, 960}}, Case{3000, 4000, "jpg", {960, 1280}},
                       Case{1280, 1280, "png", {1280, 1280}}, Case{1281, 10, "png", {1280, 10}},
                       Case{800, 600, "png", {800, 600}}, Case{64, 48, "bmp", {64, 48}}}) {
    const auto text = encodeChallengeImageBytes(encoded(picture(c.w, c.h), c.format));
    ASSERT_TRUE(text) << c.w << "x" << c.h;
    EXPECT_FALSE(text->contains(QLatin1Char('\n')));
    EXPECT_EQ(stored(text), (std::pair<QByteArray, QSize>{"jpeg", c.out})) << c.w << "x" << c.h << " " << c.format;
  }
}

TEST(Pictures, JunkAndHugeDeclarationsAreAbsent) {
  EXPECT_EQ(encodeChallengeImageBytes(QByteArray("not a picture at all")), std::nullopt);
  EXPECT_EQ(encodeChallengeImageBytes({}), std::nullopt);
  QByteArray truncated = encoded(picture(200, 100), "png");
  // The front half still holds a whole header, so it is the missing pixels that must lead to an
  // absent result.
  truncated.truncate(truncated.size() / 2);
  EXPECT_EQ(encodeChallengeImageBytes(truncated), std::nullopt);
  // 50,000 × 50,000 would need 10 GB: refused from the header, at once.
  QByteArray huge = pngHeaderOnly(50000, 50000);
  QBuffer b(&huge);
  b.open(QIODevice::ReadOnly);
  // Shows that the reader accepts the forged header; otherwise the refusal below could come from a
  // bad checksum.
  ASSERT_EQ(QImageReader(&b).size(), QSize(50000, 50000));
  EXPECT_EQ(encodeChallengeImageBytes(huge), std::nullopt);
  // One pixel past the limit, yet whole and decodable (one bit a pixel, and
  // the reader's own allocation limit raised): it is its declaration that
  // refuses it, not a failed decoding.
  const int allocationLimit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(1024);
  // The division drops a remainder and the added row goes past the limit in either case: a limit
  // of 25,000 would give 2 + 1 rows, 30,000 pixels.
  QImage mono(10000, int(kChallengeImageMaxPixels / 10000) + 1, QImage::Format_Mono);
  mono.fill(0);
  const QByteArray over = encoded(mono, "png");
  QBuffer ob;
  ob.setData(over);
  ob.open(QIODevice::ReadOnly);
  ASSERT_EQ(QImageReader(&ob).read().size(), mono.size());
  EXPECT_EQ(encodeChallengeImageBytes(over), std::nullopt);
  QImageReader::setAllocationLimit(allocationLimit);
}

TEST(Templates, JsonFormAndReadingDefaults) {
  ChallengeTemplateData d;
  d.title = QStringLiteral("Schießen");
  d.difficulty = 3;
  d.scoringMode = 1;
  d.requirePhoto = true;
  d.catalogType = QStringLiteral("Technik");
  d.awards = {{QStringLiteral("Gold"), std::nullopt, 0, 18}};
  const QString json = d.toJson();
  // The expected text also fixes the order of the keys and that absent values are written as null,
  // not left out.
  EXPECT_EQ(json,
            QStringLiteral(
                R"({"title":"Schießen","description":null,"measureLabel":null,"difficulty":3,)"
                R"("scoringMode":1,"requireWitness":false,"requirePhoto":true,"diagramAsset":null,)"
                R"("catalogType":"Technik","awards":[{"title":"Gold","description":null,"tier":0,"minPoints":18}]})"));
  EXPECT_EQ(ChallengeTemplateData::fromJson(json), d);

  // A null title reads as an empty text, and the unknown key is passed over.
  const auto empty = ChallengeTemplateData::fromJson(QStringLiteral(R"({"title":null,"extra":[1]})"));
  EXPECT_EQ(empty.title, QString());
  EXPECT_EQ(empty.difficulty, 1);
  EXPECT_EQ(empty.scoringMode, 0);
  EXPECT_TRUE(empty.awards.empty());
  EXPECT_EQ(ChallengeTemplateAward::fromMap(Json::object()), (ChallengeTemplateAward{QString(), std::nullopt, 0, 0}));

  for (const char* bad : {R"({"difficulty":"3"})", R"({"difficulty":2.0})", R"({"requirePhoto":1})",
                          R"({"awards":[{"tier":0.5}]})", R"({"awards":{}})", R"([])"})
    EXPECT_THROW(ChallengeTemplateData::fromJson(QString::fromUtf8(bad)), TypeError) << bad;
  // Broken JSON raises another error than well-formed JSON of the wrong shape.
  EXPECT_THROW(ChallengeTemplateData::fromJson(QStringLiteral("{")), FormatError);
}

TEST(Catalogue, EntriesTurnIntoTemplates) {
  const auto only = parseBouleCatalog(QStringLiteral(R"([{"title":"Nur ein Titel"}])"));
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0].points, 100);
  EXPECT_EQ(only[0].diagramType, QStringLiteral("default"));
  EXPECT_EQ(only[0].scoringMode(), 0);
  const auto t = only[0].toTemplateData();
  EXPECT_EQ(t.difficulty, 1);
  EXPECT_EQ(t.awards, (std::vector<ChallengeTemplateAward>{{QString(), std::nullopt, 0, 6}}));

  struct Case {
    const char* points;
    int64_t difficulty;
  };
  // The values sit on both sides of the thresholds 120, 150, 200 and 300; 119.9 must not be
  // rounded up to 120 first.
  for (const Case c : {Case{"119.9", 1}, Case{"120", 2}, Case{"149", 2}, Case{"150", 3}, Case{"199", 3}, Case{"200", 4},
                       Case{"299", 4}, Case{"300", 5}}) {
    const auto e = parseBouleCatalog(QStringLiteral(R"([{"points":%1}])").arg(QString::fromUtf8(c.points)));
    EXPECT_EQ(e[0].toTemplateData().difficulty, c.difficulty) << c.points;
    EXPECT_EQ(e[0].toTemplateData().awards[0].minPoints, 6 * c.difficulty);
  }
  for (const char* type : {"naehe", "abstand", "zeit"})
    EXPECT_EQ(parseBouleCatalog(QStringLiteral(R"([{"graphics":{"diagramType":"%1"}}])").arg(type))[0].scoringMode(),
              1);
  for (const char* bad : {R"({})", R"([{"points":"100"}])", R"([{"reward":{"rarity":2}}])", R"([{"graphics":[]}])",
                          R"([{"rules":{"attempts":"3"}}])", R"([3])"})
    EXPECT_THROW(parseBouleCatalog(QString::fromUtf8(bad)), TypeError) << bad;
  // The first svg directory and the extension change; a later directory of that name stays.
  EXPECT_EQ(bouleDiagramImageAsset(QStringLiteral("a/svg/b/svg/c.svg")), QStringLiteral("a/png/b/svg/c.png"));
}

TEST(Catalogue, ShippedCatalogueHasTwentyEntriesWithTheirPictures) {
  const auto& catalogue = loadBouleCatalog();
  ASSERT_EQ(catalogue.size(), 20u);
  EXPECT_EQ(&loadBouleCatalog(), &catalogue);  // read once
  // A repeated id would leave fewer than 20 in the set.
  QSet<QString> ids;
  for (const auto& e : catalogue) {
    ids.insert(e.id);
    EXPECT_FALSE(e.title.isEmpty());
    EXPECT_FALSE(e.reward.title.isEmpty());
    EXPECT_TRUE(QFile::exists(assetResourcePath(e.mainSvg))) << e.mainSvg.toStdString();
    const QString png = assetResourcePath(bouleDiagramImageAsset(e.mainSvg));
    // Loading the picture, instead of asking whether the file exists, also catches one that cannot
    // be decoded.
    EXPECT_FALSE(QImage(png).isNull()) << png.toStdString();
  }
  EXPECT_EQ(ids.size(), 20);
}
