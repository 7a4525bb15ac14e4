#pragma once
#include <string>

// The frame description that the plug-in's frame-pick command leaves on
// the clipboard: "QEXBatch:" and the type, width, height, colour and layer,
// each ended by a comma, then for a block or reference frame the block name
// and its comma, and for a reference frame the file name, which is the
// whole rest of the text (a file name may hold a comma).
class CFrameInfoText
{
public:
    // Types of frame, as FrameType stores them.
    static constexpr int kBlockFrame = 0;
    static constexpr int kXrefFrame = 1;
    static constexpr int kLastType = 3;
    static constexpr int kMaxColor = 256;

    // The text into the fields; false with the message and caption when it
    // is no frame description or a field is missing, empty, too long for
    // the profile or holds a control character. One line end at its end is
    // what a copy adds and is dropped.
    bool Parse(const std::wstring& clipboard, std::wstring& message, std::wstring& caption);

    int m_nType = 0;
    std::wstring m_strWidth;
    std::wstring m_strHeight;
    int m_nColor = 0;
    std::wstring m_strLayer;
    std::wstring m_strBlock;   // empty for a type other than 0 and 1
    std::wstring m_strFile;    // empty for a type other than 1
};
