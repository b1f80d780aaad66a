// Runs a body that ends the program as a user that owns nothing here, so a
// test can see what happens with files the program may not write also when
// the tests run as root.
#pragma once

#include <functional>

namespace zapamix::testing {

// The exit code fn ends with (-1 when it returns, -2 when it dies). As
// root, fn runs in a child process as the user "nobody".
int runtimeErrorAsAnotherUser(const std::function<void()>& fn);

// Runs fn in a child process as the user "nobody" (uid 65534), as
// setpriv --reuid=65534 would: true when it ran to its end. Only root can
// become another user; for anyone else it is false and fn never runs.
bool asAnotherUser(const std::function<void()>& fn);

}  // namespace zapamix::testing
