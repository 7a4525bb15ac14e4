#pragma once
#include <base/BaseTypes.h>

#include <cstddef>
#include <string_view>

// The program's pictures, compiled in as PNG bytes and found by their
// resource ids. Icons and tool-bar strips keep their transparency in the
// PNG's alpha; bitmaps are opaque, so where an image list takes white as
// transparent, its mask colour says so.
class CResPicture
{
public:
    enum Kind { ICON, BITMAP, TOOLBAR };

    // The list's header arrows: image 0 points down, image 1 up. (Bitmap
    // 139 holds the list's status dots.)
    static constexpr UINT IDB_HEADIMAGE = 140;

    // The PNG bytes of picture id of that kind; empty when there is none.
    static std::string_view Find(Kind kind, UINT id);

    struct Entry
    {
        Kind kind;
        UINT id;
        const unsigned char* bytes;
        size_t size;
    };

private:
    static const Entry s_entries[];
    static const size_t s_count;
};
