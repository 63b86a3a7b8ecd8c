// The web page's address: any text as its query string. Every option it sets holds a value the game can
// use (anything else is ignored with a line saying so), and the language it names is one the game picks
// a table for.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup/options.h"
#include "app/startup/query_options.h"
#include "platform/device_language.h"
#include "platform/log.h"
#include "platform/services/firebase_app.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "query options: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::Log::SetEcho(false);
    const std::string query(reinterpret_cast<const char*>(data), size);
    App::Options options;
    const std::vector<std::string> ignored = App::QueryOptions::Apply(query, options);
    if (options.adNetwork != "pangolin" && options.adNetwork != "admob") Broken("ad network " + options.adNetwork);
    if (options.adFill != "always" && options.adFill != "never") Broken("ad fill " + options.adFill);
    if (!Platform::Services::FirebaseApp::ParseStatus(options.firebase)) Broken("Firebase status " + options.firebase);
    for (const std::string& line : ignored)
        if (line.rfind("option ", 0) != 0) Broken("a line that names no option: " + line);
    App::QueryOptions::Decode(query);
    Platform::DeviceLanguage::Set(options.lang);
    Platform::DeviceLanguage::Set("");
    Platform::Log::ResetForTests();
    return 0;
}
