#pragma once
// One user-visible text in its three languages, written side by side.
//
// Texts are grouped in tables, one header per area under l10n/texts/:
/*
 *   #define KX_MY_AREA_TEXTS(T)                                   \
 *     T(saveButton, "Speichern", "Save", "Enregistrer")           \
 *     T(cancelButton, "Abbrechen", "Cancel", "Annuler")
 *   KX_TEXT_TABLE(myArea, KX_MY_AREA_TEXTS)
 */
// which declares kx::texts::myArea::saveButton (a Text) and the table
// kx::texts::myArea::table listing all of them. Register the table once in
// l10n/text_tables.cpp; the l10n tests then check every text in every table.
#include <QString>
#include <array>
#include <cstddef>

namespace kx {

enum class Language { de, en, fr };

struct Text {
  const char* key;
  const char* de;
  const char* en;
  const char* fr;

  const char* raw(Language lang) const {
    switch (lang) {
      case Language::en: return en;
      case Language::fr: return fr;
      case Language::de: break;
    }
    return de;
  }
  QString in(Language lang) const { return QString::fromUtf8(raw(lang)); }
};

struct TextTable {
  const char* area;
  const Text* const* texts;
  std::size_t count;

  const Text* const* begin() const { return texts; }
  const Text* const* end() const { return texts + count; }
};

}  // namespace kx

#define KX_TEXT_DECLARE_(name, de, en, fr) inline constexpr ::kx::Text name{#name, de, en, fr};
#define KX_TEXT_POINTER_(name, de, en, fr) &name,
#define KX_TEXT_TABLE(area, LIST)                                             \
  namespace kx::texts::area {                                                 \
  LIST(KX_TEXT_DECLARE_)                                                      \
  inline constexpr const ::kx::Text* entries[] = {LIST(KX_TEXT_POINTER_)};    \
  inline constexpr ::kx::TextTable table{#area, entries, std::size(entries)}; \
  }
