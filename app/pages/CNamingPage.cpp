/*
 * Builds the wxWidgets page for one of the three naming kinds and hands its data and checks to
 * CNamingPageRules. The constructor registers exchange rows and rules before any control exists,
 * and BuildPage then creates controls under the same ids so those rows and rules find them.
 * OnBrowse reads the folder from the exchange, lets the user pick another, and writes it back.
 */
#include <pages/CNamingPage.h>

#include <kit/CDropEdit.h>
#include <kit/CFolderBrowser.h>
#include <kit/CResImage.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
using NR = CNamingPageRules;
// Resource id of the hint icon; when it does not load, BuildHint shows the hint without a picture.
constexpr int kHintIcon = 21040;
constexpr UINT kFolderFlags = 0x40;
// In device-independent pixels; BuildHint scales it with FromDIP before wrapping.
constexpr int kHintWidth = 420;

// Chinese runs without blanks, where wxStaticText::Wrap would break a line:
// the text is broken before the character that would pass width.
wxString WrapEveryCharacter(wxWindow* window, const wxString& text, int width)
{
    wxString wrapped, line;
    for (wxUniChar c : text)
    {
        if (c == '\n')
        {
            // A newline already in the text is kept and starts the width count afresh.
            wrapped += line + '\n';
            line.clear();
            continue;
        }
        // A closing mark stays at the end of its line.
        const bool closing = wxString(wxS("，。、；：！？）")).Find(c) != wxNOT_FOUND;
        // The non-empty test keeps a single character wider than width on its own line instead of
        // emitting an empty line first. A closing mark is added even when it passes width.
        if (!line.empty() && !closing && window->GetTextExtent(line + c).GetWidth() > width)
        {
            wrapped += line + '\n';
            line.clear();
        }
        line += c;
    }
    return wrapped + line;
}
}

// For uses at(), so a kind outside Split, Export and Plot throws std::out_of_range.
CNamingPage::CNamingPage(CNamingPageRules::Kind kind) : CQEXPropertyPage(NR::For(kind).caption), m_kind(kind)
{
    NR::Bind(Exchange(), kind);
    NR::AddRules(Rules(), kind);
}

void CNamingPage::BuildPage(wxWindow* page)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Only plot and export get a box above the naming group; split has just the naming group and
    // the hint.
    if (m_kind == NR::Plot)
        BuildToFile(page, sizer);
    if (m_kind == NR::Export)
        BuildFileType(page, sizer);
    BuildNaming(page, sizer);
    BuildHint(page, sizer);
    page->SetSizer(sizer);
}

void CNamingPage::BuildToFile(wxWindow* page, wxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("文件打印选项："));
    group->Add(new wxCheckBox(group->GetStaticBox(), NR::IDC_TO_FILE, wxS("打印到文件（仅生成*.plt文件）")), 0,
               wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
}

