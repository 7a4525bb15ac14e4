#pragma once
#include <base/AcGePoint3d.h>

#include <cstdint>
#include <string>
#include <vector>

// What the add-in command hands to an add-in's companion plug-in: the open
// drawing, its place in the program's list, and the frames found with the
// layout of each. Companions are built apart and read the public fields, so
// their order and types stay fixed. The three frame lists are parallel:
// entry i of each describes frame i.
class CBatchCommandInfo
{
public:
    CBatchCommandInfo();
    // A copy is a whole record, so it is marked set as a new one is.
    CBatchCommandInfo(const CBatchCommandInfo& other);
    virtual ~CBatchCommandInfo();
    // The target keeps its own mark.
    CBatchCommandInfo& operator=(const CBatchCommandInfo& other);

    // Mark 0, everything empty or 0.
    void QEXClear();
    // Everything but the mark.
    void QEXCopySet(const CBatchCommandInfo& other);

    std::int32_t m_nMark;
    std::wstring m_strDrawingFile;
    std::int32_t m_nFileIndex;
    std::int32_t m_nFileCount;
    std::vector<AcGePoint3d> m_LowerCorners;
    std::vector<AcGePoint3d> m_UpperCorners;
    std::vector<std::wstring> m_LayoutNames;
    std::int32_t m_nFrameType;
};

// The export by which an add-in's companion plug-in answers the add-in
// command: the command index; the record, valid for the call only; where the
// companion may leave a null-terminated text made with ::operator new, which
// the plug-in copies and releases with ::operator delete (one C++ runtime
// serves every module of the host); the status, preset to 3. The result is
// not used.
using ZRB_OnCommandMessageFunc = int (*)(int cmdIndex, CBatchCommandInfo* info, wchar_t** text, int* status);
