#pragma once

struct _FcConfig;

// Makes the system's font configuration fontconfig's current one, before Qt's
// font database first asks for it. The configuration is the one fontconfig's
// own initialisation builds (the same files, rules, font folders and caches);
// only the parse of every unused example file in fontconfig's template folder,
// which fontconfig does to list them and which makes up about 40 % of its
// start-up, is left out. Where that cannot be done the same way, fontconfig
// initialises itself as usual. Call before the first font is used.
void loadFontConfiguration();

// The configuration that loadFontConfiguration() installs, newly read; the
// caller owns it. Null when it cannot be read this way.
_FcConfig* readFontConfiguration();
