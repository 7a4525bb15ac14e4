// A text bound to an integer member must not compile: the test that builds
// this passes only on that error.
#include <framework/CProfileBinding.h>
#include <shared/ReplaceProfile.h>

struct CWrongKind
{
    int m_nLayer = 0;
};

int ProfileWrongKind()
{
    static constexpr CProfileBinding<CWrongKind> binding{kReplaceProfile.Field(L"Layer"), &CWrongKind::m_nLayer};
    return binding.Field().nDefault;
}
