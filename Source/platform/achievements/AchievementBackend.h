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
    // Every id sent so far, in order (the service itself keeps nothing for us).
    const std::vector<std::string>& Requested() const { return requested; }

private:
    Reporter reporter;
    std::vector<std::string> requested;
};

}  // namespace tarn::ach
