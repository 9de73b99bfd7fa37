#pragma once
// The error kinds live below the texts, which raise them too.
#include "base/errors.h"
