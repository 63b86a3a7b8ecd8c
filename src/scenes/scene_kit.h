#pragma once
// The parts both scene builders are made of: user-interface objects placed by a Placement, labels and
// buttons whose texts come from the string table, panels, the heart animation, page dots, and 3D objects
// drawn as a primitive shape. Every helper creates the object active unless it says otherwise. The
// builders wire the buttons; nothing here adds a click listener.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/callback.h"
#include "platform/color.h"
#include "platform/mesh_renderer.h"
#include "platform/text.h"
#include "scenes/placement.h"

namespace Platform {
class Animation;
class Button;
class GameObject;
class Image;
}  // namespace Platform

namespace Scenes::Kit {

// A root canvas on the 1080 x 1920 reference resolution.
Platform::GameObject* Canvas(const std::string& name, int sortingOrder = 0);

// A user-interface object at `at` in its parent.
Platform::GameObject* Widget(const std::string& name, Platform::GameObject* parent, const Placement& at);
// A user-interface object that fills its parent.
Platform::GameObject* Stretched(const std::string& name, Platform::GameObject* parent);

// A plain or pictured rectangle.
Platform::Image* Picture(Platform::GameObject* object, Platform::Color color, const std::string& sprite = "");
// A nine-sliced picture: the sprite's `border` (left, bottom, right, top, sprite pixels) keeps its size
// while the middle stretches (rounded panels and buttons of any size).
Platform::Image* Sliced(Platform::GameObject* object, Platform::Color color, const std::string& sprite,
                        glm::vec4 border);
// An icon "<name>" at `at`, in its own colours unless tinted; it never catches the pointer.
Platform::Image* Icon(const std::string& name, Platform::GameObject* parent, const Placement& at,
                      const std::string& sprite, Platform::Color tint = Platform::Color::White());

// A text label on the object, showing `text` as it is.
Platform::Text* Label(Platform::GameObject* object, const std::string& text, int fontSize,
                      Platform::Color color = Platform::Color::White(),
                      Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);

// A label showing the string table's text for `key`; `english` is shown from the start, so a table
// without the key (or no table at all) still shows a sensible text.
Platform::Text* Localized(Platform::GameObject* object, const std::string& key, const std::string& english,
                          int fontSize, Platform::Color color = Platform::Color::White(),
                          Platform::TextAnchor alignment = Platform::TextAnchor::MiddleCenter);

// A localized title with a little letter spacing (none when `spacing` is 0).
Platform::Text* Title(Platform::GameObject* object, const std::string& key, const std::string& english,
                      int fontSize, float spacing);

// A button: a rounded button picture in `color` with a caption child "Text" (font 0.4 of the height)
// showing the string table's text for `key`, `english` until then, in white or dark ink, whichever
// reads better on the colour. With an `icon`, the icon "Icon" stands at the button's left and the caption beside it.
Platform::Button* LocalizedButton(const std::string& name, Platform::GameObject* parent, const Placement& at,
                                  Platform::Color color, const std::string& key, const std::string& english,
                                  const std::string& icon = "");

// A button that shows an icon "Icon" alone on its rounded picture.
Platform::Button* IconButton(const std::string& name, Platform::GameObject* parent, const Placement& at,
                             Platform::Color color, const std::string& icon);

// The least side of a press area on a phone: 44 CSS pixels where the 1080-unit canvas is 360 wide.
inline constexpr float kLeastPressSide = 132.0f;
// Grows a control's press area to at least `least` in each direction, its picture unchanged: a clear
// widget "HitArea" centred under it catches the presses around it and passes them to the control.
void GrowHitArea(Platform::GameObject* control, glm::vec2 least = {kLeastPressSide, kLeastPressSide});

// How a panel looks: its card and its title, with the title's text size and letter spacing.
struct PanelFrame {
    Placement card;
    Placement title;
    int titleSize = 64;
    float titleSpacing = 0.0f;
};
// A panel "<name>" over the whole canvas: a shade that takes the clicks missing the card's widgets, the
// card "Card" and the localized title "Title". Hidden unless `hidden` is false (a builder that hides it
// itself once its parts are in).
Platform::GameObject* Panel(Platform::GameObject* canvas, const std::string& name, const PanelFrame& frame,
                            const std::string& titleKey, const std::string& title, bool hidden = true);

// A hidden animation `clip` of about a second on the object, ending in `end`.
Platform::Animation* Clip(Platform::GameObject* object, const std::string& clip, Platform::Callback<> end);

// The heart animation "<name>" at `at` in `parent`: a heart picture playing "heart" on unscaled time (it
// runs while the game is frozen), ending in AnimationCallback::AddHearCallback; hidden.
Platform::GameObject* HeartAnimation(Platform::GameObject* parent, const std::string& name, const Placement& at);

// How a row of page dots looks: the row's centre, each dot's side and the distance between dot centres.
struct DotRow {
    glm::vec2 position{0.0f, 0.0f};
    float dot = 36.0f;
    float pitch = 60.0f;
    float width = 1000.0f;  // the widest the row may be: more dots than fit there stand closer
};
// Page dots "<name>" with a ToggleGroup, `count` dots "Dot<i>" centred on the row, each a Toggle whose
// lit child "On" shows the current page. The dots follow the pages: a tap on one does nothing.
Platform::GameObject* PageDots(Platform::GameObject* parent, const std::string& name, int count, const DotRow& row);

// A 3D object drawn as `shape`, placed and scaled in its parent's space.
Platform::MeshRenderer* Solid(const std::string& name, Platform::GameObject* parent, Platform::PrimitiveShape shape,
                              glm::vec3 position, glm::vec3 scale, Platform::Color color);

}  // namespace Scenes::Kit
