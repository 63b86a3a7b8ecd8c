#pragma once
// How a run steered by the driver reads its commands, the same in a window and headless: from the
// `--script` file when one is given (going on after a failed answer), else from standard input.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/automation/driver.h"

namespace App {

class ScriptRunner {
public:
    // Runs the driver on `script` or, when it is empty, on `commands`, calling `afterEach` after each
    // answer. The run's exit status: 1 when the script cannot be read or one of its answers was
    // ok:false, else 0 (commands from standard input always end with 0).
    static int Run(Driver& driver, const std::string& script, std::istream& commands,
                   const std::function<void()>& afterEach = {});
};

}  // namespace App
