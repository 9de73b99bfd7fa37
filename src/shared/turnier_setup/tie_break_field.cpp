/*
 * Lets a form pick one of four tie-break codes from a drop-down and explains them in a dialog
 * opened by the button beside it. The chosen code leaves through the caller's callback. Both the
 * drop-down and the dialog take the tie-breaks in code order, 0 to 3, so their lists match.
 */
#include "shared/turnier_setup/tie_break_field.h"

#include <QHBoxLayout>

#include "shared/widgets/kit.h"
#include "shared/widgets/widget_helpers.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/tournament_setup_texts.h"
#include "shared/style/app_style.h"

namespace kx {

namespace lt = texts::tsetupLabels;
namespace ft = texts::tsetupFields;

// Code 0 has no case of its own: it shares the default with values outside 0 to 3, so an unknown
// code still gets a name.
QString TieBreakField::labelFor(const AppLocalizations& l, int code) {
  switch (code) {
    case 1: return l(lt::tb1);
    case 2: return l(lt::tb2);
    case 3: return l(lt::tb3);
    default: return l(lt::tb0);
  }
}

TieBreakField::TieBreakField(int value, std::function<void(int)> onChanged, bool enabled, bool showSwissMethods,
                             const AppThemeData& theme, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("TieBreakField"));
  const auto& l = kit::l10n();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(Spacing::s);
  std::vector<kit::DropdownField::Entry> entries;
  // Each entry carries its code as its value, so the callback below receives the code itself:
  // picking the third entry reports 2.
  for (int c = 0; c < 4; ++c) entries.push_back({labelFor(l, c), c, {}});
  dropdown_ = new kit::DropdownField(
      l(ft::tbField), std::move(entries), value,
      [onChanged](const QVariant& v) {
        if (onChanged) onChanged(v.toInt());
      },
      theme, 0, l(ft::tbHelp), this);
  dropdown_->combo()->setEnabled(enabled);
  row->addWidget(dropdown_, 1);
  info_ = kit::makeIconButton(kit::icons::infoFilled, l(ft::tbInfo), {.parent = this, .theme = &theme});
  info_->setObjectName(QStringLiteral("tieBreakInfo"));
  row->addWidget(info_, 0, Qt::AlignTop);
  // The flag is copied when the field is built; a later change of the form's system needs a new
  // field to reach the dialog.
  connect(info_, &QToolButton::clicked, this, [this, showSwissMethods] { showTieBreakInfo(this, showSwissMethods); });
}

std::vector<std::pair<QString, QString>> tieBreakInfoEntries(const AppLocalizations& l, bool swiss) {
  std::vector<std::pair<QString, QString>> out;
  // With `swiss` set the list has eight entries, otherwise four.
  if (swiss) {
    out.push_back({l(texts::tsetupCreate::buchholz), l(ft::tbBuchholzText)});
    out.push_back({l(ft::tbFine), l(ft::tbFineText)});
    out.push_back({l(ft::tbSchoch), l(ft::tbSchochText)});
    out.push_back({l(ft::tbProgressive), l(ft::tbProgressiveText)});
  }
  out.push_back({l(lt::tb0), l(ft::tbDiffText)});
  out.push_back({l(lt::tb1), l(ft::tbH2hText)});
  out.push_back({l(lt::tb2), l(ft::tbScoredText)});
  out.push_back({l(lt::tb3), l(ft::tbRatioText)});
  return out;
}

void showTieBreakInfo(QWidget* parent, bool swiss) {
  const auto& l = kit::l10n();
  const auto& theme = currentAppTheme();
  // Created without a parent and handed to showInfoDialog below; the labels belong to it, so they
  // go when it goes.
  auto* content = new QWidget;
  content->setObjectName(QStringLiteral("TieBreakInfo"));
  auto* col = new QVBoxLayout(content);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(0);
  for (const auto& [title, body] : tieBreakInfoEntries(l, swiss)) {
    auto* t = kit::text(title, theme.text.titleSmall.withWeight(700), theme, &ColorScheme::onSurface, true, content);
    t->setObjectName(QStringLiteral("tieBreakEntry"));
    col->addWidget(t);
    col->addSpacing(Spacing::xxs);
    col->addWidget(kit::text(body, theme.text.bodySmall, theme, &ColorScheme::onSurface, true, content));
    col->addSpacing(Spacing::m);
  }
  kit::showInfoDialog(parent, l(ft::tbInfo), content, 420, l(lt::close));
}

}  // namespace kx

#include "moc_tie_break_field.cpp"
