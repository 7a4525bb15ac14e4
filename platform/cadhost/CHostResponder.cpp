/*
 * Hands out queued answers first in, first out, each taken once.
 */
#include <cadhost/CHostResponder.h>

bool CHostResponder::Take(std::wstring& answer)
{
    if (m_answers.empty())
        return false;
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}
