#include "app/startup/query_options.h"

#include <cstdlib>

#include "platform/services/firebase_app.h"

namespace App {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsTrue(const std::string& v) { return v.empty() || v == "1" || v == "true" || v == "yes" || v == "on"; }
bool IsFalse(const std::string& v) { return v == "0" || v == "false" || v == "no" || v == "off"; }

}  // namespace

std::string QueryOptions::Decode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out.push_back(' ');
        } else if (s[i] == '%' && i + 2 < s.size() && Hex(s[i + 1]) >= 0 && Hex(s[i + 2]) >= 0) {
            out.push_back(static_cast<char>(Hex(s[i + 1]) * 16 + Hex(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

std::vector<std::string> QueryOptions::Apply(const std::string& query, Options& o) {
    std::vector<std::string> ignored;
    size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const std::string name = Decode(pair.substr(0, eq));
        const std::string value = eq == std::string::npos ? std::string() : Decode(pair.substr(eq + 1));
        auto refuse = [&](const std::string& why) { ignored.push_back("option " + name + "=" + value + " ignored: " + why); };
        if (name == "lang") {
            if (value.empty()) refuse("give a language name (English) or a locale (zh_CN)");
            else o.lang = value;
        } else if (name == "seed") {
            char* rest = nullptr;
            const unsigned long long seed = value.empty() || value[0] == '-' ? 0 : std::strtoull(value.c_str(), &rest, 10);
            if (value.empty() || value[0] == '-' || *rest != '\0' || seed > 0xFFFFFFFFull) refuse("the seed is a whole number from 0 to 4294967295");
            else o.seed = static_cast<uint32_t>(seed);
        } else if (name == "adNetwork") {
            if (value == "pangolin" || value == "admob") o.adNetwork = value;
            else refuse("the ad network is pangolin or admob");
        } else if (name == "adFill") {
            if (value == "always" || value == "never") o.adFill = value;
            else refuse("the ad fill is always or never");
        } else if (name == "devTools") {
            if (IsTrue(value)) o.devTools = true;
            else if (IsFalse(value)) o.devTools = false;
            else refuse("devTools is 1 or 0");
        } else if (name == "firebase") {
            if (Platform::Services::FirebaseApp::ParseStatus(value)) o.firebase = value;
            else refuse("not a Firebase status");
        }
    }
    return ignored;
}

}  // namespace App
