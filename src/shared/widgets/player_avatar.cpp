/*
 * Finds a player's photo and paints it as a circle, or else his initials on a tinted one. The
 * avatar fixes initials and colour at construction and asks its PlayerPhotoSource for a stored
 * photo only when the embedded one does not decode. Painting then takes the first that yields an
 * image: photo bytes, local file, initials. A load may answer much later, so a generation counter
 * tells whether its answer still belongs to the current photo fields.
 */
#include "shared/widgets/player_avatar.h"

#include "shared/style/appearance_change.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFuture>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include "core/db/tables/players.h"
#include "core/photos/player_photo_storage.h"

namespace kx {

namespace {

// Keeps a letter with its combining marks, or a surrogate pair, together where taking one QChar
// would split it. The fallback to 1 covers the finder reporting no boundary.
QString firstGrapheme(const QString& s) {
  if (s.isEmpty()) return {};
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, s);
  const qsizetype end = f.toNextBoundary();
  return s.left(end > 0 ? end : 1);
}

bool hasText(const std::optional<QString>& s) { return s && !s->isEmpty(); }

}  // namespace

PlayerPhotoSource PlayerPhotoSource::plain() {
  PlayerPhotoSource s;
  s.decode = [](const std::optional<QString>& text) -> std::optional<QByteArray> {
    // The limit counts base64 characters, so the largest photo decoded here has about 1.5 million
    // bytes (2097152 * 3 / 4).
    if (!text || text->isEmpty() || text->size() > 2097152) return std::nullopt;
    // Strict decoding: one invalid character makes the whole text fail instead of being skipped.
    auto r = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.isEmpty()) return std::nullopt;
    return r.decoded;
  };
  return s;
}

// The functions hold `storage` by reference, so it must outlive this source and every copy of it,
// including those inside avatars.
PlayerPhotoSource PlayerPhotoSource::stored(PlayerPhotoStorage& storage) {
  PlayerPhotoSource s = plain();
  s.decode = [](const std::optional<QString>& text) { return decodePlayerPhoto(text); };
  s.cached = [&storage](const QString& path) { return storage.cached(path); };
  s.load = [&storage](const QString& path, std::function<void(std::optional<QByteArray>)> done) {
    QFuture<std::optional<QByteArray>> bytes = storage.load(path);
    // An answer already there is delivered before load returns, so callers must be ready for
    // `done` to run inside their own call. Otherwise the application object as context brings the
    // callback to its thread.
    if (bytes.isFinished()) return done(bytes.result());
    bytes.then(QCoreApplication::instance(), [done](std::optional<QByteArray> b) { done(std::move(b)); });
  };
  return s;
}

namespace {
std::optional<PlayerPhotoSource>& installedSource() {
  // Created at first use, so it does not depend on the order in which static objects of other
  // files are initialised.
  static std::optional<PlayerPhotoSource> source;
  return source;
}
}  // namespace

// Returns a copy: installing another source later does not change avatars that already hold one.
PlayerPhotoSource PlayerPhotoSource::standard() { return installedSource() ? *installedSource() : plain(); }

void PlayerPhotoSource::installStandard(std::optional<PlayerPhotoSource> source) {
  installedSource() = std::move(source);
}

QString playerInitials(const QString& firstName, const QString& lastName, const std::optional<QString>& nickname) {
  QString r;
  if (!firstName.isEmpty()) r += firstGrapheme(firstName);
  if (!lastName.isEmpty()) r += firstGrapheme(lastName);
  // "Anna" and "Berg" give "AB"; with both names empty the nickname " max" gives "M". A name of a
  // single space is not empty here, so it keeps the nickname out.
  if (firstName.isEmpty() && lastName.isEmpty() && nickname) r = firstGrapheme(nickname->trimmed());
  return r.toUpper();
}

int playerInitialsColorIndex(const QString& firstName, const QString& lastName,
                             const std::optional<QString>& nickname) {
  // "A" and "B" give 65 + 66 = 131, and 131 % 6 = 5. Names of nothing but spaces count as missing
  // here, unlike in playerInitials. Another formula would give existing players new colours.
  QString key = firstName + lastName;
  if (key.trimmed().isEmpty()) key = nickname.value_or(QString());
  uint64_t sum = 0;
  for (QChar c : key) sum += c.unicode();
  return int(sum % 6);
}

QColor playerInitialsColor(int index) {
  static const QRgb colors[6] = {0xFF1F5F3F, 0xFF8E5B27, 0xFF2A4D74, 0xFF6B2E5C, 0xFF7A3E1F, 0xFF3F6A47};
  // The second modulo brings negative indexes into range: -1 becomes 5.
  return QColor::fromRgba(colors[((index % 6) + 6) % 6]);
}

PlayerInitialsAvatar::PlayerInitialsAvatar(QString firstName, QString lastName, std::optional<QString> nickname,
                                           std::optional<QString> photoData, std::optional<QString> photoPath,
                                           std::optional<QString> photoStoragePath, double radius,
                                           const AppThemeData& theme, PlayerPhotoSource source, QWidget* parent)
    : QWidget(parent),
      first_(std::move(firstName)),
      last_(std::move(lastName)),
      nick_(std::move(nickname)),
      photoData_(std::move(photoData)),
      photoPath_(std::move(photoPath)),
      storagePath_(std::move(photoStoragePath)),
      radius_(radius),
      theme_(theme),
      source_(std::move(source)) {
  followTheme(this, theme_);
  initials_ = playerInitials(first_, last_, nick_);
  colorIndex_ = playerInitialsColorIndex(first_, last_, nick_);
  setFixedSize(sizeHint());
  maybeLoadStoragePhoto();
}

