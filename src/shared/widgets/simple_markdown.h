#pragma once
// A very small markdown subset for short user texts: lines as paragraphs,
// blank lines as gaps of 8, bullet runs ("- ", "* ", "• "), bold and italic
// toggles ("**"/"__" and "*"/"_") that never reach over a line.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/design/theme_color.h"
#include "core/design/theme_data.h"
#include "core/design/tokens.h"

class QFont;
class QLabel;

namespace kx {

struct MarkdownSpan {
  QString text;
  bool bold = false;
  bool italic = false;
  bool operator==(const MarkdownSpan&) const = default;
};

struct MarkdownBlock {
  enum class Kind { paragraph, gap, bullets } kind = Kind::paragraph;
  std::vector<MarkdownSpan> spans;               // paragraph
  std::vector<std::vector<MarkdownSpan>> items;  // bullets
};

// One line (or bullet item) as styled spans.
std::vector<MarkdownSpan> markdownInline(const QString& line);
// The blocks of a text, in order.
std::vector<MarkdownBlock> markdownBlocks(const QString& text);
// Spans as rich text for a label (HTML-escaped).
QString markdownSpansToHtml(const std::vector<MarkdownSpan>& spans);

class SimpleMarkdown : public QWidget {
  Q_OBJECT
 public:
  SimpleMarkdown(const QString& text, const TextStyle& style, const QString& fontFamily, const QColor& color,
                 QWidget* parent = nullptr);
  // The text in the role `color` of `theme`, as it is after every switch.
  SimpleMarkdown(const QString& text, const TextStyle& style, const AppThemeData& theme, const ThemeColor& color,
                 QWidget* parent = nullptr);
  const std::vector<MarkdownBlock>& blocks() const { return blocks_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build(const QFont& font, const std::function<void(QLabel*)>& colour);
  std::vector<MarkdownBlock> blocks_;
};

}  // namespace kx
