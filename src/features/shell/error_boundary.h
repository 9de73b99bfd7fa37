#pragma once
// The error boundary moved to the kit; this path stays until every caller uses it.
#include "shared/widgets/error_boundary.h"
