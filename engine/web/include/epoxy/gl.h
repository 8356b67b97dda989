#pragma once

// The desktop renderers include libepoxy's GL loader. In a browser every GL
// call they make is an OpenGL ES 3.0 call that emscripten binds to WebGL 2
// directly, so the browser build puts this folder first on the include path
// and the same renderer sources see the ES 3.0 header instead.
#include <GLES3/gl3.h>
