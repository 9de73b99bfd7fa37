#pragma once
// Score entry with taps: per side the name, the chosen score and number
// buttons 0..max (44 × 44). The picker keeps no state; callers rebuild it.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/design/theme_data.h"

namespace kx {

// Digits typed into a pair of scores, one behaviour wherever a score takes
// them. A side's number grows digit by digit while it stays within `max`;
// one that cannot grow (13 of 13, a 7, a 0) is whole, and the next digit
// starts the other side, so "13" then "7" is 13:7, never 7:13. Once both
// sides were typed and the one typed last is whole, the score is whole: the
// next digit starts the entry over on the first side ("137" then "2" is 2
// against nothing, never 13:2). Tab changes side on purpose and starts its
// number anew; digits after it correct that side.
class ScoreTyping {
 public:
  struct Entry {
    int side;
    int value;
    bool restarted = false;  // the other side's score is gone: a new entry
  };
  explicit ScoreTyping(int max) : max_(max) {}
  Entry digit(int d);
  void switchSide();
  int side() const { return side_; }
  // The sides trade places (the teams were swapped).
  void swapSides();
  // Typing starts afresh on side 0 (the scores were set another way).
  void reset();

 private:
  int max_;
  int side_ = 0;
  QString typed_;
  bool typedSide_[2] = {false, false};
};

class ScorePicker : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kButton = 44;
  static constexpr int kSpacing = 6;

  ScorePicker(QString nameA, QString nameB, std::optional<int> scoreA, std::optional<int> scoreB, int max,
              std::function<void(int)> onA, std::function<void(int)> onB, std::optional<int> winner,
              const AppThemeData& theme, QWidget* parent = nullptr);

  // Button rectangle of `number` on side 0 (A) or 1 (B), in widget coordinates.
  QRect buttonRect(int side, int number) const;
  int buttonCount() const { return max_ + 1; }
  // The side typed digits go to, marked on its header; none by default.
  void setTypingSide(std::optional<int> side);
  std::optional<int> typingSide() const { return typing_; }
  // The header band of a side (its name and score).
  QRect headerRect(int side) const;
  QSize sizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  int perRow(int width) const;
  int headerHeight() const;
  int sideHeight(int width) const;

  QString names_[2];
  std::optional<int> scores_[2];
  int max_;
  std::function<void(int)> on_[2];
  std::optional<int> winner_;
  std::optional<int> typing_;
  AppThemeData theme_;
};

}  // namespace kx