PlayerInitialsAvatar* PlayerInitialsAvatar::forPlayer(const db::Player& p, double radius, const AppThemeData& theme,
                                                      PlayerPhotoSource source, QWidget* parent) {
  return new PlayerInitialsAvatar(p.firstName, p.lastName, p.nickname, p.photoData, p.photoPath, p.photoStoragePath,
                                  radius, theme, std::move(source), parent);
}

QSize PlayerInitialsAvatar::sizeHint() const {
  // Rounded up so the circle is not cut: a radius of 17.3 needs 34.6 and gets 35.
  const int d = int(std::ceil(radius_ * 2));
  return {d, d};
}

void PlayerInitialsAvatar::setPhotoFields(std::optional<QString> photoData, std::optional<QString> photoPath,
                                          std::optional<QString> photoStoragePath) {
  // The local path is left out of the comparison because it is read afresh at each paint; a change
  // of it needs no load, only the update below.
  const bool same = photoData == photoData_ && photoStoragePath == storagePath_;
  photoPath_ = std::move(photoPath);
  if (!same) {
    photoData_ = std::move(photoData);
    storagePath_ = std::move(photoStoragePath);
    loaded_.reset();
    // Makes the answers of running loads stale. It must come before the new load, which remembers
    // the number it starts with.
    ++*generation_;
    maybeLoadStoragePhoto();
  }
  update();
}

void PlayerInitialsAvatar::maybeLoadStoragePhoto() {
  if (!hasText(storagePath_)) return;
  // An embedded photo that decodes wins over the stored one, so nothing is loaded for it.
  if (source_.decode && source_.decode(photoData_)) return;
  if (source_.cached) {
    if (auto b = source_.cached(*storagePath_)) {
      loaded_ = b;
      return;
    }
  }
  if (!source_.load) return;
  const QString requested = *storagePath_;
  const int gen = *generation_;
  // A weak pointer, so that a waiting callback does not keep the counter alive after the avatar is
  // gone; QPointer guards the widget in the same way.
  std::weak_ptr<int> alive = generation_;
  QPointer<PlayerInitialsAvatar> self(this);
  source_.load(requested, [self, alive, gen, requested](std::optional<QByteArray> bytes) {
    auto g = alive.lock();
    // Drops a failed load, an answer for a destroyed avatar and one overtaken by setPhotoFields.
    // If the fields went from A to B and back to A, the path matches again but the generation
    // tells the first request apart.
    if (!bytes || !self || !g || *g != gen || self->storagePath_ != requested) return;
    self->loaded_ = bytes;
    self->update();
  });
}

std::optional<QByteArray> PlayerInitialsAvatar::photoBytes() const {
  if (source_.decode)
    if (auto b = source_.decode(photoData_)) return b;
  if (loaded_) return loaded_;
  // Asked again at each call, so bytes the storage came to hold after this avatar looked are still
  // found.
  if (hasText(storagePath_) && source_.cached) return source_.cached(*storagePath_);
  return std::nullopt;
}

QString PlayerInitialsAvatar::drawnKind() const {
  // Decodes the image as paintEvent does: bytes that are no readable image fall through to the
  // file or the initials. Keep the order here and there the same.
  if (auto b = photoBytes(); b && !QImage::fromData(*b).isNull()) return QStringLiteral("photo");
  if (hasText(photoPath_) && QFileInfo::exists(*photoPath_)) return QStringLiteral("file");
  return QStringLiteral("initials");
}

void PlayerInitialsAvatar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QImage img;
  if (auto b = photoBytes()) img = QImage::fromData(*b);
  if (img.isNull() && hasText(photoPath_) && QFileInfo::exists(*photoPath_)) img = QImage(*photoPath_);
  paintPlayerAvatar(p, QRectF(0, 0, 2 * radius_, 2 * radius_), img, initials_, colorIndex_, theme_);
}

void paintPlayerAvatar(QPainter& p, const QRectF& circle, const QImage& photo, const QString& initials, int colorIndex,
                       const AppThemeData& theme) {
  // The painter may belong to a list that goes on drawing, so clip, pen and font are restored on
  // both ways out.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!photo.isNull()) {
    QPainterPath clip;
    clip.addEllipse(circle);
    p.setClipPath(clip);
    // Cover the circle, centred.
    const QSizeF s = QSizeF(photo.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
    // A photo of 200x100 for a circle 40 wide is scaled to 80x40 and hangs over by 20 on each
    // side, which the clip cuts off.
    p.drawImage(
        QRectF(circle.center().x() - s.width() / 2, circle.center().y() - s.height() / 2, s.width(), s.height()),
        photo);
    p.restore();
    return;
  }
  const QColor c = playerInitialsColor(colorIndex);
  QColor bg = c;
  bg.setAlphaF(0.16f);
  p.setPen(Qt::NoPen);
  p.setBrush(bg);
  p.drawEllipse(circle);
  if (!initials.isEmpty()) {
    QFont f = theme.text.labelLarge.toFont(theme.fontFamily);
    // The text is 40% of the diameter, 16 pixels for a circle of 40, and at least 1 because a font
    // needs a positive pixel size.
    f.setPixelSize(std::max(1, int(std::lround(0.4 * circle.width()))));
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    // The dark theme gets a lighter shade of the same colour, so the initials stand out from the
    // faint tint over a dark surface.
    p.setPen(theme.isDark() ? c.lighter(190) : c);
    p.drawText(circle, Qt::AlignCenter, initials);
  }
  p.restore();
}

}  // namespace kx

#include "moc_player_avatar.cpp"
