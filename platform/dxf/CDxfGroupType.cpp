/*
 * Answers the two questions about group codes that the inline table does not: which handle codes
 * are hard pointers, and how many bytes a fixed-size kind takes in binary DXF.
 */
#include <dxf/CDxfGroupType.h>

bool CDxfGroupType::IsHardPointer(int code)
{
    return (code >= 340 && code <= 349) || (code >= 360 && code <= 369) || (code >= 390 && code <= 399) ||
           code == 480 || code == 481;
}

int CDxfGroupType::BinarySize(Kind kind)
{
    switch (kind)
    {
    case Real: return 8;
    case Int16: return 2;
    case Int32: return 4;
    case Int64: return 8;
    case Bool: return 1;
    default: return 0;
    }
}
