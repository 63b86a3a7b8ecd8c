// The floor the game's page is measured against: the least an Emscripten GLFW page does to show a
// frame (a window, a WebGL context, one clear), reporting its first frame on the console as the game
// does. `make web-report` times both in the same browser run.
#include <GLFW/glfw3.h>
#include <emscripten.h>

#include <cstdio>

namespace {

GLFWwindow* window = nullptr;
bool reported = false;

void Frame() {
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!reported) {
        reported = true;
        std::puts("first frame drawn: minimal page");
    }
}

}  // namespace

int main() {
    if (!glfwInit()) return 1;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    window = glfwCreateWindow(390, 844, "minimal", nullptr, nullptr);
    if (!window) return 1;
    glfwMakeContextCurrent(window);
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
