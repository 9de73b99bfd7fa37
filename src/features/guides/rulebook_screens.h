#pragma once
// The rulebook: the list of its eight entries and the reader, a page built
// for long reading whose text size, line spacing and page colour the reader
// adjusts (the comfort sheet) and which every later reader opens with.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "core/guides/rulebook_reading.h"
#include "core/guides/rulebooks.h"
#include "shared/widgets/kit.h"
#include "shared/widgets/app_dialog.h"

class QLabel;
class QLayout;
class QScrollArea;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace kx {
class SegmentedChoice;
}

namespace kx::guides {

class TapCard;

// Makes the page's back button close the page itself (pushed as it is, not
// inside a host widget).
void backClosesPage(kit::Page* page);

// Empties a layout at once: its widgets leave the tree now and are deleted later.
void clearLayout(QLayout* layout);

class RulebookListScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit RulebookListScreen(const std::vector<Rulebook>& rulebooks, QWidget* parent = nullptr);
  const std::vector<TapCard*>& cards() const { return cards_; }

 private:
  void open(const Rulebook& rulebook);
  std::vector<TapCard*> cards_;
};

class RulebookComfortSheet;

class RulebookReaderScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit RulebookReaderScreen(const Rulebook& rulebook, QWidget* parent = nullptr);

  const Rulebook& rulebook() const { return rulebook_; }
  const ReadingSettings& settings() const { return settings_; }
  bool loaded() const { return loaded_; }
  // 17 × the font scale.
  double baseSize() const;
  QColor pageColor() const;

  // Steps the text size by `delta` within its range; nothing at a bound.
  void bumpFont(double delta);
  // Runs `change` on the settings, rebuilds the page and saves them.
  void apply(const std::function<void(ReadingSettings&)>& change);
  // Opens the comfort sheet (and answers it, for tests).
  RulebookComfortSheet* openComfort();

  QToolButton* smallerButton() const { return smaller_; }
  QToolButton* largerButton() const { return larger_; }
  QToolButton* comfortButton() const { return comfort_; }
  QWidget* content() const { return content_; }

 private:
  void buildContent();
  void updateButtons();

  const Rulebook& rulebook_;
  ReadingSettings settings_;
  bool loaded_ = false;
  QToolButton* smaller_;
  QToolButton* larger_;
  QToolButton* comfort_;
  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QPointer<RulebookComfortSheet> sheet_;
};

// The bottom sheet with the text size and line spacing sliders and the page
// colour choice; every change goes straight to the reader.
class RulebookComfortSheet : public AppDialog {
  Q_OBJECT
 public:
  explicit RulebookComfortSheet(RulebookReaderScreen& reader);

  QSlider* fontSlider() const { return font_; }
  QSlider* lineSlider() const { return line_; }
  QLabel* percentLabel() const { return percent_; }
  SegmentedChoice* backgroundChoice() const { return choice_; }
  // Shows the reader's current values.
  void refresh();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  RulebookReaderScreen& reader_;
  QSlider* font_;
  QSlider* line_;
  QLabel* percent_;
  QWidget* choiceHost_;
  SegmentedChoice* choice_ = nullptr;
};

// "130 %" for 1.3.
QString fontScalePercent(double fontScale);

}  // namespace kx::guides
