#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

class CArchive;

// A parameter configuration file (*.moc): a head (magic, version, kind) and
// the fields of its kind in archive form. Kind 10 keeps the frame fields of
// the two frame pages, kind 11 the region, text and options of the two
// sheet-information pages. A file is taken whole or not at all: it is parsed
// into values first, and a short or damaged file, or a value outside its
// range, gives nothing to the page.
class CParamConfig
{
public:
    enum Kind
    {
        FrameKind = 10,
        SheetKind = 11,
    };

    static constexpr std::int32_t kMagic = 80124;
    static constexpr std::int32_t kVersion = 1;
    // Far beyond what the fields of either kind can take.
    static constexpr std::size_t kMaxFileSize = 64 * 1024;
    // What the profile keeps of a text; a longer one is damage.
    static constexpr std::size_t kMaxText = 259;

    // One field, in file order: a text, or an integer from low to high.
    struct Field
    {
        const wchar_t* name;   // the profile value it carries
        const wchar_t* label;  // how a message names it
        bool text;
        int low;
        int high;
    };

    // The fields of one file by name. A page that has no control for a
    // field writes its default (0, empty) and takes nothing of it.
    struct Values
    {
        std::map<std::wstring, int> ints;
        std::map<std::wstring, std::wstring> texts;
    };

    // A refusal as the page shows it.
    struct Message
    {
        std::wstring text;
        std::wstring caption;
    };

    // The fields of kind, empty for another kind.
    static std::span<const Field> Fields(int kind);

    // The file's bytes into values of kind; false with the message, values
    // untouched, for anything but a whole file of that kind.
    static bool Parse(const std::string& bytes, int kind, Values& values, Message& why);
    // The bytes of a file of kind; false with the message naming the field
    // and the character when a text holds one GBK has not.
    static bool Format(int kind, const Values& values, std::string& bytes, Message& why);

    // Reads a regular file of at most kMaxFileSize bytes, once.
    static bool Read(const std::wstring& path, int kind, Values& values, Message& why);
    // Writes the file safely: the old file stays whole when anything fails.
    static bool Save(const std::wstring& path, int kind, const Values& values, Message& why);

private:
    static bool ParseFields(CArchive& archive, int kind, Values& values);
    static bool Damaged(Message& why);
    static bool SaveRefused(const std::wstring& reason, Message& why);
};
