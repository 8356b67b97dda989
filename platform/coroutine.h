#pragma once

// The coroutine support types under one name, whichever standard library the
// build has: libc++ 13 (the browser build's) still keeps them in
// <experimental/coroutine>, in std::experimental, and has no <coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace coroutine_lib = std;
#else
#include <experimental/coroutine>
namespace coroutine_lib = std::experimental;
#endif
