/*
 * Carries widgets that are already built from one theme, text scale and language to the next.
 * applyAppearanceChange() collects the widgets and makes two passes: the first rewrites palettes,
 * style sheets, fonts and texts in place, the second sends the notice to each widget still alive.
 * During the second pass the change is reachable through a pointer, from which the followed
 * colours and themes are worked out. keepApplied() and followAppearance() put event filters on an
 * owner that answer the notice at once or later on the event loop. The pointer, serial number and
 * cached maps are plain function statics, so all this belongs to the GUI thread.
 */
#include "shared/style/appearance_change.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <optional>

#include "core/design/kugelix_colors.h"
#include "l10n/text_tables.h"
#include "shared/style/theme_scope.h"

namespace kx {

namespace {

// Old colour (without alpha) to the new one. In palettes and style sheets
// pure white and black stay: they are set on purpose (texts over pictures,
// the dark celebration screens). A colour a piece kept as one of the theme's
// roles follows even when it is white (the text on a filled button).
QHash<QRgb, QColor> colourMap(const AppThemeData& from, const AppThemeData& to, bool roles = false) {
  QHash<QRgb, QColor> map;
  auto add = [&map, roles](const QColor& a, const QColor& b) {
    if (!a.isValid() || !b.isValid()) return;
    const QRgb key = a.rgb() & 0xFFFFFF;
    if ((!roles && (key == 0xFFFFFF || key == 0)) || map.contains(key)) return;
    map.insert(key, b);
  };
  // The colours a page is made of first: where two roles share a colour, the
  // page's meaning wins.
  add(from.pageBackground, to.pageBackground);
  add(from.textColor, to.textColor);
  add(from.scheme.surface, to.scheme.surface);
  add(from.scheme.onSurface, to.scheme.onSurface);
  add(from.appBar.background, to.appBar.background);
  add(from.appBar.foreground, to.appBar.foreground);
  add(from.card.color, to.card.color);
  add(from.scheme.onSurfaceVariant, to.scheme.onSurfaceVariant);
  add(from.divider, to.divider);
  // Roles are paired by name, not by position. A role that `to` lacks yields an invalid colour,
  // which add() skips.
  QHash<QString, QColor> target;
  to.scheme.forEachRole([&](const char* name, const QColor& c) { target.insert(QString::fromLatin1(name), c); });
  from.scheme.forEachRole([&](const char* name, const QColor& c) { add(c, target.value(QString::fromLatin1(name))); });
  add(from.tabs.indicator, to.tabs.indicator);
  add(from.tabs.selectedLabel, to.tabs.selectedLabel);
  add(from.tabs.unselectedLabel, to.tabs.unselectedLabel);
  add(from.fab.background, to.fab.background);
  add(from.fab.foreground, to.fab.foreground);
  add(from.dataTable.headingBackground, to.dataTable.headingBackground);
  add(from.dataTable.headingText, to.dataTable.headingText);
  const KugelixColors a = kugelixColorsOf(from), b = kugelixColorsOf(to);
  for (auto [x, y] : {std::pair{a.success, b.success}, {a.danger, b.danger}, {a.accent, b.accent}}) add(x, y);
  return map;
}

// A colour absent from the map comes back untouched, so an empty map changes nothing. A hit takes
// the new colour but keeps the old alpha: with #112233 mapped to #445566, #80112233 becomes
// #80445566.
QColor mapped(const QHash<QRgb, QColor>& map, const QColor& c) {
  const auto it = map.constFind(c.rgb() & 0xFFFFFF);
  if (it == map.constEnd()) return c;
  QColor out = *it;
  out.setAlpha(c.alpha());
  return out;
}

// Colours are replaced in one pass over the old sheet, so a colour just written is not looked up
// again. Were the map to swap two colours, replacing them one after the other would make both the
// same. Font sizes are scaled afterwards, in a pass over the result.
QString mappedSheet(const QHash<QRgb, QColor>& map, const QString& sheet, double textRatio) {
  // Eight digits are tried before six and read as #AARRGGBB, the order HexArgb writes back. Short
  // forms such as #fff and named colours do not match and stay as they are.
  static const QRegularExpression hex(QStringLiteral("#([0-9a-fA-F]{8}|[0-9a-fA-F]{6})\\b"));
  static const QRegularExpression px(QStringLiteral("(font-size\\s*:\\s*)(\\d+)px"));
  QString out;
  qsizetype last = 0;
  if (!map.isEmpty()) {
    for (auto it = hex.globalMatch(sheet); it.hasNext();) {
      const auto m = it.next();
      const QString digits = m.captured(1);
      QColor c(QLatin1Char('#') + digits);
      QColor n = mapped(map, c);
      out += sheet.mid(last, m.capturedStart() - last);
      // An unmapped colour keeps its exact spelling, so a sheet without old colours compares equal
      // in bringOver() and is not set again.
      out += n == c ? m.captured(0) : n.name(digits.size() == 8 ? QColor::HexArgb : QColor::HexRgb);
      last = m.capturedEnd();
    }
  }
  out += sheet.mid(last);
  if (textRatio != 1.0) {
    QString scaled;
    last = 0;
    for (auto it = px.globalMatch(out); it.hasNext();) {
      const auto m = it.next();
      // 14px at a ratio of 1.25 gives 17.5, which lround takes to 18px. The lower bound of 1 keeps
      // a tiny size from becoming 0px.
      scaled += out.mid(last, m.capturedStart() - last) + m.captured(1) +
                QString::number(std::max(1L, std::lround(m.captured(2).toInt() * textRatio))) + QStringLiteral("px");
      last = m.capturedEnd();
    }
    scaled += out.mid(last);
    out = scaled;
  }
  return out;
}

// Every entry of the tables by its text in `from`, with the table it is in.
struct Entries {
  QHash<QString, QList<const Text*>> byText;
  QHash<const Text*, const TextTable*> tableOf;
};

// One text of the old language can belong to several entries, so each key holds a list. Its order
// follows the tables, and its first entry is the fallback when nothing else decides.
Entries textsIn(Language from) {
  Entries out;
  for (const TextTable* table : allTextTables())
    for (const Text* t : *table) {
      out.byText[t->in(from)].push_back(t);
      out.tableOf.insert(t, table);
    }
  return out;
}

// The texts a widget shows that a switch puts into the new language.
QStringList textsShownBy(const QWidget* w) {
  // These texts are the votes of countAround(). translate() also handles others, such as tooltips
  // and accessible names, which cast no vote.
  QStringList out;
  if (auto* l = qobject_cast<const QLabel*>(w)) out << l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    out << QString(b->text()).replace(QLatin1String("&&"), QLatin1String("&"));
  if (auto* g = qobject_cast<const QGroupBox*>(w)) out << g->title();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) out << e->placeholderText();
  if (auto* c = qobject_cast<const QComboBox*>(w))
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  if (auto* t = qobject_cast<const QTabBar*>(w))
    for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
  return out;
}

// Looks up texts of the old language and chooses between entries by a vote. countAround() has to
// run while the widgets still show the old language, since it finds entries by that text; apply()
// therefore calls it before bringOver() touches a widget.
struct Translation {
  Entries entries;
  Language to;
  // How many texts of each table the widgets around a widget show that
  // have one translation: where one German text has two ("Spieler" as
  // "Player" and "Players"), the table its neighbours come from decides.
  QHash<const QWidget*, QHash<const TextTable*, int>> around;

