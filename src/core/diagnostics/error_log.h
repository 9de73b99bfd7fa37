#pragma once
// The persistent log of failures no screen shows: the 50 newest entries kept
// in the preferences, listeners notified, each new message forwarded once to
// the backend's "error_reports".
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/util/json.h"
#include "core/util/timestamp.h"

namespace kx {

class PreferenceStore;

struct ErrorEntry {
  Timestamp time;  // UTC
  QString source;
  QString message;

  Json toJson() const;
  static std::optional<ErrorEntry> fromJson(const Json& j);
  bool operator==(const ErrorEntry& o) const = default;
};

// What is sent to "error_reports" (the app version only when known).
struct ErrorReport {
  QString source;
  QString message;
  std::optional<QString> appVersion;
};

class ErrorLog : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxEntries = 50;
  static constexpr int kMaxMessageLength = 1200;
  static inline const QString kPreferenceKey = QStringLiteral("diagnostics.errorLog");

  static ErrorLog& instance();

  // Sends one report; answers false when no backend session exists (nothing
  // sent). Installed by start-up only when the backend is configured.
  using Forwarder = std::function<bool(const ErrorReport&)>;

  // Takes the entries `store` holds (none: an empty log) and keeps each new
  // one there, until release(store).
  void init(std::shared_ptr<PreferenceStore> store, std::optional<QString> version = std::nullopt,
            std::optional<QString> buildNumber = std::nullopt);
  // Lets go of `store` (when it is the one held) and of its entries: what is
  // recorded afterwards stays in memory until the next init. A runtime that
  // stops calls it, so that no later one writes into its settings.
  void release(const std::shared_ptr<PreferenceStore>& store);
  void setForwarder(Forwarder forwarder) { forwarder_ = std::move(forwarder); }

  void record(const QString& message, const QString& source, const std::optional<QString>& stack = std::nullopt);
  std::vector<ErrorEntry> entries() const { return entries_; }
  void clear();
  const std::optional<QString>& appVersion() const { return appVersion_; }

  // For tests: forget everything, store and forwarder included.
  void resetForTests();

 signals:
  void changed();

 private:
  ErrorLog() = default;
  void persist();
  void forward(const QString& source, const QString& text);

  std::vector<ErrorEntry> entries_;
  std::shared_ptr<PreferenceStore> store_;
  std::optional<QString> appVersion_;
  std::optional<QString> lastForwardedMessage_;
  Forwarder forwarder_;
};

}  // namespace kx
