#pragma once
// The last stop of an exception before the event loop: it is recorded with
// where it came from, shown as one short sentence in the snack bar of the
// window in front, and the program goes on. Writes in progress have already
// rolled back with their transactions.
#include <QString>
#include <exception>

class QObject;
class QEvent;

namespace kx {

// The error log's source for failures that reached the event loop.
inline const QString kEventLoopErrorSource = QStringLiteral("async");

// "QPushButton \"save\" · MouseButtonRelease": which object and event it escaped from.
QString eventOrigin(const QObject* receiver, const QEvent* event);

// The technical text of a caught failure.
QString describeFailure(std::exception_ptr failure);

// Records the failure and shows it where a window is open. Never throws.
void reportEscapedFailure(std::exception_ptr failure, const QString& origin);

}  // namespace kx
