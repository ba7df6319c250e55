#include "platform/LocalPeer.h"
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The peer of a local socket is told by the user the kernel recorded for it: a peer of this
// process (this user) is the same user and no other; what is no connected local socket is
// no one. (A peer of another user is the same comparison with another user's id: the
// keyboard's case with a real one needs root, and is run by hand.)
TEST(LocalPeer, ThePeerIsToldByTheUserTheKernelRecorded) {
    int pair[2] = {-1, -1};
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    const uid_t me = ::getuid();
    const uid_t other = me == 65534 ? 65533 : 65534;
    EXPECT_TRUE(LocalPeer::IsSameUser(pair[0]));
    EXPECT_TRUE(LocalPeer::IsUser(pair[1], me));
    EXPECT_FALSE(LocalPeer::IsUser(pair[0], other));
    ::close(pair[0]);
    ::close(pair[1]);

    int pipe[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_FALSE(LocalPeer::IsSameUser(pipe[0])) << "a pipe";
    ::close(pipe[0]);
    ::close(pipe[1]);
    EXPECT_FALSE(LocalPeer::IsSameUser(-1));
}

} // namespace
