#pragma once
// A filled circle with an icon or a short text centred in it: the phase and
// system badges, the group numbers and places.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "shared/style/app_style.h"

namespace kx::kit {

class RoundDisc : public QWidget {
 public:
  RoundDisc(const QString& text, const QFont& font, QColor fill, QColor fg, int diameter, QWidget* parent = nullptr)
      : QWidget(parent), text_(text), font_(font), fill_(fill), fg_(fg) {
    setFixedSize(diameter, diameter);
  }
  // The icon drawn `iconSize` pixels high.
  static RoundDisc* icon(char32_t icon, int iconSize, QColor fill, QColor fg, int diameter, QWidget* parent = nullptr) {
    return new RoundDisc(materialIconText(icon), materialIconFont(iconSize), fill, fg, diameter, parent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_);
    p.drawEllipse(rect());
    p.setPen(fg_);
    p.setFont(font_);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  QFont font_;
  QColor fill_, fg_;
};

}  // namespace kx::kit
