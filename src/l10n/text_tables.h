#pragma once
// Every text table of the application, for checks that walk all texts.
#include <vector>

#include "l10n/text.h"

namespace kx {

const std::vector<const TextTable*>& allTextTables();

}  // namespace kx
