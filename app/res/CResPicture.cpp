/*
 * Scans the compiled picture table in order and returns the first entry whose kind and id both
 * match.
 */
#include <res/CResPicture.h>

std::string_view CResPicture::Find(Kind kind, UINT id)
{
    for (size_t i = 0; i < s_count; ++i)
        if (s_entries[i].kind == kind && s_entries[i].id == id)
            return {reinterpret_cast<const char*>(s_entries[i].bytes), s_entries[i].size};
    return {};
}
