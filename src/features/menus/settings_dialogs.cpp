/*
 * Builds the small settings dialogs and writes the picked value back through the controller passed
 * in. A choice menu reads the current value, turns the possible values into rows with string ids
 * and hands them to runChoice, whose callback maps the id back and calls the setter only on a
 * difference. The display menu is a first level that opens the theme, text size or language menu.
 * The voice menu works apart: a service from a replaceable factory lists the voices and plays
 * samples, and nothing is stored before Save. Callbacks hold their controllers by QPointer, so one
 * destroyed while a dialog is open is skipped.
 */
#include "features/menus/settings_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/tokens.h"
#include "features/menus/account_menu_model.h"
#include "shared/widgets/choice_dialog.h"
#include "shared/navigation/screen_host.h"
#include "l10n/app_localizations.h"
#include "l10n/texts/home_texts.h"
#include "shared/style/app_style.h"
#include "shared/style/style_sheet.h"
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_buttons.h"

namespace kx::menus {

namespace tx = texts::home;

namespace {
using kit::l10n;

// Fills the fields each row here needs; subtitle, chevron and enabled keep their defaults until a
// caller changes them on the finished row.
MenuEntry option(QString value, QString label, char32_t icon, bool checked) {
  MenuEntry e;
  e.value = std::move(value);
  e.label = std::move(label);
  e.icon = icon;
  e.checked = checked;
  return e;
}

// There is no default branch, so a compiler can warn when a new appearance has no case. The system
// value leaves the switch and shares the final return.
char32_t appearanceIcon(AppAppearance a) {
  switch (a) {
    case AppAppearance::light: return kit::icons::sunny;
    case AppAppearance::dark: return kit::icons::moon;
    case AppAppearance::dunkel2: return kit::icons::moonCrescent;
    case AppAppearance::system: break;
  }
  return kit::icons::brightnessAuto;
}

// Caps the minimum height the voice list asks for, not the height it may reach in a larger dialog.
constexpr int kVoiceListMaxHeight = 360;
}  // namespace

void showThemeMenu(QWidget* from, ThemeModeController& theme) {
  const auto& l = l10n();
  const AppAppearance current = theme.appearance();
  std::vector<MenuEntry> opts;
  // The order of this list is the order of the rows. The name given as id must be one that
  // appAppearanceFromName can read back.
  for (AppAppearance a : {AppAppearance::system, AppAppearance::light, AppAppearance::dark, AppAppearance::dunkel2})
    opts.push_back(option(appAppearanceName(a), themeModeLabel(l, a), appearanceIcon(a), a == current));
  QPointer<ThemeModeController> ctl(&theme);
  runChoice(from, new ChoiceDialog(l(tx::appearance), optionsOf(opts)), [ctl, current](std::optional<QString> v) {
    // An empty result means that nothing was picked, so the stored value stays as it is.
    if (!v || !ctl) return;
    const AppAppearance chosen = appAppearanceFromName(*v);
    if (chosen != current) ctl->setAppearance(chosen);
  });
}

void showFontSizeMenu(QWidget* from, AppFontScaleController& font) {
  const auto& l = l10n();
  const AppFontSize current = font.size();
  std::vector<ChoiceOption> opts;
  // The options are built directly instead of through optionsOf, because each row also carries the
  // factor of its own text size.
  for (AppFontSize s : {AppFontSize::small, AppFontSize::normal, AppFontSize::large, AppFontSize::extraLarge})
    opts.push_back({option(appFontSizeName(s), fontSizeLabel(l, s), 0, s == current), appFontSizeFactor(s)});
  QPointer<AppFontScaleController> ctl(&font);
  runChoice(from, new ChoiceDialog(l(tx::textSize), std::move(opts)), [ctl, current](std::optional<QString> v) {
    if (!v || !ctl) return;
    const AppFontSize chosen = appFontSizeFromName(*v);
    if (chosen != current) ctl->setSize(chosen);
  });
}

void showLanguageMenu(QWidget* from, LocaleController& locale) {
  const auto& l = l10n();
  const QString current = locale.languageCode();
  std::vector<MenuEntry> opts;
  // The code serves as row id, as input for the label and later as the argument of QLocale. If the
  // current language is none of these three, no row is marked.
  for (const char* code : {"de", "en", "fr"}) {
    const QString c = QString::fromLatin1(code);
    opts.push_back(option(c, languageLabel(c), kit::icons::language, c == current));
  }
  QPointer<LocaleController> ctl(&locale);
  runChoice(from, new ChoiceDialog(l(tx::language), optionsOf(opts)), [ctl, current](std::optional<QString> v) {
    if (!v || !ctl || *v == current) return;
    // A bare code such as "fr" leaves the choice of territory to QLocale.
    ctl->setLocale(QLocale(*v));
  });
}

void showDisplaySettingsMenu(QWidget* from, ThemeModeController& theme, AppFontScaleController& font,
                             LocaleController& locale) {
  const auto& l = l10n();
  const QString code = locale.languageCode();
  std::vector<MenuEntry> rows{
      option(QStringLiteral("theme"), l(tx::appearance), appearanceIcon(theme.appearance()), false),
      option(QStringLiteral("fontSize"), l(tx::textSize), kit::icons::textFields, false),
      option(QStringLiteral("language"), l(tx::language), kit::icons::language, false)};
  // These indexes follow the order of the rows above, so a reordered list needs its subtitles
  // moved too. The values are those at the time of opening.
  rows[0].subtitle = themeModeLabel(l, theme.appearance());
  rows[1].subtitle = fontSizeLabel(l, font.size());
  rows[2].subtitle = languageLabel(code);
  for (auto& r : rows) r.chevron = true;
  QPointer<QWidget> opener(from);
  QPointer<ThemeModeController> t(&theme);
  QPointer<AppFontScaleController> f(&font);
  QPointer<LocaleController> lc(&locale);
  // The second-level dialog opens after this one has closed.
  runChoice(from, new ChoiceDialog(l(tx::menuDisplay), optionsOf(rows)), [opener, t, f, lc](std::optional<QString> v) {
    // The opener is tested as well, because it becomes the parent of the second dialog.
    if (!v || !opener) return;
    // The ids exclude each other, so one menu opens at the most. A controller that is gone makes
    // just its own row do nothing.
    if (*v == QLatin1String("theme") && t) showThemeMenu(opener, *t);
    if (*v == QLatin1String("fontSize") && f) showFontSizeMenu(opener, *f);
    if (*v == QLatin1String("language") && lc) showLanguageMenu(opener, *lc);
  });
}

void showStyleMenu(QWidget* from, UiStyleController& style) {
  const auto& l = l10n();
  const UiStyle current = style.style();
  std::vector<MenuEntry> opts{option(QStringLiteral("material"), styleLabel(l, UiStyle::material), kit::icons::gridAlt,
                                     current == UiStyle::material),
                              option(QStringLiteral("cupertino"), styleLabel(l, UiStyle::cupertino),
                                     kit::icons::phoneIphone, current == UiStyle::cupertino)};
  QPointer<UiStyleController> ctl(&style);
  runChoice(from, new ChoiceDialog(l(tx::menuStyle), optionsOf(opts)), [ctl, current](std::optional<QString> v) {
    if (!v || !ctl) return;
    // With two rows, whatever is not "cupertino" counts as material. A third style needs its own
    // branch here, or picking it would store material.
    const UiStyle chosen = *v == QLatin1String("cupertino") ? UiStyle::cupertino : UiStyle::material;
    if (chosen != current) ctl->setStyle(chosen);
  });
}

void showOcrEngineMenu(QWidget* from, OcrEngineController& ocr) {
  const auto& l = l10n();
  const OcrEnginePref current = ocr.pref();
  std::vector<MenuEntry> opts{option(ocrEnginePrefName(OcrEnginePref::automatic), l(tx::ocrAuto),
                                     kit::icons::brightnessAuto, current == OcrEnginePref::automatic),
                              option(ocrEnginePrefName(OcrEnginePref::onDevice), l(tx::ocrOnDevice),
                                     kit::icons::phoneIphone, current == OcrEnginePref::onDevice),
                              option(ocrEnginePrefName(OcrEnginePref::cloud), l(tx::ocrCloud), kit::icons::cloud,
                                     current == OcrEnginePref::cloud)};
  // Only the automatic choice exists in this build.
  opts[1].enabled = false;
  // The checked flags set above stay, so a stored onDevice or cloud preference still carries its
  // mark although its row is disabled.
  opts[2].enabled = false;
  QPointer<OcrEngineController> ctl(&ocr);
  runChoice(from,
            new ChoiceDialog(l(tx::ocrTitle), optionsOf(opts), l(tx::ocrNote), ChoiceDialog::NotePlace::belowOptions),
            [ctl, current](std::optional<QString> v) {
              if (!v || !ctl) return;
              // The id is read back by name instead of being taken for automatic, so the callback
              // need not change when another row is enabled.
              const OcrEnginePref chosen = ocrEnginePrefFromName(*v);
              if (chosen != current) ctl->setPref(chosen);
            });
}

// ---- voice ----

std::vector<Voice> germanVoices(const std::vector<Voice>& all) {
  std::vector<Voice> out;
  for (const auto& v : all) {
    // A prefix test, so "de-DE", "de_AT" and "DE" pass while "en-US" does not.
    if (!v.locale.startsWith(QLatin1String("de"), Qt::CaseInsensitive)) continue;
    // The first voice of a name wins together with its locale: "Anna" de-DE followed by "Anna"
    // de-AT keeps de-DE. The comparison minds letter case, so "anna" would stay as a second voice.
    const bool dup = std::any_of(out.begin(), out.end(), [&](const Voice& o) { return o.name == v.name; });
    if (!dup) out.push_back(v);
  }
  // Stable, so names that differ only in letter case keep the order in which the service listed
  // them.
  std::stable_sort(out.begin(), out.end(),
                   [](const Voice& a, const Voice& b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
  return out;
}

namespace {
// Gives the dialog an object to call when no engine is set, which spares it a null test before
// speak and stop.
class NoVoices : public VoiceService {
 public:
  std::vector<Voice> voices() override { return {}; }
  void speak(const QString&, const std::optional<Voice>&) override {}
  void stop() override {}
};

// The static is created at the first call and returned by reference, so setVoiceServiceFactory can
// assign to it.
VoiceServiceFactory& voiceFactory() {
  static VoiceServiceFactory f = [] { return std::make_unique<NoVoices>(); };
  return f;
}

// The list of voices with radio marks, sample buttons, Cancel and Save.
class VoiceDialog : public AppDialog {
 public:
  VoiceDialog(const std::vector<Voice>& voices, std::optional<QString> selectedName,
              std::optional<QString> selectedLocale, VoiceService* service)
      : selectedName_(std::move(selectedName)), selectedLocale_(std::move(selectedLocale)), service_(service) {
    const auto& l = l10n();
    setObjectName(QStringLiteral("VoiceDialog"));
    setTitle(l(tx::voiceTitle));
    // Without voices there is no default row either. The selection then stays as it was passed in,
    // so Save finds no difference to the stored one.
    if (voices.empty()) {
      setMessage(l(tx::voiceNone))->setObjectName(QStringLiteral("NoVoices"));
    } else {
      auto* list = new QWidget;
      auto* col = new QVBoxLayout(list);
      col->setContentsMargins(0, 0, 0, 0);
      // No voice means the name is empty too, so this row is checked when no voice name is stored.
      addRow(list, col, l(tx::voiceDefault), {}, std::nullopt);
      auto* line = new QFrame(list);
      line->setFrameShape(QFrame::HLine);
      col->addWidget(line);
      for (const auto& v : voices) addRow(list, col, v.name, v.locale, v);
      auto* scroll = new QScrollArea;
      scroll->setWidgetResizable(true);
      scroll->setFrameShape(QFrame::NoFrame);
      scroll->setWidget(list);
      scroll->setMinimumWidth(list->sizeHint().width() + Spacing::xl);
      // A list 200 high asks for 200; one 900 high asks for 360 and scrolls.
      scroll->setMinimumHeight(std::min(list->sizeHint().height(), kVoiceListMaxHeight));
      setBody(scroll);
    }
    addButton(l(tx::cancel), Button::plain)->setObjectName(QStringLiteral("CancelButton"));
    addButton(l(tx::save), Button::primary)->setObjectName(QStringLiteral("SaveButton"));
  }
  const std::optional<QString>& selectedName() const { return selectedName_; }
  const std::optional<QString>& selectedLocale() const { return selectedLocale_; }

 private:
  void addRow(QWidget* list, QVBoxLayout* col, const QString& title, const QString& subtitle,
              std::optional<Voice> voice) {
    const auto& l = l10n();
    auto* row = new QHBoxLayout;
    auto* radio = new QRadioButton(subtitle.isEmpty() ? title : title + QStringLiteral("\n") + subtitle, list);
    const std::optional<QString> name = voice ? std::optional<QString>(voice->name) : std::nullopt;
    // Only the name is compared. germanVoices lists each name once, so one voice at the most
    // matches; a stored voice that is no longer listed leaves all rows unchecked.
    radio->setChecked(name == selectedName_);
    // Exclusion works among buttons with the same parent widget, which is why every radio button
    // is a child of the list and not of its row.
    radio->setAutoExclusive(true);
    // The clicked signal does not fire for setChecked, so building the dialog plays nothing. It
    // does fire for a row already checked, which plays the sample again.
    connect(radio, &QRadioButton::clicked, list, [this, voice, name] {
      selectedName_ = name;
      selectedLocale_ = voice ? std::optional<QString>(voice->locale) : std::nullopt;
      play(voice);
    });
    row->addWidget(radio, 1);
    auto* sample = kit::makeIconButton(kit::icons::volumeUp, l(tx::voiceSample),
                                       {.parent = list, .size = 20, .look = kit::IconButtonLook::text});
    // Plays the voice without selecting it.
    connect(sample, &QToolButton::clicked, list, [this, voice] { play(voice); });
    row->addWidget(sample);
    col->addLayout(row);
  }
  void play(const std::optional<Voice>& v) {
    // Stops the previous sample first, so that quick clicks do not leave two running. An empty
    // voice goes on to the service as it is.
    service_->stop();
    service_->speak(l10n()(tx::voiceSampleText), v);
  }
  // Both are empty for the default voice, and a click on a row sets both together.
  std::optional<QString> selectedName_, selectedLocale_;
  // Not owned. The result callback in showTtsVoiceMenu holds the shared_ptr that keeps it alive.
  VoiceService* service_;
};
}  // namespace

void setVoiceServiceFactory(VoiceServiceFactory f) {
  // An empty function brings back the service without voices; calling an empty std::function would
  // throw.
  voiceFactory() = f ? std::move(f) : VoiceServiceFactory([] { return std::make_unique<NoVoices>(); });
}

void showTtsVoiceMenu(QWidget* from, TtsVoiceController& voice) {
  // Shared, so that the result callback can hold a copy beside the raw pointer in the dialog.
  std::shared_ptr<VoiceService> service = voiceFactory()();
  // Taken before the voices are listed and tested after it, so the dialog is not opened over a
  // widget destroyed during that call.
  QPointer<QWidget> opener(from);
  const auto voices = germanVoices(service->voices());
  if (!opener) return;  // released with `service`
  auto* dlg = new VoiceDialog(voices, voice.voiceName(), voice.voiceLocale(), service.get());
  QPointer<VoiceDialog> d(dlg);
  QPointer<TtsVoiceController> ctl(&voice);
  nav::screenHost().showDialog(from, dlg, [d, ctl, service](int result) {
    // Runs for every result, so a sample does not play on after Cancel.
    service->stop();
    // The selection is read from the dialog itself, so the dialog must still exist here.
    if (result != QDialog::Accepted || !d || !ctl) return;
    // Saving the selection that is already stored writes nothing.
    if (d->selectedName() == ctl->voiceName() && d->selectedLocale() == ctl->voiceLocale()) return;
    ctl->setVoice(d->selectedName(), d->selectedLocale());
  });
}

}  // namespace kx::menus
