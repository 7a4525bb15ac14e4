#pragma once
#include <automation/CAutoObject.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A server object for tests, its members given as a table of functions.
class CFakeObject : public CAutoObject
{
public:
    using Member = std::function<CAutoValue(const std::vector<CAutoValue>& args, CAutoObjectTable& objects)>;

    CFakeObject& On(const std::string& name, Member member);

    CAutoValue Invoke(const std::string& method, const std::vector<CAutoValue>& args,
                      CAutoObjectTable& objects) override;

    using CAutoObject::Arg;

private:
    std::map<std::string, Member> m_members;
};
