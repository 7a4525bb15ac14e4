/*
 * Keeps the command line's log and answers its questions. Print logs text and shows it, while Log
 * trims the log and m_nLogDropped counts what was dropped. MessageBox prints a question with its
 * choices and takes each answer through AskLine. It echoes the answer with EchoLine and settles on
 * a button through ParseAnswer or DefaultAnswer, and Answer reports the chosen button.
 */
#include <cadhost/CHostEditor.h>

#include <base/CCodePage.h>
#include <base/CStrUtil.h>

#include <algorithm>
#include <cstdio>

void CHostEditor::Print(const std::wstring& text)
{
    Log(text);
    Show(text);
}

void CHostEditor::Log(const std::wstring& text)
{
    m_strLog += text;
    // Trimming waits until the log holds twice kLogKept, then keeps only the latest kLogKept
    // characters. For example, a log of 65540 characters drops 32772, so a trim happens at most
    // once per 32768 characters printed.
    if (m_strLog.size() <= 2 * kLogKept)
        return;
    const size_t dropped = m_strLog.size() - kLogKept;
    m_strLog.erase(0, dropped);
    m_nLogDropped += dropped;
}

std::wstring CHostEditor::GetLogSince(size_t from) const
{
    // A position at or before the dropped count gets the whole kept log; a later position is an
    // offset past the dropped count, clamped to the end. With 1000 dropped, a position of 1500
    // gives the log from its 500th character.
    return from <= m_nLogDropped ? m_strLog : m_strLog.substr(std::min(from - m_nLogDropped, m_strLog.size()));
}

void CHostEditor::ClearLog()
{
    // Counting the cleared text as dropped leaves GetLogEnd unchanged, so positions taken earlier
    // stay valid.
    m_nLogDropped += m_strLog.size();
    m_strLog.clear();
}

void CHostEditor::Show(const std::wstring& text) const
{
    if (!HasPerson())
        return;
    std::string bytes = CCodePage::Utf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

bool CHostEditor::AskLine(std::wstring& line, bool& shown)
{
    shown = false;
    if (m_responder.Take(line))
        return true;
    if (!m_reader)
        return false;
    // Only a terminal has already shown what the person typed; lines read from a pipe have not
    // been shown.
    shown = m_bTerminal;
    return m_reader(line);
}

int CHostEditor::MessageBox(const std::wstring& text, const std::wstring& caption, UINT type)
{
    Print(L"\n[" + caption + L"] " + text + L"\n" + ChoiceText(type));
    for (;;)
    {
        // Settled before reading: the answer counts as the person's only when no scripted answer
        // is queued and a reader exists.
        bool fromPerson = m_responder.IsEmpty() && HasPerson();
        std::wstring line;
        bool shown = false;
        if (!AskLine(line, shown))
            return Answer(DefaultAnswer(type), L"没有人回答，取默认按钮：");
        EchoLine(line, shown);
        int answer = line.empty() ? DefaultAnswer(type) : ParseAnswer(line, type);
        // A scripted answer that fits no button takes the default; a person is asked again.
        if (answer == 0 && !fromPerson)
            answer = DefaultAnswer(type);
        if (answer != 0)
            return Answer(answer, L"回答：");
        Show(ChoiceText(type));
    }
}

void CHostEditor::EchoLine(const std::wstring& line, bool shown)
{
    if (shown)
        Log(line + L"\n");
    else
        Print(line + L"\n");
}

int CHostEditor::Answer(int answer, const std::wstring& lead)
{
    Print(lead + AnswerName(answer) + L"\n");
    return answer;
}

int CHostEditor::DefaultAnswer(UINT type)
{
    static const int buttons[][3] = {
        {IDOK, IDOK, IDOK}, {IDOK, IDCANCEL, IDCANCEL}, {IDOK, IDOK, IDOK},
        {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO}};
    // The low four bits pick the button set and bits 8 to 11 the default button. An unknown set
    // uses the first row, and a default past the third button takes the first. MB_YESNOCANCEL with
    // MB_DEFBUTTON2 gives kind 3 and index 1, so IDNO.
    UINT kind = type & 0xF;
    if (kind > 4)
        kind = 0;
    UINT index = (type & 0xF00) >> 8;
    return buttons[kind][index > 2 ? 0 : index];
}

int CHostEditor::ParseAnswer(const std::wstring& answer, UINT type)
{
    std::wstring a = CStrUtil::Upper(answer);
    CStrUtil::Trim(a);
    UINT kind = type & 0xF;
    bool yesNo = kind == MB_YESNO || kind == MB_YESNOCANCEL;
    bool cancel = kind == MB_OKCANCEL || kind == MB_YESNOCANCEL;
    if (yesNo && (a == L"Y" || a == L"YES" || a == L"是"))
        return IDYES;
    if (yesNo && (a == L"N" || a == L"NO" || a == L"否"))
        return IDNO;
    if (!yesNo && (a == L"OK" || a == L"O" || a == L"确定"))
        return IDOK;
    if (cancel && (a == L"C" || a == L"CANCEL" || a == L"取消"))
        return IDCANCEL;
    return 0;
}

std::wstring CHostEditor::AnswerName(int answer)
{
    switch (answer)
    {
    case IDYES: return L"是";
    case IDNO: return L"否";
    case IDCANCEL: return L"取消";
    default: return L"确定";
    }
}

std::wstring CHostEditor::ChoiceText(UINT type)
{
    switch (type & 0xF)
    {
    case MB_YESNO: return L"[是(Y)/否(N)] ";
    case MB_YESNOCANCEL: return L"[是(Y)/否(N)/取消(C)] ";
    case MB_OKCANCEL: return L"[确定(OK)/取消(C)] ";
    default: return L"[确定(OK)] ";
    }
}
