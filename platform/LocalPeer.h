#pragma once
// The check every local socket of the system makes on the process at its other end: that it
// runs as this user (the credentials the kernel recorded when the peer connected). Header only,
// so that the programs that link no library of the system's (the keyboard) make the same check.
#include <sys/socket.h>
#include <unistd.h>

namespace LocalPeer {

// True when the peer of the connected local socket `descriptor` runs as the user `user`.
inline bool IsUser(long long descriptor, uid_t user) {
    if (descriptor < 0)
        return false;
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return false;
    return credentials.uid == user;
}

// True when the peer of the connected local socket `descriptor` runs as this user.
inline bool IsSameUser(long long descriptor) { return IsUser(descriptor, ::getuid()); }

} // namespace LocalPeer
