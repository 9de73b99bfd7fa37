#pragma once
// Turns a photographed result list of a championship into results: the
// recognised pairings become editable rows that show how each relates to the
// championship's matches; applying writes the checked new results.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/providers/provider_container.h"
#include "core/ocr/ocr_engine.h"
#include "features/championship/championship_rules.h"
#include "shared/widgets/kit_fwd.h"

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace kx {
class UnsavedChangesGuard;
}  // namespace kx

namespace kx::championship {

enum class ScanStatus { newResult, duplicate, conflict, noMatch, incomplete, invalid };

struct ScanRow {
  std::optional<QString> playerA;
  std::optional<int> scoreA;
  std::optional<int> scoreB;
  std::optional<QString> playerB;
  bool apply = true;
};

struct ScanResolution {
  ScanStatus status = ScanStatus::incomplete;
  std::optional<QString> matchId;  // the open match a new result goes to
};

// In sheet order: each row is resolved against the matches no earlier row has
// taken (a duplicate takes its match, a checked new result its open match),
// so two rows of one pairing fill both legs and never one leg twice.
std::vector<ScanResolution> resolveScanRows(const std::vector<ScanRow>& rows, const Matches& matches, int pointsToWin);
QString scanStatusLabel(ScanStatus s, Language lang);

class ResultScanImportScreen : public QWidget {
  Q_OBJECT
 public:
  // Pushes the screen; `applied` hears the numbers after a successful apply.
  static ResultScanImportScreen* show(QWidget* from, providers::ProviderContainer& c, const QString& tournamentId,
                                      std::function<void(int applied, int skipped)> applied);
  ResultScanImportScreen(providers::ProviderContainer& c, QString tournamentId, std::function<void(int, int)> applied,
                         QWidget* parent = nullptr);
  ~ResultScanImportScreen() override;

  // ---- for tests ----
  const std::vector<ScanRow>& rows() const { return rows_; }
  std::vector<ScanResolution> resolutions() const;
  bool busy() const { return busy_; }
  bool scanned() const { return scanned_; }
  bool unsaved() const;
  void setRow(int index, const ScanRow& row);
  void addRow();
  void removeRow(int index);
  QString lastMessage() const { return lastMessage_; }

  void scan();
  void scanFile(const QString& path);
  void apply();
  void requestBack();

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void rebuild();
  void finishScan(const std::vector<OcrLine>& lines, bool failed);
  void message(const QString& text, bool error = true);
  void closeScreen();
  int pointsToWin() const;
  std::optional<db::Tournament> championship() const;
  std::vector<std::pair<QString, QString>> participants() const;  // id, display name

  providers::ProviderContainer& c_;
  QString tid_;
  std::function<void(int, int)> applied_;
  std::vector<ScanRow> rows_;
  bool busy_ = false;
  bool scanned_ = false;
  std::optional<QString> imagePath_;
  QString lastMessage_;
  kit::Page* page_ = nullptr;
  UnsavedChangesGuard* guard_ = nullptr;
  QProgressBar* progress_ = nullptr;
  kit::SavingNote* scanNote_ = nullptr;
  QWidget* bodyHost_ = nullptr;
  QPointer<QWidget> body_;
  QPushButton* rescan_ = nullptr;
  QPushButton* applyButton_ = nullptr;
  std::vector<std::shared_ptr<void>> held_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace kx::championship
