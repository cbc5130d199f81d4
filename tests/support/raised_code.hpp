#pragma once

#include <functional>

#include "machine/services/errors.hpp"

namespace zuduzoze::testing {

// The code of the error the operation raised, or 0 when it raised none.
inline int raisedCode(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const RaisedError& error) {
        return error.code;
    }
    return 0;
}

}  // namespace zuduzoze::testing
