// The text recognition library behind a small C entry, built as a module of
// its own: the program loads it (and the thirty-odd libraries it pulls in)
// on the first scan instead of at every start. Plain types only cross over.
#include <dlfcn.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>

#include "core/ocr/ocr_module.h"

namespace {

// The engine's parallel loops wait by spinning: beside a busy user interface
// (or other programs) on two cores one recognition took minutes instead of a
// second. One thread per recognition keeps it quick and the screen live. The
// runtime comes with the engine's library, so it is looked up, not linked.
void singleThreadedRecognition() {
  using SetLevels = void (*)(int);
  static const auto set = [] {
    void* f = dlsym(RTLD_DEFAULT, "omp_set_max_active_levels");
    if (!f)
      if (void* omp = dlopen("libgomp.so.1", RTLD_LAZY | RTLD_NOLOAD)) f = dlsym(omp, "omp_set_max_active_levels");
    return reinterpret_cast<SetLevels>(f);
  }();
  // No level of parallel loops is active, whatever thread count a loop asks for.
  if (set) set(0);
}

// German covers the sheets' names and words; a second language doubles the time.
std::unique_ptr<tesseract::TessBaseAPI> makeApi() {
  singleThreadedRecognition();
  auto api = std::make_unique<tesseract::TessBaseAPI>();
  if (api->Init(nullptr, "deu") == 0) return api;
  return nullptr;
}

}  // namespace

extern "C" {

KX_OCR_MODULE_EXPORT int kx_ocr_available() {
  tesseract::TessBaseAPI api;
  const bool loaded = api.Init(nullptr, "deu") == 0;
  api.End();
  return loaded ? 1 : 0;
}

KX_OCR_MODULE_EXPORT int kx_ocr_words(const unsigned char* grey, int width, int height, int bytesPerLine, int dpi,
                                      kx_ocr_word_fn word, void* context) {
  try {
    auto api = makeApi();
    if (!api) return kx_ocr_unavailable;
    api->SetPageSegMode(tesseract::PSM_AUTO);
    api->SetImage(grey, width, height, 1, bytesPerLine);
    api->SetSourceResolution(dpi);
    if (api->Recognize(nullptr) != 0) return kx_ocr_failed;
    std::unique_ptr<tesseract::ResultIterator> it(api->GetIterator());
    if (it && !it->Empty(tesseract::RIL_WORD)) {
      do {
        const int lineStart = it->IsAtBeginningOf(tesseract::RIL_TEXTLINE) ? 1 : 0;
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        int l = 0, t = 0, r = 0, b = 0;
        if (text) it->BoundingBox(tesseract::RIL_WORD, &l, &t, &r, &b);
        // A word without text still tells where a line begins.
        word(context, text ? text.get() : "", l, t, r, b, lineStart);
      } while (it->Next(tesseract::RIL_WORD));
    }
    api->End();
    return kx_ocr_ok;
  } catch (...) {
    return kx_ocr_failed;  // nothing may unwind into the program across the C entry
  }
}

KX_OCR_MODULE_EXPORT int kx_ocr_digit_words(const kx_ocr_image* images, int count, int dpi, kx_ocr_text_fn text,
                                            void* context) {
  try {
    auto api = makeApi();
    if (!api) return kx_ocr_unavailable;
    // A field holds one number: read as one word, and only as digits, the
    // engine neither drops a lone digit as a speck nor takes it for a letter.
    api->SetVariable("tessedit_char_whitelist", "0123456789");
    for (int i = 0; i < count; ++i) {
      const kx_ocr_image& image = images[i];
      api->SetPageSegMode(image.character ? tesseract::PSM_SINGLE_CHAR : tesseract::PSM_SINGLE_WORD);
      api->SetImage(image.grey, image.width, image.height, 1, image.bytesPerLine);
      api->SetSourceResolution(dpi);
      std::unique_ptr<char[]> utf8(api->GetUTF8Text());
      text(context, i, utf8 ? utf8.get() : "", api->MeanTextConf());
    }
    api->End();
    return kx_ocr_ok;
  } catch (...) {
    return kx_ocr_failed;
  }
}

}  // extern "C"
