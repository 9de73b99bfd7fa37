#pragma once
// The presentation's food-stop page: up to five bakeries, butchers and
// supermarkets near the venue that are open now or whose hours are unknown,
// with kind, distance and walking time; a tap opens a small map. Each new
// panel first plays its painted intro for 3.6 s.
#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/brotzeit/brotzeit_service.h"
#include "core/providers/provider_container.h"

class QVBoxLayout;

namespace kx::turnierresults {

inline constexpr int kBrotzeitIntroMs = 3600;
inline constexpr int kBrotzeitPaintMs = 2600;

struct BrotzeitEntry {
  BrotzeitPlace place;
  BrotzeitOpenState state = BrotzeitOpenState::unknown;
};
// Closed places dropped, open ones first, then by distance; five at most.
std::vector<BrotzeitEntry> brotzeitShown(const std::vector<BrotzeitPlace>& places, const QDateTime& local);
QString brotzeitDistance(int meters);  // "999 m", "1.0 km"
QString brotzeitSubtitle(const BrotzeitPlace& p);
// The scale of the intro's items (beer, sausage, roll) at value t.
double brotzeitItemScale(int item, double t);

// The painted intro: title sliding in, then a beer mug, a sausage and a roll popping up.
class BrotzeitIntro : public QWidget {
  Q_OBJECT
 public:
  explicit BrotzeitIntro(QString title, QWidget* parent = nullptr);
  void setElapsedForTest(qint64 ms) {
    forced_ = ms;
    update();
  }
  double value() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString title_;
  QElapsedTimer clock_;
  QTimer tick_;
  std::optional<qint64> forced_;
};

class TurnierBrotzeitView : public QWidget {
  Q_OBJECT
 public:
  TurnierBrotzeitView(providers::ProviderContainer& c, QString tournamentId, QWidget* parent = nullptr);
  bool introShown() const;
  // Tests: end the intro as its timer would.
  void finishIntro();
  const std::vector<BrotzeitEntry>& entries() const { return entries_; }
  QString emptyText() const { return emptyText_; }
  bool loading() const { return loading_; }
  void openMap(int index);

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void rebuild();
  providers::ProviderContainer& c_;
  QString tournamentId_;
  QVBoxLayout* layout_;
  QWidget* content_ = nullptr;
  BrotzeitIntro* intro_ = nullptr;
  QTimer introTimer_;
  bool introDone_ = false;
  std::vector<BrotzeitEntry> entries_;
  QString emptyText_;
  bool loading_ = false;
  double venueLat_ = 0, venueLon_ = 0;
  QString key_;
  std::vector<std::shared_ptr<void>> held_;
  std::shared_ptr<void> food_;
  std::pair<double, double> foodKey_{1e9, 1e9};
};

}  // namespace kx::turnierresults
