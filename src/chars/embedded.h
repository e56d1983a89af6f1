// Access to data files embedded by the build (see cmake/Embed.cmake). A file
// data/tables/foo.gbk becomes the symbol name foo_gbk: declare it once at
// namespace scope with LANGHE_DECLARE_EMBEDDED(foo_gbk), then read it with
// LANGHE_EMBEDDED(foo_gbk).
#pragma once

#include <cstddef>
#include <string_view>

#define LANGHE_DECLARE_EMBEDDED(sym)                   \
    extern "C" const char langhe_data_##sym##_begin[]; \
    extern "C" const char langhe_data_##sym##_end[];

#define LANGHE_EMBEDDED(sym)       \
    std::string_view(              \
        langhe_data_##sym##_begin, \
        static_cast<std::size_t>(langhe_data_##sym##_end - langhe_data_##sym##_begin))
