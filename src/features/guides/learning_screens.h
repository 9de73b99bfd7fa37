#pragma once
// The learning mode: the modules by level with their progress, the reader
// (opening it marks the module done) and the optional quiz, whose best
// score the list shows. Progress stays on this device.
#include <QPointer>
#include <optional>
#include <vector>

#include "core/guides/learning_modules.h"
#include "shared/widgets/kit.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kx {
struct BracketRound;
struct SystemDiagram;
}  // namespace kx

namespace kx::guides {

class TapCard;

// The three modules with their figures attached, built once.
const std::vector<LearningModule>& kLearningModules();

// The figures' content: the three diagrams and the example bracket.
const SystemDiagram& overviewDiagram();
const SystemDiagram& offlineDiagram();
const SystemDiagram& resultsDiagram();
const std::vector<BracketRound>& exampleBracket();

class LearningListScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit LearningListScreen(QWidget* parent = nullptr);
  // One card per module in level order.
  const std::vector<TapCard*>& cards() const { return cards_; }
  // Reads every card's progress again.
  void rebuild();

 private:
  QWidget* column_;
  QVBoxLayout* layout_;
  std::vector<TapCard*> cards_;
};

class LearningReaderScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit LearningReaderScreen(const LearningModule& module, QWidget* parent = nullptr);
  const LearningModule& module() const { return module_; }
  QPushButton* quizButton() const { return quiz_; }
  const std::vector<QWidget*>& figures() const { return figures_; }

 private:
  const LearningModule& module_;
  QPushButton* quiz_ = nullptr;
  std::vector<QWidget*> figures_;
};

class LearningQuizScreen : public kit::Page {
  Q_OBJECT
 public:
  explicit LearningQuizScreen(const LearningModule& module, QWidget* parent = nullptr);

  // Taps option `index` of the current question (ignored after the first).
  void pick(int index);
  // "Weiter", or "Auswertung" on the last question.
  void next();

  int index() const { return index_; }
  int correct() const { return correct_; }
  std::optional<int> picked() const { return picked_; }
  bool finished() const { return finished_; }
  // The result shows the trophy (else the school cap).
  bool trophy() const;
  const std::vector<QPushButton*>& optionTiles() const { return options_; }
  QPushButton* nextButton() const { return next_; }
  QPushButton* closeButton() const { return close_; }
  QWidget* body() const { return body_; }

 private:
  void build();

  const LearningModule& module_;
  int index_ = 0;
  int correct_ = 0;
  std::optional<int> picked_;
  bool finished_ = false;
  QWidget* body_ = nullptr;
  std::vector<QPushButton*> options_;
  QPushButton* next_ = nullptr;
  QPushButton* close_ = nullptr;
};

}  // namespace kx::guides
