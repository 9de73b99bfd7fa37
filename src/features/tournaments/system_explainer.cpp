#include "features/tournaments/ostbayerisch_info.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/turnier/system_table.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "features/tournaments/setup_looks.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"

namespace kx {

namespace {

// Text with **bold** pieces, as rich text.
QString rich(const QString& marked) {
  const QStringList parts = marked.split(QStringLiteral("**"));
  QString out;
  for (int i = 0; i < parts.size(); ++i) {
    const QString esc = parts[i].toHtmlEscaped();
    out += (i % 2 == 1) ? QStringLiteral("<b>") + esc + QStringLiteral("</b>") : esc;
  }
  return out;
}

class Body {
 public:
  explicit Body(QVBoxLayout* col) : col_(col), theme_(currentAppTheme()) {}
  QLabel* line(const QString& marked) {
    auto* l = new QLabel(rich(marked));
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    l->setFont(theme_.text.bodyMedium.toFont(theme_.fontFamily));
    return l;
  }
  void paragraph(const QString& marked) {
    col_->addWidget(line(marked));
    col_->addSpacing(Spacing::s);
  }
  void heading(const QString& t) {
    col_->addSpacing(Spacing::s);
    auto* l = kit::text(t, theme_.text.titleSmall.withWeight(700), theme_, &ColorScheme::onSurface, true);
    col_->addWidget(l);
    col_->addSpacing(Spacing::xs);
  }
  void step(int n, const QString& title, const QStringList& bullets) {
    col_->addWidget(line(QStringLiteral("**%1. **").arg(n) + title));
    for (const QString& b : bullets) {
      col_->addSpacing(Spacing::xxs);
      auto* l = line(QStringLiteral("•  ") + b);
      l->setContentsMargins(18, 0, 0, 0);
      col_->addWidget(l);
    }
    col_->addSpacing(Spacing::sm);
  }
  void bulletList(const QStringList& items) {
    for (const QString& b : items) {
      col_->addWidget(line(QStringLiteral("•  ") + b));
      col_->addSpacing(3);
    }
  }

 private:
  QVBoxLayout* col_;
  AppThemeData theme_;
};

}  // namespace

QWidget* buildOstbayerischInfoBody() {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("OstbayerischInfoBody"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  Body b(col);
  b.paragraph(
      QStringLiteral("Das **Ostbayerische System** ist ein im deutschen Pétanque/Boule verbreiteter "
                     "Turniermodus, insbesondere in Bayern. Es kombiniert eine kurze Vorrunde im Schweizer "
                     "System mit einer anschließenden K.-o.-Phase."));
  b.heading(QStringLiteral("Ablauf"));
  b.step(1, QStringLiteral("**3 Vorrunden im Schweizer System**"),
         {QStringLiteral("Erste Runde wird gelost."),
          QStringLiteral("Danach spielen Teams mit gleicher oder ähnlicher Siegzahl gegeneinander."),
          QStringLiteral("Man trifft möglichst nicht zweimal auf denselben Gegner.")});
  b.step(2, QStringLiteral("**Wertung nach den 3 Runden**"),
         {QStringLiteral("Es zählt **nur die Anzahl der Siege**."),
          QStringLiteral("Anders als beim klassischen Schweizer System werden **keine Buchholz- oder "
                         "Feinbuchholzpunkte** zur Rangfolge verwendet (optional aktivierbar).")});
  b.step(3, QStringLiteral("**Aufteilung in A- und B-Turnier**"),
         {QStringLiteral("Die obere Hälfte des Feldes kommt ins **A-Turnier**."),
          QStringLiteral("Die untere Hälfte kommt ins **B-Turnier**."),
          QStringLiteral("Beide Turniere werden anschließend im **K.-o.-System** ausgespielt.")});
  b.heading(QStringLiteral("Beispiel mit 32 Teams"));
  b.paragraph(
      QStringLiteral("Nach drei Runden ergibt sich typischerweise eine Bilanz von 3:0 / 2:1 / 1:2 / 0:3. "
                     "Die 16 bestplatzierten Teams spielen das **A-Turnier**, die übrigen 16 das "
                     "**B-Turnier**. Danach folgen Achtel-, Viertel-, Halbfinale und Finale."));
  b.heading(QStringLiteral("Vorteile"));
  b.bulletList({QStringLiteral("Jeder hat mindestens 3 Spiele."),
                QStringLiteral("Schneller als ein reines Schweizer System über viele Runden."),
                QStringLiteral("Auch schwächere Teams spielen nach der Vorrunde noch um einen Turniersieg im "
                               "B-Turnier."),
                QStringLiteral("Gut für Tagesturniere mit vielen Teilnehmern.")});
  b.heading(QStringLiteral("Nachteil"));
  b.paragraph(
      QStringLiteral("Da nur die Sieganzahl zählt und (standardmäßig) keine Buchholzpunkte berücksichtigt "
                     "werden, kann die Platzierung nach den drei Vorrunden etwas vom Losglück der Gegner "
                     "abhängen. Zwei Teams mit 2:1 können sehr unterschiedliche Gegnerstärken gehabt haben."));
  return w;
}

void showOstbayerischInfo(QWidget* parent) {
  const auto& l = tsetup::l10n();
  kit::showInfoDialog(parent, systemName(l, db::TournamentSystem::ostbayerisch), buildOstbayerischInfoBody(), 460,
                      l(texts::tsetupLabels::close));
}

}  // namespace kx
