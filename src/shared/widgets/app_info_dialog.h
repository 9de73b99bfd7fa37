#pragma once
// The application's about dialog: a dark header with the partner club's logo,
// the product name and the version (tap copies it), the description, three
// information tiles, the footer and the licences. Small effects: a glowing
// ring, a light sweep, a scale-in, confetti when the logo is tapped; with
// reduced motion the ring glows steadily at half strength and nothing moves.
#include <QString>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "l10n/live_localizations.h"
#include "core/design/theme_data.h"

class QLabel;
class QVBoxLayout;

namespace kx {

class AppLocalizations;
class AppDialog;
class LoopMotion;

struct AppPackageInfo {
  QString version;
  QString buildNumber;
};

// The settings behind the credit line, the footer and the three addresses.
struct AppInfoSettings {
  QString developerName = QStringLiteral("Jonas Falk");
  QString footerCaption = QStringLiteral("© 2026");
  QString partnerTown = QStringLiteral("Velmora");
  QUrl makerSite = QUrl(QStringLiteral("https://orvanta-software.example"));
  QUrl partnerSite = QUrl(QStringLiteral("https://velmora-vmc.example"));
  QUrl productSite = QUrl(QStringLiteral("https://kugelix.example"));
  // Opens an address in the external browser; the outcome is ignored.
  std::function<void(const QUrl&)> openUrl;
  // Shows the licences page; by default a dialog of the libraries used.
  std::function<void(QWidget* parent, const QString& version)> showLicenses;
};

// "1.4.0 (212)", the version alone without a build number, empty when the
// package information could not be read.
QString appInfoVersionText(const std::optional<AppPackageInfo>& info);
// The application's own package information (version and build number set
// on the application object; none without a version).
std::optional<AppPackageInfo> currentAppPackageInfo();

// The light sweep's band offset at progress t over a width (none outside 0 < t < 1).
std::optional<double> shineOffset(double t, double width);

class AppInfoDialogContent : public QWidget {
  Q_OBJECT
 public:
  AppInfoDialogContent(QString version, AppInfoSettings settings, const AppThemeData& theme,
                       const AppLocalizations& l10n, QWidget* parent = nullptr);
  const QString& version() const { return version_; }
  int celebrations() const { return celebrations_; }
  double glow() const { return glow_; }
  double shine() const { return shine_; }
  double intro() const { return intro_; }
  void celebrate();
  void copyVersion();
  void showLicenses();
  // "Lizenzen" and "Schließen" in the dialog's row, below the content's divider.
  void addButtonsTo(AppDialog& dialog);
  QWidget* logo() const { return logo_; }
  QWidget* versionPill() const { return pill_; }
  QWidget* confetti() const { return confetti_; }
  // The tiles' values (developer credit, partner, web address).
  QStringList tileValues() const;
  void openTile(int index);

 protected:
  void showEvent(QShowEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void startEffects();
  QString version_;
  AppInfoSettings settings_;
  AppThemeData theme_;
  LiveLocalizations l10n_;
  QWidget* header_;
  QVBoxLayout* footer_;
  QWidget* logo_;
  QWidget* pill_ = nullptr;
  QWidget* heart_ = nullptr;
  QPointer<QWidget> confetti_;
  std::vector<QWidget*> tiles_;
  int celebrations_ = 0;
  bool started_ = false;
  double glow_ = 0, shine_ = 0, intro_ = 0;
  LoopMotion* glowLoop_ = nullptr;
  QVariantAnimation shineAnim_, introAnim_;
  friend class AppInfoHeader;
};

// Reads the package information and shows the dialog until it closes.
void showAppInfoDialog(QWidget* parent, const AppThemeData& theme, const AppLocalizations& l10n,
                       AppInfoSettings settings = {});

}  // namespace kx
