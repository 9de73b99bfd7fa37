#pragma once
// The one floating feedback message of every screen: a painted ball and jack
// whose colour tells the kind, the text, optionally one action. A new message
// replaces the one on screen; there is no queue.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "core/design/theme_data.h"

class QPainter;
class QVariantAnimation;

namespace kx {

enum class KugelixSnackBarKind { info, success, error };

struct SnackBarAction {
  QString label;
  std::function<void()> onPressed;
};

class KugelixSnackBarWidget;

class KugelixSnackBar {
 public:
  KugelixSnackBar() = delete;
  // Shows the message at the bottom of `host`'s window, replacing any shown.
  static KugelixSnackBarWidget* show(QWidget* host, const QString& message, int durationMs = 4000,
                                     KugelixSnackBarKind kind = KugelixSnackBarKind::info, bool prominent = false);
  // The same with an optional action; never prominent. With an action the
  // message stays until the action is pressed, the message is clicked away or
  // replaced, or `host` goes; the duration does not close it. The action
  // checks at press time whether it still applies.
  static KugelixSnackBarWidget* showOnMessenger(QWidget* host, const QString& message,
                                                std::optional<SnackBarAction> action = std::nullopt,
                                                int durationMs = 4000,
                                                KugelixSnackBarKind kind = KugelixSnackBarKind::info);
  // The bar without showing it (for callers that place it themselves).
  static KugelixSnackBarWidget* build(const QString& message, KugelixSnackBarKind kind = KugelixSnackBarKind::info,
                                      int durationMs = 4000, bool prominent = false, QWidget* parent = nullptr);
  // Floating width: the message on one line (weight 500, size 14 or 16.5)
  // plus mark, gap, padding and 8; +88 with an action; 140 .. 560 (1000).
  static int measureWidth(const QString& message, bool hasAction, bool prominent, const QString& fontFamily = {});
  // The bar currently shown on `host`'s window, or null.
  static KugelixSnackBarWidget* current(QWidget* host);
  static QColor kindColor(KugelixSnackBarKind kind);
};

// Paints the ball and jack into the square `rect`.
void paintKugelixMark(QPainter& p, const QRectF& rect, KugelixSnackBarKind kind);

class KugelixSnackBarWidget : public QWidget {
  Q_OBJECT
 public:
  KugelixSnackBarWidget(const QString& message, KugelixSnackBarKind kind, int durationMs, bool prominent,
                        std::optional<SnackBarAction> action, const AppThemeData& theme, QWidget* parent = nullptr);

  const QString& message() const { return message_; }
  KugelixSnackBarKind kind() const { return kind_; }
  bool prominent() const { return prominent_; }
  bool hasAction() const { return action_.has_value(); }
  int durationMs() const { return durationMs_; }
  // How long the bar has been shown, on the animation clock.
  int shownMs() const;
  // Places the bar floating above the bottom edge of its parent.
  void placeInParent();
  void dismiss();
  QSize sizeHint() const override;
  QRect actionRect() const;

 signals:
  void closed();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QFont textFont() const;
  QRect textRect() const;
  int padH() const { return prominent_ ? 20 : 16; }
  int padV() const { return prominent_ ? 16 : 12; }
  int markSize() const { return prominent_ ? 34 : 28; }

  QString message_;
  KugelixSnackBarKind kind_;
  int durationMs_;
  bool prominent_;
  std::optional<SnackBarAction> action_;
  AppThemeData theme_;
  int width_;
  // The bar's time runs on the animation clock, as its motion would.
  QVariantAnimation* life_ = nullptr;
  bool dismissed_ = false;
};

}  // namespace kx
