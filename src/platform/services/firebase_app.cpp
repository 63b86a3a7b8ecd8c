/*
 * Answers the dependency check with a status held in one atomic value, which SetNextStatus changes
 * and a check reads without using it up. One table pairs the statuses with their texts and serves
 * both directions of conversion as well as the list of names, so the three agree.
 */
#include "platform/services/firebase_app.h"

#include <atomic>

#include "platform/worker.h"
#include "platform/process_state.h"

namespace Platform::Services {
namespace {

// The row order is the order StatusNames returns. A status added to the enum needs a row here, or
// StatusName falls back to "UnavailableOther" and ParseStatus cannot yield it.
constexpr struct {
    DependencyStatus status;
    std::string_view name;
} kStatusNames[] = {
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
};

std::atomic<DependencyStatus> nextStatus{DependencyStatus::Available};

}  // namespace

void FirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> callback) {
    // Read before the job is queued, so a SetNextStatus made after this call does not alter what
    // this check reports.
    const DependencyStatus status = nextStatus.load();
    Worker::Run([callback = std::move(callback), status] {
        if (callback) callback(status);
    });
}

void FirebaseApp::SetNextStatus(DependencyStatus status) { nextStatus.store(status); }

DependencyStatus FirebaseApp::NextStatus() { return nextStatus.load(); }

std::string_view FirebaseApp::StatusName(DependencyStatus status) {
    for (const auto& entry : kStatusNames) {
        if (entry.status == status) return entry.name;
    }
    return "UnavailableOther";
}

// The match is exact, including case: "Available" is found, "available" gives nullopt.
std::optional<DependencyStatus> FirebaseApp::ParseStatus(std::string_view name) {
    for (const auto& entry : kStatusNames) {
        if (entry.name == name) return entry.status;
    }
    return std::nullopt;
}

std::vector<std::string> FirebaseApp::StatusNames() {
    std::vector<std::string> names;
    for (const auto& entry : kStatusNames) names.emplace_back(entry.name);
    return names;
}

void FirebaseApp::ResetForTests() { nextStatus.store(DependencyStatus::Available); }

}  // namespace Platform::Services

namespace {
const Platform::ProcessState::SignUp kProcessState{"FirebaseApp", Platform::ProcessState::Order::Services, &Platform::Services::FirebaseApp::ResetForTests};
}  // namespace
