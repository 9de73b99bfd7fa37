#pragma once
// "Mitbestimmen": the idea board. Members read the requests with their
// status and votes, vote or take their vote back, and submit ideas; every
// read and write goes to the backend, and the list is read again after each.
#include <QPointer>
#include <memory>
#include <optional>

#include "core/providers/observable.h"
#include "core/providers/provider_container.h"
#include "core/repositories/feature_voting_repository.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/app_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace kx {
class ScrollAwareFab;
class ScrollAwareFabController;
}  // namespace kx

namespace kx::guides {

// The status chip's label and colour (codes not listed read as open).
QString featureStatusLabel(int status);
QColor featureStatusColor(int status);
// "1 Stimme", "0 Stimmen", …
QString featureVotesText(int votes);

class FeatureIdeaDialog : public AppDialog {
  Q_OBJECT
 public:
  explicit FeatureIdeaDialog(QWidget* opener = nullptr);
  QLineEdit* titleField() const { return title_; }
  QPlainTextEdit* descriptionField() const { return description_; }
  QPushButton* submitButton() const { return submit_; }

 private:
  QLineEdit* title_;
  QPlainTextEdit* description_;
  QPushButton* submit_;
};

class FeatureVotingScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit FeatureVotingScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);
  // Tests speak to the board through their own repository.
  FeatureVotingScreen(providers::ProviderContainer& c, std::shared_ptr<FeatureVotingRepository> repo,
                      QWidget* parent = nullptr);

  // Drops the list and reads it again.
  void invalidate();
  void toggleVote(const FeatureRequestItem& item);
  void submit();

  // ---- for tests ----
  const std::vector<FeatureRequestItem>& items() const { return items_; }
  QToolButton* refreshButton() const { return refresh_; }
  ScrollAwareFab* submitFab() const { return fab_; }
  QWidget* listColumn() const { return column_; }
  bool loading() const;
  bool busy() const { return busy_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void watch();
  void rebuild();

  providers::ProviderContainer& c_;
  std::shared_ptr<FeatureVotingRepository> repo_;
  std::shared_ptr<providers::FutureValue<std::vector<FeatureRequestItem>>> list_;
  QMetaObject::Connection listConnection_;
  std::vector<FeatureRequestItem> items_;
  QToolButton* refresh_;
  QScrollArea* scroll_;
  QWidget* column_;
  QVBoxLayout* layout_;
  ScrollAwareFabController* fabController_;
  ScrollAwareFab* fab_;
  bool busy_ = false;
};

}  // namespace kx::guides
