#pragma once
// The typed key-value store behind every user preference: one JSON object in a
// file of the app data folder. QSettings would lose the value types (a double
// read back as text, a bool as "true"), which the settings classes rely on.
//
// Every write replaces the file atomically (QSaveFile), so a crash mid-write
// leaves the previous state. A typed read of a value of another type throws
// PreferenceTypeError, as the platform stores do; SafePrefs builds the
// tolerant reads on top of that.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/util/errors.h"
#include "core/util/json.h"

namespace kx {

// A stored value has another type than the one asked for.
class PreferenceTypeError : public KxError {
 public:
  using KxError::KxError;
};

// The preference file could not be written; the change was not kept.
class PreferenceWriteError : public KxError {
 public:
  using KxError::KxError;
};

class PreferenceStore {
 public:
  // Opens (or starts) the store at `filePath`. A file that is not a JSON object
  // is moved aside to "<file>.unreadable" so the next write does not destroy it.
  explicit PreferenceStore(QString filePath);

  // The application's store: "preferences.json" in the app data folder.
  static std::shared_ptr<PreferenceStore> shared();
  // Replaces the application's store (tests point it at a temporary file);
  // nullptr returns to the default file on the next shared().
  static void setShared(std::shared_ptr<PreferenceStore> store);
  static QString defaultFilePath();

  const QString& filePath() const { return filePath_; }

  bool contains(const QString& key) const;
  QStringList keys() const;
  // The raw stored value, for diagnostics and tolerant readers.
  std::optional<Json> value(const QString& key) const;

  // Typed reads: none when the key is missing, PreferenceTypeError when the
  // stored value has another type. getDouble also accepts a stored integer.
  std::optional<bool> getBool(const QString& key) const;
  std::optional<int64_t> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;
  std::optional<QString> getString(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  // Writes persist before they return; PreferenceWriteError when the file
  // cannot be written (the in-memory state is then rolled back).
  void setBool(const QString& key, bool value);
  void setInt(const QString& key, int64_t value);
  void setDouble(const QString& key, double value);
  void setString(const QString& key, const QString& value);
  void setStringList(const QString& key, const QStringList& value);
  // Removing a missing key is not an error and writes nothing.
  void remove(const QString& key);
  void clear();

  // Re-reads the file (another process or a test changed it).
  void reload();

 private:
  void put(const QString& key, Json value);
  void persist(const Json& next);
  void load();

  QString filePath_;
  Json values_ = Json::object();
};

}  // namespace kx
