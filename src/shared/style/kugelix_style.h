#pragma once
// The widget style fed by the design tokens: Fusion underneath, with rounded
// Material 3 buttons and fields, token spacing and the dialog button order of
// the chosen platform look.
#include <QProxyStyle>

#include "core/design/theme_data.h"

namespace kx {

// Set on a button whose text fills its box (the kit's inline text): its
// keyboard ring stands in the box's padding, round the label.
inline constexpr char kTightLabelMark[] = "kxTightLabel";

class KugelixStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Each of a tab bar's two scroll arrows.
  static constexpr int kTabScrollButtonWidth = 40;

  explicit KugelixStyle(AppThemeData theme);

  const AppThemeData& theme() const { return theme_; }

  void polish(QWidget* widget) override;
  void polish(QPalette& palette) override;
  using QProxyStyle::polish;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget = nullptr) const override;

  // Height of buttons and single-line fields for the platform look.
  int controlHeight() const;

 private:
  AppThemeData theme_;
};

}  // namespace kx
