#pragma once
#include <pages/CUserCommand.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The user's commands in their order: new ones go to the end, a removed one
// closes the gap. Names need not be unique.
class CUserCommandArray
{
public:
    virtual ~CUserCommandArray() = default;

    std::size_t GetSize() const { return m_commands.size(); }
    const CUserCommand& GetAt(std::size_t index) const { return m_commands.at(index); }
    CUserCommand& GetAt(std::size_t index) { return m_commands.at(index); }
    void Add(CUserCommand command) { m_commands.push_back(std::move(command)); }
    // An index past the end removes nothing.
    void RemoveAt(std::size_t index)
    {
        if (index < m_commands.size())
            m_commands.erase(m_commands.begin() + static_cast<std::ptrdiff_t>(index));
    }
    bool operator==(const CUserCommandArray& other) const { return m_commands == other.m_commands; }

    // The store "Runvale.dat": magic 51726, version 1, the count, then name,
    // description and body of every command, all in archive form, texts in
    // GBK (wide texts are read too). Read appends the store's commands, all
    // of them or, with the reason, none: a store of another version, cut
    // short, or followed by anything, is not read.
    static bool Read(const std::string& bytes, CUserCommandArray& commands, std::wstring& reason);
    // False, with the reason, when a text has no GBK form.
    static bool Write(const CUserCommandArray& commands, std::string& bytes, std::wstring& reason);

    static const wchar_t* FileName() { return L"Runvale.dat"; }
    // Far beyond any store typed by hand; a larger file is not one.
    static constexpr long long kMaxStoreSize = 16LL << 20;

private:
    static constexpr std::int32_t kMagic = 51726;
    static constexpr std::int32_t kVersion = 1;
    // Three empty strings.
    static constexpr std::size_t kMinCommandSize = 3;

    std::vector<CUserCommand> m_commands;
};

// The store at path appended to commands, all or nothing. False for a
// missing store with reason empty (nothing is lost by saving over it), and
// for any other store that cannot be read with the reason, which
// UnreadableUserCommandsText puts into the message shown at opening.
bool LoadUserCommands(const std::wstring& path, CUserCommandArray& commands, std::wstring& reason);
// Writes the whole store, private to the user (mode 0600), replacing the old
// one only once the new one is complete. False with the reason.
bool SaveUserCommands(const std::wstring& path, const CUserCommandArray& commands, std::wstring& error);
// Before a save over a store that could not be read: moves it aside to
// "<path>.bad", else ".bad-2", ".bad-3", ..., never over an existing file, so
// that the save cannot destroy the commands it holds. kept is the new name,
// empty when there was no store any more.
bool SetAsideUserCommands(const std::wstring& path, std::wstring& kept, std::wstring& error);
std::wstring UnreadableUserCommandsText(const std::wstring& path, const std::wstring& reason);
