#pragma once
#include <jobs/CJobOpener.h>

#include <string>
#include <vector>

// The desktop opener as the tests see it: every path recorded, nothing started.
class CFakeOpener : public CJobOpener
{
public:
    BOOL Open(const std::wstring& path, std::wstring& error) override
    {
        m_paths.push_back(path);
        if (!m_bAnswer)
            error = L"no opener";
        return m_bAnswer;
    }

    BOOL m_bAnswer = TRUE;
    std::vector<std::wstring> m_paths;
};
