#include "app/web/web_canvas.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

EM_JS(double, quizrun_canvas_left, (), {
    var canvas = document.getElementById("canvas");
    return canvas ? canvas.getBoundingClientRect().left : 0;
});
EM_JS(double, quizrun_canvas_top, (), {
    var canvas = document.getElementById("canvas");
    return canvas ? canvas.getBoundingClientRect().top : 0;
});

}  // namespace

namespace App {

bool WebCanvas::Fit() {
    double w = 0.0, h = 0.0;
    emscripten_get_element_css_size(kSelector, &w, &h);
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
    const int pw = std::max(1, static_cast<int>(std::lround(w * ratio)));
    const int ph = std::max(1, static_cast<int>(std::lround(h * ratio)));
    cssWidth = w;
    cssHeight = h;
    cssLeft = quizrun_canvas_left();
    cssTop = quizrun_canvas_top();
    if (pw == pixelWidth && ph == pixelHeight) return false;
    pixelWidth = pw;
    pixelHeight = ph;
    emscripten_set_canvas_element_size(kSelector, pw, ph);
    return true;
}

PlayArea::Point WebCanvas::ToPlayArea(double clientX, double clientY) const {
    return PlayArea::Map(clientX - cssLeft, clientY - cssTop, cssWidth, cssHeight, pixelWidth, pixelHeight);
}

}  // namespace App
