/*
 * Keeps a bounded list of requested ids, dropping the oldest when full, and counts a request
 * before reporting it.
 */
#include "achievements/AchievementBackend.h"

namespace tarn::ach {

bool AchievementBackend::Unlock(std::string_view id) {
    if (id.empty()) return false;
    if (requested.size() == kKeptRequests) requested.erase(requested.begin());
    requested.emplace_back(id);
    ++requestCount;
    if (reporter) reporter("Achievement unlock requested: " + std::string(id));
    return true;
}

}  // namespace tarn::ach
