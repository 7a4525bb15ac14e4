#include <base/CFileDescriptor.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace
{
bool IsOpenFd(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

// Both ends of a new pipe: the read end for the test, the write end as the
// number the kernel hands out next once it is closed.
std::pair<int, int> NewPipe()
{
    int ends[2];
    EXPECT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    return {ends[0], ends[1]};
}
}

// A moved-from holder owns nothing, so the descriptor is closed once, by its
// last owner, and only then.
TEST(CFileDescriptorTest, MovesHandOverOwnership)
{
    auto [readEnd, writeEnd] = NewPipe();
    ::close(writeEnd);
    {
        CFileDescriptor target;
        {
            CFileDescriptor first(readEnd);
            CFileDescriptor second(std::move(first));
            EXPECT_FALSE(first.IsOpen());
            target = std::move(second);
            EXPECT_FALSE(second.IsOpen());
        }
        EXPECT_EQ(target.Get(), readEnd);
        EXPECT_TRUE(IsOpenFd(readEnd));
        target = std::move(target);
        EXPECT_TRUE(IsOpenFd(readEnd));
    }
    EXPECT_FALSE(IsOpenFd(readEnd));
}

TEST(CFileDescriptorTest, ReleaseAndResetChangeWhatIsClosed)
{
    auto [readEnd, writeEnd] = NewPipe();
    {
        CFileDescriptor holder(readEnd);
        EXPECT_EQ(holder.Release(), readEnd);
        EXPECT_FALSE(holder.IsOpen());
        holder.Reset(writeEnd);
    }
    EXPECT_TRUE(IsOpenFd(readEnd));
    EXPECT_FALSE(IsOpenFd(writeEnd));
    CFileDescriptor other(readEnd);
    other.Reset();
    EXPECT_FALSE(IsOpenFd(readEnd));
}

// Once closed, a holder never closes the number again, though the kernel
// may by then have given it to another file.
TEST(CFileDescriptorTest, ClosingTwiceLeavesTheReusedNumberAlone)
{
    auto [readEnd, writeEnd] = NewPipe();
    ::close(writeEnd);
    CFileDescriptor holder(readEnd);
    EXPECT_EQ(holder.Close(), 0);
    auto [reused, spare] = NewPipe();
    ASSERT_EQ(reused, readEnd);
    EXPECT_EQ(holder.Close(), 0);
    holder.Reset();
    EXPECT_TRUE(IsOpenFd(reused));
    ::close(reused);
    ::close(spare);
}
