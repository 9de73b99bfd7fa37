#pragma once
// The learning mode's short course: three modules of rising level, each a
// page of rule blocks, figures drawn after the text and an optional quiz.
// Constant data, German only; the figures are views, so the constant modules
// carry none and the screens attach them (`withFigures`).
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/guides/tournament_systems.h"

class QWidget;

namespace kx {

struct QuizQuestion {
  const char* question;
  std::vector<const char*> options;
  int correctIndex;
  const char* explanation;  // none when null

  QString questionText() const { return QString::fromUtf8(question); }
  QString optionText(int i) const { return QString::fromUtf8(options.at(size_t(i))); }
  std::optional<QString> explanationText() const {
    return explanation ? std::optional<QString>(QString::fromUtf8(explanation)) : std::nullopt;
  }
};

// Builds a figure's view for the screen it appears in (the parent).
using LearningFigureBuilder = std::function<QWidget*(QWidget* parent)>;

struct LearningModule {
  int level;  // 0 beginner, 1 intermediate, 2 pro
  const char* id;
  const char* title;
  const char* subtitle;
  char32_t icon;  // Material icon code point
  std::vector<RuleBlock> blocks;
  std::vector<LearningFigureBuilder> figures;
  std::vector<QuizQuestion> quiz;

  QString idText() const { return QString::fromUtf8(id); }
  QString titleText() const { return QString::fromUtf8(title); }
  QString subtitleText() const { return QString::fromUtf8(subtitle); }
  // The same module with these figures.
  LearningModule withFigures(std::vector<LearningFigureBuilder> figures) const;
};

// The three modules without figures: "basics", "running", "systems".
const std::vector<LearningModule>& learningModuleContents();

}  // namespace kx
