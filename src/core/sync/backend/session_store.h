#pragma once
// Where the backend session (its refresh token above all) is kept between
// runs: the system keyring where one exists, else a file only its owner may
// read. The secret never goes to logs or the preference file.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace kx::backend {

class SessionStore {
 public:
  virtual ~SessionStore() = default;
  // Answers the stored session text, or none.
  virtual void load(std::function<void(std::optional<QByteArray>)> done) = 0;
  virtual void save(const QByteArray& session) = 0;
  virtual void clear() = 0;
};

class MemorySessionStore : public SessionStore {
 public:
  void load(std::function<void(std::optional<QByteArray>)> done) override { done(value_); }
  void save(const QByteArray& session) override { value_ = session; }
  void clear() override { value_.reset(); }

 private:
  std::optional<QByteArray> value_;
};

// A file with mode 0600, replaced atomically on every save.
class FileSessionStore : public SessionStore {
 public:
  explicit FileSessionStore(QString path) : path_(std::move(path)) {}
  void load(std::function<void(std::optional<QByteArray>)> done) override;
  void save(const QByteArray& session) override;
  void clear() override;
  const QString& path() const { return path_; }

 private:
  QString path_;
};

// The keyring through qtkeychain; when no keyring answers, the file store.
std::unique_ptr<SessionStore> makeDefaultSessionStore(const QString& service, const QString& fallbackFile);

}  // namespace kx::backend
