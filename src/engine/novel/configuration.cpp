#include "engine/novel/configuration.h"

#include "engine/core/immortal.h"

namespace engine::novel {

const std::vector<Configuration::Kind>& Configuration::Kinds() { return Immortal<std::vector<Kind>>(); }

void Configuration::AddKind(Kind kind) { Immortal<std::vector<Kind>>().push_back(kind); }

}  // namespace engine::novel
