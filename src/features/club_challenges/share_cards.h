#pragma once
// Share cards: a trophy or another achievement as a fixed-size picture on the
// club's green, 300 wide and 400 (post) or 533.33 (story) high, rendered at
// three times that size for sharing; and the dialog that previews a card,
// lets the member pick the format and hands the PNG to the share sheet.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace kx::providers {
class ProviderContainer;
}

namespace kx::clubchallenges {

// What a card shows; every text comes from the caller.
struct AchievementShareCard {
  // The picture in the ring: an SVG asset, else a Material icon in `iconColor`.
  QString iconAsset;
  char32_t iconGlyph = 0;
  QColor iconColor;
  int iconSize = 58;
  QColor accent;
  QString kindLabel;
  QString title;
  QString subtitle;
  QString playerName;
  QString dateLabel;
  std::optional<QString> clubName;
  bool story = false;

  static constexpr double kWidth = 300;
  double height() const { return story ? kWidth * 16 / 9 : 400; }
  // The club line shows only with a club name that is not blank.
  bool showsClub() const { return clubName && !clubName->trimmed().isEmpty(); }
};

// A trophy's card: the tier's colour (0 gold, 1 silver, 2 bronze, else
// white), a trophy icon and "Trophäe".
AchievementShareCard trophyShareCard(const QString& title, const QString& challengeTitle, const QString& playerName,
                                     const QString& dateLabel, int64_t tier, const std::optional<QString>& clubName,
                                     bool story);

// Paints the card into (0, 0, 300, height) of `p`, square corners.
void paintShareCard(QPainter& p, const AchievementShareCard& card);
// The card at pixel ratio 3: 900 × 1200 (post) or 900 × 1600 (story).
QImage renderShareCard(const AchievementShareCard& card, double ratio = 3);
// That picture as PNG, empty when encoding fails.
QByteArray shareCardPng(const AchievementShareCard& card);
// The title as it is laid out: at most two lines, the second cut with "…".
QStringList shareCardTitleLines(const AchievementShareCard& card);

// The card scaled down to fit its box, with rounded corners (the preview).
class AchievementShareCardView : public QWidget {
  Q_OBJECT
 public:
  explicit AchievementShareCardView(AchievementShareCard card, QWidget* parent = nullptr);
  void setCard(AchievementShareCard card);
  const AchievementShareCard& card() const { return card_; }
  // The box the card is fitted into: 300 wide, 400 (post) or 420 (story) high.
  QSize boxSize() const;
  // The card's size inside the box.
  QSizeF shownSize() const;
  QSize sizeHint() const override { return boxSize(); }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  AchievementShareCard card_;
};

// Opens the share dialog over `from`: the post card, optionally the story
// card, the picture's file name and the share text. `done` runs when it closes.
void showShareImageDialog(QWidget* from, providers::ProviderContainer& c, const AchievementShareCard& card,
                          const QString& fileName, const QString& shareText,
                          const std::optional<AchievementShareCard>& storyCard = std::nullopt,
                          std::function<void()> done = {});

}  // namespace kx::clubchallenges
