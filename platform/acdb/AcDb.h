#pragma once

// Enumerations the database's interfaces speak in.
class AcDb
{
public:
    enum OpenMode { kForRead = 0, kForWrite = 1 };

    // Text alignment as the TEXT entity stores it (72 and 73).
    enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
    enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

    // The nine symbol tables, in the order AutoCAD writes them.
    enum TableKind
    {
        kVportTable = 0,
        kLinetypeTable,
        kLayerTable,
        kTextStyleTable,
        kViewTable,
        kUcsTable,
        kRegAppTable,
        kDimStyleTable,
        kBlockTable,
        kTableCount
    };

    // How a side database shares its file while it is read: others may do
    // anything, only read, or nothing.
    enum ShareMode { kShareDenyNone = 0, kShareDenyWrite, kShareExclusive };

    // What became of an external reference when its drawing was opened.
    enum XrefStatus
    {
        kXrfNotAnXref = 0,
        kXrfResolved,
        kXrfFileNotFound,   // no file at the stored path or in the drawing's folder
        kXrfUnresolved,     // found but unreadable, or part of a reference cycle
    };

    // Colour indexes with a meaning of their own.
    static constexpr int kColorByBlock = 0;
    static constexpr int kColorByLayer = 256;
};