  void countAround(const QList<QPointer<QWidget>>& widgets) {
    for (const auto& w : widgets) {
      if (!w) continue;
      for (const QString& s : textsShownBy(w)) {
        const auto it = entries.byText.constFind(s);
        if (s.isEmpty() || it == entries.byText.constEnd() || ambiguous(*it)) continue;
        const TextTable* table = entries.tableOf.value(it->first());
        // The vote is counted at every ancestor, so a lookup can start at the nearest group and
        // widen outwards.
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) ++around[p][table];
      }
    }
  }

  // Several entries that read the same in the new language are not ambiguous: whichever is taken,
  // the result is equal.
  bool ambiguous(const QList<const Text*>& candidates) const {
    for (const Text* t : candidates)
      if (t->in(to) != candidates.first()->in(to)) return true;
    return false;
  }

  // The text in the new language, or the text itself when no table has it.
  // `unsure` is set where the neighbours do not tell which entry it is.
  QString operator()(const QString& s, const QWidget* w = nullptr, bool* unsure = nullptr) const {
    if (s.isEmpty()) return s;
    const auto it = entries.byText.constFind(s);
    if (it == entries.byText.constEnd()) return s;
    if (!ambiguous(*it)) return it->first()->in(to);
    // The nearest ancestor with a vote for a candidate's table decides. With 3 votes for the table
    // of "Player" and 1 for that of "Players" the result is "Player"; at 2 to 2 the earlier
    // candidate is kept and `unsure` is set.
    for (const QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
      const auto votes = around.constFind(p);
      if (votes == around.constEnd()) continue;
      const Text* best = nullptr;
      int most = 0;
      bool tie = false;
      for (const Text* t : *it) {
        const int n = votes->value(entries.tableOf.value(t));
        if (n > most) {
          best = t;
          most = n;
          // A stronger candidate later in the list cancels a tie among weaker ones.
          tie = false;
        } else if (n == most && n > 0 && best && best->in(to) != t->in(to)) {
          tie = true;
        }
      }
      // The votes here are all for other tables, so the next ancestor is asked.
      if (!best) continue;
      if (tie && unsure) *unsure = true;
      return best->in(to);
    }
    if (unsure) *unsure = true;
    return it->first()->in(to);
  }
};

