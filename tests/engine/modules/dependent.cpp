/*
 * Logs the answer of a function that another module defines, as soon as its static constant is
 * initialized.
 */
#include "engine/core/log.h"

const char* ProbeAnswer();

static const bool kHasRun = (engine::Log::Info(ProbeAnswer()), true);
