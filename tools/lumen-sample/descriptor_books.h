#pragma once
// The sample books' account descriptors: the printed names of the program, function, object
// and source codes.
#include <string>

namespace lumen::sample {

// Writes "AD.P", "AD.F", "AD.O" and "AD.S" + suffix into the books folder: a name for every
// program, function, object and source that the data set's account files already written there
// use, and for every group of them that the totals reports head (programs by hundreds;
// functions by thousands, hundreds and tens; sources by thousands, hundreds and tens). Codes the
// school's chart names get that name; any other code is named by its kind and number.
void WriteDescriptorBooks(const std::string& booksDir, const std::string& suffix);

}  // namespace lumen::sample
