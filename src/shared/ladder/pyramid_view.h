#pragma once
// The pyramid of a ladder tournament: row r holds r places, each player a
// card with position, avatar and name, free places as dashed boxes. Taps
// challenge or open a player; managers drag players to other places in edit
// mode. The drawing zooms and pans and centres once on the member's own card.
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/design/theme_data.h"
#include "core/providers/provider_container.h"
#include "core/repositories/tournaments_repository.h"
#include "l10n/text.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx {

// One place of the laid-out pyramid, in content coordinates.
struct PyramidItem {
  QRectF rect;
  int row = 0;
  int slot = 0;
  const TournamentWithPlayer* participant = nullptr;  // none: a free place
};
struct PyramidRowHeader {
  int row = 0;
  int players = 0;
  QRectF rect;
};
struct PyramidLayout {
  QSizeF size;
  std::vector<PyramidItem> items;
  std::vector<PyramidRowHeader> headers;
  const PyramidItem* find(const QString& playerId) const;
  const PyramidItem* at(const QPointF& p) const;
};
// rows[r - 1]: the participants of row r in slot order.
PyramidLayout layoutPyramid(const std::vector<std::vector<const TournamentWithPlayer*>>& rows, double width,
                            double textScale);
// Rows 1 .. the highest current row, each in slot order.
std::vector<std::vector<const TournamentWithPlayer*>> pyramidRows(const std::vector<TournamentWithPlayer>& ps);

// A row pill's tooltip: "3 von 5 Plätzen belegt".
QString rowPillTooltip(const PyramidRowHeader& h, Language lang);

// A card's tooltip: the games count, up to 12 games, and how many more.
QStringList historyLines(const QString& playerId, const std::vector<const GameWithPlayers*>& games, Language lang);

class PyramidArea;

class PyramidView : public QWidget {
  Q_OBJECT
 public:
  PyramidView(providers::ProviderContainer& c, QString tournamentId, bool expanded, bool challengeMode,
              QWidget* parent = nullptr);
  ~PyramidView() override;

  const QString& tournamentId() const { return tournamentId_; }
  // On a projector: the whole ladder fitted into its page, without the
  // controls bar and without centring on whoever is signed in at the display.
  void setPresenting(bool on);
  bool presenting() const { return presenting_; }
  // ---- state, for tests ----
  double scale() const;
  double fitScale() const { return fitScale_.value_or(0.5); }
  bool fitScaleMeasured() const { return fitScale_.has_value(); }
  const QTransform& transform() const { return transform_; }
  void setTransform(const QTransform& t);
  bool centered() const { return centered_; }
  bool editMode() const;
  void setEditMode(bool on);
  const std::optional<QSet<QString>>& validOpponents() const { return valid_; }
  const PyramidLayout& pyramidLayout() const { return layout_; }
  QWidget* area() const;
  QWidget* controls() const { return controls_; }
  int zoomAreaHeight() const;
  void rebuildNow();

  // ---- actions ----
  void zoom(double factor);
  void tapPlayer(const QString& playerId);
  // Moves the player to (row, slot); a failure is shown.
  void move(const QString& playerId, int row, int slot);
  // Takes a measured content height (layout of the zoomable area).
  void measureFitScale(double viewportHeight);
  void centerOnSelf(QSizeF viewport);
  void fitWhole(QSizeF viewport);
  // A card's tooltip: the player's games here, read when asked for.
  QStringList tooltipLines(const QString& playerId);
  // A row header's pill in the area's coordinates.
  QRectF rowPillRect(int row) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  friend class PyramidArea;
  void rebuild();
  void placeArea();
  void relayout();
  void afterLayout();
  bool manages() const;

  providers::ProviderContainer& c_;
  QString tournamentId_;
  bool expanded_;
  bool challengeMode_;
  bool presenting_ = false;
  bool editMode_ = false;
  std::optional<double> fitScale_;
  QTransform transform_;
  std::optional<QSizeF> viewport_;
  bool centered_ = false;

  providers::StreamPtr<std::vector<TournamentWithPlayer>> participants_;
  providers::DerivedPtr<bool> canManage_;
  kit::RebuildScheduler* rebuilds_ = nullptr;

  // Worked out on every build.
  std::vector<TournamentWithPlayer> people_;
  std::vector<std::vector<const TournamentWithPlayer*>> rows_;
  std::optional<QSet<QString>> valid_;
  std::optional<QString> self_;
  PyramidLayout layout_;

  QVBoxLayout* column_;
  QWidget* banner_ = nullptr;
  QWidget* controls_ = nullptr;
  QWidget* placeholder_ = nullptr;
  PyramidArea* area_ = nullptr;
  QTimer afterLayout_;
};

}  // namespace kx
