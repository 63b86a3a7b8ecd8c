#include "platform/services/ad_simulation.h"

#include <algorithm>
#include <vector>

#include "platform/engine.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

struct PendingLoad {
    double remaining;
    bool filled;
    std::function<void(bool)> done;
};

struct ShowState {
    FullScreenKind kind;
    double length;
    double remaining;
    std::function<void(AdViewer)> ended;
    std::optional<AdViewer> endedEarly;  // the viewer's own close or skip
};

std::vector<PendingLoad>& Loads() {
    static std::vector<PendingLoad> loads;
    return loads;
}
std::optional<ShowState>& Current() {
    static std::optional<ShowState> show;
    return show;
}

}  // namespace

void AdSimulation::ScheduleLoad(std::function<void(bool filled)> done) {
    Loads().push_back({latency, fill == AdFill::Always, std::move(done)});
}

bool AdSimulation::ShowFullScreen(FullScreenKind kind, std::function<void(AdViewer)> ended) {
    if (Current()) return false;
    Current() = ShowState{kind, length, length, std::move(ended), std::nullopt};
    return true;
}

std::optional<FullScreenKind> AdSimulation::Showing() {
    if (!Current()) return std::nullopt;
    return Current()->kind;
}

std::optional<AdSimulation::FullScreenShow> AdSimulation::CurrentShow() {
    const auto& show = Current();
    if (!show) return std::nullopt;
    return FullScreenShow{show->kind, std::max(0.0, show->length - show->remaining), show->length};
}

bool AdSimulation::Skippable(const FullScreenShow& show) {
    return show.kind == FullScreenKind::Interstitial && show.elapsed + 1e-9 >= show.length / 2.0;
}

bool AdSimulation::EndEarly(AdViewer action) {
    auto& show = Current();
    if (!show || show->endedEarly) return false;
    if (action == AdViewer::Skip) {
        if (!Skippable(*CurrentShow())) return false;
    } else if (action != AdViewer::Close) {
        return false;
    }
    show->endedEarly = action;
    return true;
}

bool AdSimulation::HoldsTheGame(double unscaledSeconds) {
    if (!Showing()) return false;
    Advance(unscaledSeconds);
    return true;
}

void AdSimulation::Advance(double seconds) {
    auto& loads = Loads();
    std::vector<PendingLoad> due;
    for (auto it = loads.begin(); it != loads.end();) {
        it->remaining -= seconds;
        if (it->remaining <= 1e-9) {
            due.push_back(std::move(*it));
            it = loads.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : due) Engine::Guard("ad load", [&] { load.done(load.filled); });

    if (auto& show = Current()) {
        show->remaining -= seconds;
        if (show->remaining <= 1e-9 || show->endedEarly) {
            auto ended = std::move(show->ended);
            const AdViewer what = show->endedEarly.value_or(viewer);
            show.reset();
            Engine::Guard("full-screen advertisement", [&] { ended(what); });
        }
    }
}

std::optional<AdFill> AdSimulation::ParseFill(std::string_view name) {
    if (name == "always") return AdFill::Always;
    if (name == "never") return AdFill::Never;
    return std::nullopt;
}

std::optional<AdViewer> AdSimulation::ParseViewer(std::string_view name) {
    if (name == "watch") return AdViewer::Watch;
    if (name == "close") return AdViewer::Close;
    if (name == "skip") return AdViewer::Skip;
    if (name == "fail") return AdViewer::Fail;
    return std::nullopt;
}

std::string_view AdSimulation::KindName(FullScreenKind kind) {
    return kind == FullScreenKind::Rewarded ? "rewarded" : "interstitial";
}

void AdSimulation::ResetForTests() {
    fill = AdFill::Always;
    latency = 0.5;
    length = 3.0;
    viewer = AdViewer::Watch;
    Loads().clear();
    Current().reset();
}

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdSimulation", Platform::ProcessState::Order::Services, &Platform::Services::AdSimulation::ResetForTests};
}  // namespace
