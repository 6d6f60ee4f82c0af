#pragma once

#include <QString>

// The print history of the program before the number register: one line a job in the user's
// data folder (history.tsv: UTF-8, tab-separated: time, template, printer or file, sheets, first
// and last number, step, "reprint" or nothing, the numbers printed as runs). No longer written;
// the register takes it in once.
namespace PrintHistory {

// The file, in the user's data folder.
QString fileName();

} // namespace PrintHistory
