#pragma once
// The release notes of the what's-new dialog (German in every language), and
// the once-per-installation rule of the module intros.
#include <QString>
#include <QStringList>
#include <vector>

namespace kx {
class PreferenceStore;
}

namespace kx::account {

constexpr int64_t kLatestReleaseBuild = 14;

struct ReleaseNote {
  QString version;
  int64_t build = 0;
  QString month;
  QStringList newItems;
  QStringList improvedItems;
};

// Newest first.
const std::vector<ReleaseNote>& releaseNotes();

// The dialog's close button: the newest build counts as seen; ticked, the
// automatic display ends for good.
void closeWhatsNew(bool dontShowAgain, PreferenceStore& store);
// The welcome dialog's close button.
void closeWelcome(bool dontShowAgain, PreferenceStore& store);

// Whether a module's intro is to be shown now. A shown intro counts as seen
// before it appears, so dismissing it or quitting meanwhile shows it no more;
// "events" and "challenges" never show theirs.
bool takeModuleIntro(const QString& moduleId, PreferenceStore& store);

}  // namespace kx::account
