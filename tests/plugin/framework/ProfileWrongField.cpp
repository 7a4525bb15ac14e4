// A binding that names a value its profile lacks must not compile: the
// test that builds this passes only on that error.
#include <framework/CProfileBinding.h>
#include <shared/PurgeProfile.h>

struct CWrongField
{
    int m_nHasBlock = 0;
};

int ProfileWrongField()
{
    static constexpr CProfileBinding<CWrongField> binding{kPurgeProfile.Field(L"HasBlok"), &CWrongField::m_nHasBlock};
    return binding.Field().nDefault;
}
