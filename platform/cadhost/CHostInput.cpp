/*
 * Keeps the stack of input sources and hands out answers from its top. Text frames are read a word
 * or line at a time by ReadWord, or as one parenthesised expression by NextExpression, while item
 * frames yield their items in order. Current drops used-up text frames but stops at an item frame,
 * so a synchronous call reads only its own arguments. Note records where each answer came from.
 */
#include <cadhost/CHostInput.h>

void CHostInput::PushText(const std::wstring& text, bool typedByPerson, bool echo, int generation)
{
    Frame frame;
    frame.m_strText = text;
    frame.m_bTyped = typedByPerson;
    frame.m_bEcho = echo;
    frame.m_nGeneration = generation;
    m_frames.push_back(std::move(frame));
}

void CHostInput::PushItems(std::vector<AcEdCommandItem> items)
{
    Frame frame;
    frame.m_bItems = true;
    frame.m_items = std::move(items);
    // Arguments take the generation of the answer read last, so they belong to the round of input
    // that led to the call.
    frame.m_nGeneration = m_nLastGeneration;
    m_frames.push_back(std::move(frame));
}

void CHostInput::PopTo(size_t depth)
{
    if (m_frames.size() > depth)
        m_frames.resize(depth);
}

CHostInput::Frame* CHostInput::Current()
{
    // Used-up text sources above the top item source are finished with; the
    // item source itself stays until its call ends.
    while (!m_frames.empty() && !m_frames.back().m_bItems && m_frames.back().IsUsedUp())
        m_frames.pop_back();
    // A used-up item frame at the top yields nothing; AtCallEnd reads that as the end of the
    // call's arguments.
    if (m_frames.empty() || m_frames.back().IsUsedUp())
        return nullptr;
    return &m_frames.back();
}

bool CHostInput::HasPending() const
{
    for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
    {
        if (!it->IsUsedUp())
            return true;
        // The scan stops at the first item frame, because input below it belongs to the caller.
        if (it->m_bItems)
            return false;
    }
    return false;
}

bool CHostInput::AtCallEnd()
{
    return !Current() && !m_frames.empty() && m_frames.back().m_bItems;
}

void CHostInput::Note(const Frame& frame)
{
    m_bLastTyped = frame.m_bTyped;
    m_bLastEcho = frame.m_bEcho;
    m_nLastGeneration = frame.m_nGeneration;
}

bool CHostInput::Next(Mode mode, AcEdCommandItem& answer)
{
    Frame* frame = Current();
    if (!frame)
        return false;
    Note(*frame);
    if (frame->m_bItems)
        answer = frame->m_items[frame->m_nPos++];
    else
        answer = AcEdCommandItem(ReadWord(*frame, mode));
    return true;
}

std::wstring CHostInput::ReadWord(Frame& frame, Mode mode)
{
    const std::wstring& text = frame.m_strText;
    std::wstring word;
    while (frame.m_nPos < text.size())
    {
        wchar_t c = text[frame.m_nPos++];
        if (c == L'\n' || (c == L' ' && mode == kWord))
            break;
        if (c == L'\r' && frame.m_nPos < text.size() && text[frame.m_nPos] == L'\n')
            continue;
        word += c;
    }
    return word;
}

bool CHostInput::NextExpression(std::wstring& expression)
{
    Frame* frame = Current();
    if (!frame || frame->m_bItems || frame->m_strText[frame->m_nPos] != L'(')
        return false;
    Note(*frame);
    const std::wstring& text = frame->m_strText;
    int depth = 0;
    bool inString = false;
    size_t start = frame->m_nPos;
    size_t pos = start;
    for (; pos < text.size(); ++pos)
    {
        wchar_t c = text[pos];
        if (inString)
        {
            // Inside a string, a backslash skips the next character and parentheses do not count.
            // So (princ "a)") X yields (princ "a)") and leaves the source at the blank.
            if (c == L'\\')
                ++pos;
            else if (c == L'"')
                inString = false;
        }
        else if (c == L'"')
            inString = true;
        else if (c == L'(')
            ++depth;
        else if (c == L')' && --depth == 0)
            break;
    }
    // An unbalanced expression takes the rest of the source; the evaluator
    // reports it as incomplete.
    size_t end = pos < text.size() ? pos + 1 : text.size();
    expression = text.substr(start, end - start);
    frame->m_nPos = end;
    return true;
}
