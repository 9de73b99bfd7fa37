/*
 * Turns a short text into a column of rich text labels. markdownBlocks groups the lines into
 * paragraphs, gaps and bullet runs, using markdownInline to cut each line into styled spans;
 * markdownSpansToHtml later makes the markup for a label. The widget parses once, at construction,
 * and lays out one label per paragraph and two per bullet item. Its event filter then keeps the
 * labels as high as their wrapped text.
 */
#include "shared/widgets/simple_markdown.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "shared/widgets/widget_helpers.h"

namespace kx {

namespace {

// Leading whitespace as the platform's trimming defines it (QChar::isSpace
// covers the Unicode space separators, line and paragraph separators), plus
// the byte-order mark.
QString trimLeft(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && (s.at(i).isSpace() || s.at(i) == QChar(0xFEFF))) ++i;
  return s.mid(i);
}

// The blank after the mark is required, so "*word*" and "-5" are not bullets. Indentation is
// ignored, so there are no nested lists.
bool isBullet(const QString& line) {
  const QString t = trimLeft(line);
  return t.startsWith(QLatin1String("- ")) || t.startsWith(QLatin1String("* ")) || t.startsWith(QStringLiteral("• "));
}

// Each mark is one character and its blank, hence 2: "  -   milk" becomes "-   milk", then "
// milk", then "milk".
QString bulletContent(const QString& line) { return trimLeft(trimLeft(line).mid(2)); }

}  // namespace

// "a **b** c" gives "a ", a bold "b" and " c". Marks are never part of the output, and * and _
// count as the same toggle, so one may close what the other opened. A mark left open lasts to the
// end of the line; the flags are local, so the next line starts plain.
std::vector<MarkdownSpan> markdownInline(const QString& line) {
  std::vector<MarkdownSpan> out;
  bool bold = false, italic = false;
  QString pending;
  auto close = [&] {
    // Marks with nothing between them, as in "****", leave no empty span.
    if (pending.isEmpty()) return;
    out.push_back({pending, bold, italic});
    pending.clear();
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if ((c == u'*' || c == u'_') && i + 1 < line.size() && line.at(i + 1) == c) {
      close();
      bold = !bold;
      ++i;
    } else if (c == u'*' || c == u'_') {
      close();
      italic = !italic;
    } else {
      pending += c;
    }
  }
  close();
  return out;
}

std::vector<MarkdownBlock> markdownBlocks(const QString& text) {
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lines = t.split(u'\n');
  std::vector<MarkdownBlock> out;
  for (qsizetype i = 0; i < lines.size();) {
    const QString& line = lines.at(i);
    if (trimLeft(line).isEmpty()) {
      // Blank lines before the first block are dropped. Later ones each add their own gap, so two
      // in a row make 16 px.
      if (!out.empty()) out.push_back({MarkdownBlock::Kind::gap, {}, {}});
      ++i;
    } else if (isBullet(line)) {
      // The loop below moves i past the whole run. A blank line ends the run, so the bullets after
      // it form a block of their own.
      MarkdownBlock b{MarkdownBlock::Kind::bullets, {}, {}};
      while (i < lines.size() && isBullet(lines.at(i))) b.items.push_back(markdownInline(bulletContent(lines.at(i++))));
      out.push_back(std::move(b));
    } else {
      out.push_back({MarkdownBlock::Kind::paragraph, markdownInline(line), {}});
      ++i;
    }
  }
  return out;
}

QString markdownSpansToHtml(const std::vector<MarkdownSpan>& spans) {
  QString html;
  for (const MarkdownSpan& s : spans) {
    // Leading and repeated blanks are kept as fixed spaces; a single blank
    // between words stays a blank, where the line may wrap.
    QString piece;
    // Escaped before any tag is added, so a "<b>" typed by the user shows as text. Escaping adds
    // no blanks, so the test below still sees the ones in the text.
    const QString escaped = s.text.toHtmlEscaped();
    for (qsizetype i = 0; i < escaped.size(); ++i) {
      // "a   b" keeps its first blank and turns the next two into fixed spaces. For the first
      // character of a span the end of the markup so far is looked at, and a blank that opens the
      // line is fixed too.
      const bool fixed = escaped[i] == u' ' &&
                         (i == 0 ? html.isEmpty() || html.endsWith(u' ') || html.endsWith(QLatin1String("&nbsp;"))
                                 : escaped[i - 1] == u' ');
      if (fixed) piece += QStringLiteral("&nbsp;");
      else piece += escaped[i];
    }
    if (s.italic) piece = QStringLiteral("<i>") + piece + QStringLiteral("</i>");
    if (s.bold) piece = QStringLiteral("<span style=\"font-weight:700\">") + piece + QStringLiteral("</span>");
    html += piece;
  }
  return html;
}

SimpleMarkdown::SimpleMarkdown(const QString& text, const TextStyle& style, const QString& fontFamily,
                               const QColor& color, QWidget* parent)
    : QWidget(parent), blocks_(markdownBlocks(text)) {
  build(style.toFont(fontFamily), [color](QLabel* l) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
  });
}

SimpleMarkdown::SimpleMarkdown(const QString& text, const TextStyle& style, const AppThemeData& theme,
                               const ThemeColor& color, QWidget* parent)
    : QWidget(parent), blocks_(markdownBlocks(text)) {
  // Holding the theme by reference is enough here, as build calls this function only while it
  // runs.
  build(style.toFont(theme.fontFamily), [color, &theme](QLabel* l) { setLabelColor(l, color, theme); });
}

void SimpleMarkdown::build(const QFont& font, const std::function<void(QLabel*)>& colour) {
  auto label = [&](const QString& html) {
    auto* l = new QLabel(this);
    l->setTextFormat(Qt::RichText);
    l->setText(html);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    colour(l);
    // Scroll columns lay out by size hints, not by height for width: each
    // label asks for the height its wrapped lines take at the width it got.
    l->installEventFilter(this);
    return l;
  };
  auto* col = new QVBoxLayout(this);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  for (const MarkdownBlock& b : blocks_) {
    switch (b.kind) {
      case MarkdownBlock::Kind::gap: col->addSpacing(8); break;
      case MarkdownBlock::Kind::paragraph: col->addWidget(label(markdownSpansToHtml(b.spans))); break;
      case MarkdownBlock::Kind::bullets:
        for (const auto& item : b.items) {
          auto* row = new QHBoxLayout;
          row->setContentsMargins(0, 1, 0, 1);
          row->setSpacing(0);
          // The mark has a label of its own without stretch, so wrapped lines of the item line up
          // beside it and not under it.
          row->addWidget(label(QStringLiteral("•&nbsp;&nbsp;")), 0, Qt::AlignTop);
          row->addWidget(label(markdownSpansToHtml(item)), 1, Qt::AlignTop);
          col->addLayout(row);
        }
        break;
    }
  }
}

bool SimpleMarkdown::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize)
    if (auto* l = qobject_cast<QLabel*>(watched); l && l->wordWrap() && l->width() > 0) {
      const int h = l->heightForWidth(l->width());
      // A new minimum height can cause another resize, which comes back here; setting it only when
      // it differs ends that circle. The minimum also goes down again when a wider label needs
      // fewer lines.
      if (h > 0 && h != l->minimumHeight()) l->setMinimumHeight(h);
    }
  return QWidget::eventFilter(watched, e);
}

}  // namespace kx

#include "moc_simple_markdown.cpp"
