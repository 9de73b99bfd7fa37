#pragma once
// Small pieces the running tournament's screens share: the current theme and
// texts, a confirmation, a dialog frame with title and buttons, banner and
// chip buttons, and the report of a failure nobody else handles.
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>

#include "core/design/theme_data.h"
#include "l10n/app_localizations.h"

class QBoxLayout;
class QScrollArea;
class QLabel;
class QVBoxLayout;

namespace kx {
class AppDialog;
}

namespace kx::turnierrun {

const AppLocalizations& l10n();
inline Language lang() { return l10n().language(); }
// The theme of a view being built for a themed frame, else the application's;
// a view standing in its place reads themeOf(this).
const AppThemeData& theme();

// Material icon code points of these screens.
namespace icons {
inline constexpr char32_t casino = 0xEB40, info = 0xE88F, add = 0xE145, remove = 0xE15B, checkCircle = 0xE86C,
                          trophy = 0xEA23, insights = 0xF092, table = 0xE265, tree = 0xE97A, volunteer = 0xEA70,
                          registration = 0xE85D, tv = 0xE333, moreVert = 0xE5D4, print = 0xE8AD,
                          leaderboard = 0xF20C, checklist = 0xE6B1, swap = 0xE8D4, tune = 0xE429, undo = 0xE166,
                          restart = 0xF053, pdf = 0xE415, shield = 0xE9E0, replay = 0xE042, dice = 0xEB40,
                          sweep = 0xE16C, timer = 0xE425, clock = 0xE8B5, warning = 0xE002, lock = 0xE897,
                          rocket = 0xEB9B, edit = 0xE3C9, del = 0xE872, cloud = 0xE2BD, radioOn = 0xE837,
                          radioOff = 0xE836, block = 0xE14B, autoFix = 0xE663, tap = 0xE913, settings = 0xE429,
                          seat = 0xE8F0, report = 0xE160, repeat = 0xE040, copy = 0xE14D, more = 0xE5D3,
                          factCheck = 0xF0C5, description = 0xE873, tips = 0xE0F0, history = 0xE889,
                          accountTree = 0xE97A, moreTime = 0xEA5D, flag = 0xE153, check = 0xE5CA;
}

// A filled, outlined or text button in the theme's colours.
enum class ButtonKind { filled, outlined, text, danger };
QPushButton* makeButton(const QString& text, ButtonKind kind, char32_t icon = 0, QWidget* parent = nullptr);
// A round icon-only button with a tooltip.
QPushButton* makeIconButton(char32_t icon, const QString& tooltip, bool filled = false, QWidget* parent = nullptr);

// A dialog's frame: title row, content column and button row.
struct DialogFrame {
  QWidget* root = nullptr;
  QBoxLayout* titleRow = nullptr;
  QVBoxLayout* body = nullptr;
  QBoxLayout* buttons = nullptr;
  QLabel* title = nullptr;
};
DialogFrame makeDialogFrame(const QString& title, int width);

// Opens `content` in an AppDialog over `from`; `done` hears the closing value.
void openDialog(QWidget* from, const QString& name, std::function<QWidget*(AppDialog&)> build,
                std::function<void(std::optional<QVariant>)> done = {});
// A question with "Abbrechen" and a filled button named after the action;
// anything but that button answers no.
void confirm(QWidget* from, const QString& title, const QString& text, const QString& yes, bool destructive,
             std::function<void(bool)> done);

// Lets a dialog's surface show through a scroll area inside it (call after setWidget).
void transparentScroll(QScrollArea* scroll);

// Logs a failure that no screen handles (source "async") and shows its short text.
void reportFailure(std::exception_ptr e, const QString& where);

// Takes the old widgets out at once (no lookup finds them), deleting them later.
void discardChildren(QWidget* w);
// A chip of a header row: an optional leading icon, the label, selected or not.
QPushButton* chipButton(const QString& label, char32_t icon, const QColor& iconColor, bool selected, bool enabled,
                        const std::optional<QColor>& selectedFill = std::nullopt);

// "Bad state: round_locked" for a refusal of the store, else the failure's text.
QString failureText(std::exception_ptr e);

}  // namespace kx::turnierrun

namespace kx::turnierrun {

// Makes a closing chip spring into view with a golden glow once the
// tournament is complete: after `delayMs` it scales in with an elastic
// overshoot, fades in over the first third and glows, then keeps a faint glow.
class GoldReveal : public QWidget {
  Q_OBJECT
 public:
  GoldReveal(QWidget* child, const QColor& color, int delayMs, QWidget* parent = nullptr);
  double progress() const { return v_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QWidget* child_;
  QColor color_;
  double v_ = 0;
};

}  // namespace kx::turnierrun
