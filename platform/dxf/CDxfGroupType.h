#pragma once
#include <array>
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
    // Asked of every tag by whatever reads, writes or walks a drawing: the
    // table and both questions stay inline.
    static Kind Of(int code) { return IsValidCode(code) ? kTable[code] : String; }
    static bool IsInteger(Kind kind) { return kind == Int16 || kind == Int32 || kind == Int64 || kind == Bool; }
    static bool IsText(Kind kind) { return kind == String || kind == Handle; }
    // Whether a value points at another object of the drawing, so that a
    // copy must point at the copy: every handle but the object's own ones
    // and the arbitrary handles (320-329), which stay as they are.
    static bool IsPointer(int code, bool inXData)
    {
        if (inXData)
            return code == kXDataHandle;
        const bool arbitrary = code >= 320 && code <= 329;
        return Of(code) == Handle && code != kHandle && code != kStyleHandle && code != kXDataHandle && !arbitrary;
    }
    // Whether the pointer makes its target come along with a copy.
    static bool IsHardPointer(int code);
    // Bytes of a fixed-size value in binary DXF; 0 for texts and chunks.
    static int BinarySize(Kind kind);

private:
    using Table = std::array<Kind, kMaxCode + 1>;

    static constexpr void Fill(Table& table, int first, int last, Kind kind)
    {
        for (int code = first; code <= last; ++code)
            table[code] = kind;
    }
    static constexpr Table BuildTable();
    static const Table kTable;
};

constexpr CDxfGroupType::Table CDxfGroupType::BuildTable()
{
    Table t{};
    Fill(t, 0, kMaxCode, String);
    Fill(t, kHandle, kHandle, Handle);
    Fill(t, 10, 59, Real);
    Fill(t, 60, 79, Int16);
    Fill(t, 90, 99, Int32);
    Fill(t, kStyleHandle, kStyleHandle, Handle);
    Fill(t, 110, 149, Real);
    Fill(t, 160, 169, Int64);
    Fill(t, 170, 179, Int16);
    Fill(t, 210, 239, Real);
    Fill(t, 270, 289, Int16);
    Fill(t, 290, 299, Bool);
    Fill(t, 310, 319, Binary);
    Fill(t, 320, 369, Handle);
    Fill(t, 370, 389, Int16);
    Fill(t, 390, 399, Handle);
    Fill(t, 400, 409, Int16);
    Fill(t, 420, 429, Int32);
    Fill(t, 440, 459, Int32);
    Fill(t, 460, 469, Real);
    Fill(t, 480, 481, Handle);
    Fill(t, 1004, 1004, Binary);
    Fill(t, kXDataHandle, kXDataHandle, Handle);
    Fill(t, 1010, 1059, Real);
    Fill(t, 1060, 1070, Int16);
    Fill(t, 1071, 1071, Int32);
    return t;
}

inline constexpr CDxfGroupType::Table CDxfGroupType::kTable = BuildTable();
