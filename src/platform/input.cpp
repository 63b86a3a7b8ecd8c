#include "platform/input.h"

#include <cmath>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/process_state.h"

namespace Platform {
namespace {

enum class EventKind { Click, BeginDrag, Drag, EndDrag };

struct QueuedPointerEvent {
    EventKind kind;
    GameObject* target;
    std::weak_ptr<const void> life;
    PointerEventData data;
};

struct InputState {
    bool rawDown = false;
    glm::vec2 rawPos{0.0f};

    bool wasDown = false;
    bool pressed = false, held = false, released = false;
    glm::vec2 pos{0.0f};

    // Drag tracking.
    std::function<GameObject*(glm::vec2)> finder;
    GameObject* dragCandidate = nullptr;
    std::weak_ptr<const void> dragLife;
    bool dragging = false;
    glm::vec2 pressPos{0.0f};
    glm::vec2 lastPos{0.0f};

    std::vector<QueuedPointerEvent> pending;  // raised by the driver between frames
    std::vector<QueuedPointerEvent> frame;    // this frame's, delivered in step 4
};

InputState& S() {
    static InputState state;
    return state;
}

void Queue(EventKind kind, GameObject* target, const std::weak_ptr<const void>& life, glm::vec2 pos, glm::vec2 delta) {
    PointerEventData d;
    d.x = pos.x;
    d.y = pos.y;
    d.deltaX = delta.x;
    d.deltaY = delta.y;
    S().frame.push_back({kind, target, life, d});
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pressed; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().released; }
glm::vec2 Input::mousePosition() { return S().pos; }

void Input::SetPointer(bool down, glm::vec2 position) {
    S().rawDown = down;
    S().rawPos = position;
}


void Input::QueueClick(GameObject* target) {
    if (!target) return;
    S().pending.push_back({EventKind::Click, target, target->LifeToken(), {}});
}

void Input::SetDragTargetFinder(std::function<GameObject*(glm::vec2)> finder) { S().finder = std::move(finder); }

void Input::Latch() {
    auto& s = S();
    s.frame.swap(s.pending);
    s.pending.clear();

    s.pressed = s.rawDown && !s.wasDown;
    s.released = !s.rawDown && s.wasDown;
    s.held = s.rawDown;
    s.pos = s.rawPos;
    s.wasDown = s.rawDown;

    if (s.pressed) {
        s.dragCandidate = s.finder ? s.finder(s.pos) : nullptr;
        s.dragLife = s.dragCandidate ? s.dragCandidate->LifeToken() : std::weak_ptr<const void>();
        s.dragging = false;
        s.pressPos = s.lastPos = s.pos;
    }
    if (s.dragCandidate && s.dragLife.expired()) {
        s.dragCandidate = nullptr;
        s.dragging = false;
    }
    if (s.dragCandidate && (s.held || s.released)) {
        const glm::vec2 delta = s.pos - s.lastPos;
        if (!s.dragging && glm::length(s.pos - s.pressPos) >= kDragThreshold) {
            s.dragging = true;
            Queue(EventKind::BeginDrag, s.dragCandidate, s.dragLife, s.pos, delta);
        } else if (s.dragging && (delta.x != 0.0f || delta.y != 0.0f)) {
            Queue(EventKind::Drag, s.dragCandidate, s.dragLife, s.pos, delta);
        }
        s.lastPos = s.pos;
    }
    if (s.released) {
        if (s.dragging) Queue(EventKind::EndDrag, s.dragCandidate, s.dragLife, s.pos, {0, 0});
        s.dragCandidate = nullptr;
        s.dragging = false;
    }
}

void Input::DeliverEvents() {
    auto events = std::move(S().frame);
    S().frame.clear();
    for (auto& e : events) {
        if (e.life.expired() || e.target->isDestroyRequested() || !e.target->activeInHierarchy()) continue;
        std::vector<Component*> receivers;
        for (const auto& c : e.target->Components())
            if (c->isEnabledInEngine()) receivers.push_back(c.get());
        const std::string& where = e.target->name;
        switch (e.kind) {
            case EventKind::Click: {
                bool taken = false;
                for (Component* c : receivers) {
                    if (!IsAlive(c->LifeToken())) continue;
                    Engine::Guard(where, [&] { taken = c->OnPointerClick() || taken; });
                }
                if (!taken)
                    for (Component* c : receivers)
                        if (IsAlive(c->LifeToken())) Engine::Guard(where, [&] { c->OnMouseDown(); });
                break;
            }
            case EventKind::BeginDrag:
                for (Component* c : receivers) Engine::Guard(where, [&] { c->OnBeginDrag(e.data); });
                break;
            case EventKind::Drag:
                for (Component* c : receivers) Engine::Guard(where, [&] { c->OnDrag(e.data); });
                break;
            case EventKind::EndDrag:
                for (Component* c : receivers) Engine::Guard(where, [&] { c->OnEndDrag(e.data); });
                break;
        }
    }
}

void Input::ResetForTests() { S() = InputState(); }

}  // namespace Platform

namespace {
const Platform::ProcessState::SignUp kProcessState{"Input", Platform::ProcessState::Order::Platform, &Platform::Input::ResetForTests};
}  // namespace
