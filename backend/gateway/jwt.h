#pragma once
// HS256 JSON web tokens: the access tokens the gateway issues and checks.
#include <QByteArray>
#include <nlohmann/json.hpp>
#include <optional>

namespace kxgw {

QByteArray signJwt(const nlohmann::ordered_json& claims, const QByteArray& secret);

enum class JwtFailure { None, Malformed, BadSignature, Expired, NotYetValid };

// The claims of a well-formed token with a valid signature that has not
// expired and is already valid (nbf); otherwise none, with the reason in `failure`.
std::optional<nlohmann::ordered_json> verifyJwt(const QByteArray& token, const QByteArray& secret, qint64 nowSeconds,
                                                JwtFailure* failure);

bool constantTimeEquals(const QByteArray& a, const QByteArray& b);

}  // namespace kxgw
