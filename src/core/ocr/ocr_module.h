#pragma once
// The C entry of the text recognition module (see src/ocr_module): the
// program loads it on first use, so only plain types cross.
#ifdef __cplusplus
extern "C" {
#endif

#define KX_OCR_MODULE_EXPORT __attribute__((visibility("default")))

enum { kx_ocr_ok = 0, kx_ocr_unavailable = 1, kx_ocr_failed = 2 };

// One recognised word in reading order: its UTF-8 text (may be empty), its box
// in image pixels, and whether it begins a text line.
typedef void (*kx_ocr_word_fn)(void* context, const char* utf8, int left, int top, int right, int bottom,
                               int beginsLine);

// 1 when the engine starts with its German data.
typedef int (*kx_ocr_available_fn)(void);
// Recognises an 8-bit grey image of `dpi`, handing each word to `word`.
typedef int (*kx_ocr_words_fn)(const unsigned char* grey, int width, int height, int bytesPerLine, int dpi,
                               kx_ocr_word_fn word, void* context);

// An 8-bit grey image handed over for reading; `character` 1 reads it as a
// single character, 0 as one word.
typedef struct {
  const unsigned char* grey;
  int width, height, bytesPerLine;
  int character;
} kx_ocr_image;
// What one image of a batch reads as: its UTF-8 text and the engine's
// confidence in it, 0 to 100.
typedef void (*kx_ocr_text_fn)(void* context, int index, const char* utf8, int confidence);
// Reads each of `count` images as one word of digits only (a number written
// into a field of a form), handing each reading to `text`.
typedef int (*kx_ocr_digit_words_fn)(const kx_ocr_image* images, int count, int dpi, kx_ocr_text_fn text,
                                     void* context);

#ifdef __cplusplus
}
#endif
