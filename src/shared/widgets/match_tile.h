#pragma once
// The card of one match between two sides: both names (the winner's bold in
// the primary colour), the score or the match's state, and optionally the
// lane. A pure display with two optional actions, the card and the lane line.
// A tile with an action takes the focus: Enter or Space runs it, the arrows
// go to the neighbouring tiles of the same list, and once the dialog the key
// opened has changed the match, the focus goes on to the next open match. A
// tile's identity across rebuilds is its object name, else its two sides.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/design/theme_data.h"

namespace kx {

class AppLocalizations;

struct MatchTileData {
  QString nameA;
  QString nameB;
  std::optional<QString> hintA;
  std::optional<QString> hintB;
  std::optional<int> scoreA;
  std::optional<int> scoreB;
  std::optional<QString> winnerId;
  std::optional<QString> idA;
  std::optional<QString> idB;
  std::optional<QString> highlightId;
  std::optional<QString> laneLabel;
  bool showLaneIcon = false;
  std::optional<QString> subtitleA;
  std::optional<QString> subtitleB;
  std::function<void()> onLaneTap;
  std::function<void()> onTap;
  bool boxedScores = false;
  bool live = false;
  // Its tournament is over: an open match was not played (and is not live).
  bool over = false;
  bool animateScores = false;

  bool played() const { return scoreA && scoreB; }
  bool aWon() const { return winnerId && idA && *winnerId == *idA; }
  bool bWon() const { return winnerId && !aWon(); }
};

class MatchTile : public QWidget {
  Q_OBJECT
 public:
  MatchTile(MatchTileData data, const AppThemeData& theme, const AppLocalizations& l10n, QWidget* parent = nullptr);
  const MatchTileData& data() const { return d_; }
  // The centre's text when no score is shown ("Ergebnis", "Läuft", "ausstehend",
  // "nicht gespielt").
  QString centerText() const;
  // The lane line's text, empty without one.
  QString laneText() const;
  // The same two texts for data a tile is not built for (yet).
  static QString centerTextFor(const MatchTileData& d, const AppLocalizations& l10n);
  static QString laneTextFor(const MatchTileData& d, const AppLocalizations& l10n);
  QRect laneRect() const;
  bool liveBorder() const { return d_.live && !d_.played(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  // The control that follows the last open match of the window's tiles (a
  // round's "Weiter"): once a key has brought in the last result, the focus
  // goes there. With `fresh` (the control has just come), it also takes the
  // focus over at once from a tile of the window.
  static void markNextStep(QWidget* control, bool fresh);
  // A draw made by key: the first open match within `scope` takes the focus
  // once its tile shows (the button that drew is gone by then).
  static void focusFirstOpenOnceShown(QWidget* scope);
  // A name too long for its side takes a second line.
  int heightForWidth(int w) const override;
  // The lines the longer name takes at this tile width (1 or 2).
  int nameLineCount(int tileWidth) const;
  // The lines a side's name is drawn in at the present width.
  QStringList shownNameLines(int side) const;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void showEvent(QShowEvent*) override;
  void hideEvent(QHideEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  bool event(QEvent*) override;

 private:
  int centreWidth() const;
  TextStyle nameStyle(int side) const;
  QStringList nameLinesAt(int side, int tileWidth) const;
  int nameWidth(int side, int tileWidth) const;
  int mainRowHeight(int tileWidth) const;
  int mainRowHeight() const;
  QRect sideRect(int side) const;
  double countUp() const;

  MatchTileData d_;
  AppThemeData theme_;
  QString result_, playing_, pending_, notPlayed_, laneWord_, assign_;
  qint64 shownAt_ = 0;
  int shownLines_ = 1;
  // Deletes itself when it ends; the pointer then reads as none.
  QPointer<QVariantAnimation> countUp_;
};

}  // namespace kx
