#pragma once
// The card of tips for a club's first tournament at the top of the
// registration desk: collapsed at first, dismissed for good by either of its
// buttons. It takes no room while dismissed.
#include <QWidget>

class QVBoxLayout;

namespace kx {

inline const QString kTipsDismissedKey = QStringLiteral("tips.first_tournament.dismissed");

class FirstTournamentTips : public QWidget {
  Q_OBJECT
 public:
  explicit FirstTournamentTips(QWidget* parent = nullptr);
  bool expanded() const { return expanded_; }
  void setExpanded(bool on);
  void dismiss();
  // Read from the preferences; a value of another type is removed.
  static bool dismissed();

 signals:
  void expandedChanged(bool on);

 private:
  void build();
  QVBoxLayout* body_ = nullptr;
  bool expanded_ = false;
};

}  // namespace kx
