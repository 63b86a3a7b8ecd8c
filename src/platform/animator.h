#pragma once
// The state of a figure's animations, steered by named boolean parameters ("Run", "fuhuo"). The
// renderer picks the pose from them; a parameter never set reads false. Each parameter keeps the game
// time (Time::time, scaled) of its last change, so that a pose is a function of game time, never of
// the number of frames drawn.
#include <map>
#include <optional>
#include <string>

#include "platform/component.h"
#include "platform/time.h"

namespace Platform {

class Animator : public Component {
public:
    // The figure's state machine, by name, which the renderer poses the figure's parts with ("Runner":
    // a stride while "Run" is set; "RunnerDown": lying flat, rising while "fuhuo" is set).
    std::string controller;

    void SetBool(const std::string& name, bool value) {
        const auto it = parameters.find(name);
        if (it != parameters.end() && it->second == value) return;  // no change: the pose goes on
        parameters[name] = value;
        changedAt[name] = Time::time;
    }
    bool GetBool(const std::string& name) const {
        const auto it = parameters.find(name);
        return it != parameters.end() && it->second;
    }
    const std::map<std::string, bool>& Parameters() const { return parameters; }
    // The game time of the parameter's last change; nullopt for one never set.
    std::optional<double> ChangedAt(const std::string& name) const {
        const auto it = changedAt.find(name);
        return it == changedAt.end() ? std::nullopt : std::optional<double>(it->second);
    }

private:
    std::map<std::string, bool> parameters;
    std::map<std::string, double> changedAt;
};

}  // namespace Platform
