#pragma once
#include <automation/CAutoObject.h>
#include <automation/CAutoObjectTable.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A server object of the host whose members are a table: each automation
// name maps to a function. A property is read with no argument and written
// with one, as the wire carries them; a property without a setter refuses a
// write rather than ignore it.
class CHostAutoObject : public CAutoObject
{
public:
    using Args = std::vector<CAutoValue>;
    using Member = std::function<CAutoValue(const Args& args, CAutoObjectTable& objects)>;
    using Getter = std::function<CAutoValue()>;
    using Setter = std::function<void(const CAutoValue& value)>;

    CHostAutoObject() = default;
    CHostAutoObject(const CHostAutoObject&) = delete;
    CHostAutoObject& operator=(const CHostAutoObject&) = delete;

    CAutoValue Invoke(const std::string& method, const std::vector<CAutoValue>& args,
                      CAutoObjectTable& objects) override;

protected:
    void Method(const std::string& name, Member member);
    void Property(const std::string& name, Getter get, Setter set = nullptr);
    // Runs before every member; throws when what the object stands for is gone.
    virtual void CheckAlive() const {}

private:
    static CAutoValue Access(const std::string& name, const Getter& get, const Setter& set, const Args& args);

    std::map<std::string, Member> m_members;
};
