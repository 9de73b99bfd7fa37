#pragma once
// The explanation of the Ostbayerisch system: a titled dialog of a few
// paragraphs (the explanation is German in every language).
class QWidget;

namespace kx {

// Opens the dialog and returns at once.
void showOstbayerischInfo(QWidget* parent);
// The explanation's body (for tests and pictures).
QWidget* buildOstbayerischInfoBody();

}  // namespace kx
