#pragma once
// Writes one inbox message to one player: administrators choose one of eight
// kinds, each prefilled from its template; everybody else sends a private
// message headed with the sender's name.
#include <QString>
#include <optional>

#include "core/db/tables/players.h"
#include "core/providers/provider_container.h"
#include "l10n/text.h"
#include "shared/messages/messages_common.h"
#include "shared/widgets/form_widgets.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace kx {
class ProgressCircle;
}

namespace kx::messages {

// The kinds of the menu, in its order.
inline constexpr int64_t kSendKinds[] = {7, 5, 0, 1, 2, 6, 4, 3};

struct MessageTemplate {
  QString title;
  QString body;
};
// The template of a kind for a recipient; none for kinds without one (the
// fields stay as they are).
std::optional<MessageTemplate> messageTemplate(Language lang, int64_t kind, const std::optional<db::Player>& recipient,
                                               const QString& organizationName);
// The most characters of a message's typed text (the server's bound too).
inline constexpr qsizetype kMaxTypedChars = 10000;
// The body as sent: trimmed, and for a private message headed "Von <Name>:"
// and an empty line when the sender's name is known.
QString sentBody(Language lang, int64_t kind, const QString& senderName, const QString& body);

class SendMessageDialog : public AppDialog {
  Q_OBJECT
 public:
  SendMessageDialog(providers::ProviderContainer& c, std::optional<db::Player> player,
                    std::optional<QString> tournamentId, QWidget* parent = nullptr);
  // Opens the dialog over `from`.
  static void showOver(QWidget* from, providers::ProviderContainer& c, std::optional<db::Player> player = std::nullopt,
                       std::optional<QString> tournamentId = std::nullopt);

  // ---- for tests ----
  bool privateOnly() const { return privateOnly_; }
  int64_t kind() const { return kind_; }
  void chooseKind(int64_t kind);
  void chooseRecipient(const db::Player& p);
  const std::optional<db::Player>& recipient() const { return recipient_; }
  const QString& senderName() const { return senderName_; }
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* bodyField() const { return body_; }
  ClickableFrame* kindButton() const { return kindButton_; }
  ClickableFrame* recipientButton() const { return recipientButton_; }
  QPushButton* sendButton() const { return send_; }
  void send();

 private:
  // Offline by the sync service, or the direct synchroniser's last cycle failed.
  bool backendOutOfReach();
  void applyTemplate();
  void showRecipient();
  void setSending(bool on);
  void pickRecipient();
  void openKindMenu();

  providers::ProviderContainer& c_;
  std::optional<db::Player> recipient_;
  std::optional<QString> tournamentId_;
  int64_t kind_ = 3;
  bool privateOnly_ = true;
  bool sending_ = false;
  QString senderName_;
  ClickableFrame* recipientButton_;
  QWidget* kindBox_ = nullptr;
  ClickableFrame* kindButton_ = nullptr;
  QLabel* kindText_ = nullptr;
  QLineEdit* title_;
  QPlainTextEdit* body_;
  QPushButton* cancel_;
  QPushButton* send_;
  ProgressCircle* progress_;
};

}  // namespace kx::messages
