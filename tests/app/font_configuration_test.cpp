#include "app/font_configuration.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigRelease>;

// The configuration as the program reads it, and as fontconfig's own
// initialisation does.
class FontConfiguration : public testing::Test {
protected:
    void SetUp() override
    {
        ours.reset(readFontConfiguration());
        ASSERT_NE(ours, nullptr);
        fontconfigs.reset(FcInitLoadConfigAndFonts());
        ASSERT_NE(fontconfigs, nullptr);
    }

    Config ours;
    Config fontconfigs;
};

std::vector<std::string> entries(FcStrList* list)
{
    std::vector<std::string> result;
    if (!list)
        return result;
    while (const FcChar8* entry = FcStrListNext(list))
        result.emplace_back(reinterpret_cast<const char*>(entry));
    FcStrListDone(list);
    return result;
}

// What a configuration makes of a request: the chosen font with every
// property its rules give it, and the order of the fallback fonts.
std::string resolved(FcConfig* config, const char* request)
{
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(request));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    std::string text;
    if (FcPattern* font = FcFontMatch(config, pattern, &result)) {
        FcChar8* name = FcNameUnparse(font);
        text = reinterpret_cast<const char*>(name);
        FcStrFree(name);
        FcPatternDestroy(font);
    }
    if (FcFontSet* fallbacks = FcFontSort(config, pattern, FcTrue, nullptr, &result)) {
        for (int i = 0; i < fallbacks->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fallbacks->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                text += std::string("\n") + reinterpret_cast<const char*>(file);
        }
        FcFontSetDestroy(fallbacks);
    }
    FcPatternDestroy(pattern);
    return text;
}

TEST_F(FontConfiguration, SameFilesFoldersAndFonts)
{
    EXPECT_EQ(entries(FcConfigGetConfigFiles(ours.get())),
              entries(FcConfigGetConfigFiles(fontconfigs.get())));
    EXPECT_EQ(entries(FcConfigGetFontDirs(ours.get())),
              entries(FcConfigGetFontDirs(fontconfigs.get())));
    EXPECT_EQ(entries(FcConfigGetCacheDirs(ours.get())),
              entries(FcConfigGetCacheDirs(fontconfigs.get())));
    const FcFontSet* ourFonts = FcConfigGetFonts(ours.get(), FcSetSystem);
    const FcFontSet* theirFonts = FcConfigGetFonts(fontconfigs.get(), FcSetSystem);
    ASSERT_NE(ourFonts, nullptr);
    ASSERT_NE(theirFonts, nullptr);
    EXPECT_GT(ourFonts->nfont, 0);
    EXPECT_EQ(ourFonts->nfont, theirFonts->nfont);
}

class FontRequest : public FontConfiguration, public testing::WithParamInterface<const char*> {};

TEST_P(FontRequest, ResolvesAsFontconfigsOwnInitialisation)
{
    EXPECT_EQ(resolved(ours.get(), GetParam()), resolved(fontconfigs.get(), GetParam()));
}

// Generic names, the window font and its stand-in, metric aliases, small
// sizes with their own hinting rules, and other scripts.
INSTANTIATE_TEST_SUITE_P(Requests, FontRequest,
                         testing::Values("sans-serif", "serif", "monospace:bold",
                                         "MS Sans Serif:pixelsize=11:antialias=false",
                                         "Liberation Sans:pixelsize=11", "Arial:italic",
                                         "Helvetica", "Times New Roman", "DejaVu Sans:pixelsize=8",
                                         ":lang=ja", ":lang=fa", "Sans Serif:size=9"));

} // namespace
