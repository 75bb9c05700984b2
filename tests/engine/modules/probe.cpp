/*
 * Defines the answer that the dependent module asks for, and logs once when its static constant is
 * initialized.
 */
#include "engine/core/log.h"

const char* ProbeAnswer() { return "the probe's answer"; }

static const bool kHasRun = (engine::Log::Info("the probe has run"), true);
