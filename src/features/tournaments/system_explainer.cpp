/*
 * Builds the explanation of a tournament system from a list of parts and shows it in an info
 * dialog. buildExplainerBody walks the parts in order and lets Body append labels and spacing to
 * one column for each. All running text passes through rich, so paragraphs, steps and lists can
 * hold bold pieces, while headings are shown as they are.
 */
#include "features/tournaments/system_explainer.h"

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
  // Splitting at the marks leaves the bold pieces at odd places: "a **b** c" gives "a ", "b" and "
  // c". A mark without a partner makes the rest of the text bold.
  const QStringList parts = marked.split(QStringLiteral("**"));
  QString out;
  for (int i = 0; i < parts.size(); ++i) {
    // Escaped before the tags are added, so that a < in the text shows as such and is not read as
    // markup.
    const QString esc = parts[i].toHtmlEscaped();
    out += (i % 2 == 1) ? QStringLiteral("<b>") + esc + QStringLiteral("</b>") : esc;
  }
  return out;
}

// Appends to a column it does not own, with the theme as it was at construction. The column's own
// spacing is 0, so each method adds its own gaps.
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
    // The number's marks are a closed pair, so bold pieces in the title still work. Step 2 with
    // the title "Draw" shows a bold "2. " and a plain "Draw".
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

QWidget* buildExplainerBody(const Explainer& parts) {
  // Has no parent yet; the caller has to take it over.
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("SystemExplainerBody"));
  auto* col = new QVBoxLayout(w);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  Body b(col);
  // Counts through the whole body: a heading or paragraph between steps does not restart the
  // numbers.
  int step = 0;
  for (const auto& p : parts) {
    switch (p.kind) {
      case ExplainerPart::Kind::paragraph: b.paragraph(p.text); break;
      case ExplainerPart::Kind::heading: b.heading(p.text); break;
      case ExplainerPart::Kind::step: b.step(++step, p.text, p.items); break;
      case ExplainerPart::Kind::bullets: b.bulletList(p.items); break;
    }
  }
  return w;
}

void showSystemExplainer(QWidget* parent, int64_t system) {
  const Explainer* parts = systemRow(system).explainer();
  if (!parts) return;
  const auto& l = tsetup::l10n();
  kit::showInfoDialog(parent, systemName(l, system), buildExplainerBody(*parts), 460, l(texts::tsetupLabels::close));
}

}  // namespace kx