bool boundTo(const QWidget* w, const char* property, const QString& shown) {
  const QVariant v = w->property(property);
  return v.isValid() && v.toString() == shown;
}

void translate(QWidget* w, const Translation& translation) {
  // Setting an invalid QVariant removes the dynamic property, so guesses from an earlier switch do
  // not linger.
  w->setProperty(kUnsureTextsProperty, QVariant());
  QStringList unsure;
  const auto tr = [&](const QString& s) {
    bool guessed = false;
    const QString out = translation(s, w, &guessed);
    if (guessed) unsure << out;
    return out;
  };
  // Calls the setter only when the text differs, so a text without an entry causes no change to
  // the widget.
  auto set = [](const QString& now, const QString& next, auto apply) {
    if (next != now) apply(next);
  };
  if (boundTo(w, kBoundToolTipProperty, w->toolTip())) {
    // A kit binding puts its texts over itself.
  } else {
    set(w->toolTip(), tr(w->toolTip()), [w](const QString& s) { w->setToolTip(s); });
  }
  const QVariant bound = w->property(kBoundTextProperty);
  if (bound.isValid()) {
    const QString b = bound.toString();
    QString now;
    if (auto* l = qobject_cast<QLabel*>(w)) now = l->text();
    else if (auto* ab = qobject_cast<QAbstractButton*>(w)) now = ab->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w)) now = g->title();
    else if (auto* e = qobject_cast<QLineEdit*>(w)) now = e->placeholderText();
    else now = w->windowTitle();
    // The binding's text is still on show, so the widget is left to it. If another text has been
    // set since, it is translated like an unbound one.
    if (now == b) return;
  }
  if (auto* l = qobject_cast<QLabel*>(w)) set(l->text(), tr(l->text()), [l](const QString& s) { l->setText(s); });
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // A button shows "&&" as "&": the tables hold the shown text.
    const auto shown = [](QString s) { return s.replace(QLatin1String("&&"), QLatin1String("&")); };
    // "Save && Close" is looked up as "Save & Close", and the ampersands of the result are doubled
    // again, as a single one would mark a shortcut. A text without an entry equals its shown form,
    // so the button is not touched and keeps any shortcut mark.
    const QString next = tr(shown(b->text()));
    if (next != shown(b->text())) b->setText(QString(next).replace(QLatin1Char('&'), QLatin1String("&&")));
  }
  if (auto* e = qobject_cast<QLineEdit*>(w))
    set(e->placeholderText(), tr(e->placeholderText()), [e](const QString& s) { e->setPlaceholderText(s); });
  if (auto* e = qobject_cast<QPlainTextEdit*>(w))
    set(e->placeholderText(), tr(e->placeholderText()), [e](const QString& s) { e->setPlaceholderText(s); });
  if (auto* g = qobject_cast<QGroupBox*>(w)) set(g->title(), tr(g->title()), [g](const QString& s) { g->setTitle(s); });
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    // Items are renamed by index, so their order and the current index stay.
    for (int i = 0; i < c->count(); ++i)
      set(c->itemText(i), tr(c->itemText(i)), [c, i](const QString& s) { c->setItemText(i, s); });
    set(c->placeholderText(), tr(c->placeholderText()), [c](const QString& s) { c->setPlaceholderText(s); });
  }
  if (auto* t = qobject_cast<QTabBar*>(w))
    for (int i = 0; i < t->count(); ++i)
      set(t->tabText(i), tr(t->tabText(i)), [t, i](const QString& s) { t->setTabText(i, s); });
  set(w->accessibleName(), tr(w->accessibleName()), [w](const QString& s) { w->setAccessibleName(s); });
  if (w->isWindow()) set(w->windowTitle(), tr(w->windowTitle()), [w](const QString& s) { w->setWindowTitle(s); });
  if (!unsure.isEmpty()) w->setProperty(kUnsureTextsProperty, unsure);
}

