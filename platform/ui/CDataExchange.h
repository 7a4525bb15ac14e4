#pragma once
#include <ui/CPageValues.h>

#include <base/CProfileField.h>

#include <string>
#include <vector>

class wxWindow;

// The table of one page or dialog: which control edits which value, and how
// its value goes into the control and back. A value is a field of the
// command's profile, kept here while the page lives; a dialog without a
// profile binds a member of its own instead.
//
// One rule for every control with items (combo, list, radio group): a value
// outside its items shows, and is taken back, as the nearest item. A radio
// group's hidden "none" radio serves only a value that means none (below 0,
// when the group has one): it is checked and the group reads -1, because a
// GTK radio group cannot be left with none checked.
//
// Taking the values back is quiet: a number that is no number or out of its
// range leaves the value as it was and is reported by CheckRanges, which
// the page calls when it is left or applied, never while the user types.
class CDataExchange : public CPageValues
{
public:
    // What the registry access reads back of a text value.
    static constexpr size_t MaxText = 259;

    enum Kind
    {
        Check,
        Radio,
        Text,
        Integer,
        ComboIndex,
        ComboText,
        ListIndex,
        Held,   // a value the page shows and takes itself (a colour combo)
    };

    struct Row
    {
        Kind kind = Check;
        int id = 0;                          // the control; a radio group's first radio
        const CProfileField* field = nullptr;
        int* pInt = nullptr;                 // the member of a dialog without a profile
        std::wstring* pText = nullptr;
        std::vector<int> radios;             // a radio group's radios, in order
        int noneId = 0;                      // its hidden "none" radio, 0 for none
        bool keepOther = false;              // a value without a radio stays as it is
        int nMin = 0;                        // an integer's range
        int nMax = 0;
        // The value while the page lives.
        int n = 0;
        std::wstring text;
    };

    // Rows editing a profile field.
    void AddCheck(int id, const CProfileField& field);
    void AddRadio(const std::vector<int>& radios, int noneId, const CProfileField& field);
    // A group whose stored value may lie outside its radios (a hand-edited
    // option): noneId is checked for it and the value is kept.
    void AddRadioKeeping(const std::vector<int>& radios, int noneId, const CProfileField& field);
    void AddText(int id, const CProfileField& field);
    void AddInteger(int id, const CProfileField& field, int low, int high);
    void AddComboIndex(int id, const CProfileField& field);
    void AddComboText(int id, const CProfileField& field);
    void AddListIndex(int id, const CProfileField& field);
    // A field the page edits through a control of its own, which takes the
    // value when the page is made and gives it back when it is applied.
    void AddHeld(int id, const CProfileField& field);
    // Rows editing a dialog's own member; the member is read by Load and
    // written by Store.
    void AddCheck(int id, int* member);
    void AddRadio(const std::vector<int>& radios, int noneId, int* member);
    void AddText(int id, std::wstring* member);
    void AddInteger(int id, int* member, int low, int high);
    void AddComboIndex(int id, int* member);
    void AddComboText(int id, std::wstring* member);
    void AddListIndex(int id, int* member);

    // Whether the page edits field, and the value it holds for it.
    bool Edits(const CProfileField& field) const { return Find(field) != nullptr; }
    void SetValue(const CProfileField& field, int value);
    void SetValue(const CProfileField& field, const std::wstring& value);
    int IntValue(const CProfileField& field) const;
    std::wstring TextValue(const CProfileField& field) const;

    // The values of every field other edits too, as other holds them (a
    // block of fields shown on several pages of one sheet).
    void CopyShared(const CDataExchange& other);

    // The members into the table, and back (dialogs without a profile).
    void Load();
    void Store() const;

    // Into the page's controls, each found inside page (ids repeat across
    // the pages of a sheet), and back. Values outside a control's items
    // come back as the item shown.
    void ToControls(wxWindow* page);
    void FromControls(wxWindow* page);

    // The first integer row whose text was no number in its range when last
    // taken back, -1 when none; the message for it.
    int CheckRanges() const;
    std::wstring RangeMessage(int row) const;
    const Row& GetRow(int row) const { return m_rows.at(row); }
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }

    // CPageValues, by field name, for the page's rules.
    std::wstring GetText(const std::wstring& field) const override;
    void SetText(const std::wstring& field, const std::wstring& text) override;
    int GetInt(const std::wstring& field) const override;

    // The item a stored index shows in a control of count items: the
    // nearest one, -1 only when there are no items.
    static int NearestItem(int value, int count);

private:
    static Row Make(Kind kind, int id, const CProfileField* field, int* pInt = nullptr,
                    std::wstring* pText = nullptr);
    Row& Add(Row row);
    const Row* Find(const CProfileField& field) const;
    Row* Find(const CProfileField& field);
    const Row* FindName(const std::wstring& name) const;
    Row* FindName(const std::wstring& name);
    static bool IsIntKind(Kind kind) { return kind != Text && kind != ComboText; }

    void RadioToControls(wxWindow* page, Row& row);
    void RadioFromControls(wxWindow* page, Row& row);

    std::vector<Row> m_rows;
    std::vector<bool> m_badNumber;
};
