#pragma once
#include <cadhost/AcEdCommandItem.h>

#include <string>
#include <vector>

// What commands read, as a stack of sources. A text source is typed input (a
// console line, a command text sent through automation, a string a command
// queued): a blank or a line end ends an answer and alone stands for Enter.
// An item source holds the arguments of a synchronous command call; it is a
// boundary: a command called that way reads only its own arguments, never
// the typed input of the command that called it.
class CHostInput
{
public:
    enum Mode
    {
        kWord,   // ends at a blank or a line end
        kLine    // ends at a line end only (file names may hold blanks)
    };

    virtual ~CHostInput() = default;

    // generation: how many rounds of queued input led to the text (0 for
    // what a person or a client sent); the arguments of a call belong to
    // the generation of what was read last.
    void PushText(const std::wstring& text, bool typedByPerson, bool echo, int generation = 0);
    void PushItems(std::vector<AcEdCommandItem> items);
    size_t Depth() const { return m_frames.size(); }
    // Drops the sources above depth.
    void PopTo(size_t depth);

    // The next answer of the top source, falling through used-up text
    // sources but never through an item source. False when none is pending.
    bool Next(Mode mode, AcEdCommandItem& answer);
    // A whole parenthesised expression when the next typed input starts with
    // "(" (AutoLISP at the command prompt); false otherwise.
    bool NextExpression(std::wstring& expression);
    bool HasPending() const;
    // The arguments of the synchronous call being read are used up: the
    // called command gets nothing more.
    bool AtCallEnd();
    // How the answer last read arrived, for echoing it on the command line.
    bool LastTypedByPerson() const { return m_bLastTyped; }
    bool LastEcho() const { return m_bLastEcho; }
    int LastGeneration() const { return m_nLastGeneration; }

private:
    struct Frame
    {
        bool m_bItems = false;
        std::wstring m_strText;
        std::vector<AcEdCommandItem> m_items;
        size_t m_nPos = 0;
        bool m_bTyped = false;
        bool m_bEcho = true;
        int m_nGeneration = 0;

        bool IsUsedUp() const { return m_nPos >= (m_bItems ? m_items.size() : m_strText.size()); }
    };

    Frame* Current();
    std::wstring ReadWord(Frame& frame, Mode mode);
    void Note(const Frame& frame);

    std::vector<Frame> m_frames;
    bool m_bLastTyped = false;
    bool m_bLastEcho = true;
    int m_nLastGeneration = 0;
};
