#pragma once
// The four-step assistant that sets up a mini tournament: settings, options,
// registrations and a summary from which it is created with registration
// open.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "core/design/theme_data.h"
#include "core/db/tables/venues.h"
#include "core/providers/provider_container.h"
#include "features/tournaments/wizard_form.h"
#include "shared/widgets/kit_fwd.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace kx {

// The segments and titles of the steps.
class StepIndicator : public QWidget {
  Q_OBJECT
 public:
  StepIndicator(QStringList titles, const AppThemeData& theme, QWidget* parent = nullptr);
  void setStep(int step);
  void setOnTap(std::function<void(int)> onTap) { onTap_ = std::move(onTap); }
  QString headerText() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QStringList titles_;
  AppThemeData theme_;
  int step_ = 0;
  std::function<void(int)> onTap_;
};

// The configuration calculator: rounds and time limit for the playing time.
struct CalculatorResult {
  int rounds = 0;
  int timeLimit = 0;
};
std::optional<CalculatorResult> showConfigCalculator(QWidget* parent, int players, int teamSize);

class MiniturnierWizardScreen : public QWidget {
  Q_OBJECT
 public:
  explicit MiniturnierWizardScreen(providers::ProviderContainer& c, QWidget* parent = nullptr);

  // ---- for tests ----
  WizardForm& form() { return form_; }
  int step() const { return step_; }
  bool busy() const { return busy_; }
  void goTo(int step);
  void finish();
  void requestBack();
  void loadTemplate();
  void saveTemplate();
  void openConfigCalculator();
  void refresh() { rebuild(); }
  QWidget* page(int step) const;
  QLabel* estimateLabel() const { return estimate_; }
  QPushButton* backButton() const { return back_; }
  QPushButton* nextButton() const { return next_; }
  StepIndicator* stepIndicator() const { return indicator_; }
  QLineEdit* nameField() const { return nameEdit_; }
  QLineEdit* playersField() const { return playersEdit_; }
  QLineEdit* feeField() const { return feeEdit_; }

 signals:
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void changed();
  void rebuild();
  void updateBar();
  QWidget* settingsPage();
  QWidget* optionsPage();
  QWidget* playersPage();
  QWidget* summaryPage();
  QWidget* chipRow(const QString& caption, const std::vector<int>& values, const QString& text,
                   std::function<void(int)> pick, std::optional<std::pair<QString, bool>> noneChip = std::nullopt);
  void editDraft(const QString& id, const QString& name);
  void addExistingPlayers();
  void quickAddPlayers();
  void addGroup();
  bool confirmLeave();
  void close();
  std::vector<db::Player> loadedPlayers() const;

  providers::ProviderContainer& c_;
  AppThemeData theme_;
  WizardForm form_;
  int step_ = 0;
  bool busy_ = false;
  bool allowPop_ = false;
  std::optional<QString> createdId_;
  providers::StreamPtr<std::vector<db::Player>> players_;
  providers::DerivedPtr<std::vector<PlayerGroupWithMembers>> groups_;
  providers::DerivedPtr<QHash<QString, std::vector<db::PlayerGroup>>> groupsByPlayer_;
  providers::DerivedPtr<std::vector<db::Venue>> venues_;
  providers::DerivedPtr<bool> venuesEnabled_;

  QLabel* estimate_ = nullptr;
  QWidget* estimateBox_ = nullptr;
  StepIndicator* indicator_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  std::vector<kit::ScrollPage*> scrollPages_;
  QPushButton* back_ = nullptr;
  QPushButton* next_ = nullptr;
  QWidget* holder_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QLineEdit* playersEdit_ = nullptr;
  QLineEdit* feeEdit_ = nullptr;
};

}  // namespace kx
