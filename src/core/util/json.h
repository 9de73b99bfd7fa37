#pragma once
// JSON with kept key order and exact numbers (the stored text forms need both).
#include <QString>
#include <nlohmann/json.hpp>

namespace kx {

using Json = nlohmann::ordered_json;

inline std::string toStd(const QString& s) { return s.toStdString(); }
inline QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// 2-space indent, UTF-8, as the export files are written.
inline QByteArray jsonToIndentedUtf8(const Json& j) {
  return QByteArray::fromStdString(j.dump(2, ' ', false, Json::error_handler_t::replace));
}
inline QString jsonToCompactString(const Json& j) {
  return fromStd(j.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace kx

// Lets nlohmann read and write QString directly.
namespace nlohmann {
template <>
struct adl_serializer<QString> {
  static void to_json(ordered_json& j, const QString& s) { j = s.toStdString(); }
  static void to_json(json& j, const QString& s) { j = s.toStdString(); }
  template <class J>
  static void from_json(const J& j, QString& s) {
    s = QString::fromStdString(j.template get<std::string>());
  }
};
}  // namespace nlohmann
