#pragma once
// The what's-new, welcome and module intro dialogs.
#include <QCheckBox>
#include <QWidget>
#include <functional>

#include "core/design/theme_data.h"

namespace kx {
class PreferenceStore;
class AppDialog;
}  // namespace kx

namespace kx {

// The dialogs' content, for screenshots and tests; `onClose` runs the close button.
QWidget* buildWhatsNewContent(const AppThemeData& theme, QCheckBox** dontShow, std::function<void()> onClose);
// `openAssistant` none: the assistant row is only told of, not tappable.
QWidget* buildWelcomeContent(const AppThemeData& theme, QCheckBox** dontShow, std::function<void()> openRulebook,
                             std::function<void()> openAssistant, std::function<void()> onClose);
QWidget* buildModuleIntroContent(const AppThemeData& theme, char32_t icon, const QString& title,
                                 const QString& explanation, std::function<void()> onClose);

struct WhatsNewDialog {
  // Tapping outside records nothing; the close button marks the newest notes seen.
  static void show(QWidget* parent, PreferenceStore& store, std::function<void()> done = {});
};

struct WelcomeDialog {
  static void show(QWidget* parent, PreferenceStore& store, std::function<void()> openRulebook,
                   std::function<void()> openAssistant = {}, std::function<void()> done = {});
};

struct ModuleIntroDialog {
  // Shows the intro once per installation ("events" and "challenges" never).
  static void showIfNeeded(QWidget* parent, const QString& explanation, char32_t icon, const QString& moduleId,
                           const QString& title, PreferenceStore& store, std::function<void()> done = {});
};

// Wraps a module screen's content and asks for its intro after the first frame.
class ModuleIntroTrigger : public QWidget {
  Q_OBJECT
 public:
  ModuleIntroTrigger(QString moduleId, char32_t icon, QString title, QString explanation, QWidget* child,
                     PreferenceStore& store, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  QString moduleId_, title_, explanation_;
  char32_t icon_;
  PreferenceStore& store_;
  bool asked_ = false;
};

}  // namespace kx
