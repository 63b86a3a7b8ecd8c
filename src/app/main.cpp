// quizrun's entry point: the headless game steered by the automation driver.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/driver.h"
#include "app/game_setup.h"
#include "app/options.h"
#include "platform/resources.h"
#include "tools/content_checker.h"

namespace {

// Reads one line of `input` into `line`, keeping at most one byte past the driver's line limit (the
// driver refuses the line by its length; the rest of it is read and dropped, never held in memory).
bool ReadLine(std::istream& input, std::string& line) {
    line.clear();
    std::streambuf* in = input.rdbuf();
    bool any = false;
    for (;;) {
        const int ch = in->sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            input.setstate(std::ios::eofbit);
            return any;
        }
        any = true;
        if (ch == '\n') return true;
        if (line.size() <= App::Driver::kMaxLineBytes) line.push_back(static_cast<char>(ch));
    }
}

// Answers every command of `input`; returns whether any answer was ok:false.
bool RunCommands(std::istream& input, App::Driver& driver) {
    bool anyFailed = false;
    std::string line;
    while (!driver.quitRequested() && ReadLine(input, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::string answer = driver.HandleLine(line);
        if (answer.rfind("{\"ok\":false", 0) == 0) anyFailed = true;
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    return anyFailed;
}

}  // namespace

int main(int argc, char** argv) {
    App::Options options;
    if (auto exitCode = App::ParseOptions(argc, argv, options)) return *exitCode;
    if (options.lint) {
        if (options.assets.empty()) options.assets = App::GameSetup::DefaultAssets(argv[0]);
        return Tools::ContentChecker::Run(options.assets, std::cout);
    }
    if (!options.headless) {
        std::fprintf(stderr, "quizrun: the desktop window is not part of this build yet; run with --headless\n");
        return 2;
    }
    if (options.assets.empty()) options.assets = App::GameSetup::DefaultAssets(argv[0]);
    if (!App::GameSetup::Configure(options)) return 1;
    App::GameSetup::Boot();

    App::Driver driver(options.dt);
    bool anyFailed = false;
    if (!options.script.empty()) {
        std::ifstream script(options.script);
        if (!script) {
            std::fprintf(stderr, "quizrun: cannot read %s\n", options.script.c_str());
            return 1;
        }
        anyFailed = RunCommands(script, driver);
    } else {
        RunCommands(std::cin, driver);
    }
    App::GameSetup::Shutdown();
    return !options.script.empty() && anyFailed ? 1 : 0;
}
