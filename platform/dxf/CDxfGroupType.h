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

    static constexpr int kMinCode = 0;
    static constexpr int kMaxCode = 1071;

    static bool IsValidCode(int code) { return code >= kMinCode && code <= kMaxCode; }
    static Kind Of(int code);
    static bool IsInteger(Kind kind) { return kind == Int16 || kind == Int32 || kind == Int64 || kind == Bool; }
    static bool IsText(Kind kind) { return kind == String || kind == Handle; }
    // Bytes of a fixed-size value in binary DXF; 0 for texts and chunks.
    static int BinarySize(Kind kind);
};
