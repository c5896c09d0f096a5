#pragma once
// Where achievement unlock requests go. No platform service is connected: every request is
// handed to a report line and otherwise ends here. A real service replaces Unlock's body.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tarn::ach {

class AchievementBackend {
public:
    using Reporter = std::function<void(std::string_view line)>;

    explicit AchievementBackend(Reporter reporter) : reporter(std::move(reporter)) {}

    // Asks the service to unlock `id`; an empty id asks nothing. Returns whether it was sent.
    bool Unlock(std::string_view id);
    // The ids sent most recently, oldest first, at most kKeptRequests of them: a trigger area
    // asks again on every frame of contact, so a list of all of them would grow all game long.
    const std::vector<std::string>& Requested() const { return requested; }
    // Every request sent so far, including the ones no longer kept.
    long long RequestCount() const { return requestCount; }

    static constexpr size_t kKeptRequests = 256;

private:
    Reporter reporter;
    std::vector<std::string> requested;
    long long requestCount = 0;
};

}  // namespace tarn::ach
