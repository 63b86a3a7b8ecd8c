#include "app/web/web_input.h"

#include <emscripten/html5.h>

#include "app/front_end/key_table.h"
#include "app/web/web_canvas.h"

namespace App {

struct WebInputCallbacks {
    static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* data) {
        auto* self = static_cast<WebInput*>(data);
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
                if (self->touchId >= 0 || self->mouseDown) continue;
                self->touchId = t.identifier;
                self->Press(t.clientX, t.clientY);
            } else if (t.identifier == self->touchId) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    self->Move(t.clientX, t.clientY);
                } else {
                    self->Release(t.clientX, t.clientY, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
                    self->touchId = -1;
                }
            }
        }
        return EM_TRUE;
    }

    static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* data) {
        auto* self = static_cast<WebInput*>(data);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            if (self->mouseDown) self->Move(e->clientX, e->clientY);
            return self->mouseDown ? EM_TRUE : EM_FALSE;
        }
        if (e->button != 0) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            if (self->touchId >= 0 || self->mouseDown) return EM_TRUE;
            self->mouseDown = true;
            self->Press(e->clientX, e->clientY);
            return EM_TRUE;
        }
        if (type == EMSCRIPTEN_EVENT_MOUSEUP && self->mouseDown) {
            self->mouseDown = false;
            self->Release(e->clientX, e->clientY, false);
            return EM_TRUE;
        }
        return EM_FALSE;
    }

    static EM_BOOL Key(int, const EmscriptenKeyboardEvent* e, void* data) {
        return static_cast<WebInput*>(data)->Key(e->code, e->repeat) ? EM_TRUE : EM_FALSE;
    }
};

void WebInput::Attach(WebCanvas& c) {
    canvas = &c;
    const char* target = WebCanvas::kSelector;
    emscripten_set_touchstart_callback(target, this, EM_TRUE, &WebInputCallbacks::Touch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, &WebInputCallbacks::Touch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, &WebInputCallbacks::Touch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, &WebInputCallbacks::Touch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, &WebInputCallbacks::Mouse);
    // A drag that leaves the page still ends where the button is let go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputCallbacks::Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputCallbacks::Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &WebInputCallbacks::Key);
}

void WebInput::Press(double cx, double cy) {
    if (!canvas) return;
    const PlayArea::Point p = canvas->ToPlayArea(cx, cy);
    input.Press(p.at, p.inside);
}

void WebInput::Move(double cx, double cy) {
    if (canvas) input.Move(canvas->ToPlayArea(cx, cy).at);
}

void WebInput::Release(double cx, double cy, bool cancelled) {
    if (!canvas) return;
    const PlayArea::Point p = canvas->ToPlayArea(cx, cy);
    input.Release(p.at, p.inside, cancelled);
}

bool WebInput::Key(const char* code, bool repeat) {
    const KeyTable::Key* key = KeyTable::ForCode(code);
    if (!key) return false;
    if (!repeat) input.Key(*key);
    return true;
}

}  // namespace App
