#pragma once
// Where a director or administrator steers the club's scoreboards: a draft of
// the settings marked against what was last stored, sent as a whole; the
// remote control and the scenes, which write the stored document at once;
// the displays' status and a live preview. A panel at the right edge from
// 600 px on, a sheet from the bottom below.
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "core/providers/provider_container.h"
#include "core/scoreboard/scoreboard_config.h"
#include "shared/widgets/app_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kx::presentation {
class ScoreboardStatusIndicator;
}

namespace kx::beamer {

class ScoreboardPreviewCard;

// The scene name prompt: a field that takes the focus, "Abbrechen" and
// "Speichern" (also Enter); the answer is the text trimmed, none when cancelled.
class SceneNameDialog : public AppDialog {
  Q_OBJECT
 public:
  SceneNameDialog(QWidget* opener, const QString& title, const QString& fieldLabel, const QString& confirm,
                  const QString& cancel);
  QLineEdit* field() const { return field_; }
  std::optional<QString> answer() const;

 private:
  QLineEdit* field_;
};

class ScoreboardControlDialog : public AppDialog {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 460;
  static constexpr int kSheetBelow = 600;
  // The scrolling body keeps at least this height while the preview can give
  // way; the preview shrinks to no less than kMinPreviewHeight for it.
  static constexpr int kMinBodyHeight = 240;
  static constexpr int kMinPreviewHeight = 158;  // 280 wide: the least the miniature is drawn for
  static constexpr const char* kHintKey = "scoreboard.control.hintHidden";
  static constexpr const char* kPreviewKey = "scoreboard.control.previewCollapsed";

  ScoreboardControlDialog(providers::ProviderContainer& c, QWidget* opener);
  ~ScoreboardControlDialog() override;

  const ScoreboardConfig& draft() const { return draft_; }
  const ScoreboardConfig& original() const { return original_; }
  bool sending() const { return sending_; }
  bool pickingLogo() const { return pickingLogo_; }
  bool connected() const;
  bool maySend() const { return connected() && !sending_; }
  bool isSheet() const;
  bool hintHidden() const { return hintHidden_; }
  bool previewCollapsed() const { return previewCollapsed_; }
  QStringList changed() const;

  QPushButton* sendButton() const { return send_; }
  QPushButton* resetButton() const { return reset_; }
  QToolButton* closeButton() const { return close_; }
  QPlainTextEdit* sponsorField() const { return sponsor_; }
  QCheckBox* switchOf(const QString& key) const;
  QComboBox* dropOf(const QString& key) const;
  QLabel* labelOf(const QString& key) const;
  bool marked(const QString& key) const;
  int sectionBadge(const QString& sectionId) const;
  void setSectionExpanded(const QString& sectionId, bool open);
  QWidget* cloudNotice() const { return notice_; }
  QWidget* hintRow() const { return hint_; }
  ScoreboardPreviewCard* previewCard() const { return previewCard_; }
  presentation::ScoreboardStatusIndicator* statusIndicator() const { return status_; }
  // The remote control's and the scenes' buttons by action or scene name.
  QAbstractButton* remoteButton(const QString& action) const;
  QStringList remoteChipActions() const;
  QStringList sceneChipNames() const;
  QAbstractButton* sceneChip(const QString& name) const;
  QAbstractButton* sceneDelete(const QString& name) const;
  QAbstractButton* saveSceneChip() const { return saveScene_; }
  QWidget* logoThumbnail() const { return logoThumb_; }
  QPushButton* removeLogoButton() const { return removeLogo_; }

  void send();
  void sendAction(const QString& action);
  void saveScene();
  // The whole scene list, in place of the stored one.
  void persistScenes(std::vector<ScoreboardScene> scenes);
  // A change of the latest stored scene list (another controller's scenes stay).
  using SceneChange = std::function<std::vector<ScoreboardScene>(const std::vector<ScoreboardScene>&)>;
  void changeScenes(const SceneChange& change);
  void deleteScene(const QString& name);
  void loadScene(const ScoreboardScene& scene);
  void resetDraft();
  void pickSponsorLogo();
  void setHintHidden(bool hidden);
  void setPreviewCollapsed(bool collapsed);

 signals:
  void written();  // a write finished (either way)
  void logoEncoded();

 protected:
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScoreboardConfig storedConfig() const;
  // After a write: `doc` is stored, the pending changes stay on top of it.
  void adoptStored(const ScoreboardConfig& doc);
  // The document a write goes onto: see latestKnown.
  ScoreboardConfig writeBase();
  void build();
  QWidget* buildRemote();
  QWidget* buildSettings();
  void refresh();
  void rebuildRemoteChips();
  void rebuildScenes();
  void refreshLogo();
  void placeSurface();
  void placeUpper(int surfaceHeight);
  // `document` made from `base`: the server applies the difference.
  void write(const ScoreboardConfig& base, const ScoreboardConfig& document, std::function<void()> onSuccess);
  void fail(const QString& message);
  void setDraft(const ScoreboardConfig& d);

  providers::ProviderContainer& c_;
  ScoreboardConfig draft_, original_;
  // The stored document as last read, and this dialog's own writes: another
  // controller's change is what the store shows beyond both.
  ScoreboardConfig seen_, pendingSeen_;
  QStringList ownWrites_;
  bool sending_ = false;
  bool pickingLogo_ = false;
  bool hintHidden_ = false;
  bool previewCollapsed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

  QWidget* panel_ = nullptr;
  QWidget* upper_ = nullptr;
  QVBoxLayout* bodyCol_ = nullptr;
  QToolButton* info_ = nullptr;
  QToolButton* close_ = nullptr;
  presentation::ScoreboardStatusIndicator* status_ = nullptr;
  QLabel* previewArrow_ = nullptr;
  ScoreboardPreviewCard* previewCard_ = nullptr;
  QWidget* hint_ = nullptr;
  QWidget* notice_ = nullptr;
  QPushButton* reset_ = nullptr;
  QPushButton* send_ = nullptr;
  QPlainTextEdit* sponsor_ = nullptr;
  std::map<QString, QCheckBox*> switches_;
  std::map<QString, QComboBox*> drops_;
  std::map<QString, QLabel*> labels_;
  struct Section {
    QWidget* header = nullptr;
    QWidget* body = nullptr;
    QLabel* badge = nullptr;
    QLabel* arrow = nullptr;
  };
  std::map<QString, Section> sections_;
  std::map<QString, QAbstractButton*> remoteButtons_;
  QWidget* remoteChips_ = nullptr;
  QWidget* scenesRow_ = nullptr;
  QAbstractButton* saveScene_ = nullptr;
  std::map<QString, std::pair<QAbstractButton*, QAbstractButton*>> sceneChips_;
  QWidget* logoThumb_ = nullptr;
  QPushButton* chooseLogo_ = nullptr;
  QPushButton* removeLogo_ = nullptr;
  QWidget* logoRow_ = nullptr;
  bool refreshing_ = false;
};

// Opens the dialog over `from`'s window; `done` runs when it has closed.
void showScoreboardControlDialog(QWidget* from, providers::ProviderContainer& c, std::function<void()> done = {});

}  // namespace kx::beamer