bool isMaterialIconFont(const QFont& f) { return f.family() == QLatin1String("Material Icons"); }

// Starts at `w` itself and climbs through its parents, so a mark on a frame covers everything
// inside it. Null gives false.
bool markedUp(const QWidget* w, const char* property) {
  for (; w; w = w->parentWidget())
    if (w->property(property).toBool()) return true;
  return false;
}

// Brings one widget over: palette, style sheet, font, then texts. Empty maps, a ratio of 1.0 and a
// null `tr` each switch off their share of the work.
void bringOver(QWidget* w, const QHash<QRgb, QColor>& allColours, const QHash<QRgb, QColor>& roleColours,
               double textRatio, const Translation* tr) {
  static const QHash<QRgb, QColor> none;
  // The mark for own colours is asked first and holds for a whole subtree, while the mark for role
  // colours counts only on the widget that carries it.
  const QHash<QRgb, QColor>& colours = allColours.isEmpty() || keepsOwnColours(w)   ? none
                                       : w->property(kRoleColoursProperty).toBool() ? roleColours
                                                                                    : allColours;
  if (!colours.isEmpty() && w->testAttribute(Qt::WA_SetPalette)) {
    // A style sheet style keeps the palette a widget had when it was polished
    // and puts it back on the next style change (a new text size): polished
    // anew around the change, the widget keeps the new colours.
    QStyle* sheetStyle = w->style()->inherits("QStyleSheetStyle") ? w->style() : nullptr;
    if (sheetStyle) sheetStyle->unpolish(w);
    // Runs when this block ends, after setPalette(), so the style takes note of the new palette
    // and not the old one.
    const QScopeGuard repolish([&] {
      if (sheetStyle) sheetStyle->polish(w);
    });
    QPalette p = w->palette();
    bool changed = false;
    for (int g = 0; g < QPalette::NColorGroups; ++g)
      for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto group = QPalette::ColorGroup(g);
        const auto role = QPalette::ColorRole(r);
        // Only entries set explicitly are rewritten. Writing an inherited one would fix it on the
        // widget, which would then no longer take that role from its parent or the application.
        if (!p.isBrushSet(group, role)) continue;
        const QColor c = p.color(group, role);
        const QColor n = mapped(colours, c);
        if (n != c) {
          p.setColor(group, role, n);
          changed = true;
        }
      }
    if (changed) w->setPalette(p);
  }
  if (const QString sheet = w->styleSheet(); !sheet.isEmpty() && (!colours.isEmpty() || textRatio != 1.0) &&
                                             w->property(kKitSheetProperty).toString() != sheet) {
    const QString next = mappedSheet(colours, sheet, textRatio);
    if (next != sheet) w->setStyleSheet(next);
  }
  // A presentation frame sizes its texts itself (ThemeScope).
  if (textRatio != 1.0 && w->testAttribute(Qt::WA_SetFont) && !ThemeScope::of(w)) {
    QFont f = w->font();
    // pixelSize() is -1 for a font set in points, which the second branch scales. 13 pixels at a
    // ratio of 1.2 give 15.6, rounded to 16. Both branches leave out the icon font, so icons keep
    // their size.
    if (f.pixelSize() > 0 && !isMaterialIconFont(f)) {
      f.setPixelSize(std::max(1, int(std::lround(f.pixelSize() * textRatio))));
      w->setFont(f);
    } else if (f.pixelSize() <= 0 && f.pointSizeF() > 0 && !isMaterialIconFont(f)) {
      f.setPointSizeF(f.pointSizeF() * textRatio);
      w->setFont(f);
    }
  }
  if (tr && !markedUp(w, kOneLanguageProperty)) translate(w, *tr);
}

// Points at the change given to apply(), which must live until its notices are sent.
const AppearanceChange*& inProgress() {
  static const AppearanceChange* c = nullptr;
  return c;
}

// The number of the change being sent (each gets a new one), so that what is
// worked out for one change is not taken for the next.
int& changeSerial() {
  static int n = 0;
  return n;
}
// Counts up from 1 and is never set back, unlike changeSerial(), which returns to the outer number
// after a nested change: outer 1, inner 2, outer again 1, next change 3.
int nextChangeSerial() {
  static int n = 0;
  return ++n;
}

