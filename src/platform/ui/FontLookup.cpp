/*
 * Asks fontconfig for the scalable font closest to the preferred family and returns its file path,
 * logging whether a substitute was chosen. Without fontconfig, a configuration or a matched file,
 * it returns a fixed path without checking that it exists.
 */
#include "platform/ui/FontLookup.h"

#include "platform/base/Log.h"

#ifdef TREVOLANT_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace tv {

namespace {
constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string FindInterfaceFont() {
#ifdef TREVOLANT_HAS_FONTCONFIG
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kPreferredFontFamily));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must run before FcFontMatch, which expects a pattern completed by them.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    std::string file, family;
    if (match) {
      FcChar8* value = nullptr;
      // The returned string belongs to the match pattern, so it is copied before that pattern is
      // destroyed.
      if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) file = reinterpret_cast<const char*>(value);
      if (FcPatternGetString(match, FC_FAMILY, 0, &value) == FcResultMatch) family = reinterpret_cast<const char*>(value);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (!file.empty()) {
      if (family != kPreferredFontFamily)
        Log::Warning(std::string("text: the font ") + kPreferredFontFamily + " is not installed; using " + family +
                     " (" + file + ")");
      else
        Log::Info("text: font " + file);
      return file;
    }
  }
  Log::Warning("text: fontconfig found no font; trying " + std::string(kDebianPath));
#endif
  return kDebianPath;
}

}  // namespace tv
