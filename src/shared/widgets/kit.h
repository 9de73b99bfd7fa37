#pragma once
// The one kit of screen pieces: the page with its app bar, buttons and
// chips, the dialog frame and confirmation on AppDialog, the pickers, the
// lazy column, the rebuild scheduler, form blocks and fields, the icon code
// points and the theme access (kit::theme()).
#include "shared/widgets/icons.h"
#include "shared/widgets/kit_blocks.h"
#include "shared/widgets/kit_buttons.h"
#include "shared/widgets/kit_fields.h"
#include "shared/widgets/kit_page.h"
