// Text from outside (a data file, the settings store, a save record) as it may be
// quoted in a message: control characters, which a terminal would act on, are shown
// as \xNN escapes (the C1 controls of UTF-8 too), and a very long text is cut.
//
//   Log::Warning("skipping '" + Printable(key) + "'");
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tv {

std::string Printable(std::string_view text, size_t maxBytes = 200);

}  // namespace tv
