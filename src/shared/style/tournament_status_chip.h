#pragma once
// The chip that shows a tournament's status (and, while running, its round
// phase) with the colour and icon of the status visuals.
#include <QWidget>

#include "core/design/status_visuals.h"

namespace kx {

class TournamentStatusChip : public QWidget {
  Q_OBJECT
 public:
  TournamentStatusChip(int status, QString label, int roundPhase = 0, bool roundDone = false, bool compact = false,
                       QWidget* parent = nullptr);

  int status() const { return status_; }
  const QString& label() const { return label_; }
  bool compact() const { return compact_; }
  StatusVisual visual() const;
  void setState(int status, const QString& label, int roundPhase = 0, bool roundDone = false);
  // On a ground that stays dark in both themes (the scoreboard), the chip
  // takes the dark theme's colours so that it stays readable.
  void setOnDarkGround(bool dark);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refreshToolTip();
  QFont labelFont() const;

  int status_;
  QString label_;
  int roundPhase_;
  bool roundDone_;
  bool compact_;
  bool onDarkGround_ = false;
};

// A status chip for a running tournament whose label is the round phase text.
class TournamentPhaseChip : public TournamentStatusChip {
  Q_OBJECT
 public:
  TournamentPhaseChip(int roundPhase, bool roundDone, bool compact = false, QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  int phase_;
  bool done_;
};

}  // namespace kx
