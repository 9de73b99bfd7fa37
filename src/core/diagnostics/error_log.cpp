/*
 * Keeps recent failures in memory, newest first, mirrors them as a JSON array in the preference
 * store and passes them to an optional forwarder. A new entry is stored first, then announced
 * through changed(), then forwarded. Exceptions from the store or the forwarder are swallowed
 * here, so that logging a failure does not raise another one. Without a store the log works in
 * memory alone.
 */
#include "core/diagnostics/error_log.h"

#include <QStringList>

#include "core/settings/preference_store.h"
#include "core/util/clock.h"

namespace kx {

Json ErrorEntry::toJson() const {
  Json j = Json::object();
  j["t"] = time.toUtc().toIso8601().toStdString();
  j["s"] = source.toStdString();
  j["m"] = message.toStdString();
  return j;
}

// An entry without a readable time is dropped; a missing source becomes "?" and a missing message
// stays empty.
std::optional<ErrorEntry> ErrorEntry::fromJson(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  QString t;
  if (j.contains("t") && j["t"].is_string()) t = QString::fromStdString(j["t"].get<std::string>());
  auto time = Timestamp::parseIso(t);
  if (!time) return std::nullopt;
  ErrorEntry e;
  e.time = time->toUtc();
  e.source =
      j.contains("s") && j["s"].is_string() ? QString::fromStdString(j["s"].get<std::string>()) : QStringLiteral("?");
  e.message = j.contains("m") && j["m"].is_string() ? QString::fromStdString(j["m"].get<std::string>()) : QString();
  return e;
}

ErrorLog& ErrorLog::instance() {
  static ErrorLog* log = new ErrorLog();  // lives for the process
  return *log;
}

void ErrorLog::init(std::shared_ptr<PreferenceStore> store, std::optional<QString> version,
                    std::optional<QString> buildNumber) {
  store_ = std::move(store);
  // Version "2.1" with build "7" gives "2.1 (7)". Without a version the earlier one stays, and the
  // build number is ignored.
  if (version) {
    appVersion_ = *version;
    if (buildNumber && !buildNumber->isEmpty()) appVersion_ = *version + QStringLiteral(" (") + *buildNumber + ')';
  }
  // The log is the store's: an earlier store's entries are not carried over.
  entries_.clear();
  lastForwardedMessage_.reset();
  if (store_) {
    try {
      if (auto stored = store_->getString(kPreferenceKey)) {
        const Json arr = Json::parse(stored->toStdString());
        if (arr.is_array())
          for (const auto& item : arr)
            if (auto e = ErrorEntry::fromJson(item)) entries_.push_back(*e);
      }
    } catch (...) {
      // Also drops entries read before the exception.
      entries_.clear();  // unreadable stored data: start empty
    }
  }
  emit changed();
}

void ErrorLog::release(const std::shared_ptr<PreferenceStore>& store) {
  // Only the holder can let go: a late call with an earlier store leaves the current one and its
  // entries alone.
  if (!store || store_ != store) return;
  store_.reset();
  entries_.clear();
  lastForwardedMessage_.reset();
  emit changed();
}

void ErrorLog::record(const QString& message, const QString& source, const std::optional<QString>& stack) {
  QString text = message.trimmed();
  if (stack) {
    QStringList kept;
    // Keeps the first six lines that are not blank, without a trailing carriage return.
    for (const QString& line : stack->split(QLatin1Char('\n'))) {
      QString l = line;
      if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
      if (l.trimmed().isEmpty()) continue;
      kept << l;
      if (kept.size() == 6) break;
    }
    if (!kept.isEmpty()) text += QLatin1Char('\n') + kept.join(QLatin1Char('\n'));
  }
  // The ellipsis comes on top of the limit, so a cut text has 1201 characters.
  if (text.size() > kMaxMessageLength) text = text.left(kMaxMessageLength) + QChar(0x2026);
  entries_.insert(entries_.begin(), ErrorEntry{Clock::instance().nowUtc(), source, text});
  // New entries go in at the front, so shrinking drops the oldest.
  if (entries_.size() > size_t(kMaxEntries)) entries_.resize(kMaxEntries);
  persist();
  emit changed();
  forward(source, text);
}

void ErrorLog::clear() {
  entries_.clear();
  if (store_) {
    try {
      store_->remove(kPreferenceKey);
    } catch (...) {
    }
  }
  emit changed();
}

void ErrorLog::persist() {
  if (!store_) return;
  Json arr = Json::array();
  for (const auto& e : entries_) arr.push_back(e.toJson());
  try {
    store_->setString(kPreferenceKey, QString::fromStdString(arr.dump()));
  } catch (...) {
    // a failed write is not observed
  }
}

void ErrorLog::forward(const QString& source, const QString& text) {
  if (!forwarder_) return;
  // Compares with the last message sent, stack lines included but not the source: A, A, B, A goes
  // out as A, B, A.
  if (lastForwardedMessage_ && *lastForwardedMessage_ == text) return;
  try {
    // Remembered only when the forwarder answers true, so a message recorded without a session can
    // still go out when it occurs again.
    if (forwarder_(ErrorReport{source, text, appVersion_})) lastForwardedMessage_ = text;
  } catch (...) {
  }
}

void ErrorLog::resetForTests() {
  entries_.clear();
  store_.reset();
  appVersion_.reset();
  lastForwardedMessage_.reset();
  forwarder_ = nullptr;
}

}  // namespace kx

#include "moc_error_log.cpp"
