// A saved work of a rata.txt as the picture a player shares: what `nuerata works --image` writes
// and the page's Share gives.
#pragma once

#include <optional>
#include <string>

#include "services/pixels/work_picture.hpp"
#include "tools/works_listing.hpp"

namespace nuerata {

// The date as the picture shows it, "2026-01-05"; empty for none.
std::string picture_date(const std::optional<Date>& date);

// The picture of a saved work at the share scale.
Picture saved_work_picture(const SavedWork& work);

}  // namespace nuerata
