#pragma once

struct CommandLine;

// The command-line modes that open no window: listing, printing and PDF export, and the number
// register's lists, voids and checks. Each returns the process's exit status; messages go to
// stderr.
namespace Batch {

int list(const CommandLine &cmd);
int print(const CommandLine &cmd);
int exportPdf(const CommandLine &cmd);
int registerQuery(const CommandLine &cmd);

} // namespace Batch
