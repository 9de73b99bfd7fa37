/*
 * Keeps all preferences as one JSON object in memory and mirrors it to a file. Loading fills the
 * object once, reads are answered from memory, and each change builds the next object, writes the
 * whole file and only then replaces the one in memory. Because of that order, a write that throws
 * leaves memory as it was. Typed getters share value() for the lookup and differ only in the type
 * check that follows.
 */
#include "core/settings/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kx {

namespace {

// The slot is created on first use and returned by reference, so shared() and setShared() work on
// the same pointer.
std::shared_ptr<PreferenceStore>& sharedSlot() {
  static std::shared_ptr<PreferenceStore> store;
  return store;
}

QString typeName(const Json& v) { return QString::fromLatin1(v.type_name()); }

// Being noreturn, this lets the getters convert straight after their type check, without an else
// branch.
[[noreturn]] void wrongType(const QString& key, const char* wanted, const Json& v) {
  throw PreferenceTypeError(
      QStringLiteral("Preference \"%1\" holds a %2, not a %3").arg(key, typeName(v), QString::fromLatin1(wanted)));
}

}  // namespace

PreferenceStore::PreferenceStore(QString filePath) : filePath_(std::move(filePath)) { load(); }

QString PreferenceStore::defaultFilePath() {
  const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QDir(dir).filePath(QStringLiteral("preferences.json"));
}

// Callers that already hold a pointer keep their store alive after setShared() puts another one in
// the slot; only later calls see the new one.
std::shared_ptr<PreferenceStore> PreferenceStore::shared() {
  auto& slot = sharedSlot();
  if (!slot) slot = std::make_shared<PreferenceStore>(defaultFilePath());
  return slot;
}

void PreferenceStore::setShared(std::shared_ptr<PreferenceStore> store) { sharedSlot() = std::move(store); }

void PreferenceStore::load() {
  // Starting from an empty object means that each early return below leaves a valid object, and
  // that reload() drops the old values even when the file has gone.
  values_ = Json::object();
  QFile file(filePath_);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) return;  // unreadable now; a later write will tell
  const QByteArray bytes = file.readAll();
  file.close();
  // The last argument turns off parse exceptions: a syntax error or an empty file gives a
  // discarded value instead. Valid JSON of another kind, such as [1], parses but fails the object
  // test, and is moved aside too.
  Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (!parsed.is_discarded() && parsed.is_object()) {
    values_ = std::move(parsed);
    return;
  }
  // Keep the damaged file for inspection instead of overwriting it on the next write.
  const QString aside = filePath_ + QStringLiteral(".unreadable");
  // QFile::rename does not overwrite an existing file, so the earlier copy has to go first. Only
  // the latest damaged file is kept.
  QFile::remove(aside);
  QFile::rename(filePath_, aside);
}

void PreferenceStore::reload() { load(); }

bool PreferenceStore::contains(const QString& key) const { return values_.contains(toStd(key)); }

QStringList PreferenceStore::keys() const {
  QStringList out;
  for (auto it = values_.begin(); it != values_.end(); ++it) out << fromStd(it.key());
  return out;
}

std::optional<Json> PreferenceStore::value(const QString& key) const {
  auto it = values_.find(toStd(key));
  if (it == values_.end()) return std::nullopt;
  return *it;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  // A stored JSON null is present but not a boolean, so it throws here instead of reading as none.
  // The other typed getters treat null the same way.
  if (!v->is_boolean()) wrongType(key, "boolean", *v);
  return v->get<bool>();
}

std::optional<int64_t> PreferenceStore::getInt(const QString& key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  // A number stored as 3.0 is a floating-point value in JSON and throws here, although getDouble
  // accepts both 3 and 3.0.
  if (!v->is_number_integer()) wrongType(key, "integer", *v);
  return v->get<int64_t>();
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  if (!v->is_number()) wrongType(key, "double", *v);
  return v->get<double>();
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongType(key, "string", *v);
  return fromStd(v->get<std::string>());
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
  auto v = value(key);
  if (!v) return std::nullopt;
  if (!v->is_array()) wrongType(key, "string list", *v);
  QStringList out;
  for (const auto& item : *v) {
    // One item that is not text rejects the whole list; no partial list is returned.
    if (!item.is_string()) wrongType(key, "string list", *v);
    out << fromStd(item.get<std::string>());
  }
  return out;
}

void PreferenceStore::setBool(const QString& key, bool value) { put(key, Json(value)); }
void PreferenceStore::setInt(const QString& key, int64_t value) { put(key, Json(value)); }
void PreferenceStore::setDouble(const QString& key, double value) { put(key, Json(value)); }
void PreferenceStore::setString(const QString& key, const QString& value) { put(key, Json(toStd(value))); }

void PreferenceStore::setStringList(const QString& key, const QStringList& value) {
  Json arr = Json::array();
  for (const auto& s : value) arr.push_back(toStd(s));
  put(key, std::move(arr));
}

void PreferenceStore::put(const QString& key, Json value) {
  // The change is made on a copy because persist() may throw, and values_ must then still match
  // the file. Each call rewrites the complete file, even when the value is unchanged.
  Json next = values_;
  next[toStd(key)] = std::move(value);
  persist(next);
  values_ = std::move(next);
}

void PreferenceStore::remove(const QString& key) {
  if (!contains(key)) return;
  Json next = values_;
  next.erase(toStd(key));
  persist(next);
  values_ = std::move(next);
}

void PreferenceStore::clear() {
  // Writing comes first here as well, so a failure keeps the values in memory.
  persist(Json::object());
  values_ = Json::object();
}

void PreferenceStore::persist(const Json& next) {
  const QFileInfo info(filePath_);
  // QSaveFile does not create folders, so this is needed on a first start. It also succeeds when
  // the folder already exists.
  if (!QDir().mkpath(info.absolutePath())) {
    throw PreferenceWriteError(QStringLiteral("Cannot create the folder of %1").arg(filePath_));
  }
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly)) {
    throw PreferenceWriteError(QStringLiteral("Cannot write %1: %2").arg(filePath_, file.errorString()));
  }
  const QByteArray bytes = jsonToIndentedUtf8(next);
  // The commit runs only after a complete write. Leaving without it discards the temporary file,
  // and the previous preferences stay in place.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    throw PreferenceWriteError(QStringLiteral("Cannot write %1: %2").arg(filePath_, file.errorString()));
  }
}

}  // namespace kx
