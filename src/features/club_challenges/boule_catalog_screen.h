#pragma once
// The ready-made boules challenges as a grid of picture cards; choosing one
// opens the challenge form prefilled from it in the catalogue's place.
#include <QFrame>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/challenges/boule_catalog.h"
#include "features/club_challenges/challenge_widgets.h"
#include "shared/widgets/kit_fwd.h"

class QGridLayout;
class QScrollArea;

namespace kx::clubchallenges {

// Columns of the catalogue grid for the page's width (12 margin, cards up to 240 plus a gap).
int catalogColumns(int width);

class CatalogCard : public QFrame {
  Q_OBJECT
 public:
  CatalogCard(const BouleCatalogChallenge& entry, const AppThemeData& theme, std::function<void()> onTap,
              QWidget* parent = nullptr);
  const QString& entryId() const { return id_; }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString id_;
  std::function<void()> onTap_;
};

class BouleCatalogScreen : public QWidget {
  Q_OBJECT
 public:
  explicit BouleCatalogScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  void rebuildNow() { layoutCards(true); }
  int columns() const { return columns_; }
  std::vector<CatalogCard*> cards() const { return cards_; }
  bool loading() const { return cards_.empty(); }
  // Opens the form for one entry in the catalogue's place.
  void choose(const BouleCatalogChallenge& entry);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void layoutCards(bool force);

  ChallengeSession s_;
  kit::Page* page_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* grid_ = nullptr;
  QGridLayout* gridLayout_ = nullptr;
  std::vector<CatalogCard*> cards_;
  int columns_ = 0;
};

}  // namespace kx::clubchallenges
