#pragma once
// Timestamps live below the texts, which write dates for people.
#include "base/timestamp.h"
