/*
 * Keeps one Row per bound control together with the value it edits, and moves values between the
 * rows, dialog members and page controls. Add seeds a field row from the field's default. Load
 * copies members in and ToControls shows the values; FromControls reads them back, and Store
 * writes members back. m_badNumber holds one flag per row, at the same index, set by the last
 * FromControls and reported by CheckRanges. Rows are found either by field pointer or by field
 * name, and the first match wins.
 */
#include <ui/CDataExchange.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <cwchar>
#include <stdexcept>

namespace
{
// A whole decimal integer, blanks around it allowed, as the page's number
// boxes take it.
bool ParseInteger(const std::wstring& text, int& value)
{
    size_t begin = text.find_first_not_of(L" \t");
    size_t end = text.find_last_not_of(L" \t");
    // An empty or all-blank text is no number. Only spaces and tabs count as blanks.
    if (begin == std::wstring::npos)
        return false;
    std::wstring whole = text.substr(begin, end - begin + 1);
    size_t at = 0;
    if (whole[0] == L'-' || whole[0] == L'+')
        at = 1;
    // A lone sign fails here. The 10-digit cap keeps the long long far from overflow, so the int
    // test below can decide.
    if (at == whole.size() || whole.size() - at > 10)
        return false;
    long long number = 0;
    for (; at < whole.size(); ++at)
    {
        // Inner blanks fail too, so "1 2" is refused.
        if (whole[at] < L'0' || whole[at] > L'9')
            return false;
        number = number * 10 + (whole[at] - L'0');
    }
    // "-2147483648" builds 2147483648 and is negated to INT32_MIN, which is accepted. "2147483648"
    // fails the range test.
    if (whole[0] == L'-')
        number = -number;
    if (number < INT32_MIN || number > INT32_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

wxItemContainer* ItemsOf(wxWindow* control)
{
    // This covers every control with items (combo, list, choice). It gives null for any other
    // control, and such a row is skipped.
    return dynamic_cast<wxItemContainer*>(control);
}
}

CDataExchange::Row CDataExchange::Make(Kind kind, int id, const CProfileField* field, int* pInt,
                                      std::wstring* pText)
{
    Row row;
    row.kind = kind;
    row.id = id;
    row.field = field;
    row.pInt = pInt;
    row.pText = pText;
    return row;
}

CDataExchange::Row& CDataExchange::Add(Row row)
{
    // A field row starts at the field's default, so IntValue and TextValue give the default until
    // something sets it. A member row starts at 0 or empty until Load.
    if (row.field)
        row.n = row.field->nDefault, row.text = row.field->TextDefault();
    m_rows.push_back(std::move(row));
    m_badNumber.push_back(false);
    // The returned reference holds only until the next Add, because push_back may move the
    // vector's rows.
    return m_rows.back();
}

void CDataExchange::AddCheck(int id, const CProfileField& field) { Add(Make(Check, id, &field)); }
void CDataExchange::AddText(int id, const CProfileField& field) { Add(Make(Text, id, &field)); }
void CDataExchange::AddComboIndex(int id, const CProfileField& field) { Add(Make(ComboIndex, id, &field)); }
void CDataExchange::AddComboText(int id, const CProfileField& field) { Add(Make(ComboText, id, &field)); }
void CDataExchange::AddListIndex(int id, const CProfileField& field) { Add(Make(ListIndex, id, &field)); }
void CDataExchange::AddHeld(int id, const CProfileField& field) { Add(Make(Held, id, &field)); }

void CDataExchange::AddRadio(const std::vector<int>& radios, int noneId, const CProfileField& field)
{
    // A radio row's id is only its first radio, or 0 for an empty group; the radio code works from
    // radios and noneId.
    Row row = Make(Radio, radios.empty() ? 0 : radios.front(), &field);
    row.radios = radios;
    row.noneId = noneId;
    Add(std::move(row));
}

void CDataExchange::AddRadioKeeping(const std::vector<int>& radios, int noneId, const CProfileField& field)
{
    Row row = Make(Radio, radios.empty() ? 0 : radios.front(), &field);
    row.radios = radios;
    row.noneId = noneId;
    row.keepOther = true;
    Add(std::move(row));
}

void CDataExchange::AddInteger(int id, const CProfileField& field, int low, int high)
{
    Row row = Make(Integer, id, &field);
    // The range includes both ends, as FromControls checks it.
    row.nMin = low;
    row.nMax = high;
    Add(std::move(row));
}

void CDataExchange::AddCheck(int id, int* member) { Add(Make(Check, id, nullptr, member)); }
void CDataExchange::AddComboIndex(int id, int* member) { Add(Make(ComboIndex, id, nullptr, member)); }
void CDataExchange::AddListIndex(int id, int* member) { Add(Make(ListIndex, id, nullptr, member)); }
void CDataExchange::AddText(int id, std::wstring* member) { Add(Make(Text, id, nullptr, nullptr, member)); }
void CDataExchange::AddComboText(int id, std::wstring* member) { Add(Make(ComboText, id, nullptr, nullptr, member)); }

void CDataExchange::AddRadio(const std::vector<int>& radios, int noneId, int* member)
{
    Row row = Make(Radio, radios.empty() ? 0 : radios.front(), nullptr, member);
    row.radios = radios;
    row.noneId = noneId;
    Add(std::move(row));
}

void CDataExchange::AddInteger(int id, int* member, int low, int high)
{
    Row row = Make(Integer, id, nullptr, member);
    row.nMin = low;
    row.nMax = high;
    Add(std::move(row));
}

const CDataExchange::Row* CDataExchange::Find(const CProfileField& field) const
{
    // Matches by address, so the caller must pass the same CProfileField object that was added; an
    // equal copy is not found.
    for (const Row& row : m_rows)
        if (row.field == &field)
            return &row;
    return nullptr;
}

CDataExchange::Row* CDataExchange::Find(const CProfileField& field)
{
    // The const search is reused; the const_cast is sound because *this is not const here.
    return const_cast<Row*>(std::as_const(*this).Find(field));
}

const CDataExchange::Row* CDataExchange::FindName(const std::wstring& name) const
{
    for (const Row& row : m_rows)
        if (row.field && row.field->name == name)
            return &row;
    return nullptr;
}

CDataExchange::Row* CDataExchange::FindName(const std::wstring& name)
{
    return const_cast<Row*>(std::as_const(*this).FindName(name));
}

void CDataExchange::SetValue(const CProfileField& field, int value)
{
    // A field the page does not edit is ignored.
    if (Row* row = Find(field))
        row->n = value;
}

void CDataExchange::SetValue(const CProfileField& field, const std::wstring& value)
{
    if (Row* row = Find(field))
        row->text = value.substr(0, MaxText);
}

int CDataExchange::IntValue(const CProfileField& field) const
{
    const Row* row = Find(field);
    // Asking about a field the page does not edit gives its default, so callers may ask about any
    // field.
    return row ? row->n : field.nDefault;
}

std::wstring CDataExchange::TextValue(const CProfileField& field) const
{
    const Row* row = Find(field);
    return row ? row->text : field.TextDefault();
}

void CDataExchange::CopyShared(const CDataExchange& other)
{
    // Only rows bound to the same field object on both sides are copied, both n and text, whatever
    // their kind. Member rows are skipped.
    for (const Row& from : other.m_rows)
    {
        Row* row = from.field ? Find(*from.field) : nullptr;
        if (!row)
            continue;
        row->n = from.n;
        row->text = from.text;
    }
}

void CDataExchange::Load()
{
    for (Row& row : m_rows)
    {
        // Only member rows have pInt or pText, so field rows keep their values.
        if (row.pInt)
            row.n = *row.pInt;
        if (row.pText)
            row.text = row.pText->substr(0, MaxText);
    }
}

void CDataExchange::Store() const
{
    for (const Row& row : m_rows)
    {
        if (row.pInt)
            *row.pInt = row.n;
        if (row.pText)
            *row.pText = row.text;
    }
}

int CDataExchange::NearestItem(int value, int count)
{
    // With count 5: value 7 gives 4, value -3 gives 0, and value 2 stays 2.
    if (count <= 0)
        return -1;
    if (value < 0)
        return 0;
    return value >= count ? count - 1 : value;
}

void CDataExchange::ToControls(wxWindow* page)
{
    for (Row& row : m_rows)
    {
        if (row.kind == Held)
            continue;
        if (row.kind == Radio)
        {
            RadioToControls(page, row);
            continue;
        }
        // The search runs inside page only, so an id that repeats on other pages of the sheet
        // reaches this page's control. A control of an unexpected type is skipped by the casts
        // below.
        wxWindow* control = page->FindWindow(row.id);
        if (!control)
            continue;
        switch (row.kind)
        {
        case Check:
            if (auto* box = dynamic_cast<wxCheckBox*>(control))
                box->SetValue(row.n != 0);
            break;
        case Text:
            if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
            {
                // GTK bounds single lines only; a multi-line edit's owner
                // cuts its text.
                if (edit->IsSingleLine())
                    edit->SetMaxLength(MaxText);
                // ChangeValue sends no text-change event, so filling the page does not set off the
                // page's change handlers.
                edit->ChangeValue(row.text);
            }
            break;
        case Integer:
            if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
                edit->ChangeValue(std::to_wstring(row.n));
            break;
        case ComboIndex:
        case ListIndex:
            if (wxItemContainer* items = ItemsOf(control))
            {
                // The clamped index is kept, so the value taken back is the item shown even if the
                // user never touches the control. A stored 9 in a 4-item combo becomes 3.
                row.n = NearestItem(row.n, static_cast<int>(items->GetCount()));
                items->SetSelection(row.n < 0 ? wxNOT_FOUND : row.n);
            }
            break;
        case ComboText:
            if (auto* combo = dynamic_cast<wxComboBox*>(control))
                combo->ChangeValue(row.text);
            else if (wxItemContainer* items = ItemsOf(control))
                items->SetStringSelection(row.text);
            break;
        case Radio:
        case Held:
            break;
        }
    }
}

// The hidden "none" radio exists only to be checked. With count 3 and a none radio, n -2 becomes
// -1 and n 5 becomes 2. Without one, n -2 becomes 0. With keepOther and a none radio, n 5 stays 5
// and none is checked.
void CDataExchange::RadioToControls(wxWindow* page, Row& row)
{
    const int count = static_cast<int>(row.radios.size());
    wxWindow* none = row.noneId ? page->FindWindow(row.noneId) : nullptr;
    if (none)
        none->Hide();
    const bool kept = none && row.keepOther && (row.n < 0 || row.n >= count);
    if (row.n < 0 && none && !kept)
        row.n = -1;
    else if (!kept)
        row.n = NearestItem(row.n, count);
    // Checking a radio unchecks the rest of its group; unchecking one
    // checks nothing else, so "none" is a radio of its own.
    const int checked = row.n < 0 || row.n >= count ? row.noneId : row.radios[row.n];
    if (auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(checked)))
        radio->SetValue(true);
}

void CDataExchange::FromControls(wxWindow* page)
{
    // The loop runs by index because m_badNumber is kept in step with m_rows.
    for (size_t i = 0; i < m_rows.size(); ++i)
    {
        Row& row = m_rows[i];
        if (row.kind == Held)
            continue;
        if (row.kind == Radio)
        {
            RadioFromControls(page, row);
            continue;
        }
        wxWindow* control = page->FindWindow(row.id);
        if (!control)
            continue;
        switch (row.kind)
        {
        case Check:
            if (auto* box = dynamic_cast<wxCheckBox*>(control))
                row.n = box->GetValue() ? 1 : 0;
            break;
        case Text:
            if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
                row.text = edit->GetValue().ToStdWstring().substr(0, MaxText);
            break;
        case Integer:
            if (auto* edit = dynamic_cast<wxTextCtrl*>(control))
            {
                int value = 0;
                // A text that is no number, or is outside nMin to nMax, leaves row.n as it was.
                const bool good = ParseInteger(edit->GetValue().ToStdWstring(), value) &&
                                  value >= row.nMin && value <= row.nMax;
                // What the user cannot reach is no refusal of theirs.
                m_badNumber[i] = !good && edit->IsThisEnabled();
                if (good)
                    row.n = value;
            }
            break;
        case ComboIndex:
        case ListIndex:
            if (wxItemContainer* items = ItemsOf(control))
            {
                // With no selection, the old index is kept, clamped to the items; a control with
                // no items gives -1.
                const int selected = items->GetSelection();
                if (selected != wxNOT_FOUND)
                    row.n = selected;
                else
                    row.n = NearestItem(row.n, static_cast<int>(items->GetCount()));
            }
            break;
        case ComboText:
            if (auto* combo = dynamic_cast<wxComboBox*>(control))
                row.text = combo->GetValue().ToStdWstring().substr(0, MaxText);
            else if (wxItemContainer* items = ItemsOf(control))
                row.text = items->GetStringSelection().ToStdWstring();
            break;
        case Radio:
        case Held:
            break;
        }
    }
}

void CDataExchange::RadioFromControls(wxWindow* page, Row& row)
{
    // The first checked radio in group order wins, and n becomes its position.
    for (size_t i = 0; i < row.radios.size(); ++i)
    {
        auto* radio = dynamic_cast<wxRadioButton*>(page->FindWindow(row.radios[i]));
        if (radio && radio->GetValue())
        {
            row.n = static_cast<int>(i);
            return;
        }
    }
    auto* none = row.noneId ? dynamic_cast<wxRadioButton*>(page->FindWindow(row.noneId)) : nullptr;
    // If no radio is checked, n is left as it was. If none is checked with keepOther set, an
    // out-of-range value is kept.
    if (none && none->GetValue() && !row.keepOther)
        row.n = -1;
}

int CDataExchange::CheckRanges() const
{
    // Gives the lowest row index still flagged by the last FromControls.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_badNumber[i])
            return static_cast<int>(i);
    return -1;
}

std::wstring CDataExchange::RangeMessage(int row) const
{
    // at throws std::out_of_range for a row index outside the table. The message states the row's
    // range from nMin and nMax.
    const Row& bad = m_rows.at(row);
    return L"请输入一个介于 " + std::to_wstring(bad.nMin) + L" 和 " + std::to_wstring(bad.nMax) +
           L" 之间的整数。";
}

std::wstring CDataExchange::GetText(const std::wstring& field) const
{
    const Row* row = FindName(field);
    if (!row)
        return {};
    // Rows of every kind but Text and ComboText, Held included, answer with n as decimal text. An
    // unknown name gives an empty text.
    return IsIntKind(row->kind) ? std::to_wstring(row->n) : row->text;
}

void CDataExchange::SetText(const std::wstring& field, const std::wstring& text)
{
    // Setting text on a numeric row is ignored.
    if (Row* row = FindName(field); row && !IsIntKind(row->kind))
        row->text = text.substr(0, MaxText);
}

int CDataExchange::GetInt(const std::wstring& field) const
{
    const Row* row = FindName(field);
    if (!row)
        return 0;
    if (IsIntKind(row->kind))
        return row->n;
    int value = 0;
    // A text row that holds no whole number reads as 0, as an unknown name does.
    return ParseInteger(row->text, value) ? value : 0;
}
