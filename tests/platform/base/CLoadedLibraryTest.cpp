#include <base/CLoadedLibrary.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// A library is bound function by function into its declared types; a
// library or a function that cannot be had is named in Chinese, nothing
// of the loader's English in it.
TEST(CLoadedLibraryTest, BindsByDeclaredTypeAndNamesWhatIsMissing)
{
    std::wstring error;
    CLoadedLibrary math("libm.so.6", L"数学库");
    ASSERT_TRUE(math.Open(error)) << std::string(error.begin(), error.end());
    decltype(&::cbrt) root = nullptr;
    ASSERT_TRUE(math.Bind("cbrt", root, error));
    EXPECT_DOUBLE_EQ(root(27.0), 3.0);

    EXPECT_FALSE(math.Bind("no_such_function", root, error));
    EXPECT_EQ(error, L"数学库libm.so.6中没有no_such_function");

    CLoadedLibrary missing("libno-such-library.so.9", L"表格库");
    EXPECT_FALSE(missing.Open(error));
    EXPECT_EQ(error.rfind(L"无法装入表格库libno-such-library.so.9（", 0), 0u) << std::string(error.begin(), error.end());
    EXPECT_EQ(error.find(L"No such"), std::wstring::npos);
    EXPECT_FALSE(missing.Bind("cbrt", root, error));
}
