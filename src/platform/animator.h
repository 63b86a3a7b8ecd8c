#pragma once
// The state of a figure's animations, steered by named boolean parameters ("Run", "fuhuo"). The
// renderer picks the pose from them; a parameter never set reads false.
#include <map>
#include <string>

#include "platform/component.h"

namespace Platform {

class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { parameters[name] = value; }
    bool GetBool(const std::string& name) const {
        const auto it = parameters.find(name);
        return it != parameters.end() && it->second;
    }
    const std::map<std::string, bool>& Parameters() const { return parameters; }

private:
    std::map<std::string, bool> parameters;
};

}  // namespace Platform
