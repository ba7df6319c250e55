/*
 * Keeps the one current user of the process in a function-local static, created on first use.
 */
#include "data/core/CLoggedUser.h"

namespace {

CLoggedUser& current() {
    static CLoggedUser user;
    return user;
}

} // namespace

const CLoggedUser& CLoggedUser::Current() {
    return current();
}

void CLoggedUser::SetCurrent(const CLoggedUser& user) {
    current() = user;
}

void CLoggedUser::Reset() {
    current() = CLoggedUser();
}
