#pragma once
// The simulated advertisements as a player sees them in a drawing front-end (desktop and web). While
// a full-screen advertisement shows no game frame runs, and this overlay covers the whole play area
// with an opaque surface of its own, drawn after every frame: a card naming the advertisement with the
// whole seconds left, a close button from the start (the viewer's `close`) and, for an interstitial, a
// skip button from half its length (`skip`); an advertisement left to run out is watched. A banner
// that an ad network has on screen is a strip along the bottom edge, the screen's width and the
// network's banner height, over the canvases; a full-screen advertisement hides it. Its texts come from
// the string tables ("ad.*" keys), in the player's language.
//
// Input: the overlay takes every pointer event while a full-screen advertisement shows, and a press on
// the banner strip; a press it took keeps its moves and its release, also after the advertisement has
// ended. Its buttons act on release over the button that was pressed. A click on the banner is taken by
// the strip and does nothing else.
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/rect.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_simulation.h"
#include "render/draw_list.h"

namespace App {

class AdOverlay {
public:
    // Where the overlay's parts are on a screen of `width` x `height` pixels (y up), as it is now.
    struct Layout {
        bool fullScreen = false;  // a full-screen advertisement shows
        bool rewarded = false;
        int secondsLeft = 0;
        float progress = 0.0f;  // 0 at the start, 1 at the end
        Platform::Rect card, close;
        bool skippable = false;
        Platform::Rect skip;
        bool banner = false;
        Platform::Rect strip;
    };
    static Layout Measure(int width, int height);
    // The same for a given advertisement and banner (none: not showing), whatever shows now.
    static Layout Measure(int width, int height, const std::optional<Platform::Services::AdSimulation::FullScreenShow>& show,
                          const std::optional<Platform::Services::AdScreen::Banner>& banner);

    // One line of text of the overlay as it is laid out: centred in `box`, `pixels` per em (less than
    // its part asks for where the text would not fit in its room), in the player's language.
    struct Label {
        const char* part;  // "badge", "banner line", "title", "seconds left", "hint", "skip"
        std::u32string text;
        Platform::Rect box;
        float pixels;
    };
    // The labels of `layout` on a screen of `width` x `height` pixels, in the order they are drawn.
    static std::vector<Label> Labels(const Layout& layout, int width, int height);

    // Appends the overlay to a frame's draw list (after the scene's widgets).
    void Append(Render::DrawList& list) const;

    // A pointer event in screen pixels: true when the overlay takes it (the game must not see it).
    bool Press(glm::vec2 at);
    bool Move(glm::vec2 at);
    bool Release(glm::vec2 at);

    // A full-screen advertisement shows: keys reach nothing.
    static bool Blocking();

private:
    enum class Part { None, Background, Close, Skip, Banner };
    static Part PartAt(const Layout& layout, glm::vec2 at);

    bool captured = false;  // a press the overlay took, until its release
    Part pressed = Part::None;
};

}  // namespace App
