// The game's entry point in the browser.
#include <emscripten.h>

#include <string>

#include "app/web/web_app.h"

extern "C" {

// Called by the page as window.quizrun.driver(line).
EMSCRIPTEN_KEEPALIVE const char* quizrun_driver(const char* line) {
    static std::string answer;
    answer = App::WebApp::Drive(line ? line : "");
    return answer.c_str();
}

}  // extern "C"

int main() { return App::WebApp::Run(); }
