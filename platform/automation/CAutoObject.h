#pragma once
#include <automation/CAutoValue.h>

#include <cstddef>
#include <string>
#include <vector>

class CAutoObjectTable;

// What the server calls: an object of the host's model (application,
// documents, a document, a layout...). Invoke runs one automation member by
// its name; a property read is the name without arguments, a property write
// the name with the new value as its one argument. Failures are thrown as
// CAutoException and go back to the caller as the call's error.
class CAutoObject
{
public:
    virtual ~CAutoObject() = default;

    // objects hands out handles for objects that a result refers to and
    // resolves object arguments.
    virtual CAutoValue Invoke(const std::string& method, const std::vector<CAutoValue>& args,
                              CAutoObjectTable& objects) = 0;

protected:
    // The argument at index; a missing one throws kBadArguments.
    static const CAutoValue& Arg(const std::vector<CAutoValue>& args, std::size_t index);
    [[noreturn]] static void UnknownMethod(const std::string& method);
};
