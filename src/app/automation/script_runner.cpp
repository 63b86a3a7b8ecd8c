#include "app/automation/script_runner.h"

#include <cstdio>
#include <fstream>

namespace App {

int ScriptRunner::Run(Driver& driver, const std::string& script, std::istream& commands,
                      const std::function<void()>& afterEach) {
    if (script.empty()) {
        driver.Run(commands, afterEach);
        return 0;
    }
    std::ifstream file(script);
    if (!file) {
        std::fprintf(stderr, "quizrun: cannot read %s\n", script.c_str());
        return 1;
    }
    return driver.Run(file, afterEach) ? 1 : 0;
}

}  // namespace App
