// Writing a whole file so that it is either the old one or the new one, never a
// mix or an empty file: the bytes go to a temporary file beside it, are flushed to
// the disk, and the temporary file is renamed over the target. A process killed at
// any point leaves an earlier file at the target as it was.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tv {

// False (with the reason in `error`) when the file could not be written; the
// temporary file is then removed and the target left alone.
bool ReplaceFile(const std::filesystem::path& target, std::string_view bytes, std::string& error);

}  // namespace tv
