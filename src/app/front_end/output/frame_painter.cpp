#include "app/front_end/output/frame_painter.h"

#include <cstdio>

#include <unistd.h>

#include <GLES2/gl2.h>

#include "platform/file_bytes.h"
#include "platform/time.h"
#include "render/draw_list_builder.h"
#include "render/png_writer.h"

namespace App {
namespace {

std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned c = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned n = (a << 16) | (b << 8) | c;
        out.push_back(digits[(n >> 18) & 63]);
        out.push_back(digits[(n >> 12) & 63]);
        out.push_back(i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=');
        out.push_back(i + 2 < bytes.size() ? digits[n & 63] : '=');
    }
    return out;
}

}  // namespace

bool FramePainter::Draw(int surfaceWidth, int surfaceHeight, const AdOverlay& overlay) {
    const PlayArea a = PlayArea::Letterbox(surfaceWidth, surfaceHeight);
    if (a.empty()) return false;
    a.SetScreen();
    Render::DrawListBuilder::Build(list, Render::FrameState::Capture());
    overlay.Append(list);
    renderer.Draw(list, a.x, a.y, surfaceWidth, surfaceHeight);
    PaintBars(a, surfaceWidth, surfaceHeight, BarColours::Of(list));
    return true;
}

void FramePainter::PaintBars(const PlayArea& a, int surfaceWidth, int surfaceHeight, const BarColours& colours) {
    const auto fill = [](int x, int y, int w, int h, Platform::Color c) {
        if (w <= 0 || h <= 0) return;
        glScissor(x, y, w, h);
        glClearColor(c.r, c.g, c.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    glEnable(GL_SCISSOR_TEST);
    fill(0, 0, surfaceWidth, a.y, colours.bottom);
    fill(0, a.y + a.height, surfaceWidth, surfaceHeight - a.y - a.height, colours.top);
    fill(0, a.y, a.x, a.height, colours.left);
    fill(a.x + a.width, a.y, surfaceWidth - a.x - a.width, a.height, colours.right);
    glDisable(GL_SCISSOR_TEST);
}

Json FramePainter::Screenshot(const Json& c, int surfaceWidth, int surfaceHeight, const AdOverlay& overlay, bool inlinePng) {
    const bool toFile = c.contains("file");
    if ((toFile || !inlinePng) && (!toFile || !c["file"].is_string() || c["file"].get<std::string>().empty()))
        return Json{{"ok", false}, {"error", "file must be a path"}};
    std::string path = "/tmp/quizrun-screenshot.png";
    if (toFile) {
        path = c["file"].get<std::string>();
        if (path.front() != '/') {
            char cwd[4096];
            if (!::getcwd(cwd, sizeof cwd)) return Json{{"ok", false}, {"error", "file must be a path"}};
            path = std::string(cwd) + "/" + path;
        }
    }
    if (c.contains("surface") && !c["surface"].is_boolean())
        return Json{{"ok", false}, {"error", "surface must be true or false"}};
    if (!Draw(surfaceWidth, surfaceHeight, overlay)) return Json{{"ok", false}, {"error", "cannot draw the window"}};
    // The play area, or with "surface" the whole window or canvas, bars included.
    const PlayArea a = c.value("surface", false) ? PlayArea{0, 0, surfaceWidth, surfaceHeight}
                                                 : PlayArea::Letterbox(surfaceWidth, surfaceHeight);
    const auto rgb = renderer.ReadRgb(a.x, a.y, a.width, a.height);
    if (!Render::PngWriter::WriteRgb(path, a.width, a.height, rgb))
        return Json{{"ok", false}, {"error", "cannot write " + path}};
    if (toFile)
        return Json{{"ok", true}, {"file", path}, {"width", a.width}, {"height", a.height},
                    {"frame", Platform::Time::frameCount}};
    const std::string png = Platform::FileBytes::Read(path).value_or(std::string());
    std::remove(path.c_str());
    return Json{{"ok", true}, {"width", a.width}, {"height", a.height}, {"png", Base64(png)}};
}

}  // namespace App
