/*
 * Builds and checks three-part tokens: base64url header, payload and HMAC-SHA256 signature.
 * Signing and verifying both compute the MAC over the encoded first two parts joined by a dot, so
 * a check covers the bytes as received, not JSON written out again. The time claims are looked at
 * only once the signature matches.
 */
#include "jwt.h"

#include <QList>
#include <QMessageAuthenticationCode>

namespace kxgw {

namespace {
const auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QByteArray hmac(const QByteArray& data, const QByteArray& secret) {
  return QMessageAuthenticationCode::hash(data, secret, QCryptographicHash::Sha256);
}
}  // namespace

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
  // Only the contents are kept from showing in the timing: unequal sizes return at once, while
  // equal ones are compared to the last byte wherever they first differ.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

QByteArray signJwt(const nlohmann::ordered_json& claims, const QByteArray& secret) {
  const QByteArray header = QByteArray(R"({"alg":"HS256","typ":"JWT"})").toBase64(kB64);
  const QByteArray payload = QByteArray::fromStdString(claims.dump()).toBase64(kB64);
  const QByteArray signingInput = header + '.' + payload;
  return signingInput + '.' + hmac(signingInput, secret).toBase64(kB64);
}

std::optional<nlohmann::ordered_json> verifyJwt(const QByteArray& token, const QByteArray& secret, qint64 nowSeconds,
                                                JwtFailure* failure) {
  auto fail = [&](JwtFailure f) -> std::optional<nlohmann::ordered_json> {
    if (failure) *failure = f;
    return std::nullopt;
  };
  const QList<QByteArray> parts = token.split('.');
  if (parts.size() != 3) return fail(JwtFailure::Malformed);
  auto decode = [](const QByteArray& p) {
    // Without the abort flag Qt skips invalid characters, and several spellings of a part would
    // decode to the same bytes.
    return QByteArray::fromBase64Encoding(p, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
  };
  const auto header = decode(parts[0]);
  const auto payload = decode(parts[1]);
  const auto signature = decode(parts[2]);
  if (!header || !payload || !signature) return fail(JwtFailure::Malformed);
  nlohmann::ordered_json h, claims;
  try {
    h = nlohmann::ordered_json::parse(header.decoded.toStdString());
    claims = nlohmann::ordered_json::parse(payload.decoded.toStdString());
  } catch (const std::exception&) {
    return fail(JwtFailure::Malformed);
  }
  // Only HS256: a token naming another algorithm (or "none") is refused.
  if (!h.is_object() || h.value("alg", "") != "HS256" || !claims.is_object()) return fail(JwtFailure::Malformed);
  if (!constantTimeEquals(signature.decoded, hmac(parts[0] + '.' + parts[1], secret)))
    return fail(JwtFailure::BadSignature);
  if (!claims.contains("exp") || !claims["exp"].is_number()) return fail(JwtFailure::Malformed);
  // The end is exclusive and the start inclusive: with exp 1000 a token passes at 999 and fails at
  // 1000, while with nbf 1000 it passes from 1000 on.
  if (claims["exp"].get<double>() <= double(nowSeconds)) return fail(JwtFailure::Expired);
  if (claims.contains("nbf")) {
    if (!claims["nbf"].is_number()) return fail(JwtFailure::Malformed);
    if (claims["nbf"].get<double>() > double(nowSeconds)) return fail(JwtFailure::NotYetValid);
  }
  if (failure) *failure = JwtFailure::None;
  return claims;
}

}  // namespace kxgw
