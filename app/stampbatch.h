#pragma once

struct CommandLine;

namespace Batch {

// --stamp: numbers the pages of PDF files without a window; the process's exit status.
int stamp(const CommandLine &cmd);

} // namespace Batch
