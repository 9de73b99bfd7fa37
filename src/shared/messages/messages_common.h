#pragma once
// What the inbox, the popup, the chat and the send dialog share.
#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace kx {
class AppLocalizations;
}
namespace kx::providers {
class ProviderContainer;
}

namespace kx {

const AppLocalizations& messagesL10n();

// Runs a write; a failure goes to the error log and, when `shownOn` is
// given, to its window's snack bar in the member's words. The caller keeps
// what the member entered. Answers whether it succeeded.
bool runLogged(QWidget* shownOn, const std::function<void()>& write);

// A colour with its alpha for style sheets.
QString cssRgba(const QColor& c);

// The current player id when present and not empty.
std::optional<QString> signedInPlayerId(providers::ProviderContainer& c);
bool readOnly(providers::ProviderContainer& c);

}  // namespace kx

#include <QFrame>

namespace kx {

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

}  // namespace kx
