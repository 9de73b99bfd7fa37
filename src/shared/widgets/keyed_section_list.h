#pragma once
// A column of keyed sections inside a scroll area. A section is built only
// when it comes within reach of the visible part (a placeholder of its
// estimated height stands in meanwhile), and an update keeps every built
// section whose key and signature are unchanged. A long list then costs the
// widgets on screen, and a change costs the sections it touched.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace kx {

struct KeyedSection {
  QString key;           // identity across updates
  size_t signature = 0;  // the same value keeps the built widget
  int shape = 0;         // sections of one shape share a height estimate
  // Made with the given parent: a finished tree joining a parent later
  // would be restyled as a whole.
  std::function<QWidget*(QWidget* parent)> build;
};

class KeyedSectionList : public QWidget {
  Q_OBJECT
 public:
  explicit KeyedSectionList(QScrollArea* area, QWidget* parent = nullptr);
  ~KeyedSectionList() override;

  void setSections(std::vector<KeyedSection> sections);
  // Builds the sections within reach of the visible part.
  void fillVisible();
  // Builds every section (printing, pictures of the whole list).
  void buildAll();
  // While frozen nothing is built (the data behind the builders is stale).
  void setFrozen(bool on);
  void setSpacing(int px);

  int sectionCount() const { return int(slots_.size()); }
  int builtCount() const;
  // The built widget of a section; null while it is a placeholder.
  QWidget* sectionWidget(int index) const;
  // Builds one section now wherever it lies; answers its widget.
  QWidget* ensureBuilt(int index);
  int indexOf(const QString& key) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  struct Slot {
    QString key;
    size_t signature = 0;
    int shape = 0;
    std::function<QWidget*(QWidget*)> build;
    QWidget* holder = nullptr;
    QPointer<QWidget> content;
  };
  void build(Slot& s);
  void clear(Slot& s);
  // The keyboard focus in a section that an update builds anew goes to the
  // control of the same name in the section of the same key (or the one now
  // in its place), instead of running on to what follows the list.
  struct FocusSpot {
    QString key;
    int index = -1;   // of the section
    QString control;  // object name of the focused control
    int ordinal = 0;  // among the section's controls of that name
    QPointer<QWidget> was;
  };
  FocusSpot focusSpot() const;
  void restoreFocus();
  int estimate(int shape) const;
  int offsetInArea() const;
  void scheduleFill();
  // The area while it is one: as its content this list gets the viewport's
  // last events while the area is half torn down.
  QScrollArea* area() const;

  QPointer<QObject> area_;
  QVBoxLayout* column_;
  std::vector<Slot> slots_;
  QHash<int, int> heights_;  // measured per shape
  int lastHeight_ = 0;
  bool frozen_ = false;
  bool fillScheduled_ = false;
  FocusSpot pendingFocus_;
};

}  // namespace kx