// Page background, text colour and the scheme's roles count; fonts and text sizes may differ.
// followedColours() relies on this to recognise a theme that differs only in its text scale.
bool sameColours(const AppThemeData& a, const AppThemeData& b) {
  if (a.pageBackground != b.pageBackground || a.textColor != b.textColor) return false;
  QList<QColor> x, y;
  a.scheme.forEachRole([&](const char*, const QColor& c) { x << c; });
  b.scheme.forEachRole([&](const char*, const QColor& c) { y << c; });
  return x == y;
}

void apply(const QList<QWidget*>& widgets, const AppearanceChange& c) {
  // Both maps stay empty when only the text size or language changes, which makes bringOver()
  // leave colours alone.
  const auto colours = c.themeChanged() ? colourMap(c.themeBefore, c.themeAfter) : QHash<QRgb, QColor>();
  const auto roleColours = c.themeChanged() ? colourMap(c.themeBefore, c.themeAfter, true) : QHash<QRgb, QColor>();
  // Setters and notices can run code that deletes widgets still in the list. Their QPointer turns
  // null and both loops skip them.
  QList<QPointer<QWidget>> all;
  all.reserve(widgets.size());
  for (QWidget* w : widgets) all.push_back(w);
  std::optional<Translation> tr;
  if (c.languageBefore != c.languageAfter) {
    tr = Translation{textsIn(c.languageBefore), c.languageAfter, {}};
    tr->countAround(all);
  }
  {
    // Ends before the notices go out, so this guard does not cover palettes a screen writes in
    // answer to them.
    const KitRestyle restyle;
    for (const auto& w : all)
      if (w) bringOver(w, colours, roleColours, c.textRatio, tr ? &*tr : nullptr);
  }
  const AppearanceChange* outer = inProgress();
  // Set only after all widgets are brought over, so a handler of the notice finds its neighbours
  // already switched.
  inProgress() = &c;
  const int outerSerial = changeSerial();
  changeSerial() = nextChangeSerial();
  for (const auto& w : all) {
    if (!w) continue;
    QEvent e(appearanceChangeEvent());
    QCoreApplication::sendEvent(w, &e);
    w->updateGeometry();
    w->update();
  }
  // Restored, not cleared: after a change applied from inside a notice handler, the widgets still
  // waiting for the outer notice must see the outer change again.
  inProgress() = outer;
  changeSerial() = outerSerial;
}

// A child of its owner, so it goes when the owner does. As an event filter it runs before the
// owner's own handler sees the notice, and returning false lets the notice travel on.
class KeptApplied : public QObject {
 public:
  KeptApplied(QWidget* owner, std::function<void()> apply) : QObject(owner), apply_(std::move(apply)) {
    owner->installEventFilter(this);
    apply_();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == appearanceChangeEvent()) apply_();
    return false;
  }

 private:
  std::function<void()> apply_;
};

// Queues the rebuild with a zero timer instead of running it inside the notice, so several notices
// before the timer fires lead to one rebuild. `rebuild` cannot count on
// appearanceChangeInProgress() still being set. With `this` as the timer's context, nothing runs
// once the owner is gone.
class AppearanceFollower : public QObject {
 public:
  AppearanceFollower(QWidget* owner, std::function<void()> rebuild) : QObject(owner), rebuild_(std::move(rebuild)) {
    owner->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == appearanceChangeEvent() && !pending_) {
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        // Cleared before the call, so a notice arriving during the rebuild queues another one.
        pending_ = false;
        if (rebuild_) rebuild_();
      });
    }
    return false;
  }

 private:
  std::function<void()> rebuild_;
  bool pending_ = false;
};

}  // namespace

QEvent::Type appearanceChangeEvent() {
  // Registered once and kept, as each registerEventType() call hands out a new number.
  static const auto type = QEvent::Type(QEvent::registerEventType());
  return type;
}

// A new text size or font alone does not count as a theme change.
bool AppearanceChange::themeChanged() const {
  bool same = themeBefore.pageBackground == themeAfter.pageBackground && themeBefore.textColor == themeAfter.textColor;
  if (!same) return true;
  QList<QColor> a, b;
  themeBefore.scheme.forEachRole([&](const char*, const QColor& c) { a << c; });
  themeAfter.scheme.forEachRole([&](const char*, const QColor& c) { b << c; });
  return a != b;
}

