/*
 * Builds the plot pause box: an information icon and two wrapped notices above a row of two
 * buttons, continue and cancel. The caller reads the result of ShowModal, and OK goes on with the
 * plot.
 */
#include <jobsui/CPlotPauseDlg.h>

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

bool CPlotPauseDlg::Create(wxWindow* parent)
{
    if (!CreateIconDialog(parent, wxS("暂停批量打印")))
        return false;
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)), 0,
             wxALL, 8);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    // The notices stay fixed, and each gets its own label.
    for (const wxString& text : {wxString(wxS("当前批量打印作业已经暂停，为保证批量打印能够正确完成，请不要在系统自动启动的AutoCAD中进行任何操作。")),
                                 wxString(wxS("为便于用户正确识别紫檀木批量处理系统自动启动的AutoCAD，系统已经将窗口标题修改为AutoCAD（紫檀木批量处理中）。"))})
    {
        auto* label = new wxStaticText(this, wxID_ANY, text);
        // At 360 pixels the long lines wrap, and the box stays narrow.
        label->Wrap(360);
        texts->Add(label, 0, wxBOTTOM, 8);
    }
    top->Add(texts, 1, wxALL, 8);
    sizer->Add(top);
    sizer->Add(MakeOkCancel(wxS("继续打印"), wxS("取消打印")), 0, wxALIGN_CENTER | wxALL, 8);
    // GTK gives a dialog of buttons alone its first button, 取消打印: Enter
    // as it opens must go on with the plot.
    FindWindow(wxID_OK)->SetFocus();
    // The box is fitted to its controls only once every control has been added.
    SetSizerAndFit(sizer);
    return true;
}
