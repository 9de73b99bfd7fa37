#pragma once
// What the inbox, the popup, the chat and the send dialog share.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

namespace kx {
class AppLocalizations;
}
namespace kx::providers {
class ProviderContainer;
}

namespace kx::messages {

const AppLocalizations& messagesL10n();

// Runs a write whose failure no screen reports: it goes to the error log as
// an escaped ("async") failure and the program goes on. Answers whether it
// succeeded.
bool runLogged(const std::function<void()>& write);

// A colour with its alpha for style sheets.
QString cssColor(const QColor& c);

// The current player id when present and not empty.
std::optional<QString> currentPlayerId(providers::ProviderContainer& c);
bool readOnly(providers::ProviderContainer& c);

}  // namespace kx::messages

#include <QFrame>

namespace kx::messages {

// A frame that acts as one button: a click inside it (press and release)
// emits clicked.
class ClickableFrame : public QFrame {
  Q_OBJECT
 public:
  explicit ClickableFrame(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace kx::messages
