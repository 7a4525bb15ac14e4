#pragma once
#include <kit/CBeforePaint.h>
#include <kit/CIconDialog.h>
#include <jobs/CJobProgress.h>

#include <chrono>
#include <map>
#include <utility>

class wxGauge;
class wxStaticText;

// The modeless progress dialog of a run. It keeps the user interface alive
// without a thread: moving the bar and asking for a stop handle the pending
// events. While it exists the main window is disabled. The bar, its count
// and the file lines take a new position or file when the dialog is next
// painted.
class CProgressDlg : public CIconDialog, public CJobProgress
{
public:
    enum
    {
        IDC_PROGRESS = 1003,
        IDC_PERCENT = 1004,
        IDC_FILENAME = 1005,
        IDC_FILEPATH = 1006,
    };

    // captionId 0 stands for the default caption; parent: the window to
    // disable (its top-level window), null for the application's.
    explicit CProgressDlg(unsigned captionId = 0, wxWindow* parent = nullptr);
    ~CProgressDlg() override;

    BOOL Create(wxWindow* parent);
    BOOL Create() override { return Create(m_pParent); }
    void DestroyWindow() override;

    void SetCaption(const std::wstring& caption) override;
    void SetRange(int lower, int upper) override;
    void SetStep(int step);
    void SetPos(int pos) override;
    void StepIt();
    void SetFileText(const std::wstring& path) override;
    BOOL IsCancelled() override;

    // The Cancel button, and Esc while the dialog has the keyboard.
    void OnCancel(wxCommandEvent& event);
    // Stops the run at its next look, without the question.
    void Cancel() { m_bCancel = TRUE; }

    // "33%(1/3)" for 1 of 0 to 3; a result other than 100 is taken modulo 100.
    static wxString PercentText(int pos, int lower, int upper, bool withCount);

protected:
    // Builds the controls; the plot dialog builds its own.
    virtual void BuildControls();
    virtual void OnCreated() {}
    // Handles every pending event of the thread, at most once in
    // kPumpInterval from the start of the last pass: each pass repaints what
    // changed (a scrolled list is redrawn whole), which costs more than a
    // drawing takes to process.
    void PumpMessages();
    // Asks text with the question icon; TRUE for Yes.
    BOOL Ask(const wxString& text, const wxString& caption);
    void MoveBar(wxGauge* bar, wxStaticText* percent, int pos, int lower, int upper, bool withCount);
    void FitPercent(wxStaticText* percent, int lower, int upper, bool withCount);
    wxStaticText* AddStatic(wxSizer* sizer, int id, const wxString& text);
    // A bar with its percentage beside it.
    void AddBar(wxSizer* sizer, int barId, int percentId, wxGauge*& bar, wxStaticText*& percent);

    wxWindow* m_pParent;
    unsigned m_nCaptionId;
    wxGauge* m_pBar = nullptr;
    wxStaticText* m_pPercent = nullptr;
    wxStaticText* m_pFileName = nullptr;
    wxStaticText* m_pFilePath = nullptr;
    wxStaticText* m_pHint = nullptr;   // how to stop a batch run
    int m_nLower = 0;
    int m_nUpper = 100;
    int m_nStep = 10;
    int m_nPos = 0;
    BOOL m_bCancel = FALSE;

private:
    void EnableOwner();
    // The position and file last given, onto the bar and the lines.
    void ShowProgress();
    void OnPaint(wxPaintEvent& event);
    void WaitPainted();
    void OnCharHook(wxKeyEvent& event);
    // Whether Esc, pressed now, stays down for kEscHold.
    bool IsEscHeld() const;

    // Each pump repaints the rows the run moved on, the header and the
    // dialog, which cost the display more than a drawing's work in a quick
    // run; ten a second still answer a click or a key at once to a person.
    // A held Esc is looked for at the same pace, as it costs one question
    // to the display.
    static constexpr std::chrono::milliseconds kPumpInterval{100};
    static constexpr std::chrono::milliseconds kKeyInterval{100};
    // The most the run waits for the dialog's first painting: a display
    // that never exposes it (no window manager mapping it) holds no run.
    static constexpr std::chrono::milliseconds kPaintWait{2000};
    // Longer than a tap of the key, shorter than the delay before a held
    // key repeats.
    static constexpr std::chrono::milliseconds kEscHold{300};

    wxWindow* m_pOwner = nullptr;
    std::map<wxStaticText*, std::pair<int, int>> m_fittedRanges;   // the range each percentage is as wide as
    bool m_bDisabledOwner = false;
    std::chrono::steady_clock::time_point m_tLastPump{};
    std::chrono::steady_clock::time_point m_tLastKeyCheck{};
    // A question was answered while Esc may still be down: that Esc was the
    // question's (its No), not a stop, until it is seen released.
    bool m_bEscAnswered = false;
    std::wstring m_strFile;   // the file given, not shown yet
    bool m_bFileHeld = false;
    bool m_bPainted = false;
    CBeforePaint m_showing{[this] { ShowProgress(); }};
};
