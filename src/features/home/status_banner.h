#pragma once
// One full-width status band above the home shell's tabs: an icon, its text
// and optionally a text button; colour changes fade over 200 ms.
#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace kx::home {

class StatusBanner : public QWidget {
  Q_OBJECT
 public:
  StatusBanner(char32_t icon, QWidget* parent = nullptr);
  void setColors(const QColor& background, const QColor& foreground);
  // Plain text, or rich text when `rich` (the acting-for name in semi-bold).
  void setText(const QString& text, bool rich = false);
  QString text() const;
  // A text button at the end; none when `label` is empty.
  QPushButton* setAction(const QString& label);
  QPushButton* action() const { return action_; }

  static constexpr int kColorMs = 200;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void applyForeground();
  QLabel* icon_;
  QLabel* text_;
  QPushButton* action_ = nullptr;
  QColor bg_, fg_;
  QVariantAnimation* anim_;
};

}  // namespace kx::home
