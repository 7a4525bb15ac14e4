#pragma once
#include <deque>
#include <string>

// Answers given in advance, in order, to whatever the host asks when no
// typed input is pending: a prompt takes the answer as typed text, a message
// box takes it as a button ("Y"/"是", "N"/"否", "OK", "C"/"CANCEL"...).
// Tests set it, and automation sets it for a batch, so no question ever waits
// for a person who is not there.
class CHostResponder
{
public:
    virtual ~CHostResponder() = default;

    void Add(const std::wstring& answer) { m_answers.push_back(answer); }
    void Clear() { m_answers.clear(); }
    bool IsEmpty() const { return m_answers.empty(); }
    // The next answer, removed; false when none is left.
    bool Take(std::wstring& answer);

private:
    std::deque<std::wstring> m_answers;
};
