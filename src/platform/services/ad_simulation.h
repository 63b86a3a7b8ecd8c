#pragma once
// The local simulation behind the ad network stand-ins: how loads fare (fill and latency), how long a
// full-screen advertisement lasts, and what the simulated viewer does with it. Loads and shows count
// unscaled time. While a full-screen advertisement is shown no game frame runs: start-up makes
// HoldsTheGame the engine's pause source and Advance its service clock, as a phone pauses the game
// behind an advertisement.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Services {

enum class AdFill { Always, Never };
enum class AdViewer { Watch, Close, Skip, Fail };
enum class FullScreenKind { Rewarded, Interstitial };

class AdSimulation {
public:
    static inline AdFill fill = AdFill::Always;  // for loads requested from now on
    static inline double latency = 0.5;          // seconds until a load completes
    static inline double length = 3.0;           // seconds a full-screen advertisement lasts
    static inline AdViewer viewer = AdViewer::Watch;

    // Calls `done(filled)` once the load latency has passed; the fill is the one in force now. The call
    // comes from the frame loop (step 3 of a frame); stand-ins pass it on to their own event path.
    static void ScheduleLoad(std::function<void(bool filled)> done);

    // Starts showing a full-screen advertisement; when its length has passed, `ended(viewer)` tells what
    // the viewer did. One at a time: false when another is showing.
    static bool ShowFullScreen(FullScreenKind kind, std::function<void(AdViewer)> ended);
    static std::optional<FullScreenKind> Showing();

    // What an overlay needs to draw the advertisement being shown.
    struct FullScreenShow {
        FullScreenKind kind;
        double elapsed;  // seconds since it started
        double length;   // seconds it lasts when watched to the end
    };
    static std::optional<FullScreenShow> CurrentShow();

    // An interstitial can be skipped from half its length on; a rewarded video never.
    static bool Skippable(const FullScreenShow& show);

    // The viewer ends the advertisement early (`Close`, or `Skip` where it is skippable): it ends at the
    // next advance of the clock, with that action in place of the simulated viewer's. False, and
    // nothing changes, when none is shown, when it is already ending, or for another action.
    static bool EndEarly(AdViewer action);

    // The frame loop's clock: advances pending loads and the advertisement being shown.
    static void Advance(double unscaledSeconds);
    // The engine's pause source: while a full-screen advertisement is shown, only its clock advances
    // and the answer is true (no game frame runs).
    static bool HoldsTheGame(double unscaledSeconds);

    static std::optional<AdFill> ParseFill(std::string_view name);
    static std::optional<AdViewer> ParseViewer(std::string_view name);
    static std::string_view KindName(FullScreenKind kind);

    static void ResetForTests();
};

}  // namespace Platform::Services
