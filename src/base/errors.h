#pragma once
// The error kinds every layer raises. Repositories refuse with StateError codes
// (snake_case); bad arguments raise ArgumentError with an English sentence.
#include <QString>
#include <stdexcept>
#include <string>

namespace kx {

class KxError : public std::runtime_error {
 public:
  explicit KxError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// A refusal by a store or rule class; message is a snake_case code.
class StateError : public KxError {
 public:
  using KxError::KxError;
  const QString& code() const { return message(); }
};
// The StateError of a code written in the source.
inline StateError refuse(const char* code) { return StateError(QString::fromLatin1(code)); }

// An invalid argument. `name` is the offending argument, when known.
class ArgumentError : public KxError {
 public:
  explicit ArgumentError(const QString& message, const QString& name = {})
      : KxError(name.isEmpty() ? message : QStringLiteral("Invalid argument (%1): %2").arg(name, message)),
        name_(name),
        plainMessage_(message) {}
  const QString& name() const { return name_; }
  const QString& plainMessage() const { return plainMessage_; }

 private:
  QString name_;
  QString plainMessage_;
};

// A row or value set that fails the table's integrity rules.
class InvalidDataException : public KxError {
 public:
  using KxError::KxError;
};

// A write refused because the application is in read-only mode.
class ReadOnlyModeException : public KxError {
 public:
  ReadOnlyModeException() : KxError(QStringLiteral("ReadOnlyModeException: the app is in read-only mode")) {}
};

// A database failure reported by SQLite (constraint, I/O, syntax).
class SqlError : public KxError {
 public:
  SqlError(const QString& message, int code, int extendedCode = 0)
      : KxError(message), code_(code), extendedCode_(extendedCode) {}
  int code() const { return code_; }
  int extendedCode() const { return extendedCode_; }

 private:
  int code_;
  int extendedCode_;
};

}  // namespace kx
