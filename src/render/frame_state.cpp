#include "render/frame_state.h"

#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui_raycast.h"
#include "render/picture_sizes.h"

namespace Render {

FrameState FrameState::Capture() {
    FrameState frame;
    if (Platform::Input::GetMouseButton())
        frame.pressed = Platform::UIRaycast::FindClickTarget(Platform::Input::mousePosition());
    frame.time = Platform::Time::time;
    PictureSizes::Shared().LoadShown();
    frame.pictures = &PictureSizes::Shared();
    return frame;
}

}  // namespace Render
