/*
 * Builds a dialog from a list of options and records which one was picked. A tap on a row calls
 * choose(), which stores the value and accepts the dialog; runChoice() then reads the stored value
 * once the host reports the close. Rows and options share their indexes, dividers included, and
 * rowFor() depends on that.
 */
#include "shared/widgets/choice_dialog.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/design/tokens.h"
#include "shared/navigation/screen_host.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/icons.h"

namespace kx {

namespace {

// One tappable line of the dialog. It knows nothing of the option's value: the tap goes out
// through the callback it was given.
class OptionRow : public QFrame {
 public:
  OptionRow(const ChoiceOption& o, std::function<void()> tapped, QWidget* parent)
      : QFrame(parent), tapped_(std::move(tapped)) {
    const auto& theme = currentAppTheme();
    const auto& sc = theme.scheme;
    setObjectName(QStringLiteral("ChoiceRow"));
    setToolTip(o.entry.tooltip);
    // A disabled entry stays an enabled widget. Only its cursor, its opacity and the check in
    // mouseReleaseEvent() set it apart.
    setCursor(o.entry.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
    // The rule is bound to the object name, so the labels inside the row do not take on the hover
    // background.
    setStyleSheet(QStringLiteral("#ChoiceRow { border-radius: %1px; } #ChoiceRow:hover { background: %2; }")
                      .arg(Spacing::m)
                      .arg(cssColor(sc.surfaceContainerHighest)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::l, Spacing::s, Spacing::m, Spacing::s);
    row->setSpacing(Spacing::l);
    if (o.entry.icon) {
      auto* icon = new QLabel(materialIconText(o.entry.icon), this);
      icon->setFont(materialIconFont(24));
      icon->setFixedSize(24, 24);
      icon->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
      row->addWidget(icon, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* label = new QLabel(o.entry.label, this);
    // Works on a copy, so the scale changes this label and not the theme: a size of 16 with a
    // scale of 1.25 becomes 20. The subtitle keeps the theme's size.
    TextStyle ts = theme.text.bodyLarge;
    ts.size *= o.fontScale;
    label->setFont(ts.toFont(theme.fontFamily));
    texts->addWidget(label);
    if (!o.entry.subtitle.isEmpty()) {
      auto* sub = new QLabel(o.entry.subtitle, this);
      sub->setFont(theme.text.bodyMedium.toFont(theme.fontFamily));
      sub->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
      texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    if (o.entry.checked) {
      auto* check = new QLabel(materialIconText(kit::icons::check), this);
      check->setObjectName(QStringLiteral("CheckMark"));
      check->setFont(materialIconFont(22));
      check->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.primary)));
      row->addWidget(check, 0, Qt::AlignVCenter);
    }
    if (o.entry.chevron) {
      auto* chev = new QLabel(materialIconText(kit::icons::chevronRight), this);
      chev->setFont(materialIconFont(22));
      chev->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(sc.onSurfaceVariant)));
      row->addWidget(chev, 0, Qt::AlignVCenter);
    }
    if (!o.entry.enabled) {
      // The effect fades the whole row, with its icon, texts and marks, to 40 percent in one go.
      auto* fade = new QGraphicsOpacityEffect(this);
      fade->setOpacity(0.4);
      setGraphicsEffect(fade);
    }
    enabled_ = o.entry.enabled;
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    // Qt sends the release to the widget that was pressed, even when the pointer has left it. The
    // rectangle check lets the user cancel a tap by dragging off the row.
    if (enabled_ && rect().contains(e->position().toPoint()) && tapped_) tapped_();
  }

 private:
  std::function<void()> tapped_;
  bool enabled_ = true;
};

}  // namespace

ChoiceDialog::ChoiceDialog(const QString& title, std::vector<ChoiceOption> options, const QString& note,
                           NotePlace notePlace, QWidget* parent)
    : AppDialog(parent), options_(std::move(options)) {
  const auto& theme = currentAppTheme();
  setObjectName(QStringLiteral("ChoiceDialog"));
  // The rows reach close to the surface's edge, as a simple dialog's options do.
  setSurfacePadding(QMargins(Spacing::s, Spacing::xl, Spacing::s, Spacing::l));
  setTitle(title);
  // The surface has only a small side padding, so the title brings its own inset, the same as the
  // rows' left margin, and lines up with their content.
  titleLabel()->setContentsMargins(Spacing::l, 0, Spacing::l, 0);
  auto* body = new QWidget;
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(Spacing::xxs);
  // Kept outside the block because the note is made before the rows but may be added to the column
  // after them.
  QLabel* noteLabel = nullptr;
  if (!note.isEmpty()) {
    noteLabel = new QLabel(note, body);
    noteLabel->setObjectName(QStringLiteral("DialogNote"));
    noteLabel->setWordWrap(true);
    noteLabel->setFont(theme.text.bodySmall.toFont(theme.fontFamily));
    noteLabel->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(KugelixTextStyles::subtleCaptionColor(theme))));
    noteLabel->setContentsMargins(Spacing::l, 0, Spacing::l, Spacing::s);
    if (notePlace == NotePlace::belowTitle) col->addWidget(noteLabel);
  }
  for (const auto& o : options_) {
    if (o.entry.divider) {
      auto* line = new QFrame(body);
      line->setFrameShape(QFrame::HLine);
      line->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(theme.divider)));
      col->addWidget(line);
      // Dividers get an entry in rows_ too. Without it every later row would sit one index too low
      // for rowFor().
      rows_.push_back(line);
      continue;
    }
    // The callback holds its own copy of the value, so it does not depend on the loop's reference.
    const QString value = o.entry.value;
    auto* row = new OptionRow(
        o, [this, value] { choose(value); }, body);
    col->addWidget(row);
    rows_.push_back(row);
  }
  if (noteLabel && notePlace == NotePlace::belowOptions) col->addWidget(noteLabel);
  body->setMinimumWidth(320);
  setBody(body);
}

// The first option that is not a divider and has this value decides. If it is disabled, the result
// is false and the dialog stays open, even if a later option has the same value. An unknown value
// gives false as well.
bool ChoiceDialog::choose(const QString& value) {
  for (const auto& o : options_)
    if (!o.entry.divider && o.entry.value == value) {
      if (!o.entry.enabled) return false;
      // Set before accept(), so whoever reacts to the close already finds the choice.
      chosen_ = value;
      accept();
      return true;
    }
  return false;
}

// Gives the first match, as choose() does, but returns disabled rows too. The result is null when
// no option has the value or only a divider does.
QWidget* ChoiceDialog::rowFor(const QString& value) const {
  for (size_t i = 0; i < options_.size(); ++i)
    if (!options_[i].entry.divider && options_[i].entry.value == value) return rows_[i];
  return nullptr;
}

void runChoice(QWidget* from, ChoiceDialog* dialog, std::function<void(std::optional<QString>)> done) {
  // The callback may run after the dialog is destroyed. The guarded pointer is null by then, and
  // the outcome is reported as none.
  QPointer<ChoiceDialog> d(dialog);
  // The numeric dialog result is ignored; whether something was chosen is read from chosen()
  // alone.
  nav::screenHost().showDialog(from, dialog, [d, done = std::move(done)](int) {
    if (done) done(d ? d->chosen() : std::nullopt);
  });
}

// Keeps the order of the entries, dividers included, and gives each the normal text size.
std::vector<ChoiceOption> optionsOf(const std::vector<MenuEntry>& entries) {
  std::vector<ChoiceOption> out;
  for (const auto& e : entries) out.push_back({e, 1.0});
  return out;
}

}  // namespace kx

#include "moc_choice_dialog.cpp"
