/*
 * Turns the teams into labelled choices, filters them by typed words and shows them in a dialog
 * that reports the one picked. The labels from withdrawChoices are the only text the search sees:
 * each change of the search text empties the list and refills it with the choices that pass
 * choiceMatches. A click or a key choice finishes the dialog with the team's id, and the closing
 * handler finds that id in its own copy of the choices before it calls `done`. The id travels
 * instead of the row because filtering gives the same team another row.
 */
#include "features/turnier_run/withdraw_team_choice.h"

#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/tokens.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/turnier_run_texts.h"
#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/key_list.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/search_field.h"

namespace kx::turnierrun {

namespace tx = texts::turnierRun;

namespace {

// Form D splits an accented letter into its base letter and combining marks; the marks are dropped
// and the rest is case-folded, so "Éric" and "eric" both become "eric". A letter without such a
// split, like "ø", stays itself.
QString folded(const QString& s) {
  QString out;
  for (const QChar c : s.normalized(QString::NormalizationForm_D))
    if (c.category() != QChar::Mark_NonSpacing) out += c.toCaseFolded();
  return out;
}

// The list's rows with the ring of the row walked to by keys.
class ChoiceDelegate : public QStyledItemDelegate {
 public:
  ChoiceDelegate(const AppThemeData& theme, QObject* parent) : QStyledItemDelegate(parent), theme_(theme) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // Painted after the base class has drawn the row, so that the item's own drawing does not
    // cover it.
    if (kit::isKeyItemRow(option, index)) kit::paintKeyItemRow(*p, option.rect, theme_);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // The floor of 40 is the row height chooseTeamToWithdraw counts with for the list's minimum
    // height; change both together.
    s.setHeight(std::max(s.height() + 2 * Spacing::s, 40));
    return s;
  }

 private:
  AppThemeData theme_;
};

}  // namespace

std::vector<WithdrawChoice> withdrawChoices(std::vector<db::TournamentTeam> teams, const QHash<QString, QString>& names,
                                            const QHash<QString, QStringList>& members) {
  // `teams` is taken by value, so sorting here leaves the caller's order alone.
  std::sort(teams.begin(), teams.end(), [](const auto& a, const auto& b) { return a.teamNo < b.teamNo; });
  std::vector<WithdrawChoice> out;
  for (const auto& t : teams) {
    const QString own = t.name.value_or(QString()).trimmed();
    QStringList players;
    for (const auto& m : members.value(t.id))
      if (!m.trimmed().isEmpty()) players << m.trimmed();
    // An entry in `names` wins over the team's own name; with neither, team number 7 is shown as
    // "Team 7".
    const QString shown = names.value(t.id, own.isEmpty() ? QStringLiteral("Team %1").arg(t.teamNo) : own);
    // A named team shows its players beside the name; an unnamed one is called by them.
    QString label = shown;
    // Tests the team's own name, not `shown`: "Adler" with Anna and Ben becomes "Adler · Anna,
    // Ben", while an unnamed team keeps just what `names` or the number gave it.
    if (!own.isEmpty() && !players.isEmpty()) label += QStringLiteral(" · ") + players.join(QStringLiteral(", "));
    out.push_back({t.id, label});
  }
  return out;
}

// Words may come in any order and match inside a word: "ben adl" finds "Adler · Anna, Ben". An
// empty or blank filter has no words and so matches every choice, which the first fill of the
// dialog relies on.
bool choiceMatches(const WithdrawChoice& choice, const QString& filter) {
  const QString label = folded(choice.label);
  for (const QString& word : folded(filter).split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (!label.contains(word)) return false;
  return true;
}

void chooseTeamToWithdraw(QWidget* from, std::vector<WithdrawChoice> choices,
                          std::function<void(const WithdrawChoice&)> done) {
  const auto& l = kit::l10n();
  const int windowHeight = from && from->window() ? from->window()->height() : 600;
  kit::openDialog(
      from, QStringLiteral("withdrawTeamChoice"),
      [choices, windowHeight, &l](AppDialog& d) -> QWidget* {
        const auto& theme = currentAppTheme();
        auto f = kit::makeDialogFrame(d, l(tx::whichTeam), 400);
        QPointer<AppDialog> dp(&d);
        auto* list = new QListWidget(f.root);
        list->setObjectName(QStringLiteral("withdrawTeamList"));
        list->setFrameShape(QFrame::NoFrame);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideRight);
        list->setItemDelegate(new ChoiceDelegate(theme, list));
        list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
        // As tall as the window leaves room for, the rest scrolls.
        const int room = std::clamp(windowHeight - 260, 120, 440);
        // A window 800 high gives room 440 (540 capped); five teams then ask for at least 200 and
        // the list may grow to 440. A window 300 high gives the lower bound of 120.
        list->setMinimumHeight(std::min(room, int(choices.size()) * 40));
        list->setMaximumHeight(room);
        auto* empty = kit::muted(l(tx::noTeamFound), theme);
        empty->setObjectName(QStringLiteral("withdrawTeamNone"));
        empty->hide();
        // Captures the choices by copy, since it runs on every search long after this builder has
        // returned.
        auto fill = [list, empty, choices](const QString& filter) {
          list->clear();
          for (const auto& c : choices) {
            if (!choiceMatches(c, filter)) continue;
            // Passing the list as parent also appends the item to it.
            auto* item = new QListWidgetItem(c.label, list);
            item->setData(Qt::UserRole, c.teamId);
            item->setToolTip(c.label);
          }
          empty->setVisible(list->count() == 0);
        };
        auto* search = new SearchField(
            l(tx::searchTeam), [fill](const QString& text) { fill(text); }, theme, l, f.root);
        search->setObjectName(QStringLiteral("withdrawTeamSearch"));
        f.body->addWidget(search);
        f.body->addWidget(list, 1);
        f.body->addWidget(empty);
        fill(QString());
        // Shared by clicks and keys. The row is checked against the list as filtered now, and the
        // dialog pointer because the dialog may be gone.
        auto choose = [dp, list](int row) {
          if (!dp || row < 0 || row >= list->count()) return;
          dp->finish(list->item(row)->data(Qt::UserRole));
        };
        QObject::connect(list, &QListWidget::itemClicked, list,
                         [choose, list](QListWidgetItem* item) { choose(list->row(item)); });
        kit::makeKeyItemList(list, choose, search->edit());
        // Waits for the event loop, so the focus is set after this builder has handed its widget
        // to the dialog.
        QTimer::singleShot(0, search->edit(), [e = QPointer<QLineEdit>(search->edit())] {
          if (e) e->setFocus(Qt::OtherFocusReason);
        });
        return f.root;
      },
      [choices, done](std::optional<QVariant> v) {
        // A dialog closed without a choice brings no valid value, and `done` is then not called.
        if (!v || !v->isValid()) return;
        const QString id = v->toString();
        for (const auto& c : choices)
          if (c.teamId == id) return done(c);
      });
}

}  // namespace kx::turnierrun
