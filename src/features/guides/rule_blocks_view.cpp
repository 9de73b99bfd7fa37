/*
 * Turns a list of rule blocks into one column of widgets in a single pass. Each block is a variant
 * whose alternatives are tried in turn: headings and paragraphs become labels, bullets and
 * numbered items a two-column grid, definitions a nested column. Block texts are UTF-8 C strings
 * that are decoded, and HTML-escaped where they go into rich text. The gaps between blocks come
 * from explicit spacers, not from the layout.
 */
#include "features/guides/rule_blocks_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "shared/style/app_style.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::guides {

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }

// Body text at a line height of 1.4, wrapped.
QLabel* bodyText(const QString& html, const AppThemeData& theme, QWidget* parent) {
  // Expects HTML: callers must escape plain text first, or a "<" in a rule would be read as
  // markup.
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::RichText);
  l->setWordWrap(true);
  l->setText(QStringLiteral("<div style=\"line-height:140%\">%1</div>").arg(html));
  l->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// Decodes first, then escapes: "a < b" becomes "a &lt; b", which the rich-text label shows as
// written.
QString escaped(const char* s) { return utf8(s).toHtmlEscaped(); }

// Rows of a marker column of `markerWidth` and wrapped text beside it.
QWidget* markedRows(const std::vector<std::pair<QString, QString>>& rows, int markerWidth, bool boldMarker,
                    const AppThemeData& theme, QWidget* parent) {
  auto* w = new QWidget(parent);
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(Spacing::xs);
  grid->setVerticalSpacing(Spacing::xs);
  int r = 0;
  for (const auto& [marker, html] : rows) {
    auto* m = new QLabel(marker, w);
    QFont f = theme.text.bodyMedium.toFont(theme.fontFamily);
    f.setBold(boldMarker);
    m->setFont(f);
    // One fixed width for the markers, so the texts of the rows start on the same left edge
    // whether the marker is "1." or "10.".
    m->setFixedWidth(markerWidth);
    m->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m, r, 0, Qt::AlignTop);
    grid->addWidget(bodyText(html, theme, w), r, 1);
    ++r;
  }
  // The text column takes the width that is left over; the markers keep theirs.
  grid->setColumnStretch(1, 1);
  return w;
}

}  // namespace

QWidget* ruleBlocksView(const std::vector<RuleBlock>& blocks, QWidget* parent) {
  const auto& theme = currentAppTheme();
  auto* col = new QWidget(parent);
  col->setObjectName(QStringLiteral("RuleBlocks"));
  auto* v = new QVBoxLayout(col);
  v->setContentsMargins(0, 0, 0, 0);
  // Zero, so that the spacers added below alone decide the gaps.
  v->setSpacing(0);
  for (const auto& block : blocks) {
    if (const auto* h = std::get_if<RuleHeading>(&block)) {
      // Level 1 is a section with a rule line below; any other level gets the smaller sub heading.
      const bool section = h->level == 1;
      v->addSpacing(section ? Spacing::l : Spacing::s);
      const TextStyle style = (section ? theme.text.titleMedium : theme.text.titleSmall).withWeight(700);
      auto* l = styledLabel(utf8(h->text), style, theme, &ColorScheme::primary, col);
      l->setObjectName(section ? QStringLiteral("RuleHeading1") : QStringLiteral("RuleHeading2"));
      l->setWordWrap(true);
      v->addWidget(l);
      if (section) {
        v->addSpacing(Spacing::xs);
        auto* line = new QFrame(col);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background:%1;").arg(theme.scheme.outlineVariant.name()));
        v->addWidget(line);
      }
    } else if (const auto* p = std::get_if<RuleParagraph>(&block)) {
      auto* l = bodyText(escaped(p->text), theme, col);
      l->setObjectName(QStringLiteral("RuleParagraph"));
      v->addWidget(l);
    } else if (const auto* b = std::get_if<RuleBullets>(&block)) {
      std::vector<std::pair<QString, QString>> rows;
      for (const char* item : b->items) rows.emplace_back(QStringLiteral("•"), escaped(item));
      auto* w = markedRows(rows, Spacing::l, false, theme, col);
      w->setObjectName(QStringLiteral("RuleBullets"));
      v->addWidget(w);
    } else if (const auto* o = std::get_if<RuleOrdered>(&block)) {
      std::vector<std::pair<QString, QString>> rows;
      // Counts within this block, so a second ordered list starts again at 1.
      int n = 1;
      // The two-argument arg fills both places in one pass; with chained calls a "%2" inside a
      // title would be taken for the second place.
      for (const auto& item : o->items)
        rows.emplace_back(QStringLiteral("%1.").arg(n++),
                          QStringLiteral("<b>%1: </b>%2").arg(escaped(item.title), escaped(item.text)));
      auto* w = markedRows(rows, Spacing::xl, true, theme, col);
      w->setObjectName(QStringLiteral("RuleOrdered"));
      v->addWidget(w);
    } else if (const auto* d = std::get_if<RuleDefinitions>(&block)) {
      auto* w = new QWidget(col);
      w->setObjectName(QStringLiteral("RuleDefinitions"));
      auto* dv = new QVBoxLayout(w);
      dv->setContentsMargins(0, 0, 0, 0);
      dv->setSpacing(Spacing::xs);
      for (const auto& item : d->items) {
        auto* term = bodyText(QStringLiteral("<b>%1</b>").arg(escaped(item.term)), theme, w);
        dv->addWidget(term);
        dv->addWidget(bodyText(escaped(item.definition), theme, w));
        dv->addSpacing(Spacing::xs);
      }
      v->addWidget(w);
    }
    // Follows whatever block was drawn, so a section heading after a paragraph stands Spacing::s
    // plus Spacing::l below it.
    v->addSpacing(Spacing::s);
  }
  return col;
}

}  // namespace kx::guides
