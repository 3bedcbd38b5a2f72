#pragma once
// A real PNG picture of a given size, written by Python, for the tests that
// show attachments.

#include <gtest/gtest.h>

#include <string>

#include "support/tool_run.h"

namespace vlmtest {

// Writes a `width` × `height` picture at `path` and answers the path.
inline std::string writePicture(const std::string& path, int width, int height) {
    const ToolRun made = runTool(
        {"python3", "-c",
         "import sys, struct, zlib\n"
         "w, h = int(sys.argv[2]), int(sys.argv[3])\n"
         "raw = b''.join(b'\\x00' + b'\\x80\\x40\\x20' * w for _ in range(h))\n"
         "def chunk(t, d): return struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d))\n"
         "open(sys.argv[1], 'wb').write(b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, "
         "8, 2, 0, 0, 0)) + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))\n",
         path, std::to_string(width), std::to_string(height)});
    EXPECT_EQ(made.status, 0) << made.output;
    return path;
}

}  // namespace vlmtest
