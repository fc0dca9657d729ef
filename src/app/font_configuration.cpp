#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace {

// From this version on, fontconfig's own initialisation is the sequence
// below plus the template folder's parse, and FcConfigSetCurrent() takes a
// reference of its own.
constexpr int kKnownVersion = 21401;

bool hasCacheFolder(FcConfig* config)
{
    FcStrList* folders = FcConfigGetCacheDirs(config);
    if (!folders)
        return false;
    const bool any = FcStrListNext(folders) != nullptr;
    FcStrListDone(folders);
    return any;
}

} // namespace

FcConfig* readFontConfiguration()
{
    if (FcGetVersion() < kKnownVersion)
        return nullptr;
    FcConfig* config = FcConfigCreate();
    if (!config)
        return nullptr;
    // A missing configuration file or cache folder makes fontconfig fall back
    // to built-in settings; that is left to fontconfig.
    if (!FcConfigParseAndLoad(config, nullptr, FcTrue) || !hasCacheFolder(config) ||
        !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

void loadFontConfiguration()
{
    FcConfig* config = readFontConfiguration();
    if (!config)
        return;
    FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}
