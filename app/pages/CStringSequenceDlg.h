#pragma once
#include <pages/CStringListDlg.h>

// "查看字符串序列": what the clipboard or a text file gives as a string
// sequence, one text per line, for the formula page's user to see.
class CStringSequenceDlg : public CStringListDlg
{
public:
    enum
    {
        IDD = 15022
    };

    explicit CStringSequenceDlg(wxWindow* parent);
};
