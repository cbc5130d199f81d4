#include "platform/posix/local_zone_rules.hpp"

#include <ctime>

namespace zuduzoze {

int LocalZoneRules::utcOffsetSecondsAt(std::int64_t unixSeconds) const {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // An instant beyond what the C library can convert is taken to be in UTC.
    if (localtime_r(&instant, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace zuduzoze