void applyAppearanceChange(const AppearanceChange& change) { apply(QApplication::allWidgets(), change); }

void applyAppearanceChange(QWidget* root, const AppearanceChange& change) {
  // findChildren() descends the whole tree but leaves out `root`, which is therefore added. `root`
  // must not be null.
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  apply(widgets, change);
}

// Each call adds another follower; nothing earlier is replaced, unlike keepApplied() with a slot.
void followAppearance(QWidget* owner, std::function<void()> rebuild) {
  if (owner) new AppearanceFollower(owner, std::move(rebuild));
}

void keepApplied(QWidget* owner, std::function<void()> apply, const char* slot) {
  if (!owner || !apply) return;
  if (slot) {
    const QString name = QString::fromLatin1(slot);
    // A copy of the list, because deleting a child changes the owner's own list during the loop.
    // The cast spares other children that happen to bear the same name.
    const QObjectList kids = owner->children();
    for (QObject* o : kids)
      if (o->objectName() == name && dynamic_cast<KeptApplied*>(o)) delete o;
  }
  // The earlier one is gone before this constructor runs the new `apply`, so on later notices it
  // cannot overwrite the new result.
  auto* kept = new KeptApplied(owner, std::move(apply));
  if (slot) kept->setObjectName(QString::fromLatin1(slot));
}

const AppearanceChange* appearanceChangeInProgress() { return inProgress(); }

bool keepsOwnColours(const QWidget* w) { return markedUp(w, kOwnColoursProperty); }

QColor followedColour(const QColor& kept) {
  const AppearanceChange* c = inProgress();
  if (!c || !c->themeChanged() || !kept.isValid()) return kept;
  // One map for all the pieces that ask during one change.
  static int mapFor = -1;
  static QHash<QRgb, QColor> map;
  // Serials during a change start at 1, so -1 forces the first build. A nested change has another
  // number and gets a map of its own, and the outer one is built again afterwards if asked for.
  if (mapFor != changeSerial()) {
    map = colourMap(c->themeBefore, c->themeAfter, true);
    mapFor = changeSerial();
  }
  return mapped(map, kept);
}

// Chooses the map as bringOver() does. The second cache is needed because the two maps can differ
// for the same change: pure white stays here, but follows its role in followedColour(). `w` must
// not be null.
QColor followedColourOf(const QWidget* w, const QColor& kept) {
  const AppearanceChange* c = inProgress();
  if (!c || !c->themeChanged() || !kept.isValid() || keepsOwnColours(w)) return kept;
  if (w->property(kRoleColoursProperty).toBool()) return followedColour(kept);
  static int mapFor = -1;
  static QHash<QRgb, QColor> map;
  if (mapFor != changeSerial()) {
    map = colourMap(c->themeBefore, c->themeAfter);
    mapFor = changeSerial();
  }
  return mapped(map, kept);
}

namespace {
// A count instead of a flag, since guards nest: with two alive it is 2, and when the inner one
// ends it is 1 and kitRestyling() still holds.
int& restyleDepth() {
  static int depth = 0;
  return depth;
}
}  // namespace

KitRestyle::KitRestyle() { ++restyleDepth(); }
KitRestyle::~KitRestyle() { --restyleDepth(); }
bool kitRestyling() { return restyleDepth() > 0; }

void followTheme(QWidget* owner, AppThemeData& kept) {
  // Outside a change the immediate first run gives `kept` its own value back; later notices renew
  // it through the reference.
  keepApplied(owner, [&kept] { kept = followedTheme(kept); });
}

AppThemeData followedColours(const AppThemeData& kept) {
  const AppearanceChange* c = inProgress();
  if (!c || !sameColours(kept, c->themeBefore)) return kept;
  // Takes the new theme whole, then puts back the piece's text styles and font family, so its own
  // text scale survives the switch.
  AppThemeData now = c->themeAfter;
  now.text = kept.text;
  now.fontFamily = kept.fontFamily;
  return now;
}

AppThemeData followedTheme(const AppThemeData& kept) {
  // With body text of 14 in the application and 28 in a frame, the frame's theme is returned
  // unchanged even though its colours match.
  const AppearanceChange* c = inProgress();
  // A frame's theme with a text scale of its own (ThemeScope) is not the application's.
  return c && sameColours(kept, c->themeBefore) && kept.text.bodyMedium.size == c->themeBefore.text.bodyMedium.size
             ? c->themeAfter
             : kept;
}

}  // namespace kx
