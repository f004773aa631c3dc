#pragma once

#include "core/UserConfig.h"

namespace qs {

// The loaded balance configuration, or the defaults when none is published (a tank built
// outside a started game must not dereference nothing).
inline const UserConfig& Balance() {
    static const UserConfig defaults;
    const UserConfig* config = UserConfig::Instance();
    return config ? *config : defaults;
}

}  // namespace qs