void CNamingPage::BuildFileType(wxWindow* page, wxSizer* sizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    wxArrayString types;
    // Items follow kFileTypes, so the list index Bind exchanges for FileType selects the entry of
    // that array.
    for (const NR::FileType& type : NR::kFileTypes)
        types.Add(type.item);
    row->Add(new wxStaticText(page, NR::IDC_FILE_TYPE_LABEL, wxS("文件类型：")), 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new wxChoice(page, NR::IDC_FILE_TYPE, wxDefaultPosition, wxDefaultSize, types), 0,
             wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    sizer->Add(row, 0, wxLEFT | wxRIGHT | wxTOP, 12);
}

// The two radios, the hidden one for neither, then the name and the folder.
void CNamingPage::BuildNaming(wxWindow* page, wxSizer* sizer)
{
    const NR::Texts& texts = NR::For(m_kind);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, page, wxS("文件命名："));
    wxWindow* box = group->GetStaticBox();
    group->Add(new wxRadioButton(box, NR::IDC_COMMON, texts.radios[0], wxDefaultPosition, wxDefaultSize, wxRB_GROUP),
               0, wxALL, 4);
    group->Add(new wxRadioButton(box, NR::IDC_SEPARATE, texts.radios[1]), 0, wxALL, 4);
    // Its id is the one Bind passes to AddRadio beside the two visible radios. It joins their
    // group because no later radio starts a new one.
    auto* none = new wxRadioButton(box, NR::IDC_NO_MODE, wxEmptyString);
    none->Hide();
    group->Add(none, 0);
    // Three columns per row: label, field, then the star hint or the browse button.
    auto* grid = new wxFlexGridSizer(3, 6, 6);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(box, NR::IDC_TITLE_LABEL, wxS("文件名称：")), 0, wxALIGN_CENTER_VERTICAL);
    auto* title = new wxTextCtrl(box, NR::IDC_TITLE, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
    title->SetMaxLength(CDataExchange::MaxText);
    grid->Add(title, 1, wxEXPAND);
    grid->Add(new wxStaticText(box, NR::IDC_TITLE_HINT, wxS("（序号用*表示）")), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(box, NR::IDC_PATH_LABEL, wxS("文件路径：")), 0, wxALIGN_CENTER_VERTICAL);
    auto* path = new CDropEdit;
    path->Create(box, NR::IDC_PATH, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
    path->SetMaxLength(CDataExchange::MaxText);
    // The handler shows kLongFolder, the message OnBrowse gives for a chosen folder over MaxText.
    path->SetTooLongHandler([this] { ShowMessage(NR::kLongFolder, NR::kPathCaption); });
    grid->Add(path, 1, wxEXPAND);
    grid->Add(new wxButton(box, NR::IDC_BROWSE, wxS("路径")), 0, wxALIGN_CENTER_VERTICAL);
    group->Add(grid, 0, wxEXPAND | wxALL, 6);
    sizer->Add(group, 0, wxEXPAND | wxALL, 8);
    page->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); }, NR::IDC_BROWSE);
}

void CNamingPage::BuildHint(wxWindow* page, wxSizer* sizer)
{
    const NR::Texts& texts = NR::For(m_kind);
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, page, texts.hintBox);
    wxWindow* box = group->GetStaticBox();
    const wxIcon icon = CResImage::LoadIcon(kHintIcon);
    if (icon.IsOk())
        group->Add(new wxStaticBitmap(box, wxID_ANY, icon), 0, wxALL, 6);
    auto* hint = new wxStaticText(box, NR::IDC_HINT, wxEmptyString);
    // Measured with the hint control's own font, at the width scaled for the screen.
    hint->SetLabel(WrapEveryCharacter(hint, texts.hint, hint->FromDIP(kHintWidth)));
    group->Add(hint, 1, wxALL | wxALIGN_CENTER_VERTICAL, 6);
    sizer->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
}

void CNamingPage::OnInitDialog()
{
    // Plot and export tip their extra control first, then the kind's five common tips follow.
    if (m_kind == NR::Plot)
        AddItemTip(NR::kToFileTip.id, NR::kToFileTip.text);
    if (m_kind == NR::Export)
        AddItemTip(NR::kFileTypeTip.id, NR::kFileTypeTip.text);
    for (const NR::Tip& tip : NR::For(m_kind).tips)
        AddItemTip(tip.id, tip.text);
}

void CNamingPage::ShowMessage(const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_INFORMATION, GetPageWindow());
}

void CNamingPage::OnBrowse()
{
    // Runs before FilePath is read from the exchange, which gives the browser its starting folder.
    UpdateControls();
    CFolderBrowser browser;
    browser.SetOwner(GetPageWindow());
    browser.SetFlags(kFolderFlags);
    browser.SetTitle(NR::For(m_kind).browseTitle);
    wxString folder = Exchange().TextValue(NR::kFilePath);
    // On false the exchange keeps its value; on true, folder holds the choice.
    if (!browser.Browse(folder))
        return;
    const std::wstring chosen = folder.ToStdWstring();
    // A choice too long for the profile only gets the message; the exchange is not touched.
    if (const std::wstring why = NR::CheckChosenFolder(chosen); !why.empty())
    {
        ShowMessage(why, NR::kPathCaption);
        return;
    }
    Exchange().SetValue(NR::kFilePath, chosen);
    ShowValues();
}
