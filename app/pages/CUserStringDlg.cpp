/*
 * A string-list dialog that adds a cycle-mode radio group and its own OK handler. OK refuses an
 * empty list or one that cannot be encoded in GBK, then exchanges the values out and closes.
 */
#include <pages/CUserStringDlg.h>

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

// The base receives four captions: the title, the two source choices, and the preview caption
// shown before any text is loaded.
CUserStringDlg::CUserStringDlg(wxWindow* parent)
    : CStringListDlg(parent, {L"确认用户定义字符串", L"文本来源于剪贴板", L"文本来源于文本文件",
                              L"文本预览（共有0个，预览前0个）："})
{
    // The folder cycle is offered but not built: its radio stays disabled.
    Exchange().AddRadio({IDC_PER_SHEET, IDC_PER_FILE, IDC_PER_FOLDER}, 0, &m_nCycle);
}

void CUserStringDlg::SetCycleMode(int mode)
{
    // For example, -3 becomes 0, and both 2 and 5 become 1, so the disabled folder radio is never
    // chosen.
    m_nCycle = std::clamp(mode, 0, 1);
}

void CUserStringDlg::BuildMore(wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, this, wxS("循环方式："));
    wxWindow* box = group->GetStaticBox();
    // wxRB_GROUP starts a new group here, so these three radios exclude only one another.
    group->Add(new wxRadioButton(box, IDC_PER_SHEET, wxS("图幅"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP), 0,
               wxALL, 4);
    group->Add(new wxRadioButton(box, IDC_PER_FILE, wxS("文件")), 0, wxALL, 4);
    auto* folder = new wxRadioButton(box, IDC_PER_FOLDER, wxS("目录"));
    folder->Enable(false);
    group->Add(folder, 0, wxALL, 4);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    // The OK button is bound while the extra part is built, so this handler replaces the default
    // close on OK.
    Bind(wxEVT_BUTTON, &CUserStringDlg::OnOK, this, wxID_OK);
}

void CUserStringDlg::OnOK(wxCommandEvent&)
{
    if (GetList().GetCount() == 0)
    {
        ShowRefusal(wxS("列表中至少需要1个文本，请重新选择！"), wxS("重新选择"));
        return;
    }
    std::string bytes;
    std::wstring error;
    // The encoded bytes are dropped here; the call only decides whether OK may close.
    if (!GetList().Encode(bytes, error))
    {
        ShowRefusal(error, wxS("重新选择"));
        return;
    }
    if (!ExchangeOut())
        return;
    EndWith(wxID_OK);
}
