#include "platform/services/admob_ad_request.h"

#include <atomic>
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

std::atomic<uint64_t>& NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next;
}

}  // namespace

AdMobAdRequest::Builder& AdMobAdRequest::Builder::AddKeyword(std::string keyword) {
    keywords.push_back(std::move(keyword));
    return *this;
}

AdMobAdRequest::Builder& AdMobAdRequest::Builder::AddTestDevice(std::string deviceId) {
    testDevices.push_back(std::move(deviceId));
    return *this;
}

AdMobAdRequest::Builder& AdMobAdRequest::Builder::AddExtra(std::string key, std::string value) {
    extras[std::move(key)] = std::move(value);
    return *this;
}

AdMobAdRequest AdMobAdRequest::Builder::Build() const {
    AdMobAdRequest request;
    request.keywordList = keywords;
    request.testDeviceList = testDevices;
    request.extraMap = extras;
    request.number = NextSerial().fetch_add(1);
    return request;
}

std::string AdMobAdRequest::Describe() const {
    std::string out = "request#" + std::to_string(number);
    if (!keywordList.empty()) out += " +keywords";
    if (!testDeviceList.empty()) out += " +testDevices";
    if (!extraMap.empty()) out += " +extras";
    return out;
}

void AdMobAdRequest::ResetForTests() { NextSerial().store(1); }

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"AdMobAdRequest", Platform::ProcessState::Order::Services, &Platform::Services::AdMobAdRequest::ResetForTests};
}  // namespace
