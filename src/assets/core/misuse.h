#pragma once

#include <stdexcept>

namespace assets {

/// For misuse that correct callers cannot cause.
[[noreturn]] inline void ShouldNeverGetHere() { throw std::logic_error("Should never get here !"); }

}  // namespace assets
