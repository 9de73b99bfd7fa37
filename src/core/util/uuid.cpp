/*
 * Makes text ids from random bytes, the version 7 form with the time in front.
 */
#include "core/util/uuid.h"

#include <QRandomGenerator>
#include <QUuid>

#include "core/util/clock.h"

namespace kx {

QString uuidV4() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString uuidV7(int64_t ms) {
  unsigned char b[16];
  const uint64_t t = uint64_t(ms) & 0xFFFFFFFFFFFFull;
  // The most significant byte goes first, so ids sort by their millisecond; within one millisecond
  // the order is random.
  for (int i = 0; i < 6; ++i) b[i] = (unsigned char)(t >> (8 * (5 - i)));
  QRandomGenerator* rng = QRandomGenerator::system();
  for (int i = 6; i < 16; ++i) b[i] = (unsigned char)rng->bounded(256);
  // The version and variant bits overwrite 6 of the 80 random bits, which leaves 74.
  b[6] = (unsigned char)(0x70 | (b[6] & 0x0F));
  b[8] = (unsigned char)(0x80 | (b[8] & 0x3F));
  const QByteArray raw(reinterpret_cast<const char*>(b), 16);
  return QUuid::fromRfc4122(raw).toString(QUuid::WithoutBraces);
}

QString uuidV7() { return uuidV7(Clock::instance().nowUtc().millis()); }

QString randomHexId() {
  QByteArray bytes(16, Qt::Uninitialized);
  // Four 32-bit words fill the 16 bytes exactly.
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
  return QString::fromLatin1(bytes.toHex());
}

}  // namespace kx
