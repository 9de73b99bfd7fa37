#pragma once
// The dialog that edits one registration's data: the player's name, when and
// by whom it was taken, the wished team, a comment, presence and the waiting
// list. It writes nothing; the caller stores the result.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/util/timestamp.h"
#include "core/turnier/registration_draft.h"

class QWidget;

namespace kx {

struct RegistrationEditInput {
  std::optional<QString> note;
  QString playerName;
  bool present = false;
  std::optional<Timestamp> registeredAt;
  std::optional<QString> registeredBy;
  QStringList bySuggestions;
  std::optional<QString> registeredTeam;
  QStringList teamSuggestions;
  bool waitlisted = false;
  bool allowWaitlist = true;
};

struct RegistrationEditResult {
  std::optional<QString> note;
  QString playerName;
  bool present = false;
  Timestamp registeredAt;
  std::optional<QString> registeredBy;
  std::optional<QString> registeredTeam;
  bool waitlisted = false;
};

// The suggestions offered for a typed text: all for an empty query, else those
// containing it (ignoring case), in the given order.
QStringList matchingSuggestions(const QStringList& suggestions, const QString& typed);

// The height of the dialog's content: 70 % of the window's, within 360..560.
int registrationEditContentHeight(int windowHeight);

// None when cancelled or dismissed.
std::optional<RegistrationEditResult> showRegistrationEditSheet(QWidget* parent, const RegistrationEditInput& in);

// Edits a registration draft in the dialog (the waiting list allowed); the
// changed draft, or none when cancelled. The returned name is not part of it.
std::optional<RegistrationDraft> editRegistrationDraft(QWidget* parent, const RegistrationDraft& draft,
                                                       const QString& playerName, const QStringList& bySuggestions,
                                                       const QStringList& teamSuggestions);

}  // namespace kx
