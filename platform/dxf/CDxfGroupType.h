#pragma once
#include <cstdint>

// The value type that DXF ties to each group code. The type decides how a
// value is checked on reading, how a binary DXF stores it, and how a changed
// value is written. Codes the DXF reference leaves undefined are texts, so an
// exporter's private codes survive as they are.
class CDxfGroupType
{
public:
    enum Kind : uint8_t { String, Real, Int16, Int32, Int64, Bool, Handle, Binary };

    // Codes that structure an object rather than hold its values.
    static constexpr int kHandle = 5;           // the object's own handle
    static constexpr int kStyleHandle = 105;    // a DIMSTYLE record's own handle
    static constexpr int kSubclass = 100;       // a subclass marker
    static constexpr int kEmbedded = 101;       // an embedded object follows (an attribute's paragraph text)
    static constexpr int kAppData = 102;        // "{NAME" opens an application data group, "}" closes it
    static constexpr int kOwner = 330;          // the owner's handle (soft pointer)
    static constexpr int kXDataApp = 1001;      // extended data of one application starts
    static constexpr int kXDataHandle = 1005;   // a handle inside extended data

    static constexpr int kMinCode = 0;
    static constexpr int kMaxCode = 1071;

    static bool IsValidCode(int code) { return code >= kMinCode && code <= kMaxCode; }
    static Kind Of(int code);
    static bool IsInteger(Kind kind) { return kind == Int16 || kind == Int32 || kind == Int64 || kind == Bool; }
    static bool IsText(Kind kind) { return kind == String || kind == Handle; }
    // Whether a value points at another object of the drawing, so that a
    // copy must point at the copy: every handle but the object's own ones
    // and the arbitrary handles (320-329), which stay as they are.
    static bool IsPointer(int code, bool inXData);
    // Whether the pointer makes its target come along with a copy.
    static bool IsHardPointer(int code);
    // Bytes of a fixed-size value in binary DXF; 0 for texts and chunks.
    static int BinarySize(Kind kind);
};
