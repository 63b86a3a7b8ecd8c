#pragma once
// An AdMob ad request: what a load asks the network for. Each built request has its own serial number,
// so the journal shows whether a load got a fresh one.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Platform::Services {

class AdMobAdRequest {
public:
    class Builder {
    public:
        Builder& AddKeyword(std::string keyword);
        Builder& AddTestDevice(std::string deviceId);
        Builder& AddExtra(std::string key, std::string value);
        AdMobAdRequest Build() const;

    private:
        std::vector<std::string> keywords;
        std::vector<std::string> testDevices;
        std::map<std::string, std::string> extras;
    };

    const std::vector<std::string>& keywords() const { return keywordList; }
    const std::vector<std::string>& testDevices() const { return testDeviceList; }
    const std::map<std::string, std::string>& extras() const { return extraMap; }
    uint64_t serial() const { return number; }

    // Nothing added: no keywords, test devices or extras.
    bool IsPlain() const { return keywordList.empty() && testDeviceList.empty() && extraMap.empty(); }

    // "request#5", with what was added to it.
    std::string Describe() const;

    // Serial numbers start at 1 again.
    static void ResetForTests();

private:
    AdMobAdRequest() = default;

    std::vector<std::string> keywordList;
    std::vector<std::string> testDeviceList;
    std::map<std::string, std::string> extraMap;
    uint64_t number = 0;
};

}  // namespace Platform::Services
