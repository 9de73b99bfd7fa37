#pragma once
#include <algorithm>
#include <utility>
#include <vector>
// What a member cannot read or reach in a shown widget tree: buttons whose
// text does not fit them, and buttons, fields and labels that lie partly
// outside what their window shows (cut by an ancestor that does not scroll);
// whether an open dialog shows every piece of its surface; pieces drawn
// over each other; lists and pages left too little room by what stands
// around them; buttons of a glyph alone much wider than a touch target;
// names an app bar cuts to a few letters; rows of chips broken onto more
// lines; and pages that scroll sideways by the width of their own bar.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QHash>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include "shared/style/app_style.h"
#include "shared/widgets/app_dialog.h"
#include "shared/widgets/label_fit.h"
#include "shared/widgets/saving_note.h"
#include "shared/widgets/widget_helpers.h"

namespace kx::test {

inline QString widgetName(const QWidget* w) {
  QString text;
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  else if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text().left(30);
  else if (auto* e = qobject_cast<const QLineEdit*>(w)) text = e->placeholderText();
  const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
  return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// What a member works with in a dialog: buttons, fields, choosers, lists.
inline bool isControl(const QWidget* w) {
  if (qobject_cast<const QScrollBar*>(w)) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// The part of `w` (in its own coordinates) that its ancestors let show; an
// ancestor that scrolls does not count as cutting.
inline QRect shownPart(const QWidget* w) {
  QRect r = w->rect();
  bool scrolledDown = false, scrolledAcross = false;
  for (const QWidget* child = w; child && !child->isWindow(); child = child->parentWidget()) {
    const QWidget* parent = child->parentWidget();
    if (!parent) break;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    const bool viewport = area && area->viewport() == parent;
    // Along an axis the member can scroll, nothing is cut for good.
    const bool down = viewport && area->verticalScrollBar() && area->verticalScrollBar()->maximum() > 0 &&
                      area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const bool across = viewport && area->horizontalScrollBar() && area->horizontalScrollBar()->maximum() > 0 &&
                        area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    const QRect clip(w->mapFrom(parent, QPoint(0, 0)), parent->size());
    // What a scroll area holds further in counts as shown along the axis it
    // scrolls; from here out only its place in the viewport is clipped.
    if (down) {
      scrolledDown = true;
      const int top = std::clamp(r.top(), clip.top(), clip.bottom());
      const int bottom = std::clamp(r.bottom(), clip.top(), clip.bottom());
      r.setTop(top), r.setBottom(bottom);
    }
    if (across) {
      scrolledAcross = true;
      const int left = std::clamp(r.left(), clip.left(), clip.right());
      const int right = std::clamp(r.right(), clip.left(), clip.right());
      r.setLeft(left), r.setRight(right);
    }
    r &= clip;
  }
  if (scrolledDown && !r.isEmpty()) r.setTop(0), r.setBottom(w->height() - 1);
  if (scrolledAcross && !r.isEmpty()) r.setLeft(0), r.setRight(w->width() - 1);
  return r;
}

// One line per fault: a button narrower than its text, a control or text cut
// off by what holds it. Empty when all is readable and reachable.
inline QStringList layoutFaults(const QWidget* root) {
  QStringList out;
  const auto all = root->findChildren<QWidget*>();
  for (const QWidget* w : all) {
    if (!w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
    const bool control = qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w);
    const auto* label = qobject_cast<const QLabel*>(w);
    if (!control && !(label && !label->text().isEmpty())) continue;
    if (auto* b = qobject_cast<const QAbstractButton*>(w);
        b && !b->text().isEmpty() && b->sizeHint().width() > b->width() + 1)
      out << widgetName(w) +
                 QStringLiteral(": text wider than the button (%1 > %2)").arg(b->sizeHint().width()).arg(b->width());
    if (label && !label->wordWrap() && label->textFormat() != Qt::RichText && label->pixmap().isNull() &&
        label->sizeHint().width() > label->width() + 1 && label->text().size() > 2)
      out << widgetName(w) + QStringLiteral(": text wider than its place (%1 > %2)")
                                 .arg(label->sizeHint().width())
                                 .arg(label->width());
    if (label && label->wordWrap() && label->hasHeightForWidth() &&
        label->heightForWidth(label->width()) > label->height() + 2)
      out << widgetName(w) + QStringLiteral(": wrapped text taller than its place (%1 > %2)")
                                 .arg(label->heightForWidth(label->width()))
                                 .arg(label->height());
    const QRect shown = shownPart(w);
    if (shown.width() < w->width() - 1 || shown.height() < w->height() - 1)
      out << widgetName(w) + QStringLiteral(": cut to %1x%2 of %3x%4")
                                 .arg(shown.width())
                                 .arg(shown.height())
                                 .arg(w->width())
                                 .arg(w->height());
  }
  return out;
}

// What a member reads or works with: a control, or a label with text that
// is not part of a control.
inline bool isPiece(const QWidget* w, const QWidget* root) {
  const auto* label = qobject_cast<const QLabel*>(w);
  if (!isControl(w) && !(label && !label->text().trimmed().isEmpty())) return false;
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    if (isControl(p)) return false;
  return true;
}

// The part of `w` that shows, in `root`'s coordinates: what every ancestor
// up to `root` leaves of it (a scroll area's viewport clips what it holds).
inline QRect visibleIn(const QWidget* w, const QWidget* root) {
  QRect r(w->mapTo(root, QPoint()), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
    r &= QRect(p->mapTo(root, QPoint()), p->size());
  return r & root->rect();
}

// One line per two pieces of `root` drawn over each other (a button over a
// text, a field over a label), where neither holds the other. Touching
// edges (`slack` pixels) do not count.
inline QStringList overlappingPieces(const QWidget* root, int slack = 2) {
  std::vector<std::pair<const QWidget*, QRect>> pieces;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(root) || !isPiece(w, root)) continue;
    const QRect r = visibleIn(w, root);
    if (r.width() > slack && r.height() > slack) pieces.emplace_back(w, r);
  }
  auto box = [](const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  QStringList out;
  for (size_t i = 0; i < pieces.size(); ++i)
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const auto& [a, ra] = pieces[i];
      const auto& [b, rb] = pieces[j];
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const QRect both = ra & rb;
      if (both.width() > slack && both.height() > slack)
        out << widgetName(a) + QStringLiteral(" and ") + widgetName(b) + QStringLiteral(" overlap at ") + box(both);
    }
  return out;
}

// Lists, tables and scrolling pages of `root` with more to show than they
// show, left less room than `rows` rows by what stands around them
// (controls wrapped or stacked above, a wide button floating over them). A
// row of a list counts when it shows whole and no button floats over half
// its width or more; a scrolling page needs `rows` times three lines of its
// text above such a button.
inline QStringList crampedContent(const QWidget* root, int rows = 2) {
  QStringList out;
  QList<const QWidget*> over;  // buttons that float over a list, not in it
  for (const QWidget* w : root->findChildren<QWidget*>())
    if (qobject_cast<const QAbstractButton*>(w) && w->isVisible()) over << w;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
    if (!area || !area->isVisible() || area->visibleRegion().isEmpty() || qobject_cast<const QTextEdit*>(w) ||
        qobject_cast<const QPlainTextEdit*>(w) || area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
      continue;
    const QWidget* vp = area->viewport();
    const QRect seen(vp->mapTo(root, QPoint()), vp->size());
    QList<QRect> covers;
    for (const QWidget* b : over)
      if (!area->isAncestorOf(b)) {
        const QRect r(b->mapTo(root, QPoint()), b->size());
        if (r.intersects(seen) && !r.contains(seen) && 2 * (r & seen).width() >= seen.width()) covers << r;
      }
    QString fault;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
      const QAbstractItemModel* model = view->model();
      if (!model || model->rowCount(view->rootIndex()) < rows) continue;
      int whole = 0;
      for (int r = 0; r < model->rowCount(view->rootIndex()) && whole < rows; ++r) {
        const QRect item = view->visualRect(model->index(r, 0, view->rootIndex()));
        if (item.isEmpty() || !vp->rect().contains(item)) continue;
        const QRect at = item.translated(seen.topLeft());
        whole += std::none_of(covers.begin(), covers.end(), [&](const QRect& c) { return c.intersects(at); });
      }
      if (whole < rows)
        fault = QStringLiteral("shows %1 whole rows of %2").arg(whole).arg(model->rowCount(view->rootIndex()));
    } else {
      if (!area->verticalScrollBar() || area->verticalScrollBar()->maximum() <= 0) continue;
      int free = seen.height();
      for (const QRect& c : covers) free = std::min(free, c.top() - seen.top());
      const int need = rows * 3 * area->fontMetrics().height();
      if (free < need) fault = QStringLiteral("shows %1 px of its page, less than %2").arg(std::max(free, 0)).arg(need);
    }
    if (!fault.isEmpty())
      out << widgetName(w) +
                 QStringLiteral(" %1x%2 at (%3,%4): ")
                     .arg(seen.width())
                     .arg(seen.height())
                     .arg(seen.x())
                     .arg(seen.y()) +
                 fault;
  }
  return out;
}

// Buttons of `root` that show a glyph alone (an icon, or text of the icon
// font) and are much wider than the room a finger needs: a touch target of
// 48, or the glyph with 8 on either side when that is more. Such a button
// takes its row's room from what stands beside it.
inline QStringList wideGlyphButtons(const QWidget* root) {
  constexpr int kTouchTarget = 48, kSlack = 8;
  const QString iconFamily = materialIconFont(12).family();
  QStringList out;
  for (const auto* b : root->findChildren<QAbstractButton*>()) {
    // A button whose face is made of pieces lying on it is no glyph.
    if (!b->isVisible() || b->visibleRegion().isEmpty() || !b->findChildren<QWidget*>().isEmpty()) continue;
    int glyph = 0;
    if (b->text().isEmpty() && !b->icon().isNull()) glyph = b->iconSize().width();
    else if (!b->text().isEmpty() && b->font().family() == iconFamily)
      glyph = b->fontMetrics().horizontalAdvance(b->text());
    else continue;
    const int target = std::max(kTouchTarget, glyph + 16);
    if (b->width() > target + kSlack)
      out << widgetName(b) +
                 QStringLiteral(": %1 wide for a glyph of %2 (touch target %3)").arg(b->width()).arg(glyph).arg(target);
  }
  return out;
}

// Pieces drawn over each other in each shown app bar of `root`: the bar's
// title and actions, and what is laid over it (the centred tournament band).
inline QStringList appBarOverlaps(const QWidget* root) {
  QStringList out;
  for (const QWidget* bar : root->findChildren<QWidget*>())
    if (bar->isVisible() && bar->objectName().compare(QLatin1String("AppBar"), Qt::CaseInsensitive) == 0)
      for (const QString& f : overlappingPieces(bar)) out << QStringLiteral("app bar: ") + f;
  return out;
}

// Names in each shown app bar of `root` (the tournament's in its band, the
// bar's title) cut short to fewer than six of their letters: the bar left
// them no room worth the name.
inline QStringList appBarNamesCut(const QWidget* root) {
  QStringList out;
  for (const QWidget* bar : root->findChildren<QWidget*>())
    if (bar->isVisible() && bar->objectName().compare(QLatin1String("AppBar"), Qt::CaseInsensitive) == 0)
      for (const auto* name : bar->findChildren<ElidedLabel*>()) {
        if (!name->isVisible() || name->visibleRegion().isEmpty()) continue;
        const QString shown = name->shownText();
        if (shown != name->text() && shown.size() - 1 < std::min<qsizetype>(6, name->text().size()))
          out << QStringLiteral("app bar: \"%1\" shows as \"%2\"").arg(name->text(), shown);
      }
  return out;
}

// Scroll arrows of the tab bars of `root` narrower than a finger can hit:
// the toolkit's own are a sliver over the tab label they cut.
inline QStringList narrowTabArrows(const QWidget* root) {
  constexpr int kLeast = 32;
  QStringList out;
  for (const auto* bar : root->findChildren<QTabBar*>())
    for (const auto* arrow : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
      if (arrow->isVisible() && !arrow->visibleRegion().isEmpty() && arrow->width() < kLeast)
        out << widgetName(bar) + QStringLiteral(": a scroll arrow %1 wide").arg(arrow->width());
  return out;
}

// Scroll areas of `root` (pages and forms, not lists or text fields) that
// scroll sideways only because their own bar down the side took the room:
// what they hold is wider than what they show by no more than that bar, so
// its right edge lies under the bar or a bar across shows below it.
inline QStringList sidewaysForBar(const QWidget* root) {
  QStringList out;
  for (const auto* area : root->findChildren<QAbstractScrollArea*>()) {
    if (!area->isVisible() || qobject_cast<const QAbstractItemView*>(area) || qobject_cast<const QTextEdit*>(area) ||
        qobject_cast<const QPlainTextEdit*>(area))
      continue;
    const QScrollBar* down = area->verticalScrollBar();
    const QScrollBar* across = area->horizontalScrollBar();
    if (!down || !across || !down->isVisible() || across->maximum() <= 0 ||
        area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
      continue;
    if (across->maximum() <= down->width() + 2)
      out << widgetName(area) + QStringLiteral(": scrolls sideways by %1 px beside its bar of %2")
                                    .arg(across->maximum())
                                    .arg(down->width());
  }
  return out;
}

// The pieces of `d` that are cut off, each with where it is; empty when the
// dialog shows all of itself. A piece may run out of view only along a
// scroll area that can scroll that way.
inline QStringList controlsOutside(const AppDialog& d, int slack = 1) {
  QStringList out;
  const QWidget* surface = d.surface();
  if (!surface || !surface->isVisible()) return {QStringLiteral("no visible surface")};
  auto box = [](const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  const QWidget* win = d.window();
  const QRect surfaceInWindow(surface->mapTo(win, QPoint()), surface->size());
  if (!win->rect().adjusted(-slack, -slack, slack, slack).contains(surfaceInWindow))
    out << QStringLiteral("surface %1 outside the window %2").arg(box(surfaceInWindow), box(win->rect()));
  for (const QWidget* w : surface->findChildren<QWidget*>()) {
    // A control inside another one (a spin box's field, a combo's edit) is
    // checked with it.
    if (!w->isVisibleTo(surface) || !isPiece(w, surface)) continue;
    const QRect r(w->mapTo(surface, QPoint()), w->size());
    if (r.width() < 4 || r.height() < 4) {
      out << widgetName(w) + QStringLiteral(" squeezed to ") + box(r);
      continue;
    }
    const QRect shown = shownPart(w);
    if (shown.width() < w->width() - slack || shown.height() < w->height() - slack)
      out << widgetName(w) + QStringLiteral(" at %1 cut to %2").arg(box(r), box(shown));
  }
  return out + sidewaysForBar(surface);
}

// Labels side by side in a row that do not show whole: a tab narrower than
// its text, a chip or segment (a checkable button) narrower than its text, a
// label a bar draws cut or wider than its place. The kit's rule for a row
// without room is the labels' short forms, then the icons alone.
inline QStringList cutLabels(const QWidget* root) {
  QStringList out;
  QList<const QWidget*> all;
  for (const QWidget* w : root->findChildren<QWidget*>()) all << w;
  all.prepend(root);
  for (const QWidget* w : all) {
    if (!w->isVisible() || w->visibleRegion().isEmpty()) continue;
    const QString name =
        w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto* bar = qobject_cast<const QTabBar*>(w)) {
      const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const int need = bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + space +
                         (bar->tabIcon(i).isNull() ? 0 : bar->iconSize().width() + 4);
        if (need > bar->tabRect(i).width() + 1)
          out << name + QStringLiteral(": tab \"%1\" needs %2 of %3")
                            .arg(bar->tabText(i))
                            .arg(need)
                            .arg(bar->tabRect(i).width());
      }
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(w);
        b && b->isCheckable() && !b->text().isEmpty() && b->sizeHint().width() > b->width() + 1)
      out << name + QStringLiteral(": \"%1\" needs %2 of %3").arg(b->text()).arg(b->sizeHint().width()).arg(b->width());
    if (auto* drawn = dynamic_cast<const kit::DrawsLabels*>(w))
      for (const kit::PlacedLabel& place : drawn->placedLabels()) {
        if (place.shown.isEmpty()) continue;  // the icon alone, the label its tooltip
        const int need = QFontMetrics(place.font).horizontalAdvance(place.shown);
        if ((place.shown != place.label && place.shown != place.shortLabel) || need > place.width)
          out << name + QStringLiteral(": \"%1\" shown as \"%2\", %3 of %4")
                            .arg(place.label, place.shown)
                            .arg(need)
                            .arg(place.width);
      }
  }
  out.removeDuplicates();
  return out;
}

// Rows of chips (checkable push or tool buttons side by side under one
// parent) laid out on more than one line, where a row is meant to keep to one
// line and scroll sideways. A column of them, one to a line, is not a row; a
// row whose object name is in `wrapByDesign` is meant to wrap.
inline QStringList wrappedChipRows(const QWidget* root, const QStringList& wrapByDesign = {}) {
  QHash<const QWidget*, QList<const QAbstractButton*>> rows;
  for (const QWidget* w : root->findChildren<QWidget*>()) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable() || !b->isVisible() || !w->parentWidget() || qobject_cast<const QCheckBox*>(w) ||
        qobject_cast<const QRadioButton*>(w))
      continue;
    rows[w->parentWidget()] << b;
  }
  QStringList out;
  for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
    QList<const QAbstractButton*> chips = it.value();
    if (chips.size() < 2 || wrapByDesign.contains(it.key()->objectName())) continue;
    std::stable_sort(chips.begin(), chips.end(),
                     [](auto* a, auto* b) { return a->geometry().center().y() < b->geometry().center().y(); });
    // Lines by the chips' middles: a chip whose middle lies below the line's
    // first chip starts the next line.
    std::vector<int> perLine;
    const QAbstractButton* first = nullptr;
    for (const QAbstractButton* c : chips) {
      if (!first || c->geometry().center().y() > first->geometry().bottom()) {
        first = c;
        perLine.push_back(0);
      }
      ++perLine.back();
    }
    if (perLine.size() < 2 || *std::max_element(perLine.begin(), perLine.end()) < 2) continue;
    const QWidget* named = it.key();
    while (named && named->objectName().isEmpty() && named != root) named = named->parentWidget();
    out << widgetName(named ? named : it.key()) + QStringLiteral(": %1 chips on %2 lines, from \"%3\"")
                                                      .arg(chips.size())
                                                      .arg(perLine.size())
                                                      .arg(chips.front()->text());
  }
  out.sort();
  return out;
}

