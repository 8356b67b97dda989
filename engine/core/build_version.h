#pragma once

// The version the game reports (--version, the log's first line): the
// project's release number, and the git revision when it was built from a
// checkout, e.g. "0.1.0 (git 4e117b8a0c2d)". Defined by a file the build writes.
const char* BuildVersionText();
