#pragma once
#include <base/BaseTypes.h>
#include <framework/CProfileBinding.h>
#include <shared/CQEXRegeditBase.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class AcDbDatabase;
class AcDbEntity;
class AcDbText;
class CQEXRegeditKeyReader;

// The base of every plug-in command: its registry profile (parameters in,
// results out) under "SOFTWARE\紫檀木工作室\紫檀木批量处理系统\QEXSoftProf\<key>",
// the CommandWorking flag, the installation folder, and loading a support
// file into the current drawing. A key override, when not empty, stands in
// for the command key for one call.
class CMOTCmdBase
{
public:
    CMOTCmdBase();
    // Says what TellDefaultsUsed has not said yet.
    virtual ~CMOTCmdBase();

    void SetCommandKey(const std::wstring& keyName) { m_strCommandKey = keyName; }
    void SetCommandKey(const CProfileSchema& profile) { m_strCommandKey = profile.Key(); }

    // A failed read leaves the default in value; the flag is the registry's.
    BOOL ReadProfileString(const std::wstring& name, std::wstring& value, const std::wstring& defaultValue,
                           const std::wstring& keyOverride = L"");
    BOOL ReadProfileInt(const std::wstring& name, int& value, int defaultValue,
                        const std::wstring& keyOverride = L"");
    BOOL ReadProfileDouble(const std::wstring& name, double& value, double defaultValue,
                           const std::wstring& keyOverride = L"");
    // Whether the value is stored: a failed read of a stored value (a text
    // too long to read) is told from a missing one.
    BOOL HasProfileValue(const std::wstring& name, const std::wstring& keyOverride = L"") const;
    // A stored text too long to read must not fall back to its default (an
    // empty replacement would delete every hit): TRUE for such a value, and
    // the command line says what is left out because of it.
    BOOL IsUnreadable(const std::wstring& name, const std::wstring& leftOut);
    // A stored text too long to read stands for nothing: the command works
    // with the value's default, and the command line names the value, the
    // reason and the default used, once the command has read its parameters
    // (and at once for a text read later), except where IsUnreadable has
    // said what is left out instead.
    void TellDefaultsUsed();
    // Writes create the key when it is missing.
    BOOL WriteProfileString(const std::wstring& name, const std::wstring& value,
                            const std::wstring& keyOverride = L"");
    BOOL WriteProfileInt(const std::wstring& name, int value, const std::wstring& keyOverride = L"");
    BOOL WriteProfileDouble(const std::wstring& name, double value, const std::wstring& keyOverride = L"");
    // A result by its field: the kind is the field's.
    BOOL WriteResult(const CProfileField& result, int value) { return WriteProfileInt(result.Name(), value); }
    BOOL WriteResult(const CProfileField& result, double value) { return WriteProfileDouble(result.Name(), value); }
    BOOL WriteResult(const CProfileField& result, const std::wstring& value)
    {
        return WriteProfileString(result.Name(), value);
    }

    static BOOL SetCommandWorking(int value);
    // The installation folder (Location), empty when it cannot be read.
    static std::wstring GetLocation();
    // Queues "(load ...)" for LSP, VLX and FAS files and "(ARXLOAD ...)" for
    // ARX and DBX files, to run once the running command has ended. A path
    // that holds a double quote or a control character would change what the
    // Lisp text does, and one with a backslash would name another file here,
    // as the Lisp text turns it into a slash; each is refused, and the
    // command line says why.
    static void LoadSupportFile(const std::wstring& path);
    // Queues text for the current drawing's command line, run as typed once
    // the running command has ended; texts queued run in turn.
    static void QueueText(const std::wstring& text);
    // The Lisp text LoadSupportFile queues; empty when it queues nothing.
    static std::wstring SupportFileCommand(const std::wstring& path);
    // The entity's layer name, upper-cased when asked; empty for no entity.
    static std::wstring GetEntityLayer(const AcDbEntity* entity, bool upper);
    // A single-line text's text string; empty for no text.
    static std::wstring GetTextString(const AcDbText* text);

protected:
    // Reads every bound parameter into its member, each member taking its
    // default first: a value stored with another type is read without
    // changing the member, and must count as unreadable.
    template <class Owner>
    void ReadProfileBindings(Owner& owner, std::span<const CProfileBinding<Owner>> bindings,
                             const std::wstring& keyOverride = L"")
    {
        ReadingProfile(keyOverride, [&]() {
            for (const CProfileBinding<Owner>& binding : bindings)
                ReadProfileBinding(owner, binding, keyOverride);
        });
    }
    template <class Owner>
    void ReadProfileBinding(Owner& owner, const CProfileBinding<Owner>& binding, const std::wstring& keyOverride = L"")
    {
        const CProfileField& field = binding.Field();
        if (binding.IntMember())
        {
            int& member = owner.*binding.IntMember();
            member = field.nDefault;
            ReadProfileInt(field.Name(), member, field.nDefault, keyOverride);
            return;
        }
        if (binding.RealMember())
        {
            double& member = owner.*binding.RealMember();
            member = field.dDefault;
            ReadProfileDouble(field.Name(), member, field.dDefault, keyOverride);
            return;
        }
        std::wstring& member = owner.*binding.TextMember();
        const std::wstring fallback = field.TextDefault();
        member = fallback;
        ReadProfileString(field.Name(), member, fallback, keyOverride);
    }

    // Runs reads, which read the profile's values one by one, with the
    // profile's key opened once for all of them and every read in one
    // transaction of the registry: each value as a read of its own would
    // give it, at a fraction of the cost. A value written before the reads
    // start is seen.
    void ReadingProfile(const std::wstring& keyOverride, const std::function<void()>& reads);
    std::wstring ProfileKey(const std::wstring& keyOverride) const;
    BOOL ReadProfile(const std::wstring& name, int type, void* value, const std::wstring& keyOverride);
    BOOL WriteProfile(const std::wstring& name, int type, const void* value, const std::wstring& keyOverride);

    // After a failed read of a stored value: its default is used.
    void NoteDefaultUsed(const std::wstring& name, const std::wstring& keyOverride, const std::wstring& defaultText);

    std::wstring m_strCommandKey;
    CQEXRegeditBase m_Regedit;
    // The profile's key while ReadingProfile runs, else null.
    const CQEXRegeditKeyReader* m_pProfileReader = nullptr;
    // Values read as their default, not yet told: name and default.
    std::vector<std::pair<std::wstring, std::wstring>> m_defaultsUsed;
    bool m_bDefaultsTold = false;
    AcDbDatabase* m_pDb;
    std::wstring m_strMessage;
};