// Each saving note shown in `window` that a member cannot read whole: its
// words cut or wrapped out of their place, the note itself cut by what holds
// it, or drawn over by a piece beside it.
inline QStringList savingNoteFaults(const QWidget* window) {
  QStringList out;
  for (const auto* note : window->findChildren<kit::SavingNote*>()) {
    if (!note->isVisible()) continue;
    const QString name = widgetName(note) + QStringLiteral(" \"") + note->text() + QStringLiteral("\": ");
    for (const QString& fault : layoutFaults(note)) out << name + fault;
    // Seen whole where it is, not cut and not scrolled out of view.
    const QRect mine(note->mapTo(window, QPoint(0, 0)), note->size());
    const QRect seen = visibleIn(note, window);
    if (seen.width() < note->width() - 1 || seen.height() < note->height() - 1) {
      const QWidget* by = window;
      for (const QWidget* p = note->parentWidget(); p && p != window; p = p->parentWidget())
        if (!QRect(p->mapTo(window, QPoint(0, 0)), p->size()).contains(mine)) {
          by = p;
          break;
        }
      out << name + QStringLiteral("shows %1x%2 of %3x%4, cut by %5 %6x%7")
                        .arg(seen.width())
                        .arg(seen.height())
                        .arg(note->width())
                        .arg(note->height())
                        .arg(widgetName(by))
                        .arg(by->width())
                        .arg(by->height());
    }
    // Only what lies in the same layer: a dialog covers the screen below it.
    const QWidget* layer = window;
    for (const QWidget* p = note->parentWidget(); p && p != window; p = p->parentWidget())
      if (qobject_cast<const AppDialog*>(p)) {
        layer = p;
        break;
      }
    for (const QWidget* w : layer->findChildren<QWidget*>()) {
      if (w == note || note->isAncestorOf(w) || w->isAncestorOf(note) || !w->isVisible() || !isPiece(w, window))
        continue;
      const QRect theirs = visibleIn(w, window);
      if (theirs.intersected(mine.adjusted(2, 2, -2, -2)).isEmpty()) continue;
      out << name + QStringLiteral("drawn over by ") + widgetName(w);
    }
  }
  return out;
}

}  // namespace kx::test
