#pragma once
// The one thing the presets need from the preference store: a text value by key.
// The application's typed preference store implements it.
#include <QString>
#include <optional>

namespace kx {

class PreferenceTextStore {
 public:
  virtual ~PreferenceTextStore() = default;
  // None when nothing is stored under the key (or it is not a text).
  virtual std::optional<QString> getString(const QString& key) const = 0;
  virtual void setString(const QString& key, const QString& value) = 0;
};

}  // namespace kx
