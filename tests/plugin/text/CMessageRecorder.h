#pragma once
#include <framework/CQEXMessageWnd.h>

#include <string>
#include <vector>

// An owner window that records the boxes instead of showing them.
class CMessageRecorder : public CQEXMessageWnd
{
public:
    struct Box
    {
        std::wstring m_strText;
        std::wstring m_strCaption;
        UINT m_nType;
    };

    int MessageBox(const std::wstring& text, const std::wstring& caption, UINT type) override
    {
        m_arrBox.push_back({text, caption, type});
        return IdOk;
    }

    std::vector<Box> m_arrBox;
};
